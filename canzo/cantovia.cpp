// The main window: construction, the application-wide event filter, focus
// repair and the core interface the engine reaches it through.

#include "cantovia.h"
#include "dialogs/mediadialog.h"

#include <algorithm>
#include <utility>
#include <cmath>
#include <cstdio>

#include <QApplication>
#include <QAbstractSpinBox>
#include <QAction>
#include <QColor>
#include <QComboBox>
#include <QDockWidget>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QQuickItem>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWindow>

#include "accessibletoolbutton.h"
#include "notes/chord.h"
#include "model/measure.h"
#include "midi/midicoreevent.h"
#include "instruments/midimapping.h"
#include "notes/note.h"
#include "osc/pathobject.h"
#include "osc/qoscserver.h"
#include "playback/mixer.h"
#include "playback/playpanel.h"
#include "scoreview/scoreview.h"
#include "model/segment.h"
#include "edit/selection.h"
#include "undo/undo.h"
#include "appglobals.h"
#include "core/canzo.h"
#include "online/extensionsupdatechecker.h"
#include "panel/importmidipanel.h"
#include "inspector/inspector.h"
#include "scoreview/scoreaccessibility.h"
#include "online/logindialog.h"
#include "online/loginmanager.h"
#include "mastersynthesizer.h"
#include "dialogs/chordstyleeditor.h"
#include "dialogs/keyeditor.h"
#include "dialogs/pagesettings.h"
#include "pianoroll/drumroll.h"
#include "pianoroll/pianoroll.h"
#include "plugin/plugincreator.h"
#include "plugin/pluginmanager.h"
#include "palette/palettewidget.h"
#include "qml/cvquickview.h"
#include "prefs/preferences.h"
#include "comparison/scorecomparisontool.h"
#include "scoretab.h"
#include "seq.h"
#include "shortcut.h"
#include "startup/tourhandler.h"
#include "online/updatechecker.h"
#include "online/uploadscoredialog.h"
#include "workspace/workspacecombobox.h"
#include "keyboard/textfocus.h"
#include "windows/floatingplaces.h"
#include "windows/windowplacer.h"
#include "workspace/workspacedialog.h"
#include "windowmenus.h"

namespace Cv {

Cantovia::Cantovia()
    : QMainWindow(), _menus(std::make_unique<WindowMenus>())
{
    setTabPosition(Qt::AllDockWidgetAreas, QTabWidget::North);

    // screen metrics
    QScreen* screen = QGuiApplication::primaryScreen();
    _physicalDotsPerInch = userDPI != 0.0 ? userDPI : (screen ? screen->physicalDotsPerInch() : 96.0);
    if (guiScaling == 0.0) {
        guiScaling = std::abs(_physicalDotsPerInch - 96.0) > 6.0 ? _physicalDotsPerInch / 96.0 : 1.0;
    }
    Canzo::pixelRatio = DPI / (screen ? screen->logicalDotsPerInch() : 96.0);

    setObjectName("Cantovia");
    setWindowTitle("Cantovia 3 Portable AppImage");
    setIconSize(QSize(int(preferences.getInt("ui/theme/iconWidth") * guiScaling),
                      int(preferences.getInt("ui/theme/iconHeight") * guiScaling)));
    setAcceptDrops(true);
    setFocusPolicy(Qt::NoFocus);

    _tourHandler = new TourHandler(this);
    ScoreAccessibility::createInstance(this);
    _scoreComparisonTool = new ScoreComparisonTool;
    createStatusBar();
    addOwnWindowCommands();
    addScoreDialogCommands();
    addTabCommands();

    // the keys of the window's own commands work anywhere in it
    QActionGroup* windowActions = Shortcut::getActionGroupForWidget(CvWidget::MAIN_WINDOW);
    windowActions->setParent(this);
    addActions(windowActions->actions());
    connect(windowActions, &QActionGroup::triggered, this, [this](QAction* a) { cmd(a); });

    createCentralArea();
    if (QAction* midiOn = getAction("midi-on")) {
        midiOn->setChecked(isMidiInEnabled());
    }
    createToolBars();
    createMenus();

    if (!Canzo::noGui) {
        retranslate();
        for (QMenu* menu : menuBar()->findChildren<QMenu*>()) {
            menu->setAccessibleName(menu->objectName());
            menu->setAccessibleDescription(Shortcut::getMenuShortcutString(menu));
        }
    }
    setCentralWidget(_pane);
    _floatingPlaces = new FloatingPlaces(this);
    completeWindow();
    if (seq) {
        connect(seq, &Seq::started, this, &Cantovia::seqStarted);
        connect(seq, &Seq::stopped, this, &Cantovia::seqStopped);
        connect(seq, &Seq::outputChanged, this, &Cantovia::audioOutputChanged);
    }

    if (enableExperimental) {
        // in the menu bar's corner, a square of its height: over the tool
        // bars it would cover the buttons at their right end
        const int side = menuBar()->sizeHint().height();
        _logo = new QLabel(this);
        _logo->setObjectName("logo");
        _logo->setScaledContents(true);
        // the picture at the square's size: the menu bar takes the height
        // of its corner widget's size hint, which a bigger one would give
        _logo->setPixmap(QPixmap(":/data/canzo.png").scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        _logo->setFixedSize(side, side);
        menuBar()->setCornerWidget(_logo, Qt::TopRightCorner);
    }
    _updateChecker = new UpdateChecker(this);
    _extensionsUpdateChecker = new ExtensionsUpdateChecker(this);
    connect(this, &Cantovia::cantoviaWindowWasShown, this, &Cantovia::checkForUpdates,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));

    if (!converterMode && !pluginMode) {
        _loginManager = new LoginManager(getAction("file-save-online"), this);
        if (!_loginManager->load() && cliSaveOnline) {
            fputs(qPrintable(tr("No login credentials stored. Please sign in via the GUI.") + "\n"), stderr);
            fflush(stderr);
            ::exit(1);
        }
    }
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &Cantovia::onFocusWindowChanged);
    if (!Canzo::noGui) {
        // every window and floating dock opens on the screen
        qApp->installEventFilter(new WindowPlacer(this));
    }

