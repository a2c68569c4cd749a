// Ticks of the measures and the tempo and time-signature maps that the
// score rebuilds from its contents.

#include <gtest/gtest.h>

#include <cmath>

#include "marks/breath.h"
#include "marks/fermata.h"
#include "marks/layoutbreak.h"
#include "libcanzo/scorefixture.h"
#include "maps/tempomap.h"
#include "text/tempotext.h"
#include "signatures/timesig.h"
#include "maps/timesigmap.h"

namespace tst_ticks {

using namespace Cv;

// A quarter is 480 ticks here, so a 4/4 measure is 1920 long and a 3/4 measure 1440. The part has
// two staves, which makes track 4 the first track of staff 1.
class Ticks : public CvTest::ScoreFixture
{
protected:
    // Some tests call this again inside a loop to begin each case with a new score, so it must not
    // depend on what an earlier run left.
    void SetUp() override
    {
        ScoreFixture::SetUp();
        addPart(2);
    }

    // Tempo events by tick, in quarters per second: 2.0 is 120 quarters a minute. The type is a
    // set of flags, so an event that also holds a pause is listed here and in pauses().
    std::map<int, double> tempi() const
    {
        std::map<int, double> l;
        for (const auto& i : *score->tempomap()) {
            if (i.second.type & TempoType::FIX) {
                l[i.first] = i.second.tempo;
            }
        }
        return l;
    }

    std::map<int, double> pauses() const
    {
        std::map<int, double> l;
        for (const auto& i : *score->tempomap()) {
            if (i.second.type & TempoType::PAUSE) {
                l[i.first] = i.second.pause;
            }
        }
        return l;
    }

    std::vector<int> sigTicks() const
    {
        std::vector<int> l;
        for (const auto& i : *score->sigmap()) {
            l.push_back(i.first);
        }
        return l;
    }

    // Needs a measure at that tick already. The length matters to fermatas, whose stretch ends
    // with their segment; calling this again for the same segment sets its length anew.
    Segment* segment(SegmentType st, const Fraction& tick, const Fraction& len = Fraction(1, 4))
    {
        Segment* s = score->tick2measure(tick)->getSegment(st, tick);
        s->setTicks(len);
        return s;
    }

    // Sits on a quarter-long segment, so the stretched range is 480 ticks.
    Fermata* addFermata(const Fraction& tick, double stretch, bool play = true)
    {
        Fermata* f = new Fermata(score.get());
        f->setTimeStretch(stretch);
        f->setPlay(play);
        f->setTrack(0);
        segment(SegmentType::ChordRest, tick)->add(f);
        return f;
    }

