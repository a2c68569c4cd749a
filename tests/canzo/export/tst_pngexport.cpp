// Pages as PNG images: sizes, backgrounds, trimming and file names.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <QBuffer>
#include <QImage>

#include "appglobals.h"
#include "marks/bracket.h"
#include "marks/bracketitem.h"
#include "notes/chord.h"
#include "model/element.h"
#include "model/measure.h"
#include "notes/note.h"
#include "model/page.h"
#include "model/segment.h"
#include "model/stafflines.h"
#include "notes/stem.h"
#include "core/canzo.h"
#include "canzo/pagescores.h"
#include "svgcheck.h"
#include "model/system.h"
#include "canzo/windowtest.h"

namespace tst_pngexport {

using namespace Cv;
using CvTest::PageScoreSpec;

// Exports scores through window->savePng and checks the resulting pixels against sizes, colours
// and places worked out from the layout. A test writes its score as XML, opens it in the window,
// sets the resolution, transparency or trim margin, and reads the PNG back through render. That
// state is read at export time, so it has to be set before render is called, and TearDown puts it
// back for the next test. Tests that compare pixels with layout coordinates export at a scale of
// one pixel to one layout unit, which is what 360 dpi gives.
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
        // Resetting here rather than at the end of a test body matters because a failed ASSERT
        // returns from the body early, while TearDown still runs. The trimming test changes
        // trimMargin and relies on the 360 dpi restored here, so a value left behind would shift
        // its sizes.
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
        // The PNG goes through memory: the device overload of savePng writes page index 0 into the
        // buffer, and the bytes are decoded again. Callers therefore see what a reader of the file
        // would see, including the density stored in it.
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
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
    // The sizes fit a page of 210 by 297 mm, rounded to whole pixels: 210 / 25.4 * 300 = 2480.3
    // gives 2480, and 297 / 25.4 * 300 = 3507.9 gives 3508. Dots per metre are dpi / 0.0254, so 72
    // dpi gives 2834.6, stored as 2835.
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
        // Zero and negative values give no usable size. At 1e6 dpi the page would be over eight
        // million pixels wide, far more than an image can hold in memory. A fresh buffer for each
        // value keeps the emptiness check independent of earlier rounds.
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
    // A low resolution is enough, since only two corner pixels are looked at.
    preferences.setPreference("export/png/resolution", 36.0);
    // The corner values are ARGB: 0 is fully transparent and 0xffffffff is opaque white. The
    // second row shows that forceWhite wins over the transparency preference.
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
        // Opposite corners carry no ink, so they show the bare background, and checking both makes
        // sure that the fill covers the whole image and not just its start.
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
    const QRectF content = score->pages().at(0)->tbbox();
    // If the content were as wide as the page, a trimmed and an untrimmed export would have the
    // same width and the checks below would prove nothing.
    ASSERT_LT(content.width(), score->pages().at(0)->width());
    // The margin is added on both sides: content 1000 units wide with margin 36 gives an image of
    // 1072 pixels. Margin 0 still trims, as opposed to the -1 that TearDown restores.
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
                // Relies on the transparent background, where an alpha above zero means ink. On an
                // image without ink, left and top keep their starting values, the image's width
                // and height, and the checks after the loop fail.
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
        // Makes sure the written file really produced the visibility under test before any pixel
        // is judged.
        ASSERT_EQ(note->visible(), !invisible);
        const QImage image = render(score);
        // the note head's middle, away from the staff lines
        const QRectF head = note->pageBoundingRect();
        // Counts the inked pixels inside the head's layout box. The coordinates are used as pixels
        // without scaling, which holds because the resolution is still 360 dpi, and the background
        // must be transparent or every pixel would count.
        int inked = 0;
        for (int y = int(head.top()); y < int(head.bottom()); ++y) {
            for (int x = int(head.left()); x < int(head.right()); ++x) {
                inked += qAlpha(image.pixel(x, y)) ? 1 : 0;
            }
        }
        // The limit equals six full pixel rows across the head. For a head 30 pixels wide that is
        // 180 pixels: a staff line crossing the box stays below it, a filled head goes well above
        // it. Both rounds use the same limit, so the visible one proves that it can tell the two
        // apart.
        if (invisible) {
            // only the staff lines crossing the head's box
            EXPECT_LT(inked, int(head.width() * 6)) << inked;
        } else {
            EXPECT_GT(inked, int(head.width() * 6)) << inked;
        }
    }
}

