/*
 * Edits a bracket's column and keeps it selected when the change causes a new layout. The base
 * class applies the value; valueChanged then looks for the bracket that now stands for the same
 * item.
 */
#include "inspectorbracket.h"

#include <QSpinBox>
#include <QToolButton>

#include "marks/bracket.h"
#include "inspector/inspector.h"
#include "model/measure.h"
#include "inspector/resetbutton.h"
#include "model/score.h"
#include "model/system.h"

namespace Cv {

InspectorBracket::InspectorBracket(QWidget* parent) : InspectorBase(parent)
{
    b.setupUi(addWidget());
    mapSignals({ { Pid::LEVEL, 0, b.column, b.resetColumn } }, { { b.title, b.panel } });
}

void InspectorBracket::valueChanged(int idx, bool reset)
{
    Element* e = inspector->element();
    if (!e || e->type() != ElementType::BRACKET) {
        InspectorBase::valueChanged(idx, reset);
        return;
    }
    // the bracket itself may be gone after the change: only what outlives it is kept
    Score* score = e->score();
    const BracketItem* item = static_cast<Bracket*>(e)->bracketItem();
    const Measure* m = static_cast<Bracket*>(e)->measure();
    InspectorBase::valueChanged(idx, reset);
    // A selection that is not empty is left as it is. The measure's system is asked for only now,
    // after the change, so the search runs over the current brackets.
    if (!item || !m || !score->selection().isNone() || !m->system()) {
        return;
    }
    for (Bracket* nb : m->system()->brackets()) {
        // The item is compared by address: it identifies the bracket across layouts.
        if (nb->bracketItem() == item) {
            selectOnly(nb);
            break;
        }
    }
}

}  // namespace Cv
