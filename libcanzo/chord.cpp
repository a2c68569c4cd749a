// A chord owns its notes and what they share. Children arrive and leave
// through add() and remove(), which never delete: ownership passes to the
// caller (as a rule an undo command). The notes stay in note order: add()
// inserts by pitch, sortNotes() applies the full order (line, pitch, ties).
// A two-chord tremolo is set on both chords; each setTremolo reaches the
// other chord and shows both chords at the tremolo's doubled value.

#include "chord.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "accidental.h"
#include "accidentalstate.h"
#include "arpeggio.h"
#include "articulation.h"
#include "chordline.h"
#include "drumset.h"
#include "durationlist.h"
#include "fingering.h"
#include "hook.h"
#include "instrument.h"
#include "ledgerline.h"
#include "measure.h"
#include "note.h"
#include "part.h"
#include "score.h"
#include "segment.h"
#include "skyline.h"
#include "slur.h"
#include "spanner.h"
#include "staff.h"
#include "stafftype.h"
#include "stem.h"
#include "stemslash.h"
#include "stringdata.h"
#include "system.h"
#include "tabdurationsymbol.h"
#include "tie.h"
#include "tremolo.h"
#include "undo/undo.h"
#include "undo/undocommands.h"
#include "editdata.h"
#include "glissando.h"
#include "glissandosegment.h"
#include "notehead.h"
#include "tiesegment.h"
#include "xmlreader.h"
#include "xmlwriter.h"

