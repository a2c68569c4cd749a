// Docks and panels of the window, made on first use and afterwards only
// shown and hidden; the last construction steps; the workspace switch.

#include <algorithm>
#include <utility>

#include <QAction>
#include <QScopeGuard>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QMenu>
#include <QQmlContext>
#include <QScreen>
#include <QSplitter>
#include <QStyle>
#include <QTimer>
#include <QToolBar>

#include "appglobals.h"
#include "core/canzo.h"
#include "qml/cvqmlengine.h"
#include "qml/cvquickview.h"
#include "debugger/debugger.h"
#include "cantovia.h"
#include "playback/drumtools.h"
#include "inspector/inspector.h"
#include "playback/mixer.h"
#include "edit/inputstate.h"
#include "model/masterscore.h"
#include "dialogs/albummanager.h"
#include "dialogs/mediadialog.h"
#include "mastersynthesizer.h"
#include "timeline/navigator.h"
#include "dialogs/pagesettings.h"
#include "palette/palettewidget.h"
#include "palette/paletteworkspace.h"
#include "playback/pianotools.h"
#include "playback/playpanel.h"
#include <QMenuBar>
#include "plugin/plugincreator.h"
#include "plugin/pluginmanager.h"
#include "prefs/preferences.h"
#include "qml/qmlstyle.h"
#include "comparison/scorecomparisontool.h"
#include "scripts/scriptrecorderwidget.h"
#include "selection/selectionwindow.h"
#include "scoreview/scoreview.h"
#include "seq.h"
#include "shortcut.h"
#include "playback/synthcontrol.h"
#include "scoreview/texttools.h"
#include "timeline/timeline.h"
#include "startup/tourhandler.h"
#include "windows/windowplacer.h"
#include "workspace/workspace.h"
#include "workspace/workspacesmanager.h"

