// The file dialogs of side files: chord symbol styles, drum sets, PDF scans
// and Ogg audio, and the kept own dialogs that all side-file choosers share.
// Each own dialog is made on first use and kept for the run, so that it keeps
// its folder, size and view between uses.

#include <QDir>
#include <QFileDialog>

#include "cantovia.h"
#include "file/filedialogs.h"
#include "prefs/preferences.h"

namespace Cv {

// A relative preference is taken from the home folder, so "Documents/Styles" becomes
// /home/user/Documents/Styles when home is /home/user; an absolute one keeps its place.
QString homeFolder(const QString& preference)
{
    return QDir::cleanPath(QDir::home().absoluteFilePath(preferences.getString(preference)));
}

QList<QUrl> folderUrls(const QStringList& folders)
{
    QList<QUrl> urls;
    for (const QString& f : folders) {
        urls.append(QUrl::fromLocalFile(f));
    }
    return urls;
}

// cleanPath() folds the double slash that appears when the share path already ends in one:
// /opt/app/share/ with "styles" gives /opt/app/share/styles.
QString shareFolder(const QString& name)
{
    return QDir::cleanPath(sharePath() + "/" + name);
}

// Fills slot, a member the caller picks, on the first call and hands the same dialog back
// afterwards. Later calls ignore the other arguments, so a caller whose title or filter can change
// has to set it again on the result. The dialog is a child of this object, which deletes it.
QFileDialog* Cantovia::sideFileDialog(QFileDialog*& slot, bool open, const QString& name, bool kept,
                                      const QString& folder, const QString& title, const QString& filter)
{
    if (slot) {
        return slot;
    }
    slot = new QFileDialog(this);
    slot->setObjectName(name);
    slot->setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    slot->setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    // The child widget that getWallpaper() looks up inside the dialog exists only in Qt's own
    // version of it.
    slot->setOption(QFileDialog::DontUseNativeDialog, true);
    // a dialog pointed at a missing folder no longer finds typed paths
    // once it has been shown: it starts in the nearest folder that exists
    QDir start(folder);
    // The body is empty because cdUp() does the moving: with /home/user/styles missing and
    // /home/user present, start ends at /home/user. If the loop stops on a folder that does not
    // exist, the home folder is used.
    while (!start.exists() && start.cdUp()) {
    }
    slot->setDirectory(start.exists() ? start.absolutePath() : QDir::homePath());
    slot->setWindowTitle(title);
    slot->setNameFilter(filter);
    // Restoring comes last, so that the defaults set above do not replace a saved state.
    if (kept) {
        restoreDialogState(name, slot);
    }
    return slot;
}

// The sidebar is set anew for each run because the current folder, one of its entries, can change
// while the dialog is kept. Cancelling returns a null string, as the native choosers do, so one
// test serves both.
QString Cantovia::runSideFileDialog(QFileDialog* dialog, const QStringList& sidebar)
{
    dialog->setSidebarUrls(folderUrls(sidebar));
    if (!dialog->exec()) {
        return QString();
    }
    return dialog->selectedFiles().value(0);
}

QString Cantovia::getChordStyleFilename(bool open)
{
    const QString folder = homeFolder("application/paths/myStyles");
    const QString filter = tr("Chord Symbols Style File") + " (*.xml)";
    if (preferences.getBool("ui/application/useNativeDialogs")) {
        return open ? QFileDialog::getOpenFileName(this, tr("Load Chord Symbols Style"), folder, filter)
                    : QFileDialog::getSaveFileName(this, tr("Save Chord Symbols Style"), folder, filter);
    }
    QStringList sidebar { QDir::homePath(), folder, QDir::currentPath() };
    if (open) {
        sidebar.append(shareFolder("styles"));
    }
    QFileDialog* dialog = open ? sideFileDialog(_loadChordStyleDialog, true, "loadChordStyleDialog", true, folder,
                                                tr("Load Chord Symbols Style"), filter)
                               : sideFileDialog(_saveChordStyleDialog, false, "saveChordStyleDialog", true, folder,
                                                tr("Save Style"), filter);
    return runSideFileDialog(dialog, sidebar);
}

QString Cantovia::getDrumsetFilename(bool open)
{
    const QString folder = homeFolder("application/paths/myStyles");
    const QString title = open ? tr("Load Drumset") : tr("Save Drumset");
    const QString filter = (open ? tr("Cantovia Drumset") : tr("Cantovia Drumset File")) + " (*.drm)";
    if (preferences.getBool("ui/application/useNativeDialogs")) {
        return open ? QFileDialog::getOpenFileName(this, title, folder, filter)
                    : QFileDialog::getSaveFileName(this, title, folder, filter);
    }
    QFileDialog* dialog = open ? sideFileDialog(_loadDrumsetDialog, true, "loadDrumsetDialog", true, folder, title, filter)
                               : sideFileDialog(_saveDrumsetDialog, false, "saveDrumsetDialog", true, folder, title, filter);
    // A dialog made earlier still has the texts of its first use, for instance those of another
    // interface language.
    dialog->setWindowTitle(title);
    dialog->setNameFilter(filter);
    return runSideFileDialog(dialog, { QDir::homePath(), folder, QDir::currentPath() });
}

QString Cantovia::getScanFile(const QString& folder)
{
    // An empty folder needs its own case, because QDir reads an empty path as the current folder.
    // The own dialog takes start only when it is made; the native one gets it every time.
    const QString start = folder.isEmpty() ? QDir::homePath() : QDir(folder).absolutePath();
    const QString title = tr("Choose PDF Scan");
    const QString filter = tr("PDF Scan File") + " (*.pdf);;All (*)";
    if (preferences.getBool("ui/application/useNativeDialogs")) {
        return QFileDialog::getOpenFileName(this, title, start, filter);
    }
    QFileDialog* dialog = sideFileDialog(_loadScanDialog, true, "loadScanDialog", true, start, title, filter);
    return runSideFileDialog(dialog, { QDir::homePath(), QDir::currentPath() });
}

QString Cantovia::getAudioFile(const QString& folder)
{
    const QString start = folder.isEmpty() ? QDir::homePath() : QDir(folder).absolutePath();
    const QString filter = tr("Ogg Audio File") + " (*.ogg);;All (*)";
    if (preferences.getBool("ui/application/useNativeDialogs")) {
        return QFileDialog::getOpenFileName(this, tr("Choose Audio File"), start, filter);
    }
    QFileDialog* dialog =
        sideFileDialog(_loadAudioDialog, true, "loadAudioDialog", true, start, tr("Choose Ogg Audio File"), filter);
    return runSideFileDialog(dialog, { QDir::homePath(), QDir::currentPath() });
}

}  // namespace Cv
