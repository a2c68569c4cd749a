// The five level filters of the levels lane. The velocity filters never
// change a note's velocity type: each converts through the dynamic velocity
// when the note holds the other type.

#include "pianolevelsfilter.h"

#include <algorithm>

#include "notes/chord.h"
#include "notes/note.h"
#include "notes/noteevent.h"
#include "pianolevelfilterlenmultiplier.h"
#include "pianolevelfilterlenwholenote.h"
#include "pianolevelfilterontime.h"
#include "pianolevelfiltervelooffset.h"
#include "pianolevelfiltervelouser.h"
#include "model/score.h"
#include "model/staff.h"
#include "undo/notecommands.h"

namespace Cv {

namespace {

// Gives the levels lane its numbers for a note and writes edited ones back, through five shared
// objects that callers reach by their place in FILTER_LIST. Each value() turns a stored length,
// on-time or velocity into the lane's unit, and setValue() works back from that unit to what the
// note stores. The writers end in changeEvent or changeVelocity, which wrap the change in one
// command of the staff's score. The conversions cut toward zero, so a value read back can differ
// slightly from the one set.
PianoLevelFilterLenWholenote lenWholenote;
PianoLevelFilterLenMultiplier lenMultiplier;
PianoLevelFilterVeloOffset veloOffset;
PianoLevelFilterVeloUser veloUser;
PianoLevelFilterOnTime onTime;

// Whole part of the fraction, cut toward zero by the integer division: -250/3 gives -83, not -84.
int truncated(const Fraction& f)
{
    return int(f.numerator64() / f.denominator64());
}

}  // namespace

PianoLevelsFilter* const PianoLevelsFilter::FILTER_LIST[]
    = { &lenWholenote, &lenMultiplier, &veloOffset, &veloUser, &onTime, nullptr };

int PianoLevelsFilter::dynamicVelocity(const Staff* staff, const Note* note)
{
    // no dynamic of 0: the conversions divide by it
    return std::max(1, staff->velocities().val(note->chord()->tick()));
}

// With a dynamic of 80, a user velocity of 100 becomes the offset (100 / 80 - 1) * 100 = 25, and
// an offset of 25 becomes the user velocity 80 * 1.25 = 100.
int PianoLevelsFilter::convertedVelocity(const Staff* staff, const Note* note, int type)
{
    if (int(note->veloType()) == type) {
        return note->veloOffset();
    }
    // Held as a double so that the division below keeps its fraction; in int, 100 / 80 would be 1
    // and the offset 0.
    const double d = dynamicVelocity(staff, note);
    return type == int(Note::ValueType::OFFSET_VAL) ? int((note->veloOffset() / d - 1.0) * 100.0)
                                                    : int(d * (1.0 + note->veloOffset() / 100.0));
}

void PianoLevelsFilter::changeEvent(Staff* staff, Note* note, NoteEvent* evt, int ontime, int len)
{
    Score* score = staff->score();
    score->startCmd();
    // The replacement event is built in full, so the pitch has to be copied from the old one;
    // callers likewise pass on whichever of on-time and length they leave alone.
    score->undo(new ChangeNoteEvent(note, evt, NoteEvent(evt->pitch(), ontime, len)));
    score->endCmd();
}

void PianoLevelsFilter::changeVelocity(Staff* staff, Note* note, int type, int value)
{
    Score* score = staff->score();
    score->startCmd();
    score->undo(new ChangeVelocity(note, Note::ValueType(type), value));
    score->endCmd();
}

// An event length of 1000 is the chord's full length and reads as 0. A quarter note (1/4) with
// length 500 gives (500 - 1000) * 1/4 = -125, in thousandths of a whole note.
int PianoLevelFilterLenWholenote::value(Staff*, Note* note, NoteEvent* evt)
{
    const Fraction d = note->chord()->ticks();
    return truncated(Fraction(evt->len() - 1000, 1) * d);
}

void PianoLevelFilterLenWholenote::setValue(Staff* staff, Note* note, NoteEvent* evt, int value)
{
    const Fraction d = note->chord()->ticks();
    // A chord without length would be a division by zero below, so the edit is dropped and no
    // command is started.
    if (d.isZero()) {
        return;
    }
    // The inverse of value(): -125 on a quarter note gives 1000 * (1/4 - 1/8) / (1/4) = 500.
    // Values of -250 and below would give zero or less there, and are held at a length of 1.
    const int len = std::max(1, truncated(Fraction(1000, 1) * (d + Fraction(value, 1000)) / d));
    changeEvent(staff, note, evt, evt->ontime(), len);
}

int PianoLevelFilterLenMultiplier::value(Staff*, Note*, NoteEvent* evt)
{
    return evt->len();
}

void PianoLevelFilterLenMultiplier::setValue(Staff* staff, Note* note, NoteEvent* evt, int value)
{
    changeEvent(staff, note, evt, evt->ontime(), value);
}

int PianoLevelFilterVeloOffset::value(Staff* staff, Note* note, NoteEvent*)
{
    if (note->veloType() == Note::ValueType::OFFSET_VAL) {
        return note->veloOffset();
    }
    const double d = dynamicVelocity(staff, note);
    return int((note->veloOffset() / d - 1.0) * 100.0);
}

void PianoLevelFilterVeloOffset::setValue(Staff* staff, Note* note, NoteEvent*, int value)
{
    if (note->veloType() == Note::ValueType::USER_VAL) {
        const double d = dynamicVelocity(staff, note);
        // The lane's percentage is turned into an absolute velocity: 25 over a dynamic of 80
        // stores 100.
        changeVelocity(staff, note, int(Note::ValueType::USER_VAL), int((value / 100.0 + 1.0) * d));
    } else {
        changeVelocity(staff, note, int(Note::ValueType::OFFSET_VAL), value);
    }
}

int PianoLevelFilterVeloUser::value(Staff* staff, Note* note, NoteEvent*)
{
    if (note->veloType() == Note::ValueType::USER_VAL) {
        return note->veloOffset();
    }
    const double d = dynamicVelocity(staff, note);
    return int((note->veloOffset() / 100.0 + 1.0) * d);
}

void PianoLevelFilterVeloUser::setValue(Staff* staff, Note* note, NoteEvent*, int value)
{
    if (note->veloType() == Note::ValueType::USER_VAL) {
        changeVelocity(staff, note, int(Note::ValueType::USER_VAL), value);
    } else {
        const double d = dynamicVelocity(staff, note);
        // The lane's absolute velocity is turned into a percentage: 60 over a dynamic of 80 stores
        // -25.
        changeVelocity(staff, note, int(Note::ValueType::OFFSET_VAL), int((value / d - 1.0) * 100.0));
    }
}

int PianoLevelFilterOnTime::value(Staff*, Note*, NoteEvent* evt)
{
    return evt->ontime();
}

void PianoLevelFilterOnTime::setValue(Staff* staff, Note* note, NoteEvent* evt, int value)
{
    changeEvent(staff, note, evt, value, evt->len());
}

}  // namespace Cv
