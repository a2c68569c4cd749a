// The script recorder dock of a prerelease window: a session recorded on a
// long score (note input, a palette cell, a value set in the inspector, a
// part tab) and replayed by the real program from the command line without
// a display; the dock's buttons and its folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QRegularExpression>
#include <QTest>

#include "apprun.h"
#include "cantovia.h"
#include "cvtabbar.h"
#include "model/masterscore.h"
#include "model/part.h"
#include "recorderdock.h"
#include "scorefiles.h"
#include "scoretab.h"
#include "shortcut.h"
#include "canzo/palette/window/palettedock.h"
#include "inspector/inspector.h"
#include "inspector/inspectorbase.h"
#include "inspector/inspectoritem.h"
#include "inspector/notes/inspectornote.h"
#include "notes/note.h"
#include "scripts/inspectorscriptentry.h"
#include "scripts/script.h"
#include "scripts/scriptcontext.h"
#include "scripts/scriptrecorder.h"
#include "undo/undo.h"
#include "canzo/scripts/stdoutcapture.h"
#include "libcanzo/messagelog.h"

namespace tst_scriptrecorder {

using namespace Cv;
using namespace CvTest;

// Empty pieces are dropped, so the newline that ends the file adds no entry and last() is the last
// recorded step.
QStringList lines(const QString& path)
{
    return QString::fromUtf8(readBytes(path)).split('\n', Qt::SkipEmptyParts);
}

// Adds keyboard shortcuts and a home for the real program to the palette dock fixture. The test
// itself has to set scoreView once its score is open, because type() sends its keys there and the
// pointer starts as null.
class ScriptRecorderRoad : public PaletteDock
{
protected:
    void SetUp() override
    {
        PaletteDock::SetUp();
        // The pairs are kept in a member so that TearDown() clears exactly the actions that were
        // given a key here.
        keys = { { "note-input", QKeySequence(Qt::Key_N) }, { "note-c", QKeySequence(Qt::Key_C) },
                 { "escape", QKeySequence(Qt::Key_Escape) } };
        for (const auto& k : keys) {
            getAction(k.first)->setShortcut(k.second);
        }
    }
    void TearDown() override
    {
        for (const auto& k : keys) {
            getAction(k.first)->setShortcuts(QList<QKeySequence>());
        }
        getAction("inspector")->setChecked(false);
        PaletteDock::TearDown();
    }
    void type(Qt::Key key)
    {
        QTest::keyClick(scoreView, key);
        QApplication::processEvents();
    }
    // The program run on the script in its folder as CI runs it: without
    // a display, and without a platform chosen for it.
    AppResult replay(const QString& script)
    {
        return app.run({ "--run-test-script", script }, 90000, app.displaylessEnvironment());
    }

