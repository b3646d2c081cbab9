/*
 * Checks the building blocks under the label and CSV files with small tables of input and expected
 * result: reading and writing numbers, cutting text into values and lines, converting between text
 * and bytes, and keeping file names intact. Failure is part of each table, mostly as an empty
 * optional, because callers rely on bad input being refused and not repaired. Conversions are
 * checked in both directions where they can be undone. Only the refused file names reach for the
 * disk, and the process locale is changed in one test to show that it has no influence.
 */
#include "document/FileWrite.h"
#include "document/LineSplit.h"
#include "document/NativeName.h"
#include "document/Numbers.h"
#include "document/TextCodec.h"
#include "document/ValueReader.h"
#include "support/LocaleScope.h"

#include <QStringList>
#include <cerrno>
#include <cmath>
#include <gtest/gtest.h>
#include <iconv.h>

namespace {

// A whole number as the label file's reader takes one: parsed, then rounded into range.
std::optional<qint16> ParseInt16(const QString& text)
{
    const auto v = Numbers::ParseNumber(text);
    // No number and out of range both end as nullopt here, so the table below cannot tell them
    // apart; LabelFile's tests check the two reasons separately.
    return v ? Numbers::ToInt16(*v) : std::nullopt;
}

std::optional<qint32> ParseInt32(const QString& text)
{
    const auto v = Numbers::ParseNumber(text);
    return v ? Numbers::ToInt32(*v) : std::nullopt;
}

}  // namespace

// Range is judged after rounding: 32767.5 lies halfway between 32767 and 32768, goes to the even
// 32768 and is refused. "1.25E+01" is 12.5 and becomes 12. Hexadecimal, "inf" and "nan", which the
// C function strtod accepts, are no numbers here, and neither is a number with text behind it.
TEST(Numbers, WholeNumbersRoundHalfToEven)
{
    struct Case {
        const char* text;
        std::optional<qint16> expected;
    };
    const Case cases[] = {
        {"12", 12},
        {"-1", -1},
        {"2.5", 2},
        {"3.5", 4},
        {"-2.5", -2},
        {"10.5", 10},
        {"11.5", 12},
        {".5", 0},
        {"1.25E+01", 12},
        {"  7 ", 7},
        {"32767", 32767},
        {"-32768", -32768},
        {"32767.5", std::nullopt},
        {"32768", std::nullopt},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"1e", std::nullopt},
        {"0x10", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"12abc", std::nullopt},
        {"-", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseInt16(QString::fromLatin1(c.text)), c.expected) << c.text;
    // Colours need the 32-bit range: the first is a value the default label file contains, the
    // second is one more than the largest qint32.
    EXPECT_EQ(ParseInt32(QStringLiteral("-2147483640")), -2147483640);
    EXPECT_EQ(ParseInt32(QStringLiteral("2147483648")), std::nullopt);
}

