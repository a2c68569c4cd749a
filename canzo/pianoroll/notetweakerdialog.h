#ifndef CV_NOTETWEAKERDIALOG_H
#define CV_NOTETWEAKERDIALOG_H

#include <QDialog>
#include <QList>

namespace Cv {

class Note;
class Staff;
class NoteTweakerDialogForm;

// Shortens the selected notes of the editor's staff so that each stops a
// fraction of a beat before the end of its chord.
class NoteTweakerDialog : public QDialog
{
    Q_OBJECT

public:
    explicit NoteTweakerDialog(QWidget* parent = nullptr);
    ~NoteTweakerDialog() override;

    void setStaff(Staff* staff);
    Staff* staff() const { return _staff; }
    void updateNotes();
    const QList<Note*>& notes() const { return _notes; }
    NoteTweakerDialogForm* form() const { return _ui; }

public slots:
    void setNoteOffTime();

signals:
    void notesChanged();

private:
    Staff* _staff = nullptr;
    QList<Note*> _notes;
    NoteTweakerDialogForm* _ui;
};

}  // namespace Cv

#endif