    std::vector<std::pair<const char*, QKeySequence>> keys;
    AppHome app;
    ScoreView* scoreView = nullptr;
};

// The session leaves two files in the folder: the script t.script and the reference score t.cvcx.
// A replay of the untouched pair has to pass; after that the reference alone is edited, and the
// replay has to fail, which shows that the comparison really looks at the content.
TEST_F(ScriptRecorderRoad, ARecordedSessionReplaysFromTheCommandLine)
{
    // room for the palettes, the inspector and the recorder beside the score's half
    window->resize(1280, 800);
    // the start score: the long score with a part, saved where the program runs
    const QString folder = app.path("home");
    app.returningUser();
    // The part is added before the score is saved, so the file opened below already has the part
    // tab that is clicked later.
    addPartScore(score->parts().first(), "Piano part");
    QFileInfo start(QDir(folder).filePath("start.cvcx"));
    ASSERT_TRUE(score->saveFile(start));
    scriptTestMode = true;
    // The flag is on for this one call and off again before the score is reopened, so the recorded
    // session runs with it off.
    window->removeTab(0);
    scriptTestMode = false;
    // Recording works on the score as read back from start.cvcx, the same file that the replay
    // loads. Both the score pointer and the view pointers are renewed here, since the earlier ones
    // belong to the tab just removed.
    score = window->openScore(start.filePath());
    ASSERT_NE(score, nullptr);
    scoreView = window->currentScoreView();
    ViewRoad::view = scoreView;

    // the inspector shown before the recording starts, as a user's window
    // shows it at its start
    getAction("inspector")->setChecked(false);
    // setChecked(false) followed by trigger() ends with the action checked whatever its state was
    // before; trigger() alone would hide an inspector that was already shown.
    getAction("inspector")->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&]() { return window->inspector() && window->inspector()->isVisible(); }, 5000));

    RecorderDockDriver recorder(window.get());
    recorder.show(menuEntry("Script Recorder"));
    EXPECT_TRUE(getAction("toggle-script-recorder")->isChecked());
    recorder.chooseFolder(folder);
    recorder.typeName("t");
    recorder.click(recorder.record());
    EXPECT_EQ(recorder.record()->text(), "Stop recording");

    // note input from the start of the score, a C entered
    window->activateWindow();
    activate();
    type(Qt::Key_N);
    type(Qt::Key_C);
    type(Qt::Key_Escape);
    ASSERT_NE(score->selection().element(), nullptr);
    // The remainder is 0 for a C in any octave, for example 60 % 12 and 72 % 12, so the test
    // doesn't depend on the octave that note input picks.
    EXPECT_EQ(pitches(1).front() % 12, 0);
    // the note entered, still selected, made small in the inspector
    Note* entered = note(1, 0);
    ASSERT_NE(entered, nullptr);
    ASSERT_EQ(score->selection().element(), entered);
    // The count is taken after note entry, so the check below measures the inspector click alone:
    // one click, one undo step.
    const int entering = score->undoStack()->doneCount();
    InspectorNote* notePanel = nullptr;
    // The cast gives null while a panel of another kind is shown, so the wait lasts until the note
    // panel is both current and visible. The lambda leaves the panel found in notePanel for the
    // lines below.
    ASSERT_TRUE(QTest::qWaitFor([&]() {
        notePanel = window->inspector() ? qobject_cast<InspectorNote*>(window->inspector()->currentPanel()) : nullptr;
        return notePanel && notePanel->isVisible();
    }, 5000));
    QCheckBox* small = notePanel->noteForm().small;
    ASSERT_FALSE(small->isChecked());
    // The click goes to the left edge, where the tick box is drawn. A check box can be stretched
    // wider than its text, and a click in the middle could then land beside the part that reacts.
    QTest::mouseClick(small, Qt::LeftButton, Qt::NoModifier, QPoint(6, small->height() / 2));
    QApplication::processEvents();
    EXPECT_EQ(score->undoStack()->doneCount(), entering + 1);
    EXPECT_TRUE(entered->getProperty(Pid::SMALL).toBool());
    // a staccato from the palette dock on the note entered
    showDock();
    // The palette is expanded before its cell is clicked, and the undo count is read between the
    // two, so only the cell accounts for the added step.
    ASSERT_NE(click("paletteExpandButton:Articulations"), nullptr);
    const int steps = score->undoStack()->doneCount();
    ASSERT_NE(click("paletteCell:Staccato above"), nullptr);
    EXPECT_EQ(score->undoStack()->doneCount(), steps + 1);
    // the part's tab
    CvTabBar* parts = window->scoreTab1()->getTab2();
    ASSERT_TRUE(parts->isVisible());
    // Index 1 is the part's tab, and the script is expected to hold the same number as "excerpt
    // 1". The wait that follows ends when the current score is no longer the master score.
    QTest::mouseClick(parts, Qt::LeftButton, Qt::NoModifier, parts->tabRect(1).center());
    ASSERT_TRUE(QTest::qWaitFor([&]() { return window->currentScore() && !window->currentScore()->isMaster(); },
                                5000));
    // The same button ends the recording. Stopping adds the closing "test score t.cvcx" entry and
    // saves that score as the reference, so the script is read only after this click.
    recorder.click(recorder.record());
    EXPECT_EQ(recorder.record()->text(), "Start recording");

    const QString script = QDir(folder).filePath("t.script");
    const QStringList recorded = lines(script);
    ASSERT_FALSE(recorded.isEmpty());
    EXPECT_EQ(recorded.first(), "init start.cvcx");
    EXPECT_TRUE(recorded.contains("cmd note-input")) << qPrintable(recorded.join('\n'));
    EXPECT_TRUE(recorded.contains("cmd note-c")) << qPrintable(recorded.join('\n'));
    // Exactly one line is wanted, since a single palette cell was clicked; a step recorded twice
    // would fail here.
    EXPECT_TRUE(recorded.filter(QRegularExpression("^palette Articulation ")).size() == 1)
        << qPrintable(recorded.join('\n'));
    // The line names the element type, the property and the new value, with 1 for ticked.
    // Comparing the whole filtered list also rules out further inspector lines.
    EXPECT_EQ(recorded.filter(QRegularExpression("^inspector ")), QStringList { "inspector Note small 1" })
        << qPrintable(recorded.join('\n'));
    // The inspector was opened before Record was pressed, so its command must not be in the
    // script.
    EXPECT_FALSE(recorded.contains("cmd inspector")) << qPrintable(recorded.join('\n'));
    EXPECT_EQ(recorded.filter(QRegularExpression("^excerpt ")).last(), "excerpt 1");
    EXPECT_EQ(recorded.last(), "test score t.cvcx");
    ASSERT_TRUE(QFileInfo::exists(QDir(folder).filePath("t.cvcx")));

    // replayed by the program on the same start score
    AppResult r = replay("t.script");
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 0) << qPrintable(r.out) << qPrintable(r.err);
    // The complete output is compared, so even a passing replay fails here if it prints one extra
    // message.
    EXPECT_EQ(r.out, "Start test: t.script\nTest t.script PASS\nTest scripts: total: 1, passed: 1\n");

    // the reference edited afterwards: its note no longer small, or another title
    const QString saved = QString::fromUtf8(readBytes(QDir(folder).filePath("t.cvcx")));
    // One occurrence means that the first edit below takes the small mark from the entered note
    // alone. Without this check, a replace that found nothing would leave the reference unchanged.
    ASSERT_EQ(saved.count("<small>1</small>"), 1);
    ASSERT_TRUE(saved.contains("<metaTag name=\"workTitle\">Long</metaTag>"));
    const struct {
        const char* from;
        const char* to;
    } edits[] = {
        { "<small>1</small>", "" },
        { "<metaTag name=\"workTitle\">Long</metaTag>", "<metaTag name=\"workTitle\">Edited</metaTag>" },
    };
    for (const auto& e : edits) {
        SCOPED_TRACE(e.from);
        // replace() changes the string it is called on, so it works on a copy. Each edit thus
        // starts from the reference as saved and the second run differs by its title only.
        ASSERT_TRUE(writeText(QDir(folder).filePath("t.cvcx"), QString(saved).replace(e.from, e.to)));
        r = replay("t.script");
        ASSERT_TRUE(r.finished);
        EXPECT_EQ(r.exitCode, 1) << qPrintable(r.out) << qPrintable(r.err);
        // The start and the end of the output are fixed, while the lines between them, which
        // describe the difference, are left free.
        EXPECT_TRUE(r.out.startsWith("Start test: t.script\nScoreTestScriptEntry: fail\n")) << qPrintable(r.out);
        EXPECT_TRUE(r.out.endsWith("Test t.script FAIL\nTest scripts: total: 1, passed: 0\n")) << qPrintable(r.out);
        EXPECT_TRUE(r.out.contains("Script::execute: operation failed:test score t.cvcx")) << qPrintable(r.out);
        // only the last step failed
        EXPECT_EQ(r.out.count("operation failed"), 1) << qPrintable(r.out);
    }
    // After the loop r holds the run with the edited title, so the output has to show both sides:
    // "Edited" from the reference and "Long" from the replayed score.
    EXPECT_TRUE(r.out.contains("Edited")) << qPrintable(r.out);
    EXPECT_TRUE(r.out.contains("Long")) << qPrintable(r.out);
}

