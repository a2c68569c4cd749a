/*
 * Opens the folder that holds a path through the desktop's URL handler and supplies the label for
 * that action; a path that does not exist returns false.
 */
#include "openfilelocation.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace Cv {

bool OpenFileLocation::openFileLocation(const QString& path)
{
    const QFileInfo fi(path);
    if (!fi.exists()) {
        return false;
    }
    const QString folder = fi.isDir() ? fi.absoluteFilePath() : fi.absolutePath();
    return QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

QString OpenFileLocation::platformText()
{
    return QCoreApplication::translate("Cv::OpenFileLocation", "Open Containing Folder");
}

}  // namespace Cv
