#include <gtest/gtest.h>

#include "notes/pitchspelling.h"

#include <QStringList>

namespace tst_pitchspelling {

using namespace Cv;

std::vector<SpellNote> notes(std::initializer_list<int> pitches, Key key)
{
    std::vector<SpellNote> list;
    for (int p : pitches) {
        list.push_back({ p, key });
    }
    return list;
}

std::string names(const std::vector<int>& tpcs)
{
    QStringList out;
    for (int t : tpcs) {
        out << (tpcIsValid(t) ? tpc2name(t, NoteSpellingType::STANDARD, NoteCaseType::AUTO) : QString("?"));
    }
    return out.join(' ').toStdString();
}

TEST(PitchSpelling, Scales)
{
    const struct {
        std::vector<SpellNote> list;
        const char* expected;
    } rows[] = {
        { notes({ 60, 62, 64, 65, 67, 69, 71 }, Key::C), "C D E F G A B" },
        { notes({ 65, 67, 69, 70, 72, 74, 76 }, Key::F), "F G A Bb C D E" },
        { notes({ 66, 68, 70, 71, 73, 75, 77 }, Key::F_S), "F# G# A# B C# D# E#" },
        { notes({ 60, 61, 62, 63, 64, 65, 66, 67, 68 }, Key::C), "C C# D D# E F F# G G#" },
        { notes({ 61, 63, 65 }, Key::F_S), "C# D# E#" },
        { notes({ 61 }, Key::C), "C#" },
        { notes({ 65 }, Key::F_S), "E#" },
        // More than one window: every note is spelled.
        { notes({ 60, 62, 64, 65, 67, 69, 71, 72, 74, 76, 77, 79, 81, 83 }, Key::C),
          "C D E F G A B C D E F G A B" },
        { notes({ 63, 65, 67, 68, 70, 72, 74, 75, 77, 79, 80, 82 }, Key::E_B), "Eb F G Ab Bb C D Eb F G Ab Bb" },
    };
    for (const auto& r : rows) {
        EXPECT_EQ(names(spellNotelist(r.list)), r.expected);
    }
    EXPECT_TRUE(spellNotelist({}).empty());
}

TEST(PitchSpelling, WindowChoice)
{
    // In F sharp major the second table wins with combination 0: a result
    // that keeps the table apart from the combination tells it from the first.
    const SpellChoice c = computeWindow(notes({ 61, 63, 65 }, Key::F_S), 0, 3);
    EXPECT_EQ(c.table, 1);
    EXPECT_EQ(c.combination, 0);
    EXPECT_EQ(tpc(2, 65, c), 25);
    EXPECT_EQ(tpc(2, 65, SpellChoice()), 13);
    EXPECT_EQ(tpc(0, 61, SpellChoice { 0, 1 }), 9);

    // Ties between the tables go to the second; among equal sums the smallest combination wins.
    const SpellChoice single = computeWindow(notes({ 61 }, Key::C), 0, 1);
    EXPECT_EQ(single.table, 1);
    EXPECT_EQ(single.combination, 0);

    // B flat against A sharp in C: the flat wins only with bit 0 set.
    const SpellChoice bflat = computeWindow(notes({ 70, 65 }, Key::C), 0, 2);
    EXPECT_EQ(tpc(0, 70, bflat), 12);

    // A key outside -7..7 stops the window: first table, combination 0.
    std::vector<SpellNote> bad = notes({ 61, 63, 66 }, Key::C);
    bad[1].key = Key::INVALID;
    const SpellChoice stopped = computeWindow(bad, 0, 3);
    EXPECT_EQ(stopped.table, 0);
    EXPECT_EQ(stopped.combination, 0);
    EXPECT_EQ(names(spellNotelist(bad)), "C# D# F#");
}

// Lists of four and five notes have one window of fewer than six notes:
// it still spells its positions 3 and 4.
TEST(PitchSpelling, ShortListsSpellEveryNote)
{
    EXPECT_EQ(names(spellNotelist(notes({ 60, 62, 64, 65 }, Key::C))), "C D E F");
    EXPECT_EQ(names(spellNotelist(notes({ 66, 68, 70, 71, 73 }, Key::F_S))), "F# G# A# B C#");
    EXPECT_EQ(names(spellNotelist(notes({ 65, 67, 69, 70, 72, 74, 76, 77 }, Key::F))), "F G A Bb C D E F");
}

// Notes at window positions 3 to 5 follow their own window's keys.
TEST(PitchSpelling, KeyChangeInsideTheList)
{
    std::vector<SpellNote> list = notes({ 60, 62, 64, 66, 67, 69, 70, 72, 74, 75, 77, 79 }, Key::C);
    for (size_t i = 6; i < list.size(); ++i) {
        list[i].key = Key::B_B;
    }
    const std::vector<int> tpcs = spellNotelist(list);
    EXPECT_EQ(names(tpcs), "C D E F# G A Bb C D Eb F G");
}

}  // namespace tst_pitchspelling
