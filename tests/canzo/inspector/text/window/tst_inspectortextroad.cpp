// Text placement on a laid-out score of 40 measures: 20 staff texts put
// below their staves in one step, kept through saving and reopening; staff
// and system texts together, whose panel the dock rebuilds after the
// change, show the new offsets afterwards.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPointer>
#include <QToolButton>

#include "inspector/text/inspectorstafftext.h"
#include "inspector/offsetselect.h"
#include "model/measure.h"
#include "model/staff.h"
#include "model/system.h"
#include "inspector/window/textpanels.h"

namespace tst_inspectortextroad {

using namespace Cv;
using namespace CvTest;

// Drives the text inspector in a real window and checks its effect on the laid-out score.
// openWithTexts() builds and opens the score, showDock() and the selection bring up the panel, and
// choosing a placement in its combo box must move the selected texts. staffTexts() gathers the
// elements and below() judges them by geometry as well as by their flag. Events have to be
// processed after a change before the panel is looked at again, because the dock may have replaced
// it.
class InspectorTextRoad : public TextPanels
{
protected:
    // The long score with a staff text on the first beat of measures 1 to
    // 10 on both staves, and in measure 11 a system text.
    MasterScore* openWithTexts()
    {
        // Splitting at the start of a measure leaves everything before the first measure in
        // parts[0], so parts[i] is the body of the i-th measure, counted through both staves.
        QString xml = longScoreXml(LongScore());
        const QStringList parts = xml.split("<Measure><voice>");
        QString out = parts[0];
        for (int i = 1; i < parts.size(); ++i) {
            QString body = parts[i];
            // The second staff's measures follow the first's 40, so i = 41 gives m = 1 again and i
            // = 50 gives m = 10. The texts are therefore t1 to t10 and t41 to t50.
            const int m = (i - 1) % 40 + 1;
            if (m <= 10) {
                body.replace(body.indexOf("<Chord>"), 7,
                             QString("<StaffText><text>t%1</text></StaffText><Chord>").arg(i));
            } else if (m == 11 && i <= 40) {
                // Measure 11 comes up twice, at i = 11 and i = 51; the bound of 40 keeps the
                // system text to the first staff's copy.
                body.replace(body.indexOf("<Chord>"), 7, "<SystemText><text>sys</text></SystemText><Chord>");
            }
            out += "<Measure><voice>" + body;
        }
        score = openWritten("texts40.cvcx", out);
        if (score) {
            view = window->currentScoreView();
        }
        return score;
    }
    std::vector<Element*> staffTexts(Score* s) const
    {
        std::vector<Element*> texts;
        for (int m = 1; m <= 10; ++m) {
            // A segment's annotations cover both staves, so one pass over ten measures finds
            // twenty texts.
            for (Element* e : measure(m, s)->first(SegmentType::ChordRest)->annotations()) {
                if (e->type() == ElementType::STAFF_TEXT) {
                    texts.push_back(e);
                }
            }
        }
        return texts;
    }
    // Texts standing below their staff: their top under the staff's bottom line.
    static int below(const std::vector<Element*>& texts)
    {
        int n = 0;
        for (const Element* e : texts) {
            // The staff's position is relative to its system, so the system's page position is
            // added to compare with the text's page rectangle. y grows downwards: a larger top
            // lies lower.
            const System* sys = e->findMeasure()->system();
            const double staffBottom = sys->pagePos().y() + sys->staff(e->staffIdx())->y()
                                       + e->staff()->height();
            n += e->placeBelow() && e->pageBoundingRect().top() > staffBottom;
        }
        return n;
    }
};

TEST_F(InspectorTextRoad, TwentyStaffTextsGoBelowInOneStepAndStayThereThroughReopening)
{
    ASSERT_NE(openWithTexts(), nullptr);
    showDock();
    // These pointers are used again after the undo, which must act on the same elements.
    std::vector<Element*> texts = staffTexts(score);
    ASSERT_EQ(texts.size(), 20u);
    EXPECT_EQ(below(texts), 0);
    select(texts);
    auto p = panelAs<InspectorStaffText>();
    ASSERT_NE(p, nullptr) << panelClass();
    EXPECT_EQ(p->form().title->text(), "Staff Text");

    const int steps = undoCount();
    choose(p->form().placement, "Below");
    QApplication::processEvents();
    EXPECT_EQ(undoCount(), steps + 1);
    EXPECT_EQ(below(texts), 20);
    ASSERT_NE(panelAs<InspectorStaffText>(), nullptr);
    EXPECT_EQ(panelAs<InspectorStaffText>()->form().placement->currentText(), "Below");

    Score* reopened = reopen();
    ASSERT_NE(reopened, nullptr);
    const std::vector<Element*> back = staffTexts(reopened);
    ASSERT_EQ(back.size(), 20u);
    EXPECT_EQ(below(back), 20);

    getAction("undo")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(below(texts), 0);
    // below() is also 0 for a text flagged as below that does not lie under its staff, so the flag
    // is counted by itself.
    int above = 0;
    for (const Element* e : texts) {
        above += !e->placeBelow();
    }
    EXPECT_EQ(above, 20);
}

TEST_F(InspectorTextRoad, StaffAndSystemTextsTogetherShowTheNewOffsetsAfterPlacement)
{
    ASSERT_NE(openWithTexts(), nullptr);
    showDock();
    Element* staffText = staffTexts(score).front();
    Element* systemText = nullptr;
    for (Element* e : measure(11)->first(SegmentType::ChordRest)->annotations()) {
        if (e->type() == ElementType::SYSTEM_TEXT) {
            systemText = e;
        }
    }
    ASSERT_NE(systemText, nullptr);
    select({ staffText, systemText });
    // A QPointer turns null when its object is destroyed, which is how the test later sees that
    // this panel is gone.
    QPointer<InspectorStaffText> running = panelAs<InspectorStaffText>();
    ASSERT_NE(running, nullptr) << panelClass();
    EXPECT_EQ(running->form().title->text(), "Staff/System Text");
    const QPointF before = staffText->offset();

    choose(running->form().placement, "Below");
    EXPECT_TRUE(staffText->placeBelow());
    EXPECT_TRUE(systemText->placeBelow());
    EXPECT_NE(staffText->offset(), before) << "the style's offset below";
    // the dock rebuilt the mixed selection's panel once the change had ended
    QApplication::processEvents();
    EXPECT_TRUE(running.isNull());
    auto p = panelAs<InspectorStaffText>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->form().placement->currentText(), "Below");
    // The editor shows staff spaces while the element stores engine units, hence the division by
    // the spatium.
    const QPointF shownSp = p->elementForm().offset->offset();
    EXPECT_NEAR(shownSp.x(), staffText->offset().x() / score->spatium(), 0.01);
    EXPECT_NEAR(shownSp.y(), staffText->offset().y() / score->spatium(), 0.01);
}

}  // namespace tst_inspectortextroad
