/*
 * Checks how a title and an index text travel to CSV bytes and back. Export cuts each text into
 * quoted fields, closes each block with a `---` field and picks CP932 or UTF-8 with a BOM, and the
 * tests compare the resulting bytes or parts of them. For the way back they decode the bytes with
 * TextCodec::DecodeFile and hand the text to Parse, or write a file into a temporary directory and
 * call ImportFile. Both take the line break to put between fields, CR LF here, so that the parsed
 * texts can be compared with the exported ones.
 */
#include "document/CsvExchange.h"
#include "document/TextCodec.h"
#include "support/TempDir.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Puts CR LF between the lines but not after the last, so lines(3) has two breaks and exports as
// three fields and the marker. For n = 0 the result is an empty string.
QString lines(int n)
{
    QStringList l;
    for (int i = 1; i <= n; ++i)
        l << QStringLiteral("曲%1").arg(i);
    return l.join(kCrLf);
}

// The result is dereferenced without a check, so pass only text that CP932 can hold.
QByteArray cp932(const QString& s) { return *TextCodec::EncodeCp932(s); }

}  // namespace

TEST(CsvExport, BlockLayout)
{
    struct Case {
        const char* name;
        QString title;
        QString index;
        QString expected;  // the file as text
    };
    // A text with n line breaks gives n + 1 fields and then the marker. An empty text therefore
    // still yields one empty field, and "a\r\n" yields "a", an empty field and `---`. CR LF counts
    // as one break and so does a CR alone, while an LF alone is ordinary content.
    const Case cases[] = {
        {"two and three lines give three and four fields", QStringLiteral("一行目\r\n二行目"),
         QStringLiteral("1曲\r\n2曲\r\n3曲"),
         QStringLiteral("\"一行目\",\"二行目\",\"---\"\r\n\"1曲\",\"2曲\",\"3曲\",\"---\"\r\n")},
        {"empty texts", QString(), QString(), QStringLiteral("\"\",\"---\"\r\n\"\",\"---\"\r\n")},
        {"trailing CR LF gives an empty last field", QStringLiteral("a\r\n"), QStringLiteral("b"),
         QStringLiteral("\"a\",\"\",\"---\"\r\n\"b\",\"---\"\r\n")},
        {"a lone CR ends a line, also at the end", QStringLiteral("a\rb\r"), QStringLiteral("c"),
         QStringLiteral("\"a\",\"b\",\"\",\"---\"\r\n\"c\",\"---\"\r\n")},
        {"an LF alone stays inside its line", QStringLiteral("a\nb"), QStringLiteral("c"),
         QStringLiteral("\"a\nb\",\"---\"\r\n\"c\",\"---\"\r\n")},
        {"comma unchanged, double quote as U+FF02", QStringLiteral("a,b"), QStringLiteral("say \"hi\""),
         QStringLiteral("\"a,b\",\"---\"\r\n\"say ＂hi＂\",\"---\"\r\n")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CsvExchange::Export(c.title, c.index), cp932(c.expected)) << c.name;
}

TEST(CsvExport, AnyNumberOfLines)
{
    const QByteArray bytes = CsvExchange::Export(lines(66), lines(200));
    const QString text = *TextCodec::DecodeCp932(bytes);
    // The last row ends in CR LF too, which leaves an empty piece at the end of the split.
    // Skipping empty parts drops it, so the two blocks count as two rows.
    const QStringList rows = text.split(kCrLf, Qt::SkipEmptyParts);
    ASSERT_EQ(rows.size(), 2);
    // With the marker there are 66 + 1 = 67 fields, hence 66 separators. No field contains a comma
    // of its own, so counting commas counts separators.
    EXPECT_EQ(rows[0].count(u','), 66);
    EXPECT_EQ(rows[1].count(u','), 200);
    EXPECT_TRUE(rows[1].contains(QStringLiteral("\"曲200\",\"---\"")));
}

TEST(CsvExport, Utf8WithBomOnlyWhenCp932CannotHoldIt)
{
    // Full-width letters and ① exist in CP932, so they do not force UTF-8. A character CP932
    // lacks, in either text, switches the whole file.
    EXPECT_FALSE(CsvExchange::Export(QStringLiteral("ＭＤ ①"), QString()).startsWith("\xEF\xBB\xBF"));
    const QByteArray bytes = CsvExchange::Export(QStringLiteral("Café 🎵"), QStringLiteral("한국"));
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    // The first three bytes are the BOM, checked just above.
    EXPECT_EQ(bytes.mid(3), QStringLiteral("\"Café 🎵\",\"---\"\r\n\"한국\",\"---\"\r\n").toUtf8());
}

TEST(CsvExchangeBytes, LinuxInputCharactersGoOutAsWindowsWouldAndComeBackInWindowsForm)
{
    TextCodec::FileEncoding encoding;
    const QByteArray bytes = CsvExchange::Export(QStringLiteral("さくら〜春"), QStringLiteral("A−B\r\n£¢¬‖—"),
                                                 encoding);
    EXPECT_FALSE(encoding.utf8);
    // The literal is split before "B" because a hex escape takes in every hex digit that follows:
    // "\x7CB" in one piece would be read as a single escape, not as the byte 7C and the letter B.
    EXPECT_EQ(bytes, QByteArray("\"\x82\xb3\x82\xad\x82\xe7\x81\x60\x8f\x74\",\"---\"\r\n"
                                "\"A\x81\x7C"
                                "B\",\"\x81\x92\x81\x91\x81\xCA\x81\x61\x81\x5C\",\"---\"\r\n"));
    const auto text = TextCodec::DecodeFile(bytes, TextCodec::Detect::BomOrUtf8Text);
    ASSERT_TRUE(text);
    const auto back = CsvExchange::Parse(*text, kCrLf);
    ASSERT_TRUE(back);
    // The texts come back changed on purpose: CP932 has one code for both forms, and decoding
    // yields the Windows one. The wave dash U+301C goes out as 81 60 and returns as U+FF5E, and
    // the minus sign U+2212 goes out as 81 7C and returns as U+FF0D.
    EXPECT_EQ(back->title, QStringLiteral("さくら～春"));
    EXPECT_EQ(back->index, QStringLiteral("A－B\r\n￡￠￢∥―"));
}

TEST(CsvExchangeBytes, OtherCharactersKeepTheFileUtf8AndAreNamed)
{
    TextCodec::FileEncoding encoding;
    const QByteArray bytes = CsvExchange::Export(QStringLiteral("〜é"), QStringLiteral("½"), encoding);
    EXPECT_TRUE(encoding.utf8);
    // The wave dash is not named, since CP932 can take it in its Windows form. But once é and ½
    // make the file UTF-8, it is written as it stands (E3 80 9C) and comes back unchanged.
    EXPECT_EQ(encoding.outsideCp932, (QStringList{QStringLiteral("é"), QStringLiteral("½")}));
    EXPECT_EQ(bytes, QByteArray("\xEF\xBB\xBF\"\xE3\x80\x9C\xC3\xA9\",\"---\"\r\n\"\xC2\xBD\",\"---\"\r\n"));
    const auto back = CsvExchange::Parse(*TextCodec::DecodeFile(bytes, TextCodec::Detect::BomOrUtf8Text), kCrLf);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->title, QStringLiteral("〜é"));
    EXPECT_EQ(back->index, QStringLiteral("½"));

    // Half-width katakana read as UTF-8 also make a UTF-8 file, with nothing to name.
    CsvExchange::Export(QString(), QStringLiteral("ﾊｿ"), encoding);
    EXPECT_TRUE(encoding.utf8);
    // The object still held é and ½ from the export above, so Export has to replace the list, not
    // add to it.
    EXPECT_TRUE(encoding.outsideCp932.isEmpty());
}

