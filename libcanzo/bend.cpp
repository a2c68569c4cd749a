#include "bend.h"

#include <algorithm>
#include <cmath>

#include <QFontMetricsF>
#include <QPainter>

#include "canzo.h"
#include "chord.h"
#include "cvpaintdevice.h"
#include "note.h"
#include "score.h"
#include "xmlreader.h"
#include "xmlwriter.h"

namespace Cv {

namespace {

// The curve's pen width in staff spaces; no style sets it.
constexpr double defaultLineWidth = 0.15;
// In staff spaces: the width of one rise or fall, the arrow head, the gap
// between the note and the curve and between the tip and its label, and
// how high above the staff the tip of a whole-tone bend stands.
constexpr double stepWidth = 1.0;
constexpr double arrowWidth = 0.5;
constexpr double arrowHeight = 0.6;
constexpr double noteGap = 0.2;
constexpr double labelGap = 0.25;
constexpr double riseAboveStaff = 1.5;

}  // namespace

Bend::Bend(Score* s)
    : Element(s, ElementFlag::MOVABLE)
{
    _lineWidth = defaultLineWidth * s->spatium();
    _fontFace = propertyDefault(Pid::FONT_FACE).toString();
    _fontSize = propertyDefault(Pid::FONT_SIZE).toDouble();
    _fontStyle = propertyDefault(Pid::FONT_STYLE).toInt();
}

void Bend::writeProperties(XmlWriter& xml) const
{
    writePitchValues(xml, _points);
    for (Pid id : { Pid::PLAY, Pid::LINE_WIDTH, Pid::FONT_FACE, Pid::FONT_SIZE, Pid::FONT_STYLE }) {
        writeProperty(xml, id);
    }
    Element::writeProperties(xml);
}

bool Bend::readProperties(XmlReader& e)
{
    const QStringRef tag(e.name());
    if (tag == "point") {
        _points.append(readPitchValue(e));
        return true;
    }
    for (Pid id : { Pid::PLAY, Pid::LINE_WIDTH, Pid::FONT_FACE, Pid::FONT_SIZE, Pid::FONT_STYLE }) {
        if (readProperty(tag, e, id)) {
            return true;
        }
    }
    return Element::readProperties(e);
}

QVariant Bend::getProperty(Pid id) const
{
    switch (id) {
    case Pid::PLAY:       return _playBend;
    case Pid::LINE_WIDTH: return _lineWidth;
    case Pid::FONT_FACE:  return _fontFace;
    case Pid::FONT_SIZE:  return _fontSize;
    case Pid::FONT_STYLE: return _fontStyle;
    default:              return Element::getProperty(id);
    }
}

bool Bend::setProperty(Pid id, const QVariant& v)
{
    switch (id) {
    case Pid::PLAY:       _playBend = v.toBool(); break;
    case Pid::LINE_WIDTH: _lineWidth = v.toDouble(); break;
    case Pid::FONT_FACE:  _fontFace = v.toString(); break;
    case Pid::FONT_SIZE:  _fontSize = v.toDouble(); break;
    case Pid::FONT_STYLE: _fontStyle = v.toInt(); break;
    default:
        return Element::setProperty(id, v);
    }
    triggerLayout();
    return true;
}

// The label font follows the bend text style.
QVariant Bend::propertyDefault(Pid id) const
{
    switch (id) {
    case Pid::PLAY:
        return true;
    case Pid::LINE_WIDTH:
        return defaultLineWidth * score()->spatium();
    case Pid::FONT_FACE:
    case Pid::FONT_SIZE:
    case Pid::FONT_STYLE:
        return ScoreElement::propertyDefault(id, Tid::BEND);
    default:
        return Element::propertyDefault(id);
    }
}

QString Bend::label(int pitch)
{
    if (pitch <= 0) {
        return QString();
    }
    if (pitch == 100) {
        return QStringLiteral("full");
    }
    // in quarter tones of a whole tone
    const int quarters = (pitch + 12) / 25;
    const int whole = quarters / 4;
    static const char* const parts[] = { "", "1/4", "1/2", "3/4" };
    const QString part = QLatin1String(parts[quarters % 4]);
    if (!whole) {
        return part.isEmpty() ? QStringLiteral("1/4") : part;
    }
    return part.isEmpty() ? QString::number(whole) : QString("%1 %2").arg(whole).arg(part);
}

QFont Bend::labelFont() const
{
    QFont font(_fontFace);
    // the size is given for a staff space of 25 units
    font.setPointSizeF(_fontSize * spatium() / 25.0);
    font.setBold(_fontStyle & 1);
    font.setItalic(_fontStyle & 2);
    font.setUnderline(_fontStyle & 4);
    return font;
}

void Bend::layout()
{
    const double sp = spatium();
    _path = QPainterPath();
    _arrows.clear();
    _labels.clear();
    setPos(QPointF());
    const Note* note = parent() && parent()->type() == ElementType::NOTE ? static_cast<const Note*>(parent()) : nullptr;
    if (_points.isEmpty()) {
        setbbox(QRectF());
        return;
    }

    // from right of the note's head, near its top, to above the staff; a
    // bend of no note (a palette's) rises as high from a head at its origin
    const QRectF head = note ? note->bbox() : QRectF(-1.2 * sp, -0.5 * sp, 1.2 * sp, sp);
    const double x0 = head.right() + noteGap * sp;
    const double y0 = head.top() + 0.25 * head.height();
    const double staffTop = note ? -(note->y() + (note->chord() ? note->chord()->y() : 0.0)) : y0;
    const double top = std::min(staffTop, y0) - riseAboveStaff * sp;
    auto level = [&](int pitch) { return pitch <= 0 ? y0 : top - std::max(0, pitch - 100) / 100.0 * sp; };
    auto arrow = [&](const QPointF& tip, bool up) {
        const double h = up ? arrowHeight * sp : -arrowHeight * sp;
        _arrows.append(QPolygonF({ tip, QPointF(tip.x() - 0.5 * arrowWidth * sp, tip.y() + h),
                                   QPointF(tip.x() + 0.5 * arrowWidth * sp, tip.y() + h) }));
        return QPointF(tip.x(), tip.y() + h);
    };
    const QFontMetricsF fm(labelFont(), Canzo::paintDevice());
    QRectF box;
    // right edge of the last amount: the next one keeps clear of it
    double labelsRight = -1e9;
    // the amounts of the bends of the chord's lower notes: one meeting them goes over them
    const QVector<QRectF> below = lowerLabels(note);
    auto addLabel = [&](const QPointF& tip, int pitch) {
        const QString text = label(pitch);
        if (text.isEmpty()) {
            return;
        }
        QPointF pos(tip.x(), tip.y() - labelGap * sp);
        const double w = fm.horizontalAdvance(text);
        // the ink, a gap around it
        const double g = 0.5 * labelGap * sp;
        QRectF ink = fm.tightBoundingRect(text).translated(pos.x() - 0.5 * w, pos.y()).adjusted(-g, -g, g, g);
        for (bool moved = true; moved;) {
            moved = false;
            for (const QRectF& o : below) {
                if (ink.left() < o.right() && o.left() < ink.right() && ink.top() < o.bottom() && o.top() < ink.bottom()) {
                    const double dy = o.top() - ink.bottom();
                    ink.translate(0.0, dy);
                    pos.ry() += dy;
                    moved = true;
                }
            }
        }
        _labels.append({ pos, text, ink });
        labelsRight = pos.x() + 0.5 * w;
        box |= QRectF(pos.x() - 0.5 * w, pos.y() - fm.ascent(), w, fm.ascent() + fm.descent());
    };

    std::vector<PitchValue> points(_points.begin(), _points.end());
    std::stable_sort(points.begin(), points.end(),
                     [](const PitchValue& a, const PitchValue& b) { return a.time < b.time; });
    double x = x0;
    double y = y0;
    int pitch = 0;
    if (points.front().pitch > 0) {
        // a bend before the note is struck: straight up from the note
        pitch = points.front().pitch;
        const QPointF tip(x0, level(pitch));
        _path.moveTo(x0, y0);
        _path.lineTo(arrow(tip, true));
        addLabel(tip, pitch);
        y = tip.y();
    }
    for (const PitchValue& p : points) {
        if (p.pitch == pitch) {
            continue;
        }
        const bool up = p.pitch > pitch;
        const bool labelled = up || p.pitch > 0;
        double tipX = x + stepWidth * sp;
        if (labelled && !label(p.pitch).isEmpty()) {
            tipX = std::max(tipX, labelsRight + 0.5 * fm.horizontalAdvance(label(p.pitch)) + labelGap * sp);
        }
        const QPointF tip(tipX, level(p.pitch));
        _path.moveTo(x, y);
        const QPointF end = arrow(tip, up);
        _path.quadTo(QPointF(tip.x(), y), end);
        if (labelled) {
            addLabel(tip, p.pitch);
        }
        x = tip.x();
        y = tip.y();
        pitch = p.pitch;
    }
    box |= _path.boundingRect();
    for (const QPolygonF& a : qAsConst(_arrows)) {
        box |= a.boundingRect();
    }
    const double w = 0.5 * _lineWidth;
    setbbox(box.adjusted(-w, -w, w, w));
}

// The boxes of the amounts of the bends laid out before this one at its
// chord: of the grace notes before the chord and of the notes below note;
// in note's coordinates.
QVector<QRectF> Bend::lowerLabels(const Note* note) const
{
    QVector<QRectF> boxes;
    const Chord* c = note ? note->chord() : nullptr;
    if (!c) {
        return boxes;
    }
    auto collect = [&boxes, note](const Chord* chord, const QPointF& chordPos) {
        for (const Note* n : chord->notes()) {
            if (n == note) {
                return;
            }
            for (const Element* e : n->el()) {
                if (e->type() != ElementType::BEND || !e->visible()) {
                    continue;
                }
                const QPointF d = e->pos() + n->pos() + chordPos - note->pos();
                for (const Label& l : static_cast<const Bend*>(e)->_labels) {
                    boxes.append(l.box.translated(d));
                }
            }
        }
    };
    if (!c->isGrace()) {
        for (const Chord* g : c->graceNotesBefore()) {
            collect(g, g->pos());
        }
    }
    collect(c, QPointF());
    return boxes;
}

void Bend::draw(QPainter* painter) const
{
    const QColor color = curColor();
    painter->setPen(QPen(color, _lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(_path);
    painter->setBrush(color);
    painter->setPen(Qt::NoPen);
    for (const QPolygonF& a : _arrows) {
        painter->drawPolygon(a);
    }
    if (_labels.isEmpty()) {
        return;
    }
    QFont font = labelFont();
    font.setPointSizeF(font.pointSizeF() * Canzo::pixelRatio);
    painter->setFont(font);
    painter->setPen(color);
    const QFontMetricsF fm(font, painter->device());
    for (const Label& l : _labels) {
        painter->drawText(QPointF(l.pos.x() - 0.5 * fm.horizontalAdvance(l.text), l.pos.y()), l.text);
    }
}

}  // namespace Cv
