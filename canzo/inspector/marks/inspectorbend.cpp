/*
 * The canvas holds the working copy of a bend's curve, and every edit passes through it. Picking a
 * preset in the selector puts its points on the canvas, and updateBend then writes the canvas's
 * points to the score as one command. A change made on the canvas itself goes straight to
 * updateBend. setElement runs the other way: it loads the bend's points into the canvas and then
 * picks the selector entry that matches them.
 */
#include "inspectorbend.h"

#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QSpinBox>
#include <QToolButton>

#include "marks/bend.h"
#include "bendcanvas.h"
#include "controls/fontstyleselect.h"
#include "inspector/inspector.h"
#include "inspector/resetbutton.h"
#include "model/score.h"
#include "undo/notecommands.h"

namespace Cv {

namespace {

// The order must match the first five entries of the selector, because the selector's index is
// used directly as the index here. CUSTOM is 5, the size of this list, so it marks the first index
// without a preset.
const std::vector<QList<PitchValue>> bendPresets = {
    { { 0, 0 }, { 15, 100 }, { 60, 100 } },
    { { 0, 0 }, { 10, 100 }, { 20, 100 }, { 30, 0 }, { 60, 0 } },
    { { 0, 0 }, { 10, 100 }, { 20, 100 }, { 30, 0 }, { 40, 0 }, { 50, 100 }, { 60, 100 } },
    { { 0, 100 }, { 60, 100 } },
    { { 0, 100 }, { 15, 100 }, { 30, 0 }, { 60, 0 } },
};

// Gives null both when there is no current element and when it is of another type, so callers need
// a single check before they use the bend.
Bend* currentBend(const Inspector* inspector)
{
    Element* e = inspector->element();
    return e && e->type() == ElementType::BEND ? static_cast<Bend*>(e) : nullptr;
}

}  // namespace

const QList<PitchValue>& InspectorBend::preset(int index)
{
    return bendPresets.at(index);
}

InspectorBend::InspectorBend(QWidget* parent) : InspectorElementBase(parent)
{
    g.setupUi(addWidget());
    mapSignals(
        {
            { Pid::LINE_WIDTH, 0, g.lineWidth, g.resetLineWidth },
            { Pid::PLAY, 0, g.playBend, g.resetPlayBend },
            { Pid::FONT_FACE, 0, g.fontFace, g.resetFontFace },
            { Pid::FONT_SIZE, 0, g.fontSize, g.resetFontSize },
            { Pid::FONT_STYLE, 0, g.fontStyle, g.resetFontStyle },
        },
        { { g.title, g.panel } });

    g.bendType->clear();
    for (const char* text : { QT_TR_NOOP("Bend"), QT_TR_NOOP("Bend/Release"), QT_TR_NOOP("Bend/Release/Bend"),
                              QT_TR_NOOP("Prebend"), QT_TR_NOOP("Prebend/Release"), QT_TR_NOOP("Custom") }) {
        g.bendType->addItem(tr(text), g.bendType->count());
    }
    if (const Bend* b = currentBend(inspector)) {
        g.bendCanvas->setPoints(b->points());
    }
    // Connected only after the selector is filled: the first item added to an empty combo box
    // becomes current and emits currentIndexChanged, which would run bendTypeChanged during
    // construction.
    connect(g.bendType, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &InspectorBend::bendTypeChanged);
    connect(g.bendCanvas, &GridCanvas::canvasChanged, this, &InspectorBend::updateBend);
}

void InspectorBend::setElement()
{
    InspectorElementBase::setElement();
    // an undo or redo changes the curve of the bend still shown: a later
    // click must edit that curve, not the one shown before
    if (const Bend* b = currentBend(inspector)) {
        if (b->points() != g.bendCanvas->points()) {
            g.bendCanvas->setPoints(b->points());
            g.bendCanvas->update();
        }
    }
    // "Custom" is kept once it is selected, even if the points happen to equal a preset.
    if (g.bendType->currentIndex() == CUSTOM) {
        return;
    }
    const QList<PitchValue> points = g.bendCanvas->points();
    int index = CUSTOM;
    // The match is exact and takes in the number of points. The points (0, 100) and (60, 100) give
    // index 3, "Prebend"; with one more point nothing matches and index stays 5.
    for (int i = 0; i < CUSTOM; ++i) {
        if (points == bendPresets[i]) {
            index = i;
            break;
        }
    }
    // With signals on, the new index would call bendTypeChanged and write the curve back to the
    // score during a mere refresh.
    const bool blocked = g.bendType->blockSignals(true);
    g.bendType->setCurrentIndex(index);
    g.bendType->blockSignals(blocked);
}

void InspectorBend::bendTypeChanged(int n)
{
    // "Custom" and the -1 of an empty selection have no preset, so the canvas keeps its points.
    if (n >= 0 && n < CUSTOM) {
        g.bendCanvas->setPoints(bendPresets[n]);
    }
    updateBend();
    update();
    g.bendCanvas->update();
}

void InspectorBend::updateBend()
{
    Bend* bend = currentBend(inspector);
    if (!bend) {
        return;
    }
    const QList<PitchValue> points = g.bendCanvas->points();
    Score* score = bend->score();
    // One command spans the loop, so the bend and its linked copies change together and are undone
    // together.
    score->startCmd();
    for (ScoreElement* l : bend->linkList()) {
        Bend* b = static_cast<Bend*>(l);
        b->score()->undo(new ChangeBend(b, points));
        b->triggerLayout();
    }
    score->endCmd(false);
}

}  // namespace Cv
