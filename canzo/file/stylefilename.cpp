// The file dialogs of style files.

#include <QDir>
#include <QFileDialog>

#include "cantovia.h"
#include "file/filedialogs.h"
#include "prefs/preferences.h"

namespace Cv {

QString Cantovia::getStyleFilename(bool open, const QString& title)
{
    const QString folder = homeFolder("application/paths/myStyles");
    const QString caption = !title.isEmpty() ? title : open ? tr("Load Style") : tr("Save Style");
    const QString ownFilter = tr("Cantovia Style File") + " (*.cvs)";
    if (preferences.getBool("ui/application/useNativeDialogs")) {
        return open ? QFileDialog::getOpenFileName(this, caption, folder, tr("Cantovia Styles") + " (*.cvs)")
                    : QFileDialog::getSaveFileName(this, caption, folder, ownFilter);
    }
    QStringList sidebar { QDir::homePath(), folder, QDir::currentPath() };
    // The shared styles folder is a source to load from, so the save dialog goes without it.
    if (open) {
        sidebar.append(shareFolder("styles"));
    }
    QFileDialog* dialog = open ? sideFileDialog(_loadStyleDialog, true, "loadStyleDialog", true, folder, caption, ownFilter)
                               : sideFileDialog(_saveStyleDialog, false, "saveStyleDialog", true, folder, caption,
                                                ownFilter);
    // The kept dialog still shows the title of its previous use: opened first without a title and
    // then with "Part Style", it would go on saying "Load Style" without this line.
    dialog->setWindowTitle(caption);
    return runSideFileDialog(dialog, sidebar);
}

}  // namespace Cv
