// The score view keeps what it shows of the pages as a picture while
// nothing changes: in the real window at a quarter zoom, a click and a key are in
// the next picture at once, drawn exactly as a view of its own draws them.

#include <gtest/gtest.h>

#include <memory>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QKeySequence>
#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QPointF>
#include <QTest>

#include "notes/chord.h"
#include "longscore.h"
#include "model/masterscore.h"
#include "notes/note.h"
#include "scoreview/scoreview.h"
#include "scoreview/zoomindex.h"
#include "edit/selection.h"
#include "shortcut.h"
#include "viewroad.h"

namespace tst_scoreviewkeptpages {

using namespace Cv;
using namespace CvTest;

class ScoreViewKeptPages : public ViewRoad
{
protected:
    void SetUp() override
    {
        ViewRoad::SetUp();
        // the standard keys of the commands typed here
        getAction("pitch-up")->setShortcut(QKeySequence(Qt::Key_Up));
        getAction("undo")->setShortcut(QKeySequence(QKeySequence::Undo));
    }
    void TearDown() override
    {
        for (const char* name : { "pitch-up", "undo" }) {
            getAction(name)->setShortcuts(QList<QKeySequence>());
        }
        ViewRoad::TearDown();
    }
    // What a view that keeps nothing shows of the score in the window's
    // view's place.
    QImage drawnAnew() const
    {
        ScoreView fresh;
        fresh.setScore(score);
        fresh.resize(view->size());
        fresh.setForeground(view->foregroundColor());
        fresh.setBackground(view->backgroundColor());
        fresh.setLogicalZoom(ZoomIndex::ZOOM_FREE, view->logicalZoomLevel(), QPointF());
        fresh.setOffset(view->xoffset(), view->yoffset());
        EXPECT_EQ(fresh.canvasMatrix(), view->canvasMatrix());
        return fresh.grab().toImage();
    }
    // Grabs until the view shows its pages from its picture.
    QImage settledPicture()
    {
        QImage img;
        for (int i = 0; i < 3 && (img.isNull() || view->keptPicture().isEmpty()); ++i) {
            img = view->grab().toImage();
        }
        EXPECT_FALSE(view->keptPicture().isEmpty());
        return img;
    }
};

TEST_F(ScoreViewKeptPages, AClickAndAKeyShowAtOnceAtAQuarterZoom)
{
    LongScore spec;
    spec.measures = 48;
    ASSERT_TRUE(open(spec));
    activate();
    view->setLogicalZoom(ZoomIndex::ZOOM_25, 0.25, QPointF());
    view->setOffset(15, 12);
    ASSERT_GE(score->npages(), 2);

    // a click on the note of measure 20 selects it
    Note* n = note(20, 1);
    ASSERT_NE(n, nullptr);
    const QImage unselected = settledPicture();
    EXPECT_EQ(unselected, drawnAnew());
    const QPoint at = view->canvasMatrix().map(n->canvasBoundingRect().center()).toPoint();
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, at);
    QApplication::processEvents();
    ASSERT_EQ(score->selection().element(), n);
    const QImage selected = view->grab().toImage();
    EXPECT_NE(selected, unselected);
    EXPECT_EQ(selected, drawnAnew());

    // the up arrow raises it a semitone
    const int pitch = n->pitch();
    EXPECT_EQ(settledPicture(), selected);
    QTest::keyClick(view, Qt::Key_Up);
    QApplication::processEvents();
    ASSERT_EQ(note(20, 1)->pitch(), pitch + 1);
    const QImage raised = view->grab().toImage();
    EXPECT_NE(raised, selected);
    EXPECT_EQ(raised, drawnAnew());

    // undo takes it back: the picture is the selected one again
    EXPECT_EQ(settledPicture(), raised);
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    QApplication::processEvents();
    ASSERT_EQ(note(20, 1)->pitch(), pitch);
    const QImage undone = view->grab().toImage();
    EXPECT_EQ(undone, drawnAnew());
    EXPECT_NE(undone, raised);
}

}  // namespace tst_scoreviewkeptpages
