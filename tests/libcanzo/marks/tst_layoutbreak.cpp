// The layout-break element: its symbol and box, its properties, dropping
// one break on another, and drawing on screen only.

#include <gtest/gtest.h>

#include "edit/cmdstate.h"
#include "libcanzo/inkcount.h"
#include "marks/layoutbreak.h"
#include "model/measure.h"
#include "libcanzo/scorefixture.h"

namespace tst_layoutbreak {

using namespace Cv;

// The points of a path: moves and lines, scaled back by w.
std::vector<std::pair<bool, QPointF>> pathPoints(const QPainterPath& p, double w)
{
    // The bool is true where a new subpath starts. Dividing by w turns the points into fractions
    // of the square's side, so the expected numbers hold for any spatium.
    std::vector<std::pair<bool, QPointF>> l;
    for (int i = 0; i < p.elementCount(); ++i) {
        const QPainterPath::Element e = p.elementAt(i);
        l.push_back({ e.isMoveTo(), QPointF(e.x / w, e.y / w) });
    }
    return l;
}

class LayoutBreakTest : public CvTest::ScoreFixture
{
protected:
    // Two measures let a test tell a layout of the whole score from one that starts at the second
    // measure.
    void SetUp() override
    {
        ScoreFixture::SetUp();
        addPart(1);
        m1 = appendMeasure();
        m2 = appendMeasure();
    }

    // A break of type t added to m.
    LayoutBreak* addBreak(Measure* m, LayoutBreak::Type t)
    {
        // The measure takes the break over, so the tests use the returned pointer without deleting
        // it.
        LayoutBreak* lb = new LayoutBreak(score.get());
        lb->setLayoutBreakType(t);
        m->add(lb);
        return lb;
    }

