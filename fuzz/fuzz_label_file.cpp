// Any bytes as a label file: no crash, and what loads writes back stably.
#include "document/LabelFile.h"

#include <cstdint>
#include <cstdlib>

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
    const QByteArray once = LabelFile::Serialize(doc);
    LabelDocument again = DefaultLabelDocument();
    if (!LabelFile::ParseBytes(once, again).ok())
        std::abort();  // what we write we must read
    if (LabelFile::Serialize(again) != once)
        std::abort();
    return 0;
}
