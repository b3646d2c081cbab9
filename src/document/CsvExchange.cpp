/*
 * Turns the label's title and index texts into a two-block CSV file and reads such a file back. On
 * the way out both texts are appended to one string, title first, and the whole is encoded at
 * once, so one encoding holds for the entire file. On the way in the bytes are read, decoded and
 * parsed by two calls on a single reader, which makes the order of the blocks the only thing that
 * tells title from index. Failures come back as values, and the file functions add what could not
 * be done.
 */
#include "document/CsvExchange.h"

#include "document/FileWrite.h"
#include "document/LineSplit.h"
#include "document/TextCodec.h"
#include "document/ValueReader.h"

#include <QCoreApplication>

namespace CsvExchange {

namespace {

const QChar kQuote = u'"';
const QChar kFullwidthQuote = QChar(0xFF02);
const QString kCrLf = QStringLiteral("\r\n");

// Lines A and B go out as "A","B","---" and CR LF: the comma follows each line's field because the
// marker always comes after it.
void putBlock(QString& out, const QString& text)
{
    for (QString line : LineSplit::Split(text, LineSplit::Rule::CarriageReturn)) {
        line.replace(kQuote, kFullwidthQuote);
        out += kQuote;
        out += line;
        out += kQuote;
        out += u',';
    }
    out += kQuote;
    out += kBlockEnd;
    out += kQuote;
    out += kCrLf;
}

// The fields of one block up to its marker; not closed when the file ended first.
struct Block {
    QStringList fields;
    bool closed = false;
};

// The marker is consumed but not stored, so a second call on the same reader starts with the next
// block's first field.
Block readBlock(ValueReader& reader)
{
    Block block;
    while (auto v = reader.next()) {
        if (v->text == kBlockEnd) {
            block.closed = true;
            break;
        }
        block.fields.append(v->text);
    }
    return block;
}

}  // namespace

QByteArray Export(const QString& titleText, const QString& indexText)
{
    TextCodec::FileEncoding ignored;
    return Export(titleText, indexText, ignored);
}

QByteArray Export(const QString& titleText, const QString& indexText, TextCodec::FileEncoding& encoding)
{
    QString out;
    // Only a first guess: each line adds three characters, and the string grows when there are
    // many.
    out.reserve(titleText.size() + indexText.size() + 64);
    putBlock(out, titleText);
    putBlock(out, indexText);
    return TextCodec::EncodeForFile(out, TextCodec::Detect::BomOrUtf8Text, encoding);
}

Result<Texts> Parse(const QString& text, const QString& lineBreak)
{
    auto fail = [](const char* reason) {
        return Failure{FailureKind::BadContent, QString(), QCoreApplication::translate("CsvExchange", reason)};
    };
    ValueReader reader(text);
    if (reader.atEnd())
        return fail(QT_TRANSLATE_NOOP("CsvExchange", "ファイルに項目がひとつもありません。"));
    const Block title = readBlock(reader);
    // Without the marker the file may have been cut short: keep the label set.
    if (!title.closed)
        return fail(QT_TRANSLATE_NOOP("CsvExchange", "タイトルの終わりを示す項目「---」がありません。"));
    // Must be asked before the index is read, since that moves the reader on.
    const bool endedAfterTitle = reader.atEnd();
    // The index's own marker may be missing: the file's end closes it.
    const Block index = readBlock(reader);
    // A block without fields and one with a single empty field both join to an empty text.
    return Texts{title.fields.join(lineBreak), index.fields.join(lineBreak), endedAfterTitle};
}

Result<Texts> ImportFile(const QString& path, const QString& lineBreak)
{
    const auto read = FileWrite::ReadWhole(path, FileWrite::kMaxTextFileBytes);
    if (!read)
        return read.error().during(CannotImportText());
    const auto text = TextCodec::DecodeFile(read.value(), TextCodec::Detect::BomOrUtf8Text);
    auto parsed = text ? Parse(*text, lineBreak)
                       : Failure{FailureKind::BadEncoding, QString(), TextCodec::UndecodableText()};
    if (!parsed) {
        // Parse sees only text, so the path and the action are filled in here, for a decoding
        // failure too.
        parsed.error().path = path;
        parsed.error().action = CannotImportText();
    }
    return parsed;
}

Result<TextCodec::FileEncoding> ExportFile(const QString& path, const QString& titleText, const QString& indexText)
{
    TextCodec::FileEncoding encoding;
    const QByteArray bytes = Export(titleText, indexText, encoding);
    if (auto written = FileWrite::WriteTextFile(path, bytes); !written)
        return written.error().during(CannotExportText());
    return encoding;
}

QString ProposedName(const QString& currentFileName)
{
    // Characters are counted, no dot is looked for: "ab" gives "ab.csv", while a name of exactly
    // three characters becomes just "csv".
    if (currentFileName.size() < 3)
        return currentFileName + QStringLiteral(".csv");
    return currentFileName.left(currentFileName.size() - 3) + QStringLiteral("csv");
}

QString CannotExportText()
{
    return QCoreApplication::translate("CsvExchange", "CSVﾌｧｲﾙを保存できませんでした。");
}

QString CannotImportText()
{
    return QCoreApplication::translate("CsvExchange", "CSVﾌｧｲﾙを読み込めませんでした。");
}

// The message ends in a CR, as the Windows version's did; a translation has no need to carry it.
QString ImportedText() { return QCoreApplication::translate("CsvExchange", "CSVﾌｧｲﾙを読み込みました。") + u'\r'; }

}  // namespace CsvExchange
