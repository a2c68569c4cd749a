// The client's identity across runs: each run is a child process of this
// test program, as the identity is made once per process.

#include <gtest/gtest.h>

#include <cstdio>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTemporaryDir>

#include "core/canzo.h"
#include "core/cvversion.h"
#include "mastersynthesizer.h"
#include "online/apiinfo.h"
#include "online/binaryjson.h"
#include "canzo/scorefiles.h"

namespace tst_apiinfo {

using namespace Cv;

struct IdentityRun {
    QString clientId;
    QString userAgent;
    QString log;
};

// One run of the identity in a data folder of its own.
IdentityRun runIdentity(const QString& dataFolder, bool debug)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("CANTOVIA_IDENTITY_PROBE", dataFolder);
    env.insert("CANTOVIA_IDENTITY_DEBUG", debug ? "1" : "0");
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), { "--gtest_filter=OnlineIdentityProbe.*" });
    IdentityRun r;
    if (!child.waitForFinished(60000)) {
        child.kill();
        child.waitForFinished();
        return r;
    }
    const QString out = QString::fromUtf8(child.readAllStandardOutput());
    r.clientId = QRegularExpression("clientId=\\[(.*)\\]").match(out).captured(1);
    r.userAgent = QRegularExpression("userAgent=\\[(.*)\\]").match(out).captured(1);
    r.log = QString::fromUtf8(child.readAllStandardError());
    return r;
}

TEST(OnlineIdentity, TheClientIdIsKeptAcrossRuns)
{
    QTemporaryDir data;
    const QString file = data.filePath("api.dat");
    const IdentityRun first = runIdentity(data.path(), false);
    EXPECT_TRUE(QRegularExpression("^[0-9a-f]{1,16}$").match(first.clientId).hasMatch()) << qPrintable(first.clientId);
    if (first.clientId.size() == 16) {
        EXPECT_TRUE(first.clientId[0] >= '1' && first.clientId[0] <= '7');
    }
    // kept as binary JSON with the one key
    const QJsonObject kept = readBinaryJson(CvTest::readBytes(file));
    EXPECT_EQ(kept.keys(), QStringList { "clientId" });
    EXPECT_EQ(kept.value("clientId").toString(), first.clientId);
    EXPECT_EQ(runIdentity(data.path(), false).clientId, first.clientId);
    // another installation gets another id
    QTemporaryDir other;
    EXPECT_NE(runIdentity(other.path(), false).clientId, first.clientId);

    // a file that is no identity gives an empty id and stays as it is
    QTemporaryDir empty;
    ASSERT_TRUE(CvTest::writeBytes(empty.filePath("api.dat"), QByteArray()));
    EXPECT_EQ(runIdentity(empty.path(), false).clientId, "");
    EXPECT_EQ(QFileInfo(empty.filePath("api.dat")).size(), 0);
}

TEST(OnlineIdentity, UserAgentAndDebugLog)
{
    QTemporaryDir data;
    const IdentityRun quiet = runIdentity(data.path(), false);
    const QString system = QStringList { QSysInfo::kernelType(), QSysInfo::kernelVersion(), QSysInfo::productType(),
                                         QSysInfo::productVersion(), QSysInfo::currentCpuArchitecture() }
                               .join(' ');
    EXPECT_TRUE(QRegularExpression(QString("^CV_EDITOR/%1\\.[0-9a-f]{7,} \\(%2\\)$")
                                       .arg(QRegularExpression::escape(CANTOVIA_VERSION), QRegularExpression::escape(system)))
                    .match(quiet.userAgent)
                    .hasMatch())
        << qPrintable(quiet.userAgent);
    EXPECT_FALSE(quiet.log.contains("clientId:")) << qPrintable(quiet.log);

    const IdentityRun debug = runIdentity(data.path(), true);
    EXPECT_TRUE(debug.log.contains("clientId: " + quiet.clientId)) << qPrintable(debug.log);
    EXPECT_TRUE(debug.log.contains("userAgent: " + quiet.userAgent)) << qPrintable(debug.log);
    const QString key = QRegularExpression("apiKey=\\[(.*)\\]").match(debug.log).captured(1);
    const QRegularExpressionMatch logged = QRegularExpression("apiKey: (\\S*)").match(debug.log);
    ASSERT_TRUE(logged.hasMatch()) << qPrintable(debug.log);
    // the key only as its last four characters
    EXPECT_EQ(logged.captured(1).right(4), key.right(4));
    EXPECT_FALSE(logged.captured(1).contains(key.left(28))) << qPrintable(logged.captured(1));
    EXPECT_EQ(key.size(), 32);
}

// Run by the tests above in a child process only.
TEST(OnlineIdentityProbe, PrintsTheIdentity)
{
    const QString folder = qEnvironmentVariable("CANTOVIA_IDENTITY_PROBE");
    if (folder.isEmpty()) {
        GTEST_SKIP() << "run by the OnlineIdentity tests";
    }
    dataPath = folder;
    Canzo::debugMode = qEnvironmentVariable("CANTOVIA_IDENTITY_DEBUG") == "1";
    const ApiInfo* info = ApiInfo::instance();
    printf("clientId=[%s]\nuserAgent=[%s]\n", info->clientId.constData(), info->userAgent.constData());
    // the whole key goes to the error stream so the test can tell it from the log line
    fprintf(stderr, "apiKey=[%s]\n", info->apiKey.constData());
    fflush(stdout);
    fflush(stderr);
}

}  // namespace tst_apiinfo
