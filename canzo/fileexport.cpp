// Saving a score in the format its suffix names. Formats whose writers are
// not built yet report what they lack.

#include <cstdio>

#include <QDate>
#include <QFileInfo>
#include <QMessageBox>

#include "cantovia.h"
#include "canzo.h"
#include "masterscore.h"
#include "scorecomparisontool.h"
#include "undo/undo.h"

namespace Cv {

// Matches the suffix exactly, letter case included, and returns what is lacking, or null for a
// suffix outside the table. saveAs() uses the result as a test too: a row here makes a suffix
// known but not writable.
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

// Keeps the reason in Canzo::lastError and always returns false, so that callers can pass the
// result on as the outcome of the save. ext has to be in the table, else the message names
// nothing.
bool Cantovia::writeMissing(const QString& ext, const QString& path)
{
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

bool Cantovia::saveOwnFormat(Score* score, bool saveCopy, const QString& fn, bool compressed)
{
    MasterScore* master = score->masterScore();
    const QFileInfo savedInfo = master->fileInfo();
    // The master carries the target path only while the file is written. It gets its old file info
    // back below, so a copy or a failed save leaves the score tied to its former file.
    master->setFileInfo(QFileInfo(fn));
    const bool isPart = !score->isMaster();
    if (isPart) {
        QMap<QString, QString> tags = score->metaTags();
        // A part is written with the master's tags added, and the master's value wins for a shared
        // key. partName is skipped so that the part keeps its own; the three tags inserted after
        // the loop win over the master's.
        for (auto i = master->metaTags().cbegin(); i != master->metaTags().cend(); ++i) {
            if (i.key() != "partName") {
                tags.insert(i.key(), i.value());
            }
        }
        tags.insert("platform", "Linux");
        tags.insert("source", "");
        tags.insert("creationDate", QDate::currentDate().toString(Qt::ISODate));
        score->setMetaTags(tags);
    }
    QFileInfo info(fn);
    const bool rv = compressed ? score->saveCompressedFile(info, false, true) : score->saveFile(info);
    if (isPart) {
        QMap<QString, QString> tags = score->metaTags();
        for (const QString& tag : master->metaTags().keys()) {
            if (tag != "partName") {
                tags.remove(tag);
            }
        }
        score->setMetaTags(tags);
    }
    master->setFileInfo(savedInfo);
    // Only a successful save that is not a copy makes fn the score's file. The path is set before
    // the window title is updated, and the undo stack is marked clean before dirtyChanged(), so
    // both calls find the new state.
    if (!saveCopy && rv) {
        master->setFileInfo(QFileInfo(fn));
        updateWindowTitle(score);
        master->undoStack()->setClean();
        dirtyChanged(score);
        master->setCreated(false);
        _scoreComparisonTool->updateScoreVersions(master);
        addRecentScore(score);
        writeSessionFile(false);
    }
    return rv;
}

bool Cantovia::saveAs(Score* score, bool saveCopy, const QString& path, const QString& ext,
                      SaveReplacePolicy* /*replacePolicy*/)
{
    // The suffix is added unless path already ends in it: "song" with pdf gives song.pdf, while
    // "song.pdf" with png gives song.pdf.png.
    const QString fn = path.endsWith("." + ext) ? path : path + "." + ext;
    bool rv;
    if (ext == "cvcx" || ext == "cvcz") {
        rv = saveOwnFormat(score, saveCopy, fn, ext == "cvcz");
    } else if (ext == "mlog") {
        rv = score->sanityCheck(fn);
    } else if (ext == "mp3") {
        rv = saveMp3(score, fn);
    } else if (missingWriter(ext)) {
        rv = writeMissing(ext, fn);
    } else {
        // An unknown suffix returns before the message box below.
        return false;
    }
    if (!rv && !Canzo::noGui) {
        QMessageBox::critical(this, tr("Cantovia:"), tr("Cannot write into %1").arg(fn));
    }
    return rv;
}

}  // namespace Cv
