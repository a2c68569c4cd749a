/*
 * Adds the hairpin section to the text line panel and ties its widgets to properties. The
 * constructor replaces the form's combo items before mapSignals binds the boxes. Three overrides
 * keep dependent widgets right: setElement for the dynamics method, valueChanged for a new type,
 * and postInit for what a wedge or a line shows.
 */
#include "inspectorhairpin.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QSpinBox>
#include <QToolButton>

#include "inspector/resetbutton.h"

namespace Cv {

InspectorHairpin::InspectorHairpin(QWidget* parent) : InspectorTextLineBase(parent)
{
    f.setupUi(addWidget());

    // Without the clear, the form's own four items would stay in front, and the index that
    // postInit reads would no longer equal the type number.
    f.hairpinType->clear();
    f.hairpinType->addItem(tr("Crescendo Hairpin"), 0);
    f.hairpinType->addItem(tr("Decrescendo Hairpin"), 1);
    f.hairpinType->addItem(tr("Crescendo Line"), 2);
    f.hairpinType->addItem(tr("Decrescendo Line"), 3);

    f.veloChangeMethod->clear();
    f.veloChangeMethod->addItem(tr("Default (linear)"), 0);
    // The data differs from the position here: the second entry carries 4 and the last one 1. Code
    // that needs the method's number must read the item data, not the index.
    f.veloChangeMethod->addItem(tr("Ease-in and out"), 4);
    f.veloChangeMethod->addItem(tr("Ease-in"), 2);
    f.veloChangeMethod->addItem(tr("Ease-out"), 3);
    f.veloChangeMethod->addItem(tr("Exponential"), 1);

    mapSignals({ { Pid::HAIRPIN_CIRCLED_TIP, 0, f.hairpinCircledTip, f.resetHairpinCircledTip },
                 { Pid::HAIRPIN_TYPE, 0, f.hairpinType, nullptr },
                 { Pid::PLACEMENT, 0, f.placement, f.resetPlacement },
                 { Pid::DYNAMIC_RANGE, 0, f.dynRange, f.resetDynRange },
                 { Pid::VELO_CHANGE, 0, f.veloChange, f.resetVeloChange },
                 { Pid::HAIRPIN_HEIGHT, 0, f.hairpinHeight, f.resetHairpinHeight },
                 { Pid::HAIRPIN_CONT_HEIGHT, 0, f.hairpinContHeight, f.resetHairpinContHeight },
                 { Pid::SINGLE_NOTE_DYNAMICS, 0, f.singleNoteDynamics, f.resetSingleNoteDynamics },
                 { Pid::VELO_CHANGE_METHOD, 0, f.veloChangeMethod, f.resetVeloChangeMethod } },
               { { f.title, f.panel } });
}

void InspectorHairpin::setElement()
{
    InspectorTextLineBase::setElement();
    // a reload after an undo may find the box ticked again
    const bool single = f.singleNoteDynamics->isChecked();
    f.labelVeloChangeMethod->setEnabled(single);
    f.veloChangeMethod->setEnabled(single);
    if (!single) {
        f.resetVeloChangeMethod->setEnabled(false);
    }
}

void InspectorHairpin::valueChanged(int idx)
{
    // Runs first, so that the reload below comes after the base has dealt with the edit.
    InspectorTextLineBase::valueChanged(idx);
    // a new type brings the styled text and line of that type
    if (idx >= 0 && idx < int(itemList.size()) && itemList[idx].property == Pid::HAIRPIN_TYPE
        && !changeRunning()) {
        setElement();
    }
}

void InspectorHairpin::postInit()
{
    // The constructor's item order makes the index the type: 0 and 1 are wedges, 2 and 3 are
    // lines. Index 2 enables the line visible box and hides the wedge's rows; index 0 does the
    // reverse, as does -1 for no selection.
    const int type = f.hairpinType->currentIndex();
    const bool line = type == 2 || type == 3;
    l.lineVisible->setEnabled(line);
    f.gridWidget->setVisible(!line);
}

}  // namespace Cv
