/*
 * Copies one voice to another track, first with Score::cloneVoice and then with the CloneVoice
 * command, and checks that ties, tuplets, slurs and links join the copies to each other.
 * cloneVoice leaves its source in place; the command can also move the music, or bring the
 * destination's content back from a third track, the keeper. The tests put music in directly, run
 * the change between begin() and end(), and compare voices as strings of position, C or R for
 * chord or rest, and written duration. The position passed as the end of the stretch is a tick,
 * not a length, and is itself outside. Tests of the linked command repeat undo and redo, since
 * copies and links must come out right after each run.
 */
#include <gtest/gtest.h>

#include <set>

#include "instruments/instrument.h"
#include "libcanzo/measurecmdfixture.h"
#include "spanners/slur.h"
#include "spanners/tie.h"
#include "notes/tuplet.h"
#include "undo/notecommands.h"

namespace tst_clonevoice {

using namespace CvTest;

// The ties and slurs made here bypass the undo stack, so undo() takes back the clone and leaves
// them standing.
class VoiceClone : public MeasureCmdFixture
{
protected:
    // The tick is relative to the start of the measure, unlike the absolute ticks that crAt and
    // chordAt take.
    Segment* seg(int m, const Fraction& rtick) { return measure(m)->findSegmentR(SegmentType::ChordRest, rtick); }

    ChordRest* crAt(const Fraction& tick, int track)
    {
        return static_cast<ChordRest*>(score->tick2measure(tick)->findChordRest(tick, track));
    }

    // The cast is unchecked, so this is for places where a chord is known to stand; a rest there
    // would be misread.
    Chord* chordAt(const Fraction& tick, int track) { return static_cast<Chord*>(crAt(tick, track)); }

    // Joins the first note of each chord, a before b. Both the tie and the two notes have to know
    // of each other, as the tests follow the pointers from either side.
    Tie* tie(Chord* a, Chord* b)
    {
        Tie* t = new Tie(score.get());
        Note* s = a->notes()[0];
        Note* e = b->notes()[0];
        t->setStartNote(s);
        t->setEndNote(e);
        t->setTrack(s->track());
        s->setTieFor(t);
        e->setTieBack(t);
        return t;
    }

