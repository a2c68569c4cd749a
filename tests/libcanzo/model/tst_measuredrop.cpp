// Palette elements dropped on a measure in the score view: where they land
// and what they change.

#include <gtest/gtest.h>

#include <memory>

#include "marks/barline.h"
#include "marks/bracket.h"
#include "marks/bracketitem.h"
#include "edit/cmdstate.h"
#include "marks/dynamic.h"
#include "edit/editdata.h"
#include "marks/icon.h"
#include "text/jump.h"
#include "signatures/keysig.h"
#include "marks/layoutbreak.h"
#include "text/marker.h"
#include "edit/selection.h"
#include "text/measurenumber.h"
#include "libcanzo/pagefixture.h"
#include "marks/spacer.h"
#include "model/staff.h"
#include "symbols/symbol.h"
#include "model/system.h"
#include "text/systemtext.h"
#include "undo/undo.h"
#include "frames/vbox.h"

namespace tst_measuredrop {

using namespace Cv;
using namespace CvTest;

// One page with one system at y 100 holding both measures (400 wide each)
// and the three staves at 0, 100 and 200 (40 high); chords on every staff
// at x 10, 110, 210 and 310 of each measure.
class MeasureDrop : public PageFixture
{
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        sys = addSystem(100, { m1, m2 });
        m2->setPos(400, 0);
        for (int i = 0; i < 8; ++i) {
            chord(q(i), 0);
            chord(q(i), 4);
            chord(q(i), 8);
            crSeg(q(i))->setPos(10 + 100 * (i % 4), 0);
        }
    }

    // Drops e at the canvas point p on m inside one command.
    Element* drop(Measure* m, Element* e, const QPointF& p, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        EditData ed;
        ed.dropElement = e;
        ed.pos = p;
        ed.modifiers = mods;
        score->startCmd();
        Element* r = m->drop(ed);
        endCmd();
        return r;
    }
    void undo() { score->undoStack()->undo(); }
    // Ends the command without the layout pass, which would replace the
    // places this fixture sets by hand.
    void endCmd()
    {
        score->cmdState()._setUpdateMode(UpdateMode::DoNothing);
        score->endCmd();
    }

    BarLine* barLine(BarLineType t)
    {
        BarLine* b = new BarLine(score.get());
        b->setBarLineType(t);
        return b;
    }

    // on the first chord of staff 0, staff 1 and the first chord of staff 1 in m2
    const QPointF staff0 { 15, 110 };
    const QPointF staff1 { 15, 210 };
    const QPointF staff1m2 { 415, 210 };
};

TEST_F(MeasureDrop, outsideEveryStaffNothingHappens)
{
    std::unique_ptr<Dynamic> d(new Dynamic(score.get()));
    // right of both measures
    EXPECT_EQ(drop(m1, d.get(), QPointF(850, 110)), nullptr);
    EXPECT_EQ(d->parent(), nullptr);
    EXPECT_TRUE(crSeg(q(0))->annotations().empty());

    // a system element takes the first staff, but there is no segment here either
    std::unique_ptr<Symbol> s(new Symbol(score.get(), ElementFlag::SYSTEM));
    EXPECT_EQ(drop(m1, s.get(), QPointF(850, 110)), nullptr);
    EXPECT_EQ(s->parent(), nullptr);
}

TEST_F(MeasureDrop, annotationsLandOnTheSegmentOrTheMeasure)
{
    // a dynamic on the chord-rest segment under the pointer, in the staff's first track
    Dynamic* d = new Dynamic(score.get());
    EXPECT_EQ(drop(m2, d, staff1m2), d);
    EXPECT_EQ(d->parent(), crSeg(q(4)));
    EXPECT_EQ(d->track(), 4);
    ASSERT_EQ(crSeg(q(4))->annotations().size(), 1u);
    undo();
    EXPECT_TRUE(crSeg(q(4))->annotations().empty());

    // markers and jumps belong to the measure, in track 0
    Marker* mk = new Marker(score.get());
    EXPECT_EQ(drop(m1, mk, staff1), mk);
    EXPECT_EQ(mk->parent(), m1);
    EXPECT_EQ(mk->track(), 0);
    Jump* j = new Jump(score.get());
    EXPECT_EQ(drop(m1, j, staff1), j);
    EXPECT_EQ(m1->el().size(), 2u);
    EXPECT_TRUE(m1->repeatJump());
}

TEST_F(MeasureDrop, symbolKeepsItsPlaceUnderThePointer)
{
    Symbol* s = new Symbol(score.get());
    s->setSym(SymId::accidentalSharp);
    EditData ed;
    ed.dropElement = s;
    ed.pos = QPointF(240, 230);
    ed.dragOffset = QPointF(2, 3);
    score->startCmd();
    EXPECT_EQ(m1->drop(ed), s);
    endCmd();
    EXPECT_EQ(s->parent(), crSeg(q(2)));
    EXPECT_EQ(s->track(), 4);
    // the offset puts the element's origin at the pointer less the drag offset
    EXPECT_NE(s->offset(), QPointF());
    EXPECT_NEAR(s->canvasPos().x(), 238, 1e-9);
    EXPECT_NEAR(s->canvasPos().y(), 227, 1e-9);
}

