// The start-up's own rule for the start center, through the whole start-up
// in this process (without web views): shown as the preference says, unless
// debugging or a restored session brought its scores back.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QFile>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>

#include "appglobals.h"
#include "cantovia.h"
#include "core/canzo.h"
#include "canzo/scorefiles.h"
#include "model/masterscore.h"
#include "mastersynthesizer.h"
#include "online/startcenter.h"
#include "shortcut.h"
#include "workspace/workspacesmanager.h"
#include "settingsfolder.h"

namespace tst_startcenterstartup {

using namespace Cv;

// Each case writes its own settings and session file, sets the globals, runs the whole start-up
// through Cantovia::init and then takes everything down again. The start-up works on globals, so a
// case that left one behind would change the result of the next.
TEST(StartUpStartCenter, ShownAsThePreferenceAndTheSessionSay)
{
    const struct {
        const char* what;
        bool preference;
        bool debug;
        // 0 none, 1 a session of one score, 2 a session file without scores
        int session;
        // The last case combines this with a session file that lists a score: the given file wins,
        // the session is not restored and the start center stays away.
        bool commandLineFile;
        bool shown;
    } cases[] = {
        { "the preference on", true, false, 0, false, true },
        { "the preference off", false, false, 0, false, false },
        { "the debug option", true, true, 0, false, false },
        { "a restored session with a score", true, false, 1, false, false },
        { "a restored session without scores", true, false, 2, false, true },
        // the score the user asked for is shown instead
        { "a file of the command line, no session restored", true, false, 1, true, false },
    };
    // QML windows without OpenGL
    QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
    const bool savedNoWebView = noWebView;
    noWebView = true;
    for (const auto& c : cases) {
        // A new folder for each case, holding both the settings and the session file, so nothing
        // is carried over from the case before.
        CvTest::SettingsFolder dir;
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
        // The default QSettings() constructor uses this format, so without it the path set above
        // would not apply to the settings written below.
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings().setValue("ui/application/startup/showSplashScreen", false);
        QSettings().setValue("application/startup/firstStart", false);
        QSettings().setValue("application/startup/telemetry_access_requested", "3.4.1");
        // The splash screen, first start, telemetry question and tours are settled in advance, so
        // that the start center can be the active modal widget checked below.
        QSettings().setValue("ui/application/startup/showTours", false);
        QSettings().setValue("ui/application/startup/showStartCenter", c.preference);
        // the last session's scores at start
        QSettings().setValue("application/startup/sessionStart", int(SessionStart::LastSession));
        // Used twice: as the score of the session in case 1, and in every case as the file handed
        // over by the later message.
        const QString listed = dir.filePath("listed.cvcx");
        ASSERT_TRUE(CvTest::writeText(listed, CvTest::scoreXml({ "Flute" }, false)));
        if (c.session > 0) {
            // For session 2 this stays empty, which leaves a well-formed session file that names
            // no score. The start center then appears as if there were no session.
            const QString scores = c.session == 1 ? "<Score><created>0</created><dirty>0</dirty><path>" + listed
                                                        + "</path></Score>\n<tab>0</tab><idx>0</idx>\n"
                                                  : QString();
            ASSERT_TRUE(CvTest::writeText(dir.filePath("session"),
                                          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cantoVia version=\"3.02\">\n"
                                          "<clean/>\n"
                                              + scores + "</cantoVia>\n"));
        }
        // Set before init, which looks for the session file during the start-up.
        dataPath = dir.path();
        Canzo::noGui = false;
        Canzo::testMode = true;
        Canzo::debugMode = c.debug;
        noSeq = true;

        QStringList argv;
        if (c.commandLineFile) {
            const QString given = dir.filePath("given.cvcx");
            ASSERT_TRUE(CvTest::writeText(given, CvTest::scoreXml({ "Oboe" }, false)));
            argv << given;
        }
        Cantovia::init(argv);
        ASSERT_NE(canzo, nullptr) << c.what;
        EXPECT_TRUE(canzo->isVisible()) << c.what;
        // The pointer may be null when the start center was not shown, so it is tested before its
        // visibility.
        const bool shown = canzo->startcenter() && canzo->startcenter()->isVisible();
        EXPECT_EQ(shown, c.shown) << c.what;
        EXPECT_EQ(getAction("startcenter")->isChecked(), c.shown) << c.what;
        if (shown) {
            EXPECT_EQ(QApplication::activeModalWidget(), canzo->startcenter()) << c.what;
        }
        // The case with a command line file is left out, as its session file exists but is not
        // restored.
        if (c.session == 1 && !c.commandLineFile) {
            EXPECT_EQ(canzo->scores().size(), 1) << c.what;
        }

        // a later start's message hands over a file and closes it
        canzo->handleMessage(listed);
        EXPECT_FALSE(canzo->startcenter() && canzo->startcenter()->isVisible()) << c.what;
        EXPECT_FALSE(getAction("startcenter")->isChecked()) << c.what;

        scriptTestMode = true;
        // Removing a tab moves the others down, so index 0 is valid until the list is empty.
        while (!canzo->scores().isEmpty()) {
            canzo->removeTab(0);
        }
        scriptTestMode = false;
        // Leaves the action unchecked for the next case even if the expectation above has failed.
        getAction("startcenter")->setChecked(false);
        qApp->removeEventFilter(canzo);
        delete canzo;
        // Null again, so that the assertion after the next init really tests for a new window.
        canzo = nullptr;
        WorkspacesManager::clearWorkspaces();
        delete gscore;
        gscore = nullptr;
        Canzo::testMode = noSeq = Canzo::debugMode = false;
        // The folder belongs to this case only, so the path must not outlast it.
        dataPath.clear();
    }
    noWebView = savedNoWebView;
}

}  // namespace tst_startcenterstartup
