// Any bytes as a label file: no crash, and what loads writes back stably,
// every text unchanged up to the seven characters CP932 gives in Windows' form
// and the double quote, which the format cannot hold and writes as U+FF02.
#include "document/LabelFile.h"
#include "document/TextCodec.h"

#include <cstdint>
#include <cstdlib>

namespace {

QStringList Texts(const LabelDocument& d)
{
    return {d.TitleText,     d.TitleFontName, d.RearTitle, d.IndexText,
            d.IndexFontName, d.BaseFontName,  d.DiscTime,  d.SourceName};
}

// Reals keep 7 significant digits in the file, so only the texts are compared.
QStringList TextsAsWritten(const LabelDocument& d, bool utf8)
{
    QStringList texts = Texts(d);
    for (QString& t : texts) {
        if (!utf8)
            t = TextCodec::ToWindowsForm(t);
        t.replace(u'"', QChar(0xFF02));
    }
    return texts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    LabelDocument doc = DefaultLabelDocument();
    const LabelDocument before = doc;
    const auto outcome = LabelFile::ParseBytes(bytes, doc);
    if (!outcome.ok()) {
        if (!(doc == before))
            std::abort();  // a failed load must change nothing
        return 0;
    }
    TextCodec::FileEncoding encoding;
    const QByteArray once = LabelFile::Serialize(doc, encoding);
    LabelDocument again = DefaultLabelDocument();
    if (!LabelFile::ParseBytes(once, again).ok())
        std::abort();  // what we write we must read
    if (Texts(again) != TextsAsWritten(doc, encoding.utf8))
        std::abort();
    if (LabelFile::Serialize(again) != once)
        std::abort();
    return 0;
}
