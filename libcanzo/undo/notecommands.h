#ifndef CV_NOTECOMMANDS_H
#define CV_NOTECOMMANDS_H

#include <vector>

#include <QList>

#include "signatures/clef.h"
#include "core/fraction.h"
#include "marks/fretdiagram.h"
#include "notes/note.h"
#include "notes/noteevent.h"
#include "notes/notetype.h"
#include "notes/pitchvalue.h"
#include "undo/undo.h"

namespace Cv {

class Bend;
class Chord;
class ChordRest;
class Harmony;
class Measure;
class Score;
class Segment;
class Tremolo;
class TremoloBar;

// Swaps a note's pitch and spellings with the carried ones; nothing when
// they are already the note's.
class ChangePitch : public UndoCommand
{
public:
    ChangePitch(Note* note, int pitch, int tpc1, int tpc2) : _note(note), _pitch(pitch), _tpc1(tpc1), _tpc2(tpc2) {}
    const char* name() const override { return "ChangePitch"; }

protected:
    void flip(EditData*) override;

private:
    Note* _note;
    int _pitch;
    int _tpc1;
    int _tpc2;
};

// Swaps a note's pitch, spellings, string and fret with the carried ones.
class ChangeFretting : public UndoCommand
{
public:
    ChangeFretting(Note* note, int pitch, int string, int fret, int tpc1, int tpc2)
        : _note(note), _pitch(pitch), _string(string), _fret(fret), _tpc1(tpc1), _tpc2(tpc2) {}
    const char* name() const override { return "ChangeFretting"; }

protected:
    void flip(EditData*) override;

private:
    Note* _note;
    int _pitch;
    int _string;
    int _fret;
    int _tpc1;
    int _tpc2;
};

// Swaps a note's velocity type and offset.
class ChangeVelocity : public UndoCommand
{
public:
    ChangeVelocity(Note* note, Note::ValueType t, int offset) : _note(note), _veloType(t), _veloOffset(offset) {}
    const char* name() const override { return "ChangeVelocity"; }

protected:
    void flip(EditData*) override;

private:
    Note* _note;
    Note::ValueType _veloType;
    int _veloOffset;
};

// Swaps one play event of a note; the chord's events become the user's.
class ChangeNoteEvent : public UndoCommand
{
public:
    ChangeNoteEvent(Note* note, NoteEvent* oe, const NoteEvent& ne) : _note(note), _oldEvent(oe), _newEvent(ne) {}
    const char* name() const override { return "ChangeNoteEvent"; }

protected:
    void flip(EditData*) override;

private:
    Note* _note;
    NoteEvent* _oldEvent;
    NoteEvent _newEvent;
    PlayEventType _eventListType = PlayEventType::User;
};

// Swaps the play events of a note; the chord's events become the user's.
class ChangeNoteEventList : public UndoCommand
{
public:
    ChangeNoteEventList(Note* note, const NoteEventList& l) : _note(note), _newEvents(l) {}
    const char* name() const override { return "ChangeNoteEventList"; }

protected:
    void flip(EditData*) override;

private:
    Note* _note;
    NoteEventList _newEvents;
    PlayEventType _newPetype = PlayEventType::User;
};

// Swaps the play events of every note of a chord, and the chord's kind of events.
class ChangeChordPlayEventType : public UndoCommand
{
public:
    ChangeChordPlayEventType(Chord* c, PlayEventType t, const std::vector<NoteEventList>& events)
        : _chord(c), _type(t), _events(events) {}
    const char* name() const override { return "ChangeChordPlayEventType"; }

protected:
    void flip(EditData*) override;

private:
    Chord* _chord;
    PlayEventType _type;
    std::vector<NoteEventList> _events;
};

// Swaps the staff move of a chord or rest and its linked copies.
class ChangeChordStaffMove : public UndoCommand
{
public:
    ChangeChordStaffMove(ChordRest* cr, int move) : _chordRest(cr), _staffMove(move) {}
    const char* name() const override { return "ChangeChordStaffMove"; }

protected:
    void flip(EditData*) override;

private:
    ChordRest* _chordRest;
    int _staffMove;
};

// Exchanges two voices (given as tracks) of a staff in a measure.
class ExchangeVoice : public UndoCommand
{
public:
    ExchangeVoice(Measure* m, int val1, int val2, int staff) : _measure(m), _val1(val1), _val2(val2), _staff(staff) {}
    void redo(EditData*) override;
    void undo(EditData*) override;
    const char* name() const override { return "ExchangeVoice"; }

private:
    Measure* _measure;
    int _val1;
    int _val2;
    int _staff;
};

// Copies (or, without a keeper track and unlinked, moves) the music of a
// track from a source range into another track from a destination segment.
// The keeper track holds what the destination had before.
class CloneVoice : public UndoCommand
{
public:
    CloneVoice(Segment* sf, const Fraction& lTick, Segment* d, int strack, int dtrack, int otrack, bool linked)
        : _sf(sf), _lTick(lTick), _d(d), _strack(strack), _dtrack(dtrack), _otrack(otrack), _linked(linked) {}
    ~CloneVoice() override;
    void redo(EditData*) override;
    void undo(EditData*) override;
    const char* name() const override { return "CloneVoice"; }

private:
    Fraction destinationEnd() const;
    // Takes the chords and rests of track out of the destination range,
    // unlinked and without undo.
    void emptyDestination(int track);
    // Removes through undo the slurs of the source range on track and the
    // chords and rests of track in the destination range.
    void removeMoved(int track);
    // The chord-rests of track in the destination, through undo.
    void removeChordRests(int track);
    // Fills voice 1 of the destination range with rests again.
    void refill(int track);
    // Score::cloneVoice with linked copies from track into the destination;
    // the commands it records (links, slur copies) are kept here: a later
    // run makes copies of its own.
    void cloneLinked(int track);
    // Undoes the commands of the last linked run: its copies leave their
    // link lists, its slur copies the score.
    void unlinkCopies();

