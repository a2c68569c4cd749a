// System headers and trailers of measures, and their end bar lines.

#include <gtest/gtest.h>

#include "marks/barline.h"
#include "signatures/clef.h"
#include "signatures/keysig.h"
#include "signatures/keysigevent.h"
#include "model/measure.h"
#include "libcanzo/scorefixture.h"
#include "model/segment.h"
#include "model/staff.h"
#include "style/stafftype.h"
#include "model/system.h"
#include "signatures/timesig.h"

namespace tst_measuresystem {

using namespace Cv;

// Fixture that calls one step of the system layout directly on hand-built measures. The measures
// are taken to be 4/4 long, so Fraction(4, 4) is both the end of m[0], counted from its own start,
// and the score tick where m[1] begins.
class MeasureSystem : public CvTest::ScoreFixture
{
protected:
    void SetUp() override
    {
        ScoreFixture::SetUp();
        score->spatiumChanged(spatium(), spatium());
    }

    // The part comes first, then the measures, which m keeps in score order: m[1] is the follower
    // of m[0]. With two staves, the first voice of staff 0 has track 0 and that of staff 1 has
    // track 4, which is why the tests read element(0) and element(4).
    void build(int staves, int measures)
    {
        addPart(staves);
        for (int i = 0; i < measures; ++i) {
            m.push_back(appendMeasure());
        }
    }

    static KeySigEvent key(Key k)
    {
        KeySigEvent e;
        e.setKey(k);
        return e;
    }

    // Looks at the measure's own length, counted from its start. The answer is null both when
    // there is no end bar line segment and when the staff's slot in it is empty, so tests assert
    // it before they use it.
    static BarLine* barLine(Measure* ms, int staffIdx = 0)
    {
        Segment* s = ms->findSegmentR(SegmentType::EndBarLine, ms->ticks());
        return s ? static_cast<BarLine*>(s->element(staffIdx * VOICES)) : nullptr;
    }

    std::vector<Measure*> m;
};

TEST_F(MeasureSystem, EndBarLineTypes)
{
    build(2, 2);
    const double oldWidth = m[0]->width();
    // The return value is the change of the measure's width, not the new width, so the old width
    // has to be read before the call.
    const double change = m[0]->createEndBarLines(false);
    EXPECT_DOUBLE_EQ(change, m[0]->width() - oldWidth);
    ASSERT_TRUE(barLine(m[0], 0));
    ASSERT_TRUE(barLine(m[0], 1));
    EXPECT_TRUE(barLine(m[0])->generated());
    EXPECT_EQ(m[0]->endBarLineType(), BarLineType::NORMAL);

    // The END type comes from m[1] being the last measure of the score, not from the argument:
    // other tests pass true for m[0], which has a follower, and get NORMAL.
    m[1]->createEndBarLines(true);
    EXPECT_EQ(m[1]->endBarLineType(), BarLineType::END);
}

TEST_F(MeasureSystem, EndRepeatOverridesTheUsersBarLine)
{
    build(1, 2);
    Segment* s = m[0]->getSegmentR(SegmentType::EndBarLine, Fraction(4, 4));
    // A bar line that is not generated has to be in the segment before the first createEndBarLines
    // call, so that the call finds the slot taken and keeps both its type and its element.
    BarLine* user = new BarLine(score.get());
    user->setTrack(0);
    user->setBarLineType(BarLineType::DOUBLE);
    s->add(user);

    m[0]->createEndBarLines(false);
    EXPECT_EQ(barLine(m[0]), user);
    EXPECT_EQ(user->barLineType(), BarLineType::DOUBLE);
    EXPECT_FALSE(user->generated());

    m[0]->setRepeatEnd(true);
    // The same element is kept but loses the user's type: a repeat end wins over DOUBLE, and the
    // bar line counts as generated from then on.
    m[0]->createEndBarLines(false);
    EXPECT_EQ(user->barLineType(), BarLineType::END_REPEAT);
    EXPECT_TRUE(user->generated());
}

// Before a start repeat on the same line the end bar line is left out; at
// the end of a line it is drawn, as a normal one.
TEST_F(MeasureSystem, NoEndBarLineBeforeAStartRepeatOnTheSameLine)
{
    build(1, 2);
    m[1]->setRepeatStart(true);
    // Nothing is drawn and nothing was there before, so the width does not change and not even an
    // empty segment is made.
    EXPECT_EQ(m[0]->createEndBarLines(false), 0.0);
    EXPECT_FALSE(m[0]->findSegmentR(SegmentType::EndBarLine, Fraction(4, 4)));

    m[0]->createEndBarLines(true);
    Segment* s = m[0]->findSegmentR(SegmentType::EndBarLine, Fraction(4, 4));
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->enabled());
    EXPECT_EQ(m[0]->endBarLineType(), BarLineType::NORMAL);

