/*
 * Gives a trill line its segments and its type and play properties; what it doesn't handle itself
 * goes on to SLine.
 */
#include "trill.h"

namespace Cv {

namespace {

// indexed by type
const char* const trillNames[] = { "trill", "upprall", "downprall", "prallprall" };

}  // namespace

Trill::Trill(Score* s)
    : SLine(s)
{
}

LineSegment* Trill::createLineSegment()
{
    TrillSegment* ts = new TrillSegment(this, score());
    // The segment takes the line's track, so both stand on the same staff and voice.
    ts->setTrack(track());
    return ts;
}

const char* Trill::type2name(Type t)
{
    // The bound 4 is the length of trillNames; a new type needs a name there and a higher bound.
    const int i = int(t);
    return (i >= 0 && i < 4) ? trillNames[i] : "?";
}

QVariant Trill::getProperty(Pid id) const
{
    switch (id) {
    case Pid::TRILL_TYPE: return int(_trillType);
    case Pid::PLAY:       return _play;
    default:              return SLine::getProperty(id);
    }
}

bool Trill::setProperty(Pid id, const QVariant& v)
{
    switch (id) {
    case Pid::TRILL_TYPE:
        _trillType = Type(v.toInt());
        break;
    case Pid::PLAY:
        _play = v.toBool();
        break;
    default:
        return SLine::setProperty(id, v);
    }
    triggerLayout();
    return true;
}

}  // namespace Cv