namespace Cv {

// The last steps of construction lean on each other. The navigator's scroll area must exist before
// showNavigator and the timeline dock before showTimeline, as both use them unchecked.
// _tourHandler, _mainWindow and _scoreComparisonTool must have been made earlier. addPanelCommands
// comes before preferencesChanged, so the panel commands are registered by the time the
// preferences are applied.
void Cantovia::completeWindow()
{
    qApp->installEventFilter(_tourHandler);
    _tourHandler->loadTours();
    _tourHandler->addWidgetToTour("welcome", menuBar(), "menubar");
    _pluginManager = new PluginManager;
    _pluginManager->readPluginList();
    loadPlugins();

    _navigatorScrollArea = new NScrollArea;
    _mainWindow->addWidget(_navigatorScrollArea);
    scorePageLayoutChanged();
    showNavigator(preferences.getBool("ui/application/startup/showNavigator"));

    _timelineDock = new TDockWidget(this);
    addDockWidget(Qt::BottomDockWidgetArea, _timelineDock);
    watchBottomDock(_timelineDock);
    scorePageLayoutChanged();
    // Builds the timeline inside its dock at once, though it stays hidden, and unticks its
    // command.
    showTimeline(false);

    _scoreComparisonTool->setVisible(false);
    // visibilityChanged also reports a dock going behind another tab or coming to the front, so
    // the tick tells whether the panel can be seen, not merely whether it is open. Connected after
    // the hide above, it leaves the action alone here.
    if (QAction* toggle = getAction("toggle-scorecmp-tool")) {
        connect(_scoreComparisonTool, &QDockWidget::visibilityChanged, toggle, &QAction::setChecked);
    }
    addDockWidget(Qt::BottomDockWidgetArea, _scoreComparisonTool);

    // In other builds the recorder stays null, which is why its command and getScriptRecorder test
    // the pointer.
    if (unstable()) {
        _scriptRecorderWidget = new ScriptRecorderWidget(this, this);
        _scriptRecorderWidget->setVisible(false);
        addDockWidget(Qt::RightDockWidgetArea, _scriptRecorderWidget);
        if (QAction* toggle = getAction("toggle-script-recorder")) {
            connect(_scriptRecorderWidget, &QDockWidget::visibilityChanged, toggle, &QAction::setChecked);
        }
    }

    // Room gained when the window grows goes to the score area, first in the splitter; the
    // navigator strip, second, keeps its size. The 500 and 50 are weights: a splitter of 1100
    // gives about 1000 and 100. showNavigator may later widen the strip.
    _mainWindow->setStretchFactor(0, 1);
    _mainWindow->setStretchFactor(1, 0);
    _mainWindow->setSizes({ 500, 50 });

    // These start disabled. Paste and swap wake on the first clipboard change, in
    // clipboardChanged.
    for (const char* name : { "undo", "redo", "paste", "swap" }) {
        enableAction(name, false);
    }
    QClipboard* clipboard = QApplication::clipboard();
    connect(clipboard, &QClipboard::dataChanged, this, &Cantovia::clipboardChanged);
    connect(clipboard, &QClipboard::selectionChanged, this, &Cantovia::clipboardChanged);
    addPanelCommands();
    if (!Canzo::noGui) {
        preferencesChanged(false, true);
    } else {
        reloadInstrumentTemplates();
    }
}

// Enables both commands without looking at what the clipboard holds, and never disables them
// again. Whoever handles paste or swap must therefore cope with content it cannot use.
void Cantovia::clipboardChanged()
{
    enableAction("paste", true);
    enableAction("swap", true);
}

// Ties command names to handlers. Those for checkable commands read a->isChecked() as the wanted
// state and pass it on, so the show functions receive a target and do not flip anything
// themselves. Handlers capture the window, not a panel, because most panels are made later than
// this.
void Cantovia::addPanelCommands()
{
    addWindowCommands({ "find" }, [this](QAction*) { showSearchDialog(); });
    addWindowCommands({ "help" }, [this](QAction*) { showContextHelp(); });
    // The predicate reads enableExperimental whenever it is called, so the answer is not frozen at
    // the time of registration.
    addWindowCommandsIf({ "layer" }, []() { return enableExperimental; }, [this](QAction*) { showLayerManager(); });
    addWindowCommands({ "edit-toolbars" }, [this](QAction*) { showToolbarEditor(); });
    addWindowCommands({ "repeat" }, [this](QAction* a) { setPlayRepeats(a->isChecked()); });
    addWindowCommands({ "pan" }, [this](QAction* a) { setPanPlayback(a->isChecked()); });
    addWindowCommands({ "config-raster" }, [this](QAction*) { editRaster(); });
    addWindowCommands({ "keys" }, [this](QAction*) { showKeyEditor(); });
    addWindowCommandsIf({ "edit-harmony" }, []() { return enableExperimental; },
                        [this](QAction*) { editChordStyle(); });
    addWindowCommands({ "toggle-playpanel" }, [this](QAction* a) { showPlayPanel(a->isChecked()); });
    addWindowCommands({ "toggle-navigator" }, [this](QAction* a) { showNavigator(a->isChecked()); });
    addWindowCommands({ "toggle-timeline" }, [this](QAction* a) { showTimeline(a->isChecked()); });
    addWindowCommands({ "synth-control" }, [this](QAction* a) { showSynthControl(a->isChecked()); });
    addWindowCommands({ "toggle-mixer" }, [this](QAction* a) { showMixer(a->isChecked()); });
    addWindowCommands({ "toggle-selection-window" }, [this](QAction* a) { showSelectionWindow(a->isChecked()); });
    addWindowCommands({ "toggle-piano" }, [this](QAction* a) { showPianoKeyboard(a->isChecked()); });
    addWindowCommands({ "toggle-scorecmp-tool" },
                      [this](QAction* a) { reDisplayDockWidget(_scoreComparisonTool, a->isChecked()); });
    addWindowCommands({ "toggle-script-recorder" }, [this](QAction* a) {
        if (_scriptRecorderWidget) {
            reDisplayDockWidget(_scriptRecorderWidget, a->isChecked());
        }
    });
    addWindowCommands({ "debugger" }, [this](QAction*) { startDebugger(); });
    addWindowCommands({ "plugin-creator" }, [this](QAction* a) { showPluginCreator(a); });
    addWindowCommands({ "plugin-manager" }, [this](QAction*) { showPluginManager(); });
    addWindowCommands({ "page-settings" }, [this](QAction*) { showPageSettings(); });
    addWindowCommands({ "edit-style" }, [this](QAction*) { showStyleDialog(nullptr); });
    addWindowCommandsIf({ "media" }, []() { return enableExperimental; }, [this](QAction*) { showMediaDialog(); });
    addWindowCommandsIf({ "album" }, []() { return enableExperimental; }, [this](QAction*) { showAlbumManager(); });
    addWindowCommands({ "tempo" }, [this](QAction*) { addTempo(); });
    addWindowCommands({ "toggle-palette" }, [this](QAction* a) { showPalette(a->isChecked()); });
    // showPalette(true) makes the palette widget if there is none, so the search box can be
    // reached without a null test. The command below makes nothing and therefore has to test.
    addWindowCommands({ "palette-search" }, [this](QAction*) {
        showPalette(true);
        _paletteWidget->activateSearchBox();
    });
    addWindowCommands({ "apply-current-palette-element" }, [this](QAction*) {
        if (_paletteWidget) {
            _paletteWidget->applyCurrentPaletteElement();
        }
    });
    const std::pair<const char*, void (TextTools::*)()> textToggles[] = {
        { "text-b", &TextTools::toggleBold },
        { "text-i", &TextTools::toggleItalic },
        { "text-u", &TextTools::toggleUnderline },
    };
    for (const auto& t : textToggles) {
        // Copied into a local so that the handler holds the member pointer itself. A reference to
        // t would dangle, since the table is gone when this function returns.
        void (TextTools::*toggle)() = t.second;
        addWindowCommands({ t.first }, [this, toggle](QAction*) {
            if (_textTools) {
                (_textTools->*toggle)();
            }
        });
    }
    const std::pair<const char*, void (IPlayPanel::*)()> speedSteps[] = {
        { "playback-speed-increase", &IPlayPanel::increaseSpeed },
        { "playback-speed-decrease", &IPlayPanel::decreaseSpeed },
        { "playback-speed-reset", &IPlayPanel::resetSpeed },
    };
    for (const auto& step : speedSteps) {
        void (IPlayPanel::*change)() = step.second;
        addWindowCommands({ step.first }, [this, change](QAction*) {
            // The speed commands work before the panel was ever opened: createPlayPanel makes it
            // hidden, or returns at once if it exists. Without this call playPanelInterface could
            // return null on the next line.
            createPlayPanel();
            (playPanelInterface()->*change)();
        });
    }
}

// The dialog is made once and kept, so it has to be given the current score at each opening;
// otherwise it would go on showing the one it was last opened for.
void Cantovia::showPageSettings()
{
    if (!cs) {
        return;
    }
    if (!_pageSettings) {
        _pageSettings = new PageSettings;
    }
    _pageSettings->setScore(cs);
    _pageSettings->show();
    _pageSettings->raise();
}

// Without a score nothing is made or shown, so _debugger may still be null afterwards;
// showElementContext tests for that. The list is refilled on each call because the window outlives
// the score it was first opened with.
void Cantovia::startDebugger()
{
    if (!cs) {
        return;
    }
    if (!_debugger) {
        _debugger = new Debugger(this);
    }
    _debugger->updateList(cs);
    _debugger->show();
}

// Refreshes an existing debugger and never makes one. When the last score is gone the window is
// hidden, but the reload still runs, so that it does not go on listing the closed score.
void Cantovia::reloadDebugger()
{
    if (!_debugger) {
        return;
    }
    if (scoreList.isEmpty()) {
        _debugger->hide();
    }
    _debugger->reloadClicked();
}

void Cantovia::showElementContext(Element* e)
{
    if (!e) {
        return;
    }
    // The list is refilled first and the element chosen afterwards, so the choice is made in the
    // current score's list and is not undone by the refill.
    startDebugger();
    if (_debugger) {
        _debugger->setElement(e);
    }
}

void Cantovia::showPluginCreator(QAction* a)
{
    if (a->isChecked()) {
        if (!_pluginCreator) {
            _pluginCreator = new PluginCreator;
            // The action given at the first opening is the one that follows the creator's closing,
            // so later calls are expected to pass the same action.
            connect(_pluginCreator, &PluginCreator::closed, a, &QAction::setChecked);
        }
        _pluginCreator->show();
    } else if (_pluginCreator) {
        _pluginCreator->hide();
    }
}

// Relies on completeWindow having made the manager; there is no creation on demand here.
void Cantovia::showPluginManager()
{
    _pluginManager->init();
    _pluginManager->show();
}

void Cantovia::showMediaDialog()
{
    if (!_mediaDialog) {
        _mediaDialog = new MediaDialog(this);
    }
    _mediaDialog->setScore(cs);
    // exec() runs the dialog modally and returns when it is closed, unlike the album manager,
    // which is shown and left open.
    _mediaDialog->exec();
}

void Cantovia::showAlbumManager()
{
    if (!_albumManager) {
        _albumManager = new AlbumManager(this);
    }
    // Movements belong to the master score, so a part's view leads to the same album as its full
    // score. With no score open the manager is given null.
    _albumManager->setAlbum(cs ? cs->masterScore()->movements() : nullptr);
    _albumManager->show();
}

// The navigator itself is made the first time it is to be seen; until then the scroll area is
// empty and navigator() returns null. Hiding it later keeps it, so its connection is made once.
void Cantovia::showNavigator(bool visible)
{
    if (visible && !_navigatorScrollArea->widget()) {
        auto nav = new Navigator(_navigatorScrollArea, this);
        nav->setScoreView(_cv);
        // the view it moves tells only its offset; the timeline marks the new place once it is there
        connect(
            nav, &Navigator::viewRectMoved, this,
            [this]() {
                // The timeline is looked up when the signal arrives, not captured, as it may not
                // exist when the navigator is made.
                if (Timeline* t = timeline()) {
                    t->updateView();
                }
            },
            Qt::QueuedConnection);
    }
    _navigatorScrollArea->setVisible(visible);
    checkAction("toggle-navigator", visible);
    // The flag is set only once the window is visible. A call during construction, before there
    // are real sizes to divide, leaves it false, and a later call does the sizing. After that the
    // width or height the user gives the strip is left alone.
    if (visible && !_navigatorSized && _mainWindow && isVisible()) {
        // pages a few lines high are no help: the strip opens at a quarter of the score area
        _navigatorSized = true;
        // Deferred so that the splitter has laid out the strip before its sizes are read. The
        // strip may have been hidden again in between, hence the test first.
        QTimer::singleShot(0, _navigatorScrollArea, [this]() {
            if (!_navigatorScrollArea->isVisible()) {
                return;
            }
            const bool rows = _mainWindow->orientation() == Qt::Vertical;
            const int whole = rows ? _mainWindow->height() : _mainWindow->width();
            const QList<int> sizes = _mainWindow->sizes();
            const int strip = whole / 4;
            // Only a strip under a quarter is widened, and the sum stays the same. With a whole of
            // 800 the strip should get 200: sizes of 700 and 96 become 596 and 200, while 500 and
            // 296 stay as they are.
            if (sizes.size() == 2 && sizes[1] < strip) {
                _mainWindow->setSizes({ sizes[0] + sizes[1] - strip, strip });
            }
        });
    }
}

// The first call builds the timeline, even when it is to stay hidden. An empty second place in the
// dock's splitter is the sign that this has not happened yet, and timeline() looks in the same
// place.
void Cantovia::showTimeline(bool visible)
{
    QSplitter* splitter = _timelineDock->getSplitter();
    QAction* toggle = getAction("toggle-timeline");
    if (!splitter->widget(1)) {
        auto t = new Timeline(_timelineDock);
        t->setScore(nullptr);
        t->setScoreView(_cv);
        if (toggle) {
            connect(_timelineDock, &QDockWidget::visibilityChanged, toggle, &QAction::setChecked);
            connect(_timelineDock, &TDockWidget::closed, toggle, &QAction::setChecked);
        }
    }
    reDisplayDockWidget(_timelineDock, visible);
    // Set by hand as well as by the signals: a dock whose visibility does not change, or one
    // inside a window not yet shown, sends no visibilityChanged, and the tick would stay wrong.
    if (toggle) {
        toggle->setChecked(visible);
    }
    if (visible && !_fittedDocks.contains(_timelineDock) && !_timelineDock->isFloating()) {
        // beside other docks as many bars as they leave room for
        fitDockOnFirstShow(_timelineDock, false);
    }
    if (visible) {
        _tourHandler->startTour("timeline-tour");
    }
}

QWidget* Cantovia::navigator() const
{
    return _navigatorScrollArea ? qobject_cast<Navigator*>(_navigatorScrollArea->widget()) : nullptr;
}

// Returns null both before the dock exists and before showTimeline has filled the splitter's
// second place, so callers need to test the result.
Timeline* Cantovia::timeline() const
{
    auto splitter = _timelineDock ? qobject_cast<QSplitter*>(_timelineDock->widget()) : nullptr;
    if (!splitter || splitter->count() < 2) {
        return nullptr;
    }
    return qobject_cast<Timeline*>(splitter->widget(1));
}

// The strip runs along the pages: pages laid out downwards put it beside the score, pages in a row
// put it beneath. A horizontal splitter places its parts side by side, hence the seeming reversal.
// Both tests let this be called before the parts are made.
void Cantovia::scorePageLayoutChanged()
{
    if (_mainWindow) {
        _mainWindow->setOrientation(Canzo::_verticalOrientation ? Qt::Horizontal : Qt::Vertical);
    }
    if (_navigatorScrollArea) {
        _navigatorScrollArea->orientationChanged();
    }
}

void Cantovia::notifyElementDraggedToScoreView()
{
    if (_paletteWidget) {
        _paletteWidget->notifyElementDraggedToScoreView();
    }
}

// Shows or hides a dock without losing its place. The detour through docking is taken only by a
// floating window that is not visible now; one already in sight is not moved.
void Cantovia::reDisplayDockWidget(QDockWidget* widget, bool visible)
{
    if (widget->isFloating() && !widget->isVisible()) {
        // docking and floating again brings a lost window back on screen,
        // where it was: a window never shown since the start (hidden at the
        // last quit) would else open at the default place, over the score
        const QRect place = widget->geometry();
        widget->setFloating(false);
        widget->setFloating(true);
        // The place was noted before redocking, which changes the geometry. An empty rectangle
        // means the window never had a place, and then the one Qt chose stands.
        if (place.isValid()) {
            widget->setGeometry(place);
        }
    }
    widget->setVisible(visible);
    // A dock tabbed with others would otherwise be shown behind the front tab.
    widget->raise();
    // a side dock shown where the score may lose its half: the docks give way
    if (visible && !widget->isFloating()) {
        queueKeepScoreRoom(true);
    }
}

// To be asked before a panel is shown, with the answer handed to keepKeysWithScore afterwards, as
// showPlayPanel does. Asked later it would find the focus already moved.
bool Cantovia::scoreViewHasKeys() const
{
    return _cv && QApplication::focusWidget() == _cv;
}

void Cantovia::keepKeysWithScore(bool scoreHadKeys)
{
    // a panel takes the keyboard as it shows; shown from the score, the
    // score keeps it: its keys and Escape go on acting there
    if (scoreHadKeys && _cv && QApplication::focusWidget() != _cv) {
        focusScoreView();
    }
}

// Fits a dock once. A hidden or floating dock is turned away before it is noted in _fittedDocks,
// so it gets its turn when it is first shown docked.
void Cantovia::fitDockOnFirstShow(QDockWidget* dock, bool othersGiveWay)
{
    if (_fittedDocks.contains(dock) || !dock->isVisible() || dock->isFloating()) {
        return;
    }
    _fittedDocks << dock;
    // Waits for the event loop so that the window has laid out the new dock. With the dock as the
    // timer's context, the call is dropped if the dock is destroyed first.
    QTimer::singleShot(0, dock, [this, dock, othersGiveWay]() { fitDock(dock, othersGiveWay); });
}

// Grows a dock along its area, in width at the top or bottom and in height at the sides, with room
// taken from the docks in the same line. The goal is length, or the dock's size hint when length
// is negative. With othersGiveWay the neighbours go down to their least size, else only to their
// size hint.
void Cantovia::fitDock(QDockWidget* dock, bool othersGiveWay, int length)
{
    if (!dock->isVisible() || dock->isFloating() || dock->parentWidget() != this) {
        return;
    }
    // Applies pending layout changes first; the sums below are taken from geometries, which would
    // otherwise be stale.
    layout()->activate();
    const Qt::DockWidgetArea area = dockWidgetArea(dock);
    const bool row = area == Qt::TopDockWidgetArea || area == Qt::BottomDockWidgetArea;
    const Qt::Orientation along = row ? Qt::Horizontal : Qt::Vertical;
    auto extent = [row](const QSize& s) { return row ? s.width() : s.height(); };
    const QRect own = dock->geometry();
    const QList<QDockWidget*> tabbed = tabifiedDockWidgets(dock);
    QList<QDockWidget*> others;
    // what each of them keeps
    QList<int> kept;
    int total = extent(own.size());
    int reserved = 0;
    for (QDockWidget* d : findChildren<QDockWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        // Docks tabbed with this one occupy the same place, so counting them would add its size to
        // the total twice.
        if (d == dock || !d->isVisible() || d->isFloating() || dockWidgetArea(d) != area || tabbed.contains(d)) {
            continue;
        }
        const QRect g = d->geometry();
        // Only docks whose spans across the line overlap compete for the same length. In the
        // bottom area a dock from 600 to 699 and another from 700 to 799 are in separate rows, and
        // neither can give the other width.
        const bool beside = row ? g.top() < own.bottom() && own.top() < g.bottom()
                                : g.left() < own.right() && own.left() < g.right();
        if (!beside) {
            continue;
        }
        others << d;
        total += extent(g.size());
        if (!othersGiveWay) {
            kept << extent(d->sizeHint());
        } else {
            // In height leastHeightInColumn decides: the inspector keeps the room its rows need as
            // far as the column has it, and the mixer may go below the height at which its strips
            // are whole.
            kept << (row ? d->minimumSizeHint().expandedTo(d->minimumSize()).width() : leastHeightInColumn(d));
        }
        reserved += kept.last();
    }
    const int asked = length >= 0 ? length : extent(dock->sizeHint());
    // The dock gets what it asks, cut to what the others leave, but never under its own least
    // size. With a total of 550 and 250 reserved, asking 400 gives 300. If the least size is above
    // what is left, the shares below still stop at what each neighbour can spare.
    const int wanted = std::max(extent(dock->minimumSizeHint()), std::min(asked, total - reserved));
    // a dock never shrinks here
    if (extent(own.size()) >= wanted) {
        return;
    }
    // line and sizes run in parallel, as resizeDocks pairs them by index.
    QList<QDockWidget*> line { dock };
    QList<int> sizes { wanted };
    // the others give what it takes as far as each has more than it keeps
    int slack = 0;
    // A neighbour already smaller than it should keep counts as zero; a negative amount would hide
    // room that another one can give.
    for (int i = 0; i < others.size(); ++i) {
        slack += std::max(0, extent(others[i]->geometry().size()) - kept[i]);
    }
    const int needed = wanted - extent(own.size());
    int left = needed;
    // Each neighbour gives in proportion to its spare room. If 100 is needed and the spares are
    // 150 and 50, slack is 200: the first gives 100 * 150 / 200 = 75, the last the remaining 25.
    // The product is taken in qint64 so that it cannot overflow an int before the division.
    for (int i = 0; i < others.size(); ++i) {
        const int now = extent(others[i]->geometry().size());
        const int spare = std::max(0, now - kept[i]);
        // shares of the spare room; the last gives what the rounding left
        int share = i + 1 == others.size() ? left : slack > 0 ? int(qint64(needed) * spare / slack) : 0;
        share = std::min({ share, spare, left });
        left -= share;
        line << others[i];
        sizes << std::max(1, now - share);
    }
    resizeDocks(line, sizes, along);
    // The resize may have taken height from the inspector. keepInspectorRows calls fitDock in
    // turn, but returns before that once the inspector has its room, which ends the round.
    queueKeepInspectorRows();
}

// Decides whether a dock just shown in a side column fits there. If the least heights no longer
// fit in the height the window had, the dock is tabbed with a neighbour and the window shrinks
// back. needed is the dock's own least height; heightBefore must be measured before the dock is
// shown, since showing it can make the window grow.
void Cantovia::tabWhenCrowded(QDockWidget* dock, int needed, int heightBefore)
{
    if (!isVisible() || !dock->isVisible() || dock->isFloating() || dock->parentWidget() != this) {
        return;
    }
    const Qt::DockWidgetArea area = dockWidgetArea(dock);
    if (area != Qt::LeftDockWidgetArea && area != Qt::RightDockWidgetArea) {
        return;
    }
    layout()->activate();
    const QRect own = dock->geometry();
    const QList<QDockWidget*> tabbed = tabifiedDockWidgets(dock);
    // the docks of the column, in bands from the top: docks side by side or
    // tabbed together make one band, as high at least as the highest of them
    struct Band {
        int top;
        int bottom;
        int least;
    };
    std::vector<Band> bands;
    // the dock it is tabbed with: its next neighbour in the column, above or
    // below; the inspector only when no other is there, for it stays in sight
    QDockWidget* partner = nullptr;
    int partnerDistance = 0;
    for (QDockWidget* d : findChildren<QDockWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (d == dock || !d->isVisible() || d->isFloating() || dockWidgetArea(d) != area || tabbed.contains(d)) {
            continue;
        }
        const QRect g = d->geometry();
        // A dock beside this one in the same area, with no horizontal overlap, stands in another
        // column and takes none of its height.
        if (g.right() < own.left() || own.right() < g.left()) {
            continue;
        }
        // a dock tabbed behind another lies out of the window's sight
        if (!rect().intersects(g)) {
            continue;
        }
        // the mixer at least with its strips whole, also where they give way
        // now; the inspector at the least height of use
        int least = d == _mixer ? _mixer->heightWithStripsWhole()
                                : d->minimumSizeHint().expandedTo(d->minimumSize()).height();
        if (d == _inspector) {
            least = std::max(least, _inspector->leastUsefulHeight());
        }
        bands.push_back({ g.top(), g.bottom(), least });
        // The gap between the two docks, above or below. The inspector is set back by a whole
        // window height, so any other neighbour wins: in a window 800 high an inspector 5 away
        // counts 805, a dock 300 away counts 300.
        const int distance = (g.bottom() < own.top() ? own.top() - g.bottom() : g.top() - own.bottom())
                             + (d == _inspector ? height() : 0);
        if (!partner || distance < partnerDistance) {
            partner = d;
            partnerDistance = distance;
        }
    }
    // Alone in its column the dock has nothing to be tabbed with. Past this point there is at
    // least one band, so merged.front() and merged.back() below are valid.
    if (!partner) {
        return;
    }
    // Sorting by top is needed because the merge compares each band with the last merged one
    // alone. Bands 0 to 299 and 0 to 199 become one from 0 to 299 with the larger least height;
    // one starting at 304 stays separate.
    std::sort(bands.begin(), bands.end(), [](const Band& a, const Band& b) { return a.top < b.top; });
    std::vector<Band> merged;
    for (const Band& b : bands) {
        if (!merged.empty() && b.top <= merged.back().bottom) {
            merged.back().bottom = std::max(merged.back().bottom, b.bottom);
            merged.back().least = std::max(merged.back().least, b.least);
        } else {
            merged.push_back(b);
        }
    }
    const int separator = style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, this);
    int othersLeast = 0;
    // One separator for each band is right, as the dock itself adds a further band: two others and
    // the dock have two gaps between them.
    for (const Band& b : merged) {
        othersLeast += b.least + separator;
    }
    // the window keeps the height it had, within the screen; what it holds
    // beside the column keeps its height
    const int top = std::min(own.top(), merged.front().top);
    const int bottom = std::max(own.bottom(), merged.back().bottom);
    const QScreen* s = screen();
    // The title bar and frame count against the screen's room but not in height(), so they are
    // taken off before the two are compared.
    const int decoration = frameGeometry().height() - height();
    const int most = s ? std::min(heightBefore, s->availableGeometry().height() - decoration) : heightBefore;
    // The part of the window outside the column is subtracted from the height allowed. If the
    // window is now 900 high and the column 780, the other 120 stay; with 800 allowed the column
    // may have 680.
    const int column = most - (height() - (bottom - top + 1));
    // With least heights of 300 and 200 and separators of 4, the others need 508. A dock needing
    // 180 makes 688, which is over a column of 680, so it is tabbed; one needing 170 makes 678 and
    // stays.
    if (othersLeast + needed <= column) {
        return;
    }
    tabifyDockWidget(partner, dock);
    // Brings the dock to the front of the new tabs, since it was just asked for.
    dock->raise();
    // the window grew for the dock under the others: it takes its height back
    layout()->activate();
    // The tabs need less height, but resizing does not follow by itself. The window goes back to
    // its earlier height, or to its least height if that is now greater.
    if (height() > heightBefore) {
        resize(width(), std::max(heightBefore, minimumHeight()));
    }
    queueKeepInspectorRows();
}

