#ifndef CV_WORKSPACE_H
#define CV_WORKSPACE_H

#include <QList>
#include <QObject>
#include <QString>

class QAction;
class QMenu;
class QMenuBar;

namespace Cv {

// A saved arrangement of the window. So far its name and the identifier
// maps through which menus and the window's actions are stored and found
// again.
class Workspace : public QObject
{
    Q_OBJECT

public:
    explicit Workspace(const QString& name, QObject* parent = nullptr) : QObject(parent), _name(name) {}

    const QString& name() const { return _name; }
    bool dirty() const { return _dirty; }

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

public slots:
    void setDirty(bool val = true) { _dirty = val; }

private:
    QString _name;
    bool _dirty = false;
};

// The workspaces the user can choose from and the current one.
class WorkspacesManager
{
public:
    static const QList<Workspace*>& visibleWorkspaces() { return m_visibleWorkspaces; }
    static void setVisibleWorkspaces(const QList<Workspace*>& list) { m_visibleWorkspaces = list; }
    // Null before one is chosen.
    static Workspace* currentWorkspace() { return m_currentWorkspace; }
    static void setCurrentWorkspace(Workspace* w) { m_currentWorkspace = w; }

private:
    static QList<Workspace*> m_visibleWorkspaces;
    static Workspace* m_currentWorkspace;
};

}  // namespace Cv

#endif
