// Trill lines: type names, the glyph rows of their segments, the accidental
// over the sign and its ownership, the offset by placement and the file form.

#include <gtest/gtest.h>

#include "notes/accidental.h"
#include "libcanzo/roundtrip.h"
#include "model/score.h"
#include "libcanzo/scorefixture.h"
#include "symbols/scorefont.h"
#include "spanners/trill.h"

namespace tst_trill {

using namespace Cv;

// Each test gets a fresh trill on track 0 of a score with one added measure. segment() hangs
// segments of a chosen kind and length on it, and the tests then lay them out one by one or call
// symbolLine() directly to read the glyph row. Segments pile up on the one trill during a test, so
// a check must use the pointer that segment() returned.
class TrillTest : public CvTest::ScoreFixture
{
protected:
    void SetUp() override
    {
        CvTest::ScoreFixture::SetUp();
        addPart(1);
        appendMeasure();
        trill.reset(new Trill(score.get()));
        trill->setTrack(0);
    }

    // A segment of the trill of the given kind whose end point is at x.
    TrillSegment* segment(SpannerSegmentType t, double x)
    {
        // The cast relies on a Trill creating TrillSegments. Kind and end point are set before any
        // layout, because the glyph row depends on both. The segment is then added to the trill,
        // and the tests never delete it.
        TrillSegment* s = static_cast<TrillSegment*>(trill->createLineSegment());
        s->setSpannerSegmentType(t);
        s->rpos2() = QPointF(x, 0.0);
        trill->add(s);
        return s;
    }

    std::unique_ptr<Trill> trill;
};

TEST_F(TrillTest, TypeNames)
{
    struct Case {
        const char* text;
        Trill::Type type;
    };
    // The order of the rows matters: "Upprall" is not a known name and must leave the type as it
    // was, so it expects the DOWNPRALL_LINE set by the row before it.
    const Case cases[] = {
        { "0", Trill::Type::TRILL_LINE },
        { "pure", Trill::Type::PRALLPRALL },
        { "upprall", Trill::Type::UPPRALL_LINE },
        { "downprall", Trill::Type::DOWNPRALL_LINE },
        { "Upprall", Trill::Type::DOWNPRALL_LINE },   // case matters: unchanged
        { "trill", Trill::Type::TRILL_LINE },
    };
    // Starts from a type other than TRILL_LINE, so that the first row, "0", has to make a real
    // change.
    trill->setTrillType(Trill::Type::DOWNPRALL_LINE);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        trill->setTrillType(QString(c.text));
        EXPECT_EQ(trill->trillType(), c.type);
    }
    EXPECT_STREQ(Trill::type2name(Trill::Type(7)), "?");
    // The enum overload keeps even a value outside the known types, and the file then gets "?" as
    // its subtype.
    trill->setTrillType(Trill::Type(7));
    EXPECT_TRUE(CvTest::writeElement(*trill).contains("<subtype>?</subtype>"));
    trill->setTrillType(Trill::Type::PRALLPRALL);
    EXPECT_EQ(trill->trillTypeUserName(), "Prallprall line");
}