    Segment* _sf;
    Fraction _lTick;
    Segment* _d;
    int _strack;
    int _dtrack;
    int _otrack;
    bool _linked;
    bool _first = true;
    std::vector<ChordRest*> _taken;
    std::vector<UndoCommand*> _links;
};

// Exchanges the elements of two chord-rest segments on one track.
class SwapCR : public UndoCommand
{
public:
    SwapCR(ChordRest* a, ChordRest* b) : _cr1(a), _cr2(b) {}
    const char* name() const override { return "SwapCR"; }

protected:
    void flip(EditData*) override;

private:
    ChordRest* _cr1;
    ChordRest* _cr2;
};

// Swaps the concert and transposing types of a clef; the notes up to the
// next clef of the staff take their lines again.
class ChangeClefType : public UndoCommand
{
public:
    ChangeClefType(Clef* c, ClefType concert, ClefType transposing)
        : _clef(c), _concertClef(concert), _transposingClef(transposing) {}
    const char* name() const override { return "ChangeClef"; }

protected:
    void flip(EditData*) override;

private:
    Clef* _clef;
    ClefType _concertClef;
    ClefType _transposingClef;
};

// Swaps the spellings of root and bass of a chord symbol, renamed and rendered.
class TransposeHarmony : public UndoCommand
{
public:
    TransposeHarmony(Harmony* h, int rootTpc, int bassTpc) : _harmony(h), _rootTpc(rootTpc), _bassTpc(bassTpc) {}
    const char* name() const override { return "TransposeHarmony"; }

protected:
    void flip(EditData*) override;

private:
    Harmony* _harmony;
    int _rootTpc;
    int _bassTpc;
};

// Swaps the parentheses round a chord symbol with the carried ones.
class ChangeHarmonyParentheses : public UndoCommand
{
public:
    ChangeHarmonyParentheses(Harmony* h, bool left, bool right) : _harmony(h), _left(left), _right(right) {}
    const char* name() const override { return "ChangeHarmonyParentheses"; }

protected:
    void flip(EditData*) override;

private:
    Harmony* _harmony;
    bool _left;
    bool _right;
};

// Swaps the points of a bend, repainting the old and the new outline.
class ChangeBend : public UndoCommand
{
public:
    ChangeBend(Bend* b, const QList<PitchValue>& p) : _bend(b), _points(p) {}
    const char* name() const override { return "ChangeBend"; }

protected:
    void flip(EditData*) override;

private:
    Bend* _bend;
    QList<PitchValue> _points;
};

// Swaps the points of a tremolo bar.
class ChangeTremoloBar : public UndoCommand
{
public:
    ChangeTremoloBar(TremoloBar* b, const QList<PitchValue>& p) : _bend(b), _points(p) {}
    const char* name() const override { return "ChangeTremoloBar"; }

protected:
    void flip(EditData*) override;

private:
    TremoloBar* _bend;
    QList<PitchValue> _points;
};

// Moves a two-chord tremolo to the chords at two ticks of a track. Tremolos
// it replaces there stay with the command and come back on undo. When the
// chords are not of equal length in one measure, the first run removes the
// tremolo with undo.
class MoveTremolo : public UndoCommand
{
public:
    MoveTremolo(Score* s, const Fraction& chord1Tick, const Fraction& chord2Tick, Tremolo* t, int track)
        : _score(s), _chord1Tick(chord1Tick), _chord2Tick(chord2Tick), _trem(t), _track(track) {}
    ~MoveTremolo() override;
    void redo(EditData*) override;
    void undo(EditData*) override;
    const char* name() const override { return "MoveTremolo"; }

private:
    // A tremolo taken off the chords it stood on.
    struct Replaced {
        Tremolo* tremolo;
        Chord* chord1;
        Chord* chord2;
    };
    void takeOff(Chord* c);

