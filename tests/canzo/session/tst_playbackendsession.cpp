// A short score played to its end at zooms typed into the zoom box, on the
// PulseAudio server's null sink: what the screen shows then is what a full
// paint of the view shows, with no pixel of a sounding note's colour left
// at the edge of a note. Run by the application tests
// (AppInstanceSessionPlaybackEnd) on a screen of their own.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <QLineEdit>
#include <QTest>

#include "bandscores.h"
#include "cantovia.h"
#include "notes/chord.h"
#include "model/masterscore.h"
#include "notes/note.h"
#include "scoreview/scoreview.h"
#include "scoreview/zoombox.h"
#include "seq.h"
#include "session.h"
#include "sessionsteps.h"

namespace tst_playbackendsession {

using namespace CvTest;

// Types the percentage into the zoom box and Return, as a user does.
void typeZoom(int percent)
{
    auto box = window()->findChild<Cv::ZoomBox*>();
    ASSERT_NE(box, nullptr) << "no zoom box";
    QLineEdit* edit = box->lineEdit();
    ASSERT_NE(edit, nullptr);
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, QString::number(percent));
    QTest::keyClick(edit, Qt::Key_Return);
    ASSERT_TRUE(waitFor([percent]() { return std::abs(view()->logicalZoomLevel() * 100.0 - percent) < 0.01; }, 5000))
        << "the view stays at " << view()->logicalZoomLevel() * 100.0 << " % after typing " << percent;
}

// The pixels in which the screen differs from a full paint of the view by
// more than the raster's own noise, with the first few named.
struct Stale {
    int pixels = 0;
    QString where;
};

Stale staleOnScreen()
{
    const QImage screen = onScreen(view()).convertToFormat(QImage::Format_RGB32);
    const QImage full = painted(view()).convertToFormat(QImage::Format_RGB32);
    Stale stale;
    if (screen.size() != full.size()) {
        stale.pixels = -1;
        stale.where = "the grabs differ in size";
        return stale;
    }
    for (int y = 0; y < screen.height(); ++y) {
        const QRgb* a = reinterpret_cast<const QRgb*>(screen.constScanLine(y));
        const QRgb* b = reinterpret_cast<const QRgb*>(full.constScanLine(y));
        for (int x = 0; x < screen.width(); ++x) {
            const int d = std::max({ std::abs(qRed(a[x]) - qRed(b[x])), std::abs(qGreen(a[x]) - qGreen(b[x])),
                                     std::abs(qBlue(a[x]) - qBlue(b[x])) });
            if (d <= 20) {
                continue;
            }
            if (++stale.pixels <= 6) {
                stale.where += QString(" (%1,%2) shows #%3 for #%4")
                                   .arg(x)
                                   .arg(y)
                                   .arg(a[x] & 0xffffff, 6, 16, QChar('0'))
                                   .arg(b[x] & 0xffffff, 6, 16, QChar('0'));
            }
        }
    }
    return stale;
}

// Two measures of quarters played from the start to the end, at each zoom:
// the notes sounding one after the other are painted in the first voice's
// colour and again in their own, and nothing of the colour stays where the
// repaint of a note that stopped sounding left a pixel of its edge out.
TEST(PlaybackEndSession, NoColourOfASoundingNoteLeftAfterTheEnd)
{
    const QString file = qEnvironmentVariable("HOME") + "/Short.cvcx";
    ASSERT_TRUE(writeText(file, bandScoreXml(1, 2, false)));
    Session session([](Session& s) {
        ASSERT_NE(Cv::seq, nullptr);
        ASSERT_NE(Cv::seq->driver(), nullptr) << "no audio driver on the test's server";
        ASSERT_TRUE(waitFor([]() { return score() && score()->nmeasures() == 2; }));
        for (int percent : { 100, 113, 137, 240, 83, 190, 121, 155 }) {
            s.step(QString("played to the end at %1 %").arg(percent));
            typeZoom(percent);
            focusView();
            press("rewind");
            press("play");
            ASSERT_TRUE(waitFor([]() { return Cv::seq->isPlaying(); })) << "Space started nothing";
            ASSERT_TRUE(waitFor([]() {
                return !Cv::seq->isPlaying() && view()->viewState() != Cv::ScoreView::ViewState::PLAY;
            })) << "the score did not play to its end";
            const Stale stale = staleOnScreen();
            std::printf("[session] at %d %%: %d pixels differ from a full paint%s\n", percent, stale.pixels,
                        qPrintable(stale.where));
            EXPECT_EQ(stale.pixels, 0) << "at " << percent << " %:" << qPrintable(stale.where);
            if (stale.pixels != 0) {
                s.shot(QString("end-%1").arg(percent), onScreen(view()));
                s.shot(QString("end-%1-painted").arg(percent), painted(view()));
            }
        }
        s.discardChanges();
        window()->close();
    });
    EXPECT_EQ(session.run({ file }), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}

}  // namespace tst_playbackendsession
