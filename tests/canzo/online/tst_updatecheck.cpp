// Update checks of the program and of the installed extensions, against
// a feed and a resource repository the test serves over TLS on 127.0.0.1.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QNetworkAccessManager>
#include <QSettings>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

#include "online/extensionsupdatechecker.h"
#include "online/resourcemanager.h"
#include "online/updatechecker.h"
#include "prefs/preferences.h"
#include "resourcetest.h"

namespace tst_updatecheck {

using namespace Cv;

QByteArray feed(const QString& version)
{
    return QString("<?xml version=\"1.0\"?>\n<update><version>%1</version><revision>abc</revision>"
                   "<downloadUrl>https://dl.example/%1</downloadUrl><infoUrl/></update>\n")
        .arg(version)
        .toUtf8();
}

// This is the path asked for once the platform is set to "linux". Naming another platform in a
// test would need another path here, or feedRequests() would count nothing.
const char* const FEED = "/update_linux_stable.xml";

class UpdateChecks : public CvTest::WindowTest
{
protected:
    // The window's first show has queued a check that runs at the next
    // event processing: with a platform named, the checker asks the test's
    // server from then on.
    void askTheTestServer(const QString& feedVersion)
    {
        // The answer has to be in place before the platform is named, since from then on a queued
        // check can reach the server.
        server.answer(FEED, 200, "OK", feed(feedVersion));
        window->updateChecker()->setPlatform("linux");
    }
    // The count covers the whole test and is not reset between checks, so the expected values in
    // the tests are running totals.
    int feedRequests() const { return server.receivedAt(FEED).size(); }
    void showAgain()
    {
        // Showing a visible window has no effect in Qt, so it is hidden first to get a real second
        // show.
        window->hide();
        window->show();
        // A check that must not happen gives nothing to wait for, so a fixed time is allowed for a
        // request to arrive.
        QTest::qWait(300);
    }
    // This writes the key that the checker stores after an answer, which lets a test move the last
    // check into the past without waiting.
    static void setLastCheck(const QDateTime& time) { QSettings().setValue("Update/lastUpdateDate", time); }
    // Help > Check for Updates, as a user chooses it.
    void checkFromHelpMenu()
    {
        QAction* entry = menuEntry("Check for Updates");
        // A failed ASSERT returns from this helper only, and the calling test carries on after it.
        ASSERT_NE(entry, nullptr);
        ASSERT_EQ(entry->parent(), window.get());
        entry->trigger();
    }

