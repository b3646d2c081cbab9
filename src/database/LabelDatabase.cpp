#include "database/LabelDatabase.h"

#include "document/FailureReasons.h"
#include "document/FileWrite.h"

#include <QAtomicInteger>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <QUrl>
#include <QVariant>
#include <cerrno>
#include <dlfcn.h>
#include <limits>
#include <sqlite3.h>
#include <type_traits>

// The reason table names SQLite's codes without its header: they are the same.
static_assert(FailureReasons::SqliteCode::kError == SQLITE_ERROR);
static_assert(FailureReasons::SqliteCode::kInternal == SQLITE_INTERNAL);
static_assert(FailureReasons::SqliteCode::kBusy == SQLITE_BUSY);
static_assert(FailureReasons::SqliteCode::kLocked == SQLITE_LOCKED);
static_assert(FailureReasons::SqliteCode::kNoMem == SQLITE_NOMEM);
static_assert(FailureReasons::SqliteCode::kReadOnly == SQLITE_READONLY);
static_assert(FailureReasons::SqliteCode::kInterrupt == SQLITE_INTERRUPT);
static_assert(FailureReasons::SqliteCode::kIoErr == SQLITE_IOERR);
static_assert(FailureReasons::SqliteCode::kCorrupt == SQLITE_CORRUPT);
static_assert(FailureReasons::SqliteCode::kFull == SQLITE_FULL);
static_assert(FailureReasons::SqliteCode::kCantOpen == SQLITE_CANTOPEN);
static_assert(FailureReasons::SqliteCode::kProtocol == SQLITE_PROTOCOL);
static_assert(FailureReasons::SqliteCode::kSchema == SQLITE_SCHEMA);
static_assert(FailureReasons::SqliteCode::kTooBig == SQLITE_TOOBIG);
static_assert(FailureReasons::SqliteCode::kConstraint == SQLITE_CONSTRAINT);
static_assert(FailureReasons::SqliteCode::kMismatch == SQLITE_MISMATCH);
static_assert(FailureReasons::SqliteCode::kMisuse == SQLITE_MISUSE);
static_assert(FailureReasons::SqliteCode::kNoLfs == SQLITE_NOLFS);
static_assert(FailureReasons::SqliteCode::kAuth == SQLITE_AUTH);
static_assert(FailureReasons::SqliteCode::kRange == SQLITE_RANGE);
static_assert(FailureReasons::SqliteCode::kNotADb == SQLITE_NOTADB);
static_assert(FailureReasons::SqliteCode::kReadOnlyCantLock == SQLITE_READONLY_CANTLOCK);
static_assert(FailureReasons::SqliteCode::kCantOpenIsDir == SQLITE_CANTOPEN_ISDIR);
static_assert(FailureReasons::SqliteCode::kCantOpenFullPath == SQLITE_CANTOPEN_FULLPATH);
static_assert(FailureReasons::SqliteCode::kReadOnlyDbMoved == SQLITE_READONLY_DBMOVED);
static_assert(FailureReasons::SqliteCode::kReadOnlyCantInit == SQLITE_READONLY_CANTINIT);
static_assert(FailureReasons::SqliteCode::kReadOnlyDirectory == SQLITE_READONLY_DIRECTORY);

namespace {

// The driver reports extended codes, whose low byte is the primary one.
int primaryCode(const QSqlError& e)
{
    bool ok = false;
    const int code = e.nativeErrorCode().toInt(&ok);
    return ok ? (code & 0xff) : -1;
}

QString newConnectionName()
{
    static QAtomicInteger<quint64> counter;
    return QStringLiteral("qorvdb-%1").arg(counter.fetchAndAddRelaxed(1));
}

// The path as an SQLite URI, so that "mode" can forbid creating the file.
QString uriFor(const QString& path, const char* mode)
{
    return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded) +
           QStringLiteral("?mode=") + QLatin1String(mode);
}

QSqlDatabase connect(const QString& name, const QString& path, const char* mode)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(uriFor(path, mode));
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
    return db;
}

