// Opening the editors and the database dialog on a title or index of one
// very long line, of many short lines and of both, up to what a label file
// can hold. "MiB" is what the open dialog holds beyond the process before it,
// "PeakMiB" the process's peak while it opened, beyond the same.
#include "BenchMain.h"
#include "database/DataBaseDialog.h"
#include "editors/DiscDialogs.h"
#include "editors/IndexDialog.h"
#include "editors/TitleDialog.h"
#include "layout/PreviewLayout.h"
#include "layout/PreviewPainter.h"
#include "support/Labels.h"
#include "support/Scripted.h"
#include "support/ScriptedEditors.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextCursor>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <type_traits>
#include <unistd.h>

namespace {

// One line of mixed Japanese and Latin text, `chars` characters long.
QString oneLine(qsizetype chars)
{
    const QString piece = QStringLiteral("夏の日の思い出 Summer Memories ");
    QString s;
    s.reserve(chars);
    while (s.size() < chars)
        s += piece;
    s.truncate(chars);
    return s;
}

// `chars` characters of short lines ("1", "12", "", as a long index has them), CR LF between them.
QString shortLines(qsizetype chars)
{
    QString s;
    s.reserve(chars + 4);
    for (int i = 0; s.size() < chars; ++i)
        s += QString::number(i % 100).left(i % 3) + QStringLiteral("\r\n");
    s.truncate(chars);
    return s;
}

// Half one long line, half short lines, in turns of 64 Ki characters.
QString mixed(qsizetype chars)
{
    QString s;
    s.reserve(chars);
    while (s.size() < chars)
        s += oneLine(1 << 15) + QStringLiteral("\r\n") + shortLines(1 << 15);
    s.truncate(chars);
    return s;
}

enum Shape { OneLine, ShortLines, Mixed };

QString text(Shape shape, qsizetype chars)
{
    return shape == OneLine ? oneLine(chars) : shape == ShortLines ? shortLines(chars) : mixed(chars);
}

double residentMiB()
{
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The process's peak resident memory since the last resetPeak().
double peakMiB()
{
    double kib = 0;
    if (FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f))
            if (std::sscanf(line, "VmHWM: %lf", &kib) == 1)
                break;
        std::fclose(f);
    }
    return kib / 1024.0;
}

// So that the peak is the dialog's, not that of the text and the file made for it.
void resetPeak()
{
    if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}

template <typename Dialog>
std::unique_ptr<Dialog> makeDialog(ScriptedEditors& e)
{
    if constexpr (std::is_constructible_v<Dialog, LabelDocument&, const EditorServices&>)
        return std::make_unique<Dialog>(e.doc, e.services);
    else
        return std::make_unique<Dialog>(e.doc);
}

// Builds the dialog, shows it and lets it paint once, as the user sees it open.
template <typename Dialog>
void openEditor(benchmark::State& state, QString LabelDocument::*field, Shape shape)
{
    ScriptedEditors e;
    e.doc.*field = text(shape, state.range(0));
    double held = 0, peak = 0;
    for (auto _ : state) {
        resetPeak();
        const double before = residentMiB();
        auto d = makeDialog<Dialog>(e);
        d->show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(d->isVisible());
        held = std::max(held, residentMiB() - before);
        peak = std::max(peak, peakMiB() - before);
    }
    state.counters["PeakMiB"] = peak;
    state.SetBytesProcessed(state.iterations() * state.range(0) * 2);
    state.counters["MiB"] = held;
}

void BM_TitleEditorOpen(benchmark::State& state)
{
    openEditor<TitleDialog>(state, &LabelDocument::TitleText, OneLine);
}
void BM_IndexEditorOpen(benchmark::State& state)
{
    openEditor<IndexDialog>(state, &LabelDocument::IndexText, OneLine);
}
void BM_TitleEditorOpenShortLines(benchmark::State& state)
{
    openEditor<TitleDialog>(state, &LabelDocument::TitleText, ShortLines);
}
void BM_IndexEditorOpenShortLines(benchmark::State& state)
{
    openEditor<IndexDialog>(state, &LabelDocument::IndexText, ShortLines);
}
void BM_IndexEditorOpenMixed(benchmark::State& state)
{
    openEditor<IndexDialog>(state, &LabelDocument::IndexText, Mixed);
}

