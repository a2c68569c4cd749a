#ifndef CV_EDITSTAFF_H
#define CV_EDITSTAFF_H

#include <QDialog>

#include "core/fraction.h"
#include "instruments/instrument.h"
#include "editstaffbaseform.h"

class QAbstractButton;

namespace Cv {

class Staff;

// The staff and part properties of one staff and of the instrument its part
// has at a tick. The dialog edits a working staff (never in the score) and
// a working instrument; apply() writes both into the score through undoable
// commands of the command its caller opened, so one Undo takes back all
// that one opening applied.
class EditStaff : public QDialog, public EditStaffBaseForm
{
    Q_OBJECT

public:
    // tick -1: the part's first instrument.
    EditStaff(Staff* staff, const Fraction& tick, QWidget* parent = nullptr);
    ~EditStaff() override;

    void setStaff(Staff* staff, const Fraction& tick);
    // False when a value was refused (a message said why): nothing changed.
    bool apply();
    void updateStaffType();
    void updateInstrument();
    void updateInterval(const Interval& iv);
    void updateNextPreviousButtons();
    // "C 4" for 60.
    static QString midiCodeToStr(int pitch);

    Staff* staff() const { return origStaff; }
    const Instrument& instrument() const { return workInstrument; }
    Fraction instrumentStart() const { return instrTickStart; }
    Fraction instrumentEnd() const { return instrTickEnd; }

public slots:
    void done(int r) override;

signals:
    void instrumentChanged();

protected:
    void hideEvent(QHideEvent* event) override;

private slots:
    void bboxClicked(QAbstractButton* button);
    void editStringDataClicked();
    void showInstrumentDialog();
    void showStaffTypeDialog();
    void minPitchAClicked();
    void maxPitchAClicked();
    void minPitchPClicked();
    void maxPitchPClicked();
    void lineDistanceChanged();
    void numOfLinesChanged();
    void showClefChanged();
    void showTimeSigChanged();
    void showBarlinesChanged();
    void invisibleChanged();
    void gotoNextStaff();
    void gotoPreviousStaff();
    void transpositionChanged();

private:
    // Opens the picker on start; a chosen pitch goes into *value and the field.
    void pickPitch(int start, int* value, QLineEdit* field);
    void setRanges(int minA, int maxA, int minP, int maxP);
    StaffType* workType() const;

    Staff* workStaff = nullptr;
    Staff* origStaff = nullptr;
    Instrument workInstrument;
    int rangeMinA = 0;
    int rangeMaxA = 127;
    int rangeMinP = 0;
    int rangeMaxP = 127;
    Fraction instrTickStart;
    Fraction instrTickEnd;
};

}  // namespace Cv

#endif
