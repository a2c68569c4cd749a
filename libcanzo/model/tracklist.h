#ifndef CV_TRACKLIST_H
#define CV_TRACKLIST_H

#include <vector>

#include "core/fraction.h"

namespace Cv {

class Element;
class Measure;
class Score;
class ScoreRange;
class Segment;
class Tuplet;

// The content of one track over a range of measures: owned clones of its
// chords, rests and tuplets (with members) in time order, gaps as rests,
// and the other elements of the track (clefs, keys, breaths ...) without parent.
class TrackList
{
public:
    explicit TrackList(ScoreRange* r) : _range(r) {}
    TrackList(const TrackList&) = delete;
    TrackList& operator=(const TrackList&) = delete;
    ~TrackList();

    const std::vector<Element*>& elements() const { return _elements; }
    // The summed length of the chords, rests and tuplets.
    Fraction ticks() const { return _duration; }
    ScoreRange* range() const { return _range; }
    int track() const { return _track; }
    void setTrack(int t) { _track = t; }

    // Reads the track from fs up to, not including, es.
    void read(const Segment* fs, const Segment* es);
    // Appends a copy of e, a score element; chords cut by a bar line and
    // tuplet halves are joined again.
    void append(Element* e);
    // Appends f of silence, lengthening a final rest.
    void appendGap(const Fraction& f);
    // Shortens the final rest by f; false, changing nothing, when the
    // track does not end with a rest at least that long.
    bool truncate(const Fraction& f);
    // Writes the track into the measures of score from tick, splitting
    // values at bar lines; false with the error code set on failure.
    bool write(Score* score, const Fraction& tick) const;

private:
    void appendTuplet(Tuplet* srcTuplet, Tuplet* dstTuplet);
    void combineTuplet(Tuplet* dst, Tuplet* src);
    void appendTupletAnnotations(const Tuplet* t);
    // Writes tuplet (into parent when given) from the position rest before
    // the end of measure; measure and rest follow the writing. The tuplet
    // being filled at the end, or null when the measures ran out.
    // lastSegment follows the segments written to.
    Tuplet* writeTuplet(Tuplet* parent, Tuplet* tuplet, Measure*& measure, Fraction& rest,
                        Segment*& lastSegment) const;

    std::vector<Element*> _elements;
    Fraction _duration { 0, 1 };
    ScoreRange* _range = nullptr;
    int _track = 0;
};

}  // namespace Cv

#endif
