/*
 * Runs the panel for staff texts and related elements: it ties style and placement to properties,
 * titles the section after the selection and opens the properties dialog. The constructor connects
 * the button, setElement decides whether it shows, and propertiesClicked checks the element again
 * before it edits.
 */
#include "inspectorstafftext.h"

#include <QComboBox>
#include <QPushButton>
#include <QToolButton>

#include "appglobals.h"
#include "mainwindow.h"
#include "inspector/inspector.h"
#include "inspector/resetbutton.h"
#include "model/score.h"
#include "scoreview/scoreview.h"
#include "text/stafftextbase.h"

namespace Cv {

InspectorStaffText::InspectorStaffText(QWidget* parent, const std::vector<Tid>* styles)
    : InspectorTextBase(parent), _styles(styles)
{
    s.setupUi(addWidget());
    itemList.push_back({ Pid::TEXT_STYLE, 0, s.style, s.resetStyle });
    itemList.push_back({ Pid::PLACEMENT, 0, s.placement, s.resetPlacement });
    panelList.push_back({ s.title, s.panel });
    populatePlacement(s.placement);
    populateStyle(s.style);
    mapSignals();
    connect(s.properties, &QPushButton::clicked, this, &InspectorStaffText::propertiesClicked);

    const Element* first = inspector->element();
    // The section takes the element's own name only for a uniform selection. Two staff texts give
    // that type's name; a staff text with a system text stops the loop at the mismatch and leaves
    // the general title from the form, as does an empty selection.
    bool sameType = first != nullptr;
    for (const Element* e : inspector->el()) {
        if (e->type() != first->type()) {
            sameType = false;
            break;
        }
    }
    if (sameType) {
        s.title->setText(first->userName());
    }
}

const std::vector<Tid>& InspectorStaffText::allowedTextStyles()
{
    // A null list means that the panel was built without styles of its own.
    return _styles ? *_styles : InspectorTextBase::allowedTextStyles();
}

void InspectorStaffText::setElement()
{
    InspectorTextBase::setElement();
    const Element* e = inspector->element();
    // Other elements shown in this panel, such as rehearsal marks, get no properties button.
    s.properties->setVisible(e && (e->type() == ElementType::STAFF_TEXT || e->type() == ElementType::SYSTEM_TEXT));
}

void InspectorStaffText::propertiesClicked()
{
    Element* e = inspector->element();
    // The type check is what permits the static_cast to StaffTextBase below.
    if (!e || !(e->type() == ElementType::STAFF_TEXT || e->type() == ElementType::SYSTEM_TEXT) || !canzo
        || !mainWindowScoreView()) {
        return;
    }
    Score* score = e->score();
    runOutsideRows([&]() {
        // The dialog and the layout request both lie between startCmd and endCmd, so they belong
        // to one command.
        score->startCmd();
        mainWindowScoreView()->editStaffTextProperties(static_cast<StaffTextBase*>(e));
        e->triggerLayoutAll();
        score->endCmd(false);
    });
}

}  // namespace Cv
