#ifndef CV_CVZIPREADER_H
#define CV_CVZIPREADER_H

#include <memory>

#include <QDateTime>
#include <QFile>
#include <QString>
#include <QStringList>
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

    // The bounds of a score container, far above any real score: an entry
    // declaring more than scoreMaxEntrySize bytes, one that would pass
    // scoreMaxTotalSize in all, and one of more than ratioFreeSize bytes that
    // declares over scoreMaxRatio times its compressed size are refused
    // before they are inflated. Every container the program writes is
    // checked against them before it is saved.
    void setScoreLimits();
    static constexpr qint64 scoreMaxEntrySize = qint64(512) << 20;
    static constexpr qint64 scoreMaxTotalSize = qint64(1) << 30;
    static constexpr qint64 ratioFreeSize = qint64(1) << 20;
    static constexpr int scoreMaxRatio = 1000;
    // A lower bound for a reader of files written by other programs.
    void setMaxEntrySize(qint64 bytes);
    qint64 maxEntrySize() const;
    int maxRatio() const;

    // What an entry holds, for the bounds of its kind on top of the
    // reader's: a score document is text that is parsed whole, a picture is
    // kept whole. A score document may declare at most documentMaxSize
    // bytes, however well it compresses (the text of a long score does, as
    // well as a bomb's); a picture, past pictureRatioFreeSize, at most
    // pictureMaxRatio times its compressed size (pictures are stored
    // compressed already), the pictures together at most picturesMaxTotalSize.
    enum class EntryKind { Other, Document, Picture };
    void setEntryKind(const QString& fileName, EntryKind kind);
    static constexpr qint64 documentMaxSize = qint64(128) << 20;
    static constexpr qint64 pictureRatioFreeSize = qint64(32) << 20;
    static constexpr int pictureMaxRatio = 16;
    static constexpr qint64 picturesMaxTotalSize = qint64(256) << 20;

    // Why fileData last refused an entry for its size, and its name.
    enum class Refusal { None, EntrySize, TotalSize, Ratio };
    Refusal refusal() const;
    QString refusedEntry() const;
    // That reason, for an archive named as in "the compressed score file";
    // empty when nothing was refused.
    QString refusalMessage(const QString& archive) const;

    // Whether every entry would be given out under the bounds set, judged by
    // the sizes the archive declares, in their order from the first, as a
    // new reader would; nothing is inflated. When not, refusal() names the
    // first entry that would be refused.
    bool entriesWithinLimits() const;
    // The refusal message for archive, read whole with the bounds of a
    // score and of the kinds its description gives the entries; empty when
    // every entry would be given out.
    static QString scoreLimitsRefusal(const QByteArray& archive, const QString& archiveName);

    // Why entry gave no data, for an archive named as in "the compressed
    // score file"; missing when the archive does not hold it.
    QString entryFailure(const QString& entry, const QString& archive, const QString& missing) const;

private:
    std::unique_ptr<CvZipReaderPrivate> d;
};

// The root file that the container's "META-INF/container.xml" names, empty
// when none; the further listed entries are appended to files. When the
// entry was read but is not XML or names no root file, *error says so.
// The description and the root file are marked as score documents, the
// listed entries as pictures.
QString readRootFile(CvZipReader* uz, QStringList& files, QString* error = nullptr);

}  // namespace Cv

#endif
