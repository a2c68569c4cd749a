/*
 * Loads a score from plain XML or from a zip container, chosen by the first bytes. loadCvc records
 * the file info and then calls read1 directly, or loadCompressedCvc, which unpacks the pictures
 * and the root document before it calls read1. read1 checks the version, installs the style
 * defaults and hands the reader to the method for that version. While it does so,
 * readStyleDefaultsVersion may open the same file a second time through readToBuffer, which is why
 * the file info has to be set first. Failures come back as a ScoreFileError, with the text for the
 * user in Canzo::lastError.
 */
#include "model/masterscore.h"

#include <QFile>
#include <QObject>

#include "playback/audio.h"
#include "core/canzo.h"
#include "file/cvzipreader.h"
#include "file/imagestore.h"
#include "file/read206.h"
#include "file/xmltextcheck.h"
#include "prefs/preferences.h"
#include "model/scoreload.h"
#include "style/style.h"
#include "undo/undo.h"
#include "xmlreader.h"

namespace Cv {

namespace {

// A zip container starts with a local file header; anything else is read
// as XML.
bool isZipContainer(QIODevice* io)
{
    // peek leaves the bytes in the device, so the reader that follows still starts at the first
    // one. The length is given explicitly, and a file shorter than four bytes compares unequal.
    return io->peek(4) == QByteArray("PK\x03\x04", 4);
}

// Why the container refused an entry for its size, empty when it did not.
QString sizeRefusal(const CvZipReader& uz)
{
    return uz.refusalMessage(QObject::tr("compressed score file"));
}

// "a.b" as a * 100 + b, both parts plain unsigned numbers below 100 (a
// missing minor number counts as 0); -1 for anything else.
int parseFileVersion(const QString& version)
{
    // "3.02" and "3.2" both give 302, "3" gives 300 and "2.06" gives 206. An empty text splits
    // into one empty part and gives -1.
    const QStringList sl = version.split('.');
    if (sl.size() > 2) {
        return -1;
    }
    int parts[2] = { 0, 0 };
    for (int i = 0; i < sl.size(); ++i) {
        const QString& p = sl[i];
        // Two digits at most keep the minor number below 100, so it cannot spill into the major
        // one.
        if (p.isEmpty() || p.size() > 2) {
            return -1;
        }
        for (const QChar c : p) {
            if (c < '0' || c > '9') {
                return -1;
            }
        }
        parts[i] = p.toInt();
    }
    return parts[0] * 100 + parts[1];
}

}  // namespace

QString readRootFile(CvZipReader* uz, QStringList& files, QString* error)
{
    // The kind of an entry is set before its data is asked for, here and for the entries found
    // below.
    uz->setEntryKind("META-INF/container.xml", CvZipReader::EntryKind::Document);
    const QByteArray description = uz->fileData("META-INF/container.xml");
    if (description.isEmpty()) {
        // error stays untouched here; loadCompressedCvc sees the empty text and asks the container
        // why the entry gave nothing.
        return QString();
    }
    QString rootfile;
    XmlReader e(description);
    bool closed = false;   // a top-level element has ended
    while (e.readNextStartElement()) {
        if (e.name() != "container") {
            e.skipCurrentElement();
            closed = e.isEndElement();
            continue;
        }
        while (e.readNextStartElement()) {
            if (e.name() != "rootfiles") {
                e.skipCurrentElement();
                continue;
            }
            while (e.readNextStartElement()) {
                const QStringRef tag(e.name());
                if (tag == "rootfile") {
                    // The first rootfile with a non-empty full-path wins, and later ones are
                    // skipped.
                    if (rootfile.isEmpty()) {
                        rootfile = e.attribute("full-path");
                    }
                    e.skipCurrentElement();
                } else if (tag == "file") {
                    // readElementText also consumes the end tag, so this branch needs no
                    // skipCurrentElement.
                    files.append(e.readElementText());
                    uz->setEntryKind(files.last(), CvZipReader::EntryKind::Picture);
                } else {
                    e.skipCurrentElement();
                }
            }
        }
        // True only if the loop stopped at the end tag; after a read error the current token is
        // not an end element, and the error is then reported below.
        closed = e.isEndElement();
    }
    if (!rootfile.isEmpty()) {
        uz->setEntryKind(rootfile, CvZipReader::EntryKind::Document);
    }
    if (error && rootfile.isEmpty()) {
        // reading on past the end of a whole document is no fault
        if (e.hasError() && !(closed && e.error() == QXmlStreamReader::PrematureEndOfDocumentError)) {
            qint64 line = 0;
            qint64 column = 0;
            e.errorPosition(&line, &column);
            *error = QObject::tr("The entry \"META-INF/container.xml\" of the compressed score file is not "
                                 "readable XML: line %1, column %2: %3")
                     .arg(line).arg(column).arg(e.errorReason());
        } else {
            *error = QObject::tr("The entry \"META-INF/container.xml\" of the compressed score file names no "
                                 "score document.");
        }
    }
    return rootfile;
}

ScoreFileError MasterScore::loadCvc(const QString& name, bool ignoreVersion)
{
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly)) {
        Canzo::lastError = f.errorString();
        return ScoreFileError::OpenError;
    }
    return loadCvc(name, &f, ignoreVersion);
}

