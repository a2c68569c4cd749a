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
#include "windowmenus.h"

namespace Cv {

// Command names as populateNoteInputMenu understands them: an empty string becomes a separator,
// "note-input" gets a button with a menu, and names starting with "voice-" get a coloured text
// button. That method reads _noteInputMenuEntries, not this list.
const std::list<const char*> Cantovia::_allNoteInputMenuEntries {
    "note-input", "pad-note-1024", "pad-note-512", "pad-note-256", "pad-note-128", "pad-note-64", "pad-note-32",
    "pad-note-16", "pad-note-8", "pad-note-4", "pad-note-2", "pad-note-1", "note-breve", "note-longa", "pad-dot",
    "pad-dotdot", "pad-dot3", "pad-dot4", "tie", "", "pad-rest", "", "sharp2", "sharp", "nat", "flat", "flat2", "flip",
    "", "voice-1", "voice-2", "voice-3", "voice-4",
};

// The zoom and view mode boxes have no names here, because populateFileOperations adds them behind
// the commands whatever the entries are.
const std::list<const char*> Cantovia::_allFileOperationEntries {
    "file-new", "file-open", "file-save", "file-save-online", "print", "undo", "redo",
};

// populatePlaybackControls treats two of these names specially: "repeat" takes its check mark from
// the preferences, and "play" supplies the button that playButton() returns.
const std::list<const char*> Cantovia::_allPlaybackControlEntries {
    "midi-on", "", "rewind", "play", "loop", "", "repeat", "pan", "metronome", "countin",
};

// The menus by workspace id, the object name of each top-level one, and
// the title; in the order they are registered and re-fetched.
struct WindowMenus::MenuId {
    // A pointer to member, so that one table can drive the registering, fetching and titling of
    // the menus.
    QMenu* WindowMenus::*menu;
    // The key under which the menu is registered with Workspace and found again by updateMenu.
    const char* id;
    // Empty for a submenu; updateMenu then leaves the menu's object name as it is.
    const char* objectName;
    // The untranslated text. It is translated on use, so a change of language needs no change of
    // the table.
    const char* title;
};

// A menu listed here must have been made by the end of createMenus, which registers the whole
// table. The context in QT_TRANSLATE_NOOP has to be the class whose tr() looks the texts up, or
// they stay untranslated.
const std::vector<WindowMenus::MenuId> WindowMenus::menuIds {
    { &WindowMenus::menuFile, "menu-file", "File", QT_TRANSLATE_NOOP("Cv::Cantovia", "&File") },
    { &WindowMenus::menuOpenRecent, "menu-open-recent", "", QT_TRANSLATE_NOOP("Cv::Cantovia", "Open &Recent") },
    { &WindowMenus::menuEdit, "menu-edit", "Edit", QT_TRANSLATE_NOOP("Cv::Cantovia", "&Edit") },
    { &WindowMenus::menuView, "menu-view", "View", QT_TRANSLATE_NOOP("Cv::Cantovia", "&View") },
    { &WindowMenus::menuToolbars, "menu-toolbars", "", QT_TRANSLATE_NOOP("Cv::Cantovia", "&Toolbars") },
    { &WindowMenus::menuWorkspaces, "menu-workspaces", "", QT_TRANSLATE_NOOP("Cv::Cantovia", "W&orkspaces") },
    { &WindowMenus::menuAdd, "menu-add", "Add", QT_TRANSLATE_NOOP("Cv::Cantovia", "&Add") },
    { &WindowMenus::menuAddMeasures, "menu-add-measures", "", QT_TRANSLATE_NOOP("Cv::Cantovia", "&Measures") },
    { &WindowMenus::menuAddFrames, "menu-add-frames", "", QT_TRANSLATE_NOOP("Cv::Cantovia", "&Frames") },
    { &WindowMenus::menuAddText, "menu-add-text", "", QT_TRANSLATE_NOOP("Cv::Cantovia", "&Text") },
    { &WindowMenus::menuAddLines, "menu-add-lines", "", QT_TRANSLATE_NOOP("Cv::Cantovia", "&Lines") },
    { &WindowMenus::menuAddPitch, "menu-add-pitch", "", QT_TRANSLATE_NOOP("Cv::Cantovia", "N&otes") },
    { &WindowMenus::menuAddInterval, "menu-add-interval", "", QT_TRANSLATE_NOOP("Cv::Cantovia", "&Intervals") },
    { &WindowMenus::menuTuplet, "menu-tuplet", "", QT_TRANSLATE_NOOP("Cv::Cantovia", "T&uplets") },
    { &WindowMenus::menuFormat, "menu-format", "Format", QT_TRANSLATE_NOOP("Cv::Cantovia", "F&ormat") },
    { &WindowMenus::menuStretch, "menu-stretch", "", QT_TRANSLATE_NOOP("Cv::Cantovia", "&Stretch") },
    { &WindowMenus::menuTools, "menu-tools", "Tools", QT_TRANSLATE_NOOP("Cv::Cantovia", "&Tools") },
    { &WindowMenus::menuVoices, "menu-voices", "", QT_TRANSLATE_NOOP("Cv::Cantovia", "&Voices") },
    { &WindowMenus::menuMeasure, "menu-measure", "", QT_TRANSLATE_NOOP("Cv::Cantovia", "&Measure") },
    { &WindowMenus::menuPlugins, "menu-plugins", "Plugins", QT_TRANSLATE_NOOP("Cv::Cantovia", "&Plugins") },
    { &WindowMenus::menuHelp, "menu-help", "Help", QT_TRANSLATE_NOOP("Cv::Cantovia", "&Help") },
    { &WindowMenus::menuTours, "menu-tours", "", QT_TRANSLATE_NOOP("Cv::Cantovia", "&Tours") },
};

// The window's own actions: id, text and menu role.
struct WindowMenus::OwnAction {
    QAction* WindowMenus::*action;
    // Registers the action with Workspace in createOwnActions.
    const char* id;
    const char* text;
    // On macOS the role decides whether Qt moves the action into the application menu. An explicit
    // NoRole keeps Qt from guessing a role from the text.
    QAction::MenuRole role;
};

// An action added here also needs its connect in createOwnActions and a place in a menu in
// createMenus; the table alone gives it a text, a role and an id.
const std::vector<WindowMenus::OwnAction> WindowMenus::ownActions {
    { &WindowMenus::preferenceDialogAction, "preference-dialog", QT_TRANSLATE_NOOP("Cv::Cantovia", "&Preferences…"),
      QAction::PreferencesRole },
    { &WindowMenus::onlineHandbookAction, "online-handbook", QT_TRANSLATE_NOOP("Cv::Cantovia", "&Online Handbook"),
      QAction::NoRole },
    { &WindowMenus::aboutAction, "about", QT_TRANSLATE_NOOP("Cv::Cantovia", "&About…"), QAction::AboutRole },
    { &WindowMenus::aboutQtAction, "about-qt", QT_TRANSLATE_NOOP("Cv::Cantovia", "About &Qt…"),
      QAction::AboutQtRole },
    { &WindowMenus::aboutMusicXMLAction, "about-musicxml", QT_TRANSLATE_NOOP("Cv::Cantovia", "About &MusicXML…"),
      QAction::NoRole },
    { &WindowMenus::askForHelpAction, "ask-help", QT_TRANSLATE_NOOP("Cv::Cantovia", "Ask for Help"), QAction::NoRole },
    { &WindowMenus::reportBugAction, "report-bug", QT_TRANSLATE_NOOP("Cv::Cantovia", "Report a Bug"), QAction::NoRole },
    { &WindowMenus::leaveFeedbackAction, "leave-feedback", QT_TRANSLATE_NOOP("Cv::Cantovia", "Feedback"),
      QAction::NoRole },
    { &WindowMenus::checkUpdateAction, "check-update", QT_TRANSLATE_NOOP("Cv::Cantovia", "Check for &Updates"),
      QAction::NoRole },
    { &WindowMenus::checkExtensionsUpdateAction, "check-extensions-update",
      QT_TRANSLATE_NOOP("Cv::Cantovia", "Check for &Extension Updates"), QAction::NoRole },
    { &WindowMenus::revertToFactoryAction, "revert-factory",
      QT_TRANSLATE_NOOP("Cv::Cantovia", "Revert to Factory Settings"), QAction::NoRole },
};

// The seven tool bars with their titles and toggle commands.
struct WindowMenus::ToolBarId {
    QToolBar* WindowMenus::*toolBar;
    const char* title;
    // The command whose check mark follows the bar's visibility; without such a command the bar
    // gets no entry in the Toolbars menu.
    const char* toggle;
};

// The order here is the order of the entries in the Toolbars menu.
const std::vector<WindowMenus::ToolBarId> WindowMenus::toolBarIds {
    { &WindowMenus::fileTools, QT_TRANSLATE_NOOP("Cv::Cantovia", "File Operations"), "toggle-fileoperations" },
    { &WindowMenus::transportTools, QT_TRANSLATE_NOOP("Cv::Cantovia", "Playback Controls"), "toggle-transport" },
    { &WindowMenus::cpitchTools, QT_TRANSLATE_NOOP("Cv::Cantovia", "Concert Pitch"), "toggle-concertpitch" },
    { &WindowMenus::fotoTools, QT_TRANSLATE_NOOP("Cv::Cantovia", "Image Capture"), "toggle-imagecapture" },
    { &WindowMenus::feedbackTools, QT_TRANSLATE_NOOP("Cv::Cantovia", "Feedback"), "toggle-feedback" },
    { &WindowMenus::entryTools, QT_TRANSLATE_NOOP("Cv::Cantovia", "Note Input"), "toggle-noteinput" },
    { &WindowMenus::workspacesTools, QT_TRANSLATE_NOOP("Cv::Cantovia", "Workspaces"), "toggle-workspaces-toolbar" },
};

// The view modes of the view-mode box: text and the score's layout mode.
static const struct {
    const char* text;
    // Stored as the item data of the box and not equal to the row: Continuous View is row 1 but
    // has mode 2.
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
                // Applies to all names of one call and is only ever switched on, which is why the
                // menus below are built from several calls.
                a->setCheckable(true);
            }
            menu->addAction(a);
            // Separators and missing commands don't count, so the result is null when none of the
            // names was found.
            last = a;
        }
    }
    return last;
}

