/*
 * Checks how the types of a staff are kept along the score: one first type for the start and a map
 * of later changes keyed by tick. The type in force at a tick is the last change at or before it,
 * or the first type if there is none. StaffType is tested on its own first, with its presets and
 * its two kinds of comparison. The list tests then look up, replace and remove entries, mostly
 * starting from changes at 1920 and 3840. Tick 0 stands for the first type and never enters the
 * map, and a negative tick stores nothing.
 */
#include <gtest/gtest.h>

#include "style/stafftype.h"
#include "style/stafftypelist.h"

namespace tst_stafftypelist {

using Cv::Fraction;
using Cv::Spatium;
using Cv::StaffGroup;
using Cv::StaffType;
using Cv::StaffTypeList;

// The list takes Fraction positions, while its map keys and ranges are whole ticks. This helper
// lets the tests write ticks on both sides, with 1920 to a whole note.
Fraction tk(int ticks)
{
    return Fraction::fromTicks(ticks);
}

// The result differs from a default StaffType in group, line distance and stemless flag, so a
// stored copy cannot be mistaken for a fresh one.
StaffType tabType(int strings)
{
    StaffType st(StaffGroup::TAB, "tab", "Tab", strings, Spatium(1.5));
    st.setStemless(true);
    return st;
}

// Standard from the start, six-string tablature from 1920, percussion from 3840.
struct StaffTypeListChanges : ::testing::Test {
    StaffTypeList list;
    void SetUp() override
    {
        list.setStaffType(tk(1920), tabType(6));
        list.setStaffType(tk(3840), StaffType(StaffGroup::PERCUSSION, "perc1Line", "Perc", 1));
    }
};

TEST(StaffType, DefaultIsStandardFiveLineStaff)
{
    const StaffType st;
    EXPECT_EQ(st.group(), StaffGroup::STANDARD);
    EXPECT_EQ(st.lines(), 5);
    EXPECT_EQ(st.lineDistance(), Spatium(1.0));
    EXPECT_FALSE(st.small());
    EXPECT_FALSE(st.stemless());
}

TEST(StaffType, PresetsKeepTheirFixedIndices)
{
    // The presets are filled in by this call, so it comes before the lookups.
    StaffType::initStaffTypes();
    StaffType::initStaffTypes();  // a second start-up must not duplicate entries
    ASSERT_EQ(StaffType::presetCount(), 20);

    struct Row { int idx; const char* xmlName; StaffGroup group; int lines; };
    // A preset is addressed by its index. One inserted in the middle would move those behind it,
    // and these rows would fail.
    const Row rows[] = {
        { 0, "stdNormal", StaffGroup::STANDARD, 5 },
        { 3, "perc5Line", StaffGroup::PERCUSSION, 5 },
        { 5, "tab6StrCommon", StaffGroup::TAB, 6 },
        { 8, "tab4StrCommon", StaffGroup::TAB, 4 },
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.idx);
        const StaffType* st = StaffType::preset(r.idx);
        EXPECT_EQ(st->xmlName(), r.xmlName);
        EXPECT_EQ(st->group(), r.group);
        EXPECT_EQ(st->lines(), r.lines);
    }
    EXPECT_EQ(StaffType::preset(5)->name(), "Tab. 6-str. common");

    int counts[3] = {};
    for (int i = 0; i < StaffType::presetCount(); ++i) {
        // The group's enum value serves as the array index, so the array needs one place for each
        // of the three groups. The counts 1, 3 and 16 add up to the 20 presets.
        ++counts[int(StaffType::preset(i)->group())];
    }
    EXPECT_EQ(counts[0], 1);
    EXPECT_EQ(counts[1], 3);
    EXPECT_EQ(counts[2], 16);

    // An index outside 0 to 19 falls back to preset 0 on either side. The addresses are compared,
    // so it is the same object and not a copy.
    EXPECT_EQ(StaffType::preset(-1), StaffType::preset(0));
    EXPECT_EQ(StaffType::preset(20), StaffType::preset(0));
}