// The width spanned by all docks in sight in the area, so docks side by side count together with
// the separator between them. With none there the rectangle stays null and the width is 0.
int Cantovia::dockColumnWidth(Qt::DockWidgetArea area) const
{
    QRect column;
    for (QDockWidget* d : findChildren<QDockWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        // a dock tabbed behind another lies out of the window's sight
        if (d->isVisible() && !d->isFloating() && dockWidgetArea(d) == area && rect().intersects(d->geometry())) {
            column |= d->geometry();
        }
    }
    return column.width();
}

// Notes the column's width for giveColumnWidthBack, and has to be called while the dock is still
// hidden, or its own width would be counted. An empty column drops any earlier note, so that an
// old width is not restored later.
void Cantovia::keepColumnWidth(QDockWidget* dock)
{
    if (!dock->isHidden() || dock->isFloating() || !isVisible()) {
        return;
    }
    const Qt::DockWidgetArea area = dockWidgetArea(dock);
    if (area != Qt::LeftDockWidgetArea && area != Qt::RightDockWidgetArea) {
        return;
    }
    const int width = dockColumnWidth(area);
    if (width > 0) {
        _columnWidthBefore[dock] = width;
    } else {
        _columnWidthBefore.remove(dock);
    }
}

void Cantovia::giveColumnWidthBack(QDockWidget* dock)
{
    // visibilityChanged(false) also comes when the dock merely goes behind another tab. isHidden()
    // is then still false, and the column keeps its width.
    if (!dock->isHidden() || dock->isFloating()) {
        return;
    }
    const Qt::DockWidgetArea area = dockWidgetArea(dock);
    if (area != Qt::LeftDockWidgetArea && area != Qt::RightDockWidgetArea) {
        return;
    }
    // shown since the start, the dock left no width of its own: the docks
    // that stay get the width they take alone
    const int kept = _columnWidthBefore.contains(dock) ? _columnWidthBefore.take(dock) : -1;
    // once the window laid out the column without the dock
    QTimer::singleShot(0, this, [this, area, kept]() {
        QList<QDockWidget*> column;
        int alone = 0;
        for (QDockWidget* d : findChildren<QDockWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (d->isVisible() && !d->isFloating() && dockWidgetArea(d) == area) {
                column << d;
                alone = std::max({ alone, leastWidth(d), d->sizeHint().width(), naturalWidth(d) });
            }
        }
        // The noted width is used once, having been taken out of the map; -1 stands for none. The
        // column is only ever narrowed: with 260 noted and 340 now it goes back to 260, while a
        // column of 240 is left alone.
        const int width = kept >= 0 ? kept : alone;
        if (!column.isEmpty() && dockColumnWidth(area) > width) {
            // the docks that stay keep their least width
            resizeDocks({ column.first() }, { width }, Qt::Horizontal);
        }
    });
}