    _autoSaveTimer = new QTimer(this);
    _autoSaveTimer->setSingleShot(true);
    connect(_autoSaveTimer, &QTimer::timeout, this, &Cantovia::autoSaveTimerTimeout);
    initOsc();
    startAutoSave();
    loadScoreList();
}

Cantovia::~Cantovia()
{
    // hidden as the window goes, the docks give no column width back
    for (QDockWidget* d : { static_cast<QDockWidget*>(_mixer), static_cast<QDockWidget*>(_playPanel) }) {
        if (d) {
            disconnect(d, &QDockWidget::visibilityChanged, this, nullptr);
        }
    }
    // made for the login manager, which goes with the window's children
    delete _uploadScoreDialog;
    delete _loginDialog;
    // the creator's plugin windows go before the engine they were made on
    delete _pluginCreator;
    _pluginCreator = nullptr;
    deletePluginEngine();
    // the dock's view goes before the engine it was made on
    delete _paletteWidget;
    _paletteWidget = nullptr;
    delete _drumrollEditor;
    delete _pageSettings;
    delete _keyEditor;
    delete _chordStyleEditor;
    // made without parent
    delete _mediaDialog;
    delete _pluginManager;
    delete _workspaceDialog;
    // the sequencer's heartbeat may still run until the event loop ends
    if (seq) {
        seq->setMasterSynthesizer(nullptr);
    }
    delete synti;
    synti = nullptr;
}

void Cantovia::createStatusBar()
{
    _positionLabel = new QLabel;
    _positionLabel->setObjectName("decoration widget");
    _modeText = new QLabel;
    _modeText->setAutoFillBackground(false);
    _modeText->setObjectName("modeLabel");

    _statusBar = new QStatusBar;
    _statusSpacers[0] = new QWidget(this);
    _statusSpacers[1] = new QWidget(this);
    _statusBar->addPermanentWidget(_statusSpacers[0], 2);
    _statusBar->addPermanentWidget(_statusSpacers[1], 100);
    _statusBar->addPermanentWidget(_modeText, 0);
    if (enableExperimental) {
        _playMode = new QComboBox(this);
        _playMode->addItem(tr("Synthesizer"));
        _playMode->addItem(tr("Audio track"));
        _playMode->setToolTip(tr("Switch play mode"));
        // shown only for a score with a recording
        _playMode->hide();
        connect(_playMode, QOverload<int>::of(&QComboBox::activated), this, &Cantovia::switchPlayMode);
        _statusBar->addPermanentWidget(_playMode, 0);
        _layerSwitch = new QComboBox(this);
        _layerSwitch->setToolTip(tr("Switch layer"));
        // shown only for a score of two layers or more
        _layerSwitch->hide();
        _statusBar->addPermanentWidget(_layerSwitch, 0);
    }
    _statusBar->addPermanentWidget(_positionLabel, 0);
    connect(_statusBar, &QStatusBar::messageChanged, this, &Cantovia::statusMessageChanged);
    setStatusBar(_statusBar);
}

