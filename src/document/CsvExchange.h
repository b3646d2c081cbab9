#pragma once

#include "document/TextCodec.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// The CSV file of the title and the index: one block per text, one quoted
// field per line, each block closed by the field "---".
namespace CsvExchange {

inline const QString kBlockEnd = QStringLiteral("---");

// A CR LF pair or a lone CR ends a line; an LF alone stays inside its line.
// An empty text is one empty line; a text ending in a line end has an empty
// last line.
QStringList SplitLines(const QString& text);

// The file's bytes: CP932, or UTF-8 with a BOM when a text holds a character
// CP932 has not. A double quote in a line goes out as U+FF02, since the
// format has no escape for it.
QByteArray Export(const QString& titleText, const QString& indexText);
QByteArray Export(const QString& titleText, const QString& indexText, TextCodec::FileEncoding& encoding);

struct Texts {
    QString title;
    QString index;
};

struct ImportOutcome {
    std::optional<Texts> texts;
    QString reason;  // Japanese, when texts is empty
};

// Parses a whole decoded file; the lines of a block are joined with
// `lineBreak`, none after the last.
ImportOutcome Parse(const QString& text, const QString& lineBreak);

// Reads and parses a file (16 MiB at most, BOM / UTF-8 / CP932 detected).
ImportOutcome ImportFile(const QString& path, const QString& lineBreak);

// "new.mdc" proposes "new.csv": the last three characters give way to "csv";
// a shorter name gets ".csv" appended.
QString ProposedName(const QString& currentFileName);

QString ExportFailureText(const QString& path, const QString& reason);
QString ImportFailureText(const QString& path, const QString& reason);
inline const QString kImportedText = QStringLiteral("CSVﾌｧｲﾙを読み込みました。\r");

}  // namespace CsvExchange
