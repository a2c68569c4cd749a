// Without a secret store the login holds for the session only, and the user
// is told so once.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "online/credentialstore.h"
#include "online/loginmanager.h"
#include "canzo/localhttpserver.h"
#include "onlinetest.h"

namespace tst_nosecretstore {

using namespace Cv;

// Points the process at a session bus that does not exist, then logs in against the fixture's
// local server to see how LoginManager behaves when CredentialStore is unavailable. SetUp must set
// the address before anything uses the store, and skips the test if a store answers anyway. The
// test then follows the token from the login reply through a later request, counts warning boxes
// through boxes(), and starts a second manager that must find nothing.
class OnlineWithoutSecretStore : public CvTest::OnlineTest
{
protected:
    void SetUp() override
    {
        OnlineTest::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so the failure is
        // checked here.
        if (HasFatalFailure()) {
            return;
        }
        // a session bus where none listens, taken by the first use of the store
        qputenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + _bus.filePath("none")).toLocal8Bit());
        if (CredentialStore::remove() != CredentialStore::Result::UNAVAILABLE) {
            GTEST_SKIP() << "a secret store answers in this process";
        }
    }
    static QList<QMessageBox*> boxes()
    {
        QList<QMessageBox*> found;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == "secretStoreUnavailable" && w->isVisible()) {
                found.append(qobject_cast<QMessageBox*>(w));
            }
        }
        return found;
    }

    QTemporaryDir _bus;
};

TEST_F(OnlineWithoutSecretStore, TheLoginHoldsForTheSession)
{
    LoginManager manager(nullptr);
    EXPECT_FALSE(manager.load());
    server->answer("/v2/auth/login", 200, "OK", "{\"token\":\"at-1\",\"refresh_token\":\"rt-1\"}");
    server->answer("/v2/user/me", 200, "OK", "{\"name\":\"Ann\",\"id\":\"42\"}");
    QSignalSpy success(&manager, &LoginManager::loginSuccess);
    manager.login("ann", "pw");
    // wait() sees only signals arriving while it runs; the second test covers one already
    // recorded.
    ASSERT_TRUE(success.wait(5000) || !success.isEmpty());
    EXPECT_TRUE(manager.hasAccessToken());
    ASSERT_TRUE(QTest::qWaitFor([]() { return boxes().size() == 1; }, 5000));
    EXPECT_TRUE(boxes()[0]->text().contains("You stay logged in until the program ends"));
    // told once, however often it is kept
    EXPECT_FALSE(manager.save());
    // Gives a second box the chance to appear before counting.
    QApplication::processEvents();
    EXPECT_EQ(boxes().size(), 1);
    boxes()[0]->close();

    EXPECT_TRUE(manager.syncGetUser());
    EXPECT_EQ(manager.uid(), 42);
    EXPECT_EQ(server->receivedAt("/v2/user/me")[0].query.queryItemValue("token"), "at-1");
    // nothing in the clear instead
    EXPECT_TRUE(QDir(dataFolder()).entryList(QDir::Files | QDir::Hidden).filter("cred").isEmpty());
    // Stands for the next program start, with nothing kept to load.
    LoginManager next(nullptr);
    EXPECT_FALSE(next.load());
    EXPECT_TRUE(manager.logout());
}

}  // namespace tst_nosecretstore
