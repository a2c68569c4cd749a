/*
 * Keeps a combo box in step with the visible workspaces and switches the window to the one the
 * user picks. The list is rebuilt at construction, on the window's workspacesChanged signal and
 * after a language change, because the item texts are translated. A pick is resolved by its row
 * alone, so the rows must keep the order of visibleWorkspaces().
 */
#include "workspacecombobox.h"

#include <QCoreApplication>
#include <QEvent>

#include "cantovia.h"
#include "core/canzo.h"
#include "prefs/preferences.h"
#include "workspace.h"
#include "workspacesmanager.h"

namespace Cv {

WorkspaceComboBox::WorkspaceComboBox(Cantovia* mainWindow, QWidget* parent)
    : QComboBox(parent), _mainWindow(mainWindow)
{
    retranslate();
    connect(_mainWindow, &Cantovia::workspacesChanged, this, &WorkspaceComboBox::updateWorkspaces);
    // activated is emitted for user choices only, so setCurrentIndex() in updateWorkspaces() does
    // not trigger a switch.
    connect(this, QOverload<int>::of(&QComboBox::activated), this, &WorkspaceComboBox::workspaceSelected);
}

void WorkspaceComboBox::retranslate()
{
    setToolTip(tr("Select workspace"));
    updateWorkspaces();
}

void WorkspaceComboBox::changeEvent(QEvent* event)
{
    QComboBox::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
    }
}

void WorkspaceComboBox::updateWorkspaces()
{
    // without a window the list is never read
    if (_blockUpdate || Canzo::noGui) {
        return;
    }
    clear();
    const QList<Workspace*> list = WorkspacesManager::visibleWorkspaces();
    const QString wanted = preferences.getString("application/workspace");
    // Row 0 stays selected when no id equals the preference.
    int index = 0;
    for (int i = 0; i < list.size(); ++i) {
        Workspace* w = list[i];
        addItem(QCoreApplication::translate("Cv::Workspace", w->name().toUtf8().constData()), w->path());
        if (w->id() == wanted) {
            index = i;
        }
    }
    setCurrentIndex(index);
}

void WorkspaceComboBox::workspaceSelected(int index)
{
    if (index < 0) {
        return;
    }
    const QList<Workspace*>& list = WorkspacesManager::visibleWorkspaces();
    if (index >= list.size()) {
        return;
    }
    Workspace* w = list[index];
    if (w == WorkspacesManager::currentWorkspace()) {
        return;
    }
    // Keeps a workspacesChanged signal raised during the switch from rebuilding the list in the
    // middle of it.
    _blockUpdate = true;
    _mainWindow->changeWorkspace(w, false);
    _blockUpdate = false;
}

}  // namespace Cv
