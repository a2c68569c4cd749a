/*
 * Links the pitch curve of a tremolo bar with a preset selector and a grid canvas. setElement
 * carries the bar's points to the canvas and looks for the matching preset. In the other direction
 * a chosen preset goes to the canvas first, and updateTremoloBar then writes the canvas's points
 * to the score, just as it does after a click on the canvas.
 */
#include "inspectortremolobar.h"

#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QToolButton>

#include "inspector/inspector.h"
#include "inspector/resetbutton.h"
#include "model/score.h"
#include "marks/tremolobar.h"
#include "tremolobarcanvas.h"
#include "undo/notecommands.h"

namespace Cv {

namespace {

// The order has to match the first six selector entries, since one index serves both: entry 1,
// "Dive", runs from { 0, 0 } to { 60, -150 }. CUSTOM is 6, the first index without points.
const std::vector<QList<PitchValue>> tremoloBarPresets = {
    { { 0, 0 }, { 30, -100 }, { 60, 0 } }, { { 0, 0 }, { 60, -150 } }, { { 0, -150 }, { 60, 0 } },
    { { 0, 0 }, { 30, 100 }, { 60, 0 } },  { { 0, 0 }, { 60, 150 } },  { { 0, 150 }, { 60, 0 } },
};

TremoloBar* currentTremoloBar(const Inspector* inspector)
{
    Element* e = inspector->element();
    return e && e->type() == ElementType::TREMOLO_BAR ? static_cast<TremoloBar*>(e) : nullptr;
}

}  // namespace

const QList<PitchValue>& InspectorTremoloBar::preset(int index)
{
    // at() throws std::out_of_range for CUSTOM and any other index outside 0 to 5.
    return tremoloBarPresets.at(index);
}

InspectorTremoloBar::InspectorTremoloBar(QWidget* parent) : InspectorElementBase(parent)
{
    g.setupUi(addWidget());
    mapSignals(
        {
            { Pid::PLAY, 0, g.play, g.resetPlay },
            { Pid::LINE_WIDTH, 0, g.lineWidth, g.resetLineWidth },
            { Pid::MAG, 0, g.mag, g.resetMag },
        },
        { { g.title, g.panel } });

    g.tremoloBarType->clear();
    for (const char* text :
         { QT_TR_NOOP("Dip"), QT_TR_NOOP("Dive"), QT_TR_NOOP("Release (Up)"), QT_TR_NOOP("Inverted Dip"),
           QT_TR_NOOP("Return"), QT_TR_NOOP("Release (Down)"), QT_TR_NOOP("Custom") }) {
        g.tremoloBarType->addItem(tr(text), g.tremoloBarType->count());
    }
    if (const TremoloBar* b = currentTremoloBar(inspector)) {
        g.tremoloBarCanvas->setPoints(b->points());
    }
    // Connected only after the filling: the first entry added to an empty QComboBox changes its
    // index and would otherwise write a preset to the bar.
    connect(g.tremoloBarType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &InspectorTremoloBar::tremoloBarTypeChanged);
    connect(g.tremoloBarCanvas, &GridCanvas::canvasChanged, this, &InspectorTremoloBar::updateTremoloBar);
}

void InspectorTremoloBar::setElement()
{
    InspectorElementBase::setElement();
    // an undo or redo changes the curve of the bar still shown: a later
    // click must edit that curve, not the one shown before
    if (const TremoloBar* b = currentTremoloBar(inspector)) {
        if (b->points() != g.tremoloBarCanvas->points()) {
            g.tremoloBarCanvas->setPoints(b->points());
            g.tremoloBarCanvas->update();
        }
    }
    if (g.tremoloBarType->currentIndex() == CUSTOM) {
        return;
    }
    const QList<PitchValue> points = g.tremoloBarCanvas->points();
    int index = CUSTOM;
    for (int i = 0; i < CUSTOM; ++i) {
        if (points == tremoloBarPresets[i]) {
            index = i;
            break;
        }
    }
    // With signals on, the new index would run tremoloBarTypeChanged and write to the score while
    // the panel is only loading.
    const bool blocked = g.tremoloBarType->blockSignals(true);
    g.tremoloBarType->setCurrentIndex(index);
    g.tremoloBarType->blockSignals(blocked);
}

void InspectorTremoloBar::tremoloBarTypeChanged(int n)
{
    if (n >= 0 && n < CUSTOM) {
        g.tremoloBarCanvas->setPoints(tremoloBarPresets[n]);
    }
    updateTremoloBar();
    update();
    g.tremoloBarCanvas->update();
}

void InspectorTremoloBar::updateTremoloBar()
{
    TremoloBar* bar = currentTremoloBar(inspector);
    if (!bar) {
        return;
    }
    const QList<PitchValue> points = g.tremoloBarCanvas->points();
    Score* score = bar->score();
    score->startCmd();
    // The bar shown is changed only as an entry of its own link list; one startCmd and endCmd pair
    // encloses all the copies.
    for (ScoreElement* l : bar->linkList()) {
        TremoloBar* b = static_cast<TremoloBar*>(l);
        b->score()->undo(new ChangeTremoloBar(b, points));
        b->triggerLayout();
    }
    score->endCmd(false);
}

}  // namespace Cv
