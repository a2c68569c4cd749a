/*
 * Defines the elements that sit beside the notes in a bar as small records filled by setters and
 * read by getters. They derive from MusicData for tick, start and stop, offset and colour, and
 * spanners such as Beam, Tie and Slur add PairEnds for the line and shoulder of each end.
 * Constructors store the type tag that tells the elements apart. The setters are independent with
 * few exceptions, so the order of calls seldom matters, but related fields have to be kept in step
 * by the caller. Elements cannot be copied, since PairElement forbids it.
 */
#ifndef CV_OVEELEMENTS_H
#define CV_OVEELEMENTS_H

// The elements of an Overture bar other than note containers: clefs, keys,
// time signatures, tempo marks, texts, lines and spanners, and marks.

#include <QList>
#include <QPair>
#include <QString>

#include "ovedata.h"

namespace OVE {

// Numbered without gaps from Treble (0) to Tab (13). Clef keeps the raw code, so the order must
// match the numbers passed to setClefType().
enum class ClefType : unsigned char {
    Treble = 0,
    Bass,
    Alto,
    Tenor,
    Soprano,
    MezzoSoprano,
    Baritone,
    Treble8va,
    Bass8va,
    Treble8vb,
    Bass8vb,
    Percussion1,
    Percussion2,
    Tab,
};

// Letter steps from 0 to 6 without alteration. They are not semitones: E is 2 here.
enum class ToneType : unsigned char { C = 0, D, E, F, G, A, B };

// The values up to FFFF (9) rise with loudness, so they can be compared. From SF (10) on the marks
// are accents and combined forms, for which the order says nothing about loudness.
enum class DynamicsType : unsigned char { PPPP = 0, PPP, PP, P, MP, MF, F, FF, FFF, FFFF, SF, FZ, SFZ, SFFZ, FP, SFP };

// Cres is 3, not 0, and is what the wedge classes start with.
enum class WedgeType : unsigned char { CresLine = 0, DoubleLine, DecresLine, Cres, Decres };

// Up8 is 0 and so the starting type of both octave shift classes. OctaveShift::getNoteShift()
// gives 12, -12, 24 and -24 for the four types in order.
enum class OctaveShiftType : unsigned char { Up8 = 0, Down8, Up15, Down15 };

// Where a piece of a shift lies within the whole, which lets one shift be described by several
// elements.
enum class OctaveShiftPosition : unsigned char { Start = 0, Continue, Stop };

// RepeatSymbol keeps the raw code of these, so the order must match the numbers passed to
// setRepeatType().
enum class RepeatType : unsigned char { Segno = 0, Coda, ToCoda, DSAlCoda, DSAlFine, DCAlCoda, DCAlFine, Fine };

// The staff line comes from LineElement and is not derived from the clef type, so set both.
class Clef : public MusicData, public LineElement
{
public:
    Clef() { _musicDataType = MusicDataType::Clef; }
    // Narrowed to a byte without a range check, so getClefType() can return a value beyond Tab.
    void setClefType(int type) { _clefType = static_cast<unsigned char>(type); }
    ClefType getClefType() const { return static_cast<ClefType>(_clefType); }

private:
    unsigned char _clefType = 0;
};

// Stores no type tag, so getMusicDataType() gives None and cannot be used to find keys.
class Key : public MusicData
{
public:
    // Also marks the key as set.
    void setKey(int key)
    {
        _key = key;
        // Needed because 0 is both the default and a possible key: the flag tells a key set to 0
        // from one never set. Nothing clears it.
        _keySet = true;
    }
    int getKey() const { return _key; }
    bool getSetKey() const { return _keySet; }
    // Not maintained by setKey(), so whoever changes the key must store the old one here.
    void setPreviousKey(int key) { _previousKey = key; }
    int getPreviousKey() const { return _previousKey; }
    void setSymbolCount(int count) { _symbolCount = count; }
    int getSymbolCount() const { return _symbolCount; }

private:
    int _key = 0;
    bool _keySet = false;
    int _previousKey = 0;
    int _symbolCount = 0;
};

// Holds the meter and its beats. Numerator, denominator, beat length, bar length and units are
// stored separately, and setting one does not recompute the others. Call addBeat() for each beat
// and then endAddBeat() to bring the units up to date. Like Key it reports the type None.
class TimeSignature : public MusicData
{
public:
    // One beat of the bar. Start and length are in units, while the start tick is in ticks, so the
    // two starts must not be mixed.
    struct BeatNode {
        int startUnit = 0;
        int lengthUnit = 0;
        int startTick = 0;
    };

