// The command line of the real program: versions, value checks, messages and
// exit statuses; and what the options leave in the run-wide settings.

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "appglobals.h"
#include "apprun.h"
#include "cantoviaapplication.h"
#include "prefs/preferences.h"
#include "scorefiles.h"
#include "settingsfolder.h"

namespace tst_commandline {

using namespace Cv;

// Starts the real program in a home folder of its own and checks the two version options. The
// short form writes one exact line to standard output. The long form writes to standard error and
// leaves no files in the home.
TEST(CommandLineVersion, ShortAndLongForms)
{
    CvTest::AppHome home;
    const CvTest::AppResult v = home.run({ "-v" });
    EXPECT_EQ(v.exitCode, 0);
    EXPECT_EQ(v.out, "Cantovia3 3.6.2\n");

    // the long form stops before the start-up: no settings, no data folder
    const CvTest::AppResult lv = home.run({ "--long-version", "-o", "x.pdf" });
    EXPECT_EQ(lv.exitCode, 0);
    // The pattern is anchored at both ends, so any further message on standard error fails the
    // test. The build is matched by its form, seven hexadecimal digits, because it changes from
    // build to build.
    EXPECT_TRUE(QRegularExpression("^Cantovia: Music Score Editor; Version 3\\.6\\.2; Build [0-9a-f]{7}\n$")
                .match(lv.err).hasMatch()) << qPrintable(lv.err);
    EXPECT_TRUE(lv.out.isEmpty());
    EXPECT_FALSE(QFile::exists(home.settingsFile()));
    EXPECT_FALSE(QFile::exists(home.dataFolder()));
}

TEST(CommandLineFailures, MessagesAndStatus)
{
    CvTest::AppHome home;
    // Each row is one run of the program. Rows that end in "--diff" and a single score use the
    // comparison check to stop a run that would otherwise go on after its warning.
    const struct {
        QStringList args;
        const char* err;     // standard error contains this
        bool help;           // the help text is printed
    } cases[] = {
        { { "--no-such-option" }, "no-such-option", false },
        { { "-o" }, "Missing value after '-o'", false },
        { { "-a", "" }, "", true },
        { { "-o", "" }, "", true },
        { { "-p", "" }, "", true },
        { { "-r", "" }, "", true },
        { { "-T", "" }, "", true },
        { { "-x", "" }, "", true },
        { { "-D", "" }, "", true },
        { { "-S", "" }, "", true },
        { { "-c", "" }, "", true },
        { { "-M", "" }, "", true },
        { { "-b", "" }, "", true },
        { { "-P" }, "", true },
        { { "--score-media", "-P" }, "", true },
        { { "-j", "" }, "json file name missing\n", true },
        { { "--diff", "a.cvcx" }, "Only two scores are needed for performing a comparison\n", false },
        { { "--raw-diff", "a.cvcx", "b.cvcx", "c.cvcx" }, "Only two scores are needed for performing a comparison\n",
          false },
        { { "--run-test-script", "--diff", "a", "b" }, "--run-test-script is incompatible with --diff and --raw-diff\n",
          false },
        { { "--run-test-script" }, "Please specify scripts to execute\n", false },
        { { "--save-online" }, "Must specify at least one score to save online.\n", false },
        // a value that is no number is reported and the run goes on (to the comparison check here)
        { { "-T", "abc", "--diff", "a" }, "Trim margin value 'abc' not recognized, so no trimming will be done.\n", false },
        { { "-r", "high", "--diff", "a" },
          "PNG resolution value 'high' not recognized, using default setting from preferences instead.\n", false },
        { { "-x", "big", "--diff", "a" },
          "GUI scaling value 'big' not recognized, so the values detected by Qt are taken.\n", false },
        { { "-D", "many", "--diff", "a" }, "DPI value 'many' not recognized, so the values detected by Qt are taken.\n",
          false },
        { { "-b", "fast", "--diff", "a" },
          "MP3 bitrate value 'fast' not recognized, using default setting from preferences instead.\n", false },
    };
    for (const auto& c : cases) {
        const CvTest::AppResult r = home.run(c.args);
        const QString what = c.args.join(' ');
        EXPECT_EQ(r.exitCode, 1) << qPrintable(what);
        EXPECT_TRUE(r.err.contains(c.err)) << qPrintable(what) << ": " << qPrintable(r.err);
        // Compared as equal and not just as true, so a row with help set to false also fails when
        // the help text does turn up.
        EXPECT_EQ(r.out.contains("Usage:"), c.help) << qPrintable(what) << ": " << qPrintable(r.out);
    }
    // "-j" prints its own line before the help
    EXPECT_TRUE(home.run({ "-j", "" }).err.startsWith("json file name missing\n"));
}

TEST(CommandLineFailures, PartsExportIsAcceptedWithAnOutputFile)
{
    CvTest::AppHome home;
    const CvTest::AppResult r = home.run({ "-o", "out.pdf", "-P", "a.cvcx" });
    // The counterpart of the "-P" rows above, which print the help because no output file is
    // given. The score named here was never written, so the exit status is not checked, only that
    // the options were accepted.
    EXPECT_FALSE(r.out.contains("Usage:")) << qPrintable(r.out);
}

// The help names the exit statuses and the job files' form, and what it
// says of them is what the runs do.
TEST(CommandLineHelp, SaysWhatTheRunsWithoutAWindowDo)
{
    CvTest::AppHome home;
    const CvTest::AppResult help = home.run({ "--help" });
    ASSERT_EQ(help.exitCode, 0) << qPrintable(help.err);
    // The help is wrapped and indented. simplified() turns every run of white space into one
    // space, so a sentence is found even where a line break falls inside it.
    const QString text = QString(help.out).simplified();
    for (const char* said : {
             "ends with exit status 0 on success and 1 on failure",
             "An unknown option or a missing value ends it with status 1",
             "A job file (-j) is a JSON array of objects with the keys \"in\" (the score file),",
             "[\"prefix\", \"suffix\"] pairs, each writing every part score as prefix, part title and suffix; "
             "a folder the prefix names is made) and \"plugin\" (a plugin run on the score first)",
             "the first that fails ends the run with status 1",
             "--score-parts Generate parts data for the given score and export the data to a single JSON file, "
             "print it to stdout",
         }) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(said))) << said << "\n" << qPrintable(help.out);
    }
    EXPECT_FALSE(text.contains("separate cvcz files")) << qPrintable(help.out);

    // A score the program can read, used as the input that works. none.cvcx is never written and
    // serves as the input that fails.
    ASSERT_TRUE(CvTest::writeText(home.path("in.cvcx"), CvTest::scoreXml({ "Flute" }, false)));
    // status 0 on success, 1 on failure and for a wrong option
    EXPECT_EQ(home.run({ "-o", home.path("out.cvcx"), home.path("in.cvcx") }).exitCode, 0);
    EXPECT_EQ(home.run({ "-o", home.path("out.cvcx"), home.path("none.cvcx") }).exitCode, 1);
    EXPECT_EQ(home.run({ "--no-such-option" }).exitCode, 1);
    // the first failing job ends the run: the one after it is not done
    ASSERT_TRUE(CvTest::writeText(home.path("job.json"),
                                  QString("[{\"in\": \"%1\", \"out\": \"%2\"}, {\"in\": \"%3\", \"out\": \"%4\"}]")
                                      .arg(home.path("none.cvcx"), home.path("first.cvcx"), home.path("in.cvcx"),
                                           home.path("second.cvcx"))));
    EXPECT_EQ(home.run({ "-j", home.path("job.json") }).exitCode, 1);
    // The second job has the same input that was converted with status 0 above, so it would have
    // worked on its own. Its missing output therefore shows that the run stopped at the first job.
    EXPECT_FALSE(QFile::exists(home.path("second.cvcx")));
}

