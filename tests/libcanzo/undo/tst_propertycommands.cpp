/*
 * Runs undoable commands that change a score's style, metadata and page offset, then checks the
 * values after doing, undoing and redoing them. Commands given to score->undo between begin and
 * end take effect at once and form one step, which undo() and redo() then move across as a whole.
 */
#include <gtest/gtest.h>

#include "instruments/instrument.h"
#include "libcanzo/measurecmdfixture.h"
#include "undo/propertycommands.h"
#include "undo/undocommands.h"

namespace tst_propertycommands {

using namespace Cv;
using namespace CvTest;

class PropertyCommandsTest : public MeasureCmdFixture
{
};

TEST_F(PropertyCommandsTest, ConcertPitchFromAWholeStyleTransposesOncePerDirection)
{
    build(1, { Fraction(4, 4) });
    score->parts()[0]->instrument()->setTranspose(Interval(-1, -2));   // in B flat
    KeySig* ks = putKey(score.get(), Fraction(0, 1), 0, Key::C);
    CvStyle concert = score->style();
    concert.set(Sid::concertPitch, true);

    begin();
    score->undo(new ChangeStyle(score.get(), concert));
    end();
    EXPECT_TRUE(score->styleB(Sid::concertPitch));
    EXPECT_EQ(ks->keySigEvent().key(), Key::B_B);

    // Two rounds, because a transposition applied twice or in the wrong direction would drift: C
    // goes down a whole step to B flat and must come back to exactly C.
    for (int i = 0; i < 2; ++i) {
        undo();
        EXPECT_FALSE(score->styleB(Sid::concertPitch)) << i;
        EXPECT_EQ(ks->keySigEvent().key(), Key::C) << i;
        redo();
        EXPECT_TRUE(score->styleB(Sid::concertPitch)) << i;
        EXPECT_EQ(ks->keySigEvent().key(), Key::B_B) << i;
    }
}

TEST_F(PropertyCommandsTest, OverlappingStyleAppliesItsOwnValuesFirstThenWholeStyles)
{
    build(1, { Fraction(4, 4) });
    score->style().set(Sid::measureNumberInterval, 7);
    CvStyle incoming;   // all defaults but one
    incoming.set(Sid::spatium, 30.0);

    begin();
    score->undo(new ChangeStyle(score.get(), incoming, true));
    end();
    EXPECT_DOUBLE_EQ(score->spatium(), 30.0);
    EXPECT_EQ(score->styleI(Sid::measureNumberInterval), 7);   // a default value is not applied

    undo();
    EXPECT_DOUBLE_EQ(score->spatium(), Canzo::_defaultStyle.value(Sid::spatium).toDouble());
    EXPECT_EQ(score->styleI(Sid::measureNumberInterval), 7);
    // Redo must bring back the merged style; putting in incoming as a whole would reset the
    // interval of 7 to its default.
    redo();
    EXPECT_DOUBLE_EQ(score->spatium(), 30.0);
    EXPECT_EQ(score->styleI(Sid::measureNumberInterval), 7);   // the style applied the first time
}

TEST_F(PropertyCommandsTest, ScoreValuesSwapWithTheCommand)
{
    build(1, { Fraction(4, 4) });
    score->setMetaTag("composer", "A");
    begin();
    score->undo(new ChangeMetaText(score.get(), "composer", "B"));
    // Replaces the whole map, so the composer "B" set just before disappears too. Undo therefore
    // has to run backwards: first the old map returns, then "A" replaces "B".
    score->undo(new ChangeMetaTags(score.get(), { { "title", "T" } }));
    score->undo(new ChangePageNumberOffset(score.get(), 3));
    end();
    EXPECT_EQ(score->metaTags(), (QMap<QString, QString> { { "title", "T" } }));
    EXPECT_EQ(score->pageNumberOffset(), 3);
    undo();
    EXPECT_EQ(score->metaTag("composer"), "A");
    EXPECT_FALSE(score->metaTags().contains("title"));
    EXPECT_EQ(score->pageNumberOffset(), 0);
}

}  // namespace tst_propertycommands
