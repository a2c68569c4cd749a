// Pages of opened Guitar Pro and PowerTab files, exported to SVG and read
// back shape by shape: bend arrows with their amounts above the staff,
// whammy bars along their notes and over their staves, their amounts at
// their points,
// chord names over their diagrams, the guitar clef and the time signature
// at the start of a PowerTab staff.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include <QBuffer>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include "marks/bend.h"
#include "notes/chord.h"
#include "signatures/clef.h"
#include "model/excerpt.h"
#include "marks/fretdiagram.h"
#include "text/harmony.h"
#include "import_export/powertab/ptbbytes.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "notes/note.h"
#include "spanners/letring.h"
#include "model/page.h"
#include "palette/palette.h"
#include "model/segment.h"
#include "edit/selection.h"
#include "spanners/spanner.h"
#include "model/staff.h"
#include "svgboxes.h"
#include "svgcheck.h"
#include "signatures/timesig.h"
#include "marks/tremolobar.h"
#include "canzo/windowtest.h"

namespace tst_tabpages {

using namespace Cv;
using CvTest::StaffBand;
using CvTest::SvgShape;

// Boxes of shapes that come within 2 × gap of each other joined into one.
QList<QRectF> clusters(const QList<SvgShape>& shapes, double gap)
{
    QList<QRectF> boxes;
    for (const SvgShape& s : shapes) {
        boxes.append(s.box);
    }
    for (bool merged = true; merged;) {
        merged = false;
        for (int i = 0; i < boxes.size() && !merged; ++i) {
            for (int j = i + 1; j < boxes.size() && !merged; ++j) {
                // a line's box has no width or no height: both are grown
                if (boxes[i].adjusted(-gap, -gap, gap, gap).intersects(boxes[j].adjusted(-gap, -gap, gap, gap))) {
                    boxes[i] |= boxes[j];
                    boxes.removeAt(j);
                    merged = true;
                }
            }
        }
    }
    return boxes;
}

class TabPages : public CvTest::WindowTest
{
protected:
    // Page index of score exported to SVG; its shapes.
    QList<SvgShape> page(Score* score, int index)
    {
        return CvTest::exportedPage(window.get(), score, index,
                                    pages.filePath(QString("page-%1.svg").arg(index + 1)));
    }

    MasterScore* open(const QString& path)
    {
        MasterScore* score = window->openScore(path);
        EXPECT_NE(score, nullptr) << qPrintable(path);
        if (score) {
            score->doLayout();
        }
        return score;
    }

