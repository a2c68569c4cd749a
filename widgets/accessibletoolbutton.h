#ifndef CV_ACCESSIBLETOOLBUTTON_H
#define CV_ACCESSIBLETOOLBUTTON_H

#include <QToolButton>

namespace Cv {

// A tool-bar button that the Tab key reaches, marked while it has keyboard
// focus and clicked with Return or Enter.
class AccessibleToolButton : public QToolButton
{
    Q_OBJECT

public:
    AccessibleToolButton(QWidget* parent, QAction* action);

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
};

}  // namespace Cv

#endif
