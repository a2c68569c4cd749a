/*
 * Links the pieces of a connector into a chain and rates how well two pieces fit. connect() joins
 * only pieces whose locations agree exactly from both sides, while connectionDistance() grades
 * looser fits, whose order its sign tells, and forceConnect() joins without looking. Locations
 * must be absolute before pieces are compared. The links do not own their neighbours, and the
 * chain searches return null on a ring, which the finished, start and end queries treat as not
 * complete.
 */
#include "connectorinfo.h"

#include <cmath>

#include <QtDebug>

#include "model/element.h"

namespace Cv {

ConnectorInfo::ConnectorInfo(const Element* current, int track, const Fraction& frac)
    : _current(current), _score(current ? current->score() : nullptr)
{
    if (track >= 0) {
        _currentLoc.setTrack(track);
    }
    if (!frac.negative()) {
        _currentLoc.setFrac(frac);
    }
}

ConnectorInfo::ConnectorInfo(Score* score, const Location& currentLocation)
    : _score(score), _currentLoc(currentLocation)
{
}

void ConnectorInfo::updateCurrentInfo(bool clipboardMode, const XmlWriter* xml)
{
    // The location is filled at most once; the flag is set even without an element, so later calls
    // do nothing.
    if (!_currentUpdated && _current) {
        _currentLoc.fillForElement(_current, clipboardMode, xml);
    }
    _currentUpdated = true;
}

bool ConnectorInfo::prevConnectable(const ConnectorInfo* other) const
{
    // Both sides must expect a neighbour and still have that link free, so an existing link is
    // never replaced by connect().
    return hasPrevious() && !_prev && other->hasNext() && !other->_next;
}

bool ConnectorInfo::nextConnectable(const ConnectorInfo* other) const
{
    return hasNext() && !_next && other->hasPrevious() && !other->_prev;
}

bool ConnectorInfo::connect(ConnectorInfo* other)
{
    if (!other || other == this || _type != other->_type || _score != other->_score) {
        return false;
    }
    // Agreement is checked both ways: this piece must point back to other, and other must point
    // forward to this piece.
    if (prevConnectable(other) && _prevLoc == other->_currentLoc && _currentLoc == other->_nextLoc) {
        _prev = other;
        other->_next = this;
        return true;
    }
    if (nextConnectable(other) && _nextLoc == other->_currentLoc && _currentLoc == other->_prevLoc) {
        _next = other;
        other->_prev = this;
        return true;
    }
    return false;
}

// Call it on the earlier piece. Both links should be free, because a former neighbour keeps its
// own link.
void ConnectorInfo::forceConnect(ConnectorInfo* other)
{
    if (!other || other == this) {
        return;
    }
    _next = other;
    other->_prev = this;
}

// Distances are weighted so that time and measure count most, then track,
// note and grace index; the sum wraps like 32-bit arithmetic.
qint64 ConnectorInfo::orderedConnectionDistance(const ConnectorInfo& c1, const ConnectorInfo& c2)
{
    // Each piece describes the step between them in its own terms: c1 from itself to its next, c2
    // from its previous to itself. Unequal steps rule out a join, however close the pieces are.
    Location c1Next = c1._nextLoc;
    c1Next.toRelative(c1._currentLoc);
    Location c2Prev = c2._currentLoc;
    c2Prev.toRelative(c2._prevLoc);
    if (c1Next != c2Prev) {
        return noConnection;
    }

    const Location& a = c1._nextLoc;
    const Location& b = c2._currentLoc;
    // Widening before the subtraction keeps the difference of two extreme int values from
    // overflowing.
    auto absDiff = [](int x, int y) { return std::abs(qint64(x) - qint64(y)); };
    const Fraction dt = b.frac() - a.frac();
    const double wholeNotes = std::abs(double(dt.numerator64()) / double(dt.denominator64()));
    const qint64 timeDiff = qint64(1000 * wholeNotes);
    // A quarter of a whole note and one track apart gives 1000 * 250 + 100 = 250100; one measure
    // apart alone gives 10000000.
    return 1000 * (timeDiff + 10000 * absDiff(a.measure(), b.measure())) + 100 * absDiff(a.track(), b.track())
           + 10 * absDiff(a.note(), b.note()) + absDiff(a.graceIndex(), b.graceIndex());
}

qint64 ConnectorInfo::connectionDistance(const ConnectorInfo& other) const
{
    if (_type != other._type || _score != other._score) {
        return noConnection;
    }
    qint64 distance = noConnection;
    if (nextConnectable(&other)) {
        distance = orderedConnectionDistance(*this, other);
    }
    if (prevConnectable(&other)) {
        // The reverse order wins only when strictly closer, and is marked by the sign: 500100
        // forward and 100 backward give -100. Compare absolute values when looking for the closest
        // piece.
        const qint64 d2 = orderedConnectionDistance(other, *this);
        if (d2 < distance) {
            distance = -d2;
        }
    }
    return distance;
}

const ConnectorInfo* ConnectorInfo::findFirst() const
{
    const ConnectorInfo* i = this;
    while (i->_prev) {
        i = i->_prev;
        // Coming back to the starting piece means the chain is a ring and has no first piece.
        if (i == this) {
            qWarning("ConnectorInfo::findFirst: circular connector %p", static_cast<const void*>(this));
            return nullptr;
        }
    }
    return i;
}

ConnectorInfo* ConnectorInfo::findFirst()
{
    return const_cast<ConnectorInfo*>(static_cast<const ConnectorInfo*>(this)->findFirst());
}

const ConnectorInfo* ConnectorInfo::findLast() const
{
    const ConnectorInfo* i = this;
    while (i->_next) {
        i = i->_next;
        if (i == this) {
            qWarning("ConnectorInfo::findLast: circular connector %p", static_cast<const void*>(this));
            return nullptr;
        }
    }
    return i;
}

ConnectorInfo* ConnectorInfo::findLast()
{
    return const_cast<ConnectorInfo*>(static_cast<const ConnectorInfo*>(this)->findLast());
}

// An unlinked first piece that still names a previous location leaves the chain open on this side.
bool ConnectorInfo::finishedLeft() const
{
    const ConnectorInfo* i = findFirst();
    return i && !i->hasPrevious();
}

bool ConnectorInfo::finishedRight() const
{
    const ConnectorInfo* i = findLast();
    return i && !i->hasNext();
}

ConnectorInfo* ConnectorInfo::start()
{
    ConnectorInfo* i = findFirst();
    return (i && !i->hasPrevious()) ? i : nullptr;
}

ConnectorInfo* ConnectorInfo::end()
{
    ConnectorInfo* i = findLast();
    return (i && !i->hasNext()) ? i : nullptr;
}

}  // namespace Cv
