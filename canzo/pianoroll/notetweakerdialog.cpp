/*
 * Makes the selected notes of a staff stop early by a chosen fraction of a beat, rewriting their
 * play events as one undo command. The note list is read when the staff changes and again just
 * before an edit, and notesChanged goes out once the command has ended.
 */
#include "notetweakerdialog.h"

#include <algorithm>

#include <QComboBox>
#include <QPushButton>

#include "core/canzo.h"
#include "notes/chord.h"
#include "notes/note.h"
#include "notes/noteevent.h"
#include "pianolevels.h"
#include "model/score.h"
#include "model/staff.h"
#include "notetweakerdialogform.h"
#include "undo/notecommands.h"

namespace Cv {

NoteTweakerDialog::NoteTweakerDialog(QWidget* parent)
    : QDialog(parent), _ui(new NoteTweakerDialogForm)
{
    _ui->setupUi(this);
    connect(_ui->bnClose, &QPushButton::clicked, this, &QDialog::close);
    connect(_ui->bnSetNoteOffTime, &QPushButton::clicked, this, &NoteTweakerDialog::setNoteOffTime);
}

NoteTweakerDialog::~NoteTweakerDialog()
{
    // The form is a plain class with no parent to delete it; the widgets it points to belong to
    // the dialog.
    delete _ui;
}

void NoteTweakerDialog::setStaff(Staff* staff)
{
    if (staff == _staff) {
        return;
    }
    _staff = staff;
    updateNotes();
}

void NoteTweakerDialog::updateNotes()
{
    _notes = PianoLevels::staffNotes(_staff);
    update();
}

void NoteTweakerDialog::setNoteOffTime()
{
    if (!_staff) {
        return;
    }
    // the notes of now: those of the last binding may have been deleted
    updateNotes();
    const QStringList frac = _ui->comboOffTimeFrac->currentText().split('/');
    const int n = frac.value(0).toInt();
    const int m = frac.value(1).toInt();
    if (m <= 0) {
        return;
    }
    // The gap in ticks: with a division of 480, "1/4" gives 120.
    const double offTime = double(n) * Canzo::division / m;
    Score* score = _staff->score();
    score->startCmd();
    for (Note* note : _notes) {
        if (!note->selected()) {
            continue;
        }
        const double len = note->chord()->ticks().ticks();
        if (len <= 0) {
            continue;
        }
        // Event lengths are thousandths of the chord: 480 ticks less 120 give 750. A chord no
        // longer than the gap gets 1, never zero or less.
        const int newLen = std::max(1, int((len - offTime) * 1000.0 / len));
        for (NoteEvent& e : note->playEvents()) {
            score->undo(new ChangeNoteEvent(note, &e, NoteEvent(e.pitch(), e.ontime(), newLen)));
        }
    }
    score->endCmd();
    emit notesChanged();
}

}  // namespace Cv
