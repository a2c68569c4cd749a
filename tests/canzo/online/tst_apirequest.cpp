// Requests to the online service as the test's TLS server receives them:
// identity headers, the token only in the query, the body by method; and a
// server whose certificate nobody trusts receives nothing.

#include <gtest/gtest.h>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPair>
#include <QSignalSpy>
#include <QStringList>
#include <QUrlQuery>

#include "online/apiinfo.h"
#include "online/apirequest.h"
#include "canzo/localhttpserver.h"
#include "onlinetest.h"
#include "testcertificates.h"

namespace tst_apirequest {

using namespace Cv;
using CvTest::LocalHttpServer;

class OnlineRequests : public CvTest::OnlineTest
{
protected:
    // Sends the request and waits for its reply.
    bool run(ApiRequest* request)
    {
        // The spy has to exist before the request starts. wait() reports only a signal that
        // arrives while it waits, so the size check accepts a reply that finished already inside
        // executeRequest().
        QSignalSpy finished(request, &ApiRequest::replyFinished);
        request->executeRequest(&network);
        return finished.wait(5000) || finished.size() > 0;
    }

    // As a fixture member it outlives the ApiRequest objects, which are locals of the test bodies.
    QNetworkAccessManager network;
};

// Sends one new ApiRequest per row, so no token or field carries over from the row before, and
// compares what the server received with the row.
TEST_F(OnlineRequests, IdentityHeadersTokenAndBodyByMethod)
{
    // Setting a token replaces the earlier one: "old" then "new" must leave the single item
    // token=new, and "old" then "" no token item at all. A field added to a DELETE must not be
    // sent, while PUT and POST send theirs as a form body in which the plus of "p+w" stays as it
    // is.
    const struct {
        ApiRequest::Method method;
        QStringList tokens;  // set in turn
        QList<QPair<QString, QString>> fields;
        const char* verb;
        const char* token;  // null: no item
        QByteArray body;
    } cases[] = {
        { ApiRequest::HTTP_GET, { "tok-1" }, {}, "GET", "tok-1", "" },
        { ApiRequest::HTTP_GET, { "" }, {}, "GET", nullptr, "" },
        { ApiRequest::HTTP_GET, { "old", "new" }, {}, "GET", "new", "" },
        { ApiRequest::HTTP_GET, { "old", "" }, {}, "GET", nullptr, "" },
        { ApiRequest::HTTP_DELETE, { "tok-2" }, { { "ignored", "x" } }, "DELETE", "tok-2", "" },
        { ApiRequest::HTTP_PUT, {}, { { "field", "ann" }, { "password", "p+w" } }, "PUT", nullptr, "field=ann&password=p+w" },
        { ApiRequest::HTTP_POST, {}, { { "refresh_token", "r-1" } }, "POST", nullptr, "refresh_token=r-1" },
    };
    // One answer serves all the rows, whatever their method. The requests are made for "/user/me",
    // so the "/v2" in front has to come from ApiRequest.
    server->answer("/v2/user/me", 200, "OK", "{}");
    const ApiInfo* info = ApiInfo::instance();
    int n = 0;
    for (const auto& c : cases) {
        ApiRequest request("/user/me");
        request.setMethod(c.method)->addQueryItem("device_id", "d");
        for (const QString& t : c.tokens) {
            request.setToken(t);
        }
        for (const auto& f : c.fields) {
            request.addBodyItem(f.first, f.second);
        }
        ASSERT_TRUE(run(&request)) << c.verb;
        // The server keeps the requests of earlier rows, so the expected total grows by one per
        // row and last() is the request just sent.
        ASSERT_TRUE(waitForRequests(++n)) << c.verb;
        const LocalHttpServer::Request& r = server->received().last();
        EXPECT_EQ(r.method, c.verb);
        EXPECT_EQ(r.path, "/v2/user/me");
        EXPECT_EQ(r.query.queryItemValue("device_id"), "d");
        // Comparing the full list of values also catches a token that was sent twice, which
        // queryItemValue() would hide.
        EXPECT_EQ(r.query.allQueryItemValues("token"), c.token ? QStringList { c.token } : QStringList()) << c.verb;
        EXPECT_EQ(r.header("Accept"), "application/json");
        EXPECT_EQ(r.header("User-Agent"), info->userAgent);
        EXPECT_EQ(r.header("X-CV-CLIENT-ID"), info->clientId);
        EXPECT_EQ(r.header("X-CV-API-KEY"), info->apiKey);
        EXPECT_FALSE(r.hasHeader("Authorization"));
        EXPECT_EQ(r.body, c.body) << c.verb;
        EXPECT_EQ(request.reply()->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    }
    // the same identity goes with every call of the run
    EXPECT_EQ(info->apiKey.size(), 32);
    // Without this check the header comparison in the loop would also pass with an empty id.
    EXPECT_FALSE(info->clientId.isEmpty());
}

TEST_F(OnlineRequests, ARepeatedRequestCountsAndFinishesOncePerExecution)
{
    // The answers are given in turn: 401 to the first execution, 200 to the second.
    server->answer("/v2/user/me", { { 401, "Unauthorized", "{}" }, { 200, "OK", "{}" } });
    ApiRequest request("/user/me");
    // run() makes a spy of its own for each call; this one counts over both, so a signal sent
    // twice for one execution would show as more than 2.
    QSignalSpy finished(&request, &ApiRequest::replyFinished);
    ASSERT_TRUE(run(&request));
    EXPECT_EQ(request.reply()->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 401);
    // The token is set between the executions, so the second has to build its query anew and not
    // repeat the first address.
    request.setToken("second");
    ASSERT_TRUE(run(&request));
    EXPECT_EQ(request.executionCount(), 2);
    EXPECT_EQ(finished.size(), 2);
    EXPECT_EQ(request.reply()->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    ASSERT_EQ(server->received().size(), 2);
    EXPECT_EQ(server->received()[1].query.queryItemValue("token"), "second");
}

TEST_F(OnlineRequests, AServerNobodyTrustsReceivesNothing)
{
    const CvTest::TestCertificates& certificates = CvTest::TestCertificates::instance();
    LocalHttpServer stranger(certificates.stranger(), certificates.strangerKey());
    ASSERT_TRUE(stranger.isListening());
    pointServiceAt(stranger);
    // Prepared so that a request that did get through would end with status 200 and fail the
    // checks below.
    stranger.answer("/v2/auth/login", 200, "OK", "{\"token\":\"t\"}");
    ApiRequest request("/auth/login");
    request.setMethod(ApiRequest::HTTP_PUT)->setToken("secret-token")->addBodyItem("password", "secret-pw");
    // A failed handshake must still end in replyFinished, or the caller would wait for ever.
    ASSERT_TRUE(run(&request));
    // Without an HTTP response the attribute is an invalid QVariant, which toInt() turns into 0.
    EXPECT_EQ(request.reply()->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 0);
    EXPECT_EQ(request.reply()->error(), QNetworkReply::SslHandshakeFailedError);
    EXPECT_TRUE(stranger.received().isEmpty());
}

TEST(OnlineWebAddresses, LoginPagesAndScoreDetails)
{
    // Only addresses are built here, so nothing has to listen on this port. The variable belongs
    // to the whole process and is removed at the end, so that later tests don't inherit it.
    qputenv("CANTOVIA_TEST_WEB_SERVER", "https://127.0.0.1:4431");
    EXPECT_EQ(ApiInfo::loginUrl().toString(), "https://127.0.0.1:4431/user/auth/webview");
    EXPECT_EQ(ApiInfo::loginSuccessUrl().toString(), "https://127.0.0.1:4431/user/auth/webview/success");
    // An empty path selects the default update page, and false becomes newScore=0.
    EXPECT_EQ(ApiInfo::getUpdateScoreInfoUrl("12", "tok", false, QString()).toString(),
              "https://127.0.0.1:4431/score/manage/upload/update?id=12&newScore=0&_token=tok");
    // A given path replaces the default one, while the query keeps its form; true becomes
    // newScore=1.
    EXPECT_EQ(ApiInfo::getUpdateScoreInfoUrl("12", "tok", true, "/own/page").toString(),
              "https://127.0.0.1:4431/own/page?id=12&newScore=1&_token=tok");
    qunsetenv("CANTOVIA_TEST_WEB_SERVER");
}

}  // namespace tst_apirequest
