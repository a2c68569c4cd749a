/*
 * Ties together the two ways of looking into a bar: by staff index, through the MStaff vector, and
 * by time, through the segment list, whose segments hold elements by track. Calls with an absolute
 * tick subtract tick() and go to the form ending in R, so the stored positions do not depend on
 * where the bar stands in the score. The nominal signature is kept apart from the real length,
 * ticks(), so a bar may be shorter or longer than its signature says. Simple setters only store
 * their value; the editing commands that work with undo are in the measure source files.
 */
#ifndef CV_MEASURE_H
#define CV_MEASURE_H

#include <vector>

#include <QList>

#include "fraction.h"
#include "measurebase.h"
#include "segment.h"
#include "segmentlist.h"

namespace Cv {

// Forward declarations are enough because these types appear here only as pointers or references.
// A source file that uses their members must include their headers itself.
class ConnectorInfoReader;
class MStaff;
class Spacer;
class RepeatMeasure;
class Staff;
class StaffLines;
class XmlReader;
class XmlWriter;

// One bar of the score: per-staff data (MStaff) and the segments of its
// time positions. Segment ticks are relative to the measure; lookups whose
// names end in R take relative ticks.
class Measure : public MeasureBase
{
public:
    explicit Measure(Score* s = nullptr);
    Measure(const Measure&);
    ~Measure() override;

    ElementType type() const override { return ElementType::MEASURE; }
    // Returns a new heap object built by the copy constructor, so a member added to the class must
    // be handled there too.
    Measure* clone() const override { return new Measure(*this); }
    void setScore(Score* s) override;

    // nominal time signature
    Fraction timesig() const { return _timesig; }
    // Stores the nominal signature only; ticks() stays as it is. Changing the real length is a
    // separate operation.
    void setTimesig(const Fraction& f) { _timesig = f; }
    // A pickup: irregular and shorter than its time signature.
    bool isAnacrusis() const { return irregular() && ticks() < _timesig; }

    // per staff
    const std::vector<MStaff*>& mstaves() const { return _mstaves; }
    // checkMeasure relies on this: when it is false, only the first track of the staff is walked,
    // otherwise all VOICES tracks are.
    bool hasVoices(int staffIdx) const;
    void setHasVoices(int staffIdx, bool v);
    bool hasVoices(int staffIdx, const Fraction& stick, const Fraction& len) const;
    void checkMultiVoices(int staffIdx);
    StaffLines* staffLines(int staffIdx) const;
    Spacer* vspacerUp(int staffIdx) const;
    Spacer* vspacerDown(int staffIdx) const;
    void setStaffVisible(int staffIdx, bool visible);
    void setStaffStemless(int staffIdx, bool stemless);
    bool stemless(int staffIdx) const;
    Element* noText(int staffIdx) const;
    void setNoText(int staffIdx, Element* t);
    Element* mmRangeText(int staffIdx) const;
    void setMMRangeText(int staffIdx, Element* t);
    bool visible(int staffIdx) const;
    bool isCutawayClef(int staffIdx) const;

    void createStaves(int staffIdx);
    void insertStaff(Staff* staff, int idx);
    void insertMStaff(MStaff* staff, int idx);
    void removeMStaff(MStaff* staff, int idx);
    void insertStaves(int sStaff, int eStaff);
    void removeStaves(int sStaff, int eStaff);
    // dst[i]: the old index of the staff now at i.
    void sortStaves(QList<int>& dst);

    // segments
    const SegmentList& segments() const { return _segments; }
    // Gives access to the list itself, so a caller changes the measure in place.
    SegmentList& segments() { return _segments; }
    Segment* first() const { return _segments.first(); }
    Segment* last() const { return _segments.last(); }
    Segment* first(SegmentType t) const { return _segments.first(t); }
    Segment* findSegmentR(SegmentType st, const Fraction& rt) const;
    // Converts to relative time first: in a measure that starts at 3/1, asking for 13/4 looks up
    // the relative position 1/4.
    Segment* findSegment(SegmentType st, const Fraction& t) const { return findSegmentR(st, t - tick()); }
    Segment* getSegmentR(SegmentType st, const Fraction& rt);
    Segment* getSegment(SegmentType st, const Fraction& t) { return getSegmentR(st, t - tick()); }
    Segment* undoGetSegmentR(SegmentType st, const Fraction& rt);
    Segment* undoGetSegment(SegmentType st, const Fraction& t) { return undoGetSegmentR(st, t - tick()); }
    Segment* findFirstR(SegmentType st, const Fraction& rt) const;
    Segment* tick2segment(const Fraction& t, SegmentType st = SegmentType::ChordRest);
    Element* findChord(const Fraction& t, int track);
    Element* findChordRest(const Fraction& t, int track);

