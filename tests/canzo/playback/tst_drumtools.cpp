// The drum input dock of the real window, offscreen: the cells built from a
// drum set, choosing and sounding a drum, the input state and voice it
// sets, and the drum set editor as one undo step.

#include <memory>

#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include "appglobals.h"
#include "audio/seqdoubles.h"
#include "cantovia.h"
#include "core/canzo.h"
#include "notes/chord.h"
#include "instruments/drumset.h"
#include "playback/drumtools.h"
#include "dialogs/editdrumset.h"
#include "edit/inputstate.h"
#include "instruments/instrument.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "modalscript.h"
#include "notes/note.h"
#include "notes/notehead.h"
#include "canzo/notescores.h"
#include "palette/palette.h"
#include "palette/palettecell.h"
#include "model/part.h"
#include "scoreview/scoreview.h"
#include "model/segment.h"
#include "seq.h"
#include "seqmsg.h"
#include "shortcut.h"
#include "model/staff.h"
#include "notes/stem.h"
#include "symid.h"
#include "undo/undo.h"
#include "canzo/windowtest.h"

using namespace Cv;

namespace CvTest {

namespace {

// Bass drum 35 on line 5, acoustic bass drum 36 with its stem up and its own
// heads, snare 38 on line 4 with the shortcut S; defined out of order.
Drumset threeDrums()
{
    Drumset ds;
    DrumInstrument& snare = ds.drum(38);
    snare.name = "Acoustic Snare";
    snare.line = 4;
    snare.shortcut = 'S';
    snare.notehead = 0;
    DrumInstrument& bass = ds.drum(35);
    bass.name = "Acoustic Bass Drum";
    bass.line = 5;
    bass.notehead = 0;
    DrumInstrument& kick = ds.drum(36);
    kick.name = "Bass Drum 1";
    kick.line = 2;
    // Voices count from 0. This one gives the cell track 1, and moves an input track of 8 to 9
    // when the drum is clicked.
    kick.voice = 1;
    kick.stemDirection = Direction::UP;
    // HEAD_CUSTOM takes the head from the noteheads table instead of a notehead group. Entry 2 is
    // the one the palette's chord reads, so the cell for 36 must show noteheadXBlack.
    kick.notehead = Drumset::HEAD_CUSTOM;
    kick.noteheads[2] = SymId::noteheadXBlack;
    return ds;
}

}  // namespace

// Fixture that points the globals gscore and seq at objects of its own while a test runs. The fake
// driver lets the sequencer start without sound hardware, and the notes a click sends stay in its
// queue for playedPitches() to read.
class DrumToolsTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // the palette score the program makes at start-up
        savedGscore = gscore;
        paletteScore = std::make_unique<MasterScore>();
        paletteScore->setPaletteScore(true);
        paletteScore->setStyle(Canzo::_baseStyle);
        gscore = paletteScore.get();
        // The driver has to be set before init(), and seq is set after init() has succeeded. If
        // the assertion fails, SetUp ends there and TearDown still restores the globals.
        sequencer = std::make_unique<Seq>();
        sequencer->setDriver(new FakeDriver(sequencer.get()));
        ASSERT_TRUE(sequencer->init());
        seq = sequencer.get();
    }
    void TearDown() override
    {
        // The window goes first, while gscore and seq still point at live objects. After that each
        // global is cleared or put back before the object it pointed at is destroyed, so neither
        // is left dangling.
        WindowTest::TearDown();
        seq = nullptr;
        sequencer.reset();
        gscore = savedGscore;
        paletteScore.reset();
    }
    MasterScore* openDrums()
    {
        NoteScore spec;
        spec.group = "percussion";
        // The first note is a snare, 38, and it is the one the tests select. The spec needs the
        // percussion group for note input to start in the drum state.
        spec.pitches = { 38, 36, 38, 36 };
        return openWritten("drums.cvcx", noteScoreXml(spec));
    }
    DrumTools* showDrums(MasterScore* score, const Drumset* ds)
    {
        // The drum set is passed as a pointer, so a caller's local set must stay alive while its
        // cells are clicked.
        window->showDrumTools(ds, score->staff(0));
        return window->drumTools();
    }
    void clickCell(Palette* palette, int idx, bool twice = false)
    {
        // The position comes from the cell's own rectangle, so the click takes the same path as a
        // user's mouse. The index must be that of an existing cell.
        const QPoint at = palette->idxRect(idx).center();
        if (twice) {
            QTest::mouseDClick(palette, Qt::LeftButton, Qt::NoModifier, at);
        } else {
            QTest::mouseClick(palette, Qt::LeftButton, Qt::NoModifier, at);
        }
    }
    // Reading empties the queue, so a second call returns just what was sent in between. A note-on
    // with velocity 0 means note-off in MIDI and is left out.
    std::vector<int> playedPitches()
    {
        std::vector<int> pitches;
        while (!sequencer->toSeqFifo().isEmpty()) {
            const SeqMsg m = sequencer->toSeqFifo().dequeue();
            if (m.id == SeqMsgId::PLAY && m.event.type() == ME_NOTEON && m.event.velo() > 0) {
                pitches.push_back(m.event.pitch());
            }
        }
        return pitches;
    }

    std::unique_ptr<Seq> sequencer;
    MasterScore* savedGscore = nullptr;
    std::unique_ptr<MasterScore> paletteScore;
};

