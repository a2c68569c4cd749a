#ifndef CV_MEASURESDIALOG_H
#define CV_MEASURESDIALOG_H

#include <QDialog>

class QSpinBox;

namespace Cv {

// A spin box for the number of measures (1 to 1000) with OK and Cancel
// below it, laid into dialog.
QSpinBox* addMeasureCountForm(QDialog* dialog, const QString& label);

// Asks how many measures to append to the current score, then appends them.
class MeasuresDialog : public QDialog
{
    Q_OBJECT

public:
    explicit MeasuresDialog(QWidget* parent = nullptr);

    void accept() override;

private:
    QSpinBox* _measures;
};

}  // namespace Cv

#endif
