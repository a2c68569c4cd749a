// Stem direction, stems and chord layout for every chord of a 1000-measure
// piano score: two staves, four quarter chords of one to three notes per
// measure and staff, some with ledger lines and dots.

#include <benchmark/benchmark.h>

#include <memory>

#include <QGuiApplication>

#include "core/canzo.h"
#include "notes/chord.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "notes/note.h"
#include "model/part.h"
#include "core/property.h"
#include "model/segment.h"
#include "model/staff.h"
#include "maps/timesigmap.h"

#include "benchengine.h"

using namespace Cv;

namespace {

constexpr int measures = 1000;

// Places the notes by hand, as no score layout runs here. k counts chords across both staves and
// drives every variation, so each call builds the same music.
std::unique_ptr<MasterScore> makeScore()
{
    auto score = makeEmptyScore(1, 2, measures);
    const double sp = score->spatium();
    score->spatiumChanged(sp, sp);
    int k = 0;
    for (Measure* m = score->firstMeasure(); m; m = m->nextMeasure()) {
        for (int q = 0; q < 4; ++q) {
            Segment* s = m->getSegmentR(SegmentType::ChordRest, Fraction(q, 4));
            for (int staffIdx = 0; staffIdx < 2; ++staffIdx, ++k) {
                Chord* c = new Chord(score.get());
                c->setTrack(staffIdx * 4);
                TDuration d(TDuration::DurationType::V_QUARTER);
                d.setDots(k % 5 == 0 ? 1 : 0);
                c->setDurationType(d);
                // The ticks stay a plain quarter even under a dot, so four chords still fill the
                // measure.
                c->setTicks(Fraction(1, 4));
                s->add(c);
                const int notes = 1 + k % 3;
                // 7 and 15 share no factor, so 15 chords in a row start on 15 different lines; k =
                // 11 gives 77 % 15 - 4 = -2 and notes on lines -2, -4 and -6.
                const int base = (k * 7) % 15 - 4;   // lines -4 .. 10
                for (int i = 0; i < notes; ++i) {
                    Note* n = new Note(score.get());
                    const int line = base - 2 * i;
                    n->setPitch(72 - line);
                    n->setLine(line);
                    c->add(n);
                    n->setPos(0.0, line * sp * 0.5);
                }
            }
        }
    }
    return score;
}

// Tracks 0 and 4 are the first voice of each staff. They must hold nothing but chords, as the cast
// does not check for a rest.
template<typename F>
void forEachChord(MasterScore* score, F f)
{
    for (Measure* m = score->firstMeasure(); m; m = m->nextMeasure()) {
        for (Segment* s = m->first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
            for (int track : { 0, 4 }) {
                if (Element* e = s->element(track)) {
                    f(static_cast<Chord*>(e));
                }
            }
        }
    }
}

void BM_LayoutChords(benchmark::State& state)
{
    // Built once, outside the timed loop, so passes after the first lay out the same chords again.
    auto score = makeScore();
    for (auto _ : state) {
        forEachChord(score.get(), [](Chord* c) {
            c->computeUp();
            c->layoutStem1();
            c->layout();
            c->layoutStem();
        });
    }
    // Four quarters on two staves make 8 chords a measure, 8000 a pass.
    state.SetItemsProcessed(state.iterations() * measures * 8);
}
BENCHMARK(BM_LayoutChords)->Unit(benchmark::kMillisecond);

void BM_ChordShapes(benchmark::State& state)
{
    auto score = makeScore();
    // Layout runs once, untimed, so that the loop below measures shape() alone.
    forEachChord(score.get(), [](Chord* c) {
        c->computeUp();
        c->layoutStem1();
        c->layout();
    });
    for (auto _ : state) {
        // DoNotOptimize keeps the compiler from dropping the unused shape.
        forEachChord(score.get(), [](Chord* c) { benchmark::DoNotOptimize(c->shape()); });
    }
    state.SetItemsProcessed(state.iterations() * measures * 8);
}
BENCHMARK(BM_ChordShapes)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv);
}
