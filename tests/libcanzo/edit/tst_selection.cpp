// The selection filter, list and range selections, the elements a range
// takes, the copy check and the lock.

#include <gtest/gtest.h>

#include <memory>

#include <QStringList>

#include "marks/articulation.h"
#include "signatures/keysig.h"
#include "libcanzo/selectfixture.h"
#include "edit/selection.h"
#include "edit/selectionfilter.h"
#include "model/staff.h"
#include "signatures/timesig.h"
#include "notes/tremolo.h"
#include "notes/tuplet.h"
#include "testutil.h"

namespace tst_selection {

using namespace Cv;
using namespace CvTest;

// Checks which elements a selection takes, keeps and reports, on a small score built by
// SelectFixture. A test places chords, rests and other elements, then either adds elements to a
// list or sets a range. A range works in two steps: setRange stores the bounds, and
// updateSelectedElements gathers the elements that the score's filter lets through. A filter
// changed later therefore shows only after another update. CanCopy adds a triplet and asks about
// the stored bounds without gathering anything.
class SelectionTest : public SelectFixture
{
protected:
    // A range over measure 1 (or up to end) on the staves [s1, s2).
    void range(int s1, int s2, Segment* start = nullptr, Segment* end = nullptr)
    {
        // Null stands for the defaults here, so a null end means the start of measure 2 and not an
        // open range. Tests that need an open end call setRange themselves.
        sel().setRange(start ? start : crSeg(Fraction(0, 1)), end ? end : m2->first(), s1, s2);
        sel().updateSelectedElements();
    }
    // Looks in the selection's list, not at the element's own selected flag; tests check that flag
    // separately.
    bool selected(Element* e) const { return score->selection().elements().contains(e); }
    // Gives the score's own filter by reference, so a bit cleared in a test stays cleared for its
    // later updates.
    SelectionFilter& filter() { return score->selectionFilter(); }
};

TEST_F(SelectionTest, FilterBitsOfElementKinds)
{
    using T = SelectionFilterType;
    Articulation accent(SymId::articAccentAbove, score.get());
    Articulation trill(SymId::ornamentTrill, score.get());
    Chord grace(score.get());
    grace.setNoteType(NoteType::ACCIACCATURA);
    Chord normal(score.get());
    // Owns the elements made by el, so the raw pointers in the table stay valid until the test
    // ends. When the vector grows it moves the owners, not the elements.
    std::vector<std::unique_ptr<Element>> made;
    auto el = [&](ElementType t) {
        made.emplace_back(new TestElement(score.get(), t));
        return made.back().get();
    };
    // Some kinds share a bit: fermata and vibrato count as articulations, tempo as other text, let
    // ring as other line. For an Articulation the symbol decides, so the accent and the trill get
    // different bits, and a chord has a bit here only through its grace note type.
    const struct {
        Element* e;
        T bit;
    } cases[] = {
        { el(ElementType::DYNAMIC), T::DYNAMIC },        { el(ElementType::HAIRPIN), T::HAIRPIN },
        { &accent, T::ARTICULATION },                    { el(ElementType::VIBRATO), T::ARTICULATION },
        { el(ElementType::FERMATA), T::ARTICULATION },   { &trill, T::ORNAMENT },
        { el(ElementType::TRILL), T::ORNAMENT },         { el(ElementType::LYRICS), T::LYRICS },
        { el(ElementType::FINGERING), T::FINGERING },    { el(ElementType::HARMONY), T::CHORD_SYMBOL },
        { el(ElementType::SLUR), T::SLUR },              { el(ElementType::FIGURED_BASS), T::FIGURED_BASS },
        { el(ElementType::OTTAVA), T::OTTAVA },          { el(ElementType::PEDAL), T::PEDAL_LINE },
        { el(ElementType::ARPEGGIO), T::ARPEGGIO },      { el(ElementType::GLISSANDO), T::GLISSANDO },
        { el(ElementType::FRET_DIAGRAM), T::FRET_DIAGRAM }, { el(ElementType::BREATH), T::BREATH },
        { el(ElementType::STAFF_TEXT), T::OTHER_TEXT },  { el(ElementType::TEMPO), T::OTHER_TEXT },
        { el(ElementType::TEXT_LINE), T::OTHER_LINE },   { el(ElementType::LET_RING), T::OTHER_LINE },
        { el(ElementType::TREMOLO), T::TREMOLO },        { &grace, T::GRACE_NOTE },
    };
    // Each row is tried from both sides: all bits on except its own must refuse it, and all bits
    // off except its own must accept it.
    for (const auto& c : cases) {
        SelectionFilter f;
        EXPECT_TRUE(f.canSelect(c.e)) << c.e->name();
        f.setFiltered(c.bit, false);
        EXPECT_FALSE(f.canSelect(c.e)) << c.e->name();
        // only its own bit counts
        SelectionFilter g;
        // ALL has to be cleared first; in the other order it would clear the bit under test again.
        g.setFiltered(T::ALL, false);
        g.setFiltered(c.bit, true);
        EXPECT_TRUE(g.canSelect(c.e)) << c.e->name();
    }
    SelectionFilter none;
    none.setFiltered(T::ALL, false);
    // An ordinary chord and a clef belong to no kind bit, so they pass even with all bits off. The
    // voice bits are off too, which shows that canSelect does not look at the voice.
    EXPECT_TRUE(none.canSelect(&normal));
    EXPECT_TRUE(none.canSelect(el(ElementType::CLEF)));
    EXPECT_EQ(score->selectionFilter().filtered(), int(0xFFFFFFFF));
    EXPECT_STREQ(SelectionFilter::label(T::GRACE_NOTE), "Grace Notes");
}

TEST_F(SelectionTest, VoiceFilter)
{
    SelectionFilter f;
    // The argument of canSelectVoice is a track, with four tracks to a staff. Tracks 1 and 5 are
    // both second voices (5 % 4 = 1) and are refused; track 4 is the first voice of staff 1 and
    // passes.
    f.setFiltered(SelectionFilterType::SECOND_VOICE, false);
    EXPECT_TRUE(f.canSelectVoice(4));
    EXPECT_FALSE(f.canSelectVoice(5));
    EXPECT_FALSE(f.canSelectVoice(1));
    // A negative track belongs to no voice, so no voice bit can refuse it.
    EXPECT_TRUE(f.canSelectVoice(-1));
}

TEST_F(SelectionTest, RangeTakesElementsTrackByTrackInOrder)
{
    Chord* a = chord(q(0), 0, { 60, 64 });
    Chord* b = chord(q(1), 0);
    Chord* v2 = chord(q(0), 1);
    Element* dyn = put(ElementType::DYNAMIC, SegmentType::ChordRest, q(1), 0);
    Chord* other = chord(q(0), 4);   // staff 1, outside the range
    Chord* later = chord(q(4), 0);   // measure 2, outside the range
    range(0, 1);
    ASSERT_TRUE(sel().isRange());
    // The track comes first and time second: v2 starts at tick 0 but stands last because it is in
    // track 1. At 1/4 the dynamic comes before the note of the chord on the same segment.
    const QList<Element*> expected { a->notes()[0], a->notes()[1], dyn, b->notes()[0], v2->notes()[0] };
    EXPECT_EQ(sel().elements(), expected);
    for (Element* e : expected) {
        EXPECT_TRUE(e->selected());
    }
    EXPECT_FALSE(selected(other->notes()[0]));
    EXPECT_FALSE(selected(later->notes()[0]));

    // voice 2 and dynamics filtered
    filter().setFiltered(SelectionFilterType::SECOND_VOICE, false);
    filter().setFiltered(SelectionFilterType::DYNAMIC, false);
    // The bounds are still stored, so a new update is enough. The note that drops out also loses
    // its selected flag.
    sel().updateSelectedElements();
    EXPECT_EQ(sel().elements(), (QList<Element*> { a->notes()[0], a->notes()[1], b->notes()[0] }));
    EXPECT_FALSE(v2->notes()[0]->selected());
}

TEST_F(SelectionTest, FullyFilteredRangeEndsInStateNone)
{
    chord(q(0), 0);
    put(ElementType::DYNAMIC, SegmentType::ChordRest, q(1), 5);
    // every voice filtered
    filter().setFiltered(SelectionFilterType::ALL, false);
    // The dynamic is in track 5, the second voice of staff 1. With the voices off neither it nor
    // the chord is taken, and a range that gathers nothing turns into no selection.
    range(0, 2);
    EXPECT_TRUE(sel().isNone());
    EXPECT_TRUE(sel().elements().isEmpty());

    // every kind but the voices filtered, and only a dynamic in the range
    filter().setFiltered(SelectionFilterType::ALL, true);
    filter().setFiltered(SelectionFilterType::DYNAMIC, false);
    range(1, 2);
    EXPECT_TRUE(sel().isNone());
}

TEST_F(SelectionTest, GeneratedRestsAndSignaturesAreNotTaken)
{
    Rest* r = rest(q(0), 0, TDuration::DurationType::V_MEASURE);
    r->setGenerated(true);
    KeySig* ks = new KeySig(score.get());
    ks->setKey(Key::D);
    ks->setTrack(0);
    m1->getSegment(SegmentType::KeySig, q(0))->add(ks);
    TimeSig* ts = new TimeSig(score.get());
    ts->setTrack(0);
    m1->getSegment(SegmentType::TimeSig, q(0))->add(ts);
    // Starts at the measure's first segment, since the key and time signatures stand before the
    // first chord-rest segment. The default start of range() would leave them outside, and the
    // test would prove nothing about them.
    sel().setRange(m1->first(), m2->first(), 0, 1);
    sel().updateSelectedElements();
    EXPECT_TRUE(sel().isNone());
}

TEST_F(SelectionTest, UnusableStavesSelectNothing)
{
    chord(q(0), 0);
    // The score has staves 0 to 2, so the end 5 is past the last one. It is not cut down to 3: the
    // selection ends up empty with both staff bounds at 0.
    range(2, 5);
    EXPECT_TRUE(sel().isNone());
    EXPECT_EQ(sel().staffStart(), 0);
    EXPECT_EQ(sel().staffEnd(), 0);
}

TEST_F(SelectionTest, SpannersTakenByTheirEnds)
{
    std::vector<Chord*> c = quarters(0);
    Chord* g = new Chord(score.get());
    g->setNoteType(NoteType::ACCIACCATURA);
    g->setTrack(0);
    c[1]->add(g);

    // The range below covers ticks 0 to 4/4. This slur runs from 3/4 to 5/4, so one end inside is
    // enough for a slur with both chords set.
    Spanner* slurOut = spanner(ElementType::SLUR, q(3), q(5), 0, c[3], c[5]);        // starts inside
    Spanner* slurIn = spanner(ElementType::SLUR, Fraction(-1, 4), q(2), 0, c[0], c[2]);  // ends inside
    Spanner* slurGrace = spanner(ElementType::SLUR, q(1), q(2), 0, g, c[2]);
    // Lies inside the range by its ticks but has no end chord, and is not taken.
    Spanner* slurOpen = spanner(ElementType::SLUR, q(1), q(2), 0, c[1], nullptr);
    // A hairpin must fit as a whole. Ending at 4/4, exactly the end of the range, still fits; the
    // next one ends at 5/4 and does not.
    Spanner* hpExact = spanner(ElementType::HAIRPIN, q(1), q(4), 0);
    Spanner* hpLong = spanner(ElementType::HAIRPIN, q(1), q(5), 0);
    // Also lies inside the range by its ticks, yet voltas are not taken.
    Spanner* volta = spanner(ElementType::VOLTA, q(0), q(2), 0);
    Spanner* otherStaff = spanner(ElementType::HAIRPIN, q(1), q(2), 4);

    range(0, 1);
    EXPECT_TRUE(selected(slurOut));
    EXPECT_TRUE(selected(slurIn));
    EXPECT_TRUE(selected(slurGrace));
    EXPECT_FALSE(selected(slurOpen));
    EXPECT_TRUE(selected(hpExact));
    EXPECT_FALSE(selected(hpLong));
    EXPECT_FALSE(selected(volta));
    EXPECT_FALSE(selected(otherStaff));
    // the spanners come after the notes, in the order of the spanner map
    EXPECT_EQ(sel().elements().back(), slurOut);
    EXPECT_LT(sel().elements().indexOf(c[3]->notes()[0]), sel().elements().indexOf(slurIn));

    // The slur bit stays on. The slur is dropped because the chord it starts from is a grace chord
    // that the filter now refuses.
    filter().setFiltered(SelectionFilterType::GRACE_NOTE, false);
    sel().updateSelectedElements();
    EXPECT_FALSE(selected(slurGrace));
    EXPECT_TRUE(selected(slurOut));
}

TEST_F(SelectionTest, PlannedTicksResolveOnUpdate)
{
    quarters(0);
    // Only the ticks are noted here. The start segment stays null until updateSelectedElements
    // looks the segments up, and the planned tick then goes back to -1/1.
    sel().setRangeTicks(q(1), q(3), 0, 1);
    EXPECT_TRUE(sel().isRange());
    EXPECT_EQ(sel().startSegment(), nullptr);
    sel().updateSelectedElements();
    EXPECT_EQ(sel().startSegment(), crSeg(q(1)));
    EXPECT_EQ(sel().endSegment(), crSeg(q(3)));
    EXPECT_EQ(sel().plannedTick1(), Fraction(-1, 1));
    // The end is exclusive, so the notes at 1/4 and 2/4 are taken and the one at 3/4 is not.
    EXPECT_EQ(sel().elements().size(), 2);

    // an end before the end of the start segment leaves the selection cleared
    crSeg(q(1))->setTicks(q(1));
    sel().setRangeTicks(q(1), q(1), 0, 1);
    sel().updateSelectedElements();
    EXPECT_TRUE(sel().isNone());
}

TEST_F(SelectionTest, ListQueries)
{
    std::vector<Chord*> c = quarters(0, 4);
    Rest* r = rest(q(4), 0);

    // one chord: no first chord-rest, but a last one
    sel().add(c[1]);
    EXPECT_EQ(sel().firstChordRest(), nullptr);
    EXPECT_EQ(sel().lastChordRest(), c[1]);
    EXPECT_EQ(sel().element(), c[1]);
    EXPECT_EQ(sel().cr(), c[1]);
    sel().clear();
    sel().add(c[1]->notes()[0]);
    EXPECT_EQ(sel().firstChordRest(), c[1]);
    EXPECT_EQ(sel().cr(), c[1]);
    EXPECT_EQ(sel().currentTick(), q(1));

    sel().clear();
    // Added out of time order, at 2/4, 4/4 and 0, so first and last must come from the ticks and
    // not from the place in the list.
    sel().add(c[2]->notes()[0]);
    sel().add(r);
    sel().add(c[0]->notes()[0]);
    EXPECT_TRUE(sel().isList());
    // element answers for a single selected element only; with three it gives null.
    EXPECT_EQ(sel().element(), nullptr);
    EXPECT_EQ(sel().firstChordRest(), c[0]);
    EXPECT_EQ(sel().lastChordRest(), r);
    // The argument limits the search to one track. Track 1 is empty, so the next query gives null.
    EXPECT_EQ(sel().lastChordRest(0), r);
    EXPECT_EQ(sel().firstChordRest(1), nullptr);
    EXPECT_EQ(sel().tickStart(), Fraction(0, 1));
    // the start of the last chord-rest, not its end
    EXPECT_EQ(sel().tickEnd(), q(4));
    EXPECT_EQ(sel().noteList().size(), 2u);
    EXPECT_TRUE(sel().canCopy());
}

TEST_F(SelectionTest, RemoveAndClear)
{
    std::vector<Chord*> c = quarters(0, 2);
    Note* a = c[0]->notes()[0];
    Note* b = c[1]->notes()[0];
    sel().add(a);
    EXPECT_TRUE(a->selected());
    // not in the list, still unselected
    b->setSelected(true);
    sel().remove(b);
    EXPECT_FALSE(b->selected());
    EXPECT_TRUE(sel().isList());
    sel().remove(a);
    EXPECT_TRUE(sel().isNone());
    EXPECT_FALSE(a->selected());

    sel().add(a);
    sel().add(b);
    // Reset first, so that the check below can only pass if clear reports the change itself.
    score->setSelectionChanged(false);
    sel().clear();
    EXPECT_TRUE(sel().isNone());
    EXPECT_FALSE(a->selected());
    EXPECT_FALSE(b->selected());
    EXPECT_TRUE(score->selectionChanged());
    // the current position stays
    EXPECT_EQ(sel().currentTick(), Fraction(0, 1));
}

TEST_F(SelectionTest, CurrentCRBeyondTheLastStaffUsesTrackZero)
{
    std::vector<Chord*> c = quarters(0, 2);
    Chord* v2 = chord(q(1), 1);
    sel().add(v2->notes()[0]);
    EXPECT_EQ(sel().currentCR(), v2);
    sel().clear();
    TestElement far(score.get());
    // Track 40 would be on staff 10, which the score does not have. currentCR then looks in track
    // 0 at the same tick and finds c[1].
    far.setTrack(40);
    far.setTick(q(1));
    sel().add(&far);
    EXPECT_EQ(sel().currentTrack(), 40);
    EXPECT_EQ(sel().currentCR(), c[1]);
    // far lives on the stack, so the selection must let go of it before the test returns.
    sel().clear();
}

TEST_F(SelectionTest, RangeQueries)
{
    std::vector<Chord*> c = quarters(0, 8);
    range(0, 1, crSeg(q(1)), crSeg(q(6)));
    EXPECT_EQ(sel().tickStart(), q(1));
    EXPECT_EQ(sel().tickEnd(), q(6));
    EXPECT_EQ(sel().firstChordRestSegment(), crSeg(q(1)));
    Measure* first = nullptr;
    Measure* last = nullptr;
    ASSERT_TRUE(sel().measureRange(&first, &last));
    EXPECT_EQ(first, m1);
    EXPECT_EQ(last, m2);
    // A fresh range has its end as the active side.
    EXPECT_TRUE(sel().isEndActive());
    EXPECT_FALSE(sel().isStartActive());
    sel().setActiveTrack(0);
    // The end segment at 6/4 is exclusive, so the active chord is the last one before it, at 5/4.
    // The five notes counted next are those from 1/4 to 5/4.
    EXPECT_EQ(sel().activeCR(), c[5]);
    EXPECT_EQ(sel().noteList(0).size(), 5u);
    EXPECT_EQ(sel().noteList(1).size(), 0u);

    // an end at the start of a measure belongs to the measure before
    range(0, 1, crSeg(q(1)), crSeg(q(4)));
    ASSERT_TRUE(sel().measureRange(&first, &last));
    EXPECT_EQ(last, m1);
    // an open end runs to the end of the score
    sel().setRange(crSeg(q(1)), nullptr, 0, 1);
    EXPECT_EQ(sel().tickEnd(), Fraction(2, 1));
}

TEST_F(SelectionTest, ExtendRangeMovesTheEdgeTheUserLeaves)
{
    std::vector<Chord*> c0 = quarters(0, 5);
    std::vector<Chord*> c1 = quarters(4, 4);
    // a three-staff range started on the top staff
    sel().setRange(crSeg(q(1)), crSeg(q(2)), 0, 3);
    sel().setActiveTrack(0);
    sel().extendRangeSelection(c1[1]);
    EXPECT_EQ(sel().staffStart(), 1);
    EXPECT_EQ(sel().staffEnd(), 3);
    // later in time: the end follows
    sel().extendRangeSelection(c0[3]);
    EXPECT_EQ(sel().endSegment(), crSeg(q(4)));
    EXPECT_EQ(sel().activeSegment(), sel().endSegment());
    // before the start: the start follows
    sel().extendRangeSelection(c0[0]);
    EXPECT_EQ(sel().startSegment(), crSeg(q(0)));
    EXPECT_EQ(sel().activeSegment(), crSeg(q(0)));
    EXPECT_EQ(sel().staffStart(), 0);
}

TEST_F(SelectionTest, UniqueElementsDropLinkedCopies)
{
    std::vector<Chord*> c = quarters(0, 2);
    Note* a = c[0]->notes()[0];
    Note* b = c[1]->notes()[0];
    b->linkTo(a);
    sel().add(a);
    sel().add(b);
    // The same note is listed twice on purpose. The unique queries drop this repeat as well as the
    // linked b, and keep the element that came first.
    sel().add(a);
    EXPECT_EQ(sel().uniqueElements(), std::vector<Element*> { a });
    EXPECT_EQ(sel().uniqueNotes(), std::vector<Note*> { a });
    b->unlink();
    EXPECT_EQ(sel().uniqueElements(), (std::vector<Element*> { a, b }));
}

class CanCopy : public SelectionTest
{
protected:
    // A triplet of eighths on beat 2 (ticks 1/4, 1/3, 5/12) in track 0, quarters elsewhere.
    void SetUp() override
    {
        SelectionTest::SetUp();
        chord(q(0), 0);
        triplet.reset(new Tuplet(score.get()));
        // Three eighths in the time of two: each lasts 1/12 and the whole triplet 1/4, so it ends
        // at 2/4.
        triplet->setRatio(Fraction(3, 2));
        triplet->setBaseLen(TDuration(TDuration::DurationType::V_EIGHTH));
        triplet->setTicks(q(1));
        triplet->setTick(q(1));
        triplet->setTrack(0);
        for (int i = 0; i < 3; ++i) {
            t[i] = chord(q(1) + Fraction(i, 12), 0, { 60 }, TDuration::DurationType::V_EIGHTH);
            triplet->add(t[i]);
        }
        chord(q(2), 0);
        chord(q(3), 0);
    }
    bool canCopy(Segment* s, Segment* e, int s1 = 0, int s2 = 1)
    {
        // No update is needed, as the answer comes from the bounds and the filter, not from
        // gathered elements.
        sel().setRange(s, e, s1, s2);
        return sel().canCopy();
    }

