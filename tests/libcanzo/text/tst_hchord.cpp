/*
 * Checks that a chord held as a twelve-bit set of pitch classes, bit 0 for C and bit 11 for B,
 * keeps its meaning through construction, naming, spelling, rotation and degree edits. Expected
 * sets are compared through a helper that lists the set bits in ascending order, so the order of
 * constructor arguments or note names does not matter. Several tests walk a table of cases, and
 * the rest state single expectations. No state is shared between tests.
 */
#include <gtest/gtest.h>

#include "text/hchord.h"
#include "notes/pitchspelling.h"

namespace tst_hchord {

using namespace Cv;

// The set as a list of pitch classes.
std::vector<int> classes(const HChord& c)
{
    std::vector<int> v;
    for (int i = 0; i < 12; ++i) {
        if (c.contains(i)) {
            v.push_back(i);
        }
    }
    return v;
}

TEST(HChord, NamesFromPitchClasses)
{
    // The set is relative to the root and the tpc supplies the root's letter: { 0, 3, 7 } with tpc
    // 17 is "Am", although the bits alone would read C, Eb, G.
    const struct {
        HChord chord;
        int tpc;
        const char* name;
    } cases[] = {
        { HChord(0, 3, 7, 10), TPC_C, "Cm7" },
        { HChord(0, 4, 7, 9, 11), TPC_C, "CMaj7add13" },
        { HChord(0, 3), TPC_C, "Cno5" },
        { HChord(0, 4, 7), TPC_C, "C" },
        { HChord(0, 2, 4, 7, 10), TPC_C, "C79" },
        { HChord(0, 5, 7, 10), TPC_C, "C7sus4" },
        { HChord(0, 4, 8), TPC_C, "C#5" },
        { HChord(0, 3, 7), 17, "Am" },
        { HChord(0, 3, 6, 9), TPC_C, "Cdim" },
        { HChord(0, 4), TPC_C, "C" },
        { HChord(0, 1, 4, 7, 9, 10), TPC_C, "C7b913" },
        { HChord(0, 4, 5, 7), TPC_C, "C11 " },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.chord.name(c.tpc), c.name);
    }
}

TEST(HChord, ReadsAndWritesNoteNames)
{
    // The note names become bits 0, 4 and 7, whatever the spacing between or after them.
    EXPECT_EQ(classes(HChord(QString("C E G"))), (std::vector<int> { 0, 4, 7 }));
    EXPECT_EQ(HChord(QString("C E G ")), HChord(QString("C E G")));
    EXPECT_EQ(HChord(QString("C  E  G")), HChord(QString("C E G")));
    // names outside both spellings, and lower case, are ignored
    EXPECT_EQ(classes(HChord(QString("C Fb G"))), (std::vector<int> { 0, 7 }));
    EXPECT_EQ(HChord(QString("c e Cb E# Bbb")), HChord());
    // Input accepts flats and sharps side by side, so Db sets bit 1 and D# bit 3; voicing() writes
    // those same bits with flats only.
    EXPECT_EQ(classes(HChord(QString("C Db D# Gb A#"))), (std::vector<int> { 0, 1, 3, 6, 10 }));

    EXPECT_EQ(HChord(0, 4, 7, 11).voicing(), "C E G B");
    EXPECT_EQ(HChord(4, 7).voicing(), "C E G");  // always starts with C
    EXPECT_EQ(HChord().voicing(), "C");
    EXPECT_EQ(HChord(0, 1, 3, 6, 8, 10).voicing(), "C Db Eb Gb Ab Bb");
}

TEST(HChord, Construction)
{
    // A leading -1 gives an empty set and the 4 after it is not taken in.
    EXPECT_EQ(HChord(-1, 4).getKeys(), 0);
    // Past the first place a -1 is skipped, and larger values fold into one octave: 12 becomes 0,
    // 16 becomes 4, 19 becomes 7.
    EXPECT_EQ(classes(HChord(12, -1, 16, 19)), (std::vector<int> { 0, 4, 7 }));
    // A single argument is the bit mask itself: 0x91 has bits 0, 4 and 7 set.
    EXPECT_EQ(HChord(0x91).getKeys(), 0x91);
}

