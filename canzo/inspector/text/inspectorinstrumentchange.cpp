/*
 * Binds the style and placement of an instrument change to properties and lets a button start the
 * choice of another instrument, run as one score command.
 */
#include "inspectorinstrumentchange.h"

#include <QComboBox>
#include <QPushButton>
#include <QToolButton>

#include "appglobals.h"
#include "mainwindow.h"
#include "inspector/inspector.h"
#include "text/instrumentchange.h"
#include "model/masterscore.h"
#include "inspector/resetbutton.h"
#include "scoreview/scoreview.h"

namespace Cv {

InspectorInstrumentChange::InspectorInstrumentChange(QWidget* parent) : InspectorTextBase(parent)
{
    ic.setupUi(addWidget());
    itemList.push_back({ Pid::TEXT_STYLE, 0, ic.style, ic.resetStyle });
    itemList.push_back({ Pid::PLACEMENT, 0, ic.placement, ic.resetPlacement });
    panelList.push_back({ ic.title, ic.panel });
    // Both boxes exist only after setupUi, and they are filled before mapSignals connects them.
    populatePlacement(ic.placement);
    populateStyle(ic.style);
    mapSignals();
    connect(ic.selectInstrument, &QPushButton::clicked, this, &InspectorInstrumentChange::selectInstrumentClicked);
}

void InspectorInstrumentChange::selectInstrumentClicked()
{
    Element* e = inspector->element();
    // The type test is what permits the static_cast below; without an element, application object
    // or score view the click does nothing.
    if (!e || e->type() != ElementType::INSTRUMENT_CHANGE || !canzo || !mainWindowScoreView()) {
        return;
    }
    Score* score = e->score();
    // The lambda captures the locals by reference, so it has to run before this method returns.
    runOutsideRows([&]() {
        score->startCmd();
        mainWindowScoreView()->selectInstrument(static_cast<InstrumentChange*>(e));
        // Requests a full layout from the master score before endCmd closes the command.
        score->masterScore()->setLayoutAll();
        score->endCmd(false);
    });
}

}  // namespace Cv