static void setCheckedFromPreference(const char* action, const char* key)
{
    // Callers add the command as checkable first, since a check mark shows only on a checkable
    // action.
    if (QAction* a = getAction(action)) {
        a->setChecked(preferences.getBool(key));
    }
}

ZoomBox* Cantovia::zoomBox() const
{
    // populateFileOperations replaces the box, so callers should fetch it anew instead of keeping
    // the pointer. The same holds for the view mode box.
    return _menus->zoomBox;
}

QComboBox* Cantovia::viewModeComboBox() const
{
    return _menus->viewModeCombo;
}

AccessibleToolButton* Cantovia::playButton() const
{
    // Null when the playback entries hold no "play", or its command is missing.
    return _menus->playButton;
}

void Cantovia::createOwnActions()
{
    for (const WindowMenus::OwnAction& own : WindowMenus::ownActions) {
        // Made without a text; retranslate fills it in, at the start as well as after a change of
        // language.
        auto a = new QAction(QString(), this);
        a->setMenuRole(own.role);
        // Smart pointers have no ->* operator, so the member pointer is applied to the raw
        // pointer.
        _menus.get()->*own.action = a;
        Workspace::addActionAndString(a, own.id);
    }
    // The connections follow the loop because it is what sets these pointers.
    connect(_menus->preferenceDialogAction, &QAction::triggered, this, &Cantovia::startPreferenceDialog);
    connect(_menus->onlineHandbookAction, &QAction::triggered, this, &Cantovia::helpBrowser1);
    connect(_menus->aboutAction, &QAction::triggered, this, &Cantovia::about);
    connect(_menus->aboutQtAction, &QAction::triggered, this, &Cantovia::aboutQt);
    connect(_menus->aboutMusicXMLAction, &QAction::triggered, this, &Cantovia::aboutMusicXML);
    connect(_menus->askForHelpAction, &QAction::triggered, this, &Cantovia::askForHelp);
    // The lambdas supply the argument that triggered() can't: the place the request came from.
    connect(_menus->reportBugAction, &QAction::triggered, this, [this]() { reportBug("menu"); });
    connect(_menus->leaveFeedbackAction, &QAction::triggered, this, [this]() { leaveFeedback("menu"); });
    connect(_menus->revertToFactoryAction, &QAction::triggered, this, &Cantovia::resetAndRestart);
    connect(_menus->checkUpdateAction, &QAction::triggered, this, &Cantovia::checkForUpdatesUI);
    connect(_menus->checkExtensionsUpdateAction, &QAction::triggered, this, &Cantovia::checkForExtensionsUpdate);
}

