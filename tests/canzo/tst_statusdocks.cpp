// The status bar, the find bar, the playback options, the editor windows
// and the docks of the real window, offscreen.

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QErrorMessage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSignalSpy>
#include <QSlider>
#include <QSplitter>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QVBoxLayout>

#include "appglobals.h"
#include "playback/audio.h"
#include "audio/seqdoubles.h"
#include "cantovia.h"
#include "playback/cantoviaplaybackhost.h"
#include "core/canzo.h"
#include "debugger/debugger.h"
#include "instruments/drumset.h"
#include "playback/drumtools.h"
#include "dialogs/editraster.h"
#include "model/excerpt.h"
#include "controls/greendotbutton.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "dialogs/mediadialog.h"
#include "timeline/navigator.h"
#include "dialogs/pagesettings.h"
#include "palette/paletteworkspace.h"
#include "pianoroll/pianoroll.h"
#include "playback/playpanel.h"
#include "plugin/plugincreator.h"
#include "model/position.h"
#include "prefs/preferences.h"
#include "controls/recordbutton.h"
#include "scoreview/scoreaccessibility.h"
#include "controls/searchcombobox.h"
#include "seq.h"
#include "shortcut.h"
#include "timeline/timeline.h"
#include "windowtest.h"
#include "workspace/workspace.h"
#include "workspace/workspacesmanager.h"
#include "canzo/workspace/workspacetest.h"

namespace tst_statusdocks {

using namespace Cv;
using namespace CvTest;

class StatusBar : public WindowTest
{
protected:
    // Found by object name, so the tests depend on the window giving its position label this name;
    // with another name this returns null.
    QLabel* positionLabel() const { return window->findChild<QLabel*>("decoration widget"); }
};

// The window turns a tick into bar, beat and rest. Bars and beats count from 1, the rest from 0;
// the bar is padded with blanks to three places, the others with zeros.
TEST_F(StatusBar, PositionShowsBarBeatAndTick)
{
    window->setPos(Fraction::fromTicks(480));
    EXPECT_EQ(positionLabel()->text(), "") << "no score, no position";

    ASSERT_NE(window->openScore(writeScore("a.cvcx")), nullptr);
    // With 480 ticks to a beat and 1920 to a bar, the third row is tick 3600: one full bar, three
    // full beats and 240 over, so bar 2, beat 4, rest 240. The last row is 99 full bars and 5
    // ticks, which fills all three places of the bar.
    const struct {
        int tick;
        const char* shown;
    } cases[] = {
        { 0, "  1:01:000" },
        { 480, "  1:02:000" },
        { 1920 + 3 * 480 + 240, "  2:04:240" },
        { 1920 * 99 + 5, "100:01:005" },
    };
    for (const auto& c : cases) {
        window->setPos(Fraction::fromTicks(c.tick));
        EXPECT_EQ(positionLabel()->text(), c.shown) << c.tick;
    }
    // A negative position is ignored, so the label keeps the text of the last row.
    window->setPos(Fraction::fromTicks(-1));
    EXPECT_EQ(positionLabel()->text(), "100:01:005");

    // the sequencer reaches the label through the window's playback host
    CantoviaPlaybackHost host;
    host.setPos(Fraction::fromTicks(480));
    EXPECT_EQ(positionLabel()->text(), "  1:02:000");
}

TEST_F(StatusBar, SilencedErrorGroupIsNotShownButItsCodeIsCleared)
{
    // The code waits in a static variable until showError takes it. It has to be cleared even when
    // nothing is shown, or the same error would stay pending.
    Canzo::_error = 1;
    window->showError();
    EXPECT_EQ(Canzo::_error, 0);
    QErrorMessage* box = errorMessage;
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());

    // the user silences the group and closes the box
    QCheckBox* again = box->findChild<QCheckBox*>();
    ASSERT_NE(again, nullptr);
    // This is the box's own choice to show a message again. QErrorMessage remembers the refusal
    // when the box is closed, so the accept below is part of the step.
    again->setChecked(false);
    box->accept();
    ASSERT_FALSE(box->isVisible());

