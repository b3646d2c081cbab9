#include "document/TextCodec.h"

#include "document/NativeName.h"

#include <QCoreApplication>
#include <QHash>
#include <QStringDecoder>
#include <array>
#include <cerrno>
#include <iconv.h>
#include <utility>
#include <vector>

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
    // UTF-8 is iconv's own; another form would load a module of it first.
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

// Each CP932 character as iconv decodes it, asked of iconv the first time it
// is met: a label repeats a few hundred characters, and iconv takes some 35
// instructions a byte, a look-up a third of that. CP932 is stateless and has
// nothing beyond the BMP, so a text decodes as its characters one by one.
class Cp932Decoder {
public:
    static constexpr char32_t kInvalid = 0xFFFFFFFF;
    static constexpr char32_t kLead = 0xFFFFFFFE;  // the first byte of a pair

    // What each byte alone is: its character, kLead or kInvalid.
    const std::array<char32_t, 256>& singles()
    {
        if (!m_singlesAsked) {
            for (int b = 0; b < 256; ++b) {
                const char in[1] = {char(b)};
                const char32_t c = ask(in, 1);
                // Every byte below 0x80 is a character of its own: the pair table starts at 0x80.
                m_singles[size_t(b)] = b < 0x80 && c == kLead ? kInvalid : c;
            }
            m_singlesAsked = true;
        }
        return m_singles;
    }
    // The character of a lead byte (never below 0x80) and the next, or kInvalid.
    char32_t pair(uchar lead, uchar trail)
    {
        if (m_pairs.empty())
            m_pairs.assign(size_t{0x80} * 0x100, 0);
        char16_t& c = m_pairs[size_t(lead - 0x80) * 0x100 + trail];
        if (c == 0) {  // no pair decodes to U+0000
            const char in[2] = {char(lead), char(trail)};
            const char32_t got = ask(in, 2);
            c = got == kInvalid || got == 0 ? kNoPair : char16_t(got);
        }
        return c == kNoPair ? kInvalid : c;
    }

private:
    static constexpr char16_t kNoPair = 0xFFFF;  // a noncharacter: CP932 has no code for it

    // What iconv makes of the bytes: one UTF-16 unit, kLead for an incomplete byte, or kInvalid.
    static char32_t ask(const char* bytes, size_t n);

    std::array<char32_t, 256> m_singles{};
    bool m_singlesAsked = false;
    std::vector<char16_t> m_pairs;  // (lead - 0x80) × 256 + trail; 0 not asked yet
};

char32_t Cp932Decoder::ask(const char* bytes, size_t n)
{
    iconv_t cd = converter(false);
    if (cd == kNoConverter)
        return kInvalid;
    char utf8[8];
    char* inPtr = const_cast<char*>(bytes);
    size_t inLeft = n;
    char* outPtr = utf8;
    size_t outLeft = sizeof utf8;
    const size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    if (r == size_t(-1))
        return n == 1 && errno == EINVAL ? kLead : kInvalid;
    // One UTF-16 unit for all the bytes, converted as it is (glibc counts a lossy conversion).
    const QString unit = QString::fromUtf8(utf8, qsizetype(sizeof utf8 - outLeft));
    return r == 0 && inLeft == 0 && unit.size() == 1 ? char32_t(unit[0].unicode()) : kInvalid;
}

// Linux's character, and the one Windows reads from the same CP932 code.
constexpr std::pair<char16_t, char16_t> kWindowsForms[] = {
    {u'\u301C', u'\uFF5E'},  // 〜 ～  81 60
    {u'\u2016', u'\u2225'},  // ‖ ∥  81 61
    {u'\u2212', u'\uFF0D'},  // − －  81 7C
    {u'\u00A2', u'\uFFE0'},  // ¢ ￠  81 91
    {u'\u00A3', u'\uFFE1'},  // £ ￡  81 92
    {u'\u00AC', u'\uFFE2'},  // ¬ ￢  81 CA
    {u'\u2014', u'\u2015'},  // — ―  81 5C
};

char16_t windowsForm(char16_t c)
{
    for (const auto& [typed, read] : kWindowsForms)
        if (c == typed)
            return read;
    return c;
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

QString ToWindowsForm(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        c = QChar(windowsForm(c.unicode()));
    return out;
}

std::optional<QByteArray> EncodeCp932(const QString& text)
{
    if (text.isEmpty())
        return QByteArray();
    auto bytes = convert(true, text.toUtf8());
    if (!bytes)
        return std::nullopt;
    // iconv maps a few more characters to look-alikes without saying so ("¥"
    // to the backslash); only the seven above may come back changed.
    auto back = DecodeCp932(*bytes);
    if (!back || *back != ToWindowsForm(text))
        return std::nullopt;
    return bytes;
}

QStringList CharactersOutsideCp932(const QString& text)
{
    QStringList out;
    QHash<char32_t, bool> seen;  // code point → outside CP932
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        // A lone surrogate counts as a character of its own.
        qsizetype len = 1;
        if (text[i].isHighSurrogate() && i + 1 < n && text[i + 1].isLowSurrogate())
            len = 2;
        const QString one = text.mid(i, len);
        i += len;
        const char32_t code = len == 2 ? QChar::surrogateToUcs4(one[0], one[1]) : one[0].unicode();
        if (seen.contains(code))
            continue;
        const bool outside = !EncodeCp932(one).has_value();
        seen.insert(code, outside);
        if (outside)
            out << one;
    }
    return out;
}

