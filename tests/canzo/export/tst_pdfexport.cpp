// PDF documents and printing, checked with poppler's tools.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>

#include "core/canzo.h"
#include "model/element.h"
#include "model/excerpt.h"
#include "model/measure.h"
#include "model/page.h"
#include "canzo/pagescores.h"
#include "model/segment.h"
#include "svgcheck.h"
#include "model/system.h"
#include "canzo/windowtest.h"

namespace tst_pdfexport {

using namespace Cv;
using CvTest::PageScoreSpec;
using CvTest::StaffBand;
using CvTest::SvgShape;

// Writes small generated scores to disk, opens them in the test window, exports or prints them,
// and reads the resulting files back with command-line tools, comparing page counts, texts and
// positions with the layout still in memory. SetUp and TearDown bracket every test, because the
// engine and the preferences are shared state that outlives a single one. Lengths read from a
// document are in points, 72 to the inch, while the layout counts DPI units to the inch, so a
// position has to be converted before the two are compared.
class PdfExport : public CvTest::WindowTest
{
protected:
    // the symbols come from the score fonts, as in the program
    void SetUp() override
    {
        // Comes before the base SetUp, so that the engine is already initialised when the window
        // is set up.
        Canzo::init();
        WindowTest::SetUp();
    }
    void TearDown() override
    {
        // The resolution test changes this preference and may stop half way on a failed assertion;
        // putting it back here keeps the other tests from running at 72 dpi.
        preferences.setPreference("export/pdf/dpi", 360);
        WindowTest::TearDown();
    }
    MasterScore* open(const QString& name, const PageScoreSpec& spec)
    {
        return openWritten(name, CvTest::pageScoreXml(spec));
    }
    // Style entries in inches: 6 by 6.5 at 72 points to the inch is the 432 x 468 pts the page
    // size check expects. The printable width of 5 leaves one inch for the left and right margins
    // together.
    static QString sixBySixAndAHalf()
    {
        return "<pageWidth>6</pageWidth><pageHeight>6.5</pageHeight><pagePrintableWidth>5</pagePrintableWidth>";
    }
};

TEST_F(PdfExport, CreatorTitleAndPageSize)
{
    PageScoreSpec titled;
    titled.title = "Sonata";
    titled.parts = { { "Oboe", QString() } };
    MasterScore* sonata = open("sonata.cvcx", titled);
    // Has no title of its own, so the document's title is expected to be the file's base name,
    // "plain".
    MasterScore* plain = open("plain.cvcx", PageScoreSpec());
    PageScoreSpec small;
    small.style = sixBySixAndAHalf();
    MasterScore* smallScore = open("small.cvcx", small);
    ASSERT_TRUE(sonata && plain && smallScore);
    Score* oboe = sonata->excerpts().at(0)->partScore();
    oboe->setMetaTag("partName", "");   // falls back to the part's title

    // The sonata and the small score each appear with list false and true: saving one score and
    // saving a list of one must give the same title and page size.
    const struct {
        Score* score;
        bool list;
        const char* title;
        const char* size;
    } cases[] = {
        { sonata, false, "Sonata", "595 x 842 pts (A4)" },
        { plain, false, "plain", "595 x 842 pts (A4)" },
        { oboe, false, "Sonata - Oboe", "595 x 842 pts (A4)" },
        { smallScore, false, "small", "432 x 468 pts" },
        { smallScore, true, "small", "432 x 468 pts" },
        { sonata, true, "Sonata", "595 x 842 pts (A4)" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        const QString out = path("out.pdf");
        // All cases write to the same path. Without the removal, a case that wrote nothing could
        // pass on the document of the case before it.
        QFile::remove(out);
        ASSERT_TRUE(c.list ? window->savePdf(QList<Score*> { c.score }, out) : window->savePdf(c.score, out));
        EXPECT_EQ(CvTest::pdfInfo(out, "Creator"), "Cantovia Version: 3.6.2");
        EXPECT_EQ(CvTest::pdfInfo(out, "Title"), c.title);
        EXPECT_EQ(CvTest::pdfInfo(out, "Page size"), c.size);
    }
}

TEST_F(PdfExport, ScoreAndPartsFollowEachOtherInOneDocument)
{
    PageScoreSpec spec;
    spec.title = "Sonata";
    spec.measures = 2;
    // The break after measure 1 gives the score two pages; with one page for each of the two parts
    // the document has the four checked below.
    spec.pageBreaksAfter = { 1 };
    spec.pageFrames = true;
    spec.parts = { { "Oboe", QString() }, { "Horn", CvTest::landscapeStyle() } };
    MasterScore* score = open("sonata.cvcx", spec);
    ASSERT_NE(score, nullptr);
    ASSERT_EQ(score->excerpts().size(), 2);
    Score* horn = score->excerpts().at(1)->partScore();
    // Leaves one part in line view, where it has no ordinary pages. The export has to write it in
    // page form, seen in the landscape size of page 4, and then hand it back in line view.
    horn->setLayoutMode(LayoutMode::LINE);

    const QString out = path("all.pdf");
    ASSERT_TRUE(window->savePdf({ score, score->excerpts().at(0)->partScore(), horn }, out));
    EXPECT_EQ(horn->layoutMode(), LayoutMode::LINE);
    ASSERT_EQ(CvTest::pdfInfo(out, "Pages"), "4");
    const char* texts[] = { "Page1", "Page2", "Oboe", "Horn" };
    for (int k = 1; k <= 4; ++k) {
        const QString text = CvTest::pdfPageText(out, k);
        // Each text must be on its own page and on no other: for k = 3 only texts[2], "Oboe", may
        // be found. This catches a wrong order as well as pages drawn over one another.
        for (int j = 0; j < 4; ++j) {
            EXPECT_EQ(text.contains(texts[j]), j == k - 1) << k << " " << texts[j] << ": " << qPrintable(text);
        }
    }
    // Given a page range, pdfinfo lists a size for each page, which shows that the portrait and
    // landscape pages keep their own sizes within one document.
    const QString sizes = CvTest::toolOutput("pdfinfo", { "-f", "1", "-l", "4", out });
    EXPECT_TRUE(sizes.contains(QRegularExpression("Page    3 size: *595 x 842"))) << qPrintable(sizes);
    EXPECT_TRUE(sizes.contains(QRegularExpression("Page    4 size: *842 x 595"))) << qPrintable(sizes);

    // the score font (the style's is not installed, its fallback stands in) goes into the file
    const QString fonts = CvTest::toolOutput("pdffonts", { out });
    bool embedded = false;
    for (const QString& line : fonts.split('\n')) {
        // The space after the name keeps out fonts whose names merely begin the same way, such as
        // BravuraText. If no row matches, the flag stays false and the check fails.
        if (line.startsWith("Bravura ")) {
            embedded = line.contains(QRegularExpression("\\byes\\b"));
        }
    }
    EXPECT_TRUE(embedded) << qPrintable(fonts);

    // An empty list is refused, and no file is left behind.
    EXPECT_FALSE(window->savePdf(QList<Score*>(), path("none.pdf")));
    EXPECT_FALSE(QFile::exists(path("none.pdf")));
}

TEST_F(PdfExport, TextsStandWhereThePageHasThemAtAnyResolution)
{
    PageScoreSpec spec;
    spec.title = "Sonata";
    MasterScore* score = open("sonata.cvcx", spec);
    ASSERT_NE(score, nullptr);
    QRectF box;
    // Each text replaces the box of the one before it, so the comparison below relies on the title
    // being the last text element of the page.
    for (Element* e : score->pages().at(0)->elements()) {
        if (e->type() == ElementType::TEXT) {
            box = e->pageBoundingRect();
        }
    }
    ASSERT_FALSE(box.isNull());
    // The resolution changes how finely the printer places things, not the size of the page in
    // points, so both rounds expect the same position.
    for (int dpi : { 72, 360 }) {
        preferences.setPreference("export/pdf/dpi", dpi);
        const QString out = path(QString("at%1.pdf").arg(dpi));
        ASSERT_TRUE(window->savePdf(score, out));
        const QString html = CvTest::toolOutput("pdftotext", { "-bbox", out, "-" });
        // With -bbox, pdftotext gives a word element with its edges in points for each word; the
        // capture is the left edge of the title.
        const QRegularExpressionMatch m =
            QRegularExpression("<word xMin=\"([0-9.]+)\"[^>]*>Sonata</word>").match(html);
        ASSERT_TRUE(m.hasMatch()) << qPrintable(html);
        // Converts from DPI units to points: a text one inch from the page's left edge has left()
        // equal to DPI and is expected at 72, give or take two points.
        EXPECT_NEAR(m.captured(1).toDouble(), box.left() * 72.0 / DPI, 2.0) << dpi;
    }
}

// The first page of the piano part turned back into SVG by poppler and read
// as shapes (the document has no classes): staves from long horizontal
// lines, bar lines as tall narrow filled boxes, beams as wide flat filled
// quadrilaterals, stems as vertical lines, the time signatures as the ink at
// their laid-out x.
TEST_F(PdfExport, BeamsBarLinesAndTimeSignaturesStandAtTheirStaves)
{
    MasterScore* score = openWritten("piano.cvcx", CvTest::pianoScoreXml());
    ASSERT_NE(score, nullptr);
    score->doLayout();
    ASSERT_EQ(score->npages(), 1);
    const double sp = score->spatium();
    const QString pdf = path("piano.pdf");
    ASSERT_TRUE(window->savePdf(score, pdf));
    const QString svg = path("piano-1.svg");
    CvTest::toolOutput("pdftocairo", { "-svg", "-f", "1", "-l", "1", pdf, svg });
    ASSERT_TRUE(QFile::exists(svg));
    SCOPED_TRACE(qPrintable("page: " + svg));
    // The SVG is in points; the factor brings it to the layout's units, so that sp can serve as
    // the measure for all the shapes below.
    const QList<SvgShape> shapes = CvTest::svgShapes(svg, DPI / 72.0);
    const QList<StaffBand> staves = CvTest::staffBands(shapes, sp, 4.0 * sp);
    ASSERT_EQ(staves.size(), 2);
    ASSERT_GT(staves[1].top, staves[0].bottom + 2.0 * sp);

    // The height limits keep short strokes and long vertical lines out of the stems that are
    // matched with the beams.
    const QList<SvgShape> stems = CvTest::shapesWhere(shapes, [sp](const SvgShape& s) {
        return s.isVerticalLine() && s.box.height() > 2.0 * sp && s.box.height() < 5.0 * sp;
    });
    const QList<SvgShape> beams = CvTest::shapesWhere(
        shapes, [sp](const SvgShape& s) { return s.isQuad() && s.box.width() > sp && s.box.height() < 2.0 * sp; });
    EXPECT_EQ(beams.size(), 4);   // by beat: two a measure
    for (const SvgShape& b : beams) {
        // A beam passes only if four stems end in it, to within a tenth of a space; beams shifted
        // against their notes would lose them.
        EXPECT_EQ(CvTest::stemEndsInBeam(b, stems, 0.1 * sp), 4)
            << "beam " << b.box.left() << "," << b.box.top() << " " << b.box.width() << "x" << b.box.height();
    }

    // start bar line, the one between the measures and the final one (two lines)
    QList<int> barLines = { 0, 0, 0 };
    for (const SvgShape& b : CvTest::shapesWhere(shapes, [sp](const SvgShape& s) {
             return s.isQuad() && s.box.width() < sp && s.box.height() > 2.0 * sp;
         })) {
        // The helper's staff index is moved up by one, so slot 0 collects the lines that match no
        // staff, slot 1 the upper staff's and slot 2 the lower's. Each staff expects 1 + 1 + 2 =
        // 4.
        ++barLines[CvTest::staffSpanned(staves, b.box, 0.05 * sp) + 1];
    }
    EXPECT_EQ(barLines, QList<int>({ 0, 4, 4 }));   // none beside the staves

    // what is drawn at the time signatures' x, staff lines aside
    const Segment* ts = score->firstMeasure()->findSegmentR(SegmentType::TimeSig, Fraction(0, 1));
    ASSERT_NE(ts, nullptr);
    ASSERT_NE(ts->element(0), nullptr);
    // Only the horizontal extent of the top staff's signature is used. Both staves share the
    // segment, so the same range finds the lower signature too.
    const QRectF at = ts->element(0)->pageBoundingRect();
    QList<int> timeSigInk = { 0, 0, 0 };
    for (const SvgShape& s : shapes) {
        if (!s.isHorizontalLine() && s.box.center().x() > at.left() && s.box.center().x() < at.right()) {
            ++timeSigInk[CvTest::staffHolding(staves, s.box) + 1];
        }
    }
    EXPECT_EQ(timeSigInk[0], 0);
    EXPECT_GE(timeSigInk[1], 2);
    // Both staves must hold the same amount of ink; a signature drawn at the wrong staff would
    // make the counts differ.
    EXPECT_EQ(timeSigInk[2], timeSigInk[1]);
}

TEST_F(PdfExport, PrintedCopiesAndRanges)
{
    PageScoreSpec spec;
    spec.measures = 3;
    spec.pageBreaksAfter = { 1, 2 };
    spec.pageFrames = true;
    MasterScore* score = open("three.cvcx", spec);
    ASSERT_NE(score, nullptr);
    ASSERT_EQ(score->npages(), 3);
    // The expected pages are in printing order. Two copies come as whole sets, 1 2 3 1 2 3; a
    // range of 2 to 9 ends at the last page, giving 2 3; a start of 0 means the first page, giving
    // 1 2.
    const struct {
        int copies;
        int from;
        int to;
        std::vector<int> pages;
    } cases[] = {
        { 2, 0, 0, { 1, 2, 3, 1, 2, 3 } },
        { 1, 2, 9, { 2, 3 } },
        { 1, 0, 2, { 1, 2 } },
    };
    for (const auto& c : cases) {
        // A new printer for each case, so that no copy count or range carries over from the one
        // before.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString out = path("printed.pdf");
        printer.setOutputFileName(out);
        printer.setCopyCount(c.copies);
        // A zero end leaves the range unset, which QPrinter takes as the whole document.
        if (c.to) {
            printer.setFromTo(c.from, c.to);
        }
        window->printPages(score, printer);
        // The count has to stop the test when it is wrong, since the loop below asks for each
        // expected page by number.
        ASSERT_EQ(CvTest::pdfInfo(out, "Pages").toInt(), int(c.pages.size()));
        for (size_t k = 0; k < c.pages.size(); ++k) {
            EXPECT_TRUE(CvTest::pdfPageText(out, int(k) + 1).contains(QString("Page%1").arg(c.pages[k])))
                << c.copies << " " << c.from << " " << k;
        }
    }
}

TEST_F(PdfExport, PrintCommandOffersTheScoresPagesAndRestoresTheView)
{
    PageScoreSpec spec;
    spec.measures = 2;
    spec.pageBreaksAfter = { 1 };
    spec.pageFrames = true;
    MasterScore* score = open("two.cvcx", spec);
    ASSERT_NE(score, nullptr);
    // In line view the score has a single page, yet the dialog must offer pages 1-2. The checks
    // after printing make sure that both the view and its one-page layout are back.
    score->setLayoutMode(LayoutMode::LINE);
    score->doLayout();
    window->setCurrentScore(score);
    // Rejecting goes first: both rounds use the same output path, and the check that cancelling
    // writes no file would fail once the accepted round had made one.
    for (bool accept : { false, true }) {
        QString seen;
        // The script must exist before printFile() is called, as the dialog is modal and is
        // answered while that call is still running. The printer's settings are copied into a
        // string there and compared afterwards.
        CvTest::ModalScript script({ [&seen, accept](QWidget* w) {
            auto dialog = qobject_cast<QPrintDialog*>(w);
            ASSERT_NE(dialog, nullptr) << qPrintable(w->metaObject()->className());
            const QPrinter* printer = dialog->printer();
            seen = QString("%1|%2|%3-%4").arg(printer->docName(), printer->outputFileName())
                       .arg(printer->fromPage()).arg(printer->toPage());
            if (accept) {
                dialog->accept();
            } else {
                dialog->reject();
            }
        } });
        window->printFile();
        EXPECT_EQ(script.answered(), 1);
        EXPECT_EQ(seen, QString("two|%1|1-2").arg(path("two.pdf")));
        EXPECT_EQ(score->layoutMode(), LayoutMode::LINE);
        EXPECT_EQ(score->npages(), 1);
        if (accept) {
            EXPECT_EQ(CvTest::pdfInfo(path("two.pdf"), "Pages"), "2");
            EXPECT_TRUE(CvTest::pdfPageText(path("two.pdf"), 2).contains("Page2"));
        } else {
            EXPECT_FALSE(QFile::exists(path("two.pdf")));
        }
    }
}

TEST_F(PdfExport, EngineStateComesBackAfterEveryExport)
{
    PageScoreSpec spec;
    MasterScore* score = open("a.cvcx", spec);
    ASSERT_NE(score, nullptr);
    const double pixelRatio = Canzo::pixelRatio;
    // An unusual value, so that an export which resets the ratio to a fixed number instead of the
    // earlier one is noticed.
    Canzo::pixelRatio = 0.75;
    const struct {
        const char* what;
        std::function<bool()> run;
        bool ok;
    } cases[] = {
        { "pdf", [&]() { return window->savePdf(score, path("a.pdf")); }, true },
        { "pdf where nothing can be written", [&]() { return window->savePdf(score, "/proc/a.pdf"); }, false },
        { "list", [&]() { return window->savePdf(QList<Score*> { score }, path("b.pdf")); }, true },
        { "list where nothing can be written",
          [&]() { return window->savePdf(QList<Score*> { score }, "/proc/b.pdf"); }, false },
        { "png", [&]() { return window->savePng(score, path("a.png"), nullptr); }, true },
        { "png where nothing can be written", [&]() { return window->savePng(score, "/proc/a.png", nullptr); },
          false },
    };
    // The checks in this loop are EXPECTs, so a failing case does not leave the function before
    // the global pixel ratio is put back below.
    for (const auto& c : cases) {
        EXPECT_EQ(c.run(), c.ok) << c.what;
        EXPECT_EQ(Canzo::pixelRatio, 0.75) << c.what;
        EXPECT_FALSE(Canzo::pdfPrinting) << c.what;
        EXPECT_FALSE(Canzo::svgPrinting) << c.what;
        EXPECT_FALSE(score->printing()) << c.what;
    }
    Canzo::pixelRatio = pixelRatio;
}

TEST_F(PdfExport, BraceAndRepeatDotsLandBesideTheirStaves)
{
    MasterScore* score = openWritten("Brace.cvcx", CvTest::braceScoreXml());
    ASSERT_NE(score, nullptr);
    const QString out = path("brace.pdf");
    ASSERT_TRUE(window->savePdf(score, out));
    // poppler draws the document back as SVG, in points: scaled to page units
    const QString svg = path("brace.svg");
    // pdftocairo prints nothing when it succeeds, so any output counts as a failure.
    ASSERT_TRUE(CvTest::toolOutput("pdftocairo", { "-svg", out, svg }).isEmpty());
    const QList<CvTest::SvgShape> shapes = CvTest::svgShapes(svg, DPI / 72.0);
    const double sp = score->spatium();
    const QList<CvTest::StaffBand> staves = CvTest::staffBands(shapes, sp, 10.0 * sp);
    ASSERT_EQ(staves.size(), 4) << qPrintable(svg);
    const System* system = score->pages().front()->systems().front();
    for (int j = 0; j < 4; ++j) {
        // The system's place on the page plus the staff's offset within the system gives the
        // laid-out top of the staff; the drawn one may differ by a quarter of a unit.
        EXPECT_NEAR(staves[j].top, system->pagePos().y() + system->staff(j)->y(), 0.25) << j;
    }

    CvTest::expectBraceBeside(shapes, staves[0], staves[1], sp);

    // the hooks of the lower bracket: glyphs at its ends, above and below its staves
    const QList<CvTest::SvgShape> hooks = CvTest::shapesWhere(shapes, [&](const CvTest::SvgShape& s) {
        // Looks in a strip three spaces wide to the left of the lower pair of staves. Half a space
        // of tolerance lets a hook reach slightly past the outer staff line at its end.
        return CvTest::isGlyph(s) && s.box.left() < staves[2].left && s.box.left() > staves[2].left - 3.0 * sp
               && s.box.top() > staves[1].bottom
               && (s.box.bottom() < staves[2].top + 0.5 * sp || s.box.top() > staves[3].bottom - 0.5 * sp);
    });
    EXPECT_EQ(hooks.size(), 2) << qPrintable(svg);

    // repeat dots on the top staff, in the two spaces around its middle line
    const QList<CvTest::SvgShape> dots = CvTest::shapesWhere(shapes, [&](const CvTest::SvgShape& s) {
        // The size limit leaves out noteheads and other larger glyphs that also stand within the
        // top staff.
        return CvTest::isGlyph(s) && s.box.width() < 0.8 * sp && s.box.height() < 0.8 * sp
               && s.box.top() > staves[0].top && s.box.bottom() < staves[0].bottom;
    });
    EXPECT_GE(dots.size(), 4) << qPrintable(svg);
    for (const CvTest::SvgShape& d : dots) {
        // Distance from the top line in spaces: the middle line is at 2, so the centres of the
        // spaces next to it are at 1.5 and 2.5. With sp = 20, a dot centred 30 below the top line
        // gives 1.5.
        const double space = (d.box.center().y() - staves[0].top) / sp;
        EXPECT_TRUE(std::abs(space - 1.5) < 0.1 || std::abs(space - 2.5) < 0.1) << space;
    }
}

}  // namespace tst_pdfexport
