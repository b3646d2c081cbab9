/*
 * Exercises how an operation reports success or failure, and the words a user reads when it fails.
 * Results come first: one holds a value or a failure, and can change from either to the other.
 * Failures are then turned into text, with the action, path and reason each on its own line, first
 * from hand-made values and then from real loads, saves, backups and imports that cannot succeed.
 * The last tests swap the language by installing a translator and check the reason chosen for a
 * system error number together with the kind of access.
 */
#include "document/CsvExchange.h"
#include "document/Failure.h"
#include "document/FailureReasons.h"
#include "document/FileWrite.h"
#include "document/LabelFile.h"
#include "support/TempDir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTranslator>
#include <gtest/gtest.h>
#include <memory>

#include <cerrno>

namespace {

// Even numbers give a value and odd ones a failure, both through implicit conversion to the
// result: 8 gives 4, 7 fails. A negative odd number fails too, as its remainder is -1, not zero.
Result<int> Half(int n)
{
    if (n % 2)
        return Failure{FailureKind::BadContent, QString(), QStringLiteral("奇数です。")};
    return n / 2;
}

// With no value to carry, an empty `{}` stands for success, and the failure is wrapped by
// MakeUnexpected.
Result<void> Check(bool ok)
{
    if (!ok)
        return MakeUnexpected(Failure{FailureKind::CannotWrite, QStringLiteral("/x"), QStringLiteral("だめ")});
    return {};
}

}  // namespace

TEST(Expected, HoldsAValueOrTheFailureThatKeptItFromBeingMade)
{
    const auto even = Half(8);
    ASSERT_TRUE(even.ok());
    EXPECT_TRUE(bool(even));
    EXPECT_EQ(*even, 4);
    EXPECT_EQ(even.valueOr(-1), 4);
    EXPECT_FALSE(even.failure().has_value());

    const auto odd = Half(7);
    ASSERT_FALSE(odd.ok());
    EXPECT_FALSE(bool(odd));
    // The fallback differs from 7 / 2 = 3, so getting -1 shows that no halved value slipped
    // through.
    EXPECT_EQ(odd.valueOr(-1), -1);
    EXPECT_EQ(odd.error().kind, FailureKind::BadContent);
    EXPECT_EQ(odd.error().reason, QStringLiteral("奇数です。"));
    ASSERT_TRUE(odd.failure().has_value());
    EXPECT_EQ(odd.failure()->reason, odd.error().reason);

    // Done or not, without a value.
    EXPECT_TRUE(Check(true).ok());
    EXPECT_FALSE(Check(true).failure().has_value());
    const auto refused = Check(false);
    // ASSERT ends the test here on an unexpected success, so error() is read only when there is a
    // failure.
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().kind, FailureKind::CannotWrite);
    EXPECT_EQ(refused.error().path, QStringLiteral("/x"));

    // A value that can only be moved, as the database is handed over.
    Result<std::unique_ptr<int>> owned = std::make_unique<int>(5);
    ASSERT_TRUE(owned);
    // Moves the pointer out of the result, which is left holding a null pointer; copying would not
    // compile.
    std::unique_ptr<int> taken = std::move(*owned);
    EXPECT_EQ(*taken, 5);

    // A failure assigned over a value, and back.
    Result<int> r = 1;
    r = Half(3);
    EXPECT_FALSE(r);
    r = 2;
    EXPECT_EQ(*r, 2);
}