    void setNumerator(int n) { _numerator = n; }
    int getNumerator() const { return _numerator; }
    void setDenominator(int d) { _denominator = d; }
    int getDenominator() const { return _denominator; }
    // Clearing the flag has no effect on 2/2, for which getIsSymbol() returns true anyway. For 4/4
    // the flag decides.
    void setIsSymbol(bool symbol) { _isSymbol = symbol; }
    // Cut time is always a symbol.
    bool getIsSymbol() const;
    void setBeatLength(int length) { _beatLength = length; }
    int getBeatLength() const { return _beatLength; }
    void setBarLength(int length) { _barLength = length; }
    int getBarLength() const { return _barLength; }
    // Appends in call order without checking for gaps or overlaps with earlier beats. The total
    // from getUnits() does not change until endAddBeat().
    void addBeat(int startUnit, int lengthUnit, int startTick);
    // Sums the beats' lengths into the unit count.
    void endAddBeat();
    int getUnits() const { return _units; }
    void setReplaceFont(bool replace) { _replaceFont = replace; }
    bool getReplaceFont() const { return _replaceFont; }
    void setShowBeatGroup(bool show) { _showBeatGroup = show; }
    bool getShowBeatGroup() const { return _showBeatGroup; }
    void setGroupNumerator1(int n) { _groupNumerator1 = n; }
    void setGroupNumerator2(int n) { _groupNumerator2 = n; }
    void setGroupNumerator3(int n) { _groupNumerator3 = n; }
    void setGroupDenominator1(int d) { _groupDenominator1 = d; }
    void setGroupDenominator2(int d) { _groupDenominator2 = d; }
    void setGroupDenominator3(int d) { _groupDenominator3 = d; }
    void setBeamGroup1(int n) { _beamGroup1 = n; }
    void setBeamGroup2(int n) { _beamGroup2 = n; }
    void setBeamGroup3(int n) { _beamGroup3 = n; }
    void setBeamGroup4(int n) { _beamGroup4 = n; }
    void set16thBeamCount(int n) { _beamCount16th = n; }
    void set32thBeamCount(int n) { _beamCount32th = n; }

private:
    int _numerator = 4;
    int _denominator = 4;
    bool _isSymbol = false;
    // The defaults agree with each other for 4/4: four beats of 480 make the bar of 1920.
    int _beatLength = 480;
    int _barLength = 1920;
    QList<BeatNode> _beats;
    // Reported as it stands until endAddBeat() replaces it.
    int _units = 1024;
    bool _replaceFont = false;
    bool _showBeatGroup = false;
    int _groupNumerator1 = 0;
    int _groupNumerator2 = 0;
    int _groupNumerator3 = 0;
    int _groupDenominator1 = 4;
    int _groupDenominator2 = 4;
    int _groupDenominator3 = 4;
    int _beamGroup1 = 4;
    int _beamGroup2 = 0;
    int _beamGroup3 = 0;
    int _beamGroup4 = 0;
    int _beamCount16th = 4;
    int _beamCount32th = 1;
};

// A metronome mark with optional texts. The left note, its dot and the type tempo say how many of
// that note go to a minute, and getQuarterTempo() converts this to quarters. The right side fields
// do not enter that result.
class Tempo : public MusicData
{
public:
    Tempo() { _musicDataType = MusicDataType::Tempo; }
    // Kept as an int and not checked. The getter casts it to NoteType, while getQuarterTempo()
    // counts from the number itself.
    void setLeftNoteType(int type) { _leftNoteType = type; }
    NoteType getLeftNoteType() const { return static_cast<NoteType>(_leftNoteType); }
    void setLeftNoteDot(bool dot) { _leftNoteDot = dot; }
    bool getLeftNoteDot() const { return _leftNoteDot; }
    // Counted in the left note including its dot, so it equals the quarter tempo only for an
    // undotted quarter. Changing the left note later changes the speed.
    void setTypeTempo(double tempo) { _typeTempo = tempo; }
    double getTypeTempo() const { return _typeTempo; }
    // Quarter notes per minute.
    double getQuarterTempo() const;
    // The show flags start false and do not touch the tempo, so a hidden mark still gives its
    // value.
    void setShowMark(bool show) { _showMark = show; }
    bool getShowMark() const { return _showMark; }
    void setShowBeforeText(bool show) { _showBeforeText = show; }
    bool getShowBeforeText() const { return _showBeforeText; }
    void setShowParenthesis(bool show) { _showParenthesis = show; }
    bool getShowParenthesis() const { return _showParenthesis; }
    void setLeftText(const QString& text) { _leftText = text; }
    QString getLeftText() const { return _leftText; }
    void setRightText(const QString& text) { _rightText = text; }
    QString getRightText() const { return _rightText; }
    void setRightSideType(int type) { _rightSideType = type; }
    int getRightSideType() const { return _rightSideType; }
    void setRightNoteType(int type) { _rightNoteType = type; }
    NoteType getRightNoteType() const { return static_cast<NoteType>(_rightNoteType); }
    void setRightNoteDot(bool dot) { _rightNoteDot = dot; }
    bool getRightNoteDot() const { return _rightNoteDot; }
    // A flag only: getQuarterTempo() gives the same result with or without it.
    void setSwingEighth(bool swing) { _swingEighth = swing; }
    bool getSwingEighth() const { return _swingEighth; }

private:
    // 3 is Quarter, so a new mark gives 96 quarters a minute.
    int _leftNoteType = 3;
    bool _leftNoteDot = false;
    double _typeTempo = 96.0;
    bool _showMark = false;
    bool _showBeforeText = false;
    bool _showParenthesis = false;
    QString _leftText;
    QString _rightText;
    int _rightSideType = 0;
    int _rightNoteType = 3;
    bool _rightNoteDot = false;
    bool _swingEighth = false;
};

// A text with its box: margins, line thickness, width and height. The size is not worked out from
// the text, so a new string keeps the old width and height. The length of LengthElement is a
// further value, separate from the width.
class Text : public MusicData, public LengthElement
{
public:
    // Rehearsal is 0 and the default, so set the type for any other text.
    enum class Type : unsigned char { Rehearsal = 0, TextKind1, TextKind2 };

