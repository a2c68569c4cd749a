/*
 * Measures are filled by hand with chords, rests and ties, score->regroupNotesAndRests is run over
 * a range of ticks, and the resulting rhythm is read back as text. Items placed by put() and
 * tieChords() go straight into the score, outside any undo step, so an undo() afterwards takes
 * back just the regrouping. Tied chains are compared through chain(), plain rhythms through the
 * fixture's voice(). Where it matters that an element survived, its pointer or its flag is
 * compared as well.
 */
#include <gtest/gtest.h>

#include "marks/articulation.h"
#include "libcanzo/measurecmdfixture.h"
#include "notes/note.h"
#include "spanners/tie.h"

namespace tst_regroup {

using namespace CvTest;

class Regroup : public MeasureCmdFixture
{
protected:
    // A chord of pitches (a rest when none) of length len at tick in track.
    ChordRest* put(const Fraction& tick, const Fraction& len, std::initializer_list<int> pitches = {}, int track = 0)
    {
        // A measure must already cover tick, since the result is used unchecked. The same len
        // gives both the note value and the ticks, so it has to be a length that one note or rest
        // can show, dotted or not.
        Measure* m = score->tick2measure(tick);
        Segment* s = m->getSegment(SegmentType::ChordRest, tick);
        ChordRest* cr;
        if (pitches.size() == 0) {
            cr = new Rest(score.get(), TDuration(len));
        } else {
            Chord* c = new Chord(score.get());
            c->setDurationType(TDuration(len));
            for (int p : pitches) {
                Note* n = new Note(score.get());
                n->setTrack(track);
                n->setPitch(p);
                n->setTpcFromPitch();
                c->add(n);
            }
            cr = c;
        }
        cr->setTrack(track);
        cr->setTicks(len);
        s->add(cr);
        return cr;
    }

    // Gives null for a rest or an empty place, so callers can tell a missing chord from a present
    // one without a cast of their own.
    Chord* chordAt(const Fraction& tick, int track = 0) const
    {
        Element* e = score->tick2measure(tick)->findChordRest(tick, track);
        return e && e->type() == ElementType::CHORD ? static_cast<Chord*>(e) : nullptr;
    }

    // Notes are paired by index, so both arguments must be chords, b needs at least as many notes
    // as a, and the same index should hold the same pitch in both.
    static void tieChords(ChordRest* a, ChordRest* b)
    {
        Chord* ca = static_cast<Chord*>(a);
        Chord* cb = static_cast<Chord*>(b);
        for (size_t i = 0; i < ca->notes().size(); ++i) {
            Tie* t = new Tie(ca->score());
            t->setEndNote(cb->notes()[i]);
            ca->notes()[i]->add(t);
            t->setTick2(cb->tick());
        }
    }

    // "tick+len" per chord from the chord at tick on, "~" between tied
    // ones; each tie must join every note of its chord.
    std::string chain(const Fraction& tick) const
    {
        std::string s;
        // A tick without a chord gives an empty text. The first note of each chord decides which
        // chord comes next and the other notes are compared with it, so a chord with only some of
        // its notes tied is reported too. The added remark makes the text differ from every
        // expected chain.
        for (Chord* c = chordAt(tick); c;) {
            s += frac(c->tick()).toStdString() + "+" + frac(c->ticks()).toStdString();
            Chord* next = nullptr;
            for (Note* n : c->notes()) {
                Tie* t = n->tieFor();
                Chord* e = t && t->endNote() ? t->endNote()->chord() : nullptr;
                if (n == c->notes().front()) {
                    next = e;
                } else if (e != next) {
                    return s + " (notes tied apart)";
                }
                // The tie must be known at both ends: a new tie whose end note still points back
                // to an old one, or to none, would otherwise look correct when followed forwards.
                if (e && t->endNote()->tieBack() != t) {
                    return s + " (tie not joined)";
                }
            }
            if (!next) {
                break;
            }
            s += "~";
            c = next;
        }
        return s;
    }

    void regroup(const Fraction& from, const Fraction& to, int track = 0)
    {
        // begin() and end() make the whole regrouping one undo step, which the tests rely on when
        // they call undo() once.
        begin();
        score->regroupNotesAndRests(from, to, track);
        end();
    }

