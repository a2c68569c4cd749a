/*
 * Lists the folders to search for sound files, collects matching files from a folder tree, and
 * tests whether a path is a regular file inside a given folder.
 */
#include "soundfolders.h"

#include <sys/stat.h>

#include <QDir>
#include <QFileInfo>

#include "core/canzo.h"
#include "prefs/preferences.h"

namespace Cv {

namespace {

QString expandHomeFolder(const QString& folder)
{
    if (folder.startsWith('~')) {
        // With this, "~/sounds" becomes the home folder followed by "/sounds".
        return QDir::homePath() + folder.mid(1);
    }
    return folder;
}

}  // namespace

QStringList soundFolders()
{
    QStringList folders;
    folders.append(QFileInfo(QString("%1%2").arg(Canzo::_globalShare, "sound")).absoluteFilePath());
    for (const QString& f : preferences.getString("application/paths/mySoundfonts").split(";")) {
        folders.append(expandHomeFolder(f));
    }
    return folders;
}

void scanSoundFolder(const QString& path, const QStringList& suffixes, QFileInfoList& files)
{
    const QDir dir(path);
    const QString own = dir.absolutePath();
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo& fi : entries) {
        if (fi.absoluteFilePath() == own) {
            break;
        }
        if (fi.isDir()) {
            // A link to a folder may lead back up the tree: it is not followed.
            if (!fi.isSymLink()) {
                scanSoundFolder(fi.absoluteFilePath(), suffixes, files);
            }
            continue;
        }
        // The file's suffix is lowered before the comparison, so the given suffixes must be in
        // lower case; "A.SF2" then matches "sf2".
        if (suffixes.contains(fi.suffix().toLower())) {
            files.append(fi);
        }
    }
}

bool isFileInsideFolder(const QString& path, const QString& folder)
{
    const QString file = QFileInfo(path).canonicalFilePath();
    const QString root = QFileInfo(folder).canonicalFilePath();
    // Canonical paths have links and ".." resolved, and are empty when nothing exists there. The
    // added slash keeps "/a/sound2/x" from passing as inside "/a/sound".
    if (file.isEmpty() || root.isEmpty() || !file.startsWith(root.endsWith('/') ? root : root + '/')) {
        return false;
    }
    struct stat st;
    return ::stat(QFile::encodeName(file).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace Cv
