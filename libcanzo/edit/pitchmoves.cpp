// Raising and lowering the selected notes by a semitone, a diatonic step or
// an octave, and the arrow-key nudges of other selected elements.

#include "model/score.h"

#include "notes/accidental.h"
#include "core/canzo.h"
#include "notes/chord.h"
#include "instruments/drumset.h"
#include "instruments/instrument.h"
#include "text/lyrics.h"
#include "notes/note.h"
#include "model/part.h"
#include "notes/pitchspelling.h"
#include "notes/rest.h"
#include "model/staff.h"
#include "style/stafftype.h"
#include "instruments/stringdata.h"
#include "undo/undocommands.h"

namespace Cv {

namespace {

// A new pitch and displayed spelling one step up or down in key, or false
// when the pitch would leave 0..127.
bool pitchStep(bool up, bool diatonic, Key key, int pitch, int tpc, int* newPitch, int* newTpc)
{
    // Spellings are counted along the line of fifths, where C is 14, E is 18 and sharpening adds
    // 7, so comparing tpc with k tells where the note sits in the key's scale. Upwards, a tpc
    // above k + 17 is a scale degree with a semitone over it: with k at 0, 18 (E) goes up one to
    // 13 (F), while 14 (C) goes up two to 16 (D), or one to 21 (C sharp) when not diatonic.
    const int k = int(key);
    if (up) {
        const bool half = tpc > k + 17;
        const int step = diatonic && !half ? 2 : 1;
        if (pitch + step > 127) {
            // Both outputs are untouched on failure, so the values the caller put there beforehand
            // still hold.
            return false;
        }
        *newPitch = pitch + step;
        *newTpc = half ? tpc - 5 : (diatonic ? tpc + 2 : tpc + 7);
    } else {
        // The mirror case: at or below k + 14 the next scale note down is a semitone away. With k
        // at 0, 14 (C) falls one to 19 (B), while 16 (D) falls two to 14, or one to 9 (D flat)
        // when not diatonic.
        const bool whole = tpc > k + 14;
        const int step = diatonic && whole ? 2 : 1;
        if (pitch - step < 0) {
            return false;
        }
        *newPitch = pitch - step;
        *newTpc = whole ? (diatonic ? tpc - 2 : tpc - 7) : tpc + 5;
    }
    return true;
}

// Moves a single selected element by dy spatium units; false when the
// selection is no articulation or text.
bool nudgeSelected(Score* score, double dy)
{
    Element* e = score->selection().element();
    // Lyrics are text as well but are refused here: cmdPitchUp and cmdPitchDown have a move of
    // their own for them.
    if (!e || e->type() == ElementType::LYRICS || !(e->type() == ElementType::ARTICULATION || e->isTextBase())) {
        return false;
    }
    QPointF offset = e->offset();
    // The y axis points down, so a negative dy raises the element.
    offset.ry() += dy * e->spatium();
    e->undoChangeProperty(Pid::OFFSET, offset, PropertyFlags::UNSTYLED);
    return true;
}

}  // namespace

// Works out pitch, both spellings, string and fret in locals first; one of the branches fills them
// in, and the writing at the end compares them with the old values to decide which kind of change
// to record.
void Score::upDown(bool up, UpDownMode mode)
{
    const std::vector<Note*> notes = selection().uniqueNotes();
    for (Note* note : notes) {
        Chord* chord = note->chord();
        const Fraction tick = chord->tick();
        Staff* st = note->staff();
        const Instrument* inst = st->part()->instrument(tick);
        const StaffType* stt = st->staffType(tick);
        const Key key = st->keySigEvent(tick).key();
        const int pitch = note->pitch();
        const int tpc1 = note->tpc1();
        const int tpc2 = note->tpc2();
        const bool concert = note->concertPitch();
        // Steps are taken on the spelling the user sees, which is tpc1 at concert pitch and tpc2
        // otherwise.
        const int tpc = concert ? tpc1 : tpc2;
        const bool tab = stt->group() == StaffGroup::TAB;

        int newPitch = pitch;
        int newTpc1 = tpc1;
        int newTpc2 = tpc2;
        int string = note->string();
        int fret = note->fret();

        // the displayed spelling changes, the other follows the transposition
        auto setSpelling = [&](int t) {
            newTpc1 = concert ? t : note->transposeTpc(t);
            newTpc2 = concert ? note->transposeTpc(t) : t;
        };

        if (tab && mode == UpDownMode::OCTAVE) {
            const StringData* sd = inst->stringData();
            const int visual = stt->physStringToVisual(string) + (up ? -1 : 1);
            const int newString = stt->visualStringToPhys(visual);
            if (visual < 0 || visual >= stt->lines() || newString < 0 || newString >= sd->strings()) {
                return;
            }
            const int f = sd->fret(pitch, newString, st, tick);
            // A negative fret means the pitch cannot be played on that string.
            if (f < 0) {
                return;
            }
            string = newString;
            fret = f;
        } else if (tab && mode == UpDownMode::CHROMATIC) {
            const StringData* sd = inst->stringData();
            if (sd->frets() == 0) {
                return;
            }
            const int f = fret + (up ? 1 : -1);
            if (f < 0 || f > sd->frets()) {
                return;
            }
            int t = tpc;
            // The fret may move only if the string at the new fret sounds exactly the pitch that
            // pitchStep gives, so that fret and pitch stay in agreement.
            if (!pitchStep(up, false, key, pitch, tpc, &newPitch, &t)
                || sd->getPitch(string, f, st, tick) != newPitch) {
                return;
            }
            setSpelling(t);
            // Written here because the pitch change below takes the branch that does not store the
            // fret.
            note->undoChangeProperty(Pid::FRET, f);
        } else if (!tab && inst->useDrumset() && inst->drumset()) {
            // Tested ahead of the octave branch, so on a drum staff the octave mode also goes to
            // the neighbouring drum pitch.
            const Drumset* ds = inst->drumset();
            newPitch = up ? ds->nextPitch(pitch) : ds->prevPitch(pitch);
            newTpc1 = pitch2tpc(newPitch, Key::C, Prefer::NEAREST);
            newTpc2 = newTpc1;
        } else if (mode == UpDownMode::OCTAVE) {
            // 115 + 12 is 127 and 12 - 12 is 0, so the result stays in range; outside these bounds
            // the note keeps its pitch. The spelling is the same in any octave.
            if (up && pitch <= 115) {
                newPitch = pitch + 12;
            } else if (!up && pitch >= 12) {
                newPitch = pitch - 12;
            }
        } else {
            int t = tpc;
            if (pitchStep(up, mode == UpDownMode::DIATONIC, key, pitch, tpc, &newPitch, &t)) {
                setSpelling(t);
            }
        }

        if (newPitch != pitch || newTpc1 != tpc1 || newTpc2 != tpc2) {
            // An octave move keeps the accidental, as the spelling does not change.
            if (mode != UpDownMode::OCTAVE) {
                // the new pitch takes its accidental from the key
                for (ScoreElement* se : note->linkList()) {
                    Note* ln = static_cast<Note*>(se);
                    if (ln->accidental()) {
                        // Linked notes can lie in other scores, so the removal goes through the
                        // score that owns the note.
                        ln->score()->undo(new RemoveElement(ln->accidental()));
                    }
                }
            }
            undoChangePitch(note, newPitch, newTpc1, newTpc2);
        } else if (tab) {
            // the layout refits the chord's other notes around this one
            note->undoChangeProperty(Pid::STRING, string);
            note->undoChangeProperty(Pid::FRET, fret);
        }
        setPlayNote(true);
    }
    setSelectionChanged(true);
}

void Score::upDownDelta(int delta)
{
    // The sign gives the direction: 3 makes three chromatic steps up, -2 two down, and 0 does
    // nothing. The first loop stops at 0, so the second does not run after it.
    for (; delta > 0; --delta) {
        upDown(true, UpDownMode::CHROMATIC);
    }
    for (; delta < 0; ++delta) {
        upDown(false, UpDownMode::CHROMATIC);
    }
}

void Score::cmdPitchUp()
{
    Element* e = selection().element();
    if (e && e->type() == ElementType::LYRICS) {
        cmdMoveLyrics(static_cast<Lyrics*>(e), Direction::UP);
    } else if (e && e->type() == ElementType::REST) {
        // Lyrics and rests are tested before nudgeSelected because that call is not a mere test:
        // it performs the move, and its false result is what sends the command on to the notes.
        cmdMoveRest(static_cast<Rest*>(e), Direction::UP);
    } else if (!nudgeSelected(this, -Canzo::nudgeStep)) {
        upDown(true, UpDownMode::CHROMATIC);
    }
}

void Score::cmdPitchDown()
{
    Element* e = selection().element();
    if (e && e->type() == ElementType::LYRICS) {
        cmdMoveLyrics(static_cast<Lyrics*>(e), Direction::DOWN);
    } else if (e && e->type() == ElementType::REST) {
        cmdMoveRest(static_cast<Rest*>(e), Direction::DOWN);
    } else if (!nudgeSelected(this, Canzo::nudgeStep)) {
        upDown(false, UpDownMode::CHROMATIC);
    }
}

void Score::cmdPitchUpOctave()
{
    if (!nudgeSelected(this, -Canzo::nudgeStep10)) {
        upDown(true, UpDownMode::OCTAVE);
    }
}

void Score::cmdPitchDownOctave()
{
    if (!nudgeSelected(this, Canzo::nudgeStep10)) {
        upDown(false, UpDownMode::OCTAVE);
    }
}

}  // namespace Cv
