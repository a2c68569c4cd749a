// The document model's durations, tuplet ratios and clefs, and the binary
// reader's primitives and records read from bytes written here.

#include <gtest/gtest.h>

#include "capella.h"
#include "capwriter.h"
#include "signatures/clef.h"

using namespace Cv;
using CvTest::CapWriter;

namespace tst_capellamodel {

// Calls single functions of the document model and reader, with no whole file involved. The first
// tests fill an object or pass plain values and compare the result with a table of rows. The later
// ones hand a byte buffer to a Capella through setData; reads share the cursor pos, so their order
// matters and pos afterwards tells how many bytes were taken.
TEST(CapellaModel, DurationsByBaseAndDots)
{
    // Base n stands for 1/2^n up to 8, 9 for a double whole note and 12 for no time. One dot makes
    // 3/2 of the value and two make 7/4, so base 2 gives 3/8 and 7/16. noDuration gives zero
    // whatever the base and dots.
    struct Row {
        int base;
        int dots;
        bool noDuration;
        Fraction expected;
    } rows[] = {
        { 2, 0, false, Fraction(1, 4) }, { 2, 1, false, Fraction(3, 8) }, { 2, 2, false, Fraction(7, 16) },
        { 9, 0, false, Fraction(2, 1) }, { 9, 1, false, Fraction(3, 1) }, { 12, 0, false, Fraction(0, 1) },
        { 0, 0, false, Fraction(1, 1) }, { 8, 0, false, Fraction(1, 256) }, { 3, 2, true, Fraction(0, 1) },
        { 2, 0, true, Fraction(0, 1) },
    };
    Capella cap;
    for (const Row& r : rows) {
        ChordObj c(&cap);
        c.base = static_cast<unsigned char>(r.base);
        c.dots = r.dots;
        c.noDuration = r.noDuration;
        EXPECT_EQ(c.ticks(), r.expected) << r.base << " " << r.dots << " " << r.noDuration;
    }
}

TEST(CapellaModel, TupletRatios)
{
    // Without flags the denominator is the largest power of two not above the count, as 7 in 4.
    // With prolong it is the next one up, 3 in 4; tripartite counts in threes, so 6 in 6 and 2 in
    // 3. Counts 0 and 16 fall back to 3 in 2.
    struct Row {
        int count;
        bool tripartite;
        bool prolong;
        int numerator;
        int denominator;
    } rows[] = {
        { 0, false, false, 3, 2 }, { 16, false, false, 3, 2 }, { 7, false, false, 7, 4 }, { 6, false, false, 6, 4 },
        { 6, true, false, 6, 6 },  { 3, false, false, 3, 2 },  { 5, false, false, 5, 4 }, { 3, false, true, 3, 4 },
        { 2, true, false, 2, 3 },  { 1, false, false, 1, 1 },
    };
    for (const Row& r : rows) {
        const Fraction f = TupletFractionCap(r.count, r.tripartite, r.prolong);
        // The parts are compared one by one because 6/4 and 3/2 are equal in value but not the
        // same tuplet.
        EXPECT_EQ(f.numerator(), r.numerator) << r.count << " " << r.tripartite << " " << r.prolong;
        EXPECT_EQ(f.denominator(), r.denominator) << r.count << " " << r.tripartite << " " << r.prolong;
    }
}

TEST(CapellaModel, ClefsByFormLineAndOctave)
{
    struct Row {
        Form form;
        ClefLine line;
        Oct oct;
        ClefType expected;
    } rows[] = {
        { Form::G, ClefLine::L2, Oct::Plain, ClefType::G },    { Form::G, ClefLine::L2, Oct::Up, ClefType::G8_VA },
        { Form::G, ClefLine::L2, Oct::Down, ClefType::G8_VB }, { Form::G, ClefLine::L1, Oct::Up, ClefType::INVALID },
        { Form::C, ClefLine::L5, Oct::Down, ClefType::INVALID }, { Form::C, ClefLine::L1, Oct::Plain, ClefType::C1 },
        { Form::C, ClefLine::L3, Oct::Plain, ClefType::C3 },   { Form::F, ClefLine::L4, Oct::Plain, ClefType::F },
        { Form::F, ClefLine::L4, Oct::Down, ClefType::F8_VB }, { Form::F, ClefLine::L5, Oct::Plain, ClefType::F5 },
        { Form(5), ClefLine::L2, Oct::Plain, ClefType::INVALID },
    };
    for (const Row& r : rows) {
        EXPECT_EQ(CapClef::clefType(r.form, r.line, r.oct), r.expected)
            << int(r.form) << " " << int(r.line) << " " << int(r.oct);
    }
    EXPECT_STREQ(ClefInfo::tag(CapClef::clefType(Form::C, ClefLine::L1, Oct::Plain)), "C1");
}

TEST(CapellaModel, KeysOfSevenFlatsAndSharpsAreRead)
{
    for (int k : { -7, 7 }) {
        Capella cap;
        // The byte is the key plus 7, so seven flats are 0 and seven sharps are 14.
        cap.setData(CapWriter().byte(k + 7).data);
        CapKey key(&cap);
        key.signature = int(cap.readByte()) - 7;
        EXPECT_EQ(key.signature, k);
    }
}

// The primitives read from bytes.
class CapellaPrimitives : public ::testing::Test
{
protected:
    Capella cap;
    void bytes(std::initializer_list<int> b)
    {
        QByteArray d;
        for (int v : b) {
            d.append(char(v));
        }
        cap.setData(d);
    }
};

TEST_F(CapellaPrimitives, CompactIntegers)
{
    struct Row {
        std::initializer_list<int> bytes;
        bool isSigned;
        qint64 expected;
        int length;
    };
    // For unsigned values 0xFE announces two bytes and 0xFF four, low byte first: 0x34, 0x12 is
    // 0x1234, or 4660. For signed values 0x80 and 0x7F take these roles.
    const Row rows[] = {
        { { 0xFE, 0x34, 0x12 }, false, 4660, 3 },
        { { 0xFD }, false, 253, 1 },
        { { 0xFF, 0x78, 0x56, 0x34, 0x12 }, false, 0x12345678, 5 },
        { { 0x7E }, true, 126, 1 },
        { { 0x81 }, true, -127, 1 },
        { { 0x80, 0xFF, 0xFF }, true, -1, 3 },
        { { 0x7F, 0x00, 0x00, 0x01, 0x00 }, true, 65536, 5 },
    };
    for (const Row& r : rows) {
        bytes(r.bytes);
        const qint64 v = r.isSigned ? qint64(cap.readInt()) : qint64(cap.readUnsigned());
        EXPECT_EQ(v, r.expected);
        // One Capella serves all rows, so this also holds setData to putting the cursor back to
        // the start.
        EXPECT_EQ(cap.pos, r.length) << r.expected;
    }
}

TEST_F(CapellaPrimitives, TextsKeepLineFeedsAndLoseCarriageReturns)
{
    cap.setData(CapWriter().str("a\r\nb\xe9").str("").data);
    EXPECT_EQ(cap.readQString(), QString("a\nb\u00e9"));
    EXPECT_TRUE(cap.readString().isEmpty());
    // One length byte and five characters, then one length byte for the empty text: the dropped
    // carriage return still counts as read.
    EXPECT_EQ(cap.pos, 7);
}

TEST_F(CapellaPrimitives, PaletteAndThreeByteColours)
{
    // 15 and 4 are palette entries of one byte; 16 announces three colour bytes, here 1, 2, 3.
    // That makes 1 + 4 + 1 = 6 bytes.
    bytes({ 15, 16, 1, 2, 3, 4 });
    EXPECT_EQ(cap.readColor(), QColor(255, 255, 255));
    EXPECT_EQ(cap.readColor(), QColor(1, 2, 3));
    EXPECT_EQ(cap.readColor(), QColor(0x80, 0, 0));
    EXPECT_EQ(cap.pos, 6);
}

TEST_F(CapellaPrimitives, FontReferencesNameTheRecordsRead)
{
    // Sizes are in thousandths of a point, and references count from 1. The two records must be
    // read before the references, which add nothing to the list of fonts.
    cap.setData(CapWriter().font("One", 10000, 700).font("Two", 14000, 400, true).fontRef(1).fontRef(2).data);
    cap.readFont();
    cap.readFont();
    const QFont first = cap.readFont();
    const QFont second = cap.readFont();
    EXPECT_EQ(first.family(), "One");
    EXPECT_EQ(first.weight(), QFont::Bold);
    EXPECT_DOUBLE_EQ(first.pointSizeF(), 10.0);
    EXPECT_EQ(second.family(), "Two");
    EXPECT_TRUE(second.italic());
    EXPECT_EQ(cap.fonts.size(), 2);
}

TEST_F(CapellaPrimitives, ReadingPastTheEndStopsWithItsCode)
{
    // 0xFE announces two bytes and one follows.
    bytes({ 0xFE, 0x34 });
    try {
        cap.readUnsigned();
        FAIL() << "no error";
    } catch (const CapellaError& e) {
        EXPECT_EQ(e.code, Capella::UNEXPECTED_EOF);
        EXPECT_EQ(e.message, "unexpected end of file");
    }
}

}  // namespace tst_capellamodel
