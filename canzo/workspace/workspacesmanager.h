#ifndef CV_WORKSPACESMANAGER_H
#define CV_WORKSPACESMANAGER_H

#include <functional>
#include <vector>

#include <QList>
#include <QString>

namespace Cv {

class Workspace;
class XmlReader;

// Every known workspace (the share folder's, the user's and the
// extensions'), the ones offered to the user and the current one. A built-in
// workspace is hidden once the user has its edited copy.
class WorkspacesManager
{
public:
    // Rebuilds the lists when they are marked dirty.
    static void initWorkspaces();
    static void refreshWorkspaces();
    // The workspace named by "application/workspace", else the first.
    static void initCurrentWorkspace();
    // A new workspace of the current palettes, written to the user folder;
    // not made current.
    static Workspace* createNewWorkspace(const QString& name);
    // Deletes the workspace and its file.
    static void remove(Workspace* workspace);
    static void retranslate(const QList<Workspace*>& list);
    static void retranslateAll();
    static bool isDefaultWorkspace(const Workspace* workspace);
    static bool isDefaultEditedWorkspace(const Workspace* workspace);
    // The built-in name of an edited copy's name; empty for others.
    static QString defaultWorkspaceTranslatableName(const QString& editedName);
    // dataPath/workspaces/<name>.workspace; makes the folders.
    static QString makeUserWorkspacePath(const QString& name);
    static void clearWorkspaces();
    // Files of the share folder and of extensions count as read-only
    // whatever their mode; others when they cannot be written.
    static bool isReadOnlyPath(const QString& path);
    // Hands each "Workspace" element of the file to the callback; the
    // file's pictures go to the image store.
    static void readWorkspaceFile(const QString& path, const std::function<void(XmlReader&)>& readWorkspace);

    // Both rebuilt first when needed.
    static const QList<Workspace*>& workspaces();
    static const QList<Workspace*>& visibleWorkspaces();
    // Null before one is chosen.
    static Workspace* currentWorkspace() { return m_currentWorkspace; }
    static void setCurrentWorkspace(Workspace* w) { m_currentWorkspace = w; }
    static bool workspacesListDirty() { return isWorkspacesListDirty; }

    static const std::vector<QString> defaultWorkspaces;
    static const std::vector<QString> defaultEditedWorkspaces;

private:
    static QList<Workspace*> m_workspaces;
    static QList<Workspace*> m_visibleWorkspaces;
    static Workspace* m_currentWorkspace;
    static bool isWorkspacesListDirty;
};

}  // namespace Cv

#endif
