// The staff-type change marker: it edits the staff's own entry from its
// measure on, its icon, and a marker without a staff type.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "core/canzo.h"
#include "notes/rest.h"
#include "libcanzo/roundtrip.h"
#include "libcanzo/scorefixture.h"
#include "core/spatium.h"
#include "style/stafftype.h"
#include "marks/stafftypechange.h"

namespace tst_stafftypechange {

using namespace Cv;

// One staff with three measures: changes go into m2, so m1 shows the staff before the change and
// m3 shows that it carries on.
class StaffTypeChangeTest : public CvTest::ScoreFixture
{
protected:
    void SetUp() override
    {
        CvTest::ScoreFixture::SetUp();
        addPart(1);
        m1 = appendMeasure();
        m2 = appendMeasure();
        m3 = appendMeasure();
    }

    // The marker starts without a staff type and gets one when the measure takes it in. The track
    // is set before that, since it says which staff is meant.
    StaffTypeChange* markerIn(Measure* m)
    {
        StaffTypeChange* stc = new StaffTypeChange(score.get());
        stc->setTrack(0);
        m->add(stc);
        return stc;
    }

    // The inked runs down the middle column of the drawn icon.
    static int inkRunsDownTheMiddle(const StaffTypeChange& e)
    {
        QImage img(200, 200, QImage::Format_ARGB32);
        img.fill(Qt::transparent);
        {
            // The painter lives in its own block so that it has finished with the image before the
            // pixels are read. The shift by 20 pixels leaves room for ink left of or above the
            // origin.
            QPainter p(&img);
            p.translate(20, 20);
            e.draw(&p);
        }
        int runs = 0;
        bool in = false;
        for (int y = 0; y < img.height(); ++y) {
            // The column lies 1.25 spaces right of the icon's origin, moved by the same 20 pixels
            // as the painter. Any alpha above zero counts, so faint antialiased edges are ink too.
            const bool ink = qAlpha(img.pixel(20 + int(1.25 * e.score()->spatium()), y)) != 0;
            // A run is counted only where ink follows a blank pixel, so a line several pixels
            // thick still counts once.
            runs += ink && !in;
            in = ink;
        }
        return runs;
    }

