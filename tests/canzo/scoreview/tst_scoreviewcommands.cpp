// The score view's command table: every name it claims, the hand-over to
// the score, and the commands that need the view.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include <QErrorMessage>
#include <QGuiApplication>
#include <QTest>
#include <QTextEdit>

#include "appglobals.h"
#include "notes/chord.h"
#include "edit/inputstate.h"
#include "model/measure.h"
#include "notes/note.h"
#include "notescores.h"
#include "instruments/instrument.h"
#include "pagescores.h"
#include "model/part.h"
#include "instruments/stringdata.h"
#include "scoreview/positioncursor.h"
#include "model/staff.h"
#include "style/stafftype.h"
#include "scoreview/scoreview.h"
#include "model/segment.h"
#include "edit/selection.h"
#include "shortcut.h"
#include "windowtest.h"

namespace tst_scoreviewcommands {

using namespace Cv;
using namespace CvTest;
using VS = ScoreView::ViewState;
using DT = TDuration::DurationType;

// Checks the view's command dispatch: which names the table claims, what an unclaimed name still
// does, and how commands act on the selection, the input state and the window. Most tests read a
// small score back from generated XML, attach a local view to it, select a chord or note of the
// first measure and send commands through the view. The selection and the input state belong to
// the score, so tests set them there and the view's commands pick them up. Note entry starts at
// the selected note, so the selection has to come before the change of state. The test of missing
// selections uses the main window instead, because it looks at the message dialogs.
class ScoreViewCommands : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // a test before may have left Shift held (the application keeps the
        // modifiers of the last key or mouse event): a held Shift adds MIDI
        // notes to the chord instead of entering them anew
        QTest::keyRelease(window.get(), Qt::Key_Shift, Qt::NoModifier);
        // A fatal failure in SetUp keeps the test body from running, so no test starts with a
        // modifier still held.
        ASSERT_EQ(QGuiApplication::keyboardModifiers(), Qt::NoModifier);
    }
    // A test that needs several scores gives each its own file name, as the paste test does with
    // the duration number.
    MasterScore* notes(const NoteScore& spec = NoteScore(), const QString& name = "notes.cvcx")
    {
        return readWritten(name, noteScoreXml(spec));
    }
    // Counts the chord/rest segments of the first measure from 0 and looks at track 0 only.
    // Returns null when a rest or nothing stands there. The steps aren't checked, so i has to stay
    // below the number of such segments.
    static Chord* chordAt(Score* s, int i)
    {
        Segment* seg = s->firstMeasure()->first(SegmentType::ChordRest);
        for (int k = 0; k < i; ++k) {
            seg = seg->next(SegmentType::ChordRest);
        }
        return seg->element(0) && seg->element(0)->type() == ElementType::CHORD ? static_cast<Chord*>(seg->element(0))
                                                                                : nullptr;
    }
    // Sorted, so that the comparisons don't depend on the order in which a chord keeps its notes.
    static std::vector<int> pitches(const Chord* c)
    {
        std::vector<int> p;
        for (const Note* n : c->notes()) {
            p.push_back(n->pitch());
        }
        std::sort(p.begin(), p.end());
        return p;
    }
};