void Cantovia::createCentralArea()
{
    _mainWindow = new QSplitter(Qt::Horizontal);
    _mainWindow->setObjectName("mainwindow");
    _mainWindow->setAccessibleName("");
    _mainWindow->setChildrenCollapsible(false);

    _mainScore = new QWidget;
    _mainScore->setObjectName("mainscore");
    _mainScore->setAccessibleName("");
    _mainScore->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto layout = new QVBoxLayout;
    layout->setObjectName("layout");
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    _mainScore->setLayout(layout);
    _mainWindow->addWidget(_mainScore);
    _mainWindow->setStretchFactor(0, 1);
    _mainWindow->setSizes({ 500 });

    _pane = new QSplitter(Qt::Vertical);
    _pane->setObjectName("pane");
    _pane->setAccessibleName("");
    _pane->setChildrenCollapsible(false);
    _pane->addWidget(_mainWindow);

    _importmidiPanel = new ImportMidiPanel(this);
    _importmidiPanel->setVisible(false);
    _pane->addWidget(_importmidiPanel);

    _importMidiButtonFrame = new QFrame;
    _importMidiButtonFrame->setVisible(false);
    auto buttonLayout = new QHBoxLayout;
    buttonLayout->setContentsMargins(0, 0, 0, 0);
    buttonLayout->setSpacing(0);
    _showMidiImportButton = new QPushButton;
    _showMidiImportButton->setFocusPolicy(Qt::ClickFocus);
    buttonLayout->addWidget(_showMidiImportButton);
    buttonLayout->addItem(new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Minimum));
    _importMidiButtonFrame->setLayout(buttonLayout);
    _pane->addWidget(_importMidiButtonFrame);
    connect(_showMidiImportButton, &QPushButton::clicked, this, &Cantovia::showMidiImportPanel);
    connect(_importmidiPanel, &ImportMidiPanel::closeClicked, _importMidiButtonFrame, &QWidget::show);
    connect(_importmidiPanel, &ImportMidiPanel::reimportRequested, this, &Cantovia::reimportMidiFile);
    setMidiPanelIcons();
    _pane->setSizes({ 550, 180 });

    _splitter = new QSplitter;
    _splitter->setObjectName("splitter");
    _splitter->setAccessibleName("");
    layout->addWidget(_splitter);
    _tab1 = createScoreTab();
    _ctab = _tab1;
    _splitter->addWidget(_tab1);
}

void Cantovia::createToolBars()
{
    // a tool button for the command, when the shortcut table has it
    auto commandButton = [this](QToolBar* bar, const char* name) -> AccessibleToolButton* {
        QAction* a = getAction(name);
        if (!a) {
            return nullptr;
        }
        auto button = new AccessibleToolButton(bar, a);
        bar->addWidget(button);
        return button;
    };
    auto expander = [](QToolBar* bar) {
        auto w = new QWidget(bar);
        w->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        bar->addWidget(w);
    };

    _menus->fileTools = addToolBar("");
    _menus->fileTools->setObjectName("file-operations");
    populateFileOperations();
    _menus->transportTools = addToolBar("");
    _menus->transportTools->setObjectName("transport-tools");
    populatePlaybackControls();

    _menus->cpitchTools = addToolBar("");
    _menus->cpitchTools->setObjectName("pitch-tools");
    if (AccessibleToolButton* b = commandButton(_menus->cpitchTools, "concert-pitch")) {
        b->defaultAction()->setCheckable(true);
        b->setProperty("iconic-text", true);
    }

    _menus->fotoTools = addToolBar("");
    _menus->fotoTools->setObjectName("foto-tools");
    commandButton(_menus->fotoTools, "fotomode");

    _menus->feedbackTools = addToolBar("");
    _menus->feedbackTools->setObjectName("feedback-tools");
    _menus->feedbackTools->setMovable(false);
    _menus->feedbackTools->setFloatable(false);
    expander(_menus->feedbackTools);
    if (AccessibleToolButton* b = commandButton(_menus->feedbackTools, "leave-feedback")) {
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }

    addToolBarBreak();

    _menus->entryTools = addToolBar("");
    _menus->entryTools->setObjectName("entry-tools");
    populateNoteInputMenu();

    _menus->workspacesTools = addToolBar("");
    _menus->workspacesTools->setObjectName("workspaces-tools");
    expander(_menus->workspacesTools);
    _menus->workspacesTools->addWidget(new WorkspaceComboBox(this, _menus->workspacesTools));
    if (AccessibleToolButton* b = commandButton(_menus->workspacesTools, "create-new-workspace")) {
        b->setMinimumHeight(24);
    }

    addToolBarBreak();
}

