// Clef, key and time signature commands on laid-out scores of many measures:
// line starts, multi-measure rests and the signatures linked to part scores.

#include <tuple>
#include <vector>

#include "libcanzo/edit/laidoutcmdsfixture.h"

namespace tst_laidoutsignatures {

using namespace Cv;
using namespace CvTest;

namespace {

// A line break after bar (counted from 0) of sc, put there before layout.
void breakLineAfter(Score* sc, int bar)
{
    Measure* m = sc->firstMeasure();
    for (; m && bar > 0; --bar) {
        m = m->nextMeasure();
    }
    ASSERT_TRUE(m);
    LayoutBreak* lb = new LayoutBreak(sc);
    lb->setLayoutBreakType(LayoutBreak::LINE);
    lb->setParent(m);
    m->add(lb);
}

// The key signature at the start of m on track, if it has one.
KeySig* keySigIn(Measure* m, int track = 0)
{
    Segment* seg = m ? m->findSegmentR(SegmentType::KeySig, Fraction(0, 1)) : nullptr;
    Element* e = seg ? seg->element(track) : nullptr;
    return e && e->type() == ElementType::KEY_SIG ? static_cast<KeySig*>(e) : nullptr;
}

// The upper staff's key signature at tick, laid out incrementally, stands
// where the score's file opened again puts it.
void expectKeySigAsReopened(MasterScore* score, const Fraction& tick)
{
    const auto box = [&tick](Score* sc) {
        const KeySig* ks = keySigIn(sc->tick2measure(tick));
        return ks ? ks->bbox() : QRectF();
    };
    const QRectF laidOut = box(score);
    ASSERT_FALSE(laidOut.isEmpty());
    MasterScore reopened;
    ASSERT_EQ(loadDocument(&reopened, "piano", savedDocument(score)), ScoreFileError::NoError);
    reopened.doLayout();
    const QRectF again = box(&reopened);
    EXPECT_NEAR(laidOut.top(), again.top(), 0.01);
    EXPECT_NEAR(laidOut.bottom(), again.bottom(), 0.01);
}

}  // namespace

// A clef chosen for the first chord of a bar stands before its bar line, in
// the middle of a line and at a line's start alike: the score is laid out as
// the same file opened again, and undo gives the file back.
TEST_F(LaidOutCommands, AClefForTheFirstChordOfABarLaysOutAsTheFileReopened)
{
    for (bool lineStart : { false, true }) {
        SCOPED_TRACE(lineStart ? "at a line's start" : "in a line");
        openPiano(48);
        int i = 20;
        while ((measure(i)->system()->firstMeasure() == measure(i)) != lineStart) {
            ++i;
        }
        const Fraction tick = measure(i)->tick();
        score->select(chordAt(i, 0)->notes().front(), SelectType::SINGLE, 0);
        run("clef-bass");
        EXPECT_EQ(score->staff(0)->clef(tick), ClefType::F);
        EXPECT_EQ(score->staff(0)->clef(tick - Fraction(1, 8)), ClefType::G);
        EXPECT_FALSE(measure(i)->findSegmentR(SegmentType::Clef, Fraction(0, 1)));
        EXPECT_EQ(LayoutSnapshot::differenceFromFullLayout(score.get()), "");

        const QByteArray saved = savedDocument(score.get());
        MasterScore reopened;
        ASSERT_EQ(loadDocument(&reopened, "piano", saved), ScoreFileError::NoError);
        reopened.doLayout();
        const QByteArray again = savedDocument(&reopened);
        EXPECT_EQ(again, saved) << firstDifference(saved, again).toStdString();

        score->undoRedo(true, nullptr);
        const QByteArray undone = savedDocument(score.get());
        EXPECT_EQ(undone, original) << firstDifference(original, undone).toStdString();
    }
}

// A clef or key inserted in continuous view changes every measure up to the
// next clef or key of its staff, to the end when there is none.
TEST_F(LaidOutCommands, ClefsAndKeysInContinuousViewLayOutTheRestOfTheScore)
{
    for (bool key : { false, true }) {
        SCOPED_TRACE(key ? "key" : "clef");
        openPiano(48);
        score->setLayoutMode(LayoutMode::LINE);
        score->doLayout();
        ASSERT_EQ(LayoutSnapshot::differenceFromFullLayout(score.get()), "");
        if (key) {
            KeySigEvent e;
            e.setKey(Key::E_B);
            score->startCmd();
            for (Staff* st : score->staves()) {
                score->undoChangeKeySig(st, measure(9)->tick(), e);
            }
            score->endCmd();
        } else {
            score->select(chordAt(0, 1)->notes().front(), SelectType::SINGLE, 0);
            run("clef-bass");
        }
        EXPECT_EQ(LayoutSnapshot::differenceFromFullLayout(score.get()), "");
    }
}

// The last key change of the score transposed with the bar before it: the
// bars after the selection, up to the score's end, take their accidentals
// from the new key, as in the same file opened again.
TEST_F(LaidOutCommands, ALastKeyChangeTransposedRelaysTheScoreToItsEnd)
{
    openPiano(48);
    changeKey(20, Key::D);
    ASSERT_EQ(LayoutSnapshot::differenceFromFullLayout(score.get()), "");
    selectMeasures(19, 20);
    ASSERT_GE(score->selection().elements().size(), 20);
    run("transpose-up");
    ASSERT_EQ(score->staff(0)->keySigEvent(measure(40)->tick()).key(), Key::E_B);
    EXPECT_EQ(LayoutSnapshot::differenceFromFullLayout(score.get()), "");

    MasterScore reopened;
    const QByteArray saved = reopen(reopened);
    expectSavesAsOpened(reopened, saved);
}

// A bar that started a line and no longer does keeps its header clef, out
// of use and of the clef it had then; a clef changed before the bar, then
// a key change in it: the key signature is laid out for the clef now in
// force, as in the file reopened.
TEST_F(LaidOutCommands, AKeyChangeInABarThatStartedALineTakesTheClefInForce)
{
    openPiano(48);
    int i = 20;
    while (measure(i)->system()->firstMeasure() != measure(i)) {
        ++i;
    }
    score->select(chordAt(i - 2, 0)->notes().front(), SelectType::SINGLE, 0);
    run("system-break");
    score->select(chordAt(i - 5, 0)->notes().front(), SelectType::SINGLE, 0);
    run("clef-bass");
    ASSERT_NE(measure(i)->system()->firstMeasure(), measure(i));
    ASSERT_EQ(score->staff(0)->clef(measure(i)->tick()), ClefType::F);

    changeKey(i, Key::D);
    EXPECT_EQ(LayoutSnapshot::differenceFromFullLayout(score.get()), "");
    expectKeySigAsReopened(score.get(), measure(i)->tick());
}

// Bars emptied and shown as multi-measure rests, a time signature in the
// middle of them: the rests' copy of the signature on the lower staff is
// read back linked to the signature, as on the upper staff.
TEST_F(LaidOutCommands, ASignatureOfAMultiMeasureRestOnALowerStaffStaysLinkedWhenReopened)
{
    openPiano(48);
    selectMeasures(20, 35);
    ASSERT_GE(score->selection().elements().size(), 20);
    run("delete");
    selectMeasures(20, 35);
    run("toggle-mmrest");
    TimeSig* ts = new TimeSig(score.get());
    ts->setSig(Fraction(6, 8));
    score->startCmd();
    score->cmdAddTimeSig(measure(28), 0, ts, false);
    score->endCmd();
    ASSERT_TRUE(measure(28)->mmRest());

    // the copies in the multi-measure rest, linked to the signatures
    const auto linkedCopies = [](Score* sc) {
        int n = 0;
        for (Measure* m = sc->firstMeasure(); m; m = m->nextMeasure()) {
            Segment* seg = m->mmRest() ? m->mmRest()->findSegmentR(SegmentType::TimeSig, Fraction(0, 1)) : nullptr;
            for (int staff = 0; seg && staff < sc->nstaves(); ++staff) {
                const Element* e = seg->element(staff * VOICES);
                n += e && e->links() && e->links()->size() == 2 ? 1 : 0;
            }
        }
        return n;
    };
    ASSERT_EQ(linkedCopies(score.get()), 2);
    const QByteArray saved = savedDocument(score.get());
    MasterScore reopened;
    ASSERT_EQ(loadDocument(&reopened, "piano", saved), ScoreFileError::NoError);
    reopened.doLayout();
    EXPECT_EQ(linkedCopies(&reopened), 2);
    const QByteArray again = savedDocument(&reopened);
    EXPECT_TRUE(again == saved) << firstDifference(saved, again).toStdString();
}

// Outside note input a clef key puts the clef before the first chord of
// a selection made by adding notes to an empty one, not where an earlier
// selection left the input position.
TEST_F(LaidOutCommands, AClefKeyOutsideNoteInputPutsTheClefWhereTheSelectionStarts)
{
    openPiano(48);
    score->select(chordAt(5, 3)->notes().front(), SelectType::SINGLE, 0);
    score->deselectAll();
    for (int m = 30; m < 33; ++m) {
        for (int e = 0; e < 8; ++e) {
            score->select(chordAt(m, e)->notes().front(), SelectType::ADD, 0);
        }
    }
    ASSERT_GE(score->selection().elements().size(), 20);
    run("clef-bass");
    EXPECT_EQ(score->staff(0)->clef(measure(5)->endTick()), ClefType::G);
    EXPECT_EQ(score->staff(0)->clef(measure(30)->tick() - Fraction(1, 8)), ClefType::G);
    EXPECT_EQ(score->staff(0)->clef(measure(30)->tick()), ClefType::F);
    EXPECT_EQ(LayoutSnapshot::differenceFromFullLayout(score.get()), "");
}

// A key change in a bar that starts a line; one command then breaks the
// line two bars before it and changes the clef before that: the bar, no
// longer at a line start, lays out its key signature for the new clef,
// not for the one its header showed.
TEST_F(LaidOutCommands, AKeyChangeInABarLeavingALineStartTakesTheClefChangedBeforeIt)
{
    openPiano(48);
    int i = 20;
    while (measure(i)->system()->firstMeasure() != measure(i)) {
        ++i;
    }
    changeKey(i, Key::D);
    ASSERT_EQ(measure(i)->system()->firstMeasure(), measure(i));

    score->select(chordAt(i - 2, 0)->notes().front(), SelectType::SINGLE, 0);
    score->startCmd();
    score->cmdToggleLayoutBreak(LayoutBreak::LINE);
    score->undoChangeClef(score->staff(0), chordAt(i - 4, 0), ClefType::F);
    score->endCmd();
    ASSERT_NE(measure(i)->system()->firstMeasure(), measure(i));
    ASSERT_EQ(score->staff(0)->clef(measure(i)->tick()), ClefType::F);

    EXPECT_EQ(LayoutSnapshot::differenceFromFullLayout(score.get()), "");
    expectKeySigAsReopened(score.get(), measure(i)->tick());
}

// A key change typed at a line's first bar after an earlier key went back
// to C (the line start keeps the empty place of its key signature), then
// the line break before that bar taken away: the change is still shown in
// the middle of the line and written, so the file reopened has it.
TEST_F(LaidOutCommands, AKeyChangeAtALineStartStaysWhenTheLineStartsElsewhere)
{
    openPiano(48);
    const int i = barInsideALine(20);
    ASSERT_NO_FATAL_FAILURE(keyOfDWithALineStartingAt(i));
    changeKey(2, Key::C);
    ASSERT_EQ(score->staff(0)->keySigEvent(measure(i)->tick()).key(), Key::C);

    changeKey(i, Key::E_B);
    selectMeasures(i - 1, i - 1);
    run("system-break");
    ASSERT_NE(measure(i)->system()->firstMeasure(), measure(i));
    const Segment* ks = measure(i)->findSegmentR(SegmentType::KeySig, Fraction(0, 1));
    ASSERT_TRUE(ks);
    EXPECT_TRUE(ks->enabled());
    EXPECT_EQ(LayoutSnapshot::differenceFromFullLayout(score.get()), "");

    const QByteArray saved = savedDocument(score.get());
    MasterScore reopened;
    ASSERT_EQ(loadDocument(&reopened, "piano", saved), ScoreFileError::NoError);
    reopened.doLayout();
    for (int staff = 0; staff < 2; ++staff) {
        EXPECT_EQ(reopened.staff(staff)->keySigEvent(measure(i)->tick()).key(), Key::E_B) << "staff " << staff;
    }

    expectUndoAllGivesTheOriginal();
}

// A key change of the lower staff alone at a line's first bar, then the
// line break before that bar taken away: in the middle of the line the upper
// staff, whose key does not change there, shows no key signature, as in the
// file reopened.
TEST_F(LaidOutCommands, AKeyChangeOfOneStaffAtALineStartLeavesTheOtherStaffNoKeyWhenTheLineStartsElsewhere)
{
    openPiano(48);
    const int i = barInsideALine(20);
    ASSERT_NO_FATAL_FAILURE(keyOfDWithALineStartingAt(i));
    ASSERT_TRUE(keySigIn(measure(i), 0));

    KeySigEvent eb;
    eb.setKey(Key::E_B);
    score->startCmd();
    score->undoChangeKeySig(score->staff(1), measure(i)->tick(), eb);
    score->endCmd();
    selectMeasures(i - 1, i - 1);
    run("system-break");
    ASSERT_NE(measure(i)->system()->firstMeasure(), measure(i));
    ASSERT_TRUE(keySigIn(measure(i), VOICES));
    EXPECT_EQ(keySigIn(measure(i), VOICES)->key(), Key::E_B);
    EXPECT_FALSE(keySigIn(measure(i), 0));
    EXPECT_EQ(LayoutSnapshot::differenceFromFullLayout(score.get()), "");

    expectUndoAllGivesTheOriginal();
    EXPECT_EQ(LayoutSnapshot::differenceFromFullLayout(score.get()), "");
}

// A key change in a bar of a score with a part score, where the score or
// the part score or both show a generated key signature at a line start
// (which the change makes a real one) and the others get a new one: the key
// signatures are linked, so deleting the score's takes the part's away too.
TEST_F(LaidOutCommands, AKeyChangeIsLinkedToThePartScoreWhereALineStartShowedTheKeyBefore)
{
    struct Case {
        const char* what;
        bool scoreLineStart;
        bool partLineStart;
    };
    const Case cases[] = {
        { "no line start", false, false },
        { "a line start in the score", true, false },
        { "a line start in the part score", false, true },
        { "line starts in both", true, true },
    };
    // a bar in the middle of a line in both scores, as laid out unbroken
    ASSERT_NO_FATAL_FAILURE(openPianoWithPartScore(40));
    ASSERT_EQ(score->scoreList().size(), 2);
    for (Score* s : score->scoreList()) {
        s->doLayout();
    }
    const auto startsLine = [](Measure* m) { return m->system()->firstMeasure() == m; };
    int bar = 20;
    while (startsLine(measure(bar)) || startsLine(score->scoreList()[1]->tick2measure(measure(bar)->tick()))) {
        ++bar;
    }
    ASSERT_LT(bar, 39);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(openPianoWithPartScore(40));
        Score* part = score->scoreList()[1];
        if (c.scoreLineStart) {
            breakLineAfter(score.get(), bar - 1);
        }
        if (c.partLineStart) {
            breakLineAfter(part, bar - 1);
        }
        for (Score* s : score->scoreList()) {
            s->doLayout();
        }
        const Fraction tick = measure(bar)->tick();
        KeySigEvent key;
        key.setKey(Key::E_B);
        score->startCmd();
        for (Staff* st : score->staves()) {
            score->undoChangeKeySig(st, Fraction(0, 1), key);
        }
        score->endCmd();
        Measure* partBar = part->tick2measure(tick);
        ASSERT_EQ(startsLine(measure(bar)), c.scoreLineStart);
        ASSERT_EQ(startsLine(partBar), c.partLineStart);
        ASSERT_EQ(keySigIn(measure(bar)) != nullptr, c.scoreLineStart);
        ASSERT_EQ(keySigIn(partBar) != nullptr, c.partLineStart);

        key.setKey(Key::D);
        score->startCmd();
        for (Staff* st : score->staves()) {
            score->undoChangeKeySig(st, tick, key);
        }
        score->endCmd();
        for (int staff = 0; staff < 2; ++staff) {
            KeySig* mainKey = keySigIn(measure(bar), staff * VOICES);
            KeySig* partKey = keySigIn(partBar, staff * VOICES);
            ASSERT_TRUE(mainKey && partKey);
            EXPECT_FALSE(mainKey->generated() || partKey->generated());
            EXPECT_TRUE(partKey->isLinked(mainKey)) << "staff " << staff;
        }
        const QByteArray saved = savedDocument(score.get());
        MasterScore reopened;
        ASSERT_EQ(loadDocument(&reopened, "piano", saved), ScoreFileError::NoError);
        for (Score* s : reopened.scoreList()) {
            s->doLayout();
        }
        const QByteArray again = savedDocument(&reopened);
        EXPECT_TRUE(again == saved) << firstDifference(saved, again).toStdString();

        score->select(keySigIn(measure(bar)), SelectType::SINGLE, 0);
        run("delete");
        EXPECT_EQ(score->staff(0)->keySigEvent(tick).key(), Key::E_B);
        EXPECT_EQ(part->staff(0)->keySigEvent(tick).key(), Key::E_B);
        EXPECT_EQ(score->staff(1)->keySigEvent(tick).key(), Key::D);
        EXPECT_EQ(part->staff(1)->keySigEvent(tick).key(), Key::D);
    }
}

