// The window's commands as a user gives them: every name of the command
// table runs somewhere, the palette keys open their master palette pages,
// the MIDI import panel command, and styles loaded and saved from the Format
// menu of a long score that is saved and reopened.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include <QFile>
#include <QKeySequence>
#include <QTest>

#include "palette/masterpalette.h"
#include "panel/importmidipanel.h"
#include "shortcut.h"
#include "style/style.h"
#include "canzo/scoreview/viewroad.h"

namespace tst_windowcommands {

using namespace Cv;
using namespace CvTest;

class WindowCommands : public ViewRoad
{
protected:
    void SetUp() override
    {
        ViewRoad::SetUp();
        Cantovia::makePaletteScore();
        // the standard keys of the palette commands
        keys = { { "key-signatures", QKeySequence(Qt::SHIFT | Qt::Key_K) },
                 { "time-signatures", QKeySequence(Qt::SHIFT | Qt::Key_T) },
                 { "symbols", QKeySequence(Qt::Key_Z) } };
        for (const auto& k : keys) {
            getAction(k.first)->setShortcut(k.second);
        }
        getAction("masterpalette")->setChecked(false);
    }
    void TearDown() override
    {
        for (const auto& k : keys) {
            getAction(k.first)->setShortcuts(QList<QKeySequence>());
        }
        ViewRoad::TearDown();
    }
    void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(view, k, mods);
        QApplication::processEvents();
    }
    static QString readFile(const QString& p)
    {
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    void triggerMenu(const QString& text)
    {
        QAction* entry = menuEntry(text);
        ASSERT_NE(entry, nullptr) << qPrintable(text);
        entry->trigger();
        QApplication::processEvents();
    }
    std::vector<std::pair<const char*, QKeySequence>> keys;

    double subtitleSize(Score* s = nullptr) const { return (s ? s : score)->styleD(Sid::subTitleFontSize); }
    void setSubtitleSize(double v)
    {
        score->startCmd();
        score->undoChangeStyleVal(Sid::subTitleFontSize, v);
        score->endCmd();
        ASSERT_DOUBLE_EQ(subtitleSize(), v);
    }
};

// A name of the command table with an action runs in the window, the score
// view or the score, unless one of the few widgets that run their own takes it.
TEST_F(WindowCommands, EveryNameOfTheTableRuns)
{
    ASSERT_TRUE(open(LongScore()));
    const QStringList elsewhere = {
        "repeat-cmd",                                        // the entry repeats the last command
        "pad-rest-TAB",                                      // keys of "pad-rest" on tablature
        "note-input-steptime", "note-input-repitch", "note-input-rhythm",   // the note input button's
        "note-input-realtime-auto", "note-input-realtime-manual", "note-input-timewise",   // methods
        "fbeam1", "fbeam2",                                  // icons of the beam palette's cells
        "frame-text", "picture", "select-similar-range",     // the score view's context menus
        "mag",                                               // the zoom box
        "zoom-in-horiz-pre", "zoom-out-horiz-pre", "zoom-in-vert-pre", "zoom-out-vert-pre",   // the piano roll
    };
    QStringList idle;
    for (auto i = Shortcut::shortcuts().constBegin(); i != Shortcut::shortcuts().constEnd(); ++i) {
        const QString name = QString::fromLatin1(i.key());
        // the tablature keys of a few commands only hold bindings
        if (!getAction(i.key().constData()) || elsewhere.contains(name)) {
            continue;
        }
        if (!window->runsCommand(i.key())) {
            idle.append(name);
        }
    }
    idle.sort();
    EXPECT_TRUE(idle.isEmpty()) << qPrintable(idle.join(' '));
    for (const char* name : { "load-style", "save-style", "key-signatures", "time-signatures", "symbols",
                              "toggle-midiimportpanel" }) {
        EXPECT_TRUE(window->runsCommand(name)) << name;
    }
    EXPECT_FALSE(window->runsCommand("no-such-command"));
}

// Shift+K, Shift+T and Z open their page of the master palette; the same
// key again closes it.
TEST_F(WindowCommands, PaletteKeysOpenTheirPage)
{
    ASSERT_TRUE(open(LongScore()));
    activate();
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        const char* page;
    } cases[] = {
        { Qt::Key_K, Qt::ShiftModifier, "Key Signatures" },
        { Qt::Key_T, Qt::ShiftModifier, "Time Signatures" },
        { Qt::Key_Z, Qt::NoModifier, "Symbols" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        key(c.key, c.mods);
        MasterPalette* mp = window->masterPalette();
        ASSERT_NE(mp, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(mp));
        EXPECT_EQ(mp->selectedItem(), c.page);
        window->activateWindow();
        activate();
        key(c.key, c.mods);
        EXPECT_FALSE(mp->isVisible()) << "the same key closes the page it opened";
        window->activateWindow();
        activate();
    }
    // a page's key while another page shows switches to its page
    key(Qt::Key_K, Qt::ShiftModifier);
    window->activateWindow();
    activate();
    key(Qt::Key_Z);
    ASSERT_TRUE(window->masterPalette()->isVisible());
    EXPECT_EQ(window->masterPalette()->selectedItem(), "Symbols");
}

TEST_F(WindowCommands, MidiImportPanelCommandShowsAndHidesThePanel)
{
    MasterScore* s = open(LongScore());
    ASSERT_TRUE(s);
    ImportMidiPanel* panel = window->importMidiPanel();
    ASSERT_NE(panel, nullptr);
    // a MIDI import not saved under a file of its own yet
    const QString midi = path("song.mid");
    s->setImportedFilePath(midi);
    s->setFileInfo(QFileInfo(path("song.cvcz")));
    window->midiPanelOnSwitchToFile(midi);
    ASSERT_TRUE(panel->isHidden());

    QAction* a = getAction("toggle-midiimportpanel");
    ASSERT_NE(a, nullptr);
    a->trigger();
    EXPECT_FALSE(panel->isHidden());
    EXPECT_TRUE(panel->isPreferredVisible());
    EXPECT_TRUE(window->importMidiButtonFrame()->isHidden());
    a->trigger();
    EXPECT_TRUE(panel->isHidden());
    EXPECT_FALSE(panel->isPreferredVisible());
    EXPECT_FALSE(window->importMidiButtonFrame()->isHidden()) << "the bar with the show button is back";
}

// Save Style writes the score's style; Load Style brings it back in one
// undo step, and the reopened score keeps it.
TEST_F(WindowCommands, StylesSavedAndLoadedFromTheFormatMenu)
{
    ASSERT_TRUE(open(LongScore()));
    activate();
    const double original = subtitleSize();
    setSubtitleSize(original + 3.5);
    const QString styleFile = path("house.cvs");
    {
        ModalScript script({ chooseFiles({ styleFile }) });
        triggerMenu("Save Style…");
        EXPECT_EQ(script.answered(), 1);
        EXPECT_EQ(script.unexpected(), 0);
    }
    ASSERT_TRUE(readFile(styleFile).contains("version=\"3.02\"")) << qPrintable(readFile(styleFile));

    setSubtitleSize(original);
    {
        ModalScript script({ chooseFiles({ styleFile }) });
        triggerMenu("Load Style…");
        EXPECT_EQ(script.answered(), 1);
        EXPECT_EQ(script.unexpected(), 0);
    }
    EXPECT_DOUBLE_EQ(subtitleSize(), original + 3.5);
    window->undoRedo(true);
    EXPECT_DOUBLE_EQ(subtitleSize(), original) << "one undo step";
    window->undoRedo(false);
    EXPECT_DOUBLE_EQ(subtitleSize(), original + 3.5);

    MasterScore* reopened = reopen();
    ASSERT_NE(reopened, nullptr);
    EXPECT_DOUBLE_EQ(subtitleSize(reopened), original + 3.5);

    // cancelled file dialogs change nothing and write nothing
    {
        ModalScript script({ chooseFiles({}), chooseFiles({}) });
        triggerMenu("Load Style…");
        triggerMenu("Save Style…");
        EXPECT_EQ(script.answered(), 2);
    }
    EXPECT_DOUBLE_EQ(subtitleSize(), original + 3.5);
}

// A style file of another version warns; Cancel keeps the style, Ignore
// loads it.
TEST_F(WindowCommands, StyleFileOfAnotherVersionWarns)
{
    ASSERT_TRUE(open(LongScore()));
    activate();
    const double original = subtitleSize();
    setSubtitleSize(original + 2.0);
    const QString styleFile = path("old.cvs");
    ASSERT_TRUE(score->saveStyle(styleFile));
    QString text = readFile(styleFile);
    ASSERT_TRUE(text.contains("version=\"3.02\""));
    text.replace("version=\"3.02\"", "version=\"2.06\"");
    ASSERT_TRUE(writeText(styleFile, text));
    setSubtitleSize(original);
    const int steps = score->undoStack()->count();

    BoxSeen seen;
    {
        ModalScript script({ chooseFiles({ styleFile }), pressButton(QMessageBox::Cancel, &seen) });
        triggerMenu("Load Style…");
        EXPECT_EQ(script.answered(), 2);
        EXPECT_EQ(script.unexpected(), 0);
    }
    EXPECT_EQ(seen.title, "Load Style");
    EXPECT_EQ(seen.text, "Cantovia may not be able to load this style file: "
                         "The style file is not compatible with this version of Cantovia.");
    EXPECT_EQ(seen.icon, QMessageBox::Warning);
    EXPECT_EQ(seen.buttons, QMessageBox::Ignore | QMessageBox::Cancel);
    EXPECT_EQ(seen.defaultButton, QMessageBox::Cancel);
    EXPECT_DOUBLE_EQ(subtitleSize(), original);
    EXPECT_EQ(score->undoStack()->count(), steps) << "nothing to undo";

    {
        ModalScript script({ chooseFiles({ styleFile }), pressButton(QMessageBox::Ignore) });
        triggerMenu("Load Style…");
        EXPECT_EQ(script.answered(), 2);
    }
    EXPECT_DOUBLE_EQ(subtitleSize(), original + 2.0);
    MasterScore* reopened = reopen();
    ASSERT_NE(reopened, nullptr);
    EXPECT_DOUBLE_EQ(subtitleSize(reopened), original + 2.0);
}

TEST_F(WindowCommands, StyleThatCannotBeWrittenIsReported)
{
    ASSERT_TRUE(open(LongScore()));
    activate();
    BoxSeen seen;
    {
        ModalScript script({ chooseFiles({ path("no/such/folder/house.cvs") }), pressButton(QMessageBox::Ok, &seen) });
        triggerMenu("Save Style…");
        EXPECT_EQ(script.answered(), 2);
        EXPECT_EQ(script.unexpected(), 0);
    }
    EXPECT_EQ(seen.title, "Save Style");
    EXPECT_EQ(seen.icon, QMessageBox::Critical);
    EXPECT_TRUE(seen.text.contains("house.cvs")) << qPrintable(seen.text);
    EXPECT_FALSE(QFile::exists(path("no/such/folder/house.cvs")));
}

}  // namespace tst_windowcommands
