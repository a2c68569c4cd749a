/*
 * Runs edit commands by name, such as "add-staccato" or "clef-bass", and checks the marks they
 * leave, the text they report and the undo steps they make. Mark commands act on the selection,
 * while fret and clef commands take their place from the input state, so a test sets one of the
 * two before it calls run(). The score is a single 4/4 measure for the marks and two staves of two
 * measures for the clefs. The chord symbol test calls score->cmd() and the undo stack directly.
 */
#include <gtest/gtest.h>

#include "notes/accidental.h"
#include "marks/articulation.h"
#include "signatures/clef.h"
#include "edit/editdata.h"
#include "libcanzo/harmonyfixture.h"
#include "libcanzo/notecmdfixture.h"
#include "symbols/sym.h"
#include "undo/undo.h"

namespace tst_marks {

using namespace CvTest;

class Marks : public NoteCmdFixture
{
protected:
    void SetUp() override
    {
        NoteCmdFixture::SetUp();
        build(1, { { 4, 4 } });
    }
};

TEST_F(Marks, ArticulationToggleReportsWhatItDid)
{
    // The reports expected below are built on this name, so a changed symbol name shows up here
    // first.
    EXPECT_EQ(Sym::id2userName(SymId::articStaccatoAbove), "Staccato above");
    Chord* a = chord({ 0, 1 }, { 60, 64 });
    Chord* b = chord({ 1, 4 }, { 62 });
    Rest* r = putRest(score.get(), { 1, 2 }, 0, DT::V_HALF);

    // two notes of one chord: one staccato
    selectAll({ a->notes()[0], a->notes()[1] });
    // Both notes lead to the same chord, which must be handled once. Handled per note, the second
    // toggle would take the staccato off again.
    run("add-staccato");
    ASSERT_EQ(a->articulations().size(), 1u);
    // layout places it below or above the stem: either form of the symbol
    EXPECT_EQ(Sym::placedVariant(a->articulations()[0]->symId(), true), SymId::articStaccatoAbove);
    EXPECT_EQ(score->accessibleInfo(), "Staccato above added");
    selectAll({ a->notes()[0], a->notes()[1] });
    run("add-staccato");
    EXPECT_TRUE(a->articulations().empty());
    EXPECT_EQ(score->accessibleInfo(), "Staccato above removed");
    // This undo also prepares the next step: chord a has its staccato back while b has none.
    undo();
    EXPECT_EQ(a->articulations().size(), 1u);

    // one chord with it, one without
    selectAll({ a->notes()[0], b->notes()[0] });
    run("add-staccato");
    EXPECT_TRUE(a->articulations().empty());
    EXPECT_EQ(b->articulations().size(), 1u);
    // The toggle works chord by chord, not for the selection as a whole. The counts appear when
    // chords were both added to and removed from, and also when nothing was done, as with the rest
    // below.
    EXPECT_EQ(score->accessibleInfo(), "Staccato above, added 1, removed 1");
    selectAll({ r });
    run("add-staccato");
    EXPECT_EQ(score->accessibleInfo(), "Staccato above, added 0, removed 0");

    // the other bindings
    selectAll({ b->notes()[0] });
    run("add-down-bow");
    run("add-sforzato");
    // The staccato from the mixed selection is still there at index 0, so the two new marks follow
    // at 1 and 2.
    ASSERT_EQ(b->articulations().size(), 3u);
    EXPECT_EQ(b->articulations()[1]->symId(), SymId::stringsDownBow);
    EXPECT_EQ(Sym::placedVariant(b->articulations()[2]->symId(), true), SymId::articAccentAbove);
}

TEST_F(Marks, MirrorFlipsTheHeadSideFromItsAutomaticOne)
{
    Note* n = note({ 0, 1 }, 60);
    const bool up = n->chord()->up();
    // A head normally sits left of an up stem and right of a down stem. The first flip must go to
    // the other side to be visible; going to the automatic side would look like no change.
    const auto first = up ? Canzo::DirectionH::RIGHT : Canzo::DirectionH::LEFT;
    const auto second = up ? Canzo::DirectionH::LEFT : Canzo::DirectionH::RIGHT;
    score->select(n);
    run("mirror-note");
    EXPECT_EQ(n->userMirror(), first);
    run("mirror-note");
    EXPECT_EQ(n->userMirror(), second);
    undo();
    EXPECT_EQ(n->userMirror(), first);
    undo();
    EXPECT_EQ(n->userMirror(), Canzo::DirectionH::AUTO);

    // on tablature the ghost look is toggled
    makeTab();
    score->select(n);
    run("mirror-note");
    EXPECT_TRUE(n->ghost());
    EXPECT_EQ(n->userMirror(), Canzo::DirectionH::AUTO);
}

TEST_F(Marks, BracketsRoundAccidentalsParenthesesRoundNotes)
{
    Note* n = note({ 0, 1 }, 61);
    Accidental* acc = new Accidental(score.get());
    acc->setAccidentalType(AccidentalType::SHARP);
    n->add(acc);
    const struct {
        const char* cmd;
        AccidentalBracket b;
    } cases[] = {
        { "add-brackets", AccidentalBracket::BRACKET },
        { "add-braces", AccidentalBracket::BRACE },
        { "add-parentheses", AccidentalBracket::PARENTHESIS },
    };
    for (const auto& c : cases) {
        score->select(acc);
        run(c.cmd);
        EXPECT_EQ(acc->bracket(), c.b) << c.cmd;
    }
    // The parentheses went to the accidental as well, so the note has gained no elements of its
    // own.
    EXPECT_EQ(n->el().size(), 0u);

    score->select(n);
    run("add-brackets");
    EXPECT_EQ(n->el().size(), 0u);
    run("add-parentheses");
    // A left and a right parenthesis are two elements on the note, yet one undo removes both.
    // Brackets do nothing to a note.
    ASSERT_EQ(n->el().size(), 2u);
    undo();
    EXPECT_EQ(n->el().size(), 0u);
}

TEST_F(Marks, FretNeedsAnInputTrack)
{
    makeTab();
    InputState& is = score->inputState();
    // Track -1 means there is no input track. The command must then do nothing, not even leave an
    // empty undo step.
    is.setTrack(-1);
    const int steps = undoSteps();
    run("fret-3");
    EXPECT_EQ(undoSteps(), steps);

    is.setNoteEntryMode(true);
    is.setTrack(0);
    is.setSegment(score->tick2segment(Fraction(0, 1), false, SegmentType::ChordRest));
    is.setDuration(TDuration(DT::V_QUARTER));
    is.setString(2);
    run("fret-3");
    Element* e = measure(0)->findChordRest(Fraction(0, 1), 0);
    ASSERT_EQ(e->type(), ElementType::CHORD);
    Note* n = static_cast<Chord*>(e)->notes()[0];
    EXPECT_EQ(n->string(), 2);
    EXPECT_EQ(n->fret(), 3);
    // Fret 3 on string 2 gives 58, as that string sounds 55 when open: 55 + 3 = 58.
    EXPECT_EQ(n->pitch(), 58);
}

// Two staves of two measures for the clef commands.
class ClefCommands : public NoteCmdFixture
{
protected:
    void SetUp() override
    {
        NoteCmdFixture::SetUp();
        build(2, { { 4, 4 }, { 4, 4 } });
    }

