// Moving notes to another voice, and splitting a staff into two.

#include "score.h"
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
#include "accidental.h"
#include "beam.h"
#include "breath.h"
#include "canzo.h"
#include "undo/changeelement.h"
#include "undo/changekeysig.h"
#include "undo/changespannerelements.h"
#include "undo/changestyleval.h"
#include "chord.h"
#include "chordrest.h"
#include "cmdstate.h"
#include "cvversion.h"
#include "durationelement.h"
#include "excerpt.h"
#include "file/imagestore.h"
#include "fermata.h"
#include "undo/insertmstaff.h"
#include "instrument.h"
#include "instrumenttemplate.h"
#include "keysig.h"
#include "linkedelements.h"
#include "location.h"
#include "lyrics.h"
#include "masterscore.h"
#include "measure.h"
#include "movements.h"
#include "note.h"
#include "page.h"
#include "part.h"
#include "pitchspelling.h"
#include "rehearsalmark.h"
#include "repeatlist.h"
#include "rest.h"
#include "revisions.h"
#include "scorefont.h"
#include "segment.h"
#include "spanner.h"
#include "staff.h"
#include "system.h"
#include "tempomap.h"
#include "tempotext.h"
#include "text.h"
#include "timesig.h"
#include "timesigmap.h"
#include "undo/undo.h"
#include "undo/undocommands.h"
#include "clef.h"
#include "durationlist.h"
#include "tie.h"
#include "tuplet.h"
#include "cantoviaview.h"
#include "drumset.h"
#include "editdata.h"
#include "stringdata.h"
#include "utils.h"
#include "layoutbreak.h"
#include "xmlwriter.h"
#include "element.h"
#include "durationtype.h"
#include "notetype.h"
#include <algorithm>
#include "elementpattern.h"
#include "position.h"
#include "segmentnav.h"
#include "stafftype.h"
#include "tiesegment.h"
#include "glissando.h"
#include "glissandosegment.h"
#include <QBuffer>
#include <QObject>
#include "measurebase.h"
#include "xmlreader.h"
#include "shape.h"
#include <vector>
#include "edit/edithelpers.h"

namespace Cv {

// ---------------------------------------------------------------------------
// moving notes between voices and staves
// ---------------------------------------------------------------------------

static Chord* newChordLike(Score* score, const ChordRest* cr, int track, Segment* s)
{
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
    const QList<Element*> el = selection().elements();
    std::vector<Element*> moved;
    for (Element* e : el) {
        if (e->type() != ElementType::NOTE) {
            continue;
        }
        Note* note = static_cast<Note*>(e);
        Chord* chord = note->chord();
        if (chord->isGrace() || chord->voice() == voice) {
            continue;
        }
        Segment* s = chord->segment();
        Measure* m = s->measure();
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
        if (dstCR && dstCR->type() == ElementType::CHORD && dstCR->globalTicks() == chord->globalTicks()) {
            dstChord = static_cast<Chord*>(dstCR);
        } else if (dstCR && dstCR->type() == ElementType::REST && dstCR->globalTicks() == chord->globalTicks()) {
            dstChord = newChordLike(this, chord, dstTrack, s);
            dstChord->setTuplet(dstCR->tuplet());
            undoRemoveElement(dstCR);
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
            const Fraction gapStart = pchord ? pchord->tick() + pchord->actualTicks() : m->tick();
            const Fraction gapEnd = nchord ? nchord->tick() : m->endTick();
            if (gapStart <= chord->tick() && gapEnd >= chord->tick() + chord->actualTicks()) {
                dstChord = newChordLike(this, chord, dstTrack, s);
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
            undoAddCR(dstChord, m, s->tick());
        }
        if (Tie* tie = note->tieBack()) {
            undoChangeSpannerElements(tie, tie->startNote(), newNote);
        }
        if (Tie* tie = note->tieFor()) {
            undoChangeSpannerElements(tie, newNote, tie->endNote());
        }

        if (notes > 1) {
            undoRemoveElement(note);
        } else {
            Rest* r = new Rest(this, displayedDuration(chord));
            r->setTicks(chord->ticks());
            r->setTrack(chord->track());
            r->setTuplet(chord->tuplet());
            r->setParent(s);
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
    std::map<Tuplet*, Tuplet*> tupletMap;
    std::map<Note*, std::pair<Tie*, Note*>> tieMap;  // end note of a tie -> (tie, copy of its start)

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
            const std::vector<Note*> nl = c->notes();
            for (Note* note : nl) {
                if (note->pitch() >= splitPoint) {
                    continue;
                }
                Chord* dc = static_cast<Chord*>(s->element(dtrack + voice));
                if (!dc) {
                    dc = new Chord(*c);
                    for (Note* n : std::vector<Note*>(dc->notes())) {
                        dc->remove(n);
                        delete n;
                    }
                    dc->setTuplet(dstTuplet);
                    dc->setTrack(dtrack + voice);
                    dc->setParent(s);
                    undoAddElement(dc);
                }
                Note* nn = new Note(*note);
                if (Tie* t = nn->tieFor()) {
                    nn->setTieFor(nullptr);
                    delete t;
                }
                nn->setTieBack(nullptr);
                if (Tie* tie = note->tieFor()) {
                    tieMap[tie->endNote()] = { tie, nn };
                }
                nn->setTrack(dtrack + voice);
                dc->add(nn);
                nn->updateLine();
                removed.push_back(note);
                auto ti = tieMap.find(note);
                if (ti != tieMap.end()) {
                    Tie* old = ti->second.first;
                    Tie* tie = new Tie(*old);
                    tie->setStartNote(ti->second.second);
                    tie->setEndNote(nn);
                    tie->setTrack(nn->track());
                    tie->setParent(ti->second.second);
                    undoAddElement(tie);
                    // removing the start note may have taken the old tie already
                    if (old->startNote() && old->startNote()->tieFor() == old) {
                        undoRemoveElement(old);
                    }
                    tieMap.erase(ti);
                }
            }
            for (Note* n : removed) {
                undoRemoveElement(n);
            }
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
                const TDuration d = c->durationType();
                undoRemoveElement(c);
                addRest(s, strack + voice, d, srcTuplet);
            }
            if (removed.empty()) {
                addRest(s, dtrack + voice, c->durationType(), dstTuplet);
            }
        }
    }
}


}  // namespace Cv
