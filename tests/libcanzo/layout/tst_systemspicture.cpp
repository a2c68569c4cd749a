// A two-staff score laid out on three systems of a page by the layout driver
// and painted element by element at each element's page position, as the
// page exports do: beamed eighths on both staves, lyrics, slurs (one across
// a line end, one over a whole system on the lower staff), a glissando on
// the lower staff, a dynamic, a hairpin under the lower staff and a volta on
// the last system. What is drawn must stand at its own staff on its own
// system.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "notes/accidental.h"
#include "marks/ambitus.h"
#include "marks/barline.h"
#include "marks/breath.h"
#include "marks/dynamic.h"
#include "spanners/glissando.h"
#include "spanners/glissandosegment.h"
#include "spanners/hairpin.h"
#include "libcanzo/pagelayoutfixture.h"
#include "libcanzo/paintrecorder.h"
#include "text/lyrics.h"
#include "notes/note.h"
#include "spanners/slur.h"
#include "model/stafflines.h"
#include "notes/stem.h"
#include "spanners/volta.h"

namespace tst_systemspicture {

using namespace Cv;
using namespace CvTest;

using DT = TDuration::DurationType;

// What one element drew, in page coordinates.
struct Drawn {
    std::vector<QLineF> lines;
    std::vector<QRectF> rects;
    std::vector<QPolygonF> polygons;
    std::vector<QPainterPath> paths;
    QRectF box;   // of all of it
};

// The distance from p to the rectangle; 0 inside.
double distance(const QPointF& p, const QRectF& r)
{
    const double dx = std::max({ r.left() - p.x(), 0.0, p.x() - r.right() });
    const double dy = std::max({ r.top() - p.y(), 0.0, p.y() - r.bottom() });
    return std::hypot(dx, dy);
}

class SystemsPictureTest : public PageLayoutFixture
{
protected:
    ChordRest* crAt(const Fraction& tick, int track) const
    {
        Segment* s = score->tick2segment(tick, true, SegmentType::ChordRest);
        return s ? static_cast<ChordRest*>(s->element(track)) : nullptr;
    }

    Slur* slur(const Fraction& from, const Fraction& to, int track)
    {
        Slur* s = new Slur(score.get());
        s->setTrack(track);
        s->setTrack2(track);
        s->setTick(from);
        s->setTick2(to);
        s->setStartElement(crAt(from, track));
        s->setEndElement(crAt(to, track));
        score->addElement(s);
        return s;
    }

    // Every shown element of the page painted at its page position.
    static std::map<const Element*, Drawn> paint(Page* page)
    {
        std::map<const Element*, Drawn> drawn;
        for (const Element* e : page->elements()) {
            if (!e->visible()) {
                continue;
            }
            RecordingDevice device;
            QPainter p(&device);
            p.translate(e->pagePos());
            e->draw(&p);
            p.end();
            const LineRecorder& r = device.engine;
            Drawn d;
            for (const LineRecorder::Line& l : r.recorded) {
                d.lines.push_back(l.line);
                d.box |= QRectF(l.line.p1(), l.line.p2()).normalized().adjusted(-0.01, -0.01, 0.01, 0.01);
            }
            d.rects = r.rects;
            d.polygons = r.polygons;
            d.paths = r.paths;
            for (const QRectF& x : r.rects) {
                d.box |= x;
            }
            for (const QPolygonF& x : r.polygons) {
                d.box |= x.boundingRect();
            }
            for (const QPainterPath& x : r.paths) {
                d.box |= x.boundingRect();
            }
            for (const QRectF& x : r.pixmaps) {
                d.box |= x;
            }
            for (const LineRecorder::Text& t : r.texts) {
                d.box |= QRectF(t.pos, QSizeF(0.01, 0.01));
            }
            if (!d.box.isNull()) {
                drawn[e] = d;
            }
        }
        return drawn;
    }

