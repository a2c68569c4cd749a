// Delayed deletion: an element handed over with deleteLater waits in the
// master score until the postponed deletions are carried out.

#include <gtest/gtest.h>

#include <memory>

#include "spanners/hairpin.h"
#include "model/masterscore.h"
#include "model/system.h"
#include "libcanzo/testelement.h"

namespace tst_elementdeletelater {

using namespace Cv;

// Tells when it is deleted.
class Doomed : public CvTest::TestElement
{
public:
    Doomed(Score* s, bool* gone) : TestElement(s), _gone(gone) {}
    ~Doomed() override { *_gone = true; }

private:
    bool* _gone;
};

class ElementDeleteLater : public CvTest::ElementTestBase
{
};

TEST_F(ElementDeleteLater, WaitsUntilThePostponedDeletions)
{
    bool selectedGone = false;
    bool otherGone = false;
    Doomed* selected = new Doomed(score.get(), &selectedGone);
    Doomed* other = new Doomed(score.get(), &otherGone);
    score->select(selected);
    ASSERT_TRUE(selected->selected());

    selected->deleteLater();
    other->deleteLater();
    // deselected at once, deleted later
    EXPECT_FALSE(selected->selected());
    EXPECT_TRUE(score->selection().elements().isEmpty());
    EXPECT_FALSE(selectedGone);
    EXPECT_EQ(score->postponedDeletes(), (QList<ScoreElement*> { selected, other }));

    score->deletePostponed();
    EXPECT_TRUE(selectedGone);
    EXPECT_TRUE(otherGone);
    EXPECT_TRUE(score->postponedDeletes().isEmpty());

    // nothing waiting: nothing happens
    score->deletePostponed();
    EXPECT_TRUE(score->postponedDeletes().isEmpty());
}

// A deleted system lets go of its line segments first.
TEST_F(ElementDeleteLater, DeletedSystemLeavesNoSegmentPointingAtIt)
{
    auto hairpin = std::make_unique<Hairpin>(score.get());
    auto* segment = new HairpinSegment(hairpin.get(), score.get());
    hairpin->add(segment);
    System* system = new System(score.get());
    segment->setSystem(system);
    ASSERT_EQ(segment->system(), system);

    system->deleteLater();
    score->deletePostponed();
    EXPECT_EQ(segment->system(), nullptr);
    EXPECT_EQ(segment->parent(), nullptr);
}

TEST_F(ElementDeleteLater, UnselectedElementStaysOutOfTheSelection)
{
    bool keptGone = false;
    bool gone = false;
    Doomed* kept = new Doomed(score.get(), &keptGone);
    score->select(kept);
    Doomed* e = new Doomed(score.get(), &gone);
    e->deleteLater();
    // the selection of another element is left alone
    EXPECT_EQ(score->selection().element(), kept);
    score->deletePostponed();
    EXPECT_TRUE(gone);
    EXPECT_FALSE(keptGone);
    score->deselectAll();
    delete kept;
}

TEST_F(ElementDeleteLater, TheEndOfACommandDeletes)
{
    bool gone = false;
    score->startCmd();
    Doomed* e = new Doomed(score.get(), &gone);
    e->deleteLater();
    EXPECT_FALSE(gone);
    score->endCmd();
    EXPECT_TRUE(gone);
    EXPECT_TRUE(score->postponedDeletes().isEmpty());

    // also when no command is open, and after a rolled back command
    bool outside = false;
    (new Doomed(score.get(), &outside))->deleteLater();
    score->endCmd();
    EXPECT_TRUE(outside);

    bool rolledBack = false;
    score->startCmd();
    (new Doomed(score.get(), &rolledBack))->deleteLater();
    score->endCmd(true);
    EXPECT_TRUE(rolledBack);
}

}  // namespace tst_elementdeletelater
