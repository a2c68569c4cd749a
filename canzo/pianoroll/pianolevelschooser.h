#ifndef CV_PIANOLEVELSCHOOSER_H
#define CV_PIANOLEVELSCHOOSER_H

#include <QWidget>

#include "pianolevelschooserform.h"

namespace Cv {

class PianoView;
class Staff;

// The panel left of the levels lane: which filter the lane shows, and one
// value that "Set" gives every selected note.
class PianoLevelsChooser : public QWidget, public PianoLevelsChooserForm
{
    Q_OBJECT

public:
    explicit PianoLevelsChooser(QWidget* parent = nullptr);

    void setPianoView(PianoView* view) { _pianoView = view; }
    void setStaff(Staff* staff) { _staff = staff; }
    Staff* staff() const { return _staff; }
    int levelsIndex() const { return _levelsIndex; }

public slots:
    void updateSetboxValue();
    void setLevelsIndex(int index);
    void setEventDataPressed();

signals:
    void levelsIndexChanged(int);
    void notesChanged();

private:
    PianoView* _pianoView = nullptr;
    int _levelsIndex = 0;
    Staff* _staff = nullptr;
};

}  // namespace Cv

#endif
