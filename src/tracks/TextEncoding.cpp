// The encodings of the text formats: a BOM, valid UTF-8, or uchardet's guess
// (in the "media" module) among the Japanese and Western code pages.
#include "document/TextCodec.h"
#include "tracks/Readers.h"
#include "tracks/TrackList.h"

#include <QStringDecoder>
#include <cerrno>
#include <iconv.h>

namespace Tracks {

namespace {

// NOLINTNEXTLINE(performance-no-int-to-ptr): iconv_open's documented failure value
const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

// EUC-JP as Windows and most rippers wrote it (with the NEC and IBM rows), else plain EUC-JP.
std::optional<QString> decodeEucJp(const QByteArray& in)
{
    iconv_t cd = iconv_open("UTF-8", "EUC-JP-MS");
    if (cd == kNoConverter)
        cd = iconv_open("UTF-8", "EUC-JP");
    if (cd == kNoConverter)
        return std::nullopt;
    QByteArray out(in.size() * 2 + 16, Qt::Uninitialized);
    char* inPtr = const_cast<char*>(in.constData());
    size_t inLeft = size_t(in.size());
    char* outPtr = out.data();
    size_t outLeft = size_t(out.size());
    bool ok = true;
    while (inLeft > 0) {
        if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != size_t(-1))
            break;
        if (errno != E2BIG) {
            ok = false;  // EILSEQ or EINVAL
            break;
        }
        const qsizetype used = outPtr - out.data();
        out.resize(out.size() * 2);
        outPtr = out.data() + used;
        outLeft = size_t(out.size() - used);
    }
    const qsizetype used = outPtr - out.data();
    iconv_close(cd);
    if (!ok)
        return std::nullopt;
    out.truncate(used);
    return TextCodec::DecodeUtf8Strict(out);
}

// Windows-1252, which ISO-8859-1 files are read as too (it differs in
// 0x80-0x9F only, where Latin-1 has control codes no text uses). The five
// unassigned bytes make the text no Windows-1252.
std::optional<QString> decodeWindows1252(const QByteArray& in)
{
    static const char16_t kHigh[32] = {
        0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
    };
    QString out;
    out.reserve(in.size());
    for (const char c : in) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x80 && b < 0xA0) {
            if (kHigh[b - 0x80] == 0)
                return std::nullopt;
            out += QChar(kHigh[b - 0x80]);
        } else {
            out += QChar(b);
        }
    }
    return out;
}

std::optional<QString> decodeUtf16(const QByteArray& in, QStringConverter::Encoding e)
{
    if (in.size() % 2 != 0)
        return std::nullopt;
    QStringDecoder decoder(e, QStringConverter::Flag::Stateless);
    QString out = decoder.decode(in);
    if (decoder.hasError())
        return std::nullopt;
    return out;
}

std::optional<QString> decodeAs(const QByteArray& bytes, Encoding e)
{
    switch (e) {
    case Encoding::Utf8:
        return TextCodec::DecodeUtf8Strict(bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes);
    case Encoding::Utf16LE:
        return decodeUtf16(bytes.startsWith("\xFF\xFE") ? bytes.mid(2) : bytes, QStringConverter::Utf16LE);
    case Encoding::Utf16BE:
        return decodeUtf16(bytes.startsWith("\xFE\xFF") ? bytes.mid(2) : bytes, QStringConverter::Utf16BE);
    case Encoding::Cp932: return TextCodec::DecodeCp932(bytes);
    case Encoding::EucJp: return decodeEucJp(bytes);
    case Encoding::Windows1252: return decodeWindows1252(bytes);
    case Encoding::Auto: break;
    }
    return std::nullopt;
}

// UTF-16 without a BOM: the zero bytes of Latin text fall on the high byte.
Encoding utf16Order(const QByteArray& bytes)
{
    qsizetype even = 0, odd = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == 0)
            (i % 2 == 0 ? even : odd)++;
    }
    return odd >= even ? Encoding::Utf16LE : Encoding::Utf16BE;
}

// uchardet's name narrowed to the encodings a track list comes in; Auto for
// no answer and for other CJK guesses, which short Japanese texts get.
Encoding fromGuess(const QByteArray& bytes, const QString& guess)
{
    const QString g = guess.toUpper();
    if (g.isEmpty() || g == QLatin1String("ASCII"))
        return Encoding::Auto;
    if (g == QLatin1String("SHIFT_JIS") || g == QLatin1String("CP932") || g == QLatin1String("WINDOWS-31J"))
        return Encoding::Cp932;
    if (g == QLatin1String("EUC-JP"))
        return Encoding::EucJp;
    if (g.startsWith(QLatin1String("UTF-16")))
        return utf16Order(bytes);
    static const char* const kEastAsian[] = {"GB18030", "GB2312", "BIG5", "EUC-KR", "EUC-TW", "UHC", "ISO-2022"};
    for (const char* e : kEastAsian) {
        if (g.startsWith(QLatin1String(e)))
            return Encoding::Auto;
    }
    return Encoding::Windows1252;
}

bool isAsciiLetter(QChar c) { return c.unicode() < 0x80 && c.isLetter(); }

bool isJapanese(char32_t c)
{
    return (c >= 0x3000 && c <= 0x30FF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xFF01 && c <= 0xFF9F) ||
           (c >= 0x2460 && c <= 0x24FF);
}

