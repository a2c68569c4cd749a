// The main window's command entry and states: the state check, repeating
// the last command, playback blocking edits, note-entry methods, the
// tablature keys, backspace, the lock, the dot actions and commands that
// go on to the score view.

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QErrorMessage>
#include <QMenu>
#include <QMenuBar>

#include "appglobals.h"
#include "core/canzo.h"
#include "edit/inputstate.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "notes/rest.h"
#include "scoreview/scoreview.h"
#include "model/segment.h"
#include "shortcut.h"
#include "windowtest.h"

namespace tst_dispatch {

using namespace Cv;
using namespace CvTest;

// A view that records the commands it is handed.
class RecordingView : public ScoreView
{
public:
    // Notes the command name held in the action's data and does not call ScoreView::cmd(), so a
    // command that arrives here leaves the score as it was.
    void cmd(const QAction* a) override { got.append(a->data().toString()); }
    QStringList got;
};

// The actions that choose how notes are entered. Their check marks decide which state
// STATE_NOTE_ENTRY turns into, so the fixture clears them around each test.
const char* const methodActions[] = { "note-input-steptime", "note-input-repitch", "note-input-rhythm",
                                      "note-input-realtime-auto", "note-input-realtime-manual",
                                      "note-input-timewise" };

class Dispatch : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // Follows the base class, which sets up the window. A method left checked would otherwise
        // change the note entry state a test ends up in.
        uncheckMethods();
    }
    void TearDown() override
    {
        uncheckMethods();
        WindowTest::TearDown();
    }
    static void uncheckMethods()
    {
        for (const char* m : methodActions) {
            getAction(m)->setChecked(false);
        }
    }
    // A score of one flute staff with two measure rests, open in the window.
    MasterScore* openTwoMeasures()
    {
        QString xml = scoreXml({ "Flute" }, false);
        // Every "</Measure>" in the text is replaced, so the result has two measures only because
        // scoreXml() writes one for a single flute. The inserted text is not searched again.
        xml.replace("</Measure>", "</Measure><Measure><voice><Rest><durationType>measure</durationType>"
                                  "<duration>4/4</duration></Rest></voice></Measure>");
        return openWritten("two.cvcx", xml);
    }
    static Rest* measureRest(MasterScore* score, int measureIndex)
    {
        // Counts from 0 and returns null if the score has fewer measures. The cast is not checked,
        // so the caller has to know that a rest begins the measure. Tests call this again after
        // each command, because changing a duration can replace the rest.
        Measure* m = score->firstMeasure();
        for (int i = 0; i < measureIndex && m; ++i) {
            m = m->nextMeasure();
        }
        return m ? static_cast<Rest*>(m->findChordRest(m->tick(), 0)) : nullptr;
    }
    // Goes straight to the window's command entry and does not trigger the action. A disabled
    // action therefore gets through to the state check, and Qt does not toggle a check mark on the
    // way.
    void run(const char* name) { window->cmd(getAction(name)); }
};

TEST_F(Dispatch, CommandOutsideTheStateShowsAWarningAndChangesNothing)
{
    MasterScore* score = openTwoMeasures();
    ASSERT_NE(score, nullptr);
    ASSERT_EQ(window->state(), STATE_NORMAL);
    // rests of tablature entry only: disabled in normal mode, run anyway
    EXPECT_FALSE(getAction("rest-TAB")->isEnabled());
    BoxSeen seen;
    ModalScript script({ pressButton(QMessageBox::Ok, &seen) });
    const int done = score->undoStack()->doneCount();
    run("rest-TAB");
    EXPECT_EQ(script.answered(), 1);
    EXPECT_EQ(seen.title, "Invalid Command");
    EXPECT_EQ(seen.text, "Command rest-TAB not valid in current state");
    EXPECT_EQ(seen.icon, QMessageBox::Warning);
    // The refused command adds no undo step, and it is not remembered either, so repeat-cmd could
    // not bring it back.
    EXPECT_EQ(score->undoStack()->doneCount(), done);
    EXPECT_EQ(window->lastCmd(), nullptr);
    EXPECT_EQ(window->state(), STATE_NORMAL);
}

