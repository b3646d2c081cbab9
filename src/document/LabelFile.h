#pragma once

#include "document/FileWrite.h"
#include "document/LabelDocument.h"
#include "document/TextCodec.h"

#include <QByteArray>
#include <QString>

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

// A load fails with FailureKind BadVersion (the first value names no
// revision: "Data File Error."), CannotRead (missing, unreadable, a
// directory, too large), NotAFile (a named pipe, a device: refused before it
// is opened), BadEncoding, EndsEarly, NotANumber or OutOfRange.

// Parses a whole decoded file into `doc`, which holds the label set before
// the load (older revisions keep its SealShape). `doc` is only changed when
// the whole file parsed.
Result<Revision> Parse(const QString& text, LabelDocument& doc);
Result<Revision> ParseBytes(const QByteArray& bytes, LabelDocument& doc);

// A save gives the encoding it used: UTF-8 and the characters that made it
// so mean that the Windows version cannot read the file, and the user is
// told (the backup stays silent).
using SaveOutcome = Result<TextCodec::FileEncoding>;
using LoadOutcome = Result<Revision>;

// Writes to CurrentDir + CurrentFileName; the previous file stays intact on failure.
SaveOutcome SaveLabelFile(const LabelDocument& doc, const EditorState& state);

// Reads CurrentDir + CurrentFileName; all or nothing.
LoadOutcome LoadLabelFile(LabelDocument& doc, const EditorState& state);

// A state whose current file is path (CurrentDir with its separator).
EditorState StateFor(const QString& path);

// Writes "backup.mdc" into CurrentDir. Sets FileDialogMode to "保存"; with
// restoreName false, CurrentFileName stays "backup.mdc".
SaveOutcome WriteBackup(const LabelDocument& doc, EditorState& state, bool restoreName);

// The first lines of the messages: what could not be done.
QString CannotSaveText();
QString CannotLoadText();
QString CannotWriteBackupText();

// The message for a failed load: "Data File Error." alone for a file of
// another kind, else FailureText.
QString LoadFailureText(const Failure& failure);

}  // namespace LabelFile
