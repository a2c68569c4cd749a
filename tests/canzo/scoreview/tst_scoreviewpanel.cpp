// The continuous-view panel of a long score in the real window: when it
// shows, which measure's state it shows, and what it shows of each staff.

#include <gtest/gtest.h>

#include <QImage>

#include "core/canzo.h"
#include "scoreview/continuouspanel.h"
#include "model/page.h"
#include "viewroad.h"

namespace tst_scoreviewpanel {

using namespace Cv;
using namespace CvTest;

class ScoreViewPanel : public ViewRoad
{
protected:
    void openContinuous(const LongScore& spec, const QString& name = "panel.cvcx")
    {
        ASSERT_TRUE(open(spec, name));
        score->setLayoutMode(LayoutMode::LINE);
        score->masterScore()->setLayoutAll();
        score->update();
        view->setLogicalZoom(ZoomIndex::ZOOM_100, 1.0, QPointF());
        panel = view->panel();
        ASSERT_NE(panel, nullptr);
    }
    // Scrolls so that the canvas x lies at the view's left edge and paints.
    QImage showFrom(double x)
    {
        view->setOffset(-x * view->physicalZoomLevel(), 40.0 - score->pages().front()->pos().y());
        return view->grab().toImage();
    }
    // Scrolls so that the panel's right edge falls into measure n, and paints.
    QImage panelEdgeAt(int n)
    {
        showFrom(measure(n)->canvasPos().x() + 5.0 - panel->width());
        // the panel's width is found in a paint and used by the next one
        return showFrom(measure(n)->canvasPos().x() + 5.0 - panel->width());
    }
    ContinuousPanel* panel = nullptr;
};

TEST_F(ScoreViewPanel, ShowsOnceTheStartHasScrolledAway)
{
    LongScore spec;
    openContinuous(spec);
    showFrom(measure(1)->canvasPos().x() - 30.0);
    EXPECT_FALSE(panel->visible()) << "the first measure's left edge is on screen";

    const QImage img = panelEdgeAt(10);
    ASSERT_TRUE(panel->visible());
    EXPECT_EQ(panel->shownTick(), measure(10)->tick());
    EXPECT_EQ(panel->measureNumber(), 10);
    const auto& staves = panel->shownStaves();
    ASSERT_EQ(staves.size(), 2u);
    EXPECT_EQ(staves[0].name, "Piano");
    EXPECT_DOUBLE_EQ(staves[0].nameY, -2.0 * score->spatium());
    EXPECT_EQ(staves[1].name, "") << "a part is named once";
    EXPECT_EQ(staves[0].clef, ClefType::G);
    EXPECT_EQ(staves[1].clef, ClefType::F);
    EXPECT_EQ(staves[0].timeSig, Fraction(4, 4));

    // drawn in the layout-break colour, at the view's left edge
    const QColor c = Canzo::layoutBreakColor;
    int coloured = 0;
    const int right = int(panel->width() * view->physicalZoomLevel());
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < right && x < img.width(); ++x) {
            const QColor px = img.pixelColor(x, y);
            coloured += qAbs(px.red() - c.red()) + qAbs(px.green() - c.green()) + qAbs(px.blue() - c.blue()) < 30;
        }
    }
    EXPECT_GT(coloured, 50);
}

TEST_F(ScoreViewPanel, AKeyChangeShowsWithItsMeasureAtTheEdge)
{
    LongScore spec;
    spec.keyChangeAt = 20;
    openContinuous(spec);
    panelEdgeAt(19);
    ASSERT_TRUE(panel->visible());
    EXPECT_EQ(panel->shownTick(), measure(19)->tick());
    ASSERT_FALSE(panel->shownStaves().empty());
    EXPECT_EQ(panel->shownStaves()[0].key, 0);
    panelEdgeAt(20);
    EXPECT_EQ(panel->shownTick(), measure(20)->tick());
    ASSERT_FALSE(panel->shownStaves().empty());
    EXPECT_EQ(panel->shownStaves()[0].key, 3);
    EXPECT_EQ(panel->shownStaves()[1].key, 3);
}

TEST_F(ScoreViewPanel, NamesAndWidths)
{
    const struct {
        const char* what;
        QString longName, shortName;
        QString shown;
    } cases[] = {
        { "long name", "Piano", "Pno.", "Piano" },
        { "short name when the long one is empty", "", "Pno.", "Pno." },
        { "a long name", "Pianoforte for four hands and more", "Pno.", "Pianoforte for four hands and more" },
    };
    double header[3] = { 0.0, 0.0, 0.0 };
    double width[3] = { 0.0, 0.0, 0.0 };
    int n = 0;
    for (const auto& c : cases) {
        LongScore spec;
        spec.longName = c.longName;
        spec.shortName = c.shortName;
        openContinuous(spec, QString("names%1.cvcx").arg(n));
        panelEdgeAt(12);
        ASSERT_TRUE(panel->visible()) << c.what;
        ASSERT_FALSE(panel->shownStaves().empty()) << c.what;
        EXPECT_EQ(panel->shownStaves()[0].name, c.shown) << c.what;
        EXPECT_DOUBLE_EQ(panel->width(), std::max(panel->headerWidth(), panel->labelWidth())) << c.what;
        EXPECT_EQ(int(panel->rect().width()), int(panel->width())) << c.what;
        header[n] = panel->headerWidth();
        width[n] = panel->width();
        ++n;
    }
    // the long name widens the panel, the background keeps the header's width
    EXPECT_GT(width[2], width[0] + 100.0);
    EXPECT_DOUBLE_EQ(header[2], header[0]);
    EXPECT_LT(width[1], width[0]) << "the short name is shorter";
}

}  // namespace tst_scoreviewpanel
