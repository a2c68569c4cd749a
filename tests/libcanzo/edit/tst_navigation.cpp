// Where the keyboard cursor goes: by chord (through grace notes), track,
// staff, note, measure, system, frame and section, and the first and last
// element of the score.

#include <gtest/gtest.h>

#include "frames/vbox.h"
#include "libcanzo/selectfixture.h"
#include "model/system.h"

namespace tst_navigation {

using namespace Cv;
using namespace CvTest;

using DT = TDuration::DurationType;

class Navigation : public SelectFixture
{
protected:
    // A grace chord of kind t with index i on the main chord.
    Chord* grace(Chord* main, NoteType t, int i)
    {
        Chord* g = new Chord(score.get());
        g->setNoteType(t);
        g->setGraceIndex(i);
        g->setTrack(main->track());
        Note* n = new Note(score.get());
        n->setPitch(70);
        g->add(n);
        main->add(g);
        return g;
    }
    Measure* measure(int i) { return score->crMeasure(i); }
};

TEST_F(Navigation, NextAndPrevChordRestThroughGraceNotes)
{
    Chord* a = chord(q(0), 0);
    Chord* c = chord(q(1), 0);
    Rest* r = rest(q(2), 0);
    Chord* g1 = grace(c, NoteType::ACCIACCATURA, 1);
    Chord* g2 = grace(c, NoteType::APPOGGIATURA, 0);
    Chord* after = grace(c, NoteType::GRACE8_AFTER, 0);
    ASSERT_EQ(c->graceNotesBefore().size(), 2u);
    Chord* b1 = c->graceNotesBefore()[0];
    Chord* b2 = c->graceNotesBefore()[1];
    (void)g1;
    (void)g2;

    const struct {
        ChordRest* from;
        bool skip;
        ChordRest* next;
    } forward[] = {
        { a, false, b1 }, { b1, false, b2 }, { b2, false, c }, { c, false, after }, { after, false, r },
        { a, true, c },   { c, true, r },    { b1, true, r },  { r, false, nullptr }, { nullptr, false, nullptr },
    };
    for (const auto& t : forward) {
        EXPECT_EQ(nextChordRest(t.from, t.skip), t.next) << (t.from ? t.from->tick().ticks() : -1) << " " << t.skip;
    }
    EXPECT_EQ(prevChordRest(a), nullptr);
    EXPECT_EQ(prevChordRest(r), after);
    EXPECT_EQ(prevChordRest(r, true), c);
    EXPECT_EQ(prevChordRest(c), b2);
}

TEST_F(Navigation, TracksStavesAndNotes)
{
    Chord* v1 = chord(q(1), 0, { 60, 64, 67 });
    Chord* v2 = chord(q(0), 1, { 55, 57 });
    Rest* s1 = rest(q(1), 4);
    Chord* s2 = chord(q(1), 8, { 48, 52 });
    Chord* last = chord(q(1), 11, { 40, 43 });

    // voice 2 has an element at or before the position
    EXPECT_EQ(score->nextTrack(v1), v2);
    EXPECT_EQ(score->prevTrack(v2), v2);
    EXPECT_EQ(score->prevTrack(s1), v2);
    EXPECT_EQ(score->nextTrack(last), last);
    EXPECT_EQ(score->prevTrack(v1), v1);

    Note* lowest = v1->notes()[0];
    Note* middle = v1->notes()[1];
    Note* top = v1->notes()[2];
    EXPECT_EQ(score->downAlt(lowest), v2->notes().back());
    EXPECT_EQ(score->downAlt(top), middle);
    EXPECT_EQ(score->upAlt(lowest), middle);
    EXPECT_EQ(score->upAlt(top), top);
    EXPECT_EQ(score->downAlt(last->notes()[0]), last->notes()[0]);
    EXPECT_EQ(score->upAlt(s1), v2->notes().front());
    EXPECT_EQ(score->downAlt(s1), s2->notes().back());
    EXPECT_EQ(score->upAlt(v1), nullptr);
    EXPECT_EQ(score->upAltCtrl(lowest), top);
    EXPECT_EQ(score->downAltCtrl(top), lowest);

    EXPECT_EQ(score->upStaff(v1), v1);
    EXPECT_EQ(score->downStaff(last), last);
    EXPECT_EQ(score->downStaff(v1), s1);
    EXPECT_EQ(score->upStaff(s2), s1);
    EXPECT_EQ(score->upStaff(s1), v1);
}

TEST_F(Navigation, DownStaffPassesAnEmptyStaff)
{
    Chord* top = chord(q(1), 0);
    Chord* bottom = chord(q(1), 9);
    EXPECT_EQ(score->downStaff(top), bottom);
    // up from the bottom staff looks at voice 1 of the staff above, then at
    // the voices of the staves above that
    EXPECT_EQ(score->upStaff(bottom), top);
}

TEST_F(Navigation, NextAndPrevMeasure)
{
    std::vector<Chord*> c = quarters(0, 8);
    Chord* v2 = chord(q(4), 1);
    EXPECT_EQ(score->nextMeasure(c[1]), c[4]);
    EXPECT_EQ(score->nextMeasure(c[1], true), c[3]);
    EXPECT_EQ(score->nextMeasure(c[3], true), c[4]);
    EXPECT_EQ(score->nextMeasure(c[5]), nullptr);
    EXPECT_EQ(score->prevMeasure(c[5]), c[4]);
    EXPECT_EQ(score->prevMeasure(c[4]), c[0]);
    EXPECT_EQ(score->prevMeasure(c[0]), c[0]);
    EXPECT_EQ(score->nextMeasure(nullptr), nullptr);
    EXPECT_EQ(score->prevMeasure(nullptr), nullptr);

    // a range whose end is active: extend to the end of the next measure
    sel().setRange(crSeg(q(1)), crSeg(q(4)), 0, 1);
    sel().updateSelectedElements();
    EXPECT_EQ(score->nextMeasure(c[3]), c[7]);
    EXPECT_EQ(score->nextMeasure(c[1]), c[4]);
    EXPECT_EQ(score->prevMeasure(c[4]), c[3]);
    // a range ending before the last chord of the measure: to its end
    sel().setRange(crSeg(q(1)), crSeg(q(2)), 0, 1);
    sel().updateSelectedElements();
    EXPECT_EQ(score->nextMeasure(c[1]), c[3]);
    (void)v2;
}

TEST_F(Navigation, TopStaffFirstAndLastElement)
{
    std::vector<Chord*> c = quarters(0, 8);
    Chord* low = chord(q(7), 9, { 40, 47 });
    Rest* r = rest(q(5), 4);
    EXPECT_EQ(score->cmdTopStaff(r), c[4]);
    EXPECT_EQ(score->cmdTopStaff(), c[0]);
    EXPECT_EQ(score->firstElement(), c[0]);
    EXPECT_EQ(score->lastElement(), low->notes().front());

    VBox* frame = new VBox(score.get());
    score->addMeasure(frame, nullptr);
    EXPECT_EQ(score->lastElement(true), frame);
    EXPECT_EQ(score->lastElement(false), low->notes().front());
    EXPECT_EQ(score->cmdNextPrevFrame(m1, true), frame);
    EXPECT_EQ(score->cmdNextPrevFrame(frame, false), nullptr);
    EXPECT_EQ(score->getScoreElementOfMeasureBase(frame), frame);
    EXPECT_EQ(score->getScoreElementOfMeasureBase(m2), c[4]);
}

TEST_F(Navigation, FirstTrailingMeasure)
{
    chord(q(0), 0);
    for (int i = 0; i < 3; ++i) {
        appendMeasure();
    }
    EXPECT_EQ(score->firstTrailingMeasure(), nullptr);
    for (int i = 1; i < 5; ++i) {
        Measure* m = measure(i);
        for (int staff = 0; staff < 3; ++staff) {
            if (i == 1 && staff == 1) {
                chord(m->tick(), 4);   // measure 2 is not empty on staff 2
            } else {
                rest(m->tick(), staff * 4, DT::V_MEASURE);
            }
        }
    }
    EXPECT_EQ(score->firstTrailingMeasure(), measure(2));
    // on the first staff measure 2 is a measure rest too
    ChordRest* found = static_cast<ChordRest*>(m1->first()->element(0));
    EXPECT_EQ(score->firstTrailingMeasure(&found), measure(1));
    EXPECT_EQ(found, static_cast<ChordRest*>(measure(1)->first(SegmentType::ChordRest)->element(0)));
}

TEST_F(Navigation, NextPrevSection)
{
    std::vector<Chord*> c = quarters(0, 8);
    for (int i = 0; i < 4; ++i) {
        appendMeasure();
    }
    for (int i = 2; i < 6; ++i) {
        chord(measure(i)->tick(), 0);
    }
    auto crAt = [this](int m) { return static_cast<ChordRest*>(measure(m)->first(SegmentType::ChordRest)->element(0)); };
    // sections: measures 0-1, 2-3, 4-5
    measure(1)->setSectionBreak(true);
    measure(3)->setSectionBreak(true);
    EXPECT_EQ(score->getNextPrevSectionBreak(measure(2), true), measure(3));
    EXPECT_EQ(score->getNextPrevSectionBreak(measure(3), false), measure(1));
    EXPECT_EQ(score->getNextPrevSectionBreak(measure(1), false), measure(0));
    EXPECT_EQ(score->cmdNextPrevSection(crAt(0), true), crAt(2));
    EXPECT_EQ(score->cmdNextPrevSection(c[1], true), crAt(2));
    EXPECT_EQ(score->cmdNextPrevSection(crAt(2), true), crAt(4));
    // from the last section: the argument
    EXPECT_EQ(score->cmdNextPrevSection(crAt(5), true), crAt(5));
    // back: to the start of the section, then to the one before
    EXPECT_EQ(score->cmdNextPrevSection(crAt(3), false), crAt(2));
    // at the start of the second section: the first measure base starts the first
    EXPECT_EQ(score->cmdNextPrevSection(crAt(2), false), measure(0));
    EXPECT_EQ(score->cmdNextPrevSection(crAt(4), false), crAt(2));

    // select the section of a range in the second section
    sel().setRange(crAt(3)->segment(), nullptr, 1, 2);
    score->cmdSelectSection();
    EXPECT_EQ(sel().startSegment(), measure(2)->first());
    EXPECT_EQ(sel().endSegment(), measure(3)->last());
    EXPECT_EQ(sel().staffStart(), 0);
    EXPECT_EQ(sel().staffEnd(), 3);
}

TEST_F(Navigation, NextPrevSystem)
{
    for (int i = 0; i < 4; ++i) {
        appendMeasure();
    }
    for (int i = 0; i < 6; ++i) {
        chord(measure(i)->tick(), 0);
        chord(measure(i)->tick() + q(2), 0);
    }
    auto crAt = [this](int m, int beat) {
        return static_cast<ChordRest*>(measure(m)->findSegment(SegmentType::ChordRest, measure(m)->tick() + q(beat))->element(0));
    };
    // systems of two measures each
    for (int i = 0; i < 3; ++i) {
        System* s = new System(score.get());
        score->systems().append(s);
        s->appendMeasure(measure(2 * i));
        s->appendMeasure(measure(2 * i + 1));
    }
    // back from the middle of a system: its start; from its start: the start of the system before
    EXPECT_EQ(score->cmdNextPrevSystem(crAt(3, 2), false), crAt(2, 0));
    EXPECT_EQ(score->cmdNextPrevSystem(crAt(2, 0), false), crAt(0, 0));
    EXPECT_EQ(score->cmdNextPrevSystem(crAt(0, 2), false), crAt(0, 0));
    EXPECT_EQ(score->cmdNextPrevSystem(crAt(1, 2), true), crAt(2, 0));
    // in the last system
    EXPECT_EQ(score->cmdNextPrevSystem(crAt(4, 2), true), crAt(5, 0));
    EXPECT_EQ(score->cmdNextPrevSystem(crAt(5, 2), true), crAt(5, 2));
}

}  // namespace tst_navigation