TEST_F(DrumToolsTest, OneCellPerDrumInPitchOrder)
{
    MasterScore* score = openDrums();
    ASSERT_NE(score, nullptr);
    const Drumset ds = threeDrums();
    DrumTools* tools = showDrums(score, &ds);
    ASSERT_NE(tools, nullptr);
    EXPECT_TRUE(tools->isVisible());
    Palette* palette = tools->drumPalette();
    // Three defined drums make three cells; pitch 37, which the set leaves undefined, gets no
    // empty cell between 36 and 38.
    ASSERT_EQ(palette->size(), 3);
    EXPECT_EQ(palette->element(3), nullptr);

    struct CellCase {
        int pitch;
        bool up;
        QString tag;
        SymId head;
        int track;
    };
    for (int i = 0; i < 3; ++i) {
        // Rows are in pitch order, unlike the order of definition in threeDrums(). The track
        // column is the drum's voice, and the tag is its shortcut, empty where none was set.
        const CellCase c = std::vector<CellCase> {
            { 35, true, "", Note::noteHead(1, NoteHead::Group::HEAD_NORMAL, NoteHead::Type::HEAD_QUARTER), 0 },
            { 36, true, "", SymId::noteheadXBlack, 1 },
            { 38, false, "S", Note::noteHead(1, NoteHead::Group::HEAD_NORMAL, NoteHead::Type::HEAD_QUARTER), 0 },
        }[size_t(i)];
        Element* e = palette->element(i);
        ASSERT_NE(e, nullptr);
        ASSERT_EQ(e->type(), ElementType::CHORD);
        auto chord = static_cast<Chord*>(e);
        Note* n = chord->downNote();
        EXPECT_EQ(n->pitch(), c.pitch) << i;
        EXPECT_EQ(chord->up(), c.up) << c.pitch;
        ASSERT_NE(chord->stem(), nullptr);
        // A stem could have a direction but no length, so both are checked. In Qt's coordinates y
        // grows downwards, which is why an end point below zero means a stem up.
        EXPECT_GT(chord->stem()->len(), 0.0) << c.pitch;
        // drawn the chord's way
        EXPECT_EQ(chord->stem()->line().p2().y() < 0.0, c.up) << c.pitch;
        EXPECT_EQ(n->cachedHeadSymbol(), c.head) << c.pitch;
        EXPECT_EQ(n->line(), ds.line(c.pitch));
        EXPECT_EQ(chord->track(), c.track) << c.pitch;
        EXPECT_EQ(palette->cellAt(i)->tag, c.tag) << c.pitch;
        EXPECT_EQ(palette->cellAt(i)->name, ds.name(c.pitch));
    }

    // the same drum set again keeps palette and choice; fewer cells lose it
    EXPECT_EQ(tools->selectedDrumNote(), -1);
    clickCell(palette, 2);
    EXPECT_EQ(tools->selectedDrumNote(), 38);
    // The address of the first cell's element is compared after the same set is given again: an
    // unchanged pointer shows that the cells were not rebuilt.
    Element* kept = palette->element(0);
    tools->setDrumset(score, score->staff(0), &ds);
    EXPECT_EQ(palette->element(0), kept);
    EXPECT_EQ(tools->selectedDrumNote(), 38);
    // A set with one drum leaves a single cell, so the earlier choice at index 2 no longer exists
    // and the selected drum goes back to -1.
    Drumset one;
    one.drum(42).name = "Closed Hi-Hat";
    tools->setDrumset(score, score->staff(0), &one);
    EXPECT_EQ(palette->size(), 1);
    EXPECT_EQ(tools->selectedDrumNote(), -1);
}

