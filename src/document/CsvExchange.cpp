#include "document/CsvExchange.h"

#include "document/FileWrite.h"
#include "document/TextCodec.h"
#include "document/ValueReader.h"

#include <QFileInfo>

namespace CsvExchange {

namespace {

const QChar kQuote = u'"';
const QChar kFullwidthQuote = QChar(0xFF02);
const QString kCrLf = QStringLiteral("\r\n");

void putBlock(QString& out, const QString& text)
{
    for (QString line : SplitLines(text)) {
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

// Reads the fields of one block up to its marker. `sawMarker` tells whether
// the block was closed or the file ended first.
QStringList readBlock(ValueReader& reader, bool& sawMarker)
{
    QStringList lines;
    sawMarker = false;
    while (auto v = reader.next()) {
        if (v->text == kBlockEnd) {
            sawMarker = true;
            break;
        }
        lines.append(v->text);
    }
    return lines;
}

}  // namespace

QStringList SplitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (text[i] != u'\r')
            continue;
        lines.append(text.mid(start, i - start));
        if (i + 1 < n && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    lines.append(text.mid(start));
    return lines;
}

QByteArray Export(const QString& titleText, const QString& indexText)
{
    TextCodec::FileEncoding ignored;
    return Export(titleText, indexText, ignored);
}

QByteArray Export(const QString& titleText, const QString& indexText, TextCodec::FileEncoding& encoding)
{
    QString out;
    out.reserve(titleText.size() + indexText.size() + 64);
    putBlock(out, titleText);
    putBlock(out, indexText);
    return TextCodec::EncodeForFile(out, TextCodec::Detect::BomOrUtf8Text, encoding);
}

ImportOutcome Parse(const QString& text, const QString& lineBreak)
{
    ImportOutcome r;
    ValueReader reader(text);
    if (reader.atEnd()) {
        r.reason = QStringLiteral("ファイルに項目がひとつもありません。");
        return r;
    }
    bool titleClosed = false;
    const QStringList title = readBlock(reader, titleClosed);
    if (!titleClosed) {
        // Without the marker the file may have been cut short: keep the label set.
        r.reason = QStringLiteral("タイトルの終わりを示す項目「---」がありません。");
        return r;
    }
    bool indexClosed = false;
    const QStringList index = readBlock(reader, indexClosed);
    r.texts = Texts{title.join(lineBreak), index.join(lineBreak)};
    return r;
}

ImportOutcome ImportFile(const QString& path, const QString& lineBreak)
{
    ImportOutcome r;
    const auto read = FileWrite::ReadWhole(path, FileWrite::kMaxTextFileBytes);
    if (read.failure) {
        r.reason = read.failure->reason;
        return r;
    }
    const auto text = TextCodec::DecodeFile(read.data, TextCodec::Detect::BomOrUtf8Text);
    if (!text) {
        r.reason = QStringLiteral("文字コードを読み取れません（Shift_JIS でも UTF-8 でもありません）。");
        return r;
    }
    return Parse(*text, lineBreak);
}

QString ProposedName(const QString& currentFileName)
{
    if (currentFileName.size() < 3)
        return currentFileName + QStringLiteral(".csv");
    return currentFileName.left(currentFileName.size() - 3) + QStringLiteral("csv");
}

QString ExportFailureText(const QString& path, const QString& reason)
{
    return QStringLiteral("CSVﾌｧｲﾙを保存できませんでした。\n%1\n%2")
        .arg(QFileInfo(path).absoluteFilePath(), reason);
}

QString ImportFailureText(const QString& path, const QString& reason)
{
    return QStringLiteral("CSVﾌｧｲﾙを読み込めませんでした。\n%1\n%2")
        .arg(QFileInfo(path).absoluteFilePath(), reason);
}

}  // namespace CsvExchange