void dropConnection(QSqlDatabase& db)
{
    const QString name = db.connectionName();
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
}

int resultCode(const QSqlError& e)
{
    bool ok = false;
    const int code = e.nativeErrorCode().toInt(&ok);
    return ok ? code : -1;
}

QString reasonFor(const QSqlError& e)
{
    const int code = resultCode(e);
    if (code < 0)  // the driver's own failure, with no code of the engine
        return QCoreApplication::translate("LabelDatabase", "データベースを操作できませんでした。");
    return FailureReasons::ForSqlite(code);
}

// A file in SQLite's format that a newer SQLite wrote: its header asks for a
// reader (byte 18), a writer (byte 19) or a schema format (bytes 44 to 47)
// that this SQLite does not know.
bool newerSqliteFile(const QString& path)
{
    const QByteArray h = FileWrite::ReadStart(path, 100).valueOr(QByteArray());
    if (h.size() < 100 || !h.startsWith(QByteArray("SQLite format 3\0", 16)))
        return false;
    const auto byte = [&](int i) { return quint8(h[i]); };
    const quint32 schemaFormat = quint32(byte(44)) << 24 | quint32(byte(45)) << 16 | quint32(byte(46)) << 8 |
                                 byte(47);
    return byte(18) > 2 || byte(19) > 2 || schemaFormat > 4;
}

QString newerSqlite()
{
    return QCoreApplication::translate(
        "LabelDatabase",
        "新しい版の SQLite で作られたデータベースファイルのため、このプログラムでは読み書きできません。");
}

QString noDriver()
{
    return QCoreApplication::translate("LabelDatabase", "SQLite のデータベースドライバが見つかりません。");
}

// A query whose next() returned false either ran out of rows or failed;
// only the second leaves an error.
bool failedToStep(const QSqlQuery& q) { return q.lastError().isValid(); }

// Prepares, binds and runs; a failed prepare keeps its own error (the
// driver would otherwise report a parameter mismatch at exec).
bool run(QSqlQuery& q, const QString& sql, const QVariantList& values = {})
{
    if (!q.prepare(sql))
        return false;
    for (const QVariant& v : values)
        q.addBindValue(v);
    return q.exec();
}

// Only ASCII letters are folded: full-width letters stay apart from
// half-width ones, and from each other's case. Folding UTF-8 bytes is safe:
// every byte of a multi-byte sequence is above 0x7F. Substrings of UTF-8 are
// substrings of the text, so the search runs on the bytes.
QByteArray foldAscii(QByteArray utf8)
{
    const char* p = utf8.constData();
    const qsizetype n = utf8.size();
    qsizetype i = 0;
    while (i < n && !(p[i] >= 'A' && p[i] <= 'Z'))
        ++i;
    if (i == n)
        return utf8;  // nothing to fold: keep the shared bytes
    char* w = utf8.data();
    for (; i < n; ++i)
        if (w[i] >= 'A' && w[i] <= 'Z')
            w[i] = char(w[i] + 32);
    return utf8;
}

QByteArray foldAscii(const QString& s) { return foldAscii(s.toUtf8()); }

// A title this long (in UTF-16 units, or bytes of the file) is not kept in
// memory for the search: the search looks into the file for it instead.
constexpr qsizetype kLongTitle = qsizetype{256} * 1024;

// The search's look at a long title, done by SQLite on its own copy: the
// SQL function qorv_folded_contains(title, folded needle) is 1 when the
// title's UTF-8 with ASCII letters folded contains the needle's bytes.
// From the SQLite the driver plugin loaded, as the busy handler.
struct SqliteCalls {
    int (*createFunction)(sqlite3*, const char*, int, int, void*, void (*)(sqlite3_context*, int, sqlite3_value**),
                          void (*)(sqlite3_context*, int, sqlite3_value**), void (*)(sqlite3_context*),
                          void (*)(void*)) = nullptr;
    const unsigned char* (*valueText)(sqlite3_value*) = nullptr;
    const void* (*valueBlob)(sqlite3_value*) = nullptr;
    int (*valueBytes)(sqlite3_value*) = nullptr;
    void (*resultInt)(sqlite3_context*, int) = nullptr;

