// The login manager against the test's TLS server, with its tokens in the
// throw-away secret store: form login, user request with one token renewal,
// logout, and no secret in a log line or a file.

#include <gtest/gtest.h>

#include <memory>

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonObject>
#include <QPair>
#include <QProcess>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

#include "core/canzo.h"
#include "online/apiinfo.h"
#include "online/binaryjson.h"
#include "online/credentialstore.h"
#include "online/loginmanager.h"
#include "canzo/apprun.h"
#include "canzo/localhttpserver.h"
#include "canzo/scorefiles.h"
#include "secretstoretest.h"

namespace tst_loginmanager {

using namespace Cv;
using CvTest::LocalHttpServer;
using Answer = CvTest::LocalHttpServer::Answer;

// The id is a string here, not a number, because uid() yields 42 just for the string form;
// UserIdsAndTheWaitingCall shows the other case. Name and avatar_url are what userName() and
// avatar() are compared with further down.
const QByteArray USER = "{\"name\":\"Ann\",\"id\":\"42\",\"avatar_url\":\"https://127.0.0.1/a.png\"}";

// Adds a LoginManager and two helpers to the secret store fixture. The tests reach the inherited
// server member for answers and recorded requests, and stored() for the token pair that the store
// holds at that moment.
class OnlineSecretsLogin : public CvTest::SecretStoreTest
{
protected:
    // A manager that loaded the given stored tokens.
    void storeTokens(const QString& access, const QString& refresh)
    {
        // The pair has to be in the store before load(), which takes it from there into the
        // manager. ASSERT works here because the helper returns void; a failure leaves the helper,
        // not the test that called it.
        ASSERT_EQ(CredentialStore::write(access, refresh), CredentialStore::Result::OK);
        ASSERT_TRUE(manager.load());
        ASSERT_TRUE(manager.hasAccessToken());
    }
    // Waits for the first of the signals spied on.
    static bool waitForAny(const QList<QSignalSpy*>& spies)
    {
        // qWaitFor runs the event loop between checks, which the server in this same process needs
        // in order to answer. It tests the condition first, so a signal that came before the call
        // counts too. After 5 seconds without a signal the result is false.
        return QTest::qWaitFor([&]() {
            for (QSignalSpy* s : spies) {
                if (!s->isEmpty()) {
                    return true;
                }
            }
            return false;
        }, 5000);
    }

