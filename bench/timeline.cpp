// The timeline and the navigator on the orchestral score cut to 500
// measures of 20 staves: the first full drawing, the redraw after one note
// edit, the outline after a scroll of the score view, the selection of a
// 20-staff range, and one repaint of the navigator over every page, from
// its page pictures, after a note edit and after a layout of the whole score.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>

#include "benchengine.h"
#include "benchwidgets.h"
#include "layoutscores.h"
#include "model/measure.h"
#include "timeline/navigator.h"
#include "notes/note.h"
#include "scoreview/scoreview.h"
#include "model/segment.h"
#include "timeline/timeline.h"

using namespace Cv;
using namespace CvBench;

namespace {

MasterScore* timelineScore()
{
    static std::unique_ptr<MasterScore> score;
    if (!score) {
        startEngine();
        score = std::make_unique<MasterScore>();
        buildOrchestralScore(score.get(), 500);
        score->doLayout();
    }
    return score.get();
}

// A shown timeline on the score with a score view attached.
struct Shown {
    TDockWidget dock;
    Timeline* timeline;
    ScoreView view;
    Shown() : timeline(new Timeline(&dock))
    {
        dock.resize(1200, 500);
        dock.show();
        view.setScore(timelineScore());
        view.resize(1280, 1024);
        timeline->setScoreView(&view);
        timeline->setScore(timelineScore());
    }
};

void BM_TimelineFirstDrawing(benchmark::State& state)
{
    Shown s;
    for (auto _ : state) {
        s.timeline->setScore(timelineScore());
    }
}
BENCHMARK(BM_TimelineFirstDrawing)->Unit(benchmark::kMillisecond);

void BM_TimelineRedrawAfterNoteEdit(benchmark::State& state)
{
    Shown s;
    MasterScore* score = timelineScore();
    Measure* m = score->firstMeasure();
    for (int i = 0; i < 250; ++i) {
        m = m->nextMeasure();
    }
    for (auto _ : state) {
        state.PauseTiming();
        score->startCmd();
        NoteVal nv(62);
        score->setNoteRest(m->first(SegmentType::ChordRest), 0, nv, Fraction(1, 4));
        score->endCmd();
        state.ResumeTiming();
        s.timeline->updateGrid(250, 251);
    }
}
BENCHMARK(BM_TimelineRedrawAfterNoteEdit)->Unit(benchmark::kMillisecond);

void BM_TimelineUpdateViewAfterScroll(benchmark::State& state)
{
    Shown s;
    double y = 0.0;
    for (auto _ : state) {
        y = y > -3000.0 ? y - 100.0 : 0.0;
        s.view.setOffset(-2000.0, y);
        s.timeline->updateView();
    }
}
BENCHMARK(BM_TimelineUpdateViewAfterScroll)->Unit(benchmark::kMillisecond);

void BM_TimelineDrawSelection(benchmark::State& state)
{
    Shown s;
    MasterScore* score = timelineScore();
    Measure* m = score->firstMeasure();
    for (int i = 0; i < 100; ++i) {
        m = m->nextMeasure();
    }
    score->select(m, SelectType::SINGLE, 0);
    Measure* end = m;
    for (int i = 0; i < 10; ++i) {
        end = end->nextMeasure();
    }
    score->select(end, SelectType::RANGE, score->nstaves() - 1);
    for (auto _ : state) {
        s.timeline->drawSelection();
    }
    score->deselectAll();
}
BENCHMARK(BM_TimelineDrawSelection)->Unit(benchmark::kMillisecond);

// The navigator of the score in a strip 600 x 120, shown, and an image of it.
struct ShownNavigator {
    ShownNavigator() : nav(&area)
    {
        area.resize(600, 120);
        area.show();
        nav.setScore(timelineScore());
        nav.resize(600, 120);
        img = QImage(nav.size(), QImage::Format_ARGB32_Premultiplied);
    }
    NScrollArea area;
    Navigator nav;
    QImage img;
};

void BM_NavigatorRepaintAllPages(benchmark::State& state)
{
    ShownNavigator s;
    state.counters["pages"] = timelineScore()->npages();
    for (auto _ : state) {
        s.nav.render(&s.img);
    }
}
BENCHMARK(BM_NavigatorRepaintAllPages)->Unit(benchmark::kMillisecond);

// The same after each note edit in the middle of the score and its layout:
// the pages laid out again are drawn anew.
void BM_NavigatorRepaintAllPagesAfterALayout(benchmark::State& state)
{
    ShownNavigator s;
    MasterScore* score = timelineScore();
    Measure* m = score->firstMeasure();
    for (int i = 0; i < 250; ++i) {
        m = m->nextMeasure();
    }
    s.nav.render(&s.img);
    int pitch = 60;
    for (auto _ : state) {
        state.PauseTiming();
        score->startCmd();
        NoteVal nv(pitch);
        pitch = pitch == 60 ? 62 : 60;
        score->setNoteRest(m->first(SegmentType::ChordRest), 0, nv, Fraction(1, 4));
        score->endCmd();
        state.ResumeTiming();
        s.nav.layoutChanged();
        s.nav.render(&s.img);
    }
}
BENCHMARK(BM_NavigatorRepaintAllPagesAfterALayout)->Unit(benchmark::kMillisecond);

// After a layout of the whole score: every page is to be drawn anew, as
// many as fit in the time of one window reaction at this repaint, the
// others, blank until then, at the next.
void BM_NavigatorRepaintAllPagesAfterAFullLayout(benchmark::State& state)
{
    ShownNavigator s;
    for (auto _ : state) {
        state.PauseTiming();
        timelineScore()->doLayout();
        state.ResumeTiming();
        s.nav.layoutChanged();
        s.nav.render(&s.img);
    }
}
BENCHMARK(BM_NavigatorRepaintAllPagesAfterAFullLayout)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return runWidgetBenchmarks(argc, argv);
}
