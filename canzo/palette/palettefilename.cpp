// The file dialogs of palette files.

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>

#include "cantovia.h"
#include "file/filedialogs.h"
#include "prefs/preferences.h"

namespace Cv {

// Asks for a palette file to load or save, with the system's dialog or the program's own, as the
// preference says. Without a name the dialog starts in the program's folder below the home
// directory; with one it starts at a file in that folder. The system's dialogs return an empty
// string on cancel.
QString Cantovia::getPaletteFilename(bool open, const QString& name)
{
    const QString title = open ? tr("Load Palette") : tr("Save Palette");
    const QString filter = tr("Cantovia Palette") + " (*.cpal)";
    const QString folder = QString("%1/%2").arg(QStandardPaths::writableLocation(QStandardPaths::HomeLocation),
                                                QCoreApplication::applicationName());
    const QString start = name.isEmpty() ? folder : QString("%1/%2").arg(folder, saveFilename(name));
    if (preferences.getBool("ui/application/useNativeDialogs")) {
        return open ? QFileDialog::getOpenFileName(this, title, start, filter)
                    : QFileDialog::getSaveFileName(this, title, start, filter);
    }
    QFileDialog* dialog = open ? sideFileDialog(_loadPaletteDialog, true, "loadPaletteDialog", true, folder, title, filter)
                               : sideFileDialog(_savePaletteDialog, false, "savePaletteDialog", true, folder, title,
                                                filter);
    // Set on each call, so that a dialog kept in the member from an earlier call shows the current
    // texts too.
    dialog->setWindowTitle(title);
    dialog->setNameFilter(filter);
    // each palette is proposed under its own name
    if (!open && !name.isEmpty()) {
        dialog->selectFile(start);
    }
    return runSideFileDialog(dialog, { QDir::homePath(), QDir::currentPath(), start });
}

}  // namespace Cv
