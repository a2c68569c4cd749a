/*
 * Reads a zip archive through its central directory and gives out the contents of entries once
 * their size and CRC-32 match, under bounds on how far they may inflate. The first call that needs
 * the directory runs scanFiles, which fills fileHeaders; reading an entry then goes through
 * locateData, withinLimits and, if deflated, inflateZipData. Bounds, running totals, entry kinds
 * and the last refusal live in the private object, so even const methods of the reader change
 * them. Bounds and kinds have to be set before the reads they shall govern. extractAll checks the
 * targets first, then makes folders, links and files in that order.
 */
#include "file/cvzipreader.h"

#include <climits>

#include <QHash>

#include <zlib.h>

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QObject>
#include <QtDebug>
#include <QtEndian>

#include "file/cvzipprivate.h"

namespace Cv {

// State behind one CvZipReader. totalRead and picturesRead only grow, so an entry read twice
// counts twice against the bounds.
class CvZipReaderPrivate : public CvZipPrivate
{
public:
    CvZipReaderPrivate(QIODevice* device, bool ownDevice) : CvZipPrivate(device, ownDevice) {}

    void scanFiles();
    // The local header of the entry, where its data start and how many
    // bytes of them the device holds; false when the header cannot be read.
    bool locateData(const FileHeader& header, QByteArray& local, qint64& dataStart, qint64& stored);
    QByteArray entryData(const FileHeader& header);

    // Cleared by the first scan even if it fails, so the archive is scanned at most once.
    bool dirtyFileTree = true;
    CvZipReader::Status status = CvZipReader::NoError;
    // whether an entry of size bytes, compressed to compressedSize, stays in
    // the bounds after total bytes given out before it, pictures bytes of
    // them pictures
    bool withinLimits(const QString& name, qint64 size, qint64 compressedSize, qint64 total, qint64 pictures);
    void refuse(const QString& name, CvZipReader::Refusal r, CvZipReader::EntryKind kind, qint64 limit);

