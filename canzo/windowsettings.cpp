// The window settings: the main window's size, docks and split, the recent
// scores, the last folders, and the geometry of dialogs.

#include <algorithm>

#include <QAccessible>
#include <QAction>
#include <QFileDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QToolBar>

#include "appglobals.h"
#include "cantovia.h"
#include "windows/floatingplaces.h"
#include "pianoroll/drumroll.h"
#include "pianoroll/pianoroll.h"
#include "startup/tourhandler.h"
#include "debugger/debugger.h"
#include "dialogs/chordstyleeditor.h"
#include "dialogs/keyeditor.h"
#include "inspector/inspector.h"
#include "instruments/instrumentsdialog.h"
#include "model/masterscore.h"
#include "online/startcenter.h"
#include "palette/palettewidget.h"
#include "playback/mixer.h"
#include "playback/pianotools.h"
#include "playback/playpanel.h"
#include "plugin/plugincreator.h"
#include "scoretab.h"
#include "selection/selectionwindow.h"
#include "playback/synthcontrol.h"
#include "seq.h"
#include "shortcut.h"
#include "workspace/workspace.h"
#include "workspace/workspacesmanager.h"
#include "windowmenus.h"
#include "windows/windowgeometry.h"

namespace Cv {

// Each direction is decided on its own: a large screen leaves 100 free, a small one gets 1024 or
// 768. With 1920 by 1080 available the result is 1820 by 980 at x 50; with 1100 by 800 it is 1024
// by 768 at x 0. The limits are the fixed sizes plus the 100 taken off, so the result is never
// below 1024 by 768, even on a smaller screen.
QRect Cantovia::defaultGeometry(const QSize& available)
{
    const bool wide = available.width() > 1124;
    const int w = wide ? available.width() - 100 : 1024;
    const int h = available.height() > 868 ? available.height() - 100 : 768;
    return QRect(wide ? 50 : 0, 0, w, h);
}

// The last step stops the sequencer, so this belongs to the end of a run; writeWindowState stores
// the window's part alone while the program goes on.
void Cantovia::writeSettings()
{
    if (Workspace* w = WorkspacesManager::currentWorkspace()) {
        w->save();
    }
    storeRecentScores();
    _settings.setValue("scores", scoreList.size());
    if (cs) {
        // The list is searched for the master score, as the current score may be a part of it.
        // indexOf gives -1 when nothing is found, which max turns into 0, the first entry.
        _settings.setValue("currentScore", std::max(0, int(scoreList.indexOf(cs->masterScore()))));
        for (int i = 0; i < scoreList.size(); ++i) {
            _settings.setValue(QString("score-%1").arg(i), scoreList[i]->fileInfo().absoluteFilePath());
        }
    }
    _settings.setValue("lastSaveCopyDirectory", lastSaveCopyDirectory());
    _settings.setValue("lastSaveCopyFormat", lastSaveCopyFormat());
    _settings.setValue("lastSaveDirectory", lastSaveDirectory());
    // This closes its settings group before it returns; otherwise the keys written below would
    // land inside that group.
    writeMainWindowKeys();
    // An editor or panel whose pointer is null is skipped here and below, so what an earlier run
    // stored for it stays as it was.
    if (_tourHandler) {
        _tourHandler->writeCompletedTours();
    }
    if (_instrList) {
        _instrList->writeSettings();
    }
    if (_pluginCreator) {
        _pluginCreator->writeSettings();
    }
    if (_pianorollEditor) {
        _pianorollEditor->writeSettings();
    }
    if (_drumrollEditor) {
        _drumrollEditor->writeSettings();
    }
    if (_startcenter) {
        _startcenter->writeSettings();
    }
    if (_chordStyleEditor) {
        _chordStyleEditor->save();
    }
    if (_keyEditor && _keyEditor->dirty()) {
        _keyEditor->save();
    }

    saveDialogState("loadScoreDialog", _loadScoreDialog);
    saveDialogState("saveScoreDialog", _saveScoreDialog);
    const struct {
        const char* group;
        const QFileDialog* dialog;
    } keptDialogs[] = {
        { "loadStyleDialog", _loadStyleDialog },
        { "saveStyleDialog", _saveStyleDialog },
        { "loadChordStyleDialog", _loadChordStyleDialog },
        { "saveChordStyleDialog", _saveChordStyleDialog },
        { "loadPaletteDialog", _loadPaletteDialog },
        { "savePaletteDialog", _savePaletteDialog },
        { "loadDrumsetDialog", _loadDrumsetDialog },
        { "saveDrumsetDialog", _saveDrumsetDialog },
        { "loadScanDialog", _loadScanDialog },
        { "loadAudioDialog", _loadAudioDialog },
        { "saveImageDialog", _saveImageDialog },
    };
    // The group name is the whole link to a stored dialog: restoreDialogState finds its state only
    // under the same name.
    for (const auto& d : keptDialogs) {
        saveDialogState(d.group, d.dialog);
    }

    if (_synthControl) {
        _synthControl->writeSettings();
    }
    if (_debugger) {
        _debugger->writeSettings();
    }
    // These two keys stay outside the "MainWindow" group, because readSettings reads them before
    // it opens that group.
    _settings.setValue("synthControlVisible", _synthControl && _synthControl->isVisible());
    _settings.setValue("mixerVisible", _mixer && _mixer->isVisible());
    _settings.sync();

    if (seq) {
        seq->exit();
    }
}

// No settings group may be open on entry: beginGroup nests, and the keys would go where
// readSettings does not look. The names and the group must match those in readSettings.
void Cantovia::writeMainWindowKeys()
{
    WindowGeometry::save(this);
    _settings.beginGroup("MainWindow");
    // panels that do not exist yet are not shown
    _settings.setValue("showPanel", _paletteWidget && _paletteWidget->isVisible());
    _settings.setValue("showInspector", _inspector && _inspector->isVisible());
    _settings.setValue("showPianoKeyboard", _pianoTools && _pianoTools->isVisible());
    _settings.setValue("showSelectionWindow", _selectionWindow && _selectionWindow->isVisible());
    _settings.setValue("showPlayPanel", _playPanel && _playPanel->isVisible());
    // saveState records where the floating docks stand, so their places have to be put right
    // before it runs.
    _floatingPlaces->keepPlaces();
    _settings.setValue("state", saveState());
    // what a narrow window made the docks give: taken back in a wider one, also after a restart
    QVariantMap gaveWay;
    // The whole map is stored as one value, so a dock that has left it also leaves the settings; a
    // key for each dock would linger.
    for (auto it = _widthBeforeGivingWay.cbegin(); it != _widthBeforeGivingWay.cend(); ++it) {
        gaveWay[it.key()] = it.value();
    }
    _settings.setValue("docksGaveWay", gaveWay);
    QVariantMap moved;
    for (auto it = _movedForRoom.cbegin(); it != _movedForRoom.cend(); ++it) {
        moved[it.key()] = it.value();
    }
    _settings.setValue("docksMovedForRoom", moved);
    _settings.setValue("splitScreen", _splitScreen);
    // _mainWindow is a splitter inside this window, and its sizes are kept apart from the window's
    // own dock layout under "state".
    _settings.setValue("debuggerSplitter", _mainWindow->saveState());
    _settings.setValue("split", _horizontalSplit);
    _settings.setValue("splitter", _splitter->saveState());
    _settings.endGroup();
}

void Cantovia::writeWindowState()
{
    // before the start shows the window it holds no state of the user's
    if (!isVisible()) {
        return;
    }
    writeMainWindowKeys();
    // QSettings otherwise writes back at a time of its own, and a run that ends abruptly could
    // lose the layout.
    _settings.sync();
}

// The default geometry is set first and the stored one laid over it, so a first run still gets a
// sensible window. After that the order counts: panels are made, then the dock layout is restored,
// then the floating docks are held back, then the splitters get their sizes.
void Cantovia::readSettings()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect g = defaultGeometry(screen ? screen->availableSize() : QSize(1024, 768));
    resize(g.size());
    move(g.topLeft());
    if (useFactorySettings) {
        _mainWindow->setSizes({ 500, 100 });
        showPalette(true);
        showInspector(true);
        return;
    }
    WindowGeometry::restore(this);
    const bool showMixerDock = _settings.value("mixerVisible", false).toBool();
    _synthControlShownAtQuit = _settings.value("synthControlVisible", false).toBool();