    // The drawn top and bottom line of a staff in a measure.
    static std::pair<double, double> staffLinesY(const std::map<const Element*, Drawn>& drawn, const Measure* m,
                                                 int staffIdx)
    {
        const auto it = drawn.find(m->staffLines(staffIdx));
        if (it == drawn.end() || it->second.lines.empty()) {
            return { 0.0, -1.0 };
        }
        double top = it->second.lines.front().y1();
        double bottom = top;
        for (const QLineF& l : it->second.lines) {
            top = std::min(top, l.y1());
            bottom = std::max(bottom, l.y1());
        }
        return { top, bottom };
    }
};

TEST_F(SystemsPictureTest, WhatIsPaintedStandsAtItsOwnStaffOnItsOwnSystem)
{
    build(2);
    for (int track : { 0, 4 }) {
        cursor.move(track, Fraction(0, 1));
        for (int i = 0; i < 32; ++i) {
            chord(DT::V_EIGHTH, Beam::Mode::AUTO, (track ? 48 : 72) + (i % 5));
        }
    }
    score->firstMeasure()->setLineBreak(true);
    score->firstMeasure()->nextMeasure()->setLineBreak(true);

    const char* syllables[] = { "Ky", "ri", "e", "e", "lei", "son" };
    for (int i = 0; i < 6; ++i) {
        Lyrics* l = new Lyrics(score.get());
        l->setPlainText(syllables[i]);
        l->setTrack(0);
        crAt(Fraction(i, 4), 0)->add(l);
    }
    // across the line end on the upper staff, inside the first measure on the lower one
    Slur* across = slur(Fraction(15, 8), Fraction(2, 1), 0);
    Slur* lower = slur(Fraction(1, 8), Fraction(3, 8), 4);
    Slur* overSystem = slur(Fraction(7, 8), Fraction(17, 8), 4);
    Glissando* gliss = new Glissando(score.get());
    Note* glissFrom = static_cast<Chord*>(crAt(Fraction(5, 8), 4))->notes().front();
    Note* glissTo = static_cast<Chord*>(crAt(Fraction(6, 8), 4))->notes().front();
    gliss->setNoteSpan(glissFrom, glissTo);
    score->addElement(gliss);

    Dynamic* dyn = new Dynamic(score.get());
    dyn->setTrack(0);
    dyn->setDynamicType("mf");
    score->firstMeasure()->first(SegmentType::ChordRest)->add(dyn);

    Hairpin* hairpin = new Hairpin(score.get());
    hairpin->setHairpinType(HairpinType::CRESC_HAIRPIN);
    hairpin->setTrack(4);
    hairpin->setTrack2(4);
    hairpin->setTick(Fraction(2, 1));
    hairpin->setTick2(Fraction(5, 2));
    score->addElement(hairpin);

    Volta* volta = new Volta(score.get());
    volta->setTrack(0);
    volta->setTick(Fraction(3, 1));
    volta->setTick2(Fraction(4, 1));
    volta->setEndings({ 1 });
    volta->setText("1.");
    score->addElement(volta);

    // on the lower staff: a breath mark after its first beat and the range of its first measure
    Breath* breath = new Breath(score.get());
    breath->setTrack(4);
    score->firstMeasure()->getSegment(SegmentType::Breath, Fraction(1, 4))->add(breath);
    Segment* ambitusSegment = score->firstMeasure()->getSegment(SegmentType::Ambitus, Fraction(0, 1));
    Ambitus* ambitus = new Ambitus(score.get());
    ambitus->setParent(ambitusSegment);
    ambitus->setTrack(4);
    ambitusSegment->add(ambitus);

    score->doLayout();
    ASSERT_EQ(pages(), "1|2|3 4");
    Page* page = score->pages().front();
    const std::map<const Element*, Drawn> drawn = paint(page);

    // a picture for people to look at
    QTemporaryDir dir;
    dir.setAutoRemove(false);
    const QString picture = dir.filePath("page.png");
    {
        QImage img(int(page->width()), int(page->height()), QImage::Format_ARGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        for (const auto& d : drawn) {
            p.save();
            p.translate(d.first->pagePos());
            d.first->draw(&p);
            p.restore();
        }
        p.end();
        img.save(picture);
    }
    SCOPED_TRACE(qPrintable("picture: " + picture));

    // every staff of every system: lines, bar lines across them and nowhere
    // else, and on the first system the time signature
    for (const System* system : page->systems()) {
        const int sysIdx = page->systems().indexOf(const_cast<System*>(system));
        for (int staffIdx = 0; staffIdx < 2; ++staffIdx) {
            SCOPED_TRACE(testing::Message() << "system " << sysIdx << " staff " << staffIdx);
            const Measure* first = system->firstMeasure();
            const auto [top, bottom] = staffLinesY(drawn, first, staffIdx);
            ASSERT_NEAR(bottom - top, 4.0 * sp, 0.01);
            EXPECT_NEAR(top, system->staffYpage(staffIdx), 0.01);
            int barLines = 0;
            for (const auto& d : drawn) {
                if (d.first->type() != ElementType::BAR_LINE || d.first->staffIdx() != staffIdx
                    || d.first->findMeasure()->system() != system) {
                    continue;
                }
                ++barLines;
                // down to the bottom line, or on to the next staff's top line when joined to it
                const bool joined = static_cast<const BarLine*>(d.first)->spanStaff() != 0 && staffIdx == 0;
                EXPECT_NEAR(d.second.box.top(), top, 0.01);
                EXPECT_NEAR(d.second.box.bottom(), joined ? staffLinesY(drawn, first, 1).first : bottom, 0.01);
                const Measure* m = d.first->findMeasure();
                EXPECT_GE(d.second.box.left(), m->pagePos().x() - 0.01);
                EXPECT_LE(d.second.box.right(), m->pagePos().x() + m->width() + 0.01);
            }
            // the start bar line and one at the end of each measure
            EXPECT_EQ(barLines, 1 + int(system->measures().size()));
            if (sysIdx == 0) {
                const TimeSig* ts = static_cast<const TimeSig*>(
                    first->findSegmentR(SegmentType::TimeSig, Fraction(0, 1))->element(staffIdx * VOICES));
                ASSERT_NE(ts, nullptr);
                ASSERT_TRUE(drawn.count(ts));
                const QRectF box = drawn.at(ts).box;
                EXPECT_NEAR(box.top(), top, 0.25 * sp);
                EXPECT_NEAR(box.bottom(), bottom, 0.25 * sp);
            }
        }
    }

    // each beam runs through its stems' ends
    int beams = 0;
    for (const auto& d : drawn) {
        if (d.first->type() != ElementType::BEAM) {
            continue;
        }
        ++beams;
        const Beam* beam = static_cast<const Beam*>(d.first);
        SCOPED_TRACE(testing::Message() << "beam at " << beam->elements().front()->tick().toString().toStdString()
                                        << " staff " << beam->staffIdx());
        ASSERT_EQ(d.second.polygons.size(), 1u);
        double low = 1e9;
        double high = -1e9;
        for (const ChordRest* cr : beam->elements()) {
            const Stem* stem = static_cast<const Chord*>(cr)->stem();
            ASSERT_TRUE(stem && drawn.count(stem));
            const QLineF l = drawn.at(stem).lines.front();
            const QPointF tip = cr->up() ? (l.y1() < l.y2() ? l.p1() : l.p2()) : (l.y1() < l.y2() ? l.p2() : l.p1());
            low = std::min(low, tip.y());
            high = std::max(high, tip.y());
            // on the beam's edge or inside it
            const QPolygonF& poly = d.second.polygons.front();
            EXPECT_TRUE(poly.containsPoint(tip + QPointF(0.0, 0.5), Qt::OddEvenFill)
                        || poly.containsPoint(tip - QPointF(0.0, 0.5), Qt::OddEvenFill))
                << "stem tip " << tip.x() << "," << tip.y() << " beam " << d.second.box.top() << ".."
                << d.second.box.bottom();
        }
        EXPECT_GE(d.second.box.top(), low - sp);
        EXPECT_LE(d.second.box.bottom(), high + sp);
    }
    EXPECT_EQ(beams, 2 * 4 * 2);   // by beat: two a measure

    // slurs end at their notes; one running out at the line end ends there
    int slurEnds = 0;
    for (const auto& d : drawn) {
        if (d.first->type() != ElementType::SLUR_SEGMENT) {
            continue;
        }
        const SlurSegment* ss = static_cast<const SlurSegment*>(d.first);
        ASSERT_EQ(d.second.paths.size(), 1u);
        const QPainterPath& path = d.second.paths.front();
        QPointF left = path.elementAt(0);
        QPointF right = left;
        for (int i = 0; i < path.elementCount(); ++i) {
            const QPointF pt = path.elementAt(i);
            left = pt.x() < left.x() ? pt : left;
            right = pt.x() > right.x() ? pt : right;
        }
        Slur* s = ss->slur();
        // its heads, and its stem, whose end a slur on that side meets
        const auto noteBox = [](const ChordRest* cr) {
            const Chord* c = static_cast<const Chord*>(cr);
            QRectF r;
            for (const Note* n : c->notes()) {
                r |= n->pageBoundingRect();
            }
            if (c->stem()) {
                r |= c->stem()->pageBoundingRect();
            }
            return r;
        };
        if (ss->isSingleType() || ss->isBeginType()) {
            EXPECT_LE(distance(left, noteBox(s->startCR())), 1.5 * sp) << "start of the slur on staff " << s->staffIdx();
            ++slurEnds;
        }
        if (ss->isSingleType() || ss->isEndType()) {
            EXPECT_LE(distance(right, noteBox(s->endCR())), 1.5 * sp) << "end of the slur on staff " << s->staffIdx();
            ++slurEnds;
        }
        if (ss->isBeginType()) {
            EXPECT_NEAR(right.x(), ss->system()->pagePos().x() + ss->system()->bbox().right(), 0.5 * sp);
        }
    }
    EXPECT_EQ(slurEnds, 6);
    EXPECT_EQ(across->spannerSegments().size(), 2u);
    EXPECT_EQ(lower->spannerSegments().size(), 1u);
    // the slur's middle part runs along the lower staff of the middle system,
    // also when the slur alone is laid out again, as an edit does
    ASSERT_EQ(overSystem->spannerSegments().size(), 3u);
    const auto [midTop, midBottom] = staffLinesY(drawn, page->systems().at(1)->firstMeasure(), 1);
    for (int pass = 0; pass < 2; ++pass) {
        if (pass) {
            overSystem->layout();
        }
        const SpannerSegment* middle = overSystem->spannerSegments()[1];
        ASSERT_TRUE(middle->isMiddleType());
        RecordingDevice device;
        QPainter p(&device);
        p.translate(middle->pagePos());
        middle->draw(&p);
        p.end();
        ASSERT_EQ(device.engine.paths.size(), 1u);
        const QRectF box = device.engine.paths.front().boundingRect();
        EXPECT_GT(box.top(), midTop - 4.0 * sp) << pass;
        EXPECT_LT(box.bottom(), midBottom + 4.0 * sp) << pass;
    }

    // the glissando from note to note on the lower staff
    ASSERT_EQ(gliss->spannerSegments().size(), 1u);
    ASSERT_TRUE(drawn.count(gliss->frontSegment()));
    ASSERT_FALSE(drawn.at(gliss->frontSegment()).lines.empty());
    QLineF gl = drawn.at(gliss->frontSegment()).lines.front();
    if (gl.x1() > gl.x2()) {
        gl = QLineF(gl.p2(), gl.p1());
    }
    // it stops short of the end note's accidental
    QRectF endBox = glissTo->pageBoundingRect();
    if (glissTo->accidental()) {
        endBox |= glissTo->accidental()->pageBoundingRect();
    }
    EXPECT_LE(distance(gl.p1(), glissFrom->pageBoundingRect()), 1.0 * sp);
    EXPECT_LE(distance(gl.p2(), endBox), 1.0 * sp);

    // the hairpin under the lower staff of the last system, clear of it
    ASSERT_EQ(hairpin->spannerSegments().size(), 1u);
    const SpannerSegment* hs = hairpin->frontSegment();
    ASSERT_TRUE(drawn.count(hs));
    const System* last = page->systems().at(2);
    const double lowerBottom = staffLinesY(drawn, last->firstMeasure(), 1).second;
    EXPECT_GT(drawn.at(hs).box.top(), lowerBottom);
    EXPECT_LT(drawn.at(hs).box.bottom(), lowerBottom + 8.0 * sp);

    // the volta above the top staff of the last system
    ASSERT_EQ(volta->spannerSegments().size(), 1u);
    ASSERT_TRUE(drawn.count(volta->frontSegment()));
    const QRectF v = drawn.at(volta->frontSegment()).box;
    const double upperTop = staffLinesY(drawn, last->firstMeasure(), 0).first;
    EXPECT_LT(v.bottom(), upperTop);
    EXPECT_GT(v.top(), upperTop - 8.0 * sp);

    // the breath mark just above the lower staff, the range where the lower
    // staff's notes are
    const auto [lowerTop, lowerBottom1] = staffLinesY(drawn, page->systems().front()->firstMeasure(), 1);
    ASSERT_TRUE(drawn.count(breath));
    EXPECT_LT(drawn.at(breath).box.bottom(), lowerTop);
    EXPECT_GT(drawn.at(breath).box.top(), lowerTop - 3.0 * sp);
    ASSERT_TRUE(drawn.count(ambitus));
    QRectF heads;
    for (Segment* seg = score->firstMeasure()->first(SegmentType::ChordRest); seg;
         seg = seg->next(SegmentType::ChordRest)) {
        for (const Note* n : static_cast<const Chord*>(seg->element(4))->notes()) {
            heads |= n->pageBoundingRect();
        }
    }
    // the range lies under the staff, its ledger lines included, down to the lowest head
    EXPECT_GT(drawn.at(ambitus).box.top(), lowerBottom1);
    EXPECT_NEAR(drawn.at(ambitus).box.bottom(), heads.bottom(), 0.5 * sp);

    // the dynamic under the upper staff of the first system
    ASSERT_TRUE(drawn.count(dyn));
    EXPECT_GT(drawn.at(dyn).box.top(), staffLinesY(drawn, page->systems().front()->firstMeasure(), 0).second);

    if (!HasFailure()) {
        dir.remove();
    }
}

}  // namespace tst_systemspicture
