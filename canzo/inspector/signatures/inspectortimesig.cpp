/*
 * Ties the time signature's widgets to their properties and opens the properties dialog on
 * request. The dialog does not go through the property table: propertiesClicked starts a command
 * of its own around it.
 */
#include "inspectortimesig.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QToolButton>

#include "appglobals.h"
#include "mainwindow.h"
#include "inspector/inspector.h"
#include "inspector/resetbutton.h"
#include "inspector/scaleselect.h"
#include "model/score.h"
#include "scoreview/scoreview.h"
#include "signatures/timesig.h"

namespace Cv {

InspectorTimeSig::InspectorTimeSig(QWidget* parent) : InspectorElementBase(parent)
{
    s.setupUi(addWidget());
    t.setupUi(addWidget());
    mapSignals({ { Pid::LEADING_SPACE, 1, s.leadingSpace, s.resetLeadingSpace },
                 { Pid::SHOW_COURTESY, 0, t.showCourtesy, t.resetShowCourtesy },
                 { Pid::SCALE, 0, t.scale, t.resetScale } },
               { { s.title, s.panel }, { t.title, t.panel } });
    connect(t.properties, &QPushButton::clicked, this, &InspectorTimeSig::propertiesClicked);
}

void InspectorTimeSig::setElement()
{
    InspectorElementBase::setElement();
    const Element* e = inspector->element();
    if (e && e->generated()) {
        t.showCourtesy->setEnabled(false);
    }
}

void InspectorTimeSig::propertiesClicked()
{
    Element* e = inspector->element();
    // The type has to be checked before the static_cast below, which does no check itself.
    if (!e || e->type() != ElementType::TIME_SIG || !canzo || !mainWindowScoreView()) {
        return;
    }
    Score* score = e->score();
    // The lambda holds e and score by reference, so it has to run before this method returns.
    runOutsideRows([&]() {
        score->startCmd();
        mainWindowScoreView()->editTimeSigProperties(static_cast<TimeSig*>(e));
        // The layout is requested before endCmd so that it belongs to the same command as the
        // edit.
        e->triggerLayoutAll();
        score->endCmd(false);
    });
}

}  // namespace Cv
