// The one entry of every action, the window's own commands and the refresh
// after every command.

#include <algorithm>
#include <cmath>

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QStatusBar>
#include <QToolBar>

#include "timeline/timeline.h"
#include "appglobals.h"
#include "cantovia.h"
#include "dialogs/albummanager.h"
#include "core/canzo.h"
#include "comparison/scorecomparisontool.h"
#include "notes/chord.h"
#include "inspector/inspector.h"
#include "model/masterscore.h"
#include "notes/note.h"
#include "online/resourcemanager.h"
#include "panel/importmidipanel.h"
#include "plugin/qmlpluginengine.h"
#include "playback/playpanel.h"
#include "prefs/preferences.h"
#include "libcanzo/playback/repeatlist.h"
#include "model/score.h"
#include "scoretab.h"
#include "scoreview/scoreaccessibility.h"
#include "scoreview/scoreview.h"
#include "scripts/scriptrecorder.h"
#include "seq.h"
#include "shortcut.h"
#include "startup/tourhandler.h"
#include "windowmenus.h"

namespace Cv {

void Cantovia::addWindowCommands(std::initializer_list<const char*> names, const std::function<void(QAction*)>& run)
{
    for (const char* name : names) {
        _windowCommands.insert(QByteArray(name), [run](QAction* a) {
            run(a);
            return true;
        });
    }
}

void Cantovia::addWindowCommandsIf(std::initializer_list<const char*> names, const std::function<bool()>& when,
                                   const std::function<void(QAction*)>& run)
{
    for (const char* name : names) {
        _windowCommands.insert(QByteArray(name), [when, run](QAction* a) {
            if (!when()) {
                return false;
            }
            run(a);
            return true;
        });
    }
}

void Cantovia::cmd(QAction* a)
{
    Canzo::_error = 0;
    const QString name = a->data().toString();
    const QByteArray key = name.toLatin1();
    const Shortcut* sc = Shortcut::getShortcut(key.constData());
    if (!sc) {
        return;
    }
    if (cs && !(_state & sc->state())) {
        QMessageBox box(QMessageBox::Warning, tr("Invalid Command"),
                        tr("Command %1 not valid in current state").arg(name), QMessageBox::Ok);
        box.exec();
        return;
    }
    // the palette's commands need no refresh
    if (key == "toggle-palette" || key == "palette-search" || key == "apply-current-palette-element") {
        const auto handler = _windowCommands.constFind(key);
        if (handler != _windowCommands.constEnd()) {
            (*handler)(a);
        }
        return;
    }
    QAction* action = a;
    const Shortcut* entry = sc;
    QString cmdName = name;
    if (key == "repeat-cmd") {
        if (!_lastCmd || !_lastShortcut) {
            return;
        }
        action = _lastCmd;
        entry = _lastShortcut;
        cmdName = action->data().toString();
    } else {
        _lastCmd = a;
        _lastShortcut = sc;
    }
    if ((entry->flags() & ShortcutFlags::NEEDS_SCORE) && !cs) {
        return;
    }
    if (entry->flags() & ShortcutFlags::UNDOABLE) {
        if (!cs) {
            return;
        }
        if (!_cv || !_cv->editMode()) {
            cs->startCmd();
        }
    }
    cmd(action, cmdName);
    if (_lastShortcut && (_lastShortcut->flags() & ShortcutFlags::UNDOABLE)) {
        if (cs) {
            cs->endCmd(false);
        }
    } else if (!_lastShortcut || !(_lastShortcut->flags() & ShortcutFlags::UNDO_REDO)) {
        endCmd();
    }
    _tourHandler->startTourAfterCommand(cmdName);
}

void Cantovia::cmd(QAction* a, const QString& name)
{
    if (ScriptRecorder* recorder = getScriptRecorder()) {
        recorder->recordCommand(name);
    }
    const auto handler = _windowCommands.constFind(name.toLatin1());
    if (handler != _windowCommands.constEnd() && (*handler)(a)) {
        return;
    }
    if (!_cv) {
        return;
    }
    const QWidget* focus = QApplication::focusWidget();
    const bool inInspector = _inspector && focus && _inspector->isAncestorOf(focus);
    if (!inInspector || name == "escape") {
        _cv->setFocus(Qt::OtherFocusReason);
    }
    _cv->cmd(a);
}

bool Cantovia::runsCommand(const QByteArray& name) const
{
    return _windowCommands.contains(name) || ScoreView::hasViewCommandHandler(name.constData())
           || Score::cmdNames().contains(QString::fromLatin1(name));
}

void Cantovia::undoRedo(bool undo)
{
    if (!_cv) {
        return;
    }
    if (_state & (STATE_EDIT | STATE_LYRICS_EDIT | STATE_HARMONY_FIGBASS_EDIT)) {
        _cv->changeState(ScoreView::ViewState::NORMAL);
    }
    _cv->startUndoRedo(undo);
    if (cs) {
        updateInputState(cs);
    }
    endCmd(true);
}

void Cantovia::endCmd(bool undoRedo)
{
    if (_pluginEngine) {
        _pluginEngine->beginEndCmd(this, undoRedo);
    }
    if (Canzo::_error) {
        showError();
    }
    if (Timeline* t = timeline()) {
        t->updateGridFromCmdState();
    }
    if (cs) {
        // where playing starts, as the play panel shows it: the selection's
        // or the input position, or where playback stopped
        showPlayPosition();
        updateInputState(cs);
        updateUndoRedo();
        dirtyChanged(cs);
        // a recording attached, removed, undone or redone
        updatePlayMode();

        // sound the note just added
        const Selection& sel = cs->selection();
        Element* e = sel.element();
        const QList<Element*>& el = sel.elements();
        auto isNote = [](const Element* x) { return x->type() == ElementType::NOTE; };
        if (!el.isEmpty() && std::all_of(el.begin(), el.end(), isNote)) {
            const Note* first = static_cast<const Note*>(el.first());
            const bool sameSound = std::all_of(el.begin(), el.end(), [first](const Element* x) {
                const Note* n = static_cast<const Note*>(x);
                return n->ppitch() == first->ppitch() && std::abs(n->tuning() - first->tuning()) <= 0.01;
            });
            if (sameSound) {
                e = el.first();
            }
        }
        const NoteEntryMethod method = cs->inputState().noteEntryMethod();
        const bool realtime = method == NoteEntryMethod::REALTIME_AUTO || method == NoteEntryMethod::REALTIME_MANUAL;
        if (e && (cs->playNote() || cs->playChord()) && !realtime) {
            if (cs->playChord() && preferences.getBool("score/chord/playOnAddNote") && isNote(e)) {
                play(static_cast<Note*>(e)->chord());
            } else {
                play(e);
            }
        }
        if (!realtime) {
            cs->setPlayNote(false);
            cs->setPlayChord(false);
        }

        MasterScore* master = cs->masterScore();
        if (master->excerptsChanged()) {
            for (ScoreTab* tab : { _tab1, _tab2 }) {
                if (!tab) {
                    continue;
                }
                const bool blocked = tab != _ctab && tab->blockSignals(true);
                tab->updateExcerpts();
                if (tab != _ctab) {
                    tab->blockSignals(blocked);
                }
            }
            master->setExcerptsChanged(false);
        }
        if (master->instrumentsChanged()) {
            if (seq && !noSeq && seq->isRunning()) {
                seq->initInstruments(false);
            }
            instrumentChanged();
            master->setInstrumentsChanged(false);
        }
        if (_cv) {
            _cv->moveViewportToLastEdit();
        }
        reportSelectionChange();
        checkAction("concert-pitch", cs->styleB(Sid::concertPitch));
        updateViewModeCombo();
        if (ScoreAccessibility* sa = ScoreAccessibility::instance()) {
            sa->updateAccessibilityInfo();
        }
        _scoreComparisonTool->updateDiff();
    } else {
        selectionChanged(SelState::NONE);
    }
    // undo and redo add and take away movements and their titles
    if (_albumManager) {
        _albumManager->updateRows();
    }
    updateInspector();
    updatePaletteBeamMode();
    reloadDebugger();
    updatePageFitMessage();
    if (_pluginEngine) {
        _pluginEngine->endEndCmd(this);
    }
}

void Cantovia::addOwnWindowCommands()
{
    // files
    addWindowCommands({ "startcenter" }, [this](QAction* a) { showStartcenter(a->isChecked()); });
    addWindowCommands({ "file-new" }, [this](QAction*) { newFile(); });
    addWindowCommands({ "file-open" }, [this](QAction*) { openFiles(true, false); });
    addWindowCommands({ "file-close" }, [this](QAction*) {
        if (cs) {
            closeScore(cs);
        }
    });
    addWindowCommands({ "file-save" }, [this](QAction*) { saveFile(); });
    addWindowCommands({ "file-save-as" }, [this](QAction*) {
        if (cs) {
            saveAs(cs, false);
        }
    });
    addWindowCommands({ "file-save-a-copy" }, [this](QAction*) {
        if (cs) {
            saveAs(cs, true);
        }
    });
    addWindowCommands({ "file-save-selection" }, [this](QAction*) {
        if (cs) {
            saveSelection(cs);
        }
    });
    addWindowCommands({ "file-save-online" }, [this](QAction*) { showUploadScoreDialog(); });
    addWindowCommands({ "file-export" }, [this](QAction*) { showExportDialog(QString()); });
    addWindowCommands({ "file-import-pdf" }, [this](QAction*) { importScore(true, false); });
    addWindowCommands({ "print" }, [this](QAction*) { printFile(); });
    addWindowCommands({ "quit" }, [this](QAction*) { close(); });

    // undo, states
    addWindowCommands({ "undo" }, [this](QAction*) { undoRedo(true); });
    addWindowCommands({ "redo" }, [this](QAction*) { undoRedo(false); });
    addWindowCommands({ "backspace" }, [this](QAction*) {
        if (_state != STATE_NORMAL) {
            undoRedo(true);
        }
    });
    addWindowCommands({ "lock" }, [this](QAction*) { changeState(_state == STATE_LOCK ? STATE_NORMAL : STATE_LOCK); });

    // view
    addWindowCommands({ "zoomin" }, [this](QAction*) { zoomBySteps(1.0); });
    addWindowCommands({ "zoomout" }, [this](QAction*) { zoomBySteps(-1.0); });
    addWindowCommands({ "zoom100" }, [this](QAction*) { setZoom(ZoomIndex::ZOOM_100, 0.0); });
    addWindowCommands({ "zoom-page-width" }, [this](QAction*) { setZoomWithToggle(ZoomIndex::ZOOM_PAGE_WIDTH); });
    addWindowCommands({ "split-h" }, [this](QAction*) { splitWindow(true); });
    addWindowCommands({ "split-v" }, [this](QAction*) { splitWindow(false); });
    addWindowCommands({ "next-score" }, [this](QAction*) { changeScore(1); });
    addWindowCommands({ "previous-score" }, [this](QAction*) { changeScore(-1); });
    addWindowCommands({ "inspector" }, [this](QAction* a) { showInspector(a->isChecked()); });
    addWindowCommands({ "toggle-statusbar" }, [this](QAction* a) {
        preferences.setPreference("ui/application/showStatusBar", a->isChecked());
        statusBar()->setVisible(a->isChecked());
    });
    const std::pair<const char*, QToolBar* WindowMenus::*> toolBars[] = {
        { "toggle-fileoperations", &WindowMenus::fileTools }, { "toggle-transport", &WindowMenus::transportTools },
        { "toggle-concertpitch", &WindowMenus::cpitchTools }, { "toggle-imagecapture", &WindowMenus::fotoTools },
        { "toggle-noteinput", &WindowMenus::entryTools },     { "toggle-feedback", &WindowMenus::feedbackTools },
        { "toggle-workspaces-toolbar", &WindowMenus::workspacesTools },
    };
    for (const auto& t : toolBars) {
        QToolBar* WindowMenus::*bar = t.second;
        addWindowCommands({ t.first }, [this, bar](QAction*) {
            if (QToolBar* b = _menus.get()->*bar) {
                b->setVisible(!b->isVisible());
            }
        });
    }
    addWindowCommands({ "fullscreen" }, [this](QAction* a) {
        _fullscreen = a->isChecked();
        if (_fullscreen) {
            showFullScreen();
        } else {
            showNormal();
        }
    });
    const std::pair<const char*, void (Score::*)(bool)> scoreFlags[] = {
        { "show-invisible", &Score::setShowInvisible },       { "show-unprintable", &Score::setShowUnprintable },
        { "show-frames", &Score::setShowFrames },             { "show-pageborders", &Score::setShowPageborders },
        { "mark-irregular", &Score::setMarkIrregularMeasures },
    };
    for (const auto& f : scoreFlags) {
        void (Score::*set)(bool) = f.second;
        addWindowCommands({ f.first }, [this, set](QAction* a) {
            if (cs) {
                (cs->*set)(a->isChecked());
                cs->update(true);
            }
        });
    }
    // read by the view and the sequencer themselves
    addWindowCommands({ "show-keys", "metronome", "countin", "hraster", "vraster" }, [](QAction*) {});
    addWindowCommands({ "masterpalette" }, [this](QAction*) { showMasterPalette(); });
    addWindowCommands({ "key-signatures" },
                      [this](QAction*) { showMasterPalette(qApp->translate("Palette", "Key Signatures")); });
    addWindowCommands({ "time-signatures" },
                      [this](QAction*) { showMasterPalette(qApp->translate("Palette", "Time Signatures")); });
    addWindowCommands({ "symbols" },
                      [this](QAction*) { showMasterPalette(qApp->translate("MasterPalette", "Symbols")); });
    addWindowCommands({ "toggle-midiimportpanel" }, [this](QAction* a) {
        if (!_importmidiPanel) {
            return;
        }
        // an action that is not checkable flips the panel
        const bool show = a->isCheckable() ? a->isChecked() : _importmidiPanel->isHidden();
        if (show) {
            showMidiImportPanel();
            return;
        }
        _importmidiPanel->setPreferredVisible(false);
        _importmidiPanel->setVisible(false);
        const QString file = cs ? importSource(cs->masterScore()) : QString();
        _importMidiButtonFrame->setVisible(ImportMidiPanel::isMidiFile(file));
    });

    // styles
    addWindowCommands({ "save-style" }, [this](QAction*) {
        const QString name = getStyleFilename(false);
        if (!name.isEmpty() && cs && !cs->saveStyle(name)) {
            QMessageBox::critical(this, tr("Save Style"), Canzo::lastError);
        }
    });
    addWindowCommands({ "load-style" }, [this](QAction*) {
        const QString name = getStyleFilename(true);
        if (name.isEmpty() || !cs) {
            return;
        }
        cs->startCmd();
        if (!cs->loadStyle(name, false, false)) {
            const QMessageBox::StandardButton b = QMessageBox::warning(
                this, tr("Load Style"), tr("Cantovia may not be able to load this style file: %1").arg(Canzo::lastError),
                QMessageBox::Ignore | QMessageBox::Cancel, QMessageBox::Cancel);
            if (b == QMessageBox::Ignore) {
                cs->loadStyle(name, true, false);
            }
        }
        cs->endCmd(false);
    });

    // playback and MIDI input
    addWindowCommands({ "midi-on" }, [this](QAction* a) { enableMidiIn(a->isChecked()); });
    addWindowCommands({ "rewind" }, [this](QAction*) {
        if (!cs || !seq) {
            return;
        }
        const QAction* loop = getAction("loop");
        const Fraction tick = loop && loop->isChecked() ? cs->masterScore()->pos(POS::LEFT) : Fraction(0, 1);
        seq->seek(cs->repeatList()->tick2utick(tick.ticks()));
        if (_cv) {
            _cv->gotoMeasure(cs->tick2measureMM(tick));
        }
        if (_playPanel) {
            _playPanel->heartBeat(0, 0, 0);
        }
    });
    const std::pair<const char*, void (Seq::*)()> seqMoves[] = {
        { "play-next-measure", &Seq::nextMeasure }, { "play-next-chord", &Seq::nextChord },
        { "play-prev-measure", &Seq::prevMeasure }, { "play-prev-chord", &Seq::prevChord },
        { "seek-begin", &Seq::rewindStart },        { "seek-end", &Seq::seekEnd },
    };
    for (const auto& m : seqMoves) {
        void (Seq::*move)() = m.second;
        addWindowCommands({ m.first }, [move](QAction*) {
            if (seq) {
                (seq->*move)();
            }
        });
    }
    addWindowCommands({ "loop" }, [](QAction* a) {
        if (a->isChecked() && seq) {
            seq->setLoopSelection();
        }
    });
    for (const char* name : { "loop-in", "loop-out" }) {
        const bool in = qstrcmp(name, "loop-in") == 0;
        addWindowCommands({ name }, [in](QAction*) {
            if (seq) {
                in ? seq->setLoopIn() : seq->setLoopOut();
            }
            if (QAction* loop = getAction("loop")) {
                loop->setChecked(true);
            }
        });
    }
    addWindowCommands({ "follow" }, [](QAction* a) {
        preferences.setPreference("application/playback/followSong", a->isChecked());
    });

    addWindowCommands({ "create-new-workspace" }, [this](QAction*) { createNewWorkspace(); });

    // help
    addWindowCommands({ "show-tours" }, [](QAction* a) {
        preferences.setPreference("ui/application/startup/showTours", a->isChecked());
    });
    addWindowCommands({ "reset-tours" }, [this](QAction*) { _tourHandler->resetCompletedTours(); });
    addWindowCommands({ "report-bug" }, [this](QAction*) { reportBug("panel"); });
    addWindowCommands({ "leave-feedback" }, [this](QAction*) { leaveFeedback("panel"); });
    addWindowCommands({ "resource-manager" }, [this](QAction*) {
        ResourceManager manager(this);
        manager.exec();
    });
}

}  // namespace Cv
