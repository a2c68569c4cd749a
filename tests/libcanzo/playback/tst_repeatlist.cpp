// The playback order of measures: repeats, voltas, jumps, markers and
// sections unwound into runs, and the conversions between score ticks,
// unrolled ticks and seconds.

#include <gtest/gtest.h>

#include "text/jump.h"
#include "marks/layoutbreak.h"
#include "text/marker.h"
#include "playback/repeatlist.h"
#include "libcanzo/scorefixture.h"
#include "maps/tempomap.h"
#include "frames/vbox.h"
#include "spanners/volta.h"

namespace tst_repeatlist {

using namespace Cv;

// Declared ahead because UnwindCase::build takes a pointer to the fixture, while the fixture has
// an overload of unwound() that reads the whole UnwindCase. A pointer is all the struct needs.
class RepeatListTest;

// A score of some measures, what is put into it, and the runs it plays.
struct UnwindCase {
    const char* name;
    int measures;
    // Runs after the measures have been appended, so its lambda can refer to the letters from A up
    // to the case's measure count and no further. The lambdas stand outside the fixture, so the
    // helpers they call must be public.
    std::function<void(RepeatListTest*)> build;
    // Compared character by character with the text from unwound(), blanks and pass numbers
    // included.
    const char* runs;
};

class RepeatListTest : public CvTest::ScoreFixture
{
public:
    // Measures named A, B, C ... of 4/4.
    void measures(int n)
    {
        addPart(1);
        for (int i = 0; i < n; ++i) {
            appendMeasure();
        }
    }

    // Walks on from the first measure, so 'C' takes two steps. The letter must belong to a measure
    // that exists, because the walk does not check for the end of the score.
    Measure* m(char name) const
    {
        Measure* mm = score->firstMeasure();
        for (char c = 'A'; c < name; ++c) {
            mm = mm->nextMeasure();
        }
        return mm;
    }

    // The count is kept on the measure with the end sign. Passing 0 for first leaves out the start
    // sign, which lets a case test an end repeat alone, or two end repeats that go back to one
    // start.
    void repeat(char first, char last, int count = 2)
    {
        if (first) {
            m(first)->setRepeatStart(true);
        }
        m(last)->setRepeatEnd(true);
        m(last)->setRepeatCount(count);
    }

    // The span reaches from the start of the first measure to the end of the last, so a volta on C
    // alone covers ticks 3840 to 5760. It is added to the score as a spanner, whereas jumps and
    // markers are added to their measure. Without a hook the volta is open.
    Volta* volta(char first, char last, std::vector<int> endings, bool hook)
    {
        Volta* v = new Volta(score.get());
        v->setTrack(0);
        v->setTick(m(first)->tick());
        v->setTick2(m(last)->endTick());
        v->setEndings(endings);
        v->setEndHookType(hook ? HookType::HOOK_90 : HookType::NONE);
        score->addSpanner(v);
        return v;
    }

    // The three strings are matched against marker labels, with "start" and "end" usable without
    // any marker. The track lets a case place the same jump once for each part.
    Jump* jump(char measure, const char* to, const char* until, const char* cont, bool playRepeats = false,
               int track = 0)
    {
        Jump* j = new Jump(score.get());
        j->setTrack(track);
        j->setJumpTo(to);
        j->setPlayUntil(until);
        j->setContinueAt(cont);
        j->setPlayRepeats(playRepeats);
        m(measure)->add(j);
        return j;
    }

    // A marker aligned by its text style: REPEAT_LEFT left, REPEAT_RIGHT right.
    Marker* marker(char measure, const char* label, Tid tid = Tid::REPEAT_LEFT, int track = 0)
    {
        Marker* mk = new Marker(score.get(), tid);
        mk->setTrack(track);
        mk->setLabel(label);
        m(measure)->add(mk);
        return mk;
    }

