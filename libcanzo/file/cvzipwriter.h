#ifndef CV_CVZIPWRITER_H
#define CV_CVZIPWRITER_H

#include <memory>

#include <QFile>
#include <QString>

class QIODevice;

namespace Cv {

class CvZipWriterPrivate;

// Writes a zip archive of one disk with stored or deflated entries, UTF-8
// names and Unix permissions. The central directory is written by close.
class CvZipWriter
{
public:
    enum Status {
        NoError,
        FileWriteError,
        FileOpenError,
        FilePermissionsError,
        FileError
    };

    enum CompressionPolicy {
        AlwaysCompress,
        NeverCompress,
        // contents shorter than 64 bytes are stored
        AutoCompress
    };

    // Opens and owns the file.
    explicit CvZipWriter(const QString& fileName, QIODevice::OpenMode mode = QIODevice::WriteOnly | QIODevice::Truncate);
    // Writes to the caller's device.
    explicit CvZipWriter(QIODevice* device);
    ~CvZipWriter();
    CvZipWriter(const CvZipWriter&) = delete;
    CvZipWriter& operator=(const CvZipWriter&) = delete;

    QIODevice* device() const;
    bool isWritable() const;
    bool exists() const;
    // Also FileWriteError after a failed write and FileError after an entry
    // that could not be compressed.
    Status status() const;

    // Apply to the entries added afterwards.
    void setCompressionPolicy(CompressionPolicy policy);
    CompressionPolicy compressionPolicy() const;
    void setCreationPermissions(QFile::Permissions permissions);
    QFile::Permissions creationPermissions() const;

    void addFile(const QString& fileName, const QByteArray& data);
    void addFile(const QString& fileName, QIODevice* device);
    // An entry deflated already (a raw deflate stream), of contents with
    // that checksum and size.
    void addDeflatedFile(const QString& fileName, const QByteArray& deflated, quint32 crc, qint64 size);
    void addDirectory(const QString& dirName);
    void addSymLink(const QString& fileName, const QString& destination);
    void close();

    // Writes an archive made in memory to device as a writer on it would:
    // opened for writing when it is not, from its start, closed after;
    // false when not all of it was written.
    static bool writeArchive(QIODevice* device, const QByteArray& archive);

private:
    std::unique_ptr<CvZipWriterPrivate> d;
};

}  // namespace Cv

#endif