namespace Cv {

// UNKNOWN means that crossMeasureSetup() has not decided yet; it leaves a chord with another state
// as it is.
Chord::Chord(Score* s)
    : ChordRest(s)
{
    _crossMeasure = CrossMeasure::UNKNOWN;
}

// Copies the chord together with the children it owns. With link set, the copies are also linked
// to their originals through undo commands. Ledger lines are not copied, since layout builds them
// anew.
Chord::Chord(const Chord& c, bool link)
    : ChordRest(c, link)
{
    if (link) {
        score()->undo(new Link(this, const_cast<Chord*>(&c)));
    }
    for (Note* n : c._notes) {
        add(new Note(*n, link));
    }
    for (Chord* gc : c._graceNotes) {
        add(new Chord(*gc, link));
    }
    // The copies are appended directly, which keeps the order of the source. Because add() is
    // bypassed, parent and track have to be set by hand.
    for (Articulation* a : c._articulations) {
        Articulation* na = a->clone();
        if (link) {
            na->linkTo(a);
        }
        na->setParent(this);
        na->setTrack(track());
        _articulations.push_back(na);
    }
    _graceIndex = c._graceIndex;
    _noStem = c._noStem;
    _playEventType = c._playEventType;
    _stemDirection = c._stemDirection;
    _noteType = c._noteType;
    // Whether a glissando ends here and whether the value merges with a tied chord depend on the
    // neighbours, so the copy starts without either.
    _endsGlissando = false;
    _crossMeasure = CrossMeasure::UNKNOWN;

    if (c._stem) {
        add(c._stem->clone());
    }
    if (c._hook) {
        add(c._hook->clone());
    }
    if (c._stemSlash) {
        add(c._stemSlash->clone());
    }
    if (c._arpeggio) {
        Arpeggio* a = c._arpeggio->clone();
        add(a);
        if (link) {
            score()->undo(new Link(a, c._arpeggio));
        }
    }
    if (c._tremolo) {
        Tremolo* t = c._tremolo->clone();
        if (link) {
            score()->undo(new Link(t, c._tremolo));
        }
        // Just the end that this copy takes is filled in; the other stays null until a second
        // chord joins. The ends must be set before add(), because setTremolo() reaches for the
        // other chord through them.
        if (c._tremolo->twoNotes()) {
            if (c._tremolo->chord1() == &c) {
                t->setChords(this, nullptr);
            } else {
                t->setChords(nullptr, this);
            }
        }
        add(t);
    }
    // Of the general element list the copy takes chord lines and leaves the other kinds behind.
    for (Element* e : c.el()) {
        if (e->type() == ElementType::CHORD_LINE) {
            Element* ne = e->clone();
            add(ne);
            if (link) {
                score()->undo(new Link(ne, e));
            }
        }
    }
}

// The children are deleted directly, without undo. The delicate case is a tremolo shared by two
// chords, which must be deleted once: by its first chord, or by the second when there is no first.
Chord::~Chord()
{
    for (Articulation* a : _articulations) {
        delete a;
    }
    delete _arpeggio;
    if (Tremolo* t = _tremolo) {
        if (!t->twoNotes()) {
            delete t;
        } else if (t->chord1() == this) {
            // The second chord's setTremolo() calls back into this chord, which is still intact at
            // this point. The recursion ends because a chord clears its own pointer before it
            // calls the other. The local t is needed, as _tremolo is null after this.
            if (Chord* c2 = t->chord2()) {
                c2->setTremolo(nullptr);
            }
            _tremolo = nullptr;
            delete t;
        } else if (!t->chord1()) {
            delete t;
        } else if (t->chord2() == this) {
            // the first chord keeps the tremolo; it must not reach back here
            t->setChord2(nullptr);
        }
    }
    delete _stemSlash;
    delete _stem;
    delete _hook;
    // The lines form a chain, so the next one is read before the current one is deleted.
    for (LedgerLine* l = _ledgerLines; l;) {
        LedgerLine* next = l->next();
        delete l;
        l = next;
    }
    for (Chord* gc : _graceNotes) {
        delete gc;
    }
    for (Note* n : _notes) {
        delete n;
    }
}

// ---------------------------------------------------------------------------
// place in the score
// ---------------------------------------------------------------------------

Measure* Chord::measure() const
{
    // The search climbs through the parents, so a grace chord, whose parent is its main chord,
    // finds the main chord's measure. Null for a chord that stands in no measure.
    const Element* e = findAncestor(ElementType::MEASURE);
    return e ? const_cast<Measure*>(static_cast<const Measure*>(e)) : nullptr;
}

// Null tells the layout that the chord stands outside a score, and layoutPitched() then places the
// notes itself.
Segment* Chord::segment() const
{
    const Element* e = findAncestor(ElementType::SEGMENT);
    return e ? const_cast<Segment*>(static_cast<const Segment*>(e)) : nullptr;
}

// add() gives a child the track the chord has at that moment, so a later change has to be handed
// down here.
void Chord::setTrack(int t)
{
    ChordRest::setTrack(t);
    processSiblings([t](Element* e) { e->setTrack(t); });
}

void Chord::setScore(Score* s)
{
    ChordRest::setScore(s);
    processSiblings([s](Element* e) { e->setScore(s); });
}

// Calls f on the chord's own children. Grace chords are passed as a whole, without their notes. A
// tremolo of two chords is reached from both of them, so f must bear a second call. It must not
// add or remove children, since the loops run over the live lists.
void Chord::processSiblings(const std::function<void(Element*)>& f)
{
    if (_hook) {
        f(_hook);
    }
    if (_stem) {
        f(_stem);
    }
    if (_stemSlash) {
        f(_stemSlash);
    }
    if (_arpeggio) {
        f(_arpeggio);
    }
    if (_tremolo) {
        f(_tremolo);
    }
    for (LedgerLine* l = _ledgerLines; l; l = l->next()) {
        f(l);
    }
    for (Articulation* a : _articulations) {
        f(a);
    }
    for (Note* n : _notes) {
        f(n);
    }
    for (Element* e : el()) {
        f(e);
    }
    for (Chord* gc : _graceNotes) {
        f(gc);
    }
}

// ---------------------------------------------------------------------------
// notes
// ---------------------------------------------------------------------------

void Chord::sortNotes()
{
    std::sort(_notes.begin(), _notes.end(), [](const Note* a, const Note* b) {
        if (a->line() != b->line()) {
            return a->line() > b->line();
        }
        if (a->pitch() != b->pitch()) {
            return a->pitch() < b->pitch();
        }
        // Unisons on one line are told apart by their ties, so that they keep the order of the
        // notes they are tied from. A tied note goes before an untied one; two untied notes count
        // as equal.
        const Tie* ta = a->tieBack();
        const Tie* tb = b->tieBack();
        if (!ta || !tb) {
            return ta && !tb;
        }
        const Note* sa = ta->startNote();
        const Note* sb = tb->startNote();
        const Chord* ca = sa ? sa->chord() : nullptr;
        const Chord* cb = sb ? sb->chord() : nullptr;
        // Ties from different chords are ordered by which chord comes first; ties from one chord
        // by the place of the start note among its unisons.
        if (ca != cb && ca && cb) {
            return ca->isBefore(cb);
        }
        const int ua = sa ? sa->unisonIndex() : 0;
        const int ub = sb ? sb->unisonIndex() : 0;
        return ua < ub;
    });
}

namespace {

// The staff type in force for the chord, or null without a staff.
const StaffType* chordStaffType(const Chord* c)
{
    const Staff* st = c->staff();
    return st ? st->staffTypeForElement(c) : nullptr;
}

// Strings and frets for the notes of one chord.
void fretChord(const StringData* sd, Chord* c)
{
    // The notes go out as plain values and the results come back by index, so the order of fn and
    // that of the chord's notes must stay the same in between.
    std::vector<StringData::FretNote> fn;
    for (const Note* n : c->notes()) {
        fn.push_back({ n->pitch(), n->string(), n->fret(), n->fretConflict() });
    }
    sd->fretNotes(fn, c->staff(), c->tick());
    for (size_t i = 0; i < fn.size(); ++i) {
        Note* n = c->notes()[i];
        n->setString(fn[i].string);
        n->setFret(fn[i].fret);
        n->setFretConflict(fn[i].fretConflict);
    }
}

}  // namespace

// The highest note as drawn, or null without notes. On a pitched staff the order of the notes
// answers this at once; drum and tablature staves need a search, because there the place does not
// follow from the pitch.
Note* Chord::upNote() const
{
    if (_notes.empty()) {
        return nullptr;
    }
    Note* result = _notes.back();
    const StaffType* stt = chordStaffType(this);
    if (!stt) {
        return result;
    }
    if (stt->isDrumStaff()) {
        for (Note* n : _notes) {
            if (n->line() < result->line()) {
                result = n;
            }
        }
    } else if (stt->isTabStaff()) {
        // Strings are compared as drawn, with 0 at the top. On six strings the bound starts at 5;
        // notes on strings 3 and 1 lower it to 1. When no note beats the start value, the last
        // note of the list stands.
        int bound = stt->lines() - 1;
        for (Note* n : _notes) {
            const int s = stt->physStringToVisual(n->string());
            if (s < bound) {
                bound = s;
                result = n;
            }
        }
    }
    return result;
}

// The lowest note as drawn, the mirror image of upNote(): the search starts at the front of the
// list and looks for the largest line or string.
Note* Chord::downNote() const
{
    if (_notes.empty()) {
        return nullptr;
    }
    Note* result = _notes.front();
    const StaffType* stt = chordStaffType(this);
    if (!stt) {
        return result;
    }
    if (stt->isDrumStaff()) {
        for (Note* n : _notes) {
            if (n->line() > result->line()) {
                result = n;
            }
        }
    } else if (stt->isTabStaff()) {
        int bound = 0;
        for (Note* n : _notes) {
            const int s = stt->physStringToVisual(n->string());
            if (s > bound) {
                bound = s;
                result = n;
            }
        }
    }
    return result;
}

// The topmost string used, counted from the top as drawn. It is 0 off tablature; a chord without
// notes gives the bottom string.
int Chord::upString() const
{
    const StaffType* stt = chordStaffType(this);
    if (!stt || !stt->isTabStaff()) {
        return 0;
    }
    int s = stt->lines() - 1;
    for (const Note* n : _notes) {
        s = std::min(s, stt->physStringToVisual(n->string()));
    }
    return s;
}

// Off tablature this is the number of the staff's bottom line, unlike upString(), which gives 0
// there.
int Chord::downString() const
{
    const Staff* st = staff();
    if (!st) {
        return 0;
    }
    const StaffType* stt = st->staffTypeForElement(this);
    if (!stt || !stt->isTabStaff()) {
        return st->lines(tick()) - 1;
    }
    int s = 0;
    for (const Note* n : _notes) {
        s = std::max(s, stt->physStringToVisual(n->string()));
    }
    return s;
}

// Staff positions count half steps between lines, so a string number is doubled: string 3 is
// position 6. This lets stem code treat tablature and pitched staves alike.
int Chord::upLine() const
{
    if (onTabStaff()) {
        return upString() * 2;
    }
    const Note* n = upNote();
    return n ? n->line() : 0;
}

int Chord::downLine() const
{
    if (onTabStaff()) {
        return downString() * 2;
    }
    const Note* n = downNote();
    return n ? n->line() : 0;
}

// In the chord's coordinates, with y growing downwards; 0 without notes.
double Chord::upPos() const
{
    const Note* n = upNote();
    return n ? n->pos().y() : 0.0;
}

double Chord::downPos() const
{
    const Note* n = downNote();
    return n ? n->pos().y() : 0.0;
}

// Null both when no note is selected and when more than one is, so a result means a single clear
// choice.
Note* Chord::selectedNote() const
{
    Note* note = nullptr;
    for (Note* n : _notes) {
        if (n->selected()) {
            if (note) {
                return nullptr;
            }
            note = n;
        }
    }
    return note;
}

// n counts from 0 among the notes of that pitch. The count goes down on a match alone, because the
// second test runs after the pitch test has passed: with two notes of pitch 60, n = 1 gives the
// second.
Note* Chord::findNote(int pitch, int n) const
{
    for (Note* note : _notes) {
        if (note->pitch() == pitch && n-- == 0) {
            return note;
        }
    }
    return nullptr;
}

// The top note speaks for the chord; setSlash() fixes its notes together.
bool Chord::slash() const
{
    const Note* n = upNote();
    return n && n->fixed();
}

// Compares by subtype, not by identity, and a must not be null. drop() uses this to refuse a
// second mark of one kind.
Articulation* Chord::hasArticulation(const Articulation* a) const
{
    for (Articulation* aa : _articulations) {
        if (aa->subtype() == a->subtype()) {
            return aa;
        }
    }
    return nullptr;
}

std::vector<Chord*> Chord::graceNotesBefore() const
{
    std::vector<Chord*> cl;
    for (Chord* c : _graceNotes) {
        if (c->isGraceBefore()) {
            cl.push_back(c);
        }
    }
    return cl;
}

// These chords are stored with the rightmost first, so the walk runs backwards and returns them
// from left to right. Both layout2() and layoutTablature() place them on that understanding.
std::vector<Chord*> Chord::graceNotesAfter() const
{
    std::vector<Chord*> cl;
    for (auto i = _graceNotes.rbegin(); i != _graceNotes.rend(); ++i) {
        if ((*i)->isGraceAfter()) {
            cl.push_back(*i);
        }
    }
    return cl;
}

// Three grace types have a counterpart after the main note; any other type stays as it is. The
// change is made directly, without undo or a layout request.
void Chord::toGraceAfter()
{
    switch (_noteType) {
    case NoteType::APPOGGIATURA:
        _noteType = NoteType::GRACE8_AFTER;
        break;
    case NoteType::GRACE16:
        _noteType = NoteType::GRACE16_AFTER;
        break;
    case NoteType::GRACE32:
        _noteType = NoteType::GRACE32_AFTER;
        break;
    default:
        break;
    }
}

// Works the flag out afresh from the spanners that end at the notes, where add() and remove() just
// set and clear it.
void Chord::updateEndsGlissando()
{
    _endsGlissando = false;
    for (const Note* n : _notes) {
        for (const Spanner* s : n->spannerBack()) {
            if (s->type() == ElementType::GLISSANDO) {
                _endsGlissando = true;
                return;
            }
        }
    }
}

std::vector<NoteEventList> Chord::getNoteEventLists() const
{
    std::vector<NoteEventList> ell;
    for (const Note* n : _notes) {
        ell.push_back(n->playEvents());
    }
    return ell;
}

// Lists are matched to notes by index, so the note order must be the one getNoteEventLists() saw.
// Lists or notes in excess are left alone, and a list equal to the present one is not set again.
void Chord::setNoteEventLists(const std::vector<NoteEventList>& ell)
{
    const size_t n = std::min(ell.size(), _notes.size());
    for (size_t i = 0; i < n; ++i) {
        if (!(_notes[i]->playEvents() == ell[i])) {
            _notes[i]->setPlayEvents(ell[i]);
        }
    }
}

// Returns the neighbouring chord of this track if each note here is tied into it, else null.
// Without sameSize the neighbour may hold further notes of its own.
Chord* Chord::nextTiedChord(bool backwards, bool sameSize) const
{
    const Segment* seg = segment();
    if (!seg) {
        return nullptr;
    }
    const Segment* nseg = backwards ? seg->prev1(SegmentType::ChordRest) : seg->next1(SegmentType::ChordRest);
    if (!nseg) {
        return nullptr;
    }
    Element* e = nseg->nextChordRest(track(), backwards);
    if (!e || e->type() != ElementType::CHORD) {
        return nullptr;
    }
    Chord* next = static_cast<Chord*>(e);
    if (sameSize && next->notes().size() != _notes.size()) {
        return nullptr;
    }
    // Both chords must belong to the same tuplet, or both to none.
    if (next->tuplet() != tuplet()) {
        return nullptr;
    }
    for (const Note* n : _notes) {
        const Tie* t = backwards ? n->tieBack() : n->tieFor();
        if (!t) {
            return nullptr;
        }
        const Note* o = backwards ? t->startNote() : t->endNote();
        if (!o || o->chord() != next) {
            return nullptr;
        }
    }
    return next;
}

// ---------------------------------------------------------------------------
// tremolo
// ---------------------------------------------------------------------------

int Chord::tremoloChordType() const
{
    // 0 without a shared tremolo, 1 for its first chord, 2 for its second. Callers test for "not
    // 2" to handle a shared tremolo once, with its first chord, while single-chord tremolos still
    // pass.
    if (!_tremolo || !_tremolo->twoNotes()) {
        return 0;
    }
    if (_tremolo->chord1() == this) {
        return 1;
    }
    if (_tremolo->chord2() == this) {
        return 2;
    }
    qFatal("Chord::tremoloChordType(): inconsistency %p - %p, this is %p",
           static_cast<void*>(_tremolo->chord1()), static_cast<void*>(_tremolo->chord2()),
           static_cast<const void*>(this));
    return 0;
}

void Chord::setTremolo(Tremolo* tr)
{
    // Ends the mutual recursion: when the partner calls back with the same tremolo, nothing is
    // left to do here.
    if (tr && tr == _tremolo) {
        return;
    }
    // Taking off a shared tremolo gives the chord its own value back, taken from its length in
    // ticks. Without a length the value comes from the tremolo, one step shorter, which undoes the
    // step made when it was set: a tremolo of half notes leaves a quarter.
    if (Tremolo* old = _tremolo) {
        if (old->twoNotes()) {
            TDuration d;
            const Fraction f = ticks();
            if (f.numerator() > 0) {
                d = TDuration(f);
            } else {
                d = old->durationType();
                d.shiftType(1);
            }
            setDurationType(d);
            // Cleared before the partner is told, since the partner calls back into this chord.
            _tremolo = nullptr;
            Chord* other = old->chord1() == this ? old->chord2() : old->chord1();
            if (other) {
                other->setTremolo(nullptr);
            }
        } else {
            _tremolo = nullptr;
        }
    }
    if (!tr) {
        _tremolo = nullptr;
        return;
    }
    // A tremolo on a single chord leaves the displayed value alone.
    if (!tr->twoNotes()) {
        _tremolo = tr;
        return;
    }
    // The first chord to receive the tremolo fixes its value, one step longer than its own: a
    // quarter makes it a half. The partner then finds a valid value and takes it over. A chord
    // merged across the barline starts from its merged value.
    if (!tr->durationType().isValid()) {
        TDuration d = _crossMeasure == CrossMeasure::FIRST ? crossMeasureDurationType() : durationType();
        d.shiftType(-1);
        tr->setDurationType(d);
    }
    setDurationType(tr->durationType());
    // Stored before the partner is called, so that its call back meets the early return at the
    // top.
    _tremolo = tr;
    Chord* other = tr->chord1() == this ? tr->chord2() : tr->chord1();
    if (other) {
        other->setTremolo(tr);
    }
}

// ---------------------------------------------------------------------------
// adding and removing children
// ---------------------------------------------------------------------------

void Chord::add(Element* e)
{
    e->setParent(this);
    e->setTrack(track());
    switch (e->type()) {
    case ElementType::NOTE: {
        Note* note = static_cast<Note*>(e);
        // Finds the first note that is not lower in pitch. A new 60 among 55, 60 and 64 lands
        // beside the old 60: behind it when its line is equal or larger, otherwise in front, which
        // matches the order of sortNotes().
        auto i = _notes.begin();
        for (; i != _notes.end(); ++i) {
            if ((*i)->pitch() >= note->pitch()) {
                if ((*i)->pitch() == note->pitch() && note->line() >= (*i)->line()) {
                    ++i;
                }
                break;
            }
        }
        _notes.insert(i, note);
        // The counterpart of disconnectTiedNotes() in remove().
        note->connectTiedNotes();
        Measure* m = measure();
        // A visible note in a voice after the first marks the staff as having several voices in
        // this measure, which turns stems by voice. When such a note leaves, remove() has the
        // measure check again.
        if (voice() && m && note->visible()) {
            m->setHasVoices(staffIdx(), true);
        }
        score()->setPlaylistDirty();
        break;
    }
    case ElementType::ARTICULATION: {
        Articulation* a = static_cast<Articulation*>(e);
        // Marks close to the note are kept ahead of the others and in the order of their arrival.
        // The second articulation pass walks the list outwards from the chord and so meets the
        // inner marks first.
        if (a->layoutCloseToNote()) {
            auto i = std::find_if(_articulations.begin(), _articulations.end(),
                                  [](const Articulation* x) { return !x->layoutCloseToNote(); });
            _articulations.insert(i, a);
        } else {
            _articulations.push_back(a);
        }
        break;
    }
    case ElementType::CHORD_LINE:
        el().push_back(e);
        break;
    case ElementType::HOOK:
        _hook = static_cast<Hook*>(e);
        break;
    case ElementType::STEM:
        _stem = static_cast<Stem*>(e);
        break;
    case ElementType::STEM_SLASH:
        _stemSlash = static_cast<StemSlash*>(e);
        break;
    case ElementType::ARPEGGIO:
        _arpeggio = static_cast<Arpeggio*>(e);
        break;
    case ElementType::TREMOLO:
        setTremolo(static_cast<Tremolo*>(e));
        break;
    // A glissando is held by its notes; the chord just remembers that one ends here, to reserve
    // room for it.
    case ElementType::GLISSANDO:
        _endsGlissando = true;
        break;
    case ElementType::CHORD: {
        Chord* gc = static_cast<Chord*>(e);
        gc->setFlag(ElementFlag::MOVABLE, true);
        // remove() stores the place a grace chord had, so adding it again puts it back there. The
        // clamp covers a list that has become shorter: index 3 with one chord left becomes 1, the
        // end.
        const int idx = std::clamp(gc->graceIndex(), 0, int(_graceNotes.size()));
        _graceNotes.insert(_graceNotes.begin() + idx, gc);
        break;
    }
    case ElementType::LEDGER_LINE:
        // Ledger lines come from layout, which chains them up directly, so one arriving here is a
        // programming error.
        qFatal("Chord::add ledgerline");
        break;
    default:
        ChordRest::add(e);
        break;
    }
}

// Takes e off the chord and leaves it alive for the caller. Null is ignored, as is a note,
// articulation, chord line or grace chord that is not in its list.
void Chord::remove(Element* e)
{
    if (!e) {
        return;
    }
    switch (e->type()) {
    case ElementType::NOTE: {
        Note* note = static_cast<Note*>(e);
        auto i = std::find(_notes.begin(), _notes.end(), note);
        if (i != _notes.end()) {
            _notes.erase(i);
            note->disconnectTiedNotes();
            // Works from the front until the list is empty, so each call must really take its
            // spanner off the list.
            while (!note->spannerBack().empty()) {
                note->removeSpannerBack(note->spannerBack().front());
            }
            while (!note->spannerFor().empty()) {
                note->removeSpannerFor(note->spannerFor().front());
            }
        }
        Measure* m = measure();
        if (voice() && m && note->visible()) {
            m->checkMultiVoices(staffIdx());
        }
        score()->setPlaylistDirty();
        break;
    }
    case ElementType::ARTICULATION: {
        auto i = std::find(_articulations.begin(), _articulations.end(), e);
        if (i != _articulations.end()) {
            _articulations.erase(i);
        }
        break;
    }
    case ElementType::CHORD_LINE: {
        auto i = std::find(el().begin(), el().end(), e);
        if (i != el().end()) {
            el().erase(i);
        }
        break;
    }
    case ElementType::STEM_SLASH:
        // layoutStem1() deletes the slash right after removing it, so a selected one has to leave
        // the selection first, or the selection would hold a dead pointer.
        if (e->selected() && score()) {
            score()->selection().remove(e);
            e->setSelected(false);
        }
        _stemSlash = nullptr;
        break;
    case ElementType::HOOK:
        _hook = nullptr;
        break;
    case ElementType::STEM:
        _stem = nullptr;
        break;
    case ElementType::ARPEGGIO:
        _arpeggio = nullptr;
        break;
    case ElementType::TREMOLO:
        // Also takes the tremolo off the partner chord and gives both chords their own values
        // back.
        setTremolo(nullptr);
        break;
    case ElementType::GLISSANDO:
        _endsGlissando = false;
        break;
    case ElementType::CHORD: {
        auto i = std::find(_graceNotes.begin(), _graceNotes.end(), e);
        if (i != _graceNotes.end()) {
            static_cast<Chord*>(e)->setGraceIndex(int(i - _graceNotes.begin()));
            _graceNotes.erase(i);
        }
        break;
    }
    default:
        ChordRest::remove(e);
        break;
    }
}

void Chord::undoUnlink()
{
    ChordRest::undoUnlink();
    for (Note* n : _notes) {
        n->undoUnlink();
    }
    for (Chord* gc : _graceNotes) {
        gc->undoUnlink();
    }
    for (Articulation* a : _articulations) {
        a->undoUnlink();
    }
    if (_arpeggio) {
        _arpeggio->undoUnlink();
    }
    // A tremolo shared with another chord is left out, as it does not belong to this chord alone.
    if (_tremolo && !_tremolo->twoNotes()) {
        _tremolo->undoUnlink();
    }
    for (Element* e : el()) {
        if (e->type() == ElementType::CHORD_LINE) {
            e->undoUnlink();
        }
    }
}

void Chord::reset()
{
    undoChangeProperty(Pid::STEM_DIRECTION, QVariant::fromValue(Direction::AUTO));
    undoChangeProperty(Pid::BEAM_MODE, int(Beam::Mode::AUTO));
    score()->createPlayEvents(this);
    ChordRest::reset();
}

void Chord::scanElements(void* data, void (*func)(void*, Element*), bool all)
{
    for (Articulation* a : _articulations) {
        func(data, a);
    }
    if (_hook) {
        func(data, _hook);
    }
    if (_stem) {
        func(data, _stem);
    }
    if (_stemSlash) {
        func(data, _stemSlash);
    }
    if (_arpeggio) {
        func(data, _arpeggio);
    }
    // The shared tremolo is reported by its first chord, so func sees it once when both chords are
    // scanned.
    if (_tremolo && tremoloChordType() != 2) {
        func(data, _tremolo);
    }
    const Staff* st = staff();
    // Ledger lines count where the staff shows them at this tick; a chord without a staff reports
    // them too.
    if (!st || st->showLedgerLines(tick())) {
        for (LedgerLine* l = _ledgerLines; l; l = l->next()) {
            func(data, l);
        }
    }
    for (Note* n : _notes) {
        n->scanElements(data, func, all);
    }
    for (Chord* gc : _graceNotes) {
        gc->scanElements(data, func, all);
    }
    for (Element* e : el()) {
        e->scanElements(data, func, all);
    }
    ChordRest::scanElements(data, func, all);
}

// Strips the chord down to its bare notes. Grace chords and articulations are deleted directly,
// without undo, so nothing may refer to them afterwards.
void Chord::removeMarkings(bool keepTremolo)
{
    if (_tremolo && !keepTremolo) {
        remove(_tremolo);
    }
    if (_arpeggio) {
        remove(_arpeggio);
    }
    for (Chord* gc : _graceNotes) {
        delete gc;
    }
    _graceNotes.clear();
    for (Articulation* a : _articulations) {
        delete a;
    }
    _articulations.clear();
    for (Note* n : _notes) {
        // remove() must shorten the list, as the loop takes the front element until none is left.
        while (!n->el().empty()) {
            n->remove(n->el().front());
        }
    }
    ChordRest::removeMarkings(keepTremolo);
}

// ---------------------------------------------------------------------------
// stem direction, stem length and the measures of the chord
// ---------------------------------------------------------------------------

namespace {

// A spatium style value in spaces; 0 when the value is not a spatium.
double spaces(const Score* s, Sid id)
{
    return s->styleV(id).value<Spatium>().val();
}

bool isTab(const StaffType* t)
{
    return t && t->isTabStaff();
}

}  // namespace

// The rules are tried in order and the first that fits decides: tablature without stems through
// the staff, a direction set by hand, a chord without a parent, a grace chord, a chord moved to
// another staff, several voices, and last the distance of the notes from the middle line.
void Chord::computeUp()
{
    const StaffType* tab = chordStaffType(this);
    const bool tabStaff = isTab(tab);
    const Measure* m = measure();
    const bool voices = m && m->hasVoices(staffIdx(), tick(), actualTicks());
    const bool evenTrack = (track() % 2) == 0;

    // This comes before the direction set by hand, which therefore has no effect on such staves.
    // With several voices the even tracks point up; otherwise the staff type decides.
    if (tabStaff && (tab->stemless() || !tab->stemThrough())) {
        if (voices) {
            _up = evenTrack;
        } else {
            _up = tab->stemless() ? false : !tab->stemsDown();
        }
        return;
    }
    if (_stemDirection != Direction::AUTO) {
        _up = _stemDirection == Direction::UP;
        return;
    }
    if (!parent()) {
        // Position 4 is the middle line of a five-line staff, so a note below it points up.
        const Note* n = upNote();
        _up = n && n->line() > 4;
        return;
    }
    if (isGrace()) {
        _up = voices ? evenTrack : true;
        return;
    }
    if (staffMove()) {
        // A chord moved to a staff further down points up and one moved up points down, so the
        // stem leads back towards its own staff.
        _up = staffMove() > 0;
        return;
    }
    if (voices) {
        _up = evenTrack;
        return;
    }
    if (_notes.empty()) {
        // Without notes the former direction stays.
        return;
    }
    // the outer notes decide; at equal distance from the middle, the count of notes
    const Staff* st = staff();
    const int mid = st ? st->middleLine(tick()) : 4;
    // Distances are negative above the middle line and positive below it. A single note on the
    // middle line gives 0 and thus a stem down.
    const int u = (tabStaff ? 2 * upString() : upNote()->line()) - mid;
    if (_notes.size() == 1) {
        _up = u > 0;
        return;
    }
    const int d = (tabStaff ? 2 * downString() : downNote()->line()) - mid;
    // The outer note further from the middle wins. With the middle at 4 and notes on 1 and 6, u is
    // -3 and d is 2, so the upper note decides and the stem points down.
    if (-u != d) {
        _up = d > -u;
        return;
    }
    int sum = 0;
    for (const Note* n : _notes) {
        const int p = tabStaff ? 2 * tab->physStringToVisual(n->string()) : n->line();
        sum += p <= mid ? -1 : 1;
    }
    _up = sum > 0;
}

// The two factors multiply, so a small grace chord is reduced twice.
double Chord::chordMag() const
{
    double m = 1.0;
    if (isSmall()) {
        m *= score()->styleD(Sid::smallNoteMag);
    }
    if (_noteType != NoteType::NORMAL) {
        m *= score()->styleD(Sid::graceNoteMag);
    }
    return m;
}

double Chord::mag() const
{
    const Staff* st = staff();
    return (st ? st->mag(this) : 1.0) * chordMag();
}

// The grace factor is part of mag() already.
double Chord::noteHeadWidth() const
{
    return score()->noteHeadWidth() * mag();
}

double Chord::maxHeadWidth() const
{
    double w = 0.0;
    for (const Note* n : _notes) {
        w = std::max(w, n->headWidth());
    }
    return w;
}

// The x of the head column that marks above or below the chord are centred on, in the chord's
// coordinates.
double Chord::centerX() const
{
    if (isTab(chordStaffType(this))) {
        return 0.75 * spatium();
    }
    const Note* n = _up ? upNote() : downNote();
    if (!n) {
        return 0.0;
    }
    double x = n->x() + n->noteheadCenterX();
    // A mirrored head sits on the other side of the stem. One head width leads back to the main
    // column: to the left for a stem up, to the right for a stem down.
    if (n->mirror()) {
        x += _up ? -n->headBodyWidth() : n->headBodyWidth();
    }
    return x;
}

double Chord::dotPosX() const
{
    const Segment* s = parent() ? segment() : nullptr;
    // Far to the left, so that a caller taking the maximum with other edges ignores it.
    return s ? s->dotPosX(staffIdx()) : -1000.0;
}

// Includes the chord's own x, so the result is in the coordinates of its parent; it is not less
// than 0.
double Chord::rightEdge() const
{
    double right = 0.0;
    for (const Note* n : _notes) {
        right = std::max(right, x() + n->x() + n->bboxRightPos());
    }
    return right;
}

QPointF Chord::pagePos() const
{
    if (!isGrace()) {
        return Element::pagePos();
    }
    // The x of a grace chord counts from its main chord, but its y counts from the staff, so the
    // usual sum over the parents would not fit. Without a system there is no staff height to add
    // and y stays as it is.
    const double y0 = y();
    if (!parent()) {
        return QPointF(x(), y0);
    }
    const double xp = pageX();
    const Segment* seg = segment();
    const Measure* m = seg ? seg->measure() : nullptr;
    const System* sys = m ? m->system() : nullptr;
    if (!sys) {
        return QPointF(xp, y0);
    }
    const Staff* st = staff();
    const double yoff = st ? st->staffType(tick())->yoffset().val() * spatium() : 0.0;
    // The staff the chord is drawn on gives the height: with a staffMove() of 1 that is the next
    // staff.
    return QPointF(xp, sys->staffYpage(staffIdx() + staffMove()) + yoff + y0);
}

// In the chord's coordinates. A stem up stands at the right side of a standard head, a stem down
// at 0, the left side.
double Chord::stemPosX() const
{
    if (isTab(chordStaffType(this))) {
        return 0.75 * spatium();
    }
    return _up ? noteHeadWidth() : 0.0;
}

// Where the stem begins, in page coordinates: at the lowest note for a stem up, at the highest for
// a stem down. stemPosBeam() gives the opposite end of the chord.
QPointF Chord::stemPos() const
{
    QPointF p = pagePos();
    const StaffType* tab = chordStaffType(this);
    if (isTab(tab)) {
        return p + tab->chordStemPos(this) * spatium();
    }
    if (_notes.empty()) {
        return p;
    }
    if (_up) {
        const Note* dn = downNote();
        // A single note uses the real right edge of its head, which may not have the standard
        // width. A chord uses the standard width, so the stem follows the common column.
        p.rx() += _notes.size() == 1 ? dn->bboxRightPos() : noteHeadWidth();
        p.ry() += dn->y();
    } else {
        p.ry() += upNote()->y();
    }
    return p;
}

// Where the stem leaves the chord towards the beam: at the highest note for a stem up and at the
// lowest for a stem down.
QPointF Chord::stemPosBeam() const
{
    QPointF p = pagePos();
    const StaffType* tab = chordStaffType(this);
    if (isTab(tab)) {
        return p + tab->chordStemPosBeam(this) * spatium();
    }
    if (_notes.empty()) {
        return p;
    }
    if (_up) {
        p.rx() += noteHeadWidth();
        p.ry() += upNote()->y();
    } else {
        p.ry() += downNote()->y();
    }
    return p;
}

// The least length, as a positive number, that a stem needs to carry its tremolo; 0 when no
// minimum applies. defaultStemLength() lengthens the stem to it.
double Chord::minAbsStemLength() const
{
    if (!_tremolo) {
        return 0.0;
    }
    const double sp = spatium();
    const double sw = spaces(score(), Sid::tremoloStrokeWidth) * chordMag();
    const double td = spaces(score(), Sid::tremoloDistance) * chordMag();
    int k = durationType().hooks();
    const Beam* b = beam();
    // The distance from beam to beam; an unbeamed chord uses the width of a tremolo stroke in its
    // place.
    const double bd = b ? b->beamDist() : sw * sp;

    if (!_tremolo->twoNotes()) {
        // The tremolo is laid out first, because its position and height are read just below.
        _tremolo->layout();
        double h;
        if (_up) {
            h = (b ? upPos() : downPos()) - _tremolo->y();
        } else {
            h = _tremolo->y() + _tremolo->minHeight() * sp - (b ? downPos() : upPos());
        }
        // With one hook on an unbeamed stem up, k becomes 4, and the stem grows by four stroke
        // widths beyond the tremolo.
        if (k > 0 && !b) {
            k += _up ? 3 : 2;   // room for the hook
        }
        double l = h + k * bd;
        if (k == 0 || _tremolo->tremoloType() == TremoloType::BUZZ_ROLL) {
            l += sw * sp;
        }
        return l;
    }
    const Chord* c1 = _tremolo->chord1();
    const Chord* c2 = _tremolo->chord2();
    // With the stems on different sides, or with one end of the tremolo still empty, no minimum is
    // set.
    if (!c1 || !c2 || c1->up() != c2->up()) {
        return 0.0;
    }
    // The strokes, the beams, and the tremolo distance once at either end.
    return _tremolo->minHeight() * sp + k * bd + 2.0 * td * sp;
}

// Lengths in spaces with positions counted down from the top line;
// negative for an up stem.
double Chord::defaultStemLength() const
{
    // Up to the tablature scaling the length is in spaces; then it is multiplied by the spatium.
    // It runs from the note at the stem's start to the tip, so it includes the height of the
    // chord.
    const double sp = spatium();
    const TDuration dt = actualDurationType();
    const int hooks = dt.hooks();
    int ul = upLine();
    int dl = downLine();
    const Staff* st = staff();
    const double ld = st ? st->lineDistance(tick()) : 1.0;
    const StaffType* stt = chordStaffType(this);
    const bool small = isSmall();

    bool tab = false;
    if (isTab(stt)) {
        // Stems beside a tablature staff have a length fixed by the staff type. This applies once
        // the chord has a stem.
        if (!stt->stemless() && _stem && !stt->stemThrough()) {
            return stt->chordStemLength(this) * sp;
        }
        // Marks that stand between the lines lie half a space higher, which is one position.
        if (!stt->onLines()) {
            --ul;
            --dl;
        }
        tab = true;
    }

    // Shortening is for stems that reach out of the staff, with fewer than two hooks and no
    // tremolo in the way.
    bool shorten = score()->styleB(Sid::shortenStem) && hooks < 2 && !_tremolo;
    const double progression = spaces(score(), Sid::shortStemProgression);
    double shortest = spaces(score(), Sid::shortestStem);
    // A hook needs room of its own, more on a stem down than on a stem up and less for a small
    // chord, so the style's shortest stem is raised to that.
    if (hooks > 0) {
        const double c = _up ? (small ? 2.0 : 3.0) : (small ? 2.25 : 3.5);
        shortest = std::max(shortest, c);
    }
    double normal = small ? 2.5 : 3.5;
    if (hooks > 0 && !tab && _up && dt.dots()) {
        // the hook must clear the dot
        shorten = false;
        if (ul % 2 == 0) {
            normal += 0.5;
        }
    }

    double len;
    // Positions are half spaces. With the notes on 2 and 4 and a grace factor of 0.7 this gives 1
    // + 3.5 * 0.7 = 3.45 spaces; a grace stem is not stretched to the middle line.
    if (isGrace()) {
        len = std::abs(ul - dl) * 0.5 + normal * score()->styleD(Sid::graceNoteMag);
        if (_up) {
            len = -len;
        }
    } else {
        double height = st ? st->lines(tick()) - 1 : 4.0;
        if (!tab) {
            height *= ld;
        }
        const double half = height * 0.5;
        const Note* bottom = downNote();
        const bool bottomMirrored = bottom && bottom->mirror();
        if (_up) {
            // e is the height of the stem tip, in spaces below the top line, so a tip above the
            // staff is negative. For a top note on position 1 it is 0.5 - 3.5 = -3; a progression
            // of 0.25 draws it back to -2.25.
            double e = ul * 0.5 - normal;
            if (shorten && e < 0.0 && (hooks == 0 || tab || !bottomMirrored)) {
                e -= e * progression;
            }
            // The tip reaches at least the middle of the staff. In a five-line staff a note on
            // position 14 would end at 3.5 and is extended to 2.
            e = std::min(e, half);
            len = e - dl * 0.5;
            // The part of the stem beyond the top note. If it falls short of the minimum, the stem
            // grows by the difference, and len becomes more negative because the stem points up.
            const double beyond = ul * 0.5 - e;
            if (shortest > beyond) {
                len -= shortest - beyond;
            }
        } else {
            // The same for a stem down, measured against the bottom of the staff. A lowest note on
            // position 7 puts the tip at 7; in a staff 4 high with a progression of 0.25 the 3
            // spaces outside lose 0.75 and leave 6.25.
            double e = dl * 0.5 + normal;
            if (shorten && e > height && (hooks == 0 || tab || bottomMirrored)) {
                e -= (e - height) * progression;
            }
            e = std::max(e, half);
            len = e - ul * 0.5;
            const double beyond = e - dl * 0.5;
            if (shortest > beyond) {
                len += shortest - beyond;
            }
        }
    }
    // On tablature the length was counted in line distances, and here it becomes spaces.
    if (tab) {
        len *= ld;
    }
    double result = len * sp;
    // The tremolo's minimum has no sign. Multiplying the result by sign makes the two comparable,
    // and the minimum then takes the sign of the stem direction.
    const double minLen = minAbsStemLength();
    const double sign = _up ? -1.0 : 1.0;
    if (minLen > sign * result) {
        result = sign * minLen;
    }
    return result;
}

// Creates or removes the stem and the grace slash, then sets the stem's position and length. It
// reads _up, so computeUp() has to run first.
void Chord::layoutStem1()
{
    const TDuration dt = actualDurationType();
    const StaffType* stt = chordStaffType(this);
    const Measure* m = measure();
    const bool stemless = m && m->stemless(staffIdx());
    // The stem goes through undo, since it may carry changes by the user. The slash goes with it.
    if (!dt.hasStem() || _noStem || stemless || (isTab(stt) && stt->stemless())) {
        if (_stem) {
            score()->undoRemoveElement(_stem);
        }
        if (_stemSlash) {
            score()->undoRemoveElement(_stemSlash);
        }
        return;
    }
    if (!_stem) {
        Stem* s = new Stem(score());
        // Marked as generated because layout made it. The undo command must bring the stem to
        // add(), which sets _stem; the code below reads it without a test.
        s->setGenerated(true);
        s->setParent(this);
        score()->undoAddElement(s);
    }

    const Beam* b = beam();
    // In a beamed group of such grace chords the first one alone carries the slash.
    const bool slash = _noteType == NoteType::ACCIACCATURA
                       && (!b || (!b->elements().empty() && b->elements().front() == this));
    if (slash && !_stemSlash) {
        add(new StemSlash(score()));
    } else if (!slash && _stemSlash) {
        // The pointer is kept in a local, since remove() sets _stemSlash to null and leaves the
        // deletion to the caller.
        StemSlash* s = _stemSlash;
        remove(s);
        delete s;
    }

    // Half the stem width inwards, so that the outer edge of the stem is flush with the side of
    // the head instead of its centre line.
    const double w = 0.5 * _stem->lineWidth() * mag();
    const double x = _up ? stemPosX() - w : stemPosX() + w;
    _stem->setPos(x, _stem->ipos().y());
    _stem->setLen(defaultStemLength());
}

// Adds or removes the hook and places what hangs on the stem. The stem must already have its
// position and length from layoutStem1(), as the hook is set at its end.
void Chord::layoutStem()
{
    for (Chord* gc : _graceNotes) {
        gc->layoutStem();
    }
    if (beamPointer()) {
        return;   // the beam places the stems
    }
    const int hooks = actualDurationType().hooks();
    const Measure* m = measure();
    const bool stemless = m && m->stemless(staffIdx());
    if (hooks == 0 || _noStem || stemless) {
        if (_hook) {
            score()->undoRemoveElement(_hook);
        }
    } else {
        if (!_hook) {
            Hook* h = new Hook(score());
            h->setGenerated(true);
            h->setParent(this);
            score()->undoAddElement(h);
        }
        // The sign carries the direction: two hooks on a stem down are type -2.
        _hook->setHookType(_up ? hooks : -hooks);
    }

    const StaffType* stt = chordStaffType(this);
    if (isTab(stt)) {
        if (stt->stemless()) {
            TabDurationSymbol* td = tabDur();
            // Symbols in the middle or at the end of a beam grid depend on their neighbours and so
            // need a second pass.
            if (td && td->beamGrid() == TabBeamGrid::MEDIALFINAL) {
                td->layout2();
            }
            return;
        }
        // Stems beside the staff take their length from the staff type and skip the hook placement
        // below; layoutTablature() has placed the hook.
        if (!stt->stemThrough()) {
            if (!_stem) {
                return;
            }
            _stem->setLen(stt->chordStemLength(this) * spatium());
            if (hooks != 0 && _hook) {
                _hook->setHookType(_up ? hooks : -hooks);
            }
            return;
        }
    }
    if (!_stem) {
        return;
    }
    if (_hook) {
        _hook->layout();
        const QPointF p = _stem->hookPos();
        // Moved left by the stem width, so that the hook joins the stem without a gap.
        _hook->setPos(p.x() - _stem->width(), p.y());
    }
    if (_stemSlash) {
        _stemSlash->layout();
    }
}

// Tells whether a grace chord stands beneath the upward beam of its main chord. False for normal
// chords and for grace chords that are not inside another chord.
bool Chord::underBeam() const
{
    if (_noteType == NoteType::NORMAL) {
        return false;
    }
    const Element* p = parent();
    if (!p || p->type() != ElementType::CHORD) {
        return false;
    }
    const Chord* c = static_cast<const Chord*>(p);
    const Beam* b = c->beam();
    if (!b || !b->up() || b->elements().empty()) {
        return false;
    }
    // A grace chord before the main chord is under the beam unless the beam starts with that main
    // chord; one after it, unless the beam ends there.
    if (isGraceBefore()) {
        return b->elements().front() != c;
    }
    if (isGraceAfter()) {
        return b->elements().back() != c;
    }
    return false;
}

// Extra stem length for chords with many flags, by music font. One or two flags need none in most
// cases; from there it grows with the count and is smaller for small chords.
double hookAdjustment(const QString& font, int hooks, bool up, bool small)
{
    // the fallback font draws many flags for the two fonts that lack them
    const bool fallback = Canzo::useFallbackFont && hooks > 5;
    // For example four hooks on a normal stem up give (4 - 2) * 1.0 = 2, and on a stem down (4 -
    // 2) * 0.75 = 1.5. With the fallback in force this branch and the next are passed over.
    if (font == QLatin1String("Emmentaler") && !fallback) {
        if (up) {
            return hooks <= 2 ? 0.0 : (hooks - 2) * (small ? 0.75 : 1.0);
        }
        if (hooks < 3) {
            return 0.0;
        }
        if (hooks == 3) {
            return small ? 0.75 : 1.0;
        }
        return (hooks - 2) * (small ? 0.5 : 0.75);
    }
    if (font == QLatin1String("Gonville") && !fallback && !up) {
        return hooks <= 1 ? 0.0 : (hooks - 1) * (small ? 0.5 : 0.75);
    }
    if (font == QLatin1String("CantoJazz")) {
        return hooks <= 2 ? 0.0 : (hooks - 2) * (small ? 0.75 : 1.0);
    }
    return hooks <= 2 ? 0.0 : (hooks - 2) * (small ? 0.5 : 0.75);
}

// ---------------------------------------------------------------------------
// chord layout
// ---------------------------------------------------------------------------

namespace {

// The head of the chain is reset after the deletion, so that addLedgerLines() starts an empty one
// instead of chaining onto dead lines.
void deleteLedgerLines(Chord* c)
{
    for (LedgerLine* l = c->ledgerLines(); l;) {
        LedgerLine* next = l->next();
        delete l;
        l = next;
    }
    c->setLedgerLine(nullptr);
}

// The pointer is cleared because layout reads tabDur() again and would otherwise find a deleted
// symbol.
void deleteTabDur(ChordRest* cr)
{
    delete cr->tabDur();
    cr->setTabDur(nullptr);
}

// Room left of a tied note that the tie from the chord-rest just before
// needs. The overlaps into the start chord (a short start where the tie
// begins beside a stem or other notes, a long one otherwise) and the factor
// of the overlap into this chord depend on the staff kind.
double tieRoom(const Chord* chord, Note* note, double minTie, double shortOverlap, double longOverlap,
               double noteOverlap, double headWidth)
{
    Tie* tie = note->tieBack();
    if (!tie) {
        return 0.0;
    }
    // The direction must be current, since up() is compared with the stems below.
    tie->calculateDirection();
    const Note* sn = tie->startNote();
    const Chord* c = sn ? sn->chord() : nullptr;
    // A tie from another measure, or from a chord that is not the direct neighbour, has enough
    // room already and asks for none.
    if (!c || c->measure() != chord->measure()
        || c != prevChordRest(const_cast<Chord*>(chord), false)) {
        return 0.0;
    }
    bool shortStart = false;
    double overlap;
    if (c->notes().size() > 1 || (c->stem() && c->up() == tie->up())) {
        shortStart = true;
        overlap = shortOverlap;
    } else {
        overlap = longOverlap;
    }
    if (chord->notes().size() > 1 || (chord->stem() && !chord->up() && !tie->up())) {
        // A head moved out of its column changes where the tie ends, so its offset counts;
        // otherwise the overlap shrinks by a small part of the head.
        const double lx = note->ipos().x();
        if (lx != 0.0) {
            overlap += std::abs(lx);
        } else {
            overlap -= noteOverlap * headWidth;
        }
    } else {
        overlap += (shortStart ? 0.15 : 0.35) * headWidth;
    }
    // What the overlaps already give is taken off the minimum length: a minimum of 10 with an
    // overlap of 4 asks for 6 more, and an overlap of 12 for none.
    return std::max(minTie - overlap, 0.0);
}

}  // namespace

void Chord::layout()
{
    // The layout functions below rely on at least one note, so an empty chord keeps whatever
    // geometry it had.
    if (_notes.empty()) {
        return;
    }
    if (onTabStaff()) {
        layoutTablature();
    } else {
        layoutPitched();
    }
}

// Places nothing but the stem and ledger lines of a chord in a segment: the
// chord stacking has positioned the notes. Works out the room the chord
// needs on either side and places the grace chords before it.
void Chord::layoutPitched()
{
    const double sp = spatium();
    const Staff* st = staff();
    const double smag = st ? st->mag(this) : 1.0;
    const double gm = score()->styleD(Sid::graceNoteMag);
    // A normal chord may be shifted within its segment, and its room is measured from the segment.
    // A grace chord is measured from its own origin, as the main chord sets its x further down.
    const double chordX = _noteType == NoteType::NORMAL ? x() : 0.0;

    // Grace chords come first because their left and right room is read below. Their index is
    // renewed here, so it matches the list when one is later removed and put back.
    for (size_t i = 0; i < _graceNotes.size(); ++i) {
        Chord* g = _graceNotes[i];
        g->setGraceIndex(int(i));
        if (g->isGraceBefore()) {
            g->layoutPitched();
        }
    }
    const std::vector<Chord*> before = graceNotesBefore();
    const std::vector<Chord*> after = graceNotesAfter();
    for (Chord* g : after) {
        g->layoutPitched();
    }

    // Ledger lines are rebuilt on each layout; a duration symbol can be left from a time on a
    // tablature staff.
    deleteLedgerLines(this);
    deleteTabDur(this);
    Note* top = upNote();

    // Outside a segment nobody has stacked the notes, so they are placed here by line alone:
    // position 4 lies 2 spaces down. Room and grace chords play no part.
    if (!segment()) {
        for (Note* n : _notes) {
            n->layout();
            n->setPos(0.0, n->line() * sp * 0.5);
        }
        computeUp();
        layoutStem1();
        if (_stem) {
            const double hw = _stem->lineWidth() * 0.5;
            _stem->setPos(_up ? top->headBodyWidth() - hw : hw, _stem->ipos().y());
        }
        addLedgerLines();
        return;
    }

    // lll and rrr collect the room needed left and right of the segment position, both as positive
    // distances. The order of the steps matters, since later ones start from what the earlier ones
    // have taken.
    double lll = 0.0;
    double rrr = 0.0;
    const double minTie = styleP(Sid::MinTieLength) * smag;
    for (Note* note : _notes) {
        note->layout();
        const double x1 = note->x() + chordX;
        const double x2 = x1 + note->headWidth();
        rrr = std::max(rrr, x2);
        lll = std::max(lll, -x1);

        const Accidental* acc = note->accidental();
        // Accidentals that are hidden, placed by hand or on fixed notes take no room.
        if (acc && !acc->flag(ElementFlag::INVISIBLE) && !acc->flag(ElementFlag::NO_AUTOPLACE) && !note->fixed()) {
            const double x = acc->x() + note->x() + chordX - styleP(Sid::accidentalDistance) * smag;
            lll = std::max(lll, -x);
        }

        if (Tie* tie = note->tieBack()) {
            // a wider start chord lets the tie start past its own note
            double startOverlap = 0.0;
            const Note* sn = tie->startNote();
            const Chord* c = sn ? sn->chord() : nullptr;
            if (c) {
                // When the start chord is wider than its note, the overlap is the distance from
                // that note's right edge to the furthest one; otherwise it is slightly negative,
                // which asks for a little more room.
                if (c->width() > sn->width()) {
                    const double own = sn->x() + sn->bboxRightPos();
                    double right = own;
                    for (const Note* n : c->notes()) {
                        right = std::max(right, n->x() + n->bboxRightPos());
                    }
                    startOverlap = right - own;
                } else {
                    startOverlap = -0.12 * sn->headWidth();
                }
            }
            const double longOverlap = sn ? 0.35 * sn->headWidth() : 0.0;
            lll = std::max(lll, tieRoom(this, note, minTie, startOverlap, longOverlap, 0.12, note->headWidth()));
        }

        for (Element* e : note->el()) {
            // Such fingerings start from zero with an empty box, so that their extent from an
            // earlier layout does not count here. Their final place comes further down.
            if (e->type() == ElementType::FINGERING
                && static_cast<Fingering*>(e)->layoutType() == ElementType::NOTE) {
                e->setPos(0.0, 0.0);
                e->setbbox(QRectF());
            }
        }
    }

    addLedgerLines();

    if (_arpeggio) {
        const double d = styleP(Sid::ArpeggioNoteDistance) * smag;
        _arpeggio->layout();
        // The real height follows in layoutArpeggio2(), when the notes have their place on the
        // page; here the width matters. The arpeggio stands left of heads, accidentals and ties,
        // so this must follow the note loop.
        _arpeggio->setHeight(0.0);
        const double extra = _arpeggio->width() + d + chordX;
        _arpeggio->setPos(-(lll + extra), top->y() - 0.5 * top->headHeight());
        if (_arpeggio->visible()) {
            lll += extra;
        }
    }

    if (_endsGlissando) {
        // At the start of a measure room is added only if grace chords stand before this one. Each
        // note that ends a visible glissando adds its share; the break leaves just the loop over
        // that note's spanners.
        const bool room = rtick().isNotZero() || !before.empty();
        for (const Note* n : _notes) {
            for (const Spanner* s : n->spannerBack()) {
                if (s->type() == ElementType::GLISSANDO && s->visible()) {
                    if (room) {
                        lll += 0.5 * sp + minTie;
                    }
                    break;
                }
            }
        }
    }

    // The dots of a staff share one column per segment. Two dots need the distance to the note,
    // one distance between dots and the width of a dot.
    if (const int dots = actualDots()) {
        const double x = dotPosX() + styleP(Sid::dotNoteDistance) * smag
                         + (dots - 1) * styleP(Sid::dotDotDistance) * smag + symWidth(SymId::augmentationDot);
        rrr = std::max(rrr, x);
    }

    if (_hook) {
        // A beam replaces the hook. Without a beam the hook of a stem up sticks out to the right
        // and may need more room than the heads.
        if (beam()) {
            score()->undoRemoveElement(_hook);
        } else {
            _hook->layout();
            if (_up && _stem) {
                rrr = std::max(rrr, _hook->bbox().right() + _stem->hookPos().x() + chordX);
            }
        }
    }

    _leftSpace = lll;
    _rightSpace = rrr;

    const double mnd = styleP(Sid::minNoteDistance) * smag;
    // Placed from the main chord leftwards, so the last one comes first. With lll 2, a distance of
    // 1, chordX 0 and a grace chord that needs 3 right and 1 left at a factor of 0.7, it stands at
    // -6, and the left room becomes 7.7.
    if (!before.empty()) {
        double x = -(lll + mnd) - chordX;
        for (auto i = before.rbegin(); i != before.rend(); ++i) {
            Chord* g = *i;
            x -= g->_rightSpace;
            g->setPos(x, 0.0);
            x -= g->_leftSpace + mnd * gm;
        }
        if (-x > _leftSpace) {
            _leftSpace = -x;
        }
    }
    // Just the room is reserved here. The places follow in layout2(), since they depend on where
    // the next segment ends up.
    if (!after.empty()) {
        double xr = _rightSpace;
        for (const Chord* g : after) {
            xr += g->_leftSpace + g->_rightSpace + mnd * gm;
        }
        if (xr > _rightSpace) {
            _rightSpace = xr;
        }
    }

    for (Element* e : el()) {
        // Slurs are passed over, as they have a layout of their own. A chord line, in contrast,
        // widens the chord on the side it sticks out.
        if (e->type() == ElementType::SLUR) {
            continue;
        }
        e->layout();
        if (e->type() == ElementType::CHORD_LINE) {
            const QRectF b = e->bbox().translated(e->pos());
            _leftSpace = std::max(_leftSpace, -(b.left() + chordX));
            _rightSpace = std::max(_rightSpace, b.right() + chordX);
        }
    }

    for (Note* n : _notes) {
        n->layout2();
    }

    // left-hand fingerings of all notes in one column
    std::vector<Element*> fingerings;
    // A start value beyond any real position, for the search for the smallest x.
    double xMin = 10000.0;
    for (const Note* n : _notes) {
        bool first = true;
        for (Element* e : n->el()) {
            if (e->type() != ElementType::FINGERING || !e->autoplace()) {
                continue;
            }
            const Fingering* f = static_cast<const Fingering*>(e);
            if (f->layoutType() != ElementType::NOTE || f->tid() != Tid::LH_GUITAR_FINGERING) {
                continue;
            }
            fingerings.push_back(e);
            // The first such fingering of a note decides how far left the column goes; further
            // ones of the same note join it without a say.
            if (first) {
                xMin = std::min(xMin, e->ipos().x());
                first = false;
            }
        }
    }
    for (Element* e : fingerings) {
        e->setPos(xMin, e->ipos().y());
    }
}

// Places the grace chords after the main chord and the second pass of the duration symbol. The
// segments must have their x by now, because the distance to the next one is used.
void Chord::layout2()
{
    for (Chord* g : _graceNotes) {
        g->layout2();
    }
    const std::vector<Chord*> after = graceNotesAfter();
    if (!after.empty()) {
        const double smag = staff()->mag(this);
        const double d = styleP(Sid::minNoteDistance) * smag * score()->styleD(Sid::graceNoteMag);
        Segment* seg = segment();
        Measure* m = measure();
        // Looks for the segment at the chord's end, so the grace chords stand just before whatever
        // follows. Failing that, the last segment of the measure serves; if that is the chord's
        // own, the reserved room is the limit.
        Segment* s = m->tick2segment(seg->tick() + actualTicks(), SegmentType::All);
        if (!s) {
            s = m->last();
        }
        if (s == seg) {
            s = nullptr;
        }
        double x;
        double gap;
        if (s) {
            const Chord* last = after.back();
            // The left edge of what stands at the next segment, turned into this chord's
            // coordinates. The shape is that of the staff on which the last grace chord is drawn.
            x = s->x() - s->staffShape(last->staffIdx() + last->staffMove()).left() - (this->x() + seg->x());
            // Before a barline or the like the distance is the one between note and bar instead of
            // the reduced one between notes.
            gap = s->isChordRestType() ? d : styleP(Sid::noteBarDistance) * smag;
        } else {
            x = _rightSpace;
            gap = d;
        }
        x -= gap;
        // From the right limit leftwards: the last grace chord ends at the limit and each one
        // before it leaves room for its neighbour.
        for (auto i = after.rbegin(); i != after.rend(); ++i) {
            Chord* g = *i;
            x -= g->_rightSpace;
            g->setPos(x, g->ipos().y());
            x -= d + g->_leftSpace;
        }
    }
    if (tabDur()) {
        tabDur()->layout2();
    }
}

// Decides whether two single notes tied over a barline are shown as one value. It decides once: a
// state other than UNKNOWN is kept until a call with on = false resets it, which also lays out the
// stem for the chord's own value again.
void Chord::crossMeasureSetup(bool on)
{
    if (!on) {
        if (_crossMeasure != CrossMeasure::UNKNOWN) {
            _crossMeasure = CrossMeasure::UNKNOWN;
            layoutStem1();
        }
        return;
    }
    if (_crossMeasure != CrossMeasure::UNKNOWN || _notes.size() != 1) {
        return;
    }
    const Tie* tie = _notes.front()->tieFor();
    const Note* end = tie ? tie->endNote() : nullptr;
    Chord* other = end ? end->chord() : nullptr;
    if (!other) {
        return;
    }
    // A tie inside the measure, or into a chord of several notes, rules out the merger for both
    // chords.
    if (other->measure() == measure() || other->notes().size() != 1) {
        _crossMeasure = CrossMeasure::NONE;
        other->setCrossMeasure(CrossMeasure::NONE);
        return;
    }
    // The values merge if their sum is a single value. Two quarters add up to a half, so the first
    // chord shows a half and the second becomes SECOND; a half and an eighth make 5/8, which needs
    // two values, and both become NONE.
    const Fraction sum = durationType().fraction() + other->durationType().fraction();
    const std::vector<TDuration> dl = toDurationList(sum, true, 4);
    if (dl.size() == 1) {
        _crossMeasure = CrossMeasure::FIRST;
        _crossMeasureTDur = dl.front();
        // The stem depends on the displayed value, which has just changed.
        layoutStem1();
        other->setCrossMeasure(CrossMeasure::SECOND);
    } else {
        _crossMeasure = CrossMeasure::NONE;
        other->setCrossMeasure(CrossMeasure::NONE);
    }
}

void Chord::localSpatiumChanged(double oldValue, double newValue)
{
    ChordRest::localSpatiumChanged(oldValue, newValue);
    for (Chord* g : _graceNotes) {
        g->localSpatiumChanged(oldValue, newValue);
    }
    for (Element* e : std::initializer_list<Element*> { _hook, _stem, _stemSlash, _arpeggio }) {
        if (e) {
            e->localSpatiumChanged(oldValue, newValue);
        }
    }
    // Rescaled with the first chord alone, or a shared tremolo would be scaled twice.
    if (_tremolo && tremoloChordType() != 2) {
        _tremolo->localSpatiumChanged(oldValue, newValue);
    }
    for (Articulation* a : _articulations) {
        a->localSpatiumChanged(oldValue, newValue);
    }
    for (Note* n : _notes) {
        n->localSpatiumChanged(oldValue, newValue);
    }
}

// ---------------------------------------------------------------------------
// ledger lines
// ---------------------------------------------------------------------------

namespace {

// A ledger line while it is being planned: line is its staff position, with 0 for the top line,
// and the two x values are its ends in the chord's coordinates.
struct LedgerLineData {
    int line;
    double minX;
    double maxX;
    bool visible;
};

}  // namespace

// Two passes: from the lowest note up for the lines below the staff, from
// the highest down for those above. A line gets the extent of every note
// beyond it; the lines a far note adds start with the extent seen so far.
void Chord::addLedgerLines()
{
    // These values describe a plain five-line staff and serve a chord outside a score. In a score,
    // lines and distances come from the staff the chord is drawn on, size and visibility from the
    // one it belongs to.
    int track = 0;
    int lineBelow = 8;
    double ld = 1.0;
    double smag = 1.0;
    bool staffVisible = true;
    int stepOffset = 0;
    if (const Segment* seg = segment()) {
        const Fraction t = seg->tick();
        const Staff* shown = score()->staff(vStaffIdx());
        const Staff* own = staff();
        if (shown && own) {
            track = vStaffIdx() * 4;
            lineBelow = 2 * (shown->lines(t) - 1);
            ld = shown->lineDistance(t);
            smag = own->mag(t);
            staffVisible = !own->invisible(t);
            stepOffset = shown->staffType(t)->stepOffset();
        }
    }
    // One position beyond the outer lines needs no ledger line. In a five-line staff lineBelow is
    // 8, so notes from -1 to 9 leave here without any.
    if (downLine() + stepOffset <= lineBelow + 1 && upLine() + stepOffset >= -1) {
        return;
    }

    const double extraLen = styleP(Sid::ledgerLineLength) * smag;
    const double sp = spatium();
    bool visible = false;
    const int n = int(_notes.size());
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<LedgerLineData> lines;
        double hw = 0.0;
        double minX = 0.0;
        double maxX = 0.0;
        int minLine = 0;
        int maxLine = lineBelow;
        for (int j = 0; j < n; ++j) {
            // The sorted order of the notes lets either pass begin with the furthest one and stop
            // at the first that needs no line; notes out of order would be missed.
            const Note* note = pass == 0 ? _notes[size_t(j)] : _notes[size_t(n - 1 - j)];
            int l = note->line() + stepOffset;
            if ((pass == 0 && l <= lineBelow + 1) || (pass == 1 && l >= -1)) {
                break;
            }
            // Rounds to the nearest line on the side of the staff, as lines have even positions:
            // 11 becomes 10 and -3 becomes -2, while even values stay.
            l = l < 0 ? ((l + 1) & ~1) : (l & ~1);
            if (note->visible()) {
                visible = true;
            }
            hw = std::max(hw, note->headWidth());
            const double x0 = note->x() + note->bboxXShift();
            const double xl = x0 - extraLen;
            const double xr = x0 + hw + extraLen;
            // True for lines between the staff and this note. Since the furthest note comes first,
            // a nearer and wider one stretches the lines up to its own and leaves those beyond it
            // short.
            auto inside = [l](int line) { return l > 0 ? line <= l : (l < 0 ? line >= l : false); };
            if (xl < minX) {
                for (LedgerLineData& d : lines) {
                    if (inside(d.line)) {
                        d.minX = xl;
                    }
                }
                minX = xl;
            }
            if (xr > maxX) {
                for (LedgerLineData& d : lines) {
                    if (inside(d.line)) {
                        d.maxX = xr;
                    }
                }
                maxX = xr;
            }
            // Adds the lines from this note to the staff that are still missing. A note at -4 over
            // an empty side gives -4 and -2; one at 12 under a five-line staff gives 10 and 12.
            if (l < minLine) {
                for (int i = l; i < minLine; i += 2) {
                    lines.push_back({ i, minX, maxX, visible });
                }
                minLine = l;
            }
            if (l > maxLine) {
                for (int i = maxLine + 2; i <= l; i += 2) {
                    lines.push_back({ i, minX, maxX, visible });
                }
                maxLine = l;
            }
        }
        if (minLine < 0 || maxLine > lineBelow) {
            for (const LedgerLineData& d : lines) {
                LedgerLine* h = new LedgerLine(score());
                h->setParent(this);
                h->setTrack(track);
                h->setVisible(d.visible && staffVisible);
                h->setLen(d.maxX - d.minX);
                h->setPos(d.minX, d.line * sp * ld * 0.5);
                // New lines go to the front of the chain, which therefore has to be empty or valid
                // at the start; both layouts clear it beforehand.
                h->setNext(_ledgerLines);
                _ledgerLines = h;
            }
        }
    }
    for (LedgerLine* l = _ledgerLines; l; l = l->next()) {
        l->layout();
    }
}

