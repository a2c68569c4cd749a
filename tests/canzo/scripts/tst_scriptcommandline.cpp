// The real program's test run: --run-test-script with several scripts,
// their exit code, each script's start and result, the failures and the
// summary on standard output.

#include <gtest/gtest.h>

#include <QDir>
#include <QString>
#include <QStringList>

#include "canzo/apprun.h"
#include "canzo/scorefiles.h"

namespace tst_scriptcommandline {

using namespace CvTest;

class ScriptCommandLine : public ::testing::Test
{
protected:
    void SetUp() override
    {
        home.returningUser();
        // the program runs in home: relative paths of scripts start there
        ASSERT_TRUE(writeText(home.path("home/a.cvcx"), scoreXml({ "Flute" }, false)));
        ASSERT_TRUE(writeText(home.path("home/ref.cvcx"), scoreXml({ "Flute" }, false)));
        ASSERT_TRUE(writeText(home.path("home/b.cvcx"), scoreXml({ "Flute" }, false, "Other")));
        ASSERT_TRUE(QDir(home.path("home")).mkpath("scripts"));
        // beside the script lie a different score of the same name and no
        // reference: the script passes only when read from home
        ASSERT_TRUE(writeText(home.path("home/scripts/a.cvcx"), scoreXml({ "Oboe" }, false)));
        ASSERT_TRUE(writeText(home.path("home/scripts/pass.script"), "init a.cvcx\ntest score ref.cvcx\n"));
        ASSERT_TRUE(writeText(home.path("home/scripts/fail.script"), "init a.cvcx\ntest score b.cvcx\n"));
    }
    AppHome home;
};

TEST_F(ScriptCommandLine, EndsOneWhenAScriptFailsAndPrintsEachFailure)
{
    const QString failure = "Script::execute: operation failed:test score b.cvcx\n";
    const auto start = [](const char* script) { return QString("Start test: %1\n").arg(script); };
    const auto result = [](const char* script, bool pass) {
        return QString("Test %1 %2\n").arg(script, pass ? "PASS" : "FAIL");
    };
    const auto summary = [](int total, int passed) {
        return QString("Test scripts: total: %1, passed: %2\n").arg(total).arg(passed);
    };
    const char* pass = "scripts/pass.script";
    const char* fail = "scripts/fail.script";
    const char* none = "scripts/none.script";
    struct Case {
        QStringList scripts;
        int exitCode;
        QStringList printed;  // in order; for a run without failures the whole output
    };
    const Case cases[] = {
        // the second run opens a.cvcx again: the scores were closed
        { { pass, pass }, 0, { start(pass), result(pass, true), start(pass), result(pass, true), summary(2, 2) } },
        { { pass, fail },
          1,
          { start(pass), result(pass, true), start(fail), "ScoreTestScriptEntry: fail\n", failure,
            result(fail, false), summary(2, 1) } },
        { { fail, fail },
          1,
          { start(fail), failure, result(fail, false), start(fail), failure, result(fail, false), summary(2, 0) } },
        { { none, pass },
          1,
          { start(none), none, result(none, false), start(pass), result(pass, true), summary(2, 1) } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.scripts.join(' ')));
        const AppResult r = home.run(QStringList { "--run-test-script" } + c.scripts, 60000);
        ASSERT_TRUE(r.finished) << qPrintable(r.err);
        EXPECT_EQ(r.exitCode, c.exitCode) << qPrintable(r.out) << qPrintable(r.err);
        if (c.exitCode == 0) {
            EXPECT_EQ(r.out, c.printed.join(QString()));
        }
        int from = 0;
        for (const QString& p : c.printed) {
            const int at = r.out.indexOf(p, from);
            EXPECT_GE(at, 0) << qPrintable(p) << " in\n" << qPrintable(r.out);
            from = at < 0 ? from : at + p.size();
        }
        // the summary ends the output
        EXPECT_TRUE(r.out.endsWith(c.printed.back())) << qPrintable(r.out);
    }
}

}  // namespace tst_scriptcommandline
