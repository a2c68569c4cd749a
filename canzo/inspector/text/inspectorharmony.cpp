/*
 * Binds the chord symbol form to element properties and shows the voicing selector only while Play
 * is checked. Three property rows share one reset button, so its enabled state is worked out over
 * all of them in postInit.
 */
#include "inspectorharmony.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QToolButton>

#include "inspector/resetbutton.h"
#include "inspector/voicingselect.h"

namespace Cv {

InspectorHarmony::InspectorHarmony(QWidget* parent) : InspectorTextBase(parent)
{
    h.setupUi(addWidget());
    VoicingSelect* vs = h.voicingSelect;
    // The rows are appended to the lists of the base class, and mapSignals runs only once they are
    // complete.
    itemList.push_back({ Pid::TEXT_STYLE, 0, h.style, h.resetStyle });
    itemList.push_back({ Pid::PLACEMENT, 0, h.placement, h.resetPlacement });
    itemList.push_back({ Pid::PLAY, 0, h.play, h.resetPlay });
    itemList.push_back({ Pid::HARMONY_VOICE_LITERAL, 0, vs->interpretBox, h.resetVoicing });
    itemList.push_back({ Pid::HARMONY_VOICING, 0, vs->voicingBox, h.resetVoicing });
    itemList.push_back({ Pid::HARMONY_DURATION, 0, vs->durationBox, h.resetVoicing });
    panelList.push_back({ h.title, h.panel });
    populateStyle(h.style);
    t.resetToStyle->hide();
    mapSignals();
}

void InspectorHarmony::showVoicing()
{
    const bool play = h.play->isChecked();
    h.voicingSelect->setVisible(play);
    h.resetVoicing->setVisible(play);
}

void InspectorHarmony::valueChanged(int idx, bool reset)
{
    InspectorTextBase::valueChanged(idx, reset);
    // The index is checked before it is used, so a value outside the list only gets the base
    // handling.
    if (idx >= 0 && idx < int(itemList.size()) && itemList[idx].property == Pid::PLAY) {
        showVoicing();
    }
}

void InspectorHarmony::setElement()
{
    InspectorTextBase::setElement();
    // a chord symbol that is not played shows no voicing from the start
    showVoicing();
}

}  // namespace Cv

namespace Cv {

void InspectorHarmony::postInit()
{
    // one reset button for three rows: offered when any of them would change
    bool any = false;
    // Each checkDifferentValues call leaves its own result on the shared button, so the results
    // are gathered in between. If the three rows give off, on, off, the button would end up off,
    // but any is true and switches it back on.
    for (const InspectorItem& ii : itemList) {
        if (ii.resetButton == h.resetVoicing) {
            checkDifferentValues(ii);
            any = any || h.resetVoicing->isEnabled();
        }
    }
    h.resetVoicing->setEnabled(any);
}

}  // namespace Cv