// What the options leave behind, parsed in this process (no hand-over
// without an application object).
TEST(CommandLineValues, NumbersAndTheirFallbacks)
{
    // the run-wide values go back as they were: later tests of this process export with them
    struct Restore {
        // The members copy the globals when the object is made, and the destructor writes them
        // back on every way out of the test, an early return included.
        int trim = trimMargin;
        double dpi = userDPI;
        double scaling = guiScaling;
        ~Restore()
        {
            trimMargin = trim;
            userDPI = dpi;
            guiScaling = scaling;
        }
    } restore;
    CvTest::SettingsFolder dir;
    // The path and the format have to be set before a QSettings object is made without arguments.
    // From then on the preferences read and write below the test's folder instead of the user's
    // own settings.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    QSettings::setDefaultFormat(QSettings::IniFormat);
    Cv::preferences.init(false);

    CantoviaApplication::parseCommandLine({ "cantovia", "-T", "abc" }, nullptr);
    // -1 stands for no trimming, as opposed to 0, which is a valid margin. "abc" therefore gives
    // -1, and "0" below is kept as 0.
    EXPECT_EQ(trimMargin, -1);
    CantoviaApplication::parseCommandLine({ "cantovia", "-T", "0" }, nullptr);
    EXPECT_EQ(trimMargin, 0);

    CantoviaApplication::parseCommandLine({ "cantovia", "-D", "103", "-x", "1.5" }, nullptr);
    EXPECT_DOUBLE_EQ(userDPI, 103.0);
    EXPECT_DOUBLE_EQ(guiScaling, 1.5);
    // The call before left 103 and 1.5 behind, so the zeros checked next prove that a bad value
    // resets the setting and does not just leave the old one.
    CantoviaApplication::parseCommandLine({ "cantovia", "-D", "wide", "-x", "big" }, nullptr);
    EXPECT_DOUBLE_EQ(userDPI, 0.0);
    EXPECT_DOUBLE_EQ(guiScaling, 0.0);

    // -r holds for this run only: the settings file does not get it
    const CommandLineParseResult r =
        CantoviaApplication::parseCommandLine({ "cantovia", "-r", "300", "a.cvcx", "b.cvcx" }, nullptr);
    // The program name, the option and its value are taken out, and the two score names remain in
    // their order.
    EXPECT_EQ(r.argv, QStringList({ "a.cvcx", "b.cvcx" }));
    EXPECT_FALSE(r.exit);
    EXPECT_EQ(preferences.getString("export/png/resolution"), "300");
    EXPECT_FALSE(QSettings().contains("export/png/resolution"));
}