TEST(Numbers, RealsAreWrittenWithAPeriodAndAtMostSevenDigits)
{
    struct Case {
        float value;
        const char* text;
    };
    // Seven digits are the limit for the plain form: 1234567 stays as it is, while 12345678 is
    // rounded to 1.234568 and gets an exponent. Exponents have a sign and at least two digits.
    // Negative zero loses its sign, and 0.1f shows none of the digits that binary storage adds.
    const Case cases[] = {
        {0.0f, "0"},         {30.0f, "30"},           {2.5f, "2.5"},
        {0.5f, "0.5"},       {12.5f, "12.5"},         {0.1f, "0.1"},
        {-3.25f, "-3.25"},   {1234567.0f, "1234567"}, {12345678.0f, "1.234568E+07"},
        {0.00001f, "1E-05"}, {1e20f, "1E+20"},        {-0.0f, "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Numbers::FormatSingle(c.value), QString::fromLatin1(c.text)) << c.text;
    // What is written reads back to the same single where 7 digits hold it.
    for (const auto& c : cases)
        if (c.value != 12345678.0f) {
            // 12345678 is left out because its text, 1.234568E+07, reads back as 12345680.
            // Negative zero can stay in: it comes back as 0, and the two compare equal.
            EXPECT_EQ(Numbers::ParseSingle(Numbers::FormatSingle(c.value)), c.value) << c.text;
        }
}

// A comma-decimal locale changes neither what is read nor what is written.
TEST(Numbers, TheLocaleOfTheProcessChangesNothing)
{
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    // Too large gives infinity, not nullopt, so that a caller can report "out of range" instead of
    // "not a number". Too small gives 0: "0.0001e-320" is 1e-324, less than half the smallest
    // double. A zero stays zero whatever its exponent says.
    const Case cases[] = {
        {"2.5", 2.5},          {"-2.5E+01", -25.0},  {".5", 0.5},           {"+1.25", 1.25},
        {"2,5", std::nullopt}, {"1e400", INFINITY},  {"-1e400", -INFINITY}, {"1e-400", 0.0},
        {"123e-400", 0.0},     {"0.0001e-320", 0.0}, {"0e99999", 0.0},      {"1.", 1.0},
    };
    // German and Turkish both write a decimal comma, which the C library's number functions would
    // follow. C.UTF-8 is the comparison with a period.
    for (const char* locale : {"C.UTF-8", "de_DE.UTF-8", "tr_TR.UTF-8"}) {
        SCOPED_TRACE(locale);
        const LocaleScope scope(locale);
        // Without this check a missing locale would leave the old one in force, and the test would
        // pass without having tested anything.
        ASSERT_TRUE(scope.set()) << "the locale is missing: scripts/setup.sh --test";
        for (const Case& c : cases)
            EXPECT_EQ(Numbers::ParseNumber(QString::fromLatin1(c.text)), c.value) << c.text;
        EXPECT_EQ(Numbers::ParseSingle(QStringLiteral("2.5")), 2.5f);
        EXPECT_EQ(Numbers::FormatSingle(2.5f), QStringLiteral("2.5"));
        EXPECT_EQ(Numbers::FormatSingle(1.5e-12f), QStringLiteral("1.5E-12"));
    }
}

// A box takes the file's form, and the user's decimal comma where the user's
// locale writes one; never a comma as a thousands mark.
TEST(Numbers, TypedNumbersTakeTheUsersDecimalComma)
{
    struct Case {
        const char* text;
        const char* decimalPoint;
        std::optional<double> value;
    };
    // The period works under either setting, the comma only where it is the decimal point.
    // "1.234,5" has both marks and is refused instead of being read as 1234.5, as is "1,2,3" with
    // its two commas. A comma may stand first or last like a period, but needs a digit beside it.
    const Case cases[] = {
        {"2.5", ".", 2.5},
        {"2.5", ",", 2.5},
        {"2,5", ",", 2.5},
        {"2,5", ".", std::nullopt},
        {" -0,5 ", ",", -0.5},
        {",5", ",", 0.5},
        {"1,5e1", ",", 15.0},
        {"1.234,5", ",", std::nullopt},
        {"1,2,3", ",", std::nullopt},
        {"2,", ",", 2.0},
        {",", ",", std::nullopt},
        {"abc", ",", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Numbers::ParseTyped(QString::fromLatin1(c.text), QString::fromLatin1(c.decimalPoint)), c.value)
            << c.text << " with " << c.decimalPoint;
}

TEST(ValueReader, FollowsTheReadingRule)
{
    // Commas separate values only outside quotes, and line breaks inside quotes belong to the
    // text. The last value has no line end, so the end of the text must close it as well.
    const QString text = QStringLiteral(
        "\"a, b\"\r\n"               // quoted value with a comma
        "  12 ,  x y \r\n"           // two unquoted values, blanks removed
        "\r\n\r\n"                   // empty lines are no value
        "\"two\r\nlines\" junk\r\n"  // text after the closing quote is dropped
        "\"\"\r\n"                   // empty text
        "last");
    ValueReader r(text);
    const QStringList expected = {QStringLiteral("a, b"),
                                  QStringLiteral("12"),
                                  QStringLiteral("x y"),
                                  QStringLiteral("two\r\nlines"),
                                  QString(),
                                  QStringLiteral("last")};
    for (const QString& e : expected) {
        auto v = r.next();
        // The fifth value is an empty text and still counts as a value; only an empty optional
        // means that nothing is left.
        ASSERT_TRUE(v.has_value()) << e.toStdString();
        EXPECT_EQ(v->text, e);
    }
    EXPECT_FALSE(r.next().has_value());
    EXPECT_TRUE(r.atEnd());
}

TEST(ValueReader, AskingForTheEndLeavesThePositionAlone)
{
    for (const auto emptyLines : {ValueReader::EmptyLines::Skipped, ValueReader::EmptyLines::AreValues}) {
        // What a reader gives, each value with its line, asking for the end before each or not.
        const auto values = [&](bool askFirst) {
            // Three lines: blanks only, a tab before x, and blanks without a line end. Those last
            // blanks are no value in either mode, so a reader that looked only for remaining
            // characters would not see the end.
            ValueReader r(QStringLiteral("  \r\n\t x\r\n  "), emptyLines);
            QStringList got;
            // Without asking first, the loop ends when next() gives nothing; with asking, atEnd()
            // has to stop it at the same place. Were atEnd() to move the position, the values or
            // their lines would differ between the two runs.
            while (!askFirst || !r.atEnd()) {
                const auto v = r.next();
                if (!v)
                    break;
                got << QStringLiteral("%1@%2").arg(v->text).arg(r.valueLine());
            }
            return got;
        };
        const QStringList expected = emptyLines == ValueReader::EmptyLines::Skipped
                                         ? QStringList{QStringLiteral("x@2")}
                                         : QStringList{QStringLiteral("@1"), QStringLiteral("x@2")};
        EXPECT_EQ(values(false), expected);
        EXPECT_EQ(values(true), expected);
    }
    ValueReader blanks(QStringLiteral(" \r\n\t\n"));
    // Asked twice because the first call must not change the answer of the second.
    EXPECT_TRUE(blanks.atEnd());
    EXPECT_TRUE(blanks.atEnd());
    EXPECT_FALSE(blanks.next().has_value());
}

TEST(ValueReader, KeepsIdeographicSpaceAndStopsAtLoneLineEnds)
{
    // U+3000 is part of a Japanese text and is kept, unlike the ASCII blanks and tabs around an
    // unquoted value. LF alone and CR alone each end a value, just as CRLF does.
    ValueReader r(QStringLiteral("\u3000x\u3000\nnext\rthird"));
    EXPECT_EQ(r.next()->text, QStringLiteral("\u3000x\u3000"));
    EXPECT_EQ(r.next()->text, QStringLiteral("next"));
    EXPECT_EQ(r.next()->text, QStringLiteral("third"));
}

TEST(TextCodec, Cp932MatchesWindowsBytes)
{
    struct Case {
        const char16_t* text;
        QByteArray bytes;
    };
    // The table covers places where converters differ. Windows pairs 0x8160 with U+FF5E, where
    // other Shift_JIS tables have U+301C, and keeps 0x5C and 0x7E as backslash and tilde. "ⅰ", "髙"
    // and "＂" have codes among the vendor extensions; the label file needs the last one for quotes
    // inside a text.
    const Case cases[] = {
        {u"ＭＳ Ｐゴシック", QByteArray("\x82\x6c\x82\x72\x20\x82\x6f\x83\x53\x83\x56\x83\x62\x83\x4e")},
        {u"ﾌｧｲﾙ", QByteArray("\xcc\xa7\xb2\xd9")},
        {u"～", QByteArray("\x81\x60")},
        {u"①", QByteArray("\x87\x40")},
        {u"ⅰ", QByteArray("\xfa\x40")},
        {u"髙", QByteArray("\xfb\xfc")},
        {u"＂", QByteArray("\xfa\x57")},
        {u"\\~", QByteArray("\\~")},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        auto enc = TextCodec::EncodeCp932(text);
        ASSERT_TRUE(enc.has_value()) << text.toStdString();
        EXPECT_EQ(*enc, c.bytes) << text.toStdString();
        EXPECT_EQ(TextCodec::DecodeCp932(c.bytes), text) << text.toStdString();
    }
}

TEST(TextCodec, UnencodableTextGoesOutAsUtf8WithBom)
{
    // The note alone has no CP932 code, yet the katakana beside it go out as UTF-8 too: a file has
    // one encoding throughout.
    const QString text = QStringLiteral("MD 🎵 ﾌｧｲﾙ");
    EXPECT_FALSE(TextCodec::EncodeCp932(text).has_value());
    const QByteArray bytes = TextCodec::EncodeForFile(text);
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(TextCodec::DecodeFile(bytes, TextCodec::Detect::BomOnly), text);
}

TEST(TextCodec, OnlyTheFirstBomIsTakenAway)
{
    // Found by fuzzing: a text starting with U+FEFF lost it on the way back.
    const QByteArray bytes("\xEF\xBB\xBF\xEF\xBB\xBF\xEF\xBB\xBFx");
    // The first three bytes mark the encoding; the other two groups are text and come back as
    // U+FEFF characters.
    const auto text = TextCodec::DecodeFile(bytes, TextCodec::Detect::BomOnly);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, QStringLiteral("\uFEFF\uFEFFx"));
    // Writing has to put its own BOM before a text that already starts with U+FEFF. Taking that
    // character for the mark would lose one at each round.
    EXPECT_EQ(TextCodec::DecodeFile(TextCodec::EncodeForFile(*text), TextCodec::Detect::BomOnly), *text);
}

TEST(TextCodec, LinuxFormsOfSevenJisCharactersGoOutAsWindowsCodes)
{
    // Input methods on Linux give the left column; Windows gives and reads the middle one.
    struct Case {
        char16_t typed;
        char16_t windows;
        QByteArray bytes;
    };
    const Case cases[] = {
        {u'\u301C', u'\uFF5E', QByteArray("\x81\x60")},  // 〜 ～
        {u'\u2016', u'\u2225', QByteArray("\x81\x61")},  // ‖ ∥
        {u'\u2212', u'\uFF0D', QByteArray("\x81\x7C")},  // − －
        {u'\u00A2', u'\uFFE0', QByteArray("\x81\x91")},  // ¢ ￠
        {u'\u00A3', u'\uFFE1', QByteArray("\x81\x92")},  // £ ￡
        {u'\u00AC', u'\uFFE2', QByteArray("\x81\xCA")},  // ¬ ￢
        {u'\u2014', u'\u2015', QByteArray("\x81\x5C")},  // — ―
    };
    for (const auto& c : cases) {
        const QString typed = QStringLiteral("さくら") + QChar(c.typed) + QStringLiteral("春");
        const QString windows = QStringLiteral("さくら") + QChar(c.windows) + QStringLiteral("春");
        const QByteArray bytes = QByteArray("\x82\xb3\x82\xad\x82\xe7") + c.bytes + "\x8f\x74";
        // Both forms must give the same bytes. The typed one is replaced on the way out, the
        // Windows one has the code already.
        for (const QString& text : {typed, windows}) {
            EXPECT_EQ(TextCodec::EncodeCp932(text), bytes) << text.toStdString();
            TextCodec::FileEncoding encoding;
            EXPECT_EQ(TextCodec::EncodeForFile(text, TextCodec::Detect::BomOnly, encoding), bytes);
            EXPECT_FALSE(encoding.utf8);
            // A character that can be replaced is not reported, so the user gets no notice about
            // it.
            EXPECT_TRUE(encoding.outsideCp932.isEmpty());
            EXPECT_TRUE(TextCodec::CharactersOutsideCp932(text).isEmpty());
        }
        // The bytes do not tell which form was typed, so reading always gives the Windows one.
        // ToWindowsForm, checked next, gives the same result without going through bytes.
        EXPECT_EQ(TextCodec::DecodeFile(bytes, TextCodec::Detect::BomOnly), windows);
        EXPECT_EQ(TextCodec::ToWindowsForm(typed), windows);
    }
}

TEST(TextCodec, OtherCharactersOutsideCp932KeepTheFileUtf8AndAreNamed)
{
    // "¥" and "‾" would come back as "\" and "~"; the tag character would vanish.
    struct Case {
        QString text;
        QStringList outside;
    };
    // Characters are listed in order of first appearance and once each, as "½" and "🎵" show. "🎵"
    // takes two QChars but must stay one entry, so the text has to be walked by code point. In the
    // last case "〜" goes unlisted, because it has a Windows form that CP932 can hold.
    const Case cases[] = {
        {QStringLiteral("Café–Noël"), {QStringLiteral("é"), QStringLiteral("–"), QStringLiteral("ë")}},
        {QStringLiteral("½·ö½"), {QStringLiteral("½"), QStringLiteral("·"), QStringLiteral("ö")}},
        {QStringLiteral("¥1000‾"), {QStringLiteral("¥"), QStringLiteral("‾")}},
        {QStringLiteral("MD 🎵 ﾌｧｲﾙ🎵"), {QStringLiteral("🎵")}},
        {QString::fromUcs4(U"a\U000E0001b", 3), {QString::fromUcs4(U"\U000E0001", 1)}},
        {QStringLiteral("さくら〜春 é"), {QStringLiteral("é")}},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(TextCodec::EncodeCp932(c.text).has_value()) << c.text.toStdString();
        EXPECT_EQ(TextCodec::CharactersOutsideCp932(c.text), c.outside) << c.text.toStdString();
        TextCodec::FileEncoding encoding;
        const QByteArray bytes = TextCodec::EncodeForFile(c.text, TextCodec::Detect::BomOnly, encoding);
        EXPECT_TRUE(encoding.utf8);
        // The same list the separate function gives, so a notice after saving needs no second look
        // at the text.
        EXPECT_EQ(encoding.outsideCp932, c.outside);
        // Nothing is lost: the UTF-8 file keeps every character as typed, "〜" too.
        EXPECT_EQ(bytes, QByteArray("\xEF\xBB\xBF") + c.text.toUtf8());
        EXPECT_EQ(TextCodec::DecodeFile(bytes, TextCodec::Detect::BomOnly), c.text);
    }
}

TEST(TextCodec, Utf8NoticeNamesTheCharacters)
{
    TextCodec::FileEncoding encoding;
    encoding.utf8 = true;
    // The no-break space would be invisible between quotes, so the notice gives its number alone;
    // the other two appear with both character and number.
    encoding.outsideCp932 = {QStringLiteral("é"), QStringLiteral("🎵"), QStringLiteral("\u00A0")};
    EXPECT_EQ(
        TextCodec::Utf8NoticeText(QStringLiteral("/tmp/md/disc1.mdc"), encoding),
        QStringLiteral(
            "ファイルを UTF-8 で保存しました。Windows 版の Qorv95 ではこのファイルを読み込めません。\n"
            "/tmp/md/disc1.mdc\n"
            "次の文字が Shift_JIS（コードページ 932）で書けないためです：「é」(U+00E9)、「🎵」(U+1F3B5)、U+00A0\n"
            "Windows 版で使うときは、これらの文字をほかの文字に置き換えてから保存し直してください。"));

    // A long list names the first twenty and counts the rest.
    encoding.outsideCp932.clear();
    // 23 characters from U+00C0 on. The twentieth is U+00C0 + 19 = U+00D3, "Ó", so three are left
    // to count and U+00D4 must not be named.
    for (char32_t c = U'\u00C0'; c < U'\u00C0' + 23; ++c)
        encoding.outsideCp932 << QString::fromUcs4(&c, 1);
    const QString many = TextCodec::Utf8NoticeText(QStringLiteral("/tmp/a.csv"), encoding);
    EXPECT_TRUE(many.contains(QStringLiteral("「Ó」(U+00D3)、ほか 3 文字\n"))) << many.toStdString();
    EXPECT_FALSE(many.contains(QStringLiteral("U+00D4")));

    // Half-width katakana that read as UTF-8: no character to name.
    encoding.outsideCp932.clear();
    // Here UTF-8 is set while the list is empty. Half-width katakana are single bytes in CP932,
    // and some pairs of them are valid UTF-8: "ﾃｩ" is C3 A9, which is also "é". The notice has to
    // give this as its cause and leave out the list of characters.
    const QString katakana = TextCodec::Utf8NoticeText(QStringLiteral("/tmp/a.csv"), encoding);
    EXPECT_TRUE(katakana.contains(QStringLiteral("半角カタカナ"))) << katakana.toStdString();
    EXPECT_FALSE(katakana.contains(QStringLiteral("次の文字")));
}

TEST(TextCodec, InvalidBytesAreAnErrorNotReplaced)
{
    EXPECT_FALSE(TextCodec::DecodeCp932(QByteArray("ab\x82", 3)).has_value());    // lead byte at end
    EXPECT_FALSE(TextCodec::DecodeCp932(QByteArray("\x82\x20", 2)).has_value());  // bad trail byte
    // 0xC3 opens a sequence of two bytes and the second is missing. An empty result lets the
    // caller refuse the file, where a replacement character would be saved over the original text
    // later.
    EXPECT_FALSE(TextCodec::DecodeFile(QByteArray("\xEF\xBB\xBF\xC3", 4), TextCodec::Detect::BomOnly));
}

// A large text is decoded from what iconv said of each character the first
// time: every byte and every pair after a byte must read as iconv reads it,
// twice (the second time from what was remembered), and a large text as a whole.
TEST(TextCodec, Cp932DecodesEveryCodeAsIconvDoes)
{
    iconv_t cd = iconv_open("UTF-8", "CP932");
    ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));  // NOLINT(performance-no-int-to-ptr)
    auto byIconv = [cd](const QByteArray& in) -> std::optional<QString> {
        // The descriptor is shared by all calls, so it is set back to its start state in case the
        // previous input failed halfway.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        // Room enough that iconv never stops for lack of space: half-width katakana grow the most,
        // from one byte to three.
        QByteArray out(in.size() * 4 + 8, '\0');
        char* i = const_cast<char*>(in.constData());
        char* o = out.data();
        size_t il = size_t(in.size()), ol = size_t(out.size());
        const size_t r = iconv(cd, &i, &il, &o, &ol);
        // Anything but 0 is a refusal: -1 for invalid or incomplete input, a positive count for
        // characters converted irreversibly. The second call, without input, writes out what iconv
        // may still hold back.
        if (r != 0 || iconv(cd, nullptr, nullptr, &o, &ol) != 0)
            return std::nullopt;
        return QString::fromUtf8(out.constData(), o - out.constData());
    };
    // 256 single bytes and 65536 pairs, valid or not. A pair may be one character, two single ones
    // or an error.
    std::vector<QByteArray> inputs;
    for (int a = 0; a < 256; ++a) {
        inputs.emplace_back(1, char(a));
        for (int b = 0; b < 256; ++b)
            inputs.push_back(QByteArray(1, char(a)) + char(b));
    }
    int valid = 0;
    for (int round = 0; round < 2; ++round) {
        for (const QByteArray& in : inputs) {
            const auto expected = byIconv(in);
            ASSERT_EQ(TextCodec::DecodeCp932ByCharacter(in), expected) << in.toHex().toStdString();
            // Counts in the first round only, and only pairs that give one character; two
            // single-byte characters give a string of size 2.
            valid += round == 0 && expected && in.size() == 2 && expected->size() == 1;
        }
    }
    // Without a lower bound, the comparison would also pass if iconv and the decoder both refused
    // nearly everything.
    EXPECT_GT(valid, 7000);  // the pairs that are one character: the table has them all
    // Mixes two-byte kana, ASCII, half-width katakana, a line end and a vendor extension, so that
    // character lengths change within the text. It has 24 bytes, which makes 48000 after
    // repeating.
    const QByteArray text("\x83\x7e\x83\x6a\x83\x66\x83\x42\x83\x58\x83\x4e 01 \x81\x60\xb1\xb2\r\n\x87\x40");
    // A large text takes that way.
    const QByteArray large = text.repeated(2000);
    EXPECT_EQ(TextCodec::DecodeCp932(large), byIconv(large));
    // A lead byte without its second byte at the very end must fail the whole text, not just drop
    // the last character.
    EXPECT_EQ(TextCodec::DecodeCp932(large + "\x81"), std::nullopt);
    iconv_close(cd);
}

