// Where a time signature's glyphs stand: numbers centred on each other,
// custom texts, symbols, staves of other line counts, hidden signatures; and
// the values a signature refuses.

#include <gtest/gtest.h>

#include "libcanzo/messagelog.h"
#include "libcanzo/roundtrip.h"
#include "libcanzo/scorefixture.h"
#include "symbols/scorefont.h"
#include "layout/shape.h"
#include "style/stafftype.h"
#include "signatures/timesig.h"

namespace tst_timesiglayout {

using namespace Cv;

// Lays out time signatures on a one-part, one-measure score and compares their glyph lists,
// positions and boxes with values worked out from the score font and the staff space. Most cases
// get a finished signature from a helper that sets track, fraction and texts before calling
// layout, because results are read only after layout has run. Expected heights are multiples of
// the staff space, counted downward from the top line, so the middle of five lines lies at two
// spaces. The last two cases leave layout aside and test which zero terms are refused as
// properties or repaired when read.
class TimeSigLayout : public CvTest::ScoreFixture
{
protected:
    void SetUp() override
    {
        CvTest::ScoreFixture::SetUp();
        addPart(1);
        appendMeasure();
        sp = score->spatium();
    }

    // Returns a new signature on track 0 that the caller owns. With both texts left null the
    // glyphs come from the fraction; a text given for one row replaces that row's digits.
    std::unique_ptr<TimeSig> laidOut(const Fraction& f, const QString& textN = QString(),
                                      const QString& textD = QString())
    {
        std::unique_ptr<TimeSig> ts(new TimeSig(score.get()));
        ts->setTrack(0);
        ts->setSig(f);
        ts->setNumeratorString(textN);
        ts->setDenominatorString(textD);
        ts->layout();
        return ts;
    }

    // Measures the whole row of glyphs as one box. The magnification must be the signature's own
    // magS(), or the width will not match what layout used.
    double width(const std::vector<SymId>& s, double mag) const { return score->scoreFont()->bbox(s, mag).width(); }

