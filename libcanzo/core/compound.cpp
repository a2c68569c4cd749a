/*
 * Holds a list of child elements and passes drawing, selection, visibility and layout on to them,
 * so that callers handle the group as one element. Child positions are relative to the compound:
 * draw shifts the painter by them and layout shifts the child boxes by them. Adding or clearing
 * children leaves the bounding box as it was, so layout has to run afterwards.
 */
#include "compound.h"

#include <QPainter>

#include "model/score.h"

namespace Cv {

Compound::Compound(Score* s)
    : Element(s)
{
}

Compound::Compound(const Compound& c)
    : Element(c)
{
    for (const Element* e : c._elements) {
        Element* ne = e->clone();
        ne->setParent(this);
        _elements.append(ne);
    }
}

Compound::~Compound()
{
    qDeleteAll(_elements);
}

void Compound::addElement(Element* e, double x, double y)
{
    e->setPos(x, y);
    e->setParent(this);
    _elements.append(e);
}

void Compound::clear()
{
    for (Element* e : qAsConst(_elements)) {
        // Deselecting comes before the delete because deselect is handed the child itself.
        if (e->selected()) {
            score()->deselect(e);
        }
        delete e;
    }
    _elements.clear();
}

void Compound::draw(QPainter* painter) const
{
    for (const Element* e : _elements) {
        const QPointF pt(e->pos());
        painter->translate(pt);
        e->draw(painter);
        painter->translate(-pt);
    }
}

void Compound::setSelected(bool f)
{
    Element::setSelected(f);
    for (Element* e : qAsConst(_elements)) {
        e->setSelected(f);
    }
}

void Compound::setVisible(bool f)
{
    Element::setVisible(f);
    for (Element* e : qAsConst(_elements)) {
        e->setVisible(f);
    }
}

void Compound::layout()
{
    setbbox(QRectF());
    for (Element* e : qAsConst(_elements)) {
        e->layout();
        addbbox(e->bbox().translated(e->pos()));
    }
}

}  // namespace Cv
