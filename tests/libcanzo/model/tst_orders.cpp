// The orders the engine gives to standard sorts: each is a strict weak
// order on the elements it meets (never true for an element and itself), so
// that a sort of many elements stays inside its range.

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "core/cantoviaview.h"
#include "maps/changemap.h"
#include "notes/chord.h"
#include "emptyscore.h"
#include "layoutscores.h"
#include "libcanzo/testelement.h"
#include "model/measure.h"
#include "notes/note.h"
#include "notes/rest.h"
#include "model/segment.h"
#include "spanners/tie.h"

namespace tst_orders {

using namespace Cv;
using namespace CvTest;
using DT = TDuration::DurationType;

class EngineOrders : public ElementTestBase
{
protected:
    void SetUp() override
    {
        ElementTestBase::SetUp();
        fillEmptyScore(score.get(), 1, 2, 2);
        Measure* m = score->firstMeasure();
        main = CvBench::addBenchChord(score.get(), seg(m, 0), 0, DT::V_QUARTER, { 60, 64, 67 });
        graceA = grace(main, NoteType::ACCIACCATURA);
        graceB = grace(main, NoteType::APPOGGIATURA);
        graceAfter = grace(main, NoteType::GRACE8_AFTER);
        rest = new Rest(score.get(), TDuration(DT::V_QUARTER));
        rest->setTrack(1);
        rest->setTicks(Fraction(1, 4));
        seg(m, 0)->add(rest);
        lower = CvBench::addBenchChord(score.get(), seg(m, 0), VOICES, DT::V_HALF, { 48 });
        second = CvBench::addBenchChord(score.get(), seg(m, 1), 0, DT::V_QUARTER, { 60, 60, 62 });
        next = CvBench::addBenchChord(score.get(), seg(m->nextMeasure(), 0), 0, DT::V_QUARTER, { 62 });
    }

    static Segment* seg(Measure* m, int quarter)
    {
        return m->getSegmentR(SegmentType::ChordRest, Fraction(quarter, 4));
    }

    Chord* grace(Chord* c, NoteType t)
    {
        Chord* g = new Chord(score.get());
        g->setNoteType(t);
        g->setDurationType(DT::V_EIGHTH);
        g->setTicks(Fraction(1, 8));
        g->setTrack(c->track());
        g->setGraceIndex(int(c->graceNotes().size()));
        c->add(g);
        Note* n = new Note(score.get());
        n->setPitch(72);
        n->setTrack(c->track());
        g->add(n);
        return g;
    }

    // Every chord-rest, in the order of time: the grace chords before the
    // main chord ahead of it, then the main chord, the one after it, the
    // rest of voice 2, the lower staff, and the next beats.
    std::vector<const ChordRest*> chordRests() const
    {
        return { graceA, graceB, main, graceAfter, rest, lower, second, next };
    }

