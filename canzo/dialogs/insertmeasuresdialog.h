#ifndef CV_INSERTMEASURESDIALOG_H
#define CV_INSERTMEASURESDIALOG_H

#include <QDialog>

#include "insertmeasuresdialogbaseform.h"

class QAbstractButton;

namespace Cv {

// Asks how many empty measures to insert before the selected measure of
// the current score; OK has the current score view insert them.
class InsertMeasuresDialog : public QDialog, public InsertMeasuresDialogBaseForm
{
    Q_OBJECT

public:
    explicit InsertMeasuresDialog(QWidget* parent = nullptr);

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void buttonBoxClicked(QAbstractButton* button);
};

}  // namespace Cv

#endif
