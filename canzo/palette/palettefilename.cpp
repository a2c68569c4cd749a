// The file dialogs of palette files.

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>

#include "cantovia.h"
#include "file/filedialogs.h"
#include "preferences.h"

namespace Cv {

QString Cantovia::getPaletteFilename(bool open, const QString& name)
{
    const QString title = open ? tr("Load Palette") : tr("Save Palette");
    const QString filter = tr("Cantovia Palette") + " (*.cpal)";
    const QString folder = QDir::home().filePath(QCoreApplication::applicationName());
    const QString proposed = open ? folder : QDir(folder).filePath(name);
    if (preferences.getBool("ui/application/useNativeDialogs")) {
        return open ? QFileDialog::getOpenFileName(this, title, proposed, filter)
                    : QFileDialog::getSaveFileName(this, title, proposed, filter);
    }
    QFileDialog*& dialog = open ? _loadPaletteDialog : _savePaletteDialog;
    if (!dialog) {
        dialog = new QFileDialog(this, title, folder, filter);
        dialog->setObjectName(open ? "loadPaletteDialog" : "savePaletteDialog");
        dialog->setOption(QFileDialog::DontUseNativeDialog, true);
        dialog->setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        dialog->setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
        restoreDialogState(open ? "loadPaletteDialog" : "savePaletteDialog", dialog);
    }
    dialog->setSidebarUrls(sidebarUrls() << QUrl::fromLocalFile(folder));
    if (!open) {
        dialog->selectFile(proposed);
    }
    if (!dialog->exec()) {
        return QString();
    }
    return dialog->selectedFiles().value(0);
}

}  // namespace Cv
