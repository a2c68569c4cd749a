#ifndef CV_MEASURE_H
#define CV_MEASURE_H

#include <vector>

#include <QColor>
#include <QList>

#include "core/fraction.h"
#include "measurebase.h"
#include "notes/pitchspelling.h"
#include "segment.h"
#include "segmentlist.h"

namespace Cv {

enum class BarLineType;
class BarLine;
class Chord;
class ChordRest;
class ConnectorInfoReader;
class LayoutBreak;
class Note;
class MStaff;
class Spacer;
class RepeatMeasure;
class Staff;
class StaffLines;
class TieMap;
class XmlReader;
class XmlWriter;

// One bar of the score: per-staff data (MStaff) and the segments of its
// time positions. Segment ticks are relative to the measure; lookups whose
// names end in R take relative ticks.
class Measure : public MeasureBase
{
public:
    explicit Measure(Score* s = nullptr);

    // the longest measure a file may give, in whole notes
    static constexpr int maxFileLength = 64;
    // The play counts of an end repeat the measure properties offer; a
    // reader brings a file's count outside them to the nearer one.
    static constexpr int minRepeatCount = 1;
    static constexpr int maxRepeatCount = 9999;
    // A file's measure length shorter than one tick is no length a score
    // holds: skipped with a warning (the measure keeps its time signature's).
    static bool fileLengthTooShort(XmlReader& e, const Fraction& len);
    // A chord a damaged file puts where its voice already holds one goes to
    // the first other voice of its staff free from at for len; false when
    // none is.
    bool readIntoFreeVoice(ChordRest* cr, const Fraction& at, const Fraction& len);
    // A chord of no length a damaged file gives: its value's length (the
    // measure's for a measure value), a quarter's when it has no value.
    void giveLength(ChordRest* cr, XmlReader& e, const Fraction& timeStretch) const;
    Measure(const Measure&);
    ~Measure() override;

    ElementType type() const override { return ElementType::MEASURE; }
    Measure* clone() const override { return new Measure(*this); }
    void setScore(Score* s) override;

    // nominal time signature
    Fraction timesig() const { return _timesig; }
    void setTimesig(const Fraction& f) { _timesig = f; }
    // A pickup: irregular and shorter than the time signature in force.
    bool isAnacrusis() const;
    bool isFirstInSystem() const;
    // The measure, or a frame right after it, ends a section.
    bool isFinalMeasureOfSection() const;

    // per staff
    const std::vector<MStaff*>& mstaves() const { return _mstaves; }
    bool hasVoices(int staffIdx) const;
    void setHasVoices(int staffIdx, bool v);
    bool hasVoices(int staffIdx, const Fraction& stick, const Fraction& len) const;
    void checkMultiVoices(int staffIdx);
    // While one lives, hasVoices(staffIdx, stick, len) answers from the
    // voices' extents, gathered once per staff, instead of walking the
    // segments on each call; the measure's chord-rests, their lengths and
    // visibility must not change meanwhile.
    class VoiceExtentsHold
    {
    public:
        explicit VoiceExtentsHold(Measure* m);
        ~VoiceExtentsHold();
        VoiceExtentsHold(const VoiceExtentsHold&) = delete;
        VoiceExtentsHold& operator=(const VoiceExtentsHold&) = delete;

    private:
        Measure* _measure;
    };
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

    // queries
    // Nothing but rests and no visible annotations on the staff.
    bool isEmpty(int staffIdx) const;
    // At most one chord-rest position holds rests, and nothing else is there.
    bool empty() const;
    bool isOnlyRests(int track) const;
    bool isOnlyDeletedRests(int track) const;
    bool isFullMeasureRest() const;
    bool isRepeatMeasure(const Staff* staff) const;
    bool hasVoice(int track) const;
    // The staff's box in page coordinates.
    QRectF staffabbox(int staffIdx) const;
    // The accidental in force just before the note.
    AccidentalVal findAccidental(Note* note) const;
    // The accidental in force on a line of the staff at s; error as the state reports it.
    AccidentalVal findAccidental(Segment* s, int staffIdx, int line, bool& error) const;
    BarLine* endBarLine() const;
    BarLineType endBarLineType() const;
    bool endBarLineVisible() const;

    void createStaves(int staffIdx);
    void insertStaff(Staff* staff, int idx);
    void insertMStaff(MStaff* staff, int idx);
    void removeMStaff(MStaff* staff, int idx);
    void insertStaves(int sStaff, int eStaff);
    void removeStaves(int sStaff, int eStaff);
    // dst[i]: the old index of the staff now at i.
    void sortStaves(QList<int>& dst);
    // A copy for sc at tick, in no list; ties continue through tieMap
    // into measures copied later with the same map.
    Measure* cloneMeasure(Score* sc, const Fraction& tick, TieMap* tieMap);

