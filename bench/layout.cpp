// Layout of whole scores in page mode (time per page and peak memory), and
// the latency of one pitch change on page 50 in page and continuous mode,
// also on a score full of ties.

#include <benchmark/benchmark.h>

#include <chrono>

#include "benchengine.h"
#include "layoutscores.h"
#include "model/page.h"
#include "model/system.h"
#include "spanners/tie.h"

using namespace Cv;
using namespace CvBench;

namespace {

std::unique_ptr<MasterScore> benchScore(void (*build)(MasterScore*, int), int measures)
{
    startEngine();
    auto score = std::make_unique<MasterScore>();
    build(score.get(), measures);
    return score;
}

void fullLayout(benchmark::State& state, void (*build)(MasterScore*, int), int measures)
{
    auto score = benchScore(build, measures);
    double seconds = 0.0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        score->doLayout();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    const int pages = score->npages();
    state.counters["pages"] = pages;
    state.counters["ms_per_page"] = 1000.0 * seconds / double(state.iterations()) / pages;
    state.counters["peak_MB"] = peakMemoryMB();
}

void BM_LayoutPiano(benchmark::State& state)
{
    fullLayout(state, [](MasterScore* s, int n) { buildPianoScore(s, n); }, PIANO_MEASURES);
}
BENCHMARK(BM_LayoutPiano)->Unit(benchmark::kMillisecond);

void BM_LayoutOrchestra(benchmark::State& state)
{
    fullLayout(state, [](MasterScore* s, int n) { buildOrchestralScore(s, n); }, ORCHESTRA_MEASURES);
}
BENCHMARK(BM_LayoutOrchestra)->Unit(benchmark::kMillisecond);

void BM_LayoutRestsPart(benchmark::State& state)
{
    fullLayout(state, [](MasterScore* s, int n) { buildRestsPart(s, n); }, RESTS_MEASURES);
}
BENCHMARK(BM_LayoutRestsPart)->Unit(benchmark::kMillisecond);

// The first note of the first staff in the middle system of a page.
Note* noteOnPage(Score* score, int pageIdx)
{
    const Page* page = score->pages().at(pageIdx);
    const System* sys = page->systems().at(page->systems().size() / 2);
    for (MeasureBase* mb : sys->measures()) {
        if (mb->isMeasure()) {
            Segment* s = static_cast<Measure*>(mb)->first(SegmentType::ChordRest);
            return static_cast<Chord*>(s->element(0))->notes().front();
        }
    }
    return nullptr;
}

// Whole commands that move a note up and down a step.
void pitchEdits(benchmark::State& state, Score* score, Note* note)
{
    int step = 1;
    for (auto _ : state) {
        score->startCmd();
        note->undoChangeProperty(Pid::PITCH, note->pitch() + step);
        score->endCmd();
        step = -step;
    }
}

void BM_EditOnPage50(benchmark::State& state)
{
    auto score = benchScore([](MasterScore* s, int n) { buildPage50Score(s, n); }, PAGE50_MEASURES);
    score->doLayout();
    Note* note = noteOnPage(score.get(), 49);
    pitchEdits(state, score.get(), note);
    // pages collected by the last edit: each gets its box back from the pass
    for (Page* p : score->pages()) {
        p->setbbox(QRectF());
    }
    score->startCmd();
    note->undoChangeProperty(Pid::PITCH, note->pitch() + 1);
    score->endCmd();
    int collected = 0;
    for (Page* p : score->pages()) {
        collected += p->bbox().isEmpty() ? 0 : 1;
    }
    state.counters["pages_collected"] = collected;
}
BENCHMARK(BM_EditOnPage50)->Unit(benchmark::kMillisecond);

// The page-50 score with the third quarter of every staff in every measure
// tied to the fourth, a chord of the same notes.
void buildTiedPage50Score(MasterScore* score, int measures)
{
    buildPage50Score(score, measures);
    for (Measure* m = score->firstMeasure(); m; m = m->nextMeasure()) {
        Segment* s3 = m->findSegmentR(SegmentType::ChordRest, Fraction(2, 4));
        Segment* s4 = m->findSegmentR(SegmentType::ChordRest, Fraction(3, 4));
        for (int staffIdx = 0; staffIdx < PAGE50_STAVES; ++staffIdx) {
            Chord* c3 = static_cast<Chord*>(s3->element(staffIdx * VOICES));
            Chord* c4 = static_cast<Chord*>(s4->element(staffIdx * VOICES));
            for (size_t i = 0; i < c3->notes().size(); ++i) {
                Note* n4 = c4->notes()[i];
                n4->setPitch(c3->notes()[i]->pitch());
                n4->setTpcFromPitch();
                n4->updateLine();
                Tie* t = new Tie(score);
                t->setEndNote(n4);
                c3->notes()[i]->add(t);
                t->setTick2(c4->tick());
                t->setTrack2(c4->track());
            }
        }
    }
}

void BM_EditTiedOnPage50(benchmark::State& state)
{
    // the ties take room: more measures to reach page 50
    auto score = benchScore(buildTiedPage50Score, PAGE50_MEASURES * 11 / 10);
    score->doLayout();
    state.counters["pages"] = score->npages();
    pitchEdits(state, score.get(), noteOnPage(score.get(), 49));
}
BENCHMARK(BM_EditTiedOnPage50)->Unit(benchmark::kMillisecond);

void BM_EditContinuous(benchmark::State& state)
{
    auto score = benchScore([](MasterScore* s, int n) { buildPage50Score(s, n); }, 500);
    score->setLayoutMode(LayoutMode::LINE);
    score->doLayout();
    Measure* m = score->crMeasure(249);
    Note* note = static_cast<Chord*>(m->first(SegmentType::ChordRest)->element(0))->notes().front();
    pitchEdits(state, score.get(), note);
}
BENCHMARK(BM_EditContinuous)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv);
}