TEST_F(Dispatch, WithoutAScoreTheStateIsNotCheckedAndScoreCommandsAreDropped)
{
    window->changeState(STATE_DISABLED);
    EXPECT_FALSE(getAction("file-save-as")->isEnabled());
    EXPECT_FALSE(getAction("show-invisible")->isEnabled());
    EXPECT_TRUE(getAction("file-open")->isEnabled());
    ModalScript script;
    // needs a score: dropped without a box or dialog
    run("file-save-as");
    run("show-invisible");
    // Gives a box or dialog opened through the event loop the chance to appear before the script
    // is asked about it.
    QApplication::processEvents();
    EXPECT_EQ(script.unexpected(), 0);
    EXPECT_EQ(window->state(), STATE_DISABLED);
}

TEST_F(Dispatch, RepeatCmdRepeatsTheLastCommandOnly)
{
    MasterScore* score = openTwoMeasures();
    ASSERT_NE(score, nullptr);
    UndoStack* stack = score->undoStack();
    // Steps are counted from here, so the test does not depend on what opening the score put on
    // the stack.
    const int done = stack->doneCount();
    // nothing to repeat yet
    run("repeat-cmd");
    EXPECT_EQ(stack->doneCount(), done);
    EXPECT_EQ(window->lastCmd(), nullptr);

    score->select(measureRest(score, 0));
    run("pad-note-4");
    // One step for the command; the repetition on the other measure makes it two. The repeated
    // command acts on the rest selected at that time, not on the one it was first used for.
    EXPECT_EQ(stack->doneCount(), done + 1);
    EXPECT_EQ(measureRest(score, 0)->durationType().type(), TDuration::DurationType::V_QUARTER);
    EXPECT_EQ(window->lastCmd(), getAction("pad-note-4"));

    score->select(measureRest(score, 1));
    run("repeat-cmd");
    EXPECT_EQ(stack->doneCount(), done + 2);
    EXPECT_EQ(measureRest(score, 1)->durationType().type(), TDuration::DurationType::V_QUARTER);
    // repeat-cmd itself is never the last command
    EXPECT_EQ(window->lastCmd(), getAction("pad-note-4"));
    // the refresh ran: undo is enabled by the new steps
    EXPECT_TRUE(getAction("undo")->isEnabled());
}

TEST_F(Dispatch, RefreshShowsTheCommandsErrorOnceAndFollowsTheScore)
{
    MasterScore* score = openTwoMeasures();
    ASSERT_NE(score, nullptr);
    // a command that fails reports through the engine's error code
    window->addWindowCommands({ "repeat" }, [score](QAction*) {
        // Takes the place of the window's own "repeat" command for this test. It changes the
        // layout mode and sets an error code, so a single command leaves two things for the
        // refresh to pick up.
        score->setLayoutMode(LayoutMode::LINE);
        Canzo::_error = 8;
    });
    run("repeat");
    // The code goes back to zero once the message is shown, so the next refresh does not report it
    // a second time.
    EXPECT_EQ(Canzo::_error, 0);
    ASSERT_NE(errorMessage, nullptr);
    EXPECT_TRUE(errorMessage->isVisible());
    errorMessage->accept();
    // the view-mode box follows the score's mode after the command
    ASSERT_NE(window->viewModeComboBox(), nullptr);
    EXPECT_EQ(window->viewModeComboBox()->currentIndex(), 1);
}

