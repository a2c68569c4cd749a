#include "inspectorslurtie.h"

#include <QComboBox>
#include <QToolButton>

#include "model/element.h"
#include "inspector/inspector.h"
#include "inspector/resetbutton.h"

namespace Cv {

InspectorSlurTie::InspectorSlurTie(QWidget* parent) : InspectorElementBase(parent)
{
    s.setupUi(addWidget());

    mapSignals(
        {
            { Pid::LINE_TYPE, 0, s.lineType, s.resetLineType },
            { Pid::SLUR_DIRECTION, 0, s.slurDirection, s.resetSlurDirection },
        },
        { { s.title, s.panel } });
    updateTitle();
}

void InspectorSlurTie::setElement()
{
    InspectorElementBase::setElement();
    // the dock keeps this panel when a mixed selection loses its ties
    updateTitle();
}

void InspectorSlurTie::updateTitle()
{
    const Element* first = inspector->element();
    if (!first) {
        return;
    }
    const bool slur = first->type() == ElementType::SLUR_SEGMENT;
    bool same = true;
    for (const Element* e : inspector->el()) {
        if ((e->type() == ElementType::SLUR_SEGMENT) != slur) {
            same = false;
            break;
        }
    }
    s.title->setText(!same ? tr("Slur/Tie") : slur ? tr("Slur") : tr("Tie"));
}

}  // namespace Cv