namespace cantoviafields {

// The number field of the window or of one of its docks (floating or not)
// that the event goes to; null for any other receiver.
QAbstractSpinBox* windowSpinBox(const QMainWindow* mainWindow, QObject* watched)
{
    auto spin = qobject_cast<QAbstractSpinBox*>(watched);
    if (!spin && watched->isWidgetType()) {
        spin = qobject_cast<QAbstractSpinBox*>(static_cast<QWidget*>(watched)->parentWidget());
    }
    if (!spin) {
        return nullptr;
    }
    const QWidget* top = spin->window();
    const bool own = top == mainWindow || (qobject_cast<const QDockWidget*>(top) && top->parentWidget() == mainWindow);
    return own ? spin : nullptr;
}

// Whether the key is one of the play command's keys.
bool isPlayKey(const QKeyEvent* e)
{
    const QAction* play = getAction("play");
    if (!play || e->key() == 0 || e->key() == Qt::Key_unknown) {
        return false;
    }
    const QKeySequence pressed(e->key() | int(e->modifiers() & ~Qt::KeypadModifier));
    for (const QKeySequence& k : play->shortcuts()) {
        if (k == pressed) {
            return true;
        }
    }
    return false;
}

}  // namespace cantoviafields

bool Cantovia::eventFilter(QObject* watched, QEvent* event)
{
    // before the window's layout follows a new width: the docks' widths as they were
    if (watched == this && event->type() == QEvent::Resize) {
        auto resize = static_cast<QResizeEvent*>(event);
        if (resize->size().width() != resize->oldSize().width()) {
            noteWidthsAtRest();
        }
    }
    if (keyForTextField(watched, event)) {
        return true;
    }
    switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress: {
        // A number field takes no space: the play keys play from it, and
        // Return, once the field has its value, gives the score the keyboard.
        auto e = static_cast<QKeyEvent*>(event);
        QAbstractSpinBox* spin = cantoviafields::windowSpinBox(this, watched);
        if (!spin || QApplication::activeModalWidget()) {
            break;
        }
        if (cantoviafields::isPlayKey(e)) {
            // the key plays from the score, and never goes into the field
            e->accept();
            if (event->type() == QEvent::KeyPress && !e->isAutoRepeat()) {
                if (spin->window() != this) {
                    activateWindow();
                }
                focusScoreView();
                if (QAction* play = getAction("play"); play && play->isEnabled()) {
                    QTimer::singleShot(0, play, &QAction::trigger);
                }
            }
            return true;
        }
        const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
        if (event->type() == QEvent::KeyPress && enter && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            watched->event(event);
            if (spin->window() != this) {
                activateWindow();
            }
            focusScoreView();
            return true;
        }
        break;
    }
    default:
        break;
    }
    switch (event->type()) {
    case QEvent::MouseMove: {
        const QPointF p = static_cast<QMouseEvent*>(event)->screenPos();
        _globalX = qRound(p.x());
        _globalY = qRound(p.y());
        break;
    }
    case QEvent::KeyPress: {
        auto e = static_cast<QKeyEvent*>(event);
        if (!watched->isWidgetType() || e->key() != Qt::Key_Escape || e->modifiers() != Qt::NoModifier) {
            break;
        }
        if (_searchDialog && _searchDialog->isVisible()) {
            endSearch();
        }
        if (isActiveWindow()) {
            // an editor sees Escape first
            watched->event(event);
            focusScoreView();
            return true;
        }
        auto w = static_cast<QWidget*>(watched);
        if (_inspector && (_inspector == w || _inspector->isAncestorOf(w))) {
            activateWindow();
            focusScoreView();
            return true;
        }
        break;
    }
    case QEvent::StatusTip:
        return true;
    case QEvent::ShortcutOverride: {
        auto e = static_cast<QKeyEvent*>(event);
        if (!qobject_cast<QMenu*>(watched) || e->modifiers() != Qt::NoModifier || e->text().size() != 1) {
            break;
        }
        const QChar c = e->text().at(0);
        const bool asciiLetterOrDigit = c.unicode() < 128 && (c.isLetter() || c.isDigit());
        const bool otherLetterOrDigit = c.unicode() >= 128 && c.isLetterOrNumber();
        if (asciiLetterOrDigit || otherLetterOrDigit) {
            // the letter picks a menu entry instead of firing a shortcut
            e->accept();
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

bool Cantovia::keyForTextField(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::ShortcutOverride && type != QEvent::KeyPress && type != QEvent::KeyRelease)
        || !_paletteWidget || !(watched->isWidgetType() || watched->isWindowType())) {
        return false;
    }
    CvQuickView* palette = _paletteWidget->getView();
    if (watched == palette || QApplication::activeModalWidget() || QApplication::activePopupWidget()) {
        return false;
    }
    // A click into the palette's search field asked the window system for
    // the keyboard, and the keys typed after it still come to the window
    // that had it: they are the field's, never a command's.
    QQuickItem* field = palette->textFieldAwaitingKeyboard();
    if (!field) {
        return false;
    }
    auto e = static_cast<QKeyEvent*>(event);
    if (type == QEvent::ShortcutOverride) {
        e->accept();
        return true;
    }
    QKeyEvent copy(e->type(), e->key(), e->modifiers(), e->nativeScanCode(), e->nativeVirtualKey(),
                   e->nativeModifiers(), e->text(), e->isAutoRepeat(), ushort(e->count()));
    QCoreApplication::sendEvent(field, &copy);
    return true;
}

void Cantovia::focusScoreView()
{
    setFocus(Qt::OtherFocusReason);
}

namespace cantoviafocus {

// How long the temporary window of the focus repair waits for the keyboard, in ms.
constexpr int activationWait = 500;
// How long a palette command waits for the activation its click brings, in ms.
constexpr int paletteActivationWait = 3000;

}  // namespace cantoviafocus

void Cantovia::paletteElementApplied()
{
    CvQuickView* palette = _paletteWidget ? _paletteWidget->getView() : nullptr;
    _paletteActivationAfterCommand = palette && QGuiApplication::focusWindow() != palette ? palette : nullptr;
    if (_paletteActivationAfterCommand) {
        // the activation of a later click into the palette (showPalette), or
        // one that does not follow soon, is the user's own
        QTimer::singleShot(cantoviafocus::paletteActivationWait, this,
                           [this]() { _paletteActivationAfterCommand = nullptr; });
    }
}

void Cantovia::palettePressArrived()
{
    // a new click into the palette is the user's own, not the one that ran a cell's command
    _paletteActivationAfterCommand = nullptr;
    CvQuickView* palette = _paletteWidget ? _paletteWidget->getView() : nullptr;
    if (!palette || !palette->pressAwaitingKeyboard() || !_focusRepair) {
        return;
    }
    // The main window got the keyboard from a window manager on the way of
    // a click into the palette: the palette takes it, not the score. The
    // repair's window goes at once: mapped, it would take the keyboard from
    // the palette in the middle of the click.
    _focusRepair->setProperty("handedOver", true);
    _focusRepair->hide();
    _focusRepair->deleteLater();
    _focusRepair = nullptr;
}

void Cantovia::onFocusWindowChanged(QWindow* window)
{
    QWindow* own = windowHandle();
    CvQuickView* palette = _paletteWidget ? _paletteWidget->getView() : nullptr;
    // a click into a text field of the palette is the user's own, whatever ran before
    const bool commandDone = window && window == _paletteActivationAfterCommand && !focusTakesText(window);
    _paletteActivationAfterCommand = nullptr;
    if (commandDone) {
        // the click that activates the palette has run its command: the score keeps the keyboard
        activateWindow();
        focusScoreView();
    } else if (!QApplication::focusWidget() && _lastFocusWindow
               && ((!window && _lastFocusWindow != own)
                   || (window && window == own && _lastFocusWindowIsQQuickView))
               && !(palette && palette->pressAwaitingKeyboard())) {
        // a widget in a window of our own takes the focus back from the QML window
        auto temporary = new QWindow;
        auto container = QWidget::createWindowContainer(temporary, this);
        _focusRepair = container;
        container->show();
        container->setFocus();
        // the score view takes it once the temporary window has it: a click
        // on the score in between would lose the focus to that window
        auto handOver = [this, container]() {
            if (container->property("handedOver").toBool()) {
                return;
            }
            container->setProperty("handedOver", true);
            focusScoreView();
            container->deleteLater();
        };
        connect(qApp, &QGuiApplication::focusWindowChanged, container, [temporary, handOver](QWindow* w) {
            if (w == temporary) {
                QTimer::singleShot(0, temporary, handOver);
            }
        });
        QTimer::singleShot(cantoviafocus::activationWait, container, handOver);
    }
    _lastFocusWindow = window;
    _lastFocusWindowIsQQuickView = window && window->inherits("QQuickView");
}

void Cantovia::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    _windowShown = true;
    queueKeepScoreRoom();
    if (!_floatingAfterShow.isEmpty()) {
        const QList<QPointer<QDockWidget>> docks = std::exchange(_floatingAfterShow, {});
        QTimer::singleShot(0, this, [this, docks]() {
            for (QDockWidget* d : docks) {
                if (d && d->isFloating() && d->isHidden()) {
                    reDisplayDockWidget(d, true);
                }
            }
        });
    }
    emit cantoviaWindowWasShown();
}

