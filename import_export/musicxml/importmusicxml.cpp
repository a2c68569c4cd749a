// The entry points of the MusicXML reader: plain and compressed files,
// schema validation and the two reader passes.

#include "importmusicxml.h"

#include <QBuffer>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QObject>
#include <QXmlStreamReader>

#include "canzo.h"
#include "file/cvzipreader.h"
#include "masterscore.h"
#include "musicxmlparserpass1.h"
#include "musicxmlparserpass2.h"
#include "mxmllogger.h"
#include "scoreload.h"
#include "validatormessagehandler.h"
#include "xmlschemavalidator.h"

namespace Cv {

namespace {

// The first root file named in a container document; empty when none.
QString rootFileOf(const QDomDocument& container)
{
    for (QDomElement e = container.documentElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (e.tagName() != "container") {
            continue;
        }
        for (QDomElement rfs = e.firstChildElement(); !rfs.isNull(); rfs = rfs.nextSiblingElement()) {
            if (rfs.tagName() != "rootfiles") {
                continue;
            }
            for (QDomElement rf = rfs.firstChildElement(); !rf.isNull(); rf = rf.nextSiblingElement()) {
                if (rf.tagName() == "rootfile" && !rf.attribute("full-path").isEmpty()) {
                    return rf.attribute("full-path");
                }
            }
        }
    }
    return QString();
}

// Why the zip refused an entry for its size; empty when it did not.
QString sizeRefusal(const CvZipReader& uz)
{
    switch (uz.refusal()) {
    case CvZipReader::Refusal::None:
        break;
    case CvZipReader::Refusal::Ratio:
        return QObject::tr("The entry \"%1\" of the compressed MusicXML file is compressed more than %2 times.")
               .arg(uz.refusedEntry()).arg(uz.maxRatio());
    case CvZipReader::Refusal::EntrySize:
    case CvZipReader::Refusal::TotalSize:
        return QObject::tr("The entry \"%1\" of the compressed MusicXML file inflates to more than %2 MB.")
               .arg(uz.refusedEntry()).arg(qMin(uz.maxEntrySize(), uz.maxTotalSize()) >> 20);
    }
    return QString();
}

// The embedded schema with its imports pointing at the resources beside it.
QByteArray embeddedSchema(QFile& schemaFile)
{
    QByteArray data;
    while (!schemaFile.atEnd()) {
        QString line = QString::fromUtf8(schemaFile.readLine());
        if (line.endsWith('\n')) {
            line.chop(1);
        }
        if (line.contains("xs:import")) {
            line.replace("http://www.musicxml.org/xsd", "qrc:///schema");
        }
        data += line.toUtf8() + '\n';
    }
    return data;
}

}  // namespace

ScoreFileError importMusicXMLfromBuffer(Score* score, const QString&, QIODevice* dev)
{
    MxmlLogger logger;
    logger.setLoggingLevel(MxmlLogger::MXML_ERROR);
    dev->seek(0);
    MusicXMLParserPass1 pass1(score, &logger);
    const ScoreFileError res = pass1.parse(dev);
    if (res != ScoreFileError::NoError) {
        return res;
    }
    dev->seek(0);
    MusicXMLParserPass2 pass2(score, pass1, &logger);
    return pass2.parse(dev);
}

ScoreFileError validateAndImportMusicXml(Score* score, const QString& name, QIODevice* dev)
{
    ValidatorMessageHandler messageHandler;
    QFile schemaFile(":/schema/musicxml.xsd");
    if (!schemaFile.open(QIODevice::ReadOnly | QIODevice::Text)) {
        Canzo::lastError = QObject::tr("Internal error: Could not open resource musicxml.xsd\n");
        return ScoreFileError::BadFormat;
    }
    // nothing the document names is loaded: only the schema's own imports
    const XmlSchemaValidator validator(embeddedSchema(schemaFile));
    if (!validator.isValid()) {
        Canzo::lastError = QObject::tr("Internal error: MusicXML schema is invalid\n");
        return ScoreFileError::BadFormat;
    }

    if (!validator.validate(dev, &messageHandler)) {
        Canzo::lastError = QObject::tr("File '%1' is not a valid MusicXML file").arg(name);
        if (!Canzo::noGui) {
            QMessageBox box;
            box.setIcon(QMessageBox::Question);
            box.setText(Canzo::lastError);
            box.setInformativeText(QObject::tr("Do you want to try to load this file anyway?"));
            box.setDetailedText(messageHandler.getErrors());
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.setDefaultButton(QMessageBox::No);
            if (box.exec() != QMessageBox::Yes) {
                return ScoreFileError::UserAbort;
            }
        }
    }
    return importMusicXMLfromBuffer(score, name, dev);
}

ScoreFileError importMusicXml(MasterScore* score, const QString& name)
{
    ScoreLoad sl;
    if (!QFileInfo::exists(name)) {
        return ScoreFileError::NotFound;
    }
    QFile xmlFile(name);
    if (!xmlFile.open(QIODevice::ReadOnly)) {
        Canzo::lastError = QObject::tr("Could not open MusicXML file\n%1").arg(name);
        return ScoreFileError::OpenError;
    }
    return validateAndImportMusicXml(score, name, &xmlFile);
}

ScoreFileError importMusicXml(MasterScore* score, QIODevice* dev, const QString& name)
{
    ScoreLoad sl;
    if (!dev->open(QIODevice::ReadOnly)) {
        Canzo::lastError = QObject::tr("Could not open MusicXML file\n%1").arg(name);
        return ScoreFileError::OpenError;
    }
    return validateAndImportMusicXml(score, name, dev);
}

ScoreFileError importCompressedMusicXml(MasterScore* score, const QString& name)
{
    if (!QFileInfo::exists(name)) {
        return ScoreFileError::NotFound;
    }
    QFile mxlFile(name);
    if (!mxlFile.open(QIODevice::ReadOnly)) {
        Canzo::lastError = QObject::tr("Could not open compressed MusicXML file\n%1").arg(name);
        return ScoreFileError::OpenError;
    }
    CvZipReader uz(&mxlFile);
    uz.setScoreLimits();
    uz.setMaxTotalSize(mxlMaxDocumentSize);
    const QByteArray containerData = uz.fileData("META-INF/container.xml");
    QString why = sizeRefusal(uz);
    if (!why.isEmpty()) {
        Canzo::lastError = why;
        return ScoreFileError::BadFormat;
    }

    QXmlStreamReader containerReader(containerData);
    QDomDocument container;
    QString err;
    int line = 0;
    int column = 0;
    if (!container.setContent(&containerReader, false, &err, &line, &column)) {
        Canzo::lastError = QObject::tr("Error reading container.xml at line %1 column %2: %3\n")
                           .arg(line).arg(column).arg(err);
        return ScoreFileError::BadFormat;
    }
    const QString rootFile = rootFileOf(container);
    if (rootFile.isEmpty()) {
        Canzo::lastError = QObject::tr("Can't find rootfile\n%1").arg(name);
        return ScoreFileError::BadFormat;
    }

    QByteArray data = uz.fileData(rootFile);
    why = sizeRefusal(uz);
    if (!why.isEmpty()) {
        Canzo::lastError = why;
        return ScoreFileError::BadFormat;
    }
    if (data.isEmpty()) {
        Canzo::lastError = QObject::tr("The compressed MusicXML file has no document \"%1\"").arg(rootFile);
        return ScoreFileError::BadFormat;
    }
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    return validateAndImportMusicXml(score, name, &buffer);
}

}  // namespace Cv
