// The start-up: factory settings, the telemetry question of batch runs, the
// sequencer and synthesizers, and the report of the previous session's end.

#include <gtest/gtest.h>

#include <functional>

#include <QElapsedTimer>
#include <QPointer>
#include <QProcess>
#include <QSplashScreen>
#include <QStringList>
#include <QVariantMap>

#include "appglobals.h"
#include "converter/batch.h"
#include "cantovia.h"
#include "playback/cantoviaplaybackhost.h"
#include "apprun.h"
#include "audio/pulseserver.h"
#include "audio/seqdoubles.h"
#include "core/canzo.h"
#include "driver.h"
#include "model/masterscore.h"
#include "effects/effect.h"
#include "mastersynthesizer.h"
#include "prefs/preferences.h"
#include "symbols/scorefont.h"
#include "seq.h"
#include "sessionstatusobserver.h"
#include "cantoviaapplication.h"
#include "startup/cvsplashscreen.h"
#include "core/cvversion.h"
#include "icons.h"
#include "shortcut.h"
#include "startup.h"
#include "playback/synthesizer.h"
#include "itelemetryservice.h"
#include "servicesresolver.h"
#include "workspace/workspace.h"
#include "workspace/workspacesmanager.h"
#include "settingsfolder.h"

namespace tst_startup {

using namespace Cv;

// Makes the parent folders first, since QFile::open creates the file but not the folders above it.
// The helper has to return void because ASSERT_TRUE uses a plain return; a failed open marks the
// test failed but only leaves this function, and the caller runs on.
void writeFile(const QString& path, const QByteArray& data = "x")
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// A converter run: it starts up, builds the window and fails for want of a score.
const QStringList converterRun = { "-o", "out.pdf", "missing.cvcx" };

// Runs the program once per option in a fresh home, so nothing left by the first run can decide
// the result of the second. Both options must clear the settings; only -F may also empty the data
// folder.
TEST(StartUpFactorySettings, WhatIsRemoved)
{
    for (const char* option : { "-F", "-R" }) {
        CvTest::AppHome home;
        home.writeSetting("marker/kept", 1);
        writeFile(home.dataFolder() + "/notes.txt");
        writeFile(home.dataFolder() + "/session");
        // The option goes in front of the converter arguments, so the first command line is -F -o
        // out.pdf missing.cvcx.
        home.run(QStringList(option) + converterRun);
        const bool all = QString(option) == "-F";
        EXPECT_FALSE(home.readSetting("marker/kept").isValid()) << option;
        // For -F, all is true and the file must be gone; for -R, all is false and both the
        // unrelated notes.txt and the session file must still be there.
        EXPECT_EQ(QFile::exists(home.dataFolder() + "/notes.txt"), !all) << option;
        EXPECT_EQ(QFile::exists(home.dataFolder() + "/session"), !all) << option;
        // The test never makes this folder, so finding it shows that the run carried on after the
        // removal and set up its data folder.
        EXPECT_TRUE(QFileInfo(home.dataFolder() + "/plugins").isDir()) << option;
    }
}

// A folder of the user's choosing loses only what the program writes there.
TEST(StartUpFactorySettings, ACustomFolderKeepsOtherFiles)
{
    CvTest::AppHome home;
    const QString folder = home.path("home");
    writeFile(folder + "/letter.txt");
    writeFile(folder + "/Documents/score.cvcz");
    writeFile(folder + "/session");
    writeFile(folder + "/synthesizer.xml");
    writeFile(folder + "/plugins/mine.qml");
    writeFile(folder + "/workspaces/global/toolbar.xml");
    // This file has the same extension as Documents/score.cvcz, which has to survive, so the
    // extension alone must not condemn a file.
    writeFile(folder + "/sc1a2B3c.cvcz");
    {
        // The inner scope matters: QSettings writes its pending values to the file when it is
        // destroyed, which has to happen before the other process starts and reads the file.
        QSettings s(folder + "/Cantovia/Cantovia3.ini", QSettings::IniFormat);
        s.setValue("marker/kept", 1);
    }
    home.run(QStringList({ "-c", folder, "-F" }) + converterRun);

    EXPECT_TRUE(QFile::exists(folder + "/letter.txt"));
    EXPECT_TRUE(QFile::exists(folder + "/Documents/score.cvcz"));
    // For plugins only the file inside is checked, because the start-up makes that folder itself;
    // workspaces has to go as a whole.
    for (const char* gone : { "session", "synthesizer.xml", "plugins/mine.qml", "workspaces", "sc1a2B3c.cvcz" }) {
        EXPECT_FALSE(QFile::exists(folder + "/" + gone)) << gone;
    }
    QSettings s(folder + "/Cantovia/Cantovia3.ini", QSettings::IniFormat);
    EXPECT_FALSE(s.contains("marker/kept"));
    // the default places are untouched
    EXPECT_FALSE(QFile::exists(home.settingsFile()));
}

TEST(StartUpTelemetry, BatchRunsLeaveTheQuestionPending)
{
    CvTest::AppHome home;
    home.writeSetting("application/telemetry/allowed", true);
    home.run(converterRun);
    // Compared as text on purpose: a key that had been removed would read as an empty string and
    // fail here, while toBool() would turn it into false and hide the difference.
    EXPECT_EQ(home.readSetting("application/telemetry/allowed").toString(), "false");
    // A run that cannot ask must not record that it asked, or a later start with a window would
    // take the question as settled.
    EXPECT_FALSE(home.readSetting("application/startup/telemetry_access_requested").isValid());

    // asked before: the answer stays
    home.writeSetting("application/telemetry/allowed", true);
    // The same home is used again, and now both keys are present. The request key is what differs
    // from the first run, so it alone turns the expected result from false into true.
    home.writeSetting("application/startup/telemetry_access_requested", "3.4.1");
    home.run(converterRun);
    EXPECT_EQ(home.readSetting("application/telemetry/allowed").toString(), "true");
}

// The whole start-up of a converter run, in this process.
TEST(StartUpConverterRun, WindowAndPaletteScoreWithoutPlayback)
{
    // bindings read by a window of an earlier test of this process
    Shortcut::source.clear();
    CvTest::SettingsFolder dir;
    // Both calls are needed before the first QSettings object is made: setPath redirects the INI
    // format only, and setDefaultFormat makes a plain QSettings() use that format. Otherwise the
    // values would land in the settings of whoever runs the tests.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings().setValue("application/telemetry/allowed", true);
    // The data folder is a separate global that the settings redirection does not cover, so it is
    // pointed at the temporary folder too.
    dataPath = dir.path();
    // The start-up reads these mode flags, so they have to be set before Cantovia::init. They are
    // globals of the test process and are put back at the end.
    Canzo::noGui = true;
    converterMode = true;
    Canzo::testMode = true;

    QStringList argv { "a.cvcx" };
    Cantovia::init(argv);
    ASSERT_NE(canzo, nullptr);
    // The cast converts to the base class before comparing, as a base part may lie at another
    // address than the whole object.
    EXPECT_EQ(CantoviaCore::canzoCore, static_cast<CantoviaCore*>(canzo));
    EXPECT_FALSE(canzo->isVisible());
    EXPECT_EQ(canzo->revision(), Cv::revision);
    ASSERT_NE(gscore, nullptr);
    EXPECT_TRUE(gscore->isPaletteScore());
    EXPECT_EQ(gscore->styleV(Sid::MusicalTextFont).toString(), "Orvane Text");
    EXPECT_EQ(gscore->scoreFont(), ScoreFont::fontFactory("Orvane"));
    EXPECT_GT(gscore->noteHeadWidth(), 0.0);
    // Nothing in this test sets noSeq, so the start-up itself turned playback off for the
    // converter. The null sequencer and synthesizer below follow from that.
    EXPECT_TRUE(noSeq);
    EXPECT_EQ(seq, nullptr);
    EXPECT_EQ(Canzo::seq, nullptr);
    EXPECT_EQ(synti, nullptr);
    EXPECT_EQ(errorMessage, nullptr);
    // The true stored before the start has become false, the same rule that
    // BatchRunsLeaveTheQuestionPending checks from outside the process.
    EXPECT_FALSE(QSettings().value("application/telemetry/allowed").toBool());
    // the preferences are read from this run's settings file; the commands
    // are registered, and without a window no bindings are read
    ASSERT_NE(preferences.settings(), nullptr);
    EXPECT_EQ(preferences.settings()->fileName(), QSettings().fileName());
    EXPECT_NE(Shortcut::getShortcut("file-open"), nullptr);
    EXPECT_TRUE(Shortcut::source.isEmpty());
    EXPECT_TRUE(QFileInfo(dir.filePath("plugins")).isDir());
    EXPECT_EQ(canzoGlobalShare, sharePath());
    // a.cvcx is never written, so the batch has nothing to convert and has to report failure by
    // its return value.
    EXPECT_FALSE(runBatch(argv));
    // the icon table is filled without a window
    ASSERT_NE(icons[int(Icons::noteDot)], nullptr);
    EXPECT_FALSE(icons[int(Icons::noteDot)]->pixmap(24, 24).isNull());

    // Taken off before the deletion, so that events sent while the window is being destroyed are
    // not passed to an object whose destructor is running.
    qApp->removeEventFilter(canzo);
    delete canzo;
    canzo = nullptr;
    delete gscore;
    gscore = nullptr;
    Canzo::noGui = converterMode = Canzo::testMode = noSeq = false;
    dataPath.clear();
}

// The whole start-up with a window, in this process: the splash screen shows
// each step and is gone once the window is up.
class SplashWatch : public QObject
{
public:
    // A QPointer turns null when its object is destroyed, which lets the test tell a deleted
    // splash screen from one that is merely hidden.
    QPointer<CvSplashScreen> splash;
    QStringList messages;
    bool windowShownUnderSplash = false;

