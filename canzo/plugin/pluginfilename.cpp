// The file dialogs of plugin files.

#include <QDir>
#include <QFileDialog>

#include "cantovia.h"
#include "file/filedialogs.h"
#include "prefs/preferences.h"

namespace Cv {

// Lets the user choose a plugin file to load or to save, depending on the flag. With native
// dialogs a cancelled choice comes back as an empty string, so callers have to test for that.
QString Cantovia::getPluginFilename(bool open)
{
    const QString title = open ? tr("Load Plugin") : tr("Save Plugin");
    const QString filter = (open ? tr("Cantovia Plugin") : tr("Cantovia Plugin File")) + " (*.qml)";
    const QString folder = homeFolder("application/paths/myPlugins");
    if (preferences.getBool("ui/application/useNativeDialogs")) {
        return open ? QFileDialog::getOpenFileName(this, title, folder, filter)
                    : QFileDialog::getSaveFileName(this, title, folder, filter);
    }
    QStringList sidebar { QDir::homePath(), folder, QDir::currentPath() };
    QFileDialog* dialog;
    if (open) {
        sidebar.append(shareFolder("plugins"));
        dialog = sideFileDialog(_loadPluginDialog, true, "loadPluginDialog", false, folder, title, filter);
    } else {
        // Read before the call that is handed the same member, so it tells whether a save dialog
        // existed already; a file name is proposed just for a new one.
        const bool made = _savePluginDialog;
        dialog = sideFileDialog(_savePluginDialog, false, "savePluginDialog", false, folder, title, filter);
        if (!made) {
            dialog->selectFile(QString("%1/%2.qml").arg(folder, saveFilename(tr("Plugin"))));
        }
    }
    // Set on every call, so a dialog kept from an earlier one also shows the title and filter in
    // the current language.
    dialog->setWindowTitle(title);
    dialog->setNameFilter(filter);
    return runSideFileDialog(dialog, sidebar);
}

}  // namespace Cv
