/*
 * Runs the commands that remove, add and replace single elements on a one-staff score of three 4/4
 * measures, and checks the model after doing, undoing and sometimes redoing them. A test wires its
 * elements by hand, outside the undo stack, so that the recorded step holds nothing but the
 * command's own work. Most tests then run the command between begin() and end(), which makes it
 * one step. The checks read back pointers, tempo or layout range, and in the removal tests also
 * the commands recorded in the step.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "signatures/clef.h"
#include "spanners/hairpin.h"
#include "edit/cmdstate.h"
#include "libcanzo/measurecmdfixture.h"
#include "text/stafftext.h"
#include "model/system.h"
#include "maps/tempomap.h"
#include "text/tempotext.h"
#include "spanners/tie.h"
#include "notes/tuplet.h"
#include "undo/changeelement.h"
#include "undo/undocommands.h"

namespace tst_elementcommands {

using namespace Cv;
using namespace CvTest;

class ElementCommandsTest : public MeasureCmdFixture
{
protected:
    void SetUp() override
    {
        MeasureCmdFixture::SetUp();
        build(1, { Fraction(4, 4), Fraction(4, 4), Fraction(4, 4) }, {}, false);
    }

    // The score goes first and the kept elements after it, since they may still be linked to
    // elements that belong to the score.
    void TearDown() override
    {
        score.reset();
        for (Element* e : keep) {
            delete e;
        }
    }

    // Wires both directions, from tie to notes and from notes to tie, with the start note as
    // parent. from must not be null. to may be null, which leaves a tie without an end note.
    Tie* tie(Note* from, Note* to)
    {
        Tie* t = new Tie(score.get());
        t->setTrack(from->track());
        t->setStartNote(from);
        t->setEndNote(to);
        t->setParent(from);
        from->setTieFor(t);
        if (to) {
            to->setTieBack(t);
        }
        return t;
    }

    // Needs at least one finished step: on an empty stack the index would be -1.
    UndoMacro* lastStep() const { return score->undoStack()->command(score->undoStack()->count() - 1); }

    std::vector<Element*> keep;   // freed after the score
};

TEST_F(ElementCommandsTest, RemovingTheOnlyChordOfATupletTakesTheTupletChainAlong)
{
    auto* outer = new Tuplet(score.get());
    auto* inner = new Tuplet(score.get());
    for (Tuplet* t : { outer, inner }) {
        t->setRatio(Fraction(3, 2));
        t->setTrack(0);
        t->setParent(measure(0));
        t->setTick(Fraction(0, 1));
    }
    // The nesting is outer, inner, chord, with one member at each level. Taking the chord away
    // therefore empties inner, and taking inner away empties outer.
    outer->add(inner);
    Chord* c = putChord(score.get(), Fraction(0, 1), 0, DT::V_QUARTER, { 60 });
    inner->add(c);

    begin();
    score->undoRemoveElement(c);
    end();
    const QList<UndoCommand*>& cmds = lastStep()->commands();
    // each emptied tuplet is the step's own, innermost first
    ASSERT_EQ(cmds.size(), 4);
    // These casts are unchecked and the indexes fixed, so the size has to be asserted first and
    // the order of the commands is part of what is tested.
    EXPECT_EQ(static_cast<RemoveElement*>(cmds[0])->getElement(), inner);
    EXPECT_EQ(static_cast<RemoveElement*>(cmds[1])->getElement(), outer);
    EXPECT_EQ(static_cast<RemoveElement*>(cmds[2])->getElement(), c);
    // the emptied segment goes with it
    EXPECT_EQ(static_cast<RemoveElement*>(cmds[3])->getElement()->type(), ElementType::SEGMENT);
    EXPECT_EQ(voice(measure(0), 0), "");
    EXPECT_TRUE(inner->elements().empty());
    EXPECT_TRUE(outer->elements().empty());

    undo();
    EXPECT_EQ(voice(measure(0), 0), "0:C 1/4");
    // Both levels must be rebuilt: the member lists downwards and the chord's pointer back up to
    // its tuplet.
    EXPECT_EQ(inner->elements(), std::vector<DurationElement*> { c });
    EXPECT_EQ(outer->elements(), std::vector<DurationElement*> { inner });
    EXPECT_EQ(c->tuplet(), inner);

    redo();
    EXPECT_TRUE(inner->elements().empty());
    EXPECT_TRUE(outer->elements().empty());
}

TEST_F(ElementCommandsTest, RemovedChordTakesItsTiesAlongAndUndoJoinsThemAgain)
{
    Note* a = putChord(score.get(), Fraction(0, 1), 0, DT::V_WHOLE, { 60 })->notes()[0];
    Chord* middle = putChord(score.get(), Fraction(1, 1), 0, DT::V_WHOLE, { 60 });
    Note* b = middle->notes()[0];
    Note* c = putChord(score.get(), Fraction(2, 1), 0, DT::V_WHOLE, { 60 })->notes()[0];
    // The chain is a, b, c, with b in the middle chord. back and forward each touch b and must go
    // with it, while dangling touches c alone.
    Tie* back = tie(a, b);
    Tie* forward = tie(b, c);
    Tie* dangling = tie(c, nullptr);   // no end note: stays with its note

    begin();
    score->undoRemoveElement(middle);
    end();
    // both ties, the chord and its emptied segment
    EXPECT_EQ(lastStep()->childCount(), 4);
    EXPECT_EQ(a->tieFor(), nullptr);
    EXPECT_EQ(c->tieBack(), nullptr);
    EXPECT_EQ(c->tieFor(), dangling);

    undo();
    // The same tie objects must return, joined at both ends, so the notes' pointers and the ties'
    // own pointers are checked separately.
    EXPECT_EQ(a->tieFor(), back);
    EXPECT_EQ(b->tieBack(), back);
    EXPECT_EQ(b->tieFor(), forward);
    EXPECT_EQ(c->tieBack(), forward);
    EXPECT_EQ(back->endNote(), b);
    EXPECT_EQ(forward->startNote(), b);
    // The position in this text counts from the start of the measure: the chord stands at 1/1 in
    // the score but reads as 0 here.
    EXPECT_EQ(voice(measure(1), 0), "0:C 1");
}

TEST_F(ElementCommandsTest, ChangeElementKeepsTheLinksOfTheReplacedElement)
{
    Element* old = put(ElementType::SYMBOL, SegmentType::ChordRest, Fraction(0, 1));
    auto* copy = new TestElement(score.get(), ElementType::SYMBOL);
    // copy never enters the score, so the test has to free it.
    keep.push_back(copy);
    copy->linkTo(old);
    auto* replacement = new TestElement(score.get(), ElementType::SYMBOL);

    begin();
    score->undoChangeElement(old, replacement);
    end();
    // The link group keeps its size and swaps one member: old leaves it with no links at all, and
    // replacement joins copy.
    EXPECT_EQ(old->links(), nullptr);
    EXPECT_TRUE(replacement->isLinked(copy));
    EXPECT_EQ(replacement->parent(), measure(0)->first(SegmentType::ChordRest));

    undo();
    EXPECT_EQ(replacement->links(), nullptr);
    EXPECT_TRUE(old->isLinked(copy));
    // The list counts copy itself, so 2 means copy and old. A 3 would mean that replacement had
    // stayed in the group after the undo.
    EXPECT_EQ(copy->linkList().size(), 2);
}

// A line segment lives in its system: the replacement takes the old one's
// place there, and undo puts the old one back.
TEST_F(ElementCommandsTest, ReplacedLineSegmentTakesItsPlaceInItsSystem)
{
    // Hairpin and system are owned by this test and die at its end, before TearDown() resets the
    // score.
    auto hairpin = std::make_unique<Hairpin>(score.get());
    auto system = std::make_unique<System>(score.get());
    auto* old = new HairpinSegment(hairpin.get(), score.get());
    hairpin->add(old);
    system->add(old);
    auto* replacement = new HairpinSegment(hairpin.get(), score.get());

    begin();
    score->undo(new ChangeElement(old, replacement));
    end();
    EXPECT_EQ(system->spannerSegments(), std::vector<SpannerSegment*> { replacement });
    EXPECT_EQ(replacement->parent(), system.get());

    undo();
    EXPECT_EQ(system->spannerSegments(), std::vector<SpannerSegment*> { old });
    EXPECT_EQ(old->parent(), system.get());
    redo();
    EXPECT_EQ(system->spannerSegments(), std::vector<SpannerSegment*> { replacement });
    // Leaves the old segment in the system again, as it was at the start, before the local owners
    // are destroyed.
    undo();
}

TEST_F(ElementCommandsTest, ReplacedTempoTextSetsTheTempoOfTheTextPutIn)
{
    Segment* s = measure(1)->getSegment(SegmentType::ChordRest, Fraction(1, 1));
    auto* slow = new TempoText(score.get());
    slow->setTempo(1.0);
    slow->setTrack(0);
    s->add(slow);
    // The tempo is set by hand to agree with slow, which gives undo a known value to return to.
    score->setTempo(s, 1.0);
    auto* fast = new TempoText(score.get());
    fast->setTempo(3.0);
    fast->setTrack(0);

    begin();
    score->undoChangeElement(slow, fast);
    end();
    EXPECT_DOUBLE_EQ(score->tempo(Fraction(1, 1)), 3.0);
    undo();
    EXPECT_DOUBLE_EQ(score->tempo(Fraction(1, 1)), 1.0);
}

TEST_F(ElementCommandsTest, AddedClefLaysOutItsStaffUpToTheNextClef)
{
    // This clef ends the range that the clef added below can affect.
    putClef(measure(2), Fraction(2, 1), 0, ClefType::F);

    auto* clef = new Clef(score.get());
    clef->setClefType(ClefType::C3);
    clef->setTrack(0);
    clef->setParent(measure(0)->getSegment(SegmentType::Clef, Fraction(1, 2)));
    score->startCmd();
    score->undoAddElement(clef);
    // Read while the command is still open. A clef governs its staff from its own place to the
    // next clef, so one at 1/2 with the next at 2/1 gives the range 1/2 to 2/1.
    EXPECT_EQ(score->cmdState().startTick(), Fraction(1, 2));
    EXPECT_EQ(score->cmdState().endTick(), Fraction(2, 1));
    score->endCmd();

    score->startCmd();
    score->undoRemoveElement(clef);
    // Removal has to reach just as far, because the notes up to 2/1 fall back to the clef before.
    EXPECT_EQ(score->cmdState().endTick(), Fraction(2, 1));
    score->endCmd();
}

TEST_F(ElementCommandsTest, AddAndRemoveNameTheirElement)
{
    auto* sym = new TestElement(score.get(), ElementType::SYMBOL);
    AddElement add(sym);   // never executed: it owns sym
    EXPECT_EQ(QString(add.name()), QString::asprintf("Add:    <Symbol> %p", static_cast<void*>(sym)));
    // Not executed either. Locals are destroyed in reverse order, so this command goes before add,
    // which frees sym.
    RemoveElement remove(sym);
    EXPECT_EQ(QString(remove.name()), QString::asprintf("Remove: Symbol %p", static_cast<void*>(sym)));

    Segment* seg = measure(0)->getSegment(SegmentType::ChordRest, Fraction(0, 1));
    EXPECT_EQ(QString(RemoveElement(seg).name()),
              QString::asprintf("Remove: <Segment-ChordRest> %p", static_cast<void*>(seg)));

    auto* text = new StaffText(score.get());   // owned by the unexecuted command below
    // The prefix \"Add:    StaffText <\" takes 19 characters, so with 80 more the full name would
    // need at least 99. The name is cut to 63, not counting the terminator.
    text->setXmlText(QString(80, 'x'));
    const char* name = AddElement(text).name();
    EXPECT_EQ(std::strlen(name), 63u);
    EXPECT_TRUE(QString(name).startsWith("Add:    StaffText <xxx"));
}

}  // namespace tst_elementcommands
