/*
 * Checks commands on notes, clefs, ties, tremolos, key signatures, chord symbols, fret diagrams
 * and bends by running them as undo steps and reading the model before and after undo. Chords are
 * placed directly in the score and ties and tremolos joined by hand, so these are not part of any
 * step. Where the amount of updating matters, the score's command state is reset first and its
 * update mode read after the step. Several tests plant values that the command must not touch, to
 * show where its effect ends.
 */
#include <gtest/gtest.h>

#include "marks/bend.h"
#include "edit/cmdstate.h"
#include "text/harmony.h"
#include "libcanzo/measurecmdfixture.h"
#include "style/stafftype.h"
#include "spanners/tie.h"
#include "notes/tremolo.h"
#include "undo/changekeysig.h"
#include "undo/changespannerelements.h"
#include "undo/notecommands.h"
#include "undo/undocommands.h"

namespace tst_notecommands {

using namespace Cv;
using namespace CvTest;

class NoteCommandsTest : public MeasureCmdFixture
{
protected:
    void SetUp() override
    {
        MeasureCmdFixture::SetUp();
        build(1, { Fraction(4, 4), Fraction(4, 4), Fraction(4, 4) }, {}, false);
    }

    // The command, pushed as a step of its own.
    void step(UndoCommand* cmd)
    {
        // With one command to a step, a single undo() takes back that command and whatever it
        // recorded along the way.
        begin();
        score->undo(cmd);
        end();
    }

