// Opening the editors and the database dialog on a title or index of one
// very long line, up to what a label file can hold.
#include "BenchMain.h"
#include "database/DataBaseDialog.h"
#include "editors/IndexDialog.h"
#include "editors/TitleDialog.h"
#include "layout/PreviewLayout.h"
#include "layout/PreviewPainter.h"
#include "support/Scripted.h"
#include "support/ScriptedEditors.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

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

// Builds the dialog, shows it and lets it paint once, as the user sees it open.
template <typename Dialog>
void openEditor(benchmark::State& state, QString LabelDocument::*field)
{
    ScriptedEditors e;
    e.doc.*field = oneLine(state.range(0));
    for (auto _ : state) {
        Dialog d(e.doc, e.services);
        d.show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(d.template findChild<QPlainTextEdit*>());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0) * 2);
}

void BM_TitleEditorOpen(benchmark::State& state) { openEditor<TitleDialog>(state, &LabelDocument::TitleText); }
void BM_IndexEditorOpen(benchmark::State& state) { openEditor<IndexDialog>(state, &LabelDocument::IndexText); }

// 16 MiB of CP932 text holds up to 16 Mi characters of one byte, 8 Mi of two.
void LongLineLengths(benchmark::internal::Benchmark* b)
{
    b->Arg(200'000)->Arg(1 << 20)->Arg(8 << 20)->Arg(16 << 20)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_TitleEditorOpen)->Apply(LongLineLengths);
BENCHMARK(BM_IndexEditorOpen)->Apply(LongLineLengths);

// The database dialog opened on a table whose one record has such a title.
void BM_DatabaseDialogOpen(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Qorvdb.mdb"));
    if (!LabelDatabase::createEmpty(path))
        qFatal("cannot create the database");
    ScriptedEditors e;
    {
        auto r = LabelDatabase::open(path);
        if (!r || !(*r)->add({oneLine(state.range(0)), QStringLiteral("1. 一曲目"), QStringLiteral("背")}))
            qFatal("cannot fill the database");
    }
    for (auto _ : state) {
        std::unique_ptr<DataBaseDialog> d(DataBaseDialog::Open(e.doc, e.messages, path, {}));
        if (!d)
            qFatal("cannot open the database");
        d->show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(d->database().size());
    }
}
BENCHMARK(BM_DatabaseDialogOpen)->Apply(LongLineLengths);

// For comparison: the main window's preview of such a title after an editor
// closed (laid out and painted at 96 dpi; the title area cuts it off).
void BM_PreviewOfTitle(benchmark::State& state)
{
    ScriptedEditors e;
    e.doc.TitleText = oneLine(state.range(0));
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
BENCHMARK(BM_PreviewOfTitle)->Arg(200'000)->Arg(1 << 20)->Arg(16 << 20)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return RunBenchmarks<QApplication>(argc, argv);
}
