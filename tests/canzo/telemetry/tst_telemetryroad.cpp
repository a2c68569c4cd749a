// The usage-report question on the program's own start-up, in this process,
// with the test's TLS server as the collect endpoint: nothing is posted
// before the user says yes, the question comes once, and a permission
// turned off in the preferences stops every post, queued ones included.

#include <gtest/gtest.h>

#include <functional>

#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QQuickItem>
#include <QSettings>
#include <QSharedPointer>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "analyticstest.h"
#include "canzo/apprun.h"
#include "appglobals.h"
#include "cantovia.h"
#include "core/canzo.h"
#include "canzo/scorefiles.h"
#include "canzo/telemetry/permissiondialogs.h"
#include "ganalytics.h"
#include "itelemetryservice.h"
#include "model/masterscore.h"
#include "prefs/preferences.h"
#include "prefs/preferencedialog.h"
#include "servicesresolver.h"
#include "shortcut.h"
#include "telemetrypermissiondialog.h"
#include "telemetrysetup.h"
#include "workspace/workspace.h"
#include "workspace/workspacesmanager.h"
#include "settingsfolder.h"

namespace tst_telemetryroad {

using namespace Cv;

const char* const allowedKey = "application/telemetry/allowed";
const char* const markerKey = "application/startup/telemetry_access_requested";

enum class Answer { None, Yes, No };

class TelemetryRoad : public CvTest::AnalyticsTest
{
protected:
    void SetUp() override
    {
        CvTest::AnalyticsTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        if (QQuickWindow::sceneGraphBackend() != "software") {
            QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
        }
        TelemetrySetup setup;
        setup.registerExports();
        setup.registerResources();
        setup.registerQmlTypes();
        for (const char* d : { "home", "config" }) {
            QDir(home.path()).mkpath(d);
        }
        qputenv("HOME", home.filePath("home").toUtf8());
        qputenv("XDG_CONFIG_HOME", home.filePath("config").toUtf8());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home.filePath("config"));
        QSettings::setDefaultFormat(QSettings::IniFormat);
        // a fresh home but for the wizard, the splash screen and the tours
        QSettings().setValue("ui/application/startup/showSplashScreen", false);
        QSettings().setValue("application/startup/firstStart", false);
        QSettings().setValue("ui/application/startup/showTours", false);
        // no start page asked of the service
        QSettings().setValue("ui/application/startup/showStartCenter", false);
        score = home.filePath("forty.cvcx");
        ASSERT_TRUE(CvTest::writeText(score, CvTest::titledScoreXml(40, "")));
    }

    static TelemetryPermissionDialog* theDialog() { return CvTest::shownPermissionDialog(); }

    // Starts the program's window as its start-up does, answering the
    // question when it shows; runs the session, then closes the window.
    void startUp(Answer answer, const std::function<void()>& session)
    {
        shown = 0;
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [&]() {
            TelemetryPermissionDialog* d = theDialog();
            if (!d || !QTest::qWaitForWindowExposed(d)) {
                return;
            }
            ++shown;
            QQuickItem* root = d->rootObject();
            const char* button = answer == Answer::Yes ? "acceptButton" : "rejectButton";
            QQuickItem* b = root ? root->findChild<QQuickItem*>(button) : nullptr;
            if (answer == Answer::None || !b) {
                // not to be asked: closed, so that the test fails instead of hanging
                QMetaObject::invokeMethod(root, "closeRequested");
                return;
            }
            QTest::mouseClick(d, Qt::LeftButton, Qt::NoModifier,
                              b->mapToScene(QPointF(b->width() / 2, b->height() / 2)).toPoint());
        });
        poll.start();
        Canzo::noGui = false;
        Canzo::testMode = true;
        noSeq = true;
        QStringList argv;
        Cantovia::init(argv);
        poll.stop();
        reinstallNetworkHook();
        ASSERT_NE(canzo, nullptr);
        session();
        scriptTestMode = true;
        while (!canzo->scores().isEmpty()) {
            canzo->removeTab(0);
        }
        scriptTestMode = false;
        // ended as a quit ends it: no session to restore at the next start
        QFile::remove(dataPath + "/session");
        qApp->removeEventFilter(canzo);
        delete canzo;
        canzo = nullptr;
        WorkspacesManager::clearWorkspaces();
        delete gscore;
        gscore = nullptr;
        Canzo::testMode = noSeq = false;
    }

    // A score opened and a few commands chosen from the menus.
    void useTheProgram()
    {
        ASSERT_NE(canzo->openScore(score), nullptr);
        for (const char* command : { "select-all", "escape", "show-invisible" }) {
            QAction* a = getAction(command);
            ASSERT_NE(a, nullptr) << command;
            a->trigger();
        }
        QTest::qWait(100);
    }

    // Works through the client's queue, if there is a client.
    void flush(int expected)
    {
        if (GAnalytics* client = GAnalytics::existingInstance()) {
            client->setSendInterval(200);
            client->startSending();
        }
        (void)QTest::qWaitFor([&]() { return posts().size() >= expected; }, 5000);
        QTest::qWait(400);
    }

    CvTest::SettingsFolder home;
    QString score;
    int shown = 0;
};