    static const SqliteCalls& get()
    {
        static const SqliteCalls calls = [] {
            SqliteCalls c;
            void* lib = dlopen("libsqlite3.so.0", RTLD_NOW | RTLD_NOLOAD);
            if (!lib)
                return c;
            auto take = [lib](auto& f, const char* name) {
                f = reinterpret_cast<std::remove_reference_t<decltype(f)>>(dlsym(lib, name));
                return f != nullptr;
            };
            if (!(take(c.createFunction, "sqlite3_create_function_v2") &&
                  take(c.valueText, "sqlite3_value_text") && take(c.valueBlob, "sqlite3_value_blob") &&
                  take(c.valueBytes, "sqlite3_value_bytes") && take(c.resultInt, "sqlite3_result_int")))
                c.createFunction = nullptr;
            return c;
        }();
        return calls;
    }
};

// Whether `text` with its ASCII letters folded contains `needle`: folded a
// piece at a time, the pieces overlapping by the needle's length.
bool foldedContains(QByteArrayView text, QByteArrayView needle)
{
    if (needle.isEmpty())
        return true;
    constexpr qsizetype kPiece = qsizetype{64} * 1024;
    QByteArray piece;
    for (qsizetype from = 0; from + needle.size() <= text.size(); from += kPiece) {
        piece = foldAscii(
            QByteArray(text.data() + from, std::min(text.size() - from, kPiece + needle.size() - 1)));
        if (piece.contains(needle))
            return true;
    }
    return false;
}

void foldedContainsSql(sqlite3_context* context, int, sqlite3_value** args)
{
    const SqliteCalls& sql = SqliteCalls::get();
    // The text first, then its length: the text may be converted to UTF-8 first.
    const auto* text = reinterpret_cast<const char*>(sql.valueText(args[0]));
    const qsizetype textBytes = text ? sql.valueBytes(args[0]) : 0;
    const auto* needle = static_cast<const char*>(sql.valueBlob(args[1]));
    const qsizetype needleBytes = needle ? sql.valueBytes(args[1]) : 0;
    sql.resultInt(context, foldedContains(QByteArrayView(text, textBytes), QByteArrayView(needle, needleBytes)));
}

