// File > Save Online... in the real main window, its dialog answered as a
// user answers it, the uploads read back on the test's server.

#include <gtest/gtest.h>

#include <memory>

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QString>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>

#include "cantovia.h"
#include "online/credentialstore.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "notes/rest.h"
#include "model/segment.h"
#include "online/uploadscoredialog.h"
#include "undo/undo.h"
#include "modalscript.h"
#include "canzo/scorefiles.h"
#include "canzo/scoreview/longscore.h"
#include "saveonlinetest.h"

namespace tst_uploadscoredialog {

using namespace Cv;
using CvTest::ModalScript;
using CvTest::UploadOffer;

// Scores are compared here as text: the local file and the uploaded bytes go through the same read
// and the same write, so equal scores give equal text however they were packed.
class OnlineSecretsSaveOnline : public CvTest::SaveOnlineTest
{
protected:
    // The score file as the program writes it, from the bytes of a cvcz.
    QString scoreText(const QByteArray& cvcz, const QString& name)
    {
        // The name is used for both files written here, so two calls in one test need different
        // names, and neither may be that of the score under test.
        EXPECT_TRUE(CvTest::writeBytes(path(name + ".cvcz"), cvcz));
        // The score read belongs to the caller and is freed when this function returns.
        std::unique_ptr<MasterScore> s(window->readScore(path(name + ".cvcz")));
        if (!s) {
            // Fatal ASSERT macros only work in functions returning void, so the failure is added
            // by hand and an empty text is returned.
            ADD_FAILURE() << "the upload is no score";
            return QString();
        }
        EXPECT_TRUE(window->saveAs(s.get(), true, path(name + ".cvcx"), "cvcx"));
        return QString::fromUtf8(CvTest::readBytes(path(name + ".cvcx")));
    }
};

TEST_F(OnlineSecretsSaveOnline, ALongScoreGoesOnlineAndItsSecondSaveUpdatesIt)
{
    MasterScore* score = openWritten("long.cvcx", CvTest::longScoreXml(CvTest::LongScore()));
    ASSERT_NE(score, nullptr);
    ASSERT_EQ(score->nmeasures(), 40);
    // The score gets its file from the program before the upload, so that the link can later be
    // looked for on disk.
    ASSERT_TRUE(window->saveFile(score));
    // Taken before the upload, this text has no link in it. The uploaded copy has none either, as
    // the address is known only from the server's answer.
    const QString saved = scoreText(CvTest::readBytes(path("long.cvcx")), "saved");
    const int steps = score->undoStack()->count();

    answerUpload("777", "3");
    UploadOffer first;
    {
        // The block ends this script before the second one is created, so the two do not compete
        // for the same dialog.
        ModalScript script({ answerDialog(&first, "Continue") });
        chooseSaveOnline();
        ASSERT_TRUE(waitForUploads(1));
        // The request reaches the server before its answer is handled. The page opens after the
        // answer, so waiting for it makes the checks on tag and undo stack valid.
        ASSERT_TRUE(QTest::qWaitFor([&]() { return !manager->pages.empty(); }, 5000));
        EXPECT_EQ(script.unexpected(), 0);
    }
    ASSERT_TRUE(first.seen);
    EXPECT_EQ(first.title, "long");
    EXPECT_EQ(first.user, "Ann");
    // The score has no "source" tag yet, so there is no online copy to update.
    EXPECT_FALSE(first.updateVisible);
    EXPECT_EQ(first.avatar, QSize(24, 24));
    EXPECT_EQ(avatarServer.received().last().path, "/avatar@24x24.png");

    const CvTest::LocalHttpServer::Request r = uploads().last();
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(part(r, "title"), "long");
    EXPECT_EQ(scoreText(scoreData(r), "uploaded"), saved);

    // the link is one undo step and is saved with the score
    EXPECT_EQ(score->metaTag("source"), pageOf("777"));
    EXPECT_EQ(score->undoStack()->count(), steps + 1);
    {
        // Reading the file again shows that the link was written to disk without a further save by
        // the test.
        std::unique_ptr<MasterScore> reread(window->readScore(path("long.cvcx")));
        ASSERT_NE(reread, nullptr);
        EXPECT_EQ(reread->metaTag("source"), pageOf("777"));
    }
    ASSERT_EQ(manager->pages.size(), 1u);
    QUrlQuery page(manager->pages.back());
    EXPECT_EQ(page.queryItemValue("id"), "777");
    EXPECT_EQ(page.queryItemValue("newScore"), "1");

    // a second save online offers the update of the user's own copy
    answerScoreInfo("Long online");
    UploadOffer second;
    {
        ModalScript script({ answerDialog(&second, "Continue") });
        chooseSaveOnline();
        // Uploads are counted over the whole test, so the second one makes the total 2.
        ASSERT_TRUE(waitForUploads(2));
        ASSERT_TRUE(QTest::qWaitFor([&]() { return manager->pages.size() == 2; }, 5000));
        EXPECT_EQ(script.unexpected(), 0);
    }
    // The id asked for comes from the "source" tag that the first upload left in the score.
    EXPECT_EQ(server->receivedAt("/v2/score/full-info").last().query.queryItemValue("score_id"), "777");
    EXPECT_TRUE(second.updateVisible);
    EXPECT_TRUE(second.updateChecked);
    EXPECT_EQ(second.title, "Long online");
    EXPECT_TRUE(second.link.contains("Link")) << qPrintable(second.link);
    const CvTest::LocalHttpServer::Request update = uploads().last();
    // Updating an existing copy uses PUT with its score_id, while the first upload was a POST.
    EXPECT_EQ(update.method, "PUT");
    EXPECT_EQ(part(update, "score_id"), "777");
    EXPECT_EQ(part(update, "title"), "Long online");
    // the same address again: no undo step
    EXPECT_EQ(score->undoStack()->count(), steps + 1);
    // The server still answers with id 777 as set before the first upload, and an update opens its
    // page with newScore 0 instead of 1.
    EXPECT_EQ(QUrlQuery(manager->pages.back()).queryItemValue("newScore"), "0");
    EXPECT_TRUE(temporaryFiles().isEmpty()) << qPrintable(temporaryFiles().join(' '));
}

TEST_F(OnlineSecretsSaveOnline, TheCopyLivesInAPrivateFolderUntilTheUploadEnds)
{
    ASSERT_NE(openWritten("private.cvcx", CvTest::titledScoreXml(2, QString())), nullptr);
    // The status text and the message in the JSON body both end up in the error box, as "Internal
    // Server Error (disk full)".
    server->answer("/v2/score/upload-light", 500, "Internal Server Error", "{\"message\":\"disk full\"}");
    UploadOffer offer;
    CvTest::BoxSeen box;
    CvTest::LocalHttpServer* s = server.get();
    ModalScript::Step answer = answerDialog(&offer, "Continue");
    // Two steps are needed: one for the upload dialog and one for the error box that follows the
    // failed upload.
    ModalScript script({ [answer, s](QWidget* w) {
                            // the upload waits while the test looks
                            s->withhold();
                            // Continue starts the upload, so the server has to be told to hold its
                            // answer before this call. Otherwise the temporary files could be gone
                            // before the test looks.
                            answer(w);
                        },
                         CvTest::pressButton(QMessageBox::Ok, &box) });
    chooseSaveOnline();
    // A request counts as soon as it is received, so this succeeds while its answer is still
    // withheld.
    ASSERT_TRUE(waitForUploads(1));
    const QStringList during = temporaryFiles();
    // The two entries are the folder, listed first, and the score copy inside it.
    ASSERT_EQ(during.size(), 2) << qPrintable(during.join(' '));
    EXPECT_TRUE(during.first().startsWith("dir private ")) << qPrintable(during.join(' '));
    EXPECT_TRUE(during.last().endsWith(".cvcz")) << qPrintable(during.join(' '));
    // Only now does the error answer go out, which ends the upload and brings up the second box.
    server->release();
    ASSERT_TRUE(QTest::qWaitFor([&]() { return script.answered() == 2; }, 5000));
    EXPECT_EQ(box.title, "Error");
    EXPECT_EQ(box.text, "Cannot upload: Internal Server Error (disk full)");
    // A failed upload has to remove the folder and the copy just as a successful one does.
    EXPECT_TRUE(temporaryFiles().isEmpty()) << qPrintable(temporaryFiles().join(' '));
    EXPECT_TRUE(manager->pages.empty());
}

TEST_F(OnlineSecretsSaveOnline, TheDialogOffersWhatTheSourceTagAndTheServiceSay)
{
    const struct {
        const char* name;
        QString source;         // the score's "source" tag
        // The signed-in user is 42, so a copy owned by 42 may be updated and one owned by 43 may
        // not. The two addresses without a number at their end lead to no question to the service.
        int owner;              // the online copy's user; 0: no score information is asked
        QString button;         // "Continue", "Cancel" or "close"
        int update;             // -1: the option as offered, 0 unchecked
        // Null and blank differ here: null leaves the label alone, while "   " is typed in and
        // must fall back to the score's own name, "spaces".
        QString typedTitle;     // typed over the title label; null: as offered
        bool offersUpdate;
        QByteArray method;      // of the upload; empty: none
        QString scoreId;        // the "score_id" part sent
        QString title;          // the "title" part sent
    } cases[] = {
        { "own", "", 42, "Continue", -1, QString(), true, "PUT", "123", "Online title" },
        { "own unchecked", "", 42, "Continue", 0, QString(), true, "POST", "", "Online title" },
        { "theirs", "", 43, "Continue", -1, QString(), false, "POST", "", "theirs" },
        { "slash", "https://127.0.0.1/user/42/scores/", 0, "Continue", -1, QString(), false, "POST", "", "slash" },
        { "word", "https://127.0.0.1/user/42/scores/draft", 0, "Continue", -1, QString(), false, "POST", "", "word" },
        { "spaces", "", 0, "Continue", -1, "   ", false, "POST", "", "spaces" },
        { "cancel", "", 42, "Cancel", -1, QString(), true, "", "", "" },
        { "close", "", 42, "close", -1, QString(), true, "", "", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A row with an owner but no source gets the page of score 123. "theirs" thus links to
        // 123, while "spaces", with neither, stays without a tag.
        const QString source = c.source.isEmpty() && c.owner ? pageOf("123") : c.source;
        MasterScore* score = openWritten(QString(c.name) + ".cvcx", CvTest::titledScoreXml(2, source));
        ASSERT_NE(score, nullptr);
        // The server and the manager serve all cases, so each case notes the totals before it
        // starts and checks only the increase.
        const int infoAsked = server->receivedAt("/v2/score/full-info").size();
        const int uploaded = uploads().size();
        const size_t pages = manager->pages.size();
        if (c.owner) {
            answerScoreInfo("Online title", c.owner);
        }
        // 900 differs from the 123 in the tag, so each case that uploads must show a changed
        // "source" afterwards, even when it updated a copy.
        answerUpload("900");
        UploadOffer offer;
        ModalScript::Step answer = answerDialog(&offer, c.button, c.update);
        const QString typed = c.typedTitle;
        // The title is typed before answer() runs, because answer() presses the button that closes
        // the dialog.
        ModalScript script({ [answer, typed](QWidget* w) {
            if (!typed.isNull()) {
                if (auto d = qobject_cast<Cv::UploadScoreDialog*>(w)) {
                    d->title->setText(typed);
                }
            }
            answer(w);
        } });
        chooseSaveOnline();
        // The dialog appears only after the exchange with the service, so the test waits until the
        // step has seen it.
        ASSERT_TRUE(QTest::qWaitFor([&]() { return offer.seen; }, 8000));
        EXPECT_EQ(server->receivedAt("/v2/score/full-info").size(), infoAsked + (c.owner ? 1 : 0));
        EXPECT_EQ(offer.updateVisible, c.offersUpdate);
        // The option comes checked whenever it is offered. This holds for "own unchecked" too,
        // where the state is recorded before the test clears it.
        EXPECT_EQ(offer.updateChecked, c.offersUpdate);
        EXPECT_EQ(!offer.link.isEmpty(), c.offersUpdate) << qPrintable(offer.link);
        if (c.offersUpdate) {
            EXPECT_EQ(offer.title, "Online title");
            EXPECT_EQ(offer.link, QString("[<a href=\"%1\">Link</a>]").arg(pageOf("123")));
        }
        if (c.method.isEmpty()) {
            // Cancelled cases should send nothing, which cannot be waited for, so a fixed time is
            // given for a stray upload to show up.
            QTest::qWait(300);
            EXPECT_EQ(uploads().size(), uploaded);
            EXPECT_FALSE(window->uploadScoreDialog()->isVisible());
            EXPECT_EQ(score->metaTag("source"), source);
            // Without an upload there is no request or page to look at, and the remaining checks
            // are skipped.
            continue;
        }
        ASSERT_TRUE(waitForUploads(uploaded + 1));
        // Waiting for the page also makes sure that this upload is finished before the next case
        // opens its score.
        ASSERT_TRUE(QTest::qWaitFor([&]() { return manager->pages.size() == pages + 1; }, 5000));
        const CvTest::LocalHttpServer::Request r = uploads().last();
        EXPECT_EQ(r.method, c.method);
        EXPECT_EQ(part(r, "score_id"), c.scoreId);
        EXPECT_EQ(part(r, "title"), c.title);
        EXPECT_EQ(score->metaTag("source"), pageOf("900"));
        EXPECT_EQ(script.unexpected(), 0);
    }
}

TEST_F(OnlineSecretsSaveOnline, TheReturnedAddressIsKeptOnceAndANewScoreIsNotWritten)
{
    // the same address again: nothing changes, nothing is saved
    MasterScore* same = openWritten("same.cvcx", CvTest::titledScoreXml(2, pageOf("123")));
    ASSERT_NE(same, nullptr);
    // The exact bytes are kept because even a rewrite with the same link would be a save that
    // should not happen.
    const QByteArray before = CvTest::readBytes(path("same.cvcx"));
    const int steps = same->undoStack()->count();
    answerScoreInfo("Online title");
    // The server returns the id that the tag already holds, so there is no new address to store.
    answerUpload("123");
    UploadOffer offer;
    {
        ModalScript script({ answerDialog(&offer, "Continue") });
        chooseSaveOnline();
        ASSERT_TRUE(QTest::qWaitFor([&]() { return manager->pages.size() == 1; }, 8000));
    }
    EXPECT_EQ(same->undoStack()->count(), steps);
    EXPECT_EQ(CvTest::readBytes(path("same.cvcx")), before);
    EXPECT_EQ(QUrlQuery(manager->pages.back()).queryItemValue("newScore"), "0");

    // a score never saved gets its link as a step of its own, and no file
    MasterScore* fresh = openWritten("fresh.cvcx", CvTest::titledScoreXml(2, QString()));
    ASSERT_NE(fresh, nullptr);
    // The score is marked as never saved and its file is deleted, so a file found later can only
    // have been written by the upload.
    fresh->setCreated(true);
    ASSERT_TRUE(QFile::remove(path("fresh.cvcx")));
    const int freshSteps = fresh->undoStack()->count();
    answerUpload("901");
    {
        ModalScript script({ answerDialog(&offer, "Continue") });
        chooseSaveOnline();
        // The pages of both scores add up, so the second upload is done when there are 2.
        ASSERT_TRUE(QTest::qWaitFor([&]() { return manager->pages.size() == 2; }, 8000));
        EXPECT_EQ(script.unexpected(), 0);
    }
    EXPECT_EQ(fresh->metaTag("source"), pageOf("901"));
    EXPECT_EQ(fresh->undoStack()->count(), freshSteps + 1);
    EXPECT_FALSE(QFile::exists(path("fresh.cvcx")));
    // Undoing one step takes back the link and nothing else is needed, which shows that it was a
    // step of its own.
    fresh->undoStack()->undo(nullptr);
    EXPECT_EQ(fresh->metaTag("source"), QString());
}

TEST_F(OnlineSecretsSaveOnline, SignOutEndsTheLoginAndClosesTheDialog)
{
    openWritten("signout.cvcx", CvTest::titledScoreXml(2, QString()));
    bool shown = false;
    // The step clicks the sign-out button instead of answering the dialog. A failed ASSERT in it
    // leaves only the step, and shown then stays false and fails the wait below.
    ModalScript script({ [&shown](QWidget* w) {
        auto d = qobject_cast<Cv::UploadScoreDialog*>(w);
        ASSERT_NE(d, nullptr);
        shown = true;
        QTest::mouseClick(d->btnSignout, Qt::LeftButton);
    } });
    chooseSaveOnline();
    ASSERT_TRUE(QTest::qWaitFor([&]() { return shown; }, 8000));
    // The sign-out request is sent asynchronously and may arrive after the click has returned.
    ASSERT_TRUE(QTest::qWaitFor([&]() { return !server->receivedAt("/v2/auth/login").isEmpty(); }, 5000));
    EXPECT_EQ(server->receivedAt("/v2/auth/login").last().method, "DELETE");
    EXPECT_FALSE(window->uploadScoreDialog()->isVisible());
    EXPECT_FALSE(manager->hasAccessToken());
    QString access;
    QString refresh;
    // The stored tokens are read back as well, because clearing only those in memory would bring
    // the login back at the next start.
    Cv::CredentialStore::read(&access, &refresh);
    EXPECT_TRUE(access.isEmpty() && refresh.isEmpty());
    EXPECT_TRUE(uploads().isEmpty());
}

TEST_F(OnlineSecretsSaveOnline, ACorruptedScoreIsNotOffered)
{
    MasterScore* score = openWritten("short.cvcx", CvTest::scoreXml({ "Flute" }, false));
    ASSERT_NE(score, nullptr);
    // the measure rest of the first measure lost a beat
    Segment* first = score->firstMeasure()->first(SegmentType::ChordRest);
    // The type is tested first because the static_cast below does no check of its own.
    ASSERT_TRUE(first && first->element(0) && first->element(0)->type() == ElementType::REST);
    // The length is set directly on the rest, outside the undo stack, leaving the first measure
    // one quarter short of its 4/4.
    static_cast<Rest*>(first->element(0))->setTicks(Fraction(3, 4));
    CvTest::BoxSeen box;
    ModalScript script({ CvTest::pressButton(QMessageBox::Ok, &box) });
    chooseSaveOnline();
    ASSERT_TRUE(QTest::qWaitFor([&]() { return script.answered() == 1; }, 5000));
    EXPECT_EQ(box.title, "Upload Error");
    EXPECT_EQ(box.text, "This score cannot be saved online. Please fix the corrupted measures and try again.");
    EXPECT_TRUE(box.detailedText.contains("Measure 1")) << qPrintable(box.detailedText);
    // This leaves time for a dialog or a request that should not come.
    QTest::qWait(200);
    // The dialog is created only when it is needed, so a null pointer shows that the check for
    // corruption came before it.
    EXPECT_EQ(window->uploadScoreDialog(), nullptr);
    // Nothing at all was sent, not even a question about the user or the score.
    EXPECT_TRUE(server->received().isEmpty());
}

}  // namespace tst_uploadscoredialog
