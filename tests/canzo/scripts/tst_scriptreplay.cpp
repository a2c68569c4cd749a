// Test scripts replayed against the real window: each kind of step, the
// failures and their log on standard output.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <QDir>
#include <QString>
#include <QStringList>

#include "cantovia.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "modalscript.h"
#include "canzo/scorefiles.h"
#include "model/segment.h"
#include "shortcut.h"
#include "text/stafftext.h"
#include "canzo/windowtest.h"
#include "palette/palettepanel.h"
#include "palette/palettetree.h"
#include "palette/paletteworkspace.h"
#include "scripts/script.h"
#include "scripts/scriptcontext.h"
#include "scripts/scriptrecorder.h"
#include "canzo/scripts/stafftextpalette.h"
#include "canzo/scripts/stdoutcapture.h"

namespace tst_scriptreplay {

using namespace Cv;
using namespace CvTest;

// Runs script lines against the test window and checks the return value, the exact log on standard
// output and the state left in the window. The helper run builds a Script from lines, gives it a
// context based in the test's folder and captures what execute logs. Scores stay open after a
// script, so the tests that loop over cases close them before the next one. The later tests cover
// palette steps on a selected chord, whole script files run through the window, and the absence of
// the recorder.
class ScriptReplay : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // entries resolve property names with its elements, as after start-up
        Cantovia::makePaletteScore();
        writeScore("a.cvcx");
        // Differs from a.cvcx in the title alone, so a comparison of the two has one known
        // difference.
        ASSERT_TRUE(writeText(path("b.cvcx"), scoreXml({ "Flute" }, false, "Other")));
        ASSERT_TRUE(writeText(path("parts.cvcx"), scoreXml({ "Flute", "Oboe" }, true)));
    }
    // Runs the lines as a script in the test's folder; what it logged.
    bool run(const QStringList& lines, bool stopOnError, QString* out)
    {
        Script script;
        for (const QString& l : lines) {
            script.addFromLine(l);
        }
        ScriptContext ctx(window.get());
        // Names such as "init a.cvcx" are looked up from this directory.
        ctx.setCwd(QDir(dir.path()));
        ctx.setStopOnError(stopOnError);
        // Starts after the lines were read, so the output holds what executing them prints and not
        // messages from parsing.
        StdoutCapture capture;
        const bool ok = script.execute(ctx);
        // Has to come before text(), which ends the capture; log lines still buffered would
        // otherwise miss it.
        ctx.execLog().flush();
        *out = capture.text();
        return ok;
    }
    QString current() const
    {
        // Goes through the master score because the current score may be a part. Without a current
        // score the name is empty.
        return window->currentScore() ? window->currentScore()->masterScore()->fileInfo().fileName() : QString();
    }
    static Element* firstChordRest(Score* s)
    {
        Segment* seg = s->firstMeasure()->first(SegmentType::ChordRest);
        // Null when the first measure has no chord or rest segment; element 0 is the one on the
        // first track.
        return seg ? seg->element(0) : nullptr;
    }
    QString failed(const QString& line) const { return "Script::execute: operation failed:" + line + "\n"; }
};

