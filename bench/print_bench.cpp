// PrintSheet of a full label into a PDF, in-process, for 20 and 2,000 index lines.
#include "layout/PrintSheet.h"
#include "platform/FontCatalogue.h"
#include "platform/RecordingPrinterSurface.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

namespace {

LabelDocument fullLabel(int tracks)
{
    LabelDocument d = DefaultLabelDocument();
    d.TitleText = QStringLiteral("真夜中のミニディスク\r\nMidnight MiniDisc Mix Vol.1");
    d.TitleAlign = 1;
    d.RearTitle = QStringLiteral("真夜中のミニディスク");
    d.DiscTime = QStringLiteral("74min");
    d.SourceName = QStringLiteral("CD");
    d.SealCount = 2;
    d.FrameLineStyle = 4;
    d.TitleBackColor = 0x00E0F0FF;
    d.IndexAlign = 0;
    QString index;
    for (int i = 1; i <= tracks; ++i) {
        if (i > 1)
            index += QStringLiteral("\r\n");
        index += QStringLiteral("%1 曲の名前 Track title %1").arg(i, 4, 10, QLatin1Char('0'));
    }
    d.IndexText = index;
    return d;
}

void BM_PrintSheetToPdf(benchmark::State& state)
{
    const SystemFontCatalogue fonts;
    const LabelDocument doc = fullLabel(int(state.range(0)));
    qint64 bytes = 0;
    for (auto _ : state) {
        const QByteArray pdf = RenderSheetPdf(doc, fonts, QPageSize(QPageSize::A4));
        bytes = pdf.size();
        benchmark::DoNotOptimize(pdf.constData());
    }
    state.counters["pdf_bytes"] = double(bytes);
}
BENCHMARK(BM_PrintSheetToPdf)->Arg(20)->Arg(2000)->Unit(benchmark::kMillisecond);

// The sheet's steps alone, without fonts or a device.
void BM_PrintSheetRecorded(benchmark::State& state)
{
    const LabelDocument doc = fullLabel(int(state.range(0)));
    for (auto _ : state) {
        RecordingPrinterSurface surface;
        PrintSheet(doc, surface);
        benchmark::DoNotOptimize(surface.texts.data());
    }
}
BENCHMARK(BM_PrintSheetRecorded)->Arg(20)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
