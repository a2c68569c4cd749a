// The audio of a score saved online: rendered to MP3 by the real window
// with the test's stand-in encoder, sent where the service says, retried
// when the connection breaks, and ended by the user's cancel.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QString>
#include <QTest>
#include <QUrlQuery>

#include "cantovia.h"
#include "export/mp3exporter.h"
#include "model/masterscore.h"
#include "mastersynthesizer.h"
#include "libcanzo/playback/synthesizerstate.h"
#include "startup.h"
#include "modalscript.h"
#include "prefs/preferences.h"
#include "online/uploadscoredialog.h"
#include "canzo/scorefiles.h"
#include "canzo/scoreview/longscore.h"
#include "saveonlinetest.h"

namespace tst_mediaupload {

using namespace Cv;
using Answer = CvTest::LocalHttpServer::Answer;
using CvTest::ModalScript;
using CvTest::UploadOffer;

class OnlineSecretsMediaUpload : public CvTest::SaveOnlineTest
{
protected:
    void SetUp() override
    {
        CvTest::SaveOnlineTest::SetUp();
        // A failed ASSERT or a skip in the base SetUp() returns from that function alone. Without
        // this check the lines below would go on with a fixture that is half built.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // the render sounds through the General MIDI font, so the encoder is called
        const char* const generalMidiFont = "/usr/share/sounds/sf2/FluidR3_GM.sf2";
        if (!QFileInfo::exists(generalMidiFont)) {
            // Skipping in SetUp() keeps gtest from running the test body, but TearDown() still
            // runs.
            GTEST_SKIP() << "fluid-soundfont-gm is not installed";
        }
        QDir(dir.path()).mkpath("sounds");
        // The font is linked into a folder of the test's own, and the preference names that
        // folder, so no other font on the machine is offered.
        QFile::link(generalMidiFont, path("sounds/FluidR3_GM.sf2"));
        preferences.setPreference("application/paths/mySoundfonts", path("sounds"));
        QSettings().setValue(MP3Exporter::libraryPathKey, FAKE_LAME_LIBRARY);
        // The reference value for the tests: the export must leave the preference at 192, whether
        // it succeeds or fails.
        preferences.setPreference("export/mp3/bitRate", 192);
        CvTest::LongScore tune;
        tune.measures = 2;
        tune.staves = 1;
        ASSERT_NE(openWritten("tune.cvcx", CvTest::longScoreXml(tune)), nullptr);
        // Score 900 and revision 2 come back later as score_id and revision_id in the request for
        // the audio address.
        answerUpload("900", "2");
    }
    void TearDown() override
    {
        // The environment belongs to the process, not to the fixture, so a failure mode set by one
        // test would reach the next one.
        qunsetenv("FAKELAME_FAIL");
        CvTest::SaveOnlineTest::TearDown();
    }
    void answerAudioAddress(const QByteArray& url)
    {
        // The url goes into the JSON as it is, so the caller brings the quotes: mediaAddress()
        // adds them, while a bare 42 gives {"url":42}, a number.
        server->answer("/v2/score/audio", 200, "OK", "{\"url\":" + url + "}");
    }
    QByteArray mediaAddress() const { return "\"" + server->url("/media/put").toEncoded() + "\""; }
    // Checks the audio option and presses "Continue".
    static ModalScript::Step continueWithAudio(UploadOffer* offer)
    {
        // The returned step runs long after this function has ended, so it holds its own copy of
        // the inner step. The offer is held by pointer and must outlive the script. The box is
        // ticked before the inner step presses the button, since that ends the dialog.
        ModalScript::Step answer = answerDialog(offer, "Continue");
        return [answer](QWidget* w) {
            if (auto d = qobject_cast<Cv::UploadScoreDialog*>(w)) {
                d->uploadAudio->setChecked(true);
            }
            answer(w);
        };
    }
    static void ignoreProgress(ModalScript& script)
    {
        // Progress dialogs come and go while rendering and sending. Ignored, they use up no step
        // of the script and do not count as unexpected.
        script.setIgnored([](QWidget* w) { return qobject_cast<QProgressDialog*>(w) != nullptr; });
    }
    QList<CvTest::LocalHttpServer::Request> mediaPuts() const { return server->receivedAt("/media/put"); }
};

TEST_F(OnlineSecretsMediaUpload, TheAudioGoesToTheGivenAddressAloneThenTheDetailsPageOpens)
{
    answerAudioAddress(mediaAddress());
    server->answer("/media/put", 200, "OK");
    UploadOffer offer;
    ModalScript script({ continueWithAudio(&offer) });
    ignoreProgress(script);
    chooseSaveOnline();
    // The details page opens last, so once it is there the upload is over and the checks below
    // need no further waiting.
    ASSERT_TRUE(QTest::qWaitFor([&]() { return !manager->pages.empty(); }, 20000));
    EXPECT_TRUE(offer.audioVisible);
    EXPECT_TRUE(offer.audioEnabled);
    // value(0) yields a default request when the list is empty, so a missing request fails the
    // comparisons instead of reading past the end.
    const CvTest::LocalHttpServer::Request address = server->receivedAt("/v2/score/audio").value(0);
    EXPECT_EQ(address.query.queryItemValue("score_id"), "900");
    EXPECT_EQ(address.query.queryItemValue("revision_id"), "2");
    ASSERT_EQ(mediaPuts().size(), 1);
    const CvTest::LocalHttpServer::Request put = mediaPuts().first();
    EXPECT_EQ(put.method, "PUT");
    EXPECT_FALSE(put.body.isEmpty());
    EXPECT_TRUE(offer.audioVisible);
    // The address comes from the service's reply and may lead to another host, so neither the
    // access token nor the service's own headers may go with the audio.
    EXPECT_FALSE(put.query.hasQueryItem("token"));
    EXPECT_FALSE(put.hasHeader("X-CV-API-KEY"));
    EXPECT_FALSE(put.hasHeader("X-CV-CLIENT-ID"));
    EXPECT_FALSE(put.body.contains(ACCESS));
    EXPECT_EQ(preferences.getInt("export/mp3/bitRate"), 192);
    EXPECT_EQ(QUrlQuery(manager->pages.back()).queryItemValue("id"), "900");
    EXPECT_TRUE(Cv::getAction("file-save-online")->isEnabled());
    EXPECT_EQ(script.unexpected(), 0);
    EXPECT_TRUE(temporaryFiles().isEmpty()) << qPrintable(temporaryFiles().join(' '));
}

TEST_F(OnlineSecretsMediaUpload, ABrokenConnectionIsTriedFiveTimesThenTheUserIsTold)
{
    answerAudioAddress(mediaAddress());
    Answer closing;
    closing.close = true;
    // One answer serves all tries, so each connection to this path is closed and no try can
    // succeed.
    server->answer("/media/put", { closing });
    UploadOffer offer;
    CvTest::BoxSeen box;
    ModalScript script({ continueWithAudio(&offer), CvTest::pressButton(QMessageBox::Ok, &box) });
    ignoreProgress(script);
    // the program's own tries: the network layer may send a broken request once more itself
    qRegisterMetaType<QNetworkReply*>();
    // Must be in place before the command starts, or the first try could be missed. The count of
    // exactly 5 below also means that no other request of this flow finishes on the window's
    // network manager.
    QSignalSpy tries(window->networkManager(), &QNetworkAccessManager::finished);
    chooseSaveOnline();
    ASSERT_TRUE(QTest::qWaitFor([&]() { return script.answered() == 2; }, 20000));
    EXPECT_EQ(tries.size(), 5);
    // A lower bound, unlike the count above, because the server also sees what the network layer
    // sends again by itself.
    EXPECT_GE(mediaPuts().size(), 5);
    EXPECT_EQ(box.title, "Upload Error");
    EXPECT_TRUE(box.text.endsWith("Error 2")) << qPrintable(box.text);
    EXPECT_TRUE(manager->pages.empty());
    EXPECT_TRUE(Cv::getAction("file-save-online")->isEnabled());
    EXPECT_TRUE(temporaryFiles().isEmpty()) << qPrintable(temporaryFiles().join(' '));
}

TEST_F(OnlineSecretsMediaUpload, CancellingTheUploadEndsItAsDone)
{
    answerAudioAddress(mediaAddress());
    // The server takes the request and gives no reply, which keeps the upload running for as long
    // as the test needs to look at it and cancel.
    Answer silent;
    silent.silent = true;
    server->answer("/media/put", { silent });
    UploadOffer offer;
    ModalScript script({ continueWithAudio(&offer) });
    ignoreProgress(script);
    chooseSaveOnline();
    ASSERT_TRUE(QTest::qWaitFor([&]() { return !mediaPuts().isEmpty(); }, 20000));
    // the command waits while the audio goes, rendered in a folder of its own
    EXPECT_FALSE(Cv::getAction("file-save-online")->isEnabled());
    const QStringList during = temporaryFiles();
    // The two entries are the private folder and the MP3 in it.
    ASSERT_EQ(during.size(), 2) << qPrintable(during.join(' '));
    EXPECT_TRUE(during.first().startsWith("dir private ")) << qPrintable(during.join(' '));
    EXPECT_TRUE(during.last().endsWith(".mp3")) << qPrintable(during.join(' '));
    QProgressDialog* progress = nullptr;
    // The dialog may appear some time after the request has arrived, so the active modal widget is
    // looked up again on each check; the cast gives null while another window, or none, is in
    // front.
    ASSERT_TRUE(QTest::qWaitFor([&]() {
        progress = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
        return progress && progress->isVisible();
    }, 5000));
    QPushButton* cancel = progress->findChild<QPushButton*>();
    ASSERT_NE(cancel, nullptr);
    QTest::mouseClick(cancel, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&]() { return !manager->pages.empty(); }, 5000));
    EXPECT_TRUE(Cv::getAction("file-save-online")->isEnabled());
    // Still one request: a cancelled upload is not tried again, unlike a broken one, and the
    // details page opens as after a success.
    EXPECT_EQ(mediaPuts().size(), 1);
    EXPECT_TRUE(temporaryFiles().isEmpty()) << qPrintable(temporaryFiles().join(' '));
}

