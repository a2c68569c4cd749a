// Saving a score in the format its suffix names.

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include <QBuffer>
#include <QDate>
#include <QFile>
#include <QFileInfo>

#include "appglobals.h"
#include "core/canzo.h"
#include "exportmusicxml.h"
#include "file/scorefiles.h"
#include "file/filebatchwriter.h"
#include "midi/exportmidi.h"
#include "mastersynthesizer.h"
#include "model/masterscore.h"
#include "prefs/preferences.h"

namespace Cv {

// The suffix is cut off only when path ends with exactly that text, case included. The page number
// is then padded with zeros to the width of pageCount, so the names sort in page order: "song.png"
// with page 3 of 12 gives "song-03.png", with page 3 of 9 "song-3.png".
QString ScoreFiles::pageFileName(const QString& path, const QString& ext, int page, int pageCount)
{
    const QString suffix = "." + ext;
    const QString base = path.endsWith(suffix) ? path.left(path.size() - suffix.size()) : path;
    const int digits = QString::number(pageCount).size();
    return base + QString("-%1").arg(page, digits, 10, QChar('0')) + suffix;
}

// True means the file may be written. A path that does not exist yet passes before the policy is
// looked at, so SKIP_ALL still lets new files through. The question comes last, and policy goes in
// by reference so that an answer can settle the files that follow.
bool ScoreFiles::mayReplace(QString& path, SaveReplacePolicy& policy)
{
    if (converterMode || Canzo::noGui || !QFileInfo::exists(path) || policy == SaveReplacePolicy::REPLACE_ALL) {
        return true;
    }
    if (policy == SaveReplacePolicy::SKIP_ALL) {
        return false;
    }
    return askReplace(path, policy);
}

bool ScoreFiles::savePageFiles(Score* score, const QString& path, const QString& ext, SaveReplacePolicy* replacePolicy,
                             const std::function<bool(QIODevice*, int)>& writePage)
{
    // A single thread is passed because writePage gives its reason through the shared
    // Canzo::lastError, which pages drawn at the same time could overwrite for each other.
    return savePageFiles(score, path, ext, replacePolicy, 1, [&](QIODevice* device, int page, QString* error) {
        if (writePage(device, page)) {
            return true;
        }
        *error = Canzo::lastError;
        return false;
    });
}

namespace {

// A page drawn into its buffer by one of the threads of a batch.
struct DrawnPage {
    QByteArray data;
    QString error;
    bool done = false;
    bool ok = false;
};

// The pages of files (page index, file name) drawn by threads threads, the
// first not yet taken handed out first and at most a few ahead of the one
// taken by add(); add() gets them in order and stops at the first it
// refuses. Returns the index into files of the first page that could not
// be drawn, with its reason, or -1.
int drawPagesConcurrently(const std::vector<std::pair<int, QString>>& files, int threads,
                          const std::function<bool(QIODevice*, int, QString*)>& drawPage,
                          const std::function<bool(const QString&, const QByteArray&)>& add, QString* error)
{
    // Sized once and never grown, so the threads can hold references to their own entries. The
    // mutex guards the entries as well as next, taken and stop.
    std::vector<DrawnPage> drawn(files.size());
    std::mutex mutex;
    std::condition_variable changed;
    size_t next = 0;
    size_t taken = 0;
    bool stop = false;
    // Bounds the drawn pages held in memory: with 4 threads, pages 0 to 7 may start at once, and
    // page 8 waits until page 0 has been added.
    const size_t ahead = size_t(2 * threads);
    auto work = [&]() {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            changed.wait(lock, [&]() { return stop || next >= files.size() || next < taken + ahead; });
            if (stop || next >= files.size()) {
                return;
            }
            const size_t i = next++;
            // Drawing runs without the lock, otherwise the pages would be drawn one after another.
            lock.unlock();
            QBuffer page;
            page.open(QIODevice::WriteOnly);
            QString reason;
            const bool ok = drawPage(&page, files[i].first, &reason);
            page.close();
            lock.lock();
            DrawnPage& d = drawn[i];
            d.data = std::move(page.buffer());
            d.error = reason;
            d.ok = ok;
            d.done = true;
            // No further page is handed out, but those already taken are still finished and marked
            // done. As pages are handed out in order, the ones before a failed page are among
            // them, so the loop below reaches the failure without waiting for a page nobody draws.
            if (!ok) {
                stop = true;
            }
            changed.notify_all();
        }
    };
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) {
        pool.emplace_back(work);
    }
    int failed = -1;
    for (size_t i = 0; i < files.size(); ++i) {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [&]() { return drawn[i].done; });
        // Moved out under the lock; the data is freed at the end of this round instead of piling
        // up in drawn.
        DrawnPage page = std::move(drawn[i]);
        lock.unlock();
        if (!page.ok) {
            failed = int(i);
            *error = page.error;
            break;
        }
        if (!add(files[i].second, page.data)) {
            break;
        }
        lock.lock();
        // Raised only after add() has returned, so a slow disk also holds back the drawing.
        taken = i + 1;
        changed.notify_all();
    }
    {
        std::lock_guard<std::mutex> lock(mutex);
        // After an early break, threads may still wait for taken to grow; this wakes them to
        // leave. They must be joined before returning, since they use the locals of this function
        // and destroying a joinable std::thread ends the program.
        stop = true;
        changed.notify_all();
    }
    for (std::thread& thread : pool) {
        thread.join();
    }
    return failed;
}

}  // namespace

