#include "inspectorbeam.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QToolButton>

#include "inspector/inspector.h"
#include "inspector/offsetselect.h"
#include "inspector/resetbutton.h"

namespace Cv {

InspectorBeam::InspectorBeam(QWidget* parent) : InspectorElementBase(parent)
{
    b.setupUi(addWidget());
    mapSignals(
        {
            { Pid::STEM_DIRECTION, 0, b.direction, b.resetDirection },
            { Pid::DISTRIBUTE, 0, b.distribute, b.resetDistribute },
            { Pid::GROW_LEFT, 0, b.growLeft, b.resetGrowLeft },
            { Pid::GROW_RIGHT, 0, b.growRight, b.resetGrowRight },
            { Pid::NO_SLOPE, 0, b.noSlope, b.resetNoSlope },
            { Pid::USER_MODIFIED, 0, b.userPosition, b.resetUserPosition },
            { Pid::BEAM_POSITION, 0, b.pos, nullptr },
        },
        { { b.title, b.panel } });
}

// "Force horizontal" only without a custom position, "Custom position"
// only without a forced slope, "Position" only with a custom position.
void InspectorBeam::lockPositionRows(bool flat, bool custom)
{
    b.noSlope->setEnabled(!custom);
    b.userPosition->setEnabled(!flat);
    b.pos->setEnabled(custom);
}

void InspectorBeam::setValue(const InspectorItem& ii, QVariant v)
{
    // loading follows the item order: the custom position comes last and
    // finds the forced slope shown
    if (ii.widget == b.userPosition) {
        lockPositionRows(b.noSlope->isChecked(), v.toBool());
    } else if (ii.widget == b.noSlope) {
        lockPositionRows(v.toBool(), b.userPosition->isChecked());
    }
    InspectorElementBase::setValue(ii, v);
}

void InspectorBeam::valueChanged(int idx)
{
    if (idx >= 0 && idx < int(itemList.size())) {
        const InspectorItem& ii = itemList[idx];
        if (ii.property == Pid::USER_MODIFIED || ii.property == Pid::NO_SLOPE) {
            lockPositionRows(b.noSlope->isChecked(), b.userPosition->isChecked());
        }
    }
    const bool direction = idx >= 0 && idx < int(itemList.size()) && itemList[idx].property == Pid::STEM_DIRECTION;
    const Element* shown = inspector->element();
    InspectorElementBase::valueChanged(idx);
    // another direction shows the beam's other flag and position
    if (direction && !changeRunning() && shown && inspector->element() == shown) {
        setElement();
    }
}

}  // namespace Cv
