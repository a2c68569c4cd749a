#ifndef CV_STAFF_H
#define CV_STAFF_H

#include <map>

#include <QColor>
#include <QList>

#include "marks/bracketitem.h"
#include "maps/changemap.h"
#include "playback/swingparameters.h"
#include "signatures/cleftypelist.h"
#include "core/fraction.h"
#include "signatures/groups.h"
#include "signatures/keylist.h"
#include "maps/pitchlist.h"
#include "scoreelement.h"
#include "style/stafftypelist.h"

namespace Cv {

class Element;
class InstrumentTemplate;
class Part;
class TimeSig;
class XmlReader;
class XmlWriter;

// One staff of a score: its part, staff types, clefs, keys and local time
// signatures along the score, its brackets and bar-line span. Staves are
// linked like elements.
class Staff : public ScoreElement
{
public:
    // bounds of what a file may give: bracket columns, staves spanned
    static constexpr int maxBracketLevels = 32;
    static constexpr int maxFileSpan = 1000;

    enum class HideMode : char {
        AUTO, ALWAYS, NEVER, INSTRUMENT
    };

    explicit Staff(Score* s = nullptr) : ScoreElement(s) {}
    Staff(const Staff&) = delete;
    Staff& operator=(const Staff&) = delete;
    ~Staff() override;

    ElementType type() const override { return ElementType::STAFF; }
    QVariant getProperty(Pid) const override;
    bool setProperty(Pid, const QVariant&) override;
    QVariant propertyDefault(Pid) const override;

    // Staff idx (within the part) of the template: lines, small, clefs,
    // brackets, bar-line span. A null staff type keeps the current one.
    void init(const InstrumentTemplate*, const StaffType*, int idx);
    // Staff types, brackets, bar-line span, display flags, colour, distance.
    void init(const Staff*);

    // file form: the staff's entry inside its "Part" element
    void write(XmlWriter&) const;
    void read(XmlReader&);
    bool readProperties(XmlReader&);
    // Null gives the standard staff type.
    void initFromStaffType(const StaffType*);

    // identity
    // Index in the score's staves, -1 when not there.
    int idx() const;
    Part* part() const { return _part; }
    void setPart(Part* p) { _part = p; }
    // Index within the part, -1 without one.
    int rstaff() const;
    bool isTop() const;
    QString partName() const;
    // The linked staves, this one included.
    QList<Staff*> staffList() const;
    // An unlinked staff, or the first linked staff of its score that is no tablature.
    bool primaryStaff() const;
    void triggerLayout() const;

    // display
    bool cutaway() const { return _cutaway; }
    void setCutaway(bool v) { _cutaway = v; }
    HideMode hideWhenEmpty() const { return _hideWhenEmpty; }
    void setHideWhenEmpty(HideMode v) { _hideWhenEmpty = v; }
    bool showIfEmpty() const { return _showIfEmpty; }
    void setShowIfEmpty(bool v) { _showIfEmpty = v; }
    bool hideSystemBarLine() const { return _hideSystemBarLine; }
    void setHideSystemBarLine(bool v) { _hideSystemBarLine = v; }
    bool mergeMatchingRests() const { return _mergeMatchingRests; }
    void setMergeMatchingRests(bool v) { _mergeMatchingRests = v; }
    // Extra distance above the staff, raster units.
    double userDist() const { return _userDist; }
    void setUserDist(double v) { _userDist = v; }
    QColor color() const { return _color; }
    void setColor(const QColor& c) { _color = c; }
    ClefTypeList defaultClefType() const { return _defaultClefType; }
    void setDefaultClefType(const ClefTypeList& l) { _defaultClefType = l; }
    // The part's show flag.
    bool show() const;
    // The staff type's invisible flag.
    bool invisible(const Fraction& tick) const;
    void setInvisible(const Fraction& tick, bool v);

