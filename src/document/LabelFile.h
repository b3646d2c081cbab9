#pragma once

#include "document/FileWrite.h"
#include "document/LabelDocument.h"
#include "document/TextCodec.h"

#include <QByteArray>
#include <QString>
#include <optional>

// The ".mdc" label file: revision 2.1 written, 1.0 to 2.1 read.
namespace LabelFile {

inline const QString kVersion21 = QStringLiteral("Qorv_v2.1_Data");
inline const QString kEndLine = QStringLiteral("End_of_Data");

enum class Revision { V10, V11, V12, V20, V21 };

// The file's bytes for a label set (CP932, or UTF-8 with a BOM when a text
// holds a character CP932 has not). A double quote in a text is written as
// U+FF02, since the format has no escape for it.
QByteArray Serialize(const LabelDocument& doc);
QByteArray Serialize(const LabelDocument& doc, TextCodec::FileEncoding& encoding);

enum class LoadStatus {
    Ok,
    BadVersion,  // first value names no revision: "Data File Error."
    CannotRead,  // missing, unreadable, a directory, too large
    NotAFile,    // a named pipe, a device: refused before it is opened
    BadEncoding,
    EndsEarly,
    NotANumber,
    OutOfRange,
};

struct LoadOutcome {
    LoadStatus status = LoadStatus::Ok;
    QString path;
    QString reason;  // Japanese, for the message; empty when Ok
    std::optional<Revision> revision;
    bool ok() const { return status == LoadStatus::Ok; }
};

// Parses a whole decoded file into `doc`, which holds the label set before
// the load (older revisions keep its SealShape). `doc` is only changed when
// the whole file parsed.
LoadOutcome Parse(const QString& text, LabelDocument& doc);
LoadOutcome ParseBytes(const QByteArray& bytes, LabelDocument& doc);

struct SaveOutcome {
    std::optional<FileWrite::Failure> failure;
    // UTF-8 and the characters that made it so: the Windows version cannot
    // read such a file, and the user is told (the backup stays silent).
    TextCodec::FileEncoding encoding;
    bool ok() const { return !failure.has_value(); }
};

// Writes to CurrentDir + CurrentFileName; the previous file stays intact on failure.
SaveOutcome SaveLabelFile(const LabelDocument& doc, const EditorState& state);

// Reads CurrentDir + CurrentFileName; all or nothing.
LoadOutcome LoadLabelFile(LabelDocument& doc, const EditorState& state);

// Writes "backup.mdc" into CurrentDir. Sets FileDialogMode to "保存"; with
// restoreName false, CurrentFileName stays "backup.mdc".
SaveOutcome WriteBackup(const LabelDocument& doc, EditorState& state, bool restoreName);

// Texts of the messages for a failed save or load.
QString SaveFailureText(const FileWrite::Failure& failure);
QString LoadFailureText(const LoadOutcome& outcome);

}  // namespace LabelFile