    CvTest::LocalRepository repo;
    // The reference is bound through repo, and members are initialized in declaration order, so
    // repo has to stay declared above it.
    CvTest::LocalHttpServer& server = *repo.server;
};

TEST_F(UpdateChecks, ShowingTheWindowChecksAtMostOncePerDay)
{
    // With no steps in the script, a box that opens counts as unexpected. The last line of the
    // test relies on this to show that silent checks stay silent.
    CvTest::ModalScript script;
    // The preference has to be on before events are processed, because the check queued by the
    // first show runs inside the first wait below.
    preferences.setPreference("ui/application/startup/checkUpdate", true);
    askTheTestServer("3.6.2");
    ASSERT_TRUE(QTest::qWaitFor([this]() { return feedRequests() == 1; }, 10000));
    EXPECT_EQ(server.received()[0].method, "GET");
    // the answer records the time of the check
    ASSERT_TRUE(QTest::qWaitFor([]() { return QSettings().value("Update/lastUpdateDate").toDateTime().isValid(); }));

    // The date just stored is only moments old, so this show falls within the same day and must
    // leave the count at 1.
    showAgain();
    EXPECT_EQ(feedRequests(), 1);
    // 23 hours are 82800 seconds, just under the 86400 of a day, so no check is due yet.
    setLastCheck(QDateTime::currentDateTime().addSecs(-23 * 3600));
    showAgain();
    EXPECT_EQ(feedRequests(), 1);
    // 25 hours are 90000 seconds, past the day, so the next show asks again and the total becomes
    // 2.
    setLastCheck(QDateTime::currentDateTime().addSecs(-25 * 3600));
    showAgain();
    EXPECT_TRUE(QTest::qWaitFor([this]() { return feedRequests() == 2; }, 10000));
    // a silent check of the same version says nothing
    EXPECT_EQ(script.unexpected(), 0);
}

// The test does not set the preference itself but relies on the value the fixture starts with.
TEST_F(UpdateChecks, WithThePreferenceOffOnlyTheMenuCommandAsks)
{
    // this build names no platform: nothing is asked
    checkFromHelpMenu();
    // The check queued by the first show also runs during this wait, still without a platform. The
    // isEmpty() test below covers it, the menu command and the later show together.
    QTest::qWait(300);

    askTheTestServer("3.6.2");
    showAgain();
    EXPECT_TRUE(server.received().isEmpty());

    // The three records are declared before the script because its steps write to them through
    // pointers.
    CvTest::BoxSeen upToDate;
    CvTest::BoxSeen newer;
    CvTest::BoxSeen textuallyLower;
    // Steps are used up in order, one per box, so the first box fills upToDate, the second newer
    // and the third textuallyLower.
    CvTest::ModalScript script({ CvTest::pressButton(QMessageBox::Ok, &upToDate),
                                 CvTest::pressButton(QMessageBox::Ok, &newer),
                                 CvTest::pressButton(QMessageBox::Ok, &textuallyLower) });
    checkFromHelpMenu();
    // The menu command returns before the feed has answered, and the box opens during this wait.
    // The answered count grows over the script's life, hence 1, 2 and 3 in turn.
    ASSERT_TRUE(QTest::qWaitFor([&script]() { return script.answered() == 1; }, 10000));
    EXPECT_EQ(upToDate.title, "No Update Available");
    EXPECT_EQ(upToDate.text, "No Update Available");

    // A new answer for the same path replaces the earlier one, so the next check reads 3.6.3.
    server.answer(FEED, 200, "OK", feed("3.6.3"));
    checkFromHelpMenu();
    ASSERT_TRUE(QTest::qWaitFor([&script]() { return script.answered() == 2; }, 10000));
    EXPECT_EQ(newer.title, "Update Available");
    EXPECT_EQ(newer.text, "An update for Cantovia is available: "
                          "<a href=\"https://dl.example/3.6.3\">Cantovia 3.6.3 r.abc</a>");

    // versions compare as text: 3.6.10 is not newer than 3.6.2
    server.answer(FEED, 200, "OK", feed("3.6.10"));
    // The texts "3.6.10" and "3.6.2" first differ at the fifth character, where "1" sorts before
    // "2". The user asked, so a box still opens and says there is no update.
    checkFromHelpMenu();
    ASSERT_TRUE(QTest::qWaitFor([&script]() { return script.answered() == 3; }, 10000));
    EXPECT_EQ(textuallyLower.title, "No Update Available");
    // Only the three menu checks made after the platform was named have reached the server.
    EXPECT_EQ(feedRequests(), 3);
    EXPECT_EQ(script.unexpected(), 0);
}

// Each about box runs modally from its menu entry and is gone once closed.
TEST_F(UpdateChecks, AboutBoxesRunModallyAndLeaveNothing)
{
    // The commands are compared with the full action texts, including the "&" mnemonic and the
    // one-character ellipsis. The second column holds the object name of the dialog expected.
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
            // The step runs while trigger() is still blocked in the modal dialog. The script must
            // therefore exist before the trigger, and seen and revision are declared outside the
            // block to be read after it.
            CvTest::ModalScript script({ [&](QWidget* w) {
                seen = w->objectName();
                // The label has to be read here, since the dialog is gone once it is closed. A
                // dialog without such a label leaves revision empty, which only matters for
                // "AboutBox".
                if (QLabel* label = w->findChild<QLabel*>("revisionLabel")) {
                    revision = label->text();
                }
                // Without closing the dialog, trigger() below would not return.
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
            // No wait is needed, as trigger() returns only after the modal dialog has closed.
            EXPECT_EQ(script.answered(), 1) << row.command;
            EXPECT_EQ(script.unexpected(), 0) << row.command;
        }
        EXPECT_EQ(seen, row.dialog);
        EXPECT_TRUE(window->findChildren<QDialog*>(row.dialog).isEmpty()) << row.command;
        // A dialog without a parent would not be found among the window's children, so the
        // top-level widgets are searched as well.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            EXPECT_NE(w->objectName(), row.dialog) << row.command;
        }
        if (QString(row.dialog) == "AboutBox") {
            EXPECT_TRUE(revision.startsWith("Revision: ")) << qPrintable(revision);
            // "Revision: " is 10 characters long, so a longer text means that something follows
            // the prefix.
            EXPECT_GT(revision.size(), 10);
        }
    }
}

// One check per case against the feed served, with a platform named.
TEST_F(UpdateChecks, WhatAFeedAnnounces)
{
    // CDATA carries "<b>" and "&" through the XML parser as plain characters. The box must then
    // escape them itself, so "3.7<b>" has to appear as "3.7&lt;b&gt;". Each case fills %1 with its
    // own address.
    const QString escaped = "<update><version><![CDATA[3.7<b>]]></version><revision><![CDATA[r&d]]></revision>"
                            "<downloadUrl><![CDATA[%1]]></downloadUrl></update>";
    const struct {
        const char* name;
        QString body;
        int status;
        // This is the version passed to check() as the one in use. "3.6.2" against a feed of 3.6.3
        // is an update, "3.6.3" against the same feed is not.
        const char* current;
        bool manual;
        const char* title;  // "" for no box
        // An empty text means the exact wording is not compared. The case with the broken-out
        // address uses this and depends on the "<img" test in the loop instead.
        QString text;
        // Tells whether the check stores its time. The 404 case expects no date, and no box either
        // although the user asked.
        bool recorded;
    } cases[] = {
        { "newer", feed("3.6.3"), 200, "3.6.2", false, "Update Available",
          "An update for Cantovia is available: <a href=\"https://dl.example/3.6.3\">Cantovia 3.6.3 r.abc</a>", true },
        { "the same, asked by the user", feed("3.6.3"), 200, "3.6.3", true, "No Update Available",
          "No Update Available", true },
        { "the same, silent", feed("3.6.3"), 200, "3.6.3", false, "", "", true },
        { "the second version counts", "<u><version>3.6.9</version><version>3.6.3</version><revision>abc</revision>"
          "<downloadUrl>https://dl.example/x</downloadUrl></u>", 200, "3.6.2", false, "Update Available",
          "An update for Cantovia is available: <a href=\"https://dl.example/x\">Cantovia 3.6.3 r.abc</a>", true },
        { "an empty version", "<u><version/><revision>abc</revision></u>", 200, "3.6.2", false, "", "", true },
        { "compared as text", feed("3.6.10"), 200, "3.6.2", false, "", "", true },
        { "a network error", feed("3.6.3"), 404, "3.6.2", true, "", "", false },
        { "the feed's words are text", escaped.arg("https://dl.example/new"), 200, "3.6.2", false,
          "Update Available",
          "An update for Cantovia is available: <a href=\"https://dl.example/new\">Cantovia 3.7&lt;b&gt; r.r&amp;d</a>",
          true },
        { "only a secure address is linked", escaped.arg("javascript:alert(1)"), 200, "3.6.2", false,
          "Update Available", "An update for Cantovia is available: Cantovia 3.7&lt;b&gt; r.r&amp;d", true },
        { "a plain address is not linked", escaped.arg("http://dl.example/new"), 200, "3.6.2", false,
          "Update Available", "An update for Cantovia is available: Cantovia 3.7&lt;b&gt; r.r&amp;d", true },
        { "an address cannot break out", escaped.arg("https://dl.example/\"><img src=x>"), 200,
          "3.6.2", false, "Update Available", "", true },
    };
    for (const auto& c : cases) {
        // Starting without a date means that a valid one found at the end of the case can only
        // come from this check.
        QSettings().remove("Update/lastUpdateDate");
        server.answer(FEED, c.status, c.status == 200 ? "OK" : "Not Found", c.body.toUtf8());
        Cv::UpdateChecker checker;
        checker.setPlatform("linux");
        // The network manager is reached as a child object, and the spy is attached before the
        // check so that it cannot miss the reply.
        QSignalSpy answered(checker.findChild<QNetworkAccessManager*>(), &QNetworkAccessManager::finished);
        CvTest::BoxSeen seen;
        CvTest::ModalScript script({ CvTest::pressButton(QMessageBox::Ok, &seen) });
        checker.check(c.current, c.manual);
        // The wait is on the network reply rather than on a box, because several cases expect no
        // box at all.
        ASSERT_TRUE(QTest::qWaitFor([&answered]() { return answered.size() == 1; }, 10000)) << c.name;
        // Events still queued after the reply are delivered here, before the counts are read.
        QCoreApplication::processEvents();
        EXPECT_EQ(script.answered(), QString(c.title).isEmpty() ? 0 : 1) << c.name;
        EXPECT_EQ(script.unexpected(), 0) << c.name;
        // When no box opened, seen.title is still empty and equals the "" of the case.
        EXPECT_EQ(seen.title, c.title) << c.name;
        if (!c.text.isEmpty()) {
            EXPECT_EQ(seen.text, c.text) << c.name;
        }
        EXPECT_FALSE(seen.text.contains("<img")) << c.name;
        EXPECT_EQ(QSettings().value("Update/lastUpdateDate").toDateTime().isValid(), c.recorded) << c.name;
    }
}

// A feed asked over a plain line could be anyone's: nothing is sent.
TEST_F(UpdateChecks, OnlyASecureFeedIsAsked)
{
    // This second server stands beside the TLS one and offers a newer version, so a checker that
    // did ask it would have something to announce.
    CvTest::LocalHttpServer plain;
    plain.answer(FEED, 200, "OK", feed("3.6.3"));
    Cv::UpdateChecker checker;
    checker.setPlatform("linux");
    checker.setFeedServer(plain.origin());
    CvTest::ModalScript script;
    checker.check("3.6.2", true);
    // the secure server answers the same check, so the plain one had its chance
    checker.setFeedServer(server.origin());
    // This test sets no feed on the secure server, since the arrival of the request is all that is
    // waited for.
    checker.check("3.6.2", false);
    ASSERT_TRUE(QTest::qWaitFor([this]() { return feedRequests() == 1; }, 10000));
    EXPECT_TRUE(plain.received().isEmpty());
}

TEST_F(UpdateChecks, AnAutomaticCheckIsDueOnceADay)
{
    // Both checkers are created once, before the loop, so hasToCheck() has to look at the
    // preference and the stored date on each call.
    Cv::UpdateChecker program;
    Cv::ExtensionsUpdateChecker extensions;
    const struct {
        const char* name;
        bool preference;
        // Hours are turned into seconds below: 25 becomes -90000, counted from now.
        int hoursAgo;  // -1: nothing stored
        bool due;
    } cases[] = {
        { "nothing stored", true, -1, true },
        { "23 hours ago", true, 23, false },
        { "25 hours ago", true, 25, true },
        { "preference off, nothing stored", false, -1, false },
        { "preference off, long ago", false, 100, false },
    };
    for (const auto& c : cases) {
        // The program and the extensions have separate preferences and date keys. Setting both
        // alike lets one row test both checkers.
        Cv::preferences.setPreference("ui/application/startup/checkUpdate", c.preference);
        Cv::preferences.setPreference("ui/application/startup/checkExtensionsUpdate", c.preference);
        QSettings s;
        for (const char* key : { "Update/lastUpdateDate", "Update/lastExtensionsUpdateDate" }) {
            if (c.hoursAgo < 0) {
                // Removing the key matters for the fourth row, which would otherwise still see the
                // date stored by the third.
                s.remove(key);
            } else {
                s.setValue(key, QDateTime::currentDateTime().addSecs(-3600 * c.hoursAgo));
            }
        }
        // The values written through s are visible at once to other QSettings objects in the same
        // process, so no sync is needed before asking.
        EXPECT_EQ(program.hasToCheck(), c.due) << c.name;
        EXPECT_EQ(extensions.hasToCheck(), c.due) << c.name;
    }
}

// ---------------------------------------------------------------------------

class ExtensionChecks : public CvTest::ResourceTest
{
protected:
    // A folder named by id and version is all it takes to count as installed here, for example
    // extensions/a/1.0 with nothing in it.
    void install(const QString& id, const QString& version) { QDir(path("extensions")).mkpath(id + "/" + version); }
    // Entries differ only in their version, the one value these tests compare.
    static QJsonObject listed(const QString& version)
    {
        return CvTest::extensionEntry("E", version, "e.caxt", "package");
    }
    // A missing key converts to an invalid QDateTime, so this is false until a check has stored
    // its time.
    static bool recorded() { return QSettings().value("Update/lastExtensionsUpdateDate").toDateTime().isValid(); }
};

// Two of the four listed extensions are outdated: "a" goes from 1.0 to 1.1 and "b" from 1.0 to
// 2.0. "current" is equal and "absent" is not installed, and still only one offer may appear.
TEST_F(ExtensionChecks, OneOfferForAllOutdatedExtensions)
{
    install("a", "1.0");
    install("b", "1.0");
    install("current", "2.0");
    repo.serveExtensions({ { "a", listed("1.1") }, { "b", listed("2.0") }, { "current", listed("2.0") },
                           { "absent", listed("9.0") } });
    CvTest::BoxSeen offer;
    QString tab;
    // Pressing Ok on the offer opens the resource manager, which the second step handles. It reads
    // the current tab before closing the dialog, and closing it lets the menu command return.
    CvTest::ModalScript script({ CvTest::pressButton(QMessageBox::Ok, &offer), [&tab](QWidget* w) {
                                    auto manager = qobject_cast<Cv::ResourceManager*>(w);
                                    ASSERT_NE(manager, nullptr) << qPrintable(w->metaObject()->className());
                                    tab = manager->tabs()->currentWidget()->objectName();
                                    manager->reject();
                                } });
    // Help > Check for Extension Updates
    QAction* entry = menuEntry("Check for Extension Updates");
    ASSERT_NE(entry, nullptr);
    entry->trigger();
    // Both dialogs are already answered when trigger() returns, so nothing is waited for here,
    // unlike in the program's own check.
    EXPECT_EQ(script.answered(), 2);
    EXPECT_EQ(script.unexpected(), 0);
    EXPECT_EQ(offer.title, "Extension Updates Available");
    EXPECT_EQ(offer.text, "One or more installed extensions have updates available in Help > Resource Manager…");
    EXPECT_EQ(offer.buttons, QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(offer.defaultButton, QMessageBox::Ok);
    EXPECT_EQ(tab, "extensions");
    EXPECT_TRUE(recorded());
    EXPECT_TRUE(window->findChildren<Cv::ResourceManager*>().isEmpty());
}

TEST_F(ExtensionChecks, NothingOutdatedAsksNothingAndStaysDue)
{
    // With the preference off hasToCheck() would be false whatever is stored, and the last
    // expectation of the loop would fail.
    Cv::preferences.setPreference("ui/application/startup/checkExtensionsUpdate", true);
    install("current", "2.0");
    // The installed 3.0 is ahead of the listed 2.5, which must not be offered as an update.
    install("newer", "3.0");
    const struct {
        const char* name;
        QByteArray list;
    } cases[] = {
        { "up to date or not installed",
          CvTest::listDocument({ { "current", listed("2.0") }, { "newer", listed("2.5") }, { "absent", listed("9.0") } }) },
        { "not JSON", "<html>" },
        { "a member that is no object", "{ \"current\": \"9.0\", \"x\": 1, \"y\": 2 }" },
    };
    for (const auto& c : cases) {
        repo.serveList("extensions", c.list);
        CvTest::ModalScript script;
        Cv::ExtensionsUpdateChecker checker(window.get());
        checker.check();
        EXPECT_EQ(script.unexpected(), 0) << c.name;
        EXPECT_FALSE(recorded()) << c.name;
        // The check stored no date, so it remains due, and the next case starts from the same
        // state.
        EXPECT_TRUE(checker.hasToCheck()) << c.name;
    }
    // One request per case shows that the malformed lists were really fetched and read, not
    // skipped.
    EXPECT_EQ(repo.server->receivedAt("/3.6/extensions/details.json").size(), 3);
}

TEST_F(ExtensionChecks, CancellingTheOfferStillRecordsTheCheck)
{
    install("a", "1.0");
    repo.serveExtensions({ { "a", listed("1.1") } });
    // There is a single step, so a resource manager opening after Cancel would count as
    // unexpected.
    CvTest::ModalScript script({ CvTest::pressButton(QMessageBox::Cancel) });
    Cv::ExtensionsUpdateChecker checker(window.get());
    checker.check();
    EXPECT_EQ(script.answered(), 1);
    EXPECT_EQ(script.unexpected(), 0);
    EXPECT_TRUE(recorded());
}

}  // namespace tst_updatecheck
