/*
 * Checks how part scores are made from a master score, deleted again with undo, and carried
 * through saving and loading. A test builds parts on the fixture's score, puts elements into it
 * and then calls createExcerpt with the chosen parts and, optionally, a title and a track map from
 * master track to part track. The music has to be in place before that call, because the part
 * score is filled then, and the results are read back by tick and track. Most checks rest on
 * isLinked, which ties a copy to its master element, and on tracks counted as staff times VOICES
 * plus voice. The deletion tests wrap the change in begin and end so that undo can take it back.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "marks/barline.h"
#include "instruments/channel.h"
#include "libcanzo/excerptfixture.h"
#include "spanners/hairpin.h"
#include "text/harmony.h"
#include "instruments/instrument.h"
#include "text/instrumentchange.h"
#include "text/jump.h"
#include "signatures/keysig.h"
#include "marks/layoutbreak.h"
#include "model/linkedelements.h"
#include "text/marker.h"
#include "notes/pitchspelling.h"
#include "libcanzo/roundtrip.h"
#include "spanners/slur.h"
#include "style/stafftype.h"
#include "text/text.h"
#include "spanners/tie.h"
#include "signatures/timesig.h"
#include "edit/transpose.h"
#include "notes/tuplet.h"

namespace tst_excerptcreate {

using namespace CvTest;

class ExcerptCreate : public ExcerptFixture
{
protected:
    // The result follows the order of the spanner map, so a test that compares the tracks of
    // several spanners sorts them first.
    static std::vector<Spanner*> spanners(Score* sc, ElementType t)
    {
        std::vector<Spanner*> l;
        for (const auto& i : sc->spannerMap().map()) {
            if (i.second->type() == t) {
                l.push_back(i.second);
            }
        }
        return l;
    }

    // The bass is set to invalid, which leaves the root as the one pitch spelling of the symbol to
    // compare later.
    Harmony* putHarmony(const Fraction& tick, int track, int rootTpc)
    {
        Harmony* h = new Harmony(score.get());
        h->setRootTpc(rootTpc);
        h->setBassTpc(TPC_INVALID);
        h->setTrack(track);
        score->tick2measure(tick)->getSegment(SegmentType::ChordRest, tick)->add(h);
        return h;
    }

    // The actual length is the time the whole tuplet takes, not that of one member: three halves
    // over a 4/4 measure get 1/1. Nesting is recorded on both sides, as the outer tuplet lists the
    // new one and the new one points back. Pass null for the outermost.
    Tuplet* putTuplet(const Fraction& tick, const Fraction& actual, DT base, Tuplet* outer)
    {
        Tuplet* t = triplet(base, actual, tick);
        if (outer) {
            outer->add(t);
            t->setTuplet(outer);
        }
        return t;
    }
};

// Both part staves of a tablature staff linked to a standard staff take
// the standard one's music, by the derived map.
TEST_F(ExcerptCreate, EmptyMapTakesTheStandardStaffOfALinkedPair)
{
    // The list gives the number of staves of each part and the second argument the number of
    // measures. Here the first part has staves 0 and 1, and the second part has staff 2.
    buildParts({ 2, 1 }, 2);
    Staff* tab = score->staff(0);
    tab->setStaffType(Fraction(0, 1), *StaffType::preset(StaffType::TAB_6COMMON_PRESET));
    tab->linkTo(score->staff(1));
    // Track VOICES is the first voice of staff 1, so the music is put on the standard staff and
    // none of it directly on the tablature staff.
    Chord* c = linkedChord(score.get(), Fraction(0, 1), VOICES, DT::V_HALF, { 60 });
    Tuplet* t = triplet(DT::V_QUARTER, Fraction(1, 2), Fraction(1, 2));
    t->setTrack(VOICES);
    // The members start at 1/2, 2/3 and 5/6 and fill the second half of the measure with pitches
    // 62, 63 and 64.
    for (int i = 0; i < 3; ++i) {
        Chord* m = putChord(score.get(), Fraction(1, 2) + Fraction(i, 6), VOICES, DT::V_QUARTER, { 62 + i });
        // A plain quarter would take 1/4. Three of them share a half here, so each one gets 1/6.
        m->setTicks(Fraction(1, 6));
        t->add(m);
        m->setTuplet(t);
    }
    Score* ps = createExcerpt({ score->parts()[0] });

    // One master track feeds two part tracks, which is why this is a multimap. With four voices,
    // track 4 goes to 0 and 4, and track 5 to 1 and 5. Tracks 0 to 3 of the tablature staff do not
    // appear as sources at all.
    QMultiMap<int, int> expected;
    for (int v = 0; v < VOICES; ++v) {
        expected.insert(VOICES + v, v);
        expected.insert(VOICES + v, VOICES + v);
    }
    EXPECT_EQ(ps->excerpt()->tracks(), expected);
    ASSERT_EQ(ps->nstaves(), 2);
    EXPECT_TRUE(ps->staff(0)->isTabStaff(Fraction(0, 1)));
    EXPECT_TRUE(ps->staff(1)->isLinked(score->staff(1)));
    for (int st = 0; st < 2; ++st) {
        // The same master chord must be found at track 0 and at track 4, each time as a copy
        // linked down to its note.
        ChordRest* copy = crAt(ps, Fraction(0, 1), st * VOICES);
        ASSERT_TRUE(copy && copy->type() == ElementType::CHORD) << st;
        EXPECT_TRUE(copy->isLinked(c));
        EXPECT_TRUE(static_cast<Chord*>(copy)->notes()[0]->isLinked(c->notes()[0]));
        // each staff has a tuplet of its own
        ChordRest* member = crAt(ps, Fraction(1, 2), st * VOICES);
        ASSERT_TRUE(member && member->tuplet());
        EXPECT_TRUE(member->tuplet()->isLinked(t));
        EXPECT_EQ(member->tuplet()->track(), st * VOICES);
        EXPECT_EQ(member->tuplet()->elements().size(), 3u);
    }
    // The tick in this text counts from the start of the measure, so a whole-measure rest in the
    // second measure also reads as 0.
    EXPECT_EQ(voice(ps->crMeasure(1), 0), "0:R 1m");
    EXPECT_TRUE(ps->crMeasure(1)->isLinked(score->crMeasure(1)));
}

TEST_F(ExcerptCreate, TitleFrameIsInsertedLinkedAndHoldsTheEscapedName)
{
    buildParts({ 1, 1 }, 1);
    // The title holds the characters that XML reserves, so the plain and the stored form of the
    // name must differ.
    Score* ps = createExcerpt({ score->parts()[1] }, "A & B <1>");
    ASSERT_EQ(score->first()->type(), ElementType::VBOX);
    ASSERT_EQ(ps->first()->type(), ElementType::VBOX);
    EXPECT_TRUE(ps->first()->isLinked(score->first()));
    // The pointer stays null if the frame has no text in the part name style, and the assertion
    // after the loop stops the test before it is used.
    const Text* name = nullptr;
    for (Element* e : ps->first()->el()) {
        if (e->type() == ElementType::TEXT && static_cast<Text*>(e)->tid() == Tid::INSTRUMENT_EXCERPT) {
            name = static_cast<Text*>(e);
        }
    }
    ASSERT_TRUE(name);
    EXPECT_EQ(name->plainText(), "A & B <1>");
    // The text is kept as XML, so each reserved character is escaped exactly once. The meta tag
    // checked next holds the name unescaped.
    EXPECT_EQ(name->xmlText(), "A &amp; B &lt;1&gt;");
    EXPECT_EQ(ps->metaTag("partName"), "A & B <1>");
    // the master keeps its music after the frame, the part its own part
    EXPECT_EQ(voice(score->firstMeasure(), VOICES), "0:R 1m");
    EXPECT_EQ(ps->nstaves(), 1);
    EXPECT_EQ(ps->parts()[0]->partName(), "Part 2");
    EXPECT_TRUE(ps->staff(0)->isLinked(score->staff(1)));
}

// Chord symbols after a change to a transposing instrument are written in
// the part; those before it and those of percussion staves stay.
TEST_F(ExcerptCreate, ChordSymbolsAfterATransposingChangeAreRespelled)
{
    buildParts({ 1, 1 }, 2);
    // The master shows sounding pitch, so its own symbols read C even after the change of
    // instrument.
    score->style().set(Sid::concertPitch, true);
    // The second staff gets the same instrument change as the first, so its percussion type alone
    // must keep its symbols unchanged.
    score->staff(1)->setStaffType(Fraction(0, 1), *StaffType::preset(StaffType::PERC_5LINE_PRESET));
    Instrument bflat;
    // The instrument sounds one step and two semitones lower than written, so a sounding C has to
    // be written as D.
    bflat.setTranspose(Interval(-1, -2));
    // Each part gets the new instrument from the second measure on, the matching change element
    // there, and one symbol on each side of it.
    for (int p = 0; p < 2; ++p) {
        score->parts()[p]->setInstrument(bflat, Fraction(1, 1));
        InstrumentChange* ic = new InstrumentChange(bflat, score.get());
        ic->setTrack(p * VOICES);
        score->crMeasure(1)->getSegment(SegmentType::ChordRest, Fraction(1, 1))->add(ic);
        putHarmony(Fraction(0, 1), p * VOICES, TPC_C);
        putHarmony(Fraction(1, 1), p * VOICES, TPC_C);
    }
    Score* ps = createExcerpt({ score->parts()[0], score->parts()[1] });
    const std::vector<Element*> symbols = find(ps, ElementType::HARMONY);
    ASSERT_EQ(symbols.size(), 4u);
    for (Element* e : symbols) {
        const Harmony* h = static_cast<Harmony*>(e);
        // Of the four symbols just the one on track 0 at tick 1/1 changes. The spelling numbers
        // run in fifths, so C plus 2 passes G and arrives at D.
        const bool changed = e->track() == 0 && h->tick() == Fraction(1, 1);
        EXPECT_EQ(h->rootTpc(), changed ? TPC_C + 2 : TPC_C) << e->track() << " " << h->tick().ticks();
    }
}

// The signatures sit on track 0, which the map { 1, 0 } does not name, and they must reach the
// part all the same.
TEST_F(ExcerptCreate, SecondVoiceOnFirstGetsMeasureRestsAndSignatures)
{
    buildParts({ 1 }, 2);
    putKey(score.get(), Fraction(0, 1), 0, Key::G);
    TimeSig* ts = new TimeSig(score.get());
    ts->setSig(Fraction(4, 4));
    ts->setTrack(0);
    score->firstMeasure()->getSegment(SegmentType::TimeSig, Fraction(0, 1))->add(ts);
    putChord(score.get(), Fraction(0, 1), 1, DT::V_WHOLE, { 64 });
    Score* ps = createExcerpt({ score->parts()[0] }, QString(), { { 1, 0 } });

    EXPECT_EQ(voice(ps->crMeasure(0), 0), "0:C 1");
    // The second voice has nothing in the second measure. As it now fills the first voice of the
    // part, which may not have gaps, a measure rest has to be there.
    EXPECT_EQ(voice(ps->crMeasure(1), 0), "0:R 1m");
    // The remaining voices must stay wholly empty, without rests of their own.
    for (int v = 1; v < VOICES; ++v) {
        EXPECT_EQ(voice(ps->crMeasure(0), v), "");
    }
    Segment* keySeg = ps->firstMeasure()->findSegmentR(SegmentType::KeySig, Fraction(0, 1));
    ASSERT_TRUE(keySeg && keySeg->element(0));
    EXPECT_EQ(static_cast<KeySig*>(keySeg->element(0))->key(), Key::G);
    Segment* sigSeg = ps->firstMeasure()->findSegmentR(SegmentType::TimeSig, Fraction(0, 1));
    ASSERT_TRUE(sigSeg && sigSeg->element(0));
    EXPECT_TRUE(sigSeg->element(0)->isLinked(ts));
}

// Part scores of some voices of one staff of a two-staff part (a tablature
// part score of such a track, a voice filter): each signature is copied once
// per target staff, never a second copy over the first.
TEST_F(ExcerptCreate, SignaturesOfAPartialStaffAreCopiedOnce)
{
    // The second case has two tracks leading to the same staff, where copying once per track would
    // give two signatures. The third leaves out track 0, where the signatures are, so copying by
    // that track alone would give none.
    const struct {
        const char* name;
        QMultiMap<int, int> tracks;
    } cases[] = {
        { "first voice", { { 0, 0 } } },
        { "first two voices", { { 0, 0 }, { 1, 1 } } },
        { "second voice alone", { { 1, 1 } } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a new master, so links and part scores of the case before cannot
        // enter the counts.
        score.reset(new MasterScore);
        buildParts({ 2 }, 1);
        putKey(score.get(), Fraction(0, 1), 0, Key::G);
        TimeSig* ts = new TimeSig(score.get());
        ts->setSig(Fraction(4, 4));
        ts->setTrack(0);
        score->firstMeasure()->getSegment(SegmentType::TimeSig, Fraction(0, 1))->add(ts);
        putChord(score.get(), Fraction(0, 1), 1, DT::V_WHOLE, { 64 });
        Score* ps = createExcerpt({ score->parts()[0] }, QString(), c.tracks);

        // Each comparison adds 0 or 1, so the sum is the number of linked time signatures that
        // belong to the part score. The signature in the master adds 0.
        int copies = 0;
        for (ScoreElement* e : *ts->links()) {
            copies += e->score() == ps;
        }
        EXPECT_EQ(copies, 1);
        Segment* sigSeg = ps->firstMeasure()->findSegmentR(SegmentType::TimeSig, Fraction(0, 1));
        ASSERT_TRUE(sigSeg && sigSeg->element(0));
        EXPECT_TRUE(sigSeg->element(0)->isLinked(ts));
        Segment* keySeg = ps->firstMeasure()->findSegmentR(SegmentType::KeySig, Fraction(0, 1));
        ASSERT_TRUE(keySeg && keySeg->element(0));
        // The key signature is counted through the links of the copy found in the part, since the
        // test keeps no pointer to the one in the master.
        int keyCopies = 0;
        for (ScoreElement* e : *keySeg->element(0)->links()) {
            keyCopies += e->score() == ps;
        }
        EXPECT_EQ(keyCopies, 1);
    }
}

// The bar line belongs to staff 0, which the part score does not contain. It comes along because
// its span covers the staff that is taken.
TEST_F(ExcerptCreate, MidMeasureBarLineKeepsASpanLimitedToThePart)
{
    buildParts({ 1, 1, 1 }, 1);
    BarLine* bl = new BarLine(score.get());
    bl->setTrack(0);
    // From staff 0 a span of three covers staves 0, 1 and 2. In a part score of one staff it has
    // to shrink to 1.
    bl->setSpanStaff(3);
    score->firstMeasure()->getSegment(SegmentType::BarLine, Fraction(1, 2))->add(bl);
    Score* ps = createExcerpt({ score->parts()[1] });
    Segment* s = ps->firstMeasure()->findSegmentR(SegmentType::BarLine, Fraction(1, 2));
    ASSERT_TRUE(s && s->element(0));
    EXPECT_TRUE(s->element(0)->isLinked(bl));
    EXPECT_EQ(static_cast<BarLine*>(s->element(0))->spanStaff(), 1);

    // the lowest staff is reached by a span of three, not by one of two
    Score* below = createExcerpt({ score->parts()[2] });
    // The order matters here: the first part score was made while the span was three and keeps its
    // bar line, the second is made after the span covers staves 0 and 1 only.
    bl->setSpanStaff(2);
    Score* last = createExcerpt({ score->parts()[2] });
    EXPECT_TRUE(below->firstMeasure()->findSegmentR(SegmentType::BarLine, Fraction(1, 2)));
    EXPECT_FALSE(last->firstMeasure()->findSegmentR(SegmentType::BarLine, Fraction(1, 2)));
}

// A hairpin lands on voice 1 of every staff that receives a voice from its
// own track on; a slur needs both ends received.
TEST_F(ExcerptCreate, SpannersFollowTheVoicesTheirTracksReach)
{
    buildParts({ 2 }, 1);
    // One hairpin lies on each of the first two voices of the upper staff, both over the first
    // half of the measure.
    for (int track : { 0, 1 }) {
        Hairpin* h = new Hairpin(score.get());
        h->setTrack(track);
        h->setTrack2(track);
        h->setTick(Fraction(0, 1));
        h->setTicks(Fraction(1, 2));
        score->addSpanner(h);
    }
    Chord* a = linkedChord(score.get(), Fraction(0, 1), 0, DT::V_HALF, { 60 });
    Chord* b = putChord(score.get(), Fraction(1, 2), 0, DT::V_HALF, { 62 });
    Chord* v2 = putChord(score.get(), Fraction(1, 2), 1, DT::V_HALF, { 55 });
    // Both slurs start at the same chord. One ends in the first voice and the other in the second,
    // so the map decides whether they stay on one staff.
    for (Chord* end : { b, v2 }) {
        Slur* s = new Slur(score.get());
        s->setTick(Fraction(0, 1));
        s->setTick2(Fraction(1, 2));
        s->setTrack(0);
        s->setTrack2(end->track());
        s->setStartElement(a);
        s->setEndElement(end);
        score->addSpanner(s);
    }
    // The first voice stays on the upper staff, and the second becomes the first voice of the
    // lower one, at track 4.
    Score* ps = createExcerpt({ score->parts()[0] }, QString(), { { 0, 0 }, { 1, 4 } });

    std::vector<int> hairpinTracks;
    for (Spanner* h : spanners(ps, ElementType::HAIRPIN)) {
        hairpinTracks.push_back(h->track());
        EXPECT_EQ(h->track2(), h->track());
    }
    std::sort(hairpinTracks.begin(), hairpinTracks.end());
    // The hairpin of track 0 reaches both staves, since voices from 0 on go to each, and gives 0
    // and 4. The one of track 1 finds a voice from 1 on just in the lower staff and gives the
    // second 4.
    EXPECT_EQ(hairpinTracks, (std::vector<int> { 0, 4, 4 }));

    const std::vector<Spanner*> slurs = spanners(ps, ElementType::SLUR);
    ASSERT_EQ(slurs.size(), 2u);
    for (Spanner* s : slurs) {
        // both start on the first staff; the end of the second went with voice 2
        EXPECT_EQ(s->track(), 0);
        EXPECT_TRUE(s->startElement() && s->startElement()->isLinked(a));
        EXPECT_TRUE(s->endElement() && s->endElement()->score() == ps);
    }

    // Without the second voice the chord that ends one slur is not copied, so that slur is dropped
    // and the one ending at b is left.
    Score* firstVoice = createExcerpt({ score->parts()[0] }, QString(), { { 0, 0 } });
    const std::vector<Spanner*> kept = spanners(firstVoice, ElementType::SLUR);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(kept[0]->endElement()->isLinked(b));
}

TEST_F(ExcerptCreate, NestedTupletsAreEachAMemberOnce)
{
    buildParts({ 1 }, 1);
    Measure* m = score->firstMeasure();
    // The measure rest from the setup has to go before the tuplets take its place. Taking it out
    // of the segment does not free it, so the test deletes it.
    Element* rest = m->first(SegmentType::ChordRest)->element(0);
    m->first(SegmentType::ChordRest)->remove(rest);
    delete rest;
    // three halves over the measure; in it three quarters over a half, in
    // that two triplets of eighths
    Tuplet* outer = putTuplet(Fraction(0, 1), Fraction(1, 1), DT::V_HALF, nullptr);
    Tuplet* middle = putTuplet(Fraction(0, 1), Fraction(1, 3), DT::V_QUARTER, outer);
    Tuplet* inner[2] = { putTuplet(Fraction(0, 1), Fraction(1, 9), DT::V_EIGHTH, middle),
                         putTuplet(Fraction(1, 9), Fraction(1, 9), DT::V_EIGHTH, middle) };
    // The actual length is set by hand because it is not the one the note value alone would give,
    // and the chord and its tuplet are made to refer to each other.
    const auto chord = [&](const Fraction& tick, const Fraction& len, DT d, Tuplet* t) {
        Chord* c = putChord(score.get(), tick, 0, d, { 60 });
        c->setTicks(len);
        t->add(c);
        c->setTuplet(t);
    };
    // Dividing the index by three puts eighths 0 to 2 into the first inner triplet and 3 to 5 into
    // the second, which starts at 3/27, that is 1/9.
    for (int i = 0; i < 6; ++i) {
        chord(Fraction(i, 27), Fraction(1, 27), DT::V_EIGHTH, inner[i / 3]);
    }
    // The six eighths end at 6/27, or 2/9. This quarter fills up to 1/3, and the two halves after
    // it complete the measure.
    chord(Fraction(2, 9), Fraction(1, 9), DT::V_QUARTER, middle);
    chord(Fraction(1, 3), Fraction(1, 3), DT::V_HALF, outer);
    chord(Fraction(2, 3), Fraction(1, 3), DT::V_HALF, outer);

    Score* ps = createExcerpt({ score->parts()[0] });
    const std::vector<Element*> copies = find(ps, ElementType::CHORD);
    // Six eighths, one quarter and two halves make nine chords. The checks below climb from the
    // first chord through its tuplets up to the outermost.
    ASSERT_EQ(copies.size(), 9u);
    Tuplet* nInner = static_cast<Chord*>(copies[0])->tuplet();
    ASSERT_TRUE(nInner && nInner->isLinked(inner[0]));
    Tuplet* nMiddle = nInner->tuplet();
    ASSERT_TRUE(nMiddle && nMiddle->isLinked(middle));
    Tuplet* nOuter = nMiddle->tuplet();
    ASSERT_TRUE(nOuter && nOuter->isLinked(outer));
    EXPECT_EQ(nOuter->tuplet(), nullptr);
    EXPECT_EQ(nOuter->elements().size(), 3u);
    // Seven chords lie below the middle tuplet, and reaching it through each of them must not
    // enter it in the outer one more than once.
    EXPECT_EQ(std::count(nOuter->elements().begin(), nOuter->elements().end(), nMiddle), 1);
    ASSERT_EQ(nMiddle->elements().size(), 3u);
    // The fourth chord is the first eighth of the second inner triplet.
    Tuplet* nInner2 = static_cast<Chord*>(copies[3])->tuplet();
    EXPECT_TRUE(nInner2->isLinked(inner[1]));
    EXPECT_EQ(nMiddle->elements()[0], nInner);
    EXPECT_EQ(nMiddle->elements()[1], nInner2);
    EXPECT_EQ(nInner->elements().size(), 3u);
    EXPECT_EQ(nInner2->elements().size(), 3u);
    // The outermost tuplet has the measure of the part score as its parent, not the measure of the
    // master.
    EXPECT_EQ(nOuter->parent(), ps->firstMeasure());
    EXPECT_EQ(nOuter->score(), ps);
}

// A tie over the bar line: the part score's copy is linked to it and joins
// the copied notes.
TEST_F(ExcerptCreate, TiesAreLinkedToTheScoresTies)
{
    buildParts({ 1 }, 2);
    Chord* a = putChord(score.get(), Fraction(0, 1), 0, DT::V_WHOLE, { 60 });
    Chord* b = putChord(score.get(), Fraction(1, 1), 0, DT::V_WHOLE, { 60 });
    // The tie is set up from both sides: it knows its two notes, and the notes know it as the tie
    // forward and the tie back.
    Tie* tie = new Tie(score.get());
    tie->setTrack(0);
    tie->setStartNote(a->notes()[0]);
    tie->setEndNote(b->notes()[0]);
    a->notes()[0]->setTieFor(tie);
    b->notes()[0]->setTieBack(tie);

    Score* ps = createExcerpt({ score->parts()[0] });
    const std::vector<Element*> copies = find(ps, ElementType::CHORD);
    ASSERT_EQ(copies.size(), 2u);
    Note* na = static_cast<Chord*>(copies[0])->notes()[0];
    Note* nb = static_cast<Chord*>(copies[1])->notes()[0];
    Tie* nt = na->tieFor();
    ASSERT_TRUE(nt);
    EXPECT_TRUE(nt->isLinked(tie));
    EXPECT_EQ(nt->score(), ps);
    // The end has to be the copied note. Pointing at the master's note would join two scores by
    // one tie.
    EXPECT_EQ(nt->endNote(), nb);
    EXPECT_EQ(nb->tieBack(), nt);
}

TEST_F(ExcerptCreate, SectionBreaksAreLinkedAndLineBreaksStay)
{
    buildParts({ 1 }, 2);
    LayoutBreak* line = new LayoutBreak(score.get());
    line->setLayoutBreakType(LayoutBreak::LINE);
    LayoutBreak* section = new LayoutBreak(score.get());
    section->setLayoutBreakType(LayoutBreak::SECTION);
    // This differs from the default on purpose, so that the check at the end shows the copy does
    // not take the setting over.
    section->setAutoplace(false);
    for (LayoutBreak* b : { line, section }) {
        b->setTrack(-1);
        // The line break goes to the first measure and the section break to the second, so each
        // can be looked for on its own.
        Measure* m = score->crMeasure(b == line ? 0 : 1);
        b->setParent(m);
        m->add(b);
    }
    Score* ps = createExcerpt({ score->parts()[0] });
    const auto breaks = [](MeasureBase* mb) {
        std::vector<LayoutBreak*> l;
        for (Element* e : mb->el()) {
            if (e->type() == ElementType::LAYOUT_BREAK) {
                l.push_back(static_cast<LayoutBreak*>(e));
            }
        }
        return l;
    };
    EXPECT_TRUE(breaks(ps->crMeasure(0)).empty());
    const std::vector<LayoutBreak*> copied = breaks(ps->crMeasure(1));
    ASSERT_EQ(copied.size(), 1u);
    EXPECT_EQ(copied[0]->layoutBreakType(), LayoutBreak::SECTION);
    EXPECT_TRUE(copied[0]->isLinked(section));
    EXPECT_TRUE(copied[0]->autoplace());
}

// A part that gives a D.S. of its own where the first part gives the same
// gets its own in its part score, not that one too: a jump of another part
// comes only where the part has none like it.
TEST_F(ExcerptCreate, MarksOfAPartStandForTheSameMarksOfOthers)
{
    buildParts({ 1, 1 }, 1);
    Measure* m = score->firstMeasure();
    Jump* own = nullptr;
    // After the loop the pointer holds the jump on track 4, the one that belongs to the second
    // part.
    for (int track : { 0, 4 }) {
        Jump* j = new Jump(score.get());
        j->setJumpType(Jump::Type::DS);
        j->setTrack(track);
        m->add(j);
        own = j;
    }
    // The second part has no such marker itself, so this one of the first part must come into its
    // part score.
    Marker* fine = new Marker(score.get());
    fine->setMarkerType(Marker::Type::FINE);
    fine->setTrack(0);
    m->add(fine);
    Score* ps = createExcerpt({ score->parts()[1] });
    QStringList marks;
    for (Element* e : ps->firstMeasure()->el()) {
        if (e->type() == ElementType::JUMP || e->type() == ElementType::MARKER) {
            marks << QString("%1 %2").arg(e->name()).arg(e->track());
            // The jump must be linked to the part's own one, so a copy of the jump from track 0
            // fails here even though type and track would match.
            EXPECT_TRUE(e->isLinked(e->type() == ElementType::MARKER ? static_cast<Element*>(fine) : own))
                << qPrintable(marks.back());
        }
    }
    // Sorting makes the result independent of the order in which the measure holds its marks. Both
    // end up on track 0, the part's first staff.
    marks.sort();
    EXPECT_EQ(marks, QStringList({ "Jump 0", "Marker 0" }));
}

TEST_F(ExcerptCreate, PartChannelsCarryTheMastersMappingIndices)
{
    buildParts({ 1, 1 }, 1);
    for (Part* p : score->parts()) {
        Channel* ch = new Channel;
        ch->setProgram(p == score->parts()[0] ? 40 : 71);
        p->instrument()->appendChannel(ch);
    }
    Score* ps = createExcerpt({ score->parts()[1] });
    const Channel* master = score->parts()[1]->instrument()->channel(0);
    const Channel* copy = ps->parts()[0]->instrument()->channel(0);
    ASSERT_TRUE(master && copy);
    // Indices count from 0 over the parts, so the second part has 1. The copy must keep this
    // number although its part is the first one in the part score.
    EXPECT_EQ(master->channel(), 1);
    EXPECT_EQ(copy->channel(), master->channel());
    EXPECT_EQ(ps->parts()[0]->masterPart(), score->parts()[1]);
}

// Has no members of its own and groups the deletion tests under one name.
class ExcerptDelete : public ExcerptFixture
{
};

TEST_F(ExcerptDelete, UnlinksStavesElementsAndSpannersUndoLinksThemAgain)
{
    buildParts({ 1 }, 1);
    Chord* c = linkedChord(score.get(), Fraction(0, 1), 0, DT::V_WHOLE, { 60 });
    Hairpin* h = new Hairpin(score.get());
    h->setTrack(0);
    h->setTick(Fraction(0, 1));
    h->setTicks(Fraction(1, 2));
    score->addSpanner(h);
    Score* ps = createExcerpt({ score->parts()[0] }, "Solo");
    Excerpt* ex = ps->excerpt();
    Chord* pc = static_cast<Chord*>(crAt(ps, Fraction(0, 1), 0));
    ASSERT_TRUE(pc && pc->type() == ElementType::CHORD);
    // The hairpin is the one spanner in the part score, so the first entry of the map is its copy.
    Spanner* ph = ps->spannerMap().map().begin()->second;
    // Looks the links up anew at each call, so the same four checks serve before the deletion,
    // after it and after undo. The pointers into the part score are used in all three states, so
    // it has to live on while undo can bring it back.
    const auto linked = [&]() {
        return std::vector<bool> { ps->staff(0)->isLinked(score->staff(0)), pc->isLinked(c),
                                   pc->notes()[0]->isLinked(c->notes()[0]), ph->isLinked(h) };
    };
    ASSERT_EQ(linked(), (std::vector<bool> { true, true, true, true }));

    begin();
    score->deleteExcerpt(ex);
    end();
    EXPECT_TRUE(score->excerpts().isEmpty());
    EXPECT_EQ(linked(), (std::vector<bool> { false, false, false, false }));
    // The master alone is left in the list of scores.
    EXPECT_EQ(score->scoreList().size(), 1);

    undo();
    // Undo must bring back the same excerpt object, not a new one made from the same data.
    EXPECT_EQ(score->excerpts(), QList<Excerpt*> { ex });
    EXPECT_EQ(linked(), (std::vector<bool> { true, true, true, true }));
}

TEST_F(ExcerptDelete, WithoutPartScoreNothingHappens)
{
    buildParts({ 1 }, 1);
    Excerpt* bare = new Excerpt(score.get());
    bare->setTitle("Draft");
    // The excerpt is put into the list directly and before begin, so nothing but deleteExcerpt can
    // record a step.
    score->excerpts().append(bare);
    begin();
    score->deleteExcerpt(bare);
    // The count is read while the command is still open, before end closes it.
    EXPECT_EQ(recorded(), 0);
    end();
    EXPECT_EQ(score->excerpts(), QList<Excerpt*> { bare });
}

class ExcerptRoundTrip : public ExcerptFixture
{
};

TEST_F(ExcerptRoundTrip, TitlesPartsTrackMapsAndLinksSurviveSaving)
{
    buildParts({ 1, 2 }, 2);
    linkedChord(score.get(), Fraction(0, 1), 0, DT::V_WHOLE, { 60 });
    linkedChord(score.get(), Fraction(1, 1), 2 * VOICES, DT::V_WHOLE, { 48 });
    // From the second part this takes the first voice of its upper staff and two voices of its
    // lower one. Such a partial map differs from one covering whole staves, so it has to be stored
    // to survive.
    const QMultiMap<int, int> partial { { 4, 0 }, { 8, 4 }, { 9, 5 } };
    createExcerpt({ score->parts()[0] }, "Flute");
    createExcerpt({ score->parts()[1] }, "Piano", partial);

    MasterScore loaded;
    // The saved data is read into a second master, so no link found below can come from the
    // objects of the first.
    ASSERT_EQ(loadDocument(&loaded, "parts.cvcx", savedDocument(score.get())), ScoreFileError::NoError);
    ASSERT_EQ(loaded.excerpts().size(), 2);
    const Excerpt* flute = loaded.excerpts()[0];
    const Excerpt* piano = loaded.excerpts()[1];
    EXPECT_EQ(flute->title(), "Flute");
    EXPECT_EQ(piano->title(), "Piano");
    EXPECT_EQ(flute->parts(), QList<Part*> { loaded.parts()[0] });
    EXPECT_EQ(piano->parts(), QList<Part*> { loaded.parts()[1] });
    EXPECT_EQ(flute->tracks(), score->excerpts()[0]->tracks());
    EXPECT_EQ(piano->tracks(), partial);

    Score* fs = flute->partScore();
    Score* ps = piano->partScore();
    ASSERT_TRUE(fs && ps);
    EXPECT_TRUE(fs->staff(0)->isLinked(loaded.staff(0)));
    EXPECT_TRUE(ps->staff(1)->isLinked(loaded.staff(2)));
    // The stored map sends track 8 to track 4, so the chord of the master's third staff is found
    // on the second staff of the part score.
    ChordRest* master = crAt(&loaded, Fraction(1, 1), 2 * VOICES);
    ChordRest* copy = crAt(ps, Fraction(1, 1), VOICES);
    ASSERT_TRUE(master && copy);
    EXPECT_EQ(copy->type(), ElementType::CHORD);
    EXPECT_TRUE(copy->isLinked(master));
    ChordRest* fluteCopy = crAt(fs, Fraction(0, 1), 0);
    ASSERT_TRUE(fluteCopy);
    EXPECT_TRUE(fluteCopy->isLinked(crAt(&loaded, Fraction(0, 1), 0)));

    // transposing the loaded master a major second up moves the part scores' notes
    loaded.startCmd();
    // The range has no end segment and covers all staves, so it runs from the first measure to the
    // end of the score.
    loaded.selection().setRange(loaded.firstMeasure()->first(), nullptr, 0, loaded.nstaves());
    EXPECT_TRUE(loaded.transpose(TransposeMode::BY_INTERVAL, TransposeDirection::UP, Key::C, 4, true, true, false));
    loaded.cmdState()._setUpdateMode(UpdateMode::DoNothing);
    loaded.endCmd();
    // Both pointers are cast to chords next, so their type is made sure of first.
    ASSERT_TRUE(fluteCopy->type() == ElementType::CHORD && copy->type() == ElementType::CHORD);
    // One note in each chord makes the upper note the whole chord: 60 becomes 62 here and 48
    // becomes 50 below, which shows that the links work after loading.
    EXPECT_EQ(static_cast<Chord*>(fluteCopy)->upNote()->pitch(), 62);
    EXPECT_EQ(static_cast<Chord*>(copy)->upNote()->pitch(), 50);
}

}  // namespace tst_excerptcreate