void Cantovia::createMenus()
{
    // Comes first, because the Edit and Help menus below insert these actions. The tool bars must
    // exist before this method too, as the View menu reads their visibility.
    createOwnActions();
    QMenuBar* bar = menuBar();

    // File
    _menus->menuFile = bar->addMenu("");
    _menus->menuFile->setObjectName("File");
    // A call of its own, so that only this command becomes checkable.
    addMenuCommands(_menus->menuFile, { "startcenter" }, true);
    addMenuCommands(_menus->menuFile, { "file-new", "file-open" });
    _menus->menuOpenRecent = _menus->menuFile->addMenu("");
    setOpenRecentMenu(_menus->menuOpenRecent);
    addMenuCommands(_menus->menuFile, { "", "file-close", "file-save", "file-save-as", "file-save-a-copy",
                                        "file-save-selection", "file-save-online", "", "file-import-pdf", "file-export",
                                        "", "edit-info", "parts" });
    if (enableExperimental) {
        addMenuCommands(_menus->menuFile, { "album", "layer", "media" });
    }
    addMenuCommands(_menus->menuFile, { "", "print", "", "quit" });

    // Edit
    _menus->menuEdit = bar->addMenu("");
    _menus->menuEdit->setObjectName("Edit");
    addMenuCommands(_menus->menuEdit, { "undo", "redo", "", "cut", "copy", "paste", "paste-half", "paste-double",
                                        "swap", "delete", "", "select-all", "select-section", "find", "",
                                        "instruments" });
    if (enableExperimental) {
        addMenuCommands(_menus->menuEdit, { "", "debugger" });
    }
    _menus->menuEdit->addSeparator();
    // Own actions are inserted through their pointers, while addMenuCommands finds its commands by
    // name through getAction.
    _menus->menuEdit->addAction(_menus->preferenceDialogAction);

    // View
    _menus->menuView = bar->addMenu("");
    _menus->menuView->setObjectName("View");
    addMenuCommands(_menus->menuView, { "toggle-palette", "masterpalette", "inspector", "toggle-playpanel",
                                        "toggle-navigator", "toggle-timeline", "toggle-mixer", "synth-control",
                                        "toggle-selection-window", "toggle-piano", "toggle-scorecmp-tool",
                                        "toggle-script-recorder" },
                    true);
    // Follows the call above, which makes the command checkable.
    setCheckedFromPreference("toggle-navigator", "ui/application/startup/showNavigator");
    addMenuCommands(_menus->menuView, { "", "zoomin", "zoomout", "" });
    _menus->menuToolbars = _menus->menuView->addMenu("");
    for (const WindowMenus::ToolBarId& t : WindowMenus::toolBarIds) {
        QAction* a = getAction(t.toggle);
        if (!a) {
            continue;
        }
        QToolBar* toolBar = _menus.get()->*t.toolBar;
        a->setCheckable(true);
        // Gives false while the window itself is still hidden; the connection below corrects the
        // mark once the bar is shown.
        a->setChecked(toolBar->isVisible());
        // Keeps the mark right when the bar is shown or hidden by other means than this action.
        // setChecked sends toggled but not triggered, so it doesn't act like a click.
        connect(toolBar, &QToolBar::visibilityChanged, a, &QAction::setChecked);
        _menus->menuToolbars->addAction(a);
    }
    addMenuCommands(_menus->menuToolbars, { "", "edit-toolbars" });
    _menus->menuWorkspaces = _menus->menuView->addMenu("");
    // Runs each time the menu is about to open, so its contents can follow the current workspaces.
    connect(_menus->menuWorkspaces, &QMenu::aboutToShow, this, &Cantovia::showWorkspaceMenu);
    addMenuCommands(_menus->menuView, { "toggle-statusbar" }, true);
    setCheckedFromPreference("toggle-statusbar", "ui/application/showStatusBar");
    _menus->menuView->addSeparator();
    addMenuCommands(_menus->menuView, { "split-h", "split-v" }, true);
    addMenuCommands(_menus->menuView, { "", "show-invisible", "show-unprintable", "show-frames", "show-pageborders",
                                        "mark-irregular", "" });
    // Uses the returned action, which is null if the command is missing.
    if (QAction* fullscreen = addMenuCommands(_menus->menuView, { "fullscreen" }, true)) {
        fullscreen->setChecked(false);
    }

    // Add
    _menus->menuAdd = bar->addMenu("");
    _menus->menuAdd->setObjectName("Add");
    _menus->menuAddPitch = _menus->menuAdd->addMenu("");
    addMenuCommands(_menus->menuAddPitch, { "note-input", "" });
    // The first pass gives note-c to note-b and a separator, the second chord-c to chord-b.
    for (const char* format : { "note-%c", "chord-%c" }) {
        // A QByteArray yields the 7 letters alone; looping over the bare literal would also yield
        // its closing zero character.
        for (char c : QByteArray("cdefgab")) {
            // The pointer from qPrintable lives until the end of this statement. That is enough,
            // since addMenuCommands uses the name at once and doesn't keep it.
            addMenuCommands(_menus->menuAddPitch, { qPrintable(QString::asprintf(format, c)) });
        }
        // True for the note pass alone, which puts the separator between the two groups and none
        // after the last.
        if (format[0] == 'n') {
            _menus->menuAddPitch->addSeparator();
        }
    }
    _menus->menuAddInterval = _menus->menuAdd->addMenu("");
    // Gives interval1 to interval9, and the loop after the separator interval-2 to interval-9. The
    // second starts at 2 because a unison has no direction.
    for (int i = 1; i < 10; ++i) {
        addMenuCommands(_menus->menuAddInterval, { qPrintable(QString::asprintf("interval%d", i)) });
    }
    _menus->menuAddInterval->addSeparator();
    for (int i = 2; i < 10; ++i) {
        addMenuCommands(_menus->menuAddInterval, { qPrintable(QString::asprintf("interval-%d", i)) });
    }
    _menus->menuTuplet = _menus->menuAdd->addMenu("");
    addMenuCommands(_menus->menuTuplet, { "duplet", "triplet", "quadruplet", "quintuplet", "sextuplet", "septuplet",
                                          "octuplet", "nonuplet", "tuplet-dialog" });
    _menus->menuAdd->addSeparator();
    _menus->menuAddMeasures = _menus->menuAdd->addMenu("");
    addMenuCommands(_menus->menuAddMeasures,
                    { "insert-measure", "insert-measures", "", "append-measure", "append-measures" });
    _menus->menuAddFrames = _menus->menuAdd->addMenu("");
    addMenuCommands(_menus->menuAddFrames, { "insert-hbox", "insert-vbox", "insert-textframe" });
    // Splits the list of frames so that this command stays in the insert group, before the
    // separator of the append group.
    if (enableExperimental) {
        addMenuCommands(_menus->menuAddFrames, { "insert-fretframe" });
    }
    addMenuCommands(_menus->menuAddFrames, { "", "append-hbox", "append-vbox", "append-textframe" });
    _menus->menuAddText = _menus->menuAdd->addMenu("");
    addMenuCommands(_menus->menuAddText, { "title-text", "subtitle-text", "composer-text", "poet-text", "part-text", "",
                                           "system-text", "staff-text", "expression-text", "chord-text",
                                           "rehearsalmark-text", "instrument-change-text", "fingering-text", "",
                                           "lyrics", "sticking-text", "roman-numeral-text", "nashville-number-text",
                                           "figured-bass", "tempo" });
    _menus->menuAddLines = _menus->menuAdd->addMenu("");
    addMenuCommands(_menus->menuAddLines, { "add-slur", "add-hairpin", "add-hairpin-reverse", "add-8va", "add-8vb",
                                            "add-noteline" });

    // Format
    _menus->menuFormat = bar->addMenu("");
    _menus->menuFormat->setObjectName("Format");
    addMenuCommands(_menus->menuFormat, { "edit-style" });
    if (QAction* pageSettings = addMenuCommands(_menus->menuFormat, { "page-settings" })) {
        // On macOS Qt may take an action whose text speaks of settings for the preferences and
        // move it to the application menu; NoRole keeps it in Format.
        pageSettings->setMenuRole(QAction::NoRole);
    }
    addMenuCommands(_menus->menuFormat, { "", "add-remove-breaks" });
    _menus->menuStretch = _menus->menuFormat->addMenu("");
    // Registered here already, so the loop at the end of this method passes it over and it isn't
    // registered twice.
    Workspace::addMenuAndString(_menus->menuStretch, "menu-stretch");
    addMenuCommands(_menus->menuStretch, { "stretch+", "stretch-", "reset-stretch" });
    addMenuCommands(_menus->menuFormat, { "", "reset-text-style-overrides", "reset-beammode", "reset", "" });
    if (enableExperimental) {
        addMenuCommands(_menus->menuFormat, { "edit-harmony" });
    }
    addMenuCommands(_menus->menuFormat, { "", "load-style", "save-style" });

    // Tools
    _menus->menuTools = bar->addMenu("");
    _menus->menuTools->setObjectName("Tools");
    addMenuCommands(_menus->menuTools, { "transpose", "", "explode", "implode", "realize-chord-symbols" });
    _menus->menuVoices = _menus->menuTools->addMenu("");
    addMenuCommands(_menus->menuVoices,
                    { "voice-x12", "voice-x13", "voice-x14", "voice-x23", "voice-x24", "voice-x34" });
    _menus->menuMeasure = _menus->menuTools->addMenu("");
    addMenuCommands(_menus->menuMeasure, { "split-measure", "join-measures" });
    addMenuCommands(_menus->menuTools, { "time-delete", "", "slash-fill", "slash-rhythm", "", "pitch-spell",
                                         "reset-groupings", "resequence-rehearsal-marks", "unroll-repeats", "",
                                         "copy-lyrics-to-clipboard", "fotomode", "del-empty-measures" });

    // Plugins
    _menus->menuPlugins = bar->addMenu("");
    _menus->menuPlugins->setObjectName("Plugins");
    addMenuCommands(_menus->menuPlugins, { "plugin-manager" });
    addMenuCommands(_menus->menuPlugins, { "plugin-creator" }, true);
    _menus->menuPlugins->addSeparator();

    // Help
    bar->addSeparator();
    _menus->menuHelp = bar->addMenu("");
    _menus->menuHelp->setObjectName("Help");
    _menus->menuHelp->addAction(_menus->onlineHandbookAction);
    _menus->menuTours = _menus->menuHelp->addMenu("");
    addMenuCommands(_menus->menuTours, { "show-tours" }, true);
    setCheckedFromPreference("show-tours", "ui/application/startup/showTours");
    addMenuCommands(_menus->menuTours, { "reset-tours" });
    _menus->menuHelp->addSeparator();
    _menus->menuHelp->addActions({ _menus->aboutAction, _menus->aboutQtAction, _menus->aboutMusicXMLAction });
    _menus->menuHelp->addSeparator();
    _menus->menuHelp->addActions({ _menus->askForHelpAction, _menus->reportBugAction, _menus->leaveFeedbackAction });
    _menus->menuHelp->addSeparator();
    _menus->menuHelp->addActions({ _menus->checkUpdateAction, _menus->checkExtensionsUpdateAction });
    addMenuCommands(_menus->menuHelp, { "resource-manager", "" });
    _menus->menuHelp->addAction(_menus->revertToFactoryAction);

    // Stays behind the building of all menus, since it is handed the finished bar.
    Workspace::addRemainingFromMenuBar(bar);
    for (const WindowMenus::MenuId& m : WindowMenus::menuIds) {
        // Comparing member pointers tests which menu the row stands for, not which object the
        // member holds.
        if (m.menu != &WindowMenus::menuStretch) {
            Workspace::addMenuAndString(_menus.get()->*m.menu, m.id);
        }
    }
    // without a window no workspace is used
    if (!Canzo::noGui) {
        Workspace::writeGlobalMenuBar(bar);
    }
}