    // Installed on the application, so it sees the events of all its objects. Each path returns
    // false, which lets the event go on to its receiver; returning true would swallow it.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::Show) {
            return false;
        }
        if (auto* s = qobject_cast<CvSplashScreen*>(o)) {
            // Only the first splash screen is followed. A widget can get more than one Show event,
            // and connecting again would record each message twice.
            if (!splash) {
                splash = s;
                connect(s, &QSplashScreen::messageChanged, this, [this](const QString& m) { messages << m; });
            }
        } else if (o == canzo && splash && splash->isVisible()) {
            // The comparison with the global works only if canzo is already set when the window is
            // first shown, so the start-up has to assign it before that.
            windowShownUnderSplash = true;
        }
        return false;
    }
};

// With the start center, its step ends the messages; else the tours'.
TEST(StartUpWindow, SplashShowsTheStepsAndClosesWhenTheWindowIsUp)
{
    // The whole start-up runs twice in one process, which works only because the end of the loop
    // body takes down the window, the workspaces and the palette score.
    for (const bool startCenter : { false, true }) {
        SCOPED_TRACE(startCenter ? "start center" : "tours");
        CvTest::SettingsFolder dir;
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings().setValue("ui/application/startup/showSplashScreen", true);
        // a returning user: no wizard, no usage-report question
        QSettings().setValue("application/startup/firstStart", false);
        QSettings().setValue("application/startup/telemetry_access_requested", "3.4.1");
        QSettings().setValue("ui/application/startup/showStartCenter", startCenter);
        dataPath = dir.path();
        Canzo::noGui = false;
        Canzo::testMode = true;
        noSeq = true;

        SplashWatch watch;
        // The splash screen comes and goes within init, so the filter has to be in place before
        // the call. It is removed right after, as watch lives only for this pass.
        qApp->installEventFilter(&watch);
        QStringList argv;
        Cantovia::init(argv);
        qApp->removeEventFilter(&watch);

        ASSERT_NE(canzo, nullptr);
        EXPECT_TRUE(canzo->isVisible());
        ASSERT_FALSE(watch.messages.isEmpty()) << "no splash screen was shown";
        EXPECT_TRUE(watch.windowShownUnderSplash);
        EXPECT_TRUE(watch.splash.isNull());
        // playback is off: no sequencer step
        const QStringList steps { QString::fromUtf8("Initializing workspace…"),
                                  QString::fromUtf8("Creating main window…"),
                                  QString::fromUtf8("Reading translations…"),
                                  QString::fromUtf8("Initializing main window…"),
                                  QString::fromUtf8("Restoring session…"),
                                  QString::fromUtf8("Loading scores…"),
                                  startCenter ? QString::fromUtf8("Initializing start center…")
                                              : QString::fromUtf8("Initializing tours…") };
        // Compares the whole list, so a missing, additional or reordered step fails. The texts go
        // through fromUtf8 because the ellipsis is not an ASCII character.
        EXPECT_EQ(watch.messages, steps);
        // Also finds hidden widgets, and so would catch a second splash screen that the watcher
        // did not follow.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            EXPECT_EQ(qobject_cast<QSplashScreen*>(w), nullptr);
        }

        if (!startCenter) {
            // the workspace of the preference is read: the built-in Basic's
            // short note input bar
            ASSERT_NE(WorkspacesManager::currentWorkspace(), nullptr);
            EXPECT_EQ(WorkspacesManager::currentWorkspace()->name(), "Basic");
            EXPECT_EQ(canzo->noteInputMenuEntries().size(), 20u);
            EXPECT_TRUE(QFile::exists(dataPath + "/workspaces/global/menubar.xml"));
        }

        qApp->removeEventFilter(canzo);
        delete canzo;
        canzo = nullptr;
        // The workspace list belongs to the manager and not to the window, so it would otherwise
        // carry over into the next pass, which uses another data folder.
        WorkspacesManager::clearWorkspaces();
        delete gscore;
        gscore = nullptr;
        Canzo::testMode = noSeq = false;
        dataPath.clear();
    }
}

