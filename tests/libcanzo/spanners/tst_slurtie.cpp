// What slurs and ties share: segment tags with the grip offsets in the
// file, spatium changes, and dragging the grips.

#include <gtest/gtest.h>

#include "spanners/slur.h"
#include "libcanzo/slurtiefixture.h"
#include "spanners/tie.h"
#include "spanners/tiesegment.h"
#include "file/xmlreader.h"

namespace tst_slurtie {

using namespace Cv;
using namespace CvTest;

// Checks slurs and ties on real score objects: grip offsets are written to XML and read back,
// scaled when the spatium changes, reached as properties and changed by drags. The base fixture
// adds a builder for a tie between two chords; the drag fixture builds on it with a laid-out slur,
// a second part and the edit data that a drag passes through. In the file an offset counts in
// spaces and in memory in score units, so the expected numbers depend on the spatium in force when
// a tag is written or read.
class SlurTieBaseTest : public SlurTieFixture
{
protected:
    // A tie from the note of c1 to that of c2.
    Tie* tie(Chord* c1, Chord* c2)
    {
        Tie* t = new Tie(score.get());
        t->setEndNote(c2->upNote());
        // The start is not set by hand: adding the tie to the first note is what links it there,
        // while end note, end tick and end track are given explicitly.
        c1->upNote()->add(t);
        t->setTick2(c2->tick());
        t->setTrack2(c2->track());
        return t;
    }
};

TEST_F(SlurTieBaseTest, SegmentTagsHoldOnlyWhatDiffersInSpatiumUnits)
{
    build(1);
    Measure* m = score->firstMeasure();
    system({ m }, 0.0);
    Chord* c1 = chordAt(Fraction(0, 1), 0);
    Chord* c2 = chordAt(Fraction(1, 4), 0);
    Tie* t = tie(c1, c2);
    // Layout creates the segment whose grips the rest of the test edits, so it has to come before
    // any use of frontSegment().
    t->layoutFor(m->system());
    ASSERT_EQ(t->nsegments(), 1);

    // untouched: only the element tag
    const QString plain = written(*t);
    EXPECT_FALSE(plain.contains("Segment")) << plain.toStdString();
    EXPECT_FALSE(plain.contains("<up>")) << plain.toStdString();
    EXPECT_FALSE(plain.contains("lineType")) << plain.toStdString();

    // the end grip moved: "o4" alone, in spaces
    t->frontSegment()->ups(Grip::END).off = QPointF(1.5 * sp, -2.0 * sp);
    // Leaving the default direction is what makes the "up" tag appear, which the untouched tie did
    // not write.
    t->setSlurDirection(Direction::DOWN);
    const QString moved = written(*t);
    EXPECT_TRUE(moved.contains("<TieSegment no=\"0\">")) << moved.toStdString();
    // The writer divides by the spatium: 1.5 * sp becomes 1.5 and -2 * sp becomes -2, whatever sp
    // is.
    EXPECT_TRUE(moved.contains("<o4 x=\"1.5\" y=\"-2\"/>")) << moved.toStdString();
    // The other three grips still have a zero offset, and a zero offset leaves no tag.
    for (const char* tag : { "<o1", "<o2", "<o3" }) {
        EXPECT_FALSE(moved.contains(tag)) << tag;
    }
    EXPECT_TRUE(moved.contains("<up>down</up>")) << moved.toStdString();

    // read back under another spatium: the same place in spaces
    score->style().set(Sid::spatium, 20.0);
    XmlReader e(moved.toUtf8());
    // The reader has to stand on the Tie element before read() is called.
    ASSERT_TRUE(e.readNextStartElement());
    Tie r(score.get());
    r.read(e);
    ASSERT_EQ(r.nsegments(), 1);
    EXPECT_EQ(r.frontSegment()->type(), ElementType::TIE_SEGMENT);
    // The values in spaces are multiplied by the spatium at reading time: 1.5 * 20 = 30 and -2 *
    // 20 = -40.
    EXPECT_EQ(r.frontSegment()->ups(Grip::END).off, QPointF(30.0, -40.0));
    EXPECT_EQ(r.frontSegment()->ups(Grip::START).off, QPointF());
    EXPECT_EQ(r.slurDirection(), Direction::DOWN);
}

TEST_F(SlurTieBaseTest, SegmentTagsOfEitherKindAndGapsInTheNumbering)
{
    // a tie holding a slur's segment tag gets a tie segment; a gap is filled
    XmlReader e(QByteArray("<Tie><SlurSegment no=\"1\"><o1 x=\"1\" y=\"0\"/></SlurSegment>"
                           "<lineType>2</lineType></Tie>"));
    ASSERT_TRUE(e.readNextStartElement());
    Tie t(score.get());
    t.read(e);
    // The only segment tag has number 1, so segment 0 has to be created as well to keep index and
    // number equal.
    ASSERT_EQ(t.nsegments(), 2);
    for (SpannerSegment* s : t.spannerSegments()) {
        EXPECT_EQ(s->type(), ElementType::TIE_SEGMENT);
    }
    EXPECT_EQ(t.segmentAt(0)->ups(Grip::START).off, QPointF());
    // One space in x is read as one spatium, and it lands on the segment the tag names, not on the
    // filler before it.
    EXPECT_EQ(t.segmentAt(1)->ups(Grip::START).off, QPointF(score->spatium(), 0.0));
    EXPECT_EQ(t.lineType(), 2);

    XmlReader e2(QByteArray("<Slur><TieSegment no=\"0\"><o2 x=\"0\" y=\"1\"/></TieSegment></Slur>"));
    ASSERT_TRUE(e2.readNextStartElement());
    Slur s(score.get());
    s.read(e2);
    ASSERT_EQ(s.nsegments(), 1);
    // The spanner being read decides the segment kind, not the name of the tag; this is the
    // reverse of the tie case above.
    EXPECT_EQ(s.frontSegment()->type(), ElementType::SLUR_SEGMENT);
    EXPECT_EQ(s.frontSegment()->ups(Grip::CONTROL1).off, QPointF(0.0, score->spatium()));
}

TEST_F(SlurTieBaseTest, SpatiumChangeScalesEveryGripOffset)
{
    SlurSegment s(score.get());
    for (int g = 0; g < SlurTieSegment::GRIPS; ++g) {
        // Each grip gets its own values, so a grip that is skipped or scaled twice shows up.
        s.ups(Grip(g)).off = QPointF(g + 1.0, -2.0 * g);
    }
    s.spatiumChanged(10.0, 20.0);
    for (int g = 0; g < SlurTieSegment::GRIPS; ++g) {
        // The factor is 20 / 10 = 2. Grip 2 for example goes from (3, -4) to (6, -8).
        EXPECT_EQ(s.ups(Grip(g)).off, QPointF(2.0 * (g + 1.0), -4.0 * g)) << g;
    }
}

TEST_F(SlurTieBaseTest, OffsetPropertiesAreTheGripOffsets)
{
    SlurSegment s(score.get());
    const std::pair<Pid, Grip> table[] = {
        { Pid::O1, Grip::START }, { Pid::O2, Grip::CONTROL1 }, { Pid::O3, Grip::CONTROL2 }, { Pid::O4, Grip::END } };
    for (const auto& row : table) {
        EXPECT_EQ(s.propertyDefault(row.first).toPointF(), QPointF());
        // The y value is the grip's number, so a property that reached the wrong grip would not
        // compare equal.
        s.setProperty(row.first, QPointF(3.0, int(row.second)));
        EXPECT_EQ(s.ups(row.second).off, QPointF(3.0, int(row.second)));
        EXPECT_EQ(s.getProperty(row.first).toPointF(), QPointF(3.0, int(row.second)));
    }
    EXPECT_TRUE(s.isEdited());
}

// A slur over two chords of the upper part with a second part below.
class SlurDragTest : public SlurTieBaseTest
{
protected:
    void SetUp() override
    {
        SlurTieBaseTest::SetUp();
        addPart(1);
        m = build(1);
        // This chord starts at the same time as the one at 3/4 in the upper part, so in the
        // re-anchoring test the two drop targets differ by part and not by time.
        other = chord(Fraction(3, 4), 4, DT::V_QUARTER, 4);
        sys = system({ m[0] }, 0.0);
        for (Segment* s = m[0]->first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
            for (int track : { 0, 4 }) {
                if (Element* e = s->element(track)) {
                    // The cast is unchecked: whatever stands on tracks 0 and 4 in this measure
                    // must be a chord, as a rest would break it.
                    stemmed(static_cast<Chord*>(e));
                }
            }
        }
        slur = new Slur(score.get());
        slur->setTrack(0);
        slur->setTick(Fraction(0, 1));
        slur->setTick2(Fraction(1, 4));
        // The ends are set both as ticks and as elements before layout, because the tests follow
        // both through a drag and its undo.
        slur->setStartElement(chordAt(Fraction(0, 1), 0));
        slur->setEndElement(chordAt(Fraction(1, 4), 0));
        score->addElement(slur);
        slur->layout();
        ed.view = &view;
    }
    void TearDown() override
    {
        // The edit data is cleared before the base fixture is taken down, the reverse of the order
        // in SetUp().
        ed.clearData();
        SlurTieBaseTest::TearDown();
    }