// ---------------------------------------------------------------------------
// articulations
// ---------------------------------------------------------------------------

// Staccato and tenuto next to the head or the stem end; the others come
// with the second pass.
void Chord::layoutArticulations()
{
    for (Chord* g : _graceNotes) {
        g->layoutArticulations();
    }
    if (_articulations.empty()) {
        return;
    }
    const Staff* st = staff();
    const StaffType defaultType;
    const StaffType* tab = st ? st->staffTypeForElement(this) : &defaultType;
    // S is the size of a space on this staff and D the distance between its lines. They differ on
    // staves with wider or narrower lines, so snapping to the lines uses D and plain gaps use S.
    const double S = score()->styleD(Sid::spatium) * tab->userMag()
                     * (tab->small() ? score()->styleD(Sid::smallStaffMag) : 1.0);
    const double D = S * tab->lineDistance().val();
    // The stem ends in the middle of the beam, so half the beam's thickness lies beyond the tip.
    const double beamHalf = beam() ? spaces(score(), Sid::beamWidth) * S * 0.5 : 0.0;
    const Measure* m = measure();

    const Articulation* prev = nullptr;
    for (Articulation* a : _articulations) {
        switch (a->anchor()) {
        case ArticulationAnchor::CHORD:
            // With several voices the mark goes to the stem side, out of the way of the other
            // voice. Otherwise it goes to the head side, except for a marcato, and for outer marks
            // of a high enough grace chord with its stem up, which stay above.
            if (m && m->hasVoices(a->staffIdx(), tick(), actualTicks())) {
                a->setUp(_up);
            } else if (a->isMarcato()) {
                a->setUp(true);
            } else if (isGrace() && _up && !a->layoutCloseToNote() && downLine() <= 5) {
                a->setUp(true);
            } else {
                a->setUp(!_up);
            }
            break;
        case ArticulationAnchor::TOP_CHORD:
        case ArticulationAnchor::TOP_STAFF:
            a->setUp(true);
            break;
        default:
            a->setUp(false);
            break;
        }
        // Outer marks get just their direction here; layoutArticulations2() places them and relies
        // on it.
        if (!a->layoutCloseToNote()) {
            continue;
        }
        a->layout();
        double x = centerX();
        double y;
        if (a->up()) {
            if (_up && _stem) {
                y = downPos() + _stem->stemLen() - beamHalf;
                // Within the staff the mark goes into the middle of a space. With S and D at 1 and
                // the stem tip at 1.8, k is 1 and the mark lands at 0.5, the top space. Above the
                // staff it stands one space beyond the tip.
                const int k = int(std::nearbyint((y - 0.5 * D) / D));
                y = k >= 0 ? k * D - 0.5 * S : y - S;
                // A staccato dot on its own is centred on the stem instead of on the head.
                if (a->isStaccato() && _articulations.size() == 1) {
                    x = downNote()->bboxRightPos() - 0.5 * _stem->width();
                }
            } else {
                // On the head side a note inside the staff sends the mark to the middle of a
                // space: positions 3 and 4 both give half a line distance below the top line. From
                // position 0 upwards the mark stands a full space above the note.
                const int l = upLine();
                y = l > 0 ? (((l + 1) & ~1) - 3) * D * 0.5 : (l * D - 2.0 * S) * 0.5;
            }
            // A second close mark on the same side moves one space further out. prev is the last
            // close mark placed, whichever side it is on.
            if (prev && prev->up()) {
                y -= S;
            }
            // So far y is the middle of the mark. Half its height gives the edge facing the chord,
            // which is what layoutArticulations2() takes y to be.
            y += 0.5 * a->height();
        } else {
            if (!_up && _stem) {
                // The mirror image for marks below: snapped to a space while within the staff,
                // otherwise one space beyond the tip, the upper edge of the mark being the one
                // that faces the chord.
                y = upPos() + _stem->stemLen() + beamHalf;
                const int k = int(std::nearbyint((y + 0.5 * D) / D));
                y = k < tab->lines() ? k * D + 0.5 * S : y + S;
                if (a->isStaccato() && _articulations.size() == 1) {
                    x = 0.5 * _stem->width();
                }
            } else {
                const int l = downLine();
                y = l < 2 * tab->lines() - 2 ? ((l & ~1) + 3) * D * 0.5 : (l * D + 2.0 * S) * 0.5;
            }
            if (prev && !prev->up()) {
                y += S;
            }
            y -= 0.5 * a->height();
        }
        a->setPos(x, y);
        prev = a;
    }
}