    QTemporaryDir pages;
};

// Every rise of a bend ends in an arrow above its staff, the amount just
// over the tip, and the curve starts right of a note head.
TEST_F(TabPages, BendArrowsAndAmountsStandAboveTheStaff)
{
    MasterScore* score = open(QString(GUITARPRO_CORPUS_DIR) + "/guitarpro7/bends.gp");
    ASSERT_NE(score, nullptr);
    const double sp = score->spatium();
    int bendsOnPage = 0;
    for (Element* e : score->pages().front()->elements()) {
        bendsOnPage += e->type() == ElementType::BEND && e->visible();
    }
    ASSERT_GT(bendsOnPage, 0);

    const QList<SvgShape> shapes = page(score, 0);
    const QList<StaffBand> staves = CvTest::staffBands(shapes, sp, 10.0 * sp);
    ASSERT_FALSE(staves.isEmpty());
    const QList<SvgShape> bend = CvTest::shapesOfClass(shapes, "Bend");
    const QList<SvgShape> heads = CvTest::shapesOfClass(shapes, "Note");
    const QList<SvgShape> arrows = CvTest::shapesWhere(bend, [](const SvgShape& s) {
        return s.filled && s.tag != "use" && s.points.size() == 3;
    });
    const QList<SvgShape> curves = CvTest::shapesWhere(bend, [](const SvgShape& s) { return s.stroked && !s.filled; });
    const QList<SvgShape> glyphs = CvTest::shapesWhere(bend, [](const SvgShape& s) {
        return s.filled && !(s.tag != "use" && s.points.size() == 3);
    });
    const QList<QRectF> words = clusters(glyphs, 0.1 * sp);
    ASSERT_GE(curves.size(), bendsOnPage);
    ASSERT_GE(arrows.size(), bendsOnPage);

    int rises = 0;
    for (const SvgShape& a : arrows) {
        // the tip: the point the other two lie on one side of
        const QPointF tip = *std::min_element(a.points.begin(), a.points.end(), [](const QPointF& p, const QPointF& q) {
            return p.y() < q.y();
        });
        const bool up = std::count_if(a.points.begin(), a.points.end(),
                                      [&](const QPointF& p) { return p.y() > tip.y() + 0.1 * sp; })
                        == 2;
        if (!up) {
            continue;
        }
        ++rises;
        // the staff below the tip: its top line at least a space lower
        const StaffBand* below = nullptr;
        for (const StaffBand& b : staves) {
            if (tip.x() >= b.left && tip.x() <= b.right && b.bottom > tip.y() && (!below || b.top < below->top)) {
                below = &b;
            }
        }
        ASSERT_NE(below, nullptr) << "arrow tip at " << tip.x() << "," << tip.y() << " over no staff";
        EXPECT_GE(below->top - tip.y(), 1.0 * sp) << "arrow tip at " << tip.x() << "," << tip.y() << " not above the staff";
        // its amount: the word of glyphs just above the tip, across it
        QRectF amount;
        for (const QRectF& word : words) {
            if (word.bottom() <= tip.y() + 0.05 * sp && word.bottom() >= tip.y() - 1.0 * sp
                && word.left() <= tip.x() && word.right() >= tip.x()) {
                amount = word;
            }
        }
        EXPECT_FALSE(amount.isNull()) << "no amount over the arrow at " << tip.x() << "," << tip.y();
        EXPECT_LT(std::abs(amount.center().x() - tip.x()), 0.3 * sp) << "amount off the tip at " << tip.x();
    }
    EXPECT_GE(rises, bendsOnPage);

    for (const SvgShape& c : curves) {
        const QPointF start = *std::min_element(c.points.begin(), c.points.end(), [](const QPointF& p, const QPointF& q) {
            return p.x() < q.x();
        });
        const bool besideHead = std::any_of(heads.begin(), heads.end(), [&](const SvgShape& h) {
            return start.x() >= h.box.right() && start.x() <= h.box.right() + 0.6 * sp
                   && start.y() >= h.box.top() - 3.0 * sp && start.y() <= h.box.bottom();
        });
        // the later steps of a bend start where the one before ended
        const bool fromArrow = std::any_of(arrows.begin(), arrows.end(), [&](const SvgShape& a) {
            return a.box.adjusted(-0.1 * sp, -0.1 * sp, 0.1 * sp, 0.1 * sp).contains(start);
        });
        EXPECT_TRUE(besideHead || fromArrow) << "curve from " << start.x() << "," << start.y()
                                             << " starts beside no note head";
    }
}

// effects.gp5, bar 8: a bend rising to 3, 2 1/2, 2 1/4, 1 3/4 and 1 1/2
// with releases to 1/4, 3/4, full and 1 1/4 between. Each rise's amount
// stands centred over its tip, each release's just right of its arrow a
// little over its tip, lower than the amount before it; two amounts of it
// on one line stand 1.5 spaces apart or more, none reads as one number
// with its neighbour ("3 1/4", "2 1/2 3/4" at one height a word space
// apart).
TEST_F(TabPages, EachAmountOfABendOfManyStepsStandsAtItsPoint)
{
    MasterScore* score = open(QString(GUITARPRO_CORPUS_DIR) + "/guitarpro5/effects.gp5");
    ASSERT_NE(score, nullptr);
    const double sp = score->spatium();
    const CvTest::BendInk* bend = nullptr;
    const QList<CvTest::BendInk> inks = CvTest::bendInks(page(score, 0));
    for (const CvTest::BendInk& b : inks) {
        if (b.cls == "Bend" && b.amounts.size() == 9) {
            bend = &b;
        }
    }
    ASSERT_NE(bend, nullptr);
    ASSERT_EQ(bend->arrows.size(), 9);
    QList<QPolygonF> arrows = bend->arrows;
    QList<QRectF> amounts = bend->amounts;
    std::sort(arrows.begin(), arrows.end(), [](const QPolygonF& a, const QPolygonF& b) {
        return a.boundingRect().left() < b.boundingRect().left();
    });
    std::sort(amounts.begin(), amounts.end(), [](const QRectF& a, const QRectF& b) { return a.left() < b.left(); });
    for (int i = 0; i < 9; ++i) {
        const QRectF a = arrows[i].boundingRect();
        const QRectF& w = amounts[i];
        // rises and releases by turns, the first a rise
        const bool up = i % 2 == 0;
        // its tip: the point the other two lie below (a rise) or above (a release)
        const QPointF tip = *std::min_element(arrows[i].begin(), arrows[i].end(), [&](const QPointF& p, const QPointF& q) {
            return up ? p.y() < q.y() : p.y() > q.y();
        });
        SCOPED_TRACE(QString("step %1: tip at %2, %3 sp, amount from %4 to %5, %6 to %7 sp")
                         .arg(i + 1).arg(tip.x() / sp, 0, 'f', 2).arg(tip.y() / sp, 0, 'f', 2)
                         .arg(w.left() / sp, 0, 'f', 2).arg(w.right() / sp, 0, 'f', 2)
                         .arg(w.top() / sp, 0, 'f', 2).arg(w.bottom() / sp, 0, 'f', 2).toStdString());
        EXPECT_EQ(a.top() == tip.y(), up);
        if (up) {
            EXPECT_LT(std::abs(w.center().x() - tip.x()), 0.3 * sp);
            EXPECT_LE(w.bottom(), tip.y() - 0.25 * sp);
            EXPECT_GE(w.bottom(), tip.y() - 1.0 * sp);
        } else {
            EXPECT_GE(w.left() - a.right(), 0.3 * sp);
            EXPECT_LE(w.left() - a.right(), 1.0 * sp);
            EXPECT_LE(w.bottom(), tip.y() - 0.25 * sp);
            EXPECT_GE(w.bottom(), tip.y() - 1.0 * sp);
            // lower than the rise's amount before it, off its line
            EXPECT_GT(w.bottom() - amounts[i - 1].bottom(), 0.5 * std::min(w.height(), amounts[i - 1].height()));
        }
        if (i > 0) {
            const QRectF& v = amounts[i - 1];
            const double h = std::min(v.height(), w.height());
            const bool oneLine = std::min(v.bottom(), w.bottom()) - std::max(v.top(), w.top()) > 0.5 * h;
            EXPECT_GE(w.left() - v.right(), oneLine ? 1.5 * sp : 0.0) << "after the amount from " << v.left() / sp
                                                                      << " to " << v.right() / sp << " sp";
        }
    }
}

// Each whammy bar prints its amounts as the curve reaches them: a dive's
// just under its lowest point, across it and within the curve's width; a
// hold's once, under its start; a return to the written pitch none.
TEST_F(TabPages, WhammyBarAmountsStandAtTheirPoints)
{
    MasterScore* score = open(QString(GUITARPRO_CORPUS_DIR) + "/guitarpro5/tremolo.gp5");
    ASSERT_NE(score, nullptr);
    const double sp = score->spatium();
    QList<CvTest::BendInk> bars;
    for (const CvTest::BendInk& b : CvTest::bendInks(page(score, 0))) {
        if (b.cls == "TremoloBar") {
            bars.append(b);
        }
    }
    // a dip, a hold let go, a dive held and a shaken bar, from left to right
    ASSERT_EQ(bars.size(), 4);
    for (const CvTest::BendInk& b : bars) {
        ASSERT_FALSE(b.strokes.isEmpty());
    }
    std::sort(bars.begin(), bars.end(), [](const CvTest::BendInk& a, const CvTest::BendInk& b) {
        return a.strokes.front().boundingRect().left() < b.strokes.front().boundingRect().left();
    });
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(bars[i].strokes.size(), 1);
        const QPolygonF& curve = bars[i].strokes.front();
        const QList<QRectF>& words = bars[i].glyphs;
        ASSERT_FALSE(words.isEmpty());
        QRectF amount;
        for (const QRectF& w : words) {
            amount |= w;
        }
        // "-1": the minus and the one side by side, no wider than two spaces
        EXPECT_LT(amount.width(), 2.0 * sp);
        const QPointF lowest = *std::max_element(curve.begin(), curve.end(), [](const QPointF& p, const QPointF& q) {
            return p.y() < q.y();
        });
        // where the dive is first reached
        QPointF reached = lowest;
        for (const QPointF& p : curve) {
            if (std::abs(p.y() - lowest.y()) < 0.01 * sp) {
                reached = p;
                break;
            }
        }
        EXPECT_GE(amount.top(), reached.y()) << "amount over the dive at " << reached.x() << "," << reached.y();
        EXPECT_LE(amount.top(), reached.y() + 1.0 * sp) << "amount far under the dive";
        // across the point, and within the curve's width
        EXPECT_LE(amount.left(), reached.x() + 0.1 * sp) << "amount off the point at " << reached.x();
        EXPECT_GE(amount.right(), reached.x() - 0.1 * sp) << "amount off the point at " << reached.x();
        EXPECT_GE(amount.left(), curve.boundingRect().left() - 0.1 * sp);
        EXPECT_LE(amount.right(), curve.boundingRect().right() + 0.1 * sp);
    }
    // the shaken bar names each of its twelve turns
    EXPECT_GE(bars[3].glyphs.size(), 12 * 2);
}

