#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "marks/arpeggio.h"
#include "libcanzo/chordmarksfixture.h"
#include "edit/editdata.h"
#include "model/part.h"
#include "libcanzo/roundtrip.h"
#include "model/score.h"
#include "symbols/scorefont.h"
#include "model/staff.h"

namespace tst_arpeggio {

using namespace Cv;

class ArpeggioTest : public CvTest::ChordMarksFixture
{
protected:
    // A chord of two notes with an arpeggio of type t.
    Arpeggio* arpeggioOnChord(ArpeggioType t = ArpeggioType::NORMAL)
    {
        chord = addChord(Fraction(0, 1));
        addNote(chord, 60, 10);
        addNote(chord, 67, 6);
        Arpeggio* a = new Arpeggio(score.get());
        a->setArpeggioType(t);
        chord->add(a);
        return a;
    }

    Chord* chord = nullptr;
};

TEST_F(ArpeggioTest, NewArpeggio)
{
    Arpeggio a(score.get());
    EXPECT_EQ(a.arpeggioType(), ArpeggioType::NORMAL);
    EXPECT_EQ(a.span(), 1);
    EXPECT_TRUE(a.playArpeggio());
    EXPECT_DOUBLE_EQ(a.stretch(), 1.0);
    EXPECT_DOUBLE_EQ(a.height(), 4 * spatium());
    EXPECT_TRUE(a.isMovable());
    EXPECT_STREQ(Arpeggio::arpeggioTypeNames[5], "Down arpeggio straight");
}

// The fill count divides by the fill glyph's advance, which is 0 for a
// glyph the font lacks: then the row is the end glyph alone.
TEST_F(ArpeggioTest, GlyphRow)
{
    Arpeggio a(score.get());
    const double m = a.magS();
    const ScoreFont* f = score->scoreFont();
    const double end = f->advance(SymId::wiggleArpeggiatoUpArrow, m);
    const double fill = f->advance(SymId::wiggleArpeggiatoUp, m);
    ASSERT_GT(fill, 0.0);

    a.setHeight(end + 3 * fill);
    a.symbolLine(SymId::wiggleArpeggiatoUpArrow, SymId::wiggleArpeggiatoUp);
    EXPECT_EQ(a.symbols(), (std::vector<SymId> { SymId::wiggleArpeggiatoUp, SymId::wiggleArpeggiatoUp,
                                                  SymId::wiggleArpeggiatoUp, SymId::wiggleArpeggiatoUpArrow }));

    // shorter than the end glyph
    a.setHeight(end * 0.5);
    a.symbolLine(SymId::wiggleArpeggiatoUpArrow, SymId::wiggleArpeggiatoUp);
    EXPECT_EQ(a.symbols(), (std::vector<SymId> { SymId::wiggleArpeggiatoUpArrow }));

    // a fill without advance
    ASSERT_EQ(f->advance(SymId::noSym, m), 0.0);
    a.setHeight(10 * spatium());
    a.symbolLine(SymId::wiggleArpeggiatoUpArrow, SymId::noSym);
    EXPECT_EQ(a.symbols(), (std::vector<SymId> { SymId::wiggleArpeggiatoUpArrow }));
}

TEST_F(ArpeggioTest, BoxesByType)
{
    const double sp = spatium();
    const double lw = 0.18 * sp;
    Arpeggio a(score.get());
    a.setHeight(4 * sp);
    a.setUserLen1(sp);   // one space higher

    a.setArpeggioType(ArpeggioType::BRACKET);
    a.layout();
    const QRectF b = a.bbox();
    EXPECT_NEAR(b.x(), -lw / 2, 1e-9);
    EXPECT_NEAR(b.y(), -sp - lw / 2, 1e-9);
    EXPECT_NEAR(b.width(), 0.8 * sp + lw, 1e-9);
    EXPECT_NEAR(b.height(), 5 * sp + lw, 1e-9);

    a.setArpeggioType(ArpeggioType::UP_STRAIGHT);
    a.layout();
    const QRectF arrow = a.symBbox(SymId::arrowheadBlackUp);
    EXPECT_NEAR(a.bbox().x(), sp / 2 - arrow.width() / 2, 1e-9);
    EXPECT_NEAR(a.bbox().y(), -sp, 1e-9);
    EXPECT_NEAR(a.bbox().height(), 5 * sp + lw / 2, 1e-9);

    // the wavy line lies on its side: the row's width is the box's height
    a.setArpeggioType(ArpeggioType::NORMAL);
    a.layout();
    const QRectF r = a.symBbox(a.symbols());
    EXPECT_NEAR(a.bbox().height(), r.width(), 1e-9);
    EXPECT_NEAR(a.bbox().width(), r.height(), 1e-9);
    EXPECT_NEAR(a.bbox().y(), -sp - r.x(), 1e-9);

    // an unknown type keeps the box it had
    const QRectF before = a.bbox();
    a.setArpeggioType(ArpeggioType(7));
    a.layout();
    EXPECT_EQ(a.bbox(), before);
}

TEST_F(ArpeggioTest, DrawsEveryType)
{
    QImage img(200, 400, QImage::Format_ARGB32);
    for (int t = 0; t <= 6; ++t) {
        img.fill(Qt::white);
        Arpeggio a(score.get());
        a.setArpeggioType(ArpeggioType(t));
        a.layout();
        QPainter p(&img);
        p.translate(50, 50);
        a.draw(&p);
        p.end();
        bool ink = false;
        for (int y = 0; y < img.height() && !ink; ++y) {
            for (int x = 0; x < img.width() && !ink; ++x) {
                ink = img.pixel(x, y) != QColor(Qt::white).rgb();
            }
        }
        EXPECT_EQ(ink, t <= 5) << t;
    }
}

TEST_F(ArpeggioTest, GripsLengthenTheEnds)
{
    const double sp = spatium();
    Arpeggio* a = arpeggioOnChord();
    a->setHeight(4 * sp);
    a->layout();
    const QVector<QPointF> g = a->gripsPositions();
    ASSERT_EQ(g.size(), 2);
    EXPECT_EQ(g[0], a->pagePos());
    EXPECT_EQ(g[1], a->pagePos() + QPointF(0, 4 * sp));
    EXPECT_EQ(a->gripsCount(), 2);
    EXPECT_EQ(a->initialEditModeGrip(), 1);
    EXPECT_EQ(a->defaultGrip(), 0);
    EXPECT_EQ(a->normalModeEditBehavior(), 1);

    EditData ed;
    a->startEdit(ed);
    ed.curGrip = 0;
    ed.evtDelta = QPointF(0, -2 * sp);   // grip 0 up by 2 spaces
    a->editDrag(ed);
    EXPECT_DOUBLE_EQ(a->userLen1(), 2 * sp);
    ed.curGrip = 1;
    ed.evtDelta = QPointF(0, -sp);       // grip 1 up by 1 space
    a->editDrag(ed);
    EXPECT_DOUBLE_EQ(a->userLen2(), -sp);
    EXPECT_EQ(a->gripsPositions()[0], a->pagePos() + QPointF(0, -2 * sp));
    ed.clearData();   // the gesture ends

    // the user lengths follow the spatium
    a->spatiumChanged(sp, sp / 2);
    EXPECT_DOUBLE_EQ(a->userLen1(), sp);

    command([&] { a->reset(); });
    EXPECT_DOUBLE_EQ(a->userLen1(), 0.0);
    EXPECT_DOUBLE_EQ(a->userLen2(), 0.0);
    undo();
    EXPECT_DOUBLE_EQ(a->userLen1(), sp);
}

TEST_F(ArpeggioTest, ShiftKeysChangeTheSpan)
{
    Staff* second = new Staff(score.get());
    part->insertStaff(second, 1);
    score->staves().append(second);
    Arpeggio* a = arpeggioOnChord();

    EditData ed;
    ed.curGrip = 1;
    ed.modifiers = Qt::ShiftModifier;
    ed.key = Qt::Key_Up;
    EXPECT_TRUE(a->edit(ed));
    EXPECT_EQ(a->span(), 1);   // not below 1

    ed.key = Qt::Key_Down;
    EXPECT_TRUE(a->edit(ed));
    EXPECT_EQ(a->span(), 2);
    EXPECT_TRUE(a->edit(ed));
    EXPECT_EQ(a->span(), 2);   // the part's last staff
    EXPECT_DOUBLE_EQ(a->ipos().x(), -(a->width() + spatium() / 2));

    ed.key = Qt::Key_Left;
    EXPECT_FALSE(a->edit(ed));
    ed.key = Qt::Key_Up;
    ed.modifiers = Qt::NoModifier;
    EXPECT_FALSE(a->edit(ed));
    ed.modifiers = Qt::ShiftModifier;
    ed.curGrip = 0;
    EXPECT_FALSE(a->edit(ed));
    EXPECT_EQ(a->span(), 2);
}

TEST_F(ArpeggioTest, FileForm)
{
    Arpeggio a(score.get());
    const QString plain = CvTest::writeElement(a);
    EXPECT_TRUE(plain.contains("<subtype>0</subtype>"));
    for (const char* tag : { "userLen1", "userLen2", "span", "play", "timeStretch" }) {
        EXPECT_FALSE(plain.contains(tag)) << tag;
    }

    const double sp = spatium();
    a.setArpeggioType(ArpeggioType::DOWN_STRAIGHT);
    a.setUserLen1(1.5 * sp);
    a.setUserLen2(-0.5 * sp);
    a.setSpan(3);
    a.setPlayArpeggio(false);
    a.setStretch(2.5);
    const QString xml = CvTest::writeElement(a);
    EXPECT_TRUE(xml.contains("<userLen1>1.5</userLen1>"));

    Arpeggio b(score.get());
    CvTest::readElement(b, xml);
    EXPECT_EQ(b.arpeggioType(), ArpeggioType::DOWN_STRAIGHT);
    EXPECT_DOUBLE_EQ(b.userLen1(), 1.5 * sp);
    EXPECT_DOUBLE_EQ(b.userLen2(), -0.5 * sp);
    EXPECT_EQ(b.span(), 3);
    EXPECT_FALSE(b.playArpeggio());
    EXPECT_DOUBLE_EQ(b.stretch(), 2.5);
}

TEST_F(ArpeggioTest, Properties)
{
    Arpeggio a(score.get());
    EXPECT_TRUE(a.setProperty(Pid::ARP_USER_LEN1, 3.0));
    EXPECT_DOUBLE_EQ(a.userLen1(), 3.0);
    EXPECT_TRUE(a.setProperty(Pid::TIME_STRETCH, 0.5));
    EXPECT_DOUBLE_EQ(a.getProperty(Pid::TIME_STRETCH).toDouble(), 0.5);
    EXPECT_EQ(a.propertyDefault(Pid::PLAY), QVariant(true));
    EXPECT_FALSE(a.propertyDefault(Pid::ARPEGGIO_TYPE).isValid());
    const QString name("subtype");
    EXPECT_EQ(a.propertyId(QStringRef(&name)), Pid::ARPEGGIO_TYPE);
}

TEST_F(ArpeggioTest, DropReplacesInOneStep)
{
    Arpeggio* a = arpeggioOnChord(ArpeggioType::NORMAL);
    Arpeggio* b = new Arpeggio(score.get());
    b->setArpeggioType(ArpeggioType::BRACKET);
    EditData ed;
    ed.dropElement = b;
    EXPECT_TRUE(a->acceptDrop(ed));
    Element* r = nullptr;
    command([&] { r = a->drop(ed); });
    EXPECT_EQ(r, b);
    EXPECT_EQ(chord->arpeggio(), b);
    EXPECT_EQ(b->track(), a->track());
    EXPECT_EQ(b->parent(), chord);
    undo();
    EXPECT_EQ(chord->arpeggio(), a);

    // anything else is refused and deleted
    EditData other;
    other.dropElement = new CvTest::TestElement(score.get(), ElementType::CHORD_LINE);
    EXPECT_FALSE(a->acceptDrop(other));
    EXPECT_EQ(b->drop(other), nullptr);
    EXPECT_EQ(chord->arpeggio(), a);
}

}  // namespace tst_arpeggio
