// Swing and capo texts: the staves' maps and swing timing of chords.

#include <gtest/gtest.h>

#include "libcanzo/playbackfixture.h"
#include "model/staff.h"
#include "text/stafftext.h"
#include "text/systemtext.h"
#include "notes/tuplet.h"

namespace tst_swingcapo {

using namespace Cv;
using DT = TDuration::DurationType;

class SwingCapo : public CvTest::PlaybackFixture
{
protected:
    // Tests call this again to start over with a new score and playing part; chords made before
    // that call must not be used after it.
    void SetUp() override
    {
        PlaybackFixture::SetUp();
        playingPart();
    }

    template<typename T = StaffText>
    T* text(int tick, int track = 0)
    {
        const Fraction t = Fraction::fromTicks(tick);
        T* text = new T(score.get());
        text->setTrack(track);
        text->setXmlText("Swing");
        // The segment is looked up through the measure at this tick, so the bars must exist before
        // a text is added.
        score->tick2measure(t)->getSegment(SegmentType::ChordRest, t)->add(text);
        return text;
    }

    // By default the unit is 480 / 2 = 240 ticks, an eighth, and the first of each pair gets 60
    // percent of the beat.
    template<typename T = StaffText>
    T* swing(int tick, int unit = Canzo::division / 2, int ratio = 60)
    {
        T* t = text<T>(tick);
        t->setSwing(true);
        t->setSwingParameters(unit, ratio);
        return t;
    }

