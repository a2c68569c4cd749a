/*
 * Keeps the size, gaps, margins and automatic size flag that the score's frames share, and carries
 * them through properties, XML and drawing. Writing and reading walk the same property table, and
 * the children that reading builds enter through add(). A derived frame that calls
 * layoutChildren() sets its bounding box first; childrenBottom() is meaningful only after the
 * children have been placed.
 */
#include "box.h"

#include <algorithm>

#include <QPainter>
#include <QPen>

#include "core/canzo.h"
#include "marks/image.h"
#include "model/score.h"
#include "text/text.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace Cv {

namespace {

// Both writeProperties() and readProperties() walk this table, so an id added here is saved and
// loaded alike; it also needs its case in getProperty(), setProperty() and propertyDefault().
const Pid boxPids[] = {
    Pid::HEIGHT, Pid::WIDTH, Pid::TOP_GAP, Pid::BOTTOM_GAP,
    Pid::LEFT_MARGIN, Pid::RIGHT_MARGIN, Pid::TOP_MARGIN, Pid::BOTTOM_MARGIN, Pid::BOX_AUTO_SIZE,
};

}  // namespace

Box::Box(Score* s)
    : MeasureBase(s)
{
}

// Assigns the fields directly, so unlike setProperty() it triggers no layout. Children and the
// members of derived classes stay as they are.
void Box::copyValues(const Box* origin)
{
    _boxWidth = origin->_boxWidth;
    _boxHeight = origin->_boxHeight;
    _topGap = origin->_topGap;
    _bottomGap = origin->_bottomGap;
    _leftMargin = origin->_leftMargin;
    _rightMargin = origin->_rightMargin;
    _topMargin = origin->_topMargin;
    _bottomMargin = origin->_bottomMargin;
    _isAutoSizeEnabled = origin->_isAutoSizeEnabled;
}

void Box::add(Element* e)
{
    if (e->isTextBase()) {
        static_cast<TextBase*>(e)->setLayoutToParentWidth(true);
    }
    MeasureBase::add(e);
}

void Box::draw(QPainter* painter) const
{
    if (score()->printing()) {
        return;
    }
    const bool marked = selected() || flag(ElementFlag::DROP_TARGET);
    if (!marked && !score()->showFrames()) {
        return;
    }
    const double lw = score()->spatium() * 0.15;
    QPen pen(curColor(true, Canzo::frameMarginColor), lw, marked ? Qt::SolidLine : Qt::DashLine);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    // outside the box, a line's width away from it: a text aligned to the
    // frame's edge ends on that edge
    const double d = outlineReach(score()) - lw * 0.5;
    // The pen straddles the rectangle, so half its width comes off: the rectangle lies 0.30 -
    // 0.075 = 0.225 staff spaces out and the line covers 0.15 to 0.30, ending exactly at
    // outlineReach().
    painter->drawRect(bbox().adjusted(-d, -d, d, d));
}

double Box::outlineReach(const Score* score)
{
    // One line width of clearance plus one for the line itself; the 0.15 has to match the pen
    // width in draw().
    return score->spatium() * 0.15 * 2.0;
}

void Box::layoutChildren()
{
    MeasureBase::layout();
    const QPointF corner(_leftMargin * DPMM, _topMargin * DPMM);
    for (Element* e : el()) {
        if (!e->isTextBase() && e->type() != ElementType::LAYOUT_BREAK) {
            e->setPos(corner);
        }
    }
}

double Box::childrenBottom() const
{
    double bottom = 0.0;
    for (const Element* e : el()) {
        if (e->type() != ElementType::LAYOUT_BREAK && !e->bbox().isNull()) {
            // A child's box is relative to its own position: at y 12 with a box from -2 to 30 it
            // reaches down to 42. The start value 0 keeps the result from going negative.
            bottom = std::max(bottom, e->y() + e->bbox().bottom());
        }
    }
    return bottom;
}

void Box::write(XmlWriter& xml, int, bool, bool) const
{
    write(xml);
}

void Box::write(XmlWriter& xml) const
{
    xml.stag(this);
    writeProperties(xml);
    for (const Element* e : el()) {
        e->write(xml);
    }
    xml.etag();
}

void Box::writeProperties(XmlWriter& xml) const
{
    for (Pid id : boxPids) {
        writeProperty(xml, id);
    }
    MeasureBase::writeProperties(xml);
}