int Cantovia::leastWidth(const QDockWidget* dock)
{
    return std::max(dock->minimumWidth(), dock->minimumSizeHint().width());
}

// Tries the mildest remedy first: take back height the window grew by, then let the mixer's strips
// give way, and only then move or size the window through WindowPlacer. The first two return
// early, so that a later call judges the window anew.
void Cantovia::keepOnScreen()
{
    // Cleared before any return, or a call that has nothing to do would leave the request marked
    // as pending.
    _keepOnScreenPending = false;
    if (!isVisible() || isMaximized() || isFullScreen() || isMinimized()) {
        return;
    }
    if (_heightBeforeGrowth > 0 && height() > _heightBeforeGrowth && minimumHeight() < height()) {
        const int before = _heightBeforeGrowth;
        resize(width(), std::max(before, minimumHeight()));
        // Grown from 700 to 760 with a least height of 650, the window returns to 700 and the note
        // is cleared. With a least height of 730 it stops at 730, and 700 is kept for another try.
        _heightBeforeGrowth = height() > before ? before : 0;
        return;
    }
    const QScreen* s = screen();
    if (!s) {
        return;
    }
    const QRect room = s->availableGeometry();
    const QRect frame = frameGeometry();
    // past the screen's top or taller than it, or pushed past its bottom by the least height
    const bool tooHigh = frame.height() > room.height() || frame.top() < room.top();
    // Past the bottom counts only when the window cannot be made lower. A taller window that hangs
    // over the edge is left where it is.
    const bool pushedDown = frame.bottom() > room.bottom() && height() <= minimumHeight();
    if (!tooHigh && !pushedDown) {
        return;
    }
    // once the strips gave way the window's least height is what remains
    if (_mixer && _mixer->isVisible() && !_mixer->isFloating() && _mixer->keepStripsWhole()) {
        queueKeepOnScreen();
        return;
    }
    WindowPlacer::keepOnScreen(this, this);
}