    Canzo::_error = 1;
    window->showError();
    EXPECT_EQ(Canzo::_error, 0);
    EXPECT_FALSE(box->isVisible());

    // another group still shows, in the same box
    Canzo::_error = 8;
    window->showError();
    EXPECT_EQ(Canzo::_error, 0);
    EXPECT_EQ(errorMessage, box);
    EXPECT_TRUE(box->isVisible());
    // Closes the box so that it is not left open after the test.
    box->accept();
}

TEST_F(StatusBar, ProgressBarSitsInTheStatusBarUntilHidden)
{
    QProgressBar* bar = window->showProgressBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(window->statusBar()->isAncestorOf(bar));
    window->hideProgressBar();
    EXPECT_FALSE(bar->isVisible());
    // The same pointer comes back, so hiding keeps the bar and a later call reuses it.
    EXPECT_EQ(window->showProgressBar(), bar);
    EXPECT_TRUE(bar->isVisible());
}

TEST_F(StatusBar, FindBarExistsOnceAndIsClearedEachTime)
{
    EXPECT_EQ(window->searchDialog(), nullptr);
    window->showSearchDialog();
    QWidget* bar = window->searchDialog();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    SearchComboBox* box = window->searchComboBox();
    ASSERT_NE(box, nullptr);
    box->setEditText("12");

    window->showSearchDialog();
    // Showing the bar while it is already open reuses it and clears the text, so the 12 typed
    // above must be gone.
    EXPECT_EQ(window->searchDialog(), bar);
    EXPECT_EQ(box->currentText(), "");
    EXPECT_EQ(window->findChildren<SearchComboBox*>().size(), 1);

    // below the score tabs in the score area
    auto layout = qobject_cast<QVBoxLayout*>(window->findChild<QWidget*>("mainscore")->layout());
    ASSERT_NE(layout, nullptr);
    // The bar is the last entry of the layout and the splitter the first, which puts the search
    // below the scores.
    EXPECT_EQ(layout->indexOf(bar), layout->count() - 1);
    EXPECT_EQ(layout->indexOf(window->findChild<QWidget*>("splitter")), 0);

    // Return in the box ends the search
    box->setEditText("p2");
    // The key goes to the line edit inside the combo box, as that is the widget with the text
    // cursor.
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    EXPECT_FALSE(bar->isVisible());
    window->showSearchDialog();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(box->currentText(), "");
    window->endSearch();
    EXPECT_FALSE(bar->isVisible());

    // Escape anywhere in the program closes it
    window->showSearchDialog();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Calls the filter directly with the line edit as the receiver, so the result depends on the
    // window's own handling and not on focus or on what the combo box does with Escape.
    window->eventFilter(box->lineEdit(), &escape);
    EXPECT_FALSE(bar->isVisible());
}

// The play-mode box exists in experimental mode only.
class PlayOptions : public WindowTest
{
protected:
    // The flag has to be set before the base class builds the window, because the play-mode box is
    // made only then.
    void SetUp() override
    {
        enableExperimental = true;
        WindowTest::SetUp();
    }
    // The window goes first, while the flag still has the value it was built with. Preferences and
    // the static playback flags outlive the window, so they are switched back on whatever the test
    // left.
    void TearDown() override
    {
        WindowTest::TearDown();
        enableExperimental = false;
        preferences.setPreference("application/playback/playRepeats", true);
        preferences.setPreference("application/playback/panPlayback", true);
        Canzo::playRepeats = true;
        Canzo::panPlayback = true;
    }
};

TEST_F(PlayOptions, PlayModeBoxOnlyWithAttachedAudio)
{
    QComboBox* box = window->playModeComboBox();
    ASSERT_NE(box, nullptr);
    window->updatePlayMode();
    // isHidden asks for the box's own state; isVisible would also be false if only a parent were
    // hidden.
    EXPECT_TRUE(box->isHidden());

    MasterScore* score = window->openScore(writeScore("a.cvcx"));
    ASSERT_NE(score, nullptr);
    window->updatePlayMode();
    EXPECT_TRUE(box->isHidden());

    // The mode is set on the score, and updatePlayMode carries it to the box; switchPlayMode below
    // works the other way, from the window to the score.
    score->setAudio(new Audio);
    score->setPlayMode(1);
    window->updatePlayMode();
    EXPECT_FALSE(box->isHidden());
    EXPECT_EQ(box->currentIndex(), 1);

    window->switchPlayMode(0);
    EXPECT_EQ(score->playMode(), 0);
}

