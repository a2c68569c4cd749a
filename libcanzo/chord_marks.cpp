// The chord's file form, the edits a user makes on a chord as a whole
// (slash notation, drops) and keyboard navigation through its parts.
//
// In a file every grace chord is a complete chord element written just
// before its main chord; the voice reader collects them and hands them to
// the main chord when it arrives. Stems, hooks and stem slashes that layout
// makes are written only once the user changed them.

#include "chord.h"

#include "arpeggio.h"
#include "articulation.h"
#include "chordline.h"
#include "drumset.h"
#include "editdata.h"
#include "glissando.h"
#include "glissandosegment.h"
#include "hook.h"
#include "instrument.h"
#include "note.h"
#include "notehead.h"
#include "part.h"
#include "score.h"
#include "segment.h"
#include "staff.h"
#include "stem.h"
#include "stemslash.h"
#include "tie.h"
#include "tiesegment.h"
#include "tremolo.h"
#include "xmlreader.h"
#include "xmlwriter.h"

namespace Cv {

namespace {

// Ties a grace note type to its element name in the file. write() searches by type and
// readProperties() by name, so the one table keeps both directions in step.
struct GraceTag {
    NoteType type;
    const char* tag;
};

// Renaming a tag here makes files that carry the old name unreadable at that element:
// readProperties() would no longer match it and read() would report it as unknown.
const GraceTag graceTags[] = {
    { NoteType::ACCIACCATURA,  "acciaccatura" },
    { NoteType::APPOGGIATURA,  "appoggiatura" },
    { NoteType::GRACE4,        "grace4" },
    { NoteType::GRACE16,       "grace16" },
    { NoteType::GRACE32,       "grace32" },
    { NoteType::GRACE8_AFTER,  "grace8after" },
    { NoteType::GRACE16_AFTER, "grace16after" },
    { NoteType::GRACE32_AFTER, "grace32after" },
};

}  // namespace

// ---------------------------------------------------------------------------
// file form
// ---------------------------------------------------------------------------

void Chord::write(XmlWriter& xml) const
{
    // Has to come before xml.stag(this); after it, the grace chords would be nested inside the
    // main chord instead of standing ahead of it.
    for (const Chord* c : _graceNotes) {
        c->write(xml);
    }
    writeBeam(xml);
    xml.stag(this);
    ChordRest::writeProperties(xml);
    for (const Articulation* a : _articulations) {
        a->write(xml);
    }
    // A note type with no row in the table, such as that of an ordinary chord, falls through the
    // loop and gets no tag. On reading, _noteType then simply keeps the value it had.
    for (const GraceTag& g : graceTags) {
        if (g.type == _noteType) {
            xml.tagE(g.tag);
            break;
        }
    }
    // _noStem takes priority: a stem that still exists, even a user-modified one, is not written
    // when the chord is marked stemless. Otherwise a changed length alone is enough to have the
    // stem written.
    if (_noStem) {
        xml.tag("noStem", _noStem);
    } else if (_stem && (_stem->isUserModified() || _stem->userLen() != 0.0)) {
        _stem->write(xml);
    }
    if (_hook && _hook->isUserModified()) {
        _hook->write(xml);
    }
    if (_stemSlash && _stemSlash->isUserModified()) {
        // Only the general Element properties are stored, inside a start and end tag written by
        // hand. readProperties() mirrors this by calling Element::read() on the new stem slash.
        xml.stag(_stemSlash);
        _stemSlash->Element::writeProperties(xml);
        xml.etag();
    }
    writeProperty(xml, Pid::STEM_DIRECTION);
    for (const Note* n : _notes) {
        n->write(xml);
    }
    if (_arpeggio) {
        _arpeggio->write(xml);
    }
    // a two-chord tremolo is written once, with its first chord
    if (_tremolo && tremoloChordType() != 2) {
        _tremolo->write(xml);
    }
    for (const Element* e : el()) {
        e->write(xml);
    }
    xml.etag();
}

void Chord::read(XmlReader& e)
{
    // readProperties() consumes the elements it knows and returns true. On false the element is
    // still unread, and e.unknown() has to deal with it before the loop can go on.
    while (e.readNextStartElement()) {
        if (!readProperties(e)) {
            e.unknown();
        }
    }
}

bool Chord::readProperties(XmlReader& e)
{
    // A QStringRef does not own its text but points to the reader's current name. Each branch
    // therefore compares it before reading further, and it must not be used once the reader has
    // moved on.
    const QStringRef tag(e.name());

    if (tag == "Note") {
        Note* note = new Note(score());
        note->setTrack(track());
        note->setParent(this);
        note->read(e);
        add(note);
        return true;
    }
    // The base class gets its turn before the branches below, so a name it accepts never reaches
    // them.
    if (ChordRest::readProperties(e)) {
        return true;
    }
    if (tag == "Stem") {
        Stem* s = new Stem(score());
        s->read(e);
        add(s);
    } else if (tag == "Hook") {
        _hook = new Hook(score());
        _hook->read(e);
        add(_hook);
    } else if (tag == "StemSlash") {
        StemSlash* ss = new StemSlash(score());
        ss->Element::read(e);
        add(ss);
    } else if (readProperty(tag, e, Pid::STEM_DIRECTION)) {
    } else if (tag == "noStem") {
        _noStem = e.readInt() != 0;
    } else if (tag == "Arpeggio") {
        _arpeggio = new Arpeggio(score());
        _arpeggio->setTrack(track());
        _arpeggio->read(e);
        _arpeggio->setParent(this);
    } else if (tag == "Tremolo") {
        // set directly: add() would change the chord's duration type
        _tremolo = new Tremolo(score());
        _tremolo->setTrack(track());
        _tremolo->read(e);
        _tremolo->setParent(this);
        // The duration type is taken as it stands at this moment, so whatever sets it must come
        // earlier in the file than the tremolo. The first chord of a cross-measure pair uses its
        // cross-measure duration instead of its own.
        _tremolo->setDurationType(_crossMeasure == CrossMeasure::FIRST ? crossMeasureDurationType()
                                                                       : durationType());
    } else if (tag == "tickOffset") {
        // The value is dropped, but the element counts as known, so read() does not report it.
        e.skipCurrentElement();
    } else if (tag == "ChordLine") {
        ChordLine* cl = new ChordLine(score());
        cl->read(e);
        add(cl);
    } else {
        // Only the presence of the tag matters, so its content is skipped. For example,
        // "grace16after" sets _noteType to GRACE16_AFTER. A name that matches no row returns false
        // with nothing consumed.
        for (const GraceTag& g : graceTags) {
            if (tag == QLatin1String(g.tag)) {
                _noteType = g.type;
                e.skipCurrentElement();
                return true;
            }
        }
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// slash notation
// ---------------------------------------------------------------------------

void Chord::setSlash(bool on, bool stemless)
{
    // Turning slash notation on pins the notes to one fixed line, mutes them and leaves a single
    // head visible; turning it off resets those note properties to plain values, not to what they
    // were before.
    Staff* st = staff();
    const Fraction t = tick();
    const bool drumStaff = st && st->isDrumStaff(t);

    if (!on) {
        undoChangeProperty(Pid::NO_STEM, false);
        undoChangeProperty(Pid::SMALL, false);
        undoChangeProperty(Pid::OFFSET, QPointF());
        // The instrument is looked up only on a drum staff that has a part. Elsewhere ds stays
        // null and the drumset step in the loop is skipped.
        const Instrument* instr = drumStaff && part() ? part()->instrument(t) : nullptr;
        const Drumset* ds = instr ? instr->drumset() : nullptr;
        for (Note* n : _notes) {
            // The normal head is set first for each note, and the drumset may then replace it
            // below. Swapping the two would wipe out the drum's own head.
            n->undoChangeProperty(Pid::HEAD_GROUP, QVariant::fromValue(NoteHead::Group::HEAD_NORMAL));
            n->undoChangeProperty(Pid::FIXED, false);
            n->undoChangeProperty(Pid::FIXED_LINE, 0);
            n->undoChangeProperty(Pid::PLAY, true);
            n->undoChangeProperty(Pid::VISIBLE, true);
            if (ds && ds->isValid(n->pitch())) {
                // Stem direction belongs to the chord, not the note, so with several drum notes
                // the value of the last one found in the drumset remains.
                undoChangeProperty(Pid::STEM_DIRECTION, QVariant::fromValue(ds->stemDirection(n->pitch())));
                n->undoChangeProperty(Pid::HEAD_GROUP,
                                      QVariant::fromValue(NoteHead::Group(ds->noteHead(n->pitch()))));
            }
        }
        return;
    }

    undoChangeProperty(Pid::STEM_DIRECTION, QVariant::fromValue(Direction::AUTO));
    if (stemless) {
        undoChangeProperty(Pid::NO_STEM, true);
        undoChangeProperty(Pid::BEAM_MODE, int(Beam::Mode::NONE));
    }

    int line = 0;
    NoteHead::Group head = NoteHead::Group::HEAD_SLASH;
    // The voice decides the look: voices 0 and 1 get slash heads on the middle line, the other two
    // get small marks outside the staff.
    const int v = voice();
    if (v == 0 || v == 1) {
        // Without a staff, 4 is used as the middle line, and 8 below as the bottom line.
        line = st ? st->middleLine(t) : 4;
    } else {
        undoChangeProperty(Pid::SMALL, true);
        double y = 0.0;
        if (v == 3) {
            line = (st ? st->bottomLine(t) : 8) + 1;
            y = spatium() * .5;
        } else {
            line = -1;
            y = -spatium() * .5;
        }
        // On a drum staff these voices keep normal heads and get no extra shift; on other staves
        // the heads stay slashes and the chord is moved by y.
        if (drumStaff) {
            head = NoteHead::Group::HEAD_NORMAL;
        } else {
            move(QPointF(0.0, y));
        }
    }
    bool first = true;
    for (Note* n : _notes) {
        n->undoChangeProperty(Pid::HEAD_GROUP, QVariant::fromValue(head));
        n->undoChangeProperty(Pid::FIXED, true);
        n->undoChangeProperty(Pid::FIXED_LINE, line);
        n->undoChangeProperty(Pid::PLAY, false);
        // All notes now share one line, so their heads would overlap. In a three-note chord only
        // the first entry of _notes stays visible; the other two are hidden but keep their
        // pitches.
        if (!first) {
            n->undoChangeProperty(Pid::VISIBLE, false);
        }
        first = false;
    }
}

// ---------------------------------------------------------------------------
// drops
// ---------------------------------------------------------------------------

Element* Chord::drop(EditData& data)
{
    // The dropped element either ends up in the score or, in the articulation and tremolo cases,
    // is deleted here. Callers must go by the return value and not touch the element after a null
    // result.
    Element* e = data.dropElement;
    if (!e) {
        return nullptr;
    }
    switch (e->type()) {
    case ElementType::ARPEGGIO: {
        Arpeggio* a = static_cast<Arpeggio*>(e);
        if (_arpeggio) {
            // A chord holds one arpeggio, so the old one is removed first, through the undo stack
            // like the addition.
            score()->undoRemoveElement(_arpeggio);
        }
        a->setTrack(track());
        a->setParent(this);
        a->setHeight(spatium() * 5);
        score()->undoAddElement(a);
        return a;
    }
    case ElementType::ARTICULATION: {
        Articulation* a = static_cast<Articulation*>(e);
        // If the chord already has a matching articulation, the dropped copy is discarded and the
        // existing one is selected instead.
        if (Articulation* old = hasArticulation(a)) {
            delete a;
            score()->select(old, SelectType::SINGLE, 0);
            return nullptr;
        }
        a->setParent(this);
        a->setTrack(track());
        score()->undoAddElement(a);
        return a;
    }
    case ElementType::CHORD_LINE:
        e->setParent(this);
        e->setTrack(track());
        score()->undoAddElement(e);
        return nullptr;
    case ElementType::TREMOLO: {
        Tremolo* t = static_cast<Tremolo*>(e);
        if (t->twoNotes()) {
            // the partner: the next chord of this track in the measure
            Chord* partner = nullptr;
            for (Segment* s = segment() ? segment()->next() : nullptr; s; s = s->next()) {
                Element* el = s->element(track());
                if (el && el->type() == ElementType::CHORD) {
                    partner = static_cast<Chord*>(el);
                    break;
                }
            }
            // Both chords must have the same length, and with no later chord on this track the
            // drop is refused. This is settled before the existing tremolo is removed, so a
            // refused drop changes nothing.
            if (!partner || partner->ticks() != ticks()) {
                delete t;
                return nullptr;
            }
            t->setChords(this, partner);
        }
        if (_tremolo) {
            // Compared before the removal, because _tremolo may no longer point to the old tremolo
            // afterwards.
            const bool same = _tremolo->tremoloType() == t->tremoloType();
            score()->undoRemoveElement(_tremolo);
            if (same) {
                // dropping the same tremolo again takes it off
                delete t;
                return nullptr;
            }
        }
        t->setParent(this);
        t->setTrack(track());
        score()->undoAddElement(t);
        return nullptr;
    }
    default:
        return ChordRest::drop(data);
    }
}

// ---------------------------------------------------------------------------
// keyboard navigation
// ---------------------------------------------------------------------------

namespace {

// The current element: the selected one, or the first (last) of several.
Element* currentElement(const Score* s, bool last)
{
    // An empty selection gives null, which the callers must handle.
    const QList<Element*>& el = s->selection().elements();
    if (el.isEmpty()) {
        return nullptr;
    }
    return last ? el.back() : el.front();
}

// The note that stands for e when moving on from it, or null.
Note* noteOf(Element* e)
{
    Element* p = e->parent();
    switch (e->type()) {
    case ElementType::NOTE:
        return static_cast<Note*>(e);
    case ElementType::ACCIDENTAL:
    case ElementType::SYMBOL:
    case ElementType::TEXT:
    case ElementType::FINGERING:
    case ElementType::BEND:
    case ElementType::IMAGE:
        return (p && p->type() == ElementType::NOTE) ? static_cast<Note*>(p) : nullptr;
    // A tie or glissando segment counts as its start note, so moving on continues from where the
    // line begins.
    case ElementType::TIE_SEGMENT: {
        const Tie* t = static_cast<TieSegment*>(e)->tie();
        return t ? t->startNote() : nullptr;
    }
    case ElementType::GLISSANDO_SEGMENT: {
        const Glissando* g = static_cast<GlissandoSegment*>(e)->glissando();
        Element* s = g ? g->startElement() : nullptr;
        return (s && s->type() == ElementType::NOTE) ? static_cast<Note*>(s) : nullptr;
    }
    default:
        return nullptr;
    }
}

}  // namespace

Element* Chord::nextElement()
{
    // The forward order is top note, lower notes, arpeggio, tremolo, then whatever ChordRest
    // offers. A tremolo has no note behind it and so goes straight to the base class.
    Element* e = currentElement(score(), false);
    if (!e) {
        return ChordRest::nextElement();
    }
    if (e->type() == ElementType::ARPEGGIO) {
        return _tremolo ? static_cast<Element*>(_tremolo) : ChordRest::nextElement();
    }
    if (e->type() == ElementType::CHORD) {
        return _notes.empty() ? ChordRest::nextElement() : _notes.back();
    }
    Note* n = noteOf(e);
    if (!n) {
        return ChordRest::nextElement();
    }
    // notes are visited from the top note down
    auto i = std::find(_notes.begin(), _notes.end(), n);
    // The note may belong to another chord, for instance a grace chord, and then has no place in
    // _notes.
    if (i == _notes.end()) {
        return ChordRest::nextElement();
    }
    // This test also protects the i - 1 below, which must not step before the first entry.
    if (i == _notes.begin()) {
        if (_arpeggio) {
            return _arpeggio;
        }
        if (_tremolo) {
            return _tremolo;
        }
        return ChordRest::nextElement();
    }
    return *(i - 1);
}

Element* Chord::prevElement()
{
    // Runs the order of nextElement() backwards: tremolo, arpeggio, lowest note, then up to the
    // top note. With several elements selected it starts from the last one, not the first.
    Element* e = currentElement(score(), true);
    if (!e) {
        return ChordRest::prevElement();
    }
    switch (e->type()) {
    case ElementType::NOTE: {
        auto i = std::find(_notes.begin(), _notes.end(), e);
        if (i == _notes.end() || i + 1 == _notes.end()) {
            return ChordRest::prevElement();
        }
        // Enters the next higher note at its last element, so anything attached to that note is
        // passed before the note itself.
        return (*(i + 1))->lastElementBeforeSegment();
    }
    case ElementType::TREMOLO:
        if (_arpeggio) {
            return _arpeggio;
        }
        return _notes.empty() ? ChordRest::prevElement() : _notes.front()->lastElementBeforeSegment();
    case ElementType::ARPEGGIO:
        return _notes.empty() ? ChordRest::prevElement() : _notes.front()->lastElementBeforeSegment();
    case ElementType::CHORD:
        return _notes.empty() ? ChordRest::prevElement() : _notes.front();
    default:
        return ChordRest::prevElement();
    }
}

Element* Chord::lastElementBeforeSegment()
{
    // Gives the place where backward navigation enters this chord, so the tests follow the reverse
    // of the forward order.
    if (_tremolo) {
        return _tremolo;
    }
    if (_arpeggio) {
        return _arpeggio;
    }
    return _notes.empty() ? nullptr : _notes.front()->lastElementBeforeSegment();
}

Element* Chord::nextSegmentElement()
{
    if (Segment* s = segment()) {
        // Tracks are numbered staff by staff, VOICES to each. With VOICES at 4, staff 2 covers
        // tracks 8 to 11, so the search stays within the higher voices of this staff.
        const int lastTrack = staffIdx() * VOICES + VOICES - 1;
        for (int t = track() + 1; t <= lastTrack; ++t) {
            Element* e = s->element(t);
            if (!e) {
                continue;
            }
            if (e->type() == ElementType::CHORD) {
                const Chord* c = static_cast<Chord*>(e);
                if (!c->notes().empty()) {
                    return c->notes().back();
                }
            }
            // Reached for anything but a chord, and also for a chord without notes, which is then
            // returned itself.
            return e;
        }
    }
    return ChordRest::nextSegmentElement();
}

Element* Chord::prevSegmentElement()
{
    Element* cur = currentElement(score(), false);
    Segment* s = segment();
    if (cur && s) {
        // The search uses the staff of the selected element, not that of this chord. A chord found
        // there is entered at its lowest note, the end of its note order.
        if (Element* e = s->lastInPrevSegments(cur->staffIdx())) {
            if (e->type() == ElementType::CHORD) {
                const Chord* c = static_cast<Chord*>(e);
                if (!c->notes().empty()) {
                    return c->notes().front();
                }
            }
            return e;
        }
    }
    return ChordRest::prevSegmentElement();
}

// ---------------------------------------------------------------------------
// screen-reader text
// ---------------------------------------------------------------------------

QString Chord::accessibleExtraInfo() const
{
    QString rez;
    // Both strings go into one arg() call, so a "%1" inside an element's text is not taken as a
    // placeholder. The result begins with a space, since the first append joins onto an empty
    // string.
    auto append = [&rez](const QString& s) { rez = QString("%1 %2").arg(rez, s); };
    const SelectionFilter& f = score()->selectionFilter();
    for (const Chord* c : _graceNotes) {
        // The filter is asked once for the whole grace chord, not for each of its notes.
        if (!f.canSelect(c)) {
            continue;
        }
        for (const Note* n : c->notes()) {
            append(n->screenReaderInfo());
        }
    }
    for (const Articulation* a : _articulations) {
        if (f.canSelect(a)) {
            append(a->screenReaderInfo());
        }
    }
    if (_arpeggio && f.canSelect(_arpeggio)) {
        append(_arpeggio->screenReaderInfo());
    }
    if (_tremolo && f.canSelect(_tremolo)) {
        append(_tremolo->screenReaderInfo());
    }
    for (const Element* e : el()) {
        if (f.canSelect(e)) {
            append(e->screenReaderInfo());
        }
    }
    append(ChordRest::accessibleExtraInfo());
    return rez;
}

}  // namespace Cv