TEST_F(TrillTest, GlyphRowsByTypeAndSegment)
{
    // Twenty spaces leave room for several fill glyphs, so the row has at least three entries and
    // row[1] is a fill, neither the first nor the last glyph.
    const double w = 20.0 * score->spatium();
    struct Case {
        const char* name;
        Trill::Type type;
        SpannerSegmentType seg;
        SymId start;
        SymId fill;
        SymId end;   // noSym: none
    };
    // The start sign depends on both type and segment kind: SINGLE and BEGIN carry it, while the
    // MIDDLE and END rows show plain wiggles even for an upprall, whose closing glyph is dropped
    // as well.
    const Case cases[] = {
        { "trill", Trill::Type::TRILL_LINE, SpannerSegmentType::SINGLE, SymId::ornamentTrill, SymId::wiggleTrill,
          SymId::noSym },
        { "upprall", Trill::Type::UPPRALL_LINE, SpannerSegmentType::BEGIN, SymId::ornamentBottomLeftConcaveStroke,
          SymId::ornamentZigZagLineNoRightEnd, SymId::ornamentZigZagLineWithRightEnd },
        { "downprall", Trill::Type::DOWNPRALL_LINE, SpannerSegmentType::SINGLE, SymId::ornamentLeftVerticalStroke,
          SymId::ornamentZigZagLineNoRightEnd, SymId::ornamentZigZagLineWithRightEnd },
        { "prallprall", Trill::Type::PRALLPRALL, SpannerSegmentType::SINGLE, SymId::wiggleTrill, SymId::wiggleTrill,
          SymId::noSym },
        { "continued upprall", Trill::Type::UPPRALL_LINE, SpannerSegmentType::MIDDLE, SymId::wiggleTrill,
          SymId::wiggleTrill, SymId::noSym },
        { "end of a trill", Trill::Type::TRILL_LINE, SpannerSegmentType::END, SymId::wiggleTrill,
          SymId::wiggleTrill, SymId::noSym },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        trill->setTrillType(c.type);
        TrillSegment* s = segment(c.seg, w);
        s->layout();
        const std::vector<SymId>& row = s->symbols();
        ASSERT_GE(row.size(), 3U);
        EXPECT_EQ(row.front(), c.start);
        EXPECT_EQ(row[1], c.fill);
        // Without an end glyph the row simply stops on another fill.
        EXPECT_EQ(row.back(), c.end == SymId::noSym ? c.fill : c.end);
        EXPECT_EQ(s->bbox(), score->scoreFont()->bbox(row, s->magS()));
        // the row ends within half a fill glyph of the end point
        double len = 0.0;
        for (SymId id : row) {
            len += score->scoreFont()->advance(id, s->magS());
        }
        // The number of fills is rounded, so the row may miss the end point by up to half a fill
        // either way. With fills 2 wide and 9 left to cover, 4.5 becomes 4 fills and the row ends
        // 1 short.
        EXPECT_NEAR(len, w, score->scoreFont()->advance(c.fill, s->magS()) / 2 + 1e-9);
    }
}

// Fill counts round to the nearest integer, halves to even.
TEST_F(TrillTest, FillCountRoundsHalfToEven)
{
    struct Case {
        double fills;
        size_t count;
    };
    // 2.5 and 3.5 together pin the rule: rounding halves up would give 3 and 4, rounding them down
    // 2 and 3, and only halves to even gives 2 and 4. At 0.2 the start glyph stands alone.
    for (const Case& c : { Case { 2.5, 2 }, Case { 3.5, 4 }, Case { 2.4, 2 }, Case { 0.2, 0 } }) {
        SCOPED_TRACE(c.fills);
        // Made with its end at 0 because the glyph widths need the segment's own magS(); the real
        // end point follows once they are known.
        TrillSegment* s = segment(SpannerSegmentType::SINGLE, 0.0);
        const double m = s->magS();
        const double start = score->scoreFont()->advance(SymId::ornamentTrill, m);
        const double fill = score->scoreFont()->advance(SymId::wiggleTrill, m);
        ASSERT_GT(fill, 0.0);
        // The start glyph's width is added first, so c.fills counts only the stretch that the fill
        // glyphs have to cover.
        s->rpos2() = QPointF(start + c.fills * fill, 0.0);
        s->symbolLine(SymId::ornamentTrill, SymId::wiggleTrill);
        EXPECT_EQ(s->symbols().size(), 1 + c.count);
    }
    // shorter than the start glyph: start and end glyph alone
    TrillSegment* s = segment(SpannerSegmentType::SINGLE, 0.0);
    // With the end point still at 0 no width is left for fills, yet the two outer glyphs must both
    // remain.
    s->symbolLine(SymId::ornamentLeftVerticalStroke, SymId::ornamentZigZagLineNoRightEnd,
                  SymId::ornamentZigZagLineWithRightEnd);
    EXPECT_EQ(s->symbols(),
              (std::vector<SymId> { SymId::ornamentLeftVerticalStroke, SymId::ornamentZigZagLineWithRightEnd }));
}

