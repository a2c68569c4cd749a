// Gathering measures into systems: where lines break, how the width is
// spread, beams cut at the line end, headers after frames, and which staves
// a system shows.

#include <gtest/gtest.h>

#include "marks/bracket.h"
#include "marks/bracketitem.h"
#include "core/canzo.h"
#include "frames/hbox.h"
#include "libcanzo/layoutfixture.h"

namespace tst_systemcollect {

using namespace Cv;
using namespace CvTest;
using DT = TDuration::DurationType;
using Mode = Beam::Mode;

// Builds small scores measure by measure, gathers them into systems at a chosen line width and
// checks where the lines break and what each system holds. A test builds staves, appends chords,
// sets styles and the line width, and then runs collect(), whose result it reads from the returned
// systems, the score or strings such as "1 2|3 4". Widths are mostly derived from a first run on a
// very long line, so the tests depend on proportions and not on absolute sizes. The score and its
// styles are shared by the helpers, so a width set by one stays until the next call.
class SystemCollectTest : public LayoutFixture
{
protected:
    // n measures of four quarters.
    void quarters(int n)
    {
        for (int i = 0; i < 4 * n; ++i) {
            chord(DT::V_QUARTER);
        }
    }

    // Takes the width in the units of System::width(); the style holds it divided by DPI.
    void setLineWidth(double w) { score->style().set(Sid::pagePrintableWidth, w / DPI); }

