// Plugins run by the real program from the command line and from job files.

#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>

#include "canzo/apprun.h"
#include "canzo/bandscores.h"
#include "canzo/scorefiles.h"

namespace tst_pluginrun {

using CvTest::AppHome;
using CvTest::AppResult;

// Every test starts with a one-flute score, a working plugin, a QML file that is no plugin, and a
// settings file that names the folder mine as the plugin folder. The tests then start the program
// through home.run and judge it from outside, by exit code, error text and written files.
class PluginCommandLine : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CvTest::writeText(home.path("in.cvcx"), CvTest::scoreXml({ "Flute" }, false, "Before")));
        QDir(home.path()).mkpath("mine");
        // The new title carries the measure count, so "Changed 1" shows that the plugin ran with
        // the loaded score as curScore.
        ASSERT_TRUE(CvTest::writeText(home.path("mine/settitle.qml"),
            "import QtQuick 2.0\nimport Cantovia 3.0\nCantovia {\n"
            "onRun: curScore.setMetaTag(\"workTitle\", \"Changed \" + curScore.nmeasures)\n}\n"));
        // This is valid QML with a plain Item at its root, so it is refused for its root type and
        // not for a syntax error.
        ASSERT_TRUE(CvTest::writeText(home.path("mine/noplugin.qml"), "import QtQuick 2.0\nItem {}\n"));
        QDir(home.path()).mkpath("config/Cantovia");
        // In the ini file the backslash separates subgroups, so this is the key
        // application/paths/myPlugins. It lets a bare plugin name be found in mine.
        ASSERT_TRUE(CvTest::writeText(home.settingsFile(),
                                      "[application]\npaths\\myPlugins=" + home.path("mine") + "\n"));
    }
    QString outText() const { return QString::fromUtf8(CvTest::readBytes(home.path("out.cvcx"))); }

    AppHome home;
};

TEST_F(PluginCommandLine, PluginChangesTheConvertedScore)
{
    // The bare name goes through the plugin folder of the settings, the full path does not. Both
    // must give the same result.
    for (const QString& name : { QString("settitle.qml"), home.path("mine/settitle.qml") }) {
        // Without this the output of the first round could pass for that of the second.
        QFile::remove(home.path("out.cvcx"));
        const AppResult r = home.run({ "-p", name, "-o", home.path("out.cvcx"), home.path("in.cvcx") });
        ASSERT_TRUE(r.finished) << qPrintable(name);
        EXPECT_EQ(r.exitCode, 0) << qPrintable(r.err);
        EXPECT_TRUE(outText().contains("<metaTag name=\"workTitle\">Changed 1</metaTag>")) << qPrintable(outText());
    }
    // the changed score reads back and saves again unchanged
    const AppResult again = home.run({ "-o", home.path("again.cvcx"), home.path("out.cvcx") });
    EXPECT_EQ(again.exitCode, 0) << qPrintable(again.err);
    EXPECT_TRUE(QString::fromUtf8(CvTest::readBytes(home.path("again.cvcx")))
                    .contains("<metaTag name=\"workTitle\">Changed 1</metaTag>"));
}

TEST_F(PluginCommandLine, JobFilePluginChangesTheScore)
{
    // The job file asks for the same conversion as the command line, with the plugin named per
    // job.
    CvTest::writeText(home.path("job.json"),
        QString("[{\"in\": \"%1\", \"out\": \"%2\", \"plugin\": \"settitle.qml\"}]")
            .arg(home.path("in.cvcx"), home.path("out.cvcx")));
    const AppResult r = home.run({ "-j", home.path("job.json") });
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 0) << qPrintable(r.err);
    EXPECT_TRUE(outText().contains("<metaTag name=\"workTitle\">Changed 1</metaTag>")) << qPrintable(outText());
}

// A plugin that cannot be loaded must fail the whole conversion, by exit code and by leaving no
// output, rather than write the score unchanged.
TEST_F(PluginCommandLine, FileThatIsNoPluginFails)
{
    const AppResult r = home.run({ "-p", "noplugin.qml", "-o", home.path("out.cvcx"), home.path("in.cvcx") });
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("cannot load plugin <noplugin.qml>")) << qPrintable(r.err);
    EXPECT_FALSE(QFile::exists(home.path("out.cvcx")));

    // The first run left no out.cvcx, so the check after this run speaks for the job file alone.
    CvTest::writeText(home.path("job.json"), QString("[{\"in\": \"%1\", \"out\": \"%2\", \"plugin\": \"noplugin.qml\"}]")
                                                 .arg(home.path("in.cvcx"), home.path("out.cvcx")));
    const AppResult j = home.run({ "-j", home.path("job.json") });
    EXPECT_EQ(j.exitCode, 1) << qPrintable(j.err);
    EXPECT_FALSE(QFile::exists(home.path("out.cvcx")));
}

TEST_F(PluginCommandLine, CursorFillsAnEmptyScore)
{
    ASSERT_TRUE(CvTest::writeText(home.path("empty.cvcx"), CvTest::bandScoreXml(1, 4, true)));
    // The loop has no call that moves the cursor, so addNote itself must step on by the eighth set
    // before. Eight eighths fill a measure, and 32 fill the four.
    ASSERT_TRUE(CvTest::writeText(home.path("mine/fill.qml"),
        "import QtQuick 2.0\nimport Cantovia 3.0\nCantovia {\n"
        "onRun: { var c = curScore.newCursor(); c.rewind(Cursor.SCORE_START); c.setDuration(1, 8);\n"
        "  for (var i = 0; i < 32; ++i) c.addNote(60 + i % 8) }\n}\n"));
    const AppResult r = home.run({ "-p", "fill.qml", "-o", home.path("out.cvcx"), home.path("empty.cvcx") });
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 0) << qPrintable(r.err);
    // the written score reads back and saves again with the 32 eighths in order
    const AppResult again = home.run({ "-o", home.path("again.cvcx"), home.path("out.cvcx") });
    EXPECT_EQ(again.exitCode, 0) << qPrintable(again.err);
    for (const char* name : { "out.cvcx", "again.cvcx" }) {
        SCOPED_TRACE(name);
        const QString text = QString::fromUtf8(CvTest::readBytes(home.path(name)));
        QStringList pitches;
        // The dot must match line ends because a chord spans several lines. The lazy parts keep a
        // match within one chord and take its first pitch.
        QRegularExpression chord("<Chord>.*?<durationType>(\\w+)</durationType>.*?<pitch>(\\d+)</pitch>.*?</Chord>",
                                 QRegularExpression::DotMatchesEverythingOption);
        for (auto it = chord.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            pitches.append(m.captured(1) + " " + m.captured(2));
        }
        QStringList expected;
        // The pitches run from 60 to 67 and start again in each measure: i = 9 gives 60 + 1 = 61.
        for (int i = 0; i < 32; ++i) {
            expected.append(QString("eighth %1").arg(60 + i % 8));
        }
        EXPECT_EQ(pitches, expected);
        // No rest left and still four measures means the notes replaced the empty content and did
        // not add measures behind it.
        EXPECT_FALSE(text.contains("<Rest>")) << qPrintable(text);
        EXPECT_EQ(text.count("<Measure>"), 4);
    }
}

}  // namespace tst_pluginrun
