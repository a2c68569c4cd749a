/*
 * Moves notes, key signatures and chord symbols to new pitches, either by a fixed interval or by
 * steps of a key. A note carries one sounding pitch and two spellings, tpc1 for the sounding and
 * tpc2 for the written note, and the code keeps the three consistent. transposeTpc() does the
 * spelling for intervals, while the diatonic functions spell by key and then fold the result into
 * range. Changes to notes and chord symbols go through undo calls.
 */
#include "transpose.h"

#include "chord.h"
#include "harmony.h"
#include "instrument.h"
#include "interval.h"
#include "key.h"
#include "measure.h"
#include "note.h"
#include "part.h"
#include "pitchspelling.h"
#include "score.h"
#include "segment.h"
#include "staff.h"

#include "chord.h"
#include "instrument.h"
#include "note.h"
#include "part.h"
#include "score.h"
#include "segment.h"
#include "staff.h"

namespace Cv {

namespace {

const int tpcLowestDoubleSharp = 27;  // F double sharp
const int tpcHighestDoubleFlat = 5;   // B double flat

// tpc brought into the valid range by octaves; without double accidentals
// a double sharp or flat is respelled.
int foldTransposedTpc(int tpc, bool useDoubleSharpsFlats)
{
    while (tpc > TPC_MAX) {
        tpc -= 12;
    }
    while (tpc < TPC_MIN) {
        tpc += 12;
    }
    // Twelve steps of tpc lead to another name for the same pitch: 27, F double sharp, becomes 15,
    // G, and 5, B double flat, becomes 17, A.
    if (!useDoubleSharpsFlats) {
        if (tpc >= tpcLowestDoubleSharp) {
            tpc -= 12;
        } else if (tpc <= tpcHighestDoubleFlat) {
            tpc += 12;
        }
    }
    return tpc;
}

}  // namespace

// --- transposing notes with undo ---

bool Score::transpose(Note* n, Interval interval, bool useDoubleSharpsFlats)
{
    int npitch = 0;
    int ntpc1 = 0;
    transposeInterval(n->pitch(), n->tpc1(), &npitch, &ntpc1, interval, useDoubleSharpsFlats);
    // Without a transposing instrument the written and the sounding spelling are the same.
    const int ntpc2 = n->transposition() ? transposeTpc(n->tpc2(), interval, useDoubleSharpsFlats) : ntpc1;
    // Checked before the undo call, so a refused note is left unchanged.
    if (npitch < 0 || npitch > 127) {
        return false;
    }
    undoChangePitch(n, npitch, ntpc1, ntpc2);
    return true;
}

void Note::transposeDiatonic(int steps, bool keepAlteredDegrees, bool useDoubleAccidentals)
{
    // Key and instrument can change along the score, so both are looked up at the note's tick. A
    // note without a segment uses the start, and one without a staff uses C and no transposition.
    const Fraction tick = chord() && chord()->segment() ? chord()->segment()->tick() : Fraction(0, 1);
    Key key = Key::C;
    Interval v;
    if (const Staff* st = staff()) {
        const Key k = st->keySigEvent(tick).key();
        key = k == Key::INVALID ? Key::C : k;
        const Instrument* instr = st->part() ? st->part()->instrument(tick) : nullptr;
        v = instr ? instr->transpose() : Interval();
    }
    int alter = 0;
    const int target = pitch2absStepByKey(epitch(), tpc(), key, &alter) + steps;
    int npitch = absStep2pitchByKey(target, key);
    // The double modulo keeps the step within 0 to 6 even if target is negative: -1 becomes 6.
    int ntpc = step2tpcByKey(((target % 7) + 7) % 7, key);
    // alter is the note's distance from its degree in the key. Adding 7 to a tpc raises it by a
    // semitone on the same letter, as from 13, F, to 20, F sharp.
    if (keepAlteredDegrees) {
        npitch += alter;
        ntpc += alter * 7;
    }
    int ntpc1 = ntpc;
    int ntpc2 = ntpc;
    // The result so far is in the pitch the score shows. In concert pitch that is the sounding
    // note, and the flipped interval gives the written spelling. Otherwise it is the written note,
    // and the interval leads to the sounding pitch and spelling: with a transposition of -2,
    // written 62 sounds as 60.
    if (concertPitch()) {
        v.flip();
        ntpc2 = Cv::transposeTpc(ntpc, v, true);
    } else {
        npitch += v.chromatic;
        ntpc1 = Cv::transposeTpc(ntpc, v, true);
    }
    // Out of range, the note moves by octaves instead of being refused: 130 becomes 118. The pitch
    // class stays, so the spellings still fit.
    while (npitch > 127) {
        npitch -= 12;
    }
    while (npitch < 0) {
        npitch += 12;
    }
    score()->undoChangePitch(this, npitch, foldTransposedTpc(ntpc1, useDoubleAccidentals),
                             foldTransposedTpc(ntpc2, useDoubleAccidentals));
}

// --- end of transposing notes ---

int transposeTpc(int tpc, const Interval& interval, bool useDoubleSharpsFlats)
{
    // A zero interval keeps the spelling as it is, even a double accidental that the flag would
    // otherwise exclude.
    if (tpc == TPC_INVALID || interval.isZero()) {
        return tpc;
    }
    const int maxAlter = useDoubleSharpsFlats ? 2 : 1;
    const int pitch = tpc2pitch(tpc) + interval.chromatic;
    // The interval's diatonic part picks the letter and its chromatic part the pitch; the
    // accidental is what remains between them. C up 4 semitones and 2 steps lands on E with alter
    // 0.
    int step = tpc2step(tpc) + interval.diatonic;
    int alter = 0;
    for (int i = 0; i < 10; ++i) {
        step = ((step % 7) + 7) % 7;
        alter = pitch - tpc2pitch(step2tpc(step, AccidentalVal::NATURAL));
        alter = ((alter % 12) + 12) % 12;
        // Brings the difference into -5 to 6, so that pitch 11 against C counts as -1, a flat, and
        // not as 11 sharps.
        if (alter > 6) {
            alter -= 12;
        }
        // Too many sharps move on to the next letter, too many flats to the one before. F sharp
        // raised by 1 semitone and 0 steps needs two sharps on F; with maxAlter 1 it becomes G
        // natural.
        if (alter > maxAlter) {
            ++step;
        } else if (alter < -maxAlter) {
            --step;
        } else {
            break;
        }
    }
    // The last round may have moved step out of 0 to 6 again.
    step = ((step % 7) + 7) % 7;
    return step2tpc(step, AccidentalVal(qBound(-3, alter, 3)));
}

void transposeInterval(int pitch, int tpc, int* rpitch, int* rtpc, const Interval& interval,
                       bool useDoubleSharpsFlats)
{
    *rpitch = pitch + interval.chromatic;
    *rtpc = transposeTpc(tpc, interval, useDoubleSharpsFlats);
}

int transposeTpcDiatonicByKey(int tpc, int steps, Key key, bool keepAlteredDegrees, bool useDoubleSharpsFlats)
{
    if (tpc == TPC_INVALID) {
        return tpc;
    }
    int alter = 0;
    const int step = tpc2stepByKey(tpc, key, &alter);
    int result = step2tpcByKey(step + steps, key);
    // In C, F sharp up one step has alter 1: G is 15, plus 7 gives 22, G sharp. Without the flag
    // it becomes plain G.
    if (keepAlteredDegrees) {
        result += alter * 7;
    }
    return foldTransposedTpc(result, useDoubleSharpsFlats);
}

// ---------------------------------------------------------------------------
// an instrument's transposition changed
// ---------------------------------------------------------------------------

// Respells the written pitches, key signatures and chord symbols of part in
// [tickStart, tickEnd) after its instrument's transposition there changed
// from oldV; -1 stands for the start and the end of the score.
void Score::transpositionChanged(Part* part, const Interval& oldV, Fraction tickStart, Fraction tickEnd)
{
    if (tickStart == Fraction(-1, 1)) {
        tickStart = Fraction(0, 1);
    }
    // Flipped, the new transposition leads from sounding to written pitch.
    Interval v = part->instrument(tickStart)->transpose();
    v.flip();
    // How far the written pitch moves: from a transposition of -2 to one of -3, v is +3 and diff
    // is +1.
    const Interval diff(oldV.chromatic + v.chromatic);
    const bool toEnd = tickEnd == Fraction(-1, 1);

    if (Staff* first = part->staff(0)) {
        std::vector<Score*> done;
        for (Staff* ls : first->staffList()) {
            Score* sc = ls->score();
            // Several linked staves can lie in one score, whose keys must be shifted only once.
            if (std::find(done.begin(), done.end(), sc) != done.end()) {
                continue;
            }
            done.push_back(sc);
            // A score shown in concert pitch has no transposed keys to correct.
            if (sc->styleB(Sid::concertPitch)) {
                continue;
            }
            const Part* lp = ls->part();
            const int s0 = lp->startTrack() / VOICES;
            sc->transposeKeys(s0, lp->endTrack() / VOICES, tickStart, tickEnd, diff);
        }
    }

    for (Segment* s = firstSegment(SegmentType::ChordRest); s; s = s->next1(SegmentType::ChordRest)) {
        if (s->tick() < tickStart) {
            continue;
        }
        // Segments come in tick order, so the rest can be skipped; tickEnd itself is outside the
        // range.
        if (!toEnd && s->tick() >= tickEnd) {
            break;
        }
        for (Staff* st : part->staves()) {
            if (st->isDrumStaff(tickStart)) {
                continue;
            }
            const int startTrack = st->idx() * VOICES;
            for (int track = startTrack; track < startTrack + VOICES; ++track) {
                Element* e = s->element(track);
                if (e && e->type() == ElementType::CHORD) {
                    Chord* c = static_cast<Chord*>(e);
                    std::vector<Note*> notes;
                    // Grace notes hang on their chord and not in the segment, so they are
                    // collected along with its own notes.
                    for (Chord* g : c->graceNotes()) {
                        notes.insert(notes.end(), g->notes().begin(), g->notes().end());
                    }
                    notes.insert(notes.end(), c->notes().begin(), c->notes().end());
                    for (Note* n : notes) {
                        // Spelled anew from the sounding tpc1, which the change leaves alone, so
                        // the old written spelling has no influence.
                        n->undoChangeProperty(Pid::TPC2, transposeTpc(n->tpc1(), v, true));
                    }
                }
                for (Element* a : s->annotations()) {
                    // A segment keeps the annotations of all tracks in one list; this picks those
                    // of the current track.
                    if (a->track() != track || a->type() != ElementType::HARMONY) {
                        continue;
                    }
                    // Linked chord symbols are handled one by one, because each score decides for
                    // itself whether it shows concert pitch.
                    for (ScoreElement* se : a->linkList()) {
                        Harmony* h = static_cast<Harmony*>(se);
                        if (h->score()->styleB(Sid::concertPitch)) {
                            continue;
                        }
                        // An invalid root or bass tpc comes back from transposeTpc() unchanged.
                        h->score()->undoTransposeHarmony(h, transposeTpc(h->rootTpc(), diff, false),
                                                         transposeTpc(h->bassTpc(), diff, false));
                    }
                }
            }
        }
    }
}

}  // namespace Cv
