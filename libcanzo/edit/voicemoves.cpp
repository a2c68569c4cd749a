// Moving notes to another voice, splitting a staff into two, cloning a voice
// and exchanging two voices.

#include "model/score.h"
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <QDate>
#include <QJsonDocument>
#include <QJsonObject>
#include <QFile>
#include <QFileInfo>
#include "notes/accidental.h"
#include "notes/beam.h"
#include "marks/breath.h"
#include "core/canzo.h"
#include "undo/changeelement.h"
#include "undo/changekeysig.h"
#include "undo/changespannerelements.h"
#include "undo/changestyleval.h"
#include "notes/chord.h"
#include "notes/chordrest.h"
#include "cmdstate.h"
#include "core/cvversion.h"
#include "notes/durationelement.h"
#include "model/excerpt.h"
#include "file/imagestore.h"
#include "marks/fermata.h"
#include "undo/insertmstaff.h"
#include "instruments/instrument.h"
#include "instruments/instrumenttemplate.h"
#include "signatures/keysig.h"
#include "model/linkedelements.h"
#include "model/location.h"
#include "text/lyrics.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "model/movements.h"
#include "notes/note.h"
#include "model/page.h"
#include "model/part.h"
#include "notes/pitchspelling.h"
#include "text/rehearsalmark.h"
#include "playback/repeatlist.h"
#include "notes/rest.h"
#include "model/revisions.h"
#include "symbols/scorefont.h"
#include "model/segment.h"
#include "spanners/spanner.h"
#include "model/staff.h"
#include "model/system.h"
#include "maps/tempomap.h"
#include "text/tempotext.h"
#include "text/text.h"
#include "signatures/timesig.h"
#include "maps/timesigmap.h"
#include "undo/undo.h"
#include "undo/notecommands.h"
#include "undo/undocommands.h"
#include "signatures/clef.h"
#include "notes/durationlist.h"
#include "spanners/tie.h"
#include "notes/tuplet.h"
#include "core/cantoviaview.h"
#include "instruments/drumset.h"
#include "editdata.h"
#include "instruments/stringdata.h"
#include "core/utils.h"
#include "marks/layoutbreak.h"
#include "file/xmlwriter.h"
#include "model/element.h"
#include "notes/durationtype.h"
#include "notes/notetype.h"
#include <algorithm>
#include "elementpattern.h"
#include "model/position.h"
#include "model/segmentnav.h"
#include "style/stafftype.h"
#include "spanners/tiesegment.h"
#include "spanners/glissando.h"
#include "spanners/glissandosegment.h"
#include <QBuffer>
#include <QObject>
#include "model/measurebase.h"
#include "file/xmlreader.h"
#include "layout/shape.h"
#include <vector>
#include "edit/edithelpers.h"
#include "transpose.h"
#include "notes/tremolo.h"
#include <map>

