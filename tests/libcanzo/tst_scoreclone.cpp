// Cloning a score: the copy is read back from the score's own document, so
// it writes the same document again, and it starts without a file or an
// undo history.

#include <gtest/gtest.h>

#include <QBuffer>

#include <memory>

#include "measure.h"
#include "movements.h"
#include "testelement.h"
#include "testutil.h"
#include "undo/undo.h"
#include "xmlreader.h"

namespace tst_scoreclone {

using namespace Cv;

class ScoreClone : public CvTest::ElementTestBase
{
protected:
    // Writes the score into memory, so that two scores can be compared byte by byte without a file
    // on disk.
    static QByteArray written(Score* s)
    {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        s->saveFile(&out, false, false);
        return out.data();
    }
};

TEST_F(ScoreClone, settingsAndStyleCarryOver)
{
    score->setMetaTag("composer", "Anon");
    score->setLayoutMode(LayoutMode::SYSTEM);
    score->style().set(Sid::spatium, 2.0 * DPMM);
    score->layerTags()[3] = "three";

    // The caller owns the clone, so it is held in a unique_ptr.
    std::unique_ptr<MasterScore> c(score->clone());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->cvcVersion(), 302);
    EXPECT_EQ(c->metaTag("composer"), "Anon");
    EXPECT_EQ(c->layoutMode(), LayoutMode::SYSTEM);
    EXPECT_DOUBLE_EQ(c->spatium(), 2.0 * DPMM);
    EXPECT_EQ(c->layerTags()[3], "three");
    EXPECT_TRUE(c->fileInfo().filePath().isEmpty());
    EXPECT_EQ(c->movements()->size(), 1u);
    // The clone has a movements list of its own with one entry; sharing the list would tie the two
    // scores together.
    EXPECT_NE(c->movements(), score->movements());
    EXPECT_FALSE(c->undoStack()->canUndo());
}

TEST_F(ScoreClone, cloneOfTheDocumentWritesTheSameBytes)
{
    QByteArray doc = CvTest::readData("score_document.cvcx");
    // QBuffer works directly on doc and does not copy it, so doc has to outlive the buffer.
    QBuffer in(&doc);
    in.open(QIODevice::ReadOnly);
    ASSERT_EQ(score->loadCvc("score_document.cvcx", &in, false), ScoreFileError::NoError);

    std::unique_ptr<MasterScore> c(score->clone());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->nmeasures(), score->nmeasures());
    EXPECT_EQ(c->nstaves(), score->nstaves());
    // Both sides come from the writer. Comparing with the file itself would also fail on mere
    // differences in how the file is formatted.
    EXPECT_EQ(written(c.get()), written(score.get()));
}

}  // namespace tst_scoreclone
