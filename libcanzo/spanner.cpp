#include "spanner.h"

#include "score.h"

namespace Cv {

QVariant Spanner::getProperty(Pid id) const
{
    switch (id) {
    case Pid::SPANNER_TICK: return QVariant::fromValue(_tick);
    case Pid::SPANNER_TICKS: return QVariant::fromValue(_ticks);
    case Pid::SPANNER_TRACK2: return _track2;
    default: return Element::getProperty(id);
    }
}

bool Spanner::setProperty(Pid id, const QVariant& v)
{
    switch (id) {
    case Pid::SPANNER_TICK:
        triggerLayout();
        // the spanner map keys by start tick: take it out and put it back
        if (score() && score()->removeSpanner(this)) {
            _tick = v.value<Fraction>();
            score()->addSpanner(this);
        } else {
            _tick = v.value<Fraction>();
        }
        break;
    case Pid::SPANNER_TICKS:
        triggerLayout();
        _ticks = v.value<Fraction>();
        break;
    case Pid::SPANNER_TRACK2:
        _track2 = v.toInt();
        break;
    default:
        return Element::setProperty(id, v);
    }
    triggerLayout();
    return true;
}

QVariant Spanner::propertyDefault(Pid id) const
{
    switch (id) {
    case Pid::SPANNER_TICK:
    case Pid::SPANNER_TICKS:
    case Pid::SPANNER_TRACK2:
        return getProperty(id);
    default:
        return Element::propertyDefault(id);
    }
}

}  // namespace Cv
