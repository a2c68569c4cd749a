// Pages as PNG images: sizes, backgrounds, trimming and file names.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <QBuffer>
#include <QImage>

#include "appglobals.h"
#include "bracket.h"
#include "bracketitem.h"
#include "chord.h"
#include "element.h"
#include "measure.h"
#include "note.h"
#include "page.h"
#include "segment.h"
#include "canzo.h"
#include "pagescores.h"
#include "svgcheck.h"
#include "system.h"
#include "windowtest.h"

namespace tst_pngexport {

using namespace Cv;
using CvTest::PageScoreSpec;

// Exports small generated scores as PNG and checks the decoded pixels against the layout. Most
// tests open a score from a spec, set the preferences or trimMargin, and call render, which saves
// the first page into memory and reads it back. At the 360 dpi that TearDown restores, one pixel
// equals one layout unit, so several tests use layout rectangles directly as pixel coordinates.
// The settings are shared beyond a single test and must be put back after each.
class PngExport : public CvTest::WindowTest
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
        // -1 exports the whole page. 0 is not the off value: it already trims to the content, with
        // no margin.
        trimMargin = -1;
        preferences.setPreference("export/png/resolution", 360.0);
        preferences.setPreference("export/png/useTransparency", true);
        WindowTest::TearDown();
    }
    MasterScore* open(const QString& name, const PageScoreSpec& spec = PageScoreSpec())
    {
        return openWritten(name, CvTest::pageScoreXml(spec));
    }
    // The first page as an image; null when the export failed.
    QImage render(Score* score, bool forceWhite = false)
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        // The page argument counts from zero, unlike the page numbers in file names. A failed
        // export becomes a null image, which callers can test for.
        if (!window->savePng(score, &buffer, 0, forceWhite)) {
            return QImage();
        }
        return QImage::fromData(buffer.data(), "PNG");
    }
};

TEST_F(PngExport, SizeAndDensityFollowTheResolution)
{
    MasterScore* score = open("a.cvcx");
    ASSERT_NE(score, nullptr);
    // The sizes are those of an A4 page, rounded to whole pixels: 210 mm / 25.4 * 300 = 2480.3
    // gives 2480. The density is rounded too: 72 / 0.0254 = 2834.6 gives 2835.
    const struct {
        double dpi;
        QSize size;
        int dotsPerMeter;
    } cases[] = {
        { 300, QSize(2480, 3508), 11811 },
        { 360, QSize(2976, 4209), 14173 },
        { 72, QSize(595, 842), 2835 },
    };
    for (const auto& c : cases) {
        preferences.setPreference("export/png/resolution", c.dpi);
        const QImage image = render(score);
        EXPECT_EQ(image.size(), c.size) << c.dpi;
        EXPECT_EQ(image.dotsPerMeterX(), c.dotsPerMeter) << c.dpi;
        EXPECT_EQ(image.dotsPerMeterY(), c.dotsPerMeter) << c.dpi;
    }
    // no image can be made: nothing is written
    for (double dpi : { 0.0, -72.0, 1e6 }) {
        preferences.setPreference("export/png/resolution", dpi);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        EXPECT_FALSE(window->savePng(score, &buffer, 0, false)) << dpi;
        EXPECT_TRUE(buffer.data().isEmpty()) << dpi;
    }
}

TEST_F(PngExport, BackgroundByPreferenceUnlessForcedWhite)
{
    MasterScore* score = open("a.cvcx");
    ASSERT_NE(score, nullptr);
    preferences.setPreference("export/png/resolution", 36.0);
    // 0 is a fully transparent pixel and 0xffffffff opaque white. The second row shows that
    // forceWhite wins over the transparency preference.
    const struct {
        bool transparency;
        bool forceWhite;
        QRgb corner;
    } cases[] = {
        { true, false, 0 },
        { true, true, 0xffffffff },
        { false, false, 0xffffffff },
    };
    for (const auto& c : cases) {
        preferences.setPreference("export/png/useTransparency", c.transparency);
        const QImage image = render(score, c.forceWhite);
        ASSERT_FALSE(image.isNull());
        for (const QPoint& p : { QPoint(0, 0), QPoint(image.width() - 1, image.height() - 1) }) {
            EXPECT_EQ(image.pixel(p), c.corner) << c.transparency << c.forceWhite;
        }
    }
}

