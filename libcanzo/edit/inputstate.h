#ifndef CV_INPUTSTATE_H
#define CV_INPUTSTATE_H

#include "accidentaltype.h"
#include "notes/beam.h"
#include "notes/durationtype.h"
#include "core/fraction.h"
#include "notes/notetype.h"

namespace Cv {

class ChordRest;
class Drumset;
class Element;
class Note;
class Segment;
class Selection;
class Slur;
enum class StaffGroup : char;

// How notes are entered; rhythm input (2) enters a note at every duration chosen.
enum class NoteEntryMethod : char { STEPTIME, REPITCH, RHYTHM, REALTIME_AUTO, REALTIME_MANUAL, TIMEWISE };

// The note-input cursor of a score: the segment and track where the next
// note goes, with the duration, rest flag, accidental, note type and beam
// mode to use. update derives these from the selection, so that entry
// continues with the values of what is selected.
class InputState
{
public:
    // position
    Segment* segment() const { return _segment; }
    // Sets the segment, moved out of a multi-measure rest, and the last segment.
    void setSegment(Segment* s);
    Segment* lastSegment() const { return _lastSegment; }
    void setLastSegment(Segment* s) { _lastSegment = s; }
    int track() const { return _track; }
    void setTrack(int v) { _track = v; }
    int prevTrack() const { return _prevTrack; }
    void setPrevTrack(int v) { _prevTrack = v; }
    int voice() const { return _track == -1 ? 0 : (_track % 4); }
    // The cursor's tick, 0/1 without a segment.
    Fraction tick() const;
    ChordRest* cr() const;

    // values for the next entry
    const TDuration& duration() const { return _duration; }
    void setDuration(const TDuration& d) { _duration = d; }
    void setDots(int n);
    int drumNote() const { return _drumNote; }
    void setDrumNote(int v) { _drumNote = v; }
    bool rest() const { return _rest; }
    void setRest(bool v) { _rest = v; }
    NoteType noteType() const { return _noteType; }
    void setNoteType(NoteType t) { _noteType = t; }
    Beam::Mode beamMode() const { return _beamMode; }
    void setBeamMode(Beam::Mode m) { _beamMode = m; }
    AccidentalType accidentalType() const { return _accidentalType; }
    void setAccidentalType(AccidentalType t) { _accidentalType = t; }
    int string() const { return _string; }
    void setString(int v) { _string = v; }
    bool noteEntryMode() const { return _noteEntryMode; }
    void setNoteEntryMode(bool v) { _noteEntryMode = v; }
    NoteEntryMethod noteEntryMethod() const { return _noteEntryMethod; }
    void setNoteEntryMethod(NoteEntryMethod m) { _noteEntryMethod = m; }
    // Inserted values push the rest of the score on, not only their measure.
    bool insertMode() const { return _insertMode; }
    void setInsertMode(bool v) { _insertMode = v; }
    // The slur that grows with each entered chord.
    Slur* slur() const { return _slur; }
    void setSlur(Slur* s) { _slur = s; }

    Drumset* drumset() const;
    StaffGroup staffGroup() const;

    // moving
    void moveInputPos(Element* e);
    Segment* nextInputPos() const;
    Segment* moveToNextInputPos();
    bool endOfScore() const;

    // Takes duration, rest flag, accidental, track and note type from the selection.
    void update(Selection& selection);

    static Note* note(Element* e);
    static ChordRest* chordRest(Element* e);

private:
    TDuration _duration { TDuration::DurationType::V_INVALID };
    int _drumNote = -1;
    int _track = 0;
    int _prevTrack = 0;
    Segment* _lastSegment = nullptr;
    Segment* _segment = nullptr;
    bool _rest = false;
    NoteType _noteType = NoteType::NORMAL;
    Beam::Mode _beamMode = Beam::Mode::AUTO;
    AccidentalType _accidentalType = AccidentalType::NONE;
    int _string = -100;
    bool _noteEntryMode = false;
    NoteEntryMethod _noteEntryMethod = NoteEntryMethod::STEPTIME;
    bool _insertMode = false;
    Slur* _slur = nullptr;
};

}  // namespace Cv

#endif
