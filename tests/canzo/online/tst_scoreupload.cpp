// The login manager's score operations against the test's TLS server, with
// a login in the throw-away secret store: the online information of a
// score, the upload of a score file and the replies to both, as the server
// sees them; no token in any log line.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QSignalSpy>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>

#include "online/credentialstore.h"
#include "online/loginmanager.h"
#include "canzo/localhttpserver.h"
#include "multipartbody.h"
#include "secretstoretest.h"

namespace tst_scoreupload {

using namespace Cv;
using Answer = CvTest::LocalHttpServer::Answer;

// The token pair that SetUp stores as the login. The tests expect ACCESS as the "token" query item
// of the score requests, and TearDown searches the log for both texts, so each has to be a string
// that no harmless log line contains.
const QString ACCESS = "access-7f3a9c";
const QString REFRESH = "refresh-2b8e41";
// The id is a JSON string here, and SetUp expects it back as the number 42. The cases of
// ScoreInformation depend on that number: a score counts as the user's own when its uid is "42".
const QByteArray USER = "{\"name\":\"Ann\",\"id\":\"42\",\"avatar_url\":\"https://127.0.0.1/a@2x2.png\"}";

// Every log line of the test, to look for secrets in.
QStringList* logLines = nullptr;
// A plain function, since qInstallMessageHandler takes a function pointer; it can reach the
// fixture's list only through logLines. It does not pass messages on, so they are not printed
// while it is installed.
void keepLog(QtMsgType, const QMessageLogContext&, const QString& message)
{
    if (logLines) {
        logLines->append(message);
    }
}

class OnlineSecretsScoreUpload : public CvTest::SecretStoreTest
{
protected:
    void SetUp() override
    {
        CvTest::SecretStoreTest::SetUp();
        // A fatal failure or a skip in the base SetUp only returns from that function, so it has
        // to be asked for here. Returning early leaves logLines null, which tells TearDown that
        // there is no handler to put back.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // Set before the handler is installed, so that the first message already finds its list.
        logLines = &_log;
        _oldHandler = qInstallMessageHandler(keepLog);
        // The order matters: load() takes the tokens from the store, so they are written first,
        // and the user request that yields the uid needs the loaded token.
        ASSERT_EQ(CredentialStore::write(ACCESS, REFRESH), CredentialStore::Result::OK);
        ASSERT_TRUE(manager.load());
        server->answer("/v2/user/me", 200, "OK", USER);
        ASSERT_TRUE(manager.syncGetUser());
        ASSERT_EQ(manager.uid(), 42);
        ASSERT_TRUE(_files.isValid());
        scoreFile = _files.filePath("score.cvcz");
        QFile f(scoreFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The file is closed, and its buffer written out, when f goes out of scope at the end of
        // SetUp, before a test body uploads it.
        f.write(scoreBytes);
    }
    void TearDown() override
    {
        if (logLines) {
            // The old handler returns before the lines are checked, so messages logged during the
            // check do not change the list being walked.
            qInstallMessageHandler(_oldHandler);
            logLines = nullptr;
            for (const QString& line : _log) {
                EXPECT_FALSE(line.contains(ACCESS) || line.contains(REFRESH)) << qPrintable(line);
            }
        }
        CvTest::SecretStoreTest::TearDown();
    }
    // Waits for the first answer of the spied signals.
    static bool answered(QSignalSpy& success, QSignalSpy& error)
    {
        // Either signal ends the wait, so an unexpected error shows up at once in the caller's
        // next assertion instead of after five seconds. The condition is tested before waiting,
        // which also covers a signal emitted during the call itself.
        return QTest::qWaitFor([&]() { return !success.isEmpty() || !error.isEmpty(); }, 5000);
    }
    const QStringList& log() const { return _log; }

    LoginManager manager { nullptr };
    QString scoreFile;
    // The line breaks and the leading "--" resemble multipart syntax, so a body split at the wrong
    // place would not give these bytes back. The space after \x04 is needed: without it the "a"
    // would be read as another hex digit.
    const QByteArray scoreBytes = QByteArray("PK\x03\x04 a score\r\n--not a boundary\r\n");

private:
    QTemporaryDir _files;
    // Declared after manager and therefore destroyed before it. TearDown has to clear logLines, or
    // a message from the manager's destructor would be appended to a dead list.
    QStringList _log;
    QtMessageHandler _oldHandler = nullptr;
};

TEST_F(OnlineSecretsScoreUpload, UploadRequestsAsTheServerSeesThem)
{
    const QByteArray reply = "{\"permalink\":\"https://127.0.0.1/user/42/scores/1234\",\"id\":\"1234\",\"vid\":\"7\"}";
    const struct {
        // Ids of 0 and -1 both go out as POST without a score_id part; the positive 1234 goes out
        // as PUT with one.
        int nid;
        QString title;
        QByteArray method;
        // The part names in the order of the body, as the lists are compared element by element.
        QStringList parts;
    } cases[] = {
        { 0, "Sonata", "POST", { "score_data", "title" } },
        { -1, "Sonata", "POST", { "score_data", "title" } },
        { 1234, "Étude für Anna", "PUT", { "score_data", "score_id", "title" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nid);
        server->answer("/v2/score/upload-light", 200, "OK", reply);
        // The server keeps the requests of earlier cases, so each case checks for exactly one more
        // than before.
        const int before = server->receivedAt("/v2/score/upload-light").size();
        QSignalSpy success(&manager, &LoginManager::uploadSuccess);
        QSignalSpy error(&manager, &LoginManager::uploadError);
        manager.upload(scoreFile, c.nid, c.title);
        ASSERT_TRUE(answered(success, error));
        // value(0) gives an empty default when no error was recorded, where at(0) would be out of
        // range.
        ASSERT_EQ(success.size(), 1) << qPrintable(error.value(0).value(0).toString());
        const QList<CvTest::LocalHttpServer::Request> at = server->receivedAt("/v2/score/upload-light");
        ASSERT_EQ(at.size(), before + 1);
        const CvTest::LocalHttpServer::Request& r = at.last();
        EXPECT_EQ(r.method, c.method);
        EXPECT_EQ(r.query.queryItemValue("token"), ACCESS);
        const QList<CvTest::BodyPart> parts = CvTest::multipartBody(r.header("Content-Type"), r.body);
        QStringList names;
        for (const CvTest::BodyPart& p : parts) {
            names.append(p.name);
        }
        EXPECT_EQ(names, c.parts);
        // Fatal, because first(), at(1) and last() below need the parts to exist; the name
        // comparison above would let the test run on.
        ASSERT_EQ(parts.size(), c.parts.size());
        EXPECT_EQ(parts.first().body, scoreBytes);
        EXPECT_EQ(parts.first().header("Content-Type"), "application/octet-stream");
        EXPECT_TRUE(parts.first().fileName.endsWith(".cvcz")) << qPrintable(parts.first().fileName);
        // The title travels as UTF-8: "Étude für Anna" has 14 characters but 16 bytes, as É and ü
        // take two each.
        EXPECT_EQ(parts.last().body, c.title.toUtf8());
        if (c.nid > 0) {
            EXPECT_EQ(parts.at(1).body, QByteArray::number(c.nid));
        }
    }
}

TEST_F(OnlineSecretsScoreUpload, AScoreFileThatCannotBeReadSendsNothing)
{
    // Counts requests to every path, including the user request of SetUp.
    const int before = server->received().size();
    QSignalSpy error(&manager, &LoginManager::uploadError);
    QSignalSpy success(&manager, &LoginManager::uploadSuccess);
    manager.upload(scoreFile + ".missing", 1234, "Sonata");
    ASSERT_TRUE(answered(success, error));
    EXPECT_TRUE(error.value(0).value(0).toString().startsWith("Cannot upload: "));
    EXPECT_FALSE(manager.syncUpload(scoreFile + ".missing", -1, "Sonata"));
    // A request that should not exist cannot be waited for, so a wrongly sent one gets 200 ms to
    // arrive before the count is compared.
    QTest::qWait(200);
    EXPECT_EQ(server->received().size(), before);
    EXPECT_TRUE(success.isEmpty());
}

TEST_F(OnlineSecretsScoreUpload, UploadReplies)
{
    const QByteArray page = "{\"permalink\":\"https://127.0.0.1/s/5\",\"id\":\"5\",\"vid\":\"9\",\"_webview_url\":\"/own/path\"}";
    const struct {
        Answer answer;
        QStringList success;  // empty: an error
        QString error;
        // The manager carries this path from one case to the next, so the order of the cases
        // matters. The third sets /own/path again so that the fourth, a reply without a permalink,
        // can show the return to the default path.
        QString detailsPath;  // the path of the next details page
    } cases[] = {
        { { 200, "OK", page }, { "https://127.0.0.1/s/5", "5", "9" }, "", "/own/path" },
        { { 200, "OK", "{\"permalink\":\"https://127.0.0.1/s/6\",\"id\":\"6\",\"vid\":\"1\"}" },
          { "https://127.0.0.1/s/6", "6", "1" },
          "",
          "/score/manage/upload/update" },
        { { 200, "OK", page }, { "https://127.0.0.1/s/5", "5", "9" }, "", "/own/path" },
        { { 200, "OK", "{\"id\":\"6\"}" }, {}, "An error occurred during the file transfer. Please try again",
          "/score/manage/upload/update" },
        { { 500, "Internal Server Error", "{\"message\":\"disk full\"}" }, {},
          "Cannot upload: Internal Server Error (disk full)", "/score/manage/upload/update" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer.body.constData());
        server->answer("/v2/score/upload-light", { c.answer });
        QSignalSpy success(&manager, &LoginManager::uploadSuccess);
        QSignalSpy error(&manager, &LoginManager::uploadError);
        manager.upload(scoreFile, -1, "Sonata");
        ASSERT_TRUE(answered(success, error));
        // The fourth case is an error despite its status 200, because the reply has an id but no
        // permalink.
        if (c.success.isEmpty()) {
            ASSERT_EQ(error.size(), 1);
            EXPECT_EQ(error.at(0).at(0).toString(), c.error);
        } else {
            ASSERT_EQ(success.size(), 1) << qPrintable(error.value(0).value(0).toString());
            const QStringList got { success.at(0).at(0).toString(), success.at(0).at(1).toString(),
                                    success.at(0).at(2).toString() };
            EXPECT_EQ(got, c.success);
        }
        const QUrl details = manager.scoreDataUrl("5", true);
        EXPECT_EQ(details.path(), c.detailsPath);
        EXPECT_EQ(QUrlQuery(details).queryItemValue("id"), "5");
    }
    // the waiting variant
    server->answer("/v2/score/upload-light", 200, "OK", page);
    EXPECT_TRUE(manager.syncUpload(scoreFile, 5, "Sonata"));
    server->answer("/v2/score/upload-light", 500, "Internal Server Error", "{\"message\":\"disk full\"}");
    EXPECT_FALSE(manager.syncUpload(scoreFile, 5, "Sonata"));
    // contains() on a string list matches whole entries, so the log line has to be exactly this
    // text.
    EXPECT_TRUE(log().contains("Cannot upload: Internal Server Error (disk full)")) << qPrintable(log().join('\n'));
}

TEST_F(OnlineSecretsScoreUpload, ScoreInformation)
{
    const struct {
        QByteArray body;
        bool success;
        // Only the exact lower-case "private" counts; "Private" is reported as not private.
        bool priv;
    } cases[] = {
        { "{\"title\":\"Mine\",\"sharing\":\"private\",\"custom_url\":\"https://127.0.0.1/s/1\",\"user\":{\"uid\":\"42\"}}",
          true, true },
        { "{\"title\":\"Mine\",\"sharing\":\"Private\",\"user\":{\"uid\":\"42\"}}", true, false },
        { "{\"title\":\"Mine\",\"sharing\":\"public\",\"user\":{\"uid\":\"42\"}}", true, false },
        { "{\"title\":\"Theirs\",\"sharing\":\"private\",\"user\":{\"uid\":\"43\"}}", false, false },
        { "{\"title\":\"Theirs\",\"sharing\":\"private\"}", false, false },
        { "{\"title\":\"Theirs\",\"user\":{\"name\":\"Ann\"}}", false, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body.constData());
        server->answer("/v2/score/full-info", 200, "OK", c.body);
        // The failing cases follow the successful ones, so this is "Mine" by then, and a rejected
        // reply with the title "Theirs" must not replace it.
        const QString titleBefore = manager.scoreTitle();
        QSignalSpy success(&manager, &LoginManager::getScoreSuccess);
        QSignalSpy error(&manager, &LoginManager::getScoreError);
        manager.getScoreInfo(123);
        ASSERT_TRUE(answered(success, error));
        const CvTest::LocalHttpServer::Request r = server->receivedAt("/v2/score/full-info").last();
        EXPECT_EQ(r.method, "GET");
        EXPECT_EQ(r.query.queryItemValue("score_id"), "123");
        EXPECT_EQ(r.query.queryItemValue("token"), ACCESS);
        if (c.success) {
            ASSERT_EQ(success.size(), 1);
            EXPECT_EQ(success.at(0).at(0).toString(), "Mine");
            EXPECT_EQ(success.at(0).at(2).toBool(), c.priv);
            EXPECT_EQ(manager.scoreTitle(), "Mine");
        } else {
            ASSERT_EQ(error.size(), 1);
            // A score of another user, or one without a uid, is refused with an empty text, unlike
            // the missing token below.
            EXPECT_EQ(error.at(0).at(0).toString(), QString());
            EXPECT_EQ(manager.scoreTitle(), titleBefore);
        }
    }
    server->answer("/v2/score/full-info", 200, "OK", cases[0].body);
    EXPECT_TRUE(manager.syncGetScoreInfo(123));
    server->answer("/v2/score/full-info", 404, "Not Found", "{\"message\":\"no score\"}");
    EXPECT_FALSE(manager.syncGetScoreInfo(123));
    EXPECT_TRUE(log().contains("Not Found (no score)")) << qPrintable(log().join('\n'));

    // without a login nothing is asked
    manager.logout();
    // Logging out sends a request of its own. It has to arrive before the count is taken, or it
    // would look like a request made by getScoreInfo.
    ASSERT_TRUE(QTest::qWaitFor([&]() { return !server->receivedAt("/v2/auth/login").isEmpty(); }, 5000));
    const int before = server->received().size();
    QSignalSpy error(&manager, &LoginManager::getScoreError);
    manager.getScoreInfo(123);
    // No wait is needed: without a token the error is emitted before getScoreInfo returns.
    ASSERT_EQ(error.size(), 1);
    EXPECT_EQ(error.at(0).at(0).toString(), "getScore - No token");
    EXPECT_FALSE(manager.syncGetScoreInfo(123));
    QTest::qWait(200);
    EXPECT_EQ(server->received().size(), before);
}

}  // namespace tst_scoreupload