// Runs that need no window find one without a display: the offscreen
// platform is taken when no display is named and no platform chosen.
TEST(CommandLineWithoutDisplay, ConverterRunsNeedNoDisplay)
{
    const struct {
        QStringList args;
        // The expected answer. Letters in a cluster count up to the first one that takes a value,
        // and the rest of the cluster is that value: "-fo" contains the option o, but in "-cout"
        // the letter c takes "out". After "--" nothing is an option any more, so "-o" there is a
        // file name.
        bool converter;
    } cases[] = {
        { { "-o", "out.pdf", "in.cvcx" }, true },
        { { "--export-to=out.pdf", "in.cvcx" }, true },
        { { "-fo", "out.pdf", "in.cvcx" }, true },
        { { "-j", "job.json" }, true },
        { { "--score-meta", "in.cvcx" }, true },
        { { "--help" }, true },
        { { "-h" }, true },
        { { "--version" }, true },
        { { "-v" }, true },
        { { "--run-test-script", "a.script" }, true },
        { { "-p", "colornotes.qml", "in.cvcx" }, true },
        { { "-fp", "colornotes.qml", "in.cvcx" }, true },
        { { "--plugin=colornotes.qml", "in.cvcx" }, true },
        { { "-E", "x.caxt" }, true },
        { { "--diff", "a.cvcx", "b.cvcx" }, true },
        { { "--raw-diff", "a.cvcx", "b.cvcx" }, true },
        { { "--source-update", "a.cvcx", "{}" }, true },
        { { "--save-online", "a.cvcx" }, true },
        { { "-cp", "in.cvcx" }, false },  // "p" is the config folder, not -p
        { { "in.cvcx" }, false },
        { { "-n" }, false },
        { { "-S", "jazz.cvss", "in.cvcx" }, false },
        { { "-cout", "in.cvcx" }, false },  // "out" is the config folder, not -o
        { { "--", "-o" }, false },
    };
    for (const auto& c : cases) {
        // The arguments are given without the program name, unlike those for parseCommandLine(),
        // which start with it.
        EXPECT_EQ(CantoviaApplication::isConverterRun(c.args), c.converter) << qPrintable(c.args.join(' '));
    }

    CvTest::AppHome home;
    ASSERT_TRUE(CvTest::writeText(home.path("in.cvcx"), CvTest::scoreXml({ "Flute" }, false)));
    const QProcessEnvironment env = home.displaylessEnvironment();
    // All runs below share the environment without a display, so each of them depends on the
    // program choosing the offscreen platform by itself.
    const auto run = [&](const QStringList& args) { return home.run(args, 60000, env); };
    const CvTest::AppResult help = run({ "--help" });
    EXPECT_EQ(help.exitCode, 0) << qPrintable(help.err);
    EXPECT_TRUE(help.out.contains("--export-to")) << qPrintable(help.out);
    const CvTest::AppResult version = run({ "--version" });
    EXPECT_EQ(version.exitCode, 0) << qPrintable(version.err);
    EXPECT_EQ(version.out, "Cantovia3 3.6.2\n");
    const CvTest::AppResult pdf = run({ "-o", home.path("out.pdf"), home.path("in.cvcx") });
    EXPECT_EQ(pdf.exitCode, 0) << qPrintable(pdf.err);
    EXPECT_FALSE(pdf.err.contains("display")) << qPrintable(pdf.err);
    // A PDF file begins with these four characters. The check shows that a document was really
    // written, which exit status 0 alone would not.
    EXPECT_TRUE(CvTest::readBytes(home.path("out.pdf")).startsWith("%PDF")) << qPrintable(pdf.err);

    // test scripts and a comparison, the runs of CI
    const QString script = home.path("in.script");
    // arg() fills both places of %1, so the score is opened and then compared with its own file,
    // and the script has to pass.
    ASSERT_TRUE(CvTest::writeText(script, QString("init %1\ntest score %1\n").arg(home.path("in.cvcx"))));
    const CvTest::AppResult tests = run({ "--run-test-script", script });
    EXPECT_EQ(tests.exitCode, 0) << qPrintable(tests.out) << qPrintable(tests.err);
    EXPECT_TRUE(tests.out.endsWith("Test scripts: total: 1, passed: 1\n")) << qPrintable(tests.out);
    // A score compared with itself has no differences, so status 0 is expected.
    const CvTest::AppResult diff = run({ "--diff", home.path("in.cvcx"), home.path("in.cvcx") });
    EXPECT_EQ(diff.exitCode, 0) << qPrintable(diff.out) << qPrintable(diff.err);
}