    Chord* main = nullptr;
    Chord* graceA = nullptr;
    Chord* graceB = nullptr;
    Chord* graceAfter = nullptr;
    Rest* rest = nullptr;
    Chord* lower = nullptr;
    Chord* second = nullptr;
    Chord* next = nullptr;
};

// less(i, j) on n items is a strict weak order: irreflexive, asymmetric,
// transitive, with a transitive incomparability. The failures name the items.
void expectStrictWeakOrder(const char* name, int n, const std::function<bool(int, int)>& less)
{
    SCOPED_TRACE(name);
    auto equiv = [&less](int a, int b) { return !less(a, b) && !less(b, a); };
    for (int a = 0; a < n; ++a) {
        EXPECT_FALSE(less(a, a)) << "item " << a << " against itself";
        for (int b = 0; b < n; ++b) {
            EXPECT_FALSE(less(a, b) && less(b, a)) << a << " and " << b << " both first";
            for (int c = 0; c < n; ++c) {
                if (less(a, b) && less(b, c)) {
                    EXPECT_TRUE(less(a, c)) << a << " < " << b << " < " << c;
                }
                if (equiv(a, b) && equiv(b, c)) {
                    EXPECT_TRUE(equiv(a, c)) << a << " ~ " << b << " ~ " << c;
                }
            }
        }
    }
}

TEST_F(EngineOrders, EveryOrderIsFalseForAnElementAndItselfAndIsAStrictWeakOrder)
{
    const std::vector<const ChordRest*> crs = chordRests();

    // the notes of one chord: two unisons, one tied from the chord before
    std::vector<Note*> notes(second->notes().begin(), second->notes().end());
    Tie* tie = new Tie(score.get());
    tie->setEndNote(notes[1]);
    main->notes()[0]->add(tie);
    notes.push_back(main->notes()[1]);
    notes.push_back(lower->notes()[0]);

    // drawing and picking: plain, selected, invisible, not selectable, other z
    std::vector<Element*> drawn;
    for (const ChordRest* cr : crs) {
        drawn.push_back(const_cast<ChordRest*>(cr));
    }
    graceB->setSelected(true);
    main->setVisible(false);
    rest->setSelected(true);
    rest->setVisible(false);
    lower->setFlag(ElementFlag::NOT_SELECTABLE, true);
    next->setZ(next->z() + 100);
    for (Note* n : notes) {
        drawn.push_back(n);
    }

    std::vector<TDuration> durations;
    for (DT t : { DT::V_LONG, DT::V_QUARTER, DT::V_EIGHTH, DT::V_MEASURE, DT::V_ZERO }) {
        for (int dots = 0; dots < 3; ++dots) {
            durations.push_back(TDuration(t));
            durations.back().setDots(dots);
        }
    }

    std::vector<Segment*> segments;
    for (Measure* m = score->firstMeasure(); m; m = m->nextMeasure()) {
        m->getSegmentR(SegmentType::Breath, Fraction(1, 8));
        for (Segment* s = m->first(); s; s = s->next()) {
            segments.push_back(s);
        }
    }
    ASSERT_GE(segments.size(), 4u);

    std::vector<ChangeEvent> ramps(4);
    ramps[0].length = Fraction(1, 4);
    ramps[1].length = Fraction(1, 4);
    ramps[2].length = Fraction(3, 4);

    const int ncr = int(crs.size());
    const int nnotes = int(notes.size());
    const int ndrawn = int(drawn.size());
    expectStrictWeakOrder("chordRestLessThan", ncr,
                          [&crs](int a, int b) { return chordRestLessThan(crs[size_t(a)], crs[size_t(b)]); });
    expectStrictWeakOrder("chordRestLaterFirst", ncr,
                          [&crs](int a, int b) { return chordRestLaterFirst(crs[size_t(a)], crs[size_t(b)]); });
    expectStrictWeakOrder("Chord::noteLessThan", nnotes, [&notes](int a, int b) {
        return Chord::noteLessThan(notes[size_t(a)], notes[size_t(b)]);
    });
    expectStrictWeakOrder("elementLessThan", ndrawn,
                          [&drawn](int a, int b) { return elementLessThan(drawn[size_t(a)], drawn[size_t(b)]); });
    expectStrictWeakOrder("selectableZLess", ndrawn,
                          [&drawn](int a, int b) { return selectableZLess(drawn[size_t(a)], drawn[size_t(b)]); });
    expectStrictWeakOrder("TDuration::operator<", int(durations.size()), [&durations](int a, int b) {
        return durations[size_t(a)] < durations[size_t(b)];
    });
    expectStrictWeakOrder("Segment::operator<", int(segments.size()), [&segments](int a, int b) {
        return *segments[size_t(a)] < *segments[size_t(b)];
    });
    expectStrictWeakOrder("ChangeMap::compareRampEvents", int(ramps.size()), [&ramps](int a, int b) {
        return ChangeMap::compareRampEvents(ramps[size_t(a)], ramps[size_t(b)]);
    });
}

TEST_F(EngineOrders, ChordRestsGoByTickThenTrackThenGraceOrder)
{
    const std::vector<const ChordRest*> inTime = chordRests();
    std::vector<const ChordRest*> l(inTime.rbegin(), inTime.rend());
    std::sort(l.begin(), l.end(), chordRestLessThan);
    EXPECT_EQ(l, inTime);

    // the duration keys' order: the lower staff, then voice 2, then voice 1 from the end
    std::sort(l.begin(), l.end(), chordRestLaterFirst);
    const std::vector<const ChordRest*> laterFirst = { lower, rest, next, second, graceAfter, main, graceB, graceA };
    EXPECT_EQ(l, laterFirst);
}

}  // namespace tst_orders