    // Now the segment exists from the call before. It is switched off instead of removed, so the
    // pointer s stays usable and a later layout can switch it on again.
    m[0]->createEndBarLines(false);
    EXPECT_FALSE(s->enabled());
}

TEST_F(MeasureSystem, KeyChangeInTheNextSystemGivesADoubleBarAndCourtesyKeys)
{
    build(2, 2);
    // Score tick 4/4 is the first tick of m[1], so the key changes exactly at the line break. Both
    // staves change, and both must get a courtesy key below.
    score->staff(0)->setKey(Fraction(4, 4), key(Key::G));
    score->staff(1)->setKey(Fraction(4, 4), key(Key::G));

    // This call must come before addSystemTrailer: it decides whether the measure has a courtesy
    // key signature, and the trailer follows that decision.
    m[0]->createEndBarLines(true);
    EXPECT_TRUE(m[0]->hasCourtesyKeySig());
    EXPECT_EQ(m[0]->endBarLineType(), BarLineType::DOUBLE);

    m[0]->addSystemTrailer(m[1]);
    Segment* ks = m[0]->findSegmentR(SegmentType::KeySigAnnounce, Fraction(4, 4));
    ASSERT_TRUE(ks);
    EXPECT_TRUE(ks->enabled());
    EXPECT_TRUE(ks->trailer());
    EXPECT_TRUE(m[0]->trailer());
    // Each staff has its own generated key signature at its first track, 0 and 4, carrying the key
    // that starts in m[1].
    for (int staffIdx = 0; staffIdx < 2; ++staffIdx) {
        KeySig* k = static_cast<KeySig*>(ks->element(staffIdx * VOICES));
        ASSERT_TRUE(k) << staffIdx;
        EXPECT_TRUE(k->generated());
        EXPECT_EQ(k->keySigEvent().key(), Key::G);
    }

    // inside a line nothing is announced
    m[0]->createEndBarLines(false);
    EXPECT_FALSE(m[0]->hasCourtesyKeySig());
    EXPECT_EQ(m[0]->endBarLineType(), BarLineType::NORMAL);
    // The trailer is laid out again after the decision was withdrawn. The announcing segment from
    // the first pass stays in the measure, disabled.
    m[0]->addSystemTrailer(m[1]);
    EXPECT_FALSE(ks->enabled());
}

TEST_F(MeasureSystem, SectionBreakSuppressesCourtesyKeysAndTheDoubleBar)
{
    build(1, 2);
    score->staff(0)->setKey(Fraction(4, 4), key(Key::D));
    // The key change alone would give a DOUBLE bar and a courtesy key, as in the test before; the
    // section break is the one thing that differs.
    m[0]->setSectionBreak(true);
    m[0]->createEndBarLines(true);
    EXPECT_FALSE(m[0]->hasCourtesyKeySig());
    EXPECT_EQ(m[0]->endBarLineType(), BarLineType::NORMAL);
    m[0]->addSystemTrailer(m[1]);
    // No earlier pass has made the announcing segment, so here it is absent, not merely disabled.
    EXPECT_FALSE(m[0]->findSegmentR(SegmentType::KeySigAnnounce, Fraction(4, 4)));
}

TEST_F(MeasureSystem, KeySignatureThatHidesCourtesyAsksForNone)
{
    build(1, 2);
    score->staff(0)->setKey(Fraction(4, 4), key(Key::D));
    KeySig* next = new KeySig(score.get());
    next->setTrack(0);
    next->setShowCourtesy(false);
    // Fraction(0, 1) counts from the start of m[1], so the element stands at score tick 4/4, the
    // same place as the key change set on the staff. The change itself stays; its element only
    // declines the courtesy.
    m[1]->getSegmentR(SegmentType::KeySig, Fraction(0, 1))->add(next);
    m[0]->createEndBarLines(true);
    EXPECT_FALSE(m[0]->hasCourtesyKeySig());
    EXPECT_EQ(m[0]->endBarLineType(), BarLineType::NORMAL);
}

