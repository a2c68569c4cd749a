// Runs the session driver (a user's first session in the real window) in a
// home of its own, on the X server the tests run under, with a PulseAudio
// server of its own whose null sink the driver records, or with no audio
// server at all.

#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include "apprun.h"
#include "scorefiles.h"

namespace tst_firstsessionrun {

// A PulseAudio server with a null sink "cvnull" on a socket in the home's
// runtime folder; stopped when it goes.
class NullSinkServer
{
public:
    explicit NullSinkServer(const CvTest::AppHome& home) : _socket(home.path("runtime/pulse-native"))
    {
        const QString script = home.path("null-sink.pa");
        QFile f(script);
        if (!f.open(QIODevice::WriteOnly)) {
            return;
        }
        f.write(QString("load-module module-null-sink sink_name=cvnull\n"
                        "load-module module-native-protocol-unix auth-anonymous=1 socket=%1\n"
                        "set-default-sink cvnull\n")
                    .arg(_socket)
                    .toUtf8());
        f.close();
        QProcessEnvironment env = home.environment();
        env.remove("DISPLAY");
        env.remove("DBUS_SESSION_BUS_ADDRESS");
        _server.setProcessEnvironment(env);
        _server.setProcessChannelMode(QProcess::MergedChannels);
        _server.start("pulseaudio", { "-n", "--daemonize=no", "--exit-idle-time=-1", "--disable-shm=yes",
                                      "--use-pid-file=no", "-F", script, "--log-target=stderr" });
        if (!_server.waitForStarted(10000)) {
            return;
        }
        // ready once a client gets an answer
        for (int i = 0; i < 100 && !_ready; ++i) {
            QProcess info;
            QProcessEnvironment ie = env;
            ie.insert("PULSE_SERVER", server());
            info.setProcessEnvironment(ie);
            info.start("pactl", { "info" });
            _ready = info.waitForFinished(5000) && info.exitCode() == 0;
            if (!_ready) {
                QTest::qSleep(100);
            }
        }
    }
    ~NullSinkServer()
    {
        if (_server.state() != QProcess::NotRunning) {
            _server.terminate();
            if (!_server.waitForFinished(5000)) {
                _server.kill();
                _server.waitForFinished(5000);
            }
        }
    }
    bool ready() const { return _ready; }
    QString server() const { return "unix:" + _socket; }
    QString log() { return QString::fromLocal8Bit(_server.readAll()); }

private:
    QString _socket;
    QProcess _server;
    bool _ready = false;
};

struct DriverRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// The driver's one test ran and passed.
void expectPassed(const DriverRun& r)
{
    EXPECT_EQ(r.exitCode, 0) << qPrintable(r.out) << qPrintable(r.err);
    EXPECT_TRUE(r.out.contains("[  PASSED  ] 1 test")) << qPrintable(r.out);
}

// Runs one test of the driver on the X server, in the home's environment.
DriverRun runDriver(const CvTest::AppHome& home, const QString& test, QProcessEnvironment env)
{
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("CANTOVIA_SESSION_SECONDS", "400");
    QProcess p;
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(home.path("home"));
    p.start(CANTOVIA_SESSION_DRIVER, { "--gtest_filter=" + test });
    DriverRun r;
    if (!p.waitForFinished(450000)) {
        p.kill();
        p.waitForFinished();
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
    r.err = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

// Runs one test of the driver, in the home's environment, on an X server
// of its own with one screen of the size ("1600x1000") and a window manager
// managing it, as on a desktop.
DriverRun runDriverOnScreen(const CvTest::AppHome& home, const QString& test, QProcessEnvironment env,
                            const QString& screen)
{
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("CANTOVIA_SESSION_SECONDS", "400");
    env.remove("DISPLAY");
    env.remove("XAUTHORITY");
    QProcess p;
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(home.path("home"));
    p.start("bash", { CANTOVIA_X_SERVER_SCRIPT, "-s", QString("-screen 0 %1x24").arg(screen), CANTOVIA_SESSION_DRIVER,
                      "--gtest_filter=" + test });
    DriverRun r;
    if (!p.waitForFinished(450000)) {
        p.kill();
        p.waitForFinished();
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
    r.err = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

bool haveDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY");
}

// The environment of a home with an audio server that is not there, and no
// other to fall back on.
QProcessEnvironment withoutAudioServer(const CvTest::AppHome& home)
{
    QProcessEnvironment env = home.environment();
    env.insert("PULSE_SERVER", "unix:" + home.path("runtime/no-server"));
    env.insert("PULSE_CLIENTCONFIG", home.path("no-client.conf"));
    return env;
}

// The environment of a home with the session's null sink as its audio server.
QProcessEnvironment withAudioServer(const CvTest::AppHome& home, const NullSinkServer& pulse)
{
    QProcessEnvironment env = home.environment();
    env.insert("PULSE_SERVER", pulse.server());
    return env;
}

// The X server's complaints on a run's standard error.
QStringList xErrorLines(const DriverRun& r)
{
    QStringList errors;
    for (const QString& line : r.err.split('\n', Qt::SkipEmptyParts)) {
        if (line.contains("XCB error")) {
            errors << line;
        }
    }
    return errors;
}

// Runs the driver's tests one after the other, each a start of the
// program, in one home of their own, without an audio server or on a null
// sink; they must pass.
void expectSessionsPass(const QStringList& tests, bool sound)
{
    CvTest::AppHome home;
    QProcessEnvironment env = home.environment();
    std::unique_ptr<NullSinkServer> pulse;
    if (sound) {
        home.returningUser();
        pulse = std::make_unique<NullSinkServer>(home);
        ASSERT_TRUE(pulse->ready()) << qPrintable(pulse->log());
        env = withAudioServer(home, *pulse);
    } else {
        env = withoutAudioServer(home);
    }
    for (const QString& test : tests) {
        expectPassed(runDriver(home, test, env));
    }
}

void expectSessionPasses(const QString& test, bool sound)
{
    expectSessionsPass({ test }, sound);
}

// Runs the driver's tests one after the other in one home of their own,
// with a null sink or without an audio server, each on an X server of its
// own with one screen of the size; they must pass.
void expectSessionsPassOnScreen(const QStringList& tests, const QString& screen, bool sound = true)
{
    CvTest::AppHome home;
    std::unique_ptr<NullSinkServer> pulse;
    QProcessEnvironment env;
    if (sound) {
        pulse = std::make_unique<NullSinkServer>(home);
        ASSERT_TRUE(pulse->ready()) << qPrintable(pulse->log());
        env = withAudioServer(home, *pulse);
    } else {
        env = withoutAudioServer(home);
    }
    for (const QString& test : tests) {
        expectPassed(runDriverOnScreen(home, test, env, screen));
    }
}

TEST(AppInstanceSession, FirstSessionWithSound)
{
    if (!haveDisplay()) {
        GTEST_SKIP() << "needs the X server of scripts/test.sh";
    }
    CvTest::AppHome home;
    NullSinkServer pulse(home);
    ASSERT_TRUE(pulse.ready()) << qPrintable(pulse.log());
    QProcessEnvironment env = withAudioServer(home, pulse);
    const DriverRun r = runDriver(home, "FirstSession.WithSound", env);
    expectPassed(r);
}

TEST(AppInstanceSession, FirstSessionWithoutAudioServer)
{
    if (!haveDisplay()) {
        GTEST_SKIP() << "needs the X server of scripts/test.sh";
    }
    CvTest::AppHome home;
    const DriverRun r = runDriver(home, "FirstSession.WithoutSound", withoutAudioServer(home));
    expectPassed(r);
    // the driver's reason, once, and nothing else. Two lines come from the
    // X libraries, not from us: the X server's answer to Qt asking where a
    // window is that the window manager has just taken away (a race inside
    // Qt's own handling of window moves), and Xlib's warning when Qt hands it
    // an event whose request number it has not caught up with yet
    QStringList lines = r.err.split('\n', Qt::SkipEmptyParts);
    lines.erase(std::remove_if(lines.begin(), lines.end(),
                               [](const QString& line) {
                                   return (line.contains("XCB error: 3 (BadWindow)")
                                           && line.contains("major code: 40 (TranslateCoords)"))
                                          || line.startsWith("Xlib: sequence lost (");
                               }),
                lines.end());
    EXPECT_LE(lines.size(), 1) << qPrintable(r.err);
    if (!lines.isEmpty()) {
        EXPECT_TRUE(lines.front().startsWith("PulseAudio: ")) << qPrintable(r.err);
    }
}

// Frames, a right click, a spacer, undo and the status bar in a score of 36
// bars, saved and read back.
TEST(AppInstanceSessionFrames, FramesAndSelection)
{
    if (!haveDisplay()) {
        GTEST_SKIP() << "needs the X server of scripts/test.sh";
    }
    expectSessionPasses("FramesSelection.*", false);
}

TEST(AppInstanceSessionTupletTranspose, OtherTupletAndTransposition)
{
    if (!haveDisplay()) {
        GTEST_SKIP() << "needs the X server of scripts/test.sh";
    }
    expectSessionPasses("TupletAndTransposeSession.OnFortyBars", false);
}

// A value typed into an inspector box and undone, clicks on texts.
TEST(AppInstanceSessionInspectorText, InspectorBoxAndTextClicks)
{
    if (!haveDisplay()) {
        GTEST_SKIP() << "needs the X server of scripts/test.sh";
    }
    expectSessionPasses("InspectorAndTextSession.ASizeUndoneInOneStepAndClicksOnTexts", false);
}

// Repeats set from a selected bar line, and the panels of marks.
TEST(AppInstanceSessionRepeats, RepeatsFromABarLineAndPanelsOfMarks)
{
    if (!haveDisplay()) {
        GTEST_SKIP() << "needs the X server of scripts/test.sh";
    }
    CvTest::AppHome home;
    const DriverRun r = runDriver(home, "RepeatsAndPanelsSession.RepeatsFromABarLineAndPanelsOfMarks",
                                  home.environment());
    expectPassed(r);
}

// The lines of a run's standard error that speak of the web engine's sandbox.
std::string sandboxLines(const QString& err)
{
    QStringList lines;
    for (const QString& line : err.split('\n', Qt::SkipEmptyParts)) {
        if (line.contains("sandbox", Qt::CaseInsensitive)) {
            lines << line;
        }
    }
    return lines.join('\n').toStdString();
}

// the program's notice, once: the web engine's own words on it stay off
const char* const rootNotice =
    "Web pages are shown without the web engine's sandbox: the web engine's sandbox cannot run for the root user.";

// Whether a child process of the process runs the web engine's pages.
bool webEngineChildRuns(qint64 pid)
{
    QDirIterator it("/proc", QDir::Dirs | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        const QString dir = it.next();
        QFile stat(dir + "/stat");
        QFile cmdline(dir + "/cmdline");
        if (!stat.open(QIODevice::ReadOnly) || !cmdline.open(QIODevice::ReadOnly)) {
            continue;
        }
        // "pid (name) state ppid ...": the name may hold spaces
        const QByteArray s = stat.readAll();
        const QList<QByteArray> fields = s.mid(s.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields[1].toLongLong() == pid && cmdline.readAll().contains("QtWebEngineProcess")) {
            return true;
        }
    }
    return false;
}

// Root's first start with fresh settings (the usage question, the wizard,
// the start center with its page), the program itself ended hard while its
// start center is up, and the start after it with a score named on the
// command line ("Restore session?", the start center opened from the File
// menu, the web login): the program stays up each time, shows its web
// pages and says once that they run without the sandbox.
TEST(AppInstanceSessionAsRoot, ShowsWebPagesWithoutTheWebSandbox)
{
    if (!haveDisplay()) {
        GTEST_SKIP() << "needs the X server of scripts/test.sh";
    }
    if (geteuid() != 0) {
        GTEST_SKIP() << "shows the start of the root user";
    }
    CvTest::AppHome home;
    // fresh settings: nothing is answered for the program
    home.askTelemetry();
    home.showStartCenter();
    QProcessEnvironment env = withoutAudioServer(home);
    ASSERT_FALSE(QFile::exists(home.settingsFile()));

    const DriverRun first = runDriver(home, "RootSession.FirstStart", env);
    expectPassed(first);
    EXPECT_EQ(sandboxLines(first.err), rootNotice) << qPrintable(first.err);
    EXPECT_EQ(home.readSetting("application/startup/firstStart").toBool(), false);
    // the first score came from the program's resources: no recent score
    for (int i = 0; i < 20; ++i) {
        const QString recent = home.readSetting(QString("recent-%1").arg(i)).toString();
        EXPECT_FALSE(recent.startsWith(":/") || recent.startsWith("qrc:")) << i << ": " << qPrintable(recent);
    }

    // the program of the README's set-up, with its start center up, ends
    // as a crash would end it
    QProcess program;
    QProcessEnvironment programEnv = env;
    programEnv.insert("QT_QPA_PLATFORM", "xcb");
    home.start(program, {}, programEnv);
    ASSERT_TRUE(program.waitForStarted(10000));
    QString err;
    QElapsedTimer clock;
    clock.start();
    // the notice, and the web engine's first process for the start page
    while ((sandboxLines(err) != rootNotice || !webEngineChildRuns(program.processId()))
           && program.state() == QProcess::Running && clock.elapsed() < 120000) {
        program.waitForReadyRead(100);
        err += QString::fromLocal8Bit(program.readAllStandardError());
    }
    EXPECT_EQ(sandboxLines(err), rootNotice) << qPrintable(err);
    EXPECT_TRUE(webEngineChildRuns(program.processId())) << "no web engine process";
    EXPECT_EQ(program.state(), QProcess::Running) << "exit " << program.exitCode() << ": " << qPrintable(err);
    program.kill();
    program.waitForFinished(10000);
    err += QString::fromLocal8Bit(program.readAllStandardError());
    EXPECT_EQ(sandboxLines(err), rootNotice) << qPrintable(err);
    QFile session(home.dataFolder() + "/session");
    ASSERT_TRUE(session.open(QIODevice::ReadOnly));
    EXPECT_TRUE(session.readAll().contains("<dirty/>"));
    session.close();

    ASSERT_TRUE(CvTest::writeText(home.path("home/Flute_Piece.cvcx"), CvTest::scoreXml({ "Flute" }, false, "Flute Piece")));
    const DriverRun next = runDriver(home, "RootSession.AfterAnUncleanEnd", env);
    expectPassed(next);
    // the start center and two web logins, told once
    EXPECT_EQ(sandboxLines(next.err), rootNotice) << qPrintable(next.err);
}

// A recording attached to a score and played as its audio track, measured
// on the null sink.
TEST(AppInstanceSessionAudioTrack, AttachedRecordingOnTheNullSink)
{
    if (!haveDisplay()) {
        GTEST_SKIP() << "needs the X server of scripts/test.sh";
    }
    expectSessionPasses("AudioTrackSession.*", true);
}

// The last saved version compared with the current one: the copy's name,
// a clicked difference in the inspector, the panes after the tool closes.
TEST(AppInstanceSessionComparison, VersionsSideBySideAndBack)
{
    if (!haveDisplay()) {
        GTEST_SKIP() << "needs the X server of scripts/test.sh";
    }
    expectSessionPasses("ComparisonSession.*", false);
}

// Return and Space in the gain fields of the mixer and the play panel.
TEST(AppInstanceSessionFieldKeys, SpaceAndReturnInNumberFields)
{
    if (!haveDisplay()) {
        GTEST_SKIP() << "needs the X server of scripts/test.sh";
    }
    expectSessionPasses("FieldKeysSession.SpaceAndReturnInTheGainFields", true);
}

// A master volume typed into the play panel and the mixer while the score
// plays, recorded on the null sink.
TEST(AppInstanceSessionFieldKeys, TypedMasterVolumeOnTheNullSink)
{
    if (!haveDisplay()) {
        GTEST_SKIP() << "needs the X server of scripts/test.sh";
    }
    expectSessionPasses("FieldKeysSession.TypedMasterVolumeOnTheNullSink", true);
}

// Keys typed into the palette's search field after double and single clicks,
// a cell applied and the pointer resting on cells, as the X server delivers
// them: the field holds the text, the score is unchanged.
TEST(AppInstanceSessionFieldKeys, KeysInThePaletteSearch)
{
    if (!haveDisplay()) {
        GTEST_SKIP() << "needs the X server of scripts/test.sh";
    }
    expectSessionPasses("FieldKeysSession.KeysInThePaletteSearch", false);
}

// Score keys typed while the "Add Palettes" popup is open, as the X server
// delivers them: the popup keeps them, the score is unchanged.
TEST(AppInstanceSessionFieldKeys, KeysWhileAddPalettesIsOpen)
{
    if (!haveDisplay()) {
        GTEST_SKIP() << "needs the X server of scripts/test.sh";
    }
    expectSessionPasses("FieldKeysSession.KeysWhileAddPalettesIsOpen", false);
}

// The play panel, the status bar and the piano keyboard while nothing
// plays, a clicked key heard on the null sink, the Feedback button beside
// the logo and the values of the preferences.
TEST(AppInstanceSessionPanelReadings, StoppedPanelsKeysAndPreferences)
{
    if (!haveDisplay()) {
        GTEST_SKIP() << "needs the X server of scripts/test.sh";
    }
    expectSessionPasses("PanelReadingsSession.*", true);
}

// The docks and floating windows of the playback and navigation tools:
// on the first start, on a null sink so that there is a mixer, each opens
// at a size that shows what it holds, on screen, and follows the score
// view; at a start without a stored window layout the palette names show
// whole.
TEST(AppInstanceSessionDocks, DocksShowTheirContent)
{
    if (!haveDisplay()) {
        GTEST_SKIP() << "needs the X server of scripts/test.sh";
    }
    {
        CvTest::AppHome home;
        NullSinkServer pulse(home);
        ASSERT_TRUE(pulse.ready()) << qPrintable(pulse.log());
        const QProcessEnvironment env = withAudioServer(home, pulse);
        const DriverRun r = runDriver(home, "DocksSession.OpenAtTheSizeOfTheirContent", env);
        expectPassed(r);
    }
    CvTest::AppHome home;
    home.returningUser();
    const DriverRun r = runDriver(home, "DocksSession.PaletteNamesWithoutAStoredLayout", withoutAudioServer(home));
    expectPassed(r);
}

// The play panel, the mixer and the timeline in both orders of docking, on
// a screen of 1600 × 1000 with a null sink so that there is a mixer: the
// window and its docks stay on the screen, the mixer's strips whole; a
// floating play panel floats again after a restart.
TEST(AppInstanceSessionDockScreen, DocksStayOnTheScreen)
{
    expectSessionsPassOnScreen({ "DockScreenSession.PlayPanelThenMixer", "DockScreenSession.FloatingPlayPanelAfterARestart" },
                               "1600x1000");
    expectSessionsPassOnScreen({ "DockScreenSession.MixerThenPlayPanel" }, "1600x1000");
}

// The play panel and the mixer beside the inspector on a screen of
// 1600 × 1000, in both orders: they share its column, the score keeps half
// the window, and the column is as wide as before once both are hidden and
// after a restart; a floating mixer comes back in front of the window and
// a docked play panel docked, shown or hidden.
TEST(AppInstanceSessionDockScreen, DocksShareTheInspectorsColumn)
{
    expectSessionsPassOnScreen({ "DockScreenSession.PlayPanelAndMixerInTheInspectorsColumn",
                                 "DockScreenSession.InspectorsColumnAfterARestart",
                                 "DockScreenSession.FloatingMixerInFrontAfterARestart",
                                 "DockScreenSession.HiddenDockedPlayPanelAfterARestart" },
                               "1600x1000");
    expectSessionsPassOnScreen({ "DockScreenSession.MixerAndPlayPanelInTheInspectorsColumn",
                                 "DockScreenSession.InspectorsColumnAfterARestart" },
                               "1600x1000");
}

// The mixer floated and dragged to 472 x 676 px, the timeline shown and the
// play panel docked and dragged until its sliders are 120 px high: after
// the restart the mixer shows its contents whole at that size, the sliders
// are as high as before.
TEST(AppInstanceSessionDockSizes, SizesKeptOverARestart)
{
    CvTest::AppHome home;
    NullSinkServer pulse(home);
    ASSERT_TRUE(pulse.ready()) << qPrintable(pulse.log());
    const QProcessEnvironment env = withAudioServer(home, pulse);
    for (const char* test : { "DockScreenSession.MixerAndPlayPanelSizedBeforeQuitting",
                              "DockScreenSession.MixerAndPlayPanelSizesAfterARestart" }) {
        const DriverRun r = runDriverOnScreen(home, test, env, "1600x1000");
        expectPassed(r);
        // the sizes before and after
        for (const QString& line : r.out.split('\n')) {
            if (line.startsWith("[mixer]") || line.startsWith("[play panel]")) {
                std::printf("%s\n", qPrintable(line));
            }
        }
    }
}

// The mixer and the play panel floated, moved and hidden before the quit:
// after the restart their keys show them where they were.
TEST(AppInstanceSessionDockScreen, FloatingDocksHiddenAtQuit)
{
    expectSessionsPassOnScreen({ "DockScreenSession.FloatingDocksHiddenBeforeQuitting",
                                 "DockScreenSession.FloatingDocksWhereTheyWereAfterARestart" },
                               "1600x1000");
}

// The inspector's column with the mixer and the play panel, and after a
// restart with both shown; the score's room at narrower windows; random
// toggles of the docks; the play panel after restarts, as left and as the
// preference asks; no start center with a score on the command line.
TEST(AppInstanceSessionDockScreen, RoomAndPanelsAfterRestarts)
{
    CvTest::AppHome home;
    home.showStartCenter();
    home.writeSetting(CvTest::AppHome::startCenterKey, true);
    NullSinkServer pulse(home);
    ASSERT_TRUE(pulse.ready()) << qPrintable(pulse.log());
    QProcessEnvironment env = withAudioServer(home, pulse);
    for (const char* test : { "DockScreenSession.ColumnWidthsThenPanelsLeftShown",
                              "DockScreenSession.RestartWithThePanelsShownThenToggles" }) {
        const DriverRun r = runDriverOnScreen(home, test, env, "1600x1000");
        expectPassed(r);
        EXPECT_EQ(xErrorLines(r).join('\n').toStdString(), "") << test;
        std::printf("%s", qPrintable(r.out));
    }
    home.writeSetting("ui/application/startup/showPlayPanel", true);
    const DriverRun r = runDriverOnScreen(home, "DockScreenSession.PlayPanelByThePreferenceAfterToggles", env, "1600x1000");
    expectPassed(r);
    EXPECT_EQ(xErrorLines(r).join('\n').toStdString(), "");
    std::printf("%s", qPrintable(r.out));
}

// The mixer shown in a fresh home and left shown at quit; after the restart
// the mixer and the play panel toggled in turns, the selection filter and
// the piano keyboard shown and hidden: no dock over another, the window on
// the screen, and as high as at first once they are all hidden.
TEST(AppInstanceSessionDockCrowding, TogglesAfterARestartWithTheMixer)
{
    CvTest::AppHome home;
    NullSinkServer pulse(home);
    ASSERT_TRUE(pulse.ready()) << qPrintable(pulse.log());
    QProcessEnvironment env = withAudioServer(home, pulse);
    for (const char* test : { "DockScreenSession.MixerLeftShownInAFreshHome", "DockScreenSession.TogglesAfterTheMixersRestart" }) {
        const DriverRun r = runDriverOnScreen(home, test, env, "1600x1000");
        expectPassed(r);
        std::printf("%s", qPrintable(r.out));
        std::printf("%s", qPrintable(r.err));
    }
}

// Docks left floating and tabbed, the mixer floating: the start after them
// and both quits leave no complaint of the X server on standard error.
TEST(AppInstanceSessionDockCrowding, NoXErrorsAfterARestartWithFloatingDocks)
{
    CvTest::AppHome home;
    NullSinkServer pulse(home);
    ASSERT_TRUE(pulse.ready()) << qPrintable(pulse.log());
    QProcessEnvironment env = withAudioServer(home, pulse);
    for (const char* test : { "DockScreenSession.DocksLeftFloatingAndTabbed", "DockScreenSession.FloatingAndTabbedAfterARestart" }) {
        const DriverRun r = runDriverOnScreen(home, test, env, "1600x1000");
        expectPassed(r);
        const QStringList errors = xErrorLines(r);
        EXPECT_EQ(errors.join('\n').toStdString(), "") << test;
        std::printf("[x errors] %s: %d\n", test, int(errors.size()));
    }
}

// The inspector, the mixer and the play panel shown and the window made
// 800 and 1000 px wide on a screen of 1600 × 1000: the score keeps half
// the window, the palettes every name; at 1500 px the palettes are back
// at their side and width, also after a restart in the narrow window.
TEST(AppInstanceSessionNarrowWindow, ScoreKeepsHalfTheWindow)
{
    expectSessionsPassOnScreen({ "NarrowWindowSession.ScoreKeepsHalfTheNarrowWindow",
                                 "NarrowWindowSession.PalettesTakeTheirWidthBackAfterARestart" },
                               "1600x1000");
}

// The "Add Palettes" popup in a narrow window: its button's label whole.
TEST(AppInstanceSessionAddPalettes, LabelsWholeInANarrowWindow)
{
    expectSessionsPassOnScreen({ "NarrowWindowSession.AddPalettesPopupLabelsWhole" }, "1600x1000");
}

// The play panel and the mixer tabbed under the inspector showing a
// note: the inspector keeps the room its rows need.
TEST(AppInstanceSessionNarrowWindow, InspectorKeepsItsRows)
{
    expectSessionsPassOnScreen({ "NarrowWindowSession.InspectorKeepsTheRoomOfItsRows" }, "1600x1000");
}

// The piano roll and the drum roll at 800 and 1600 pixels wide on a screen
// of 1600 × 1000, and after a restart at the size they were left at: the
// ruler's bar numbers over the grid's bar lines, the readout under the
// pointer naming the bar the ruler shows.
TEST(AppInstanceSessionRollRuler, RulerOverTheGrid)
{
    expectSessionsPassOnScreen({ "RollRulerSession.RulerOverTheGridAt800And1600",
                                 "RollRulerSession.RulerOverTheGridAfterARestart" },
                               "1600x1000", false);
}

// The drum roll of a drum staff lists on its keyboard the drum names the
// piano roll's keyboard shows for that staff, painted beside their keys,
// readable and none over another.
TEST(AppInstanceSessionRollRuler, DrumNamesOnTheKeyboard)
{
    expectSessionsPassOnScreen({ "RollRulerSession.DrumNamesOnTheDrumRollKeyboard" }, "1600x1000", false);
}

// The drum roll's play line at the play position wherever the drum roll
// opens, its loop lines only while the loop is on; with sound, for the loop.
TEST(AppInstanceSessionRollRuler, DrumRollLinesAtThePositions)
{
    expectSessionsPassOnScreen({ "RollRulerSession.DrumRollLinesAtThePlayPositionAndTheLoop" }, "1600x1000");
}

// A cell clicked in the timeline of a score of 20 parts and 500 measures:
// the outline is around that cell alone, on the screen as in the scene.
TEST(AppInstanceSessionTimeline, OneOutlineAfterAClick)
{
    expectSessionsPassOnScreen({ "TimelineSession.OneOutlineAfterAClickInALargeScore" }, "1600x1000", false);
}

// A cell clicked, and the next one under the pointer clicked at once, and a
// cell double-clicked: each press selects its cell.
TEST(AppInstanceSessionTimeline, EveryPressSelects)
{
    expectSessionsPassOnScreen({ "TimelineSession.ASecondPressSoonAfterTheFirstSelectsItsCell" }, "1600x1000", false);
}

// The drum roll's rewind button with the roll scrolled away from the start:
// the roll shows the start and its play line; its title counts staves from 1.
TEST(AppInstanceSessionRollRuler, DrumRollRewindShowsThePlayLine)
{
    expectSessionsPassOnScreen({ "RollRulerSession.DrumRollRewindShowsThePlayLine" }, "1600x1000", false);
}

// Both rolls rewound: the play line over the loop's line at bar 1.
TEST(AppInstanceSessionRollRewind, PlayLineOverTheLoopLine)
{
    expectSessionsPassOnScreen({ "RollRulerSession.PlayLineOverTheLoopLineAfterRewind" }, "1600x1000", false);
}

// Percussion parts of a MusicXML document without instruments: their staff
// menu edits the drum set and opens the drum roll.
TEST(AppInstanceSessionRollRuler, DrumToolsOfAnImportedPercussionPart)
{
    expectSessionsPassOnScreen({ "RollRulerSession.DrumToolsOfAnImportedPercussionPart" }, "1600x1000", false);
}

// Elements of a band score clicked one after the other on a screen of
// 1600 × 1000 with a window manager: the inspector keeps its width and the
// page stays where it was.
TEST(AppInstanceSessionInspectorWidth, TheScoreStaysWhereItIs)
{
    expectSessionsPassOnScreen({ "InspectorWidthSession.TheDockKeepsItsWidthWhateverIsSelected" }, "1600x1000", false);
}

// The Tempo palette opened and its cells read on the screen, the program
// quit and started again: the palette is open again.
TEST(AppInstanceSessionPaletteState, OpenPalettesAfterARestart)
{
    expectSessionsPassOnScreen({ "PaletteStateSession.TempoOpenedAndReadBeforeQuitting",
                                 "PaletteStateSession.TempoOpenAfterARestart" },
                               "1600x1000", false);
}

// The Tempo palette open in a list longer than the dock: its cells end
// left of the list's scroll bar; so do the grids of search results, and
// no scroll bar is drawn over a list that does not scroll.
TEST(AppInstanceSessionPaletteState, CellsBesideTheScrollBar)
{
    expectSessionsPassOnScreen({ "PaletteStateSession.TempoBesideTheScrollBar" }, "1600x1000", false);
    expectSessionsPassOnScreen({ "PaletteStateSession.SearchResultsBesideTheScrollBar" }, "1600x1000", false);
}

// A cell clicked after the palettes were scrolled with the wheel, in a
// palette other than the current one, stays under the pointer.
TEST(AppInstanceSessionPaletteState, CellUnderThePointerAfterTheWheel)
{
    expectSessionsPassOnScreen({ "PaletteStateSession.CellStaysUnderThePointerAfterTheWheel" }, "1600x1000", false);
}

// A palette's name double-clicked where opening it moves the list: the
// second click applies none of its cells.
TEST(AppInstanceSessionPaletteClick, DoubleClickOnANameThatMovesTheList)
{
    expectSessionsPassOnScreen({ "PaletteStateSession.DoubleClickOnANameThatMovesTheList" }, "1600x1000", false);
}

// A single click on a closed palette's name opens it; a double click
// toggles it once.
TEST(AppInstanceSessionPaletteClick, NameClickedOnceOpens)
{
    expectSessionsPassOnScreen({ "PaletteStateSession.NameClickedOnceOpensThePalette" }, "1600x1000", false);
}

// Drum input: the drum palette's first row whole, and a snare added to a
// hi-hat with Shift+A in note input and from a selected hi-hat outside it.
TEST(AppInstanceSessionDrumInput, PaletteRoomAndAddingToAChord)
{
    if (!haveDisplay()) {
        GTEST_SKIP() << "needs the X server of scripts/test.sh";
    }
    expectSessionPasses("DrumInputSession.PaletteRoomAndASnareAddedToAHiHat", false);
    CvTest::AppHome home;
    home.returningUser();
    home.writeSetting("application/paletteScale", 0.5);
    expectPassed(runDriver(home, "DrumInputSession.PaletteRoomAtHalfScale", withoutAudioServer(home)));
}

// Runs one test of the driver until it says it is ready to be killed, and
// kills it as a crash would end it.
void runUntilKilled(const CvTest::AppHome& home, const QString& test, const QProcessEnvironment& env)
{
    QProcess run;
    run.setProcessEnvironment(env);
    run.setWorkingDirectory(home.path("home"));
    run.start(CANTOVIA_SESSION_DRIVER, { "--gtest_filter=" + test });
    ASSERT_TRUE(run.waitForStarted(10000));
    QString out;
    QElapsedTimer clock;
    clock.start();
    while (!out.contains("[session] ready to be killed") && run.state() == QProcess::Running
           && clock.elapsed() < 420000) {
        run.waitForReadyRead(100);
        out += QString::fromLocal8Bit(run.readAllStandardOutput());
    }
    run.kill();
    run.waitForFinished(10000);
    out += QString::fromLocal8Bit(run.readAllStandardOutput());
    ASSERT_TRUE(out.contains("[session] ready to be killed")) << qPrintable(out)
                                                               << qPrintable(QString::fromLocal8Bit(run.readAllStandardError()));
    EXPECT_FALSE(out.contains("Failure")) << qPrintable(out);
}

QProcessEnvironment restoreEnvironment(const CvTest::AppHome& home, const NullSinkServer& pulse)
{
    QProcessEnvironment env = withAudioServer(home, pulse);
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("CANTOVIA_SESSION_SECONDS", "400");
    return env;
}

int autosaveFiles(const CvTest::AppHome& home)
{
    return QDir(home.dataFolder()).entryList({ "sc??????.cvcz" }, QDir::Files).size();
}

// Documents side by side for the first time: two halves.
TEST(AppInstanceSessionSideBySide, OpenInHalves)
{
    expectSessionsPassOnScreen({ "DocksSession.SideBySideInHalves" }, "1600x1000", false);
}

// The piano roll, the drum roll, the synthesizer, the floating mixer and
// play panel stretched past the screen and opened again, then after a
// restart with what was stored: each opens inside the screen.
TEST(AppInstanceSessionDocks, FloatingWindowsOpenOnTheScreen)
{
    if (!haveDisplay()) {
        GTEST_SKIP() << "needs the X server of scripts/test.sh";
    }
    expectSessionsPass({ "DocksSession.FloatingWindowsStretchedAndReopened", "DocksSession.FloatingWindowsAfterARestart" },
                       true);
}

// Previews with the audio server stopped, a saved and a never-saved score
// changed and autosaved, an untouched score and one saved under another
// name, the program killed; the restore after it: the window as it was,
// the changed scores modified until saved and the others not, closing
// asks, and the autosave files reused and gone with their scores; after a
// normal quit the restored and saved scores are recent ones. The killed
// run is the first start, whose window state the workspace keeps.
TEST(AppInstanceSessionRestore, KilledWorkRestored)
{
    if (!haveDisplay()) {
        GTEST_SKIP() << "needs the X server of scripts/test.sh";
    }
    // the work is a first start's: the window's state that start stores
    // for the workspace is older than the one the kill leaves
    CvTest::AppHome home;
    NullSinkServer pulse(home);
    ASSERT_TRUE(pulse.ready()) << qPrintable(pulse.log());
    const QProcessEnvironment env = restoreEnvironment(home, pulse);

    runUntilKilled(home, "RestoreSession.WorkThenKill", env);
    EXPECT_EQ(autosaveFiles(home), 2);

    const DriverRun next = runDriver(home, "RestoreSession.AfterTheKill", env);
    expectPassed(next);
    EXPECT_EQ(autosaveFiles(home), 0);
    QStringList recent;
    for (int i = 0; i < 20; ++i) {
        recent << home.readSetting(QString("recent-%1").arg(i)).toString();
    }
    EXPECT_TRUE(recent.contains(home.path("home/Trio.cvcx"))) << qPrintable(recent.join(' '));
    EXPECT_TRUE(recent.contains(home.path("home/Duo-renamed.cvcz"))) << qPrintable(recent.join(' '));

    const DriverRun last = runDriver(home, "RestoreSession.RecentAfterTheQuit", env);
    expectPassed(last);
}

// The recent scores the settings hold, most recent first.
QStringList storedRecentScores(const CvTest::AppHome& home)
{
    QStringList recent;
    for (int i = 0; i < 20; ++i) {
        const QString path = home.readSetting(QString("recent-%1").arg(i)).toString();
        if (!path.isEmpty()) {
            recent << path;
        }
    }
    return recent;
}

// The start score left untouched, a compared score, one saved under a new
// name and closed, and one whose file is removed, the program killed: the
// scores saved before the kill are stored as recent at once; the restore
// brings back the start score as it was and the changed score modified,
// not the comparison's copy, shows a score at once and offers the saved
// ones in File > Open Recent.
TEST(AppInstanceSessionRestore, ComparedWorkAndStartScoreRestored)
{
    if (!haveDisplay()) {
        GTEST_SKIP() << "needs the X server of scripts/test.sh";
    }
    CvTest::AppHome home;
    home.returningUser();
    NullSinkServer pulse(home);
    ASSERT_TRUE(pulse.ready()) << qPrintable(pulse.log());
    const QProcessEnvironment env = restoreEnvironment(home, pulse);

    runUntilKilled(home, "RestoreSession.ComparedThenKill", env);
    const QStringList recent = storedRecentScores(home);
    for (const char* name : { "Other-kept.cvcz", "Band.cvcx", "Other.cvcx" }) {
        EXPECT_TRUE(recent.contains(home.path(QString("home/") + name))) << name << ": " << qPrintable(recent.join(' '));
    }
    for (const QString& path : recent) {
        EXPECT_FALSE(path.contains("[Last saved version]")) << qPrintable(path);
    }
    // the user removes a score's file before the next start
    ASSERT_TRUE(QFile::remove(home.path("home/Gone.cvcx")));

    const DriverRun next = runDriver(home, "RestoreSession.AfterTheComparedKill", env);
    expectPassed(next);
}

// Two scores side by side, the program killed and its work restored: both
// rows show their score, the current one named in the title.
TEST(AppInstanceSessionRestore, SideBySideRestored)
{
    if (!haveDisplay()) {
        GTEST_SKIP() << "needs the X server of scripts/test.sh";
    }
    CvTest::AppHome home;
    home.returningUser();
    NullSinkServer pulse(home);
    ASSERT_TRUE(pulse.ready()) << qPrintable(pulse.log());
    const QProcessEnvironment env = restoreEnvironment(home, pulse);
    runUntilKilled(home, "RestoreSession.SideBySideThenKill", env);
    expectPassed(runDriver(home, "RestoreSession.AfterTheSideBySideKill", env));
}

// A change autosaved, the program killed, and "Restore session?" answered
// with No: the autosave copy does not stay behind.
TEST(AppInstanceSessionRestoreDeclined, NoLeavesNoAutosaveFile)
{
    if (!haveDisplay()) {
        GTEST_SKIP() << "needs the X server of scripts/test.sh";
    }
    CvTest::AppHome home;
    home.returningUser();
    NullSinkServer pulse(home);
    ASSERT_TRUE(pulse.ready()) << qPrintable(pulse.log());
    const QProcessEnvironment env = restoreEnvironment(home, pulse);

    runUntilKilled(home, "RestoreSession.ChangeThenKill", env);
    ASSERT_EQ(autosaveFiles(home), 1);
    const DriverRun declined = runDriver(home, "RestoreSession.RestoreDeclined", env);
    expectPassed(declined);
    EXPECT_EQ(autosaveFiles(home), 0);
}

// The audio server stopped and started again on its socket during
// playback: the status bar's message while it is away, sound again on the
// null sink after.
// Return on the new-score wizard's last page, through the X server.
TEST(AppInstanceSessionNewScore, ReturnOnTheWizardsLastPage)
{
    if (!haveDisplay()) {
        GTEST_SKIP() << "needs the X server of scripts/test.sh";
    }
    expectSessionPasses("NewScoreSession.ReturnOnTheWizardsLastPage", false);
}

// A new score's composer text on the screen: inside the title frame, above
// its dashed bottom edge.
TEST(AppInstanceSessionTitleFrame, ComposerInsideTheFrame)
{
    if (!haveDisplay()) {
        GTEST_SKIP() << "needs the X server of scripts/test.sh";
    }
    expectSessionsPassOnScreen({ "NewScoreSession.ComposerInsideTheTitleFrame" }, "1600x1000", false);
}

TEST(AppInstanceSessionAudioServer, RestartedDuringPlayback)
{
    if (!haveDisplay()) {
        GTEST_SKIP() << "needs the X server of scripts/test.sh";
    }
    CvTest::AppHome home;
    home.returningUser();
    NullSinkServer pulse(home);
    ASSERT_TRUE(pulse.ready()) << qPrintable(pulse.log());
    QProcessEnvironment env = withAudioServer(home, pulse);
    const DriverRun r = runDriver(home, "AudioServerSession.ServerRestartedDuringPlayback", env);
    expectPassed(r);
    std::printf("%s", qPrintable(r.out));
}

// A text named as the default SoundFont in the user's SoundFonts folder: the
// window says so and plays the system's SoundFont of that name.
TEST(AppInstanceSessionSoundFont, BrokenFontInTheUserFolder)
{
    if (!haveDisplay()) {
        GTEST_SKIP() << "needs the X server of scripts/test.sh";
    }
    if (!QFile::exists("/usr/share/sounds/sf2/FluidR3_GM.sf2")) {
        GTEST_SKIP() << "fluid-soundfont-gm is not installed";
    }
    CvTest::AppHome home;
    home.returningUser();
    ASSERT_TRUE(QDir().mkpath(home.path("home/SoundFonts")));
    ASSERT_TRUE(QFile::copy(HOSTILE_DIR "/text-as-soundfont.sf2", home.path("home/SoundFonts/FluidR3_GM.sf2")));
    home.writeSetting("application/paths/mySoundfonts", home.path("home/SoundFonts"));
    NullSinkServer pulse(home);
    ASSERT_TRUE(pulse.ready()) << qPrintable(pulse.log());
    QProcessEnvironment env = withAudioServer(home, pulse);
    expectPassed(runDriver(home, "SoundFontSession.BrokenFontIsSaidAndTheNextOfItsNamePlays", env));
}

// A first start whose wizard is read for longer than the sound library
// waits for the server's answers: the first score sounds.
TEST(AppInstanceSessionAudioServerFirstStart, WizardReadSlowly)
{
    if (!haveDisplay()) {
        GTEST_SKIP() << "needs the X server of scripts/test.sh";
    }
    CvTest::AppHome home;
    NullSinkServer pulse(home);
    ASSERT_TRUE(pulse.ready()) << qPrintable(pulse.log());
    QProcessEnvironment env = withAudioServer(home, pulse);
    const DriverRun r = runDriver(home, "AudioServerSession.FirstStartWithTheWizardReadSlowly", env);
    expectPassed(r);
}

// A waltz with a pickup: a tuplet in note input, palette key signatures,
// marks and lines at the first try, and the status bar's measure numbers.
TEST(AppInstanceSessionFirstTry, WaltzCommandsActAtOnce)
{
    if (!haveDisplay()) {
        GTEST_SKIP() << "needs the X server of scripts/test.sh";
    }
    expectSessionPasses("FirstTrySession.*", false);
}

// A MIDI import saved as a score file and the MIDI file opened again: the
// score file keeps its tab and its content, the import panel shows for the
// imported tab only.
TEST(AppInstanceSessionMidiTabs, SavedImportStaysOpen)
{
    if (!haveDisplay()) {
        GTEST_SKIP() << "needs the X server of scripts/test.sh";
    }
    expectSessionPasses("MidiTabsSession.*", false);
}

// The timeline's key pressed while the timeline's tour is up, on a first
// start.
TEST(AppInstanceSessionTourKeys, TimelineKeyInItsTour)
{
    if (!haveDisplay()) {
        GTEST_SKIP() << "needs the X server of scripts/test.sh";
    }
    expectSessionPasses("TourKeysSession.*", false);
}

// A string quartet from its template with two palette key changes and a
// phrase typed in note input, undone and redone step by step.
TEST(AppInstanceSessionQuartetUndo, UndoAndRedoEverything)
{
    if (!haveDisplay()) {
        GTEST_SKIP() << "needs the X server of scripts/test.sh";
    }
    expectSessionPasses("QuartetUndoSession.*", false);
}

// A guitar and tablature score typed by fret, its string data edited in
// the staff's properties (frets, then a tuning), saved and exported to
// MusicXML and read back.
TEST(AppInstanceSessionTabStrings, StringDataOfATablatureStaff)
{
    if (!haveDisplay()) {
        GTEST_SKIP() << "needs the X server of scripts/test.sh";
    }
    expectSessionPasses("TabStringsSession.*", false);
}

// A short score played to its end at several zooms on a screen of
// 1600 × 1000 with a null sink: the screen shows what a full paint shows.
TEST(AppInstanceSessionPlaybackEnd, NothingOfTheSoundingNotesLeftOnTheScreen)
{
    expectSessionsPassOnScreen({ "PlaybackEndSession.*" }, "1600x1000");
}

// A MIDI file saved as a score file of the same name, both given to the
// next start and Ctrl+Q pressed: the question names the unsaved import by
// its tab's name, and its Save proposes no file another tab holds; the
// import saved opens beside the score file with its notes.
TEST(AppInstanceSessionQuitQuestion, TheImportAskedAboutByItsTabsName)
{
    expectSessionsPassOnScreen({ "QuitQuestionSession.ImportSavedBesideItsMidiFile",
                                 "QuitQuestionSession.QuitAsksAboutTheImportByItsTabsName",
                                 "QuitQuestionSession.SavedImportOpensBesideTheScoreFile" },
                               "1600x1000", false);
}

// A note selected and the mixer or the play panel shown with its key on a
// screen of 1600 × 1000: Up and Escape act in the score, the panel stays.
TEST(AppInstanceSessionPanelKeys, KeysStayWithTheScore)
{
    expectSessionsPassOnScreen({ "PanelKeysSession.KeysStayWithTheScoreAfterF10AndF11" }, "1600x1000");
}

// The play panel and the timeline of a score of 20 parts and 500 measures
// shown, in either order, a cell clicked: the inspector keeps the room its
// rows need. Each order in a home of its own: a restart would bring back the
// docks of the last.
TEST(AppInstanceSessionTimelineDocks, InspectorKeepsItsRows)
{
    expectSessionsPassOnScreen({ "TimelineSession.InspectorKeepsItsRowsBesideTheTimeline" }, "1600x1000");
}

TEST(AppInstanceSessionTimelineDocks, InspectorKeepsItsRowsWithThePlayPanelShownLast)
{
    expectSessionsPassOnScreen({ "TimelineSession.InspectorKeepsItsRowsWhenThePlayPanelComesAfterTheTimeline" },
                               "1600x1000");
}

// A General MIDI percussion file and a new Drum Kit score: the drum roll
// names every drum of the drum set beside its key, 27-87 for the file, and
// the import tells of no unmapped drum note.
TEST(AppInstanceSessionDrumNames, EveryDrumNamedBesideItsKey)
{
    expectSessionsPassOnScreen({ "RollRulerSession.EveryDrumNamedBesideItsKey" }, "1600x1000", false);
}

// A part's tab shown and File > Export opened: the part is ticked, not the
// full score.
TEST(AppInstanceSessionExportPart, TheShownPartTicked)
{
    expectSessionsPassOnScreen({ "ExportPartSession.TheShownPartTickedForExport" }, "1600x1000", false);
}

// The play panel shown in a window of 1500 x 900 on a screen of
// 1600 x 1000, then the timeline and the piano keyboard in turn: each opens
// at the height its content needs, and the score keeps at least half the
// window's height, also in a window made lower.
TEST(AppInstanceSessionBottomDocks, ScoreKeepsHalfTheHeight)
{
    expectSessionsPassOnScreen({ "DockScreenSession.BottomDocksLeaveTheScoreHalfTheHeight" }, "1600x1000");
}

// The mixer beside the inspector with nothing selected, with the play
// panel, the play panel floated and docked again, the mixer hidden: the
// inspector shows its rows, the play panel no higher than it needs; and
// with the mixer beside the inspector the strips stay where they are while
// the selection changes. Each in a home of its own.
TEST(AppInstanceSessionInspectorColumn, SharedByWhatEachNeeds)
{
    expectSessionsPassOnScreen({ "DockScreenSession.InspectorKeepsItsRowsBesideTheMixer" }, "1600x1000");
}

TEST(AppInstanceSessionInspectorColumn, MixerStripsStayWhileTheSelectionChanges)
{
    expectSessionsPassOnScreen({ "DockScreenSession.MixerStripsStayWhileTheSelectionChanges" }, "1600x1000");
}

// The play panel floated, docked and floated again with its button,
// dragged and moved to the screen's corner by the window system, then
// restarts: it comes back where the user left it, clear of the menu bar
// and on the screen.
TEST(AppInstanceSessionFloatingPlace, PlayPanelWhereTheUserLeftIt)
{
    expectSessionsPassOnScreen({ "DockScreenSession.FloatingPlayPanelPlacedBeforeQuitting",
                                 "DockScreenSession.FloatingPlayPanelWhereItWasAfterARestart",
                                 "DockScreenSession.FloatingPlayPanelClearOfTheMenuBarAfterARestart" },
                               "1600x1000");
}

// A MIDI file saved as a score file of the same name, both given to the
// next start: Save As of the import onto the score file, picked in the
// dialog's list and typed, is refused by the other tab's name and the file
// stays as it was; then two changed scores and Ctrl+Q: each question shows
// its score's tab.
TEST(AppInstanceSessionTabsFiles, NoSaveOverAnotherTabAndQuestionsShowTheirTabs)
{
    expectSessionsPassOnScreen({ "QuitQuestionSession.ImportSavedBesideItsMidiFile",
                                 "TabsFileSession.SaveAsOntoTheOtherTabsFile",
                                 "TabsFileSession.EachQuitQuestionShowsItsScore" },
                               "1600x1000", false);
}

}  // namespace tst_firstsessionrun