// A run takes the main window's library only when it needs the window: to
// show it, for a plugin (also one a job names), an extension's installation
// (also of a package opened like a score), an upload or test scripts.
TEST(CommandLineRoads, RunsWithoutAWindowLoadNoWindowLibrary)
{
    CvTest::AppHome home;
    const QString score = home.path("in.cvcx");
    ASSERT_TRUE(CvTest::writeText(score, CvTest::scoreXml({ "Flute" }, false)));
    const QString plainJob = home.path("plain.json");
    ASSERT_TRUE(CvTest::writeText(plainJob, QString("[{\"in\": \"%1\", \"out\": \"a.pdf\"}]").arg(score)));
    const QString pluginJob = home.path("plugin.json");
    // The plugin stands in the second job. The answer is right only if every job of the file is
    // looked at and not just the first.
    ASSERT_TRUE(CvTest::writeText(pluginJob, QString("[{\"in\": \"%1\", \"out\": \"a.pdf\"}, "
                                                     "{\"in\": \"%1\", \"plugin\": \"colornotes.qml\"}]").arg(score)));
    const struct {
        QStringList args;
        // The expected answer. It is a different question from the one isConverterRun() answers:
        // "-p", "-E", "--save-online" and "--run-test-script" need no display and still need the
        // window's library. A job file that does not exist needs no window, and the package suffix
        // counts in capitals too, as "x.CAXT" shows.
        bool window;
    } cases[] = {
        { { "-o", "out.pdf", "in.cvcx" }, false },
        { { "--export-to=out.svg", "in.cvcx" }, false },
        { { "-fo", "out.pdf", "in.cvcx" }, false },
        { { "-j", plainJob }, false },
        { { "--job=" + plainJob }, false },
        { { "-j", home.path("missing.json") }, false },
        { { "--score-meta", "in.cvcx" }, false },
        { { "--score-parts-pdf", "in.cvcx" }, false },
        { { "--diff", "a.cvcx", "b.cvcx" }, false },
        { { "--source-update", "a.cvcx", "{}" }, false },
        { { "--help" }, false },
        { { "-v" }, false },
        { { "-o", "out.pdf", "--bogus", "in.cvcx" }, false },
        { { "-j", pluginJob }, true },
        { { "-p", "colornotes.qml", "in.cvcx" }, true },
        { { "-o", "out.pdf", "-p", "colornotes.qml", "in.cvcx" }, true },
        { { "-E", "x.caxt" }, true },
        { { "-o", "out.pdf", "x.CAXT" }, true },
        { { "--save-online", "a.cvcx" }, true },
        { { "--run-test-script", "a.script" }, true },
        { { "in.cvcx" }, true },
        { {}, true },
        { { "-n" }, true },
        { { "--", "-o" }, true },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CantoviaApplication::needsWindow(c.args), c.window) << qPrintable(c.args.join(' '));
    }

    // the libraries each run of the real program loads, as the loader names them
    const auto loaded = [&](const QStringList& args) {
        QProcessEnvironment env = home.environment();
        // Makes the dynamic loader of glibc report each file it handles on standard error, which
        // AppResult keeps in err.
        env.insert("LD_DEBUG", "files");
        const CvTest::AppResult r = home.run(args, 120000, env);
        EXPECT_EQ(r.exitCode, 0) << qPrintable(args.join(' '));
        QStringList names;
        // Takes the lines that name who asked for a library, at the start or later through
        // dlopen(). From "file=libQt5Gui.so.5 [0];  needed by ..." it captures "libQt5Gui.so.5".
        // Other loader lines about the same file do not match.
        static const QRegularExpression file("file=(\\S+) +\\[0\\]; +(needed by|dynamically loaded by)");
        for (auto m = file.globalMatch(r.err); m.hasNext();) {
            // Plugins are reported with their full path, so the folder is cut off to make all
            // names comparable.
            names << QFileInfo(m.next().captured(1)).fileName();
        }
        // With an empty list, every check that a library is absent would pass without having
        // tested anything.
        EXPECT_FALSE(names.isEmpty()) << qPrintable(r.err.left(2000));
        return names;
    };
    // Names without suffix and version, since they are searched for as parts of the loaded names.
    // "libQt5Quick" therefore also finds the other libraries whose names begin with it.
    static const char* const windowOnly[] = { "libQt5WebEngineCore", "libQt5WebEngineWidgets", "libQt5Qml",
                                              "libQt5Quick", "libQt5QuickWidgets", "libQt5PrintSupport",
                                              "libqt5keychain", "libpulse", "libasound", "libportaudio",
                                              "libportmidi", "libcanzo_window", "libqxcb" };
    for (const QStringList& args : { QStringList { "-o", home.path("out.svg"), score },
                                     QStringList { "-o", home.path("out.pdf"), score }, QStringList { "--version" } }) {
        const QStringList names = loaded(args);
        // The check in the other direction: a library these runs do load is found under its exact
        // name, so the absences below are not due to names read wrongly.
        EXPECT_TRUE(names.contains("libQt5Gui.so.5")) << qPrintable(names.join(' '));
        for (const char* library : windowOnly) {
            EXPECT_TRUE(names.filter(library).isEmpty()) << library << " in " << qPrintable(args.join(' '));
        }
    }
    // a run of test scripts has the window, with all it needs
    const QString script = home.path("in.script");
    ASSERT_TRUE(CvTest::writeText(script, QString("init %1\ntest score %1\n").arg(score)));
    const QStringList names = loaded({ "--run-test-script", script });
    // Here whole names are compared, so the versions belong to them.
    for (const char* library : { "libcanzo_window.so", "libQt5Widgets.so.5", "libQt5WebEngineWidgets.so.5" }) {
        EXPECT_TRUE(names.contains(library)) << library;
    }
}

}  // namespace tst_commandline
