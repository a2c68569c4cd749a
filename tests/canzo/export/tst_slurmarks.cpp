// Marks at the ends of slurs on exported pages: a score opened as a user
// opens it, its page written as SVG and read back shape by shape, the
// fingering digits measured against the drawn slur curves.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include <QFile>
#include <QTemporaryDir>

#include "canzo/scorefiles.h"
#include "model/masterscore.h"
#include "svgcheck.h"
#include "canzo/windowtest.h"

namespace tst_slurmarks {

using namespace Cv;
using CvTest::SvgShape;

constexpr double kSp = 24.8;  // the default spatium in page units

// Tonal pitch classes of the white and black keys (sharps).
int tpcOf(int pitch)
{
    static const int tpc[12] = { 14, 21, 16, 23, 18, 13, 20, 15, 22, 17, 24, 19 };
    return tpc[pitch % 12];
}

QString quarter(int pitch, const QString& chordExtra = {}, const QString& noteExtra = {})
{
    return QString("<Chord>%1<durationType>quarter</durationType><Note>%2<pitch>%3</pitch><tpc>%4</tpc></Note></Chord>")
        .arg(chordExtra, noteExtra)
        .arg(pitch)
        .arg(tpcOf(pitch));
}

// One measure per line of pitches: a slur over its four quarters, a
// fingering "4" on its last note (atEnd) or its first, with an accent above
// that chord when asked.
QString slurScoreXml(const QList<QList<int>>& lines, bool atEnd, bool accent)
{
    const QString start = "<Spanner type=\"Slur\"><Slur></Slur><next><location><fractions>3/4</fractions>"
                          "</location></next></Spanner>";
    const QString end = "<Spanner type=\"Slur\"><prev><location><fractions>-3/4</fractions>"
                        "</location></prev></Spanner>";
    const QString four = "<Fingering><text>4</text></Fingering>";
    const QString mark = accent ? "<Articulation><subtype>articAccentAbove</subtype></Articulation>" : "";
    QString s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cantoVia version=\"3.02\">\n<Score>\n"
                "<Division>480</Division>\n"
                + CvTest::partXml("Piano") + "<Staff id=\"1\">";
    for (int i = 0; i < lines.size(); ++i) {
        const QList<int>& p = lines[i];
        s += "<Measure><voice>";
        if (i == 0) {
            s += "<TimeSig><sigN>4</sigN><sigD>4</sigD></TimeSig>";
        }
        s += quarter(p[0], atEnd ? start : mark + start, atEnd ? QString() : four) + quarter(p[1]) + quarter(p[2])
             + quarter(p[3], atEnd ? mark + end : end, atEnd ? four : QString());
        s += "</voice></Measure>";
    }
    return s + "</Staff>\n</Score>\n</cantoVia>\n";
}

// Points along the cubic curves of a slur's outline (start, two controls,
// end, then back by two controls to the start).
QList<QPointF> curvePoints(const SvgShape& slur)
{
    QList<QPointF> out;
    const QList<QPointF>& p = slur.points;
    for (int i = 0; i + 3 < p.size() || (i + 3 == p.size() && i > 0); i += 3) {
        const QPointF a = p[i];
        const QPointF b = p[i + 1];
        const QPointF c = p[i + 2];
        const QPointF d = i + 3 < p.size() ? p[i + 3] : p[0];
        for (int k = 0; k <= 40; ++k) {
            const double u = k / 40.0;
            const double v = 1.0 - u;
            out.append(a * v * v * v + b * 3 * u * v * v + c * 3 * u * u * v + d * u * u * u);
        }
    }
    return out;
}

double distance(const QRectF& box, const QPointF& p)
{
    const double dx = std::max({ box.left() - p.x(), 0.0, p.x() - box.right() });
    const double dy = std::max({ box.top() - p.y(), 0.0, p.y() - box.bottom() });
    return std::hypot(dx, dy);
}

class SlurMarks : public CvTest::WindowTest
{
protected:
    // The first page of the score written as xml, opened and exported to SVG.
    QList<SvgShape> exportedPage(const QString& name, const QString& xml)
    {
        const QString in = pages.filePath(name + ".cvcx");
        EXPECT_TRUE(CvTest::writeText(in, xml));
        MasterScore* score = window->openScore(in);
        EXPECT_NE(score, nullptr);
        if (!score) {
            return {};
        }
        score->doLayout();
        const QString out = pages.filePath(name + "-1.svg");
        QFile f(out);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        EXPECT_TRUE(window->saveSvg(score, &f, 0, false, {}));
        f.close();
        return CvTest::svgShapes(out);
    }