    // Simulates a whole drag of the end grip by one space to the right, with the given note
    // reported as lying under the pointer.
    void dragEnd(Note* onto)
    {
        view.near = onto;
        ed.curGrip = Grip::END;
        ed.evtDelta = QPointF(sp, 0.0);
        // The drag runs inside one command, so a single undo takes back everything it changed.
        score->startCmd();
        SlurSegment* s = slur->frontSegment();
        s->startEditDrag(ed);
        s->editDrag(ed);
        s->endEditDrag(ed);
        score->endCmd();
    }

    std::vector<Measure*> m;
    Chord* other = nullptr;
    System* sys = nullptr;
    Slur* slur = nullptr;
    PointerView view;
    EditData ed;
};

TEST_F(SlurDragTest, EndGripReanchorsOnlyWithinThePart)
{
    dragEnd(other->upNote());
    EXPECT_EQ(view.dropTarget, other->upNote()) << "marked";
    EXPECT_EQ(slur->tick2(), Fraction(1, 4)) << "another part: not re-anchored";
    EXPECT_EQ(slur->endElement(), chordAt(Fraction(1, 4), 0));

    // Same part as the slur, so this time the end moves from 1/4 to 3/4.
    Chord* own = chordAt(Fraction(3, 4), 0);
    dragEnd(own->upNote());
    EXPECT_EQ(slur->tick2(), Fraction(3, 4));
    EXPECT_EQ(slur->endElement(), own);
    EXPECT_EQ(slur->frontSegment()->ups(Grip::END).off, QPointF()) << "the grip goes back to the new end";

    // Undoes the second drag only; tick and end element have to return together.
    score->undoRedo(true, nullptr);
    EXPECT_EQ(slur->tick2(), Fraction(1, 4));
    EXPECT_EQ(slur->endElement(), chordAt(Fraction(1, 4), 0));

    // nothing under the pointer clears the mark
    dragEnd(nullptr);
    EXPECT_EQ(view.dropTarget, nullptr);
}

TEST_F(SlurDragTest, MiddleGripMovesTheWholeSegment)
{
    SlurSegment* s = slur->frontSegment();
    // Taken before the drag as the reference for the final comparison.
    const QPointF start = s->gripsPositions()[Grip::START];
    ed.curGrip = Grip::DRAG;
    ed.evtDelta = QPointF(2.0, 3.0);
    s->startEditDrag(ed);
    s->editDrag(ed);
    EXPECT_EQ(s->offset(), QPointF(2.0, 3.0));
    // The movement is stored in the segment's own offset and the middle grip keeps none, otherwise
    // the shift would count twice.
    EXPECT_EQ(s->ups(Grip::DRAG).off, QPointF());
    EXPECT_EQ(s->gripsPositions()[Grip::START], start + QPointF(2.0, 3.0));
}

}  // namespace tst_slurtie
