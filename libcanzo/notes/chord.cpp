// A chord owns its notes and what they share. Children arrive and leave
// through add() and remove(), which never delete: ownership passes to the
// caller (as a rule an undo command). The notes stay in note order: add()
// inserts by pitch, sortNotes() applies the full order (line, pitch, ties).
// A two-chord tremolo is set on both chords; each setTremolo reaches the
// other chord and shows both chords at the tremolo's doubled value.

#include "chord.h"

#include <algorithm>
#include <bitset>
#include <cmath>
#include <initializer_list>

#include "accidental.h"
#include "marks/arpeggio.h"
#include "marks/articulation.h"
#include "marks/chordline.h"
#include "instruments/drumset.h"
#include "text/fingering.h"
#include "spanners/glissando.h"
#include "spanners/glissandosegment.h"
#include "hook.h"
#include "ledgerline.h"
#include "model/measure.h"
#include "note.h"
#include "model/part.h"
#include "model/score.h"
#include "model/segment.h"
#include "model/staff.h"
#include "style/stafftype.h"
#include "stem.h"
#include "stemslash.h"
#include "instruments/stringdata.h"
#include "symbols/sym.h"
#include "spanners/tie.h"
#include "spanners/tiesegment.h"
#include "tremolo.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"
#include "undo/undocommands.h"

namespace Cv {

Chord::Chord(Score* s)
    : ChordRest(s)
{
    // UNKNOWN makes setTremolo() and readProperties() take the ordinary durationType(); only
    // CrossMeasure::FIRST selects crossMeasureDurationType() instead.
    _crossMeasure = CrossMeasure::UNKNOWN;
}

// Builds a deep copy: the children are new objects, and apart from the articulations they go in
// through add(), which sets their parent and track. With link set, the copy and its parts are also
// linked to their sources, several of them by Link commands given to the score's undo.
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
    for (Articulation* a : c._articulations) {
        Articulation* na = a->clone();
        if (link) {
            na->linkTo(a);
        }
        // Articulations bypass add() and are appended as they come. The source list already has
        // those close to the note in front, so copying in order keeps that arrangement, but parent
        // and track must then be set by hand.
        na->setParent(this);
        na->setTrack(track());
        _articulations.push_back(na);
    }
    _graceIndex = c._graceIndex;
    _noStem = c._noStem;
    _playEventType = c._playEventType;
    _stemDirection = c._stemDirection;
    _noteType = c._noteType;
    // These two are not taken from the source. Whether a glissando ends on the copy is settled
    // when one is added or when updateEndsGlissando() looks through the notes, and the
    // cross-measure state starts as in a new chord.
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
        // A copied two-chord tremolo knows only this chord, on the same side as in the source, and
        // its other side is null. Without this the clone could still name the source's chords, and
        // setTremolo() would reach out of the copy and change the original pair. The sides must be
        // set before add(), which calls setTremolo().
        if (c._tremolo->twoNotes()) {
            if (c._tremolo->chord1() == &c) {
                t->setChords(this, nullptr);
            } else {
                t->setChords(nullptr, this);
            }
        }
        add(t);
    }
    // Of the elements in el(), this loop clones chord lines only; anything else kept there is
    // passed over.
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

// Deletes the children this chord owns. The two-chord tremolo needs care, as both chords point to
// the same object: the first chord deletes it, and the second does so only when there is no first
// chord.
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
            // Calling setTremolo(nullptr) on the partner also comes back to this chord and clears
            // _tremolo here, so the tremolo is held in the local t for the delete below. It has to
            // happen before that delete, because setTremolo() still reads the tremolo's chords and
            // duration.
            if (Chord* c2 = t->chord2()) {
                c2->setTremolo(nullptr);
            }
            _tremolo = nullptr;
            delete t;
        } else if (!t->chord1()) {
            // With no first chord left, nobody else would delete the tremolo, so the second chord
            // does.
            delete t;
        } else if (t->chord2() == this) {
            // the first chord keeps the tremolo; it must not reach back here
            t->setChord2(nullptr);
        }
    }
    delete _stemSlash;
    delete _stem;
    delete _hook;
    deleteLedgerLines();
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
    // The search climbs all ancestors instead of reading the parent, because add() makes a grace
    // chord's parent its main chord. A grace chord thus finds the measure of its main chord. The
    // result is null while the chord is outside any measure.
    const Element* e = findAncestor(ElementType::MEASURE);
    return e ? const_cast<Measure*>(static_cast<const Measure*>(e)) : nullptr;
}