TEST_F(TrillTest, AccidentalStandsOnTheFirstSegmentOnly)
{
    Accidental* a = new Accidental(score.get());
    a->setAccidentalType(AccidentalType::FLAT);
    trill->add(a);
    EXPECT_EQ(trill->accidental(), a);
    EXPECT_EQ(a->parent(), trill.get());

    // Laid out before any BEGIN segment exists, so the accidental could only go to this one; it
    // must stay with the trill all the same.
    TrillSegment* middle = segment(SpannerSegmentType::MIDDLE, 100.0);
    middle->layout();
    EXPECT_EQ(a->parent(), trill.get());
    std::vector<Element*> seen;
    // The lambda captures nothing, so it converts to the plain function pointer that
    // scanElements() takes; the vector travels through the void pointer.
    auto collect = [](void* d, Element* e) { static_cast<std::vector<Element*>*>(d)->push_back(e); };
    middle->scanElements(&seen, collect);
    EXPECT_EQ(seen, std::vector<Element*> { middle });

    // Added after the middle segment and still given the accidental, so the segment's kind decides
    // and not the order of adding.
    TrillSegment* first = segment(SpannerSegmentType::BEGIN, 100.0);
    first->layout();
    EXPECT_EQ(a->parent(), first);
    const double sp = first->spatium();
    // y grows downwards, so the accidental stands 2.2 spaces above the segment's origin and 1.3 to
    // its right.
    EXPECT_EQ(a->pos(), QPointF(1.3 * sp, -2.2 * sp));
    seen.clear();
    first->scanElements(&seen, collect);
    EXPECT_EQ(seen, (std::vector<Element*> { first, a }));

    // Removing the accidental hands it back to the caller, which is why the test deletes it here.
    // Deleted while still attached, it would leave the trill with a dangling pointer.
    trill->remove(a);
    EXPECT_EQ(trill->accidental(), nullptr);
    delete a;
}

// Each copy owns its accidental: deleting both deletes two.
TEST_F(TrillTest, CopyHasItsOwnAccidental)
{
    Accidental* a = new Accidental(score.get());
    a->setAccidentalType(AccidentalType::SHARP);
    trill->add(a);
    std::unique_ptr<Trill> copy(trill->clone());
    ASSERT_NE(copy->accidental(), nullptr);
    EXPECT_NE(copy->accidental(), a);
    EXPECT_EQ(copy->accidental()->accidentalType(), AccidentalType::SHARP);
    EXPECT_EQ(copy->accidental()->parent(), copy.get());
    // The original goes first, so the copy has to stay valid after the trill it was cloned from is
    // gone.
    trill.reset();
    copy.reset();   // would free the shared accidental a second time
}

TEST_F(TrillTest, StyledOffsetFollowsThePlacement)
{
    const double sp = score->spatium();
    EXPECT_EQ(trill->propertyDefault(Pid::OFFSET).toPointF(), QPointF(0.0, -0.5 * sp));
    trill->setPlacement(Placement::BELOW);
    EXPECT_EQ(trill->propertyDefault(Pid::OFFSET).toPointF(), QPointF(0.0, 2.0 * sp));
    // The segment has no placement set here, so its default offset must come from the trill.
    // Layout puts the staff's height into ipos, apart from the two spaces of offset.
    TrillSegment* s = segment(SpannerSegmentType::SINGLE, 50.0);
    EXPECT_EQ(s->propertyDefault(Pid::OFFSET).toPointF(), QPointF(0.0, 2.0 * sp));
    s->layout();
    EXPECT_DOUBLE_EQ(s->ipos().y(), score->staff(0)->height());
}

TEST_F(TrillTest, FileForm)
{
    Accidental* a = new Accidental(score.get());
    a->setAccidentalType(AccidentalType::NATURAL);
    trill->add(a);
    trill->setTrillType(Trill::Type::UPPRALL_LINE);
    trill->setPlay(false);
    trill->setOrnamentStyle(Canzo::OrnamentStyle::BAROQUE);
    const QString doc = CvTest::writeElement(*trill);
    EXPECT_TRUE(doc.contains("<subtype>upprall</subtype>")) << doc.toStdString();
    EXPECT_TRUE(doc.contains("<Accidental>")) << doc.toStdString();

    // A fresh trill reads the text, so what matches below must have come from the file. The parent
    // check makes sure the accidental read belongs to this trill.
    Trill back(score.get());
    CvTest::readElement(back, doc);
    EXPECT_EQ(back.trillType(), Trill::Type::UPPRALL_LINE);
    EXPECT_FALSE(back.play());
    EXPECT_EQ(back.ornamentStyle(), Canzo::OrnamentStyle::BAROQUE);
    ASSERT_NE(back.accidental(), nullptr);
    EXPECT_EQ(back.accidental()->accidentalType(), AccidentalType::NATURAL);
    EXPECT_EQ(back.accidental()->parent(), &back);
    // Writing the trill again must give the same text, which also catches a written value that no
    // single check above names.
    EXPECT_EQ(CvTest::writeElement(back), doc);
}

}  // namespace tst_trill
