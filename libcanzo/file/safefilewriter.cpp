/*
 * Gets data into a target file by way of a temporary file next to it, which is synced and then
 * renamed over the target. write() does it in one call through writeTempFile() and replace(); the
 * other route is open() or writeSynced(), then optionally writeTemp() and syncTemp(), then
 * commit(). Both begin in createTemp(), which drops an earlier temporary file, checks the target
 * and makes a new one. fail() records the step that went wrong, and message() turns that record
 * into text. While _opened is set, cancel() and the destructor remove the temporary file.
 */
#include "file/safefilewriter.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QtDebug>

#include "core/canzo.h"

namespace Cv {

namespace {

// Shared by all writers of the process and not owned: an object set here must outlive its use, or
// be taken out again with setSteps(nullptr).
SafeFileWriter::Steps* currentSteps = nullptr;

SafeFileWriter::Steps& steps()
{
    static SafeFileWriter::Steps real;
    return currentSteps ? *currentSteps : real;
}

// Must be called straight after the failed call, since later system calls may change errno.
QString systemError()
{
    return QString::fromLocal8Bit(strerror(errno));
}

// The file's reason for a failed step, or the system's (code, the errno
// right after the step) when the file gave none: a write cut short by a
// full disk leaves QFile without one.
QString stepError(const QFile& f, int code)
{
    if (code != 0 && (f.error() == QFile::NoError || f.errorString() == QIODevice::tr("Unknown error"))) {
        return QString::fromLocal8Bit(strerror(code));
    }
    return f.errorString();
}

// Whether folder lies on a file system mounted read-only.
bool readOnlyFileSystem(const QString& folder)
{
    // When statvfs fails, as for a folder that does not exist, the answer is false, and making the
    // temporary file reports the trouble instead.
    struct statvfs s;
    return ::statvfs(QFile::encodeName(folder).constData(), &s) == 0 && (s.f_flag & ST_RDONLY);
}

}  // namespace

qint64 SafeFileWriter::Steps::write(QFile& f, const QByteArray& data)
{
    return f.write(data);
}

bool SafeFileWriter::Steps::flush(QFile& f)
{
    // flush() hands Qt's buffer to the system and fsync() waits for the disk. The file must still
    // be open, as fsync() needs its handle.
    return f.flush() && ::fsync(f.handle()) == 0;
}

bool SafeFileWriter::Steps::close(QFile& f)
{
    // QFile::close() returns nothing, so a failure to write out the last buffered bytes shows up
    // just in error().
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
    // The link is resolved here because a rename onto a link would replace the link itself and
    // leave the file behind it unchanged. The temporary file goes in the target's own folder, so
    // the rename stays on one file system: "/a/x.cvcz" gets "/a/x.cvcz.temp".
    const QFileInfo info(path);
    _given = path;
    _path = info.isSymLink() ? info.symLinkTarget() : path;
    _temp = _path + ".temp";
}

bool SafeFileWriter::isLocked(const QString& path)
{
    const QFileInfo info(path);
    // The mode bits are tested apart from isWritable(), which is true for root whatever the mode.
    // A file with mode 0444 is thus locked for root too, while one with mode 0644 that belongs to
    // another user is locked through isWritable(). A missing file is not locked.
    const QFile::Permissions anyWrite = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    // on a read-only mount it is the folder that cannot be written
    return info.exists() && (!(info.permissions() & anyWrite) || (!info.isWritable() && !readOnlyFileSystem(info.absolutePath())));
}

// Returns false so that a caller can record the failure and return in one statement.
bool SafeFileWriter::fail(Failure f, const QString& error)
{
    _failure = f;
    _error = error;
    return false;
}

SafeFileWriter::~SafeFileWriter()
{
    cancel();
}

// Resets the failure state of an earlier attempt, then tests from the general to the particular.
// The read-only mount comes first so that its message names the folder, before the target's own
// permissions are looked at. Also sets _existed, which replace() relies on for the permissions and
// the backup.
bool SafeFileWriter::checkTarget()
{
    _failure = Failure::None;
    _error.clear();
    _failedPath.clear();
    const QString folder = QFileInfo(_path).absolutePath();
    if (readOnlyFileSystem(folder)) {
        return fail(Failure::Open, QObject::tr("the folder %1 cannot be written: %2")
                                   .arg(folder, QString::fromLocal8Bit(strerror(EROFS))));
    }
    if (isLocked(_path)) {
        return fail(Failure::Locked, QString());
    }
    const QFileInfo info(_path);
    _existed = info.exists();
    // a folder or a device is never replaced by a file
    if (_existed && !info.isFile()) {
        return fail(Failure::Open, QObject::tr("Not a regular file"));
    }
    // root may write into any folder: the folder's mode decides
    if (isLocked(info.absolutePath())) {
        return fail(Failure::Open, QString::fromLocal8Bit(strerror(EACCES)));
    }
    // a temporary file left by an earlier attempt is made anew
    if (QFileInfo(_temp).isSymLink() || QFileInfo::exists(_temp)) {
        QFile::remove(_temp);
    }
    return true;
}

bool SafeFileWriter::replace(const QString& backupPath)
{
    const QFile::Permissions newFile = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser
                                       | QFile::ReadGroup | QFile::ReadOther;
    // Done before the rename, so the file never stands under its final name with the wrong
    // permissions.
    QFile::setPermissions(_temp, _existed ? QFile::permissions(_path) : newFile);

    if (_existed && !backupPath.isEmpty()) {
        // QFile::copy() does not overwrite, so an older backup has to go first. A backup that
        // cannot be made is just a warning: the save goes on.
        QFile::remove(backupPath);
        if (!QFile::copy(_path, backupPath)) {
            qWarning("cannot keep %s as %s", qUtf8Printable(_path), qUtf8Printable(backupPath));
        }
    }
    if (!steps().rename(_temp, _path)) {
        // The error text is taken before the removal, which may change errno.
        const QString error = systemError();
        QFile::remove(_temp);
        return fail(Failure::Rename, error);
    }
    return true;
}

bool SafeFileWriter::createTemp(QFile& f)
{
    // A second open() or write() on the same object starts over: the temporary file of the first
    // is dropped before the target is checked again.
    cancel();
    if (!checkTarget()) {
        return false;
    }
    f.setFileName(_temp);
    // NewOnly makes the open fail when anything already has that name, so an existing file or link
    // is never written through.
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        // what stands in the temporary file's place is named, not the target
        const QFileInfo inTheWay(_temp);
        if (inTheWay.exists() || inTheWay.isSymLink()) {
            _failedPath = _temp;
        }
        return fail(Failure::Open, inTheWay.isDir() ? QObject::tr("a folder of that name is in the way")
                                                    : f.errorString());
    }
    return true;
}

