// The main window's file operations: reading scores by suffix, opening them,
// saving by suffix and the file-name rule. Formats whose writers are not
// built yet report what they lack.

#include <cstdio>

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>

#include "appglobals.h"
#include "cantovia.h"
#include "canzo.h"
#include "fileerror.h"
#include "masterscore.h"
#include "scoreload.h"
#include "undo/undo.h"

namespace Cv {

// Loads name into score, choosing by suffix, then renews what depends on the loaded content.
// skipChecks is handed to the loader and also leaves out the sanity check. On an error the score
// stays with the caller, possibly partly filled.
FileError readScore(MasterScore* score, const QString& name, bool skipChecks)
{
    ScoreLoad sl;
    QFileInfo info(name);
    const QString suffix = info.suffix().toLower();
    // Only the last suffix is cut off: "song.v2.cvcz" gets the name "song.v2".
    score->setName(info.completeBaseName());
    score->setImportedFilePath(name);

    if (suffix == "cvcz" || suffix == "cvcx" || suffix == "cvcz," || suffix == "cvcx,") {
        if (!info.exists()) {
            return FileError::NOT_FOUND;
        }
        const ScoreFileError rv = score->loadCvc(name, skipChecks);
        if (rv != ScoreFileError::NoError) {
            // The cast carries the bare number over, so the two enums must keep matching values
            // for their errors.
            return FileError(rv);
        }
        // A suffix with a trailing comma loads like the plain one, but the score counts as newly
        // created and not as dirty for autosave.
        if (suffix.endsWith(',')) {
            score->setCreated(true);
            score->setAutosaveDirty(false);
        } else {
            // Paths starting with ":/" are Qt resources, which are read-only, so such a score is
            // treated as new and not as a file to save back to.
            if (score->fileInfo().path().startsWith(":/")) {
                score->setCreated(true);
            }
            score->setAutosaveDirty(true);
        }
    } else {
        // the importers of other formats are not built yet
        return FileError::UNKNOWN_TYPE;
    }

    score->rebuildMidiMapping();
    score->setSoloMute();
    for (Score* s : score->scoreList()) {
        s->setPlaylistDirty();
        score->setLayoutAll();
    }
    score->updateChannel();
    score->setSavedOnce(false);
    // By now the score is completely loaded, so a caller that gets CORRUPTED from here can still
    // choose to use it.
    if (!skipChecks && !Canzo::noGui && !score->sanityCheck(QString())) {
        return FileError::CORRUPTED;
    }
    return FileError::NO_ERROR;
}

// Tells the user about a read error and returns true only if loading should go on regardless. That
// takes an error marked canIgnore and consent: the ignoreWarnings setting in converter mode, or
// the Ignore button in the dialog, which is offered only with ask.
bool reportReadError(const QString& name, FileError error, bool ask)
{
    QString msg = QObject::tr("Cannot read file %1:\n").arg(name);
    QString detailedMsg;
    bool canIgnore = false;
    switch (error) {
    case FileError::NO_ERROR:
        return false;
    case FileError::BAD_FORMAT:
        msg += QObject::tr("bad format");
        detailedMsg = Canzo::lastError;
        break;
    case FileError::UNKNOWN_TYPE:
        msg += QObject::tr("unknown type");
        break;
    case FileError::NO_ROOT_FILE:
        break;
    case FileError::TOO_OLD:
        msg += QObject::tr("It was last saved with a version older than 2.0.0.\n"
                           "You can convert this score by opening and then\n"
                           "saving with Cantovia version 2.x.\n"
                           "Visit the %1Cantovia download page%2 to obtain such a 2.x version.")
               .arg("<a href=\"https://cantovia.org/download#older-versions\">", "</a>");
        canIgnore = true;
        break;
    case FileError::TOO_NEW:
        msg += QObject::tr("This score was saved using a newer version of Cantovia.\n"
                           "Visit the %1Cantovia website%2 to obtain the latest version.")
               .arg("<a href=\"https://cantovia.org\">", "</a>");
        canIgnore = true;
        break;
    case FileError::NOT_FOUND:
        // Replaces the "Cannot read file" line instead of adding to it, as do the two corruption
        // messages.
        msg = QObject::tr("File \"%1\" not found.").arg(name);
        break;
    case FileError::CORRUPTED:
        msg = QObject::tr("File \"%1\" corrupted.").arg(name);
        detailedMsg = Canzo::lastError;
        canIgnore = true;
        break;
    case FileError::CRITICALLY_CORRUPTED:
        msg = QObject::tr("File \"%1\" is critically corrupted and cannot be processed.").arg(name);
        detailedMsg = Canzo::lastError;
        break;
    case FileError::PRERELEASE_300:
        msg += QObject::tr("It was last saved with a developer version of 3.0.\n");
        canIgnore = true;
        break;
    case FileError::OPEN_ERROR:
    default:
        msg += Canzo::lastError;
        break;
    }
    if (converterMode) {
        // ask plays no part here: in converter mode ignoreWarnings alone stands for the user's
        // answer.
        if (canIgnore && ignoreWarnings) {
            fprintf(stderr, "%s\n\nWarning ignored, forcing score to load\n", qPrintable(msg));
            return true;
        }
        fprintf(stderr, "%s\n", qPrintable(msg));
        return false;
    }
    if (pluginMode) {
        fprintf(stderr, "%s\n", qPrintable(msg));
        return false;
    }
    QMessageBox msgBox;
    msgBox.setWindowTitle(QObject::tr("Load Error"));
    // The box shows rich text, in which a plain line break would count as a mere blank.
    msgBox.setText(QString(msg).replace("\n", "<br/>"));
    msgBox.setTextFormat(Qt::RichText);
    msgBox.setDetailedText(detailedMsg);
    if (ask && canIgnore) {
        msgBox.setIcon(QMessageBox::Warning);
        msgBox.setStandardButtons(QMessageBox::Ignore | QMessageBox::Cancel);
    } else {
        msgBox.setIcon(QMessageBox::Critical);
        msgBox.setStandardButtons(QMessageBox::Ok);
    }
    // Ok, Cancel and closing the box all give false.
    return msgBox.exec() == QMessageBox::Ignore;
}

// Reads a score and lets the user override some errors. The caller owns the returned score; on
// every path that returns null after it was made, it is deleted here.
MasterScore* Cantovia::readScore(const QString& name)
{
    if (name.isEmpty()) {
        return nullptr;
    }
    auto score = new MasterScore(Canzo::_baseStyle);
    FileError rv = Cv::readScore(score, name, false);
    if (rv == FileError::TOO_OLD || rv == FileError::TOO_NEW || rv == FileError::CORRUPTED) {
        if (!reportReadError(name, rv, true)) {
            delete score;
            return nullptr;
        }
        // After TOO_OLD or TOO_NEW the first object is dropped and the file read again into a
        // fresh one with the checks off. A corrupted score is kept as it was loaded, and accepting
        // it turns the error into NO_ERROR.
        if (rv != FileError::CORRUPTED) {
            delete score;
            score = new MasterScore(Canzo::_baseStyle);
            rv = Cv::readScore(score, name, true);
        } else {
            rv = FileError::NO_ERROR;
        }
    }
    if (rv == FileError::NO_ERROR) {
        return score;
    }
    // These two end quietly. Any other error left, including one from the second read, is reported
    // without the choice to ignore it.
    if (rv != FileError::USER_ABORT && rv != FileError::INSTALLED) {
        reportReadError(name, rv, false);
    }
    delete score;
    return nullptr;
}

// Opens a score unless it is open already. Null therefore means either a failed read or a score
// that is already among scores(), whose tab is brought up if switchTab is set.
MasterScore* Cantovia::openScore(const QString& fn, bool switchTab, bool considerInCurrentSession,
                                 const QString& withFilename)
{
    const QString path = QFileInfo(fn).canonicalFilePath();
    for (MasterScore* s : scores()) {
        // canonicalFilePath() is empty for a file that does not exist; without the first test,
        // such a name would match any open score that has no file yet.
        if (!path.isEmpty() && s->fileInfo().canonicalFilePath() == path) {
            // The view is not switched underneath a modal dialog.
            if (switchTab && !QApplication::activeModalWidget()) {
                setCurrentScoreView(scores().indexOf(s));
            }
            return nullptr;
        }
    }
    MasterScore* score = readScore(fn);
    if (!score) {
        return nullptr;
    }
    if (!withFilename.isEmpty()) {
        // Has to follow the read, which sets the name from the file.
        score->setName(withFilename);
    }
    // Otherwise the score gets no tab, and the returned pointer is the caller's to look after.
    if (considerInCurrentSession) {
        const int tabIdx = appendScore(score);
        if (switchTab && !QApplication::activeModalWidget()) {
            setCurrentScoreView(tabIdx);
        }
    }
    return score;
}

// Turns a title into a file name. It takes a bare name and not a path, since slashes are replaced
// too. "  Für Elise: 1/2 " is first trimmed, then becomes "Für_Elise:_1/2", "Fuer_Elise:_1/2" and
// at last "Fuer_Elise__1_2".
QString Cantovia::saveFilename(QString fn)
{
    fn = fn.simplified();
    fn.replace(' ', '_');
    static const struct {
        const char16_t* from;
        const char* to;
    } spelled[] = {
        { u"\u00e4", "ae" }, { u"\u00f6", "oe" }, { u"\u00fc", "ue" }, { u"\u00df", "ss" },
        { u"\u00c4", "Ae" }, { u"\u00d6", "Oe" }, { u"\u00dc", "Ue" }, { u"\u266d", "b" }, { u"\u266f", "#" },
    };
    for (const auto& s : spelled) {
        fn.replace(QString::fromUtf16(s.from), QString::fromLatin1(s.to));
    }
    static const QRegularExpression refused("[\\\\/:*?\"<>|]");
    fn.replace(refused, "_");
    return fn;
}

// Gives the text for a format without a writer, or null if ext is not in the table, which saveAs
// uses as its test. The comparison is case-sensitive, so "PDF" gives null.
const char* Cantovia::missingWriter(const QString& ext)
{
    static const struct {
        const char* suffix;
        const char* missing;
    } rows[] = {
        { "xml", "MusicXML export" },
        { "musicxml", "MusicXML export" },
        { "mxl", "compressed MusicXML export" },
        { "mid", "MIDI file export" },
        { "midi", "MIDI file export" },
        { "pdf", "PDF export over page layout" },
        { "png", "PNG export over page layout" },
        { "svg", "SVG export over page layout" },
        { "wav", "audio export" },
        { "ogg", "audio export" },
        { "flac", "audio export" },
        { "mp3", "MP3 export" },
        { "spos", "segment position export over page layout" },
        { "mpos", "measure position export over page layout" },
        { "metajson", "metadata export over page layout" },
    };
    for (const auto& r : rows) {
        if (ext == QLatin1String(r.suffix)) {
            return r.missing;
        }
    }
    return nullptr;
}

bool Cantovia::writeMissing(const QString& ext, const QString& path)
{
    // ext must be in missingWriter's table: savePdf passes a listed suffix, and saveAs tests for
    // it first.
    Canzo::lastError = QString("%1 is not available yet").arg(missingWriter(ext));
    if (Canzo::noGui) {
        fprintf(stderr, "Cannot write <%s>: %s\n", qPrintable(path), qPrintable(Canzo::lastError));
    }
    return false;
}

bool Cantovia::savePdf(const QList<Score*>& /*scores*/, const QString& path)
{
    return writeMissing("pdf", path);
}

bool Cantovia::saveAs(Score* score, bool saveCopy, const QString& path, const QString& ext,
                      SaveReplacePolicy* /*replacePolicy*/)
{
    // The suffix is added unless already there: "a" with "cvcz" becomes "a.cvcz", and "a.pdf"
    // becomes "a.pdf.cvcz".
    const QString fn = path.endsWith("." + ext) ? path : path + "." + ext;
    bool rv;
    if (ext == "cvcx" || ext == "cvcz") {
        MasterScore* master = score->masterScore();
        const QFileInfo savedInfo = master->fileInfo();
        // The master names the target file only while writing; savedInfo is put back below,
        // whether or not the write succeeds.
        master->setFileInfo(QFileInfo(fn));
        const bool isPart = !score->isMaster();
        if (isPart) {
            QMap<QString, QString> tags = score->metaTags();
            // A part saved by itself takes on the master's tags for the write. insert() replaces,
            // so the master's value wins where both have a tag, except for partName, which stays
            // the part's own.
            for (auto i = master->metaTags().cbegin(); i != master->metaTags().cend(); ++i) {
                if (i.key() != "partName") {
                    tags.insert(i.key(), i.value());
                }
            }
            // Set after the merge, so these three override what the master holds.
            tags.insert("platform", "Linux");
            tags.insert("source", "");
            tags.insert("creationDate", QDate::currentDate().toString(Qt::ISODate));
            score->setMetaTags(tags);
        }
        QFileInfo info(fn);
        rv = ext == "cvcz" ? score->saveCompressedFile(info, false, true) : score->saveFile(info);
        if (isPart) {
            QMap<QString, QString> tags = score->metaTags();
            // Takes the tags whose keys the master has off the part again, partName excepted.
            for (const QString& tag : master->metaTags().keys()) {
                if (tag != "partName") {
                    tags.remove(tag);
                }
            }
            score->setMetaTags(tags);
        }
        master->setFileInfo(savedInfo);
        // Only a successful save that is not a copy moves the master to the new file and marks its
        // current undo state as the saved one.
        if (!saveCopy && rv) {
            master->setFileInfo(QFileInfo(fn));
            master->undoStack()->setClean();
            master->setCreated(false);
        }
    } else if (ext == "mlog") {
        rv = score->sanityCheck(fn);
    } else if (missingWriter(ext)) {
        rv = writeMissing(ext, fn);
    } else {
        // An unknown suffix returns before the message box below, so the caller gets false and the
        // user sees nothing from here.
        return false;
    }
    if (!rv && !Canzo::noGui) {
        QMessageBox::critical(this, tr("Cantovia:"), tr("Cannot write into %1").arg(fn));
    }
    return rv;
}

}  // namespace Cv
