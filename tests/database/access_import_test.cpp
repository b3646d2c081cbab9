// Bringing the Access label database of the program on Windows over: the
// header, the mdbtools children, the conversion in place, its refusals and
// the question in the database dialog.
#include "database/AccessConversionPrompt.h"
#include "database/AccessFile.h"
#include "database/AccessImport.h"
#include "database/DataBaseDialog.h"
#include "database/DbTestSupport.h"
#include "support/Scripted.h"
#include "support/SmallFileSystem.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>
#include <sys/resource.h>

namespace {

// Tests the way an Access label database takes into this program's own SQLite file: the header is
// recognised, the mdbtools programs hand over the table as text, the rows are written in ID order
// and the original stays beside the result under another name. The first tests call the header and
// text parsers directly, later ones convert a copy held by InPlace, and the last go through the
// dialog and the import-access command. Faults are mostly staged with shell scripts from StandIn
// in place of the tools; tests that need the real ones begin with REQUIRE_MDBTOOLS. A refused
// conversion has to leave the file byte for byte as it was, with nothing new beside it.
bool HaveMdbTools()
{
    for (const char* tool : {"mdb-export", "mdb-count", "mdb-tables"})
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            return false;
    return true;
}

// A macro and not a function because GTEST_SKIP returns from the function it stands in: inside a
// helper it would end the helper and let the test run on. Use it directly in the test body.
#define REQUIRE_MDBTOOLS()                                                                                        \
    if (!HaveMdbTools())                                                                                          \
    GTEST_SKIP() << "mdbtools is not installed (Debian package mdbtools): Access files cannot be read"

QString AccessFixture(const char* name) { return FixturePath(QStringLiteral("access/") + QLatin1String(name)); }

// The sample need not be there; the caller checks for it and skips.
QString SharedSample(const char* name)
{
    return SharedSamplePath(QStringLiteral("access/") + QLatin1String(name));
}

// A stand-in for an mdbtools program: a shell script with `body`.
QString StandIn(const QTemporaryDir& dir, const QString& name, const QByteArray& body)
{
    // A second script with the same name in the same directory replaces the first, also for an
    // MdbTools that already holds its path.
    const QString path = dir.filePath(name);
    WriteBytes(path, "#!/bin/sh\n" + body + "\n");
    // Without the execute bit the script could not be started as a program.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// The texts are optional so that a field with no value (NULL) stays distinct from an empty text in
// comparisons.
struct Row {
    qint64 id;
    std::optional<QString> title, index, rear;
    bool operator==(const Row&) const = default;
};

// GoogleTest finds this through the namespace of Row and uses it in failure messages, where it
// would otherwise print the raw bytes of the object.
void PrintTo(const Row& r, std::ostream* os)
{
    auto s = [](const std::optional<QString>& v) {
        return v ? ("\"" + v->toStdString() + "\"") : std::string("NULL");
    };
    *os << "{" << r.id << ", " << s(r.title) << ", " << s(r.index) << ", " << s(r.rear) << "}";
}

// Reads over a plain connection and not through LabelDatabase, so a mistake there cannot hide one
// in the import. A query that fails gives no rows.
std::vector<Row> StoredRows(const QString& path)
{
    std::vector<Row> rows;
    WithRawConnection(path, [&](QSqlDatabase& db) {
        QSqlQuery q(db);
        // Index is a keyword in SQL and has to be quoted as a column name. Ordering by rowid lets
        // the tests check the order as well as the contents.
        q.exec(QStringLiteral("SELECT ID, Title, \"Index\", Rear FROM Label_Index ORDER BY rowid"));
        // Asks for NULL first, because toString turns a NULL into an empty string.
        auto text = [&](int i) {
            return q.isNull(i) ? std::nullopt : std::optional<QString>(q.value(i).toString());
        };
        while (q.next())
            rows.push_back({q.value(0).toLongLong(), text(1), text(2), text(3)});
    });
    return rows;
}

QString LongIndex()
{
    QString s;
    // The number fills both places, so each line has 5 + 10 + 3 + 2 = 20 characters and the 400
    // lines make 8000, the length that the title of the fifth sample record mentions.
    for (int i = 1; i <= 400; ++i)
        s += QStringLiteral("%1. 長い長い曲名のテスト%1\r\n").arg(i, 3, 10, QLatin1Char('0'));
    return s;
}

// The five records of the Jet 4 and ACE samples, as the library wrote them.
std::vector<Row> SampleRows()
{
    // Record 2 holds the wave dash U+301C and the full-width tilde U+FF5E side by side; they look
    // alike and must not be merged on the way. Record 4 has no index and no rear title, which has
    // to arrive as NULL and not as empty text.
    return {
        {1, QStringLiteral("夏のドライブ\r\nSummer Drive Mix"),
         QStringLiteral("01. 海へ\r\n02. Rain, again\r\n03. ﾌｧｲﾙ～ｴﾝﾄﾞ\r\n04. ①はじまり\r\n05. ⅰ章 髙橋\r\n"
                        "06. Autumn Leaves, live"),
         QStringLiteral("真夜中のミニディスク")},
        {2, QStringLiteral("\u301cWAVE DASH\u301c \u2212 \u2016 \u00a2\u00a3\u00ac"),
         QStringLiteral("01. \u301c U+301C\r\n02. \uff5e U+FF5E"), QStringLiteral("No Rear Title")},
        {3, QStringLiteral("Guns N' Roses \"Live\" 100%"), QStringLiteral("No Index"), QStringLiteral("ｶﾀｶﾅ")},
        // mdbtools turns the emoji, outside the BMP, into "??".
        {4, QStringLiteral("絵文字??"), std::nullopt, std::nullopt},
        {5, QStringLiteral("長いインデックス(8000字)"), LongIndex(), QStringLiteral("長い")},
    };
}

// A directory with an Access file as "Qorvdb.mdb".
struct InPlace {
    // Has to stay the first member: path and original are initialised from it, and members are
    // initialised in the order of their declaration.
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("Qorvdb.mdb"));
    // The name under which a conversion keeps the Access file, built from the name of the
    // database.
    QString original = dir.filePath(QStringLiteral("Qorvdb.access.mdb"));
    QByteArray bytes;

    // Works on a copy, so the fixture itself is never converted, and keeps the bytes for later
    // comparison.
    explicit InPlace(const QString& source)
    {
        bytes = ReadBytes(source);
        WriteBytes(path, bytes);
    }
    // Hidden and system entries count too, so a leftover temporary file with a leading dot is
    // noticed.
    QStringList entries() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System); }
    // Nothing changed: the original under its own name and nothing beside it.
    void expectUntouched(const std::string& what) const
    {
        EXPECT_EQ(ReadBytes(path), bytes) << what;
        EXPECT_EQ(entries(), QStringList{QStringLiteral("Qorvdb.mdb")}) << what;
    }
};

