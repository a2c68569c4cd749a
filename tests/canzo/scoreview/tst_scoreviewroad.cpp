// The score view in the real window: a two-page score is painted, notes are
// typed in, undone by keys until the score writes what it wrote before, and
// playback moves the cursor at every heartbeat of the sequencer.

#include <gtest/gtest.h>

#include <memory>

#include <QAction>
#include <QBuffer>
#include <QImage>
#include <QTest>

#include "playback/cantoviaplaybackhost.h"
#include "notes/chord.h"
#include "model/measure.h"
#include "notes/note.h"
#include "model/page.h"
#include "pagescores.h"
#include "scoreview/positioncursor.h"
#include "scoreview/scoreview.h"
#include "model/segment.h"
#include "seq.h"
#include "seqdoubles.h"
#include "shortcut.h"
#include "model/staff.h"
#include "model/system.h"
#include "windowtest.h"

namespace tst_scoreviewroad {

using namespace Cv;
using namespace CvTest;

// The gray level of a pixel.
int gray(const QImage& img, int x, int y)
{
    return qGray(img.pixel(x, y));
}

// The darkest pixel of a few rows around y in column x.
int darkestAround(const QImage& img, int x, int y, int rows = 1)
{
    int g = 255;
    for (int r = y - rows; r <= y + rows; ++r) {
        if (r >= 0 && r < img.height()) {
            g = std::min(g, gray(img, x, r));
        }
    }
    return g;
}

QByteArray written(Score* score)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(score->saveFile(&buffer, false));
    return buffer.data();
}

class ScoreViewRoad : public WindowTest
{
protected:
    void SetUp() override
    {
        Canzo::sampleRate = 44100;
        // the sequencer reaches the window as in the program
        previousHost = playbackHost;
        playbackHost = &host;
        sequencer = std::make_unique<Seq>();
        driver = new FakeDriver(sequencer.get());
        sequencer->setDriver(driver);
        ASSERT_TRUE(sequencer->init());
        seq = sequencer.get();
        WindowTest::SetUp();
        // the standard keys of the commands typed here
        keys = { { "note-input", QKeySequence(Qt::Key_N) }, { "pad-note-4", QKeySequence(Qt::Key_5) },
                 { "note-c", QKeySequence(Qt::Key_C) },     { "note-d", QKeySequence(Qt::Key_D) },
                 { "note-e", QKeySequence(Qt::Key_E) },     { "undo", QKeySequence(QKeySequence::Undo) },
                 { "play", QKeySequence(Qt::Key_Space) } };
        for (const auto& k : keys) {
            getAction(k.first)->setShortcut(k.second);
        }
        preferences.setPreference("application/playback/setLoopToSelectionOnPlay", false);
    }
    void TearDown() override
    {
        for (const auto& k : keys) {
            getAction(k.first)->setShortcuts(QList<QKeySequence>());
        }
        getAction("play")->setChecked(false);
        WindowTest::TearDown();
        seq = nullptr;
        sequencer.reset();
        playbackHost = previousHost;
    }
    void type(Qt::Key key, Qt::KeyboardModifiers mod = Qt::NoModifier)
    {
        QTest::keyClick(view, key, mod);
        QApplication::processEvents();
    }
    // One period of the driver, the sequencer's messages to the window, one heartbeat.
    void heartbeat(unsigned frames)
    {
        std::vector<float> buffer(2 * frames);
        sequencer->process(frames, buffer.data());
        QApplication::processEvents();
        sequencer->heartBeatTimeout();
        QApplication::processEvents();
    }

    CantoviaPlaybackHost host;
    PlaybackHost* previousHost = nullptr;
    std::unique_ptr<Seq> sequencer;
    FakeDriver* driver = nullptr;
    std::vector<std::pair<const char*, QKeySequence>> keys;
    ScoreView* view = nullptr;
};

