/*
 * Turns a stored nominal length into sounding time by walking outward through the enclosing
 * tuplets, then applying the staff's time stretch. The same parent chain drives the writing of
 * tuplet tags around their first and last elements.
 */
#include "durationelement.h"

#include "model/staff.h"
#include "tuplet.h"
#include "file/xmlwriter.h"

namespace Cv {

DurationElement::DurationElement(Score* s, ElementFlags f)
    : Element(s, f)
{
}

// The tuplet pointer stays null, so destroying the copy leaves the source's tuplet untouched.
DurationElement::DurationElement(const DurationElement& e)
    : Element(e), _duration(e._duration)
{
}

DurationElement::~DurationElement()
{
    // Without this the tuplet's element list would keep a dangling pointer.
    if (_tuplet) {
        _tuplet->remove(this);
    }
}

Fraction DurationElement::globalTicks() const
{
    Fraction f = ticks();
    for (const Tuplet* t = _tuplet; t; t = t->tuplet()) {
        // With ratio 3/2 a 1/4 becomes 1/6; a second such level makes it 1/9.
        f /= t->ratio();
    }
    return f;
}

Fraction DurationElement::actualTicks() const
{
    const Staff* st = staff();
    if (!st) {
        return globalTicks();
    }
    return globalTicks() / st->timeStretch(tick());
}

Tuplet* DurationElement::topTuplet() const
{
    Tuplet* t = _tuplet;
    while (t && t->tuplet()) {
        t = t->tuplet();
    }
    return t;
}

void DurationElement::readAddTuplet(Tuplet* t)
{
    setTuplet(t);
    t->add(this);
}

void DurationElement::writeTupletStart(XmlWriter& xml) const
{
    if (_tuplet && !_tuplet->elements().empty() && _tuplet->elements().front() == this) {
        // Recursing before the write puts an outer tuplet that also begins here first.
        _tuplet->writeTupletStart(xml);
        _tuplet->write(xml);
    }
}

void DurationElement::writeTupletEnd(XmlWriter& xml) const
{
    if (_tuplet && !_tuplet->elements().empty() && _tuplet->elements().back() == this) {
        // The inner tag precedes the recursion, mirroring the start order.
        xml.tagE("endTuplet");
        _tuplet->writeTupletEnd(xml);
    }
}

QVariant DurationElement::getProperty(Pid id) const
{
    switch (id) {
    case Pid::DURATION:
        return QVariant::fromValue(_duration);
    default:
        return Element::getProperty(id);
    }
}

bool DurationElement::setProperty(Pid id, const QVariant& v)
{
    switch (id) {
    case Pid::DURATION:
        // Being virtual, setTicks lets a subclass override take part.
        setTicks(v.value<Fraction>());
        triggerLayout();
        return true;
    default:
        return Element::setProperty(id, v);
    }
}

}  // namespace Cv