    Measure* m1 = nullptr;
    Measure* m2 = nullptr;
};

TEST_F(LayoutBreakTest, AFreshBreakIsAPageBreakWithTheDefaultOptions)
{
    LayoutBreak lb(score.get());
    EXPECT_EQ(lb.layoutBreakType(), LayoutBreak::PAGE);
    EXPECT_EQ(lb.flags(), ElementFlag::SYSTEM | ElementFlag(0x10));
    EXPECT_TRUE(lb.startWithLongNames());
    EXPECT_TRUE(lb.startWithMeasureOne());
    EXPECT_TRUE(lb.firstSystemIndentation());
    EXPECT_DOUBLE_EQ(lb.pause(), score->styleD(Sid::SectionPause));
    EXPECT_TRUE(lb.isStyled(Pid::PAUSE));
    EXPECT_DOUBLE_EQ(lb.lineWidth(), 0.3 * spatium());
    // the symbol is built once the kind is set
    EXPECT_TRUE(lb.symbolPath().isEmpty());
    // QStringRef only points into a string, so the text needs a variable that outlives the
    // reference.
    const QString subtype("subtype");
    EXPECT_EQ(lb.propertyId(QStringRef(&subtype)), Pid::LAYOUT_BREAK);
    EXPECT_FALSE(lb.propertyDefault(Pid::LAYOUT_BREAK).isValid());
}

TEST_F(LayoutBreakTest, ALineBreakDrawsTheReturnArrowInADashedSquare)
{
    LayoutBreak lb(score.get());
    lb.setLayoutBreakType(LayoutBreak::LINE);
    const double w = 2.5 * spatium();
    const double lw = 0.3 * spatium();
    // Fractions of the side, with y pointing down: the first three points go down and then left,
    // the other four close the arrow head, whose tip is at (.25, .6).
    const std::vector<std::pair<bool, QPointF>> arrow {
        { true, { .8, .3 } }, { false, { .8, .6 } }, { false, { .3, .6 } },
        { true, { .4, .5 } }, { false, { .25, .6 } }, { false, { .4, .7 } }, { false, { .4, .5 } },
    };
    const auto got = pathPoints(lb.symbolPath(), w);
    ASSERT_EQ(got.size(), arrow.size());
    for (size_t i = 0; i < arrow.size(); ++i) {
        EXPECT_EQ(got[i].first, arrow[i].first) << i;
        // The points were multiplied by w and divided again, so the last digits may differ from
        // the literals.
        EXPECT_NEAR(got[i].second.x(), arrow[i].second.x(), 1e-12) << i;
        EXPECT_NEAR(got[i].second.y(), arrow[i].second.y(), 1e-12) << i;
    }
    EXPECT_EQ(lb.framePath().boundingRect(), QRectF(0, 0, w, w));
    // The box is the square grown by the line width on each side. With a spatium of 1 it would run
    // from -0.3 to 2.8, a width of 3.1.
    EXPECT_EQ(lb.bbox(), QRectF(-lw, -lw, w + 2 * lw, w + 2 * lw));

    // each kind has its own symbol: count of moves and points
    const struct {
        LayoutBreak::Type type;
        int moves;
        int points;
    } kinds[] = {
        { LayoutBreak::PAGE, 2, 9 }, { LayoutBreak::SECTION, 2, 6 }, { LayoutBreak::NOBREAK, 3, 10 },
    };
    // The same break goes through all kinds, so the counts fit only if each change drops the
    // previous symbol first.
    for (const auto& k : kinds) {
        lb.setLayoutBreakType(k.type);
        const auto pts = pathPoints(lb.symbolPath(), w);
        EXPECT_EQ(int(pts.size()), k.points) << k.type;
        EXPECT_EQ(std::count_if(pts.begin(), pts.end(), [](const auto& p) { return p.first; }), k.moves) << k.type;
    }
}

TEST_F(LayoutBreakTest, ChangingTheKindRebuildsTheSymbolAndLaysOutEverything)
{
    LayoutBreak* lb = addBreak(m2, LayoutBreak::LINE);
    const QPainterPath lineSymbol = lb->symbolPath();
    // Marked by hand so that the check below can see setProperty() clear it.
    lb->setGenerated(true);
    // Clears the range recorded when the break was added, so the ticks below stem from
    // setProperty() alone.
    score->cmdState().reset();
    EXPECT_TRUE(lb->setProperty(Pid::LAYOUT_BREAK, int(LayoutBreak::SECTION)));
    EXPECT_EQ(lb->layoutBreakType(), LayoutBreak::SECTION);
    EXPECT_NE(lb->symbolPath(), lineSymbol);
    EXPECT_FALSE(lb->generated());
    // the whole score, not only from the break's measure on
    EXPECT_EQ(score->cmdState().startTick(), Fraction(0, 1));
    EXPECT_EQ(score->cmdState().endTick(), Fraction(2, 1));

    // so does a generic property
    score->cmdState().reset();
    lb->setGenerated(true);
    EXPECT_TRUE(lb->setProperty(Pid::VISIBLE, false));
    EXPECT_FALSE(lb->generated());
    EXPECT_EQ(score->cmdState().startTick(), Fraction(0, 1));

    // an unknown property is refused and changes nothing
    score->cmdState().reset();
    EXPECT_FALSE(lb->setProperty(Pid::PITCH, 60));
    // A start tick of -1 is what reset() leaves, so no layout was asked for.
    EXPECT_EQ(score->cmdState().startTick(), Fraction(-1, 1));
}

TEST_F(LayoutBreakTest, DroppingABreakOfAnotherKindReplacesItThroughUndo)
{
    LayoutBreak* line = addBreak(m1, LayoutBreak::LINE);
    EditData ed;
    LayoutBreak sameKind(score.get());
    sameKind.setLayoutBreakType(LayoutBreak::LINE);
    // A break of the kind already there is refused. It can live on the stack because it is never
    // dropped, while the page break below goes to the measure and has to be on the heap.
    ed.dropElement = &sameKind;
    EXPECT_FALSE(line->acceptDrop(ed));

    LayoutBreak* page = new LayoutBreak(score.get());
    page->setLayoutBreakType(LayoutBreak::PAGE);
    ed.dropElement = page;
    ASSERT_TRUE(line->acceptDrop(ed));
    // The drop runs inside a command, so removing the old break and adding the new one form a
    // single undo step.
    score->startCmd();
    EXPECT_EQ(line->drop(ed), page);
    score->endCmd();
    EXPECT_EQ(m1->el(), std::vector<Element*> { page });
    EXPECT_TRUE(m1->pageBreak());
    EXPECT_FALSE(m1->lineBreak());

    score->undoStack()->undo();
    // The comparison is by pointer: undo brings back the same object, so the replaced break must
    // stay alive while the undo stack can still restore it.
    EXPECT_EQ(m1->el(), std::vector<Element*> { line });
    EXPECT_TRUE(m1->lineBreak());
    EXPECT_FALSE(m1->pageBreak());
    score->undoStack()->redo();
    EXPECT_EQ(m1->el(), std::vector<Element*> { page });

    // a measure is no break
    Measure other(score.get());
    ed.dropElement = &other;
    EXPECT_FALSE(page->acceptDrop(ed));
}

TEST_F(LayoutBreakTest, DrawnOnScreenOnlyButTheBoxStays)
{
    LayoutBreak lb(score.get());
    lb.setLayoutBreakType(LayoutBreak::SECTION);
    const QRectF box = lb.bbox();
    EXPECT_TRUE(CvTest::inkedPixels(lb) > 0);

    // Printing and hiding unprintable elements each suppress the symbol on their own. Printing is
    // therefore switched off again before the second setting is tried.
    score->setPrinting(true);
    EXPECT_FALSE(CvTest::inkedPixels(lb) > 0);
    score->setPrinting(false);
    score->setShowUnprintable(false);
    EXPECT_FALSE(CvTest::inkedPixels(lb) > 0);
    EXPECT_EQ(lb.bbox(), box);
    score->setShowUnprintable(true);
    EXPECT_TRUE(CvTest::inkedPixels(lb) > 0);
}

TEST_F(LayoutBreakTest, ASpatiumChangeRescalesLineAndSquareButNotTheOffset)
{
    LayoutBreak* lb = addBreak(m1, LayoutBreak::PAGE);
    lb->setOffset(QPointF(5, 7));
    const double sp = spatium();
    // The style changes first, so the score already has the doubled spatium when the break is told
    // about it.
    score->style().set(Sid::spatium, 2 * sp);
    lb->spatiumChanged(sp, 2 * sp);
    EXPECT_DOUBLE_EQ(lb->lineWidth(), 0.3 * 2 * sp);
    EXPECT_EQ(lb->framePath().boundingRect(), QRectF(0, 0, 2.5 * 2 * sp, 2.5 * 2 * sp));
    EXPECT_DOUBLE_EQ(lb->bbox().width(), 2.5 * 2 * sp + 2 * 0.3 * 2 * sp);
    EXPECT_EQ(lb->offset(), QPointF(5, 7));
}

TEST_F(LayoutBreakTest, ACopyKeepsKindOptionsAndSymbol)
{
    LayoutBreak lb(score.get());
    lb.setLayoutBreakType(LayoutBreak::NOBREAK);
    lb.setStartWithLongNames(false);
    lb.setPause(1.25);
    std::unique_ptr<LayoutBreak> c(lb.clone());
    EXPECT_EQ(c->layoutBreakType(), LayoutBreak::NOBREAK);
    EXPECT_FALSE(c->startWithLongNames());
    EXPECT_TRUE(c->startWithMeasureOne());
    EXPECT_DOUBLE_EQ(c->pause(), 1.25);
    // Nothing is set or laid out on the copy, so its symbol and box have to come from the clone
    // itself.
    EXPECT_EQ(c->symbolPath(), lb.symbolPath());
    EXPECT_EQ(c->bbox(), lb.bbox());
}

}  // namespace tst_layoutbreak