// The other marks outside the close ones, first against the chord, then
// against the staff; their boxes go into the segment shape and the skyline.
void Chord::layoutArticulations2()
{
    for (Chord* g : _graceNotes) {
        g->layoutArticulations2();
    }
    if (_articulations.empty()) {
        return;
    }
    const double sp = spatium();
    // The two pairs of limits below move outwards as marks are placed. The close marks must have
    // their place from layoutArticulations(), as they push the limits too.
    const double x = centerX();
    const double dist = styleP(Sid::propertyDistance);
    const double stemDist = styleP(Sid::propertyDistanceStem);
    const double headDist = styleP(Sid::propertyDistanceHead);

    double chordTop = upPos();
    double chordBot = downPos();
    double staffTop = -stemDist;
    double staffBot = (staff() ? staff()->height() : 0.0) + stemDist;
    if (_stem) {
        // The stem tip, not the outer note, is the limit on the stem side, with the beam's width
        // on top of it.
        double tip = _stem->y() + y() + _stem->stemLen();
        if (beam()) {
            const double bw = spaces(score(), Sid::beamWidth) * sp;
            tip += _up ? -bw : bw;
        }
        if (_up) {
            chordTop = tip;
        } else {
            chordBot = tip;
        }
    }
    // Half a space is kept free at the stem side and the style's head distance at the other.
    if (_up) {
        chordTop -= 0.5 * sp;
        chordBot += headDist;
    } else {
        chordTop -= headDist;
        chordBot += 0.5 * sp;
    }

    for (Articulation* a : _articulations) {
        const ArticulationAnchor aa = a->anchor();
        if (aa != ArticulationAnchor::CHORD && aa != ArticulationAnchor::TOP_CHORD
            && aa != ArticulationAnchor::BOTTOM_CHORD) {
            continue;
        }
        if (a->up()) {
            if (!a->layoutCloseToNote()) {
                a->layout();
                // The position comes first and the automatic placement corrects it, so the limit
                // below is taken from where the mark really ends up.
                a->setPos(x, chordTop);
                a->doAutoplace();
            }
            // A hidden mark is placed but does not push the next ones outwards.
            if (a->visible()) {
                chordTop = a->y() - a->height() - 0.5 * sp;
            }
        } else {
            if (!a->layoutCloseToNote()) {
                a->layout();
                a->setPos(x, chordBot);
                a->doAutoplace();
            }
            if (a->visible()) {
                chordBot = a->y() + a->height() + 0.5 * sp;
            }
        }
    }

    // Marks tied to the staff start outside the staff and also outside whatever the chord's own
    // marks have taken, so this loop must follow the one above.
    staffTop = std::min(staffTop, chordTop - dist - 0.5 * sp);
    staffBot = std::max(staffBot, chordBot + dist + 0.5 * sp);
    for (Articulation* a : _articulations) {
        const ArticulationAnchor aa = a->anchor();
        if (aa != ArticulationAnchor::TOP_STAFF && aa != ArticulationAnchor::BOTTOM_STAFF) {
            continue;
        }
        a->layout();
        if (a->up()) {
            a->setPos(x, staffTop);
            if (a->visible()) {
                staffTop -= dist;
            }
        } else {
            a->setPos(x, staffBot);
            if (a->visible()) {
                staffBot += dist;
            }
        }
        a->doAutoplace();
    }

    Segment* seg = segment();
    Measure* m = measure();
    // Without a segment and measure there is no shape or skyline to fill.
    if (!seg || !m) {
        return;
    }
    const System* sys = m->system();
    SysStaff* ss = sys ? sys->staff(vStaffIdx()) : nullptr;
    const bool continuous = score()->layoutMode() == LayoutMode::LINE;
    for (const Articulation* a : _articulations) {
        if (a->flag(ElementFlag::INVISIBLE) || a->flag(ElementFlag::NO_AUTOPLACE)) {
            continue;
        }
        // The box goes first into the coordinates of the segment, for its shape, and is then
        // shifted by segment and measure for the skyline of the system. In line layout the
        // segment's shape is left alone.
        QRectF r = a->bbox().translated(a->pos() + pos());
        if (!continuous) {
            seg->staffShape(staffIdx()).add(r);
        }
        r.translate(seg->pos() + m->pos());
        if (ss) {
            ss->skyline().add(r);
        }
    }
}

