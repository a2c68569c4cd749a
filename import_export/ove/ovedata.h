/*
 * Provides the building blocks of a bar's elements, and the note level on top of them. Small bases
 * hold one aspect each, such as tick, position, line, offset or length, and MusicData joins
 * several of them with a type tag, colour and voice. NoteContainer derives from MusicData and owns
 * the Note and Articulation objects added to it. Many codes are stored as unsigned char and cast
 * to an enum only in the getter, so a getter can return a value that has no enumerator.
 */
#ifndef CV_OVEDATA_H
#define CV_OVEDATA_H

// Base classes of the Overture song model's elements, and the note level:
// note containers (chords and rests), notes and articulations.

#include <QList>
#include <QPair>

namespace OVE {

// The numbers are written out and skip 2 and 25, so do not loop over them or size a table by the
// count of names. Derived constructors store their tag in MusicData.
enum class MusicDataType : unsigned char {
    None = 0,
    Clef = 1,
    MeasureRepeat = 3,
    Tempo = 4,
    Dynamics = 5,
    Wedge = 6,
    WedgeEndPoint = 7,
    OctaveShift = 8,
    OctaveShiftEndPoint = 9,
    Expressions = 10,
    RepeatSymbol = 11,
    Text = 12,
    HarpPedal = 13,
    Pedal = 14,
    NoteContainer = 15,
    Harmony = 16,
    Beam = 17,
    Glissando = 18,
    Lyric = 19,
    Slur = 20,
    Tie = 21,
    Tuplet = 22,
    NumericEnding = 23,
    KuoHao = 24,
    Decorator = 26,
    MultiMeasureRest = 27,
};

// The group an element goes to, as chosen by MusicData::getXmlDataType(). None means that the type
// has no mapping there.
enum class XmlDataType : unsigned char { Attributes = 0, NoteBeam, Notations, Direction, None };

// Each step down to TwoHundredFiftySixth halves the length, from 7680 ticks to 15. The order is
// relied on: NoteContainer::getDuration() uses the value as a table index, and
// Tempo::getQuarterTempo() counts the steps to Quarter, which must stay 3.
enum class NoteType : unsigned char {
    DoubleWhole = 0,
    Whole,
    Half,
    Quarter,
    Eighth,
    Sixteenth,
    ThirtySecond,
    SixtyFourth,
    OneHundredTwentyEighth,
    TwoHundredFiftySixth,
    None,
};

// Each caution form is its plain form plus 8, as in Sharp 1 and SharpCaution 9. Normal has no
// caution form, and 6 to 8 are unused.
enum class AccidentalType : unsigned char {
    Normal = 0,
    Sharp = 1,
    Flat = 2,
    Natural = 3,
    DoubleSharp = 4,
    DoubleFlat = 5,
    SharpCaution = 9,
    FlatCaution = 10,
    NaturalCaution = 11,
    DoubleSharpCaution = 12,
    DoubleFlatCaution = 13,
};

// Numbered without gaps from Standard (0) to Ti2 (21). Note stores the code unchecked, so a switch
// over it needs a default.
enum class NoteHeadType : unsigned char {
    Standard = 0,
    Invisible,
    Slash,
    CircledCross,
    Cross,
    Cross2,
    Slash2,
    Slash3,
    Do,
    Do2,
    Re,
    Re2,
    Mi,
    Mi2,
    Fa,
    Fa2,
    Sol,
    Sol2,
    La,
    La2,
    Ti,
    Ti2,
};

// The order carries meaning: isTrill(), willAffectNotes() and getXmlType() compare the numbers
// with fixed bounds. A name inserted in the middle would shift all the later ones up to
// Articulation43 into wrong groups. The values 44 to 47 have no name.
enum class ArticulationType : unsigned char {
    Trill = 0,
    Trill2,
    Trill3,
    Mordent,
    Mordent2,
    ShortTrill,
    Turn,
    Finger1,
    Finger2,
    Finger3,
    Finger4,
    Finger5,
    Articulation12,
    Articulation13,
    Articulation14,
    Accent,
    AccentStaccato,
    AccentTenuto,
    Marcato,
    MarcatoStaccato,
    MarcatoTenuto,
    MarcatoDown,
    MarcatoDownStaccato,
    Staccatissimo,
    Staccato,
    Tenuto,
    UpBow,
    DownBow,
    UpBow2,
    DownBow2,
    Arpeggio,
    Tremolo1,
    Tremolo2,
    Tremolo3,
    Tremolo4,
    Harmonic,
    Articulation36,
    BrassMuteClosed,
    Fermata,
    FermataBelow,
    PedalDown,
    PedalUp,
    BreathMark,
    Articulation43,
    Articulation48 = 48,
    None = 108,
};

// Result of Articulation::getXmlType(). The arpeggio and the fermatas get groups of their own
// instead of falling under Articulations.
enum class XmlArticulationType : unsigned char { Articulations = 0, Technical, Arpeggiate, Ornaments, Fermata, Direction, None };

class TickElement
{
public:
    virtual ~TickElement() = default;
    void setTick(int tick) { _tick = tick; }
    int getTick() const { return _tick; }

private:
    int _tick = 0;
};

// A place in the song as a measure and an offset inside it. It is a plain value that can be
// copied, unlike the elements that hold one.
class MeasurePos
{
public:
    virtual ~MeasurePos() = default;
    void setMeasure(int measure) { _measure = measure; }
    int getMeasure() const { return _measure; }
    void setOffset(int offset) { _offset = offset; }
    int getOffset() const { return _offset; }

