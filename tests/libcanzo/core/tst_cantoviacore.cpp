// The engine's way to the main window: one current core, never null, whose
// default bodies let the engine run without a window.

#include <gtest/gtest.h>

#include "core/cantoviacore.h"
#include "model/masterscore.h"
#include "libcanzo/testelement.h"
#include "undo/undo.h"

namespace tst_cantoviacore {

using namespace Cv;

class CoreDefaults : public CvTest::ElementTestBase
{
};

TEST_F(CoreDefaults, TheEngineRunsWithoutAWindow)
{
    CantoviaCore* core = CantoviaCore::canzoCore;
    ASSERT_NE(core, nullptr);
    EXPECT_EQ(core, cvCore);

    score->startCmd();
    EXPECT_TRUE(score->undoStack()->active());
    score->endCmd();
    EXPECT_FALSE(score->undoStack()->active());

    EXPECT_EQ(core->appendScore(score.get()), 0);
    EXPECT_TRUE(core->scores().contains(score.get()));
    core->scores().removeAll(score.get());
    EXPECT_EQ(core->openScore("missing.cvcx"), nullptr);
    EXPECT_FALSE(core->saveAs(score.get(), true, "x.cvcx", "cvcx"));
}

TEST_F(CoreDefaults, ANewCoreIsCurrentWhileItLives)
{
    CantoviaCore* before = cvCore;
    {
        CantoviaCore window;
        EXPECT_EQ(cvCore, &window);
        EXPECT_EQ(CantoviaCore::canzoCore, &window);
        EXPECT_EQ(window.currentScore(), nullptr);
        EXPECT_TRUE(window.scores().isEmpty());
    }
    // back to the do-nothing core, never a dangling one
    EXPECT_NE(cvCore, nullptr);
    EXPECT_EQ(cvCore, before);
    score->startCmd();
    score->endCmd();
}

}  // namespace tst_cantoviacore
