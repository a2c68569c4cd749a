#include <gtest/gtest.h>

#include "notes/accidental.h"
#include "libcanzo/countingview.h"
#include "edit/editdata.h"
#include "libcanzo/notecmdfixture.h"
#include "notes/pitchspelling.h"

namespace tst_accidentalcmds {

using namespace CvTest;

// spellings on the line of fifths
constexpr int F_FLAT = 6;
constexpr int E_FLAT = 11;
constexpr int F = 13;
constexpr int F_SHARP = 20;
constexpr int C_SHARP = 21;

class AccidentalCmds : public NoteCmdFixture
{
protected:
    void SetUp() override
    {
        NoteCmdFixture::SetUp();
        build(1, { { 4, 4 }, { 4, 4 } });
    }

    InputState& is() { return score->inputState(); }

    CountingView view;
    EditData ed { &view };
};

TEST_F(AccidentalCmds, ToggleArmsDisarmsOrStartsNoteInput)
{
    // in note input the same accidental twice disarms it
    is().setNoteEntryMode(true);
    is().setRest(true);
    score->toggleAccidental(AccidentalType::SHARP, ed);
    EXPECT_EQ(is().accidentalType(), AccidentalType::SHARP);
    EXPECT_FALSE(is().rest());
    score->toggleAccidental(AccidentalType::SHARP, ed);
    EXPECT_EQ(is().accidentalType(), AccidentalType::NONE);
    EXPECT_EQ(view.starts, 0);

    // with nothing selected outside note input, note input starts
    is().setNoteEntryMode(false);
    is().setRest(true);
    is().setDuration(TDuration(DT::V_EIGHTH));
    score->toggleAccidental(AccidentalType::FLAT, ed);
    EXPECT_EQ(view.starts, 1);
    EXPECT_EQ(is().accidentalType(), AccidentalType::FLAT);
    EXPECT_EQ(is().duration(), TDuration(DT::V_QUARTER));
    EXPECT_FALSE(is().rest());

    // with a note selected, the note changes and the input state does not
    is().setAccidentalType(AccidentalType::NONE);
    Note* c = note({ 0, 1 }, 60);
    score->select(c);
    cmd([&] { score->toggleAccidental(AccidentalType::SHARP, ed); });
    EXPECT_EQ(c->pitch(), 61);
    EXPECT_EQ(is().accidentalType(), AccidentalType::NONE);
}

// An F sharp of G major: a natural lowers it without an element (the key
// shows it); a sharp keeps the pitch and shows a courtesy sharp.
TEST_F(AccidentalCmds, AlterationAgainstTheKey)
{
    putKey(score.get(), { 0, 1 }, 0, Key::G);
    Note* f = note({ 0, 1 }, 66);
    ASSERT_EQ(f->tpc(), F_SHARP);

    score->select(f);
    cmd([&] { score->changeAccidental(AccidentalType::NATURAL); });
    EXPECT_EQ(f->pitch(), 65);
    EXPECT_EQ(f->tpc(), F);
    // no accidental of the user's; the layout shows what the key asks for
    EXPECT_TRUE(!f->accidental() || f->accidental()->role() == AccidentalRole::AUTO);
    EXPECT_TRUE(score->playNote());

    undo();
    EXPECT_EQ(f->pitch(), 66);
    cmd([&] { score->changeAccidental(AccidentalType::SHARP); });
    EXPECT_EQ(f->pitch(), 66);
    ASSERT_NE(f->accidental(), nullptr);
    EXPECT_EQ(f->accidentalType(), AccidentalType::SHARP);
    EXPECT_EQ(f->accidental()->role(), AccidentalRole::USER);

    // NONE returns to the key's F sharp and drops the element
    cmd([&] { score->changeAccidental(AccidentalType::FLAT); });
    EXPECT_EQ(f->pitch(), 64);
    EXPECT_EQ(f->tpc(), F_FLAT);
    cmd([&] { score->changeAccidental(AccidentalType::NONE); });
    EXPECT_EQ(f->pitch(), 66);
    EXPECT_EQ(f->tpc(), F_SHARP);
    EXPECT_EQ(f->accidental(), nullptr);
}

// The first note of a tie chain carries the chain; a later note changing
// pitch leaves the chain.
TEST_F(AccidentalCmds, TieChains)
{
    Note* a = note({ 0, 1 }, 60);
    Note* b = note({ 1, 4 }, 60);
    Note* c = note({ 2, 4 }, 60);
    tie(a, b);
    tie(b, c);

    cmd([&] { score->changeAccidental(a, AccidentalType::SHARP); });
    EXPECT_EQ(a->pitch(), 61);
    EXPECT_EQ(b->pitch(), 61);
    EXPECT_EQ(c->pitch(), 61);
    EXPECT_EQ(c->tpc(), C_SHARP);
    EXPECT_TRUE(a->tieFor());
    undo();
    EXPECT_EQ(b->pitch(), 60);
    EXPECT_EQ(c->pitch(), 60);

    cmd([&] { score->changeAccidental(b, AccidentalType::FLAT); });
    EXPECT_EQ(b->pitch(), 59);
    EXPECT_EQ(a->pitch(), 60);
    EXPECT_EQ(c->pitch(), 60);
    EXPECT_EQ(a->tieFor(), nullptr);
    EXPECT_EQ(b->tieBack(), nullptr);
    EXPECT_EQ(b->tieFor(), nullptr);
    undo();
    EXPECT_EQ(a->tieFor()->endNote(), b);
    EXPECT_EQ(b->tieFor()->endNote(), c);
}

// On tablature the string and fret follow the new pitch, in the same undo
// step; ties are left alone.
TEST_F(AccidentalCmds, TablatureRefretsTheNote)
{
    makeTab();
    Note* g = note({ 0, 1 }, 55);   // G3: open third string
    g->setString(2);
    g->setFret(0);
    Note* tied = note({ 1, 4 }, 55);
    tie(g, tied);
    g->updateLine();

    const int steps = undoSteps();
    cmd([&] { score->changeAccidental(g, AccidentalType::FLAT); });
    EXPECT_EQ(g->pitch(), 54);
    EXPECT_EQ(g->string(), 3);   // fourth fret on the D string
    EXPECT_EQ(g->fret(), 4);
    EXPECT_EQ(tied->pitch(), 55);
    EXPECT_EQ(undoSteps(), steps + 1);

    undo();
    EXPECT_EQ(g->pitch(), 55);
    EXPECT_EQ(g->string(), 2);
    EXPECT_EQ(g->fret(), 0);
}

TEST_F(AccidentalCmds, LinkedCopiesFollow)
{
    Note* e = note({ 0, 1 }, 64);
    Score* ps = addPartScore({ 0 });
    Chord* copy = linkedChord(ps, { 0, 1 }, 0, DT::V_QUARTER, { 64 }, e->chord());
    Note* ce = copy->notes().front();
    ce->updateLine();

    cmd([&] { score->changeAccidental(e, AccidentalType::FLAT); });
    EXPECT_EQ(ce->pitch(), 63);
    EXPECT_EQ(ce->tpc(), E_FLAT);
    // no accidental of the user's; the layout shows what the pitch asks for
    EXPECT_TRUE(!ce->accidental() || ce->accidental()->role() == AccidentalRole::AUTO);

    cmd([&] { score->changeAccidental(e, AccidentalType::FLAT); });   // the measure's flat again: shown
    ASSERT_NE(ce->accidental(), nullptr);
    EXPECT_EQ(ce->accidental()->score(), ps);
    EXPECT_EQ(e->accidental()->role(), AccidentalRole::USER);
}

TEST_F(AccidentalCmds, GraceNotes)
{
    Note* e = note({ 0, 1 }, 64);
    Chord* main = e->chord();
    score->select(e);
    cmd([&] { score->cmdAddGrace(NoteType::APPOGGIATURA, Canzo::division / 2); });
    ASSERT_EQ(main->graceNotes().size(), 1u);
    Chord* g = main->graceNotes().front();
    EXPECT_EQ(g->noteType(), NoteType::APPOGGIATURA);
    EXPECT_EQ(g->ticks(), Fraction(1, 8));
    EXPECT_EQ(g->notes().front()->pitch(), 64);
    EXPECT_EQ(score->selection().element(), g->notes().front());

    // added to a grace chord it lands on the main chord, spelled like the
    // main chord's note of that pitch
    e->setTpc1(F_FLAT);
    e->setTpc2(F_FLAT);
    Note* n = score->setGraceNote(g, 64, NoteType::GRACE4, Canzo::division);
    EXPECT_EQ(n->chord()->parent(), main);
    EXPECT_EQ(main->graceNotes().size(), 2u);
    EXPECT_EQ(n->tpc1(), F_FLAT);
    EXPECT_EQ(n->chord()->durationType(), TDuration(DT::V_QUARTER));

    Note* other = score->setGraceNote(main, 66, NoteType::GRACE8_AFTER, Canzo::division / 2);
    EXPECT_EQ(other->tpc(), F_SHARP);
}

}  // namespace tst_accidentalcmds
