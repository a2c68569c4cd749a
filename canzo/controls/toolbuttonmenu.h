#ifndef CV_TOOLBUTTONMENU_H
#define CV_TOOLBUTTONMENU_H

#include "accessibletoolbutton.h"

class QActionGroup;

namespace Cv {

// A tool button that runs its default action and offers alternatives in
// a drop-down menu, such as the note-input methods.
class ToolButtonMenu : public AccessibleToolButton
{
    Q_OBJECT

public:
    // With swapDefaultAction the chosen alternative becomes the default
    // action; otherwise it only lends its icon.
    ToolButtonMenu(const QString& title, QAction* defaultAction, QActionGroup* alternativeActions, QWidget* parent,
                   bool swapDefaultAction = true);

public slots:
    void handleAlternativeAction(QAction* action);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QActionGroup* _alternativeActions;
    bool _swapDefaultAction;
};

}  // namespace Cv

#endif
