/*
 * Scales, draws and reads an augmentation dot, whose behaviour depends mostly on its parent.
 * note() tells a note's dot from a rest's, and draw() uses the answer to pick the tablature rule
 * that applies.
 */
#include "notedot.h"

#include <QPainter>

#include "chord.h"
#include "note.h"
#include "rest.h"
#include "model/score.h"
#include "model/staff.h"
#include "style/stafftype.h"
#include "file/xmlreader.h"

namespace Cv {

NoteDot::NoteDot(Score* s)
    : Element(s)
{
    setFlag(ElementFlag::MOVABLE, false);
}

double NoteDot::mag() const
{
    // A missing parent or score counts as factor 1.0, so a dot not yet attached still has a usable
    // size.
    return (parent() ? parent()->mag() : 1.0) * (score() ? score()->styleD(Sid::dotMag) : 1.0);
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
    // A note's dot takes its tick from the chord, a rest's dot from the rest itself; without an
    // owner, tick 0 selects the staff type.
    const Element* owner = n ? static_cast<const Element*>(n->chord()) : parent();
    const Fraction t = owner ? owner->tick() : Fraction(0, 1);
    const Staff* st = staff();
    if (st && st->isTabStaff(t)) {
        const StaffType* type = st->staffType(t);
        if (n ? !type->stemThrough() : !type->showRests()) {
            return;
        }
    }
    p->setPen(curColor());
    drawSymbol(SymId::augmentationDot, p);
}

void NoteDot::read(XmlReader& e)
{
    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        if (tag == "name" || tag == "subtype") {
            e.skipCurrentElement();   // written by older versions
        } else if (!Element::readProperties(e)) {
            e.unknown();
        }
    }
}

}  // namespace Cv
