/*
 * Connects chords, notes and related wrappers to the engine for reading, adding and removing.
 * Readers wrap engine objects as SCORE_OWNED, and lists are views over the engine's own vectors,
 * with a small function that wraps one item at a time. An element to be added must come from the
 * plugin: add() checks its ownership, passes it to the score and leaves the rest to addInternal(),
 * which sets score and parent before the undoable insertion. The remove() methods accept only
 * direct children and delete them through the score.
 */
#include <QQmlEngine>

#include "plugin/api/chord.h"
#include "plugin/api/chordrest.h"
#include "plugin/api/durationelement.h"
#include "plugin/api/fractionwrapper.h"
#include "plugin/api/note.h"
#include "plugin/api/playevent.h"
#include "plugin/api/qmllistaccess.h"
#include "plugin/api/tie.h"
#include "plugin/api/tuplet.h"
#include "plugin/api/wrap.h"

#include "libcanzo/notes/accidental.h"
#include "libcanzo/notes/beam.h"
#include "libcanzo/notes/hook.h"
#include "libcanzo/text/lyrics.h"
#include "libcanzo/notes/notedot.h"
#include "libcanzo/notes/pitchspelling.h"
#include "libcanzo/model/score.h"
#include "libcanzo/notes/stem.h"
#include "libcanzo/notes/stemslash.h"
#include "libcanzo/undo/notecommands.h"

