// Ties through the commands of the command table on laid-out scores of many
// measures: bars joined, split, rewritten or shortened, staves imploded,
// exploded and split, grace notes; each tie ends on its note in the score
// and in its part score, through undo and redo and in the file read again.

#include "libcanzo/edit/laidoutcmdsfixture.h"

namespace tst_laidoutties {

using namespace Cv;
using namespace CvTest;

// A note tied to a grace note of the same step hides its sign; the main
// note after that grace shows its own again. Which signs a bar shows must not
// hang on the signs it showed before the ties came.
TEST_F(LaidOutCommands, TiesIntoGraceNotesLayOutAsAFullLayout)
{
    openPiano(48);
    selectMeasures(38, 47, 1, 2);
    run("acciaccatura");
    ASSERT_EQ(LayoutSnapshot::differenceFromFullLayout(score.get()), "");
    selectMeasures(8, 37);
    ASSERT_GE(score->selection().elements().size(), 20);
    score->cmdAddTie();
    EXPECT_EQ(LayoutSnapshot::differenceFromFullLayout(score.get()), "");
    // laying the score out again changes nothing either
    const LayoutSnapshot once = LayoutSnapshot::of(score.get());
    score->doLayout();
    EXPECT_EQ(LayoutSnapshot::of(score.get()).differenceFrom(once), "");
}

// Ties into bar 10 from the bar before it and from three bars before, over
// two bars without the tied pitch; then bar 10 joined with bar 11, or split
// at its middle. Each tie goes on to the note written back in bar 10, not
// over it, and through undo, redo and undo again it ends on a note of the
// score, with the file the one before the edit or the one after.
TEST_F(LaidOutCommands, TiesIntoJoinedOrSplitBarsEndOnTheirNotesThroughUndoAndRedo)
{
    struct Tied {
        const char* what;
        int bar;  // the tied note's bar and eighth in it
        int eighth;
        std::function<void()> tie;
    };
    const Tied tied[] = {
        // a breve on bar 9: a whole note tied into bar 10
        { "from the bar before", 9, 0,
          [this] {
              selectMeasures(9, 9, 0, 1);
              run("note-breve");
          } },
        // the next note of the last eighth's pitch is in bar 10
        { "from three bars before", 7, 7,
          [this] {
              score->select(chordAt(7, 7)->notes().front(), SelectType::SINGLE, 0);
              score->cmdAddTie();
          } },
    };
    struct Edit {
        const char* what;
        Fraction length;  // bar 10's afterwards
        std::function<void()> edit;
    };
    const Edit edits[] = {
        { "joined", Fraction(2, 1), [this] { score->cmdJoinMeasure(measure(10), measure(11)); } },
        // at the lower staff's second half note: the whole note of the
        // upper staff has no chord there
        { "split", Fraction(1, 2),
          [this] {
              Segment* s = measure(10)->findSegmentR(SegmentType::ChordRest, Fraction(1, 2));
              score->cmdSplitMeasure(static_cast<ChordRest*>(s->element(4)));
          } },
    };
    for (const Edit& e : edits) {
        for (const Tied& t : tied) {
            SCOPED_TRACE(std::string(t.what) + ", " + e.what);
            openPiano(48);
            t.tie();
            Note* from = chordAt(t.bar, t.eighth)->notes().front();
            ASSERT_TRUE(soundTie(from));
            ASSERT_EQ(from->tieFor()->endNote()->chord()->measure(), measure(10));
            const QByteArray before = savedDocument(score.get());

            e.edit();
            ASSERT_EQ(measure(10)->ticks(), e.length);
            ASSERT_TRUE(soundTie(from));
            EXPECT_EQ(from->tieFor()->endNote()->chord()->measure(), measure(10));
            MasterScore reopened;
            const QByteArray edited = reopen(reopened);
            expectSavesAsOpened(reopened, edited);

            for (bool undo : { true, false, true }) {
                SCOPED_TRACE(undo ? "undone" : "redone");
                score->undoRedo(undo, nullptr);
                EXPECT_TRUE(soundTie(from));
                const QByteArray now = savedDocument(score.get());
                const QByteArray& expected = undo ? before : edited;
                EXPECT_TRUE(now == expected) << firstDifference(expected, now).toStdString();
            }
        }
    }
}

// Ties on the last page of a piece with a part score, then time taken out of
// its second bar: the lines of the last page keep their layout, but the
// ties there must still be found by the part score's ties (moved with a
// layout to the end in continuous view) when the file is read again.
TEST_F(LaidOutCommands, TiesMovedByATimeDeletionStayLinkedToThePartScore)
{
    ASSERT_NO_FATAL_FAILURE(openTiedPianoWithPartScore());
    score->select(chordAt(1, 0)->notes().front(), SelectType::SINGLE, 0);
    run("time-delete");
    ASSERT_LT(measure(1)->ticks(), Fraction(1, 1));

    expectPartTiesLinkedWhenReopened();
}

// Time inserted or taken out before the tied bars of the last page, then
// undone and redone: each time the ties there are found by the part
// score's ties in the file, and undo gives back the file as it was.
TEST_F(LaidOutCommands, TiesAfterTimeChangesAndTheirUndoStayLinkedToThePartScore)
{
    struct Case {
        const char* what;
        std::function<void()> edit;
    };
    const Case cases[] = {
        { "an eighth deleted", [this] {
              score->select(chordAt(1, 0)->notes().front(), SelectType::SINGLE, 0);
              run("time-delete");
          } },
        { "two bars deleted", [this] {
              selectMeasures(2, 3);
              run("time-delete");
          } },
        { "a bar inserted", [this] {
              score->startCmd();
              score->insertMeasure(ElementType::MEASURE, measure(2));
              score->endCmd();
          } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(openTiedPianoWithPartScore());
        const QByteArray before = savedDocument(score.get());
        const Fraction end = score->lastMeasure()->endTick();
        c.edit();
        ASSERT_NE(score->lastMeasure()->endTick(), end);
        const QByteArray edited = savedDocument(score.get());
        expectPartTiesLinkedWhenReopened();

        score->undoRedo(true, nullptr);
        const QByteArray undone = savedDocument(score.get());
        EXPECT_TRUE(undone == before) << firstDifference(before, undone).toStdString();
        expectPartTiesLinkedWhenReopened();

        score->undoRedo(false, nullptr);
        const QByteArray redone = savedDocument(score.get());
        EXPECT_TRUE(redone == edited) << firstDifference(edited, redone).toStdString();
    }
}

// The last eighth of a bar with a grace note after it, tied over the bar
// line; the bar deleted: the note after it keeps no tie back from the grace
// note gone, undo ties them again and redo takes the tie off once more.
TEST_F(LaidOutCommands, ATieFromAGraceNoteAfterAChordGoesWithTheChord)
{
    ASSERT_NO_FATAL_FAILURE(openPiano(40));
    Note* grace = graceTiedIntoBar10();
    ASSERT_TRUE(grace);
    Note* next = chordAt(10, 0)->notes().front();
    const QByteArray before = savedDocument(score.get());

    selectMeasures(9, 9, 0, 1);
    run("delete");
    EXPECT_EQ(next->tieBack(), nullptr);
    const QByteArray deleted = savedDocument(score.get());
    score->undoRedo(true, nullptr);
    EXPECT_TRUE(soundTie(grace));
    EXPECT_EQ(next->tieBack(), grace->tieFor());
    const QByteArray undone = savedDocument(score.get());
    EXPECT_TRUE(undone == before) << firstDifference(before, undone).toStdString();
    score->undoRedo(false, nullptr);
    EXPECT_EQ(next->tieBack(), nullptr);
    const QByteArray redone = savedDocument(score.get());
    EXPECT_TRUE(redone == deleted) << firstDifference(deleted, redone).toStdString();
}

// Tied chords on the lower staff, the staves imploded into the voices of
// the upper one, and these voices exploded to staves again: the ties the
// copies take end on their notes in the part score as in the score, are
// linked to the score's when the file is read again, and undo and redo
// give back the files. With appoggiaturas before the chords, the ties go
// through the grace notes.
TEST_F(LaidOutCommands, TiesCopiedByImplodeAndExplodeEndInThePartScoreToo)
{
    struct Case {
        const char* what;
        bool graces;
        int commands;
        std::function<void()> edit;
    };
    const auto implode = [this] {
        selectMeasures(40, 45);
        run("implode");
    };
    const Case cases[] = {
        { "imploded", false, 1, implode },
        { "imploded and exploded", false, 2, [this, implode] {
              implode();
              selectMeasures(40, 45, 0, 1);
              run("explode");
          } },
        { "tied through grace notes, imploded", true, 1, implode },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(openPianoWithPartScore(48));
        ASSERT_EQ(score->scoreList().size(), 2);
        for (Score* s : score->scoreList()) {
            s->doLayout();
        }
        if (c.graces) {
            selectMeasures(40, 45, 1, 2);
            run("appoggiatura");
        }
        // the two half chords of each bar of the lower staff tied
        selectMeasures(40, 45, 1, 2);
        score->cmdAddTie();
        const size_t tied = ties(score.get()).size();
        ASSERT_GE(tied, 12u);
        if (c.graces) {
            const std::vector<Note*> notes = allNotes(score.get());
            ASSERT_TRUE(std::any_of(notes.begin(), notes.end(),
                                    [](Note* n) { return n->chord()->isGrace() && n->tieFor(); }));
        }
        const QByteArray before = savedDocument(score.get());

        c.edit();
        // the lower staff's ties copied into the upper one's second voice
        ASSERT_GT(ties(score.get()).size(), tied);
        for (Score* s : score->scoreList()) {
            EXPECT_EQ(endlessTies(s), QStringList()) << (s->isMaster() ? "score" : "part score");
        }
        const QByteArray edited = savedDocument(score.get());
        expectPartTiesLinkedWhenReopened();

        for (int i = 0; i < c.commands; ++i) {
            score->undoRedo(true, nullptr);
        }
        for (Score* s : score->scoreList()) {
            EXPECT_EQ(endlessTies(s), QStringList()) << (s->isMaster() ? "score" : "part score") << ", undone";
        }
        const QByteArray undone = savedDocument(score.get());
        EXPECT_TRUE(undone == before) << firstDifference(before, undone).toStdString();
        for (int i = 0; i < c.commands; ++i) {
            score->undoRedo(false, nullptr);
        }
        for (Score* s : score->scoreList()) {
            EXPECT_EQ(endlessTies(s), QStringList()) << (s->isMaster() ? "score" : "part score");
        }
        const QByteArray redone = savedDocument(score.get());
        EXPECT_TRUE(redone == edited) << firstDifference(edited, redone).toStdString();
    }
}

// A 3/4 signature at bar 10, a whole note of bar 9 tied into it, and bars
// 5-9 rewritten to 2/2: the tie out of the rewritten bars ends on its note
// in the part score as in the score, and is found by the score's tie when
// the file is read again; undo and redo give back the files.
TEST_F(LaidOutCommands, ATieOutOfRewrittenBarsEndsInThePartScoreToo)
{
    ASSERT_NO_FATAL_FAILURE(openPianoWithPartScore(48));
    ASSERT_EQ(score->scoreList().size(), 2);
    for (Score* s : score->scoreList()) {
        s->doLayout();
    }
    timeSig(10, Fraction(3, 4));
    selectMeasures(9, 9, 0, 1);
    run("note-breve");
    Note* from = chordAt(9, 0)->notes().front();
    ASSERT_TRUE(soundTie(from));
    ASSERT_EQ(from->tieFor()->endNote()->chord()->measure(), measure(10));
    const QByteArray before = savedDocument(score.get());

    timeSig(5, Fraction(2, 2));
    ASSERT_EQ(measure(5)->timesig(), Fraction(2, 2));
    from = chordAt(9, 0)->notes().front();
    ASSERT_TRUE(soundTie(from));
    EXPECT_EQ(from->tieFor()->endNote()->chord()->measure(), measure(10));
    for (Score* s : score->scoreList()) {
        EXPECT_EQ(endlessTies(s), QStringList()) << (s->isMaster() ? "score" : "part score");
    }
    const QByteArray edited = savedDocument(score.get());
    expectPartTiesLinkedWhenReopened();

    score->undoRedo(true, nullptr);
    for (Score* s : score->scoreList()) {
        EXPECT_EQ(endlessTies(s), QStringList()) << (s->isMaster() ? "score" : "part score") << ", undone";
    }
    const QByteArray undone = savedDocument(score.get());
    EXPECT_TRUE(undone == before) << firstDifference(before, undone).toStdString();
    score->undoRedo(false, nullptr);
    for (Score* s : score->scoreList()) {
        EXPECT_EQ(endlessTies(s), QStringList()) << (s->isMaster() ? "score" : "part score");
    }
    const QByteArray redone = savedDocument(score.get());
    EXPECT_TRUE(redone == edited) << firstDifference(edited, redone).toStdString();
}

// Bars 12 on rewritten to 3/4, the half chords of the lower staff tied in
// bars 20-22 and given appoggiaturas after the ties; then bars 5-11
// rewritten to 6/8 and filled up with a rest. The ties after the rewritten
// bars keep their ends (the main notes, not the grace notes before them),
// no note keeps a tie back that ends elsewhere, and undo and redo give back
// the files.
TEST_F(LaidOutCommands, TiesAfterRewrittenBarsKeepTheirEndsPastGraceNotes)
{
    openPiano(40);
    timeSig(12, Fraction(3, 4));
    selectMeasures(20, 22, 1, 2);
    score->cmdAddTie();
    selectMeasures(20, 22, 1, 2);
    run("appoggiatura");
    std::vector<std::pair<Tie*, Note*>> ends;
    for (Tie* t : ties(score.get())) {
        if (t->startNote()->chord()->tick() >= measure(20)->tick() && !t->startNote()->chord()->isGrace()) {
            ends.emplace_back(t, t->endNote());
        }
    }
    ASSERT_GE(ends.size(), 6u);
    ASSERT_TRUE(std::any_of(ends.begin(), ends.end(),
                            [](const auto& e) { return !e.second->chord()->graceNotesBefore().empty(); }));
    ASSERT_EQ(strayTieBacks(score.get()), QStringList());
    const QByteArray before = savedDocument(score.get());

    timeSig(5, Fraction(6, 8));
    ASSERT_EQ(measure(5)->timesig(), Fraction(6, 8));
    for (const auto& [tie, end] : ends) {
        EXPECT_EQ(tie->endNote(), end) << "tie at " << tie->tick().ticks();
        EXPECT_EQ(end->tieBack(), tie) << "tie at " << tie->tick().ticks();
    }
    EXPECT_EQ(strayTieBacks(score.get()), QStringList());
    EXPECT_EQ(endlessTies(score.get()), QStringList());
    const QByteArray edited = savedDocument(score.get());
    score->undoRedo(true, nullptr);
    EXPECT_EQ(strayTieBacks(score.get()), QStringList());
    const QByteArray undone = savedDocument(score.get());
    EXPECT_TRUE(undone == before) << firstDifference(before, undone).toStdString();
    score->undoRedo(false, nullptr);
    EXPECT_EQ(strayTieBacks(score.get()), QStringList());
    const QByteArray redone = savedDocument(score.get());
    EXPECT_TRUE(redone == edited) << firstDifference(edited, redone).toStdString();
}

// A 3/4 signature at bar 10, the last eighth of bar 9 given a grace note
// after it tied into bar 10, and bars 5-9 rewritten to 2/2: the grace
// note written back is tied to the note of bar 10, which points back to
// that tie only; undo and redo give back the files and the ties.
TEST_F(LaidOutCommands, ATieFromAGraceNoteAfterRewrittenBarsEndsOnTheNoteAfterThem)
{
    openPiano(48);
    timeSig(10, Fraction(3, 4));
    Note* grace = graceTiedIntoBar10();
    ASSERT_TRUE(grace);
    Note* next = chordAt(10, 0)->notes().front();
    const QByteArray before = savedDocument(score.get());

    timeSig(5, Fraction(2, 2));
    ASSERT_EQ(measure(5)->timesig(), Fraction(2, 2));
    EXPECT_EQ(endlessTies(score.get()), QStringList());
    EXPECT_EQ(strayTieBacks(score.get()), QStringList());
    ASSERT_TRUE(next->tieBack());
    EXPECT_TRUE(next->tieBack()->startNote()->chord()->isGraceAfter());
    const QByteArray edited = savedDocument(score.get());
    score->undoRedo(true, nullptr);
    EXPECT_EQ(next->tieBack(), grace->tieFor());
    EXPECT_EQ(strayTieBacks(score.get()), QStringList());
    EXPECT_EQ(endlessTies(score.get()), QStringList());
    const QByteArray undone = savedDocument(score.get());
    EXPECT_TRUE(undone == before) << firstDifference(before, undone).toStdString();
    score->undoRedo(false, nullptr);
    EXPECT_EQ(strayTieBacks(score.get()), QStringList());
    EXPECT_EQ(endlessTies(score.get()), QStringList());
    const QByteArray redone = savedDocument(score.get());
    EXPECT_TRUE(redone == edited) << firstDifference(edited, redone).toStdString();
}

// The lower staff of bar 21 split at pitch 50, its first chord given an
// appoggiatura for each note, each tied to its note: the new staff's copy
// of the low grace note is tied to the low note moved there, the copy of
// the high one (whose note stays) has no tie, every tie ends on a note that
// points back to it, the file reads back as saved and undo gives it back.
TEST_F(LaidOutCommands, SplittingAStaffTiesTheCopiedGraceNotesToTheNotesMovedWithThem)
{
    openPiano(40);
    Measure* bar = measure(20);
    const auto chordOn = [bar](int track) {
        Element* e = bar->findChord(bar->tick(), track);
        return e && e->type() == ElementType::CHORD ? static_cast<Chord*>(e) : nullptr;
    };
    Chord* chord = chordOn(VOICES);
    ASSERT_TRUE(chord);
    ASSERT_EQ(chord->notes().size(), 2u);
    const int low = chord->notes()[0]->pitch();
    const int high = chord->notes()[1]->pitch();
    ASSERT_LT(low, 50);
    ASSERT_GE(high, 50);
    for (Note* n : chord->notes()) {
        score->select(n, SelectType::ADD, 0);
    }
    run("appoggiatura");
    ASSERT_EQ(chord->graceNotes().size(), 2u);
    for (Chord* g : std::vector<Chord*>(chord->graceNotes())) {
        score->select(g->notes().front(), SelectType::SINGLE, 0);
        score->cmdAddTie();
        ASSERT_TRUE(soundTie(g->notes().front()));
    }
    const QByteArray before = savedDocument(score.get());

    score->startCmd();
    score->splitStaff(1, 50);
    score->endCmd();
    ASSERT_EQ(score->nstaves(), 3);
    Chord* moved = chordOn(2 * VOICES);
    ASSERT_TRUE(moved);
    ASSERT_EQ(moved->notes().size(), 1u);
    EXPECT_EQ(moved->notes()[0]->pitch(), low);
    for (Chord* g : moved->graceNotes()) {
        Note* n = g->notes().front();
        if (n->pitch() == low) {
            EXPECT_TRUE(soundTie(n));
            EXPECT_EQ(n->tieFor() ? n->tieFor()->endNote() : nullptr, moved->notes()[0]);
        } else {
            EXPECT_EQ(n->tieFor(), nullptr) << "grace note " << n->pitch();
        }
    }
    EXPECT_EQ(endlessTies(score.get()), QStringList());
    EXPECT_EQ(strayTieBacks(score.get()), QStringList());
    MasterScore reopened;
    const QByteArray split = reopen(reopened);
    expectSavesAsOpened(reopened, split);

    score->undoRedo(true, nullptr);
    EXPECT_EQ(endlessTies(score.get()), QStringList());
    const QByteArray undone = savedDocument(score.get());
    EXPECT_TRUE(undone == before) << firstDifference(before, undone).toStdString();
    score->undoRedo(false, nullptr);
    EXPECT_EQ(endlessTies(score.get()), QStringList());
    EXPECT_EQ(strayTieBacks(score.get()), QStringList());
    const QByteArray redone = savedDocument(score.get());
    EXPECT_TRUE(redone == split) << firstDifference(split, redone).toStdString();
}

// The score rewritten in 6/8 ties the left hand's half notes over bar
// lines, hiding the accidentals of the notes tied into a bar. Such a tie
// taken away by shorter values in the bar before, then given back by undo:
// in continuous view the bar of the tie's end is laid out again each time,
// as a full layout does.
TEST_F(LaidOutCommands, ATieTakenAwayOrGivenBackLaysOutTheBarOfItsEndInContinuousView)
{
    openPiano(48);
    score->setLayoutMode(LayoutMode::LINE);
    score->doLayout();
    TimeSig* ts = new TimeSig(score.get());
    ts->setSig(Fraction(6, 8));
    score->startCmd();
    score->cmdAddTimeSig(measure(1), 0, ts, false);
    score->endCmd();
    // the first tie of the left hand into a bar, on a note that shows an
    // accidental once untied
    int bar = -1;
    Note* end = nullptr;
    for (int m = 2; m < 40 && !end; ++m) {
        Element* e = measure(m)->first(SegmentType::ChordRest)->element(VOICES);
        if (!e || e->type() != ElementType::CHORD) {
            continue;
        }
        for (Note* n : static_cast<Chord*>(e)->notes()) {
            const int pc = n->pitch() % 12;
            if (n->tieBack() && (pc == 1 || pc == 3 || pc == 6 || pc == 8 || pc == 10)) {
                end = n;
                bar = m;
            }
        }
    }
    ASSERT_TRUE(end);
    ASSERT_FALSE(end->accidental());
    ASSERT_EQ(LayoutSnapshot::differenceFromFullLayout(score.get()), "");

    selectMeasures(bar - 1, bar - 1, 1, 2);
    run("pad-note-32");
    ASSERT_FALSE(end->tieBack());
    EXPECT_TRUE(end->accidental());
    EXPECT_EQ(LayoutSnapshot::differenceFromFullLayout(score.get()), "");

    score->undoRedo(true, nullptr);
    ASSERT_TRUE(end->tieBack());
    EXPECT_FALSE(end->accidental());
    EXPECT_EQ(LayoutSnapshot::differenceFromFullLayout(score.get()), "");
}

}  // namespace tst_laidoutties