TEST(CsvExport, Cp932ThatWouldReadAsUtf8GoesOutWithABom)
{
    // "ﾊｿ" is CA BF in CP932, which is also valid UTF-8 (U+02BF).
    const QByteArray bytes = CsvExchange::Export(QString(), QStringLiteral("ﾊｿ"));
    // Without the BOM, detection would take CA BF for one UTF-8 character and the index would come
    // back as a different text. The word in the next check starts with B6, a continuation byte
    // that cannot begin a UTF-8 character, so its CP932 bytes need no such mark.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    // Half-width katakana that UTF-8 cannot take stays CP932.
    EXPECT_FALSE(CsvExchange::Export(QStringLiteral("ｶｾｯﾄ"), QString()).startsWith("\xEF\xBB\xBF"));
}

TEST(CsvRoundTrip, ExportThenImportGivesBackTheTexts)
{
    // These texts leave out what the format alters: a double quote, a CR alone, characters that
    // CP932 takes in another form, and a line reading `---`, which would end its block. Add such a
    // text here and the comparison with the original fails.
    const QString texts[] = {
        QString(),
        QStringLiteral("一行"),
        QStringLiteral("a\r\nb"),
        QStringLiteral("ends with a break\r\n"),
        QStringLiteral("\r\n\r\n"),
        QStringLiteral("a, b ,c"),
        QStringLiteral("  blanks kept  \r\n\t"),
        QStringLiteral("Café 🎵"),
        QStringLiteral("ﾊｿ"),  // found by fuzzing: its CP932 bytes are valid UTF-8
        lines(120),
    };
    for (const QString& title : texts) {
        const QString index = QStringLiteral("1. 曲\r\n2. 曲");
        // Twice: nothing may grow with each round.
        QString t = title, i = index;
        for (int round = 0; round < 2; ++round) {
            const auto text = TextCodec::DecodeFile(CsvExchange::Export(t, i), TextCodec::Detect::BomOrUtf8Text);
            ASSERT_TRUE(text);
            const auto back = CsvExchange::Parse(*text, kCrLf);
            // error() is reached only when the assertion fails, because gtest evaluates the
            // streamed operands on that branch alone.
            ASSERT_TRUE(back) << back.error().reason.toStdString();
            t = back->title;
            i = back->index;
        }
        EXPECT_EQ(t, title);
        EXPECT_EQ(i, index);
    }
}

