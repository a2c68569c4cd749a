/*
 * Lets scripts read and edit the play events of a note, or build one of their own first. A free
 * event is changed in place, while an event of a note is changed through undo commands on the
 * note's score. Every access goes through event(), which finds the slot again or reports it gone,
 * so the setters test its result before anything else.
 */
#include "plugin/api/playevent.h"

#include <QQmlEngine>

#include "libcanzo/notes/chord.h"
#include "libcanzo/notes/note.h"
#include "libcanzo/model/score.h"
#include "libcanzo/undo/notecommands.h"

namespace Cv {
namespace PluginAPI {

// A free event starts with pitch 0, ontime 0 and length 1000.
PlayEvent::PlayEvent(QObject* parent) : QObject(parent), _own(new NoteEvent(0, 0, 1000)) {}

// The index must be valid for the note's list, as the slot is addressed at once. _own stays empty,
// which is how event() knows the two kinds apart.
PlayEvent::PlayEvent(Cv::Note* note, int index) : _note(note), _index(index)
{
    _seen = &note->playEvents()[size_t(index)];
}

NoteEvent* PlayEvent::event() const
{
    if (_own) {
        return _own.get();
    }
    if (!_note) {
        return nullptr;
    }
    // the address of the slot tells whether the note still holds the list it came from
    NoteEventList& l = _note->playEvents();
    // The bounds are tested first, since the list may have become shorter and the slot's address
    // may only be taken inside it.
    if (_index < 0 || _index >= int(l.size()) || &l[size_t(_index)] != _seen) {
        return nullptr;
    }
    return &l[size_t(_index)];
}

// Callers must have checked that event() is not null and that the note has a score.
void PlayEvent::change(const NoteEvent& to)
{
    _note->score()->undo(new ChangeNoteEvent(_note, event(), to));
}

void PlayEvent::setPitch(int v)
{
    NoteEvent* ev = event();
    // Setting the present value again ends here, so it adds no undo step.
    if (!ev || ev->pitch() == v) {
        return;
    }
    if (!_note) {
        if (v < -127 || v > 127) {
            qWarning("PluginAPI::PlayEvent::setPitch: Invalid relative pitch value when added to parent note pitch.");
            return;
        }
        ev->setPitch(v);
        return;
    }
    if (!_note->score()) {
        qWarning("PluginAPI::PlayEvent::setPitch: A score is required.");
        return;
    }
    // The pitch is relative to the note, and the sum must be a MIDI pitch. For a note at 60, 67
    // gives 127 and is accepted, while 68 gives 128 and is refused.
    const int p = v + _note->pitch();
    if (p < 0 || p > 127) {
        qWarning("PluginAPI::PlayEvent::setPitch: Invalid relative pitch value when added to parent note pitch.");
        return;
    }
    change(NoteEvent(v, ev->ontime(), ev->len()));
}

void PlayEvent::setOntime(int v)
{
    NoteEvent* ev = event();
    if (!ev || ev->ontime() == v) {
        return;
    }
    if (v < -2000 || v > 2000) {
        qWarning("PluginAPI::PlayEvent::setOntime: Invalid value.");
        return;
    }
    if (!_note) {
        ev->setOntime(v);
        return;
    }
    if (!_note->score()) {
        qWarning("PluginAPI::PlayEvent::setOntime: A score is required.");
        return;
    }
    // The other two values are carried over, since the command takes a whole event.
    change(NoteEvent(ev->pitch(), v, ev->len()));
}

void PlayEvent::setLen(int v)
{
    NoteEvent* ev = event();
    if (!ev || ev->len() == v) {
        return;
    }
    // A length of 0 is refused, whereas an ontime may be 0 or negative.
    if (v < 1 || v > 2000) {
        qWarning("PluginAPI::PlayEvent::setLen: Invalid value.");
        return;
    }
    if (!_note) {
        ev->setLen(v);
        return;
    }
    if (!_note->score()) {
        qWarning("PluginAPI::PlayEvent::setLen: A score is required.");
        return;
    }
    change(NoteEvent(ev->pitch(), ev->ontime(), v));
}

static int eventCount(QQmlListProperty<PlayEvent>* l)
{
    return int(static_cast<Cv::Note*>(l->data)->playEvents().size());
}

static PlayEvent* eventAt(QQmlListProperty<PlayEvent>* l, int i)
{
    Cv::Note* note = static_cast<Cv::Note*>(l->data);
    if (i < 0 || i >= int(note->playEvents().size())) {
        return nullptr;
    }
    PlayEvent* ev = new PlayEvent(note, i);
    QQmlEngine::setObjectOwnership(ev, QQmlEngine::JavaScriptOwnership);
    return ev;
}

static void appendEvent(QQmlListProperty<PlayEvent>* l, PlayEvent* ev)
{
    Cv::Note* note = static_cast<Cv::Note*>(l->data);
    if (!ev || !ev->event() || !note->score()) {
        return;
    }
    // The list is copied, extended and swapped in as one undo step. The event goes in by value, so
    // the script's own object does not become part of the note.
    NoteEventList events = note->playEvents();
    events.push_back(*ev->event());
    note->score()->undo(new ChangeNoteEventList(note, events));
}

static void clearEvents(QQmlListProperty<PlayEvent>* l)
{
    Cv::Note* note = static_cast<Cv::Note*>(l->data);
    if (!note->score()) {
        return;
    }
    note->score()->undo(new ChangeNoteEventList(note, NoteEventList()));
}

QQmlListProperty<PlayEvent> PlayEvent::list(QObject* owner, Cv::Note* note)
{
    return QQmlListProperty<PlayEvent>(owner, note, &appendEvent, &eventCount, &eventAt, &clearEvents);
}

}  // namespace PluginAPI
}  // namespace Cv
