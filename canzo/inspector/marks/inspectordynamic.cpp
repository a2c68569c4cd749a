/*
 * Adds the rows of a dynamic to those of the text base class and ties the limits of the velocity
 * change to the velocity.
 */
#include "inspectordynamic.h"

#include <QComboBox>
#include <QSpinBox>
#include <QToolButton>

#include "inspector/resetbutton.h"

namespace Cv {

InspectorDynamic::InspectorDynamic(QWidget* parent) : InspectorTextBase(parent)
{
    d.setupUi(addWidget());
    itemList.push_back({ Pid::DYNAMIC_RANGE, 0, d.dynRange, d.resetDynRange });
    // Null stands for a row without a reset button.
    itemList.push_back({ Pid::VELOCITY, 0, d.velocity, nullptr });
    itemList.push_back({ Pid::TEXT_STYLE, 0, d.style, d.resetStyle });
    itemList.push_back({ Pid::PLACEMENT, 0, d.placement, d.resetPlacement });
    itemList.push_back({ Pid::VELO_CHANGE, 0, d.changeInVelocity, nullptr });
    itemList.push_back({ Pid::VELO_CHANGE_SPEED, 0, d.velChangeSpeed, d.resetVelChangeSpeed });
    panelList.push_back({ d.title, d.panel });
    populatePlacement(d.placement);
    populateStyle(d.style);
    // Called after the rows are appended and both combo boxes are filled, so that it works on the
    // complete lists.
    mapSignals();
}

void InspectorDynamic::valueChanged(int idx, bool reset)
{
    InspectorTextBase::valueChanged(idx, reset);
    if (idx >= 0 && idx < int(itemList.size()) && itemList[idx].property == Pid::VELOCITY) {
        // a change the new range forces is applied as an edit of its own
        const int v = d.velocity->value();
        // With a velocity of 80 the change may run from -79 to 47, which gives sums from 1 to 127.
        d.changeInVelocity->setRange(1 - v, 127 - v);
    }
}

}  // namespace Cv
