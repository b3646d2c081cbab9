#pragma once

#include "document/Failure.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>

inline const QString kDatabaseFileName = QStringLiteral("Qorvdb.mdb");
inline const QString kLabelTable = QStringLiteral("Label_Index");

struct LabelRecord {
    QString title;
    QString index;
    QString rear;
};

// Where an edit of the current title went.
// What a search came to, when it could run.
enum class SearchResult { Found, NotFound };

enum class StoredTitle {
    InRecord,     // into the record shown
    AsNewRecord,  // another program had deleted it: a new, last record holds it
};

// The table "Label_Index" of an SQLite file as a record set: the records of
// the moment of opening in rowid order, plus those added through it, and one
// current record. Other programs may use the file at the same time; a record
// they delete is skipped when it is reached.
class LabelDatabase {
public:
    // Called while a statement waits for another program's lock, with the
    // time waited so far in ms; false gives up at once. Without one, or when
    // it keeps answering true, a statement gives up after kBusyTimeoutMs.
    using BusyWait = std::function<bool(int waitedMs)>;

    // Opens an existing file read-write and shared; never creates it. Fails
    // with FailureKind Missing, NotADatabase, NoTable, MissingColumns (the
    // reason names them), or another kind with the reason.
    static Result<std::unique_ptr<LabelDatabase>> open(const QString& path, BusyWait wait = {});
    void setBusyWait(BusyWait wait);
    // Creates a new file holding an empty table. Fails when the file exists.
    static Result<void> createEmpty(const QString& path);

    ~LabelDatabase();
    LabelDatabase(const LabelDatabase&) = delete;
    LabelDatabase& operator=(const LabelDatabase&) = delete;

    QString path() const { return m_path; }
    qsizetype size() const { return m_rowids.size(); }
    bool hasCurrent() const { return m_current >= 0; }
    qsizetype currentPosition() const { return m_current; }
    qint64 currentRowid() const { return hasCurrent() ? m_rowids[m_current] : -1; }
    // The "Title" of the current record as read when it became current.
    const QString& currentTitle() const { return m_shown.title; }

    // Each fails (FailureKind::Database) when the engine does.
    Result<void> moveFirst();
    Result<void> moveLast();
    Result<void> moveNext();
    Result<void> movePrevious();

    // Finds the first record (or the first after the current one) whose
    // "Title" contains `needle` as plain text, ASCII letters in either case.
    // Nothing found leaves the current record.
    Result<SearchResult> findFirst(const QString& needle);
    Result<SearchResult> findNext(const QString& needle);

    // Reads the titles the search looks through, unless they are up to date;
    // the search does it itself when it has not been done.
    Result<void> prepareSearch();

    // Stores a new record, which becomes the last and current one.
    Result<void> add(const LabelRecord& record);
    // Writes "Title" of the current record. When another program has deleted
    // it, the title goes into a new record, with the index and spine title
    // the record had when it became current; that record becomes current.
    Result<StoredTitle> storeTitle(const QString& title);
    // The current record's fields; a field with no value reads as empty.
    // nullopt, and no failure, when there is no current record or it is gone.
    Result<std::optional<LabelRecord>> readCurrent();
    // Deletes the current record and moves to the first one.
    Result<void> deleteCurrent();

private:
    struct Busy;
    LabelDatabase(const QSqlDatabase& db, QString path, std::unique_ptr<Busy> busy);
    // The rowids of the set as the file holds them now.
    bool readRowids();

    // Makes position `pos` current if its record still exists, else drops it
    // and tries the next one in `step` direction. -1 when none is left.
    bool settle(qsizetype pos, int step);
    Result<SearchResult> search(const QString& needle, qsizetype fromPos);
    // Reads the titles of the set again when another program has committed
    // since they were read.
    bool refreshTitles();
    std::optional<qint64> readVersion();
    void removeAt(qsizetype pos);
    // The private steps return false after fail() kept the engine's reason.
    bool fail(const class QSqlError& error);
    Result<void> done(bool ok) const;
    Failure failure() const;
    bool beginWrite();
    // Inside a write: rolls back on a failure.
    bool insert(const LabelRecord& record, qint64& rowid);
    void appendCurrent(qint64 rowid, const LabelRecord& record);
    bool commitWrite();
    void rollback();

    QSqlDatabase m_db;
    QString m_path;
    QVector<qint64> m_rowids;  // ascending
    // A title as the search sees it: in UTF-8 with ASCII letters folded, or,
    // a long one, looked at in the file (SQLite's copy is the only one).
    struct SearchTitle {
        enum class Kind { Gone, Held, InFile } kind = Kind::Gone;
        QByteArray folded;
    };
    SearchTitle searchTitle(const QString& title) const;
    QVector<SearchTitle> m_folded;
    bool m_longTitlesInFile = false;  // the connection has the search's SQL function
    qint64 m_dataVersion = -1;
    bool m_titlesRead = false;
    bool m_utf8Text = true;  // the file keeps its text in UTF-8, not UTF-16
    qsizetype m_current = -1;
    LabelRecord m_shown;           // the current record as read when it became current
    QString m_error;               // the reason of the last failed step
    std::unique_ptr<Busy> m_busy;  // SQLite calls into it while a lock is held elsewhere
};

// Milliseconds a write waits for another program's lock before giving up.
inline constexpr int kBusyTimeoutMs = 10000;
