// Chords, rests, notes, lyrics and tuplets of older files: durations in
// ticks, beams, tuplets and slurs by id, old accidental and head numbers,
// note-anchored lines whose end may come first.

#include "notes/accidental.h"
#include "notes/chord.h"
#include "marks/chordline.h"
#include "file/read206.h"
#include "text/fingering.h"
#include "spanners/glissando.h"
#include "marks/image.h"
#include "text/lyrics.h"
#include "notes/note.h"
#include "notes/rest.h"
#include "model/score.h"
#include "model/segment.h"
#include "spanners/slur.h"
#include "model/staff.h"
#include "symbols/sym.h"
#include "text/text.h"
#include "spanners/textline.h"
#include "spanners/tie.h"
#include "notes/tuplet.h"
#include "undo/undo.h"
#include "xmlreader.h"

namespace Cv {

namespace {

// A "Slur" reference inside a chord or rest: start or stop of a slur read
// before, by id; a stop before its slur is kept as pending end values.
void readSlurReference206(XmlReader& e, ChordRest* cr)
{
    // An id of 0 counts as not given; the reference then names its slur by number.
    int id = e.intAttribute("id");
    if (id == 0) {
        id = e.intAttribute("number");
    }
    const QString type = e.attribute("type");
    Spanner* sp = e.findSpanner(id);
    // A start whose slur is not known is dropped. A stop leaves its tick and track under the id,
    // and readOldMeasureSpanner fetches them with spannerValues once it has read the slur.
    if (!sp) {
        if (type == "stop") {
            e.addSpannerValues({ id, e.tick(), cr->track() });
        }
    } else if (type == "start") {
        // a stop read first set the end from the invalid start tick: keep that end
        const bool stopFirst = sp->ticks() > Fraction(0, 1) && sp->tick() == Fraction(-1, 1);
        // The end has to be taken before setTick moves the start. A stop at 3/4 read while the
        // start was still -1/1 made a length of 7/4; with the start moved to 1/4 that length would
        // end at 2/1, so 3/4 is saved and set again.
        const Fraction end = sp->tick2();
        sp->setTick(e.tick());
        if (stopFirst) {
            sp->setTick2(end);
        }
        sp->setTrack(cr->track());
        if (sp->type() == ElementType::SLUR) {
            sp->setStartElement(cr);
        }
        if (e.pasteMode()) {
            // When pasting, the slur may have copies on linked staves, and they get the same
            // start. The link list holds sp itself, which is skipped. A copy on whose staff cr has
            // no linked chord or rest gets the new tick but keeps its track and start element.
            for (ScoreElement* se : sp->linkList()) {
                Spanner* ls = static_cast<Spanner*>(se);
                if (ls == sp) {
                    continue;
                }
                ls->setTick(sp->tick());
                if (ChordRest* l = cr->linkedOnStaffOf(ls)) {
                    ls->setTrack(l->track());
                    if (ls->type() == ElementType::SLUR) {
                        ls->setStartElement(l);
                    }
                }
            }
        }
    } else if (type == "stop") {
        sp->setTick2(e.tick());
        sp->setTrack2(cr->track());
        if (sp->type() == ElementType::SLUR) {
            sp->setEndElement(cr);
        }
        if (sp->startElement()) {
            sp->setTrack(sp->startElement()->track());
        }
        if (e.pasteMode()) {
            for (ScoreElement* se : sp->linkList()) {
                Spanner* ls = static_cast<Spanner*>(se);
                if (ls == sp) {
                    continue;
                }
                // The end of a copy is counted from its own start with the length of sp, not taken
                // from the reader's tick.
                ls->setTick2(ls->tick() + sp->ticks());
                if (ChordRest* l = cr->linkedOnStaffOf(ls)) {
                    ls->setTrack2(l->track());
                    if (ls->type() == ElementType::SLUR) {
                        ls->setEndElement(l);
                    }
                }
            }
        }
    }
    // The reference is used for its attributes alone, so one step takes the reader from its start
    // tag to its end tag, where the caller's loop goes on.
    e.readNext();
}

void readImage206(XmlReader& e, Element* owner)
{
    if (Canzo::noImages) {
        e.skipCurrentElement();
        return;
    }
    Image* image = new Image(owner->score());
    image->setTrack(e.track());
    image->read(e);
    owner->add(image);
}

// The note is already counted by the reader when it is pasted into a staff
// with linked copies; lines anchored to it are then dropped.
bool pastingIntoLinkedStaff206(XmlReader& e, const Note* n)
{
    return e.pasteMode() && n->staff() && n->staff()->links();
}

// An "endSpanner" inside a note.
void readNoteEndSpanner206(XmlReader& e, Note* n)
{
    const int id = e.intAttribute("id");
    Spanner* sp = e.findSpanner(id);
    if (sp) {
        sp->setEndElement(n);
        if (sp->type() == ElementType::TIE) {
            n->setTieBack(static_cast<Tie*>(sp));
        } else {
            if (sp->type() == ElementType::GLISSANDO && n->chord()) {
                n->chord()->setEndsGlissando(true);
            }
            n->addSpannerBack(sp);
        }
        e.removeSpanner(sp);
    } else if (id != -1 && n->staff() && !pastingIntoLinkedStaff206(e, n)) {
        // the start comes later: a placeholder holds the end
        TextLine* placeholder = new TextLine(n->score());
        // With its tick at 0 the placeholder's length equals the end tick: an end at 5/4 is held
        // as 0 plus 5/4, and readNoteLine206 adds the two to get 5/4 back. The real line is not
        // known yet, so a plain TextLine stands in for glissandos too.
        placeholder->setAnchor(Spanner::Anchor::NOTE);
        placeholder->setEndElement(n);
        placeholder->setTrack2(n->track());
        placeholder->setTick(Fraction(0, 1));
        placeholder->setTick2(e.tick());
        e.addSpanner(id, placeholder);
    }
    e.readNext();
}

// A "TextLine" or "Glissando" starting at a note.
void readNoteLine206(XmlReader& e, Note* n)
{
    Spanner* sp = static_cast<Spanner*>(Element::name2Element(e.name(), n->score()));
    Spanner* placeholder = e.findSpanner(e.intAttribute("id"));
    // The end was read first: end element, track and tick move from the placeholder to the real
    // line, and the end note gets the line it could not be given before. The placeholder has to
    // leave the reader before it is deleted, or the reader would hold a dead pointer.
    if (placeholder && placeholder->endElement()) {
        sp->setAnchor(Spanner::Anchor::NOTE);
        sp->setEndElement(placeholder->endElement());
        sp->setTrack2(placeholder->track2());
        sp->setTick(e.tick());
        sp->setTick2(placeholder->tick() + placeholder->ticks());
        if (placeholder->endElement()->type() == ElementType::NOTE) {
            static_cast<Note*>(placeholder->endElement())->addSpannerBack(sp);
        }
        e.removeSpanner(placeholder);
        delete placeholder;
    }
    sp->setTrack(n->track());
    if (sp->type() == ElementType::TEXT_LINE) {
        readTextLine206(e, static_cast<TextLine*>(sp));
    } else {
        sp->read(e);
    }
    if (pastingIntoLinkedStaff206(e, n)) {
        e.removeSpanner(sp);
        delete sp;
        return;
    }
    sp->setAnchor(Spanner::Anchor::NOTE);
    sp->setStartElement(n);
    sp->setTick(e.tick());
    n->addSpannerFor(sp);
    sp->setParent(n);
    convertPlacement206(sp);
}

}  // namespace

bool readDurationProperties206(XmlReader& e, DurationElement* de)
{
    if (e.name() == "Tuplet") {
        Tuplet* t = e.findTuplet(e.readInt());
        // An unknown tuplet id leaves the element outside that tuplet, yet the tag counts as read.
        // While an undo command is active the element just gets its pointer to the tuplet and is
        // not added to the tuplet here.
        if (t) {
            de->setTuplet(t);
            UndoStack* undo = de->score()->undoStack();
            if (!undo || !undo->active()) {
                t->add(de);
            }
        }
        return true;
    }
    return de->Element::readProperties(e);
}

bool readChordRestProperties206(XmlReader& e, ChordRest* cr)
{
    const QStringRef tag(e.name());
    if (tag == "Articulation") {
        Element* el = readArticulation(cr, e);
        // A fermata belongs to the segment, not to the chord or rest. Without a segment it would
        // have no owner, so it is deleted.
        if (el->type() == ElementType::FERMATA) {
            if (Segment* s = cr->segment()) {
                el->setParent(s);
                s->add(el);
            } else {
                delete el;
            }
        } else {
            cr->add(el);
        }
    } else if (tag == "Beam") {
        if (Beam* b = e.findBeam(e.readInt())) {
            b->add(cr);
        }
    } else if (tag == "Slur") {
        readSlurReference206(e, cr);
    } else if (tag == "Lyrics") {
        Lyrics* l = new Lyrics(cr->score());
        l->setTrack(e.track());
        readLyrics206(l, e);
        cr->add(l);
    } else if (tag == "move") {
        cr->setStaffMove(e.readInt());
    } else if (tag == "Image" && cr->type() == ElementType::REST) {
        readImage206(e, cr);
    } else if (tag == "Tuplet") {
        return readDurationProperties206(e, cr);
    } else {
        // durations, beam mode, dots and the other tags as in current files
        return cr->ChordRest::readProperties(e);
    }
    return true;
}

void readRest206(ChordRest* cr, XmlReader& e)
{
    while (e.readNextStartElement()) {
        if (!readChordRestProperties206(e, cr)) {
            e.unknown();
        }
    }
}

bool readChordProperties206(XmlReader& e, Chord* ch)
{
    const QStringRef tag(e.name());
    if (tag == "Note") {
        Note* n = new Note(ch->score());
        // Track and parent have to be set before the children are read: ties and fingerings copy
        // the note's track, and an endSpanner asks for its chord and staff. The note joins the
        // chord when it is complete.
        n->setTrack(ch->track());
        n->setParent(ch);
        readNote206(n, e);
        ch->add(n);
    } else if (readChordRestProperties206(e, ch)) {
    } else if (tag == "Glissando") {
        // A glissando inside a chord gives just its end: it is hung on the top note as a line
        // ending there, with no start element yet. The notes have to be read before it, since
        // without a top note it is deleted. On a tablature staff it gets type 0 and no text.
        Glissando* g = new Glissando(ch->score());
        g->read(e);
        g->setAnchor(Spanner::Anchor::NOTE);
        g->setStartElement(nullptr);
        g->setEndElement(nullptr);
        const Staff* st = ch->score()->staff(e.track() / VOICES);
        if (st && st->isTabStaff(ch->tick())) {
            g->setProperty(Pid::GLISS_TYPE, 0);
            g->setShowText(false);
        }
        ch->upNote() ? ch->upNote()->addSpannerBack(g) : delete g;
    } else if (tag == "ChordLine") {
        ChordLine* cl = new ChordLine(ch->score());
        cl->read(e);
        const QPointF offset = cl->offset();
        cl->setOffset(QPointF());
        ch->add(cl);
        e.fixOffsets().append({ cl, offset });
    } else {
        // stem, hook, grace types, arpeggio, tremolo as in current files
        return ch->Chord::readProperties(e);
    }
    return true;
}

bool readNoteProperties206(Note* n, XmlReader& e)
{
    const QStringRef tag(e.name());
    if (tag == "Tie") {
        Tie* tie = new Tie(n->score());
        tie->setParent(n);
        tie->setTrack(n->track());
        // readTie206 enters the tie in the reader under its id, where the endSpanner of a later
        // note finds it.
        readTie206(e, tie);
        tie->setStartNote(n);
        n->setTieFor(tie);
    } else if (tag == "Fingering") {
        Fingering* f = new Fingering(n->score());
        f->setTrack(n->track());
        readText206(e, f, n);
        n->add(f);
    } else if (tag == "endSpanner") {
        readNoteEndSpanner206(e, n);
    } else if (tag == "TextLine" || tag == "Glissando") {
        readNoteLine206(e, n);
    } else {
        return n->Note::readProperties(e);
    }
    return true;
}

void readNote206(Note* n, XmlReader& e)
{
    // Both spellings start as invalid, so a value left by the constructor is not taken for one
    // from the file when completeSpelling runs after the last child.
    n->setTpc1(Tpc::TPC_INVALID);
    n->setTpc2(Tpc::TPC_INVALID);
    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        if (tag == "Accidental") {
            Accidental* a = new Accidental(n->score());
            a->setTrack(n->track());
            readAccidental206(a, e);
            n->add(a);
        } else if (tag == "head") {
            n->setHeadGroup(convertHeadGroup206(e.readInt()));
        } else if (tag == "headType") {
            n->setHeadType(convertHeadType206(e.readInt()));
        } else if (!readNoteProperties206(n, e)) {
            e.unknown();
        }
    }
    n->completeSpelling();
}

