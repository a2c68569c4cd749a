// The score view on the page-50 score: a full repaint of a 1280 x 1024
// view showing page 50 at 100 % and at 25 %, alone and after a change of
// the score, the placing of the playback cursor that every 20 ms heartbeat
// of the sequencer asks for, a wheel step and a zoom step each with their
// repaint, and the hit test on the densest page. The piano score in continuous view: a scroll step with the
// panel shown.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWheelEvent>
#include <QImage>
#include <QTemporaryDir>

#include "benchengine.h"
#include "benchwidgets.h"
#include "scoreview/continuouspanel.h"
#include "layoutscores.h"
#include "model/measure.h"
#include "model/page.h"
#include "scoreview/scoreview.h"
#include "model/system.h"

using namespace Cv;
using namespace CvBench;

namespace {

MasterScore* page50Score()
{
    static std::unique_ptr<MasterScore> score;
    if (!score) {
        startEngine();
        score = std::make_unique<MasterScore>();
        buildPage50Score(score.get());
        score->doLayout();
    }
    return score.get();
}

// A view of the score scrolled to the top left of page 50 at the zoom.
std::unique_ptr<ScoreView> page50View(double zoom)
{
    MasterScore* score = page50Score();
    auto view = std::make_unique<ScoreView>();
    view->setScore(score);
    view->resize(1280, 1024);
    view->setLogicalZoom(ZoomIndex::ZOOM_FREE, zoom, QPointF());
    const Page* page = score->pages().at(std::min(49, score->npages() - 1));
    const QPointF at = view->canvasMatrix().map(page->pos()) - QPointF(view->xoffset(), view->yoffset());
    view->setOffset(-at.x() + 10.0, -at.y() + 10.0);
    return view;
}

void BM_RepaintPage50(benchmark::State& state)
{
    const double zoom = double(state.range(0)) / 100.0;
    std::unique_ptr<ScoreView> view = page50View(zoom);
    QImage img(1280, 1024, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        view->render(&img);
        benchmark::DoNotOptimize(img.bits());
    }
    state.counters["pages"] = page50Score()->npages();
}
BENCHMARK(BM_RepaintPage50)->Arg(100)->Arg(25)->Unit(benchmark::kMillisecond);

// The repaint after the score changed: everything is drawn again.
void BM_RepaintPage50AfterChange(benchmark::State& state)
{
    const double zoom = double(state.range(0)) / 100.0;
    std::unique_ptr<ScoreView> view = page50View(zoom);
    QImage img(1280, 1024, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        view->updateAll();
        view->render(&img);
        benchmark::DoNotOptimize(img.bits());
    }
}
BENCHMARK(BM_RepaintPage50AfterChange)->Arg(100)->Arg(25)->Unit(benchmark::kMillisecond);

void BM_HeartbeatMoveCursor(benchmark::State& state)
{
    std::unique_ptr<ScoreView> view = page50View(1.0);
    MasterScore* score = page50Score();
    const Page* page = score->pages().at(std::min(49, score->npages() - 1));
    const Measure* first = page->systems().front()->firstMeasure();
    const Fraction start = first->tick();
    // 20 ms at 120 quarters a minute: 19.2 ticks; one measure round and round
    int step = 0;
    for (auto _ : state) {
        const Fraction tick = start + Fraction::fromTicks((step * 19) % 1920);
        view->moveCursor(tick);
        ++step;
    }
}
BENCHMARK(BM_HeartbeatMoveCursor)->Unit(benchmark::kMicrosecond);

// One scroll step of a 1280 x 800 view of the piano score in continuous
// view, a hundred pixels on, and the repaint it causes, panel included.
void BM_ContinuousScrollStep(benchmark::State& state)
{
    static std::unique_ptr<MasterScore> score;
    if (!score) {
        startEngine();
        score = std::make_unique<MasterScore>();
        buildPianoScore(score.get());
        score->setLayoutMode(LayoutMode::LINE);
        score->doLayout();
    }
    ScoreView view;
    view.setScore(score.get());
    view.resize(1280, 800);
    view.setLogicalZoom(ZoomIndex::ZOOM_100, 1.0, QPointF());
    QImage img(1280, 800, QImage::Format_ARGB32_Premultiplied);
    const Measure* last = score->lastMeasure();
    const double end = last ? view.canvasMatrix().map(last->canvasPos()).x() : 100000.0;
    double x = -2000.0;
    for (auto _ : state) {
        x -= 100.0;
        if (-x > end - 2000.0) {
            x = -2000.0;
        }
        view.setOffset(x, 20.0);
        view.render(&img);
        benchmark::DoNotOptimize(img.bits());
    }
    state.counters["panel"] = view.panel()->visible();
}
BENCHMARK(BM_ContinuousScrollStep)->Unit(benchmark::kMillisecond);

// One turn of the wheel down or up in turn, and the repaint it asks for.
void BM_WheelStepPage50(benchmark::State& state)
{
    std::unique_ptr<ScoreView> view = page50View(1.0);
    QImage img(1280, 1024, QImage::Format_ARGB32_Premultiplied);
    const QPointF at(640.0, 512.0);
    int angle = -120;
    for (auto _ : state) {
        QWheelEvent we(at, at, QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view.get(), &we);
        view->render(&img);
        benchmark::DoNotOptimize(img.bits());
        angle = -angle;
    }
}
BENCHMARK(BM_WheelStepPage50)->Unit(benchmark::kMillisecond);

// One zoom step in or out in turn around the view's centre, and the repaint.
void BM_ZoomStepPage50(benchmark::State& state)
{
    std::unique_ptr<ScoreView> view = page50View(1.0);
    QImage img(1280, 1024, QImage::Format_ARGB32_Premultiplied);
    const QPointF at(640.0, 512.0);
    double steps = 1.0;
    for (auto _ : state) {
        view->zoomBySteps(steps, true, at);
        view->render(&img);
        benchmark::DoNotOptimize(img.bits());
        steps = -steps;
    }
}
BENCHMARK(BM_ZoomStepPage50)->Unit(benchmark::kMillisecond);

// The hit test at the centres of the elements of the page with the most.
void BM_ElementsNearDensestPage(benchmark::State& state)
{
    std::unique_ptr<ScoreView> view = page50View(1.0);
    MasterScore* score = page50Score();
    int densest = 0;
    QList<Element*> most;
    for (int i = 0; i < score->pages().size(); ++i) {
        Page* page = score->pages()[i];
        QList<Element*> items = page->items(page->bbox());
        if (items.size() > most.size()) {
            most = items;
            densest = i;
        }
    }
    std::vector<QPointF> points;
    for (const Element* e : most) {
        points.push_back(e->canvasBoundingRect().center());
    }
    if (points.empty()) {
        state.SkipWithError("no elements");
        return;
    }
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(view->elementsNear(points[i]));
        i = (i + 1) % points.size();
    }
    state.counters["elements"] = double(most.size());
    state.counters["page"] = double(densest + 1);
}
BENCHMARK(BM_ElementsNearDensestPage)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    return runWidgetBenchmarks(argc, argv);
}
