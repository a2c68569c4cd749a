#ifndef CV_EDITSTAFFTYPE_H
#define CV_EDITSTAFFTYPE_H

#include <QDialog>

#include "style/stafftype.h"
#include "editstafftypeform.h"

namespace Cv {

class Staff;

// Edits a working copy of the staff type a staff has at its start, with a
// live example for standard and tablature types and the presets that suit
// the staff's instrument. The score is never touched: after exec() returned
// 1 the caller installs editedStaffType().
class EditStaffType : public QDialog, public EditStaffTypeForm
{
    Q_OBJECT

public:
    EditStaffType(QWidget* parent, Staff* staff);

    const StaffType& editedStaffType() const { return staffType; }

    // The example score files; tests point them elsewhere.
    static QString standardExampleFile;
    static QString tablatureExampleFile;

protected:
    void hideEvent(QHideEvent* event) override;

private slots:
    void updatePreview();
    void durFontNameChanged(int idx);
    void fretFontNameChanged(int idx);
    void tabStemsToggled(bool checked);
    void tabMinimShortToggled(bool checked);
    void tabStemThroughToggled(bool checked);
    void resetToTemplateClicked();

private:
    void setValues();
    void setTablatureValues(const StaffType& st);
    void setFromDlg();
    void blockSignals(bool block);
    void tabStemsCompatibility(bool stems);
    void tabMinimShortCompatibility(bool shortStem);
    void tabStemThroughCompatibility(bool through);

    Staff* staff;
    StaffType staffType;
};

}  // namespace Cv

#endif
