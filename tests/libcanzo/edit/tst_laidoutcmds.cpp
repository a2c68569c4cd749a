// Commands of the command table on laid-out scores of many measures: range
// selections that reach many chords, failing commands and their undo; note
// input, duration and rest keys, time taken out, chord symbols and signs.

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

}  // namespace tst_laidoutcmds
