// Hairpins: the file form (type by number, change method by name, end text
// and old line files), the wedge and its fitting between the dynamics at its
// ends, the opening grip, and a dynamic dropped on it.

#include <gtest/gtest.h>

#include <cmath>

#include <QBuffer>

#include "marks/dynamic.h"
#include "edit/editdata.h"
#include "spanners/hairpin.h"
#include "libcanzo/linefixture.h"
#include "model/measure.h"
#include "libcanzo/roundtrip.h"
#include "libcanzo/testelement.h"
#include "text/text.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace tst_hairpin {

using namespace Cv;
using namespace CvTest;

class HairpinTest : public ElementTestBase {};

TEST_F(HairpinTest, fileFormWithTheMethodByName)
{
    Hairpin h(score.get());
    EXPECT_EQ(h.hairpinType(), HairpinType::CRESC_HAIRPIN);
    h.setProperty(Pid::HAIRPIN_TYPE, int(HairpinType::DECRESC_LINE));
    h.setProperty(Pid::VELO_CHANGE, 20);
    h.setProperty(Pid::VELO_CHANGE_METHOD, int(ChangeMethod::EASE_IN_OUT));

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        XmlWriter xml(score.get(), &buffer);
        h.write(xml);
    }
    const QString out = QString::fromUtf8(buffer.data());
    for (const char* tag : { "<HairPin>", "<subtype>3</subtype>", "<veloChange>20</veloChange>",
                             "<veloChangeMethod>ease-in-out</veloChangeMethod>" }) {
        EXPECT_TRUE(out.contains(tag)) << tag << "\n" << out.toStdString();
    }

    XmlReader e(buffer.data());
    ASSERT_TRUE(e.readNextStartElement());
    Hairpin r(score.get());
    r.read(e);
    EXPECT_EQ(r.hairpinType(), HairpinType::DECRESC_LINE);
    EXPECT_EQ(r.veloChange(), 20);
    EXPECT_EQ(r.veloChangeMethod(), ChangeMethod::EASE_IN_OUT);

    // the type is always written, the rest only when set; unknown names are the normal curve
    Hairpin plain(score.get());
    QBuffer b2;
    b2.open(QIODevice::WriteOnly);
    {
        XmlWriter xml(score.get(), &b2);
        plain.write(xml);
    }
    const QString p = QString::fromUtf8(b2.data());
    EXPECT_TRUE(p.contains("<subtype>0</subtype>")) << p.toStdString();
    EXPECT_FALSE(p.contains("veloChange"));

    XmlReader e2(QByteArray("<HairPin><veloChangeMethod>Exponential</veloChangeMethod></HairPin>"));
    ASSERT_TRUE(e2.readNextStartElement());
    Hairpin r2(score.get());
    r2.setVeloChangeMethod(ChangeMethod::EASE_IN);
    r2.read(e2);
    EXPECT_EQ(r2.veloChangeMethod(), ChangeMethod::NORMAL);
}

// A new hairpin writes only its type: neither the text-line properties nor
// the styled ones it still takes from the style.
TEST_F(HairpinTest, newHairpinWritesOnlyItsType)
{
    Hairpin h(score.get());
    const QString out = writeElement(h);
    for (const char* tag : { "beginText", "beginFontFace", "endHookType", "lineVisible", "hairpinHeight",
                             "placement", "lineStyle", "dynType", "singleNoteDynamics" }) {
        EXPECT_FALSE(out.contains(tag)) << tag << "\n" << out.toStdString();
    }
    EXPECT_EQ(h.hairpinHeight().val(), 1.15);
    EXPECT_EQ(h.hairpinContHeight().val(), 0.5);
    EXPECT_EQ(h.dynRange(), Dynamic::Range::PART);
    EXPECT_TRUE(h.singleNoteDynamics());
}

