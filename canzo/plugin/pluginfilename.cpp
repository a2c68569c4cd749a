// The file dialogs of plugin files.

#include <QDir>
#include <QFileDialog>

#include "cantovia.h"
#include "preferences.h"

namespace Cv {

QString Cantovia::getPluginFilename(bool open)
{
    const QString title = open ? tr("Load Plugin") : tr("Save Plugin");
    const QString filter = (open ? tr("Cantovia Plugin") : tr("Cantovia Plugin File")) + " (*.qml)";
    const QString folder = QDir::home().absoluteFilePath(preferences.getString("application/paths/myPlugins"));
    if (preferences.getBool("ui/application/useNativeDialogs")) {
        return open ? QFileDialog::getOpenFileName(this, title, folder, filter)
                    : QFileDialog::getSaveFileName(this, title, folder, filter);
    }
    QFileDialog dialog(this, title, folder, filter);
    dialog.setObjectName(open ? "loadPluginDialog" : "savePluginDialog");
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    if (!dialog.exec()) {
        return QString();
    }
    return dialog.selectedFiles().value(0);
}

}  // namespace Cv