TEST_F(PlayOptions, PartOnlyPlaysThePartAndBack)
{
    const QString p = path("parts.cvcx");
    ASSERT_TRUE(writeText(p, scoreXml({ "Flute", "Oboe" }, true)));
    MasterScore* score = window->openScore(p);
    ASSERT_NE(score, nullptr);
    ASSERT_EQ(score->excerpts().size(), 2);
    Score* oboe = score->excerpts().at(1)->partScore();
    ASSERT_NE(oboe, nullptr);

    // setPlayPartOnly takes no score, so the part has to be the current one before the call.
    window->setCurrentScore(oboe);
    window->setPlayPartOnly(true);
    EXPECT_TRUE(window->playPartOnly());
    EXPECT_EQ(score->playbackScore(), oboe);
    window->setPlayPartOnly(false);
    // Switched off, the master score plays itself again, although the part is still the current
    // score.
    EXPECT_EQ(score->playbackScore(), score);
}

TEST_F(PlayOptions, RepeatsAndPanningReachActionPreferenceAndEngine)
{
    MasterScore* score = window->openScore(writeScore("a.cvcx"));
    ASSERT_NE(score, nullptr);
    QAction* repeat = getAction("repeat");
    QAction* pan = getAction("pan");
    ASSERT_TRUE(repeat && pan);
    // Off comes first because on is the value TearDown restores: starting with on could pass
    // without anything having changed.
    for (bool on : { false, true }) {
        window->setPlayRepeats(on);
        EXPECT_EQ(repeat->isChecked(), on);
        EXPECT_EQ(preferences.getBool("application/playback/playRepeats"), on);
        EXPECT_EQ(Canzo::playRepeats, on);
        EXPECT_EQ(score->expandRepeats(), on);

        window->setPanPlayback(on);
        EXPECT_EQ(pan->isChecked(), on);
        EXPECT_EQ(preferences.getBool("application/playback/panPlayback"), on);
        EXPECT_EQ(Canzo::panPlayback, on);
    }
}

class EditorWindows : public WindowTest
{
};

TEST_F(EditorWindows, PianoRollIsReusedForTheNextStaff)
{
    const QString p = path("two.cvcx");
    ASSERT_TRUE(writeText(p, scoreXml({ "Flute", "Oboe" }, false)));
    MasterScore* score = window->openScore(p);
    ASSERT_NE(score, nullptr);

    // The editor hands back this very address, so it keeps the pointer rather than a copy, and the
    // position has to live as long as it is in use.
    Position pos;
    window->editInPianoroll(score->staff(0), &pos);
    PianorollEditor* editor = window->pianorollEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    // A window of its own on the screen, yet the search through the main window's children below
    // still finds it.
    EXPECT_TRUE(editor->isWindow());
    EXPECT_EQ(editor->staff(), score->staff(0));
    EXPECT_EQ(editor->score(), score);
    EXPECT_EQ(editor->focusedPosition(), &pos);

    // Hidden first, so that the second call has to show the editor again and not just change its
    // staff.
    editor->hide();
    window->editInPianoroll(score->staff(1), nullptr);
    EXPECT_EQ(window->pianorollEditor(), editor);
    EXPECT_EQ(window->findChildren<PianorollEditor*>().size(), 1);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->staff(), score->staff(1));
}

