/*
 * A vibrato line that makes its own segments and handles two properties itself, its type and its
 * play switch, passing all others to SLine.
 */
#include "vibrato.h"

namespace Cv {

namespace {

// indexed by type
const char* const vibratoNames[] = { "guitarVibrato", "guitarVibratoWide", "vibratoSawtooth", "vibratoSawtoothWide" };

}  // namespace

Vibrato::Vibrato(Score* s)
    : SLine(s)
{
}

LineSegment* Vibrato::createLineSegment()
{
    VibratoSegment* vs = new VibratoSegment(this, score());
    vs->setTrack(track());
    return vs;
}

const char* Vibrato::type2name(Type t)
{
    // The range check keeps a value outside 0 to 3 from indexing past the four names.
    const int i = int(t);
    return (i >= 0 && i < 4) ? vibratoNames[i] : "?";
}

QVariant Vibrato::getProperty(Pid id) const
{
    switch (id) {
    case Pid::VIBRATO_TYPE: return int(_vibratoType);
    case Pid::PLAY:       return _play;
    default:              return SLine::getProperty(id);
    }
}

bool Vibrato::setProperty(Pid id, const QVariant& v)
{
    switch (id) {
    case Pid::VIBRATO_TYPE:
        _vibratoType = Type(v.toInt());
        break;
    case Pid::PLAY:
        _play = v.toBool();
        break;
    default:
        // Returns early, so the layout request below follows only a change made here, even one to
        // the same value.
        return SLine::setProperty(id, v);
    }
    triggerLayout();
    return true;
}

}  // namespace Cv