    // The slur's length runs to the start of b, not to its end: from the first to the third
    // quarter it is 1/2, or 960 ticks. A slur to an element right at the end of a stretch
    // therefore ends at the end tick and counts as outside.
    Slur* slur(ChordRest* a, ChordRest* b)
    {
        Slur* s = new Slur(score.get());
        s->setTrack(a->track());
        s->setTrack2(b->track());
        s->setTick(a->tick());
        s->setTicks(b->tick() - a->tick());
        s->setStartElement(a);
        s->setEndElement(b);
        score->addSpanner(s);
        return s;
    }
};

TEST_F(VoiceClone, SecondVoiceIntoAnEmptyFirstVoice)
{
    // staff 2 keeps a segment in every measure
    build(2, { { 4, 4 }, { 4, 4 } }, {}, false);
    for (int m = 0; m < 2; ++m) {
        putRest(score.get(), measure(m)->tick(), 4, DT::V_MEASURE);
    }
    putChord(score.get(), Fraction(0, 1), 1, DT::V_QUARTER, { 60 });
    // A gap is turned into an ordinary rest when it reaches the first voice, which the isGap()
    // check below relies on.
    putRest(score.get(), Fraction(1, 4), 1, DT::V_QUARTER)->setGap(true);
    putChord(score.get(), Fraction(1, 2), 1, DT::V_HALF, { 62 });

    begin();
    score->cloneVoice(1, 0, seg(0, Fraction(0, 1)), Fraction(2, 1), false, false);
    // a whole-measure rest is not copied into a second voice
    score->cloneVoice(4, 5, seg(0, Fraction(0, 1)), Fraction(2, 1), false, false);
    end();
    EXPECT_EQ(voice(measure(0), 0), "0:C 1/4, 1/4:R 1/4, 1/2:C 1/2");
    EXPECT_FALSE(static_cast<Rest*>(crAt(Fraction(1, 4), 0))->isGap());
    // The source has nothing in the second measure, but a first voice may not stay empty, so it
    // gets a measure rest.
    EXPECT_EQ(voice(measure(1), 0), "0:R 1m");
    EXPECT_EQ(voice(measure(0), 5), "");
    EXPECT_EQ(voice(measure(1), 5), "");
    // cloneVoice copies: the source voice is as it was.
    EXPECT_EQ(voice(measure(0), 1), "0:C 1/4, 1/4:R 1/4, 1/2:C 1/2");

    undo();
    EXPECT_EQ(voice(measure(0), 0), "");
    EXPECT_EQ(voice(measure(1), 0), "");
}

TEST_F(VoiceClone, TiesAreJoinedOnlyInsideTheStretch)
{
    build(1, { { 4, 4 } }, {}, false);
    std::vector<Chord*> c;
    for (int i = 0; i < 4; ++i) {
        c.push_back(putChord(score.get(), Fraction(i, 4), 0, DT::V_QUARTER, { 60 }));
    }
    tie(c[0], c[1]);   // from before the stretch
    tie(c[1], c[2]);   // inside
    tie(c[2], c[3]);   // out of it

    begin();
    // The stretch from 1/4 up to 3/4 holds the second and third quarters.
    score->cloneVoice(0, 1, seg(0, Fraction(1, 4)), Fraction(3, 4), false, false);
    end();
    EXPECT_EQ(voice(measure(0), 1), "1/4:C 1/4, 1/2:C 1/4");
    Note* b = chordAt(Fraction(1, 4), 1)->notes()[0];
    Note* d = chordAt(Fraction(1, 2), 1)->notes()[0];
    // The first chord was not copied, so the copied tie from it would have no start.
    EXPECT_EQ(b->tieBack(), nullptr);
    ASSERT_NE(b->tieFor(), nullptr);
    EXPECT_EQ(b->tieFor()->endNote(), d);
    EXPECT_EQ(d->tieBack(), b->tieFor());
    // the tie leading out of the stretch has no end to go to
    EXPECT_EQ(d->tieFor(), nullptr);
    // the source keeps its own ties
    EXPECT_EQ(c[1]->notes()[0]->tieFor()->endNote(), c[2]->notes()[0]);
}

TEST_F(VoiceClone, TransposingStaffGetsWrittenSpellings)
{
    addPart(1);
    addPart(1);
    score->staff(1)->part()->instrument()->setTranspose(Interval(-1, -2));   // a tone below as written
    appendMeasure();
    score->fixTicks();
    putChord(score.get(), Fraction(0, 1), 0, DT::V_WHOLE, { 60 });

    begin();
    score->cloneVoice(0, 4, seg(0, Fraction(0, 1)), Fraction(1, 1), false, false);
    end();
    Note* n = chordAt(Fraction(0, 1), 4)->notes()[0];
    // Spellings count in fifths, C 14, G 15, D 16. The source is a concert C; on the second staff,
    // which sounds a tone lower than written, it has to be written as D.
    EXPECT_EQ(n->tpc1(), 14);   // C
    EXPECT_EQ(n->tpc2(), 16);   // D
}

TEST_F(VoiceClone, NestedTupletsAreCopiedOnceEach)
{
    build(1, { { 4, 4 } }, {}, false);
    // The outer triplet gives each quarter 1/6. Its middle place is taken by the inner triplet,
    // whose eighths last 1/18 each: they start at 3/18 = 1/6, 4/18 = 2/9 and 5/18, and the outer
    // one goes on at 6/18 = 1/3.
    Tuplet* outer = triplet(DT::V_QUARTER, Fraction(1, 2), Fraction(0, 1));
    outer->add(putRest(score.get(), Fraction(0, 1), 0, DT::V_QUARTER));
    Tuplet* inner = triplet(DT::V_EIGHTH, Fraction(1, 4), Fraction(1, 6));
    outer->add(inner);
    for (const Fraction& t : { Fraction(1, 6), Fraction(2, 9), Fraction(5, 18) }) {
        inner->add(putRest(score.get(), t, 0, DT::V_EIGHTH));
    }
    outer->add(putRest(score.get(), Fraction(1, 3), 0, DT::V_QUARTER));
    putRest(score.get(), Fraction(1, 2), 0, DT::V_HALF);

    begin();
    score->cloneVoice(0, 1, seg(0, Fraction(0, 1)), Fraction(1, 1), false, false);
    end();
    // Positions show the real time, durations the written value, so an inner rest reads 1/8
    // although it lasts 1/18.
    EXPECT_EQ(voice(measure(0), 1), "0:R 1/4, 1/6:R 1/8, 2/9:R 1/8, 5/18:R 1/8, 1/3:R 1/4, 1/2:R 1/2");
    Tuplet* innerCopy = crAt(Fraction(1, 6), 1)->tuplet();
    ASSERT_NE(innerCopy, nullptr);
    EXPECT_NE(innerCopy, inner);
    // The members must share one tuplet; a copy made per member would give different pointers.
    EXPECT_EQ(crAt(Fraction(2, 9), 1)->tuplet(), innerCopy);
    EXPECT_EQ(crAt(Fraction(5, 18), 1)->tuplet(), innerCopy);
    Tuplet* outerCopy = crAt(Fraction(0, 1), 1)->tuplet();
    ASSERT_NE(outerCopy, nullptr);
    EXPECT_NE(outerCopy, outer);
    EXPECT_EQ(innerCopy->tuplet(), outerCopy);
    EXPECT_EQ(crAt(Fraction(1, 3), 1)->tuplet(), outerCopy);
    // Two rests and the inner tuplet, which counts as one element.
    EXPECT_EQ(outerCopy->elements().size(), 3u);
    EXPECT_EQ(crAt(Fraction(1, 2), 1)->tuplet(), nullptr);
}

TEST_F(VoiceClone, LinkedCopiesTakeTheSlursThatEndInTheStretch)
{
    build(1, { { 4, 4 }, { 4, 4 } }, {}, false);
    std::vector<Chord*> c;
    for (int i = 0; i < 4; ++i) {
        c.push_back(putChord(score.get(), Fraction(i, 4), 0, DT::V_QUARTER, { 60 + i }));
    }
    // Gives the second slur an end that lies at the end tick and is not copied.
    Rest* next = putRest(score.get(), Fraction(1, 1), 0, DT::V_MEASURE);
    Slur* inside = slur(c[0], c[2]);
    slur(c[3], next);   // reaches past the stretch

    begin();
    score->cloneVoice(0, 1, seg(0, Fraction(0, 1)), Fraction(1, 1), true, true);
    end();
    EXPECT_EQ(voice(measure(0), 1), "0:C 1/4, 1/4:C 1/4, 1/2:C 1/4, 3/4:C 1/4");
    EXPECT_EQ(voice(measure(1), 1), "");
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(c[size_t(i)]->linkList().contains(chordAt(Fraction(i, 4), 1)));
    }
    std::vector<Slur*> copies;
    for (const auto& i : score->spannerMap().map()) {
        if (i.second->track() == 1) {
            copies.push_back(static_cast<Slur*>(i.second));
        }
    }
    // The slur from the last chord has no copy, since its end is outside the stretch.
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0]->tick(), inside->tick());
    EXPECT_EQ(copies[0]->startElement(), chordAt(Fraction(0, 1), 1));
    EXPECT_EQ(copies[0]->endElement(), chordAt(Fraction(1, 2), 1));
    EXPECT_TRUE(inside->linkList().contains(copies[0]));
}

