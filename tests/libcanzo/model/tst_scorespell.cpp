/*
 * Checks how notes are spelled and how keys, notes and chord symbols change between written and
 * concert pitch. Each test builds its score in memory: parts first, then measures, then chords or
 * keys at a position in them. The spelling tests plant a wrong spelling and expect spell() to
 * replace it just where it was asked to. The concert pitch tests use a part transposed by
 * Interval(-1, -2), a whole tone down, so a written D stands for C. Commands run between begin()
 * and end(), which makes each one a single undo step.
 */
#include <gtest/gtest.h>

#include "text/harmony.h"
#include "instruments/instrument.h"
#include "libcanzo/scorecontent.h"
#include "libcanzo/scorefixture.h"

namespace tst_scorespell {

using namespace CvTest;

// B sharp sounds like C, so a note of pitch 60 can carry it. The numbers count in fifths: C is 14,
// and twelve fifths up give 14 + 12 = 26.
constexpr int TPC_B_SHARP = 26;

class ScoreSpell : public ScoreFixture
{
protected:
    // idx must be less than the number of notes in the chord.
    Note* note(Chord* c, int idx = 0) { return c->notes()[size_t(idx)]; }
};

// The end segment is exclusive. Of twelve quarters in three measures the range runs from note 1 to
// note 10, so notes 1 to 9 become C while 0, 10 and 11 keep B sharp. It crosses two barlines, so
// spell() must go on from measure to measure.
TEST_F(ScoreSpell, RangeReachesTheEndSegmentAcrossMeasures)
{
    addPart(1);
    appendMeasure();
    appendMeasure();
    appendMeasure();
    std::vector<Note*> notes;
    for (int i = 0; i < 12; ++i) {
        Chord* c = putChord(score.get(), Fraction(i, 4), 0, DT::V_QUARTER, { 60 });
        note(c)->setTpc1(TPC_B_SHARP);
        notes.push_back(note(c));
    }
    Segment* start = notes[1]->chord()->segment();
    Segment* end = notes[10]->chord()->segment();
    score->spell(0, 1, start, end);
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(notes[size_t(i)]->tpc1(), (i >= 1 && i < 10) ? int(TPC_C) : TPC_B_SHARP);
    }
    score->spell(0, 1, start, start);  // an empty range changes nothing
    score->spell(0, 1, nullptr, end);
    // Note 0 lies before end, so it would have become C if a null start meant the beginning of the
    // score.
    EXPECT_EQ(notes[0]->tpc1(), TPC_B_SHARP);

    score->spell();
    for (Note* n : notes) {
        EXPECT_EQ(n->tpc1(), TPC_C);
    }
}

// The search goes to the next lower note of the chord, then to the top note of the nearest lower
// track in the same segment, then to an earlier segment. From lower in track 4, tracks 3 and 2 are
// empty and track 1 holds upper2, so its top note 59 is found.
TEST_F(ScoreSpell, PrevNoteLooksUpwardsAndBackwards)
{
    addPart(1);
    addPart(1);
    appendMeasure();
    Chord* first = putChord(score.get(), Fraction(0, 1), 0, DT::V_QUARTER, { 60, 64 });
    Chord* upper1 = putChord(score.get(), Fraction(1, 4), 0, DT::V_QUARTER, { 67, 72 });
    Chord* upper2 = putChord(score.get(), Fraction(1, 4), 1, DT::V_QUARTER, { 55, 59 });
    Chord* lower = putChord(score.get(), Fraction(1, 4), VOICES, DT::V_QUARTER, { 48, 52 });
    EXPECT_EQ(prevNote(note(lower, 1)), note(lower, 0));
    EXPECT_EQ(prevNote(note(lower)), upper2->upNote());  // highest voice of staff 1 that has a chord
    EXPECT_EQ(prevNote(note(upper2)), upper1->upNote());
    EXPECT_EQ(prevNote(note(upper1)), first->upNote());
    EXPECT_EQ(prevNote(note(first)), note(first));  // nothing before it
}

