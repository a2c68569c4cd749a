#include <gtest/gtest.h>

#include "core/interval.h"
#include "signatures/key.h"
#include "edit/transpose.h"
#include "core/utils.h"

namespace tst_interval {

using namespace Cv;

TEST(Interval, List)
{
    ASSERT_EQ(intervalList.size(), 26u);
    const int chromatic[26] = { 0, 1, 0, 1, 2, 3, 2, 3, 4, 5, 4, 5, 6, 6, 7, 8, 7, 8, 9, 10, 9, 10, 11, 12, 11, 12 };
    const int diatonic[26] = { 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5, 5, 6, 6, 6, 6, 7, 7 };
    for (int i = 0; i < 26; ++i) {
        EXPECT_EQ(intervalList[size_t(i)], Interval(diatonic[i], chromatic[i])) << i;
    }
}

TEST(Interval, FromSemitones)
{
    const struct {
        int semitones;
        int diatonic;
    } rows[] = {
        { 0, 0 }, { 1, 1 }, { 2, 1 }, { 3, 2 }, { 4, 2 }, { 5, 3 }, { 6, 3 }, { 7, 4 }, { 8, 5 }, { 9, 5 },
        { 10, 6 }, { 11, 6 }, { 12, 7 }, { 14, 8 }, { -3, -2 }, { -7, -4 }, { -12, -7 }, { 25, 15 },
    };
    for (const auto& r : rows) {
        EXPECT_EQ(chromatic2diatonic(r.semitones), r.diatonic) << r.semitones;
        EXPECT_EQ(Interval(r.semitones), Interval(r.diatonic, r.semitones)) << r.semitones;
    }

    Interval i(2, 4);
    EXPECT_FALSE(i.isZero());
    i.flip();
    EXPECT_EQ(i, Interval(-2, -4));
    EXPECT_TRUE(Interval().isZero());
}

TEST(Interval, TransposeTpc)
{
    const struct {
        int tpc;
        Interval interval;
        bool doubles;
        int result;
    } rows[] = {
        { 14, { 2, 4 }, false, 18 },      // C up a major third: E
        { 14, { -4, -7 }, false, 13 },    // C down a fifth: F
        { 18, { 2, 4 }, false, 22 },      // E: G sharp
        { 22, { 2, 4 }, false, 14 + 12 },  // G sharp: B sharp
        { 26, { 2, 4 }, true, 30 },       // B sharp: D double sharp
        { 26, { 2, 4 }, false, 18 },      // no doubles: E
        { 8, { 1, 1 }, false, 15 },       // G flat up a minor second: G (not A double flat)
        { 9, { 0, 0 }, false, 9 },        // no interval
        { -9, { 2, 4 }, false, -9 },      // missing tpc
        { 12, { -1, -2 }, false, 10 },    // B flat down a major second: A flat
        { 14, { 1, 2 }, false, 16 },      // C up a major second: D
        { 14, { -1, -2 }, false, 12 },    // C down a major second: B flat
        { 19, { 1, 1 }, false, 14 },      // B up a minor second: C
        { 18, { 0, 1 }, false, 25 },      // E up an augmented unison: E sharp
        { 20, { 0, 1 }, false, 15 },      // F sharp: G without doubles
        { 20, { 0, 1 }, true, 27 },       // F double sharp with them
        { 14, { 7, 14 }, false, 16 },     // octaves do not matter
    };
    for (const auto& r : rows) {
        EXPECT_EQ(transposeTpc(r.tpc, r.interval, r.doubles), r.result) << r.tpc;
    }
    int pitch = 0;
    int tpc = 0;
    transposeInterval(61, 21, &pitch, &tpc, Interval(2, 4), false); // C sharp up a major third
    EXPECT_EQ(pitch, 65);
    EXPECT_EQ(tpc, 25);
}

TEST(Interval, TransposeTpcDiatonicByKey)
{
    const struct {
        int tpc;
        int steps;
        Key key;
        bool keep;
        bool doubles;
        int result;
    } rows[] = {
        { 20, 1, Key::G, true, false, 15 },   // F sharp in G major: G
        { 13, 1, Key::G, true, false, 8 },    // F natural keeps its flat against the key: G flat
        { 13, 1, Key::G, false, false, 15 },  // not kept: G
        { 14, -1, Key::C, false, false, 19 }, // C down a step: B
        { 22, 1, Key::E, true, false, 17 },   // G sharp in E major: A
        { 33, 1, Key::C, true, false, 16 },   // B double sharp: C double sharp folds to D
        { 33, 1, Key::C, true, true, 28 },    // with doubles it stays
        { -9, 3, Key::C, true, true, -9 },    // missing tpc
    };
    for (const auto& r : rows) {
        EXPECT_EQ(transposeTpcDiatonicByKey(r.tpc, r.steps, r.key, r.keep, r.doubles), r.result) << r.tpc;
    }
}

TEST(Key, TransposeKey)
{
    const struct {
        Key key;
        Interval interval;
        PreferSharpFlat prefer;
        Key result;
    } rows[] = {
        { Key::E, { 1, 2 }, PreferSharpFlat::DEFAULT, Key::F_S },
        { Key::E, { 1, 2 }, PreferSharpFlat::SHARPS, Key::F_S },
        { Key::E, { 1, 2 }, PreferSharpFlat::FLATS, Key::G_B },
        { Key::G_B, { 1, 1 }, PreferSharpFlat::DEFAULT, Key::G },
        { Key::D_B, { 0, 0 }, PreferSharpFlat::SHARPS, Key::C_S },
        { Key::D_B, { 0, 0 }, PreferSharpFlat::DEFAULT, Key::D_B },
        { Key::C_S, { 0, 0 }, PreferSharpFlat::FLATS, Key::D_B },
        { Key::C, { 4, 7 }, PreferSharpFlat::DEFAULT, Key::G },
        { Key::C, { 3, 5 }, PreferSharpFlat::DEFAULT, Key::F },
        { Key::C_S, { 1, 2 }, PreferSharpFlat::DEFAULT, Key::E_B },  // D sharp folds to E flat
        { Key::C_B, { -1, -2 }, PreferSharpFlat::DEFAULT, Key::A },  // B double flat folds to A
    };
    for (const auto& r : rows) {
        EXPECT_EQ(transposeKey(r.key, r.interval, r.prefer), r.result)
            << int(r.key) << " by " << int(r.interval.diatonic) << "," << int(r.interval.chromatic);
    }
}

TEST(Key, CalculateInterval)
{
    EXPECT_EQ(calculateInterval(Key::C, Key::G), Interval(4, 7));
    EXPECT_EQ(calculateInterval(Key::C, Key::F), Interval(3, 5));
    EXPECT_EQ(calculateInterval(Key::G, Key::F), Interval(6, 10));
    EXPECT_EQ(calculateInterval(Key::D, Key::D), Interval(0, 0));
    EXPECT_EQ(calculateInterval(Key::B, Key::C), Interval(1, 1));
}

TEST(Key, NamesAndModes)
{
    EXPECT_STREQ(keyNames[keyNameIndex(Key::G)], "G major, E minor");
    EXPECT_STREQ(keyNames[keyNameIndex(Key::C_B)], "C♭ major, A♭ minor");
    EXPECT_STREQ(keyNames[keyNameIndex(Key::C_S)], "C♯ major, A♯ minor");
    EXPECT_STREQ(keyNames[keyNameIndex(Key::F)], "F major, D minor");
    EXPECT_STREQ(keyNames[keyNameIndex(Key::B_B)], "B♭ major, G minor");
    EXPECT_STREQ(keyNames[keyNameIndex(Key::C)], "C major, A minor");
    EXPECT_STREQ(keyNames[keyNameAtonal], "Open/Atonal");
    EXPECT_EQ(keyNameIndex(Key::INVALID), -1);
    EXPECT_EQ(keyNameIndex(Key(8)), -1);

    const char* modes[] = { "none", "major", "minor", "dorian", "phrygian", "lydian", "mixolydian", "aeolian",
                            "ionian", "locrian" };
    for (int m = 0; m < 10; ++m) {
        EXPECT_EQ(keyModeName(KeyMode(m)), modes[m]);
        EXPECT_EQ(keyModeFromName(modes[m]), KeyMode(m));
    }
    EXPECT_EQ(keyModeName(KeyMode::UNKNOWN), "");
    EXPECT_EQ(keyModeFromName("Major"), KeyMode::UNKNOWN);
}

}  // namespace tst_interval
