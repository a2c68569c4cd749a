// Commands of the command table on laid-out scores of many measures: range
// selections that reach many chords, failing commands and their undo.

#include "libcanzo/edit/laidoutcmdsfixture.h"

namespace tst_laidoutcmds {

using namespace Cv;
using namespace CvTest;

TEST_F(LaidOutCommands, DurationKeysOnARangeOfManyChordsChangeThemAndUndoGivesBackTheFile)
{
    struct Case {
        const char* cmd;
        int lastMeasure;
        const char* right;  // the upper staff's first measure afterwards
        const char* left;   // the lower staff's first measure afterwards
    };
    const Case cases[] = {
        { "pad-note-4", 1, "quarter eighth eighth eighth eighth eighth eighth", "quarter rquarter quarter rquarter" },
        { "pad-note-8", 1, "eighth eighth eighth eighth eighth eighth eighth eighth",
          "eighth reighth rquarter eighth reighth rquarter" },
        { "pad-note-16", 2, "16th r16th 16th r16th 16th r16th 16th r16th 16th r16th 16th r16th 16th r16th 16th r16th",
          "16th reighth. rquarter 16th reighth. rquarter" },
        { "pad-dot", 1, "quarter. eighth eighth eighth eighth eighth", "quarter. reighth quarter. reighth" },
        { "note-longa", 1, "whole", "whole" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cmd);
        openPiano(48);
        selectMeasures(0, c.lastMeasure);
        ASSERT_GE(score->selection().elements().size(), 20);
        run(c.cmd);
        EXPECT_EQ(durations(0, 0), c.right);
        EXPECT_EQ(durations(0, 4), c.left);
        EXPECT_EQ(score->undoStack()->count(), 1);
        score->undoRedo(true, nullptr);
        const QByteArray undone = savedDocument(score.get());
        EXPECT_EQ(undone, original) << firstDifference(original, undone).toStdString();
    }
}

// A duration key on a range of bars whose lower staff starts with a quarter
// triplet of a chord and two rests: each chord grows inside its triplet, the
// triplet keeps what is left of it as a rest of its own, and every bar stays
// full; the score lays out as a full layout and undo gives the file back.
TEST_F(LaidOutCommands, ADurationKeyOnARangeOfTripletsKeepsEachTripletWhole)
{
    openPiano(48);
    score->startCmd();
    for (int m = 10; m < 30; ++m) {
        Tuplet* t = new Tuplet(score.get());
        t->setRatio(Fraction(3, 2));
        t->setBaseLen(TDuration(TDuration::DurationType::V_QUARTER));
        t->setTicks(Fraction(1, 2));
        score->cmdCreateTuplet(static_cast<ChordRest*>(measure(m)->first(SegmentType::ChordRest)->element(VOICES)), t);
    }
    score->endCmd();
    ASSERT_EQ(durations(10, VOICES), "quarter rquarter rquarter half");
    const QByteArray before = savedDocument(score.get());
    selectMeasures(10, 29, 1, 2);
    ASSERT_GE(score->selection().elements().size(), 20);
    run("pad-note-2");
    for (int m = 10; m < 30; ++m) {
        SCOPED_TRACE(m);
        EXPECT_EQ(durations(m, VOICES), "half rquarter half");
        const ChordRest* first = static_cast<ChordRest*>(measure(m)->first(SegmentType::ChordRest)->element(VOICES));
        ASSERT_TRUE(first->tuplet());
        Segment* s = first->segment()->next(SegmentType::ChordRest);
        while (s && !s->element(VOICES)) {
            s = s->next(SegmentType::ChordRest);
        }
        ASSERT_TRUE(s);
        EXPECT_EQ(static_cast<ChordRest*>(s->element(VOICES))->tuplet(), first->tuplet());
    }
    EXPECT_TRUE(score->sanityCheck()) << Canzo::lastError.toStdString();
    EXPECT_EQ(LayoutSnapshot::differenceFromFullLayout(score.get()), "");
    score->undoRedo(true, nullptr);
    const QByteArray undone = savedDocument(score.get());
    EXPECT_TRUE(undone == before) << firstDifference(before, undone).toStdString();
}

TEST_F(LaidOutCommands, ACommandFailingMidwayLeavesTheFileTheHistoryAndTheStateAsBefore)
{
    openPiano(48);
    const int steps = score->undoStack()->count();
    const ScoreContentState state = score->state();
    const QByteArray before = savedDocument(score.get());
    Note* note = chordAt(4, 1)->notes().front();
    for (bool nested : { true, false }) {
        SCOPED_TRACE(nested ? "after a command inside it" : "plain");
        score->startCmd();
        note->undoChangeProperty(Pid::PITCH, note->pitch() + 1);
        if (nested) {
            score->cmdSplitMeasure(chordAt(6, 4));
        }
        // a split at a measure's start fails
        score->splitMeasure(measure(10)->first(SegmentType::ChordRest));
        EXPECT_NE(Canzo::_error, 0);
        score->endCmd();
        EXPECT_FALSE(score->undoStack()->active());
        EXPECT_EQ(score->undoStack()->count(), steps);
        EXPECT_EQ(score->state(), state);
        const QByteArray after = savedDocument(score.get());
        EXPECT_EQ(after, before) << firstDifference(before, after).toStdString();
    }

    // the next command is not rolled back for the earlier failure
    score->select(note, SelectType::SINGLE, 0);
    const int pitch = note->pitch();
    run("pitch-up");
    EXPECT_EQ(note->pitch(), pitch + 1);
    EXPECT_EQ(score->undoStack()->count(), steps + 1);
    EXPECT_NE(score->state(), state);
}

TEST_F(LaidOutCommands, InsertKeysOnANoteOutsideNoteInputLeaveTheBeamsAndTheHistory)
{
    openPiano(48);
    const QString beamed = beams(4);
    ASSERT_EQ(beamed, "0 0 0 0 4 4 4 4");
    Note* note = chordAt(4, 1)->notes().front();
    for (const char* cmd : { "insert-c", "insert-d", "insert-e", "insert-f", "insert-g", "insert-a", "insert-b" }) {
        SCOPED_TRACE(cmd);
        score->select(note, SelectType::SINGLE, 0);
        run(cmd);
        EXPECT_EQ(beams(4), beamed);
        EXPECT_EQ(score->undoStack()->count(), 0);
        EXPECT_EQ(score->state().num, 0);
        score->undoRedo(true, nullptr);
        EXPECT_EQ(beams(4), beamed);
        const QByteArray undone = savedDocument(score.get());
        EXPECT_EQ(undone, original) << firstDifference(original, undone).toStdString();
    }
}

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

// Empty lower staves hidden, then a note on the hidden staff of the last
// line of a page: laid out again below the lines the page keeps, the line,
// taller now, goes to the next page when it no longer fits, as in a full
// layout of the score.
TEST_F(LaidOutCommands, ALineGrownBelowTheLinesAPageKeepsGoesToTheNextPage)
{
    openPiano(48);
    selectMeasures(4, 35, 1, 2);
    run("pad-rest");
    run("toggle-hide-empty");
    ASSERT_EQ(LayoutSnapshot::differenceFromFullLayout(score.get()), "");
    const Page* first = score->pages().front();
    System* last = first->systems().back();
    ASSERT_FALSE(last->staff(1)->show());
    Measure* m = static_cast<Measure*>(last->measures().front())->nextMeasure();
    Segment* s = m->first(SegmentType::ChordRest);
    ASSERT_TRUE(s->element(4));
    score->select(s->element(4), SelectType::SINGLE, 0);
    run("note-a");
    ASSERT_EQ(s->element(4)->type(), ElementType::CHORD);
    EXPECT_EQ(LayoutSnapshot::differenceFromFullLayout(score.get()), "");
    for (const Page* page : score->pages()) {
        const System* bottom = page->systems().back();
        EXPECT_LE(bottom->y() + bottom->height(), page->height() - page->bm());
    }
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

TEST_F(LaidOutCommands, AnOttavaOfAPartScoreShiftsItsNotesWhenTheFileIsReopened)
{
    openPianoWithPartScore(40);
    ASSERT_EQ(score->scoreList().size(), 2);
    for (Score* s : score->scoreList()) {
        s->doLayout();
    }
    selectMeasures(9, 10, 0, 1);
    run("add-8vb");
    const Fraction inside = measure(10)->tick();
    ASSERT_EQ(score->staff(0)->pitchOffset(inside), -12);
    ASSERT_EQ(score->scoreList()[1]->staff(0)->pitchOffset(inside), -12);

    const QByteArray saved = savedDocument(score.get());
    MasterScore reopened;
    ASSERT_EQ(loadDocument(&reopened, "piano", saved), ScoreFileError::NoError);
    ASSERT_EQ(reopened.scoreList().size(), 2);
    for (Score* s : reopened.scoreList()) {
        EXPECT_EQ(s->staff(0)->pitchOffset(inside), -12) << (s->isMaster() ? "score" : "part score");
        EXPECT_EQ(s->staff(0)->pitchOffset(measure(12)->tick()), 0) << (s->isMaster() ? "score" : "part score");
    }
    for (Score* s : reopened.scoreList()) {
        s->doLayout();
    }
    // the notes under it are written an octave up in both, as before
    const QByteArray again = savedDocument(&reopened);
    EXPECT_TRUE(again == saved) << firstDifference(saved, again).toStdString();
}

// The ottavas of s as "type start-end" in ticks, in the order of the
// score's spanner map, each with how many linked copies it has.
static QStringList ottavas(const Score* s)
{
    QStringList l;
    for (const auto& i : s->spannerMap().map()) {
        if (i.second->type() == ElementType::OTTAVA) {
            const Ottava* o = static_cast<const Ottava*>(i.second);
            l.append(QString("%1 %2-%3 x%4").arg(Ottava::ottavaTypeName(o->ottavaType()))
                         .arg(o->tick().ticks()).arg(o->tick2().ticks()).arg(o->linkList().size()));
        }
    }
    l.sort();
    return l;
}

// An 8vb ending inside a multi-measure rest of the part score: the part's
// line is written with both its ends, so the file read back has it in the
// part score, linked to the score's, and saves the same bytes.
TEST_F(LaidOutCommands, AnOttavaEndingInAPartScoresMultiMeasureRestIsReadBackLinked)
{
    openPianoWithPartScore(40);
    ASSERT_EQ(score->scoreList().size(), 2);
    Score* part = score->scoreList()[1];
    part->style().set(Sid::createMultiMeasureRests, true);
    for (Score* s : score->scoreList()) {
        s->doLayout();
    }
    // bars 21-24 emptied: one rest of four bars in the part score
    selectMeasures(20, 23);
    run("delete");
    Measure* partBar = part->tick2measure(measure(20)->tick());
    ASSERT_TRUE(partBar && partBar->mmRest());
    ASSERT_EQ(partBar->mmRest()->mmRestCount(), 4);

    // bars 18-22 of the upper staff: the line ends at bar 23, in the rest
    selectMeasures(17, 21, 0, 1);
    run("add-8vb");
    const QString expected = QString("8vb %1-%2 x2").arg(measure(17)->tick().ticks()).arg(measure(22)->tick().ticks());
    ASSERT_EQ(ottavas(score.get()), QStringList { expected });
    ASSERT_EQ(ottavas(part), QStringList { expected });

    const QByteArray saved = savedDocument(score.get());
    MasterScore reopened;
    ASSERT_EQ(loadDocument(&reopened, "piano", saved), ScoreFileError::NoError);
    ASSERT_EQ(reopened.scoreList().size(), 2);
    EXPECT_EQ(ottavas(&reopened), QStringList { expected });
    EXPECT_EQ(ottavas(reopened.scoreList()[1]), QStringList { expected });
    EXPECT_EQ(reopened.scoreList()[1]->staff(0)->pitchOffset(measure(21)->tick()), -12);
    for (Score* s : reopened.scoreList()) {
        s->doLayout();
    }
    const QByteArray again = savedDocument(&reopened);
    EXPECT_TRUE(again == saved) << firstDifference(saved, again).toStdString();
}

// Lines starting together on one staff are written in one order whatever
// order they were added in, so the file read back saves the same bytes:
// the longer 8vb added before the shorter 8va, and the other way round.
TEST_F(LaidOutCommands, OttavasStartingTogetherKeepTheirTypesAndEndsThroughSaveAndOpen)
{
    for (const bool longerFirst : { true, false }) {
        SCOPED_TRACE(longerFirst ? "longer first" : "shorter first");
        openPiano(48);
        const auto add = [this](int last, const char* cmd) {
            selectMeasures(12, last, 1, 2);
            run(cmd);
        };
        if (longerFirst) {
            add(30, "add-8vb");
            add(25, "add-8va");
        } else {
            add(25, "add-8va");
            add(30, "add-8vb");
        }
        const QStringList expected = {
            QString("8va %1-%2 x1").arg(measure(12)->tick().ticks()).arg(measure(26)->tick().ticks()),
            QString("8vb %1-%2 x1").arg(measure(12)->tick().ticks()).arg(measure(31)->tick().ticks()),
        };
        ASSERT_EQ(ottavas(score.get()), expected);

        MasterScore reopened;
        const QByteArray saved = reopen(reopened);
        EXPECT_EQ(ottavas(&reopened), expected);
        expectSavesAsOpened(reopened, saved);
    }
}

// An 8va with its placement turned off, then broken by a line break: the
// segment the new line takes stays where it is put as the first does, after
// undo and redo too, and in the file read back.
TEST_F(LaidOutCommands, AnOttavaNotAutoplacedKeepsEverySegmentUnplacedThroughUndoAndRedo)
{
    openPiano(48);
    int i = 20;
    while (measure(i)->system()->firstMeasure() != measure(i)) {
        ++i;
    }
    ASSERT_NE(measure(i + 2)->system()->firstMeasure(), measure(i + 2));
    selectMeasures(i, i + 2, 0, 1);
    run("add-8va");
    selectMeasures(i, i + 2, 0, 1);
    run("toggle-autoplace");
    selectMeasures(i, i);
    run("system-break");
    const auto unplaced = [](Score* s) {
        QString l;
        for (const auto& i : s->spannerMap().map()) {
            if (i.second->type() == ElementType::OTTAVA) {
                EXPECT_FALSE(i.second->autoplace());
                for (const SpannerSegment* ss : i.second->spannerSegments()) {
                    l += ss->autoplace() ? "+" : "-";
                }
            }
        }
        return l;
    };
    EXPECT_EQ(unplaced(score.get()), "--");
    const QByteArray done = savedDocument(score.get());

    for (int n = 0; n < 3; ++n) {
        score->undoRedo(true, nullptr);
    }
    for (int n = 0; n < 3; ++n) {
        score->undoRedo(false, nullptr);
    }
    EXPECT_EQ(unplaced(score.get()), "--");
    const QByteArray redone = savedDocument(score.get());
    EXPECT_TRUE(redone == done) << firstDifference(done, redone).toStdString();

    MasterScore reopened;
    ASSERT_EQ(loadDocument(&reopened, "piano", done), ScoreFileError::NoError);
    reopened.doLayout();
    EXPECT_EQ(unplaced(&reopened), "--");
    const QByteArray again = savedDocument(&reopened);
    EXPECT_TRUE(again == done) << firstDifference(done, again).toStdString();
}

// An 8va to the end of the score whose last bar has a clef before its last
// beat, inside a half note: the line's end is written where it ends, not
// where the clef left the writer, so the file read back ends it there too.
TEST_F(LaidOutCommands, AnOttavaToTheEndPastAClefInsideTheLastNoteKeepsItsEnd)
{
    openPiano(48);
    selectMeasures(44, 47, 0, 1);
    run("add-8va");
    score->select(chordAt(47, 6)->notes().front(), SelectType::SINGLE, 0);
    run("clef-bass");
    score->select(chordAt(47, 4)->notes().front(), SelectType::SINGLE, 0);
    run("pad-note-2");
    ASSERT_EQ(durations(47, 0), "eighth eighth eighth eighth half");
    const QString expected =
        QString("8va %1-%2 x1").arg(measure(44)->tick().ticks()).arg(measure(47)->endTick().ticks());
    ASSERT_EQ(ottavas(score.get()), QStringList { expected });

    MasterScore reopened;
    const QByteArray saved = reopen(reopened);
    EXPECT_EQ(ottavas(&reopened), QStringList { expected });
    expectSavesAsOpened(reopened, saved);
}

// An 8vb starting on a chord that a longer value before it swallows: the
// line starts with the first chord it still reaches and keeps its end, so
// it is written and read back, shifting the notes under it; undo gives it
// its old start.
TEST_F(LaidOutCommands, AnOttavaWhoseFirstChordIsSwallowedStartsOnTheNextChord)
{
    openPiano(48);
    score->select(chordAt(20, 3)->notes().front(), SelectType::SINGLE, 0);
    score->select(chordAt(24, 7)->notes().front(), SelectType::ADD, 0);
    run("add-8vb");
    const int start = chordAt(20, 3)->tick().ticks();
    const int next = chordAt(20, 5)->tick().ticks();
    const int end = measure(24)->endTick().ticks();
    ASSERT_EQ(ottavas(score.get()), QStringList { QString("8vb %1-%2 x1").arg(start).arg(end) });
    const QByteArray before = savedDocument(score.get());

    // a half note from the second eighth takes the eighths up to the fifth
    score->select(chordAt(20, 1)->notes().front(), SelectType::SINGLE, 0);
    run("pad-note-2");
    ASSERT_EQ(durations(20, 0), "eighth half eighth eighth eighth");
    const QStringList moved = { QString("8vb %1-%2 x1").arg(next).arg(end) };
    EXPECT_EQ(ottavas(score.get()), moved);
    EXPECT_EQ(score->staff(0)->pitchOffset(Fraction::fromTicks(next)), -12);

    MasterScore reopened;
    const QByteArray saved = reopen(reopened);
    EXPECT_EQ(ottavas(&reopened), moved);
    EXPECT_EQ(reopened.staff(0)->pitchOffset(measure(22)->tick()), -12);
    expectSavesAsOpened(reopened, saved);

    EditData ed;
    score->undoRedo(true, &ed);
    const QByteArray undone = savedDocument(score.get());
    EXPECT_TRUE(undone == before) << firstDifference(before, undone).toStdString();
}

// An 8vb starting on a rest in the middle of a bar of rests that becomes one
// measure rest: the line starts on that rest, keeps its end and is read back.
TEST_F(LaidOutCommands, AnOttavaStartingInsideABarMadeAMeasureRestStartsOnIt)
{
    openPiano(48);
    selectMeasures(20, 20, 0, 1);
    run("pad-rest");
    ASSERT_EQ(durations(20, 0), "reighth reighth reighth reighth reighth reighth reighth reighth");
    Segment* third = measure(20)->first(SegmentType::ChordRest)->next(SegmentType::ChordRest)->next(SegmentType::ChordRest);
    score->select(third->element(0), SelectType::SINGLE, 0);
    score->select(chordAt(24, 7)->notes().front(), SelectType::ADD, 0);
    run("add-8vb");
    const int end = measure(24)->endTick().ticks();
    ASSERT_EQ(ottavas(score.get()), QStringList { QString("8vb %1-%2 x1").arg(third->tick().ticks()).arg(end) });

    // the range to the score's end: only bar 20 holds nothing but rests
    selectMeasures(20, 47, 0, 1);
    run("full-measure-rest");
    ASSERT_EQ(durations(20, 0), "rmeasure");
    const QStringList moved = { QString("8vb %1-%2 x1").arg(measure(20)->tick().ticks()).arg(end) };
    EXPECT_EQ(ottavas(score.get()), moved);

    MasterScore reopened;
    const QByteArray saved = reopen(reopened);
    EXPECT_EQ(ottavas(&reopened), moved);
    expectSavesAsOpened(reopened, saved);
}

// An 8va starting a line, its autoplacement off, then the line before made
// narrower so that the 8va starts there: its segments stay in the order of
// their lines, the new one placed as the line is, so the file read back
// gives each line's segment the same settings and saves the same bytes.
TEST_F(LaidOutCommands, AnOttavaMovedToAnEarlierLineKeepsItsSegmentsInLineOrder)
{
    openPiano(48);
    const Measure* first = measure(24)->system()->firstMeasure();
    const int start = first->no();
    const int previous = first->prevMeasure()->system()->firstMeasure()->no();
    const int line = score->systems().indexOf(first->system());
    selectMeasures(start, start + 9, 0, 1);
    run("add-8va");
    Ottava* o = nullptr;
    for (const auto& i : score->spannerMap().map()) {
        if (i.second->type() == ElementType::OTTAVA) {
            o = static_cast<Ottava*>(i.second);
        }
    }
    ASSERT_TRUE(o);
    score->select(o, SelectType::SINGLE, 0);
    run("toggle-autoplace");
    ASSERT_FALSE(o->autoplace());
    // "systemIndex:type:autoplace" of each segment, in the line's order
    const auto segments = [this, o]() {
        QStringList l;
        for (const SpannerSegment* ss : o->spannerSegments()) {
            l.append(QString("%1:%2:%3").arg(score->systems().indexOf(ss->system()))
                         .arg(int(ss->spannerSegmentType())).arg(ss->autoplace()));
        }
        return l.join(' ');
    };
    const QString before = segments();

    // whole notes in the line before: it takes the 8va's first bar
    selectMeasures(previous, start - 1, 0, 2);
    run("pad-note-1");
    ASSERT_EQ(score->systems().indexOf(measure(start)->system()), line - 1);
    const QString after = segments();
    ASSERT_NE(after, before);
    QStringList ordered = after.split(' ');
    std::sort(ordered.begin(), ordered.end(), [](const QString& a, const QString& b) {
        return a.section(':', 0, 0).toInt() < b.section(':', 0, 0).toInt();
    });
    EXPECT_EQ(after, ordered.join(' '));
    for (const QString& seg : ordered) {
        EXPECT_EQ(seg.section(':', 2), "0") << after.toStdString();
    }

    MasterScore reopened;
    const QByteArray saved = reopen(reopened);
    expectSavesAsOpened(reopened, saved);
}

// Time taken out of a bar in the middle of a measure rest of the other staff:
// the rest is cut in the part score as in the score, through undo and redo.
TEST_F(LaidOutCommands, TimeDeletedBesideAMeasureRestCutsItInThePartScoreToo)
{
    openPianoWithPartScore(40);
    ASSERT_EQ(score->scoreList().size(), 2);
    for (Score* s : score->scoreList()) {
        s->doLayout();
    }
    selectMeasures(9, 9, 1, 2);
    run("delete");
    const Fraction at = measure(9)->tick();
    Score* part = score->scoreList()[1];
    const auto restLength = [at](Score* s) {
        const Segment* seg = s->tick2segment(at, true, SegmentType::ChordRest);
        const Element* e = seg ? seg->element(4) : nullptr;
        return e && e->type() == ElementType::REST ? static_cast<const ChordRest*>(e)->ticks() : Fraction();
    };
    ASSERT_EQ(restLength(part), measure(9)->ticks());
    const QByteArray before = savedDocument(score.get());

    score->select(chordAt(9, 2)->notes().front(), SelectType::SINGLE, 0);
    run("time-delete");
    const Fraction cut = measure(9)->ticks();
    ASSERT_LT(cut, Fraction(1, 1));
    for (Score* s : score->scoreList()) {
        SCOPED_TRACE(s->isMaster() ? "score" : "part score");
        EXPECT_EQ(restLength(s), cut);
        EXPECT_TRUE(s->sanityCheck()) << Canzo::lastError.toStdString();
    }
    score->undoRedo(true, nullptr);
    EXPECT_EQ(restLength(part), Fraction(1, 1));
    const QByteArray undone = savedDocument(score.get());
    EXPECT_TRUE(undone == before) << firstDifference(before, undone).toStdString();
    score->undoRedo(false, nullptr);
    EXPECT_EQ(restLength(part), cut);
    EXPECT_TRUE(part->sanityCheck()) << Canzo::lastError.toStdString();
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

// Two grace chords before a chord, beamed, and the bars around made
// invisible: undone and redone step by step, the grace chords' beam is
// invisible again, and the files are those of before and after (whichever
// of the two grace chords comes back first).
TEST_F(LaidOutCommands, AGraceBeamMadeInvisibleIsInvisibleAgainAfterUndoAndRedo)
{
    const std::vector<std::vector<const char*>> orders = {
        { "grace16", "acciaccatura" },
        { "acciaccatura", "grace16" },
        { "grace16", "grace16" },
    };
    for (const std::vector<const char*>& cmds : orders) {
        SCOPED_TRACE(std::string(cmds[0]) + ", " + cmds[1]);
        openPiano(40);
        const auto graceBeam = [this]() -> Beam* {
            const std::vector<Chord*>& graces = chordAt(5, 2)->graceNotes();
            return graces.size() == 2 ? graces.front()->beam() : nullptr;
        };
        for (const char* cmd : cmds) {
            score->select(chordAt(5, 2)->notes().front(), SelectType::SINGLE, 0);
            run(cmd);
        }
        ASSERT_TRUE(graceBeam());
        ASSERT_EQ(graceBeam()->elements().size(), 2u);
        selectMeasures(4, 6);
        run("unset-visible");
        ASSERT_FALSE(graceBeam()->visible());
        const QByteArray done = savedDocument(score.get());
        for (int i = 0; i < 3; ++i) {
            score->undoRedo(true, nullptr);
        }
        const QByteArray undone = savedDocument(score.get());
        EXPECT_TRUE(undone == original) << firstDifference(original, undone).toStdString();
        for (int i = 0; i < 3; ++i) {
            score->undoRedo(false, nullptr);
        }
        ASSERT_TRUE(graceBeam());
        EXPECT_FALSE(graceBeam()->visible());
        const QByteArray redone = savedDocument(score.get());
        EXPECT_TRUE(redone == done) << firstDifference(done, redone).toStdString();
    }
}

// Two grace chords before a chord, beamed, their beam made invisible or
// kept from autoplace; a third grace chord put in front of them joins that
// beam, which keeps its property, and again after undo and redo of all.
TEST_F(LaidOutCommands, AGraceChordPutBeforeBeamedGraceChordsJoinsTheirBeam)
{
    struct Case {
        const char* command;
        std::function<bool(const Beam*)> property;
    };
    const Case cases[] = {
        { "unset-visible", [](const Beam* b) { return b->visible(); } },
        { "toggle-autoplace", [](const Beam* b) { return b->autoplace(); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        openPiano(40);
        // the beam of the three grace chords, or null
        const auto graceBeam = [this]() -> Beam* {
            const std::vector<Chord*>& graces = chordAt(5, 2)->graceNotes();
            Beam* b = graces.empty() ? nullptr : graces.front()->beam();
            for (Chord* g : graces) {
                if (g->beam() != b) {
                    return nullptr;
                }
            }
            return b && b->elements().size() == 3 ? b : nullptr;
        };
        const auto addGrace = [this]() {
            score->select(chordAt(5, 2)->notes().front(), SelectType::SINGLE, 0);
            run("acciaccatura");
        };
        addGrace();
        addGrace();
        ASSERT_EQ(chordAt(5, 2)->graceNotes().size(), 2u);
        Beam* beam = chordAt(5, 2)->graceNotes().front()->beam();
        ASSERT_TRUE(beam);
        selectMeasures(4, 6);
        run(c.command);
        ASSERT_FALSE(c.property(beam));
        addGrace();
        ASSERT_TRUE(graceBeam());
        EXPECT_FALSE(c.property(graceBeam()));
        const QByteArray done = savedDocument(score.get());
        expectUndoAllGivesTheOriginal();
        while (score->undoStack()->canRedo()) {
            score->undoRedo(false, nullptr);
        }
        ASSERT_TRUE(graceBeam());
        EXPECT_FALSE(c.property(graceBeam()));
        const QByteArray redone = savedDocument(score.get());
        EXPECT_TRUE(redone == done) << firstDifference(done, redone).toStdString();
    }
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

// An 8va over the first half of a bar whose chord at the line's end an edit
// makes part of a longer value: the line then ends with the last value that
// ends in it, and undo gives it its old end back (with the staff's pitch
// offsets), redo the new one.
TEST_F(LaidOutCommands, ALineEndingInsideALongerValueGetsItsEndBackOnUndo)
{
    struct Case {
        const char* what;
        int chord;       // the eighth of bar 11 that gets the value
        const char* cmd;
        Fraction end;    // where the line ends afterwards, in the bar
    };
    const Case cases[] = {
        { "first chord made a whole note", 0, "pad-note-1", Fraction(1, 1) },
        { "third chord made a half note", 2, "pad-note-2", Fraction(1, 4) },
        { "third chord made a dotted quarter", 2, "pad-note-4", Fraction(1, 2) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openPiano(48);
        score->select(chordAt(10, 0)->notes().front(), SelectType::SINGLE, 0);
        for (int e = 1; e < 4; ++e) {
            score->select(chordAt(10, e)->notes().front(), SelectType::ADD, 0);
        }
        run("add-8va");
        const Fraction bar = measure(10)->tick();
        const auto endsAt = [this, bar](const Fraction& t) {
            return score->staff(0)->pitchOffset(bar + t - Fraction(1, 16)) == 12
                   && score->staff(0)->pitchOffset(bar + t) == 0;
        };
        ASSERT_TRUE(endsAt(Fraction(1, 2)));
        const QByteArray before = savedDocument(score.get());

        score->select(chordAt(10, c.chord)->notes().front(), SelectType::SINGLE, 0);
        run(c.cmd);
        EXPECT_TRUE(endsAt(c.end));
        const QByteArray done = savedDocument(score.get());
        score->undoRedo(true, nullptr);
        EXPECT_TRUE(endsAt(Fraction(1, 2)));
        const QByteArray undone = savedDocument(score.get());
        EXPECT_TRUE(undone == before) << firstDifference(before, undone).toStdString();
        score->undoRedo(false, nullptr);
        EXPECT_TRUE(endsAt(c.end));
        const QByteArray redone = savedDocument(score.get());
        EXPECT_TRUE(redone == done) << firstDifference(done, redone).toStdString();
    }
}

// Outside note input a note letter goes where the selection starts, not
// where the input position was left by an earlier selection.
TEST_F(LaidOutCommands, NoteLettersOutsideNoteInputWriteWhereTheSelectionStarts)
{
    struct Case {
        const char* what;
        std::function<void()> select;
        int measure;
        int eighth;  // where the selection starts in the measure
        int track;
    };
    const Case cases[] = {
        { "range of two bars of the lower staff", [this] { selectMeasures(30, 31, 1, 2); }, 30, 0, 4 },
        { "list of two chords",
          [this] {
              score->select(chordAt(20, 4)->notes().front(), SelectType::ADD, 0);
              score->select(chordAt(20, 6)->notes().front(), SelectType::ADD, 0);
          },
          20, 4, 0 },
    };
    const auto pitchClasses = [this](int m, int eighth, int track) {
        std::set<int> l;
        const Segment* s = measure(m)->first(SegmentType::ChordRest);
        for (; s && eighth > 0; --eighth) {
            s = s->next(SegmentType::ChordRest);
        }
        if (const Element* e = s->element(track); e && e->type() == ElementType::CHORD) {
            for (const Note* n : static_cast<const Chord*>(e)->notes()) {
                l.insert(n->pitch() % 12);
            }
        }
        return l;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openPiano(48);
        // an earlier click put the input position in bar 3
        score->select(chordAt(2, 0)->notes().front(), SelectType::SINGLE, 0);
        const std::set<int> clicked = pitchClasses(2, 0, 0);
        score->deselectAll();
        c.select();
        ASSERT_EQ(pitchClasses(c.measure, c.eighth, c.track).count(9), 0u);
        run("note-a");
        EXPECT_EQ(pitchClasses(c.measure, c.eighth, c.track), std::set<int>({ 9 }));
        EXPECT_EQ(pitchClasses(2, 0, 0), clicked);
        EXPECT_EQ(score->undoStack()->count(), 1);
        score->undoRedo(true, nullptr);
        const QByteArray undone = savedDocument(score.get());
        EXPECT_TRUE(undone == original) << firstDifference(original, undone).toStdString();
    }
}

// The rest key on a range of chords with grace notes before them, after
// duration keys split the last bars' values: each chord becomes a rest, the
// grace notes go with it, and no bar holds more than its time signature.
TEST_F(LaidOutCommands, TheRestKeyOnChordsWithGraceNotesFillsEachBarExactly)
{
    openPiano(48);
    selectMeasures(22, 46, 1, 2);
    run("appoggiatura");
    selectMeasures(44, 47);
    run("pad-dotdot");
    selectMeasures(43, 47);
    run("pad-note-1");
    ASSERT_TRUE(score->sanityCheck()) << Canzo::lastError.toStdString();
    selectMeasures(30, 47, 1, 2);
    ASSERT_GE(score->selection().elements().size(), 20);
    run("pad-rest");
    EXPECT_TRUE(score->sanityCheck()) << Canzo::lastError.toStdString();
    for (int m = 30; m < 48; ++m) {
        EXPECT_FALSE(durations(m, 4).contains(QRegularExpression("(^| )[^r]"))) << "bar " << m + 1;
    }
    expectUndoAllGivesTheOriginal();
}

// Beams flipped in the bars of a line, then joined with the bars before
// them over the line end: the beam going on at the line's start takes no
// setting a file read back could not give it, so the file saved, opened
// and laid out saves the same bytes.
TEST_F(LaidOutCommands, BeamsJoinedOverALineEndSaveAsTheyReopen)
{
    openPiano(48);
    int i = 20;
    while (measure(i)->system()->firstMeasure() != measure(i)) {
        ++i;
    }
    selectMeasures(i, i + 3);
    run("flip");
    selectMeasures(i - 4, i + 3);
    ASSERT_GE(score->selection().elements().size(), 20);
    run("beam-mid");
    const Beam* over = chordAt(i - 1, 7)->beam();
    ASSERT_TRUE(over);
    EXPECT_EQ(LayoutSnapshot::differenceFromFullLayout(score.get()), "");

    MasterScore reopened;
    const QByteArray saved = reopen(reopened);
    expectSavesAsOpened(reopened, saved);
}

// The lower staff's chords moved to its second voice and their notes
// hidden: the staff no longer counts as holding voices (what turns grace
// beams and places marks), in the score and in the same file opened again.
TEST_F(LaidOutCommands, HiddenNotesOfASecondVoiceCountAsNoVoiceInTheFileReopened)
{
    openPiano(48);
    selectMeasures(10, 29, 1, 2);
    run("voice-x12");
    score->deselectAll();
    for (int i = 10; i <= 29; ++i) {
        for (Segment* s = measure(i)->first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
            if (s->element(5) && s->element(5)->type() == ElementType::CHORD) {
                for (Note* n : static_cast<Chord*>(s->element(5))->notes()) {
                    score->select(n, SelectType::ADD, 0);
                }
            }
        }
    }
    ASSERT_GE(score->selection().elements().size(), 20);
    run("toggle-visible");
    ASSERT_FALSE(measure(20)->hasVoices(1));
    EXPECT_EQ(LayoutSnapshot::differenceFromFullLayout(score.get()), "");

    const QByteArray saved = savedDocument(score.get());
    MasterScore reopened;
    ASSERT_EQ(loadDocument(&reopened, "piano", saved), ScoreFileError::NoError);
    reopened.doLayout();
    int i = 0;
    for (Measure* m = reopened.firstMeasure(); m; m = m->nextMeasure(), ++i) {
        EXPECT_EQ(m->hasVoices(1), measure(i)->hasVoices(1)) << "measure " << i + 1;
    }
    const QByteArray again = savedDocument(&reopened);
    EXPECT_TRUE(again == saved) << firstDifference(saved, again).toStdString();
}

// Chord symbols transposed over bars of rests, where no note asks for
// layout: the bars are spaced for the new names as a full layout spaces
// them, in page and in continuous view, and undo gives back the old names
// and spacing.
TEST_F(LaidOutCommands, ChordSymbolsTransposedOverRestsAreSpacedAsInAFullLayout)
{
    for (LayoutMode mode : { LayoutMode::PAGE, LayoutMode::LINE }) {
        SCOPED_TRACE(mode == LayoutMode::PAGE ? "page view" : "continuous view");
        openPiano(64);
        score->setLayoutMode(mode);
        score->doLayout();
        selectMeasures(22, 32);
        run("pad-rest");
        ASSERT_EQ(durations(25, 0), "reighth reighth reighth reighth reighth reighth reighth reighth");
        ASSERT_EQ(LayoutSnapshot::differenceFromFullLayout(score.get()), "");
        const QByteArray before = savedDocument(score.get());
        Harmony* h = nullptr;
        for (Element* e : measure(25)->first(SegmentType::ChordRest)->annotations()) {
            if (e->type() == ElementType::HARMONY) {
                h = static_cast<Harmony*>(e);
            }
        }
        ASSERT_TRUE(h);
        ASSERT_EQ(h->harmonyName(), "Fm7");

        selectMeasures(24, 30);
        ASSERT_GE(score->selection().elements().size(), 20);
        run("transpose-down");
        EXPECT_EQ(h->harmonyName(), "Fbm7");
        EXPECT_EQ(LayoutSnapshot::differenceFromFullLayout(score.get()), "");

        score->undoRedo(true, nullptr);
        EXPECT_EQ(h->harmonyName(), "Fm7");
        EXPECT_EQ(LayoutSnapshot::differenceFromFullLayout(score.get()), "");
        const QByteArray undone = savedDocument(score.get());
        EXPECT_TRUE(undone == before) << firstDifference(before, undone).toStdString();
    }
}

// Time taken out at a bar's start, by the lower staff's first chord: the
// bar's clefs stay in force, so the notes after it keep their places, as
// in the file reopened, and undo and redo keep them too.
TEST_F(LaidOutCommands, TimeDeletedAtABarsStartKeepsTheClefsInForce)
{
    openPiano(48);
    ASSERT_EQ(score->staff(1)->clef(Fraction(0, 1)), ClefType::F);
    Chord* lower = static_cast<Chord*>(measure(0)->first(SegmentType::ChordRest)->element(VOICES));
    ASSERT_TRUE(lower && lower->type() == ElementType::CHORD);
    score->select(lower->notes().front(), SelectType::SINGLE, 0);
    run("time-delete");
    ASSERT_EQ(measure(0)->ticks(), Fraction(1, 2));

    for (int pass = 0; pass < 3; ++pass) {
        SCOPED_TRACE(pass == 0 ? "deleted" : pass == 1 ? "undone" : "redone");
        if (pass > 0) {
            score->undoRedo(pass == 1, nullptr);
        }
        for (const Fraction& tick : { Fraction(0, 1), Fraction(1, 4), Fraction(3, 2) }) {
            EXPECT_EQ(score->staff(0)->clef(tick), ClefType::G) << tick.toString().toStdString();
            EXPECT_EQ(score->staff(1)->clef(tick), ClefType::F) << tick.toString().toStdString();
        }
        EXPECT_EQ(LayoutSnapshot::differenceFromFullLayout(score.get()), "");
    }
}

// A chord of the lower staff holding a slash-style note fixed on the
// middle line, a D sharp, and a D an octave lower on its own line: the
// signs its notes get do not depend on the order an earlier layout left
// them in, so laying its bar out again gives what a full layout gives.
TEST_F(LaidOutCommands, SignsOfAChordWithAFixedNoteDoNotChangeWhenItsBarIsLaidOutAgain)
{
    openPiano(48);
    Segment* s = measure(20)->first(SegmentType::ChordRest);
    Chord* chord = static_cast<Chord*>(s->element(4));
    ASSERT_TRUE(chord && chord->type() == ElementType::CHORD);
    ASSERT_EQ(chord->notes().size(), 2u);
    Note* top = chord->notes().back();
    ASSERT_EQ(top->pitch(), 50);
    score->startCmd();
    top->undoChangeProperty(Pid::FIXED, true);
    top->undoChangeProperty(Pid::FIXED_LINE, 4);
    score->undoChangePitch(top, 63, 23, 23);  // D sharp
    Note* d = new Note(score.get());
    d->setPitch(62, 16, 16);  // D
    d->setParent(chord);
    d->setTrack(chord->track());
    score->undoAddElement(d);
    score->endCmd();
    const auto signs = [&] {
        std::string t;
        for (const Note* n : chord->notes()) {
            t += std::to_string(n->pitch()) + ":" + std::to_string(int(n->accidentalType())) + " ";
        }
        return t;
    };
    const std::string laidOut = signs();
    ASSERT_EQ(LayoutSnapshot::differenceFromFullLayout(score.get()), "");

    // a staccato on the upper staff lays the bar out again
    selectMeasures(19, 21, 0, 1);
    ASSERT_GE(score->selection().elements().size(), 20);
    run("add-staccato");
    EXPECT_EQ(signs(), laidOut);
    EXPECT_EQ(LayoutSnapshot::differenceFromFullLayout(score.get()), "");
}

// Chord symbols on the third beat realized over bars whose first voice
// rests: the measure rest is cut where the symbol stands, every bar holds
// its length, and undo gives back the file.
TEST_F(LaidOutCommands, ChordSymbolsRealizedInsideAMeasureRestCutItThere)
{
    openPiano(48);
    selectMeasures(10, 33, 0, 1);
    run("voice-x14");  // the eighths go to the fourth voice
    ASSERT_EQ(durations(12, 0), "rmeasure");
    const QByteArray before = savedDocument(score.get());
    score->deselectAll();
    for (int m = 10; m <= 33; ++m) {
        for (Element* e : measure(m)->findSegmentR(SegmentType::ChordRest, Fraction(1, 2))->annotations()) {
            if (e->type() == ElementType::HARMONY) {
                score->select(e, SelectType::ADD, 0);
            }
        }
    }
    ASSERT_EQ(score->selection().elements().size(), 24);
    run("realize-chord-symbols");
    EXPECT_TRUE(score->sanityCheck()) << Canzo::lastError.toStdString();
    for (int m = 10; m <= 33; ++m) {
        EXPECT_EQ(durations(m, 0), "rhalf half") << "measure " << m;
    }
    EXPECT_EQ(LayoutSnapshot::differenceFromFullLayout(score.get()), "");
    MasterScore reopened;
    const QByteArray saved = reopen(reopened);
    expectSavesAsOpened(reopened, saved);

    score->undoRedo(true, nullptr);
    const QByteArray undone = savedDocument(score.get());
    EXPECT_TRUE(undone == before) << firstDifference(before, undone).toStdString();
}

// An 8va to the score's end over a last bar whose clef, before a chord of
// the second voice, is written after the first voice's last chord: the
// line's end read back is the score's end, not the clef's place.
TEST_F(LaidOutCommands, ALineToTheScoresEndAfterALateClefEndsThereWhenReopened)
{
    openPiano(48);
    selectMeasures(47, 47, 0, 1);
    run("voice-x12");
    Segment* s = measure(47)->findSegmentR(SegmentType::ChordRest, Fraction(3, 4));
    ASSERT_TRUE(s && s->element(1) && s->element(1)->type() == ElementType::CHORD);
    score->select(static_cast<Chord*>(s->element(1))->notes().front(), SelectType::SINGLE, 0);
    run("clef-bass");
    ASSERT_EQ(score->staff(0)->clef(s->tick()), ClefType::F);
    selectMeasures(30, 47, 0, 1);
    ASSERT_GE(score->selection().elements().size(), 20);
    run("add-8va");
    const auto ottavaEnds = [](Score* sc) {
        std::vector<int> l;
        for (const auto& i : sc->spannerMap().map()) {
            if (i.second->type() == ElementType::OTTAVA) {
                l.push_back(i.second->tick2().ticks());
            }
        }
        return l;
    };
    const int end = score->lastMeasure()->endTick().ticks();
    ASSERT_EQ(ottavaEnds(score.get()), std::vector<int>{ end });

    const QByteArray saved = savedDocument(score.get());
    MasterScore reopened;
    ASSERT_EQ(loadDocument(&reopened, "piano", saved), ScoreFileError::NoError);
    reopened.doLayout();
    EXPECT_EQ(ottavaEnds(&reopened), std::vector<int>{ end });
    const QByteArray again = savedDocument(&reopened);
    EXPECT_TRUE(again == saved) << firstDifference(saved, again).toStdString();
}

// Notes put on the other side of their stems, then made eighths with
// flags: each stem is as long as in the file reopened, where the first
// layout finds the notes' sides before it sets the stems.
TEST_F(LaidOutCommands, StemsOfMirroredNotesWithFlagsAreAsLongAsInTheFileReopened)
{
    ASSERT_NO_FATAL_FAILURE(openPianoWithMirroredEighths());
    // the stem length of each chord of the lower staff, by tick
    const auto stems = [](Score* sc) {
        std::vector<std::pair<int, double>> l;
        for (Segment* s = sc->firstSegment(SegmentType::ChordRest); s; s = s->next1(SegmentType::ChordRest)) {
            Element* e = s->element(VOICES);
            if (e && e->type() == ElementType::CHORD && static_cast<Chord*>(e)->stem()) {
                l.emplace_back(s->tick().ticks(), static_cast<Chord*>(e)->stem()->bbox().height());
            }
        }
        return l;
    };
    const std::vector<std::pair<int, double>> laidOut = stems(score.get());
    ASSERT_GE(laidOut.size(), 40u);
    MasterScore reopened;
    ASSERT_EQ(loadDocument(&reopened, "piano", savedDocument(score.get())), ScoreFileError::NoError);
    reopened.doLayout();
    const std::vector<std::pair<int, double>> fresh = stems(&reopened);
    ASSERT_EQ(fresh.size(), laidOut.size());
    for (size_t i = 0; i < fresh.size(); ++i) {
        EXPECT_NEAR(laidOut[i].second, fresh[i].second, 0.01) << "chord at tick " << fresh[i].first;
    }
    EXPECT_EQ(LayoutSnapshot::differenceFromFullLayout(score.get()), "");
}

// The last eighth of a line's first bar beamed apart from the eighths
// before it, then the chords of the bars after it joined to the beam going
// on from it: the bar is measured with that eighth beamed, not with its
// flag, so the line is spaced as in a full layout, and undo gives the file
// back.
TEST_F(LaidOutCommands, ABarsLastEighthBeamedIntoTheNextBarLaysOutAsAFullLayout)
{
    openPiano(48);
    int i = 20;
    while (measure(i)->system()->firstMeasure() != measure(i)) {
        ++i;
    }
    score->select(chordAt(i, 7)->notes().front(), SelectType::SINGLE, 0);
    run("beam-start");
    ASSERT_FALSE(chordAt(i, 7)->beam());
    ASSERT_EQ(LayoutSnapshot::differenceFromFullLayout(score.get()), "");

    selectMeasures(i + 1, i + 3, 0, 1);
    ASSERT_GE(score->selection().elements().size(), 20);
    run("beam-mid");
    const Beam* b = chordAt(i, 7)->beam();
    ASSERT_TRUE(b);
    EXPECT_EQ(chordAt(i + 1, 0)->beam(), b);
    EXPECT_FALSE(chordAt(i, 7)->hook());
    EXPECT_EQ(LayoutSnapshot::differenceFromFullLayout(score.get()), "");

    expectUndoAllGivesTheOriginal();
}

// Flagged chords of the lower staff whose notes were put on the other side
// of their stems, moved to another voice: a later layout finds the stems'
// lengths after the notes' sides, and each flag goes to the end of its
// stem, where the file reopened has it, so the lines stand as in a full
// layout.
TEST_F(LaidOutCommands, FlagsStayAtTheEndsOfStemsLaidOutAgain)
{
    ASSERT_NO_FATAL_FAILURE(openPianoWithMirroredEighths());
    selectMeasures(10, 29, 1, 2);
    run("voice-x13");
    // the page position of each flag of the lower staff, by tick and track
    const auto flags = [](Score* sc) {
        std::vector<std::pair<std::pair<int, int>, QPointF>> l;
        for (Segment* s = sc->firstSegment(SegmentType::ChordRest); s; s = s->next1(SegmentType::ChordRest)) {
            for (int track = VOICES; track < 2 * VOICES; ++track) {
                Element* e = s->element(track);
                if (e && e->type() == ElementType::CHORD && static_cast<Chord*>(e)->hook()) {
                    l.push_back({ { s->tick().ticks(), track }, static_cast<Chord*>(e)->hook()->pagePos() });
                }
            }
        }
        return l;
    };
    const auto laidOut = flags(score.get());
    ASSERT_GE(laidOut.size(), 40u);
    for (Segment* s = score->firstSegment(SegmentType::ChordRest); s; s = s->next1(SegmentType::ChordRest)) {
        for (int track = VOICES; track < 2 * VOICES; ++track) {
            Element* e = s->element(track);
            if (e && e->type() == ElementType::CHORD && static_cast<Chord*>(e)->hook()) {
                const Chord* c = static_cast<Chord*>(e);
                EXPECT_NEAR(c->hook()->y(), c->stem()->hookPos().y(), 0.01) << "chord at tick " << s->tick().ticks();
            }
        }
    }
    MasterScore reopened;
    ASSERT_EQ(loadDocument(&reopened, "piano", savedDocument(score.get())), ScoreFileError::NoError);
    reopened.doLayout();
    const auto fresh = flags(&reopened);
    ASSERT_EQ(fresh.size(), laidOut.size());
    for (size_t i = 0; i < fresh.size(); ++i) {
        EXPECT_NEAR(laidOut[i].second.y(), fresh[i].second.y(), 0.01) << "flag at tick " << fresh[i].first.first;
    }
    EXPECT_EQ(LayoutSnapshot::differenceFromFullLayout(score.get()), "");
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

// In continuous view a beam of bar 9 led on into bar 10, then cut before
// the bar line by a rest: bar 10 is laid out again with its beams, so the
// file saved is the one a reopened file saves, and the line stands as in a
// full layout.
TEST_F(LaidOutCommands, ABeamCutBeforeABarLineRegroupsTheNextBarInContinuousView)
{
    openPiano(48);
    score->setLayoutMode(LayoutMode::LINE);
    score->doLayout();
    score->select(chordAt(10, 0)->notes().front(), SelectType::SINGLE, 0);
    run("beam-mid");
    ASSERT_TRUE(chordAt(10, 0)->beam());
    ASSERT_EQ(chordAt(10, 0)->beam()->elements().front()->measure(), measure(9));
    score->select(chordAt(9, 7)->notes().front(), SelectType::SINGLE, 0);
    run("pad-rest");
    ASSERT_EQ(measure(9)->findChordRest(chordAt(10, 0)->tick() - Fraction(1, 8), 0)->type(), ElementType::REST);
    for (bool undone : { false, true }) {
        SCOPED_TRACE(undone ? "undone" : "done");
        if (undone) {
            score->undoRedo(true, nullptr);
        }
        const QByteArray saved = savedDocument(score.get());
        MasterScore reopened;
        ASSERT_EQ(loadDocument(&reopened, "piano", saved), ScoreFileError::NoError);
        reopened.setLayoutMode(LayoutMode::LINE);
        reopened.doLayout();
        EXPECT_EQ(firstDifference(saved, savedDocument(&reopened)), QString());
        EXPECT_EQ(LayoutSnapshot::differenceFromFullLayout(score.get()), "");
    }
}

// Chords moved to the other staff, as the window's move-down command does:
// the beams that then join the hands lie between the staves after the
// command's own layout, with every stem on its beam.

// What is wrong with a beam's place on the page; empty when it is right.
QString crossBeamFault(const Beam* b, const Score* score)
{
    const System* sys = b->elements().front()->measure()->system();
    if (!sys || b->beamLines().empty()) {
        return "not laid out";
    }
    const double sp = score->spatium();
    const double upperBottom = sys->staffYpage(0) + score->staff(0)->height();
    const double lowerTop = sys->staffYpage(1);
    const QRectF box = b->bbox().translated(b->pagePos());
    if (box.top() < upperBottom || box.bottom() > lowerTop) {
        return QString("beam at y %1..%2, staves at %3 and %4").arg(box.top()).arg(box.bottom()).arg(upperBottom).arg(lowerTop);
    }
    for (const ChordRest* cr : b->elements()) {
        const Stem* stem = static_cast<const Chord*>(cr)->stem();
        if (!stem) {
            return "a chord without stem";
        }
        const QRectF s = stem->bbox().translated(stem->pagePos());
        const bool upper = cr->vStaffIdx() == 0;
        const double end = upper ? s.bottom() : s.top();
        if (upper == cr->up() || end < box.top() - 0.5 * sp || end > box.bottom() + 0.5 * sp) {
            return QString("the stem of the chord at tick %1 ends at y %2, the beam at %3..%4")
                .arg(cr->tick().ticks())
                .arg(end)
                .arg(box.top())
                .arg(box.bottom());
        }
    }
    return QString();
}

TEST_F(LaidOutCommands, EighthsMovedDownJoinTheHandsUnderBeamsBetweenTheStaves)
{
    openPiano(48);
    // every second eighth of bars 10 to 29 moved to the lower staff, in one command
    std::vector<ChordRest*> moved;
    for (int m = 10; m <= 29; ++m) {
        for (int e = 1; e < 8; e += 2) {
            moved.push_back(chordAt(m, e));
        }
    }
    ASSERT_GE(moved.size(), 20u);
    score->startCmd();
    for (ChordRest* cr : moved) {
        score->moveDown(cr);
    }
    score->endCmd();

    int cross = 0;
    for (int m = 10; m <= 29; ++m) {
        std::set<const Beam*> seen;
        for (int e = 0; e < 8; ++e) {
            const Beam* b = chordAt(m, e)->beam();
            ASSERT_NE(b, nullptr) << "bar " << m << " eighth " << e;
            if (!seen.insert(b).second) {
                continue;
            }
            ASSERT_TRUE(b->cross()) << "bar " << m;
            ++cross;
            EXPECT_EQ(crossBeamFault(b, score.get()), QString()) << "bar " << m << " eighth " << e;
        }
    }
    EXPECT_EQ(cross, 40);

    // saved and opened again, the same beams lie where they lay
    MasterScore reopened;
    reopen(reopened);
    reopened.doLayout();
    for (Measure* m = reopened.firstMeasure(); m; m = m->nextMeasure()) {
        for (Segment* s = m->first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
            const ChordRest* cr = static_cast<ChordRest*>(s->element(0));
            if (cr && cr->beam() && cr->beam()->elements().front() == cr && cr->beam()->cross()) {
                EXPECT_EQ(crossBeamFault(cr->beam(), &reopened), QString()) << "bar " << m->no();
            }
        }
    }
    expectUndoAllGivesTheOriginal();
}

}  // namespace tst_laidoutcmds
