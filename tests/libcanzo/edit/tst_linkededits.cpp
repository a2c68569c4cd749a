/*
 * Makes one edit on a master score through its undo commands, then checks what became of the edit
 * in the part scores linked to it. A typical test builds staves and measures, derives part scores
 * from chosen staves with addPartScore(), edits between begin() and end(), and compares both
 * sides; several then call undo() to see the copies go too. Copies are recognised by isLinked(),
 * by their track and by their tick, since a part score numbers its own staves from 0. Where a part
 * score has no place for the copy, the master must still change and a message must be logged.
 */
#include <gtest/gtest.h>

#include <functional>

#include "marks/arpeggio.h"
#include "marks/articulation.h"
#include "instruments/channel.h"
#include "signatures/clef.h"
#include "marks/dynamic.h"
#include "instruments/instrument.h"
#include "text/instrumentchange.h"
#include "core/interval.h"
#include "signatures/keysig.h"
#include "marks/layoutbreak.h"
#include "libcanzo/linkedscorefixture.h"
#include "text/lyrics.h"
#include "libcanzo/messagelog.h"
#include "text/rehearsalmark.h"
#include "spanners/slur.h"
#include "spanners/tie.h"
#include "notes/tuplet.h"
#include "undo/undocommands.h"
#include "spanners/volta.h"

