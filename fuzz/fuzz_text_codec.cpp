// Any bytes through the file decoders: no crash, and decoded text survives
// being written and read again (a CP932 file gives the seven Linux forms back
// in Windows' form; a UTF-8 file gives everything back as it was).
#include "document/TextCodec.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    for (auto detect : {TextCodec::Detect::BomOnly, TextCodec::Detect::BomOrUtf8Text}) {
        const auto text = TextCodec::DecodeFile(bytes, detect);
        if (!text)
            continue;
        TextCodec::FileEncoding encoding;
        const QByteArray written = TextCodec::EncodeForFile(*text, detect, encoding);
        if (written.startsWith("\xEF\xBB\xBF") != encoding.utf8)
            std::abort();
        // Characters are named exactly when CP932 could not hold the text.
        if (encoding.outsideCp932 != TextCodec::CharactersOutsideCp932(*text))
            std::abort();
        if (!encoding.outsideCp932.isEmpty() && !encoding.utf8)
            std::abort();
        const auto back = TextCodec::DecodeFile(written, detect);
        if (!back || *back != (encoding.utf8 ? *text : TextCodec::ToWindowsForm(*text)))
            std::abort();
    }
    return 0;
}