std::optional<QString> DecodeCp932(const QByteArray& bytes)
{
    // A small text has few repeats: iconv at once is quicker than asking it character by character.
    constexpr qsizetype kByCharacterFrom = qsizetype{32} * 1024;
    if (bytes.size() >= kByCharacterFrom)
        return DecodeCp932ByCharacter(bytes);
    if (bytes.isEmpty())
        return QString();
    const auto utf8 = convert(false, bytes);
    if (!utf8)
        return std::nullopt;
    return QString::fromUtf8(*utf8);
}

std::optional<QString> DecodeCp932ByCharacter(const QByteArray& bytes)
{
    thread_local Cp932Decoder decoder;
    const std::array<char32_t, 256>& singles = decoder.singles();
    const auto* in = reinterpret_cast<const uchar*>(bytes.constData());
    const qsizetype n = bytes.size();
    QString out(n, Qt::Uninitialized);
    char16_t* const begin = reinterpret_cast<char16_t*>(out.data());
    char16_t* o = begin;
    for (qsizetype i = 0; i < n;) {
        const char32_t c = singles[in[i]];
        if (c <= 0xFFFF) {
            *o++ = char16_t(c);
            ++i;
            continue;
        }
        if (c != Cp932Decoder::kLead || i + 1 == n)
            return std::nullopt;  // no character, or cut off after the lead byte
        const char32_t p = decoder.pair(in[i], in[i + 1]);
        if (p == Cp932Decoder::kInvalid)
            return std::nullopt;
        *o++ = char16_t(p);
        i += 2;
    }
    out.truncate(o - begin);
    return out;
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

QByteArray EncodeForFile(const QString& text, Detect readBack, FileEncoding& encoding)
{
    encoding = FileEncoding();
    if (auto cp = EncodeCp932(text)) {
        const bool readAsUtf8 = readBack == Detect::BomOrUtf8Text && hasMultiByte(*cp) &&
                                DecodeUtf8Strict(*cp).has_value();
        if (!readAsUtf8)
            return *cp;
    } else {
        encoding.outsideCp932 = CharactersOutsideCp932(text);
    }
    // The UTF-8 file keeps every character as it was typed, the seven too.
    encoding.utf8 = true;
    return kUtf8Bom + text.toUtf8();
}

QByteArray EncodeForFile(const QString& text, Detect readBack)
{
    FileEncoding ignored;
    return EncodeForFile(text, readBack, ignored);
}

QString Utf8NoticeText(const QString& path, const FileEncoding& encoding)
{
    constexpr qsizetype kNamedAtMost = 20;
    QStringList named;
    for (const QString& c : encoding.outsideCp932.mid(0, kNamedAtMost)) {
        const char32_t code = c.size() == 2 ? QChar::surrogateToUcs4(c[0], c[1]) : c[0].unicode();
        const QString hex = QStringLiteral("U+%1").arg(uint(code), 4, 16, QLatin1Char('0')).toUpper();
        // Spaces, marks and control characters would not be seen: the code alone names them.
        const bool visible = QChar::isPrint(code) && !QChar::isSpace(code) && !QChar::isMark(code);
        named << (visible ? QCoreApplication::translate("TextCodec", "「%1」(%2)").arg(c, hex) : hex);
    }
    QString why;
    QString advice = QCoreApplication::translate(
        "TextCodec", "Windows 版で使うときは、これらの文字をほかの文字に置き換えてから保存し直してください。");
    if (named.isEmpty()) {
        why = QCoreApplication::translate(
            "TextCodec", "Shift_JIS のままでは半角カタカナの並びが UTF-8 と区別できないためです。");
        advice = QCoreApplication::translate(
            "TextCodec", "Windows 版で使うときは、半角カタカナを全角に直してから保存し直してください。");
    } else {
        why = QCoreApplication::translate("TextCodec",
                                          "次の文字が Shift_JIS（コードページ 932）で書けないためです：%1")
                  .arg(named.join(QCoreApplication::translate("TextCodec", "、")));
        if (encoding.outsideCp932.size() > kNamedAtMost)
            why += QCoreApplication::translate("TextCodec", "、ほか %1 文字")
                       .arg(encoding.outsideCp932.size() - kNamedAtMost);
    }
    return QCoreApplication::translate(
               "TextCodec",
               "ファイルを UTF-8 で保存しました。Windows 版の Qorv95 ではこのファイルを読み込めません。\n"
               "%1\n%2\n%3")
        .arg(NativeName::Display(NativeName::Absolute(path)), why, advice);
}

QString UndecodableText()
{
    return QCoreApplication::translate("TextCodec",
                                       "文字コードを読み取れません（Shift_JIS でも UTF-8 でもありません）。");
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
