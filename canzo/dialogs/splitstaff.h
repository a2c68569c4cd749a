#ifndef CV_SPLITSTAFF_H
#define CV_SPLITSTAFF_H

#include <QDialog>
#include <QSpinBox>
#include <QVBoxLayout>

namespace Cv {

// Asks for the pitch at which a staff is split into two.
class SplitStaff : public QDialog
{
    Q_OBJECT

public:
    explicit SplitStaff(QWidget* parent = nullptr) : QDialog(parent)
    {
        setObjectName("SplitStaff");
        setWindowTitle(tr("Split Staff"));
        auto layout = new QVBoxLayout(this);
        _splitPoint = new QSpinBox(this);
        _splitPoint->setRange(0, 127);
        _splitPoint->setValue(60);
        layout->addWidget(_splitPoint);
    }
    int getSplitPoint() const { return _splitPoint->value(); }
    QSpinBox* splitPoint() const { return _splitPoint; }

private:
    QSpinBox* _splitPoint;
};

}  // namespace Cv

#endif
