/*
 * Finds extensions by walking the folder tree: the extensions folder, then one folder per id, then
 * one per version. Nothing is cached, so each query reads the disk anew. The last version folder
 * in name order counts as the latest.
 */
#include "extension.h"

#include <QDir>
#include <QFileInfo>

#include "prefs/preferences.h"

namespace Cv {

namespace {

// The real sub-folders of path, links left out.
QStringList extensionSubFolders(const QString& path, QDir::SortFlags sort)
{
    QStringList names;
    const QDir dir(path);
    for (const QFileInfo& fi : dir.entryInfoList(QDir::Dirs | QDir::Readable | QDir::NoDotAndDotDot, sort)) {
        if (!fi.isSymLink()) {
            names.append(fi.fileName());
        }
    }
    return names;
}

}  // namespace

QString Extension::extensionsPath()
{
    return preferences.getString("application/paths/myExtensions");
}

QStringList Extension::getDirectoriesByType(const char* type)
{
    QStringList result;
    const QString root = extensionsPath();
    // With an empty root the paths below would begin at the root of the file system.
    if (root.isEmpty()) {
        return result;
    }
    for (const QString& id : extensionSubFolders(root, QDir::Name)) {
        const QStringList versions = extensionSubFolders(QString("%1/%2").arg(root, id), QDir::Name);
        // An id folder without a version folder has nothing to offer.
        if (versions.isEmpty()) {
            continue;
        }
        const QString folder = QString("%1/%2").arg(QFileInfo(QString("%1/%2/%3").arg(root, id, versions.last()))
                                                        .absoluteFilePath(), QString::fromLatin1(type));
        // a kind given as one file counts as well
        if (QFileInfo::exists(folder)) {
            result.append(folder);
        }
    }
    return result;
}

QString Extension::getLatestVersion(const QString& extensionId)
{
    // An id with separators or ".." could lead out of the extensions folder, so it is answered as
    // if nothing were installed.
    if (!isPlainName(extensionId)) {
        return "0.0";
    }
    const QStringList versions = extensionSubFolders(QString("%1/%2").arg(extensionsPath(), extensionId), QDir::Name);
    return versions.isEmpty() ? QString("0.0") : versions.last();
}

bool Extension::isInstalled(const QString& extensionId)
{
    return isPlainName(extensionId) && QFileInfo(QString("%1/%2").arg(extensionsPath(), extensionId)).isDir();
}

bool Extension::isPlainName(const QString& name)
{
    // Both kinds of slash are refused on every platform.
    return !name.isEmpty() && name != "." && name != ".." && !name.contains('/') && !name.contains('\\')
           && !name.contains(QChar(0));
}

}  // namespace Cv