TEST(TextCodec, DetectionForFilesFromOtherPrograms)
{
    const QByteArray utf8 = QStringLiteral("夜明け").toUtf8();
    const QByteArray sjis = *TextCodec::EncodeCp932(QStringLiteral("夜明け"));
    // Without a BOM, bytes that are valid UTF-8 are taken as such and others as CP932. "夜" begins
    // with 0x96 in CP932, a byte that cannot start a UTF-8 character, so the second text is
    // recognised.
    EXPECT_EQ(TextCodec::DecodeFile(utf8, TextCodec::Detect::BomOrUtf8Text), QStringLiteral("夜明け"));
    EXPECT_EQ(TextCodec::DecodeFile(sjis, TextCodec::Detect::BomOrUtf8Text), QStringLiteral("夜明け"));
    // The label file takes only a BOM as a sign of UTF-8.
    EXPECT_NE(TextCodec::DecodeFile(utf8, TextCodec::Detect::BomOnly), QStringLiteral("夜明け"));
}

// Every name the system gives goes back as the same bytes; it shows readable,
// on one line.
TEST(NativeName, NamesKeepTheirBytesAndShowReadable)
{
    struct Case {
        QByteArray bytes;
        QString shown;
    };
    // Valid UTF-8 is shown as it is, other names as CP932 if they can be read that way, and bytes
    // that fit neither as \x escapes. Control characters are escaped too, since a line break in a
    // name would split a message.
    const Case cases[] = {
        {"plain.mdc", QStringLiteral("plain.mdc")},
        {"\xe3\x83\x86\xe3\x82\xb9\xe3\x83\x88.mdc", QStringLiteral("テスト.mdc")},  // UTF-8
        {"\x83\x65\x83\x58\x83\x67.mdc", QStringLiteral("テスト.mdc")},              // CP932
        {"out_\xff.mdc", QStringLiteral("out_\\xff.mdc")},
        {"\xc0\xaf\xff", QStringLiteral("\\xc0\\xaf\\xff")},           // an overlong "/" is no character
        {"\xed\xa0\x80\xff", QStringLiteral("\\xed\\xa0\\x80\\xff")},  // nor a UTF-8 surrogate
        {"a\nb\tc\rd\x01", QStringLiteral("a\\nb\\tc\\rd\\x01")},
        {"\xf0\x9f\x98\x80", QStringLiteral("😀")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.toHex().toStdString());
        // The decoded name is what the program carries around: Encode turns it back into the exact
        // bytes for the system. Display is for reading only, because an escape such as "\xff" no
        // longer names the file.
        const QString name = NativeName::Decode(c.bytes);
        EXPECT_EQ(NativeName::Encode(name), c.bytes);
        EXPECT_EQ(NativeName::Display(name), c.shown);
    }
    // What no file name can hold.
    for (const QString& name : {QStringLiteral("a") + QChar(u'\0'), QString(QChar(0xD800)), QString(QChar(0xDC41)),
                                QString(QChar(0xDCC3)) + QChar(0xDCA9)}) {
        // A NUL would cut the name short in the system's C strings, and the others hold surrogates
        // that form no character. Refusing matters here: replacing them would quietly lead to a
        // file of another name.
        EXPECT_EQ(NativeName::Encode(name), std::nullopt) << name.toStdU16String().size();
        const auto written = FileWrite::WriteAtomically(QStringLiteral("/tmp/") + name, "x");
        ASSERT_FALSE(written);
        EXPECT_EQ(written.error().reason,
                  QStringLiteral("ファイル名に、ファイル名として使えない文字があります。"));
        EXPECT_FALSE(FileWrite::ReadWhole(QStringLiteral("/tmp/") + name, 10));
    }
}

