// Pedal, let-ring and palm-mute lines: where they end on the system, their
// look when new, and a width read from a file against the style.

#include <gtest/gtest.h>

#include "spanners/letring.h"
#include "libcanzo/linefixture.h"
#include "model/measure.h"
#include "spanners/palmmute.h"
#include "spanners/pedal.h"
#include "libcanzo/roundtrip.h"
#include "text/text.h"

namespace tst_pedal {

using namespace Cv;
using namespace CvTest;

// Staff 0 has chords at beats 1 and 3 and 4 (nothing at beat 2), staff 1 a
// chord at beat 2 only.
class GuitarAndPedalLineTest : public LineFixture
{
protected:
    void SetUp() override
    {
        LineFixture::SetUp();
        build(2, 2, false);
        for (int beat : { 0, 2, 3 }) {
            chord(Fraction(beat, 4));
        }
        chord(Fraction(1, 4), 4, DT::V_QUARTER, VOICES);
        for (int beat = 4; beat < 8; ++beat) {
            chord(Fraction(beat, 4));
        }
        system({ score->firstMeasure(), score->firstMeasure()->nextMeasure() }, 0.0);
        w = score->noteHeadWidth();
        ASSERT_GT(w, 0.0);
    }

    template<class T>
    T* line(const Fraction& tick, const Fraction& tick2)
    {
        T* l = addLine<T>(tick, tick2);
        l->computeStartElement();
        l->computeEndElement();
        return l;
    }

    Segment* crSeg(const Fraction& tick) { return score->tick2segment(tick, true, SegmentType::ChordRest); }

    // The chord-rest's x in its system.
    double crX(const Fraction& tick)
    {
        Segment* s = crSeg(tick);
        return sysX(s) + s->element(0)->pos().x();
    }

