// The real program's test run: --run-test-script with several scripts,
// their exit code and the failures on standard output.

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
    struct Case {
        QStringList scripts;
        int exitCode;
        QStringList printed;  // in order
    };
    const Case cases[] = {
        // the second run opens a.cvcx again: the scores were closed
        { { "scripts/pass.script", "scripts/pass.script" }, 0, {} },
        { { "scripts/pass.script", "scripts/fail.script" }, 1, { "ScoreTestScriptEntry: fail\n", failure } },
        { { "scripts/fail.script", "scripts/fail.script" }, 1, { failure, failure } },
        { { "scripts/none.script", "scripts/pass.script" }, 1, { "scripts/none.script" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.scripts.join(' ')));
        const AppResult r = home.run(QStringList { "--run-test-script" } + c.scripts, 60000);
        ASSERT_TRUE(r.finished) << qPrintable(r.err);
        EXPECT_EQ(r.exitCode, c.exitCode) << qPrintable(r.out) << qPrintable(r.err);
        if (c.printed.isEmpty()) {
            EXPECT_EQ(r.out, "");
        }
        int from = 0;
        for (const QString& p : c.printed) {
            const int at = r.out.indexOf(p, from);
            EXPECT_GE(at, 0) << qPrintable(p) << " in\n" << qPrintable(r.out);
            from = at < 0 ? from : at + p.size();
        }
    }
}

}  // namespace tst_scriptcommandline