Segment* Chord::segment() const
{
    // As in measure(), a grace chord reaches the segment of its main chord. Callers must be ready
    // for null when the chord has no segment.
    const Element* e = findAncestor(ElementType::SEGMENT);
    return e ? const_cast<Segment*>(static_cast<const Segment*>(e)) : nullptr;
}

// Children hold their own track, so it is passed down to each of them. Grace chords are among the
// children and pass it on to theirs in turn.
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

// Calls f on the direct children, and a two-chord tremolo is met from both of its chords. The
// loops run over the live containers and read next() of a ledger line after f has seen it, so f
// must not add, remove or delete children.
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

bool Chord::noteLessThan(const Note* a, const Note* b)
{
    if (a->line() != b->line()) {
        return a->line() > b->line();
    }
    if (a->pitch() != b->pitch()) {
        return a->pitch() < b->pitch();
    }
    const Tie* ta = a->tieBack();
    const Tie* tb = b->tieBack();
    // On the same line and pitch, a note with a tie from behind comes before one without. Equal
    // cases must give false both ways, which std::sort requires of its comparison.
    if (!ta || !tb) {
        return ta && !tb;
    }
    const Note* sa = ta->startNote();
    const Note* sb = tb->startNote();
    const Chord* ca = sa ? sa->chord() : nullptr;
    const Chord* cb = sb ? sb->chord() : nullptr;
    // With both notes tied, the one whose tie starts in the earlier chord comes first. If both
    // ties start in one chord, the order of the start notes there, by unisonIndex(), carries over
    // to this chord.
    if (ca != cb && ca && cb) {
        return chordRestLessThan(ca, cb);
    }
    const int ua = sa ? sa->unisonIndex() : 0;
    const int ub = sb ? sb->unisonIndex() : 0;
    return ua < ub;
}

void Chord::sortNotes()
{
    std::sort(_notes.begin(), _notes.end(), noteLessThan);
}

namespace {

// Strings and frets for the notes of one chord, at the pitches they sound
// (an ottava over them moves those); a diamond head is a harmonic, which
// keeps its fret. The notes' linked copies on standard
// staves are played on the same strings; those on tablature staves fit their own.
void fretChord(const StringData* sd, Chord* c)
{
    const int ottava = c->staff()->pitchOffset(c->tick());
    std::vector<StringData::FretNote> fn;
    for (const Note* n : c->notes()) {
        // The entries are built in the order of notes() and read back by the same index further
        // down, so the notes must not be reordered in between.
        fn.push_back({ n->pitch() + ottava, n->string(), n->fret(), n->fretConflict(),
                       n->headGroup() == NoteHead::Group::HEAD_DIAMOND });
    }
    sd->fretNotes(fn, c->staff(), c->tick());
    for (size_t i = 0; i < fn.size(); ++i) {
        Note* n = c->notes()[i];
        for (ScoreElement* se : n->linkList()) {
            if (se->type() != ElementType::NOTE) {
                continue;
            }
            Note* copy = static_cast<Note*>(se);
            const Staff* st = copy->staff();
            // The linked list may contain n itself, which is always written. Another copy on a
            // tablature staff is skipped so that it keeps the string and fret found for its own
            // staff.
            if (copy != n && st && st->isTabStaff(copy->tick())) {
                continue;
            }
            // a copy on a standard staff keeps the place of its staff line
            const QPointF place = copy->ipos();
            copy->setString(fn[i].string);
            if (copy != n) {
                copy->setPos(place);
            }
            copy->setFret(fn[i].fret);
            copy->setFretConflict(fn[i].fretConflict);
        }
    }
}

}  // namespace