    Text() { _musicDataType = MusicDataType::Text; }
    void setTextType(Type type) { _textType = type; }
    Type getTextType() const { return _textType; }
    void setHorizontalMargin(int margin) { _horizontalMargin = margin; }
    int getHorizontalMargin() const { return _horizontalMargin; }
    void setVerticalMargin(int margin) { _verticalMargin = margin; }
    int getVerticalMargin() const { return _verticalMargin; }
    void setLineThick(int thick) { _lineThick = thick; }
    int getLineThick() const { return _lineThick; }
    void setText(const QString& text) { _text = text; }
    QString getText() const { return _text; }
    // Taken as unsigned but stored and returned as int, so the value has to fit an int. The same
    // goes for the height.
    void setWidth(unsigned int width) { _width = width; }
    int getWidth() const { return _width; }
    void setHeight(unsigned int height) { _height = height; }
    int getHeight() const { return _height; }

private:
    Type _textType = Type::Rehearsal;
    int _horizontalMargin = 8;
    int _verticalMargin = 8;
    int _lineThick = 4;
    QString _text;
    int _width = 0;
    int _height = 0;
};

// A beam group made of separate line segments. The element's own start and stop are not derived
// from the segments, so adding one does not widen the beam.
class Beam : public MusicData, public PairEnds
{
public:
    Beam() { _musicDataType = MusicDataType::Beam; }
    void setIsGrace(bool grace) { _isGrace = grace; }
    bool getIsGrace() const { return _isGrace; }
    // Stores copies of both positions, so later changes to the arguments have no effect. Neither
    // the order of start and stop nor duplicates are checked.
    void addLine(const MeasurePos& start, const MeasurePos& stop) { _lines.append(qMakePair(start, stop)); }
    // Returned by value in the order added, so changing the list does not change the beam.
    QList<QPair<MeasurePos, MeasurePos>> getLines() const { return _lines; }

private:
    bool _isGrace = false;
    QList<QPair<MeasurePos, MeasurePos>> _lines;
};

// Carries its own note number in addition to its two ends, because a position alone cannot tell
// the notes of a chord apart.
class Tie : public MusicData, public PairEnds
{
public:
    Tie() { _musicDataType = MusicDataType::Tie; }
    void setShowOnTop(bool top) { _showOnTop = top; }
    bool getShowOnTop() const { return _showOnTop; }
    // An int, whereas Note::getNote() returns unsigned int, so take care with the sign when
    // comparing the two.
    void setNote(int note) { _note = note; }
    int getNote() const { return _note; }
    void setHeight(int height) { _height = height; }
    int getHeight() const { return _height; }

private:
    bool _showOnTop = true;
    int _note = 72;
    int _height = 24;
};

// Shaped by four offsets: the two shoulders from PairEnds and the two handles owned here.
class Slur : public MusicData, public PairEnds
{
public:
    Slur();
    ~Slur() override;
    void setContainerCount(int count) { _containerCount = count; }
    int getContainerCount() const { return _containerCount; }
    void setShowOnTop(bool top) { _showOnTop = top; }
    bool getShowOnTop() const { return _showOnTop; }
    // Never null and deleted with the slur, so the caller must not delete it or keep it longer.
    // The same holds for getHandle3().
    OffsetElement* getHandle2() const { return _handle2; }
    OffsetElement* getHandle3() const { return _handle3; }
    void setNoteTimePercent(int percent) { _noteTimePercent = percent; }
    int getNoteTimePercent() const { return _noteTimePercent; }

private:
    // Not computed from start and stop, so it has to be set along with them.
    int _containerCount = 1;
    bool _showOnTop = true;
    int _noteTimePercent = 100;
    OffsetElement* _handle2;
    OffsetElement* _handle3;
};

// A line between two notes with a label.
class Glissando : public MusicData, public PairEnds
{
public:
    Glissando() { _musicDataType = MusicDataType::Glissando; }
    // One flag for two styles: true is straight, as the parameter is named, and false is wavy.
    void setStraightWavy(bool straight) { _straightWavy = straight; }
    bool getStraightWavy() const { return _straightWavy; }
    void setText(const QString& text) { _text = text; }
    QString getText() const { return _text; }
    void setLineThick(int thick) { _lineThick = thick; }
    int getLineThick() const { return _lineThick; }

private:
    bool _straightWavy = true;
    // The label is there from the start, so an element without one needs setText() with an empty
    // string.
    QString _text = QStringLiteral("gliss.");
    int _lineThick = 8;
};

// A bracket with its ratio. It does not reach into the containers it covers: NoteContainer has a
// tuplet and space of its own, and the two must be set to agree.
class Tuplet : public MusicData, public PairEnds
{
public:
    Tuplet();
    ~Tuplet() override;
    void setTuplet(int tuplet) { _tuplet = tuplet; }
    int getTuplet() const { return _tuplet; }
    void setSpace(int space) { _space = space; }
    int getSpace() const { return _space; }
    void setHeight(int height) { _height = height; }
    int getHeight() const { return _height; }
    void setNoteType(NoteType type) { _noteType = static_cast<unsigned char>(type); }
    NoteType getNoteType() const { return static_cast<NoteType>(_noteType); }
    // The offset of the mark, separate from the two shoulders. The tuplet owns it, as with the
    // handles of Slur.
    OffsetElement* getMarkHandle() const { return _markHandle; }

private:
    // With the space below this is a triplet, three notes in the time of two. NoteContainer starts
    // at 0 instead.
    int _tuplet = 3;
    int _space = 2;
    int _height = 0;
    unsigned char _noteType = static_cast<unsigned char>(NoteType::Quarter);
    OffsetElement* _markHandle;
};

// A pedal span with an owned handle besides its two ends. The playback offset is a separate number
// and does not move start or stop.
class Pedal : public MusicData, public PairEnds
{
public:
    Pedal();
    ~Pedal() override;
    void setHalf(bool half) { _half = half; }
    bool getHalf() const { return _half; }
    // Starts false, unlike the flag of the same name in Dynamics, so playback has to be asked for.
    void setIsPlayback(bool playback) { _isPlayback = playback; }
    bool getIsPlayback() const { return _isPlayback; }
    void setPlayOffset(int offset) { _playOffset = offset; }
    int getPlayOffset() const { return _playOffset; }
    OffsetElement* getPedalHandle() const { return _pedalHandle; }

private:
    bool _half = false;
    bool _isPlayback = false;
    int _playOffset = 0;
    OffsetElement* _pedalHandle;
};

// A spanner with a height and a numeric type, and nothing to own beyond the PairEnds objects.
class KuoHao : public MusicData, public PairEnds
{
public:
    KuoHao() { _musicDataType = MusicDataType::KuoHao; }
    void setHeight(int height) { _height = height; }
    int getHeight() const { return _height; }
    // Kept as a byte and returned as an int from 0 to 255. There is no enum for the codes here, so
    // readers have to handle unknown ones.
    void setKuohaoType(int type) { _kuohaoType = static_cast<unsigned char>(type); }
    int getKuohaoType() const { return _kuohaoType; }

private:
    int _height = 0;
    unsigned char _kuohaoType = 0;
};

// An ending bracket whose text is also its data: the numbers are parsed out of the text on each
// call and not stored. A changed text therefore takes effect at once.
class NumericEnding : public MusicData, public PairEnds
{
public:
    NumericEnding();
    ~NumericEnding() override;
    void setHeight(int height) { _height = height; }
    int getHeight() const { return _height; }
    // Use plain numbers between the commas. In "1.,2." the dots make both parts unreadable, so
    // getNumbers() gives two zeros and getJumpCount() gives 0.
    void setText(const QString& text) { _text = text; }
    QString getText() const { return _text; }
    OffsetElement* getNumericHandle() const { return _numericHandle; }
    // The comma separated numbers of the text; a part that is no number gives 0.
    QList<int> getNumbers() const;
    // Length of the leading run 1, 2, 3, ... of the numbers.
    int getJumpCount() const;

private:
    int _height = 0;
    QString _text;
    OffsetElement* _numericHandle;
};

// The hairpin as one element with start and stop. It maps to Direction in getXmlDataType(), while
// WedgeEndPoint maps to None.
class Wedge : public MusicData
{
public:
    Wedge() { _musicDataType = MusicDataType::Wedge; }
    void setWedgeType(WedgeType type) { _wedgeType = static_cast<unsigned char>(type); }
    WedgeType getWedgeType() const { return static_cast<WedgeType>(_wedgeType); }
    void setHeight(int height) { _height = height; }
    int getHeight() const { return _height; }

private:
    unsigned char _wedgeType = static_cast<unsigned char>(WedgeType::Cres);
    int _height = 24;
};

// One end of a hairpin as an element of its own. Type and height are repeated here and not shared
// with a Wedge, so a change must be made in both.
class WedgeEndPoint : public MusicData
{
public:
    WedgeEndPoint() { _musicDataType = MusicDataType::WedgeEndPoint; }
    void setWedgeType(WedgeType type) { _wedgeType = static_cast<unsigned char>(type); }
    WedgeType getWedgeType() const { return static_cast<WedgeType>(_wedgeType); }
    void setHeight(int height) { _height = height; }
    int getHeight() const { return _height; }
    // True, the default, marks the opening end and false the closing one.
    void setWedgeStart(bool start) { _wedgeStart = start; }
    bool getWedgeStart() const { return _wedgeStart; }

private:
    unsigned char _wedgeType = static_cast<unsigned char>(WedgeType::Cres);
    int _height = 24;
    bool _wedgeStart = true;
};

// The shift as it applies to notes. Type, position and end tick are independent, and the length
// from LengthElement is not updated by setEndTick().
class OctaveShift : public MusicData, public LengthElement
{
public:
    OctaveShift() { _musicDataType = MusicDataType::OctaveShift; }
    void setOctaveShiftType(OctaveShiftType type) { _octaveShiftType = static_cast<unsigned char>(type); }
    OctaveShiftType getOctaveShiftType() const { return static_cast<OctaveShiftType>(_octaveShiftType); }
    void setOctaveShiftPosition(OctaveShiftPosition position) { _position = static_cast<unsigned char>(position); }
    OctaveShiftPosition getOctaveShiftPosition() const { return static_cast<OctaveShiftPosition>(_position); }
    // Not checked against getTick(), so an end before the start is stored as given.
    void setEndTick(int tick) { _endTick = tick; }
    int getEndTick() const { return _endTick; }
    // Semitones the shift adds to the notes under it.
    int getNoteShift() const;

private:
    unsigned char _octaveShiftType = 0;
    unsigned char _position = 0;
    int _endTick = 0;
};

// Has the same fields as OctaveShift but no getNoteShift(), so it cannot transpose notes. It is
// the one of the two that getXmlDataType() maps to Direction.
class OctaveShiftEndPoint : public MusicData, public LengthElement
{
public:
    OctaveShiftEndPoint() { _musicDataType = MusicDataType::OctaveShiftEndPoint; }
    void setOctaveShiftType(OctaveShiftType type) { _octaveShiftType = static_cast<unsigned char>(type); }
    OctaveShiftType getOctaveShiftType() const { return static_cast<OctaveShiftType>(_octaveShiftType); }
    void setOctaveShiftPosition(OctaveShiftPosition position) { _position = static_cast<unsigned char>(position); }
    OctaveShiftPosition getOctaveShiftPosition() const { return static_cast<OctaveShiftPosition>(_position); }
    void setEndTick(int tick) { _endTick = tick; }
    int getEndTick() const { return _endTick; }

private:
    unsigned char _octaveShiftType = 0;
    unsigned char _position = 0;
    int _endTick = 0;
};

// A dynamic mark with its playback velocity. The mark and the velocity are not linked: a change
// from P to FF leaves the velocity as it was.
class Dynamics : public MusicData
{
public:
    Dynamics() { _musicDataType = MusicDataType::Dynamics; }
    // Takes the raw code and narrows it to a byte, so a value past SFP (15) comes back without a
    // name.
    void setDynamicsType(int type) { _dynamicsType = static_cast<unsigned char>(type); }
    DynamicsType getDynamicsType() const { return static_cast<DynamicsType>(_dynamicsType); }
    void setIsPlayback(bool playback) { _isPlayback = playback; }
    bool getIsPlayback() const { return _isPlayback; }
    // Kept even while playback is off, so check getIsPlayback() before applying it.
    void setVelocity(int velocity) { _velocity = velocity; }
    int getVelocity() const { return _velocity; }

private:
    unsigned char _dynamicsType = 0;
    bool _isPlayback = true;
    int _velocity = 30;
};

// Only a text at a position. Unlike Text it has no box or length, and getXmlDataType() gives None
// for it.
class Expressions : public MusicData
{
public:
    Expressions() { _musicDataType = MusicDataType::Expressions; }
    void setText(const QString& text) { _text = text; }
    QString getText() const { return _text; }

private:
    QString _text;
};

// Both fields are raw numbers that are stored and returned unchanged.
class HarpPedal : public MusicData
{
public:
    HarpPedal() { _musicDataType = MusicDataType::HarpPedal; }
    void setShowType(int type) { _showType = type; }
    int getShowType() const { return _showType; }
    void setShowCharFlag(int flag) { _showCharFlag = flag; }
    int getShowCharFlag() const { return _showCharFlag; }

private:
    int _showType = 0;
    int _showCharFlag = 0;
};

// The count starts at 0, so set it before the element is used as a rest. Start and stop are not
// moved by it.
class MultiMeasureRest : public MusicData
{
public:
    MultiMeasureRest() { _musicDataType = MusicDataType::MultiMeasureRest; }
    void setMeasureCount(int count) { _measureCount = count; }
    int getMeasureCount() const { return _measureCount; }

private:
    int _measureCount = 0;
};

// Start and stop are relative to the bar that holds the element: a single repeat runs from measure
// 0 to 1, a double one to 2.
class MeasureRepeat : public MusicData
{
public:
    MeasureRepeat() { _musicDataType = MusicDataType::MeasureRepeat; }
    // Also spans the element over one bar (single) or two.
    void setSingleRepeat(bool single);
    bool getSingleRepeat() const { return _singleRepeat; }

private:
    // Already true before setSingleRepeat() is called, but both ends are still at measure 0 then.
    // Call it for a single repeat too.
    bool _singleRepeat = true;
};

// A mark that stands as an element of the bar, while Articulation belongs to a note container.
class Decorator : public MusicData
{
public:
    enum class Type : unsigned char { Other = 0, Articulation };