TEST(FailureText, ActionPathAndReasonOnTheirOwnLines)
{
    QTemporaryDir dir;
    // The expected text for this path is worked out at run time, because the absolute form depends
    // on the directory the test is started from.
    const QString relative = QStringLiteral("rel/a.mdc");
    struct Case {
        const char* name;
        Failure failure;
        QString text;
    };
    // The trailing 3 is the line number, which FailureText puts before the reason as "3 行目: ". The
    // action is set separately, and during() later has to replace it.
    Failure onLine{FailureKind::BadContent, QStringLiteral("/m/list.cue"),
                   QStringLiteral("引用符が閉じていません。"), 3};
    onLine.action = QStringLiteral("曲目ﾘｽﾄを読み込めませんでした。");
    // A part that is absent takes its line with it, so no blank line is left. The last case guards
    // the order of substitution: if the reason were filled in before a later arg() call, its own
    // "%1" would be replaced.
    const Case cases[] = {
        {"all three",
         Failure{FailureKind::CannotWrite, QStringLiteral("/m/a.mdc"),
                 QStringLiteral("ディスクの空きが足りません。")}
             .during(QStringLiteral("ラベルファイルを保存できませんでした。")),
         QStringLiteral("ラベルファイルを保存できませんでした。\n/m/a.mdc\nディスクの空きが足りません。")},
        {"on a line", onLine,
         QStringLiteral("曲目ﾘｽﾄを読み込めませんでした。\n/m/list.cue\n3 行目: 引用符が閉じていません。")},
        {"no action", Failure{FailureKind::CannotRead, QStringLiteral("/m/b.csv"), QStringLiteral("理由")},
         QStringLiteral("/m/b.csv\n理由")},
        {"no path",
         Failure{FailureKind::Printer, QString(), QStringLiteral("プリンターがありません。")}.during(
             QStringLiteral("印刷できませんでした。")),
         QStringLiteral("印刷できませんでした。\nプリンターがありません。")},
        {"a relative path is shown whole",
         Failure{FailureKind::CannotRead, relative, QStringLiteral("理由")}.during(QStringLiteral("だめでした。")),
         QStringLiteral("だめでした。\n%1\n理由").arg(QFileInfo(relative).absoluteFilePath())},
        {"a reason with a placeholder stays as it is",
         Failure{FailureKind::BadContent, QStringLiteral("/m/c"), QStringLiteral("値「%1」"), 2},
         QStringLiteral("/m/c\n2 行目: 値「%1」")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FailureText(c.failure), c.text) << c.name;

    // during() names what was being done and keeps the rest.
    const Failure told = onLine.during(QStringLiteral("別のこと"));
    EXPECT_EQ(told.action, QStringLiteral("別のこと"));
    EXPECT_EQ(told.kind, onLine.kind);
    EXPECT_EQ(told.path, onLine.path);
    EXPECT_EQ(told.reason, onLine.reason);
    EXPECT_EQ(told.line, onLine.line);
}

TEST(FailureText, TheLayersSayWhatCouldNotBeDone)
{
    QTemporaryDir dir;
    EditorState state;
    state.CurrentDir = DirWithSeparator(dir);
    state.CurrentFileName = QStringLiteral("none.mdc");
    const QString path = dir.filePath(QStringLiteral("none.mdc"));
    LabelDocument doc = DefaultLabelDocument();

    const auto loaded = LabelFile::LoadLabelFile(doc, state);
    ASSERT_FALSE(loaded);
    EXPECT_EQ(loaded.error().kind, FailureKind::CannotRead);
    EXPECT_EQ(FailureText(loaded.error()),
              QStringLiteral("ラベルファイルを読み込めませんでした。\n%1\nファイルがありません。").arg(path));

    // This folder is never created, so both the save and the backup below fail. The text is
    // appended directly because the directory string already ends with a separator.
    state.CurrentDir = DirWithSeparator(dir) + QStringLiteral("gone/");
    const auto saved = LabelFile::SaveLabelFile(doc, state);
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error().kind, FailureKind::CannotWrite);
    // Only the opening action line is compared here; the path and reason after it are left open.
    EXPECT_TRUE(FailureText(saved.error()).startsWith(QStringLiteral("ラベルファイルを保存できませんでした。\n")));
    const auto backup = LabelFile::WriteBackup(doc, state, true);
    ASSERT_FALSE(backup);
    EXPECT_TRUE(
        FailureText(backup.error()).startsWith(QStringLiteral("バックアップファイルを書き込めませんでした。\n")));

    const auto imported = CsvExchange::ImportFile(dir.filePath(QStringLiteral("none.csv")),
                                                  QStringLiteral("\r\n"));
    ASSERT_FALSE(imported);
    EXPECT_EQ(FailureText(imported.error()),
              QStringLiteral("CSVﾌｧｲﾙを読み込めませんでした。\n%1\nファイルがありません。")
                  .arg(dir.filePath(QStringLiteral("none.csv"))));

    // A file of another kind: the Windows version's words alone.
    WriteBytes(path, "\"Something else\"\r\n");
    // Points back at the existing folder. With "gone/" still set, the load would fail for want of
    // a file instead of reaching the content just written.
    state.CurrentDir = DirWithSeparator(dir);
    const auto foreign = LabelFile::LoadLabelFile(doc, state);
    ASSERT_FALSE(foreign);
    EXPECT_EQ(foreign.error().kind, FailureKind::BadVersion);
    EXPECT_EQ(LabelFile::LoadFailureText(foreign.error()), QStringLiteral("Data File Error."));
    EXPECT_EQ(DataFileErrorText(), QStringLiteral("Data File Error."));
}