    double sp = 0.0;
};

TEST_F(TimeSigLayout, NumbersCentredOnTheWider)
{
    struct Case {
        const char* name;
        Fraction sig;
        std::vector<SymId> num;
        std::vector<SymId> den;
    };
    const Case cases[] = {
        { "6/8", Fraction(6, 8), { SymId::timeSig6 }, { SymId::timeSig8 } },
        { "12/8", Fraction(12, 8), { SymId::timeSig1, SymId::timeSig2 }, { SymId::timeSig8 } },
        { "3/16", Fraction(3, 16), { SymId::timeSig3 }, { SymId::timeSig1, SymId::timeSig6 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto ts = laidOut(c.sig);
        EXPECT_EQ(ts->numeratorSymbols(), c.num);
        EXPECT_EQ(ts->denominatorSymbols(), c.den);
        const double nw = width(c.num, ts->magS());
        const double dw = width(c.den, ts->magS());
        // the narrower is moved in by half the difference
        EXPECT_NEAR(ts->numeratorPos().x(), std::max(0.0, (dw - nw) / 2), 1e-9);
        // At most one of the two offsets is above zero. For 12/8 the two-digit numerator is the
        // wider row, so it stays at 0 and the 8 moves in by half the difference; for 3/16 it is
        // the other way round.
        EXPECT_NEAR(ts->denominatorPos().x(), std::max(0.0, (nw - dw) / 2), 1e-9);
        // numerator above the middle line, denominator below
        EXPECT_LT(ts->numeratorPos().y(), 2.0 * sp);
        EXPECT_GT(ts->denominatorPos().y(), 2.0 * sp);
        EXPECT_FALSE(ts->bbox().isEmpty());
    }
}

TEST_F(TimeSigLayout, CustomTexts)
{
    // a numerator text without denominator text: one row on the middle line
    auto a = laidOut(Fraction(5, 8), "3+2");
    EXPECT_EQ(a->numeratorSymbols(), (std::vector<SymId> { SymId::timeSig3, SymId::timeSigPlusSmall, SymId::timeSig2 }));
    EXPECT_TRUE(a->denominatorSymbols().empty());
    // The fraction's own 8 is not used as a fallback here, so with no second row to balance, the
    // text sits exactly on the middle line.
    EXPECT_DOUBLE_EQ(a->numeratorPos().y(), 2.0 * sp);

    // characters without a glyph are dropped
    auto b = laidOut(Fraction(3, 8), QString(), "X8");
    EXPECT_EQ(b->numeratorSymbols(), std::vector<SymId> { SymId::timeSig3 });
    EXPECT_EQ(b->denominatorSymbols(), std::vector<SymId> { SymId::timeSig8 });
}

// A note in place of the beat type (a MusicXML "note" or "dotted-note"
// signature) hangs from the middle line, its head in the space below it,
// under a numerator standing where the numbers put it.
TEST_F(TimeSigLayout, ANoteForTheBeatTypeHangsBelowTheMiddleLine)
{
    // Laid out from plain numbers, this gives the numerator height that each note case below has
    // to match.
    const auto plain = laidOut(Fraction(3, 4));
    const struct {
        const char* name;
        QString textD;
        std::vector<SymId> den;
    } cases[] = {
        { "quarter", QString(QChar(0xE1D6)), { SymId::noteQuarterDown } },
        { "dotted quarter", QString(QChar(0xE1D6)) + QChar(0xE1E7), { SymId::noteQuarterDown, SymId::augmentationDot } },
        { "half", QString(QChar(0xE1D4)), { SymId::noteHalfDown } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto ts = laidOut(Fraction(3, 4), "3", c.textD);
        EXPECT_EQ(ts->numeratorSymbols(), std::vector<SymId> { SymId::timeSig3 });
        EXPECT_EQ(ts->denominatorSymbols(), c.den);
        EXPECT_NEAR(ts->numeratorPos().y(), plain->numeratorPos().y(), 1e-9);
        // The font's box is relative to the row's origin, so it is moved to the denominator's
        // position before it is compared with staff heights.
        const QRectF note = score->scoreFont()->bbox(c.den, ts->magS()).translated(ts->denominatorPos());
        // A height above two and a half spaces shows that the stem is part of the box, as a bare
        // notehead would be about one space high.
        EXPECT_GT(note.height(), 2.5 * sp);
        EXPECT_NEAR(note.top(), 2.0 * sp, 1e-9);
        EXPECT_TRUE(ts->bbox().contains(note));
    }
}

TEST_F(TimeSigLayout, EvenLineCountMovesTheNumbersApart)
{
    auto five = laidOut(Fraction(6, 8));
    // Offsets are taken from the middle line, not the top line, so that staves with different line
    // counts can be compared.
    const double numOff5 = five->numeratorPos().y() - 2.0 * sp;
    const double denOff5 = five->denominatorPos().y() - 2.0 * sp;

    // The staff type has to change before the second signature is laid out. Four lines enclose
    // three spaces, which puts the middle at 1.5 spaces instead of 2.
    score->staff(0)->setStaffType(Fraction(0, 1), StaffType(StaffGroup::STANDARD, "x", "x", 4));
    auto four = laidOut(Fraction(6, 8));
    const double numOff4 = four->numeratorPos().y() - 1.5 * sp;
    const double denOff4 = four->denominatorPos().y() - 1.5 * sp;
    // Beyond following the new middle, the numerator rises by 0.05 of a space and the denominator
    // sinks by the same amount, so the rows end up 0.1 of a space further apart.
    EXPECT_NEAR(numOff4, numOff5 - 0.05 * sp, 1e-9);
    EXPECT_NEAR(denOff4, denOff5 + 0.05 * sp, 1e-9);
}

TEST_F(TimeSigLayout, SymbolsAndHiddenSignatures)
{
    TimeSig ts(score.get());
    ts.setTrack(0);
    ts.setSig(Fraction(2, 2), TimeSigType::ALLA_BREVE);
    ts.layout();
    EXPECT_EQ(ts.numeratorSymbols(), std::vector<SymId> { SymId::timeSigCutCommon });
    EXPECT_TRUE(ts.denominatorSymbols().empty());
    EXPECT_EQ(ts.numeratorPos(), QPointF(0.0, 2.0 * sp));
    EXPECT_EQ(ts.bbox(), ts.symBbox(SymId::timeSigCutCommon).translated(0.0, 2.0 * sp));

    StaffType t;
    t.setGenTimesig(false);
    score->staff(0)->setStaffType(Fraction(0, 1), t);
    // The same object is laid out again, so the cut-time glyph from the first layout must be
    // cleared from both the symbol list and the box.
    ts.layout();
    EXPECT_TRUE(ts.bbox().isEmpty());
    EXPECT_TRUE(ts.numeratorSymbols().empty());
    // still stored
    EXPECT_TRUE(CvTest::writeElement(ts).contains("<subtype>2</subtype>"));
}

TEST_F(TimeSigLayout, LargeParenthesesWidenTheBoxAndAreClearedBySetSig)
{
    auto ts = laidOut(Fraction(6, 8));
    // A copy of the box, since the second layout changes the signature's own.
    const QRectF plain = ts->bbox();
    ts->setLargeParentheses(true);
    ts->layout();
    EXPECT_LT(ts->bbox().left(), plain.left() - 0.5 * sp);
    EXPECT_GT(ts->bbox().right(), plain.right() + 0.5 * sp);
    // No layout follows, so the flag is cleared by setSig() itself.
    ts->setSig(Fraction(3, 4));
    EXPECT_FALSE(ts->largeParentheses());
}

// The shape reaches from a space above the staff to a space below it.
TEST_F(TimeSigLayout, ShapeCoversTheStaff)
{
    auto ts = laidOut(Fraction(6, 8));
    const Shape sh = ts->shape();
    EXPECT_LE(sh.top(), -sp);
    EXPECT_GE(sh.bottom(), score->staff(0)->height() + sp);
}

TEST_F(TimeSigLayout, ZeroTermsAreRefused)
{
    TimeSig ts(score.get());
    ts.setSig(Fraction(3, 4));
    // A stretch other than 1/1, so that a refused value which reset the stretch would show up.
    ts.setStretch(Fraction(2, 1));
    struct Case {
        const char* name;
        Pid id;
        Fraction f;
    };
    const Case cases[] = {
        { "signature n/0", Pid::TIMESIG, Fraction(3, 0) },
        { "stretch 0/2", Pid::TIMESIG_STRETCH, Fraction(0, 2) },
        { "stretch 2/0", Pid::TIMESIG_STRETCH, Fraction(2, 0) },
        { "global 0/4", Pid::TIMESIG_GLOBAL, Fraction(0, 4) },
        { "global 3/0", Pid::TIMESIG_GLOBAL, Fraction(3, 0) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one signature, so each refusal must leave both the fraction and the
        // stretch untouched.
        EXPECT_FALSE(ts.setProperty(c.id, QVariant::fromValue(c.f)));
        EXPECT_EQ(ts.sig(), Fraction(3, 4));
        EXPECT_EQ(ts.stretch(), Fraction(2, 1));
    }
    EXPECT_TRUE(ts.setProperty(Pid::TIMESIG_GLOBAL, QVariant::fromValue(Fraction(3, 2))));
    // Setting the global signature changes the stretch, which is the signature divided by the
    // global one: 3/4 over 3/2 is 1/2. A zero term there would leave no usable quotient.
    EXPECT_EQ(ts.stretch(), Fraction(1, 2));
}

TEST_F(TimeSigLayout, ZeroTermsInFilesAreRepaired)
{
    struct Case {
        const char* doc;
        Fraction sig;
        Fraction stretch;
        // A warning is expected when just one stretch term is zero; 0/0 becomes 1/1 silently.
        bool warned;
    };
    const Case cases[] = {
        { "<TimeSig><sigN>3</sigN><sigD>8</sigD><stretchN>2</stretchN><stretchD>0</stretchD></TimeSig>",
          Fraction(3, 8), Fraction(1, 1), true },
        { "<TimeSig><sigN>3</sigN><sigD>8</sigD><stretchN>0</stretchN><stretchD>4</stretchD></TimeSig>",
          Fraction(3, 8), Fraction(1, 1), true },
        { "<TimeSig><sigN>3</sigN><sigD>8</sigD><stretchN>0</stretchN><stretchD>0</stretchD></TimeSig>",
          Fraction(3, 8), Fraction(1, 1), false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.doc);
        CvTest::MessageLog log;
        TimeSig ts(score.get());
        // Starts with a denominator that differs from the documents', so the 8 found afterwards
        // must have been read.
        ts.setSig(Fraction(3, 1));
        CvTest::readElement(ts, c.doc);
        // The terms are compared one by one because equality of fractions goes by value and would
        // accept 6/16 for 3/8.
        EXPECT_EQ(ts.sig().numerator(), c.sig.numerator());
        EXPECT_EQ(ts.sig().denominator(), c.sig.denominator());
        EXPECT_EQ(ts.stretch(), c.stretch);
        EXPECT_EQ(!log.list().isEmpty(), c.warned);
    }
}

}  // namespace tst_timesiglayout
