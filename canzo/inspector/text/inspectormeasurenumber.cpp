/*
 * Ties the style and the two placements of the measure number section to element properties and
 * fills their boxes.
 */
#include "inspectormeasurenumber.h"

#include <QComboBox>
#include <QToolButton>

#include "inspector/resetbutton.h"

namespace Cv {

InspectorMeasureNumber::InspectorMeasureNumber(QWidget* parent) : InspectorTextBase(parent)
{
    m.setupUi(addWidget());
    itemList.push_back({ Pid::TEXT_STYLE, 0, m.style, m.resetStyle });
    itemList.push_back({ Pid::PLACEMENT, 0, m.vPlacement, m.resetVPlacement });
    itemList.push_back({ Pid::HPLACEMENT, 0, m.hPlacement, m.resetHPlacement });
    panelList.push_back({ m.title, m.panel });
    populatePlacement(m.vPlacement);
    populateStyle(m.style);
    m.hPlacement->clear();
    // The number is stored as item data beside the translated text, so the choice can be read in
    // any language: with "Center" selected, currentData() is 1.
    m.hPlacement->addItem(tr("Left"), 0);
    m.hPlacement->addItem(tr("Center"), 1);
    m.hPlacement->addItem(tr("Right"), 2);
    mapSignals();
}

}  // namespace Cv