    // Both chords point to the tremolo and the tremolo points to both, with the first chord as
    // parent. b may be null, and then only a is joined.
    Tremolo* tremolo(Chord* a, Chord* b, TremoloType t = TremoloType::C8)
    {
        auto* tr = new Tremolo(score.get());
        tr->setTremoloType(t);
        tr->setChords(a, b);
        tr->setParent(a);
        a->setTremolo(tr);
        if (b) {
            b->setTremolo(tr);
        }
        return tr;
    }
};

TEST_F(NoteCommandsTest, ChangePitchToTheSameValuesLaysNothingOut)
{
    Note* n = putChord(score.get(), Fraction(0, 1), 0, DT::V_WHOLE, { 60 })->notes()[0];
    // Clears whatever update the setup asked for, so that the mode read below comes from the step
    // alone.
    score->cmdState().reset();
    step(new ChangePitch(n, 60, n->tpc1(), n->tpc2()));
    EXPECT_EQ(score->cmdState().updateMode(), UpdateMode::DoNothing);

    // Pitch and spelling change together, 60 to 62 and 14 to 16, and undo has to bring both back.
    step(new ChangePitch(n, 62, 16, 16));
    EXPECT_EQ(score->cmdState().updateMode(), UpdateMode::Layout);
    EXPECT_EQ(n->pitch(), 62);
    undo();
    EXPECT_EQ(n->pitch(), 60);
    EXPECT_EQ(n->tpc1(), 14);
}

TEST_F(NoteCommandsTest, ChangedClefRelinesTheNotesUpToTheNextClef)
{
    Clef* first = putClef(measure(0), Fraction(0, 1), 0, ClefType::G, SegmentType::HeaderClef);
    putClef(measure(2), Fraction(2, 1), 0, ClefType::C3);
    Note* a = putChord(score.get(), Fraction(0, 1), 0, DT::V_WHOLE, { 60 })->notes()[0];
    // Placed in the last voice, so the test fails if only the first voice of the staff gets new
    // lines.
    Note* b = putChord(score.get(), Fraction(1, 1), VOICES - 1, DT::V_WHOLE, { 60 })->notes()[0];
    Note* c = putChord(score.get(), Fraction(2, 1), 0, DT::V_WHOLE, { 60 })->notes()[0];
    // The lines must be worked out under the G clef first, otherwise there is no correct starting
    // value to compare with.
    for (Note* n : { a, b, c }) {
        n->updateLine();
    }
    ASSERT_EQ(a->line(), 10);
    c->setLine(99);   // beyond the next clef nothing may touch it

    auto* change = new ChangeClefType(first, ClefType::F, ClefType::F);
    EXPECT_STREQ(change->name(), "ChangeClef");
    step(change);
    EXPECT_EQ(score->staff(0)->clef(Fraction(1, 1)), ClefType::F);
    EXPECT_EQ(a->line(), -2);
    EXPECT_EQ(b->line(), -2);
    EXPECT_EQ(c->line(), 99);
    undo();
    EXPECT_EQ(a->line(), 10);
    EXPECT_EQ(score->staff(0)->clef(Fraction(1, 1)), ClefType::G);

    // a tablature staff keeps its lines
    score->staff(0)->setStaffType(Fraction(0, 1), *StaffType::preset(StaffType::TAB_6COMMON_PRESET));
    // 5 is neither the 10 of the G clef nor the -2 of the F clef, so any new calculation would
    // show.
    a->setLine(5);
    step(new ChangeClefType(first, ClefType::F, ClefType::F));
    EXPECT_EQ(a->line(), 5);
}

TEST_F(NoteCommandsTest, NoteSpannerEndsAtNotesOnly)
{
    Note* a = putChord(score.get(), Fraction(0, 1), 0, DT::V_WHOLE, { 60 })->notes()[0];
    Note* b = putChord(score.get(), Fraction(1, 1), 0, DT::V_WHOLE, { 60 })->notes()[0];
    Note* c = putChord(score.get(), Fraction(2, 1), 0, DT::V_WHOLE, { 60 })->notes()[0];
    Rest* r = putRest(score.get(), Fraction(2, 1), 1, DT::V_WHOLE);
    auto* tie = new Tie(score.get());
    tie->setTrack(0);
    a->add(tie);
    tie->setEndNote(b);
    b->setTieBack(tie);

    // A rest cannot be the end of a tie. The whole change is refused: the tie keeps b, and b keeps
    // the tie.
    step(new ChangeSpannerElements(tie, a, r));
    EXPECT_EQ(tie->startElement(), a);
    EXPECT_EQ(tie->endElement(), b);
    EXPECT_EQ(b->tieBack(), tie);

    step(new ChangeSpannerElements(tie, a, c));
    EXPECT_EQ(tie->endElement(), c);
    // The note left behind must lose its pointer, or two notes would claim to end the same tie.
    EXPECT_EQ(b->tieBack(), nullptr);
    EXPECT_EQ(c->tieBack(), tie);
    // The end tick follows the end note, and c stands at 2/1.
    EXPECT_EQ(tie->tick2(), Fraction(2, 1));
    undo();
    EXPECT_EQ(tie->endElement(), b);
    EXPECT_EQ(b->tieBack(), tie);
    EXPECT_EQ(c->tieBack(), nullptr);
    EXPECT_EQ(a->tieFor(), tie);
}

TEST_F(NoteCommandsTest, TremoloMovedAcrossABarLineIsRemovedUndoably)
{
    Chord* c1 = putChord(score.get(), Fraction(0, 1), 0, DT::V_HALF, { 60 });
    Chord* c2 = putChord(score.get(), Fraction(1, 2), 0, DT::V_HALF, { 62 });
    // d1 is in the second measure and d2 in the third, so the moved tremolo would span a bar line.
    Chord* d1 = putChord(score.get(), Fraction(1, 1), 0, DT::V_HALF, { 64 });
    Chord* d2 = putChord(score.get(), Fraction(2, 1), 0, DT::V_HALF, { 65 });
    Tremolo* tr = tremolo(c1, c2);

    begin();
    score->undo(new MoveTremolo(score.get(), d1->tick(), d2->tick(), tr, 0));
    end();
    const UndoMacro* m = score->undoStack()->command(0);
    ASSERT_EQ(m->childCount(), 2);
    // The move comes first in the step and the removal it caused second. Undo runs backwards, so
    // the tremolo is first put back on d1 and d2 and then moved home to c1 and c2.
    EXPECT_EQ(static_cast<RemoveElement*>(m->commands()[1])->getElement(), tr);
    for (Chord* c : { c1, c2, d1, d2 }) {
        EXPECT_EQ(c->tremolo(), nullptr);
    }

    undo();
    EXPECT_EQ(c1->tremolo(), tr);
    EXPECT_EQ(c2->tremolo(), tr);
    EXPECT_EQ(tr->chord1(), c1);
    EXPECT_EQ(tr->chord2(), c2);
    EXPECT_EQ(d1->tremolo(), nullptr);

    redo();   // the removal is recorded once and redone once
    EXPECT_EQ(score->undoStack()->command(0)->childCount(), 2);
    EXPECT_EQ(d1->tremolo(), nullptr);
    EXPECT_EQ(c1->tremolo(), nullptr);
    undo();
    EXPECT_EQ(c1->tremolo(), tr);
}

TEST_F(NoteCommandsTest, TremolosReplacedByAMoveComeBackOnUndo)
{
    Chord* c1 = putChord(score.get(), Fraction(0, 1), 0, DT::V_HALF, { 60 });
    Chord* c2 = putChord(score.get(), Fraction(1, 2), 0, DT::V_HALF, { 62 });
    Chord* d1 = putChord(score.get(), Fraction(1, 1), 0, DT::V_HALF, { 64 });
    Chord* d2 = putChord(score.get(), Fraction(3, 2), 0, DT::V_HALF, { 65 });
    Tremolo* moved = tremolo(c1, c2);
    // Given another type than the moved one, on the two halves of a single measure, 1/1 and 3/2,
    // where a tremolo between two chords may stand.
    Tremolo* replaced = tremolo(d1, d2, TremoloType::C16);

    step(new MoveTremolo(score.get(), d1->tick(), d2->tick(), moved, 0));
    EXPECT_EQ(score->undoStack()->command(0)->childCount(), 1);   // one measure, one length: it stays
    EXPECT_EQ(d1->tremolo(), moved);
    EXPECT_EQ(d2->tremolo(), moved);
    EXPECT_EQ(c1->tremolo(), nullptr);

    undo();
    // The displaced tremolo must come back as the same object, and the moved one must regain c1 as
    // its parent too.
    EXPECT_EQ(d1->tremolo(), replaced);
    EXPECT_EQ(d2->tremolo(), replaced);
    EXPECT_EQ(replaced->chord1(), d1);
    EXPECT_EQ(replaced->chord2(), d2);
    EXPECT_EQ(c1->tremolo(), moved);
    EXPECT_EQ(moved->parent(), c1);
}

TEST_F(NoteCommandsTest, SwappedChordsKeepTheirTremoloBetweenThem)
{
    Chord* c1 = putChord(score.get(), Fraction(0, 1), 0, DT::V_HALF, { 60 });
    Chord* c2 = putChord(score.get(), Fraction(1, 2), 0, DT::V_HALF, { 62 });
    // The segments are fetched before the swap, because afterwards each chord is in the other's
    // segment.
    Segment* s1 = c1->segment();
    Segment* s2 = c2->segment();
    Tremolo* tr = tremolo(c1, c2);

    step(new SwapCR(c1, c2));
    EXPECT_EQ(s1->element(0), c2);
    EXPECT_EQ(s2->element(0), c1);
    // The tremolo's ends are exchanged as well, so chord1 remains the earlier chord in time and
    // remains the parent.
    EXPECT_EQ(tr->chord1(), c2);
    EXPECT_EQ(tr->chord2(), c1);
    EXPECT_EQ(tr->parent(), c2);
    undo();
    EXPECT_EQ(s1->element(0), c1);
    EXPECT_EQ(tr->chord1(), c1);
    EXPECT_EQ(tr->parent(), c1);
}

TEST_F(NoteCommandsTest, KeySignatureOutsideTheKeyListDisablesItsSegment)
{
    KeySig* ks = putKey(score.get(), Fraction(1, 1), 0, Key::D);
    Segment* s = ks->segment();
    KeySigEvent e;
    e.setKey(Key::A);

    step(new ChangeKeySig(ks, e, true, false));
    EXPECT_FALSE(s->enabled());
    EXPECT_TRUE(s->header());
    // The key list is indexed by ticks, 1920 to a whole note, so 1920 is the place 1/1. The
    // signature itself takes the new key while the staff has no entry there.
    EXPECT_EQ(score->staff(0)->keyList().count(1920), 0u);
    EXPECT_EQ(ks->keySigEvent().key(), Key::A);

    undo();
    EXPECT_TRUE(s->enabled());
    EXPECT_FALSE(s->header());
    EXPECT_EQ(score->staff(0)->keySigEvent(Fraction(1, 1)).key(), Key::D);
    EXPECT_EQ(ks->keySigEvent().key(), Key::D);
}

// The text of a chord symbol's rendered runs.
QString renderedText(const Harmony& h)
{
    // Joins the runs actually laid out, which lets the test tell a changed name from a changed
    // rendering.
    QString s;
    for (const TextSegment* ts : h.textList()) {
        s += ts->text;
    }
    return s;
}

TEST_F(NoteCommandsTest, TransposedChordSymbolIsRenamedAndRendered)
{
    Harmony h(score.get());
    h.setHarmony("C7/E");
    // Clears the dirty flag, so that finding it set below proves the command set it.
    h.realizedHarmony().cascadeDirty(false);
    const QString before = renderedText(h);

    // 16 and 20 are the new root and bass, the D and F# of the name expected below. The root was
    // 14, the C.
    step(new TransposeHarmony(&h, 16, 20));
    EXPECT_EQ(h.rootTpc(), 16);
    EXPECT_EQ(h.bassTpc(), 20);
    EXPECT_EQ(h.xmlText(), "D7/F#");
    EXPECT_NE(renderedText(h), before);
    EXPECT_TRUE(h.realizedHarmony().dirty());
    undo();
    EXPECT_EQ(h.rootTpc(), 14);
    EXPECT_EQ(h.xmlText(), "C7/E");
    EXPECT_EQ(renderedText(h), before);
}

TEST_F(NoteCommandsTest, FretDotRedoCapturesTheDiagramAfresh)
{
    FretDiagram fd(score.get());
    step(new FretDot(&fd, 2, 3));
    ASSERT_EQ(fd.dots().at(2).size(), 1u);
    EXPECT_EQ(fd.dots().at(2)[0].fret, 3);
    undo();
    EXPECT_TRUE(fd.dots().empty());

    // a change made between undo and redo survives the next undo
    FretMarkerMap marks;
    // This marker is set without a command, so the undo stack knows nothing of it.
    marks[0] = FretItem::Marker(FretMarkerType::CIRCLE);
    fd.setItems(fd.dots(), marks, fd.barres());
    // The redo must take a new snapshot of the diagram. With the one from the first run, the next
    // undo would restore a diagram without the marker.
    redo();
    EXPECT_EQ(fd.dots().size(), 1u);
    undo();
    EXPECT_TRUE(fd.dots().empty());
    EXPECT_EQ(fd.markers().size(), 1u);

    step(new FretClear(&fd));
    EXPECT_TRUE(fd.markers().empty());
    undo();
    EXPECT_EQ(fd.markers().size(), 1u);
}

// A bend that counts its layouts.
class CountingBend : public Bend
{
public:
    explicit CountingBend(Score* s) : Bend(s) {}
    // Counts only and does not call the base layout, so the number shows how often the command
    // asked for it.
    void layout() override { ++layouts; }
    int layouts = 0;
};

TEST_F(NoteCommandsTest, ChangedBendIsLaidOutAndRepainted)
{
    CountingBend bend(score.get());
    const QList<PitchValue> points { PitchValue(0, 0), PitchValue(60, 100) };
    score->cmdState().reset();
    step(new ChangeBend(&bend, points));
    EXPECT_EQ(bend.points(), points);
    EXPECT_EQ(bend.layouts, 1);
    // Update, not Layout: the bend has been laid out by the command itself, and the score need not
    // be laid out again.
    EXPECT_EQ(score->cmdState().updateMode(), UpdateMode::Update);
    undo();
    EXPECT_TRUE(bend.points().isEmpty());
}

}  // namespace tst_notecommands
