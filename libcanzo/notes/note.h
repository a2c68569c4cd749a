#ifndef CV_NOTE_H
#define CV_NOTE_H

#include <vector>

#include "accidentaltype.h"
#include "core/canzo.h"
#include "core/direction.h"
#include "model/element.h"
#include "core/fraction.h"
#include "core/interval.h"
#include "signatures/key.h"
#include "noteevent.h"
#include "notehead.h"
#include "notetype.h"
#include "symid.h"

namespace Cv {

class Accidental;
class AccidentalState;
class Chord;
class Glissando;
class Instrument;
class NoteDot;
class NoteEditData;
class Segment;
class Spanner;
class Tie;

// A pitch with its spellings, fret, string and head group, used to create
// or re-pitch a note.
struct NoteVal {
    int pitch = -1;
    int tpc1 = -9;
    int tpc2 = -9;
    int fret = -1;
    int string = -1;
    NoteHead::Group headGroup = NoteHead::Group::HEAD_NORMAL;

    NoteVal() = default;
    explicit NoteVal(int p) : pitch(p) {}
};

// One note head of a chord: the sounding pitch with its concert and written
// spelling, the staff line (or string and fret), the head choice, playback
// settings, and the small elements it owns (accidental, forward tie, dots,
// attached symbols and texts). Its parent is always a Chord.
class Note : public Element
{
public:
    enum class ValueType : char {
        OFFSET_VAL, USER_VAL
    };

    explicit Note(Score* s = nullptr);
    Note(const Note& n, bool link = false);
    Note& operator=(const Note&) = delete;
    ~Note() override;

    Note* clone() const override { return new Note(*this, false); }
    ElementType type() const override { return ElementType::NOTE; }
    void setScore(Score* s) override;

    Chord* chord() const;
    NoteType noteType() const;

    // pitch and spelling
    int pitch() const { return _pitch; }
    void setPitch(int val);
    void setPitch(int pitch, int tpc1, int tpc2);
    int tpc1() const { return _tpc[0]; }
    int tpc2() const { return _tpc[1]; }
    // The tpc of the current display: concert in concert-pitch mode, else written.
    int tpc() const;
    void setTpc(int v);
    void setTpc1(int v) { _tpc[0] = v; }
    void setTpc2(int v) { _tpc[1] = v; }
    void undoSetTpc(int v);
    int tpc1default(int pitch) const;
    int tpc2default(int pitch) const;
    void setTpcFromPitch();
    // After reading: clamps the pitch and fills missing spellings from the
    // staff's key and the instrument's transposition.
    void completeSpelling();
    void setNval(const NoteVal&, Fraction tick = Fraction(-1, 1));
    // The other spelling of a displayed tpc.
    int transposeTpc(int tpc) const;
    // Moves the note by steps of its staff's key, with undo; keepAlteredDegrees
    // keeps its sharp or flat against the key.
    void transposeDiatonic(int steps, bool keepAlteredDegrees, bool useDoubleAccidentals);
    NoteVal noteVal() const;
    int transposition() const;
    // The written pitch of the current display.
    int epitch() const;
    int ottaveCapoFret() const;
    // The pitch playback sounds.
    int ppitch() const;

    // staff line, fret and string
    int line() const { return _fixed ? _fixedLine : _line; }
    void setLine(int n) { _line = n; }
    void updateLine();
    void updateRelLine(int relLine, bool undoable);
    int fret() const { return _fret; }
    void setFret(int val) { _fret = val; }
    int string() const { return _string; }
    void setString(int val);
    bool fixed() const { return _fixed; }
    void setFixed(bool v) { _fixed = v; }
    int fixedLine() const { return _fixedLine; }
    void setFixedLine(int v) { _fixedLine = v; }

    // playback
    int customizeVelocity(int velocity) const;
    bool play() const { return _play; }
    void setPlay(bool v) { _play = v; }
    double tuning() const { return _tuning; }
    void setTuning(double v) { _tuning = v; }
    ValueType veloType() const { return _veloType; }
    void setVeloType(ValueType v) { _veloType = v; }
    int veloOffset() const { return _veloOffset; }
    void setVeloOffset(int v) { _veloOffset = v; }
    int subchannel() const { return _subchannel; }
    void setSubchannel(int v) { _subchannel = v; }
    const NoteEventList& playEvents() const { return _playEvents; }
    NoteEventList& playEvents() { return _playEvents; }
    void setPlayEvents(const NoteEventList& l) { _playEvents = l; }
    bool mark() const { return _mark; }
    void setMark(bool v) const { _mark = v; }