void Cantovia::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
    }
    // first active, the window has its frame: a stored size too large for
    // the screen shows now
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !_keptOnScreenOnce) {
        _keptOnScreenOnce = true;
        queueKeepOnScreen();
    }
}

bool Cantovia::event(QEvent* event)
{
    const bool handled = QMainWindow::event(event);
    // laid out anew, the window may be smaller at least than it is now,
    // and a dock at the bottom need another height
    if (event->type() == QEvent::LayoutRequest) {
        queueKeepOnScreen();
        if (!_heightFitted.isEmpty()) {
            queueKeepScoreHeight(false);
        }
    }
    return handled;
}

void Cantovia::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    queueKeepOnScreen();
    if (event->size().width() != event->oldSize().width()) {
        queueKeepScoreRoom(event->size().width() < event->oldSize().width());
    }
    if (event->size().height() != event->oldSize().height()) {
        queueKeepInspectorRows();
        queueKeepScoreHeight(event->size().height() < event->oldSize().height());
    }
    // pushed taller by what its docks need at least, the window takes its
    // height back once they need less; a height the user gives it is his
    const int h = event->size().height();
    const int old = event->oldSize().height();
    if (old > 0 && h > old && h <= minimumHeight() && isVisible()) {
        if (_heightBeforeGrowth <= 0) {
            _heightBeforeGrowth = old;
        }
    } else if (h != old && h > minimumHeight() && !(h < old && h >= _heightBeforeGrowth)) {
        // lower, but not below the height before, it is the height given back
        _heightBeforeGrowth = 0;
    }
}

