#ifndef CV_WORKSPACE_H
#define CV_WORKSPACE_H

#include <functional>
#include <memory>

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

class QAction;
class QMenu;
class QMenuBar;

namespace Cv {

class PaletteTree;
class XmlReader;
class XmlWriter;

// A saved arrangement of the window: palettes, the three editable tool bars,
// the menu bar, the window state and the workspace's own display
// preferences, kept in a zip file with "workspace.xml". Menus are stored by
// the identifiers of the static maps, never by their titles.
class Workspace : public QObject
{
    Q_OBJECT

public:
    explicit Workspace(QObject* parent = nullptr);

    // The translatable name when there is one, else the name; the value of
    // "application/workspace".
    QString id() const;
    const QString& name() const { return _name; }
    void setName(const QString& n) { _name = n; }
    const QString& translatableName() const { return _translatableName; }
    void setTranslatableName(const QString& n) { _translatableName = n; }
    const QString& sourceWorkspaceName() const { return _sourceWorkspaceName; }
    void setSourceWorkspaceName(const QString& n) { _sourceWorkspaceName = n; }
    const QString& path() const { return _path; }
    void setPath(const QString& p) { _path = p; }
    bool dirty() const { return _dirty; }
    bool readOnly() const { return _readOnly; }
    void setReadOnly(bool v) { _readOnly = v; }
    bool saveComponents() const { return _saveComponents; }
    void setSaveComponents(bool v) { _saveComponents = v; }
    bool saveToolbars() const { return _saveToolbars; }
    void setSaveToolbars(bool v) { _saveToolbars = v; }
    bool saveMenuBar() const { return _saveMenuBar; }
    void setSaveMenuBar(bool v) { _saveMenuBar = v; }

    // Applies the file to the main window; without a file the default
    // palettes and the global files.
    void read();
    // The children of one "Workspace" element.
    void read(XmlReader& e);
    // Writes the file from the main window, through a temporary file: on
    // failure the old file stays and a message is shown. False on failure.
    bool write();
    // The global files of the components not stored here, then the file
    // unless it is read-only.
    void save();
    // Back to the source workspace's arrangement, then saved.
    void reset();
    // Moves the file to the user path of the new name.
    void rename(const QString& newName);
    // The palettes of this workspace's own file.
    std::unique_ptr<PaletteTree> getPaletteTree() const;
    // The workspace this one derives from.
    Workspace* sourceWorkspace() const;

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

    // Null means the main window's menu bar.
    static void writeMenuBar(XmlWriter& xml, QMenuBar* mb = nullptr);
    static void writeMenu(XmlWriter& xml, QMenu* menu);
    void readMenu(XmlReader& e, QMenu* menu);

    // The shared files under dataPath/workspaces/global for the components
    // a workspace leaves out; each write returns false after a failure,
    // which it reports.
    static bool writeGlobalToolBar();
    static bool writeGlobalGUIState();
    static bool writeGlobalMenuBar(QMenuBar* mb = nullptr);
    static void readGlobalToolBar();
    static void readGlobalGUIState();
    static void readGlobalMenuBar();
    // Hands each child of the "cantoVia" elements of the document data to handle.
    static void readCantoViaChildren(const QByteArray& data, const std::function<void(XmlReader&)>& handle);

    // The message of a failed write, on the main window.
    static void reportWriteFailure(const QString& path);

public slots:
    // Writes the workspace, a read-only one as its edited copy.
    void ensureWorkspaceSaved();
    // Saves on the next pass of the event loop.
    void setDirty(bool val = true);

private:
    // A "Toolbar" element; the list it set, or -1 for an unknown name.
    static int readToolBar(XmlReader& e);
    static void readMenuBarElement(XmlReader& e);
    static void restoreWindowState(const QString& base64);

    QString _name;
    QString _translatableName;
    QString _sourceWorkspaceName;
    QString _path;
    bool _dirty = false;
    bool _readOnly = false;
    QTimer _saveTimer;
    bool _saveComponents = false;
    bool _saveToolbars = false;
    bool _saveMenuBar = false;
};

}  // namespace Cv

#endif