// whammy-advanced.gp: whammy bars of one dive, pull or return each, some
// from a bar already down diving further ("-1" to "-3"). Each amount stands
// on the side of its point the line does not run through: the start of a
// dive from a bar already down is named over it.
TEST_F(TabPages, WhammyBarAmountsStandClearOfTheirLines)
{
    MasterScore* score = open(QString(GUITARPRO_CORPUS_DIR) + "/guitarpro7/whammy-advanced.gp");
    ASSERT_NE(score, nullptr);
    const double sp = score->spatium();
    int amounts = 0;
    int over = 0;
    for (const CvTest::BendInk& b : CvTest::bendInks(page(score, 0))) {
        if (b.cls != "TremoloBar" || b.strokes.size() != 1 || b.strokes.front().size() != 2) {
            continue;
        }
        const QPolygonF& line = b.strokes.front();
        for (const QRectF& g : b.glyphs) {
            ++amounts;
            EXPECT_FALSE(CvTest::polylineMeetsBox(line, g, 0.0))
                << "a glyph at " << g.left() / sp << ", " << g.top() / sp << " sp on the line from " << line[0].x() / sp
                << ", " << line[0].y() / sp << " to " << line[1].x() / sp << ", " << line[1].y() / sp << " sp";
        }
        // a dive from its first point: the amount named there stands over it
        if (line[1].y() > line[0].y() + sp) {
            over += std::any_of(b.glyphs.begin(), b.glyphs.end(), [&](const QRectF& g) {
                return g.bottom() < line[0].y() && g.left() <= line[0].x() + sp;
            });
        }
    }
    EXPECT_GE(amounts, 12);
    EXPECT_GE(over, 2);
}

