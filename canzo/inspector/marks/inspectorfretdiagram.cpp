/*
 * Edits a fret diagram in two ways: ordinary properties go through the mapped rows, and the first
 * fret has its own handlers because it is shown one higher than it is stored. The canvas is handed
 * the current diagram again after each of these changes and whenever the element is set. The
 * buttons for dot type, barre and multidot change only the canvas's mode, which governs later
 * clicks on it.
 */
#include "inspectorfretdiagram.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

#include "fretcanvas.h"
#include "inspector/inspector.h"
#include "inspector/resetbutton.h"
#include "model/score.h"

namespace Cv {

InspectorFretDiagram::InspectorFretDiagram(QWidget* parent) : InspectorElementBase(parent)
{
    f.setupUi(addWidget());
    // genericButtonToggled goes through this list to keep at most one dot type checked, so a new
    // dot button must be added here too.
    dotTypeButtons = { f.circleSelect, f.crossSelect, f.triangleSelect, f.squareSelect };
    mapSignals(
        {
            { Pid::MAG, 0, f.mag, f.resetMag },
            { Pid::PLACEMENT, 0, f.placement, f.resetPlacement },
            { Pid::STRINGS, 0, f.strings, f.resetStrings },
            { Pid::FRETS, 0, f.frets, f.resetFrets },
            { Pid::SHOW_NUT, 0, f.showNut, f.resetShowNut },
            { Pid::ORIENTATION, 0, f.orientation, f.resetOrientation },
        },
        { { f.title, f.panel } });
    // Loaded before the connections are made, so the initial number is not taken for an edit.
    loadFretNumber();

    connect(f.fretNumber, QOverload<int>::of(&QSpinBox::valueChanged), this, &InspectorFretDiagram::fretNumberChanged);
    connect(f.resetFretNumber, &ResetButton::resetClicked, this, &InspectorFretDiagram::resetFretNumber);
    connect(f.circleSelect, &QPushButton::toggled, this, &InspectorFretDiagram::circleButtonToggled);
    connect(f.crossSelect, &QPushButton::toggled, this, &InspectorFretDiagram::crossButtonToggled);
    connect(f.triangleSelect, &QPushButton::toggled, this, &InspectorFretDiagram::triangleButtonToggled);
    connect(f.squareSelect, &QPushButton::toggled, this, &InspectorFretDiagram::squareButtonToggled);
    connect(f.toggleBarre, &QPushButton::toggled, this, &InspectorFretDiagram::barreButtonToggled);
    connect(f.toggleMultidot, &QPushButton::toggled, this, &InspectorFretDiagram::multidotButtonToggled);
    connect(f.clearButton, &QPushButton::clicked, this, &InspectorFretDiagram::clearButtonClicked);
}

// Null if nothing is current or the element is of another type; the handlers that edit the first
// fret return early on it.
FretDiagram* InspectorFretDiagram::diagram() const
{
    Element* e = inspector->element();
    return e && e->type() == ElementType::FRET_DIAGRAM ? static_cast<FretDiagram*>(e) : nullptr;
}

void InspectorFretDiagram::loadFretNumber()
{
    const FretDiagram* fd = diagram();
    if (!fd) {
        return;
    }
    // Blocked so that showing a number doesn't reach fretNumberChanged. The earlier state is put
    // back, not simply switched off, in case a caller had blocked the box already.
    const bool blocked = f.fretNumber->blockSignals(true);
    // The stored offset counts from 0 and the box from 1: an offset of 4 is shown as 5. Resetting
    // makes sense only for an offset other than 0.
    f.fretNumber->setValue(fd->fretOffset() + 1);
    f.fretNumber->blockSignals(blocked);
    f.resetFretNumber->setEnabled(fd->fretOffset() != 0);
}

void InspectorFretDiagram::setElement()
{
    InspectorElementBase::setElement();
    // an undo may have changed the first fret of the diagram still shown
    loadFretNumber();
    f.diagram->setFretDiagram(diagram());
}

// Passes the change to the base class first, so the canvas gets the diagram with its new value.
void InspectorFretDiagram::valueChanged(int idx)
{
    InspectorBase::valueChanged(idx);
    f.diagram->setFretDiagram(diagram());
}

void InspectorFretDiagram::fretNumberChanged(int n)
{
    FretDiagram* fd = diagram();
    // Entering the number already in force, such as 5 with an offset of 4, makes no command and so
    // no empty undo step.
    if (!fd || fd->fretOffset() == n - 1) {
        return;
    }
    Score* score = fd->score();
    score->startCmd();
    // Runs between startCmd and endCmd so that the change is recorded as one undoable edit.
    fd->undoChangeProperty(Pid::FRET_OFFSET, n - 1);
    score->endCmd(false);
    f.resetFretNumber->setEnabled(n != 1);
    f.diagram->setFretDiagram(fd);
}

void InspectorFretDiagram::resetFretNumber()
{
    FretDiagram* fd = diagram();
    if (!fd) {
        return;
    }
    Score* score = fd->score();
    score->startCmd();
    fd->undoChangeProperty(Pid::FRET_OFFSET, 0);
    score->endCmd(false);
    const bool blocked = f.fretNumber->blockSignals(true);
    // The offset is already 0 by now. Signals are blocked because the box is only catching up with
    // it.
    f.fretNumber->setValue(1);
    f.fretNumber->blockSignals(blocked);
    f.resetFretNumber->setEnabled(false);
    f.diagram->setFretDiagram(fd);
}

// Makes the four dot buttons exclusive but lets all of them be off. Checking one selects its type;
// unchecking the active one returns the canvas to choosing the type by itself.
void InspectorFretDiagram::genericButtonToggled(QPushButton* b, bool v, FretDotType t)
{
    for (QPushButton* o : dotTypeButtons) {
        // Without this, each setChecked below would emit toggled and enter this method again for
        // another button.
        o->blockSignals(true);
        o->setChecked(false);
    }
    if (v) {
        f.diagram->setCurrentDotType(t);
        // The loop has just unchecked the clicked button as well, so it must be checked again.
        b->setChecked(true);
    }
    f.diagram->setAutomaticDotType(!v);
    for (QPushButton* o : dotTypeButtons) {
        o->blockSignals(false);
    }
}

// This handler and the three after it differ only in the button and the dot type they pass on.
void InspectorFretDiagram::circleButtonToggled(bool v)
{
    genericButtonToggled(f.circleSelect, v, FretDotType::NORMAL);
}

void InspectorFretDiagram::crossButtonToggled(bool v)
{
    genericButtonToggled(f.crossSelect, v, FretDotType::CROSS);
}

void InspectorFretDiagram::squareButtonToggled(bool v)
{
    genericButtonToggled(f.squareSelect, v, FretDotType::SQUARE);
}

void InspectorFretDiagram::triangleButtonToggled(bool v)
{
    genericButtonToggled(f.triangleSelect, v, FretDotType::TRIANGLE);
}

// Independent of the dot buttons: barre mode can be on together with a chosen dot type.
void InspectorFretDiagram::barreButtonToggled(bool v)
{
    f.diagram->setBarreMode(v);
}

void InspectorFretDiagram::multidotButtonToggled(bool v)
{
    f.diagram->setMultidotMode(v);
}

void InspectorFretDiagram::clearButtonClicked()
{
    // The canvas does the clearing; no command is opened here.
    f.diagram->clear();
}

}  // namespace Cv
