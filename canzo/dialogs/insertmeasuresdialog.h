#ifndef CV_INSERTMEASURESDIALOG_H
#define CV_INSERTMEASURESDIALOG_H

#include <QDialog>

class QSpinBox;

namespace Cv {

// Asks how many measures to insert before the selected measure of the
// current score, then inserts them.
class InsertMeasuresDialog : public QDialog
{
    Q_OBJECT

public:
    explicit InsertMeasuresDialog(QWidget* parent = nullptr);

    void accept() override;

private:
    QSpinBox* _measures;
};

}  // namespace Cv

#endif