// Moves the outer marks clear of a slur that starts or ends at the chord.
void Chord::layoutArticulations3(Slur* slur)
{
    // A slur has one segment per system. The one at this chord matters: the first if the slur
    // starts here, the last if it ends here. For a slur that merely passes, ss stays null and
    // nothing moves.
    SlurSegment* ss = nullptr;
    if (this == slur->startCR()) {
        ss = slur->frontSegment();
    } else if (this == slur->endCR()) {
        ss = slur->backSegment();
    }
    Segment* seg = segment();
    Measure* m = measure();
    if (!ss || !seg || !m) {
        return;
    }
    const System* sys = m->system();
    SysStaff* sstaff = sys ? sys->staff(vStaffIdx()) : nullptr;
    const bool slurPlaced = slur->visible() && !slur->flag(ElementFlag::NO_AUTOPLACE);
    for (Articulation* a : _articulations) {
        if (a->layoutCloseToNote() || !a->autoplace() || !slurPlaced) {
            continue;
        }
        // Both shapes are brought into the coordinates of the system, so that they can be
        // compared.
        Shape aShape = a->shape().translated(a->pos() + pos() + seg->pos() + m->pos());
        const Shape sShape = ss->shape().translated(ss->pos());
        if (!aShape.intersects(sShape)) {
            continue;
        }
        double d = spaces(score(), Sid::articulationMinDistance) * spatium();
        // A mark above a slur that curves up is pushed up by the overlap plus the minimum
        // distance, below one that curves down in the other direction. The upper of the two shapes
        // is the argument in the first case and the lower in the second.
        if (slur->up()) {
            d += std::max(aShape.minVerticalDistance(sShape), 0.0);
            a->move(QPointF(0.0, -d));
            aShape.translateY(-d);
        } else {
            d += std::max(sShape.minVerticalDistance(aShape), 0.0);
            a->move(QPointF(0.0, d));
            aShape.translateY(d);
        }
        // The shape was moved along with the mark, so the skyline receives the new place.
        if (sstaff && a->visible() && !a->flag(ElementFlag::NO_AUTOPLACE)) {
            sstaff->skyline().add(aShape);
        }
    }
}