    // As a fixture member it is built before SetUp() runs, and gtest makes a new fixture for each
    // test, so no token in memory carries over from one test to the next.
    LoginManager manager { nullptr };
};

// Runs one good login and three bad ones, each with its own manager. The bad ones are a reply
// without a token, a reply that is not JSON, and a refusal whose message ends up in brackets after
// the reason: "Unauthorized" and "bad" give "Unauthorized (bad)".
TEST_F(OnlineSecretsLogin, FormLoginAnswers)
{
    const struct {
        Answer answer;
        const char* error;  // null: success
        QString access;
        QString refresh;
    } cases[] = {
        { { 200, "OK", "{\"token\":\"at-1\",\"refresh_token\":\"rt-1\"}" }, nullptr, "at-1", "rt-1" },
        { { 200, "OK", "{\"user\":\"ann\"}" }, "Wrong response from the server", "", "" },
        { { 200, "OK", "not json" }, "Wrong response from the server", "", "" },
        { { 401, "Unauthorized", "{\"message\":\"bad\"}" }, "Unauthorized (bad)", "", "" },
    };
    for (const auto& c : cases) {
        // The first case leaves at-1 and rt-1 in the store. Without this removal the failing
        // cases, which expect an empty pair, would find them.
        CredentialStore::remove();
        LoginManager m(nullptr);
        server->answer("/v2/auth/login", { c.answer });
        // The server is shared by the cases and its list of requests keeps growing, so the check
        // below compares with the count at this point instead of with 1.
        const int before = server->received().size();
        // Both spies must exist before login() is called, since a spy records nothing that was
        // emitted earlier. Watching the error as well ends the wait at once when a case fails as
        // planned.
        QSignalSpy success(&m, &LoginManager::loginSuccess);
        QSignalSpy error(&m, &LoginManager::loginError);
        // an empty password sends nothing: only the second call reaches the server
        m.login("ann", "");
        m.login("ann@example.org", "pass word");
        ASSERT_TRUE(waitForAny({ &success, &error })) << c.answer.body.constData();
        // Two calls, one request: this is where the call with the empty password is shown to have
        // sent nothing.
        ASSERT_EQ(server->received().size(), before + 1);
        const LocalHttpServer::Request& r = server->received().last();
        EXPECT_EQ(r.method, "PUT");
        EXPECT_EQ(r.path, "/v2/auth/login");
        // The at sign here and the space in the password test the form encoding. QUrlQuery does
        // not turn a plus sign into a space, so a password sent as "pass+word" would fail the
        // comparison.
        EXPECT_EQ(QUrlQuery(QString::fromLatin1(r.body)).queryItemValue("field"), "ann@example.org");
        EXPECT_EQ(QUrlQuery(QString::fromLatin1(r.body)).queryItemValue("password"), "pass word");
        if (c.error) {
            ASSERT_EQ(error.size(), 1);
            EXPECT_EQ(error[0][0].toString(), c.error);
            EXPECT_TRUE(success.isEmpty());
        } else {
            EXPECT_EQ(success.size(), 1);
            EXPECT_TRUE(error.isEmpty());
        }
        EXPECT_EQ(m.hasAccessToken(), !c.access.isEmpty());
        // Qt treats an empty and a null QString as equal, so the "" of the failing cases matches
        // whichever of the two stored() gives for an empty store.
        EXPECT_EQ(stored(), qMakePair(c.access, c.refresh)) << c.answer.body.constData();
        // a refused login renews nothing
        EXPECT_TRUE(server->receivedAt("/v2/auth/refresh").isEmpty());
    }
}

// Lists the answers for the user request and for the renewal separately, then counts what was
// sent. A case with one user answer but two expected requests relies on the server giving the last
// answer of its list again.
TEST_F(OnlineSecretsLogin, UserRequestRenewsARefusedTokenOnce)
{
    const struct {
        QList<Answer> user;
        QList<Answer> refresh;
        const char* error;  // null: the user is known
        int userRequests;
        QPair<QString, QString> after;  // stored tokens afterwards
        bool loggedIn;
    } cases[] = {
        // refused, renewed, repeated with the new token
        { { { 401, "Unauthorized", "{}" }, { 200, "OK", USER } },
          { { 200, "OK", "{\"token\":\"at-2\",\"refresh_token\":\"rt-2\"}" } }, nullptr, 2, { "at-2", "rt-2" }, true },
        // refused again after the renewal: no second renewal
        { { { 401, "Unauthorized", "{}" } }, { { 200, "OK", "{\"token\":\"at-2\",\"refresh_token\":\"rt-2\"}" } },
          "Error while getting user info: Unauthorized ()", 2, { "at-2", "rt-2" }, true },
        // the renewal is refused: both tokens go, the first refusal is reported
        { { { 401, "Unauthorized", "{\"message\":\"expired\"}" } }, { { 401, "Unauthorized", "{}" } },
          "Error while getting user info: Unauthorized (expired)", 1, { "at-1", "rt-1" }, false },
        { { { 200, "OK", "{\"id\":\"42\"}" } }, {}, "Wrong response from the server", 1, { "at-1", "rt-1" }, true },
    };
    for (const auto& c : cases) {
        // A fresh server per case starts with no recorded requests and no answers, so the counts
        // below can be absolute. The new server is built before the old one is destroyed, so it
        // has an address of its own and the service must be pointed at it before the manager sends
        // something.
        server = std::make_unique<LocalHttpServer>(CvTest::TestCertificates::instance().server(),
                                                   CvTest::TestCertificates::instance().serverKey());
        pointServiceAt(*server);
        LoginManager m(nullptr);
        ASSERT_EQ(CredentialStore::write("at-1", "rt-1"), CredentialStore::Result::OK);
        ASSERT_TRUE(m.load());
        server->answer("/v2/user/me", c.user);
        // The last case has no renewal answers because its reply is a 200 without a name. That is
        // an error in the content, not a refusal, and must not lead to a renewal.
        if (!c.refresh.isEmpty()) {
            server->answer("/v2/auth/refresh", c.refresh);
        }
        QSignalSpy success(&m, &LoginManager::getUserSuccess);
        QSignalSpy error(&m, &LoginManager::getUserError);
        m.getUser();
        ASSERT_TRUE(waitForAny({ &success, &error }));
        if (c.error) {
            ASSERT_EQ(error.size(), 1);
            EXPECT_EQ(error[0][0].toString(), c.error);
        } else {
            EXPECT_EQ(success.size(), 1);
            EXPECT_EQ(m.userName(), "Ann");
            EXPECT_EQ(m.uid(), 42);
            EXPECT_EQ(m.avatar(), QUrl("https://127.0.0.1/a.png"));
        }
        const QList<LocalHttpServer::Request> user = server->receivedAt("/v2/user/me");
        ASSERT_EQ(user.size(), c.userRequests);
        EXPECT_EQ(user[0].method, "GET");
        EXPECT_EQ(user[0].query.queryItemValue("token"), "at-1");
        if (user.size() > 1) {
            // Comparing the whole list of token values shows that the new token took the place of
            // the old one. Had it been appended, the list would hold at-1 and at-2, while
            // queryItemValue() would return just the first.
            EXPECT_EQ(user[1].query.allQueryItemValues("token"), QStringList { "at-2" });
        }
        const QList<LocalHttpServer::Request> refresh = server->receivedAt("/v2/auth/refresh");
        ASSERT_EQ(refresh.size(), c.refresh.isEmpty() ? 0 : 1);
        if (!refresh.isEmpty()) {
            EXPECT_EQ(refresh[0].method, "POST");
            EXPECT_EQ(refresh[0].query.queryItemValue("device_id"), QString::fromLatin1(ApiInfo::instance()->clientId));
            // The renewal is identified by device_id in the query and by the refresh token in the
            // body; the refused access token is not sent along.
            EXPECT_FALSE(refresh[0].query.hasQueryItem("token"));
            EXPECT_EQ(refresh[0].body, "refresh_token=rt-1");
        }
        // Memory and store are checked apart. After a refused renewal the manager has no access
        // token any more, yet the store still holds at-1 and rt-1, so another manager could load
        // them again.
        EXPECT_EQ(m.hasAccessToken(), c.loggedIn);
        EXPECT_EQ(stored(), c.after);
    }
}

TEST_F(OnlineSecretsLogin, UserIdsAndTheWaitingCall)
{
    storeTokens("at-1", "rt-1");
    // The three answers are used in order, one per syncGetUser() call: id as a string, id as a
    // number, then a 404.
    server->answer("/v2/user/me", { { 200, "OK", USER }, { 200, "OK", "{\"name\":\"Bo\",\"id\":42}" },
                                    { 404, "Not Found", "{\"message\":\"gone\"}" } });
    ASSERT_TRUE(manager.syncGetUser());
    EXPECT_EQ(manager.uid(), 42);
    // a number is not read as an id
    ASSERT_TRUE(manager.syncGetUser());
    EXPECT_EQ(manager.userName(), "Bo");
    // The 0 also shows that the 42 of the first reply is not kept when the second reply has no
    // usable id.
    EXPECT_EQ(manager.uid(), 0);
    EXPECT_FALSE(manager.syncGetUser());
    // Three calls made three requests, so the 404 caused no repeat; a renewal with a second try is
    // tied to the 401 cases above.
    EXPECT_EQ(server->receivedAt("/v2/user/me").size(), 3);
}

// tryLogin() asks for the user and reports its own success after the user's. Both signals go into
// one list because two separate spies could count them but not show their order.
TEST_F(OnlineSecretsLogin, CheckingAValidLogin)
{
    storeTokens("at-1", "rt-1");
    server->answer("/v2/user/me", 200, "OK", USER);
    QStringList order;
    QObject::connect(&manager, &LoginManager::getUserSuccess, &manager, [&order]() { order.append("getUserSuccess"); });
    QObject::connect(&manager, &LoginManager::tryLoginSuccess, &manager, [&order]() { order.append("tryLoginSuccess"); });
    manager.tryLogin();
    ASSERT_TRUE(QTest::qWaitFor([&]() { return order.size() == 2; }, 5000));
    EXPECT_EQ(order, QStringList({ "getUserSuccess", "tryLoginSuccess" }));
    // the check leaves no connection behind: a later user request ends no check
    manager.getUser();
    ASSERT_TRUE(QTest::qWaitFor([&]() { return order.size() >= 3; }, 5000));
    // Comparing the full list matters here: if the check's connection were still there, a second
    // tryLoginSuccess would follow the third entry.
    EXPECT_EQ(order, QStringList({ "getUserSuccess", "tryLoginSuccess", "getUserSuccess" }));
    EXPECT_EQ(server->receivedAt("/v2/user/me").size(), 2);
}

TEST_F(OnlineSecretsLogin, LogoutEndsTheLoginOnce)
{
    storeTokens("at-1", "rt-1");
    server->answer("/v2/auth/login", 204, "No Content");
    EXPECT_TRUE(manager.logout());
    // logout() returns before the server has seen the request, so the test has to wait for it
    // before reading what was received.
    ASSERT_TRUE(waitForRequests(1));
    const LocalHttpServer::Request& r = server->received().last();
    EXPECT_EQ(r.method, "DELETE");
    EXPECT_EQ(r.path, "/v2/auth/login");
    EXPECT_EQ(r.query.queryItemValue("token"), "at-1");
    EXPECT_TRUE(r.body.isEmpty());
    EXPECT_FALSE(manager.hasAccessToken());
    EXPECT_EQ(stored(), qMakePair(QString(), QString()));
    // A second manager stands for the next start of the program: with the store emptied, load()
    // has nothing to take and says so.
    LoginManager next(nullptr);
    EXPECT_FALSE(next.load());

    // Logging out without a token still counts as success. That it sent nothing is settled by the
    // last check of the test, where the count is still 1.
    EXPECT_TRUE(manager.logout());
    // nothing is sent: the next request is the second the server sees
    QSignalSpy error(&manager, &LoginManager::getUserError);
    QElapsedTimer t;
    t.start();
    // A way out in case syncGetUser() waits for a signal that does not come: after 3 seconds this
    // emits one, and the test fails on the time and the text instead of hanging. With the manager
    // as context, a timer still pending at the end of the test is dropped together with the
    // manager.
    QTimer::singleShot(3000, &manager, [this]() { emit manager.getUserError("the wait did not end"); });
    EXPECT_FALSE(manager.syncGetUser());
    EXPECT_LT(t.elapsed(), 1000);
    ASSERT_GE(error.size(), 1);
    // The first recorded error must be the manager's own text. Had the timer ended the wait, its
    // text would stand here.
    EXPECT_EQ(error[0][0].toString(), "getUser - No token");
    EXPECT_EQ(server->received().size(), 1);
}

// Tokens may still lie in cred.dat as binary JSON. load() is expected to take them over, write
// them to the store and delete the file, all in one call.
TEST_F(OnlineSecretsLogin, TokensOfAnEarlierVersionMoveIntoTheStore)
{
    QJsonObject old;
    old.insert("accessToken", "at-old");
    old.insert("refreshToken", "rt-old");
    const QString credFile = dataFolder() + "/cred.dat";
    ASSERT_TRUE(CvTest::writeBytes(credFile, toBinaryJson(old)));
    ASSERT_TRUE(manager.load());
    EXPECT_TRUE(manager.hasAccessToken());
    EXPECT_FALSE(QFile::exists(credFile));
    EXPECT_EQ(stored(), qMakePair(QString("at-old"), QString("rt-old")));
    // a later login replaces them in the store, and no file comes back
    server->answer("/v2/auth/login", 200, "OK", "{\"token\":\"at-new\",\"refresh_token\":\"rt-new\"}");
    QSignalSpy success(&manager, &LoginManager::loginSuccess);
    manager.login("ann", "pw");
    // wait() reports just signals that arrive during the wait; the second half accepts one that
    // was emitted before it began.
    ASSERT_TRUE(success.wait(5000) || !success.isEmpty());
    EXPECT_EQ(stored(), qMakePair(QString("at-new"), QString("rt-new")));
    EXPECT_FALSE(QFile::exists(credFile));
}

// Every log line of the process while the test runs.
class LogCapture
{
public:
    LogCapture()
    {
        // The list is static and outlives the object, so lines of an earlier capture must go
        // first. Two captures at the same time would share it.
        _lines().clear();
        // Qt takes a plain function pointer here, so the lambda can capture nothing and has to
        // reach the list through the static _lines(). It does not pass messages on to the previous
        // handler, so they are not printed while a capture lives.
        _previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& msg) { _lines().append(msg); });
    }
    ~LogCapture() { qInstallMessageHandler(_previous); }
    // Returns a copy, so a loop over the lines is not disturbed when something is logged
    // meanwhile.
    QStringList lines() const { return _lines(); }

