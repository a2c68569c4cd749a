// The main window's score tabs: opening and closing scores in tabs, the
// current view, the split window and the window title.

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QSplitter>

#include "timeline/navigator.h"
#include "timeline/timeline.h"
#include "appglobals.h"
#include "cantovia.h"
#include "dialogs/albummanager.h"
#include "model/movements.h"
#include "pianoroll/drumroll.h"
#include "pianoroll/pianoroll.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "online/startcenter.h"
#include "scoreview/scoreaccessibility.h"
#include "scoretab.h"
#include "scripts/scriptrecorder.h"
#include "scoreview/scoreview.h"
#include "seq.h"
#include "shortcut.h"
#include "scoreview/zoombox.h"
#include "windowmenus.h"

namespace Cv {

// Keeps the open scores and the one or two tab rows in step: one index stands for the same score
// in scoreList, _tab1 and _tab2. Scores enter through appendScore and leave through
// removeTab(int). A row reports its new view by signal to setCurrentScoreView(ScoreView*), which
// sets _cv, cs and _ctab and then brings the sequencer, panels, actions and title into line with
// them. The second row is made at the first split and afterwards just hidden and shown, so code
// that uses _tab2 has to test it for null.
ScoreTab* Cantovia::createScoreTab()
{
    auto tab = new ScoreTab(&scoreList, this);
    tab->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Both slots are overloaded, so the casts pick one: the view overload here, the index overload
    // of removeTab below.
    connect(tab, &ScoreTab::currentScoreViewChanged, this,
            static_cast<void (Cantovia::*)(ScoreView*)>(&Cantovia::setCurrentScoreView));
    connect(tab, &ScoreTab::tabCloseRequested, this, static_cast<void (Cantovia::*)(int)>(&Cantovia::removeTab));
    // every tab holds the same actions, but an action is in one group only:
    // the last tab made hands every action on, whichever view is current
    connect(tab, &ScoreTab::actionTriggered, this, [this](QAction* a) { cmd(a); });
    return tab;
}

// Gives the path the score was imported from, or an empty string once the score has a file of its
// own. A score imported from a.mid gives a.mid until it is saved as another file, and then
// nothing.
QString Cantovia::importSource(const MasterScore* score)
{
    const QString& source = score->importedFilePath();
    const QFileInfo& own = score->fileInfo();
    // A missing file has an empty canonical path. Without the exists() test a score not yet saved
    // would seem to differ from its source and lose it.
    if (own.exists() && own.canonicalFilePath() != QFileInfo(source).canonicalFilePath()) {
        return QString();
    }
    return source;
}

// Puts the score into the list and the tab rows and returns its index. When an open score has the
// same import or the same file, removeTab is called for that one and the new score goes to its
// index: with three scores open and a match at 1 the new one goes to 1, without a match to 3.
int Cantovia::appendScore(MasterScore* score)
{
    int index = scoreList.size();
    for (int i = 0; i < scoreList.size(); ++i) {
        const MasterScore* s = scoreList[i];
        // a score saved under a file of its own is no import to replace
        const bool sameImport = !score->importedFilePath().isEmpty()
                                && score->importedFilePath() == importSource(s);
        // exists() comes first because two scores never saved both have an empty canonical path
        // and would count as the same file.
        const bool sameFile = score->fileInfo().exists()
                              && score->fileInfo().canonicalFilePath() == s->fileInfo().canonicalFilePath();
        if (sameImport || sameFile) {
            // The call can shorten scoreList and delete s, so the loop must not go on after it.
            removeTab(i);
            index = i;
            break;
        }
    }
    scoreList.insert(index, score);
    // Stays false until setCurrentScoreView first shows the score, which is when askMigrateScore
    // is called for it.
    _scoreWasShown[score] = false;
    _tab1->insertTab(score);
    if (_tab2) {
        _tab2->insertTab(score);
    }
    // an open score is no recent one to offer
    if (_startcenter) {
        _startcenter->updateRecentScores();
    }
    return index;
}

// Takes a part as well as a master, since the list holds masters. A score that is not in the list
// gives -1, which removeTab ignores.
void Cantovia::closeScore(Score* score)
{
    if (seq) {
        seq->recomputeMaxMidiOutPort();
    }
    removeTab(scoreList.indexOf(score->masterScore()));
}

void Cantovia::removeTab()
{
    if (cs) {
        removeTab(scoreList.indexOf(cs->masterScore()));
    }
}

// Closes the score at index i; an index outside the list does nothing. The order matters: first
// the question of unsaved changes, then the sequencer, list and tabs let go, a new current view is
// chosen, the editors are emptied, and the score is deleted after all that.
void Cantovia::removeTab(int i)
{
    MasterScore* score = scoreList.value(i);
    if (!score) {
        return;
    }
    // A true result from checkDirty ends the close while nothing has been changed yet. The check
    // is left out in script test and converter mode and for the score held in _closeAnswered.
    if (!scriptTestMode && !converterMode && score != _closeAnswered && checkDirty(score)) {
        return;
    }
    // The sequencer gives up the view here because the tabs delete it further down.
    if (seq && seq->score() == score) {
        seq->stopWait();
        seq->setScoreView(nullptr);
    }
    // Has to be read before _cv is cleared and the rows change; it decides below which row
    // supplies the next current view.
    const bool firstHeldCurrent = _tab1->view() == _cv;
    scoreList.removeAt(i);
    _scoreWasShown.remove(score);
    midiPanelOnCloseFile(importSource(score));
    // the tabs delete the score's views, and a view made meanwhile asks for the current one
    _cv = nullptr;
    _tab1->removeTab(i, true);
    if (_tab2) {
        _tab2->removeTab(i, true);
    }
    // Cleared so that the next view's score counts as a change in setCurrentScoreView and is not
    // compared with the score about to be deleted.
    cs = nullptr;
    if (scoreList.isEmpty()) {
        setCurrentScoreView(nullptr);
    } else {
        // A close in the second row goes on in the second row, unless there is none.
        ScoreTab* t = firstHeldCurrent || !_tab2 ? _tab1 : _tab2;
        setCurrentScoreView(t->view());
    }
    writeSessionFile(false);
    if (!score->autosaveFile().isEmpty()) {
        QFile::remove(score->autosaveFile());
    }
    // the piano roll lets go of the notes before they go
    if (_pianorollEditor && _pianorollEditor->staffScore()) {
        // The editor may show another movement of the same file, and those are deleted below too,
        // so the whole list is searched.
        const MasterScore* shown = _pianorollEditor->staffScore()->masterScore();
        const Movements* file = score->movements();
        if (shown == score || std::find(file->begin(), file->end(), shown) != file->end()) {
            _pianorollEditor->removeScore();
        }
    }
    if (_drumrollEditor && _drumrollEditor->staffScore()) {
        const MasterScore* shown = _drumrollEditor->staffScore()->masterScore();
        const Movements* file = score->movements();
        if (shown == score || std::find(file->begin(), file->end(), shown) != file->end()) {
            _drumrollEditor->setStaff(nullptr);
        }
    }
    if (_albumManager && _albumManager->album() == score->movements()) {
        _albumManager->setAlbum(nullptr);
    }
    // the file's other movements go with it; the last one frees the list
    const std::vector<MasterScore*> others(score->movements()->begin(), score->movements()->end());
    for (MasterScore* ms : others) {
        if (ms != score) {
            delete ms;
        }
    }
    delete score;
    if (_startcenter) {
        _startcenter->updateRecentScores();
    }
    reloadDebugger();
    update();
}

// A tabIdx of 0 means the first row, any other value the second; without a second row the call
// does nothing. An idx of -1 clears the current view whichever row is named.
void Cantovia::setCurrentView(int tabIdx, int idx)
{
    if (idx == -1) {
        setCurrentScoreView(nullptr);
        return;
    }
    ScoreTab* tab = tabIdx ? _tab2 : _tab1;
    if (tab) {
        tab->setCurrentIndex(idx);
    }
}

// Turns both rows to the same score, but lets just the row in _ctab send its signal. Otherwise the
// other row's view would be reported too and could become the current one.
void Cantovia::setCurrentScoreView(int idx)
{
    for (ScoreTab* t : { _tab1, _tab2 }) {
        if (!t) {
            continue;
        }
        const bool block = t != _ctab;
        // blockSignals returns the former state, which is put back below, so a row that a caller
        // had already blocked stays blocked.
        const bool blocked = block && t->blockSignals(true);
        t->setCurrentIndex(idx);
        if (block) {
            t->blockSignals(blocked);
        }
    }
}

// Makes the view current, or none when it is null. _cv, _ctab and cs are set first because the
// updates after them read these. Without a score the controls are reset and the function returns
// early; with one, the actions take their marks from it.
void Cantovia::setCurrentScoreView(ScoreView* view)
{
    if (ScoreAccessibility* sa = ScoreAccessibility::instance()) {
        sa->clearAccessibilityInfo();
    }
    _cv = view;
    if (view) {
        view->setFocusRect();
        _ctab = _tab2 && _tab2->view() == view ? _tab2 : _tab1;
        if (view->score() && view->score() != cs) {
            if (view->noteEntryMode()) {
                // The view leaves note entry before cs takes the new score, and processEvents lets
                // whatever the command queued run before that as well.
                view->cmd("escape");
                QApplication::processEvents();
            }
            updateInputState(view->score());
            cs = view->score();
        }
    } else {
        cs = nullptr;
    }
    updateWindowTitle(cs);
    setWindowModified(cs ? cs->dirty() : false);
    updateNoNotesMessage();
    updatePageFitMessage();
    if (seq) {
        seq->setScoreView(cs ? view : nullptr);
    }
    if (Timeline* t = timeline()) {
        t->setScore(cs);
        t->setScoreView(view);
    }
    if (auto nav = qobject_cast<Navigator*>(navigator())) {
        nav->setScoreView(view);
    }
    updatePlayMode();
    updatePanelScores();
    showPlayPosition();
    updateInspector();
    if (ScriptRecorder* recorder = getScriptRecorder()) {
        recorder->recordCurrentScoreChange();
    }
    if (!cs) {
        if (_menus->zoomBox) {
            // Blocked so that the reset is not taken for a zoom the user chose.
            const bool blocked = _menus->zoomBox->blockSignals(true);
            _menus->zoomBox->resetToDefaultLogicalZoom();
            _menus->zoomBox->blockSignals(blocked);
        }
        if (_menus->viewModeCombo) {
            _menus->viewModeCombo->setEnabled(false);
        }
        changeState(STATE_DISABLED);
        midiPanelOnSwitchToFile(QString());
        updateLayer();
        return;
    }
    MasterScore* master = cs->masterScore();
    // Playback goes back to the master on each switch, even when the view shows one of its parts.
    master->setPlaybackScore(master);
    midiPanelOnSwitchToFile(importSource(master));
    updateLayer();
    if (_menus->viewModeCombo) {
        _menus->viewModeCombo->setEnabled(true);
        updateViewModeCombo();
    }
    // the new view's state is entered from no state at all
    if (_state == STATE_NOTE_ENTRY_STAFF_TAB) {
        // _state is overwritten below without a regular change of state, so leaving tablature
        // entry has to switch its duration keys off here.
        setTabDurationKeys(false);
    }
    _state = STATE_DISABLED;
    changeState(view->canzoState());
    view->setFocus();
    setFocusProxy(view);

    enableAction("file-save", master->isSavable());
    checkAction("show-invisible", cs->showInvisible());
    checkAction("show-unprintable", cs->showUnprintable());
    checkAction("show-frames", cs->showFrames());
    checkAction("show-pageborders", cs->showPageborders());
    checkAction("mark-irregular", cs->markIrregularMeasures());
    // Joining and splitting measures are offered while the master has no excerpts.
    enableAction("join-measures", master->excerpts().isEmpty());
    enableAction("split-measure", master->excerpts().isEmpty());
    checkAction("concert-pitch", cs->styleB(Sid::concertPitch));
    updateUndoRedo();
    updateZoomBox(view->zoomIndex(), view->logicalZoomLevel());

    if (ScoreAccessibility* sa = ScoreAccessibility::instance()) {
        sa->updateAccessibilityInfo();
    }
    if (!_scoreWasShown.value(master)) {
        // Set before the question, so that coming back here while it is open does not ask a second
        // time.
        _scoreWasShown[master] = true;
        askMigrateScore(master);
    }
}

// Changes the layout and keeps the reader's place. The measure in view has to be found before
// doLayout, since the measures' positions are new afterwards. A call with the mode already set
// skips the layout but still moves the view.
void Cantovia::switchLayoutMode(LayoutMode mode)
{
    if (!cs || !_cv) {
        return;
    }
    // the first measure the window shows stays in view
    const QRectF shown = _cv->toLogicalRect(QRectF(0.0, 0.0, width(), height()));
    Measure* first = cs->firstMeasureMM();
    Measure* seen = nullptr;
    for (Measure* m = first; m; m = m->nextMeasureMM()) {
        if (m->canvasBoundingRect().intersects(shown)) {
            seen = m;
            break;
        }
    }
    if (cs->layoutMode() != mode) {
        cs->setLayoutMode(mode);
        cs->doLayout();
    }
    // the loop markers at their places in the new layout
    const QAction* loop = getAction("loop");
    QMetaObject::invokeMethod(_cv, "loopToggled", Q_ARG(bool, loop && loop->isChecked()));
    _cv->pageTop();
    // pageTop has gone to the start, where the first measure already is, so just a later one needs
    // the canvas moved.
    if (seen && seen != first) {
        _cv->adjustCanvasPosition(seen, false);
    }
    if (_cv->noteEntryMode()) {
        // The note entry cursor still stands where the former layout had its place.
        _cv->moveCursor();
    }
    _cv->update();
    updateViewModeCombo();
}

// The mode is read from the row's item data, not from the row number. An index of -1, a combo
// box's way of saying no row, is ignored.
void Cantovia::switchLayoutMode(int index)
{
    if (!cs || !_menus->viewModeCombo || index < 0 || index >= _menus->viewModeCombo->count()) {
        return;
    }
    switchLayoutMode(LayoutMode(_menus->viewModeCombo->itemData(index).toInt()));
}

void Cantovia::addTabCommands()
{
    addWindowCommands({ "viewmode" }, [this](QAction*) {
        if (cs) {
            // PAGE goes to LINE and every other mode goes to PAGE, so this command does not reach
            // SYSTEM.
            switchLayoutMode(cs->layoutMode() != LayoutMode::PAGE ? LayoutMode::PAGE : LayoutMode::LINE);
        }
    });
}

// Rows 0, 1 and 2 must stand for PAGE, LINE and SYSTEM in the combo box; a mode not named in the
// switch shows row 0.
void Cantovia::updateViewModeCombo()
{
    if (!_menus->viewModeCombo || !cs) {
        return;
    }
    int idx = 0;
    switch (cs->layoutMode()) {
    case LayoutMode::LINE:
        idx = 1;
        break;
    case LayoutMode::SYSTEM:
        idx = 2;
        break;
    default:
        break;
    }
    _menus->viewModeCombo->setCurrentIndex(idx);
}

// A null score leaves its row as it is. For b the window is split first, because _tab2 may not
// exist before that.
void Cantovia::setCurrentScores(Score* a, Score* b)
{
    if (a) {
        _tab1->setCurrentScore(a);
    }
    if (b) {
        if (!_splitScreen) {
            splitWindow(_horizontalSplit);
        }
        _tab2->setCurrentScore(b);
    }
}

// Steps through the scores and wraps at the ends: of three scores, index 2 with step 1 gives 3 and
// so 0, and index 0 with step -1 gives 2. A longer step past an end also lands on the first or
// last score and does not count on from there.
void Cantovia::changeScore(int step)
{
    const int n = scoreList.size();
    if (n <= 1) {
        return;
    }
    const ScoreTab* tab = _ctab ? _ctab : _tab1;
    int idx = tab->currentIndex() + step;
    if (idx >= n) {
        idx = 0;
    } else if (idx < 0) {
        idx = n - 1;
    }
    setCurrentScoreView(idx);
}

// Acts as a toggle for each direction. An unsplit window is split, a second call with the same
// direction joins it again, and a call with the other direction just turns the splitter.
void Cantovia::splitWindow(bool horizontal)
{
    if (!_splitScreen) {
        const bool first = !_tab2;
        if (first) {
            _tab2 = createScoreTab();
            _splitter->addWidget(_tab2);
        }
        _tab2->setVisible(true);
        _splitScreen = true;
        _horizontalSplit = horizontal;
        _splitter->setOrientation(horizontal ? Qt::Horizontal : Qt::Vertical);
        if (first) {
            // the two rows share the room equally; later splits keep what the handle was dragged to
            const int room = std::max(horizontal ? _splitter->width() : _splitter->height(), 2);
            _splitter->setSizes({ room / 2, room - room / 2 });
        }
        if (!scoreList.isEmpty()) {
            _tab2->setCurrentIndex(0);
            scoreList[0]->setLayoutAll();
            scoreList[0]->update();
            setCurrentView(1, 0);
        }
        emit windowSplit(true);
    } else if (_horizontalSplit == horizontal) {
        _splitScreen = false;
        _tab2->setVisible(false);
        // The hidden row must not keep the current view, so it goes back to the first row.
        setCurrentView(0, _tab1->currentIndex());
        emit windowSplit(false);
    } else {
        _horizontalSplit = horizontal;
        _splitter->setOrientation(horizontal ? Qt::Horizontal : Qt::Vertical);
    }
    checkAction("split-h", _splitScreen && _horizontalSplit);
    checkAction("split-v", _splitScreen && !_horizontalSplit);
}

// Passing the direction already in use makes splitWindow switch the split on or off without
// turning it; the test keeps a repeated call from undoing the first.
void Cantovia::setSplitScreen(bool on)
{
    if (on != _splitScreen) {
        splitWindow(_horizontalSplit);
    }
}

void Cantovia::updateWindowTitle(Score* score)
{
    if (!score) {
        setWindowTitle("Cantovia 3 Portable AppImage");
        setWindowFilePath(QString());
        return;
    }
    QString title = score->isMaster() ? score->title() : score->masterScore()->title() + "-" + score->title();
    // Qt shows the mark set by setWindowModified in place of [*]. A part is titled after its
    // master, as in "Sonata-Violin".
    setWindowTitle("Cantovia 3 Portable AppImage: " + title + "[*]");
}

// Renews the tab labels when a score's changed state or name may be different. A part is traced to
// its master, which is what the list holds, and a master not in the list is ignored.
void Cantovia::dirtyChanged(Score* score)
{
    MasterScore* master = score->masterScore();
    const int idx = scoreList.indexOf(master);
    if (idx == -1) {
        return;
    }
    const QString label = ScoreTab::tabLabel(master, scoreList);
    _tab1->setTabText(idx, label);
    // a file saved under another name may share its name with another's, or no longer
    _tab1->updateTabTexts();
    if (_tab2) {
        _tab2->setTabText(idx, label);
        _tab2->updateTabTexts();
    }
    // the window's mark is the shown score's: another's would mark the wrong
    // one, and without a shown score the title has no place for it
    if (cs && cs->masterScore() == master) {
        setWindowModified(master->dirty());
    }
}

}  // namespace Cv
