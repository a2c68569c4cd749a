/*
 * Checks articulations, fermatas, breaths, bends, images and brackets, both in what they report
 * about themselves and in what the file keeps of them. The round trips share one path: values are
 * set on an element, it is written to text, and the text is read into a fresh element on the same
 * score. Its fields are compared and it is written once more. The second text must equal the
 * first, so a written value that gets lost on reading shows up even without a check of its own.
 * The other tests run tables of symbols or types through the query methods.
 */
#include <gtest/gtest.h>

#include "marks/articulation.h"
#include "marks/bend.h"
#include "marks/bracket.h"
#include "marks/breath.h"
#include "marks/fermata.h"
#include "marks/image.h"
#include "libcanzo/roundtrip.h"
#include "symbols/scorefont.h"
#include "symbols/sym.h"
#include "libcanzo/testelement.h"

namespace tst_marks {

using namespace Cv;

class MarksTest : public CvTest::ElementTestBase
{
};

TEST_F(MarksTest, OrnamentsAreTheSeventeenSymbols)
{
    // Membership is a fixed set and does not follow from the name: brassMuteClosed belongs to it,
    // while ornamentHaydn below does not.
    const char* const ornaments[] = {
        "brassMuteClosed", "ornamentMordent", "ornamentPrecompMordentUpperPrefix", "ornamentPrecompSlide",
        "ornamentShortTrill", "ornamentTremblement", "ornamentTrill", "ornamentTurn", "ornamentTurnInverted",
        "ornamentTurnSlash", "ornamentPrallMordent", "ornamentUpPrall", "ornamentUpMordent", "ornamentPrallDown",
        "ornamentDownMordent", "ornamentPrallUp", "ornamentLinePrall",
    };
    for (const char* n : ornaments) {
        const SymId id = Sym::name2id(n);
        // Separates a misspelt name, which gives noSym, from a wrong answer of isOrnament().
        ASSERT_NE(id, SymId::noSym) << n;
        EXPECT_TRUE(Articulation(id, score.get()).isOrnament()) << n;
    }
    for (const char* n : { "articStaccatoAbove", "brassMuteOpen", "ornamentHaydn", "fermataAbove" }) {
        EXPECT_FALSE(Articulation(Sym::name2id(n), score.get()).isOrnament()) << n;
    }
}

TEST_F(MarksTest, ArticulationFamilies)
{
    // In these rows isDouble goes with two of the four families at once, as in tenuto with
    // staccato. Only a plain staccato or tenuto lies close to the note; the two combined do not.
    // Staccatissimo has a playing name but belongs to none of the families, and "---" is the name
    // of a symbol that has no playing name. Above and below variants are mixed, as the side must
    // not matter.
    const struct { const char* sym; bool staccato, tenuto, accent, marcato, isDouble, close; const char* play; } rows[] = {
        { "articStaccatoAbove",         true,  false, false, false, false, true,  "staccato" },
        { "articTenutoBelow",           false, true,  false, false, false, true,  "tenuto" },
        { "articAccentAbove",           false, false, true,  false, false, false, "sforzato" },
        { "articMarcatoBelow",          false, false, false, true,  false, false, "marcato" },
        { "articTenutoStaccatoAbove",   true,  true,  false, false, true,  false, "portato" },
        { "articAccentStaccatoBelow",   true,  false, true,  false, true,  false, "sforzatoStaccato" },
        { "articMarcatoTenutoAbove",    false, true,  false, true,  true,  false, "marcatoTenuto" },
        { "articStaccatissimoAbove",    false, false, false, false, false, false, "staccatissimo" },
        { "articSoftAccentAbove",       false, false, false, false, false, false, "---" },
        { "brassMuteClosed",            false, false, false, false, false, false, "closed" },
        { "stringsHarmonic",            false, false, false, false, false, false, "harmonic" },
        { "ornamentTrill",              false, false, false, false, false, false, "---" },
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.sym);
        Articulation a(Sym::name2id(r.sym), score.get());
        EXPECT_EQ(a.isStaccato(), r.staccato);
        EXPECT_EQ(a.isTenuto(), r.tenuto);
        EXPECT_EQ(a.isAccent(), r.accent);
        EXPECT_EQ(a.isMarcato(), r.marcato);
        EXPECT_EQ(a.isDouble(), r.isDouble);
        EXPECT_EQ(a.layoutCloseToNote(), r.close);
        EXPECT_EQ(a.articulationName(), r.play);
    }
}

TEST_F(MarksTest, SetUpChoosesTheVariant)
{
    Articulation a(SymId::articStaccatoAbove, score.get());
    a.setUp(false);
    EXPECT_FALSE(a.up());
    // The direction swaps the symbol for its partner on the other side, so symId() changes along
    // with up().
    EXPECT_EQ(a.symId(), SymId::articStaccatoBelow);
    a.setUp(true);
    EXPECT_EQ(a.symId(), SymId::articStaccatoAbove);
    Articulation t(SymId::ornamentTrill, score.get());
    t.setUp(false);
    // The trill has no above and below pair, so its symbol stays the same.
    EXPECT_EQ(t.symId(), SymId::ornamentTrill);
    EXPECT_EQ(a.chordRest(), nullptr);
}

