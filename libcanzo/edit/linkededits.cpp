// Edits carried to every linked copy of an element, in this score and in
// the part scores.

#include "score.h"
#include "element.h"
#include "spanner.h"
#include "undo/changeelement.h"
#include "undo/changespannerelements.h"
#include "undo/undo.h"
#include "undo/undocommands.h"

namespace Cv {

void Score::undoAddElement(Element* e)
{
    undo(new AddElement(e));
}

// The element and its linked copies.
void Score::undoRemoveElement(Element* e)
{
    if (!e) {
        return;
    }
    for (ScoreElement* se : e->linkList()) {
        Element* le = static_cast<Element*>(se);
        le->score()->undo(new RemoveElement(le));
    }
}

void Score::undoChangeElement(Element* oldElement, Element* newElement)
{
    undo(new ChangeElement(oldElement, newElement));
}

void Score::undoChangeSpannerElements(Spanner* spanner, Element* startElement, Element* endElement)
{
    undo(new ChangeSpannerElements(spanner, startElement, endElement));
}

}  // namespace Cv
