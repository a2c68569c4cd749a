/*
 * Saves a score to a file, either as a plain document or as a zip container with the document, its
 * pictures, a thumbnail and audio. The text itself comes from Score::saveFile() on a device. The
 * functions here build the complete result in memory first and then pass it to SafeFileWriter, so
 * a score that cannot be written out leaves the old file alone. MasterScore::saveFile() saves the
 * score under its own name and adds the backup and the saved state; the overloads taking a
 * QFileInfo write copies and leave that state alone. Failures in writing leave their text in
 * Canzo::lastError.
 */
#include "model/masterscore.h"

#include <QBuffer>
#include <QDir>
#include <QFileDevice>
#include <QImage>
#include <QObject>

#include "playback/audio.h"
#include "core/canzo.h"
#include "file/cvzipreader.h"
#include "file/cvzipwriter.h"
#include "file/deflatingdevice.h"
#include "file/imagestore.h"
#include "file/imagestoreitem.h"
#include "file/safefilewriter.h"
#include "model/movements.h"
#include "prefs/preferences.h"
#include "undo/undo.h"
#include "xmlwriter.h"

namespace Cv {

namespace {

// The pictures that go into the container of score's file: those used by
// any movement of it or any of their part scores, in the store's order.
std::vector<ImageStoreItem*> picturesOfFile(Score* score)
{
    // A master's file holds its movements and their part scores, so the pictures of all of them
    // count; a part score is saved with its own alone.
    QList<Score*> scores;
    if (score->isMaster()) {
        for (MasterScore* ms : *score->movements()) {
            scores += ms->scoreList();
        }
    } else {
        scores.append(score);
    }
    std::vector<ImageStoreItem*> pictures;
    for (ImageStoreItem* item : imageStore) {
        for (const Score* s : scores) {
            if (item->isUsed(s)) {
                pictures.push_back(item);
                // One user is enough; going on would list the picture once for each score that
                // uses it.
                break;
            }
        }
    }
    return pictures;
}

// The own score's file, which a read-only score never overwrites.
bool isOwnFileOfReadOnly(const Score* score, const QFileInfo& info)
{
    // (QFileInfo's own comparison takes any two missing files for the same)
    const QFileInfo& own = score->masterScore()->fileInfo();
    // The second comparison catches another path to the same existing file.
    return score->readOnly() && (info.absoluteFilePath() == own.absoluteFilePath() || (info.exists() && info == own));
}

// Replaces the file at path with data; false with Canzo::lastError set.
bool writeScoreFile(const QString& path, const QByteArray& data)
{
    SafeFileWriter w(path);
    if (!w.write(data)) {
        // In the write format the path is filled in now and "%1" is put back for the error, which
        // message() adds.
        Canzo::lastError = w.message(QObject::tr("Open File\n%1\nfailed: %2"), path,
                                     QObject::tr("Save File failed: %1: %2").arg(path, "%1"));
        return false;
    }
    return true;
}

// Every suffix but "cvcx" names a container.
bool namesPlainDocument(const QFileInfo& info)
{
    // A name without a suffix therefore counts as a container as well.
    return info.suffix().compare("cvcx", Qt::CaseInsensitive) == 0;
}

}  // namespace

bool Score::saveFile(QFileInfo& info, bool selectedOnly)
{
    if (isOwnFileOfReadOnly(this, info)) {
        return false;
    }
    if (info.suffix().isEmpty()) {
        info.setFile(info.filePath() + ".cvcx");
    }
    // a copy named as a container is one; any other name gets the plain document
    if (info.suffix().compare("cvcz", Qt::CaseInsensitive) == 0) {
        return saveCompressedFile(info, selectedOnly, true);
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // The file is not touched unless the whole document has been made in the buffer.
    return saveFile(&buffer, false, selectedOnly) && writeScoreFile(info.filePath(), buffer.data());
}

bool Score::saveCompressedFile(QFileInfo& info, bool selectedOnly, bool withThumbnail)
{
    if (isOwnFileOfReadOnly(this, info)) {
        return false;
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // The document inside is named after the container: "song.cvcz" holds "song.cvcx".
    return saveCompressedFile(&buffer, info.completeBaseName() + ".cvcx", selectedOnly, withThumbnail)
           && writeScoreFile(info.filePath(), buffer.data());
}

// Builds the archive in zip and copies it to device as the last step, so a failure before that
// leaves device unwritten. The picture list is made once and used twice, which keeps the names in
// container.xml in step with the entries added below.
bool Score::saveCompressedFile(QIODevice* device, const QString& entryName, bool selectedOnly, bool withThumbnail)
{
    // made in memory first: what the reader would refuse is not written
    QBuffer zip;
    zip.open(QIODevice::WriteOnly);
    CvZipWriter uz(&zip);
    const std::vector<ImageStoreItem*> pictures = picturesOfFile(this);

    QBuffer description;
    description.open(QIODevice::WriteOnly);
    {
        // The block ends the writer's life before description.data() is read, so no text is still
        // held in it.
        XmlWriter xml(this, &description);
        xml.header();
        xml.stag("container");
        xml.stag("rootfiles");
        xml.tagE(QString("rootfile full-path=\"%1\"").arg(XmlWriter::xmlString(entryName)));
        for (const ImageStoreItem* item : pictures) {
            xml.tag("file", "Pictures/" + item->hashName());
        }
        xml.etag();
        xml.etag();
    }
    uz.addFile("META-INF/container.xml", description.data());

    {
        // the text is deflated as it is written, never held whole: a long
        // score's text is many times its deflated size
        DeflatingDevice document;
        // The true asks for container mode, in which writeMovement() also writes what belongs to
        // the audio entry added further down. On failure saveFile() has set the error text.
        if (!saveFile(&document, true, selectedOnly)) {
            return false;
        }
        // finish() has to come before deflated(), crc() and written() are read, as the stream is
        // complete only then.
        if (!document.finish()) {
            Canzo::lastError = QObject::tr("Save File failed: %1").arg(QObject::tr("the score could not be compressed"));
            return false;
        }
        uz.addDeflatedFile(entryName, document.deflated(), document.crc(), document.written());
    }

    for (const ImageStoreItem* item : pictures) {
        uz.addFile("Pictures/" + item->hashName(), item->buffer());
    }
    // A score without pages has nothing to draw and simply gets no thumbnail.
    if (withThumbnail && !pages().isEmpty()) {
        QBuffer png;
        png.open(QIODevice::WriteOnly);
        createThumbnail().save(&png, "PNG");
        uz.addFile("Thumbnails/thumbnail.png", png.data());
    }
    const Audio* audio = masterScore()->audio();
    // The audio belongs to the master score; a part score saved by itself goes without, although
    // its master has one.
    if (isMaster() && audio) {
        uz.addFile("audio.ogg", audio->data());
    }
    // A zip archive ends with its directory, so zip holds a complete archive only after close(),
    // and the status is tested after that.
    uz.close();
    if (uz.status() != CvZipWriter::NoError) {
        Canzo::lastError = QObject::tr("Save File failed: %1").arg(zip.errorString());
        return false;
    }
    // The finished archive is held against the reader's own limits while the old file is still in
    // place.
    const QString refusal = CvZipReader::scoreLimitsRefusal(zip.data(), QObject::tr("compressed score file"));
    if (!refusal.isEmpty()) {
        Canzo::lastError = QObject::tr("The score was not saved: the file could not be opened again.\n%1").arg(refusal);
        return false;
    }
    // The first write to the caller's device.
    if (!CvZipWriter::writeArchive(device, zip.data())) {
        Canzo::lastError = QObject::tr("Save File failed: %1").arg(device->errorString());
        return false;
    }
    return true;
}

// Works in the order check, build, back up, replace, and only then marks the score as saved. Each
// early return leaves the undo stack and the saved-once mark as they were, so after a failed save
// the score still counts as changed and the backup is still due.
bool MasterScore::saveFile(bool makeBackup)
{
    if (readOnly()) {
        return false;
    }
    const QString path = _fileInfo.filePath();
    // SafeFileWriter tests this again; asking here spares the work of writing out a score that
    // cannot be stored.
    if (SafeFileWriter::isLocked(path)) {
        Canzo::lastError = QObject::tr("The following file is locked: \n%1 \n\nTry saving to a different location.")
                           .arg(path);
        return false;
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // Score:: is spelled out because MasterScore's own saveFile(bool) would hide the overload that
    // takes a device.
    const bool written = namesPlainDocument(_fileInfo)
                         ? Score::saveFile(&buffer, false, false)
                         : saveCompressedFile(&buffer, _fileInfo.completeBaseName() + ".cvcx", false, true);
    if (!written) {
        return false;
    }

    // the file as it was when the score was opened, kept once
    QString backup;
    // Once a save has succeeded, the file on disk is no longer the one that was opened, and
    // another backup would overwrite the opened state with a later one.
    if (!savedOnce() && makeBackup && _fileInfo.exists()) {
        const QString folder = _fileInfo.absolutePath();
        const QString backupFolder = QDir::cleanPath(folder + "/" + preferences.getString("application/backup/subfolder"));
        if (!QDir(backupFolder).exists()) {
            QDir().mkpath(backupFolder);
        }
        // "song.cvcz" is kept as ".song.cvcz,".
        const QString backupName = "." + _fileInfo.fileName() + ",";
        // With backups in a folder of their own, one of the same name beside the score is removed.
        // When both folders are the same, that path is the backup itself, which replace() clears.
        if (QDir(backupFolder) != QDir(folder)) {
            QFile::remove(folder + "/" + backupName);
        }
        backup = backupFolder + "/" + backupName;
    }

    SafeFileWriter w(path);
    if (!w.write(buffer.data(), backup)) {
        Canzo::lastError = w.message(QObject::tr("Open Temp File\n%1\nfailed: %2"), w.tempPath(),
                                     QObject::tr("Save File failed: %1: %2").arg(path, "%1"));
        return false;
    }
    if (!backup.isEmpty()) {
        _backupInfo = QFileInfo(backup);
    }
    undoStack()->setClean();
    setSavedOnce(true);
    // QFileInfo caches what it read, so size and time would still be those of the replaced file.
    _fileInfo.refresh();
    update();
    return true;
}

}  // namespace Cv
