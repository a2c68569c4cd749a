// A second start hands its files to the running instance. The test listens
// in place of a running instance, or starts a real first one.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include "apprun.h"
#include "instancepeer.h"

namespace tst_handover {

using namespace Cv;

class AppInstanceHandOver : public ::testing::Test
{
protected:
    void SetUp() override
    {
        _savedRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", home.path("runtime").toLocal8Bit());
        home.returningUser();
    }
    void TearDown() override { qputenv("XDG_RUNTIME_DIR", _savedRuntime); }

    // Runs the program while this process answers as the running instance.
    CvTest::AppResult runAgainst(const QStringList& args) { return home.runServing(args); }

    CvTest::AppHome home;
    QByteArray _savedRuntime;
};

TEST_F(AppInstanceHandOver, FilesGoToTheRunningInstance)
{
    InstancePeer peer("canzo3");
    ASSERT_TRUE(peer.listen());
    QStringList received;
    QObject::connect(&peer, &InstancePeer::messageReceived, [&received](const QString& m) { received << m; });

    CvTest::AppResult r = runAgainst({ "a.cvcx", "sub/b.cvcx" });
    EXPECT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(received, QStringList({ home.path("home") + "/a.cvcx", home.path("home") + "/sub/b.cvcx" }));

    // without files: one empty message
    received.clear();
    r = runAgainst({});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(received, QStringList({ QString() }));
}

TEST_F(AppInstanceHandOver, BatchRunsKeepTheirFiles)
{
    InstancePeer peer("canzo3");
    ASSERT_TRUE(peer.listen());
    QStringList received;
    QObject::connect(&peer, &InstancePeer::messageReceived, [&received](const QString& m) { received << m; });

    runAgainst({ "-o", "out.pdf", "a.cvcx" });
    runAgainst({ "-p", "plugin", "a.cvcx" });
    const CvTest::AppResult diff = runAgainst({ "--diff", "a.cvcx" });
    EXPECT_EQ(diff.exitCode, 1);
    EXPECT_TRUE(diff.err.contains("Only two scores are needed for performing a comparison")) << qPrintable(diff.err);
    EXPECT_TRUE(received.isEmpty()) << qPrintable(received.join(", "));
}

TEST_F(AppInstanceHandOver, WithoutARunningInstanceTheStartGoesOn)
{
    QProcess first;
    home.start(first, { "-s", "a.cvcx" });
    ASSERT_TRUE(first.waitForStarted());
    // the first instance listens for later starts once its window exists
    InstancePeer probe("canzo3");
    QElapsedTimer t;
    t.start();
    while (!probe.isRunning() && t.elapsed() < 30000 && first.state() != QProcess::NotRunning) {
        QThread::msleep(50);
    }
    ASSERT_TRUE(probe.isRunning()) << qPrintable(QString::fromUtf8(first.readAllStandardError()));

    const CvTest::AppResult second = home.run({ "b.cvcx" });
    EXPECT_TRUE(second.finished);
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_EQ(first.state(), QProcess::Running);
    first.kill();
    first.waitForFinished();
}

}  // namespace tst_handover