    // segments
    const SegmentList& segments() const { return _segments; }
    SegmentList& segments() { return _segments; }
    Segment* first() const { return _segments.first(); }
    Segment* last() const { return _segments.last(); }
    Segment* first(SegmentType t) const { return _segments.first(t); }
    Segment* findSegmentR(SegmentType st, const Fraction& rt) const;
    Segment* findSegment(SegmentType st, const Fraction& t) const { return findSegmentR(st, t - tick()); }
    Segment* getSegmentR(SegmentType st, const Fraction& rt);
    Segment* getSegment(SegmentType st, const Fraction& t) { return getSegmentR(st, t - tick()); }
    Segment* undoGetSegmentR(SegmentType st, const Fraction& rt);
    Segment* undoGetSegment(SegmentType st, const Fraction& t) { return undoGetSegmentR(st, t - tick()); }
    Segment* findFirstR(SegmentType st, const Fraction& rt) const;
    Segment* tick2segment(const Fraction& t, SegmentType st = SegmentType::ChordRest);
    Element* findChord(const Fraction& t, int track);
    Element* findChordRest(const Fraction& t, int track);
    // Keyboard navigation from the measure on a staff.
    Element* nextElementStaff(int staffIdx);
    Element* prevElementStaff(int staffIdx);

    void add(Element* e) override;
    void remove(Element* e) override;
    void change(Element* o, Element* n) override;
    // Whether the dragged element may land here; highlights the staff or the
    // whole measure in the gesture's view.
    bool acceptDrop(EditData& data) const override;
    // A palette element dropped on the measure at the gesture's position; the
    // element to select afterwards, or null.
    Element* drop(EditData& data) override;
    void moveTicks(const Fraction& diff) override;
    // Set the measure's header/trailer flag when an enabled segment carries it.
    void checkHeader();
    void checkTrailer();
    // Links the chords of every two-chord tremolo after reading; the second
    // form those of the tracks from firstTrack to before endTrack.
    void connectTremolo();
    void connectTremolo(int firstTrack, int endTrack);
    // Swaps two voices of the measure and the slurs between them.
    void exchangeVoice(int strack, int dtrack, int staffIdx);
    // The end bar line of one staff, made a user bar line.
    void setEndBarLineType(BarLineType val, int track, bool visible = true, QColor color = QColor());

    // file I/O: one "Measure" element per staff
    using MeasureBase::write;
    void write(XmlWriter& xml, int staff, bool writeSystemElements, bool forceTimeSig) const override;
    void read(XmlReader& e) override { read(e, 0); }
    void read(XmlReader& e, int staffIdx);
    // A chord a damaged file puts where its voice already holds one, with the
    // grace chords before it: placed once every voice of the measure is read.
    struct HeldChord {
        Chord* chord;
        std::vector<Chord*> graceNotes;
        Fraction at;
        Fraction len;
    };
    void readVoice(XmlReader& e, int staffIdx, bool irregular, std::vector<HeldChord>& held);
    // Each held chord into a voice free for it over the measure as read, or dropped.
    void placeHeldChords(XmlReader& e, std::vector<HeldChord>& held);
    bool readAddConnector(ConnectorInfoReader* info, bool pasteMode) override;

    // multi-measure rests
    Measure* mmRest() const { return _mmRest; }
    void setMMRest(Measure* m) { _mmRest = m; }
    int mmRestCount() const { return _mmRestCount; }
    void setMMRestCount(int n) { _mmRestCount = n; }
    Measure* mmRestFirst() const;
    Measure* mmRestLast() const;
    Measure* mmRest1() const;

    // Sets or clears a repeat flag (REPEAT_START, REPEAT_END) of the measure
    // at this one's tick in the score and every part score, through undo.
    void undoChangeRepeat(Pid pid, bool on);

    // gap repair (measure_score.cpp)
    // Fills the holes of the staff's voices with gap rests.
    void checkMeasure(int staffIdx);
    void fillGap(const Fraction& pos, const Fraction& len, int track, const Fraction& stretch);

    int playbackCount() const { return _playbackCount; }
    void setPlaybackCount(int n) { _playbackCount = n; }
    int repeatCount() const { return _repeatCount; }
    void setRepeatCount(int n) { _repeatCount = n; }
    int measureNumberMode() const { return _measureNumberMode; }
    void setMeasureNumberMode(int v) { _measureNumberMode = static_cast<signed char>(v); }
    bool breakMultiMeasureRest() const { return _breakMultiMeasureRest; }
    void setBreakMultiMeasureRest(bool v) { _breakMultiMeasureRest = v; }
    // The stored stretch; 1.0 in float layout mode.
    double userStretch() const;
    void setUserStretch(double v) { _userStretch = v; }