TEST_F(ScoreSpell, OneNoteFromItsWindow)
{
    addPart(1);
    appendMeasure();
    Chord* c = putChord(score.get(), Fraction(0, 1), 0, DT::V_QUARTER, { 60 });
    putChord(score.get(), Fraction(1, 4), 0, DT::V_QUARTER, { 64 });
    putChord(score.get(), Fraction(2, 4), 0, DT::V_QUARTER, { 67 });
    // Both spellings are set, because tpc() returns tpc1 or tpc2 depending on the concert pitch
    // setting.
    note(c)->setTpc1(TPC_B_SHARP);
    note(c)->setTpc2(TPC_B_SHARP);
    score->spell(note(c));
    EXPECT_EQ(note(c)->tpc(), TPC_C);
}

TEST_F(ScoreSpell, KeyOfTheScore)
{
    Part* atonal = addPart(1);
    Part* clarinet = addPart(1);
    appendMeasure();
    clarinet->instrument()->setTranspose(Interval(-1, -2));
    KeySigEvent none;
    none.setKey(Key::G);
    none.setMode(KeyMode::NONE);
    // Staff 0 has the key G but the mode NONE, so keysig() passes over it and takes the key of
    // staff 1.
    score->staff(0)->setKey(Fraction(0, 1), none);
    putKey(score.get(), Fraction(0, 1), 1, Key::D);
    score->style().set(Sid::concertPitch, false);
    EXPECT_EQ(score->keysig(), Key::C);  // D transposed down a whole tone
    score->style().set(Sid::concertPitch, true);
    EXPECT_EQ(score->keysig(), Key::D);

    KeySigEvent custom;
    custom.setKey(Key::D);
    custom.setCustom(true);
    score->staff(1)->setKey(Fraction(0, 1), custom);
    // A custom key is passed over as well. No staff is left to give a key, and the result falls
    // back to C.
    EXPECT_EQ(score->keysig(), Key::C);
    EXPECT_NE(atonal, nullptr);
}

TEST_F(ScoreSpell, ConcertPitchRoundTrip)
{
    Part* flute = addPart(1);
    Part* clarinet = addPart(1);
    appendMeasure();
    clarinet->instrument()->setTranspose(Interval(-1, -2));
    score->style().set(Sid::concertPitch, false);
    KeySig* fluteKey = putKey(score.get(), Fraction(0, 1), 0, Key::C);
    KeySig* clarinetKey = putKey(score.get(), Fraction(0, 1), 1, Key::D);
    Note* n = note(putChord(score.get(), Fraction(0, 1), VOICES, DT::V_QUARTER, { 60 }));
    const int written = n->tpc();
    EXPECT_EQ(written, n->tpc2());
    // D/A over the clarinet, D over the flute
    Segment* crs = score->firstMeasure()->first(SegmentType::ChordRest);
    auto chordSymbol = [&](int track, int bass) {
        Harmony* h = new Harmony(score.get());
        h->setTrack(track);
        // 16 is D and 17 is A. Going down a whole tone takes two fifths off, so the clarinet's D/A
        // becomes 14 and 15, which is C/G.
        h->setRootTpc(16);
        h->setBassTpc(bass);
        crs->add(h);
        return h;
    };
    Harmony* clarinetChord = chordSymbol(VOICES, 17);
    Harmony* fluteChord = chordSymbol(0, TPC_INVALID);

    begin();
    score->cmdConcertPitchChanged(true);
    end();
    EXPECT_TRUE(score->styleB(Sid::concertPitch));
    // The key signature has left the score, but the undo step keeps it alive, so it can still be
    // asked for its segment.
    Segment* keys = clarinetKey->segment();
    EXPECT_EQ(keys->element(VOICES), nullptr) << "C major at the start needs no key signature";
    EXPECT_EQ(score->staff(1)->keySigEvent(Fraction(0, 1)).key(), Key::C);
    EXPECT_EQ(fluteKey->key(), Key::C);
    EXPECT_EQ(n->tpc(), n->tpc1());
    EXPECT_EQ(clarinetChord->rootTpc(), 14);
    EXPECT_EQ(clarinetChord->bassTpc(), 15);
    EXPECT_EQ(fluteChord->rootTpc(), 16);
    EXPECT_EQ(fluteChord->bassTpc(), TPC_INVALID);

    begin();
    score->cmdConcertPitchChanged(false);
    end();
    EXPECT_FALSE(score->styleB(Sid::concertPitch));
    ASSERT_NE(keys->element(VOICES), nullptr) << "created again";
    EXPECT_EQ(static_cast<KeySig*>(keys->element(VOICES))->key(), Key::D);
    EXPECT_EQ(score->staff(1)->keySigEvent(Fraction(0, 1)).key(), Key::D);
    EXPECT_EQ(n->tpc(), written);
    EXPECT_EQ(clarinetChord->rootTpc(), 16);
    EXPECT_EQ(clarinetChord->bassTpc(), 17);

    // The first undo takes back the return to written pitch, the second the switch to concert
    // pitch. The second brings back the original KeySig object, not a copy.
    score->undoStack()->undo();
    EXPECT_EQ(keys->element(VOICES), nullptr);
    score->undoStack()->undo();
    EXPECT_EQ(keys->element(VOICES), clarinetKey);
    EXPECT_EQ(clarinetKey->key(), Key::D);
    EXPECT_EQ(clarinetChord->rootTpc(), 16);
    EXPECT_FALSE(score->styleB(Sid::concertPitch));
    EXPECT_NE(flute, nullptr);
}