TEST(CsvImport, Parsing)
{
    struct Case {
        const char* name;
        QString file;
        bool ok;
        QString title;
        QString index;
    };
    // A `---` field ends a block, whether a comma or a line end stands before it, so what follows
    // the title's marker on the same line already belongs to the index. Blanks around unquoted
    // fields are dropped: `a , b` gives a and b. The title must have its marker, while the index
    // may end with the file.
    const Case cases[] = {
        {"unquoted fields", QStringLiteral("a , b,---\r\nc,---\r\n"), true, QStringLiteral("a\r\nb"),
         QStringLiteral("c")},
        {"blocks on any number of lines", QStringLiteral("\"a\"\r\n\r\n\"b\"\r\n\"---\"\r\n\"c\",\r\n---"), true,
         QStringLiteral("a\r\nb"), QStringLiteral("c")},
        {"a --- line in the title ends it; the rest is not read",
         QStringLiteral("\"a\",\"---\",\"b\",\"---\"\r\n\"c\",\"---\"\r\n"), true, QStringLiteral("a"),
         QStringLiteral("b")},
        {"commas inside quotes", QStringLiteral("\"x,y\",\"---\"\r\n\"1,2\",\"---\"\r\n"), true,
         QStringLiteral("x,y"), QStringLiteral("1,2")},
        {"empty fields as a spreadsheet writes them", QStringLiteral(",---\r\n,---\r\n"), true, QString(),
         QString()},
        {"the index block may lack its marker", QStringLiteral("\"a\",\"---\"\r\n\"b\",\"c\"\r\n"), true,
         QStringLiteral("a"), QStringLiteral("b\r\nc")},
        {"no index block gives an empty index", QStringLiteral("\"a\",\"---\"\r\n"), true, QStringLiteral("a"),
         QString()},
        {"no field at all", QStringLiteral(" \r\n\r\n\t"), false, {}, {}},
        {"an empty file", QString(), false, {}, {}},
        {"no marker: the file may be cut short", QStringLiteral("\"a\",\"b\"\r\n"), false, {}, {}},
    };
    for (const Case& c : cases) {
        const auto r = CsvExchange::Parse(c.file, kCrLf);
        // This has to be an ASSERT: the lines below read either the value or the error, and each
        // exists only in its own state.
        ASSERT_EQ(r.ok(), c.ok) << c.name;
        if (c.ok) {
            EXPECT_EQ(r->title, c.title) << c.name;
            EXPECT_EQ(r->index, c.index) << c.name;
        } else {
            EXPECT_FALSE(r.error().reason.isEmpty()) << c.name;
        }
    }
}

