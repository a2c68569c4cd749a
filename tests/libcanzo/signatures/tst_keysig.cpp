/*
 * Checks how key events clamp, decode and compare, how a key fills the table of accidentals, and
 * the clef data this relies on. The table has 75 steps, 0 to 74, where step % 7 is the letter,
 * counted from C = 0. A plain key fills it by letter. For a custom key, init() turns each symbol's
 * height into a step with the clef's pitch offset and applies its alteration to that letter in
 * every octave. The clef tests at the end pin down those offsets.
 */
#include <gtest/gtest.h>

#include "notes/accidental.h"
#include "notes/accidentalstate.h"
#include "signatures/clef.h"
#include "signatures/keysigevent.h"

namespace tst_keysig {

using namespace Cv;

TEST(KeySigEvent, DefaultsAndLimits)
{
    KeySigEvent e;
    EXPECT_EQ(e.key(), Key::INVALID);
    EXPECT_EQ(e.mode(), KeyMode::UNKNOWN);
    EXPECT_FALSE(e.custom());
    EXPECT_FALSE(e.forInstrumentChange());
    EXPECT_TRUE(e.keySymbols().isEmpty());
    EXPECT_FALSE(e.isValid());

    e.setCustom(true);
    e.setKey(Key(9));
    EXPECT_EQ(e.key(), Key::C_S);
    // setKey() also drops the custom flag, so code that wants a custom event with a key must call
    // setKey() first and setCustom() after it.
    EXPECT_FALSE(e.custom());
    e.setKey(Key::INVALID);
    // INVALID is clamped like any other value and lands on the lowest key, so setKey() can't bring
    // an event back to its unset state.
    EXPECT_EQ(e.key(), Key::C_B);
}

// The low four bits hold the key as a signed number: 15 is -1, which is F, and 8 is -8, which is
// clamped to -7. Bit 24 sets the custom flag and leaves the key as decoded. With bit 25 set, the 3
// in the low bits doesn't count and the result is C_B.
TEST(KeySigEvent, InitFromSubtype)
{
    const struct {
        int subtype;
        Key key;
        bool custom;
    } rows[] = {
        { 15, Key::F, false },
        { 2 | (1 << 24), Key::D, true },
        { 3 | (1 << 25), Key::C_B, false },
        { 8, Key::C_B, false },  // -8 clamped
        { 7, Key::C_S, false },
        { 0, Key::C, false },
        { 0x30 | 1, Key::G, false },  // bits above the key are ignored
    };
    for (const auto& r : rows) {
        KeySigEvent e;
        e.initFromSubtype(r.subtype);
        EXPECT_EQ(e.key(), r.key) << r.subtype;
        EXPECT_EQ(e.custom(), r.custom) << r.subtype;
    }
}

TEST(KeySigEvent, Equality)
{
    auto custom = [](KeyMode mode, std::initializer_list<std::pair<SymId, double>> syms, Key key = Key::C) {
        KeySigEvent e;
        e.setKey(key);
        // Must follow setKey(), which would clear the flag again and turn these cases into
        // comparisons of plain keys.
        e.setCustom(true);
        e.setMode(mode);
        for (const auto& s : syms) {
            KeySym k;
            k.sym = s.first;
            k.spos = QPointF(s.second, s.second);
            e.keySymbols().append(k);
        }
        return e;
    };
    // Custom keys compare their symbols, not the positions.
    EXPECT_EQ(custom(KeyMode::MAJOR, { { SymId::accidentalSharp, 1 } }),
              custom(KeyMode::MAJOR, { { SymId::accidentalSharp, 3 } }));
    EXPECT_NE(custom(KeyMode::MAJOR, { { SymId::accidentalSharp, 1 } }),
              custom(KeyMode::MAJOR, { { SymId::accidentalFlat, 1 } }));
    EXPECT_NE(custom(KeyMode::MAJOR, { { SymId::accidentalSharp, 1 } }),
              custom(KeyMode::MAJOR, { { SymId::accidentalSharp, 1 }, { SymId::accidentalSharp, 2 } }));
    // Atonal custom keys compare by key.
    EXPECT_EQ(custom(KeyMode::NONE, { { SymId::accidentalSharp, 1 } }), custom(KeyMode::NONE, {}));
    EXPECT_NE(custom(KeyMode::NONE, {}, Key::C), custom(KeyMode::NONE, {}, Key::G));

    KeySigEvent a;
    a.setKey(Key::D);
    KeySigEvent b = a;
    EXPECT_EQ(a, b);
    // For plain events an equal key isn't enough: the mode counts, and so does the mark for an
    // instrument change further down.
    b.setMode(KeyMode::MINOR);
    EXPECT_NE(a, b);
    b = a;
    b.setForInstrumentChange(true);
    EXPECT_NE(a, b);
}

TEST(AccidentalState, FromKey)
{
    AccidentalState s;
    s.init(Key::D);
    // D has two sharps, F and C, and they must show up in each octave up to the last step, 74.
    for (int step = 0; step < 75; ++step) {
        const bool sharp = step % 7 == 0 || step % 7 == 3;  // C and F
        EXPECT_EQ(s.accidentalVal(step), sharp ? AccidentalVal::SHARP : AccidentalVal::NATURAL) << step;
        EXPECT_FALSE(s.tieContext(step));
    }
    bool error = false;
    EXPECT_EQ(s.accidentalVal(74, error), AccidentalVal::NATURAL);
    EXPECT_FALSE(error);
    // A step outside 0 to 74 gives NATURAL, the same value as a real natural, so the error flag is
    // the one way to tell them apart.
    EXPECT_EQ(s.accidentalVal(75, error), AccidentalVal::NATURAL);
    EXPECT_TRUE(error);
    // Reset by hand, or the check for -1 would pass on the true left over from step 75.
    error = false;
    EXPECT_EQ(s.accidentalVal(-1, error), AccidentalVal::NATURAL);
    EXPECT_TRUE(error);

    // The same object is filled again, so init() has to overwrite all 75 steps; a sharp left from
    // D would show up here.
    s.init(Key::C_B);
    for (int step = 0; step < 75; ++step) {
        EXPECT_EQ(s.accidentalVal(step), AccidentalVal::FLAT) << step;
    }
    s.init(Key::E_B);
    EXPECT_EQ(s.accidentalVal(6), AccidentalVal::FLAT);   // B
    EXPECT_EQ(s.accidentalVal(2), AccidentalVal::FLAT);   // E
    EXPECT_EQ(s.accidentalVal(5), AccidentalVal::FLAT);   // A
    EXPECT_EQ(s.accidentalVal(1), AccidentalVal::NATURAL);

    // Step 36 is 5 * 7 + 1, a D. The third argument sets the tie mark for this step.
    s.setAccidentalVal(36, AccidentalVal::SHARP2, true);
    EXPECT_EQ(s.accidentalVal(36), AccidentalVal::SHARP2);
    EXPECT_TRUE(s.tieContext(36));
    // Without the third argument the tie mark is cleared, not kept, although the call is about the
    // accidental.
    s.setAccidentalVal(36, AccidentalVal::FLAT3);
    EXPECT_EQ(s.accidentalVal(36), AccidentalVal::FLAT3);
    EXPECT_FALSE(s.tieContext(36));
    s.setAccidentalVal(80, AccidentalVal::SHARP);  // ignored
    EXPECT_FALSE(s.tieContext(80));
}

TEST(AccidentalState, FromCustomKey)
{
    KeySigEvent e;
    e.setKey(Key::C);
    e.setCustom(true);
    e.setMode(KeyMode::UNKNOWN);
    auto add = [&](SymId sym, double y) {
        KeySym k;
        k.sym = sym;
        k.spos = QPointF(0, y);
        e.keySymbols().append(k);
    };
    add(SymId::accidentalSharp, 0.0);   // treble top line: F
    add(SymId::accidentalFlat, 1.5);    // line 3: C
    add(SymId::accidentalDoubleFlat, 0.75);  // line 1.5 truncates to 1: E
    add(SymId::accidentalNatural, 1.0);  // line 2: D

    AccidentalState s;
    s.init(e, ClefType::G);
    for (int octave = 0; octave < 10; ++octave) {
        const int base = 7 * octave;
        if (base + 6 >= 75) {
            break;
        }
        EXPECT_EQ(s.accidentalVal(base + 3), AccidentalVal::SHARP);
        EXPECT_EQ(s.accidentalVal(base + 0), AccidentalVal::FLAT);
        EXPECT_EQ(s.accidentalVal(base + 2), AccidentalVal::FLAT2);
        EXPECT_EQ(s.accidentalVal(base + 1), AccidentalVal::NATURAL);
        // No symbol stands on B, so it stays natural and shows that the letters around it don't
        // spill over.
        EXPECT_EQ(s.accidentalVal(base + 6), AccidentalVal::NATURAL);
    }

    // A later symbol on the same letter wins.
    add(SymId::accidentalSharp, -2.0);  // line -4, an octave above line 3: C
    s.init(e, ClefType::G);
    EXPECT_EQ(s.accidentalVal(35), AccidentalVal::SHARP);

    // Not custom: the key decides.
    KeySigEvent d;
    d.setKey(Key::D);
    s.init(d, ClefType::F);
    EXPECT_EQ(s.accidentalVal(3), AccidentalVal::SHARP);
}

// On a tablature clef (step offset 0) every symbol below the top line has a
// negative step; the state keeps to its 75 steps and uses the letter.
TEST(AccidentalState, CustomSymbolBelowTheTable)
{
    KeySigEvent e;
    e.setCustom(true);
    KeySym k;
    k.sym = SymId::accidentalFlat;
    k.spos = QPointF(0, 4.0);  // line 8: step -8, the letter B
    e.keySymbols().append(k);
    k.sym = SymId::accidentalSharp;
    k.spos = QPointF(0, 30.0);  // line 60
    e.keySymbols().append(k);

    AccidentalState s;
    s.init(e, ClefType::TAB);
    for (int step = 0; step < 75; ++step) {
        AccidentalVal expected = AccidentalVal::NATURAL;
        if (step % 7 == 6) {
            expected = AccidentalVal::FLAT;
        } else if (step % 7 == 3) {
            expected = AccidentalVal::SHARP;  // -60 is F
        }
        EXPECT_EQ(s.accidentalVal(step), expected) << step;
    }
}

TEST(AccidentalState, SymbolAlterations)
{
    EXPECT_EQ(sym2accidentalVal(SymId::accidentalSharp), AccidentalVal::SHARP);
    EXPECT_EQ(sym2accidentalVal(SymId::accidentalDoubleFlat), AccidentalVal::FLAT2);
    EXPECT_EQ(sym2accidentalVal(SymId::accidentalNatural), AccidentalVal::NATURAL);
    // An unrelated symbol counts as natural, so the result alone doesn't show whether the symbol
    // was an accidental.
    EXPECT_EQ(sym2accidentalVal(SymId::noSym), AccidentalVal::NATURAL);
}

// The offset is the step on the top staff line, which ties the columns together. Moving the sign
// up one line lowers it by 2, as from C1 with 43 to C2 with 41, and an octave change adds 7 per
// octave: F8_VA has 33 + 7 = 40, and G15_MB has 45 - 14 = 31.
TEST(ClefInfo, Table)
{
    const struct {
        ClefType type;
        const char* tag;
        const char* sign;
        int line;
        int octave;
        int offset;
        StaffGroup group;
        signed char firstSharp;
        signed char firstFlat;
    } rows[] = {
        { ClefType::G, "G", "G", 2, 0, 45, StaffGroup::STANDARD, 0, 4 },
        { ClefType::G15_MB, "G15mb", "G", 2, -2, 31, StaffGroup::STANDARD, 0, 4 },
        { ClefType::G_1, "G1", "G", 1, 0, 47, StaffGroup::STANDARD, 2, 6 },
        { ClefType::C1, "C1", "C", 1, 0, 43, StaffGroup::STANDARD, 5, 2 },
        { ClefType::C2, "C2", "C", 2, 0, 41, StaffGroup::STANDARD, 3, 0 },
        { ClefType::C3, "C3", "C", 3, 0, 39, StaffGroup::STANDARD, 1, 5 },
        { ClefType::C4_F20C, "C4_F20C", "C", 4, 0, 37, StaffGroup::STANDARD, 6, 3 },
        { ClefType::C5, "C5", "C", 5, 0, 35, StaffGroup::STANDARD, 4, 1 },
        { ClefType::C_19C, "C_19C", "G", 2, 0, 45, StaffGroup::STANDARD, 0, 4 },
        { ClefType::F, "F", "F", 4, 0, 33, StaffGroup::STANDARD, 2, 6 },
        { ClefType::F8_VA, "F8va", "F", 4, 1, 40, StaffGroup::STANDARD, 2, 6 },
        { ClefType::F3, "F3", "F", 3, 0, 35, StaffGroup::STANDARD, 4, 1 },
        { ClefType::F5, "F5", "F", 5, 0, 31, StaffGroup::STANDARD, 0, 4 },
        { ClefType::PERC, "PERC", "percussion", 2, 0, 45, StaffGroup::PERCUSSION, 0, 4 },
        { ClefType::TAB4_SERIF, "TAB4_SERIF", "TAB", 5, 0, 0, StaffGroup::TAB, 0, 4 },
    };
    for (const auto& r : rows) {
        EXPECT_STREQ(ClefInfo::tag(r.type), r.tag);
        EXPECT_EQ(ClefInfo::tag2type(r.tag), r.type) << r.tag;
        EXPECT_STREQ(ClefInfo::xmlSign(r.type), r.sign) << r.tag;
        EXPECT_EQ(ClefInfo::xmlLine(r.type), r.line) << r.tag;
        EXPECT_EQ(ClefInfo::xmlOctaveChange(r.type), r.octave) << r.tag;
        EXPECT_EQ(ClefInfo::pitchOffset(r.type), r.offset) << r.tag;
        EXPECT_EQ(ClefInfo::staffGroup(r.type), r.group) << r.tag;
        // lines() holds seven places for sharps followed by seven for flats, so index 0 is the
        // first sharp and index 7 the first flat.
        EXPECT_EQ(ClefInfo::lines(r.type)[0], r.firstSharp) << r.tag;
        EXPECT_EQ(ClefInfo::lines(r.type)[7], r.firstFlat) << r.tag;
    }
    // Places count half spaces down from the top line, and negative ones lie above it. In treble,
    // F sharp is at 0 (step 45 - 0, an F) and B flat at 4 (step 41, a B).
    const signed char treble[14] = { 0, 3, -1, 2, 5, 1, 4, 4, 1, 5, 2, 6, 3, 7 };
    EXPECT_TRUE(std::equal(treble, treble + 14, ClefInfo::lines(ClefType::G)));
    const signed char bass[14] = { 2, 5, 1, 4, 7, 3, 6, 6, 3, 7, 4, 8, 5, 9 };
    EXPECT_TRUE(std::equal(bass, bass + 14, ClefInfo::lines(ClefType::F)));

    EXPECT_EQ(ClefInfo::name(ClefType::G8_VB_O), "Double treble clef 8va bassa on 2nd line");
    EXPECT_EQ(ClefInfo::name(ClefType::TAB2), "Tablature Serif");
    EXPECT_EQ(ClefInfo::tag2type("g"), ClefType::INVALID);
    EXPECT_EQ(ClefInfo::tag2type("TAB2"), ClefType::TAB2);
    // Every tag reads back as its own type.
    for (int i = 0; i < int(ClefType::MAX); ++i) {
        EXPECT_EQ(ClefInfo::tag2type(ClefInfo::tag(ClefType(i))), ClefType(i)) << i;
    }
    // An invalid type answers as the treble clef instead of reading outside the table.
    EXPECT_EQ(ClefInfo::pitchOffset(ClefType::INVALID), 45);
    // MAX is one past the last entry, so it needs the same fallback as INVALID: both answer with
    // the treble offset 45.
    EXPECT_EQ(ClefInfo::pitchOffset(ClefType::MAX), 45);
}

}  // namespace tst_keysig
