/*
 * Lays out brackets of several types and compares their boxes with expected sizes and with the
 * pixels they paint. The fixture builds a bracket together with its item, gives it a height and
 * lays it out, and keeps both alive until the test ends. To find the painted area it draws the
 * bracket into a transparent image and scans that for ink. A changed height needs another layout
 * before the box or the drawing is looked at.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include <QImage>
#include <QPainter>

#include "marks/bracket.h"
#include "marks/bracketitem.h"
#include "libcanzo/inkcount.h"
#include "libcanzo/testelement.h"

namespace tst_bracketlayout {

using namespace Cv;

class BracketLayoutTest : public CvTest::ElementTestBase
{
protected:
    // The box of what b paints, drawn at origin, in its own coordinates.
    static QRect inkBox(const Bracket& b, const QPointF& origin, const QSize& size)
    {
        // With an alpha channel and a transparent ground, a pixel with alpha other than 0 is ink,
        // including faint antialiased edges.
        QImage img(size, QImage::Format_ARGB32);
        img.fill(Qt::transparent);
        {
            // The inner block destroys the painter, which ends the painting before the pixels are
            // read.
            QPainter p(&img);
            p.translate(origin);
            b.draw(&p);
        }
        // Starts empty and grows by one pixel at a time, so a blank image gives an empty
        // rectangle.
        QRect r;
        for (int y = 0; y < img.height(); ++y) {
            for (int x = 0; x < img.width(); ++x) {
                if (qAlpha(img.pixel(x, y)) != 0) {
                    r |= QRect(x, y, 1, 1);
                }
            }
        }
        // Takes the origin off again: ink at pixel (20, 20) with origin (20, 20) becomes (0, 0).
        // Origins should be whole numbers, since toPoint() rounds.
        return r.translated(-origin.toPoint());
    }
    // A bracket of type t over two staves, height h, laid out.
    Bracket* laidOut(BracketType t, double h)
    {
        // The returned pointer stays valid when later calls enlarge the vectors, because growing
        // moves the owning pointers and not the objects.
        items.emplace_back(new BracketItem(score.get(), t, 2));
        brackets.emplace_back(new Bracket(score.get()));
        Bracket* b = brackets.back().get();
        b->setBracketItem(items.back().get());
        b->setStaffSpan(0, 1);
        b->setHeight(h);
        b->layout();
        return b;
    }

    // Declared before the brackets and therefore destroyed after them, as the brackets are given
    // pointers to these items.
    std::vector<std::unique_ptr<BracketItem>> items;
    std::vector<std::unique_ptr<Bracket>> brackets;
};

TEST_F(BracketLayoutTest, HeightZeroIsEmptyForEveryType)
{
    for (BracketType t : { BracketType::NORMAL, BracketType::BRACE, BracketType::SQUARE, BracketType::LINE }) {
        SCOPED_TRACE(Bracket::bracketTypeName(t));
        Bracket& b = *laidOut(t, 0.0);
        EXPECT_TRUE(b.bbox().isEmpty());
        EXPECT_EQ(CvTest::inkedPixels(b), 0);

        // with a height each type paints
        b.setHeight(4.0 * spatium());
        b.layout();
        EXPECT_FALSE(b.bbox().isEmpty());
        // The origin (50, 50) leaves room for parts that reach above or left of the bracket's zero
        // point, which the image would otherwise cut off.
        EXPECT_GT(CvTest::inkedPixels(b, QPointF(50, 50), QSize(200, 250)), 0);
    }
}

TEST_F(BracketLayoutTest, BraceFillsItsWidthAndHeightExactly)
{
    const double sp = spatium();
    const Bracket& b = *laidOut(BracketType::BRACE, 14.5 * sp);
    const QRectF expected(0.0, 0.0, 1.6 * sp, 14.5 * sp);
    EXPECT_NEAR(b.bbox().left(), expected.left(), 1e-9);
    EXPECT_NEAR(b.bbox().top(), expected.top(), 1e-9);
    EXPECT_NEAR(b.bbox().width(), expected.width(), 1e-9);
    EXPECT_NEAR(b.bbox().height(), expected.height(), 1e-9);

    // what is painted reaches every edge of the box and never leaves it
    const QRect ink = inkBox(b, QPointF(20, 20), QSize(100, 420));
    EXPECT_LE(std::abs(ink.left() - expected.left()), 1);
    EXPECT_LE(std::abs(ink.top() - expected.top()), 1);
    // QRect::right() is the last pixel inside, not the edge: pixels 0 to 39 give 39 while the edge
    // is at 40, hence the + 1. The same holds for bottom().
    EXPECT_LE(std::abs(ink.right() + 1 - expected.right()), 1);
    EXPECT_LE(std::abs(ink.bottom() + 1 - expected.bottom()), 1);
}

TEST_F(BracketLayoutTest, NormalBracketReachesBeyondTheStavesIntoItsTips)
{
    const double sp = spatium();
    const Bracket& b = *laidOut(BracketType::NORMAL, 14.0 * sp);
    const double tip = b.symBbox(SymId::bracketTop).height();
    ASSERT_GT(tip, 0.0);
    // The bracket extends a quarter space past the staves at each end, and the tip symbol's height
    // comes on top of that.
    EXPECT_LE(b.bbox().top(), -0.25 * sp - tip + 1e-9);
    EXPECT_GE(b.bbox().bottom(), 14.25 * sp + b.symBbox(SymId::bracketBottom).height() - 1e-9);
    // the painted tips lie inside the box
    const QRect ink = inkBox(b, QPointF(20, 60), QSize(120, 480));
    EXPECT_GE(ink.top(), std::floor(b.bbox().top()) - 1);
    EXPECT_LE(ink.bottom(), std::ceil(b.bbox().bottom()) + 1);
    // Ink beyond the quarter space shows that the tip itself is painted and not just the upright
    // line.
    EXPECT_LT(ink.top(), -0.25 * sp);
}

}  // namespace tst_bracketlayout
