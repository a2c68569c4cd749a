#ifndef CV_MEASURESDIALOG_H
#define CV_MEASURESDIALOG_H

#include <QDialog>

#include "measuresdialogbaseform.h"

class QAbstractButton;

namespace Cv {

// Asks how many empty measures to append to the current score; OK has the
// current score view append them. Kept by the main window, so it shows the
// number last entered.
class MeasuresDialog : public QDialog, public MeasuresDialogBaseForm
{
    Q_OBJECT

public:
    explicit MeasuresDialog(QWidget* parent = nullptr);

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void buttonBoxClicked(QAbstractButton* button);
};

}  // namespace Cv

#endif
