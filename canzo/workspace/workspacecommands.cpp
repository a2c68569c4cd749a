// The window's workspace commands: the workspaces menu, creating, editing,
// deleting and resetting workspaces, and the icon sizes after a switch.

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QMenu>
#include <QMessageBox>
#include <QToolBar>

#include "appglobals.h"
#include "cantovia.h"
#include "core/canzo.h"
#include "palette/paletteworkspace.h"
#include "prefs/preferences.h"
#include "workspace.h"
#include "workspacedialog.h"
#include "workspacesmanager.h"
#include "windowmenus.h"

namespace Cv {

// The name itself is the translation key in the "Cv::Workspace" context. A name without a
// translation comes back unchanged, so names typed by the user pass straight through.
static QString translatedWorkspaceName(const Workspace* w)
{
    return QCoreApplication::translate("Cv::Workspace", w->name().toUtf8().constData());
}

// Looks the workspace up by its translated name, which is the text showWorkspaceMenu() gives its
// actions. The first match wins, and an unknown name changes nothing.
void Cantovia::changeWorkspace(const QString& name)
{
    for (Workspace* w : WorkspacesManager::workspaces()) {
        if (translatedWorkspaceName(w) == name) {
            changeWorkspace(w, false);
            return;
        }
    }
}

void Cantovia::changeWorkspace(QAction* action)
{
    changeWorkspace(action->text());
}

// Rebuilds the whole menu on each call, so the entries, the check mark and the enabled commands
// follow the present list and current workspace.
void Cantovia::showWorkspaceMenu()
{
    if (_menus->workspaceActionGroup) {
        // actions() returns its list by value, so removing from the group does not disturb the
        // loop.
        for (QAction* a : _menus->workspaceActionGroup->actions()) {
            _menus->workspaceActionGroup->removeAction(a);
        }
    } else {
        // The group is made once and reused. Its triggered signal is therefore connected once, and
        // one choice causes one switch.
        _menus->workspaceActionGroup = new QActionGroup(this);
        _menus->workspaceActionGroup->setExclusive(true);
        connect(_menus->workspaceActionGroup, &QActionGroup::triggered, this,
                QOverload<QAction*>::of(&Cantovia::changeWorkspace));
    }
    if (!_menus->menuWorkspaces) {
        return;
    }
    _menus->menuWorkspaces->clear();
    const QString wanted = preferences.getString("application/workspace");
    for (Workspace* w : WorkspacesManager::visibleWorkspaces()) {
        QAction* a = _menus->workspaceActionGroup->addAction(translatedWorkspaceName(w));
        a->setCheckable(true);
        a->setData(w->path());
        a->setChecked(w->name() == wanted);
        _menus->menuWorkspaces->addAction(a);
    }
    _menus->menuWorkspaces->addSeparator();
    const Workspace* current = WorkspacesManager::currentWorkspace();
    // False for a read-only workspace and also when none is current. It greys Edit and Delete,
    // while New and Reset stay enabled.
    const bool writable = current && !current->readOnly();

    QAction* a = new QAction(tr("New…"), this);
    connect(a, &QAction::triggered, this, &Cantovia::createNewWorkspace);
    _menus->menuWorkspaces->addAction(a);

    a = new QAction(tr("Edit"), this);
    a->setEnabled(writable);
    connect(a, &QAction::triggered, this, &Cantovia::editWorkspace);
    _menus->menuWorkspaces->addAction(a);

    a = new QAction(tr("Delete"), this);
    a->setEnabled(writable);
    connect(a, &QAction::triggered, this, &Cantovia::deleteWorkspace);
    _menus->menuWorkspaces->addAction(a);

    a = new QAction(tr("Reset workspace"), this);
    connect(a, &QAction::triggered, this, &Cantovia::resetWorkspace);
    _menus->menuWorkspaces->addAction(a);
}

void Cantovia::createNewWorkspace()
{
    if (!_workspaceDialog) {
        _workspaceDialog = new WorkspaceDialog();
    }
    // Must be set before display(), which fills the controls according to it. The dialog object is
    // kept between uses, so the value of the last use would otherwise remain.
    _workspaceDialog->editMode = false;
    _workspaceDialog->display();
    updateIcons();
}

void Cantovia::editWorkspace()
{
    const Workspace* current = WorkspacesManager::currentWorkspace();
    if (!current || current->readOnly()) {
        return;
    }
    if (!_workspaceDialog) {
        _workspaceDialog = new WorkspaceDialog();
    }
    _workspaceDialog->editMode = true;
    _workspaceDialog->display();
    updateIcons();
}

void Cantovia::deleteWorkspace()
{
    Workspace* current = WorkspacesManager::currentWorkspace();
    if (!current) {
        return;
    }
    // The question is left out only when noGui and testMode are both set, since exec() blocks
    // until someone answers. Either flag alone still asks.
    if (!(Canzo::noGui && Canzo::testMode)) {
        QMessageBox box(QMessageBox::Question, QCoreApplication::translate("QWidget", "Are you sure?"),
                        QCoreApplication::translate("QWidget", "Do you really want to delete the '%1' workspace?")
                            .arg(current->name()),
                        QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        if (box.exec() != QMessageBox::Yes) {
            return;
        }
    }
    WorkspacesManager::remove(current);
    // Fetched after the removal, so the first entry comes from the list as it now stands. The
    // pointer to the removed workspace is not used from here on. With an empty list no switch
    // takes place.
    const QList<Workspace*>& list = WorkspacesManager::workspaces();
    if (!list.isEmpty()) {
        WorkspacesManager::setCurrentWorkspace(list.first());
        changeWorkspace(list.first(), false);
    }
    updateIcons();
}

// An edited copy of a built-in workspace is not reset in place: the window goes back to the
// built-in one with the matching translatable name and the copy is removed. Any other workspace
// restores itself through Workspace::reset().
void Cantovia::resetWorkspace()
{
    Workspace* current = WorkspacesManager::currentWorkspace();
    if (!current) {
        return;
    }
    if (WorkspacesManager::isDefaultEditedWorkspace(current)) {
        const QString builtIn = WorkspacesManager::defaultWorkspaceTranslatableName(current->translatableName());
        for (Workspace* w : WorkspacesManager::workspaces()) {
            if (w->translatableName() == builtIn) {
                // The switch comes before the removal, so the window has moved to the built-in
                // workspace when its edited copy goes away.
                changeWorkspace(w, false);
                WorkspacesManager::remove(current);
                return;
            }
        }
        // No built-in workspace matched, so the edited copy is kept and stays in use.
        return;
    }
    current->reset();
}

void Cantovia::updateIcons()
{
    const int width = preferences.getInt("ui/theme/iconWidth");
    const int height = preferences.getInt("ui/theme/iconHeight");
    // The scaled size is truncated, not rounded: a width of 25 at a scaling of 1.5 gives 37.5 and
    // so 37 pixels.
    setIconSize(QSize(int(width * guiScaling), int(height * guiScaling)));
    if (auto bar = findChild<QToolBar*>("file-operations")) {
        for (QAction* a : bar->actions()) {
            QWidget* w = bar->widgetForAction(a);
            if (!w) {
                continue;
            }
            // className() gives the run-time class with its namespace, so the comparison needs the
            // "Cv::" prefix. Tool buttons and separators keep their own height; other widgets get
            // the icon height plus 8, for example 32 for icons of 24.
            const QString cls = w->metaObject()->className();
            if (cls != "Cv::AccessibleToolButton" && cls != "QToolBarSeparator") {
                w->setFixedHeight(height + 8);
            }
        }
    }
    if (auto bar = findChild<QToolBar*>("pitch-tools")) {
        for (QAction* a : bar->actions()) {
            QWidget* w = bar->widgetForAction(a);
            // An unset property gives an invalid QVariant, which reads as false, so unmarked
            // widgets keep their height.
            if (w && w->property("iconic-text").toBool()) {
                w->setFixedHeight(height + 8);
            }
        }
    }
}

void Cantovia::applyCurrentWorkspace()
{
    Workspace* w = WorkspacesManager::currentWorkspace();
    if (!w) {
        return;
    }
    w->read();
    // The unique connection keeps a second call for the same workspace from connecting it twice.
    // The signal passes no argument, so setDirty() runs with its default of true and schedules a
    // save.
    connect(getPaletteWorkspace(), SIGNAL(userPaletteChanged()), w, SLOT(setDirty()), Qt::UniqueConnection);
    preferencesChanged(false, true);
    // Comes after read(), because a workspace can carry its own display preferences and the icon
    // sizes are taken from the preferences.
    updateIcons();
}

}  // namespace Cv
