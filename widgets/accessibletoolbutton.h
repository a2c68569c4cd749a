#ifndef CV_ACCESSIBLETOOLBUTTON_H
#define CV_ACCESSIBLETOOLBUTTON_H

#include <QToolButton>

namespace Cv {

// A tool button that shows one action.
class AccessibleToolButton : public QToolButton
{
    Q_OBJECT

public:
    AccessibleToolButton(QWidget* parent, QAction* action)
        : QToolButton(parent)
    {
        setDefaultAction(action);
    }
};

}  // namespace Cv

#endif