// 16 MiB of CP932 text holds up to 16 Mi characters of one byte, 8 Mi of two.
void LongLineLengths(benchmark::internal::Benchmark* b)
{
    b->Arg(200'000)->Arg(1 << 20)->Arg(8 << 20)->Arg(16 << 20)->Unit(benchmark::kMillisecond);
}

// The spine (and MD seal) editor and the disc time and source editor, with such a text in each of their boxes.
void BM_RearEditorOpen(benchmark::State& state)
{
    openEditor<RearDialog>(state, &LabelDocument::RearTitle, Shape(state.range(1)));
}
void BM_TimeSourceEditorOpen(benchmark::State& state)
{
    openEditor<TimeSourceDialog>(state, &LabelDocument::SourceName, Shape(state.range(1)));
}

BENCHMARK(BM_TitleEditorOpen)->Apply(LongLineLengths);
BENCHMARK(BM_IndexEditorOpen)->Apply(LongLineLengths);
BENCHMARK(BM_TitleEditorOpenShortLines)->Apply(LongLineLengths);
BENCHMARK(BM_IndexEditorOpenShortLines)->Apply(LongLineLengths);
BENCHMARK(BM_IndexEditorOpenMixed)->Apply(LongLineLengths);
BENCHMARK(BM_RearEditorOpen)
    ->ArgNames({"", "Shape"})
    ->ArgsProduct({{1 << 20, 16 << 20}, {OneLine, ShortLines, Mixed}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TimeSourceEditorOpen)
    ->ArgNames({"", "Shape"})
    ->ArgsProduct({{1 << 20, 16 << 20}, {OneLine, ShortLines, Mixed}})
    ->Unit(benchmark::kMillisecond);

// The database dialog opened on a table whose one record has such a title.
void databaseDialogOpen(benchmark::State& state, Shape shape)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Qorvdb.mdb"));
    if (!LabelDatabase::createEmpty(path))
        qFatal("cannot create the database");
    ScriptedEditors e;
    {
        auto r = LabelDatabase::open(path);
        if (!r || !(*r)->add({text(shape, state.range(0)), QStringLiteral("1. 一曲目"), QStringLiteral("背")}))
            qFatal("cannot fill the database");
    }
    double held = 0, peak = 0;
    for (auto _ : state) {
        resetPeak();
        const double before = residentMiB();
        std::unique_ptr<DataBaseDialog> d(DataBaseDialog::Open(e.doc, e.messages, path, {}));
        if (!d)
            qFatal("cannot open the database");
        d->show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(d->database().size());
        held = std::max(held, residentMiB() - before);
        peak = std::max(peak, peakMiB() - before);
    }
    state.counters["PeakMiB"] = peak;
    state.counters["MiB"] = held;
}
void BM_DatabaseDialogOpen(benchmark::State& state) { databaseDialogOpen(state, OneLine); }
void BM_DatabaseDialogOpenShortLines(benchmark::State& state) { databaseDialogOpen(state, ShortLines); }
void BM_DatabaseDialogOpenMixed(benchmark::State& state) { databaseDialogOpen(state, Mixed); }
BENCHMARK(BM_DatabaseDialogOpen)->Apply(LongLineLengths);
BENCHMARK(BM_DatabaseDialogOpenShortLines)->Apply(LongLineLengths);
BENCHMARK(BM_DatabaseDialogOpenMixed)->Apply(LongLineLengths);

// For comparison: the main window's preview of such a text after an editor
// closed (laid out and painted at 96 dpi; the text areas cut it off).
void previewOf(benchmark::State& state, QString LabelDocument::*field, Shape shape)
{
    ScriptedEditors e;
    e.doc.*field = text(shape, state.range(0));
    PreviewElements el = PreviewElements::DesignState();
    const double pxPerMm = 96 / 25.4;
    const QSizeF mm = PreviewPainter::CanvasSizeMm();
    QImage image(int(mm.width() * pxPerMm) + 1, int(mm.height() * pxPerMm) + 1, QImage::Format_RGB32);
    for (auto _ : state) {
        RedrawPreview(e.doc, el, e.fonts, e.messages);
        QPainter p(&image);
        PreviewPainter::Paint(p, el, pxPerMm, e.fonts, QApplication::palette());
    }
}
void BM_PreviewOfTitle(benchmark::State& state) { previewOf(state, &LabelDocument::TitleText, OneLine); }
void BM_PreviewOfIndexShortLines(benchmark::State& state)
{
    previewOf(state, &LabelDocument::IndexText, ShortLines);
}
BENCHMARK(BM_PreviewOfTitle)->Arg(200'000)->Arg(1 << 20)->Arg(16 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewOfIndexShortLines)->Arg(200'000)->Arg(1 << 20)->Arg(16 << 20)->Unit(benchmark::kMillisecond);

// What the user waits for after 了解 in an editor: the text stored, the
// preview laid out again and the sheet painted at 96 dpi. The label has every
// part filled (title, rear title, index, disc time, source); `Edited` types one
// character before 了解, so the text goes back through the box's conversion.
enum Change { Unchanged, Edited };

template <typename Dialog>
void okToSheet(benchmark::State& state, LabelDocument doc, Change change)
{
    ScriptedEditors e;
    e.doc = std::move(doc);
    PreviewElements el = PreviewElements::DesignState();
    const double pxPerMm = 96 / 25.4;
    const QSizeF mm = PreviewPainter::CanvasSizeMm();
    QImage image(int(mm.width() * pxPerMm) + 1, int(mm.height() * pxPerMm) + 1, QImage::Format_RGB32);
    RedrawPreview(e.doc, el, e.fonts, e.messages);
    for (auto _ : state) {
        state.PauseTiming();
        auto d = std::make_unique<Dialog>(e.doc, e.services);
        d->show();
        QCoreApplication::processEvents();
        if (change == Edited) {
            auto* box = d->template findChild<QPlainTextEdit*>();
            QTextCursor c = box->textCursor();
            c.movePosition(QTextCursor::End);
            c.insertText(QStringLiteral("x"));
        }
        state.ResumeTiming();
        d->okButton()->click();
        RedrawPreview(e.doc, el, e.fonts, e.messages);
        QPainter p(&image);
        PreviewPainter::Paint(p, el, pxPerMm, e.fonts, QApplication::palette());
        p.end();
        state.PauseTiming();
        if (d->result() != QDialog::Accepted)
            state.SkipWithError("了解 did not close the editor");
        d.reset();
        state.ResumeTiming();
    }
}
void BM_OkToSheetIndex20000(benchmark::State& state)
{
    okToSheet<IndexDialog>(state, FullLabel(20'000), Change(state.range(0)));
}
void BM_OkToSheetTitle16Mi(benchmark::State& state)
{
    LabelDocument doc = FullLabel(20'000);
    doc.TitleText = oneLine(16 << 20);
    okToSheet<TitleDialog>(state, std::move(doc), Change(state.range(0)));
}
void BM_OkToSheetIndex16MiShortLines(benchmark::State& state)
{
    LabelDocument doc = FullLabel();
    doc.IndexText = shortLines(16 << 20);
    okToSheet<IndexDialog>(state, std::move(doc), Change(state.range(0)));
}
BENCHMARK(BM_OkToSheetIndex20000)->ArgName("Edited")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OkToSheetTitle16Mi)->ArgName("Edited")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OkToSheetIndex16MiShortLines)->ArgName("Edited")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return RunBenchmarks<QApplication>(argc, argv);
}
