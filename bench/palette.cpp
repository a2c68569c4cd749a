// Palettes: the master palette tree built, the palette dock shown with the
// default palettes and all of them expanded, a 200-cell palette file written
// and read back, and a staccato applied to every chord of page 50 and to
// every chord of the page-50 score (640 measures, 8 staves) through the
// window's view, then undone;
// the special characters filled with the CJK ideographs (20,941 cells) and
// one scroll step of them repainted.

#include <benchmark/benchmark.h>

#include <functional>

#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

#include "appglobals.h"
#include "marks/articulation.h"
#include "benchengine.h"
#include "cantovia.h"
#include "marks/dynamic.h"
#include "layoutscores.h"
#include "model/measure.h"
#include "model/page.h"
#include "qml/cvquickview.h"
#include "palette/palette.h"
#include "palettesmoving.h"
#include "palette/palettewidget.h"
#include "palette/palettepanel.h"
#include "palette/palettetree.h"
#include "palette/textpalette.h"
#include "prefs/preferences.h"
#include "symbols/scorefont.h"
#include "scoreview/scoreview.h"
#include "style/style.h"
#include "model/system.h"
#include "undo/undo.h"

using namespace Cv;
using namespace CvBench;

namespace {

QTemporaryDir* workDir()
{
    static QTemporaryDir dir;
    return &dir;
}

void BM_MasterPaletteTree(benchmark::State& state)
{
    int cells = 0;
    for (auto _ : state) {
        std::unique_ptr<PaletteTree> tree = Cantovia::newMasterPaletteTree();
        cells = 0;
        for (const auto& p : tree->palettes) {
            cells += p->ncells();
        }
        benchmark::DoNotOptimize(tree.get());
    }
    state.counters["cells"] = cells;
}
BENCHMARK(BM_MasterPaletteTree)->Unit(benchmark::kMillisecond);

// The dock's tree item, once its declarative view has been made.
QQuickItem* paletteTreeItem()
{
    PaletteWidget* w = canzo->paletteWidget();
    QQuickItem* root = w && w->getView() ? w->getView()->rootObject() : nullptr;
    std::function<QQuickItem*(QQuickItem*)> find = [&find](QQuickItem* i) -> QQuickItem* {
        if (!i || i->objectName() == "paletteTree") {
            return i;
        }
        for (QQuickItem* c : i->childItems()) {
            if (QQuickItem* f = find(c)) {
                return f;
            }
        }
        return nullptr;
    };
    return find(root);
}

// Lets the view place its items and paints one frame.
void renderPaletteDock()
{
    QCoreApplication::processEvents();
    canzo->paletteWidget()->getView()->grabWindow();
}

// The first show: the dock made, its declarative view loaded and painted.
void BM_PaletteDockShown(benchmark::State& state)
{
    for (auto _ : state) {
        canzo->showPalette(true);
        canzo->resizeDocks({ canzo->paletteWidget() }, { 320 }, Qt::Horizontal);
        while (!paletteTreeItem()) {
            QCoreApplication::processEvents();
        }
        renderPaletteDock();
    }
    state.counters["palettes"] = paletteTreeItem() ? paletteTreeItem()->property("count").toInt() : 0;
}
BENCHMARK(BM_PaletteDockShown)->Unit(benchmark::kMillisecond)->Iterations(1);

// Lets the palettes grow or shrink to their ends, then paints.
void settlePaletteDock()
{
    QCoreApplication::processEvents();
    while (palettesMoving(paletteTreeItem())) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    renderPaletteDock();
}

// All palettes expanded, to the end of their growing and painted.
void BM_PaletteDockExpandAll(benchmark::State& state)
{
    QQuickItem* tree = paletteTreeItem();
    if (!tree) {
        state.SkipWithError("no dock");
        return;
    }
    for (auto _ : state) {
        QMetaObject::invokeMethod(tree, "expandCollapseAll", Q_ARG(QVariant, true));
        settlePaletteDock();
        state.PauseTiming();
        QMetaObject::invokeMethod(tree, "expandCollapseAll", Q_ARG(QVariant, false));
        settlePaletteDock();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PaletteDockExpandAll)->Unit(benchmark::kMillisecond);

void BM_PaletteFileWriteRead(benchmark::State& state)
{
    static const char* const kinds[] = { "p", "mp", "mf", "f", "ff", "sfz", "fp", "pp" };
    PalettePanel panel(PalettePanel::Type::Dynamic);
    panel.setName("Bench");
    for (int i = 0; i < 200; ++i) {
        auto d = new Dynamic(gscore);
        d->setDynamicType(kinds[i % 8]);
        panel.append(d, QString("cell %1").arg(i));
    }
    const QString path = workDir()->filePath("bench.cpal");
    for (auto _ : state) {
        if (!panel.writeToFile(path)) {
            state.SkipWithError("writing failed");
            break;
        }
        PalettePanel back;
        if (!back.readFromFile(path) || back.ncells() != 200) {
            state.SkipWithError("reading failed");
            break;
        }
    }
}
BENCHMARK(BM_PaletteFileWriteRead)->Unit(benchmark::kMillisecond);

// The page-50 score opened in the window.
MasterScore* openedPage50Score()
{
    static MasterScore* score = nullptr;
    if (!score) {
        MasterScore built;
        buildPage50Score(&built);
        const QString path = workDir()->filePath("page50.cvcx");
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || !built.saveFile(&file, false)) {
            return nullptr;
        }
        score = canzo->openScore(path);
    }
    return score;
}

// Selects the measures of page 50 on every staff.
bool selectPage50(MasterScore* score)
{
    if (score->npages() < 50) {
        return false;
    }
    const Page* page = score->pages().at(49);
    Measure* first = page->systems().front()->firstMeasure();
    Measure* last = page->systems().back()->lastMeasure();
    if (!first || !last) {
        return false;
    }
    score->deselectAll();
    score->select(first, SelectType::SINGLE, 0);
    score->select(last, SelectType::RANGE, score->nstaves() - 1);
    return score->selection().isRange();
}

// A staccato from the palette on every chord of page 50, then undone.
void BM_ApplyStaccatoPage50(benchmark::State& state)
{
    MasterScore* score = openedPage50Score();
    if (!score || !selectPage50(score)) {
        state.SkipWithError("no page 50");
        return;
    }
    Articulation staccato(SymId::articStaccatoAbove, gscore);
    for (auto _ : state) {
        state.PauseTiming();
        selectPage50(score);
        state.ResumeTiming();
        if (!Palette::applyPaletteElement(&staccato, Qt::NoModifier)) {
            state.SkipWithError("nothing applied");
            break;
        }
        state.PauseTiming();
        canzo->currentScoreView()->startUndoRedo(true);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ApplyStaccatoPage50)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same on every chord of the score.
void BM_ApplyStaccatoWholeScore(benchmark::State& state)
{
    MasterScore* score = openedPage50Score();
    if (!score) {
        state.SkipWithError("opening failed");
        return;
    }
    Articulation staccato(SymId::articStaccatoAbove, gscore);
    for (auto _ : state) {
        score->cmdSelectAll();
        if (!Palette::applyPaletteElement(&staccato, Qt::NoModifier)) {
            state.SkipWithError("nothing applied");
            break;
        }
        state.PauseTiming();
        canzo->currentScoreView()->startUndoRedo(true);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ApplyStaccatoWholeScore)->Unit(benchmark::kMillisecond)->Iterations(3);

// Makes the CJK block current in the text palette; its cell count.
int chooseCjk(TextPalette* tp)
{
    const QList<QListWidgetItem*> items = tp->unicodeBlockList()->findItems("CJK Unified Ideographs", Qt::MatchExactly);
    if (items.isEmpty()) {
        return 0;
    }
    tp->unicodeBlockList()->setCurrentItem(items.first());
    return tp->unicodePalette()->size();
}

void BM_TextPaletteCjkFill(benchmark::State& state)
{
    TextPalette tp;
    tp.setFont(QFont("DejaVu Sans"));
    int cells = 0;
    for (auto _ : state) {
        state.PauseTiming();
        tp.unicodeBlockList()->setCurrentRow(0);
        state.ResumeTiming();
        cells = chooseCjk(&tp);
    }
    if (cells != 20941) {
        state.SkipWithError("not the CJK block");
    }
    state.counters["cells"] = cells;
}
BENCHMARK(BM_TextPaletteCjkFill)->Unit(benchmark::kMillisecond);

void BM_TextPaletteCjkScrollStep(benchmark::State& state)
{
    TextPalette tp;
    tp.setFont(QFont("DejaVu Sans"));
    tp.resize(700, 500);
    tp.show();
    tp.tabWidget()->setCurrentIndex(2);
    if (chooseCjk(&tp) != 20941) {
        state.SkipWithError("not the CJK block");
        return;
    }
    QApplication::processEvents();
    auto area = qobject_cast<QScrollArea*>(tp.unicodePalette()->parentWidget()->parentWidget());
    if (!area) {
        state.SkipWithError("no scroll area");
        return;
    }
    QScrollBar* bar = area->verticalScrollBar();
    int value = 0;
    for (auto _ : state) {
        value = value + bar->singleStep() > bar->maximum() ? 0 : value + bar->singleStep();
        bar->setValue(value);
        tp.unicodePalette()->repaint();
    }
}
BENCHMARK(BM_TextPaletteCjkScrollStep)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    useOffscreenHome(home);
    // the dock's declarative view without OpenGL
    QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
    QApplication app(argc, argv);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home.path());
    QSettings::setDefaultFormat(QSettings::IniFormat);
    startEngine();
    preferences.init(false);
    preferences.setPreference("ui/application/useNativeDialogs", false);
    gscore = new MasterScore;
    gscore->setPaletteScore(true);
    gscore->setStyle(Canzo::_baseStyle);
    gscore->style().set(Sid::MusicalTextFont, QString("Orvane Text"));
    gscore->setScoreFont(ScoreFont::fontFactory("Orvane"));
    // the window reads its workspaces from the build's shared folder
    canzoGlobalShare = sharePath();
    Cantovia window;
    canzo = &window;
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    canzo = nullptr;
    return 0;
}
