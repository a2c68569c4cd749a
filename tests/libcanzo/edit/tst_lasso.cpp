/*
 * Exercises the lasso by itself: what a new one reports, how dragging a grip reshapes its box, how
 * its properties are set and how it is painted. The drag tests reach the lasso through an EditData
 * tied to a view that records its cursor, because editDrag changes both the box and the cursor.
 * Every test starts with a fresh lasso whose box is 100 by 50 at (10, 20), and the expected
 * numbers are worked out from that box unless a test sets another.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "core/cantoviaview.h"
#include "edit/cmdstate.h"
#include "edit/editdata.h"
#include "edit/lasso.h"
#include "libcanzo/testelement.h"

namespace tst_lasso {

using namespace Cv;
using namespace CvTest;

// A view that keeps the cursor it is given.
class CursorView : public CantoviaView
{
public:
    QCursor cursor() const override { return _cursor; }
    void setCursor(const QCursor& c) override
    {
        _cursor = c;
        ++calls;
    }
    // Starts with a shape that none of the eight grips sets, so a cross after a drag means the
    // view's own cursor was kept.
    QCursor _cursor { Qt::CrossCursor };
    // Counts calls that set the same shape again, which the cursor alone would not show.
    int calls = 0;
};

class LassoTest : public ElementTestBase
{
protected:
    void SetUp() override
    {
        // The base must come first, as the lasso is built on its score.
        ElementTestBase::SetUp();
        lasso.reset(new Lasso(score.get()));
        lasso->setbbox(QRectF(10.0, 20.0, 100.0, 50.0));
    }
    std::unique_ptr<Lasso> lasso;
};

TEST_F(LassoTest, newLassoIsInvisibleWithEightGrips)
{
    Lasso l(score.get());
    EXPECT_EQ(l.type(), ElementType::LASSO);
    EXPECT_FALSE(l.visible());
    EXPECT_EQ(l.parent(), nullptr);
    EXPECT_EQ(l.gripsCount(), 8);
    EXPECT_EQ(l.initialEditModeGrip(), 7);
    EXPECT_EQ(l.defaultGrip(), 7);
    EXPECT_TRUE(l.isEditable());
    EXPECT_FALSE(l.isPrintable());

    // Positions are read from the fixture's lasso, not from l, which has no box set. The order
    // matters to the drag code: corners clockwise from the top left, then edge middles clockwise
    // from the top.
    const QVector<QPointF> g = lasso->gripsPositions();
    const QVector<QPointF> expected {
        { 10.0, 20.0 }, { 110.0, 20.0 }, { 110.0, 70.0 }, { 10.0, 70.0 },
        { 60.0, 20.0 }, { 110.0, 45.0 }, { 60.0, 70.0 }, { 10.0, 45.0 },
    };
    EXPECT_EQ(g, expected);

    std::unique_ptr<Lasso> c(lasso->clone());
    EXPECT_EQ(c->bbox(), lasso->bbox());
    EXPECT_FALSE(c->visible());
}

TEST_F(LassoTest, gripsMoveTheirEdgesAndSetTheCursor)
{
    // The drag is by (4, 3). Corner grips move two edges, grips 4 to 7 one, and the opposite edges
    // stay: grip 0 takes left from 10 to 14 and top from 20 to 23, leaving 96 by 47, while grip 2
    // stretches the box to 104 by 53. An edge grip ignores the other half of the delta, so grip 4
    // uses only the 3.
    const struct { int grip; QRectF result; Qt::CursorShape shape; } cases[] = {
        { 0, { 14.0, 23.0, 96.0, 47.0 }, Qt::SizeFDiagCursor },
        { 1, { 10.0, 23.0, 104.0, 47.0 }, Qt::SizeBDiagCursor },
        { 2, { 10.0, 20.0, 104.0, 53.0 }, Qt::SizeFDiagCursor },
        { 3, { 14.0, 20.0, 96.0, 53.0 }, Qt::SizeBDiagCursor },
        { 4, { 10.0, 23.0, 100.0, 47.0 }, Qt::SizeVerCursor },
        { 5, { 10.0, 20.0, 104.0, 50.0 }, Qt::SizeHorCursor },
        { 6, { 10.0, 20.0, 100.0, 53.0 }, Qt::SizeVerCursor },
        { 7, { 14.0, 20.0, 96.0, 50.0 }, Qt::SizeHorCursor },
        { 8, { 10.0, 20.0, 100.0, 50.0 }, Qt::CrossCursor },      // no such grip: the view's own cursor
        { NO_GRIP, { 10.0, 20.0, 100.0, 50.0 }, Qt::CrossCursor },
    };
    for (const auto& c : cases) {
        CursorView view;
        EditData ed(&view);
        ed.curGrip = c.grip;
        ed.evtDelta = QPointF(4.0, 3.0);
        ed.delta = QPointF(1000.0, 1000.0);   // not the delta edit drags use
        // The cases share one lasso, so the box is put back each time; otherwise the deltas would
        // add up.
        lasso->setbbox(QRectF(10.0, 20.0, 100.0, 50.0));
        lasso->editDrag(ed);
        EXPECT_EQ(lasso->bbox(), c.result) << c.grip;
        // One call is expected even without a matching grip: the view is then handed the cursor it
        // already has.
        EXPECT_EQ(view.calls, 1) << c.grip;
        EXPECT_EQ(view.cursor().shape(), c.shape) << c.grip;
    }
}

TEST_F(LassoTest, rectangleIsNotNormalised)
{
    CursorView view;
    EditData ed(&view);
    ed.curGrip = 0;
    ed.evtDelta = QPointF(150.0, 0.0);   // past the right edge
    lasso->editDrag(ed);
    // Left moves from 10 to 160 while right stays at 110, which makes the width -50. Code reading
    // the box after a drag cannot count on left being smaller than right.
    EXPECT_EQ(lasso->bbox().left(), 160.0);
    EXPECT_EQ(lasso->bbox().right(), 110.0);
    EXPECT_LT(lasso->bbox().width(), 0.0);

    // the end of a drag leaves it where it is
    lasso->endDrag(ed);
    EXPECT_LT(lasso->bbox().width(), 0.0);
}

TEST_F(LassoTest, positionAndSizeProperties)
{
    EXPECT_EQ(lasso->getProperty(Pid::LASSO_POSITION), QVariant(QPointF(10.0, 20.0)));
    EXPECT_EQ(lasso->getProperty(Pid::LASSO_SIZE), QVariant(QSizeF(100.0, 50.0)));

    // Cleared so that an UpdateAll seen below can only come from the setter in between.
    score->cmdState().reset();
    EXPECT_TRUE(lasso->setProperty(Pid::LASSO_POSITION, QPointF(1.0, 2.0)));
    EXPECT_EQ(lasso->bbox(), QRectF(1.0, 2.0, 100.0, 50.0));
    EXPECT_EQ(score->cmdState().updateMode(), UpdateMode::UpdateAll);

    score->cmdState().reset();
    EXPECT_TRUE(lasso->setProperty(Pid::LASSO_SIZE, QSizeF(30.0, 40.0)));
    EXPECT_EQ(lasso->bbox(), QRectF(1.0, 2.0, 30.0, 40.0));
    EXPECT_EQ(score->cmdState().updateMode(), UpdateMode::UpdateAll);

    // other properties are the element's; one it does not have is refused
    EXPECT_TRUE(lasso->setProperty(Pid::VISIBLE, true));
    EXPECT_TRUE(lasso->visible());
    score->cmdState().reset();
    EXPECT_FALSE(lasso->setProperty(Pid::PITCH, 60));
    EXPECT_NE(score->cmdState().updateMode(), UpdateMode::UpdateAll);
}

TEST_F(LassoTest, outlineIsTwoDevicePixelsAtAnyZoom)
{
    for (double zoom : { 1.0, 2.0 }) {
        QImage img(300, 200, QImage::Format_ARGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        p.scale(zoom, zoom);
        lasso->setbbox(QRectF(20.0, 20.0, 60.0, 40.0));
        lasso->draw(&p);
        p.end();
        // The box edge at x = 20 falls on device x = 20 or 40. The two outline pixels straddle it,
        // so 19 and 20 are sampled at zoom 1, and 39 and 40 at zoom 2.
        const int left = int(20.0 * zoom);
        const int midY = int(40.0 * zoom);
        const QColor outline = Canzo::selectColor[0];
        EXPECT_EQ(img.pixelColor(left - 1, midY).rgb(), outline.rgb()) << zoom;
        EXPECT_EQ(img.pixelColor(left, midY).rgb(), outline.rgb()) << zoom;
        // beyond two pixels: the background outside, the fill inside
        EXPECT_EQ(img.pixelColor(left - 3, midY), QColor(Qt::white)) << zoom;
        // The fill is checked only loosely, as bluish and unlike both outline and background, so
        // its exact tint is not fixed here.
        const QColor inside = img.pixelColor(left + 3, midY);
        EXPECT_NE(inside.rgb(), outline.rgb()) << zoom;
        EXPECT_NE(inside, QColor(Qt::white)) << zoom;
        EXPECT_GT(inside.blue(), inside.red()) << zoom;
    }
}

}  // namespace tst_lasso