TEST_F(ScoreViewCommands, EveryNameOfTheTableHasItsHandler)
{
    // The names that need a handler. "mag" is left out on purpose: it is in the table but has no
    // handler, so it is added to the expected set only afterwards.
    const char* const names[] = {
        "escape", "note-input", "play", "fotomode", "copy", "cut", "paste", "paste-half", "paste-double",
        "paste-special", "swap", "lyrics", "figured-bass", "add-slur", "add-hairpin", "add-hairpin-reverse",
        "add-noteline", "chord-text", "roman-numeral-text", "nashville-number-text", "title-text", "subtitle-text",
        "composer-text", "poet-text", "part-text", "system-text", "staff-text", "expression-text",
        "rehearsalmark-text", "instrument-change-text", "fingering-text", "sticking-text", "edit-element",
        "select-similar", "select-similar-staff", "select-dialog", "reset", "revision", "concert-pitch",
        "copy-lyrics-to-clipboard", "add-remove-breaks", "select-next-chord", "select-prev-chord",
        "select-next-measure", "select-prev-measure", "select-begin-line", "select-end-line", "select-begin-score",
        "select-end-score", "select-staff-above", "select-staff-below", "next-chord", "prev-chord", "next-track",
        "prev-track", "next-measure", "prev-measure", "next-system", "prev-system", "next-frame", "prev-frame",
        "next-section", "prev-section", "empty-trailing-measure", "top-staff", "pitch-up-diatonic",
        "pitch-down-diatonic", "move-up", "move-down", "up-chord", "down-chord", "top-chord", "bottom-chord",
        "next-segment-element", "prev-segment-element", "next-element", "prev-element", "first-element",
        "last-element", "get-location", "playback-position", "scr-prev", "scr-next", "page-prev", "page-next",
        "page-top", "page-end", "rest", "rest-TAB", "rest-1", "rest-2", "rest-4", "rest-8", "interval1",
        "interval2", "interval-2", "interval3", "interval-3", "interval4", "interval-4", "interval5", "interval-5",
        "interval6", "interval-6", "interval7", "interval-7", "interval8", "interval-8", "interval9", "interval-9",
        "tie", "chord-tie", "duplet", "triplet", "quadruplet", "quintuplet", "sextuplet", "septuplet", "octuplet",
        "nonuplet", "tuplet-dialog", "repeat-sel", "voice-1", "voice-2", "voice-3", "voice-4", "enh-both",
        "enh-current", "realtime-advance", "string-above", "string-below", "append-measure", "insert-measure",
        "insert-hbox", "insert-vbox", "insert-textframe", "insert-fretframe", "append-hbox", "append-vbox",
        "append-textframe", "split-measure", "join-measures", "move-left", "move-right", "next-lyric",
        "prev-lyric", "advance-longa", "advance-breve", "advance-1", "advance-2", "advance-4", "advance-8",
        "advance-16", "advance-32", "advance-64", "prev-measure-TEXT", "next-measure-TEXT", "prev-beat-TEXT",
        "next-beat-TEXT", "text-word-left", "text-word-right",
    };
    std::set<std::string> expected(std::begin(names), std::end(names));
    expected.insert("mag");
    // The set drops duplicates, so a name typed twice above would bring the size below 162. A new
    // command has to be added to the list and to both counts.
    ASSERT_EQ(expected.size(), 162u);
    // A multiset keeps repeats: a name claimed by two entries raises the size to 163, while the
    // comparison of sets below finds missing and foreign names.
    std::multiset<std::string> claimed;
    for (const ScoreView::ViewCommand& c : ScoreView::viewCommands()) {
        for (const char* n : c.names) {
            claimed.insert(n);
        }
    }
    EXPECT_EQ(claimed.size(), 162u) << "each name once";
    EXPECT_EQ(std::set<std::string>(claimed.begin(), claimed.end()), expected);
    for (const char* n : names) {
        EXPECT_TRUE(ScoreView::hasViewCommandHandler(n)) << n;
    }
    EXPECT_FALSE(ScoreView::hasViewCommandHandler("mag"));
    EXPECT_TRUE(claimed.count("mag"));
}

TEST_F(ScoreViewCommands, AnUnknownNameStillEntersQueuedMidiNotes)
{
    MasterScore* s = notes();
    ScoreView view;
    view.setScore(s);
    s->select(chordAt(s, 0)->upNote(), SelectType::SINGLE, 0);
    view.changeState(VS::NOTE_ENTRY);
    MidiInputEvent ev;
    ev.pitch = 65;
    ev.velocity = 80;
    // Put straight into the score's queue, as if a key had been played; nothing enters the note
    // until a command runs.
    s->midiInputQueue().push_back(ev);
    view.cmd("no-such-command");
    EXPECT_TRUE(s->midiInputQueue().empty());
    // The queued note replaces the chord at the input position instead of being added to it, so 65
    // stands alone.
    EXPECT_EQ(pitches(chordAt(s, 0)), std::vector<int>({ 65 }));
    view.changeState(VS::NORMAL);
}

TEST_F(ScoreViewCommands, PasteSpecialScalesByTheInputDuration)
{
    // The copied notes are quarters and the input duration acts as the scale relative to a
    // quarter. With an eighth as input the factor is 1/2 and 1/4 becomes 1/8; with a half it is 2
    // and 1/4 becomes 1/2. The pasted type therefore equals the input type in each row.
    const struct {
        DT input;
        DT pasted;
    } cases[] = { { DT::V_QUARTER, DT::V_QUARTER }, { DT::V_EIGHTH, DT::V_EIGHTH }, { DT::V_HALF, DT::V_HALF } };
    for (const auto& c : cases) {
        NoteScore spec;
        spec.pitches = { 60, 62, 64, 65 };
        MasterScore* s = notes(spec, QString("paste%1.cvcx").arg(int(c.input)));
        ScoreView view;
        view.setScore(s);
        s->select(chordAt(s, 0), SelectType::RANGE, 0);
        s->select(chordAt(s, 1), SelectType::RANGE, 0);
        ASSERT_TRUE(s->selection().isRange());
        view.cmd("copy");
        s->select(chordAt(s, 0), SelectType::SINGLE, 0);
        // Set right before the command, after the copying and selecting, so that none of these
        // steps can change the duration the paste reads.
        s->inputState().setDuration(TDuration(c.input));
        view.cmd("paste-special");
        const Chord* first = chordAt(s, 0);
        ASSERT_NE(first, nullptr) << int(c.input);
        EXPECT_EQ(first->durationType().type(), c.pasted) << int(c.input);
        // The paste goes onto its own source, so the first pitch stays 60 whatever the scale.
        EXPECT_EQ(pitches(first), std::vector<int>({ 60 }));
    }
}