class Docks : public WindowTest
{
protected:
    // The window is taken down while the sequencer still exists. The global is then cleared before
    // the object is deleted, so it never points to freed memory. The play action outlives the
    // window, so its key and its check mark are reset here.
    void TearDown() override
    {
        WindowTest::TearDown();
        seq = nullptr;
        sequencer.reset();
        if (QAction* play = getAction("play")) {
            play->setShortcuts(QList<QKeySequence>());
            play->setChecked(false);
        }
    }
    // A sequencer whose driver starts or fails.
    void makeSequencer(bool driverStarts)
    {
        sequencer = std::make_unique<Seq>();
        sequencer->setDriver(new FakeDriver(sequencer.get(), true, driverStarts));
        // init returns whether the driver started. With false the global is set all the same,
        // which gives the case of a sequencer that exists but cannot play.
        EXPECT_EQ(sequencer->init(), driverStarts);
        seq = sequencer.get();
    }

    std::unique_ptr<Seq> sequencer;
};

TEST_F(Docks, PlayPanelStaysOffWhileTheDriverFailed)
{
    QAction* toggle = getAction("toggle-playpanel");
    ASSERT_NE(toggle, nullptr);
    window->showPlayPanel(true);
    EXPECT_EQ(window->playPanel(), nullptr) << "no sequencer";

    makeSequencer(false);
    // Both states are tried, because a refused call has to leave the check mark as it was; with
    // one state alone, a call that forced that value would pass.
    for (bool checked : { false, true }) {
        toggle->setChecked(checked);
        window->showPlayPanel(true);
        EXPECT_EQ(window->playPanel(), nullptr);
        EXPECT_EQ(toggle->isChecked(), checked);
    }
}

TEST_F(Docks, PlayPanelIsMadeOnceOnTheRightWithARunningDriver)
{
    QAction* toggle = getAction("toggle-playpanel");
    auto transport = window->findChild<QToolBar*>("transport-tools");
    ASSERT_NE(transport, nullptr);
    EXPECT_FALSE(transport->isEnabled());
    EXPECT_FALSE(toggle->isEnabled());
    makeSequencer(true);
    // The window does not notice the new sequencer by itself: the transport bar and the toggle
    // become enabled only when the preferences are applied again.
    window->preferencesChanged(false, false);
    EXPECT_TRUE(transport->isEnabled());
    EXPECT_TRUE(toggle->isEnabled());

    // Hiding a panel that does not exist yet must not create it.
    window->showPlayPanel(false);
    EXPECT_EQ(window->playPanel(), nullptr);
    EXPECT_FALSE(toggle->isChecked());

    window->showPlayPanel(true);
    PlayPanel* panel = window->playPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_FALSE(panel->isFloating());
    EXPECT_EQ(window->dockWidgetArea(panel), Qt::RightDockWidgetArea);
    EXPECT_TRUE(toggle->isChecked());
    EXPECT_EQ(panel->speedIncrement(), preferences.getInt("application/playback/speedIncrement"));

    window->showPlayPanel(false);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(toggle->isChecked());
    window->showPlayPanel(true);
    EXPECT_EQ(window->playPanel(), panel);
    EXPECT_TRUE(panel->isVisible());

    // closing the panel unchecks its toggle
    panel->close();
    EXPECT_FALSE(toggle->isChecked());
}

TEST_F(Docks, DrumToolsSitAboveTheTimeline)
{
    // Shown first, so the timeline already holds the bottom area when the drum tools arrive and
    // have to be placed above it.
    window->showTimeline(true);
    TDockWidget* timelineDock = window->timelineDock();
    ASSERT_NE(timelineDock, nullptr);
    ASSERT_NE(window->timeline(), nullptr);

    MasterScore* score = window->openScore(writeScore("a.cvcx"));
    ASSERT_NE(score, nullptr);
    // The dock keeps the address of the drum set, as the comparison below shows, so the object
    // must outlive its use there.
    Drumset drums;
    window->showDrumTools(&drums, score->staff(0));
    DrumTools* tools = window->drumTools();
    ASSERT_NE(tools, nullptr);
    // Dock layout is finished through the event loop, so the geometry compared below is settled
    // only after this.
    QApplication::processEvents();
    EXPECT_TRUE(tools->isVisible());
    EXPECT_EQ(tools->drumset(), &drums);
    EXPECT_EQ(tools->staff(), score->staff(0));
    EXPECT_EQ(window->dockWidgetArea(tools), Qt::BottomDockWidgetArea);
    EXPECT_EQ(window->dockWidgetArea(timelineDock), Qt::BottomDockWidgetArea);
    EXPECT_LE(tools->geometry().bottom(), timelineDock->geometry().top());
    // An equal left edge rules out two docks placed side by side.
    EXPECT_EQ(tools->geometry().left(), timelineDock->geometry().left());

    Drumset other;
    window->updateDrumTools(&other);
    EXPECT_EQ(tools->drumset(), &other);
    // Without a drum set the dock is hidden but kept, so the next call can reuse it.
    window->showDrumTools(nullptr, nullptr);
    EXPECT_FALSE(tools->isVisible());
    EXPECT_EQ(window->drumTools(), tools);
}