void readLyrics206(Lyrics* l, XmlReader& e)
{
    int endTick = 0;
    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        if (tag == "endTick") {
            endTick = e.readInt();
        } else if (tag == "Number") {
            Text number(l->score());
            readText206(e, &number, l);
        } else if (tag == "style") {
            e.readElementText();
        } else if (!l->readProperties(e)) {
            e.unknown();
        }
    }
    // Old files give the absolute end, current lyrics a length: an end at 3/4 with the reader at
    // 1/4 gives 1/2. With an endTick of 0 no length is set.
    if (endTick != 0) {
        l->setTicks(Fraction::fromTicks(endTick) - e.tick());
    }
    l->setAutoplace(true);
    // The offset is shifted left by half the width of a black notehead: 3.0 with a head of 1.2
    // becomes 2.4. Lyrics whose offset still follows the style, and pasted ones, are left alone.
    if (!l->isStyled(Pid::OFFSET) && !e.pasteMode()) {
        l->setOffset(QPointF(l->offset().x() - l->symWidth(SymId::noteheadBlack) * .5, l->offset().y()));
        l->setPlacement(Placement::ABOVE);
        convertPlacement206(l);
    }
}

bool readTupletProperties206(XmlReader& e, Tuplet* t)
{
    const QStringRef tag(e.name());
    if (t->readStyledProperty(e, tag)) {
    } else if (tag == "normalNotes" || tag == "actualNotes") {
        const bool normal = tag == "normalNotes";
        const int n = e.readInt();
        // A value outside 1 to maxRatioNumber is refused and the former one stays, so a 0 cannot
        // reach the ratio.
        if (n < 1 || n > Tuplet::maxRatioNumber) {
            e.refuse(normal ? "Tuplet normalNotes" : "Tuplet actualNotes", n);
        } else {
            t->setProperty(normal ? Pid::NORMAL_NOTES : Pid::ACTUAL_NOTES, n);
        }
    } else if (tag == "p1") {
        // Points are stored in spatium units: (2, -1) with a spatium of 25 becomes (50, -25).
        t->setProperty(Pid::P1, e.readPoint() * t->score()->spatium());
    } else if (tag == "p2") {
        t->setProperty(Pid::P2, e.readPoint() * t->score()->spatium());
    } else if (tag == "baseNote") {
        t->setBaseLen(TDuration(e.readElementText()));
    } else {
        // This also takes a Tuplet reference, which puts this tuplet inside another.
        return readDurationProperties206(e, t);
    }
    return true;
}

}  // namespace Cv
