/*
 * Checks the glyph measurements, metadata and lookup of the score fonts. The fonts are initialised
 * once for the suite, and the tests then share the same font objects and mostly only read from
 * them. Expected boxes, anchors and line widths are compared with fixed numbers or with the
 * published metadata files. The fallback setting is global, so tests that depend on it switch it
 * for a limited scope. Bravura serves as the fallback font, while Orvane stands for a font with no
 * usable glyphs and Gonville for one without metadata.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "core/canzo.h"
#include "symbols/scorefont.h"
#include "symbols/sym.h"

namespace tst_scorefont {

using namespace Cv;

// font units are 1/100 em, 25 per staff space
constexpr double TOLERANCE = 0.5;

// Sets the global fallback setting for one scope. The destructor restores it even when a fatal
// assertion leaves the test early, so later tests see the value they started with.
class FallbackSwitch
{
public:
    // The initialiser saves the old setting before the body overwrites it, so nested switches
    // unwind correctly.
    explicit FallbackSwitch(bool on) : _old(Canzo::useFallbackFont) { Canzo::useFallbackFont = on; }
    ~FallbackSwitch() { Canzo::useFallbackFont = _old; }

private:
    bool _old;
};

// Gives the tests access to fonts by name and to JSON files. Loading happens in the suite set-up,
// which GoogleTest runs once before the first test, and not again for each test.
class ScoreFontTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { initScoreFonts(); }

    static ScoreFont* bravura() { return ScoreFont::fontFactory("Bravura"); }
    static ScoreFont* orvane() { return ScoreFont::fontFactory("Orvane"); }

    static QJsonObject jsonFile(const QString& path)
    {
        // Takes ordinary paths as well as Qt resource paths starting with ":/". If the file can't
        // be opened, the failure is recorded and an empty object is returned, so callers need
        // their own check that something was compared.
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(path);
        return QJsonDocument::fromJson(f.readAll()).object();
    }
    // the font's metadata as published, all of it
    static QJsonObject bravuraMetadata() { return jsonFile(CANTOVIA_NPM_DIR "/@vexflow-fonts/bravura/metadata.json"); }
};

// Coordinates are in font units with y pointing down, so the part above the baseline is negative.
// At 200 pixels per em one pixel is half a unit, which is what the default tolerance allows for
// each number.
void expectRect(const QRectF& r, double x, double y, double w, double h, double tolerance = TOLERANCE)
{
    EXPECT_NEAR(r.x(), x, tolerance);
    EXPECT_NEAR(r.y(), y, tolerance);
    EXPECT_NEAR(r.width(), w, tolerance);
    EXPECT_NEAR(r.height(), h, tolerance);
}

// Anchors are calculated from metadata numbers and not measured on a rendered glyph, so only
// rounding noise is allowed here.
void expectPoint(const QPointF& p, double x, double y)
{
    EXPECT_NEAR(p.x(), x, 1e-9);
    EXPECT_NEAR(p.y(), y, 1e-9);
}

TEST_F(ScoreFontTest, fontList)
{
    const QVector<ScoreFont>& fonts = ScoreFont::scoreFonts();
    ASSERT_EQ(fonts.size(), 6);
    const char* names[] = { "Orvane", "Bravura", "Emmentaler", "Gonville", "CantoJazz", "Petaluma" };
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(fonts[i].name(), names[i]);
    // The position in the list matters: the fallback is the second entry, and the expected indexes
    // in the next test rely on the same order.
    EXPECT_EQ(ScoreFont::fallbackFont(), &fonts[1]);
    EXPECT_STREQ(ScoreFont::fallbackTextFont(), "Bravura Text");
    // the family is the one inside the font file
    EXPECT_EQ(fonts[3].family(), "Gonville");
    EXPECT_EQ(fonts[1].fontPath() + fonts[1].filename(), ":/fonts/bravura/Bravura.otf");
}

TEST_F(ScoreFontTest, fontFactory)
{
    // The factory hands out pointers into this list, so results are compared by address and not by
    // name.
    const QVector<ScoreFont>& fonts = ScoreFont::scoreFonts();
    struct Row {
        const char* name;
        int index;
    };
    const Row rows[] = {
        { "Bravura", 1 }, { "bravura", 1 }, { "BRAVURA", 1 }, { "Orvane", 0 }, { "emmentaler", 2 },
        { "Gonville", 3 }, { "CantoJazz", 4 }, { "petaluma", 5 },
        { "Canzo", 1 }, { "", 1 }, { "Bravura Text", 1 }, { "Nonexistent", 1 },
    };
    // Case is ignored but the whole name has to match: "bravura" is found, while "Bravura Text",
    // an empty name and unknown names all lead to the fallback at index 1.
    for (const Row& r : rows)
        EXPECT_EQ(ScoreFont::fontFactory(r.name), &fonts[r.index]) << r.name;
}

TEST_F(ScoreFontTest, bravuraMeasuresLikeItsMetadata)
{
    ScoreFont* f = bravura();
    // The top is 35 units above the baseline, or 1.4 staff spaces at 25 units each. The bottom is
    // at -35 + 69.8 = 34.8 units below it.
    expectRect(f->bbox(SymId::accidentalSharp, 1.0), 0, -35.0, 24.9, 69.8);
    EXPECT_NEAR(f->advance(SymId::accidentalSharp, 1.0), 24.9, TOLERANCE);
    EXPECT_EQ(f->sym(SymId::accidentalSharp).code(), 0xE262);
    EXPECT_GT(f->sym(SymId::accidentalSharp).index(), 0);

    // every glyph measured through FreeType, against the box the metadata gives in staff spaces
    const QJsonObject boxes = bravuraMetadata().value("glyphBBoxes").toObject();
    int compared = 0;
    for (int i = 1; i <= int(SymId::windWeakAirPressure); ++i) {
        const Sym& s = f->sym(SymId(i));
        // Skips records without a drawable glyph and those whose character was replaced by an
        // alternate. The metadata box found under the symbol's name belongs to the standard glyph
        // and would not fit the replacement.
        if (!s.isValid() || int(ScoreFont::_mainSymCodeTable[i]) != s.code())
            continue;
        const QJsonObject b = boxes.value(Sym::id2name(SymId(i))).toObject();
        if (b.isEmpty())
            continue;
        // The metadata gives the upper right and lower left corners with y pointing up. The top
        // edge therefore becomes -y1, and the height is y1 - y0.
        const QJsonArray ne = b.value("bBoxNE").toArray();
        const QJsonArray sw = b.value("bBoxSW").toArray();
        const double x0 = sw[0].toDouble() * 25, y0 = sw[1].toDouble() * 25;
        const double x1 = ne[0].toDouble() * 25, y1 = ne[1].toDouble() * 25;
        SCOPED_TRACE(Sym::id2name(SymId(i)));
        // hinting at 200 pixels per em may move each edge a little
        expectRect(s.bbox(), x0, -y1, x1 - x0, y1 - y0, 0.65);
        ++compared;
    }
    // Guards against a test that passes because it compared nothing, for instance when the
    // metadata could not be read.
    EXPECT_GT(compared, 2000);
}

TEST_F(ScoreFontTest, oversizedNoteHeadsReplaceTheStandardOnes)
{
    ScoreFont* f = bravura();
    const Sym& s = f->sym(SymId::noteheadBlack);
    // The standard character is 0xE0A4, as the Gonville test shows. Code and box come from the
    // larger alternate, while the symbol id stays the same.
    EXPECT_EQ(s.code(), 0xF4BE);
    expectRect(s.bbox(), 0, -14.0, 32.9, 28.0);
    // anchors of the standard glyph stay
    expectPoint(s.stemUpSE(), 23.6, -3.36);
    expectPoint(s.stemDownNW(), 0.0, 3.36);
    expectPoint(s.cutOutNW(), 5.2, -7.5);
    expectPoint(s.cutOutSE(), 23.5, 7.4);
    // An anchor that the metadata does not give reads as the origin.
    expectPoint(s.stemUpNW(), 0.0, 0.0);
}

// Symbols keep their id but point to another character after the metadata has been applied. Code
// that needs the character has to ask the font and not the standard table.
TEST_F(ScoreFontTest, alternateGlyphs)
{
    ScoreFont* f = bravura();
    struct Row {
        SymId id;
        int code;
    };
    const Row rows[] = {
        { SymId::fourStringTabClefSerif, 0xF40D }, { SymId::sixStringTabClefSerif, 0xF40B },
        { SymId::cClefFrench, 0xF408 }, { SymId::cClefFrench20C, 0xF4BF },
        { SymId::fClefFrench, 0xF406 }, { SymId::fClef19thCentury, 0xF407 },
        { SymId::noteheadBlack, 0xF4BE }, { SymId::noteheadHalf, 0xF4BD }, { SymId::noteheadWhole, 0xF4BC },
        { SymId::noteheadDoubleWhole, 0xF4BA }, { SymId::noteheadDoubleWholeSquare, 0xF4BB },
        { SymId::noteheadDoubleWholeAlt, 0xF43F },
        { SymId::braceSmall, 0xF400 }, { SymId::braceLarge, 0xF401 }, { SymId::braceLarger, 0xF402 },
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(Sym::id2name(r.id));
        EXPECT_EQ(f->sym(r.id).code(), r.code);
        EXPECT_TRUE(f->sym(r.id).isValid());
    }
    expectRect(f->bbox(SymId::cClefFrench, 1.0), 0, -64.1, 86.3, 142.0);
    // The text form uses the replaced character too, so text and drawn symbol show the same glyph.
    EXPECT_EQ(f->toString(SymId::cClefFrench), QString::fromUcs4(U"\U0000F408"));
}

// The program carries of each metadata file the members it reads, with the
// values as published, and nothing else.
TEST_F(ScoreFontTest, embeddedMetadataHoldsThePublishedValues)
{
    const QStringList read { "engravingDefaults", "glyphsWithAlternates", "glyphsWithAnchors" };
    for (const char* font : { "bravura", "petaluma" }) {
        SCOPED_TRACE(font);
        const QJsonObject published =
            jsonFile(QString(CANTOVIA_NPM_DIR "/@vexflow-fonts/%1/metadata.json").arg(font));
        const QJsonObject embedded = jsonFile(QString(":/fonts/%1/%1_metadata.json").arg(font));
        // QJsonObject returns its keys sorted, so the list above has to stay in alphabetical
        // order.
        EXPECT_EQ(embedded.keys(), read);
        for (const QString& key : read) {
            SCOPED_TRACE(qPrintable(key));
            // Without this check, a member missing from both files would compare as equal.
            EXPECT_FALSE(published.value(key).toObject().isEmpty());
            EXPECT_EQ(embedded.value(key), published.value(key));
        }
    }
}

TEST_F(ScoreFontTest, engravingDefaultsInKeyOrder)
{
    // The list follows the sorted keys of the metadata. Some keys fill two style values, and
    // barWidth appears twice, first for the dashed and later for the thin bar line, so a caller
    // applying the entries in order ends up with the later one.
    ScoreFont* f = bravura();
    const std::vector<std::pair<Sid, double>> expected {
        { Sid::doubleBarDistance, 0.4 }, { Sid::endBarDistance, 0.4 },
        { Sid::beamDistance, 0.5 },  // spacing / thickness
        { Sid::beamWidth, 0.5 }, { Sid::bracketWidth, 0.5 },
        { Sid::barWidth, 0.16 },  // dashed bar line
        { Sid::hairpinLineWidth, 0.16 }, { Sid::ledgerLineLength, 0.4 }, { Sid::ledgerLineWidth, 0.16 },
        { Sid::lyricsLineThickness, 0.16 }, { Sid::ottavaLineWidth, 0.16 }, { Sid::pedalLineWidth, 0.16 },
        { Sid::repeatBarlineDotSeparation, 0.16 }, { Sid::voltaLineWidth, 0.16 },
        { Sid::SlurEndWidth, 0.1 }, { Sid::SlurMidWidth, 0.22 }, { Sid::staffLineWidth, 0.13 },
        { Sid::stemWidth, 0.12 }, { Sid::endBarWidth, 0.5 },
        { Sid::barWidth, 0.16 }, { Sid::doubleBarWidth, 0.16 },  // thin bar line
        { Sid::tupletBracketWidth, 0.16 },
    };
    const auto& d = f->engravingDefaults();
    // 22 entries from the table above plus the text font, which is added at the end. The fatal
    // check keeps the loop from indexing past the list.
    ASSERT_EQ(d.size(), 23u);
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        // For beamDistance the value is a ratio: with a beam thickness of 0.5 spaces, the result
        // 0.5 corresponds to a spacing of 0.25.
        EXPECT_EQ(d[i].first, expected[i].first);
        EXPECT_NEAR(d[i].second.toDouble(), expected[i].second, 1e-9);
    }
    EXPECT_EQ(d.back().first, Sid::MusicalTextFont);
    EXPECT_EQ(d.back().second.toString(), "Bravura Text");
    // The enclosure thickness is kept apart from the list, as it is not among the style values.
    EXPECT_NEAR(f->textEnclosureThickness(), 0.16, 1e-9);
}

TEST_F(ScoreFontTest, fontWithoutMetadata)
{
    ScoreFont* f = ScoreFont::fontFactory("Gonville");
    // An unknown name would silently return the fallback font, and the test would then measure
    // Bravura.
    ASSERT_NE(f, ScoreFont::fallbackFont());
    ASSERT_TRUE(f->sym(SymId::noteheadBlack).isValid());
    EXPECT_EQ(f->sym(SymId::noteheadBlack).code(), 0xE0A4);
    expectPoint(f->stemUpSE(SymId::noteheadBlack, 1.0), 0, 0);
    expectPoint(f->stemDownNW(SymId::noteheadBlack, 1.0), 0, 0);
    expectPoint(f->cutOutNW(SymId::noteheadBlack, 1.0), 0, 0);
    // The text font entry does not come from metadata, so it is present even here, whereas the
    // anchors and line widths are not.
    ASSERT_EQ(f->engravingDefaults().size(), 1u);
    EXPECT_EQ(f->engravingDefaults().front().first, Sid::MusicalTextFont);
    EXPECT_EQ(f->engravingDefaults().front().second.toString(), "Gonville Text");
    EXPECT_EQ(f->textEnclosureThickness(), 0.0);
}

TEST_F(ScoreFontTest, composedOrnaments)
{
    // Some ornaments have no character of their own and are put together from a row of other
    // symbols.
    ScoreFont* f = bravura();
    using S = SymId;
    struct Row {
        SymId id;
        size_t components;
    };
    const Row rows[] = {
        { S::ornamentPrallMordent, 4 }, { S::ornamentUpPrall, 4 }, { S::ornamentUpMordent, 5 },
        { S::ornamentPrallDown, 4 }, { S::ornamentDownMordent, 5 }, { S::ornamentPrallUp, 4 },
        { S::ornamentLinePrall, 4 },
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(Sym::id2name(r.id));
        const Sym& s = f->sym(r.id);
        EXPECT_EQ(s.components().size(), r.components);
        EXPECT_EQ(s.code(), -1);
        // A composed symbol counts as not valid although it has a box, so isValid alone does not
        // tell whether there is something to draw.
        EXPECT_FALSE(s.isValid());
        EXPECT_EQ(s.bbox(), f->bbox(s.components(), 1.0));
        EXPECT_GT(s.bbox().width(), 40.0);
        // Composed symbols carry no advance; their extent is found only in the box.
        EXPECT_EQ(s.advance(), 0.0);
    }
    EXPECT_EQ(f->sym(S::ornamentPrallMordent).components(),
              (std::vector<SymId> { S::ornamentZigZagLineNoRightEnd, S::ornamentZigZagLineNoRightEnd,
                                    S::ornamentMiddleVerticalStroke, S::ornamentZigZagLineWithRightEnd }));
    // zig-zags at 0 and 26.2, the stroke at 52.4, the end at 52.5 (metadata advances and boxes)
    expectRect(f->bbox(S::ornamentPrallMordent, 1.0), -5.2, -33.1, 98.3, 39.2, 0.7);
    // At twice the size every number doubles, and so does the permitted deviation, from 0.7 to
    // 1.4.
    expectRect(f->bbox(S::ornamentPrallMordent, 2.0), -10.4, -66.2, 196.6, 78.4, 1.4);
}

TEST_F(ScoreFontTest, spaceIsMeasuredButEmpty)
{
    ScoreFont* f = bravura();
    const Sym& s = f->sym(SymId::space);
    EXPECT_EQ(s.code(), 32);
    // A space has a character and an advance but no outline. Code that skips invalid symbols would
    // lose the gap it makes.
    EXPECT_FALSE(s.isValid());
    EXPECT_TRUE(s.bbox().isNull());
    EXPECT_GT(s.advance(), 0.0);
    EXPECT_EQ(f->advance(SymId::space, 2.0), 2 * s.advance());
}

TEST_F(ScoreFontTest, magnification)
{
    ScoreFont* f = bravura();
    const QRectF r = f->bbox(SymId::accidentalSharp, 1.0);
    // The two factors act separately, the first on x and width, the second on y and height.
    const QRectF r2 = f->bbox(SymId::accidentalSharp, QSizeF(2.0, 0.5));
    EXPECT_DOUBLE_EQ(r2.x(), r.x() * 2);
    EXPECT_DOUBLE_EQ(r2.y(), r.y() * 0.5);
    EXPECT_DOUBLE_EQ(r2.width(), r.width() * 2);
    EXPECT_DOUBLE_EQ(r2.height(), r.height() * 0.5);
    // A single factor gives exactly the same result as a size with that factor in both directions.
    EXPECT_EQ(f->bbox(SymId::accidentalSharp, 0.7), f->bbox(SymId::accidentalSharp, QSizeF(0.7, 0.7)));
    EXPECT_DOUBLE_EQ(f->advance(SymId::accidentalSharp, 3.0), 3 * f->advance(SymId::accidentalSharp, 1.0));
    // Anchors scale with the glyph: 23.6 becomes 47.2 and -3.36 becomes -6.72.
    expectPoint(f->stemUpSE(SymId::noteheadBlack, 2.0), 47.2, -6.72);
    expectPoint(f->cutOutSW(SymId::accidentalSharp, 0.5), 1.8, 11.2);
}

TEST_F(ScoreFontTest, rowsOfSymbols)
{
    ScoreFont* f = bravura();
    // An empty row gives a null rectangle and no width, so callers need no special case for it.
    EXPECT_TRUE(f->bbox(std::vector<SymId>(), 1.0).isNull());
    EXPECT_EQ(f->width(std::vector<SymId>(), 1.0), 0.0);

    const QRectF flat = f->bbox(SymId::accidentalFlat, 1.0);
    const QRectF sharp = f->bbox(SymId::accidentalSharp, 1.0);
    const double step = f->advance(SymId::accidentalFlat, 1.0);
    const QRectF row = f->bbox({ SymId::accidentalFlat, SymId::accidentalSharp }, 1.0);
    EXPECT_DOUBLE_EQ(row.left(), qMin(flat.left(), sharp.left() + step));
    // The second symbol starts at the first one's advance. The row ends at the outline of the last
    // symbol, whose own advance is not counted.
    EXPECT_DOUBLE_EQ(row.right(), step + sharp.right());
    EXPECT_DOUBLE_EQ(row.top(), qMin(flat.top(), sharp.top()));
    EXPECT_DOUBLE_EQ(row.bottom(), qMax(flat.bottom(), sharp.bottom()));
    // the width of the united box, not the sum of the advances
    EXPECT_DOUBLE_EQ(f->width({ SymId::accidentalFlat, SymId::accidentalSharp }, 2.0), 2 * row.width());
    // the x factor moves the symbols
    const QRectF wide = f->bbox({ SymId::accidentalFlat, SymId::accidentalSharp }, QSizeF(2.0, 1.0));
    EXPECT_DOUBLE_EQ(wide.right(), 2 * (step + sharp.right()));
    EXPECT_DOUBLE_EQ(wide.height(), row.height());
}

// Compares a font that has no glyphs with the fallback, once with the fallback setting on and once
// with it off.
TEST_F(ScoreFontTest, missingFontMeasuresThroughTheFallback)
{
    ScoreFont* f = orvane();
    ScoreFont* b = bravura();
    ASSERT_NE(f, b);
    // Makes sure the factory really found this font, since a failed lookup would return Bravura
    // and every comparison below would be trivially true.
    ASSERT_EQ(f->name(), "Orvane");
    EXPECT_FALSE(f->sym(SymId::accidentalSharp).isValid());
    EXPECT_TRUE(f->engravingDefaults().empty());
    {
        FallbackSwitch on(true);
        for (SymId id : { SymId::accidentalSharp, SymId::noteheadBlack, SymId::gClef, SymId::cClefFrench }) {
            SCOPED_TRACE(Sym::id2name(id));
            // The question is answered for each symbol: it is true when the setting is on, this is
            // not the fallback itself and its own record is not valid.
            EXPECT_TRUE(f->useFallbackFont(id));
            EXPECT_EQ(f->bbox(id, QSizeF(1.5, 0.5)), b->bbox(id, QSizeF(1.5, 0.5)));
            EXPECT_EQ(f->advance(id, 1.5), b->advance(id, 1.5));
        }
        EXPECT_EQ(f->stemUpSE(SymId::noteheadBlack, 1.0), b->stemUpSE(SymId::noteheadBlack, 1.0));
        EXPECT_EQ(f->cutOutNE(SymId::accidentalSharp, 1.0), b->cutOutNE(SymId::accidentalSharp, 1.0));
        // The space in the middle has no box but moves the sharp to the right, so this also covers
        // the advance taken from the fallback.
        EXPECT_EQ(f->width({ SymId::accidentalFlat, SymId::space, SymId::accidentalSharp }, 1.0),
                  b->width({ SymId::accidentalFlat, SymId::space, SymId::accidentalSharp }, 1.0));
        // composed and space records are never valid: the fallback's own records answer
        EXPECT_EQ(f->bbox(SymId::ornamentPrallMordent, 1.0), b->sym(SymId::ornamentPrallMordent).bbox());
        EXPECT_EQ(f->advance(SymId::space, 1.0), b->sym(SymId::space).advance());
        // the fallback font never hands over to itself
        EXPECT_FALSE(b->useFallbackFont(SymId::ornamentPrallMordent));
        // The fallback answers from its own record even if that is not valid, which keeps the
        // lookup from going round in circles.
        EXPECT_EQ(b->advance(SymId::ornamentPrallMordent, 1.0), 0.0);
        EXPECT_TRUE(b->bbox(SymId::lastSym, 1.0).isNull());
        EXPECT_TRUE(b->bbox(SymId::noSym, 1.0).isNull());
    }
    {
        FallbackSwitch off(false);
        for (SymId id : { SymId::accidentalSharp, SymId::noteheadBlack, SymId::space }) {
            SCOPED_TRACE(Sym::id2name(id));
            EXPECT_FALSE(f->useFallbackFont(id));
            // With the setting off, a missing glyph measures as nothing instead of failing.
            EXPECT_TRUE(f->bbox(id, 1.0).isNull());
            EXPECT_EQ(f->advance(id, 1.0), 0.0);
        }
        expectPoint(f->stemUpSE(SymId::noteheadBlack, 1.0), 0, 0);
    }
    // the standard character stands in for a glyph the font lacks
    EXPECT_EQ(f->toString(SymId::accidentalSharp), QString(QChar(0xE262)));
}

TEST_F(ScoreFontTest, copyIsAnUnloadedDescription)
{
    // Copying takes over the name and the symbol records, but neither the glyph cache nor the
    // engraving defaults.
    const ScoreFont copy(*bravura());
    EXPECT_EQ(copy.name(), "Bravura");
    EXPECT_EQ(copy.sym(SymId::noteheadBlack).code(), 0xF4BE);
    EXPECT_EQ(copy.glyphCache(), nullptr);
    EXPECT_TRUE(copy.engravingDefaults().empty());

    ScoreFont missing("Missing", "Missing", ":/fonts/missing/", "Missing.otf");
    // A font file that can't be opened leaves the object usable: there is no cache, and symbols
    // report -1, the code also used for composed symbols.
    missing.load();
    EXPECT_EQ(missing.glyphCache(), nullptr);
    EXPECT_EQ(missing.sym(SymId::accidentalSharp).code(), -1);
}

}  // namespace tst_scorefont