TEST_F(Docks, PlayKeyWorksInADocksChildAndEscapeFocusesTheDock)
{
    // the play button works only with sound and a score
    makeSequencer(true);
    window->preferencesChanged(false, false);
    ASSERT_NE(window->openScore(writeScore("a.cvcx")), nullptr);
    window->changeState(STATE_NORMAL);
    QAction* play = getAction("play");
    ASSERT_NE(play, nullptr);
    ASSERT_NE(window->playButton(), nullptr);
    window->showPlayPanel(true);
    PlayPanel* dock = window->playPanel();
    ASSERT_NE(dock, nullptr);
    auto child = new QSlider;
    // The dock takes ownership of the slider, which is there as a child that can hold the keyboard
    // focus.
    dock->setWidget(child);
    // a key given to the global action later is copied to the dock's own
    play->setShortcut(QKeySequence(Qt::Key_Space));
    window->activateWindow();
    // Key presses reach shortcuts only in the active window, so the test stops here if the window
    // does not become active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));

    child->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), child);
    QSignalSpy triggered(play, &QAction::triggered);
    QTest::keyClick(child, Qt::Key_Space);
    // Exactly one: if the global action and the dock's copy of it both claimed the key in the same
    // place, Qt would treat it as ambiguous and trigger neither; if both ran, the count would be
    // 2.
    EXPECT_EQ(triggered.count(), 1);

    QTest::keyClick(child, Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), dock);
}

TEST_F(Docks, PanelCommandsRunThroughTheDispatch)
{
    // Sets the check mark before calling cmd, the order a click on a checkable action has. The
    // ASSERT inside leaves only the lambda, not the test.
    auto run = [this](const char* name, bool checked) {
        QAction* a = getAction(name);
        ASSERT_NE(a, nullptr) << name;
        a->setChecked(checked);
        window->cmd(a);
    };
    // The widgets are looked up by functions and not stored, because some of them may be made only
    // when their command first runs.
    const struct {
        const char* command;
        std::function<QWidget*()> widget;
    } toggles[] = {
        { "toggle-navigator", [this]() { return window->findChild<QWidget*>("navigator-area"); } },
        { "toggle-timeline", [this]() { return window->timelineDock(); } },
        { "toggle-piano", [this]() { return window->findChild<QWidget*>("piano-keyboard"); } },
        { "toggle-scorecmp-tool", [this]() { return window->findChild<QWidget*>("ScoreComparisonTool"); } },
    };
    for (const auto& t : toggles) {
        run(t.command, true);
        ASSERT_NE(t.widget(), nullptr) << t.command;
        EXPECT_TRUE(t.widget()->isVisible()) << t.command;
        run(t.command, false);
        EXPECT_FALSE(t.widget()->isVisible()) << t.command;
    }

    window->cmd(getAction("find"));
    ASSERT_NE(window->searchDialog(), nullptr);
    EXPECT_TRUE(window->searchDialog()->isVisible());

    MasterScore* score = window->openScore(writeScore("a.cvcx"));
    ASSERT_NE(score, nullptr);
    window->changeState(STATE_NORMAL);
    // Now with a score open, the command has to reach both the score and the global playback flag.
    run("repeat", false);
    EXPECT_FALSE(score->expandRepeats());
    EXPECT_FALSE(Canzo::playRepeats);
    run("repeat", true);
    EXPECT_TRUE(score->expandRepeats());
}