TEST(CsvImport, DetectsTheEncodingAndRefusesWhatItCannotRead)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("in.csv"));
    const QString text = QStringLiteral("\"タイトル\",\"---\"\r\n\"曲\",\"---\"\r\n");
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const Case readable[] = {
        {"CP932", cp932(text)},
        {"UTF-8 with a BOM", "\xEF\xBB\xBF" + text.toUtf8()},
        {"UTF-8 as a spreadsheet writes it", text.toUtf8()},
    };
    for (const Case& c : readable) {
        WriteBytes(path, c.bytes);
        const auto r = CsvExchange::ImportFile(path, kCrLf);
        ASSERT_TRUE(r) << c.name;
        EXPECT_EQ(r->title, QStringLiteral("タイトル")) << c.name;
        EXPECT_EQ(r->index, QStringLiteral("曲")) << c.name;
    }

    WriteBytes(path, QByteArray("\"a\x81\",\"---\"", 11));  // a lead byte with no trail byte
    EXPECT_FALSE(CsvExchange::ImportFile(path, kCrLf));

    EXPECT_TRUE(CsvExchange::ImportFile(dir.filePath(QStringLiteral("none.csv")), kCrLf)
                    .error()
                    .reason.contains(QStringLiteral("ありません")));

    QByteArray big = cp932(text);
    // Pads a readable file with blanks to 16 * 1024 * 1024 + 1 = 16777217 bytes. The blanks come
    // after the index marker, where they add no field.
    big.append(QByteArray(16 * 1024 * 1024 + 1 - big.size(), ' '));
    WriteBytes(path, big);
    const auto tooBig = CsvExchange::ImportFile(path, kCrLf);
    EXPECT_FALSE(tooBig);
    EXPECT_TRUE(tooBig.error().reason.contains(QStringLiteral("大きすぎ")));
    // One byte less, exactly 16 MiB, is accepted. This also shows that the refusal came from the
    // size and not from the padding.
    big.chop(1);
    WriteBytes(path, big);
    EXPECT_TRUE(CsvExchange::ImportFile(path, kCrLf));
}

TEST(CsvNames, ProposedName)
{
    // The last three characters are replaced by "csv" with no look at the dot, so "abcdef" becomes
    // "abccsv" and "abc" becomes just "csv". A name shorter than three characters is kept whole
    // and gets ".csv" appended.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("new.mdc"), QStringLiteral("new.csv")},
        {QStringLiteral("ディスク1.MDC"), QStringLiteral("ディスク1.csv")},
        {QStringLiteral("abcdef"), QStringLiteral("abccsv")},
        {QStringLiteral("abc"), QStringLiteral("csv")},
        {QStringLiteral("ab"), QStringLiteral("ab.csv")},
        {QString(), QStringLiteral(".csv")},
    };
    for (const auto& [name, proposed] : cases)
        EXPECT_EQ(CsvExchange::ProposedName(name), proposed) << name.toStdString();
}
