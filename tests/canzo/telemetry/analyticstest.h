#ifndef CV_TEST_ANALYTICSTEST_H
#define CV_TEST_ANALYTICSTEST_H

// The analytics tests' ground: the online tests' TLS server on 127.0.0.1 as
// the collect endpoint, answering 200 unless a test says otherwise, and no
// client identity kept from an earlier test.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QUrlQuery>

#include "ganalytics.h"
#include "canzo/online/onlinetest.h"

namespace CvTest {

class AnalyticsTest : public OnlineTest
{
protected:
    void SetUp() override
    {
        OnlineTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        qputenv("CANTOVIA_TEST_ANALYTICS_SERVER", server->origin().toEncoded());
        server->answer("/collect", 200, "OK");
        Cv::GAnalytics::removeStoredIdentity();
        QSettings().remove("application/telemetry/allowed");
    }
    void TearDown() override
    {
        Cv::GAnalytics::releaseInstance();
        Cv::GAnalytics::removeStoredIdentity();
        QSettings().remove("application/telemetry/allowed");
        qunsetenv("CANTOVIA_TEST_ANALYTICS_SERVER");
        OnlineTest::TearDown();
    }

    // The posts the collect endpoint received.
    QList<LocalHttpServer::Request> posts() const { return server->receivedAt("/collect"); }
    // A post's form fields in their order, decoded.
    static QList<QPair<QString, QString>> fields(const LocalHttpServer::Request& post)
    {
        return QUrlQuery(QString::fromUtf8(post.body)).queryItems(QUrl::FullyDecoded);
    }
    static QStringList fieldNames(const LocalHttpServer::Request& post)
    {
        QStringList names;
        for (const auto& f : fields(post)) {
            names << f.first;
        }
        return names;
    }
    static QString field(const LocalHttpServer::Request& post, const QString& name)
    {
        return QUrlQuery(QString::fromUtf8(post.body)).queryItemValue(name, QUrl::FullyDecoded);
    }
};

}  // namespace CvTest

#endif
