// Velocity curves: fixed values and ramps of a change map, and the staves'
// curves built from dynamics, hairpins and articulations.

#include <gtest/gtest.h>

#include "marks/articulation.h"
#include "maps/changemap.h"
#include "marks/dynamic.h"
#include "spanners/hairpin.h"
#include "libcanzo/playbackfixture.h"
#include "model/staff.h"

namespace tst_velocities {

using namespace Cv;

// A quarter has 480 ticks, so 1920 is a whole note.
static Fraction at(int ticks)
{
    return Fraction::fromTicks(ticks);
}

TEST(ChangeMapTest, FixedValuesAndRamps)
{
    ChangeMap empty;
    // With nothing set before a tick the value is 80; the same holds below, ahead of the first
    // fixed value.
    EXPECT_EQ(empty.val(at(0)), 80);
    EXPECT_EQ(empty.val(at(5000)), 80);

    ChangeMap one;
    one.addFixed(at(480), 64);
    EXPECT_EQ(one.val(at(479)), 80);
    EXPECT_EQ(one.val(at(480)), 64);

    // a ramp's sign comes from its direction
    ChangeMap up;
    up.addFixed(at(0), 64);
    // INCREASING turns -16 into +16: halfway 64 + 8 = 72, at the end 80, which then holds.
    up.addRamp(at(0), at(1920), -16, ChangeMethod::NORMAL, ChangeDirection::INCREASING);
    EXPECT_EQ(up.val(at(960)), 72);
    EXPECT_EQ(up.val(at(1920)), 80);
    EXPECT_EQ(up.val(at(5000)), 80);

    // without a change the ramp runs to the next fixed value
    ChangeMap toNext;
    toNext.addFixed(at(0), 64);
    // A change of 0 means that none is given. The target is then the next fixed value, so halfway
    // is 64 + (96 - 64) / 2 = 80.
    toNext.addRamp(at(0), at(1920), 0, ChangeMethod::NORMAL, ChangeDirection::INCREASING);
    toNext.addFixed(at(1920), 96);
    EXPECT_EQ(toNext.val(at(960)), 80);
    EXPECT_EQ(toNext.val(at(1920)), 96);

    // a decrescendo towards a louder value stays flat
    ChangeMap flat;
    flat.addFixed(at(0), 64);
    flat.addRamp(at(0), at(960), 0, ChangeMethod::NORMAL, ChangeDirection::DECREASING);
    flat.addFixed(at(960), 96);
    EXPECT_EQ(flat.val(at(480)), 64);

    // a fixed value inside a ramp is dropped
    ChangeMap inside;
    inside.addFixed(at(0), 50);
    inside.addRamp(at(0), at(960), 40, ChangeMethod::NORMAL, ChangeDirection::INCREASING);
    // The ramp alone decides: 50 + 40 / 2 = 70 at this tick, and 90 at its end.
    inside.addFixed(at(480), 120);
    EXPECT_EQ(inside.val(at(480)), 70);
    EXPECT_EQ(inside.val(at(960)), 90);
}

TEST(ChangeMapTest, RampsFromOneTickPlayOneAfterTheOther)
{
    ChangeMap m;
    m.addFixed(at(0), 64);
    // The shorter ramp runs first although it is added last: 64 to 80 over ticks 0 to 480. The
    // longer one takes the remaining ticks, 80 to 96 over 480 to 960, so 720 gives 88.
    m.addRamp(at(0), at(960), 16, ChangeMethod::NORMAL, ChangeDirection::INCREASING);
    m.addRamp(at(0), at(480), 16, ChangeMethod::NORMAL, ChangeDirection::INCREASING);
    EXPECT_EQ(m.val(at(240)), 72);
    EXPECT_EQ(m.val(at(480)), 80);
    EXPECT_EQ(m.val(at(720)), 88);
    EXPECT_EQ(m.val(at(960)), 96);
    // a value read before a later addition does not keep the old clean-up
    m.addFixed(at(1200), 30);
    EXPECT_EQ(m.val(at(1200)), 30);
}

TEST(ChangeMapTest, CurveShapes)
{
    // Values at 240, 480 and 720 ticks. The change is cut to a whole number before it is applied.
    // The EASE_IN row fits a sine curve: at the half, 40 x (1 - cos 45°) = 11.7 is cut to 11,
    // which gives 89.
    struct Case {
        ChangeMethod method;
        int quarter, half, threeQuarters;
    };
    // from 100 down by 40 over 960 ticks
    const Case cases[] = {
        { ChangeMethod::NORMAL, 90, 80, 70 },
        { ChangeMethod::EXPONENTIAL, 99, 95, 85 },
        { ChangeMethod::EASE_IN, 97, 89, 76 },
        { ChangeMethod::EASE_OUT, 85, 72, 64 },
        // its middle value is truncated from just under 20 down
        { ChangeMethod::EASE_IN_OUT, 95, 81, 66 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ChangeMap::changeMethodToName(c.method).toStdString());
        ChangeMap m;
        m.addFixed(at(0), 100);
        m.addRamp(at(0), at(960), -40, c.method, ChangeDirection::DECREASING);
        EXPECT_EQ(m.val(at(0)), 100);
        EXPECT_EQ(m.val(at(240)), c.quarter);
        EXPECT_EQ(m.val(at(480)), c.half);
        EXPECT_EQ(m.val(at(720)), c.threeQuarters);
        EXPECT_EQ(m.val(at(960)), 60);
    }
    // The name in this spelling is not matched to EXPONENTIAL, and the lookup falls back to
    // NORMAL.
    EXPECT_EQ(ChangeMap::nameToChangeMethod("Exponential"), ChangeMethod::NORMAL);
}

TEST(ChangeMapTest, ChangesInRange)
{
    ChangeMap m;
    m.addFixed(at(0), 64);
    m.addRamp(at(0), at(960), 16, ChangeMethod::NORMAL, ChangeDirection::INCREASING);
    m.addFixed(at(1200), 90);
    using Pairs = std::vector<std::pair<Fraction, Fraction>>;
    // a note inside the running ramp sees it from its start
    EXPECT_EQ(m.changesInRange(at(480), at(960)), (Pairs { { at(480), at(480) }, { at(480), at(960) } }));
    // Each pair is a start and an end, both equal for a single point. The first point is the start
    // of the range itself; the ramp that ended at 960 is not listed.
    EXPECT_EQ(m.changesInRange(at(1000), at(1400)), (Pairs { { at(1000), at(1000) }, { at(1200), at(1200) } }));
}

class StaffVelocities : public CvTest::PlaybackFixture
{
protected:
    // Also run again inside tests: part is then set anew along with the score, so it does not
    // point into the old one.
    void SetUp() override
    {
        PlaybackFixture::SetUp();
        part = playingPart();
        measures(2);
    }