    double w = 0.0;
};

// A line on a single chord, or with a 90° end hook, reaches on towards the
// next chord or rest of its own staff (chords of other staves do not stop
// it), or the bar line; otherwise it ends just past its end chord.
TEST_F(GuitarAndPedalLineTest, EndPointsByLineAndHook)
{
    const Segment* bar = score->firstMeasure()->findSegmentR(SegmentType::EndBarLine, Fraction(4, 4));
    ASSERT_NE(bar, nullptr);
    const double next = sysX(crSeg(Fraction(2, 4)));
    struct Case {
        const char* what;
        ElementType type;
        Fraction tick2;
        HookType hook;
        double x;
    };
    const Case cases[] = {
        { "pedal on one chord", ElementType::PEDAL, Fraction(1, 4), HookType::NONE, next - w },
        { "pedal on one chord, 45°", ElementType::PEDAL, Fraction(1, 4), HookType::HOOK_45, next - 1.5 * w },
        { "pedal to a chord, 45°", ElementType::PEDAL, Fraction(3, 4), HookType::HOOK_45, crX(Fraction(2, 4)) + 0.5 * w },
        { "pedal to a chord, 90°", ElementType::PEDAL, Fraction(3, 4), HookType::HOOK_90,
          sysX(crSeg(Fraction(3, 4))) - w },
        { "pedal to the last chord, 90°", ElementType::PEDAL, Fraction(4, 4), HookType::HOOK_90, sysX(bar) - w },
        { "let ring to a chord, 45°", ElementType::LET_RING, Fraction(3, 4), HookType::HOOK_45,
          crX(Fraction(2, 4)) + w },
        { "let ring on one chord, 45°", ElementType::LET_RING, Fraction(1, 4), HookType::HOOK_45, next - w },
        { "palm mute to a chord, 45°", ElementType::PALM_MUTE, Fraction(3, 4), HookType::HOOK_45,
          crX(Fraction(2, 4)) + 0.5 * w },
        { "palm mute on one chord, centred", ElementType::PALM_MUTE, Fraction(1, 4), HookType::HOOK_90_CENTERED,
          next - w },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextLineBase* l = nullptr;
        switch (c.type) {
        case ElementType::PEDAL: l = line<Pedal>(Fraction(0, 1), c.tick2); break;
        case ElementType::LET_RING: l = line<LetRing>(Fraction(0, 1), c.tick2); break;
        default: l = line<PalmMute>(Fraction(0, 1), c.tick2); break;
        }
        l->setEndHookType(c.hook);
        System* s = nullptr;
        EXPECT_DOUBLE_EQ(l->linePos(Grip::END, &s).x(), c.x);
        EXPECT_EQ(s, score->systems().front());
        EXPECT_DOUBLE_EQ(l->linePos(Grip::START, &s).x(), crX(Fraction(0, 1)));
        score->removeElement(l);
        delete l;
    }
}

// A pedal starting on a measure rest starts at the rest's segment, with a
// 45° begin hook half a note-head further; a disabled end bar line lets the
// pedal reach to the measure's edge, but stops a let-ring line at itself.
TEST_F(GuitarAndPedalLineTest, MeasureRestsAndDisabledBarLines)
{
    Measure* m2 = score->firstMeasure()->nextMeasure();
    for (int beat = 4; beat < 8; ++beat) {
        Segment* s = crSeg(Fraction(beat, 4));
        Element* c = s->element(0);
        s->remove(c);
        delete c;
    }
    Rest* r = rest(Fraction(4, 4), DT::V_MEASURE);
    r->setPos(3 * sp, 0.0);   // centred in the measure
    Pedal* p = line<Pedal>(Fraction(4, 4), Fraction(8, 4));
    System* s = nullptr;
    EXPECT_DOUBLE_EQ(p->linePos(Grip::START, &s).x(), sysX(r->segment()));
    p->setBeginHookType(HookType::HOOK_45);
    EXPECT_DOUBLE_EQ(p->linePos(Grip::START, &s).x(), sysX(r->segment()) + 0.5 * w);

    Segment* bar = m2->findSegmentR(SegmentType::EndBarLine, Fraction(4, 4));
    ASSERT_NE(bar, nullptr);
    bar->setEnabled(false);
    EXPECT_DOUBLE_EQ(p->linePos(Grip::END, &s).x(), m2->pos().x() + m2->width() - w);
    LetRing* l = line<LetRing>(Fraction(4, 4), Fraction(8, 4));
    EXPECT_DOUBLE_EQ(l->linePos(Grip::END, &s).x(), sysX(bar) - w);
    bar->setEnabled(true);
}

// A new palm-mute line: "P.M." and a dashed line ending in a centred bar,
// below the staff.
TEST_F(GuitarAndPedalLineTest, NewPalmMuteLine)
{
    PalmMute* pm = line<PalmMute>(Fraction(0, 1), Fraction(3, 4));
    EXPECT_EQ(pm->beginText(), "P.M.");
    EXPECT_EQ(pm->lineStyle(), Qt::DashLine);
    EXPECT_EQ(pm->endHookType(), HookType::HOOK_90_CENTERED);
    EXPECT_FALSE(pm->placeAbove());
    pm->layout();
    ASSERT_EQ(pm->nsegments(), 1);
    const auto* seg = static_cast<const TextLineBaseSegment*>(pm->frontSegment());
    EXPECT_EQ(seg->text()->xmlText(), "P.M.");
    const double hh = pm->endHookHeight().val() * sp;
    ASSERT_GT(hh, 0.0);
    ASSERT_EQ(seg->npoints(), 3);
    EXPECT_DOUBLE_EQ(seg->point(0).x(), seg->text()->pos().x() + seg->text()->bbox().width() + 0.5 * sp)
        << "the line starts after the text";
    const QPointF end = seg->point(1);
    EXPECT_EQ(seg->point(2), end + QPointF(0.0, hh));
    EXPECT_EQ(seg->point(3), end - QPointF(0.0, hh));

    // a new pedal line: no texts, a solid line, no hooks
    Pedal* p = line<Pedal>(Fraction(0, 1), Fraction(3, 4));
    EXPECT_TRUE(p->beginText().isEmpty());
    EXPECT_EQ(p->lineStyle(), Qt::SolidLine);
    EXPECT_EQ(p->beginHookType(), HookType::NONE);
    EXPECT_FALSE(p->placeAbove());
}

// A let-ring line's width from the file is its own; one without follows the style.
TEST_F(GuitarAndPedalLineTest, LetRingWidthFromTheFileOutlivesAStyleChange)
{
    LetRing own(score.get());
    readElement(own, "<LetRing><lineWidth>0.3</lineWidth></LetRing>");
    LetRing styled(score.get());
    EXPECT_DOUBLE_EQ(own.lineWidth(), 0.3 * sp);
    EXPECT_DOUBLE_EQ(styled.lineWidth(), 0.15 * sp);
    EXPECT_EQ(own.propertyFlags(Pid::LINE_WIDTH), PropertyFlags::UNSTYLED);

    score->style().set(Sid::letRingLineWidth, QVariant::fromValue(Spatium(0.5)));
    own.styleChanged();
    styled.styleChanged();
    EXPECT_DOUBLE_EQ(own.lineWidth(), 0.3 * sp);
    EXPECT_DOUBLE_EQ(styled.lineWidth(), 0.5 * sp);
    EXPECT_TRUE(writeElement(own).contains("<lineWidth>0.3</lineWidth>")) << qPrintable(writeElement(own));
}

}  // namespace tst_pedal