    // Both shifts return a changed copy and leave this position alone. A negative n moves
    // backwards, with no lower limit at 0.
    MeasurePos shiftMeasure(int n) const;
    MeasurePos shiftOffset(int n) const;

    bool operator==(const MeasurePos& p) const { return _measure == p._measure && _offset == p._offset; }
    bool operator!=(const MeasurePos& p) const { return !(*this == p); }
    // The measure decides first and the offset only breaks ties, so measure 2, offset 900 comes
    // before measure 3, offset 0. All the orderings must keep to this rule, since > and >= are
    // built from <= and <.
    bool operator<(const MeasurePos& p) const { return _measure == p._measure ? _offset < p._offset : _measure < p._measure; }
    bool operator<=(const MeasurePos& p) const { return _measure == p._measure ? _offset <= p._offset : _measure <= p._measure; }
    bool operator>(const MeasurePos& p) const { return !(*this <= p); }
    bool operator>=(const MeasurePos& p) const { return !(*this < p); }

private:
    int _measure = 0;
    int _offset = 0;
};

// Owns its two positions from construction to destruction. Because copying is deleted here, no
// class derived from MusicData can be copied by default either.
class PairElement
{
public:
    PairElement();
    PairElement(const PairElement&) = delete;
    PairElement& operator=(const PairElement&) = delete;
    virtual ~PairElement();
    // The pointer is never null and stays owned by the element, so callers change the position
    // through it but must not delete it. It can be written through even when the element is const.
    MeasurePos* start() const { return _start; }
    MeasurePos* stop() const { return _stop; }

private:
    MeasurePos* _start;
    MeasurePos* _stop;
};

class LineElement
{
public:
    virtual ~LineElement() = default;
    virtual void setLine(int line) { _line = line; }
    virtual int getLine() const { return _line; }

private:
    int _line = 0;
};

class OffsetElement
{
public:
    virtual ~OffsetElement() = default;
    virtual void setXOffset(int offset) { _xOffset = offset; }
    virtual int getXOffset() const { return _xOffset; }
    virtual void setYOffset(int offset) { _yOffset = offset; }
    virtual int getYOffset() const { return _yOffset; }

private:
    int _xOffset = 0;
    int _yOffset = 0;
};

// A separate base because MusicData has no length: NoteContainer, Text, Harmony and the two octave
// shift classes add it.
class LengthElement
{
public:
    virtual ~LengthElement() = default;
    void setLength(int length) { _length = length; }
    int getLength() const { return _length; }

private:
    int _length = 0;
};

// Line and offset of the left and right end of a spanner. The four objects are created and deleted
// with the spanner, so the getters lend them out and their addresses stay the same for its
// lifetime.
class PairEnds
{
public:
    PairEnds();
    PairEnds(const PairEnds&) = delete;
    PairEnds& operator=(const PairEnds&) = delete;
    virtual ~PairEnds();
    LineElement* getLeftLine() const { return _leftLine; }
    LineElement* getRightLine() const { return _rightLine; }
    OffsetElement* getLeftShoulder() const { return _leftShoulder; }
    OffsetElement* getRightShoulder() const { return _rightShoulder; }

private:
    LineElement* _leftLine;
    LineElement* _rightLine;
    OffsetElement* _leftShoulder;
    OffsetElement* _rightShoulder;
};

// Common base of every element of a bar.
class MusicData : public TickElement, public PairElement, public OffsetElement
{
public:
    MusicData() = default;
    ~MusicData() override = default;