// Swaps the table of driver makers, the settings and the playback globals for the length of a
// test, so that initSequencer never opens a real audio device.
class StartUpSequencer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
        QSettings::setDefaultFormat(QSettings::IniFormat);
        // Has to follow the redirection above, since the preferences are read from the settings
        // file that is in force at this point.
        Cv::preferences.init(false);
        dataPath = dir.path();
        savedMakers = driverMakers();
        // With each maker null no driver can be made; a test that wants one fills in an entry
        // itself.
        driverMakers() = { nullptr, nullptr, nullptr, nullptr };
        savedNoSeq = noSeq;
    }
    // Also called by hand in the middle of a test, so it has to stand being run twice: each
    // pointer is set to null after its deletion. The sequencer goes first because it refers to the
    // synthesizer.
    void TearDown() override
    {
        delete seq;
        seq = nullptr;
        Canzo::seq = nullptr;
        delete synti;
        synti = nullptr;
        driverMakers() = savedMakers;
        noSeq = savedNoSeq;
        dataPath.clear();
    }

    // Static, so that it converts to the plain function pointer the table holds.
    static Driver* make48k(Seq* s) { return new CvTest::FakeDriver(s, true, true, 48000); }

    CvTest::SettingsFolder dir;
    DriverMakers savedMakers {};
    bool savedNoSeq = false;
};