// The English translation, as an English user's program loads it.
TEST(FailureText, InEnglishWithAnEnglishTranslationAndInJapaneseWithout)
{
    // QCoreApplication keeps references to argc and argv, so they are declared before it and
    // outlive it.
    int argc = 1;
    char name[] = "failure_test";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("none.mdc"));
    EditorState state;
    state.CurrentDir = DirWithSeparator(dir);
    state.CurrentFileName = QStringLiteral("none.mdc");
    // Repeats the failing load on each call, so the text is built under whichever translator is
    // installed at that moment.
    auto message = [&] {
        LabelDocument doc = DefaultLabelDocument();
        return FailureText(LabelFile::LoadLabelFile(doc, state).error());
    };
    const QString japanese =
        QStringLiteral("ラベルファイルを読み込めませんでした。\n%1\nファイルがありません。").arg(path);
    EXPECT_EQ(message(), japanese);

    QTranslator english;
    // The ":/" prefix names a Qt resource built into the program, so no file on disk is needed.
    ASSERT_TRUE(english.load(QStringLiteral(":/i18n/qorv_document_en.qm")));
    ASSERT_TRUE(QCoreApplication::installTranslator(&english));
    EXPECT_EQ(message(), QStringLiteral("Could not load the label file.\n%1\nThe file does not exist.").arg(path));
    // The line prefix is translated, while the reason "x" passes through unchanged.
    EXPECT_EQ(FailureText(Failure{FailureKind::BadContent, path, QStringLiteral("x"), 4}),
              QStringLiteral("%1\nLine 4: x").arg(path));
    EXPECT_EQ(DataFileErrorText(), QStringLiteral("Data File Error."));

    // Removing the translator must bring the Japanese source text back, which shows that no
    // English wording was kept from the earlier calls.
    QCoreApplication::removeTranslator(&english);
    EXPECT_EQ(message(), japanese);
}

// The reasons a user reads for the common system errors, word for word.
TEST(FailureReasons, EachSystemErrorHasItsOwnReason)
{
    using FailureReasons::Access;
    // EACCES and ENOENT appear with both kinds of access because their wording depends on it:
    // ENOENT means a missing folder when writing but a missing file when reading. EIO reads the
    // same either way.
    const struct {
        int error;
        Access access;
        const char* reason;
    } cases[] = {
        {ENOSPC, Access::Write, "ディスクの空きが足りません。"},
        {EROFS, Access::Write, "読み取り専用の場所（書き込めない媒体やマウント）です。"},
        {EIO, Access::Write, "ディスクの入出力エラーです。"},
        {EIO, Access::Read, "ディスクの入出力エラーです。"},
        {EACCES, Access::Write, "書き込みが許可されていません。"},
        {EACCES, Access::Read, "読み取りが許可されていません。"},
        {ENOENT, Access::Write, "保存先のフォルダがありません。"},
        {ENOENT, Access::Read, "ファイルがありません。"},
        {EFBIG, Access::Write, "ファイルの大きさの上限を超えました。"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FailureReasons::ForErrno(c.error, c.access), QString::fromUtf8(c.reason)) << c.error;
}
