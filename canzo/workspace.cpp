/*
 * Keeps two process-wide tables that pair actions and menus with string ids, and searches them in
 * both directions. Walking a menu bar fills the action table from the data of its actions, with
 * addRemainingActions and addRemainingFromMenu calling each other to descend into submenus.
 * Searches run from the front, so the earliest live match wins. The list of workspaces and the
 * current one are held here too, as plain pointers.
 */
#include "workspace.h"

#include <QAction>
#include <QList>
#include <QMenu>
#include <QMenuBar>
#include <QPair>
#include <QPointer>

namespace Cv {

QList<Workspace*> WorkspacesManager::m_visibleWorkspaces;
Workspace* WorkspacesManager::m_currentWorkspace = nullptr;

// Menus are deleted with their window; a deleted one matches nothing.
static QList<QPair<QPointer<QAction>, QString>>& workspaceActionIds()
{
    // Built on the first call, so the table is ready whatever the order in which static objects
    // are initialised.
    static QList<QPair<QPointer<QAction>, QString>> ids;
    return ids;
}

static QList<QPair<QPointer<QMenu>, QString>>& workspaceMenuIds()
{
    static QList<QPair<QPointer<QMenu>, QString>> ids;
    return ids;
}

void Workspace::addActionAndString(QAction* action, const QString& id)
{
    workspaceActionIds().append({ action, id });
}

void Workspace::addMenuAndString(QMenu* menu, const QString& id)
{
    workspaceMenuIds().append({ menu, id });
}

QAction* Workspace::findActionFromString(const QString& id)
{
    for (const auto& p : qAsConst(workspaceActionIds())) {
        if (p.first && p.second == id) {
            return p.first;
        }
    }
    return nullptr;
}

QMenu* Workspace::findMenuFromString(const QString& id)
{
    for (const auto& p : qAsConst(workspaceMenuIds())) {
        if (p.first && p.second == id) {
            return p.first;
        }
    }
    return nullptr;
}

QString Workspace::findStringFromAction(const QAction* action)
{
    for (const auto& p : qAsConst(workspaceActionIds())) {
        // Without the first test, a null argument would equal the nulled pointer of a deleted
        // action and return its id.
        if (p.first && p.first == action) {
            return p.second;
        }
    }
    return QString();
}

QString Workspace::findStringFromMenu(const QMenu* menu)
{
    for (const auto& p : qAsConst(workspaceMenuIds())) {
        if (p.first && p.first == menu) {
            return p.second;
        }
    }
    return QString();
}

// Separators are skipped and a submenu is walked instead of recorded.
static void addRemainingActions(const QList<QAction*>& actions)
{
    for (QAction* a : actions) {
        if (a->isSeparator()) {
            continue;
        }
        if (a->menu()) {
            Workspace::addRemainingFromMenu(a->menu());
            continue;
        }
        // An action without string data has no id to be stored under and is left out.
        const QString id = a->data().toString();
        if (!id.isEmpty()) {
            Workspace::addActionAndString(a, id);
        }
    }
}

void Workspace::addRemainingFromMenuBar(QMenuBar* menuBar)
{
    addRemainingActions(menuBar->actions());
}

void Workspace::addRemainingFromMenu(QMenu* menu)
{
    addRemainingActions(menu->actions());
}

}  // namespace Cv