// The command as voice exchange uses it in part scores: the destination's
// old content comes back from the keeper track.
TEST_F(VoiceClone, LinkedCommandRestoresTheDestinationFromTheKeeper)
{
    build(1, { { 4, 4 } }, {}, false);
    for (int i = 0; i < 4; ++i) {
        putChord(score.get(), Fraction(i, 4), 0, DT::V_QUARTER, { 60 + i });
    }
    // Destination and keeper get the same rests, so the keeper holds what the destination had
    // before the command.
    for (int track : { 1, 2 }) {
        putRest(score.get(), Fraction(0, 1), track, DT::V_HALF);
        putRest(score.get(), Fraction(1, 2), track, DT::V_HALF);
    }
    Segment* s = seg(0, Fraction(0, 1));
    const std::string chords = "0:C 1/4, 1/4:C 1/4, 1/2:C 1/4, 3/4:C 1/4";
    const std::string rests = "0:R 1/2, 1/2:R 1/2";

    begin();
    // Track 0 is the source, 1 the destination and 2 the keeper; true asks for linked copies.
    // Source and destination start at the same segment.
    score->undo(new CloneVoice(s, Fraction(1, 1), s, 0, 1, 2, true));
    end();
    EXPECT_EQ(voice(measure(0), 1), chords);
    EXPECT_EQ(voice(measure(0), 0), chords);
    // the chords and notes of the source are linked to the copies in the
    // destination, and to nothing else, however often the command is undone
    const auto linkedToTheCopies = [this]() {
        // The chords are looked up anew on each call, so the check applies to the copies that
        // stand after the latest redo. Comparing the whole list would also reveal a leftover copy
        // of an earlier run as a third entry.
        for (int i = 0; i < 4; ++i) {
            const Fraction t(i, 4);
            Chord* src = chordAt(t, 0);
            Chord* copy = chordAt(t, 1);
            EXPECT_EQ(src->linkList(), QList<ScoreElement*>({ src, copy })) << i;
            EXPECT_EQ(src->notes()[0]->linkList(), QList<ScoreElement*>({ src->notes()[0], copy->notes()[0] })) << i;
        }
    };
    const auto linkedToNothing = [this]() {
        for (int i = 0; i < 4; ++i) {
            // The links must be gone altogether; a list that still held the source alone would
            // fail here.
            EXPECT_EQ(chordAt(Fraction(i, 4), 0)->links(), nullptr) << i;
            EXPECT_EQ(chordAt(Fraction(i, 4), 0)->notes()[0]->links(), nullptr) << i;
        }
    };
    linkedToTheCopies();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        undo();
        EXPECT_EQ(voice(measure(0), 1), rests);
        // Restoring reads the keeper without using it up, so a second undo finds it intact.
        EXPECT_EQ(voice(measure(0), 2), rests);
        EXPECT_EQ(voice(measure(0), 0), chords);
        linkedToNothing();
        redo();
        EXPECT_EQ(voice(measure(0), 1), chords);
        linkedToTheCopies();
    }
}

