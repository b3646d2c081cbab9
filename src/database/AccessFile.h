#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

#include "document/Failure.h"
#include <optional>

// Microsoft Access files, as the program on Windows kept its label database,
// read through the mdbtools programs run as children: a damaged file can
// make them loop for ever, so each run has a time limit and is killed on it.

enum class AccessKind { None, Jet3, Jet4, Ace };

// What the first bytes of a file say; None for anything else.
AccessKind AccessKindOfHeader(const QByteArray& head);
// The kind of the file at `path`; anything but a regular file is refused
// before it is opened (a named pipe would block the open for ever).
Result<AccessKind> ReadAccessKind(const QString& path);
// The same, None where it fails.
AccessKind AccessKindOfFile(const QString& path);

// The mdbtools programs to run (tests put stand-ins here) and the time each
// run may take.
struct MdbTools {
    QString exportProgram = QStringLiteral("mdb-export");
    QString countProgram = QStringLiteral("mdb-count");
    QString tablesProgram = QStringLiteral("mdb-tables");
    int timeLimitMs = 30000;
};

// One table as text: the column names, and each row's values (nullopt for a
// value that is not there).
struct AccessTable {
    QStringList columns;
    QVector<QVector<std::optional<QString>>> rows;
};

// A run fails with FailureKind ToolMissing, TimedOut, ToolFailed or BadOutput.
// The tables of the file, by name.
Result<QStringList> ListAccessTables(const QString& path, AccessKind kind, const MdbTools& tools);
// Every row of `table`, binary columns left empty.
Result<AccessTable> ReadAccessTable(const QString& path, AccessKind kind, const QString& table,
                                    const MdbTools& tools);
// The number of rows of `table`, as the file itself says.
Result<qint64> CountAccessRows(const QString& path, AccessKind kind, const QString& table, const MdbTools& tools);

// mdb-export's output (text values quoted, quotes doubled, a value that is
// not there as nothing) as a table; nullopt when it is not of that form.
std::optional<AccessTable> ParseMdbExport(const QByteArray& output);
