// The spatial index of one full page of piano music (10 systems of 4
// measures, two staves, four quarter chords of one to three notes per measure
// and staff): rebuilding it, and 10,000 lookups of the elements under a point
// through the view interface.

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "core/cantoviaview.h"
#include "notes/chord.h"
#include "model/measure.h"
#include "notes/note.h"
#include "model/page.h"
#include "model/segment.h"
#include "model/stafflines.h"
#include "model/system.h"

#include "benchengine.h"

using namespace Cv;

namespace {

constexpr int systemsPerPage = 10;
constexpr int measuresPerSystem = 4;
constexpr int lookups = 10000;
constexpr double pageWidth = 2977.0;    // A4 at 360 units per inch
constexpr double pageHeight = 4208.0;

// The score owns the page, so page is valid only as long as score lives.
struct FullPage {
    std::unique_ptr<MasterScore> score;
    Page* page = nullptr;
    int elements = 0;
};

// Sets positions and boxes by hand instead of running the score's layout, which keeps the geometry
// fixed by the constants above.
FullPage makePage()
{
    FullPage fp;
    fp.score = makeEmptyScore(1, 2, systemsPerPage * measuresPerSystem);
    MasterScore* score = fp.score.get();
    const double sp = score->spatium();
    score->spatiumChanged(sp, sp);

    Page* page = new Page(score);
    page->bbox() = QRectF(0, 0, pageWidth, pageHeight);
    score->pages().append(page);
    fp.page = page;

    // 200 units stay free on either side: (2977 - 400) / 4 = 644.25 per measure.
    const double measureWidth = (pageWidth - 400.0) / measuresPerSystem;
    // Declared outside the system loop because it walks on across systems: the second system
    // starts at the fifth measure. The 40 measures created above are exactly what the loops use
    // up.
    Measure* m = score->firstMeasure();
    // Numbers the chords over the whole page, 0 to 319, and determines their height and note
    // count.
    int k = 0;
    for (int si = 0; si < systemsPerPage; ++si) {
        System* system = new System(score);
        score->systems().append(system);
        page->appendSystem(system);
        // The last system starts at 300 + 9 * 380 = 3720 and ends at 4020, still within the page
        // height of 4208.
        const double systemY = 300.0 + si * 380.0;
        system->setPos(200.0, systemY);
        system->bbox() = QRectF(0, 0, pageWidth - 400.0, 300.0);
        system->addStaves(2);
        for (int staffIdx = 0; staffIdx < 2; ++staffIdx) {
            system->staff(staffIdx)->setbbox(QRectF(0, staffIdx * 200.0, pageWidth - 400.0, 4 * sp));
        }
        for (int mi = 0; mi < measuresPerSystem; ++mi, m = m->nextMeasure()) {
            system->appendMeasure(m);
            m->setPos(mi * measureWidth, 0);
            m->bbox() = QRectF(0, 0, measureWidth, 300.0);
            for (int staffIdx = 0; staffIdx < 2; ++staffIdx) {
                if (StaffLines* lines = m->staffLines(staffIdx)) {
                    lines->setPos(0, systemY + staffIdx * 200.0);
                    lines->layout();
                }
            }
            for (int q = 0; q < 4; ++q) {
                // Both staves put their chord for this beat into the same segment.
                Segment* s = m->getSegmentR(SegmentType::ChordRest, Fraction(q, 4));
                s->setPos(40.0 + q * (measureWidth - 60.0) / 4, 0);
                for (int staffIdx = 0; staffIdx < 2; ++staffIdx, ++k) {
                    Chord* c = new Chord(score);
                    c->setTrack(staffIdx * 4);
                    c->setDurationType(TDuration(TDuration::DurationType::V_QUARTER));
                    c->setTicks(Fraction(1, 4));
                    s->add(c);
                    // As 7 and 15 share no factor, 15 successive chords take 15 different lines: k
                    // = 0, 1, 2, 3 give -4, 3, 10, 2.
                    const int base = (k * 7) % 15 - 4;   // lines -4 .. 10
                    for (int i = 0; i < 1 + k % 3; ++i) {
                        Note* n = new Note(score);
                        const int line = base - 2 * i;
                        n->setPitch(72 - line);
                        n->setLine(line);
                        c->add(n);
                    }
                    // The notes have to be in the chord by now, and the stem direction is settled
                    // before the calls that lay out the stem.
                    c->computeUp();
                    c->layoutStem1();
                    c->layout();
                    c->layoutStem();
                }
            }
        }
    }
    // Counted once the page is complete; both benchmarks report this number.
    page->scanElements(&fp.elements, [](void* data, Element*) { ++*static_cast<int*>(data); }, false);
    return fp;
}

void BM_RebuildPageIndex(benchmark::State& state)
{
    FullPage fp = makePage();
    for (auto _ : state) {
        // The page doesn't change between iterations, so each one repeats the same full rebuild.
        fp.page->doRebuildBspTree();
        benchmark::DoNotOptimize(fp.page->bspTree().nodeCount());
    }
    state.counters["elements"] = fp.elements;
    state.counters["depth"] = fp.page->bspTree().depth();
    // The rate reads as elements indexed per second.
    state.SetItemsProcessed(state.iterations() * fp.elements);
}
BENCHMARK(BM_RebuildPageIndex)->Unit(benchmark::kMicrosecond);

void BM_ElementsAt(benchmark::State& state)
{
    // Declared before the view, so the view is destroyed first, while its score still exists.
    FullPage fp = makePage();
    CantoviaView view;
    view.setScore(fp.score.get());
    // The fixed seed and the points drawn ahead of the loop give each iteration the same lookups
    // and keep random numbers out of the timing.
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> x(0.0, pageWidth);
    std::uniform_real_distribution<double> y(0.0, pageHeight);
    std::vector<QPointF> points;
    for (int i = 0; i < lookups; ++i) {
        points.emplace_back(x(rng), y(rng));
    }
    // Built before the loop, so the timing covers lookups only.
    fp.page->doRebuildBspTree();
    size_t found = 0;
    for (auto _ : state) {
        for (const QPointF& p : points) {
            found += size_t(view.elementsAt(p).size());
        }
    }
    benchmark::DoNotOptimize(found);
    state.counters["elements"] = fp.elements;
    // found adds up over all iterations: 45,000 hits in 3 iterations of 10,000 lookups give 1.5.
    state.counters["found per lookup"] = double(found) / double(state.iterations() * lookups);
    state.SetItemsProcessed(state.iterations() * lookups);
}
BENCHMARK(BM_ElementsAt)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv);
}