// Whether the connection took the function; without it every title is kept in memory.
bool addFoldedContains(const QSqlDatabase& db)
{
    const SqliteCalls& sql = SqliteCalls::get();
    const QVariant v = db.driver()->handle();
    if (!sql.createFunction || !v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return false;
    sqlite3* h = *static_cast<sqlite3* const*>(v.constData());
    return h && sql.createFunction(h, "qorv_folded_contains", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                   &foldedContainsSql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

const QString kSelectFoldedContains = QStringLiteral(
    "SELECT qorv_folded_contains(Title, ?) FROM Label_Index WHERE rowid = ?");

// The title as UTF-8 bytes, not converted to UTF-16 on the way; a cast
// gives the bytes of the file's own encoding, so only for a UTF-8 file.
// A title longer than the second bound value comes as NULL, and so does the
// row of the first, which is not read at all (the long title on screen:
// SQLite would hold a copy of it for a moment); the third column tells them
// from a title that is NULL.
const QString kSelectFoldable = QStringLiteral(
    "SELECT rowid, CASE WHEN rowid = ? THEN NULL WHEN length(CAST(Title AS BLOB)) > ? THEN NULL ELSE CAST(Title AS BLOB) END, "
    "CASE WHEN rowid = ? THEN 0 ELSE Title IS NULL END FROM Label_Index ORDER BY rowid");
const QString kSelectTitles = QStringLiteral(
    "SELECT rowid, CASE WHEN rowid = ? THEN NULL WHEN length(CAST(Title AS BLOB)) > ? THEN NULL ELSE Title END, "
    "CASE WHEN rowid = ? THEN 0 ELSE Title IS NULL END FROM Label_Index ORDER BY rowid");

// The whole record: an edit of its title can then outlive its deletion by
// another program, stored as a new record with the same index and spine.
// In a UTF-8 file as bytes, decoded here: SQLite's own UTF-16 copy of a
// long title would stand beside the driver's and ours.
const QString kSelectRecord = QStringLiteral("SELECT Title, \"Index\", Rear FROM Label_Index WHERE rowid = ?");
const QString kSelectRecordBytes = QStringLiteral(
    "SELECT CAST(Title AS BLOB), CAST(\"Index\" AS BLOB), CAST(Rear AS BLOB) FROM Label_Index WHERE rowid = ?");

LabelRecord recordOf(const QSqlQuery& q, bool utf8Bytes)
{
    auto field = [&](int i) {
        return utf8Bytes ? QString::fromUtf8(q.value(i).toByteArray()) : q.value(i).toString();
    };
    return LabelRecord{field(0), field(1), field(2)};
}

// The steps of LabelDatabase::open(), each done when the file passes it.
Failure openFailure(FailureKind kind, const QString& path, const QString& reason = QString())
{
    return Failure{kind, path, reason};
}

Result<void> checkFile(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return openFailure(FailureKind::Missing, path);
    if (info.isDir())
        return openFailure(FailureKind::CannotRead, path,
                           FailureReasons::ForErrno(EISDIR, FailureReasons::Access::Read));
    if (!info.isFile())  // a named pipe would hold the engine until someone writes to it
        return openFailure(FailureKind::NotAFile, path, FileWrite::NotARegularFileText());
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")))
        return openFailure(FailureKind::Database, path, noDriver());
    return {};
}

Result<void> openConnection(QSqlDatabase& db, const QString& path)
{
    if (db.open())
        return {};
    const QSqlError e = db.lastError();
    // The file went between the check and the open.
    if (primaryCode(e) == FailureReasons::SqliteCode::kCantOpen && !QFileInfo::exists(path))
        return openFailure(FailureKind::Missing, path);
    return openFailure(FailureKind::Database, path, newerSqliteFile(path) ? newerSqlite() : reasonFor(e));
}

Result<void> checkTable(QSqlDatabase& db, const QString& path)
{
    QSqlQuery q(db);
    if (!run(q, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
             {kLabelTable})) {
        // The first read of the file is where a file that is no database shows.
        const QSqlError e = q.lastError();
        if (newerSqliteFile(path))
            return openFailure(FailureKind::Database, path, newerSqlite());
        return openFailure(primaryCode(e) == FailureReasons::SqliteCode::kNotADb ? FailureKind::NotADatabase
                                                                                 : FailureKind::Database,
                           path, reasonFor(e));
    }
    if (!q.next())
        return openFailure(FailureKind::NoTable, path);
    return {};
}

Result<void> checkColumns(QSqlDatabase& db, const QString& path)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("PRAGMA table_info(\"Label_Index\")")))
        return openFailure(FailureKind::Database, path, reasonFor(q.lastError()));
    QStringList missing = {QStringLiteral("Title"), QStringLiteral("Index"), QStringLiteral("Rear")};
    while (q.next()) {
        const QString name = q.value(1).toString();
        missing.removeIf([&](const QString& m) { return m.compare(name, Qt::CaseInsensitive) == 0; });
    }
    if (!missing.isEmpty())
        return openFailure(FailureKind::MissingColumns, path, missing.join(QStringLiteral(", ")));
    return {};
}

// How the file keeps its texts: SQLite's PRAGMA encoding.
enum class TextEncoding { Utf8, Utf16 };

Result<TextEncoding> readTextEncoding(QSqlDatabase& db, const QString& path)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("PRAGMA encoding")) || !q.next())
        return openFailure(FailureKind::Database, path, reasonFor(q.lastError()));
    return q.value(0).toString().compare(QStringLiteral("UTF-8"), Qt::CaseInsensitive) == 0 ? TextEncoding::Utf8
                                                                                            : TextEncoding::Utf16;
}

