// Plain and compressed MusicXML files.

#include "exportmusicxml.h"

#include <QBuffer>
#include <QFileInfo>

#include "file/cvzipwriter.h"
#include "file/safefilewriter.h"
#include "xmlwriter.h"

namespace Cv {

bool saveXml(Score* score, QIODevice* device)
{
    ExportMusicXml em(score);
    em.write(device);
    return true;
}

bool saveXml(Score* score, const QString& name)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    saveXml(score, &buffer);
    return SafeFileWriter::writeFile(name, buffer.data());
}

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
    xml.flush();
    zip.addFile("META-INF/container.xml", cbuf.data());

    QBuffer dbuf;
    dbuf.open(QIODevice::ReadWrite);
    ExportMusicXml em(score);
    em.write(&dbuf);
    zip.addFile(name, dbuf.data());
}

bool saveMxl(Score* score, QIODevice* device)
{
    CvZipWriter zip(device);
    writeMxlContainer(score, zip, "score.xml");
    zip.close();
    return zip.status() == CvZipWriter::NoError;
}

bool saveMxl(Score* score, const QString& name)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    CvZipWriter zip(&buffer);
    writeMxlContainer(score, zip, QFileInfo(name).completeBaseName() + ".xml");
    zip.close();
    return zip.status() == CvZipWriter::NoError && SafeFileWriter::writeFile(name, buffer.data());
}

}  // namespace Cv
