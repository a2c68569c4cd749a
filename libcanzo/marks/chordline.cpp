// A chord line keeps its shape as a path in staff spaces relative to its
// position; drawing and grips scale it by the spatium. Until the user drags
// a grip (or a path is read) the path follows the type: a stroke of 2 spaces
// on each axis, right for fall and doit, left for plop and scoop.

#include "chordline.h"

#include <cmath>

#include <QPainter>

#include "notes/chord.h"
#include "edit/editdata.h"
#include "edit/elementeditdata.h"
#include "notes/note.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace Cv {

// QT_TRANSLATE_NOOP only marks the names for translation, so the array holds the English text. The
// order must follow ChordLineType from FALL on, since the names are looked up by type.
const char* ChordLine::scorelineNames[] = {
    QT_TRANSLATE_NOOP("ChordLine", "Fall"),
    QT_TRANSLATE_NOOP("ChordLine", "Doit"),
    QT_TRANSLATE_NOOP("ChordLine", "Plop"),
    QT_TRANSLATE_NOOP("ChordLine", "Scoop"),
};

namespace {

// Guards both the name table and the building of the path: NOTYPE (0) and a number beyond SCOOP
// (4) give false.
bool hasName(ChordLineType t)
{
    return int(t) >= int(ChordLineType::FALL) && int(t) <= int(ChordLineType::SCOOP);
}

}  // namespace

ChordLine::ChordLine(Score* s)
    : Element(s, ElementFlag::MOVABLE)
{
}

// The fields are copied by hand, so one that is added to the class but not here would start from
// its default in every clone().
ChordLine::ChordLine(const ChordLine& cl)
    : Element(cl),
      _chordLineType(cl._chordLineType), _straight(cl._straight), _path(cl._path), _modified(cl._modified),
      _lengthX(cl._lengthX), _lengthY(cl._lengthY)
{
}

Chord* ChordLine::chord() const
{
    Element* p = parent();
    return (p && p->type() == ElementType::CHORD) ? static_cast<Chord*>(p) : nullptr;
}

// ---------------------------------------------------------------------------
// layout and drawing
// ---------------------------------------------------------------------------

void ChordLine::layout()
{
    // A NOTYPE line keeps the path it has, and a modified path is never rebuilt. A type beyond
    // SCOOP passes this test, but ends up with an empty path.
    if (!_modified && _chordLineType != ChordLineType::NOTYPE) {
        const double l = _initialLength;
        // y grows downwards, so the end of a fall is (2, 2), right and below, and that of a doit
        // is (2, -2), right and above.
        QPointF end;
        switch (_chordLineType) {
        case ChordLineType::FALL:  end = QPointF(l, l); break;
        case ChordLineType::DOIT:  end = QPointF(l, -l); break;
        case ChordLineType::PLOP:  end = QPointF(-l, -l); break;
        case ChordLineType::SCOOP: end = QPointF(-l, l); break;
        default: break;
        }
        _path = QPainterPath();
        if (hasName(_chordLineType)) {
            const double x = end.x();
            const double y = end.y();
            if (_straight) {
                // On an empty path Qt puts a move to (0, 0) in front of the first line or curve. A
                // straight line therefore has two elements and a curve four, and the grips are
                // numbered by these elements.
                _path.lineTo(x, y);
            } else if (_chordLineType == ChordLineType::FALL || _chordLineType == ChordLineType::DOIT) {
                // Fall and doit leave the note horizontally and end vertically: a fall has its
                // control points at (1, 0) and (2, 1) and its end at (2, 2).
                _path.cubicTo(x / 2, 0.0, x, y / 2, x, y);
            } else {
                // Plop and scoop do the reverse, starting vertically and ending horizontally: a
                // plop goes by (0, -1) and (-1, -2) to (-2, -2).
                _path.cubicTo(0.0, y / 2, x / 2, y, x, y);
            }
        }
    }

    const double sp = spatium();
    if (Chord* c = chord()) {
        // A chord that gives no top note leaves the line at its former position.
        if (const Note* n = c->upNote()) {
            const QPointF np(n->pos());
            const double right = n->bboxRightPos();
            switch (_chordLineType) {
            case ChordLineType::FALL:
            case ChordLineType::DOIT:
                setPos(np.x() + right + sp * .2, np.y());
                break;
            case ChordLineType::PLOP:
                // The path of a plop runs up and to the left from here, so its origin is the end
                // at the note, three quarters of a head height above it.
                setPos(np.x() + right * .25, np.y() - n->headHeight() * .75);
                break;
            case ChordLineType::SCOOP: {
                // With the stem up the scoop starts a quarter of the way into the note; otherwise
                // it starts 0.2 spaces to the left of it.
                const double x = c->up() ? np.x() + right * .25 : np.x() - sp * .2;
                setPos(x, np.y() + n->headHeight() * .75);
                break;
            }
            default:
                break;
            }
        }
    } else {
        setPos(0.0, 0.0);
    }

    // The path is in spaces and the box is not, hence the factor. Each value is cut towards zero:
    // at a spatium of 7.3, a width of 2 spaces is 14.6 and becomes 14.
    const QRectF r(_path.boundingRect());
    setbbox(QRectF(std::trunc(r.x() * sp), std::trunc(r.y() * sp), std::trunc(r.width() * sp),
                   std::trunc(r.height() * sp)));
}

