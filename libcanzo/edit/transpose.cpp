/*
 * Moves notes, key signatures and chord symbols by an interval or by scale steps, and rewrites the
 * written spelling when an instrument's transposition changes. The selection command first turns
 * its mode into one interval or one number of steps, then walks the selected elements or the
 * segments of the range. Each note goes to the chromatic version for one note or to the diatonic
 * one, and each chord symbol to a helper with the same two ways. A spelling is a tpc, a position
 * on the line of fifths, where 7 steps make one sharp and 12 steps an enharmonic change. Notes
 * carry two of them, tpc1 for concert pitch and tpc2 for written pitch, and both must be kept in
 * step.
 */
#include "transpose.h"

#include "notes/chord.h"
#include "marks/fretdiagram.h"
#include "text/harmony.h"
#include "instruments/instrument.h"
#include "core/interval.h"
#include "signatures/key.h"
#include "signatures/keysig.h"
#include "model/measure.h"
#include "notes/note.h"
#include "model/part.h"
#include "notes/pitchspelling.h"
#include "model/score.h"
#include "model/segment.h"
#include "model/staff.h"

namespace Cv {

namespace {

// F is the first letter on the line of fifths and B the last, so everything from 27 up has at
// least two sharps and everything from 5 down at least two flats.
const int tpcLowestDoubleSharp = 27;  // F double sharp
const int tpcHighestDoubleFlat = 5;   // B double flat

// tpc brought into the valid range by octaves; without double accidentals
// a double sharp or flat is respelled.
int foldTransposedTpc(int tpc, bool useDoubleSharpsFlats)
{
    // Twelve fifths give another name for the same pitch class, so these shifts never alter the
    // sound.
    while (tpc > TPC_MAX) {
        tpc -= 12;
    }
    while (tpc < TPC_MIN) {
        tpc += 12;
    }
    if (!useDoubleSharpsFlats) {
        // F double sharp, 27, becomes G, 15; B double flat, 5, becomes A, 17.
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
    // On a transposing instrument the written name is moved from its own spelling by the same
    // interval; otherwise both names are equal.
    const int ntpc2 = n->transposition() ? transposeTpc(n->tpc2(), interval, useDoubleSharpsFlats) : ntpc1;
    // The check comes before the change, so a note that would leave the MIDI range of 0 to 127
    // stays as it was.
    if (npitch < 0 || npitch > 127) {
        return false;
    }
    undoChangePitch(n, npitch, ntpc1, ntpc2);
    return true;
}

void Note::transposeDiatonic(int steps, bool keepAlteredDegrees, bool useDoubleAccidentals)
{
    // A note without chord or segment takes the key and the instrument at tick 0.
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
    // The steps are counted on the pitch and name as displayed, within the staff's key. alter
    // receives how far the note departs from the scale there, and is added back below if wanted.
    const int target = pitch2absStepByKey(epitch(), tpc(), key, &alter) + steps;
    int npitch = absStep2pitchByKey(target, key);
    // The remainder of a negative number is negative in C++, so 7 is added to get a degree from 0
    // to 6.
    int ntpc = step2tpcByKey(((target % 7) + 7) % 7, key);
    // One semitone of alteration is one unit of pitch but 7 of tpc. In C major, F sharp (66) moved
    // up a step becomes G sharp (68, tpc 22) when the alteration is kept, and G (67, tpc 15) when
    // it is not.
    if (keepAlteredDegrees) {
        npitch += alter;
        ntpc += alter * 7;
    }
    int ntpc1 = ntpc;
    int ntpc2 = ntpc;
    // v leads from written to sounding pitch. In concert view the result is tpc1, and the flipped
    // interval gives tpc2. In written view the result is tpc2, and both pitch and tpc1 are brought
    // to concert: with v at -2 semitones, a written 62 is stored as 60.
    if (concertPitch()) {
        v.flip();
        ntpc2 = Cv::transposeTpc(ntpc, v, true);
    } else {
        npitch += v.chromatic;
        ntpc1 = Cv::transposeTpc(ntpc, v, true);
    }
    // Unlike the chromatic version, this one never refuses a note but brings it back by octaves:
    // 130 becomes 118. The names are not affected.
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
    // An invalid tpc is handed back unchanged, so callers can pass a missing root or bass without
    // a check.
    if (tpc == TPC_INVALID || interval.isZero()) {
        return tpc;
    }
    const int maxAlter = useDoubleSharpsFlats ? 2 : 1;
    const int pitch = tpc2pitch(tpc) + interval.chromatic;
    int step = tpc2step(tpc) + interval.diatonic;
    int alter = 0;
    for (int i = 0; i < 10; ++i) {
        step = ((step % 7) + 7) % 7;
        alter = pitch - tpc2pitch(step2tpc(step, AccidentalVal::NATURAL));
        // Only the pitch class counts, so the difference is folded into -5 to 6: 11 semitones
        // above the natural letter is read as one flat.
        alter = ((alter % 12) + 12) % 12;
        if (alter > 6) {
            alter -= 12;
        }
        // The letter asked for by the interval is kept if its accidental is allowed; otherwise the
        // neighbouring letter is tried. D sharp up a major third asks for F double sharp; with
        // single accidentals only, alter is 2, the step moves on to G and alter becomes 0.
        if (alter > maxAlter) {
            ++step;
        } else if (alter < -maxAlter) {
            --step;
        } else {
            break;
        }
    }
    step = ((step % 7) + 7) % 7;
    return step2tpc(step, AccidentalVal(qBound(-3, alter, 3)));
}

// Puts no limit on the resulting pitch; the caller has to check the range.
void transposeInterval(int pitch, int tpc, int* rpitch, int* rtpc, const Interval& interval,
                       bool useDoubleSharpsFlats)
{
    *rpitch = pitch + interval.chromatic;
    *rtpc = transposeTpc(tpc, interval, useDoubleSharpsFlats);
}

// The counterpart of Note::transposeDiatonic for a name without a pitch, used for the root and
// bass of chord symbols.
int transposeTpcDiatonicByKey(int tpc, int steps, Key key, bool keepAlteredDegrees, bool useDoubleSharpsFlats)
{
    if (tpc == TPC_INVALID) {
        return tpc;
    }
    int alter = 0;
    const int step = tpc2stepByKey(tpc, key, &alter);
    int result = step2tpcByKey(step + steps, key);
    // E flat in C major moved up a step becomes F flat with the alteration kept and F without it.
    if (keepAlteredDegrees) {
        result += alter * 7;
    }
    return foldTransposedTpc(result, useDoubleSharpsFlats);
}

// ---------------------------------------------------------------------------
// transposing the selection
// ---------------------------------------------------------------------------

namespace {

// Letter (0 = C ... 6 = B) of the major tonic of key.
int tonicLetterOfKey(Key key)
{
    // The keys are ordered by fifths from C flat, and each fifth moves the letter by 4. The
    // letters repeat after seven keys, so C flat, C and C sharp need not be told apart: G is key
    // 1, index 1, letter 4.
    static const int letters[] = { 0, 4, 1, 5, 2, 6, 3 };
    return letters[(int(key) + 7) % 7];
}

// The interval from key `from` to key `to` in the direction; an octave
// between equal keys.
Interval intervalBetweenKeys(Key from, Key to, TransposeDirection direction)
{
    if (from == to) {
        return direction == TransposeDirection::DOWN ? Interval(-7, -12) : Interval(7, 12);
    }
    // The upward interval comes first: C to D is 2 fifths, 14 semitones, folded to 2, with 1
    // letter step.
    const int fifths = ((int(to) - int(from)) % 12 + 12) % 12;
    int semitones = (fifths * 7) % 12;
    int steps = ((tonicLetterOfKey(to) - tonicLetterOfKey(from)) % 7 + 7) % 7;
    // Down, or a closest move of more than a tritone, takes the octave complement. C to G is 7
    // semitones and 4 steps up, so the closest way is 5 semitones and 3 steps down.
    if (direction == TransposeDirection::DOWN || (direction == TransposeDirection::CLOSEST && semitones > 6)) {
        // Semitones and steps are tested apart, since enharmonic keys differ in letter only. Down
        // from C flat to B, the semitones stay 0 while 6 steps become -1.
        if (semitones) {
            semitones -= 12;
        }
        if (steps) {
            steps -= 7;
        }
    }
    return Interval(steps, semitones);
}

// The key of the chord symbol's staff where it stands; C without a staff.
Key keyOfHarmony(const Harmony* h)
{
    const Staff* st = h->staff();
    if (!st) {
        return Key::C;
    }
    const Segment* seg = h->getParentSeg();
    return st->keySigEvent(seg ? seg->tick() : Fraction(0, 1)).key();
}

// Moves this chord symbol alone, by scale steps or by the interval.
void transposeSingleHarmony(Harmony* h, bool diatonic, int steps, const Interval& interval, bool keepAlterations,
                            bool useDoubleSharpsFlats)
{
    int root = 0;
    int bass = 0;
    if (diatonic) {
        const Key key = keyOfHarmony(h);
        root = transposeTpcDiatonicByKey(h->rootTpc(), steps, key, keepAlterations, useDoubleSharpsFlats);
        bass = transposeTpcDiatonicByKey(h->bassTpc(), steps, key, keepAlterations, useDoubleSharpsFlats);
    } else {
        root = transposeTpc(h->rootTpc(), interval, useDoubleSharpsFlats);
        bass = transposeTpc(h->bassTpc(), interval, useDoubleSharpsFlats);
    }
    // The change is made through the symbol's own score, since linked symbols may belong to
    // different scores.
    h->score()->undoTransposeHarmony(h, root, bass);
}

}  // namespace

// transposeInterval is an index into intervalList when moving by interval, a number of scale steps
// when moving diatonically, and unused when moving to a key. In diatonic mode trKeys says whether
// altered degrees keep their alteration, not whether key signatures move. Returns false for an
// empty selection, an argument out of range or a note that cannot be moved.
bool Score::transpose(TransposeMode mode, TransposeDirection direction, Key targetKey, int transposeInterval,
                      bool trKeys, bool transposeChordNames, bool useDoubleSharpsFlats)
{
    if (mode == TransposeMode::BY_INTERVAL
        && (transposeInterval < 0 || transposeInterval >= int(intervalList.size()))) {
        return false;
    }
    if (mode == TransposeMode::TO_KEY && (int(targetKey) < int(Key::MIN) || int(targetKey) > int(Key::MAX))) {
        return false;
    }
    if (_selection.isNone()) {
        return false;
    }
    const bool range = _selection.isRange();
    const Fraction startTick = range ? _selection.tickStart() : Fraction(0, 1);
    const bool diatonic = mode == TransposeMode::DIATONICALLY;

    Interval interval;
    int steps = 0;
    if (diatonic) {
        steps = direction == TransposeDirection::DOWN ? -transposeInterval : transposeInterval;
    } else if (mode == TransposeMode::TO_KEY) {
        Key key = Key::C;
        // The first pitched staff of the range supplies the starting key for all staves. A list
        // selection skips the loop and starts from C.
        for (int i = _selection.staffStart(); range && i < _selection.staffEnd(); ++i) {
            const Staff* st = staff(i);
            if (!st || !st->isPitchedStaff(startTick)) {
                continue;
            }
            key = st->keySigEvent(startTick).key();
            const Interval v = st->part()->instrument(startTick)->transpose();
            // In written view the staff's key is a written one, so it is brought to concert pitch
            // before it is compared with the target: written D with a transposition of -2
            // semitones counts as C.
            if (!styleB(Sid::concertPitch) && v.chromatic) {
                key = transposeKey(key, Interval(v.chromatic), st->part()->preferSharpFlat());
            }
            break;
        }
        // Already in the target key: nothing to move, which counts as success. With UP or DOWN,
        // equal keys mean an octave.
        if (key == targetKey && direction == TransposeDirection::CLOSEST) {
            return true;
        }
        interval = intervalBetweenKeys(key, targetKey, direction);
        trKeys = trKeys && range;
    } else {
        interval = intervalList[size_t(transposeInterval)];
        if (direction == TransposeDirection::DOWN) {
            interval.flip();
        }
        // A move by 0 or 12 semitones leaves pitch classes alone, so key signatures and chord
        // names stay.
        if (interval.chromatic % 12 == 0) {
            trKeys = false;
            transposeChordNames = false;
        }
        trKeys = trKeys && range;
    }

    auto transposeOneNote = [&](Note* n) {
        // The diatonic way cannot fail, so a false result comes only from the chromatic one.
        if (diatonic) {
            n->transposeDiatonic(steps, trKeys, useDoubleSharpsFlats);
            return true;
        }
        return transpose(n, interval, useDoubleSharpsFlats);
    };

    if (!range) {
        for (Element* e : _selection.uniqueElements()) {
            const Staff* st = e->staff();
            if (!st || st->isDrumStaff(e->tick())) {
                continue;
            }
            if (e->type() == ElementType::NOTE) {
                if (!transposeOneNote(static_cast<Note*>(e))) {
                    return false;
                }
            } else if (e->type() == ElementType::HARMONY && transposeChordNames) {
                transposeSingleHarmony(static_cast<Harmony*>(e), diatonic, steps, interval, trKeys,
                                      useDoubleSharpsFlats);
            }
        }
        return true;
    }

    // staves linked to one already taken are transposed through it
    std::vector<Staff*> staves;
    for (int i = _selection.staffStart(); i < _selection.staffEnd(); ++i) {
        Staff* st = staff(i);
        if (!st || st->isDrumStaff(Fraction(0, 1))) {
            continue;
        }
        bool taken = false;
        for (const Staff* t : staves) {
            taken = taken || t == st || t->staffList().contains(st);
        }
        // Without this test a note on two linked staves of the range would be moved twice, and up
        // 2 semitones would become up 4.
        if (!taken) {
            staves.push_back(st);
        }
    }
    std::vector<int> tracks;
    for (const Staff* st : staves) {
        for (int v = 0; v < VOICES; ++v) {
            tracks.push_back(st->idx() * VOICES + v);
        }
    }
    auto collected = [&tracks](int track) {
        return std::find(tracks.begin(), tracks.end(), track) != tracks.end();
    };

    Segment* s1 = _selection.startSegment();
    // The walk below runs through the single measures, so a start inside a multimeasure rest is
    // replaced by the segment of the same type at the same tick.
    if (s1 && s1->measure()->mmRestCount() > 0) {
        s1 = tick2segment(s1->tick(), true, s1->segmentType());
    }
    // Key signatures stand ahead of the first chord or rest at the same tick, so a range from the
    // start of a measure takes in all of that measure's segments.
    if (s1 && s1->rtick().isZero()) {
        s1 = s1->measure()->first();
    }
    Segment* s2 = _selection.endSegment();
    const bool keys = trKeys && !diatonic;
    // A null s2 lets the walk run to the end of the score.
    for (Segment* seg = s1; seg && seg != s2; seg = seg->next1()) {
        if (!seg->enabled()) {
            continue;
        }
        for (int track : tracks) {
            Staff* st = staff(track / VOICES);
            if (st->isDrumStaff(seg->tick())) {
                continue;
            }
            Element* e = seg->element(track);
            if (!e) {
                continue;
            }
            if (e->type() == ElementType::CHORD) {
                Chord* chord = static_cast<Chord*>(e);
                std::vector<Note*> notes = chord->notes();
                for (Chord* g : chord->graceNotes()) {
                    notes.insert(notes.end(), g->notes().begin(), g->notes().end());
                }
                for (Note* n : notes) {
                    if (!transposeOneNote(n)) {
                        return false;
                    }
                }
            } else if (e->type() == ElementType::KEY_SIG && keys) {
                KeySig* ks = static_cast<KeySig*>(e);
                // At the start tick a signature is taken even if it is no change, because it
                // governs the range. Custom and atonal signatures have no key that could be moved.
                if ((seg->tick() != s1->tick() && !ks->isChange()) || ks->isCustom() || ks->isAtonal()) {
                    continue;
                }
                Key key = ks->key();
                // The interval is applied to the concert key, so a written key is converted first.
                // Written D on an instrument at -2 semitones is C, and up a major second the event
                // receives D.
                if (!styleB(Sid::concertPitch)) {
                    key = transposeKey(key, st->part()->instrument(seg->tick())->transpose());
                }
                KeySigEvent ke = ks->keySigEvent();
                ke.setKey(transposeKey(key, interval));
                undoChangeKeySig(st, seg->tick(), ke);
            }
        }
        if (!transposeChordNames) {
            continue;
        }
        for (Element* a : seg->annotations()) {
            // A segment's annotations may belong to any staff, so those outside the collected
            // tracks are passed over.
            if (!collected(a->track())) {
                continue;
            }
            // a fretboard diagram's chord symbol moves with the others; its grid stays
            std::vector<Harmony*> symbols;
            // Collects all linked copies, each once. A copy is moved from its own current root and
            // bass, so one met twice, as when linked diagrams lead to the same symbols, would move
            // too far.
            auto take = [&symbols](Element* h) {
                for (ScoreElement* se : h->linkList()) {
                    Harmony* lh = static_cast<Harmony*>(se);
                    if (std::find(symbols.begin(), symbols.end(), lh) == symbols.end()) {
                        symbols.push_back(lh);
                    }
                }
            };
            if (a->type() == ElementType::HARMONY) {
                take(a);
            } else if (a->type() == ElementType::FRET_DIAGRAM) {
                for (ScoreElement* se : a->linkList()) {
                    if (Harmony* h = static_cast<FretDiagram*>(se)->harmony()) {
                        take(h);
                    }
                }
            }
            for (Harmony* h : symbols) {
                transposeSingleHarmony(h, diatonic, steps, interval, trKeys, useDoubleSharpsFlats);
            }
        }
    }

    // a staff starting without key signature gets the transposed C major
    if (keys && s1 && s1->tick().isZero()) {
        if (Measure* m = firstMeasure()) {
            for (const Staff* st : staves) {
                const int track = st->idx() * VOICES;
                Segment* seg = m->undoGetSegmentR(SegmentType::KeySig, Fraction(0, 1));
                // A signature that is present has been dealt with in the walk.
                if (seg->element(track)) {
                    continue;
                }
                KeySig* nks = new KeySig(this);
                // Track, key and parent must be in place before the element is handed to
                // undoAddElement.
                nks->setTrack(track);
                KeySigEvent ke;
                ke.setKey(transposeKey(Key::C, interval, st->part()->preferSharpFlat()));
                nks->setKeySigEvent(ke);
                nks->setParent(seg);
                undoAddElement(nks);
            }
        }
    }
    return true;
}

void Score::transposeSemitone(int step)
{
    if (step == 0) {
        return;
    }
    // an augmented unison whatever the key
    const int index = 1;
    // Only the sign of step counts, giving the direction. The key argument has no effect in this
    // mode.
    if (transpose(TransposeMode::BY_INTERVAL, step > 0 ? TransposeDirection::UP : TransposeDirection::DOWN, Key::C,
                  index, true, true, false)) {
        setSelectionChanged(true);
    }
}

void Score::transposeDiatonicAlterations(TransposeDirection direction)
{
    if (_selection.isNone()) {
        return;
    }
    // One scale step with alterations kept. The result can be ignored: in this mode, with
    // something selected, it is true.
    transpose(TransposeMode::DIATONICALLY, direction, Key::C, 1, true, true, true);
    setPlayNote(true);
    setSelectionChanged(true);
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
    Interval v = part->instrument(tickStart)->transpose();
    v.flip();
    // Old minus new transposition leads from the old written pitch to the new one. From -2 to -3
    // semitones the difference is 1: concert C, written as D before, is now written as E flat.
    const Interval diff(oldV.chromatic + v.chromatic);
    const bool toEnd = tickEnd == Fraction(-1, 1);

    if (Staff* first = part->staff(0)) {
        std::vector<Score*> done;
        for (Staff* ls : first->staffList()) {
            Score* sc = ls->score();
            // A score is handled once, even if several linked staves lie in it.
            if (std::find(done.begin(), done.end(), sc) != done.end()) {
                continue;
            }
            done.push_back(sc);
            // In concert view the signatures show concert keys, which the instrument does not
            // affect.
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
                    for (Chord* g : c->graceNotes()) {
                        notes.insert(notes.end(), g->notes().begin(), g->notes().end());
                    }
                    notes.insert(notes.end(), c->notes().begin(), c->notes().end());
                    for (Note* n : notes) {
                        // The concert name and the sounding pitch stay. The written name is
                        // derived afresh from tpc1, not from its old value: concert B flat, 12,
                        // becomes C, 14, for a transposition of a major second down.
                        n->undoChangeProperty(Pid::TPC2, transposeTpc(n->tpc1(), v, true));
                    }
                }
                for (Element* a : s->annotations()) {
                    // Comparing with the exact track makes each chord symbol come up once in the
                    // loop over the voices.
                    if (a->track() != track || a->type() != ElementType::HARMONY) {
                        continue;
                    }
                    for (ScoreElement* se : a->linkList()) {
                        Harmony* h = static_cast<Harmony*>(se);
                        if (h->score()->styleB(Sid::concertPitch)) {
                            continue;
                        }
                        // A displayed chord name is a written one, so it moves by the difference,
                        // in each linked score that is not in concert view.
                        h->score()->undoTransposeHarmony(h, transposeTpc(h->rootTpc(), diff, false),
                                                         transposeTpc(h->bassTpc(), diff, false));
                    }
                }
            }
        }
    }
}

}  // namespace Cv
