// The editor window's edits: the score's selection mirrored from the piano
// view, the value fields of the selected notes and their handlers, the edit
// settings of the tool bars, the locators and the following of playback.
// Fields show values with their signals blocked, so showing a selection
// never runs a handler; a handler skips the notes that already hold the
// value and changes the others, all in one command.

#include "pianoroll.h"

#include <QComboBox>
#include <QSpinBox>
#include <QToolButton>
#include <QAbstractButton>
#include <QButtonGroup>

#include "appglobals.h"
#include "core/canzo.h"
#include "instruments/channel.h"
#include "notes/chord.h"
#include "instruments/instrument.h"
#include "model/masterscore.h"
#include "notes/note.h"
#include "notepreview.h"
#include "notes/noteevent.h"
#include "model/part.h"
#include "pianoitem.h"
#include "pianolevels.h"
#include "pianolevelschooser.h"
#include "pianolevelsfilter.h"
#include "pianoruler.h"
#include "pianoview.h"
#include "pitchedit.h"
#include "playback/repeatlist.h"
#include "prefs/preferences.h"
#include "edit/selection.h"
#include "seq.h"
#include "model/staff.h"
#include "undo/notecommands.h"
#include "waveview.h"

namespace Cv {

namespace {

// A field shown without its change signal reaching the handlers.
void showValue(QSpinBox* field, int value)
{
    // blockSignals() hands back the earlier state, and that state is restored afterwards, so a
    // field that a caller had already blocked stays blocked. The spin box clamps the value to its
    // own range: a value outside it shows as the nearest bound.
    const bool blocked = field->blockSignals(true);
    field->setValue(value);
    field->blockSignals(blocked);
}

}  // namespace

void PianorollEditor::setEditNoteLength(int len)
{
    _pianoView->setEditNoteLength(len);
}

void PianorollEditor::setEditNoteVoice(int voice)
{
    _pianoView->setEditNoteVoice(voice);
}

void PianorollEditor::setEditNoteDots(int dots, QToolButton* button)
{
    // Works as a toggle: with 1 dot set, a click on the one-dot button gives 0, while a click on
    // the two-dot button gives 2.
    if (_pianoView->editNoteDots() == dots) {
        // the checked button clicked again: no dots
        _dotsGroup->setExclusive(false);
        // An exclusive button group refuses to uncheck its checked button, so exclusivity is
        // lifted around this call. Without that the button would stay down while the view holds 0
        // dots.
        button->setChecked(false);
        _dotsGroup->setExclusive(true);
        _pianoView->setEditNoteDots(0);
    } else {
        _pianoView->setEditNoteDots(dots);
    }
}

void PianorollEditor::setEditNoteTool(PianoRollEditTool tool)
{
    _pianoView->setEditNoteTool(tool);
}

void PianorollEditor::selectionChanged()
{
    // after a command the items may still hold the notes it replaced
    if (_updatePending) {
        doUpdate();
    }
    if (!_staffScore) {
        return;
    }
    // Taken before the score's selection is touched: getSelectedItems() goes by the selected flag
    // of each note, which the select and deselect calls below change.
    const QList<PianoItem*> items = _pianoView->getSelectedItems();
    if (items.size() == 1) {
        _staffScore->select(items[0]->note(), SelectType::SINGLE, 0);
    } else if (items.isEmpty()) {
        _staffScore->select(nullptr, SelectType::SINGLE, 0);
    } else {
        _staffScore->selection().deselectAll();
        for (PianoItem* item : items) {
            // A note that already reads as selected is not added a second time.
            if (!item->note()->selected()) {
                _staffScore->select(item->note(), SelectType::ADD, 0);
            }
        }
    }
    // the views list may change while walked: walk a copy
    const QList<CantoviaView*> views = _staffScore->viewers();
    for (CantoviaView* v : views) {
        v->updateAll();
    }
    _pianoView->scene()->update();
    _levels->update();
    updateSelection();
}

// Pitch, on-time and length are filled in for a single selected note; with several notes they keep
// the numbers last shown but stay enabled, so a typed value applies to the whole selection.
void PianorollEditor::updateSelection()
{
    const QList<PianoItem*> items = _pianoView->getSelectedItems();
    if (items.size() == 1) {
        PianoItem* item = items[0];
        showValue(_pitch, item->note()->pitch());
        // A note without an event to tweak leaves both event fields showing what they held before.
        if (NoteEvent* evt = item->getTweakNoteEvent()) {
            showValue(_onTime, evt->ontime());
            showValue(_tickLen, evt->len());
        }
        updateVelocity(item->note());
    }
    const bool any = !items.isEmpty();
    // Starts false for an empty selection and turns false at the first note whose type differs
    // from the first note's. One offset note and one user note together therefore disable the
    // velocity field, as one number would mean two different things.
    bool sameType = any;
    for (PianoItem* item : items) {
        sameType = sameType && item->note()->veloType() == items[0]->note()->veloType();
    }
    if (sameType && items.size() > 1) {
        // the first one's value, to be typed over for all of them
        updateVelocity(items[0]->note());
    }
    _pitch->setEnabled(any);
    _veloType->setEnabled(any);
    _velocity->setEnabled(sameType);
    _onTime->setEnabled(any);
    _tickLen->setEnabled(any);
    _levelsChooser->updateSetboxValue();
}

// Shows the note's velocity type and, for the two types that carry a number, the number with its
// unit: a percent sign for an offset, nothing for a user value. Whether the field is enabled is
// decided in updateSelection().
void PianorollEditor::updateVelocity(Note* note)
{
    const Note::ValueType type = note->veloType();
    const bool blocked = _veloType->blockSignals(true);
    _veloType->setCurrentIndex(int(type));
    _veloType->blockSignals(blocked);
    if (type == Note::ValueType::OFFSET_VAL || type == Note::ValueType::USER_VAL) {
        _velocity->setReadOnly(false);
        _velocity->setSuffix(type == Note::ValueType::OFFSET_VAL ? "%" : "");
        showValue(_velocity, note->veloOffset());
    }
    _levels->update();
}

// Replaces the number and keeps each note's own type. With 25 typed for notes holding 10 and 25,
// the first one alone gets a command.
void PianorollEditor::velocityChanged(int value)
{
    const QList<PianoItem*> items = _pianoView->getSelectedItems();
    if (items.isEmpty() || !_staffScore) {
        return;
    }
    _staffScore->startCmd();
    for (PianoItem* item : items) {
        Note* note = item->note();
        if (note->veloOffset() != value) {
            _staffScore->undo(new ChangeVelocity(note, note->veloType(), value));
        }
    }
    _staffScore->endCmd();
    _levels->update();
}

void PianorollEditor::veloTypeChanged(int type)
{
    const QList<PianoItem*> items = _pianoView->getSelectedItems();
    // A combo box reports -1 when it has no current entry; the range test stops that before the
    // cast to the enum.
    if (items.isEmpty() || !_staffScore || type < 0 || type > 1) {
        return;
    }
    const Note::ValueType t = Note::ValueType(type);
    _staffScore->startCmd();
    for (PianoItem* item : items) {
        Note* note = item->note();
        if (note->veloType() == t) {
            continue;
        }
        // The converted number is worked out as an argument, before the command exists, so the
        // conversion still sees the note with its old type and value.
        _staffScore->undo(new ChangeVelocity(note, t, PianoLevelsFilter::convertedVelocity(_staff, note, type)));
        updateVelocity(note);
    }
    _staffScore->endCmd();
}

void PianorollEditor::onTimeChanged(int value)
{
    changeTweakEvents(value, true);
}

void PianorollEditor::tickLenChanged(int value)
{
    changeTweakEvents(value, false);
}

// Shared by the on-time and length handlers: the flag tells which of the two numbers is replaced,
// and the pitch and the other number are carried over. For an event with on-time 0 and length
// 1000, the value 100 gives 100 and 1000 with the flag set, 0 and 100 without it.
void PianorollEditor::changeTweakEvents(int value, bool onTime)
{
    const QList<PianoItem*> items = _pianoView->getSelectedItems();
    if (items.isEmpty() || !_staffScore) {
        return;
    }
    _staffScore->startCmd();
    for (PianoItem* item : items) {
        NoteEvent* evt = item->getTweakNoteEvent();
        if (!evt || (onTime ? evt->ontime() : evt->len()) == value) {
            continue;
        }
        const NoteEvent changed(evt->pitch(), onTime ? value : evt->ontime(), onTime ? evt->len() : value);
        _staffScore->undo(new ChangeNoteEvent(item->note(), evt, changed));
    }
    _staffScore->endCmd();
    // The rebuild deletes the view's items, so the pointers in the list above are dead from here
    // on; it has to follow the loop.
    _pianoView->updateNotes();
    _levels->updateNotes();
}

void PianorollEditor::heartBeat(Seq* seq)
{
    int tick = seq->getCurTick();
    if (Score* s = score()) {
        if (MasterScore* ms = s->masterScore()) {
            // The sequencer counts time as played, repeats included, while the locators and the
            // view use the time written in the score.
            tick = ms->repeatList()->utick2tick(tick);
        }
    }
    // A negative tick must be dropped before the casts to unsigned, which would make it huge. An
    // unchanged tick ends here too, so a playhead at rest does not keep scrolling the view back.
    if (tick < 0 || (_locators[0].valid() && unsigned(tick) == _locators[0].tick())) {
        return;
    }
    posChanged(POS::CURRENT, unsigned(tick));
    if (preferences.getBool("application/playback/followSong")) {
        _pianoView->ensureVisible(tick);
    }
}

void PianorollEditor::posChanged(POS pos, unsigned tick)
{
    Pos& l = _locators[int(pos)];
    // An invalid locator goes on even when its tick is the same, so that it gets set and drawn.
    if (l.tick() == tick && l.valid()) {
        return;
    }
    l.setTick(tick);
    _pianoView->moveLocator(int(pos));
    if (_waveView) {
        _waveView->moveLocator(int(pos));
    }
    _ruler->update();
    _levels->update();
}

// Hands the wish to the master score and leaves the editor's own locator as it is; posChanged() is
// where that one changes.
void PianorollEditor::moveLocator(int i, const Pos& pos)
{
    if (i < 0 || i > 2 || !_staffScore) {
        return;
    }
    const Pos& l = _locators[i];
    if (!l.valid() || !l.tempoMap() || !l.timeSigMap()) {
        return;
    }
    // The tick is unsigned in Pos; one too large for an int comes out negative here and is passed
    // on as the fraction -1.
    const int tick = int(pos.tick());
    _staffScore->masterScore()->setPos(POS(i), tick < 0 ? Fraction(-1, 1) : Fraction::fromTicks(tick).reduced());
}

void PianorollEditor::keyPressed(int pitch)
{
    startNotePreview(_staff, pitch);
}

void PianorollEditor::keyReleased(int)
{
    // The released pitch is not looked at: letting go of a key ends the previews as a whole.
    stopNotePreviews();
}

}  // namespace Cv