TEST_F(ScoreViewCommands, TablatureInputString)
{
    NoteScore spec;
    spec.group = "tablature";
    MasterScore* s = notes(spec);
    // Open strings from low to high, while the input string counts from the top: string 0 is the
    // highest and "string-below" raises the number.
    const int guitar[] = { 40, 45, 50, 55, 59, 64 };
    s->staff(0)->part()->instrument()->setStringData(StringData(19, 6, guitar));
    ScoreView view;
    view.setScore(s);
    s->select(chordAt(s, 0)->upNote(), SelectType::SINGLE, 0);
    view.changeState(VS::NOTE_ENTRY);
    InputState& is = s->inputState();
    is.setString(0);
    view.cmd("string-above");
    EXPECT_EQ(is.string(), 0) << "no string above the top one";
    view.cmd("string-below");
    EXPECT_EQ(is.string(), 1);
    view.cmd("string-above");
    EXPECT_EQ(is.string(), 0);
    // moving onto the string of a note at the input selects that note
    Note* onSecond = chordAt(s, 0)->upNote();
    onSecond->setString(1);
    // Cleared first, so that the selection found after the command can only come from the command.
    s->deselectAll();
    view.cmd("string-below");
    EXPECT_EQ(s->selection().element(), onSecond);
    EXPECT_EQ(is.track(), 0);
    // the cursor frames one string
    const double sp = s->spatium();
    // On a tablature staff the cursor is one line distance high, converted from spatium units to
    // canvas units, rather than covering the whole staff.
    EXPECT_NEAR(view.inputCursor()->rect().height(), s->staff(0)->staffType(Fraction(0, 1))->lineDistance().val() * sp,
                1e-9);
    view.changeState(VS::NORMAL);
}

TEST_F(ScoreViewCommands, IntervalBelowTheBottomNotes)
{
    MasterScore* s = notes();
    ScoreView view;
    view.setScore(s);
    // a range: below every selected chord's bottom note
    s->select(chordAt(s, 0), SelectType::RANGE, 0);
    s->select(chordAt(s, 1), SelectType::RANGE, 0);
    view.cmd("interval-2");
    // The interval is diatonic, so the semitones vary: a second below 60 is 59, one semitone down,
    // and a second below 62 is 60, two down. The third chord lies outside the range and stays
    // alone.
    EXPECT_EQ(pitches(chordAt(s, 0)), std::vector<int>({ 59, 60 }));
    EXPECT_EQ(pitches(chordAt(s, 1)), std::vector<int>({ 60, 62 }));
    EXPECT_EQ(pitches(chordAt(s, 2)), std::vector<int>({ 60 }));

    // two notes of one chord: below each
    Chord* c = chordAt(s, 3);
    s->select(c->upNote(), SelectType::SINGLE, 0);
    // Builds the two-note chord for the next step: a fifth above 64 adds 71.
    view.cmd("interval5");
    ASSERT_EQ(c->notes().size(), 2u);
    s->deselectAll();
    // With both notes picked singly, each gets its own second below: 64 gives 62 and 71 gives 69.
    // In a range only the bottom note of a chord counts.
    s->select(c->notes()[0], SelectType::ADD, 0);
    s->select(c->notes()[1], SelectType::ADD, 0);
    view.cmd("interval-2");
    EXPECT_EQ(pitches(c), std::vector<int>({ 62, 64, 69, 71 }));
}

TEST_F(ScoreViewCommands, MeasureCommandsTellWhatIsMissing)
{
    ASSERT_NE(window->openScore(writeScore("a.cvcx")), nullptr);
    Score* s = window->currentScore();
    s->deselectAll();
    window->cmd(getAction("split-measure"));
    ASSERT_NE(errorMessage, nullptr);
    EXPECT_TRUE(errorMessage->isVisible());
    // QErrorMessage has no getter for its text, so the test reads it from the text widget inside
    // the dialog.
    const QTextEdit* text = errorMessage->findChild<QTextEdit*>();
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->toPlainText().contains("No chord/rest selected")) << qPrintable(text->toPlainText());

    BoxSeen seen;
    // Unlike the error message above, this box is modal and holds up cmd(), so its answer has to
    // be prepared first.
    ModalScript script({ pressButton(QMessageBox::Ok, &seen) });
    window->currentScoreView()->cmd("join-measures");
    EXPECT_EQ(script.answered(), 1);
    EXPECT_EQ(seen.title, "Cantovia");
    EXPECT_EQ(seen.text, "No measures selected:\nPlease select a range of measures to join and try again");
    EXPECT_EQ(seen.icon, QMessageBox::Warning);
}

TEST_F(ScoreViewCommands, UndoOutsideNoteEntryLeavesIt)
{
    MasterScore* s = notes();
    ScoreView view;
    view.setScore(s);
    s->select(chordAt(s, 0)->upNote(), SelectType::SINGLE, 0);
    EditData ed(&view);
    // Puts one step on the undo stack before note entry begins, so the undo below takes back
    // something that was not entered in that mode.
    s->cmd("pitch-up", ed);
    view.changeState(VS::NOTE_ENTRY);
    ASSERT_TRUE(s->inputState().noteEntryMode());
    view.startUndoRedo(true);
    // Both are checked because the mode is kept twice, in the score's input state and in the
    // view's own state, and the two have to agree.
    EXPECT_FALSE(s->inputState().noteEntryMode());
    EXPECT_EQ(view.viewState(), VS::NORMAL);
}

}  // namespace tst_scoreviewcommands