    // accidental
    Accidental* accidental() const { return _accidental; }
    void setAccidental(Accidental* a) { _accidental = a; }
    AccidentalType accidentalType() const;
    void setAccidentalType(AccidentalType type);
    void updateAccidental(AccidentalState*);

    // note head
    SymId noteHead() const;
    static SymId noteHead(int direction, NoteHead::Group, NoteHead::Type);
    static SymId noteHead(int direction, NoteHead::Group, NoteHead::Type, int tpc, Key key,
                          NoteHead::Scheme scheme);
    NoteHead::Group headGroup() const { return _headGroup; }
    void setHeadGroup(NoteHead::Group val);
    NoteHead::Type headType() const { return _headType; }
    void setHeadType(NoteHead::Type t);
    NoteHead::Scheme headScheme() const { return _headScheme; }
    void setHeadScheme(NoteHead::Scheme val);
    bool isNoteName() const;
    // head measurements in the score font
    double headWidth() const;
    double headHeight() const;
    double bboxXShift() const;
    double bboxRightPos() const;
    double headBodyWidth() const;
    double noteheadCenterX() const;
    QPointF stemDownNW() const;
    QPointF stemUpSE() const;
    // The fret mark's width and height on tablature; the head's without a
    // staff type, fret or string.
    double tabHeadWidth(const StaffType* tab = nullptr) const;
    double tabHeadHeight(const StaffType* tab = nullptr) const;
    SymId cachedHeadSymbol() const { return _cachedNoteheadSym; }
    void setCachedHeadSymbol(SymId s) { _cachedNoteheadSym = s; }
    SymId cachedEmptyHeadSymbol() const { return _cachedSymNull; }
    void setCachedEmptyHeadSymbol(SymId s) { _cachedSymNull = s; }
    int subtype() const override { return int(_headGroup); }
    QString subtypeName() const override;

    // layout state
    bool ghost() const { return _ghost; }
    void setGhost(bool v) { _ghost = v; }
    bool dotsHidden() const { return _dotsHidden; }
    void setDotsHidden(bool v) { _dotsHidden = v; }
    // a hidden note is not drawn; set by the chord layout, never saved
    bool hidden() const { return _hidden; }
    void setHidden(bool v) { _hidden = v; }
    bool fretConflict() const { return _fretConflict; }
    void setFretConflict(bool v) { _fretConflict = v; }
    bool mirror() const { return _mirror; }
    void setMirror(bool v) { _mirror = v; }
    bool small() const { return _small; }
    void setSmall(bool v);
    Canzo::DirectionH userMirror() const { return _userMirror; }
    void setUserMirror(Canzo::DirectionH d) { _userMirror = d; }
    Direction userDotPosition() const { return _userDotPosition; }
    void setUserDotPosition(Direction d) { _userDotPosition = d; }
    const QString& fretString() const { return _fretString; }
    void setFretString(const QString& s) { _fretString = s; }

    // layout: the head (or fret mark) first, dots and attached elements after
    // the chord has placed its notes
    void layout() override;
    void layout2();
    // Places the dots above, below or beside the head and gives the note as
    // many dots as its chord has.
    void setDotY(Direction);
    bool dotIsUp() const;
    double mag() const override;
    Shape shape() const override;
    void draw(QPainter*) const override;
    void localSpatiumChanged(double oldValue, double newValue) override;

    // children
    void add(Element*) override;
    void remove(Element*) override;
    const std::vector<Element*>& el() const { return _el; }
    const std::vector<NoteDot*>& dots() const { return _dots; }
    int qmlDotsCount() const { return int(_dots.size()); }
    void undoChangeDotsVisible(bool v);
    void addParentheses();
    Element* nextInEl(Element* e) const;
    Element* prevInEl(Element* e) const;
    int unisonIndex() const;

    // ties
    Tie* tieFor() const { return _tieFor; }
    Tie* tieBack() const { return _tieBack; }
    void setTieFor(Tie* t) { _tieFor = t; }
    void setTieBack(Tie* t) { _tieBack = t; }
    void connectTiedNotes();
    void disconnectTiedNotes();
    Note* firstTiedNote() const;
    Note* lastTiedNote() const;
    std::vector<Note*> tiedNotes() const;
    Fraction playTicksFraction() const;
    int playTicks() const;

    // spanners anchored at the note
    const std::vector<Spanner*>& spannerFor() const { return _spannerFor; }
    const std::vector<Spanner*>& spannerBack() const { return _spannerBack; }
    void addSpanner(Spanner*);
    void removeSpanner(Spanner*);
    void addSpannerBack(Spanner*);
    bool removeSpannerBack(Spanner*);
    void addSpannerFor(Spanner*);
    bool removeSpannerFor(Spanner*);