// Pixels against the laid-out places that the fault left alone (x, staff
// lines, stems): the beam's ink between its first two stems, the bar lines
// of the lower staff crossing its spaces, its time signature inked there.
TEST_F(PngExport, BeamsBarLinesAndTimeSignaturesStandAtTheirStaves)
{
    MasterScore* score = openWritten("piano.cvcx", CvTest::pianoScoreXml());
    ASSERT_NE(score, nullptr);
    score->doLayout();
    preferences.setPreference("export/png/resolution", DPI);   // a pixel a page unit
    const QImage image = render(score);
    ASSERT_FALSE(image.isNull());
    const QString file = path("piano.png");
    // The page is kept as a file and the trace adds its path to each later failure in this test,
    // so that a wrong place can be looked at.
    image.save(file);
    SCOPED_TRACE(qPrintable("page: " + file));
    const auto inked = [&image](double x, double y) {
        // Points outside the image count as not inked instead of reading an invalid pixel. The
        // alpha limit of 128 ignores the faint edges that antialiasing leaves beside a shape.
        const QPoint p(int(std::floor(x)), int(std::floor(y)));
        return image.rect().contains(p) && qAlpha(image.pixel(p)) > 128;
    };
    const double sp = score->spatium();
    Measure* first = score->firstMeasure();
    // the middle of each space of a staff in a measure
    const auto spaces = [&](const Measure* m, int staff) {
        const StaffLines* lines = m->staffLines(staff);
        std::vector<double> ys;
        // Pairs each line with the next, so five lines give four middles. Writing i + 1 < size()
        // rather than i < size() - 1 keeps an empty list from wrapping around to a huge unsigned
        // bound.
        for (size_t i = 0; i + 1 < lines->lines().size(); ++i) {
            ys.push_back(lines->pagePos().y() + 0.5 * (lines->lines()[i].y1() + lines->lines()[i + 1].y1()));
        }
        return ys;
    };

    // the upper staff's first beam, half way between its first two stems
    const Chord* c1 = static_cast<const Chord*>(first->first(SegmentType::ChordRest)->element(0));
    ASSERT_TRUE(c1 && c1->beam() && c1->beam()->elements().size() >= 2);
    const Chord* c2 = static_cast<const Chord*>(c1->beam()->elements()[1]);
    // A stem's line is relative to the stem, so the page position is added to get the tip. Tips at
    // (100, 50) and (140, 46) give the middle (120, 48), which a straight beam through both tips
    // must cover.
    const QPointF tip1 = c1->stem()->pagePos() + c1->stem()->line().p2();
    const QPointF tip2 = c2->stem()->pagePos() + c2->stem()->line().p2();
    const QPointF mid = (tip1 + tip2) * 0.5;
    int beamInk = 0;
    // Walks one space of height, centred on the expected point, a pixel row at a time. With a
    // spatium of 25 the beam must ink at least int(7.5) = 7 of these rows, which leaves room for a
    // small offset but not for a beam drawn elsewhere.
    for (double y = mid.y() - 0.5 * sp; y <= mid.y() + 0.5 * sp; y += 1.0) {
        beamInk += inked(mid.x(), y);
    }
    EXPECT_GE(beamInk, int(0.3 * sp)) << "beam at " << mid.x() << "," << mid.y();

    // every bar line of either staff crosses each space of its own staff
    for (Measure* m = first; m; m = m->nextMeasure()) {
        for (Segment* s = m->first(); s; s = s->next()) {
            if (!s->enabled() || !s->isType(SegmentType::BarLineType)) {
                continue;
            }
            for (int staff : { 0, 1 }) {
                // Segment elements are indexed by track, with VOICES tracks to a staff, so staff *
                // VOICES is the first track of the staff.
                const Element* bl = s->element(staff * VOICES);
                ASSERT_NE(bl, nullptr);
                // Half a bar line's width in from the left edge puts the sample in the middle of
                // the stroke rather than on its blurred border.
                const double x = bl->pageX() + bl->bbox().left() + 0.5 * score->styleP(Sid::barWidth);
                for (double y : spaces(m, staff)) {
                    EXPECT_TRUE(inked(x, y)) << "bar line of staff " << staff << " at " << x << "," << y;
                }
            }
        }
    }

    // the time signature of each staff inks the spaces of that staff
    const Segment* ts = first->findSegmentR(SegmentType::TimeSig, Fraction(0, 1));
    ASSERT_NE(ts, nullptr);
    for (int staff : { 0, 1 }) {
        const Element* t = ts->element(staff * VOICES);
        ASSERT_NE(t, nullptr);
        int ink = 0;
        for (double y : spaces(first, staff)) {
            // Sums the ink along the middle of each space over the width of the signature. More
            // than one spatium of ink in total is asked for, so a stray stroke crossing the spaces
            // is not enough.
            for (double x = t->pageX() + t->bbox().left(); x < t->pageX() + t->bbox().right(); x += 1.0) {
                ink += inked(x, y);
            }
        }
        EXPECT_GT(ink, int(sp)) << "time signature of staff " << staff;
    }
}

