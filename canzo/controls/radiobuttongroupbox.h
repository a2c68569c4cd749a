#ifndef CV_RADIOBUTTONGROUPBOX_H
#define CV_RADIOBUTTONGROUPBOX_H

#include <QColor>
#include <QGroupBox>

namespace Cv {

// A checkable group box whose title shows a radio button in place of the
// check box, so that it reads as one of several exclusive choices.
class RadioButtonGroupBox : public QGroupBox
{
    Q_OBJECT

public:
    explicit RadioButtonGroupBox(QWidget* parent = nullptr) : QGroupBox(parent) {}

    // What covers the check box: the button colour lightened, the more the darker it is.
    static QColor indicatorBackground(const QColor& button);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace Cv

#endif
