#ifndef CV_PLUGINMANAGER_H
#define CV_PLUGINMANAGER_H

#include <QDialog>
#include <QList>
#include <QMap>
#include <QStringList>

#include "plugin/plugindescription.h"
#include "pluginmanagerform.h"

class QKeySequence;
class QListWidgetItem;

namespace Cv {

class Shortcut;

// The plugins the program knows, kept in "plugins.xml" in the user data
// folder and merged with the QML files of the plugin folders; the dialog
// in which the user enables them and gives them shortcuts.
class PluginManager : public QDialog, public PluginManagerForm
{
    Q_OBJECT

public:
    explicit PluginManager(QWidget* parent = nullptr);
    ~PluginManager() override;

    // Appends the entries of the list file; false when there is none or it
    // cannot be opened.
    bool readPluginList();
    // The list through a temporary file that replaces the old one only
    // when complete; false when it could not be written.
    bool writePluginList();
    // Adds the plugin files of the plugin folders not listed yet and drops
    // the listed ones that are gone; forceRefresh starts from an empty list.
    void updatePluginList(bool forceRefresh);
    // Prepares the dialog before it is shown.
    void init();

    // The known plugin files, enabled or not.
    QList<PluginDescription>& pluginList() { return _pluginList; }
    // Copies of the shortcut table and the plugins' shortcut, by name.
    const QMap<QString, Shortcut*>& localShortcuts() const { return _localShortcuts; }

    // Applies a captured key to the current plugin's shortcut: result 1
    // adds it, 2 replaces the keys, 0 changes nothing.
    void defineShortcut(int result, const QKeySequence& key);

signals:
    void closed(bool);

public slots:
    void accept() override;
    void definePluginShortcutClicked();
    void clearPluginShortcutClicked();
    void pluginListWidgetItemChanged(QListWidgetItem* current, QListWidgetItem* previous);
    void pluginLoadToggled(QListWidgetItem* item);
    void reloadPluginsClicked();

protected:
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void loadList(bool forceRefresh);
    void scanFolder(const QString& folder, QStringList* ancestors);
    bool isListed(const QString& path) const;
    // The description of the current row, or null.
    PluginDescription* currentDescription();
    // The key captured for the shortcut and how to apply it (0 none).
    int captureShortcut(Shortcut* shortcut, QKeySequence* key);
    void freeLocalShortcuts();
    void readSettings();
    void writeSettings();

    QList<PluginDescription> _pluginList;
    QMap<QString, Shortcut*> _localShortcuts;
};

}  // namespace Cv

#endif
