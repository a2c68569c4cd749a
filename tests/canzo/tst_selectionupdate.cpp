// The window following the selection: the clipboard actions, the select
// dialogs' replace, subtract and add, reporting a change made elsewhere,
// and the layer box.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QStatusBar>

#include "appglobals.h"
#include "notes/chord.h"
#include "model/measure.h"
#include "notes/note.h"
#include "notescores.h"
#include "model/segment.h"
#include "edit/selection.h"
#include "selection/selectnotedialog.h"
#include "shortcut.h"
#include "windowtest.h"

namespace tst_selectionupdate {

using namespace Cv;
using namespace CvTest;

// The tests run against a window holding one open score of four notes. They change the selection
// through the score or the window, then read back three things: the selected elements in order,
// the enabled state of named actions, and the score's selection-changed flag. Selecting on the
// score raises that flag; the window clears it once it has brought its actions up to date.
class SelectionUpdate : public WindowTest
{
protected:
    // A fatal assertion here keeps the test body from running, so the tests may index the four
    // notes unchecked. The cast needs a chord, not a rest, on the first track of each segment
    // visited.
    void SetUp() override
    {
        WindowTest::SetUp();
        score = openWritten("notes.cvcx", noteScoreXml(NoteScore()));
        ASSERT_NE(score, nullptr);
        ASSERT_EQ(window->currentScore(), score);
        for (Segment* s = score->firstMeasure()->first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
            notes.push_back(static_cast<Chord*>(s->element(0))->notes()[0]);
        }
        ASSERT_EQ(notes.size(), 4u);
    }

    // Selects the elements as a list, in this order.
    void selectList(const std::vector<Element*>& l)
    {
        // ADD extends what is there, so the old selection is dropped first. The flag stays raised
        // afterwards, since nothing here reports to the window.
        score->select(nullptr, SelectType::SINGLE, 0);
        for (Element* e : l) {
            score->select(e, SelectType::ADD, 0);
        }
    }

    std::vector<Element*> selected() const
    {
        // Copied to a vector so that one comparison covers order and duplicates as well as
        // membership.
        const QList<Element*>& l = score->selection().elements();
        return std::vector<Element*>(l.begin(), l.end());
    }

    static bool enabled(const char* name) { return getAction(name)->isEnabled(); }

