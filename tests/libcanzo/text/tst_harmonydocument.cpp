// A score document with chord symbols of every stored form and a custom
// chord list reads into the chords it describes and writes back byte for
// byte.

#include <gtest/gtest.h>

#include "text/chordlist.h"
#include "text/harmony.h"
#include "model/measure.h"
#include "libcanzo/roundtrip.h"
#include "model/segment.h"
#include "style/style.h"
#include "libcanzo/testelement.h"

namespace tst_harmonydocument {

using namespace Cv;

// Keeps the loaded bytes next to the score, so parsed state and saved output are both checked
// against the same input.
class HarmonyDocument : public CvTest::ElementTestBase
{
protected:
    void SetUp() override
    {
        ElementTestBase::SetUp();
        // This counter is static and outlives a test, so it is set before the load. The id -1001
        // expected for the last chord depends on this start value.
        ChordList::privateID = -1000;
        document = CvTest::loadFixture(score.get(), "score_chords.cvcx");
        // A fatal failure in SetUp() makes gtest skip the test body, so no test runs on an empty
        // score.
        ASSERT_FALSE(document.isEmpty()) << qPrintable(Canzo::lastError);
    }

    // The chord symbols of the score in order.
    std::vector<Harmony*> chords() const
    {
        std::vector<Harmony*> l;
        // The order of segments, then of annotations within a segment, gives the index that the
        // expected table relies on.
        for (Segment* s = score->firstMeasure()->first(); s; s = s->next1()) {
            for (Element* e : s->annotations()) {
                if (e->type() == ElementType::HARMONY) {
                    l.push_back(static_cast<Harmony*>(e));
                }
            }
        }
        return l;
    }

    QByteArray document;
};

TEST_F(HarmonyDocument, WritesBackByteIdentical)
{
    const QByteArray out = CvTest::savedDocument(score.get());
    // Compared with EXPECT_TRUE so that a failure prints the first difference and not both whole
    // documents.
    EXPECT_TRUE(out == document) << qPrintable(CvTest::firstDifference(document, out));
}

TEST_F(HarmonyDocument, ChordsHoldWhatTheDocumentSays)
{
    const std::vector<Harmony*> h = chords();
    // Must stop here on a mismatch: the loop below runs to h.size() and would index past the
    // table's six rows.
    ASSERT_EQ(h.size(), 6u);
    const QString tri = QString(QChar(0x25b3));
    // Roots and basses count along the line of fifths: F 13, C 14, D 16, A 17, and B flat 12,
    // seven below B at 19. A -9 stands where the symbol has no such note.
    const struct {
        int root;
        int bass;
        int id;
        const char* name;
        bool parens;
        QString rendered;
    } expected[] = {
        { 14, -9, 20, "7", true, "( C7 )" },
        { 17, 16, 61, "m7", false, "Am7/D" },
        { 13, -9, 2, "maj7", false, "F" + tri },
        { -9, -9, -1, "V7", false, "V7" },
        { -9, -9, -1, "N.C.", false, "N.C." },
        { 12, 16, -1001, "7b9#11", false, QString::fromUtf8("B♭7b9#11/D") },
    };
    for (size_t i = 0; i < h.size(); ++i) {
        const auto& e = expected[i];
        EXPECT_EQ(h[i]->rootTpc(), e.root) << i;
        EXPECT_EQ(h[i]->bassTpc(), e.bass) << i;
        EXPECT_EQ(h[i]->chordId(), e.id) << i;
        EXPECT_EQ(h[i]->extensionName(), e.name) << i;
        EXPECT_EQ(h[i]->leftParen(), e.parens) << i;
        EXPECT_EQ(h[i]->rightParen(), e.parens) << i;
        QString text;
        for (const TextSegment* ts : h[i]->textList()) {
            text += ts->text;
        }
        // Symbols without rendered runs would compare as empty, so their plain text is used.
        if (h[i]->textList().isEmpty()) {
            text = h[i]->plainText();
        }
        EXPECT_EQ(text, e.rendered) << i;
    }
    // The added flat ninth is held as a degree, apart from the name "7" and the drawn "( C7 )".
    EXPECT_EQ(h[0]->degreeList(), (QList<HDegree> { HDegree(9, -1, HDegreeType::ADD) }));
    EXPECT_EQ(h[1]->rootCase(), NoteCaseType::LOWER);
    EXPECT_EQ(h[3]->harmonyType(), HarmonyType::ROMAN);

    // the document's own chord list, not the shipped one
    const ChordList* cl = score->style().chordList();
    EXPECT_EQ(cl->symbol("tri&").value, tri);
    EXPECT_EQ(cl->value(2).names, QStringList { "maj7" });
    EXPECT_FALSE(cl->contains(3));
}

}  // namespace tst_harmonydocument