// The Access file `source`, put in place, is refused with a message holding
// each of `says` and left as it was. Call it inside ASSERT_NO_FATAL_FAILURE.
void ExpectRefused(const QString& source, const MdbTools& tools, const QStringList& says, const std::string& what)
{
    InPlace f(source);
    const auto converted = ConvertAccessInPlace(f.path, tools);
    // A fatal failure ends only this helper, which is why callers wrap it. It also guards the next
    // line, as there is an error to read only when the conversion failed.
    ASSERT_FALSE(converted) << what;
    const QString* error = &converted.error().reason;
    for (const QString& s : says)
        EXPECT_TRUE(error->contains(s)) << what << ": " << error->toStdString();
    f.expectUntouched(what);
}

}  // namespace

TEST(AccessHeader, RecognisesTheThreeFormatsAndNothingElse)
{
    // Builds a header of 4 bytes, an engine name of 15 characters and its closing zero, so the
    // version byte lies at offset 20. The case cut to 20 bytes therefore ends just before it. The
    // engine names passed in need at least 15 characters.
    auto header = [](const char* engine, char version) {
        // The length is given because the text holds zero bytes, the first of which would
        // otherwise end it.
        QByteArray h("\0\1\0\0", 4);
        h += QByteArray(engine, 15) + '\0';
        h += version;
        return h + QByteArray(100, '\0');
    };
    struct Case {
        const char* what;
        QByteArray head;
        AccessKind kind;
    } cases[] = {
        {"Jet 3", header("Standard Jet DB", 0), AccessKind::Jet3},
        {"Jet 4", header("Standard Jet DB", 1), AccessKind::Jet4},
        {"ACE 12", header("Standard ACE DB", 2), AccessKind::Ace},
        {"ACE 14", header("Standard ACE DB", 3), AccessKind::Ace},
        {"Jet of an unknown version", header("Standard Jet DB", 'x'), AccessKind::None},
        {"another engine", header("Standard XYZ DB", 1), AccessKind::None},
        {"SQLite", QByteArray("SQLite format 3\0", 16) + QByteArray(100, '\0'), AccessKind::None},
        {"cut before the version", header("Standard Jet DB", 1).left(20), AccessKind::None},
        {"empty", QByteArray(), AccessKind::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AccessKindOfHeader(c.head), c.kind) << c.what;
    EXPECT_EQ(AccessKindOfFile(AccessFixture("jet3_cp932_text.mdb")), AccessKind::Jet3);
    EXPECT_EQ(AccessKindOfFile(AccessFixture("Qorvdb_jet4.mdb")), AccessKind::Jet4);
    EXPECT_EQ(AccessKindOfFile(AccessFixture("Qorvdb_ace.accdb")), AccessKind::Ace);
    // A file that cannot be read counts as no Access file and is not an error of its own here.
    EXPECT_EQ(AccessKindOfFile(QStringLiteral("/nonexistent/Qorvdb.mdb")), AccessKind::None);
}

TEST(AccessExportParser, ReadsQuotedTextsWholeAndRefusesCutOutput)
{
    // A doubled quote inside a quoted text stands for one quote, commas and line breaks inside it
    // belong to the value, and nothing between two commas means no value. The last field of the
    // first row, four quotes, is a text of a single quote.
    const auto t = ParseMdbExport(
        QByteArray("ID,Title,Index,Rear\n"
                   "2,\"a \"\"quoted\"\", b\r\nline\",,\"\"\"\"\n"
                   "1,\"x\",\"y\",\"z\"\n"));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->columns, (QStringList{"ID", "Title", "Index", "Rear"}));
    // The rows stay in the order of the output, 2 before 1; sorting by ID comes later, in the
    // conversion.
    ASSERT_EQ(t->rows.size(), 2);
    EXPECT_EQ(t->rows[0][0], QStringLiteral("2"));
    EXPECT_EQ(t->rows[0][1], QStringLiteral("a \"quoted\", b\r\nline"));
    EXPECT_EQ(t->rows[0][2], std::nullopt);
    EXPECT_EQ(t->rows[0][3], QStringLiteral("\""));
    // A heading with no rows is a valid, empty table, unlike output with nothing in it at all.
    EXPECT_TRUE(ParseMdbExport("ID,Title\n")->rows.isEmpty());
    // Every byte counts, a leading byte-order mark too.
    EXPECT_EQ(ParseMdbExport("\xef\xbb\xbfID,Title\n")->columns,
              (QStringList{QChar(0xFEFF) + QStringLiteral("ID"), "Title"}));

    // Output that stops early has to be refused, or a tool that died halfway would pass for a
    // shorter table. That includes a last row complete but for its line end.
    const char* broken[] = {
        "",                            // nothing at all
        "ID,Title\n1,\"open text\n",   // cut inside a text
        "ID,Title\n1,\"done\"",        // the last row without its end
        "ID,Title\n1\n",               // too few values
        "ID,Title\n1,\"a\",\"b\"\n",   // too many
        "ID,Title\n1,\"a\"x\n",        // rubbish after a text
        "ID,Title\n1,\"\xff\xfe\"\n",  // not UTF-8
    };
    for (const char* b : broken)
        EXPECT_FALSE(ParseMdbExport(QByteArray(b))) << b;
}

