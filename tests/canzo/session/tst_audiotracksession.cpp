// A recording attached to a score and played in its place, with the
// program started as its own main starts it, experimental features on and
// two scores named on the command line. Run by the application tests
// (AppInstanceSession) with a PulseAudio server whose null sink is recorded.

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "playback/audio.h"
#include "bandscores.h"
#include "cantovia.h"
#include "notes/chord.h"
#include "dialogs/mediadialog.h"
#include "model/masterscore.h"
#include "notes/note.h"
#include "cvtabbar.h"
#include "scoretab.h"
#include "seq.h"
#include "session.h"
#include "sessionsteps.h"
#include "soundfiles.h"

namespace tst_audiotracksession {

using namespace CvTest;

// a tone no note of the scores sounds: far from every harmonic of their pitches
constexpr double toneHz = 1733.0;
constexpr double toneAmplitude = 0.25;

struct Played {
    double level = 0.0;  // the sounding part of the recording
    double tone = 0.0;   // its part at toneHz
    int frames = 0;
};

// Space from the first note for about ms, recorded on the null sink.
Played playAndRecord(Session& s, const QString& name, int ms)
{
    s.step("play: " + name);
    Played p;
    focusView();
    click(chord(1, 0)->upNote());
    // the clicked note's own sound dies away first
    QTest::qWait(800);
    MonitorRecording rec;
    EXPECT_TRUE(rec.started()) << "parec did not start";
    press("play");
    EXPECT_TRUE(waitFor([]() { return Cv::seq->isPlaying(); })) << "Space started nothing";
    QTest::qWait(ms);
    press("play");
    EXPECT_TRUE(waitFor([]() { return !Cv::seq->isPlaying(); })) << "Space did not stop";
    rec.stop();
    p.level = rec.soundingLevel();
    p.tone = rec.toneLevel(toneHz);
    p.frames = rec.frames();
    std::printf("[session] %s: level %.1f, at %.0f Hz %.1f, %d frames\n", qPrintable(name), p.level, toneHz, p.tone,
                p.frames);
    return p;
}

// Opens the box with a click and picks the entry from its list with the arrow keys.
void choose(QComboBox* box, const QString& text)
{
    const int index = box->findText(text);
    ASSERT_GE(index, 0) << qPrintable(text);
    QTest::mouseClick(box, Qt::LeftButton);
    QAbstractItemView* list = box->view();
    ASSERT_TRUE(waitFor([list]() { return list->isVisible(); })) << "the box did not open";
    for (int i = 0; i < box->count() && list->currentIndex().row() != index; ++i) {
        QTest::keyClick(list, list->currentIndex().row() < index ? Qt::Key_Down : Qt::Key_Up);
    }
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_TRUE(waitFor([list]() { return !list->isVisible(); }));
    EXPECT_EQ(box->currentText(), text);
}

void attachTheRecording(Session& s, const QString& ogg)
{
    s.step("File > Additional Media");
    QAction* entry = menuEntry("File", "media");
    ASSERT_NE(entry, nullptr) << "no media entry in the File menu";
    const auto attach = [&ogg](QWidget* w) {
        auto d = qobject_cast<Cv::MediaDialog*>(w);
        ASSERT_NE(d, nullptr) << w->metaObject()->className();
        EXPECT_EQ(d->windowTitle(), "Additional Media");
        QTest::mouseClick(d->audioFile, Qt::LeftButton);
        QTest::keyClicks(d->audioFile, ogg);
        QTest::mouseClick(d->addAudio, Qt::LeftButton);
        QTest::mouseClick(d->buttonBox->button(QDialogButtonBox::Ok), Qt::LeftButton);
    };
    ASSERT_TRUE(withModal(s, [entry]() { entry->trigger(); }, { attach }));
    ASSERT_NE(score()->audio(), nullptr) << "nothing attached";
    EXPECT_EQ(score()->audio()->path(), ogg);
}

TEST(AudioTrackSession, TheAttachedRecordingPlaysInsteadOfTheSynthesizer)
{
    const QString home = qEnvironmentVariable("HOME");
    const QString band = home + "/band.cvcx";
    const QString plain = home + "/plain.cvcx";
    const QString ogg = home + "/tone.ogg";
    ASSERT_TRUE(writeText(band, bandScoreXml(2, 16, false)));
    ASSERT_TRUE(writeText(plain, bandScoreXml(1, 8, false)));
    ASSERT_TRUE(writeToneOgg(ogg, toneHz, toneAmplitude, 12.0));

    Session session([&](Session& s) {
        s.step("two scores without a recording");
        ASSERT_NE(Cv::seq, nullptr);
        ASSERT_NE(Cv::seq->driver(), nullptr) << "no audio driver on the test's server";
        QComboBox* box = window()->playModeComboBox();
        ASSERT_NE(box, nullptr) << "no play-mode box with experimental features";
        ASSERT_EQ(window()->scores().size(), 2);
        showTab("band.cvcx");
        EXPECT_FALSE(box->isVisible()) << "the play mode is offered for a score without a recording";
        showTab("plain.cvcx");
        EXPECT_FALSE(box->isVisible());
        showTab("band.cvcx");

        attachTheRecording(s, ogg);
        EXPECT_TRUE(box->isVisible()) << "no play-mode box with a recording";
        EXPECT_EQ(box->currentText(), "Synthesizer");
        const Played synth = playAndRecord(s, "Synthesizer", 1500);
        EXPECT_GT(synth.level, 200.0) << "the synthesizer was not heard";
        EXPECT_LT(synth.tone, 0.05 * synth.level) << "the recording is heard in synthesizer mode";

        s.step("Audio track");
        choose(box, "Audio track");
        EXPECT_EQ(score()->playMode(), 1);
        const Played track = playAndRecord(s, "Audio track", 2000);
        // the file's own level: a sine of amplitude 0.25 in 16 bits
        const double fileLevel = toneAmplitude / std::sqrt(2.0) * 32767.0;
        EXPECT_GT(track.frames, 44100);
        EXPECT_NEAR(track.level, fileLevel, 0.1 * fileLevel) << "not the recording's level";
        EXPECT_NEAR(track.tone, track.level, 0.05 * track.level) << "the sound is not the recording's tone";

        s.step("the choice follows the score");
        showTab("plain.cvcx");
        EXPECT_FALSE(box->isVisible()) << "the box stayed for a score without a recording";
        showTab("band.cvcx");
        EXPECT_TRUE(box->isVisible());
        EXPECT_EQ(box->currentText(), "Audio track");

        s.step("undo takes the recording away");
        focusView();
        press("undo");
        EXPECT_EQ(score()->audio(), nullptr);
        EXPECT_FALSE(box->isVisible()) << "the box stayed after the recording went";
        const Played undone = playAndRecord(s, "after undo", 1500);
        EXPECT_GT(undone.level, 200.0) << "nothing sounds without the recording";
        EXPECT_LT(undone.tone, 0.05 * undone.level);

        s.discardChanges();
        window()->close();
    });
    EXPECT_EQ(session.run({ "-e", band, plain }), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}

}  // namespace tst_audiotracksession