TEST_F(PngExport, OneFilePerPageNumberedToThePageCount)
{
    // The number is padded to as many digits as the page count has: page 7 of 100 becomes 007,
    // page 3 of 9 stays 3. A matching suffix is removed before the number is added, but the match
    // is case-sensitive, so .PNG stays in the name, and a dot in a folder name is left alone.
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
    // entryList sorts by name by default, so the list can be compared in order, and an unexpected
    // extra PNG would show up as well.
    const QStringList written = QDir(dir.path()).entryList({ "*.png" });
    EXPECT_EQ(written, QStringList({ "song-1.png", "song-2.png" }));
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
        return qAlpha(c) > 40 && qGray(c) < 128;
    };

    // staff lines: rows with an unbroken run of ink over more than ten
    // spaces, a line per run of rows at the rows' middle weighted by their ink
    QList<CvTest::SvgShape> lines;
    double weight = 0.0;
    double sum = 0.0;
    // Goes one row past the bottom. That row is not scanned and keeps count at 0, which closes a
    // line still open at the last row. The inner loop goes one column past the right edge for the
    // same reason, to end a run that touches it.
    for (int y = 0; y <= image.height(); ++y) {
        int count = 0;
        int left = 0;
        int right = -1;
        for (int x = 0, start = 0; y < image.height() && x <= image.width(); ++x) {
            if (x < image.width() && inked(x, y)) {
                continue;
            }
            // The run covers start up to x - 1. Ink in columns 5 to 9 ends at x = 10 with start =
            // 5, giving a length of 5, left 5 and right 9. Only the longest run of the row is
            // kept.
            if (x - start > count) {
                count = x - start;
                left = start;
                right = x - 1;
            }
            start = x + 1;
        }
        if (count > 10.0 * sp) {
            if (weight == 0.0) {
                lines.append(CvTest::SvgShape());
                lines.back().tag = "line";
                lines.back().points = { QPointF(left, y), QPointF(right + 1, y) };
            }
            QList<QPointF>& ends = lines.back().points;
            ends[0].setX(std::min(ends[0].x(), double(left)));
            ends[1].setX(std::max(ends[1].x(), double(right + 1)));
            // Rows 100 and 101 with runs of 800 and 400 pixels give (80000 + 40400) / 1200 =
            // 100.33 as the line's height.
            weight += count;
            sum += count * y;
        } else if (weight > 0.0) {
            for (QPointF& p : lines.back().points) {
                p.setY(sum / weight);
            }
            lines.back().box = QRectF(lines.back().points[0], lines.back().points[1]);
            weight = 0.0;
            sum = 0.0;
        }
    }
    QString found;
    for (const CvTest::SvgShape& l : lines) {
        found += QString(" %1,%2").arg(l.box.left()).arg(l.box.top());
    }
    const QList<CvTest::StaffBand> staves = CvTest::staffBands(lines, sp, 10.0 * sp);
    ASSERT_EQ(staves.size(), 4) << qPrintable(found);
    const System* system = score->pages().front()->systems().front();
    for (int j = 0; j < 4; ++j) {
        EXPECT_NEAR(staves[j].top, system->pagePos().y() + system->staff(j)->y(), 1.5) << j;
    }

    // the ink left of the piano's staves
    QRect ink;
    // Stops a column short of the staff's left end so that its own ink is not taken for the brace.
    const int x1 = int(staves[0].left) - 1;
    for (int y = std::max(0, int(staves[0].top - 3 * sp)); y < int(staves[1].bottom + 3 * sp); ++y) {
        for (int x = 0; x < x1; ++x) {
            if (inked(x, y)) {
                ink |= QRect(x, y, 1, 1);
            }
        }
    }
    CvTest::SvgShape inkShape;
    inkShape.box = QRectF(ink);
    CvTest::expectBraceBeside({ inkShape }, staves[0], staves[1], sp);

    // a coloured brace is drawn in its colour
    Bracket* brace = nullptr;
    for (Bracket* b : system->brackets()) {
        if (b->bracketType() == BracketType::BRACE) {
            brace = b;
        }
    }
    ASSERT_NE(brace, nullptr);
    brace->setColor(QColor(255, 0, 0));
    const QImage red = render(score);
    int reds = 0;
    int others = 0;
    // Looks only where the brace was found before. Pixels that are not nearly opaque are skipped,
    // as the background and soft edges say nothing about the colour. The minimum of 100 red pixels
    // keeps the check for other colours from passing on an empty area.
    for (int y = ink.top(); y <= ink.bottom(); ++y) {
        for (int x = ink.left(); x <= ink.right(); ++x) {
            const QRgb c = red.pixel(x, y);
            if (qAlpha(c) > 200) {
                (qRed(c) > 200 && qGreen(c) < 50 && qBlue(c) < 50 ? reds : others) += 1;
            }
        }
    }
    EXPECT_GT(reds, 100);
    EXPECT_EQ(others, 0);
}

}  // namespace tst_pngexport
