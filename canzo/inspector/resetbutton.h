#ifndef CV_RESETBUTTON_H
#define CV_RESETBUTTON_H

#include <QWidget>

class QPushButton;

namespace Cv {

// The button beside an inspector row that resets its value, and the "S"
// button beside it that makes the value the style's, shown only on rows
// that have a style.
class ResetButton : public QWidget
{
    Q_OBJECT

public:
    explicit ResetButton(QWidget* parent = nullptr);

    void enableSetStyle(bool val);

    QPushButton* resetButton() const { return _reset; }
    QPushButton* setStyleButton() const { return _setStyle; }

signals:
    void resetClicked();
    void setStyleClicked();

private:
    QPushButton* _reset = nullptr;
    QPushButton* _setStyle = nullptr;
};

}  // namespace Cv

#endif
