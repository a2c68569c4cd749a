// Edits carried to every linked copy of an element, in this score and in
// the part scores.

#include "model/score.h"

#include <QtDebug>

#include "marks/arpeggio.h"
#include "marks/articulation.h"
#include "notes/chord.h"
#include "edit/edithelpers.h"
#include "model/element.h"
#include "model/excerpt.h"
#include "marks/fretdiagram.h"
#include "text/harmony.h"
#include "instruments/instrument.h"
#include "text/instrumentchange.h"
#include "marks/layoutbreak.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "notes/note.h"
#include "model/part.h"
#include "model/segment.h"
#include "spanners/spanner.h"
#include "model/staff.h"
#include "style/stafftype.h"
#include "text/textbase.h"
#include "spanners/tie.h"
#include "transpose.h"
#include "notes/tremolo.h"
#include "undo/changeelement.h"
#include "undo/changespannerelements.h"
#include "undo/notecommands.h"
#include "undo/undo.h"
#include "undo/undocommands.h"

namespace Cv {

namespace {

bool linkedEditTypeIn(ElementType t, std::initializer_list<ElementType> types)
{
    return std::find(types.begin(), types.end(), t) != types.end();
}

bool isLinkedLineType(ElementType t)
{
    return linkedEditTypeIn(t, { ElementType::SLUR, ElementType::HAIRPIN, ElementType::OTTAVA, ElementType::TRILL,
                                 ElementType::VIBRATO, ElementType::TEXT_LINE, ElementType::PEDAL });
}

// The chord in c's voice on staff staffIdx of sc that stands where c stands.
Chord* chordAtSamePlace(const Chord* c, const Score* sc, int staffIdx)
{
    // The voice is kept as it is: a chord in voice 1 (counted from 0) is looked for on track 9
    // when staffIdx is 2. A rest or an empty track there gives null.
    if (!c || !c->segment()) {
        return nullptr;
    }
    Measure* m = sc->tick2measure(c->measure()->tick());
    Segment* seg = m ? m->findSegment(c->segment()->segmentType(), c->tick()) : nullptr;
    Element* el = seg ? seg->element(c->voice() + staffIdx * VOICES) : nullptr;
    return el && el->type() == ElementType::CHORD ? static_cast<Chord*>(el) : nullptr;
}

void logMissingSegment()
{
    qWarning("undoAddSegment: segment not found");
}

}  // namespace

// Both score and track have to match, since one score can hold several linked copies of e on
// different staves.
Element* linkedCopyOnTrack(Element* e, const Score* score, int track)
{
    for (ScoreElement* se : e->linkList()) {
        Element* le = static_cast<Element*>(se);
        if (le->score() == score && le->track() == track) {
            return le;
        }
    }
    return nullptr;
}

// Puts b, with the copies linked to it, in the link list of a, undoably.
void joinLinks(Element* a, Element* b)
{
    // The test for an existing link comes first, so joining the same pair twice adds no undo step.
    if (!a || a == b || a->isLinked(b)) {
        return;
    }
    // Link puts its first argument into the link list of the second. While a has no links it can
    // simply join b's list.
    if (!a->links()) {
        a->score()->undo(new Link(a, b));
        return;
    }
    // When a has links already, the members of b's list move over one at a time, each leaving its
    // old list before it joins that of a.
    for (ScoreElement* se : b->linkList()) {
        if (se->links()) {
            se->score()->undo(new Unlink(se));
        }
        se->score()->undo(new Link(se, a));
    }
}

// Gives the track in the main score that e's track stands for, which linkedDestinationTracks then
// turns into tracks of other staves. In the main score, staff 2 and voice 1, both counted from 0,
// give 9. In a part with a track map the map is read backwards, and a track without an entry gives
// -1.
int Score::linkedSourceTrack(const Element* e)
{
    const Staff* o = e->staff();
    int track = o ? o->idx() * VOICES + e->voice() : -1;
    const Excerpt* ex = e->score()->excerpt();
    if (ex && !ex->tracks().isEmpty() && track >= 0) {
        const int main = ex->tracks().key(track, -1);
        track = main;
    }
    return track;
}

// Turns a main-score track into the tracks a copy takes on staff s. The result can be empty, in
// which case callers add nothing there, or hold several tracks, as a part may show one source
// track in more than one place.
std::vector<int> Score::linkedDestinationTracks(const Staff* s, const Staff* o, int sourceTrack, bool anyVoice1)
{
    std::vector<int> tracks;
    const Excerpt* ex = s->score()->excerpt();
    if (sourceTrack >= 0) {
        if (!ex) {
            // Without an excerpt the voice carries over to s: source track 5 on staff 3 gives 13.
            tracks.push_back(s->idx() * VOICES + sourceTrack % VOICES);
        } else if (ex->tracks().isEmpty()) {
            tracks.push_back(sourceTrack);
        } else {
            const bool several = o->staffList().size() > 1;
            for (int v : ex->tracks().values(sourceTrack)) {
                if (s == o || !several) {
                    tracks.push_back(v);
                } else if (s->score() != o->score()) {
                    // A mapped track on another staff of the part is moved to s with its voice
                    // kept: 6 becomes 10 when s is staff 2.
                    tracks.push_back(v / VOICES != s->idx() ? s->idx() * VOICES + v % VOICES : v);
                } else {
                    tracks.push_back(s->idx() * VOICES + ex->tracks().value(v, 0));
                }
            }
        }
    }
    // Elements that do not need a certain voice fall back to the first track of s, so they still
    // appear on a staff that does not show the source voice.
    if (tracks.empty() && anyVoice1) {
        tracks.push_back(s->idx() * VOICES);
    }
    return tracks;
}

// Sorts e by how its copies are spread: one per score, one per linked parent, section breaks in
// each score, and last one per linked staff, where placeLinkedCopy finds the spot. The order of
// the tests matters, because a text line with the system flag or an image outside a segment is
// also in the list of staff elements further down.
void Score::undoAddElement(Element* e)
{
    const ElementType type = e->type();
    Staff* ostaff = e->staff();
    const int strack = linkedSourceTrack(e);

    // one copy per score, on the first staff
    const bool systemTextLine = type == ElementType::TEXT_LINE && e->systemFlag();
    const bool onMeasure = type == ElementType::MARKER || type == ElementType::JUMP;
    const bool onSegment = linkedEditTypeIn(type, { ElementType::TEMPO, ElementType::SYSTEM_TEXT,
                                                    ElementType::REHEARSAL_MARK });
    const Element* parent = e->parent();
    // Without a parent of the expected type there is no tick from which to find the place in other
    // scores, so e is added to this score alone.
    if ((onMeasure && (!parent || parent->type() != ElementType::MEASURE))
        || (onSegment && (!parent || parent->type() != ElementType::SEGMENT))) {
        undo(new AddElement(e));
        return;
    }
    if (onMeasure || onSegment || type == ElementType::VOLTA || systemTextLine) {
        for (Score* sc : masterScore()->scoreList()) {
            Staff* first = sc->staff(0);
            if (!first) {
                continue;
            }
            // without a staff yet, the element belongs to the score it was made for
            const bool own = (ostaff ? ostaff->score() : e->score()) == sc;
            if (!own && (type == ElementType::VOLTA || type == ElementType::TEXT_LINE) && e->track() != 0) {
                continue;
            }
            // The measure is found by tick. It stays null for voltas and system text lines, which
            // are placed by their ticks and tracks and do not use it.
            Measure* m = nullptr;
            if (onMeasure || onSegment) {
                const Fraction tick = onMeasure ? static_cast<const MeasureBase*>(parent)->tick()
                                                : static_cast<const Segment*>(parent)->tick();
                m = sc->tick2measure(tick);
                if (!m) {
                    continue;
                }
            }
            // The score that owns e takes e itself and the others take linked clones; using e
            // twice would give one element two parents.
            Element* ne = e;
            if (!own) {
                ne = e->linkedClone();
                ne->setScore(sc);
                ne->setSelected(false);
                ne->setTrack(first->idx() * VOICES + e->voice());
            }
            if (type == ElementType::VOLTA || type == ElementType::TEXT_LINE) {
                const Spanner* sp = static_cast<const Spanner*>(e);
                const int t2 = sp->effectiveTrack2();
                // The end track keeps its voice and its distance in staves from the start: start
                // track 0 and end track 5 give 5 when the first staff has index 0.
                static_cast<Spanner*>(ne)->setTrack2((first->idx() + t2 / VOICES - e->track() / VOICES) * VOICES
                                                     + t2 % VOICES);
            } else if (onMeasure) {
                ne->setTrack(e->track());
                ne->setParent(m);
            } else {
                const Fraction tick = static_cast<const Segment*>(parent)->tick();
                // These marks hang on a chord-rest segment, which undoGetSegmentR creates if this
                // score has none at that offset.
                Segment* seg = m->undoGetSegmentR(SegmentType::ChordRest, tick - m->tick());
                ne->setTrack(0);
                ne->setParent(seg);
            }
            sc->undo(new AddElement(ne));
        }
        return;
    }

    // one copy per linked parent
    const bool hangsOnParent =
        linkedEditTypeIn(type, { ElementType::FINGERING, ElementType::NOTE, ElementType::GLISSANDO, ElementType::BEND })
        || (type == ElementType::CHORD && static_cast<Chord*>(e)->isGrace())
        || ((type == ElementType::IMAGE || type == ElementType::SYMBOL)
            && (!e->parent() || e->parent()->type() != ElementType::SEGMENT));
    // This text belongs to the one score it was made for, so it is not copied even when its parent
    // is linked.
    if (type == ElementType::TEXT && static_cast<TextBase*>(e)->tid() == Tid::INSTRUMENT_EXCERPT) {
        undo(new AddElement(e));
        return;
    }
    if (hangsOnParent || type == ElementType::TEXT) {
        if (!parent || !parent->links()) {
            undo(new AddElement(e));
            return;
        }
        // The parent's own list includes the parent, where e itself goes in; for each other member
        // a clone is made.
        for (ScoreElement* se : parent->linkList()) {
            Element* p = static_cast<Element*>(se);
            Element* ne = e;
            if (p != parent) {
                if (type == ElementType::GLISSANDO) {
                    // A glissando needs an end note as well as a start note. Where the copy's end
                    // note cannot be found, that parent gets no glissando.
                    Note* endNote = Spanner::endElementFromSpanner(static_cast<Spanner*>(e), p);
                    if (!endNote) {
                        continue;
                    }
                    ne = e->linkedClone();
                    static_cast<Spanner*>(ne)->setNoteSpan(static_cast<Note*>(p), endNote);
                } else {
                    if (type == ElementType::FINGERING) {
                        const Staff* ps = p->staff();
                        // A tablature staff whose type hides fingerings gets no copy of one.
                        if (ps && ps->isTabStaff(p->tick()) && !ps->staffType(p->tick())->showTabFingering()) {
                            continue;
                        }
                    }
                    ne = e->linkedClone();
                    ne->setTrack(p->track());
                }
            }
            ne->setScore(p->score());
            ne->setSelected(false);
            ne->setParent(p);
            p->score()->undo(new AddElement(ne));
        }
        return;
    }

    // a section break reaches every score
    if (type == ElementType::LAYOUT_BREAK
        && static_cast<LayoutBreak*>(e)->layoutBreakType() == LayoutBreak::SECTION) {
        // Without a parent the tick is 0, so the copies in the other scores go to the measure
        // there.
        const Fraction tick = e->parent() ? static_cast<MeasureBase*>(e->parent())->tick() : Fraction(0, 1);
        for (Score* sc : masterScore()->scoreList()) {
            Element* ne = e;
            if (sc != e->score()) {
                Measure* m = sc->tick2measure(tick);
                if (!m) {
                    continue;
                }
                ne = e->linkedClone();
                ne->setScore(sc);
                ne->setParent(m);
            }
            sc->undo(new AddElement(ne));
        }
        return;
    }

    // Types outside this list, and elements without a staff, are added to their own score with no
    // copies.
    const bool staffElement = linkedEditTypeIn(type, {
        ElementType::ARTICULATION, ElementType::CHORD_LINE, ElementType::STAFF_TEXT, ElementType::STICKING,
        ElementType::SYMBOL, ElementType::ARPEGGIO, ElementType::BREATH, ElementType::TIE, ElementType::FERMATA,
        ElementType::DYNAMIC, ElementType::LYRICS, ElementType::INSTRUMENT_CHANGE, ElementType::HARMONY,
        ElementType::FRET_DIAGRAM, ElementType::TREMOLO_BAR, ElementType::TREMOLO, ElementType::IMAGE,
        ElementType::HAIRPIN, ElementType::OTTAVA, ElementType::PEDAL, ElementType::TRILL, ElementType::VIBRATO,
        ElementType::TEXT_LINE, ElementType::SLUR });
    if (!ostaff || !staffElement) {
        undo(new AddElement(e));
        return;
    }

    // These types may use the first track of a linked staff when their own voice has none there.
    // Ties, articulations and tremolos are left out because they need a chord on the exact track.
    const bool anyVoice1 = linkedEditTypeIn(type, {
        ElementType::SYMBOL, ElementType::IMAGE, ElementType::TREMOLO_BAR, ElementType::DYNAMIC,
        ElementType::STAFF_TEXT, ElementType::STICKING, ElementType::FRET_DIAGRAM, ElementType::HARMONY,
        ElementType::HAIRPIN, ElementType::OTTAVA, ElementType::TRILL, ElementType::SLUR, ElementType::VIBRATO,
        ElementType::TEXT_LINE, ElementType::PEDAL, ElementType::LYRICS });
    const bool partPositionOnly = linkedEditTypeIn(type, {
        ElementType::DYNAMIC, ElementType::LYRICS, ElementType::FIGURED_BASS, ElementType::STAFF_TEXT,
        ElementType::SYSTEM_TEXT, ElementType::HARMONY, ElementType::FRET_DIAGRAM });

    for (Staff* s : ostaff->staffList()) {
        Score* sc = s->score();
        for (int t : linkedDestinationTracks(s, ostaff, strack, anyVoice1)) {
            Element* ne;
            if (s == ostaff) {
                ne = e;
            } else if (s->rstaff() != ostaff->rstaff() && partPositionOnly) {
                continue;
            } else {
                // linked only once it has found its place
                ne = e->clone();
                ne->setAutoplace(true);
                ne->setScore(sc);
                ne->setSelected(false);
                // This track is provisional: most branches of placeLinkedCopy set the final one,
                // but those for tremolos and arpeggios leave it as given here.
                ne->setTrack(s->idx() * VOICES + e->voice());
                if (type == ElementType::FRET_DIAGRAM) {
                    if (Harmony* h = static_cast<FretDiagram*>(ne)->harmony()) {
                        h->setScore(sc);
                        h->setSelected(false);
                        h->setTrack(ne->track());
                    }
                }
            }
            // A copy that finds no place is deleted here, which is simple because no link or undo
            // command refers to it yet. An e that finds none is not added and stays with the
            // caller.
            if (!placeLinkedCopy(e, ne, s, t)) {
                if (ne != e) {
                    delete ne;
                }
                continue;
            }
            if (ne != e) {
                e->score()->undo(new Link(ne, e));
            }
            Interval oldV;
            // The old transposition has to be read before AddElement, after which the part may
            // already answer with the new instrument. ne has its parent by now, so its tick can be
            // used.
            if (type == ElementType::INSTRUMENT_CHANGE) {
                oldV = s->part()->instrument(ne->tick())->transpose();
            }
            sc->undo(new AddElement(ne));
            if (type == ElementType::INSTRUMENT_CHANGE && sc->isMaster()) {
                respellAfterInstrumentChange(s->part(), oldV, ne->tick());
            }
            if (type == ElementType::HARMONY && ne != e) {
                transposeLinkedHarmony(static_cast<Harmony*>(e), static_cast<Harmony*>(ne));
            }
        }
    }
}

// Gives ne, the copy of e for track t of the linked staff s, its track and
// parent there; false when s lacks what it would hang on.
bool Score::placeLinkedCopy(Element* e, Element* ne, Staff* s, int t)
{
    // From here to the end there is one branch per group of types. ne may be e itself, on its own
    // staff, so a branch must not spoil values of e that it still has to read.
    Score* sc = s->score();
    const ElementType type = e->type();
    Staff* sameIdxStaff = sc->staff(s->idx());

    if (type == ElementType::ARTICULATION) {
        // An articulation hangs either on a chord or rest, or on an element whose parent is a
        // segment, which is then looked for at the end bar line.
        Element* p = e->parent();
        const bool onChordRest = p && p->isChordRest();
        if (!p || (!onChordRest && (!p->parent() || p->parent()->type() != ElementType::SEGMENT))) {
            return false;
        }
        Segment* srcSeg = onChordRest ? static_cast<ChordRest*>(p)->segment() : static_cast<Segment*>(p->parent());
        const Fraction tick = srcSeg->tick();
        Measure* m = sc->tick2measure(tick);
        // An end bar line shares its tick with the start of the next measure, so the lookup can
        // give the wrong one: for a bar line at 4/4 it returns the measure starting there, and the
        // step back reaches the one that ends there.
        if (m && !onChordRest && m->tick() == tick) {
            m = m->prevMeasure();
        }
        const SegmentType st = onChordRest ? SegmentType::ChordRest : SegmentType::EndBarLine;
        Segment* seg = m ? m->findSegment(st, tick) : nullptr;
        if (!seg) {
            logMissingSegment();
            return false;
        }
        Element* np = seg->element(t);
        // The segment holds the main chord and not its grace notes, so the copy of a grace chord
        // has to be looked up separately.
        if (onChordRest && p->type() == ElementType::CHORD && static_cast<Chord*>(p)->isGrace()) {
            np = chordInLinkedStaff(static_cast<Chord*>(p), sameIdxStaff);
        }
        if (!np) {
            qWarning("undoAddElement: no linked parent for the articulation on track %d", t);
            return false;
        }
        ne->setTrack(t);
        ne->setParent(np);
        return true;
    }

    if (type == ElementType::CHORD_LINE || type == ElementType::LYRICS) {
        ChordRest* cr = e->parent() && e->parent()->isChordRest() ? static_cast<ChordRest*>(e->parent()) : nullptr;
        if (!cr || !cr->segment()) {
            return false;
        }
        // The segment is looked up and not created: without a chord or rest on track t there is
        // nothing to attach to, and the copy is dropped.
        const Fraction tick = cr->segment()->tick();
        Measure* m = sc->tick2measure(tick);
        Segment* seg = m ? m->findSegment(SegmentType::ChordRest, tick) : nullptr;
        if (!seg) {
            logMissingSegment();
            return false;
        }
        Element* np = seg->element(t);
        if (!np) {
            qWarning("undoAddElement: no chord or rest on track %d", t);
            return false;
        }
        ne->setTrack(t);
        ne->setParent(np);
        return true;
    }

    if (linkedEditTypeIn(type, { ElementType::SYMBOL, ElementType::IMAGE, ElementType::TREMOLO_BAR,
                                 ElementType::DYNAMIC, ElementType::STAFF_TEXT, ElementType::STICKING,
                                 ElementType::FRET_DIAGRAM, ElementType::FERMATA, ElementType::HARMONY })) {
        Element* p = e->parent();
        // A chord symbol can sit on a fret diagram, in which case the diagram's parent gives the
        // segment.
        if (p && p->type() == ElementType::FRET_DIAGRAM) {
            p = p->parent();
        }
        if (!p || p->type() != ElementType::SEGMENT) {
            return false;
        }
        Segment* srcSeg = static_cast<Segment*>(p);
        const Fraction tick = srcSeg->tick();
        Measure* m = sc->tick2measure(tick);
        // As with articulations, an element at an end bar line belongs to the measure that ends at
        // this tick.
        if (m && srcSeg->segmentType() == SegmentType::EndBarLine && m->tick() == tick) {
            m = m->prevMeasure();
        }
        if (!m) {
            logMissingSegment();
            return false;
        }
        // Here the segment is created if it is missing, since these elements need no chord or rest
        // beneath them.
        Segment* seg = m->undoGetSegment(srcSeg->segmentType(), tick);
        ne->setTrack(t);
        ne->setParent(seg);
        if (type == ElementType::HARMONY) {
            // A chord symbol joins a fret diagram standing on the same track of that segment;
            // without one it stays on the segment.
            for (Element* a : seg->annotations()) {
                if (a->type() == ElementType::FRET_DIAGRAM && a->track() == t) {
                    ne->setParent(a);
                    break;
                }
            }
        } else if (type == ElementType::FRET_DIAGRAM) {
            // The symbol inside a copied diagram follows it to the same track.
            if (Harmony* h = static_cast<FretDiagram*>(ne)->harmony()) {
                h->setTrack(t);
            }
        }
        return true;
    }

    if (isLinkedLineType(type)) {
        Spanner* sp = static_cast<Spanner*>(e);
        Spanner* nsp = static_cast<Spanner*>(ne);
        // The end track is worked out before setTrack, since nsp may be sp itself and the sum
        // reads the old start track. A line from track 4 to track 9 spans one staff, so on staff 3
        // it ends on (2 - 1 + 3) * 4 + 1 = 17.
        const int t2 = sp->effectiveTrack2();
        nsp->setTrack2((t2 / VOICES - e->track() / VOICES + s->idx()) * VOICES + t2 % VOICES);
        nsp->setTrack(t);
        // The copy's ends should be chords of its own score, so the linked copies on its two
        // tracks are used. Where none is found, the copy keeps the end it has.
        if (type == ElementType::SLUR && ne != e) {
            if (sp->startElement()) {
                if (Element* st = linkedCopyOnTrack(sp->startElement(), sc, nsp->track())) {
                    nsp->setStartElement(st);
                }
            }
            if (sp->endElement()) {
                if (Element* en = linkedCopyOnTrack(sp->endElement(), sc, nsp->track2())) {
                    nsp->setEndElement(en);
                }
            }
        }
        return true;
    }

    if (type == ElementType::TREMOLO) {
        Tremolo* tr = static_cast<Tremolo*>(e);
        Tremolo* ntr = static_cast<Tremolo*>(ne);
        // A tremolo between two chords needs both of them on the linked staff and has the first as
        // its parent; if one is missing, no copy is placed.
        if (tr->twoNotes()) {
            Chord* c[2] = { tr->chord1(), tr->chord2() };
            Chord* nc[2] = { nullptr, nullptr };
            for (int i = 0; i < 2; ++i) {
                nc[i] = chordAtSamePlace(c[i], sc, s->idx());
                if (!nc[i]) {
                    qWarning("undoAddElement: no linked chord for the tremolo on staff %d", s->idx());
                    return false;
                }
            }
            ntr->setChords(nc[0], nc[1]);
            ntr->setParent(nc[0]);
        } else {
            Chord* c = static_cast<Chord*>(e->parent());
            ChordRest* lc = c ? chordInLinkedStaff(c, sameIdxStaff) : nullptr;
            // chordInLinkedStaff can also return a rest, which cannot carry a tremolo.
            if (!lc || lc->type() != ElementType::CHORD) {
                qWarning("undoAddElement: no linked chord for the tremolo on staff %d", s->idx());
                return false;
            }
            ntr->setParent(lc);
        }
        return true;
    }

    if (type == ElementType::ARPEGGIO) {
        Chord* el = chordAtSamePlace(static_cast<Chord*>(e->parent()), sc, s->idx());
        if (!el) {
            qWarning("undoAddElement: no linked chord for the arpeggio on staff %d", s->idx());
            return false;
        }
        ne->setParent(el);
        return true;
    }

    if (type == ElementType::TIE) {
        Tie* tie = static_cast<Tie*>(e);
        Note* sn = tie->startNote();
        Note* en = tie->endNote();
        if (!sn || !en) {
            return false;
        }
        // A tie may cross staves, so the end chord is sought the same number of staves away: from
        // staff 1 to 2, a copy starting on staff 3 ends on staff 4.
        const int d = en->chord()->staffIdx() - sn->chord()->staffIdx();
        ChordRest* sc1 = chordInLinkedStaff(sn->chord(), sameIdxStaff);
        ChordRest* ec1 = chordInLinkedStaff(en->chord(), sc->staff(s->idx() + d));
        // The note is picked by pitch, with unisonIndex telling apart notes of equal pitch in one
        // chord.
        Note* nsn = sc1 && sc1->type() == ElementType::CHORD
                        ? static_cast<Chord*>(sc1)->findNote(sn->pitch(), sn->unisonIndex()) : nullptr;
        Note* nen = ec1 && ec1->type() == ElementType::CHORD
                        ? static_cast<Chord*>(ec1)->findNote(en->pitch(), en->unisonIndex()) : nullptr;
        // Just the start note is required; a tie whose end note has no copy here is placed with a
        // null end.
        if (!nsn) {
            qWarning("undoAddElement: no linked note for the tie on staff %d", s->idx());
            return false;
        }
        Tie* ntie = static_cast<Tie*>(ne);
        // The cloned segments belong to the source's layout and are dropped from a copy, while the
        // tie itself keeps its own.
        if (ntie != tie) {
            ntie->eraseSpannerSegments();
        }
        ntie->setTrack(nsn->track());
        ntie->setStartNote(nsn);
        ntie->setEndElement(nen);
        return true;
    }

    if (type == ElementType::INSTRUMENT_CHANGE) {
        Segment* srcSeg = static_cast<Segment*>(e->parent());
        Measure* m = sc->tick2measure(srcSeg->measure()->tick());
        Segment* seg = m ? m->findSegment(srcSeg->segmentType(), srcSeg->tick()) : nullptr;
        if (!seg) {
            logMissingSegment();
            return false;
        }
        ne->setTrack(t);
        ne->setParent(seg);
        InstrumentChange* ic = static_cast<InstrumentChange*>(e);
        const Instrument* ins = ic->instrument();
        // If the first channel has no program set, or there are no channels, ne takes the
        // instrument the part of s already has at this tick.
        if (ins && (ins->channel().isEmpty() || ins->channel(0)->program() == -1)) {
            if (const Part* p = s->part()) {
                static_cast<InstrumentChange*>(ne)->setInstrument(*p->instrument(srcSeg->tick()));
            }
        }
        return true;
    }

    if (type == ElementType::BREATH) {
        const Fraction tick = static_cast<Segment*>(e->parent())->tick();
        Measure* m = sc->tick2measure(tick);
        // A breath at a measure's start tick belongs to the end of the measure before. At the very
        // start of the score there is no such measure, and the breath is not placed.
        if (m && m->tick() == tick) {
            m = m->prevMeasure();
        }
        if (!m) {
            logMissingSegment();
            return false;
        }
        ne->setScore(sc);
        ne->setTrack(t);
        ne->setParent(m->undoGetSegment(SegmentType::Breath, tick));
        return true;
    }
    return true;
}

// After an instrument change at tick: part's pitches up to its next
// instrument change are spelled for the new transposition.
void Score::respellAfterInstrumentChange(Part* part, const Interval& oldV, const Fraction& tick)
{
    // An instrument with the same transposition leaves the spelling valid, so nothing is changed.
    if (part->instrument(tick)->transpose() == oldV) {
        return;
    }
    // upper_bound skips the change at tick itself and finds the next one: with entries at 0, 1920
    // and 3840 and a tick of 1920, the range ends at 3840. Without a later entry, -1/1 is passed
    // as the end.
    const auto next = part->instruments().upper_bound(tick.ticks());
    const Fraction end = next == part->instruments().end() ? Fraction(-1, 1) : Fraction::fromTicks(next->first);
    transpositionChanged(part, oldV, tick, end);
}

// A chord symbol copied between a concert-pitch and a written-pitch score
// is spelled for the copy's instrument.
void Score::transposeLinkedHarmony(const Harmony* h, Harmony* copy)
{
    Score* dst = copy->score();
    // Two scores with the same concert-pitch setting show the same symbol, so the copy needs no
    // change.
    if (dst->styleB(Sid::concertPitch) == h->score()->styleB(Sid::concertPitch) || !copy->part()) {
        return;
    }
    Interval interval = copy->part()->instrument(copy->tick())->transpose();
    if (interval.isZero()) {
        return;
    }
    // The interval as stored leads from written to sounding pitch; for a copy in a written-pitch
    // score it is turned round. For an instrument sounding a major second lower, a concert B flat
    // then becomes C.
    if (!dst->styleB(Sid::concertPitch)) {
        interval.flip();
    }
    const int root = transposeTpc(copy->rootTpc(), interval, true);
    const int bass = transposeTpc(copy->bassTpc(), interval, true);
    dst->undoTransposeHarmony(copy, root, bass);
}

void Score::undoTransposeHarmony(Harmony* h, int rootTpc, int bassTpc)
{
    undo(new TransposeHarmony(h, rootTpc, bassTpc));
}

// Finds what stands for c on staff s, by track and tick rather than by links where it can. The
// result may be a rest, so a caller that needs a chord has to check the type.
ChordRest* chordInLinkedStaff(ChordRest* c, Staff* s)
{
    if (!c || !s || !c->segment()) {
        return nullptr;
    }
    int strack = c->track();
    if (const Excerpt* ex = c->score()->excerpt()) {
        strack = ex->tracks().key(strack, 0);
    }
    int dtrack = s->idx() * VOICES + c->voice();
    if (const Excerpt* ex = s->score()->excerpt()) {
        const QList<int> tracks = ex->tracks().values(strack);
        // With no mapped track for c in the part of s, its link list is the remaining way to a
        // copy on that staff.
        if (tracks.isEmpty()) {
            for (ScoreElement* se : c->linkList()) {
                ChordRest* lc = static_cast<ChordRest*>(se);
                if (lc->staff() == s) {
                    return lc;
                }
            }
            return nullptr;
        }
        // Of several mapped tracks the first one on s wins. If none lies on s, the same voice as c
        // is tried there.
        for (int t : tracks) {
            if (t / VOICES == s->idx()) {
                dtrack = t;
                break;
            }
        }
    }
    Segment* cseg = c->segment();
    Measure* m = s->score()->tick2measure(cseg->tick());
    Segment* seg = m ? m->findSegmentR(cseg->segmentType(), cseg->tick() - m->tick()) : nullptr;
    Element* el = seg ? seg->element(dtrack) : nullptr;
    if (!el || !el->isChordRest()) {
        return nullptr;
    }
    // Grace notes are matched by their place in the main chord's list: the second grace note of
    // one chord gives the second of the other. If the other chord has fewer, the main chord is
    // returned instead.
    if (el->type() == ElementType::CHORD && c->type() == ElementType::CHORD && static_cast<Chord*>(c)->isGrace()) {
        Chord* main = static_cast<Chord*>(el);
        const Chord* gc = static_cast<Chord*>(c);
        const Chord* cmain = gc->parent() && gc->parent()->type() == ElementType::CHORD
                                 ? static_cast<const Chord*>(gc->parent()) : nullptr;
        if (cmain) {
            const auto& own = cmain->graceNotes();
            const auto it = std::find(own.begin(), own.end(), gc);
            const size_t idx = size_t(it - own.begin());
            if (it != own.end() && idx < main->graceNotes().size()) {
                return main->graceNotes()[idx];
            }
        }
        return main;
    }
    return static_cast<ChordRest*>(el);
}

// The element and its linked copies; segments left empty go too, header
// and trailer segments are only disabled.
void Score::undoRemoveElement(Element* e)
{
    if (!e) {
        return;
    }
    // Segments are collected while the copies are removed and looked at afterwards. Copies can
    // share a segment, and noting each one once keeps it from being removed twice.
    std::vector<Segment*> segments;
    for (ScoreElement* se : e->linkList()) {
        Element* le = static_cast<Element*>(se);
        le->score()->undo(new RemoveElement(le));
        Element* p = le->parent();
        if (p && p->type() == ElementType::SEGMENT) {
            Segment* seg = static_cast<Segment*>(p);
            if (std::find(segments.begin(), segments.end(), seg) == segments.end()) {
                segments.push_back(seg);
            }
        } else if (p && p->type() == ElementType::SYSTEM) {
            le->setParent(nullptr);
        }
    }
    for (Segment* seg : segments) {
        // A segment that still holds something, such as a note on another staff, stays.
        if (!seg->empty()) {
            continue;
        }
        if (seg->header() || seg->trailer()) {
            seg->setEnabled(false);
        } else {
            seg->score()->undo(new RemoveElement(seg));
        }
    }
}

void Score::undoChangeElement(Element* oldElement, Element* newElement)
{
    // With nothing to replace, the new element is added along with its linked copies.
    if (!oldElement) {
        undoAddElement(newElement);
        return;
    }
    undo(new ChangeElement(oldElement, newElement));
}

// Each linked note gets the same pitch and both spellings, and the command goes to the score that
// owns the note.
void Score::undoChangePitch(Note* note, int pitch, int tpc1, int tpc2)
{
    for (ScoreElement* se : note->linkList()) {
        Note* n = static_cast<Note*>(se);
        n->score()->undo(new ChangePitch(n, pitch, tpc1, tpc2));
    }
}

// Unlike the pitch and fretting changes around it, this has no loop of its own over the link list
// and leaves the change to the property call.
void Score::undoChangeUserMirror(Note* note, Canzo::DirectionH d)
{
    note->undoChangeProperty(Pid::MIRROR, int(d));
}

// Pitch, string and fret go into one command per linked note, so they change and are undone
// together.
void Score::undoChangeFretting(Note* note, int pitch, int string, int fret, int tpc1, int tpc2)
{
    for (ScoreElement* se : note->linkList()) {
        Note* n = static_cast<Note*>(se);
        n->score()->undo(new ChangeFretting(n, pitch, string, fret, tpc1, tpc2));
    }
}

// A linked copy of the spanner takes the copies of the new ends that lie in
// its score, on its own end tracks moved by as many tracks as the ends move.
void Score::undoChangeSpannerElements(Spanner* spanner, Element* startElement, Element* endElement)
{
    // The shifts are worked out before the loop, because spanner is in its own link list and its
    // old ends are gone once its command has run.
    const Element* oldStart = spanner->startElement();
    const Element* oldEnd = spanner->endElement();
    const int startDelta = startElement && oldStart ? startElement->track() - oldStart->track() : 0;
    const int endDelta = endElement && oldEnd ? endElement->track() - oldEnd->track() : 0;
    for (ScoreElement* se : spanner->linkList()) {
        Spanner* sp = static_cast<Spanner*>(se);
        Element* newStart = startElement;
        Element* newEnd = endElement;
        if (sp != spanner) {
            if (startElement) {
                // If the start moves from track 4 to 5, a copy starting on track 0 looks for a
                // linked element on track 1. A copy without a start element uses its own track
                // without a shift.
                const int track = sp->startElement() ? sp->startElement()->track() + startDelta : sp->track();
                newStart = linkedCopyOnTrack(startElement, sp->score(), track);
            }
            if (endElement) {
                const int track = sp->endElement() ? sp->endElement()->track() + endDelta : sp->effectiveTrack2();
                newEnd = linkedCopyOnTrack(endElement, sp->score(), track);
            }
        }
        // An end without a counterpart in the copy's score is passed on as null.
        sp->score()->undo(new ChangeSpannerElements(sp, newStart, newEnd));
    }
}

// Chord-anchored spanners take the chords or rests standing at their ticks
// on their tracks, through undo.
void Score::anchorSpannersAtTicks(const std::vector<Spanner*>& spanners)
{
    for (Spanner* sp : spanners) {
        // Spanners with other anchors do not hang on chords or rests, so their ends are left
        // alone.
        if (sp->anchor() != Spanner::Anchor::CHORD) {
            continue;
        }
        Segment* ss = tick2segment(sp->tick(), true, SegmentType::ChordRest);
        // tick2 is taken as the tick at which the end chord or rest starts, not as the one at
        // which it finishes.
        Segment* es = tick2segment(sp->tick2(), true, SegmentType::ChordRest);
        Element* start = ss ? ss->element(sp->track()) : nullptr;
        Element* end = es ? es->element(sp->track2()) : nullptr;
        // Both ends have to be found and at least one has to differ, so a spanner that already
        // fits adds no undo step.
        if (start && end && (start != sp->startElement() || end != sp->endElement())) {
            undoChangeSpannerElements(sp, start, end);
        }
    }
}

}  // namespace Cv
