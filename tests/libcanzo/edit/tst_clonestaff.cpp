/*
 * Copies a staff onto another one, either whole with Excerpt::cloneStaff or over a range of ticks
 * with cloneStaff2, and checks what arrives, what stays behind and which copies are linked to
 * their source. The tests put the source music straight into the score, empty the destination, and
 * run the clone between begin() and end(), so that undo() takes back the clone and leaves the
 * source music. Results are then read by track: VOICES is the first voice of the second staff, and
 * a copy must point to other copies, not to the source. Range tests also look at the borders,
 * where an element or measure at the end tick must stay out.
 */
#include <gtest/gtest.h>

#include "marks/dynamic.h"
#include "libcanzo/excerptfixture.h"
#include "marks/fermata.h"
#include "spanners/hairpin.h"
#include "text/harmony.h"
#include "text/lyrics.h"
#include "text/stafftext.h"
#include "style/stafftype.h"
#include "symbols/symbol.h"
#include "spanners/tie.h"
#include "marks/tremolobar.h"
#include "notes/tuplet.h"

namespace tst_clonestaff {

using namespace CvTest;

// The helpers change the score directly and not through the undo stack, so the elements they add
// are still there after undo().
class LinkedStaffClone : public ExcerptFixture
{
protected:
    // The annotations of type t on track in the segments of sc.
    static int annotations(Score* sc, ElementType t, int track)
    {
        int n = 0;
        for (Element* e : find(sc, t)) {
            n += e->track() == track ? 1 : 0;
        }
        return n;
    }

    // The tick must lie in a measure, as the result of tick2measure is used unchecked. The element
    // is returned under its own type, so that a caller can keep hold of it.
    template<class T>
    T* annotate(T* e, const Fraction& tick, int track = 0)
    {
        e->setTrack(track);
        score->tick2measure(tick)->getSegment(SegmentType::ChordRest, tick)->add(e);
        return e;
    }

    // The hairpin ends at tick + ticks, which decides whether a range copy takes it.
    void addHairpin(const Fraction& tick, const Fraction& ticks)
    {
        Hairpin* h = new Hairpin(score.get());
        h->setTrack(0);
        h->setTrack2(0);
        h->setTick(tick);
        h->setTicks(ticks);
        score->addSpanner(h);
    }