// The table, its columns and the text encoding, in that order.
Result<TextEncoding> checkSchema(QSqlDatabase& db, const QString& path)
{
    if (auto table = checkTable(db, path); !table)
        return table.error();
    if (auto columns = checkColumns(db, path); !columns)
        return columns.error();
    return readTextEncoding(db, path);
}

// Opens the new file and makes its one table.
Result<void> createTable(QSqlDatabase& db, const QString& path)
{
    if (!db.open())
        return openFailure(FailureKind::Database, path, reasonFor(db.lastError()));
    QSqlQuery q(db);
    // AUTOINCREMENT: a deleted record's rowid is never handed out again,
    // so another program's record set cannot mistake a new record for it.
    if (!q.exec(QStringLiteral("CREATE TABLE \"Label_Index\" (\"ID\" INTEGER PRIMARY KEY AUTOINCREMENT, "
                               "\"Title\" TEXT, \"Index\" TEXT, \"Rear\" TEXT)")))
        return openFailure(FailureKind::Database, path, reasonFor(q.lastError()));
    return {};
}

}  // namespace

// Waiting for another program's lock in slices, so the user sees the wait
// and can give it up; SQLite calls the handler each time it finds the lock taken.
struct LabelDatabase::Busy {
    BusyWait wait;
    QElapsedTimer since;

    static int handler(void* self, int count)
    {
        auto* busy = static_cast<Busy*>(self);
        if (count == 0)
            busy->since.start();
        const qint64 waited = busy->since.elapsed();
        if (waited >= kBusyTimeoutMs)
            return 0;
        if (busy->wait && !busy->wait(int(waited)))
            return 0;
        QThread::msleep(10);
        return 1;
    }

    // Replaces the driver's plain busy timeout; without the handle that stays.
    void install(QSqlDatabase& db)
    {
        const QVariant v = db.driver()->handle();
        if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
            return;
        // From the SQLite the driver plugin loaded: linking it would load it at
        // every start of the program.
        using Set = int (*)(sqlite3*, int (*)(void*, int), void*);
        static const auto setHandler = [] {
            void* lib = dlopen("libsqlite3.so.0", RTLD_NOW | RTLD_NOLOAD);
            return lib ? reinterpret_cast<Set>(dlsym(lib, "sqlite3_busy_handler")) : nullptr;
        }();
        if (sqlite3* h = *static_cast<sqlite3* const*>(v.constData()); h && setHandler)
            setHandler(h, &Busy::handler, this);
    }
};

LabelDatabase::LabelDatabase(const QSqlDatabase& db, QString path, std::unique_ptr<Busy> busy)
    : m_db(db), m_path(std::move(path)), m_busy(std::move(busy))
{}

LabelDatabase::~LabelDatabase() { dropConnection(m_db); }

void LabelDatabase::setBusyWait(BusyWait wait) { m_busy->wait = std::move(wait); }

Result<std::unique_ptr<LabelDatabase>> LabelDatabase::open(const QString& path, BusyWait wait)
{
    if (auto checked = checkFile(path); !checked)
        return checked.error();

    auto busy = std::make_unique<Busy>();
    busy->wait = std::move(wait);
    QSqlDatabase db = connect(newConnectionName(), path, "rw");
    Result<TextEncoding> encoding = [&]() -> Result<TextEncoding> {
        if (auto opened = openConnection(db, path); !opened)
            return opened.error();
        busy->install(db);  // before the first statement
        return checkSchema(db, path);
    }();
    if (!encoding) {
        dropConnection(db);
        return encoding.error();
    }

    std::unique_ptr<LabelDatabase> d(new LabelDatabase(db, path, std::move(busy)));
    db = QSqlDatabase();  // d owns the connection now and removes it when it goes
    d->m_utf8Text = *encoding == TextEncoding::Utf8;
    d->m_longTitlesInFile = addFoldedContains(d->m_db);
    if (!d->readRowids() || !d->settle(0, 1))
        return d->failure();
    return d;
}

