/*
 * Builds small scores in memory, runs transposition commands on them and checks pitches,
 * spellings, key signatures and chord symbol roots. A test adds measures first, then keys, notes
 * and chord symbols, then sets the score's selection, because transpose() is given no elements and
 * works on what is selected. run() and command() make each call one undoable command, which lets
 * tests undo it or count the undo steps. Results are read back from the same element pointers, so
 * a test keeps the notes and harmonies it created.
 */
#include <gtest/gtest.h>

#include "instruments/channel.h"
#include "edit/cmdstate.h"
#include "marks/fretdiagram.h"
#include "text/harmony.h"
#include "instruments/instrument.h"
#include "text/instrumentchange.h"
#include "signatures/keysig.h"
#include "libcanzo/linkedscorefixture.h"
#include "edit/transpose.h"

namespace tst_scoretranspose {

using namespace CvTest;

using Mode = TransposeMode;
using Dir = TransposeDirection;

// Tonal pitch classes count in fifths, so a difference between two of them is an interval: D 16 to
// A 17 is a fifth, +2 a major second, +4 a major third and +7 a chromatic semitone. Expectations
// such as TPC_D + 2 (E) rely on this.
constexpr int TPC_D = 16;
constexpr int TPC_E_FLAT = 11;
constexpr int TPC_C_SHARP = 21;
constexpr int TPC_G_FLAT = 8;
constexpr int TPC_A = 17;

// Most helpers take positions in ticks: 480 to a quarter note and 1920 to a 4/4 measure, so 2400
// is the second beat of the second measure.
class ScoreTranspose : public LinkedScoreFixture
{
protected:
    // One staff of n empty 4/4 measures.
    void measures(int n, int staves = 1)
    {
        build(staves, {}, {}, false);
        for (int i = 0; i < n; ++i) {
            appendMeasure();
        }
        score->fixTicks();
    }

    // The chord is a quarter note with this one pitch. A track of VOICES is the first voice of the
    // second staff.
    Note* noteAt(int ticks, int pitch, int track = 0)
    {
        return putChord(score.get(), Fraction::fromTicks(ticks), track, DT::V_QUARTER, { pitch })->notes()[0];
    }

    // Without sc the symbol goes into the main score; a part score can be passed instead. A
    // measure must already exist at ticks, as the lookup result is used unchecked.
    Harmony* harmonyAt(int ticks, int rootTpc, Score* sc = nullptr, int track = 0)
    {
        Score* s = sc ? sc : score.get();
        Harmony* h = new Harmony(s);
        h->setTrack(track);
        h->setRootTpc(rootTpc);
        h->setBassTpc(TPC_INVALID);
        s->tick2measure(Fraction::fromTicks(ticks))->getSegment(SegmentType::ChordRest, Fraction::fromTicks(ticks))
            ->add(h);
        return h;
    }

    Segment* crSeg(int ticks) { return score->tick2segment(Fraction::fromTicks(ticks), true, SegmentType::ChordRest); }

    // The range from the chord/rest segment at ticks to the end, on staves [0, staves).
    void selectRange(int ticks, int staves = 1) { score->selection().setRange(crSeg(ticks), nullptr, 0, staves); }

    // Replaces the selection with single elements. Transposing a list differs from transposing a
    // range: keys stay, and linked copies of a chord symbol are not taken along.
    void selectList(std::initializer_list<Element*> l)
    {
        score->selection().deselectAll();
        for (Element* e : l) {
            score->selection().add(e);
        }
    }

    // The result is taken before the command ends, and the command ends normally even when
    // transpose() fails, so changes made before a failure stay in the score. The update mode is
    // set last, just before endCmd(), to override whatever update the transposition asked for.
    bool run(Mode mode, Dir dir, Key key, int interval, bool keys = true, bool chordNames = true)
    {
        score->startCmd();
        const bool ok = score->transpose(mode, dir, key, interval, keys, chordNames, false);
        score->cmdState()._setUpdateMode(UpdateMode::DoNothing);
        score->endCmd();
        return ok;
    }