    Measure* m1 = nullptr;
    Measure* m2 = nullptr;
    Measure* m3 = nullptr;
};

TEST_F(StaffTypeChangeTest, LinesChangeTheStaffFromItsMeasureOn)
{
    StaffTypeChange* stc = markerIn(m2);
    ASSERT_NE(stc->staffType(), nullptr);
    EXPECT_EQ(stc->getProperty(Pid::LINES).toInt(), 5);
    // Setting the property on the marker writes to the staff's entry at m2. That is why the staff
    // reports 1 line at m2 and m3 but still 5 at m1.
    EXPECT_TRUE(stc->setProperty(Pid::LINES, 1));
    Staff* st = score->staff(0);
    EXPECT_EQ(st->lines(m1->tick()), 5);
    EXPECT_EQ(st->lines(m2->tick()), 1);
    EXPECT_EQ(st->lines(m3->tick()), 1);
    // Marker and staff share one object here rather than holding equal copies, so an edit through
    // either shows in both.
    EXPECT_EQ(stc->staffType(), st->staffType(m2->tick()));

    // Set through the marker in m2 and read at m3, which checks that later measures use the same
    // entry.
    EXPECT_TRUE(stc->setProperty(Pid::STAFF_YOFFSET, QVariant::fromValue(Spatium(1.5))));
    EXPECT_DOUBLE_EQ(st->staffType(m3->tick())->yoffset().val(), 1.5);
    // a value that does not convert is stored as 0
    EXPECT_TRUE(stc->setProperty(Pid::LINE_DISTANCE, QVariant(QString("wide"))));
    EXPECT_DOUBLE_EQ(st->staffType(m2->tick())->lineDistance().val(), 0.0);
}

// A marker read from a file brings its staff type; the measure installs it.
TEST_F(StaffTypeChangeTest, FileFormCarriesTheStaffType)
{
    StaffTypeChange* stc = markerIn(m2);
    stc->setProperty(Pid::LINES, 3);
    const QString doc = CvTest::writeElement(*stc);
    EXPECT_TRUE(doc.contains("<StaffType")) << doc.toStdString();

    StaffTypeChange* back = new StaffTypeChange(score.get());
    CvTest::readElement(*back, doc);
    // Before it joins a measure the marker already holds the type it read, so the 3 lines can be
    // checked without the staff.
    ASSERT_NE(back->staffType(), nullptr);
    EXPECT_EQ(back->staffType()->lines(), 3);
    back->setTrack(0);
    m3->add(back);
    // Once added, the marker points at the staff's own entry for m3, as a marker made in place
    // does.
    EXPECT_EQ(back->staffType(), score->staff(0)->staffType(m3->tick()));
    EXPECT_EQ(score->staff(0)->lines(m3->tick()), 3);
}

// The score saved and reopened changes its staff at the same measure, and
// saves the same document again.
TEST_F(StaffTypeChangeTest, ReopenedScoreKeepsTheChange)
{
    for (Measure* m : { m1, m2, m3 }) {
        Rest* r = new Rest(score.get(), TDuration(TDuration::DurationType::V_MEASURE));
        r->setTrack(0);
        // The whole-measure type names no length by itself, so the ticks come from the measure.
        r->setTicks(m->ticks());
        m->getSegment(SegmentType::ChordRest, m->tick())->add(r);
    }
    markerIn(m2)->setProperty(Pid::LINES, 3);
    const QByteArray doc = CvTest::savedDocument(score.get());
    ASSERT_TRUE(doc.contains("<StaffTypeChange>")) << doc.constData();

    MasterScore reopened;
    ASSERT_EQ(CvTest::loadDocument(&reopened, "change.cvcx", doc), ScoreFileError::NoError);
    Measure* r2 = reopened.firstMeasure()->nextMeasure();
    ASSERT_NE(r2, nullptr);
    // Counting the markers catches one that was lost as well as one that loading added a second
    // time.
    int changes = 0;
    for (Element* e : r2->el()) {
        changes += e->type() == ElementType::STAFF_TYPE_CHANGE;
    }
    EXPECT_EQ(changes, 1);
    // Three ticks are checked: the start of the score keeps 5 lines, the marked measure has 3, and
    // the tick where that measure ends still has 3.
    EXPECT_EQ(reopened.staff(0)->lines(Fraction(0, 1)), 5);
    EXPECT_EQ(reopened.staff(0)->lines(r2->tick()), 3);
    EXPECT_EQ(reopened.staff(0)->lines(r2->endTick()), 3);
    // A byte comparison also catches changes that the line counts miss, and the first difference
    // goes into the failure message.
    const QByteArray again = CvTest::savedDocument(&reopened);
    EXPECT_TRUE(again == doc) << qPrintable(CvTest::firstDifference(doc, again));
}

TEST_F(StaffTypeChangeTest, WithoutStaffTypeDefaultsAndRefusals)
{
    // This marker never joins a measure, so its staff type stays null and reads must answer with
    // defaults.
    StaffTypeChange stc(score.get());
    EXPECT_EQ(stc.getProperty(Pid::LINES).toInt(), 5);
    EXPECT_EQ(stc.getProperty(Pid::STAFF_SHOW_BARLINES).toBool(), true);
    EXPECT_DOUBLE_EQ(stc.getProperty(Pid::LINE_DISTANCE).value<Spatium>().val(), 1.0);
    // With no staff type to write to, staff properties are refused by returning false. VISIBLE
    // belongs to the element itself and is still accepted.
    EXPECT_FALSE(stc.setProperty(Pid::LINES, 1));
    EXPECT_FALSE(stc.setProperty(Pid::MAG, 2.0));
    // other properties still work
    EXPECT_TRUE(stc.setProperty(Pid::VISIBLE, false));
    // Cloning has to cope with the null type and pass it on. The clone belongs to the caller,
    // hence the unique_ptr.
    std::unique_ptr<StaffTypeChange> copy(stc.clone());
    EXPECT_EQ(copy->staffType(), nullptr);
}

TEST_F(StaffTypeChangeTest, IconShowsUpToSixLines)
{
    struct Case {
        int lines;
        int runs;   // frame top and bottom included
    };
    // The frame gives 2 runs and the lines add at most 6: 1 line makes 3 runs, 5 lines make 7, and
    // 8 lines are cut to 6 and make 8.
    for (const Case& c : { Case { 1, 3 }, Case { 5, 7 }, Case { 8, 8 } }) {
        SCOPED_TRACE(c.lines);
        StaffTypeChange stc(score.get());
        StaffType t(StaffGroup::STANDARD, "x", "x", c.lines);
        stc.setStaffType(&t);
        stc.layout();
        EXPECT_EQ(inkRunsDownTheMiddle(stc), c.runs);
        // The type is declared after the marker and so is destroyed first. Detaching it here
        // leaves the marker no pointer to a dead object.
        stc.setStaffType(nullptr);
    }

    // invisible lines: frame only
    StaffTypeChange stc(score.get());
    StaffType t;
    t.setInvisible(true);
    stc.setStaffType(&t);
    EXPECT_EQ(inkRunsDownTheMiddle(stc), 2);
    // nothing when printing
    score->setPrinting(true);
    // The score is asked at drawing time, so the same marker that showed its frame a moment ago
    // now leaves no ink at all, frame included.
    EXPECT_EQ(inkRunsDownTheMiddle(stc), 0);
    score->setPrinting(false);
    stc.setStaffType(nullptr);
}

TEST_F(StaffTypeChangeTest, OneLineSitsInTheMiddleOfTheIcon)
{
    StaffTypeChange stc(score.get());
    StaffType t(StaffGroup::PERCUSSION, "x", "x", 1);
    stc.setStaffType(&t);
    QImage img(200, 200, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    {
        QPainter p(&img);
        p.translate(20, 20);
        stc.draw(&p);
    }
    const double sp = score->spatium();
    // Ink is expected 1.25 spaces down and none at 0.8 or 1.7, so the single line is centred and
    // does not sit where an outer line of a fuller staff might.
    EXPECT_NE(qAlpha(img.pixel(20 + int(sp), 20 + int(1.25 * sp))), 0);
    EXPECT_EQ(qAlpha(img.pixel(20 + int(sp), 20 + int(0.8 * sp))), 0);
    EXPECT_EQ(qAlpha(img.pixel(20 + int(sp), 20 + int(1.7 * sp))), 0);
    stc.setStaffType(nullptr);
}

}  // namespace tst_stafftypechange