    std::unique_ptr<Tuplet> triplet;
    Chord* t[3] = {};
};

TEST_F(CanCopy, WholeTupletsOnly)
{
    EXPECT_TRUE(canCopy(crSeg(q(0)), crSeg(q(2))));
    EXPECT_TRUE(canCopy(crSeg(q(1)), crSeg(q(3))));
    EXPECT_TRUE(canCopy(crSeg(q(0)), nullptr));
    // starts on the second note of the triplet
    EXPECT_FALSE(canCopy(t[1]->segment(), crSeg(q(3))));
    // ends on the first note of the triplet
    EXPECT_FALSE(canCopy(crSeg(q(0)), t[1]->segment()));
    // a staff without the triplet
    EXPECT_TRUE(canCopy(t[1]->segment(), crSeg(q(3)), 1, 2));
    // voice 1 filtered: the triplet does not count
    filter().setFiltered(SelectionFilterType::FIRST_VOICE, false);
    EXPECT_TRUE(canCopy(t[1]->segment(), crSeg(q(3))));
}

TEST_F(CanCopy, TwoChordTremoloAndTimeStretch)
{
    Chord* c1 = chord(q(4), 4);
    Chord* c2 = chord(q(5), 4);
    chord(q(6), 4);
    Tremolo* tr = new Tremolo(score.get());
    tr->setTremoloType(TremoloType::C8);
    tr->setChords(c1, c2);
    // Both chords point to the same tremolo, so a range that holds just one of them cuts it apart.
    c1->setTremolo(tr);
    c2->setTremolo(tr);
    // starts on the second chord, ends on the first
    EXPECT_FALSE(canCopy(crSeg(q(5)), crSeg(q(7)), 1, 2));
    EXPECT_FALSE(canCopy(crSeg(q(3)), crSeg(q(5)), 1, 2));
    EXPECT_TRUE(canCopy(crSeg(q(4)), crSeg(q(6)), 1, 2));

    // a local time stretch on staff 2 in measure 2
    Segment* ts = m2->getSegment(SegmentType::TimeSig, q(4));
    TimeSig* sig = new TimeSig(score.get());
    sig->setTrack(8);
    sig->setStretch(Fraction(1, 2));
    ts->add(sig);
    // The signature goes into the staff's own list as well as into the segment.
    score->staff(2)->addTimeSig(sig);
    // Ends at 4/4, just where the stretch begins, and is still allowed. One quarter further it is
    // refused, and so is an open range that includes staff 2.
    EXPECT_TRUE(canCopy(crSeg(q(0)), crSeg(q(4)), 2, 3));
    EXPECT_FALSE(canCopy(crSeg(q(0)), crSeg(q(5)), 2, 3));
    EXPECT_FALSE(canCopy(crSeg(q(0)), nullptr, 0, 3));
    // With nothing selected the answer is true, so true does not mean that there is something to
    // copy.
    sel().clear();
    EXPECT_TRUE(sel().canCopy());
}

TEST_F(SelectionTest, LockedSelectionRefusesAndSaysWhy)
{
    Chord* c = chord(q(0), 0);
    Note* n = c->notes()[0];
    sel().add(n);
    sel().setLockReason("playback");
    ASSERT_TRUE(sel().isLocked());
    {
        // Collects messages only while it lives, so the block closes before the lock is lifted.
        MessageCatcher catcher;
        sel().clear();
        sel().add(n);
        sel().appendFiltered(n);
        sel().appendChord(c);
        sel().setRange(crSeg(q(0)), nullptr, 0, 1);
        sel().updateSelectedElements();
        const QStringList& msgs = MessageCatcher::messages();
        // Must stop the test on a mismatch, since the next lines index into the list. The first
        // refused call gives two messages: the failed condition, then the reason.
        ASSERT_EQ(msgs.size(), 10);
        EXPECT_TRUE(msgs[0].contains("!isLocked()"));
        EXPECT_EQ(msgs[1], "selection locked, reason: playback");
    }
    // None of the refused calls changed the list or the flag. Resetting the reason lifts the lock,
    // and clear works again.
    EXPECT_EQ(sel().elements(), QList<Element*> { n });
    EXPECT_TRUE(n->selected());
    sel().setLockReason(QString());
    sel().clear();
    EXPECT_TRUE(sel().elements().isEmpty());
}

}  // namespace tst_selection