// Slurs of the source and of the keeper in the linked command: after each
// undo and redo the destination holds the slur copies of the voice it shows,
// each between chords of the destination in the score, and no other.
TEST_F(VoiceClone, LinkedCommandsSlurCopiesJoinTheChordsOfTheirOwnRun)
{
    build(1, { { 4, 4 } }, {}, false);
    std::vector<Chord*> src;
    for (int i = 0; i < 4; ++i) {
        src.push_back(putChord(score.get(), Fraction(i, 4), 0, DT::V_QUARTER, { 60 + i }));
    }
    std::vector<Chord*> keeper;
    for (int i = 0; i < 2; ++i) {
        keeper.push_back(putChord(score.get(), Fraction(i, 2), 2, DT::V_HALF, { 70 + i }));
    }
    // The destination holds rests while the keeper holds half notes. The chords expected after
    // undo() therefore show that the content is taken from the keeper and not from what the
    // destination once had.
    putRest(score.get(), Fraction(0, 1), 1, DT::V_HALF);
    putRest(score.get(), Fraction(1, 2), 1, DT::V_HALF);
    // Both slurs run from 0 to 960, so the ticks alone cannot tell them apart; the voice string
    // shows whose chords stand there.
    slur(src[0], src[2]);
    slur(keeper[0], keeper[1]);
    Segment* s = seg(0, Fraction(0, 1));

    // "start-end" ticks of the slurs on track 1, each checked to join
    // chords of track 1 that are in the score
    const auto destinationSlurs = [this]() {
        // A multiset keeps two slurs with equal ticks apart, so a duplicate copy is noticed.
        std::multiset<std::string> l;
        for (const auto& i : score->spannerMap().map()) {
            const Spanner* sp = i.second;
            if (sp->type() != ElementType::SLUR || sp->track() != 1) {
                continue;
            }
            // A slur still pointing to a chord of an earlier run would have the right ticks but
            // the wrong element.
            EXPECT_EQ(sp->startElement(), crAt(sp->tick(), 1)) << "slur from " << sp->tick().toString().toStdString();
            EXPECT_EQ(sp->endElement(), crAt(sp->tick2(), 1)) << "slur to " << sp->tick2().toString().toStdString();
            l.insert(std::to_string(sp->tick().ticks()) + "-" + std::to_string(sp->tick2().ticks()));
        }
        return l;
    };

    begin();
    score->undo(new CloneVoice(s, Fraction(1, 1), s, 0, 1, 2, true));
    end();
    EXPECT_EQ(destinationSlurs(), std::multiset<std::string>({ "0-960" }));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        undo();
        EXPECT_EQ(voice(measure(0), 1), "0:C 1/2, 1/2:C 1/2");
        EXPECT_EQ(destinationSlurs(), std::multiset<std::string>({ "0-960" }));
        redo();
        EXPECT_EQ(voice(measure(0), 1), "0:C 1/4, 1/4:C 1/4, 1/2:C 1/4, 3/4:C 1/4");
        EXPECT_EQ(destinationSlurs(), std::multiset<std::string>({ "0-960" }));
    }
}