    MusicDataType getMusicDataType() const { return _musicDataType; }
    // Works on the type alone, so it can be asked without an element at hand.
    static XmlDataType getXmlDataType(MusicDataType type);

    void setShow(bool show) { _show = show; }
    bool getShow() const { return _show; }
    void setColor(unsigned int color) { _color = color; }
    unsigned int getColor() const { return _color; }
    void setVoice(unsigned int voice) { _voice = voice; }
    unsigned int getVoice() const { return _voice; }

    // Takes tick, start offset and colour of other.
    void copyCommonBlock(const MusicData& other);

protected:
    // There is no public setter, so the tag stays as the derived constructor left it. A class that
    // stores none reports None, as Key, TimeSignature and BarNumber do.
    MusicDataType _musicDataType = MusicDataType::None;

private:
    bool _show = true;
    unsigned int _color = 0;
    unsigned int _voice = 0;
};

// One head of a chord, or a rest. It is no MusicData: it has no position of its own, only an
// offset tick, and relies on its container for the rest.
class Note : public LineElement
{
public:
    // Independent of the container's rest flag. Neither setter updates the other, so whoever
    // builds the chord must set both.
    void setIsRest(bool rest) { _isRest = rest; }
    bool getIsRest() const { return _isRest; }
    void setNote(unsigned int note) { _note = note; }
    unsigned int getNote() const { return _note; }
    // Narrowed to 0 to 255 without a check against the enum, so 256 would be stored as 0, which is
    // Normal.
    void setAccidental(int type) { _accidental = static_cast<unsigned char>(type); }
    AccidentalType getAccidental() const { return static_cast<AccidentalType>(_accidental); }
    void setShowAccidental(bool show) { _showAccidental = show; }
    bool getShowAccidental() const { return _showAccidental; }
    void setOnVelocity(unsigned int velocity) { _onVelocity = velocity; }
    unsigned int getOnVelocity() const { return _onVelocity; }
    void setOffVelocity(unsigned int velocity) { _offVelocity = velocity; }
    unsigned int getOffVelocity() const { return _offVelocity; }
    void setHeadType(int type) { _headType = static_cast<unsigned char>(type); }
    NoteHeadType getHeadType() const { return static_cast<NoteHeadType>(_headType); }
    // Narrowed to one byte as well, so getTiePos() returns 0 to 255 and never a negative number.
    void setTiePos(int pos) { _tiePos = static_cast<unsigned char>(pos); }
    int getTiePos() const { return _tiePos; }
    // For a container that is no rest, NoteContainer::getOffsetStaff() reports this value of its
    // last note.
    void setOffsetStaff(int offset) { _offsetStaff = offset; }
    int getOffsetStaff() const { return _offsetStaff; }
    void setShow(bool show) { _show = show; }
    bool getShow() const { return _show; }
    void setOffsetTick(int tick) { _offsetTick = tick; }
    int getOffsetTick() const { return _offsetTick; }

private:
    bool _isRest = false;
    unsigned int _note = 60;
    unsigned char _accidental = 0;
    bool _showAccidental = false;
    unsigned int _onVelocity = 80;
    unsigned int _offVelocity = 64;
    unsigned char _headType = 0;
    unsigned char _tiePos = 0;
    int _offsetStaff = 0;
    bool _show = true;
    int _offsetTick = 0;
};

// A mark on a chord together with its effect on playback. Sound effect, length, velocity and extra
// length each have a change flag that starts false and is raised by a setter. Check the flag
// before using the value, since the defaults look like real values. No method lowers a flag again.
class Articulation : public OffsetElement
{
public:
    // the kind of velocity change, as the file gives it
    enum class VelocityType : unsigned char {};

