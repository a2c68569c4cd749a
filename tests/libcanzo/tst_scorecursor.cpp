/*
 * Builds scores through a cursor that writes at its current tick and track and adds measures when
 * the music needs them. The length of a new measure follows the time signature set on the cursor,
 * so setTimeSig comes before the first element. Adding a chord moves the cursor on by the length
 * asked for, while a key signature leaves it in place. The last test lets the cursor replace its
 * score and take parts from the loaded instrument templates.
 */
#include <gtest/gtest.h>

#include <QPointer>

#include "cvcursor.h"
#include "instrumenttemplate.h"
#include "part.h"
#include "scorecontent.h"
#include "testelement.h"
#include "timesig.h"
#include "timesigmap.h"
#include "xmlreader.h"

using namespace CvTest;

namespace {

// A cursor on a score of one part of one staff, measures of 4/4.
class ScoreCursor : public ElementTestBase
{
protected:
    void SetUp() override
    {
        ElementTestBase::SetUp();
        Part* p = new Part(score.get());
        Staff* s = new Staff(score.get());
        p->insertStaff(s, 0);
        score->staves().append(s);
        score->parts().append(p);
        cursor.setTimeSig(Fraction(4, 4));
    }

    CvCursor cursor { nullptr };
    // Replaces the cursor, which starts without a score, by one bound to the fixture's score. The
    // new cursor knows nothing of the old one's settings, so the time signature is set again.
    CvCursor* on()
    {
        cursor = CvCursor(score.get());
        cursor.setTimeSig(Fraction(4, 4));
        return &cursor;
    }
};

}  // namespace

TEST_F(ScoreCursor, ChordsFillMeasuresAndCreateTheNext)
{
    CvCursor* c = on();
    for (int i = 0; i < 4; ++i) {
        c->addChord(77, TDuration(DT::V_QUARTER));
    }
    EXPECT_EQ(score->nmeasures(), 1);
    // The cursor already stands at the start of the second measure, but that measure is created
    // only when the fifth chord is added.
    EXPECT_EQ(c->tick(), Fraction(1, 1));
    Chord* fifth = c->addChord(77, TDuration(DT::V_QUARTER));
    EXPECT_EQ(score->nmeasures(), 2);
    EXPECT_EQ(fifth->tick(), Fraction(1, 1));
    EXPECT_EQ(fifth->notes()[0]->pitch(), 77);
    EXPECT_EQ(fifth->notes()[0]->tpc(), 13);  // F
    EXPECT_EQ(score->lastMeasure()->ticks(), Fraction(4, 4));
}

TEST_F(ScoreCursor, KeySignatureAtAnOffset)
{
    CvCursor* c = on();
    // 7/4 lies in the second 4/4 measure, 3/4 after its start, so two measures must exist before
    // the key signature can be placed.
    c->move(0, Fraction(7, 4));
    c->addKeySig(Key::E);
    ASSERT_EQ(score->nmeasures(), 2);
    Measure* m2 = score->lastMeasure();
    Segment* s = m2->findSegmentR(SegmentType::KeySig, Fraction(3, 4));
    ASSERT_TRUE(s);
    ASSERT_TRUE(s->element(0));
    EXPECT_EQ(static_cast<KeySig*>(s->element(0))->key(), Key::E);
    EXPECT_EQ(c->tick(), Fraction(7, 4));
}

TEST_F(ScoreCursor, NoteJoinsAnExistingChord)
{
    CvCursor* c = on();
    Chord* first = c->addChord(60, TDuration(DT::V_HALF));
    c->move(0, Fraction(0, 1));
    Chord* same = c->addChord(64, TDuration(DT::V_QUARTER));
    EXPECT_EQ(same, first);
    EXPECT_EQ(first->notes().size(), 2u);
    // The chord keeps its length of 1/2 although the added note asked for a quarter; the cursor
    // still advances by that quarter.
    EXPECT_EQ(first->ticks(), Fraction(1, 2));
    EXPECT_EQ(c->tick(), Fraction(1, 4));
}

TEST_F(ScoreCursor, TimeSignaturesOnEveryStaff)
{
    Part* p = score->parts().front();
    Staff* s2 = new Staff(score.get());
    p->insertStaff(s2, 1);
    score->staves().append(s2);
    CvCursor* c = on();
    c->setTimeSig(Fraction(3, 4));
    TimeSig* ts = c->addTimeSig(Fraction(3, 4));
    ASSERT_TRUE(ts);
    // The signature handed back is the one on the second staff, whose first track is VOICES. The
    // first staff is checked through the segment below.
    EXPECT_EQ(ts->track(), VOICES);
    EXPECT_EQ(ts->sig(), Fraction(3, 4));
    EXPECT_EQ(score->sigmap()->timesig(0).timesig(), Fraction(3, 4));
    Segment* s = score->firstMeasure()->findSegmentR(SegmentType::TimeSig, Fraction(0, 1));
    ASSERT_TRUE(s && s->element(0));
    EXPECT_EQ(score->firstMeasure()->ticks(), Fraction(3, 4));
}

TEST_F(ScoreCursor, CreateScoreAndAddParts)
{
    XmlReader e(QByteArray("<cantovia><Instrument id=\"voice\"><trackName>Voice</trackName></Instrument>"
                           "</cantovia>"));
    ASSERT_TRUE(loadInstrumentTemplates(e));
    MasterScore* given = new MasterScore;
    // A QPointer turns null when its object is destroyed, so the deletion can be seen without
    // touching freed memory.
    QPointer<MasterScore> watch(given);
    CvCursor c(given);
    // Moves away from the start so that the reset to tick 0 and track 0 by createScore shows.
    c.move(2, Fraction(1, 4));
    c.createScore("Group");
    EXPECT_TRUE(watch.isNull());  // the given score was deleted
    // The test takes over the new score, which the cursor goes on using until the end.
    std::unique_ptr<MasterScore> built(c.score());
    EXPECT_EQ(built->title(), "Group");
    EXPECT_EQ(c.tick(), Fraction(0, 1));
    EXPECT_EQ(c.track(), 0);
    EXPECT_TRUE(c.addPart("voice"));
    // An unknown template id gives false and adds no part, so the count below stays at one.
    EXPECT_FALSE(c.addPart("kazoo"));
    ASSERT_EQ(built->parts().size(), 1);
    EXPECT_EQ(built->nstaves(), 1);
    EXPECT_EQ(built->staff(0)->part(), built->parts().front());
    EXPECT_EQ(built->parts().front()->partName(), "Voice");

    // In 2/4 the third quarter no longer fits into the first measure and opens a second.
    c.setTimeSig(Fraction(2, 4));
    c.addKeySig(Key::C);
    c.addChord(77, TDuration(DT::V_QUARTER));
    c.addChord(77, TDuration(DT::V_QUARTER));
    c.addChord(77, TDuration(DT::V_QUARTER));
    EXPECT_EQ(built->nmeasures(), 2);
    // The templates are shared by the whole program, so they are cleared for the tests that
    // follow.
    clearInstrumentTemplates();
}