ScoreFileError MasterScore::loadCvc(const QString& name, QIODevice* io, bool ignoreVersion)
{
    ScoreLoad sl;
    // Has to come before reading: the compressed path takes the document's name from the file
    // info, and readToBuffer takes the path from it.
    setFileInfo(QFileInfo(name));
    // the content decides, so that renamed files and backups load too
    if (isZipContainer(io)) {
        return loadCompressedCvc(io, ignoreVersion);
    }
    XmlReader r(io);
    return read1(r, ignoreVersion);
}

ScoreFileError MasterScore::loadCompressedCvc(QIODevice* io, bool ignoreVersion)
{
    CvZipReader uz(io);
    uz.setScoreLimits();
    // an entry refused for its size refuses the file
    auto refused = [&uz]() {
        const QString why = sizeRefusal(uz);
        if (why.isEmpty()) {
            return false;
        }
        Canzo::lastError = why;
        return true;
    };
    QStringList files;
    QString why;
    const QString rootfile = readRootFile(&uz, files, &why);
    if (refused()) {
        return ScoreFileError::BadFormat;
    }
    if (rootfile.isEmpty()) {
        Canzo::lastError = !why.isEmpty()
                           ? why
                           : uz.entryFailure("META-INF/container.xml", QObject::tr("compressed score file"),
                                             QObject::tr("The compressed score file holds no score document."));
        return ScoreFileError::NoRootFile;
    }
    if (!Canzo::noImages) {
        for (const QString& file : files) {
            const QByteArray data = uz.fileData(file);
            if (refused()) {
                return ScoreFileError::BadFormat;
            }
            // An entry that is missing or empty is passed over, and the score loads without that
            // picture.
            if (!data.isEmpty()) {
                imageStore.add(file, data);
            }
        }
    }
    QByteArray doc = uz.fileData(rootfile);
    // When the named document is missing or empty, the first entry ending in ".cvcx" is taken
    // instead. A refusal for size skips this search, so that it is reported below and not hidden
    // by another entry.
    if (doc.isEmpty() && !refused()) {
        for (const CvZipReader::FileInfo& fi : uz.fileInfoList()) {
            if (fi.filePath.endsWith(".cvcx")) {
                uz.setEntryKind(fi.filePath, CvZipReader::EntryKind::Document);
                doc = uz.fileData(fi.filePath);
                break;
            }
        }
    }
    if (refused()) {
        return ScoreFileError::BadFormat;
    }
    if (doc.isEmpty()) {
        Canzo::lastError = uz.entryFailure(
            rootfile, QObject::tr("compressed score file"),
            QObject::tr("The entry \"%1\" the compressed score file names is not in it.").arg(rootfile));
        return ScoreFileError::Corrupted;
    }
    XmlReader e(doc, fileInfo().completeBaseName());
    const ScoreFileError rv = read1(e, ignoreVersion);
    if (audio()) {
        // Read last, and a refusal here fails the whole load even when read1 succeeded.
        audio()->setData(uz.fileData("audio.ogg"));
        if (refused()) {
            return ScoreFileError::BadFormat;
        }
    }
    return rv;
}