// Whammy bars over whole notes (effects.gp5 bar 12, a shaken bar of 13
// points; tremolo.gp5): each curve runs from its note's head to half a space
// before the next note or bar line, every point at its time within the note
// and its pitch 2 spaces a tone from the curve's start, and each amount
// stands at a point of the curve.
TEST_F(TabPages, WhammyBarsSpanTheirNotesPointByPoint)
{
    for (const char* name : { "guitarpro5/effects.gp5", "guitarpro5/tremolo.gp5" }) {
        SCOPED_TRACE(name);
        MasterScore* score = open(QString(GUITARPRO_CORPUS_DIR) + "/" + name);
        ASSERT_NE(score, nullptr);
        const double sp = score->spatium();
        // the bars as the file gives them
        QList<QList<PitchValue>> read;
        int amounts = 0;
        for (Segment* s = score->firstMeasure()->first(SegmentType::ChordRest); s; s = s->next1(SegmentType::ChordRest)) {
            for (const Element* e : s->annotations()) {
                if (e->type() == ElementType::TREMOLO_BAR && e->staffIdx() == 0) {
                    read.append(static_cast<const TremoloBar*>(e)->points());
                    amounts += static_cast<const TremoloBar*>(e)->amounts().size();
                }
            }
        }
        ASSERT_GE(read.size(), 4);
        const QList<SvgShape> shapes = page(score, 0);
        const QList<SvgShape> heads = CvTest::inkOfClass(shapes, { "Note" });
        const QList<SvgShape> barLines = CvTest::inkOfClass(shapes, { "BarLine" });
        int matched = 0;
        int printed = 0;
        bool shaken = false;
        for (const CvTest::BendInk& b : CvTest::bendInks(shapes)) {
            if (b.cls != "TremoloBar" || b.strokes.size() != 1) {
                continue;
            }
            const QPolygonF& curve = b.strokes.front();
            // the points read whose times and pitches it draws
            const auto same = std::find_if(read.begin(), read.end(), [&](const QList<PitchValue>& p) {
                if (p.size() != curve.size() || p.back().time == p.front().time) {
                    return false;
                }
                const double along = (curve.back().x() - curve.front().x()) / (p.back().time - p.front().time);
                for (int i = 0; i < p.size(); ++i) {
                    if (std::abs(curve[i].x() - curve.front().x() - (p[i].time - p.front().time) * along) > 0.05 * sp
                        || std::abs(curve[i].y() - curve.front().y() + (p[i].pitch - p.front().pitch) * 0.02 * sp) > 0.05 * sp) {
                        return false;
                    }
                }
                return true;
            });
            ASSERT_NE(same, read.end()) << "a curve of " << curve.size() << " points at " << curve.front().x() / sp << " sp";
            ++matched;
            shaken = shaken || curve.size() == 13;
            // its note: the head under its start; what follows it on the staff
            const double x0 = curve.front().x();
            const SvgShape* head = nullptr;
            for (const SvgShape& h : heads) {
                if (h.box.top() > curve.boundingRect().bottom() && std::abs(h.box.left() - x0) < 0.5 * sp
                    && (!head || h.box.top() < head->box.top())) {
                    head = &h;
                }
            }
            ASSERT_NE(head, nullptr) << "no note under the curve at " << x0 / sp << " sp";
            EXPECT_NEAR(x0, head->box.left(), 0.1 * sp);
            double next = std::numeric_limits<double>::infinity();
            for (const QList<SvgShape>* marks : { &heads, &barLines }) {
                for (const SvgShape& m : *marks) {
                    if (m.box.left() > head->box.right() && m.box.bottom() > head->box.top() - 4.0 * sp
                        && m.box.top() < head->box.bottom() + 4.0 * sp) {
                        next = std::min(next, m.box.left());
                    }
                }
            }
            ASSERT_LT(next, std::numeric_limits<double>::infinity());
            const double end = x0 + (curve.back().x() - x0) * 60.0 / (same->back().time - same->front().time);
            EXPECT_GT(end, next - 1.0 * sp) << "ends " << (next - end) / sp << " sp before what follows its note";
            EXPECT_LT(end, next - 0.25 * sp) << "ends " << (end - next) / sp << " sp into what follows its note";
            // each amount at a point: across its x, within a space and a half of it
            for (const QRectF& a : b.amounts) {
                ++printed;
                EXPECT_TRUE(std::any_of(curve.begin(), curve.end(), [&](const QPointF& p) {
                    return a.left() <= p.x() + 0.1 * sp && a.right() >= p.x() - 0.1 * sp
                           && std::min(std::abs(a.top() - p.y()), std::abs(a.bottom() - p.y())) < 1.5 * sp;
                })) << "the amount at " << a.left() / sp << ", " << a.top() / sp << " sp off every point";
            }
        }
        EXPECT_EQ(matched, read.size());
        EXPECT_EQ(printed, amounts);
        EXPECT_TRUE(shaken);
        // each curve an open line: an SVG viewer fills a polyline that names no fill
        QBuffer svg;
        svg.open(QIODevice::WriteOnly);
        ASSERT_TRUE(window->saveSvg(score, &svg, 0, false, {}));
        const QString text = QString::fromUtf8(svg.data());
        const QRegularExpression polyline("<polyline class=\"TremoloBar\"[^>]*>");
        int curves = 0;
        for (auto m = polyline.globalMatch(text); m.hasNext();) {
            const QString tag = m.next().captured(0);
            ++curves;
            EXPECT_TRUE(tag.contains("fill=\"none\"")) << qPrintable(tag.left(120));
        }
        EXPECT_EQ(curves, read.size());
    }
}