TEST_F(PngExport, TrimmedToThePrintedContent)
{
    PageScoreSpec spec;
    spec.title = "Sonata";
    MasterScore* score = open("a.cvcx", spec);
    ASSERT_NE(score, nullptr);
    // The box is in layout units, which equal pixels at the default resolution, so the sizes
    // expected below need no scaling.
    const QRectF content = score->pages().at(0)->tbbox();
    // If the content were as wide as the page, a trimmed width could not be told from an untrimmed
    // one.
    ASSERT_LT(content.width(), score->pages().at(0)->width());
    for (int margin : { 0, 36 }) {
        trimMargin = margin;
        const QImage image = render(score);
        EXPECT_EQ(image.width(), std::lrint(content.width() + 2 * margin)) << margin;
        EXPECT_EQ(image.height(), std::lrint(content.height() + 2 * margin)) << margin;
        // the content reaches the edges of the untrimmed box
        int left = image.width();
        int top = image.height();
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // Content is whatever is not fully transparent, which relies on the transparency
                // preference being on.
                if (qAlpha(image.pixel(x, y))) {
                    left = std::min(left, x);
                    top = std::min(top, y);
                }
            }
        }
        EXPECT_NEAR(left, margin, 1) << margin;
        EXPECT_NEAR(top, margin, 1) << margin;
    }
}

TEST_F(PngExport, InvisibleElementsLeaveNoPixel)
{
    // Both cases use the same limit. The visible one shows that a drawn head exceeds it, which
    // gives the invisible one its meaning.
    for (bool invisible : { false, true }) {
        PageScoreSpec spec;
        spec.invisibleNote = invisible;
        MasterScore* score = open(invisible ? "hidden.cvcx" : "shown.cvcx", spec);
        ASSERT_NE(score, nullptr);
        Segment* segment = score->firstMeasure()->first(SegmentType::ChordRest);
        ASSERT_NE(segment, nullptr);
        ASSERT_TRUE(segment->element(0) && segment->element(0)->type() == ElementType::CHORD);
        Chord* chord = static_cast<Chord*>(segment->element(0));
        Note* note = chord->notes().front();
        ASSERT_EQ(note->visible(), !invisible);
        const QImage image = render(score);
        // the note head's middle, away from the staff lines
        const QRectF head = note->pageBoundingRect();
        int inked = 0;
        for (int y = int(head.top()); y < int(head.bottom()); ++y) {
            for (int x = int(head.left()); x < int(head.right()); ++x) {
                inked += qAlpha(image.pixel(x, y)) ? 1 : 0;
            }
        }
        if (invisible) {
            // only the staff lines crossing the head's box
            EXPECT_LT(inked, int(head.width() * 6)) << inked;
        } else {
            EXPECT_GT(inked, int(head.width() * 6)) << inked;
        }
    }
}

TEST_F(PngExport, OneFilePerPageNumberedToThePageCount)
{
    // The number is padded to the digits of the page count, so page 7 of 100 becomes 007. Only a
    // suffix that matches the extension in case is dropped, so "song.PNG" keeps its own, and the
    // dot in the folder name is left alone.
    const struct {
        const char* path;
        int page;
        int count;
        const char* name;
    } cases[] = {
        { "song.png", 1, 1, "song-1.png" },
        { "song", 1, 1, "song-1.png" },
        { "song.png", 1, 12, "song-01.png" },
        { "song.png", 12, 12, "song-12.png" },
        { "song.png", 7, 100, "song-007.png" },
        { "/a.b/song.PNG", 3, 9, "/a.b/song.PNG-3.png" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Cantovia::pageFileName(c.path, "png", c.page, c.count), c.name) << c.path;
    }
    EXPECT_EQ(Cantovia::pageFileName("x.svg", "svg", 2, 10), "x-02.svg");

    PageScoreSpec spec;
    spec.measures = 2;
    spec.pageBreaksAfter = { 1 };
    MasterScore* score = open("a.cvcx", spec);
    ASSERT_NE(score, nullptr);
    preferences.setPreference("export/png/resolution", 36.0);
    ASSERT_TRUE(window->savePng(score, path("song.png"), nullptr));
    // The list holds each PNG in the folder, so it also shows that no unnumbered "song.png" was
    // written.
    const QStringList written = QDir(dir.path()).entryList({ "*.png" });
    EXPECT_EQ(written, QStringList({ "song-1.png", "song-2.png" }));
    // A tenth of the size at 360 dpi: 297.6 and 420.9 are rounded up.
    EXPECT_EQ(QImage(path("song-2.png")).size(), QSize(298, 421));
}

