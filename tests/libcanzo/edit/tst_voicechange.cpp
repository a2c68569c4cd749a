/*
 * Checks two edits on a one-measure score: moving selected notes to another voice and splitting a
 * staff at a pitch. Each test places chords and rests by hand, runs the edit, and looks up the
 * result by tick and track. Tracks are numbered through the staves, so voice 1 of the second staff
 * is track VOICES. The voice tests select notes before calling changeVoice, whose argument counts
 * voices from 0, while the split tests wrap splitStaff in begin and end. Some tests also undo the
 * edit and check that the old state is back.
 */
#include <gtest/gtest.h>

#include "signatures/clef.h"
#include "model/excerpt.h"
#include "libcanzo/scorecontent.h"
#include "libcanzo/scorefixture.h"
#include "spanners/tie.h"

namespace tst_voicechange {

using namespace CvTest;

class VoiceChange : public ScoreFixture
{
protected:
    void SetUp() override
    {
        ScoreFixture::SetUp();
        part = addPart(1);
        appendMeasure();
    }

    // Null has two causes: no chord-rest segment at the tick, or a segment that holds nothing on
    // this track. Only the first measure is searched.
    Element* at(const Fraction& tick, int track)
    {
        Segment* s = score->firstMeasure()->findSegment(SegmentType::ChordRest, tick);
        return s ? s->element(track) : nullptr;
    }

    // Adds up the lengths of what stands on the track. Stretches without an element add nothing,
    // so a voice with a hole comes out shorter than the measure.
    Fraction voiceLength(int track)
    {
        Fraction len;
        for (Segment* s = score->firstMeasure()->first(SegmentType::ChordRest); s;
             s = s->next(SegmentType::ChordRest)) {
            if (Element* e = s->element(track)) {
                len += static_cast<ChordRest*>(e)->actualTicks();
            }
        }
        return len;
    }

    // The type is tested before the cast, so null or a chord gives false instead of being read as
    // a rest.
    static bool isRest(Element* e, DT d)
    {
        return e && e->type() == ElementType::REST && static_cast<Rest*>(e)->durationType() == TDuration(d);
    }