// An element that belongs to the whole system uses the first staff wherever it is dropped.
TEST_F(MeasureDrop, systemElementsUseTheFirstStaff)
{
    Jump* j = new Jump(score.get());
    ASSERT_TRUE(j->systemFlag());
    EXPECT_EQ(drop(m1, j, QPointF(15, 310)), j);
    EXPECT_EQ(j->parent(), m1);
}

TEST_F(MeasureDrop, measureNumberTextSetsTheModeOnly)
{
    EXPECT_EQ(drop(m1, new MeasureNumber(score.get()), staff0), nullptr);
    EXPECT_EQ(m1->measureNumberMode(), 1);   // always shown
    EXPECT_TRUE(m1->el().empty());
    EXPECT_EQ(m1->noText(0), nullptr);
    undo();
    EXPECT_EQ(m1->measureNumberMode(), 0);
}

TEST_F(MeasureDrop, keySigOnEveryStaffOrWithControlOnOne)
{
    auto g = [this] {
        KeySig* ks = new KeySig(score.get());
        KeySigEvent k;
        k.setKey(Key::G);
        ks->setKeySigEvent(k);
        return ks;
    };
    // with Control only the staff under the pointer, from the measure's tick on
    EXPECT_EQ(drop(m2, g(), staff1m2, Qt::ControlModifier), nullptr);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(score->staff(i)->keySigEvent(m2->tick()).key(), i == 1 ? Key::G : Key::C) << "staff " << i;
        EXPECT_EQ(score->staff(i)->keySigEvent(m1->tick()).key(), Key::C) << "staff " << i;
    }
    // without it every staff
    EXPECT_EQ(drop(m1, g(), staff0), nullptr);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(score->staff(i)->keySigEvent(m1->tick()).key(), Key::G) << "staff " << i;
    }
}

TEST_F(MeasureDrop, repeatBarLinesSetTheMeasuresRepeatFlags)
{
    EXPECT_EQ(drop(m1, barLine(BarLineType::START_REPEAT), staff0), nullptr);
    EXPECT_TRUE(m1->repeatStart());
    EXPECT_FALSE(m1->repeatEnd());
    undo();
    EXPECT_FALSE(m1->repeatStart());

    EXPECT_EQ(drop(m1, barLine(BarLineType::END_REPEAT), staff1), nullptr);
    EXPECT_TRUE(m1->repeatEnd());
    EXPECT_FALSE(m2->repeatStart());
    undo();

    // end-start: this one ends a repeat, the next one starts one
    EXPECT_EQ(drop(m1, barLine(BarLineType::END_START_REPEAT), staff0), nullptr);
    EXPECT_TRUE(m1->repeatEnd());
    EXPECT_FALSE(m1->repeatStart());
    EXPECT_TRUE(m2->repeatStart());
    undo();
    EXPECT_FALSE(m1->repeatEnd());
    EXPECT_FALSE(m2->repeatStart());

    // on the last measure there is no next one to start
    EXPECT_EQ(drop(m2, barLine(BarLineType::END_START_REPEAT), staff1m2), nullptr);
    EXPECT_TRUE(m2->repeatEnd());
}

// A bar line dropped on the first chord of a measure is handed to the measure.
TEST_F(MeasureDrop, barLineOnTheFirstChordRest)
{
    ChordRest* cr = static_cast<ChordRest*>(crSeg(q(4))->element(0));
    ASSERT_NE(cr, nullptr);
    EditData ed;
    ed.dropElement = barLine(BarLineType::START_REPEAT);
    ed.pos = QPointF(415, 110);
    score->startCmd();
    EXPECT_EQ(cr->drop(ed), nullptr);
    endCmd();
    EXPECT_TRUE(m2->repeatStart());
    EXPECT_FALSE(m1->repeatEnd());
    // no bar line segment inside the measure
    EXPECT_EQ(m2->findSegmentR(SegmentType::BarLine, Fraction(0, 1)), nullptr);
}

TEST_F(MeasureDrop, layoutBreaks)
{
    m1->setPageBreak(true);
    LayoutBreak* line = new LayoutBreak(score.get());
    line->setLayoutBreakType(LayoutBreak::LINE);
    EXPECT_EQ(drop(m1, line, staff0), line);
    // the page break flag is cleared directly; the line break is the measure's
    EXPECT_FALSE(m1->pageBreak());
    EXPECT_TRUE(m1->lineBreak());
    EXPECT_EQ(line->parent(), m1);
    EXPECT_EQ(line->track(), -1);

    // a second line break is not added
    LayoutBreak* second = new LayoutBreak(score.get());
    second->setLayoutBreakType(LayoutBreak::LINE);
    EXPECT_EQ(drop(m1, second, staff0), nullptr);
    int breaks = 0;
    for (Element* e : m1->el()) {
        breaks += e->type() == ElementType::LAYOUT_BREAK;
    }
    EXPECT_EQ(breaks, 1);

    // no-break clears the line and page break flags
    LayoutBreak* none = new LayoutBreak(score.get());
    none->setLayoutBreakType(LayoutBreak::NOBREAK);
    m2->setPageBreak(true);
    m2->setLineBreak(true);
    EXPECT_EQ(drop(m2, none, staff1m2), none);
    EXPECT_FALSE(m2->pageBreak());
    EXPECT_TRUE(m2->noBreak());
}

