// The session file, which lists the open scores and their views and tells
// whether the program ended cleanly.

#include <algorithm>
#include <vector>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>

#include "cantovia.h"
#include "core/cvversion.h"
#include "file/safefilewriter.h"
#include "model/masterscore.h"
#include "mastersynthesizer.h"
#include "online/startcenter.h"
#include "scoretab.h"
#include "scoreview/scoreview.h"
#include "startup.h"
#include "undo/undo.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace Cv {

namespace {

// Offsets are stored in millimetres at 360 dots per inch.
constexpr double sessionDotsPerMm = 360.0 / 25.4;

// Where the start score is read from: the program's own resources.
bool isBuiltinResource(const QString& path)
{
    return path.startsWith(":/");
}

// The start score as it was made: the resources hold it.
bool untouchedStartScore(const MasterScore* score)
{
    return score->startedEmpty() && !score->dirty() && isBuiltinResource(score->importedFilePath());
}

// A read-only copy of another version of a score (the score comparison
// opens them): the copy went once it was read, nothing on disk holds it.
bool versionCopy(const MasterScore* score)
{
    return score->readOnly() && !QFileInfo::exists(score->fileInfo().absoluteFilePath())
           && !QFileInfo::exists(score->importedFilePath());
}

// The file a session entry names: a never-saved import by its source, a
// new score that has no file and no folder yet (the start score made from
// the resources among them) by its name alone.
QString sessionPathOf(const MasterScore* score)
{
    const QFileInfo& file = score->fileInfo();
    const QString& imported = score->importedFilePath();
    if (!imported.isEmpty() && !isBuiltinResource(imported) && !file.exists()) {
        return imported;
    }
    if (file.isRelative() && !file.exists()) {
        return file.filePath();
    }
    return file.absoluteFilePath();
}

// A session entry of a new score that was never written anywhere: nothing
// on disk holds it.
bool nothingToReopen(const QString& path, const QString& name, bool created)
{
    return created && name.isEmpty() && QFileInfo(path).isRelative();
}

// The autosave copies a declined session names: the data folder's own
// files, each given as the path of a score entry that has a name.
void removeAutosaveCopies(XmlReader& e)
{
    const QDir data(dataPath);
    while (e.readNextStartElement()) {
        if (e.name() != "Score") {
            e.skipCurrentElement();
            continue;
        }
        QString name;
        while (e.readNextStartElement()) {
            if (e.name() == "name") {
                name = e.readElementText();
            } else if (e.name() == "path") {
                const QFileInfo copy(e.readElementText());
                const bool autosaveCopy = QDir::match("sc??????.cvcz", copy.fileName());
                if (!name.isEmpty() && autosaveCopy && copy.absoluteDir() == data) {
                    QFile::remove(copy.absoluteFilePath());
                }
            } else {
                e.skipCurrentElement();
            }
        }
    }
}

// The views of the tabs whose scores are listed; listed[i] is the entry of
// tab i, -1 for a score left out.
void writeSessionViews(XmlWriter& xml, const ScoreTab* tab, int tabNo, const std::vector<int>& listed)
{
    for (int i = 0; i < tab->count(); ++i) {
        const ScoreView* v = tab->view(i);
        const int entry = i < int(listed.size()) ? listed[size_t(i)] : -1;
        if (!v || entry < 0) {
            continue;
        }
        xml.stag("ScoreView");
        xml.tag("tab", tabNo);
        xml.tag("idx", entry);
        if (v->zoomIndex() == ZoomIndex::ZOOM_FREE) {
            xml.tag("mag", v->logicalZoomLevel());
        } else {
            xml.tag("magIdx", int(v->zoomIndex()));
        }
        xml.tag("x", v->xoffset() / sessionDotsPerMm);
        xml.tag("y", v->yoffset() / sessionDotsPerMm);
        xml.etag();
    }
}

QString sessionFilePath()
{
    return dataPath + "/session";
}

}  // namespace

