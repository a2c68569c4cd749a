/*
 * Holds what zip reading and writing have in common: opening a file, packing times into MS-DOS
 * words, mapping permissions to Unix mode bits and turning a central directory record into a
 * listing entry. The conversions come in pairs that undo each other, apart from what the packed
 * form cannot hold. fillFileInfo draws on them: the host that made the entry decides how its
 * attributes are read, then path, size, CRC-32 and time follow. It takes its record from
 * fileHeaders by index, so the directory must be loaded before.
 */
#include "file/cvzipprivate.h"

#include <QDir>
#include <QIODevice>
#include <QtDebug>

namespace Cv {

namespace {

// Unix file types of the external attributes (octal)
constexpr quint32 unixTypeMask = 0170000;
constexpr quint32 unixDir = 0040000;
constexpr quint32 unixSymLink = 0120000;

}  // namespace

CvZipPrivate::~CvZipPrivate()
{
    // A device that is not owned is left to the caller. The delete needs the complete QIODevice
    // type, which the class header only declares.
    if (ownDevice) {
        delete device;
    }
}

// The numbers follow CvZipReader::Status, to which the reader casts them, so neither list may be
// reordered alone.
int CvZipPrivate::openFile(QFile& file, QIODevice::OpenMode mode)
{
    if (file.open(mode) && file.error() == QFile::NoError) {
        return 0;
    }
    switch (file.error()) {
    case QFile::NoError:
        // open failed without setting an error; that still has to count as a failure.
        return 2;
    case QFile::ReadError:
    case QFile::WriteError:
        return 1;
    case QFile::OpenError:
        return 2;
    case QFile::PermissionsError:
        return 3;
    default:
        return 4;
    }
}

// Seconds are kept in steps of two: 13:45:31 packs to (13 << 11) + (45 << 5) + 15 = 28079 and
// comes back as 13:45:30.
void CvZipPrivate::toMsDos(const QDateTime& dateTime, int* time, int* date)
{
    if (!dateTime.isValid()) {
        *time = 0;
        *date = 0;
        return;
    }
    const QTime t = dateTime.time();
    const QDate d = dateTime.date();
    *time = (t.hour() << 11) | (t.minute() << 5) | (t.second() >> 1);
    *date = ((d.year() - 1980) << 9) | (d.month() << 5) | d.day();
}

QDateTime CvZipPrivate::fromMsDos(int time, int date)
{
    // The two zeros that toMsDos gives for an invalid time yield month 0 and day 0, so the result
    // is invalid again. Seven bits of year reach from 1980 to 2107.
    const QDate d(1980 + ((date >> 9) & 0x7f), (date >> 5) & 0x0f, date & 0x1f);
    const QTime t((time >> 11) & 0x1f, (time >> 5) & 0x3f, (time & 0x1f) * 2);
    return QDateTime(d, t);
}

quint32 CvZipPrivate::permissionsToMode(QFile::Permissions perms)
{
    quint32 mode = 0;
    if (perms & (QFile::ReadOwner | QFile::ReadUser)) {
        mode |= 0400;
    }
    if (perms & (QFile::WriteOwner | QFile::WriteUser)) {
        mode |= 0200;
    }
    if (perms & (QFile::ExeOwner | QFile::ExeUser)) {
        mode |= 0100;
    }
    if (perms & QFile::ReadGroup) {
        mode |= 040;
    }
    if (perms & QFile::WriteGroup) {
        mode |= 020;
    }
    if (perms & QFile::ExeGroup) {
        mode |= 010;
    }
    if (perms & QFile::ReadOther) {
        mode |= 04;
    }
    if (perms & QFile::WriteOther) {
        mode |= 02;
    }
    if (perms & QFile::ExeOther) {
        mode |= 01;
    }
    return mode;
}

QFile::Permissions CvZipPrivate::modeToPermissions(quint32 mode)
{
    // 0644 gives the owner read and write, under both the Owner and the User flags, and group and
    // others read. Bits above 0777, such as the file type, are ignored.
    QFile::Permissions p;
    if (mode & 0400) {
        p |= QFile::ReadOwner | QFile::ReadUser;
    }
    if (mode & 0200) {
        p |= QFile::WriteOwner | QFile::WriteUser;
    }
    if (mode & 0100) {
        p |= QFile::ExeOwner | QFile::ExeUser;
    }
    if (mode & 040) {
        p |= QFile::ReadGroup;
    }
    if (mode & 020) {
        p |= QFile::WriteGroup;
    }
    if (mode & 010) {
        p |= QFile::ExeGroup;
    }
    if (mode & 04) {
        p |= QFile::ReadOther;
    }
    if (mode & 02) {
        p |= QFile::WriteOther;
    }
    if (mode & 01) {
        p |= QFile::ExeOther;
    }
    return p;
}

void CvZipPrivate::fillFileInfo(int index, CvZipReader::FileInfo& fileInfo) const
{
    const FileHeader& header = fileHeaders.at(index);
    const quint32 mode = header.h.externalAttributes();
    // The high byte tells the host system: 0x0314 >> 8 is 3, Unix.
    const int hostOS = header.h.versionMadeBy() >> 8;
    switch (hostOS) {
    case 0:    // MS-DOS
    case 6:    // OS/2 HPFS
    case 11:   // NTFS
    case 14: { // VFAT
        const quint32 dosAttrs = mode & 0xff;
        fileInfo.isDir = (dosAttrs & 0x10) && !(dosAttrs & 0x80);
        fileInfo.isFile = !fileInfo.isDir;
        fileInfo.isSymLink = false;
        const QFile::Permissions all = QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup | QFile::ReadOther;
        fileInfo.permissions = all;
        if (!(dosAttrs & 0x01)) {
            fileInfo.permissions |= QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup | QFile::WriteOther;
        }
        if (fileInfo.isDir) {
            fileInfo.permissions |= QFile::ExeOwner | QFile::ExeUser | QFile::ExeGroup | QFile::ExeOther;
        }
        break;
    }
    case 3: {  // Unix
        // Unix hosts keep the mode in the upper half: 0x81A40000 gives 0100644, whose type is
        // neither folder nor link, so a file with permissions 0644.
        const quint32 unixMode = mode >> 16;
        const quint32 type = unixMode & unixTypeMask;
        fileInfo.isDir = type == unixDir;
        fileInfo.isSymLink = type == unixSymLink;
        fileInfo.isFile = !fileInfo.isDir && !fileInfo.isSymLink;
        fileInfo.permissions = modeToPermissions(unixMode);
        break;
    }
    default:
        // A fresh FileInfo stays without type and path here, so isValid is false and extractAll
        // passes over the entry.
        qWarning("QZip: Zip entry format at %d is not supported.", index);
        return;
    }

    QByteArray name = header.fileName;
    const int zero = name.indexOf('\0');
    if (zero >= 0) {
        name.truncate(zero);
    }
    // Bit 11 of the flags marks the name as UTF-8; without it the local encoding is assumed.
    QString path = (header.h.generalPurposeBits() & 0x0800) ? QString::fromUtf8(name) : QString::fromLocal8Bit(name);
    path = QDir::fromNativeSeparators(path);
    // Makes the path relative: "../../a/b" becomes "a/b". A ".." further in stays, and extractAll
    // has to deal with it.
    while (path.startsWith('.') || path.startsWith('/')) {
        path.remove(0, 1);
    }
    while (path.endsWith('/')) {
        path.chop(1);
    }
    fileInfo.filePath = path;
    fileInfo.crc = header.h.crc();
    fileInfo.size = header.h.uncompressedSize();
    fileInfo.lastModified = fromMsDos(header.h.lastModTime(), header.h.lastModDate());
}

}  // namespace Cv
