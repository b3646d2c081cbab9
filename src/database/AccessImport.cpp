/*
 * Moves the label table of an Access file into a new SQLite label database. Reading comes first
 * and leaves the disk unchanged: header check, table lookup, export, column and row count checks,
 * then ordering, all ending in a list of labels in memory. Writing builds a finished database
 * under a temporary name in the destination folder and then renames it, so a half-filled file does
 * not appear at the final name. ConvertAccessInPlace uses the same two halves but moves the Access
 * file aside in between, and moves it back when a later step fails. Failures travel as Failure
 * values inside Result, and each step cleans up the temporary files it leaves.
 */
#include "database/AccessImport.h"

#include "document/FailureReasons.h"

#include <QAtomicInteger>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>

#ifdef Q_OS_UNIX
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

// mdb-export hands each value over in a buffer of 200,000 bytes and cuts a
// longer one short without a word: a text that nearly fills it may have
// been cut. A character takes at most 4 bytes of UTF-8.
constexpr qsizetype kMdbValueBytes = 200000;
// Comes to 199,995. A cut that would split a character can end a few bytes before the buffer is
// full, so texts just below the limit count as suspect too.
constexpr qsizetype kMaybeCutBytes = kMdbValueBytes - 1 - 4;

// The first test is a cheap upper bound: a text of 49,998 UTF-16 units gives at most 199,992 bytes
// and is cleared without being converted. From 49,999 units on, the real UTF-8 length decides. A
// missing value is not suspect.
bool maybeCut(const std::optional<QString>& v)
{
    return v && v->size() * 4 >= kMaybeCutBytes && v->toUtf8().size() >= kMaybeCutBytes;
}

