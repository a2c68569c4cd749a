#ifndef CV_CONNECTORINFO_H
#define CV_CONNECTORINFO_H

#include <limits>

#include <QtGlobal>

#include "model/elementtype.h"
#include "model/location.h"

namespace Cv {

class Element;
class Score;

// One piece of a connector (an element that joins others, such as a slur)
// in a score file. Every element taking part writes a piece at its own
// position: its own absolute location and the locations of the previous and
// next pieces. Pieces are joined into a chain by their previous and next
// links; a chain is finished when its first piece has no previous location
// and its last no next location.
class ConnectorInfo
{
public:
    // The track and time are taken only when they are not negative.
    ConnectorInfo(const Element* current, int track = -1, const Fraction& frac = Fraction(-1, 1));
    ConnectorInfo(Score* score, const Location& currentLocation);
    ConnectorInfo(const ConnectorInfo&) = delete;
    ConnectorInfo& operator=(const ConnectorInfo&) = delete;
    virtual ~ConnectorInfo() = default;

    ConnectorInfo* prev() const { return _prev; }
    ConnectorInfo* next() const { return _next; }

    ElementType type() const { return _type; }
    void setType(ElementType t) { _type = t; }
    const Location& currentLocation() const { return _currentLoc; }
    const Location& prevLocation() const { return _prevLoc; }
    const Location& nextLocation() const { return _nextLoc; }
    void setPrevLocation(const Location& l) { _prevLoc = l; }
    void setNextLocation(const Location& l) { _nextLoc = l; }

    // A location counts as present when its measure is set.
    bool hasPrevious() const { return _prevLoc.measure() != Location::unset; }
    bool hasNext() const { return _nextLoc.measure() != Location::unset; }
    bool isStart() const { return !hasPrevious() && hasNext(); }
    bool isMiddle() const { return hasPrevious() && hasNext(); }
    bool isEnd() const { return hasPrevious() && !hasNext(); }

    // Joins other as previous or next piece when their locations agree.
    bool connect(ConnectorInfo* other);
    // Makes other the next piece without checks.
    void forceConnect(ConnectorInfo* other);
    // How far two pieces are from fitting; negative when other comes first,
    // noConnection when they cannot join. Pieces many measures apart need
    // more than 32 bits.
    qint64 connectionDistance(const ConnectorInfo& other) const;
    static qint64 orderedConnectionDistance(const ConnectorInfo& c1, const ConnectorInfo& c2);
    static constexpr qint64 noConnection = std::numeric_limits<qint64>::max();

    // The ends of the chain; null when it is circular.
    ConnectorInfo* findFirst();
    const ConnectorInfo* findFirst() const;
    ConnectorInfo* findLast();
    const ConnectorInfo* findLast() const;
    bool finishedLeft() const;
    bool finishedRight() const;
    bool finished() const { return finishedLeft() && finishedRight(); }
    // The first (last) piece when it has no previous (next) location.
    ConnectorInfo* start();
    ConnectorInfo* end();

protected:
    // A writer given finds the measure's index.
    void updateCurrentInfo(bool clipboardMode, const XmlWriter* xml = nullptr);
    bool currentUpdated() const { return _currentUpdated; }
    void setCurrentUpdated(bool v) { _currentUpdated = v; }

    const Element* _current = nullptr;
    bool _currentUpdated = false;
    Score* _score = nullptr;
    ElementType _type = ElementType::INVALID;
    Location _currentLoc = Location::absolute();
    Location _prevLoc = Location::absolute();
    Location _nextLoc = Location::absolute();

    ConnectorInfo* _prev = nullptr;
    ConnectorInfo* _next = nullptr;

private:
    bool prevConnectable(const ConnectorInfo* other) const;
    bool nextConnectable(const ConnectorInfo* other) const;
};

}  // namespace Cv

#endif