    _settings.beginGroup("MainWindow");
    _mainWindow->restoreState(_settings.value("debuggerSplitter").toByteArray());
    _mainWindow->setOpaqueResize(false);
    if (isMaximized() && QAccessible::isActive()) {
        showNormal();
    }
    // the docks exist before their places are restored
    if (_settings.value("showPanel", true).toBool()) {
        showPalette(true);
    }
    // Called with false as well, unlike the other panels here, which are left alone when they were
    // not shown.
    showInspector(_settings.value("showInspector", true).toBool());
    if (_settings.value("showPianoKeyboard", false).toBool()) {
        showPianoKeyboard(true);
    }
    if (showMixerDock) {
        showMixer(true);
    }
    const QByteArray state = _settings.value("state").toByteArray();
    // False on a first run, when the value is empty, and when restoreState refuses the data. The
    // two maps below belong to the docks of this layout, so they are taken over only together with
    // it.
    _layoutRestored = !state.isEmpty() && restoreState(state);
    if (_layoutRestored) {
        const QVariantMap gaveWay = _settings.value("docksGaveWay").toMap();
        for (auto it = gaveWay.cbegin(); it != gaveWay.cend(); ++it) {
            _widthBeforeGivingWay[it.key()] = it.value().toInt();
        }
        const QVariantMap moved = _settings.value("docksMovedForRoom").toMap();
        for (auto it = moved.cbegin(); it != moved.cend(); ++it) {
            const int area = it.value().toInt();
            // toInt gives 0 for a value that is no number. Only the left and right areas are
            // accepted, so neither that nor the top or bottom area gets into _movedForRoom.
            if (area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea) {
                _movedForRoom[it.key()] = area;
            }
        }
    }
    // a floating dock shown before the window has no window to stay in
    // front of: it shows again once the window is up
    for (QDockWidget* d : findChildren<QDockWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (d->isFloating() && !d->isHidden()) {
            // Once hidden, the dock no longer tells that it was open; the list keeps that
            // knowledge until the window is up.
            d->hide();
            _floatingAfterShow << d;
        }
    }
    // The restored geometry can bring back full screen; the window then starts maximized instead.
    if (isFullScreen()) {
        showMaximized();
    }
    const bool horizontal = _settings.value("split", true).toBool();
    _horizontalSplit = horizontal;
    // The split is made before the splitter's state is restored, so that the stored sizes have the
    // last word over those splitWindow leaves.
    if (_settings.value("splitScreen", false).toBool()) {
        splitWindow(horizontal);
    }
    _splitter->restoreState(_settings.value("splitter").toByteArray());
    const bool showSelection = _settings.value("showSelectionWindow", false).toBool();
    // the panel is made once the start has sound, and takes its stored place then
    _playPanelShownAtQuit = _settings.value("showPlayPanel", false).toBool();
    // Only a restored layout holds a place for the panel to take, so without one nothing is
    // awaited.
    _playPanelAwaited = _layoutRestored && _playPanelShownAtQuit;
    _settings.endGroup();
    // The value was read inside the group, but the panel is shown after endGroup, so that settings
    // used through _settings on the way do not end up under "MainWindow".
    if (showSelection) {
        showSelectionWindow(true);
    }

