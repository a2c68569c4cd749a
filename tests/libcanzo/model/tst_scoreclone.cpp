// Cloning a score: the copy is read back from the score's own document, so
// it writes the same document again, and it starts without a file or an
// undo history.

#include <gtest/gtest.h>

#include <memory>

#include "model/measure.h"
#include "model/movements.h"
#include "libcanzo/roundtrip.h"
#include "libcanzo/testelement.h"
#include "undo/undo.h"
#include "file/xmlreader.h"

namespace tst_scoreclone {

using namespace Cv;

class ScoreClone : public CvTest::ElementTestBase
{
};

TEST_F(ScoreClone, settingsAndStyleCarryOver)
{
    score->setMetaTag("composer", "Anon");
    score->setLayoutMode(LayoutMode::SYSTEM);
    score->style().set(Sid::spatium, 2.0 * DPMM);
    score->layerTags()[3] = "three";

    std::unique_ptr<MasterScore> c(score->clone());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->cvcVersion(), 302);
    EXPECT_EQ(c->metaTag("composer"), "Anon");
    EXPECT_EQ(c->layoutMode(), LayoutMode::SYSTEM);
    EXPECT_DOUBLE_EQ(c->spatium(), 2.0 * DPMM);
    EXPECT_EQ(c->layerTags()[3], "three");
    EXPECT_TRUE(c->fileInfo().filePath().isEmpty());
    EXPECT_EQ(c->movements()->size(), 1u);
    EXPECT_NE(c->movements(), score->movements());
    EXPECT_FALSE(c->undoStack()->canUndo());
}

TEST_F(ScoreClone, cloneOfTheDocumentWritesTheSameBytes)
{
    ASSERT_FALSE(CvTest::loadFixture(score.get(), "score_document.cvcx").isEmpty());

    std::unique_ptr<MasterScore> c(score->clone());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->nmeasures(), score->nmeasures());
    EXPECT_EQ(c->nstaves(), score->nstaves());
    EXPECT_EQ(CvTest::savedDocument(c.get()), CvTest::savedDocument(score.get()));
}

}  // namespace tst_scoreclone
