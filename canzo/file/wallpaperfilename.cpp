// The file dialog of paper and background pictures.

#include <QFileDialog>

#include "cantovia.h"
#include "preferences.h"

namespace Cv {

QString Cantovia::getWallpaper(const QString& caption)
{
    const QString folder = sharePath() + "wallpaper";
    const QString filter = tr("Images") + " (*.jpg *.jpeg *.png);;" + tr("All") + " (*)";
    QFileDialog::Options options;
    if (!preferences.getBool("ui/application/useNativeDialogs")) {
        options |= QFileDialog::DontUseNativeDialog;
    }
    return QFileDialog::getOpenFileName(this, caption, folder, filter, nullptr, options);
}

}  // namespace Cv