bool ScoreFiles::savePageFiles(Score* score, const QString& path, const QString& ext, SaveReplacePolicy* replacePolicy,
                             int threads, const std::function<bool(QIODevice*, int, QString*)>& drawPage)
{
    const int pages = score->npages();
    // One copy serves the whole run, so an answer given for one page holds for the next. It is
    // handed back at the end, whether or not the saving worked, for the caller's next score.
    SaveReplacePolicy policy = replacePolicy ? *replacePolicy : SaveReplacePolicy::ASK;
    // the pages reach the disk while the next ones are drawn, each waiting
    // in its temporary file until all are written: a failure leaves none of
    // them, and the files there were stay as they were
    FileBatchWriter writer;
    QString drawFailure;
    // Both values go into one arg() call, which replaces the markers in a single pass: a "%2"
    // inside a file name stays as it is.
    auto failure = [](const QString& fn, const QString& reason) {
        return reason.isEmpty() ? tr("Cannot write %1").arg(fn) : tr("Cannot write %1: %2").arg(fn, reason);
    };
    if (threads > 1) {
        // The questions are asked here, on the calling thread, before any drawing thread starts. A
        // skipped page leaves a gap, so a position in files is not a page index: without page 2 of
        // 3 the entries hold the indexes 0 and 2.
        std::vector<std::pair<int, QString>> files;
        for (int k = 1; k <= pages; ++k) {
            QString fn = pageFileName(path, ext, k, pages);
            if (mayReplace(fn, policy)) {
                files.emplace_back(k - 1, fn);
            }
        }
        QString reason;
        // With no file left to write the thread count is 0: no thread starts and the result is -1.
        const int failed = drawPagesConcurrently(files, qMin(threads, int(files.size())), drawPage,
                                                 [&](const QString& fn, const QByteArray& data) {
                                                     return writer.add(fn, data);
                                                 }, &reason);
        if (failed >= 0) {
            drawFailure = failure(files[size_t(failed)].second, reason);
        }
    } else {
        for (int k = 1; k <= pages; ++k) {
            QString fn = pageFileName(path, ext, k, pages);
            if (!mayReplace(fn, policy)) {
                continue;
            }
            QBuffer page;
            page.open(QIODevice::WriteOnly);
            QString reason;
            if (!drawPage(&page, k - 1, &reason)) {
                drawFailure = failure(fn, reason);
                break;
            }
            // drawFailure stays empty when add() refuses, which leaves the reason to finish().
            if (!writer.add(fn, page.data())) {
                break;
            }
        }
    }
    QString writeFailure;
    bool rv = true;
    // a page written before the one that could not be drawn tells first
    if (!writer.finish(&writeFailure, drawFailure.isEmpty())) {
        Canzo::lastError = writeFailure;
        rv = false;
    } else if (!drawFailure.isEmpty()) {
        Canzo::lastError = drawFailure;
        rv = false;
    }
    if (replacePolicy) {
        *replacePolicy = policy;
    }
    return rv;
}