// Whammy bars of quarter notes, half notes and eighths diving up to three
// tones (whammy-advanced.gp, tremolo.gp), in the score and on the part's
// staff and tablature: each stands over its staff, the lowest of its curve
// and amounts above the top line, and touches no head, fret, stem, tie or
// line of it.
TEST_F(TabPages, WhammyBarsStandOverTheirStaves)
{
    for (const char* name : { "guitarpro7/whammy-advanced.gp", "guitarpro7/tremolo.gp" }) {
        SCOPED_TRACE(name);
        MasterScore* score = open(QString(GUITARPRO_CORPUS_DIR) + "/" + name);
        ASSERT_NE(score, nullptr);
        ASSERT_EQ(score->excerpts().size(), 1);
        for (Score* s : { static_cast<Score*>(score), score->excerpts().front()->partScore() }) {
            SCOPED_TRACE(s == score ? "score" : "part");
            const double sp = s->spatium();
            const QList<SvgShape> shapes = page(s, 0);
            QList<double> distances;
            const QList<StaffBand> staves = CvTest::lineBands(shapes, &distances);
            int bars = 0;
            for (const CvTest::BendInk& b : CvTest::bendInks(shapes)) {
                if (b.cls != "TremoloBar") {
                    continue;
                }
                ++bars;
                QRectF ink;
                for (const QPolygonF& l : b.strokes) {
                    ink |= l.boundingRect();
                }
                for (const QRectF& g : b.glyphs) {
                    ink |= g;
                }
                // the staff it stands over: the nearest whose lines run under its start
                const StaffBand* staff = nullptr;
                for (const StaffBand& band : staves) {
                    if (ink.left() >= band.left && ink.left() <= band.right && band.bottom > ink.bottom()
                        && (!staff || band.bottom < staff->bottom)) {
                        staff = &band;
                    }
                }
                ASSERT_NE(staff, nullptr) << "a bar at " << ink.left() / sp << ", " << ink.top() / sp << " sp";
                EXPECT_LT(ink.bottom(), staff->top - 0.1 * sp)
                    << "a bar at " << ink.left() / sp << " sp reaches " << (ink.bottom() - staff->top) / sp
                    << " sp under its staff's top line";
            }
            EXPECT_GE(bars, 4);
            const QList<CvTest::Collision> over = CvTest::tremoloBarsOverMusic(shapes, sp);
            EXPECT_TRUE(over.isEmpty()) << over.size() << ", " << qPrintable(over.isEmpty() ? QString() : CvTest::describe(over[0]));
        }
    }
}