    // The same bracket as run(), for score methods that are called directly instead of through
    // transpose().
    void command(const std::function<void()>& f)
    {
        score->startCmd();
        f();
        score->cmdState()._setUpdateMode(UpdateMode::DoNothing);
        score->endCmd();
    }

    // The key signature element on the staff at ticks, or null.
    KeySig* keySigAt(int ticks, int staffIdx = 0, Score* sc = nullptr)
    {
        // A signature sits in the slot of the staff's first voice. Null covers three cases: no key
        // signature segment at the tick, an empty slot for this staff, or another element in it.
        Score* s = sc ? sc : score.get();
        Segment* seg = s->tick2segment(Fraction::fromTicks(ticks), true, SegmentType::KeySig);
        Element* e = seg ? seg->element(staffIdx * VOICES) : nullptr;
        return e && e->type() == ElementType::KEY_SIG ? static_cast<KeySig*>(e) : nullptr;
    }

    // Reads the staff's key list, not an element, so it gives C where no signature exists and
    // keySigAt() returns null. Tests check both to see that list and elements agree.
    Key staffKey(int ticks, int staffIdx = 0) { return score->staff(staffIdx)->keySigEvent(Fraction::fromTicks(ticks)).key(); }
};

TEST_F(ScoreTranspose, ToAKeyPicksTheIntervalByDirection)
{
    struct Case {
        const char* name;
        Key from, to;
        Dir dir;
        int pitch, tpc;          // a note spelled as the tonic of `from`
        int newPitch, newTpc;
    };
    // Closest takes the shorter way: C to A is 9 semitones up but 3 down, so 60 becomes 57. With
    // equal keys, up and down mean a whole octave, 62 to 74 or 50.
    const Case cases[] = {
        { "C to E flat up", Key::C, Key::E_B, Dir::UP, 60, TPC_C, 63, TPC_E_FLAT },
        { "C to E flat closest", Key::C, Key::E_B, Dir::CLOSEST, 60, TPC_C, 63, TPC_E_FLAT },
        { "C to E flat down", Key::C, Key::E_B, Dir::DOWN, 60, TPC_C, 51, TPC_E_FLAT },
        { "C to A closest goes down", Key::C, Key::A, Dir::CLOSEST, 60, TPC_C, 57, TPC_A },
        { "C sharp to G flat up", Key::C_S, Key::G_B, Dir::UP, 61, TPC_C_SHARP, 66, TPC_G_FLAT },
        { "same key up is an octave", Key::D, Key::D, Dir::UP, 62, TPC_D, 74, TPC_D },
        { "same key down is an octave", Key::D, Key::D, Dir::DOWN, 62, TPC_D, 50, TPC_D },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already called SetUp() once for the test; calling it again starts each
        // case from a fresh score.
        SetUp();
        measures(1);
        if (c.from != Key::C) {
            putKey(score.get(), Fraction(0, 1), 0, c.from);
        }
        Note* n = noteAt(0, c.pitch);
        // Pitch 61 could be C sharp or D flat, so the spelling is fixed by hand. The expected new
        // spelling depends on where the note starts, not just on its pitch.
        n->setTpc1(c.tpc);
        n->setTpc2(c.tpc);
        selectRange(0);
        EXPECT_TRUE(run(Mode::TO_KEY, c.dir, c.to, 0));
        EXPECT_EQ(n->pitch(), c.newPitch);
        EXPECT_EQ(n->tpc1(), c.newTpc);
        ASSERT_NE(keySigAt(0), nullptr) << "a staff without a key signature gets one";
        EXPECT_EQ(keySigAt(0)->key(), c.to);
        undo();
        EXPECT_EQ(n->pitch(), c.pitch);
        EXPECT_EQ(staffKey(0), c.from);
    }
}

TEST_F(ScoreTranspose, ToTheSameKeyClosestChangesNothing)
{
    measures(1);
    putKey(score.get(), Fraction(0, 1), 0, Key::D);
    Note* n = noteAt(0, 62);
    selectRange(0);
    // Closest between equal keys is no movement at all, unlike up or down. It still counts as
    // success, and the empty command leaves no undo step.
    EXPECT_TRUE(run(Mode::TO_KEY, Dir::CLOSEST, Key::D, 0));
    EXPECT_EQ(n->pitch(), 62);
    EXPECT_EQ(score->undoStack()->count(), 0);
}

TEST_F(ScoreTranspose, CurrentKeyOfATransposingStaffIsItsConcertKey)
{
    measures(1);
    // One step and two semitones down: the instrument sounds a major second below what is written.
    // With concert pitch off, the signature holds the written key. Had written D been taken as the
    // current key, going up to E flat would move the note one semitone to 61 instead of three to
    // 63.
    score->parts()[0]->instrument()->setTranspose(Interval(-1, -2));
    score->style().set(Sid::concertPitch, false);
    putKey(score.get(), Fraction(0, 1), 0, Key::D);  // written D, concert C
    Note* n = noteAt(0, 60);
    selectRange(0);
    EXPECT_TRUE(run(Mode::TO_KEY, Dir::UP, Key::E_B, 0));
    EXPECT_EQ(n->pitch(), 63) << "C to E flat: a minor third";
    EXPECT_EQ(keySigAt(0)->key(), Key::F) << "written key of concert E flat";
}

TEST_F(ScoreTranspose, ByAnOctaveLeavesKeysAndChordSymbols)
{
    measures(1);
    putKey(score.get(), Fraction(0, 1), 0, Key::D);
    Note* n = noteAt(0, 62);
    Harmony* h = harmonyAt(0, TPC_D);
    selectRange(0);
    // The interval is an index, not a number of semitones: 25 is the octave, 4 a major second and
    // 8 a major third.
    EXPECT_TRUE(run(Mode::BY_INTERVAL, Dir::DOWN, Key::C, 25));
    EXPECT_EQ(n->pitch(), 50);
    EXPECT_EQ(n->tpc1(), TPC_D);
    EXPECT_EQ(keySigAt(0)->key(), Key::D);
    EXPECT_EQ(h->rootTpc(), TPC_D);

    // a major second moves both
    EXPECT_TRUE(run(Mode::BY_INTERVAL, Dir::UP, Key::C, 4));
    EXPECT_EQ(keySigAt(0)->key(), Key::E);
    EXPECT_EQ(h->rootTpc(), TPC_D + 2);
}

TEST_F(ScoreTranspose, OutOfRangeOptionsFailAndChangeNothing)
{
    struct Case {
        Mode mode;
        Key key;
        int interval;
    };
    // Each case is just past a limit: 25 is the last interval index, and keys run from seven flats
    // (-7) to seven sharps (7). One score serves all cases, since a refused call must leave it
    // untouched.
    const Case cases[] = {
        { Mode::BY_INTERVAL, Key::C, 26 },
        { Mode::BY_INTERVAL, Key::C, -1 },
        { Mode::TO_KEY, Key(8), 0 },
        { Mode::TO_KEY, Key(-8), 0 },
    };
    measures(1);
    Note* n = noteAt(0, 62);
    selectRange(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interval);
        EXPECT_FALSE(run(c.mode, Dir::UP, c.key, c.interval));
        EXPECT_EQ(n->pitch(), 62);
        EXPECT_EQ(keySigAt(0), nullptr);
        EXPECT_EQ(score->undoStack()->count(), 0);
    }
    score->selection().deselectAll();
    // Interval 4 is valid, so the failure comes from the empty selection alone.
    EXPECT_FALSE(run(Mode::BY_INTERVAL, Dir::UP, Key::C, 4)) << "nothing selected";
}