// The scripts go to a folder F inside the test directory, one level below the scores, so that the
// recorded paths have to climb with "../".
class ScriptRecorderDock : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        QDir(dir.path()).mkpath("F");
        folder = path("F");
    }
    QString folder;
};

TEST_F(ScriptRecorderDock, RecordAndReplayFollowTheNameAndTheFolder)
{
    ASSERT_NE(window->openScore(writeScore("a.cvcx")), nullptr);
    RecorderDockDriver d(window.get());
    d.show(menuEntry("Script Recorder"));
    EXPECT_EQ(d.dock()->scriptDir(), QDir::homePath());
    d.chooseFolder(folder);
    EXPECT_EQ(d.folderLabel()->toolTip(), folder);
    ASSERT_TRUE(writeText(QDir(folder).filePath("old.script"), "init a.cvcx\n"));
    struct Case {
        const char* name;
        bool record;
        bool replay;
    };
    // No name allows neither button, the name of an existing script allows replay only, and a new
    // name allows recording only. The empty name has to come first, because typeName() sends no
    // keys for it and couldn't clear an earlier one.
    const Case cases[] = { { "", false, false }, { "old", false, true }, { "t", true, false } };
    for (const Case& c : cases) {
        d.typeName(c.name);
        EXPECT_EQ(d.record()->isEnabled(), c.record) << c.name;
        EXPECT_EQ(d.replay()->isEnabled(), c.replay) << c.name;
    }

    EXPECT_EQ(d.record()->text(), "Record");
    d.click(d.record());
    // The button's text has three states: "Record" before the first recording, "Stop recording"
    // during one and "Start recording" after it.
    EXPECT_EQ(d.record()->text(), "Stop recording");
    EXPECT_FALSE(d.replay()->isEnabled());
    EXPECT_FALSE(d.nameEdit()->isEnabled());
    const QString script = QDir(folder).filePath("t.script");
    // The init line is in the file while the recording is still running. Its path is relative to
    // the script's folder, so a.cvcx beside F becomes ../a.cvcx.
    EXPECT_EQ(lines(script), QStringList { "init ../a.cvcx" });
    d.click(d.record());
    EXPECT_EQ(d.record()->text(), "Start recording");
    EXPECT_EQ(lines(script), (QStringList { "init ../a.cvcx", "test score t.cvcx" }));
    EXPECT_TRUE(QFileInfo::exists(QDir(folder).filePath("t.cvcx")));
    // t.script exists now, so the name "t" has moved from the new-name case above to the
    // existing-script case: replay is allowed and recording is not.
    EXPECT_FALSE(d.record()->isEnabled());
    EXPECT_TRUE(d.replay()->isEnabled());
    EXPECT_TRUE(d.nameEdit()->isEnabled());

    // the first entry fails (the score is open already), the test still runs
    window->scores().first()->setMetaTag("workTitle", "Changed");
    StdoutCapture capture;
    d.click(d.replay());
    const QString out = capture.text();
    // Two entries fail: the init, and the score test, because the title changed above no longer
    // agrees with t.cvcx.
    EXPECT_EQ(out.count("Script::execute: operation failed:"), 2) << qPrintable(out);
    EXPECT_TRUE(out.contains("ScoreTestScriptEntry: fail")) << qPrintable(out);
}

