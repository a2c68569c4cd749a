// Finding what lies under a canvas point through the view interface: the
// page there, the elements in their order, and the one element.

#include <gtest/gtest.h>

#include "core/cantoviaview.h"
#include "marks/layoutbreak.h"
#include "model/measure.h"
#include "model/page.h"
#include "libcanzo/scorefixture.h"
#include "model/system.h"

namespace tst_hittest {

using namespace Cv;

// Two pages of 1000 x 1400 side by side, 100 apart, each with one system of
// one measure; breaks are put on the first measure.
class HitTest : public CvTest::ScoreFixture
{
protected:
    void SetUp() override
    {
        ScoreFixture::SetUp();
        addPart(1);
        for (int i = 0; i < 2; ++i) {
            Page* p = new Page(score.get());
            p->setNo(i);
            p->bbox() = QRectF(0, 0, 1000, 1400);
            p->setPos(1100.0 * i, 0);
            score->pages().append(p);
            Measure* m = appendMeasure();
            m->bbox() = QRectF(0, 0, 800, 200);
            System* s = new System(score.get());
            score->systems().append(s);
            p->appendSystem(s);
            s->setPos(100, 100);
            s->appendMeasure(m);
        }
        view.setScore(score.get());
    }

    Page* page(int i) const { return score->pages()[i]; }

    // A break on the first measure whose box is r (page coordinates) with stacking order z.
    LayoutBreak* addBreak(LayoutBreak::Type t, const QRectF& r, int z)
    {
        LayoutBreak* lb = new LayoutBreak(score.get());
        lb->setLayoutBreakType(t);
        score->firstMeasure()->add(lb);
        lb->setPos(r.topLeft() - QPointF(100, 100));
        lb->setbbox(QRectF(QPointF(), r.size()));
        lb->setZ(z);
        return lb;
    }

    CantoviaView view;
};

TEST_F(HitTest, ThePageAtAPoint)
{
    const struct {
        QPointF p;
        int page;   // -1: none
    } cases[] = {
        { { 10, 10 }, 0 }, { { 1000, 1400 }, 0 },   // edges count
        { { 1050, 100 }, -1 },                        // between the pages
        { { 1100, 0 }, 1 }, { { 2099, 700 }, 1 },
        { { 500, 1500 }, -1 }, { { -1, 10 }, -1 },
    };
    for (const auto& c : cases) {
        Page* expected = c.page < 0 ? nullptr : page(c.page);
        EXPECT_EQ(view.point2page(c.p), expected) << c.p.x() << "," << c.p.y();
    }
    EXPECT_TRUE(view.elementsAt(QPointF(1050, 100)).isEmpty());
    EXPECT_EQ(view.elementAt(QPointF(1050, 100)), nullptr);
}

TEST_F(HitTest, InContinuousModeEveryPointIsOnTheFirstPage)
{
    score->setLayoutMode(LayoutMode::LINE);
    for (const QPointF& p : { QPointF(1050, 100), QPointF(5000, -300), QPointF(1500, 700) }) {
        EXPECT_EQ(view.point2page(p), page(0)) << p.x() << "," << p.y();
    }
    const QList<Page*> pages = score->pages();
    score->pages().clear();
    EXPECT_EQ(view.point2page(QPointF(10, 10)), nullptr);
    EXPECT_TRUE(view.elementsAt(QPointF(10, 10)).isEmpty());
    score->pages() = pages;
}

TEST_F(HitTest, OnEmptyPaperOnlyThePageIsFound)
{
    const QPointF p(1100 + 500, 1000);
    EXPECT_EQ(view.elementsAt(p), QList<Element*> { page(1) });
    EXPECT_EQ(view.elementAt(p), nullptr);
}

TEST_F(HitTest, OverlappingElementsComeFromTheBackToTheFront)
{
    LayoutBreak* front = addBreak(LayoutBreak::LINE, QRectF(200, 200, 50, 50), 900);
    LayoutBreak* back = addBreak(LayoutBreak::PAGE, QRectF(220, 220, 50, 50), 100);
    LayoutBreak* apart = addBreak(LayoutBreak::SECTION, QRectF(400, 400, 50, 50), 50);
    const QPointF both(230, 230);
    EXPECT_EQ(view.elementsAt(both), (QList<Element*> { back, front, page(0) }));
    EXPECT_EQ(view.elementAt(both), back);
    // the other order of stacking
    front->setZ(10);
    EXPECT_EQ(view.elementAt(both), front);
    EXPECT_EQ(view.elementAt(QPointF(410, 410)), apart);
    EXPECT_EQ(view.elementAt(QPointF(205, 205)), front);
    // the canvas point of the second page is taken relative to it
    EXPECT_EQ(view.elementsAt(QPointF(1100 + 230, 230)), QList<Element*> { page(1) });
}

TEST_F(HitTest, SelectableElementsComeBeforeTheOthers)
{
    LayoutBreak a(score.get());
    LayoutBreak b(score.get());
    a.setZ(500);
    b.setZ(100);
    EXPECT_TRUE(selectableZLess(&b, &a));
    EXPECT_FALSE(selectableZLess(&a, &b));
    EXPECT_FALSE(selectableZLess(&a, &a));
    b.setFlag(ElementFlag::NOT_SELECTABLE, true);
    EXPECT_TRUE(selectableZLess(&a, &b));
    EXPECT_FALSE(selectableZLess(&b, &a));
    EXPECT_FALSE(selectableZLess(&b, page(0)));
    EXPECT_FALSE(selectableZLess(page(0), &b));
}

}  // namespace tst_hittest