namespace Cv {
namespace PluginAPI {

namespace {

// Each call makes a new object, so reading the same duration twice gives two distinct wrappers.
// The object has no parent; JavaScript ownership lets the garbage collector delete it once no
// script holds it.
FractionWrapper* newFraction(const Fraction& f)
{
    FractionWrapper* w = new FractionWrapper(f);
    QQmlEngine::setObjectOwnership(w, QQmlEngine::JavaScriptOwnership);
    return w;
}

// QmlListAccess takes the wrapping function as a template argument and so needs a function of one
// parameter; this one fixes the ownership. The template lets one definition serve lyrics, dots,
// tuplet members and plain elements.
template <class T>
Element* wrapChild(T* e)
{
    return wrap(e, Ownership::SCORE_OWNED);
}

// Like wrapChild(), but returns a Note, so that the items of Chord::notes() offer the note
// properties without a cast.
Note* wrapNote(Cv::Note* n)
{
    return wrap<Note>(n, Ownership::SCORE_OWNED);
}

Chord* wrapChord(Cv::Chord* c)
{
    return wrap<Chord>(c, Ownership::SCORE_OWNED);
}

// The name of a wrapper's element type for messages, or nothing.
QByteArray typeOf(Element* w)
{
    return (w && w->element()) ? QByteArray(w->element()->name()) : QByteArray();
}

}  // namespace

//---------------------------------------------------------
//   DurationElement, ChordRest, Tuplet, Tie
//---------------------------------------------------------

FractionWrapper* DurationElement::globalDuration() const
{
    return newFraction(durationElement()->globalTicks());
}

FractionWrapper* DurationElement::actualDuration() const
{
    return newFraction(durationElement()->actualTicks());
}

Tuplet* DurationElement::tuplet() const
{
    return wrap<Tuplet>(durationElement()->tuplet(), Ownership::SCORE_OWNED);
}

QQmlListProperty<Element> ChordRest::lyrics()
{
    // The list gets the address of the engine's vector, not a copy, so the chord or rest must
    // exist as long as the list is in use.
    return QmlListAccess<Element, std::vector<Cv::Lyrics*>, &wrapChild<Cv::Lyrics>>::list(
        this, &chordRest()->lyrics());
}

Element* ChordRest::beam() const
{
    return wrap(chordRest()->beam(), Ownership::SCORE_OWNED);
}

QQmlListProperty<Element> Tuplet::elements()
{
    // The engine hands out its vector as const, but list() is given a pointer to a non-const one.
    // The cast adapts the type and still refers to the engine's own vector.
    auto& l = const_cast<std::vector<Cv::DurationElement*>&>(engineTuplet()->elements());
    return QmlListAccess<Element, std::vector<Cv::DurationElement*>, &wrapChild<Cv::DurationElement>>::list(this, &l);
}

Note* Tie::startNote() const
{
    return wrap<Note>(tie()->startNote(), Ownership::SCORE_OWNED);
}

Note* Tie::endNote() const
{
    return wrap<Note>(tie()->endNote(), Ownership::SCORE_OWNED);
}

//---------------------------------------------------------
//   Chord
//---------------------------------------------------------

QQmlListProperty<Chord> Chord::graceNotes()
{
    return QmlListAccess<Chord, std::vector<Cv::Chord*>, &wrapChord>::list(this, &chord()->graceNotes());
}

QQmlListProperty<Note> Chord::notes()
{
    return QmlListAccess<Note, std::vector<Cv::Note*>, &wrapNote>::list(this, &chord()->notes());
}

Element* Chord::stem() const
{
    return wrap(chord()->stem(), Ownership::SCORE_OWNED);
}

Element* Chord::stemSlash() const
{
    return wrap(chord()->stemSlash(), Ownership::SCORE_OWNED);
}

Element* Chord::hook() const
{
    return wrap(chord()->hook(), Ownership::SCORE_OWNED);
}

void Chord::setPlayEventType(int t)
{
    const PlayEventType type = PlayEventType(t);
    // An unchanged type returns early, so no empty step lands on the undo stack and the playlist
    // is not marked dirty.
    if (type == chord()->playEventType()) {
        return;
    }
    chord()->score()->setPlaylistDirty();
    // The command also receives the chord's note event lists as they are at this point.
    chord()->score()->undo(new ChangeChordPlayEventType(chord(), type, chord()->getNoteEventLists()));
}

// Works on bare engine objects and does no ownership or null checks; add() has done these before
// calling it.
void Chord::addInternal(Cv::Chord* chord, Cv::Element* el)
{
    // Score and parent are set first, so the element already knows its place when undoAddElement()
    // receives it.
    el->setScore(chord->score());
    el->setParent(chord);
    if (el->type() == ElementType::NOTE) {
        Cv::Note* n = static_cast<Cv::Note*>(el);
        n->setTrack(chord->track());
        // Runs after the track is set and derives the tpc from the pitch, so a tpc that a plugin
        // assigned before adding the note does not last.
        n->setTpcFromPitch();
    }
    chord->score()->undoAddElement(el);
}

void Chord::add(Element* wrapped)
{
    if (!wrapped || !wrapped->element()) {
        return;
    }
    if (wrapped->ownership() == Ownership::SCORE_OWNED) {
        qWarning("Chord::add: Cannot add this element. The element is already part of the score.");
        return;
    }
    // Marking the wrapper before the insertion also blocks a second add() of the same wrapper,
    // which then stops at the ownership check above.
    wrapped->setOwnership(Ownership::SCORE_OWNED);
    addInternal(chord(), wrapped->element());
}

void Chord::remove(Element* wrapped)
{
    if (!wrapped || !wrapped->element()) {
        qWarning("PluginAPI::Chord::remove: Unable to retrieve element. %s", typeOf(wrapped).constData());
        return;
    }
    Cv::Element* el = wrapped->element();
    // A grace note's own notes, for example, have another chord as parent and are refused here.
    if (el->parent() != chord()) {
        qWarning("PluginAPI::Chord::remove: The element is not a child of this chord. Use removeElement() instead.");
        return;
    }
    // A chord keeps at least one note: with two notes one can be removed, and the next attempt is
    // refused. Other children, such as a stem, are not affected by this test.
    if (chord()->notes().size() < 2 && el->type() == ElementType::NOTE) {
        qWarning("PluginAPI::Chord::remove: Removal of final note is not allowed.");
        return;
    }
    chord()->score()->deleteItem(el);
}

//---------------------------------------------------------
//   Note
//---------------------------------------------------------

Element* Note::accidental() const
{
    return wrap(note()->accidental(), Ownership::SCORE_OWNED);
}

QQmlListProperty<Element> Note::dots()
{
    // The same cast as in Tuplet::elements(): the list refers to the engine's vector of dots.
    auto& l = const_cast<std::vector<Cv::NoteDot*>&>(note()->dots());
    return QmlListAccess<Element, std::vector<Cv::NoteDot*>, &wrapChild<Cv::NoteDot>>::list(this, &l);
}

QQmlListProperty<Element> Note::elements()
{
    auto& l = const_cast<std::vector<Cv::Element*>&>(note()->el());
    return QmlListAccess<Element, std::vector<Cv::Element*>, &wrapChild<Cv::Element>>::list(this, &l);
}

QQmlListProperty<PlayEvent> Note::playEvents()
{
    return PlayEvent::list(this, note());
}

Tie* Note::tieBack() const
{
    return tieWrap(note()->tieBack());
}

Tie* Note::tieForward() const
{
    return tieWrap(note()->tieFor());
}

Note* Note::firstTiedNote() const
{
    return wrapNote(note()->firstTiedNote());
}

Note* Note::lastTiedNote() const
{
    return wrapNote(note()->lastTiedNote());
}

int Note::noteType() const
{
    const Cv::Chord* c = note()->chord();
    // A note that is not in a chord, such as one not yet added, reports NORMAL.
    return int(c ? c->noteType() : NoteType::NORMAL);
}

// An invalid tpc is refused with a warning and changes nothing. A valid one goes to TPC1 when the
// note is in concert pitch and otherwise to TPC2, so the other spelling is not written here.
void Note::setTpc(int v)
{
    if (!tpcIsValid(v)) {
        qWarning("PluginAPI::Note::setTpc: invalid tpc: %d", v);
        return;
    }
    set(note()->concertPitch() ? Pid::TPC1 : Pid::TPC2, v);
}

PlayEvent* Note::createPlayEvent()
{
    // The event belongs to no note yet and is left to the garbage collector until something else
    // takes it over.
    PlayEvent* ev = new PlayEvent();
    QQmlEngine::setObjectOwnership(ev, QQmlEngine::JavaScriptOwnership);
    return ev;
}

bool Note::isChildAllowed(ElementType t)
{
    // This list governs both directions: add() and remove() consult it, so a type entered here can
    // be attached to a note and also deleted from it.
    switch (t) {
    case ElementType::SYMBOL:
    case ElementType::TEXT:
    case ElementType::ACCIDENTAL:
    case ElementType::TIE:
    case ElementType::FINGERING:
    case ElementType::BEND:
    case ElementType::NOTE_HEAD:
    case ElementType::NOTE_DOT:
    case ElementType::IMAGE:
    case ElementType::TEXT_LINE:
    case ElementType::GLISSANDO:
        return true;
    default:
        return false;
    }
}

void Note::addInternal(Cv::Note* note, Cv::Element* el)
{
    el->setScore(note->score());
    el->setParent(note);
    el->setTrack(note->track());
    // Repeats the test in add() because callers may come here directly with an engine element; one
    // of another type gets score, parent and track but is not inserted.
    if (isChildAllowed(el->type())) {
        note->score()->undoAddElement(el);
    }
}

void Note::add(Element* wrapped)
{
    if (!wrapped || !wrapped->element()) {
        return;
    }
    if (wrapped->ownership() == Ownership::SCORE_OWNED) {
        qWarning("Note::add: Cannot add this element. The element is already part of the score.");
        return;
    }
    // This has to come before the change of ownership. Otherwise a refused element would be marked
    // as the score's although the score never received it.
    if (!isChildAllowed(wrapped->element()->type())) {
        return;
    }
    wrapped->setOwnership(Ownership::SCORE_OWNED);
    addInternal(note(), wrapped->element());
}

void Note::remove(Element* wrapped)
{
    if (!wrapped || !wrapped->element()) {
        qWarning("PluginAPI::Note::remove: Unable to retrieve element. %s", typeOf(wrapped).constData());
        return;
    }
    Cv::Element* el = wrapped->element();
    // Compares with the note itself, so a child of the chord, such as its stem, is turned away
    // with a hint to removeElement().
    if (el->parent() != note()) {
        qWarning("PluginAPI::Note::remove: The element is not a child of this note. Use removeElement() instead.");
        return;
    }
    // A child of a type that is not on the list stays in place, without a warning.
    if (isChildAllowed(el->type())) {
        note()->score()->deleteItem(el);
    }
}

}  // namespace PluginAPI
}  // namespace Cv
