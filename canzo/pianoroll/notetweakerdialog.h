#ifndef CV_NOTETWEAKERDIALOG_H
#define CV_NOTETWEAKERDIALOG_H

#include <QDialog>
#include <QList>

namespace Cv {

class Note;
class Staff;
class Ui_NoteTweakerDialog;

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
    Ui_NoteTweakerDialog* form() const { return _ui; }

public slots:
    void setNoteOffTime();

signals:
    void notesChanged();

private:
    Staff* _staff = nullptr;
    QList<Note*> _notes;
    Ui_NoteTweakerDialog* _ui;
};

}  // namespace Cv

#endif
