// Plain and compressed MusicXML files.

#include "exportmusicxml.h"

#include <QBuffer>
#include <QFileInfo>
#include <QObject>

#include "core/canzo.h"
#include "file/cvzipreader.h"
#include "file/cvzipwriter.h"
#include "file/safefilewriter.h"
#include "file/xmlwriter.h"

namespace Cv {

bool saveXml(Score* score, QIODevice* device)
{
    ExportMusicXml em(score);
    em.write(device);
    return true;
}

bool saveXml(Score* score, const QString& name)
{
    // The document is built in memory first, so the named file is not touched until the text is
    // complete.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    saveXml(score, &buffer);
    return SafeFileWriter::writeFile(name, buffer.data());
}

// Adds two entries to the archive: the container file that points to the document, then the
// document itself. Both use the same name, or a reader could not find the document; it is escaped
// only inside the XML attribute.
void writeMxlContainer(Score* score, CvZipWriter& zip, const QString& name)
{
    QBuffer cbuf;
    cbuf.open(QIODevice::ReadWrite);
    XmlWriter xml(score);
    xml.setDevice(&cbuf);
    xml.setCodec("UTF-8");
    xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    xml.stag("container");
    xml.stag("rootfiles");
    xml.stag(QString("rootfile full-path=\"%1\"").arg(XmlWriter::xmlString(name)));
    xml.etag();
    xml.etag();
    xml.etag();
    // Pushes text still held by the writer into cbuf before its bytes are taken.
    xml.flush();
    zip.addFile("META-INF/container.xml", cbuf.data());

    QBuffer dbuf;
    dbuf.open(QIODevice::ReadWrite);
    ExportMusicXml em(score);
    em.write(&dbuf);
    zip.addFile(name, dbuf.data());
}

namespace {

// The container of score with the document under name, made in memory;
// empty, with Canzo::lastError set, when it cannot be made or the reader
// would refuse it.
QByteArray mxlContainer(Score* score, const QString& name)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    CvZipWriter zip(&buffer);
    writeMxlContainer(score, zip, name);
    // A ZIP archive ends with its directory, so it must be closed before the buffer is read.
    // Checking the status afterwards covers the close as well.
    zip.close();
    if (zip.status() != CvZipWriter::NoError) {
        Canzo::lastError = QObject::tr("Save File failed: %1").arg(buffer.errorString());
        return QByteArray();
    }
    // The finished bytes are held against the reader's own limits before anything reaches the
    // target.
    const QString refusal = CvZipReader::scoreLimitsRefusal(buffer.data(), QObject::tr("compressed MusicXML file"));
    if (!refusal.isEmpty()) {
        Canzo::lastError = QObject::tr("The score was not saved: the file could not be opened again.\n%1").arg(refusal);
        return QByteArray();
    }
    return buffer.data();
}

}  // namespace

bool saveMxl(Score* score, QIODevice* device)
{
    const QByteArray mxl = mxlContainer(score, "score.xml");
    if (mxl.isEmpty()) {
        return false;
    }
    if (!CvZipWriter::writeArchive(device, mxl)) {
        Canzo::lastError = QObject::tr("Save File failed: %1").arg(device->errorString());
        return false;
    }
    return true;
}

bool saveMxl(Score* score, const QString& name)
{
    // Only the last suffix is dropped: "a.b.mxl" holds "a.b.xml". When the container is empty,
    // writeFile is not called and the target stays as it was.
    const QByteArray mxl = mxlContainer(score, QFileInfo(name).completeBaseName() + ".xml");
    return !mxl.isEmpty() && SafeFileWriter::writeFile(name, mxl);
}

}  // namespace Cv
