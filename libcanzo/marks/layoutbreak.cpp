/*
 * Draws the mark for a page, line or section break, or for a ban on breaking, and keeps the
 * options that go with it. layout0() builds the dashed frame, the symbol and the box from the
 * kind, the staff space and the line width; draw() just paints the stored paths. Whatever changes
 * one of those three values must therefore be followed by layout0(). Properties run through
 * getProperty() and setProperty(), with their defaults in propertyDefault().
 */
#include "layoutbreak.h"

#include <initializer_list>

#include <QPainter>
#include <QPainterPathStroker>

#include "core/canzo.h"
#include "model/score.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace Cv {

namespace {

// Ties the pause to the section pause of the style. propertyDefault() reads the same style value,
// so the two have to stay in step.
const ElementStyle layoutBreakStyle {
    { Sid::SectionPause, Pid::PAUSE },
};

// One open polyline of the symbol, its points in units of the square's side w.
void addBreakPolyline(QPainterPath& path, double w, std::initializer_list<QPointF> points)
{
    // The first point moves the pen, which begins a new subpath and keeps this line apart from
    // those added before. With w = 25 the point (.25, .2) lands at (6.25, 5).
    bool first = true;
    for (const QPointF& p : points) {
        if (first) {
            path.moveTo(p * w);
            first = false;
        } else {
            path.lineTo(p * w);
        }
    }
}

}  // namespace

LayoutBreak::LayoutBreak(Score* s)
    : Element(s, ElementFlag::SYSTEM | ElementFlag(0x10))
{
    // a null default: a fresh break is a page break until its kind is set
    _layoutBreakType = Type(propertyDefault(Pid::LAYOUT_BREAK).toInt());
    // The style table is set up before the options take their defaults. The kind isn't in the list
    // below, since its default is null and it was set above.
    initElementStyle(&layoutBreakStyle);
    for (Pid id : { Pid::PAUSE, Pid::START_WITH_LONG_NAMES, Pid::START_WITH_MEASURE_ONE,
                    Pid::FIRST_SYSTEM_INDENTATION }) {
        resetProperty(id);
    }
    _lw = spatium() * 0.3;
}

LayoutBreak::LayoutBreak(const LayoutBreak& lb)
    : Element(lb),
      _lw(lb._lw),
      _pause(lb._pause),
      _layoutBreakType(lb._layoutBreakType),
      _startWithLongNames(lb._startWithLongNames),
      _startWithMeasureOne(lb._startWithMeasureOne),
      _firstSystemIndentation(lb._firstSystemIndentation)
{
    // The frame and symbol aren't copied but built anew from the copied kind and line width.
    layout0();
}

void LayoutBreak::setLayoutBreakType(Type t)
{
    _layoutBreakType = t;
    layout0();
}

void LayoutBreak::layout0()
{
    // The symbol's points are fractions of this side, so the mark grows with the staff space.
    // Shapes that should look closed repeat their first point at the end.
    const double w = spatium() * 2.5;
    // The paths are emptied first; otherwise a second call would draw the new symbol over the old
    // one.
    _frame = QPainterPath();
    _path = QPainterPath();
    _frame.addRect(0.0, 0.0, w, w);
    switch (_layoutBreakType) {
    case PAGE:
        addBreakPolyline(_path, w, { { .25, .2 }, { .6, .2 }, { .75, .35 }, { .75, .8 }, { .25, .8 }, { .25, .2 } });
        addBreakPolyline(_path, w, { { .55, .21 }, { .55, .4 }, { .74, .4 } });
        break;
    case LINE:
        addBreakPolyline(_path, w, { { .8, .3 }, { .8, .6 }, { .3, .6 } });
        addBreakPolyline(_path, w, { { .4, .5 }, { .25, .6 }, { .4, .7 }, { .4, .5 } });
        break;
    case SECTION:
        addBreakPolyline(_path, w, { { .25, .2 }, { .75, .2 }, { .75, .8 }, { .25, .8 } });
        addBreakPolyline(_path, w, { { .55, .21 }, { .55, .79 } });
        break;
    case NOBREAK:
        addBreakPolyline(_path, w, { { .1, .5 }, { .9, .5 } });
        addBreakPolyline(_path, w, { { .7, .3 }, { .5, .5 }, { .7, .7 }, { .7, .3 } });
        addBreakPolyline(_path, w, { { .3, .3 }, { .5, .5 }, { .3, .7 }, { .3, .3 } });
        break;
    }
    // The box reaches one line width beyond the square on each side. With a staff space of 10 the
    // side is 25 and the line width 3, so it runs from -3 to 28.
    setbbox(QRectF(-_lw, -_lw, w + 2 * _lw, w + 2 * _lw));
}

void LayoutBreak::spatiumChanged(double, double)
{
    // The line width comes first, because layout0() uses it for the box.
    _lw = spatium() * 0.3;
    layout0();
}

bool LayoutBreak::acceptDrop(EditData& data) const
{
    // Just a break of a different kind is accepted; dropping the same kind would change nothing.
    const Element* e = data.dropElement;
    return e && e->type() == ElementType::LAYOUT_BREAK
           && static_cast<const LayoutBreak*>(e)->layoutBreakType() != _layoutBreakType;
}

