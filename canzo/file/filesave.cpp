// Saving scores from the main window: Save, Save As, Save a Copy, Save
// Selection, the question before closing, the save dialog and the names it
// proposes.

#include <algorithm>
#include <functional>

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

#include "appglobals.h"
#include "cantovia.h"
#include "core/canzo.h"
#include "model/excerpt.h"
#include "instruments/instrument.h"
#include "filedialogs.h"
#include "model/masterscore.h"
#include "model/part.h"
#include "prefs/preferences.h"
#include "scoretab.h"
#include "comparison/scorecomparisontool.h"
#include "edit/selection.h"
#include "text/text.h"
#include "undo/undo.h"
#include "libcanzo/text/textstyle.h"

namespace Cv {

namespace {

// The name of a score opened from a backup copy, without the backup's dot.
QString proposedBaseName(const MasterScore* master)
{
    // completeBaseName() cuts at the last dot only, so the backup ".song.cvcz," gives ".song"
    // here, and "song" once the dot is removed below. A dot file without the trailing comma keeps
    // its dot.
    QString name = master->fileInfo().completeBaseName();
    const QString fileName = master->fileInfo().fileName();
    if (name.startsWith('.') && (fileName.endsWith(".cvcz,") || fileName.endsWith(".cvcx,"))) {
        name.remove(0, 1);
    }
    return name;
}

// The open score other than the one given whose file the path names, or none.
const MasterScore* holderOf(const QString& path, const MasterScore* score, const QList<MasterScore*>& open)
{
    // Canonical paths resolve links, so a linked path to another tab's file is recognised too.
    // They are empty for a file that does not exist, so a new path is compared by its absolute
    // form instead.
    const QFileInfo candidate(path);
    const auto held = std::find_if(open.cbegin(), open.cend(), [score, &candidate](const MasterScore* s) {
        // The score being saved never blocks itself, and a score whose file does not exist holds
        // no path.
        if (s == score || !s->fileInfo().exists()) {
            return false;
        }
        return candidate.exists() ? candidate.canonicalFilePath() == s->fileInfo().canonicalFilePath()
                                  : candidate.absoluteFilePath() == s->fileInfo().absoluteFilePath();
    });
    return held == open.cend() ? nullptr : *held;
}

// The path, or where it is the file of another open score, the first of
// "name-2", "name-3" ... beside it that is no open score's and no file yet:
// saving there never replaces what another tab shows.
QString pathOfNoOtherScore(const MasterScore* score, const QList<MasterScore*>& open, const QString& path)
{
    // The question is always about the other scores: a path that belongs to the given score itself
    // counts as free.
    const auto heldByOther = [score, &open](const QString& p) { return holderOf(p, score, open) != nullptr; };
    // A path that exists on disk but is open in no other tab comes back unchanged; whether to
    // replace it is left to the question of the save dialog.
    if (!heldByOther(path)) {
        return path;
    }
    const QFileInfo info(path);
    // The dot is added only where there is a suffix, so "song" becomes "song-2" and not "song-2.".
    // With a held "a.b.cvcz" the number goes before the last suffix: "a.b-2.cvcz".
    const QString suffix = info.suffix().isEmpty() ? QString() : "." + info.suffix();
    // Numbers start at 2 because the plain name counts as the first. If "song.cvcz" is held and
    // "song-2.cvcz" is on disk, the result is "song-3.cvcz".
    for (int n = 2;; ++n) {
        const QString candidate = QString("%1/%2-%3%4").arg(info.absolutePath(), info.completeBaseName()).arg(n).arg(suffix);
        if (!heldByOther(candidate) && !QFileInfo::exists(candidate)) {
            return candidate;
        }
    }
}

// The program's own save dialog: a file another tab holds is refused before
// the question whether to replace it, and the dialog stays for another name.
class ScoreSaveDialog : public QFileDialog
{
public:
    using QFileDialog::QFileDialog;
    // Set anew by getSaveScoreName() before each run. It returns true to keep the dialog open, and
    // an empty function lets every name through.
    std::function<bool(const QString&)> refused;

