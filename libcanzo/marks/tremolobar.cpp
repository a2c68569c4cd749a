#include "tremolobar.h"

#include <algorithm>
#include <cstdlib>

#include <QLineF>
#include <QPainter>

#include "bend.h"
#include "core/canzo.h"
#include "model/score.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace Cv {

namespace {

const ElementStyle tremoloBarStyle {
    { Sid::tremoloBarLineWidth, Pid::LINE_WIDTH },
};

}  // namespace

TremoloBar::TremoloBar(Score* s)
    : Element(s, ElementFlag::MOVABLE | ElementFlag::ON_STAFF)
{
    if (s) {
        initElementStyle(&tremoloBarStyle);
    }
}

// On its own, as the measure is spaced, the curve widens from its points'
// times until its amounts stand at their points: the room its note needs.
void TremoloBar::layout()
{
    _along = false;
    const double widest = 40.0 * spatium();
    for (double f = _userMag; !layoutCurve(0.0, f) && 60.0 * f < widest;) {
        f = std::min(1.25 * f, widest / 60.0);
    }
}

void TremoloBar::layoutAlong(double left, double right)
{
    _along = true;
    layoutCurve(left, _userMag * std::max(0.0, right - left) / 60.0);
}

bool TremoloBar::layoutCurve(double x0, double timeFactor)
{
    const double sp = spatium();
    setPos(parent() ? QPointF(0.0, -3.0 * sp) : QPointF());
    const double pitchFactor = -0.02 * sp;
    _polygon.clear();
    for (const PitchValue& v : qAsConst(_points)) {
        _polygon << QPointF(x0 + v.time * timeFactor, v.pitch * pitchFactor);
    }
    const double w = _lineWidth;
    const QRectF curve = _polygon.boundingRect();
    QRectF box = curve.adjusted(-w, -w, w, w);

    // each amount where the curve reaches it: under a dive's point, over a
    // pull's, or on the other side where the curve runs through that one (a
    // dive from a bar already down); a hold names its amount once, where it
    // starts. One that would meet the curve or an amount before it on both
    // sides moves away from its point until it meets neither.
    _labels.clear();
    const QFontMetricsF fm = Canzo::fontMetrics(labelFont());
    const double gap = 0.25 * sp;
    // amounts side by side keep a word space, one over another a little less
    const double wordSpace = std::max(0.4 * sp, 2.0 * fm.horizontalAdvance(QLatin1Char(' ')));
    const double lineSpace = 0.15 * sp;
    auto crossed = [&](const QRectF& ink) {
        const QRectF r = ink.adjusted(-0.5 * w, -0.5 * w, 0.5 * w, 0.5 * w);
        for (int k = 1; k < _polygon.size(); ++k) {
            const QLineF piece(_polygon[k - 1], _polygon[k]);
            if (r.contains(piece.p1()) || r.contains(piece.p2())) {
                return true;
            }
            const QLineF edges[] = { { r.topLeft(), r.topRight() }, { r.topRight(), r.bottomRight() },
                                     { r.bottomRight(), r.bottomLeft() }, { r.bottomLeft(), r.topLeft() } };
            for (const QLineF& e : edges) {
                if (piece.intersects(e, nullptr) == QLineF::BoundedIntersection) {
                    return true;
                }
            }
        }
        return false;
    };
    auto free = [&](const QRectF& ink) {
        if (crossed(ink)) {
            return false;
        }
        const QRectF around = ink.adjusted(-wordSpace, -lineSpace, wordSpace, lineSpace);
        return std::none_of(_labels.begin(), _labels.end(), [&](const Label& l) { return around.intersects(l.box); });
    };
    bool atPoints = true;
    for (int i = 0; i < _points.size(); ++i) {
        const int pitch = _points[i].pitch;
        if (!pitch || (i > 0 && _points[i - 1].pitch == pitch)) {
            continue;
        }
        const QString text = label(pitch);
        const QRectF ink = fm.tightBoundingRect(text);
        const QPointF p = _polygon[i];
        const double under = p.y() + gap - ink.top();
        const double over = p.y() - gap - ink.bottom();
        // centred on its point, but kept within the curve's width where it fits
        const double half = 0.5 * fm.horizontalAdvance(text);
        double x = p.x();
        if (2.0 * half <= curve.width()) {
            x = qBound(curve.left() + half, x, curve.right() - half);
        }
        auto inkAt = [&](double y) { return ink.translated(x - half, y); };
        // on its own side, on the other, then further from the point on its
        // own side or the other, a quarter space at a time
        const double away = pitch < 0 ? 1.0 : -1.0;
        const double own = pitch < 0 ? under : over;
        const double other = pitch < 0 ? over : under;
        double y = own;
        if (!free(inkAt(own))) {
            y = other;
            if (!free(inkAt(other))) {
                atPoints = false;
                for (int k = 1; !free(inkAt(y)) && k <= 200; ++k) {
                    y = k % 2 ? own + away * 0.25 * sp * ((k + 1) / 2) : other - away * 0.25 * sp * (k / 2);
                }
                if (!free(inkAt(y))) {
                    y = own;
                }
            }
        }
        const QRectF at = inkAt(y);
        _labels.append({ QPointF(x, y), text, at });
        box |= at;
    }
    setbbox(box);
    return atPoints;
}

