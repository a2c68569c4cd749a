#include "file/safefilewriter.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QtDebug>

namespace Cv {

namespace {

SafeFileWriter::Steps* currentSteps = nullptr;

SafeFileWriter::Steps& steps()
{
    static SafeFileWriter::Steps real;
    return currentSteps ? *currentSteps : real;
}

QString systemError()
{
    return QString::fromLocal8Bit(strerror(errno));
}

}  // namespace

qint64 SafeFileWriter::Steps::write(QFile& f, const QByteArray& data)
{
    return f.write(data);
}

bool SafeFileWriter::Steps::flush(QFile& f)
{
    return f.flush() && ::fsync(f.handle()) == 0;
}

bool SafeFileWriter::Steps::close(QFile& f)
{
    f.close();
    return f.error() == QFile::NoError;
}

bool SafeFileWriter::Steps::rename(const QString& from, const QString& to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

void SafeFileWriter::setSteps(Steps* s)
{
    currentSteps = s;
}

SafeFileWriter::SafeFileWriter(const QString& path)
{
    const QFileInfo info(path);
    _path = info.isSymLink() ? info.symLinkTarget() : path;
    _temp = _path + ".temp";
}

bool SafeFileWriter::isLocked(const QString& path)
{
    const QFileInfo info(path);
    const QFile::Permissions anyWrite = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    return info.exists() && (!info.isWritable() || !(info.permissions() & anyWrite));
}

bool SafeFileWriter::fail(Failure f, const QString& error)
{
    _failure = f;
    _error = error;
    return false;
}

bool SafeFileWriter::write(const QByteArray& data, const QString& backupPath)
{
    _failure = Failure::None;
    _error.clear();
    if (isLocked(_path)) {
        return fail(Failure::Locked, QString());
    }
    const QFileInfo info(_path);
    const bool exists = info.exists();
    // a folder or a device is never replaced by a file
    if (exists && !info.isFile()) {
        return fail(Failure::Open, QObject::tr("Not a regular file"));
    }

    // a temporary file left by an earlier attempt is made anew
    if (QFileInfo(_temp).isSymLink() || QFileInfo::exists(_temp)) {
        QFile::remove(_temp);
    }
    QFile f(_temp);
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        return fail(Failure::Open, f.errorString());
    }
    Steps& s = steps();
    if (s.write(f, data) != data.size() || !s.flush(f) || !s.close(f)) {
        const QString error = f.errorString();
        f.close();
        QFile::remove(_temp);
        return fail(Failure::Write, error);
    }
    const QFile::Permissions newFile = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser
                                       | QFile::ReadGroup | QFile::ReadOther;
    QFile::setPermissions(_temp, exists ? QFile::permissions(_path) : newFile);

    if (exists && !backupPath.isEmpty()) {
        QFile::remove(backupPath);
        if (!QFile::copy(_path, backupPath)) {
            qWarning("cannot keep %s as %s", qUtf8Printable(_path), qUtf8Printable(backupPath));
        }
    }
    if (!s.rename(_temp, _path)) {
        const QString error = systemError();
        QFile::remove(_temp);
        return fail(Failure::Rename, error);
    }
    return true;
}

QString SafeFileWriter::message(const QString& openFormat, const QString& openPath, const QString& writeFormat) const
{
    switch (_failure) {
    case Failure::None:
        return QString();
    case Failure::Locked:
        return QObject::tr("The following file is locked: \n%1 \n\nTry saving to a different location.").arg(_path);
    case Failure::Open:
        return openFormat.arg(openPath, _error);
    case Failure::Write:
        return writeFormat.arg(_error);
    case Failure::Rename:
        return QObject::tr("Renaming temp. file <%1> to <%2> failed:\n%3").arg(_temp, _path, _error);
    }
    return QString();
}

}  // namespace Cv
