// The score's selection commands: select single, add and range, select
// similar, lasso, select all and the play position they move.

#include <gtest/gtest.h>

#include <memory>

#include "edit/elementpattern.h"
#include "model/page.h"
#include "libcanzo/selectfixture.h"
#include "model/system.h"

namespace tst_selectioncommands {

using namespace Cv;
using namespace CvTest;

// Runs the score's selection commands and checks the resulting selection together with what else
// they move, such as the input track and the play position. What ADD and RANGE do depends on what
// is already selected, so tests often make a first selection and then apply the command to a
// second element. The lasso takes two calls: lassoSelect gathers the elements under the rectangle,
// and lassoSelectEnd decides whether they become a list or a range.
class SelectCommands : public SelectFixture
{
protected:
    bool selected(Element* e) const { return score->selection().elements().contains(e); }
    Element* dynamic(const Fraction& tick, int track) { return put(ElementType::DYNAMIC, SegmentType::ChordRest, tick, track); }
};

TEST_F(SelectCommands, SelectSingleFollowsWithTheInputStateAndPlayPosition)
{
    Chord* c = chord(q(2), 5);
    // Differs from the note's track 5, so that prevTrack can show that the old value was kept.
    score->inputState().setTrack(2);
    score->select(c->notes()[0]);
    EXPECT_TRUE(sel().isSingle());
    EXPECT_EQ(sel().element(), c->notes()[0]);
    EXPECT_EQ(score->inputState().track(), 5);
    EXPECT_EQ(score->inputState().prevTrack(), 2);
    EXPECT_EQ(score->inputState().segment(), crSeg(q(2)));
    EXPECT_EQ(score->masterScore()->pos(POS::CURRENT), q(2));
    EXPECT_TRUE(score->selectionChanged());

    // Selecting null clears the selection and the note's flag.
    score->select(nullptr);
    EXPECT_TRUE(sel().isNone());
    EXPECT_FALSE(c->notes()[0]->selected());
}

TEST_F(SelectCommands, SelectAdd)
{
    std::vector<Chord*> c = quarters(0, 4);
    Note* a = c[0]->notes()[0];
    Note* b = c[1]->notes()[0];
    score->select(a, SelectType::ADD);
    score->select(b, SelectType::ADD);
    // a is already listed; adding it again neither repeats it nor takes it out.
    score->select(a, SelectType::ADD);
    EXPECT_EQ(sel().elements(), (QList<Element*> { a, b }));
    // a measure added to a list changes nothing
    score->select(m2, SelectType::ADD);
    EXPECT_EQ(sel().elements(), (QList<Element*> { a, b }));
    EXPECT_TRUE(sel().isList());

    // a measure added to nothing: the measure on all staves
    score->select(nullptr);
    score->select(m1, SelectType::ADD);
    EXPECT_TRUE(sel().isRange());
    EXPECT_EQ(sel().startSegment(), crSeg(q(0)));
    EXPECT_EQ(sel().staffStart(), 0);
    EXPECT_EQ(sel().staffEnd(), 3);
    // the measure's last segment ends the range
    EXPECT_EQ(sel().endSegment(), crSeg(q(3)));
    // The end at 3/4 is exclusive, which leaves the notes at 0, 1/4 and 2/4.
    EXPECT_EQ(sel().elements().size(), 3);

    // adding to a range empties the selection
    score->select(a, SelectType::ADD);
    EXPECT_TRUE(sel().isNone());
    EXPECT_TRUE(sel().elements().isEmpty());
}

TEST_F(SelectCommands, RangeBetweenTwoNotes)
{
    std::vector<Chord*> top = quarters(0, 8);
    std::vector<Chord*> low = quarters(8, 8);
    score->select(low[1]->notes()[0]);
    // The second note is later in time but higher in the score. Time and staves are ordered
    // separately: the range runs from 1/4 to the end of the later note at 6/4, and over staves 0
    // to 2.
    score->select(top[5]->notes()[0], SelectType::RANGE, 0);
    ASSERT_TRUE(sel().isRange());
    EXPECT_EQ(sel().startSegment(), crSeg(q(1)));
    EXPECT_EQ(sel().endSegment(), crSeg(q(6)));
    EXPECT_EQ(sel().staffStart(), 0);
    EXPECT_EQ(sel().staffEnd(), 3);
    // The active track is that of the note chosen last, while the play position goes to the start
    // of the range.
    EXPECT_EQ(sel().activeTrack(), 0);
    EXPECT_TRUE(selected(top[3]->notes()[0]));
    EXPECT_TRUE(selected(low[5]->notes()[0]));
    EXPECT_FALSE(selected(low[6]->notes()[0]));
    EXPECT_EQ(score->masterScore()->pos(POS::CURRENT), q(1));

    // a chord after a single dynamic: the chord alone
    Element* dyn = dynamic(q(0), 0);
    score->select(dyn);
    // The dynamic cannot serve as the start of a range of notes, so the old selection is replaced.
    score->select(top[2], SelectType::RANGE, 0);
    EXPECT_TRUE(sel().isSingle());
    EXPECT_EQ(sel().element(), top[2]);
}

TEST_F(SelectCommands, RangeOfSimilarElements)
{
    quarters(0, 8);
    quarters(4, 8);
    Element* d0 = dynamic(q(1), 0);
    Element* d1 = dynamic(q(2), 4);
    Element* d2 = dynamic(q(3), 0);
    Element* d3 = dynamic(q(5), 4);
    Element* outside = dynamic(q(7), 0);
    Element* text = put(ElementType::STAFF_TEXT, SegmentType::ChordRest, q(2), 0);

    // Starts with the later dynamic, on the lower staff, to show that the order of the two picks
    // does not matter. Between 1/4 and 5/4 on staves 0 and 1 there are four dynamics; the one at
    // 7/4 is too late, and the staff text is another kind.
    score->select(d3);
    score->select(d0, SelectType::RANGE, 0);
    EXPECT_EQ(sel().elements().size(), 4);
    for (Element* e : { d0, d1, d2, d3 }) {
        EXPECT_TRUE(selected(e)) << e->tick().ticks();
    }
    EXPECT_FALSE(selected(outside));
    EXPECT_FALSE(selected(text));

    // both on one track: that track's dynamics only
    score->select(d0);
    score->select(d2, SelectType::RANGE, 0);
    // d1 lies between them in time but on track 4, so it is left out.
    EXPECT_EQ(sel().elements(), (QList<Element*> { d0, d2 }));
}

TEST_F(SelectCommands, RangeOfAMeasureFromASingleNote)
{
    // Brings the score to four measures, room for the sixteen quarters below.
    for (int i = 0; i < 2; ++i) {
        appendMeasure();
    }
    std::vector<Chord*> c;
    for (int i = 0; i < 16; ++i) {
        c.push_back(chord(q(i), 0));
    }
    // Measures count from 0, so this is the third one, from 8/4 to 12/4.
    Measure* m3 = score->crMeasure(2);

    // the note in a later measure: from the measure's start to the end of the note
    score->select(c[9]->notes()[0]);
    // The note at 9/4 is in the third measure and ends at 10/4, which becomes the end of the
    // range.
    score->select(m1, SelectType::RANGE, 0);
    EXPECT_EQ(sel().startSegment(), crSeg(q(0)));
    EXPECT_EQ(sel().endSegment(), crSeg(q(10)));
    // inside the measure: the whole measure
    score->select(c[5]->notes()[0]);
    score->select(m2, SelectType::RANGE, 0);
    EXPECT_EQ(sel().startSegment(), crSeg(q(4)));
    EXPECT_EQ(sel().endSegment(), m2->last());
    // before the measure: from the note to the measure's end
    score->select(c[2]->notes()[0]);
    // The note is on staff 0 and the measure is picked on staff 1, so both staves are covered and
    // the active track is the first of staff 1, 1 * 4 = 4.
    score->select(m3, SelectType::RANGE, 1);
    EXPECT_EQ(sel().startSegment(), crSeg(q(2)));
    EXPECT_EQ(sel().endSegment(), m3->last());
    EXPECT_EQ(sel().staffStart(), 0);
    EXPECT_EQ(sel().staffEnd(), 2);
    EXPECT_EQ(sel().activeTrack(), 4);

    // nothing selected: the measure on the given staff
    score->select(nullptr);
    // Without a selection the last argument alone gives the staff, hence staves [2, 3).
    score->select(m3, SelectType::RANGE, 2);
    EXPECT_EQ(sel().startSegment(), crSeg(q(8)));
    EXPECT_EQ(sel().staffStart(), 2);
    EXPECT_EQ(sel().staffEnd(), 3);
}

TEST_F(SelectCommands, SelectSimilarNotes)
{
    Chord* a = chord(q(0), 0);
    Chord* b = chord(q(1), 4);
    Chord* other = chord(q(2), 0);
    // Same kind of note but another head, which is enough to make it not similar.
    other->notes()[0]->setHeadGroup(NoteHead::Group::HEAD_CROSS);
    Chord* g = new Chord(score.get());
    g->setNoteType(NoteType::ACCIACCATURA);
    g->setTrack(0);
    Note* gn = new Note(score.get());
    g->add(gn);
    a->add(g);

    // With false the search covers all staves and finds b on staff 1; with true it stays on the
    // staff of the given note. The grace note gn is left out of both, and a search that starts
    // from gn finds only gn.
    score->selectSimilar(a->notes()[0], false);
    EXPECT_EQ(sel().elements().size(), 2);
    EXPECT_TRUE(selected(a->notes()[0]));
    EXPECT_TRUE(selected(b->notes()[0]));
    EXPECT_FALSE(selected(gn));
    score->selectSimilar(a->notes()[0], true);
    EXPECT_EQ(sel().elements(), QList<Element*> { a->notes()[0] });
    score->selectSimilar(gn, false);
    EXPECT_EQ(sel().elements(), QList<Element*> { gn });
}

TEST_F(SelectCommands, CollectNoteMatch)
{
    Chord* a = chord(q(0), 0, { 60, 64 });
    Chord* b = chord(q(1), 5, { 64 }, TDuration::DurationType::V_EIGHTH);
    NotePattern p;
    // Only the pitch is set; the fields left at their defaults do not limit the match. Of the
    // three notes the one with pitch 60 fails.
    p.pitch = 64;
    for (Note* n : { a->notes()[0], a->notes()[1], b->notes()[0] }) {
        Score::collectNoteMatch(&p, n);
    }
    // A chord is not a note and is passed over without changing the result.
    Score::collectNoteMatch(&p, a);
    EXPECT_EQ(p.el, (std::vector<Note*> { a->notes()[1], b->notes()[0] }));
    // Matches are appended, so the list must be emptied before the second round.
    p.el.clear();
    // Voices count from 0 here: track 5 is voice 1 (5 % 4). The pitch of 64 still applies, and a's
    // upper note now fails on voice and on length.
    p.voice = 1;
    p.durationType = int(TDuration::DurationType::V_EIGHTH);
    for (Note* n : { a->notes()[1], b->notes()[0] }) {
        Score::collectNoteMatch(&p, n);
    }
    EXPECT_EQ(p.el, std::vector<Note*> { b->notes()[0] });
}

TEST_F(SelectCommands, Lasso)
{
    Page page(score.get());
    page.bbox() = QRectF(0, 0, 2000, 2000);
    score->pages().append(&page);
    System* sys = new System(score.get());
    score->systems().append(sys);
    page.systems().append(sys);
    sys->setParent(&page);
    sys->addStaves(3);
    sys->appendMeasure(m1);
    m1->bbox() = QRectF(0, 0, 400, 100);

    Element* inside = put(ElementType::STAFF_TEXT, SegmentType::ChordRest, q(0), 0);
    Element* partly = put(ElementType::STAFF_TEXT, SegmentType::ChordRest, q(0), 1);
    Element* locked = put(ElementType::STAFF_TEXT, SegmentType::ChordRest, q(0), 2);
    for (Element* e : { inside, partly, locked }) {
        e->bbox() = QRectF(0, 0, 10, 10);
    }
    inside->setPos(20, 20);
    // Covers 95 to 105 and so crosses the right edge of the first lasso at 100; an element must
    // lie inside as a whole.
    partly->setPos(95, 20);
    locked->setPos(40, 20);
    // Lies at 40 to 50, well inside the lasso, so the flag alone keeps it out.
    locked->setFlag(ElementFlag::NOT_SELECTABLE, true);

    score->lassoSelect(QRectF(100, 0, -90, 100));   // normalized to 10..100
    EXPECT_EQ(sel().elements(), QList<Element*> { inside });
    score->lassoSelectEnd();
    EXPECT_TRUE(sel().isList());

    // notes and rests make the lasso a range
    Rest* r = rest(q(1), 0);
    r->bbox() = QRectF(0, 0, 10, 10);
    crSeg(q(1))->setPos(50, 0);
    // The lasso finds elements through this tree, which must be rebuilt to know the new rest and
    // its position.
    score->rebuildBspTree();   // as a new layout would
    score->lassoSelect(QRectF(10, 0, 100, 100));
    EXPECT_TRUE(selected(r));
    // The switch to a range happens here and not in lassoSelect. Its bounds come from the rest at
    // 1/4 on staff 0.
    score->lassoSelectEnd();
    EXPECT_TRUE(sel().isRange());
    EXPECT_EQ(sel().startSegment(), crSeg(q(1)));
    EXPECT_EQ(sel().staffStart(), 0);
    EXPECT_EQ(sel().staffEnd(), 1);

    score->select(nullptr);
    // Ending a lasso that caught nothing leaves the selection empty.
    score->lassoSelectEnd();
    EXPECT_TRUE(sel().isNone());
    // The page is on the stack, so the score and the system must drop their pointers to it before
    // it is destroyed.
    score->pages().clear();
    sys->setParent(nullptr);
}

TEST_F(SelectCommands, SelectAll)
{
    quarters(0, 8);
    quarters(8, 8);
    score->cmdSelectAll();
    ASSERT_TRUE(sel().isRange());
    EXPECT_EQ(sel().startSegment(), crSeg(q(0)));
    // A null end means that the range is open up to the end of the score. Staff 1 is covered but
    // empty, so the count is 8 + 8.
    EXPECT_EQ(sel().endSegment(), nullptr);
    EXPECT_EQ(sel().staffStart(), 0);
    EXPECT_EQ(sel().staffEnd(), 3);
    EXPECT_EQ(sel().elements().size(), 16);
}

TEST_F(SelectCommands, SetSelectionCopiesEverything)
{
    Chord* c = chord(q(1), 0);
    Selection s(score.get());
    s.setRange(crSeg(q(1)), nullptr, 0, 1);
    s.setActiveTrack(3);
    s.add(c->notes()[0]);
    // Cleared by hand, so the last check passes only if setSelection marks the elements again.
    c->notes()[0]->setSelected(false);
    score->setSelection(s);
    EXPECT_TRUE(sel().isRange());
    EXPECT_EQ(sel().startSegment(), crSeg(q(1)));
    EXPECT_EQ(sel().activeTrack(), 3);
    EXPECT_TRUE(c->notes()[0]->selected());
}

}  // namespace tst_selectioncommands
