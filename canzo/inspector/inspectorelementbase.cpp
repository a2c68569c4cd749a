/*
 * Fills the item list with the rows of the element section, which derived panels extend, and on
 * each setElement() call fits the offset unit and the automatic placement row to the inspector's
 * current element and its score.
 */
#include "inspectorelementbase.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QSpinBox>

#include "colorlabel.h"
#include "model/element.h"
#include "inspector.h"
#include "offsetselect.h"
#include "resetbutton.h"
#include "model/score.h"

namespace Cv {

InspectorElementBase::InspectorElementBase(QWidget* parent) : InspectorBase(parent)
{
    e.setupUi(addWidget());
    e.offset->showRaster(true);
    itemList = {
        { Pid::VISIBLE, 0, e.visible, e.resetVisible },
        { Pid::Z, 0, e.z, e.resetZ },
        { Pid::COLOR, 0, e.color, e.resetColor },
        { Pid::OFFSET, 0, e.offset, e.resetOffset },
        { Pid::AUTOPLACE, 0, e.autoplace, e.resetAutoplace },
        { Pid::MIN_DISTANCE, 0, e.minDistance, e.resetMinDistance },
    };
    panelList = { { e.title, e.panel } };
}

void InspectorElementBase::setElement()
{
    // The base goes first, so that the states set below are the last word for these widgets.
    InspectorBase::setElement();
    const Element* el = inspector->element();
    if (!el) {
        return;
    }
    e.offset->setSuffix(el->offsetIsSpatiumDependent() ? tr("sp") : tr("mm"));
    // A score whose style switches automatic placement off locks this row, whatever the element's
    // own value is.
    if (!el->score()->styleB(Sid::autoplaceEnabled)) {
        e.autoplace->setEnabled(false);
        e.resetAutoplace->setEnabled(false);
    } else {
        e.autoplace->setEnabled(true);
    }
}

}  // namespace Cv
