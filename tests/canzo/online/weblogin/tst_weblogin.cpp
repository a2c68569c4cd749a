// The web login against the test's TLS server: the page is trusted through
// the test authority, every page request carries the client's identity, the
// success page's answer logs the user in, a server nobody trusts gets
// nothing, and no name but the local address is resolved.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>
#include <QUrlQuery>
#include <QWebEngineCookieStore>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include "online/apiinfo.h"
#include "online/loginmanager.h"
#include "canzo/localhttpserver.h"
#include "../onlinetest.h"
#include "../testcertificates.h"

namespace tst_weblogin {

using namespace Cv;
using CvTest::LocalHttpServer;

const QByteArray LOGIN_PAGE = "<html><body><img src=\"/logo.png\">"
                              "<script>document.cookie = 'session=s1; path=/';"
                              "location.href = '/user/auth/webview/success/?step=2';</script></body></html>";
const QByteArray SUCCESS_PAGE = "<html><body><script>function caGetAuthInfo() {"
                                " return { token: 'at-web', refresh_token: 'rt-web' }; }</script></body></html>";

class OnlineWebLogin : public CvTest::OnlineTest
{
protected:
    static QWebEngineView* openView()
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto view = qobject_cast<QWebEngineView*>(w)) {
                if (view->isVisible()) {
                    return view;
                }
            }
        }
        return nullptr;
    }
};

// First of all: the web engine trusts the test's authority, so a page of the
// test's server loads.
TEST_F(OnlineWebLogin, TheTestAuthorityIsTrusted)
{
    server->answer("/page", 200, "OK", "<html><body>here</body></html>");
    QWebEngineView view;
    QSignalSpy loaded(view.page(), &QWebEnginePage::loadFinished);
    view.load(server->url("/page"));
    view.show();
    ASSERT_TRUE(loaded.wait(20000) || !loaded.isEmpty());
    EXPECT_TRUE(loaded[0][0].toBool());
    EXPECT_EQ(server->receivedAt("/page").size(), 1);
}

// The web engine resolves no name, not even this machine's own: a page at
// "localhost" of a server that serves 127.0.0.1 is never asked for.
TEST_F(OnlineWebLogin, NoHostButTheLocalAddressIsReached)
{
    LocalHttpServer plain;
    plain.answer("/page", 200, "OK", "<html><body>here</body></html>");
    for (const char* host : { "localhost", "127.0.0.1" }) {
        QWebEngineView view;
        QSignalSpy loaded(view.page(), &QWebEnginePage::loadFinished);
        QUrl url = plain.url("/page");
        url.setHost(host);
        view.load(url);
        ASSERT_TRUE(loaded.wait(20000) || !loaded.isEmpty()) << host;
        const bool local = QByteArray(host) == "127.0.0.1";
        EXPECT_EQ(loaded[0][0].toBool(), local) << host;
        EXPECT_EQ(plain.received().size(), local ? 1 : 0) << host;
    }
}

TEST_F(OnlineWebLogin, AStaleLoginEndsInTheWebLogin)
{
    server->answer("/v2/user/me", { { 401, "Unauthorized", "{}" }, { 200, "OK", "{\"name\":\"Ann\",\"id\":\"7\"}" } });
    server->answer("/v2/auth/refresh", 401, "Unauthorized", "{}");
    server->answer("/v2/auth/login", 200, "OK", "{\"token\":\"at-stale\",\"refresh_token\":\"rt-stale\"}");
    server->answer("/user/auth/webview", 200, "OK", LOGIN_PAGE);
    server->answer("/user/auth/webview/success/", 200, "OK", SUCCESS_PAGE);
    server->answer("/logo.png", 404, "Not Found");

    LoginManager manager(nullptr);
    QSignalSpy formLogin(&manager, &LoginManager::loginSuccess);
    manager.login("ann", "pw");
    ASSERT_TRUE(formLogin.wait(5000) || !formLogin.isEmpty());

    QStringList order;
    QObject::connect(&manager, &LoginManager::loginSuccess, &manager, [&order]() { order.append("loginSuccess"); });
    QObject::connect(&manager, &LoginManager::getUserSuccess, &manager, [&order]() { order.append("getUserSuccess"); });
    QObject::connect(&manager, &LoginManager::tryLoginSuccess, &manager, [&order]() { order.append("tryLoginSuccess"); });
    QSignalSpy removed(QWebEngineProfile::defaultProfile()->cookieStore(), &QWebEngineCookieStore::cookieRemoved);
    manager.tryLogin();
    ASSERT_TRUE(QTest::qWaitFor([&]() { return order.contains("tryLoginSuccess"); }, 30000))
        << qPrintable(order.join(' '));
    EXPECT_EQ(order, QStringList({ "loginSuccess", "getUserSuccess", "tryLoginSuccess" }));
    EXPECT_EQ(manager.userName(), "Ann");
    EXPECT_TRUE(manager.hasAccessToken());
    // the refused renewal left no token to end at the service with
    EXPECT_EQ(server->receivedAt("/v2/auth/login").size(), 1);
    EXPECT_EQ(server->receivedAt("/v2/auth/refresh").size(), 1);
    // the user request after the web login carries its token
    EXPECT_EQ(server->receivedAt("/v2/user/me").last().query.queryItemValue("token"), "at-web");
    // every request of the pages carried the identity
    const ApiInfo* info = ApiInfo::instance();
    int pageRequests = 0;
    for (const LocalHttpServer::Request& r : server->received()) {
        if (r.path.startsWith("/v2/")) {
            continue;
        }
        ++pageRequests;
        EXPECT_EQ(r.header("User-Agent"), info->userAgent) << qPrintable(r.path);
        EXPECT_EQ(r.header("X-CV-CLIENT-ID"), info->clientId) << qPrintable(r.path);
        EXPECT_EQ(r.header("X-CV-API-KEY"), info->apiKey) << qPrintable(r.path);
    }
    EXPECT_GE(pageRequests, 3);
    // the page's cookies went and the view closed
    EXPECT_TRUE(QTest::qWaitFor([&]() { return !removed.isEmpty(); }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([]() { return openView() == nullptr; }, 5000));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(OnlineWebLogin, AServerNobodyTrustsShowsNothing)
{
    const CvTest::TestCertificates& certificates = CvTest::TestCertificates::instance();
    LocalHttpServer stranger(certificates.stranger(), certificates.strangerKey());
    stranger.answer("/user/auth/webview", 200, "OK", LOGIN_PAGE);
    pointServiceAt(stranger);
    LoginManager manager(nullptr);
    QSignalSpy error(&manager, &LoginManager::loginError);
    QSignalSpy success(&manager, &LoginManager::loginSuccess);
    manager.loginInteractive();
    QWebEngineView* view = openView();
    ASSERT_NE(view, nullptr);
    QSignalSpy loaded(view->page(), &QWebEnginePage::loadFinished);
    ASSERT_TRUE(loaded.wait(20000) || !loaded.isEmpty());
    EXPECT_FALSE(loaded[0][0].toBool());
    EXPECT_TRUE(stranger.received().isEmpty());
    EXPECT_TRUE(success.isEmpty());
    view->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace tst_weblogin