void Cantovia::setMenuTitles()
{
    for (const WindowMenus::MenuId& m : WindowMenus::menuIds) {
        // A member can be null after updateMenus, when Workspace knows no menu by that id.
        if (QMenu* menu = _menus.get()->*m.menu) {
            // tr() of Cantovia looks the text up in the same context the table marked it with.
            menu->setTitle(tr(m.title));
        }
    }
}

void Cantovia::updateMenu(QMenu*& menu, const QString& menuId, const QString& name)
{
    // The parameter is a reference to the member itself, so a failed search sets the member to
    // null instead of leaving the former menu in it.
    menu = Workspace::findMenuFromString(menuId);
    if (menu && !name.isEmpty()) {
        menu->setObjectName(name);
    }
}

void Cantovia::updateMenus()
{
    // Replaces all menu pointers with those Workspace has now. The steps after the loop repeat
    // what createMenus and retranslate tied to the former menus, so something new tied to a menu
    // there has to be repeated here.
    for (const WindowMenus::MenuId& m : WindowMenus::menuIds) {
        updateMenu(_menus.get()->*m.menu, m.id, m.objectName);
    }
    setOpenRecentMenu(_menus->menuOpenRecent);
    if (_menus->menuWorkspaces) {
        // The search may return the very menu createMenus connected. UniqueConnection then refuses
        // a second connection, which would run showWorkspaceMenu twice per opening; it works for
        // member functions but not for lambdas.
        connect(_menus->menuWorkspaces, &QMenu::aboutToShow, this, &Cantovia::showWorkspaceMenu, Qt::UniqueConnection);
    }
    // Needs the pointers fetched above; menus that came from Workspace get their title in the
    // current language here.
    setMenuTitles();
    addPluginMenuEntries();
}