void Cantovia::queueKeepOnScreen()
{
    if (!_keepOnScreenPending && isVisible()) {
        _keepOnScreenPending = true;
        QTimer::singleShot(0, this, &Cantovia::keepOnScreen);
    }
}

Inspector* Cantovia::inspector()
{
    return _inspector;
}

void Cantovia::showInspector(bool visible)
{
    if (!_inspector) {
        _inspector = new Inspector;
        if (QAction* a = getAction("inspector")) {
            connect(_inspector, &QDockWidget::visibilityChanged, a, &QAction::setChecked);
        }
        connect(_inspector, &Inspector::panelChanged, this, &Cantovia::queueKeepInspectorRows);
        connect(_inspector, &Inspector::naturalWidthChanged, this, [this]() { queueKeepScoreRoom(); });
        watchSideDock(_inspector);
        addDockWidget(Qt::RightDockWidgetArea, _inspector);
    }
    reDisplayDockWidget(_inspector, visible);
    if (visible) {
        updateInspector();
    }
}

void Cantovia::updateInspector()
{
    if (_inspector && (_inspector->isVisible() || Canzo::testMode || scriptTestMode)) {
        _inspector->update(currentScore());
    }
}

void Cantovia::initOsc()
{
    if (!preferences.getBool("io/osc/useRemoteControl")) {
        return;
    }
    const int port = preferences.getInt("io/osc/portNumber");
    if (port <= 0 || port > 65535) {
        return;
    }
    // other programs of this machine only: the messages open files and run commands
    auto server = new QOscServer(QHostAddress(QHostAddress::LocalHost), quint16(port), this);
    auto add = [server](const QString& path, QVariant::Type type) { return new PathObject(path, type, server); };
    connect(add("/addpitch", QVariant::Int), QOverload<int>::of(&PathObject::data), this, &Cantovia::oscIntMessage);
    connect(add("/tempo", QVariant::Int), QOverload<int>::of(&PathObject::data), this, &Cantovia::oscTempo);
    connect(add("/volume", QVariant::Int), QOverload<int>::of(&PathObject::data), this, &Cantovia::oscVolume);
    connect(add("/goto", QVariant::Int), QOverload<int>::of(&PathObject::data), this, &Cantovia::oscGoto);
    connect(add("/select-measure", QVariant::Int), QOverload<int>::of(&PathObject::data), this,
            &Cantovia::oscSelectMeasure);
    for (int i = 1; i <= 12; ++i) {
        connect(add(QString("/vol%1").arg(i), QVariant::Double), QOverload<double>::of(&PathObject::data), this,
                &Cantovia::oscVolChannel);
    }
    for (int i = 1; i <= 12; ++i) {
        connect(add(QString("/pan%1").arg(i), QVariant::Double), QOverload<double>::of(&PathObject::data), this,
                &Cantovia::oscPanChannel);
    }
    for (int i = 1; i <= 12; ++i) {
        connect(add(QString("/mute%1").arg(i), QVariant::Double), QOverload<double>::of(&PathObject::data), this,
                &Cantovia::oscMuteChannel);
    }
    connect(add("/open", QVariant::String), QOverload<const QString&>::of(&PathObject::data), this,
            &Cantovia::oscOpen);
    connect(add("/close-all", QVariant::Invalid), QOverload<>::of(&PathObject::data), this, &Cantovia::oscCloseAll);
    connect(add("/plugin", QVariant::String), QOverload<const QString&>::of(&PathObject::data), this,
            &Cantovia::oscTriggerPlugin);
    connect(add("/color-note", QVariant::List), QOverload<const QList<QVariant>&>::of(&PathObject::data), this,
            &Cantovia::oscColorNote);
    for (auto i = Shortcut::shortcuts().cbegin(); i != Shortcut::shortcuts().cend(); ++i) {
        connect(add("/actions/" + QString::fromUtf8(i.key()), QVariant::Invalid), QOverload<>::of(&PathObject::data),
                this, &Cantovia::oscAction);
    }
}

