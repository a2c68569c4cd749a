/*
 * Runs editing commands by name through Score::cmd and checks the name list itself and what the
 * commands do to a one-staff score of two 4/4 measures. The fixture builds that score before a
 * test and passes the same EditData to its commands. Effects are read back from a note, the input
 * state and the number of undo steps, which separates commands that edit the score from those that
 * only change how input works. Commands that act on a note need it selected first, while the
 * duration commands are tested in note entry mode, where they change the input state.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "edit/editdata.h"
#include "libcanzo/notecmdfixture.h"

namespace tst_commandtable {

using namespace CvTest;

class CommandTable : public NoteCmdFixture
{
protected:
    void SetUp() override
    {
        // The base setup comes before build(). GraceNoteLengths calls this method again for its
        // cases, so a repeated call has to give a fresh score.
        NoteCmdFixture::SetUp();
        build(1, { { 4, 4 }, { 4, 4 } });
    }

    // Score::cmd opens and closes the undo step itself, so tests call this without a begin and end
    // around it.
    void run(const QString& name) { score->cmd(name, ed); }

    EditData ed;
};

TEST_F(CommandTable, TheNamesInTableOrder)
{
    // The order counts, since the lists are compared entry by entry: a command added, dropped or
    // moved in the table has to be changed here as well, and the count below with it.
    const QStringList expected {
        "note-c", "note-d", "note-e", "note-f", "note-g", "note-a", "note-b", "chord-c", "chord-d", "chord-e",
        "chord-f", "chord-g", "chord-a", "chord-b", "insert-c", "insert-d", "insert-e", "insert-f", "insert-g",
        "insert-a", "insert-b", "fret-0", "fret-1", "fret-2", "fret-3", "fret-4", "fret-5", "fret-6", "fret-7",
        "fret-8", "fret-9", "fret-10", "fret-11", "fret-12", "fret-13", "fret-14", "toggle-visible", "reset-stretch",
        "mirror-note", "double-duration", "half-duration", "inc-duration-dotted", "dec-duration-dotted",
        "add-staccato", "add-tenuto", "add-marcato", "add-sforzato", "add-trill", "add-up-bow", "add-down-bow",
        "add-8va", "add-8vb", "note-longa", "note-longa-TAB", "note-breve", "note-breve-TAB", "pad-note-1",
        "pad-note-1-TAB", "pad-note-2", "pad-note-2-TAB", "pad-note-4", "pad-note-4-TAB", "pad-note-8",
        "pad-note-8-TAB", "pad-note-16", "pad-note-16-TAB", "pad-note-32", "pad-note-32-TAB", "pad-note-64",
        "pad-note-64-TAB", "pad-note-128", "pad-note-128-TAB", "pad-note-256", "pad-note-256-TAB", "pad-note-512",
        "pad-note-512-TAB", "pad-note-1024", "pad-note-1024-TAB", "reset-style", "reset-text-style-overrides",
        "reset-beammode", "reset-groupings", "clef-violin", "clef-bass", "voice-x12", "voice-x13", "voice-x14",
        "voice-x23", "voice-x24", "voice-x34", "pad-rest", "pad-dot", "pad-dotdot", "pad-dot3", "pad-dot4",
        "beam-start", "beam-mid", "no-beam", "beam32", "beam64", "auto-beam", "sharp2", "sharp", "nat", "flat",
        "flat2", "sharp2-post", "sharp-post", "nat-post", "flat-post", "flat2-post", "flip", "stretch+", "stretch-",
        "pitch-spell", "select-all", "select-section", "add-brackets", "add-parentheses", "add-braces",
        "acciaccatura", "appoggiatura", "grace4", "grace16", "grace32", "grace8after", "grace16after",
        "grace32after", "explode", "implode", "realize-chord-symbols", "slash-fill", "slash-rhythm",
        "resequence-rehearsal-marks", "del-empty-measures", "add-audio", "transpose-up", "transpose-down",
        "pitch-up-diatonic-alterations", "pitch-down-diatonic-alterations", "delete", "full-measure-rest",
        "toggle-insert-mode", "pitch-up", "pitch-down", "time-delete", "pitch-up-octave", "pitch-down-octave",
        "pad-note-increase", "pad-note-decrease", "pad-note-increase-TAB", "pad-note-decrease-TAB", "toggle-mmrest",
        "toggle-hide-empty", "set-visible", "unset-visible", "system-break", "page-break", "section-break",
        "relayout", "toggle-autoplace", "autoplace-enabled",
    };
    const QStringList names = Score::cmdNames();
    EXPECT_EQ(names.size(), 162);
    EXPECT_EQ(names, expected);
    // removeDuplicates() works in place and returns how many entries it took out, so it runs on a
    // copy and 0 means that no name occurs twice.
    QStringList unique = names;
    EXPECT_EQ(unique.removeDuplicates(), 0);
}

// Only the exact name runs; anything else opens no undo step.
TEST_F(CommandTable, NamesMatchExactly)
{
    Note* n = note({ 0, 1 }, 60);
    score->select(n);
    const int steps = undoSteps();
    // These miss the real name by letter case, a space at either end, an underscore for the
    // hyphen, or by being empty.
    for (const char* name : { "Pitch-up", "PITCH-UP", "pitch-up ", " pitch-up", "", "pitch_up" }) {
        SCOPED_TRACE(name);
        run(QString::fromLatin1(name));
        EXPECT_EQ(n->pitch(), 60);
        EXPECT_EQ(undoSteps(), steps);
        EXPECT_FALSE(score->undoStack()->active());
    }
    // The exact name raises the same selected note from 60 to 61 in one step, which shows that the
    // near misses failed because of their spelling and not for lack of a usable selection.
    run("pitch-up");
    EXPECT_EQ(n->pitch(), 61);
    EXPECT_EQ(undoSteps(), steps + 1);
    EXPECT_FALSE(score->undoStack()->active());
}

// Each "-TAB" name does what the name before it does.
TEST_F(CommandTable, TablatureVariantsAreThePlainCommands)
{
    InputState& is = score->inputState();
    // With note entry on and nothing selected, the duration commands show their result in the
    // input state, where both variants can be compared.
    is.setNoteEntryMode(true);
    const QStringList names = Score::cmdNames();
    int pairs = 0;
    for (const QString& tabName : names) {
        // chopped(4) cuts off "-TAB", so "pad-note-8-TAB" gives "pad-note-8". A name is paired
        // only if that shorter form is in the table too.
        if (!tabName.endsWith("-TAB") || !Score::cmdNames().contains(tabName.chopped(4))) {
            continue;
        }
        SCOPED_TRACE(tabName.toStdString());
        TDuration results[2];
        const QString variants[2] = { tabName.chopped(4), tabName };
        for (int i = 0; i < 2; ++i) {
            // Both variants start from a dotted quarter. Without this reset a relative command
            // such as "pad-note-increase" would go on from the result of the first run and the two
            // could not be compared.
            TDuration start(DT::V_QUARTER);
            start.setDots(1);
            is.setDuration(start);
            run(variants[i]);
            results[i] = is.duration();
        }
        EXPECT_EQ(results[0], results[1]);
        EXPECT_EQ(results[0].dots(), results[1].dots());
        ++pairs;
    }
    // Keeps the test from passing with an empty loop. The table has 15 pairs: 13 lengths from
    // longa to 1024, and the increase and decrease commands.
    EXPECT_GE(pairs, 13);
    // A length chosen outright gives a plain quarter without dots, whatever duration the last pair
    // left in the input state.
    run("pad-note-4-TAB");
    EXPECT_EQ(is.duration(), TDuration(DT::V_QUARTER));
    EXPECT_EQ(is.duration().dots(), 0);
}

// The insert mode is a flag of the input state and not part of the score, so switching it twice
// restores it and neither switch may be undoable.
TEST_F(CommandTable, CommandsWithoutUndoStepsLeaveTheHistory)
{
    const int steps = undoSteps();
    run("add-audio");
    EXPECT_EQ(undoSteps(), steps);
    EXPECT_FALSE(score->dirty());

    InputState& is = score->inputState();
    const bool insert = is.insertMode();
    run("toggle-insert-mode");
    EXPECT_NE(is.insertMode(), insert);
    run("toggle-insert-mode");
    EXPECT_EQ(is.insertMode(), insert);
    EXPECT_EQ(undoSteps(), steps);
    EXPECT_FALSE(score->undoStack()->active());
}

TEST_F(CommandTable, GraceNoteLengths)
{
    struct Case {
        const char* name;
        NoteType type;
        int ticks;
    };
    // A quarter has 480 ticks, so an eighth is 240, a sixteenth 120 and a thirty-second 60. The
    // length follows from the command and not from the main note.
    const Case cases[] = {
        { "acciaccatura", NoteType::ACCIACCATURA, 240 }, { "appoggiatura", NoteType::APPOGGIATURA, 240 },
        { "grace4", NoteType::GRACE4, 480 },             { "grace16", NoteType::GRACE16, 120 },
        { "grace32", NoteType::GRACE32, 60 },            { "grace8after", NoteType::GRACE8_AFTER, 240 },
        { "grace16after", NoteType::GRACE16_AFTER, 120 }, { "grace32after", NoteType::GRACE32_AFTER, 60 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rebuilt for each case, so that the chord starts without grace notes and the count of one
        // below belongs to this command alone.
        SetUp();
        Note* n = note({ 0, 1 }, 62);
        score->select(n);
        const int steps = undoSteps();
        run(c.name);
        // An assertion that stops the test, because front() on an empty list is undefined.
        ASSERT_EQ(n->chord()->graceNotes().size(), 1u);
        const Chord* g = n->chord()->graceNotes().front();
        EXPECT_EQ(g->noteType(), c.type);
        EXPECT_EQ(g->ticks().ticks(), c.ticks);
        EXPECT_EQ(g->notes().front()->pitch(), 62);
        EXPECT_EQ(undoSteps(), steps + 1);
    }
}

// In note entry "sharp" sets the accidental for the next input, and a second press clears it.
// Outside it the "-post" commands change the selected note: a double flat takes C from 60 to 58, a
// natural brings it back to 60.
TEST_F(CommandTable, AccidentalCommands)
{
    InputState& is = score->inputState();
    is.setNoteEntryMode(true);
    run("sharp");
    EXPECT_EQ(is.accidentalType(), AccidentalType::SHARP);
    run("sharp");
    EXPECT_EQ(is.accidentalType(), AccidentalType::NONE);
    is.setNoteEntryMode(false);

    Note* n = note({ 0, 1 }, 60);
    score->select(n);
    run("flat2-post");
    EXPECT_EQ(n->pitch(), 58);
    run("nat-post");
    EXPECT_EQ(n->pitch(), 60);
}

// A semitone keeps the letter; a scale step follows the key.
TEST_F(CommandTable, TransposeCommands)
{
    Note* n = note({ 0, 1 }, 60);
    score->select(n);
    // The rows build on each other, as the note is not reset between them. The tpc counts fifths
    // with C at 14, so D is 16, and a sharp or flat adds or takes 7: C sharp is 21 and C flat 7.
    // The last row thus gives C flat at 59, not B.
    const struct {
        const char* name;
        int pitch;
        int tpc;
    } steps[] = {
        { "transpose-up", 61, 21 },
        { "transpose-down", 60, 14 },
        { "pitch-up-diatonic-alterations", 62, 16 },
        { "pitch-down-diatonic-alterations", 60, 14 },
        { "transpose-down", 59, 7 },
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        run(s.name);
        EXPECT_EQ(n->pitch(), s.pitch);
        EXPECT_EQ(n->tpc(), s.tpc);
    }
}

}  // namespace tst_commandtable
