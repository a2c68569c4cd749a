#include <gtest/gtest.h>

#include "signatures/clef.h"
#include "notes/durationelement.h"
#include "signatures/key.h"
#include "model/measure.h"
#include "notes/pitchspelling.h"
#include "model/segment.h"
#include "libcanzo/testelement.h"
#include "notes/tuplet.h"
#include "core/utils.h"

namespace tst_utils {

using namespace Cv;

// tpcs of C flat, C and B sharp
constexpr int TPC_C_B = 7;
constexpr int TPC_B_S = 26;

// The pitch classes of the seven steps in every key.
TEST(Utils, KeyTable)
{
    struct Case {
        Key key;
        int classes[7];
    };
    const Case cases[] = {
        { Key::C_B, { -1, 1, 3, 4, 6, 8, 10 } },
        { Key::G_B, { -1, 1, 3, 5, 6, 8, 10 } },
        { Key::B_B, { 0, 2, 3, 5, 7, 9, 10 } },
        { Key::F, { 0, 2, 4, 5, 7, 9, 10 } },
        { Key::C, { 0, 2, 4, 5, 7, 9, 11 } },
        { Key::G, { 0, 2, 4, 6, 7, 9, 11 } },
        { Key::A, { 1, 2, 4, 6, 8, 9, 11 } },
        { Key::C_S, { 1, 3, 5, 6, 8, 10, 12 } },
    };
    for (const Case& c : cases) {
        for (int step = 0; step < 7; ++step) {
            EXPECT_EQ(pitchKeyAdjust(step, c.key), c.classes[step]) << int(c.key) << " step " << step;
        }
    }
}

TEST(Utils, LinesAndPitches)
{
    struct Case {
        int line;
        ClefType clef;
        Key key;
        int pitch;
    };
    const Case cases[] = {
        { 10, ClefType::G, Key::C, 60 },     // the C below the treble staff
        { 8, ClefType::G, Key::C, 64 },      // bottom line E
        { 0, ClefType::G, Key::C, 77 },      // top line F
        { 0, ClefType::G, Key::G, 78 },      // F sharp in G
        { 10, ClefType::G, Key::C_B, 59 },   // C flat
        { 4, ClefType::F, Key::C, 50 },      // bass clef middle line D
        { 100, ClefType::G, Key::C, 0 },     // far below any pitch
        { 46, ClefType::G, Key::C, 0 },      // absolute step -1
        { -60, ClefType::G, Key::C, 127 },   // far above
        { 9, ClefType::G, Key::C, 62 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(line2pitch(c.line, c.clef, c.key), c.pitch) << c.line << " " << int(c.clef);
    }

    const double sp = 25.0;
    EXPECT_EQ(y2pitch(1.25 * sp, ClefType::G, sp), 74);  // line 2.5 rounds to 2 (D)
    EXPECT_EQ(y2pitch(1.75 * sp, ClefType::G, sp), 71);  // line 3.5 rounds to 4 (B)
    EXPECT_EQ(y2pitch(5.0 * sp, ClefType::G, sp), 60);
}

TEST(Utils, Steps)
{
    EXPECT_EQ(absStep(TPC_C, 60), 35);
    EXPECT_EQ(absStep(TPC_C_B, 59), 35);   // a C flat belongs to the octave above
    EXPECT_EQ(absStep(TPC_B_S, 60), 34);   // a B sharp to the one below
    EXPECT_EQ(absStep(60), 35);
    EXPECT_EQ(absStep(61), 35);            // C sharp, nearest spelling in C
    EXPECT_EQ(absStep(71), 41);

    // the line conversion is its own inverse
    EXPECT_EQ(absStep(10, ClefType::G), 35);
    EXPECT_EQ(relStep(35, ClefType::G), 10);
    EXPECT_EQ(relStep(absStep(3, ClefType::F), ClefType::F), 3);
    EXPECT_EQ(relStep(60, TPC_C, ClefType::G), 10);
    EXPECT_EQ(relStep(59, TPC_C_B, ClefType::G), 10);

    const int steps[12] = { 0, 0, 1, 1, 2, 3, 3, 4, 4, 5, 5, 6 };
    for (int p = 0; p < 24; ++p) {
        EXPECT_EQ(pitch2step(p), steps[p % 12]) << p;
    }
    const int pitches[7] = { 0, 2, 4, 5, 7, 9, 11 };
    for (int s = 0; s < 14; ++s) {
        EXPECT_EQ(step2pitch(s), pitches[s % 7]) << s;
    }
}

TEST(Utils, Intervals)
{
    const int diatonic[13] = { 0, 1, 1, 2, 2, 3, 3, 4, 5, 5, 6, 6, 7 };
    for (int v = 0; v <= 12; ++v) {
        EXPECT_EQ(chromatic2diatonic(v), diatonic[v]) << v;
    }
    EXPECT_EQ(chromatic2diatonic(-3), -2);
    EXPECT_EQ(chromatic2diatonic(19), 11);

    EXPECT_EQ(searchInterval(0, 0), 0);
    EXPECT_EQ(searchInterval(2, 4), 8);    // major third
    EXPECT_EQ(searchInterval(4, 7), 14);   // fifth
    EXPECT_EQ(searchInterval(7, 12), 25);
    EXPECT_EQ(searchInterval(2, 7), -1);
}

TEST(Utils, DiatonicUpDown)
{
    struct Case {
        Key key;
        int pitch;
        int steps;
        int expected;
    };
    const Case cases[] = {
        { Key::C, 60, 1, 62 },
        { Key::C, 60, -1, 59 },
        { Key::C, 60, 7, 72 },
        { Key::C, 60, -8, 47 },
        { Key::C, 61, 0, 62 },     // outside the scale: the tone above
        { Key::C, 61, -1, 60 },    // ... and down one: the tone below
        { Key::C, 61, 1, 62 },
        { Key::C, 61, 2, 64 },
        { Key::C, 71, 1, 72 },     // over the octave
        { Key::C, 72, -1, 71 },
        { Key::C, 127, 1, 127 },   // clamped to the highest MIDI pitch
        { Key::C, 0, -1, 0 },
        { Key::F, 71, 0, 72 },     // B is not in F: C above ...
        { Key::F, 71, 1, 72 },     // ... also one step up
        { Key::F, 71, -1, 70 },    // B flat below
        { Key::D, 60, 0, 61 },     // C is not in D: C sharp
        { Key::D, 66, 1, 67 },
        { Key::C_B, 71, 0, 71 },   // B is C flat above
        { Key::C_B, 71, 1, 73 },
        { Key::C_S, 72, 0, 72 },   // C is B sharp
        { Key::C_S, 72, -1, 70 },
        { Key::C_S, 72, 1, 73 },
        { Key::C_S, 74, 0, 75 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(diatonicUpDown(c.key, c.pitch, c.steps), c.expected)
            << "key " << int(c.key) << " pitch " << c.pitch << " steps " << c.steps;
    }
}

TEST(Utils, QuantizeLen)
{
    EXPECT_EQ(quantizeLen(70, 60), 60);
    EXPECT_EQ(quantizeLen(90, 60), 120);
    EXPECT_EQ(quantizeLen(89, 60), 60);
    EXPECT_EQ(quantizeLen(7, 0), 7);
    EXPECT_EQ(quantizeLen(0, 60), 0);
}

TEST(Utils, PitchNames)
{
    EXPECT_EQ(pitch2string(60), QStringLiteral("c4"));
    EXPECT_EQ(pitch2string(61), QString::fromUtf8("c\u266F4"));
    EXPECT_EQ(pitch2string(0), QStringLiteral("C-1"));
    EXPECT_EQ(pitch2string(11), QStringLiteral("B-1"));
    EXPECT_EQ(pitch2string(12), QStringLiteral("c0"));
    EXPECT_EQ(pitch2string(127), QStringLiteral("g9"));
    EXPECT_EQ(pitch2string(-1), QStringLiteral("----"));
    EXPECT_EQ(pitch2string(128), QStringLiteral("----"));
}

TEST(Utils, TimeSigSymbols)
{
    using V = std::vector<SymId>;
    EXPECT_EQ(toTimeSigString(QStringLiteral("C|")), V { SymId::timeSigCommon });
    EXPECT_EQ(toTimeSigString(QStringLiteral("3+2")),
              (V { SymId::timeSig3, SymId::timeSigPlusSmall, SymId::timeSig2 }));
    EXPECT_EQ(toTimeSigString(QStringLiteral("(12)")),
              (V { SymId::timeSigParensLeftSmall, SymId::timeSig1, SymId::timeSig2, SymId::timeSigParensRightSmall }));
    EXPECT_EQ(toTimeSigString(QString::fromUtf8("\u00A2\u00BD\u00BCO\u00D8")),
              (V { SymId::timeSigCutCommon, SymId::timeSigFractionHalf, SymId::timeSigFractionQuarter,
                   SymId::mensuralProlation2, SymId::mensuralProlation3 }));
    const QString pua = QString(QChar(0xE910)) + QChar(0xE911) + QChar(0xE916) + QChar(0xE91A) + QChar(0xE915);
    EXPECT_EQ(toTimeSigString(pua),
              (V { SymId::mensuralProlation1, SymId::mensuralProlation2, SymId::mensuralProlation7,
                   SymId::mensuralProlation11 }));
    EXPECT_TRUE(toTimeSigString(QStringLiteral("x c")).empty());
}

TEST(Utils, Versions)
{
    const int v = version();
    EXPECT_GT(v, 0);
    EXPECT_EQ(v, majorVersion() * 10000 + minorVersion() * 100 + updateVersion());

    struct Case {
        const char* a;
        const char* b;
        bool lower;
    };
    const Case cases[] = {
        { "3.6", "3.6.1", true },
        { "3.10", "3.9", false },    // 10 weighs more than 9
        { "3.9", "3.10", true },
        { "3.6.2", "3.6.2", false },
        { "2.9.9", "3", true },
        { "3.x", "3.1", true },      // no number reads as 0
        { "3..1", "3.0.2", true },   // empty parts kept
        { "1.2.3.4.5", "1.2.3.4.6", true },
        { "1.2.3.4.6", "1.2.3.4.5", false },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(compareVersion(QString(c.a), QString(c.b)), c.lower) << c.a << " < " << c.b;
    }
}

class UtilsDurations : public CvTest::ElementTestBase
{
protected:
    // A rest standing in a segment.
    class RestStub : public DurationElement
    {
    public:
        RestStub(Score* s, Segment* seg) : DurationElement(s) { setParent(seg); }
        ElementType type() const override { return ElementType::REST; }
        RestStub* clone() const override { return new RestStub(*this); }
    };
};

TEST_F(UtilsDurations, ActualTicksAndSkipTuplet)
{
    Tuplet outer(score.get());
    outer.setRatio(Fraction(3, 2));
    Tuplet inner(score.get());
    inner.setRatio(Fraction(5, 4));
    inner.setTuplet(&outer);

    EXPECT_EQ(actualTicks(Fraction(1, 4), nullptr, Fraction(1, 1)), Fraction(1, 4));
    EXPECT_EQ(actualTicks(Fraction(1, 4), nullptr, Fraction(2, 1)), Fraction(1, 8));
    EXPECT_EQ(actualTicks(Fraction(1, 8), &outer, Fraction(1, 1)), Fraction(1, 12));
    EXPECT_EQ(actualTicks(Fraction(1, 16), &inner, Fraction(1, 1)), Fraction(1, 30));
    EXPECT_EQ(actualTicks(Fraction(1, 16), &inner, Fraction(1, 2)), Fraction(1, 15));

    // the last member of the innermost last tuplet gives the segment
    Measure m(score.get());
    Segment first(&m, SegmentType::ChordRest, Fraction(0, 1));
    Segment second(&m, SegmentType::ChordRest, Fraction(1, 8));
    Tuplet top(score.get());
    Tuplet nested(score.get());
    Tuplet empty(score.get());
    nested.setTick(Fraction(1, 16));
    RestStub a(score.get(), &first);
    RestStub b(score.get(), &second);
    top.add(&a);
    top.add(&nested);
    nested.add(&b);
    EXPECT_EQ(skipTuplet(&nested), &second);
    EXPECT_EQ(skipTuplet(&top), &second);
    top.remove(&nested);
    EXPECT_EQ(skipTuplet(&top), &first);
    top.add(&empty);
    EXPECT_EQ(skipTuplet(&top), nullptr);  // an empty last tuplet has no segment
}

}  // namespace tst_utils
