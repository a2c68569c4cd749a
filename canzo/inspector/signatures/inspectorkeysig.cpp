/*
 * Ties the spacing, courtesy and mode widgets to their properties and fills the list of modes.
 * Each time an element is set, the base class works first and the fields of a generated key
 * signature are then locked.
 */
#include "inspectorkeysig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QToolButton>

#include "model/element.h"
#include "inspector/inspector.h"
#include "inspector/resetbutton.h"

namespace Cv {

InspectorKeySig::InspectorKeySig(QWidget* parent) : InspectorElementBase(parent)
{
    s.setupUi(addWidget());
    k.setupUi(addWidget());
    // no item for mode 7, which the file writes as "aeolian"
    k.keysigMode->clear();
    // The mode number travels as item data because it is not the row: Major is in row 2 with mode
    // 1, while Ionian, after the gap, is in row 8 with mode 8.
    k.keysigMode->addItem(tr("Unknown"), -1);
    k.keysigMode->addItem(tr("None"), 0);
    k.keysigMode->addItem(tr("Major"), 1);
    k.keysigMode->addItem(tr("Minor"), 2);
    k.keysigMode->addItem(tr("Dorian"), 3);
    k.keysigMode->addItem(tr("Phrygian"), 4);
    k.keysigMode->addItem(tr("Lydian"), 5);
    k.keysigMode->addItem(tr("Mixolydian"), 6);
    k.keysigMode->addItem(tr("Ionian"), 8);
    k.keysigMode->addItem(tr("Locrian"), 9);
    mapSignals({ { Pid::LEADING_SPACE, 1, s.leadingSpace, s.resetLeadingSpace },
                 { Pid::SHOW_COURTESY, 0, k.showCourtesy, k.resetShowCourtesy },
                 { Pid::KEYSIG_MODE, 0, k.keysigMode, k.resetKeysigMode } },
               { { s.title, s.panel }, { k.title, k.panel } });
}

void InspectorKeySig::setElement()
{
    // Comes first so that the locks below have the last word on the widgets.
    InspectorElementBase::setElement();
    const Element* e = inspector->element();
    if (e && e->generated()) {
        k.showCourtesy->setEnabled(false);
        k.keysigModeLabel->setEnabled(false);
        k.keysigMode->setEnabled(false);
    }
}

}  // namespace Cv