// What a change keeps of a preset: its structure alone, or its identity too.
TEST(StaffType, StructureAndEqualityOfChangedPresets)
{
    struct Case {
        const char* what;
        int preset;
        // This is a plain function pointer, so the lambdas in the table must not capture anything.
        void (*change)(StaffType&);
        bool sameStructure;
        bool equal;
    };
    // Three outcomes appear here. Size and colour leave both comparisons true. The name and the
    // fret font size break equality but not structure. Upside down, lines, line distance, key
    // signatures and group break both.
    const Case cases[] = {
        { "unchanged", StaffType::TAB_6COMMON_PRESET, [](StaffType&) {}, true, true },
        { "renamed", StaffType::TAB_6COMMON_PRESET, [](StaffType& t) { t.setName("Mine"); }, true, false },
        { "fret font size", StaffType::TAB_6COMMON_PRESET, [](StaffType& t) { t.setFretFontSize(14.0); }, true, false },
        { "small", StaffType::TAB_6COMMON_PRESET, [](StaffType& t) { t.setSmall(true); }, true, true },
        { "colour", StaffType::STANDARD_PRESET, [](StaffType& t) { t.setColor(Qt::red); }, true, true },
        { "upside down", StaffType::TAB_6COMMON_PRESET, [](StaffType& t) { t.setUpsideDown(true); }, false, false },
        { "lines", StaffType::PERC_5LINE_PRESET, [](StaffType& t) { t.setLines(4); }, false, false },
        { "line distance", StaffType::STANDARD_PRESET, [](StaffType& t) { t.setLineDistance(Spatium(1.5)); },
          false, false },
        { "key signatures", StaffType::STANDARD_PRESET, [](StaffType& t) { t.setGenKeysig(false); }, false, false },
        { "group", StaffType::PERC_5LINE_PRESET, [](StaffType& t) { t.setGroup(StaffGroup::STANDARD); }, false,
          false },
    };
    for (const Case& c : cases) {
        // The change is made on a copy, so the preset stays as it was for the comparison and for
        // later rows.
        StaffType changed = *StaffType::preset(c.preset);
        c.change(changed);
        EXPECT_EQ(changed.isSameStructure(*StaffType::preset(c.preset)), c.sameStructure) << c.what;
        EXPECT_EQ(changed == *StaffType::preset(c.preset), c.equal) << c.what;
    }
    // presets of one kind differ in structure
    EXPECT_FALSE(StaffType::preset(StaffType::TAB_6COMMON_PRESET)->isSameStructure(
        *StaffType::preset(StaffType::TAB_4COMMON_PRESET)));
}

TEST(StaffTypeList, WithoutChangesEveryTickHasTheFirstType)
{
    StaffTypeList list;
    for (int t : { 0, 1, 1920, 1000000 }) {
        SCOPED_TRACE(t);
        EXPECT_EQ(&list.staffType(tk(t)), &list.firstStaffType());
        // An end of -1 means that no further change follows.
        EXPECT_EQ(list.staffTypeRange(tk(t)), std::make_pair(0, -1));
    }
    EXPECT_EQ(list.firstStaffType().group(), StaffGroup::STANDARD);
    EXPECT_EQ(list.firstStaffType().lines(), 5);
}

TEST_F(StaffTypeListChanges, TypeInForceIsTheLastChangeAtOrBeforeTheTick)
{
    struct Row { int tick; StaffGroup group; int lines; };
    // The ticks stand in pairs around each change, so 1919 still has the old type and 1920 has the
    // new one.
    const Row rows[] = {
        { 0, StaffGroup::STANDARD, 5 },    { 1919, StaffGroup::STANDARD, 5 },
        { 1920, StaffGroup::TAB, 6 },      { 3839, StaffGroup::TAB, 6 },
        { 3840, StaffGroup::PERCUSSION, 1 }, { 100000, StaffGroup::PERCUSSION, 1 },
    };
    // The const reference selects the const form of staffType(). The last check in the loop
    // compares addresses to show that both forms reach the same stored object.
    const StaffTypeList& clist = list;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.tick);
        EXPECT_EQ(clist.staffType(tk(r.tick)).group(), r.group);
        EXPECT_EQ(clist.staffType(tk(r.tick)).lines(), r.lines);
        EXPECT_EQ(&list.staffType(tk(r.tick)), &clist.staffType(tk(r.tick)));
    }
}

TEST_F(StaffTypeListChanges, RangeRunsFromTheChangeInForceToTheNext)
{
    struct Row { int tick; int start; int end; };
    // Tick 2000 lies behind the change at 1920 and before the one at 3840, so its range is 1920 to
    // 3840. A negative tick has no range, and both ends are -1.
    const Row rows[] = {
        { 100, 0, 1920 }, { 0, 0, 1920 }, { 1920, 1920, 3840 }, { 2000, 1920, 3840 },
        { 3840, 3840, -1 }, { 5000, 3840, -1 }, { -1, -1, -1 },
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.tick);
        EXPECT_EQ(list.staffTypeRange(tk(r.tick)), std::make_pair(r.start, r.end));
    }
}

