// Palette cells painted as icons: where the tag, the staff lines and the
// element land in the picture.

#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QPainter>

#include "marks/articulation.h"
#include "cantovia.h"
#include "marks/icon.h"
#include "palette/palettecell.h"
#include "palette/palettecelliconengine.h"
#include "palette/palette.h"
#include "palette/palettepanel.h"
#include "palette/palettetreemodel.h"
#include "palettefixture.h"
#include "symbols/scorefont.h"

namespace tst_paletteiconengine {

using namespace Cv;

class PaletteIconEngine : public CvTest::PaletteFixture
{
protected:
    // The cell painted alone into a transparent w × h picture.
    static QImage paint(const std::shared_ptr<PaletteCell>& cell, int w, int h, double extraMag = 1.0,
                        bool selected = false, bool current = false)
    {
        QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        PaletteCellIconEngine(cell, extraMag).paintCell(p, QRect(0, 0, w, h), selected, current);
        p.end();
        return img;
    }
    // The bounding box of everything painted in the given columns.
    static QRect ink(const QImage& img, int x0 = 0, int x1 = -1)
    {
        if (x1 < 0) {
            x1 = img.width() - 1;
        }
        QRect r;
        for (int y = 0; y < img.height(); ++y) {
            for (int x = x0; x <= x1; ++x) {
                if (qAlpha(img.pixel(x, y)) > 0) {
                    r |= QRect(x, y, 1, 1);
                }
            }
        }
        return r;
    }
    // The rows of the painted runs in one column, each run by its middle.
    static std::vector<double> runs(const QImage& img, int x)
    {
        std::vector<double> rows;
        int start = -1;
        for (int y = 0; y <= img.height(); ++y) {
            const bool on = y < img.height() && qAlpha(img.pixel(x, y)) > 40;
            if (on && start < 0) {
                start = y;
            } else if (!on && start >= 0) {
                rows.push_back((start + y - 1) / 2.0);
                start = -1;
            }
        }
        return rows;
    }
    static std::shared_ptr<PaletteCell> cell(Element* e, double mag = 1.0)
    {
        return std::make_shared<PaletteCell>(e, "cell", QString(), mag);
    }
};

TEST_F(PaletteIconEngine, ShowMoreTagWithoutElementIsCentredQuestionMarks)
{
    auto more = std::make_shared<PaletteCell>(nullptr, "More", "ShowMore");
    const QImage img = paint(more, 120, 80);
    const QRect r = ink(img);
    ASSERT_FALSE(r.isNull());
    EXPECT_NEAR(r.center().x(), 60, 3);
    EXPECT_NEAR(r.center().y(), 40, 4);
    // three marks side by side, no wider than a line of text
    EXPECT_LT(r.width(), 60);

    // any other tag stands at the top left
    auto tagged = std::make_shared<PaletteCell>(nullptr, "Tagged", "ABC");
    const QRect t = ink(paint(tagged, 120, 80));
    ASSERT_FALSE(t.isNull());
    EXPECT_LT(t.left(), 5);
    EXPECT_LT(t.top(), 10);
    EXPECT_LT(t.bottom(), 40);
}

TEST_F(PaletteIconEngine, IconCellFillsTheSmallerSideLessFourCentredWhateverItsMag)
{
    for (double mag : { 1.0, 2.0 }) {
        auto icon = new Icon(gscore);
        QPixmap red(64, 64);
        red.fill(Qt::red);
        icon->setIcon(QIcon(red));
        auto c = cell(icon, mag);
        const QImage img = paint(c, 40, 30, 1.5);
        EXPECT_EQ(icon->extent(), 26) << mag;
        // centre (19, 14): the picture's corner is 13 px up and left of it
        EXPECT_EQ(ink(img), QRect(6, 1, 26, 26)) << mag;
    }
}

TEST_F(PaletteIconEngine, StaffLinesSpaceByTheCellMagAndTheElementKeepsItsHeightOnThem)
{
    const double sp = PaletteCellIconEngine::paletteSpatium;
    for (double mag : { 1.0, 2.0 }) {
        auto c = cell(clef(ClefType::G), mag);
        c->drawStaff = true;
        const int w = 120;
        const int h = 100;
        const QImage img = paint(c, w, h);
        // the lines run from 3 px in on both sides, not further
        const std::vector<double> lines = runs(img, 4);
        ASSERT_EQ(lines.size(), 5u) << mag;
        const double top = (h - 1) / 2 - 2 * sp * mag;
        EXPECT_NEAR(lines.front(), top, 1.0) << mag;
        for (size_t i = 1; i < lines.size(); ++i) {
            EXPECT_NEAR(lines[i] - lines[i - 1], sp * mag, 1.0) << mag;
        }
        EXPECT_TRUE(ink(img, 0, 1).isNull()) << mag;
        EXPECT_TRUE(ink(img, w - 2, w - 1).isNull()) << mag;
        EXPECT_FALSE(ink(img, w - 4, w - 4).isNull()) << mag;
    }

    // on a staff a treble clef stands lower than a bass clef; off it both
    // are centred on the cell
    const auto clefBox = [this](ClefType t, bool staff) {
        auto c = cell(clef(t), 2.0);
        c->drawStaff = staff;
        // the clef alone: the middle columns, away from the lines' ends
        return ink(paint(c, 200, 160), 70, 130);
    };
    const QRect g = clefBox(ClefType::G, true);
    const QRect f = clefBox(ClefType::F, true);
    ASSERT_FALSE(g.isNull());
    ASSERT_FALSE(f.isNull());
    EXPECT_NEAR(g.center().x(), 99, 3);
    EXPECT_GT(g.bottom(), f.bottom() + sp);
    const QRect g0 = clefBox(ClefType::G, false);
    const QRect f0 = clefBox(ClefType::F, false);
    EXPECT_NEAR(g0.center().y(), 79, 2);
    EXPECT_NEAR(f0.center().y(), 79, 2);
}

TEST_F(PaletteIconEngine, MarkWithoutStaffIsCentredAndMovedByItsOffsets)
{
    const double sp = PaletteCellIconEngine::paletteSpatium;
    auto fermata = new Articulation(gscore);
    fermata->setSymId(SymId::fermataAbove);
    auto c = cell(fermata);
    const QRect centred = ink(paint(c, 100, 80));
    ASSERT_FALSE(centred.isNull());
    EXPECT_NEAR(centred.center().x(), 49.5, 2);
    EXPECT_NEAR(centred.center().y(), 39.5, 2);

    c->xoffset = 2;
    c->yoffset = -1;
    const QRect moved = ink(paint(c, 100, 80, 1.5));
    // the offsets count in the cell's spaces, extra magnification included
    EXPECT_NEAR(moved.center().x() - 49.5, 2 * sp * 1.5, 2);
    EXPECT_NEAR(moved.center().y() - 39.5, -1 * sp * 1.5, 2);
    EXPECT_GT(moved.width(), centred.width() * 1.3);
}

TEST_F(PaletteIconEngine, DynamicIsCentredBothWays)
{
    for (const char* kind : { "mf", "sfz", "p" }) {
        const QRect r = ink(paint(cell(dynamic(kind)), 100, 80));
        ASSERT_FALSE(r.isNull()) << kind;
        EXPECT_NEAR(r.center().x(), 49.5, 2) << kind;
        EXPECT_NEAR(r.center().y(), 39.5, 2) << kind;
        EXPECT_GT(r.width(), 5) << kind;
    }
}

// A dynamic stands to the staff lines of its cell as on a page: as tall as
// its glyphs at the staff's size.
TEST_F(PaletteIconEngine, DynamicIsAsTallAsItsGlyphsOnTheCellsStaff)
{
    const struct {
        const char* kind;
        std::vector<SymId> glyphs;
    } rows[] = {
        { "p", { SymId::dynamicPiano } },
        { "mf", { SymId::dynamicMezzo, SymId::dynamicForte } },
        { "sfz", { SymId::dynamicSforzando, SymId::dynamicForte, SymId::dynamicZ } },
    };
    for (const auto& row : rows) {
        auto c = cell(dynamic(row.kind), 2.0);
        c->drawStaff = true;
        const std::vector<double> lines = runs(paint(c, 200, 160), 4);
        ASSERT_EQ(lines.size(), 5u) << row.kind;
        const double sp = (lines.back() - lines.front()) / 4.0;
        c->drawStaff = false;
        const QRect glyph = ink(paint(c, 200, 160));
        ASSERT_FALSE(glyph.isNull()) << row.kind;
        const double want = gscore->scoreFont()->bbox(row.glyphs, 1.0).height() / 25.0;
        EXPECT_NEAR(glyph.height() / sp, want, 0.2 * want) << row.kind;
    }
}

TEST_F(PaletteIconEngine, BackgroundOfCurrentAndSelectedCells)
{
    auto empty = std::make_shared<PaletteCell>();
    const struct {
        bool selected;
        bool current;
        int alpha;
    } cases[] = { { false, false, 0 }, { false, true, 60 }, { true, false, 100 }, { true, true, 100 } };
    for (const auto& c : cases) {
        const QImage img = paint(empty, 20, 20, 1.0, c.selected, c.current);
        EXPECT_EQ(qAlpha(img.pixel(10, 10)), c.alpha) << c.selected << c.current;
        EXPECT_EQ(qAlpha(img.pixel(0, 0)), c.alpha) << c.selected << c.current;
    }
}

TEST_F(PaletteIconEngine, ModelHandsOutAnIconThatPaintsTheCell)
{
    auto tree = std::make_unique<PaletteTree>();
    auto panel = new PalettePanel(PalettePanel::Type::Articulation);
    auto fermata = new Articulation(gscore);
    fermata->setSymId(SymId::fermataAbove);
    panel->append(fermata, "Fermata");
    tree->append(panel);
    PaletteTreeModel model(std::move(tree));
    const QIcon icon = model.data(model.index(0, 0, model.index(0, 0)), Qt::DecorationRole).value<QIcon>();
    ASSERT_FALSE(icon.isNull());
    QImage img(60, 60, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    icon.paint(&p, QRect(0, 0, 60, 60));
    p.end();
    const QRect r = ink(img);
    ASSERT_FALSE(r.isNull());
    EXPECT_NEAR(r.center().x(), 29.5, 2);
    EXPECT_NEAR(r.center().y(), 29.5, 2);
}

// Every cell of the built-in text and tempo palettes, in both variants,
// painted at its palette's grid size and magnification as the dock paints
// it: what it writes stays inside the cell, with a pixel to spare on each
// side, and a name too long for the cell is written smaller, not cut.
TEST_F(PaletteIconEngine, TextAndTempoCellsFitTheirCellsWidth)
{
    const struct {
        const char* what;
        std::function<PalettePanel*(bool)> make;
    } panels[] = {
        { "Tempo", [](bool d) { return Cantovia::newTempoPalettePanel(d); } },
        { "Text", [](bool d) { return Cantovia::newTextPalettePanel(d); } },
    };
    for (const auto& made : panels) {
        for (const bool defaultPalette : { true, false }) {
            std::unique_ptr<PalettePanel> panel(made.make(defaultPalette));
            const QSize size = panel->scaledGridSize();
            for (int i = 0; i < panel->ncells(); ++i) {
                const PaletteCellPtr& c = panel->cell(i);
                const QImage img = paint(c, size.width(), size.height(), panel->mag() * Palette::guiMag());
                const QRect r = ink(img);
                ASSERT_FALSE(r.isNull()) << made.what << " " << qPrintable(c->name);
                EXPECT_GE(r.left(), 1) << made.what << (defaultPalette ? " default " : " full ") << qPrintable(c->name)
                                       << ": ink " << r.left() << " to " << r.right() << " in " << size.width();
                EXPECT_LE(r.right(), size.width() - 2) << made.what << (defaultPalette ? " default " : " full ")
                                                       << qPrintable(c->name) << ": ink " << r.left() << " to "
                                                       << r.right() << " in " << size.width();
            }
        }
    }
    // a name that fits is not made smaller: "Allegro" is as wide in the
    // narrow and the wide variant
    std::unique_ptr<PalettePanel> narrow(Cantovia::newTempoPalettePanel(true));
    std::unique_ptr<PalettePanel> wide(Cantovia::newTempoPalettePanel(false));
    auto inkOf = [](PalettePanel* panel, const QString& name) {
        for (int i = 0; i < panel->ncells(); ++i) {
            if (panel->cell(i)->name == name) {
                const QSize size = panel->scaledGridSize();
                return ink(paint(panel->cell(i), size.width(), size.height(), panel->mag() * Palette::guiMag()));
            }
        }
        return QRect();
    };
    EXPECT_EQ(inkOf(narrow.get(), "Allegro").width(), inkOf(wide.get(), "Allegro").width());
}

}  // namespace tst_paletteiconengine