    qint64 maxTotalSize = CvZipReader::defaultMaxTotalSize;
    qint64 maxEntrySize = -1;   // none
    int maxRatio = 0;           // none
    qint64 totalRead = 0;
    qint64 picturesRead = 0;
    // Keyed by the entry's stored name decoded as UTF-8; a name that is not in here counts as
    // Other.
    QHash<QString, CvZipReader::EntryKind> kinds;
    CvZipReader::Refusal refusal = CvZipReader::Refusal::None;
    QString refusedEntry;
    // the kind whose bound refused it, Other for the reader's own bounds,
    // and that bound
    CvZipReader::EntryKind refusedKind = CvZipReader::EntryKind::Other;
    qint64 refusedLimit = 0;
};

namespace {

constexpr quint32 endOfDirectorySignature = 0x06054b50;
// The fixed part of the end record, without the archive comment that follows it.
constexpr int endOfDirectorySize = 22;

// Raw inflate of data, stopping at size bytes of output.
QByteArray inflateZipData(const QByteArray& data, qint64 size, const QString& name)
{
    // One byte more than declared lets an overlong stream show itself: with 10 bytes declared, a
    // stream of 15 fills all 11, and 11 > 10 is reported below. The caller must keep size below
    // INT_MAX, as withinLimits does, or size + 1 would not fit an int.
    QByteArray out(int(size + 1), '\0');
    z_stream zs {};
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    zs.avail_in = uInt(data.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = uInt(out.size());
    // Negative window bits select raw deflate data; zip entries carry no zlib header or trailer.
    int res = inflateInit2(&zs, -MAX_WBITS);
    if (res == Z_OK) {
        res = inflate(&zs, Z_FINISH);
        inflateEnd(&zs);
    }
    const qint64 produced = qint64(zs.total_out);
    switch (res) {
    case Z_STREAM_END:
        break;
    case Z_MEM_ERROR:
        qWarning("QZip: Z_MEM_ERROR: Not enough memory");
        break;
    case Z_OK:
    case Z_BUF_ERROR:
        if (zs.avail_out == 0) {
            break;   // more output than declared: reported below
        }
        qWarning("QZip: Z_DATA_ERROR: Input data is corrupted");
        break;
    default:
        qWarning("QZip: Z_DATA_ERROR: Input data is corrupted");
        break;
    }
    if (produced > size) {
        qWarning("QZip: %s inflates to more than its declared %lld bytes; reading stopped there",
                 qUtf8Printable(name), size);
        out.resize(int(size));
    } else {
        // A broken or short stream returns what came out of it; entryData then finds the size or
        // CRC-32 wrong.
        out.resize(int(produced));
    }
    return out;
}

}  // namespace

void CvZipReaderPrivate::scanFiles()
{
    if (!dirtyFileTree) {
        return;
    }
    dirtyFileTree = false;
    // The caller may hand over a device that is not open yet; it is opened here, on first use.
    if (!(device->openMode() & QIODevice::ReadOnly) && !device->open(QIODevice::ReadOnly)) {
        status = CvZipReader::FileOpenError;
        return;
    }
    if (!device->isReadable()) {
        status = CvZipReader::FileReadError;
        return;
    }

    const QByteArray first = device->read(4);
    // This and the later parse failures leave status at NoError, so callers see just an archive
    // without entries. One that really has none begins with its end record instead of a local
    // header and ends here too.
    if (first.size() < 4 || CentralFileHeader::read32(first.constData()) != CentralFileHeader::localSignature) {
        qWarning("QZip: not a zip file!");
        return;
    }

    // the end record, searched backwards over at most 65535 bytes of comment
    const qint64 size = device->size();
    // 22 + 65535 = 65557 bytes are enough, since the comment length is a 16-bit field. A smaller
    // file is read from its start.
    const qint64 tailStart = qMax<qint64>(0, size - endOfDirectorySize - 0xffff);
    device->seek(tailStart);
    const QByteArray tail = device->read(size - tailStart);
    int i = 0;
    int at = -1;
    // i counts the bytes that follow a possible end record, beginning with no comment, so the
    // match nearest the end of the file wins.
    for (; i <= 0xffff; ++i) {
        const qint64 pos = size - endOfDirectorySize - i;
        if (pos < tailStart || pos - tailStart + endOfDirectorySize > tail.size()) {
            break;
        }
        if (CentralFileHeader::read32(tail.constData() + (pos - tailStart)) == endOfDirectorySignature) {
            at = int(pos - tailStart);
            break;
        }
    }
    if (at < 0) {
        qWarning("QZip: EndOfDirectory not found");
        return;
    }
    const char* eod = tail.constData() + at;
    const int numEntries = CentralFileHeader::read16(eod + 10);
    startOfDirectory = CentralFileHeader::read32(eod + 16);
    const int commentLength = CentralFileHeader::read16(eod + 20);
    // A record found with 10 bytes behind it should declare a comment of 10. A mismatch is only
    // logged, and the directory is still read from the offset found.
    if (commentLength != i) {
        qWarning("QZip: failed to parse zip file.");
    }
    comment = tail.mid(at + endOfDirectorySize, qMin(commentLength, i));

    device->seek(startOfDirectory);
    // Each fixed header is followed by name, extra field and comment, so all must be read in this
    // order to arrive at the next header. After a failure that position is unknown: the loop ends
    // and the entries before it are kept.
    for (int n = 0; n < numEntries; ++n) {
        FileHeader header;
        if (!header.h.setBytes(device->read(CentralFileHeader::size))) {
            qWarning("QZip: Failed to read complete header, index may be incomplete");
            break;
        }
        if (header.h.sig() != CentralFileHeader::signature) {
            qWarning("QZip: invalid header signature, index may be incomplete");
            break;
        }
        const int nameLength = header.h.fileNameLength();
        header.fileName = device->read(nameLength);
        if (header.fileName.size() != nameLength) {
            qWarning("QZip: Failed to read filename from zip index, index may be incomplete");
            break;
        }
        const int extraLength = header.h.extraFieldLength();
        header.extraField = device->read(extraLength);
        if (header.extraField.size() != extraLength) {
            qWarning("QZip: Failed to read extra field in zip file, skipping file, index may be incomplete");
            break;
        }
        const int fileCommentLength = header.h.fileCommentLength();
        header.fileComment = device->read(fileCommentLength);
        if (header.fileComment.size() != fileCommentLength) {
            qWarning("QZip: Failed to read read file comment, index may be incomplete");
            break;
        }
        fileHeaders.append(header);
    }
}

// The reason stays until the next refusal replaces it; a successful read does not clear it.
void CvZipReaderPrivate::refuse(const QString& name, CvZipReader::Refusal r, CvZipReader::EntryKind kind,
                                qint64 limit)
{
    refusal = r;
    refusedEntry = name;
    refusedKind = kind;
    refusedLimit = limit;
}

// The first bound passed is the one reported: entry size, total, ratio, then the bounds of the
// kind. Callers bring their own totals, so real reads and the dry run of entriesWithinLimits share
// these rules.
bool CvZipReaderPrivate::withinLimits(const QString& name, qint64 size, qint64 compressedSize, qint64 total,
                                      qint64 pictures)
{
    using Kind = CvZipReader::EntryKind;
    using Refusal = CvZipReader::Refusal;
    if (maxEntrySize >= 0 && size > maxEntrySize) {
        qWarning("QZip: %s (%lld bytes) passes the limit of %lld bytes for an entry",
                 qUtf8Printable(name), size, maxEntrySize);
        refuse(name, Refusal::EntrySize, Kind::Other, maxEntrySize);
        return false;
    }
    // Subtracting keeps the sum from overflowing: with 1000 MiB of 1024 given out, an entry of 100
    // MiB is refused because 100 > 24. The INT_MAX test holds however high the bound is set, as
    // the sizes are later cast to int.
    if (size > maxTotalSize - total || size >= INT_MAX) {
        qWarning("QZip: %s (%lld bytes) passes the limit of %lld bytes read from this archive",
                 qUtf8Printable(name), size, maxTotalSize);
        refuse(name, Refusal::TotalSize, Kind::Other, maxTotalSize);
        return false;
    }
    const Kind kind = kinds.value(name, Kind::Other);
    // a score document is bounded by its size alone: the text of a long
    // score of rests compresses as well as any bomb
    if (kind != Kind::Document && maxRatio > 0 && size > CvZipReader::ratioFreeSize && size > maxRatio * compressedSize) {
        // With a ratio of 1000, 2097152 bytes out of 2000 are refused, being more than 2000000;
        // out of 2100 they pass.
        qWarning("QZip: %s inflates %lld bytes to %lld, more than %d times",
                 qUtf8Printable(name), compressedSize, size, maxRatio);
        refuse(name, Refusal::Ratio, Kind::Other, maxRatio);
        return false;
    }
    if (kind == Kind::Document) {
        if (size > CvZipReader::documentMaxSize) {
            qWarning("QZip: the score document %s (%lld bytes) passes the limit of %lld bytes",
                     qUtf8Printable(name), size, CvZipReader::documentMaxSize);
            refuse(name, Refusal::EntrySize, kind, CvZipReader::documentMaxSize);
            return false;
        }
    } else if (kind == Kind::Picture) {
        // A picture of 33 MiB stored in 2 MiB is refused, as 33 > 16 * 2; one of exactly 32 MiB is
        // not tested here at all.
        if (size > CvZipReader::pictureRatioFreeSize && size > CvZipReader::pictureMaxRatio * compressedSize) {
            qWarning("QZip: the picture %s inflates %lld bytes to %lld, more than %d times",
                     qUtf8Printable(name), compressedSize, size, CvZipReader::pictureMaxRatio);
            refuse(name, Refusal::Ratio, kind, CvZipReader::pictureMaxRatio);
            return false;
        }
        if (size > CvZipReader::picturesMaxTotalSize - pictures) {
            qWarning("QZip: the picture %s (%lld bytes) passes the limit of %lld bytes for all pictures",
                     qUtf8Printable(name), size, CvZipReader::picturesMaxTotalSize);
            refuse(name, Refusal::TotalSize, kind, CvZipReader::picturesMaxTotalSize);
            return false;
        }
    }
    return true;
}

// stored is what withinLimits takes as the compressed size, so an exaggerated size in the header
// cannot loosen the ratio bounds.
bool CvZipReaderPrivate::locateData(const FileHeader& header, QByteArray& local, qint64& dataStart, qint64& stored)
{
    const qint64 start = header.h.offsetLocalHeader();
    device->seek(start);
    local = device->read(CentralFileHeader::localSize);
    if (local.size() < CentralFileHeader::localSize
        || CentralFileHeader::read32(local.constData()) != CentralFileHeader::localSignature) {
        return false;
    }
    // Name and extra field lengths are taken from the local header, because its extra field may
    // differ in length from the one in the central directory.
    const int skip = CentralFileHeader::read16(local.constData() + 26) + CentralFileHeader::read16(local.constData() + 28);
    dataStart = start + CentralFileHeader::localSize + skip;
    // never more than the device holds, whatever the header claims
    stored = qMin<qint64>(header.h.compressedSize(), qMax<qint64>(0, device->size() - dataStart));
    return true;
}

// An empty result stands for each failure as well as for an entry that is really empty; callers
// compare with the declared size to tell them apart.
QByteArray CvZipReaderPrivate::entryData(const FileHeader& header)
{
    const QString name = QString::fromUtf8(header.fileName);
    const int versionNeeded = header.h.versionNeeded();
    // Version 20, meaning 2.0, covers stored and deflated entries; later ones need features that
    // are not handled here.
    if (versionNeeded > 20) {
        qWarning("CvZip: entry needs zip version %d to be extracted", versionNeeded);
        return QByteArray();
    }
    QByteArray local;
    qint64 dataStart = 0;
    qint64 compressedSize = 0;
    if (!locateData(header, local, dataStart, compressedSize)) {
        qWarning("QZip: the local header of %s cannot be read", qUtf8Printable(name));
        return QByteArray();
    }
    // Flags and method come from the local header, but sizes and CRC-32 from the central
    // directory: a local header may leave those at zero when they follow the data.
    const int localFlags = CentralFileHeader::read16(local.constData() + 6);
    const int method = CentralFileHeader::read16(local.constData() + 8);
    if (localFlags & 1) {
        qWarning("QZip: Unsupported encryption method is needed to extract the data.");
        return QByteArray();
    }
    if (method != 0 && method != 8) {
        qWarning("QZip: Unsupported compression method %d is needed to extract the data.", method);
        return QByteArray();
    }
    const qint64 size = header.h.uncompressedSize();
    // Has to come before reading and inflating, which allocate memory by these sizes.
    if (!withinLimits(name, size, compressedSize, totalRead, picturesRead)) {
        return QByteArray();
    }
    device->seek(dataStart);
    const QByteArray compressed = device->read(compressedSize);

    // A stored entry is cut to its declared size; a shorter one fails the size test below.
    QByteArray data = method == 0 ? compressed.left(int(size)) : inflateZipData(compressed, size, name);
    const quint32 crc = quint32(crc32(0, reinterpret_cast<const Bytef*>(data.constData()), uInt(data.size())));
    if (crc != header.h.crc() || data.size() != size) {
        qWarning("QZip: %s is damaged: its CRC-32 or size does not match", qUtf8Printable(name));
        return QByteArray();
    }
    // Counted only after the checks, so a damaged entry uses up none of the bounds.
    totalRead += data.size();
    if (kinds.value(name) == CvZipReader::EntryKind::Picture) {
        picturesRead += data.size();
    }
    return data;
}

CvZipReader::CvZipReader(const QString& fileName, QIODevice::OpenMode mode)
{
    QFile* f = new QFile(fileName);
    const Status s = Status(CvZipPrivate::openFile(*f, mode));
    // The private object is made even if opening failed, because the other methods use d and its
    // device without a test; status tells of the failure.
    d.reset(new CvZipReaderPrivate(f, true));
    d->status = s;
}

CvZipReader::CvZipReader(QIODevice* device)
    : d(new CvZipReaderPrivate(device, false))
{
}

CvZipReader::~CvZipReader()
{
    // Closes the caller's device too, though only an owned one is deleted afterwards with d.
    close();
}

QIODevice* CvZipReader::device() const
{
    return d->device;
}

bool CvZipReader::isReadable() const
{
    return d->device->isReadable();
}

bool CvZipReader::exists() const
{
    QFile* f = qobject_cast<QFile*>(d->device);
    return f ? f->exists() : true;
}

CvZipReader::Status CvZipReader::status() const
{
    return d->status;
}

QVector<CvZipReader::FileInfo> CvZipReader::fileInfoList() const
{
    d->scanFiles();
    QVector<FileInfo> files;
    files.reserve(d->fileHeaders.size());
    for (int i = 0; i < d->fileHeaders.size(); ++i) {
        FileInfo fi;
        // Entries that cannot be interpreted are listed as well, so an index here is the same as
        // in fileHeaders; extractAll depends on that.
        d->fillFileInfo(i, fi);
        files.append(fi);
    }
    return files;
}

int CvZipReader::count() const
{
    d->scanFiles();
    return d->fileHeaders.size();
}

CvZipReader::FileInfo CvZipReader::entryInfoAt(int index) const
{
    d->scanFiles();
    FileInfo fi;
    // An index out of range gives a FileInfo for which isValid is false.
    if (index >= 0 && index < d->fileHeaders.size()) {
        d->fillFileInfo(index, fi);
    }
    return fi;
}

QByteArray CvZipReader::fileData(const QString& fileName) const
{
    d->scanFiles();
    for (const FileHeader& header : d->fileHeaders) {
        // Compares the name as stored, without the trimming that fillFileInfo does for filePath.
        // Of duplicates the first is used, even if it cannot be read.
        if (QString::fromUtf8(header.fileName) == fileName) {
            return d->entryData(header);
        }
    }
    return QByteArray();
}

namespace {

// path lies in dir or below; both clean and absolute
bool zipPathInside(const QString& path, const QString& dir)
{
    // The added slash keeps "/out2/a" from counting as inside "/out"; the root "/" already ends
    // with one.
    return path == dir || path.startsWith(dir.endsWith('/') ? dir : dir + '/');
}

// Creates the folder dir unless it exists, after checking that the part of
// it that exists already leads nowhere outside base (through a link).
bool makeZipFolderInside(const QString& dir, const QString& canonicalBase)
{
    QString existing = dir;
    // Climbs to the nearest ancestor that exists, since only an existing path can be resolved
    // through its links.
    while (!QFileInfo::exists(existing)) {
        existing = QFileInfo(existing).path();
    }
    // If "/out/sub" is a link to "/tmp", making "/out/sub/x" resolves to "/tmp" and is refused
    // before mkpath follows the link.
    if (!zipPathInside(QFileInfo(existing).canonicalFilePath(), canonicalBase)) {
        qWarning("QZip: %s lies outside %s", qUtf8Printable(dir), qUtf8Printable(canonicalBase));
        return false;
    }
    return QDir().mkpath(dir);
}

}  // namespace

// On false, whatever was written before the failure stays on disk.
bool CvZipReader::extractAll(const QString& destinationDir) const
{
    const QString base = QDir::cleanPath(QDir(destinationDir).absolutePath());
    const QVector<FileInfo> files = fileInfoList();

    // every target and link destination is checked before anything is written
    QVector<QString> targets(files.size());
    QVector<QString> linkTargets(files.size());
    for (int i = 0; i < files.size(); ++i) {
        const FileInfo& fi = files[i];
        // Targets of skipped entries stay empty, which the later passes take as the sign to pass
        // over them.
        if (!fi.isValid() || fi.filePath.isEmpty()) {
            continue;
        }
        // Cleaning resolves ".." within the path: "a/../../b" under "/out" becomes "/b" and is
        // refused.
        targets[i] = QDir::cleanPath(base + '/' + fi.filePath);
        if (!zipPathInside(targets[i], base)) {
            qWarning("QZip: %s would be written outside %s", qUtf8Printable(fi.filePath), qUtf8Printable(base));
            return false;
        }
        if (fi.isSymLink) {
            // A link entry holds its destination as its data. It is kept for the second pass, so
            // the entry is read and counted only once.
            linkTargets[i] = QFile::decodeName(d->entryData(d->fileHeaders[i]));
            if (linkTargets[i].isEmpty()) {
                return false;
            }
            // A relative destination starts at the link's own folder: "../../x" in the link
            // "/out/a/l" leads to "/x", outside "/out".
            const QString dest = QDir::isAbsolutePath(linkTargets[i])
                                 ? linkTargets[i] : QFileInfo(targets[i]).path() + '/' + linkTargets[i];
            if (!zipPathInside(QDir::cleanPath(dest), base)) {
                qWarning("QZip: the link %s points outside %s", qUtf8Printable(fi.filePath), qUtf8Printable(base));
                return false;
            }
        }
    }
    if (!QDir().mkpath(base)) {
        return false;
    }
    // Only works once the folder exists, as canonicalFilePath is empty for a missing path.
    const QString canonicalBase = QFileInfo(base).canonicalFilePath();

    for (int i = 0; i < files.size(); ++i) {
        if (files[i].isDir && !targets[i].isEmpty()) {
            if (!makeZipFolderInside(targets[i], canonicalBase) || !QFile::setPermissions(targets[i], files[i].permissions)) {
                return false;
            }
        }
    }
    // Links come before files, so the checks in the file pass see them in place. QFile::link does
    // not replace an existing file or link; extraction fails then.
    for (int i = 0; i < files.size(); ++i) {
        if (files[i].isSymLink && !targets[i].isEmpty()) {
            if (!makeZipFolderInside(QFileInfo(targets[i]).path(), canonicalBase)
                || !QFile::link(linkTargets[i], targets[i])) {
                return false;
            }
        }
    }
    for (int i = 0; i < files.size(); ++i) {
        const FileInfo& fi = files[i];
        if (!fi.isFile || targets[i].isEmpty()) {
            continue;
        }
        if (!makeZipFolderInside(QFileInfo(targets[i]).path(), canonicalBase)) {
            return false;
        }
        // an existing link of that name must not lead the file outside
        const QFileInfo targetInfo(targets[i]);
        // Opening would write through the link. One whose destination is missing has an empty
        // canonical path and is refused too.
        if (targetInfo.isSymLink() && !zipPathInside(targetInfo.canonicalFilePath(), canonicalBase)) {
            qWarning("QZip: %s would be written outside %s", qUtf8Printable(fi.filePath), qUtf8Printable(base));
            return false;
        }
        QFile f(targets[i]);
        if (!f.open(QIODevice::WriteOnly)) {
            return false;
        }
        const QByteArray data = d->entryData(d->fileHeaders[i]);
        // entryData gives nothing on failure, which differs from the declared size unless the file
        // is really empty; an empty file is thus still created.
        if (data.size() != fi.size || f.write(data) != data.size()) {
            return false;
        }
        f.setPermissions(fi.permissions);
        f.close();
    }
    return true;
}

void CvZipReader::close()
{
    d->device->close();
}

void CvZipReader::setMaxTotalSize(qint64 bytes)
{
    // Bytes given out earlier stay counted against the new bound.
    d->maxTotalSize = bytes;
}

qint64 CvZipReader::maxTotalSize() const
{
    return d->maxTotalSize;
}

void CvZipReader::setScoreLimits()
{
    // Replaces all three bounds, so a stricter setMaxEntrySize must come after this call.
    d->maxEntrySize = scoreMaxEntrySize;
    d->maxTotalSize = scoreMaxTotalSize;
    d->maxRatio = scoreMaxRatio;
}

void CvZipReader::setMaxEntrySize(qint64 bytes)
{
    d->maxEntrySize = bytes;
}

qint64 CvZipReader::maxEntrySize() const
{
    return d->maxEntrySize;
}

int CvZipReader::maxRatio() const
{
    return d->maxRatio;
}

void CvZipReader::setEntryKind(const QString& fileName, EntryKind kind)
{
    // Replaces an earlier kind of that name, and entries sharing the name share the kind. Bytes
    // already counted are not sorted anew.
    d->kinds.insert(fileName, kind);
}

CvZipReader::Refusal CvZipReader::refusal() const
{
    return d->refusal;
}

QString CvZipReader::refusedEntry() const
{
    return d->refusedEntry;
}

QString CvZipReader::refusalMessage(const QString& archive) const
{
    const QString& entry = d->refusedEntry;
    const QString what = d->refusedKind == EntryKind::Document ? QObject::tr("The score document \"%1\"").arg(entry)
                         : d->refusedKind == EntryKind::Picture ? QObject::tr("The picture \"%1\"").arg(entry)
                                                                 : QObject::tr("The entry \"%1\"").arg(entry);
    // A ratio is shown as it is, a size in units of 1 << 20 bytes: documentMaxSize appears as 128.
    const QString limit = QString::number(d->refusal == Refusal::Ratio ? d->refusedLimit : d->refusedLimit >> 20);
    switch (d->refusal) {
    case Refusal::None:
        break;
    case Refusal::EntrySize:
        // The arg with several strings fills all places in one pass, so a "%2" inside an entry
        // name is not taken for a place marker.
        return QObject::tr("%1 of the %2 inflates to more than %3 MB.").arg(what, archive, limit);
    case Refusal::TotalSize:
        if (d->refusedKind == EntryKind::Picture) {
            return QObject::tr("The pictures of the %2 inflate to more than %3 MB in all, passed at \"%1\".")
                   .arg(entry, archive, limit);
        }
        return QObject::tr("The entries of the %2 inflate to more than %3 MB in all, passed at \"%1\".")
               .arg(entry, archive, limit);
    case Refusal::Ratio:
        return QObject::tr("%1 of the %2 is compressed more than %3 times.").arg(what, archive, limit);
    }
    return QString();
}

bool CvZipReader::entriesWithinLimits() const
{
    d->scanFiles();
    // Own totals starting at zero keep earlier reads out of the answer, and asking uses up none of
    // the reader's bounds. Only the recorded refusal changes.
    qint64 total = 0;
    qint64 pictures = 0;
    for (const FileHeader& header : d->fileHeaders) {
        QByteArray local;
        qint64 dataStart = 0;
        qint64 stored = 0;
        // an entry without data to read gives nothing out
        if (!d->locateData(header, local, dataStart, stored)) {
            continue;
        }
        const qint64 size = header.h.uncompressedSize();
        const QString name = QString::fromUtf8(header.fileName);
        if (!d->withinLimits(name, size, stored, total, pictures)) {
            return false;
        }
        total += size;
        if (d->kinds.value(name) == EntryKind::Picture) {
            pictures += size;
        }
    }
    return true;
}

QString CvZipReader::scoreLimitsRefusal(const QByteArray& archive, const QString& archiveName)
{
    // Declared before the reader, so it is destroyed after it; the reader's destructor still
    // closes it.
    QBuffer buffer;
    buffer.setData(archive);
    CvZipReader reader(&buffer);
    reader.setScoreLimits();
    QStringList files;
    // Run for the kinds it sets, without which the score document would fall under the ratio
    // bound; the list itself is not used.
    readRootFile(&reader, files);
    // entriesWithinLimits is evaluated first and records the refusal that the message describes.
    return reader.entriesWithinLimits() ? QString() : reader.refusalMessage(archiveName);
}

QString CvZipReader::entryFailure(const QString& entry, const QString& archive, const QString& missing) const
{
    // count is needed besides status, since a file that cannot be parsed as zip keeps NoError and
    // just has no entries.
    if (!isReadable() || status() != NoError || count() == 0) {
        return QObject::tr("The %1 is not a readable zip archive.").arg(archive);
    }
    for (const FileInfo& fi : fileInfoList()) {
        // Matches the trimmed path of the listing. A refusal for size is not looked up here;
        // refusalMessage words that.
        if (fi.filePath == entry) {
            if (fi.size == 0) {
                return QObject::tr("The entry \"%1\" of the %2 is empty.").arg(entry, archive);
            }
            return QObject::tr("The entry \"%1\" of the %2 is damaged: its checksum or size does not match, or it "
                               "needs a compression or encryption that is not supported.")
                   .arg(entry, archive);
        }
    }
    return missing;
}

}  // namespace Cv