bool LabelDatabase::readRowids()
{
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT rowid FROM Label_Index ORDER BY rowid")))
        return fail(q.lastError());
    while (q.next())
        m_rowids.append(q.value(0).toLongLong());
    // A damaged page half-way must not pass for the end of the table.
    if (failedToStep(q))
        return fail(q.lastError());
    // The titles for the search are read later, by prepareSearch().
    m_folded.resize(m_rowids.size());
    return true;
}

Result<void> LabelDatabase::createEmpty(const QString& path)
{
    auto fail = [&path](FailureKind kind, const QString& reason) { return Failure{kind, path, reason}; };
    if (QFileInfo::exists(path))
        return fail(FailureKind::CannotWrite, FailureReasons::ForErrno(EEXIST, FailureReasons::Access::Write));
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")))
        return fail(FailureKind::Database, noDriver());
    QSqlDatabase db = connect(newConnectionName(), path, "rwc");
    Result<void> created = createTable(db, path);
    dropConnection(db);
    if (!created)
        QFile::remove(path);
    return created;
}

bool LabelDatabase::fail(const QSqlError& error)
{
    m_error = reasonFor(error);
    return false;
}

bool LabelDatabase::settle(qsizetype pos, int step)
{
    for (int pass = 0; pass < 2; ++pass) {
        qsizetype p = pos;
        while (p >= 0 && p < m_rowids.size()) {
            QSqlQuery q(m_db);
            if (!run(q, m_utf8Text ? kSelectRecordBytes : kSelectRecord, {m_rowids[p]}))
                return fail(q.lastError());
            if (q.next()) {
                m_current = p;
                m_shown = recordOf(q, m_utf8Text);
                return true;
            }
            if (failedToStep(q))
                return fail(q.lastError());
            // Deleted by another program: drop it from the set.
            removeAt(p);
            if (step < 0)
                --p;
        }
        // Nothing left in that direction: everything on that side was dropped.
        if (step > 0) {
            pos = m_rowids.size() - 1;
            step = -1;
        } else {
            pos = 0;
            step = 1;
        }
    }
    m_current = -1;
    m_shown = LabelRecord();
    return true;
}

Result<void> LabelDatabase::moveFirst() { return done(settle(0, 1)); }

Result<void> LabelDatabase::moveLast() { return done(settle(m_rowids.size() - 1, -1)); }

Result<void> LabelDatabase::moveNext()
{
    if (!hasCurrent())
        return moveFirst();
    if (m_current + 1 < m_rowids.size())
        return done(settle(m_current + 1, 1));
    return done(settle(m_current, -1));
}

Result<void> LabelDatabase::movePrevious()
{
    if (!hasCurrent())
        return moveFirst();
    if (m_current > 0)
        return done(settle(m_current - 1, -1));
    return done(settle(0, 1));
}

void LabelDatabase::removeAt(qsizetype pos)
{
    m_rowids.remove(pos);
    m_folded.remove(pos);
}

std::optional<qint64> LabelDatabase::readVersion()
{
    QSqlQuery q(m_db);
    if (!q.exec(QStringLiteral("PRAGMA data_version")) || !q.next()) {
        fail(q.lastError());
        return std::nullopt;
    }
    return q.value(0).toLongLong();
}

Result<void> LabelDatabase::prepareSearch() { return done(refreshTitles()); }

LabelDatabase::SearchTitle LabelDatabase::searchTitle(const QString& title) const
{
    if (m_longTitlesInFile && title.size() > kLongTitle)
        return {SearchTitle::Kind::InFile, {}};
    return {SearchTitle::Kind::Held, foldAscii(title)};
}