TEST(AccessConversion, Jet4AndAceComeOverWholeInIdOrder)
{
    REQUIRE_MDBTOOLS();
    for (const char* sample : {"Qorvdb_jet4.mdb", "Qorvdb_ace.accdb"}) {
        InPlace f(AccessFixture(sample));
        const auto records = ConvertAccessInPlace(f.path, MdbTools{});
        ASSERT_TRUE(records) << sample << ": " << records.error().reason.toStdString();
        EXPECT_EQ(*records, 5) << sample;
        // The Access file lives on under its new name with the same bytes.
        EXPECT_EQ(ReadBytes(f.original), f.bytes) << sample;
        EXPECT_EQ(f.entries(), (QStringList{"Qorvdb.access.mdb", "Qorvdb.mdb"})) << sample;
        // The same expected rows serve both formats, in the order of their IDs.
        EXPECT_EQ(StoredRows(f.path), SampleRows()) << sample;

        // The same table and columns as the dialog's own create makes.
        QTemporaryDir other;
        const QString made = other.filePath(QStringLiteral("made.mdb"));
        ASSERT_TRUE(LabelDatabase::createEmpty(made).ok());
        // Fetches the text of the CREATE TABLE statement as SQLite keeps it, so even a difference
        // in a column's type would show.
        auto schema = [](const QString& path) {
            QString sql;
            WithRawConnection(path, [&](QSqlDatabase& db) {
                QSqlQuery q(db);
                q.exec(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'Label_Index'"));
                if (q.next())
                    sql = q.value(0).toString();
            });
            return sql;
        };
        EXPECT_EQ(schema(f.path), schema(made)) << sample;
        // Two failed queries would give two empty texts that are equal, so the comparison above
        // needs this check to mean anything.
        EXPECT_FALSE(schema(made).isEmpty());

        // Finally opened the way the program opens it, where the first record has to be the
        // current one.
        auto db = LabelDatabase::open(f.path);
        ASSERT_TRUE(db.ok()) << sample;
        EXPECT_EQ((*db)->size(), 5);
        EXPECT_EQ((*db)->currentTitle(), SampleRows()[0].title);
    }
}

TEST(AccessConversion, FiveThousandRecordsFromTheSharedSamples)
{
    REQUIRE_MDBTOOLS();
    const QString sample = SharedSample("Qorvdb_5000.mdb");
    if (!QFileInfo::exists(sample))
        GTEST_SKIP() << "sample not found: " << sample.toStdString() << " (" QORV_SAMPLES_HINT ")";
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out.mdb"));
    const auto records = ImportAccessLabels(sample, out, MdbTools{});
    ASSERT_TRUE(records) << records.error().reason.toStdString();
    // The five records of the small samples and 5000 numbered ones after them.
    EXPECT_EQ(*records, 5005);
    const auto rows = StoredRows(out);
    ASSERT_EQ(rows.size(), 5005u);
    const auto first = SampleRows();
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(rows[i], first[i]);
    // Takes the first, a middle and the last of the numbered records. Number n has ID n + 6 and
    // lies at position n + 5, as five records come before it: number 0 is ID 6 at position 5,
    // number 4999 is ID 5005 at position 5004.
    for (const int n : {0, 2500, 4999}) {
        const Row expected{n + 6, QStringLiteral("ラベル %1\r\n二行目").arg(n),
                           QStringLiteral("01. 曲 %1\r\n02. 曲 B\r\n03. 曲 C").arg(n),
                           QStringLiteral("背表紙 %1").arg(n)};
        EXPECT_EQ(rows[size_t(n + 5)], expected);
    }
}

TEST(AccessConversion, PathsWithShellCharactersReachTheToolsAsTheyAre)
{
    REQUIRE_MDBTOOLS();
    QTemporaryDir dir;
    // Has quotes, a command in $( ), a semicolon, backquotes, spaces and Japanese in one folder
    // name, each of which a shell would split or act upon.
    const QString folder = dir.filePath(QStringLiteral("-n 'a' \"b\" $(touch x) ;`c` 名前"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/Qorvdb.mdb");
    WriteBytes(path, ReadBytes(AccessFixture("Qorvdb_jet4.mdb")));
    const auto converted = ConvertAccessInPlace(path, MdbTools{});
    ASSERT_TRUE(converted) << converted.error().reason.toStdString();
    EXPECT_EQ(StoredRows(path), SampleRows());
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/Qorvdb.access.mdb")));
    // Had a shell seen the path, its "touch x" would have left this file in the working directory.
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("x")));
}

TEST(AccessConversion, StandInOutputInIdOrderWithALongIndexAndNoValues)
{
    // What the tools hand over reaches the database unchanged, sorted by
    // ID: a 30,000-character index, quotes, CR LF and fields with no value.
    QTemporaryDir tools;
    QString index;
    // Each line has 15 characters, so 2000 of them make 30,000. Dropping the last CR LF and adding
    // four characters gives 30,002, just over the length asserted below.
    for (int i = 1; i <= 2000; ++i)
        index += QStringLiteral("%1. 曲名ｶﾞ長い\"\r\n").arg(i, 4, 10, QLatin1Char('0'));
    index.chop(2);
    index += QStringLiteral("……末尾");
    ASSERT_GE(index.size(), 30000);
    QByteArray csv = "ID,Title,Index,Rear\n";
    // Record 7 comes before record 3, so the order expected below can only come from sorting. The
    // quotes are doubled in a copy, because replace changes the string it is called on and index
    // is still needed as the expected value.
    csv += "7,\"後の\"\"盤\"\"\",\"" + QString(index).replace(u'"', QStringLiteral("\"\"")).toUtf8() +
           "\",\"背\"\n";
    csv += "3,\"先の盤\r\n二行目\",,\n";
    WriteBytes(tools.filePath(QStringLiteral("out.csv")), csv);
    MdbTools t;
    t.exportProgram = StandIn(tools, QStringLiteral("export"),
                              "cat '" + tools.filePath(QStringLiteral("out.csv")).toUtf8() + "'");
    // Has to agree with the number of rows in the output, as a different count is refused.
    t.countProgram = StandIn(tools, QStringLiteral("count"), "echo 2");
    t.tablesProgram = StandIn(tools, QStringLiteral("tables"), "echo MSysObjects; echo Label_Index");

    // The scripts ignore the file, but it has to be a real Access file to be recognised as one.
    InPlace f(AccessFixture("Qorvdb_jet4.mdb"));
    const auto converted = ConvertAccessInPlace(f.path, t);
    ASSERT_TRUE(converted) << converted.error().reason.toStdString();
    const std::vector<Row> expected = {
        {3, QStringLiteral("先の盤\r\n二行目"), std::nullopt, std::nullopt},
        {7, QStringLiteral("後の\"盤\""), index, QStringLiteral("背")},
    };
    EXPECT_EQ(StoredRows(f.path), expected);
    // A record added afterwards comes after the highest ID brought over.
    auto db = LabelDatabase::open(f.path);
    ASSERT_TRUE(db);
    ASSERT_TRUE((*db)->add({QStringLiteral("新"), QStringLiteral("i"), QStringLiteral("r")}));
    EXPECT_GT((*db)->currentRowid(), 7);
}

TEST(AccessConversion, ATextThatMayHaveBeenCutShortIsRefused)
{
    // mdb-export cuts a value at 200,000 bytes of UTF-8 without saying so.
    QTemporaryDir tools;
    MdbTools t;
    t.countProgram = StandIn(tools, QStringLiteral("count"), "echo 2");
    t.tablesProgram = StandIn(tools, QStringLiteral("tables"), "echo Label_Index");
    // The limit is tested on both sides: 199,994 bytes still pass, while from 199,995, that is,
    // within five bytes of the 200,000, a text counts as possibly cut.
    struct Case {
        qsizetype bytes;
        bool refused;
    } cases[] = {{199994, false}, {199995, true}, {199999, true}};
    for (const Case& c : cases) {
        // The long text is the index of the second record, and the expected message names just
        // that record and that field. Each "x" is one byte, so characters and bytes are the same
        // number here.
        QByteArray csv = "ID,Title,Index,Rear\n1,\"a\",\"b\",\"c\"\n2,\"t\",\"" + QByteArray(c.bytes, 'x') +
                         "\",\"r\"\n";
        WriteBytes(tools.filePath(QStringLiteral("out.csv")), csv);
        t.exportProgram = StandIn(tools, QStringLiteral("export"),
                                  "cat '" + tools.filePath(QStringLiteral("out.csv")).toUtf8() + "'");
        // A fresh copy for each round, as a conversion that succeeds replaces the file.
        InPlace f(AccessFixture("Qorvdb_jet4.mdb"));
        const auto converted = ConvertAccessInPlace(f.path, t);
        EXPECT_EQ(!converted.ok(), c.refused) << c.bytes;
        const std::optional<QString> error = converted ? std::nullopt
                                                       : std::optional<QString>(converted.error().reason);
        if (c.refused) {
            EXPECT_TRUE(error->contains(QStringLiteral("2 件目のレコードの「Index」が長すぎて")))
                << error->toStdString();
            f.expectUntouched("long text");
        }
    }
}

TEST(AccessConversion, ACountThatDoesNotMatchChangesNothing)
{
    REQUIRE_MDBTOOLS();
    QTemporaryDir tools;
    MdbTools t;
    // An exporter that loses the third record on the way.
    t.exportProgram = StandIn(tools, QStringLiteral("export"), "mdb-export \"$@\" | grep -v '^3,\"Guns'");
    ExpectRefused(AccessFixture("Qorvdb_jet4.mdb"), t, {QStringLiteral("4 件"), QStringLiteral("5 件")}, "count");
}

TEST(AccessConversion, RefusalsNameWhatIsWrongAndChangeNothing)
{
    REQUIRE_MDBTOOLS();
    QTemporaryDir tools;
    // Only the export and the count are replaced. The table list still comes from the real
    // mdb-tables, which finds Label_Index in the sample.
    MdbTools noRear;
    noRear.exportProgram = StandIn(tools, QStringLiteral("export"), "printf 'ID,Title,Index\\n1,\"t\",\"i\"\\n'");
    noRear.countProgram = StandIn(tools, QStringLiteral("count"), "echo 1");
    MdbTools noColumns = noRear;
    // Needs file names of its own: both sets are run further down, and a script called "export"
    // again would also change what noRear runs.
    noColumns.exportProgram = StandIn(tools, QStringLiteral("export2"), "printf 'ID,Name\\n'");
    noColumns.countProgram = StandIn(tools, QStringLiteral("count2"), "echo 0");

    // When the table is missing, the message also lists the tables that were found, here
    // MSP_PROJECTS, so the user can see what kind of file it is.
    struct Case {
        const char* what;
        const char* sample;
        MdbTools tools;
        QStringList says;
    } cases[] = {
        {"no Label_Index (the Jet 3 sample)",
         "jet3_cp932_text.mdb",
         MdbTools{},
         {QStringLiteral("テーブル「Label_Index」がありません"), QStringLiteral("MSP_PROJECTS")}},
        {"no Rear", "Qorvdb_jet4.mdb", noRear, {QStringLiteral("列 「Rear」 がありません")}},
        {"none of the three",
         "Qorvdb_jet4.mdb",
         noColumns,
         {QStringLiteral("列 「Title」、「Index」、「Rear」 がありません")}},
    };
    for (const Case& c : cases)
        ASSERT_NO_FATAL_FAILURE(ExpectRefused(AccessFixture(c.sample), c.tools, c.says, c.what));

    // The name for the original is taken: neither file is touched.
    InPlace f(AccessFixture("Qorvdb_jet4.mdb"));
    // A file of someone else's under the name meant for the original must not be overwritten, so
    // the conversion has to stop before it moves anything.
    WriteBytes(f.original, "someone's file");
    const auto converted = ConvertAccessInPlace(f.path, MdbTools{});
    ASSERT_FALSE(converted);
    const QString* error = &converted.error().reason;
    EXPECT_TRUE(error->contains(QStringLiteral("「Qorvdb.access.mdb」のファイルがすでにあります")))
        << error->toStdString();
    EXPECT_EQ(ReadBytes(f.path), f.bytes);
    EXPECT_EQ(ReadBytes(f.original), QByteArray("someone's file"));
    // Exactly the two files from before, so no half-written database is left either.
    EXPECT_EQ(f.entries(), (QStringList{"Qorvdb.access.mdb", "Qorvdb.mdb"}));
}

TEST(AccessConversion, Jet3TextIsReadInCodePage932)
{
    REQUIRE_MDBTOOLS();
    // Read in the JIS table, ～ ∥ － ￠ ￡ ￢ would become other characters,
    // ＼ a yen sign, and the NEC and IBM extensions would be lost.
    const auto t = ReadAccessTable(AccessFixture("jet3_cp932_text.mdb"), AccessKind::Jet3,
                                   QStringLiteral("MSP_PROJECTS"), MdbTools{});
    ASSERT_TRUE(t.ok()) << t.error().reason.toStdString();
    const qsizetype column = t->columns.indexOf(QStringLiteral("PROJ_PROP_AUTHOR"));
    // indexOf gives -1 for a column that is not there, which must not be used as a position below.
    ASSERT_GE(column, 0);
    ASSERT_EQ(t->rows.size(), 1);
    const QString memo = t->rows[0][column].value_or(QString());
    // Ends with a plain backslash and tilde, so the ASCII range is checked along with the Japanese
    // one.
    const QString expected = QStringLiteral("夏のドライブ～∥－￠￡￢＼②Ⅱ㈲№髙ⅱｶｾｯﾄ\\~");
    // The file itself pads the memo with spaces.
    EXPECT_EQ(memo.left(expected.size()), expected);
    EXPECT_EQ(memo.mid(expected.size()).trimmed(), QString());
    EXPECT_EQ(t->rows[0][t->columns.indexOf(QStringLiteral("PROJ_DATA_SOURCE"))],
              QStringLiteral("Z:\\temp\\Project1.mpd"));
}

TEST(AccessConversion, OnlyAJet3ChildIsToldItsCodePage)
{
    QTemporaryDir tools;
    const QString seen = tools.filePath(QStringLiteral("seen"));
    MdbTools t;
    t.tablesProgram = StandIn(tools, QStringLiteral("tables"),
                              "echo \"[$MDB_JET3_CHARSET][$MDB_ICONV]\" > '" + seen.toUtf8() + "'; echo Other");
    qputenv("MDB_ICONV", "ISO-8859-1");  // set by the user: the output must stay UTF-8
    // The first pair of brackets shows the code page for Jet 3 text, the second the output
    // encoding, which has to arrive empty even though it is set in this process.
    struct Case {
        const char* sample;
        QByteArray says;
    } cases[] = {
        {"jet3_cp932_text.mdb", "[CP932][]\n"},
        {"Qorvdb_jet4.mdb", "[][]\n"},
        {"Qorvdb_ace.accdb", "[][]\n"},
    };
    for (const Case& c : cases) {
        // Without this, a child that never ran would be judged by the notes of the case before.
        QFile::remove(seen);
        InPlace f(AccessFixture(c.sample));
        ASSERT_FALSE(ConvertAccessInPlace(f.path, t)) << c.sample;
        EXPECT_EQ(ReadBytes(seen), c.says) << c.sample;
        f.expectUntouched(c.sample);
    }
    // The environment belongs to the whole test process, so later tests would inherit the value.
    qunsetenv("MDB_ICONV");
    EXPECT_FALSE(qEnvironmentVariableIsSet("MDB_JET3_CHARSET")) << "set for the whole program";
}

TEST(AccessConversion, ADamagedFileIsRefusedAsItIs)
{
    REQUIRE_MDBTOOLS();
    for (const char* sample : {"Qorvdb_jet4.mdb", "Qorvdb_ace.accdb"}) {
        const QByteArray whole = ReadBytes(AccessFixture(sample));
        QTemporaryDir dir;
        const QString half = dir.filePath(QStringLiteral("half.mdb"));
        // The header lies in the first half and survives, so the file is still taken for Access
        // and the damage only shows while it is being read.
        WriteBytes(half, whole.left(whole.size() / 2));
        ASSERT_NO_FATAL_FAILURE(ExpectRefused(half, MdbTools{}, {QStringLiteral("壊れている")}, sample));
    }
}

TEST(AccessConversion, AChildThatNeverEndsIsKilledAtTheTimeLimit)
{
    QTemporaryDir tools;
    const QString pidFile = tools.filePath(QStringLiteral("pid"));
    MdbTools t;
    // What mdbtools does on some damaged Jet 3 files: warnings for ever.
    t.tablesProgram = StandIn(tools, QStringLiteral("tables"),
                              "echo $$ > '" + pidFile.toUtf8() +
                                  "'\nwhile :; do echo 'offset 0 is beyond EOF' >&2; done");
    // Kept short for the test; the message gives it in seconds, 1.5 for 1500 ms.
    t.timeLimitMs = 1500;
    ASSERT_NO_FATAL_FAILURE(ExpectRefused(AccessFixture("Qorvdb_jet4.mdb"), t,
                                          {QStringLiteral("1.5 秒たっても終わらないため中止しました")},
                                          "time limit"));
    bool ok = false;
    const pid_t pid = QString::fromLatin1(ReadBytes(pidFile)).trimmed().toInt(&ok);
    ASSERT_TRUE(ok);
    // Signal 0 is not delivered but only asks whether the process exists. A child that was killed
    // but never waited for would still exist, so this also shows that it was reaped.
    EXPECT_NE(::kill(pid, 0), 0) << "the child is still running";
}

// mdbtools' own English lines on its standard error never reach the user:
// the reason is the program's own, in the user's language.
TEST(AccessConversion, WhatAToolWritesOnItsStandardErrorStaysOut)
{
    QTemporaryDir tools;
    const QByteArray english = "echo \"Couldn't open database.\" >&2\necho 'File not found' >&2\n";
    // The cases follow the order in which the tools run: each lets the earlier ones succeed, so
    // that the failure comes from the tool it is about.
    struct Case {
        const char* what;
        QByteArray tables, exporter, count;
        QString reason;
    } cases[] = {
        {"tables fail", english + "exit 1", "exit 0", "exit 0",
         QStringLiteral("tables が失敗しました（終了コード 1）。ファイルが壊れている可能性があります。")},
        {"export crashes", "echo Label_Index", english + "kill -SEGV $$", "exit 0",
         QStringLiteral("export が異常終了しました。ファイルが壊れている可能性があります。")},
        {"count fails", "echo Label_Index", "printf 'ID,Title,Index,Rear\\n'", english + "exit 3",
         QStringLiteral("count が失敗しました（終了コード 3）。ファイルが壊れている可能性があります。")},
    };
    for (const Case& c : cases) {
        MdbTools t;
        // The file names of the scripts matter, as each expected reason begins with the name of
        // the program that failed.
        t.tablesProgram = StandIn(tools, QStringLiteral("tables"), c.tables);
        t.exportProgram = StandIn(tools, QStringLiteral("export"), c.exporter);
        t.countProgram = StandIn(tools, QStringLiteral("count"), c.count);
        const auto read = ReadAccessLabels(AccessFixture("Qorvdb_jet4.mdb"), t);
        ASSERT_FALSE(read) << c.what;
        // Compared as a whole, so any of the English lines in it would fail the test.
        EXPECT_EQ(read.error().reason, c.reason) << c.what;
    }
}

// An mdb-export that never stops talking is cut off at what the file could
// hold, long before it fills the memory, and killed.
TEST(AccessConversion, ARunawayExportIsCutAtWhatTheFileCanHold)
{
    QTemporaryDir tools;
    const QString pidFile = tools.filePath(QStringLiteral("pid"));
    MdbTools t;
    t.tablesProgram = StandIn(tools, QStringLiteral("tables"), "echo Label_Index");
    // With exec the command takes over the shell's process, so the noted ID is that of the endless
    // writer itself and not of a shell waiting for it.
    t.exportProgram = StandIn(tools, QStringLiteral("export"),
                              "echo $$ > '" + pidFile.toUtf8() + "'\nexec yes '1,\"a\",\"b\",\"c\"'");
    t.countProgram = StandIn(tools, QStringLiteral("count"), "echo 1");
    rusage before{};
    // Measures this process and not its children: the output piles up on the reading side.
    ASSERT_EQ(getrusage(RUSAGE_SELF, &before), 0);
    ASSERT_NO_FATAL_FAILURE(ExpectRefused(
        AccessFixture("Qorvdb_jet4.mdb"), t,
        {QStringLiteral("export の出力が大きすぎるため中止しました。ファイルが壊れている可能性があります。")},
        "runaway"));
    rusage after{};
    ASSERT_EQ(getrusage(RUSAGE_SELF, &after), 0);
    // A 136 KiB file: a few MiB at the most, where the old limit let it grow past 2 GiB.
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 64 * 1024) << "KiB more at the peak";
    bool ok = false;
    const pid_t pid = QString::fromLatin1(ReadBytes(pidFile)).trimmed().toInt(&ok);
    ASSERT_TRUE(ok);
    EXPECT_NE(::kill(pid, 0), 0) << "the child is still running";
}