TEST_F(StartUpSequencer, PlaybackOffMakesNothing)
{
    noSeq = true;
    initSequencer();
    EXPECT_EQ(seq, nullptr);
    EXPECT_EQ(Canzo::seq, nullptr);
    EXPECT_EQ(synti, nullptr);
}

TEST_F(StartUpSequencer, TheDriverGivesTheRate)
{
    noSeq = false;
    // A value that neither half of the test expects, so the 44100 below must have been written by
    // initSequencer.
    Canzo::sampleRate = 1;
    CvSplashScreen silent;
    initSequencer(&silent);
    EXPECT_TRUE(silent.message().isEmpty()) << "no SoundFonts load without a driver";
    ASSERT_NE(seq, nullptr);
    EXPECT_EQ(Canzo::seq, seq);
    ASSERT_NE(synti, nullptr);
    EXPECT_EQ(seq->synthesizer(), synti);
    EXPECT_EQ(seq->driver(), nullptr);
    EXPECT_EQ(Canzo::sampleRate, 44100);
    EXPECT_FLOAT_EQ(synti->sampleRate(), 44100.0f);
    // Frees the first sequencer and synthesizer before new ones are made. It also restores the
    // saved makers and noSeq, which is why both are set again for the second half.
    TearDown();

    noSeq = false;
    driverMakers() = { make48k, nullptr, nullptr, nullptr };
    CvSplashScreen splash;
    initSequencer(&splash);
    EXPECT_EQ(splash.message(), QString::fromUtf8("Loading SoundFonts…"));
    ASSERT_NE(seq, nullptr);
    EXPECT_NE(seq->driver(), nullptr);
    EXPECT_EQ(Canzo::sampleRate, 48000);
    EXPECT_FLOAT_EQ(synti->sampleRate(), 48000.0f);
    // the driver starts later in the start-up
    EXPECT_FALSE(seq->isRunning());
}

