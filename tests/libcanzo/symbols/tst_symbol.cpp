/*
 * Tests the two symbol elements, Symbol for score font glyphs and FSymbol for a character of an
 * ordinary font. Elements are written to XML text, read back and written again, laid out, and
 * drawn on a transparent image whose painted pixels are measured. Further tests attach symbols to
 * each other by add(), by reading and by dropping, with undo where a command is recorded. The last
 * fixture builds a page, system, measure and segment with known positions, so that page and canvas
 * coordinates, anchor lines and dragging can be checked as plain sums.
 */
#include <gtest/gtest.h>

#include <memory>

#include <QBuffer>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include "symbols/bsymbol.h"
#include "core/cvpaintdevice.h"
#include "edit/editdata.h"
#include "symbols/fsymbol.h"
#include "symbols/scorefont.h"
#include "edit/elementeditdata.h"
#include "model/page.h"
#include "libcanzo/scorefixture.h"
#include "model/segment.h"
#include "model/system.h"
#include "symbols/sym.h"
#include "symbols/symbol.h"
#include "libcanzo/testelement.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace tst_symbol {

using namespace Cv;
using CvTest::ElementTestBase;
using CvTest::TestElement;

class SymbolTest : public ElementTestBase
{
protected:
    QString written(const Element& e)
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        XmlWriter xml(score.get(), &buffer);
        e.write(xml);
        // The writer may still hold text back, so it is flushed before the buffer is read.
        xml.flush();
        return QString::fromUtf8(buffer.data());
    }

    // Reads the first element of the text into a new T.
    template<typename T>
    std::unique_ptr<T> readFrom(const QString& text)
    {
        std::unique_ptr<T> e(new T(score.get()));
        XmlReader r(text);
        // The reader has to stand on the root element before read() is called. EXPECT is used
        // because ASSERT needs a function returning void.
        EXPECT_TRUE(r.readNextStartElement());
        e->read(r);
        return e;
    }

    std::unique_ptr<Symbol> readSymbol(const QString& children)
    {
        return readFrom<Symbol>("<Symbol>" + children + "</Symbol>");
    }

    static const ScoreFont* font(const char* name) { return ScoreFont::fontFactory(name); }
};

// The box of the painted pixels; null when nothing is painted.
QRect inkBox(const QImage& img)
{
    QRect r;
    for (int y = 0; y < img.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            if (qAlpha(line[x]) > 0) {
                r |= QRect(x, y, 1, 1);
            }
        }
    }
    return r;
}

// The middle of the 400 x 400 image, so glyph parts left of or above the origin are still painted
// on it.
const QPointF ORIGIN(200.0, 200.0);

