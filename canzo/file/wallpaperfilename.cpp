// The file dialog of paper and background pictures, with a preview of the
// picture under the cursor.

#include <QDir>
#include <QFileDialog>
#include <QSplitter>

#include "cantovia.h"
#include "file/filedialogs.h"
#include "file/wallpaperpreview.h"
#include "prefs/preferences.h"

namespace Cv {

QString Cantovia::getWallpaper(const QString& caption)
{
    const QString folder = shareFolder("wallpaper");
    const QString filter = tr("Images") + " (*.jpg *.jpeg *.png);;" + tr("All") + " (*)";
    if (preferences.getBool("ui/application/useNativeDialogs")) {
        return QFileDialog::getOpenFileName(this, caption, folder, filter);
    }
    // Has to be read before sideFileDialog() fills the pointer; taken afterwards it would be true
    // even on first use, and the preview would not be added.
    const bool made = _loadWallpaperDialog;
    QFileDialog* dialog = sideFileDialog(_loadWallpaperDialog, true, "loadBackgroundDialog", false, folder, caption,
                                         filter);
    if (!made) {
        // The splitter is an inner widget of Qt's dialog, found by its object name; if the lookup
        // fails, the dialog still works without a preview. addWidget() makes the splitter the
        // owner of the preview, and currentChanged follows the highlighted file before anything is
        // accepted.
        if (auto splitter = dialog->findChild<QSplitter*>("splitter")) {
            auto preview = new WallpaperPreview;
            splitter->addWidget(preview);
            connect(dialog, &QFileDialog::currentChanged, preview, &WallpaperPreview::setImage);
        }
    }
    dialog->setWindowTitle(caption);
    return runSideFileDialog(dialog, { folder, QDir::homePath(), QDir::currentPath() });
}

}  // namespace Cv