// Besides its properties, a frame reads back the children it writes: texts
// (an empty one is dropped), pictures, symbols and nested frames.
bool Box::readProperties(XmlReader& e)
{
    const QStringRef tag(e.name());
    if (readStyledProperty(e, tag)) {
        return true;
    }
    for (Pid id : boxPids) {
        if (readProperty(tag, e, id)) {
            return true;
        }
    }
    if (tag == "Text") {
        Text* t = new Text(score());
        t->read(e);
        // Nothing owns the text yet, so an empty one is deleted here. The tag counts as handled
        // either way, since read() has been given the element.
        if (t->empty()) {
            delete t;
        } else {
            add(t);
        }
        return true;
    }
    if (tag == "Image" && Canzo::noImages) {
        // The element has to be consumed even when pictures are off, or the reader would go on
        // inside it.
        e.skipCurrentElement();
        return true;
    }
    if ((tag == "HBox" || tag == "VBox") && parent() && parent()->isBox()) {
        // frames nest one level deep; a crafted file could nest them without end
        e.skipCurrentElement();
        return true;
    }
    if (tag == "Image" || tag == "Symbol" || tag == "FSymbol" || tag == "HBox" || tag == "VBox") {
        Element* el = Element::name2Element(tag, score());
        if (!el) {
            return false;
        }
        // The parent is set before reading, because a nested frame's own readProperties() looks at
        // parent() to refuse a further level.
        el->setParent(this);
        el->read(e);
        add(el);
        return true;
    }
    return MeasureBase::readProperties(e);
}

QVariant Box::getProperty(Pid id) const
{
    switch (id) {
    case Pid::WIDTH:         return QVariant::fromValue(_boxWidth);
    case Pid::HEIGHT:        return QVariant::fromValue(_boxHeight);
    case Pid::TOP_GAP:       return _topGap;
    case Pid::BOTTOM_GAP:    return _bottomGap;
    case Pid::LEFT_MARGIN:   return _leftMargin;
    case Pid::RIGHT_MARGIN:  return _rightMargin;
    case Pid::TOP_MARGIN:    return _topMargin;
    case Pid::BOTTOM_MARGIN: return _bottomMargin;
    case Pid::BOX_AUTO_SIZE: return _isAutoSizeEnabled;
    default:                 return MeasureBase::getProperty(id);
    }
}

bool Box::setProperty(Pid id, const QVariant& v)
{
    switch (id) {
    case Pid::WIDTH:         _boxWidth = v.value<Spatium>(); break;
    case Pid::HEIGHT:        _boxHeight = v.value<Spatium>(); break;
    case Pid::TOP_GAP:       _topGap = v.toDouble(); break;
    case Pid::BOTTOM_GAP:    _bottomGap = v.toDouble(); break;
    case Pid::LEFT_MARGIN:   _leftMargin = v.toDouble(); break;
    case Pid::RIGHT_MARGIN:  _rightMargin = v.toDouble(); break;
    case Pid::TOP_MARGIN:    _topMargin = v.toDouble(); break;
    case Pid::BOTTOM_MARGIN: _bottomMargin = v.toDouble(); break;
    case Pid::BOX_AUTO_SIZE: _isAutoSizeEnabled = v.toBool(); break;
    default:
        return MeasureBase::setProperty(id, v);
    }
    triggerLayout();
    return true;
}

QVariant Box::propertyDefault(Pid id) const
{
    switch (id) {
    case Pid::WIDTH:
    case Pid::HEIGHT:
        return QVariant::fromValue(Spatium(0.0));
    case Pid::TOP_GAP:
    case Pid::BOTTOM_GAP: {
        // A gap may take its default from the style, as in a VBox; where the lookup gives no valid
        // value, the gap defaults to 0.
        const QVariant v = ScoreElement::propertyDefault(id);
        return v.isValid() ? v : QVariant(0.0);
    }
    case Pid::LEFT_MARGIN:
    case Pid::RIGHT_MARGIN:
    case Pid::TOP_MARGIN:
    case Pid::BOTTOM_MARGIN:
        return 0.0;
    case Pid::BOX_AUTO_SIZE:
        return true;
    default:
        return MeasureBase::propertyDefault(id);
    }
}

}  // namespace Cv
