// The elements of a whole system placed pass by pass against the staff
// skylines: what enters the skylines, which spanners a system lays out, and
// the order that decides which kinds end up nearer the staff.

#include <gtest/gtest.h>

#include <algorithm>

#include "text/chordlist.h"
#include "marks/dynamic.h"
#include "marks/fretdiagram.h"
#include "spanners/hairpin.h"
#include "text/harmony.h"
#include "layout/layoutcontext.h"
#include "spanners/letring.h"
#include "libcanzo/linefixture.h"
#include "spanners/palmmute.h"
#include "model/score.h"
#include "spanners/slur.h"
#include "spanners/textline.h"
#include "signatures/timesig.h"
#include "spanners/volta.h"

namespace tst_systemelements {

using namespace Cv;
using namespace CvTest;

class SystemElementsTest : public LineFixture
{
protected:
    void layout(System* s)
    {
        LayoutContext lc(score.get());
        score->layoutSystemElements(s, lc);
        processed = lc.processedSpanners;
    }
    // The height of the staff's upper (lower) outline at system x.
    static double northAt(const System* s, int staffIdx, double x)
    {
        return s->staff(staffIdx)->skyline().north().find(x)->y;
    }
    static double southAt(const System* s, int staffIdx, double x)
    {
        return s->staff(staffIdx)->skyline().south().find(x)->y;
    }
    static double segX(const Element* e)
    {
        const Element* s = e->parent();
        return s->pos().x() + s->parent()->pos().x();
    }
    // The spanner's segment on the system, or null.
    static const SpannerSegment* segmentOn(const System* sys, const Spanner* sp)
    {
        for (const SpannerSegment* ss : sys->spannerSegments()) {
            if (ss->spanner() == sp) {
                return ss;
            }
        }
        return nullptr;
    }

    std::set<Spanner*> processed;
};

TEST_F(SystemElementsTest, SkylinesHoldChordsWhereTheyAreDrawnButNoTimeSignatures)
{
    std::vector<Measure*> ms = build(1, 2, false);
    // a chord of staff 0 moved down, its note three spaces above staff 1
    Chord* moved = chord(Fraction(1, 4), -6, DT::V_QUARTER, 0);
    moved->setStaffMove(1);
    // a time signature and an element of another header segment, equally tall
    TimeSig* timeSig = new TimeSig(score.get());
    timeSig->setTrack(0);
    ms[0]->getSegment(SegmentType::TimeSig, Fraction(0, 1))->add(timeSig);
    Element* ambitus = put(ElementType::AMBITUS, SegmentType::Ambitus, Fraction(0, 1));
    System* sys = system({ ms[0] }, 0.0);
    for (Element* e : std::initializer_list<Element*> { timeSig, ambitus }) {
        e->setbbox(QRectF(0.0, -10.0 * sp, sp, 20.0 * sp));
    }
    layout(sys);

    const Note* n = moved->notes()[0];
    const double cx = segX(moved) + moved->pos().x() + n->pos().x() + 0.5 * n->width();
    EXPECT_LT(northAt(sys, 1, cx), -2.0 * sp);
    EXPECT_GT(northAt(sys, 0, cx), -1e-9);

    EXPECT_EQ(northAt(sys, 0, segX(ambitus) + 0.5 * sp), -10.0 * sp);
    EXPECT_GT(northAt(sys, 0, segX(timeSig) + 0.5 * sp), -10.0 * sp);
    EXPECT_LT(southAt(sys, 0, segX(timeSig) + 0.5 * sp), 10.0 * sp);
}

TEST_F(SystemElementsTest, SpannerEndingAtTheSystemStartIsASlurOnItButNoLine)
{
    std::vector<Measure*> ms = build(2);
    system({ ms[0] }, 0.0);
    System* second = system({ ms[1] }, 400.0);
    struct Case {
        const char* name;
        Spanner* spanner;
        bool onSecond;
    };
    const Case cases[] = {
        { "slur to the first chord", addLine<Slur>(Fraction(3, 4), Fraction(1, 1)), true },
        { "line to the system start", addLine<TextLine>(Fraction(0, 1), Fraction(1, 1)), false },
        { "line past the system start", addLine<TextLine>(Fraction(0, 1), Fraction(5, 4)), true },
    };
    layout(second);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(segmentOn(second, c.spanner) != nullptr, c.onSecond);
        EXPECT_EQ(processed.count(c.spanner), 1u);
    }
}

// Two dynamics of one beat: the later goes below the earlier; one on the
// last beat, which meets neither, keeps the line of the first.
TEST_F(SystemElementsTest, DynamicsOfOneStaffShareALineUnlessTheyMeet)
{
    std::vector<Measure*> ms = build(1);
    Segment* first = ms[0]->first(SegmentType::ChordRest);
    Segment* last = ms[0]->findSegment(SegmentType::ChordRest, Fraction(3, 4));
    ASSERT_TRUE(last);
    std::vector<Dynamic*> ds;
    for (Segment* s : { first, first, last }) {
        Dynamic* d = new Dynamic(score.get());
        d->setTrack(0);
        d->setDynamicType("p");
        s->add(d);
        ds.push_back(d);
    }
    System* sys = system({ ms[0] }, 0.0);
    layout(sys);

    auto box = [&ms](const Dynamic* d) {
        return d->bbox().translated(d->pos() + d->parent()->pos() + ms[0]->pos());
    };
    const double md = score->styleP(Sid::dynamicsMinDistance);
    EXPECT_GT(ds[0]->pos().y(), 4.0 * sp);
    EXPECT_NEAR(box(ds[1]).top(), box(ds[0]).bottom() + md, 1e-6);
    EXPECT_EQ(ds[2]->pos().y(), ds[0]->pos().y());
    EXPECT_LT(box(ds[0]).right(), box(ds[2]).left());
    for (const Dynamic* d : ds) {
        const QRectF r = box(d);
        EXPECT_GE(southAt(sys, 0, r.center().x()), r.bottom());
    }
}