TEST_F(TelemetryRoad, NothingIsSentWithoutConsent)
{
    // the first start asks; "Don't send", a session, and nothing is posted
    startUp(Answer::No, [&]() { useTheProgram(); });
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(QSettings().value(allowedKey).toBool());
    EXPECT_EQ(QSettings().value(markerKey).toString(), "3.4.1");
    flush(0);
    EXPECT_TRUE(server->received().isEmpty()) << server->received().size();
    EXPECT_FALSE(QSettings().contains("GAnalytics-cid"));

    // asked once only
    startUp(Answer::None, [&]() { useTheProgram(); });
    EXPECT_EQ(shown, 0);
    flush(0);
    EXPECT_TRUE(server->received().isEmpty());

    // the marker removed and "Yes" chosen: the session's start is reported
    QSettings().remove(markerKey);
    startUp(Answer::Yes, [&]() {
        ASSERT_TRUE(QSettings().value(allowedKey).toBool());
        flush(1);
        ASSERT_EQ(posts().size(), 1);
        EXPECT_EQ(field(posts().first(), "ec"), "prev-session-status");
        EXPECT_EQ(field(posts().first(), "tid"), "2770928b");

        // a hit the server refuses stays queued and is retried ...
        server->answer("/collect", 500, "Busy");
        QSharedPointer<ITelemetryService> telemetry(ServicesResolver::resolve<ITelemetryService>());
        telemetry->sendEvent("menu item click", "undo");
        GAnalytics* client = GAnalytics::existingInstance();
        ASSERT_NE(client, nullptr);
        client->startSending();
        ASSERT_TRUE(QTest::qWaitFor([&]() { return posts().size() >= 3; }, 5000));
        // ... until the preferences turn telemetry off: not one post more
        preferences.setPreference(allowedKey, false);
        const int sent = posts().size();
        QTest::qWait(800);
        EXPECT_LE(posts().size(), sent + 1);
        const int after = posts().size();
        QTest::qWait(600);
        EXPECT_EQ(posts().size(), after);
        EXPECT_EQ(client->queueSize(), 0);
        EXPECT_FALSE(QSettings().contains("GAnalytics-cid"));
    });
    EXPECT_EQ(shown, 1);
}

// The box on the preferences dialog's first page, clicked and confirmed
// with OK as the user does; whether it was checked before.
static bool clickTelemetryBox()
{
    QAction* preferencesEntry = Workspace::findActionFromString("preference-dialog");
    EXPECT_NE(preferencesEntry, nullptr);
    if (!preferencesEntry) {
        return false;
    }
    preferencesEntry->trigger();
    PreferenceDialog* d = canzo->preferenceDialog();
    EXPECT_NE(d, nullptr);
    if (!d) {
        return false;
    }
    EXPECT_TRUE(QTest::qWaitFor([d]() { return d->isVisible(); }, 5000));
    QCheckBox* box = d->collectTelemetry;
    EXPECT_EQ(box->text(), "Send anonymous telemetry data to Cantovia");
    const bool was = box->isChecked();
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(8, box->height() / 2));
    EXPECT_NE(box->isChecked(), was);
    QTest::mouseClick(d->buttonBox->button(QDialogButtonBox::Ok), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([d]() { return !d->isVisible(); }, 5000));
    return was;
}

