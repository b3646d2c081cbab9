/*
 * Maps errno values and SQLite result codes to translated reasons through plain switches that
 * share no state. Each errno gives one sentence, and for a few of them the wording depends on
 * whether the file was being read or written. An SQLite code is looked up in two stages: first as
 * a whole among the extended codes with a message of their own, then by its low byte among the
 * primary codes. A number that no case lists still gets a sentence, which then carries the number
 * itself.
 */
#include "document/FailureReasons.h"

#include <QCoreApplication>

#include <cerrno>

namespace FailureReasons {

// The access matters only for a missing file, a refused permission and the default; the other
// cases read the same both ways. The value is passed in rather than taken from errno here, so the
// caller must save it before another call can change it.
QString ForErrno(int error, Access access)
{
    const bool writing = access == Access::Write;
    switch (error) {
    // A write may create its file, so here this error is told as a missing folder, not a missing
    // file.
    case ENOENT:
        return writing ? QCoreApplication::translate("FailureReasons", "保存先のフォルダがありません。")
                       : QCoreApplication::translate("FailureReasons", "ファイルがありません。");
    case EACCES:
    case EPERM:
        return writing ? QCoreApplication::translate("FailureReasons", "書き込みが許可されていません。")
                       : QCoreApplication::translate("FailureReasons", "読み取りが許可されていません。");
    case EROFS:
        return QCoreApplication::translate("FailureReasons",
                                           "読み取り専用の場所（書き込めない媒体やマウント）です。");
    case ENOSPC:
#ifdef EDQUOT
    // Not every platform defines this one, hence the guard; a used-up quota is told like a full
    // disk.
    case EDQUOT:
#endif
        return QCoreApplication::translate("FailureReasons", "ディスクの空きが足りません。");
    case EFBIG: return QCoreApplication::translate("FailureReasons", "ファイルの大きさの上限を超えました。");
    // The limit counts the terminating zero, so the longest path that fits has 4095 bytes, which
    // is why the message says "less than" the number.
    case ENAMETOOLONG:
        return QCoreApplication::translate(
                   "FailureReasons",
                   "パスまたはファイル名が長すぎます（パスは %1 バイト未満、名前は 255 バイトまでです）。")
            .arg(kMaxPathBytes);
    case ENOTDIR:
        return QCoreApplication::translate("FailureReasons", "パスの途中にフォルダではないものがあります。");
    case EISDIR: return QCoreApplication::translate("FailureReasons", "ファイルではなくフォルダです。");
    case ELOOP:
        return QCoreApplication::translate("FailureReasons", "シンボリックリンクが多すぎるか、循環しています。");
    case EIO: return QCoreApplication::translate("FailureReasons", "ディスクの入出力エラーです。");
    case EMFILE:
    case ENFILE: return QCoreApplication::translate("FailureReasons", "開いているファイルが多すぎます。");
    case ENOMEM: return QCoreApplication::translate("FailureReasons", "メモリが足りません。");
    case EBUSY:
    case ETXTBSY: return QCoreApplication::translate("FailureReasons", "ほかのプログラムが使用中です。");
    case EEXIST: return QCoreApplication::translate("FailureReasons", "同じ名前のファイルがすでにあります。");
    case EXDEV:
        return QCoreApplication::translate("FailureReasons", "別のディスクをまたいで置き換えることはできません。");
    case EINVAL: return QCoreApplication::translate("FailureReasons", "この場所では使えないファイル名です。");
    case ENXIO:
    case ENODEV: return QCoreApplication::translate("FailureReasons", "装置がありません。");
#ifdef ESTALE
    case ESTALE:
        return QCoreApplication::translate("FailureReasons", "ネットワーク上のファイルが見えなくなりました。");
#endif
    // On Linux EWOULDBLOCK has the same value, so a case of its own would be a duplicate label and
    // not compile.
    case EAGAIN:
        return QCoreApplication::translate("FailureReasons",
                                           "今は使えません。しばらくしてからもう一度お試しください。");
    // Zero ends here as well, as error number 0: call this only after a failure.
    default:
        return writing ? QCoreApplication::translate("FailureReasons",
                                                     "書き込みに失敗しました（システムのエラー番号 %1）。")
                             .arg(error)
                       : QCoreApplication::translate("FailureReasons",
                                                     "読み取りに失敗しました（システムのエラー番号 %1）。")
                             .arg(error);
    }
}

namespace {

// The extended codes that tell more than their primary code; empty for the others.
QString forExtendedSqlite(int code)
{
    // Compares the whole code, so a bare primary code such as 8 matches nothing here. The empty
    // string is the signal for ForSqlite to go on to the primary code, so a case added here must
    // return a text that is not empty.
    switch (code) {
    case SqliteCode::kReadOnlyDbMoved:
        return QCoreApplication::translate(
            "FailureReasons",
            "データベースファイルが、開いている間に削除されたか移動されました。開き直してください。");
    // These three share the low byte 8 (520 is 2 * 256 + 8). Without their cases they would be
    // told as a read-only file, though the message here points to the folder, where SQLite makes
    // its working files.
    case SqliteCode::kReadOnlyCantLock:
    case SqliteCode::kReadOnlyCantInit:
    case SqliteCode::kReadOnlyDirectory:
        return QCoreApplication::translate(
            "FailureReasons", "データベースのあるフォルダに書き込めません（作業用のファイルを作れません）。");
    case SqliteCode::kCantOpenIsDir:
        return QCoreApplication::translate("FailureReasons", "データベースファイルではなくフォルダです。");
    case SqliteCode::kCantOpenFullPath:
        return QCoreApplication::translate(
            "FailureReasons",
            "データベースファイルのパスを調べられません（長すぎるか、途中のフォルダにアクセスできません）。");
    default: return QString();
    }
}

QString forPrimarySqlite(int code)
{
    // The mask drops the extended part: 517 is 2 * 256 + 5 and so is told as kBusy. An extended
    // code without a message of its own thus still gets its family's reason.
    switch (code & 0xff) {
    case SqliteCode::kBusy:
    case SqliteCode::kLocked:
        return QCoreApplication::translate(
            "FailureReasons",
            "ほかのプログラムがデータベースを使用中です。しばらくしてからもう一度お試しください。");
    case SqliteCode::kNoMem: return QCoreApplication::translate("FailureReasons", "メモリが足りません。");
    case SqliteCode::kReadOnly:
        return QCoreApplication::translate("FailureReasons",
                                           "データベースファイルに書き込めません（読み取り専用です）。");
    case SqliteCode::kInterrupt:
        return QCoreApplication::translate("FailureReasons", "データベースの処理が中断されました。");
    case SqliteCode::kIoErr:
        return QCoreApplication::translate(
            "FailureReasons", "データベースファイルを読み書きできませんでした（ディスクの入出力エラー）。");
    case SqliteCode::kCorrupt:
    case SqliteCode::kNotADb:
        return QCoreApplication::translate("FailureReasons", "データベースファイルが壊れています。");
    case SqliteCode::kFull:
        return QCoreApplication::translate("FailureReasons",
                                           "ディスクがいっぱいで、データベースファイルに書き込めません。");
    case SqliteCode::kCantOpen:
        return QCoreApplication::translate("FailureReasons",
                                           "データベースファイルまたはそのフォルダにアクセスできません。");
    case SqliteCode::kProtocol:
        return QCoreApplication::translate(
            "FailureReasons",
            "データベースのロックの取り合いが続いています。しばらくしてからもう一度お試しください。");
    case SqliteCode::kSchema:
        return QCoreApplication::translate(
            "FailureReasons", "ほかのプログラムがデータベースの作りを変えました。開き直してください。");
    case SqliteCode::kTooBig:
        return QCoreApplication::translate("FailureReasons", "データが大きすぎて、データベースに収まりません。");
    case SqliteCode::kConstraint:
        return QCoreApplication::translate("FailureReasons", "データベースの制約に反するため、保存できません。");
    case SqliteCode::kMismatch:
        return QCoreApplication::translate("FailureReasons", "データベースの列の型が合いません。");
    case SqliteCode::kError:  // a statement the file cannot run (an unknown column, a newer format)
        return QCoreApplication::translate(
            "FailureReasons",
            "このデータベースファイルの作りには対応していません（ほかのプログラムか、新しい版の SQLite で作られたものです）。");
    case SqliteCode::kMisuse:
    case SqliteCode::kInternal:
        return QCoreApplication::translate("FailureReasons", "データベースの内部エラーです。");
    case SqliteCode::kNoLfs:
        return QCoreApplication::translate("FailureReasons",
                                           "このシステムでは大きなデータベースファイルを扱えません。");
    case SqliteCode::kAuth:
        return QCoreApplication::translate("FailureReasons", "データベースへのアクセスが許可されていません。");
    case SqliteCode::kRange:
        return QCoreApplication::translate("FailureReasons",
                                           "データベースの内部エラーです（引数の番号が範囲外です）。");
    // The message shows the code unmasked, so the extended part stays visible: 283 has the low
    // byte 27, which no case lists, and is shown as 283.
    default:
        return QCoreApplication::translate("FailureReasons",
                                           "データベースのエラーです（SQLite のエラー番号 %1）。")
            .arg(code);
    }
}

}  // namespace

QString ForSqlite(int code)
{
    // Extended codes first: they tell more than their primary code.
    const QString extended = forExtendedSqlite(code);
    // For 1032 the first lookup answers with the moved or deleted file; by its low byte, 8, it
    // would only be called read-only. For 8 itself the first lookup is empty and the second one
    // answers.
    return extended.isEmpty() ? forPrimarySqlite(code) : extended;
}

}  // namespace FailureReasons