TEST_F(Docks, PanelsBeforeFirstUse)
{
    const QList<QDockWidget*> qml = window->qmlDockWidgets();
    // The list has an entry for the dock even before the dock is made, so code that walks it must
    // expect null.
    ASSERT_EQ(qml.size(), 1);
    EXPECT_EQ(qml.first(), nullptr);
    // the timeline is made hidden at start, with its label column
    EXPECT_NE(window->timeline(), nullptr);
    EXPECT_EQ(window->navigator(), nullptr);
    EXPECT_EQ(window->searchDialog(), nullptr);
    EXPECT_EQ(window->getScriptRecorder(), nullptr);
    EXPECT_FALSE(window->timelineDock()->isVisible());
    EXPECT_EQ(window->dockWidgetArea(window->timelineDock()), Qt::BottomDockWidgetArea);
}

TEST_F(Docks, ConstructionPlacesPanelsAndDisablesEditing)
{
    auto mainWindow = window->findChild<QSplitter*>("mainwindow");
    ASSERT_NE(mainWindow, nullptr);
    ASSERT_EQ(mainWindow->count(), 2);
    EXPECT_EQ(mainWindow->widget(0)->objectName(), "mainscore");
    EXPECT_TRUE(qobject_cast<NScrollArea*>(mainWindow->widget(1)));
    // The area exists from the start and is only hidden, so the splitter has two entries either
    // way.
    EXPECT_TRUE(mainWindow->widget(1)->isHidden()) << "the navigator is off by default";
    // pages side by side: the navigator goes below the score
    EXPECT_EQ(mainWindow->orientation(), Qt::Vertical);

    auto comparison = window->findChild<QDockWidget*>("ScoreComparisonTool");
    ASSERT_NE(comparison, nullptr);
    EXPECT_FALSE(comparison->isVisible());
    EXPECT_EQ(window->dockWidgetArea(comparison), Qt::BottomDockWidgetArea);
    QAction* toggle = getAction("toggle-scorecmp-tool");
    // Shown directly and not through the command: the check mark follows the dock's visibility,
    // whatever changed it.
    comparison->show();
    EXPECT_TRUE(toggle->isChecked());
    comparison->hide();
    EXPECT_FALSE(toggle->isChecked());

    // There is no score and nothing has been copied yet, so none of these commands has anything to
    // work on.
    for (const char* name : { "undo", "redo", "paste", "swap" }) {
        EXPECT_FALSE(getAction(name)->isEnabled()) << name;
    }
    ASSERT_NE(ScoreAccessibility::instance(), nullptr);
    // The accessibility object is shared by the whole program, so it has to refer to this window
    // and not to one from an earlier test.
    EXPECT_EQ(ScoreAccessibility::instance()->mainWindow(), window.get());

    // something copied, here or elsewhere, can be pasted
    QApplication::clipboard()->setText("copied");
    // Only the clipboard changed, and that enables paste and swap without a score; undo still has
    // nothing to take back.
    EXPECT_TRUE(getAction("paste")->isEnabled());
    EXPECT_TRUE(getAction("swap")->isEnabled());
    EXPECT_FALSE(getAction("undo")->isEnabled());
}

TEST_F(Docks, HiddenFloatingPianoKeyboardComesBackFloating)
{
    QAction* toggle = getAction("toggle-piano");
    ASSERT_NE(toggle, nullptr);
    window->showPianoKeyboard(true);
    QDockWidget* piano = window->findChild<QDockWidget*>("piano-keyboard");
    ASSERT_NE(piano, nullptr);
    EXPECT_TRUE(piano->isVisible());
    EXPECT_TRUE(toggle->isChecked());
    EXPECT_EQ(window->dockWidgetArea(piano), Qt::BottomDockWidgetArea);

    // Floating is set by hand before hiding, so the next show must bring back the remembered place
    // and not dock the keyboard at the bottom again.
    piano->setFloating(true);
    window->showPianoKeyboard(false);
    EXPECT_FALSE(piano->isVisible());
    EXPECT_FALSE(toggle->isChecked());
    window->showPianoKeyboard(true);
    EXPECT_TRUE(piano->isVisible());
    EXPECT_TRUE(piano->isFloating());
    EXPECT_EQ(window->findChildren<QDockWidget*>("piano-keyboard").size(), 1);
}