// Two kinds of reply must be turned down: a url that is no string, and a string that points to
// avatarServer. The last part gives a good address while no score is open to render.
TEST_F(OnlineSecretsMediaUpload, AnAddressThatIsNoHttpsStringStartsNothing)
{
    server->answer("/media/put", 200, "OK");
    QSignalSpy done(manager, &LoginManager::mediaUploadSuccess);
    // each refused address is followed by a good one: the replies are
    // handled in turn, so the good one's upload comes after the first's end
    const QByteArray cases[] = { "42", "\"" + avatarServer.url("/media/put").toEncoded() + "\"" };
    for (const QByteArray& url : cases) {
        SCOPED_TRACE(url.constData());
        // Server and spy live through both cases, so the checks are made against the counts taken
        // here.
        const int puts = mediaPuts().size();
        const int avatars = avatarServer.received().size();
        const int finished = done.size();
        server->answer("/v2/score/audio", { Answer { 200, "OK", "{\"url\":" + url + "}" },
                                            Answer { 200, "OK", "{\"url\":" + mediaAddress() + "}" } });
        manager->getMediaUrl("900", "2", "mp3");
        // This second call is what the test can wait for. Were the bad address used as well, one
        // more upload or finish than the expected one would show up by then.
        manager->getMediaUrl("900", "3", "mp3");
        ASSERT_TRUE(QTest::qWaitFor([&]() { return done.size() > finished; }, 20000));
        EXPECT_EQ(mediaPuts().size(), puts + 1);
        EXPECT_EQ(done.size(), finished + 1);
        EXPECT_EQ(avatarServer.received().size(), avatars);
        EXPECT_EQ(preferences.getInt("export/mp3/bitRate"), 192);
    }
    // nor does a good address when no score is open
    server->answer("/v2/score/audio", 200, "OK", "{\"url\":" + mediaAddress() + "}");
    // Closing the first tab moves the others up, so index 0 stays right until no score is left.
    while (!window->scores().isEmpty()) {
        window->removeTab(0);
    }
    const int asked = server->receivedAt("/v2/score/audio").size();
    const int puts = mediaPuts().size();
    const int finished = done.size();
    manager->getMediaUrl("900", "2", "mp3");
    ASSERT_TRUE(QTest::qWaitFor([&]() { return server->receivedAt("/v2/score/audio").size() > asked; }, 5000));
    // That nothing happens cannot be waited for, so after the address was asked for, half a second
    // is left in which a wrong upload would show.
    QTest::qWait(500);
    EXPECT_EQ(mediaPuts().size(), puts);
    EXPECT_EQ(done.size(), finished);
}

