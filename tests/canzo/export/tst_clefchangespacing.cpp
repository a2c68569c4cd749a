// Note spacing beside clef changes on exported pages: a piano score whose
// left hand changes clef in many ways is opened, its pages are written as
// SVG and the right hand's note heads are measured line by line.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

#include <QFile>
#include <QTemporaryDir>

#include "canzo/scorefiles.h"
#include "model/masterscore.h"
#include "svgcheck.h"
#include "canzo/windowtest.h"

namespace tst_clefchangespacing {

using namespace Cv;
using CvTest::StaffBand;
using CvTest::SvgShape;

constexpr double kSp = 24.8;  // the default spatium in page units

QString note(int pitch, const QString& type, int dots = 0)
{
    static const int tpc[12] = { 14, 21, 16, 23, 18, 13, 20, 15, 22, 17, 24, 19 };
    return QString("<Chord>%1<durationType>%2</durationType><Note><pitch>%3</pitch><tpc>%4</tpc></Note></Chord>")
        .arg(dots ? QString("<dots>%1</dots>").arg(dots) : QString(), type)
        .arg(pitch)
        .arg(tpc[pitch % 12]);
}

QString clef(const QString& type)
{
    return QString("<Clef><concertClefType>%1</concertClefType><transposingClefType>%1</transposingClefType></Clef>")
        .arg(type);
}

// Right hand: four quarters in every measure. Left hand: a measure that
// changes clef (after a whole note at the bar line, between two halves,
// after a half rest, after a dotted half, after four quarters at the bar
// line, before the last quarter), then a measure without change, twice.
QString pianoXml()
{
    const QString quarters = note(72, "quarter") + note(74, "quarter") + note(76, "quarter") + note(77, "quarter");
    QStringList right;
    QStringList left;
    bool bass = true;
    for (int round = 0; round < 2; ++round) {
        for (int c = 0; c < 6; ++c) {
            const int lo = bass ? 48 : 67;  // in the clef before the change
            const int hi = bass ? 67 : 48;  // in the clef after it
            const QString to = clef(bass ? "G" : "F");
            const QString q = note(lo, "quarter");
            const QStringList changes = {
                note(lo, "whole") + to,
                note(lo, "half") + to + note(hi, "half"),
                "<Rest><durationType>half</durationType></Rest>" + to + note(hi, "half"),
                note(lo, "half", 1) + to + note(hi, "quarter"),
                q + q + q + q + to,
                q + q + q + to + note(hi, "quarter"),
            };
            bass = !bass;
            right << quarters << quarters;
            const QString p = note(bass ? 48 : 67, "quarter");
            left << changes[c] << p + p + p + p;
        }
    }
    QString s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cantoVia version=\"3.02\">\n<Score>\n"
                "<Division>480</Division>\n"
                "<Part><Staff id=\"1\"><StaffType group=\"pitched\"><name>stdNormal</name></StaffType>"
                "<bracket type=\"1\" span=\"2\" col=\"0\"/><barLineSpan>1</barLineSpan></Staff>"
                "<Staff id=\"2\"><StaffType group=\"pitched\"><name>stdNormal</name></StaffType>"
                "<defaultClef>F</defaultClef></Staff><trackName>Piano</trackName><Instrument>"
                "<longName>Piano</longName><trackName>Piano</trackName><clef staff=\"2\">F</clef>"
                "<Channel><program value=\"0\"/></Channel></Instrument></Part>\n";
    for (int staff = 0; staff < 2; ++staff) {
        const QStringList& measures = staff == 0 ? right : left;
        s += QString("<Staff id=\"%1\">").arg(staff + 1);
        for (int i = 0; i < measures.size(); ++i) {
            s += "<Measure><voice>";
            if (i == 0) {
                s += (staff == 1 ? clef("F") : QString()) + "<TimeSig><sigN>4</sigN><sigD>4</sigD></TimeSig>";
            }
            s += measures[i] + "</voice></Measure>";
        }
        s += "</Staff>\n";
    }
    return s + "</Score>\n</cantoVia>\n";
}

class ClefChangeSpacing : public CvTest::WindowTest
{
protected:
    QTemporaryDir pages;
};

// In every line, the right hand's quarters beside a clef change of the left
// hand stand nearly as far apart as in the measures without a change: the
// clef takes its room from the space the note spacing leaves on its staff.
TEST_F(ClefChangeSpacing, QuartersOnTheOtherStaffKeepTheirSpacing)
{
    const QString in = pages.filePath("piano.cvcx");
    ASSERT_TRUE(CvTest::writeText(in, pianoXml()));
    MasterScore* score = window->openScore(in);
    ASSERT_NE(score, nullptr);
    score->doLayout();
    int lines = 0;
    int changes = 0;
    for (int page = 0; page < score->npages(); ++page) {
        const QString out = pages.filePath(QString("piano-%1.svg").arg(page + 1));
        QFile f(out);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(window->saveSvg(score, &f, page, false, {}));
        f.close();
        const QList<SvgShape> shapes = CvTest::svgShapes(out);
        const QList<StaffBand> bands = CvTest::staffBands(shapes, kSp, 10 * kSp);
        ASSERT_EQ(bands.size() % 2, 0);
        const QList<SvgShape> heads = CvTest::shapesOfClass(shapes, "Note");
        const QList<SvgShape> clefs = CvTest::shapesOfClass(shapes, "Clef");
        const QList<SvgShape> bars = CvTest::shapesOfClass(shapes, "BarLine");
        for (int b = 0; b + 1 < bands.size(); b += 2) {
            SCOPED_TRACE(QString("page %1, line %2").arg(page + 1).arg(b / 2 + 1).toStdString());
            ++lines;
            // measures of the line: from bar line to bar line on the upper staff
            std::vector<double> barX;
            for (const SvgShape& s : bars) {
                if (CvTest::staffSpanned(bands, s.box, 0.5 * kSp) == b) {
                    barX.push_back(s.box.center().x());
                }
            }
            std::sort(barX.begin(), barX.end());
            // the two lines of a final bar line are one
            barX.erase(std::unique(barX.begin(), barX.end(), [](double a, double c) { return c - a < kSp; }), barX.end());
            ASSERT_GE(barX.size(), 3u);
            std::vector<double> plain;    // quarter steps in measures without a change
            std::vector<double> changed;  // ... and in measures with one
            for (size_t m = 0; m + 1 < barX.size(); ++m) {
                std::vector<double> x;
                for (const SvgShape& h : heads) {
                    if (CvTest::staffHolding(bands, h.box) == b && h.box.left() > barX[m]
                        && h.box.right() < barX[m + 1]) {
                        x.push_back(h.box.left());
                    }
                }
                std::sort(x.begin(), x.end());
                ASSERT_EQ(x.size(), 4u) << "measure at " << barX[m];
                const bool change = std::any_of(clefs.begin(), clefs.end(), [&](const SvgShape& c) {
                    // a line's first clef stands before its first note
                    return CvTest::staffHolding(bands, c.box) == b + 1 && c.box.left() > x[0]
                           && c.box.right() < barX[m + 1];
                });
                changes += change ? 1 : 0;
                for (size_t i = 0; i + 1 < x.size(); ++i) {
                    (change ? changed : plain).push_back(x[i + 1] - x[i]);
                }
            }
            ASSERT_FALSE(plain.empty());
            const double reference = *std::min_element(plain.begin(), plain.end());
            for (double step : changed) {
                EXPECT_GE(step, 0.75 * reference) << "quarters " << step / kSp << " sp apart, "
                                                  << reference / kSp << " sp without a clef change";
            }
        }
    }
    EXPECT_GE(lines, 3);
    EXPECT_GE(changes, 12);
}

}  // namespace tst_clefchangespacing
