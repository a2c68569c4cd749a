/*
 * Loads a score from a binary Capella file or from the score.xml entry of a zipped one. Both entry
 * points parse into a local Capella document and call convertCapella only after that has
 * succeeded, so a parse error leaves the score untouched. CapellaError and bad_alloc are caught
 * here and become BadFormat, with the reason left in Canzo::lastError.
 */
#include "importcapella.h"

#include <new>

#include <QFile>
#include <QFileInfo>
#include <QObject>

#include "core/canzo.h"
#include "capella.h"
#include "convertcapella.h"
#include "file/cvzipreader.h"
#include "model/masterscore.h"
#include "file/xmlreader.h"

namespace Cv {

namespace {

ScoreFileError loadFailed(const QString& reason)
{
    Canzo::lastError = QObject::tr("Load failed: %1").arg(reason);
    return ScoreFileError::BadFormat;
}

}  // namespace

ScoreFileError importCapella(MasterScore* score, const QString& name)
{
    if (!QFileInfo::exists(name)) {
        return ScoreFileError::NotFound;
    }
    QFile fp(name);
    if (!fp.open(QIODevice::ReadOnly)) {
        Canzo::lastError = fp.errorString();
        return ScoreFileError::OpenError;
    }
    const QByteArray data = fp.readAll();
    fp.close();
    try {
        Capella cap;
        cap.read(data);
        // The flag tells the converter that note pitches are in the binary form, not the XML one.
        convertCapella(score, cap, false);
    } catch (const CapellaError& e) {
        return loadFailed(e.message);
    } catch (const std::bad_alloc&) {
        return loadFailed(QObject::tr("out of memory"));
    }
    return ScoreFileError::NoError;
}

ScoreFileError importCapXml(MasterScore* score, const QString& name)
{
    if (!QFileInfo::exists(name)) {
        return ScoreFileError::NotFound;
    }
    CvZipReader uz(name);
    if (!uz.exists()) {
        return ScoreFileError::NotFound;
    }
    uz.setScoreLimits();
    uz.setEntryKind("score.xml", CvZipReader::EntryKind::Document);
    const QByteArray dbuf = uz.fileData("score.xml");
    // Tested ahead of the empty buffer, so that a refusal is reported with its own reason and not
    // as a missing score.xml.
    if (uz.refusal() != CvZipReader::Refusal::None) {
        return loadFailed(uz.refusalMessage(QObject::tr("Capella file")));
    }
    if (dbuf.isEmpty()) {
        return loadFailed(QObject::tr("no score.xml in the file"));
    }
    try {
        Capella cap;
        XmlReader e(dbuf, name);
        while (e.readNextStartElement()) {
            if (e.name() == "score") {
                cap.readCapx(e);
                // after the root only comments may follow: a score there would be lost
                e.readToDocumentEnd();
                break;
            } else {
                e.unknown();
            }
        }
        // Leaving the loop does not prove success: an error met in readCapx or readToDocumentEnd
        // shows up only here, and must stop the import before a half-read document reaches
        // convertCapella.
        if (e.hasError()) {
            qint64 line = 0;
            qint64 column = 0;
            e.errorPosition(&line, &column);
            return loadFailed(QObject::tr("line %1, column %2: %3").arg(line).arg(column).arg(e.errorString()));
        }
        convertCapella(score, cap, true);
    } catch (const CapellaError& err) {
        return loadFailed(err.message);
    } catch (const std::bad_alloc&) {
        return loadFailed(QObject::tr("out of memory"));
    }
    return ScoreFileError::NoError;
}

}  // namespace Cv
