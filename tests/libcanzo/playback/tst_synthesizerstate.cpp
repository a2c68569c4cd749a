// What the synthesizer state tells playback: the default state, the
// dynamics method, the expression controller and the default sound font.

#include <gtest/gtest.h>

#include "libcanzo/messagelog.h"
#include "playback/synthesizerstate.h"

namespace tst_synthesizerstate {

using namespace Cv;

static SynthesizerState withMaster(std::vector<IdValue> values)
{
    SynthesizerState st { SynthesizerGroup("master", std::move(values)) };
    st.setIsDefault(false);
    return st;
}

TEST(SynthesizerState, DefaultState)
{
    const SynthesizerState& st = SynthesizerState::defaultState();
    EXPECT_TRUE(st.isDefault());
    ASSERT_EQ(st.size(), 2u);
    const SynthesizerGroup master = st.group("master");
    std::vector<std::pair<int, QString>> values;
    for (const IdValue& v : master) {
        values.emplace_back(v.id, v.data);
    }
    EXPECT_EQ(values, (std::vector<std::pair<int, QString>> {
                          { 0, "Zita1" }, { 2, "0.1" }, { 3, "440" }, { 4, "1" }, { 5, "1" } }));
    EXPECT_EQ(st.back().name(), "Fluid");
    // Both answers come from master: id 4 holds "1", the method, and id 5 holds "1", an index that
    // stands for controller 2.
    EXPECT_EQ(st.method(), 1);
    EXPECT_EQ(st.ccToUse(), 2);
    EXPECT_TRUE(st.isDefaultSynthSoundfont());
}

TEST(SynthesizerState, MethodAndController)
{
    // The index in id 5 picks the controller: 0 gives 1, 1 gives 2, 2 gives 4 and 3 gives 11.
    // Method 0 turns the controller off, so index 3 then yields -1, whereas a missing id 4 makes
    // method() return -1 and still lets the index count. Text that is no number reads as method 0.
    const struct {
        std::vector<IdValue> master;
        int method;
        int cc;
    } cases[] = {
        { {}, -1, -1 },
        { { { 4, "0" }, { 5, "3" } }, 0, -1 },
        { { { 4, "2" }, { 5, "0" } }, 2, 1 },
        { { { 5, "2" } }, -1, 4 },
        { { { 5, "3" } }, -1, 11 },
        { { { 4, "1" } }, 1, -1 },
        // method() reports the first id 4, ccToUse() decides with the last
        { { { 4, "1" }, { 5, "1" }, { 4, "0" } }, 1, -1 },
        { { { 4, "0" }, { 5, "1" }, { 4, "2" } }, 0, 2 },
        { { { 4, "x" } }, 0, -1 },
    };
    for (const auto& c : cases) {
        const SynthesizerState st = withMaster(c.master);
        EXPECT_EQ(st.method(), c.method);
        EXPECT_EQ(st.ccToUse(), c.cc);
    }
    EXPECT_EQ(SynthesizerState().method(), -1);
    EXPECT_EQ(SynthesizerState().ccToUse(), -1);
}

TEST(SynthesizerState, UnknownControllerIndexWarns)
{
    CvTest::MessageLog log;
    // The log must exist before the call to catch its message. The whole list is compared, so
    // exactly one warning may appear.
    EXPECT_EQ(withMaster({ { 5, "7" } }).ccToUse(), -1);
    EXPECT_EQ(log.list(), QStringList { "Unrecognised CCToUse index from synthesizer: 7" });
    // a valid index before it stays
    EXPECT_EQ(withMaster({ { 5, "0" }, { 5, "-1" } }).ccToUse(), 1);
}

TEST(SynthesizerState, DefaultSoundFont)
{
    SynthesizerState st = SynthesizerState::defaultState();
    EXPECT_TRUE(st.isDefaultSynthSoundfont());

    SynthesizerState two = st;
    // Works on a copy, so st stays unchanged for the cases below. A second font beside the default
    // one is enough to turn the answer to false.
    for (SynthesizerGroup& g : two) {
        if (g.name() == "Fluid") {
            g.push_back({ 0, "Piano.sf2" });
        }
    }
    EXPECT_FALSE(two.isDefaultSynthSoundfont());

    SynthesizerState sampler = st;
    // Another synthesizer's group counts when it holds a sound; the empty one below makes no
    // difference.
    sampler.push_back(SynthesizerGroup("Ziraduvu", { { 0, "strings.sfz" } }));
    EXPECT_FALSE(sampler.isDefaultSynthSoundfont());
    SynthesizerState emptySampler = st;
    emptySampler.push_back(SynthesizerGroup("Ziraduvu", {}));
    EXPECT_TRUE(emptySampler.isDefaultSynthSoundfont());

    // the id is not checked, the name is, case included
    EXPECT_TRUE(SynthesizerState { SynthesizerGroup("Fluid", { { 3, "FluidR3_GM.sf2" } }) }
                    .isDefaultSynthSoundfont());
    EXPECT_FALSE(SynthesizerState { SynthesizerGroup("Fluid", { { 0, "fluidr3_gm.sf2" } }) }
                     .isDefaultSynthSoundfont());
    EXPECT_FALSE(SynthesizerState().isDefaultSynthSoundfont());
}

}  // namespace tst_synthesizerstate