TEST_F(ScoreSpell, ConcertPitchInstrumentsOnlyChangeTheStyle)
{
    addPart(1);
    appendMeasure();
    score->style().set(Sid::concertPitch, false);
    KeySig* ks = putKey(score.get(), Fraction(0, 1), 0, Key::E);
    begin();
    score->cmdConcertPitchChanged(true);
    end();
    EXPECT_TRUE(score->styleB(Sid::concertPitch));
    EXPECT_EQ(ks->key(), Key::E);
    ASSERT_EQ(score->undoStack()->count(), 1);
    // The style change is the only child command: with no transposing instrument, no key or note
    // is touched.
    EXPECT_EQ(score->undoStack()->command(0)->childCount(), 1);
}

TEST_F(ScoreSpell, AdjustKeySigsWritesWrittenKeys)
{
    addPart(1);
    Part* clarinet = addPart(1);
    appendMeasure();
    appendMeasure();
    clarinet->instrument()->setTranspose(Interval(-1, -2));
    score->style().set(Sid::concertPitch, false);
    // The list holds concert keys. Tick 1920 is the start of the second 4/4 measure (4 * 480), and
    // the clarinet's written keys lie a whole tone higher: C becomes D and F becomes G.
    KeyList km;
    KeySigEvent ev;
    ev.setKey(Key::C);
    km.setKey(0, ev);
    ev.setKey(Key::F);
    km.setKey(1920, ev);
    score->adjustKeySigs(0, 2, km);
    struct Case {
        int staff;
        int tick;
        Key key;
    };
    const Case cases[] = { { 0, 0, Key::C }, { 0, 1920, Key::F }, { 1, 0, Key::D }, { 1, 1920, Key::G } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tick);
        const Fraction tick = Fraction::fromTicks(c.tick);
        Segment* s = score->tick2measure(tick)->findSegment(SegmentType::KeySig, tick);
        KeySig* ks = s ? static_cast<KeySig*>(s->element(c.staff * VOICES)) : nullptr;
        if (c.tick == 0 && c.key == Key::C) {
            // a plain C major at the start needs no key signature
            EXPECT_FALSE(ks);
        } else {
            ASSERT_TRUE(ks);
            EXPECT_EQ(ks->key(), c.key);
        }
        // The staff's key list must have the key even where no key signature element was made.
        EXPECT_EQ(score->staff(c.staff)->keySigEvent(tick).key(), c.key);
    }
}

}  // namespace tst_scorespell
