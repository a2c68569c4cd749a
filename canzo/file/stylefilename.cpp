// The file dialog of style files.

#include <QDir>
#include <QFileDialog>

#include "cantovia.h"
#include "preferences.h"

namespace Cv {

QString Cantovia::getStyleFilename(bool open, const QString& title)
{
    QString folder = preferences.getString("application/paths/myStyles");
    if (QDir::isRelativePath(folder)) {
        folder = QDir::home().filePath(folder);
    }
    const QString filter = tr("Cantovia Style File") + " (*.cvs)";
    QFileDialog::Options options;
    QString caption = title;
    if (!preferences.getBool("ui/application/useNativeDialogs")) {
        options |= QFileDialog::DontUseNativeDialog;
        if (caption.isEmpty()) {
            caption = open ? tr("Load Style") : tr("Save Style");
        }
    }
    return open ? QFileDialog::getOpenFileName(this, caption, folder, filter, nullptr, options)
                : QFileDialog::getSaveFileName(this, caption, folder, filter, nullptr, options);
}

}  // namespace Cv
