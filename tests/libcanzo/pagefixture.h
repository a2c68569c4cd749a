#ifndef CV_TESTS_PAGEFIXTURE_H
#define CV_TESTS_PAGEFIXTURE_H

#include <initializer_list>
#include <memory>

#include "model/page.h"
#include "selectfixture.h"
#include "model/system.h"

namespace CvTest {

// The two measures of SelectFixture on one page (1000 x 3000); addSystem
// puts measures into a system row with three staves at 0, 100 and 200
// (40 high), each measure 400 wide.
class PageFixture : public SelectFixture
{
protected:
    void SetUp() override
    {
        SelectFixture::SetUp();
        page = new Cv::Page(score.get());
        page->bbox() = QRectF(0, 0, 1000, 3000);
        score->pages().append(page);
    }
    void TearDown() override
    {
        for (Cv::Page* p : score->pages()) {
            for (Cv::System* s : p->systems()) {
                s->setParent(nullptr);
            }
        }
        qDeleteAll(score->pages());
        score->pages().clear();
        SelectFixture::TearDown();
    }
    Cv::System* addSystem(double y, std::initializer_list<Cv::Measure*> ml, double x = 0)
    {
        Cv::System* s = new Cv::System(score.get());
        score->systems().append(s);
        page->systems().append(s);
        s->setParent(page);
        s->setPos(x, y);
        s->bbox() = QRectF(0, 0, 800, 240);
        s->addStaves(3);
        for (int i = 0; i < 3; ++i) {
            s->staff(i)->setbbox(QRectF(0, 100 * i, 800, 40));
        }
        for (Cv::Measure* m : ml) {
            s->appendMeasure(m);
            m->bbox() = QRectF(0, 0, 400, 240);
        }
        return s;
    }

    // Owned by the score's page list; a layout pass may replace it.
    Cv::Page* page = nullptr;
    Cv::System* sys = nullptr;
};

}  // namespace CvTest

#endif
