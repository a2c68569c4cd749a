// Tablature rhythm on exported pages, read back from the SVG shapes: each
// voice's row of stems below the tab, its beams at the ends of its stems and
// clear of the fret numbers, the flags of grace chords by their stems on the
// side of the tab's stems, tuplets over the stems they span, tremolo slashes
// on the stems, and an artificial harmonic's note where the pitch it sounds
// puts it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <QFile>
#include <QTemporaryDir>

#include "notes/chord.h"
#include "model/excerpt.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "notes/note.h"
#include "model/segment.h"
#include "model/staff.h"
#include "svgboxes.h"
#include "svgcheck.h"
#include "model/system.h"
#include "text/text.h"
#include "canzo/scorefiles.h"
#include "conversiontest.h"

namespace tst_tabrhythmpages {

using namespace Cv;
using CvTest::SvgShape;

// The lines of one staff as drawn: their count and where they run.
struct LineBand {
    int lines = 0;
    double top = 0.0;
    double bottom = 0.0;
    double left = 0.0;
    double right = 0.0;

    bool spansX(double x) const { return x >= left && x <= right; }
};

// The staves of a page, top to bottom: runs of staff lines at one distance
// over one stretch, of any count (five a standard staff, six a guitar tab).
QList<LineBand> lineBands(const QList<SvgShape>& shapes, double sp)
{
    QList<SvgShape> lines = CvTest::shapesWhere(shapes, [](const SvgShape& s) {
        return s.cls == "StaffLines" && s.isHorizontalLine();
    });
    std::sort(lines.begin(), lines.end(), [](const SvgShape& a, const SvgShape& b) {
        return a.box.left() != b.box.left() ? a.box.left() < b.box.left() : a.box.top() < b.box.top();
    });
    QList<LineBand> bands;
    double gap = 0.0;
    for (const SvgShape& l : lines) {
        const double y = l.box.top();
        LineBand* b = bands.isEmpty() ? nullptr : &bands.last();
        const bool next = b && std::abs(l.box.left() - b->left) < 0.1 * sp && y > b->bottom
                          && y - b->bottom < 2.0 * sp && (b->lines < 2 || std::abs(y - b->bottom - gap) < 0.1 * sp);
        if (next) {
            gap = y - b->bottom;
            b->bottom = y;
            ++b->lines;
        } else {
            bands.append({ 1, y, y, l.box.left(), l.box.right() });
        }
    }
    std::sort(bands.begin(), bands.end(), [](const LineBand& a, const LineBand& b) { return a.top < b.top; });
    return bands;
}

// The band above whose top a shape lies, when it is the nearest one below
// the shape, or below whose bottom it lies: the staff it belongs to.
int nearestBand(const QList<LineBand>& bands, const QRectF& box)
{
    int best = -1;
    double dist = 0.0;
    for (int i = 0; i < bands.size(); ++i) {
        if (!bands[i].spansX(box.center().x())) {
            continue;
        }
        const double y = box.center().y();
        const double d = y < bands[i].top ? bands[i].top - y : (y > bands[i].bottom ? y - bands[i].bottom : 0.0);
        if (best < 0 || d < dist) {
            best = i;
            dist = d;
        }
    }
    return best;
}

// The band nearest above a shape, whose rhythm below it the shape is part
// of; -1 when none spans it.
int bandAbove(const QList<LineBand>& bands, const QRectF& box, double tol)
{
    int best = -1;
    for (int i = 0; i < bands.size(); ++i) {
        if (bands[i].spansX(box.center().x()) && bands[i].bottom <= box.top() + tol
            && (best < 0 || bands[i].bottom > bands[best].bottom)) {
            best = i;
        }
    }
    return best;
}

// The band nearest below a shape, whose rhythm above it the shape is part
// of; -1 when none spans it.
int bandBelow(const QList<LineBand>& bands, const QRectF& box, double tol)
{
    int best = -1;
    for (int i = 0; i < bands.size(); ++i) {
        if (bands[i].spansX(box.center().x()) && bands[i].top >= box.bottom() - tol
            && (best < 0 || bands[i].top < bands[best].top)) {
            best = i;
        }
    }
    return best;
}

class TabRhythmPages : public CvTest::ConversionTest
{
protected:
    MasterScore* open(const QString& path, bool allParts)
    {
        MasterScore* score = window->openScore(path, false, false);
        EXPECT_NE(score, nullptr) << qPrintable(path);
        if (score && allParts) {
            // as the parts dialog's "All Parts" makes them
            for (Excerpt* e : Excerpt::createAllExcerpt(score)) {
                e->setPartScore(new Score(score));
                score->addExcerpt(e);
                Excerpt::createExcerpt(e);
            }
        }
        if (score) {
            score->doLayout();
        }
        return score;
    }