TEST_F(MarksTest, ArticulationRoundTrip)
{
    Articulation a(SymId::articAccentBelow, score.get());
    // Direction travels in the QVariant as its own type, while the anchor and the ornament style
    // go in as int.
    a.setProperty(Pid::DIRECTION, QVariant::fromValue(Direction::DOWN));
    a.setProperty(Pid::ARTICULATION_ANCHOR, int(ArticulationAnchor::BOTTOM_CHORD));
    a.setProperty(Pid::ORNAMENT_STYLE, int(Canzo::OrnamentStyle::BAROQUE));
    a.setProperty(Pid::PLAY, false);
    a.setChannelName("mute");
    const QString xml = CvTest::writeElement(a);
    // The symbol is stored by name, so files do not depend on the numeric values of SymId.
    EXPECT_TRUE(xml.contains("<subtype>articAccentBelow</subtype>")) << qPrintable(xml);

    Articulation r(score.get());
    CvTest::readElement(r, xml);
    EXPECT_EQ(r.symId(), SymId::articAccentBelow);
    EXPECT_EQ(r.direction(), Direction::DOWN);
    EXPECT_EQ(r.anchor(), ArticulationAnchor::BOTTOM_CHORD);
    EXPECT_EQ(r.ornamentStyle(), Canzo::OrnamentStyle::BAROQUE);
    EXPECT_FALSE(r.playArticulation());
    EXPECT_EQ(r.channelName(), "mute");
    EXPECT_EQ(CvTest::writeElement(r), xml);
}

TEST_F(MarksTest, FermataRoundTrip)
{
    Fermata f(SymId::fermataLongBelow, score.get());
    // Placement is a value of its own beside the symbol, even though the symbol is already a below
    // variant. Both are checked after reading.
    f.setPlacement(Placement::BELOW);
    f.setTimeStretch(2.5);
    f.setPlay(false);
    const QString xml = CvTest::writeElement(f);
    Fermata r(score.get());
    CvTest::readElement(r, xml);
    EXPECT_EQ(r.symId(), SymId::fermataLongBelow);
    EXPECT_EQ(r.timeStretch(), 2.5);
    EXPECT_FALSE(r.play());
    EXPECT_EQ(r.placement(), Placement::BELOW);
    EXPECT_EQ(CvTest::writeElement(r), xml) << qPrintable(xml);
}

TEST_F(MarksTest, BreathListAndRoundTrip)
{
    ASSERT_EQ(Breath::breathList.size(), 9u);
    int caesuras = 0;
    for (const BreathType& b : Breath::breathList) {
        // Caesuras come with a pause of 2.0 and the other breath marks with none.
        EXPECT_EQ(b.pause, b.isCaesura ? 2.0 : 0.0);
        Breath br(score.get());
        br.setSymId(b.id);
        EXPECT_EQ(br.isCaesura(), b.isCaesura);
        // The bool adds 1 for each caesura, so five of the nine entries are caesuras.
        caesuras += b.isCaesura;
    }
    EXPECT_EQ(caesuras, 5);
    Breath other(score.get());
    // A symbol outside the list is accepted and simply counts as no caesura.
    other.setSymId(SymId::fermataAbove);
    EXPECT_FALSE(other.isCaesura());

    Breath b(score.get());
    b.setSymId(SymId::caesuraCurved);
    // The value differs from the 2.0 listed for caesuras, so it can only come from the file after
    // reading.
    b.setPause(1.5);
    const QString xml = CvTest::writeElement(b);
    Breath r(score.get());
    CvTest::readElement(r, xml);
    EXPECT_EQ(r.symId(), SymId::caesuraCurved);
    EXPECT_EQ(r.pause(), 1.5);
    EXPECT_EQ(CvTest::writeElement(r), xml) << qPrintable(xml);
}

TEST_F(MarksTest, BendPointsRoundTrip)
{
    // The third argument defaults to false and takes part in the comparison. Without that, the
    // check of the points below would miss a lost flag.
    EXPECT_EQ(PitchValue(0, 100), PitchValue(0, 100, false));
    EXPECT_NE(PitchValue(0, 100), PitchValue(0, 100, true));

    Bend b(score.get());
    // points() gives access to the bend's own list, so the assignment replaces its content. A
    // negative pitch and a point with the flag set are included so that both go through the file.
    b.points() = { { 0, 0 }, { 15, 100 }, { 60, -50, true } };
    b.setProperty(Pid::PLAY, false);
    const QString xml = CvTest::writeElement(b);
    Bend r(score.get());
    CvTest::readElement(r, xml);
    EXPECT_EQ(r.points(), b.points());
    EXPECT_FALSE(r.playBend());
    EXPECT_EQ(CvTest::writeElement(r), xml) << qPrintable(xml);
}

