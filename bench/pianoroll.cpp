// The piano view on the 600-measure piano score: the rebuild of its items,
// a full repaint of a 1280 x 800 viewport at zoom 0.1 and about 0.01, the
// pick of a note near the end and a range test over the whole staff; the
// levels lane's full repaint, and one velocity edit in the editor window
// with the deferred rebuild that follows it.

#include <benchmark/benchmark.h>

#include <algorithm>

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QTemporaryDir>

#include "benchengine.h"
#include "benchwidgets.h"
#include "layoutscores.h"
#include "notes/note.h"
#include "pianoroll/pianoitem.h"
#include "pianoroll/pianolevels.h"
#include "pianoroll/pianoroll.h"
#include "pianoroll/pianoview.h"
#include "prefs/preferences.h"
#include "model/score.h"
#include "edit/selection.h"

using namespace Cv;
using namespace CvBench;

namespace {

MasterScore* pianoScore()
{
    static std::unique_ptr<MasterScore> score;
    if (!score) {
        startEngine();
        preferences.init(false);
        score = std::make_unique<MasterScore>();
        buildPianoScore(score.get());
        score->doLayout();
    }
    return score.get();
}

// A view of the first staff, 1280 x 800, scrolled to the middle of the score.
std::unique_ptr<PianoView> pianoView(int zoomSteps)
{
    auto view = std::make_unique<PianoView>();
    view->resize(1280, 800);
    view->setStaff(pianoScore()->staff(0), nullptr);
    if (zoomSteps) {
        view->zoomView(zoomSteps, true, 0, 0);
    }
    view->horizontalScrollBar()->setValue(view->tickToPixelX(view->ticks() / 2));
    view->verticalScrollBar()->setValue(50 * view->noteHeight());
    return view;
}

void BM_UpdateNotes(benchmark::State& state)
{
    std::unique_ptr<PianoView> view = pianoView(0);
    for (auto _ : state) {
        view->updateNotes();
    }
    state.counters["items"] = double(view->getItems().size());
}
BENCHMARK(BM_UpdateNotes)->Unit(benchmark::kMillisecond);

// zoom steps of 1.1 from 0.1: 0 and -24 (0.0102)
void BM_Repaint(benchmark::State& state)
{
    std::unique_ptr<PianoView> view = pianoView(int(state.range(0)));
    QImage img(1280, 800, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        view->viewport()->render(&img);
    }
    state.counters["zoom"] = view->xZoom();
}
BENCHMARK(BM_Repaint)->Arg(0)->Arg(-24)->Unit(benchmark::kMillisecond);

void BM_PickNoteNearTheEnd(benchmark::State& state)
{
    std::unique_ptr<PianoView> view = pianoView(0);
    PianoItem* last = view->getItems().last();
    const QRect r = last->boundingRectTicks();
    for (auto _ : state) {
        benchmark::DoNotOptimize(view->pickNote(r.left(), r.top()));
    }
}
BENCHMARK(BM_PickNoteNearTheEnd)->Unit(benchmark::kMicrosecond);

void BM_RangeOverTheWholeStaff(benchmark::State& state)
{
    std::unique_ptr<PianoView> view = pianoView(0);
    const int end = view->ticks();
    for (auto _ : state) {
        int n = 0;
        for (PianoItem* item : view->getItems()) {
            n += item->intersects(0, end, 127, 0);
        }
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_RangeOverTheWholeStaff)->Unit(benchmark::kMicrosecond);

// The lane at 1280 x 200 in the middle of the score, velocities shown.
void BM_LevelsRepaint(benchmark::State& state)
{
    Pos locators[3];
    PianoLevels lane;
    lane.resize(1280, 200);
    lane.setScore(pianoScore(), locators);
    lane.setStaff(pianoScore()->staff(0), locators);
    lane.setLevelsIndex(3);
    const int middle = lane.notes().isEmpty() ? 0 : PianoLevels::noteStartTick(lane.notes()[lane.notes().size() / 2], nullptr);
    lane.setXpos(int((middle + 480) * lane.xZoom()));
    QImage img(1280, 200, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        lane.render(&img);
    }
    state.counters["notes"] = double(lane.notes().size());
}
BENCHMARK(BM_LevelsRepaint)->Unit(benchmark::kMillisecond);

// One selected note's velocity set in the window's lane: the command, then
// the rebuild of the view's and the lane's notes it queues.
void BM_VelocityEditAndRebuild(benchmark::State& state)
{
    MasterScore* score = pianoScore();
    PianorollEditor editor;
    editor.setScore(score);
    editor.setStaff(score->staff(0));
    Note* note = editor.levels()->notes()[editor.levels()->notes().size() / 2];
    score->select(note, SelectType::SINGLE, 0);
    editor.levels()->setLevelsIndex(3);
    QApplication::processEvents();
    int v = 0;
    int rebuilds = 0;
    for (auto _ : state) {
        const PianoItem* first = editor.pianoView()->getItems().value(0);
        editor.levels()->adjustLevel(note, nullptr, 60 + ++v % 50);
        QApplication::processEvents();
        rebuilds += editor.pianoView()->getItems().value(0) != first;
    }
    state.counters["rebuilt"] = double(rebuilds) / double(std::max(1, v));
    score->deselectAll();
    editor.setStaff(nullptr);
}
BENCHMARK(BM_VelocityEditAndRebuild)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return runWidgetBenchmarks(argc, argv);
}