TEST_F(MeasureSystem, CourtesyTimeSignatureCopiesTheNextOne)
{
    build(2, 2);
    Segment* s2 = m[1]->getSegmentR(SegmentType::TimeSig, Fraction(0, 1));
    TimeSig* ts = new TimeSig(score.get());
    // Only the second staff has a time signature, so the announcing segment must fill slot 4 and
    // leave slot 0 empty.
    ts->setTrack(4);
    ts->setSig(Fraction(3, 4));
    s2->add(ts);

    // Unlike courtesy keys, the time signature needs no createEndBarLines call first: the trailer
    // looks it up in the next measure.
    m[0]->addSystemTrailer(m[1]);
    Segment* ann = m[0]->findSegmentR(SegmentType::TimeSigAnnounce, Fraction(4, 4));
    ASSERT_TRUE(ann);
    EXPECT_TRUE(ann->enabled());
    EXPECT_FALSE(ann->element(0));
    const TimeSig* copy = static_cast<const TimeSig*>(ann->element(4));
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->generated());
    EXPECT_EQ(copy->sig(), Fraction(3, 4));

    ts->setShowCourtesySig(false);
    m[0]->addSystemTrailer(m[1]);
    EXPECT_FALSE(ann->enabled());

    // The courtesy is allowed again first, so that the section break is the only remaining reason
    // against the announcement.
    ts->setShowCourtesySig(true);
    m[0]->setSectionBreak(true);
    m[0]->addSystemTrailer(m[1]);
    EXPECT_FALSE(ann->enabled());
}

TEST_F(MeasureSystem, HeaderClefsKeysAndStartBarLine)
{
    build(2, 1);
    // The second staff differs from the first in clef and key, so a mix-up of the staves would
    // show in slot 4.
    score->staff(1)->setDefaultClefType(ClefTypeList(ClefType::F));
    score->staff(1)->setKey(Fraction(0, 1), key(Key::G));
    m[0]->addSystemHeader(true);

    Segment* cs = m[0]->findFirstR(SegmentType::HeaderClef, Fraction(0, 1));
    ASSERT_TRUE(cs);
    EXPECT_TRUE(cs->enabled());
    EXPECT_TRUE(cs->header());
    const Clef* c1 = static_cast<const Clef*>(cs->element(4));
    ASSERT_TRUE(c1);
    EXPECT_TRUE(c1->generated());
    // Compared with what the staff itself answers at tick 0, because the header clef is derived
    // from the staff and has no element of its own to copy.
    EXPECT_EQ(c1->concertClef(), score->staff(1)->clefType(Fraction(0, 1)).concertClef);
    EXPECT_FALSE(c1->small());

    // the C staff's slot stays empty while the G staff needs the segment
    Segment* ks = m[0]->findFirstR(SegmentType::KeySig, Fraction(0, 1));
    ASSERT_TRUE(ks);
    EXPECT_TRUE(ks->enabled());
    EXPECT_FALSE(ks->element(0));
    ASSERT_TRUE(ks->element(4));

    Segment* bs = m[0]->findSegmentR(SegmentType::BeginBarLine, Fraction(0, 1));
    ASSERT_TRUE(bs);
    EXPECT_TRUE(bs->enabled());
    EXPECT_TRUE(bs->element(0) && bs->element(4));
    EXPECT_TRUE(m[0]->header());

    // every staff in C: the key segment is not needed
    score->staff(1)->setKey(Fraction(0, 1), key(Key::C));
    // The header can be laid out repeatedly on the same measure. Segments of the earlier pass are
    // reused, and one that no staff needs any more is disabled.
    m[0]->addSystemHeader(true);
    EXPECT_FALSE(ks->enabled());

    // Removing the header disables its segments without deleting them, so cs may still be read.
    m[0]->removeSystemHeader();
    EXPECT_FALSE(m[0]->header());
    EXPECT_FALSE(cs->enabled());
}

