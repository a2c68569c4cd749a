// Runs of empty measures shown as multi-measure rests: which measures form
// a run, what the rest carries over, and how undo takes it back.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "marks/barline.h"
#include "marks/fermata.h"
#include "signatures/keysigevent.h"
#include "layout/layoutcontext.h"
#include "libcanzo/measurecmdfixture.h"
#include "text/rehearsalmark.h"
#include "signatures/timesig.h"

namespace tst_mmrests {

using namespace Cv;
using namespace CvTest;

class MMRests : public MeasureCmdFixture
{
protected:
    // n empty 4/4 measures on `staves` one-staff parts; rests on, runs of at least `min`.
    void emptyScore(int n, int min = 2, int staves = 1)
    {
        SetUp();
        for (int i = 0; i < staves; ++i) {
            addPart(1);
        }
        for (int i = 0; i < n; ++i) {
            appendMeasure();
        }
        score->fixTicks();
        for (Measure* m = score->firstMeasure(); m; m = m->nextMeasure()) {
            for (int st = 0; st < staves; ++st) {
                putRest(score.get(), m->tick(), st * VOICES, DT::V_MEASURE);
            }
        }
        score->style().set(Sid::createMultiMeasureRests, true);
        score->style().set(Sid::minEmptyMeasures, min);
    }

    // One preparation pass; the measure bases it made current by number
    // from 1, a rest as "[first-last]".
    std::string pass()
    {
        LayoutContext lc(score.get());
        lc.nextMeasure = score->first();
        std::string out;
        for (score->getNextMeasure(lc); lc.currentMeasure; score->getNextMeasure(lc)) {
            const Measure* m = static_cast<const Measure*>(lc.currentMeasure);
            if (!out.empty()) {
                out += ' ';
            }
            out += m->mmRestCount() > 0 ? "[" + std::to_string(m->no() + 1) + "-"
                                              + std::to_string(m->no() + m->mmRestCount()) + "]"
                                        : std::to_string(m->no() + 1);
        }
        return out;
    }

    Segment* crSegment(int idx) { return measure(idx)->findSegmentR(SegmentType::ChordRest, Fraction(0, 1)); }

    // A whole note in place of the measure rest.
    Chord* fill(int idx, int track = 0)
    {
        Element* r = crSegment(idx)->element(track);
        crSegment(idx)->remove(r);
        delete r;
        return putChord(score.get(), measure(idx)->tick(), track, DT::V_WHOLE, { 60 });
    }