QString TremoloBar::label(int pitch)
{
    if (!pitch) {
        return QString();
    }
    const QString amount = pitch == 100 || pitch == -100 ? QStringLiteral("1") : Bend::label(std::abs(pitch));
    return (pitch < 0 ? QStringLiteral("-") : QStringLiteral("+")) + amount;
}

QStringList TremoloBar::amounts() const
{
    QStringList l;
    for (const Label& label : _labels) {
        l << label.text;
    }
    return l;
}

// The amounts take the font of the bends' amounts.
QFont TremoloBar::labelFont() const
{
    QFont font(ScoreElement::propertyDefault(Pid::FONT_FACE, Tid::BEND).toString());
    // the size is given for a staff space of 25 units
    font.setPointSizeF(ScoreElement::propertyDefault(Pid::FONT_SIZE, Tid::BEND).toDouble() * spatium() / 25.0);
    const int style = ScoreElement::propertyDefault(Pid::FONT_STYLE, Tid::BEND).toInt();
    font.setBold(style & 1);
    font.setItalic(style & 2);
    font.setUnderline(style & 4);
    return font;
}

Shape TremoloBar::shape() const
{
    Shape s;
    s.addPolyline(_polygon, 0.5 * _lineWidth + 0.15 * spatium());
    for (const Label& l : _labels) {
        s.add(l.box);
    }
    // on its own, a point of no width at its right end a half space on,
    // which the spacing keeps every chord and rest after it right of: its
    // note leaves it that room
    if (!_along && parent()) {
        const double right = bbox().right() + 0.5 * spatium();
        s.add(QRectF(right, bbox().top(), 0.0, 0.0));
    }
    return s;
}

void TremoloBar::draw(QPainter* painter) const
{
    painter->setPen(QPen(curColor(), _lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // an open curve: an SVG page fills a polyline drawn with a brush
    painter->setBrush(Qt::NoBrush);
    painter->drawPolyline(_polygon);
    if (_labels.isEmpty()) {
        return;
    }
    QFont font = labelFont();
    font.setPointSizeF(font.pointSizeF() * Canzo::pixelRatio);
    painter->setFont(font);
    const QFontMetricsF fm(font, painter->device());
    for (const Label& l : _labels) {
        painter->drawText(QPointF(l.pos.x() - 0.5 * fm.horizontalAdvance(l.text), l.pos.y()), l.text);
    }
}

void TremoloBar::write(XmlWriter& xml) const
{
    xml.stag(this);
    writeProperty(xml, Pid::MAG);
    writeProperty(xml, Pid::LINE_WIDTH);
    writeProperty(xml, Pid::PLAY);
    writePitchValues(xml, _points);
    xml.etag();
}

void TremoloBar::read(XmlReader& e)
{
    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        if (tag == "point") {
            _points.append(readPitchValue(e));
        } else if (tag == "mag") {
            _userMag = e.readDouble(0.1, 10.0);
        } else if (readStyledProperty(e, tag)) {
        } else if (tag == "play") {
            _play = e.readInt() != 0;
        } else if (!readProperty(tag, e, Pid::LINE_WIDTH)) {
            e.unknown();
        }
    }
}

QVariant TremoloBar::getProperty(Pid id) const
{
    switch (id) {
    case Pid::LINE_WIDTH: return _lineWidth;
    case Pid::MAG:        return _userMag;
    case Pid::PLAY:       return _play;
    default:              return Element::getProperty(id);
    }
}

bool TremoloBar::setProperty(Pid id, const QVariant& v)
{
    switch (id) {
    case Pid::LINE_WIDTH:
        _lineWidth = v.toDouble();
        break;
    case Pid::MAG:
        _userMag = v.toDouble();
        break;
    case Pid::PLAY:
        _play = v.toBool();
        score()->setPlaylistDirty();
        break;
    default:
        if (!Element::setProperty(id, v)) {
            return false;
        }
        break;
    }
    triggerLayout();
    return true;
}

QVariant TremoloBar::propertyDefault(Pid id) const
{
    switch (id) {
    case Pid::MAG:  return 1.0;
    case Pid::PLAY: return true;
    default:        return Element::propertyDefault(id);
    }
}

}  // namespace Cv
