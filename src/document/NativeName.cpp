/*
 * Carries file names between the system's bytes and QString, and asks the system about them by
 * those bytes. Decode walks the bytes with sequenceAt and turns what is not valid UTF-8 into
 * escapes; Encode reverses that and checks its result by decoding it again. Display, IsFolder and
 * Canonical start from Encode, while Absolute works on the text and asks the system only for the
 * current folder.
 */
#include "document/NativeName.h"

#include "document/TextCodec.h"

#include <QDir>
#include <cstdlib>

#include <sys/stat.h>
#include <unistd.h>

namespace NativeName {

namespace {

constexpr char16_t kEscapeBase = 0xDC00;  // U+DC80..U+DCFF stand for the bytes 0x80..0xFF

bool isEscape(QChar c) { return c.unicode() >= 0xDC80 && c.unicode() <= 0xDCFF; }

// The length of the valid UTF-8 sequence at `i` (no overlong form, no
// surrogate, nothing past U+10FFFF), or 0.
int sequenceAt(const QByteArray& b, qsizetype i)
{
    // A position past the end reads as 0, which is no continuation byte, so a sequence cut off by
    // the end fails without a bounds check of its own.
    const auto byte = [&](qsizetype k) { return k < b.size() ? uchar(b[k]) : 0u; };
    const uint c = byte(i);
    const auto cont = [&](qsizetype k) { return (byte(k) & 0xC0) == 0x80; };
    if (c < 0x80)
        return 1;
    if (c >= 0xC2 && c <= 0xDF)
        return cont(i + 1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        const uint c1 = byte(i + 1);
        // ED followed by A0 or more would be a surrogate: ED B2 80 would give U+DC80, the escape
        // for the byte 0x80, and the two could not be told apart.
        if ((c == 0xE0 && c1 < 0xA0) || (c == 0xED && c1 >= 0xA0))
            return 0;
        return cont(i + 1) && cont(i + 2) ? 3 : 0;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        const uint c1 = byte(i + 1);
        if ((c == 0xF0 && c1 < 0x90) || (c == 0xF4 && c1 >= 0x90))
            return 0;
        return cont(i + 1) && cont(i + 2) && cont(i + 3) ? 4 : 0;
    }
    return 0;
}

QString hexByte(uint byte) { return QStringLiteral("\\x%1").arg(byte, 2, 16, QLatin1Char('0')); }

}  // namespace

QString Decode(const QByteArray& bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size();) {
        const int n = sequenceAt(bytes, i);
        if (n == 0) {
            out += QChar(char16_t(kEscapeBase + uchar(bytes[i])));
            ++i;
            continue;
        }
        out += QString::fromUtf8(bytes.constData() + i, n);
        i += n;
    }
    return out;
}

// The final check refuses U+DCC3 U+DCA9, for example: they give the bytes C3 A9, which decode to
// "é" and not to the name passed in.
std::optional<QByteArray> Encode(const QString& name)
{
    QByteArray out;
    out.reserve(name.size() * 3);
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        if (c.isNull())
            return std::nullopt;
        // Pairs are tested before escapes, since the low half of a real pair can look like one:
        // U+1F480 is D83D DC80.
        if (c.isHighSurrogate() && i + 1 < name.size() && name[i + 1].isLowSurrogate()) {
            out += QStringView(name).mid(i, 2).toUtf8();
            ++i;
        } else if (isEscape(c)) {
            out += char(c.unicode() - kEscapeBase);
        } else if (c.isSurrogate()) {
            return std::nullopt;
        } else {
            out += QStringView(&c, 1).toUtf8();
        }
    }
    // Escapes that together make valid UTF-8 would name the file of that text:
    // such a name came from no directory.
    if (Decode(out) != name)
        return std::nullopt;
    return out;
}

QString Display(const QString& name)
{
    QString text = name;
    // CP932 is tried on the whole name, and only when its bytes are not UTF-8; if that fails too,
    // the escapes stay and show as \xNN.
    if (const auto bytes = Encode(name); bytes && !TextCodec::DecodeUtf8Strict(*bytes)) {
        if (const auto cp932 = TextCodec::DecodeCp932(*bytes))
            text = *cp932;
    }
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (isEscape(c))
            out += hexByte(u - kEscapeBase);
        else if (u == u'\n')
            out += QLatin1String("\\n");
        else if (u == u'\r')
            out += QLatin1String("\\r");
        else if (u == u'\t')
            out += QLatin1String("\\t");
        else if (u < 0x20 || u == 0x7F)
            out += hexByte(u);
        else
            out += c;
    }
    return out;
}

QString Absolute(const QString& path)
{
    if (path.startsWith(u'/'))
        return QDir::cleanPath(path);
    QString cwd = QDir::currentPath();
    // getcwd allocates the buffer itself, so it is freed once Decode has copied it; when it fails,
    // Qt's path stays in use.
    if (char* here = ::getcwd(nullptr, 0)) {
        cwd = Decode(here);
        std::free(here);
    }
    // ".." is removed by text alone: "/a/link/../b" becomes "/a/b" wherever link leads, unlike in
    // Canonical.
    return QDir::cleanPath(path.isEmpty() ? cwd : cwd + u'/' + path);
}

bool IsFolder(const QString& path)
{
    const auto native = Encode(path);
    struct stat st {};
    // stat follows links, so a link to a folder counts as one.
    return native && !native->isEmpty() && ::stat(native->constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::optional<QString> Canonical(const QString& path)
{
    const auto native = Encode(path);
    if (!native || native->isEmpty())
        return std::nullopt;
    char* real = ::realpath(native->constData(), nullptr);
    if (!real)
        return std::nullopt;
    QString out = Decode(real);
    std::free(real);
    return out;
}

}  // namespace NativeName