TEST_F(Dispatch, PlaybackRefusesEditingStates)
{
    ASSERT_NE(openTwoMeasures(), nullptr);
    const struct {
        ScoreState request;
        bool accepted;
    } cases[] = {
        { STATE_TEXT_EDIT, false },
        { STATE_EDIT, false },
        { STATE_LYRICS_EDIT, false },
        { STATE_HARMONY_FIGBASS_EDIT, false },
        { STATE_NOTE_ENTRY_STAFF_TAB, false },
        { STATE_NOTE_ENTRY_STAFF_DRUM, false },
        { STATE_NOTE_ENTRY_METHOD_STEPTIME, false },
        { STATE_NOTE_ENTRY_METHOD_TIMEWISE, false },
        { STATE_NORMAL, true },
        { STATE_LOCK, true },
    };
    for (const auto& c : cases) {
        // An accepted request leaves playback, so each row starts by entering it again. No sound
        // is played; only the state counts.
        window->changeState(STATE_PLAY);
        ASSERT_EQ(window->state(), STATE_PLAY);
        EXPECT_EQ(window->modeText(), "Play");
        window->changeState(c.request);
        EXPECT_EQ(window->state(), c.accepted ? c.request : STATE_PLAY) << stateName(c.request);
    }
    window->changeState(STATE_NORMAL);
}

TEST_F(Dispatch, NoteEntryTakesTheCheckedMethod)
{
    MasterScore* score = openTwoMeasures();
    ASSERT_NE(score, nullptr);
    // A null action means that no method is checked, and step time is then the default.
    const struct {
        const char* action;
        ScoreState state;
        NoteEntryMethod method;
        const char* text;
    } cases[] = {
        { nullptr, STATE_NOTE_ENTRY_METHOD_STEPTIME, NoteEntryMethod::STEPTIME, "Steptime note input mode" },
        { "note-input-repitch", STATE_NOTE_ENTRY_METHOD_REPITCH, NoteEntryMethod::REPITCH, "Repitch input mode" },
        { "note-input-rhythm", STATE_NOTE_ENTRY_METHOD_RHYTHM, NoteEntryMethod::RHYTHM, "Rhythm input mode" },
        { "note-input-realtime-manual", STATE_NOTE_ENTRY_METHOD_REALTIME_MANUAL, NoteEntryMethod::REALTIME_MANUAL,
          "Realtime (manual) note input mode" },
        { "note-input-timewise", STATE_NOTE_ENTRY_METHOD_TIMEWISE, NoteEntryMethod::TIMEWISE, "Insert mode" },
    };
    for (const auto& c : cases) {
        uncheckMethods();
        if (c.action) {
            getAction(c.action)->setChecked(true);
        }
        // The request is for note entry in general. The window replaces it with the state of the
        // checked method, and the window, the score's input state and the view must then agree.
        window->changeState(STATE_NOTE_ENTRY);
        EXPECT_EQ(window->state(), c.state) << c.text;
        EXPECT_EQ(score->inputState().noteEntryMethod(), c.method) << c.text;
        EXPECT_TRUE(score->inputState().noteEntryMode()) << c.text;
        EXPECT_TRUE(window->currentScoreView()->noteEntryMode()) << c.text;
        EXPECT_EQ(window->modeText(), c.text);
        EXPECT_TRUE(getAction("note-input")->isChecked()) << c.text;
        // the command leaves note entry again
        run("note-input");
        EXPECT_EQ(window->state(), STATE_NORMAL) << c.text;
        EXPECT_FALSE(getAction("note-input")->isChecked()) << c.text;
        EXPECT_EQ(window->modeText(), "Normal mode");
    }
}