    // Dividing the track by VOICES makes the voices of a staff count alike, so a spanner is found
    // even if a track map has moved it to another voice. The staff is that of the start track;
    // track2 is not looked at.
    static std::vector<Spanner*> spannersOn(Score* sc, int staffIdx)
    {
        std::vector<Spanner*> l;
        for (const auto& i : sc->spannerMap().map()) {
            if (i.second->track() / VOICES == staffIdx) {
                l.push_back(i.second);
            }
        }
        return l;
    }
};

// A tablature staff added beside a standard staff takes its notes and
// their ties, tuplets and fermatas, not the annotations that stay on
// their own staff nor the standard clef.
TEST_F(LinkedStaffClone, TablatureStaffTakesTheMusicButNotTheAnnotations)
{
    buildParts({ 2 }, 2);
    Staff* tab = score->staff(1);
    tab->setStaffType(Fraction(0, 1), *StaffType::preset(StaffType::TAB_6COMMON_PRESET));
    // The tablature's rests are taken out so that whatever stands on its track afterwards came
    // from the clone. After remove() the test owns the rest and deletes it.
    for (Measure* m = score->firstMeasure(); m; m = m->nextMeasure()) {
        Element* r = m->findChordRest(m->tick(), VOICES);
        static_cast<Segment*>(r->parent())->remove(r);
        delete r;
    }
    putClef(score->firstMeasure(), Fraction(0, 1), 0, ClefType::G, SegmentType::HeaderClef);
    Chord* tied = linkedChord(score.get(), Fraction(0, 1), 0, DT::V_HALF, { 60 });
    Tuplet* t = triplet(DT::V_QUARTER, Fraction(1, 2), Fraction(1, 2));
    std::vector<Chord*> members;
    // Three quarters share half a measure, so each one lasts 1/6 in place of its written 1/4, and
    // they start at 1/2, 2/3 and 5/6. The first has pitch 60 like the half note before it, which
    // lets the tie join them.
    for (int i = 0; i < 3; ++i) {
        members.push_back(putChord(score.get(), Fraction(1, 2) + Fraction(i, 6), 0, DT::V_QUARTER, { 60 + i }));
        members.back()->setTicks(Fraction(1, 6));
        t->add(members.back());
        members.back()->setTuplet(t);
    }
    // The tie is entered at both ends and in both notes. It leads from a plain chord into the
    // tuplet, so its copy must find an end note that is itself a copied tuplet member.
    Tie* tie = new Tie(score.get());
    tie->setStartNote(tied->notes()[0]);
    tie->setEndNote(members[0]->notes()[0]);
    tied->notes()[0]->setTieFor(tie);
    members[0]->notes()[0]->setTieBack(tie);
    Lyrics* l = new Lyrics(score.get());
    l->setTrack(0);
    tied->add(l);
    annotate(new Fermata(score.get()), Fraction(0, 1));
    annotate(new Dynamic(score.get()), Fraction(0, 1));
    annotate(new StaffText(score.get()), Fraction(0, 1));
    Harmony* h = new Harmony(score.get());
    h->setRootTpc(14);
    annotate(h, Fraction(1, 2));

    begin();
    Excerpt::cloneStaff(score->staff(0), tab);
    end();

    EXPECT_TRUE(tab->isLinked(score->staff(0)));
    Chord* c = static_cast<Chord*>(crAt(score.get(), Fraction(0, 1), VOICES));
    ASSERT_TRUE(c && c->type() == ElementType::CHORD);
    EXPECT_TRUE(c->isLinked(tied));
    // Lyrics belong to the chord and are no segment annotations, so they are checked on the chord
    // itself.
    EXPECT_TRUE(c->lyrics().empty());
    Tie* ntie = c->notes()[0]->tieFor();
    ASSERT_TRUE(ntie);
    EXPECT_TRUE(ntie->isLinked(tie));
    ChordRest* first = crAt(score.get(), Fraction(1, 2), VOICES);
    ASSERT_TRUE(first && first->type() == ElementType::CHORD);
    // The end has to be the note on the tablature; a copy still ending on the source note would
    // tie across the staves.
    EXPECT_EQ(ntie->endNote(), static_cast<Chord*>(first)->notes()[0]);
    EXPECT_EQ(static_cast<Chord*>(first)->notes()[0]->tieBack(), ntie);
    Tuplet* nt = first->tuplet();
    ASSERT_TRUE(nt);
    EXPECT_TRUE(nt->isLinked(t));
    EXPECT_EQ(nt->elements().size(), 3u);
    EXPECT_EQ(nt->track(), VOICES);
    // The second measure held just a measure rest, which is copied as well.
    EXPECT_EQ(voice(score->crMeasure(1), VOICES), "0:R 1m");

    EXPECT_EQ(annotations(score.get(), ElementType::FERMATA, VOICES), 1);
    // Counting both tracks shows that the annotation was neither copied nor moved away from its
    // staff.
    for (ElementType type : { ElementType::DYNAMIC, ElementType::STAFF_TEXT, ElementType::HARMONY }) {
        EXPECT_EQ(annotations(score.get(), type, VOICES), 0) << int(type);
        EXPECT_EQ(annotations(score.get(), type, 0), 1) << int(type);
    }
    // Both staves share the header clef segment, so the segment exists and its slot for the
    // tablature is what must be empty.
    Segment* clefs = score->firstMeasure()->findSegmentR(SegmentType::HeaderClef, Fraction(0, 1));
    EXPECT_EQ(clefs->element(VOICES), nullptr);
    // lyrics of the source stay where they were
    EXPECT_EQ(tied->lyrics().size(), 1u);

    // Staff link, notes and fermata go together, as the whole clone is one step.
    undo();
    EXPECT_FALSE(tab->isLinked(score->staff(0)));
    EXPECT_EQ(crAt(score.get(), Fraction(0, 1), VOICES), nullptr);
    EXPECT_EQ(annotations(score.get(), ElementType::FERMATA, VOICES), 0);
}

// Annotations that the tablature takes are added to it alone: the staff
// they come from keeps one of each.
TEST_F(LinkedStaffClone, TablatureCopiesOfAnnotationsStayOnTheTablature)
{
    buildParts({ 2 }, 2);
    Staff* tab = score->staff(1);
    tab->setStaffType(Fraction(0, 1), *StaffType::preset(StaffType::TAB_6COMMON_PRESET));
    for (Measure* m = score->firstMeasure(); m; m = m->nextMeasure()) {
        Element* r = m->findChordRest(m->tick(), VOICES);
        static_cast<Segment*>(r->parent())->remove(r);
        delete r;
    }
    linkedChord(score.get(), Fraction(0, 1), 0, DT::V_HALF, { 60 });
    Symbol* sym = new Symbol(score.get());
    sym->setSym(SymId::coda);
    annotate(sym, Fraction(0, 1));
    TremoloBar* bar = new TremoloBar(score.get());
    bar->setPoints({ PitchValue(0, 0), PitchValue(50, 50), PitchValue(100, 0) });
    annotate(bar, Fraction(0, 1));

    begin();
    Excerpt::cloneStaff(score->staff(0), tab);
    end();
    // A count of 2 on track 0 would mean that adding the copy had also reached the source staff.
    for (ElementType type : { ElementType::SYMBOL, ElementType::TREMOLO_BAR }) {
        EXPECT_EQ(annotations(score.get(), type, 0), 1) << int(type);
        EXPECT_EQ(annotations(score.get(), type, VOICES), 1) << int(type);
    }
    undo();
    for (ElementType type : { ElementType::SYMBOL, ElementType::TREMOLO_BAR }) {
        EXPECT_EQ(annotations(score.get(), type, 0), 1) << int(type);
        EXPECT_EQ(annotations(score.get(), type, VOICES), 0) << int(type);
    }
}

// The source changes to the bass clef halfway through the measure. On a staff that starts in
// treble this is a real change and is copied; on one already in bass it would change nothing and
// is left out.
TEST_F(LinkedStaffClone, ClefChangeIsCopiedOnlyWhereTheNewStaffDiffers)
{
    struct Case {
        const char* name;
        ClefType newStaffClef;
        bool copied;
    };
    const Case cases[] = {
        { "new staff in treble", ClefType::G, true },
        { "new staff already in bass", ClefType::F, false },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Each case needs a fresh score, because the clone of the case before has already filled
        // the second staff.
        score.reset(new MasterScore);
        buildParts({ 2 }, 1);
        for (int st = 1; st < 2; ++st) {
            Element* r = score->firstMeasure()->findChordRest(Fraction(0, 1), st * VOICES);
            static_cast<Segment*>(r->parent())->remove(r);
            delete r;
        }
        // The clef is set before the clone, which has to compare the change with it.
        score->staff(1)->setDefaultClefType(ClefTypeList(k.newStaffClef));
        Clef* change = putClef(score->firstMeasure(), Fraction(1, 2), 0, ClefType::F);
        begin();
        Excerpt::cloneStaff(score->staff(0), score->staff(1));
        end();
        // The segment is there in both cases, since the source's own clef stands in it; the cases
        // differ in the slot of the second staff.
        Segment* s = score->firstMeasure()->findSegmentR(SegmentType::Clef, Fraction(1, 2));
        ASSERT_TRUE(s);
        Element* copy = s->element(VOICES);
        EXPECT_EQ(copy != nullptr, k.copied);
        if (copy) {
            EXPECT_EQ(static_cast<Clef*>(copy)->clefType(), ClefType::F);
            // a plain copy: the staves may differ in clefs later
            EXPECT_FALSE(copy->isLinked(change));
        }
    }
}

// A range rewritten in the master reaches the part through the track map:
// voice 1 and 2 swapped, voice 3 not received; up to the score's end, and
// with the spanners that end inside the range.
TEST_F(LinkedStaffClone, RangeCopyFollowsTheTrackMapToTheScoreEnd)
{
    buildParts({ 1 }, 2);
    // The map reads master track to part track: 0 goes to 1 and 1 goes to 0. Track 2 has no entry.
    Score* ps = createExcerpt({ score->parts()[0] }, QString(), { { 0, 1 }, { 1, 0 } });
    Measure* last = score->crMeasure(1);
    Measure* plast = ps->crMeasure(1);
    // Both measures are emptied, the master's to make room for the new chords and the part's so
    // that old rests cannot pass for copies. The second voice may hold nothing, hence the test for
    // null.
    for (Measure* m : { last, plast }) {
        for (int track = 0; track < 2; ++track) {
            if (Element* e = m->findChordRest(m->tick(), track)) {
                static_cast<Segment*>(e->parent())->remove(e);
                delete e;
            }
        }
    }
    std::vector<Chord*> chords;
    for (int v = 0; v < 3; ++v) {
        chords.push_back(putChord(score.get(), last->tick(), v, DT::V_WHOLE, { 60 + v }));
    }
    // Both hairpins start with the range; the first ends halfway through it, the second exactly at
    // its end.
    addHairpin(last->tick(), Fraction(1, 2));
    addHairpin(last->tick(), Fraction(1, 1));
    // Taken after the hairpins went into the master, so that the difference measures the range
    // copy alone.
    const size_t before = spannersOn(ps, 0).size();

    begin();
    // The end tick is the end of the score, where no further measure begins.
    Excerpt::cloneStaff2(score->staff(0), ps->staff(0), last->tick(), last->endTick());
    end();

    // The variables are named after the source voice: v1 is read from track 1 because the map
    // swaps the two.
    ChordRest* v1 = crAt(ps, plast->tick(), 1);
    ChordRest* v2 = crAt(ps, plast->tick(), 0);
    ASSERT_TRUE(v1 && v2);
    EXPECT_TRUE(v1->isLinked(chords[0]));
    EXPECT_TRUE(v2->isLinked(chords[1]));
    EXPECT_EQ(voice(plast, 2), "");
    EXPECT_EQ(voice(plast, 3), "");
    // the hairpin ending at the range end stays out
    const std::vector<Spanner*> after = spannersOn(ps, 0);
    ASSERT_EQ(after.size(), before + 1);
    bool found = false;
    for (Spanner* sp : after) {
        found = found || (sp->type() == ElementType::HAIRPIN && sp->ticks() == Fraction(1, 2));
    }
    EXPECT_TRUE(found);
}

TEST_F(LinkedStaffClone, RangeCopyStopsBeforeTheMeasureAtTheEndTick)
{
    buildParts({ 2 }, 3);
    // The destination is emptied in all three measures, the source in the middle one only. The
    // rests left in the outer source measures would show up on the second staff if the copy ran
    // past either end of the range.
    for (Measure* m = score->firstMeasure(); m; m = m->nextMeasure()) {
        for (int track : { 0, VOICES }) {
            Element* r = m->findChordRest(m->tick(), track);
            if (track == VOICES || m == score->crMeasure(1)) {
                static_cast<Segment*>(r->parent())->remove(r);
                delete r;
            }
        }
    }
    Tuplet* t = triplet(DT::V_QUARTER, Fraction(1, 2), Fraction(1, 1));
    for (int i = 0; i < 3; ++i) {
        Chord* c = putChord(score.get(), Fraction(1, 1) + Fraction(i, 6), 0, DT::V_QUARTER, { 60 + i });
        c->setTicks(Fraction(1, 6));
        t->add(c);
        c->setTuplet(t);
    }
    // The staves are linked by hand here, whereas in the tablature test the link comes from
    // cloneStaff.
    score->staff(1)->linkTo(score->staff(0));
    begin();
    Excerpt::cloneStaff2(score->staff(0), score->staff(1), Fraction(1, 1), Fraction(2, 1));
    end();
    EXPECT_EQ(voice(score->crMeasure(0), VOICES), "");
    EXPECT_EQ(voice(score->crMeasure(2), VOICES), "");
    ChordRest* c = crAt(score.get(), Fraction(1, 1), VOICES);
    ASSERT_TRUE(c && c->tuplet());
    EXPECT_TRUE(c->tuplet()->isLinked(t));
    // The copied tuplet must belong to the measure it sounds in, like its source.
    EXPECT_EQ(c->tuplet()->parent(), score->crMeasure(1));
    EXPECT_EQ(c->tuplet()->elements().size(), 3u);
}

}  // namespace tst_clonestaff