// Leaves _opened alone: write() renames or removes the file before it returns, and writeSynced()
// sets the flag itself.
bool SafeFileWriter::writeTempFile(const QByteArray& data)
{
    QFile f;
    if (!createTemp(f)) {
        return false;
    }
    Steps& s = steps();
    // Cleared so that stepError() cannot blame an errno left by some earlier call.
    errno = 0;
    // A short write counts as a failure too. The order matters: the sync needs the open handle,
    // and close() comes last because it can still report an error.
    if (s.write(f, data) != data.size() || !s.flush(f) || !s.close(f)) {
        // errno is read before close() and remove() can change it.
        const QString error = stepError(f, errno);
        f.close();
        QFile::remove(_temp);
        return fail(Failure::Write, error);
    }
    return true;
}

bool SafeFileWriter::write(const QByteArray& data, const QString& backupPath)
{
    return writeTempFile(data) && replace(backupPath);
}

bool SafeFileWriter::writeSynced(const QByteArray& data)
{
    _synced.clear();
    if (!writeTempFile(data)) {
        return false;
    }
    _opened = true;
    _synced = tempIdentity();
    return true;
}

bool SafeFileWriter::open()
{
    QFile f;
    _synced.clear();
    if (!createTemp(f)) {
        return false;
    }
    // Closed but left on the disk, so that a writer which opens files by path can fill it.
    f.close();
    _opened = true;
    return true;
}

bool SafeFileWriter::writeTemp(const QByteArray& data)
{
    if (!_opened) {
        return fail(Failure::Open, QObject::tr("No temporary file"));
    }
    // The file is about to change, so an earlier sync no longer vouches for it.
    _synced.clear();
    QFile f(_temp);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return fail(Failure::Open, f.errorString());
    }
    Steps& s = steps();
    errno = 0;
    if (s.write(f, data) != data.size() || !s.close(f)) {
        const QString error = stepError(f, errno);
        f.close();
        // The temporary file stays and _opened remains set, so the caller may try again; otherwise
        // cancel() or the destructor removes it.
        return fail(Failure::Write, error);
    }
    return true;
}