TEST_F(DrumToolsTest, AClickChoosesAndSoundsADoubleClickAlsoAdds)
{
    MasterScore* score = openDrums();
    ASSERT_NE(score, nullptr);
    // drum note input on the first note
    Segment* seg = score->firstMeasure()->first(SegmentType::ChordRest);
    // Note input starts from the selection, so a note on the percussion staff must be selected
    // before the command is sent.
    score->select(static_cast<Chord*>(seg->element(0))->downNote());
    window->currentScoreView()->cmd("note-input");
    ASSERT_EQ(window->state(), STATE_NOTE_ENTRY_STAFF_DRUM);
    DrumTools* tools = window->drumTools();
    ASSERT_NE(tools, nullptr);
    EXPECT_TRUE(tools->isVisible());
    const Drumset* ds = score->staff(0)->part()->instrument()->drumset();
    ASSERT_NE(ds, nullptr);
    EXPECT_EQ(tools->drumset(), ds);
    EXPECT_EQ(score->inputState().drumNote(), -1) << "no drum chosen yet";

    Palette* palette = tools->drumPalette();
    // This set is the instrument's own, not threeDrums(), so the snare's index is looked up by
    // pitch rather than assumed.
    int snare = -1;
    for (int i = 0; i < palette->size(); ++i) {
        if (static_cast<Chord*>(palette->element(i))->downNote()->pitch() == 38) {
            snare = i;
        }
    }
    ASSERT_GE(snare, 0);
    // The result is dropped on purpose: the call clears notes queued earlier, so the next one
    // reports the click alone.
    playedPitches();
    const int steps = score->undoStack()->count();
    clickCell(palette, snare);
    EXPECT_EQ(playedPitches(), std::vector<int> { 38 });
    EXPECT_EQ(score->inputState().drumNote(), 38);
    EXPECT_EQ(tools->pitchName()->text(), ds->name(38));
    EXPECT_EQ(score->undoStack()->count(), steps) << "a single click adds nothing";

    // A double click also begins with a press like a single one, yet the history must grow by
    // exactly one step.
    clickCell(palette, snare, true);
    EXPECT_EQ(score->undoStack()->count(), steps + 1) << "a double click applies the chord";
}

