/*
 * Does a plugin's file work on the path held in _source, which has to be set first. With an empty
 * source, read() and modifiedTime() emit error(), while write(), remove() and exists() just return
 * false.
 */
#include "plugin/api/fileio.h"
#include "file/savefilecommit.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>
#include <QUrl>

namespace Cv {
namespace PluginAPI {

QString FileIO::localPath() const
{
    const QUrl url(_source);
    return (url.isValid() && url.isLocalFile()) ? url.toLocalFile() : _source;
}

QString FileIO::read()
{
    if (_source.isEmpty()) {
        emit error("source is empty");
        return QString();
    }
    QFile file(localPath());
    if (!file.open(QIODevice::ReadOnly)) {
        emit error("Unable to open the file");
        return QString();
    }
    QTextStream t(&file);
    QString text;
    QString line;
    do {
        line = t.readLine();
        text += line + "\n";
    } while (!line.isNull());
    return text;
}

bool FileIO::write(const QString& data)
{
    if (_source.isEmpty()) {
        return false;
    }
    // the old content stays until the new one is wholly written
    QSaveFile file(_source);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    QTextStream t(&file);
    t << data;
    // Pushes the stream's buffered text into the file; otherwise the status test would miss a late
    // write error and the commit could come before the last text.
    t.flush();
    if (t.status() != QTextStream::Ok) {
        // A cancelled QSaveFile does not replace the target when it is committed.
        file.cancelWriting();
    }
    return commitSaveFile(file);
}

bool FileIO::remove()
{
    return !_source.isEmpty() && QFile::remove(_source);
}

bool FileIO::exists()
{
    return !_source.isEmpty() && QFile::exists(_source);
}

QString FileIO::homePath()
{
    return QDir::homePath();
}

QString FileIO::tempPath()
{
    return QDir::tempPath();
}

int FileIO::modifiedTime()
{
    if (_source.isEmpty()) {
        emit error("source is empty");
        return 0;
    }
    const QDateTime t = QFileInfo(localPath()).lastModified();
    // Seconds since the epoch; a file that does not exist has no valid time and gives -1, an empty
    // source 0.
    return t.isValid() ? int(t.toSecsSinceEpoch()) : -1;
}

}  // namespace PluginAPI
}  // namespace Cv