// The encoder fails in the middle of the export. The user gets the export's own message, nothing
// is sent, no page opens, and the bit rate must be as before.
TEST_F(OnlineSecretsMediaUpload, AFailedRenderKeepsTheBitRate)
{
    qputenv("FAKELAME_FAIL", "encode");
    answerAudioAddress(mediaAddress());
    server->answer("/media/put", 200, "OK");
    UploadOffer offer;
    QString told;
    ModalScript script({ continueWithAudio(&offer), [&told](QWidget* w) {
                            // the export's own box
                            auto box = qobject_cast<QMessageBox*>(w);
                            ASSERT_NE(box, nullptr);
                            // The title is read before the click, since the click closes the box.
                            told = box->windowTitle();
                            ASSERT_FALSE(box->buttons().isEmpty());
                            box->buttons().first()->click();
                        } });
    ignoreProgress(script);
    chooseSaveOnline();
    ASSERT_TRUE(QTest::qWaitFor([&]() { return !server->receivedAt("/v2/score/audio").isEmpty(); }, 20000));
    ASSERT_TRUE(QTest::qWaitFor([&]() { return script.answered() == 2; }, 20000));
    EXPECT_EQ(told, "Encoding Error");
    EXPECT_EQ(preferences.getInt("export/mp3/bitRate"), 192);
    EXPECT_TRUE(mediaPuts().isEmpty());
    EXPECT_TRUE(manager->pages.empty());
}