    void accept() override
    {
        // The test has to come before the base class, whose accept() asks about replacing the file
        // and then closes the dialog. Returning early leaves the dialog running. Folder selection
        // is exempt, since no score file is named there.
        if (refused && fileMode() != QFileDialog::Directory && refused(selectedFiles().value(0))) {
            return;
        }
        QFileDialog::accept();
    }
};

}  // namespace

// Tells the user and returns true when the path must not be used. Without a score to save it
// refuses nothing, so callers may pass null.
bool Cantovia::refuseFileOfOtherScore(const QString& path, const MasterScore* score, const QString& title,
                                      QWidget* parent)
{
    const MasterScore* holder = score ? holderOf(path, score, scoreList) : nullptr;
    if (!holder) {
        return false;
    }
    QString name = ScoreTab::tabLabel(holder, scoreList);
    // One asterisk is dropped, and only for a dirty score, so the message shows the name without
    // the mark for unsaved changes.
    if (holder->dirty() && name.endsWith('*')) {
        name.chop(1);
    }
    QMessageBox::warning(parent ? parent : this, title,
                         tr("This file is the score \"%1\" of another tab.\nClose that tab first, or save under another name.")
                             .arg(name));
    return true;
}

QString Cantovia::scoreFileFilter()
{
    return tr("Cantovia 3 File") + " (*.cvcz);;" + tr("Uncompressed Cantovia 3 File") + " (*.cvcx)";
}

QString Cantovia::lastSaveDirectory()
{
    // Read from the settings at first use and then kept in the member, which the save methods
    // overwrite with the folder last chosen. The fallback applies only when the key is missing: a
    // stored empty string comes back empty, which is why callers test the result again.
    if (_lastSaveDirectory.isEmpty()) {
        _lastSaveDirectory =
            _settings.value("lastSaveDirectory", preferences.getString("application/paths/myScores")).toString();
    }
    return _lastSaveDirectory;
}

QString Cantovia::lastSaveCopyDirectory()
{
    if (_lastSaveCopyDirectory.isEmpty()) {
        _lastSaveCopyDirectory =
            _settings.value("lastSaveCopyDirectory", preferences.getString("application/paths/myScores")).toString();
    }
    return _lastSaveCopyDirectory;
}

QString Cantovia::lastSaveCopyFormat()
{
    // An empty string means that no format has been stored yet; the settings are then asked again
    // at the next call.
    if (_lastSaveCopyFormat.isEmpty()) {
        _lastSaveCopyFormat = _settings.value("lastSaveCopyFormat").toString();
    }
    return _lastSaveCopyFormat;
}

bool Cantovia::saveFile()
{
    return cs && saveFile(cs->masterScore());
}

// Returns true only when the score is on disk. A score still marked as created is first given a
// name by the user; any other is written straight to its present file. False covers both a
// cancelled dialog and a failed write, and only the failed write shows an error.
bool Cantovia::saveFile(MasterScore* score)
{
    if (!score) {
        return false;
    }
    if (score->created()) {
        QString name = proposedBaseName(score);
        // A title text in the score takes precedence over the name from the file info.
        if (const Element* title = score->getText(Tid::TITLE)) {
            name = static_cast<const Text*>(title)->plainText();
        }
        name = saveFilename(name);
        QString folder = lastSaveDirectory();
        if (folder.isEmpty()) {
            folder = preferences.getString("application/paths/myScores");
        }
        QString path = QString("%1/%2").arg(folder, name);
        if (QFileInfo(path).suffix().isEmpty()) {
            path += ".cvcz";
        }
        // Only the proposal is moved away from other tabs' files; the user can still type such a
        // name, so the choice is checked again below.
        path = pathOfNoOtherScore(score, scoreList, path);
        QString fn = getSaveScoreName(tr("Save Score"), path, scoreFileFilter(), false, true, score);
        if (fn.isEmpty()) {
            return false;
        }
        // only own score files can be read back
        const QString suffix = QFileInfo(fn).suffix().toLower();
        // The suffix is compared in lower case, so "song.CVCZ" is left alone, while "song" becomes
        // "song.cvcz" and "song.mid" becomes "song.mid.cvcz".
        if (suffix != "cvcz" && suffix != "cvcx") {
            fn += ".cvcz";
        }
        // The dialog checked the name before a suffix was added. "song" may have been free while
        // "song.cvcz" belongs to another tab, so the final path needs its own check.
        if (refuseFileOfOtherScore(fn, score, tr("Save Score"))) {
            return false;
        }
        // saveFile() on the score is given no path, so the new file info has to be in place before
        // the call.
        score->setFileInfo(QFileInfo(fn));
        _lastSaveDirectory = score->fileInfo().absolutePath();
        if (!score->saveFile(preferences.getBool("application/backup/generateBackup"))) {
            QMessageBox::critical(this, tr("Save File"), Canzo::lastError);
            return false;
        }
        leaveImport(score);
        addRecentScore(score);
        writeSessionFile(false);
    } else if (!score->saveFile(preferences.getBool("application/backup/generateBackup"))) {
        QMessageBox::critical(this, tr("Save File"), Canzo::lastError);
        return false;
    }
    // Both branches meet here after a successful write. With the flag cleared, the next save goes
    // to the same file without asking for a name.
    score->setCreated(false);
    updateWindowTitle(score);
    _scoreComparisonTool->updateScoreVersions(score);
    dirtyChanged(score);
    // The autosave copy is removed only after the real file has been written; until then it may be
    // the only copy of the changes. Its name is cleared along with it, so that no later step
    // refers to the deleted file.
    if (!score->autosaveFile().isEmpty()) {
        QFile::remove(score->autosaveFile());
        score->setAutosaveFile(QString());
    }
    writeSessionFile(false);
    return true;
}

// Opened again, the file the score came from is a new import beside it;
// the import panel goes with the imports.
void Cantovia::leaveImport(MasterScore* score)
{
    // Callers set the new file info first. As long as importSource() still names a source for the
    // score, it counts as an import and nothing is changed.
    const QString source = score->importedFilePath();
    if (source.isEmpty() || !importSource(score).isEmpty()) {
        return;
    }
    // Several open scores can come from one source. The panel gives up that file only when none of
    // them is still an import of it.
    const bool sourceOpen = std::any_of(scoreList.cbegin(), scoreList.cend(),
                                        [&source](const MasterScore* s) { return importSource(s) == source; });
    if (!sourceOpen) {
        midiPanelOnCloseFile(source);
    }
    if (cs && cs->masterScore() == score) {
        midiPanelOnSwitchToFile(QString());
    }
}

// The result says whether closing must stop: true means that the score stays open, false that it
// may go.
bool Cantovia::checkDirty(MasterScore* score)
{
    // Having no changes is not enough for a created score: unless it started empty, it exists in
    // no file of its own yet and the question is still asked.
    if (!score->dirty() && (!score->created() || score->startedEmpty())) {
        return false;
    }
    // the window shows the score it asks about
    if ((!cs || cs->masterScore() != score) && scoreList.contains(score)) {
        // The membership test above matters here, because indexOf() would give -1 for a score that
        // is not in the list.
        setCurrentScoreView(scoreList.indexOf(score));
    }
    // named as its tab names it: beside another score of that name (an
    // import beside its saved score) the tab tells which
    QString name = ScoreTab::tabLabel(score, scoreList);
    if (score->dirty() && name.endsWith('*')) {
        name.chop(1);
    }
    QMessageBox box(QMessageBox::Warning, tr("Cantovia"), tr("Save changes to the score \"%1\"\nbefore closing?").arg(name),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    box.setDefaultButton(QMessageBox::Save);
    const int answer = box.exec();
    if (answer == QMessageBox::Save) {
        // A score that cannot be saved in place goes through Save As. A cancelled dialog or a
        // failed write counts as not saved and so stops the closing, which keeps the changes.
        const bool saved = score->isSavable() ? saveFile(score) : saveAs(score, false);
        return !saved;
    }
    // Only Discard lets the score go unsaved; Cancel, or closing the box, gives true.
    return answer != QMessageBox::Discard;
}

// Works on the master for folder, base name and ownership checks, but hands on the given score, so
// that a part can be saved by itself. Returns false on cancel, refusal, a missing suffix or a
// failed write.
bool Cantovia::saveAs(Score* score, bool saveCopy)
{
    MasterScore* master = score->masterScore();
    const QString title = saveCopy ? tr("Save a Copy") : tr("Save As");
    QString folder;
    // A score with a file on disk proposes that file's folder. The remembered folders, kept apart
    // for copies and for Save As, count only for a score without one.
    if (master->fileInfo().exists()) {
        folder = master->fileInfo().absolutePath();
    } else {
        folder = saveCopy ? lastSaveCopyDirectory() : lastSaveDirectory();
    }
    if (folder.isEmpty()) {
        folder = preferences.getString("application/paths/myScores");
    }
    const QString base = proposedBaseName(master);
    // A part's name is added to the base: with base "trio" and part name "Violin" the proposal is
    // "trio-Violin.cvcz".
    QString name = score->isMaster() ? QString("%1/%2.cvcz").arg(folder, base)
                                     : QString("%1/%2-%3.cvcz").arg(folder, base, partFilename(score));
    name = pathOfNoOtherScore(master, scoreList, name);
    const QString fn = getSaveScoreName(title, name, scoreFileFilter(), false, true, master);
    if (fn.isEmpty() || refuseFileOfOtherScore(fn, master, title)) {
        return false;
    }
    const QFileInfo info(fn);
    (saveCopy ? _lastSaveCopyDirectory : _lastSaveDirectory) = info.absolutePath();
    // The suffix selects the format passed to the core, so a name without one is refused here,
    // where saveFile() would append one.
    if (info.suffix().isEmpty()) {
        if (!Canzo::noGui) {
            QMessageBox::critical(this, tr("Save As"), tr("Cannot determine file type"));
        }
        return false;
    }
    return CantoviaCore::canzoCore->saveAs(score, saveCopy, fn, info.suffix());
}

bool Cantovia::saveSelection(Score* score)
{
    // Single selected elements do not make a range; the writers need a span of measures.
    if (!score->selection().isRange()) {
        if (!Canzo::noGui) {
            QMessageBox::warning(this, tr("Save Selection"), tr("Please select one or more measures"));
        }
        return false;
    }
    const MasterScore* master = score->masterScore();
    QString folder = master->fileInfo().exists() ? master->fileInfo().absolutePath() : lastSaveDirectory();
    if (folder.isEmpty()) {
        folder = preferences.getString("application/paths/myScores");
    }
    QString name = QString("%1/%2.cvcz").arg(folder, score->title());
    const QString fn = getSaveScoreName(tr("Save Selection"), name, scoreFileFilter(), false, true, master);
    if (fn.isEmpty() || refuseFileOfOtherScore(fn, master, tr("Save Selection"))) {
        return false;
    }
    // The suffix picks the writer below: "cvcx" gives the uncompressed form, any other suffix the
    // compressed one.
    QFileInfo info(fn);
    _lastSaveDirectory = info.absolutePath();
    if (info.suffix().isEmpty()) {
        QMessageBox::critical(this, tr("Save Selection"), tr("Cannot determine file type"));
        return false;
    }
    // both writers replace the file whole or not at all
    const bool written = info.suffix() == "cvcx" ? score->saveFile(info, true) : score->saveCompressedFile(info, true, true);
    if (!written) {
        QMessageBox::critical(this, tr("Save Selected"), Canzo::lastError);
        return false;
    }
    return true;
}

// Returns the chosen path, or an empty string on cancel. The name is also changed for the caller:
// it becomes absolute, with a relative one taken from the home folder. A null saved score switches
// off the check against other tabs.
QString Cantovia::getSaveScoreName(const QString& title, QString& name, const QString& filter, bool selectFolder,
                                   bool askOverwrite, const MasterScore* saved)
{
    QFileInfo info(name);
    if (info.isRelative()) {
        info.setFile(QDir::home(), name);
    }
    name = info.absoluteFilePath();
    if (preferences.getBool("ui/application/useNativeDialogs")) {
        QFileDialog::Options options;
        if (selectFolder) {
            options |= QFileDialog::ShowDirsOnly;
        }
        // saving a score, the file of another tab is refused before the
        // question whether to replace a file, which is asked here then;
        // either way the dialog comes again for another name
        const bool guarded = saved && askOverwrite && !selectFolder;
        // When this method asks about replacing by itself, the system dialog must not ask as well:
        // the user would be asked twice, and the first time before the check for other tabs.
        if (!askOverwrite || guarded) {
            options |= QFileDialog::DontConfirmOverwrite;
        }
        QString proposed = name;
        for (;;) {
            const QString fn = QFileDialog::getSaveFileName(this, title, proposed, filter, nullptr, options);
            // Without the guard the loop runs once and the dialog's answer is final.
            if (!guarded || fn.isEmpty()) {
                return fn;
            }
            // A refused name becomes the next proposal, so the user can edit it instead of
            // starting over.
            proposed = fn;
            if (refuseFileOfOtherScore(fn, saved, title)) {
                continue;
            }
            // Any answer but Yes opens the dialog again, and No is the default button, so a hasty
            // Enter replaces nothing.
            if (QFileInfo::exists(fn)
                && QMessageBox::warning(this, title,
                                        tr("%1 already exists.\nDo you want to replace it?").arg(QFileInfo(fn).fileName()),
                                        QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
                       != QMessageBox::Yes) {
                continue;
            }
            return fn;
        }
    }
    // The dialog is built once and reused, so whatever depends on the call is set again below.
    if (!_saveScoreDialog) {
        _saveScoreDialog = new ScoreSaveDialog(this);
        _saveScoreDialog->setFileMode(QFileDialog::AnyFile);
        _saveScoreDialog->setOption(QFileDialog::DontUseNativeDialog, true);
        _saveScoreDialog->setAcceptMode(QFileDialog::AcceptSave);
        addScorePreview(_saveScoreDialog);
        restoreDialogState("saveScoreDialog", _saveScoreDialog);
    }
    // Replaced at every call, since the function left from an earlier one holds the score saved
    // then. The messages get the dialog as parent so that they appear over it.
    static_cast<ScoreSaveDialog*>(_saveScoreDialog)->refused = [this, saved](const QString& path) {
        return refuseFileOfOtherScore(path, saved, _saveScoreDialog->windowTitle(), _saveScoreDialog);
    };
    _saveScoreDialog->setSidebarUrls(sidebarUrls());
    if (selectFolder) {
        _saveScoreDialog->setFileMode(QFileDialog::Directory);
    }
    _saveScoreDialog->setOption(QFileDialog::DontConfirmOverwrite, !askOverwrite);
    _saveScoreDialog->setWindowTitle(title);
    _saveScoreDialog->setNameFilter(filter);
    _saveScoreDialog->selectFile(name);
    if (!selectFolder) {
        // The dialog outlives the call, and without the unique connection each save would add
        // another one and run the slot repeatedly.
        connect(_saveScoreDialog, &QFileDialog::filterSelected, this, &Cantovia::saveScoreDialogFilterSelected,
                Qt::UniqueConnection);
    }
    if (!_saveScoreDialog->exec()) {
        return QString();
    }
    return _saveScoreDialog->selectedFiles().value(0);
}

void Cantovia::saveScoreDialogFilterSelected(const QString& s)
{
    // Picks the suffix out of the filter text: "Cantovia 3 File (*.cvcz)" captures "cvcz". A
    // filter such as "(*)" does not match and leaves the name alone.
    static const QRegularExpression filterSuffix("^.+\\(\\*\\.(.+)\\)$");
    const QRegularExpressionMatch m = filterSuffix.match(s);
    if (!m.hasMatch() || !_saveScoreDialog) {
        return;
    }
    const QFileInfo info(_saveScoreDialog->selectedFiles().value(0));
    // Only the last suffix is exchanged, so with "cvcx" chosen "a.b.cvcz" becomes "a.b.cvcx".
    _saveScoreDialog->selectFile(info.completeBaseName() + "." + m.captured(1));
}

// Gives "Untitled", then "Untitled-2", "Untitled-3" and so on, taking the first that no open score
// uses. Files on disk are not looked at. The search ends because the list of open scores is
// finite.
QString Cantovia::createDefaultName() const
{
    const QString name = tr("Untitled");
    for (int n = 1;; ++n) {
        const QString candidate = n == 1 ? name : QString("%1-%2").arg(name).arg(n);
        bool taken = false;
        for (const MasterScore* s : scoreList) {
            if (s->fileInfo().completeBaseName() == candidate) {
                taken = true;
                break;
            }
        }
        if (!taken) {
            return candidate;
        }
    }
}

int Cantovia::askOverwriteAll(QString& path)
{
    QMessageBox box(QMessageBox::Question, tr("Confirm Replace"),
                    tr("\"%1\" already exists.\nDo you want to replace it?\n").arg(QDir::toNativeSeparators(path)),
                    QMessageBox::NoButton, nullptr);
    // The buttons get other texts but keep their standard codes, which askReplace() tells apart.
    box.addButton(QMessageBox::Yes)->setText(tr("Replace"));
    box.addButton(QMessageBox::No)->setText(tr("Skip"));
    box.addButton(QMessageBox::YesToAll)->setText(tr("Replace All"));
    box.addButton(QMessageBox::NoToAll)->setText(tr("Skip All"));
    return box.exec();
}

// Returns whether this one file is to be replaced. The policy is written only for the two answers
// that cover all files and is never read here, so a caller with several files has to look at it
// before asking again.
bool Cantovia::askReplace(QString& path, SaveReplacePolicy& policy)
{
    switch (askOverwriteAll(path)) {
    case QMessageBox::YesToAll:
        policy = SaveReplacePolicy::REPLACE_ALL;
        return true;
    case QMessageBox::NoToAll:
        policy = SaveReplacePolicy::SKIP_ALL;
        return false;
    case QMessageBox::No:
        return false;
    default:
        return true;
    }
}

void Cantovia::showSaveFailure(const QString& fn)
{
    // the writer's reason below the file
    QMessageBox box(QMessageBox::Critical, tr("Cantovia:"), tr("Cannot write into %1").arg(fn), QMessageBox::Ok, this);
    // The text is whatever was last stored there, so this has to be shown before another operation
    // can overwrite it.
    box.setInformativeText(Canzo::lastError);
    box.exec();
}

bool Cantovia::saveOwnFormat(Score* score, bool saveCopy, const QString& fn, bool compressed)
{
    const bool rv = ScoreFiles::saveOwnFormat(score, saveCopy, fn, compressed);
    // A copy or a failed write leaves the score's name, its changed state and its autosave file as
    // they were.
    if (!saveCopy && rv) {
        MasterScore* master = score->masterScore();
        // The new file info comes first, because the import check and the recent list below work
        // from it.
        master->setFileInfo(QFileInfo(fn));
        leaveImport(master);
        updateWindowTitle(score);
        // The undo stack is marked clean before dirtyChanged() runs, so that the notice goes out
        // with the saved state already in place.
        master->undoStack()->setClean();
        dirtyChanged(score);
        master->setCreated(false);
        _scoreComparisonTool->updateScoreVersions(master);
        addRecentScore(score);
        // the saved file holds more than the last autosave copy
        if (!master->autosaveFile().isEmpty()) {
            QFile::remove(master->autosaveFile());
            master->setAutosaveFile(QString());
        }
        writeSessionFile(false);
    }
    return rv;
}

}  // namespace Cv