// Draws the element at ORIGIN on a transparent image.
QImage drawn(const Element& e)
{
    QImage img(400, 400, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    // draw() paints around the element's own origin, so the painter is moved instead of the
    // element.
    p.translate(ORIGIN);
    e.draw(&p);
    p.end();
    return img;
}

// ---------------------------------------------------------------------------
// Symbol: properties
// ---------------------------------------------------------------------------

TEST_F(SymbolTest, symbolPropertyKeepsOnlySymbolNumbers)
{
    // lastSym is itself no symbol, so the highest valid number is one below it, 2818.
    const int last = int(SymId::lastSym) - 1;
    const struct { QVariant value; int sym; } cases[] = {
        { int(SymId::gClef), int(SymId::gClef) },
        { 0, 0 },
        { last, last },
        { last + 1, 0 },
        { 100000, 0 },
        { -1, 0 },
        { QString("gClef"), 0 },   // not a number
        { QVariant(), 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.toString().toStdString());
        // A fresh symbol starts as accidentalSharp, so a 0 read afterwards was really put there by
        // setProperty().
        Symbol s(score.get());
        // The answer is false for good values too, so it does not tell whether the number was
        // accepted.
        EXPECT_FALSE(s.setProperty(Pid::SYMBOL, c.value));
        EXPECT_EQ(int(s.sym()), c.sym);
        EXPECT_EQ(s.getProperty(Pid::SYMBOL), QVariant(c.sym));
    }
}

TEST_F(SymbolTest, symbolChangeIsUndoable)
{
    Symbol s(score.get());
    // The change must lie between begin() and end() to form one command that undo() can take back.
    begin();
    s.undoChangeProperty(Pid::SYMBOL, int(SymId::accidentalFlat));
    end();
    EXPECT_EQ(s.sym(), SymId::accidentalFlat);
    score->undoStack()->undo();
    // accidentalSharp is what a new Symbol holds, so undo restores the state before the command.
    EXPECT_EQ(s.sym(), SymId::accidentalSharp);
}

TEST_F(SymbolTest, copiesKeepSymbolFontAndDeepCopiesOfChildren)
{
    Symbol s(score.get());
    s.setSym(SymId::gClef, font("Petaluma"));
    Symbol* child = new Symbol(score.get());
    child->setSym(SymId::fClef);
    // From here on the child belongs to s, and the test does not delete it.
    s.add(child);

    std::unique_ptr<Symbol> c(s.clone());
    EXPECT_EQ(c->sym(), SymId::gClef);
    EXPECT_EQ(c->scoreFont(), font("Petaluma"));
    ASSERT_EQ(c->leafs().size(), 1);
    // A different address and the new parent show that the child was cloned too. A shared child
    // would hang on two carriers at once.
    EXPECT_NE(c->leafs()[0], child);
    EXPECT_EQ(c->leafs()[0]->parent(), c.get());
    EXPECT_EQ(static_cast<Symbol*>(c->leafs()[0])->sym(), SymId::fClef);
    EXPECT_EQ(s.symName(), "gClef");
}

// ---------------------------------------------------------------------------
// Symbol: file form
// ---------------------------------------------------------------------------

TEST_F(SymbolTest, symbolRoundTripsWithFontOffsetAndChildren)
{
    Symbol s(score.get());
    s.setSym(SymId::accidentalFlat, font("Petaluma"));
    // Offsets are held in score units but written in spatium, so this one appears as x="1" y="-2"
    // in the file.
    s.setOffset(QPointF(spatium(), -2 * spatium()));
    s.setColor(QColor(255, 0, 0));
    Symbol* child = new Symbol(score.get(), ElementFlag::MOVABLE);
    child->setSym(SymId::fermataAbove);
    s.add(child);

    const QString xml = written(s);
    // The whole text is compared, so tag order and indentation count. The child's z is written
    // because add() set it to one less than the carrier's, 499, which is not its default.
    EXPECT_EQ(xml,
              "<Symbol>\n"
              "  <name>accidentalFlat</name>\n"
              "  <font>Petaluma</font>\n"
              "  <Symbol>\n"
              "    <name>fermataAbove</name>\n"
              "    <z>499</z>\n"
              "    </Symbol>\n"
              "  <offset x=\"1\" y=\"-2\"/>\n"
              "  <color r=\"255\" g=\"0\" b=\"0\" a=\"255\"/>\n"
              "  </Symbol>\n");

    auto r = readFrom<Symbol>(xml);
    EXPECT_EQ(r->sym(), SymId::accidentalFlat);
    EXPECT_EQ(r->scoreFont(), font("Petaluma"));
    EXPECT_EQ(r->offset(), s.offset());
    EXPECT_EQ(r->color(), QColor(255, 0, 0));
    ASSERT_EQ(r->leafs().size(), 1);
    const Symbol* rc = static_cast<const Symbol*>(r->leafs()[0]);
    EXPECT_EQ(rc->sym(), SymId::fermataAbove);
    // The child had no font of its own, so no tag was written for it and none may appear on
    // reading.
    EXPECT_EQ(rc->scoreFont(), nullptr);
    EXPECT_EQ(rc->parent(), r.get());
    EXPECT_TRUE(rc->isMovable());
    EXPECT_EQ(written(*r), xml);
}

TEST_F(SymbolTest, namesReadAsGlyphNamesThenUserNames)
{
    // The glyph name is tried first, then the user name. A number in this tag is not taken as an
    // id, so "123" ends as noSym.
    const struct { const char* name; SymId sym; } cases[] = {
        { "accidentalFlat", SymId::accidentalFlat },
        { "Sharp", SymId::accidentalSharp },   // user name
        { "noSym", SymId::noSym },
        { "noSuchGlyph", SymId::noSym },
        { "", SymId::noSym },
        { "123", SymId::noSym },
        { "99999", SymId::noSym },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = readSymbol(QString("<name>%1</name>").arg(c.name));
        EXPECT_EQ(s->sym(), c.sym);
    }
}

TEST_F(SymbolTest, numericSymbolPropertyOutOfRangeReadsAsNoSym)
{
    for (const char* text : { "99999", "-1", "2819" }) {
        SCOPED_TRACE(text);
        Symbol s(score.get());
        XmlReader r(QString("<symbol>%1</symbol>").arg(text));
        ASSERT_TRUE(r.readNextStartElement());
        // The property is read directly here, since this path takes the number of a symbol and not
        // its name.
        s.readProperty(r, Pid::SYMBOL);
        EXPECT_EQ(s.sym(), SymId::noSym);
    }
}

TEST_F(SymbolTest, fontTagOrderAndUnknownFonts)
{
    // the name clears a font read before it
    auto s = readSymbol("<font>Petaluma</font><name>accidentalFlat</name>");
    // Without a font of its own the symbol has a null pointer here, and no font tag is written.
    EXPECT_EQ(s->scoreFont(), nullptr);
    EXPECT_FALSE(written(*s).contains("<font>"));

    // a family name is no font name: the fallback font
    s = readSymbol("<name>gClef</name><font>Canzo</font>");
    EXPECT_EQ(s->scoreFont(), ScoreFont::fallbackFont());
    // The unknown name is not kept: the file now names the font that replaced it.
    EXPECT_TRUE(written(*s).contains("<font>Bravura</font>"));

    s = readSymbol("<name>gClef</name><font>petaluma</font>");
    // The font name is matched without regard to case.
    EXPECT_EQ(s->scoreFont(), font("Petaluma"));
}

TEST_F(SymbolTest, readingSkipsOldAndUnknownTagsAndResetsThePosition)
{
    Symbol s(score.get());
    // A position that is not zero, so that the reset by read() can be seen.
    s.setPos(30.0, 40.0);
    XmlReader r(QString("<Symbol><small>1</small><subtype>3</subtype><bogus><x>1</x></bogus>"
                        "<name>gClef</name><Image><path>a.png</path></Image>"
                        "<offset x=\"0.5\" y=\"1\"/><systemFlag>1</systemFlag></Symbol>"));
    ASSERT_TRUE(r.readNextStartElement());
    s.read(r);
    // Unknown tags must be skipped together with their children; otherwise the inner x element
    // would upset the tags that follow.
    EXPECT_FALSE(r.hasError());
    EXPECT_EQ(s.sym(), SymId::gClef);
    EXPECT_EQ(s.ipos(), QPointF());
    EXPECT_EQ(s.offset(), QPointF(0.5 * spatium(), spatium()));
    EXPECT_TRUE(s.systemFlag());
    // pictures on the symbol are attached, unless the engine runs without images
    ASSERT_EQ(s.leafs().size(), 1);
    EXPECT_EQ(s.leafs()[0]->type(), ElementType::IMAGE);

    // This switch is global and is turned off again right after reading, or later tests would lose
    // their images too.
    Canzo::noImages = true;
    Symbol noImage(score.get());
    XmlReader r2(QString("<Symbol><Image><path>a.png</path></Image><name>fClef</name></Symbol>"));
    ASSERT_TRUE(r2.readNextStartElement());
    noImage.read(r2);
    Canzo::noImages = false;
    EXPECT_TRUE(noImage.leafs().isEmpty());
    // The name comes after the picture, so reading it proves that the ignored element was consumed
    // to its end.
    EXPECT_EQ(noImage.sym(), SymId::fClef);
}

// ---------------------------------------------------------------------------
// Symbol: layout and drawing
// ---------------------------------------------------------------------------

TEST_F(SymbolTest, layoutTakesTheGlyphBoxOfItsFont)
{
    Symbol s(score.get());
    s.setSym(SymId::gClef);
    s.layout();
    // Without a font of its own the symbol is measured with the score's font.
    EXPECT_EQ(s.bbox(), score->scoreFont()->bbox(SymId::gClef, s.magS()));
    EXPECT_FALSE(s.bbox().isEmpty());

    s.setScoreFont(font("Petaluma"));
    s.layout();
    EXPECT_EQ(s.bbox(), font("Petaluma")->bbox(SymId::gClef, s.magS()));
    // Makes sure the two fonts differ for this glyph; otherwise the check before it would pass
    // with the wrong font as well.
    EXPECT_NE(s.bbox(), score->scoreFont()->bbox(SymId::gClef, s.magS()));

    s.setSym(SymId::noSym);
    s.layout();
    EXPECT_TRUE(s.bbox().isEmpty());
}

TEST_F(SymbolTest, layoutPlacesTheBoxByTheAlignment)
{
    TestElement parent(score.get());
    Symbol s(score.get());
    s.setSym(SymId::gClef);
    s.setParent(&parent);
    // The offset is the user's shift and must stay apart from the position that layout computes.
    s.setOffset(QPointF(7.0, 9.0));
    s.layout();
    // Width and height come from the glyph alone, so they can be taken once and used for all
    // alignments.
    const double w = s.width();
    const double h = s.height();

    // Right alignment moves the symbol left by its width and bottom alignment moves it up by its
    // height, centring by half of each. Top and baseline both leave y at 0.
    const struct { Align align; QPointF pos; } cases[] = {
        { Align::BASELINE, { 0.0, 0.0 } },
        { Align::LEFT | Align::TOP, { 0.0, 0.0 } },
        { Align::RIGHT | Align::VCENTER, { -w, -h / 2 } },
        { Align::HCENTER | Align::BOTTOM, { -w / 2, -h } },
        { Align::CENTER, { -w / 2, -h / 2 } },
        { Align::RIGHT | Align::BASELINE, { -w, 0.0 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(alignToString(c.align).toStdString());
        s.setAlign(c.align);
        s.layout();
        EXPECT_EQ(s.ipos(), c.pos);
        EXPECT_EQ(s.offset(), QPointF(7.0, 9.0));
    }

    // without a parent the symbol sits at the origin
    s.setParent(nullptr);
    s.layout();
    // pos() is zero although the offset (7, 9) was set above, so without a parent the offset does
    // not count either.
    EXPECT_EQ(s.pos(), QPointF());
}

TEST_F(SymbolTest, drawingPutsInkInsideTheLaidOutBox)
{
    // The empty string stands for no font of its own, which makes the symbol draw with the score's
    // font.
    for (const char* own : { "", "Petaluma" }) {
        SCOPED_TRACE(own);
        Symbol s(score.get());
        s.setSym(SymId::gClef, *own ? font(own) : nullptr);
        s.layout();
        const QImage img = drawn(s);
        const QRect ink = inkBox(img);
        ASSERT_FALSE(ink.isNull());
        // The box is relative to the element, so it is moved to ORIGIN, with 1.5 pixels allowed on
        // each side for anti-aliasing.
        const QRectF allowed = s.bbox().translated(ORIGIN).adjusted(-1.5, -1.5, 1.5, 1.5);
        EXPECT_TRUE(allowed.contains(QRectF(ink)));
        EXPECT_GT(ink.height(), s.height() - 3);
        // drawn in the element's colour
        const QPoint c = ink.center();
        bool colored = false;
        // Walks along the middle row of the ink until it meets a fully opaque pixel; edge pixels
        // are only partly covered.
        for (int x = ink.left(); x <= ink.right() && !colored; ++x) {
            colored = qAlpha(img.pixel(x, c.y())) == 255;
        }
        EXPECT_TRUE(colored);
    }

    Symbol none(score.get());
    none.setSym(SymId::noSym);
    none.layout();
    EXPECT_TRUE(inkBox(drawn(none)).isNull());
}

// ---------------------------------------------------------------------------
// FSymbol
// ---------------------------------------------------------------------------

TEST_F(SymbolTest, codePointsBecomeOneUnitOrASurrogatePair)
{
    // Codes up to 0xFFFF take one UTF-16 unit, higher ones two. For 0x1D11E, subtracting 0x10000
    // leaves 0xD11E; its upper bits 0x34 give 0xD834 and its lower ten bits 0x11E give 0xDD1E.
    const struct { int code; QVector<ushort> units; } cases[] = {
        { 0x41, { 0x41 } },
        { 0xE050, { 0xE050 } },
        { 0xFFFF, { 0xFFFF } },
        { 0x10000, { 0xD800, 0xDC00 } },
        { 0x1D11E, { 0xD834, 0xDD1E } },
        { 0x10FFFF, { 0xDBFF, 0xDFFF } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        FSymbol f(score.get());
        f.setCode(c.code);
        const QString s = f.toString();
        // The sizes must agree before the loop, which indexes the expected units by the length of
        // the string.
        ASSERT_EQ(s.size(), c.units.size());
        for (int i = 0; i < s.size(); ++i) {
            EXPECT_EQ(s.at(i).unicode(), c.units[i]);
        }
        if (c.units.size() == 2) {
            EXPECT_EQ(s.toUcs4().value(0), uint(c.code));
        }
    }
}

TEST_F(SymbolTest, fontSymbolFontNeverBorrowsGlyphs)
{
    FSymbol f(score.get());
    EXPECT_EQ(f.font().styleStrategy(), QFont::NoFontMerging);
    QFont q("DejaVu Sans", 14);
    // Asks for the opposite strategy on purpose: setFont() must override it but keep the family.
    // NoFontMerging stops Qt from taking a glyph the font lacks from another font.
    q.setStyleStrategy(QFont::PreferDefault);
    f.setFont(q);
    EXPECT_EQ(f.font().styleStrategy(), QFont::NoFontMerging);
    EXPECT_EQ(f.font().family(), "DejaVu Sans");
}

TEST_F(SymbolTest, fontSymbolRoundTrips)
{
    FSymbol f(score.get());
    f.setFont(QFont("DejaVu Sans", 20));
    // The code is written in decimal: 0x1D11E appears in the file as 119070.
    f.setCode(0x1D11E);
    f.setOffset(QPointF(0, spatium()));
    f.setVisible(false);

    const QString xml = written(f);
    EXPECT_EQ(xml,
              "<FSymbol>\n"
              "  <font>DejaVu Sans</font>\n"
              "  <fontsize>20</fontsize>\n"
              "  <code>119070</code>\n"
              "  <offset x=\"0\" y=\"1\"/>\n"
              "  <visible>0</visible>\n"
              "  </FSymbol>\n");

    auto r = readFrom<FSymbol>(xml);
    EXPECT_EQ(r->font().family(), "DejaVu Sans");
    EXPECT_EQ(r->font().pointSizeF(), 20.0);
    EXPECT_EQ(r->code(), 0x1D11E);
    EXPECT_EQ(r->offset(), f.offset());
    EXPECT_FALSE(r->visible());
    // The strategy is not part of the file, so reading has to set it again.
    EXPECT_EQ(r->font().styleStrategy(), QFont::NoFontMerging);
    EXPECT_EQ(written(*r), xml);
}

TEST_F(SymbolTest, fontSymbolReadingResetsThePositionAndTakesBadCodesAsZero)
{
    FSymbol f(score.get());
    // Starts from a valid code, so the 0 found later comes from the unreadable text "x1" and is
    // not a leftover.
    f.setCode(0x41);
    f.setPos(12.0, 13.0);
    XmlReader r(QString("<FSymbol><code>x1</code><bogus/><fontsize>9.5</fontsize></FSymbol>"));
    ASSERT_TRUE(r.readNextStartElement());
    f.read(r);
    EXPECT_EQ(f.code(), 0);
    EXPECT_EQ(f.font().pointSizeF(), 9.5);
    EXPECT_EQ(f.ipos(), QPointF());
}

TEST_F(SymbolTest, fontSymbolIsMeasuredAt360DpiAndDrawnAtThePixelRatio)
{
    const double ratio = Canzo::pixelRatio;
    FSymbol f(score.get());
    f.setFont(QFont("DejaVu Sans", 20));
    f.setCode('H');
    f.setPos(3.0, 4.0);
    f.layout();
    // Unlike a Symbol, whose layout places it by its alignment, this element keeps the position it
    // was given.
    EXPECT_EQ(f.ipos(), QPointF(3.0, 4.0));
    EXPECT_EQ(f.bbox(), QFontMetricsF(f.font(), Canzo::paintDevice()).boundingRect("H"));
    // the text's line at 20 points and 360 dpi: an em is 100 dots
    EXPECT_GT(f.height(), 90.0);
    EXPECT_LT(f.height(), 130.0);

    Canzo::pixelRatio = 4.0;
    QImage img(400, 400, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.translate(50, 300);
    f.draw(&p);
    // The point size is multiplied by the pixel ratio, 20 * 4 = 80, while the element's own font
    // stays at 20.
    EXPECT_EQ(p.font().pointSizeF(), 80.0);
    EXPECT_EQ(p.pen().color(), f.curColor());
    p.end();
    // Restored before the ASSERT below, which could leave the test early with the global still
    // changed.
    Canzo::pixelRatio = ratio;
    const QRect ink = inkBox(img);
    ASSERT_FALSE(ink.isNull());
    // The painter's origin is at y 300, and an H has no part below the baseline. The element's own
    // position (3, 4) is not added by draw().
    EXPECT_LE(ink.bottom(), 301);   // drawn on the baseline at the origin
}

// ---------------------------------------------------------------------------
// attached symbols
// ---------------------------------------------------------------------------

TEST_F(SymbolTest, onlySymbolsAndImagesAreAttached)
{
    Symbol carrier(score.get());
    carrier.setTrack(5);
    Symbol* s = new Symbol(score.get());
    carrier.add(s);
    EXPECT_EQ(s->parent(), &carrier);
    EXPECT_EQ(s->track(), 5);
    // One below the carrier's z, so the two never share the same stacking value after add().
    EXPECT_EQ(s->z(), carrier.z() - 1);
    ASSERT_EQ(carrier.leafs().size(), 1);

    // Both live on the stack. Since add() refuses them they get no parent, and the carrier must
    // not treat them as its own.
    FSymbol f(score.get());
    TestElement t(score.get());
    carrier.add(&f);
    carrier.add(&t);
    EXPECT_EQ(carrier.leafs().size(), 1);
    EXPECT_EQ(f.parent(), nullptr);
    // Removing something that was never attached must leave the list alone.
    carrier.remove(&f);
    EXPECT_EQ(carrier.leafs().size(), 1);

    carrier.remove(s);
    EXPECT_TRUE(carrier.leafs().isEmpty());
    // remove() hands the symbol back to the caller, which has to delete it.
    delete s;
}

TEST_F(SymbolTest, attachedSymbolsAreVisitedAndLaidOutWithTheirCarrier)
{
    Symbol carrier(score.get());
    Symbol* a = new Symbol(score.get());
    a->setSym(SymId::gClef);
    Symbol* b = new Symbol(score.get());
    b->setSym(SymId::fClef);
    carrier.add(a);
    a->add(b);

    QList<Element*> seen;
    // The lambda captures nothing, so the list travels through the untyped data pointer and is
    // cast back inside.
    carrier.scanElements(&seen, [](void* d, Element* e) { static_cast<QList<Element*>*>(d)->append(e); });
    // The carrier comes first, then its child, then the child's child.
    EXPECT_EQ(seen, (QList<Element*> { &carrier, a, b }));

    // A single call on the carrier has to reach both levels below it.
    carrier.layout();
    EXPECT_EQ(a->bbox(), a->symBbox(SymId::gClef));
    EXPECT_EQ(b->bbox(), b->symBbox(SymId::fClef));
}

TEST_F(SymbolTest, fontSymbolChildrenAreReadAndDropped)
{
    auto s = readSymbol("<name>gClef</name>"
                        "<FSymbol><font>DejaVu Sans</font><code>65</code></FSymbol>"
                        "<Symbol><name>fClef</name></Symbol>"
                        "<z>7</z>");
    ASSERT_EQ(s->leafs().size(), 1);
    EXPECT_EQ(s->leafs()[0]->type(), ElementType::SYMBOL);
    // The z tag follows both children, so reading it shows that the dropped FSymbol was consumed
    // completely.
    EXPECT_EQ(s->z(), 7);
}

TEST_F(SymbolTest, droppedSymbolsAreAttachedUndoablyWhereTheyFall)
{
    TestElement page(score.get());
    Symbol carrier(score.get());
    carrier.setParent(&page);
    carrier.setPos(40.0, 60.0);
    carrier.setTrack(2);

    EditData data;
    data.dropElement = new Symbol(score.get());
    data.pos = QPointF(100.0, 50.0);
    data.dragOffset = QPointF(10.0, 5.0);
    ASSERT_TRUE(carrier.acceptDrop(data));
    begin();
    Element* e = carrier.drop(data);
    end();
    ASSERT_EQ(e, data.dropElement);
    EXPECT_EQ(e->parent(), &carrier);
    // The drop point minus the carrier's position minus the grip point: x is 100 - 40 - 10 = 50
    // and y is 50 - 60 - 5 = -15.
    EXPECT_EQ(e->offset(), QPointF(50.0, -15.0));
    EXPECT_EQ(e->track(), 2);
    EXPECT_EQ(carrier.leafs(), QList<Element*> { e });

    score->undoStack()->undo();
    EXPECT_TRUE(carrier.leafs().isEmpty());
    score->undoStack()->redo();
    // Redo brings back the very same object, so undo must detach the symbol without deleting it.
    EXPECT_EQ(carrier.leafs(), QList<Element*> { e });

    // anything else is refused and deleted
    data.dropElement = new FSymbol(score.get());
    EXPECT_FALSE(carrier.acceptDrop(data));
    EXPECT_EQ(carrier.drop(data), nullptr);
    EXPECT_EQ(carrier.leafs().size(), 1);
}

TEST_F(SymbolTest, segmentIsTheParentOnlyWhenThatIsASegment)
{
    Symbol s(score.get());
    EXPECT_EQ(s.segment(), nullptr);
    Symbol carrier(score.get());
    s.setParent(&carrier);
    // The parent is a Symbol here, so the parent's type has to be checked before it is treated as
    // a segment.
    EXPECT_EQ(s.segment(), nullptr);
    Segment seg;
    s.setParent(&seg);
    EXPECT_EQ(s.segment(), &seg);
}

// A symbol on a segment of a measure laid out in a system on a page at
// canvas y 1000: the system at (50, 200), its staff at y 80 and 100 high,
// the measure at x 100, the segment at x 30.
class SymbolOnSegmentTest : public CvTest::ScoreFixture
{
protected:
    void SetUp() override
    {
        // The base class has to run first, since the score used on the next line is its work.
        ScoreFixture::SetUp();
        score->style().set(Sid::spatium, 25.0);
        addPart(1);
        measure = appendMeasure();
        segment = measure->getSegment(SegmentType::ChordRest, Fraction(0, 1));
        segment->setPos(30.0, 0.0);
        page.reset(new Page(score.get()));
        page->setPos(0.0, 1000.0);
        system.reset(new System(score.get()));
        system->setParent(page.get());
        system->setPos(50.0, 200.0);
        // The staff has to be added before staff(0) can be given its box.
        system->addStaves(1);
        system->staff(0)->setbbox(QRectF(0.0, 80.0, 500.0, 100.0));
        measure->setPos(100.0, 0.0);

        sym.reset(new Symbol(score.get(), ElementFlag::MOVABLE));
        sym->setTrack(0);
        // Only the parent pointer is set. The symbol is not added to the segment and stays owned
        // by the fixture's unique_ptr.
        sym->setParent(segment);
        // Position (5, 7) and offset (1, 2) add up to (6, 9), the symbol's share in all the sums
        // below.
        sym->setPos(5.0, 7.0);
        sym->setOffset(QPointF(1.0, 2.0));
        savedH = Canzo::_hRaster;
        savedV = Canzo::_vRaster;
    }
    void TearDown() override
    {
        // The system is destroyed with this class's members, before the base class part, so the
        // measure must not keep pointing at it.
        measure->setParent(nullptr);
        Canzo::_hRaster = savedH;
        Canzo::_vRaster = savedV;
        ed.clearData();
    }

    Measure* measure = nullptr;
    Segment* segment = nullptr;
    // Members are destroyed in reverse order, so the symbol goes before the system and the system
    // before the page that is its parent.
    std::unique_ptr<Page> page;
    std::unique_ptr<System> system;
    std::unique_ptr<Symbol> sym;
    EditData ed;
    int savedH = 0;
    int savedV = 0;
};

TEST_F(SymbolOnSegmentTest, positionsAreMeasuredFromTheStaffInTheSystem)
{
    // before layout the measure has no system: the symbol's own y
    EXPECT_EQ(sym->pagePos(), QPointF(36.0, 9.0));
    // x adds the symbol's 6, the segment's 30 and the measure's 100; y stays at the symbol's own
    // 9.
    EXPECT_EQ(sym->canvasPos(), QPointF(136.0, 9.0));

    measure->setParent(system.get());
    // Now x is 6 + 30 + 100 + 50 = 186, and y adds the staff's 80 and the system's 200 to the
    // symbol's 9, giving 289.
    EXPECT_EQ(sym->pagePos(), QPointF(186.0, 9.0 + 80.0 + 200.0));
    // The page lies at canvas y 1000, so only y changes, to 1289.
    EXPECT_EQ(sym->canvasPos(), QPointF(186.0, 9.0 + 80.0 + 200.0 + 1000.0));

    // elsewhere the positions are the element's
    Symbol carrier(score.get());
    carrier.setPos(10.0, 20.0);
    Symbol child(score.get());
    child.setParent(&carrier);
    child.setPos(1.0, 2.0);
    // With no segment above it the child is a plain sum: (10 + 1, 20 + 2).
    EXPECT_EQ(child.canvasPos(), QPointF(11.0, 22.0));
}

TEST_F(SymbolOnSegmentTest, anchorLineGoesToTheStaffOfTheSystem)
{
    measure->setParent(system.get());
    const QVector<QLineF> below = sym->dragAnchorLines();
    ASSERT_EQ(below.size(), 1);
    // x: segment + measure + system + page; y: the staff's canvas y, + its height below
    EXPECT_EQ(below[0], QLineF(QPointF(180.0, 1280.0 + 100.0), sym->canvasPos()));
    // Above the staff the line starts at its top, canvas y 1000 + 200 + 80 = 1280, instead of its
    // lower edge at 1380.
    sym->setPlacement(Placement::ABOVE);
    EXPECT_EQ(sym->dragAnchorLines()[0], QLineF(QPointF(180.0, 1280.0), sym->canvasPos()));
}

TEST_F(SymbolOnSegmentTest, dragSnapsToTheRasterAndMovesTheAttachedSymbols)
{
    measure->setParent(system.get());
    Symbol* leaf = new Symbol(score.get());
    sym->add(leaf);
    sym->setbbox(QRectF(0.0, 0.0, 10.0, 10.0));
    // The leaf is wider than its carrier, 40 against 10, so an area that left it out would fail
    // the checks on r.
    leaf->setbbox(QRectF(0.0, 0.0, 40.0, 4.0));
    const QRectF before = sym->canvasBoundingRect() | leaf->canvasBoundingRect();

    Canzo::_hRaster = 4;   // steps of a quarter spatium, 6.25
    Canzo::_vRaster = 4;
    ed.hRaster = true;
    ed.vRaster = true;
    begin();
    sym->startDrag(ed);
    ed.delta = QPointF(10.0, 3.0);
    const QRectF r = sym->drag(ed);
    // The raw target is (1 + 10, 2 + 3) = (11, 5). In steps of 6.25 that is 1.76 and 0.8, rounded
    // to 2 and 1, hence (12.5, 6.25).
    EXPECT_EQ(sym->offset(), QPointF(12.5, 6.25));   // from the offset (1, 2) at the start
    // The returned area must take in the old place as well as the new one, so that both get
    // repainted.
    EXPECT_TRUE(r.contains(before));
    EXPECT_TRUE(r.contains(leaf->canvasBoundingRect()));
    sym->endDrag(ed);
    // The whole drag, however many moves it had, leaves one undo record.
    EXPECT_EQ(recorded(), 1);
    end();
    score->undoStack()->undo();
    EXPECT_EQ(sym->offset(), QPointF(1.0, 2.0));

    // a raster of 0 does not snap
    Canzo::_hRaster = 0;
    Canzo::_vRaster = 0;
    // Drops what the first drag stored, so that startDrag() notes the offset (1, 2) as the new
    // start.
    ed.clearData();
    sym->startDrag(ed);
    ed.delta = QPointF(0.3, 0.7);
    sym->drag(ed);
    // The step is the spatium divided by the raster, so 0 has no step and the movement is added as
    // it is: 1 + 0.3 and 2 + 0.7.
    EXPECT_EQ(sym->offset(), QPointF(1.3, 2.7));
}

}  // namespace tst_symbol