    // "ontime/len" of the first note of each chord
    std::string timing(std::initializer_list<Chord*> chords)
    {
        // The play events are computed from the staves' swing maps, so these must be filled first.
        // Times are in thousandths of the chord's length.
        score->updateSwing();
        score->createPlayEvents(nullptr, nullptr);
        std::string s;
        for (const Chord* c : chords) {
            const NoteEvent& e = c->notes().front()->playEvents().front();
            s += (s.empty() ? "" : " ") + std::to_string(e.ontime()) + "/" + std::to_string(e.len());
        }
        return s;
    }
};

TEST_F(SwingCapo, SwungEighths)
{
    measures(1);
    // A 480-tick beat is split 60 to 40, into 288 and 192 ticks. Measured against 240, the first
    // lasts 288 / 240 = 1200 thousandths; the second starts 48 ticks late, 200, and keeps 192
    // ticks, 800.
    swing(0);
    Chord* a = chord(0, { 60 }, DT::V_EIGHTH);
    Chord* b = chord(240, { 60 }, DT::V_EIGHTH);
    // the first is held 20 points longer, the second starts 48 ticks late
    EXPECT_EQ(timing({ a, b }), "0/1200 200/800");

    // sixteenths divide the unit: nothing around them is swung
    SetUp();
    measures(1);
    swing(0);
    Chord* s1 = chord(0, { 60 }, DT::V_16TH);
    Chord* s2 = chord(120, { 60 }, DT::V_16TH);
    Chord* e = chord(240, { 60 }, DT::V_EIGHTH);
    EXPECT_EQ(timing({ s1, s2, e }), "0/1000 0/1000 0/1000");

    // a straight ratio changes nothing
    SetUp();
    measures(1);
    swing(0, Canzo::division / 2, 50);
    a = chord(0, { 60 }, DT::V_EIGHTH);
    b = chord(240, { 60 }, DT::V_EIGHTH);
    EXPECT_EQ(timing({ a, b }), "0/1000 0/1000");
}

TEST_F(SwingCapo, PickupIsCountedFromTheBarsEnd)
{
    // an eighth pickup in 4/4 starts on the second half of a swing beat
    appendMeasure(Fraction(1, 8), Fraction(4, 4));
    appendMeasure();
    swing(0);
    Chord* a = chord(0, { 60 }, DT::V_EIGHTH);
    // The full bar is 1920 ticks, so the pickup counts from 1920 - 240 = 1680, which is 240 past a
    // beat: the chord is a second half.
    EXPECT_EQ(timing({ a }), "200/800");

    // a quarter pickup is counted three quarters into the bar
    SetUp();
    appendMeasure(Fraction(1, 4), Fraction(4, 4));
    appendMeasure();
    swing(0);
    a = chord(0, { 60 }, DT::V_EIGHTH);
    Chord* b = chord(240, { 60 }, DT::V_EIGHTH);
    // Counted from 1440, a whole number of 480-tick beats, the pair is swung as in a full bar.
    EXPECT_EQ(timing({ a, b }), "0/1200 200/800");
}

TEST_F(SwingCapo, TupletsNeverSwing)
{
    // a duplet's second eighth would end mid-beat and be held longer
    measures(1);
    swing(0);
    Tuplet* tuplet = new Tuplet(score.get());
    tuplet->setTrack(0);
    tuplet->setRatio(Fraction(2, 3));
    tuplet->setBaseLen(TDuration(DT::V_EIGHTH));
    tuplet->setTick(Fraction(0, 1));
    std::vector<Chord*> chords;
    for (int i = 0; i < 2; ++i) {
        Chord* c = chord(i * 360, { 60 }, DT::V_EIGHTH);
        c->setTuplet(tuplet);
        tuplet->add(c);
        chords.push_back(c);
    }
    // Two in the time of three eighths: 240 x 3 / 2 = 360 ticks each. The assertion guards the
    // premise, since chords of another length would say nothing about the duplet.
    ASSERT_EQ(chords[1]->actualTicks(), Fraction::fromTicks(360));
    EXPECT_EQ(timing({ chords[0], chords[1] }), "0/1000 0/1000");
}

TEST_F(SwingCapo, SystemTextsSwingEveryStaffCapoOnlyItsOwn)
{
    addPart(1);
    measures(2);
    SystemText* t = swing<SystemText>(0);
    t->setCapo(4);
    // Tick 960 is 1/2. From there staff 0 follows its own text, with 480 / 4 = 120, while staff 1
    // keeps the system text's 240.
    StaffText* own = swing(960, Canzo::division / 4, 70);
    score->updateSwing();
    score->updateCapo();
    for (int staff = 0; staff < 2; ++staff) {
        SCOPED_TRACE(staff);
        EXPECT_EQ(score->staff(staff)->swing(Fraction(0, 1)).swingUnit, 240);
        EXPECT_EQ(score->staff(staff)->swing(Fraction(0, 1)).swingRatio, 60);
    }
    EXPECT_EQ(score->staff(0)->swing(Fraction(1, 2)).swingUnit, 120);
    EXPECT_EQ(score->staff(1)->swing(Fraction(1, 2)).swingUnit, 240);
    EXPECT_EQ(score->staff(0)->capo(Fraction(0, 1)), 4);
    EXPECT_EQ(score->staff(1)->capo(Fraction(0, 1)), 0);

    // the style gives the swing before any text
    own->setSwing(false);
    t->setSwing(false);
    score->style().set(Sid::swingUnit, QString("16th"));
    // The maps are built anew, so the switched-off texts leave no entries and the style's
    // sixteenth, 120 ticks, applies.
    score->updateSwing();
    EXPECT_EQ(score->staff(1)->swing(Fraction(1, 1)).swingUnit, 120);
}

TEST_F(SwingCapo, CapoRaisesThePlaybackPitch)
{
    measures(2);
    Chord* a = chord(0);
    Chord* b = chord(960);
    Chord* c = chord(1920);
    // The pitch rises by the capo value less one: 3 turns 60 into 62, and 1 leaves 60. The 0 at
    // 1920 lets the 1 run on, so c sounds like b.
    text(0)->setCapo(3);
    text(960)->setCapo(1);
    text(1920)->setCapo(0);
    score->updateCapo();
    EXPECT_EQ(a->notes().front()->ppitch(), 62);
    EXPECT_EQ(b->notes().front()->ppitch(), 60);
    EXPECT_EQ(c->notes().front()->ppitch(), 60);
    EXPECT_EQ(score->staff(0)->capo(Fraction(1, 1)), 1) << "capo 0 sets nothing";
}

}  // namespace tst_swingcapo
