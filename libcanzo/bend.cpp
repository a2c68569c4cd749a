#include "bend.h"

#include "score.h"
#include "xmlreader.h"
#include "xmlwriter.h"

namespace Cv {

namespace {

// The curve's pen width in staff spaces; no style sets it.
constexpr double defaultLineWidth = 0.15;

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

}  // namespace Cv
