#ifndef CV_SELECTION_H
#define CV_SELECTION_H

#include <vector>

#include <QByteArray>
#include <QList>
#include <QString>

#include "core/fraction.h"
#include "selectionfilter.h"

namespace Cv {

class Chord;
class ChordRest;
class Element;
class Measure;
class Note;
class Score;
class Segment;

enum class SelState : char {
    NONE,    // nothing selected
    LIST,    // a list of single elements
    RANGE,   // a block of segments times a block of staves
};

// How select adds an element: alone, as a range end, or to the list.
enum class SelectType : char {
    SINGLE, RANGE, ADD
};

// What the user has selected in a score: nothing, a list of elements, or a
// range from startSegment (inclusive) to endSegment (exclusive, null: to
// the end) over the staves startStaff to endStaff (exclusive). For a range
// updateSelectedElements collects the elements of the block through the
// score's selection filter. While a lock reason is set, the operations that
// would change the selection refuse and log why.
class Selection
{
public:
    explicit Selection(Score* s = nullptr) : _score(s) {}

    Score* score() const { return _score; }
    SelState state() const { return _state; }
    void setState(SelState s);
    bool isNone() const { return _state == SelState::NONE; }
    bool isList() const { return _state == SelState::LIST; }
    bool isRange() const { return _state == SelState::RANGE; }
    // A list of exactly one element.
    bool isSingle() const { return _state == SelState::LIST && _el.size() == 1; }

    const QList<Element*>& elements() const { return _el; }
    // A copy of the score's filter.
    SelectionFilter selectionFilter() const;

    // the range
    int staffStart() const { return _staffStart; }
    int staffEnd() const { return _staffEnd; }
    void setStaffStart(int v) { _staffStart = v; }
    void setStaffEnd(int v) { _staffEnd = v; }
    Segment* startSegment() const { return _startSegment; }
    Segment* endSegment() const { return _endSegment; }
    void setStartSegment(Segment* s) { _startSegment = s; }
    void setEndSegment(Segment* s) { _endSegment = s; }
    Segment* activeSegment() const { return _activeSegment; }
    void setActiveSegment(Segment* s) { _activeSegment = s; }
    int activeTrack() const { return _activeTrack; }
    void setActiveTrack(int v) { _activeTrack = v; }
    Fraction plannedTick1() const { return _plannedTick1; }
    Fraction plannedTick2() const { return _plannedTick2; }
    Fraction currentTick() const { return _currentTick; }
    int currentTrack() const { return _currentTrack; }

    void setRange(Segment* startSegment, Segment* endSegment, int staffStart, int staffEnd);
    void setRangeTicks(const Fraction& tick1, const Fraction& tick2, int staffStart, int staffEnd);
    void extendRangeSelection(ChordRest* cr);
    void extendRangeSelection(Segment* seg, Segment* segAfter, int staffIdx, const Fraction& tick,
                              const Fraction& etick);

    // the lock: a non-empty reason locks
    const QString& lockReason() const { return _lockReason; }
    void setLockReason(const QString& reason) { _lockReason = reason; }
    bool isLocked() const { return !_lockReason.isEmpty(); }

    // changing the list
    void add(Element* e);
    void appendFiltered(Element* e);
    void appendChord(Chord* chord);
    void remove(Element* e);
    void update();
    void updateState();
    void clear();
    void deselectAll();
    void updateSelectedElements();

    // queries
    Element* element() const;
    ChordRest* cr() const;
    ChordRest* currentCR() const;
    ChordRest* firstChordRest(int track = -1) const;
    ChordRest* lastChordRest(int track = -1) const;
    ChordRest* activeCR() const;
    Segment* firstChordRestSegment() const;
    Measure* findMeasure() const;
    bool measureRange(Measure** first, Measure** last) const;
    Fraction tickStart() const;
    Fraction tickEnd() const;
    bool isStartActive() const;
    bool isEndActive() const;
    std::vector<Note*> noteList(int track = -1) const;
    std::vector<Note*> uniqueNotes(int track = -1) const;
    std::vector<Element*> uniqueElements() const;
    // Whether a range can be copied without splitting a tuplet, a two-chord
    // tremolo or a locally stretched measure.
    bool canCopy() const;

    // clipboard
    QString mimeType() const;
    QByteArray mimeData() const;
    QByteArray staffMimeData() const;
    QByteArray symbolListMimeData() const;

    void dump() const;

private:
    // Logs and answers true while locked.
    bool refuseLocked() const;
    void appendRestDots(Element* rest);

    Score* _score;
    SelState _state = SelState::NONE;
    QList<Element*> _el;
    int _staffStart = 0;
    int _staffEnd = 0;
    Segment* _startSegment = nullptr;
    Segment* _endSegment = nullptr;
    Fraction _plannedTick1 { -1, 1 };
    Fraction _plannedTick2 { -1, 1 };
    Segment* _activeSegment = nullptr;
    int _activeTrack = 0;
    Fraction _currentTick { -1, 1 };
    int _currentTrack = 0;
    QString _lockReason;
};

// Whether an enabled segment from start (inclusive) to end (exclusive) holds
// an element on track.
bool hasElementInTrack(Segment* startSeg, Segment* endSeg, int track);

}  // namespace Cv

#endif
