// The entry points of the MusicXML reader: plain and compressed files,
// schema validation and the two reader passes.

#include "importmusicxml.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <exception>
#include <memory>
#include <system_error>
#include <thread>

#include "core/cantoviacore.h"
#include "core/canzo.h"
#include "file/cvzipreader.h"
#include "file/xmlentitycheck.h"
#include "file/xmltextcheck.h"
#include "model/masterscore.h"
#include "musicxmlparserpass1.h"
#include "musicxmlparserpass2.h"
#include "mxmllogger.h"
#include "mxmltokens.h"
#include "model/scoreload.h"
#include "model/segment.h"
#include "validatormessagehandler.h"
#include "xmlschemavalidator.h"

namespace Cv {

namespace {

// Elements may nest this deep in a container document; real ones nest four.
constexpr int maxContainerDepth = 64;

// The first root file named in a container document, read as a stream:
// container, rootfiles, rootfile. Empty when none; *error says why when the
// document cannot be read.
QString rootFileOf(const QByteArray& data, QString* error)
{
    static const char* const path[] = { "container", "rootfiles", "rootfile" };
    QXmlStreamReader e(data);
    int depth = 0;
    int matched = 0;   // how many of the outer elements are those of path
    QString found;
    while (!e.atEnd()) {
        const QXmlStreamReader::TokenType t = e.readNext();
        if (t == QXmlStreamReader::StartElement) {
            if (++depth > maxContainerDepth) {
                *error = QObject::tr("Error reading container.xml at line %1: elements nest more than %2 deep")
                         .arg(e.lineNumber()).arg(maxContainerDepth);
                return QString();
            }
            if (matched == depth - 1 && depth <= 3 && e.name() == path[depth - 1]) {
                matched = depth;
                if (depth == 3 && found.isEmpty()) {
                    found = e.attributes().value(QLatin1String("full-path")).toString();
                }
            }
        } else if (t == QXmlStreamReader::EndElement) {
            matched = qMin(matched, --depth);
        }
    }
    if (e.hasError()) {
        *error = QObject::tr("Error reading container.xml at line %1 column %2: %3")
                 .arg(e.lineNumber()).arg(e.columnNumber()).arg(e.errorString());
        return QString();
    }
    return found;
}

// Why the zip refused an entry for its size; empty when it did not.
QString sizeRefusal(const CvZipReader& uz)
{
    return uz.refusalMessage(QObject::tr("compressed MusicXML file"));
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

// The encoding a document's XML declaration names, and where its value
// stands; an empty name when the document does not start with a
// declaration in single-byte characters.
QString declaredEncoding(const QByteArray& head, int* from, int* to)
{
    static const QRegularExpression re("\\A(?:\\xEF\\xBB\\xBF)?<\\?xml[^>]*?\\sencoding\\s*=\\s*([\"'])([A-Za-z0-9._-]*)\\1");
    const QRegularExpressionMatch m = re.match(QString::fromLatin1(head));
    if (!m.hasMatch()) {
        return QString();
    }
    *from = m.capturedStart(2);
    *to = m.capturedEnd(2);
    return m.captured(2);
}

// A declaration of a two- or four-byte encoding on a document written in
// single bytes (no byte order mark, no NUL bytes) does not hold: the
// document is read as UTF-8, with a warning. Null when it holds.
std::unique_ptr<QBuffer> readAsUtf8IfMislabelled(QIODevice* dev, const QString& name, QByteArray* data)
{
    const QByteArray head = dev->peek(1024);
    int from = 0;
    int to = 0;
    const QString encoding = declaredEncoding(head.left(head.indexOf('>') + 1), &from, &to).toUpper();
    const bool wide = encoding.startsWith("UTF-16") || encoding.startsWith("UTF-32") || encoding.startsWith("UCS-2")
                      || encoding.startsWith("UCS-4") || encoding == "UNICODE";
    if (!wide || head.contains('\0')) {
        return nullptr;
    }
    *data = dev->readAll();
    data->replace(from, to - from, "UTF-8");
    qWarning("%s", qPrintable(QObject::tr("%1 declares the encoding %2 but is not written in it: read as UTF-8")
                              .arg(name, encoding)));
    auto buffer = std::make_unique<QBuffer>(data);
    buffer->open(QIODevice::ReadOnly);
    return buffer;
}

// The document's tokens for both passes, read on a thread from now on; none
// for a document so long that each pass reads it on its own.
std::unique_ptr<MxmlTokens> startReading(const QByteArray& document)
{
    if (document.size() > MxmlTokens::maxRecordedBytes) {
        return nullptr;
    }
    return std::make_unique<MxmlTokens>(document);
}

// The tokens of the file read ahead, with its bytes.
struct ReadAhead {
    QByteArray document;
    std::unique_ptr<MxmlTokens> tokens;
};

ReadAhead& readAhead()
{
    static ReadAhead ahead;
    return ahead;
}

// The tokens read ahead when they are of the document; the document's own
// reading from now on else.
std::unique_ptr<MxmlTokens> tokensOf(const QByteArray& document)
{
    ReadAhead& ahead = readAhead();
    std::unique_ptr<MxmlTokens> tokens = std::move(ahead.tokens);
    const bool same = tokens && ahead.document == document;
    ahead.document.clear();
    return same ? std::move(tokens) : startReading(document);
}

// Both passes, over the tokens when there are any, else over the device.
ScoreFileError readPasses(Score* score, QIODevice* dev, MxmlTokens* tokens)
{
    MxmlLogger logger;
    logger.setLoggingLevel(MxmlLogger::MXML_ERROR);
    QString firstError;
    logger.setSink([&firstError](const QString& line) {
        if (firstError.isEmpty()) {
            firstError = line.trimmed();
        }
    });
    dev->seek(0);
    MusicXMLParserPass1 pass1(score, &logger);
    const ScoreFileError res = tokens ? pass1.parse(tokens) : pass1.parse(dev);
    if (res != ScoreFileError::NoError) {
        return res;
    }
    dev->seek(0);
    MusicXMLParserPass2 pass2(score, pass1, &logger);
    const ScoreFileError res2 = tokens ? pass2.parse(tokens) : pass2.parse(dev);
    if (res2 != ScoreFileError::NoError) {
        return res2;
    }
    // a file of notes that all went astray is refused, not opened empty
    if (pass1.noteCount() > 0) {
        bool hasChord = false;
        for (Segment* seg = score->firstSegment(SegmentType::ChordRest); seg && !hasChord;
             seg = seg->next1(SegmentType::ChordRest)) {
            for (Element* el : seg->elist()) {
                if (el && el->type() == ElementType::CHORD) {
                    hasChord = true;
                    break;
                }
            }
        }
        if (!hasChord) {
            Canzo::lastError = QObject::tr("None of the %1 notes of the file could be read. %2")
                               .arg(pass1.noteCount()).arg(firstError);
            return ScoreFileError::BadFormat;
        }
    }
    return ScoreFileError::NoError;
}

// The validator of the embedded schema; null, with why, when it cannot be made.
std::unique_ptr<XmlSchemaValidator> schemaValidator(QString* why)
{
    QFile schemaFile(":/schema/musicxml.xsd");
    if (!schemaFile.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *why = QObject::tr("Internal error: Could not open resource musicxml.xsd\n");
        return nullptr;
    }
    // nothing the document names is loaded: only the schema's own imports
    auto validator = std::make_unique<XmlSchemaValidator>(embeddedSchema(schemaFile));
    if (!validator->isValid()) {
        *why = QObject::tr("Internal error: MusicXML schema is invalid\n");
        return nullptr;
    }
    return validator;
}

ScoreFileError validateAndImportDocument(Score* score, const QString& name, QIODevice* dev, MxmlTokens* tokens)
{
    ValidatorMessageHandler messageHandler;
    const QString invalid = QObject::tr("File '%1' is not a valid MusicXML file").arg(name);
    if (Canzo::noGui && Canzo::readMessageUnread) {
        // Nobody reads the message a document read without a fault leaves,
        // so only one the reader refuses without a reason of its own is
        // validated, to leave the message it would have left.
        const qint64 start = dev->pos();
        const QString before = Canzo::lastError;
        Canzo::lastError = invalid;
        const ScoreFileError rv = readPasses(score, dev, tokens);
        if (Canzo::lastError == invalid) {
            bool valid = rv == ScoreFileError::NoError;
            QString why;
            if (!valid && dev->seek(start)) {
                const std::unique_ptr<XmlSchemaValidator> validator = schemaValidator(&why);
                valid = validator && validator->validate(dev, &messageHandler);
            }
            if (valid) {
                Canzo::lastError = before;
            }
        }
        return rv;
    }
    QString why;
    const std::unique_ptr<XmlSchemaValidator> loaded = schemaValidator(&why);
    if (!loaded) {
        Canzo::lastError = why;
        return ScoreFileError::BadFormat;
    }
    const XmlSchemaValidator& validator = *loaded;

    if (Canzo::noGui) {
        // nobody is asked whether to read an invalid document, so it is read
        // while it is validated, with the message an invalid one leaves
        // before the import set as if the validation had come first
        const qint64 start = dev->pos();
        const QByteArray bytes = dev->readAll();
        dev->seek(start);
        QBuffer copy;
        copy.setData(bytes);
        copy.open(QIODevice::ReadOnly);
        ScoreFileError rv = ScoreFileError::NoError;
        bool valid = true;
        {
            // joined however the import ends
            struct Validation {
                std::thread thread;
                ~Validation()
                {
                    if (thread.joinable()) {
                        thread.join();
                    }
                }
            } validation;
            // what the validation throws reaches the caller as it would without the thread
            std::exception_ptr thrown;
            try {
                validation.thread = std::thread([&] {
                    try {
                        valid = validator.validate(&copy, &messageHandler);
                    } catch (...) {
                        thrown = std::current_exception();
                    }
                });
            } catch (const std::system_error&) {
                valid = validator.validate(&copy, &messageHandler);
            }
            const QString before = Canzo::lastError;
            Canzo::lastError = invalid;
            rv = readPasses(score, dev, tokens);
            if (validation.thread.joinable()) {
                validation.thread.join();
            }
            if (thrown) {
                Canzo::lastError = before;
                std::rethrow_exception(thrown);
            }
            if (valid && Canzo::lastError == invalid) {
                Canzo::lastError = before;
            }
        }
        return rv;
    }
    if (!validator.validate(dev, &messageHandler)) {
        Canzo::lastError = invalid;
        if (!cvCore->askToGoOn(Canzo::lastError, QObject::tr("Do you want to try to load this file anyway?"),
                               messageHandler.getErrors())) {
            return ScoreFileError::UserAbort;
        }
    }
    return readPasses(score, dev, tokens);
}

}  // namespace

ScoreFileError validateAndImportMusicXml(Score* score, const QString& name, QIODevice* dev)
{
    const QByteArray document = dev->readAll();
    dev->seek(0);
    // the passes' tokens are read while the document is checked
    std::unique_ptr<MxmlTokens> tokens = tokensOf(document);
    // the whole document: a declaration may come after any length of comments
    {
        const QString why = XmlEntityCheck(document).refusal();
        if (!why.isEmpty()) {
            Canzo::lastError = QObject::tr("%1: %2").arg(name, why);
            return ScoreFileError::BadFormat;
        }
    }
    // before the validator, which takes time quadratic in the length of a text
    const QString tooLong = XmlTextCheck::check(document);
    if (!tooLong.isEmpty()) {
        Canzo::lastError = QObject::tr("%1: %2").arg(name, tooLong);
        return ScoreFileError::BadFormat;
    }
    QByteArray data;
    const std::unique_ptr<QBuffer> utf8 = readAsUtf8IfMislabelled(dev, name, &data);
    if (utf8) {
        // the passes read the document as UTF-8
        tokens = startReading(utf8->data());
    }
    return validateAndImportDocument(score, name, utf8 ? utf8.get() : dev, tokens.get());
}

void readMusicXmlAhead(const QString& name)
{
    const QString suffix = QFileInfo(name).suffix().toLower();
    if (suffix != "xml" && suffix != "musicxml") {
        return;
    }
    // a pipe or a device would be waited on: the import refuses those
    const QFileInfo info(name);
    QFile file(name);
    if (!info.isFile() || info.size() > MxmlTokens::maxRecordedBytes || !file.open(QIODevice::ReadOnly)) {
        return;
    }
    ReadAhead& ahead = readAhead();
    ahead.tokens.reset();
    ahead.document = file.readAll();
    ahead.tokens = startReading(ahead.document);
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
    uz.setEntryKind("META-INF/container.xml", CvZipReader::EntryKind::Document);
    const QByteArray containerData = uz.fileData("META-INF/container.xml");
    QString why = sizeRefusal(uz);
    if (!why.isEmpty()) {
        Canzo::lastError = why;
        return ScoreFileError::BadFormat;
    }

    if (containerData.isEmpty()) {
        Canzo::lastError
            = uz.entryFailure("META-INF/container.xml", QObject::tr("compressed MusicXML file"),
                              QObject::tr("The compressed MusicXML file has no \"META-INF/container.xml\"."));
        return ScoreFileError::BadFormat;
    }
    QString err;
    const QString rootFile = rootFileOf(containerData, &err);
    if (!err.isEmpty()) {
        Canzo::lastError = err;
        return ScoreFileError::BadFormat;
    }
    if (rootFile.isEmpty()) {
        Canzo::lastError = QObject::tr("Can't find rootfile\n%1").arg(name);
        return ScoreFileError::BadFormat;
    }

    uz.setEntryKind(rootFile, CvZipReader::EntryKind::Document);
    QByteArray data = uz.fileData(rootFile);
    why = sizeRefusal(uz);
    if (!why.isEmpty()) {
        Canzo::lastError = why;
        return ScoreFileError::BadFormat;
    }
    if (data.isEmpty()) {
        Canzo::lastError
            = uz.entryFailure(rootFile, QObject::tr("compressed MusicXML file"),
                              QObject::tr("The compressed MusicXML file has no document \"%1\"").arg(rootFile));
        return ScoreFileError::BadFormat;
    }
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    return validateAndImportMusicXml(score, name, &buffer);
}

}  // namespace Cv
