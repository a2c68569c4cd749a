#ifndef CV_TEST_ONLINETEST_H
#define CV_TEST_ONLINETEST_H

// The online tests' ground: a TLS server of the test's own on 127.0.0.1 that
// the program's online service points at, its authority trusted, a data
// folder of the test's own, and a network hook that fails the test when
// anything asked another host.

#include <gtest/gtest.h>

#include <memory>

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include "mastersynthesizer.h"
#include "canzo/localhttpserver.h"
#include "localonlynetwork.h"
#include "testcertificates.h"

namespace CvTest {

class OnlineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const TestCertificates& certificates = TestCertificates::instance();
        ASSERT_TRUE(certificates.isValid()) << qPrintable(certificates.error());
        _network = LocalOnlyNetwork::install();
        _oldDataPath = Cv::dataPath;
        Cv::dataPath = _data.path();
        server = std::make_unique<LocalHttpServer>(certificates.server(), certificates.serverKey());
        ASSERT_TRUE(server->isListening());
        pointServiceAt(*server);
        qputenv("CANTOVIA_TEST_CA_FILE", certificates.caFile().toLocal8Bit());
    }
    void TearDown() override
    {
        EXPECT_TRUE(_network->foreignHosts().isEmpty()) << "asked: " << qPrintable(_network->foreignHosts().join(' '));
        LocalOnlyNetwork::uninstall();
        Cv::dataPath = _oldDataPath;
        for (const char* v : { "CANTOVIA_TEST_API_SERVER", "CANTOVIA_TEST_WEB_SERVER", "CANTOVIA_TEST_CA_FILE" }) {
            qunsetenv(v);
        }
    }
    static void pointServiceAt(const LocalHttpServer& s)
    {
        qputenv("CANTOVIA_TEST_API_SERVER", s.origin().toEncoded());
        qputenv("CANTOVIA_TEST_WEB_SERVER", s.origin().toEncoded());
    }
    // Waits a few seconds at most for the server to have count requests.
    bool waitForRequests(int count, int timeoutMs = 5000)
    {
        return QTest::qWaitFor([&]() { return server->received().size() >= count; }, timeoutMs);
    }
    QString dataFolder() const { return _data.path(); }
    // The hook again, after the program's start-up replaced it with the
    // system's proxy settings.
    void reinstallNetworkHook() { _network = LocalOnlyNetwork::install(); }

    std::unique_ptr<LocalHttpServer> server;

private:
    QTemporaryDir _data;
    QString _oldDataPath;
    LocalOnlyNetwork* _network = nullptr;
};

}  // namespace CvTest

#endif