bool SafeFileWriter::syncTemp()
{
    if (!_opened) {
        return fail(Failure::Open, QObject::tr("No temporary file"));
    }
    if (!syncTempFile()) {
        // syncTempFile() has already removed the file, so there is nothing left for cancel() to
        // do.
        _opened = false;
        return false;
    }
    _synced = tempIdentity();
    return true;
}

bool SafeFileWriter::commit()
{
    if (!_opened) {
        return fail(Failure::Open, QObject::tr("No temporary file"));
    }
    // Cleared first because from here the file is either renamed into place or removed on failure;
    // the destructor must not touch that name afterwards.
    _opened = false;
    // a sync of a synced file waits for the disk again, for nothing
    const bool synced = !_synced.isEmpty() && tempIdentity() == _synced;
    _synced.clear();
    return (synced || syncTempFile()) && replace(QString());
}

QByteArray SafeFileWriter::tempIdentity() const
{
    // lstat() does not follow links, so a link put in the file's place gives an empty identity.
    // commit() tests for an empty _synced because two empty identities would otherwise compare
    // equal.
    struct stat s {};
    if (::lstat(QFile::encodeName(_temp).constData(), &s) != 0 || !S_ISREG(s.st_mode)) {
        return QByteArray();
    }
    QByteArray id;
    for (const long long v : { (long long)s.st_dev, (long long)s.st_ino, (long long)s.st_size,
                               (long long)s.st_mtim.tv_sec, (long long)s.st_mtim.tv_nsec,
                               (long long)s.st_ctim.tv_sec, (long long)s.st_ctim.tv_nsec }) {
        id += QByteArray::number(v) + ' ';
    }
    return id;
}

bool SafeFileWriter::syncTempFile()
{
    // the writer may have left it anything but a file
    QFile f(_temp);
    const QFileInfo info(_temp);
    // isFile() looks through a link, hence the extra isSymLink(). Append opens the file without
    // truncating it; WriteOnly by itself would empty what the writer has just made.
    if (!info.isFile() || info.isSymLink() || !f.open(QIODevice::ReadWrite | QIODevice::Append)) {
        const QString error = f.errorString();
        QFile::remove(_temp);
        return fail(Failure::Write, error);
    }
    Steps& s = steps();
    errno = 0;
    if (!s.flush(f) || !s.close(f)) {
        const QString error = stepError(f, errno);
        f.close();
        QFile::remove(_temp);
        return fail(Failure::Write, error);
    }
    return true;
}

void SafeFileWriter::cancel()
{
    // Without the flag nothing is removed, so a file of that name which this object did not make
    // is left in place.
    if (_opened) {
        QFile::remove(_temp);
        _opened = false;
    }
    _synced.clear();
}

bool SafeFileWriter::writeFile(const QString& path, const QByteArray& data)
{
    SafeFileWriter w(path);
    if (!w.write(data)) {
        Canzo::lastError = w.exportMessage();
        return false;
    }
    return true;
}

QString SafeFileWriter::exportMessage() const
{
    // The write format is filled in two rounds: for "a.mid", "Cannot write %1: %2" becomes "Cannot
    // write a.mid: %1", and message() puts the error in the remaining %1.
    return message(QObject::tr("Cannot open %1: %2"), _given, QObject::tr("Cannot write %1: %2").arg(_given, "%1"));
}

// _failedPath wins over openPath when something stands in the temporary file's place. The locked
// text names _path, which for a link is the file behind it.
QString SafeFileWriter::message(const QString& openFormat, const QString& openPath, const QString& writeFormat) const
{
    switch (_failure) {
    case Failure::None:
        return QString();
    case Failure::Locked:
        return QObject::tr("The following file is locked: \n%1 \n\nTry saving to a different location.").arg(_path);
    case Failure::Open:
        return openFormat.arg(_failedPath.isEmpty() ? openPath : _failedPath, _error);
    case Failure::Write:
        return writeFormat.arg(_error);
    case Failure::Rename:
        return QObject::tr("Renaming temp. file <%1> to <%2> failed:\n%3").arg(_temp, _path, _error);
    }
    return QString();
}

}  // namespace Cv