TEST_F(DrumToolsTest, TheDrumsVoiceBecomesTheInputTrack)
{
    const QString p = path("three.cvcx");
    ASSERT_TRUE(writeText(p, scoreXml({ "Flute", "Oboe", "Drums" }, false)));
    MasterScore* score = window->openScore(p);
    ASSERT_NE(score, nullptr);
    const Drumset ds = threeDrums();
    DrumTools* tools = showDrums(score, &ds);
    ASSERT_NE(tools, nullptr);
    // With four voices to a staff, track 8 is staff 2, voice 0. Drum 36 has voice 1, giving 8 + 1
    // = 9, and drum 35 then returns it to 8. The dock was opened for staff 0, so the staff is
    // taken from the input track, not from the dock.
    score->inputState().setTrack(8);
    clickCell(tools->drumPalette(), 1);   // drum 36, voice 1
    EXPECT_EQ(score->inputState().track(), 9);
    EXPECT_EQ(score->inputState().prevTrack(), 8);
    EXPECT_EQ(score->inputState().drumNote(), 36);
    for (int v = 1; v <= 4; ++v) {
        // The action names count voices from 1 while the drum counts from 0, so voice 1 must check
        // "voice-2" and leave the other three unchecked.
        EXPECT_EQ(getAction(QString("voice-%1").arg(v).toLatin1().constData())->isChecked(), v == 2) << v;
    }
    clickCell(tools->drumPalette(), 0);   // drum 35, voice 0
    EXPECT_EQ(score->inputState().track(), 8);
    EXPECT_TRUE(getAction("voice-1")->isChecked());
}

TEST_F(DrumToolsTest, TheEditorIsOneUndoStepOrNone)
{
    MasterScore* score = openDrums();
    ASSERT_NE(score, nullptr);
    Instrument* instrument = score->staff(0)->part()->instrument();
    ASSERT_NE(instrument->drumset(), nullptr);
    DrumTools* tools = showDrums(score, instrument->drumset());
    ASSERT_NE(tools, nullptr);
    const int steps = score->undoStack()->count();
    {
        // The click on the edit button does not return until the modal dialog closes, so the
        // script that answers it must exist beforehand. Cancelling must leave the history as it
        // was.
        ModalScript script({ [](QWidget* w) { static_cast<QDialog*>(w)->reject(); } });
        tools->editButton()->click();
        EXPECT_EQ(script.answered(), 1);
    }
    EXPECT_EQ(score->undoStack()->count(), steps);

    Segment* seg = score->firstMeasure()->first(SegmentType::ChordRest);
    score->select(seg->element(0));
    {
        // the snare moved to line 1 with the editor's controls
        ModalScript script({ [](QWidget* w) {
            auto d = qobject_cast<EditDrumset*>(w);
            ASSERT_NE(d, nullptr);
            // The row is found by the pitch stored in its user data and made current first,
            // because the line control edits the current drum.
            for (int i = 0; i < d->pitchList->topLevelItemCount(); ++i) {
                if (d->pitchList->topLevelItem(i)->data(0, Qt::UserRole).toInt() == 38) {
                    d->pitchList->setCurrentItem(d->pitchList->topLevelItem(i));
                }
            }
            d->staffLine->setValue(1);
            d->buttonBox->button(QDialogButtonBox::Ok)->click();
        } });
        tools->editButton()->click();
        EXPECT_EQ(script.answered(), 1);
    }
    // The instrument starts from the default set's line for the snare. If that were already 1, the
    // edit would change nothing and the checks below would pass without meaning.
    const int formerLine = smDrumset->line(38);
    ASSERT_NE(formerLine, 1);
    EXPECT_EQ(instrument->drumset()->line(38), 1);
    EXPECT_EQ(score->undoStack()->count(), steps + 1);
    // An inactive stack shows that the edit closed its command, which the undo below depends on.
    EXPECT_FALSE(score->undoStack()->active());
    EXPECT_EQ(tools->drumset(), instrument->drumset()) << "the dock keeps no copy of the editor's";
    EXPECT_GT(tools->drumPalette()->size(), 0);
    score->undoStack()->undo(nullptr);
    EXPECT_EQ(score->staff(0)->part()->instrument()->drumset()->line(38), formerLine);
}

}  // namespace CvTest
