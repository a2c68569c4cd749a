/*
 * Keeps the attached symbols and images in step with their owner through copying, layout,
 * dragging, scanning and file access. Leaves enter the list through add(), which sets parent,
 * track and z, and those still listed are deleted with the owner. A drop hands the new leaf to the
 * score's undo call instead of changing the list itself. On a segment, vertical positions are
 * summed from staff and system, not taken from the base class.
 */
#include "bsymbol.h"

#include "core/canzo.h"
#include "edit/editdata.h"
#include "edit/elementeditdata.h"
#include "model/page.h"
#include "model/score.h"
#include "model/staff.h"
#include "model/system.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace Cv {

BSymbol::BSymbol(Score* s, ElementFlags f)
    : Element(s, f)
{
}

// Leaves are cloned, not shared, because each destructor deletes its own list. The clones bypass
// add(), so apart from the parent they keep what clone() gave them.
BSymbol::BSymbol(const BSymbol& s)
    : Element(s), _align(s._align)
{
    for (const Element* e : s._leafs) {
        Element* ee = e->clone();
        ee->setParent(this);
        _leafs.append(ee);
    }
}

BSymbol::~BSymbol()
{
    qDeleteAll(_leafs);
}

namespace {

// The system of the measure of segment s, or null before layout.
const System* segmentSystem(const Element* s)
{
    // Climbs from segment to measure to system; the type test must precede the cast, as a
    // measure's parent may be something else.
    const Element* m = s->parent();
    const Element* sys = m ? m->parent() : nullptr;
    return (sys && sys->type() == ElementType::SYSTEM) ? static_cast<const System*>(sys) : nullptr;
}

}  // namespace

QPointF BSymbol::pagePos() const
{
    if (!parent() || parent()->type() != ElementType::SEGMENT) {
        return Element::pagePos();
    }
    // y() counts from the staff: y 5, staff at 40 and system at 100 give 145. Without a system y()
    // stands alone.
    QPointF p(pageX(), y());
    if (const System* system = segmentSystem(parent())) {
        if (const SysStaff* ss = system->staff(staffIdx())) {
            p.ry() += ss->y();
        }
        p.ry() += system->y();
    }
    return p;
}

QPointF BSymbol::canvasPos() const
{
    if (!parent() || parent()->type() != ElementType::SEGMENT) {
        return Element::canvasPos();
    }
    QPointF p(canvasX(), y());
    if (const System* system = segmentSystem(parent())) {
        if (const SysStaff* ss = system->staff(staffIdx())) {
            p.ry() += ss->y();
        }
        p.ry() += system->y();
        if (const Page* page = system->page()) {
            p.ry() += page->y();
        }
    }
    return p;
}

// The offset at the start of the drag (from startDrag's record) plus the
// pointer's move, so that a symbol that has an offset does not jump.
QRectF BSymbol::drag(EditData& ed)
{
    // The area is taken before and after the move and united, so that the result covers both the
    // old and the new place.
    QRectF r(canvasBoundingRect());
    for (const Element* e : qAsConst(_leafs)) {
        r |= e->canvasBoundingRect();
    }
    const ElementEditData* eed = ed.getData(this);
    setOffset(snappedDragOffset(ed, eed ? eed->initOffset : QPointF(), spatium()));

    r |= canvasBoundingRect();
    for (const Element* e : qAsConst(_leafs)) {
        r |= e->canvasBoundingRect();
    }
    return r;
}

void BSymbol::add(Element* e)
{
    if (e->type() != ElementType::SYMBOL && e->type() != ElementType::IMAGE) {
        return;
    }
    e->setParent(this);
    e->setTrack(track());
    _leafs.append(e);
    // One below the owner's z, which puts the leaf beneath it.
    e->setZ(z() - 1);
}

void BSymbol::remove(Element* e)
{
    if (e->type() == ElementType::SYMBOL || e->type() == ElementType::IMAGE) {
        // Unlinks without deleting, so from here on the destructor no longer frees the leaf.
        _leafs.removeOne(e);
    }
}

bool BSymbol::acceptDrop(EditData& data) const
{
    const ElementType t = data.dropElement->type();
    return t == ElementType::SYMBOL || t == ElementType::IMAGE;
}

Element* BSymbol::drop(EditData& data)
{
    Element* el = data.dropElement;
    if (!acceptDrop(data)) {
        delete el;
        return nullptr;
    }
    el->setParent(this);
    // Turns the drop point into an offset from this symbol: 120 on the page, less 100 for the
    // symbol and 5 for the grab point, gives 15.
    el->setOffset(data.pos - pagePos() - data.dragOffset);
    score()->undoAddElement(el);
    return el;
}

void BSymbol::scanElements(void* data, void (*func)(void*, Element*), bool all)
{
    Element::scanElements(data, func, all);
    for (Element* e : qAsConst(_leafs)) {
        e->scanElements(data, func, all);
    }
}

void BSymbol::layout()
{
    if (const Staff* st = staff()) {
        setMag(st->mag(tick()));
    }
    if (!parent()) {
        setOffset(QPointF());
        setPos(QPointF());
    }
    for (Element* e : qAsConst(_leafs)) {
        e->layout();
    }
}

void BSymbol::writeProperties(XmlWriter& xml) const
{
    for (const Element* e : _leafs) {
        e->write(xml);
    }
    // read back by readProperties
    if (systemFlag()) {
        xml.tag("systemFlag", 1);
    }
    Element::writeProperties(xml);
}

bool BSymbol::readProperties(XmlReader& e)
{
    const QStringRef tag(e.name());
    if (Element::readProperties(e)) {
        return true;
    }
    if (tag == "systemFlag") {
        setSystemFlag(e.readInt());
    } else if (tag == "Symbol" || tag == "FSymbol" || tag == "Image") {
        if (tag == "Image" && Canzo::noImages) {
            e.skipCurrentElement();
            return true;
        }
        Element* element = name2Element(tag, score());
        element->read(e);
        add(element);
        // add() sets the parent just for the types it takes, so the parent tells whether the
        // element was attached.
        if (element->parent() != this) {
            // font symbols are read to stay in step with the file, not attached
            delete element;
        }
    } else {
        return false;
    }
    return true;
}

}  // namespace Cv