// The rules for line ends: our own texts end lines at CR, other programs' files at LF, the printer at LF alone.
TEST(LineSplit, EachRuleEndsLinesWhereItSays)
{
    using LineSplit::Rule;
    const struct {
        const char* text;
        QStringList carriageReturn;
        // CR ends a line only in a text without any LF: "a\rb" gives two lines, while in "a\nb\rc"
        // the CR stays inside the second. A final line end adds no empty line, and an empty text
        // has no lines at all, where the other two rules give one empty line.
        QStringList lineFeed;
        // CR is removed wherever it stands, so "a\rb" becomes the single line "ab". In "a\r\r\nb"
        // both go, where the first rule sees an empty line between them and the second keeps one
        // CR in "a\r".
        QStringList printed;
    } cases[] = {
        {"", {""}, {}, {""}},
        {"a\r\nb", {"a", "b"}, {"a", "b"}, {"a", "b"}},
        {"a\rb", {"a", "b"}, {"a", "b"}, {"ab"}},
        {"a\nb", {"a\nb"}, {"a", "b"}, {"a", "b"}},
        {"a\r\nb\r\n", {"a", "b", ""}, {"a", "b"}, {"a", "b", ""}},
        {"a\nb\rc", {"a\nb", "c"}, {"a", "b\rc"}, {"a", "bc"}},
        {"a\r\r\nb", {"a", "", "b"}, {"a\r", "b"}, {"a", "b"}},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        // Failures print the input as hex because its CR and LF would not be visible in the
        // output.
        EXPECT_EQ(LineSplit::Split(text, Rule::CarriageReturn), c.carriageReturn)
            << QByteArray(c.text).toHex().data();
        EXPECT_EQ(LineSplit::Split(text, Rule::LineFeedOrOldMac), c.lineFeed) << QByteArray(c.text).toHex().data();
        EXPECT_EQ(LineSplit::Split(text, Rule::LineFeedDroppingCr), c.printed)
            << QByteArray(c.text).toHex().data();
    }
}