// A multi-measure rest of the part score that starts a line shows the key
// in force; a key change in its first bar makes the rest's key signature
// the copy of the new one, linked to it as in the rest the file reopened
// builds, and the part score reopened is in the new key there.
TEST_F(LaidOutCommands, AKeyChangeAtAPartScoresMultiMeasureRestIsLinkedToItsCopyThereAsWhenReopened)
{
    ASSERT_NO_FATAL_FAILURE(openPianoWithPartScore(40));
    ASSERT_EQ(score->scoreList().size(), 2);
    Score* part = score->scoreList()[1];
    part->style().set(Sid::createMultiMeasureRests, true);
    breakLineAfter(part, 19);
    for (Score* s : score->scoreList()) {
        s->doLayout();
    }
    KeySigEvent key;
    key.setKey(Key::E_B);
    score->startCmd();
    for (Staff* st : score->staves()) {
        score->undoChangeKeySig(st, Fraction(0, 1), key);
    }
    score->endCmd();
    selectMeasures(20, 23);
    run("delete");
    const Fraction tick = measure(20)->tick();
    Measure* partBar = part->tick2measure(tick);
    ASSERT_TRUE(partBar && partBar->mmRest());
    Measure* rest = partBar->mmRest();
    ASSERT_EQ(rest->system()->firstMeasure(), rest);
    ASSERT_TRUE(keySigIn(rest) && keySigIn(rest)->generated());

    key.setKey(Key::D);
    score->startCmd();
    for (Staff* st : score->staves()) {
        score->undoChangeKeySig(st, tick, key);
    }
    score->endCmd();
    ASSERT_EQ(partBar->mmRest(), rest);
    // the key signature's copies: the score's, the part score's and the rest's
    const auto copies = [](Score* sc, const Fraction& at, int staff) {
        const KeySig* ks = keySigIn(sc->tick2measure(at), staff * VOICES);
        const KeySig* inRest = keySigIn(sc->tick2measure(at)->mmRest(), staff * VOICES);
        if (!ks || !inRest || inRest->key() != Key::D) {
            return -1;
        }
        return ks->isLinked(const_cast<KeySig*>(inRest)) ? ks->linkList().size() : 0;
    };
    for (int staff = 0; staff < 2; ++staff) {
        EXPECT_EQ(copies(part, tick, staff), 3) << "staff " << staff;
    }

    const QByteArray saved = savedDocument(score.get());
    MasterScore reopened;
    ASSERT_EQ(loadDocument(&reopened, "piano", saved), ScoreFileError::NoError);
    for (Score* s : reopened.scoreList()) {
        s->doLayout();
    }
    Score* reopenedPart = reopened.scoreList()[1];
    for (int staff = 0; staff < 2; ++staff) {
        EXPECT_EQ(copies(reopenedPart, tick, staff), 3) << "staff " << staff << ", reopened";
        EXPECT_EQ(reopenedPart->staff(staff)->keySigEvent(tick).key(), Key::D);
        EXPECT_EQ(reopenedPart->staff(staff)->keySigEvent(tick - Fraction(1, 4)).key(), Key::E_B);
    }
    const QByteArray again = savedDocument(&reopened);
    EXPECT_TRUE(again == saved) << firstDifference(saved, again).toStdString();
}

