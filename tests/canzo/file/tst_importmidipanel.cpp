// The MIDI import panel under the real main window: shown for MIDI tabs,
// its buttons, Apply importing the file again into the same tab, and the
// options kept per file.

#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QSet>
#include <QTest>
#include <QToolButton>

#include "notes/chord.h"
#include "model/measure.h"
#include "midioperationsdata.h"
#include "notes/note.h"
#include "panel/importmidipanel.h"
#include "panel/tracksmodel.h"
#include "panel/tracksview.h"
#include "panel/importmidipanelform.h"
#include "model/segment.h"
#include "canzo/midibytes.h"
#include "canzo/file/midipaneltest.h"
#include "canzo/windowtest.h"

namespace tst_importmidipanel {

using CvTest::ModalScript;
using namespace Cv;
using CvTest::MidiTrack;
using CvTest::midiBytes;

// Two bars of sixteenth notes played legato, each held into the next, a
// step apart; an eighth grid moves every second one onto its neighbour.
MidiTrack sixteenths(const QByteArray& name, int program, int pitch)
{
    // Note i starts at i * 120 and lasts 250, so note 1 runs from 120 to 370 while note 2 already
    // starts at 240. Odd notes lie two semitones higher: for pitch 60 the track alternates 60 and
    // 62.
    MidiTrack t { name, program, {} };
    for (int i = 0; i < 32; ++i) {
        t.notes.append({ pitch + (i % 2) * 2, i * 120, 250 });
    }
    return t;
}

// The tests write a file with writeMidi(), show it in a tab with open() and then read the rows and
// buttons through the panel, and the options through the record kept for the file. Row 0 of the
// model stands for all tracks, so the track with index n in the file is row n + 1.
class MidiPanel : public CvTest::MidiPanelTest
{
protected:
    QString writeMidi(const QString& name, const QList<MidiTrack>& tracks)
    {
        const QString p = path(name);
        // EXPECT and not ASSERT, since ASSERT returns without a value and does not compile in a
        // function that returns a string.
        EXPECT_TRUE(CvTest::writeBytes(p, midiBytes(tracks)));
        return p;
    }
    QString writeMidi(const QString& name, int trackCount)
    {
        QList<MidiTrack> tracks;
        for (int i = 0; i < trackCount; ++i) {
            // Track i takes the pitches 60 + 2 * i and two above: three tracks give 60/62, 62/64
            // and 64/66. Neighbours share a pitch, so telling tracks apart takes both pitches.
            tracks.append(sixteenths("Track " + QByteArray::number(i + 1), 0, 60 + 2 * i));
        }
        return writeMidi(name, tracks);
    }
    MasterScore* open(const QString& file)
    {
        MasterScore* score = window->openScore(file);
        // A failed open is recorded here, but null still goes back to the caller, whose test runs
        // on.
        EXPECT_NE(score, nullptr) << qPrintable(file);
        return score;
    }