namespace tst_linkededits {

using namespace CvTest;

class LinkedAdd : public LinkedScoreFixture
{
};

TEST_F(LinkedAdd, RehearsalMarkGoesToTheFirstStaffOfEveryScore)
{
    // The two part scores hold different staves: a only the third staff, b only the first. The
    // mark is placed on the third staff, so a copy in b shows that its own staff does not decide
    // where it goes.
    build(3, { { 4, 4 }, { 4, 4 } });
    Score* a = addPartScore({ 2 }, false);
    Score* b = addPartScore({ 0 }, false);
    RehearsalMark* mark = new RehearsalMark(score.get());
    mark->setTrack(2 * VOICES);
    // The tick is absolute: measure 1 starts at 1/1, so 5/4 lies a quarter into it. That is why
    // the copies are expected at rtick 1/4 further down.
    mark->setParent(measure(1)->getSegment(SegmentType::ChordRest, Fraction(5, 4)));
    begin();
    score->undoAddElement(mark);
    end();
    // Adding moves the mark itself as well, from track 2 * VOICES to the first track of the
    // master.
    EXPECT_EQ(mark->track(), 0);
    for (Score* ps : { a, b }) {
        const std::vector<Element*> marks = find(ps, ElementType::REHEARSAL_MARK);
        ASSERT_EQ(marks.size(), 1u);
        Element* copy = marks[0];
        EXPECT_EQ(copy->track(), 0);
        EXPECT_TRUE(copy->isLinked(mark));
        const Segment* s = static_cast<Segment*>(copy->parent());
        EXPECT_EQ(s->segmentType(), SegmentType::ChordRest);
        EXPECT_EQ(s->measure(), ps->crMeasure(1));
        EXPECT_EQ(s->rtick(), Fraction(1, 4));
    }
    // One undo must take back the copies in both part scores, not just the mark of the master.
    undo();
    EXPECT_TRUE(find(a, ElementType::REHEARSAL_MARK).empty());
    EXPECT_TRUE(find(b, ElementType::REHEARSAL_MARK).empty());
}

TEST_F(LinkedAdd, VoltaOnlyFromTrackZeroReachesThePartScores)
{
    struct Case {
        int track;
        size_t copies;
    };
    // The part score holds staves 1 and 2 but not staff 0. A volta on track 0 still gets a copy
    // there, while one on staff 1, which the part does show, gets none.
    for (const Case& c : { Case { 0, 1 }, Case { VOICES, 0 } }) {
        SCOPED_TRACE(c.track);
        SetUp();
        build(3, { { 4, 4 }, { 4, 4 } });
        Score* ps = addPartScore({ 1, 2 });
        Volta* v = new Volta(score.get());
        v->setTrack(c.track);
        v->setTrack2(c.track + VOICES);
        v->setTick(Fraction(0, 1));
        v->setTicks(Fraction(1, 1));
        begin();
        score->undoAddElement(v);
        end();
        std::vector<Spanner*> copies;
        // The spanner map is keyed by tick, so only the mapped values are gathered. The size is
        // asserted before copies[0] is read, because the second case leaves the list empty.
        for (const auto& i : ps->spannerMap().map()) {
            copies.push_back(i.second);
        }
        ASSERT_EQ(copies.size(), c.copies);
        if (c.copies) {
            // The copy spans the part score's first staff, tracks 0 to VOICES, although that staff
            // is staff 1 of the master.
            EXPECT_EQ(copies[0]->track(), 0);
            EXPECT_EQ(copies[0]->track2(), VOICES);
            EXPECT_TRUE(copies[0]->isLinked(v));
        }
    }
}

TEST_F(LinkedAdd, OnlySectionBreaksReachEveryScore)
{
    struct Case {
        LayoutBreak::Type type;
        size_t inPart;
    };
    for (const Case& c : { Case { LayoutBreak::SECTION, 1 }, Case { LayoutBreak::LINE, 0 },
                           Case { LayoutBreak::PAGE, 0 } }) {
        SCOPED_TRACE(int(c.type));
        // gtest has already run SetUp() once before the body. Running it again gives each case a
        // new score; otherwise the breaks of earlier cases would add up and the size of 1 expected
        // below would fail.
        SetUp();
        build(1, { { 4, 4 }, { 4, 4 } });
        Score* ps = addPartScore({ 0 });
        LayoutBreak* lb = new LayoutBreak(score.get());
        lb->setLayoutBreakType(c.type);
        lb->setParent(measure(1));
        begin();
        score->undoAddElement(lb);
        end();
        // The master keeps the break whatever its type; only the count in the part score depends
        // on it. Measure 0 of the part is checked too, so a copy in the wrong measure does not go
        // unnoticed.
        EXPECT_EQ(measure(1)->el().size(), 1u);
        EXPECT_EQ(ps->crMeasure(1)->el().size(), c.inPart);
        EXPECT_TRUE(ps->crMeasure(0)->el().empty());
    }
}

TEST_F(LinkedAdd, MissingSegmentSkipsOnlyThatCopy)
{
    build(1, { { 4, 4 } }, {}, false);
    Chord* c0 = putChord(score.get(), Fraction(0, 1), 0, DT::V_QUARTER, { 60 });
    Chord* c1 = putChord(score.get(), Fraction(1, 4), 0, DT::V_QUARTER, { 62 });
    putRest(score.get(), Fraction(1, 2), 0, DT::V_HALF);
    Score* full = addPartScore({ 0 }, false);
    linkedChord(full, Fraction(0, 1), 0, DT::V_QUARTER, { 60 }, c0);
    Chord* copy = linkedChord(full, Fraction(1, 4), 0, DT::V_QUARTER, { 62 }, c1);
    Score* bare = addPartScore({ 0 }, false);
    // A single whole chord at 0 leaves this part score without a segment at 1/4, which is where
    // the articulation's chord c1 stands. The other part score has a linked chord there and can
    // take the copy.
    linkedChord(bare, Fraction(0, 1), 0, DT::V_WHOLE, { 60 });

    Articulation* a = new Articulation(score.get());
    a->setTrack(0);
    a->setParent(c1);
    // The log starts after the scores are set up, so the exact count below covers the edit alone.
    MessageLog log;
    begin();
    score->undoAddElement(a);
    end();
    // Exactly one message: the lookup fails for the bare score only. The failure must not end the
    // loop over the linked staves, so the full score still gets its copy.
    EXPECT_EQ(log.count("undoAddSegment: segment not found"), 1);
    EXPECT_EQ(c1->articulations().size(), 1u);
    ASSERT_EQ(copy->articulations().size(), 1u);
    EXPECT_TRUE(copy->articulations()[0]->isLinked(a));
    EXPECT_TRUE(find(bare, ElementType::ARTICULATION).empty());
}

TEST_F(LinkedAdd, CopyWithoutItsChordInTheLinkedStaffIsSkipped)
{
    struct Case {
        const char* name;
        std::function<Element*(Chord*, Chord*)> make;
    };
    // The lambdas capture this and read score only when they are called. They therefore create the
    // element in the score of the current case, although the array is filled before the loop calls
    // SetUp() again.
    const Case cases[] = {
        { "tie", [this](Chord* a, Chord* b) {
              Tie* t = new Tie(score.get());
              t->setStartNote(a->notes()[0]);
              t->setEndNote(b->notes()[0]);
              t->setTrack(0);
              t->setTick(a->tick());
              t->setTick2(b->tick());
              return static_cast<Element*>(t);
          } },
        { "arpeggio", [this](Chord* a, Chord*) {
              Arpeggio* arp = new Arpeggio(score.get());
              arp->setTrack(0);
              arp->setParent(a);
              return static_cast<Element*>(arp);
          } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        build(1, { { 4, 4 } }, {}, false);
        Chord* a = putChord(score.get(), Fraction(0, 1), 0, DT::V_HALF, { 60 });
        Chord* b = putChord(score.get(), Fraction(1, 2), 0, DT::V_HALF, { 60 });
        // the part score holds a rest where the chords stand
        Score* ps = addPartScore({ 0 }, false);
        // Unlike in the test above, the segment at tick 0 exists here but holds a rest instead of
        // a chord. The tie also lacks its end, as the part has nothing at 1/2.
        putRest(ps, Fraction(0, 1), 0, DT::V_MEASURE);
        Element* e = c.make(a, b);
        MessageLog log;
        begin();
        score->undoAddElement(e);
        end();
        // One message for either element, even for the tie, which finds neither of its two chords.
        EXPECT_EQ(log.list().size(), 1);
        // With no copy made, the element must not be left with a list of links, and it still
        // belongs to the master score.
        EXPECT_EQ(e->links(), nullptr);
        EXPECT_EQ(e->score(), score.get());
    }
}

// A slur of the master linked to its copy in a part score; new ends reach
// the copy on its own tracks, moved as the master's ends move.
TEST_F(LinkedAdd, SpannerEndsChangeInEveryLinkedCopy)
{
    struct Case {
        const char* name;
        int start;   // index into the chords below, -1: none
        int end;
        int partStart;
        int partEnd;
    };
    // chords 0-2 in voice 1 at 0, 1/4, 1/2; chord 3 in voice 2 at 1/2
    const Case cases[] = {
        { "later end", 0, 2, 0, 2 },
        { "end in voice 2", 1, 3, 1, 3 },
        { "cleared", -1, -1, -1, -1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        build(1, { { 4, 4 } }, {}, false);
        Score* ps = addPartScore({ 0 }, false);
        std::vector<Chord*> mc;
        std::vector<Chord*> pc;
        const struct {
            Fraction tick;
            int voice;
        } places[] = { { { 0, 1 }, 0 }, { { 1, 4 }, 0 }, { { 1, 2 }, 0 }, { { 1, 2 }, 1 } };
        for (const auto& p : places) {
            mc.push_back(linkedChord(score.get(), p.tick, p.voice, DT::V_QUARTER, { 60 }));
            pc.push_back(linkedChord(ps, p.tick, p.voice, DT::V_QUARTER, { 60 }, mc.back()));
        }
        Slur* slur = new Slur(score.get());
        slur->setTrack(0);
        slur->setTick(Fraction(0, 1));
        slur->setTicks(Fraction(1, 4));
        slur->setStartElement(mc[0]);
        slur->setEndElement(mc[1]);
        // Both slurs go in directly, outside begin() and end(). The undo() at the end then takes
        // back only the change of ends, and the copy must be on its first two chords again.
        score->addSpanner(slur);
        Slur* copy = new Slur(ps);
        copy->setTrack(0);
        copy->setTick(Fraction(0, 1));
        copy->setTicks(Fraction(1, 4));
        copy->setStartElement(pc[0]);
        copy->setEndElement(pc[1]);
        ps->addSpanner(copy);
        // The two slurs are made separately, so this link is what marks the second as the copy of
        // the first.
        copy->linkTo(slur);

        // An index of -1 gives a null end, as in the "cleared" case. Other indexes pick from
        // either list alike, so 3 means the voice 2 chord of the master in mc and that of the part
        // in pc.
        const auto at = [](const std::vector<Chord*>& l, int i) { return i < 0 ? nullptr : l[size_t(i)]; };
        begin();
        score->undoChangeSpannerElements(slur, at(mc, c.start), at(mc, c.end));
        end();
        EXPECT_EQ(slur->startElement(), at(mc, c.start));
        EXPECT_EQ(slur->endElement(), at(mc, c.end));
        EXPECT_EQ(copy->startElement(), at(pc, c.partStart));
        EXPECT_EQ(copy->endElement(), at(pc, c.partEnd));
        undo();
        EXPECT_EQ(copy->startElement(), pc[0]);
        EXPECT_EQ(copy->endElement(), pc[1]);
    }
}

// An instrument change that transposes respells the written notes and keys
// up to the part's next instrument change.
TEST_F(LinkedAdd, TransposingInstrumentChangeRespellsUpToTheNextChange)
{
    build(1, { { 4, 4 }, { 4, 4 }, { 4, 4 } });
    std::vector<Chord*> chords;
    for (int i = 0; i < 3; ++i) {
        chords.push_back(linkedChord(score.get(), Fraction(i, 1), 0, DT::V_WHOLE, { 60 }));
    }
    KeySig* f = putKey(score.get(), Fraction(1, 1), 0, Key::F);
    KeySig* c = putKey(score.get(), Fraction(2, 1), 0, Key::C);
    Part* part = score->staff(0)->part();
    // A second, untransposed instrument at 2/1 ends the range of the change made at 1/1. Measure 0
    // lies before that range, measure 1 inside it and measure 2 behind it.
    part->setInstrument(Instrument(), Fraction(2, 1));
    Instrument bflat;
    // The instrument sounds one step, or two semitones, below what is written. Written notes and
    // keys must therefore go up a whole tone for the sound to stay the same.
    bflat.setTranspose(Interval(-1, -2));
    Channel* ch = new Channel;
    ch->setProgram(71);
    bflat.appendChannel(ch);
    InstrumentChange* ic = new InstrumentChange(bflat, score.get());
    ic->setTrack(0);
    ic->setParent(measure(1)->getSegment(SegmentType::ChordRest, Fraction(1, 1)));
    begin();
    score->undoAddElement(ic);
    end();
    // Spellings are numbered along the fifths C, G, D, so D is two above C. The key moves by the
    // same two fifths, from F with one flat to G with one sharp.
    const int tpcD = TPC_C + 2;
    EXPECT_EQ(chords[0]->notes()[0]->tpc2(), TPC_C);
    EXPECT_EQ(chords[1]->notes()[0]->tpc2(), tpcD);
    // tpc1 is the concert spelling and stays at C; only the written spelling in tpc2 follows the
    // instrument.
    EXPECT_EQ(chords[1]->notes()[0]->tpc1(), TPC_C);
    EXPECT_EQ(chords[2]->notes()[0]->tpc2(), TPC_C);
    EXPECT_EQ(f->key(), Key::G);
    // The key at 2/1 coincides with the next instrument change, so it is already outside the range
    // and stays C.
    EXPECT_EQ(c->key(), Key::C);
    undo();
    EXPECT_EQ(chords[1]->notes()[0]->tpc2(), TPC_C);
    EXPECT_EQ(f->key(), Key::F);
    EXPECT_TRUE(part->instrument(Fraction(1, 1))->transpose().isZero());
}

class LinkedRemove : public LinkedScoreFixture
{
};

TEST_F(LinkedRemove, LoneDynamicTakesItsSegmentInEveryScore)
{
    build(1, { { 4, 4 } });
    Score* ps = addPartScore({ 0 });
    Dynamic* d = new Dynamic(score.get());
    d->setTrack(0);
    // The dynamic is the only thing in this segment, in the master and in the part alike. Removing
    // it leaves the segment empty, and an empty segment of this kind has to go with it.
    measure(0)->getSegment(SegmentType::ChordRest, Fraction(1, 4))->add(d);
    Dynamic* pd = new Dynamic(ps);
    pd->setTrack(0);
    ps->firstMeasure()->getSegment(SegmentType::ChordRest, Fraction(1, 4))->add(pd);
    pd->linkTo(d);
    begin();
    score->undoRemoveElement(d);
    end();
    // findSegmentR() takes a tick relative to the measure and only searches. getSegment() would
    // not do here, since it makes the segment it is asked for.
    EXPECT_EQ(measure(0)->findSegmentR(SegmentType::ChordRest, Fraction(1, 4)), nullptr);
    EXPECT_EQ(ps->firstMeasure()->findSegmentR(SegmentType::ChordRest, Fraction(1, 4)), nullptr);
    undo();
    ASSERT_NE(measure(0)->findSegmentR(SegmentType::ChordRest, Fraction(1, 4)), nullptr);
    EXPECT_EQ(ps->firstMeasure()->findSegmentR(SegmentType::ChordRest, Fraction(1, 4))->annotations().size(), 1u);
}

TEST_F(LinkedRemove, EmptiedHeaderSegmentIsOnlyDisabled)
{
    build(1, { { 4, 4 } });
    Clef* clef = putClef(measure(0), Fraction(0, 1), 0, ClefType::F, SegmentType::HeaderClef);
    Segment* s = static_cast<Segment*>(clef->parent());
    // The header flag is what sets this case apart from the dynamic above: the emptied segment
    // stays in the measure and is merely switched off. The same pointer must still be found there.
    s->setHeader(true);
    begin();
    score->undoRemoveElement(clef);
    end();
    EXPECT_EQ(measure(0)->findSegmentR(SegmentType::HeaderClef, Fraction(0, 1)), s);
    EXPECT_FALSE(s->enabled());
    EXPECT_EQ(s->element(0), nullptr);
}

class LinkedChordRest : public LinkedScoreFixture
{
protected:
    // Makes a chord that belongs to no measure yet, ready for undoAddCR(). The length is the
    // written one: a triplet eighth is passed as 1/8, not as the 1/12 it lasts. The spelling is
    // derived from the pitch, so setPitch() has to come before setTpcFromPitch().
    Chord* newChord(const Fraction& len, int track, std::initializer_list<int> pitches)
    {
        Chord* c = new Chord(score.get());
        c->setTrack(track);
        c->setDurationType(TDuration(len));
        c->setTicks(len);
        for (int p : pitches) {
            Note* n = new Note(score.get());
            n->setTrack(track);
            n->setPitch(p);
            n->setTpcFromPitch();
            c->add(n);
        }
        return c;
    }
};

TEST_F(LinkedChordRest, ChordIsAddedInEveryScoreBeforeItsLyrics)
{
    build(1, { { 4, 4 } }, {}, false);
    Score* ps = addPartScore({ 0 }, false);
    Chord* c = newChord(Fraction(1, 4), 0, { 60 });
    for (int verse = 0; verse < 2; ++verse) {
        Lyrics* l = new Lyrics(score.get());
        l->setTrack(0);
        l->setNo(verse);
        l->setParent(c);
        // The lyrics sit on the chord before it enters the score, so undoAddCR() has to add them
        // along with it.
        c->add(l);
    }
    begin();
    score->undoAddCR(c, measure(0), Fraction(0, 1));
    // The commands are read before end(), while the current undo command is still open and
    // collecting them.
    std::vector<ElementType> added;
    for (UndoCommand* cmd : score->undoStack()->current()->commands()) {
        AddElement* ae = dynamic_cast<AddElement*>(cmd);
        // Segments created to hold the chords are left out; only the order of chords and lyrics
        // matters here.
        if (ae && ae->getElement()->type() != ElementType::SEGMENT) {
            added.push_back(ae->getElement()->type());
        }
    }
    end();
    // Two scores give two chords, and two verses in two scores give four lyrics. Both chords come
    // first because a lyric needs its chord to be in place.
    EXPECT_EQ(added, (std::vector<ElementType> { ElementType::CHORD, ElementType::CHORD, ElementType::LYRICS,
                                                 ElementType::LYRICS, ElementType::LYRICS, ElementType::LYRICS }));
    ChordRest* copy = static_cast<ChordRest*>(ps->firstMeasure()->findChordRest(Fraction(0, 1), 0));
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->isLinked(c));
    // Still two and not four: the verses the chord already carried must not be doubled when their
    // own add commands run.
    EXPECT_EQ(c->lyrics().size(), 2u);
    EXPECT_EQ(copy->lyrics().size(), 2u);
}

TEST_F(LinkedChordRest, SecondTupletNoteReusesTheTupletCopy)
{
    build(1, { { 4, 4 } }, {}, false);
    Score* ps = addPartScore({ 0 }, false);
    Tuplet* t = triplet();
    begin();
    // Three eighths in the time of two last 1/8 * 2/3 = 1/12 each, so the second note starts at
    // 1/12.
    for (const Fraction& tick : { Fraction(0, 1), Fraction(1, 12) }) {
        Chord* c = newChord(Fraction(1, 8), 0, { 60 });
        c->setTuplet(t);
        score->undoAddCR(c, measure(0), tick);
    }
    end();
    ChordRest* p1 = static_cast<ChordRest*>(ps->firstMeasure()->findChordRest(Fraction(0, 1), 0));
    ChordRest* p2 = static_cast<ChordRest*>(ps->firstMeasure()->findChordRest(Fraction(1, 12), 0));
    ASSERT_TRUE(p1 && p2);
    ASSERT_NE(p1->tuplet(), nullptr);
    EXPECT_NE(p1->tuplet(), t);
    // The first note creates the tuplet copy in the part score and the second must find it again.
    // A second copy would leave two tuplets with one note each, instead of one with two.
    EXPECT_EQ(p1->tuplet(), p2->tuplet());
    EXPECT_TRUE(p1->tuplet()->isLinked(t));
    EXPECT_EQ(p1->tuplet()->elements().size(), 2u);
    EXPECT_EQ(t->elements().size(), 2u);
    undo();
    EXPECT_EQ(ps->firstMeasure()->findChordRest(Fraction(0, 1), 0), nullptr);
}

TEST_F(LinkedChordRest, GapRestsStayGapsOnlyAboveVoiceOne)
{
    // With a single staff the track equals the voice, so the same number serves for setTrack() and
    // findChordRest().
    for (int voice : { 0, 1 }) {
        SCOPED_TRACE(voice);
        SetUp();
        build(1, { { 4, 4 } }, {}, false);
        Score* ps = addPartScore({ 0 }, false);
        Rest* r = new Rest(score.get(), TDuration(DT::V_QUARTER));
        r->setTicks(Fraction(1, 4));
        r->setTrack(voice);
        r->setGap(true);
        begin();
        score->undoAddCR(r, measure(0), Fraction(0, 1));
        end();
        Rest* copy = static_cast<Rest*>(ps->firstMeasure()->findChordRest(Fraction(0, 1), voice));
        ASSERT_NE(copy, nullptr);
        // In voice 1 the gap flag is cleared on the copy and on the rest passed in, so both become
        // ordinary rests. In voice 2 both keep it.
        EXPECT_EQ(copy->isGap(), voice != 0);
        EXPECT_EQ(r->isGap(), voice != 0);
    }
}

TEST_F(LinkedChordRest, MissingLinkedChordIsSkippedWhenTheLengthChanges)
{
    build(1, { { 4, 4 } }, {}, false);
    Chord* c = putChord(score.get(), Fraction(1, 4), 0, DT::V_QUARTER, { 60 });
    Score* ps = addPartScore({ 0 }, false);
    // This chord stands at 0 and is not linked, so the part has no counterpart for the chord at
    // 1/4. Its length must stay 1/4 while the master's chord shrinks to 1/8.
    Chord* copy = linkedChord(ps, Fraction(0, 1), 0, DT::V_QUARTER, { 60 });
    MessageLog log;
    begin();
    score->undoChangeChordRestLen(c, TDuration(DT::V_EIGHTH));
    end();
    EXPECT_EQ(c->ticks(), Fraction(1, 8));
    EXPECT_EQ(copy->ticks(), Fraction(1, 4));
    EXPECT_EQ(log.list().size(), 1);
}

TEST_F(LinkedChordRest, TiedAddChordTiesEveryNote)
{
    build(1, { { 4, 4 } }, {}, false);
    Chord* model = putChord(score.get(), Fraction(0, 1), 0, DT::V_QUARTER, { 60, 64, 67 });
    begin();
    Chord* c = score->addChord(Fraction(1, 4), TDuration(DT::V_QUARTER), model, true, nullptr);
    end();
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->notes().size(), 3u);
    // Each of the three notes is tied to the note at the same index, so the new chord must hold
    // the pitches in the order of the model.
    for (size_t i = 0; i < 3; ++i) {
        Tie* tie = model->notes()[i]->tieFor();
        ASSERT_NE(tie, nullptr);
        EXPECT_EQ(tie->endNote(), c->notes()[i]);
        EXPECT_EQ(c->notes()[i]->tieBack(), tie);
        EXPECT_EQ(c->notes()[i]->pitch(), model->notes()[i]->pitch());
    }
    // The only measure ends at 1/1, so no measure contains that tick and the call returns null.
    EXPECT_EQ(score->addChord(Fraction(1, 1), TDuration(DT::V_QUARTER), model, false, nullptr), nullptr);
}

}  // namespace tst_linkededits
