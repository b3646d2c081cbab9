// PrintSheet of a full label into a PDF, in-process, for 20 and 2,000 index lines:
// through Qt's PDF writer and through the program's own.
#include "BenchMain.h"
#include "layout/PrintSheet.h"
#include "layout/SheetExport.h"
#include "platform/FontCatalogue.h"
#include "platform/RecordingPrinterSurface.h"
#include "support/Labels.h"

#include <QGuiApplication>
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