// The chord diagrams of a rhythm track carry their names above them.
TEST_F(TabPages, ChordNamesStandOverTheirDiagrams)
{
    MasterScore* score = open(QString(GUITARPRO_CORPUS_DIR) + "/guitarpro7/chords.gp");
    ASSERT_NE(score, nullptr);
    const double sp = score->spatium();
    int diagrams = 0;
    for (Element* e : score->pages().front()->elements()) {
        if (e->type() == ElementType::FRET_DIAGRAM) {
            ++diagrams;
            const FretDiagram* fd = static_cast<FretDiagram*>(e);
            ASSERT_NE(fd->harmony(), nullptr) << "a diagram at tick " << e->tick().ticks() << " without a name";
            EXPECT_FALSE(fd->harmony()->harmonyName().isEmpty());
        }
    }
    ASSERT_GT(diagrams, 0);

    const QList<SvgShape> shapes = page(score, 0);
    const QList<QRectF> grids = clusters(CvTest::shapesOfClass(shapes, "FretDiagram"), 0.3 * sp);
    const QList<QRectF> names = clusters(CvTest::shapesOfClass(shapes, "Harmony"), 0.3 * sp);
    ASSERT_EQ(grids.size(), diagrams);
    ASSERT_EQ(names.size(), diagrams);
    for (const QRectF& g : grids) {
        const bool named = std::any_of(names.begin(), names.end(), [&](const QRectF& n) {
            return n.bottom() <= g.top() + 0.1 * sp && n.bottom() >= g.top() - 2.0 * sp
                   && std::abs(n.center().x() - g.center().x()) < 0.5 * g.width();
        });
        EXPECT_TRUE(named) << "diagram at " << g.left() << "," << g.top() << " has no name above it";
    }
}

// A PowerTab guitar staff starts with the guitar's octave clef and its 4/4.
TEST_F(TabPages, PowerTabStaffShowsItsClefAndTimeSignature)
{
    CvTest::PtbSong song;
    song.guitars.infos.push_back(CvTest::PtbTrackInfo());
    CvTest::PtbSection section;
    CvTest::PtbStaff staff;
    for (int i = 0; i < 4; ++i) {
        staff.voice0.push_back(CvTest::ptbBeat(i, 4, { CvTest::ptbNote(i + 2, 1) }));
    }
    section.staves.push_back(staff);
    song.guitars.sections.push_back(section);
    const QString file = pages.filePath("song.ptb");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(song.encode());
    f.close();

    MasterScore* score = open(file);
    ASSERT_NE(score, nullptr);
    const double sp = score->spatium();
    const Measure* first = score->firstMeasure();
    ASSERT_NE(first, nullptr);
    const Segment* clefSeg = first->findSegment(SegmentType::HeaderClef, first->tick());
    ASSERT_NE(clefSeg, nullptr);
    ASSERT_NE(clefSeg->element(0), nullptr);
    EXPECT_EQ(static_cast<Clef*>(clefSeg->element(0))->clefType(), ClefType::G8_VB);

    const QList<SvgShape> shapes = page(score, 0);
    const QList<StaffBand> staves = CvTest::staffBands(shapes, sp, 10.0 * sp);
    ASSERT_FALSE(staves.isEmpty());
    const StaffBand& top = staves.front();
    const QList<QRectF> clefs = clusters(CvTest::shapesOfClass(shapes, "Clef"), 0.1 * sp);
    const QList<QRectF> sigs = clusters(CvTest::shapesOfClass(shapes, "TimeSig"), 0.5 * sp);
    auto onTop = [&](const QRectF& r) { return r.center().y() > top.top && r.center().y() < top.bottom; };
    const auto clef = std::find_if(clefs.begin(), clefs.end(), onTop);
    const auto sig = std::find_if(sigs.begin(), sigs.end(), onTop);
    ASSERT_NE(clef, clefs.end()) << "no clef on the first staff";
    ASSERT_NE(sig, sigs.end()) << "no time signature on the first staff";
    // the clef at the start, its 8 below the staff; the 4/4 after it, on the lines
    EXPECT_LT(clef->left() - top.left, 2.0 * sp);
    EXPECT_GT(clef->bottom(), top.bottom + 0.5 * sp);
    EXPECT_GT(sig->left(), clef->right());
    EXPECT_LT(sig->left() - clef->right(), 6.0 * sp);
    EXPECT_NEAR(sig->top(), top.top, 0.3 * sp);
    EXPECT_NEAR(sig->bottom(), top.bottom, 0.3 * sp);
}

