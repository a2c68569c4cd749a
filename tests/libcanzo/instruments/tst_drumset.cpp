/*
 * Checks the staff type presets, the standard drum set and the comparison of instruments. The drum
 * tests call initDrumset() before they touch the shared standard set, and tests that alter a
 * preset or a drum set work on a copy, so the shared tables stay as they are for the others.
 */
#include <gtest/gtest.h>

#include "core/canzo.h"
#include "instruments/drumset.h"
#include "instruments/instrument.h"
#include "style/stafftype.h"

namespace tst_drumset {

using namespace Cv;

TEST(StaffTypePresets, byIndexAndByName)
{
    const struct { int idx; const char* xmlName; } rows[] = {
        { StaffType::STANDARD_PRESET, "stdNormal" }, { StaffType::PERC_5LINE_PRESET, "perc5Line" },
        { StaffType::TAB_6COMMON_PRESET, "tab6StrCommon" }, { StaffType::TAB_4COMMON_PRESET, "tab4StrCommon" },
    };
    for (const auto& r : rows) {
        EXPECT_EQ(StaffType::presetFromXmlName(r.xmlName), StaffType::preset(r.idx)) << r.xmlName;
    }
    EXPECT_EQ(StaffType::presetFromXmlName("none"), nullptr);
    EXPECT_EQ(StaffType::getDefaultPreset(StaffGroup::TAB), StaffType::preset(5));
}

TEST(StaffTypePresets, fretMarks)
{
    Canzo::testMode = true;
    Canzo::init();   // the duration glyphs come from the score font tables
    StaffType st = *StaffType::preset(StaffType::TAB_6COMMON_PRESET);
    EXPECT_EQ(st.fretString(12, 0, false), "12");
    EXPECT_EQ(st.fretString(StaffType::FRET_NONE, 0, false), "?");
    EXPECT_EQ(st.fretString(3, 0, true), "X");
    st.setUseNumbers(false);
    EXPECT_EQ(st.fretString(0, 0, false), "a");
    // The letters skip j: a is fret 0, i is fret 8, so fret 9 becomes k.
    EXPECT_EQ(st.fretString(9, 0, false), "k");
    // The preset's six strings have the indices 0 to 5; for index 8 the mark gets 8 - 6 = 2
    // slashes in front.
    EXPECT_EQ(st.fretString(0, 8, false), "//a");
    EXPECT_EQ(st.durationString(TDuration::DurationType::V_QUARTER, 1).size(), 2);
    EXPECT_TRUE(st.durationString(TDuration::DurationType::V_INVALID, 0).isEmpty());
}

TEST(Drumset, standardSet)
{
    initDrumset();
    const Drumset& d = *smDrumset;
    // the General MIDI percussion sounds, 27 to 87
    EXPECT_FALSE(d.isValid(26));
    EXPECT_FALSE(d.isValid(88));
    for (int pitch = 27; pitch <= 87; ++pitch) {
        EXPECT_TRUE(d.isValid(pitch)) << pitch;
        EXPECT_FALSE(d.name(pitch).isEmpty()) << pitch;
    }
    EXPECT_EQ(d.name(27), "High Q");
    EXPECT_EQ(d.name(38), "Acoustic Snare");
    EXPECT_EQ(d.name(87), "Open Surdo");
    // Starting from -1 finds the first defined pitch. The search wraps at both ends, and -1 comes
    // back when the set is empty, as the cleared copy shows.
    EXPECT_EQ(d.nextPitch(-1), 27);
    EXPECT_EQ(d.nextPitch(87), 27);
    EXPECT_EQ(d.prevPitch(27), 87);
    // From the closed hi-hat, 42, the articulation "open" leads to the open hi-hat, 46. Without an
    // articulation no variant matches and the pitch is -1.
    EXPECT_EQ(d.findVariant(42, { "open" }, 0).pitch, 46);
    EXPECT_EQ(d.findVariant(42, {}, 0).pitch, -1);
    Drumset copy = d;
    copy.clear();
    EXPECT_EQ(copy.nextPitch(-1), -1);
}

TEST(Instrument, differentInstrument)
{
    initDrumset();
    Instrument a("a");
    Instrument b(a);
    // The amateur range does not make an instrument a different one; transposition, track name and
    // drum set do.
    b.setAmateurPitchRange(10, 20);
    EXPECT_FALSE(a.isDifferentInstrument(b));
    b.setTranspose(Interval(-1, -2));
    EXPECT_TRUE(a.isDifferentInstrument(b));
    Instrument c(a);
    c.setTrackName("x");
    EXPECT_TRUE(a.isDifferentInstrument(c));
    Instrument d(a);
    d.setDrumset(smDrumset);
    EXPECT_TRUE(d.useDrumset());
    // The instrument keeps a copy, so edits to its drums cannot reach the shared standard set.
    EXPECT_NE(d.drumset(), smDrumset);
    EXPECT_TRUE(a.isDifferentInstrument(d));
    d.setDrumset(nullptr);
    EXPECT_FALSE(d.useDrumset());
}

}  // namespace tst_drumset