// ---------------------------------------------------------------------------
// shape, arpeggio height, note spanners
// ---------------------------------------------------------------------------

namespace {

// Null counts as not placed, so children that may be absent can be passed without a test.
bool placed(const Element* e)
{
    return e && !e->flag(ElementFlag::INVISIBLE) && !e->flag(ElementFlag::NO_AUTOPLACE);
}

void addShape(Shape& s, const Element* e)
{
    if (placed(e)) {
        s.add(e->shape().translated(e->pos()));
    }
}

}  // namespace

Shape Chord::shape() const
{
    Shape s;
    addShape(s, _hook);
    const Beam* b = beam();
    // A stem that leads to a beam between staves, or to one from a moved chord, is left out, so
    // that its long reach does not count as part of the chord's shape.
    if (!(b && (staffMove() != 0 || b->cross()))) {
        addShape(s, _stem);
    }
    addShape(s, _stemSlash);
    addShape(s, _arpeggio);
    for (const Note* n : _notes) {
        addShape(s, n);
        for (const Element* e : n->el()) {
            // Fingerings set against the chord are added here by their boxes. An empty box adds
            // nothing.
            if (e->type() != ElementType::FINGERING || !placed(e)
                || static_cast<const Fingering*>(e)->layoutType() != ElementType::CHORD) {
                continue;
            }
            const QRectF& r = e->bbox();
            if (r.width() > 0.0 && r.height() > 0.0) {
                s.add(r.translated(e->pos() + n->pos()));
            }
        }
    }
    for (const Element* e : el()) {
        addShape(s, e);
    }
    for (const Chord* g : _graceNotes) {
        addShape(s, g);
    }
    s.add(ChordRest::shape());
    for (const LedgerLine* l = _ledgerLines; l; l = l->next()) {
        s.add(l->shape().translated(l->pos()));
    }
    // The room found by layout also covers gaps where nothing is drawn, such as the minimum length
    // of a tie, so it is passed on as spacing in addition to the drawn parts.
    if (_leftSpace != 0.0 || _rightSpace != 0.0) {
        s.addHorizontalSpacing(Shape::SPACING_GENERAL, -_leftSpace, _rightSpace);
    }
    return s;
}

