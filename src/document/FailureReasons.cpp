#include "document/FailureReasons.h"

#include <cerrno>

namespace FailureReasons {

QString ForErrno(int error, Access access)
{
    const bool writing = access == Access::Write;
    switch (error) {
    case ENOENT:
        return writing ? QStringLiteral("保存先のフォルダがありません。")
                       : QStringLiteral("ファイルがありません。");
    case EACCES:
    case EPERM:
        return writing ? QStringLiteral("書き込みが許可されていません。")
                       : QStringLiteral("読み取りが許可されていません。");
    case EROFS: return QStringLiteral("読み取り専用の場所（書き込めない媒体やマウント）です。");
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return QStringLiteral("ディスクの空きが足りません。");
    case EFBIG: return QStringLiteral("ファイルの大きさの上限を超えました。");
    case ENAMETOOLONG:
        return QStringLiteral(
                   "パスまたはファイル名が長すぎます（パスは %1 バイト未満、名前は 255 バイトまでです）。")
            .arg(kMaxPathBytes);
    case ENOTDIR: return QStringLiteral("パスの途中にフォルダではないものがあります。");
    case EISDIR: return QStringLiteral("ファイルではなくフォルダです。");
    case ELOOP: return QStringLiteral("シンボリックリンクが多すぎるか、循環しています。");
    case EIO: return QStringLiteral("ディスクの入出力エラーです。");
    case EMFILE:
    case ENFILE: return QStringLiteral("開いているファイルが多すぎます。");
    case ENOMEM: return QStringLiteral("メモリが足りません。");
    case EBUSY:
    case ETXTBSY: return QStringLiteral("ほかのプログラムが使用中です。");
    case EEXIST: return QStringLiteral("同じ名前のファイルがすでにあります。");
    case EXDEV: return QStringLiteral("別のディスクをまたいで置き換えることはできません。");
    case EINVAL: return QStringLiteral("この場所では使えないファイル名です。");
    case ENXIO:
    case ENODEV: return QStringLiteral("装置がありません。");
#ifdef ESTALE
    case ESTALE: return QStringLiteral("ネットワーク上のファイルが見えなくなりました。");
#endif
    case EAGAIN: return QStringLiteral("今は使えません。しばらくしてからもう一度お試しください。");
    default:
        return writing ? QStringLiteral("書き込みに失敗しました（システムのエラー番号 %1）。").arg(error)
                       : QStringLiteral("読み取りに失敗しました（システムのエラー番号 %1）。").arg(error);
    }
}

QString ForSqlite(int code)
{
    // Extended codes first: they tell more than their primary code.
    switch (code) {
    case 1032:  // SQLITE_READONLY_DBMOVED
        return QStringLiteral(
            "データベースファイルが、開いている間に削除されたか移動されました。開き直してください。");
    case 520:   // SQLITE_READONLY_CANTLOCK
    case 1288:  // SQLITE_READONLY_CANTINIT
    case 1544:  // SQLITE_READONLY_DIRECTORY
        return QStringLiteral("データベースのあるフォルダに書き込めません（作業用のファイルを作れません）。");
    case 526:  // SQLITE_CANTOPEN_ISDIR
        return QStringLiteral("データベースファイルではなくフォルダです。");
    case 782:  // SQLITE_CANTOPEN_FULLPATH
        return QStringLiteral(
            "データベースファイルのパスを調べられません（長すぎるか、途中のフォルダにアクセスできません）。");
    default: break;
    }
    switch (code & 0xff) {
    case 5:  // SQLITE_BUSY
    case 6:  // SQLITE_LOCKED
        return QStringLiteral(
            "ほかのプログラムがデータベースを使用中です。しばらくしてからもう一度お試しください。");
    case 7:  // SQLITE_NOMEM
        return QStringLiteral("メモリが足りません。");
    case 8:  // SQLITE_READONLY
        return QStringLiteral("データベースファイルに書き込めません（読み取り専用です）。");
    case 9:  // SQLITE_INTERRUPT
        return QStringLiteral("データベースの処理が中断されました。");
    case 10:  // SQLITE_IOERR
        return QStringLiteral("データベースファイルを読み書きできませんでした（ディスクの入出力エラー）。");
    case 11:  // SQLITE_CORRUPT
    case 26:  // SQLITE_NOTADB
        return QStringLiteral("データベースファイルが壊れています。");
    case 13:  // SQLITE_FULL
        return QStringLiteral("ディスクがいっぱいで、データベースファイルに書き込めません。");
    case 14:  // SQLITE_CANTOPEN
        return QStringLiteral("データベースファイルまたはそのフォルダにアクセスできません。");
    case 15:  // SQLITE_PROTOCOL
        return QStringLiteral(
            "データベースのロックの取り合いが続いています。しばらくしてからもう一度お試しください。");
    case 17:  // SQLITE_SCHEMA
        return QStringLiteral("ほかのプログラムがデータベースの作りを変えました。開き直してください。");
    case 18:  // SQLITE_TOOBIG
        return QStringLiteral("データが大きすぎて、データベースに収まりません。");
    case 19:  // SQLITE_CONSTRAINT
        return QStringLiteral("データベースの制約に反するため、保存できません。");
    case 20:  // SQLITE_MISMATCH
        return QStringLiteral("データベースの列の型が合いません。");
    case 1:  // SQLITE_ERROR: a statement the file cannot run (an unknown column, a newer format)
        return QStringLiteral(
            "このデータベースファイルの作りには対応していません（ほかのプログラムか、新しい版の SQLite で作られたものです）。");
    case 21:  // SQLITE_MISUSE
    case 2:   // SQLITE_INTERNAL
        return QStringLiteral("データベースの内部エラーです。");
    case 22:  // SQLITE_NOLFS
        return QStringLiteral("このシステムでは大きなデータベースファイルを扱えません。");
    case 23:  // SQLITE_AUTH
        return QStringLiteral("データベースへのアクセスが許可されていません。");
    case 25:  // SQLITE_RANGE
        return QStringLiteral("データベースの内部エラーです（引数の番号が範囲外です）。");
    default: return QStringLiteral("データベースのエラーです（SQLite のエラー番号 %1）。").arg(code);
    }
}

}  // namespace FailureReasons