    MasterScore* score = nullptr;
    std::vector<Element*> notes;   // pitches 60, 62, 60, 64
};

TEST_F(SelectionUpdate, ClipboardActionsFollowTheSelectionState)
{
    struct Row {
        SelState state;
        bool cutCopy;
        bool similarInRange;
    };
    // Both NONE rows follow a state that enabled something, so they show the actions being
    // switched off again. The score's own selection is never touched: the state passed in decides
    // alone.
    for (const Row& r : { Row { SelState::LIST, true, false }, Row { SelState::NONE, false, false },
                          Row { SelState::RANGE, true, true }, Row { SelState::NONE, false, false } }) {
        window->selectionChanged(r.state);
        EXPECT_EQ(enabled("cut"), r.cutCopy) << int(r.state);
        EXPECT_EQ(enabled("copy"), r.cutCopy) << int(r.state);
        EXPECT_EQ(enabled("select-similar-range"), r.similarInRange) << int(r.state);
    }
}

TEST_F(SelectionUpdate, SelectSimilarReportsTheNewSelection)
{
    // Starts with copy disabled, so that finding it enabled below must be the work of
    // selectSimilar.
    window->selectionChanged(SelState::NONE);
    score->setSelectionChanged(false);
    window->selectSimilar(notes[1], false);
    // All four notes count as similar although their pitches are 60, 62, 60 and 64.
    EXPECT_EQ(selected().size(), 4u);
    EXPECT_FALSE(score->selectionChanged());
    EXPECT_TRUE(enabled("copy"));
    EXPECT_FALSE(enabled("select-similar-range"));
}

TEST_F(SelectionUpdate, EveryCommandReportsTheChangedSelection)
{
    window->selectionChanged(SelState::NONE);
    selectList({ notes[0] });
    ASSERT_TRUE(score->selectionChanged());
    window->endCmd();
    EXPECT_FALSE(score->selectionChanged());
    EXPECT_TRUE(enabled("cut"));

    // without a score nothing is selected
    window->removeTab(0);
    ASSERT_EQ(window->currentScore(), nullptr);
    // Cut was enabled just above, so this call has to disable it with no current score to ask.
    window->endCmd();
    EXPECT_FALSE(enabled("cut"));
    EXPECT_FALSE(enabled("copy"));
}

// Checks "same pitch" and the action's radio button, then answers.
ModalScript::Step answerNoteDialog(const char* action, bool accept, bool* stringShown = nullptr)
{
    // The step runs later, while the dialog is open, so the pointers are captured by value; what
    // stringShown points to must still exist then.
    return [=](QWidget* w) {
        auto dialog = qobject_cast<SelectNoteDialog*>(w);
        ASSERT_NE(dialog, nullptr) << qPrintable(w->metaObject()->className());
        if (stringShown) {
            *stringShown = !dialog->findChild<QCheckBox*>("sameString")->isHidden()
                || !dialog->findChild<QLabel*>("string")->isHidden();
        }
        dialog->findChild<QCheckBox*>("samePitch")->setChecked(true);
        dialog->findChild<QRadioButton*>(action)->setChecked(true);
        if (accept) {
            dialog->accept();
        } else {
            dialog->reject();
        }
    };
}

TEST_F(SelectionUpdate, SelectDialogActionsKeepOrderAndNeverSelectTwice)
{
    Element* c1 = notes[0];
    Element* d = notes[1];
    Element* c2 = notes[2];
    Element* e = notes[3];
    struct Row {
        const char* action;
        std::vector<Element*> before;
        Element* pattern;   // its pitch is matched
        std::vector<Element*> after;
    };
    // c1 and c2 share pitch 60. Subtracting on c1 from e, c2, d, c1 removes both and leaves e, d.
    // Adding on c1 to c2, e appends only c1, because c2 is already in.
    const std::vector<Row> rows {
        { "replace", { e }, c1, { c1, c2 } },
        // matches not selected: the selection is rebuilt as it was
        { "subtract", { c2, e, c1 }, d, { c2, e, c1 } },
        { "subtract", { e, c2, d, c1 }, c1, { e, d } },
        { "add", { c2, e }, c1, { c2, e, c1 } },
        // only the selected matches stay
        { "fromSelection", { e, c2, d }, c1, { c2 } },
    };
    for (const Row& r : rows) {
        selectList(r.before);
        // Starts true, so the check below also fails if the step never looked at the dialog.
        bool stringShown = true;
        ModalScript script({ answerNoteDialog(r.action, true, &stringShown) });
        window->selectElementDialog(r.pattern);
        EXPECT_EQ(script.answered(), 1);
        EXPECT_EQ(selected(), r.after) << r.action;
        // no string data: no same-string choice
        EXPECT_FALSE(stringShown);
        // selectList raised the flag for this row, so a cleared flag means the dialog call
        // reported the change.
        EXPECT_FALSE(score->selectionChanged());
    }
}

TEST_F(SelectionUpdate, CancelledDialogStillReportsAChangeMadeElsewhere)
{
    window->selectionChanged(SelState::NONE);
    ASSERT_FALSE(enabled("cut"));
    // selected by some other road, not yet reported
    selectList({ notes[3] });
    ASSERT_TRUE(score->selectionChanged());
    ModalScript script({ answerNoteDialog("replace", false) });
    window->selectElementDialog(notes[0]);
    EXPECT_EQ(script.answered(), 1);
    // An accepted replace would have selected the two notes of pitch 60 instead.
    EXPECT_EQ(selected(), std::vector<Element*> { notes[3] });
    EXPECT_FALSE(score->selectionChanged());
    EXPECT_TRUE(enabled("cut"));
}

// The layer box exists in experimental runs only.
class LayerBox : public SelectionUpdate
{
protected:
    void SetUp() override
    {
        // Set before the base SetUp so that everything done there already sees it. The flag is
        // global, so TearDown resets it for later tests.
        enableExperimental = true;
        SelectionUpdate::SetUp();
    }
    void TearDown() override
    {
        SelectionUpdate::TearDown();
        enableExperimental = false;
    }
};

TEST_F(LayerBox, ShownForTwoLayersAndSwitchesThem)
{
    QComboBox* box = window->layerComboBox();
    ASSERT_NE(box, nullptr);
    score->layer() = { Layer { "default", 1 } };
    // A leftover item and a visible box make both effects of updateLayer observable with a single
    // layer: emptied and hidden.
    box->addItem("stale");
    box->show();
    window->updateLayer();
    EXPECT_TRUE(box->isHidden());
    EXPECT_EQ(box->count(), 0);

    score->layer() = { Layer { "default", 1 }, Layer { "cue", 2 } };
    // Index 1 is "cue", so the box must take its current entry from the score rather than default
    // to the first.
    score->setCurrentLayer(1);
    window->updateLayer();
    EXPECT_FALSE(box->isHidden());
    ASSERT_EQ(box->count(), 2);
    EXPECT_EQ(box->itemText(0), "default");
    EXPECT_EQ(box->itemText(1), "cue");
    EXPECT_EQ(box->currentIndex(), 1);

    // choosing in the box switches the score's layer; an unknown name does nothing
    emit box->textActivated("default");
    EXPECT_EQ(score->currentLayer(), 0);
    window->switchLayer("none");
    EXPECT_EQ(score->currentLayer(), 0);
}

}  // namespace tst_selectionupdate
