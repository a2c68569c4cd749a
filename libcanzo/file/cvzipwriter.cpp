/*
 * Builds a zip archive on a QIODevice by appending entries and closing with a directory of them.
 * Files, directories and links pass through addEntry, which deflates or stores the contents, to
 * writeEntry; contents deflated beforehand go to writeEntry directly. There a local header, the
 * name and the data are put at startOfNextEntry, and the header is kept in fileHeaders. close
 * writes the kept headers as the central directory and then the end record that points to it, so
 * entries have to be added before close. Failures are left in status, which callers read
 * afterwards.
 */
#include "file/cvzipwriter.h"

#include <zlib.h>

#include <QDir>
#include <QFileDevice>
#include <QtDebug>
#include <QtEndian>

#include "file/cvzipprivate.h"

namespace Cv {

class CvZipWriterPrivate : public CvZipPrivate
{
public:
    enum EntryType { Directory, File, Symlink };

    CvZipWriterPrivate(QIODevice* device, bool ownDevice) : CvZipPrivate(device, ownDevice) {}

    void addEntry(EntryType type, const QString& fileName, const QByteArray& contents);
    // data as stored, by method 0 (stored) or 8 (deflated), of contents of
    // that checksum and size
    void writeEntry(EntryType type, const QString& fileName, const QByteArray& data, int method, quint32 crc,
                    qint64 size);
    bool writeAll(const QByteArray& data);
    bool writeAll(const char* data, qint64 size);