TEST_F(MeasureSystem, StartBarLineFollowsTheStyleOfTheStaffCount)
{
    build(1, 1);
    // With one staff, startBarlineSingle alone decides. While it is off, the first pass makes no
    // segment; the second pass, with it on, makes and enables one.
    score->style().set(Sid::startBarlineSingle, false);
    m[0]->addSystemHeader(true);
    EXPECT_FALSE(m[0]->findSegmentR(SegmentType::BeginBarLine, Fraction(0, 1)));
    score->style().set(Sid::startBarlineSingle, true);
    m[0]->addSystemHeader(true);
    Segment* bs = m[0]->findSegmentR(SegmentType::BeginBarLine, Fraction(0, 1));
    ASSERT_TRUE(bs);
    EXPECT_TRUE(bs->enabled());
}

TEST_F(MeasureSystem, StaffTypeWithoutClefsLosesTheHeaderClef)
{
    build(1, 1);
    m[0]->addSystemHeader(true);
    Segment* cs = m[0]->findFirstR(SegmentType::HeaderClef, Fraction(0, 1));
    ASSERT_TRUE(cs && cs->element(0));
    score->staff(0)->staffType(Fraction(0, 1))->setGenClef(false);
    // The second pass empties the staff's slot of the clef made by the first one, while the
    // segment itself stays valid.
    m[0]->addSystemHeader(true);
    EXPECT_FALSE(cs->element(0));
}

TEST_F(MeasureSystem, CourtesyClefAtTheEndOfALineIsSmall)
{
    build(1, 2);
    // A clef change at the end of m[0] lies at relative tick 4/4 of m[0], not at tick 0 of m[1].
    // The trailer shrinks this very element, while the next header makes a full-size clef of its
    // own.
    Segment* cl = m[0]->getSegmentR(SegmentType::Clef, Fraction(4, 4));
    Clef* clef = new Clef(score.get());
    clef->setTrack(0);
    clef->setClefType(ClefType::F);
    cl->add(clef);
    m[0]->addSystemTrailer(m[1]);
    EXPECT_TRUE(clef->small());

    m[1]->addSystemHeader(false);
    const Segment* cs = m[1]->findFirstR(SegmentType::HeaderClef, Fraction(0, 1));
    ASSERT_TRUE(cs && cs->element(0));
    const Clef* header = static_cast<const Clef*>(cs->element(0));
    EXPECT_FALSE(header->small());
    // the header takes the clef that ends the previous measure
    EXPECT_EQ(header->concertClef(), ClefType::F);
}

// With an end repeat the bar line stands before a clef at the measure end,
// otherwise after it.
TEST_F(MeasureSystem, EndBarLineAndClefOrder)
{
    build(1, 2);
    // The clef and the end bar line share the relative tick 4/4, so the tick cannot order them;
    // their place in the segment list does.
    Segment* cl = m[0]->getSegmentR(SegmentType::Clef, Fraction(4, 4));
    Clef* clef = new Clef(score.get());
    clef->setTrack(0);
    cl->add(clef);
    m[0]->createEndBarLines(true);
    Segment* bl = m[0]->findSegmentR(SegmentType::EndBarLine, Fraction(4, 4));
    ASSERT_TRUE(bl);
    EXPECT_EQ(cl->next(), bl);
    m[0]->setRepeatEnd(true);
    // The second call moves the existing segment to the other side of the clef: bl and cl are the
    // pointers from before, and only their links have changed.
    m[0]->createEndBarLines(true);
    EXPECT_EQ(bl->next(), cl);
}

TEST_F(MeasureSystem, RemoveSystemTrailerDisablesTheTrailerSegments)
{
    build(1, 2);
    score->staff(0)->setKey(Fraction(4, 4), key(Key::G));
    // Sets the courtesy key decision that addSystemTrailer needs; without it there would be no
    // trailer segment to remove.
    m[0]->createEndBarLines(true);
    m[0]->addSystemTrailer(m[1]);
    Segment* ks = m[0]->findSegmentR(SegmentType::KeySigAnnounce, Fraction(4, 4));
    ASSERT_TRUE(ks && ks->enabled());
    m[0]->removeSystemTrailer();
    EXPECT_FALSE(ks->enabled());
    EXPECT_FALSE(m[0]->trailer());
    // the end bar line is not part of the trailer
    EXPECT_TRUE(m[0]->findSegmentR(SegmentType::EndBarLine, Fraction(4, 4))->enabled());
}

}  // namespace tst_measuresystem