TEST_F(ScriptRecorderDock, ALongFolderShowsItsEnd)
{
    // The repeated part has 26 characters, so eight of them and "end" make 211, meant to be more
    // than the label can show.
    const QString deep = folder + "/" + QString("a-rather-long-folder-name/").repeated(8) + "end";
    ASSERT_TRUE(QDir().mkpath(deep));
    RecorderDockDriver d(window.get());
    d.show(menuEntry("Script Recorder"));
    d.chooseFolder(deep);
    const QString shown = d.folderLabel()->text();
    // The text is shortened at its front and begins with an ellipsis, which keeps the last folder
    // readable. The tool tip still holds the full path.
    EXPECT_TRUE(shown.startsWith(QChar(0x2026))) << qPrintable(shown);
    EXPECT_TRUE(shown.endsWith("/end")) << qPrintable(shown);
    EXPECT_EQ(d.folderLabel()->toolTip(), deep);
    // cancelling keeps the folder
    ModalScript cancel({ chooseFiles({}) });
    // The button is clicked directly because chooseFolder() always answers with a folder, while
    // here the dialog gets an empty list.
    QTest::mouseClick(d.widget<QPushButton>("changeFolderButton"), Qt::LeftButton);
    EXPECT_EQ(d.dock()->scriptDir(), deep);
}

}  // namespace tst_scriptrecorder

