// Window commands that open a dialog about the current score: transposing,
// realizing chord symbols, inserting and appending measures, and the
// migration offer for old scores.

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QErrorMessage>
#include <QFrame>
#include <QGroupBox>
#include <QToolButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextEdit>
#include <QWindow>

#include "notes/chord.h"
#include "text/harmony.h"
#include "panel/importmidipanel.h"
#include "dialogs/insertmeasuresdialog.h"
#include "model/measure.h"
#include "dialogs/measuresdialog.h"
#include "notes/note.h"
#include "canzo/notescores.h"
#include "dialogs/realizeharmonydialog.h"
#include "migration/scoremigrationdialog.h"
#include "model/segment.h"
#include "edit/selection.h"
#include "shortcut.h"
#include "dialogs/transposedialog.h"
#include "canzo/windowtest.h"

namespace tst_scoredialogs {

using namespace Cv;
using namespace CvTest;

// Opens small generated scores and looks at their notes and at the dialogs on screen. Modal
// dialogs block the command that opens them, so a ModalScript must exist before the command runs;
// the others are found afterwards with shown() or by walking the top-level widgets.
class ScoreDialogs : public WindowTest
{
protected:
    MasterScore* open(const NoteScore& s = NoteScore())
    {
        MasterScore* score = openWritten("notes.cvcx", noteScoreXml(s));
        EXPECT_EQ(window->currentScore(), score);
        return score;
    }

    // The pitches of the measure's chords, the score's first by default.
    static std::vector<int> pitches(Score* score) { return pitches(score->firstMeasure()); }
    // Walks the chord and rest segments of one measure and reads the first track only. Rests and
    // empty places fail the cast and are skipped, and a chord adds just its first note, so an
    // empty result means a measure without notes.
    static std::vector<int> pitches(Measure* m)
    {
        std::vector<int> p;
        for (Segment* s = m->first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
            if (auto c = dynamic_cast<Chord*>(s->element(0))) {
                p.push_back(c->notes()[0]->pitch());
            }
        }
        return p;
    }

    static Note* firstNote(Score* score)
    {
        // The casts are unchecked, so the score has to begin with a chord in the first track, as
        // the scores from open() used with it do.
        return static_cast<Chord*>(score->firstMeasure()->first(SegmentType::ChordRest)->element(0))->notes()[0];
    }

    // The window's visible top-level widgets of that class.
    // Dialogs are widgets or, for QML pages, windows.
    template<class T>
    static int shown()
    {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            // Adds 1 for a match that is visible. The native window behind a widget dialog is not
            // itself of class T, so walking both lists does not count a dialog twice.
            n += qobject_cast<T*>(w) && w->isVisible();
        }
        for (QWindow* w : QGuiApplication::topLevelWindows()) {
            n += qobject_cast<T*>(w) && w->isVisible();
        }
        return n;
    }

    // Used between checks so that the next shown() starts from none. Both lists are copies, so
    // closing entries does not disturb the loop.
    template<class T>
    static void closeAll()
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<T*>(w)) {
                w->close();
            }
        }
        for (QWindow* w : QGuiApplication::topLevelWindows()) {
            if (qobject_cast<T*>(w)) {
                w->close();
            }
        }
    }
};

// Transposes a major second up by interval.
void transposeUpAMajorSecond(QWidget* w)
{
    // The script hands over whatever modal widget turns up, so the class is checked first and the
    // message names the wrong one.
    auto dialog = qobject_cast<TransposeDialog*>(w);
    ASSERT_NE(dialog, nullptr) << qPrintable(w->metaObject()->className());
    dialog->transposeByKey->setChecked(false);
    dialog->transposeByInterval->setChecked(true);
    // This entry is the major second: with it, the pitches 60 62 60 64 become 62 64 62 66 in the
    // test below.
    dialog->intervalList->setCurrentIndex(4);
    dialog->upInterval->setChecked(true);
    dialog->accept();
}