private:
    static QStringList& _lines()
    {
        static QStringList lines;
        return lines;
    }
    QtMessageHandler _previous;
};

// No secret in the clear in the data folder, the home or the store's own folder.
void expectNoSecretInFiles(const QStringList& folders, const QStringList& secrets)
{
    for (const QString& folder : folders) {
        // XDG_DATA_HOME may be unset, and qEnvironmentVariable() then returns an empty string.
        if (folder.isEmpty()) {
            continue;
        }
        // Hidden is needed because settings and data often lie in dot folders such as .config and
        // .local, which the iterator would otherwise pass over.
        QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QByteArray content = CvTest::readBytes(it.next());
            for (const QString& s : secrets) {
                EXPECT_FALSE(content.contains(s.toLatin1())) << qPrintable(it.filePath());
            }
        }
    }
}

TEST_F(OnlineSecretsLogin, NoSecretInALogLineOrAFile)
{
    // The values are unlike other text in logs and files, so a match can hardly be chance. They
    // are plain ASCII, which has the same bytes in Latin-1 and UTF-8.
    const QStringList secrets { "AT-SECRET-1", "RT-SECRET-1", "AT-SECRET-2", "RT-SECRET-2", "PW-SECRET" };
    const QStringList folders { dataFolder(), QDir::homePath(), qEnvironmentVariable("XDG_DATA_HOME") };
    const bool debugMode = Canzo::debugMode;
    // The flag is global to the process, so its old value is kept and put back after the inner
    // block. With it on, the test also covers what is logged in debug mode.
    Canzo::debugMode = true;
    {
        LogCapture log;
        server->answer("/v2/auth/login", 200, "OK", "{\"token\":\"AT-SECRET-1\",\"refresh_token\":\"RT-SECRET-1\"}");
        // The 401 forces a renewal, so that both token pairs pass through the manager, not just
        // the first.
        server->answer("/v2/user/me", { { 401, "Unauthorized", "{}" }, { 200, "OK", USER } });
        server->answer("/v2/auth/refresh", 200, "OK", "{\"token\":\"AT-SECRET-2\",\"refresh_token\":\"RT-SECRET-2\"}");
        QSignalSpy success(&manager, &LoginManager::loginSuccess);
        manager.login("ann", "PW-SECRET");
        ASSERT_TRUE(success.wait(5000) || !success.isEmpty());
        ASSERT_TRUE(manager.syncGetUser());
        // the renewed tokens are stored: nowhere in a file
        ASSERT_EQ(stored(), qMakePair(QString("AT-SECRET-2"), QString("RT-SECRET-2")));
        expectNoSecretInFiles(folders, secrets);
        ASSERT_TRUE(manager.logout());
        // The five are the login, the refused user request, the renewal, the repeated user request
        // and the logout.
        ASSERT_TRUE(waitForRequests(5));
        // Proves that the capture works: with an empty list the loop below would pass without
        // having checked a line.
        ASSERT_TRUE(log.lines().contains("Logged in as Ann")) << qPrintable(log.lines().join('\n'));
        for (const QString& line : log.lines()) {
            for (const QString& s : secrets) {
                EXPECT_FALSE(line.contains(s)) << qPrintable(line);
            }
        }
    }
    Canzo::debugMode = debugMode;
    expectNoSecretInFiles(folders, secrets);
}