    Part* part = nullptr;
};

TEST_F(VoiceChange, OnlyNoteReplacesARestOfTheSameLength)
{
    Chord* c = putChord(score.get(), Fraction(0, 1), 0, DT::V_QUARTER, { 60 });
    putRest(score.get(), Fraction(0, 1), 1, DT::V_QUARTER);
    Chord* grace = new Chord(score.get());
    grace->setNoteType(NoteType::APPOGGIATURA);
    grace->setDurationType(DT::V_EIGHTH);
    grace->setTrack(0);
    grace->setParent(c);
    Note* gn = new Note(score.get());
    gn->setPitch(62);
    grace->add(gn);
    c->add(grace);
    // Only the main note is selected; the grace note has to follow its chord without being
    // selected.
    score->select(c->notes()[0], SelectType::ADD, 0);

    score->changeVoice(1);
    EXPECT_TRUE(isRest(at(Fraction(0, 1), 0), DT::V_QUARTER));
    Element* e = at(Fraction(0, 1), 1);
    ASSERT_TRUE(e && e->type() == ElementType::CHORD);
    Chord* moved = static_cast<Chord*>(e);
    ASSERT_EQ(moved->notes().size(), 1u);
    EXPECT_EQ(moved->notes()[0]->pitch(), 60);
    EXPECT_EQ(moved->durationType(), TDuration(DT::V_QUARTER));
    EXPECT_EQ(moved->graceNotes().size(), 1u);
    EXPECT_EQ(score->selection().elements().size(), 1);
    EXPECT_EQ(score->selection().elements().value(0), moved->notes()[0]);

    score->undoStack()->undo();
    // Compares pointers: undo must bring back the very chord c, not an equal copy.
    EXPECT_EQ(at(Fraction(0, 1), 0), c);
    EXPECT_TRUE(isRest(at(Fraction(0, 1), 1), DT::V_QUARTER));
}

TEST_F(VoiceChange, OneNoteOfAChordGoesIntoAnEmptyVoice)
{
    Chord* c = putChord(score.get(), Fraction(1, 4), 0, DT::V_QUARTER, { 60, 64, 67 });
    putRest(score.get(), Fraction(0, 1), 0, DT::V_QUARTER);
    putRest(score.get(), Fraction(2, 4), 0, DT::V_HALF);
    Note* middle = c->notes()[1];
    ASSERT_EQ(middle->pitch(), 64);
    score->select(middle, SelectType::ADD, 0);

    score->changeVoice(1);
    EXPECT_EQ(c->notes().size(), 2u);
    Element* e = at(Fraction(1, 4), 1);
    ASSERT_TRUE(e && e->type() == ElementType::CHORD);
    EXPECT_EQ(static_cast<Chord*>(e)->notes()[0]->pitch(), 64);
    // The lengths must fill the 4/4 measure: 1/4 before the chord, 1/4 for the chord and 2/4 after
    // it make 1/1. How the rests are divided is left open.
    EXPECT_EQ(voiceLength(1), Fraction(1, 1));  // the rest of voice 2 is rests
    EXPECT_TRUE(at(Fraction(0, 1), 1) && at(Fraction(0, 1), 1)->type() == ElementType::REST);
}

TEST_F(VoiceChange, GraceNotesAndFullVoicesStay)
{
    Chord* c = putChord(score.get(), Fraction(0, 1), 0, DT::V_HALF, { 60 });
    // The half chord would cover 0 to 1/2 in voice 2, and this chord at 1/4 lies inside that span.
    putChord(score.get(), Fraction(1, 4), 1, DT::V_QUARTER, { 72 });  // no room in voice 2
    Chord* grace = new Chord(score.get());
    grace->setNoteType(NoteType::ACCIACCATURA);
    grace->setTrack(0);
    grace->setParent(c);
    Note* gn = new Note(score.get());
    gn->setPitch(62);
    grace->add(gn);
    c->add(grace);
    score->select(gn, SelectType::ADD, 0);
    score->select(c->notes()[0], SelectType::ADD, 0);

    score->changeVoice(1);
    EXPECT_EQ(at(Fraction(0, 1), 0), c);
    EXPECT_EQ(c->notes().size(), 1u);
    EXPECT_EQ(grace->notes().size(), 1u);
    EXPECT_EQ(at(Fraction(0, 1), 1), nullptr);
}

// In a part score a note whose destination track is not mapped is skipped,
// and the notes after it are still moved.
TEST_F(VoiceChange, UnmappedTrackSkipsOnlyThatNote)
{
    addPart(1);
    // The measure was appended while the score had one staff, so it needs its data for staff 1
    // before anything is put there.
    score->firstMeasure()->createStaves(1);
    Chord* lower = putChord(score.get(), Fraction(0, 1), VOICES, DT::V_QUARTER, { 48 });
    putRest(score.get(), Fraction(0, 1), VOICES + 1, DT::V_QUARTER);
    Chord* upper = putChord(score.get(), Fraction(0, 1), 0, DT::V_QUARTER, { 60 });
    putRest(score.get(), Fraction(0, 1), 1, DT::V_QUARTER);
    Excerpt ex(score.get());
    QMultiMap<int, int> tracks;
    for (int t = 0; t < VOICES; ++t) {
        tracks.insert(t, t);
    }
    // Staff 1 maps only its first voice. Moving lower would need track VOICES + 1, which has no
    // entry, while upper goes from track 0 to the mapped track 1.
    tracks.insert(VOICES, VOICES);
    ex.setTracks(tracks);
    score->setExcerpt(&ex);
    score->select(lower->notes()[0], SelectType::ADD, 0);
    score->select(upper->notes()[0], SelectType::ADD, 0);

    score->changeVoice(1);
    // The score outlives the local ex, so the pointer is cleared here, ahead of the ASSERT below
    // that can leave the test early.
    score->setExcerpt(nullptr);
    EXPECT_EQ(at(Fraction(0, 1), VOICES), lower);
    EXPECT_TRUE(isRest(at(Fraction(0, 1), 0), DT::V_QUARTER));
    Element* e = at(Fraction(0, 1), 1);
    ASSERT_TRUE(e && e->type() == ElementType::CHORD);
}

TEST_F(VoiceChange, SplitAtZeroMovesNothing)
{
    putChord(score.get(), Fraction(0, 1), 0, DT::V_QUARTER, { 60 });
    putRest(score.get(), Fraction(1, 4), 0, DT::V_QUARTER);
    putChord(score.get(), Fraction(2, 4), 0, DT::V_HALF, { 64 });
    putKey(score.get(), Fraction(0, 1), 0, Key::G);

    begin();
    // No pitch lies below 0, so both chords stay and the new staff receives only rests.
    score->splitStaff(0, 0);
    end();
    ASSERT_EQ(score->nstaves(), 2);
    EXPECT_EQ(score->staff(1)->part(), part);
    EXPECT_EQ(score->staff(1)->keySigEvent(Fraction(0, 1)).key(), Key::G);
    Segment* hc = score->firstMeasure()->findSegment(SegmentType::HeaderClef, Fraction(0, 1));
    ASSERT_TRUE(hc);
    Element* clef = hc->element(VOICES);
    ASSERT_TRUE(clef && clef->type() == ElementType::CLEF);
    EXPECT_EQ(static_cast<Clef*>(clef)->clefType(), ClefType::F);
    // The new staff repeats the rhythm of the old one, 1/4, 1/4 and 1/2, instead of getting a
    // single measure rest.
    EXPECT_TRUE(isRest(at(Fraction(0, 1), VOICES), DT::V_QUARTER));
    EXPECT_TRUE(isRest(at(Fraction(1, 4), VOICES), DT::V_QUARTER));
    EXPECT_TRUE(isRest(at(Fraction(2, 4), VOICES), DT::V_HALF));
    EXPECT_EQ(at(Fraction(0, 1), 0)->type(), ElementType::CHORD);

    score->undoStack()->undo();
    EXPECT_EQ(score->nstaves(), 1);
}

TEST_F(VoiceChange, SplitMovesLowNotesAndTheirTie)
{
    Chord* a = putChord(score.get(), Fraction(0, 1), 0, DT::V_HALF, { 48, 67 });
    Chord* b = putChord(score.get(), Fraction(2, 4), 0, DT::V_HALF, { 48 });
    Note* from = a->notes()[0];
    Note* to = b->notes()[0];
    Tie* tie = new Tie(score.get());
    tie->setTrack(0);
    tie->setStartNote(from);
    tie->setEndNote(to);
    tie->setParent(from);
    // The tie is entered at both notes by hand, since each end keeps its own pointer to it.
    from->setTieFor(tie);
    to->setTieBack(tie);

    begin();
    // Splitting at 60 sends both 48s down and keeps 67, so chord a is divided and chord b moves
    // whole.
    score->splitStaff(0, 60);
    end();
    ASSERT_EQ(score->nstaves(), 2);
    EXPECT_EQ(a->notes().size(), 1u);
    EXPECT_EQ(a->notes()[0]->pitch(), 67);
    EXPECT_TRUE(isRest(at(Fraction(2, 4), 0), DT::V_HALF));  // b lost its only note
    Element* na = at(Fraction(0, 1), VOICES);
    Element* nb = at(Fraction(2, 4), VOICES);
    ASSERT_TRUE(na && na->type() == ElementType::CHORD && nb && nb->type() == ElementType::CHORD);
    Note* n1 = static_cast<Chord*>(na)->notes()[0];
    Note* n2 = static_cast<Chord*>(nb)->notes()[0];
    EXPECT_EQ(n1->pitch(), 48);
    ASSERT_TRUE(n1->tieFor());
    // The tie must join the two notes on the new staff, and both ends must name the same tie.
    EXPECT_EQ(n1->tieFor()->endNote(), n2);
    EXPECT_EQ(n2->tieBack(), n1->tieFor());
}

}  // namespace tst_voicechange
