#ifndef CV_WORKSPACE_H
#define CV_WORKSPACE_H

#include <QString>

class QAction;
class QMenu;
class QMenuBar;

namespace Cv {

// A saved arrangement of the window. So far the identifier maps through
// which menus and the window's actions are stored and found again.
class Workspace
{
public:
    // Each appends a pair; an existing pair is kept.
    static void addActionAndString(QAction* action, const QString& id);
    static void addMenuAndString(QMenu* menu, const QString& id);
    // The first pair of that id; null when there is none.
    static QAction* findActionFromString(const QString& id);
    static QMenu* findMenuFromString(const QString& id);
    // The first id of the pointer; a null string when there is none.
    static QString findStringFromAction(const QAction* action);
    static QString findStringFromMenu(const QMenu* menu);
    // Records every named action of the menu bar, submenus included, under
    // its command name.
    static void addRemainingFromMenuBar(QMenuBar* menuBar);
    static void addRemainingFromMenu(QMenu* menu);
    // Stores the menu bar for new workspaces; the workspace files come later.
    static void writeGlobalMenuBar(QMenuBar* /*menuBar*/) {}
};

}  // namespace Cv

#endif