// A method outside the table is refused, and one set directly is written
// as the normal curve.
TEST_F(HairpinTest, unknownChangeMethodIsRefusedAndWrittenAsNormal)
{
    Hairpin h(score.get());
    h.setVeloChangeMethod(ChangeMethod::EASE_OUT);
    EXPECT_FALSE(h.setProperty(Pid::VELO_CHANGE_METHOD, 9));
    EXPECT_FALSE(h.setProperty(Pid::VELO_CHANGE_METHOD, -1));
    EXPECT_EQ(h.veloChangeMethod(), ChangeMethod::EASE_OUT);

    h.setVeloChangeMethod(ChangeMethod(9));
    EXPECT_TRUE(writeElement(h).contains("<veloChangeMethod>normal</veloChangeMethod>"));
}

// The line types take the style's texts and dashed line; the end text is
// written whenever it is set, even when it equals the default, and an
// empty one where it differs from the default.
TEST_F(HairpinTest, lineTypesTextsAndEndText)
{
    Hairpin h(score.get());
    h.setHairpinType(HairpinType::CRESC_LINE);
    EXPECT_EQ(h.beginText(), "cresc.");
    EXPECT_EQ(h.continueText(), "(cresc.)");
    EXPECT_EQ(h.endText(), "");
    EXPECT_EQ(int(h.lineStyle()), int(Qt::CustomDashLine));
    EXPECT_EQ(h.propertyDefault(Pid::END_TEXT).toString(), "(cresc.)");

    const QString empty = writeElement(h);
    EXPECT_TRUE(empty.contains("<endText></endText>") || empty.contains("<endText/>")) << empty.toStdString();
    Hairpin r(score.get());
    readElement(r, empty);
    EXPECT_EQ(r.endText(), "");

    h.setEndText("(cresc.)");
    Hairpin r2(score.get());
    readElement(r2, writeElement(h));
    EXPECT_EQ(r2.hairpinType(), HairpinType::CRESC_LINE);
    EXPECT_EQ(r2.endText(), "(cresc.)");

    // back to a wedge: the wedge's texts and solid line
    h.setHairpinType(HairpinType::CRESC_HAIRPIN);
    EXPECT_EQ(h.beginText(), "");
    EXPECT_EQ(int(h.lineStyle()), int(Qt::SolidLine));

    EXPECT_TRUE(h.accessibleInfo().endsWith(": Crescendo"));
    h.setHairpinType(HairpinType::DECRESC_HAIRPIN);
    EXPECT_TRUE(h.accessibleInfo().endsWith(": Decrescendo"));
    h.setHairpinType(HairpinType::CRESC_LINE);
    EXPECT_TRUE(h.accessibleInfo().endsWith(": Custom"));
}

// "useTextLine" of old files turns the wedge read before it into a line.
TEST_F(HairpinTest, oldUseTextLineGivesALine)
{
    Hairpin h(score.get());
    readElement(h, "<HairPin><subtype>1</subtype><useTextLine>1</useTextLine></HairPin>");
    EXPECT_EQ(h.hairpinType(), HairpinType::DECRESC_LINE);
    EXPECT_EQ(h.beginText(), "dim.");
    EXPECT_EQ(h.continueText(), "(dim.)");
    EXPECT_EQ(int(h.lineStyle()), int(Qt::CustomDashLine));

    Hairpin c(score.get());
    readElement(c, "<HairPin><subtype>0</subtype><useTextLine>1</useTextLine><hairpinCircledTip>1</hairpinCircledTip>"
                   "<dynType>2</dynType><singleNoteDynamics>false</singleNoteDynamics></HairPin>");
    EXPECT_EQ(c.hairpinType(), HairpinType::CRESC_LINE);
    EXPECT_EQ(c.beginText(), "cresc.");
    EXPECT_TRUE(c.hairpinCircledTip());
    EXPECT_EQ(c.dynRange(), Dynamic::Range::SYSTEM);
    EXPECT_FALSE(c.singleNoteDynamics());
}

// One measure of four quarter chords on one system.
class HairpinLayoutTest : public LineFixture
{
protected:
    void SetUp() override
    {
        LineFixture::SetUp();
        build(1);
        system({ score->firstMeasure() }, 0.0);
    }

    Segment* crSeg(const Fraction& tick) { return score->tick2segment(tick, true, SegmentType::ChordRest); }

