#ifndef CV_BREAKSDIALOG_H
#define CV_BREAKSDIALOG_H

#include <QDialog>
#include <QDialogButtonBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace Cv {

// Asks how system breaks are to be added to or removed from the selection:
// every n measures, at the end of each system, or removed.
class BreaksDialog : public QDialog
{
    Q_OBJECT

public:
    explicit BreaksDialog(QWidget* parent = nullptr) : QDialog(parent)
    {
        setObjectName("BreaksDialog");
        setWindowTitle(tr("Add/Remove System Breaks"));
        auto layout = new QVBoxLayout(this);
        _every = new QRadioButton(tr("Break every X measures"), this);
        _every->setChecked(true);
        _intervalBox = new QSpinBox(this);
        _intervalBox->setRange(1, 9999);
        _intervalBox->setValue(4);
        _lock = new QRadioButton(tr("Add system break at end of each system"), this);
        _remove = new QRadioButton(tr("Remove current system breaks"), this);
        auto buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        for (QWidget* w : { static_cast<QWidget*>(_every), static_cast<QWidget*>(_intervalBox),
                            static_cast<QWidget*>(_lock), static_cast<QWidget*>(_remove),
                            static_cast<QWidget*>(buttons) }) {
            layout->addWidget(w);
        }
    }
    int interval() const { return _intervalBox->value(); }
    bool lock() const { return _lock->isChecked(); }
    bool remove() const { return _remove->isChecked(); }

private:
    QRadioButton* _every;
    QSpinBox* _intervalBox;
    QRadioButton* _lock;
    QRadioButton* _remove;
};

}  // namespace Cv

#endif