    // A negative code wraps: -1 becomes 255, which counts as no trill, affects no notes and maps
    // to no XML group.
    void setArtType(int type) { _artType = static_cast<unsigned char>(type); }
    ArticulationType getArtType() const { return static_cast<ArticulationType>(_artType); }
    void setPlacementAbove(bool above) { _placementAbove = above; }
    bool getPlacementAbove() const { return _placementAbove; }
    bool getChangeSoundEffect() const { return _changeSoundEffect; }
    void setSoundEffect(int from, int to);
    QPair<int, int> getSoundEffect() const { return _soundEffect; }
    bool getChangeLength() const { return _changeLength; }
    void setLengthPercentage(int percentage);
    int getLengthPercentage() const { return _lengthPercentage; }
    bool getChangeVelocity() const { return _changeVelocity; }
    void setVelocityType(int type);
    VelocityType getVelocityType() const { return static_cast<VelocityType>(_velocityType); }
    // Leaves the change flag alone. Only setVelocityType() raises it, so a value stored by itself
    // is not reported as a velocity change.
    void setVelocityValue(int value) { _velocityValue = value; }
    int getVelocityValue() const { return _velocityValue; }
    bool getChangeExtraLength() const { return _changeExtraLength; }
    void setExtraLength(int length);
    int getExtraLength() const { return _extraLength; }
    void setTrillInterval(int interval) { _trillInterval = static_cast<unsigned char>(interval); }
    int getTrillInterval() const { return _trillInterval; }
    void setAuxiliaryFirst(bool first) { _auxiliaryFirst = first; }
    bool getAuxiliaryFirst() const { return _auxiliaryFirst; }
    void setTrillRate(NoteType rate) { _trillRate = static_cast<unsigned char>(rate); }
    NoteType getTrillRate() const { return static_cast<NoteType>(_trillRate); }
    void setTrillNoteLength(int length) { _trillNoteLength = length; }
    int getTrillNoteLength() const { return _trillNoteLength; }
    void setAccelerateType(int type) { _accelerateType = static_cast<unsigned char>(type); }
    int getAccelerateType() const { return _accelerateType; }

    // Covers Trill, Trill2 and Trill3, the codes 0 to 2. Mordents begin at 3 and are not included.
    static bool isTrill(ArticulationType type) { return static_cast<int>(type) < 3; }
    bool willAffectNotes() const;
    static XmlArticulationType getXmlType(ArticulationType type);

private:
    unsigned char _artType = static_cast<unsigned char>(ArticulationType::Accent);
    bool _placementAbove = true;
    bool _changeSoundEffect = false;
    QPair<int, int> _soundEffect { 0, 0 };
    bool _changeLength = false;
    int _lengthPercentage = 100;
    bool _changeVelocity = false;
    unsigned char _velocityType = 0;
    int _velocityValue = 0;
    bool _changeExtraLength = false;
    int _extraLength = 0;
    // The trill settings hold usable defaults and have no change flags, so they read the same
    // whether or not they were set. Ask isTrill() whether they matter.
    unsigned char _trillInterval = 1;
    bool _auxiliaryFirst = false;
    unsigned char _trillRate = static_cast<unsigned char>(NoteType::Sixteenth);
    int _trillNoteLength = 60;
    unsigned char _accelerateType = 0;
};

// One chord or rest of one voice.
class NoteContainer : public MusicData, public LengthElement
{
public:
    NoteContainer();
    // A copy would share the note and articulation pointers, and both destructors would delete
    // them.
    NoteContainer(const NoteContainer&) = delete;
    NoteContainer& operator=(const NoteContainer&) = delete;
    ~NoteContainer() override;

