// Sound through the PulseAudio server's null sink when the server is not
// where the program left it: stopped and started again on its socket while
// a score plays, and a first start whose wizard is read for longer than
// the sound library waits for the server's answers. Run by the application
// tests (AppInstanceSessionAudioServer*) with a server of their own.

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <QAction>
#include <QElapsedTimer>
#include <QLabel>
#include <QStatusBar>
#include <QTest>

#include "bandscores.h"
#include "cantovia.h"
#include "core/canzo.h"
#include "notes/chord.h"
#include "model/masterscore.h"
#include "notes/note.h"
#include "scoreview/scoreview.h"
#include "seq.h"
#include "session.h"
#include "sessionsteps.h"
#include "shortcut.h"

namespace tst_audioserversession {

using namespace CvTest;

const char* const lostMessage = "No audio output: PulseAudio: connection to the server lost: ";

// Records the null sink while the score plays on for ms; the level of what sounded.
double recordPlaying(int ms)
{
    MonitorRecording rec;
    EXPECT_TRUE(rec.started()) << "parec did not start";
    QTest::qWait(ms);
    rec.stop();
    return rec.soundingLevel();
}

// Frames played over ms.
int framesPlayed(int ms)
{
    const int from = Cv::seq->playFrame();
    QTest::qWait(ms);
    return Cv::seq->playFrame() - from;
}

QString statusMessage()
{
    return window()->statusBar()->currentMessage();
}

// The status bar's message as the screen shows it, left of the mode label:
// how wide the message is set, the room it has, and how wide the ink is.
struct ShownMessage {
    QString text;
    int width = 0;
    int room = 0;
    int ink = 0;
};

ShownMessage shownMessage()
{
    QStatusBar* bar = window()->statusBar();
    auto mode = bar->findChild<QLabel*>("modeLabel");
    ShownMessage m;
    m.text = bar->currentMessage();
    m.width = bar->fontMetrics().horizontalAdvance(m.text);
    m.room = mode ? mode->x() : bar->width();
    const QImage screen = onScreen(bar);
    if (screen.isNull()) {
        return m;
    }
    const QRgb background = screen.pixel(2, 1);
    int first = -1;
    int last = -1;
    for (int x = 0; x < std::min(m.room, screen.width()); ++x) {
        for (int y = 0; y < screen.height(); ++y) {
            if (std::abs(qGray(screen.pixel(x, y)) - qGray(background)) > 80) {
                first = first < 0 ? x : first;
                last = x;
                break;
            }
        }
    }
    m.ink = first < 0 ? 0 : last - first + 1;
    return m;
}

// The lost server is said in the status bar and shows there: its ink is
// most of the message's width, or of the room when it is cut.
::testing::AssertionResult lostServerShown()
{
    const ShownMessage m = shownMessage();
    std::printf("[session] status bar: \"%s\", %d px wide, room %d px, ink %d px\n", qPrintable(m.text.left(50)),
                m.width, m.room, m.ink);
    if (!m.text.startsWith(lostMessage)) {
        return ::testing::AssertionFailure() << "the status bar says \"" << qPrintable(m.text) << "\"";
    }
    if (m.ink < 0.8 * std::min(m.width, m.room - 20)) {
        return ::testing::AssertionFailure() << "the message shows " << m.ink << " px of ink of its " << m.width
                                             << " px, with " << m.room << " px of room";
    }
    return ::testing::AssertionSuccess();
}

// A band score of 48 bars plays from the start; its server is stopped: the
// status bar says why nothing sounds, and playback, Space and the position
// go on, and the message shows on the screen while playing and stopped; the
// server starts again on its socket: the message goes and the playing score
// sounds again, and so does a clicked note.
TEST(AudioServerSession, ServerRestartedDuringPlayback)
{
    const QString file = qEnvironmentVariable("HOME") + "/Band.cvcx";
    ASSERT_TRUE(writeText(file, bandScoreXml(2, 48, false)));
    Session session([](Session& s) {
        s.step("a band score played");
        ASSERT_NE(Cv::seq, nullptr);
        ASSERT_NE(Cv::seq->driver(), nullptr) << "no audio driver on the test's server";
        ASSERT_TRUE(waitFor([]() { return score() && score()->nmeasures() == 48; }));
        // the first click, as soon as the score is there
        const double note = previewLevel(chord(3, 2)->upNote(), 0);
        EXPECT_GT(note, 40.0) << "the first clicked note does not sound";
        focusView();
        click(chord(1, 0)->upNote());
        press("play");
        ASSERT_TRUE(waitFor([]() { return Cv::seq->isPlaying(); })) << "Space started nothing";
        const double before = recordPlaying(1500);
        EXPECT_GT(before, 200.0) << "silence on the sink before the server went";

        s.step("the audio server stopped during playback");
        AudioServerRestart server;
        ASSERT_TRUE(server.found()) << "the audio server is not found";
        ASSERT_TRUE(server.stop()) << "the audio server still answers";
        EXPECT_TRUE(waitFor([]() { return statusMessage().startsWith(lostMessage); }, 5000))
            << "the status bar says " << qPrintable(statusMessage());
        EXPECT_TRUE(Cv::seq->isPlaying());
        EXPECT_TRUE(Cv::getAction("play")->isChecked());
        const int rate = Cv::Canzo::sampleRate;
        EXPECT_GT(framesPlayed(1000), rate / 2) << "the position stands still";
        // read once a second while the position moves on
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(lostServerShown()) << "while playing, reading " << i + 1;
            QTest::qWait(1000);
        }

        s.step("Space without a server");
        focusView();
        press("play");
        const auto stopped = []() {
            return !Cv::seq->isPlaying() && view()->viewState() != Cv::ScoreView::ViewState::PLAY;
        };
        EXPECT_TRUE(waitFor(stopped, 3000)) << "Space did not stop";
        EXPECT_FALSE(Cv::getAction("play")->isChecked());
        for (int i = 0; i < 2; ++i) {
            EXPECT_TRUE(lostServerShown()) << "stopped, reading " << i + 1;
            QTest::qWait(1000);
        }
        press("play");
        EXPECT_TRUE(waitFor([]() { return Cv::seq->isPlaying(); }, 3000)) << "Space started nothing";
        EXPECT_GT(framesPlayed(500), rate / 4) << "the position stands still";
        EXPECT_TRUE(lostServerShown()) << "playing again";

        s.step("the audio server started again");
        ASSERT_TRUE(server.start()) << "the audio server did not start again";
        const auto back = []() {
            return Cv::seq->outputProblem().isEmpty() && !statusMessage().startsWith(lostMessage);
        };
        EXPECT_TRUE(waitFor(back, 10000))
            << qPrintable(Cv::seq->outputProblem()) << " / " << qPrintable(statusMessage());
        ASSERT_TRUE(Cv::seq->isPlaying()) << "playback ended while the server was away";
        // the null sink takes a first block of two seconds from a new stream
        const double after = recordPlaying(3500);
        std::printf("[session] level %.1f before the server went, %.1f after it came back\n", before, after);
        EXPECT_GT(after, 200.0) << "no sound after the server came back";
        EXPECT_TRUE(Cv::seq->isPlaying());
        press("play");
        EXPECT_TRUE(waitFor([]() { return !Cv::seq->isPlaying(); })) << "Space did not stop";

        s.step("a note clicked after the restart");
        const double noteAfter = previewLevel(chord(3, 2)->upNote());
        std::printf("[session] a clicked note: level %.1f before the server went, %.1f after\n", note, noteAfter);
        EXPECT_GT(noteAfter, 40.0) << "a clicked note does not sound after the restart";

        s.discardChanges();
        window()->close();
    });
    EXPECT_EQ(session.run({ file }), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}

// The first start, its wizard read for 35 s: the score made afterwards
// sounds, with nothing said against the output.
TEST(AudioServerSession, FirstStartWithTheWizardReadSlowly)
{
    Session session([](Session& s) {
        s.step("the output after the first start");
        ASSERT_NE(Cv::seq, nullptr);
        ASSERT_NE(Cv::seq->driver(), nullptr) << "no audio driver on the test's server";
        EXPECT_TRUE(Cv::seq->outputProblem().isEmpty()) << qPrintable(Cv::seq->outputProblem());

        s.step("a new score typed and played");
        ASSERT_TRUE(newScoreFromWizard(s, { "Slow Start", { "flute" }, "C major", 4, 4, 8 }));
        focusView();
        clickMeasure(1);
        press("note-input");
        typeKeys("cdefgabc");
        key(Qt::Key_Escape);
        ASSERT_NE(chord(1, 0), nullptr);
        focusView();
        click(chord(1, 0)->upNote());
        QTest::qWait(1000);
        press("play");
        ASSERT_TRUE(waitFor([]() { return Cv::seq->isPlaying(); })) << "Space started nothing";
        const int rate = Cv::Canzo::sampleRate;
        EXPECT_GT(framesPlayed(500), rate / 4) << "the position stands still";
        const double level = recordPlaying(1500);
        std::printf("[session] first start after a slow wizard: level %.1f\n", level);
        EXPECT_GT(level, 200.0) << "silence on the sink";
        press("play");
        EXPECT_TRUE(waitFor([]() { return !Cv::seq->isPlaying(); })) << "Space did not stop";
        EXPECT_TRUE(statusMessage().isEmpty() || !statusMessage().startsWith("No audio output"))
            << qPrintable(statusMessage());

        s.discardChanges();
        window()->close();
    });
    // longer than the 30 s the sound library waits for an answer it asked for
    session.wizardReadingMs = 35000;
    EXPECT_EQ(session.run(), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}

}  // namespace tst_audioserversession