bool existsAtAll(const QString& path)
{
    // exists() follows links and is false for a link whose target is gone. Such a link still
    // occupies the name, hence the second test.
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// The first match wins, and -1 means there is none. findLabelTable uses this for table names as
// well.
qsizetype columnOf(const QStringList& columns, const QString& name)
{
    for (qsizetype i = 0; i < columns.size(); ++i)
        if (columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant textValue(const std::optional<QString>& v)
{
    // A missing value becomes a null of string type, which is bound as SQL NULL and so stays
    // distinct from an empty text.
    return v ? QVariant(*v) : QVariant(QMetaType(QMetaType::QString));
}

void removeWithJournal(const QString& path)
{
    // SQLite keeps its rollback journal beside the database under this suffix. One left behind
    // could be applied to a later database of the same name. Removing a file that is not there
    // just returns false, so no check is needed.
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
}

// A name in `dir` that nothing has, for the database while it is written.
QString temporaryBeside(const QString& target)
{
    // The name has to be in the target's own folder, because neither a rename nor a hard link can
    // cross file systems.
    const QFileInfo info(target);
    for (;;) {
        // The random number is padded to eight hex digits: for labels.db the result could be
        // .labels.db.0000beef.tmp.
        QString candidate = info.absoluteDir().filePath(
            QStringLiteral(".%1.%2.tmp")
                .arg(info.fileName())
                .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
        // The journal name must be free too, or SQLite could take a stale journal for that of the
        // new database.
        if (!existsAtAll(candidate) && !existsAtAll(candidate + QStringLiteral("-journal")))
            return candidate;
    }
}

Failure failed(FailureKind kind, const QString& path, const QString& reason)
{
    return Failure{kind, path, reason};
}

QString withReason(const QString& text, int error)
{
    return text + u'\n' + FailureReasons::ForErrno(error, FailureReasons::Access::Write);
}

// Gives `from` the name `to`, never replacing a file that has it; 0 or the errno.
int renameNoReplace(const QString& from, const QString& to)
{
#ifdef Q_OS_UNIX
    const QByteArray f = QFile::encodeName(from);
    const QByteArray t = QFile::encodeName(to);
    // A plain rename would silently replace an existing file. With this flag the kernel makes the
    // check and the rename one step and answers EEXIST.
    if (::renameat2(AT_FDCWD, f.constData(), AT_FDCWD, t.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    // These three say that the flag is not supported here. Other errors, EEXIST among them, are
    // the real answer, and the fallback must not be tried after them. link() also refuses an
    // existing name, so the promise holds on that path.
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return errno;
    // A file system without it: a second name, then the first one goes.
    if (::link(f.constData(), t.constData()) != 0)
        return errno;
    ::unlink(f.constData());
    return 0;
#else
    // There is no errno to pass on here, so a refusal of whatever cause is told as EACCES.
    return QFile::rename(from, to) ? 0 : EACCES;
#endif
}

// Makes the renames in the folder of `path` last; 0 or the errno. A folder
// that cannot be opened for reading or synced at all is taken as it is.
int syncFolderOf(const QString& path)
{
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder may allow creating files in it and yet not be readable. The rename has already
    // worked then, so this does not count as a failure.
    if (fd < 0)
        return errno == EACCES || errno == EPERM ? 0 : errno;
    // The errno is saved before close(), which may overwrite it. EINVAL means that this kind of
    // descriptor cannot be synced.
    const int error = ::fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
    ::close(fd);
    return error;
#else
    Q_UNUSED(path);
    return 0;
#endif
}

// The engine's own (English) text never reaches the user: its code is told in words.
Failure sqlFailure(const QString& path, const QSqlError& e)
{
    // The driver gives the code as text. When it is not a number, a general sentence takes the
    // place of the SQLite reason.
    bool known = false;
    const int code = e.nativeErrorCode().toInt(&known);
    return failed(FailureKind::Database, path,
                  known ? FailureReasons::ForSqlite(code)
                        : QCoreApplication::translate("AccessImport", "データベースファイルを書けませんでした。"));
}

// Every label in one transaction; a failed insert rolls it back.
Result<void> insertLabels(QSqlDatabase& db, const QString& path, const ImportedLabels& labels)
{
    QSqlQuery q(db);
    // IMMEDIATE takes the write lock at once, so a locked database shows up here rather than at
    // the first insert. Index is an SQL keyword and must stay quoted.
    if (!q.exec(QStringLiteral("BEGIN IMMEDIATE")) ||
        !q.prepare(QStringLiteral("INSERT INTO Label_Index (ID, Title, \"Index\", Rear) VALUES (?, ?, ?, ?)")))
        return sqlFailure(path, q.lastError());
    for (const ImportedLabel& l : labels) {
        q.bindValue(0, l.id);
        q.bindValue(1, textValue(l.title));
        q.bindValue(2, textValue(l.index));
        q.bindValue(3, textValue(l.rear));
        if (!q.exec()) {
            // The failure is built before the rollback, because running another statement on the
            // same query replaces its lastError().
            Failure failure = sqlFailure(path, q.lastError());
            q.finish();
            q.exec(QStringLiteral("ROLLBACK"));
            return failure;
        }
    }
    // Resets the insert so that it is no longer active when the transaction ends.
    q.finish();
    if (!q.exec(QStringLiteral("COMMIT")))
        return sqlFailure(path, q.lastError());
    return {};
}

// The records read back must be as many as were written.
Result<void> checkCount(QSqlDatabase& db, const QString& path, qsizetype expected)
{
    QSqlQuery c(db);
    if (!c.exec(QStringLiteral("SELECT COUNT(*) FROM Label_Index")) || !c.next())
        return sqlFailure(path, c.lastError());
    if (c.value(0).toLongLong() != expected)
        return failed(FailureKind::Database, path,
                      QCoreApplication::translate("AccessImport",
                                                  "書き込んだレコードの数（%1 件）が元の %2 件と合いません。")
                          .arg(c.value(0).toLongLong())
                          .arg(expected));
    return {};
}

// Fills the empty label database at `path`; the count read back must match.
Result<void> fill(const QString& path, const ImportedLabels& labels)
{
    // Qt's connection names are shared by the whole process, and adding one that exists replaces
    // that connection. The atomic counter gives each call its own name, even when calls run in
    // parallel.
    static QAtomicInteger<quint64> counter;
    const QString name = QStringLiteral("qorv-import-%1").arg(counter.fetchAndAddRelaxed(1));
    Result<void> filled;
    {
        // The inner block makes the handle go out of scope before removeDatabase(), which requires
        // that no copy of the connection is still in use. The result is declared outside so that
        // it survives the block.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (!db.open())
            filled = sqlFailure(path, db.lastError());
        else
            filled = insertLabels(db, path, labels);
        // Counting makes sense only after the commit, so an earlier failure is kept and not
        // overwritten.
        if (filled)
            filled = checkCount(db, path, labels.size());
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return filled;
}

// Writes the labels under a temporary name beside `target`; its path.
Result<QString> writeTemporary(const ImportedLabels& labels, const QString& target)
{
    // On success the caller owns the file and must rename or remove it; on failure it is already
    // gone. createEmpty has to run before fill, which inserts into Label_Index without creating
    // it.
    QString temp = temporaryBeside(target);
    Result<void> written = LabelDatabase::createEmpty(temp);
    if (written)
        written = fill(temp, labels);
    if (!written) {
        removeWithJournal(temp);
        return written.error();
    }
    return temp;
}

Failure alreadyThere(const QString& target)
{
    // Serves both the check made before writing and an EEXIST from the final rename, so both are
    // told in the same words.
    return failed(FailureKind::CannotWrite, target,
                  QCoreApplication::translate("AccessImport",
                                              "同じ名前のファイルがすでにあります（上書きはしません）。"));
}

// Failures from running the mdbtools programs carry an empty path, since that code does not fill
// it in. The source file's path is added here.
Failure passedOn(Failure f, const QString& source)
{
    f.path = source;
    return f;
}

// The label table's name as the file spells it.
Result<QString> findLabelTable(const QString& source, AccessKind kind, const MdbTools& tools)
{
    const auto tables = ListAccessTables(source, kind, tools);
    if (!tables)
        return passedOn(tables.error(), source);
    const qsizetype at = columnOf(*tables, kLabelTable);
    // The lookup ignores case, but the name is returned as listed, because it is later handed to
    // the export and count programs as an argument.
    if (at >= 0)
        return tables->at(at);
    QString reason = QCoreApplication::translate("AccessImport", "テーブル「%1」がありません。").arg(kLabelTable);
    if (!tables->isEmpty())
        reason += QCoreApplication::translate("AccessImport", "（あるテーブル: %1）")
                      .arg(tables->join(QCoreApplication::translate("AccessImport", "、")));
    return failed(FailureKind::NoTable, source, reason);
}

// Positions within a row. Once labelColumnsOf has succeeded, the first three are valid indexes.
struct LabelColumns {
    qsizetype title = -1;
    qsizetype index = -1;
    qsizetype rear = -1;
    qsizetype id = -1;  // -1 when the table has none
};

Result<LabelColumns> labelColumnsOf(const AccessTable& t, const QString& source)
{
    LabelColumns c;
    c.title = columnOf(t.columns, QStringLiteral("Title"));
    c.index = columnOf(t.columns, QStringLiteral("Index"));
    c.rear = columnOf(t.columns, QStringLiteral("Rear"));
    c.id = columnOf(t.columns, QStringLiteral("ID"));
    // Missing columns are collected first so that one message can name them all. ID is not among
    // them: without it putInOrder numbers the labels.
    QStringList missing;
    if (c.title < 0)
        missing << QCoreApplication::translate("AccessImport", "「%1」").arg(QStringLiteral("Title"));
    if (c.index < 0)
        missing << QCoreApplication::translate("AccessImport", "「%1」").arg(QStringLiteral("Index"));
    if (c.rear < 0)
        missing << QCoreApplication::translate("AccessImport", "「%1」").arg(QStringLiteral("Rear"));
    if (!missing.isEmpty())
        return failed(FailureKind::MissingColumns, source,
                      QCoreApplication::translate("AccessImport", "テーブル「%1」に列 %2 がありません。")
                          .arg(kLabelTable, missing.join(QCoreApplication::translate("AccessImport", "、"))));
    return c;
}

// The rows read must be as many as the file says it has.
Result<void> checkRowCount(const QString& source, AccessKind kind, const QString& table, const MdbTools& tools,
                           qsizetype rowsRead)
{
    // An export that stops cleanly after a full row still parses, so the parser alone cannot
    // notice lost records. If 98 rows were read and mdb-count says 100, the import is refused.
    const auto count = CountAccessRows(source, kind, table, tools);
    if (!count)
        return passedOn(count.error(), source);
    if (*count != rowsRead)
        return failed(
            FailureKind::BadOutput, source,
            QCoreApplication::translate("AccessImport",
                                        "読み取れたレコードは %1 件で、ファイルにある %2 件と合いません。"
                                        "ファイルが壊れている可能性があります。")
                .arg(rowsRead)
                .arg(*count));
    return {};
}

// The labels in the table's order, each with its ID (0 where that is no
// number); a text that may have been cut short refuses the whole file.
Result<ImportedLabels> labelsOf(const AccessTable& t, const LabelColumns& c, const QString& source)
{
    ImportedLabels labels;
    labels.reserve(t.rows.size());
    for (const auto& row : t.rows) {
        ImportedLabel l;
        // Indexing is within range because ParseMdbExport rejects rows whose width differs from
        // the header's. A negative number is kept as it is here and later makes putInOrder
        // renumber.
        if (c.id >= 0 && row[c.id]) {
            bool ok = false;
            l.id = row[c.id]->toLongLong(&ok);
            if (!ok)
                l.id = 0;
        }
        l.title = row[c.title];
        l.index = row[c.index];
        l.rear = row[c.rear];
        // Pairs a pointer to each text with its column name, so that the message can say which one
        // is too long. The label is not yet in the list, so size() + 1 is its record number
        // counted from 1.
        for (const auto& [value, name] : {std::pair{&l.title, "Title"}, {&l.index, "Index"}, {&l.rear, "Rear"}}) {
            if (maybeCut(*value))
                return failed(
                    FailureKind::TooLong, source,
                    QCoreApplication::translate(
                        "AccessImport",
                        "%1 件目のレコードの「%2」が長すぎて（%3 バイト近く）、最後まで読めたか確かめられません。"
                        "変換はしません。")
                        .arg(labels.size() + 1)
                        .arg(QLatin1String(name))
                        .arg(kMdbValueBytes));
        }
        labels.append(std::move(l));
    }
    return labels;
}

// By ID when every label has its own positive one; otherwise the file's
// own order is kept, numbered from 1.
void putInOrder(ImportedLabels& labels)
{
    // IDs 7, 3, 5 are kept and sorted to 3, 5, 7. With 7, 3, 3 or 7, 0, 5 one label fails the
    // test, and all three are renumbered 1, 2, 3 in file order.
    QSet<qint64> seen;
    const bool idsUsable = std::all_of(labels.cbegin(), labels.cend(), [&seen](const ImportedLabel& l) {
        const bool fresh = l.id > 0 && !seen.contains(l.id);
        seen.insert(l.id);
        return fresh;
    });
    if (idsUsable) {
        std::stable_sort(labels.begin(), labels.end(),
                         [](const ImportedLabel& a, const ImportedLabel& b) { return a.id < b.id; });
        return;
    }
    for (qsizetype i = 0; i < labels.size(); ++i)
        labels[i].id = i + 1;
}

}  // namespace

Result<ImportedLabels> ReadAccessLabels(const QString& source, const MdbTools& tools)
{
    // The header is checked before any child process is started. The kind is passed on to each run
    // because Jet 3 files need their own character set setting.
    const auto kindRead = ReadAccessKind(source);
    if (!kindRead)
        return kindRead.error();
    const AccessKind kind = *kindRead;
    if (kind == AccessKind::None)
        return failed(FailureKind::BadContent, source,
                      QCoreApplication::translate("AccessImport", "Access 形式のファイルではありません。"));
    const auto table = findLabelTable(source, kind, tools);
    if (!table)
        return table.error();
    const auto read = ReadAccessTable(source, kind, *table, tools);
    if (!read)
        return passedOn(read.error(), source);
    const auto columns = labelColumnsOf(*read, source);
    if (!columns)
        return columns.error();
    if (auto counted = checkRowCount(source, kind, *table, tools, read->rows.size()); !counted)
        return counted.error();
    auto labels = labelsOf(*read, *columns, source);
    // Ordering comes last, since the record numbers in labelsOf's messages refer to the order in
    // the file.
    if (labels)
        putInOrder(*labels);
    return labels;
}

Result<void> WriteImportedLabels(const ImportedLabels& labels, const QString& target)
{
    // Spares the work when the name is already taken; the rename below is what actually decides.
    if (existsAtAll(target))
        return alreadyThere(target);
    const auto temp = writeTemporary(labels, target);
    if (!temp)
        return temp.error();
    auto notNamed = [&target](int error) {
        return failed(FailureKind::CannotWrite, target,
                      withReason(QCoreApplication::translate("AccessImport",
                                                             "データベースファイルの名前を付けられませんでした。"),
                                 error));
    };
    // Never replaces an existing file: one that appeared meanwhile stays.
    if (const int error = renameNoReplace(*temp, target); error != 0) {
        removeWithJournal(*temp);
        if (error == EEXIST)
            return alreadyThere(target);
        return notNamed(error);
    }
    if (const int error = syncFolderOf(target); error != 0) {
        // By now the new database bears the target's name, so that is the file to remove. A failed
        // call then leaves nothing there.
        removeWithJournal(target);
        return notNamed(error);
    }
    return {};
}

Result<qint64> ImportAccessLabels(const QString& source, const QString& target, const MdbTools& tools)
{
    // Tested before the source is read, so that no mdbtools program runs for a target that cannot
    // be used.
    if (existsAtAll(target))
        return failed(FailureKind::CannotWrite, target,
                      QCoreApplication::translate("AccessImport",
                                                  "出力先のファイルがすでにあります（上書きはしません）。"));
    const auto labels = ReadAccessLabels(source, tools);
    if (!labels)
        return labels.error();
    if (auto written = WriteImportedLabels(*labels, target); !written)
        return written.error();
    return qint64(labels->size());
}

QString AccessOriginalPathFor(const QString& path)
{
    // Keeps the last suffix at the end: labels.mdb becomes labels.access.mdb, archive.2.mdb
    // becomes archive.2.access.mdb, and labels without a suffix becomes labels.access.
    const QFileInfo info(path);
    const QString suffix = info.suffix();
    const QString name = suffix.isEmpty() ? info.fileName() + QStringLiteral(".access")
                                          : info.completeBaseName() + QStringLiteral(".access.") + suffix;
    return info.absoluteDir().filePath(name);
}

Result<qint64> ConvertAccessInPlace(const QString& path, const MdbTools& tools)
{
    const QString original = AccessOriginalPathFor(path);
    const QString originalName = QFileInfo(original).fileName();
    auto fail = [&path](const QString& reason) { return failed(FailureKind::CannotWrite, path, reason); };
    // An early answer before the slow reading; the rename to this name below refuses an existing
    // file as well.
    if (existsAtAll(original))
        return fail(QCoreApplication::translate("AccessImport",
                                                "元のファイルを残す名前「%1」のファイルがすでにあります。"
                                                "そのファイルを移すか名前を変えてから、もう一度お試しください。")
                        .arg(originalName));
    const auto labels = ReadAccessLabels(path, tools);
    if (!labels)
        return labels.error();
    // The converted database is complete before the Access file is touched, so a failure up to
    // here leaves that file at its own name.
    const auto temp = writeTemporary(*labels, path);
    if (!temp)
        return temp.error();
    // Frees the path for the converted file. Until the second rename nothing is at that path, so
    // from here on a failure has to go through putBack.
    if (const int error = renameNoReplace(path, original); error != 0) {
        removeWithJournal(*temp);
        return fail(withReason(QCoreApplication::translate("AccessImport",
                                                           "元のファイルの名前を「%1」に変えられませんでした。")
                                   .arg(originalName),
                               error));
    }
    // The original back at its name, the converted file gone; what to tell when that fails too.
    auto putBack = [&](const QString& converted, int error) {
        // The removal must come first: after a failed sync the converted file sits at the path
        // itself, and the rename back would refuse the occupied name.
        removeWithJournal(converted);
        if (renameNoReplace(original, path) != 0)
            return fail(QCoreApplication::translate(
                            "AccessImport",
                            "変換したデータベースに名前を付けられず、元のファイルも戻せませんでした。"
                            "元のファイルは「%1」にあります。")
                            .arg(originalName));
        return fail(withReason(QCoreApplication::translate("AccessImport",
                                                           "変換したデータベースに名前を付けられませんでした。"),
                               error));
    };
    if (const int error = renameNoReplace(*temp, path); error != 0)
        return putBack(*temp, error);
    // One sync covers both renames, as the original and the converted file are in the same folder.
    if (const int error = syncFolderOf(path); error != 0)
        return putBack(path, error);
    return qint64(labels->size());
}
