// The session file, which lists the open scores and their views, and the
// list of recently used score files.

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "cantovia.h"
#include "cvversion.h"
#include "masterscore.h"
#include "mastersynthesizer.h"
#include "scoretab.h"
#include "scoreview.h"
#include "xmlwriter.h"

namespace Cv {

namespace {

// The file a session entry names: a never-saved import by its source.
QString sessionPathOf(const MasterScore* score)
{
    if (!score->importedFilePath().isEmpty() && !score->fileInfo().exists()) {
        return score->importedFilePath();
    }
    return score->fileInfo().absoluteFilePath();
}

void writeSessionViews(XmlWriter& xml, const ScoreTab* tab, int tabNo)
{
    constexpr double dotsPerMm = 360.0 / 25.4;
    for (int i = 0; i < tab->count(); ++i) {
        const ScoreView* v = tab->view(i);
        if (!v) {
            continue;
        }
        xml.stag("ScoreView");
        xml.tag("tab", tabNo);
        xml.tag("idx", i);
        if (v->zoomIndex() == ZoomIndex::ZOOM_FREE) {
            xml.tag("mag", v->logicalZoomLevel());
        } else {
            xml.tag("magIdx", int(v->zoomIndex()));
        }
        xml.tag("x", v->xoffset() / dotsPerMm);
        xml.tag("y", v->yoffset() / dotsPerMm);
        xml.etag();
    }
}

}  // namespace

void Cantovia::writeSessionFile(bool cleanExit)
{
    // no data folder before start-up made one
    if (dataPath.isEmpty()) {
        return;
    }
    QDir().mkpath(dataPath);
    QFile f(dataPath + "/session");
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return;
    }
    XmlWriter xml(nullptr, &f);
    xml.header();
    xml.stag(QString("cantoVia version=\"3.02\" full-version=\"%1\"").arg(CANTOVIA_VERSION));
    xml.tagE(cleanExit ? "clean" : "dirty");
    const QList<MasterScore*> scores = scoreList;
    for (const MasterScore* score : scores) {
        xml.stag("Score");
        xml.tag("created", score->created());
        xml.tag("dirty", score->dirty());
        const bool autosaved = !cleanExit && !score->autosaveFile().isEmpty();
        if (autosaved) {
            xml.tag("name", sessionPathOf(score));
        }
        xml.tag("path", autosaved ? score->autosaveFile() : sessionPathOf(score));
        xml.etag();
    }
    writeSessionViews(xml, _tab1, 0);
    int tab = 0;
    int idx = _tab1->view() == _cv ? _tab1->currentIndex() : 0;
    if (_splitScreen && _tab2) {
        writeSessionViews(xml, _tab2, 1);
        if (_cv && _tab2->view() == _cv) {
            tab = 1;
            idx = _tab2->currentIndex();
        }
    }
    if (!_cv) {
        idx = 0;
    }
    xml.tag("tab", tab);
    xml.tag("idx", idx);
    xml.etag();
}

void Cantovia::addRecentScore(const QString& path)
{
    if (path.isEmpty()) {
        return;
    }
    const QString p = QFileInfo(path).absoluteFilePath();
    _recentScores.removeAll(p);
    _recentScores.prepend(p);
    while (_recentScores.size() > 20) {
        _recentScores.removeLast();
    }
}

void Cantovia::addRecentScore(Score* score)
{
    MasterScore* master = score->masterScore();
    addRecentScore(master->importedFilePath());
    addRecentScore(master->fileInfo().absoluteFilePath());
}

}  // namespace Cv