// Makes the panel hidden, wired and placed; once it exists the call does nothing, so callers may
// use it freely before touching _playPanel. seq and synti may be null, and the panel then goes
// without their connections.
void Cantovia::createPlayPanel()
{
    if (_playPanel) {
        return;
    }
    _playPanel = new PlayPanel(this);
    if (seq) {
        connect(_playPanel, QOverload<float>::of(&PlayPanel::metronomeGainChanged), seq, &Seq::setMetronomeGain);
        connect(_playPanel, QOverload<double>::of(&PlayPanel::speedChanged), seq, &Seq::setRelTempo);
        connect(_playPanel, &PlayPanel::posChange, seq, &Seq::seek);
    }
    if (QAction* toggle = getAction("toggle-playpanel")) {
        connect(_playPanel, &PlayPanel::closed, toggle, &QAction::setChecked);
    }
    if (synti) {
        connect(synti, &MasterSynthesizer::gainChanged, _playPanel, &PlayPanel::setGain);
        // gainChanged tells later changes, so the value in force now has to be handed over once.
        _playPanel->setGain(synti->gain());
    }
    _playPanel->setSpeedIncrement(preferences.getInt("application/playback/speedIncrement"));
    _playPanel->setScore(cs);
    // made after the window's layout was restored, the panel takes the place
    // it had then, floating or docked; else it docks at the right. Made as
    // a window of its own, it is a child of the window while its place is
    // looked up, so that a place among the docks is taken docked.
    const Qt::WindowFlags made = _playPanel->windowFlags();
    _playPanel->setWindowFlags(made & ~Qt::WindowType_Mask);
    if (!restoreDockWidget(_playPanel)) {
        _playPanel->setWindowFlags(made);
        addDockWidget(Qt::RightDockWidgetArea, _playPanel);
        _playPanel->setFloating(false);
    }
    // Restoring its place may also have shown the panel. showPlayPanel decides on that, and the
    // speed commands need it to stay out of sight. The connection below comes after this hide, so
    // the hide does not touch the column's width.
    _playPanel->setVisible(false);
    connect(_playPanel, &QDockWidget::visibilityChanged, this, [this](bool visible) {
        if (!visible) {
            giveColumnWidthBack(_playPanel);
        }
    });
    watchSideDock(_playPanel);
}

