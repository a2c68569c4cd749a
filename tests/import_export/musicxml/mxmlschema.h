#ifndef CV_TEST_MXMLSCHEMA_H
#define CV_TEST_MXMLSCHEMA_H

// A MusicXML text checked against the published MusicXML schema of the shared
// folder with xmllint, the schema's imports read from beside it.

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace CvTest {

// The schema written into dir with its imports beside it, for xmllint
// without the network: the schema file's path.
inline QString localMxmlSchema(const QTemporaryDir& dir)
{
    for (const char* f : { "xml.xsd", "xlink.xsd" }) {
        QFile::copy(QString(MUSICXML_SCHEMA_DIR) + "/" + f, dir.filePath(f));
    }
    QFile in(QString(MUSICXML_SCHEMA_DIR) + "/musicxml.xsd");
    in.open(QIODevice::ReadOnly);
    QByteArray schema = in.readAll();
    schema.replace("http://www.musicxml.org/xsd/xml.xsd", "xml.xsd");
    schema.replace("http://www.musicxml.org/xsd/xlink.xsd", "xlink.xsd");
    QFile out(dir.filePath("musicxml.xsd"));
    out.open(QIODevice::WriteOnly);
    out.write(schema);
    return out.fileName();
}

// xmllint's complaints about a MusicXML text; empty when it is valid.
inline QString mxmlSchemaErrors(const QByteArray& xml)
{
    QTemporaryDir dir;
    const QString schema = localMxmlSchema(dir);
    QFile doc(dir.filePath("score.xml"));
    doc.open(QIODevice::WriteOnly);
    doc.write(xml);
    doc.close();
    QProcess p;
    p.start("xmllint", { "--noout", "--nonet", "--schema", schema, doc.fileName() });
    if (!p.waitForFinished(60000)) {
        return "xmllint did not run";
    }
    return p.exitCode() == 0 ? QString() : QString::fromUtf8(p.readAllStandardError());
}

}  // namespace CvTest

#endif