    Decorator() { _musicDataType = MusicDataType::Decorator; }
    void setDecoratorType(Type type) { _decoratorType = type; }
    Type getDecoratorType() const { return _decoratorType; }
    // Does not change the decorator type, so the value is also kept when that is Other. Test
    // getDecoratorType() first.
    void setArticulationType(ArticulationType type) { _articulationType = static_cast<unsigned char>(type); }
    ArticulationType getArticulationType() const { return static_cast<ArticulationType>(_articulationType); }

private:
    Type _decoratorType = Type::Articulation;
    unsigned char _articulationType = static_cast<unsigned char>(ArticulationType::Accent);
};

// Text and type are set separately. A new type does not bring a new text, so a reader has to
// decide which of them to follow.
class RepeatSymbol : public MusicData
{
public:
    RepeatSymbol() { _musicDataType = MusicDataType::RepeatSymbol; }
    void setText(const QString& text) { _text = text; }
    QString getText() const { return _text; }
    void setRepeatType(int type) { _repeatType = static_cast<unsigned char>(type); }
    RepeatType getRepeatType() const { return static_cast<RepeatType>(_repeatType); }

private:
    // Returned by getText() until setText() is called, whatever the type.
    QString _text = QStringLiteral("#1");
    unsigned char _repeatType = 0;
};

// A chord symbol: the type as a string, and root and bass as numbers with their alterations apart.
// None of the numbers is range checked.
class Harmony : public MusicData, public LengthElement
{
public:
    Harmony() { _musicDataType = MusicDataType::Harmony; }
    void setHarmonyType(const QString& type) { _harmonyType = type; }
    QString getHarmonyType() const { return _harmonyType; }
    void setRoot(int root) { _root = root; }
    int getRoot() const { return _root; }
    // Kept apart from the root, so code that needs the sounding root must combine the two.
    void setAlterRoot(int alter) { _alterRoot = alter; }
    int getAlterRoot() const { return _alterRoot; }
    void setBass(int bass) { _bass = bass; }
    int getBass() const { return _bass; }
    void setAlterBass(int alter) { _alterBass = alter; }
    int getAlterBass() const { return _alterBass; }
    void setBassOnBottom(bool bottom) { _bassOnBottom = bottom; }
    bool getBassOnBottom() const { return _bassOnBottom; }
    void setAngle(int angle) { _angle = angle; }
    int getAngle() const { return _angle; }

private:
    QString _harmonyType;
    int _root = 0;
    int _alterRoot = 0;
    // Starts at -1 while the root starts at 0, so an untouched bass can be told from one set to 0.
    int _bass = -1;
    int _alterBass = 0;
    bool _bassOnBottom = false;
    int _angle = 0;
};

// One piece of lyric text for one verse. It holds no reference to a note, so it can be matched
// only by what MusicData gives, such as voice and offset.
class Lyric : public MusicData
{
public:
    Lyric() { _musicDataType = MusicDataType::Lyric; }
    void setLyric(const QString& lyric) { _lyric = lyric; }
    QString getLyric() const { return _lyric; }
    // Stored as given from 0 up, so lyrics of several verses at one place differ by this number
    // alone.
    void setVerse(int verse) { _verse = verse; }
    int getVerse() const { return _verse; }

private:
    QString _lyric;
    int _verse = 0;
};

// The bar's number and the settings for showing it. As with Key, the type tag stays None.
class BarNumber : public MusicData
{
public:
    // Stored without the prefix, so the text to show has to be put together from both.
    void setIndex(int index) { _index = index; }
    int getIndex() const { return _index; }
    void setShowOnParagraphStart(bool show) { _showOnParagraphStart = show; }
    bool getShowOnParagraphStart() const { return _showOnParagraphStart; }
    void setAlign(int align) { _align = align; }
    int getAlign() const { return _align; }
    void setShowFlag(int flag) { _showFlag = flag; }
    int getShowFlag() const { return _showFlag; }
    // Starts at 1 and is not checked, so test for 0 before dividing by it.
    void setShowEveryBarCount(int count) { _showEveryBarCount = count; }
    int getShowEveryBarCount() const { return _showEveryBarCount; }
    void setPrefix(const QString& prefix) { _prefix = prefix; }
    QString getPrefix() const { return _prefix; }

private:
    int _index = 0;
    bool _showOnParagraphStart = false;
    int _align = 0;
    int _showFlag = 1;
    int _showEveryBarCount = 1;
    QString _prefix;
};

}  // namespace OVE

#endif