// How Japanese a reading looks: its Japanese characters, a half each for
// half-width katakana and where one stands against a Latin letter
// ("Wond池ing" is Windows-1252's "Wond’ring" read as Shift_JIS), nothing for
// the half-width marks that EUC-JP read as Shift_JIS is full of ("ｳ､").
double japaneseScore(const QString& t)
{
    double score = 0;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const char32_t c = t[i].unicode();
        if (!isJapanese(c) || (c >= 0xFF61 && c <= 0xFF65))
            continue;
        double one = c >= 0xFF66 && c <= 0xFF9F ? 0.5 : 1.0;
        if ((i > 0 && isAsciiLetter(t[i - 1])) || (i + 1 < t.size() && isAsciiLetter(t[i + 1])))
            one /= 2;
        score += one;
    }
    return score;
}

// How Western the Windows-1252 reading looks: accented letters inside words
// (Café) and typographic punctuation beside letters or blanks (Wond’ring, A – B).
// Shift_JIS read as Windows-1252 gives symbols and letters among symbols (ƒ‰ƒu).
double westernScore(const QString& t)
{
    static const QString kPunctuation = QStringLiteral("\u2018\u2019\u201C\u201D\u2013\u2014\u2026");
    double score = 0;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c.unicode() < 0x80 || c == QChar(0x0192))
            continue;
        const QChar before = i > 0 ? t[i - 1] : QChar(u' ');
        const QChar after = i + 1 < t.size() ? t[i + 1] : QChar(u' ');
        if (c.isLetter()) {
            if (isAsciiLetter(before) || isAsciiLetter(after))
                score += 1;
        } else if (kPunctuation.contains(c)) {
            if (isAsciiLetter(before) || isAsciiLetter(after) || before == u' ' || after == u' ')
                score += 1;
        }
    }
    return score;
}

}  // namespace

QString EncodingName(Encoding encoding)
{
    switch (encoding) {
    case Encoding::Utf8: return QStringLiteral("UTF-8");
    case Encoding::Utf16LE: return QStringLiteral("UTF-16LE");
    case Encoding::Utf16BE: return QStringLiteral("UTF-16BE");
    case Encoding::Cp932: return QStringLiteral("Shift_JIS");
    case Encoding::EucJp: return QStringLiteral("EUC-JP");
    case Encoding::Windows1252: return QStringLiteral("Windows-1252");
    case Encoding::Auto: break;
    }
    return QString();
}

std::vector<Encoding> ChoosableEncodings()
{
    return {Encoding::Utf8,        Encoding::Cp932,   Encoding::EucJp,
            Encoding::Windows1252, Encoding::Utf16LE, Encoding::Utf16BE};
}

std::optional<Encoding> EncodingFromName(const QString& name)
{
    QString n = name.trimmed().toUpper();
    n.remove(u'-');
    n.remove(u'_');
    struct Alias {
        const char* name;
        Encoding encoding;
    };
    static const Alias kAliases[] = {
        {"UTF8", Encoding::Utf8},
        {"UTF16LE", Encoding::Utf16LE},
        {"UTF16BE", Encoding::Utf16BE},
        {"SHIFTJIS", Encoding::Cp932},
        {"SJIS", Encoding::Cp932},
        {"CP932", Encoding::Cp932},
        {"WINDOWS31J", Encoding::Cp932},
        {"EUCJP", Encoding::EucJp},
        {"WINDOWS1252", Encoding::Windows1252},
        {"CP1252", Encoding::Windows1252},
        {"ISO88591", Encoding::Windows1252},
        {"LATIN1", Encoding::Windows1252},
    };
    for (const Alias& a : kAliases) {
        if (n == QLatin1String(a.name))
            return a.encoding;
    }
    return std::nullopt;
}

std::optional<QString> DecodeText(const QByteArray& bytes, Encoding chosen, Encoding& used)
{
    used = chosen;
    if (chosen != Encoding::Auto)
        return decodeAs(bytes, chosen);
    if (bytes.startsWith("\xEF\xBB\xBF"))
        used = Encoding::Utf8;
    else if (bytes.startsWith("\xFF\xFE"))
        used = Encoding::Utf16LE;
    else if (bytes.startsWith("\xFE\xFF"))
        used = Encoding::Utf16BE;
    if (used != Encoding::Auto)
        return decodeAs(bytes, used);
    if (auto utf8 = TextCodec::DecodeUtf8Strict(bytes)) {
        used = Encoding::Utf8;
        return utf8;
    }
    // The guess first, then the others from the most common on.
    std::vector<Encoding> order;
    Encoding guessed = fromGuess(bytes, Readers::GuessCharset(bytes));
    // uchardet takes a short Japanese text (a title or two) for Windows-1252:
    // the reading that looks most like its language wins, Shift_JIS on a tie.
    if (guessed == Encoding::Windows1252) {
        double best = -1;
        for (Encoding e : {Encoding::Cp932, Encoding::EucJp, Encoding::Windows1252}) {
            const auto text = decodeAs(bytes, e);
            if (!text)
                continue;
            const double score = e == Encoding::Windows1252 ? westernScore(*text) : japaneseScore(*text);
            if (score > best) {
                best = score;
                guessed = e;
            }
        }
    }
    if (guessed != Encoding::Auto)
        order.push_back(guessed);
    for (Encoding e : {Encoding::Cp932, Encoding::EucJp, Encoding::Windows1252}) {
        if (e != guessed)
            order.push_back(e);
    }
    for (Encoding e : order) {
        if (auto text = decodeAs(bytes, e)) {
            used = e;
            return text;
        }
    }
    used = Encoding::Auto;
    return std::nullopt;
}

}  // namespace Tracks