TEST_F(TelemetryRoad, ThePreferencesBoxStopsAndStartsTheReports)
{
    startUp(Answer::Yes, [&]() {
        flush(1);
        ASSERT_EQ(posts().size(), 1);
        const QString firstId = QSettings().value("GAnalytics-cid").toString();
        ASSERT_FALSE(firstId.isEmpty());

        // a hit the server refuses is being retried when the box is unchecked
        server->answer("/collect", 500, "Busy");
        QSharedPointer<ITelemetryService> telemetry(ServicesResolver::resolve<ITelemetryService>());
        telemetry->sendEvent("menu item click", "undo");
        GAnalytics* client = GAnalytics::existingInstance();
        ASSERT_NE(client, nullptr);
        client->setSendInterval(200);
        client->startSending();
        ASSERT_TRUE(QTest::qWaitFor([&]() { return posts().size() >= 3; }, 5000));
        EXPECT_TRUE(clickTelemetryBox()) << "the box shows the stored yes";
        EXPECT_FALSE(QSettings().value(allowedKey).toBool());
        const int sent = posts().size();
        QTest::qWait(800);
        EXPECT_LE(posts().size(), sent + 1) << "at most the post under way";
        const int after = posts().size();
        QTest::qWait(600);
        EXPECT_EQ(posts().size(), after);
        EXPECT_EQ(client->queueSize(), 0);
        EXPECT_FALSE(QSettings().contains("GAnalytics-cid"));
        telemetry->sendEvent("menu item click", "redo");
        flush(after + 1);
        EXPECT_EQ(posts().size(), after) << "nothing is sent while the box is off";

        // checked again: the next event goes out, under a new identity
        server->answer("/collect", 200, "OK");
        EXPECT_FALSE(clickTelemetryBox());
        EXPECT_TRUE(QSettings().value(allowedKey).toBool());
        telemetry->sendEvent("menu item click", "copy");
        flush(after + 1);
        ASSERT_EQ(posts().size(), after + 1);
        EXPECT_EQ(field(posts().last(), "ea"), "copy");
        EXPECT_FALSE(field(posts().last(), "cid").isEmpty());
        EXPECT_NE(field(posts().last(), "cid"), firstId);
    });
}

// The real program, started by the test, with the collect endpoint at the
// test's server.
class TelemetryCommandLine : public CvTest::AnalyticsTest
{
protected:
    // A home whose user has said yes to the reports.
    static void allowingUser(CvTest::AppHome& home)
    {
        home.useProgram(CANTOVIA_TEST_BINARY);
        home.returningUser();
        home.writeSetting(allowedKey, true);
        home.writeSetting(markerKey, "3.4.1");
        home.writeSetting("ui/application/startup/showSplashScreen", false);
        home.writeSetting("ui/application/startup/showTours", false);
    }
};

TEST_F(TelemetryCommandLine, AConverterRunPostsNothing)
{
    // with a window, such a user's start is reported to this server
    {
        CvTest::AppHome home;
        allowingUser(home);
        QProcess window;
        QProcessEnvironment env = home.environment();
        // an offscreen window draws its Qt Quick parts without OpenGL
        env.insert("QT_QUICK_BACKEND", "software");
        home.start(window, {}, env);
        // the client posts its queue every 30 seconds
        const bool reported = QTest::qWaitFor([&]() { return !posts().isEmpty(); }, 90000);
        window.kill();
        window.waitForFinished();
        ASSERT_TRUE(reported) << qPrintable(QString::fromUtf8(window.readAllStandardError()));
        EXPECT_EQ(field(posts().first(), "ec"), "prev-session-status");
        EXPECT_EQ(home.readSetting("GAnalytics-cid").toString(), field(posts().first(), "cid"));
    }
    const int before = posts().size();

    // a converter run sends nothing and leaves the answer as it was
    CvTest::AppHome home;
    allowingUser(home);
    const QString in = home.path("home/forty.cvcx");
    const QString out = home.path("home/forty.pdf");
    ASSERT_TRUE(CvTest::writeText(in, CvTest::titledScoreXml(40, "")));
    QProcess convert;
    home.start(convert, { "-o", out, in });
    ASSERT_TRUE(QTest::qWaitFor([&]() { return convert.state() == QProcess::NotRunning; }, 60000));
    EXPECT_EQ(convert.exitCode(), 0) << qPrintable(QString::fromUtf8(convert.readAllStandardError()));
    EXPECT_GT(QFileInfo(out).size(), 0);
    QTest::qWait(500);
    EXPECT_EQ(posts().size(), before);
    // no client was made: nothing was queued for later either
    EXPECT_FALSE(home.readSetting("GAnalytics-cid").isValid());
    EXPECT_TRUE(home.readSetting(allowedKey).toBool());
    EXPECT_EQ(home.readSetting(markerKey).toString(), "3.4.1");
}

}  // namespace tst_telemetryroad