    // Takes a MeasureBase so that a frame can carry the break as well as a measure.
    void sectionBreak(MeasureBase* mb, double pause)
    {
        LayoutBreak* lb = new LayoutBreak(score.get());
        lb->setLayoutBreakType(LayoutBreak::SECTION);
        lb->setPause(pause);
        mb->add(lb);
    }

    // The runs of a new score built as the case says.
    std::string unwound(const UnwindCase& c)
    {
        // The test framework calls SetUp() once per test, but the tests loop over many cases.
        // Calling it again here keeps the marks of one case out of the next. Pointers into the
        // previous case's score must not be used after this.
        SetUp();
        measures(c.measures);
        c.build(this);
        return unwound();
    }

    // The runs as "[A B](1) [C](2)".
    std::string unwound(bool expand = true)
    {
        score->setExpandRepeats(expand);
        // A test may change the score between two calls, as SectionsCarryTheirPause does when it
        // adds an end repeat, so the list has to be unwound again before it is read.
        score->setPlaylistDirty();
        std::string s;
        for (const RepeatSegment* rs : *score->repeatList()) {
            s += s.empty() ? "[" : " [";
            for (const Measure* mm : rs->measures()) {
                // The letter comes from the measure's place in the score and not in the run, so a
                // repeated measure prints the same letter in each pass. Index 2 gives 'C'.
                s += char('A' + mm->measureIndex());
                s += mm == rs->lastMeasure() ? "" : " ";
            }
            s += "](" + std::to_string(rs->passNumber) + ")";
        }
        return s;
    }
};

TEST_F(RepeatListTest, RepeatsAndVoltas)
{
    // |: A | B (ending 1, closed) :| C (ending 2, open) ...
    const auto twoEndings = [](RepeatListTest* t) {
        // In pass 2 the volta on B does not apply, so B is skipped and the pass falls into two
        // runs, [A] and [C]. The same builder serves a score of four measures, where the open
        // volta lets the second run go on through D.
        t->repeat('A', 'B');
        t->volta('B', 'B', { 1 }, true);
        t->volta('C', 'C', { 2 }, false);
    };
    const UnwindCase cases[] = {
        { "no repeats", 3, [](RepeatListTest*) {}, "[A B C](1)" },
        { "|: A :| twice", 1, [](RepeatListTest* t) { t->repeat('A', 'A'); }, "[A](1) [A](2)" },
        { "|: A :| three times", 1, [](RepeatListTest* t) { t->repeat('A', 'A', 3); }, "[A](1) [A](2) [A](3)" },
        { "end repeat without start", 2, [](RepeatListTest* t) { t->repeat(0, 'B'); }, "[A B](1) [A B](2)" },
        { "two endings", 3, twoEndings, "[A B](1) [A](2) [C](2)" },
        { "two end repeats share a start", 2,
          [](RepeatListTest* t) {
              // A's end repeat is used up after pass 1. B's then sends the music back to the same
              // start as pass 3, in which A's is not taken again.
              t->repeat('A', 'A');
              t->repeat(0, 'B');
          },
          "[A](1) [A B](2) [A B](3)" },
        { "open volta runs to the section end", 4, twoEndings, "[A B](1) [A](2) [C D](2)" },
        { "nested endings: the common ending plays the first measure", 4,
          [](RepeatListTest* t) {
              // Pass 2 is allowed by the wide volta over B and C but not by the narrow one on B,
              // so just B drops out. The next case adds the two voltas in reverse and expects the
              // same runs, so the result must not depend on the order in which they were added.
              t->repeat('A', 'C');
              t->volta('B', 'C', { 1, 2 }, true);
              t->volta('B', 'B', { 1 }, true);
          },
          "[A B C](1) [A](2) [C D](2)" },
        { "nested endings, the other way round", 4,
          [](RepeatListTest* t) {
              t->repeat('A', 'C');
              t->volta('B', 'B', { 1 }, true);
              t->volta('B', 'C', { 1, 2 }, true);
          },
          "[A B C](1) [A](2) [C D](2)" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to come before the unexpanded check below: this overload builds the score, and the
        // other one reads the score left by it.
        EXPECT_EQ(unwound(c), c.runs);
        // without expanding, one run
        std::string flat = "[";
        for (int i = 0; i < c.measures; ++i) {
            flat += std::string(i ? " " : "") + char('A' + i);
        }
        EXPECT_EQ(unwound(false), flat + "](1)");
    }
}

TEST_F(RepeatListTest, Jumps)
{
    const UnwindCase cases[] = {
        { "D.C. al Fine", 3,
          [](RepeatListTest* t) {
              // The jump at C finds this label through its play-until text, so the second run
              // stops after B. The pass number stays 1 because a jump is not a repeat.
              t->marker('B', "fine", Tid::REPEAT_RIGHT);
              t->jump('C', "start", "fine", "");
          },
          "[A B C](1) [A B](1)" },
        { "D.S. al Coda", 6,
          [](RepeatListTest* t) {
              t->marker('B', "segno");
              t->marker('C', "coda", Tid::REPEAT_RIGHT);
              t->marker('E', "codab");
              // Three labels steer the path: back from D to the segno at B, on to the end of C
              // where "coda" stands, then over D to "codab" at E.
              t->jump('D', "segno", "coda", "codab");
          },
          "[A B C D](1) [B C](1) [E F](1)" },
        { "D.C. after a repeat, repeats not played again", 2,
          [](RepeatListTest* t) {
              // After the jump the repeat counts as already played, so A and B come in one run
              // that keeps pass 2. With playRepeats, as in the next case, the passes start again
              // at 1.
              t->repeat('A', 'A');
              t->jump('B', "start", "end", "");
          },
          "[A](1) [A B](2) [A B](2)" },
        { "D.C. after a repeat, repeats played again", 2,
          [](RepeatListTest* t) {
              t->repeat('A', 'A');
              t->jump('B', "start", "end", "", true);
          },
          "[A](1) [A B](2) [A](1) [A B](2)" },
        { "a jump inside a repeat waits for the last pass", 3,
          [](RepeatListTest* t) {
              t->repeat('A', 'B');
              t->marker('C', "fine");
              // Pass 1 ignores the jump and plays through B. Pass 2 takes it after A, and the run
              // that follows goes past B's end repeat without turning back, up to the end of C.
              t->jump('A', "start", "fine", "");
          },
          "[A B](1) [A](2) [A B C](2)" },
        // in pass 2 of 3 the jump stands in the volta's last ending
        { "a jump in the last ending is taken", 5,
          [](RepeatListTest* t) {
              // Pass 1 passes over the jump at B, and pass 2 takes it, since 2 is the highest
              // number of B's volta. C, the ending for pass 3, is therefore never reached.
              t->repeat('A', 'B', 3);
              t->volta('B', 'B', { 1, 2 }, true);
              t->volta('C', 'C', { 3 }, true);
              t->marker('D', "x");
              t->jump('B', "x", "", "");
          },
          "[A B](1) [A B](2) [D E](3)" },
        { "a jump to a missing label is not followed", 2, [](RepeatListTest* t) { t->jump('A', "nowhere", "", ""); },
          "[A B](1)" },
        // a skipped volta ending in the last measure, then a jump in that measure:
        // the run is already filed, none is left empty
        { "skipped volta before a jump", 2,
          [](RepeatListTest* t) {
              // Pass 2 plays A and skips B, yet B's jumps still count. The first has no target and
              // is passed over, the second goes back to the start, and B is skipped once more.
              t->repeat(0, 'B');
              t->volta('B', 'B', { 1 }, false);
              t->jump('B', "nowhere", "", "");
              t->jump('B', "start", "end", "");
          },
          "[A B](1) [A](2) [A](2)" },
        // files give each mark in every part: one mark of the score
        { "D.S. and segno of two parts", 3,
          [](RepeatListTest* t) {
              // If the two jumps counted separately, the second could send the music back once
              // more and add another [B C].
              for (int track : { 0, 4 }) {
                  t->marker('B', "segno", Tid::REPEAT_LEFT, track);
                  t->jump('C', "segno", "end", "", false, track);
              }
          },
          "[A B C](1) [B C](1)" },
        { "D.S. al Coda, to coda and coda of two parts", 6,
          [](RepeatListTest* t) {
              // The part on track 4 comes first here, so the outcome must not hang on which part's
              // marks were added first.
              for (int track : { 4, 0 }) {
                  t->marker('B', "segno", Tid::REPEAT_LEFT, track);
                  t->marker('C', "coda", Tid::REPEAT_RIGHT, track);
                  t->marker('E', "codab", Tid::REPEAT_LEFT, track);
                  t->jump('D', "segno", "coda", "codab", false, track);
              }
          },
          "[A B C D](1) [B C](1) [E F](1)" },
        { "D.C. al Fine and fine of two parts", 3,
          [](RepeatListTest* t) {
              for (int track : { 0, 4 }) {
                  t->marker('B', "fine", Tid::REPEAT_RIGHT, track);
                  t->jump('C', "start", "fine", "", false, track);
              }
          },
          "[A B C](1) [A B](1)" },
        { "two D.C. of two parts after a repeat", 2,
          [](RepeatListTest* t) {
              t->repeat('A', 'A');
              t->jump('B', "start", "end", "", false, 0);
              t->jump('B', "start", "end", "", false, 4);
          },
          "[A](1) [A B](2) [A B](2)" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(unwound(c), c.runs);
        // Looks at the runs themselves, as an addition to the text comparison. The list belongs to
        // the score that unwound(c) has just built.
        for (const RepeatSegment* rs : *score->repeatList()) {
            EXPECT_FALSE(rs->isEmpty());
        }
    }
}

// Within a measure markers stand before jumps, left, centre, right, whatever
// their order in the measure.
TEST_F(RepeatListTest, MarkerOrderInAMeasure)
{
    measures(2);
    // The marks are added in a deliberately mixed order. Marks of the same kind and alignment must
    // keep the order in which they were added, hence left1 before left2 and x before y.
    jump('A', "x", "", "");
    marker('A', "right", Tid::REPEAT_RIGHT);
    marker('A', "centre", Tid::TITLE);
    marker('A', "left1");
    marker('A', "left2");
    jump('A', "y", "", "");
    marker('A', "right2", Tid::REPEAT_RIGHT);
    score->setExpandRepeats(true);
    std::vector<QString> order;
    // Elements of other kinds are passed over. The kind decides which cast is valid, so it must be
    // tested before the element is read.
    for (const auto& e : score->repeatList()->sections().front()) {
        if (e->kind == RepeatListElementKind::JUMP) {
            order.push_back(static_cast<Jump*>(e->element)->jumpTo());
        } else if (e->kind == RepeatListElementKind::MARKER) {
            order.push_back(static_cast<Marker*>(e->element)->label());
        }
    }
    EXPECT_EQ(order, (std::vector<QString> { "left1", "left2", "centre", "right", "right2", "x", "y" }));
}

TEST_F(RepeatListTest, SectionsCarryTheirPause)
{
    measures(4);
    repeat('A', 'B');
    sectionBreak(m('B'), 2.5);
    sectionBreak(m('D'), 1.0);
    EXPECT_EQ(unwound(), "[A B](1) [A B](2) [C D](1)");
    const RepeatList* rl = score->repeatList();
    // Only the last run of a section carries its pause; otherwise the 2.5 seconds would also fall
    // between the two passes of A and B.
    EXPECT_EQ(rl->at(0)->sectionPause, 0.0);
    EXPECT_EQ(rl->at(1)->sectionPause, 2.5);
    EXPECT_EQ(rl->at(2)->sectionPause, 1.0);
    EXPECT_EQ(rl->sections().size(), 2u);
    // a repeat does not reach back into an earlier section
    m('D')->setRepeatEnd(true);
    // D has no start sign to go back to, so the repeat returns to C, the first measure of its
    // section. Pass numbers also begin again at 1 in each section.
    EXPECT_EQ(unwound(), "[A B](1) [A B](2) [C D](1) [C D](2)");
}

TEST_F(RepeatListTest, AFrameWithASectionBreakEndsTheSection)
{
    measures(2);
    VBox* frame = new VBox(score.get());
    frame->setTick(m('B')->tick());
    // Inserts the frame before B. It has B's tick and shows up in no run, but it is the last
    // element of the first section.
    score->addMeasure(frame, m('B'));
    sectionBreak(frame, 0.5);
    EXPECT_EQ(unwound(), "[A](1) [B](1)");
    EXPECT_EQ(score->repeatList()->front()->sectionPause, 0.5);
    EXPECT_EQ(score->repeatList()->sections().front().back()->element, frame);
}

// |: A :| B at two quarters a second: runs [A](1) at 0 and [A B](2) at 1920.
class RepeatListConversions : public RepeatListTest
{
protected:
    void SetUp() override
    {
        RepeatListTest::SetUp();
        measures(2);
        repeat('A', 'A');
        // Unwinds the list before the pointer to it is taken. A fatal failure here also keeps the
        // test body from running with rl still null.
        ASSERT_EQ(unwound(), "[A](1) [A B](2)");
        rl = score->repeatList();
    }

    RepeatList* rl = nullptr;
};

TEST_F(RepeatListConversions, RunsHaveTheirUnrolledStartsAndTimes)
{
    // A 4/4 measure has 1920 ticks, 480 to the quarter, and three measures are played: 3 * 1920 =
    // 5760.
    EXPECT_EQ(rl->ticks(), 5760);
    EXPECT_EQ(rl->at(1)->utick, 1920);
    EXPECT_EQ(rl->at(1)->tick, 0);
    EXPECT_EQ(rl->at(1)->len(), 3840);
    EXPECT_DOUBLE_EQ(rl->at(1)->utime, 2.0);
    // The offset is what must be added to score time to get played time. It equals utime here only
    // because the second run starts at score time 0.
    EXPECT_DOUBLE_EQ(rl->at(1)->timeOffset, 2.0);
}

TEST_F(RepeatListConversions, BoundaryGoesToTheLaterRunExceptForTheSegmentSearch)
{
    // 1920 is both the end of the first run and the start of the second. The conversion picks the
    // second, giving tick 0, while one tick earlier still lies in the first.
    EXPECT_EQ(rl->utick2tick(1920), 0);
    EXPECT_EQ(rl->utick2tick(1919), 1919);
    EXPECT_EQ(rl->utick2tick(3840), 1920);
    // the cursor left at the second run does not mislead an earlier value
    EXPECT_EQ(rl->utick2tick(100), 100);
    EXPECT_DOUBLE_EQ(rl->utick2utime(1920), 2.0);
    EXPECT_DOUBLE_EQ(rl->utick2utime(3840), 4.0);
    EXPECT_EQ(rl->utime2utick(2.0), 1920);
    // Two quarters a second are 960 ticks a second, so 5.0 s gives 4800.
    EXPECT_EQ(rl->utime2utick(5.0), 4800);
    EXPECT_EQ(rl->utime2utick(0.5), 480);
    // The search counts a run's end as part of that run, so 1920 finds the first run and 1921 the
    // second. Callers that need the later run at a boundary cannot rely on it.
    EXPECT_EQ(rl->findRepeatSegmentFromUTick(1920) - rl->begin(), 0);
    EXPECT_EQ(rl->findRepeatSegmentFromUTick(1921) - rl->begin(), 1);
    EXPECT_EQ(rl->findRepeatSegmentFromUTick(0) - rl->begin(), 0);
    EXPECT_EQ(rl->findRepeatSegmentFromUTick(5761), rl->end());
    // Values before the start are clamped to 0 and not carried on backwards.
    EXPECT_EQ(rl->utick2tick(-5), 0);
    EXPECT_EQ(rl->utime2utick(-1.0), 0);
}

TEST_F(RepeatListConversions, TickToUtickTakesTheFirstPass)
{
    EXPECT_EQ(rl->tick2utick(100), 100);
    // Tick 2000 lies in B, which only the second run plays, so that run's offset applies: 2000 +
    // 1920 = 3920. Tick 100 lies in both runs, and the first wins.
    EXPECT_EQ(rl->tick2utick(2000), 3920);
    // past the end: the last run's offset
    EXPECT_EQ(rl->tick2utick(9000), 10920);
}

TEST_F(RepeatListConversions, TempoChangesAreFollowed)
{
    score->tempomap()->setTempo(960, 4.0);
    // Refreshes the times of the existing runs after the tempo change. The test goes on using the
    // rl taken in SetUp().
    score->updateRepeatListTempo();
    // A lasts 1.0 s for two beats and 0.5 s for two at the new tempo
    EXPECT_DOUBLE_EQ(rl->at(1)->utime, 1.5);
    // The second pass goes through the same tempo change again: it starts at 1.5 s, and its first
    // two beats take 1.0 s.
    EXPECT_DOUBLE_EQ(rl->utick2utime(1920 + 960), 2.5);
    EXPECT_EQ(rl->utime2utick(2.5), 2880);
    // 2.0 s is 0.5 s into the second pass, still at the slower tempo: 1920 + 480 = 2400.
    EXPECT_EQ(rl->utime2utick(2.0), 2400);
}

TEST_F(RepeatListTest, EmptyScore)
{
    const RepeatList* rl = score->repeatList();
    EXPECT_TRUE(rl->empty());
    EXPECT_EQ(rl->ticks(), 0);
    // With no runs the two directions differ: an unrolled tick comes back unchanged, while a score
    // tick gives 0.
    EXPECT_EQ(rl->utick2tick(77), 77);
    EXPECT_EQ(rl->tick2utick(77), 0);
    EXPECT_EQ(rl->utick2utime(77), 0.0);
    EXPECT_EQ(rl->utime2utick(1.0), 0);
    EXPECT_EQ(rl->findRepeatSegmentFromUTick(0), rl->end());
}

TEST(RepeatSegmentTest, AddMeasuresExtendsAndCutsBack)
{
    MasterScore score;
    std::vector<Measure*> ms;
    for (int i = 0; i < 5; ++i) {
        Measure* mm = new Measure(&score);
        mm->setTick(Fraction(i, 1));
        mm->setTicks(Fraction(1, 1));
        score.addMeasure(mm, nullptr);
        ms.push_back(mm);
    }
    RepeatSegment s(2);
    EXPECT_EQ(s.len(), 0);
    s.addMeasure(nullptr);
    EXPECT_TRUE(s.isEmpty());
    s.addMeasure(ms[1]);
    // Adding the last measure again must have no effect; the comparison of measures() below would
    // show a second copy.
    s.addMeasure(ms[1]);
    EXPECT_EQ(s.tick, 1920);
    // Names only the new last measure; the run fills in ms[2] by itself. Given a measure it
    // already holds, as in the next call, it drops what follows that measure.
    s.addMeasures(ms[3]);
    EXPECT_EQ(s.measures(), (std::vector<Measure*> { ms[1], ms[2], ms[3] }));
    EXPECT_EQ(s.len(), 5760);
    s.addMeasures(ms[2]);
    EXPECT_EQ(s.measures(), (std::vector<Measure*> { ms[1], ms[2] }));
    EXPECT_TRUE(s.containsMeasure(ms[2]));
    EXPECT_FALSE(s.containsMeasure(ms[3]));
    s.popMeasure();
    s.popMeasure();
    // The run held two measures, so this third call meets an empty run and must leave it empty.
    s.popMeasure();
    EXPECT_TRUE(s.isEmpty());
    EXPECT_EQ(s.passNumber, 2);
}

}  // namespace tst_repeatlist
