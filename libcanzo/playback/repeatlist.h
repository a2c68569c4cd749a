#ifndef CV_REPEATLIST_H
#define CV_REPEATLIST_H

#include <atomic>
#include <memory>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

#include <QString>

namespace Cv {

class Element;
class Jump;
class Measure;
class MeasureBase;
class Score;
class Volta;

// One run of consecutive measures played in one go: it starts at score tick
// tick and, unrolled, at utick (utime seconds).
class RepeatSegment
{
public:
    explicit RepeatSegment(int passNumber) : passNumber(passNumber) {}

    // Appends m unless it already is the last measure; null is ignored.
    void addMeasure(Measure* m);
    // Extends the run up to and including m; a run reaching past m is cut
    // back to end at m.
    void addMeasures(Measure* m);
    void popMeasure();
    bool containsMeasure(const Measure* m) const;
    bool isEmpty() const { return _measures.empty(); }
    // From tick to the end of the last measure; 0 when empty.
    int len() const;
    const std::vector<Measure*>& measures() const { return _measures; }
    Measure* firstMeasure() const { return _measures.empty() ? nullptr : _measures.front(); }
    Measure* lastMeasure() const { return _measures.empty() ? nullptr : _measures.back(); }

    int tick = 0;
    int utick = 0;
    double utime = 0.0;
    // Seconds to add to the tempo map's time of a tick in this run.
    double timeOffset = 0.0;
    // The pause of the section break after the run (last run of a section).
    double sectionPause = 0.0;
    // Which pass through the enclosing repeat the run belongs to (1 = first).
    int passNumber;

private:
    std::vector<Measure*> _measures;
};

enum class RepeatListElementKind : int {
    SECTION_END, VOLTA_START, VOLTA_END, REPEAT_START, REPEAT_END, JUMP, MARKER
};

// One event of the walk through a section that drives the unwinding.
struct RepeatListElement {
    RepeatListElementKind kind;
    Element* element;
    MeasureBase* measure;
    // repeat start: passes of the repeat it opens; repeat end: how often reached
    int counter = 0;
    // the working copy of a volta, owned by its start
    std::unique_ptr<Volta> volta;

    RepeatListElement(RepeatListElementKind k, Element* e, MeasureBase* m);
    ~RepeatListElement();
    Volta* voltaCopy() const;
};

// The order in which playback walks the measures: one run for the whole
// score, or, with repeats expanded, a run for every stretch between repeats,
// endings and jumps. The list owns its runs.
class RepeatList : public std::vector<RepeatSegment*>
{
public:
    explicit RepeatList(Score* s);
    RepeatList(const RepeatList&) = delete;
    RepeatList& operator=(const RepeatList&) = delete;
    ~RepeatList();

    // Rebuilds when the score changed or the expand setting differs.
    void update(bool expand);
    void setScoreChanged() { _dirty = true; }
    bool scoreChanged() const { return _dirty; }
    bool expanded() const { return _expanded; }
    // Recomputes the unrolled ticks and times of the runs from the tempo map.
    void updateTempo();
    // Held while the runs are rebuilt or retimed; a reader on another thread
    // (the sequencer's audio thread) holds it while it converts.
    std::mutex& rebuildMutex() const { return _rebuildMutex; }

    // The unrolled length in ticks.
    int ticks() const;

    // A value at the start of a run belongs to that run.
    int utick2tick(int utick) const;
    // The first pass through the measure holding tick.
    int tick2utick(int tick) const;
    double utick2utime(int utick) const;
    int utime2utick(double utime) const;
    // The first run that ends at or after utick (a value at the boundary of
    // two runs gives the earlier); end() when all end before it.
    const_iterator findRepeatSegmentFromUTick(int utick) const;

    // The events of each section, as the last unwinding collected them.
    using Section = std::vector<std::unique_ptr<RepeatListElement>>;
    const std::vector<Section>& sections() const { return _sections; }

private:
    using Position = std::pair<int, int>;  // section index, element index

    void unwind();
    void flatten();
    // updateTempo's work, with the rebuild mutex held
    void retime();
    void clearSegments();
    void collectRepeatListElements();
    // The element labelled label as seen from a reference position; the
    // section index is the number of sections when nothing matches.
    Position findMarker(const QString& label, int section, int element) const;
    RepeatListElement* elementAt(const Position& p) const;

    Score* _score;
    // where the last conversion found its run; the GUI and the audio thread convert
    mutable std::atomic<int> _tickCursor { 0 };
    mutable std::atomic<int> _timeCursor { 0 };
    mutable std::mutex _rebuildMutex;
    bool _expanded = false;
    std::atomic<bool> _dirty { true };
    std::set<std::pair<const Jump*, int>> _takenJumps;
    std::vector<Section> _sections;
};

}  // namespace Cv

#endif
