#ifndef CV_CHORDREST_H
#define CV_CHORDREST_H

#include <functional>
#include <vector>

#include <QString>

#include "beam.h"
#include "durationelement.h"
#include "durationtype.h"

namespace Cv {

class Chord;
class Lyrics;
class Measure;
class Segment;
class Spanner;
class TabDurationSymbol;
enum class SegmentType;

// Whether a value is split at a barline and shown as one value: undecided,
// none, or the first or second chord-rest of such a pair.
enum class CrossMeasure : signed char {
    UNKNOWN = -1,   // 255 as a byte
    NONE = 0,
    FIRST = 1,
    SECOND = 2,
};

// The common base of chords and rests: an element in one track of a
// chord-rest segment with a notated value, beam membership, lyrics, a staff
// move and the elements attached to it.
class ChordRest : public DurationElement
{
public:
    explicit ChordRest(Score* s);
    ChordRest(const ChordRest&, bool link = false);
    ChordRest& operator=(const ChordRest&) = delete;
    ~ChordRest() override;

    ChordRest* clone() const override = 0;

    void setScore(Score* s) override;
    void setTrack(int t) override;
    int vStaffIdx() const override { return staffIdx() + _staffMove; }

    virtual Measure* measure() const = 0;
    virtual Segment* segment() const;

    // vertical queries of chords and rests
    virtual double upPos() const = 0;
    virtual double downPos() const = 0;
    virtual int upLine() const = 0;
    virtual int downLine() const = 0;
    virtual QPointF stemPos() const = 0;
    virtual double stemPosX() const = 0;
    virtual QPointF stemPosBeam() const = 0;
    virtual double rightEdge() const = 0;

    // layout hooks; see the chord for the real work
    virtual void crossMeasureSetup(bool /*on*/) {}
    virtual void layoutStem1() {}
    virtual void computeUp() { _up = true; }
    virtual void removeMarkings(bool keepTremolo = false);

    // duration type; every setter resets the cross-measure state
    const TDuration& durationType() const { return _durationType; }
    void setDurationType(TDuration::DurationType t);
    void setDurationType(const QString& s);
    void setDurationType(const Fraction& ticks);
    void setDurationType(const TDuration& v);
    // The shown value and dots, which differ from durationType for a cross-measure pair.
    TDuration actualDurationType() const;
    int actualDots() const;
    int dots() const { return actualDots(); }
    QString durationUserName() const;

    // beam
    // The beam, but none in a measure that is stemless for the staff.
    Beam* beam() const;
    Beam* beamPointer() const { return _beam; }
    void setBeam(Beam* b) { _beam = b; }
    Beam::Mode beamMode() const { return _beamMode; }
    void setBeamMode(Beam::Mode m) { _beamMode = m; }
    void undoSetBeamMode(Beam::Mode m);
    void removeDeleteBeam(bool beamed);
    void replaceBeam(Beam* b);

    bool up() const { return _up; }
    void setUp(bool v) { _up = v; }
    bool isSmall() const { return _small; }
    void setSmall(bool v) { _small = v; }
    void undoSetSmall(bool v);
    int staffMove() const { return _staffMove; }
    void setStaffMove(int v) { _staffMove = v; }

    CrossMeasure crossMeasure() const { return _crossMeasure; }
    void setCrossMeasure(CrossMeasure v) { _crossMeasure = v; }
    const TDuration& crossMeasureDurationType() const { return _crossMeasureTDur; }
    void setCrossMeasureDurationType(const TDuration& v) { _crossMeasureTDur = v; }

    // lyrics
    const std::vector<Lyrics*>& lyrics() const { return _lyrics; }
    std::vector<Lyrics*>& lyrics() { return _lyrics; }
    Lyrics* lyrics(int verse, Placement p) const;
    int lastVerse(Placement p) const;
    bool isMelismaEnd() const { return _melismaEnd; }
    void setMelismaEnd(bool v) { _melismaEnd = v; }
    virtual Element* lastElementBeforeSegment();

    // attached elements and the tablature duration symbol
    const std::vector<Element*>& el() const { return _el; }
    std::vector<Element*>& el() { return _el; }
    TabDurationSymbol* tabDur() const { return _tabDur; }
    void setTabDur(TabDurationSymbol* t) { _tabDur = t; }

    void undoAddAnnotation(Element* a);

    void add(Element*) override;
    void remove(Element*) override;
    // Calls f on the beam, the tablature duration symbol, each lyric and the tuplet.
    void processSiblings(const std::function<void(Element*)>& f);
    void undoUnlink() override;
    void localSpatiumChanged(double oldValue, double newValue) override;
    void scanElements(void* data, void (*func)(void*, Element*), bool all = true) override;
    // The horizontal room for lyrics, chord symbols and a melisma end.
    Shape shape() const override;

    // grace chords
    bool isGrace() const;
    bool isGraceBefore() const;
    bool isGraceAfter() const;

    bool isBefore(const ChordRest* o) const;
    Segment* nextSegmentAfterCR(SegmentType types) const;
    Element* hasBreathMark() const;

    // keyboard navigation from the current selection
    virtual Element* nextElement();
    virtual Element* prevElement();
    Element* nextArticulationOrLyric(Element* e);
    Element* prevArticulationOrLyric(Element* e);
    virtual Element* nextSegmentElement();
    virtual Element* prevSegmentElement();
    virtual QString accessibleExtraInfo() const;

    // file form shared by chords and rests
    void writeProperties(XmlWriter& xml) const override;
    bool readProperties(XmlReader& e) override;
    // The beam, ahead of its first member's element.
    void writeBeam(XmlWriter& xml) const;
    bool readAddConnector(ConnectorInfoReader* info, bool pasteMode) override;
    // The chord-rest linked to this one (itself included) on sp's staff, or null.
    ChordRest* linkedOnStaffOf(const Spanner* sp);

    // Applies the dropped element of ed; the element that results, or null.
    Element* drop(EditData& ed) override;

    QVariant getProperty(Pid) const override;
    bool setProperty(Pid, const QVariant&) override;
    QVariant propertyDefault(Pid) const override;

private:
    // The duration tags of older files.
    void readDurationType(XmlReader& e);
    void readTicklen(XmlReader& e);

    std::vector<Element*> _el;
    TDuration _durationType;
    int _staffMove = 0;
    std::vector<Lyrics*> _lyrics;
    TabDurationSymbol* _tabDur = nullptr;
    Beam* _beam = nullptr;

protected:
    Beam::Mode _beamMode = Beam::Mode::AUTO;
    bool _up = true;
    bool _small = false;
    bool _melismaEnd = false;
    CrossMeasure _crossMeasure = CrossMeasure::UNKNOWN;
    TDuration _crossMeasureTDur;
};

// The chord-rest e stands for: itself, or the chord of a note; null otherwise.
ChordRest* chordRestOf(Element* e);

// A strict order in time: tick, then track, then grace order (the grace
// chords before a chord ahead of it, those after it behind it).
bool chordRestLessThan(const ChordRest* a, const ChordRest* b);
// The highest track first, and within a track the latest first.
bool chordRestLaterFirst(const ChordRest* a, const ChordRest* b);

}  // namespace Cv

#endif
