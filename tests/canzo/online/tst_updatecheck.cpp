// Update checks of the main window against a feed served by the test on
// 127.0.0.1.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QSettings>
#include <QTest>

#include "canzo/localhttpserver.h"
#include "online/updatechecker.h"
#include "canzo/windowtest.h"

namespace tst_updatecheck {

using namespace Cv;

QByteArray feed(const QString& version)
{
    return QString("<?xml version=\"1.0\"?>\n<update><version>%1</version><revision>abc</revision>"
                   "<downloadUrl>https://dl.example/%1</downloadUrl><infoUrl/></update>\n")
        .arg(version)
        .toUtf8();
}

class UpdateChecks : public CvTest::WindowTest
{
protected:
    // The window's first show has queued a check that runs at the next
    // event processing: the checker asks the test's server from then on.
    void askTheTestServer(const QString& feedVersion)
    {
        ASSERT_TRUE(server.isListening());
        server.setAnswer(feed(feedVersion));
        window->updateChecker()->setPlatform("linux");
        window->updateChecker()->setFeedServer(server.url(QString()));
    }
    void showAgain()
    {
        window->hide();
        window->show();
        QTest::qWait(300);
    }
    static void setLastCheck(const QDateTime& time) { QSettings().setValue("Update/lastUpdateDate", time); }

    CvTest::LocalHttpServer server;
};

TEST_F(UpdateChecks, ShowingTheWindowChecksAtMostOncePerDay)
{
    CvTest::ModalScript script;
    preferences.setPreference("ui/application/startup/checkUpdate", true);
    askTheTestServer("3.6.2");
    ASSERT_TRUE(QTest::qWaitFor([this]() { return server.requests().size() == 1; }, 10000));
    EXPECT_EQ(server.requests()[0], "GET /update_linux_stable.xml HTTP/1.1");
    // the answer records the time of the check
    ASSERT_TRUE(QTest::qWaitFor([]() { return QSettings().value("Update/lastUpdateDate").toDateTime().isValid(); }));

    showAgain();
    EXPECT_EQ(server.requests().size(), 1);
    setLastCheck(QDateTime::currentDateTime().addSecs(-23 * 3600));
    showAgain();
    EXPECT_EQ(server.requests().size(), 1);
    setLastCheck(QDateTime::currentDateTime().addSecs(-25 * 3600));
    showAgain();
    EXPECT_TRUE(QTest::qWaitFor([this]() { return server.requests().size() == 2; }, 10000));
    // a silent check of the same version says nothing
    EXPECT_EQ(script.unexpected(), 0);
}

TEST_F(UpdateChecks, WithThePreferenceOffOnlyTheMenuCommandAsks)
{
    // this build names no platform: nothing is asked
    window->checkForUpdatesUI();
    QTest::qWait(300);

    askTheTestServer("3.6.2");
    showAgain();
    EXPECT_TRUE(server.requests().isEmpty());

    CvTest::BoxSeen upToDate;
    CvTest::BoxSeen newer;
    CvTest::BoxSeen textuallyLower;
    CvTest::ModalScript script({ CvTest::pressButton(QMessageBox::Ok, &upToDate),
                                 CvTest::pressButton(QMessageBox::Ok, &newer),
                                 CvTest::pressButton(QMessageBox::Ok, &textuallyLower) });
    window->checkForUpdatesUI();
    ASSERT_TRUE(QTest::qWaitFor([&script]() { return script.answered() == 1; }, 10000));
    EXPECT_EQ(upToDate.title, "No Update Available");
    EXPECT_EQ(upToDate.text, "No Update Available");

    server.setAnswer(feed("3.6.3"));
    window->checkForUpdatesUI();
    ASSERT_TRUE(QTest::qWaitFor([&script]() { return script.answered() == 2; }, 10000));
    EXPECT_EQ(newer.title, "Update Available");
    EXPECT_EQ(newer.text, "An update for Cantovia is available: "
                          "<a href=\"https://dl.example/3.6.3\">Cantovia 3.6.3 r.abc</a>");

    // versions compare as text: 3.6.10 is not newer than 3.6.2
    server.setAnswer(feed("3.6.10"));
    window->checkForUpdatesUI();
    ASSERT_TRUE(QTest::qWaitFor([&script]() { return script.answered() == 3; }, 10000));
    EXPECT_EQ(textuallyLower.title, "No Update Available");
    EXPECT_EQ(server.requests().size(), 3);
    EXPECT_EQ(script.unexpected(), 0);
}

// Each about box runs modally from its menu entry and is gone once closed.
TEST_F(UpdateChecks, AboutBoxesRunModallyAndLeaveNothing)
{
    const struct {
        const char* command;
        const char* dialog;
    } rows[] = { { "&About…", "AboutBox" }, { "About &MusicXML…", "AboutMusicXMLBox" } };
    QMenu* help = window->findChild<QMenu*>("Help");
    ASSERT_NE(help, nullptr);
    for (const auto& row : rows) {
        QString seen;
        QString revision;
        {
            CvTest::ModalScript script({ [&](QWidget* w) {
                seen = w->objectName();
                if (QLabel* label = w->findChild<QLabel*>("revisionLabel")) {
                    revision = label->text();
                }
                qobject_cast<QDialog*>(w)->reject();
            } });
            QAction* entry = nullptr;
            for (QAction* a : help->actions()) {
                if (a->text() == QString::fromUtf8(row.command)) {
                    entry = a;
                }
            }
            ASSERT_NE(entry, nullptr) << row.command;
            entry->trigger();
            EXPECT_EQ(script.answered(), 1) << row.command;
            EXPECT_EQ(script.unexpected(), 0) << row.command;
        }
        EXPECT_EQ(seen, row.dialog);
        EXPECT_TRUE(window->findChildren<QDialog*>(row.dialog).isEmpty()) << row.command;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            EXPECT_NE(w->objectName(), row.dialog) << row.command;
        }
        if (QString(row.dialog) == "AboutBox") {
            EXPECT_TRUE(revision.startsWith("Revision: ")) << qPrintable(revision);
            EXPECT_GT(revision.size(), 10);
        }
    }
}

}  // namespace tst_updatecheck
