// The list of recently used score files and the menu it fills.

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QVariantMap>

#include "appglobals.h"
#include "cantovia.h"
#include "core/canzo.h"
#include "model/masterscore.h"
#include "online/startcenter.h"

namespace Cv {

namespace {

// The program's own resources (templates, the first score) are no file of
// the user's.
bool isUserFile(const QString& path)
{
    // An empty path counts as none, so callers can pass a score's import path without testing it
    // first.
    return !path.isEmpty() && !path.startsWith(":/") && !path.startsWith("qrc:");
}

}  // namespace

// Stored as it changes, not only at the close: a crash loses none of it. A
// run without a window keeps the settings as they are.
void Cantovia::recentScoresChanged()
{
    if (!Canzo::noGui) {
        storeRecentScores();
    }
}

// Puts the path at the front. One already listed is moved, not doubled, and the oldest entries
// drop off beyond the limit.
void Cantovia::addRecentScore(const QString& path)
{
    if (!isUserFile(path)) {
        return;
    }
    const QString p = QFileInfo(path).absoluteFilePath();
    // Kept for comparison: adding the entry that is already first changes nothing and so writes no
    // settings.
    const QStringList before = _recentScores;
    _recentScores.removeAll(p);
    _recentScores.prepend(p);
    while (_recentScores.size() > maxRecentScores) {
        _recentScores.removeLast();
    }
    if (_recentScores != before) {
        recentScoresChanged();
    }
    // Done even for an unchanged list, because what recentScores() shows also depends on which
    // scores are open.
    if (_startcenter) {
        _startcenter->updateRecentScores();
    }
}

void Cantovia::removeRecentScore(const QString& path)
{
    if (_recentScores.removeAll(QFileInfo(path).absoluteFilePath()) > 0) {
        recentScoresChanged();
    }
}

void Cantovia::storeRecentScores()
{
    // Every slot is written. Past the end of the list value() gives an empty string, which
    // overwrites entries left from a longer list and is skipped on loading.
    for (int i = 0; i < maxRecentScores; ++i) {
        _settings.setValue(QString("recent-%1").arg(i), _recentScores.value(i));
    }
    _settings.sync();
}

void Cantovia::addRecentScore(Score* score)
{
    MasterScore* master = score->masterScore();
    // The import source goes in first, so that the score's own file ends up above it.
    addRecentScore(master->importedFilePath());
    addRecentScore(master->fileInfo().absoluteFilePath());
}

// Leaves out open scores and missing files without removing them from the stored list, so they can
// show up again later.
QList<QFileInfo> Cantovia::recentScores() const
{
    QList<QFileInfo> files;
    for (const QString& path : _recentScores) {
        if (!isUserFile(path)) {
            continue;
        }
        const QFileInfo info(path);
        const QString canonical = info.canonicalFilePath();
        bool open = false;
        for (const MasterScore* s : scoreList) {
            // The canonical path of a missing file is empty. Without the first test, two missing
            // files would count as the same one.
            if ((!canonical.isEmpty() && s->fileInfo().canonicalFilePath() == canonical)
                || s->importedFilePath() == path) {
                open = true;
                break;
            }
        }
        if (!open && info.exists()) {
            files.append(info);
        }
    }
    return files;
}

void Cantovia::loadScoreList()
{
    if (useFactorySettings) {
        return;
    }
    // Read from the last slot to the first, each one prepended, so "recent-0" ends up in front. If
    // a path is stored twice, the more recent place wins.
    for (int i = maxRecentScores - 1; i >= 0; --i) {
        const QString path = _settings.value(QString("recent-%1").arg(i), QString()).toString();
        if (isUserFile(path) && QFileInfo::exists(path)) {
            _recentScores.removeAll(path);
            _recentScores.prepend(path);
        }
    }
}

void Cantovia::setOpenRecentMenu(QMenu* menu)
{
    // The old menu is detached first, or it would go on triggering selectScore(). Null only
    // detaches.
    if (_openRecent) {
        disconnect(_openRecent, nullptr, this, nullptr);
    }
    _openRecent = menu;
    if (menu) {
        connect(menu, &QMenu::aboutToShow, this, &Cantovia::openRecentMenu);
        connect(menu, &QMenu::triggered, this, &Cantovia::selectScore);
    }
}

void Cantovia::openRecentMenu()
{
    if (!_openRecent) {
        return;
    }
    _openRecent->clear();
    const QList<QFileInfo> files = recentScores();
    for (const QFileInfo& info : files) {
        // A single ampersand would mark a shortcut key in the menu, so "A&B.cvcz" is passed as
        // "A&&B.cvcz".
        QAction* a = _openRecent->addAction(info.fileName().replace("&", "&&"));
        QVariantMap data;
        data.insert("actionName", "open-recent");
        data.insert("filePath", info.canonicalFilePath());
        a->setData(data);
        a->setToolTip(info.canonicalFilePath());
    }
    if (!files.isEmpty()) {
        _openRecent->addSeparator();
        QAction* clear = _openRecent->addAction(tr("Clear Recent Files"));
        // A plain string, where files carry a map: selectScore() tells the two apart by this type.
        clear->setData(QString("clear-recent"));
    }
}

void Cantovia::selectScore(QAction* action)
{
    const QVariant data = action->data();
    if (data.type() == QVariant::Map) {
        openScore(data.toMap().value("filePath").toString(), true, true, QString());
    } else if (data.type() == QVariant::String && data.toString() == "clear-recent") {
        _recentScores.clear();
        recentScoresChanged();
    }
    if (_startcenter) {
        _startcenter->updateRecentScores();
    }
}

}  // namespace Cv