    Dynamic* dynamic(int tick, const char* name, int track = 0)
    {
        Dynamic* d = new Dynamic(score.get());
        d->setDynamicType(QString(name));
        d->setTrack(track);
        score->tick2measure(at(tick))->getSegment(SegmentType::ChordRest, at(tick))->add(d);
        return d;
    }

    Hairpin* hairpin(int tick, int tick2, HairpinType type, int change, int track = 0)
    {
        Hairpin* h = new Hairpin(score.get());
        h->setHairpinType(type);
        h->setVeloChange(change);
        h->setTrack(track);
        h->setTick(at(tick));
        h->setTick2(at(tick2));
        score->addSpanner(h);
        return h;
    }

    // Reads the stored curve, so updateVelo() must run after the last change to dynamics or
    // hairpins.
    int velo(int tick, int staff = 0) { return score->staff(staff)->velocities().val(at(tick)); }

    Part* part = nullptr;
};

TEST_F(StaffVelocities, DynamicsAndHairpins)
{
    dynamic(0, "mp");
    // The mp gives 64, so halfway is 64 + 16 / 2 = 72.
    hairpin(0, 1920, HairpinType::CRESC_HAIRPIN, 16);
    score->updateVelo();
    EXPECT_EQ(velo(960), 72);
    EXPECT_EQ(velo(1920), 80);

    SetUp();
    dynamic(0, "mp");
    hairpin(0, 1920, HairpinType::CRESC_HAIRPIN, 0);
    // With a change of 0 the hairpin aims at this f, 96, so halfway is 80.
    dynamic(1920, "f");
    score->updateVelo();
    EXPECT_EQ(velo(960), 80);
    EXPECT_EQ(velo(1920), 96);

    // a decrescendo's change goes down whatever its sign
    SetUp();
    dynamic(0, "f");
    hairpin(0, 960, HairpinType::DECRESC_HAIRPIN, 20);
    score->updateVelo();
    EXPECT_EQ(velo(480), 86);

    // "fp" falls from 96 by 47 over its change length (384 ticks at 120)
    SetUp();
    dynamic(0, "fp");
    score->updateVelo();
    EXPECT_EQ(velo(0), 96);
    EXPECT_EQ(velo(384), 49);
    EXPECT_EQ(velo(1000), 49);
}

TEST_F(StaffVelocities, RangesOfDynamicsAndHairpins)
{
    Part* second = addPart(2);
    score->rebuildMidiMapping();
    // Track 4 is the first track of staff 1, at four tracks a staff, and the second part holds
    // staves 1 and 2. With PART the pp, 33, reaches both, and the hairpin adds 40 to staff 1
    // alone: 73.
    Dynamic* d = dynamic(0, "pp", 4);
    d->setDynRange(Dynamic::Range::PART);
    Hairpin* h = hairpin(0, 960, HairpinType::CRESC_HAIRPIN, 40, 4);
    h->setDynRange(Dynamic::Range::STAFF);
    score->updateVelo();
    EXPECT_EQ(velo(0, 0), 80) << "another part";
    EXPECT_EQ(velo(0, 1), 33);
    EXPECT_EQ(velo(0, 2), 33);
    EXPECT_EQ(velo(960, 1), 73);
    EXPECT_EQ(velo(960, 2), 33) << "the hairpin is for its own staff";

    d->setDynRange(Dynamic::Range::SYSTEM);
    score->updateVelo();
    EXPECT_EQ(velo(0, 0), 33);
    EXPECT_NE(second, nullptr);
}

TEST_F(StaffVelocities, ArticulationFactorsReturnToOneWithinASixteenth)
{
    // 120 and 80 are percentages, and the curve counts 100000 as 1. The accent starts at 120000
    // and falls in a straight line to 100000 at 120 ticks, a sixteenth, passing 110000 at 60; the
    // tenuto climbs from 80000 in the same way.
    part->instrument()->articulation().push_back({ "sforzato", "", 120, 100 });
    part->instrument()->articulation().push_back({ "tenuto", "", 80, 100 });
    for (auto [tick, sym] : { std::pair<int, SymId> { 0, SymId::articAccentAbove }, { 960, SymId::articTenutoAbove } }) {
        Chord* c = chord(tick);
        Articulation* a = new Articulation(score.get());
        a->setSymId(sym);
        c->add(a);
    }
    score->firstMeasure()->computeTicks();
    score->updateVelo();
    const ChangeMap& f = score->staff(0)->velocityMultiplications();
    EXPECT_EQ(f.val(at(0)), 120000);
    EXPECT_EQ(f.val(at(60)), 110000);
    EXPECT_EQ(f.val(at(120)), 100000);
    EXPECT_EQ(f.val(at(400)), 100000);
    EXPECT_EQ(f.val(at(960)), 80000);
    EXPECT_EQ(f.val(at(1020)), 90000);
    EXPECT_EQ(f.val(at(1080)), 100000);
}

TEST_F(StaffVelocities, HairpinsShapeThePlayedVelocities)
{
    dynamic(0, "mp");
    hairpin(0, 1920, HairpinType::CRESC_HAIRPIN, 16);
    part->instrument()->setSingleNoteDynamics(false);
    for (int t = 0; t < 1920; t += 480) {
        chord(t);
    }
    chord(1920);
    // The curve rises by 16 over 1920 ticks, 4 per quarter: 64, 68, 72, 76, then 80 for the chord
    // in the second bar. In MIDI a note-on with velocity 0 ends a note, so those are filtered out.
    EXPECT_EQ(describe(render(), [](const NPlayEvent& e) { return e.type() == ME_NOTEON && e.velo() > 0; }),
              "0 on 0 60 64, 480 on 0 60 68, 960 on 0 60 72, 1440 on 0 60 76, 1920 on 0 60 80");
}

}  // namespace tst_velocities