TEST(HChord, Rotate)
{
    // A full octave either way must give back the same mask. 0x801 has both end bits set, so a bit
    // lost at either edge would show.
    for (int keys : { 0x091, 0x801, 0xfff, 0x000, 0x4a5 }) {
        HChord a(keys);
        a.rotate(12);
        EXPECT_EQ(a.getKeys(), keys);
        a.rotate(-12);
        EXPECT_EQ(a.getKeys(), keys);
    }
    // The wrap in single steps: 11 + 1 comes round to 0, and 0 - 1 goes back to 11.
    HChord b(11, -1);
    b.rotate(1);
    EXPECT_EQ(classes(b), std::vector<int> { 0 });
    b.rotate(-1);
    EXPECT_EQ(classes(b), std::vector<int> { 11 });
    HChord c(0, 4, 7);
    c.rotate(2);
    EXPECT_EQ(classes(c), (std::vector<int> { 2, 6, 9 }));
}

TEST(HChord, AddsDegrees)
{
    // Each degree is turned into semitones above the root, altered, then folded into the octave. A
    // ninth with -1 is 14 - 1 = 13, which sets bit 1; a thirteenth is 21, which sets bit 9. ALTER
    // replaces the plain degree, so a fifth with -1 clears bit 7 and sets bit 6.
    const struct {
        HChord chord;
        HDegree degree;
        std::vector<int> result;
    } cases[] = {
        { HChord(0, 4, 7), HDegree(7, 0, HDegreeType::ADD), { 0, 4, 7, 10 } },    // a plain seventh is minor
        { HChord(0, 4, 7), HDegree(7, 1, HDegreeType::ADD), { 0, 4, 7 } },        // 11 + 1 wraps to the root
        { HChord(0, 4, 7), HDegree(5, -1, HDegreeType::ALTER), { 0, 4, 6 } },
        { HChord(0, 4, 6), HDegree(5, 1, HDegreeType::SUBTRACT), { 0, 4, 6 } },  // bit 7 is not set
        { HChord(0, 4, 7, 11), HDegree(7, 0, HDegreeType::SUBTRACT), { 0, 4, 7 } },
        { HChord(0, 4, 7), HDegree(9, -1, HDegreeType::ADD), { 0, 1, 4, 7 } },
        { HChord(0, 4, 7), HDegree(13, 0, HDegreeType::ADD), { 0, 4, 7, 9 } },
        { HChord(0, 4, 7), HDegree(3, 0, HDegreeType::UNDEF), { 0, 4, 7 } },
        { HChord(0, 4, 7), HDegree(1, -2, HDegreeType::ADD), { 0, 4, 7, 10 } },   // below the root wraps
        // a lone accidental gives a degree of step 0: nothing to add or remove
        { HChord(0, 4, 7), HDegree(0, -1, HDegreeType::ADD), { 0, 4, 7 } },
        { HChord(0, 4, 7), HDegree(0, 1, HDegreeType::ALTER), { 0, 4, 7 } },
        { HChord(0, 4, 7), HDegree(-3, 0, HDegreeType::SUBTRACT), { 0, 4, 7 } },
    };
    for (const auto& c : cases) {
        // add() changes the chord in place, so it works on a copy of the table's constant entry.
        HChord h = c.chord;
        h.add({ c.degree });
        EXPECT_EQ(classes(h), c.result) << c.degree.text().toStdString();
        // classes() looks at bits 0 to 11 only, so a stray higher bit would pass the comparison
        // above unnoticed.
        EXPECT_EQ(h.getKeys() & ~0xfff, 0);
    }
}

TEST(HChord, DegreeText)
{
    EXPECT_EQ(HDegree(9, -1, HDegreeType::ADD).text(), "addb9");
    EXPECT_EQ(HDegree(5, 0, HDegreeType::SUBTRACT).text(), "sub5");
    EXPECT_EQ(HDegree(11, 1, HDegreeType::ALTER).text(), "alt#11");
    // Only -1 and 1 have a sign in these texts; an alteration of 2 leaves the bare degree number.
    EXPECT_EQ(HDegree(9, 2, HDegreeType::ADD).text(), "add9");
    EXPECT_EQ(HDegree(9, 0, HDegreeType::UNDEF).text(), "");
}

}  // namespace tst_hchord
