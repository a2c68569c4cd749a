/*
 * Builds small scores as XML text, opens them in the program's window, writes pages as SVG and
 * compares what is read back with the laid-out model. The path mostly runs from a score
 * description through a file in the test's folder to a score, and from there through the written
 * page to JSON elements or shapes, which are picked out by their class. Positions are compared in
 * page units, so a score must be laid out before it is measured or written. Some tests change
 * program-wide settings, which have to be put back before the next test runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "appglobals.h"
#include "core/canzo.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "notes/note.h"
#include "model/page.h"
#include "model/segment.h"
#include "model/stafflines.h"
#include "model/system.h"
#include "svgcheck.h"
#include "canzo/windowtest.h"

namespace tst_svgexport {

using namespace Cv;
using CvTest::coordinates;
using CvTest::parseSvg;
using CvTest::schemaErrors;
using CvTest::shapesOfClass;
using CvTest::StaffBand;
using CvTest::SvgShape;

// Measures are numbered from 1, so the default 0 for the frame and the hidden measure matches none
// and means that there is no such thing. { 2, 4, {}, 2 } is two staves of four measures with a
// frame after measure 2.
struct SvgScoreSpec {
    SvgScoreSpec(int s, int m, const QList<int>& breaks = {}, int hbox = 0, int hidden = 0)
        : staves(s), measures(m), pageBreaksAfter(breaks), hboxAfter(hbox), hiddenInMeasure(hidden)
    {
    }
    int staves;
    int measures;
    QList<int> pageBreaksAfter;   // measure numbers, from 1
    int hboxAfter;                // a horizontal frame after this measure
    int hiddenInMeasure;          // the last staff is hidden in this measure
};

// Whole notes in every measure of every staff.
QString svgScoreXml(const SvgScoreSpec& spec)
{
    QString s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cantoVia version=\"3.02\">\n<Score>\n"
                "<Division>480</Division>\n";
    for (int i = 0; i < spec.staves; ++i) {
        s += CvTest::partXml(QString("P%1").arg(i + 1));
    }
    for (int st = 1; st <= spec.staves; ++st) {
        s += QString("<Staff id=\"%1\">").arg(st);
        for (int m = 1; m <= spec.measures; ++m) {
            s += "<Measure>";
            // Only the last staff is hidden, and only in this one measure, so the staves above it
            // keep an unbroken run of measures.
            if (st == spec.staves && m == spec.hiddenInMeasure) {
                s += "<visible>0</visible>";
            }
            s += "<voice>";
            if (m == 1) {
                s += "<TimeSig><sigN>4</sigN><sigD>4</sigD></TimeSig>";
            }
            // A whole note fills the 4/4 measure, so there is exactly one note for a measure of a
            // staff. The tests count on it: a page with two measures of one staff has two notes.
            s += "<Chord><durationType>whole</durationType><Note><pitch>72</pitch><tpc>14</tpc></Note></Chord>"
                 "</voice>";
            // Page breaks and the frame are written with the first staff alone but act on the
            // whole score: two staves of four measures with a break after measure 2 make two
            // pages.
            if (st == 1 && spec.pageBreaksAfter.contains(m)) {
                s += "<LayoutBreak><subtype>page</subtype></LayoutBreak>";
            }
            s += "</Measure>";
            if (st == 1 && m == spec.hboxAfter) {
                s += "<HBox><width>5</width></HBox>";
            }
        }
        s += "</Staff>\n";
    }
    return s + "</Score>\n</cantoVia>\n";
}

class SvgExport : public CvTest::WindowTest
{
protected:
    // the symbols come from the score fonts, as in the program
    void SetUp() override
    {
        Canzo::init();
        WindowTest::SetUp();
    }
    void TearDown() override
    {
        // The margin is a global that outlives the test. Resetting it here rather than in the test
        // that sets it also covers a test that a failed ASSERT ends early.
        trimMargin = -1;
        WindowTest::TearDown();
    }
    // Writes the described score into the test's folder, opens it in the window and lays it out,
    // so that callers can ask for its pages at once. The checks are EXPECT because ASSERT can only
    // be used in a function that returns void.
    MasterScore* open(const QString& name, const SvgScoreSpec& spec)
    {
        const QString p = path(name);
        EXPECT_TRUE(CvTest::writeText(p, svgScoreXml(spec)));
        MasterScore* score = window->openScore(p);
        EXPECT_NE(score, nullptr);
        if (score) {
            score->doLayout();
        }
        return score;
    }
    // One page into a file of the temporary folder; its path.
    QString page(Score* score, int index, const QHash<int, QColor>& colors = {}, bool background = false)
    {
        // The name depends on the index alone, and opening for writing empties the file, so a
        // second call for the same index replaces the first page. Read a page back before writing
        // it again with other colours or another margin.
        const QString p = path(QString("page%1.svg").arg(index));
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        EXPECT_TRUE(window->saveSvg(score, &f, index, background, colors));
        // Closed before the path is returned, so that buffered output has reached the file when
        // the caller parses it.
        f.close();
        return p;
    }
    // Keeps the order of the document. The staff line and note colour tests rely on this when they
    // take the position in the result for the position on the page.
    static QJsonArray elementsOf(const QJsonObject& svg, const QString& cls)
    {
        QJsonArray found;
        for (const QJsonValue& e : svg["elements"].toArray()) {
            if (e["class"].toString() == cls) {
                found.append(e);
            }
        }
        return found;
    }
};

// Five measures with a break after each of the first four give five pages of one measure, which is
// why one note is expected on each page.
TEST_F(SvgExport, PagesAreFilesNamedAndTitledByPageValidAndClassed)
{
    MasterScore* score = open("Title.cvcx", { 1, 5, { 1, 2, 3, 4 } });
    ASSERT_EQ(score->npages(), 5);
    // The score is switched to a single endless line before the export. Saving must still write
    // the five pages and afterwards leave the score in line mode.
    score->setLayoutMode(LayoutMode::LINE);
    score->doLayout();
    ASSERT_TRUE(QDir(dir.path()).mkdir("out"));
    ASSERT_TRUE(window->saveAs(score, true, path("out/Title"), "svg"));
    EXPECT_EQ(score->layoutMode(), LayoutMode::LINE);
    EXPECT_EQ(QDir(path("out")).entryList(QDir::Files),
              QStringList({ "Title-1.svg", "Title-2.svg", "Title-3.svg", "Title-4.svg", "Title-5.svg" }));
    for (int k = 1; k <= 5; ++k) {
        const QString file = path(QString("out/Title-%1.svg").arg(k));
        EXPECT_EQ(schemaErrors(file), QString()) << k;
        const QJsonObject svg = parseSvg(file);
        EXPECT_EQ(svg["root"].toString(), "{http://www.w3.org/2000/svg}svg");
        EXPECT_EQ(svg["title"].toString(), QString("Title (%1)").arg(k));
        ASSERT_FALSE(svg["elements"].toArray().isEmpty());
        for (const QJsonValue& e : svg["elements"].toArray()) {
            EXPECT_FALSE(e["class"].toString().isEmpty()) << k << " " << e["tag"].toString().toStdString();
        }
        EXPECT_EQ(elementsOf(svg, "Note").size(), 1) << k;
    }
    // pages that exist are skipped by the policy as for PNG
    ASSERT_TRUE(CvTest::writeText(path("out/Title-2.svg"), "old"));
    // The old text is no SVG, so finding it unchanged shows that page 2 was not written again. The
    // path now carries its suffix, while the first export had none, and both lead to the same page
    // names.
    SaveReplacePolicy policy = SaveReplacePolicy::SKIP_ALL;
    ASSERT_TRUE(window->saveAs(score, true, path("out/Title.svg"), "svg", &policy));
    EXPECT_EQ(CvTest::readBytes(path("out/Title-2.svg")), "old");
    EXPECT_EQ(policy, SaveReplacePolicy::SKIP_ALL);

    // A score of one page still gets the number in its file name, Single-1.svg, but none in its
    // title.
    MasterScore* single = open("Single.cvcx", { 1, 2 });
    ASSERT_EQ(single->npages(), 1);
    ASSERT_TRUE(window->saveAs(single, true, path("Single.svg"), "svg"));
    const QJsonObject svg = parseSvg(path("Single-1.svg"));
    EXPECT_EQ(svg["title"].toString(), "Single");
    const QRectF box = single->pages().front()->bbox();
    // The sizes are compared as text. QString::arg writes a double with at most six significant
    // digits, so the exported numbers must be rounded in the same way.
    EXPECT_EQ(svg["viewBox"].toString(), QString("0 0 %1 %2").arg(box.width()).arg(box.height()));
}

TEST_F(SvgExport, StaffLinesComeFirstMergedPerSystemWherePossible)
{
    // Lines of a staff merge over a system only where nothing interrupts them. The plain system
    // has 2 staves of 5 lines, 10 in all. With a frame inside, no staff is merged: 2 staves by 4
    // measures by 5 lines, 40. With a hidden measure, the upper staff stays merged with 5 lines
    // and the lower one has 5 for each of its 3 visible measures, 20 together.
    const struct {
        const char* what;
        SvgScoreSpec spec;
        int staffLines;
    } rows[] = {
        { "plain system", { 2, 4 }, 2 * 5 },
        { "frame between measures", { 2, 4, {}, 2 }, 2 * 4 * 5 },
        { "staff hidden in a measure", { 2, 4, {}, 0, 3 }, 5 + 3 * 5 },
    };
    for (const auto& row : rows) {
        MasterScore* score = open(QString("%1.cvcx").arg(row.what), row.spec);
        ASSERT_EQ(score->npages(), 1) << row.what;
        ASSERT_EQ(score->pages().front()->systems().size(), 1) << row.what;
        const QJsonArray elements = parseSvg(page(score, 0))["elements"].toArray();
        const QJsonArray lines = elementsOf(parseSvg(page(score, 0)), "StaffLines");
        EXPECT_EQ(lines.size(), row.staffLines) << row.what;
        for (int i = 0; i < lines.size(); ++i) {
            // The index runs over all elements of the page here, so the check fails if anything
            // else stands before the last staff line. SVG paints in document order, so what
            // follows is drawn on top of the lines.
            EXPECT_EQ(elements[i]["class"].toString(), "StaffLines") << row.what << " " << i;
            EXPECT_EQ(elements[i]["tag"].toString(), "polyline") << row.what;
        }
        // Only the plain row expects 10, so this part runs just for merged lines.
        if (row.staffLines == 10) {
            // from the first measure's start to the last measure's end
            const System* system = score->pages().front()->systems().front();
            for (int j = 0; j < 2; ++j) {
                const StaffLines* first = system->firstMeasure()->staffLines(j);
                const StaffLines* last = system->lastMeasure()->staffLines(j);
                const double x1 = first->pagePos().x() + first->lines().front().x1();
                const double x2 = last->pagePos().x() + last->bbox().right();
                for (int l = 0; l < 5; ++l) {
                    const QList<QPointF> pts = coordinates(lines[j * 5 + l]["coords"].toString());
                    ASSERT_EQ(pts.size(), 2);
                    EXPECT_NEAR(pts[0].x(), x1, 0.01);
                    EXPECT_NEAR(pts[1].x(), x2, 0.01);
                    EXPECT_DOUBLE_EQ(pts[0].y(), pts[1].y());
                }
            }
        }
        window->closeScore(score);
    }
}

// Read back from the written page: every beam catches its stems' ends, and
// each staff of the piano part is crossed by its own bar lines and shows
// its own time signature, the lower staff as much as the upper one.
TEST_F(SvgExport, BeamsBarLinesAndTimeSignaturesStandAtTheirStaves)
{
    MasterScore* score = openWritten("Piano.cvcx", CvTest::pianoScoreXml());
    ASSERT_NE(score, nullptr);
    score->doLayout();
    ASSERT_EQ(score->npages(), 1);
    const double sp = score->spatium();
    const QString file = page(score, 0);
    SCOPED_TRACE(qPrintable("page: " + file));
    const QList<SvgShape> shapes = CvTest::svgShapes(file);
    const QList<StaffBand> staves = CvTest::staffBands(shapesOfClass(shapes, "StaffLines"), sp, 4.0 * sp);
    ASSERT_EQ(staves.size(), 2);
    // The gap between the staves keeps the later matching unambiguous, as a box that lies at one
    // staff cannot reach the other within the small tolerances used below.
    ASSERT_GT(staves[1].top, staves[0].bottom + 2.0 * sp);

    const QList<SvgShape> beams = shapesOfClass(shapes, "Beam");
    const QList<SvgShape> stems = shapesOfClass(shapes, "Stem");
    EXPECT_EQ(beams.size(), 4);   // by beat: two a measure
    for (const SvgShape& b : beams) {
        EXPECT_EQ(CvTest::stemEndsInBeam(b, stems, 0.1 * sp), 4)
            << "beam " << b.box.left() << "," << b.box.top() << " " << b.box.width() << "x" << b.box.height();
    }

    // start bar line, the one between the measures and the final one (two lines)
    QList<int> barLines = { 0, 0 };
    for (const SvgShape& b : shapesOfClass(shapes, "BarLine")) {
        const int staff = CvTest::staffSpanned(staves, b.box, 0.05 * sp);
        // A negative index means that the bar line spans no staff. It has to stop the test here,
        // since the index is used to count in the next line.
        ASSERT_GE(staff, 0) << "bar line " << b.box.left() << "," << b.box.top() << " to " << b.box.bottom();
        ++barLines[staff];
    }
    // For each staff the start line and the middle line count one each and the final bar line two,
    // which makes 4.
    EXPECT_EQ(barLines, QList<int>({ 4, 4 }));

    QList<int> timeSigs = { 0, 0 };
    for (const SvgShape& t : shapesOfClass(shapes, "TimeSig")) {
        const int staff = CvTest::staffHolding(staves, t.box);
        ASSERT_GE(staff, 0) << "time signature " << t.box.left() << "," << t.box.top();
        EXPECT_TRUE(staves[staff].holdsY(t.box.top(), 0.25 * sp) && staves[staff].holdsY(t.box.bottom(), 0.25 * sp));
        ++timeSigs[staff];
    }
    EXPECT_GE(timeSigs[0], 1);
    EXPECT_EQ(timeSigs[1], timeSigs[0]);
}

// The keys of the colour map number the notes from 0 through the whole score, not through a page.
// With a break after measure 2, notes 0 and 1 are on the first page and notes 2 and 3 on the
// second.
TEST_F(SvgExport, NoteColoursCountThroughTheWholeScore)
{
    MasterScore* score = open("Colours.cvcx", { 1, 4, { 2 } });
    ASSERT_EQ(score->npages(), 2);
    QList<QColor> own;
    for (Page* p : score->pages()) {
        for (const Element* e : p->elements()) {
            if (e->type() == ElementType::NOTE) {
                own.append(e->color());
            }
        }
    }
    const QColor red(255, 0, 0);
    // Key 0 leaves the second page uncoloured, key 2 colours its first note and key 3 its second.
    // Key 9 is beyond the last note and must have no effect. An empty fill stands for a note
    // written without a colour.
    const struct {
        int page;
        QHash<int, QColor> colors;
        QStringList fills;   // of the page's notes in order
    } rows[] = {
        { 0, { { 0, red } }, { "#ff0000", "" } },
        { 1, { { 0, red } }, { "", "" } },
        { 1, { { 2, red }, { 9, Qt::blue } }, { "#ff0000", "" } },
        { 1, { { 3, QColor(0, 128, 0) } }, { "", "#008000" } },
    };
    for (const auto& row : rows) {
        QStringList fills;
        for (const QJsonValue& n : elementsOf(parseSvg(page(score, row.page, row.colors)), "Note")) {
            fills.append(n["fill"].toString());
        }
        EXPECT_EQ(fills, row.fills) << row.page;
    }
    // the notes keep their own colour
    QList<QColor> after;
    for (Page* p : score->pages()) {
        for (const Element* e : p->elements()) {
            if (e->type() == ElementType::NOTE) {
                after.append(e->color());
            }
        }
    }
    EXPECT_EQ(after, own);
}

TEST_F(SvgExport, HighlightFilesGiveNoteColours)
{
    // In the first row note 5 is named twice and ends up blue, while note 2 keeps red. The zero
    // byte ends the text, so the stray braces behind it do not spoil the JSON. In the third row
    // the unknown colour drops its whole entry, and of the second entry only 4 counts, because "3"
    // is a string and not a number. Qt::green is #00ff00.
    const struct {
        const char* what;
        QByteArray content;   // none: no file
        QHash<int, QColor> colors;
    } rows[] = {
        { "later entry wins",
          R"({"highlight": [{"notes": [5, 2], "color": "#ff0000"}, {"notes": [5], "color": "blue"}], "x": 1})",
          { { 5, QColor(Qt::blue) }, { 2, QColor(Qt::red) } } },
        { "text after a zero byte", QByteArray(R"({"highlight": [{"notes": [1], "color": "red"}]})") + '\0' + "}}",
          { { 1, QColor(Qt::red) } } },
        { "bad colours and note numbers skipped",
          R"({"highlight": [{"notes": [1, "2"], "color": "nocolour"}, {"notes": ["3", 4], "color": "#00ff00"}]})",
          { { 4, QColor(Qt::green) } } },
        { "no JSON", "highlight: 1", {} },
        { "no file", QByteArray(), {} },
    };
    for (const auto& row : rows) {
        const QString file = path(QString("%1.json").arg(row.what));
        // A null array means that no file is created, which differs from a file without content.
        // The file object lives only in this block, so it is closed, and its bytes written out,
        // before the colours are read.
        if (!row.content.isNull()) {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(row.content);
        }
        EXPECT_EQ(Cantovia::readNotesColors(file), row.colors) << row.what;
    }
    EXPECT_TRUE(Cantovia::readNotesColors(QString()).isEmpty());
}

TEST_F(SvgExport, TrimmedPagesKeepTheirContentInsideTheViewBox)
{
    MasterScore* score = open("Trim.cvcx", { 2, 4, { 2 } });
    ASSERT_EQ(score->npages(), 2);
    for (int margin : { 0, 10 }) {
        trimMargin = margin;
        for (int index = 0; index < 2; ++index) {
            // The content box is in page coordinates, while the trimmed sheet starts at 0 0 and
            // adds the margin on both sides: content 500 wide with margin 10 needs a view box 520
            // wide.
            const QRectF content = score->pages().at(index)->tbbox();
            const QJsonObject svg = parseSvg(page(score, index));
            EXPECT_EQ(svg["viewBox"].toString(), QString("0 0 %1 %2")
                                                      .arg(content.width() + 2 * margin)
                                                      .arg(content.height() + 2 * margin));
            QRectF drawn;
            for (const QJsonValue& e : elementsOf(svg, "StaffLines")) {
                for (const QPointF& pt : coordinates(e["coords"].toString())) {
                    // The tiny size matters: QRectF leaves a null rectangle out of a union, so a
                    // bare point would not count.
                    drawn |= QRectF(pt, QSizeF(0.001, 0.001));
                }
            }
            // Takes the drawn lines back to page coordinates. With the content starting at x 100
            // and margin 10, a line drawn at 10 returns to 10 + 100 - 10 = 100.
            const QRectF lines = drawn.translated(content.topLeft() - QPointF(margin, margin));
            // the staff lines sit where they are on the page, shifted by the trimmed corner
            const System* system = score->pages().at(index)->systems().front();
            const StaffLines* first = system->firstMeasure()->staffLines(0);
            EXPECT_NEAR(lines.left(), first->pagePos().x() + first->lines().front().x1(), 0.01)
                << margin << " " << index;
            EXPECT_GE(drawn.left(), 0.0);
            EXPECT_GE(drawn.top(), 0.0);
            // The allowance of 0.01 covers the rounding of the written numbers and the 0.001 added
            // to the points.
            EXPECT_LE(drawn.right(), content.width() + 2 * margin + 0.01);
            EXPECT_LE(drawn.bottom(), content.height() + 2 * margin + 0.01);
        }
    }
}

TEST_F(SvgExport, BackgroundAndWriteFailures)
{
    MasterScore* score = open("Fail.cvcx", { 1, 2 });
    // With a background asked for, the first element has to be the white one, since anything
    // painted before it would be covered.
    const QJsonArray elements = parseSvg(page(score, 0, {}, true))["elements"].toArray();
    ASSERT_FALSE(elements.isEmpty());
    EXPECT_EQ(elements[0]["fill"].toString(), "#ffffff");

    const double pixelRatio = Canzo::pixelRatio;
    // This Linux device can be opened for writing, but writing to it fails as on a full disk. The
    // export therefore breaks off after it has begun, and the global pixel ratio and printing
    // flags must be back at their former values all the same.
    QFile full("/dev/full");
    ASSERT_TRUE(full.open(QIODevice::WriteOnly));
    EXPECT_FALSE(window->saveSvg(score, &full, 0, false, {}));
    EXPECT_EQ(Canzo::pixelRatio, pixelRatio);
    EXPECT_FALSE(Canzo::pdfPrinting);
    EXPECT_FALSE(Canzo::svgPrinting);
    EXPECT_FALSE(score->printing());

    QBuffer readOnly;
    readOnly.open(QIODevice::ReadOnly);
    EXPECT_FALSE(window->saveSvg(score, &readOnly, 0, false, {}));
    EXPECT_FALSE(window->saveSvg(score, &readOnly, 1, false, {}));

    // The flag is global, so it is put back right after the call. The check between is an EXPECT,
    // which lets the test go on to that line even if it fails. No file can be created under /proc.
    Canzo::noGui = true;
    EXPECT_FALSE(window->saveAs(score, true, "/proc/x", "svg"));
    Canzo::noGui = false;
}

TEST_F(SvgExport, BraceBracketHooksAndRepeatDotsLandBesideTheirStaves)
{
    MasterScore* score = openWritten("Brace.cvcx", CvTest::braceScoreXml());
    ASSERT_NE(score, nullptr);
    score->doLayout();
    ASSERT_EQ(score->npages(), 1);
    const QString file = page(score, 0);
    const QList<CvTest::SvgShape> shapes = CvTest::svgShapes(file);
    const double sp = score->spatium();
    const QList<CvTest::StaffBand> staves = CvTest::staffBands(shapes, sp, 10.0 * sp);
    ASSERT_EQ(staves.size(), 4) << qPrintable(file);
    const System* system = score->pages().front()->systems().front();
    for (int j = 0; j < 4; ++j) {
        // Ties the bands read from the drawing to the staves of the model, so that the checks
        // below can use bands 0 to 3 as the staves from top to bottom.
        EXPECT_NEAR(staves[j].top, system->pagePos().y() + system->staff(j)->y(), 0.01) << j;
    }

    CvTest::expectBraceBeside(shapes, staves[0], staves[1], sp, "Bracket");

    // the bracket of the lower two staves: its line and a hook at each end
    const QList<CvTest::SvgShape> bracket = CvTest::shapesWhere(shapes, [&](const CvTest::SvgShape& s) {
        return s.cls == "Bracket" && s.box.top() > staves[1].bottom;
    });
    QList<QRectF> line;
    QList<QRectF> hooks;
    for (const CvTest::SvgShape& s : bracket) {
        (CvTest::isGlyph(s) ? hooks : line).append(s.box);
    }
    ASSERT_EQ(line.size(), 1) << qPrintable(file);
    ASSERT_EQ(hooks.size(), 2) << qPrintable(file);
    EXPECT_LE(line[0].right(), staves[2].left + 0.01);
    EXPECT_LT(line[0].top(), staves[2].top);
    EXPECT_GT(line[0].bottom(), staves[3].bottom);
    // Ordered from top to bottom, as y grows downwards: hooks[0] is the upper hook and hooks[1]
    // the lower one, whatever their order in the file.
    std::sort(hooks.begin(), hooks.end(), [](const QRectF& a, const QRectF& b) { return a.top() < b.top(); });
    // Each hook has to meet its end of the line within half a space and reach more than half a
    // space beyond the outer staff. The loop below checks that both start at the line's left edge
    // and point to the right, towards the staves.
    EXPECT_NEAR(hooks[0].bottom(), line[0].top(), 0.5 * sp);
    EXPECT_LT(hooks[0].top(), staves[2].top - 0.5 * sp);
    EXPECT_NEAR(hooks[1].top(), line[0].bottom(), 0.5 * sp);
    EXPECT_GT(hooks[1].bottom(), staves[3].bottom + 0.5 * sp);
    for (const QRectF& h : hooks) {
        EXPECT_NEAR(h.left(), line[0].left(), 0.1 * sp);
        EXPECT_GT(h.right(), line[0].right() + 0.5 * sp);
    }

    // repeat dots on the top staff: in the two spaces around its middle line,
    // after the start repeat's lines and before the end repeat's
    const QList<CvTest::SvgShape> dots = CvTest::shapesWhere(shapes, [&](const CvTest::SvgShape& s) {
        return s.cls == "BarLine" && CvTest::isGlyph(s) && s.box.top() > staves[0].top
               && s.box.bottom() < staves[0].bottom;
    });
    ASSERT_GE(dots.size(), 4) << qPrintable(file);
    double left = 1e9;
    double right = -1e9;
    for (const CvTest::SvgShape& d : dots) {
        // The height of the dot's centre, counted in staff spaces from the top line. The middle
        // line is at 2.0, so the spaces around it have their centres at 1.5 and 2.5.
        const double space = (d.box.center().y() - staves[0].top) / sp;
        EXPECT_TRUE(std::abs(space - 1.5) < 0.1 || std::abs(space - 2.5) < 0.1) << space;
        EXPECT_LT(d.box.width(), 0.8 * sp);
        left = std::min(left, d.box.left());
        right = std::max(right, d.box.right());
    }
    const Segment* startRepeat = system->firstMeasure()->findSegmentR(SegmentType::StartRepeatBarLine, Fraction(0, 1));
    const Segment* firstChord = system->firstMeasure()->first(SegmentType::ChordRest);
    // Steps back from the measure's last segment to its last chord or rest, behind which the end
    // repeat's dots have to stand.
    const Segment* lastChord = system->lastMeasure()->last()->prev(SegmentType::ChordRest);
    ASSERT_TRUE(startRepeat && firstChord && lastChord);
    // The leftmost dot belongs to the start repeat and lies between that bar line and the first
    // chord. The rightmost belongs to the end repeat and lies beyond the middle of the last
    // chord's segment but inside the measure.
    EXPECT_GT(left, startRepeat->pagePos().x());
    EXPECT_LT(left, firstChord->pagePos().x());
    EXPECT_GT(right, lastChord->pagePos().x() + lastChord->width() * 0.5);
    EXPECT_LT(right, system->lastMeasure()->pagePos().x() + system->lastMeasure()->width());
}

}  // namespace tst_svgexport