void Cantovia::retranslate()
{
    // Sets texts on existing objects and rebuilds nothing, so it can run again at each change of
    // language. The tool bars, the position label and the MIDI import button must exist by then,
    // as they are used without a test.
    setMenuTitles();
    _positionLabel->setToolTip(tr("Measure:Beat:Tick"));
    for (const WindowMenus::OwnAction& own : WindowMenus::ownActions) {
        if (QAction* a = _menus.get()->*own.action) {
            a->setText(tr(own.text));
        }
    }
    for (const WindowMenus::ToolBarId& t : WindowMenus::toolBarIds) {
        (_menus.get()->*t.toolBar)->setWindowTitle(tr(t.title));
    }
    if (_menus->viewModeCombo) {
        _menus->viewModeCombo->setAccessibleName(tr("View Mode"));
        for (const auto& mode : cantoviaViewModes) {
            // Finds the row by layout mode, so the texts stay right even if the rows are ordered
            // otherwise. Changing an item's text leaves the selection alone.
            const int i = _menus->viewModeCombo->findData(mode.layoutMode);
            if (i >= 0) {
                _menus->viewModeCombo->setItemText(i, tr(mode.text));
            }
        }
    }
    _showMidiImportButton->setText(tr("Show MIDI import panel"));
    Shortcut::retranslate();
    WorkspacesManager::retranslateAll();
}