    // measure numbers and range texts
    bool showsMeasureNumber() const;
    bool showsMeasureNumberInAutoMode() const;
    void layoutMeasureNumber();
    void layoutMMRestRange();

    // system header and trailer
    // Set by createEndBarLines when the next system starts in another key.
    bool hasCourtesyKeySig() const { return flag(MFlag::KEYSIG); }
    void setHasCourtesyKeySig(bool v) { setFlag(MFlag::KEYSIG, v); }
    void addSystemHeader(bool isFirstSystem);
    void removeSystemHeader();
    void addSystemTrailer(Measure* nm);
    void removeSystemTrailer();
    // How far the courtesy signatures of a system's end reach past the end
    // bar line; 0 without them.
    double courtesyWidth() const;
    // Creates and orders the end bar lines; the change of the measure width.
    double createEndBarLines(bool isLastMeasureInSystem);
    void barLinesSetSpan(Segment* seg);

    // width and stretch
    double basicStretch() const;
    double basicWidth() const;
    // The measure's share of a system's width: its length in ticks, a
    // multi-measure rest's length much reduced.
    int layoutWeight(int maxMMRestLength = 0) const;
    // Sets the ticks of the enabled segments; the shortest non-zero one.
    Fraction computeTicks();
    void computeMinWidth();
    void computeMinWidth(Segment* s, double x, bool isSystemHeader);
    void setStretchedWidth(double w);
    // Spreads the segments over targetWidth (springs) and centres measure rests.
    void stretchMeasure(double targetWidth);
    void layout2();
    void layoutStaffLines();
    Fraction stretchedLen(const Staff* staff) const;
    // rests
    // Puts a measure-repeat sign on the staff in place of its chords and rests.
    RepeatMeasure* cmdInsertRepeatMeasure(int staffIdx);

    // commands
    // The per-staff data of the new staves [sStaff, eStaff), with rests,
    // time signature and end bar line copies for them, through undo.
    void cmdAddStaves(int sStaff, int eStaff, bool createRest);
    // Removes the staves [sStaff, eStaff) with their elements, through undo.
    void cmdRemoveStaves(int sStaff, int eStaff);
    // Gives the measure the actual length nf, cutting or filling its voices.
    void adjustToLen(Fraction nf, bool appendRestsIfNecessary = true);
    // A whole-measure rest for an empty voice.
    void createVoice(int track);
    double tick2pos(const Fraction& tick) const;
    Segment* searchSegment(double x, SegmentType st, int strack, int etrack, const Segment* preferredSegment,
                           double spacingFactor) const;
    Fraction snap(const Fraction& tick, const QPointF& p) const;
    Fraction snapNote(const Fraction& tick, const QPointF& p, int track) const;

    void triggerLayout() const override;
    void scanElements(void* data, void (*func)(void*, Element*), bool all = true) override;
    // "Measure: 1" for the first measure
    QString accessibleInfo() const override;
    bool isEditable() const override { return false; }
    void spatiumChanged(double, double) override {}

    QVariant getProperty(Pid id) const override;
    bool setProperty(Pid id, const QVariant& v) override;
    QVariant propertyDefault(Pid id) const override;

private:
    MStaff* newMStaff(int staffIdx) const;
    // The left edge that the first segment's shapes must clear.
    Shape leftEdgeShape() const;
    void centreOnStaff(Segment* s, Element* e, double targetWidth);
    void addSegment(Segment* s);
    Segment* segmentFromR(const Fraction& rt) const;
    void dropBarLine(EditData& data, int staffIdx);
    LayoutBreak* dropLayoutBreak(LayoutBreak* b);
    Spacer* dropSpacer(Spacer* spacer, int staffIdx);

    // A chord with a visible note or a visible rest that is no gap, of a
    // voice other than the first, in segment order: the latest segment tick
    // up to its segment, and the latest end of it and those before it.
    struct VoiceExtent {
        Fraction segmentTick;
        Fraction reach;
    };
    const std::vector<VoiceExtent>& voiceExtents(int staffIdx) const;

    std::vector<MStaff*> _mstaves;
    SegmentList _segments;
    Measure* _mmRest = nullptr;
    double _userStretch = 1.0;
    Fraction _timesig { 4, 4 };
    int _mmRestCount = 0;
    int _playbackCount = 0;
    int _repeatCount = 2;
    signed char _measureNumberMode = 0;
    bool _breakMultiMeasureRest = false;
    // per staff, while a VoiceExtentsHold lives; gathered on the first call
    bool _holdVoiceExtents = false;
    mutable std::vector<std::vector<VoiceExtent>> _voiceExtents;
    mutable std::vector<bool> _voiceExtentsGathered;
};

}  // namespace Cv

#endif
