// Loading a score font (every symbol measured, metadata read) and drawing glyphs on screen.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "symbols/scorefont.h"
#include "symbols/sym.h"

using namespace Cv;

// A new font object is made on every pass, so nothing loaded into an earlier object is reused; its
// destruction is timed as well.
static void BM_LoadBravura(benchmark::State& state)
{
    for (auto _ : state) {
        ScoreFont f("Bravura", "Bravura", ":/fonts/bravura/", "Bravura.otf", "bravura_metadata.json");
        f.load();
        benchmark::DoNotOptimize(f.sym(SymId::noteheadBlack).bbox());
    }
}
BENCHMARK(BM_LoadBravura)->Unit(benchmark::kMillisecond);

// The drawing loops index this with i % 10, so it must keep at least ten entries.
static const SymId drawn[] = {
    SymId::noteheadBlack, SymId::noteheadHalf, SymId::accidentalSharp, SymId::accidentalFlat,
    SymId::accidentalNatural, SymId::gClef, SymId::fClef, SymId::rest8th, SymId::flag8thUp,
    SymId::augmentationDot,
};

// 10,000 glyphs from the pixmap cache, the usual case while a score is shown.
static void BM_Draw10000Glyphs(benchmark::State& state)
{
    const ScoreFont* f = ScoreFont::fallbackFont();
    QImage img(1000, 1000, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setPen(Qt::black);
    for (auto _ : state) {
        // The positions stay inside the image: x runs from 50 to 949 and y from 100 to 892. Glyph
        // 250 lands at x = 50 + 9250 % 900 = 300 and y = 100 + 2 * 8 = 116.
        for (int i = 0; i < 10000; ++i)
            f->draw(drawn[i % 10], &p, 1.0, QPointF(50 + (i * 37) % 900, 100 + (i / 100) * 8 % 800));
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Draw10000Glyphs)->Unit(benchmark::kMillisecond);

// 10,000 glyphs each rendered anew: every draw has a colour not in the cache.
static void BM_Draw10000GlyphsUncached(benchmark::State& state)
{
    const ScoreFont* f = ScoreFont::fallbackFont();
    QImage img(1000, 1000, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    QPainter p(&img);
    // Counts on across the passes instead of restarting with i, so within one run a colour returns
    // only after 16,777,216 draws.
    int n = 0;
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i, ++n) {
            // The mask keeps the 24 colour bits, and fromRgb ignores alpha, so every pen is
            // opaque.
            p.setPen(QColor::fromRgb(QRgb(n & 0xffffff)));
            f->draw(drawn[i % 10], &p, 1.0, QPointF(50 + (i * 37) % 900, 100 + (i / 100) * 8 % 800));
        }
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Draw10000GlyphsUncached)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Must be set before the application object is made, because that is when Qt picks its
    // platform; no display is then needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Comes before the benchmarks run, since the drawing ones ask for the fallback font.
    initScoreFonts();
    benchmark::Initialize(&argc, argv);
    // Initialize has removed the library's own flags by now, so anything left is a mistyped option
    // and ends the program before a benchmark runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
