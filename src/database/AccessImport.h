#pragma once

#include "database/AccessFile.h"
#include "database/LabelDatabase.h"

#include <QString>
#include <QVector>
#include <optional>

// Brings the label table of an Access file over into a label database of
// this program. Nothing is left half-done: the database is written under a
// temporary name and takes its own name only when every record is in.

// One record; a field with no value in the source stays without one.
struct ImportedLabel {
    qint64 id = 0;  // ascending; the source's own IDs where they are usable
    std::optional<QString> title, index, rear;
};
using ImportedLabels = QVector<ImportedLabel>;

// The records of table "Label_Index" in ID order, or why they cannot be
// had. The count is checked against the file's own.
Result<ImportedLabels> ReadAccessLabels(const QString& source, const MdbTools& tools);

// Writes `labels` as a new label database at `target`, which must not
// exist; on a failure no file is left at target.
Result<void> WriteImportedLabels(const ImportedLabels& labels, const QString& target);

// Both steps: `source` (Access) into a new label database `target`; the
// number of records written.
Result<qint64> ImportAccessLabels(const QString& source, const QString& target, const MdbTools& tools);

// Where the Access original is kept when converted in place:
// "Qorvdb.mdb" becomes "Qorvdb.access.mdb" beside it.
QString AccessOriginalPathFor(const QString& path);

// Converts the Access file at `path` in place: the original is renamed to
// AccessOriginalPathFor(path), and a label database with its records takes
// its name; the number of records. On any failure everything stays or is
// put back as it was.
Result<qint64> ConvertAccessInPlace(const QString& path, const MdbTools& tools);