TEST_F(Dispatch, TablatureEntrySwapsTheDurationKeysAndLeavingRestoresThem)
{
    ASSERT_NE(openTwoMeasures(), nullptr);
    const char* const names[] = { "note-longa", "note-breve", "pad-note-1", "pad-note-2", "pad-note-4",
                                  "pad-note-8", "pad-note-16", "pad-note-32", "pad-note-64", "pad-note-128",
                                  "pad-note-256", "pad-note-512", "pad-note-1024", "pad-rest", "rest" };
    // distinct keys of our own: two for each duration, one for each tablature entry
    QList<QList<QKeySequence>> ownKeys;
    int n = 0;
    for (const char* name : names) {
        Shortcut* own = Shortcut::getShortcut(name);
        // The tablature entry has the name of the duration with "-TAB" added: "pad-note-4" belongs
        // to "pad-note-4-TAB".
        Shortcut* tab = Shortcut::getShortcut((QByteArray(name) + "-TAB").constData());
        ASSERT_NE(own, nullptr) << name;
        ASSERT_NE(tab, nullptr) << name;
        // The letters follow each other in Qt's key codes, so n from 0 to 14 gives A to O and no
        // key is used twice. Two keys here against one for the tablature entry make a swap visible
        // in the number of keys alone.
        const QList<QKeySequence> keys { QKeySequence(Qt::CTRL + Qt::ALT + Qt::Key_A + n),
                                         QKeySequence(Qt::META + Qt::Key_A + n) };
        own->setKeys(keys);
        tab->setKeys({ QKeySequence(Qt::CTRL + Qt::SHIFT + Qt::Key_A + n) });
        ownKeys.append(keys);
        ++n;
    }
    window->changeState(STATE_NOTE_ENTRY_STAFF_TAB);
    EXPECT_EQ(window->modeText(), "TAB input mode");
    for (int i = 0; i < n; ++i) {
        const QList<QKeySequence> tabKeys { QKeySequence(Qt::CTRL + Qt::SHIFT + Qt::Key_A + i) };
        EXPECT_EQ(getAction(names[i])->shortcuts(), tabKeys) << names[i];
    }
    // staying in tablature entry swaps nothing again
    window->changeState(STATE_NOTE_ENTRY_STAFF_TAB);
    // A second swap would bring back the duration's own two keys, so a size of 1 shows that
    // nothing was exchanged.
    EXPECT_EQ(getAction("pad-note-4")->shortcuts().size(), 1);
    window->changeState(STATE_NORMAL);
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(getAction(names[i])->shortcuts(), ownKeys[i]) << names[i];
    }
    for (const char* name : names) {
        // Shortcuts are shared by all tests of the process, so the keys made up here are removed
        // again.
        Shortcut::getShortcut(name)->clear();
        Shortcut::getShortcut((QByteArray(name) + "-TAB").constData())->clear();
    }
}

TEST_F(Dispatch, BackspaceUndoesOnlyOutsideNormalMode)
{
    MasterScore* score = openTwoMeasures();
    ASSERT_NE(score, nullptr);
    makeDirty(score);
    makeDirty(score);
    UndoStack* stack = score->undoStack();
    const int done = stack->doneCount();
    run("backspace");
    // In normal mode the two changes stay, and the composer entry with them. In note entry the
    // same command takes back exactly one step, which redo then offers.
    EXPECT_EQ(stack->doneCount(), done);
    EXPECT_EQ(score->metaTag("composer"), "someone");

    run("note-input");
    ASSERT_EQ(window->state(), STATE_NOTE_ENTRY_METHOD_STEPTIME);
    run("backspace");
    EXPECT_EQ(stack->doneCount(), done - 1);
    EXPECT_TRUE(getAction("redo")->isEnabled());
}

