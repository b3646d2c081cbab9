#include "document/TextCodec.h"

#include <QStringDecoder>
#include <cerrno>
#include <iconv.h>

namespace {

const QByteArray kUtf8Bom("\xEF\xBB\xBF", 3);

// Opening a converter costs more than converting a label file, so each
// thread keeps its two converters.
// NOLINTNEXTLINE(performance-no-int-to-ptr): iconv_open's documented failure value
const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

struct Converter {
    iconv_t cd;
    Converter(const char* to, const char* from) : cd(iconv_open(to, from)) {}
    ~Converter()
    {
        if (cd != kNoConverter)
            iconv_close(cd);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
};

iconv_t converter(bool toCp932)
{
    thread_local Converter encoder("CP932", "UTF-8");
    thread_local Converter decoder("UTF-8", "CP932");
    iconv_t cd = toCp932 ? encoder.cd : decoder.cd;
    if (cd != kNoConverter)
        iconv(cd, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
    return cd;
}

// One conversion through iconv; nullopt on any invalid or unconvertible input.
std::optional<QByteArray> convert(bool toCp932, const QByteArray& in)
{
    iconv_t cd = converter(toCp932);
    if (cd == kNoConverter)
        return std::nullopt;
    QByteArray out;
    out.resize(in.size() * 2 + 16);
    char* inPtr = const_cast<char*>(in.constData());
    size_t inLeft = size_t(in.size());
    char* outPtr = out.data();
    size_t outLeft = size_t(out.size());
    bool ok = true;
    while (inLeft > 0) {
        size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
        if (r != size_t(-1)) {
            // glibc counts irreversible conversions; treat them as loss.
            if (r > 0) {
                ok = false;
            }
            break;
        }
        if (errno == E2BIG) {
            const qsizetype used = outPtr - out.data();
            out.resize(out.size() * 2);
            outPtr = out.data() + used;
            outLeft = size_t(out.size() - used);
            continue;
        }
        ok = false;  // EILSEQ or EINVAL
        break;
    }
    if (ok && iconv(cd, nullptr, nullptr, &outPtr, &outLeft) == size_t(-1))
        ok = false;
    const qsizetype used = outPtr - out.data();
    if (!ok)
        return std::nullopt;
    out.truncate(used);
    return out;
}

bool hasMultiByte(const QByteArray& bytes)
{
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return true;
    return false;
}

}  // namespace

namespace TextCodec {

std::optional<QByteArray> EncodeCp932(const QString& text)
{
    if (text.isEmpty())
        return QByteArray();
    auto bytes = convert(true, text.toUtf8());
    if (!bytes)
        return std::nullopt;
    // iconv maps some characters to look-alikes without saying so ("£" to
    // the full-width "￡"); only an exact way back counts as encodable.
    auto back = convert(false, *bytes);
    if (!back || QString::fromUtf8(*back) != text)
        return std::nullopt;
    return bytes;
}

std::optional<QString> DecodeCp932(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return QString();
    auto utf8 = convert(false, bytes);
    if (!utf8)
        return std::nullopt;
    return QString::fromUtf8(*utf8);
}

std::optional<QString> DecodeUtf8Strict(const QByteArray& bytes)
{
    // The caller strips the one BOM of the file; any further U+FEFF is text.
    QStringDecoder dec(QStringDecoder::Utf8,
                       QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    QString s = dec.decode(bytes);
    if (dec.hasError())
        return std::nullopt;
    return s;
}

QByteArray EncodeForFile(const QString& text, Detect readBack)
{
    if (auto cp = EncodeCp932(text)) {
        const bool readAsUtf8 = readBack == Detect::BomOrUtf8Text && hasMultiByte(*cp) &&
                                DecodeUtf8Strict(*cp).has_value();
        if (!readAsUtf8)
            return *cp;
    }
    return kUtf8Bom + text.toUtf8();
}

std::optional<QString> DecodeFile(const QByteArray& bytes, Detect detect)
{
    if (bytes.startsWith(kUtf8Bom))
        return DecodeUtf8Strict(bytes.mid(kUtf8Bom.size()));
    if (detect == Detect::BomOrUtf8Text && hasMultiByte(bytes)) {
        if (auto s = DecodeUtf8Strict(bytes))
            return s;
    }
    return DecodeCp932(bytes);
}

}  // namespace TextCodec