void Cantovia::populateNoteInputMenu()
{
    // Emptied first, so that a second call replaces the buttons instead of adding another set.
    _menus->entryTools->clear();
    for (const char* name : _noteInputMenuEntries) {
        if (!*name) {
            _menus->entryTools->addSeparator();
            continue;
        }
        QAction* a = getAction(name);
        // A name without a command is skipped, so an entry list may hold names this build doesn't
        // know.
        if (!a) {
            continue;
        }
        AccessibleToolButton* button = nullptr;
        if (qstrcmp(name, "note-input") == 0) {
            // The group is exclusive by default, so one entry method at a time is checked. An
            // action belongs to one group, so filling the bar again moves the methods out of the
            // former group and a click still runs cmd once.
            auto methods = new QActionGroup(_menus->entryTools);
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
            // Skips the 6 characters of "voice-": "voice-3" gives 3. The rest of the name must be
            // a number from 1 up, as it is used as an index below.
            const int voice = QByteArray(name + 6).toInt();
            button = new AccessibleToolButton(this, a);
            button->setObjectName("voice");
            button->setFocusPolicy(Qt::ClickFocus);
            button->setToolButtonStyle(Qt::ToolButtonTextOnly);
            // Sets a dynamic property such as "voice3", by which a style sheet can tell the
            // buttons apart although they share one object name.
            button->setProperty((QString("voice") + QString::number(voice)).toLatin1().constData(), true);
            QPalette p(button->palette());
            // The colours count from 0 and the voices from 1, so voice 3 takes selectColor[2].
            p.setColor(QPalette::Base, Canzo::selectColor[voice - 1]);
            button->setPalette(p);
            a->setCheckable(true);
        } else {
            button = new AccessibleToolButton(_menus->entryTools, a);
            // The object name equals the command name, which makes the button findable by it.
            button->setObjectName(name);
        }
        _menus->entryTools->addWidget(button);
    }
}