// Null until createPlayPanel has run.
IPlayPanel* Cantovia::playPanelInterface() const
{
    return _playPanel;
}

void Cantovia::showSelectionWindow(bool visible)
{
    QAction* toggle = getAction("toggle-selection-window");
    if (!_selectionWindow) {
        _selectionWindow = new SelectionWindow(this, cs);
        if (toggle) {
            connect(_selectionWindow, &SelectionWindow::closed, toggle, &QAction::setChecked);
        }
        addDockWidget(Qt::LeftDockWidgetArea, _selectionWindow);
        watchSideDock(_selectionWindow);
        // The two share a tab group only if the palette is in sight when the selection window is
        // made; later calls leave the arrangement to the user.
        if (_paletteWidget && _paletteWidget->isVisible()) {
            tabifyDockWidget(_paletteWidget, _selectionWindow);
        }
    }
    reDisplayDockWidget(_selectionWindow, visible);
    if (toggle) {
        toggle->setChecked(visible);
    }
    if (visible) {
        _selectionWindow->raise();
    }
}

// Makes the dock on first use, so the result is never null. Calling it merely to reach the tools
// therefore has the side effect of creating them, and also turns off focus for the window itself.
TextTools* Cantovia::textTools()
{
    if (!_textTools) {
        _textTools = new TextTools(this);
        addDockWidget(Qt::BottomDockWidgetArea, _textTools);
    }
    setFocusPolicy(Qt::NoFocus);
    return _textTools;
}

