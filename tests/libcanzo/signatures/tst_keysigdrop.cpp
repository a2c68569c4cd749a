// Dropping a palette key signature on a key signature of the score.

#include <gtest/gtest.h>

#include "edit/editdata.h"
#include "signatures/keysig.h"
#include "libcanzo/scorefixture.h"

namespace tst_keysigdrop {

using namespace Cv;
using namespace CvTest;

class KeySigDrop : public ScoreFixture
{
protected:
    void SetUp() override
    {
        ScoreFixture::SetUp();
        addPart(2);
        appendMeasure();
        target = new KeySig(score.get());
        target->setKey(Key::C);
        target->setTrack(0);
        score->firstMeasure()->getSegment(SegmentType::KeySig, Fraction(0, 1))->add(target);
    }

    // Drops a G major key signature; returns what the drop answered.
    Element* dropG(Qt::KeyboardModifiers mods)
    {
        KeySig* palette = new KeySig(score.get());
        KeySigEvent g;
        g.setKey(Key::G);
        palette->setKeySigEvent(g);
        EditData ed;
        ed.dropElement = palette;
        ed.modifiers = mods;
        EXPECT_TRUE(target->acceptDrop(ed));
        score->startCmd();
        Element* r = target->drop(ed);
        score->endCmd();
        return r;
    }

    KeySig* target = nullptr;
};

TEST_F(KeySigDrop, withoutControlEveryStaffChanges)
{
    EXPECT_EQ(dropG(Qt::NoModifier), target);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(score->staff(i)->keySigEvent(Fraction(0, 1)).key(), Key::G) << "staff " << i;
    }
}

TEST_F(KeySigDrop, withControlOnlyThisStaffChanges)
{
    dropG(Qt::ControlModifier);
    EXPECT_EQ(score->staff(0)->keySigEvent(Fraction(0, 1)).key(), Key::G);
    EXPECT_EQ(score->staff(1)->keySigEvent(Fraction(0, 1)).key(), Key::C);
}

TEST_F(KeySigDrop, onlyKeySignaturesAreAccepted)
{
    KeySig other(score.get());
    EditData ed;
    ed.dropElement = &other;
    EXPECT_TRUE(target->acceptDrop(ed));
    ed.dropElement = target->parent();   // a segment
    EXPECT_FALSE(target->acceptDrop(ed));
}

// A key change where the staff had no signature: undo takes the key out of
// the staff's key list again, redo puts it back.
TEST_F(KeySigDrop, newKeySignatureIsUndoneFromTheKeyList)
{
    appendMeasure();
    const Fraction tick(1, 1);
    Staff* st = score->staff(1);
    KeySigEvent g;
    g.setKey(Key::G);
    score->startCmd();
    score->undoChangeKeySig(st, tick, g);
    score->endCmd();
    EXPECT_EQ(st->keySigEvent(tick).key(), Key::G);
    EXPECT_EQ(score->staff(0)->keySigEvent(tick).key(), Key::C);

    score->undoStack()->undo();
    EXPECT_EQ(st->keySigEvent(tick).key(), Key::C);
    score->undoStack()->redo();
    EXPECT_EQ(st->keySigEvent(tick).key(), Key::G);
}

}  // namespace tst_keysigdrop