ScoreFileError MasterScore::read1(XmlReader& e, bool ignoreVersion)
{
    // A reader over a byte array is checked through its data, one over a device through the
    // device; a reader with neither passes and ends below as a file without a score.
    const QString tooLong = !e.data().isNull() ? XmlTextCheck::check(e.data())
                            : e.device() ? XmlTextCheck::check(e.device()) : QString();
    if (!tooLong.isEmpty()) {
        Canzo::lastError = tooLong;
        return ScoreFileError::BadFormat;
    }
    while (e.readNextStartElement()) {
        if (e.name() != "cantoVia") {
            e.skipCurrentElement();
            continue;
        }
        // "a.b" is a * 100 + b; a missing minor number counts as 0
        const QString version = e.attribute("version");
        // An unreadable version is refused even with ignoreVersion, since the choice of reader
        // below depends on the number.
        const int v = parseFileVersion(version);
        if (v < 0) {
            Canzo::lastError = QObject::tr("The file is not a score: version \"%1\" at line %2 cannot be read.")
                               .arg(version.left(40)).arg(e.lineNumber());
            return ScoreFileError::BadFormat;
        }
        // Set before the style, because readStyleDefaultsVersion falls back on cvcVersion().
        setCvcVersion(v);
        if (!ignoreVersion) {
            // Versions 114 to 302 pass, except 300. With ignoreVersion any number goes on: 350
            // reaches read302 and 100 reaches read114.
            if (v > 302) {
                Canzo::lastError = QObject::tr("This score was saved using a newer version of Cantovia.");
                return ScoreFileError::TooNew;
            }
            if (v < 114) {
                Canzo::lastError = QObject::tr("This score was saved using a version too old for this program; "
                                               "it has to be converted by an older version first.");
                return ScoreFileError::TooOld;
            }
            if (v == 300) {
                Canzo::lastError = QObject::tr("This score was saved using a developer version of 3.0.");
                return ScoreFileError::Version300;
            }
        }
        if (created() && !preferences.getString("score/style/defaultStyleFile").isEmpty()) {
            setStyle(Canzo::_defaultStyle);
        } else {
            const int sv = readStyleDefaultsVersion();
            setStyle(CvStyle::resolveStyleDefaults(sv));
            // Follows setStyle, so that the version is recorded in the style just installed.
            style().setDefaultStyleVersion(sv);
        }

        ScoreFileError rv;
        // 114 and below go to read114, 115 to 207 to read206, and the rest to read302.
        if (v <= 114) {
            rv = read114(e);
        } else if (v <= 207) {
            rv = read206(e);
        } else {
            rv = read302(e);
        }
        setExcerptsChanged(false);
        // a score after the root's end would be lost without a word
        if (rv == ScoreFileError::NoError && !e.readToDocumentEnd()) {
            setReadErrorMessage(e);
            return ScoreFileError::BadFormat;
        }
        // what reading mended is not in the file yet
        if (rv == ScoreFileError::NoError && e.repaired()) {
            undoStack()->setUnsaved();
        }
        return rv;
    }
    // ending without a root is no XML fault: the file holds no score
    if (e.hasError() && e.error() != QXmlStreamReader::PrematureEndOfDocumentError) {
        // not XML (or not UTF-8) before the root element
        qint64 line = 0;
        qint64 column = 0;
        e.errorPosition(&line, &column);
        Canzo::lastError = QObject::tr("XML read error at line %1, column %2: %3")
                           .arg(line).arg(column).arg(e.errorReason());
        return ScoreFileError::BadFormat;
    }
    Canzo::lastError = QObject::tr("The file is corrupted: it holds no score.");
    return ScoreFileError::Corrupted;
}


// Fetches the score document from disk again, so that it can be searched without moving the reader
// read1 is using. An empty result stands for any failure, and no error text is set.
QByteArray MasterScore::readToBuffer()
{
    // a score of no file (a copy made in memory) has nothing to read back
    if (_fileInfo.filePath().isEmpty()) {
        return QByteArray();
    }
    QFile f(_fileInfo.filePath());
    if (!f.open(QIODevice::ReadOnly)) {
        return QByteArray();
    }
    if (isZipContainer(&f)) {
        f.close();
        return readCompressedToBuffer();
    }
    // a backup's name ends in ","
    QString suffix = _fileInfo.suffix().toLower();
    // "song.cvc," has the suffix "cvc,", which becomes "cvc" and is accepted.
    if (suffix.endsWith(',')) {
        suffix.chop(1);
    }
    if (suffix != "cvc" && suffix != "cvcx" && suffix != "cvcz") {
        return QByteArray();
    }
    return f.readAll();
}

QByteArray MasterScore::readCompressedToBuffer()
{
    CvZipReader uz(_fileInfo.filePath());
    if (!uz.exists()) {
        return QByteArray();
    }
    uz.setScoreLimits();
    QStringList files;
    const QString rootfile = readRootFile(&uz, files);
    if (rootfile.isEmpty()) {
        return QByteArray();
    }
    for (const QString& file : files) {
        const QByteArray data = uz.fileData(file);
        if (!data.isEmpty()) {
            // The pictures may already be in the store from loadCompressedCvc; add then finds the
            // same digest and returns the existing item, so reading twice makes no duplicates.
            imageStore.add(file, data);
        }
    }
    return uz.fileData(rootfile);
}

int MasterScore::readStyleDefaultsVersion()
{
    // With this style flag set, the version held by the style is used and the file is not opened
    // again.
    if (style().value(Sid::usePre_3_6_defaults).toBool()) {
        return style().defaultStyleVersion();
    }
    // Takes the first defaultsVersion element at any depth. Empty or broken XML ends the loop, and
    // the version of the file decides instead.
    XmlReader e(readToBuffer());
    while (!e.atEnd()) {
        e.readNext();
        if (e.isStartElement() && e.name() == "defaultsVersion") {
            return e.readInt();
        }
    }
    return styleDefaultByCvcVersion(cvcVersion());
}

int MasterScore::styleDefaultByCvcVersion(int v)
{
    // Each range maps to the version whose defaults it uses: 250 gives 301, 200 gives 206, 100
    // gives 114, and 302 or above gives 302. The bounds differ from the choice of reader in read1:
    // version 207 is read by read206 but gets the defaults of 301.
    if (v >= 207 && v <= 301) {
        return 301;
    }
    if (v >= 115 && v <= 206) {
        return 206;
    }
    if (v < 115) {
        return 114;
    }
    return 302;
}

}  // namespace Cv
