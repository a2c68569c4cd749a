/*
 * Ties verse, style and placement of the lyrics section to element properties and fills the two
 * combo boxes.
 */
#include "inspectorlyric.h"

#include <QComboBox>
#include <QSpinBox>
#include <QToolButton>

#include "inspector/resetbutton.h"

namespace Cv {

InspectorLyric::InspectorLyric(QWidget* parent) : InspectorTextBase(parent)
{
    l.setupUi(addWidget());
    itemList.push_back({ Pid::VERSE, 0, l.verse, l.resetVerse });
    itemList.push_back({ Pid::TEXT_STYLE, 0, l.style, l.resetStyle });
    itemList.push_back({ Pid::PLACEMENT, 0, l.placement, l.resetPlacement });
    panelList.push_back({ l.title, l.panel });
    populatePlacement(l.placement);
    populateStyle(l.style);
    // Runs last, when itemList and panelList are complete and both boxes have their entries.
    mapSignals();
}

}  // namespace Cv