// The boxes of the segments of one kind of line on a page: the shapes of
// each segment (text, line, hook) joined.
QList<QRectF> lineBoxes(const QList<SvgShape>& shapes, const QString& cls, double sp)
{
    return clusters(CvTest::shapesOfClass(shapes, cls), 0.6 * sp);
}

// A let ring applied to the notes of a palm mute and the palm mute stand
// one under the other below the staff, on the page and in the score saved
// and read again, in the same order; the lines of other notes keep their
// place.
TEST_F(TabPages, PalmMuteAndLetRingOnTheSameNotesStack)
{
    MasterScore* score = open(QString(GUITARPRO_CORPUS_DIR) + "/guitarpro5/ranges.gp5");
    ASSERT_NE(score, nullptr);
    const double sp = score->spatium();
    Spanner* mute = nullptr;
    for (const auto& entry : score->spannerMap()) {
        if (entry.second->type() == ElementType::PALM_MUTE && entry.second->staffIdx() == 0) {
            mute = entry.second;
            break;
        }
    }
    ASSERT_NE(mute, nullptr);
    ASSERT_NE(mute->startCR(), nullptr);
    ASSERT_NE(mute->endCR(), nullptr);
    const QList<QRectF> alone = lineBoxes(page(score, 0), "LetRingSegment", sp);

    score->deselectAll();
    score->select(mute->startCR(), SelectType::RANGE, 0);
    score->select(mute->endCR(), SelectType::RANGE, 0);
    LetRing letRing(score);
    ASSERT_TRUE(Palette::applyPaletteElement(&letRing, Qt::NoModifier));
    score->doLayout();

    // per pair of lines on the same notes, whether the let ring is the upper one
    std::vector<bool> ringAbove;
    auto expectStacked = [&](Score* s, const char* where) {
        const QList<SvgShape> shapes = page(s, 0);
        const QList<QRectF> rings = lineBoxes(shapes, "LetRingSegment", sp);
        const QList<QRectF> mutes = lineBoxes(shapes, "PalmMuteSegment", sp);
        ASSERT_EQ(rings.size(), alone.size() + 1) << where;
        ASSERT_FALSE(mutes.isEmpty()) << where;
        const QList<StaffBand> staves = CvTest::staffBands(shapes, sp, 10.0 * sp);
        ASSERT_FALSE(staves.isEmpty()) << where;
        int stacked = 0;
        for (const QRectF& m : mutes) {
            for (const QRectF& r : rings) {
                if (r.right() <= m.left() || r.left() >= m.right()) {
                    continue;
                }
                ++stacked;
                EXPECT_FALSE(r.intersects(m)) << where << ": let ring " << r.left() << "," << r.top() << " "
                                              << r.width() << "x" << r.height() << " on palm mute " << m.left()
                                              << "," << m.top() << " " << m.width() << "x" << m.height();
                ringAbove.push_back(r.bottom() <= m.top());
            }
            // below the staff it belongs to
            const bool below = std::any_of(staves.begin(), staves.end(), [&](const StaffBand& b) {
                return m.top() > b.bottom && m.left() >= b.left - sp && m.right() <= b.right + sp;
            });
            EXPECT_TRUE(below) << where << ": palm mute at " << m.left() << "," << m.top();
        }
        EXPECT_EQ(stacked, 1) << where;
        // the let rings of other notes stay where they were
        for (const QRectF& a : alone) {
            EXPECT_TRUE(std::any_of(rings.begin(), rings.end(), [&](const QRectF& r) {
                return std::abs(r.left() - a.left()) < 0.1 * sp && std::abs(r.top() - a.top()) < 0.1 * sp;
            })) << where << ": let ring at " << a.left() << "," << a.top() << " moved";
        }
    };
    expectStacked(score, "the score");
    const std::vector<bool> first = ringAbove;
    ringAbove.clear();

    const QString saved = pages.filePath("ranges.cvcz");
    ASSERT_TRUE(window->saveAs(score, false, saved, "cvcz"));
    std::unique_ptr<MasterScore> back(window->readScore(saved));
    ASSERT_NE(back, nullptr);
    back->doLayout();
    expectStacked(back.get(), "read again");
    // neither took the other's place
    EXPECT_EQ(ringAbove, first);
}