namespace Cv {

// ---------------------------------------------------------------------------
// moving notes between voices and staves
// ---------------------------------------------------------------------------

static Chord* newChordLike(Score* score, const ChordRest* cr, int track, Segment* s)
{
    // The result has no notes yet, and setting the parent does not put it into the segment. The
    // caller adds the notes and then hands the chord to undoAddCR. The written duration and the
    // ticks are copied separately, so the new chord takes up the same time as cr.
    Chord* c = new Chord(score);
    c->setTrack(track);
    c->setDurationType(displayedDuration(cr));
    c->setTicks(cr->ticks());
    c->setParent(s);
    return c;
}

// A note with no room in the destination voice stays where it is. In a part
// score a note whose destination track is not mapped is skipped alone.
void Score::changeVoice(int voice)
{
    startCmd();
    // Works on a copy of the selection, because the loop removes selected notes and adds new ones.
    // The new notes are collected in moved and selected once the loop is done.
    const QList<Element*> el = selection().elements();
    std::vector<Element*> moved;
    for (Element* e : el) {
        if (e->type() != ElementType::NOTE) {
            continue;
        }
        Note* note = static_cast<Note*>(e);
        Chord* chord = note->chord();
        // Grace notes are not moved by themselves; they follow when the last note of their chord
        // leaves, further down.
        if (chord->isGrace() || chord->voice() == voice) {
            continue;
        }
        Segment* s = chord->segment();
        Measure* m = s->measure();
        // Read again for each selected note. With a fully selected three-note chord the count is
        // 3, then 2, then 1, and only the last note takes the branch that replaces the chord by a
        // rest.
        const size_t notes = chord->notes().size();
        const int dstTrack = chord->staffIdx() * VOICES + voice;
        ChordRest* dstCR = static_cast<ChordRest*>(s->element(dstTrack));
        if (excerpt()) {
            const QMultiMap<int, int>& tracks = excerpt()->tracks();
            const int key = tracks.key(dstTrack, -1);
            if (tracks.isEmpty() || key == -1) {
                continue;
            }
        }

        Chord* dstChord = nullptr;
        bool created = false;
        // A chord of equal length at the same tick simply takes the note in. This is also how the
        // second and later notes of one chord find the chord that was created for the first.
        if (dstCR && dstCR->type() == ElementType::CHORD && dstCR->globalTicks() == chord->globalTicks()) {
            dstChord = static_cast<Chord*>(dstCR);
        } else if (dstCR && dstCR->type() == ElementType::REST && dstCR->globalTicks() == chord->globalTicks()) {
            dstChord = newChordLike(this, chord, dstTrack, s);
            // The new chord takes over the rest's place in its tuplet, so this must be read before
            // the rest is removed.
            dstChord->setTuplet(dstCR->tuplet());
            undoRemoveElement(dstCR);
            // Without a partner of equal length the note can still move if the destination voice
            // has no chord in the way. A chord inside a tuplet is not tried here, because its
            // length only fits within that tuplet.
            created = true;
        } else if (!chord->tuplet()) {
            // the room between the chords of the destination voice around the chord
            Chord* pchord = nullptr;
            Chord* nchord = nullptr;
            for (Segment* ss = m->first(SegmentType::ChordRest); ss; ss = ss->next(SegmentType::ChordRest)) {
                Element* de = ss->element(dstTrack);
                if (!de || de->type() != ElementType::CHORD) {
                    continue;
                }
                if (ss->tick() < chord->tick()) {
                    pchord = static_cast<Chord*>(de);
                } else if (!nchord) {
                    nchord = static_cast<Chord*>(de);
                }
            }
            // The free room reaches from the end of the last chord before this tick to the next
            // chord, or to the bar lines where there is none. In a 4/4 bar with quarter chords on
            // beats 1 and 4 the gap is 1/4 to 3/4, so a half note on beat 2 fits and a dotted half
            // does not. A chord of another length at the same tick counts as the next one and
            // leaves no room.
            const Fraction gapStart = pchord ? pchord->tick() + pchord->actualTicks() : m->tick();
            const Fraction gapEnd = nchord ? nchord->tick() : m->endTick();
            if (gapStart <= chord->tick() && gapEnd >= chord->tick() + chord->actualTicks()) {
                dstChord = newChordLike(this, chord, dstTrack, s);
                // A voice above the first may have nothing at this segment yet. It is expanded
                // before the gap is made, so that there is something to cut the gap from.
                if (voice && !dstCR) {
                    expandVoice(s, dstTrack);
                }
                makeGapVoice(s, dstTrack, chord->actualTicks(), s->tick());
                created = true;
            }
        }
        if (!dstChord) {
            continue;
        }

        Note* newNote = new Note(*note);
        // The copied note brings its own copy of the outgoing tie. That copy is dropped, because
        // the original tie is hooked onto the new note below and would otherwise exist twice.
        if (Tie* t = newNote->tieFor()) {
            newNote->setTieFor(nullptr);
            delete t;
        }
        newNote->setTieBack(nullptr);
        newNote->setSelected(false);
        newNote->setTrack(dstTrack);
        newNote->setParent(dstChord);
        undoAddElement(newNote);
        moved.push_back(newNote);
        if (created) {
            // The chord enters the segment only now, when it already holds its first note. An
            // existing destination chord is in place and skips this.
            undoAddCR(dstChord, m, s->tick());
        }
        // The existing ties are kept and only their end on this side is changed. This has to
        // happen before the old note is removed, while its tie pointers can still be read. If both
        // tied notes are selected, the second pass finds the tie already starting at the first new
        // note and changes the other end.
        if (Tie* tie = note->tieBack()) {
            undoChangeSpannerElements(tie, tie->startNote(), newNote);
        }
        if (Tie* tie = note->tieFor()) {
            undoChangeSpannerElements(tie, newNote, tie->endNote());
        }

        if (notes > 1) {
            undoRemoveElement(note);
        } else {
            // The last note is leaving, so the source voice gets a rest of the same length and
            // tuplet to keep its time filled. The rest is built before the chord is removed, as it
            // reads its values from it.
            Rest* r = new Rest(this, displayedDuration(chord));
            r->setTicks(chord->ticks());
            r->setTrack(chord->track());
            r->setTuplet(chord->tuplet());
            r->setParent(s);
            // Grace chords move along by copy and removal. Each removal shortens the list, which
            // is what ends this loop, so the copy has to be taken first.
            while (!chord->graceNotes().empty()) {
                Chord* gc = chord->graceNotes().front();
                Chord* ngc = new Chord(*gc);
                undoRemoveElement(gc);
                ngc->setParent(dstChord);
                ngc->setTrack(dstChord->track());
                undoAddElement(ngc);
            }
            undoRemoveElement(chord);
            undoAddCR(r, m, s->tick());
        }
    }
    if (!moved.empty()) {
        deselectAll();
        for (Element* e : moved) {
            select(e, SelectType::ADD, -1);
        }
    }
    masterScore()->setLayoutAll();
    endCmd();
}

// Runs inside the caller's command.
void Score::splitStaff(int staffIdx, int splitPoint)
{
    Staff* st = staff(staffIdx);
    Part* p = st->part();
    Staff* ns = new Staff(this);
    ns->init(st);
    ns->setPart(p);
    // The insert position counts within the part, not the score: if the part begins at staff 2 and
    // staff 3 is split, it is 3 - 2 + 1 = 2. The code below relies on the new staff sitting
    // directly under the old one, at staffIdx + 1.
    undoInsertStaff(ns, staffIdx - Score::staffIdx(p) + 1, false);

    if (Measure* m = firstMeasure()) {
        Clef* clef = new Clef(this);
        clef->setClefType(ClefType::F);
        clef->setTrack((staffIdx + 1) * VOICES);
        Segment* seg = m->getSegmentR(SegmentType::HeaderClef, Fraction(0, 1));
        clef->setParent(seg);
        undoAddElement(clef);
        clef->layout();
    }
    undoChangeKeySig(ns, Fraction(0, 1), st->keySigEvent(Fraction(0, 1)));

    masterScore()->rebuildMidiMapping();
    masterScore()->setInstrumentsChanged(true);
    select(nullptr, SelectType::SINGLE, 0);

    const int strack = staffIdx * VOICES;
    const int dtrack = (staffIdx + 1) * VOICES;
    // Maps a source tuplet to its copy on the new staff, so that members met in later segments
    // join the same copy instead of each getting one of its own.
    std::map<Tuplet*, Tuplet*> tupletMap;
    std::map<Note*, std::pair<Tie*, Note*>> tieMap;  // end note of a tie -> (tie, copy of its start)
    // the tie recorded for the source note end, if any, made again between
    // the copies; the old one goes when its start note left the staff
    const auto tieCopies = [this, &tieMap](Note* end, Note* endCopy, bool keepOld) {
        // An entry is made when a tie's start note is copied and used up when its end note is
        // copied too. If the end note stays on the upper staff the entry is left unused, and no
        // tie is made between the staves.
        auto ti = tieMap.find(end);
        if (ti == tieMap.end()) {
            return;
        }
        Tie* old = ti->second.first;
        Tie* tie = new Tie(*old);
        tie->setStartNote(ti->second.second);
        tie->setEndNote(endCopy);
        tie->setTrack(endCopy->track());
        tie->setParent(ti->second.second);
        undoAddElement(tie);
        // removing the start note may have taken the old tie already
        if (!keepOld && old->startNote() && old->startNote()->tieFor() == old) {
            undoRemoveElement(old);
        }
        tieMap.erase(ti);
    };

    // Walks the score in time order, so a tie's start is met before its end in a later segment.
    // For each voice the lower staff receives either a chord with the low notes or a rest, which
    // keeps both staves filled over the same time.
    for (Segment* s = firstSegment(SegmentType::ChordRest); s; s = s->next1(SegmentType::ChordRest)) {
        for (int voice = 0; voice < VOICES; ++voice) {
            Element* e = s->element(strack + voice);
            if (!e) {
                continue;
            }
            ChordRest* cr = static_cast<ChordRest*>(e);
            Tuplet* srcTuplet = cr->tuplet();
            Tuplet* dstTuplet = nullptr;
            if (srcTuplet) {
                auto i = tupletMap.find(srcTuplet);
                if (i != tupletMap.end()) {
                    dstTuplet = i->second;
                } else {
                    dstTuplet = new Tuplet(*srcTuplet);
                    dstTuplet->setTrack(dtrack + voice);
                    tupletMap[srcTuplet] = dstTuplet;
                }
            }
            if (cr->type() == ElementType::REST) {
                addRest(s, dtrack + voice, cr->durationType(), dstTuplet);
                continue;
            }
            Chord* c = static_cast<Chord*>(cr);
            std::vector<Note*> removed;
            // The chord's note list is copied, and the moved notes are only gathered in removed.
            // They are taken out after the loop, because the ties of the source notes are still
            // needed while the copies are made.
            const std::vector<Note*> nl = c->notes();
            for (Note* note : nl) {
                // The split point itself belongs to the upper staff: with a split point of 60,
                // pitch 60 stays and 59 moves down.
                if (note->pitch() >= splitPoint) {
                    continue;
                }
                // Empty for the first low note of this chord. Later low notes find the chord that
                // was added for the first and join it.
                Chord* dc = static_cast<Chord*>(s->element(dtrack + voice));
                if (!dc) {
                    dc = new Chord(*c);
                    // Copying the chord also copied its notes, high ones included. They are
                    // cleared out here and the low notes are added one at a time below; what is
                    // wanted from the copy is the rest of the chord, such as its grace notes. The
                    // loop runs over a copy of the list because remove shortens it.
                    for (Note* n : std::vector<Note*>(dc->notes())) {
                        dc->remove(n);
                        delete n;
                    }
                    dc->setTuplet(dstTuplet);
                    dc->setTrack(dtrack + voice);
                    dc->setParent(s);
                    // the grace notes' copies are tied as their notes are:
                    // to the copies of the notes their ties end on
                    std::vector<std::pair<Note*, Note*>> graceNotes;  // (source, copy)
                    for (size_t g = 0; g < c->graceNotes().size() && g < dc->graceNotes().size(); ++g) {
                        const std::vector<Note*>& src = c->graceNotes()[g]->notes();
                        const std::vector<Note*>& dst = dc->graceNotes()[g]->notes();
                        for (size_t i = 0; i < src.size() && i < dst.size(); ++i) {
                            if (Tie* t = dst[i]->tieFor()) {
                                dst[i]->setTieFor(nullptr);
                                delete t;
                            }
                            dst[i]->setTieBack(nullptr);
                            graceNotes.emplace_back(src[i], dst[i]);
                        }
                    }
                    undoAddElement(dc);
                    // Three passes in a fixed order: first the ties that arrive from earlier
                    // chords are closed, then the ties leaving these grace notes are recorded,
                    // then those that end within the same group are closed. Ties from a grace note
                    // to a main note stay recorded until that note is copied below.
                    for (const auto& [src, copy] : graceNotes) {
                        // a tie into a grace note left the staff with its start
                        tieCopies(src, copy, false);
                    }
                    for (const auto& [src, copy] : graceNotes) {
                        if (Tie* tie = src->tieFor(); tie && tie->endNote()) {
                            tieMap[tie->endNote()] = { tie, copy };
                        }
                    }
                    for (const auto& [src, copy] : graceNotes) {
                        // grace notes tied to each other stay tied on both staves
                        tieCopies(src, copy, true);
                    }
                }
                Note* nn = new Note(*note);
                if (Tie* t = nn->tieFor()) {
                    nn->setTieFor(nullptr);
                    delete t;
                }
                nn->setTieBack(nullptr);
                // Recorded under the end note, which is the key tieCopies looks up when that note
                // is reached in its turn.
                if (Tie* tie = note->tieFor()) {
                    tieMap[tie->endNote()] = { tie, nn };
                }
                nn->setTrack(dtrack + voice);
                dc->add(nn);
                nn->updateLine();
                removed.push_back(note);
                tieCopies(note, nn, false);
            }
            for (Note* n : removed) {
                undoRemoveElement(n);
            }
            // No note is left on the upper staff, so the chord itself goes. Spanners attached to
            // it are first moved one staff down, which is VOICES tracks, and lose their pointer to
            // the chord, since that would otherwise refer to an element no longer in the score.
            // Start and end are handled separately, as a spanner may have just one end here.
            if (!removed.empty() && c->notes().empty()) {
                for (const auto& i : spannerMap().map()) {
                    Spanner* sp = i.second;
                    if (sp->startElement() == c) {
                        sp->undoChangeProperty(Pid::TRACK, sp->track() + VOICES);
                        for (ScoreElement* se : sp->linkList()) {
                            static_cast<Spanner*>(se)->setStartElement(nullptr);
                        }
                    }
                    if (sp->endElement() == c) {
                        sp->undoChangeProperty(Pid::SPANNER_TRACK2, sp->track2() + VOICES);
                        for (ScoreElement* se : sp->linkList()) {
                            static_cast<Spanner*>(se)->setEndElement(nullptr);
                        }
                    }
                }
                // Read before the chord is removed; the rest that fills its place needs the same
                // duration.
                const TDuration d = c->durationType();
                undoRemoveElement(c);
                addRest(s, strack + voice, d, srcTuplet);
            }
            // Nothing went down, so the lower staff gets a rest of the chord's length in this
            // voice.
            if (removed.empty()) {
                addRest(s, dtrack + voice, c->durationType(), dstTuplet);
            }
        }
    }
}


// ---------------------------------------------------------------------------
// cloning a voice
// ---------------------------------------------------------------------------

// Linked copies go straight into their segments (the caller takes them out
// again); plain copies are added through undo.
void Score::cloneVoice(int fromTrack, int toTrack, Segment* startSeg, const Fraction& endTick, bool link,
                       bool spanner)
{
    // The source is read through startSeg, which may lie in another score, while copies go into
    // this one. The two are matched by tick: each source segment's tick finds the bar here. The
    // range is half open, so a segment at endTick is not copied. Ties, tuplets and tremolos can
    // span several segments and are therefore tracked in the variables declared here, outside the
    // loop.
    const Fraction start = startSeg->tick();
    std::map<Tie*, Tie*> tieMap;
    // a source tie -> the copies of its start and end note
    std::map<Tie*, std::pair<Note*, Note*>> plainTies;
    std::map<Tuplet*, Tuplet*> tupletMap;
    Tremolo* tremolo = nullptr;
    const auto copyOf = [link](Element* e) { return link ? e->linkedClone() : e->clone(); };
    const auto tupletCopy = [&](Tuplet* t, Measure* bar) {
        auto i = tupletMap.find(t);
        // Members of one source tuplet share a single copy. It is created when the first of them
        // is reached.
        if (i != tupletMap.end()) {
            return i->second;
        }
        Tuplet* nt = static_cast<Tuplet*>(copyOf(t));
        nt->setScore(this);
        nt->setTuplet(nullptr);
        nt->setTrack(toTrack);
        nt->setParent(bar);
        tupletMap[t] = nt;
        return nt;
    };

    for (Segment* seg = startSeg; seg && seg->tick() < endTick; seg = seg->next1()) {
        Measure* bar = tick2measure(seg->tick());
        if (!bar) {
            break;
        }
        Element* src = seg->element(fromTrack);
        // A whole-measure rest is copied into the first voice of a staff only; in the other voices
        // the bar stays without it.
        const bool measureRest = src && src->type() == ElementType::REST
                                 && static_cast<ChordRest*>(src)->durationType().isMeasure();
        if (src && src->isChordRest() && !src->generated() && !(measureRest && toTrack % VOICES)) {
            ChordRest* scr = static_cast<ChordRest*>(src);
            ChordRest* dup = static_cast<ChordRest*>(copyOf(src));
            dup->setTrack(toTrack);
            if (!(toTrack % VOICES) && dup->type() == ElementType::REST) {
                static_cast<Rest*>(dup)->setGap(false);
            }
            dup->setScore(this);

            Beam* sb = scr->beam();
            if (sb && !sb->empty() && sb->elements().front() == scr) {
                Beam* b = new Beam(*sb);
                // The copied beam still lists the source's members; they are dropped before the
                // copy is added. Only the element at the head of the source beam brings a beam
                // along.
                b->clear();
                b->setTrack(toTrack);
                b->setScore(this);
                b->add(dup);
            }

            dup->setTuplet(nullptr);
            if (Tuplet* st = scr->tuplet()) {
                st->setTrack(fromTrack);
                Tuplet* dt = tupletCopy(st, bar);
                Tuplet* inner = dt;
                // Rebuilds the nesting from the inside out: the copy of each tuplet is put into
                // the copy of the one around it. For a triplet inside a quintuplet the triplet's
                // copy is added to the quintuplet's, and the chord itself goes into the triplet's
                // copy.
                for (Tuplet* outer = st->tuplet(); outer; outer = outer->tuplet()) {
                    Tuplet* oc = tupletCopy(outer, bar);
                    oc->add(inner);
                    inner = oc;
                }
                dt->add(dup);
            }

            if (dup->type() == ElementType::CHORD) {
                Chord* sc = static_cast<Chord*>(scr);
                Chord* dc = static_cast<Chord*>(dup);
                const Staff* dstaff = staff(toTrack / VOICES);
                // The first spelling is taken over unchanged, the second is worked out for the
                // instrument of the destination staff, which may differ from the source's. The
                // interval is flipped to go the other way: a transposition of a whole tone down
                // becomes a whole tone up, and a C gets D as its second spelling. Without a staff
                // the interval is zero and both spellings are equal.
                Interval v = dstaff ? dstaff->part()->instrument(seg->tick())->transpose() : Interval();
                v.flip();
                // the notes of the grace chords are copied along with the
                // chord's own and tied the same way
                std::vector<std::pair<Note*, Note*>> notes;
                const auto pairNotes = [&notes](const Chord* from, const Chord* to) {
                    for (size_t i = 0; i < from->notes().size() && i < to->notes().size(); ++i) {
                        notes.emplace_back(from->notes()[i], to->notes()[i]);
                    }
                };
                // Notes are paired by position, so grace chords are only paired when both chords
                // have the same number of them.
                if (sc->graceNotes().size() == dc->graceNotes().size()) {
                    for (size_t i = 0; i < sc->graceNotes().size(); ++i) {
                        pairNotes(sc->graceNotes()[i], dc->graceNotes()[i]);
                    }
                }
                pairNotes(sc, dc);
                for (const auto& [sn, dn] : notes) {
                    dn->setTpc1(sn->tpc1());
                    dn->setTpc2(v.isZero() ? sn->tpc1() : transposeTpc(sn->tpc1(), v, true));
                    // the plain copy the chord made of the tie is replaced
                    delete dn->tieFor();
                    dn->setTieFor(nullptr);
                    if (!link) {
                        // tied once both notes are in: through undo, which
                        // ties their copies on the linked staves as well
                        if (Tie* tf = sn->tieFor()) {
                            plainTies[tf].first = dn;
                        }
                        if (Tie* tb = sn->tieBack()) {
                            plainTies[tb].second = dn;
                        }
                    } else if (Tie* tf = sn->tieFor()) {
                        // linked below, once its end is known
                        Tie* t = tf->clone();
                        t->setAutoplace(true);
                        t->setScore(this);
                        dn->setTieFor(t);
                        t->setStartNote(dn);
                        t->setTrack(dn->track());
                        // The end is set to the start note as a marker for "not found yet". The
                        // loop below or a later chord replaces it with the real end, and the check
                        // after the main loop recognises a tie that still ends where it starts.
                        t->setEndElement(dn);
                        tieMap[tf] = t;
                    }
                }
                // a grace note's tie ends on a note of the same chord
                for (const auto& [sn, dn] : notes) {
                    if (Tie* tb = link ? sn->tieBack() : nullptr) {
                        auto ti = tieMap.find(tb);
                        if (ti != tieMap.end()) {
                            dn->setTieBack(ti->second);
                            ti->second->setEndElement(dn);
                        }
                    }
                    // Spanners between notes are copied on reaching their end note, since the copy
                    // of the start note is then already in place. If no start note is found for
                    // the copy, the spanner is left out.
                    for (Spanner* sp : sn->spannerBack()) {
                        if (Note* startNote = Spanner::startElementFromSpanner(sp, dn)) {
                            Spanner* ns = static_cast<Spanner*>(copyOf(sp));
                            ns->setNoteSpan(startNote, dn);
                            addElement(ns);
                        }
                    }
                }
                Tremolo* tr = sc->tremolo();
                if (tr && tr->twoNotes()) {
                    // A tremolo between two chords must be one object shared by both copies. The
                    // first chord's copy supplies it, with the second chord open, and it is kept
                    // in tremolo until the loop reaches that second chord. There it replaces the
                    // tremolo that came with the second copy.
                    if (tr->chord1() == sc && dc->tremolo()) {
                        tremolo = dc->tremolo();
                        tremolo->setScore(this);
                        tremolo->setParent(dc);
                        tremolo->setTrack(toTrack);
                        tremolo->setChords(dc, nullptr);
                    } else if (tr->chord2() == sc && tremolo) {
                        Tremolo* spare = dc->tremolo();
                        tremolo->setChord2(dc);
                        dc->setTremolo(tremolo);
                        // a linked spare is still referred to by its Link command
                        if (!link && spare != tremolo) {
                            delete spare;
                        }
                    }
                }
            }

            if (link) {
                // The segment is asked for by its offset in the bar: with the bar starting at 4/4
                // and the source at 5/4 the offset is 1/4.
                bar->getSegmentR(seg->segmentType(), seg->tick() - bar->tick())->add(dup);
            } else {
                undoAddCR(dup, bar, seg->tick());
            }
        }

        if (fromTrack % VOICES && !(toTrack % VOICES)) {
            // voice 1 of a bar the source leaves empty gets a measure rest
            Segment* fs = bar->first(SegmentType::ChordRest);
            const Element* first = fs ? fs->element(fromTrack) : nullptr;
            const bool copied = first && first->isChordRest() && !first->generated();
            // Tested for each segment of the bar, but the rest is added only once: after that the
            // first segment has an element on the destination track. The test must follow the
            // copying above, so that a copy just placed there is seen.
            if (!fs || !(fs->element(toTrack) || copied)) {
                Rest* r = new Rest(this, TDuration(TDuration::DurationType::V_MEASURE));
                r->setTicks(bar->ticks());
                r->setTrack(toTrack);
                if (link) {
                    bar->getSegmentR(SegmentType::ChordRest, Fraction(0, 1))->add(r);
                } else {
                    undoAddCR(r, bar, bar->tick());
                }
            }
        }
    }

    // a tie whose end note was not copied along goes: ending on its own
    // start it would tie the note to itself. The others join their source's
    // links through undo.
    for (const auto& i : tieMap) {
        Tie* t = i.second;
        if (t->endElement() == t->startElement()) {
            t->startNote()->setTieFor(nullptr);
            delete t;
        } else {
            undo(new Link(t, i.first));
        }
    }

    for (const auto& i : plainTies) {
        Note* startNote = i.second.first;
        Note* endNote = i.second.second;
        // Only one end lay within the copied range, for example when the tie crosses the end of
        // it, so there is nothing to tie.
        if (!startNote || !endNote) {
            continue;
        }
        Tie* t = i.first->clone();
        t->setScore(this);
        t->setStartNote(startNote);
        t->setEndNote(endNote);
        t->setTrack(startNote->track());
        t->setTick(startNote->chord()->tick());
        // The length is the distance between the two chords: from a chord at 1/4 to one at 3/4 it
        // is 2/4.
        t->setTicks(endNote->chord()->tick() - startNote->chord()->tick());
        undoAddElement(t);
    }

    // The flag covers slurs only. Ties and spanners between notes are copied either way, which is
    // why this return comes after them.
    if (!spanner) {
        return;
    }
    std::vector<Spanner*> slurs;
    // The slurs are gathered first and added afterwards, because adding one can change the spanner
    // map being searched when source and destination are the same score.
    for (const auto& i : startSeg->score()->spannerMap().findOverlapping(start.ticks(), endTick.ticks())) {
        slurs.push_back(i.value);
    }
    for (Spanner* sp : slurs) {
        // A slur has to lie wholly inside the range and on the source track. For a range from 0 to
        // 4/4, one from 1/4 to 3/4 is copied, while one that ends on the chord at 4/4 is not.
        if (sp->type() != ElementType::SLUR || sp->tick() < start || sp->tick2() >= endTick
            || sp->track() != fromTrack || sp->effectiveTrack2() != fromTrack) {
            continue;
        }
        Spanner* ns = static_cast<Spanner*>(copyOf(sp));
        ns->setScore(this);
        ns->setParent(nullptr);
        ns->setTrack(toTrack);
        ns->setTrack2(toTrack);
        // The copy must not go on pointing at the source's chords, so both ends are cleared and
        // then looked up again on the destination track. An end that was not set in the source
        // stays null.
        ns->setStartElement(nullptr);
        ns->setEndElement(nullptr);
        if (sp->startElement()) {
            ns->setStartElement(linkedCopyOnTrack(sp->startElement(), this, toTrack));
        }
        if (sp->endElement()) {
            ns->setEndElement(linkedCopyOnTrack(sp->endElement(), this, toTrack));
        }
        undo(new AddElement(ns));
    }
}


// ---------------------------------------------------------------------------
// exchanging voices
// ---------------------------------------------------------------------------

void Score::cmdExchangeVoice(int voiceA, int voiceB)
{
    if (!selection().isRange()) {
        Canzo::_error = 6;
        return;
    }
    // The exchange is driven from the main score; undoExchangeVoice reaches the parts through the
    // linked staves.
    if (excerpt()) {
        return;
    }
    const Fraction fromTick = selection().tickStart();
    const Fraction toTick = selection().tickEnd();
    Measure* m = tick2measure(fromTick);
    Measure* toBar = tick2measure(toTick);
    if (!m) {
        return;
    }
    // the end is exclusive
    if (toBar && toBar->tick() < toTick) {
        toBar = toBar->nextMeasure();
    }
    for (; m && !(toBar && m->tick() == toBar->tick()); m = m->nextMeasure()) {
        undoExchangeVoice(m, voiceA, voiceB, selection().staffStart(), selection().staffEnd());
    }
}

// Exchanges the voices in this score first, then brings each linked staff in line, and last
// repairs the first voice if it took part. The order matters: the repair reads the tracks as they
// are after the exchange. endStaff is exclusive.
void Score::undoExchangeVoice(Measure* measure, int voiceA, int voiceB, int firstStaff, int endStaff)
{
    const Fraction tick = measure->tick();
    const int shift = voiceB - voiceA;
    for (int staffIdx = firstStaff; staffIdx < endStaff; ++staffIdx) {
        QList<Staff*> staves;
        for (Staff* st : staff(staffIdx)->staffList()) {
            if (!staves.contains(st)) {
                staves.append(st);
            }
        }
        const int trackA = staffIdx * VOICES + voiceA;
        const int trackB = staffIdx * VOICES + voiceB;
        undo(new ExchangeVoice(measure, trackA, trackB, staffIdx));

        for (Staff* st : staves) {
            Score* sc = st->score();
            const int baseTrack = st->idx() * VOICES;
            // The part has its own measures, so its bar is found by the tick.
            Measure* partBar = sc->tick2measure(tick);
            if (!partBar) {
                continue;
            }
            // A main track can be shown on several staves of a part; only the tracks on the staff
            // at hand are treated in this round.
            auto lies = [baseTrack](int t) { return t >= baseTrack && t < baseTrack + VOICES; };
            if (sc->excerpt() && !sc->excerpt()->tracks().isEmpty()) {
                // The map leads from a main track to the part tracks showing it, and key goes the
                // other way. Exchanging voices 0 and 1 on staff 0 gives trackA 0, trackB 1 and
                // shift 1: a part track with main track 0 looks for its partner among the tracks
                // mapped from 1.
                const QMultiMap<int, int>& map = sc->excerpt()->tracks();
                QList<int> listA = map.values(trackA);
                QList<int> listB = map.values(trackB);
                auto mainTrack = [&map](int partTrack) { return map.key(partTrack, -1); };
                // Loops over a copy, because tracks without a partner are taken out of listA
                // inside the loop.
                for (int pa : QList<int>(listA)) {
                    if (!lies(pa)) {
                        continue;
                    }
                    const int main = mainTrack(pa);
                    bool exchanged = false;
                    for (int t : map.values(main + shift)) {
                        if (lies(t) && listB.contains(t)) {
                            sc->undo(new ExchangeVoice(partBar, pa, t, st->idx()));
                            exchanged = true;
                        }
                    }
                    // the destination voice is missing in this part
                    if (!exchanged) {
                        // The part shows this voice without its counterpart, so nothing can be
                        // swapped within the part and the music has to come from the main score.
                        sc->undo(new CloneVoice(measure->first(), partBar->endTick(), partBar->first(), main, pa,
                                                main + shift, true));
                        listA.removeAll(pa);
                    }
                }
                // Tracks whose partner is in the part were exchanged in the first loop, so this
                // one only looks for those without. Exchanging a pair here again would turn it
                // back.
                for (int pb : QList<int>(listB)) {
                    if (!lies(pb)) {
                        continue;
                    }
                    const int main = mainTrack(pb);
                    bool found = false;
                    for (int t : map.values(main - shift)) {
                        found = found || (lies(t) && listA.contains(t));
                    }
                    // the source voice is missing in this part
                    if (!found) {
                        sc->undo(new CloneVoice(measure->first(), partBar->endTick(), partBar->first(), main, pb,
                                                main - shift, true));
                        listB.removeAll(pb);
                    }
                }
            } else if (st != staff(staffIdx)) {
                sc->undo(new ExchangeVoice(partBar, baseTrack + voiceA, baseTrack + voiceB, st->idx()));
            }
        }
    }

    // The other voices may have holes, so an exchange that leaves the first voice alone needs no
    // repair.
    if (voiceA != 0 && voiceB != 0) {
        return;
    }
    // voice 1 is kept complete
    for (int staffIdx = firstStaff; staffIdx < endStaff; ++staffIdx) {
        const int track = staffIdx * VOICES;
        // End of the music seen so far in the first voice. With quarters at 1/4 and 3/4 of a 4/4
        // bar, rests are set at 0 and at 2/4, each 1/4 long, and the last quarter reaches the
        // bar's end.
        Fraction reached = tick;
        for (Segment* s = measure->first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
            Element* e = s->element(track);
            if (!e || !e->isChordRest()) {
                continue;
            }
            ChordRest* cr = static_cast<ChordRest*>(e);
            if (cr->type() == ElementType::REST && static_cast<Rest*>(cr)->isGap()) {
                // Gap rests are allowed in the other voices; one that has come into the first
                // voice is turned into an ordinary rest.
                cr->undoChangeProperty(Pid::GAP, false);
            }
            if (reached < s->tick()) {
                setRest(reached, track, s->tick() - reached, false, nullptr);
            }
            reached = s->tick() + cr->actualTicks();
        }
        // Fills what is missing up to the bar line. If the voice is empty, reached is still the
        // start of the bar and the rest covers all of it.
        if (reached < measure->endTick()) {
            setRest(reached, track, measure->endTick() - reached, false, nullptr);
        }
    }
}

}  // namespace Cv
