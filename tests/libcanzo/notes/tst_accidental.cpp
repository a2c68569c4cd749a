/*
 * Checks accidentals from their static table through properties, layout, drawing and dropping to
 * their XML form. The table tests compare enumerator numbers, symbol names and pitch values in
 * both directions, because files store the symbol names and properties carry the numbers. The
 * layout tests choose a score font first and then work out the expected glyph positions from that
 * font's own boxes and advances. Undoable edits run between begin and end, and recorded tells how
 * many changes the open command holds.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QMetaEnum>
#include <QPainter>

#include "notes/accidental.h"
#include "edit/editdata.h"
#include "marks/icon.h"
#include "libcanzo/roundtrip.h"
#include "symbols/scorefont.h"
#include "model/staff.h"
#include "style/stafftype.h"
#include "symbols/sym.h"
#include "libcanzo/testelement.h"

namespace tst_accidental {

using namespace Cv;

using AT = AccidentalType;

// A parent standing for a note: its magnification and its fixed flag.
class FakeNote : public CvTest::TestElement
{
public:
    // Reports the type NOTE, but is not a Note object, so it serves only where the accidental uses
    // the general Element interface.
    explicit FakeNote(Score* s) : TestElement(s, ElementType::NOTE) {}
    QVariant getProperty(Pid id) const override
    {
        // Only the fixed flag is answered here; every other property goes to the base class.
        return id == Pid::FIXED ? QVariant(fixed) : TestElement::getProperty(id);
    }
    // Tests set this directly, and it has to be set before the accidental's layout asks for it.
    bool fixed = false;
};

// An icon that reports its deletion.
class TrackedIcon : public Icon
{
public:
    // The flag belongs to the test and must outlive the icon, because the destructor writes
    // through the pointer.
    TrackedIcon(Score* s, int type, bool* deleted) : Icon(s), _deleted(deleted) { setIconType(type); }
    ~TrackedIcon() override { *_deleted = true; }

private:
    bool* _deleted;
};

class AccidentalTest : public CvTest::ElementTestBase
{
protected:
    // Makes an accidental without a parent and does no layout, so it has no glyphs until the test
    // calls layout.
    std::unique_ptr<Accidental> make(AT t, AccidentalBracket b = AccidentalBracket::NONE)
    {
        std::unique_ptr<Accidental> a(new Accidental(score.get()));
        a->setAccidentalType(t);
        a->setBracket(b);
        return a;
    }

    // Begins with default values, so whatever the XML leaves out shows up as a default.
    std::unique_ptr<Accidental> readFrom(const QString& xml)
    {
        std::unique_ptr<Accidental> a(new Accidental(score.get()));
        readInto(*a, xml);
        return a;
    }

    // Keeps the fields that the accidental already has, which lets a test see what reading leaves
    // alone.
    static void readInto(Accidental& a, const QString& xml)
    {
        XmlReader e(xml.toUtf8(), "test");
        // Moves the reader onto the outer tag; read then goes through the tags inside it.
        e.readNextStartElement();
        a.read(e);
    }

    // Must come before layout, since glyph boxes and advances belong to the font.
    void useFont(const char* name) { score->setScoreFont(ScoreFont::fontFactory(name)); }

    // the font box of a symbol at the accidental's scale, moved right by x
    QRectF box(const Accidental& a, SymId s, double x = 0.0) const
    {
        // The scale comes from the accidental itself, so this does not show a wrong magnification;
        // that has a test of its own.
        return score->scoreFont()->bbox(s, a.magS()).translated(x, 0.0);
    }
    // The distance to the next glyph's origin, which is not the same as the width of the glyph's
    // box.
    double advance(const Accidental& a, SymId s) const { return score->scoreFont()->advance(s, a.magS()); }
};

// The table lookups by name need the engine's symbol names.
class AccidentalTable : public CvTest::ElementTestBase
{
};

// Names in glyph order with a space between them, so one comparison covers both the symbols and
// their order.
std::string glyphNames(const Accidental& a)
{
    std::string s;
    for (const SymElement& e : a.glyphs()) {
        s += std::string(s.empty() ? "" : " ") + Sym::id2name(e.sym);
    }
    return s;
}

// Positions are sums of floating-point values, so each side is compared with a small tolerance.
void expectRect(const QRectF& actual, const QRectF& expected)
{
    EXPECT_NEAR(actual.left(), expected.left(), 1e-9);
    EXPECT_NEAR(actual.top(), expected.top(), 1e-9);
    EXPECT_NEAR(actual.width(), expected.width(), 1e-9);
    EXPECT_NEAR(actual.height(), expected.height(), 1e-9);
}

// Counts every pixel that is not fully transparent, so the image must be filled with transparency
// before drawing.
int inkedPixels(const QImage& img)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            n += qAlpha(img.pixel(x, y)) != 0;
        }
    }
    return n;
}

// ---------------------------------------------------------------------------
// the table
// ---------------------------------------------------------------------------

TEST_F(AccidentalTable, Rows)
{
    // A sample of the table with the first and last row and both ends of some groups. The
    // alteration counts semitones and the cents are a separate offset: FLAT_ARROW_UP has
    // alteration 0 and -50 cents.
    struct Row {
        int value;
        const char* enumerator;
        const char* symbol;
        int alteration;
        int cents;
    };
    const Row rows[] = {
        { 0, "NONE", "noSym", 0, 0 },
        { 1, "FLAT", "accidentalFlat", -1, 0 },
        { 2, "NATURAL", "accidentalNatural", 0, 0 },
        { 4, "SHARP2", "accidentalDoubleSharp", 2, 0 },
        { 7, "FLAT3", "accidentalTripleFlat", -3, 0 },
        { 10, "SHARP_SHARP", "accidentalSharpSharp", 2, 0 },
        { 11, "FLAT_ARROW_UP", "accidentalQuarterToneFlatArrowUp", 0, -50 },
        { 86, "SORI", "accidentalSori", 0, 33 },
        { 87, "KORON", "accidentalKoron", 0, -67 },
        { 102, "SIX_TWELFTH_FLAT", "accidentalWyschnegradsky6TwelfthsFlat", -1, 0 },
        { 103, "SIX_TWELFTH_SHARP", "accidentalWyschnegradsky6TwelfthsSharp", 1, 0 },
        { 110, "SAGITTAL_5V7KD", "accSagittal5v7KleismaDown", 0, -5 },
        { 135, "SAGITTAL_SHARP", "accSagittalSharp", 0, 113 },
    };
    // The enumerator's number is the row's index, so the table and the enumeration must have the
    // same length. 136 rows mean that 135 is the last valid index.
    ASSERT_EQ(Accidental::accList.size(), 136u);
    ASSERT_EQ(int(AT::END), 136);
    const QMetaEnum me = QMetaEnum::fromType<AccidentalType>();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.enumerator);
        const AT t = AT(r.value);
        // Ties each name to its number; an enumerator inserted in the middle would shift all the
        // later ones and fail here.
        EXPECT_STREQ(me.valueToKey(r.value), r.enumerator);
        EXPECT_EQ(me.keyToValue(r.enumerator), r.value);
        EXPECT_STREQ(Accidental::subtype2name(t), r.symbol);
        EXPECT_EQ(Accidental::subtype2symbol(t), Sym::name2id(r.symbol));
        EXPECT_EQ(int(Accidental::subtype2value(t)), r.alteration);
        EXPECT_EQ(Accidental::accList[size_t(r.value)].centOffset, r.cents);
    }
}

// Only the plain signs and the two Wyschnegradsky half tones alter the pitch, and
// the plain signs carry no cents.
TEST_F(AccidentalTable, AlterationsAndCents)
{
    for (int i = 0; i < int(AT::END); ++i) {
        SCOPED_TRACE(i);
        const Accidental::Acc& a = Accidental::accList[size_t(i)];
        // Rows 0 to 10 may alter the pitch but have no cents. Later rows may have cents but no
        // alteration, except 102 and 103.
        if (i <= 10) {
            EXPECT_EQ(a.centOffset, 0);
        } else if (i != 102 && i != 103) {
            EXPECT_EQ(a.offset, AccidentalVal::NATURAL);
        }
        if (i > 0) {
            EXPECT_NE(a.sym, SymId::noSym);
        }
    }
}

// Types beyond the table read as NONE instead of reading past it.
TEST_F(AccidentalTable, OutOfRangeTypes)
{
    // 136 is the first number past the last row.
    for (int v : { 136, 200, 255 }) {
        SCOPED_TRACE(v);
        EXPECT_EQ(Accidental::subtype2symbol(AT(v)), SymId::noSym);
        EXPECT_STREQ(Accidental::subtype2name(AT(v)), "noSym");
        EXPECT_EQ(Accidental::subtype2value(AT(v)), AccidentalVal::NATURAL);
    }
}

TEST_F(AccidentalTable, NameToSubtype)
{
    const std::pair<const char*, AT> cases[] = {
        { "accidentalNatural", AT::NATURAL },
        { "accidentalFlat", AT::FLAT },
        { "accidentalSori", AT::SORI },
        { "accSagittalSharp", AT::SAGITTAL_SHARP },   // last row
        { "noSym", AT::NONE },
        { "", AT::NONE },
        { "sharp", AT::NONE },                        // an old word: not looked at
        { "accidentalsharp", AT::NONE },              // names are case-sensitive
        { "gClef", AT::NONE },                        // a symbol that no row uses
        { "accidentalSharpParens", AT::NONE },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        EXPECT_EQ(Accidental::name2subtype(c.first), c.second);
    }
    // every row is found again by its name
    for (int i = 0; i < int(AT::END); ++i) {
        // Works only while no two rows share a symbol; with a duplicate, one of the two would come
        // back as the other type.
        SCOPED_TRACE(i);
        EXPECT_EQ(Accidental::name2subtype(Accidental::subtype2name(AT(i))), AT(i));
    }
}

// A value of 0 gives NONE, not AT::NATURAL. Both have alteration 0, so value to type and back
// keeps the value, but type to value and back may lose the type.
TEST_F(AccidentalTable, ValueToSubtype)
{
    const std::pair<AccidentalVal, AT> cases[] = {
        { AccidentalVal::FLAT3, AT::FLAT3 }, { AccidentalVal::FLAT2, AT::FLAT2 },
        { AccidentalVal::FLAT, AT::FLAT },   { AccidentalVal::NATURAL, AT::NONE },
        { AccidentalVal::SHARP, AT::SHARP }, { AccidentalVal::SHARP2, AT::SHARP2 },
        { AccidentalVal::SHARP3, AT::SHARP3 },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Accidental::value2subtype(c.first), c.second) << int(c.first);
        if (c.second != AT::NONE) {
            EXPECT_EQ(Accidental::subtype2value(c.second), c.first);
        }
    }
    // outside -3..3: a diagnostic and NONE
    EXPECT_EQ(Accidental::value2subtype(AccidentalVal(4)), AT::NONE);
    EXPECT_EQ(Accidental::value2subtype(AccidentalVal(-5)), AT::NONE);
}

// Several symbols may share a value: two single sharps count as SHARP2, just as a double sharp
// does. Koron gives NATURAL because its -67 cents are not part of this value, and so does a symbol
// that no row uses.
TEST_F(AccidentalTable, SymbolToValue)
{
    const std::pair<SymId, AccidentalVal> cases[] = {
        { SymId::accidentalWyschnegradsky6TwelfthsSharp, AccidentalVal::SHARP },
        { SymId::accidentalWyschnegradsky6TwelfthsFlat, AccidentalVal::FLAT },
        { SymId::accidentalKoron, AccidentalVal::NATURAL },
        { SymId::accidentalTripleFlat, AccidentalVal::FLAT3 },
        { SymId::accidentalNaturalSharp, AccidentalVal::SHARP },
        { SymId::accidentalSharpSharp, AccidentalVal::SHARP2 },
        { SymId::gClef, AccidentalVal::NATURAL },
        { SymId::noSym, AccidentalVal::NATURAL },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sym2accidentalVal(c.first), c.second) << Sym::id2name(c.first);
    }
}

// ---------------------------------------------------------------------------
// names and properties
// ---------------------------------------------------------------------------

TEST_F(AccidentalTest, UserNames)
{
    const std::pair<AT, const char*> cases[] = {
        { AT::FLAT, "Flat" },
        { AT::SHARP2, "Double sharp" },
        { AT::FLAT_ARROW_UP, "Quarter-tone flat" },
        { AT::SORI, "Sori (quarter tone sharp)" },
        { AT::SIX_TWELFTH_FLAT, "1/2 tone flat (Wyschnegradsky)" },
        { AT::NONE, "No symbol" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.second);
        auto a = make(c.first);
        EXPECT_EQ(a->subtypeUserName(), c.second);
        EXPECT_EQ(a->propertyUserValue(Pid::ACCIDENTAL_TYPE), c.second);
    }
    auto a = make(AT::SHARP);
    // The element's name, a colon and the user name of the type.
    EXPECT_EQ(a->accessibleInfo(), "Accidental: Sharp");
    EXPECT_EQ(a->subtypeName(), "accidentalSharp");
    EXPECT_EQ(a->subtype(), 3);
    a->setSubtype("accidentalKoron");
    EXPECT_EQ(a->accidentalType(), AT::KORON);
    // An unknown name does not keep the earlier KORON but sets NONE.
    a->setSubtype("nonsense");
    EXPECT_EQ(a->accidentalType(), AT::NONE);
}

TEST_F(AccidentalTest, Properties)
{
    Accidental a(score.get());
    EXPECT_EQ(a.type(), ElementType::ACCIDENTAL);
    EXPECT_TRUE(a.isMovable());
    EXPECT_EQ(a.parent(), nullptr);
    // A new accidental must agree with the defaults; writing can then leave out whatever still has
    // its default.
    for (Pid id : { Pid::SMALL, Pid::ACCIDENTAL_BRACKET, Pid::ACCIDENTAL_TYPE, Pid::ROLE }) {
        EXPECT_EQ(a.getProperty(id), a.propertyDefault(id)) << propertyName(id);
    }
    // QStringRef only refers to the string, so the string needs a variable that lives longer than
    // the call.
    const QString subtype("subtype");
    EXPECT_EQ(a.propertyId(QStringRef(&subtype)), Pid::ACCIDENTAL_TYPE);

    EXPECT_TRUE(a.setProperty(Pid::ACCIDENTAL_TYPE, int(AT::SHARP3)));
    // Properties carry the brackets as numbers: 0 none, 1 parenthesis, 2 bracket, 3 brace.
    EXPECT_TRUE(a.setProperty(Pid::ACCIDENTAL_BRACKET, 2));
    EXPECT_TRUE(a.setProperty(Pid::SMALL, true));
    EXPECT_EQ(a.accidentalType(), AT::SHARP3);
    EXPECT_EQ(a.bracket(), AccidentalBracket::BRACKET);
    EXPECT_TRUE(a.small());
    EXPECT_EQ(a.getProperty(Pid::ACCIDENTAL_TYPE).toInt(), 6);
    EXPECT_EQ(a.getProperty(Pid::ACCIDENTAL_BRACKET).toInt(), 2);

    // numbers that no type or bracket kind has are not stored
    a.setProperty(Pid::ACCIDENTAL_TYPE, 136);
    EXPECT_EQ(a.accidentalType(), AT::NONE);
    a.setProperty(Pid::ACCIDENTAL_BRACKET, 9);
    EXPECT_EQ(a.bracket(), AccidentalBracket::NONE);
}

// The role travels as an AccidentalRole; other values convert, or give automatic.
TEST_F(AccidentalTest, RoleProperty)
{
    const std::pair<QVariant, AccidentalRole> cases[] = {
        { QVariant::fromValue(AccidentalRole::USER), AccidentalRole::USER },
        { QVariant::fromValue(AccidentalRole::AUTO), AccidentalRole::AUTO },
        { QVariant(1), AccidentalRole::USER },
        { QVariant(QString("1")), AccidentalRole::USER },
        { QVariant(QString("user")), AccidentalRole::AUTO },
        { QVariant(), AccidentalRole::AUTO },
        { QVariant(7), AccidentalRole::AUTO },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first.toString().toStdString());
        Accidental a(score.get());
        a.setRole(AccidentalRole::USER);
        // Starts from the opposite of the expected role: for USER, 1 - 1 = 0 is AUTO. A
        // setProperty that did nothing would therefore fail in every case.
        a.setRole(AccidentalRole(1 - int(c.second)));
        // Reports success even when the value cannot be converted and the role falls back to
        // automatic.
        EXPECT_TRUE(a.setProperty(Pid::ROLE, c.first));
        EXPECT_EQ(a.role(), c.second);
        const QVariant v = a.getProperty(Pid::ROLE);
        // The variant must hold the enumeration itself; a plain int would convert to the same role
        // but have another type.
        EXPECT_EQ(v.userType(), qMetaTypeId<AccidentalRole>());
        EXPECT_EQ(v.value<AccidentalRole>(), c.second);
    }
    // The registered type name includes the namespace, so lookups by name must spell it that way.
    EXPECT_STREQ(QMetaType::typeName(qMetaTypeId<AccidentalRole>()), "Cv::AccidentalRole");
}

TEST_F(AccidentalTest, CloneCopiesFieldsAndGlyphs)
{
    useFont("Bravura");
    auto a = make(AT::FLAT, AccidentalBracket::BRACE);
    a->setRole(AccidentalRole::USER);
    a->setSmall(true);
    a->setColor(Qt::red);
    // Gives the original glyphs and a box, so there is something to copy. The clone is not laid
    // out, and its glyphs must therefore come from the copy.
    a->layout();
    std::unique_ptr<Accidental> c(a->clone());
    EXPECT_EQ(c->accidentalType(), AT::FLAT);
    EXPECT_EQ(c->bracket(), AccidentalBracket::BRACE);
    EXPECT_EQ(c->role(), AccidentalRole::USER);
    EXPECT_TRUE(c->small());
    EXPECT_EQ(c->color(), QColor(Qt::red));
    EXPECT_EQ(glyphNames(*c), glyphNames(*a));
    EXPECT_EQ(c->bbox(), a->bbox());
}

// ---------------------------------------------------------------------------
// layout and drawing
// ---------------------------------------------------------------------------

// Signs without an enclosure: one glyph at the origin.
TEST_F(AccidentalTest, SingleGlyphLayout)
{
    useFont("Bravura");
    const std::tuple<AT, AccidentalBracket, SymId> cases[] = {
        { AT::SHARP, AccidentalBracket::NONE, SymId::accidentalSharp },
        { AT::SORI, AccidentalBracket::NONE, SymId::accidentalSori },
        { AT::SAGITTAL_SHARP, AccidentalBracket::NONE, SymId::accSagittalSharp },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Sym::id2name(std::get<2>(c)));
        auto a = make(std::get<0>(c), std::get<1>(c));
        a->layout();
        ASSERT_EQ(a->glyphs().size(), 1u);
        EXPECT_EQ(a->glyphs()[0].sym, std::get<2>(c));
        EXPECT_EQ(a->glyphs()[0].x, 0.0);
        EXPECT_EQ(a->glyphs()[0].y, 0.0);
        // Without this a symbol missing from the font would pass, since two empty boxes compare
        // equal.
        ASSERT_FALSE(a->bbox().isEmpty());
        expectRect(a->bbox(), box(*a, std::get<2>(c)));
    }
}

// Enclosures that the font has no single glyph for: left glyph, sign and right glyph,
// separated by the padding; braces are drawn 0.4 spaces lower, but the box stays unmoved.
TEST_F(AccidentalTest, MultiGlyphLayout)
{
    struct Case {
        const char* font;
        AT type;
        AccidentalBracket bracket;
        SymId left, main, right;
        double dy;   // spaces
    };
    // Covers three ways to end up with separate glyphs: a parenthesised sign, a type without any
    // parenthesised glyph, and brackets or braces, in more than one font.
    const Case cases[] = {
        // no score font has a code for the parenthesised glyphs
        { "Gonville", AT::SHARP, AccidentalBracket::PARENTHESIS, SymId::accidentalParensLeft,
          SymId::accidentalSharp, SymId::accidentalParensRight, 0.0 },
        { "Bravura", AT::FLAT2, AccidentalBracket::PARENTHESIS, SymId::accidentalParensLeft,
          SymId::accidentalDoubleFlat, SymId::accidentalParensRight, 0.0 },
        // only types 1 to 5 have parenthesised glyphs
        { "Bravura", AT::FLAT_ARROW_UP, AccidentalBracket::PARENTHESIS, SymId::accidentalParensLeft,
          SymId::accidentalQuarterToneFlatArrowUp, SymId::accidentalParensRight, 0.0 },
        { "Bravura", AT::SHARP3, AccidentalBracket::PARENTHESIS, SymId::accidentalParensLeft,
          SymId::accidentalTripleSharp, SymId::accidentalParensRight, 0.0 },
        { "Bravura", AT::FLAT, AccidentalBracket::BRACKET, SymId::accidentalBracketLeft,
          SymId::accidentalFlat, SymId::accidentalBracketRight, 0.0 },
        { "Bravura", AT::NATURAL, AccidentalBracket::BRACE, SymId::accidentalCombiningOpenCurlyBrace,
          SymId::accidentalNatural, SymId::accidentalCombiningCloseCurlyBrace, 0.4 },
        { "Petaluma", AT::KORON, AccidentalBracket::BRACE, SymId::accidentalCombiningOpenCurlyBrace,
          SymId::accidentalKoron, SymId::accidentalCombiningCloseCurlyBrace, 0.4 },
    };
    // The padding of 0.175 spaces comes twice, before and after the sign.
    const double margin = 0.175 * spatium();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.font) + " " + Sym::id2name(c.main));
        useFont(c.font);
        auto a = make(c.type, c.bracket);
        a->layout();
        // Stops the test here if the count is wrong, because the next lines index all three
        // glyphs.
        ASSERT_EQ(a->glyphs().size(), 3u);
        const SymElement& l = a->glyphs()[0];
        const SymElement& m = a->glyphs()[1];
        const SymElement& r = a->glyphs()[2];
        EXPECT_EQ(l.sym, c.left);
        EXPECT_EQ(m.sym, c.main);
        EXPECT_EQ(r.sym, c.right);

        // Each glyph starts where the one before it ends by its advance, plus the padding. The
        // left glyph starts at 0, so the sign is not at the origin here as it is without an
        // enclosure.
        const double xm = advance(*a, c.left) + margin;
        const double xr = xm + advance(*a, c.main) + margin;
        EXPECT_DOUBLE_EQ(l.x, 0.0);
        EXPECT_DOUBLE_EQ(m.x, xm);
        EXPECT_DOUBLE_EQ(r.x, xr);
        EXPECT_DOUBLE_EQ(l.y, c.dy * spatium());
        EXPECT_DOUBLE_EQ(m.y, 0.0);
        EXPECT_DOUBLE_EQ(r.y, c.dy * spatium());
        // The box is the union of the three glyph boxes at their x positions.
        expectRect(a->bbox(), box(*a, c.left) | box(*a, c.main, xm) | box(*a, c.right, xr));
    }
}

TEST_F(AccidentalTest, Magnification)
{
    useFont("Bravura");
    score->style().set(Sid::smallNoteMag, 0.7);
    FakeNote note(score.get());
    // Set on the parent only; the accidental has to pick it up in its layout.
    note.setMag(0.8);
    struct Case {
        bool parent;
        bool small;
        double mag;
    };
    // The two factors multiply: a small accidental on a note of 0.8 gets 0.8 * 0.7 = 0.56. Without
    // a parent only its own small flag counts.
    for (const Case& c : { Case { false, false, 1.0 }, Case { false, true, 0.7 }, Case { true, false, 0.8 },
                           Case { true, true, 0.56 } }) {
        auto a = make(AT::SHARP);
        a->setSmall(c.small);
        a->setParent(c.parent ? &note : nullptr);
        a->layout();
        EXPECT_DOUBLE_EQ(a->mag(), c.mag) << c.parent << c.small;
        // Computed from the expected magnification instead of box(), which would take the scale
        // from the accidental and agree with a wrong one.
        expectRect(a->bbox(), ScoreFont::fontFactory("Bravura")->bbox(SymId::accidentalSharp,
                                                                        c.mag * spatium() / 25.0));
    }
}

// On a tablature staff or a fixed note an accidental has no glyphs, no box and no ink.
TEST_F(AccidentalTest, HiddenAccidentals)
{
    useFont("Bravura");
    // Staff 0 stays a standard staff and staff 1 becomes tablature, so track 0 is on the first and
    // track 4 on the second.
    score->staves().append(new Staff(score.get()));
    score->staves().append(new Staff(score.get()));
    score->staves()[1]->setStaffType(Fraction(0, 1), *StaffType::getDefaultPreset(StaffGroup::TAB));

    auto ink = [](const Accidental& a) {
        QImage img(200, 200, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        // Moves the origin to the middle of the image, because glyphs also reach above it and
        // would be cut off at the corner.
        p.translate(100, 100);
        a.draw(&p);
        // Painting must be finished before the pixels are read.
        p.end();
        return inkedPixels(img);
    };

    struct Case {
        const char* what;
        int track;
        bool fixed;
        bool hidden;
    };
    const Case cases[] = {
        { "standard staff", 0, false, false },
        { "tablature staff", 4, false, true },
        { "fixed note", 0, true, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeNote note(score.get());
        note.fixed = c.fixed;
        note.setTrack(c.track);
        // With an enclosure, so the test also sees that the brackets disappear together with the
        // sign.
        auto a = make(AT::SHARP, AccidentalBracket::BRACKET);
        a->setTrack(c.track);
        a->setParent(&note);
        a->layout();
        EXPECT_EQ(a->glyphs().empty(), c.hidden);
        EXPECT_EQ(a->bbox().isEmpty(), c.hidden);
        EXPECT_EQ(ink(*a) == 0, c.hidden);
        // Cuts the link to the note, which lives only for this round of the loop.
        a->setParent(nullptr);
    }
}

// ---------------------------------------------------------------------------
// editing
// ---------------------------------------------------------------------------

TEST_F(AccidentalTest, DropBracketIcons)
{
    // Each icon type stands for one enclosure, and dropping it sets the bracket property as a
    // single undoable change.
    const std::pair<int, AccidentalBracket> cases[] = {
        { 21, AccidentalBracket::BRACKET },
        { 22, AccidentalBracket::PARENTHESIS },
        { 23, AccidentalBracket::BRACE },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        auto a = make(AT::SHARP);
        bool deleted = false;
        EditData ed;
        ed.dropElement = new TrackedIcon(score.get(), c.first, &deleted);
        EXPECT_TRUE(a->acceptDrop(ed));
        begin();
        // The drop takes over the icon and deletes it. It creates no new element, so there is
        // nothing to return.
        EXPECT_EQ(a->drop(ed), nullptr);
        EXPECT_EQ(recorded(), 1);
        end();
        EXPECT_TRUE(deleted);
        EXPECT_EQ(a->bracket(), c.second);
        // Takes back the whole command, so the bracket is NONE again as it was before the drop.
        score->undoStack()->undo(nullptr);
        EXPECT_EQ(a->bracket(), AccidentalBracket::NONE);
    }
}

TEST_F(AccidentalTest, DropOtherElements)
{
    // Begins with a bracket, so a drop that wrongly reset it would be noticed.
    auto a = make(AT::SHARP, AccidentalBracket::BRACKET);
    // 20 and 24 lie just outside the accepted range of 21 to 23. Refused icons are deleted by drop
    // as well, so a caller must not use the icon afterwards in either case.
    for (int iconType : { 0, 13, 20, 24 }) {
        bool deleted = false;
        EditData ed;
        ed.dropElement = new TrackedIcon(score.get(), iconType, &deleted);
        EXPECT_FALSE(a->acceptDrop(ed)) << iconType;
        begin();
        EXPECT_EQ(a->drop(ed), nullptr);
        EXPECT_EQ(recorded(), 0);
        end();
        EXPECT_TRUE(deleted);
        EXPECT_EQ(a->bracket(), AccidentalBracket::BRACKET);
    }
    EditData ed;
    // An element that is no icon at all is refused by its type. No command is open here, and none
    // is needed, because nothing is recorded.
    ed.dropElement = new CvTest::TestElement(score.get(), ElementType::SYMBOL);
    EXPECT_FALSE(a->acceptDrop(ed));
    EXPECT_EQ(a->drop(ed), nullptr);
    EXPECT_EQ(a->bracket(), AccidentalBracket::BRACKET);
}

// Both changes are in one command, so a single undo has to restore both fields.
TEST_F(AccidentalTest, UndoableChanges)
{
    auto a = make(AT::FLAT);
    begin();
    a->undoSetSmall(true);
    a->undoChangeProperty(Pid::ROLE, QVariant::fromValue(AccidentalRole::USER));
    EXPECT_EQ(recorded(), 2);
    end();
    EXPECT_TRUE(a->small());
    EXPECT_EQ(a->role(), AccidentalRole::USER);
    score->undoStack()->undo(nullptr);
    EXPECT_FALSE(a->small());
    EXPECT_EQ(a->role(), AccidentalRole::AUTO);

    // the same value records nothing
    begin();
    // The flag is already false after the undo, so no change is recorded.
    a->undoSetSmall(false);
    EXPECT_EQ(recorded(), 0);
    end();
}

TEST_F(AccidentalTest, Editing)
{
    auto a = make(AT::FLAT);
    a->setGenerated(true);
    EXPECT_TRUE(a->isEditable());
    EditData ed;
    // Once edited, the accidental no longer counts as generated.
    a->startEdit(ed);
    EXPECT_FALSE(a->generated());
}

// ---------------------------------------------------------------------------
// file form
// ---------------------------------------------------------------------------

TEST_F(AccidentalTest, Write)
{
    // Fields with default values are not written, so a plain accidental gives an empty element.
    // Bracket and role are written as numbers and the type by its symbol name, which keeps files
    // independent of the enumeration's order.
    struct Case {
        AT type;
        AccidentalBracket bracket;
        AccidentalRole role;
        bool small;
        const char* xml;
    };
    const Case cases[] = {
        { AT::NONE, AccidentalBracket::NONE, AccidentalRole::AUTO, false, "<Accidental>\n</Accidental>\n" },
        { AT::SHARP, AccidentalBracket::PARENTHESIS, AccidentalRole::AUTO, false,
          "<Accidental>\n  <bracket>1</bracket>\n  <subtype>accidentalSharp</subtype>\n  </Accidental>\n" },
        { AT::SAGITTAL_SHARP, AccidentalBracket::BRACE, AccidentalRole::USER, true,
          "<Accidental>\n  <bracket>3</bracket>\n  <role>1</role>\n  <small>1</small>\n"
          "  <subtype>accSagittalSharp</subtype>\n  </Accidental>\n" },
    };
    for (const Case& c : cases) {
        auto a = make(c.type, c.bracket);
        a->setRole(c.role);
        a->setSmall(c.small);
        const QString xml = CvTest::writeElement(*a);
        // Runs of white space become single spaces, so indentation does not matter, but the order
        // of the tags does.
        EXPECT_EQ(xml.simplified(), QString(c.xml).simplified());
    }
}

TEST_F(AccidentalTest, RoundTrip)
{
    // Includes the first and last type, 0 and 135.
    for (int t : { 0, 1, 3, 11, 87, 103, 135 }) {
        for (int b = 0; b < 4; ++b) {
            auto a = make(AT(t), AccidentalBracket(b));
            // b runs through all four brackets and also sets the other two flags: role is 0, 1, 0,
            // 1 and small is false, false, true, true, so each pairing of the two occurs.
            a->setRole(AccidentalRole(b & 1));
            a->setSmall(b >= 2);
            a->setOffset(QPointF(0.5 * spatium(), 0.0));
            auto r = readFrom(CvTest::writeElement(*a));
            SCOPED_TRACE(std::to_string(t) + "/" + std::to_string(b));
            EXPECT_EQ(r->accidentalType(), AT(t));
            EXPECT_EQ(r->bracket(), AccidentalBracket(b));
            EXPECT_EQ(r->role(), AccidentalRole(b & 1));
            EXPECT_EQ(r->small(), b >= 2);
            EXPECT_EQ(r->offset(), a->offset());
        }
    }
}

// Out-of-range numbers leave the field as it was; unknown names give NONE; unknown tags are skipped.
TEST_F(AccidentalTest, ReadBadValues)
{
    Accidental a(score.get());
    a.setBracket(AccidentalBracket::BRACKET);
    a.setRole(AccidentalRole::USER);
    a.setAccidentalType(AT::FLAT);
    // Bracket 7 and role 2 are ignored, and any number other than 0 turns small on. The unknown
    // tag stands before small, so reading must skip exactly that tag to reach it. With no subtype
    // tag the type stays FLAT.
    readInto(a, "<Accidental><bracket>7</bracket><role>2</role><bogus>1</bogus><small>5</small>"
                "</Accidental>");
    EXPECT_EQ(a.bracket(), AccidentalBracket::BRACKET);
    EXPECT_EQ(a.role(), AccidentalRole::USER);
    EXPECT_TRUE(a.small());
    EXPECT_EQ(a.accidentalType(), AT::FLAT);

    // Negative numbers are refused too, and the new accidental keeps its defaults. The old word
    // sharp is not a symbol name and gives NONE.
    auto b = readFrom("<Accidental><bracket>-1</bracket><role>-1</role><subtype>sharp</subtype></Accidental>");
    EXPECT_EQ(b->bracket(), AccidentalBracket::NONE);
    EXPECT_EQ(b->role(), AccidentalRole::AUTO);
    EXPECT_EQ(b->accidentalType(), AT::NONE);

    // The tags are not in the order in which they are written; reading must not depend on it.
    auto c = readFrom("<Accidental><role>0</role><bracket>0</bracket><subtype>accidentalKoron</subtype>"
                      "<small>0</small></Accidental>");
    EXPECT_EQ(c->accidentalType(), AT::KORON);
    EXPECT_FALSE(c->small());
}

}  // namespace tst_accidental