// The ottavas of a staff of notes on a page, left to right: the text (its
// size in spaces) and whether it stands above; and the places of the note
// heads on that staff, in spaces below its top line.
struct OttavaStaff {
    QStringList ottavas;
    QStringList heads;
    int onTablature = 0;
};

OttavaStaff ottavaStaff(const QList<SvgShape>& shapes)
{
    OttavaStaff staff;
    const double sp = CvTest::pageSpatium(shapes);
    QList<CvTest::OttavaMark> marks = CvTest::ottavaMarks(shapes, sp);
    std::sort(marks.begin(), marks.end(), [](const CvTest::OttavaMark& a, const CvTest::OttavaMark& b) {
        return a.box.left() < b.box.left();
    });
    for (const CvTest::OttavaMark& m : marks) {
        if (m.onTablature) {
            ++staff.onTablature;
        } else {
            staff.ottavas.append(m.text + (m.above ? " above" : " below"));
        }
    }
    // each head on the nearest staff of five lines one space apart (a tablature's are further apart), by
    // system and from left to right
    const QList<StaffBand> bands = CvTest::staffBands(shapes, sp, 10.0 * sp);
    const QList<SvgShape> grounds = CvTest::shapesWhere(shapes, [](const SvgShape& s) { return s.cls == "Note" && s.white(); });
    QList<QPair<QPair<int, double>, double>> placed;
    for (const SvgShape& h : CvTest::inkOfClass(shapes, { "Note" })) {
        // fret numbers stand on white grounds, on the tablature
        if (std::any_of(grounds.begin(), grounds.end(), [&h](const SvgShape& g) { return g.box.contains(h.box.center()); })) {
            continue;
        }
        int nearest = -1;
        double away = std::numeric_limits<double>::infinity();
        for (int k = 0; k < bands.size(); ++k) {
            const double d = std::max({ bands[k].top - h.centreY(), h.centreY() - bands[k].bottom, 0.0 });
            if (d < away) {
                away = d;
                nearest = k;
            }
        }
        if (nearest >= 0) {
            placed.append({ { nearest, h.box.left() }, (h.centreY() - bands[nearest].top) / sp });
        }
    }
    std::sort(placed.begin(), placed.end());
    for (const auto& p : placed) {
        staff.heads.append(QString::number(std::round(2.0 * p.second) / 2.0));
    }
    return staff;
}

// A Guitar Pro file's part shows the score's ottavas: 8va, 8vb, 15ma and
// 15mb each of its kind and on its side of the staff, over notes written
// where the score writes them, and none by the part's tablature; so again
// once the score with its part is saved and read back.
TEST_F(TabPages, PartsShowTheScoresOttavasAndNoneOnTheTablature)
{
    for (const char* name : { "guitarpro5/ottavia.gp5", "guitarpro7/ottavia.gp" }) {
        MasterScore* score = open(QString(GUITARPRO_CORPUS_DIR) + "/" + name);
        ASSERT_NE(score, nullptr);
        ASSERT_EQ(score->excerpts().size(), 1) << name;
        const OttavaStaff full = ottavaStaff(page(score, 0));
        // the kinds the file has, one above and one below at least
        EXPECT_GE(QSet<QString>(full.ottavas.begin(), full.ottavas.end()).size(), 4) << name << ": "
                                                                                     << qPrintable(full.ottavas.join(", "));
        EXPECT_FALSE(full.heads.isEmpty()) << name;

        const QString saved = pages.filePath("ottavia.cvcz");
        ASSERT_TRUE(window->saveAs(score, false, saved, "cvcz"));
        std::unique_ptr<MasterScore> back(window->readScore(saved));
        ASSERT_NE(back, nullptr);
        ASSERT_EQ(back->excerpts().size(), 1) << name;
        back->doLayout();
        for (Score* part : { score->excerpts().front()->partScore(), back->excerpts().front()->partScore() }) {
            const char* where = part->masterScore() == score ? "part" : "part read back";
            ASSERT_EQ(part->nstaves(), 2) << name << " " << where;
            ASSERT_TRUE(part->staff(1)->isTabStaff(Fraction(0, 1))) << name << " " << where;
            const OttavaStaff shown = ottavaStaff(page(part, 0));
            EXPECT_EQ(shown.ottavas.join(", ").toStdString(), full.ottavas.join(", ").toStdString()) << name << " " << where;
            EXPECT_EQ(shown.heads.join(" ").toStdString(), full.heads.join(" ").toStdString()) << name << " " << where;
            EXPECT_EQ(shown.onTablature, 0) << name << " " << where;
        }
    }
}

}  // namespace tst_tabpages