// Lays the score out again only if the mode really changes. The caller has to remember the old
// mode, as saveAs() does.
void switchScoreToPageMode(Score* score)
{
    if (score->layoutMode() != LayoutMode::PAGE) {
        score->setLayoutMode(LayoutMode::PAGE);
        score->doLayout();
    }
}

bool ScoreFiles::saveMidi(Score* score, const QString& path)
{
    // Repeats and RPNs follow the preferences, and without a synthesizer the default state stands
    // in. The overload for a device uses the same settings, so keep the two in step.
    ExportMidi em(score);
    return em.write(path, preferences.getBool("io/midi/expandRepeats"), preferences.getBool("io/midi/exportRPNs"),
                    synti ? synti->state() : SynthesizerState::defaultState());
}

bool ScoreFiles::saveMidi(Score* score, QIODevice* device)
{
    ExportMidi em(score);
    return em.write(device, preferences.getBool("io/midi/expandRepeats"), preferences.getBool("io/midi/exportRPNs"),
                    synti ? synti->state() : SynthesizerState::defaultState());
}

bool ScoreFiles::saveOwnFormat(Score* score, bool saveCopy, const QString& fn, bool compressed)
{
    MasterScore* master = score->masterScore();
    // The master score carries the target's file info only while saving and gets its own back
    // below, after a failed save too.
    const QFileInfo savedInfo = master->fileInfo();
    master->setFileInfo(QFileInfo(fn));
    const bool isPart = !score->isMaster();
    // a part's copy carries the main score's tags; its own map comes back as it was
    const QMap<QString, QString> partTags = score->metaTags();
    if (isPart) {
        QMap<QString, QString> tags = partTags;
        // The main score's values replace the part's under the same key, except for "partName": a
        // part with partName "Flute" and composer "A" under a main score with composer "B" is
        // saved as "Flute" and "B".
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
        score->setMetaTags(partTags);
    }
    master->setFileInfo(savedInfo);
    return rv;
}

bool ScoreFiles::saveAs(Score* score, bool saveCopy, const QString& path, const QString& ext,
                      SaveReplacePolicy* replacePolicy)
{
    const QString fn = path.endsWith("." + ext) ? path : path + "." + ext;
    // The formats made of pages may switch the layout mode, so it is kept here and put back at the
    // end, after a failed save as well.
    const LayoutMode layoutMode = score->layoutMode();
    // Keeps the reason of an earlier save from being taken for this one's.
    Canzo::lastError.clear();
    bool rv;
    if (ext == "cvcx" || ext == "cvcz") {
        rv = saveOwnFormat(score, saveCopy, fn, ext == "cvcz");
    } else if (ext == "musicxml" || ext == "xml") {
        rv = saveXml(score, fn);
    } else if (ext == "mxl") {
        rv = saveMxl(score, fn);
    } else if (ext == "mid" || ext == "midi") {
        rv = saveMidi(score, fn);
    } else if (ext == "pdf") {
        switchScoreToPageMode(score);
        rv = savePdf(score, fn);
    } else if (ext == "png") {
        switchScoreToPageMode(score);
        rv = savePng(score, fn, replacePolicy);
    } else if (ext == "svg") {
        switchScoreToPageMode(score);
        rv = saveSvg(score, fn, QHash<int, QColor>(), replacePolicy);
    } else if (ext == "spos" || ext == "mpos") {
        switchScoreToPageMode(score);
        rv = savePositions(score, fn, ext == "spos");
    } else if (ext == "mlog") {
        rv = score->sanityCheck(fn);
    } else if (ext == "wav" || ext == "flac" || ext == "ogg") {
        rv = saveAudio(score, fn);
    } else if (ext == "metajson") {
        rv = saveMetadataJSON(score, fn);
    } else if (ext == "mp3") {
        rv = saveMp3(score, fn);
    } else {
        // An unknown suffix leaves before any layout change, so there is nothing to restore; no
        // failure is shown and lastError stays empty.
        return false;
    }
    if (!rv && !Canzo::noGui) {
        showSaveFailure(fn);
    }
    if (score->layoutMode() != layoutMode) {
        score->setLayoutMode(layoutMode);
        score->doLayout();
    }
    return rv;
}

}  // namespace Cv