namespace tst_scriptrecorder {

// Runs single inspector entries inside the test's own window, without starting the program as the
// recorder test above does.
class ScriptInspectorStep : public ViewRoad
{
protected:
    void TearDown() override
    {
        getAction("inspector")->setChecked(false);
        ViewRoad::TearDown();
    }
    // The entry passes through its text form, so serialize() and the parsing of a script line are
    // exercised together with the execution.
    bool run(const QString& line)
    {
        Script script;
        script.addFromLine(line);
        ScriptContext ctx(window.get());
        return script.execute(ctx);
    }

    // A note selected with the inspector shown; the entry that sets its
    // panel's "small" row, and the element that row changes.
    void noteShown(Note* n, std::unique_ptr<InspectorScriptEntry>* entry, const Element** target)
    {
        score->select(n);
        window->endCmd();
        getAction("inspector")->setChecked(false);
        getAction("inspector")->trigger();
        ASSERT_TRUE(QTest::qWaitFor([&]() { return window->inspector() && window->inspector()->currentPanel(); }, 5000));
        const std::vector<InspectorItem> items = window->inspector()->currentPanel()->items();
        const auto small = std::find_if(items.begin(), items.end(),
                                        [](const InspectorItem& i) { return i.property == Pid::SMALL; });
        ASSERT_NE(small, items.end());
        *target = n;
        // The row may change an ancestor of the selected note. Level 0 leaves the note itself as
        // the target, and level 1 moves to its parent.
        for (int i = 0; i < small->parentLevel; ++i) {
            *target = (*target)->parent();
        }
        *entry = std::make_unique<InspectorScriptEntry>((*target)->type(), Pid::SMALL, small->parentLevel, QVariant(true));
    }
};

TEST_F(ScriptInspectorStep, SetsTheValueThroughTheRowOfThePanelShown)
{
    ASSERT_TRUE(open(LongScore()));
    Note* n = note(20, 1);
    ASSERT_NE(n, nullptr);
    std::unique_ptr<InspectorScriptEntry> step;
    const Element* target = nullptr;
    noteShown(n, &step, &target);
    // noteShown() returns early when one of its assertions fails, and the entry is then still
    // null, so it is checked before use.
    ASSERT_NE(step, nullptr);
    ASSERT_FALSE(target->getProperty(Pid::SMALL).toBool());
    const InspectorScriptEntry& entry = *step;
    const int steps = score->undoStack()->doneCount();
    EXPECT_TRUE(run(entry.serialize())) << qPrintable(entry.serialize());
    EXPECT_TRUE(target->getProperty(Pid::SMALL).toBool());
    EXPECT_EQ(score->undoStack()->doneCount(), steps + 1);
    // a row the panel does not have
    EXPECT_FALSE(run(InspectorScriptEntry(target->type(), Pid::HAIRPIN_TYPE, 0, QVariant(1)).serialize()));
}

TEST_F(ScriptInspectorStep, WithoutAScoreItFailsAndSaysSo)
{
    ASSERT_TRUE(open(LongScore()));
    std::unique_ptr<InspectorScriptEntry> entry;
    const Element* target = nullptr;
    noteShown(note(20, 1), &entry, &target);
    ASSERT_NE(entry, nullptr);
    // a hidden inspector keeps the panel it showed when the score closes
    getAction("inspector")->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&]() { return !window->inspector()->isVisible(); }, 5000));
    window->removeTab(0);
    // The score is closed with its tab, so the fixture's pointer is cleared and nothing later can
    // follow it.
    score = nullptr;
    ASSERT_TRUE(window->scores().isEmpty());
    // A panel is still present, so the failure below comes from the missing score and not from a
    // missing panel.
    ASSERT_NE(window->inspector()->currentPanel(), nullptr);
    // The log starts after all the preparation, so the one message compared below comes from
    // running the entry.
    MessageLog log;
    EXPECT_FALSE(run(entry->serialize()));
    EXPECT_EQ(log.list().join('\n').toStdString(), "InspectorScriptEntry: no score!");
}

}  // namespace tst_scriptrecorder