TEST_F(StaffTypeListChanges, NegativeTickGivesTheSharedDefault)
{
    // The first type is made a tablature so that the standard type returned for the negative tick
    // cannot come from the list itself.
    list.setStaffType(tk(0), tabType(4));
    const StaffTypeList& clist = list;
    const StaffType& st = clist.staffType(Fraction(-1, 1));
    EXPECT_EQ(st.group(), StaffGroup::STANDARD);
    EXPECT_EQ(st.lines(), 5);
    EXPECT_NE(&st, &list.firstStaffType());

    // A second list returns the same address, so the default is shared by the lists and does not
    // belong to one of them.
    const StaffTypeList other;
    EXPECT_EQ(&other.staffType(Fraction(-1, 1)), &st);
}

TEST_F(StaffTypeListChanges, SetStaffTypeStoresOwnCopies)
{
    StaffType st = tabType(7);
    StaffType* stored = list.setStaffType(tk(0), st);
    EXPECT_EQ(stored, &list.firstStaffType());
    EXPECT_EQ(list.staffTypeChanges().size(), 2u);  // tick 0 never becomes a change
    // The local type is changed after it was stored, and the list must still show seven lines.
    st.setLines(3);
    EXPECT_EQ(list.firstStaffType().lines(), 7);
    EXPECT_EQ(list.firstStaffType().group(), StaffGroup::TAB);
    EXPECT_TRUE(list.firstStaffType().stemless());

    // Setting an existing change replaces its values in place.
    StaffType* atChange = &list.staffType(tk(1920));
    StaffType small;
    small.setSmall(true);
    // The address stays the same, so a pointer taken before the change remains usable. The whole
    // value is replaced: the tablature at 1920 becomes a small standard staff.
    EXPECT_EQ(list.setStaffType(tk(1920), small), atChange);
    EXPECT_EQ(list.staffTypeChanges().size(), 2u);
    EXPECT_TRUE(list.staffType(tk(2000)).small());
    EXPECT_EQ(list.staffType(tk(2000)).group(), StaffGroup::STANDARD);

    // The changeable form changes the stored type.
    list.staffType(tk(4000)).setLines(2);
    // Tick 4000 has no entry of its own, so the call reached the one at 3840. Writing through the
    // returned reference therefore alters the staff from 3840 onwards, not just from the tick
    // asked for.
    EXPECT_EQ(list.staffTypeChanges().at(3840).lines(), 2);
}

TEST_F(StaffTypeListChanges, TicksAreRoundedToWholeTicks)
{
    // 1/7 of a whole note is 274.3 ticks.
    list.setStaffType(Fraction(1, 7), tabType(5));
    EXPECT_EQ(list.staffTypeChanges().count(274), 1u);
    EXPECT_EQ(list.staffTypeRange(tk(300)), std::make_pair(274, 1920));
    // Removal rounds the position the same way, so the fraction used for storing also finds the
    // entry.
    EXPECT_TRUE(list.removeStaffType(Fraction(1, 7)));
    EXPECT_EQ(list.staffTypeChanges().count(274), 0u);
}

TEST_F(StaffTypeListChanges, RemoveStaffType)
{
    // Removal needs the exact tick of a change. Tick 2000 is within the range of the change at
    // 1920 but has no entry.
    EXPECT_FALSE(list.removeStaffType(tk(2000)));
    EXPECT_EQ(list.staffTypeChanges().size(), 2u);

    EXPECT_TRUE(list.removeStaffType(tk(1920)));
    // When a change goes, the type before it fills the gap, so the first type now reaches up to
    // 3840.
    EXPECT_EQ(list.staffType(tk(2000)).group(), StaffGroup::STANDARD);
    EXPECT_EQ(list.staffTypeRange(tk(2000)), std::make_pair(0, 3840));
    EXPECT_FALSE(list.removeStaffType(tk(1920)));

    list.setStaffType(tk(0), tabType(6));
    // The first type cannot be taken away. Removing at tick 0 sets it back to the default standard
    // staff and leaves the other changes alone.
    EXPECT_TRUE(list.removeStaffType(tk(0)));
    EXPECT_EQ(list.firstStaffType().group(), StaffGroup::STANDARD);
    EXPECT_EQ(list.firstStaffType().lines(), 5);
    EXPECT_EQ(list.staffTypeChanges().size(), 1u);
    EXPECT_TRUE(list.removeStaffType(tk(0)));  // tick 0 always succeeds
}

TEST_F(StaffTypeListChanges, NegativeTickStoresNothing)
{
    // Such a change would stand before the start and hide the first type everywhere.
    EXPECT_EQ(list.setStaffType(Fraction(-1, 1), tabType(4)), nullptr);
    // The null result above means that nothing was stored, so a caller that may pass a negative
    // tick has to check it before use.
    EXPECT_EQ(list.staffTypeChanges().size(), 2u);
    EXPECT_EQ(list.staffType(tk(0)).group(), StaffGroup::STANDARD);
    EXPECT_FALSE(list.removeStaffType(Fraction(-1, 1)));
}

}  // namespace tst_stafftypelist