    // Null counts as no marks, so a chord missing after the regrouping fails the comparison with 1
    // instead of crashing the test.
    static size_t articulations(const Chord* c) { return c ? c->articulations().size() : 0; }
};

// A tied chain is merged and split again by the beats of 6/8; marks stay
// on the first chord only.
TEST_F(Regroup, TiedChainFollowsTheBeats)
{
    struct Case {
        Fraction rest;   // an eighth rest first, when positive
        Fraction first, firstLen, second, secondLen, restAfter;
        const char* result;
    };
    // In 6/8 the beats fall at 0 and 3/8. In the first case 1/4 + 1/8 fills exactly one beat and
    // becomes a single 3/8. In the second the sound lasts from 1/8 to 1/2 and crosses the beat at
    // 3/8, so it is cut there into 1/4 and 1/8.
    const Case cases[] = {
        { { 0, 1 }, { 0, 1 }, { 1, 4 }, { 1, 4 }, { 1, 8 }, { 3, 8 }, "0+3/8" },
        { { 1, 8 }, { 1, 8 }, { 1, 8 }, { 1, 4 }, { 1, 4 }, { 1, 4 }, "1/8+1/4~3/8+1/8" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        // All cases share one fixture object, so the score is set up anew for each of them.
        SetUp();
        build(1, { Fraction(6, 8) }, { Fraction(6, 8) }, false);
        if (c.rest > Fraction(0, 1)) {
            put(Fraction(0, 1), c.rest);
        }
        ChordRest* a = put(c.first, c.firstLen, { 60, 64 });
        ChordRest* b = put(c.second, c.secondLen, { 60, 64 });
        tieChords(a, b);
        a->add(new Articulation(SymId::articStaccatoAbove, score.get()));
        const Fraction after = c.second + c.secondLen;
        put(after, Fraction(3, 4) - after);
        const std::string before = chain(c.first);

        regroup(Fraction(0, 1), Fraction(3, 4));
        EXPECT_EQ(chain(c.first), c.result);
        EXPECT_EQ(articulations(chordAt(c.first)), 1u);
        // Walks along the tie of the first note to the later chords of the chain. With a single
        // chord left, as in the first case, the body doesn't run.
        for (Chord* ch = chordAt(c.first); ch && ch->notes()[0]->tieFor();) {
            ch = ch->notes()[0]->tieFor()->endNote()->chord();
            EXPECT_EQ(articulations(ch), 0u);
        }
        EXPECT_EQ(measure(0)->findChordRest(after, 0)->type(), ElementType::REST);
        undo();
        EXPECT_EQ(chain(c.first), before);
    }
}

// A chain cut by the bar line keeps its ties into and out of the measure.
TEST_F(Regroup, OuterTiesAreKept)
{
    // The chain runs from 1/8 to the end of the second measure at 3/2, with the bar line at 3/4.
    build(1, { Fraction(6, 8), Fraction(6, 8) }, { Fraction(6, 8), Fraction(6, 8) }, false);
    put(Fraction(0, 1), Fraction(1, 8));
    ChordRest* a = put(Fraction(1, 8), Fraction(1, 8), { 62 });
    ChordRest* b = put(Fraction(1, 4), Fraction(1, 8), { 62 });
    ChordRest* c = put(Fraction(3, 8), Fraction(3, 8), { 62 });
    ChordRest* d = put(Fraction(3, 4), Fraction(3, 4), { 62 });
    tieChords(a, b);
    tieChords(b, c);
    tieChords(c, d);
    // from inside the chain: the chord before it keeps its tie into it
    regroup(Fraction(1, 4), Fraction(3, 2));
    EXPECT_EQ(chain(Fraction(1, 8)), "1/8+1/8~1/4+1/8~3/8+3/8~3/4+3/4");
    // Starting before the chain, the chords at 1/8 and 1/4 now merge into one 1/4 that ends on the
    // beat at 3/8. The cuts at 3/8 and at the bar line stay.
    regroup(Fraction(0, 1), Fraction(3, 2));
    EXPECT_EQ(chain(Fraction(1, 8)), "1/8+1/4~3/8+3/8~3/4+3/4");
}

TEST_F(Regroup, RestRunsMergeUpToAChordOrAGapRest)
{
    build(1, { Fraction(1, 1) }, {}, false);
    for (int i = 0; i < 3; ++i) {
        put(Fraction(i, 8), Fraction(1, 8));
    }
    put(Fraction(3, 8), Fraction(1, 8), { 60 });
    put(Fraction(1, 2), Fraction(1, 8));
    put(Fraction(5, 8), Fraction(1, 8));
    put(Fraction(3, 4), Fraction(1, 4), { 62 });
    // voice 2: a gap rest between two rest pairs
    put(Fraction(0, 1), Fraction(1, 8), {}, 1);
    put(Fraction(1, 8), Fraction(1, 8), {}, 1);
    // Without the gap rest as a barrier, the rests from 0 to 3/4 would form one run. Each pair
    // must merge into a quarter on its own side of it.
    static_cast<Rest*>(put(Fraction(1, 4), Fraction(1, 4), {}, 1))->setGap(true);
    put(Fraction(1, 2), Fraction(1, 8), {}, 1);
    put(Fraction(5, 8), Fraction(1, 8), {}, 1);
    put(Fraction(3, 4), Fraction(1, 4), { 72 }, 1);

    regroup(Fraction(0, 1), Fraction(1, 1));
    // Each call handles one track, so the second voice needs a call of its own.
    regroup(Fraction(0, 1), Fraction(1, 1), 1);
    EXPECT_EQ(voice(measure(0), 0), "0:R 3/8, 3/8:C 1/8, 1/2:R 1/4, 3/4:C 1/4");
    EXPECT_EQ(voice(measure(0), 1), "0:R 1/4, 1/4:R 1/4, 1/2:R 1/4, 3/4:C 1/4");
    // voice() writes a gap rest as a plain R, so the flag has to be checked separately.
    EXPECT_TRUE(static_cast<Rest*>(measure(0)->findChordRest(Fraction(1, 4), 1))->isGap());
}

TEST_F(Regroup, TupletsAreLeftAlone)
{
    build(1, { Fraction(1, 1) }, {}, false);
    Tuplet* t = triplet(DT::V_EIGHTH, Fraction(1, 4), Fraction(0, 1));
    std::vector<ChordRest*> in;
    for (int i = 0; i < 3; ++i) {
        // Chords stand 1/12 apart but are given the written length 1/8, as three eighths take the
        // time of two: 1/8 * 2/3 = 1/12.
        in.push_back(put(Fraction(i, 12), Fraction(1, 8), { 60 }));
        t->add(in.back());
    }
    tieChords(in[0], in[1]);
    tieChords(in[1], in[2]);
    put(Fraction(1, 4), Fraction(3, 4));
    regroup(Fraction(0, 1), Fraction(1, 1));
    for (int i = 0; i < 3; ++i) {
        // The tied chords have equal pitches and would be candidates for merging. Comparing
        // pointers shows that they weren't even replaced by equal ones.
        EXPECT_EQ(measure(0)->findChordRest(Fraction(i, 12), 0), in[size_t(i)]);
    }
}

}  // namespace tst_regroup
