/*
 * Builds systems by hand, without a full score layout, and checks how their staves are stacked and
 * how far apart two systems must be. The fixture fills the skylines that the system's element
 * layout would supply; layout2() then places the staves, and the distance, search and restore
 * checks work on that result. Parts, style values and spacers therefore have to be in place before
 * layout2(). The score and the systems are owned separately, and the systems are always dropped
 * first. Expected distances are mostly in spaces, scaled by sp where score units are compared.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

#include "frames/box.h"
#include "edit/editdata.h"
#include "frames/fbox.h"
#include "model/measure.h"
#include "model/page.h"
#include "model/part.h"
#include "libcanzo/roundtrip.h"
#include "model/score.h"
#include "libcanzo/scorefixture.h"
#include "marks/spacer.h"
#include "model/staff.h"
#include "model/system.h"
#include "marks/systemdivider.h"

namespace tst_system {

using namespace Cv;

// Staves stacked in a system and the distances between systems.
class SystemLayoutTest : public CvTest::ScoreFixture
{
protected:
    void SetUp() override
    {
        ScoreFixture::SetUp();
        sp = score->spatium();
    }
    void TearDown() override
    {
        // The systems refer to the score and its measures, so they go before the base class takes
        // the score down.
        systems.clear();
        ScoreFixture::TearDown();
    }

    // Parts of the given staff counts and one measure per system.
    void addParts(std::initializer_list<int> staves)
    {
        for (int n : staves) {
            addPart(n);
        }
    }

    // Call it after the parts are added: the number of staves is read here, once. The test keeps
    // ownership of the system, and the returned pointer stays good when the vector grows, since
    // only the smart pointers move.
    System* addSystem()
    {
        systems.emplace_back(new System(score.get()));
        System* s = systems.back().get();
        s->adjustStavesNumber(score->nstaves());
        // the staff lines, as the system's element layout enters them
        for (int i = 0; i < score->nstaves(); ++i) {
            // The rectangle runs from the top line down to the staff height, 4 spaces for five
            // lines, so the skyline of an otherwise empty staff ends at its bottom line.
            s->staff(i)->skyline().add(QRectF(0.0, 0.0, 400.0, score->staff(i)->height()));
        }
        Measure* m = appendMeasure();
        s->appendMeasure(m);
        m->setbbox(QRectF(0.0, 0.0, 400.0, 0.0));
        s->setbbox(QRectF(0.0, 0.0, 400.0, 0.0));
        return s;
    }

    // The gap is given in spaces. Type and track are set before the measure gets the spacer,
    // because add() files it by them.
    Spacer* addSpacer(Measure* m, int staffIdx, Spacer::Type t, double gap)
    {
        Spacer* s = new Spacer(score.get());
        s->setSpacerType(t);
        s->setTrack(staffIdx * VOICES);
        s->setGap(gap * sp);
        m->add(s);
        return s;
    }

    // For the next case of a table.
    void freshScore()
    {
        // The old systems go before the old score. Pointers to parts, staves or systems of an
        // earlier case are dead after this, and so are its style values, which each case has to
        // set again.
        systems.clear();
        score.reset(new MasterScore());
        sp = score->spatium();
    }

    void setStyleSp(Sid id, double v) { score->style().set(id, QVariant::fromValue(Spatium(v))); }

    // Something on the staff reaching down to y (spaces, staff coordinates).
    void reachDown(SysStaff* ss, double y) { ss->skyline().add(QRectF(0.0, 0.0, 400.0, y * sp)); }

    // In spaces.
    double staffY(const System* s, int i) const { return s->staff(i)->y() / sp; }

    double sp = 0.0;
    std::vector<std::unique_ptr<System>> systems;
};

TEST_F(SystemLayoutTest, AOneLineStaffBoxReachesTwoSpacesEachWay)
{
    addParts({ 1, 1 });
    score->staff(0)->setLines(Fraction(0, 1), 1);
    System* s = addSystem();
    s->layout2();
    const SysStaff* ss = s->staff(0);
    EXPECT_DOUBLE_EQ(ss->bbox().top(), -2.0 * sp);
    EXPECT_DOUBLE_EQ(ss->bbox().height(), 4.0 * sp);
    EXPECT_DOUBLE_EQ(ss->yOffset(), 2.0 * sp);
    EXPECT_DOUBLE_EQ(ss->y(), 0.0);
    // the staff has no height: the gap below starts at its line
    EXPECT_DOUBLE_EQ(staffY(s, 1), 6.5);
}

TEST_F(SystemLayoutTest, StavesAreTheirHeightPlusTheStyleGapApart)
{
    struct Case {
        const char* what;
        std::vector<int> parts;
        bool spread;
        double skylineReach;   // of the upper staff, 0 for none
        double distance;       // top line to top line, spaces
    };
    // Staves of one part use the first style distance and staves of different parts the second; 5
    // and 7 differ so that a mix-up shows. Vertical spread replaces both by 3.5. In the last case
    // the element reaches down to 14, and with the minimum of 0.5 that gives 14.5, more than the 4
    // + 7 = 11 of the style.
    const Case cases[] = {
        { "one part", { 2 }, false, 0.0, 4.0 + 5.0 },
        { "two parts", { 1, 1 }, false, 0.0, 4.0 + 7.0 },
        { "one part, vertical spread", { 2 }, true, 0.0, 4.0 + 3.5 },
        { "two parts, vertical spread", { 1, 1 }, true, 0.0, 4.0 + 3.5 },
        { "a low element pushes the next staff", { 1, 1 }, false, 14.0, 14.0 + 0.5 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshScore();
        setStyleSp(Sid::akkoladeDistance, 5.0);
        setStyleSp(Sid::staffDistance, 7.0);
        score->style().set(Sid::enableVerticalSpread, c.spread);
        for (int n : c.parts) {
            addPart(n);
        }
        System* s = addSystem();
        // The extra shape has to be in the skyline before layout2(), which compares the skylines
        // of neighbouring staves.
        if (c.skylineReach > 0.0) {
            reachDown(s->staff(0), c.skylineReach);
        }
        s->layout2();
        EXPECT_DOUBLE_EQ(staffY(s, 1), c.distance);
        // The system ends at the bottom line of its second staff, four spaces below that staff's
        // top line.
        EXPECT_DOUBLE_EQ(s->height(), (c.distance + 4.0) * sp);
    }
}

TEST_F(SystemLayoutTest, ADownSpacerBetweenStaves)
{
    struct Case {
        Spacer::Type type;
        double gap;
        double distance;
    };
    // the upper staff's skyline reaches 15 spaces down
    const Case cases[] = {
        { Spacer::Type::FIXED, 3.0, 4.0 + 3.0 },    // exact, despite the overlap
        { Spacer::Type::DOWN, 3.0, 15.0 + 0.5 },    // a lower bound only
        { Spacer::Type::DOWN, 14.0, 4.0 + 14.0 },
    };
    for (const Case& c : cases) {
        freshScore();
        addParts({ 1, 1 });
        System* s = addSystem();
        reachDown(s->staff(0), 15.0);
        addSpacer(s->firstMeasure(), 0, c.type, c.gap);
        s->layout2();
        EXPECT_DOUBLE_EQ(staffY(s, 1), c.distance) << int(c.type) << " " << c.gap;
    }
}

TEST_F(SystemLayoutTest, InContinuousLayoutAWidenedDistanceStays)
{
    for (LayoutMode mode : { LayoutMode::LINE, LayoutMode::PAGE }) {
        freshScore();
        score->setLayoutMode(mode);
        addParts({ 1, 1 });
        System* s = addSystem();
        reachDown(s->staff(0), 15.0);
        s->layout2();
        EXPECT_DOUBLE_EQ(staffY(s, 1), 15.5);
        // With the low element gone, page layout falls back to 4 + 6.5 = 10.5. In line mode the
        // 15.5 of the first pass is kept.
        s->staff(0)->skyline().clear();
        s->layout2();
        EXPECT_DOUBLE_EQ(staffY(s, 1), mode == LayoutMode::LINE ? 15.5 : 4.0 + 6.5) << int(mode);
    }
}

TEST_F(SystemLayoutTest, HiddenStavesAreSkipped)
{
    addParts({ 1, 1, 1 });
    System* s = addSystem();
    s->staff(1)->setShow(false);
    s->layout2();
    EXPECT_TRUE(s->staff(1)->bbox().isNull());
    // The distance is measured from staff 0, as if the hidden staff were not there.
    EXPECT_DOUBLE_EQ(staffY(s, 2), 4.0 + 6.5);
    EXPECT_EQ(s->nextVisibleStaff(0), 2);
    EXPECT_EQ(s->lastVisibleSysStaff(), 2);
}

TEST_F(SystemLayoutTest, SpacersBetweenSystems)
{
    struct Case {
        const char* what;
        Spacer::Type type;
        bool onUpper;    // down spacer on the upper system, else up spacer on the lower one
        double gap;
        double distance;
        bool fixed;
    };
    // Without a spacer the style asks for 8.5 spaces. Up and down spacers raise that only if they
    // are larger, so 12 counts. A fixed spacer gives its exact gap only on the upper system; above
    // the lower one it is a lower bound too, and 1 leaves the 8.5.
    const Case cases[] = {
        { "none", Spacer::Type::UP, false, 0.0, 8.5, false },
        { "fixed down on the upper: exact", Spacer::Type::FIXED, true, 1.0, 1.0, true },
        { "fixed above the lower: a lower bound", Spacer::Type::FIXED, false, 1.0, 8.5, false },
        { "fixed above the lower, wide", Spacer::Type::FIXED, false, 12.0, 12.0, false },
        { "up on the lower beyond the style", Spacer::Type::UP, false, 12.0, 12.0, false },
        { "down on the upper beyond the style", Spacer::Type::DOWN, true, 12.0, 12.0, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshScore();
        addParts({ 1 });
        System* s1 = addSystem();
        System* s2 = addSystem();
        // A gap of 0 stands for no spacer at all.
        if (c.gap > 0.0) {
            if (c.onUpper) {
                addSpacer(s1->firstMeasure(), 0, c.type, c.gap);
            } else {
                // in the up slot whatever its kind
                addSpacer(s2->firstMeasure(), 0, Spacer::Type::UP, c.gap)->setSpacerType(c.type);
            }
        }
        s1->layout2();
        s2->layout2();
        EXPECT_DOUBLE_EQ(s1->minDistance(s2), c.distance * sp);
        EXPECT_EQ(s1->hasFixedDownDistance(), c.fixed);
    }
}

TEST_F(SystemLayoutTest, SkylinesBetweenSystemsAddTheMinimumDistance)
{
    addParts({ 1 });
    System* s1 = addSystem();
    System* s2 = addSystem();
    reachDown(s1->staff(0), 16.0);
    s1->layout2();
    s2->layout2();
    // 12 spaces below the staff box, plus the minimum vertical distance
    EXPECT_DOUBLE_EQ(s1->minDistance(s2), 12.5 * sp);
    EXPECT_DOUBLE_EQ(s1->minBottom(), 12.0 * sp);
}

TEST_F(SystemLayoutTest, FrameSystems)
{
    addParts({ 1 });
    // The frame goes into the score's measure list and also into a system of its own. Its gaps are
    // in score units, not in spaces.
    auto frameSystem = [this](Box* b, double topGap, double bottomGap) {
        b->setTopGap(topGap);
        b->setBottomGap(bottomGap);
        score->measures()->add(b);
        systems.emplace_back(new System(score.get()));
        systems.back()->setbbox(QRectF(0.0, 0.0, 400.0, 0.0));
        systems.back()->appendMeasure(b);
        return systems.back().get();
    };
    System* upper = frameSystem(new VBox(score.get()), 7.0, 50.0);
    System* lower = frameSystem(new VBox(score.get()), 30.0, 11.0);
    // the lower frame's top gap and the upper frame's bottom gap
    EXPECT_DOUBLE_EQ(upper->minDistance(lower), 80.0);

    // a fretboard-diagram frame makes a frame system too
    FBox* fb = new FBox(score.get());
    System* fs = frameSystem(fb, 20.0, 40.0);
    EXPECT_EQ(fs->vbox(), fb);
    fs->layout2();
    // A frame system has no staves to stack; it takes over the box of its frame.
    EXPECT_EQ(fs->bbox(), fb->bbox());
    EXPECT_FALSE(fs->bbox().isEmpty());
    EXPECT_DOUBLE_EQ(lower->minDistance(fs), 20.0 + 11.0);
}

TEST_F(SystemLayoutTest, APositionBelongsToAStaffWithinTwoSpacesOfItsBox)
{
    addParts({ 1 });
    System* s = addSystem();
    s->layout2();
    s->setPos(0.0, 100.0);
    // With the system at y = 100, the staff box runs from 100 to 100 + 4 * sp. Two spaces of
    // margin accept positions from -2 to 6 spaces, and -1 means that no staff is near enough.
    EXPECT_EQ(s->y2staff(100.0 - 1.9 * sp), 0);
    EXPECT_EQ(s->y2staff(100.0 - 2.1 * sp), -1);
    EXPECT_EQ(s->y2staff(100.0 + 5.9 * sp), 0);
    EXPECT_EQ(s->y2staff(100.0 + 6.1 * sp), -1);
}

TEST_F(SystemLayoutTest, SearchStaffSharesTheGapOrGivesItToThePreferredStaff)
{
    addParts({ 1, 1 });
    System* s = addSystem();
    Page page(score.get());
    page.bbox() = QRectF(0.0, 0.0, 1000.0, 3000.0);
    // The search reads the page through the parent: its height of 3000 decides when a position
    // lies below the page.
    s->setParent(&page);
    s->layout2();
    // staff 0 ends at 4 sp, staff 1 begins at 10.5 sp
    const double y = 9.0 * sp;
    // The gap is split halfway, at (4 + 10.5) / 2 = 7.25 spaces, so 9 belongs to staff 1 and 5 to
    // staff 0. A preferred staff as second argument gets the gap next to it, whichever half the
    // position is in.
    EXPECT_EQ(s->searchStaff(y), 1);
    EXPECT_EQ(s->searchStaff(y, 0), 0);
    EXPECT_EQ(s->searchStaff(5.0 * sp), 0);
    EXPECT_EQ(s->searchStaff(5.0 * sp, 1), 1);
    // The result is the number of staves, one past the last index, so a caller must check it
    // before using it as a staff.
    EXPECT_EQ(s->searchStaff(3001.0), 2);   // below the page
    // The page lives on the stack and is gone before TearDown() deletes the system, which must not
    // keep it as its parent.
    s->setParent(nullptr);
}

TEST_F(SystemLayoutTest, RestoringReturnsToTheStackedState)
{
    addParts({ 1, 1 });
    System* s = addSystem();
    s->layout2();
    const QRectF box = s->staff(1)->bbox();
    // Moves the second staff and stretches the system, so that restoring has something to undo.
    s->staff(1)->setbbox(box.translated(0.0, 50.0));
    s->setbbox(QRectF(0.0, 0.0, 400.0, 1000.0));
    s->restoreLayout2();
    EXPECT_EQ(s->staff(1)->bbox(), box);
    // The second staff starts at 10.5 spaces and is 4 high, so the system is 14.5 high again, and
    // the measure 16.5.
    EXPECT_DOUBLE_EQ(s->height(), box.bottom());
    // the measure spans the staves plus a space each way
    EXPECT_DOUBLE_EQ(s->firstMeasure()->bbox().height(), box.bottom() + 2.0 * sp);
}

// Two measures lie side by side, 400 wide, each with segments at x = 0 and 200 for its first two
// quarters. snap() picks the measure first and then the nearest segment in it: x = 650 is 250
// inside the second measure, nearest to 200, hence 4/4 + 1/4 = 5/4.
TEST_F(SystemLayoutTest, SnapAsksTheMeasureUnderThePoint)
{
    addParts({ 1 });
    systems.emplace_back(new System(score.get()));
    System* s = systems.back().get();
    s->adjustStavesNumber(1);
    for (int i = 0; i < 2; ++i) {
        Measure* m = appendMeasure();
        s->appendMeasure(m);
        m->setPos(400.0 * i, 0.0);
        m->setbbox(QRectF(0.0, 0.0, 400.0, 100.0));
        for (int b = 0; b < 2; ++b) {
            m->getSegment(SegmentType::ChordRest, m->tick() + Fraction(b, 4))->setPos(200.0 * b, 0.0);
        }
    }
    s->setPos(0.0, 50.0);
    EXPECT_EQ(s->snap(Fraction(0, 1), QPointF(50.0, 0.0)), Fraction(0, 1));
    EXPECT_EQ(s->snap(Fraction(0, 1), QPointF(450.0, 0.0)), Fraction(4, 4));
    EXPECT_EQ(s->snap(Fraction(0, 1), QPointF(650.0, 0.0)), Fraction(5, 4));
    // right of every measure: the last one
    EXPECT_EQ(s->snap(Fraction(0, 1), QPointF(2000.0, 0.0)), Fraction(5, 4));
}

TEST_F(SystemLayoutTest, OnlyAMovedDividerIsWrittenAndReadBack)
{
    addParts({ 1 });
    System* s = addSystem();
    SystemDivider* left = new SystemDivider(score.get());
    // A generated divider is left out of the file as long as nobody has moved it. The drag of the
    // right one below is what gets it written.
    left->setGenerated(true);
    left->setDividerType(SystemDivider::Type::LEFT);
    s->add(left);
    SystemDivider* right = new SystemDivider(score.get());
    right->setGenerated(true);
    right->setDividerType(SystemDivider::Type::RIGHT);
    s->add(right);
    EXPECT_EQ(s->leftDivider(), left);
    EXPECT_EQ(s->rightDivider(), right);
    EditData ed;
    right->startDrag(ed);
    ed.delta = QPointF(10.0, 20.0);
    right->drag(ed);

    const QString doc = CvTest::writeElement(*s);
    EXPECT_TRUE(doc.startsWith("<System>")) << doc.toStdString();
    EXPECT_TRUE(doc.contains("type=\"right\"")) << doc.toStdString();
    EXPECT_FALSE(doc.contains("type=\"left\"")) << doc.toStdString();

    System back(score.get());
    CvTest::readElement(back, doc);
    EXPECT_EQ(back.leftDivider(), nullptr);
    ASSERT_NE(back.rightDivider(), nullptr);
    // The offset went through text, so it is compared with a small tolerance.
    EXPECT_NEAR(back.rightDivider()->offset().x(), right->offset().x(), 1e-4);
}

}  // namespace tst_system
