// The menu bar, the three editable tool bars and the texts of both.

#include "cantovia.h"

#include <algorithm>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolBar>

#include "accessibletoolbutton.h"
#include "appglobals.h"
#include "core/canzo.h"
#include "prefs/preferences.h"
#include "shortcut.h"
#include "workspace/toolbareditor.h"
#include "controls/toolbuttonmenu.h"
#include "workspace/workspace.h"
#include "workspace/workspacesmanager.h"
#include "scoreview/zoombox.h"

namespace Cv {

const std::list<const char*> Cantovia::_allNoteInputMenuEntries {
    "note-input", "pad-note-1024", "pad-note-512", "pad-note-256", "pad-note-128", "pad-note-64", "pad-note-32",
    "pad-note-16", "pad-note-8", "pad-note-4", "pad-note-2", "pad-note-1", "note-breve", "note-longa", "pad-dot",
    "pad-dotdot", "pad-dot3", "pad-dot4", "tie", "", "pad-rest", "", "sharp2", "sharp", "nat", "flat", "flat2", "flip",
    "", "voice-1", "voice-2", "voice-3", "voice-4",
};

const std::list<const char*> Cantovia::_allFileOperationEntries {
    "file-new", "file-open", "file-save", "file-save-online", "print", "undo", "redo",
};

const std::list<const char*> Cantovia::_allPlaybackControlEntries {
    "midi-on", "", "rewind", "play", "loop", "", "repeat", "pan", "metronome", "countin",
};

// The menus by workspace id, the object name of each top-level one, and
// the title; in the order they are registered and re-fetched.
struct Cantovia::MenuId {
    QMenu* Cantovia::*menu;
    const char* id;
    const char* objectName;
    const char* title;
};

const std::vector<Cantovia::MenuId> Cantovia::_menuIds {
    { &Cantovia::_menuFile, "menu-file", "File", QT_TRANSLATE_NOOP("Cv::Cantovia", "&File") },
    { &Cantovia::_menuOpenRecent, "menu-open-recent", "", QT_TRANSLATE_NOOP("Cv::Cantovia", "Open &Recent") },
    { &Cantovia::_menuEdit, "menu-edit", "Edit", QT_TRANSLATE_NOOP("Cv::Cantovia", "&Edit") },
    { &Cantovia::_menuView, "menu-view", "View", QT_TRANSLATE_NOOP("Cv::Cantovia", "&View") },
    { &Cantovia::_menuToolbars, "menu-toolbars", "", QT_TRANSLATE_NOOP("Cv::Cantovia", "&Toolbars") },
    { &Cantovia::_menuWorkspaces, "menu-workspaces", "", QT_TRANSLATE_NOOP("Cv::Cantovia", "W&orkspaces") },
    { &Cantovia::_menuAdd, "menu-add", "Add", QT_TRANSLATE_NOOP("Cv::Cantovia", "&Add") },
    { &Cantovia::_menuAddMeasures, "menu-add-measures", "", QT_TRANSLATE_NOOP("Cv::Cantovia", "&Measures") },
    { &Cantovia::_menuAddFrames, "menu-add-frames", "", QT_TRANSLATE_NOOP("Cv::Cantovia", "&Frames") },
    { &Cantovia::_menuAddText, "menu-add-text", "", QT_TRANSLATE_NOOP("Cv::Cantovia", "&Text") },
    { &Cantovia::_menuAddLines, "menu-add-lines", "", QT_TRANSLATE_NOOP("Cv::Cantovia", "&Lines") },
    { &Cantovia::_menuAddPitch, "menu-add-pitch", "", QT_TRANSLATE_NOOP("Cv::Cantovia", "N&otes") },
    { &Cantovia::_menuAddInterval, "menu-add-interval", "", QT_TRANSLATE_NOOP("Cv::Cantovia", "&Intervals") },
    { &Cantovia::_menuTuplet, "menu-tuplet", "", QT_TRANSLATE_NOOP("Cv::Cantovia", "T&uplets") },
    { &Cantovia::_menuFormat, "menu-format", "Format", QT_TRANSLATE_NOOP("Cv::Cantovia", "F&ormat") },
    { &Cantovia::_menuStretch, "menu-stretch", "", QT_TRANSLATE_NOOP("Cv::Cantovia", "&Stretch") },
    { &Cantovia::_menuTools, "menu-tools", "Tools", QT_TRANSLATE_NOOP("Cv::Cantovia", "&Tools") },
    { &Cantovia::_menuVoices, "menu-voices", "", QT_TRANSLATE_NOOP("Cv::Cantovia", "&Voices") },
    { &Cantovia::_menuMeasure, "menu-measure", "", QT_TRANSLATE_NOOP("Cv::Cantovia", "&Measure") },
    { &Cantovia::_menuPlugins, "menu-plugins", "Plugins", QT_TRANSLATE_NOOP("Cv::Cantovia", "&Plugins") },
    { &Cantovia::_menuHelp, "menu-help", "Help", QT_TRANSLATE_NOOP("Cv::Cantovia", "&Help") },
    { &Cantovia::_menuTours, "menu-tours", "", QT_TRANSLATE_NOOP("Cv::Cantovia", "&Tours") },
};

// The window's own actions: id, text and menu role.
struct Cantovia::OwnAction {
    QAction* Cantovia::*action;
    const char* id;
    const char* text;
    QAction::MenuRole role;
};

const std::vector<Cantovia::OwnAction> Cantovia::_ownActions {
    { &Cantovia::_preferenceDialogAction, "preference-dialog", QT_TRANSLATE_NOOP("Cv::Cantovia", "&Preferences…"),
      QAction::PreferencesRole },
    { &Cantovia::_onlineHandbookAction, "online-handbook", QT_TRANSLATE_NOOP("Cv::Cantovia", "&Online Handbook"),
      QAction::NoRole },
    { &Cantovia::_aboutAction, "about", QT_TRANSLATE_NOOP("Cv::Cantovia", "&About…"), QAction::AboutRole },
    { &Cantovia::_aboutQtAction, "about-qt", QT_TRANSLATE_NOOP("Cv::Cantovia", "About &Qt…"), QAction::AboutQtRole },
    { &Cantovia::_aboutMusicXMLAction, "about-musicxml", QT_TRANSLATE_NOOP("Cv::Cantovia", "About &MusicXML…"),
      QAction::NoRole },
    { &Cantovia::_askForHelpAction, "ask-help", QT_TRANSLATE_NOOP("Cv::Cantovia", "Ask for Help"), QAction::NoRole },
    { &Cantovia::_reportBugAction, "report-bug", QT_TRANSLATE_NOOP("Cv::Cantovia", "Report a Bug"), QAction::NoRole },
    { &Cantovia::_leaveFeedbackAction, "leave-feedback", QT_TRANSLATE_NOOP("Cv::Cantovia", "Feedback"),
      QAction::NoRole },
    { &Cantovia::_checkUpdateAction, "check-update", QT_TRANSLATE_NOOP("Cv::Cantovia", "Check for &Updates"),
      QAction::NoRole },
    { &Cantovia::_checkExtensionsUpdateAction, "check-extensions-update",
      QT_TRANSLATE_NOOP("Cv::Cantovia", "Check for &Extension Updates"), QAction::NoRole },
    { &Cantovia::_revertToFactoryAction, "revert-factory", QT_TRANSLATE_NOOP("Cv::Cantovia", "Revert to Factory Settings"),
      QAction::NoRole },
};

// The seven tool bars with their titles and toggle commands.
struct Cantovia::ToolBarId {
    QToolBar* Cantovia::*toolBar;
    const char* title;
    const char* toggle;
};

const std::vector<Cantovia::ToolBarId> Cantovia::_toolBarIds {
    { &Cantovia::_fileTools, QT_TRANSLATE_NOOP("Cv::Cantovia", "File Operations"), "toggle-fileoperations" },
    { &Cantovia::_transportTools, QT_TRANSLATE_NOOP("Cv::Cantovia", "Playback Controls"), "toggle-transport" },
    { &Cantovia::_cpitchTools, QT_TRANSLATE_NOOP("Cv::Cantovia", "Concert Pitch"), "toggle-concertpitch" },
    { &Cantovia::_fotoTools, QT_TRANSLATE_NOOP("Cv::Cantovia", "Image Capture"), "toggle-imagecapture" },
    { &Cantovia::_feedbackTools, QT_TRANSLATE_NOOP("Cv::Cantovia", "Feedback"), "toggle-feedback" },
    { &Cantovia::_entryTools, QT_TRANSLATE_NOOP("Cv::Cantovia", "Note Input"), "toggle-noteinput" },
    { &Cantovia::_workspacesTools, QT_TRANSLATE_NOOP("Cv::Cantovia", "Workspaces"), "toggle-workspaces-toolbar" },
};

// The view modes of the view-mode box: text and the score's layout mode.
static const struct {
    const char* text;
    int layoutMode;
} cantoviaViewModes[] = {
    { QT_TRANSLATE_NOOP("Cv::Cantovia", "Page View"), 0 },
    { QT_TRANSLATE_NOOP("Cv::Cantovia", "Continuous View"), 2 },
    { QT_TRANSLATE_NOOP("Cv::Cantovia", "Single Page"), 3 },
};

// Adds the commands in order; an empty name is a separator, a missing
// command is skipped. Returns the last action added.
static QAction* addMenuCommands(QMenu* menu, std::initializer_list<const char*> names, bool checkable = false)
{
    QAction* last = nullptr;
    for (const char* name : names) {
        if (!*name) {
            menu->addSeparator();
            continue;
        }
        if (QAction* a = getAction(name)) {
            if (checkable) {
                a->setCheckable(true);
            }
            menu->addAction(a);
            last = a;
        }
    }
    return last;
}

static void setCheckedFromPreference(const char* action, const char* key)
{
    if (QAction* a = getAction(action)) {
        a->setChecked(preferences.getBool(key));
    }
}

void Cantovia::createOwnActions()
{
    for (const OwnAction& own : _ownActions) {
        auto a = new QAction(QString(), this);
        a->setMenuRole(own.role);
        this->*own.action = a;
        Workspace::addActionAndString(a, own.id);
    }
    connect(_preferenceDialogAction, &QAction::triggered, this, &Cantovia::startPreferenceDialog);
    connect(_onlineHandbookAction, &QAction::triggered, this, &Cantovia::helpBrowser1);
    connect(_aboutAction, &QAction::triggered, this, &Cantovia::about);
    connect(_aboutQtAction, &QAction::triggered, this, &Cantovia::aboutQt);
    connect(_aboutMusicXMLAction, &QAction::triggered, this, &Cantovia::aboutMusicXML);
    connect(_askForHelpAction, &QAction::triggered, this, &Cantovia::askForHelp);
    connect(_reportBugAction, &QAction::triggered, this, [this]() { reportBug("menu"); });
    connect(_leaveFeedbackAction, &QAction::triggered, this, [this]() { leaveFeedback("menu"); });
    connect(_revertToFactoryAction, &QAction::triggered, this, &Cantovia::resetAndRestart);
    connect(_checkUpdateAction, &QAction::triggered, this, &Cantovia::checkForUpdatesUI);
    connect(_checkExtensionsUpdateAction, &QAction::triggered, this, &Cantovia::checkForExtensionsUpdate);
}

void Cantovia::createMenus()
{
    createOwnActions();
    QMenuBar* bar = menuBar();

    // File
    _menuFile = bar->addMenu("");
    _menuFile->setObjectName("File");
    addMenuCommands(_menuFile, { "startcenter" }, true);
    addMenuCommands(_menuFile, { "file-new", "file-open" });
    _menuOpenRecent = _menuFile->addMenu("");
    setOpenRecentMenu(_menuOpenRecent);
    addMenuCommands(_menuFile, { "", "file-close", "file-save", "file-save-as", "file-save-a-copy",
                                 "file-save-selection", "file-save-online", "", "file-import-pdf", "file-export", "",
                                 "edit-info", "parts" });
    if (enableExperimental) {
        addMenuCommands(_menuFile, { "album", "layer", "media" });
    }
    addMenuCommands(_menuFile, { "", "print", "", "quit" });

    // Edit
    _menuEdit = bar->addMenu("");
    _menuEdit->setObjectName("Edit");
    addMenuCommands(_menuEdit, { "undo", "redo", "", "cut", "copy", "paste", "paste-half", "paste-double", "swap",
                                 "delete", "", "select-all", "select-section", "find", "", "instruments" });
    if (enableExperimental) {
        addMenuCommands(_menuEdit, { "", "debugger" });
    }
    _menuEdit->addSeparator();
    _menuEdit->addAction(_preferenceDialogAction);

    // View
    _menuView = bar->addMenu("");
    _menuView->setObjectName("View");
    addMenuCommands(_menuView, { "toggle-palette", "masterpalette", "inspector", "toggle-playpanel",
                                 "toggle-navigator", "toggle-timeline", "toggle-mixer", "synth-control",
                                 "toggle-selection-window", "toggle-piano", "toggle-scorecmp-tool",
                                 "toggle-script-recorder" },
                    true);
    setCheckedFromPreference("toggle-navigator", "ui/application/startup/showNavigator");
    addMenuCommands(_menuView, { "", "zoomin", "zoomout", "" });
    _menuToolbars = _menuView->addMenu("");
    for (const ToolBarId& t : _toolBarIds) {
        QAction* a = getAction(t.toggle);
        if (!a) {
            continue;
        }
        QToolBar* toolBar = this->*t.toolBar;
        a->setCheckable(true);
        a->setChecked(toolBar->isVisible());
        connect(toolBar, &QToolBar::visibilityChanged, a, &QAction::setChecked);
        _menuToolbars->addAction(a);
    }
    addMenuCommands(_menuToolbars, { "", "edit-toolbars" });
    _menuWorkspaces = _menuView->addMenu("");
    connect(_menuWorkspaces, &QMenu::aboutToShow, this, &Cantovia::showWorkspaceMenu);
    addMenuCommands(_menuView, { "toggle-statusbar" }, true);
    setCheckedFromPreference("toggle-statusbar", "ui/application/showStatusBar");
    _menuView->addSeparator();
    addMenuCommands(_menuView, { "split-h", "split-v" }, true);
    addMenuCommands(_menuView, { "", "show-invisible", "show-unprintable", "show-frames", "show-pageborders",
                                 "mark-irregular", "" });
    if (QAction* fullscreen = addMenuCommands(_menuView, { "fullscreen" }, true)) {
        fullscreen->setChecked(false);
    }

    // Add
    _menuAdd = bar->addMenu("");
    _menuAdd->setObjectName("Add");
    _menuAddPitch = _menuAdd->addMenu("");
    addMenuCommands(_menuAddPitch, { "note-input", "" });
    for (const char* format : { "note-%c", "chord-%c" }) {
        for (char c : QByteArray("cdefgab")) {
            addMenuCommands(_menuAddPitch, { qPrintable(QString::asprintf(format, c)) });
        }
        if (format[0] == 'n') {
            _menuAddPitch->addSeparator();
        }
    }
    _menuAddInterval = _menuAdd->addMenu("");
    for (int i = 1; i < 10; ++i) {
        addMenuCommands(_menuAddInterval, { qPrintable(QString::asprintf("interval%d", i)) });
    }
    _menuAddInterval->addSeparator();
    for (int i = 2; i < 10; ++i) {
        addMenuCommands(_menuAddInterval, { qPrintable(QString::asprintf("interval-%d", i)) });
    }
    _menuTuplet = _menuAdd->addMenu("");
    addMenuCommands(_menuTuplet, { "duplet", "triplet", "quadruplet", "quintuplet", "sextuplet", "septuplet",
                                   "octuplet", "nonuplet", "tuplet-dialog" });
    _menuAdd->addSeparator();
    _menuAddMeasures = _menuAdd->addMenu("");
    addMenuCommands(_menuAddMeasures, { "insert-measure", "insert-measures", "", "append-measure", "append-measures" });
    _menuAddFrames = _menuAdd->addMenu("");
    addMenuCommands(_menuAddFrames, { "insert-hbox", "insert-vbox", "insert-textframe" });
    if (enableExperimental) {
        addMenuCommands(_menuAddFrames, { "insert-fretframe" });
    }
    addMenuCommands(_menuAddFrames, { "", "append-hbox", "append-vbox", "append-textframe" });
    _menuAddText = _menuAdd->addMenu("");
    addMenuCommands(_menuAddText, { "title-text", "subtitle-text", "composer-text", "poet-text", "part-text", "",
                                    "system-text", "staff-text", "expression-text", "chord-text",
                                    "rehearsalmark-text", "instrument-change-text", "fingering-text", "", "lyrics",
                                    "sticking-text", "roman-numeral-text", "nashville-number-text", "figured-bass",
                                    "tempo" });
    _menuAddLines = _menuAdd->addMenu("");
    addMenuCommands(_menuAddLines, { "add-slur", "add-hairpin", "add-hairpin-reverse", "add-8va", "add-8vb",
                                     "add-noteline" });

    // Format
    _menuFormat = bar->addMenu("");
    _menuFormat->setObjectName("Format");
    addMenuCommands(_menuFormat, { "edit-style" });
    if (QAction* pageSettings = addMenuCommands(_menuFormat, { "page-settings" })) {
        pageSettings->setMenuRole(QAction::NoRole);
    }
    addMenuCommands(_menuFormat, { "", "add-remove-breaks" });
    _menuStretch = _menuFormat->addMenu("");
    Workspace::addMenuAndString(_menuStretch, "menu-stretch");
    addMenuCommands(_menuStretch, { "stretch+", "stretch-", "reset-stretch" });
    addMenuCommands(_menuFormat, { "", "reset-text-style-overrides", "reset-beammode", "reset", "" });
    if (enableExperimental) {
        addMenuCommands(_menuFormat, { "edit-harmony" });
    }
    addMenuCommands(_menuFormat, { "", "load-style", "save-style" });

    // Tools
    _menuTools = bar->addMenu("");
    _menuTools->setObjectName("Tools");
    addMenuCommands(_menuTools, { "transpose", "", "explode", "implode", "realize-chord-symbols" });
    _menuVoices = _menuTools->addMenu("");
    addMenuCommands(_menuVoices, { "voice-x12", "voice-x13", "voice-x14", "voice-x23", "voice-x24", "voice-x34" });
    _menuMeasure = _menuTools->addMenu("");
    addMenuCommands(_menuMeasure, { "split-measure", "join-measures" });
    addMenuCommands(_menuTools, { "time-delete", "", "slash-fill", "slash-rhythm", "", "pitch-spell",
                                  "reset-groupings", "resequence-rehearsal-marks", "unroll-repeats", "",
                                  "copy-lyrics-to-clipboard", "fotomode", "del-empty-measures" });

    // Plugins
    _menuPlugins = bar->addMenu("");
    _menuPlugins->setObjectName("Plugins");
    addMenuCommands(_menuPlugins, { "plugin-manager" });
    addMenuCommands(_menuPlugins, { "plugin-creator" }, true);
    _menuPlugins->addSeparator();

    // Help
    bar->addSeparator();
    _menuHelp = bar->addMenu("");
    _menuHelp->setObjectName("Help");
    _menuHelp->addAction(_onlineHandbookAction);
    _menuTours = _menuHelp->addMenu("");
    addMenuCommands(_menuTours, { "show-tours" }, true);
    setCheckedFromPreference("show-tours", "ui/application/startup/showTours");
    addMenuCommands(_menuTours, { "reset-tours" });
    _menuHelp->addSeparator();
    _menuHelp->addActions({ _aboutAction, _aboutQtAction, _aboutMusicXMLAction });
    _menuHelp->addSeparator();
    _menuHelp->addActions({ _askForHelpAction, _reportBugAction, _leaveFeedbackAction });
    _menuHelp->addSeparator();
    _menuHelp->addActions({ _checkUpdateAction, _checkExtensionsUpdateAction });
    addMenuCommands(_menuHelp, { "resource-manager", "" });
    _menuHelp->addAction(_revertToFactoryAction);

    Workspace::addRemainingFromMenuBar(bar);
    for (const MenuId& m : _menuIds) {
        if (m.menu != &Cantovia::_menuStretch) {
            Workspace::addMenuAndString(this->*m.menu, m.id);
        }
    }
    // without a window no workspace is used
    if (!Canzo::noGui) {
        Workspace::writeGlobalMenuBar(bar);
    }
}

void Cantovia::setMenuTitles()
{
    for (const MenuId& m : _menuIds) {
        if (QMenu* menu = this->*m.menu) {
            menu->setTitle(tr(m.title));
        }
    }
}

void Cantovia::updateMenu(QMenu*& menu, const QString& menuId, const QString& name)
{
    menu = Workspace::findMenuFromString(menuId);
    if (menu && !name.isEmpty()) {
        menu->setObjectName(name);
    }
}

void Cantovia::updateMenus()
{
    for (const MenuId& m : _menuIds) {
        updateMenu(this->*m.menu, m.id, m.objectName);
    }
    setOpenRecentMenu(_menuOpenRecent);
    if (_menuWorkspaces) {
        connect(_menuWorkspaces, &QMenu::aboutToShow, this, &Cantovia::showWorkspaceMenu, Qt::UniqueConnection);
    }
    setMenuTitles();
    addPluginMenuEntries();
}

void Cantovia::retranslate()
{
    setMenuTitles();
    _positionLabel->setToolTip(tr("Measure:Beat:Tick"));
    for (const OwnAction& own : _ownActions) {
        if (QAction* a = this->*own.action) {
            a->setText(tr(own.text));
        }
    }
    for (const ToolBarId& t : _toolBarIds) {
        (this->*t.toolBar)->setWindowTitle(tr(t.title));
    }
    if (_viewModeCombo) {
        _viewModeCombo->setAccessibleName(tr("View Mode"));
        for (const auto& mode : cantoviaViewModes) {
            const int i = _viewModeCombo->findData(mode.layoutMode);
            if (i >= 0) {
                _viewModeCombo->setItemText(i, tr(mode.text));
            }
        }
    }
    _showMidiImportButton->setText(tr("Show MIDI import panel"));
    Shortcut::retranslate();
    WorkspacesManager::retranslateAll();
}

void Cantovia::populateNoteInputMenu()
{
    _entryTools->clear();
    for (const char* name : _noteInputMenuEntries) {
        if (!*name) {
            _entryTools->addSeparator();
            continue;
        }
        QAction* a = getAction(name);
        if (!a) {
            continue;
        }
        AccessibleToolButton* button = nullptr;
        if (qstrcmp(name, "note-input") == 0) {
            auto methods = new QActionGroup(_entryTools);
            for (const char* method : { "note-input-steptime", "note-input-repitch", "note-input-rhythm",
                                        "note-input-realtime-auto", "note-input-realtime-manual",
                                        "note-input-timewise" }) {
                if (QAction* m = getAction(method)) {
                    methods->addAction(m);
                }
            }
            connect(methods, &QActionGroup::triggered, this, [this](QAction* m) { cmd(m); });
            button = new ToolButtonMenu(tr("Note Entry Methods"), a, methods, this, false);
            button->setObjectName("note-entry-methods");
        } else if (qstrncmp(name, "voice-", 6) == 0) {
            const int voice = QByteArray(name + 6).toInt();
            button = new AccessibleToolButton(this, a);
            button->setObjectName("voice");
            button->setFocusPolicy(Qt::ClickFocus);
            button->setToolButtonStyle(Qt::ToolButtonTextOnly);
            button->setProperty((QString("voice") + QString::number(voice)).toLatin1().constData(), true);
            QPalette p(button->palette());
            p.setColor(QPalette::Base, Canzo::selectColor[voice - 1]);
            button->setPalette(p);
            a->setCheckable(true);
        } else {
            button = new AccessibleToolButton(_entryTools, a);
            button->setObjectName(name);
        }
        _entryTools->addWidget(button);
    }
}

void Cantovia::populateFileOperations()
{
    int zoomIndex = -1;
    QString freeZoomText;
    if (_zoomBox) {
        zoomIndex = _zoomBox->currentIndex();
        freeZoomText = _zoomBox->itemText(int(ZoomIndex::ZOOM_FREE));
    }
    const int viewModeIndex = _viewModeCombo ? _viewModeCombo->currentIndex() : -1;

    // clearing hides the old boxes; new ones take their place
    _fileTools->clear();
    _zoomBox = nullptr;
    _viewModeCombo = nullptr;

    std::list<const char*> names = _fileOperationEntries;
    if (QApplication::layoutDirection() == Qt::RightToLeft) {
        names.reverse();
    }
    for (const char* name : names) {
        if (!*name) {
            _fileTools->addSeparator();
        } else if (QAction* a = getAction(name)) {
            _fileTools->addWidget(new AccessibleToolButton(_fileTools, a));
        }
    }
    _fileTools->addSeparator();

    _zoomBox = new ZoomBox;
    if (zoomIndex != -1) {
        _zoomBox->setItemText(int(ZoomIndex::ZOOM_FREE), freeZoomText);
        _zoomBox->setCurrentIndex(zoomIndex);
    }
    _fileTools->addWidget(_zoomBox);
    connect(_zoomBox, &ZoomBox::zoomChanged, this, &Cantovia::zoomBoxChanged);

    _viewModeCombo = new QComboBox(this);
    _viewModeCombo->setFocusPolicy(Qt::TabFocus);
    _viewModeCombo->setFixedHeight(preferences.getInt("ui/theme/iconHeight") + 8);
    _viewModeCombo->setAccessibleName(tr("View Mode"));
    for (const auto& mode : cantoviaViewModes) {
        _viewModeCombo->addItem(tr(mode.text), mode.layoutMode);
    }
    if (viewModeIndex != -1) {
        _viewModeCombo->setCurrentIndex(viewModeIndex);
    }
    connect(_viewModeCombo, QOverload<int>::of(&QComboBox::activated), this,
            static_cast<void (Cantovia::*)(int)>(&Cantovia::switchLayoutMode));
    _fileTools->addWidget(_viewModeCombo);
}

void Cantovia::showToolbarEditor()
{
    if (!_toolbarEditor) {
        _toolbarEditor = new ToolbarEditor(this);
    }
    _toolbarEditor->init();
    _toolbarEditor->show();
}

void Cantovia::populatePlaybackControls()
{
    _transportTools->clear();
    _playButton = nullptr;
    for (const char* name : _playbackControlEntries) {
        if (!*name) {
            _transportTools->addSeparator();
            continue;
        }
        QAction* a = getAction(name);
        if (!a) {
            continue;
        }
        if (qstrcmp(name, "repeat") == 0) {
            a->setChecked(preferences.getBool("application/playback/playRepeats"));
        }
        auto button = new AccessibleToolButton(_transportTools, a);
        _transportTools->addWidget(button);
        if (qstrcmp(name, "play") == 0) {
            _playButton = button;
        }
    }
}

}  // namespace Cv
