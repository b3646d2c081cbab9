// Any bytes as a CSV file: no crash, and what imports exports back stably,
// the texts unchanged up to the seven characters CP932 gives in Windows' form
// and the double quote, which the format cannot hold and writes as U+FF02.
#include "document/CsvExchange.h"
#include "document/LineSplit.h"
#include "document/TextCodec.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto text = TextCodec::DecodeFile(bytes, TextCodec::Detect::BomOrUtf8Text);
    if (!text)
        return 0;
    const QString crlf = QStringLiteral("\r\n");
    const auto first = CsvExchange::Parse(*text, crlf);
    if (!first)
        return 0;
    // A line reading exactly "---" cannot go through the format unchanged.
    for (const QString* t : {&first->title, &first->index})
        if (LineSplit::Split(*t, LineSplit::Rule::CarriageReturn).contains(CsvExchange::kBlockEnd))
            return 0;
    TextCodec::FileEncoding encoding;
    const QByteArray once = CsvExchange::Export(first->title, first->index, encoding);
    const auto onceText = TextCodec::DecodeFile(once, TextCodec::Detect::BomOrUtf8Text);
    if (!onceText)
        std::abort();  // what we write we must read
    const auto second = CsvExchange::Parse(*onceText, crlf);
    if (!second)
        std::abort();
    // Lines come back joined by CR LF, whatever line end split them.
    auto expected = [&](const QString& t) {
        QString kept = encoding.utf8 ? t : TextCodec::ToWindowsForm(t);
        kept.replace(u'"', QChar(0xFF02));
        return LineSplit::Split(kept, LineSplit::Rule::CarriageReturn).join(crlf);
    };
    if (second->title != expected(first->title) || second->index != expected(first->index))
        std::abort();
    if (CsvExchange::Export(second->title, second->index) != once)
        std::abort();
    return 0;
}