    // handing down
    void setTrack(int val) override;
    void undoUnlink() override;
    void scanElements(void* data, void (*func)(void*, Element*), bool all = true) override;

    // navigation
    Element* nextElement();
    Element* prevElement();
    Element* nextSegmentElement() override;
    Element* prevSegmentElement() override;
    virtual Element* lastElementBeforeSegment();

    // dragging: a vertical gesture changes the pitch (on tablature the
    // string), a horizontal one the space before the chord
    void startDrag(EditData&) override;
    QRectF drag(EditData&) override;
    void endDrag(EditData&) override;
    void editDrag(EditData&) override;
    void verticalDrag(EditData&);
    void horizontalDrag(EditData&);
    void normalizeLeftDragDelta(Segment* seg, EditData& ed, NoteEditData* ned);
    bool acceptDrop(EditData&) const override;
    Element* drop(EditData&) override;

    // file form
    void write(XmlWriter&) const override;
    void read(XmlReader&) override;
    bool readProperties(XmlReader&) override;
    bool readAddConnector(ConnectorInfoReader* info, bool pasteMode) override;

    // Start and end of the first play event, which become the user's.
    void setOnTimeOffset(int v);
    void setOffTimeOffset(int v);

    // texts for the status bar and the screen reader
    // A note name with its octave, "C♯4"; with explicit set "C ♯ 4".
    static QString tpcUserName(int tpc, int pitch, bool explicitAccidental);
    // The displayed name, with the sounding pitch of a transposing instrument and the tuning.
    QString tpcUserName(bool explicitAccidental = false) const;
    QString noteTypeUserName() const;
    QString accessibleInfo() const override;
    QString screenReaderInfo() const override;
    QString accessibleExtraInfo() const override;

    // properties
    QVariant getProperty(Pid) const override;
    bool setProperty(Pid, const QVariant&) override;
    QVariant propertyDefault(Pid) const override;
    using Element::propertyDefault;
    void reset() override;
    QString propertyUserValue(Pid) const override;

private:
    Instrument* instrument() const;
    // The instrument's transposition at the chord's tick; zero without a staff.
    Interval instrumentInterval(const Fraction& tick) const;
    // The displayed key at tick; C without staff.
    Key staffKey(const Fraction& tick) const;
    Fraction chordTick() const;
    // The head type of the note's duration unless the note has its own.
    NoteHead::Type headTypeInForce() const;
    // A tablature note tied from a note whose fret mark is hidden.
    bool tieBackHidesFret(const StaffType* tab) const;
    Element* selectedElement(bool last) const;
    Glissando* firstGlissando() const;
    Element* tieForSegment() const;
    Element* glissandoSegment() const;
    // The pitch part of the status-bar and screen-reader texts.
    QString pitchUserName(bool screenReader) const;

    bool _ghost = false;
    bool _dotsHidden = false;
    bool _hidden = false;
    bool _fretConflict = false;
    bool _mirror = false;
    bool _small = false;
    bool _play = true;
    mutable bool _mark = false;
    bool _fixed = false;

    Canzo::DirectionH _userMirror = Canzo::DirectionH::AUTO;
    Direction _userDotPosition = Direction::AUTO;

    NoteHead::Scheme _headScheme = NoteHead::Scheme::HEAD_AUTO;
    NoteHead::Group _headGroup = NoteHead::Group::HEAD_NORMAL;
    NoteHead::Type _headType = NoteHead::Type::HEAD_AUTO;

    ValueType _veloType = ValueType::OFFSET_VAL;

    int _subchannel = 0;
    int _line = INVALID_LINE;
    int _fret = -1;
    int _string = -1;
    mutable int _tpc[2] = { -9, -9 };  // concert, written
    int _pitch = 0;
    int _veloOffset = 0;
    int _fixedLine = 0;
    double _tuning = 0.0;

    Accidental* _accidental = nullptr;
    Tie* _tieFor = nullptr;
    Tie* _tieBack = nullptr;

    std::vector<Element*> _el;
    std::vector<NoteDot*> _dots;
    NoteEventList _playEvents;
    std::vector<Spanner*> _spannerFor;
    std::vector<Spanner*> _spannerBack;

    SymId _cachedNoteheadSym = SymId(0);
    SymId _cachedSymNull = SymId(0);
    QString _fretString;

public:
    static constexpr int INVALID_LINE = -10000;
};

// e as a note, or null.
Note* asNote(Element* e);

}  // namespace Cv

#endif
