// The start center on the program's own road: the program saves three
// scores, one of 40 measures; started again with them as its recent scores
// and the start page on the test's own server, it shows the start center,
// whose grid opens the long score (the session driver's
// StartCenterSession test, run here in a home of its own). Run by root,
// the test runs the program as an unprivileged user, as users run it: with
// the web engine's sandbox (root's pages without it are the root session's).

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QUrlQuery>

#include "canzo/apprun.h"
#include "canzo/localhttpserver.h"
#include "canzo/online/unprivilegeduser.h"
#include "canzo/scorefiles.h"
#include "core/cvversion.h"
#include "file/cvzipreader.h"
#include "testcertificates.h"

namespace tst_startcenterroad {

using namespace CvTest;

// The certificate database of the home's web engine, which trusts the test
// authority; an error text, empty when made.
QString trustTheTestAuthority(const AppHome& home)
{
    const QString nssdb = "sql:" + home.path("home/.pki/nssdb");
    QDir().mkpath(home.path("home/.pki/nssdb"));
    for (const QStringList& args :
         { QStringList { "-N", "-d", nssdb, "--empty-password" },
           QStringList { "-A", "-d", nssdb, "-n", "cantovia-test-ca", "-t", "C,,", "-i",
                         TestCertificates::instance().caFile() } }) {
        QProcess certutil;
        certutil.start("certutil", args);
        if (!certutil.waitForFinished(30000) || certutil.exitCode() != 0) {
            return "certutil " + args.join(' ') + ": " + QString::fromLocal8Bit(certutil.readAllStandardError());
        }
    }
    return QString();
}

TEST(AppInstanceStartCenter, ARecentScoreFromTheStartCenter)
{
    // the web engine draws with OpenGL, which the offscreen platform lacks
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        GTEST_SKIP() << "needs the X server of scripts/test.sh";
    }
    const TestCertificates& certificates = TestCertificates::instance();
    ASSERT_TRUE(certificates.isValid()) << qPrintable(certificates.error());
    AppHome home;
    home.returningUser();
    home.showStartCenter();
    home.writeSetting("ui/application/startup/showStartCenter", true);
    home.writeSetting("ui/application/startup/showTours", false);

    // the program saves the three scores
    QDir(home.path()).mkpath("home/scores");
    const struct {
        const char* name;
        QString xml;
    } scores[] = {
        { "Forty_Bars", titledScoreXml(40, QString()) },
        { "Duet", scoreXml({ "Flute", "Oboe" }, false, "Duet") },
        { "Solo", scoreXml({ "Flute" }, false, "Solo") },
    };
    for (int i = 0; i < 3; ++i) {
        const QString plain = home.path(QString("home/%1.cvcx").arg(scores[i].name));
        const QString saved = home.path(QString("home/scores/%1.cvcz").arg(scores[i].name));
        ASSERT_TRUE(writeText(plain, scores[i].xml));
        const AppResult r = home.run({ "-o", saved, plain }, 60000);
        ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
        // with the thumbnail the grid shows
        Cv::CvZipReader zip(saved);
        EXPECT_FALSE(zip.fileData("Thumbnails/thumbnail.png").isEmpty()) << scores[i].name;
        home.writeSetting(QString("recent-%1").arg(i), saved);
    }

    LocalHttpServer server(certificates.server(), certificates.serverKey());
    ASSERT_TRUE(server.isListening());
    server.setAnswer("", { { "Content-Type", "text/html" } });
    server.answer("/", 200, "OK",
                  "<html><head><title>Start here</title></head><body><img src=\"/logo.png\">"
                  "<a href=\"/scores/piece.cvcz\">a piece</a></body></html>");
    server.answer("/logo.png", 404, "Not Found");
    const QString trust = trustTheTestAuthority(home);
    ASSERT_TRUE(trust.isEmpty()) << qPrintable(trust);

    QProcessEnvironment env = home.environment();
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("CANTOVIA_SESSION_SECONDS", "200");
    env.insert("CANTOVIA_TEST_WEB_SERVER", server.origin().toString());
    env.insert("CANTOVIA_TEST_API_SERVER", server.origin().toString());
    // the web engine resolves no name but the local address
    env.insert("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --host-resolver-rules=\"MAP * ~NOTFOUND, EXCLUDE 127.0.0.1\"");
    // the test authority where the program's user reads it
    const QString caFile = home.path("ca.pem");
    ASSERT_TRUE(QFile::copy(certificates.caFile(), caFile));
    env.insert("CANTOVIA_TEST_CA_FILE", caFile);

    UnprivilegedUser user;
    if (UnprivilegedUser::needed()) {
        ASSERT_TRUE(user.valid()) << "no user \"nobody\"";
        if (!user.sandboxCanRun()) {
            GTEST_SKIP() << "the web engine's sandbox cannot run here, not even for an unprivileged user";
        }
        if (!user.reaches(CANTOVIA_SESSION_DRIVER, true)) {
            GTEST_SKIP() << "the unprivileged user cannot reach " << CANTOVIA_SESSION_DRIVER;
        }
        const QString xauthority = user.copyXAuthority(home.path());
        if (!xauthority.isEmpty()) {
            env.insert("XAUTHORITY", xauthority);
        }
        env.remove("DBUS_SESSION_BUS_ADDRESS");
        ASSERT_TRUE(user.own(home.path()));
    }
    UnprivilegedProcess unprivileged(user);
    QProcess plain;
    QProcess& driver = UnprivilegedUser::needed() ? static_cast<QProcess&>(unprivileged) : plain;
    driver.setProcessEnvironment(env);
    driver.setWorkingDirectory(home.path("home"));
    driver.start(CANTOVIA_SESSION_DRIVER, { "--gtest_filter=StartCenterSession.ARecentScoreFromTheGrid" });
    ASSERT_TRUE(driver.waitForStarted(10000));
    // the server answers from this process's events
    QElapsedTimer clock;
    clock.start();
    while (!driver.waitForFinished(10) && clock.elapsed() < 240000) {
        QCoreApplication::processEvents();
    }
    if (driver.state() != QProcess::NotRunning) {
        driver.kill();
        driver.waitForFinished();
    }
    const QString out = QString::fromLocal8Bit(driver.readAllStandardOutput());
    const QString err = QString::fromLocal8Bit(driver.readAllStandardError());
    EXPECT_EQ(driver.exitCode(), 0) << qPrintable(out) << qPrintable(err);
    EXPECT_TRUE(out.contains("[  PASSED  ] 1 test")) << qPrintable(out);

    // the start page was asked with the program's version, once
    const QList<LocalHttpServer::Request> page = server.receivedAt("/");
    ASSERT_EQ(page.size(), 1);
    const QString version = page.first().query.queryItemValue("version");
    EXPECT_TRUE(version.startsWith(QString(Cv::CANTOVIA_VERSION) + ".")) << qPrintable(version);
    EXPECT_GT(version.size(), QString(Cv::CANTOVIA_VERSION).size() + 1) << "the revision follows";
    EXPECT_TRUE(page.first().header("Accept-Language").endsWith(";q=0.8,en-US;q=0.6,en;q=0.4"))
        << page.first().header("Accept-Language").constData();
    // the geometry is the window's to keep
    EXPECT_TRUE(home.readSetting("Geometries/Startcenter").isValid());
}

}  // namespace tst_startcenterroad