TEST_F(ScoreViewRoad, PaintTypeUndoAndPlay)
{
    PageScoreSpec spec;
    spec.measures = 8;
    spec.pageBreaksAfter = { 4 };
    MasterScore* score = openWritten("two.cvcx", pageScoreXml(spec));
    ASSERT_NE(score, nullptr);
    ASSERT_EQ(score->pages().size(), 2);
    view = window->currentScoreView();
    ASSERT_NE(view, nullptr);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // keys reach the actions' shortcuts only in the active window
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), 10000));
    view->setFocus();
    // the left page edge in the middle of a pixel column
    view->setLogicalZoom(ZoomIndex::ZOOM_100, 1.0, QPointF());
    view->setOffset(40.5, 20);

    // canvas, paper, frames and staff lines where the matrix puts them
    {
        const QImage img = view->grab().toImage();
        const QTransform& m = view->canvasMatrix();
        const Page* page = score->pages().front();
        const QRectF pr = m.mapRect(page->bbox().translated(page->pos()));
        ASSERT_GT(pr.left(), 10.0);
        const int midY = int(std::min(pr.center().y(), img.height() - 5.0));
        EXPECT_EQ(QColor(img.pixel(10, midY)), view->backgroundColor());
        EXPECT_EQ(QColor(img.pixel(int(pr.left() + page->lm() * m.m11() / 2.0), midY)), view->foregroundColor());
        // the frame is one canvas unit wide, a faint line at this zoom
        const int paper = qGray(view->foregroundColor().rgb());
        EXPECT_LT(gray(img, int(pr.left()), midY), paper - 15) << "page frame";
        EXPECT_EQ(gray(img, int(pr.left()) + 2, midY), paper);
        const Page* second = score->pages().at(1);
        const QRectF pr2 = m.mapRect(second->bbox().translated(second->pos()));
        if (pr2.left() < img.width() - 2) {
            EXPECT_LT(gray(img, int(pr2.left()), midY), paper - 5) << "second page's frame";
        }

        const Measure* first = score->firstMeasure();
        const System* system = first->system();
        const double sp = score->spatium();
        const int x = int(m.map(QPointF(first->canvasPos().x() + first->width() * 0.75, 0)).x());
        for (int line = 0; line < 5; ++line) {
            const double y = system->staffYpage(0) + page->pos().y() + line * sp;
            const int row = int(m.map(QPointF(0, y)).y() + 0.5);
            EXPECT_LT(darkestAround(img, x, row), paper - 60) << "line " << line;
            const int between = int(m.map(QPointF(0, y + sp / 2.0)).y() + 0.5);
            if (line < 4) {
                EXPECT_EQ(gray(img, x, between), paper) << "between " << line;
            }
        }
    }

    const QByteArray before = written(score);
    type(Qt::Key_N);
    ASSERT_EQ(view->viewState(), ScoreView::ViewState::NOTE_ENTRY);
    type(Qt::Key_5);
    type(Qt::Key_C);
    type(Qt::Key_D);
    type(Qt::Key_E);
    {
        const int classes[] = { 0, 2, 4 };
        Segment* s = score->firstMeasure()->first(SegmentType::ChordRest);
        for (int i = 0; i < 3; ++i, s = s->next(SegmentType::ChordRest)) {
            ASSERT_NE(s, nullptr) << i;
            ASSERT_NE(s->element(0), nullptr);
            ASSERT_EQ(s->element(0)->type(), ElementType::CHORD) << i;
            const Chord* c = static_cast<Chord*>(s->element(0));
            EXPECT_EQ(c->durationType().type(), TDuration::DurationType::V_QUARTER) << i;
            EXPECT_EQ(c->notes().front()->pitch() % 12, classes[i]) << i;
            EXPECT_EQ(s->tick(), Fraction(i, 4));
        }
    }
    const PositionCursor* cursor = view->inputCursor();
    EXPECT_TRUE(cursor->visible());
    QColor voice1 = Canzo::selectColor[0];
    voice1.setAlpha(50);
    EXPECT_EQ(cursor->color(), voice1);
    EXPECT_EQ(cursor->tick(), Fraction(3, 4));
    {
        // the tint shows above the staff
        const QImage img = view->grab().toImage();
        const QPointF p = view->canvasMatrix().map(QPointF(cursor->rect().center().x(), cursor->rect().top() + 4));
        const QColor c(img.pixel(int(p.x()), int(p.y())));
        EXPECT_GT(c.blue(), c.red() + 20) << qPrintable(c.name());
    }

    for (int i = 0; i < 3; ++i) {
        type(Qt::Key_Z, Qt::ControlModifier);
    }
    EXPECT_EQ(written(score), before);

    type(Qt::Key_Space);
    ASSERT_EQ(view->viewState(), ScoreView::ViewState::PLAY);
    EXPECT_EQ(driver->transport, TransportState::Playing);
    // a whole note lasts two seconds: every heartbeat after the first passes the next measure's note
    heartbeat(44100);
    double x = cursor->rect().x();
    EXPECT_TRUE(cursor->visible());
    for (int i = 0; i < 5; ++i) {
        heartbeat(88200);
        EXPECT_GT(cursor->rect().x(), x) << "heartbeat " << i;
        x = cursor->rect().x();
    }
    type(Qt::Key_Space);
    for (int i = 0; i < 3; ++i) {
        heartbeat(1024);
    }
    EXPECT_FALSE(cursor->visible());
    EXPECT_EQ(view->viewState(), ScoreView::ViewState::NORMAL);
    EXPECT_EQ(window->state(), STATE_NORMAL);
}

}  // namespace tst_scoreviewroad