TEST(AccessConversion, MissingMdbToolsNamesThePackage)
{
    MdbTools t;
    // The list of tables is asked for first, so one missing program is enough to get the message,
    // with or without mdbtools installed.
    t.tablesProgram = QStringLiteral("/nonexistent/bin/mdb-tables");
    ExpectRefused(AccessFixture("Qorvdb_ace.accdb"), t,
                  {QStringLiteral("パッケージ mdbtools を入れてください"), QStringLiteral("mdb-tables")},
                  "no mdbtools");
}

namespace {

// The two file names are those of InPlace, the database and the name its original will be kept
// under.
const QString kQuestion = QStringLiteral(
    "Qorvdb.mdb は Windows 版の Access 形式です。このプログラムの形式に変換しますか？"
    "（元のファイルは Qorvdb.access.mdb として残します）");

// Sets up a database in Access format and everything the dialog needs, anew for each test. The
// dialog is declared last so that it is destroyed first, while the document, the messages and the
// file it works with still exist.
struct DialogFixture : ::testing::Test {
    InPlace f{AccessFixture("Qorvdb_jet4.mdb")};
    LabelDocument doc = DefaultLabelDocument();
    ScriptedMessages messages;
    int redraws = 0;
    std::unique_ptr<DataBaseDialog> dialog;
    // Gives null when the dialog was not opened, be it for the answer No or a failed conversion.
    // The fixture keeps ownership of the dialog.
    DataBaseDialog* open()
    {
        // The new dialog is opened before reset destroys the old one, so a test that opens the
        // file again has to drop the first dialog beforehand.
        dialog.reset(DataBaseDialog::Open(doc, messages, f.path, [this] { ++redraws; }));
        return dialog.get();
    }
    // Looks only at the first message, so it also fits tests in which a report of a failure
    // follows. How many messages there were is for the caller to check.
    void expectAsked()
    {
        ASSERT_GE(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, kQuestion);
        EXPECT_EQ(messages.shown[0].title, QString());
        EXPECT_EQ(messages.shown[0].buttons, MsgButtons::YesNo);
        EXPECT_EQ(messages.shown[0].icon, MsgIcon::Question);
    }
};

}  // namespace

