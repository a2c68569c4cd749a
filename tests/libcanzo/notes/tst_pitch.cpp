/*
 * Pins down the arithmetic between pitches, letter steps, keys and tonal pitch classes (tpc), plus
 * note naming and a tick-based pitch offset list. A tpc is a place on the line of fifths: F is 13,
 * C 14, G 15, and adding or taking 7 raises or lowers the same letter by a semitone. Steps count
 * letters from C = 0 to B = 6. The tests are independent tables of inputs and expected results
 * with no shared fixture, and many rows sit at the edges where values are wrapped or rejected.
 */
#include <gtest/gtest.h>

#include "maps/pitchlist.h"
#include "notes/pitchspelling.h"

namespace tst_pitch {

using namespace Cv;

// The pitch is relative to the C of the letter's own octave and is not folded into 0 to 11: C flat
// gives -1 and B triple sharp 11 + 3 = 14. Folding it would lose which octave the letter belongs
// to.
TEST(Pitch, TpcLetterStepAndPitch)
{
    const struct {
        int tpc;
        int step;
        const char* name;
        int pitch;
    } rows[] = {
        { -8, 3, "F", 2 },    // F triple flat
        { -1, 3, "F", 3 },    // F double flat
        { 6, 3, "F", 4 },     // F flat
        { 7, 0, "C", -1 },    // C flat
        { 12, 6, "B", 10 },   // B flat
        { 13, 3, "F", 5 },
        { 14, 0, "C", 0 },
        { 19, 6, "B", 11 },
        { 20, 3, "F", 6 },    // F sharp
        { 26, 6, "B", 12 },   // B sharp
        { 33, 6, "B", 13 },   // B double sharp
        { 40, 6, "B", 14 },   // B triple sharp
        { -6, 4, "G", 4 },    // G triple flat
    };
    for (const auto& r : rows) {
        EXPECT_TRUE(tpcIsValid(r.tpc));
        EXPECT_EQ(tpc2step(r.tpc), r.step) << r.tpc;
        EXPECT_EQ(tpc2stepName(r.tpc), r.name) << r.tpc;
        EXPECT_EQ(tpc2pitch(r.tpc), r.pitch) << r.tpc;
    }
}

// -9 and other values outside -8..40 never index the letter tables.
TEST(Pitch, InvalidTpcIsGuarded)
{
    // The functions answer 0 for an invalid tpc, which is also the step and pitch of C, so a
    // caller has to ask tpcIsValid to tell them apart.
    for (int t : { int(TPC_INVALID), -100, 41, 1000 }) {
        EXPECT_FALSE(tpcIsValid(t));
        EXPECT_EQ(tpc2step(t), 0);
        EXPECT_EQ(tpc2stepName(t), "");
        EXPECT_EQ(tpc2pitch(t), 0);
        EXPECT_EQ(tpc2degree(t, Key::C), 0);
        // Both outputs start with other values to show that they are overwritten even for an
        // invalid tpc.
        QString s = "x";
        AccidentalVal acc = AccidentalVal::SHARP;
        tpc2name(t, NoteSpellingType::STANDARD, NoteCaseType::AUTO, s, acc);
        EXPECT_EQ(s, "");
        EXPECT_EQ(acc, AccidentalVal::NATURAL);
        EXPECT_EQ(tpc2name(t, NoteSpellingType::GERMAN_PURE, NoteCaseType::AUTO), "");
    }
}

TEST(Pitch, StepToTpc)
{
    // The result is the natural letter's tpc plus 7 per sharp: F double sharp is 13 + 14 = 27.
    // Steps outside 0 to 6 are rejected here, whereas step2tpcByKey wraps them.
    EXPECT_EQ(step2tpc(0, AccidentalVal::NATURAL), 14);
    EXPECT_EQ(step2tpc(6, AccidentalVal::FLAT), 12);
    EXPECT_EQ(step2tpc(3, AccidentalVal::SHARP2), 27);
    EXPECT_EQ(step2tpc(7, AccidentalVal::NATURAL), TPC_INVALID);
    EXPECT_EQ(step2tpc(-1, AccidentalVal::NATURAL), TPC_INVALID);

    // Just the first letter of the text counts, in either case, and the alteration comes from the
    // second argument: "Bb" is B (19) lowered by the FLAT passed with it, 12. The German h is not
    // accepted.
    const struct {
        const char* text;
        AccidentalVal alter;
        int tpc;
    } rows[] = {
        { "c", AccidentalVal::NATURAL, 14 }, { "G", AccidentalVal::NATURAL, 15 }, { "a", AccidentalVal::NATURAL, 17 },
        { "Bb", AccidentalVal::FLAT, 12 }, { "e", AccidentalVal::FLAT2, 4 }, { "h", AccidentalVal::NATURAL, -9 },
        { "", AccidentalVal::NATURAL, -9 }, { "\u0100", AccidentalVal::NATURAL, -9 }, { "x", AccidentalVal::NATURAL, -9 },
    };
    for (const auto& r : rows) {
        EXPECT_EQ(step2tpc(QString::fromUtf8(r.text), r.alter), r.tpc) << r.text;
    }
}

TEST(Pitch, KeyRelations)
{
    // Steps of D major, including wrapped steps and keys.
    EXPECT_EQ(step2tpcByKey(0, Key::D), 21);   // C sharp
    EXPECT_EQ(step2tpcByKey(3, Key::D), 20);   // F sharp
    EXPECT_EQ(step2tpcByKey(1, Key::D), 16);
    EXPECT_EQ(step2tpcByKey(-4, Key::D), 20);  // -4 is F
    EXPECT_EQ(step2tpcByKey(6, Key::F), 12);   // B flat
    EXPECT_EQ(step2tpcByKey(3, Key(-8)), 13 + 7);  // -8 + 12 = E major: F sharp
    EXPECT_EQ(step2tpcByKey(6, Key(9)), 12);       // 9 - 12 = B flat major

    // Semitones above C for a step as the key alters it, again not folded: B in C sharp major is B
    // sharp, 11 + 1 = 12.
    EXPECT_EQ(step2deltaPitchByKey(0, Key::C_B), -1);
    EXPECT_EQ(step2deltaPitchByKey(6, Key::C_S), 12);
    EXPECT_EQ(step2deltaPitchByKey(4, Key::E_B), 7);

    // The alteration is measured against the key signature, not against the natural letter, so in
    // D major F sharp is 0 and F natural is -1.
    EXPECT_EQ(tpc2alterByKey(20, Key::D), 0);
    EXPECT_EQ(tpc2alterByKey(13, Key::D), -1);
    EXPECT_EQ(tpc2alterByKey(27, Key::D), 1);
    int alter = 5;
    EXPECT_EQ(tpc2stepByKey(13, Key::D, &alter), 3);
    EXPECT_EQ(alter, -1);

    // Degrees count from 0 and go by letter alone: C natural in C sharp major is still degree 0.
    EXPECT_EQ(tpc2degree(12, Key::F), 3);
    EXPECT_EQ(tpc2degree(20, Key::D), 2);
    EXPECT_EQ(tpc2degree(14, Key::C_S), 0);
}

TEST(Pitch, PitchToTpc)
{
    // The rows fit a window of twelve fifths from key + 11 to key + 22, which leaves one spelling
    // per pitch. For 61 the choice is D flat (9) or C sharp (21): F major (-1) covers 10 to 21 and
    // gives 21, A flat major (-4) covers 7 to 18 and gives 9.
    const struct {
        int pitch;
        Key key;
        int tpc;
    } rows[] = {
        { 61, Key::F, 21 }, { 61, Key::A, 21 }, { 61, Key::A_B, 9 },
        { 63, Key::C, 11 }, { 70, Key::C, 12 }, { 65, Key::C, 13 }, { 60, Key::C, 14 },
        { 66, Key::C, 20 }, { 68, Key::C, 22 }, { 0, Key::C, 14 }, { 71, Key::C_S, 19 },
    };
    for (const auto& r : rows) {
        EXPECT_EQ(pitch2tpc(r.pitch, r.key, Prefer::NEAREST), r.tpc) << r.pitch << " in " << int(r.key);
    }
}

TEST(Pitch, AbsoluteSteps)
{
    int alter = 9;
    // An absolute step is octave * 7 + step, so 60 as C is 5 * 7 + 0 = 35. The octave follows the
    // spelling: 59 as C flat is counted from 59 + 1 = 60, and 60 as B sharp from 60 - 12 = 48,
    // giving 4 * 7 + 6 = 34.
    EXPECT_EQ(pitch2absStepByKey(60, 14, Key::C, &alter), 35);
    EXPECT_EQ(alter, 0);
    // C flat sounds as B but sits on C; B sharp sounds as C but sits on B.
    EXPECT_EQ(pitch2absStepByKey(59, 7, Key::C, &alter), 35);
    EXPECT_EQ(alter, -1);
    EXPECT_EQ(pitch2absStepByKey(60, 26, Key::C, &alter), 34);
    EXPECT_EQ(alter, 1);
    // Out-of-range pitch, tpc and key are wrapped once.
    EXPECT_EQ(pitch2absStepByKey(-2, -9 + 12, Key::C, &alter), pitch2absStepByKey(10, 3, Key::C, nullptr));
    // The letter comes from the tpc and the pitch gives just the octave: 118 / 12 is 9, so a C
    // lands on 9 * 7 = 63. C belongs to E flat major, hence no alteration.
    EXPECT_EQ(pitch2absStepByKey(130, 14, Key(9), &alter), 63);  // pitch 118, key -3
    EXPECT_EQ(alter, 0);

    // The way back takes the alteration from the key: step 38 is F above middle C, and D major
    // makes it F sharp, 66.
    EXPECT_EQ(absStep2pitchByKey(35, Key::C), 60);
    EXPECT_EQ(absStep2pitchByKey(38, Key::D), 66);
    EXPECT_EQ(absStep2pitchByKey(35, Key::C_B), 59);
    EXPECT_EQ(absStep2pitchByKey(-1, Key::C), 11);   // wrapped to step 6
    EXPECT_EQ(absStep2pitchByKey(80, Key::C), 125);  // wrapped to 73, an F
}

TEST(Pitch, Intervals)
{
    // Intervals are numbered from 1 and are major or perfect when unaltered: a third adds 4
    // fifths, a fourth takes away 1. An alteration adds 7 per semitone, so the minor third is 14 +
    // 4 - 7 = 11.
    EXPECT_EQ(tpcInterval(14, 3, 0), 18);
    EXPECT_EQ(tpcInterval(14, 4, 0), 13);
    EXPECT_EQ(tpcInterval(26, 3, 0), 30);
    EXPECT_EQ(tpcInterval(-8, 4, 0), 3);    // -9 brought back by 12
    EXPECT_EQ(tpcInterval(40, 2, 0), 30);   // 42 brought back by 12
    EXPECT_EQ(tpcInterval(14, 8, 0), 14);   // octave
    EXPECT_EQ(tpcInterval(14, 3, -1), 11);  // minor third
    EXPECT_EQ(tpcInterval(14, 0, 0), TPC_INVALID);

    // Semitones within one octave, so an octave folds to 0. An interval of 0 gives 0 here, while
    // tpcInterval reports it as invalid.
    EXPECT_EQ(step2pitchInterval(3, 0), 4);
    EXPECT_EQ(step2pitchInterval(3, -1), 3);
    EXPECT_EQ(step2pitchInterval(8, 0), 0);
    EXPECT_EQ(step2pitchInterval(7, 0), 11);
    EXPECT_EQ(step2pitchInterval(0, 0), 0);

    // Degrees are read in G major: b7 is F sharp lowered to F (20 - 7 = 13) and #4 is C raised to
    // C sharp (14 + 7 = 21). A leading x adds no alteration, and a text without a degree digit is
    // invalid.
    const struct {
        const char* text;
        int tpc;
    } rows[] = {
        { "3", 19 }, { "b7", 13 }, { "#4", 21 }, { "5", 16 }, { "x3", 19 }, { "", -9 }, { "b", -9 }, { "ab", -9 },
        { "\u0663", 19 },  // Arabic-Indic three
        { "0", -9 },
    };
    for (const auto& r : rows) {
        EXPECT_EQ(function2Tpc(QString::fromUtf8(r.text), Key::G), r.tpc) << r.text;
    }
}

TEST(Pitch, NoteNames)
{
    // GERMAN_PURE names B flat with the letter B alone, so its accidental is reported as natural,
    // while B double flat goes back to H with "eses". After A and E the flat suffix drops its
    // first e: As and Es, but Des.
    const struct {
        int tpc;
        NoteSpellingType spelling;
        NoteCaseType noteCase;
        const char* name;
        AccidentalVal acc;
        const char* accText;
    } rows[] = {
        { 14, NoteSpellingType::STANDARD, NoteCaseType::AUTO, "C", AccidentalVal::NATURAL, "" },
        { 21, NoteSpellingType::STANDARD, NoteCaseType::AUTO, "C", AccidentalVal::SHARP, "#" },
        { 11, NoteSpellingType::STANDARD, NoteCaseType::LOWER, "e", AccidentalVal::FLAT, "b" },
        { 12, NoteSpellingType::GERMAN, NoteCaseType::AUTO, "B", AccidentalVal::FLAT, "b" },
        { 12, NoteSpellingType::GERMAN_PURE, NoteCaseType::AUTO, "B", AccidentalVal::NATURAL, "" },
        { 19, NoteSpellingType::GERMAN, NoteCaseType::AUTO, "H", AccidentalVal::NATURAL, "" },
        { 19, NoteSpellingType::GERMAN_PURE, NoteCaseType::AUTO, "H", AccidentalVal::NATURAL, "" },
        { 5, NoteSpellingType::GERMAN_PURE, NoteCaseType::AUTO, "H", AccidentalVal::FLAT2, "eses" },
        { 10, NoteSpellingType::GERMAN_PURE, NoteCaseType::AUTO, "A", AccidentalVal::FLAT, "s" },
        { 11, NoteSpellingType::GERMAN_PURE, NoteCaseType::AUTO, "E", AccidentalVal::FLAT, "s" },
        { 9, NoteSpellingType::GERMAN_PURE, NoteCaseType::AUTO, "D", AccidentalVal::FLAT, "es" },
        { 3, NoteSpellingType::GERMAN_PURE, NoteCaseType::AUTO, "A", AccidentalVal::FLAT2, "sas" },
        { 4, NoteSpellingType::GERMAN_PURE, NoteCaseType::AUTO, "E", AccidentalVal::FLAT2, "ses" },
        { -4, NoteSpellingType::GERMAN_PURE, NoteCaseType::AUTO, "A", AccidentalVal::FLAT3, "sasas" },
        { -3, NoteSpellingType::GERMAN_PURE, NoteCaseType::AUTO, "E", AccidentalVal::FLAT3, "seses" },
        { -5, NoteSpellingType::GERMAN_PURE, NoteCaseType::AUTO, "D", AccidentalVal::FLAT3, "eseses" },
        { 20, NoteSpellingType::GERMAN_PURE, NoteCaseType::AUTO, "F", AccidentalVal::SHARP, "is" },
        { 34, NoteSpellingType::GERMAN_PURE, NoteCaseType::AUTO, "F", AccidentalVal::SHARP3, "isisis" },
        { 34, NoteSpellingType::STANDARD, NoteCaseType::AUTO, "F", AccidentalVal::SHARP3, "###" },
        { 16, NoteSpellingType::FRENCH, NoteCaseType::AUTO, "Ré", AccidentalVal::NATURAL, "" },
        { 16, NoteSpellingType::SOLFEGGIO, NoteCaseType::AUTO, "Re", AccidentalVal::NATURAL, "" },
        { 16, NoteSpellingType::SOLFEGGIO, NoteCaseType::LOWER, "re", AccidentalVal::NATURAL, "" },
        { 22, NoteSpellingType::SOLFEGGIO, NoteCaseType::UPPER, "SOL", AccidentalVal::SHARP, "#" },
        { 13, NoteSpellingType::FRENCH, NoteCaseType::CAPITAL, "Fa", AccidentalVal::NATURAL, "" },
    };
    for (const auto& r : rows) {
        QString name;
        AccidentalVal acc;
        tpc2name(r.tpc, r.spelling, r.noteCase, name, acc);
        EXPECT_EQ(name, QString::fromUtf8(r.name)) << r.tpc;
        EXPECT_EQ(acc, r.acc) << r.tpc;
        QString accText;
        // The type of the last argument picks the overload: the same accidental as text instead of
        // as a value.
        tpc2name(r.tpc, r.spelling, r.noteCase, name, accText);
        EXPECT_EQ(accText, r.accText) << r.tpc;
    }

    EXPECT_EQ(tpc2name(21, NoteSpellingType::STANDARD, NoteCaseType::AUTO), "C#");
    EXPECT_EQ(tpc2name(11, NoteSpellingType::STANDARD, NoteCaseType::AUTO), "Eb");
    EXPECT_EQ(tpc2name(20, NoteSpellingType::GERMAN_PURE, NoteCaseType::AUTO), "Fis");
    // The extra true puts a space and a music symbol after the letter. The space stays when there
    // is no accidental, hence "C " for a natural.
    EXPECT_EQ(tpc2name(21, NoteSpellingType::STANDARD, NoteCaseType::AUTO, true), QString::fromUtf8("C ♯"));
    EXPECT_EQ(tpc2name(4, NoteSpellingType::STANDARD, NoteCaseType::AUTO, true), QString::fromUtf8("E double ♭"));
    EXPECT_EQ(tpc2name(14, NoteSpellingType::STANDARD, NoteCaseType::AUTO, true), "C ");
}

TEST(Pitch, PitchListOffset)
{
    PitchList pl;
    // An empty list, like a tick before the first entry, gives 0.
    EXPECT_EQ(pl.pitchOffset(100), 0);
    pl[480] = 12;
    pl[1920] = -12;
    pl[3840] = 0;
    // An entry holds from its own tick until the next one, so 1919 still has 12 and 1920 has -12.
    // The entry of 0 at 3840 is what ends the offset for later ticks.
    const std::pair<int, int> rows[] = { { 0, 0 }, { 479, 0 }, { 480, 12 }, { 1919, 12 }, { 1920, -12 }, { 5000, 0 } };
    for (const auto& r : rows) {
        EXPECT_EQ(pl.pitchOffset(r.first), r.second) << r.first;
    }
}

}  // namespace tst_pitch
