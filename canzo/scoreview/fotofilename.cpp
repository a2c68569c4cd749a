// The file dialog of the image capture.

#include <QDir>
#include <QFileDialog>

#include "cantovia.h"
#include "file/filedialogs.h"
#include "model/masterscore.h"
#include "prefs/preferences.h"
#include "scoreview.h"

namespace Cv {

// Returns the chosen path, or an empty string on cancel, in which case the remembered name and the
// score's capture flag stay as they were. There may be no current view and so no master; the last
// name is then proposed.
QString Cantovia::getFotoFilename(QString& filter, QString* selectedFilter)
{
    const QString title = tr("Save Image");
    const QString folder = homeFolder("application/paths/myImages");
    Score* current = currentScoreView() ? currentScoreView()->score() : nullptr;
    MasterScore* master = current ? current->masterScore() : nullptr;
    QString proposed = _lastFotoFile;
    if (master && !master->captureSaved()) {
        // A relative folder is resolved against the home directory, while an absolute one is kept.
        // completeBaseName cuts at the last dot only, so "Op.9.xyz" gives "Op.9".
        proposed = QDir::home().absoluteFilePath(
            QString("%1/%2").arg(folder, saveFilename(master->fileInfo().completeBaseName())));
    }
    QString fn;
    if (preferences.getBool("ui/application/useNativeDialogs")) {
        fn = QFileDialog::getSaveFileName(this, title, proposed, filter, selectedFilter);
    } else {
        QFileDialog* dialog = sideFileDialog(_saveImageDialog, false, "saveImageDialog", true, folder, title, filter);
        dialog->selectFile(proposed);
        fn = runSideFileDialog(dialog, { QDir::homePath(), folder, QDir::currentPath() });
        if (!fn.isEmpty() && selectedFilter) {
            *selectedFilter = dialog->selectedNameFilter();
        }
    }
    if (fn.isEmpty()) {
        return QString();
    }
    // Set only after a name was chosen, so a cancelled dialog proposes the score's own name again
    // next time.
    if (master) {
        master->setCaptureSaved(true);
    }
    _lastFotoFile = fn;
    return fn;
}

}  // namespace Cv
