/*
 * Builds a section with line type and direction rows, titled "Slur" or "Tie" when the whole
 * selection agrees.
 */
#include "inspectorslurtie.h"

#include <QComboBox>
#include <QToolButton>

#include "element.h"
#include "inspector.h"
#include "resetbutton.h"

namespace Cv {

InspectorSlurTie::InspectorSlurTie(QWidget* parent) : InspectorElementBase(parent)
{
    s.setupUi(addWidget());

    if (const Element* first = inspector->element()) {
        const bool slur = first->type() == ElementType::SLUR_SEGMENT;
        bool same = true;
        // Each element is compared with the first: for slur, slur, tie the loop stops at the third
        // and the title stays as setupUi left it.
        for (const Element* e : inspector->el()) {
            if ((e->type() == ElementType::SLUR_SEGMENT) != slur) {
                same = false;
                break;
            }
        }
        if (same) {
            s.title->setText(slur ? tr("Slur") : tr("Tie"));
        }
    }

    mapSignals(
        {
            { Pid::LINE_TYPE, 0, s.lineType, s.resetLineType },
            { Pid::SLUR_DIRECTION, 0, s.slurDirection, s.resetSlurDirection },
        },
        { { s.title, s.panel } });
}

}  // namespace Cv
