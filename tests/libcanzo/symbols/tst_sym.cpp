/*
 * Pins down the symbol tables: the numeric ids, the lookups by glyph name, old name and user name,
 * the code points and the list of common symbols. Ids run from noSym at 0 to space at 2818, with
 * lastSym as an end marker that has no name. A failed name lookup answers noSym. The last test
 * sends numbers outside the range through toSymId() and straight into the lookups, which must both
 * cope with them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <set>
#include <string>

#include "symbols/scorefont.h"
#include "symbols/sym.h"

namespace tst_sym {

using namespace Cv;

class SymTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { initScoreFonts(); }
};

// Inserting or moving an enumerator shifts the ids after it, and symbols can be stored as numbers,
// so sample values are fixed here.
TEST_F(SymTest, idsFollowTheGlyphListThenTheOwnSymbols)
{
    struct Row {
        SymId id;
        int value;
        // A C++ enumerator cannot begin with a digit, so the name may differ from it:
        // fourStringTabClef is "4stringTabClef".
        const char* name;
    };
    const Row rows[] = {
        { SymId::noSym, 0, "noSym" },
        { SymId::fourStringTabClef, 1, "4stringTabClef" },
        { SymId::sixStringTabClef, 2, "6stringTabClef" },
        { SymId::accSagittal11LargeDiesisDown, 3, "accSagittal11LargeDiesisDown" },
        { SymId::accidentalFlat, 335, "accidentalFlat" },
        { SymId::accidentalNatural, 372, "accidentalNatural" },
        { SymId::accidentalSharp, 422, "accidentalSharp" },
        { SymId::noteheadBlack, 1794, "noteheadBlack" },
        { SymId::windWeakAirPressure, 2791, "windWeakAirPressure" },
        { SymId::noteheadDoubleWholeAlt, 2792, "noteheadDoubleWholeAlt" },
        { SymId::fourStringTabClefSerif, 2793, "4stringTabClefSerif" },
        { SymId::sixStringTabClefSerif, 2794, "6stringTabClefSerif" },
        { SymId::ornamentPrallMordent, 2802, "ornamentPrallMordent" },
        { SymId::noteLongaSquareDown, 2817, "noteLongaSquareDown" },
        { SymId::space, 2818, "space" },
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(int(r.id), r.value);
        EXPECT_STREQ(Sym::id2name(r.id), r.name);
        EXPECT_EQ(Sym::name2id(r.name), r.id);
    }
    EXPECT_EQ(int(SymId::lastSym), 2819);
    EXPECT_EQ(Sym::id2name(SymId::lastSym), nullptr);
}

TEST_F(SymTest, nameLookupIsExact)
{
    EXPECT_EQ(Sym::name2id("accidentalSharp"), SymId(422));
    EXPECT_EQ(Sym::name2id("noSym"), SymId::noSym);
    EXPECT_EQ(Sym::name2id("4stringTabClef"), SymId(1));
    // The enumerator's spelling is not a glyph name. Noting the miss takes care, because noSym is
    // also the proper answer for "noSym".
    EXPECT_EQ(Sym::name2id("fourStringTabClef"), SymId::noSym);
    EXPECT_EQ(Sym::name2id("AccidentalSharp"), SymId::noSym);
    EXPECT_EQ(Sym::name2id(""), SymId::noSym);
    EXPECT_EQ(Sym::name2id("lastSym"), SymId::noSym);
    // One entry for each id from 0 to 2818: noSym is included, lastSym is not.
    EXPECT_EQ(Sym::lnhash.size(), 2819);
}

TEST_F(SymTest, everyNamedIdRoundTrips)
{
    std::set<std::string> seen;
    for (int i = 0; i < int(SymId::lastSym); ++i) {
        const char* name = Sym::id2name(SymId(i));
        // This has to be an ASSERT, since building a std::string from a null pointer below is
        // undefined.
        ASSERT_NE(name, nullptr) << i;
        // insert() reports false in second for a name already met. Two ids sharing a name could
        // not both survive the way back through name2id().
        EXPECT_TRUE(seen.insert(name).second) << name;
        EXPECT_EQ(int(Sym::name2id(name)), i) << name;
    }
}

TEST_F(SymTest, oldNames)
{
    EXPECT_EQ(Sym::oldName2id("dsixtyfourth flag"), SymId::flag16thDown);
    EXPECT_EQ(Sym::oldName2id("brevis double head"), SymId::noSym);
    // Old names have a table of their own; a current glyph name is not found in it.
    EXPECT_EQ(Sym::oldName2id("accidentalSharp"), SymId::noSym);
    EXPECT_EQ(Sym::oldName2id("clef eight"), SymId::clef8);
    EXPECT_EQ(Sym::oldName2id("16' rest"), SymId::rest16th);
    EXPECT_EQ(Sym::oldName2id("tab clef"), SymId::sixStringTabClef);
    EXPECT_EQ(Sym::oldName2id("clefs.tab2"), SymId::sixStringTabClefSerif);
    EXPECT_EQ(Sym::oldName2id("prall mordent"), SymId::ornamentPrallMordent);
    EXPECT_EQ(Sym::oldName2id("time sig O dot"), SymId::mensuralProlation1);
    EXPECT_EQ(Sym::lonhash.size(), 217);
}

TEST_F(SymTest, userNames)
{
    EXPECT_EQ(Sym::userName2id("Sharp"), SymId::accidentalSharp);
    EXPECT_EQ(Sym::userName2id("Flat"), SymId::accidentalFlat);
    EXPECT_EQ(Sym::userName2id("No symbol"), SymId::noSym);
    EXPECT_EQ(Sym::userName2id("Prall mordent"), SymId::ornamentPrallMordent);
    // User names are matched with their case, and a translated name such as the next one is not
    // recognised.
    EXPECT_EQ(Sym::userName2id("sharp"), SymId::noSym);
    EXPECT_EQ(Sym::userName2id("Dièse"), SymId::noSym);

    EXPECT_EQ(Sym::id2userName(SymId::noSym), "No symbol");
    EXPECT_EQ(Sym::id2userName(SymId::accidentalSharp), "Sharp");
    // The fraction in the user name is reduced: 6 twelfths read 1/2, 10 twelfths 5/6 and 3
    // twelfths 1/4.
    EXPECT_EQ(Sym::id2userName(SymId::accidentalWyschnegradsky6TwelfthsSharp), "1/2 tone sharp (Wyschnegradsky)");
    EXPECT_EQ(Sym::id2userName(SymId::accidentalWyschnegradsky10TwelfthsFlat), "5/6 tone flat (Wyschnegradsky)");
    EXPECT_EQ(Sym::id2userName(SymId::accidentalWyschnegradsky3TwelfthsSharp), "1/4 tone sharp (Wyschnegradsky)");
    EXPECT_EQ(Sym::id2userName(SymId::cClefFrench), "C clef (French, 18th century)");
    EXPECT_EQ(Sym::id2userName(SymId::space), "Space");
    // In Qt a null string equals an empty one, so this asks for empty text.
    EXPECT_EQ(Sym::id2userName(SymId::lastSym), QString());
    // non-ASCII text survives, non-breaking spaces do not
    EXPECT_TRUE(Sym::id2userName(SymId::accSagittal11LargeDiesisDown).contains(QChar(0xB0)));
    for (SymId id : { SymId::accSagittal25SmallDiesisUp, SymId::accSagittal35MediumDiesisUp,
                      SymId::accSagittal5v7KleismaUp }) {
        const QString name = Sym::id2userName(id);
        EXPECT_FALSE(name.contains(QChar(0xA0))) << Sym::id2name(id);
        // The search text has ordinary spaces around the word, so it matches only if the
        // non-breaking ones were replaced by spaces and not just removed.
        EXPECT_TRUE(name.contains(" plus ") || name.contains(" less ")) << Sym::id2name(id);
    }
    int wyschnegradsky = 0;
    for (int i = 1; i < int(SymId::lastSym); ++i) {
        // Reads the raw table instead of id2userName(), so the suffix must be present in the
        // stored text itself.
        if (QString(Sym::symUserNames[i]).endsWith(" (Wyschnegradsky)"))
            ++wyschnegradsky;
    }
    EXPECT_EQ(wyschnegradsky, 22);
}

TEST_F(SymTest, standardCodePoints)
{
    const auto& table = ScoreFont::_mainSymCodeTable;
    EXPECT_EQ(table[int(SymId::accidentalSharp)], 0xE262u);
    EXPECT_EQ(table[int(SymId::noteheadBlack)], 0xE0A4u);
    EXPECT_EQ(table[int(SymId::fourStringTabClef)], 0xE06Eu);
    // Zero stands for no code point. The table also has an entry for lastSym, so indexing it with
    // the end marker stays in bounds.
    EXPECT_EQ(table[int(SymId::noSym)], 0u);
    EXPECT_EQ(table[int(SymId::lastSym)], 0u);
    for (int i = int(SymId::noteheadDoubleWholeAlt); i <= int(SymId::space); ++i)
        EXPECT_EQ(table[i], 0u) << Sym::id2name(SymId(i));
    // The glyphs from 1 to 2791 have code points from 0xE000 up, where Unicode's private use area
    // begins; the own symbols after them, 2792 to 2818, have none.
    for (int i = 1; i <= int(SymId::windWeakAirPressure); ++i)
        EXPECT_GE(table[i], 0xE000u) << Sym::id2name(SymId(i));
}

TEST_F(SymTest, commonScoreSymbols)
{
    // The size is asserted first because the checks below index into the list; positions 13 and 32
    // pin its order.
    ASSERT_EQ(Sym::commonScoreSymbols.size(), 43u);
    EXPECT_EQ(Sym::commonScoreSymbols.front(), SymId::accidentalFlat);
    EXPECT_EQ(Sym::commonScoreSymbols[13], SymId::metAugmentationDot);
    EXPECT_EQ(Sym::commonScoreSymbols[32], SymId::lyricsElisionNarrow);
    EXPECT_EQ(Sym::commonScoreSymbols.back(), SymId::space);
}

// Numbers read from files or set as properties may be anything.
TEST_F(SymTest, storedNumbersOutsideTheSymbolsAreNoSym)
{
    struct Row {
        int value;
        SymId id;
    };
    const Row rows[] = {
        { 0, SymId::noSym }, { 422, SymId::accidentalSharp }, { 2818, SymId::space },
        { 2819, SymId::noSym }, { 2820, SymId::noSym }, { -1, SymId::noSym },
        { 100000, SymId::noSym }, { std::numeric_limits<int>::min(), SymId::noSym },
    };
    // Anything outside 0 to 2818 becomes noSym, including the end marker 2819 and the smallest
    // int.
    for (const Row& r : rows)
        EXPECT_EQ(Sym::toSymId(r.value), r.id) << r.value;

    // These casts bypass toSymId(), so each lookup has to check the range itself before it indexes
    // a table.
    EXPECT_EQ(Sym::id2name(SymId(5000)), nullptr);
    EXPECT_EQ(Sym::id2name(SymId(-3)), nullptr);
    EXPECT_EQ(Sym::id2userName(SymId(5000)), QString());
    ScoreFont* f = ScoreFont::fallbackFont();
    EXPECT_FALSE(f->sym(SymId(5000)).isValid());
    EXPECT_EQ(f->sym(SymId(-1)).code(), -1);
    EXPECT_TRUE(f->bbox(SymId(5000), 1.0).isNull());
    EXPECT_EQ(f->advance(SymId(-7), 1.0), 0.0);
    // The result is one character with the value 0, not an empty string.
    EXPECT_EQ(f->toString(SymId(5000)), QString(QChar(0)));
}

}  // namespace tst_sym