    void add(Element* e) override;
    void remove(Element* e) override;
    void change(Element* o, Element* n) override;
    void moveTicks(const Fraction& diff) override;
    // Set the measure's header/trailer flag when an enabled segment carries it.
    void checkHeader();
    void checkTrailer();
    // Links the chords of every two-chord tremolo after reading.
    void connectTremolo();

    // file I/O: one "Measure" element per staff
    using MeasureBase::write;
    void write(XmlWriter& xml, int staff, bool writeSystemElements, bool forceTimeSig) const override;
    // Without a staff index the element is read as staff 0; data for another staff must go through
    // the overload below.
    void read(XmlReader& e) override { read(e, 0); }
    void read(XmlReader& e, int staffIdx);
    void readVoice(XmlReader& e, int staffIdx, bool irregular);
    void readAddConnector(ConnectorInfoReader* info, bool pasteMode) override;

    // multi-measure rests
    Measure* mmRest() const { return _mmRest; }
    // Replaces the pointer without deleting the measure it held before.
    void setMMRest(Measure* m) { _mmRest = m; }
    int mmRestCount() const { return _mmRestCount; }
    void setMMRestCount(int n) { _mmRestCount = n; }
    Measure* mmRestFirst() const;
    Measure* mmRestLast() const;
    Measure* mmRest1() const;

    int playbackCount() const { return _playbackCount; }
    void setPlaybackCount(int n) { _playbackCount = n; }
    int repeatCount() const { return _repeatCount; }
    void setRepeatCount(int n) { _repeatCount = n; }
    int measureNumberMode() const { return _measureNumberMode; }
    // The value is narrowed to a signed char, so only -128 to 127 is kept unchanged.
    void setMeasureNumberMode(int v) { _measureNumberMode = static_cast<signed char>(v); }
    bool breakMultiMeasureRest() const { return _breakMultiMeasureRest; }
    void setBreakMultiMeasureRest(bool v) { _breakMultiMeasureRest = v; }
    double userStretch() const { return _userStretch; }
    void setUserStretch(double v) { _userStretch = v; }

    // rests
    // Puts a measure-repeat sign on the staff in place of its chords and rests.
    RepeatMeasure* cmdInsertRepeatMeasure(int staffIdx);

    void triggerLayout() const override;
    void scanElements(void* data, void (*func)(void*, Element*), bool all = true) override;
    bool isEditable() const override { return false; }
    void spatiumChanged(double, double) override {}

    QVariant getProperty(Pid id) const override;
    bool setProperty(Pid id, const QVariant& v) override;
    QVariant propertyDefault(Pid id) const override;

private:
    MStaff* newMStaff(int staffIdx) const;
    void addSegment(Segment* s);

    // Indexed by staff, so its size times VOICES is the number of tracks in the measure. Inserting
    // or removing an entry shifts the index of those after it.
    std::vector<MStaff*> _mstaves;
    SegmentList _segments;
    // Null as long as no multi-measure rest has been set.
    Measure* _mmRest = nullptr;
    double _userStretch = 1.0;
    // Compared with ticks() to tell whether the bar is as long as its signature: 1/4 of music
    // under 4/4 is not.
    Fraction _timesig { 4, 4 };
    // Above 0 it makes checkMeasure return at once, so no gaps are filled in such a measure.
    int _mmRestCount = 0;
    int _playbackCount = 0;
    int _repeatCount = 2;
    signed char _measureNumberMode = 0;
    bool _breakMultiMeasureRest = false;
};

}  // namespace Cv

#endif