    void setIsGrace(bool grace) { _isGrace = grace; }
    bool getIsGrace() const { return _isGrace; }
    void setIsCue(bool cue) { _isCue = cue; }
    bool getIsCue() const { return _isCue; }
    // Makes getOffsetStaff() return 0 even when the container holds a Note. It does not change
    // getDuration(), as a rest is as long as a chord of its type.
    void setIsRest(bool rest) { _isRest = rest; }
    bool getIsRest() const { return _isRest; }
    void setIsRaw(bool raw) { _isRaw = raw; }
    bool getIsRaw() const { return _isRaw; }
    // Values above 9 store Quarter.
    void setNoteType(int type);
    NoteType getNoteType() const { return static_cast<NoteType>(_noteType); }
    // Zero or a negative count means no dots in getDuration().
    void setDot(int dot) { _dot = dot; }
    int getDot() const { return _dot; }
    // Not limited to 0 to 9 as setNoteType() is; the code is only narrowed to a byte.
    void setGraceNoteType(int type) { _graceNoteType = static_cast<unsigned char>(type); }
    NoteType getGraceNoteType() const { return static_cast<NoteType>(_graceNoteType); }
    // getDuration() does not apply the tuplet, so scaling the length by tuplet and space is left
    // to the caller.
    void setTuplet(int tuplet) { _tuplet = tuplet; }
    int getTuplet() const { return _tuplet; }
    void setSpace(int space) { _space = space; }
    int getSpace() const { return _space; }
    void setInBeam(bool in) { _inBeam = in; }
    bool getInBeam() const { return _inBeam; }
    void setStemUp(bool up) { _stemUp = up; }
    bool getStemUp() const { return _stemUp; }
    void setShowStem(bool show) { _showStem = show; }
    bool getShowStem() const { return _showStem; }
    void setStemLength(int length) { _stemLength = length; }
    int getStemLength() const { return _stemLength; }
    void setNoteShift(int shift) { _noteShift = shift; }
    int getNoteShift() const { return _noteShift; }

    // The container takes ownership and deletes the note in its destructor. Add a heap object,
    // once, to one container only. The same holds for addArticulation().
    void addNoteRest(Note* note) { _notesRests.append(note); }
    // The list is a copy, but its pointers lead to the container's own notes. Changing the list
    // does not change the chord, while changing a note does. The pointers end with the container.
    QList<Note*> getNotesRests() const { return _notesRests; }
    void addArticulation(Articulation* art) { _articulations.append(art); }
    QList<Articulation*> getArticulations() const { return _articulations; }

    // Length at 960 ticks a quarter, dots included.
    int getDuration() const;
    int getOffsetStaff() const;

private:
    bool _isGrace = false;
    bool _isCue = false;
    bool _isRest = false;
    bool _isRaw = false;
    unsigned char _noteType = static_cast<unsigned char>(NoteType::Quarter);
    int _dot = 0;
    unsigned char _graceNoteType = static_cast<unsigned char>(NoteType::Eighth);
    int _tuplet = 0;
    int _space = 2;
    bool _inBeam = false;
    bool _stemUp = true;
    bool _showStem = true;
    int _stemLength = 7;
    int _noteShift = 0;
    QList<Note*> _notesRests;
    QList<Articulation*> _articulations;
};

}  // namespace OVE

#endif
