// Label file, layout and preview painting: the work behind every load, save
// and activation of the main window.
#include "BenchMain.h"
#include "document/LabelFile.h"
#include "fonts/FontCatalogue.h"
#include "layout/PreviewLayout.h"
#include "layout/PreviewPainter.h"
#include "platform/Messages.h"
#include "support/Labels.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Gives RedrawPreview() a message service that returns immediately, so a message during layout
// cannot stop the run at a box.
class SilentMessages : public MessageService {
public:
    MsgAnswer show(const QString&, const QString&, MsgButtons, MsgIcon) override { return MsgAnswer::Ok; }
};

// Each pass reads the file the pass before it wrote; the save ahead of the loop supplies the first
// one.
void LoadAndSave(benchmark::State& state)
{
    QTemporaryDir dir;
    EditorState es;
    // QTemporaryDir::path() has no slash at its end, so it is added here to make CurrentDir a
    // complete prefix for the file name.
    es.CurrentDir = dir.path() + u'/';
    es.CurrentFileName = QStringLiteral("bench.mdc");
    LabelDocument doc = FullLabel(int(state.range(0)));
    // No return is needed: once SkipWithError() has been called, the loop over state runs no pass.
    if (!LabelFile::SaveLabelFile(doc, es))
        state.SkipWithError("cannot save");
    for (auto _ : state) {
        // A new default document for every pass, so that no text from the previous load is left in
        // it. Making it is part of the time.
        LabelDocument loaded = DefaultLabelDocument();
        auto in = LabelFile::LoadLabelFile(loaded, es);
        auto out = LabelFile::SaveLabelFile(loaded, es);
        benchmark::DoNotOptimize(in.ok() && out.ok());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(LoadAndSave)->Arg(20)->Arg(2000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void LoadOnly(benchmark::State& state)
{
    QTemporaryDir dir;
    EditorState es;
    es.CurrentDir = dir.path() + u'/';
    es.CurrentFileName = QStringLiteral("bench.mdc");
    // Written once, outside the timing; the loop only reads it.
    if (!LabelFile::SaveLabelFile(FullLabel(20), es))
        state.SkipWithError("cannot save");
    for (auto _ : state) {
        LabelDocument loaded = DefaultLabelDocument();
        benchmark::DoNotOptimize(LabelFile::LoadLabelFile(loaded, es).ok());
    }
}
BENCHMARK(LoadOnly)->Unit(benchmark::kMicrosecond);

// Atomic save: temporary file, flush to disk, rename.
void SaveOnly(benchmark::State& state)
{
    QTemporaryDir dir;
    EditorState es;
    es.CurrentDir = dir.path() + u'/';
    es.CurrentFileName = QStringLiteral("bench.mdc");
    // Built before the loop, so that the time is that of SaveLabelFile() alone.
    const LabelDocument doc = FullLabel(20);
    for (auto _ : state)
        benchmark::DoNotOptimize(LabelFile::SaveLabelFile(doc, es).ok());
}
BENCHMARK(SaveOnly)->Unit(benchmark::kMicrosecond);

// Parse and serialise alone, without the file system.
void ParseAndSerialize(benchmark::State& state)
{
    // The input bytes are made once. Each pass then parses them into a fresh document and
    // serialises that document again.
    const QByteArray bytes = LabelFile::Serialize(FullLabel(int(state.range(0))));
    for (auto _ : state) {
        LabelDocument d = DefaultLabelDocument();
        auto r = LabelFile::ParseBytes(bytes, d);
        // The size and the parse result are joined into one value so that the compiler can drop
        // neither half of the work.
        benchmark::DoNotOptimize(LabelFile::Serialize(d).size() + int(r.ok()));
    }
}
BENCHMARK(ParseAndSerialize)->Arg(20)->Arg(2000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void Redraw(benchmark::State& state)
{
    SystemFontCatalogue fonts;
    SilentMessages messages;
    LabelDocument doc = FullLabel(int(state.range(0)));
    // The elements are kept from pass to pass, so from the second pass on the layout goes over an
    // already filled preview, as in a window that is redrawn.
    PreviewElements el = PreviewElements::DesignState();
    for (auto _ : state) {
        RedrawPreview(doc, el, fonts, messages);
        benchmark::DoNotOptimize(el.txtAC.text.size());
    }
}
BENCHMARK(Redraw)->Arg(20)->Arg(2000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void PaintCanvas(benchmark::State& state)
{
    SystemFontCatalogue fonts;
    SilentMessages messages;
    LabelDocument doc = FullLabel(int(state.range(0)));
    PreviewElements el = PreviewElements::DesignState();
    // Laid out once before the loop: only the painting is timed here, while Redraw above times
    // only the layout.
    RedrawPreview(doc, el, fonts, messages);
    const QPalette pal = QGuiApplication::palette();
    for (auto _ : state) {
        // Render() returns a new image each time, so creating it counts along with the painting.
        QImage img = PreviewPainter::Render(el, 96, fonts, pal);
        benchmark::DoNotOptimize(img.bits());
    }
}
BENCHMARK(PaintCanvas)->Arg(20)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

// Fonts and the palette need a QGuiApplication; a QCoreApplication would not do.
int main(int argc, char** argv) { return RunBenchmarks<QGuiApplication>(argc, argv); }
