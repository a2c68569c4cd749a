#ifndef CV_EDITPITCH_H
#define CV_EDITPITCH_H

#include <QDialog>

#include "editpitchbaseform.h"

namespace Cv {

// Picks one MIDI pitch from the table of octaves by note names: exec()
// returns the pitch, 0 to 127, or -1 when the user cancels. The two kinds of
// picker, for a new and for an edited pitch, keep their geometry apart.
class EditPitch : public QDialog, public EditPitchBaseForm
{
    Q_OBJECT

public:
    // On C 4.
    explicit EditPitch(QWidget* parent);
    // On the cell of pitch, clamped to 0-127.
    EditPitch(QWidget* parent, int pitch);

public slots:
    void accept() override;
    void reject() override;

protected:
    void hideEvent(QHideEvent* event) override;

private slots:
    void on_tableWidget_cellDoubleClicked(int row, int column);

private:
    void setup(int pitch);
};

}  // namespace Cv

#endif
