#include "score.h"

#include "element.h"
#include "linkedelements.h"
#include "undo.h"

namespace Cv {

// The change is recorded in the open macro without being executed again; the
// linked copies of a linked property are changed to the element's new value.
bool Score::undoPropertyChanged(Element* e, Pid id, const QVariant& oldValue, PropertyFlags ps)
{
    bool changed = false;
    const PropertyFlags oldFlags = e->propertyFlags(id);
    if (e->getProperty(id) != oldValue || oldFlags != ps) {
        e->setPropertyFlags(id, ps);
        undoStack()->push1(new ChangeProperty(e, id, oldValue, oldFlags));
        changed = true;
    }
    if (propertyLink(id) && e->links()) {
        const QVariant v = e->getProperty(id);
        for (ScoreElement* se : e->linkList()) {
            if (se != e && se->getProperty(id) != v) {
                undoStack()->push(new ChangeProperty(se, id, v, ps));
                changed = true;
            }
        }
    }
    return changed;
}

}  // namespace Cv