    // A later success does not reset this, so a caller may add many entries and look once at the
    // end.
    CvZipWriter::Status status = CvZipWriter::NoError;
    QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
    CvZipWriter::CompressionPolicy compressionPolicy = CvZipWriter::AlwaysCompress;
    // Offset from the start of the archive at which the next local header goes. After the last
    // entry it is where the central directory begins, and close writes it into the end record.
    quint32 startOfNextEntry = 0;
};

namespace {

// Raw deflate of data into out; false on a memory error. The output grows
// by pieces as it is made, so that it never takes the room of the input.
bool deflateZipData(const QByteArray& data, QByteArray& out)
{
    z_stream zs {};
    // Negative window bits make zlib leave out its own header and trailer, since a zip entry holds
    // a bare deflate stream and keeps the checksum in its header.
    if (deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        qWarning("QZip: Z_MEM_ERROR: Not enough memory to compress file, skipping");
        return false;
    }
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    zs.avail_in = uInt(data.size());
    out.clear();
    int res = Z_OK;
    char piece[1 << 16];
    // With Z_FINISH, deflate returns Z_OK while it has run out of output room and Z_STREAM_END
    // once all is out. A result of 150000 bytes takes three rounds: 65536, 65536 and 18928. Empty
    // input still gives a short stream.
    while (res == Z_OK) {
        zs.next_out = reinterpret_cast<Bytef*>(piece);
        zs.avail_out = sizeof(piece);
        res = deflate(&zs, Z_FINISH);
        out.append(piece, int(sizeof(piece) - zs.avail_out));
    }
    // Comes before the result is tested, so that zlib's state is freed on failure too.
    deflateEnd(&zs);
    if (res != Z_STREAM_END) {
        qWarning("QZip: Z_MEM_ERROR: Not enough memory to compress file, skipping");
        out.clear();
        return false;
    }
    return true;
}

}  // namespace

bool CvZipWriterPrivate::writeAll(const char* data, qint64 size)
{
    // A short count is a failure just as -1 is, because the offsets worked out later assume that
    // whole pieces were written.
    if (device->write(data, size) != size) {
        status = CvZipWriter::FileWriteError;
        return false;
    }
    return true;
}

bool CvZipWriterPrivate::writeAll(const QByteArray& data)
{
    return writeAll(data.constData(), data.size());
}

void CvZipWriterPrivate::addEntry(EntryType type, const QString& fileName, const QByteArray& contents)
{
    const bool compress = compressionPolicy == CvZipWriter::AlwaysCompress
                          || (compressionPolicy == CvZipWriter::AutoCompress && contents.size() >= 64);
    QByteArray data;
    if (compress) {
        // Returning here keeps no header and leaves startOfNextEntry alone, so the archive stays
        // consistent and merely lacks this entry.
        if (!deflateZipData(contents, data)) {
            status = CvZipWriter::FileError;
            return;
        }
    } else {
        data = contents;
    }
    // Checksum and size are those of the contents before compression, whichever method was used: a
    // reader checks them against what it has unpacked.
    writeEntry(type, fileName, data, compress ? 8 : 0,
               quint32(crc32(0, reinterpret_cast<const Bytef*>(contents.constData()), uInt(contents.size()))),
               contents.size());
}

void CvZipWriterPrivate::writeEntry(EntryType type, const QString& fileName, const QByteArray& data, int method,
                                    quint32 crc, qint64 size)
{
    // A device handed over unopened is opened by the first entry; later entries find it open and
    // go on writing.
    if (!(device->openMode() & QIODevice::WriteOnly)) {
        if (!device->open(QIODevice::WriteOnly)) {
            status = CvZipWriter::FileOpenError;
            return;
        }
    }
    // Makes the entry land at the offset recorded for it even if the device's position was moved
    // in between. A sequential device cannot seek and relies on the writes following one another.
    if (!device->isSequential()) {
        device->seek(startOfNextEntry);
    }

    FileHeader header;
    header.h.setVersionMadeBy(0x0300);
    header.h.setVersionNeeded(20);
    header.h.setGeneralPurposeBits(0x0800);
    int time = 0;
    int date = 0;
    toMsDos(QDateTime::currentDateTime(), &time, &date);
    header.h.setLastModTime(time);
    header.h.setLastModDate(date);

    header.h.setCompressionMethod(method);
    header.h.setCrc(crc);
    header.h.setCompressedSize(quint32(data.size()));
    header.h.setUncompressedSize(quint32(size));

    header.fileName = fileName.toUtf8();
    // Measured after the conversion to UTF-8, because the length field counts bytes and has 16
    // bits.
    if (header.fileName.size() > 0xffff) {
        qWarning("QZip: Filename is too long, chopping it to 65535 bytes");
        header.fileName.truncate(0xffff);
    }
    if (header.fileName.size() + header.fileComment.size() > 0xffff) {
        qWarning("QZip: File comment is too long, chopping it to 65535 bytes");
        header.fileComment.truncate(0xffff - header.fileName.size());
    }
    header.h.setFileNameLength(header.fileName.size());
    header.h.setFileCommentLength(header.fileComment.size());

    quint32 mode = permissionsToMode(permissions);
    // The type bits join the permission bits, and the whole mode goes into the upper half of the
    // external attributes, from which an extractor can tell a link or a directory from a plain
    // file.
    switch (type) {
    case File:
        mode |= 0100000;
        break;
    case Directory:
        mode |= 0040000;
        break;
    case Symlink:
        mode |= 0120000;
        break;
    }
    header.h.setExternalAttributes(mode << 16);
    // Has to be taken before startOfNextEntry moves on below, as the directory must point at this
    // entry's own local header.
    header.h.setOffsetLocalHeader(startOfNextEntry);

    fileHeaders.append(header);
    if (writeAll(header.h.toLocalHeader()) && writeAll(header.fileName)) {
        writeAll(data);
    }
    // Counts the same three parts that were written above: a name of 5 bytes with 100 bytes of
    // data moves the offset by localSize + 105.
    startOfNextEntry += quint32(CentralFileHeader::localSize + header.fileName.size() + data.size());
}

CvZipWriter::CvZipWriter(const QString& fileName, QIODevice::OpenMode mode)
{
    QFile* f = new QFile(fileName);
    // The file is opened before the private object exists, so the result waits in a local. The
    // cast needs openFile's values to agree with the order of Status.
    const Status s = Status(CvZipPrivate::openFile(*f, mode));
    d.reset(new CvZipWriterPrivate(f, true));
    d->status = s;
}

CvZipWriter::CvZipWriter(QIODevice* device)
    : d(new CvZipWriterPrivate(device, false))
{
}

CvZipWriter::~CvZipWriter()
{
    // Finishes an archive the caller did not close. After an explicit close the device is no
    // longer open for writing, so this second call writes nothing. A caller's own device must
    // still exist at this point.
    close();
}

QIODevice* CvZipWriter::device() const
{
    return d->device;
}

bool CvZipWriter::isWritable() const
{
    return d->device->isWritable();
}

bool CvZipWriter::exists() const
{
    QFile* f = qobject_cast<QFile*>(d->device);
    // A device that is not a file has no path to look for and counts as existing.
    return f ? f->exists() : true;
}

CvZipWriter::Status CvZipWriter::status() const
{
    return d->status;
}

void CvZipWriter::setCompressionPolicy(CompressionPolicy policy)
{
    d->compressionPolicy = policy;
}

CvZipWriter::CompressionPolicy CvZipWriter::compressionPolicy() const
{
    return d->compressionPolicy;
}

void CvZipWriter::setCreationPermissions(QFile::Permissions permissions)
{
    d->permissions = permissions;
}

QFile::Permissions CvZipWriter::creationPermissions() const
{
    return d->permissions;
}

void CvZipWriter::addFile(const QString& fileName, const QByteArray& data)
{
    d->addEntry(CvZipWriterPrivate::File, QDir::fromNativeSeparators(fileName), data);
}

void CvZipWriter::addFile(const QString& fileName, QIODevice* device)
{
    Q_ASSERT(device);
    const QIODevice::OpenMode mode = device->openMode();
    // Remembers whether the device was opened here, so that one the caller had open stays open.
    // Such a device is read from its current position on.
    const bool opened = !(mode & QIODevice::ReadOnly);
    if (opened && !device->open(QIODevice::ReadOnly)) {
        d->status = FileOpenError;
        return;
    }
    d->addEntry(CvZipWriterPrivate::File, QDir::fromNativeSeparators(fileName), device->readAll());
    if (opened) {
        device->close();
    }
}

void CvZipWriter::addDeflatedFile(const QString& fileName, const QByteArray& deflated, quint32 crc, qint64 size)
{
    // The compression policy plays no part here; the data is stored as it is and marked as method
    // 8.
    d->writeEntry(CvZipWriterPrivate::File, QDir::fromNativeSeparators(fileName), deflated, 8, crc, size);
}

void CvZipWriter::addDirectory(const QString& dirName)
{
    QString name = QDir::fromNativeSeparators(dirName);
    // The trailing slash is how zip marks a name as a directory.
    if (!name.endsWith('/')) {
        name.append('/');
    }
    d->addEntry(CvZipWriterPrivate::Directory, name, QByteArray());
}

void CvZipWriter::addSymLink(const QString& fileName, const QString& destination)
{
    // A link's target is stored as the contents of its entry.
    d->addEntry(CvZipWriterPrivate::Symlink, QDir::fromNativeSeparators(fileName), QFile::encodeName(destination));
}

void CvZipWriter::close()
{
    // Nothing was opened for writing, as when a device came unopened and no entry was added: no
    // empty archive is made.
    if (!(d->device->openMode() & QIODevice::WriteOnly)) {
        d->device->close();
        return;
    }
    if (!d->device->isSequential()) {
        d->device->seek(d->startOfNextEntry);
    }
    quint32 dirSize = 0;
    for (const FileHeader& header : d->fileHeaders) {
        d->writeAll(header.h.bytes(), CentralFileHeader::size);
        d->writeAll(header.fileName);
        d->writeAll(header.extraField);
        d->writeAll(header.fileComment);
        dirSize += quint32(CentralFileHeader::size + header.fileName.size() + header.extraField.size()
                           + header.fileComment.size());
    }
    // The fixed part of the end record. Bytes left at zero include the disk numbers, and the entry
    // count is written twice, for this disk and for the whole archive, which agree as there is one
    // disk.
    QByteArray eod(22, '\0');
    char* p = eod.data();
    qToLittleEndian<quint32>(0x06054b50, p);
    qToLittleEndian<quint16>(quint16(d->fileHeaders.size()), p + 8);
    qToLittleEndian<quint16>(quint16(d->fileHeaders.size()), p + 10);
    qToLittleEndian<quint32>(dirSize, p + 12);
    qToLittleEndian<quint32>(d->startOfNextEntry, p + 16);
    qToLittleEndian<quint16>(quint16(d->comment.size()), p + 20);
    d->writeAll(eod);
    d->writeAll(d->comment);
    d->device->close();
    // Closing flushes buffered data, so a full disk may show itself only now. A failure noted
    // earlier is kept.
    const QFileDevice* f = qobject_cast<QFileDevice*>(d->device);
    if (f && f->error() != QFileDevice::NoError && d->status == NoError) {
        d->status = FileWriteError;
    }
}

bool CvZipWriter::writeArchive(QIODevice* device, const QByteArray& archive)
{
    if (!(device->openMode() & QIODevice::WriteOnly) && !device->open(QIODevice::WriteOnly)) {
        return false;
    }
    if (!device->isSequential()) {
        device->seek(0);
    }
    // The result is held until after the close, so that the device is closed on a failed write as
    // well and a late flush error can still be counted.
    const bool written = device->write(archive) == archive.size();
    device->close();
    const QFileDevice* f = qobject_cast<QFileDevice*>(device);
    return written && !(f && f->error() != QFileDevice::NoError);
}

}  // namespace Cv
