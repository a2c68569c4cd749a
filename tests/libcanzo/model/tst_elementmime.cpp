/*
 * Checks the XML text that an element becomes on the clipboard and what is rebuilt from it.
 * mimeData() wraps the element in an Element root together with its drag offset and duration, if
 * any, and readMimeData() returns a new element and hands those two values back through pointers.
 * Other tests cover pointer lists, compounds that hold child elements, and the font, drawing and
 * text helpers of the element base. The tests build their elements on the score that the fixture
 * supplies.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include "libcanzo/chordfixture.h"
#include "core/compound.h"
#include "model/elementlist.h"
#include "notes/note.h"
#include "symbols/scorefont.h"
#include "symbols/symbol.h"
#include "file/xmlwriter.h"

namespace tst_elementmime {

using namespace Cv;
using namespace CvTest;

// The single-element clipboard format, element lists, compounds and the
// symbol helpers of the element base.
class ElementMimeTest : public OneMeasureFixture {};

TEST_F(ElementMimeTest, symbolRoundTripsWithItsDragOffset)
{
    Symbol s(score.get(), ElementFlag::MOVABLE);
    s.setSym(SymId::accidentalFlat);
    const double sp = score->spatium();   // offsets are stored in spatium units
    s.setOffset(QPointF(0.5 * sp, -sp));

    const QByteArray data = s.mimeData(QPointF(3.5, -2.0));
    const QString text = QString::fromUtf8(data);
    // The prefix pins the order as well as the content: the drag offset comes before the symbol,
    // and -2.0 is written as plain -2.
    EXPECT_TRUE(text.startsWith("<Element>\n  <dragOffset x=\"3.5\" y=\"-2\"/>\n  <Symbol>")) << qPrintable(text);
    EXPECT_TRUE(text.endsWith("</Element>\n")) << qPrintable(text);
    EXPECT_FALSE(text.contains("duration"));

    QPointF dragOffset;
    // Starts at -1/1, a value no real duration has, so the check at the end can tell "left alone"
    // from "set to zero".
    Fraction duration(-1, 1);
    std::unique_ptr<Element> e(Element::readMimeData(score.get(), data, &dragOffset, &duration));
    ASSERT_TRUE(e);
    ASSERT_EQ(e->type(), ElementType::SYMBOL);
    EXPECT_EQ(static_cast<Symbol*>(e.get())->sym(), SymId::accidentalFlat);
    EXPECT_EQ(e->offset(), QPointF(0.5 * sp, -sp));
    EXPECT_EQ(dragOffset, QPointF(3.5, -2.0));
    EXPECT_EQ(duration, Fraction(-1, 1));   // none in the data
}

TEST_F(ElementMimeTest, zeroDragOffsetIsNotWritten)
{
    Symbol s(score.get());
    // Negative zero compares equal to zero but could be printed as -0, so both signs are tried on
    // each axis.
    for (const QPointF& p : { QPointF(0.0, 0.0), QPointF(-0.0, 0.0), QPointF(0.0, -0.0) }) {
        const QString text = QString::fromUtf8(s.mimeData(p));
        EXPECT_FALSE(text.contains("dragOffset")) << qPrintable(text);
        EXPECT_TRUE(text.startsWith("<Element>\n  <Symbol>")) << qPrintable(text);
    }
    // one non-zero coordinate is enough
    EXPECT_TRUE(QString::fromUtf8(s.mimeData(QPointF(0.0, 1.0))).contains("<dragOffset x=\"0\" y=\"1\"/>"));
}

TEST_F(ElementMimeTest, noteCarriesItsChordsDuration)
{
    // The note's duration is taken from its chord, so the note has to be added before mimeData()
    // is called; an eighth chord gives 1/8.
    Chord* c = addChord(Fraction(0, 1), TDuration::DurationType::V_EIGHTH);
    Note* n = new Note(score.get());
    n->setPitch(60, 14, 14);
    c->add(n);

    const QByteArray data = n->mimeData(QPointF());
    const QString text = QString::fromUtf8(data);
    EXPECT_TRUE(text.startsWith("<Element>\n  <duration>1/8</duration>\n  <Note>")) << qPrintable(text);

    // A non-zero start value shows that the reader does not reset the offset when the data has
    // none.
    QPointF dragOffset(7.0, 7.0);
    Fraction duration;
    std::unique_ptr<Element> e(Element::readMimeData(score.get(), data, &dragOffset, &duration));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->type(), ElementType::NOTE);
    EXPECT_EQ(static_cast<Note*>(e.get())->pitch(), 60);
    EXPECT_EQ(duration, Fraction(1, 8));
    EXPECT_EQ(dragOffset, QPointF(7.0, 7.0));   // untouched: none in the data
}

TEST_F(ElementMimeTest, unreadableDataGivesNoElement)
{
    // In order: an unknown child, an offset with no element after it, a wrong root, empty data,
    // and XML cut off inside a tag. Each must give a null pointer.
    const char* cases[] = {
        "<Element><NoSuchThing/></Element>",
        "<Element><dragOffset x=\"1\" y=\"2\"/></Element>",
        "<Other><Symbol/></Other>",
        "",
        "<Element><Measure",
    };
    for (const char* c : cases) {
        QPointF dragOffset;
        Fraction duration;
        std::unique_ptr<Element> e(Element::readMimeData(score.get(), QByteArray(c), &dragOffset, &duration));
        EXPECT_FALSE(e) << c;
    }
}

TEST_F(ElementMimeTest, elementListRemovesAndReplacesFirstOccurrences)
{
    // The elements live on the stack and the list holds only their addresses, so the same element
    // may appear in it twice.
    TestElement a(score.get());
    TestElement b(score.get());
    TestElement c(score.get());
    ElementList l;
    l.push_back(&a);
    l.push_back(&b);
    l.push_back(&a);
    // From a, b, a only the first a goes, which leaves b, a. The return value tells whether
    // anything was found.
    EXPECT_TRUE(l.remove(&a));
    EXPECT_EQ(l, (ElementList { &b, &a }));
    EXPECT_FALSE(l.remove(&c));
    // The first argument is the element to look for. As c is not in the list, nothing changes and
    // b is not inserted.
    l.replace(&c, &b);
    EXPECT_EQ(l, (ElementList { &b, &a }));
    l.push_back(&b);
    // The list is now b, a, b; only the first b becomes c, giving c, a, b.
    l.replace(&b, &c);
    EXPECT_EQ(l, (ElementList { &c, &a, &b }));

    // written in order
    Symbol s1(score.get());
    Symbol s2(score.get());
    // Only s2 is given a symbol. s1 keeps the one it was constructed with, expected below as
    // accidentalSharp.
    s2.setSym(SymId::accidentalFlat);
    ElementList syms;
    syms.push_back(&s1);
    syms.push_back(&s2);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    XmlWriter xml(score.get(), &buffer);
    syms.write(xml);
    // Pushes out text the writer may still hold, before the buffer's bytes are read.
    xml.flush();
    const QString text = QString::fromUtf8(buffer.data());
    EXPECT_EQ(text.count("<Symbol>"), 2);
    EXPECT_LT(text.indexOf("accidentalSharp"), text.indexOf("accidentalFlat"));
}

// A compound of test elements.
class TestCompound : public Compound
{
public:
    using Compound::Compound;
    ElementType type() const override { return ElementType::SYMBOL; }
    // The implicit copy constructor relies on the one in Compound, so the copied children checked
    // below are the work of the base class.
    TestCompound* clone() const override { return new TestCompound(*this); }
};

TEST_F(ElementMimeTest, compoundOwnsLaysOutAndFlagsItsChildren)
{
    TestCompound c(score.get());
    // The children are allocated with new because the compound takes them over; the test does not
    // delete them.
    TestElement* a = new TestElement(score.get());
    a->setbbox(QRectF(0.0, 0.0, 10.0, 10.0));
    TestElement* b = new TestElement(score.get());
    b->setbbox(QRectF(0.0, 0.0, 5.0, 5.0));
    c.addElement(a, 0.0, 0.0);
    c.addElement(b, 20.0, 30.0);
    EXPECT_EQ(a->parent(), &c);
    EXPECT_EQ(b->ipos(), QPointF(20.0, 30.0));
    // A deliberately wrong box far to the upper left: if layout() merged with the old box instead
    // of starting afresh, the result would begin at -100.
    c.setbbox(QRectF(-100.0, -100.0, 1.0, 1.0));
    c.layout();
    // The union of the children at their positions: a covers 0 to 10 both ways, and b, 5 by 5 at
    // (20, 30), reaches 25 and 35.
    EXPECT_EQ(c.bbox(), QRectF(0.0, 0.0, 25.0, 35.0));

    c.setSelected(true);
    EXPECT_TRUE(c.selected());
    EXPECT_TRUE(b->selected());
    c.setVisible(false);
    EXPECT_FALSE(a->visible());

    std::unique_ptr<TestCompound> copy(c.clone());
    ASSERT_EQ(copy->elements().size(), 2);
    // The copy must hold its own child at the same position, with the copy as parent, or two
    // compounds would share one element.
    EXPECT_NE(copy->elements()[1], b);
    EXPECT_EQ(copy->elements()[1]->ipos(), QPointF(20.0, 30.0));
    EXPECT_EQ(copy->elements()[1]->parent(), copy.get());

    c.setSelected(false);
    c.clear();
    EXPECT_TRUE(c.elements().isEmpty());
}

TEST_F(ElementMimeTest, symbolHelpersUseTheScoreFontAtMagS)
{
    TestElement e(score.get());
    const ScoreFont* f = score->scoreFont();
    // The element helpers take no magnification, so the expected values pass this one to the font
    // explicitly.
    const double m = e.magS();
    EXPECT_EQ(e.symBbox(SymId::noteheadBlack), f->bbox(SymId::noteheadBlack, m));
    EXPECT_DOUBLE_EQ(e.symWidth({ SymId::noteheadBlack, SymId::noteheadBlack }),
                     f->width({ SymId::noteheadBlack, SymId::noteheadBlack }, m));
    EXPECT_EQ(e.symStemDownNW(SymId::noteheadBlack), f->stemDownNW(SymId::noteheadBlack, m));
    EXPECT_EQ(e.symStemUpSE(SymId::noteheadBlack), f->stemUpSE(SymId::noteheadBlack, m));
    EXPECT_EQ(e.symCutOutNE(SymId::accidentalFlat), f->cutOutNE(SymId::accidentalFlat, m));
    // From here on the element's helpers use the new font, while f still points to the font
    // fetched earlier, so f is not used for the checks below.
    score->setScoreFont(ScoreFont::fontFactory("Bravura"));
    EXPECT_TRUE(e.symIsValid(SymId::noteheadBlack));
    EXPECT_FALSE(e.symIsValid(SymId::noSym));

    // a sequence drawn with a horizontal stretch is wider than without
    auto inkWidth = [&](const QSizeF& scale) {
        QImage img(400, 200, QImage::Format_ARGB32);
        // A new QImage has undefined pixels, so it needs a white background before non-white
        // pixels can count as ink.
        img.fill(Qt::white);
        QPainter p(&img);
        p.setPen(Qt::black);
        e.drawSymbols({ SymId::noteheadBlack }, &p, QPointF(50.0, 100.0), scale);
        // Painting must be finished before the pixels are read.
        p.end();
        int right = 0;
        // Columns are scanned from left to right, so the last assignment leaves the rightmost
        // column with ink, or 0 for a blank image.
        for (int x = 0; x < img.width(); ++x) {
            for (int y = 0; y < img.height(); ++y) {
                if (img.pixelColor(x, y) != QColor(Qt::white)) {
                    right = x;
                }
            }
        }
        return right;
    };
    // Both drawings start at the same x of 50, so comparing right edges is enough to compare
    // widths.
    EXPECT_GT(inkWidth(QSizeF(2.0, 1.0)), inkWidth(QSizeF(1.0, 1.0)));
}

TEST_F(ElementMimeTest, accessibilityTexts)
{
    TestElement e(score.get(), ElementType::FERMATA);
    // The expected text comes from userName() and is not spelled out, so the check does not depend
    // on the wording of the name.
    EXPECT_EQ(e.accessibleInfo(), e.userName());
    EXPECT_EQ(e.screenReaderInfo(), e.userName());
    EXPECT_TRUE(e.accessibleExtraInfo().isEmpty());
}

}  // namespace tst_elementmime