    QTemporaryDir pages;
};

// A fingering at either end of a slur, on the slur's side or the other, for
// slurs over and under the notes, is printed clear of the slur and stays by
// it, its note or its staff; an accent of its chord keeps clear of both.
TEST_F(SlurMarks, FingeringAtASlurEndKeepsClearOfTheCurve)
{
    const QList<QList<int>> lines = {
        { 60, 62, 64, 65 }, { 72, 74, 76, 77 }, { 67, 69, 71, 72 }, { 77, 76, 74, 72 },
        { 65, 64, 62, 60 }, { 71, 72, 74, 76 }, { 64, 67, 71, 74 }, { 74, 71, 67, 64 },
    };
    for (int c = 0; c < 4; ++c) {
        const bool atEnd = c % 2 == 0;
        const bool accent = c >= 2;
        const QString name = QString(atEnd ? "end" : "start") + (accent ? "-accent" : "");
        SCOPED_TRACE(name.toStdString());
        const QList<SvgShape> shapes = exportedPage(name, slurScoreXml(lines, atEnd, accent));
        const QList<SvgShape> fingerings = CvTest::shapesOfClass(shapes, "Fingering");
        const QList<SvgShape> slurs = CvTest::shapesOfClass(shapes, "SlurSegment");
        const QList<SvgShape> heads = CvTest::shapesOfClass(shapes, "Note");
        const QList<SvgShape> accents = CvTest::shapesOfClass(shapes, "Articulation");
        ASSERT_EQ(accents.size(), accent ? lines.size() : 0);
        const QList<CvTest::StaffBand> bands = CvTest::staffBands(shapes, kSp, 10 * kSp);
        ASSERT_FALSE(bands.isEmpty());
        ASSERT_EQ(fingerings.size(), lines.size());
        ASSERT_EQ(slurs.size(), lines.size());
        for (const SvgShape& a : accents) {
            double gap = 1e9;
            for (const SvgShape& s : slurs) {
                for (const QPointF& p : curvePoints(s)) {
                    gap = std::min(gap, distance(a.box, p));
                }
            }
            EXPECT_GE(gap, 0.1 * kSp) << "accent at " << a.box.x() << "," << a.box.y();
        }
        for (const SvgShape& f : fingerings) {
            double gap = 1e9;
            for (const SvgShape& s : slurs) {
                for (const QPointF& p : curvePoints(s)) {
                    gap = std::min(gap, distance(f.box, p));
                }
            }
            // what it stands beside: the slur, its note or the staff's outer line
            double nearest = gap;
            for (const SvgShape& h : heads) {
                if (h.box.right() > f.box.left() && h.box.left() < f.box.right()) {
                    nearest = std::min(nearest, std::max(h.box.top() - f.box.bottom(), f.box.top() - h.box.bottom()));
                }
            }
            for (const CvTest::StaffBand& b : bands) {
                nearest = std::min({ nearest, std::abs(b.top - f.box.bottom()), std::abs(f.box.top() - b.bottom) });
            }
            EXPECT_GE(gap, 0.3 * kSp) << "fingering at " << f.box.x() << "," << f.box.y();
            EXPECT_LE(nearest, 1.5 * kSp) << "fingering at " << f.box.x() << "," << f.box.y();
            for (const SvgShape& a : accents) {
                EXPECT_FALSE(a.box.intersects(f.box)) << "accent on the fingering at " << f.box.x() << "," << f.box.y();
            }
        }
    }
}

}  // namespace tst_slurmarks