TEST_F(Dispatch, LockDisablesEditingMenusAndTwiceReturnsToNormal)
{
    ASSERT_NE(openTwoMeasures(), nullptr);
    QStringList others;
    // Checks the menus of the menu bar against two expected values: one for the five named menus,
    // one for the rest. Object names are used because the titles are translated. The names of the
    // other menus are collected so the test can make sure there were some.
    auto menusEnabled = [this](bool wantOpen, bool wantOthers, QStringList* othersSeen) {
        for (QAction* a : window->menuBar()->actions()) {
            QMenu* m = a->menu();
            if (!m) {
                continue;
            }
            const bool alwaysOn = QStringList { "File", "Help", "Edit", "Plugins", "View" }.contains(m->objectName());
            EXPECT_EQ(m->isEnabled(), alwaysOn ? wantOpen : wantOthers) << qPrintable(m->objectName());
            if (!alwaysOn && othersSeen) {
                othersSeen->append(m->objectName());
            }
        }
    };
    // Triggered and not passed to run(), because the action's check mark has to change along with
    // the command.
    getAction("lock")->trigger();
    EXPECT_EQ(window->state(), STATE_LOCK);
    EXPECT_EQ(window->modeText(), "Score locked");
    menusEnabled(true, false, &others);
    EXPECT_FALSE(others.isEmpty());
    EXPECT_FALSE(getAction("pad-note-4")->isEnabled());
    // The lock action has to stay enabled, or there would be no way back to normal mode through
    // it.
    EXPECT_TRUE(getAction("lock")->isEnabled());

    getAction("lock")->trigger();
    EXPECT_EQ(window->state(), STATE_NORMAL);
    menusEnabled(true, true, nullptr);
    EXPECT_TRUE(getAction("pad-note-4")->isEnabled());
}

TEST_F(Dispatch, ShortValuesDisableTheDotsThatWouldMakeThemTooShort)
{
    MasterScore* score = openTwoMeasures();
    ASSERT_NE(score, nullptr);
    run("note-input");
    using DT = TDuration::DurationType;
    // Each dot adds a value half as long as the one before, down to the 1024th. A 64th with four
    // dots adds a 128th, 256th, 512th and 1024th, so four are possible; each shorter value loses
    // one, and the 1024th has none.
    const struct {
        DT type;
        int enabledDots;
    } cases[] = {
        { DT::V_64TH, 4 }, { DT::V_128TH, 3 }, { DT::V_256TH, 2 }, { DT::V_512TH, 1 }, { DT::V_1024TH, 0 },
    };
    const char* const dots[] = { "pad-dot", "pad-dotdot", "pad-dot3", "pad-dot4" };
    for (const auto& c : cases) {
        // the last dot checked before: a disabled one is unchecked too
        getAction("pad-dot4")->setChecked(true);
        score->inputState().setDuration(TDuration(c.type));
        window->updateInputState(score);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(getAction(dots[i])->isEnabled(), i < c.enabledDots) << int(c.type) << " " << dots[i];
        }
        // With four dots possible nothing is disabled, so the check mark set above says nothing
        // about the rule in that row.
        if (c.enabledDots < 4) {
            EXPECT_FALSE(getAction("pad-dot4")->isChecked()) << int(c.type);
        }
        // Builds the action name from the enum value. The 64th has the value 8, and 1 << (8 - 2)
        // is 64, which gives "pad-note-64".
        const QByteArray duration = "pad-note-" + QByteArray::number(1 << (int(c.type) - 2));
        EXPECT_TRUE(getAction(duration.constData())->isChecked()) << int(c.type);
    }
}

TEST_F(Dispatch, CommandsTheWindowDoesNotTakeReachTheView)
{
    MasterScore* score = openTwoMeasures();
    ASSERT_NE(score, nullptr);
    // The first three commands below go on to the view only while experimental features are off,
    // so the test stops here if they are on.
    ASSERT_FALSE(enableExperimental);
    RecordingView view;
    view.setScore(score);
    window->setCurrentScoreView(&view);
    // experimental-only window commands, and commands of the score
    for (const char* name : { "layer", "edit-harmony", "media", "pad-note-8" }) {
        run(name);
    }
    // taken by the window
    run("metronome");
    run("zoomin");
    // The list is exact and in order, so it shows both that the four commands arrived and that
    // metronome and zoomin did not.
    EXPECT_EQ(view.got, QStringList({ "layer", "edit-harmony", "media", "pad-note-8" }));
    // The view lives on the stack and is destroyed before TearDown() runs, so the window must let
    // go of it here.
    window->setCurrentScoreView(nullptr);
}

}  // namespace tst_dispatch
