/*
 * Keeps one shared list of workspaces in step with the .workspace files on disk and derives from
 * it the list shown to the user. A dirty flag drives this: the list accessors rescan the folders
 * when the flag is set or their list is empty. A rescan reuses the Workspace objects whose files
 * still exist, so pointers held elsewhere survive it. The main list owns the objects; the visible
 * list and the current pointer only refer to them. Built-in names are translated at the end of a
 * rescan, which is why lookups also compare the untranslated name.
 */
#include "workspacesmanager.h"

#include <algorithm>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "appglobals.h"
#include "mainwindow.h"
#include "extension.h"
#include "file/cvzipreader.h"
#include "file/imagestore.h"
#include "mastersynthesizer.h"
#include "prefs/preferences.h"
#include "workspace.h"
#include "file/xmlreader.h"

namespace Cv {

QList<Workspace*> WorkspacesManager::m_workspaces;
// A subset of the pointers in m_workspaces, so nothing is deleted through it.
QList<Workspace*> WorkspacesManager::m_visibleWorkspaces;
Workspace* WorkspacesManager::m_currentWorkspace = nullptr;
bool WorkspacesManager::isWorkspacesListDirty = true;
// These untranslated texts double as file base names. Positions matter: an entry pairs with the
// one at the same index in defaultEditedWorkspaces, and the first is the one preferred for the
// front of the list.
const std::vector<QString> WorkspacesManager::defaultWorkspaces { QT_TRANSLATE_NOOP("Cv::Workspace", "Basic"),
                                                                  QT_TRANSLATE_NOOP("Cv::Workspace", "Advanced") };
const std::vector<QString> WorkspacesManager::defaultEditedWorkspaces {
    QT_TRANSLATE_NOOP("Cv::Workspace", "Basic edited"), QT_TRANSLATE_NOOP("Cv::Workspace", "Advanced edited")
};

static bool contains(const std::vector<QString>& list, const QString& name)
{
    return std::find(list.begin(), list.end(), name) != list.end();
}

void WorkspacesManager::initWorkspaces()
{
    if (!isWorkspacesListDirty) {
        return;
    }
    // the windows share the workspaces; they go with the application
    static const bool freedAtExit = [] {
        qAddPostRoutine([] {
            m_currentWorkspace = nullptr;
            qDeleteAll(m_workspaces);
            m_workspaces.clear();
            m_visibleWorkspaces.clear();
            isWorkspacesListDirty = true;
        });
        return true;
    }();
    Q_UNUSED(freedAtExit);
    // Starts as all known workspaces; a file that is found takes its own out, and what remains has
    // lost its file.
    QList<Workspace*> oldWorkspaces = m_workspaces;
    QList<Workspace*> editedWorkspaces;

    // Order decides between equal names: a file from a later folder reuses the Workspace of the
    // earlier one and overwrites its path.
    QStringList folders { canzoGlobalShare + "workspaces", dataPath + "/workspaces" };
    folders += Extension::getDirectoriesByType(Extension::workspacesDir);
    QStringList paths;
    for (const QString& folder : qAsConst(folders)) {
        const QStringList files = QDir(folder).entryList({ "*.workspace" }, QDir::Files, QDir::Name);
        for (const QString& f : files) {
            paths.append(folder + "/" + f);
        }
    }

    for (const QString& path : qAsConst(paths)) {
        const QFileInfo fi(path);
        const QString name = fi.completeBaseName();
        const bool builtIn = contains(defaultWorkspaces, name);
        const bool edited = contains(defaultEditedWorkspaces, name);
        Workspace* found = nullptr;
        for (Workspace* w : qAsConst(m_workspaces)) {
            // Once translated, a built-in no longer carries its file's name, so Basic.workspace is
            // then recognised by the translatable name.
            if (w->name() == name || ((builtIn || edited) && w->translatableName() == name)) {
                found = w;
                break;
            }
        }
        if (found) {
            oldWorkspaces.removeOne(found);
        } else {
            found = new Workspace;
            m_workspaces.append(found);
        }
        found->setPath(path);
        found->setName(name);
        if (builtIn || edited) {
            found->setTranslatableName(name);
        }
        found->setReadOnly(isReadOnlyPath(path));
        if (edited) {
            editedWorkspaces.append(found);
        }
    }

    for (Workspace* old : qAsConst(oldWorkspaces)) {
        m_workspaces.removeOne(old);
    }
    if (m_workspaces.isEmpty()) {
        qFatal("No workspaces found");
    }
    // Has to happen before the delete below, or the current pointer would dangle. A null pointer
    // stays null.
    if (oldWorkspaces.contains(m_currentWorkspace)) {
        m_currentWorkspace = m_workspaces.first();
    }
    qDeleteAll(oldWorkspaces);

    for (int i = 0; i < m_workspaces.size(); ++i) {
        const QString t = m_workspaces[i]->translatableName();
        if (t == defaultWorkspaces.front() || t == defaultEditedWorkspaces.front()) {
            m_workspaces.move(i, 0);
            break;
        }
    }
    // Must follow the matching above, because it replaces the file names just set with their
    // translations.
    retranslate(m_workspaces);

    m_visibleWorkspaces = m_workspaces;
    for (Workspace* edited : qAsConst(editedWorkspaces)) {
        const QString builtIn = defaultWorkspaceTranslatableName(edited->translatableName());
        if (builtIn.isEmpty()) {
            continue;
        }
        for (Workspace* w : qAsConst(m_visibleWorkspaces)) {
            if (w->translatableName() == builtIn) {
                // Changing the list inside its own loop works only because the break follows at
                // once.
                m_visibleWorkspaces.removeOne(w);
                break;
            }
        }
    }
    isWorkspacesListDirty = false;
}

void WorkspacesManager::refreshWorkspaces()
{
    isWorkspacesListDirty = true;
    initWorkspaces();
}

const QList<Workspace*>& WorkspacesManager::workspaces()
{
    // An empty list has to set the flag as well, since initWorkspaces returns at once while it is
    // clear.
    if (isWorkspacesListDirty || m_workspaces.isEmpty()) {
        isWorkspacesListDirty = true;
        initWorkspaces();
    }
    return m_workspaces;
}

const QList<Workspace*>& WorkspacesManager::visibleWorkspaces()
{
    if (isWorkspacesListDirty || m_visibleWorkspaces.isEmpty()) {
        isWorkspacesListDirty = true;
        initWorkspaces();
    }
    return m_visibleWorkspaces;
}

void WorkspacesManager::initCurrentWorkspace()
{
    initWorkspaces();
    const QString wanted = preferences.getString("application/workspace");
    m_currentWorkspace = nullptr;
    // Current names are tried across the whole list first. The second pass accepts the
    // untranslated name, so a stored "Basic" is still found when the interface runs in another
    // language.
    for (Workspace* w : qAsConst(m_workspaces)) {
        if (w->name() == wanted) {
            m_currentWorkspace = w;
            return;
        }
    }
    for (Workspace* w : qAsConst(m_workspaces)) {
        if (w->translatableName() == wanted) {
            m_currentWorkspace = w;
            return;
        }
    }
    m_currentWorkspace = m_workspaces.isEmpty() ? nullptr : m_workspaces.first();
}

Workspace* WorkspacesManager::createNewWorkspace(const QString& name)
{
    auto w = new Workspace;
    w->setName(name);
    w->setDirty(false);
    w->setReadOnly(false);
    w->write();
    if (m_currentWorkspace) {
        w->setSourceWorkspaceName(m_currentWorkspace->sourceWorkspaceName());
    }
    // Added to both lists by hand, so the workspace is available without a rescan.
    m_workspaces.append(w);
    m_visibleWorkspaces.append(w);
    return w;
}

void WorkspacesManager::remove(Workspace* workspace)
{
    for (Workspace* w : qAsConst(m_workspaces)) {
        if (w->name() == workspace->name()) {
            m_workspaces.removeOne(w);
            break;
        }
    }
    m_visibleWorkspaces.removeOne(workspace);
    if (m_currentWorkspace == workspace) {
        m_currentWorkspace = nullptr;
    }
    // The file must be gone before the rescan, which would otherwise load it again. If it was an
    // edited copy, the rescan also brings its built-in back into the visible list.
    QFile::remove(workspace->path());
    delete workspace;
    refreshWorkspaces();
    if (canzo) {
        mainWindowWorkspacesChanged();
    }
}

void WorkspacesManager::retranslate(const QList<Workspace*>& list)
{
    for (Workspace* w : list) {
        // Workspaces without a translatable name, such as the user's own, keep their file name.
        if (!w->translatableName().isEmpty()) {
            w->setName(QCoreApplication::translate("Cv::Workspace", w->translatableName().toUtf8().constData()));
        }
    }
}

void WorkspacesManager::retranslateAll()
{
    retranslate(m_workspaces);
}

bool WorkspacesManager::isDefaultWorkspace(const Workspace* workspace)
{
    return contains(defaultWorkspaces, workspace->translatableName());
}

bool WorkspacesManager::isDefaultEditedWorkspace(const Workspace* workspace)
{
    return contains(defaultEditedWorkspaces, workspace->translatableName());
}

QString WorkspacesManager::defaultWorkspaceTranslatableName(const QString& editedName)
{
    // The two lists are parallel: "Advanced edited" at index 1 gives "Advanced".
    for (size_t i = 0; i < defaultEditedWorkspaces.size() && i < defaultWorkspaces.size(); ++i) {
        if (defaultEditedWorkspaces[i] == editedName) {
            return defaultWorkspaces[i];
        }
    }
    return QString();
}

QString WorkspacesManager::makeUserWorkspacePath(const QString& name)
{
    QDir().mkpath(dataPath + "/workspaces");
    // Passing both strings to one arg call replaces them together, so a "%2" inside dataPath is
    // not taken for the name's place.
    return QString("%1/workspaces/%2.workspace").arg(dataPath, name);
}

bool WorkspacesManager::isReadOnlyPath(const QString& path)
{
    const QFileInfo fi(path);
    QStringList folders { canzoGlobalShare + "workspaces" };
    folders += Extension::getDirectoriesByType(Extension::workspacesDir);
    // Only the file's immediate folder is compared, as an absolute path; a file in a subfolder is
    // judged by its own permissions.
    const QString folder = fi.absoluteDir().absolutePath();
    for (const QString& f : qAsConst(folders)) {
        if (QFileInfo(f).absoluteFilePath() == folder) {
            return true;
        }
    }
    // Also true for a file that does not exist yet, because Qt reports it as not writable.
    return !fi.isWritable();
}

void WorkspacesManager::clearWorkspaces()
{
    m_currentWorkspace = nullptr;
    for (Workspace* w : qAsConst(m_workspaces)) {
        // Deletion waits for the event loop, so code still running with one of these pointers can
        // finish first.
        w->deleteLater();
    }
    m_workspaces.clear();
    m_visibleWorkspaces.clear();
    isWorkspacesListDirty = true;
}

void WorkspacesManager::readWorkspaceFile(const QString& path, const std::function<void(XmlReader&)>& readWorkspace)
{
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        return;
    }
    CvZipReader zip(path);
    QStringList files;
    const QString rootfile = readRootFile(&zip, files);
    for (const QString& entry : qAsConst(files)) {
        // The pictures are stored before the root file is checked, so they are added even when
        // there is no workspace to read.
        imageStore.add(entry, zip.fileData(entry));
    }
    if (rootfile.isEmpty()) {
        return;
    }
    Workspace::readCantoViaChildren(zip.fileData(rootfile), [&readWorkspace](XmlReader& e) {
        if (e.name() == "Workspace") {
            readWorkspace(e);
        } else {
            e.skipCurrentElement();
        }
    });
}

}  // namespace Cv