TEST_F(ScoreDialogs, TransposingWithNothingSelectedTakesTheWholeScore)
{
    MasterScore* score = open();
    score->deselectAll();
    {
        // The dialog runs inside cmd(), so its answer has to be in place before the call. The
        // block ends this script before the second one is set up.
        ModalScript script({ transposeUpAMajorSecond });
        window->cmd(getAction("transpose"));
        EXPECT_EQ(script.answered(), 1);
    }
    EXPECT_EQ(pitches(score), (std::vector<int> { 62, 64, 62, 66 }));
    // The command selects the whole score only for its own use: after a transposition nothing is
    // selected again, while the cancelled run below keeps the range.
    EXPECT_TRUE(score->selection().isNone());

    // one undo step
    score->undoStack()->undo(nullptr);
    EXPECT_EQ(pitches(score), (std::vector<int> { 60, 62, 60, 64 }));

    // cancelled: the whole score stays selected and nothing moves
    ModalScript cancel({ [](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); } });
    window->transpose();
    EXPECT_EQ(cancel.answered(), 1);
    EXPECT_TRUE(score->selection().isRange());
    EXPECT_EQ(pitches(score), (std::vector<int> { 60, 62, 60, 64 }));
}

TEST_F(ScoreDialogs, TransposeDialogStartsOnTheSoundingKeyOfTheRange)
{
    struct Row {
        const char* what;
        NoteScore score;
        bool list;
        int keyIndex;
        bool toKeyEnabled;
    };
    // The expected index is 7 plus the key, with sharps counted up and flats down. Written G is 1;
    // a major second lower it sounds as F, -1, so the index is 6.
    NoteScore bFlat;
    bFlat.key = 1;   // written G: sounding F
    bFlat.transposeDiatonic = -1;
    bFlat.transposeChromatic = -2;
    NoteScore concert = bFlat;
    // With concert pitch on, the key of 1 is already the sounding one and is not moved again,
    // hence index 8.
    concert.concertPitch = true;
    NoteScore drums;
    drums.group = "percussion";
    // Percussion has a key signature here as well, yet the dialog must ignore it and start on 7,
    // the entry without sharps or flats.
    drums.key = 1;
    NoteScore flute;
    flute.key = -2;
    const std::vector<Row> rows {
        { "B-flat instrument, written pitch", bFlat, false, 6, true },
        { "B-flat instrument, concert pitch", concert, false, 8, true },
        { "percussion", drums, false, 7, true },
        { "non-transposing", flute, false, 5, true },
        { "list selection", flute, true, 7, false },
    };
    for (const Row& r : rows) {
        MasterScore* score = open(r.score);
        ASSERT_NE(score, nullptr) << r.what;
        if (r.list) {
            // A single selected note makes a list selection. It has no key to start from, so the
            // key list stays on 7 and is disabled.
            score->select(firstNote(score), SelectType::SINGLE, 0);
        } else {
            score->cmdSelectAll();
        }
        // An index of -1 fits no row, so a script that never ran cannot pass by chance.
        int keyIndex = -1;
        bool toKeyEnabled = false;
        ModalScript script({ [&](QWidget* w) {
            keyIndex = w->findChild<QComboBox*>("keyList")->currentIndex();
            toKeyEnabled = w->findChild<QComboBox*>("keyList")->isEnabled();
            qobject_cast<QDialog*>(w)->reject();
        } });
        window->transpose();
        EXPECT_EQ(script.answered(), 1) << r.what;
        EXPECT_EQ(keyIndex, r.keyIndex) << r.what;
        EXPECT_EQ(toKeyEnabled, r.toKeyEnabled) << r.what;
        // Every pass opens its score under the same file name, so the tab is closed before the
        // next one.
        window->removeTab(0);
    }
}