bool LabelDatabase::refreshTitles()
{
    const auto version = readVersion();
    if (!version)
        return false;
    if (m_titlesRead && *version == m_dataVersion)
        return true;
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    const qint64 longer = m_longTitlesInFile ? kLongTitle : std::numeric_limits<qint64>::max();
    const qint64 shown = hasCurrent() && m_longTitlesInFile && m_shown.title.size() > kLongTitle
                             ? m_rowids[m_current]
                             : -1;
    if (!run(q, m_utf8Text ? kSelectFoldable : kSelectTitles, {shown, longer, shown}))
        return fail(q.lastError());
    // Both lists ascend: walk them side by side.
    // Nothing is changed until every title has been read: a read failing
    // half-way must not mark the rest as gone.
    QVector<SearchTitle> folded(m_rowids.size());
    qsizetype i = 0;
    const qsizetype n = m_rowids.size();
    while (i < n && q.next()) {
        const qint64 rowid = q.value(0).toLongLong();
        while (i < n && m_rowids[i] < rowid)
            ++i;  // gone
        if (i < n && m_rowids[i] == rowid) {
            SearchTitle& t = folded[i++];
            if (q.value(1).isNull() && !q.value(2).toBool()) {
                t.kind = SearchTitle::Kind::InFile;
                continue;
            }
            t.kind = SearchTitle::Kind::Held;
            t.folded = foldAscii(m_utf8Text ? q.value(1).toByteArray() : q.value(1).toString().toUtf8());
        }
    }
    if (i < n && failedToStep(q))
        return fail(q.lastError());
    m_folded = std::move(folded);
    m_dataVersion = *version;
    m_titlesRead = true;
    return true;
}

Result<SearchResult> LabelDatabase::search(const QString& needle, qsizetype fromPos)
{
    if (fromPos < 0 || fromPos >= m_rowids.size())
        return SearchResult::NotFound;
    if (!refreshTitles())
        return failure();
    const QByteArray folded = foldAscii(needle);
    for (qsizetype p = fromPos; p < m_rowids.size(); ++p) {
        const SearchTitle& title = m_folded[p];
        if (title.kind == SearchTitle::Kind::Gone ||
            (title.kind == SearchTitle::Kind::Held && !title.folded.contains(folded)))
            continue;
        if (title.kind == SearchTitle::Kind::InFile) {
            QSqlQuery look(m_db);
            if (!run(look, kSelectFoldedContains, {folded, m_rowids[p]})) {
                fail(look.lastError());
                return failure();
            }
            if (!look.next() && failedToStep(look)) {
                fail(look.lastError());
                return failure();
            }
            // No row: deleted a moment ago, which the record's read below finds.
            if (look.isValid() && !look.value(0).toBool())
                continue;
        }
        QSqlQuery q(m_db);
        if (!run(q, m_utf8Text ? kSelectRecordBytes : kSelectRecord, {m_rowids[p]})) {
            fail(q.lastError());
            return failure();
        }
        if (!q.next()) {
            if (failedToStep(q)) {
                fail(q.lastError());
                return failure();
            }
            m_folded[p] = SearchTitle();  // deleted a moment ago
            continue;
        }
        m_current = p;
        m_shown = recordOf(q, m_utf8Text);
        return SearchResult::Found;
    }
    return SearchResult::NotFound;
}

Result<SearchResult> LabelDatabase::findFirst(const QString& needle) { return search(needle, 0); }

Result<SearchResult> LabelDatabase::findNext(const QString& needle)
{
    return search(needle, hasCurrent() ? m_current + 1 : 0);
}

Result<void> LabelDatabase::done(bool ok) const
{
    if (ok)
        return {};
    return failure();
}

Failure LabelDatabase::failure() const { return Failure{FailureKind::Database, m_path, m_error}; }