TEST_F(ScoreTranspose, APitchOutOfRangeStopsTheRange)
{
    measures(1);
    Note* low = noteAt(0, 60);
    Note* high = noteAt(480, 125);
    Note* after = noteAt(960, 60);
    selectRange(0);
    // A major third takes 125 to 129, above the highest MIDI pitch of 127. Notes are handled in
    // time order, so the first is already at 64 and the third is never reached. Unlike bad
    // options, which are refused before any change, this failure leaves a partly transposed range.
    EXPECT_FALSE(run(Mode::BY_INTERVAL, Dir::UP, Key::C, 8));
    EXPECT_EQ(low->pitch(), 64) << "what was done stays";
    EXPECT_EQ(high->pitch(), 125);
    EXPECT_EQ(after->pitch(), 60);
}

TEST_F(ScoreTranspose, RangeReachesTheMeasureKeyOnlyFromItsFirstChord)
{
    // D at 0, A at measure 2, B flat at measure 3; up a major second
    struct Case {
        const char* name;
        int start;
        std::vector<Key> keys;
    };
    // Up a major second, D becomes E, A becomes B and B flat becomes C. A start at 2400 lies after
    // the first chord of measure 2, so that measure's A stays while the B flat of measure 3 still
    // moves.
    const Case cases[] = {
        { "from the first chord of measure 2", 1920, { Key::D, Key::B, Key::C } },
        { "from the second beat of measure 1", 480, { Key::D, Key::B, Key::C } },
        { "from the first chord of measure 1", 0, { Key::E, Key::B, Key::C } },
        { "from the second beat of measure 2", 2400, { Key::D, Key::A, Key::C } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        measures(3);
        putKey(score.get(), Fraction(0, 1), 0, Key::D);
        putKey(score.get(), Fraction(1, 1), 0, Key::A);
        putKey(score.get(), Fraction(2, 1), 0, Key::B_B);
        // A chord on every beat gives crSeg() a chord/rest segment to find at each start tick used
        // above.
        for (int t = 0; t < 3 * 1920; t += 480) {
            noteAt(t, 62);
        }
        selectRange(c.start);
        EXPECT_TRUE(run(Mode::BY_INTERVAL, Dir::UP, Key::C, 4));
        EXPECT_EQ(std::vector<Key>({ staffKey(0), staffKey(1920), staffKey(3840) }), c.keys);
    }
}

TEST_F(ScoreTranspose, PercussionAndLinkedStavesAreTransposedOnce)
{
    measures(1, 2);
    // The link is made at three levels: staff, chord and note. Both staves are in the range, so a
    // note handled once for itself and once through its link would end at 64 instead of 62.
    score->staff(1)->linkTo(score->staff(0));
    Note* n = noteAt(0, 60);
    Note* copy = noteAt(0, 60, VOICES);
    copy->chord()->linkTo(n->chord());
    copy->linkTo(n);
    selectRange(0, 2);
    EXPECT_TRUE(run(Mode::BY_INTERVAL, Dir::UP, Key::C, 4));
    EXPECT_EQ(n->pitch(), 62);
    EXPECT_EQ(copy->pitch(), 62) << "moved once, through its link";
}

TEST_F(ScoreTranspose, ChordSymbolsInListsAndRanges)
{
    measures(1);
    Score* ps = addPartScore({ 0 }, false);
    putKey(score.get(), Fraction(0, 1), 0, Key::D);
    Note* n = noteAt(0, 62);
    Harmony* h = harmonyAt(0, TPC_D);
    Harmony* partCopy = harmonyAt(0, TPC_D, ps);
    partCopy->linkTo(h);

    // a list: only the selected copy, no key
    selectList({ n, h });
    EXPECT_TRUE(run(Mode::BY_INTERVAL, Dir::UP, Key::C, 4));
    EXPECT_EQ(n->pitch(), 64);
    EXPECT_EQ(h->rootTpc(), TPC_D + 2);
    EXPECT_EQ(partCopy->rootTpc(), TPC_D);
    EXPECT_EQ(keySigAt(0)->key(), Key::D);

    // a range: every copy
    selectRange(0);
    EXPECT_TRUE(run(Mode::BY_INTERVAL, Dir::DOWN, Key::C, 4));
    EXPECT_EQ(n->pitch(), 62);
    EXPECT_EQ(h->rootTpc(), TPC_D);
    EXPECT_EQ(partCopy->rootTpc(), TPC_D - 2);
    EXPECT_EQ(keySigAt(0)->key(), Key::C);
}

TEST_F(ScoreTranspose, ChordSymbolOfAFretDiagramMovesWithARangeAndWhenSelected)
{
    measures(2);
    putKey(score.get(), Fraction(0, 1), 0, Key::D);
    noteAt(0, 62);
    noteAt(1920, 62);
    // The chord symbol is added to the diagram and not to the segment, so a search through the
    // segment's own elements alone would miss it. The symbol is returned, not the diagram.
    auto diagramAt = [this](int ticks) {
        FretDiagram* fd = new FretDiagram(score.get());
        fd->setTrack(0);
        crSeg(ticks)->add(fd);
        Harmony* h = new Harmony(score.get());
        h->setRootTpc(TPC_D);
        h->setBassTpc(TPC_INVALID);
        fd->add(h);
        return h;
    };
    Harmony* h = diagramAt(0);
    Harmony* outside = diagramAt(1920);
    Harmony* own = harmonyAt(0, TPC_D);

    // the first measure as a range: its chord symbols, the diagram's with them
    score->selection().setRange(crSeg(0), crSeg(1920), 0, 1);
    EXPECT_TRUE(run(Mode::BY_INTERVAL, Dir::UP, Key::C, 4));
    EXPECT_EQ(h->rootTpc(), TPC_D + 2);
    EXPECT_EQ(own->rootTpc(), TPC_D + 2);
    EXPECT_EQ(outside->rootTpc(), TPC_D);
    // a step down in the key the range now has, E major: D sharp
    EXPECT_TRUE(run(Mode::DIATONICALLY, Dir::DOWN, Key::C, 1));
    EXPECT_EQ(staffKey(0), Key::E);
    EXPECT_EQ(h->rootTpc(), TPC_D + 7);
    EXPECT_EQ(own->rootTpc(), TPC_D + 7);
    // undone with the command
    score->undoRedo(true, nullptr);
    EXPECT_EQ(h->rootTpc(), TPC_D + 2);

    selectList({ outside });
    EXPECT_TRUE(run(Mode::BY_INTERVAL, Dir::UP, Key::C, 4));
    EXPECT_EQ(outside->rootTpc(), TPC_D + 2);
    EXPECT_EQ(h->rootTpc(), TPC_D + 2);
}

TEST_F(ScoreTranspose, DiatonicStepsFollowTheKey)
{
    measures(1);
    putKey(score.get(), Fraction(0, 1), 0, Key::D);
    Note* n = noteAt(0, 62);
    Harmony* h = harmonyAt(0, TPC_D);
    selectRange(0);
    EXPECT_TRUE(run(Mode::DIATONICALLY, Dir::UP, Key::C, 2));
    EXPECT_EQ(n->pitch(), 66) << "D up two steps in D major is F sharp";
    EXPECT_EQ(h->rootTpc(), TPC_D + 4);
    EXPECT_EQ(keySigAt(0)->key(), Key::D);

    command([this] { score->transposeDiatonicAlterations(Dir::DOWN); });
    EXPECT_EQ(n->pitch(), 64);
    command([this] { score->transposeSemitone(1); });
    EXPECT_EQ(n->pitch(), 65);
    EXPECT_TRUE(score->selectionChanged());
}

TEST_F(ScoreTranspose, KeysOfAStaffRange)
{
    struct Case {
        const char* name;
        Key initial;            // C: no key signature
        Interval by;
        Key result;             // C: no key signature left
    };
    // The key moves by the fifths in the interval: a major third down takes four sharps from E and
    // leaves none, and a minor third up adds three flats to C. Each interval gives scale steps
    // first, then semitones.
    const Case cases[] = {
        { "E down a major third goes", Key::E, { -2, -4 }, Key::C },
        { "none up a minor third gets E flat", Key::C, { 2, 3 }, Key::E_B },
        { "G up a fifth", Key::G, { 4, 7 }, Key::D },
        { "none by an octave stays none", Key::C, { 7, 12 }, Key::C },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        measures(2);
        noteAt(0, 60);
        if (c.initial != Key::C) {
            putKey(score.get(), Fraction(0, 1), 0, c.initial);
        }
        // With -1 for both ticks, the key at the very start of the score is reached too.
        command([&] { score->transposeKeys(0, 1, Fraction(-1, 1), Fraction(-1, 1), c.by); });
        EXPECT_EQ(staffKey(0), c.result);
        KeySig* ks = keySigAt(0);
        if (c.result == Key::C) {
            EXPECT_EQ(ks, nullptr);
            EXPECT_EQ(score->firstMeasure()->first(SegmentType::KeySig), nullptr) << "the empty segment goes";
        } else {
            ASSERT_NE(ks, nullptr);
            EXPECT_EQ(ks->key(), c.result);
            if (c.initial == Key::C) {
                EXPECT_TRUE(ks->segment()->header()) << "a new one heads the first measure";
            }
        }
        // Undo has to bring back a removed signature and take away a created one, so both the key
        // list and the element are checked.
        undo();
        EXPECT_EQ(staffKey(0), c.initial);
        EXPECT_EQ(keySigAt(0) != nullptr, c.initial != Key::C);
    }
}

TEST_F(ScoreTranspose, KeysFromALaterTickAndUpToAnEnd)
{
    measures(3);
    putKey(score.get(), Fraction(0, 1), 0, Key::G);
    putKey(score.get(), Fraction(1, 1), 0, Key::D);
    putKey(score.get(), Fraction(2, 1), 0, Key::A);
    // The start tick is included and the end tick is not: D at measure 2 becomes E, while A
    // exactly at the end stays.
    command([this] { score->transposeKeys(0, 1, Fraction(1, 1), Fraction(2, 1), Interval(1, 2)); });
    EXPECT_EQ(staffKey(0), Key::G);
    EXPECT_EQ(staffKey(1920), Key::E);
    EXPECT_EQ(staffKey(3840), Key::A);
}

TEST_F(ScoreTranspose, BFlatInstrumentChangedToARespellsWrittenNotesAndChordSymbols)
{
    measures(2);
    score->style().set(Sid::concertPitch, false);
    Part* part = score->parts()[0];
    part->instrument()->setTranspose(Interval(-1, -2));
    Note* before = noteAt(0, 60);
    Note* after = noteAt(1920, 60);
    // tpc1 is the concert spelling and tpc2 the written one. Concert C is written D for an
    // instrument sounding a major second lower.
    for (Note* n : { before, after }) {
        n->setTpc1(TPC_C);
        n->setTpc2(TPC_D);
    }
    Harmony* h = harmonyAt(1920, TPC_D);  // written D: concert C on the B flat instrument

    Instrument inA(*part->instrument());
    // This instrument sounds a minor third below the written note, so concert C is now written E
    // flat. Only what follows the change is respelled: the note in the first measure keeps its
    // written D.
    inA.setTranspose(Interval(-2, -3));
    Channel* sound = new Channel;
    sound->setProgram(71);
    inA.appendChannel(sound);
    InstrumentChange* ic = new InstrumentChange(inA, score.get());
    ic->setTrack(0);
    // The parent segment sets where the change takes effect, so it must be set before the element
    // is added. The note placed at 1920 has already created that segment.
    ic->setParent(crSeg(1920));
    command([&] { score->undoAddElement(ic); });
    EXPECT_EQ(before->tpc2(), TPC_D);
    EXPECT_EQ(after->tpc2(), TPC_E_FLAT) << "concert C written E flat in A";
    EXPECT_EQ(after->tpc1(), TPC_C);
    EXPECT_EQ(h->rootTpc(), TPC_E_FLAT) << "a semitone up";
    undo();
    EXPECT_EQ(after->tpc2(), TPC_D);
    EXPECT_EQ(h->rootTpc(), TPC_D);
}

}  // namespace tst_scoretranspose