// With the default sound font the dialog does not show the audio option at all, unlike the case
// without an encoder, where it is shown but disabled.
TEST_F(OnlineSecretsMediaUpload, TheDefaultSoundFontHasNoAudioToOffer)
{
    // The window's synthesizer state is derived from the global synti, so a fresh one with the
    // default state brings about the wanted condition; the check two lines down confirms it.
    synti = synthesizerFactory();
    ASSERT_TRUE(synti->setState(SynthesizerState::defaultState()));
    ASSERT_TRUE(window->synthesizerState().isDefaultSynthSoundfont());
    UploadOffer offer;
    ModalScript script({ answerDialog(&offer, "Cancel") });
    chooseSaveOnline();
    // The result is kept instead of asserted at once, because a failed ASSERT would return and
    // leave the global synthesizer in place for later tests.
    const bool seen = QTest::qWaitFor([&]() { return offer.seen; }, 8000);
    delete synti;
    synti = nullptr;
    ASSERT_TRUE(seen);
    EXPECT_FALSE(offer.audioVisible);
    EXPECT_TRUE(uploads().isEmpty());
}

TEST_F(OnlineSecretsMediaUpload, WithoutAnEncoderTheAudioOptionIsShownDisabled)
{
    // no library by name, none at the stored path
    qputenv("FAKELAME_FAIL", "init");
    // The library name is static and outlives this test. That is why both results below are stored
    // first, the name is reset, and the assertions come after that.
    MP3Exporter::setLibraryName("libcanzo-no-such-encoder.so.0");
    QSettings().setValue(MP3Exporter::libraryPathKey, QString());
    UploadOffer offer;
    ModalScript script({ answerDialog(&offer, "Continue") });
    chooseSaveOnline();
    const bool seen = QTest::qWaitFor([&]() { return offer.seen; }, 8000);
    // When the dialog did not appear there can be no upload, and the && saves the wait for one.
    const bool uploaded = seen && waitForUploads(1);
    MP3Exporter::setLibraryName(QString());
    ASSERT_TRUE(seen);
    EXPECT_TRUE(offer.audioVisible);
    EXPECT_FALSE(offer.audioEnabled);
    // the score itself still goes online, without asking for an audio address
    EXPECT_TRUE(uploaded);
    // Leaves time for a late request, so that the empty list below means none was made and not
    // that it was read too early.
    QTest::qWait(300);
    EXPECT_TRUE(server->receivedAt("/v2/score/audio").isEmpty());
    EXPECT_EQ(script.unexpected(), 0);
}

}  // namespace tst_mediaupload