TEST_F(PngExport, BraceLandsBesideItsStaves)
{
    MasterScore* score = openWritten("Brace.cvcx", CvTest::braceScoreXml());
    ASSERT_NE(score, nullptr);
    const QImage image = render(score);   // one pixel a layout unit
    ASSERT_FALSE(image.isNull());
    const double sp = score->spatium();
    // dark and not transparent, whatever the background
    auto inked = [&image](int x, int y) {
        const QRgb c = image.pixel(x, y);
        // Both tests are needed: a transparent pixel can read as black, and an opaque white
        // background has full alpha.
        return qAlpha(c) > 40 && qGray(c) < 128;
    };

    // staff lines: rows with an unbroken run of ink over more than ten
    // spaces, a line per run of rows at the rows' middle weighted by their ink
    QList<CvTest::DrawnShape> lines;
    // Also serves as the state: above zero means the scan is inside a run of rows that form one
    // line.
    double weight = 0.0;
    double sum = 0.0;
    // Goes one row past the image. That row counts no ink and so closes a line that reaches the
    // bottom edge; the column loop ends its runs the same way.
    for (int y = 0; y <= image.height(); ++y) {
        int count = 0;
        int left = 0;
        int right = -1;
        for (int x = 0, start = 0; y < image.height() && x <= image.width(); ++x) {
            if (x < image.width() && inked(x, y)) {
                continue;
            }
            // start is the first pixel of the current run. With ink at 5 to 8, x = 9 gives a
            // length of 4, left 5 and right 8, and the next run can start at 10.
            if (x - start > count) {
                count = x - start;
                left = start;
                right = x - 1;
            }
            start = x + 1;
        }
        if (count > 10.0 * sp) {
            if (weight == 0.0) {
                lines.append({ QString(), QRectF(left, y, right + 1 - left, 0.0), false });
            }
            lines.back().box.setLeft(std::min(lines.back().box.left(), double(left)));
            weight += count;
            sum += count * y;
        } else if (weight > 0.0) {
            // Rows 100 and 101 with 2000 and 1000 inked pixels give 301000 / 3000, about 100.33.
            lines.back().box.moveTop(sum / weight);
            weight = 0.0;
            sum = 0.0;
        }
    }
    QString found;
    for (const CvTest::DrawnShape& l : lines) {
        found += QString(" %1,%2").arg(l.box.left()).arg(l.box.top());
    }
    const QList<QRectF> staves = CvTest::stavesOf(lines, 10.0 * sp);
    // Must hold before going on, since the staves are indexed up to 3. The message lists the lines
    // found.
    ASSERT_EQ(staves.size(), 4) << qPrintable(found);
    const System* system = score->pages().front()->systems().front();
    for (int j = 0; j < 4; ++j) {
        EXPECT_NEAR(staves[j].top(), system->pagePos().y() + system->staff(j)->y(), 1.5) << j;
    }

    // the ink left of the piano's staves
    QRect ink;
    // Stops a pixel short of the staff so that its lines are not taken for the brace.
    const int x1 = int(staves[0].left()) - 1;
    for (int y = std::max(0, int(staves[0].top() - 3 * sp)); y < int(staves[1].bottom() + 3 * sp); ++y) {
        for (int x = 0; x < x1; ++x) {
            if (inked(x, y)) {
                ink |= QRect(x, y, 1, 1);
            }
        }
    }
    CvTest::expectBraceBeside({ { QString(), QRectF(ink), false } }, staves[0], staves[1]);

    // a coloured brace is drawn in its colour
    Bracket* brace = nullptr;
    for (Bracket* b : system->brackets()) {
        if (b->bracketType() == BracketType::BRACE) {
            brace = b;
        }
    }
    ASSERT_NE(brace, nullptr);
    brace->setColor(QColor(255, 0, 0));
    // Drawn again without a new layout, so the box measured in the first image still surrounds the
    // brace.
    const QImage red = render(score);
    int reds = 0;
    int others = 0;
    for (int y = ink.top(); y <= ink.bottom(); ++y) {
        for (int x = ink.left(); x <= ink.right(); ++x) {
            const QRgb c = red.pixel(x, y);
            // Skips the faint pixels at the smoothed edges and judges only nearly opaque ones by
            // colour.
            if (qAlpha(c) > 200) {
                (qRed(c) > 200 && qGreen(c) < 50 && qBlue(c) < 50 ? reds : others) += 1;
            }
        }
    }
    // Without a minimum, a brace that was not drawn would also pass the check for other colours.
    EXPECT_GT(reds, 100);
    EXPECT_EQ(others, 0);
}

}  // namespace tst_pngexport