TEST_F(MeasureDrop, fixedSpacerTakesTheDistanceToTheNextStaff)
{
    const double sp = score->spatium();
    const double h = score->staff(0)->height();
    const struct {
        QPointF pos;
        Spacer::Type type;
        double gap;   // -1: the spacer's own
    } cases[] = {
        // to the staff below: 100 page units from top to top
        { staff0, Spacer::Type::FIXED, 100 - h },
        // the last staff of the last system keeps the default
        { QPointF(15, 310), Spacer::Type::FIXED, 10 * sp },
        { staff1, Spacer::Type::DOWN, -1 },
    };
    for (const auto& c : cases) {
        Spacer* s = new Spacer(score.get());
        s->setSpacerType(c.type);
        const double own = s->gap();
        EXPECT_EQ(drop(m1, s, c.pos), s);
        EXPECT_EQ(s->parent(), m1);
        EXPECT_NEAR(s->gap(), c.gap < 0 ? own : c.gap, 1e-9) << c.pos.y();
        undo();
    }

    // a hidden staff below is passed over
    sys->staff(1)->setShow(false);
    Spacer* s = new Spacer(score.get());
    s->setSpacerType(Spacer::Type::FIXED);
    drop(m1, s, staff0);
    EXPECT_NEAR(s->gap(), 200 - h, 1e-9);
}

TEST_F(MeasureDrop, measureIconInsertsBeforeTheMeasure)
{
    Icon* icon = new Icon(score.get());
    icon->setIconType(20);   // a measure
    EXPECT_EQ(drop(m2, icon, staff1m2), nullptr);
    MeasureBase* added = m1->next();
    ASSERT_NE(added, m2);
    EXPECT_EQ(added->type(), ElementType::MEASURE);
    EXPECT_EQ(added->next(), m2);
    EXPECT_EQ(m2->tick(), Fraction(2, 1));

    // icons of other kinds insert nothing
    Icon* other = new Icon(score.get());
    other->setIconType(5);
    EXPECT_EQ(drop(m2, other, staff1m2), nullptr);
    EXPECT_EQ(m1->next(), added);
    EXPECT_EQ(added->next(), m2);
}

TEST_F(MeasureDrop, otherElementsAreRefused)
{
    SystemText* t = new SystemText(score.get());
    EXPECT_EQ(drop(m1, t, staff0), nullptr);
    EXPECT_TRUE(m1->el().empty());
    EXPECT_TRUE(crSeg(q(0))->annotations().empty());
}

// A dropped bracket goes on the staff under the pointer, in the column after
// the brackets that already cover that staff, spanning the selected staves.
TEST_F(MeasureDrop, bracketSpansTheSelectedStaves)
{
    BracketItem paletteItem(score.get(), BracketType::SQUARE, 1);
    auto bracket = [&](BracketType t) {
        paletteItem.setBracketType(t);
        Bracket* b = new Bracket(score.get());
        b->setBracketItem(&paletteItem);
        return b;
    };
    Staff* st0 = score->staff(0);
    Staff* st1 = score->staff(1);

    // no range: one staff
    EXPECT_EQ(drop(m1, bracket(BracketType::NORMAL), staff1), nullptr);
    EXPECT_EQ(st1->bracketType(0), BracketType::NORMAL);
    EXPECT_EQ(st1->bracketSpan(0), 1);
    EXPECT_EQ(st0->bracketType(0), BracketType::NO_BRACKET);

    // a range over the three staves: the bracket spans them from the drop staff
    score->selection().setRange(crSeg(q(0)), crSeg(q(2)), 0, 3);
    EXPECT_EQ(drop(m1, bracket(BracketType::BRACE), staff0), nullptr);
    EXPECT_EQ(st0->bracketType(0), BracketType::BRACE);
    EXPECT_EQ(st0->bracketSpan(0), 3);

    // staff 1 lies under both: the next one goes to column 2
    score->selection().deselectAll();
    EXPECT_EQ(drop(m1, bracket(BracketType::SQUARE), staff1), nullptr);
    EXPECT_EQ(st1->bracketType(2), BracketType::SQUARE);
    EXPECT_EQ(st1->bracketSpan(2), 1);

    undo();
    EXPECT_EQ(st1->bracketType(2), BracketType::NO_BRACKET);
    undo();
    EXPECT_EQ(st0->bracketType(0), BracketType::NO_BRACKET);
    EXPECT_EQ(st1->bracketType(0), BracketType::NORMAL);
    score->undoStack()->redo();
    EXPECT_EQ(st0->bracketType(0), BracketType::BRACE);
    EXPECT_EQ(st0->bracketSpan(0), 3);
}

}  // namespace tst_measuredrop
