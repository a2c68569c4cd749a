#ifndef CV_ABSTRACTDIALOG_H
#define CV_ABSTRACTDIALOG_H

#include <QDialog>
#include <QEvent>

namespace Cv {

// A dialog that applies its translated texts again when the language
// changes.
class AbstractDialog : public QDialog
{
    Q_OBJECT

public:
    explicit AbstractDialog(QWidget* parent = nullptr, Qt::WindowFlags f = Qt::WindowFlags()) : QDialog(parent, f) {}

protected:
    void changeEvent(QEvent* event) override
    {
        QDialog::changeEvent(event);
        if (event->type() == QEvent::LanguageChange) {
            retranslate();
        }
    }
    virtual void retranslate() = 0;
};

}  // namespace Cv

#endif