TEST_F(DialogFixture, NoLeavesTheFileAndShowsNoDialog)
{
    messages.answers = {MsgAnswer::No};
    // The question comes before any tool is run, so this test works without mdbtools.
    EXPECT_EQ(open(), nullptr);
    expectAsked();
    EXPECT_EQ(messages.shown.size(), 1u);
    f.expectUntouched("no");
}

TEST_F(DialogFixture, YesConvertsOpensAndLoads)
{
    REQUIRE_MDBTOOLS();
    messages.answers = {MsgAnswer::Yes};
    ASSERT_TRUE(open());
    expectAsked();
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(ReadBytes(f.original), f.bytes);
    EXPECT_EQ(dialog->database().size(), 5);
    // The record has CR LF between the lines; the text field gives them back with a plain line
    // feed.
    EXPECT_EQ(dialog->findChild<QPlainTextEdit*>(QStringLiteral("Text1"))->toPlainText(),
              QStringLiteral("夏のドライブ\nSummer Drive Mix"));
    dialog->moveLast();
    // Loads the current record, by now the last one, into the document: its three texts arrive
    // there and the callback asks for one redraw.
    dialog->findChild<QPushButton*>(QStringLiteral("Command3"))->click();
    EXPECT_EQ(doc.TitleText, SampleRows()[4].title);
    EXPECT_EQ(doc.IndexText, SampleRows()[4].index);
    EXPECT_EQ(doc.RearTitle, QStringLiteral("長い"));
    EXPECT_EQ(redraws, 1);

    // Opened again, the file is this program's own: no question.
    dialog.reset();
    // Forgets the question from the first time, so that anything shown from here on comes from
    // opening the file again.
    messages.shown.clear();
    ASSERT_TRUE(open());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(DialogFixture, AFailedConversionSaysWhyAndLeavesEverything)
{
    // A taken name for the original makes the conversion fail after the user has said yes.
    WriteBytes(f.original, "taken");
    messages.answers = {MsgAnswer::Yes};
    EXPECT_EQ(open(), nullptr);
    expectAsked();
    // The question and then the report; the check has to be fatal because the second message is
    // used next.
    ASSERT_EQ(messages.shown.size(), 2u);
    const ShownMessage& m = messages.shown[1];
    EXPECT_TRUE(
        m.text.startsWith(QStringLiteral("「%1」をこのプログラムの形式に変換できませんでした。\n").arg(f.path)))
        << m.text.toStdString();
    EXPECT_TRUE(m.text.contains(QStringLiteral("Qorvdb.access.mdb"))) << m.text.toStdString();
    EXPECT_TRUE(m.text.endsWith(QStringLiteral("ファイルは元のままです。"))) << m.text.toStdString();
    EXPECT_EQ(m.icon, MsgIcon::Exclamation);
    EXPECT_EQ(m.buttons, MsgButtons::Ok);
    EXPECT_EQ(ReadBytes(f.path), f.bytes);
    EXPECT_EQ(ReadBytes(f.original), QByteArray("taken"));
}

namespace {

struct BatchRun {
    int exitCode;
    QString out, err;
};

// Runs the import-access command as a child and waits for it, with -1 for a crash, so that the
// tests see the same codes and texts as a script.
BatchRun RunImport(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(QORV_BATCH), QStringList{QStringLiteral("import-access")} + args);
    p.waitForFinished(60000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

}  // namespace

TEST(BatchImportAccess, WritesANewDatabaseAndNeverOverwrites)
{
    REQUIRE_MDBTOOLS();
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("new.mdb"));
    const BatchRun ok = RunImport({AccessFixture("Qorvdb_ace.accdb"), out});
    EXPECT_EQ(ok.exitCode, 0) << ok.err.toStdString();
    EXPECT_EQ(StoredRows(out), SampleRows());
    EXPECT_TRUE(ok.out.contains(QStringLiteral("5 件"))) << ok.out.toStdString();

    const QByteArray before = ReadBytes(out);
    // The output of the first run is in the way now; the command has to refuse it and not replace
    // it.
    const BatchRun again = RunImport({AccessFixture("Qorvdb_jet4.mdb"), out});
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_TRUE(again.err.contains(QStringLiteral("すでにあります"))) << again.err.toStdString();
    EXPECT_EQ(ReadBytes(out), before);

    // Each of these fails because of its input, so the exit code is 1 and the general sentence
    // about the conversion comes together with the particular reason.
    struct Case {
        const char* what;
        QString in;
        QString says;
    } cases[] = {
        {"no Label_Index", AccessFixture("jet3_cp932_text.mdb"),
         QStringLiteral("テーブル「Label_Index」がありません")},
        {"not Access", FixturePath(QStringLiteral("rev21.mdc")),
         QStringLiteral("Access 形式のファイルではありません")},
        {"missing", dir.filePath(QStringLiteral("none.mdb")), QStringLiteral("ファイルがありません")},
    };
    for (const Case& c : cases) {
        const QString target = dir.filePath(QStringLiteral("failed.mdb"));
        const BatchRun r = RunImport({c.in, target});
        EXPECT_EQ(r.exitCode, 1) << c.what;
        EXPECT_TRUE(r.err.contains(QStringLiteral("変換できませんでした")))
            << c.what << ": " << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(c.says)) << c.what << ": " << r.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(target)) << c.what;
    }
    // After all the failures only the first database is there, with no hidden temporary file
    // beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("new.mdb")});

    // One path where two are needed is a wrong command line and ends with 2.
    EXPECT_EQ(RunImport({AccessFixture("Qorvdb_ace.accdb")}).exitCode, 2);
    QProcess help;
    help.start(QStringLiteral(QORV_BATCH), {QStringLiteral("--help")});
    help.waitForFinished(60000);
    EXPECT_TRUE(
        QString::fromUtf8(help.readAllStandardOutput()).contains(QStringLiteral("import-access IN.mdb OUT.mdb")));
}