void Chord::layoutArpeggio2()
{
    if (!_arpeggio || _notes.empty()) {
        return;
    }
    const Note* top = upNote();
    // Page coordinates are used because the arpeggio can reach over several staves, so the staves
    // must have their final height on the page by now.
    const double y1 = top->pagePos().y() - 0.5 * top->headHeight();
    const Segment* seg = segment();
    // A staff has four tracks, so a span of 3 from track 1 looks at track 9. If no chord with
    // notes stands there, the arpeggio ends at this chord's lowest note.
    const Element* e = seg ? seg->element(track() + 4 * (_arpeggio->span() - 1)) : nullptr;
    const Chord* last = (e && e->type() == ElementType::CHORD && !static_cast<const Chord*>(e)->notes().empty())
                        ? static_cast<const Chord*>(e) : this;
    const Note* bottom = last->downNote();
    const double y2 = bottom->pagePos().y() + 0.5 * bottom->headHeight();
    _arpeggio->setHeight(y2 - y1);
    _arpeggio->layout();
}

void Chord::layoutSpanners()
{
    for (Note* n : _notes) {
        if (Tie* t = n->tieFor()) {
            t->layout();
        }
        for (Spanner* s : n->spannerFor()) {
            s->layout();
        }
    }
}

void Chord::layoutSpanners(System* system, const Fraction& stick)
{
    for (Note* n : _notes) {
        if (Tie* t = n->tieFor()) {
            t->layoutFor(system);
        }
        if (Tie* t = n->tieBack()) {
            const Note* sn = t->startNote();
            const Chord* sc = sn ? sn->chord() : nullptr;
            // A tie is laid out with its start note; the part leading into this chord is needed
            // only for a tie that began before stick.
            if (sc && sc->tick() < stick) {
                t->layoutBack(system);
            }
        }
        for (Spanner* s : n->spannerFor()) {
            s->layout();
        }
    }
}

// ---------------------------------------------------------------------------
// tablature
// ---------------------------------------------------------------------------

namespace {

// How far after-grace chords stand from a chord of duration type t, in
// units of its right room plus the minimum note distance.
double afterGraceFactor(TDuration::DurationType t)
{
    switch (t) {
    case TDuration::DurationType::V_LONG:
    case TDuration::DurationType::V_BREVE:
    case TDuration::DurationType::V_WHOLE:
        return 3.8;
    case TDuration::DurationType::V_HALF:
        return 3.6;
    case TDuration::DurationType::V_QUARTER:
        return 2.1;
    case TDuration::DurationType::V_EIGHTH:
        return 1.4;
    case TDuration::DurationType::V_16TH:
        return 1.2;
    default:
        return 1.0;
    }
}

}  // namespace

// Fret marks centred on the stem line at 0.75 spaces, ledger lines for
// strings beyond the staff, stems beside or through the staff, and the
// duration symbol above it.
void Chord::layoutTablature()
{
    const double sp = spatium();
    const double dotNoteDistance = styleP(Sid::dotNoteDistance);
    const double minNoteDistance = styleP(Sid::minNoteDistance);
    const double minTieLength = styleP(Sid::MinTieLength);
    const double gm = score()->styleD(Sid::graceNoteMag);
    const StaffType* tab = chordStaffType(this);
    const double lineDist = tab->lineDistance().val() * sp;
    const double stemX = 0.75 * sp;

    // The grace chords go first, since their room is read when they are placed further down.
    for (Chord* g : _graceNotes) {
        g->layoutTablature();
    }
    deleteLedgerLines(this);
    Note* top = upNote();

    // The column is at least as wide as a notehead, even if the fret marks are narrower.
    double headWidth = symWidth(SymId::noteheadBlack);
    double minY = 1000.0;
    int ledger = 0;
    double llY = 0.0;
    double tieSpace = 0.0;
    for (Note* note : _notes) {
        note->layout();
        const double fretWidth = note->bbox().width();
        headWidth = std::max(headWidth, fretWidth);
        // A fixed note keeps the line it was given; the others stand on their string.
        const double y = note->fixed() ? note->line() * lineDist * 0.5
                                       : tab->physStringToYOffset(note->string()) * sp;
        note->setPos(stemX - 0.5 * fretWidth, y);
        minY = std::min(minY, y);
        // The note that needs the most ledger lines decides their number and where the first one
        // lies.
        const int n = tab->numOfTabLedgerLines(note->string());
        if (n > ledger) {
            ledger = n;
            llY = y;
        }
        if (const Tie* tie = note->tieBack()) {
            const Note* sn = tie->startNote();
            const double w = sn ? sn->width() : 0.0;
            tieSpace = std::max(tieSpace, tieRoom(this, note, minTieLength, -0.125 * w, 0.35 * w, 0.125, fretWidth));
        }
    }

    for (int i = 0; i < ledger; ++i) {
        LedgerLine* l = new LedgerLine(score());
        l->setParent(this);
        l->setTrack(track());
        l->setVisible(visible());
        l->setLen(headWidth);
        l->setPos(stemX - 0.5 * headWidth, llY);
        l->setNext(_ledgerLines);
        _ledgerLines = l;
        l->layout();
        // The lines share one line distance between them: with three of them they stand a third of
        // it apart.
        llY += lineDist / ledger;
    }

    double lll = std::max(stemX - 0.5 * headWidth, tieSpace);
    double rrr = std::max(stemX + 0.5 * headWidth, 0.0);
    Segment* seg = segment();
    if (seg) {
        seg->setDotPosX(staffIdx(), headWidth);
    }

    const TDuration dt = actualDurationType();
    const Measure* m = measure();
    // Duration types run from long to short. Half notes get a stem if the staff type has a style
    // for them; otherwise stems begin with the quarter.
    const TDuration::DurationType threshold = tab->minimStyle() != TablatureMinimStyle::NONE
                                              ? TDuration::DurationType::V_HALF
                                              : TDuration::DurationType::V_QUARTER;
    if (tab->stemless() || _noStem || (m && m->stemless(staffIdx())) || int(dt.type()) < int(threshold)) {
        if (_stem) {
            // Where no stem may stand, hook and beam go as well, all through undo.
            score()->undo(new RemoveElement(_stem));
        }
        if (_hook) {
            score()->undo(new RemoveElement(_hook));
        }
        if (beamPointer()) {
            score()->undo(new RemoveElement(beamPointer()));
        }
    } else {
        if (!_stem) {
            Stem* s = new Stem(score());
            s->setParent(this);
            score()->undo(new AddElement(s));
        }
        _stem->setPos(tab->chordStemPos(this) * sp);
        if (_hook) {
            if (beam()) {
                score()->undoRemoveElement(_hook);
            } else {
                _hook->layout();
                rrr = std::max(rrr, _hook->width() + stemX);
                const QPointF p = _stem->hookPos();
                const QRectF& b = _hook->bbox();
                // The hook's box is put against the stem's end: with its top edge for a stem up
                // and its bottom edge for a stem down.
                _hook->setPos(p.x() - _stem->width(), _up ? p.y() - b.top() : p.y() - b.bottom());
            }
        }
    }

    const int dots = actualDots();
    // Duration symbols belong to the first voice of a staff. Grace chords with automatic beaming
    // and chords without a stem get none.
    if (!tab->genDurations() || track() % 4 != 0 || (isGrace() && beamMode() == Beam::Mode::AUTO) || _noStem) {
        deleteTabDur(this);
    } else {
        // a symbol for each new value; a repeated value by the staff type's rule
        const ChordRest* prev = prevChordRest(this, false);
        bool need = true;
        bool repeat = false;
        // A repetition means the same value, dots and tuplet as the chord before, with automatic
        // beaming. After a rest the symbol is drawn anew in any case.
        if (prev && beamMode() == Beam::Mode::AUTO && prev->actualDurationType().type() == dt.type()
            && prev->actualDots() == dots && prev->tuplet() == tuplet() && prev->type() != ElementType::REST) {
            switch (tab->symRepeat()) {
            case TablatureSymbolRepeat::ALWAYS:
                repeat = true;
                break;
            case TablatureSymbolRepeat::SYSTEM:
            case TablatureSymbolRepeat::MEASURE:
                // Under both rules a repeated value is shown again when a new measure begins.
                need = prev->measure() != measure();
                repeat = need;
                break;
            case TablatureSymbolRepeat::NEVER:
                need = false;
                break;
            }
        }
        if (!need) {
            deleteTabDur(this);
        } else {
            TabDurationSymbol* td = tabDur();
            if (td) {
                td->setDuration(dt.type(), dots, tab);
            } else {
                td = new TabDurationSymbol(score(), tab, dt.type(), dots);
                setTabDur(td);
            }
            td->setParent(this);
            td->setTrack(track());
            td->setRepeat(repeat);
            td->layout();
            // Fret marks above the top line push the symbol up by the same amount, and its box is
            // moved along with it.
            if (minY < 0.0) {
                td->move(QPointF(0.0, minY));
                td->bbox().translate(0.0, minY);
            }
        }
    }

    if (_arpeggio) {
        const double h0 = top->headHeight();
        _arpeggio->layout();
        lll += _arpeggio->width() + 0.5 * sp;
        const double y = top->y() - 0.5 * h0;
        const Note* bottom = downNote();
        _arpeggio->setHeight(bottom->y() + bottom->headHeight() - y);
        // Placed left of the room taken so far, which already includes the arpeggio's own width
        // and half a space.
        _arpeggio->setPos(-lll, y);
    }

    if (_endsGlissando && rtick().isNotZero()) {
        lll += (spaces(score(), Sid::MinTieLength) + 0.5) * sp;
    }

    if (_hook && beam()) {
        score()->undoRemoveElement(_hook);
    }

    if (dots) {
        double x;
        // With stems through the staff the dots use the segment's common column. Otherwise they
        // follow the hook, or stand at the stem line when there is none, and that place is passed
        // on to the segment.
        if (tab->stemThrough()) {
            x = dotPosX() + dotNoteDistance + (dots - 1) * spaces(score(), Sid::dotDotDistance) * sp;
        } else {
            x = (_hook && !beam()) ? _hook->width() + dotNoteDistance : 0.75 * sp;
            if (seg) {
                seg->setDotPosX(staffIdx(), x);
            }
        }
        rrr = std::max(rrr, x + symWidth(SymId::augmentationDot));
    }

    _leftSpace = lll;
    _rightSpace = rrr;

    const std::vector<Chord*> before = graceNotesBefore();
    if (!before.empty()) {
        // As on a pitched staff, from the main chord leftwards, with the left room widened to
        // cover the last one placed.
        double x = -(_leftSpace + minNoteDistance);
        for (auto i = before.rbegin(); i != before.rend(); ++i) {
            Chord* g = *i;
            x -= g->_rightSpace;
            g->setPos(x, 0.0);
            x -= g->_leftSpace + minNoteDistance * gm;
        }
        if (-x > _leftSpace) {
            _leftSpace = -x;
        }
    }
    const std::vector<Chord*> after = graceNotesAfter();
    if (!after.empty()) {
        // Here the grace chords after the main chord are set from left to right, starting at a
        // distance that grows with the length of the main chord's value. The first gets 1.3 times
        // its left room.
        double x = (minNoteDistance + _rightSpace) * afterGraceFactor(dt.type());
        bool first = true;
        for (Chord* g : after) {
            x += g->_leftSpace * (first ? 1.3 : 1.0);
            first = false;
            g->setPos(x, 0.0);
            x += g->_rightSpace + minNoteDistance * gm;
        }
        if (x > _rightSpace) {
            _rightSpace = x;
        }
    }

    for (Element* e : el()) {
        e->layout();
        if (e->type() == ElementType::CHORD_LINE) {
            const QRectF b = e->bbox().translated(e->pos());
            _leftSpace = std::max(_leftSpace, -b.left());
            _rightSpace = std::max(_rightSpace, b.right());
        }
    }

    for (Note* n : _notes) {
        n->layout2();
    }

    // The chord's box is the union of its children's boxes, so this has to stay last, after each
    // of them has its position.
    QRectF box;
    processSiblings([&box](Element* e) { box |= e->bbox().translated(e->pos()); });
    if (const TabDurationSymbol* td = tabDur()) {
        box |= td->bbox().translated(td->pos());
    }
    setbbox(box);
}

