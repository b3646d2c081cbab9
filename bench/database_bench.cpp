// The label database on a file of 100,000 records: opening the dialog, the
// two searches and adding a record.
#include "BenchMain.h"
#include "database/DataBaseDialog.h"
#include "platform/Messages.h"
#include "support/Labels.h"

#include <QApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// The count sets more than the size of the file: titleOf() gives record kRecords - 1, here 99999,
// the one title that the search for the last record looks for.
constexpr int kRecords = 100000;

// Answers at once instead of opening a box, so no modal dialog can hold up a run that nobody
// watches. The calls are counted because a message is the sign that adding or loading went wrong.
class SilentMessages : public MessageService {
public:
    int shown = 0;
    MsgAnswer show(const QString&, const QString&, MsgButtons, MsgIcon) override
    {
        ++shown;
        return MsgAnswer::No;
    }
};

// The title of record i; every 10,000th names a "夏" disc, the last one is unique.
QString titleOf(int i)
{
    // No other title contains "最後の", so a search for it has to pass the 99,999 records before this
    // one.
    if (i == kRecords - 1)
        return QStringLiteral("最後の一枚\r\nラスト");
    // The first arg() replaces both %1 marks and the second fills %2. The remainder is 5000 for i
    // = 5000, 15000 and so on up to 95000, which makes ten "夏" titles; the other titles of this
    // form say "冬".
    return QStringLiteral("第%1巻 %2のアルバム\r\nDisc %1")
        .arg(i)
        .arg(i % 10000 == 5000 ? QStringLiteral("夏") : QStringLiteral("冬"));
}

// Members are initialised in the order they are declared: path is built from dir, so dir has to
// stay above it.
struct Fixture {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("Qorvdb.mdb"));
    LabelDocument doc = DefaultLabelDocument();
    SilentMessages messages;

    Fixture()
    {
        if (!LabelDatabase::createEmpty(path))
            qFatal("cannot create the database");
        {
            // The connection and the query live in this inner block so that both are gone before
            // removeDatabase() below; Qt warns about a connection still in use when a QSqlDatabase
            // or a query on it survives.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fill"));
            db.setDatabaseName(path);
            db.open();
            QSqlQuery q(db);
            // One transaction around all the inserts. Without it SQLite would commit each of the
            // 100,000 rows on its own, and the set-up would take far longer.
            q.exec(QStringLiteral("BEGIN"));
            // Index is an SQL keyword and has to be quoted as a column name. The three
            // addBindValue() calls below fill the question marks by position, so their order must
            // follow this column list.
            q.prepare(QStringLiteral("INSERT INTO Label_Index (Title, \"Index\", Rear) VALUES (?, ?, ?)"));
            for (int i = 0; i < kRecords; ++i) {
                q.addBindValue(titleOf(i));
                q.addBindValue(QStringLiteral("1. 一曲目\r\n2. 二曲目\r\n3. 三曲目\r\n4. 四曲目"));
                q.addBindValue(QStringLiteral("背のタイトル %1").arg(i));
                q.exec();
            }
            q.exec(QStringLiteral("COMMIT"));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("fill"));
    }
};

Fixture& fixture()
{
    // Built by the first call and shared by the benchmarks after it, so records added by one stay
    // in the table for those that run later. The searches are registered before the benchmarks
    // that add.
    static Fixture f;
    return f;
}

std::unique_ptr<DataBaseDialog> openDialog()
{
    Fixture& f = fixture();
    std::unique_ptr<DataBaseDialog> d(DataBaseDialog::Open(f.doc, f.messages, f.path, {}));
    if (!d)
        qFatal("cannot open the database");
    return d;
}

void BM_OpenDialog(benchmark::State& state)
{
    for (auto _ : state) {
        // The dialog is destroyed at the end of each pass, so closing it is part of the measured
        // time.
        auto d = openDialog();
        benchmark::DoNotOptimize(d->database().size());
    }
}
BENCHMARK(BM_OpenDialog)->Unit(benchmark::kMillisecond);