    // Widths on one unjustified line: the left margin, the first measure
    // (with its header) and a later one.
    struct Natural {
        double margin;
        double first;
        double later;
    };
    // Leaves the line width at 1e6 and the score gathered at that width, so a caller sets its own
    // width and collects again afterwards. With a single measure, later is 0.
    Natural natural()
    {
        setLineWidth(1e6);
        const bool old = Canzo::noHorizontalStretch;
        Canzo::noHorizontalStretch = true;
        std::vector<System*> sl = collect();
        Canzo::noHorizontalStretch = old;
        const Measure* m1 = score->firstMeasure();
        return { sl.front()->leftMargin(), m1->width(), m1->nextMeasure() ? m1->nextMeasure()->width() : 0.0 };
    }
};

TEST_F(SystemCollectTest, AShortLastLineIsStretchedByAtMostItsOwnWidth)
{
    // The line gains the smaller of its natural width and half the free space, unless fill is over
    // the limit. For 0.25 that is min(0.25, 0.375), giving 0.5; for 0.6 it is min(0.6, 0.2),
    // giving 0.8.
    struct Case {
        double fill;    // natural width of the line / line width
        double limit;   // lastSystemFillLimit
        double result;  // width reached / line width
    };
    const Case cases[] = {
        { 0.25, 0.3, 0.5 },   // twice its width
        { 0.35, 0.3, 1.0 },   // over the limit: the full width
        { 0.6, 0.7, 0.8 },    // half the free space is less than its width
        { 0.25, 0.0, 1.0 },   // no limit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fill << " limit " << c.limit);
        fresh();
        build();
        quarters(2);
        score->style().set(Sid::lastSystemFillLimit, c.limit);
        setLineWidth(1e6);
        // The flag is global: left on, it would keep the second collect() below from stretching
        // the line at all.
        const bool old = Canzo::noHorizontalStretch;
        Canzo::noHorizontalStretch = true;
        const double w = collect().front()->width();
        Canzo::noHorizontalStretch = old;

        // Dividing the measured width by the fill makes the ratio exact: at 0.25 the line is four
        // times as long as its content.
        const double line = w / c.fill;
        setLineWidth(line);
        std::vector<System*> sl = collect();
        ASSERT_EQ(sl.size(), 1U);
        EXPECT_NEAR(sl.front()->width() / line, c.result, 1e-6);
        const Measure* m2 = score->firstMeasure()->nextMeasure();
        EXPECT_NEAR(m2->x() + m2->width(), sl.front()->width(), 1e-6) << "the measures fill the line";
    }
}

TEST_F(SystemCollectTest, MeasuresBreakAtTheLineWidthAndNoBreakKeepsTwoTogether)
{
    build();
    quarters(4);
    // every line starts at the same margin
    score->style().set(Sid::enableIndentationOnFirstSystem, false);
    const Natural n = natural();
    ASSERT_GT(n.later, 0.0);
    // two measures fit on a line, three do not
    setLineWidth(n.margin + n.first + 1.5 * n.later);
    // Three measures would need the margin, the first and twice a later one, half a later measure
    // more than there is.
    collect();
    EXPECT_EQ(lines(), "1 2|3 4");

    Measure* m2 = score->firstMeasure()->nextMeasure();
    // Measure 3 does not fit after 1 and 2, and the line may not end after 2, so 2 moves down with
    // it.
    m2->setNoBreak(true);
    collect();
    EXPECT_EQ(lines(), "1|2 3|4");
    // the measure taken back is not moved or numbered twice
    int i = 0;
    for (const Measure* m = score->firstMeasure(); m; m = m->nextMeasure(), ++i) {
        EXPECT_EQ(m->tick(), Fraction(i, 1)) << i;
        EXPECT_EQ(m->no(), i);
    }
    // Catches a measure lost from the chain, which the loop alone would pass over.
    EXPECT_EQ(i, 4);
}

TEST_F(SystemCollectTest, AMeasureWiderThanTheLineStandsAloneSqueezedIntoIt)
{
    build();
    quarters(3);
    const Natural n = natural();
    setLineWidth(0.5 * n.later);
    std::vector<System*> sl = collect();
    EXPECT_EQ(lines(), "1|2|3");
    for (const System* s : sl) {
        EXPECT_LE(s->width(), 0.5 * n.later + 1e-6) << "the line overflows";
        const MeasureBase* m = s->measures().front();
        EXPECT_LE(m->x() + m->width(), 0.5 * n.later + 1e-6);
    }
}

TEST_F(SystemCollectTest, ABeamAcrossTheLineEndIsCut)
{
    // In the strings each character is one chord or rest, a letter names its beam and a dash means
    // no beam. A cut that leaves a single eighth on one side leaves it without a beam, hence
    // "-----|AA--".
    struct Case {
        const char* name;
        int before;   // eighths of the beam in the first measure
        int after;    // and in the second
        const char* joined;
        const char* cut;
    };
    const Case cases[] = {
        { "two and two", 2, 2, "---AA|AA--", "---AA|BB--" },
        { "one before", 1, 2, "----A|AA--", "-----|AA--" },
        { "one after", 2, 1, "---AA|A---", "---AA|----" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        build();
        chord(DT::V_QUARTER);
        chord(DT::V_QUARTER);
        chord(DT::V_QUARTER);
        if (c.before == 1) {
            chord(DT::V_EIGHTH, Mode::NONE);
            chord(DT::V_EIGHTH, Mode::BEGIN);
        } else {
            chord(DT::V_EIGHTH);
            chord(DT::V_EIGHTH);
        }
        // MID carries the beam over the bar line, which is what the line break then has to cut.
        chord(DT::V_EIGHTH, Mode::MID);
        if (c.after == 2) {
            chord(DT::V_EIGHTH);
        } else {
            chord(DT::V_EIGHTH, Mode::NONE);
        }
        chord(DT::V_QUARTER);
        chord(DT::V_HALF);
        // Also leaves both measures on one line, which the two checks that follow rely on.
        const Natural n = natural();
        EXPECT_EQ(lines(), "1 2");
        EXPECT_EQ(beams(), c.joined);

        setLineWidth(n.margin + n.first + 0.5 * n.later);
        collect();
        EXPECT_EQ(lines(), "1|2");
        EXPECT_EQ(beams(), c.cut);
    }
}

TEST_F(SystemCollectTest, AFrameWithHeaderGivesTheNextMeasureHeaderAndBrackets)
{
    for (bool header : { true, false }) {
        SCOPED_TRACE(header);
        fresh();
        build(2);
        score->staff(0)->setBracketType(0, BracketType::BRACE);
        score->staff(0)->setBracketSpan(0, 2);
        quarters(2);
        HBox* box = new HBox(score.get());
        box->setCreateSystemHeader(header);
        score->addMeasure(box, score->firstMeasure()->nextMeasure());
        // Wide enough for everything on one line, so a header at the second measure can only come
        // from the frame.
        setLineWidth(1e5);
        collect();
        ASSERT_EQ(lines(), "1 F 2");
        Measure* m2 = score->firstMeasure()->nextMeasure();
        EXPECT_EQ(m2->header(), header);
        int bracketsAtM2 = 0;
        // The brace at the start of the system is in this list too, so only brackets belonging to
        // the second measure are counted.
        for (const Bracket* b : score->systems().front()->brackets()) {
            bracketsAtM2 += b->measure() == m2;
        }
        EXPECT_EQ(bracketsAtM2, header ? 1 : 0);
        EXPECT_GE(m2->x(), box->x() + box->width() - box->topGap());
    }
}

TEST_F(SystemCollectTest, HiddenEmptyStavesKeepAStaffWithMovedChords)
{
    struct Case {
        const char* name;
        bool moved;      // one chord of the upper staff moved down
        bool hideStyle;  // the style hides empty staves
        bool lowerShown;
    };
    const Case cases[] = {
        { "moved chord", true, true, true },
        { "empty", false, true, false },
        { "style off", false, false, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        build(2);
        score->style().set(Sid::hideEmptyStaves, c.hideStyle);
        // The only system here is also the first, so with this style on nothing would be hidden.
        score->style().set(Sid::dontHideStavesInFirstSystem, false);
        Chord* first = chord(DT::V_QUARTER);
        chord(DT::V_QUARTER);
        chord(DT::V_HALF);
        if (c.moved) {
            // The chord keeps its track on the upper staff and is only drawn on the lower one,
            // which must count as not empty.
            first->setStaffMove(1);
        }
        setLineWidth(1e5);
        std::vector<System*> sl = collect();
        ASSERT_EQ(sl.size(), 1U);
        EXPECT_TRUE(sl.front()->staff(0)->show());
        EXPECT_EQ(sl.front()->staff(1)->show(), c.lowerShown);
    }
}

TEST_F(SystemCollectTest, ASystemNeverShowsNoStaff)
{
    build(2);
    // a measure with nothing but a rest on either staff
    Chord* c = chord(DT::V_WHOLE);
    // The segment is fetched while the chord still exists, and the chord is taken out before it is
    // deleted, so that the segment keeps no pointer to it.
    Segment* seg = c->segment();
    seg->remove(c);
    delete c;
    cursor.move(0, Fraction(0, 1));
    rest(DT::V_WHOLE);
    score->style().set(Sid::hideEmptyStaves, true);
    score->style().set(Sid::dontHideStavesInFirstSystem, false);
    setLineWidth(1e5);
    collect();
    System* s = score->systems().front();
    // Both staves are empty and the style would hide both; the upper one stays as the fallback.
    EXPECT_TRUE(s->staff(0)->show());
    EXPECT_FALSE(s->staff(1)->show());

    // Now the lower staff is shown in its own right, so the fallback is not needed and the upper
    // staff is hidden.
    score->staff(1)->setShowIfEmpty(true);
    collect();
    s = score->systems().front();
    EXPECT_FALSE(s->staff(0)->show());
    EXPECT_TRUE(s->staff(1)->show());
}

}  // namespace tst_systemcollect