// Records the text of the error box and closes it.
ModalScript::Step readErrorMessage(QString* text)
{
    // The text is written through the pointer once the box appears, so the string has to outlive
    // the script. It is read from the box's text view, because QErrorMessage offers no getter for
    // it.
    return [text](QWidget* w) {
        auto box = qobject_cast<QErrorMessage*>(w);
        ASSERT_NE(box, nullptr) << qPrintable(w->metaObject()->className());
        *text = box->findChild<QTextEdit*>()->toPlainText();
        box->accept();
    };
}

TEST_F(ScoreDialogs, RealizingChordSymbolsNeedsAListWithOne)
{
    NoteScore s;
    s.chordSymbol = true;
    MasterScore* score = open(s);
    // The selection is held as a function so that it is made right before the command of its own
    // row and not while the table is built.
    struct Row {
        const char* what;
        std::function<void()> select;
        QString message;
    };
    const std::vector<Row> rows {
        { "notes", [&]() { score->select(firstNote(score), SelectType::SINGLE, 0); },
          "No chord symbol selected. Cannot realize chord symbol" },
        { "range", [&]() { score->cmdSelectAll(); }, "Invalid selection. Cannot realize chord symbol" },
        { "nothing", [&]() { score->deselectAll(); }, "Invalid selection. Cannot realize chord symbol" },
    };
    for (const Row& r : rows) {
        r.select();
        QString text;
        ModalScript script({ readErrorMessage(&text) });
        window->realizeChordSymbols();
        EXPECT_EQ(script.answered(), 1) << r.what;
        EXPECT_EQ(text, r.message) << r.what;
    }
}

TEST_F(ScoreDialogs, RealizedChordSymbolBecomesNotes)
{
    NoteScore s;
    s.chordSymbol = true;
    s.pitches = { 72, 74, 72, 76 };
    MasterScore* score = open(s);
    Segment* first = score->firstMeasure()->first(SegmentType::ChordRest);
    Harmony* h = nullptr;
    // A chord symbol is an annotation of its segment and not an element of a track, so it is
    // searched for among the annotations.
    for (Element* e : first->annotations()) {
        if (e->type() == ElementType::HARMONY) {
            h = static_cast<Harmony*>(e);
        }
    }
    ASSERT_NE(h, nullptr);
    score->select(h, SelectType::SINGLE, 0);
    ModalScript script({ [](QWidget* w) {
        auto dialog = qobject_cast<RealizeHarmonyDialog*>(w);
        ASSERT_NE(dialog, nullptr) << qPrintable(w->metaObject()->className());
        dialog->accept();
    } });
    window->realizeChordSymbols();
    EXPECT_EQ(script.answered(), 1);
    // The chord is fetched from the segment again after the command, since the one there before
    // may have been replaced. Only the note count is checked, as the voicing depends on the
    // dialog's settings.
    auto c = static_cast<Chord*>(first->element(0));
    EXPECT_GT(c->notes().size(), 1u);
    EXPECT_FALSE(score->undoStack()->isClean());
}