    // bar lines: non-zero span joins the bar lines to the next staff
    int barLineSpan() const { return _barLineSpan; }
    void setBarLineSpan(int v) { _barLineSpan = v; }
    int barLineFrom() const { return _barLineFrom; }
    void setBarLineFrom(int v) { _barLineFrom = v; }
    int barLineTo() const { return _barLineTo; }
    void setBarLineTo(int v) { _barLineTo = v; }

    // brackets; setters pad the list with empty items up to the column
    const QList<BracketItem*>& brackets() const { return _brackets; }
    int bracketLevels() const;
    // NO_BRACKET for a column without bracket.
    BracketType bracketType(int column) const;
    int bracketSpan(int column) const;
    void setBracketType(int column, BracketType);
    void setBracketSpan(int column, int span);
    void changeBracketColumn(int oldColumn, int newColumn);
    // Takes ownership; fills a first item without type, else appends.
    void addBracket(BracketItem*);
    void cleanupBrackets();

    // staff types
    const StaffType* staffType(const Fraction& tick) const { return &_staffTypeList.staffType(tick); }
    StaffType* staffType(const Fraction& tick) { return &_staffTypeList.staffType(tick); }
    const StaffType* constStaffType(const Fraction& tick) const { return staffType(tick); }
    const StaffType* staffTypeForElement(const Element*) const;
    // Stores a copy at tick and returns it.
    StaffType* setStaffType(const Fraction& tick, const StaffType& st);
    void removeStaffType(const Fraction& tick);
    void staffTypeListChanged(const Fraction& tick);
    const StaffTypeList& staffTypeList() const { return _staffTypeList; }

    int lines(const Fraction& tick) const;
    void setLines(const Fraction& tick, int lines);
    double lineDistance(const Fraction& tick) const;
    // In half spaces from the top line.
    int middleLine(const Fraction& tick) const;
    int bottomLine(const Fraction& tick) const;
    bool showLedgerLines(const Fraction& tick) const;
    bool stemless(const Fraction& tick) const;
    bool isTabStaff(const Fraction& tick) const;
    bool isDrumStaff(const Fraction& tick) const;
    bool isPitchedStaff(const Fraction& tick) const;
    // Height of the lines at tick 0, raster units.
    double height() const;

    // Magnification and spatium at a tick: a small staff type scales by the
    // style's small-staff size, then by the staff type's own scale.
    double mag(const Fraction& tick) const;
    double mag(const Element*) const;
    double spatium(const Fraction& tick) const;
    double spatium(const Element*) const;
    void spatiumChanged(double oldValue, double newValue);
    // Rescales the elements of the staff from tick to the next staff-type
    // change (or the end), after the spatium there went from old to new.
    void localSpatiumChanged(double oldValue, double newValue, const Fraction& tick);

    // clefs, keyed by tick; a change at a tick is kept by a later insertion
    using ClefList = std::map<int, ClefTypeList>;
    // The clef type shown: concert or transposing by the score's setting.
    ClefType clef(const Fraction& tick) const;
    ClefTypeList clefType(const Fraction& tick) const;
    // -1 when no clef change is in force.
    Fraction currentClefTick(const Fraction& tick) const;
    // -1 when none follows.
    Fraction nextClefTick(const Fraction& tick) const;
    // A clef element (its concert and transposing types, its tick); generated ones are ignored.
    void setClef(const Element* clef);
    void removeClef(const Element* clef);
    ClefList& clefList() { return _clefs; }
    const ClefList& clefList() const { return _clefs; }

    // keys
    // The key in force as displayed; C when there is none.
    KeySigEvent keySigEvent(const Fraction& tick) const;
    // -1 when no key change is in force.
    Fraction currentKeyTick(const Fraction& tick) const;
    // -1 when none follows.
    Fraction nextKeyTick(const Fraction& tick) const;
    void setKey(const Fraction& tick, const KeySigEvent&);
    void removeKey(const Fraction& tick);
    KeyList& keyList() { return _keys; }
    const KeyList& keyList() const { return _keys; }

