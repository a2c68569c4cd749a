/*
 * Runs the panel that picks the levels filter and applies one typed value to the selected notes.
 * The combo box is filled from the shared filter list, and its row number serves as the filter
 * index throughout. A new choice refreshes the spin box and is then announced by signal, while the
 * button writes the box's value through the current filter.
 */
#include "pianolevelschooser.h"

#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>

#include "notes/note.h"
#include "notes/noteevent.h"
#include "pianoitem.h"
#include "pianolevels.h"
#include "pianolevelsfilter.h"
#include "pianoview.h"
#include "model/score.h"
#include "model/staff.h"

namespace Cv {

PianoLevelsChooser::PianoLevelsChooser(QWidget* parent)
    : QWidget(parent)
{
    setupUi(this);
    // The list ends with a null entry. Rows must keep the list's order, as the activated row goes
    // straight to setLevelsIndex as the index.
    for (int i = 0; PianoLevelsFilter::FILTER_LIST[i]; ++i) {
        const PianoLevelsFilter* f = PianoLevelsFilter::FILTER_LIST[i];
        levelsCombo->addItem(f->name(), i);
        levelsCombo->setItemData(i, f->tooltip(), Qt::ToolTipRole);
    }
    connect(levelsCombo, QOverload<int>::of(&QComboBox::activated), this, &PianoLevelsChooser::setLevelsIndex);
    connect(setEventsBn, &QPushButton::clicked, this, &PianoLevelsChooser::setEventDataPressed);
}

void PianoLevelsChooser::setLevelsIndex(int index)
{
    if (index == _levelsIndex) {
        return;
    }
    _levelsIndex = index;
    // Keeps the combo box from signalling a change made by code, then restores the earlier
    // blocking state rather than simply unblocking.
    const bool blocked = levelsCombo->blockSignals(true);
    levelsCombo->setCurrentIndex(index);
    levelsCombo->blockSignals(blocked);
    updateSetboxValue();
    emit levelsIndexChanged(index);
}

void PianoLevelsChooser::updateSetboxValue()
{
    if (!_pianoView || !_staff) {
        return;
    }
    const QList<PianoItem*> items = _pianoView->getSelectedItems();
    // One value can stand for one item only; with none or several selected the box keeps its
    // number.
    if (items.size() != 1) {
        return;
    }
    PianoLevelsFilter* f = PianoLevelsFilter::FILTER_LIST[_levelsIndex];
    NoteEvent* evt = items[0]->getTweakNoteEvent();
    // a per-event filter has nothing to show for a note without events
    if (f->isPerEvent() && !evt) {
        return;
    }
    eventValSpinBox->setValue(f->value(_staff, items[0]->note(), f->isPerEvent() ? evt : nullptr));
}

void PianoLevelsChooser::setEventDataPressed()
{
    if (!_staff || _staff->idx() == -1) {
        return;
    }
    PianoLevelsFilter* f = PianoLevelsFilter::FILTER_LIST[_levelsIndex];
    const int v = eventValSpinBox->value();
    Score* score = _staff->score();
    // One command spans all the notes, so every path from here must reach endCmd.
    score->startCmd();
    for (Note* note : PianoLevels::staffNotes(_staff)) {
        if (!note->selected()) {
            continue;
        }
        if (f->isPerEvent()) {
            for (NoteEvent& e : note->playEvents()) {
                f->setValue(_staff, note, &e, v);
            }
        } else {
            f->setValue(_staff, note, nullptr, v);
        }
    }
    score->endCmd();
    emit notesChanged();
}

}  // namespace Cv