bool LabelDatabase::beginWrite()
{
    QSqlQuery q(m_db);
    if (!q.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return fail(q.lastError());
    return true;
}

bool LabelDatabase::commitWrite()
{
    QSqlQuery q(m_db);
    if (!q.exec(QStringLiteral("COMMIT"))) {
        fail(q.lastError());
        rollback();
        return false;
    }
    return true;
}

void LabelDatabase::rollback()
{
    QSqlQuery q(m_db);
    q.exec(QStringLiteral("ROLLBACK"));
}

bool LabelDatabase::insert(const LabelRecord& record, qint64& rowid)
{
    QSqlQuery q(m_db);
    if (!run(q, QStringLiteral("INSERT INTO Label_Index (Title, \"Index\", Rear) VALUES (?, ?, ?)"),
             {record.title, record.index, record.rear})) {
        fail(q.lastError());
        q.finish();
        rollback();
        return false;
    }
    rowid = q.lastInsertId().toLongLong();
    return true;
}

void LabelDatabase::appendCurrent(qint64 rowid, const LabelRecord& record)
{
    // A new rowid is above every row of the table, so any of ours at or
    // above it was deleted meanwhile by another program.
    while (!m_rowids.isEmpty() && m_rowids.last() >= rowid)
        removeAt(m_rowids.size() - 1);
    m_rowids.append(rowid);
    m_folded.append(searchTitle(record.title));
    m_current = m_rowids.size() - 1;
    m_shown = record;
}

Result<void> LabelDatabase::add(const LabelRecord& record)
{
    if (!beginWrite())
        return failure();
    qint64 rowid = -1;
    if (!insert(record, rowid))
        return failure();
    if (!commitWrite())
        return failure();
    appendCurrent(rowid, record);
    return {};
}

Result<StoredTitle> LabelDatabase::storeTitle(const QString& title)
{
    if (!hasCurrent())
        return StoredTitle::InRecord;
    if (!beginWrite())
        return failure();
    bool gone = false;
    {
        QSqlQuery q(m_db);
        if (!run(q, QStringLiteral("UPDATE Label_Index SET Title = ? WHERE rowid = ?"),
                 {title, m_rowids[m_current]})) {
            fail(q.lastError());
            rollback();
            return failure();
        }
        gone = q.numRowsAffected() == 0;
    }
    if (!gone) {
        if (!commitWrite())
            return failure();
        m_shown.title = title;
        m_folded[m_current] = searchTitle(title);
        return StoredTitle::InRecord;
    }
    // Another program deleted the record meanwhile: the edit is not lost
    // with it, but kept in a new record with the index and spine shown.
    const LabelRecord record{title, m_shown.index, m_shown.rear};
    qint64 rowid = -1;
    if (!insert(record, rowid))
        return failure();
    if (!commitWrite())
        return failure();
    removeAt(m_current);
    appendCurrent(rowid, record);
    return StoredTitle::AsNewRecord;
}

Result<std::optional<LabelRecord>> LabelDatabase::readCurrent()
{
    if (!hasCurrent())
        return std::optional<LabelRecord>();
    QSqlQuery q(m_db);
    if (!run(q, QStringLiteral("SELECT Title, \"Index\", Rear FROM Label_Index WHERE rowid = ?"),
             {m_rowids[m_current]})) {
        fail(q.lastError());
        return failure();
    }
    if (!q.next()) {
        if (failedToStep(q)) {
            fail(q.lastError());
            return failure();
        }
        q.finish();
        // Gone: show the next one still there.
        if (!settle(m_current, 1))
            return failure();
        return std::optional<LabelRecord>();
    }
    LabelRecord r{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
    q.finish();
    return std::optional<LabelRecord>(std::move(r));
}

Result<void> LabelDatabase::deleteCurrent()
{
    if (!hasCurrent())
        return {};
    if (!beginWrite())
        return failure();
    {
        QSqlQuery q(m_db);
        if (!run(q, QStringLiteral("DELETE FROM Label_Index WHERE rowid = ?"), {m_rowids[m_current]})) {
            fail(q.lastError());
            rollback();
            return failure();
        }
    }
    if (!commitWrite())
        return failure();
    removeAt(m_current);
    m_current = -1;
    return moveFirst();
}
