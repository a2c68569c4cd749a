// The main window's menu bar and its three editable tool bars, built with
// real widgets: menu ids, names and titles, the window's own actions, tool
// bar order in both layout directions, rebuilding, and collapsed separators.

#include <gtest/gtest.h>

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTimer>
#include <QToolBar>

#include "accessibletoolbutton.h"
#include "core/canzo.h"
#include "shortcut.h"
#include "controls/toolbuttonmenu.h"
#include "windowtest.h"
#include "workspace/workspace.h"
#include "scoreview/zoombox.h"

namespace tst_menus {

using namespace Cv;
using namespace CvTest;

// Checks the built window by turning its menus and tool bars into lists of command names and
// comparing them with literal lists. Menus are reached by id through Workspace, commands through
// getAction and tool bars by object name. The tests that rebuild a bar from other entries share
// one path: assign a new list through one of the window's entry accessors, call the matching
// populate function, then read the bar again. The list has to be assigned before the populate
// call, and boxes or buttons fetched before it are looked up afresh.
class Menus : public WindowTest
{
protected:
    // Searches the window's descendants by object name, so strings such as "file-operations" must
    // match the names the window gives its bars.
    QToolBar* toolBar(const char* name) const { return window->findChild<QToolBar*>(name); }

    // The command names of a tool bar's buttons in order, "|" for a
    // separator and "zoom" / "view" for the two boxes.
    static QStringList contents(QToolBar* bar)
    {
        QStringList l;
        for (QAction* a : bar->actions()) {
            QWidget* w = bar->widgetForAction(a);
            if (a->isSeparator()) {
                l.append("|");
            } else if (qobject_cast<ZoomBox*>(w)) {
                // Tested before the plain combo box, because a ZoomBox that is also a QComboBox
                // would otherwise be listed as "combo".
                l.append("zoom");
            } else if (auto combo = qobject_cast<QComboBox*>(w)) {
                // The view box is known only by its accessible name. Another combo box is listed
                // as "combo", so an unexpected one breaks the comparison instead of vanishing from
                // it.
                l.append(combo->accessibleName() == "View Mode" ? "view" : "combo");
            } else if (auto b = qobject_cast<QToolButton*>(w)) {
                // The command name travels in the default action's data, so a button here must
                // have a default action. A widget of another kind adds nothing to the list.
                l.append(b->defaultAction()->data().toString());
            }
        }
        return l;
    }