TEST_F(Docks, ToolWindowsAreMadeOnceAndFollowTheScore)
{
    window->startDebugger();
    EXPECT_EQ(window->findChild<Debugger*>(), nullptr) << "no score, no debugger";

    MasterScore* score = window->openScore(writeScore("a.cvcx"));
    ASSERT_NE(score, nullptr);
    // Opens the debugger directly on an element, and so has to set its score as well.
    window->showElementContext(score->firstMeasure());
    auto debugger = window->findChild<Debugger*>();
    ASSERT_NE(debugger, nullptr);
    EXPECT_TRUE(debugger->isVisible());
    EXPECT_EQ(debugger->score(), score);
    EXPECT_EQ(debugger->element(), score->firstMeasure());

    window->showPageSettings();
    window->showPageSettings();
    // Counted among all top-level widgets, hidden ones included, so a second dialog would be
    // noticed even if the first had been hidden.
    int pageSettings = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto p = qobject_cast<PageSettings*>(w)) {
            ++pageSettings;
            EXPECT_TRUE(p->isVisible());
            EXPECT_EQ(p->score(), score);
        }
    }
    EXPECT_EQ(pageSettings, 1);

    QAction creatorToggle;
    creatorToggle.setCheckable(true);
    creatorToggle.setChecked(true);
    window->showPluginCreator(&creatorToggle);
    PluginCreator* creator = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto c = qobject_cast<PluginCreator*>(w)) {
            creator = c;
        }
    }
    ASSERT_NE(creator, nullptr);
    EXPECT_TRUE(creator->isVisible());
    // Closing the window by itself has to uncheck the action that opened it, or the menu would
    // show it as still open.
    creator->close();
    EXPECT_FALSE(creatorToggle.isChecked());
    creatorToggle.setChecked(true);
    window->showPluginCreator(&creatorToggle);
    // Checked through the old pointer: closing only hid the creator, and the same object is shown
    // again.
    EXPECT_TRUE(creator->isVisible());
    creatorToggle.setChecked(false);
    window->showPluginCreator(&creatorToggle);
    EXPECT_FALSE(creator->isVisible());
}

TEST_F(Docks, ModalWindowsAreMadeOnce)
{
    // The script hands over plain widgets; the cast relies on both windows opened here being
    // dialogs.
    auto reject = [](QWidget* w) { static_cast<QDialog*>(w)->reject(); };
    // A modal call returns only when its dialog is closed, so the script has to be ready
    // beforehand, with one answer for each of the four calls below.
    ModalScript script({ reject, reject, reject, reject });
    window->editRaster();
    window->editRaster();
    window->showMediaDialog();
    window->showMediaDialog();
    EXPECT_EQ(script.answered(), 4);
    EXPECT_EQ(script.unexpected(), 0);
    EXPECT_EQ(window->findChildren<EditRaster*>().size(), 1);
    // the media dialog stands alone, kept by the window
    ASSERT_NE(window->mediaDialog(), nullptr);
    // It has no parent, so Qt's ownership tree does not delete it and findChildren on the window
    // would not list it; the window has to look after it through its own pointer.
    EXPECT_EQ(window->mediaDialog()->parent(), nullptr);
}