// ---------------------------------------------------------------------------
// updating the notes
// ---------------------------------------------------------------------------

void Chord::cmdUpdateNotes(AccidentalState* as)
{
    // Brings the notes in line with their staff: strings and frets on tablature, lines and heads
    // from the drumset on drum staves, and accidentals elsewhere. Without a staff nothing is
    // changed.
    Staff* st = staff();
    if (!st) {
        return;
    }
    const StaffType* stt = st->staffTypeForElement(this);
    if (stt && stt->isTabStaff()) {
        const Instrument* instr = st->part() ? st->part()->instrument(tick()) : nullptr;
        if (instr) {
            const StringData* sd = instr->stringData();
            for (Chord* gc : _graceNotes) {
                fretChord(sd, gc);
            }
            fretChord(sd, this);
        }
        return;
    }

    if (st->isDrumStaff(tick())) {
        const Instrument* instr = st->part() ? st->part()->instrument(tick()) : nullptr;
        const Drumset* ds = instr ? instr->drumset() : nullptr;
        if (!ds) {
            qWarning("no drumset");
        }
        applyDrumsetToNotes(this, ds);
        sortNotes();
        return;
    }

    // Grace chords before, the chord itself and grace chords after are handled in the order in
    // which they are read, because the accidental state as is carried from note to note and
    // decides which later ones need a sign.
    for (Chord* gc : graceNotesBefore()) {
        const std::vector<Note*> nl = gc->notes();
        for (Note* n : nl) {
            n->updateAccidental(as);
        }
        gc->sortNotes();
    }
    // A copy of the list, so that changes to the chord's notes cannot disturb the loop.
    const std::vector<Note*> nl = _notes;
    for (Note* n : nl) {
        const Tie* t = n->tieBack();
        const Note* start = t ? t->startNote() : nullptr;
        // A note tied from one with the same spelling does not repeat an automatic accidental. One
        // set by the user stays.
        if (start && n->tpc() == start->tpc()) {
            Accidental* a = n->accidental();
            if (a && a->role() == AccidentalRole::AUTO) {
                score()->undoRemoveElement(a);
            }
        }
        n->updateAccidental(as);
    }
    for (Chord* gc : graceNotesAfter()) {
        const std::vector<Note*> gnl = gc->notes();
        for (Note* n : gnl) {
            n->updateAccidental(as);
        }
        gc->sortNotes();
    }
    // The update can move notes to other lines, and the line is the first key of the note order.
    sortNotes();
}

void applyDrumsetToNotes(Chord* ch, const Drumset* ds)
{
    for (Chord* gc : ch->graceNotes()) {
        applyDrumsetToNotes(gc, ds);
    }
    const std::vector<Note*> nl = ch->notes();
    for (Note* n : nl) {
        if (!ds) {
            n->setLine(0);
            continue;
        }
        const int pitch = n->pitch();
        if (!ds->isValid(pitch)) {
            n->setLine(0);
            qWarning("unmapped drum note %d", pitch);
        } else if (!n->fixed()) {
            // The head changes through undo, but the line is set directly. Fixed notes, as in
            // slash notation, keep their head and line.
            n->undoChangeProperty(Pid::HEAD_GROUP, QVariant::fromValue(NoteHead::Group(ds->noteHead(pitch))));
            n->setLine(ds->line(pitch));
        }
    }
}

// ---------------------------------------------------------------------------
// properties
// ---------------------------------------------------------------------------

QVariant Chord::getProperty(Pid id) const
{
    switch (id) {
    case Pid::STEM_DIRECTION:
        return QVariant::fromValue(_stemDirection);
    case Pid::NO_STEM:
        return _noStem;
    case Pid::SMALL:
        return isSmall();
    default:
        return ChordRest::getProperty(id);
    }
}

bool Chord::setProperty(Pid id, const QVariant& v)
{
    // Stores the value without undo; undoChangeProperty() is the way for user edits. Properties
    // handled by ChordRest return before the layout request below.
    switch (id) {
    case Pid::STEM_DIRECTION:
        _stemDirection = v.value<Direction>();
        break;
    case Pid::NO_STEM:
        _noStem = v.toBool();
        break;
    case Pid::SMALL:
        setSmall(v.toBool());
        break;
    default:
        return ChordRest::setProperty(id, v);
    }
    triggerLayout();
    return true;
}

QVariant Chord::propertyDefault(Pid id) const
{
    switch (id) {
    case Pid::SMALL:
    case Pid::NO_STEM:
        return false;
    case Pid::STEM_DIRECTION:
        return QVariant::fromValue(Direction::AUTO);
    default:
        return ChordRest::propertyDefault(id);
    }
}

// The chord's file form, the edits a user makes on a chord as a whole
// (slash notation, drops) and keyboard navigation through its parts.
//
// In a file every grace chord is a complete chord element written just
// before its main chord; the voice reader collects them and hands them to
// the main chord when it arrives. Stems, hooks and stem slashes that layout
// makes are written only once the user changed them.

namespace {

// Pairs a grace type with its element name. Reading and writing share the table, so the two cannot
// drift apart. NORMAL has no entry, and a normal chord is thus written without such an element.
struct GraceTag {
    NoteType type;
    const char* tag;
};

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
    for (const Chord* c : _graceNotes) {
        c->write(xml);
    }
    // The beam is written ahead of the chord's own element, not inside it.
    writeBeam(xml);
    xml.stag(this);
    ChordRest::writeProperties(xml);
    for (const Articulation* a : _articulations) {
        a->write(xml);
    }
    for (const GraceTag& g : graceTags) {
        if (g.type == _noteType) {
            xml.tagE(g.tag);
            break;
        }
    }
    // A chord without a stem notes just that, so a stem it may still hold is not written.
    if (_noStem) {
        xml.tag("noStem", _noStem);
    } else if (_stem && (_stem->isUserModified() || _stem->userLen() != 0.0)) {
        _stem->write(xml);
    }
    if (_hook && _hook->isUserModified()) {
        _hook->write(xml);
    }
    if (_stemSlash && _stemSlash->isUserModified()) {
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
    while (e.readNextStartElement()) {
        if (!readProperties(e)) {
            e.unknown();
        }
    }
}

bool Chord::readProperties(XmlReader& e)
{
    const QStringRef tag(e.name());

    if (tag == "Note") {
        // The note is read completely before add(), which needs its pitch and line to find its
        // place among the others.
        Note* note = new Note(score());
        note->setTrack(track());
        note->setParent(this);
        note->read(e);
        add(note);
        return true;
    }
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
        // Stored directly instead of through add(), so parent and track are set by hand.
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
        // The tremolo takes the chord's value as it is now, so the duration must come earlier in
        // the file than the tremolo, as write() has it.
        _tremolo->setDurationType(_crossMeasure == CrossMeasure::FIRST ? crossMeasureDurationType()
                                                                       : durationType());
    } else if (tag == "tickOffset") {
        // Accepted and passed over, so that it is not reported as unknown.
        e.skipCurrentElement();
    } else if (tag == "ChordLine") {
        ChordLine* cl = new ChordLine(score());
        cl->read(e);
        add(cl);
    } else {
        for (const GraceTag& g : graceTags) {
            if (tag == QLatin1String(g.tag)) {
                _noteType = g.type;
                // The element carries no content of interest, but the reader still has to move
                // past it.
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
    // Turning slashes off puts normal values back; whatever was set by hand before is not
    // remembered. Turning them on fixes the notes to one line and silences them.
    Staff* st = staff();
    const Fraction t = tick();
    const bool drumStaff = st && st->isDrumStaff(t);

    if (!on) {
        undoChangeProperty(Pid::NO_STEM, false);
        undoChangeProperty(Pid::SMALL, false);
        undoChangeProperty(Pid::OFFSET, QPointF());
        const Instrument* instr = drumStaff && part() ? part()->instrument(t) : nullptr;
        const Drumset* ds = instr ? instr->drumset() : nullptr;
        for (Note* n : _notes) {
            n->undoChangeProperty(Pid::HEAD_GROUP, QVariant::fromValue(NoteHead::Group::HEAD_NORMAL));
            n->undoChangeProperty(Pid::FIXED, false);
            n->undoChangeProperty(Pid::FIXED_LINE, 0);
            n->undoChangeProperty(Pid::PLAY, true);
            n->undoChangeProperty(Pid::VISIBLE, true);
            // On a drum staff, head and stem direction come back from the drumset. The direction
            // belongs to the whole chord, so the last mapped note decides it.
            if (ds && ds->isValid(n->pitch())) {
                undoChangeProperty(Pid::STEM_DIRECTION, QVariant::fromValue(ds->stemDirection(n->pitch())));
                n->undoChangeProperty(Pid::HEAD_GROUP,
                                      QVariant::fromValue(NoteHead::Group(ds->noteHead(n->pitch()))));
            }
        }
        return;
    }

    undoChangeProperty(Pid::STEM_DIRECTION, QVariant::fromValue(Direction::AUTO));
    // A beam would need stems, so it is switched off along with them.
    if (stemless) {
        undoChangeProperty(Pid::NO_STEM, true);
        undoChangeProperty(Pid::BEAM_MODE, int(Beam::Mode::NONE));
    }

    int line = 0;
    NoteHead::Group head = NoteHead::Group::HEAD_SLASH;
    const int v = voice();
    // Voices 0 and 1 put the slash on the middle line. The other two become small marks outside
    // the staff: voice 3 below it, on position 9 of a five-line staff, and voice 2 above it on -1.
    // On drum staves these keep normal heads and are not shifted further.
    if (v == 0 || v == 1) {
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
        if (drumStaff) {
            head = NoteHead::Group::HEAD_NORMAL;
        } else {
            move(QPointF(0.0, y));
        }
    }
    bool first = true;
    for (Note* n : _notes) {
        n->undoChangeProperty(Pid::HEAD_GROUP, QVariant::fromValue(head));
        // A fixed note takes its place from FIXED_LINE, no longer from its pitch.
        n->undoChangeProperty(Pid::FIXED, true);
        n->undoChangeProperty(Pid::FIXED_LINE, line);
        n->undoChangeProperty(Pid::PLAY, false);
        // The notes now share one line, so the first is left to show the slash and the rest are
        // hidden.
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
    // The chord takes over the dropped element: it is either added through undo or deleted here.
    // The result is the element to select, or null.
    Element* e = data.dropElement;
    if (!e) {
        return nullptr;
    }
    switch (e->type()) {
    case ElementType::ARPEGGIO: {
        Arpeggio* a = static_cast<Arpeggio*>(e);
        // A chord has one arpeggio, so the present one has to go first.
        if (_arpeggio) {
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
        // A second mark of the same kind is not added; the dropped one is deleted and the present
        // one selected instead.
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
            // Both chords of a shared tremolo must have the same length.
            if (!partner || partner->ticks() != ticks()) {
                delete t;
                return nullptr;
            }
            // Both ends are set before the tremolo is added, because setTremolo() passes it on to
            // the partner through them.
            t->setChords(this, partner);
        }
        if (_tremolo) {
            // Compared before the removal, after which _tremolo is null.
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
    const QList<Element*>& el = s->selection().elements();
    if (el.isEmpty()) {
        return nullptr;
    }
    return last ? el.back() : el.front();
}

// The note that stands for e when moving on from it, or null.
Note* noteOf(Element* e)
{
    // Things attached to a note stand for that note. Ties and glissandi count for the note they
    // start from, so moving on continues there.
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
    // Visits the notes from the top down, then the arpeggio, then the tremolo, and then leaves the
    // chord. prevElement() runs the other way and has to be changed along with this.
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
    if (i == _notes.end()) {
        return ChordRest::nextElement();
    }
    // The front note is the lowest, so after it come the chord's other parts.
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
    // Of several selected elements the last one counts here, where nextElement() starts from the
    // first.
    Element* e = currentElement(score(), true);
    if (!e) {
        return ChordRest::prevElement();
    }
    switch (e->type()) {
    case ElementType::NOTE: {
        auto i = std::find(_notes.begin(), _notes.end(), e);
        // Above the top note the way leads out of the chord; a note that is not in this chord does
        // so too.
        if (i == _notes.end() || i + 1 == _notes.end()) {
            return ChordRest::prevElement();
        }
        // Going backwards, a note is entered at the last of its own elements, not at its head.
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

// Where backward navigation enters the chord: the part nextElement() visits last, so tremolo
// before arpeggio before lowest note. Null without notes.
Element* Chord::lastElementBeforeSegment()
{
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
        // Looks through the remaining voices of the same staff in this segment before it moves on.
        // With four voices, track 5 continues with 6 and 7. A chord is entered at its top note.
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
        // The staff of the selected element decides, not that of this chord. A chord found there
        // is entered at its lowest note, the last of the notes on the way forward.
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
    // Each piece is joined with a blank in front, so "a" and "b" give " a b", with a leading
    // blank.
    auto append = [&rez](const QString& s) { rez = QString("%1 %2").arg(rez, s); };
    const SelectionFilter& f = score()->selectionFilter();
    for (const Chord* c : _graceNotes) {
        // The selection filter applies to the text as well: a grace chord it leaves out is not
        // read, and neither are its notes.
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