// The program's own road: a login made here lets the real program's
// --save-online past its check; after logout it stops there again.
class OnlineSecretsRoad : public CvTest::SecretStoreTest
{
};

TEST_F(OnlineSecretsRoad, SaveOnlineFindsTheStoredLogin)
{
    LoginManager manager(nullptr);
    server->answer("/v2/auth/login", 200, "OK", "{\"token\":\"at-road\",\"refresh_token\":\"rt-road\"}");
    server->answer("/v2/user/me", 200, "OK", USER);
    QSignalSpy success(&manager, &LoginManager::loginSuccess);
    manager.login("ann", "pw");
    ASSERT_TRUE(success.wait(5000) || !success.isEmpty());

    CvTest::AppHome home;
    home.useProgram(CANTOVIA_TEST_BINARY);
    home.returningUser();
    // The score file does not exist on purpose; the run is about the login check, which is reached
    // all the same.
    const QString missing = home.path("home/missing.cvcz");
    QProcess p;
    home.start(p, { "--save-online", missing });
    // the program asks this process's server: serve it while waiting
    ASSERT_TRUE(QTest::qWaitFor([&]() { return p.state() == QProcess::NotRunning; }, 60000));
    const QString err = QString::fromUtf8(p.readAllStandardError());
    EXPECT_FALSE(err.contains("No login credentials stored")) << qPrintable(err);
    const QList<LocalHttpServer::Request> user = server->receivedAt("/v2/user/me");
    // The login above asked for no user, so this one request comes from the program. Its token,
    // at-road, shows that the program read what this process had stored.
    ASSERT_EQ(user.size(), 1) << qPrintable(err);
    EXPECT_EQ(user[0].query.queryItemValue("token"), "at-road");
    EXPECT_TRUE(err.contains("Logged in as Ann")) << qPrintable(err);

    ASSERT_TRUE(manager.logout());
    const CvTest::AppResult r = home.run({ "--save-online", missing });
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("No login credentials stored. Please sign in via the GUI.\n")) << qPrintable(r.err);
    // Still 1 after the second run: without stored tokens the program gives up before it sends a
    // user request.
    EXPECT_EQ(server->receivedAt("/v2/user/me").size(), 1);
}

}  // namespace tst_loginmanager
