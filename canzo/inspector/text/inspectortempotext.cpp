/*
 * Ties the tempo section to element properties and keeps the tempo field locked while "Follow
 * text" is checked.
 */
#include "inspectortempotext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QToolButton>

#include "inspector/resetbutton.h"

namespace Cv {

InspectorTempoText::InspectorTempoText(QWidget* parent) : InspectorTextBase(parent)
{
    tt.setupUi(addWidget());
    itemList.push_back({ Pid::TEMPO, 0, tt.tempo, tt.resetTempo });
    itemList.push_back({ Pid::FOLLOW_TEXT, 0, tt.followText, tt.resetFollowText });
    itemList.push_back({ Pid::TEXT_STYLE, 0, tt.style, tt.resetStyle });
    itemList.push_back({ Pid::PLACEMENT, 0, tt.placement, tt.resetPlacement });
    panelList.push_back({ tt.title, tt.panel });
    populatePlacement(tt.placement);
    populateStyle(tt.style);
    mapSignals();
    // The signal carries the new checked state straight into setDisabled, so checking the box
    // disables the tempo.
    connect(tt.followText, &QCheckBox::toggled, tt.tempo, &QWidget::setDisabled);
}

void InspectorTempoText::postInit()
{
    // Sets the state directly, since toggled is sent only when the checkbox changes.
    const bool follow = tt.followText->isChecked();
    tt.tempo->setDisabled(follow);
    // 120.0 is also the start value in setupUi. Without following, 96 enables the reset button and
    // 120 disables it.
    tt.resetTempo->setEnabled(!follow && tt.tempo->value() != 120.0);
}

}  // namespace Cv
