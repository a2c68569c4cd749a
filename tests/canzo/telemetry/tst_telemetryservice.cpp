// The telemetry service: calls reach the analytics client, and so the collect
// endpoint, only while the user allows it, counted afresh at every call; the
// service registry and the report of the previous session.

#include <gtest/gtest.h>

#include <memory>

#include <QSettings>
#include <QSharedPointer>
#include <QTest>
#include <QVariantMap>

#include "analyticstest.h"
#include "appglobals.h"
#include "ganalytics.h"
#include "itelemetryservice.h"
#include "servicesresolver.h"
#include "sessionstatusobserver.h"
#include "telemetryservice.h"
#include "telemetrysetup.h"

namespace tst_telemetryservice {

using namespace Cv;

// Follows calls on an ITelemetryService, or on a SessionStatusObserver, down to the posts at the
// local server. The tests switch permission by writing the stored setting with allow, and flush
// makes the process-wide client send. That client comes into being with an allowed call, not with
// resolve, and is shared by the services, so its queue and send interval carry over from one step
// of a test to the next.
class Telemetry : public CvTest::AnalyticsTest
{
protected:
    void SetUp() override
    {
        CvTest::AnalyticsTest::SetUp();
        // The registration has to come before resolve, which looks the service up by its
        // interface.
        TelemetrySetup().registerExports();
    }
    static void allow(bool allowed) { QSettings().setValue("application/telemetry/allowed", allowed); }
    static QSharedPointer<ITelemetryService> resolve()
    {
        return QSharedPointer<ITelemetryService>(ServicesResolver::resolve<ITelemetryService>());
    }
    // Posts what the process-wide client holds; the posts at the server once
    // it has expected ones, and a little later, to see no more come.
    QList<CvTest::LocalHttpServer::Request> flush(int expected)
    {
        // Without a client there is nothing to start, and flush just reports what the server has.
        if (GAnalytics* client = GAnalytics::existingInstance()) {
            client->startSending();
        }
        (void)QTest::qWaitFor([&]() { return posts().size() >= expected; }, 5000);
        // When the expected number is already there, as with flush(0), the wait above ends at
        // once, and only this pause gives an unwanted post time to arrive.
        QTest::qWait(300);
        return posts();
    }
};

TEST_F(Telemetry, NothingWithoutPermission)
{
    QSharedPointer<ITelemetryService> telemetry = resolve();
    ASSERT_FALSE(telemetry.isNull());
    // The setting has not been written yet, and a missing value counts as no.
    telemetry->sendEvent("c", "a");
    telemetry->sendException("boom");
    telemetry->startSession();
    // A refused call does not even create the client, which is why no client id is found in the
    // settings at the end.
    EXPECT_EQ(GAnalytics::existingInstance(), nullptr);
    allow(false);
    telemetry->sendEvent("c", "a");
    EXPECT_EQ(GAnalytics::existingInstance(), nullptr);
    EXPECT_TRUE(flush(0).isEmpty());
    EXPECT_FALSE(QSettings().contains("GAnalytics-cid"));
}

TEST_F(Telemetry, AllowedCallsReachTheServer)
{
    allow(true);
    QSharedPointer<ITelemetryService> telemetry = resolve();
    // An event with an empty action or an empty category is dropped, so the six calls here lead to
    // four posts.
    telemetry->sendEvent("c", "");
    telemetry->sendEvent("", "a");
    telemetry->sendEvent("menu", "undo", "l", 3, { { "k", "v" } });
    telemetry->sendException("boom", false);
    telemetry->startSession();
    telemetry->endSession();
    ASSERT_NE(GAnalytics::existingInstance(), nullptr);
    EXPECT_EQ(GAnalytics::existingInstance()->trackingID(), "2770928b");
    const QList<CvTest::LocalHttpServer::Request> all = flush(4);
    ASSERT_EQ(all.size(), 4);
    EXPECT_EQ(field(all[0], "ec"), "menu");
    EXPECT_EQ(field(all[0], "ea"), "undo");
    EXPECT_EQ(field(all[0], "el"), "l");
    EXPECT_EQ(field(all[0], "ev"), "3");
    EXPECT_EQ(field(all[0], "k"), "v");
    EXPECT_EQ(field(all[1], "exd"), "boom");
    EXPECT_EQ(field(all[1], "exf"), "0");
    EXPECT_EQ(field(all[2], "sc"), "start");
    EXPECT_EQ(field(all[3], "sc"), "end");
    for (const auto& post : all) {
        EXPECT_EQ(field(post, "tid"), "2770928b");
    }
}

TEST_F(Telemetry, APermissionChangedCountsFromTheNextCall)
{
    allow(true);
    QSharedPointer<ITelemetryService> telemetry = resolve();
    GAnalytics* client = nullptr;
    telemetry->sendEvent("c", "sent");
    client = GAnalytics::existingInstance();
    ASSERT_NE(client, nullptr);
    ASSERT_EQ(flush(1).size(), 1);
    const QString cid = field(posts().last(), "cid");

    // queued while allowed, then withdrawn before the post
    client->setSendInterval(60000);
    // With the interval at a minute, the timer does not post this hit before the permission is
    // withdrawn.
    telemetry->sendEvent("c", "queued");
    EXPECT_EQ(client->queueSize(), 1);
    allow(false);
    telemetry->sendEvent("c", "refused");
    // The refused call itself empties the queue; flush has not run yet.
    EXPECT_EQ(client->queueSize(), 0);
    // The one post from before already satisfies the wait, so this shows that no second one
    // follows.
    EXPECT_EQ(flush(1).size(), 1);
    EXPECT_FALSE(QSettings().contains("GAnalytics-cid"));

    // queued while allowed, withdrawn with no further call: the post itself
    // asks, and drops the queue
    allow(true);
    telemetry->sendEvent("c", "waiting");
    EXPECT_EQ(client->queueSize(), 1);
    allow(false);
    // No service call comes after the withdrawal, so it is startSending in flush that leads to the
    // permission being asked.
    EXPECT_EQ(flush(1).size(), 1);
    EXPECT_EQ(client->queueSize(), 0);

    // allowed again: a new client id
    allow(true);
    telemetry->sendEvent("c", "again");
    // The interval is still a minute and the wait five seconds, so the post has to come from
    // startSending without waiting for a tick.
    ASSERT_EQ(flush(2).size(), 2);
    EXPECT_EQ(field(posts().last(), "ea"), "again");
    EXPECT_NE(field(posts().last(), "cid"), cid);
}

TEST_F(Telemetry, EachResolutionIsANewServiceOnOneClient)
{
    allow(true);
    QSharedPointer<ITelemetryService> first = resolve();
    QSharedPointer<ITelemetryService> second = resolve();
    ASSERT_FALSE(first.isNull());
    EXPECT_NE(first.data(), second.data());
    first->sendEvent("c", "one");
    GAnalytics* client = GAnalytics::existingInstance();
    second->sendEvent("c", "two");
    EXPECT_EQ(GAnalytics::existingInstance(), client);
    // Each service queued one event, and both are found in the one client's queue.
    EXPECT_EQ(client->queueSize(), 2);
}

TEST_F(Telemetry, ThePreviousSessionIsReportedOnlyWhenAllowed)
{
    // This is a global of the whole process, kept here so that later tests find it as it was.
    const bool firstStart = canzoFirstStart;
    canzoFirstStart = false;
    {
        // The first observer runs without permission, in a scope of its own, and its report must
        // not be held back and sent once permission is given.
        SessionStatusObserver observer;
        observer.prevSessionStatus(true, "3.6.2", false);
        EXPECT_TRUE(flush(0).isEmpty());
    }
    allow(true);
    SessionStatusObserver observer;
    observer.prevSessionStatus(true, "3.6.2", false);
    const QList<CvTest::LocalHttpServer::Request> all = flush(1);
    // Restored before the assertion below, because a failing ASSERT leaves the test at once and
    // would skip it.
    canzoFirstStart = firstStart;
    ASSERT_EQ(all.size(), 1);
    EXPECT_EQ(field(all[0], "ec"), "prev-session-status");
    EXPECT_EQ(field(all[0], "ea"), "dirty");
}

}  // namespace tst_telemetryservice
