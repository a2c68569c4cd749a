/*
 * Runs named commands on a score of six measures and checks what they toggle: layout breaks,
 * visibility and style switches. Selection comes first, since the commands act on it, then run()
 * sends the name through Score::cmd, and the tests read back the result. breaks() turns the breaks
 * of the whole score into one string, so a comparison also catches a break that should not be
 * there.
 */
#include <gtest/gtest.h>

#include "edit/editdata.h"
#include "marks/layoutbreak.h"
#include "libcanzo/measurecmdfixture.h"
#include "spanners/slur.h"
#include "text/stafftext.h"
#include "undo/undo.h"

namespace tst_toggles {

using namespace CvTest;

class Toggles : public MeasureCmdFixture
{
protected:
    void SetUp() override
    {
        MeasureCmdFixture::SetUp();
        build(1, { Fraction(1, 1), Fraction(1, 1), Fraction(1, 1), Fraction(1, 1), Fraction(1, 1), Fraction(1, 1) });
    }

    // No begin() and end() here: the command makes its own undo step, which undo() then takes
    // back.
    void run(const char* name)
    {
        EditData ed;
        score->cmd(QString(name), ed);
    }

    // "n:L" / "n:P" / "n:S" for each measure (1-based) with a line, page or section break.
    std::string breaks() const
    {
        std::string s;
        int i = 1;
        for (Measure* m = score->firstMeasure(); m; m = m->nextMeasure(), ++i) {
            for (const auto& b : { std::make_pair(m->lineBreak(), 'L'), std::make_pair(m->pageBreak(), 'P'),
                                   std::make_pair(m->sectionBreak(), 'S') }) {
                if (b.first) {
                    s += (s.empty() ? "" : " ") + std::to_string(i) + ":" + b.second;
                }
            }
        }
        return s;
    }

    // Measures count from 1 and last is included. The range ends at the first chord-rest segment
    // of the measure after it, or at null when last is the final measure.
    void selectMeasures(int first, int last)
    {
        Measure* a = measure(first - 1);
        Measure* b = measure(last - 1)->nextMeasure();
        score->selection().setRange(a->first(SegmentType::ChordRest), b ? b->first(SegmentType::ChordRest) : nullptr,
                                    0, 1);
    }
};

TEST_F(Toggles, LineBreakReplacesAPageBreak)
{
    Measure* m = measure(1);
    begin();
    m->undoSetBreak(true, LayoutBreak::PAGE);
    end();
    score->select(m->findChordRest(m->tick(), 0));
    run("system-break");
    EXPECT_EQ(breaks(), "2:L");
    run("system-break");
    EXPECT_EQ(breaks(), "");
    // Two commands were run, so two undos lead back to the page break, which was set in a step of
    // its own.
    undo();
    undo();
    EXPECT_EQ(breaks(), "2:P");
}

// Over a range the break goes after its last measure and, when it spans
// several, after the measure before it.
TEST_F(Toggles, RangeTogglesBothEnds)
{
    selectMeasures(3, 5);
    run("page-break");
    // For measures 3 to 5 the breaks fall after 5 and after 2, so the selected music is set off at
    // both ends.
    EXPECT_EQ(breaks(), "2:P 5:P");
    selectMeasures(3, 5);
    run("page-break");
    EXPECT_EQ(breaks(), "");
    selectMeasures(4, 4);
    run("section-break");
    EXPECT_EQ(breaks(), "4:S");
}

TEST_F(Toggles, BreaksEveryFewMeasures)
{
    begin();
    measure(1)->undoSetBreak(true, LayoutBreak::LINE);
    measure(2)->undoSetBreak(true, LayoutBreak::PAGE);
    end();
    selectMeasures(1, 6);
    begin();
    score->addRemoveBreaks(2, false);
    // Counting in twos lands on 2, 4 and 6. Measure 2 has its line break already, 4 receives one,
    // and 6 is the last. The page break on 3 stays and does not shift the count.
    end();
    // a page break counts as a break; the last measure of the score gets none
    EXPECT_EQ(breaks(), "2:L 3:P 4:L");
    selectMeasures(1, 6);
    begin();
    score->addRemoveBreaks(0, false);
    end();
    // An interval of 0 takes out the line breaks and leaves the page break.
    EXPECT_EQ(breaks(), "3:P");
}

TEST_F(Toggles, VisibilityOncePerSpanner)
{
    Slur* slur = new Slur(score.get());
    slur->setTrack(0);
    slur->setTrack2(0);
    slur->setTick(Fraction(0, 1));
    slur->setTick2(Fraction(2, 1));
    score->addElement(slur);
    for (int i = 0; i < 2; ++i) {
        SlurSegment* ss = new SlurSegment(score.get());
        slur->add(ss);
    }
    StaffText* r = new StaffText(score.get());
    r->setTrack(0);
    measure(3)->first(SegmentType::ChordRest)->add(r);
    score->deselectAll();
    for (Element* e : { static_cast<Element*>(slur->spannerSegments()[0]),
                        static_cast<Element*>(slur->spannerSegments()[1]), static_cast<Element*>(r) }) {
        score->selection().add(e);
    }
    // Both segments of the slur are selected. Toggling once for each would hide the slur and show
    // it again, so it has to be handled once.
    run("toggle-visible");
    EXPECT_FALSE(slur->visible());
    EXPECT_FALSE(r->visible());
    undo();
    EXPECT_TRUE(slur->visible());

    score->deselectAll();
    score->selection().add(r);
    run("unset-visible");
    EXPECT_FALSE(r->visible());
    run("set-visible");
    EXPECT_TRUE(r->visible());
    EXPECT_TRUE(slur->visible());
}

TEST_F(Toggles, StyleSwitchesAreUndoable)
{
    const struct {
        const char* cmd;
        Sid id;
    } cases[] = {
        { "toggle-mmrest", Sid::createMultiMeasureRests },
        { "toggle-hide-empty", Sid::hideEmptyStaves },
        { "autoplace-enabled", Sid::autoplaceEnabled },
    };
    for (const auto& c : cases) {
        // The value is read first and compared with its opposite, so the test does not depend on
        // the style's defaults.
        const bool before = score->styleB(c.id);
        score->select(measure(0)->findChordRest(Fraction(0, 1), 0));
        run(c.cmd);
        EXPECT_EQ(score->styleB(c.id), !before) << c.cmd;
        undo();
        EXPECT_EQ(score->styleB(c.id), before) << c.cmd;
    }
    score->select(measure(0)->findChordRest(Fraction(0, 1), 0));
    run("toggle-mmrest");
    EXPECT_TRUE(score->selection().isNone());
}

}  // namespace tst_toggles