// The sequencer reads the application's preferences and scores through its host.
TEST(StartUpPlaybackHost, PreferencesAndScores)
{
    CvTest::SettingsFolder dir;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    QSettings::setDefaultFormat(QSettings::IniFormat);
    Cv::preferences.init(false);
    CantoviaPlaybackHost host;
    EXPECT_EQ(host.preference("io/alsa/sampleRate").toInt(), 48000);
    QSettings().setValue("io/alsa/sampleRate", 96000);
    EXPECT_EQ(host.preference("io/alsa/sampleRate").toInt(), 96000);
    // The order of precedence shows in the numbers: the default 48000 gives way to the stored
    // 96000, and that to the temporary 22050.
    preferences.setTemporaryPreference("io/alsa/sampleRate", 22050);
    EXPECT_EQ(host.preference("io/alsa/sampleRate").toInt(), 22050);
    // stored, and still shadowed by the value of this run
    host.setPreference("io/alsa/sampleRate", 44100);
    EXPECT_EQ(host.preference("io/alsa/sampleRate").toInt(), 22050);
    EXPECT_EQ(QSettings().value("io/alsa/sampleRate").toInt(), 44100);
    // no table entry: not checked, and nothing to trigger
    EXPECT_FALSE(host.actionChecked("loop"));
    host.triggerAction("play");

    // The host is never handed this core, so it has to find it through shared state; the scores
    // are then read from there.
    CantoviaCore core;
    MasterScore score;
    core.appendScore(&score);
    core.setCurrentScore(&score);
    EXPECT_EQ(host.currentScore(), &score);
    EXPECT_EQ(host.scores(), QList<MasterScore*>({ &score }));
}

TEST(StartUpSynthesizers, FactoryTable)
{
    std::unique_ptr<MasterSynthesizer> ms(synthesizerFactory());
    EXPECT_EQ(ms->name(0), "Fluid");
    EXPECT_EQ(ms->name(1), "Ziraduvu");
    // An index past the last synthesizer gives an empty name, so this also shows that the factory
    // registers just two.
    EXPECT_EQ(ms->name(2), "");
    for (int slot = 0; slot < 2; ++slot) {
        EXPECT_EQ(ms->indexOfEffect(slot, "NoEffect"), 0) << slot;
        EXPECT_EQ(ms->indexOfEffect(slot, "Zita1"), 1) << slot;
        EXPECT_EQ(ms->indexOfEffect(slot, "SC4"), 2) << slot;
    }
    // Both slots offer the same list, but their starting choice differs: entry 1 in the first
    // slot, entry 0 in the second.
    EXPECT_STREQ(ms->effect(0)->name(), "Zita1");
    EXPECT_STREQ(ms->effect(1)->name(), "NoEffect");
    // The factory leaves the rate at 0; initSequencer sets it once the driver is known.
    EXPECT_FLOAT_EQ(ms->sampleRate(), 0.0f);
}

class RecordingTelemetry : public ITelemetryService
{
public:
    using Interface = ITelemetryService;
    // The list stays with the caller and must outlive this object, which keeps only the pointer.
    explicit RecordingTelemetry(QStringList* events) : _events(events) {}
    void sendEvent(const QString& category, const QString& action, const QString& label, const QVariant&,
                   const QVariantMap&) override
    {
        *_events << (category + "|" + action + "|" + label);
    }
    void sendException(const QString&, bool, const QVariantMap&) override {}
    void startSession() override {}
    void endSession() override {}

private:
    QStringList* _events;
};