    Score* _score;
    Fraction _chord1Tick;
    Fraction _chord2Tick;
    Tremolo* _trem;
    int _track;
    Chord* _oldC1 = nullptr;
    Chord* _oldC2 = nullptr;
    std::vector<Replaced> _replaced;
    bool _moved = false;
    bool _firstRun = true;
};

// Fret diagram edits: redo captures the diagram's items and edits them,
// undo writes the captured items back.
class FretDataChange : public UndoCommand
{
public:
    void redo(EditData*) override;
    void undo(EditData*) override;

protected:
    explicit FretDataChange(FretDiagram* d) : _diagram(d) {}
    virtual void apply() = 0;

    FretDiagram* _diagram;

private:
    FretUndoData _undoData;
};

class FretDot : public FretDataChange
{
public:
    FretDot(FretDiagram* d, int string, int fret, bool add = false, FretDotType dtype = FretDotType::NORMAL)
        : FretDataChange(d), _string(string), _fret(fret), _add(add), _dtype(dtype) {}
    const char* name() const override { return "FretDot"; }

protected:
    void apply() override;

private:
    int _string;
    int _fret;
    bool _add;
    FretDotType _dtype;
};

class FretMarker : public FretDataChange
{
public:
    FretMarker(FretDiagram* d, int string, FretMarkerType mtype) : FretDataChange(d), _string(string), _mtype(mtype) {}
    const char* name() const override { return "FretMarker"; }

protected:
    void apply() override;

private:
    int _string;
    FretMarkerType _mtype;
};

class FretBarre : public FretDataChange
{
public:
    FretBarre(FretDiagram* d, int string, int fret, bool add = false)
        : FretDataChange(d), _string(string), _fret(fret), _add(add) {}
    const char* name() const override { return "FretBarre"; }

protected:
    void apply() override;

private:
    int _string;
    int _fret;
    bool _add;
};

class FretClear : public FretDataChange
{
public:
    explicit FretClear(FretDiagram* d) : FretDataChange(d) {}
    const char* name() const override { return "FretClear"; }

protected:
    void apply() override;
};

}  // namespace Cv

#endif