    // The separators of menu that show between the entries named from and to.
    static int shownSeparatorsBetween(QMenu* menu, const char* from, const char* to)
    {
        // -1 means that from has not been met, so separators ahead of it are not counted. The
        // result is also -1 when to is missing or comes before from, which keeps a wrong order
        // distinct from "no separator", 0.
        int n = -1;
        for (QAction* a : menu->actions()) {
            const QString name = a->data().toString();
            if (name == from) {
                n = 0;
            } else if (name == to) {
                // QMenu collapses neighbouring separators and gives the hidden ones an empty
                // rectangle, so the geometry decides what counts. With from, a shown separator, a
                // collapsed one and then to, the result is 1.
                return n;
            } else if (n >= 0 && a->isSeparator() && !menu->actionGeometry(a).isEmpty()) {
                ++n;
            }
        }
        return -1;
    }
};

TEST_F(Menus, TwentyTwoMenusWithIdsNamesAndTitles)
{
    // An empty objectName leaves the name unchecked, and a null parentId marks a menu of the bar
    // itself. The top-level rows must stay in the bar's order, because the expected bar is built
    // from them.
    const struct {
        const char* id;
        const char* objectName;
        const char* title;
        const char* parentId;
    } menus[] = {
        { "menu-file", "File", "&File", nullptr },
        { "menu-open-recent", "", "Open &Recent", "menu-file" },
        { "menu-edit", "Edit", "&Edit", nullptr },
        { "menu-view", "View", "&View", nullptr },
        { "menu-toolbars", "", "&Toolbars", "menu-view" },
        { "menu-workspaces", "", "W&orkspaces", "menu-view" },
        { "menu-add", "Add", "&Add", nullptr },
        { "menu-add-measures", "", "&Measures", "menu-add" },
        { "menu-add-frames", "", "&Frames", "menu-add" },
        { "menu-add-text", "", "&Text", "menu-add" },
        { "menu-add-lines", "", "&Lines", "menu-add" },
        { "menu-add-pitch", "", "N&otes", "menu-add" },
        { "menu-add-interval", "", "&Intervals", "menu-add" },
        { "menu-tuplet", "", "T&uplets", "menu-add" },
        { "menu-format", "Format", "F&ormat", nullptr },
        { "menu-stretch", "", "&Stretch", "menu-format" },
        { "menu-tools", "Tools", "&Tools", nullptr },
        { "menu-voices", "", "&Voices", "menu-tools" },
        { "menu-measure", "", "&Measure", "menu-tools" },
        { "menu-plugins", "Plugins", "&Plugins", nullptr },
        { "menu-help", "Help", "&Help", nullptr },
        { "menu-tours", "", "&Tours", "menu-help" },
    };
    QStringList topLevel;
    for (const auto& m : menus) {
        QMenu* menu = Workspace::findMenuFromString(m.id);
        ASSERT_NE(menu, nullptr) << m.id;
        EXPECT_EQ(menu->title(), m.title) << m.id;
        if (*m.objectName) {
            EXPECT_EQ(menu->objectName(), m.objectName);
            EXPECT_EQ(menu->accessibleName(), m.objectName);
        }
        // The expected shortcut is the character after the ampersand, with its case kept: in
        // "W&orkspaces" the ampersand is at index 1, so index 2 gives "Alt+o". Each title in the
        // table therefore needs an ampersand.
        EXPECT_EQ(menu->accessibleDescription(), QString("Alt+") + m.title[QString(m.title).indexOf('&') + 1]) << m.id;
        if (m.parentId) {
            // A submenu appears in its parent as its menuAction, so that is what the parent's
            // action list is searched for.
            EXPECT_TRUE(Workspace::findMenuFromString(m.parentId)->actions().contains(menu->menuAction())) << m.id;
        } else {
            topLevel.append(m.objectName);
        }
    }
    QStringList bar;
    for (QAction* a : window->menuBar()->actions()) {
        bar.append(a->menu() ? a->menu()->objectName() : "|");
    }
    // The bar has one separator, just before its last menu: the eight top-level names get "|" at
    // index 7, between Plugins and Help.
    topLevel.insert(topLevel.size() - 1, "|");
    EXPECT_EQ(bar, topLevel);

    // a workspace that rebuilt the menu bar finds them again by id
    window->updateMenus();
    // Looked up again by id, since a pointer taken before updateMenus may belong to a menu that
    // has been replaced.
    EXPECT_EQ(Workspace::findMenuFromString("menu-help")->title(), "&Help");
}

TEST_F(Menus, WindowMadeActionsAndShortcutEntriesFillTheMenus)
{
    // The role decides whether macOS moves an entry into the application menu. A new QAction
    // starts with TextHeuristicRole, which guesses from the text, so entries such as "About
    // &MusicXML…" need NoRole set explicitly to stay in Help.
    const struct {
        const char* id;
        const char* text;
        QAction::MenuRole role;
    } own[] = {
        { "preference-dialog", "&Preferences…", QAction::PreferencesRole },
        { "online-handbook", "&Online Handbook", QAction::NoRole },
        { "about", "&About…", QAction::AboutRole },
        { "about-qt", "About &Qt…", QAction::AboutQtRole },
        { "about-musicxml", "About &MusicXML…", QAction::NoRole },
        { "ask-help", "Ask for Help", QAction::NoRole },
        { "report-bug", "Report a Bug", QAction::NoRole },
        { "leave-feedback", "Feedback", QAction::NoRole },
        { "check-update", "Check for &Updates", QAction::NoRole },
        { "check-extensions-update", "Check for &Extension Updates", QAction::NoRole },
        { "revert-factory", "Revert to Factory Settings", QAction::NoRole },
    };
    QMenu* help = Workspace::findMenuFromString("menu-help");
    for (const auto& o : own) {
        QAction* a = Workspace::findActionFromString(o.id);
        ASSERT_NE(a, nullptr) << o.id;
        EXPECT_EQ(a->text(), o.text);
        EXPECT_EQ(a->menuRole(), o.role);
        QMenu* expectedMenu = QString(o.id) == "preference-dialog" ? Workspace::findMenuFromString("menu-edit") : help;
        EXPECT_TRUE(expectedMenu->actions().contains(a)) << o.id;
    }
    // the Help menu's feedback entry is the window's own, not the command's
    EXPECT_NE(Workspace::findActionFromString("leave-feedback"), getAction("leave-feedback"));

    // the menu bar's commands are recorded under their names
    EXPECT_EQ(Workspace::findActionFromString("file-save"), getAction("file-save"));
    EXPECT_EQ(getAction("file-save")->text(), "&Save");
    QStringList tuplets;
    for (QAction* a : Workspace::findMenuFromString("menu-tuplet")->actions()) {
        tuplets.append(a->data().toString());
    }
    EXPECT_EQ(tuplets, QStringList({ "duplet", "triplet", "quadruplet", "quintuplet", "sextuplet", "septuplet",
                                     "octuplet", "nonuplet", "tuplet-dialog" }));
    QStringList notes;
    for (QAction* a : Workspace::findMenuFromString("menu-add-pitch")->actions()) {
        notes.append(a->isSeparator() ? "|" : a->data().toString());
    }
    EXPECT_EQ(notes.join(' '), "note-input | note-c note-d note-e note-f note-g note-a note-b | "
                               "chord-c chord-d chord-e chord-f chord-g chord-a chord-b");

    // the toolbars menu follows the tool bars' visibility
    QMenu* toolbars = Workspace::findMenuFromString("menu-toolbars");
    QStringList toggles;
    for (QAction* a : toolbars->actions()) {
        toggles.append(a->isSeparator() ? "|" : a->data().toString());
    }
    EXPECT_EQ(toggles, QStringList({ "toggle-fileoperations", "toggle-transport", "toggle-concertpitch",
                                     "toggle-imagecapture", "toggle-feedback", "toggle-noteinput",
                                     "toggle-workspaces-toolbar", "|", "edit-toolbars" }));
    QAction* toggleTransport = getAction("toggle-transport");
    // The bar is hidden directly and not through its toggle, so this covers the direction from the
    // bar to the action's check mark.
    toolBar("transport-tools")->hide();
    EXPECT_FALSE(toggleTransport->isChecked());
    toolBar("transport-tools")->show();
    EXPECT_TRUE(toggleTransport->isChecked());
}

TEST_F(Menus, OpenRecentListsRecentScoresAndRevertAsksFirst)
{
    const QString score = writeScore("recent.cvcx");
    window->addRecentScore(score);
    QMenu* recent = Workspace::findMenuFromString("menu-open-recent");
    // The signal is emitted by hand so that the list is brought up to date without opening a
    // popup, which would wait for input.
    emit recent->aboutToShow();
    ASSERT_FALSE(recent->actions().isEmpty());
    EXPECT_EQ(recent->actions().first()->text(), "recent.cvcx");

    BoxSeen seen;
    // The script has to exist before the trigger, because the question box blocks inside trigger()
    // until something answers it. No must leave the window open.
    ModalScript script({ pressButton(QMessageBox::No, &seen) });
    Workspace::findActionFromString("revert-factory")->trigger();
    EXPECT_EQ(script.answered(), 1);
    EXPECT_EQ(seen.title, "Are you sure?");
    EXPECT_TRUE(window->isVisible());
}

TEST_F(Menus, FormatMenuShowsOneSeparatorBetweenResetAndLoadStyle)
{
    // The expectations below describe the menu with this switch off, so the test stops here if it
    // is on.
    ASSERT_FALSE(enableExperimental);
    QMenu* format = Workspace::findMenuFromString("menu-format");
    EXPECT_EQ(shownSeparatorsBetween(format, "reset", "load-style"), 1);
    for (QAction* a : format->actions()) {
        EXPECT_NE(a->data().toString(), "edit-harmony");
    }
}

TEST_F(Menus, FileButtonsReverseRightToLeftWithTheBoxesLast)
{
    const QStringList leftToRight { "file-new", "file-open", "file-save", "file-save-online", "print", "undo",
                                    "redo", "|", "zoom", "view" };
    EXPECT_EQ(contents(toolBar("file-operations")), leftToRight);

    // The layout direction belongs to the whole application. It is switched only around the
    // populate call, which is where the order is decided, and put back before the bar is read.
    QApplication::setLayoutDirection(Qt::RightToLeft);
    window->populateFileOperations();
    QApplication::setLayoutDirection(Qt::LeftToRight);
    // Only the buttons are reversed. The separator and the two boxes keep their places at the end.
    EXPECT_EQ(contents(toolBar("file-operations")),
              QStringList({ "redo", "undo", "print", "file-save-online", "file-save", "file-open", "file-new", "|",
                            "zoom", "view" }));
    // the window's own list is left in order
    EXPECT_EQ(QString(window->fileOperationEntries().front()), "file-new");
}

TEST_F(Menus, RebuildingFileToolBarKeepsZoomAndViewMode)
{
    ZoomBox* zoom = window->zoomBox();
    ASSERT_NE(zoom, nullptr);
    EXPECT_EQ(zoom->count(), 13);
    // The free entry gets a label of its own, so finding "137%" after the rebuild shows that the
    // text was carried over as well as the index.
    zoom->setItemText(int(ZoomIndex::ZOOM_FREE), "137%");
    zoom->setCurrentIndex(int(ZoomIndex::ZOOM_FREE));
    QComboBox* viewMode = window->viewModeComboBox();
    ASSERT_NE(viewMode, nullptr);
    // An item's data differs from its index: index 1 holds 2, and index 2 holds 3, as checked
    // again after the rebuild.
    EXPECT_EQ(viewMode->itemData(1).toInt(), 2);
    EXPECT_EQ(viewMode->itemText(2), "Single Page");
    viewMode->setCurrentIndex(2);

    // An empty name stands for a separator. The second separator and the two boxes are not in this
    // list; populateFileOperations adds them after the entries.
    window->fileOperationEntries() = { "file-open", "", "undo" };
    window->populateFileOperations();
    EXPECT_EQ(contents(toolBar("file-operations")), QStringList({ "file-open", "|", "undo", "|", "zoom", "view" }));
    // The box is fetched again because the rebuild may have replaced it; the earlier pointer is
    // not used past this point.
    ZoomBox* rebuilt = window->zoomBox();
    EXPECT_EQ(rebuilt->currentIndex(), int(ZoomIndex::ZOOM_FREE));
    EXPECT_EQ(rebuilt->currentText(), "137%");
    EXPECT_EQ(window->viewModeComboBox()->currentIndex(), 2);
    EXPECT_EQ(window->viewModeComboBox()->currentData().toInt(), 3);
}

TEST_F(Menus, NoteInputToolBarMethodsAndVoices)
{
    // without a score the tool bar is disabled
    ASSERT_NE(window->openScore(writeScore("a.cvcx")), nullptr);
    QToolBar* entry = toolBar("entry-tools");
    QStringList l = contents(entry);
    // The count includes separators. It is asserted because first() and last() need a list that is
    // not empty.
    ASSERT_EQ(l.size(), 33);
    EXPECT_EQ(l.first(), "note-input");
    EXPECT_EQ(l.last(), "voice-4");
    auto methods = window->findChild<ToolButtonMenu*>("note-entry-methods");
    ASSERT_NE(methods, nullptr);
    QStringList menuEntries;
    for (QAction* a : methods->menu()->actions()) {
        menuEntries.append(a->isSeparator() ? "|" : a->data().toString());
    }
    EXPECT_EQ(menuEntries, QStringList({ "note-input", "|", "note-input-steptime", "note-input-repitch",
                                         "note-input-rhythm", "note-input-realtime-auto",
                                         "note-input-realtime-manual", "note-input-timewise" }));
    EXPECT_TRUE(getAction("note-input-steptime")->isChecked());

    // choosing a method starts note input once
    QAction* noteInput = getAction("note-input");
    noteInput->setChecked(false);
    // The spy counts triggered, which setChecked does not emit, so switching note input off by
    // hand leaves the count alone.
    QSignalSpy started(noteInput, &QAction::triggered);
    getAction("note-input-repitch")->trigger();
    EXPECT_EQ(started.count(), 1);
    EXPECT_TRUE(noteInput->isChecked());
    // Note input is already on, so a second choice must not start it again: the count stays at 1.
    // The methods also exclude each other, so repitch loses its check.
    getAction("note-input-rhythm")->trigger();
    EXPECT_EQ(started.count(), 1);
    EXPECT_FALSE(getAction("note-input-repitch")->isChecked());
    noteInput->setChecked(false);

    // Space opens the methods menu below the button
    QWidget* opened = nullptr;
    QPoint openedAt;
    // Queued before the key is sent, because the popup has to be recorded and closed while
    // sendEvent is still running, inside the menu's own event loop. The position is read before
    // close().
    QTimer::singleShot(0, [&opened, &openedAt]() {
        opened = QApplication::activePopupWidget();
        if (opened) {
            openedAt = opened->pos();
            opened->close();
        }
    });
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
    QApplication::sendEvent(methods, &space);
    EXPECT_EQ(opened, methods->menu());
    // The menu's top left corner must meet the button's bottom left corner in screen coordinates.
    // The unchanged count then shows that Space did not also trigger the button's action.
    EXPECT_EQ(openedAt, methods->mapToGlobal(methods->rect().bottomLeft()));
    EXPECT_EQ(started.count(), 1);

    AccessibleToolButton* voice3 = nullptr;
    for (auto b : entry->findChildren<AccessibleToolButton*>()) {
        // The button is found through its action, because its object name is just "voice"; which
        // voice it stands for is told by the "voice3" property.
        if (b->defaultAction() == getAction("voice-3")) {
            voice3 = b;
        }
    }
    ASSERT_NE(voice3, nullptr);
    EXPECT_EQ(voice3->objectName(), "voice");
    EXPECT_TRUE(voice3->property("voice3").toBool());
    // The colours are indexed from zero, so voice 3 uses entry 2.
    EXPECT_EQ(voice3->palette().color(QPalette::Base), Canzo::selectColor[2]);
    EXPECT_TRUE(getAction("voice-3")->isCheckable());

    window->noteInputMenuEntries() = { "pad-note-4", "", "voice-1" };
    window->populateNoteInputMenu();
    EXPECT_EQ(contents(entry), QStringList({ "pad-note-4", "|", "voice-1" }));
    // Without "note-input" in the list there is no methods button. The old one must be gone as
    // soon as the populate call returns, as no event loop runs in between.
    EXPECT_EQ(window->findChild<ToolButtonMenu*>("note-entry-methods"), nullptr);
}

TEST_F(Menus, PlaybackControlsKeepThePlayButton)
{
    EXPECT_EQ(contents(toolBar("transport-tools")),
              QStringList({ "midi-on", "|", "rewind", "play", "loop", "|", "repeat", "pan", "metronome", "countin" }));
    ASSERT_NE(window->playButton(), nullptr);
    EXPECT_EQ(window->playButton()->defaultAction(), getAction("play"));

    // Set before the rebuild, as the repeat action is expected to have taken its check from this
    // preference afterwards.
    preferences.setPreference("application/playback/playRepeats", false);
    window->playbackControlEntries() = { "rewind", "repeat" };
    window->populatePlaybackControls();
    // A bar without "play" leaves playButton() null, so code that uses it has to allow for that.
    EXPECT_EQ(window->playButton(), nullptr);
    EXPECT_FALSE(getAction("repeat")->isChecked());
    // The action belongs to the command and not to the bar, so its check is put back on before the
    // test ends.
    getAction("repeat")->setChecked(true);
}

}  // namespace tst_menus
