/*
 * Gives the dot the box of its glyph and paints it unless its parent is a note that hides its
 * dots.
 */
#include "notedot.h"

#include "note.h"

namespace Cv {

NoteDot::NoteDot(Score* s)
    : Element(s)
{
}

Note* NoteDot::note() const
{
    Element* p = parent();
    return p && p->type() == ElementType::NOTE ? static_cast<Note*>(p) : nullptr;
}

void NoteDot::layout()
{
    setbbox(symBbox(SymId::augmentationDot));
}

void NoteDot::draw(QPainter* p) const
{
    const Note* n = note();
    if (n && n->dotsHidden()) {
        return;
    }
    drawSymbol(SymId::augmentationDot, p);
}

}  // namespace Cv
