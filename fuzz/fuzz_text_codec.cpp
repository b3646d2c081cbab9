// Any bytes through the file decoders: no crash, and decoded text survives
// being written and read again.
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
        const QByteArray written = TextCodec::EncodeForFile(*text);
        const auto back = TextCodec::DecodeFile(written, TextCodec::Detect::BomOnly);
        if (!back || *back != *text)
            std::abort();
    }
    return 0;
}
