// Ottavas through the commands of the command table on laid-out scores of
// many measures: in part scores, starting together, not autoplaced, and
// where edits move their ends; each keeps its start and end through undo
// and redo and in the file read again.

#include "libcanzo/edit/laidoutcmdsfixture.h"

namespace tst_laidoutottavas {

using namespace Cv;
using namespace CvTest;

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

}  // namespace tst_laidoutottavas