TEST_F(SystemElementsTest, AdjacentVoltasShareTheHighestY)
{
    std::vector<Measure*> ms = build(5);
    Segment* beat2 = ms[1]->findSegment(SegmentType::ChordRest, Fraction(5, 4));
    Element* quarter = beat2->element(0);
    beat2->remove(quarter);
    delete quarter;
    chord(Fraction(5, 4), -12);   // high over the second measure, in its place
    System* sys = system({ ms[0], ms[1], ms[2], ms[3], ms[4] }, 0.0, false, 200.0);
    std::vector<Volta*> vs;
    for (int m : { 0, 1, 2, 4 }) {
        Volta* v = addLine<Volta>(Fraction(m, 1), Fraction(m + 1, 1));
        v->setEndings({ m + 1 });
        v->setText(QString("%1.").arg(m + 1));
        vs.push_back(v);
    }
    layout(sys);

    std::vector<double> y;
    for (Volta* v : vs) {
        const SpannerSegment* ss = segmentOn(sys, v);
        ASSERT_TRUE(ss);
        y.push_back(ss->pos().y());
    }
    EXPECT_EQ(y[0], y[1]);
    EXPECT_EQ(y[2], y[1]);
    EXPECT_LT(y[1], y[3]);   // after a gap, a group of its own
}

// Lines of one pass below the staff: two let rings over the same notes
// stand one under the other; lines that only follow each other stay level.
TEST_F(SystemElementsTest, LinesOverTheSameNotesStackAndFollowingOnesStayLevel)
{
    std::vector<Measure*> ms = build(2);
    System* sys = system({ ms[0], ms[1] }, 0.0);
    LetRing* ring = addLine<LetRing>(Fraction(0, 1), Fraction(2, 4));
    LetRing* again = addLine<LetRing>(Fraction(0, 1), Fraction(2, 4));
    PalmMute* first = addLine<PalmMute>(Fraction(4, 4), Fraction(6, 4));
    PalmMute* second = addLine<PalmMute>(Fraction(6, 4), Fraction(8, 4));
    Hairpin* cresc = addLine<Hairpin>(Fraction(4, 4), Fraction(6, 4));
    Hairpin* dim = addLine<Hairpin>(Fraction(6, 4), Fraction(8, 4));
    dim->setHairpinType(HairpinType::DECRESC_HAIRPIN);
    layout(sys);

    auto box = [&](const Spanner* sp) {
        const SpannerSegment* ss = segmentOn(sys, sp);
        EXPECT_NE(ss, nullptr);
        return ss ? ss->bbox().translated(ss->pos()) : QRectF();
    };
    const QRectF a = box(ring);
    const QRectF b = box(again);
    EXPECT_FALSE(a.intersects(b)) << a.top() << "-" << a.bottom() << " and " << b.top() << "-" << b.bottom();
    EXPECT_DOUBLE_EQ(segmentOn(sys, first)->pos().y(), segmentOn(sys, second)->pos().y());
    EXPECT_DOUBLE_EQ(segmentOn(sys, cresc)->pos().y(), segmentOn(sys, dim)->pos().y());
    // the hairpins' pass comes first: the palm mutes under them
    EXPECT_GE(box(first).top(), box(cresc).bottom());
}

// A chord symbol in the first of two measures under a volta over both, with
// a fretboard diagram in the second measure when asked: the chord symbol's
// and the volta's boxes on the system.
class ChordSymbolOrderTest : public SystemElementsTest
{
protected:
    // The chord symbol's box and the volta's outline (top and bottom).
    std::pair<QRectF, std::pair<double, double>> chordSymbolAndVolta(bool withDiagram)
    {
        ChordList::privateID = -1000;
        std::vector<Measure*> ms = build(2);
        Harmony* h = new Harmony(score.get());
        h->setTrack(0);
        ms[0]->first(SegmentType::ChordRest)->add(h);
        h->setHarmony("C7");
        if (withDiagram) {
            FretDiagram* fd = new FretDiagram(score.get());
            fd->setTrack(0);
            ms[1]->first(SegmentType::ChordRest)->add(fd);
        }
        System* sys = system({ ms[0], ms[1] }, 0.0);
        Volta* v = addLine<Volta>(Fraction(0, 1), Fraction(2, 1));
        v->setEndings({ 1 });
        v->setText("1.");
        layout(sys);
        const SpannerSegment* vs = segmentOn(sys, v);
        EXPECT_TRUE(vs);
        const Segment* s = static_cast<const Segment*>(h->parent());
        const Shape vshape = vs ? vs->shape().translated(vs->pos()) : Shape();
        return { h->bbox().translated(h->pos() + s->pos() + ms[0]->pos()), { vshape.top(), vshape.bottom() } };
    }
};

TEST_F(ChordSymbolOrderTest, WithoutFretboardDiagramsChordSymbolsComeBeforeVoltas)
{
    const auto boxes = chordSymbolAndVolta(false);
    EXPECT_LE(boxes.second.second, boxes.first.top() + 1e-9);
}

TEST_F(ChordSymbolOrderTest, WithAFretboardDiagramChordSymbolsComeAfterVoltas)
{
    const auto boxes = chordSymbolAndVolta(true);
    EXPECT_LE(boxes.first.bottom(), boxes.second.first + 1e-9);
}

}  // namespace tst_systemelements