    const ImportMidiPanelForm& ui() const { return panel->form(); }
    TracksModel* model() const { return panel->tracksModel(); }
    // The header knows a row by two numbers: the logical index is the model's row and stays, the
    // visual index is the place on screen and changes when rows are moved.
    QHeaderView* rows() const { return ui().tracksView->verticalHeader(); }
    // The buttons as the panel's timer leaves them.
    void settle() const { QTest::qWait(300); }
    // Polls while events run, so the panel's timer can fire, and gives up with false after three
    // seconds. It suits a state that has to change; a button that must stay as it is needs
    // settle(), as this would return at once.
    static bool becomes(const QWidget* button, bool enabled)
    {
        return QTest::qWaitFor([&]() { return button->isEnabled() == enabled; }, 3000);
    }
    void apply() const
    {
        // A failing ASSERT leaves apply() but not the test that called it, so the checks after the
        // call still run.
        ASSERT_TRUE(becomes(ui().pushButtonApply, true));
        QTest::mouseClick(ui().pushButtonApply, Qt::LeftButton);
    }
    // Selects a cell of the track shown at a visual row.
    void selectVisualRow(int visualRow) const
    {
        // The model wants a logical row, hence the conversion: with the order 0, 3, 1, 2 the
        // visual row 1 is model row 3.
        const QModelIndex cell = model()->index(rows()->logicalIndex(visualRow), 0);
        ui().tracksView->selectionModel()->setCurrentIndex(cell, QItemSelectionModel::ClearAndSelect);
        settle();
    }
    // Lists the model rows from top to bottom of the screen: 0, 2, 3, 1 means that the first track
    // now stands last.
    QList<int> visualOrder() const
    {
        QList<int> order;
        for (int v = 0; v < rows()->count(); ++v) {
            order.append(rows()->logicalIndex(v));
        }
        return order;
    }
    static MidiOperations::FileData* record(const QString& file)
    {
        // Makes the file the current one while this object lives. The return expression is
        // evaluated before the object is destroyed, so data() belongs to the file asked for,
        // whichever tab is in front.
        MidiOperations::CurrentFileSaver current(midiImportOperations, file);
        return midiImportOperations.data();
    }
    // Finds a column by its heading, so the tests hold no column numbers; an unknown heading gives
    // -1.
    int column(const QString& header) const
    {
        for (int c = 0; c < model()->columnCount(); ++c) {
            if (model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() == header) {
                return c;
            }
        }
        return -1;
    }
    // The times at which the first staff has a chord in any voice.
    static int chordCount(const MasterScore* score)
    {
        int count = 0;
        for (Segment* s = score->firstSegment(SegmentType::ChordRest); s; s = s->next1(SegmentType::ChordRest)) {
            for (int voice = 0; voice < 4; ++voice) {
                if (s->element(voice) && s->element(voice)->type() == ElementType::CHORD) {
                    ++count;
                    // One chord is enough: a time at which two voices have chords counts once.
                    break;
                }
            }
        }
        return count;
    }

};

TEST_F(MidiPanel, ShownForMidiTabsOnly)
{
    const QString native = writeScore("native.cvcx");
    const QString midi = writeMidi("song.mid", 3);
    open(native);
    EXPECT_TRUE(panel->isHidden());
    open(midi);
    EXPECT_FALSE(panel->isHidden());
    EXPECT_EQ(panel->midiFile(), midi);
    // Three tracks and the row for all of them.
    EXPECT_EQ(model()->rowCount(), 4);
    EXPECT_EQ(model()->headerData(0, Qt::Vertical, Qt::DisplayRole).toString(), "All");
    // The frozen table is just as high as row 0, so that this row alone shows in it.
    EXPECT_EQ(ui().tracksView->frozenHTable()->height(), rows()->sectionSize(0));

    // The native score was opened first and is tab 0. The button frame is hidden here too: it
    // offers a closed panel again on a MIDI tab, and a native score has none to offer.
    window->setCurrentScoreView(0);
    EXPECT_TRUE(panel->isHidden());
    EXPECT_TRUE(window->importMidiButtonFrame()->isHidden());
    window->setCurrentScoreView(1);
    EXPECT_FALSE(panel->isHidden());
}

TEST_F(MidiPanel, FirstShowingStartsFromTheDefaultLayoutLaterOnesRestoreIt)
{
    const QString a = writeMidi("a.mid", 3);
    const QString b = writeMidi("b.mid", 3);
    open(a);
    // moveSection() takes visual places: the row at place 3 goes to place 1 and pushes two others
    // down.
    rows()->moveSection(3, 1);
    ASSERT_EQ(visualOrder(), QList<int>({ 0, 3, 1, 2 }));

    // a newly imported file starts from the default order
    open(b);
    EXPECT_EQ(visualOrder(), QList<int>({ 0, 1, 2, 3 }));
    rows()->moveSection(1, 3);
    // Apply is what saves the layout of b. For a nothing was applied after its row was moved, so
    // the default order is expected when its tab comes back.
    apply();
    ASSERT_EQ(visualOrder(), QList<int>({ 0, 2, 3, 1 }));

    // switching tabs restores each file's saved layout
    window->setCurrentScoreView(window->scores().indexOf(window->scores().first()));
    EXPECT_EQ(panel->midiFile(), a);
    EXPECT_EQ(visualOrder(), QList<int>({ 0, 1, 2, 3 }));
    window->setCurrentScoreView(1);
    EXPECT_EQ(panel->midiFile(), b);
    EXPECT_EQ(visualOrder(), QList<int>({ 0, 2, 3, 1 }));
}

TEST_F(MidiPanel, MoveButtonsFollowTheSelectedRow)
{
    // With a single track, row 0 is selected, which cannot move whatever the number of tracks.
    open(writeMidi("one.mid", 1));
    selectVisualRow(0);
    EXPECT_FALSE(ui().pushButtonUp->isEnabled());
    EXPECT_FALSE(ui().pushButtonDown->isEnabled());

    open(writeMidi("three.mid", 3));
    struct Case {
        int visualRow;
        bool up;
        bool down;
    };
    // Row 0 keeps its place, so the track in row 1 cannot go up past it. Row 2 has a track on
    // either side, and row 3 is the last of the three.
    for (const Case& c : { Case { 0, false, false }, Case { 1, false, true }, Case { 2, true, true },
                           Case { 3, true, false } }) {
        selectVisualRow(c.visualRow);
        EXPECT_EQ(ui().pushButtonUp->isEnabled(), c.up) << c.visualRow;
        EXPECT_EQ(ui().pushButtonDown->isEnabled(), c.down) << c.visualRow;
    }
}

TEST_F(MidiPanel, MovedRowsAloneCanBeCancelled)
{
    open(writeMidi("song.mid", 3));
    settle();
    EXPECT_FALSE(ui().pushButtonCancel->isEnabled());
    selectVisualRow(1);
    // The selection goes along with the moved row, so both clicks act on the same track, from
    // place 1 to 2 and then to 3. If place 1 stayed selected, the second click would undo the
    // first.
    ui().pushButtonDown->click();
    ui().pushButtonDown->click();
    EXPECT_EQ(visualOrder(), QList<int>({ 0, 2, 3, 1 }));
    EXPECT_TRUE(becomes(ui().pushButtonCancel, true));
    ui().pushButtonCancel->click();
    // The order is back as soon as the click returns, while the button follows with the timer.
    EXPECT_EQ(visualOrder(), QList<int>({ 0, 1, 2, 3 }));
    settle();
    EXPECT_FALSE(ui().pushButtonCancel->isEnabled());
}

TEST_F(MidiPanel, ApplyStoresTheTrackOrder)
{
    const QString midi = writeMidi("song.mid", 3);
    open(midi);
    selectVisualRow(3);
    ui().pushButtonUp->click();
    ui().pushButtonUp->click();
    apply();
    // The keys are track indexes in the file, not counting row 0, and the values are the new
    // places. The third track goes from 2 to 0, and the two it passed move down by one.
    const MidiOperations::Opers& opers = record(midi)->trackOpers;
    EXPECT_EQ(opers.trackIndexAfterReorder.value(2), 0);
    EXPECT_EQ(opers.trackIndexAfterReorder.value(0), 1);
    EXPECT_EQ(opers.trackIndexAfterReorder.value(1), 2);
    // the staves follow the new order: the third track's notes are on top
    MasterScore* score = window->scores().last();
    // A set, as the pitches repeat through the track. The third track has 60 + 2 * 2 = 64 and 66;
    // the second has 64 as well, but together with 62.
    QSet<int> top;
    for (Segment* s = score->firstSegment(SegmentType::ChordRest); s; s = s->next1(SegmentType::ChordRest)) {
        for (int voice = 0; voice < 4; ++voice) {
            if (s->element(voice) && s->element(voice)->type() == ElementType::CHORD) {
                for (const Note* n : static_cast<Chord*>(s->element(voice))->notes()) {
                    top.insert(n->pitch());
                }
            }
        }
    }
    EXPECT_EQ(top, QSet<int>({ 64, 66 }));
}

TEST_F(MidiPanel, ACharsetChangeAloneIsAppliedByImportingAgain)
{
    // The byte E9 is an e with acute in ISO-8859-1 and no complete character in UTF-8. The
    // expected name spells the same letter in UTF-8, as C3 A9.
    MidiTrack track = sixteenths("Caf\xe9", 0, 60);
    const QString midi = writeMidi("cafe.mid", { track, sixteenths("Bass", 32, 40) });
    open(midi);
    const int staffName = column("Staff name");
    ASSERT_GE(staffName, 0);
    EXPECT_NE(model()->index(1, staffName).data().toString(), QString::fromUtf8("Caf\xc3\xa9"));
    const int before = record(midi)->processingCount;

    ui().comboBoxCharset->setCurrentText("ISO-8859-1");
    EXPECT_TRUE(becomes(ui().pushButtonCancel, true));
    apply();
    EXPECT_EQ(record(midi)->charset, "ISO-8859-1");
    // A higher count shows that the file was imported again, not just that the names on screen
    // were decoded anew.
    EXPECT_GT(record(midi)->processingCount, before);
    EXPECT_EQ(model()->index(1, staffName).data().toString(), QString::fromUtf8("Caf\xc3\xa9"));
    settle();
    EXPECT_FALSE(ui().pushButtonCancel->isEnabled());
}

TEST_F(MidiPanel, ApplyPutsTheNewImportInTheSameTab)
{
    const QString native = writeScore("native.cvcx");
    open(native);
    const QString midi = writeMidi("song.mid", 2);
    MasterScore* first = open(midi);
    open(writeScore("other.cvcx"));
    // The MIDI tab stands between two others, so a new score put at the front or at the end would
    // be noticed.
    window->setCurrentScoreView(1);
    ASSERT_EQ(window->scores().indexOf(first), 1);
    // Counted now, because Apply replaces this score; afterwards first is used for comparing
    // pointers alone.
    const int sixteenthChords = chordCount(first);
    const int before = record(midi)->processingCount;

    // Set on row 0 and read back below from the first track. The value 1 is the eighth grid, while
    // the default 2 is shown as "16th".
    model()->setData(model()->index(0, column("Max. quantization")), 1);
    EXPECT_TRUE(becomes(ui().pushButtonCancel, true));
    apply();

    ASSERT_EQ(window->scores().size(), 3);
    MasterScore* second = window->scores()[1];
    EXPECT_NE(second, first);
    EXPECT_EQ(second->importedFilePath(), midi);
    EXPECT_EQ(window->currentScore()->masterScore(), second);
    EXPECT_TRUE(midiImportOperations.hasMidiFile(midi));
    EXPECT_GT(record(midi)->processingCount, before);
    EXPECT_EQ(int(record(midi)->trackOpers.quantValue.value(0)), 1);
    // the eighth grid joins notes the sixteenth grid kept apart
    EXPECT_LT(chordCount(second), sixteenthChords);
    EXPECT_FALSE(panel->isHidden());
    settle();
    EXPECT_FALSE(ui().pushButtonCancel->isEnabled());
}

TEST_F(MidiPanel, AnEditedScoreIsAskedForBeforeItIsReplaced)
{
    const QString midi = writeMidi("song.mid", 2);
    MasterScore* first = open(midi);
    makeDirty(first);
    CvTest::BoxSeen seen;
    // Has to exist before Apply is clicked: the question is modal, and the click does not return
    // until it is answered.
    ModalScript script({ CvTest::pressButton(QMessageBox::Discard, &seen) });
    apply();
    EXPECT_EQ(script.answered(), 1);
    // asked once, not again when the tab goes
    EXPECT_EQ(script.unexpected(), 0);
    EXPECT_TRUE(seen.text.startsWith("Save changes to the score")) << qPrintable(seen.text);
    ASSERT_EQ(window->scores().size(), 1);
    EXPECT_NE(window->scores().first(), first);
}

TEST_F(MidiPanel, CancelOnTheQuestionKeepsTheEditedScoreAndItsTab)
{
    const QString midi = writeMidi("song.mid", 2);
    open(writeScore("other.cvcx"));
    MasterScore* first = open(midi);
    makeDirty(first);
    const int processed = record(midi)->processingCount;
    // Gives the cancelled Apply an option to carry out, so the unchanged count at the end shows
    // that no import ran.
    model()->setData(model()->index(0, column("Max. quantization")), 1);
    {
        ModalScript script({ CvTest::pressButton(QMessageBox::Cancel) });
        apply();
        EXPECT_EQ(script.answered(), 1);
        EXPECT_EQ(script.unexpected(), 0);
    }
    ASSERT_EQ(window->scores().size(), 2);
    EXPECT_EQ(window->scores()[1], first);
    EXPECT_EQ(window->currentScore()->masterScore(), first);
    EXPECT_TRUE(first->dirty());
    EXPECT_EQ(first->metaTag("composer"), "someone");
    EXPECT_EQ(record(midi)->processingCount, processed);
}

TEST_F(MidiPanel, ClosingTheTabDropsTheOptions)
{
    const QString midi = writeMidi("song.mid", 2);
    open(midi);
    model()->setData(model()->index(0, column("Max. quantization")), 1);
    apply();
    // Makes sure the option has left its default of 2, or the checks after opening the file again
    // would prove nothing.
    ASSERT_EQ(int(record(midi)->trackOpers.quantValue.value(1)), 1);

    {
        // a fresh import not saved yet: its closing asks first
        ModalScript script({ CvTest::pressButton(QMessageBox::Discard) });
        window->removeTab(0);
        EXPECT_EQ(script.answered(), 1);
    }
    EXPECT_TRUE(window->scores().isEmpty());
    EXPECT_FALSE(midiImportOperations.hasMidiFile(midi));
    open(midi);
    // The second track has index 1 in the record and row 2 in the model; both have to be back at
    // the default.
    EXPECT_EQ(int(record(midi)->trackOpers.quantValue.value(1)), 2);
    EXPECT_EQ(model()->index(2, column("Max. quantization")).data().toString(), "16th");
}

TEST_F(MidiPanel, TheCloseButtonKeepsThePanelHidden)
{
    const QString a = writeMidi("a.mid", 2);
    open(a);
    open(writeScore("native.cvcx"));
    window->setCurrentScoreView(0);
    ASSERT_FALSE(panel->isHidden());
    QTest::mouseClick(ui().toolButtonHideMidiPanel, Qt::LeftButton);
    EXPECT_TRUE(panel->isHidden());
    // On a MIDI tab the frame takes the place of the closed panel.
    EXPECT_FALSE(window->importMidiButtonFrame()->isHidden());

    // other tabs and back: still closed, the bar offers it again
    window->setCurrentScoreView(1);
    window->setCurrentScoreView(0);
    EXPECT_TRUE(panel->isHidden());
    EXPECT_FALSE(window->importMidiButtonFrame()->isHidden());

    // another MIDI file read brings it back
    open(writeMidi("b.mid", 2));
    EXPECT_FALSE(panel->isHidden());
    EXPECT_TRUE(window->importMidiButtonFrame()->isHidden());
}

TEST_F(MidiPanel, ApplyStaysDisabledWithoutTheFile)
{
    const QString midi = writeMidi("song.mid", 2);
    open(midi);
    settle();
    // Apply needs no changed option, so it is the missing file that disables it below.
    EXPECT_TRUE(ui().pushButtonApply->isEnabled());
    ASSERT_TRUE(QFile::remove(midi));
    settle();
    EXPECT_FALSE(ui().pushButtonApply->isEnabled());
    const int before = window->scores().size();
    // click() on a disabled button does nothing, so no tab is added or replaced.
    ui().pushButtonApply->click();
    EXPECT_EQ(window->scores().size(), before);

    // no track to import disables it too
    const QString other = writeMidi("other.mid", 2);
    open(other);
    model()->setData(model()->index(0, 0), Qt::Unchecked, Qt::CheckStateRole);
    settle();
    EXPECT_FALSE(ui().pushButtonApply->isEnabled());
}

}  // namespace tst_importmidipanel