    const struct {
        const char* action;
        const QToolBar* bar;
    } toggles[] = {
        { "toggle-fileoperations", _menus->fileTools }, { "toggle-transport", _menus->transportTools },
        { "toggle-concertpitch", _menus->cpitchTools }, { "toggle-imagecapture", _menus->fotoTools },
        { "toggle-noteinput", _menus->entryTools },
    };
    // isHidden() is asked, not isVisible(): a tool bar in a window that is not up yet is not
    // visible, though nobody hid it, and its action would lose its check mark.
    for (const auto& t : toggles) {
        if (QAction* a = getAction(t.action)) {
            a->setChecked(!t.bar->isHidden());
        }
    }
}

// The dialog must exist, unlike in saveDialogState. A group without stored values gives empty
// arrays, which both restore calls refuse, and the dialog keeps its own defaults.
void Cantovia::restoreDialogState(const QString& group, QFileDialog* dialog)
{
    _settings.beginGroup(group);
    dialog->restoreGeometry(_settings.value("geometry").toByteArray());
    dialog->restoreState(_settings.value("state").toByteArray());
    _settings.endGroup();
}

// A null dialog leaves the stored group untouched, so the state from an earlier run is still there
// for the next one.
void Cantovia::saveDialogState(const QString& group, const QFileDialog* dialog)
{
    if (!dialog) {
        return;
    }
    _settings.beginGroup(group);
    _settings.setValue("geometry", dialog->saveGeometry());
    _settings.setValue("state", dialog->saveState());
    _settings.endGroup();
}

}  // namespace Cv