// The text tools come and go with text editing alone.
QMenu* Cantovia::createPopupMenu()
{
    QMenu* menu = QMainWindow::createPopupMenu();
    // QMainWindow returns null when it has nothing to list. The entry is found by its text, which
    // for a dock's own action is the dock's title, so the title must be set for the match to work.
    if (menu && _textTools) {
        for (QAction* a : menu->actions()) {
            if (a->text() == _textTools->windowTitle()) {
                menu->removeAction(a);
                break;
            }
        }
    }
    return menu;
}

// Brings the drum and text tools in line with the state the window enters. The drum tools are
// hidden first in every case and shown again only for drum entry, so leaving that state needs no
// branch of its own.
void Cantovia::updateToolDocks(ScoreState state)
{
    showDrumTools(nullptr, nullptr);
    if (state == STATE_NOTE_ENTRY_STAFF_DRUM && cs) {
        InputState& is = cs->inputState();
        // Tracks run four to a staff: tracks 4 to 7 divide to 1, the second staff. A null drumset
        // makes no tools, hence the test that follows.
        showDrumTools(is.drumset(), cs->staff(is.track() / 4));
        if (_drumTools) {
            is.setDrumNote(_drumTools->selectedDrumNote());
        }
    }
    const int editStates = STATE_EDIT | STATE_TEXT_EDIT | STATE_LYRICS_EDIT | STATE_HARMONY_FIGBASS_EDIT;
    Element* e = _cv ? _cv->getEditElement() : nullptr;
    // The states are bits, so one mask covers all four kinds of editing. The element is tested
    // too, as the edit state is also used for elements that are not text.
    if ((state & editStates) && e && e->isTextBase()) {
        TextTools* tools = textTools();
        tools->updateTools(_cv->currentEditData());
        // For figured bass and harmony the tools are updated, but not brought up here.
        if (e->type() != ElementType::FIGURED_BASS && e->type() != ElementType::HARMONY) {
            const bool besideTimeline = _timelineDock && _timelineDock->isVisible() && !_timelineDock->isFloating()
                                        && dockWidgetArea(_timelineDock) == dockWidgetArea(tools);
            // Sharing an area with a docked timeline, the toolbar may stretch to fill the width;
            // elsewhere it takes no more than its hint.
            const QSizePolicy::Policy p = besideTimeline ? QSizePolicy::Expanding : QSizePolicy::Maximum;
            tools->toolBar()->setSizePolicy(p, p);
            if (_timelineDock) {
                splitDockWidget(tools, _timelineDock, Qt::Vertical);
            }
            tools->show();
        }
    } else {
        // textTools() makes the dock if there is none, which is what lets the next line use
        // _textTools untested.
        textTools()->hide();
        _textTools->clearText();
        checkAction("show-keys", false);
    }
}

void Cantovia::showSynthControl(bool on)
{
    if (!_synthControl) {
        _synthControl = new SynthControl(this);
        stackUnder(_synthControl);
        _synthControl->setScore(cs);
        if (synti) {
            connect(synti, &MasterSynthesizer::gainChanged, _synthControl, &SynthControl::setGain);
        }
        if (QAction* toggle = getAction("synth-control")) {
            connect(_synthControl, &SynthControl::closed, toggle, &QAction::setChecked);
        }
    }
    _synthControl->setVisible(on);
}

// To be called when cs changes, as the panels keep the score they were given. Panels not yet made
// are skipped, since they get cs when they are created. cs may be null here.
void Cantovia::updatePanelScores()
{
    if (_synthControl) {
        _synthControl->setScore(cs);
    }
    if (_playPanel) {
        _playPanel->setScore(cs);
    }
    if (_selectionWindow) {
        _selectionWindow->setScore(cs);
    }
    if (_mixer) {
        _mixer->setScore(cs);
    }
    // the keys show the selection of the score now shown
    if (_pianoTools && _pianoTools->isVisible()) {
        if (cs) {
            _pianoTools->changeSelection(cs->selection());
        } else {
            _pianoTools->clearSelection();
        }
    }
}

// The order matters around the showing: the window's height, the column's width and the keyboard
// focus are all noted first, because showing the panel can change each of them, and are put to use
// afterwards.
void Cantovia::showPlayPanel(bool visible)
{
    // the inspector's column is settled with the panel of the restored
    // layout in its place, or without it, at the heights they had
    const auto settled = qScopeGuard([this]() {
        // Runs on every way out, the early returns included. The exchange clears the flag, so the
        // inspector is settled once for each time the panel was awaited.
        if (std::exchange(_playPanelAwaited, false)) {
            queueKeepInspectorRows();
        }
    });
    if (noSeq || !seq || !seq->isRunning()) {
        return;
    }
    // Hiding a panel never made needs no panel; clearing the tick is enough.
    if (!_playPanel && !visible) {
        if (QAction* toggle = getAction("toggle-playpanel")) {
            toggle->setChecked(false);
        }
        return;
    }
    createPlayPanel();
    const bool shownBefore = _playPanel->isVisible();
    const int heightBefore = height();
    if (visible) {
        // Has to come before the dock is shown, as keepColumnWidth ignores one that is not hidden.
        keepColumnWidth(_playPanel);
    }
    const bool scoreHadKeys = scoreViewHasKeys();
    reDisplayDockWidget(_playPanel, visible);
    keepKeysWithScore(scoreHadKeys);
    // A panel that was already in sight keeps its place; only one newly shown can have crowded the
    // column.
    if (visible && !shownBefore) {
        tabWhenCrowded(_playPanel, _playPanel->minimumSizeHint().expandedTo(_playPanel->minimumSize()).height(),
                       heightBefore);
    }
    if (QAction* toggle = getAction("toggle-playpanel")) {
        toggle->setChecked(visible);
    }
}