TEST_F(ScoreDialogs, InsertMeasuresOpensADialogEachTimeAppendOne)
{
    MasterScore* score = open();
    // nothing selected: a warning instead
    score->deselectAll();
    BoxSeen seen;
    ModalScript warning({ pressButton(QMessageBox::Ok, &seen) });
    window->cmdInsertMeasures();
    EXPECT_EQ(warning.answered(), 1);
    EXPECT_EQ(seen.title, "Cantovia");
    EXPECT_EQ(seen.text, "No measure selected:\nPlease select a measure and try again");
    EXPECT_EQ(shown<InsertMeasuresDialog>(), 0);

    score->select(firstNote(score), SelectType::SINGLE, 0);
    // Both commands return with their dialogs still open. Insert gives a new dialog each time, so
    // two are up, while the second append finds the first dialog and leaves it at one.
    window->cmd(getAction("insert-measures"));
    window->cmd(getAction("insert-measures"));
    EXPECT_EQ(shown<InsertMeasuresDialog>(), 2);
    window->cmd(getAction("append-measures"));
    window->cmd(getAction("append-measures"));
    EXPECT_EQ(shown<MeasuresDialog>(), 1);

    // each dialog does its work on the current score
    QList<InsertMeasuresDialog*> inserts;
    // The order of top-level widgets is not fixed, so either insert dialog may come first. That
    // does not matter: one is accepted and the other rejected.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto d = qobject_cast<InsertMeasuresDialog*>(w)) {
            inserts.append(d);
        }
    }
    ASSERT_EQ(inserts.size(), 2);
    inserts[0]->findChild<QSpinBox*>("insmeasures")->setValue(2);
    inserts[0]->accept();
    // One measure plus two inserted makes 3. The rejected dialog adds none, so appending 4 gives 7
    // further down.
    EXPECT_EQ(score->nmeasures(), 3);
    // the new measures come before the selected one
    EXPECT_TRUE(pitches(score).empty());
    EXPECT_EQ(pitches(score->firstMeasure()->nextMeasure()->nextMeasure()), (std::vector<int> { 60, 62, 60, 64 }));
    inserts[1]->reject();
    MeasuresDialog* append = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto d = qobject_cast<MeasuresDialog*>(w)) {
            append = d;
        }
    }
    ASSERT_NE(append, nullptr);
    append->findChild<QSpinBox*>("measures")->setValue(4);
    append->accept();
    EXPECT_EQ(score->nmeasures(), 7);
    // Lets pending events run, so that closing work left to the event loop is done before the
    // count.
    QApplication::processEvents();
    EXPECT_EQ(shown<InsertMeasuresDialog>(), 0);
}

TEST_F(ScoreDialogs, MigrationOfferedOnlyForOldScoresUnlessTurnedOff)
{
    struct Row {
        int version;
        bool doNotAsk;
        int dialogs;
    };
    MasterScore* score = open();
    // Version 302 is the border: 301 is offered migration, 302 is not. The last row repeats 301
    // with the question turned off, so only the preference can make the difference.
    for (const Row& r : { Row { 301, false, 1 }, Row { 302, false, 0 }, Row { 400, false, 0 },
                          Row { 301, true, 0 } }) {
        preferences.setPreference("import/compatibility/do_not_ask_me_again", r.doNotAsk);
        score->setCvcVersion(r.version);
        window->askMigrateScore(score);
        EXPECT_EQ(shown<ScoreMigrationDialog>(), r.dialogs) << r.version << " " << r.doNotAsk;
        // A dialog left open would be counted in the next row, which expects none.
        closeAll<ScoreMigrationDialog>();
    }
    // The last row left the question turned off. Without this the old score below would be opened
    // with no offer, and the setting would stay that way.
    preferences.setPreference("import/compatibility/do_not_ask_me_again", false);

    // an old score is offered it when first shown
    NoteScore old;
    old.version = "3.01";
    MasterScore* oldScore = openWritten("old.cvcx", noteScoreXml(old));
    ASSERT_NE(oldScore, nullptr);
    // Makes sure that 3.01 was read as a version below the border, so that the offer counted next
    // has its reason.
    ASSERT_LT(oldScore->cvcVersion(), 302);
    EXPECT_EQ(shown<ScoreMigrationDialog>(), 1);
    closeAll<ScoreMigrationDialog>();
}

TEST_F(ScoreDialogs, UnrolledRepeatsOpenAsTheCurrentScore)
{
    MasterScore* score = open();
    // A repeat end on the only measure plays it twice, so the unrolled score has two measures with
    // the same notes. The mark is set directly and not through a command, so the playlist is
    // declared out of date by hand.
    score->firstMeasure()->setRepeatEnd(true);
    score->setPlaylistDirty();
    window->cmd(getAction("unroll-repeats"));
    ASSERT_EQ(window->scores().size(), 2);
    Score* unrolled = window->currentScore();
    ASSERT_NE(unrolled, score);
    EXPECT_EQ(unrolled, window->scores()[1]);
    EXPECT_EQ(unrolled->nmeasures(), 2);
    EXPECT_EQ(pitches(unrolled->firstMeasure()->nextMeasure()), (std::vector<int> { 60, 62, 60, 64 }));
    // Unrolling works on a new score; the source keeps its single measure.
    EXPECT_EQ(score->nmeasures(), 1);
}