Element* LayoutBreak::drop(EditData& data)
{
    Element* e = data.dropElement;
    // The dropped break takes this one's place through the undo stack, and is returned as the
    // element now in the score. The type isn't checked again here, so callers ask acceptDrop()
    // first.
    score()->undoChangeElement(this, e);
    return e;
}

void LayoutBreak::draw(QPainter* painter) const
{
    // The mark is an editing aid: it is left out in print and while unprintable elements are
    // hidden.
    if (score()->printing() || !score()->showUnprintable()) {
        return;
    }
    const QColor color = selected() ? Canzo::selectColor[0] : Canzo::layoutBreakColor;

    QPainterPathStroker stroker;
    stroker.setWidth(_lw * 0.5);
    stroker.setJoinStyle(Qt::MiterJoin);
    stroker.setCapStyle(Qt::SquareCap);
    stroker.setDashPattern(QVector<qreal> { 1.0, 3.0 });
    // The dashed frame is turned into an outline and filled, whereas the symbol below is stroked
    // with a solid pen of twice the width and no brush, so its closed shapes stay hollow.
    painter->fillPath(stroker.createStroke(_frame), color);

    painter->setPen(QPen(color, _lw, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(_path);
}

// "subtype" is always written; pause and options only when they differ
// from their defaults.
void LayoutBreak::write(XmlWriter& xml) const
{
    xml.stag(this);
    Element::writeProperties(xml);
    for (Pid id : { Pid::LAYOUT_BREAK, Pid::PAUSE, Pid::START_WITH_LONG_NAMES, Pid::START_WITH_MEASURE_ONE,
                    Pid::FIRST_SYSTEM_INDENTATION }) {
        writeProperty(xml, id);
    }
    xml.etag();
}

void LayoutBreak::read(XmlReader& e)
{
    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        // The kind is stored under "subtype", so it is matched by hand. The chain below stops at
        // the first reader that takes the tag, and a tag that none takes is reported as unknown.
        if (tag == "subtype") {
            readProperty(e, Pid::LAYOUT_BREAK);
        } else if (!readProperty(tag, e, Pid::PAUSE) && !readProperty(tag, e, Pid::START_WITH_LONG_NAMES)
                   && !readProperty(tag, e, Pid::START_WITH_MEASURE_ONE)
                   && !readProperty(tag, e, Pid::FIRST_SYSTEM_INDENTATION) && !Element::readProperties(e)) {
            e.unknown();
        }
    }
    // Builds the drawing even when the element held no "subtype".
    layout0();
}

QVariant LayoutBreak::getProperty(Pid id) const
{
    switch (id) {
    case Pid::LAYOUT_BREAK: return int(_layoutBreakType);
    case Pid::PAUSE: return _pause;
    case Pid::START_WITH_LONG_NAMES: return _startWithLongNames;
    case Pid::START_WITH_MEASURE_ONE: return _startWithMeasureOne;
    case Pid::FIRST_SYSTEM_INDENTATION: return _firstSystemIndentation;
    default: return Element::getProperty(id);
    }
}

bool LayoutBreak::setProperty(Pid id, const QVariant& v)
{
    switch (id) {
    case Pid::LAYOUT_BREAK:
        // Goes through the setter so that the symbol is rebuilt along with the kind.
        setLayoutBreakType(Type(v.toInt()));
        break;
    case Pid::PAUSE:
        _pause = v.toDouble();
        break;
    case Pid::START_WITH_LONG_NAMES:
        _startWithLongNames = v.toBool();
        break;
    case Pid::START_WITH_MEASURE_ONE:
        _startWithMeasureOne = v.toBool();
        break;
    case Pid::FIRST_SYSTEM_INDENTATION:
        _firstSystemIndentation = v.toBool();
        break;
    default:
        // A property that Element refuses returns here, before any layout is requested or the
        // generated flag is cleared.
        if (!Element::setProperty(id, v)) {
            return false;
        }
        break;
    }
    // Reached for accepted properties, Element's own included. A break can move the music after
    // it, so the layout isn't limited to this element, and a changed break no longer counts as
    // generated.
    triggerLayoutAll();
    setGenerated(false);
    return true;
}

QVariant LayoutBreak::propertyDefault(Pid id) const
{
    switch (id) {
    case Pid::LAYOUT_BREAK: return QVariant();   // the kind always counts as set
    case Pid::PAUSE: return score()->styleD(Sid::SectionPause);
    case Pid::START_WITH_LONG_NAMES:
    case Pid::START_WITH_MEASURE_ONE:
    case Pid::FIRST_SYSTEM_INDENTATION:
        return true;
    default: return Element::propertyDefault(id);
    }
}

Pid LayoutBreak::propertyId(const QStringRef& name) const
{
    // The kind's name is matched here before Element looks up the others.
    if (name == propertyName(Pid::LAYOUT_BREAK)) {
        return Pid::LAYOUT_BREAK;
    }
    return Element::propertyId(name);
}

}  // namespace Cv