    // The score and each of its part scores.
    static QList<Score*> allScores(MasterScore* master)
    {
        QList<Score*> scores { master };
        for (Excerpt* e : master->excerpts()) {
            if (e->partScore()) {
                scores.append(e->partScore());
            }
        }
        return scores;
    }

    // Page index of score written by the SVG export, read back.
    QList<SvgShape> page(Score* score, int index)
    {
        return CvTest::exportedPage(window.get(), score, index,
                                    pages.filePath(QString("page-%1.svg").arg(index + 1)));
    }

    QTemporaryDir pages;
};

// A chord of one note on a string at a fret, of a duration; a grace chord
// when grace names its kind.
QString tabChord(const char* type, int pitch, int tpc, int fret, int string, const char* grace = nullptr)
{
    return QString("<Chord>%1<durationType>%2</durationType><Note><pitch>%3</pitch><tpc>%4</tpc>"
                   "<fret>%5</fret><string>%6</string></Note></Chord>")
        .arg(grace ? QString("<%1/>").arg(grace) : QString())
        .arg(type).arg(pitch).arg(tpc).arg(fret).arg(string);
}

// A guitar on one common tab staff (stems below it, or above it) with the
// measures given, each a list of voices; 4/4.
QString tabScore(const QList<QStringList>& measures, bool stemsDown = true)
{
    QString staff;
    for (int m = 0; m < measures.size(); ++m) {
        staff += "<Measure>";
        for (int v = 0; v < measures[m].size(); ++v) {
            staff += QString("<voice>%1%2</voice>")
                         .arg(m == 0 && v == 0 ? "<TimeSig><sigN>4</sigN><sigD>4</sigD></TimeSig>" : "")
                         .arg(measures[m][v]);
        }
        staff += "</Measure>";
    }
    return QString(R"(<?xml version="1.0" encoding="UTF-8"?>
<cantoVia version="3.02">
  <Score>
    <Division>480</Division>
    <Part>
      <Staff id="1">
        <StaffType group="tablature"><name>tab6StrCommon</name><lines>6</lines><lineDistance>1.5</lineDistance>
          <clef>1</clef><timesig>0</timesig><keysig>0</keysig><ledgerlines>0</ledgerlines><stemless>0</stemless>
          <durations>0</durations><onLines>1</onLines><stemsDown>%2</stemsDown><stemsThrough>0</stemsThrough>
          <useNumbers>1</useNumbers><minimStyle>1</minimStyle></StaffType>
        <defaultClef>TAB</defaultClef>
      </Staff>
      <trackName>Guitar</trackName>
      <Instrument>
        <longName>Guitar</longName>
        <StringData><frets>19</frets><string>40</string><string>45</string><string>50</string>
          <string>55</string><string>59</string><string>64</string></StringData>
      </Instrument>
    </Part>
    <Staff id="1">%1</Staff>
  </Score>
</cantoVia>
)").arg(staff).arg(stemsDown ? 1 : 0);
}

// A chord of one note bent through the points given, each "time,pitch"
// (pitch in hundredths of a whole tone); a grace chord when grace names
// its kind.
QString bentChord(const char* type, int pitch, int tpc, int fret, int string, const QStringList& points,
                  const char* grace = nullptr)
{
    QString bend;
    for (const QString& p : points) {
        bend += QString("<point time=\"%1\" pitch=\"%2\" vibrato=\"0\"/>").arg(p.section(',', 0, 0), p.section(',', 1, 1));
    }
    QString c = tabChord(type, pitch, tpc, fret, string, grace);
    return c.replace("</Note>", "<Bend>" + bend + "</Bend></Note>");
}

QString repeated(int n, const QString& s)
{
    QString r;
    for (int i = 0; i < n; ++i) {
        r += s;
    }
    return r;
}

// The rhythm of both voices stands below the tab, none of it above: where
// the voices' stems differ (eighths over sixteenths) the first voice's row
// lies next to the tab and the second voice's below it, clear of the first
// row's beams; where they are alike (eighths over eighths) the two rows are
// one. Each stem ends in a beam; no beam runs through the staff or over a
// fret number.
TEST_F(TabRhythmPages, EachVoiceBeamsAtTheEndsOfItsStems)
{
    struct Case {
        const char* name;
        QStringList voices;
        int stems;       // in the four measures
        int firstRow;    // of them, starting a space under the tab
    };
    // eighths on the B string at fret 1 in the first voice; sixteenths or
    // eighths on the G string at fret 2 in the second
    const QString eighths = repeated(8, tabChord("eighth", 60, 14, 1, 1));
    const QList<Case> cases {
        { "differ", { eighths, repeated(16, tabChord("16th", 57, 17, 2, 2)) }, 96, 32 },
        { "alike", { eighths, repeated(8, tabChord("eighth", 57, 17, 2, 2)) }, 64, 64 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = pages.filePath(QString("voices-%1.cvcx").arg(c.name));
        ASSERT_TRUE(CvTest::writeText(path, tabScore({ c.voices, c.voices, c.voices, c.voices })));
        MasterScore* score = open(path, false);
        ASSERT_NE(score, nullptr);
        const double sp = score->spatium();
        const double tol = 0.1 * sp;
        const QList<SvgShape> shapes = page(score, 0);
        const QList<LineBand> bands = lineBands(shapes, sp);
        ASSERT_FALSE(bands.isEmpty());
        const QList<SvgShape> beams = CvTest::shapesWhere(CvTest::shapesOfClass(shapes, "Beam"),
                                                          [](const SvgShape& s) { return s.isQuad(); });
        const QList<SvgShape> stems = CvTest::shapesWhere(CvTest::shapesOfClass(shapes, "Stem"),
                                                          [](const SvgShape& s) { return s.isVerticalLine(); });
        ASSERT_EQ(stems.size(), c.stems);
        ASSERT_EQ(CvTest::inkOfClass(shapes, { "Note" }).size(), c.stems);
        for (const auto& k : CvTest::headsUnderBeams(shapes, tol) + CvTest::tablatureStemsAbove(shapes, sp)) {
            ADD_FAILURE() << qPrintable(CvTest::describe(k));
        }
        // each beam under a tab, none in a staff
        for (const SvgShape& b : beams) {
            const int i = bandAbove(bands, b.box, tol);
            ASSERT_GE(i, 0) << "beam " << b.box.top() / sp << " sp over every tab";
            EXPECT_EQ(bands[i].lines, 6);
            EXPECT_FALSE(std::any_of(bands.begin(), bands.end(), [&](const LineBand& k) {
                return k.spansX(b.box.center().x()) && b.box.bottom() > k.top + tol && b.box.top() < k.bottom - tol;
            })) << "beam " << b.box.top() / sp << "-" << b.box.bottom() / sp << " sp in a staff";
        }
        // the first row's stems and the lowest of their ends under each tab
        int firstRow = 0;
        QList<double> firstRowEnd;
        for (int i = 0; i < bands.size(); ++i) {
            firstRowEnd.append(bands[i].bottom);
        }
        for (const SvgShape& s : stems) {
            const int i = bandAbove(bands, s.box, tol);
            ASSERT_GE(i, 0) << "a stem over every tab at x " << s.box.left() / sp;
            const bool caught = std::any_of(beams.begin(), beams.end(), [&](const SvgShape& b) {
                return s.box.left() >= b.box.left() - tol && s.box.left() <= b.box.right() + tol
                       && s.box.bottom() >= b.box.top() - tol && s.box.bottom() <= b.box.bottom() + tol;
            });
            EXPECT_TRUE(caught) << "stem at x " << s.box.left() / sp << " sp ends at " << s.box.bottom() / sp
                                << " sp in no beam";
            if (std::abs(s.box.top() - bands[i].bottom - sp) <= tol) {
                ++firstRow;
                firstRowEnd[i] = std::max(firstRowEnd[i], s.box.bottom());
            }
        }
        EXPECT_EQ(firstRow, c.firstRow);
        // the second row starts clear of the first row's beams
        for (const SvgShape& s : stems) {
            const int i = bandAbove(bands, s.box, tol);
            if (std::abs(s.box.top() - bands[i].bottom - sp) > tol) {
                EXPECT_GE(s.box.top(), firstRowEnd[i] + sp) << "a second row's stem at x " << s.box.left() / sp
                                                         << " sp from " << s.box.top() / sp << " sp";
            }
        }
        delete score;
    }
}

// Two beamed sixteenth grace notes before each quarter of one voice: their
// stems stand below the tab with the quarters' stems, their beam at the
// stems' lower ends.
TEST_F(TabRhythmPages, BeamedGraceNotesKeepTheTabsStemSide)
{
    const QString path = pages.filePath("graces.cvcx");
    const QString beat = tabChord("16th", 62, 16, 3, 1, "grace16") + tabChord("16th", 64, 18, 0, 0, "grace16")
                         + tabChord("quarter", 60, 14, 1, 1);
    ASSERT_TRUE(CvTest::writeText(path, tabScore({ { repeated(4, beat) }, { repeated(4, beat) } })));
    MasterScore* score = open(path, false);
    ASSERT_NE(score, nullptr);
    const double sp = score->spatium();
    const double tol = 0.1 * sp;
    const QList<SvgShape> shapes = page(score, 0);
    const QList<LineBand> bands = lineBands(shapes, sp);
    ASSERT_FALSE(bands.isEmpty());
    const QList<SvgShape> beams = CvTest::shapesWhere(CvTest::shapesOfClass(shapes, "Beam"), [](const SvgShape& s) {
        return s.isQuad();
    });
    const QList<SvgShape> stems = CvTest::shapesWhere(CvTest::shapesOfClass(shapes, "Stem"), [](const SvgShape& s) {
        return s.isVerticalLine();
    });
    ASSERT_EQ(stems.size(), 24);
    // one beam of two levels a grace pair
    ASSERT_EQ(beams.size(), 16);
    EXPECT_TRUE(CvTest::inkOfClass(shapes, { "Hook" }).isEmpty());
    for (const auto& c : CvTest::headsUnderBeams(shapes, tol)) {
        ADD_FAILURE() << qPrintable(CvTest::describe(c));
    }
    for (const SvgShape& s : stems) {
        const int i = nearestBand(bands, s.box);
        ASSERT_GE(i, 0);
        EXPECT_GE(s.box.top(), bands[i].bottom - tol)
            << "a stem at x " << s.box.left() / sp << " sp from " << s.box.top() / sp << " sp above the tab's bottom at "
            << bands[i].bottom / sp;
    }
    for (const SvgShape& b : beams) {
        const int i = nearestBand(bands, b.box);
        ASSERT_GE(i, 0);
        EXPECT_GE(b.box.top(), bands[i].bottom - tol) << "a beam at " << b.box.top() / sp << " sp above the tab's bottom";
    }
    // the lower ends of the grace stems in their beams; the quarters' free
    int caught = 0;
    for (const SvgShape& s : stems) {
        caught += std::any_of(beams.begin(), beams.end(), [&](const SvgShape& b) {
            return s.box.left() >= b.box.left() - tol && s.box.left() <= b.box.right() + tol
                   && s.box.bottom() >= b.box.top() - tol && s.box.bottom() <= b.box.bottom() + tol;
        });
    }
    EXPECT_EQ(caught, 16);
    delete score;
}

// The grace notes of a guitar part: on the tab staff their stems stand
// below it with the main chords' stems, each flag at the end of its stem;
// no flag lies between the notation staff and the tab.
TEST_F(TabRhythmPages, GraceFlagsHangFromTheirStemsBelowTheTab)
{
    for (const char* file : { "guitarpro5/effects.gp5", "guitarpro5/grace.gp5", "guitarpro4/grace.gp4" }) {
        SCOPED_TRACE(file);
        MasterScore* master = open(QString(GUITARPRO_CORPUS_DIR) + "/" + file, true);
        ASSERT_NE(master, nullptr);
        const double sp = master->spatium();
        const double tol = 0.15 * sp;
        int tabFlags = 0;
        for (Score* score : allScores(master)) {
            for (int p = 0; p < score->npages(); ++p) {
                const QList<SvgShape> shapes = page(score, p);
                const QList<LineBand> bands = lineBands(shapes, sp);
                const QList<SvgShape> stems = CvTest::shapesWhere(CvTest::shapesOfClass(shapes, "Stem"),
                                                                  [](const SvgShape& s) { return s.isVerticalLine(); });
                for (const SvgShape& h : CvTest::inkOfClass(shapes, { "Hook" })) {
                    const int i = nearestBand(bands, h.box);
                    ASSERT_GE(i, 0);
                    // the stem the flag starts from, holding one of its ends
                    const bool onStem = std::any_of(stems.begin(), stems.end(), [&](const SvgShape& s) {
                        const bool x = std::abs(s.box.left() - h.box.left()) <= tol;
                        auto holds = [&](double y) { return y >= h.box.top() - tol && y <= h.box.bottom() + tol; };
                        return x && (holds(s.box.top()) || holds(s.box.bottom()));
                    });
                    EXPECT_TRUE(onStem) << "page " << p + 1 << ": a flag at " << h.box.left() / sp << ", "
                                        << h.box.top() / sp << " sp on no stem";
                    if (bands[i].lines == 6) {
                        ++tabFlags;
                        EXPECT_GE(h.box.top(), bands[i].bottom - tol)
                            << "page " << p + 1 << ": a flag at " << h.box.left() / sp << ", " << h.box.top() / sp
                            << " sp above the bottom of the tab at " << bands[i].bottom / sp;
                    }
                    // nothing between a staff and the tab below it
                    for (int j = 1; j < bands.size(); ++j) {
                        if (bands[j].lines == 6 && bands[j - 1].lines == 5 && bands[j].spansX(h.box.center().x())) {
                            EXPECT_FALSE(h.box.top() > bands[j - 1].bottom + 2.0 * sp && h.box.bottom() < bands[j].top)
                                << "page " << p + 1 << ": a flag at " << h.box.left() / sp << ", "
                                << h.box.top() / sp << " sp between the staff and the tab";
                        }
                    }
                }
            }
        }
        EXPECT_GT(tabFlags, 0);
        delete master;
    }
}

// Bends on a tab whose staff type draws the rhythm above it: voice 1's
// stems stand a space over its top line, voice 2's in a row over them; the
// bends' tips and amounts, and the curves between them, stand over those
// stems, their flags and beams, and every rise starts at its fret number and
// passes no stem on its way up: a grace note's bend rises left of its main
// chord's stem, a prebend of a flagged note right of its flag. A staff text
// and a let ring line stand over them too.
TEST_F(TabRhythmPages, BendsStandOverTheRhythmAboveTheTab)
{
    const QString path = pages.filePath("bends.cvcx");
    const QStringList full { "0,0", "15,100", "60,100" };
    const QStringList halfFull { "0,0", "15,50", "30,50", "45,100", "60,100" };
    const QStringList release { "0,0", "15,100", "30,100", "45,0", "60,0" };
    const QStringList prebend { "0,100", "60,100" };
    // F sharp at fret 7 on the B string; B at fret 2 on the A string
    const QString upper = bentChord("eighth", 66, 20, 7, 1, halfFull, "acciaccatura") + bentChord("quarter", 66, 20, 7, 1, full)
                          + bentChord("eighth", 66, 20, 7, 1, release) + tabChord("eighth", 66, 20, 7, 1)
                          + bentChord("16th", 66, 20, 7, 1, prebend) + tabChord("16th", 66, 20, 7, 1)
                          + tabChord("eighth", 66, 20, 7, 1) + bentChord("quarter", 66, 20, 7, 1, release);
    const QString lower = repeated(2, tabChord("half", 47, 19, 2, 4));
    // over bar 2 a staff text and a let ring line above the tab
    const QString marked = "<StaffText><text>grad.</text></StaffText><Spanner type=\"LetRing\"><LetRing>"
                           "<placement>above</placement></LetRing><next><location><measures>1</measures></location>"
                           "</next></Spanner>"
                           + upper;
    const QString ended = "<Spanner type=\"LetRing\"><prev><location><measures>-1</measures></location></prev></Spanner>"
                          + upper;
    ASSERT_TRUE(CvTest::writeText(path, tabScore({ { upper, lower }, { marked, lower }, { ended, lower } }, false)));
    MasterScore* score = open(path, false);
    ASSERT_NE(score, nullptr);
    const double sp = score->spatium();
    const double tol = 0.05 * sp;
    const QList<SvgShape> shapes = page(score, 0);
    const QList<LineBand> bands = lineBands(shapes, sp);
    ASSERT_FALSE(bands.isEmpty());
    for (const LineBand& b : bands) {
        ASSERT_EQ(b.lines, 6);
    }

    for (const auto& c : CvTest::marksThroughTablatureStems(shapes, sp)) {
        ADD_FAILURE() << qPrintable(CvTest::describe(c));
    }
    // the rows' distances from the lines, and the top of each tab's upper row
    const QList<SvgShape> stems = CvTest::shapesWhere(CvTest::shapesOfClass(shapes, "Stem"), [](const SvgShape& s) {
        return s.isVerticalLine();
    });
    QList<double> rowTop;
    QList<double> firstRowTop;
    for (const LineBand& b : bands) {
        rowTop.append(b.top);
        firstRowTop.append(b.top);
    }
    int first = 0;
    QList<SvgShape> second;
    for (const SvgShape& s : stems) {
        const int i = bandBelow(bands, s.box, tol);
        ASSERT_GE(i, 0) << "a stem under every tab's top at x " << s.box.left() / sp;
        rowTop[i] = std::min(rowTop[i], s.box.top());
        if (std::abs(bands[i].top - s.box.bottom() - sp) <= tol) {
            firstRowTop[i] = std::min(firstRowTop[i], s.box.top());
            ++first;
        } else {
            second.append(s);
        }
    }
    // grace, quarter, 2 eighths, 2 sixteenths, eighth, quarter in each bar; over them 2 halves
    EXPECT_EQ(first, 24);
    EXPECT_EQ(second.size(), 6);
    // the second row clear of the first row's stems and the beams at their ends
    for (const SvgShape& s : second) {
        const int i = bandBelow(bands, s.box, tol);
        EXPECT_LE(s.box.bottom(), firstRowTop[i] - sp) << "a second row's stem at x " << s.box.left() / sp;
    }
    // the rhythm of each tab: its stems, flags and beams
    QList<QList<QRectF>> rhythm;
    for (int i = 0; i < bands.size(); ++i) {
        rhythm.append(QList<QRectF>());
    }
    for (const SvgShape& r : stems + CvTest::inkOfClass(shapes, { "Hook", "Beam" })) {
        const int i = bandBelow(bands, r.box, tol);
        ASSERT_GE(i, 0);
        rowTop[i] = std::min(rowTop[i], r.box.top());
        rhythm[i].append(r.box);
    }
    for (int i = 0; i < bands.size(); ++i) {
        EXPECT_LT(rowTop[i], bands[i].top - 3.0 * sp);
    }
    // over the rhythm under it: the text, the let ring line and every amount
    // of the tab whose top line is nearest below its foot
    auto overTheRow = [&](const SvgShape& t) {
        const int i = bandBelow(bands, t.box, tol);
        ASSERT_GE(i, 0);
        for (const QRectF& r : rhythm[i]) {
            if (r.right() > t.box.left() && r.left() < t.box.right()) {
                EXPECT_LE(t.box.bottom(), r.top()) << qPrintable(t.cls) << " at x " << t.box.left() / sp << " reaches "
                                                   << (t.box.bottom() - r.top()) / sp << " sp into the rhythm";
            }
        }
    };
    const QList<SvgShape> over = CvTest::inkOfClass(shapes, { "StaffText", "LetRingSegment" });
    EXPECT_GE(over.size(), 2);
    for (const SvgShape& t : over) {
        overTheRow(t);
    }
    const QList<SvgShape> amounts = CvTest::bendAmounts(shapes);
    // 3 bars of 2 + 1 + 1 + 1 + 1 amounts
    EXPECT_EQ(amounts.size(), 18);
    for (const SvgShape& a : amounts) {
        overTheRow(a);
    }
    // every curve from the right of a fret number
    const QList<SvgShape> frets = CvTest::inkOfClass(shapes, { "Note" });
    int curves = 0;
    for (const SvgShape& b : CvTest::inkOfClass(shapes, { "Bend" })) {
        if (!b.stroked || b.lines.isEmpty() || b.lines.front().isEmpty()) {
            continue;
        }
        const QPointF start = b.lines.front().front();
        const int i = nearestBand(bands, QRectF(start, start));
        if (i < 0 || start.y() < bands[i].top) {
            // a curve after a tip
            continue;
        }
        ++curves;
        const bool atFret = std::any_of(frets.begin(), frets.end(), [&](const SvgShape& f) {
            return start.y() >= f.box.top() && start.y() <= f.box.bottom() && start.x() >= f.box.right()
                   && start.x() <= f.box.right() + 0.5 * sp;
        });
        EXPECT_TRUE(atFret) << "a bend from " << start.x() / sp << ", " << start.y() / sp << " sp";
    }
    EXPECT_GE(curves, 12);
    delete score;
}

// canon.gp5's guitar: in bar 22 an artificial harmonic on the B string at
// fret 8 (67) sounds the octave, 79. On the staff of the part (written an
// octave up, in the treble clef) its one note stands where that pitch puts
// it, four spaces above the top line, not where the fret is stopped.
TEST_F(TabRhythmPages, ArtificialHarmonicNoteStandsAtItsPitch)
{
    MasterScore* master = open(QString(GUITARPRO_CORPUS_DIR) + "/guitarpro5/canon.gp5", true);
    ASSERT_NE(master, nullptr);
    Score* part = nullptr;
    for (Excerpt* e : master->excerpts()) {
        if (e->title() == "Guitar Player") {
            part = e->partScore();
        }
    }
    ASSERT_NE(part, nullptr);
    const double sp = part->spatium();
    Measure* bar22 = part->firstMeasure();
    for (int i = 1; i < 22 && bar22; ++i) {
        bar22 = bar22->nextMeasure();
    }
    ASSERT_NE(bar22, nullptr);
    // the harmonic's chord, found by its text
    const Chord* chord = nullptr;
    for (Segment* s = bar22->first(SegmentType::ChordRest); s && !chord; s = s->next(SegmentType::ChordRest)) {
        for (int track = 0; track < part->ntracks() && !chord; ++track) {
            if (s->element(track) && s->element(track)->type() == ElementType::CHORD) {
                const Chord* c = static_cast<const Chord*>(s->element(track));
                for (const Note* n : c->notes()) {
                    for (const Element* e : n->el()) {
                        if (e->type() == ElementType::TEXT && static_cast<const Text*>(e)->plainText() == "A.H.") {
                            chord = c;
                        }
                    }
                }
            }
        }
    }
    ASSERT_NE(chord, nullptr);
    // the G of fret 8 on the B string, sounding the G an octave up
    ASSERT_EQ(chord->notes().size(), 1u);
    EXPECT_EQ(chord->upNote()->fret(), 8);
    EXPECT_EQ(chord->upNote()->ppitch(), 79);
    const int pageIndex = part->pages().indexOf(bar22->system()->page());
    ASSERT_GE(pageIndex, 0);
    const double x = chord->pagePos().x();

    const QList<SvgShape> shapes = page(part, pageIndex);
    const QList<LineBand> bands = lineBands(shapes, sp);
    // the notation staff and the tab of bar 22's system
    const double staffY = bar22->system()->staffYpage(chord->staffIdx());
    int st = -1;
    for (int i = 0; i < bands.size(); ++i) {
        if (std::abs(bands[i].top - staffY) < 0.1 * sp && bands[i].spansX(x)) {
            st = i;
        }
    }
    QString found;
    for (const LineBand& b : bands) {
        found += QString(" %1 lines %2-%3 x %4-%5;").arg(b.lines).arg(b.top / sp).arg(b.bottom / sp).arg(b.left / sp).arg(b.right / sp);
    }
    SCOPED_TRACE(qPrintable(QString("staff at %1 sp, chord at x %2 sp, staves:%3").arg(staffY / sp).arg(x / sp).arg(found)));
    ASSERT_GE(st, 0);
    ASSERT_EQ(bands[st].lines, 5);

    QList<double> heads;
    for (const SvgShape& n : CvTest::inkOfClass(shapes, { "Note" })) {
        const double y = n.box.center().y();
        if (n.box.right() >= x - 0.5 * sp && n.box.left() <= x + 2.5 * sp && y > bands[st].top - 6.0 * sp
            && y < bands[st].bottom + 4.0 * sp) {
            heads.append((y - bands[st].top) / sp);
        }
    }
    // spaces below the top line
    ASSERT_EQ(heads.size(), 1) << (heads.isEmpty() ? 0.0 : heads.front());
    EXPECT_NEAR(heads[0], -4.0, 0.25);
    delete master;
}

// A triplet of rests or of whole notes shows nothing on a tab drawing no
// rests and no stems for them; a triplet of quarters shows its bracket and
// number by their stems, under them. A triplet of one quarter and two rests
// the tab does not draw spans that quarter's stem alone. A half note's stem
// is a short one, told apart from a quarter's.
TEST_F(TabRhythmPages, TupletsAndHalfNotesAsTheStemsShowThem)
{
    const QString path = pages.filePath("tuplets.cvcx");
    const QString triplet = "<Tuplet><normalNotes>2</normalNotes><actualNotes>3</actualNotes><baseNote>%1</baseNote></Tuplet>";
    const QString restTriplet = triplet.arg("quarter") + repeated(3, "<Rest><durationType>quarter</durationType></Rest>")
                                + "<endTuplet/>";
    const QString chordTriplet = triplet.arg("quarter") + repeated(3, tabChord("quarter", 60, 14, 1, 1)) + "<endTuplet/>";
    const QString half = tabChord("half", 60, 14, 1, 1);
    const QString loneTriplet = triplet.arg("quarter") + tabChord("quarter", 60, 14, 1, 1)
                                + repeated(2, "<Rest><durationType>quarter</durationType></Rest>") + "<endTuplet/>";
    ASSERT_TRUE(CvTest::writeText(path, tabScore({ { restTriplet + half }, { chordTriplet + half },
                                                   { half + tabChord("quarter", 60, 14, 1, 1) + tabChord("quarter", 60, 14, 1, 1) },
                                                   { loneTriplet + half } })));
    MasterScore* score = open(path, false);
    ASSERT_NE(score, nullptr);
    const double sp = score->spatium();
    const QList<SvgShape> shapes = page(score, 0);
    Measure* m1 = score->firstMeasure();
    ASSERT_NE(m1, nullptr);
    Measure* m2 = m1->nextMeasure();
    ASSERT_NE(m2, nullptr);
    Measure* m3 = m2->nextMeasure();
    ASSERT_NE(m3, nullptr);
    Measure* m4 = m3->nextMeasure();
    ASSERT_NE(m4, nullptr);
    const auto inBar = [](const Measure* m, const QRectF& r) {
        const double x = m->pagePos().x();
        return r.center().x() > x && r.center().x() < x + m->width();
    };
    const QList<SvgShape> tuplets = CvTest::inkOfClass(shapes, { "Tuplet" });
    const QList<SvgShape> texts = CvTest::inkOfClass(shapes, { "Text" });
    int inSecond = 0;
    for (const SvgShape& t : tuplets + texts) {
        EXPECT_FALSE(inBar(m1, t.box)) << qPrintable(t.cls) << " at " << t.box.left() / sp << " sp in the bar of rests";
        inSecond += inBar(m2, t.box);
    }
    // the bracket's two halves and the number
    EXPECT_GE(inSecond, 3);

    // the stems of a bar from the left
    const auto stemsOf = [&](const Measure* m) {
        QList<SvgShape> stems;
        for (const SvgShape& st : CvTest::shapesWhere(CvTest::shapesOfClass(shapes, "Stem"), [](const SvgShape& s) {
                 return s.isVerticalLine();
             })) {
            if (inBar(m, st.box)) {
                stems.append(st);
            }
        }
        std::sort(stems.begin(), stems.end(), [](const SvgShape& a, const SvgShape& b) { return a.box.left() < b.box.left(); });
        return stems;
    };
    // the bracket and the number of bar 2 under its stems, those of bar 4
    // under its first stem only
    const QList<SvgShape> tripletStems = stemsOf(m2);
    ASSERT_EQ(tripletStems.size(), 4);
    const QList<SvgShape> loneStems = stemsOf(m4);
    ASSERT_EQ(loneStems.size(), 2);
    int inFourth = 0;
    for (const SvgShape& t : tuplets + texts) {
        if (inBar(m2, t.box)) {
            EXPECT_GE(t.box.top(), tripletStems[0].box.bottom()) << qPrintable(t.cls) << " over the triplet's stems";
        }
        if (inBar(m4, t.box)) {
            ++inFourth;
            EXPECT_GE(t.box.top(), loneStems[0].box.bottom()) << qPrintable(t.cls) << " over the quarter's stem";
            EXPECT_LE(std::abs(t.box.center().x() - loneStems[0].box.left()), 1.5 * sp)
                << qPrintable(t.cls) << " from " << t.box.left() / sp << " to " << t.box.right() / sp
                << " sp, off the quarter's stem at " << loneStems[0].box.left() / sp;
        }
    }
    EXPECT_GE(inFourth, 1);

    // the stems of bar 3: the half's first, then the quarters'
    const QList<SvgShape> stems = stemsOf(m3);
    ASSERT_EQ(stems.size(), 3);
    EXPECT_LT(stems[0].box.height(), stems[1].box.height() - sp);
    EXPECT_NEAR(stems[1].box.height(), stems[2].box.height(), 0.05 * sp);
    // all from one line below the tab
    EXPECT_NEAR(stems[0].box.top(), stems[1].box.top(), 0.05 * sp);
    delete score;
}

// Tremolo picking on a tab drawing its rhythm below: the slashes of a
// stemmed note stand on its stem, clear of the stem's start by the tab and
// of the beam at its end (the stem grows for them); those of a whole note,
// which has no stem, stand right of its fret number, across its string.
// None strikes a fret number.
TEST_F(TabRhythmPages, TremoloSlashesStandOnTheStemOrBesideTheFret)
{
    const QString path = pages.filePath("tremolos.cvcx");
    auto picked = [](const char* type, const char* strokes) {
        return tabChord(type, 60, 14, 1, 1).replace("<Note>", QString("<Tremolo><subtype>%1</subtype></Tremolo><Note>").arg(strokes));
    };
    const QString bar1 = picked("whole", "r16");
    const QString bar2 = picked("quarter", "r32") + repeated(2, picked("eighth", "r16")) + repeated(4, picked("16th", "r8"))
                         + picked("half", "r16");
    ASSERT_TRUE(CvTest::writeText(path, tabScore({ { bar1 }, { bar2 } })));
    MasterScore* score = open(path, false);
    ASSERT_NE(score, nullptr);
    const double sp = score->spatium();
    const double tol = 0.05 * sp;
    const QList<SvgShape> shapes = page(score, 0);
    const QList<LineBand> bands = lineBands(shapes, sp);
    ASSERT_EQ(bands.size(), 1);
    const LineBand& tab = bands.front();
    for (const auto& c : CvTest::fretsStruck(shapes, sp, 0.25 * sp)) {
        ADD_FAILURE() << qPrintable(CvTest::describe(c));
    }
    const QList<SvgShape> stems = CvTest::shapesWhere(CvTest::shapesOfClass(shapes, "Stem"), [](const SvgShape& s) {
        return s.isVerticalLine();
    });
    const QList<SvgShape> beams = CvTest::shapesWhere(CvTest::inkOfClass(shapes, { "Beam" }), [](const SvgShape& s) {
        return s.isQuad();
    });
    const QList<SvgShape> frets = CvTest::inkOfClass(shapes, { "Note" });
    const QList<SvgShape> tremolos = CvTest::inkOfClass(shapes, { "Tremolo" });
    ASSERT_EQ(tremolos.size(), 9);
    int onStems = 0;
    for (const SvgShape& t : tremolos) {
        const auto stem = std::find_if(stems.begin(), stems.end(), [&](const SvgShape& s) {
            return s.box.left() > t.box.left() && s.box.left() < t.box.right();
        });
        if (stem != stems.end()) {
            ++onStems;
            EXPECT_GE(t.box.top(), tab.bottom) << "slashes at x " << t.box.left() / sp << " in the tab";
            EXPECT_GE(t.box.top(), stem->box.top() + 0.4 * sp) << "slashes at the start of the stem at x " << t.box.left() / sp;
            EXPECT_LE(t.box.bottom(), stem->box.bottom() - 0.4 * sp) << "slashes past the end of the stem at x "
                                                                       << t.box.left() / sp;
            for (const SvgShape& b : beams) {
                EXPECT_FALSE(CvTest::boxMeetsOutline(t.box, b.points, 0.0)) << "slashes on a beam at x " << t.box.left() / sp;
            }
        } else {
            // right of the whole note's number, across its string
            const auto fret = std::find_if(frets.begin(), frets.end(), [&](const SvgShape& f) {
                return f.box.right() <= t.box.left() + tol && t.box.left() - f.box.right() < sp
                       && f.box.center().y() > t.box.top() && f.box.center().y() < t.box.bottom();
            });
            EXPECT_NE(fret, frets.end()) << "slashes at " << t.box.left() / sp << ", " << t.box.top() / sp
                                         << " sp beside no fret number";
        }
    }
    EXPECT_EQ(onStems, 8);
    delete score;
}

}  // namespace tst_tabrhythmpages