// A key change that cuts a multi-measure rest of the part score short,
// undone and redone: the rest's end bar line moves to its new end before
// the courtesy key signature there, so that a rest in the middle of a line
// leaves the courtesy signature out, as the file reopened does.
TEST_F(LaidOutCommands, ARestCutShortByAKeyChangeRedoneLaysOutAsAFullLayout)
{
    ASSERT_NO_FATAL_FAILURE(openPianoWithPartScore(40));
    Score* part = score->scoreList()[1];
    part->style().set(Sid::createMultiMeasureRests, true);
    for (Score* s : score->scoreList()) {
        s->doLayout();
    }
    selectMeasures(0, 29);
    ASSERT_GE(score->selection().elements().size(), 20);
    run("delete");
    const Fraction tick = measure(25)->tick();
    KeySigEvent key;
    key.setKey(Key::D);
    score->startCmd();
    for (Staff* st : score->staves()) {
        score->undoChangeKeySig(st, tick, key);
    }
    score->endCmd();
    EditData ed;
    score->undoRedo(true, &ed);
    score->undoRedo(true, &ed);
    score->undoRedo(false, &ed);
    score->undoRedo(false, &ed);
    Measure* rest = part->firstMeasure()->mmRest();
    ASSERT_TRUE(rest);
    ASSERT_EQ(rest->endTick(), tick);
    // the segments of the rest in the order of their ticks and types
    for (Segment* s = rest->first(); s && s->next(); s = s->next()) {
        const Segment* n = s->next();
        EXPECT_TRUE(s->rtick() < n->rtick() || (s->rtick() == n->rtick() && s->segmentType() < n->segmentType()))
            << s->subTypeName() << " at " << s->rtick().ticks() << " before " << n->subTypeName() << " at "
            << n->rtick().ticks();
    }
    EXPECT_EQ(LayoutSnapshot::differenceFromFullLayout(part), "");
}