// The on icon (recordOn, greendot) only while checked.
TEST(RecordButtons, ShowTheirOnIconOnlyWhileChecked)
{
    RecordButton record;
    GreendotButton greendot;
    const struct {
        SimpleButton* button;
        QColor unchecked;
        QColor checked;
    } cases[] = {
        { &record, QColor("#ffffff"), QColor("#d32f2f") },
        { &greendot, QColor("#1b5e20"), QColor("#43a047") },
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(c.button->isCheckable());
        EXPECT_TRUE(c.button->defaultAction()->isCheckable());
        EXPECT_EQ(c.button->toolTip(), "Record");
        EXPECT_TRUE(c.button->autoRaise());
        EXPECT_EQ(c.button->minimumSizeHint(), QSize(0, 0));
        const QIcon icon = c.button->defaultAction()->icon();
        // Checks normal and active, so that hovering over the button does not change which icon
        // shows. Pixel 8, 8 lies in the middle of the 16 pixel picture, inside the coloured shape.
        for (QIcon::Mode mode : { QIcon::Normal, QIcon::Active }) {
            EXPECT_EQ(icon.pixmap(16, mode, QIcon::Off).toImage().pixelColor(8, 8), c.unchecked);
            EXPECT_EQ(icon.pixmap(16, mode, QIcon::On).toImage().pixelColor(8, 8), c.checked);
        }
    }
}

class Workspaces : public WorkspaceTest
{
protected:
    void SetUp() override
    {
        WorkspaceTest::SetUp();
        // Set before the workspaces are started, because the start picks the current one by this
        // name.
        preferences.setPreference("application/workspace", "Basic");
        startWorkspaces();
        basic = byName("Basic");
        advanced = byName("Advanced");
        // A failed ASSERT in SetUp keeps the test body from running, so the tests can use both
        // pointers without checking them.
        ASSERT_NE(basic, nullptr);
        ASSERT_NE(advanced, nullptr);
    }

    Workspace* basic = nullptr;
    Workspace* advanced = nullptr;
};

TEST_F(Workspaces, PreferenceNamesTheCurrentWorkspace)
{
    EXPECT_EQ(WorkspacesManager::currentWorkspace(), basic);
    preferences.setPreference("application/workspace", "Nowhere");
    window->preferencesChanged(false, false);
    // An unknown name leaves the current workspace in place, and the preference is not corrected
    // to match it.
    EXPECT_EQ(WorkspacesManager::currentWorkspace(), basic);
    EXPECT_EQ(preferences.getString("application/workspace"), "Nowhere");

    // from a workspace switch the preference is not followed
    preferences.setPreference("application/workspace", "Advanced");
    // The first argument says that a workspace switch is the cause. Following the preference then
    // would start another switch from within the first, so Advanced takes effect only with the
    // call below that passes false.
    window->preferencesChanged(true, false);
    EXPECT_EQ(WorkspacesManager::currentWorkspace(), basic);

    window->preferencesChanged(false, false);
    EXPECT_EQ(WorkspacesManager::currentWorkspace(), advanced);
    EXPECT_EQ(preferences.getString("application/workspace"), "Advanced");
}

TEST_F(Workspaces, UserPaletteChangesMarkTheCurrentWorkspace)
{
    PaletteWorkspace* palettes = window->getPaletteWorkspace();
    ASSERT_NE(palettes, nullptr);
    EXPECT_EQ(window->getPaletteWorkspace(), palettes);
    EXPECT_EQ(palettes->parent(), window.get());
    EXPECT_EQ(palettes->userPaletteModel()->parent(), palettes);
    EXPECT_EQ(palettes->masterPaletteModel()->parent(), palettes);
    EXPECT_EQ(palettes->userPaletteModel()->rowCount(), 0);

    // Emitted from the test in place of an edit by the user; the window answers by marking
    // whichever workspace is current.
    emit palettes->userPaletteChanged();
    EXPECT_TRUE(basic->dirty());
    EXPECT_FALSE(advanced->dirty());

    window->changeWorkspace(advanced, true);
    EXPECT_EQ(WorkspacesManager::currentWorkspace(), advanced);
    // The switch also writes the preference, so the next start opens the same workspace.
    EXPECT_EQ(preferences.getString("application/workspace"), "Advanced");
    emit palettes->userPaletteChanged();
    // The mark follows the current workspace and is not tied to the one that was current when the
    // palettes were made.
    EXPECT_TRUE(advanced->dirty());
}

}  // namespace tst_statusdocks