void Cantovia::writeSessionFile(bool cleanExit)
{
    // no data folder before start-up made one
    if (dataPath.isEmpty()) {
        return;
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    XmlWriter xml(nullptr, &buffer);
    xml.header();
    xml.stag(QString("cantoVia version=\"3.02\" full-version=\"%1\"").arg(CANTOVIA_VERSION));
    xml.tagE(cleanExit ? "clean" : "dirty");
    const QList<MasterScore*> scores = scoreList;
    std::vector<int> listed;
    int entries = 0;
    for (const MasterScore* score : scores) {
        if (versionCopy(score)) {
            listed.push_back(-1);
            continue;
        }
        listed.push_back(entries++);
        xml.stag("Score");
        xml.tag("created", score->created());
        xml.tag("dirty", score->dirty());
        const bool autosaved = !cleanExit && !score->autosaveFile().isEmpty();
        // read again from the resources and named as it was
        const bool startScore = !cleanExit && !autosaved && untouchedStartScore(score);
        if (autosaved || startScore) {
            xml.tag("name", sessionPathOf(score));
        }
        const QString path = autosaved ? score->autosaveFile()
                             : startScore ? score->importedFilePath()
                                          : sessionPathOf(score);
        xml.tag("path", path);
        xml.etag();
    }
    auto listedIndex = [&listed](int i) { return i >= 0 && i < int(listed.size()) ? listed[size_t(i)] : -1; };
    writeSessionViews(xml, _tab1, 0, listed);
    int tab = 0;
    int idx = _tab1->view() == _cv ? listedIndex(_tab1->currentIndex()) : 0;
    if (_splitScreen && _tab2) {
        writeSessionViews(xml, _tab2, 1, listed);
        if (_cv && _tab2->view() == _cv) {
            tab = 1;
            idx = listedIndex(_tab2->currentIndex());
        }
    }
    // no view, or one of a score left out
    if (!_cv || idx < 0) {
        tab = 0;
        idx = 0;
    }
    // side by side, the other row's tab first: the last pair read is the current one
    if (_splitScreen && _tab2 && _cv) {
        const int otherRow = tab == 0 ? 1 : 0;
        const ScoreTab* other = otherRow ? _tab2 : _tab1;
        const int shown = other->view() ? listedIndex(other->currentIndex()) : -1;
        if (shown >= 0) {
            xml.tag("tab", otherRow);
            xml.tag("idx", shown);
        }
    }
    xml.tag("tab", tab);
    xml.tag("idx", idx);
    xml.etag();
    xml.flush();

    // a crash while writing keeps the previous file whole
    QDir().mkpath(dataPath);
    SafeFileWriter(sessionFilePath()).write(buffer.data());
    // a restore after a crash gets the window as it was
    if (!cleanExit) {
        writeWindowState();
    }
}

void Cantovia::removeSessionFile()
{
    if (!dataPath.isEmpty() && QFile::exists(sessionFilePath())) {
        QFile::remove(sessionFilePath());
    }
}

// Work brought back from its autosave copy is in no saved file: the score
// is modified until saved, and the copy stays its autosave file, named by
// the session, until the score is saved or closed. The copy is neither the
// file the score came from nor a recent score.
void Cantovia::recoverAutosaved(MasterScore* score, const QString& autosaveCopy)
{
    const QString copy = QFileInfo(autosaveCopy).absoluteFilePath();
    if (QFileInfo(score->importedFilePath()).absoluteFilePath() == copy) {
        score->setImportedFilePath(QString());
    }
    removeRecentScore(copy);
    // the score's own file is read back, as any opened score
    if (score->fileInfo().exists()) {
        addRecentScore(score->fileInfo().absoluteFilePath());
    }
    if (_startcenter) {
        _startcenter->updateRecentScores();
    }
    score->undoStack()->setUnsaved();
    score->setAutosaveFile(copy);
    dirtyChanged(score);
    writeSessionFile(false);
}

bool Cantovia::restoreSession(bool always)
{
    QFile f(sessionFilePath());
    if (dataPath.isEmpty() || !f.exists() || !f.open(QIODevice::ReadOnly)) {
        _sessionStatusObserver.prevSessionStatus(false, QString(), false);
        return false;
    }
    QString fullVersion;
    bool clean = false;
    auto finish = [&](bool result) {
        // the window shows a score as soon as one is back, also when the
        // restore stopped before the stored current tab
        if (!_cv && !scoreList.isEmpty()) {
            setCurrentView(0, 0);
        }
        _sessionStatusObserver.prevSessionStatus(true, fullVersion, clean);
        return result;
    };

    XmlReader e(&f);
    int tab = 0;
    int idx = 0;
    // the tab each row showed, -1 for one not told
    int shownInRow[2] = { -1, -1 };
    // the entries left out, by their tab index; later tabs move up
    std::vector<int> skipped;
    auto restoredIndex = [&skipped](int i) {
        if (std::find(skipped.begin(), skipped.end(), i) != skipped.end()) {
            return -1;
        }
        return i - int(std::count_if(skipped.begin(), skipped.end(), [i](int k) { return k < i; }));
    };
    int entries = 0;
    while (e.readNextStartElement()) {
        if (e.name() != "cantoVia") {
            e.unknown();
            return finish(false);
        }
        fullVersion = e.attribute("full-version");
        while (e.readNextStartElement()) {
            const QStringRef tag(e.name());
            if (tag == "clean") {
                clean = true;
                e.skipCurrentElement();
                if (!always) {
                    return finish(false);
                }
            } else if (tag == "dirty") {
                e.skipCurrentElement();
                const int answer = QMessageBox::question(
                    this, tr("Cantovia"), tr("The previous session quit unexpectedly.\n\nRestore session?"),
                    QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
                if (answer != QMessageBox::Yes) {
                    // the work is given up: its copies go
                    removeAutosaveCopies(e);
                    return finish(false);
                }
            } else if (tag == "Score") {
                QString name;
                bool created = false;
                while (e.readNextStartElement()) {
                    const QStringRef t(e.name());
                    if (t == "name") {
                        name = e.readElementText();
                    } else if (t == "created") {
                        created = e.readInt() != 0;
                    } else if (t == "dirty") {
                        e.readInt();
                    } else if (t == "path") {
                        const QString path = e.readElementText();
                        if (nothingToReopen(path, name, created)) {
                            skipped.push_back(entries);
                            continue;
                        }
                        if (isBuiltinResource(path)) {
                            // the untouched start score, made again as at the start
                            MasterScore* score = readScore(path);
                            if (!score) {
                                return finish(true);
                            }
                            prepareBuiltinStartScore(score);
                            if (!name.isEmpty()) {
                                score->setFileInfo(QFileInfo(name));
                            }
                            appendScore(score);
                            writeSessionFile(false);
                            continue;
                        }
                        MasterScore* score = openScore(path, false, true, name);
                        if (!score) {
                            return finish(true);
                        }
                        score->setCreated(clean ? false : created);
                        if (!name.isEmpty()) {
                            recoverAutosaved(score, path);
                        }
                    } else {
                        e.unknown();
                        return finish(false);
                    }
                }
                ++entries;
            } else if (tag == "ScoreView") {
                int viewTab = 0;
                int viewIdx = 0;
                double zoom = 1.0;
                ZoomIndex zoomIndex = ZoomIndex::ZOOM_FREE;
                double x = 0.0;
                double y = 0.0;
                while (e.readNextStartElement()) {
                    const QStringRef t(e.name());
                    if (t == "tab") {
                        viewTab = e.readInt();
                    } else if (t == "idx") {
                        viewIdx = e.readInt();
                    } else if (t == "mag") {
                        zoom = e.readDouble();
                    } else if (t == "magIdx") {
                        const int i = e.readInt();
                        zoomIndex = i >= 0 && i <= int(ZoomIndex::ZOOM_FREE) ? ZoomIndex(i) : ZoomIndex::ZOOM_FREE;
                        if (zoomIndexPercent(zoomIndex) != 0) {
                            zoom = zoomIndexPercent(zoomIndex) / 100.0;
                        }
                    } else if (t == "x") {
                        x = e.readDouble() * sessionDotsPerMm;
                    } else if (t == "y") {
                        y = e.readDouble() * sessionDotsPerMm;
                    } else {
                        e.unknown();
                        return finish(false);
                    }
                }
                // a second row that no longer exists is left out
                ScoreTab* target = viewTab == 0 ? _tab1 : _tab2;
                viewIdx = restoredIndex(viewIdx);
                if (target && viewIdx >= 0) {
                    target->queueInitScoreView(viewIdx, zoom, zoomIndex, x, y);
                }
            } else if (tag == "tab") {
                tab = e.readInt();
            } else if (tag == "idx") {
                idx = e.readInt();
                shownInRow[tab != 0 ? 1 : 0] = idx;
            } else {
                e.unknown();
                return finish(false);
            }
        }
    }
    // a second row the window no longer has shows in the first
    const int row = tab != 0 && _tab2 ? tab : 0;
    // side by side, the other row shows its tab's score too, before the
    // stored row's becomes the current one
    ScoreTab* other = row ? _tab1 : _tab2;
    if (_splitScreen && other && other->count() > 0) {
        const int told = shownInRow[row ? 0 : 1];
        const int shown = told >= 0 ? restoredIndex(told) : -1;
        other->setCurrentIndex(shown >= 0 && shown < other->count() ? shown : std::max(0, other->currentIndex()));
    }
    setCurrentView(row, std::max(0, restoredIndex(idx)));
    return finish(true);
}

}  // namespace Cv
