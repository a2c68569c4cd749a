#ifndef CV_WORKSPACECOMBOBOX_H
#define CV_WORKSPACECOMBOBOX_H

#include <QComboBox>

class QEvent;

namespace Cv {

class Cantovia;

// Chooses the current workspace in the "workspaces-tools" tool bar: one
// item per visible workspace, its path as data.
class WorkspaceComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit WorkspaceComboBox(Cantovia* mainWindow, QWidget* parent = nullptr);
    void retranslate();

public slots:
    void updateWorkspaces();
    void workspaceSelected(int index);

protected:
    void changeEvent(QEvent* event) override;

private:
    Cantovia* _mainWindow;
    // set while this box switches workspaces
    bool _blockUpdate = false;
};

}  // namespace Cv

#endif