    RehearsalMark* mark(int idx)
    {
        RehearsalMark* r = new RehearsalMark(score.get());
        r->setXmlText("A");
        r->setTrack(0);
        crSegment(idx)->add(r);
        return r;
    }
};

TEST_F(MMRests, EmptyMeasuresBecomeOneRestWhenTheRunIsLongEnough)
{
    emptyScore(3, 2);
    EXPECT_EQ(pass(), "[1-3]");
    Measure* mmr = measure(0)->mmRest();
    ASSERT_NE(mmr, nullptr);
    EXPECT_EQ(mmr->mmRestCount(), 3);
    EXPECT_EQ(mmr->ticks(), Fraction(3, 1));
    EXPECT_EQ(measure(1)->mmRestCount(), -1);
    EXPECT_EQ(measure(2)->mmRestCount(), -1);
    EXPECT_EQ(mmr->next(), nullptr);
    EXPECT_EQ(voice(mmr, 0), "0:R 3m");

    emptyScore(3, 4);
    EXPECT_EQ(pass(), "1 2 3");
    EXPECT_EQ(measure(0)->mmRest(), nullptr);
}

TEST_F(MMRests, WhatBreaksARun)
{
    struct Case {
        const char* name;
        std::function<void()> edit;
        const char* expected;
    };
    const Case cases[] = {
        { "fermata", [this] {
              Fermata* f = new Fermata(score.get());
              f->setTrack(0);
              crSegment(1)->add(f);
          }, "1 2 [3-4]" },
        { "note on a shown staff", [this] {
              fill(1);
          }, "1 2 [3-4]" },
        { "note on a hidden staff", [this] {
              score->staff(1)->part()->setShow(false);
              fill(1, VOICES);
          }, "[1-4]" },
        { "mark on the second", [this] { mark(1); }, "1 [2-4]" },
        { "mark on the first", [this] { mark(0); }, "[1-4]" },
        { "time signature in measure 3", [this] {
              Segment* s = measure(2)->getSegmentR(SegmentType::TimeSig, Fraction(0, 1));
              for (int st = 0; st < 2; ++st) {
                  TimeSig* ts = new TimeSig(score.get());
                  ts->setSig(Fraction(4, 4));
                  ts->setTrack(st * VOICES);
                  s->add(ts);
              }
          }, "[1-2] [3-4]" },
        { "time signature at the start", [this] {
              Segment* s = measure(0)->getSegmentR(SegmentType::TimeSig, Fraction(0, 1));
              TimeSig* ts = new TimeSig(score.get());
              ts->setSig(Fraction(4, 4));
              ts->setTrack(0);
              s->add(ts);
          }, "[1-4]" },
        { "end repeat", [this] { measure(1)->setRepeatEnd(true); }, "[1-2] [3-4]" },
        { "double bar line", [this] {
              measure(1)->setEndBarLineType(BarLineType::DOUBLE, 0);
          }, "[1-2] [3-4]" },
        { "dashed bar line", [this] {
              measure(1)->setEndBarLineType(BarLineType::DASHED, 0);
          }, "[1-4]" },
        { "section break", [this] { measure(1)->setSectionBreak(true); }, "[1-2] [3-4]" },
        { "clef change between", [this] {
              putClef(measure(1), measure(2)->tick(), 0, ClefType::F);
          }, "[1-2] [3-4]" },
        { "irregular measure", [this] { measure(3)->setIrregular(true); }, "[1-3] 4" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        emptyScore(4, 2, 2);
        c.edit();
        EXPECT_EQ(pass(), c.expected);
    }
}

TEST_F(MMRests, AMarkOnTheFirstMeasureIsCarriedOverLinked)
{
    emptyScore(3);
    RehearsalMark* r = mark(0);
    pass();
    Segment* rs = measure(0)->mmRest()->findSegmentR(SegmentType::ChordRest, Fraction(0, 1));
    ASSERT_EQ(rs->annotations().size(), 1u);
    EXPECT_TRUE(rs->annotations()[0]->isLinked(r));
    // a second pass does not copy it again
    pass();
    EXPECT_EQ(rs->annotations().size(), 1u);
}

TEST_F(MMRests, ALongerRunReusesTheRestAndMovesItsEndBarLine)
{
    emptyScore(4);
    measure(1)->setEndBarLineType(BarLineType::NORMAL, 0);
    measure(3)->setEndBarLineType(BarLineType::END, 0);
    Chord* c = fill(2);
    EXPECT_EQ(pass(), "[1-2] 3 4");
    Measure* mmr = measure(0)->mmRest();
    ASSERT_NE(mmr, nullptr);
    Segment* bs = mmr->findSegmentR(SegmentType::EndBarLine, Fraction(2, 1));
    ASSERT_NE(bs, nullptr);

    crSegment(2)->remove(c);
    delete c;
    putRest(score.get(), measure(2)->tick(), 0, DT::V_MEASURE);
    EXPECT_EQ(pass(), "[1-4]");
    EXPECT_EQ(measure(0)->mmRest(), mmr);
    EXPECT_EQ(mmr->ticks(), Fraction(4, 1));
    EXPECT_EQ(bs->rtick(), Fraction(4, 1));
    ASSERT_NE(bs->element(0), nullptr);
    EXPECT_EQ(static_cast<BarLine*>(bs->element(0))->barLineType(), BarLineType::END);
    EXPECT_EQ(voice(mmr, 0), "0:R 4m");
}

// A run that starts inside an older one: the measure before the next run
// finds the new rest, not the old one.
TEST_F(MMRests, ARunSplitByAMarkGivesItsSecondHalfARestOfItsOwn)
{
    emptyScore(5);
    EXPECT_EQ(pass(), "[1-5]");
    mark(2);
    EXPECT_EQ(pass(), "[1-2] [3-5]");
    EXPECT_EQ(measure(2)->mmRestCount(), 0);
    ASSERT_NE(measure(2)->mmRest(), nullptr);
    EXPECT_EQ(measure(2)->mmRest()->mmRestCount(), 3);
    appendMeasure();
    EXPECT_EQ(score->lastMeasure()->prevMeasureMM(), measure(2)->mmRest());
}

TEST_F(MMRests, UndoingTheCommandThatEmptiedTheMeasuresRemovesTheRest)
{
    emptyScore(3);
    Chord* c = fill(1);
    EXPECT_EQ(pass(), "1 2 3");

    score->startCmd();
    score->undoRemoveElement(c);
    score->addRest(measure(1)->tick(), 0, TDuration(DT::V_MEASURE), nullptr);
    EXPECT_EQ(pass(), "[1-3]");
    score->endCmd();
    ASSERT_NE(measure(0)->mmRest(), nullptr);

    score->undoRedo(true, nullptr);
    EXPECT_EQ(measure(0)->mmRest(), nullptr);
    EXPECT_EQ(pass(), "1 2 3");
}

// A run's rest laid out at a line's end before a key change shows the new
// key after its bar line. When the run grows and shrinks again, that sign
// goes with the bar line to the rest's end, after it, where the next line
// end finds it and a line that goes on past the rest hides it.
TEST_F(MMRests, TheCourtesyKeySignatureOfARestGoesWithItsEndBarLine)
{
    emptyScore(4);
    KeySigEvent d;
    d.setKey(Key::D);
    score->staff(0)->setKey(measure(2)->tick(), d);
    Chord* c = fill(2);
    EXPECT_EQ(pass(), "[1-2] 3 4");
    Measure* mmr = measure(0)->mmRest();
    ASSERT_NE(mmr, nullptr);
    mmr->createEndBarLines(true);
    mmr->addSystemTrailer(mmr->nextMeasure());
    ASSERT_TRUE(mmr->trailer());
    // end bar line, then the courtesy key signature
    const std::string atTwo = "200@0 400@2 800@2";
    EXPECT_EQ(segments(mmr), atTwo);

    crSegment(2)->remove(c);
    delete c;
    putRest(score.get(), measure(2)->tick(), 0, DT::V_MEASURE);
    EXPECT_EQ(pass(), "[1-4]");
    ASSERT_EQ(measure(0)->mmRest(), mmr);
    EXPECT_EQ(segments(mmr), "200@0 400@4 800@4");

    fill(2);
    EXPECT_EQ(pass(), "[1-2] 3 4");
    ASSERT_EQ(measure(0)->mmRest(), mmr);
    EXPECT_EQ(segments(mmr), atTwo);
    // in the middle of a line the sign is off and takes no room
    mmr->addSystemTrailer(mmr->nextMeasure());
    mmr->removeSystemTrailer();
    EXPECT_FALSE(mmr->findSegmentR(SegmentType::KeySigAnnounce, Fraction(2, 1))->enabled());
}

}  // namespace tst_mmrests
