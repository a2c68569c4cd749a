// The note tweaker on small scores: the new lengths of the selected notes'
// play events, what it leaves alone, and a "Set" after the notes it knew
// were deleted.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "notes/chord.h"
#include "notes/note.h"
#include "notes/noteevent.h"
#include "pianoroll/notetweakerdialog.h"
#include "pianoroll/pianoitem.h"
#include "pianoroll/pianoview.h"
#include "edit/selection.h"
#include "spanners/tie.h"
#include "pianoviewtest.h"
#include "model/score.h"
#include "model/staff.h"
#include "pianoroll/notetweakerdialogform.h"

namespace tst_notetweaker {

using namespace Cv;
using namespace CvTest;

// Drives the dialog the way a user does: pick a fraction, click its button, then read the play
// events back from the notes. The tests select notes through the score, not the dialog, and
// compare undo steps and the saved document to show what a click did or left alone.
class NoteTweaker : public PianoViewTest
{
protected:
    void clickSet(NoteTweakerDialog& dialog, const QString& fraction)
    {
        // A combo box that is not editable ignores a text missing from its list, so a fraction
        // used here has to match an entry exactly.
        dialog.form()->comboOffTimeFrac->setCurrentText(fraction);
        QTest::mouseClick(dialog.form()->bnSetNoteOffTime, Qt::LeftButton);
    }
    static std::vector<int> lengths(const Note* n)
    {
        std::vector<int> l;
        for (const NoteEvent& e : n->playEvents()) {
            l.push_back(e.len());
        }
        return l;
    }
};

TEST_F(NoteTweaker, ShortensTheSelectedNotesEvents)
{
    // Lengths are thousandths of the note's own duration, and the fraction is a part of a quarter.
    // Half a quarter is 240 of a half note's 960 ticks, which leaves 750; a sixteenth of a quarter
    // leaves 937.5, cut to 937. A 16th has only 120 ticks, less than the 240 to take off, so its
    // length stops at 1.
    const struct {
        const char* type;
        const char* fraction;
        int len;
    } cases[] = {
        { "quarter", "1/16", 937 },
        { "half", "1/2", 750 },
        { "16th", "1/2", 1 },
        { "quarter", "1/64", 984 },
    };
    for (const auto& c : cases) {
        PianoScore spec;
        spec.measures = QStringList { pianoChord(c.type, { 60, 64 }) + pianoChord(c.type, { 67 }) };
        load(spec);
        // Made anew for each score, so no dialog carries note pointers over from the score that
        // load() replaced.
        NoteTweakerDialog dialog;
        dialog.setStaff(score->staff(0));
        ASSERT_EQ(dialog.notes().size(), 3);
        Note* lower = dialog.notes()[0];
        Note* upper = dialog.notes()[1];
        Note* next = dialog.notes()[2];
        // two events of different on-times
        upper->playEvents()[0].setLen(400);
        // The old lengths, 400 and 500, differ on purpose: both must end at the same value, which
        // shows that it is worked out from the note's duration and not from the earlier length.
        upper->playEvents().push_back(NoteEvent(12, 500, 500));
        score->select(upper, SelectType::SINGLE, 0);
        score->select(next, SelectType::ADD, 0);
        const int steps = undoSteps();
        clickSet(dialog, c.fraction);
        EXPECT_EQ(lengths(upper), std::vector<int>({ c.len, c.len })) << c.type << " " << c.fraction;
        EXPECT_EQ(upper->playEvents()[1].ontime(), 500);
        EXPECT_EQ(upper->playEvents()[1].pitch(), 12);
        EXPECT_EQ(lengths(next), std::vector<int>({ c.len })) << c.type << " " << c.fraction;
        EXPECT_EQ(lengths(lower), std::vector<int>({ 1000 })) << "not selected";
        EXPECT_EQ(undoSteps(), steps + 1) << "one command";
        EXPECT_EQ(upper->chord()->playEventType(), PlayEventType::User);
    }
}

TEST_F(NoteTweaker, OfATieChainOnlyTheFirstNoteChanges)
{
    PianoScore spec;
    spec.measures = QStringList { pianoChord("half", { 67 }) + pianoChord("half", { 67 }) };
    load(spec);
    view->toggleTie(view->getItems()[0]->note());
    // Looked up again after the tie is made, so the test does not depend on the items surviving
    // toggleTie().
    Note* first = view->getItems()[0]->note();
    Note* second = first->tieFor() ? first->tieFor()->endNote() : nullptr;
    ASSERT_NE(second, nullptr);
    NoteTweakerDialog dialog;
    dialog.setStaff(score->staff(0));
    score->select(first, SelectType::SINGLE, 0);
    score->select(second, SelectType::ADD, 0);
    clickSet(dialog, "1/2");
    // 240 ticks off the first note's own 960 give 750; measured against the tied total of 1920 it
    // would be 875.
    EXPECT_EQ(lengths(first), std::vector<int>({ 750 }));
    EXPECT_EQ(lengths(second), std::vector<int>({ 1000 }));
}

TEST_F(NoteTweaker, SetWithoutSelectionOrAfterTheNotesWentChangesNothing)
{
    PianoScore spec;
    spec.measures = QStringList { pianoChord("quarter", { 60 }) + pianoChord("quarter", { 62 }) + pianoChord("half", { 64 }) };
    load(spec);
    NoteTweakerDialog dialog;
    QSignalSpy changed(&dialog, &NoteTweakerDialog::notesChanged);
    clickSet(dialog, "1/2");
    EXPECT_EQ(changed.count(), 0) << "no staff, nothing";
    dialog.setStaff(score->staff(0));
    const QByteArray before = document();
    const int steps = undoSteps();
    clickSet(dialog, "1/2");
    EXPECT_EQ(changed.count(), 1) << "an empty command still reports";
    EXPECT_EQ(undoSteps(), steps);
    EXPECT_EQ(document(), before);

    // the notes the dialog was given are deleted; then "Set"
    score->select(dialog.notes()[0], SelectType::SINGLE, 0);
    score->select(dialog.notes()[1], SelectType::ADD, 0);
    score->startCmd();
    score->cmdDeleteSelection();
    score->endCmd();
    ASSERT_EQ(staffText(), "4r 4r 2(64)");
    // Without this a selection left by the deletion could give the click something to work on.
    score->deselectAll();
    const QByteArray deleted = document();
    const int stepsAfterDelete = undoSteps();
    clickSet(dialog, "1/2");
    // The spy counts from its creation, so this is the earlier empty click plus this one.
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(undoSteps(), stepsAfterDelete);
    EXPECT_EQ(document(), deleted) << "nothing changed, nothing reached through a deleted note";
    EXPECT_EQ(dialog.notes().size(), 1);
}

}  // namespace tst_notetweaker