    Breath* addBreath(const Fraction& tick, int track, double pause)
    {
        Breath* b = new Breath(score.get());
        b->setPause(pause);
        b->setTrack(track);
        // A breath segment takes no time, hence the length of 0.
        segment(SegmentType::Breath, tick, Fraction(0, 1))->add(b);
        return b;
    }
};

// A frame between measures.
class Frame : public MeasureBase
{
public:
    // Adds no time: the measure after a frame starts on the frame's own tick.
    explicit Frame(Score* s) : MeasureBase(s) {}
    ElementType type() const override { return ElementType::VBOX; }
    Frame* clone() const override { return new Frame(*this); }
};

TEST_F(Ticks, FixTicksRenumbersMeasuresAndSignatures)
{
    Measure* m1 = appendMeasure(Fraction(4, 4));
    Frame* f = new Frame(score.get());
    // The null pointer puts the frame at the end, which is between m1 and m2 because m2 is
    // appended later.
    score->addMeasure(f, nullptr);
    Measure* m2 = appendMeasure(Fraction(3, 4));
    Measure* m3 = appendMeasure(Fraction(3, 4));
    // stale ticks are put right
    m2->setTick(Fraction(7, 1));
    m3->setTick(Fraction(0, 1));
    m2->setNo(1);
    m3->setNo(2);

    score->fixTicks();
    EXPECT_EQ(m1->tick().ticks(), 0);
    EXPECT_EQ(f->tick().ticks(), 1920);
    EXPECT_EQ(m2->tick().ticks(), 1920);
    EXPECT_EQ(m3->tick().ticks(), 3360);
    // The third measure has the same signature as the second, so it brings no event of its own.
    EXPECT_EQ(sigTicks(), (std::vector<int> { 0, 1920 }));
    EXPECT_EQ(score->sigmap()->timesig(1920).timesig(), Fraction(3, 4));
    EXPECT_EQ(score->sigmap()->timesig(1920).bar(), 1);
    // no tempo text: the default tempo
    EXPECT_EQ(tempi(), (std::map<int, double> { { 0, 2.0 } }));
}

// An event is due where a measure's length or signature differs from what is in force. A 2/4 long
// measure in 4/4 at 1920 needs one there, and another at 1920 + 960 = 2880 to return to 4/4.
TEST_F(Ticks, IrregularMeasuresGetTheirOwnSignatureEvents)
{
    struct Case {
        const char* name;
        std::vector<std::pair<Fraction, Fraction>> measures;   // length, signature
        std::vector<int> events;
    };
    const Case cases[] = {
        { "same", { { Fraction(4, 4), Fraction(4, 4) }, { Fraction(4, 4), Fraction(4, 4) } }, { 0 } },
        { "irregular and the one after",
          { { Fraction(4, 4), Fraction(4, 4) }, { Fraction(2, 4), Fraction(4, 4) }, { Fraction(4, 4), Fraction(4, 4) } },
          { 0, 1920, 2880 } },
        // terms are compared, not values
        { "2/4 after 4/8", { { Fraction(4, 8), Fraction(4, 8) }, { Fraction(2, 4), Fraction(2, 4) } }, { 0, 960 } },
        { "pickup", { { Fraction(1, 4), Fraction(4, 4) }, { Fraction(4, 4), Fraction(4, 4) } }, { 0, 480 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        for (const auto& m : c.measures) {
            appendMeasure(m.first, m.second);
        }
        score->fixTicks();
        EXPECT_EQ(sigTicks(), c.events);
    }
}

TEST_F(Ticks, FermataStretchesOnlyItsSegment)
{
    appendMeasure();
    appendMeasure();
    // The segment runs from 960 to 1440. Its tempo is 2.0 / 2.0 = 1.0, and the old tempo returns
    // on its last tick, 1439, not on 1440.
    addFermata(Fraction(2, 4), 2.0);
    score->fixTicks();
    EXPECT_EQ(tempi(), (std::map<int, double> { { 0, 2.0 }, { 960, 1.0 }, { 1439, 2.0 } }));
    // the stretched quarter lasts twice as long
    EXPECT_NEAR(score->tempomap()->tick2time(1440) - score->tempomap()->tick2time(960), 959.0 / 960, 1e-9);
}

// The text on the same segment counts first: 3.0 / 2.0 = 1.5 while the fermata lasts, then 3.0,
// not the 2.0 from before the text.
TEST_F(Ticks, FermataStretchesTheTempoOfItsTempoText)
{
    appendMeasure();
    addFermata(Fraction(2, 4), 2.0);
    TempoText* tt = new TempoText(score.get());
    tt->setTempo(3.0);
    // The segment exists because addFermata has just made it.
    score->firstMeasure()->findSegment(SegmentType::ChordRest, Fraction(2, 4))->add(tt);
    score->fixTicks();
    EXPECT_EQ(tempi(), (std::map<int, double> { { 0, 2.0 }, { 960, 1.5 }, { 1439, 3.0 } }));
}

// Neither an unplayed fermata nor a stretch of 1 may leave events, not even ones that repeat the
// tempo in force.
TEST_F(Ticks, FermatasThatChangeNoTempo)
{
    for (auto [stretch, play] : { std::pair<double, bool> { 2.0, false }, { 1.0, true } }) {
        SetUp();
        appendMeasure();
        addFermata(Fraction(1, 4), stretch, play);
        score->fixTicks();
        EXPECT_EQ(tempi(), (std::map<int, double> { { 0, 2.0 } })) << stretch << " " << play;
    }
}

TEST_F(Ticks, TempoTexts)
{
    appendMeasure();
    appendMeasure();
    TempoText* a = new TempoText(score.get());
    a->setTempo(1.5);
    segment(SegmentType::ChordRest, Fraction(1, 4))->add(a);
    TempoText* b = new TempoText(score.get());
    b->setRelative(2.0);
    // 5/4 is tick 2400, in the second measure. The factor applies to the 1.5 in force there, not
    // to the default: 1.5 * 2.0 = 3.0.
    segment(SegmentType::ChordRest, Fraction(5, 4))->add(b);
    score->fixTicks();
    // the relative one doubles the tempo before it
    EXPECT_EQ(tempi(), (std::map<int, double> { { 0, 2.0 }, { 480, 1.5 }, { 2400, 3.0 } }));
}

TEST_F(Ticks, BreathMarksGiveTheLargestPause)
{
    Measure* m1 = appendMeasure();
    appendMeasure();
    addBreath(Fraction(2, 4), 0, 0.5);
    // Same segment, other staff. The pauses are not added up: 0.5 and 1.5 give 1.5.
    addBreath(Fraction(2, 4), 4, 1.5);
    // a breath mark at the end of the first measure survives the reset of
    // the second measure's range
    Breath* b = new Breath(score.get());
    b->setPause(0.25);
    b->setTrack(0);
    // Takes a position relative to the measure, so the segment belongs to m1. The helper looks
    // measures up by tick and would pick the second measure for 4/4.
    m1->getSegmentR(SegmentType::Breath, Fraction(4, 4))->add(b);
    segment(SegmentType::ChordRest, Fraction(4, 4));
    score->fixTicks();
    EXPECT_EQ(pauses(), (std::map<int, double> { { 960, 1.5 }, { 1920, 0.25 } }));
}

// The break may sit on the measure or on the frame after it; both ways the pause lands on tick
// 1920, where the next measure starts.
TEST_F(Ticks, SectionBreakPauseFallsOnTheNextMeasure)
{
    for (bool throughFrame : { false, true }) {
        SCOPED_TRACE(throughFrame);
        SetUp();
        Measure* m1 = appendMeasure();
        LayoutBreak* lb = new LayoutBreak(score.get());
        lb->setLayoutBreakType(LayoutBreak::Type::SECTION);
        lb->setPause(3.0);
        if (throughFrame) {
            Frame* f = new Frame(score.get());
            score->addMeasure(f, nullptr);
            f->add(lb);
        } else {
            m1->add(lb);
        }
        appendMeasure();
        score->fixTicks();
        EXPECT_EQ(pauses(), (std::map<int, double> { { 1920, 3.0 } }));
    }
}

TEST_F(Ticks, TimeSignaturesOfTheStaves)
{
    appendMeasure();
    appendMeasure(Fraction(3, 4));
    TimeSig* a = new TimeSig(score.get());
    a->setSig(Fraction(3, 4));
    a->setTrack(4);
    Segment* s = score->crMeasure(1)->getSegmentR(SegmentType::TimeSig, Fraction(0, 1));
    // Only staff 1 gets a signature element, so staff 0 must still have none at that tick.
    s->add(a);
    score->fixTicks();
    EXPECT_EQ(score->staff(1)->timeSig(Fraction(4, 4)), a);
    EXPECT_EQ(score->staff(0)->timeSig(Fraction(4, 4)), nullptr);

    // a part score refills its staves but leaves the master's maps alone
    Score part(score.get());
    // A mark in the shared map: a rebuild by the part score would wipe it.
    score->tempomap()->setTempo(480, 3.0);
    const size_t events = score->sigmap()->size();
    addPart(1, &part);
    Measure* pm = appendMeasure(Fraction(4, 4), Fraction(0, 1), &part);
    TimeSig* b = new TimeSig(&part);
    b->setTrack(0);
    pm->getSegmentR(SegmentType::TimeSig, Fraction(0, 1))->add(b);
    part.fixTicks();
    EXPECT_EQ(part.staff(0)->timeSig(Fraction(0, 1)), b);
    EXPECT_EQ(score->sigmap()->size(), events);
    EXPECT_DOUBLE_EQ(score->tempo(Fraction(1, 4)), 3.0);
}

// With no measures there is nothing to rebuild from, so the maps stay as they are and no default
// tempo appears at 0.
TEST_F(Ticks, FixTicksOnEmptyScoreKeepsTheMaps)
{
    score->setTempo(Fraction(1, 4), 3.0);
    score->fixTicks();
    EXPECT_EQ(tempi(), (std::map<int, double> { { 480, 3.0 } }));
}

TEST_F(Ticks, ResetTempo)
{
    appendMeasure(Fraction(3, 4));
    score->setTempo(Fraction(0, 1), 1.0);
    score->setTempo(Fraction(2, 4), 3.0);
    score->sigmap()->add(1440, Fraction(5, 4));
    // Both maps are emptied and refilled with one event each at 0: the default tempo and the first
    // measure's signature.
    score->resetTempo();
    EXPECT_EQ(tempi(), (std::map<int, double> { { 0, 2.0 } }));
    EXPECT_EQ(sigTicks(), (std::vector<int> { 0 }));
    EXPECT_EQ(score->sigmap()->timesig(0).timesig(), Fraction(3, 4));
}

TEST_F(Ticks, ResetTempoRange)
{
    appendMeasure();
    appendMeasure();
    score->setTempo(Fraction(1, 4), 3.0);
    score->setTempo(Fraction(5, 4), 4.0);
    score->sigmap()->add(1920, Fraction(3, 4));

    // a range from 0 always leaves the default tempo at 0
    score->resetTempoRange(Fraction(0, 1), Fraction(1, 1));
    EXPECT_EQ(tempi(), (std::map<int, double> { { 0, 2.0 }, { 2400, 4.0 } }));
    EXPECT_EQ(sigTicks(), (std::vector<int> { 0, 1920 }));

    // a later range only clears
    score->resetTempoRange(Fraction(1, 1), Fraction(2, 1));
    EXPECT_EQ(tempi(), (std::map<int, double> { { 0, 2.0 } }));
    EXPECT_EQ(sigTicks(), (std::vector<int> { 0 }));
}

TEST_F(Ticks, TempoOperationsMarkThePlaylist)
{
    score->setPlaylistClean();
    // Even a removal that finds nothing marks the playlist as changed.
    score->removeTempo(Fraction(1, 4));   // nothing there
    EXPECT_TRUE(score->tempomap()->empty());
    EXPECT_TRUE(score->playlistDirty());

    score->setPlaylistClean();
    score->setPause(Fraction(1, 4), 0.5);
    EXPECT_TRUE(score->playlistDirty());
    EXPECT_EQ(pauses(), (std::map<int, double> { { 480, 0.5 } }));

    score->setPlaylistClean();
    score->setTempo(Fraction(1, 4), 1.0);
    // Tempo and pause share tick 480; taking the tempo away must clear only its own part of the
    // event.
    score->removeTempo(Fraction(1, 4));
    // the pause outlives the tempo
    EXPECT_EQ(pauses(), (std::map<int, double> { { 480, 0.5 } }));
    EXPECT_TRUE(tempi().empty());
}

TEST_F(Ticks, TempoThatIsNotPositiveIsRefused)
{
    score->setTempo(Fraction(0, 1), 1.0);
    // Read after the valid tempo, and the playlist is cleaned after it too, so any later change
    // must come from the refused values.
    const int sn = score->tempomap()->tempoSN();
    score->setPlaylistClean();
    // NaN compares false with every number, so a check for values of 0 or less would let it pass.
    for (double t : { 0.0, -1.0, std::nan("") }) {
        score->setTempo(Fraction(1, 4), t);
        score->tempomap()->setTempo(960, t);
    }
    EXPECT_EQ(tempi(), (std::map<int, double> { { 0, 1.0 } }));
    EXPECT_EQ(score->tempomap()->tempoSN(), sn);
    EXPECT_FALSE(score->playlistDirty());
    // Tempo 1.0 still holds everywhere: 10 seconds are 10 quarters.
    EXPECT_EQ(score->tempomap()->time2tick(10.0), 480 * 10);
}

TEST_F(Ticks, SetTempomapTakesOwnership)
{
    TempoMap* tm = new TempoMap;
    tm->setTempo(0, 4.0);
    // The score owns the map from here on, so the test does not delete it. A part score made
    // afterwards uses the same map.
    score->setTempomap(tm);
    EXPECT_EQ(score->tempomap(), tm);
    EXPECT_DOUBLE_EQ(score->tempo(Fraction(0, 1)), 4.0);
    Score part(score.get());
    EXPECT_EQ(part.tempomap(), tm);
}

// Nothing repeats, so unrolled ticks equal score ticks: 960 ticks are two quarters, 2 seconds at
// tempo 1.0.
TEST_F(Ticks, UnrolledTicksAndSeconds)
{
    appendMeasure();
    score->setTempo(Fraction(0, 1), 1.0);
    EXPECT_DOUBLE_EQ(score->utick2utime(960), 2.0);
    EXPECT_EQ(score->utime2utick(2.0), 960);
}

}  // namespace tst_ticks