TEST_F(ScriptReplay, StepsAndTheirFailures)
{
    struct Case {
        const char* name;
        QStringList lines;
        bool stopOnError;
        bool ok;
        QString out;
        // May be empty, for cases where result and output say enough.
        std::function<void()> check;
    };
    const QString failingInit = failed("init missing.cvcx");
    // With stopOnError off, the steps after a failure still run, but the result stays false.
    // Opening a score twice fails, yet leaves that score current: after a, b, a there are two
    // scores and a.cvcx is in front. The failure line is written from the entry, not from the
    // source line, so "palette Nonesuch" is reported as "palette invalid".
    const Case cases[] = {
        { "empty", {}, true, true, "", [&]() { EXPECT_TRUE(window->scores().isEmpty()); } },
        { "stop at the first failure", { "init missing.cvcx", "init a.cvcx" }, true, false, failingInit,
          [&]() { EXPECT_TRUE(window->scores().isEmpty()); } },
        { "every entry runs", { "init missing.cvcx", "init a.cvcx" }, false, false, failingInit,
          [&]() { EXPECT_EQ(current(), "a.cvcx"); } },
        { "a score already open", { "init a.cvcx", "init b.cvcx", "init a.cvcx" }, true, false,
          failed("init a.cvcx"), [&]() {
              EXPECT_EQ(window->scores().size(), 2);
              EXPECT_EQ(current(), "a.cvcx");
          } },
        { "a command no action has", { "init a.cvcx", "cmd no-such-command" }, true, false,
          failed("cmd no-such-command"), nullptr },
        { "equal reference", { "init a.cvcx", "test score a.cvcx" }, true, true, "", nullptr },
        { "no current score", { "test score a.cvcx" }, true, false,
          "ScoreTestScriptEntry: no current score\n" + failed("test score a.cvcx"), nullptr },
        { "missing reference", { "init a.cvcx", "test score none.cvcx" }, true, false,
          "reference score loaded with errors: " + path("none.cvcx") + "\n" + failed("test score none.cvcx"),
          nullptr },
        { "a part tab", { "init parts.cvcx", "excerpt 2" }, true, true, "", [&]() {
              ASSERT_NE(window->currentScore(), nullptr);
              const QList<Score*> l = window->currentScore()->masterScore()->scoreList();
              EXPECT_EQ(l.indexOf(window->currentScore()), 2);
          } },
        { "an inspector step without a panel", { "init a.cvcx", "inspector Chord small 1" }, true, false,
          failed("inspector Chord small 1"), nullptr },
        { "a palette type without cells", { "init a.cvcx", "palette Fermata" }, true, false,
          failed("palette Fermata"), nullptr },
        { "an unknown type", { "init a.cvcx", "palette Nonesuch" }, true, false, failed("palette invalid"), nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModalScript boxes;
        QString out;
        EXPECT_EQ(run(c.lines, c.stopOnError, &out), c.ok);
        // The whole output is compared, so a script that succeeds must print nothing.
        EXPECT_EQ(out, c.out);
        if (c.check) {
            c.check();
        }
        scriptTestMode = true;
        // A score left open would make the next case's "init a.cvcx" fail, as the case "a score
        // already open" shows.
        while (!window->scores().isEmpty()) {
            window->removeTab(0);
        }
        scriptTestMode = false;
    }
}

TEST_F(ScriptReplay, ADifferentReferenceLogsTheDifferingRuns)
{
    QString out;
    EXPECT_FALSE(run({ "init a.cvcx", "test score b.cvcx" }, true, &out));
    // Only the first and last lines are fixed here; the differing lines between them are checked
    // by the words they contain.
    ASSERT_TRUE(out.startsWith("ScoreTestScriptEntry: fail\n")) << qPrintable(out);
    EXPECT_TRUE(out.endsWith("\n" + failed("test score b.cvcx"))) << qPrintable(out);
    // the differing title lines, nothing of the equal rest
    EXPECT_TRUE(out.contains("Piece")) << qPrintable(out);
    EXPECT_TRUE(out.contains("Other")) << qPrintable(out);
    // The instrument name is the same in both files, so finding it would mean that equal lines
    // were logged too.
    EXPECT_FALSE(out.contains("Flute")) << qPrintable(out);
}

TEST_F(ScriptReplay, PaletteStepsApplyTheCellTheirPropertiesName)
{
    useStaffTextPalette(window.get(), false);
    struct Case {
        const char* line;
        bool ok;
        QString added;  // the staff text the chord got
    };
    // Without properties the first cell of the type is applied, which is "A". The escaped
    // "B&#032;b" has to match the cell text "B b". No cell has the text "C", so the step fails and
    // the chord gets nothing.
    const Case cases[] = {
        { "palette StaffText", true, "A" },
        { "palette StaffText text B&#032;b", true, "B b" },
        { "palette StaffText text C", false, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        MasterScore* s = window->openScore(path("a.cvcx"));
        ASSERT_NE(s, nullptr);
        // The palette step is applied to the selection, and the script line itself opens no score,
        // so both are prepared here.
        s->select(firstChordRest(s));
        QString out;
        EXPECT_EQ(run({ c.line }, true, &out), c.ok);
        QStringList texts;
        for (Segment* seg = s->firstMeasure()->first(SegmentType::ChordRest); seg;
             seg = seg->next(SegmentType::ChordRest)) {
            for (Element* e : seg->annotations()) {
                if (e->type() == ElementType::STAFF_TEXT) {
                    texts << static_cast<StaffText*>(e)->xmlText();
                }
            }
        }
        // Comparing the whole list also rules out a second staff text.
        EXPECT_EQ(texts, c.added.isEmpty() ? QStringList() : QStringList { c.added });
        scriptTestMode = true;
        // The next case opens a.cvcx from disk again, without the text just added.
        window->removeTab(0);
        scriptTestMode = false;
    }
}

// The command line's run of script files: each starts without open scores
// (the second may open the first one's score again), and the run leaves none.
TEST_F(ScriptReplay, ARunOfScriptFilesLeavesNoScoreOpen)
{
    // The scripts name their scores by full path, so they don't depend on a working directory.
    ASSERT_TRUE(writeText(path("first.script"), "init " + path("a.cvcx") + "\n"));
    // Opens a.cvcx again, which would fail if the first script's score were still open.
    ASSERT_TRUE(writeText(path("second.script"), "init " + path("a.cvcx") + "\ninit " + path("b.cvcx") + "\n"));
    StdoutCapture capture;
    // capture.text() is evaluated only if the expectation fails; otherwise the capture ends with
    // the test.
    EXPECT_TRUE(window->runTestScripts({ path("first.script"), path("second.script") })) << qPrintable(capture.text());
    EXPECT_TRUE(window->scores().isEmpty());
    EXPECT_EQ(window->currentScore(), nullptr);
}

// The first expectation is the premise for the others: where unstable() is false, the recorder's
// action, object, widget and menu entry must all be missing.
TEST_F(ScriptReplay, AReleaseBuildHasNoRecorder)
{
    EXPECT_FALSE(Cantovia::unstable());
    EXPECT_EQ(getAction("toggle-script-recorder"), nullptr);
    EXPECT_EQ(window->getScriptRecorder(), nullptr);
    EXPECT_EQ(window->scriptRecorderWidget(), nullptr);
    EXPECT_EQ(menuEntry("Script Recorder"), nullptr);
}

}  // namespace tst_scriptreplay