void Cantovia::oscIntMessage(int val)
{
    if (val < 0) {
        return;
    }
    if (val >= 128) {
        midiCtrlReceived(val - 128, 22);
    } else {
        midiNoteReceived(0, val, 60);
        midiNoteReceived(0, val, 0);
    }
}

void Cantovia::oscTempo(int val)
{
    const double t = std::clamp(val, 10, 300) * 0.01;
    if (_playPanel) {
        _playPanel->setSpeed(t);
    }
    if (seq) {
        seq->setRelTempo(t);
    }
}

void Cantovia::oscVolume(int val)
{
    if (synti) {
        synti->setGain(float(std::clamp(val, 0, 128)) / 128.0f);
    }
}

void Cantovia::oscGoto(int val)
{
    if (_cv) {
        _cv->searchPage(val);
    }
}

void Cantovia::oscSelectMeasure(int val)
{
    if (!_cv || !_cv->score()) {
        return;
    }
    Score* score = _cv->score();
    Measure* measure = score->firstMeasure();
    for (int i = 1; measure && i < val; ++i) {
        measure = measure->nextMeasure();
    }
    if (!measure) {
        return;
    }
    Selection& sel = score->selection();
    sel.setState(SelState::RANGE);
    sel.setStartSegment(measure->first());
    sel.setEndSegment(measure->last());
    sel.setStaffStart(0);
    sel.setStaffEnd(score->nstaves());
    sel.updateSelectedElements();
    sel.setState(SelState::RANGE);
    score->addRefresh(measure->canvasBoundingRect());
    _cv->adjustCanvasPosition(measure, true, -1);
    score->setUpdateAll();
    score->update();
}