TEST_F(ScoreDialogs, TooShortForATupletWarns)
{
    BoxSeen seen;
    ModalScript script({ pressButton(QMessageBox::Ok, &seen) });
    window->noteTooShortForTupletDialog();
    EXPECT_EQ(script.answered(), 1);
    EXPECT_EQ(seen.title, "Warning");
    EXPECT_EQ(seen.text, "Cannot create tuplet: Note value is too short");
    EXPECT_EQ(seen.icon, QMessageBox::Warning);
}

TEST_F(ScoreDialogs, MidiImportPanelFollowsTheFileShown)
{
    MasterScore* score = open();
    ImportMidiPanel* panel = window->importMidiPanel();
    QFrame* bar = window->importMidiButtonFrame();
    ASSERT_NE(panel, nullptr);
    // The test writes no file under this name. Showing and hiding goes by the file name alone.
    const QString midi = path("song.mid");

    // not asked for yet: only the bar with the show button
    window->midiPanelOnSwitchToFile(midi);
    EXPECT_EQ(panel->midiFile(), midi);
    EXPECT_TRUE(panel->isHidden());
    EXPECT_FALSE(bar->isHidden());

    // a native score hides both
    window->midiPanelOnSwitchToFile(score->fileInfo().absoluteFilePath());
    EXPECT_TRUE(panel->isHidden());
    EXPECT_TRUE(bar->isHidden());

    // the show button, with the current score imported from MIDI and not
    // saved under a file of its own
    const QString native = score->fileInfo().absoluteFilePath();
    score->setImportedFilePath(midi);
    score->setFileInfo(QFileInfo(path("song.cvcz")));
    window->midiPanelOnSwitchToFile(midi);
    bar->findChild<QPushButton*>()->click();
    EXPECT_TRUE(panel->isPreferredVisible());
    EXPECT_FALSE(panel->isHidden());
    EXPECT_TRUE(bar->isHidden());

    // wanted once, shown for the next MIDI file at once
    window->midiPanelOnSwitchToFile(native);
    // The native file hid the panel but did not cancel the wish to see it, so it returns without
    // another click. The name also checks that the ending is recognised in capitals.
    window->midiPanelOnSwitchToFile(path("other.MIDI"));
    EXPECT_FALSE(panel->isHidden());
    EXPECT_TRUE(bar->isHidden());

    // closing the panel brings the bar back
    panel->findChild<QToolButton*>("toolButtonHideMidiPanel")->click();
    EXPECT_TRUE(panel->isHidden());
    EXPECT_FALSE(bar->isHidden());

    window->midiPanelOnCloseFile(path("other.MIDI"));
    EXPECT_TRUE(panel->midiFile().isEmpty());
}

TEST_F(ScoreDialogs, ReadingAMidiFileAsksForThePanel)
{
    ImportMidiPanel* panel = window->importMidiPanel();
    // The native name goes first, while both flags are still off: once the karaoke file, which
    // counts as MIDI, has set them, it could not be seen that a native file leaves them alone.
    window->allowShowMidiPanel(path("a.cvcx"));
    window->setMidiReopenInProgress(path("a.cvcx"));
    EXPECT_FALSE(panel->isPreferredVisible());
    EXPECT_FALSE(panel->isReopenInProgress());
    window->allowShowMidiPanel(path("a.kar"));
    window->setMidiReopenInProgress(path("a.kar"));
    EXPECT_TRUE(panel->isPreferredVisible());
    EXPECT_TRUE(panel->isReopenInProgress());
}

}  // namespace tst_scoredialogs
