#ifndef CV_CVZIPREADER_H
#define CV_CVZIPREADER_H

#include <memory>

#include <QDateTime>
#include <QFile>
#include <QString>
#include <QVector>

class QIODevice;

namespace Cv {

class CvZipReaderPrivate;

// Reads a zip archive of one disk with stored or deflated entries. Problems
// are logged as warnings; what cannot be read is left out.
class CvZipReader
{
public:
    // One entry; an entry that cannot be interpreted has an empty path.
    struct FileInfo {
        QString filePath;
        uint isDir : 1;
        uint isFile : 1;
        uint isSymLink : 1;
        QFile::Permissions permissions;
        uint crc = 0;
        qint64 size = 0;
        QDateTime lastModified;

        FileInfo() : isDir(false), isFile(false), isSymLink(false) {}
        bool isValid() const { return isDir || isFile || isSymLink; }
    };

    enum Status {
        NoError,
        FileReadError,
        FileOpenError,
        FilePermissionsError,
        FileError
    };

    // Opens and owns the file.
    explicit CvZipReader(const QString& fileName, QIODevice::OpenMode mode = QIODevice::ReadOnly);
    // Reads the caller's device.
    explicit CvZipReader(QIODevice* device);
    ~CvZipReader();
    CvZipReader(const CvZipReader&) = delete;
    CvZipReader& operator=(const CvZipReader&) = delete;

    QIODevice* device() const;
    bool isReadable() const;
    // True for a device that is not a file.
    bool exists() const;
    Status status() const;

    QVector<FileInfo> fileInfoList() const;
    int count() const;
    FileInfo entryInfoAt(int index) const;
    // The contents of the first entry of that name; empty when there is
    // none, it cannot be read, it would pass the size limit or its CRC-32
    // does not match.
    QByteArray fileData(const QString& fileName) const;
    // Writes every entry below destinationDir. Nothing is written when an
    // entry or a link target would land outside it.
    bool extractAll(const QString& destinationDir) const;
    void close();

    // The bytes fileData may give out in total over this reader's life;
    // an entry that would pass it is refused.
    void setMaxTotalSize(qint64 bytes);
    qint64 maxTotalSize() const;
    static constexpr qint64 defaultMaxTotalSize = qint64(1) << 30;

private:
    std::unique_ptr<CvZipReaderPrivate> d;
};

}  // namespace Cv

#endif
