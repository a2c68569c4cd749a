#ifndef CV_WORKSPACECOMBOBOX_H
#define CV_WORKSPACECOMBOBOX_H

#include <QComboBox>

namespace Cv {

class Cantovia;

// Chooses the current workspace in the "workspaces-tools" tool bar.
class WorkspaceComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit WorkspaceComboBox(Cantovia* mainWindow, QWidget* parent = nullptr)
        : QComboBox(parent), _mainWindow(mainWindow) {}

private:
    Cantovia* _mainWindow;
};

}  // namespace Cv

#endif