// Drawing and the grip both add this shift, while _path stays without it. A straight fall from (0,
// 0) to (2, 2) is thus drawn from (0.5, -0.5) to (2.5, 1.5); changing the shift in one place only
// would part the grip from the line.
QPointF ChordLine::straightShift() const
{
    switch (_chordLineType) {
    case ChordLineType::FALL:  return QPointF(.5, -.5);
    case ChordLineType::DOIT:  return QPointF(.5, .5);
    case ChordLineType::PLOP:  return QPointF(-.5, -.5);
    case ChordLineType::SCOOP: return QPointF(-.5, .5);
    default:                   return QPointF();
    }
}

void ChordLine::draw(QPainter* painter) const
{
    const double sp = spatium();
    // Scaling makes the path and the pen width of .15 count in staff spaces. The last line of the
    // method takes the scale back, so a return added in between would leave the painter scaled.
    painter->scale(sp, sp);
    painter->setBrush(Qt::NoBrush);
    if (_straight) {
        painter->setPen(QPen(curColor(), .15, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter->drawPath(_path.translated(straightShift()));
    } else {
        painter->setPen(QPen(curColor(), .15, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter->drawPath(_path);
    }
    painter->scale(1.0 / sp, 1.0 / sp);
}

QString ChordLine::accessibleInfo() const
{
    const QString rez = Element::accessibleInfo();
    // a type read from a file may lie outside the named ones
    if (!hasName(_chordLineType)) {
        return rez;
    }
    // FALL is 1 and has the name at index 0; the test above keeps the index within 0 to 3.
    return QString("%1: %2").arg(rez, scorelineNames[int(_chordLineType) - 1]);
}

// ---------------------------------------------------------------------------
// editing
// ---------------------------------------------------------------------------

int ChordLine::gripsCount() const
{
    // The count has to agree with the number of points from gripsPositions(): one for a straight
    // line, and for a curve built from its type four, namely the start, two control points and the
    // end.
    if (_straight) {
        return straightEditable() ? 1 : 0;
    }
    return _path.elementCount();
}

Grip ChordLine::initialEditModeGrip() const
{
    // The last element is the end of the line, which is grip 3 for a curve of four elements. A
    // straight line has its end as grip 0.
    return _straight ? 0 : _path.elementCount() - 1;
}

QVector<QPointF> ChordLine::gripsPositions() const
{
    const double sp = spatium();
    const QPointF p(pagePos());
    QVector<QPointF> grips;
    if (_straight) {
        if (straightEditable()) {
            // Element 0 is the start and element 1 the end, the only point of a straight line that
            // can be dragged.
            const QPainterPath::Element e = _path.elementAt(1);
            grips.append(p + QPointF(e.x, e.y) * sp + straightShift() * sp);
        }
        return grips;
    }
    for (int i = 0; i < _path.elementCount(); ++i) {
        const QPainterPath::Element e = _path.elementAt(i);
        grips.append(p + QPointF(e.x, e.y) * sp);
    }
    return grips;
}

void ChordLine::startEditDrag(EditData& ed)
{
    Element::startEditDrag(ed);
    if (ElementEditData* eed = ed.getData(this)) {
        // The path has to be recorded before editDrag() replaces it.
        eed->pushProperty(Pid::PATH);
    }
}

void ChordLine::editDrag(EditData& ed)
{
    const double dx = ed.evtDelta.x();
    const double dy = ed.evtDelta.y();
    _lengthX += dx;
    _lengthY += dy;
    const ChordLineType t = _chordLineType;
    if ((t == ChordLineType::FALL || t == ChordLineType::PLOP) && _lengthY < -5) {
        _lengthY = -5;
    } else if ((t == ChordLineType::FALL || t == ChordLineType::DOIT) && _lengthX < -5) {
        _lengthX = -5;
    } else if ((t == ChordLineType::DOIT || t == ChordLineType::SCOOP) && _lengthY > 5) {
        _lengthY = 5;
    } else if ((t == ChordLineType::PLOP || t == ChordLineType::SCOOP) && _lengthX > 5) {
        _lengthX = 5;
    }

    const double sp = spatium();
    // The drag comes in drawing units and the path is in spaces: at a spatium of 10, a move by 5
    // shifts the grip by half a space.
    const QPointF d(dx / sp, dy / sp);
    const int g = ed.curGrip;
    QPainterPath path;

    if (_straight) {
        if (!straightEditable()) {
            return;
        }
        const QPainterPath::Element e0 = _path.elementAt(0);
        const QPainterPath::Element e1 = _path.elementAt(1);
        const QPointF start(e0.x, e0.y);
        const QPointF end = QPointF(e1.x, e1.y) + (g == 0 ? d : QPointF());
        // The comparisons include equality, so an end exactly level with the start, or exactly
        // above or below it, counts for both sides.
        bool right = end.x() >= start.x();
        bool left = end.x() <= start.x();
        bool below = end.y() >= start.y();
        bool above = end.y() <= start.y();
        // A drag that would take the end out of the quadrant of its type leaves the path as it is.
        // A fall ending at (2, 2) and dragged by (-3, 0) would end at (-1, 2), left of its start,
        // and is refused.
        switch (t) {
        case ChordLineType::FALL:  if (!(right && below)) return; break;
        case ChordLineType::DOIT:  if (!(right && above)) return; break;
        case ChordLineType::PLOP:  if (!(left && above)) return; break;
        case ChordLineType::SCOOP: if (!(left && below)) return; break;
        default: break;
        }
        path.lineTo(end);
    } else {
        const int n = _path.elementCount();
        // Gives point i of the old path, moved by the drag if it is the grabbed grip; the other
        // points stay.
        auto point = [&](int i) {
            const QPainterPath::Element e = _path.elementAt(i);
            return QPointF(e.x, e.y) + (i == g ? d : QPointF());
        };
        for (int i = 0; i < n; ++i) {
            const QPainterPath::Element e = _path.elementAt(i);
            if (e.isMoveTo()) {
                path.moveTo(point(i));
            } else if (e.isLineTo()) {
                // The path is rebuilt element by element, so its kinds and order stay the same and
                // a grip keeps its number during the drag.
                path.lineTo(point(i));
            } else if (e.isCurveTo() && i + 2 < n) {
                path.cubicTo(point(i), point(i + 1), point(i + 2));
                // A curve takes up three elements, the first control point and two data elements,
                // so two more are skipped here besides the step of the loop.
                i += 2;
            }
        }
    }
    _path = path;
    // From here on layout() keeps the dragged shape and write() stores it.
    _modified = true;
}

// ---------------------------------------------------------------------------
// file form
// ---------------------------------------------------------------------------

void ChordLine::write(XmlWriter& xml) const
{
    xml.stag(this);
    writeProperty(xml, Pid::CHORD_LINE_TYPE);
    if (_straight) {
        xml.tag("straight", 1);
    }
    if (_lengthX != 0.0) {
        xml.tag("lengthX", _lengthX);
    }
    if (_lengthY != 0.0) {
        xml.tag("lengthY", _lengthY);
    }
    Element::writeProperties(xml);
    // An unmodified path is left out, since layout() builds it again from the type and the
    // straight flag.
    if (_modified) {
        xml.stag("Path");
        for (int i = 0; i < _path.elementCount(); ++i) {
            const QPainterPath::Element e = _path.elementAt(i);
            // The type is written as Qt's own element number, which read() compares with the same
            // enum. A curve gives 0 for the move, 2 for the first control point, then 3 twice.
            xml.tagE(QString("Element type=\"%1\" x=\"%2\" y=\"%3\"")
                     .arg(int(e.type)).arg(e.x, 0, 'g', 6).arg(e.y, 0, 'g', 6));
        }
        xml.etag();
    }
    xml.etag();
}

void ChordLine::read(XmlReader& e)
{
    _path = QPainterPath();
    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        if (tag == "Path") {
            _path = QPainterPath();
            QPointF c[2];
            // A curve is spread over three elements: the first sets pending to 1, the next data
            // element to 2, and the last one adds the curve and resets it. Data elements without
            // such a start are ignored.
            int pending = -1;   // control points waiting for the curve; -1 none expected
            while (e.readNextStartElement()) {
                if (e.name() != "Element") {
                    e.unknown();
                    continue;
                }
                const int type = e.intAttribute("type");
                const QPointF p(e.doubleAttribute("x"), e.doubleAttribute("y"));
                switch (type) {
                case QPainterPath::MoveToElement:
                    _path.moveTo(p);
                    break;
                case QPainterPath::LineToElement:
                    _path.lineTo(p);
                    break;
                case QPainterPath::CurveToElement:
                    c[0] = p;
                    pending = 1;
                    break;
                case QPainterPath::CurveToDataElement:
                    if (pending == 1) {
                        c[1] = p;
                        pending = 2;
                    } else if (pending == 2) {
                        _path.cubicTo(c[0], c[1], p);
                        pending = -1;
                    }
                    break;
                default:
                    break;
                }
                // Moves past the end of this element. Without it the next readNextStartElement()
                // would meet the end tag, return false and finish the path after one point.
                e.skipCurrentElement();
            }
            // A path that was read counts as reshaped, or the next layout would replace it by the
            // stroke of the type.
            _modified = true;
        } else if (tag == "subtype") {
            setChordLineType(ChordLineType(e.readInt()));
        } else if (tag == "straight") {
            _straight = e.readInt() != 0;
        } else if (tag == "lengthX") {
            _lengthX = e.readDouble();
        } else if (tag == "lengthY") {
            _lengthY = e.readDouble();
        } else if (!Element::readProperties(e)) {
            e.unknown();
        }
    }
}

// ---------------------------------------------------------------------------
// properties
// ---------------------------------------------------------------------------

QVariant ChordLine::getProperty(Pid id) const
{
    switch (id) {
    case Pid::CHORD_LINE_TYPE:     return int(_chordLineType);
    case Pid::CHORD_LINE_STRAIGHT: return _straight;
    // Storing a QPainterPath in a QVariant needs the metatype declaration in the header.
    case Pid::PATH:                return QVariant::fromValue(_path);
    default:                       return Element::getProperty(id);
    }
}

bool ChordLine::setProperty(Pid id, const QVariant& v)
{
    switch (id) {
    case Pid::CHORD_LINE_TYPE:
        setChordLineType(ChordLineType(v.toInt()));
        break;
    case Pid::CHORD_LINE_STRAIGHT:
        _straight = v.toBool();
        break;
    case Pid::PATH:
        _path = v.value<QPainterPath>();
        break;
    default:
        return Element::setProperty(id, v);
    }
    // The layout that follows rebuilds an unmodified path for a new type or straight flag; a
    // modified one keeps its shape.
    triggerLayout();
    return true;
}

QVariant ChordLine::propertyDefault(Pid id) const
{
    switch (id) {
    case Pid::CHORD_LINE_STRAIGHT: return false;
    default:                       return Element::propertyDefault(id);
    }
}

Pid ChordLine::propertyId(const QStringRef& name) const
{
    // These names are the tags of the file form, so they have to match those that read() looks
    // for.
    if (name == "subtype") {
        return Pid::CHORD_LINE_TYPE;
    }
    if (name == "straight") {
        return Pid::CHORD_LINE_STRAIGHT;
    }
    return Element::propertyId(name);
}

}  // namespace Cv
