/*
 * Turns a list of time and pitch points into a curve above the note and draws, saves and reads it.
 * layout() converts the points to _polygon, and shape() and draw() use only that polygon, so new
 * points show only after another layout. Property changes that are accepted end in triggerLayout()
 * for this reason.
 */
#include "tremolobar.h"

#include <QPainter>

#include "score.h"
#include "xmlreader.h"
#include "xmlwriter.h"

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

void TremoloBar::layout()
{
    const double sp = spatium();
    setPos(parent() ? QPointF(0.0, -3.0 * sp) : QPointF());
    const double timeFactor = _userMag;
    // Negative because y grows downwards: a pitch of 100 lies two spaces above the origin, a pitch
    // of -50 one space below.
    const double pitchFactor = -0.02 * sp;
    _polygon.clear();
    for (const PitchValue& v : qAsConst(_points)) {
        _polygon << QPointF(v.time * timeFactor, v.pitch * pitchFactor);
    }
    const double w = _lineWidth;
    // The pen reaches half its width beyond the points, so a full width on each side holds the
    // round caps and joins.
    setbbox(_polygon.boundingRect().adjusted(-w, -w, w, w));
}

Shape TremoloBar::shape() const
{
    Shape s;
    // Half the pen's width plus 0.15 of a space.
    s.addPolyline(_polygon, 0.5 * _lineWidth + 0.15 * spatium());
    return s;
}

void TremoloBar::draw(QPainter* painter) const
{
    painter->setPen(QPen(curColor(), _lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->drawPolyline(_polygon);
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
    // Points are appended in file order to those already held. The styled property branch has an
    // empty body because the call in its condition does the reading; a tag that no branch takes
    // goes to unknown().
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
        // The play switch alters what is heard, so the playlist is marked besides the layout.
        score()->setPlaylistDirty();
        break;
    default:
        // A property the base class refuses returns before the layout is triggered.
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
