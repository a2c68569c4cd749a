/*
 * Ties the style box of the text section to the text style property, filling it before mapSignals
 * runs.
 */
#include "inspectortext.h"

#include <QComboBox>
#include <QToolButton>

namespace Cv {

InspectorText::InspectorText(QWidget* parent) : InspectorTextBase(parent)
{
    f.setupUi(addWidget());
    itemList.push_back({ Pid::TEXT_STYLE, 0, f.style, nullptr });
    panelList.push_back({ f.title, f.panel });
    populateStyle(f.style);
    mapSignals();
}

}  // namespace Cv