// A disk that fills while the records go in: the reason is told in the
// program's words (never the engine's English text), and no file is left.
// A named pipe in the database's place: every way in refuses it as not a
// regular file before opening it (an open would wait for a writer for ever).
TEST(AccessConversion, ANamedPipeIsRefusedWithoutBeingOpened)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("Qorvdb.mdb"));
    // Makes the pipe and starts watching it, so it has to stand before the first call that is
    // given the path.
    FifoWatch watch(fifo);
    ASSERT_TRUE(watch.made());
    // One sentence for all four ways in: reading, converting, the dialog and the command.
    const QString notRegular = QStringLiteral("通常のファイルではありません（名前付きパイプやデバイスなど）。");

    const auto read = ReadAccessLabels(fifo, MdbTools{});
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error().kind, FailureKind::NotAFile);
    EXPECT_EQ(read.error().reason, notRegular);
    const auto converted = ConvertAccessInPlace(fifo, MdbTools{});
    ASSERT_FALSE(converted);
    EXPECT_EQ(converted.error().reason, notRegular);

    LabelDocument doc = DefaultLabelDocument();
    ScriptedMessages messages;
    EXPECT_EQ(DataBaseDialog::Open(doc, messages, fifo, {}), nullptr);
    // A single message means that the refusal came in place of the question about converting.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              QStringLiteral("ラベルデータベースを開けませんでした。\n%1\n%2").arg(fifo, notRegular));
    EXPECT_EQ(messages.shown[0].icon, MsgIcon::Exclamation);

    const QString out = dir.filePath(QStringLiteral("out.mdb"));
    // Runs in another process, but the watcher sits on the pipe itself and would notice an open
    // from there too.
    const BatchRun batch = RunImport({fifo, out});
    EXPECT_EQ(batch.exitCode, 1);
    EXPECT_TRUE(batch.err.contains(notRegular)) << batch.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(out));
    // Checked last, so that it covers every attempt above.
    EXPECT_FALSE(watch.opened());
}

TEST(AccessConversion, AFullDiskIsToldInWordsAndLeavesNoFile)
{
    SmallFileSystem disk("size=96k");
    // Where the small file system cannot be mounted the test is skipped with the reason.
    if (!disk.mounted())
        GTEST_SKIP() << disk.whyNot();
    ImportedLabels labels;
    // Each record holds 600 characters of three bytes in UTF-8, so 400 records come to about
    // 720,000 bytes, far more than the 96 KiB the disk has. The space runs out while rows are
    // being written.
    for (int i = 1; i <= 400; ++i)
        labels.push_back({i, QString(300, QChar(u'曲')), QString(300, QChar(u'盤')), std::nullopt});
    const QString target = disk.dir().filePath(QStringLiteral("Qorvdb.mdb"));
    const Result<void> written = WriteImportedLabels(labels, target);
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().reason,
              QStringLiteral("ディスクがいっぱいで、データベースファイルに書き込めません。"));
    // Hidden files are listed too: neither the unfinished database nor a journal or temporary file
    // may remain.
    EXPECT_EQ(QDir(disk.dir().path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}