// A key change moved on by a bar inserted before it, its old bar then put at
// a line's start, where the layout shows the key: undo brings the key change
// back into that bar in place of the key the line start showed, and undo and
// redo of everything give the files back.
TEST_F(LaidOutCommands, AKeyChangeBroughtBackToALineStartTakesThePlaceOfTheKeyShownThere)
{
    openPiano(48);
    const int i = barInsideALine(20);
    changeKey(i, Key::D);
    score->startCmd();
    score->insertMeasure(ElementType::MEASURE, measure(i));
    score->endCmd();
    ASSERT_TRUE(keySigIn(measure(i)));
    ASSERT_FALSE(keySigIn(measure(i + 1)));
    selectMeasures(i, i);
    run("system-break");
    ASSERT_EQ(measure(i + 1)->system()->firstMeasure(), measure(i + 1));
    ASSERT_TRUE(keySigIn(measure(i + 1)) && keySigIn(measure(i + 1))->generated());
    const QByteArray done = savedDocument(score.get());
    score->undoRedo(true, nullptr);
    score->undoRedo(true, nullptr);
    const KeySig* back = keySigIn(measure(i));
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->generated());
    EXPECT_EQ(LayoutSnapshot::differenceFromFullLayout(score.get()), "");
    score->undoRedo(true, nullptr);
    const QByteArray undone = savedDocument(score.get());
    EXPECT_TRUE(undone == original) << firstDifference(original, undone).toStdString();
    while (score->undoStack()->canRedo()) {
        score->undoRedo(false, nullptr);
    }
    const QByteArray redone = savedDocument(score.get());
    EXPECT_TRUE(redone == done) << firstDifference(done, redone).toStdString();
}