    void inputAt(const Fraction& tick, int track)
    {
        InputState& is = score->inputState();
        is.setTrack(track);
        is.setSegment(score->tick2segment(tick, false, SegmentType::ChordRest));
    }
};

// The clef goes to the input track's staff at the input position only.
TEST_F(ClefCommands, ClefAtTheInputPosition)
{
    // The note puts a chord segment at 5/4 on the second staff, whose tracks start at 4. inputAt()
    // can then find a segment at that tick.
    note({ 5, 4 }, 48, 4);
    inputAt({ 5, 4 }, 4);
    run("clef-bass");
    EXPECT_EQ(score->staff(1)->clef({ 5, 4 }), ClefType::F);
    // The clef holds from its own tick on: the start of the same measure still has the old one,
    // and so does the other staff.
    EXPECT_EQ(score->staff(1)->clef({ 1, 1 }), ClefType::G);
    EXPECT_EQ(score->staff(0)->clef({ 5, 4 }), ClefType::G);
    run("clef-violin");
    // The second command replaces the clef at the same tick and is an undo step of its own, so the
    // first undo brings back the bass clef.
    EXPECT_EQ(score->staff(1)->clef({ 5, 4 }), ClefType::G);
    undo();
    EXPECT_EQ(score->staff(1)->clef({ 5, 4 }), ClefType::F);
    undo();
    EXPECT_EQ(score->staff(1)->clef({ 5, 4 }), ClefType::G);

    // an input track outside the score adds nothing
    const int steps = undoSteps();
    // Two staves of four tracks use 0 to 7, so 8 is the first number past the end.
    inputAt({ 5, 4 }, 8);
    run("clef-bass");
    inputAt({ 5, 4 }, -1);
    run("clef-bass");
    EXPECT_EQ(undoSteps(), steps);
    EXPECT_EQ(score->staff(1)->clef({ 5, 4 }), ClefType::G);
}

// A clef handed over with a chord goes to the chord's own staff.
TEST_F(ClefCommands, HandedOverClefGoesToTheChordsStaff)
{
    Note* n = note({ 3, 2 }, 50, 0);
    Clef* c = new Clef(score.get());
    c->setClefType(ClefType::F);
    // The input position is set to the other staff and another tick on purpose: the chord at 3/2
    // on the first staff must win over it.
    inputAt({ 0, 1 }, 4);
    cmd([&] { score->cmdInsertClef(c, n->chord()); });
    EXPECT_EQ(score->staff(0)->clef({ 3, 2 }), ClefType::F);
    EXPECT_EQ(score->staff(0)->clef({ 5, 4 }), ClefType::G);
    EXPECT_EQ(score->staff(1)->clef({ 3, 2 }), ClefType::G);
}

class HarmonyMarks : public HarmonyFixture
{
};

// The parentheses are saved with the chord symbol: one undo takes them
// back, and the score counts as changed.
TEST_F(HarmonyMarks, ParenthesesRoundAChordSymbolAreUndoable)
{
    Harmony* h = chord("C7", Fraction(0, 1));
    // Marks the state with the chord symbol as the saved one. dirty() then turns true through the
    // command alone, and false again after a single undo.
    score->undoStack()->setClean();
    score->select(h);
    EditData ed;
    score->cmd("add-parentheses", ed);
    EXPECT_TRUE(h->leftParen());
    EXPECT_TRUE(h->rightParen());
    EXPECT_TRUE(rendered(h).startsWith("("));
    EXPECT_TRUE(score->dirty());
    score->undoStack()->undo(nullptr);
    EXPECT_FALSE(h->leftParen());
    EXPECT_FALSE(h->rightParen());
    EXPECT_FALSE(rendered(h).contains("("));
    EXPECT_FALSE(score->dirty());
    score->undoStack()->redo(nullptr);
    EXPECT_TRUE(h->leftParen());
}

}  // namespace tst_marks
