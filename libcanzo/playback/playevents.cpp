// The play events of chords: grace notes, arpeggios, tremolos, chord
// articulations and the gate time.

#include "midirenderer.h"

#include <cmath>

#include "marks/arpeggio.h"
#include "marks/articulation.h"
#include "core/canzo.h"
#include "notes/chord.h"
#include "instruments/drumset.h"
#include "instruments/instrument.h"
#include "model/measure.h"
#include "notes/note.h"
#include "model/part.h"
#include "model/score.h"
#include "model/segment.h"
#include "spanners/spanner.h"
#include "maps/spannermap.h"
#include "model/staff.h"
#include "maps/tempomap.h"
#include "spanners/tie.h"
#include "notes/tremolo.h"

namespace Cv {

const Drumset* getDrumset(const Chord* chord)
{
    const Staff* st = chord->staff();
    if (!st || !st->isDrumStaff(chord->tick())) {
        return nullptr;
    }
    return chord->part()->instrument(chord->tick())->drumset();
}

int totalTiedNoteTicks(const Note* note)
{
    // Tied notes count in full: 480 ticks tied to 960 give 1440. A next chord that is not later
    // ends the walk, which could otherwise loop on ties that lead back.
    Fraction total = note->chord()->actualTicks();
    for (const Note* n = note; n->tieFor() && n->tieFor()->endNote();) {
        const Note* next = n->tieFor()->endNote();
        if (next->chord()->tick() <= n->chord()->tick()) {
            break;
        }
        total += next->chord()->actualTicks();
        n = next;
    }
    return total.ticks();
}

// Staggers the note starts; every note sounds to the chord's end.
static void renderArpeggio(const Chord* chord, std::vector<NoteEventList>& ell)
{
    const int notes = int(chord->notes().size());
    const int played = chord->upNote()->playTicks();
    if (played <= 0) {
        return;
    }
    int l = 64;
    // The stagger starts at 64 ticks and shrinks by a third until the notes fit into the played
    // length: 4 notes in 120 ticks take it from 64 to 42 to 28, as 4 * 28 = 112.
    while (l > 0 && notes * l > played) {
        l = 2 * l / 3;
    }
    const Arpeggio* arpeggio = chord->arpeggio();
    const bool down = arpeggio->arpeggioType() == ArpeggioType::DOWN
                      || arpeggio->arpeggioType() == ArpeggioType::DOWN_STRAIGHT;
    const double tempo = chord->score()->tempomap()->tempo(chord->tick().ticks());
    for (int j = 0; j < notes; ++j) {
        // j is the order of play and idx the note's place in the chord, so a downward arpeggio
        // starts with the last note.
        const int idx = down ? notes - 1 - j : j;
        // Thousandths of the played length, scaled by the tempo so that the stagger lasts about
        // the same real time at different speeds. At 2 beats per second, stretch 1 and 480 ticks,
        // four notes start at 0, 133, 266 and 400.
        const int ot = int(tempo / 2.0 * ((l * j * 1000) / played) * arpeggio->stretch());
        NoteEventList& events = ell[size_t(idx)];
        events.clear();
        events.emplace_back(0, ot, 1000 - ot);
    }
}

// Repeated strokes of one chord, or the alternation of a two-chord tremolo.
static void renderTremolo(const Chord* chord, std::vector<NoteEventList>& ell)
{
    const Tremolo* tremolo = chord->tremolo();
    if (const Drumset* ds = getDrumset(chord)) {
        QStringList names;
        for (const Articulation* a : chord->articulations()) {
            names.append(a->articulationName());
        }
        for (const Note* n : chord->notes()) {
            if (ds->findVariant(n->pitch(), names, int(tremolo->tremoloType())).pitch != -1) {
                return;   // the drum has a sound of its own for the roll
            }
        }
    }
    // The lists stay empty, so createPlayEvents gives the notes one plain tone.
    if (tremolo->tremoloType() == TremoloType::BUZZ_ROLL) {
        return;
    }
    // Each line and each hook halves the stroke: with a division of 480, three lines on a quarter
    // or two on an eighth give 480 / 8 = 60 ticks. The lower limit of 1 keeps the code below from
    // dividing by zero.
    const int strokeTicks = std::max(1, Canzo::division / (1 << (tremolo->lines() + chord->durationType().hooks())));
    switch (chord->tremoloChordType()) {
    case 0: {
        const int repeats = chord->ticks().ticks() / strokeTicks;
        if (repeats <= 0) {
            return;
        }
        const int l = 1000 / repeats;
        for (NoteEventList& events : ell) {
            events.clear();
            for (int i = 0; i < repeats; ++i) {
                events.emplace_back(0, i * l, l);
            }
        }
        break;
    }
    // The first chord plays for both, with times up to 2000 thousandths of its own length. Two
    // chords of 480 ticks and strokes of 60 give l = 125 and 8 pairs, the partner's tones falling
    // at 125, 375 and so on.
    case 1: {
        const Segment* seg = chord->segment()->next(SegmentType::ChordRest);
        while (seg && !seg->element(chord->track())) {
            seg = seg->next(SegmentType::ChordRest);
        }
        const Element* partner = seg ? seg->element(chord->track()) : nullptr;
        if (!partner || partner->type() != ElementType::CHORD) {
            return;
        }
        const Chord* c2 = static_cast<const Chord*>(partner);
        const int total = 2 * chord->ticks().ticks();
        const int repeats = (total / strokeTicks) / 2;
        const int l = total > 0 ? 2000 * strokeTicks / total : 0;
        const size_t n1 = chord->notes().size();
        const size_t n2 = c2->notes().size();
        // Notes are paired by index. A surplus note of this chord repeats alone; one of the
        // partner has no list here and joins that of note 0, with its pitch relative to that note.
        // ell[0] was cleared at k = 0, so appending to it later loses nothing.
        for (size_t k = 0; k < std::max(n1, n2); ++k) {
            if (k < n1) {
                NoteEventList& events = ell[k];
                events.clear();
                const int d = k < n2 ? c2->notes()[k]->pitch() - chord->notes()[k]->pitch() : 0;
                for (int i = 0; i < repeats; ++i) {
                    events.emplace_back(0, 2 * l * i, l);
                    if (k < n2) {
                        events.emplace_back(d, 2 * l * i + l, l);
                    }
                }
            } else if (n1 > 0) {
                const int d = c2->notes()[k]->pitch() - chord->notes()[0]->pitch();
                for (int i = 0; i < repeats; ++i) {
                    ell[0].emplace_back(d, 2 * l * i + l, l);
                }
            }
        }
        break;
    }
    // The first chord already sounds these notes, and createPlayEvents adds no plain tone to a
    // chord of this type.
    case 2:
        for (NoteEventList& events : ell) {
            events.clear();
        }
        break;
    default:
        break;
    }
}

// Glissandi, trills and ornaments note by note; an articulation without an
// ornament sets the gate time when the instrument knows it. Of several such
// marks the shortest holds: an accent beside a staccato leaves it short.
static void renderChordArticulation(const Chord* chord, std::vector<NoteEventList>& ell, int& gateTime)
{
    const Instrument* instr = chord->part()->instrument(chord->segment()->tick());
    const Staff* st = chord->staff();
    const Trill* trill = st && st->isPitchedStaff(chord->tick()) ? findFirstTrill(chord) : nullptr;
    for (size_t i = 0; i < chord->notes().size(); ++i) {
        const Note* note = chord->notes()[i];
        NoteEventList& events = ell[i];
        if (noteHasGlissando(note)) {
            renderGlissando(events, note);
        } else if (trill) {
            renderNoteArticulation(events, note, false, trill->trillType(), trill->ornamentStyle());
        } else {
            int marked = -1;
            for (const Articulation* a : chord->articulations()) {
                if (!a->playArticulation()) {
                    continue;
                }
                // A false result also covers an ornament that does not fit the note, so its name
                // is then looked up for a gate time as well.
                if (!renderNoteArticulation(events, note, false, a->symId(), a->ornamentStyle())) {
                    int g = -1;
                    instr->updateGateTime(&g, 0, a->articulationName());
                    if (g >= 0 && (marked < 0 || g < marked)) {
                        marked = g;
                    }
                }
            }
            // Replaces what the slur or the instrument set before, for the whole chord;
            // createPlayEvents then applies it to the events one by one.
            if (marked >= 0) {
                gateTime = marked;
            }
        }
    }
}

// Whether the note is tied back, through its chain, to a trilled or
// ornamented note that already sounds it.
static bool tiedToOrnament(const Note* note)
{
    // An ornament is fitted into totalTiedNoteTicks, which covers the notes tied to it, so
    // createPlayEvents empties their lists. Otherwise the pitch would be struck again under the
    // ornament.
    const Note* n = note;
    while (n->tieBack() && n->tieBack()->startNote() && n->tieBack()->startNote() != n) {
        n = n->tieBack()->startNote();
        const Chord* c = n->chord();
        if (findFirstTrill(c)) {
            return true;
        }
        for (const Articulation* a : c->articulations()) {
            if (a->isOrnament()) {
                return true;
            }
        }
    }
    return false;
}

void Score::createPlayEvents(Chord* chord)
{
    // Grace notes get their times together with the main chord, so a grace chord hands over to its
    // parent.
    if (chord->isGrace() && chord->parent() && chord->parent()->type() == ElementType::CHORD) {
        chord = static_cast<Chord*>(chord->parent());
    }
    if (!chord->segment() || !chord->staff() || !chord->part()) {
        return;   // not in the score yet
    }
    const Fraction tick = chord->tick();
    int gateTime = 100;
    bool slurred = false;
    for (const auto& i : spannerMap().findOverlapping(tick.ticks(), tick.ticks())) {
        const Spanner* s = i.value;
        // tick2 is exclusive: the chord on which a slur ends takes the instrument's gate time,
        // while those under it start from the full 100.
        if (s->type() == ElementType::SLUR && s->track() / VOICES == chord->track() / VOICES
            && s->tick() <= tick && tick < s->tick2()) {
            slurred = true;
            break;
        }
    }
    if (!slurred) {
        chord->part()->instrument(tick)->updateGateTime(&gateTime, 0, QString());
    }

    int ontime = 0;
    int trailtime = 0;
    // Must come before the swing step and the plain tone, which both work from the ontime set
    // here.
    createGraceNotesPlayEvents(tick, chord, ontime, trailtime);

    if (const Staff* st = chord->staff()) {
        const SwingParameters swing = st->swing(tick);
        if (swing.swingUnit && !chord->tuplet()) {
            swingAdjustParams(chord, gateTime, ontime, swing.swingUnit, swing.swingRatio);
        }
    }

    std::vector<NoteEventList> ell(chord->notes().size());
    const bool arpeggio = !chord->tremolo() && chord->arpeggio() && chord->arpeggio()->playArpeggio();
    if (chord->tremolo()) {
        renderTremolo(chord, ell);
    } else if (arpeggio) {
        renderArpeggio(chord, ell);
    } else {
        renderChordArticulation(chord, ell, gateTime);
    }

    for (size_t i = 0; i < ell.size(); ++i) {
        NoteEventList& events = ell[i];
        if (tiedToOrnament(chord->notes()[i])) {
            events.clear();
            continue;
        }
        if (arpeggio) {
            continue;
        }
        // Grace notes cut the plain tone at both ends: 250 before and 250 after leave 500.
        if (events.empty() && chord->tremoloChordType() != 2) {
            events.emplace_back(0, ontime, 1000 - ontime - trailtime);
        }
        // With grace notes after the chord the tone runs right up to them, so the gate time is not
        // applied.
        if (trailtime == 0) {
            for (NoteEvent& e : events) {
                e.setLen(e.len() * gateTime / 100);
            }
        }
    }
    // A chord whose events are not Auto keeps them, though its grace chords were already handled
    // above.
    if (chord->playEventType() == PlayEventType::Auto) {
        chord->setNoteEventLists(ell);
    }
}

// One event of len per grace chord, one after the other from start.
static void setGraceChordEvents(const std::vector<Chord*>& graces, int start, int len)
{
    for (size_t i = 0; i < graces.size(); ++i) {
        Chord* g = graces[i];
        // The slot follows the index, so a grace chord that keeps its own events still takes up
        // its time.
        if (g->playEventType() != PlayEventType::Auto) {
            continue;
        }
        std::vector<NoteEventList> ell(g->notes().size());
        for (NoteEventList& events : ell) {
            events.emplace_back(0, start + int(i) * len, len);
        }
        g->setNoteEventLists(ell);
    }
}

void Score::createGraceNotesPlayEvents(const Fraction& tick, Chord* chord, int& ontime, int& trailtime)
{
    const std::vector<Chord*> before = chord->graceNotesBefore();
    const std::vector<Chord*> after = chord->graceNotesAfter();
    const int nb = int(before.size());
    const int na = int(after.size());
    if (nb + na == 0 || graceNotesMerged(chord)) {
        return;
    }
    float weightAfter = float(na) / float(nb + na);
    const double tempo = tempomap()->tempo(tick.ticks());
    const double chordTimeMs = chord->actualTicks().ticks() / (tempo * Canzo::division) * 1000.0;
    // The share for a single long grace note is half the chord, or the undotted value of a dotted
    // one: 2/3 is 667, and 4/7 with two dots is 571.
    int fraction = 500;
    if (chord->dots() == 1) {
        fraction = 667;
    } else if (chord->dots() == 2) {
        fraction = 571;
    }

    int graceLen = 0;
    if (getDrumset(chord)) {
        // Drum grace notes take 15 ms apiece: in a chord of 500 ms that is 30 thousandths.
        graceLen = int(15.0 / chordTimeMs * 1000.0);
        ontime = graceLen * nb;
    } else {
        if (nb > 0 && (before.front()->noteType() == NoteType::ACCIACCATURA || nb > 1)) {
            // An acciaccatura, or several grace notes, take 65 ms apiece but at most half the
            // chord: two in 500 ms give 260.
            ontime = std::min(500, int(65.0 * nb / chordTimeMs * 1000.0));
            weightAfter = 1.0f;
        } else if (nb == 1) {
            // The share is split with the grace notes after: in an undotted chord, one on either
            // side get 250 each.
            ontime = int(std::floor(double(fraction) * nb / (nb + na)));
        }
        graceLen = nb > 0 ? ontime / nb : 0;
    }
    setGraceChordEvents(before, 0, graceLen);
    if (na > 0) {
        // The grace notes after divide the end of the chord evenly: two in a trailtime of 500
        // start at 500 and 750.
        trailtime = int(std::floor(fraction * weightAfter));
        setGraceChordEvents(after, 1000 - trailtime, trailtime / na);
    }
}

void Score::createPlayEvents(Measure* start, Measure* end)
{
    // Without a start the range begins at the first measure; without an end it runs through the
    // last one, as m == end is then not met.
    if (!start) {
        start = firstMeasure();
    }
    const int tracks = nstaves() * VOICES;
    for (int track = 0; track < tracks; ++track) {
        const Staff* st = staff(track / VOICES);
        bool rangeEnded = false;
        for (Measure* m = start; m; m = m->nextMeasure()) {
            if (m == end) {
                rangeEnded = true;
            }
            // Decided track by track: the events of a tied-back chord depend on ornaments where
            // the tie began, which may lie inside the range.
            if (rangeEnded) {
                // past the range only the chords that finish a tie
                const Segment* seg = m->first(SegmentType::ChordRest);
                const Element* el = seg ? seg->element(track) : nullptr;
                bool tiedBack = false;
                if (el && el->type() == ElementType::CHORD) {
                    for (const Note* n : static_cast<const Chord*>(el)->notes()) {
                        tiedBack = tiedBack || n->tieBack();
                    }
                }
                if (!tiedBack) {
                    break;
                }
            }
            if (!st->primaryStaff()) {
                continue;
            }
            for (Segment* seg = m->first(SegmentType::ChordRest); seg; seg = seg->next(SegmentType::ChordRest)) {
                Element* el = seg->element(track);
                if (el && el->type() == ElementType::CHORD) {
                    createPlayEvents(static_cast<Chord*>(el));
                }
            }
        }
    }
}

}  // namespace Cv
