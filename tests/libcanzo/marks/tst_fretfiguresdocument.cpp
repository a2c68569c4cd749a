// A score document holding a fretboard diagram with its chord symbol and a
// figured bass with a continuation line reads into those elements and
// writes back byte for byte, with the chord channel the chord symbol plays on.

#include <gtest/gtest.h>

#include "text/chordlist.h"
#include "text/figuredbass.h"
#include "text/figuredbassitem.h"
#include "marks/fretdiagram.h"
#include "text/harmony.h"
#include "model/measure.h"
#include "libcanzo/roundtrip.h"
#include "model/segment.h"
#include "libcanzo/testelement.h"

namespace tst_fretfiguresdocument {

using namespace Cv;

class FretFiguresDocument : public CvTest::ElementTestBase
{
protected:
    void SetUp() override
    {
        ElementTestBase::SetUp();
        // The counter is static, so a value left by an earlier test would carry over. Setting it
        // before the load gives each test the same start.
        ChordList::privateID = -1000;
        document = CvTest::loadFixture(score.get(), "score_fretfigures.cvcx");
        // A fatal failure in SetUp() keeps GoogleTest from running the test body, so the tests can
        // rely on a loaded score.
        ASSERT_FALSE(document.isEmpty()) << qPrintable(Canzo::lastError);
    }

    // Looks only at the first chord-rest segment of the first measure. T must be the class that
    // belongs to t, since static_cast does not check it. Without a match the result is nullptr.
    template<typename T>
    T* first(ElementType t) const
    {
        for (Element* e : score->firstMeasure()->first(SegmentType::ChordRest)->annotations()) {
            if (e->type() == t) {
                return static_cast<T*>(e);
            }
        }
        return nullptr;
    }

    QByteArray document;
};

TEST_F(FretFiguresDocument, WritesBackByteIdentical)
{
    const QByteArray out = CvTest::savedDocument(score.get());
    // Comparing inside EXPECT_TRUE makes a failure print the first difference instead of both
    // documents.
    EXPECT_TRUE(out == document) << qPrintable(CvTest::firstDifference(document, out));
}

TEST_F(FretFiguresDocument, ElementsHoldWhatTheDocumentSays)
{
    const FretDiagram* fd = first<FretDiagram>(ElementType::FRET_DIAGRAM);
    ASSERT_NE(fd, nullptr);
    EXPECT_EQ(fd->fretOffset(), 2);
    EXPECT_EQ(fd->marker(0).mtype, FretMarkerType::CROSS);
    EXPECT_EQ(fd->dot(2, 3)[0].dtype, FretDotType::SQUARE);
    EXPECT_EQ(fd->dot(3, 2)[0].dtype, FretDotType::TRIANGLE);
    // The barre crosses string 1 on fret 1 but is no dot. dot() still returns an entry there, one
    // that does not exist.
    EXPECT_FALSE(fd->dot(1, 1)[0].exists());
    EXPECT_EQ(fd->barre(1).startString, 1);
    ASSERT_NE(fd->harmony(), nullptr);
    EXPECT_EQ(fd->harmony()->harmonyName(), "C7");

    const FiguredBass* fb = first<FiguredBass>(ElementType::FIGURED_BASS);
    ASSERT_NE(fb, nullptr);
    EXPECT_EQ(fb->ticks(), Fraction(1, 2));
    ASSERT_EQ(fb->items().size(), 2u);
    EXPECT_EQ(fb->items()[0]->contLine(), FiguredBassItem::ContLine::SINGLE);
    // The underscore is the first item's continuation line; a newline separates the items.
    EXPECT_EQ(fb->plainText(), "6_\nb4");
}

}  // namespace tst_fretfiguresdocument