namespace {

// The playback channel the sender's path names after prefix: "/vol3" is
// the third entry of the mapping; null when there is none.
MidiMapping* oscMapping(Score* score, const QObject* sender, int prefix)
{
    auto path = qobject_cast<const PathObject*>(sender);
    if (!path || !score) {
        return nullptr;
    }
    bool ok = false;
    const int index = path->path().mid(prefix).toInt(&ok) - 1;
    std::vector<MidiMapping>& mapping = score->masterScore()->midiMapping();
    if (!ok || index < 0 || index >= int(mapping.size())) {
        return nullptr;
    }
    return &mapping[size_t(index)];
}

}  // namespace

void Cantovia::oscVolChannel(double val)
{
    MidiMapping* mm = oscMapping(cs, sender(), 4);
    if (!mm || std::isnan(val)) {
        return;
    }
    Channel* channel = mm->playbackChannel();
    const int v = std::clamp(int(std::lround(std::clamp(val, 0.0, 1.0) * 127.0)), 0, 127);
    if (seq) {
        seq->setController(channel->channel(), CTRL_VOLUME, v);
    }
    channel->setVolume(v);
}

void Cantovia::oscPanChannel(double val)
{
    MidiMapping* mm = oscMapping(cs, sender(), 4);
    if (!mm || std::isnan(val)) {
        return;
    }
    Channel* channel = mm->playbackChannel();
    const int v = std::clamp(int(std::lround((std::clamp(val, -1.0, 1.0) + 1.0) * 64.0)), 0, 127);
    if (seq) {
        seq->setController(channel->channel(), CTRL_PANPOT, v);
    }
    channel->setPan(v);
}

void Cantovia::oscMuteChannel(double val)
{
    MidiMapping* mm = oscMapping(cs, sender(), 5);
    if (!mm) {
        return;
    }
    mm->playbackChannel()->setMute(val != 0.0);
}

void Cantovia::oscOpen(const QString& path)
{
    if (!path.isEmpty()) {
        openScore(path, true, true);
    }
}

void Cantovia::oscCloseAll()
{
    while (cs) {
        MasterScore* current = cs->masterScore();
        const int before = scoreList.size();
        closeScore(current);
        // the user kept it
        if (scoreList.size() == before && scoreList.contains(current)) {
            break;
        }
    }
}

void Cantovia::oscTriggerPlugin(const QString&)
{
}

void Cantovia::oscColorNote(const QList<QVariant>& list)
{
    if (!cs || list.size() < 2 || list.size() > 3) {
        return;
    }
    QColor color(Qt::red);
    bool okTick = false;
    bool okPitch = false;
    const int tick = list[0].toInt(&okTick);
    const int pitch = list[1].toInt(&okPitch);
    if (!okTick || !okPitch || tick < 0) {
        return;
    }
    if (list.size() == 3 && list[2].canConvert<QString>()) {
        const QString name = list[2].toString();
        if (QColor::isValidColor(name)) {
            color = QColor(name);
        }
    }
    Measure* measure = cs->tick2measure(Fraction::fromTicks(tick));
    if (!measure) {
        return;
    }
    Segment* segment = measure->findSegmentR(SegmentType::ChordRest, Fraction::fromTicks(tick) - measure->tick());
    if (!segment) {
        return;
    }
    for (int track = 0; track < cs->nstaves() * VOICES; ++track) {
        Element* e = segment->element(track);
        if (!e || e->type() != ElementType::CHORD) {
            continue;
        }
        for (Note* note : static_cast<Chord*>(e)->notes()) {
            if (note->pitch() == pitch) {
                cs->startCmd();
                cs->undo(new ChangeProperty(note, Pid::COLOR, color, PropertyFlags::NOSTYLE));
                cs->endCmd();
                return;
            }
        }
    }
}

void Cantovia::oscAction()
{
    auto path = qobject_cast<const PathObject*>(sender());
    if (!path) {
        return;
    }
    const QByteArray key = path->path().mid(9).toUtf8();
    if (QAction* a = getAction(key.constData())) {
        a->activate(QAction::Trigger);
    }
}

}  // namespace Cv