void Cantovia::showPianoKeyboard(bool visible)
{
    if (!_pianoTools) {
        _pianoTools = new PianoTools(this);
        addDockWidget(Qt::BottomDockWidgetArea, _pianoTools);
        watchBottomDock(_pianoTools);
        // Press and release go to the same slot, and QOverload names which midiNoteReceived is
        // meant.
        connect(_pianoTools, &PianoTools::keyPressed, this,
                QOverload<int, bool, int>::of(&Cantovia::midiNoteReceived));
        connect(_pianoTools, &PianoTools::keyReleased, this,
                QOverload<int, bool, int>::of(&Cantovia::midiNoteReceived));
        if (QAction* toggle = getAction("toggle-piano")) {
            connect(_pianoTools, &QDockWidget::visibilityChanged, toggle, &QAction::setChecked);
        }
    }
    if (!visible) {
        _pianoTools->hide();
        return;
    }
    reDisplayDockWidget(_pianoTools, true);
    // Selections made while the keyboard was hidden may not have reached it, so the keys are set
    // at each showing.
    if (cs) {
        _pianoTools->changeSelection(cs->selection());
    } else {
        _pianoTools->clearSelection();
    }
}

// A null drumset means hide, and makes nothing if there are no tools yet. On first use the
// timeline is placed under the new tools; this is not repeated, so a later arrangement by the user
// stands.
void Cantovia::showDrumTools(const Drumset* drumset, Staff* staff)
{
    if (!drumset) {
        if (_drumTools) {
            _drumTools->hide();
        }
        return;
    }
    if (!_drumTools) {
        _drumTools = new DrumTools(this);
        addDockWidget(Qt::BottomDockWidgetArea, _drumTools);
        if (_timelineDock) {
            splitDockWidget(_drumTools, _timelineDock, Qt::Vertical);
        }
    }
    _drumTools->setDrumset(cs, staff, drumset);
    _drumTools->show();
}

void Cantovia::updateDrumTools(const Drumset* drumset)
{
    if (_drumTools) {
        _drumTools->updateDrumset(drumset);
    }
}

QList<QDockWidget*> Cantovia::qmlDockWidgets() const
{
    return { _paletteWidget };
}

ScriptRecorder* Cantovia::getScriptRecorder() const
{
    return _scriptRecorderWidget ? _scriptRecorderWidget->recorder() : nullptr;
}

// Can be made without the palette widget: changeWorkspace needs it for its connection, and
// showPalette later builds the widget on the same models.
PaletteWorkspace* Cantovia::getPaletteWorkspace()
{
    if (!_paletteWorkspace) {
        auto user = new PaletteTreeModel(std::make_unique<PaletteTree>());
        auto master = new PaletteTreeModel(newMasterPaletteTree());
        _paletteWorkspace = new PaletteWorkspace(user, master, this);
        if (Workspace* w = WorkspacesManager::currentWorkspace()) {
            // changeWorkspace makes this same connection. UniqueConnection keeps it single when
            // both run, so one palette change calls setDirty once.
            connect(_paletteWorkspace, SIGNAL(userPaletteChanged()), w, SLOT(setDirty()), Qt::UniqueConnection);
        }
    }
    return _paletteWorkspace;
}

QQmlEngine* Cantovia::getQmlUiEngine()
{
    if (!_qmlUiEngine) {
        _qmlUiEngine = new CvQmlEngine(this);
        // Set as soon as the engine is made, before any QML is loaded in it, so that bindings to
        // globalStyle find it. The engine is the parent of the style and deletes it.
        _qmlUiEngine->rootContext()->setContextProperty("globalStyle",
                                                        new QmlStyle(QApplication::palette(), _qmlUiEngine));
    }
    return _qmlUiEngine;
}

void Cantovia::showPalette(bool visible)
{
    QAction* toggle = getAction("toggle-palette");
    if (!_paletteWidget) {
        PaletteWorkspace* workspace = getPaletteWorkspace();
        // a workspace that brought no palettes gets the default ones
        if (workspace->userPaletteModel()->rowCount() == 0) {
            // Filled before the widget is built, so the widget starts with the palettes in place.
            setDefaultPalette();
        }
        _paletteWidget = new PaletteWidget(workspace, getQmlUiEngine(), this);
        connect(_paletteWidget->getView(), &CvQuickView::pressArrived, this, &Cantovia::palettePressArrived);
        if (toggle) {
            connect(_paletteWidget, &QDockWidget::visibilityChanged, toggle, &QAction::setChecked);
        }
        addDockWidget(Qt::LeftDockWidgetArea, _paletteWidget);
        watchSideDock(_paletteWidget);
    }
    reDisplayDockWidget(_paletteWidget, visible);
    if (toggle) {
        toggle->setChecked(visible);
    }
}

void Cantovia::updatePaletteBeamMode()
{
    if (_paletteWorkspace && cs) {
        _paletteWorkspace->userPaletteModel()->updateCellsState(cs->selection());
    }
}

// Saves the workspace being left, loads the new one and moves the palette connection over. first
// is for the start, when there is nothing to save and the icons and preferences are not applied
// from here. A null workspace changes nothing.
void Cantovia::changeWorkspace(Workspace* workspace, bool first)
{
    if (!workspace) {
        return;
    }
    Workspace* current = WorkspacesManager::currentWorkspace();
    if (!first && current) {
        current->save();
    }
    if (current && _paletteWorkspace) {
        // Cut before read(), because palettes replaced by the new workspace would otherwise mark
        // the old one as changed just after it was saved.
        disconnect(_paletteWorkspace, SIGNAL(userPaletteChanged()), current, SLOT(setDirty()));
    }
    workspace->read();
    // Set before getPaletteWorkspace() below, which connects a newly made palette workspace to
    // whichever workspace is current.
    WorkspacesManager::setCurrentWorkspace(workspace);
    if (!first) {
        updateIcons();
        preferencesChanged(true, true);
    }
    // Connected only after the loading, so that palette changes made by it through an existing
    // palette workspace do not mark the new workspace as changed.
    connect(getPaletteWorkspace(), SIGNAL(userPaletteChanged()), workspace, SLOT(setDirty()), Qt::UniqueConnection);
    preferences.setPreference("application/workspace", workspace->id());
    emit workspacesChanged();
}

}  // namespace Cv