// A key change at a line's first bar, where the layout shows the key in
// force: undone, then the key before it undone too, the line start shows no
// key and the layout drops the one it made. The history names none of the
// layout's key signatures, so redo of everything gives the change back.
TEST_F(LaidOutCommands, AKeyChangeAtALineStartIsRedoneAfterTheLayoutDroppedTheKeyShownThere)
{
    openPiano(48);
    const int i = barInsideALine(20);
    selectMeasures(i - 1, i - 1);
    run("system-break");
    changeKey(2, Key::D);
    ASSERT_EQ(measure(i)->system()->firstMeasure(), measure(i));
    ASSERT_TRUE(keySigIn(measure(i)) && keySigIn(measure(i))->generated());
    changeKey(i, Key::E_B);
    ASSERT_TRUE(keySigIn(measure(i)) && !keySigIn(measure(i))->generated());
    const QByteArray done = savedDocument(score.get());

    score->undoRedo(true, nullptr);
    ASSERT_TRUE(keySigIn(measure(i)) && keySigIn(measure(i))->generated());
    score->undoRedo(true, nullptr);
    EXPECT_FALSE(keySigIn(measure(i)));
    score->undoRedo(false, nullptr);
    score->undoRedo(false, nullptr);
    for (int staff = 0; staff < 2; ++staff) {
        ASSERT_TRUE(keySigIn(measure(i), staff * VOICES)) << "staff " << staff;
        EXPECT_EQ(keySigIn(measure(i), staff * VOICES)->key(), Key::E_B) << "staff " << staff;
        EXPECT_EQ(score->staff(staff)->keySigEvent(measure(i)->tick()).key(), Key::E_B) << "staff " << staff;
    }
    const QByteArray redone = savedDocument(score.get());
    EXPECT_TRUE(redone == done) << firstDifference(done, redone).toStdString();
    EXPECT_EQ(LayoutSnapshot::differenceFromFullLayout(score.get()), "");
    expectUndoAllGivesTheOriginal();
}

