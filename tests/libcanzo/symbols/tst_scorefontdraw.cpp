/*
 * Draws music glyphs into off-screen images and compares the painted pixels with the boxes the
 * font reports. A test hands a drawing lambda to paint(), which runs it on a transparent image;
 * inkBox() finds the touched pixels and expectInkInBox() holds them against bbox() moved to the
 * drawing point. Other tests look into a font's glyph cache, picking out their own entries by
 * symbol, colour and scale. The global Canzo switches for fallback and print drawing are put back
 * after each test by a guard in the fixture.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "core/canzo.h"
#include "symbols/glyphkey.h"
#include "symbols/glyphpixmap.h"
#include "symbols/scorefont.h"
#include "symbols/sym.h"

namespace tst_scorefontdraw {

using namespace Cv;

// Remembers three global settings on construction and writes them back on destruction, so a test
// that leaves early through a failed ASSERT still leaves them as it found them.
class FlagGuard
{
public:
    FlagGuard() : _fallback(Canzo::useFallbackFont), _printing(Canzo::pdfPrinting), _ratio(Canzo::pixelRatio) {}
    ~FlagGuard()
    {
        Canzo::useFallbackFont = _fallback;
        Canzo::pdfPrinting = _printing;
        Canzo::pixelRatio = _ratio;
    }

private:
    bool _fallback;
    bool _printing;
    double _ratio;
};

QImage blankImage(int w = 400, int h = 300, int dpr = 1)
{
    // Width and height are logical units, the buffer counts device pixels: blankImage(400, 300, 2)
    // allocates 800 x 600 pixels, while a painter on it still works in 400 x 300.
    QImage img(w * dpr, h * dpr, QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(dpr);
    // A new QImage holds undefined pixels; without the fill inkBox() would take leftover memory
    // for ink.
    img.fill(Qt::transparent);
    return img;
}

// The box of the painted pixels, in device pixels; null when nothing is painted.
QRect inkBox(const QImage& img)
{
    QRect r;
    for (int y = 0; y < img.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            // Even a faint anti-aliased edge counts. Uniting with a null rectangle yields the
            // other one, so the first painted pixel starts the box.
            if (qAlpha(line[x]) > 0)
                r |= QRect(x, y, 1, 1);
        }
    }
    return r;
}

// Draws with a plain painter (world scale 1) in the given colour.
template<typename F>
QImage paint(F drawing, const QColor& color = Qt::black, QImage img = blankImage())
{
    QPainter p(&img);
    p.setPen(color);
    drawing(&p);
    // The painter must let go of the image before the return; as a local it would otherwise be
    // destroyed only after the return value is made.
    p.end();
    return img;
}

// The painted pixels lie within the measured box (plus one pixel of anti-aliasing) and fill it.
void expectInkInBox(const QImage& img, const QRectF& box)
{
    const QRect ink = inkBox(img);
    ASSERT_FALSE(ink.isNull());
    const QRectF device(box.x() * img.devicePixelRatio(), box.y() * img.devicePixelRatio(),
                        box.width() * img.devicePixelRatio(), box.height() * img.devicePixelRatio());
    const QRectF allowed = device.adjusted(-1.5, -1.5, 1.5, 1.5);
    // Shrinking the ink by half a pixel and widening the box by 1.5 lets the ink overhang by two
    // pixels: for a box from 10 to 20, pixels 8 to 21 pass.
    EXPECT_TRUE(allowed.contains(QRectF(ink).adjusted(0.5, 0.5, -0.5, -0.5)))
        << "ink " << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height() << "; box "
        << device.x() << "," << device.y() << " " << device.width() << "x" << device.height();
    // Containment alone would accept a tiny dot, so the ink must also be nearly as large as the
    // box: for a width of 20, at least 18 pixels.
    EXPECT_GT(ink.width(), device.width() - 3);
    EXPECT_GT(ink.height(), device.height() - 3);
}

bool hasKey(const ScoreFont* f, SymId id, const QColor& color)
{
    for (const GlyphKey& k : f->glyphCache()->keys()) {
        if (k.id == id && k.color == color)
            return true;
    }
    return false;
}

class ScoreFontDrawTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { initScoreFonts(); }

    // GoogleTest builds a new fixture object for each test, so the settings are saved before each
    // body and restored after it.
    FlagGuard flags;
};

const QPointF ORIGIN(150.0, 150.0);

TEST_F(ScoreFontDrawTest, screenGlyphsFillTheirMeasuredBox)
{
    struct Row {
        const char* font;
        SymId id;
        // Horizontal and vertical factors are separate; the flat with { 2.0, 1.0 } is stretched
        // sideways only.
        QSizeF mag;
    };
    const Row rows[] = {
        { "Bravura", SymId::accidentalSharp, { 1.0, 1.0 } },
        { "Bravura", SymId::gClef, { 1.0, 1.0 } },
        { "Bravura", SymId::noteheadBlack, { 1.0, 1.0 } },
        { "Bravura", SymId::cClefFrench, { 0.5, 0.5 } },
        { "Bravura", SymId::accidentalFlat, { 2.0, 1.0 } },
        { "Bravura", SymId::ornamentPrallMordent, { 1.0, 1.0 } },
        { "Petaluma", SymId::fClef, { 1.0, 1.0 } },
        { "Gonville", SymId::accidentalSharp, { 1.0, 1.0 } },
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.font) + " " + Sym::id2name(r.id));
        const ScoreFont* f = ScoreFont::fontFactory(r.font);
        const QImage img = paint([&](QPainter* p) { f->draw(r.id, p, r.mag, ORIGIN); });
        expectInkInBox(img, f->bbox(r.id, r.mag).translated(ORIGIN));
    }
}

TEST_F(ScoreFontDrawTest, glyphsTakeThePenColour)
{
    const ScoreFont* f = ScoreFont::fallbackFont();
    const QColor translucentRed(255, 0, 0, 100);
    // The premultiplied image stores red scaled by alpha, 255 * 100 / 255 = 100. The conversion
    // divides the alpha out again, so red reads as 255.
    const QImage img = paint([&](QPainter* p) { f->draw(SymId::noteheadBlack, p, 1.0, ORIGIN); }, translucentRed)
                           .convertToFormat(QImage::Format_ARGB32);
    // the middle of a black note head is fully covered: the pen colour with the pen's alpha
    const QRgb c = img.pixel(ORIGIN.toPoint() + QPoint(16, 0));
    EXPECT_EQ(qAlpha(c), 100);
    EXPECT_EQ(qRed(c), 255);
    EXPECT_EQ(qGreen(c), 0);
    EXPECT_EQ(qBlue(c), 0);
}

TEST_F(ScoreFontDrawTest, rows)
{
    const ScoreFont* f = ScoreFont::fallbackFont();
    const SymId id = SymId::noteheadBlack;

    const QImage none = paint([&](QPainter* p) { f->draw(id, p, 1.0, ORIGIN, 0); });
    EXPECT_TRUE(inkBox(none).isNull());

    const QImage three = paint([&](QPainter* p) { f->draw(id, p, 1.0, ORIGIN, 3); });
    const QRectF box = f->bbox(id, 1.0);
    const double step = f->advance(id, 1.0);
    // Three heads reach from the first box to the same box two advances further on; the middle one
    // lies between.
    expectInkInBox(three, box.united(box.translated(2 * step, 0)).translated(ORIGIN));

    // a list draws like its box says, each symbol one advance after the previous one
    const std::vector<SymId> list { SymId::accidentalFlat, SymId::space, SymId::accidentalSharp };
    // The space paints nothing but must still push the sharp along, and the sideways factor 1.5
    // must widen the advances as well as the glyphs.
    const QImage row = paint([&](QPainter* p) { f->draw(list, p, QSizeF(1.5, 1.0), ORIGIN); });
    expectInkInBox(row, f->bbox(list, QSizeF(1.5, 1.0)).translated(ORIGIN));
}

TEST_F(ScoreFontDrawTest, missingFontDrawsThroughTheFallback)
{
    const ScoreFont* orvane = ScoreFont::fontFactory("Orvane");
    const ScoreFont* bravura = ScoreFont::fallbackFont();
    ASSERT_NE(orvane, bravura);
    for (SymId id : { SymId::accidentalSharp, SymId::ornamentUpMordent, SymId::cClefFrench }) {
        SCOPED_TRACE(Sym::id2name(id));
        Canzo::useFallbackFont = true;
        const QImage viaFallback = paint([&](QPainter* p) { orvane->draw(id, p, 1.0, ORIGIN); });
        const QImage direct = paint([&](QPainter* p) { bravura->draw(id, p, 1.0, ORIGIN); });
        // Two blank images are equal as well, so the reference must hold ink before the comparison
        // means anything.
        EXPECT_FALSE(inkBox(direct).isNull());
        EXPECT_EQ(viaFallback, direct);

        Canzo::useFallbackFont = false;
        const QImage nothing = paint([&](QPainter* p) { orvane->draw(id, p, 1.0, ORIGIN); });
        EXPECT_TRUE(inkBox(nothing).isNull());
    }
    // a composed ornament draws as its components, with or without the switch
    const QImage composed = paint([&](QPainter* p) { bravura->draw(SymId::ornamentUpMordent, p, 1.0, ORIGIN); });
    // The loop leaves the fallback switch off, so this draw happens without it.
    EXPECT_FALSE(inkBox(composed).isNull());
}

TEST_F(ScoreFontDrawTest, cacheKeepsColoursApartAndDropsTheLeastRecentlyUsed)
{
    // Petaluma's cache is used by this test only
    const ScoreFont* f = ScoreFont::fontFactory("Petaluma");
    const auto* cache = f->glyphCache();
    ASSERT_NE(cache, nullptr);
    const SymId id = SymId::accidentalSharp;
    QImage img = blankImage();
    QPainter p(&img);
    auto drawIn = [&](const QColor& c) {
        p.setPen(c);
        f->draw(id, &p, 1.0, ORIGIN);
    };
    // For i from 0 to 100 the colours are all distinct, and the blue part of 7 keeps them apart
    // from pure red and pure blue.
    auto colour = [](int i) { return QColor(i, 255 - i, 7); };

    drawIn(Qt::red);
    drawIn(Qt::blue);
    EXPECT_TRUE(hasKey(f, id, Qt::red));
    EXPECT_TRUE(hasKey(f, id, Qt::blue));
    const int entries = cache->size();
    drawIn(Qt::red);
    EXPECT_EQ(cache->size(), entries);

    // A hundred new colours fill the cache to its limit of 100, which pushes out red, last used
    // before them.
    for (int i = 0; i < 100; ++i)
        drawIn(colour(i));
    EXPECT_EQ(cache->size(), 100);
    EXPECT_FALSE(hasKey(f, id, Qt::red));
    drawIn(colour(0));  // a hit makes it the most recently used
    // With colour(0) just used, colour(1) is the oldest entry; the 101st colour evicts it and
    // spares colour(2).
    drawIn(colour(100));
    EXPECT_EQ(cache->size(), 100);
    EXPECT_TRUE(hasKey(f, id, colour(0)));
    EXPECT_FALSE(hasKey(f, id, colour(1)));
    EXPECT_TRUE(hasKey(f, id, colour(2)));
    EXPECT_TRUE(hasKey(f, id, colour(100)));
}

TEST_F(ScoreFontDrawTest, renderScaleFollowsDevicePixelRatioAndZoom)
{
    const ScoreFont* f = ScoreFont::fallbackFont();
    const SymId id = SymId::accidentalSharp;
    const QColor c(1, 2, 3);
    auto pixmapAt = [&](qreal scale) -> const GlyphPixmap* {
        for (const GlyphKey& k : f->glyphCache()->keys()) {
            // Scales are compared exactly, which works because 1.0, 2.0 and 1.5 * 2 = 3.0 have
            // exact binary values.
            if (k.id == id && k.color == c && k.scale == scale)
                return f->glyphCache()->object(k);
        }
        return nullptr;
    };

    paint([&](QPainter* p) { f->draw(id, p, 1.0, ORIGIN); }, c);
    const GlyphPixmap* plain = pixmapAt(1.0);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->pixmap.devicePixelRatio(), 1.0);
    // The size is copied now, so the later comparison does not depend on the cache still holding
    // this entry.
    const QSize plainSize = plain->pixmap.size();

    const QImage zoomed = paint(
        [&](QPainter* p) {
            p->scale(1.5, 1.5);
            // The painter's zoom multiplies the position too: 150 / 1.5 = 100 lands on 150 again.
            f->draw(id, p, 1.0, ORIGIN / 1.5);
        },
        c, blankImage(400, 300, 2));
    // Zoom 1.5 times device pixel ratio 2 gives 3 device pixels per unit.
    const GlyphPixmap* sharp = pixmapAt(3.0);
    ASSERT_NE(sharp, nullptr);
    EXPECT_EQ(sharp->pixmap.devicePixelRatio(), 3.0);
    EXPECT_NEAR(sharp->pixmap.width(), 3 * plainSize.width(), 3);
    EXPECT_NEAR(sharp->pixmap.height(), 3 * plainSize.height(), 3);
    // it covers the box zoomed by 1.5, in device pixels of ratio 2
    const QRectF box = f->bbox(id, 1.0);
    expectInkInBox(zoomed, QRectF(box.topLeft() * 1.5, box.size() * 1.5).translated(ORIGIN));

    // a world scale given by the caller takes the painter's place
    paint([&](QPainter* p) { f->draw(id, p, QSizeF(1.0, 1.0), ORIGIN, 2.0); }, c);
    // The painter is unscaled here and would give 1.0, so an entry at 2.0 can only come from the
    // last argument.
    ASSERT_NE(pixmapAt(2.0), nullptr);
    EXPECT_EQ(pixmapAt(2.0)->pixmap.devicePixelRatio(), 2.0);
}

TEST_F(ScoreFontDrawTest, printingDrawsTextInTheFontsFamily)
{
    for (const char* name : { "Bravura", "Gonville" }) {
        SCOPED_TRACE(name);
        const ScoreFont* f = ScoreFont::fontFactory(name);
        QImage img = blankImage();
        Canzo::pdfPrinting = true;
        // Taking the ratio from the image's own resolution keeps the expected size the same on
        // every platform; at 96 dpi it is 3.75.
        Canzo::pixelRatio = 360.0 / img.logicalDpiY();  // 100 pixels per em, as on screen at scale 1
        const QList<GlyphKey> before = f->glyphCache()->keys();
        const QColor c(10, 20, 30);
        img = paint([&](QPainter* p) { f->draw(SymId::accidentalSharp, p, 1.0, ORIGIN); }, c, img);
        // Printing draws text, so it must neither add a pixmap nor change the order of the cached
        // ones.
        EXPECT_EQ(f->glyphCache()->keys(), before);
        EXPECT_FALSE(hasKey(f, SymId::accidentalSharp, c));
        expectInkInBox(img, f->bbox(SymId::accidentalSharp, 1.0).translated(ORIGIN));
        Canzo::pdfPrinting = false;
    }
}

TEST_F(ScoreFontDrawTest, degenerateDrawsPaintNothingAndLeaveThePainterAsItWas)
{
    // a copy keeps the records but has no face to render them with
    const ScoreFont copy(*ScoreFont::fallbackFont());
    // The symbol is known to the copy, so the blank images below cannot be put down to an invalid
    // symbol.
    ASSERT_TRUE(copy.sym(SymId::accidentalSharp).isValid());
    for (bool printing : { false, true }) {
        Canzo::pdfPrinting = printing;
        const QImage img = paint([&](QPainter* p) { copy.draw(SymId::accidentalSharp, p, 1.0, ORIGIN); });
        EXPECT_TRUE(inkBox(img).isNull()) << printing;
    }

    // a zero magnification while printing
    const ScoreFont* f = ScoreFont::fallbackFont();
    Canzo::pdfPrinting = true;
    QTransform after;
    const QImage img = paint([&](QPainter* p) {
        f->draw(SymId::accidentalSharp, p, QSizeF(0.0, 1.0), ORIGIN);
        // The transform is read while the painter is still active. It began as identity, so a
        // scale or shift left behind by an early return would show.
        after = p->worldTransform();
    });
    EXPECT_TRUE(inkBox(img).isNull());
    EXPECT_TRUE(after.isIdentity());

    // One id below the range, the end marker 2819 and two beyond it. Printing is still switched on
    // from above.
    for (int id : { -1, 2819, 2820, 100000 }) {
        const QImage none = paint([&](QPainter* p) { f->draw(SymId(id), p, 1.0, ORIGIN); });
        EXPECT_TRUE(inkBox(none).isNull()) << id;
    }
}

}  // namespace tst_scorefontdraw
