// Bagpipe embellishments: the table's notes, the drawn grace notes, the
// file form and a drop on a note.

#include <gtest/gtest.h>

#include "marks/bagpipeembellishment.h"
#include "core/canzo.h"
#include "edit/editdata.h"
#include "libcanzo/linefixture.h"
#include "libcanzo/roundtrip.h"

namespace tst_bagpipeembellishment {

using namespace Cv;
using namespace CvTest;

class BagpipeTest : public LineFixture
{
protected:
    // Follows each index in the embellishment's note list into the note info table and collects
    // the staff lines, so the cases below can be written as lines on the staff. Type 9, for
    // example, gives { 2, 6 }. An empty note list gives an empty vector, which is what a type
    // outside the table is expected to have.
    std::vector<int> lines(const BagpipeEmbellishment& b)
    {
        std::vector<int> l;
        for (int n : b.getNoteList()) {
            l.push_back(BagpipeEmbellishment::BagpipeNoteInfoList[n].line);
        }
        return l;
    }
};

TEST_F(BagpipeTest, tableRowsAndTheirNotes)
{
    EXPECT_EQ(BagpipeEmbellishment::nEmbellishments(), 214);
    EXPECT_STREQ(BagpipeEmbellishment::BagpipeEmbellishmentList[0].name, "Single grace low G");
    EXPECT_STREQ(BagpipeEmbellishment::BagpipeEmbellishmentList[213].name, "Thumb triple strike on high G");
    struct Case {
        int type;
        std::vector<int> lines;
    };
    // With 214 rows the last valid index is 213, so 214 and -1 lie just outside the two ends.
    const Case cases[] = {
        { 0, { 6 } },
        { 9, { 2, 6 } },
        { 189, { -1, -2, -1, -2, -1 } },
        { 214, {} },
        { -1, {} },
    };
    BagpipeEmbellishment b(score.get());
    for (const Case& c : cases) {
        b.setEmbelType(c.type);
        EXPECT_EQ(lines(b), c.lines) << c.type;
    }
}

// One head on line 6 with a flag; several heads beamed, with a ledger
// line for each high A; nothing for a type outside the table.
TEST_F(BagpipeTest, layoutOfTheGraceNotes)
{
    BagpipeEmbellishment b(score.get());
    EXPECT_DOUBLE_EQ(b.mag(), 0.7);
    b.layout();
    const double s = score->spatium();
    EXPECT_NEAR(b.bbox().bottom(), 3.0 * s, 0.6 * s) << "the head on line 6";
    EXPECT_LT(b.bbox().top(), 0.0) << "the flag above the stem";

    b.setEmbelType(189);
    b.layout();
    EXPECT_NEAR(b.bbox().top(), -4.0 * s, 1e-9) << "beamed stems";
    const QRectF five = b.bbox();
    b.setEmbelType(9);
    b.layout();
    // Type 189 has five notes and type 9 has two. The first box was copied before the second
    // layout replaced it.
    EXPECT_GT(five.width(), b.bbox().width());

    // The type is kept as read although it is one past the last row; layout then has no notes and
    // must leave a null box instead of the previous one.
    readElement(b, "<BagpipeEmbellishment><subtype>214</subtype></BagpipeEmbellishment>");
    EXPECT_EQ(b.embelType(), 214);
    b.layout();
    EXPECT_TRUE(b.bbox().isNull());
}

TEST_F(BagpipeTest, fileFormHoldsOnlyTheType)
{
    BagpipeEmbellishment b(score.get());
    b.setEmbelType(42);
    // Offset and position get values other than zero, so their absence from the output cannot come
    // from skipped defaults.
    b.setOffset(QPointF(5.0, 5.0));
    b.setPos(QPointF(3.0, 3.0));
    const QString out = writeElement(b);
    EXPECT_TRUE(out.contains("<subtype>42</subtype>")) << out.toStdString();
    EXPECT_FALSE(out.contains("offset"));
    EXPECT_FALSE(out.contains("pos"));
    BagpipeEmbellishment r(score.get());
    readElement(r, out);
    EXPECT_EQ(r.embelType(), 42);
}

TEST_F(BagpipeTest, droppedOnANoteAddsGraceNotes)
{
    build(1);
    Chord* c = static_cast<Chord*>(score->tick2segment(Fraction(0, 1), true, SegmentType::ChordRest)->element(0));
    ASSERT_TRUE(c && c->type() == ElementType::CHORD);
    Note* n = c->notes().front();
    struct Case {
        int type;
        std::vector<int> pitches;
    };
    for (const Case& cs : { Case { 0, { 65 } }, Case { 9, { 72, 65 } } }) {
        EditData ed;
        BagpipeEmbellishment* b = new BagpipeEmbellishment(score.get());
        b->setEmbelType(cs.type);
        ed.dropElement = b;
        ASSERT_TRUE(n->acceptDrop(ed));
        // The drop runs inside one command, so the single undo below takes back all the grace
        // notes and the chord is bare again for the next case.
        score->startCmd();
        EXPECT_EQ(n->drop(ed), nullptr);
        score->endCmd();
        ASSERT_EQ(c->graceNotes().size(), cs.pitches.size()) << cs.type;
        for (size_t i = 0; i < cs.pitches.size(); ++i) {
            const Chord* g = c->graceNotes()[i];
            EXPECT_EQ(g->noteType(), NoteType::GRACE32);
            // A thirty-second note is an eighth of a quarter note, hence division / 8.
            EXPECT_EQ(g->ticks(), Fraction::fromTicks(Canzo::division / 8));
            EXPECT_EQ(g->notes().front()->pitch(), cs.pitches[i]) << "in playing order";
        }
        score->undoRedo(true, nullptr);
        EXPECT_TRUE(c->graceNotes().empty());
    }
}

}  // namespace tst_bagpipeembellishment