// Splitting a staff whose bars change between common and cut time: the new
// staff shows every signature as the split staff shows it, the same glyphs
// at the same width, also when the score is saved and opened again.
TEST_F(LaidOutCommands, ASplitStaffShowsTheSignaturesAsTheStaffItComesFrom)
{
    openPiano(40);
    const struct {
        int bar;
        Fraction sig;
        TimeSigType type;
    } changes[] = { { 0, Fraction(4, 4), TimeSigType::FOUR_FOUR },
                    { 12, Fraction(2, 2), TimeSigType::ALLA_BREVE },
                    { 24, Fraction(3, 4), TimeSigType::NORMAL } };
    for (const auto& c : changes) {
        TimeSig* ts = new TimeSig(score.get());
        ts->setSig(c.sig, c.type);
        score->startCmd();
        score->cmdAddTimeSig(measure(c.bar), 0, ts, false);
        score->endCmd();
    }
    // (bar, type, numerator glyphs, width) of every signature on a staff
    using Shown = std::vector<std::tuple<int, int, std::vector<SymId>, double>>;
    const auto shown = [](Score* sc, int staffIdx) {
        Shown l;
        int bar = 0;
        for (Measure* m = sc->firstMeasure(); m; m = m->nextMeasure(), ++bar) {
            Segment* seg = m->findSegmentR(SegmentType::TimeSig, Fraction(0, 1));
            Element* e = seg ? seg->element(staffIdx * VOICES) : nullptr;
            if (e && e->type() == ElementType::TIME_SIG) {
                TimeSig* ts = static_cast<TimeSig*>(e);
                l.emplace_back(bar, int(ts->timeSigType()), ts->numeratorSymbols(), ts->width());
            }
        }
        return l;
    };
    const Shown upper = shown(score.get(), 0);
    ASSERT_EQ(upper.size(), 3u);
    EXPECT_EQ(std::get<2>(upper[0]), std::vector<SymId>{ SymId::timeSigCommon });
    EXPECT_EQ(std::get<2>(upper[1]), std::vector<SymId>{ SymId::timeSigCutCommon });

    score->startCmd();
    score->splitStaff(0, 60);
    score->endCmd();
    ASSERT_EQ(score->nstaves(), 3);
    EXPECT_EQ(shown(score.get(), 0), upper);
    EXPECT_EQ(shown(score.get(), 1), upper);

    MasterScore reopened;
    const QByteArray saved = reopen(reopened);
    reopened.doLayout();
    EXPECT_EQ(shown(&reopened, 1), upper);
    expectSavesAsOpened(reopened, saved);
}

}  // namespace tst_laidoutsignatures