TEST_F(MarksTest, ImageSizeUnitsAndRoundTrip)
{
    Image i(score.get());
    i.setSize(QSizeF(10, 5));
    i.setProperty(Pid::SIZE_IS_SPATIUM, false);
    // Millimetres per spatium. Switching the unit converts the stored numbers and keeps the actual
    // size: at 2 mm to the spatium a width of 10 would become 20, and switching back gives 10
    // again.
    const double mmPerSp = spatium() / DPMM;
    EXPECT_NEAR(i.size().width(), 10 * mmPerSp, 1e-9);
    i.setProperty(Pid::SIZE_IS_SPATIUM, true);
    EXPECT_NEAR(i.size().width(), 10, 1e-9);

    i.setStorePath("abc123.png");
    i.setProperty(Pid::LOCK_ASPECT_RATIO, false);
    i.setProperty(Pid::AUTO_SCALE, true);
    i.setProperty(Pid::SIZE_IS_SPATIUM, false);
    const QString xml = CvTest::writeElement(i);
    Image r(score.get());
    CvTest::readElement(r, xml);
    EXPECT_EQ(r.storePath(), "abc123.png");
    EXPECT_FALSE(r.sizeIsSpatium());
    EXPECT_TRUE(r.autoScale());
    EXPECT_FALSE(r.lockAspectRatio());
    // The tolerance is wider than above because the size has gone through decimal text.
    EXPECT_NEAR(r.size().width(), i.size().width(), 1e-4);
    EXPECT_EQ(CvTest::writeElement(r), xml) << qPrintable(xml);
}

TEST_F(MarksTest, BracketNamesWidthsAndBraceSizes)
{
    // A negative width marks the type whose width is not checked; the loop leaves it after the
    // name.
    const struct { BracketType t; const char* name; double widthSp; } rows[] = {
        { BracketType::NORMAL, "Normal", 0.44 },
        { BracketType::BRACE, "Brace", 2.0 },
        { BracketType::SQUARE, "Square", 0.44 },
        { BracketType::LINE, "Line", 0.18 },
        { BracketType::NO_BRACKET, "NoBracket", -1 },
    };
    for (const auto& r : rows) {
        EXPECT_STREQ(Bracket::bracketTypeName(r.t), r.name);
        if (r.widthSp < 0) {
            continue;
        }
        // The bracket refers to this item, so the item is declared first and thereby destroyed
        // last.
        BracketItem bi(score.get(), r.t, 2);
        Bracket b(score.get());
        b.setBracketItem(&bi);
        EXPECT_NEAR(b.width(), r.widthSp * spatium(), 1e-9) << r.name;
        // The width must not follow the height: even at 14 spatiums the brace stays 2 spatiums
        // wide.
        b.setHeight(14 * spatium());
        EXPECT_NEAR(b.width(), r.widthSp * spatium(), 1e-9) << r.name;
    }
    EXPECT_STREQ(Bracket::bracketTypeName(BracketType(int(255 - 256))), "NoBracket");

    // Bravura has the optical sizes of the brace
    score->setScoreFont(ScoreFont::fontFactory("Bravura"));
    BracketItem brace(score.get(), BracketType::BRACE, 2);
    Bracket b(score.get());
    b.setBracketItem(&brace);
    // The brace symbol depends on the number of staves spanned. setStaffSpan() takes the first and
    // last staff, so three staves are 0 to 2 and give braceLarge.
    const struct { int staves; SymId sym; } sizes[] = {
        { 1, SymId::braceSmall }, { 2, SymId::brace }, { 3, SymId::braceLarge }, { 5, SymId::braceLarger },
    };
    for (const auto& s : sizes) {
        b.setStaffSpan(0, s.staves - 1);
        EXPECT_EQ(b.braceSymbol(), s.sym) << s.staves;
    }
    // a font without them keeps its own brace for every span
    score->setScoreFont(ScoreFont::fontFactory("Orvane"));
    // Confirms that this font lacks the small brace; otherwise the loop below would not exercise
    // the fallback.
    ASSERT_FALSE(score->scoreFont()->sym(SymId::braceSmall).isValid());
    for (const auto& s : sizes) {
        // The span is set again after the font change, so each symbol is chosen with the new font.
        b.setStaffSpan(0, s.staves - 1);
        EXPECT_EQ(b.braceSymbol(), SymId::brace) << s.staves;
    }
    EXPECT_EQ(b.getProperty(Pid::SYSTEM_BRACKET).toInt(), int(BracketType::BRACE));
}

}  // namespace tst_marks