Note* Chord::upNote() const
{
    if (_notes.empty()) {
        return nullptr;
    }
    // On a standard staff the sort order already has the highest note at the back. The other staff
    // types search for it, since a drum note's line comes from the drumset and a tablature note's
    // height from its string.
    Note* result = _notes.back();
    // a note alone is the chord's top and bottom on any staff
    if (_notes.size() == 1) {
        return result;
    }
    const StaffType* stt = staffType();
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
        // Strings are compared by their visual row, 0 being the top one. On six lines the bound
        // starts at 5, so notes on rows 3 and 1 bring it to 3 and then 1, and the second note
        // wins. If all notes are on the bottom row, none is below the bound and the back note
        // stays.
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

Note* Chord::downNote() const
{
    if (_notes.empty()) {
        return nullptr;
    }
    // Mirrors upNote(): the front of the sorted notes is the lowest, drum staves look for the
    // greatest line, and tablature for the greatest visual row. There the bound starts at 0, so a
    // chord wholly on the top row keeps the front note.
    Note* result = _notes.front();
    // a note alone is the chord's top and bottom on any staff
    if (_notes.size() == 1) {
        return result;
    }
    const StaffType* stt = staffType();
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

int Chord::upString() const
{
    const StaffType* stt = staffType();
    if (!stt || !stt->isTabStaff()) {
        return 0;
    }
    // Starting from the last row keeps the result within the staff even if a note reports a
    // greater row. A chord without notes gives the last row. Off tablature the method has already
    // returned 0.
    int s = stt->lines() - 1;
    for (const Note* n : _notes) {
        s = std::min(s, stt->physStringToVisual(n->string()));
    }
    return s;
}

int Chord::downString() const
{
    const Staff* st = staff();
    if (!st) {
        return 0;
    }
    const StaffType* stt = st->staffTypeForElement(this);
    // Off tablature the answer is the index of the bottom staff line, 4 on a staff of five lines,
    // and not a value taken from the notes.
    if (!stt || !stt->isTabStaff()) {
        return st->lines(tick()) - 1;
    }
    int s = 0;
    for (const Note* n : _notes) {
        s = std::max(s, stt->physStringToVisual(n->string()));
    }
    return s;
}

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

double Chord::upPos() const
{
    // The height is the note's position relative to this chord, in raster units and growing
    // downwards. A chord without notes gives 0, which can't be told from a note that really sits
    // at 0.
    const Note* n = upNote();
    return n ? n->pos().y() : 0.0;
}

double Chord::downPos() const
{
    const Note* n = downNote();
    return n ? n->pos().y() : 0.0;
}

Note* Chord::selectedNote() const
{
    Note* note = nullptr;
    for (Note* n : _notes) {
        if (n->selected()) {
            // A second selected note makes the answer null, so callers get a note only when
            // exactly one is selected.
            if (note) {
                return nullptr;
            }
            note = n;
        }
    }
    return note;
}

Note* Chord::findNote(int pitch, int n) const
{
    for (Note* note : _notes) {
        // The counter n goes down only on a pitch match, as the && stops earlier for other notes.
        // With pitches 60, 64, 64, findNote(64, 0) gives the second note, findNote(64, 1) the
        // third, and findNote(64, 2) null.
        if (note->pitch() == pitch && n-- == 0) {
            return note;
        }
    }
    return nullptr;
}

bool Chord::slash() const
{
    // Judged by the top note's fixed flag alone, neither by its head nor by the other notes.
    // setSlash() sets that flag on all of them together.
    const Note* n = upNote();
    return n && n->fixed();
}

Articulation* Chord::hasArticulation(const Articulation* a) const
{
    // the above and below forms of a symbol are one articulation
    const SymId id = Sym::placedVariant(a->symId(), true);
    for (Articulation* aa : _articulations) {
        if (Sym::placedVariant(aa->symId(), true) == id) {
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

std::vector<Chord*> Chord::graceNotesAfter() const
{
    std::vector<Chord*> cl;
    // Walks the list backwards, so the grace notes after the chord come out in the reverse of
    // their order in _graceNotes, unlike those of graceNotesBefore().
    for (auto i = _graceNotes.rbegin(); i != _graceNotes.rend(); ++i) {
        if ((*i)->isGraceAfter()) {
            cl.push_back(*i);
        }
    }
    return cl;
}

void Chord::toGraceAfter()
{
    // Only the three types with a counterpart change. An acciaccatura, a grace4 or a chord that is
    // already a grace-after keeps its type.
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

void Chord::updateEndsGlissando()
{
    // Works the flag out again from the spanners that end on the notes, whereas add() and remove()
    // merely switch it for the glissando they are given.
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

void Chord::setNoteEventLists(const std::vector<NoteEventList>& ell)
{
    // Lists and notes are matched by index, so the notes must be in the same order as when
    // getNoteEventLists() made the lists. Extra lists or extra notes are left alone: three lists
    // for two notes change two notes.
    const size_t n = std::min(ell.size(), _notes.size());
    for (size_t i = 0; i < n; ++i) {
        if (!(_notes[i]->playEvents() == ell[i])) {
            _notes[i]->setPlayEvents(ell[i]);
        }
    }
}

// Finds the neighbouring chord in this track to which all the notes are tied, looking back or
// ahead. One untied note, a tie that leads to another chord, a rest or a different tuplet gives
// null. Without sameSize, the other chord may have further notes that are not tied to this one.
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
    // Gives 0 for no tremolo or a one-chord tremolo, and otherwise 1 or 2 for this chord's side of
    // it. A two-chord tremolo that names this chord on neither side breaks the invariant kept by
    // setTremolo() and ends the program through qFatal().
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
    // This ends the exchange between the two chords. The first stores the tremolo and calls the
    // second, the second stores it and calls the first, and that call returns here.
    if (tr && tr == _tremolo) {
        return;
    }
    if (Tremolo* old = _tremolo) {
        if (old->twoNotes()) {
            TDuration d;
            // Leaving a two-chord tremolo takes back the doubled value. A chord that lasts 1/4 and
            // was shown as a half becomes a quarter again from its ticks. Where the ticks are
            // zero, the tremolo's own value is halved instead.
            const Fraction f = ticks();
            if (f.numerator() > 0) {
                d = TDuration(f);
            } else {
                d = old->durationType();
                d.shiftType(1);
            }
            setDurationType(d);
            // Cleared before the partner is called, as the partner calls back here. The second
            // call then finds no old tremolo and stops, where otherwise the two would call each
            // other without end.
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
    if (!tr->twoNotes()) {
        _tremolo = tr;
        return;
    }
    // Only a tremolo without a value gets one, from the first chord it reaches: a quarter doubled
    // to a half. When the partner's turn comes the value is valid, so it is taken over and not
    // doubled again.
    if (!tr->durationType().isValid()) {
        TDuration d = _crossMeasure == CrossMeasure::FIRST ? crossMeasureDurationType() : durationType();
        d.shiftType(-1);
        tr->setDurationType(d);
    }
    setDurationType(tr->durationType());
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
    // Parent and track are set before the child is filed, whatever its type. The caller need not
    // do it, and the child's own handling below can already rely on them.
    e->setParent(this);
    e->setTrack(track());
    switch (e->type()) {
    case ElementType::NOTE: {
        Note* note = static_cast<Note*>(e);
        auto i = _notes.begin();
        for (; i != _notes.end(); ++i) {
            // Stops at the first note that is not lower. For equal pitch, the new note goes behind
            // the one found if its line is the same or greater. Adding 64 to 60, 64, 67 on the
            // same line gives 60, 64, the new 64, 67.
            if ((*i)->pitch() >= note->pitch()) {
                if ((*i)->pitch() == note->pitch() && note->line() >= (*i)->line()) {
                    ++i;
                }
                break;
            }
        }
        _notes.insert(i, note);
        note->connectTiedNotes();
        // a measure reckons its voices by their chords' notes, grace notes
        // left out
        Measure* m = measure();
        // Voices are counted from 0, so any voice but the first marks its staff as having several
        // voices in this measure. Hidden notes don't count, and a chord that is not yet in a
        // measure has nothing to mark.
        if (voice() && !isGrace() && m && note->visible()) {
            m->setHasVoices(staffIdx(), true);
        }
        score()->setPlaylistDirty();
        break;
    }
    case ElementType::ARTICULATION: {
        Articulation* a = static_cast<Articulation*>(e);
        if (a->layoutCloseToNote()) {
            // An articulation close to the note goes in front of the first one that isn't, and
            // behind those close ones already there. The list thus stays in two groups, each in
            // the order of arrival.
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
        // The pointer is not stored directly, because setTremolo() must first let go of an old
        // tremolo, settle the duration type and bring in the partner chord.
        setTremolo(static_cast<Tremolo*>(e));
        break;
    case ElementType::GLISSANDO:
        // The glissando is not stored in the chord; only the fact that one ends here is kept.
        _endsGlissando = true;
        break;
    case ElementType::CHORD: {
        Chord* gc = static_cast<Chord*>(e);
        gc->setFlag(ElementFlag::MOVABLE, true);
        // The grace chord goes back to the index it remembers, which remove() recorded, so undoing
        // the removal of the middle one of three puts it in the middle again. The clamp keeps an
        // index from a longer list inside this one: 3 becomes 1 when only one grace chord is
        // there.
        const int idx = std::clamp(gc->graceIndex(), 0, int(_graceNotes.size()));
        _graceNotes.insert(_graceNotes.begin() + idx, gc);
        break;
    }
    case ElementType::LEDGER_LINE:
        // Ledger lines form their own linked list in _ledgerLines and must not come in this way;
        // trying it ends the program.
        qFatal("Chord::add ledgerline");
        break;
    default:
        ChordRest::add(e);
        break;
    }
}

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
            // Ties and spanners are detached once the note is out of the chord. The loops take the
            // front element again each time, since each removal changes the list and an iterator
            // kept across it could become invalid.
            note->disconnectTiedNotes();
            while (!note->spannerBack().empty()) {
                note->removeSpannerBack(note->spannerBack().front());
            }
            while (!note->spannerFor().empty()) {
                note->removeSpannerFor(note->spannerFor().front());
            }
        }
        Measure* m = measure();
        if (voice() && m && note->visible()) {
            // Unlike adding, removing can't simply set the flag, as other notes may still need it.
            // The measure looks at the staff again, after the note has been erased above.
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
        // A selected stem slash leaves the selection too, so that the selection does not keep
        // pointing to an element that is no longer in the score.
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
        // For a two-chord tremolo this clears both chords and gives both their plain duration
        // back. The tremolo itself is not deleted and still names its chords.
        setTremolo(nullptr);
        break;
    case ElementType::GLISSANDO:
        _endsGlissando = false;
        break;
    case ElementType::CHORD: {
        auto i = std::find(_graceNotes.begin(), _graceNotes.end(), e);
        if (i != _graceNotes.end()) {
            // The index must be recorded before the erase, while the iterator still tells the
            // place; add() reads it when the chord returns.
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
    // Both properties go through undo, so a reset can be taken back. The play events are made anew
    // for the chord, and the base class then resets what it holds.
    undoChangeProperty(Pid::STEM_DIRECTION, QVariant::fromValue(Direction::AUTO));
    undoChangeProperty(Pid::BEAM_MODE, int(Beam::Mode::AUTO));
    score()->createPlayEvents(this);
    ChordRest::reset();
}

// Hands each drawable part to func. Notes, grace chords and the elements of el() are scanned
// through their own scanElements(), so that their children are reached as well.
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
    // Both chords point to the same two-chord tremolo, so the second one leaves it out; otherwise
    // func would get it twice.
    if (_tremolo && tremoloChordType() != 2) {
        func(data, _tremolo);
    }
    const Staff* st = staff();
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

// Strips the chord down to its notes. Grace chords and articulations are deleted outright, without
// undo, so pointers to them held elsewhere are no longer valid afterwards. Tremolo and arpeggio
// are only detached through remove().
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
        // Relies on the note's remove() taking the element out of el(); if it left one in place,
        // this loop would not end.
        while (!n->el().empty()) {
            n->remove(n->el().front());
        }
    }
    ChordRest::removeMarkings(keepTremolo);
}

// ---------------------------------------------------------------------------
// shape, arpeggio height, note spanners
// ---------------------------------------------------------------------------

namespace {

// Accepts null, so that shape() can pass optional parts such as the hook or stem without testing
// them first.
bool placed(const Element* e)
{
    return e && e->addToSkyline();
}

void addShape(Shape& s, const Element* e)
{
    if (placed(e)) {
        // A child's shape is relative to the child. Moving it by the child's position brings it
        // into the chord's coordinates, in which shape() gathers everything.
        s.add(e->shape().translated(e->pos()));
    }
}

}  // namespace

Shape Chord::shape() const
{
    Shape s;
    addShape(s, _hook);
    const Beam* b = beam();
    // Under a beam that is cross, or with the chord moved to another staff, the stem is left out.
    // It runs towards a beam that may lie at another staff, and would otherwise claim room over
    // that whole distance.
    if (!(b && (staffMove() != 0 || b->cross()))) {
        addShape(s, _stem);
    }
    addShape(s, _stemSlash);
    addShape(s, _arpeggio);
    for (const Note* n : _notes) {
        addShape(s, n);
        for (const Element* e : n->el()) {
            // a bend takes the room it draws in: what follows its note
            // starts right of it, whatever its height
            if (e->type() == ElementType::BEND && placed(e) && !e->bbox().isEmpty()) {
                const QRectF r = e->bbox().translated(e->pos() + n->pos());
                // Only the right edge is added, as a strip without width. A bend reaching from x =
                // 2 to x = 10 gives a strip at 10, as tall as its box.
                s.add(QRectF(r.right(), r.top(), 0.0, r.height()));
                continue;
            }
            // Of the remaining note children, only fingerings laid out against the chord are added
            // here, each moved by its own position and its note's.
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
    if (_leftSpace != 0.0 || _rightSpace != 0.0) {
        // The extra space is measured from the chord's origin to both sides: 3 on the left and 2
        // on the right reserve from -3 to 2. It is recorded as spacing, apart from the outlines
        // added above.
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
    // Page coordinates are used because the two ends may be on different staves, where positions
    // relative to the chord could not be compared. Half a head height on each end takes the
    // arpeggio to the outer edges of the heads.
    const double y1 = top->pagePos().y() - 0.5 * top->headHeight();
    const Segment* seg = segment();
    // The span counts staves and each staff has four tracks, so this is the same voice further
    // down: from track 1, a span of 3 leads to track 9. Without a chord holding notes there, the
    // arpeggio ends at this chord's own lowest note.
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

// Lays out the ties within one system. The part leading in from behind is laid out only when the
// tie starts before stick; for a tie that starts at or after it, layoutFor() on the start chord
// does the work.
void Chord::layoutSpanners(System* system, const Fraction& stick)
{
    for (Note* n : _notes) {
        if (Tie* t = n->tieFor()) {
            t->layoutFor(system);
        }
        if (Tie* t = n->tieBack()) {
            const Note* sn = t->startNote();
            const Chord* sc = sn ? sn->chord() : nullptr;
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
// updating the notes
// ---------------------------------------------------------------------------

namespace {

// The notes of a chord from the lowest pitch up, as a chord read from a
// file holds them: the signs they need do not depend on the order an
// earlier layout left them in (by line, which fixed notes break).
std::vector<Note*> notesByPitch(const std::vector<Note*>& notes)
{
    // Works on a copy, so the chord's own order stays as it is until sortNotes(). It also lets the
    // caller change notes without disturbing the loop over them.
    std::vector<Note*> l = notes;
    std::stable_sort(l.begin(), l.end(), [](const Note* a, const Note* b) {
        return a->pitch() != b->pitch() ? a->pitch() < b->pitch() : a->line() < b->line();
    });
    return l;
}

}  // namespace

// Brings the notes up to date for the kind of staff they are on: strings and frets on tablature,
// heads and lines from the drumset on a drum staff, accidentals elsewhere. The first two return
// early and leave the accidental state untouched.
void Chord::cmdUpdateNotes(AccidentalState* as)
{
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

    // The accidental state is passed from note to note, so the notes must be handled in the order
    // they are played: grace notes before, the chord, grace notes after. Each chord is sorted only
    // once its notes are done, as the sort looks at their lines.
    for (Chord* gc : graceNotesBefore()) {
        for (Note* n : notesByPitch(gc->notes())) {
            n->updateAccidental(as);
        }
        gc->sortNotes();
    }
    for (Note* n : notesByPitch(_notes)) {
        const Tie* t = n->tieBack();
        const Note* start = t ? t->startNote() : nullptr;
        // A note tied from one with the same spelling needs no sign of its own, so an automatic
        // one is removed, through undo. An accidental in any other role stays, as does the sign of
        // a note that is spelled differently from its start.
        if (start && n->tpc() == start->tpc()) {
            Accidental* a = n->accidental();
            if (a && a->role() == AccidentalRole::AUTO) {
                score()->undoRemoveElement(a);
            }
        }
        n->updateAccidental(as);
    }
    for (Chord* gc : graceNotesAfter()) {
        for (Note* n : notesByPitch(gc->notes())) {
            n->updateAccidental(as);
        }
        gc->sortNotes();
    }
    sortNotes();
}

void applyDrumsetToNotes(Chord* ch, const Drumset* ds)
{
    for (Chord* gc : ch->graceNotes()) {
        applyDrumsetToNotes(gc, ds);
    }
    // The list is copied because property changes through undo run in the loop, and those might
    // alter the chord's own list.
    const std::vector<Note*> nl = ch->notes();
    for (Note* n : nl) {
        if (!ds) {
            n->setLine(0);
            continue;
        }
        const int pitch = n->pitch();
        if (!ds->isValid(pitch)) {
            n->setLine(0);
            // every layout meets the note again: said once per note number
            static std::bitset<128> warned;
            if (pitch >= 0 && pitch < 128 && !warned.test(size_t(pitch))) {
                warned.set(size_t(pitch));
                qWarning("unmapped drum note %d", pitch);
            }
        } else if (!n->fixed()) {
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
        // A property the base class doesn't know either changes nothing, so the method leaves
        // before any layout is asked for.
        if (!ChordRest::setProperty(id, v)) {
            return false;
        }
        break;
    }
    triggerLayout();
    // the ties of its notes are laid out against it, in later systems too
    for (const Note* n : _notes) {
        if (n->tieFor()) {
            n->tieFor()->triggerLayout();
        }
        if (n->tieBack()) {
            n->tieBack()->triggerLayout();
        }
    }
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

// Pairs a grace note type with its tag in the file. write() and readProperties() both search this
// table, so a type added here is written and read alike; a type without an entry, such as that of
// an ordinary chord, is written without a tag.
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
    // The beam is written ahead of the chord's opening tag, so it stands beside the chord in the
    // file and not inside it.
    writeBeam(xml);
    xml.stag(this);
    // The base properties come before the tremolo, which matters on reading: the tremolo takes its
    // duration from the chord as read up to that point.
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
    // A chord without a stem writes just the flag, and any changes to a stem object it still has
    // are not saved. Otherwise the stem is written if it was moved or its length was changed.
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
        Note* note = new Note(score());
        note->setTrack(track());
        // Parent and track are set ahead of read(), so the note already knows its place while its
        // content is read. add() comes after it, because it files the note by the pitch and line
        // that read() fills in.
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
        // Element's read is called on purpose, to match write(), which saves only the Element
        // properties of the slash.
        ss->Element::read(e);
        add(ss);
    } else if (readProperty(tag, e, Pid::STEM_DIRECTION)) {
    } else if (tag == "noStem") {
        _noStem = e.readInt() != 0;
    } else if (tag == "Arpeggio") {
        _arpeggio = new Arpeggio(score());
        // Set directly, like the tremolo below, so track and parent have to be given here; add()
        // would otherwise have done it.
        _arpeggio->setTrack(track());
        _arpeggio->read(e);
        _arpeggio->setParent(this);
    } else if (tag == "Tremolo") {
        // set directly: add() would change the chord's duration type
        _tremolo = new Tremolo(score());
        _tremolo->setTrack(track());
        _tremolo->read(e);
        _tremolo->setParent(this);
        // Giving the tremolo a valid value here matters later: setTremolo() doubles the chord's
        // duration only for a tremolo whose own duration is not valid.
        _tremolo->setDurationType(_crossMeasure == CrossMeasure::FIRST ? crossMeasureDurationType()
                                                                       : durationType());
    } else if (tag == "tickOffset") {
        // This tag is accepted but its content is dropped. Without the branch it would be reported
        // as unknown.
        e.skipCurrentElement();
    } else if (tag == "ChordLine") {
        ChordLine* cl = new ChordLine(score());
        cl->read(e);
        add(cl);
    } else {
        // The grace tags come last. The tag's presence alone sets the type, so its content is
        // skipped; a tag not in the table either returns false and goes back to the caller as
        // unknown.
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
    Staff* st = staff();
    const Fraction t = tick();
    const bool drumStaff = st && st->isDrumStaff(t);

    if (!on) {
        // Switching off restores defaults and not the earlier values: offset, size, heads,
        // visibility and playback set before the slash was made are not remembered.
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
            if (ds && ds->isValid(n->pitch())) {
                // The stem direction belongs to the chord but is looked up per note, so with
                // several notes in the drumset the last one decides.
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
    const int v = voice();
    // The first two voices get full-size slashes on the middle line, which is 4 on a staff of five
    // lines. The other two get small ones outside the staff, voice 2 above and voice 3 below.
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
            // through the offset, so the shift is saved and undone with the rest
            undoChangeProperty(Pid::OFFSET, offset() + QPointF(0.0, y));
        }
    }
    bool first = true;
    for (Note* n : _notes) {
        n->undoChangeProperty(Pid::HEAD_GROUP, QVariant::fromValue(head));
        n->undoChangeProperty(Pid::FIXED, true);
        n->undoChangeProperty(Pid::FIXED_LINE, line);
        n->undoChangeProperty(Pid::PLAY, false);
        // All notes land on the same line, so only the first stays visible and the heads are not
        // drawn on top of each other. None of them plays.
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
    // The chord takes charge of the dropped element: it is added through undo or deleted here. A
    // null result therefore doesn't mean failure, since chord lines and tremolos return null even
    // when they were added.
    Element* e = data.dropElement;
    if (!e) {
        return nullptr;
    }
    switch (e->type()) {
    case ElementType::ARPEGGIO: {
        Arpeggio* a = static_cast<Arpeggio*>(e);
        if (_arpeggio) {
            score()->undoRemoveElement(_arpeggio);
        }
        a->setTrack(track());
        a->setParent(this);
        // A starting height only; layoutArpeggio2() replaces it with the distance between the
        // outer notes.
        a->setHeight(spatium() * 5);
        score()->undoAddElement(a);
        return a;
    }
    case ElementType::ARTICULATION: {
        Articulation* a = static_cast<Articulation*>(e);
        if (Articulation* old = hasArticulation(a)) {
            // The chord already has this articulation, so the dropped one is deleted and the old
            // one selected, and data.dropElement must not be used after that.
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
                // Rests in this track are passed over, so the partner may lie beyond one. It must
                // last exactly as long as this chord: a quarter followed by an eighth gets no
                // tremolo.
                if (el && el->type() == ElementType::CHORD) {
                    partner = static_cast<Chord*>(el);
                    break;
                }
            }
            if (!partner || partner->ticks() != ticks()) {
                delete t;
                return nullptr;
            }
            // Both chords must be named before the tremolo is added, because setTremolo() finds
            // the partner through them.
            t->setChords(this, partner);
        }
        if (_tremolo) {
            // The comparison is made before the old tremolo is removed. The removal in turn comes
            // before the new one is added, so the chord is back at its plain duration when a new
            // two-chord tremolo doubles it.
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
        // A tie or glissando stands for the note it starts from, so moving on from it continues
        // with that note's neighbour.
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
    Element* e = currentElement(score(), false);
    if (!e) {
        return ChordRest::nextElement();
    }
    if (e->type() == ElementType::ARPEGGIO) {
        return _tremolo ? static_cast<Element*>(_tremolo) : ChordRest::nextElement();
    }
    if (e->type() == ElementType::CHORD) {
        // Entering the chord starts at its top note, the last in the list. With notes C, E, G from
        // the bottom up, the way leads over G, E, C, then the arpeggio, then the tremolo, and then
        // to whatever the base class finds next.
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
    // The front is the lowest note and the last one visited, so the arpeggio or tremolo follows
    // here before the chord is left.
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
    // Goes the opposite way to nextElement(): tremolo, arpeggio, then the notes from the lowest
    // up. With several elements selected, it starts from the last of them and not the first.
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
        // The note above is entered at its last attached element, because going forwards those
        // come after the note itself.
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
    // Gives the end of the path that nextElement() takes through the chord, for entering it from
    // behind: the tremolo if there is one, then the arpeggio, then the lowest note's last element.
    // A chord with none of these gives null.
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
        // Only later voices of the same staff are searched. On staff 1, track 5 leads to tracks 6
        // and 7, the last of that staff. A chord found there is entered at its top note.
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
        // The staff is that of the selected element and not of this chord. A chord found there is
        // entered at its lowest note, where the forward path through its notes ends.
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
    // Both strings go into one arg() call, so a percent sequence in text gathered earlier is not
    // taken for a placeholder. As rez starts empty, the result begins with a space: "" and "a"
    // give " a".
    auto append = [&rez](const QString& s) { rez = QString("%1 %2").arg(rez, s); };
    const SelectionFilter& f = score()->selectionFilter();
    for (const Chord* c : _graceNotes) {
        // The selection filter is asked about the grace chord as a whole, and its notes are then
        // read out without a further test.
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
