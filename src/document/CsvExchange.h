#pragma once

#include "document/Failure.h"
#include "document/TextCodec.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The CSV file of the title and the index: one block per text, one quoted
// field per line, each block closed by the field "---".
namespace CsvExchange {

inline const QString kBlockEnd = QStringLiteral("---");

// The file's bytes: CP932, or UTF-8 with a BOM when a text holds a character
// CP932 has not. A double quote in a line goes out as U+FF02, since the
// format has no escape for it.
QByteArray Export(const QString& titleText, const QString& indexText);
QByteArray Export(const QString& titleText, const QString& indexText, TextCodec::FileEncoding& encoding);

struct Texts {
    QString title;
    QString index;
    bool endedAfterTitle = false;  // the title's marker was the file's last field
};

// Parses a whole decoded file; the lines of a block are joined with
// `lineBreak`, none after the last. Fails with FailureKind::BadContent.
Result<Texts> Parse(const QString& text, const QString& lineBreak);

// Reads and parses a file (16 MiB at most, BOM / UTF-8 / CP932 detected).
Result<Texts> ImportFile(const QString& path, const QString& lineBreak);

// Writes the file in place of the one at `path` only when it is whole; gives
// the encoding it used.
Result<TextCodec::FileEncoding> ExportFile(const QString& path, const QString& titleText,
                                           const QString& indexText);

// "new.mdc" proposes "new.csv": the last three characters give way to "csv";
// a shorter name gets ".csv" appended.
QString ProposedName(const QString& currentFileName);

// The first lines of the messages: what could not be done.
QString CannotExportText();
QString CannotImportText();
// What a load that went well says.
QString ImportedText();

}  // namespace CsvExchange
