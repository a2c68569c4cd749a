#ifndef CV_SCORERANGE_H
#define CV_SCORERANGE_H

#include <vector>

#include "core/fraction.h"

namespace Cv {

class Element;
class Score;
class Segment;
class Spanner;
class TrackList;

// An annotation read with a range: the absolute tick of its segment and a
// clone whose parent is still the segment it came from.
struct Annotation {
    Fraction tick;
    Element* element = nullptr;
};

// A detached copy of the music of consecutive measures, track by track,
// with the spanners starting in it and the annotations, that can be written
// back at any tick into measures of other lengths.
class ScoreRange
{
public:
    ScoreRange() = default;
    ScoreRange(const ScoreRange&) = delete;
    ScoreRange& operator=(const ScoreRange&) = delete;
    ~ScoreRange();

    // Reads from first up to, not including, last; spanners only when asked.
    void read(Segment* first, Segment* last, bool readSpanner = true);
    // Writes the range at tick of score; false with the error code set.
    bool write(Score* score, const Fraction& tick);
    // The length of the first track, 0 without tracks.
    Fraction ticks() const;
    // Lengthens every track by f of silence.
    void fill(const Fraction& f);
    // Shortens every track by f when each non-empty one ends with a rest that long.
    bool truncate(const Fraction& f);

    Segment* first() const { return _first; }
    Segment* last() const { return _last; }
    const std::vector<TrackList*>& tracks() const { return _tracks; }
    // Clones with ticks relative to the range's start and no start or end element.
    const std::vector<Spanner*>& spanners() const { return _spanner; }
    const std::vector<Annotation>& annotations() const { return _annotations; }
    void addAnnotation(const Fraction& tick, Element* e) { _annotations.push_back({ tick, e }); }

private:
    // The grace chord index a slur starts or ends on, -1 for a main chord.
    struct GraceEnds {
        int start = -1;
        int end = -1;
    };

    std::vector<TrackList*> _tracks;
    Segment* _first = nullptr;
    Segment* _last = nullptr;
    std::vector<Spanner*> _spanner;
    std::vector<GraceEnds> _graceEnds;
    std::vector<Annotation> _annotations;
    // The score owns the spanner and annotation clones once written.
    bool _written = false;
};

}  // namespace Cv

#endif