// What follows the opening in the first idle moment: reading the titles.
void BM_OpenDialogAndPrepareSearch(benchmark::State& state)
{
    for (auto _ : state) {
        auto d = openDialog();
        (void)d->database().prepareSearch();
        benchmark::DoNotOptimize(d->database().size());
    }
}
BENCHMARK(BM_OpenDialogAndPrepareSearch)->Unit(benchmark::kMillisecond);

// "検索開始" whose only match is the last record: the whole table is read.
void BM_SearchFirst_LastRecord(benchmark::State& state)
{
    auto d = openDialog();
    bool found = false;
    for (auto _ : state) {
        // A failed search counts as NotFound here, so an error ends in the "not found" report
        // below and not in a good time.
        found = d->database().findFirst(QStringLiteral("最後の")).valueOr(SearchResult::NotFound) ==
                SearchResult::Found;
        benchmark::DoNotOptimize(found);
    }
    if (!found)
        state.SkipWithError("not found");
}
BENCHMARK(BM_SearchFirst_LastRecord)->Unit(benchmark::kMillisecond);

// "検索開始" that finds nothing.
void BM_SearchFirst_NotFound(benchmark::State& state)
{
    auto d = openDialog();
    // The defaults are the other way round from the benchmark above: found starts as true and a
    // failed search counts as Found, so only a real NotFound passes.
    bool found = true;
    for (auto _ : state)
        found = d->database().findFirst(QStringLiteral("見つからない")).valueOr(SearchResult::Found) ==
                SearchResult::Found;
    if (found)
        state.SkipWithError("found");
}
BENCHMARK(BM_SearchFirst_NotFound)->Unit(benchmark::kMillisecond);

// "次を検索" from one "夏" disc to the next, 10,000 records on.
void BM_SearchNext(benchmark::State& state)
{
    auto d = openDialog();
    bool found = false;
    found = d->database().findFirst(QStringLiteral("夏")).valueOr(SearchResult::NotFound) == SearchResult::Found;
    for (auto _ : state) {
        found = d->database().findNext(QStringLiteral("夏")).valueOr(SearchResult::NotFound) ==
                SearchResult::Found;
        // After the last "夏" title there is no next one, so the search goes back to the first
        // match with the clock stopped. Only the findNext() calls are timed.
        if (!found) {
            state.PauseTiming();
            found = d->database().findFirst(QStringLiteral("夏")).valueOr(SearchResult::NotFound) ==
                    SearchResult::Found;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_SearchNext)->Unit(benchmark::kMillisecond);

// "データベース追加": one write transaction on the 100,000-record file.
void BM_AddRecord(benchmark::State& state)
{
    auto d = openDialog();
    Fixture& f = fixture();
    for (auto _ : state) {
        // The dialog was opened on f.doc, so what is set here is what addRecord() stores.
        f.doc.TitleText = QStringLiteral("追加した一枚");
        d->addRecord();
    }
    if (f.messages.shown != 0)
        state.SkipWithError("a message was shown");
}
BENCHMARK(BM_AddRecord)->Unit(benchmark::kMillisecond);

// Storing the label set and loading it back, with a 20 and a 2,000-line index.
void BM_AddThenLoad(benchmark::State& state)
{
    auto d = openDialog();
    Fixture& f = fixture();
    const LabelDocument label = FullLabel(int(state.range(0)));
    for (auto _ : state) {
        f.doc.TitleText = label.TitleText;
        f.doc.IndexText = label.IndexText;
        f.doc.RearTitle = label.RearTitle;
        d->addRecord();
        // Emptied so that the text compared after the loop can only have come from loadRecord(),
        // not from the assignment above.
        f.doc.IndexText.clear();
        d->loadRecord();
        benchmark::DoNotOptimize(f.doc.IndexText.size());
    }
    // The message count belongs to the shared fixture and is not reset, so a message in an earlier
    // benchmark also ends up here.
    if (f.messages.shown != 0 || f.doc.IndexText != label.IndexText)
        state.SkipWithError("the record did not come back");
}
BENCHMARK(BM_AddThenLoad)->Arg(20)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // Set without asking, so RunBenchmarks() finds the variable filled and a platform chosen by
    // the caller does not apply to this program.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return RunBenchmarks<QApplication>(argc, argv, [] { fixture(); });  // build the file before anything is timed
}
