#ifndef CV_CVZIPPRIVATE_H
#define CV_CVZIPPRIVATE_H

#include <QDateTime>
#include <QFile>
#include <QVector>

#include "file/cvzipreader.h"
#include "file/fileheader.h"

class QIODevice;

namespace Cv {

// What the zip reader and writer share: the device, the central directory
// in memory and the conversions of times and permissions.
class CvZipPrivate
{
public:
    CvZipPrivate(QIODevice* device, bool ownDevice) : device(device), ownDevice(ownDevice) {}
    virtual ~CvZipPrivate();
    CvZipPrivate(const CvZipPrivate&) = delete;
    CvZipPrivate& operator=(const CvZipPrivate&) = delete;

    // The entry at index as the reader lists it.
    void fillFileInfo(int index, CvZipReader::FileInfo& fileInfo) const;

    // Opens file; the reader's and writer's status (same numbering).
    static int openFile(QFile& file, QIODevice::OpenMode mode);
    static void toMsDos(const QDateTime& dateTime, int* time, int* date);
    static QDateTime fromMsDos(int time, int date);
    // The permission bits of a Unix mode.
    static quint32 permissionsToMode(QFile::Permissions perms);
    static QFile::Permissions modeToPermissions(quint32 mode);

    QIODevice* device;
    bool ownDevice;
    QVector<FileHeader> fileHeaders;
    QByteArray comment;
    quint32 startOfDirectory = 0;
};

}  // namespace Cv

#endif
