// PrintSheet of a full label into a PDF, in-process, for 20 and 2,000 index lines:
// through Qt's PDF writer and through the program's own; and 1 or 100 label sets in one PDF.
#include "BenchMain.h"
#include "document/LabelFile.h"
#include "fonts/FontCatalogue.h"
#include "layout/PrintSheet.h"
#include "layout/SheetExport.h"
#include "print/RecordingPrinterSurface.h"
#include "support/Labels.h"

#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void BM_PrintSheetToPdf(benchmark::State& state)
{
    const SystemFontCatalogue fonts;
    const LabelDocument doc = FullLabel(int(state.range(0)));
    qint64 bytes = 0;
    for (auto _ : state) {
        const QByteArray pdf = RenderSheetPdf(doc, fonts, QPageSize(QPageSize::A4));
        bytes = pdf.size();
        benchmark::DoNotOptimize(pdf.constData());
    }
    state.counters["pdf_bytes"] = double(bytes);
}
BENCHMARK(BM_PrintSheetToPdf)->Arg(20)->Arg(2000)->Unit(benchmark::kMillisecond);

// The same sheet through the program's own PDF writer (the batch tool's and the File menu's PDF).
void BM_SheetExportPdf(benchmark::State& state)
{
    const SystemFontCatalogue fonts;
    const LabelDocument doc = FullLabel(int(state.range(0)));
    qint64 bytes = 0;
    for (auto _ : state) {
        const QByteArray pdf = SheetExport::Pdf(doc, fonts);
        bytes = pdf.size();
        benchmark::DoNotOptimize(pdf.constData());
    }
    state.counters["pdf_bytes"] = double(bytes);
}
BENCHMARK(BM_SheetExportPdf)->Arg(20)->Arg(2000)->Unit(benchmark::kMillisecond);

// N label sets, each its own title, in one PDF two to a page: 100 should take
// well under ten times one (the faces are embedded once, not per set).
void BM_CollectionPdf(benchmark::State& state)
{
    const SystemFontCatalogue fonts;
    std::vector<LabelDocument> sets;
    for (int i = 0; i < int(state.range(0)); ++i) {
        LabelDocument doc = FullLabel(20);
        doc.TitleText = QStringLiteral("Disc %1").arg(i + 1);
        sets.push_back(doc);
    }
    qint64 bytes = 0;
    for (auto _ : state) {
        const QByteArray pdf = SheetExport::CollectionPdf(sets, fonts, 2);
        bytes = pdf.size();
        benchmark::DoNotOptimize(pdf.constData());
    }
    state.counters["pdf_bytes"] = double(bytes);
}
BENCHMARK(BM_CollectionPdf)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);

// The same through qorv95-batch, start to end, as a user runs it: the measure
// of "100 sets in under ten times one".
void BM_BatchCollectionPdf(benchmark::State& state)
{
    QTemporaryDir dir;
    QStringList args{QStringLiteral("pdf")};
    for (int i = 0; i < int(state.range(0)); ++i) {
        LabelDocument doc = FullLabel(20);
        doc.TitleText = QStringLiteral("Disc %1").arg(i + 1);
        const QString path = dir.filePath(QStringLiteral("disc%1.mdc").arg(i + 1));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(LabelFile::Serialize(doc)) < 0) {
            state.SkipWithError("cannot write the label files");
            return;
        }
        args << path;
    }
    args << QStringLiteral("-o") << dir.filePath(QStringLiteral("all.pdf"));
    for (auto _ : state) {
        QProcess p;
        p.start(QStringLiteral(QORV_BATCH), args);
        if (!p.waitForFinished(120000) || p.exitCode() != 0) {
            state.SkipWithError("qorv95-batch failed");
            return;
        }
    }
}
BENCHMARK(BM_BatchCollectionPdf)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

// The sheet's steps alone, without fonts or a device.
void BM_PrintSheetRecorded(benchmark::State& state)
{
    const LabelDocument doc = FullLabel(int(state.range(0)));
    for (auto _ : state) {
        RecordingPrinterSurface surface;
        PrintSheet(doc, surface);
        benchmark::DoNotOptimize(surface.texts.data());
    }
}
BENCHMARK(BM_PrintSheetRecorded)->Arg(20)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks<QGuiApplication>(argc, argv); }