// A tie of the source that leads out of the stretch has no copy; the ties
// inside it are linked to their copies, and after undo and redo the source
// ties are linked to the copies of the run that stands.
TEST_F(VoiceClone, LinkedCommandLinksTheTiesInsideTheStretchOnly)
{
    build(1, { { 4, 4 }, { 4, 4 } }, {}, false);
    std::vector<Chord*> c;
    for (int i = 0; i < 4; ++i) {
        c.push_back(putChord(score.get(), Fraction(i, 4), 0, DT::V_QUARTER, { 60 }));
    }
    // This chord starts at the end tick, so the tie that leads to it leaves the stretch.
    Chord* after = putChord(score.get(), Fraction(1, 1), 0, DT::V_WHOLE, { 60 });
    Tie* inside = tie(c[1], c[2]);
    Tie* out = tie(c[3], after);
    for (int track : { 1, 2 }) {
        putRest(score.get(), Fraction(0, 1), track, DT::V_MEASURE);
    }
    Segment* s = seg(0, Fraction(0, 1));

    begin();
    score->undo(new CloneVoice(s, Fraction(1, 1), s, 0, 1, 2, true));
    end();
    // The checks come before undo and redo, so the first round sees the original run and the later
    // ones what redo made.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        Note* b = chordAt(Fraction(1, 4), 1)->notes()[0];
        ASSERT_NE(b->tieFor(), nullptr);
        EXPECT_EQ(b->tieFor()->endNote(), chordAt(Fraction(1, 2), 1)->notes()[0]);
        EXPECT_EQ(inside->linkList(), QList<ScoreElement*>({ inside, b->tieFor() }));
        EXPECT_EQ(chordAt(Fraction(3, 4), 1)->notes()[0]->tieFor(), nullptr);
        EXPECT_EQ(out->links(), nullptr);
        undo();
        EXPECT_EQ(inside->links(), nullptr);
        redo();
    }
}

// Unlinked, without a keeper: the music moves, and a first voice left
// behind is filled with rests.
TEST_F(VoiceClone, UnlinkedCommandMovesTheVoice)
{
    build(2, { { 4, 4 } }, {}, false);
    for (int i = 0; i < 4; ++i) {
        putChord(score.get(), Fraction(i, 4), 0, DT::V_QUARTER, { 60 + i });
    }
    const std::string chords = "0:C 1/4, 1/4:C 1/4, 1/2:C 1/4, 3/4:C 1/4";
    Segment* s = seg(0, Fraction(0, 1));

    begin();
    // Track 4 is the first voice of the second staff, -1 means no keeper, and false leaves the
    // music unlinked.
    score->undo(new CloneVoice(s, Fraction(1, 1), s, 0, 4, -1, false));
    end();
    EXPECT_EQ(voice(measure(0), 4), chords);
    EXPECT_EQ(voice(measure(0), 0), "0:R 1m");
    // With no keeper to read from, undo() has to bring the music back to the source track.
    undo();
    EXPECT_EQ(voice(measure(0), 0), chords);
}

}  // namespace tst_clonevoice
