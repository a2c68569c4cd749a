// The built-in command table: entries without actions, texts falling back
// from help to description to menu text, check states, widget groups.

#include <gtest/gtest.h>

#include <QAction>
#include <QActionGroup>
#include <QMap>
#include <QMenu>

#include <memory>

#include "scorestate.h"
#include "shortcut.h"

namespace tst_shortcuttable {

using namespace Cv;

TEST(ShortcutTable, EntriesAndTheirActions)
{
    // tablature duration keys only hold bindings
    ASSERT_NE(Shortcut::getShortcut("note-longa-TAB"), nullptr);
    EXPECT_EQ(getAction("note-longa-TAB"), nullptr);
    EXPECT_EQ(getAction("no-such-command"), nullptr);
    // Command names are matched with their case.
    EXPECT_EQ(getAction("File-Open"), nullptr);

    const Shortcut* lock = Shortcut::getShortcut("lock");
    // The state is a bit mask of the states in which the command is valid, so one entry can name
    // several.
    EXPECT_EQ(lock->state(), unsigned(STATE_NORMAL | STATE_LOCK));
    EXPECT_EQ(Shortcut::getShortcut("fullscreen")->state(), STATE_ALL & ~unsigned(STATE_TEXT_EDIT));
    EXPECT_EQ(Shortcut::getShortcut("undo")->flags(), ShortcutFlags::UNDO_REDO);
    EXPECT_EQ(Shortcut::getShortcut("file-new")->context(), Qt::ApplicationShortcut);
    EXPECT_EQ(Shortcut::getShortcut("play")->icon(), 35);

    // the action carries the command name; pan and follow start checked
    QAction* follow = getAction("follow");
    EXPECT_EQ(follow->data().toString(), "follow");
    EXPECT_TRUE(follow->isCheckable());
    EXPECT_TRUE(follow->isChecked());
    EXPECT_TRUE(getAction("pan")->isChecked());
    EXPECT_TRUE(getAction("metronome")->isCheckable());
    EXPECT_FALSE(getAction("metronome")->isChecked());
    EXPECT_FALSE(getAction("rewind")->isCheckable());
    // The action is made once and kept, so menus and toolbars asking for the same command share
    // its checked state.
    EXPECT_EQ(getAction("follow"), follow);
}

TEST(ShortcutTable, TextsFallBackFromHelpToDescriptionToMenuText)
{
    // The tool tip takes the first text that exists: help, then description, then menu text. For
    // "sharp" only the menu text is left, so both columns are the same.
    const struct {
        const char* key;
        const char* text;
        const char* toolTip;
    } cases[] = {
        { "file-open", "Open…", "Load score from file" },
        { "instruments", "Instruments…", "Show instruments dialog" },
        { "cut", "Cut", "Cut" },
        { "pad-note-8", "Eighth Note", "Eighth note" },
        { "sharp", "♯", "♯" },
        { "toggle-transport", "Playback Controls", "Toggle 'Playback Controls' toolbar" },
    };
    for (const auto& c : cases) {
        QAction* a = getAction(c.key);
        ASSERT_NE(a, nullptr) << c.key;
        EXPECT_EQ(a->text(), QString::fromUtf8(c.text)) << c.key;
        EXPECT_EQ(a->toolTip(), QString::fromUtf8(c.toolTip)) << c.key;
        EXPECT_EQ(a->statusTip(), QString("action:") + c.key);
    }
    // This entry has a description too, yet its tool tip above is "Eighth note", which shows that
    // the help text goes first.
    EXPECT_EQ(Shortcut::getShortcut("pad-note-8")->descr(), "Note duration: Eighth");
}

TEST(ShortcutTable, WidgetGroupsAndMenuMnemonics)
{
    // The caller owns the returned group, hence the unique_ptr.
    std::unique_ptr<QActionGroup> pianoRoll(
        Shortcut::getActionGroupForWidget(CvWidget::PIANO_ROLL, Qt::WidgetWithChildrenShortcut));
    EXPECT_EQ(pianoRoll->actions().size(), 4);
    // A QActionGroup is exclusive unless told otherwise, and checking one of its actions would
    // then uncheck the others.
    EXPECT_FALSE(pianoRoll->isExclusive());
    for (QAction* a : pianoRoll->actions()) {
        // The context passed in the call is set on each action of the group.
        EXPECT_EQ(a->shortcutContext(), Qt::WidgetWithChildrenShortcut);
    }
    std::unique_ptr<QActionGroup> mainWindow(Shortcut::getActionGroupForWidget(CvWidget::MAIN_WINDOW));
    EXPECT_EQ(mainWindow->actions().size(), 127);

    QMenu file("&File");
    // The letter after the ampersand is the mnemonic, so "&File" gives Alt+F; a title without one
    // gives an empty text.
    EXPECT_EQ(Shortcut::getMenuShortcutString(&file), "Alt+F");
    QMenu plain("Plain");
    EXPECT_EQ(Shortcut::getMenuShortcutString(&plain), "");
}

// Pins the table as a whole, so that an entry changed by accident shows up. A new command raises
// the total and one count in each map: the widgets, for example, add up as 127 + 320 + 4 = 451.
TEST(ShortcutTable, TotalsOverTheWholeTable)
{
    const QHash<QByteArray, Shortcut*>& all = Shortcut::shortcuts();
    ASSERT_EQ(all.size(), 451);
    QMap<int, int> widgets;
    QMap<int, int> contexts;
    QMap<int, int> flags;
    QMap<unsigned, int> masks;
    int withIcon = 0;
    QStringList startChecked;
    for (const Shortcut* s : all) {
        ++widgets[int(s->widget())];
        ++contexts[int(s->context())];
        ++flags[int(s->flags())];
        ++masks[s->state()];
        withIcon += s->icon() >= 0 ? 1 : 0;
        if (s->flags() & ShortcutFlags::CHECKED) {
            startChecked.append(QString::fromLatin1(s->key()));
        }
    }
    EXPECT_EQ(widgets, (QMap<int, int> { { 0, 127 }, { 1, 320 }, { 2, 4 } }));
    EXPECT_EQ(contexts, (QMap<int, int> { { Qt::WindowShortcut, 409 }, { Qt::ApplicationShortcut, 42 } }));
    // The keys are sums of flag bits, so one entry can have several: 13 is 8 + 4 + 1. The counts
    // again add up to 451.
    EXPECT_EQ(flags, (QMap<int, int> { { 0, 346 }, { 1, 11 }, { 2, 24 }, { 4, 56 }, { 5, 5 }, { 6, 4 }, { 13, 3 },
                                       { 16, 2 } }));
    EXPECT_EQ(withIcon, 115);
    EXPECT_EQ(masks.value(0x101FE), 187);
    EXPECT_EQ(masks.value(STATE_NEVER), 13);
    EXPECT_EQ(masks.value(STATE_ALL), 12);
    EXPECT_EQ(masks.size(), 32);
    // A QHash has no fixed order of iteration, so the names are sorted before they are compared.
    startChecked.sort();
    EXPECT_EQ(startChecked, (QStringList { "follow", "pan", "repeat" }));

    // Written as numbers, so that a renumbered state bit is noticed, which a comparison by name
    // would miss. The mask of "fullscreen" has all 32 bits but 0x400.
    EXPECT_EQ(Shortcut::getShortcut("lock")->state(), 0x8002u);
    EXPECT_EQ(Shortcut::getShortcut("fullscreen")->state(), 0xFFFFFBFFu);
    // all but lyrics, chord-symbol and figured-bass editing and the locked score
    EXPECT_EQ(Shortcut::getShortcut("quit")->state(), 0x167FFu);
    for (const Shortcut* s : all) {
        if (s->widget() == CvWidget::PIANO_ROLL) {
            EXPECT_EQ(s->state(), STATE_ALL) << s->key().constData();
        }
    }
}

}  // namespace tst_shortcuttable