void Cantovia::populateFileOperations()
{
    // The boxes are about to be replaced, so their state is read first and put into the new ones.
    // On the first call there are no boxes, and -1 means nothing to restore.
    int zoomIndex = -1;
    QString freeZoomText;
    if (_menus->zoomBox) {
        zoomIndex = _menus->zoomBox->currentIndex();
        // The free zoom level exists only as this item's text, so the index alone would not bring
        // it back.
        freeZoomText = _menus->zoomBox->itemText(int(ZoomIndex::ZOOM_FREE));
    }
    const int viewModeIndex = _menus->viewModeCombo ? _menus->viewModeCombo->currentIndex() : -1;

    // clearing hides the old boxes; new ones take their place
    _menus->fileTools->clear();
    // Cleared at once, so that nothing reaches an old box through the accessors while the bar is
    // rebuilt.
    _menus->zoomBox = nullptr;
    _menus->viewModeCombo = nullptr;

    // A copy, because reversing the member itself would turn the order round again at each call.
    std::list<const char*> names = _fileOperationEntries;
    if (QApplication::layoutDirection() == Qt::RightToLeft) {
        names.reverse();
    }
    for (const char* name : names) {
        if (!*name) {
            _menus->fileTools->addSeparator();
        } else if (QAction* a = getAction(name)) {
            _menus->fileTools->addWidget(new AccessibleToolButton(_menus->fileTools, a));
        }
    }
    _menus->fileTools->addSeparator();

    _menus->zoomBox = new ZoomBox;
    if (zoomIndex != -1) {
        // The text is set before the entry is selected, so the box never shows the free entry with
        // its default text.
        _menus->zoomBox->setItemText(int(ZoomIndex::ZOOM_FREE), freeZoomText);
        _menus->zoomBox->setCurrentIndex(zoomIndex);
    }
    _menus->fileTools->addWidget(_menus->zoomBox);
    // Connected after the restoring, so that putting the old zoom back isn't taken for a choice by
    // the user.
    connect(_menus->zoomBox, &ZoomBox::zoomChanged, this, &Cantovia::zoomBoxChanged);

    _menus->viewModeCombo = new QComboBox(this);
    _menus->viewModeCombo->setFocusPolicy(Qt::TabFocus);
    // Follows the icon size with 8 pixels to spare: icons of 24 give a box of 32.
    _menus->viewModeCombo->setFixedHeight(preferences.getInt("ui/theme/iconHeight") + 8);
    _menus->viewModeCombo->setAccessibleName(tr("View Mode"));
    for (const auto& mode : cantoviaViewModes) {
        _menus->viewModeCombo->addItem(tr(mode.text), mode.layoutMode);
    }
    if (viewModeIndex != -1) {
        // The row can be reused as it is, because the box is always filled from the same table.
        _menus->viewModeCombo->setCurrentIndex(viewModeIndex);
    }
    // activated is sent for the user's choices and not for setCurrentIndex, so neither the
    // restoring nor a change from code switches the layout. The cast picks the overload that takes
    // an int.
    connect(_menus->viewModeCombo, QOverload<int>::of(&QComboBox::activated), this,
            static_cast<void (Cantovia::*)(int)>(&Cantovia::switchLayoutMode));
    _menus->fileTools->addWidget(_menus->viewModeCombo);
}

void Cantovia::showToolbarEditor()
{
    // Made on first use and kept; init runs at every opening, before the editor is shown.
    if (!_toolbarEditor) {
        _toolbarEditor = new ToolbarEditor(this);
    }
    _toolbarEditor->init();
    _toolbarEditor->show();
}

void Cantovia::populatePlaybackControls()
{
    _menus->transportTools->clear();
    // Set to null before the loop, so that playButton() doesn't return the former button when
    // "play" is no longer among the entries.
    _menus->playButton = nullptr;
    for (const char* name : _playbackControlEntries) {
        if (!*name) {
            _menus->transportTools->addSeparator();
            continue;
        }
        QAction* a = getAction(name);
        if (!a) {
            continue;
        }
        if (qstrcmp(name, "repeat") == 0) {
            // The check mark is read from the preference each time the bar is filled.
            a->setChecked(preferences.getBool("application/playback/playRepeats"));
        }
        auto button = new AccessibleToolButton(_menus->transportTools, a);
        _menus->transportTools->addWidget(button);
        if (qstrcmp(name, "play") == 0) {
            // Remembered for playButton(), through which other parts of the program reach it.
            _menus->playButton = button;
        }
    }
}

}  // namespace Cv