    // local time signatures, those standing in a time-signature segment
    void addTimeSig(TimeSig*);
    void removeTimeSig(TimeSig*);
    void clearTimeSig() { _timesigs.clear(); }
    // Null when there is none.
    TimeSig* timeSig(const Fraction& tick) const;
    TimeSig* nextTimeSig(const Fraction& tick) const;
    // 0/1 when there is none.
    Fraction currentTimeSigTick(const Fraction& tick) const;
    Fraction timeStretch(const Fraction& tick) const;
    // The beam groups in force at tick: the time signature's own or the
    // shared ones of its signature.
    const Groups& group(const Fraction& tick) const;

    // Shifts the clef, key and time-signature maps at or after tick. With
    // keepAtTick what stands at tick stays there: time taken out after the
    // clefs and signatures at a measure's start leaves them in place.
    void insertTime(const Fraction& tick, const Fraction& len, bool keepAtTick = false);

    // ottava offsets in semitones by tick
    PitchList& pitchOffsets() { return _pitchOffsets; }
    const PitchList& pitchOffsets() const { return _pitchOffsets; }
    int pitchOffset(const Fraction& tick) const { return _pitchOffsets.pitchOffset(tick.ticks()); }
    void updateOttava();

    // capo fret keyed by tick
    int capo(const Fraction& tick) const;
    void insertCapo(const Fraction& tick, int fret) { _capoList[tick.ticks()] = fret; }
    void clearCapoList() { _capoList.clear(); }
    // swing settings keyed by tick; before the first, the style's
    SwingParameters swing(const Fraction& tick) const;
    void insertIntoSwingList(const Fraction& tick, const SwingParameters& sp) { _swingList[tick.ticks()] = sp; }
    void clearSwingList() { _swingList.clear(); }

    // playback
    // Whether voice (0-3) of the staff is played.
    bool playbackVoice(int voice) const { return voice >= 0 && voice < 4 && _playbackVoice[voice]; }
    void setPlaybackVoice(int voice, bool v)
    {
        if (voice >= 0 && voice < 4) {
            _playbackVoice[voice] = v;
        }
    }
    // The velocity curve and the velocity factors (100000 = 1.0) along the staff.
    ChangeMap& velocities() { return _velocities; }
    const ChangeMap& velocities() const { return _velocities; }
    ChangeMap& velocityMultiplications() { return _velocityMultiplications; }
    const ChangeMap& velocityMultiplications() const { return _velocityMultiplications; }
    // The index of the instrument channel voice plays on at tick: the last
    // switch at or before tick, 0 without one.
    int channel(const Fraction& tick, int voice) const;
    // Enters the switch of voice (0-3) to channel at tick, replacing one
    // at the same tick; other voices are ignored.
    void setChannel(const Fraction& tick, int voice, int channel);
    // The channel switches of a voice, keyed by tick.
    std::map<int, int>& channelList(int voice) { return _channelList[voice & 3]; }
    const std::map<int, int>& channelList(int voice) const { return _channelList[voice & 3]; }

private:
    Part* _part = nullptr;
    StaffTypeList _staffTypeList;
    QList<BracketItem*> _brackets;
    ClefList _clefs;
    KeyList _keys;
    std::map<int, TimeSig*> _timesigs;
    PitchList _pitchOffsets;
    std::map<int, int> _capoList;
    std::map<int, SwingParameters> _swingList;
    bool _playbackVoice[4] { true, true, true, true };
    ChangeMap _velocities;
    ChangeMap _velocityMultiplications;
    std::map<int, int> _channelList[4];
    ClefTypeList _defaultClefType;

    bool _cutaway = false;
    HideMode _hideWhenEmpty = HideMode::AUTO;
    bool _showIfEmpty = false;
    bool _hideSystemBarLine = false;
    bool _mergeMatchingRests = false;
    double _userDist = 0.0;
    QColor _color = QColor(Qt::black);
    int _barLineSpan = 0;
    int _barLineFrom = 0;
    int _barLineTo = 0;
};

}  // namespace Cv

#endif