    Dynamic* dynamic(const Fraction& tick, const char* type)
    {
        Dynamic* d = new Dynamic(score.get());
        d->setTrack(0);
        d->setDynamicType(QString(type));
        crSeg(tick)->add(d);
        d->layout();
        return d;
    }

    Hairpin* hairpin(const Fraction& tick, const Fraction& tick2, HairpinType t = HairpinType::CRESC_HAIRPIN)
    {
        Hairpin* h = addLine<Hairpin>(tick, tick2);
        h->setHairpinType(t);
        h->layout();
        return h;
    }

    static HairpinSegment* first(Hairpin* h) { return static_cast<HairpinSegment*>(h->frontSegment()); }
    static double startX(Hairpin* h) { return first(h)->pos().x(); }
    static double endX(Hairpin* h) { return first(h)->pos().x() + first(h)->pos2().x(); }
    double leftOf(const Dynamic* d) { return d->bbox().left() + d->x() + sysX(d->segment()); }
    double rightOf(const Dynamic* d) { return d->bbox().right() + d->x() + sysX(d->segment()); }
};

// Between a "p" and an "f", the wedge keeps half a space from each; an
// "f" 3 spaces or more beyond its end draws it on, unless it has an end text.
TEST_F(HairpinLayoutTest, fittedBetweenDynamics)
{
    const double m = 0.5 * sp;
    Hairpin* bare = hairpin(Fraction(1, 4), Fraction(3, 4));
    const double bareStart = startX(bare);
    const double bareEnd = endX(bare);
    score->removeElement(bare);
    delete bare;

    Dynamic* p = dynamic(Fraction(1, 4), "p");
    Dynamic* f = dynamic(Fraction(3, 4), "f");
    ASSERT_GT(p->bbox().width(), 0.0);
    struct Case {
        const char* what;
        double fOffset;
        const char* endText;
        bool lengthened;
    };
    const Case cases[] = {
        { "f at its chord", 0.0, "", false },
        { "f far to the right", 6.0 * sp, "", true },
        { "f far to the right, with an end text", 6.0 * sp, "x", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        f->setOffset(QPointF(c.fOffset, 0.0));
        Hairpin* h = addLine<Hairpin>(Fraction(1, 4), Fraction(3, 4));
        h->setEndText(c.endText);
        h->layout();
        EXPECT_GE(startX(h), rightOf(p) + m - 1e-9);
        EXPECT_GT(startX(h), bareStart);
        EXPECT_LE(endX(h), leftOf(f) - m + 1e-9);
        if (c.lengthened) {
            EXPECT_NEAR(endX(h), leftOf(f) - m, 1e-9);
        } else if (*c.endText) {
            EXPECT_NEAR(endX(h), bareEnd, 1e-9) << "neither shortened nor lengthened";
        }
        // the markings line up with the wedge below the staff
        EXPECT_GE(p->y(), first(h)->y());
        score->removeElement(h);
        delete h;
    }

    // a marking above is not used to fit a hairpin below
    p->setPlacement(Placement::ABOVE);
    Hairpin* h = hairpin(Fraction(1, 4), Fraction(3, 4));
    EXPECT_NEAR(startX(h), bareStart, 1e-9);
}

// A marking on the chord just before the hairpin's start is still found.
TEST_F(HairpinLayoutTest, startMarkingOnThePreviousChord)
{
    Dynamic* p = dynamic(Fraction(0, 1), "p");
    p->setOffset(QPointF(4.0 * sp, 0.0));
    Hairpin* h = hairpin(Fraction(1, 4), Fraction(3, 4));
    EXPECT_GE(startX(h), rightOf(p) + 0.5 * sp - 1e-9);
}

// At 1.15 sp the wedge opens to whole raster units; the crescendo opens at
// its end, the decrescendo at its start; a circled tip draws the lines from
// the circle.
TEST_F(HairpinLayoutTest, wedgeGeometry)
{
    ASSERT_DOUBLE_EQ(sp, 24.8);
    Hairpin* c = hairpin(Fraction(0, 1), Fraction(2, 4));
    HairpinSegment* s = first(c);
    ASSERT_EQ(s->npoints(), 4);
    EXPECT_TRUE(s->twoLines());
    EXPECT_EQ(s->point(0), QPointF(0, 0));
    EXPECT_EQ(s->point(1).y(), 14.0);
    EXPECT_EQ(s->point(3).y(), -14.0);
    EXPECT_EQ(s->point(1).x(), std::trunc(s->pos2().x()));
    EXPECT_FALSE(s->tipCircleVisible());

    c->setHairpinType(HairpinType::DECRESC_HAIRPIN);
    c->setHairpinCircledTip(true);
    c->layout();
    s = first(c);
    EXPECT_EQ(s->point(0).y(), 14.0);
    EXPECT_EQ(s->point(2).y(), -14.0);
    EXPECT_TRUE(s->tipCircleVisible());
    EXPECT_DOUBLE_EQ(s->tipCircleRadius(), 0.3 * sp);
    EXPECT_EQ(s->point(1).x(), std::round(std::trunc(s->pos2().x() - 0.6 * sp)));
    EXPECT_DOUBLE_EQ(s->tipCircleCentre().x(), s->pos2().x() - 0.3 * sp);

    // a very short wedge is drawn one space long
    Hairpin* shortOne = hairpin(Fraction(0, 1), Fraction(1, 4));
    first(shortOne)->rUserOffset2() = QPointF(-first(shortOne)->pos2().x() + 2.0, 0.0);
    first(shortOne)->layout();
    EXPECT_EQ(first(shortOne)->point(1).x(), std::trunc(sp));
}

// The opening grip widens the wedge by two spaces per space dragged, never
// below half a space, with undo.
TEST_F(HairpinLayoutTest, openingGrip)
{
    Hairpin* h = hairpin(Fraction(0, 1), Fraction(3, 4));
    HairpinSegment* s = first(h);
    EXPECT_EQ(s->gripsCount(), 4);
    const QVector<QPointF> g = s->gripsPositions();
    ASSERT_EQ(g.size(), 4);
    EXPECT_NEAR(g[Grip::OPENING].x(), g[Grip::END].x() - 10.0, 1e-9);
    EXPECT_GT(g[Grip::OPENING].y(), g[Grip::END].y());

    EditData ed;
    ed.curGrip = Grip::OPENING;
    score->startCmd();
    s->startEditDrag(ed);
    ed.evtDelta = QPointF(0.0, sp);
    s->editDrag(ed);
    EXPECT_NEAR(h->hairpinHeight().val(), 3.15, 1e-9);
    ed.evtDelta = QPointF(0.0, -10.0 * sp);
    s->editDrag(ed);
    EXPECT_NEAR(h->hairpinHeight().val(), 0.5, 1e-9);
    s->endEditDrag(ed);
    score->endCmd();
    ed.clearData();
    EXPECT_FALSE(h->isStyled(Pid::HAIRPIN_HEIGHT));
    EXPECT_TRUE(writeElement(*h).contains("<hairpinHeight>0.5</hairpinHeight>"));
    score->undoRedo(true, nullptr);
    EXPECT_NEAR(h->hairpinHeight().val(), 1.15, 1e-9);
}

// A dropped "sfz" becomes the end text; the marking is not added.
TEST_F(HairpinLayoutTest, droppedDynamicBecomesTheEndText)
{
    Hairpin* h = hairpin(Fraction(0, 1), Fraction(3, 4));
    HairpinSegment* s = first(h);
    Dynamic sfz(score.get());
    sfz.setDynamicType(QString("sfz"));

    EditData ed;
    ed.dropElement = sfz.clone();
    EXPECT_TRUE(s->acceptDrop(ed));
    score->startCmd();
    EXPECT_EQ(s->drop(ed), nullptr);
    score->endCmd();
    EXPECT_EQ(h->endText(), sfz.xmlText());
    EXPECT_EQ(crSeg(Fraction(3, 4))->findAnnotation(ElementType::DYNAMIC, 0, 0), nullptr);
    score->undoRedo(true, nullptr);
    EXPECT_EQ(h->endText(), "");

    Text t(score.get());
    ed.dropElement = &t;
    EXPECT_FALSE(s->acceptDrop(ed));
}

}  // namespace tst_hairpin