TEST(StartUpSessionStatus, ActionByTable)
{
    QStringList events;
    // Kept so that the service can be put back. QHash::value gives null when nothing was
    // registered, which the end of the test treats as a case of its own.
    ServicesResolver::IServiceFactory* registered = ServicesResolver::srvHash().value(ITelemetryService::interfaceId());
    ServicesResolver::FunctorBasedFactory<RecordingTelemetry> recorder(
        [&events]() { return new RecordingTelemetry(&events); });
    ServicesResolver::registerService(ITelemetryService::interfaceId(), &recorder);
    // The rows fix which condition wins. A first start beats a clean end; in the second row the
    // session was not clean, but the other version 3.5.0 is reported instead of dirty; a session
    // file that was not found is reported even though clean is true.
    const struct {
        bool firstStart;
        bool found;
        const char* version;
        bool clean;
        const char* event;
    } cases[] = {
        { true, true, "3.6.2", true, "prev-session-status|first-start|" },
        { false, true, "3.5.0", false, "prev-session-status|version-changed|3.5.0" },
        { false, true, "3.6.2", true, "prev-session-status|clean|" },
        { false, true, "3.6.2", false, "prev-session-status|dirty|" },
        { false, false, "", true, "prev-session-status|session-file-not-found|" },
    };
    SessionStatusObserver observer;
    for (const auto& c : cases) {
        events.clear();
        canzoFirstStart = c.firstStart;
        observer.prevSessionStatus(c.found, c.version, c.clean);
        // Compares with a list of one entry, so a second event for the same start would fail as
        // well.
        EXPECT_EQ(events, QStringList(c.event));
    }
    canzoFirstStart = false;
    // The recorder is a local object whose address was registered, so it has to be replaced or
    // removed before the test returns.
    if (registered) {
        ServicesResolver::registerService(ITelemetryService::interfaceId(), registered);
    } else {
        ServicesResolver::srvHash().remove(ITelemetryService::interfaceId());
    }
}

// The program's own start with a window: its audio driver on a PulseAudio
// server, or the line that says why there is none.
class AppInstanceAudio : public ::testing::Test
{
protected:
    // Starts the program with PULSE_SERVER set to server and options; waits
    // until done(standard error) holds, at most 30 s, then ends it. Its
    // standard error.
    QString startWith(const QString& server, const QStringList& options, const std::function<bool(const QString&)>& done)
    {
        home.returningUser();
        QProcessEnvironment env = home.environment();
        env.insert("PULSE_SERVER", server);
        QProcess p;
        home.start(p, options, env);
        EXPECT_TRUE(p.waitForStarted());
        QElapsedTimer t;
        t.start();
        QString err;
        // Ends when the condition holds, when the program stops by itself or after 30 s. The
        // condition is called even while the text is empty, so it may also poll something other
        // than the output.
        while (t.elapsed() < 30000 && p.state() == QProcess::Running && !done(err)) {
            // Serves as the pause between two checks, and lets QProcess collect output meanwhile;
            // it returns early if the program ends.
            p.waitForFinished(100);
            err += QString::fromUtf8(p.readAllStandardError());
        }
        p.kill();
        p.waitForFinished();
        // Read once more after the end, so that output written between the last pass and the kill
        // is not lost.
        return err + QString::fromUtf8(p.readAllStandardError());
    }

    CvTest::AppHome home;
};

TEST_F(AppInstanceAudio, NoServerIsReported)
{
    const QString line = "PulseAudio: cannot connect to the server: Connection refused";
    for (const QStringList& options : { QStringList(), QStringList("-d") }) {
        const QString err = startWith("unix:" + home.path("runtime/none"), options,
                                      [&line](const QString& e) { return e.contains(line); });
        // Counts instead of only searching, so a message printed twice fails too.
        EXPECT_EQ(err.count(line), 1) << qPrintable(options.join(' ')) << qPrintable(err);
    }
}

// The real start-up connects a playback stream to the server's null sink.
TEST_F(AppInstanceAudio, StartsOnAPulseAudioServer)
{
    CvTest::PulseServer server;
    ASSERT_TRUE(server.running()) << "no PulseAudio server";
    // With no stream before the start, any stream seen later comes from the program.
    ASSERT_TRUE(server.sinkInputs().isEmpty());
    QString inputs;
    // The condition ignores the error text and asks the server. The listing is kept in inputs
    // because the stream disappears when the program is killed, before the checks below run.
    const QString err = startWith(server.address(), {}, [&server, &inputs](const QString&) {
        inputs = server.sinkInputs();
        return !inputs.isEmpty();
    });
    EXPECT_TRUE(inputs.contains("float32le 2ch")) << qPrintable(inputs) << qPrintable(err);
    EXPECT_FALSE(err.contains("PulseAudio:")) << qPrintable(err);
}

}  // namespace tst_startup
