// The analytics client against a TLS server of the test's own: the fields of
// each kind of hit, the client identity, the headers, and the queue with its
// retries, its age limit, its stream form and its permission check.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <QBuffer>
#include <QCoreApplication>
#include <QDataStream>
#include <QDateTime>
#include <QLocale>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>
#include <QVariantMap>

#include <sys/utsname.h>

#include "analyticstest.h"
#include "ganalytics.h"
#include "online/onlineendpoints.h"

namespace tst_ganalytics {

using namespace Cv;
using Fields = QStringList;

// Queues hits on a GAnalytics client, lets it post them, and reads the results back from the
// requests the local server recorded. Most tests go through makeClient, a send call and postAll,
// then compare form fields. Posts add up during a test, so the loops note the count before each
// case. The client id is kept in QSettings, so it outlives the client object until it is removed.
class AnalyticsClient : public CvTest::AnalyticsTest
{
protected:
    std::unique_ptr<GAnalytics> makeClient()
    {
        auto client = std::make_unique<GAnalytics>("tid-1");
        // A short interval brings the retries, which come at the next tick, well inside the 5000
        // ms waits of the tests.
        client->setSendInterval(200);
        return client;
    }
    // Posts what is queued and waits until the server has count posts.
    bool postAll(GAnalytics& client, int count)
    {
        client.startSending();
        // False means the time ran out. More posts than count also pass, so a test that needs an
        // exact number checks it itself. A post seen by the server may still be queued in the
        // client, whose queue shrinks only once the answer is handled; tests that depend on this
        // wait for queueSize as well.
        return QTest::qWaitFor([&]() { return posts().size() >= count; }, 5000);
    }
};

TEST_F(AnalyticsClient, FieldsOfEachHitInTheirOrder)
{
    const Fields standard { "v", "tid", "cid", "t", "ul", "vp", "sr" };
    const struct {
        const char* name;
        std::function<void(GAnalytics&)> send;
        // The whole list is compared, so order and absence both count: uid stands right after cid
        // and only when a user id is set, and cd comes before an. The custom values go in as b, a
        // and come out as a, b because a QVariantMap is sorted by key. The field qt is last in
        // each case.
        Fields fields;
        // The label "l & m" must come back whole: an ampersand left unescaped in the form body
        // would end the field after "l ".
        QList<QPair<QString, QString>> values;
    } cases[] = {
        { "plain event", [](GAnalytics& c) { c.sendEvent("Session", "Start"); },
          standard + Fields { "an", "av", "ec", "ea", "qt" }, { { "t", "event" }, { "ec", "Session" }, { "ea", "Start" } } },
        { "session start", [](GAnalytics& c) { c.startSession(); },
          standard + Fields { "an", "av", "ec", "ea", "sc", "qt" }, { { "ea", "Start" }, { "sc", "start" } } },
        { "session end", [](GAnalytics& c) { c.endSession(); },
          standard + Fields { "an", "av", "ec", "ea", "sc", "qt" }, { { "ea", "End" }, { "sc", "end" } } },
        { "user id", [](GAnalytics& c) { c.setUserID("u1"); c.sendEvent("c", "a"); },
          Fields { "v", "tid", "cid", "uid", "t", "ul", "vp", "sr", "an", "av", "ec", "ea", "qt" }, { { "uid", "u1" } } },
        { "label and value", [](GAnalytics& c) { c.sendEvent("c", "a", "l & m", 7); },
          standard + Fields { "an", "av", "ec", "ea", "el", "ev", "qt" }, { { "el", "l & m" }, { "ev", "7" } } },
        { "exception", [](GAnalytics& c) { c.sendException("boom"); },
          standard + Fields { "an", "av", "exd", "exf", "qt" }, { { "t", "exception" }, { "exd", "boom" }, { "exf", "1" } } },
        { "custom values", [](GAnalytics& c) { c.sendEvent("c", "a", QString(), QVariant(), { { "b", 2 }, { "a", 1 } }); },
          standard + Fields { "an", "av", "ec", "ea", "a", "b", "qt" }, { { "a", "1" }, { "b", "2" } } },
        { "screen view", [](GAnalytics& c) { c.sendScreenView("Score"); },
          standard + Fields { "cd", "an", "av", "qt" }, { { "t", "screenview" }, { "cd", "Score" } } },
    };
    for (const auto& c : cases) {
        server->answer("/collect", 200, "OK");
        // Earlier cases have left their posts in the list, so the wait is for one more than there
        // were, not for one.
        const int before = posts().size();
        std::unique_ptr<GAnalytics> client = makeClient();
        c.send(*client);
        ASSERT_TRUE(postAll(*client, before + 1)) << c.name;
        const CvTest::LocalHttpServer::Request post = posts().last();
        EXPECT_EQ(post.method, "POST") << c.name;
        EXPECT_EQ(fieldNames(post), c.fields) << c.name << " " << post.body.constData();
        EXPECT_EQ(field(post, "v"), "1") << c.name;
        EXPECT_EQ(field(post, "tid"), "tid-1") << c.name;
        for (const auto& v : c.values) {
            EXPECT_EQ(field(post, v.first), v.second) << c.name << " " << qPrintable(v.first);
        }
        // Without this the next case would start with the identity stored by this one, and the
        // case that sets a user id must not affect the field list of those after it.
        GAnalytics::removeStoredIdentity();
    }
}

TEST_F(AnalyticsClient, TheClientIdIsKeptAndSent)
{
    EXPECT_FALSE(QSettings().contains("GAnalytics-cid"));
    std::unique_ptr<GAnalytics> first = makeClient();
    // Building the client is enough to store an id; no hit has been queued yet.
    const QString cid = QSettings().value("GAnalytics-cid").toString();
    EXPECT_TRUE(QRegularExpression("^\\{[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\}$")
                    .match(cid)
                    .hasMatch())
        << qPrintable(cid);
    // 32 hex digits, 4 hyphens and 2 braces make 38; the braces are part of the stored and sent
    // id.
    EXPECT_EQ(cid.size(), 38);
    // The first client is gone before the second is built, so the id has to come through the
    // settings.
    first.reset();
    // a second run sends the same id
    std::unique_ptr<GAnalytics> second = makeClient();
    second->sendEvent("c", "a");
    ASSERT_TRUE(postAll(*second, 1));
    EXPECT_EQ(field(posts().last(), "cid"), cid);
}

TEST_F(AnalyticsClient, HeadersOfAPost)
{
    std::unique_ptr<GAnalytics> client = makeClient();
    client->sendEvent("c", "a");
    ASSERT_TRUE(postAll(*client, 1));
    const CvTest::LocalHttpServer::Request post = posts().last();
    EXPECT_EQ(post.header("Content-Type"), "application/x-www-form-urlencoded");
    // The length is counted in bytes of the encoded body.
    EXPECT_EQ(post.header("Content-Length").toInt(), post.body.size());
    // The agent's system name and release are expected exactly as uname reports them, so this test
    // needs a POSIX system.
    struct utsname u;
    ASSERT_EQ(uname(&u), 0);
    // The Qt version here is fixed text, not taken from the running library, so the client has to
    // send these very characters.
    const QString agent = QString("%1/%2 (%3; %4; %5) GAnalytics/1.0 (Qt/5.9.8)")
                              .arg(QCoreApplication::applicationName(), QCoreApplication::applicationVersion(),
                                   QString::fromLocal8Bit(u.sysname), QString::fromLocal8Bit(u.release),
                                   QLocale::system().name());
    EXPECT_EQ(QString::fromUtf8(post.header("User-Agent")), agent);
    // The ul field is the locale name in lower case with a hyphen, so de_DE would be sent as
    // de-de, while the agent above keeps de_DE.
    EXPECT_EQ(field(post, "ul"), QLocale::system().name().toLower().replace('_', '-'));
}

// The language of another locale, from a child process started with it.
TEST_F(AnalyticsClient, TheLanguageFollowsTheLocale)
{
    QProcess child;
    // The child gets the whole environment of this process with a few values replaced, so that it
    // still finds what the test program needs to start.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("CANTOVIA_ANALYTICS_PROBE", "1");
    // LC_ALL takes precedence over LANG and the single LC_ variables, so the result does not
    // depend on what the calling shell has set.
    env.insert("LC_ALL", "en_US.UTF-8");
    env.insert("LANG", "en_US.UTF-8");
    child.setProcessEnvironment(env);
    // The child is this same test program, with the filter narrowing it to the probe.
    child.start(QCoreApplication::applicationFilePath(), { "--gtest_filter=AnalyticsLocaleProbe.*" });
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString out = QString::fromUtf8(child.readAllStandardOutput());
    // The brackets mark both ends of the value, so a longer name that merely begins with en-us
    // would not match.
    EXPECT_TRUE(out.contains("language=[en-us]")) << qPrintable(out);
    // the user agent names the locale as it is (see HeadersOfAPost)
    EXPECT_TRUE(out.contains("locale=[en_US]")) << qPrintable(out);
}

// Run by the test above in a child process only.
TEST(AnalyticsLocaleProbe, PrintsTheLanguage)
{
    // In an ordinary run of all tests the variable is unset and the probe is skipped; the parent
    // test sets it to make the probe print.
    if (qEnvironmentVariableIsEmpty("CANTOVIA_ANALYTICS_PROBE")) {
        GTEST_SKIP() << "run by AnalyticsClient.TheLanguageFollowsTheLocale";
    }
    GAnalytics client("t");
    printf("language=[%s]\n", qPrintable(client.language()));
    printf("locale=[%s]\n", qPrintable(QLocale::system().name()));
    // The constructor has stored a client id, which the probe takes away again before it ends.
    GAnalytics::removeStoredIdentity();
}

TEST_F(AnalyticsClient, ConnectionHeaderWhileMoreWait)
{
    std::unique_ptr<GAnalytics> client = makeClient();
    QSignalSpy sending(client.get(), &GAnalytics::isSendingChanged);
    // All three hits are queued before sending starts, so the client knows at each post whether
    // others wait behind it.
    for (const char* action : { "one", "two", "three" }) {
        client->sendEvent("c", action);
    }
    ASSERT_TRUE(postAll(*client, 3));
    QStringList connections;
    QStringList actions;
    for (const auto& post : posts()) {
        connections << QString::fromUtf8(post.header("Connection")).toLower();
        actions << field(post, "ea");
    }
    // With three hits queued, two wait behind the first and one behind the second, so both keep
    // the connection open; nothing follows the third, which closes it.
    EXPECT_EQ(connections, QStringList({ "keep-alive", "keep-alive", "close" }));
    EXPECT_EQ(actions, QStringList({ "one", "two", "three" }));
    // sending ends with the queue
    ASSERT_TRUE(QTest::qWaitFor([&]() { return !client->isSending(); }, 5000));
    EXPECT_EQ(client->queueSize(), 0);
    ASSERT_FALSE(sending.isEmpty());
    EXPECT_FALSE(sending.last().at(0).toBool());
}

TEST_F(AnalyticsClient, AnswersThatKeepTheHit)
{
    // Of these answers only 200 and 204 count as delivery. The redirect 302 keeps the hit just as
    // the errors 404 and 500 do.
    const struct {
        int status;
        bool kept;
    } cases[] = { { 200, false }, { 204, false }, { 302, true }, { 404, true }, { 500, true } };
    for (const auto& c : cases) {
        // The first post gets the status under test and the next one 200, so a kept hit is
        // delivered on its second try and the queue can empty.
        server->answer("/collect", { { c.status, "Answer", QByteArray(), false }, { 200, "OK", QByteArray(), false } });
        const int before = posts().size();
        std::unique_ptr<GAnalytics> client = makeClient();
        client->sendEvent("c", "a");
        ASSERT_TRUE(postAll(*client, before + 1)) << c.status;
        if (!c.kept) {
            ASSERT_TRUE(QTest::qWaitFor([&]() { return client->queueSize() == 0; }, 5000)) << c.status;
            // Two send intervals pass here, time enough for an unwanted second post to show
            // itself.
            QTest::qWait(400);
            EXPECT_EQ(posts().size(), before + 1) << c.status;
            continue;
        }
        // tried again at the next tick, with a larger queue time
        ASSERT_TRUE(QTest::qWaitFor([&]() { return posts().size() >= before + 2; }, 5000)) << c.status;
        const QList<CvTest::LocalHttpServer::Request> all = posts();
        // The queue time is worked out anew for each try; a value fixed when the hit was queued
        // would be equal in both posts.
        EXPECT_GT(field(all[before + 1], "qt").toLongLong(), field(all[before], "qt").toLongLong()) << c.status;
        EXPECT_EQ(field(all[before + 1], "ea"), "a");
        ASSERT_TRUE(QTest::qWaitFor([&]() { return client->queueSize() == 0; }, 5000)) << c.status;
    }
}

TEST_F(AnalyticsClient, ARefusedConnectionKeepsTheHit)
{
    // a port of this machine where nothing listens
    qputenv("CANTOVIA_TEST_ANALYTICS_SERVER", "https://127.0.0.1:9");
    std::unique_ptr<GAnalytics> client = makeClient();
    // The signal comes when sending starts and again when it ends, so two full tries give four
    // signals: true, false, true, false.
    QSignalSpy sending(client.get(), &GAnalytics::isSendingChanged);
    client->sendEvent("c", "a");
    client->startSending();
    // two tries, each ending with the hit still queued
    ASSERT_TRUE(QTest::qWaitFor([&]() { return sending.count() >= 4; }, 5000));
    EXPECT_EQ(client->queueSize(), 1);
    EXPECT_TRUE(posts().isEmpty());
}

TEST_F(AnalyticsClient, AServerNobodyTrustsReceivesNothing)
{
    // the test's authority not trusted: its server is refused, the hit kept
    qunsetenv("CANTOVIA_TEST_CA_FILE");
    std::unique_ptr<GAnalytics> client = makeClient();
    QSignalSpy sending(client.get(), &GAnalytics::isSendingChanged);
    client->sendEvent("c", "a");
    client->startSending();
    // Two signals are one whole try, its start and its end, so the queue is looked at only after
    // the refusal has been handled.
    ASSERT_TRUE(QTest::qWaitFor([&]() { return sending.count() >= 2; }, 5000));
    EXPECT_EQ(client->queueSize(), 1);
    // All received requests are checked, not just the posts: the TLS handshake fails before any
    // request is written.
    EXPECT_TRUE(server->received().isEmpty());
    EXPECT_EQ(OnlineEndpoints::analyticsCollectUrl().scheme(), "https");
}

// A queue in its stream form: the hit's fields, then its queue time.
QByteArray queueStream(const QStringList& strings)
{
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out << strings;
    return data;
}

QString queuedAt(qint64 msAgo)
{
    // The same pattern is used in the round trip test to parse the time the client writes. An
    // msAgo of 10000 gives a stamp ten seconds in the past.
    return QDateTime::currentDateTime().addMSecs(-msAgo).toString("yyyy,MM,dd-hh:mm::ss:zzz");
}

TEST_F(AnalyticsClient, StreamFormAndAgeLimit)
{
    // Four hours are 14400000 ms, and the cases near the limit use 14399000 and 14401000. The
    // clock runs on between stamping and posting, so the younger hit has one second to be posted
    // before it too becomes too old.
    const qint64 hour = 60 * 60 * 1000;
    const struct {
        const char* name;
        qint64 age;
        bool posted;
    } cases[] = {
        { "ten seconds", 10000, true },
        { "just under four hours", 4 * hour - 1000, true },
        { "older than four hours", 4 * hour + 1000, false },
    };
    for (const auto& c : cases) {
        const int before = posts().size();
        std::unique_ptr<GAnalytics> client = makeClient();
        // Four strings make two hits. The fresh one behind the old one shows that a hit past the
        // limit is dropped without holding up the rest.
        QByteArray data = queueStream({ "v=1&t=event&ea=old", queuedAt(c.age), "v=1&t=event&ea=next", queuedAt(0) });
        QDataStream in(&data, QIODevice::ReadOnly);
        in >> *client;
        ASSERT_EQ(client->queueSize(), 2) << c.name;
        ASSERT_TRUE(postAll(*client, before + (c.posted ? 2 : 1))) << c.name;
        // The queue must become empty in each case: a hit too old to post is removed, not left
        // behind.
        ASSERT_TRUE(QTest::qWaitFor([&]() { return client->queueSize() == 0; }, 5000)) << c.name;
        const QList<CvTest::LocalHttpServer::Request> all = posts().mid(before);
        ASSERT_EQ(all.size(), c.posted ? 2 : 1) << c.name;
        if (c.posted) {
            EXPECT_EQ(field(all[0], "ea"), "old") << c.name;
            const qint64 qt = field(all[0], "qt").toLongLong();
            EXPECT_GE(qt, c.age) << c.name;
            // Three seconds are allowed for the time between stamping and posting.
            EXPECT_LT(qt, c.age + 3000) << c.name;
        }
        EXPECT_EQ(field(all.last(), "ea"), "next") << c.name;
    }
}

TEST_F(AnalyticsClient, StreamFormRoundTripAndOddLists)
{
    std::unique_ptr<GAnalytics> client = makeClient();
    // a single string left at the end is no hit
    QByteArray three = queueStream({ "v=1&ea=a", queuedAt(0), "v=1&ea=b" });
    QDataStream in(&three, QIODevice::ReadOnly);
    in >> *client;
    // Three strings make one pair and a leftover, hence one hit.
    EXPECT_EQ(client->queueSize(), 1);
    // an empty string ends the reading
    QByteArray gap = queueStream({ "", queuedAt(0), "v=1&ea=c", queuedAt(0) });
    QDataStream inGap(&gap, QIODevice::ReadOnly);
    inGap >> *client;
    // The empty string comes first, so even the good pair behind it is not read. The hit from the
    // stream before is still there: reading adds to the queue and does not clear it.
    EXPECT_EQ(client->queueSize(), 1);

    client->sendEvent("c", "d");
    QByteArray written;
    QDataStream out(&written, QIODevice::WriteOnly);
    out << *client;
    QDataStream back(&written, QIODevice::ReadOnly);
    QStringList strings;
    back >> strings;
    // Two hits are written as four strings: fields at 0 and 2, times at 1 and 3.
    ASSERT_EQ(strings.size(), 4);
    // A hit that was read in is written out unchanged, with no qt added, since its time travels in
    // the string after it.
    EXPECT_EQ(strings[0], "v=1&ea=a");
    EXPECT_TRUE(strings[2].contains("ea=d")) << qPrintable(strings[2]);
    EXPECT_TRUE(QDateTime::fromString(strings[3], "yyyy,MM,dd-hh:mm::ss:zzz").isValid()) << qPrintable(strings[3]);
}

TEST_F(AnalyticsClient, AWithdrawnPermissionDropsTheQueueAndTheIdentity)
{
    // The check holds a reference to this variable, so changing it affects the client already
    // built. It is declared before the client and therefore destroyed after it.
    bool allowed = true;
    std::unique_ptr<GAnalytics> client = makeClient();
    client->setPermissionCheck([&allowed]() { return allowed; });
    client->setUserID("u1");
    client->sendEvent("c", "first");
    ASSERT_TRUE(postAll(*client, 1));
    // The first hit has to be off the queue before permission goes, or the later count would not
    // be about the second and third alone.
    ASSERT_TRUE(QTest::qWaitFor([&]() { return client->queueSize() == 0; }, 5000));
    const QString cid = field(posts().last(), "cid");

    client->sendEvent("c", "second");
    client->sendEvent("c", "third");
    allowed = false;
    client->startSending();
    QTest::qWait(600);
    EXPECT_EQ(posts().size(), 1);
    // Both waiting hits are gone, not just the one at the head of the queue.
    EXPECT_EQ(client->queueSize(), 0);
    EXPECT_FALSE(QSettings().contains("GAnalytics-cid"));
    EXPECT_FALSE(QSettings().contains("GAnalytics-uid"));

    // a later yes starts with a new id
    allowed = true;
    client->sendEvent("c", "fourth");
    ASSERT_TRUE(postAll(*client, 2));
    EXPECT_EQ(field(posts().last(), "ea"), "fourth");
    EXPECT_NE(field(posts().last(), "cid"), cid);
    // The same client object goes on with the new id, and the one it sends is the one it has
    // stored again.
    EXPECT_EQ(field(posts().last(), "cid"), QSettings().value("GAnalytics-cid").toString());
    // The user id set at the beginning does not come back with the new permission; it would have
    // to be set again.
    EXPECT_FALSE(fieldNames(posts().last()).contains("uid"));
}

TEST_F(AnalyticsClient, ChangeSignalsOnlyForNewValues)
{
    std::unique_ptr<GAnalytics> client = makeClient();
    // The spies start after makeClient has set 200 and "tid-1", so setting the same values again
    // must give no signal and only the change to 300 and "tid-2" counts.
    QSignalSpy interval(client.get(), &GAnalytics::sendIntervalChanged);
    QSignalSpy tracking(client.get(), &GAnalytics::trackingIDChanged);
    client->setSendInterval(200);
    client->setTrackingID("tid-1");
    EXPECT_EQ(interval.count(), 0);
    EXPECT_EQ(tracking.count(), 0);
    client->setSendInterval(300);
    client->setTrackingID("tid-2");
    EXPECT_EQ(interval.count(), 1);
    EXPECT_EQ(tracking.count(), 1);
    EXPECT_EQ(client->sendInterval(), 300);
}

}  // namespace tst_ganalytics
