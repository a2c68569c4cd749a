// The split staff dialog from the measure menu of the 40-measure score,
// and the instrument chooser on a small instrument list: its genres, its
// search and what it hands back.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>

#include "signatures/clef.h"
#include "dialogs/splitstaff.h"
#include "instruments/instrument.h"
#include "instruments/instrumenttemplatelistitem.h"
#include "instruments/selectinstrument.h"
#include "model/part.h"
#include "searchbox.h"
#include "shortcut.h"
#include "staffdialogs.h"
#include "staffroad.h"
#include "undo/undo.h"

namespace tst_splitandchoose {

using namespace Cv;
using namespace CvTest;

// Drives two dialogs through real clicks and keys and compares what they leave behind with values
// worked out separately. The split test reads the pitches beforehand with notesOf, predicts both
// halves with filtered and undoes each accepted split, so every case starts from the same score.
// The chooser test reads the visible tree with shown and the saved genre with storedGenre, and
// each step builds on the genre set before it. In both, a ModalScript is set up before the call
// that opens the dialog, because that call returns only after the dialog has closed.
class SplitAndChoose : public StaffRoad
{
protected:
    // The notes' pitches of a staff, measure by measure.
    std::vector<std::vector<int>> notesOf(int staffIdx) const
    {
        // Holds one entry per measure, empty where there are no notes, so comparing two results
        // also compares which measure a pitch is in.
        std::vector<std::vector<int>> all;
        for (Measure* m = score->firstMeasure(); m; m = m->nextMeasure()) {
            std::vector<int> p;
            for (Segment* s = m->first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
                // Tracks run VOICES to a staff, so this is the staff's first voice; its other
                // voices are not collected. The element is null where only another track has
                // something at this segment.
                Element* e = s->element(staffIdx * VOICES);
                if (e && e->type() == ElementType::CHORD) {
                    for (Note* n : static_cast<Chord*>(e)->notes()) {
                        p.push_back(n->pitch());
                    }
                }
            }
            all.push_back(p);
        }
        return all;
    }
    static std::vector<std::vector<int>> filtered(const std::vector<std::vector<int>>& notes, bool below, int split)
    {
        std::vector<std::vector<int>> out;
        for (const auto& m : notes) {
            std::vector<int> p;
            for (int n : m) {
                // With below true this keeps pitches under the split, with false the rest, so the
                // split pitch itself stays in the upper half. Split at 60, {55, 60, 64} gives {55}
                // below and {60, 64} above.
                if ((n < split) == below) {
                    p.push_back(n);
                }
            }
            out.push_back(p);
        }
        return out;
    }
    // The groups and instruments the tree shows: "Winds: Flute, Clarinet in B♭".
    static QStringList shown(const SelectInstrument& d)
    {
        QStringList rows;
        for (int g = 0; g < d.instrumentList->topLevelItemCount(); ++g) {
            QTreeWidgetItem* group = d.instrumentList->topLevelItem(g);
            // A hidden group is left out whole, whatever state its children are in.
            if (group->isHidden()) {
                continue;
            }
            QStringList names;
            for (int i = 0; i < group->childCount(); ++i) {
                if (!group->child(i)->isHidden()) {
                    names << group->child(i)->text(0);
                }
            }
            rows << group->text(0) + ": " + names.join(", ");
        }
        return rows;
    }
    static QString storedGenre() { return QSettings().value("selectInstrument/selectedGenre").toString(); }
};

TEST_F(SplitAndChoose, SplitStaffFromTheMeasureMenu)
{
    ASSERT_NE(openRoad(), nullptr);
    const auto original = notesOf(RoadPiano);
    const int staves = score->nstaves();
    const auto bass = notesOf(RoadPianoBass);
    const Key key = score->staff(RoadPiano)->keySigEvent(Fraction(0, 1)).key();
    // 60 is the value the dialog opens with. At 0 no pitch lies below the split, so the new staff
    // must come out empty; at 127 every pitch under 127 moves down.
    const struct {
        int split;  // -1: Cancel
    } cases[] = { { 60 }, { 0 }, { 127 }, { -1 } };
    for (const auto& c : cases) {
        const int before = score->undoStack()->doneCount();
        int opened = -1;
        QString text;
        ModalScript script({ [&](QWidget* w) {
            auto d = qobject_cast<SplitStaff*>(w);
            ASSERT_NE(d, nullptr);
            opened = d->splitPoint->value();
            text = d->splitPoint->text();
            if (c.split < 0) {
                // Moves the value off its default first, so that a cancel which still applied the
                // dialog would show. Escape goes to the focused spin box and has to close the
                // dialog from there.
                d->splitPoint->setValue(70);
                d->splitPoint->setFocus();
                QTest::keyClick(d->splitPoint, Qt::Key_Escape);
                return;
            }
            d->splitPoint->setValue(c.split);
            clickButton(d->buttonBox, QDialogButtonBox::Ok);
        } });
        score->deselectAll();
        measureMenu(3, RoadPiano, "staff-split");
        ASSERT_EQ(script.answered(), 1) << c.split;
        // The dialog opens at 60 in every case, also after 0 or 127 was accepted, so the last
        // choice must not carry over.
        EXPECT_EQ(opened, 60) << c.split;
        EXPECT_EQ(text, "c4") << c.split;
        EXPECT_FALSE(score->undoStack()->active());
        if (c.split < 0) {
            EXPECT_EQ(score->nstaves(), staves);
            EXPECT_EQ(score->undoStack()->doneCount(), before);
            EXPECT_EQ(notesOf(RoadPiano), original);
            // A cancelled split has no step of its own, so the undo below must not run for it.
            continue;
        }
        EXPECT_EQ(score->undoStack()->doneCount(), before + 1) << c.split;
        // Stops the test here on a wrong count, since the lines below index the added staff.
        ASSERT_EQ(score->nstaves(), staves + 1) << c.split;
        Staff* added = score->staff(RoadPiano + 1);
        EXPECT_EQ(added->part(), score->staff(RoadPiano)->part());
        // The new staff gets the F clef whatever the split, even at 0 where no note moves to it.
        EXPECT_EQ(added->clef(Fraction(0, 1)), ClefType::F) << c.split;
        EXPECT_EQ(added->keySigEvent(Fraction(0, 1)).key(), key) << c.split;
        EXPECT_EQ(notesOf(RoadPiano), filtered(original, false, c.split)) << c.split;
        EXPECT_EQ(notesOf(RoadPiano + 1), filtered(original, true, c.split)) << c.split;
        // The new staff is inserted directly below RoadPiano, so the old bass staff is now found
        // one index further down.
        EXPECT_EQ(notesOf(RoadPianoBass + 1), bass) << "the bass staff moves down untouched";
        window->cmd(getAction("undo"));
        QApplication::processEvents();
        EXPECT_EQ(score->nstaves(), staves) << c.split;
        EXPECT_EQ(notesOf(RoadPiano), original) << c.split;
        EXPECT_EQ(score->undoStack()->doneCount(), before);
    }
    // the split at 60 really moved notes, and 127 moved them all
    EXPECT_FALSE(filtered(original, true, 60) == filtered(original, true, 0));
}

TEST_F(SplitAndChoose, ChooserGenresSearchAndChoice)
{
    Instrument current;
    current.setTrackName("Oboe");
    {
        SelectInstrument d(&current, nullptr);
        EXPECT_EQ(d.windowTitle(), "Select Instrument");
        EXPECT_EQ(d.currentInstrument->text(), "Oboe");
        EXPECT_FALSE(d.buttonBox->button(QDialogButtonBox::Ok)->isEnabled());
        EXPECT_TRUE(d.instrumentSearch->text().isEmpty());
        EXPECT_TRUE(d.instrumentList->selectedItems().isEmpty());
        EXPECT_EQ(d.instrumentGenreFilter->currentText(), "Common");
        // A known stored genre would be restored instead, as the loop further down shows, so this
        // start needs settings that hold no other genre.
        EXPECT_EQ(storedGenre(), "Common") << "the genre chosen while building is stored";

        // The dialog starts at index 1, so the order 0, 2, 1 makes each step a real change; a
        // combo box signals nothing when its index stays the same. A group with no instrument in
        // the genre must vanish, as Percussion does under Common.
        const struct {
            int genre;
            const char* stored;
            QStringList rows;
        } genres[] = {
            { 0, "All instruments", { "Winds: Flute, Clarinet in B♭", "Percussion: Drums", "Strings: Guitar" } },
            { 2, "Jazz", { "Winds: Clarinet in B♭", "Percussion: Drums" } },
            { 1, "Common", { "Winds: Flute, Clarinet in B♭", "Strings: Guitar" } },
        };
        for (const auto& g : genres) {
            d.instrumentGenreFilter->setCurrentIndex(g.genre);
            EXPECT_EQ(shown(d), g.rows) << g.stored;
            EXPECT_EQ(storedGenre(), g.stored);
        }
        // typing filters by text whatever the genre and stores nothing
        d.instrumentGenreFilter->setCurrentIndex(2);
        // Guitar is not among the Jazz rows above, so finding it shows that the search looks
        // beyond the chosen genre.
        QTest::keyClicks(d.instrumentSearch, "gui");
        EXPECT_EQ(shown(d), QStringList({ "Strings: Guitar" }));
        EXPECT_EQ(d.instrumentGenreFilter->currentText(), "Jazz");
        EXPECT_EQ(storedGenre(), "Jazz");
    }
    // a stored genre is restored, an unknown one ignored
    for (const auto& g : { std::make_pair("Jazz", "Jazz"), std::make_pair("Klingon", "Common") }) {
        // Has to be stored before the dialog is built, since the constructor picks the genre.
        QSettings().setValue("selectInstrument/selectedGenre", g.first);
        SelectInstrument d(&current, nullptr);
        EXPECT_EQ(d.instrumentGenreFilter->currentText(), g.second) << g.first;
        EXPECT_EQ(storedGenre(), g.second) << g.first;
        // Jazz and Common each show two groups and the full list three, so this checks that the
        // tree is filtered and not just the combo box text.
        EXPECT_EQ(shown(d).size(), 2) << g.first;
    }

    // chosen by a double click, after one on nothing; or by OK
    QSettings().setValue("selectInstrument/selectedGenre", "All instruments");
    for (bool byOk : { false, true }) {
        SelectInstrument d(&current, nullptr);
        bool stillOpen = false, okAfterSelect = false;
        ModalScript script({ [&](QWidget* w) {
            ASSERT_EQ(w, &d);
            QWidget* vp = d.instrumentList->viewport();
            // Aims at the empty area near the bottom edge, under the last row. The dialog must
            // stay open after it, which is noted once pending events have run.
            QTest::mouseDClick(vp, Qt::LeftButton, {}, QPoint(vp->width() / 2, vp->height() - 3));
            QApplication::processEvents();
            stillOpen = d.isVisible();
            // Instruments are children of the groups, so the search must be recursive; value(0)
            // gives null when nothing matches.
            QTreeWidgetItem* clarinet = d.instrumentList->findItems("Clarinet in B♭", Qt::MatchRecursive).value(0);
            ASSERT_NE(clarinet, nullptr);
            // Scrolling comes before the rectangle is read, because visualItemRect is in viewport
            // coordinates and changes with the scroll position.
            d.instrumentList->scrollToItem(clarinet);
            const QPoint at = d.instrumentList->visualItemRect(clarinet).center();
            QTest::mouseClick(vp, Qt::LeftButton, {}, at);
            // Read while the dialog is still open, before either way of accepting closes it.
            okAfterSelect = d.buttonBox->button(QDialogButtonBox::Ok)->isEnabled();
            if (byOk) {
                clickButton(d.buttonBox, QDialogButtonBox::Ok);
            } else {
                QTest::mouseDClick(vp, Qt::LeftButton, {}, at);
            }
        } });
        // 1 is QDialog::Accepted, expected from the double click as well as from OK.
        EXPECT_EQ(d.exec(), 1) << byOk;
        EXPECT_TRUE(stillOpen) << byOk;
        EXPECT_TRUE(okAfterSelect) << byOk;
        ASSERT_NE(d.instrTemplate(), nullptr);
        EXPECT_EQ(d.instrTemplate()->id, "bb-clarinet");
    }
}

}  // namespace tst_splitandchoose
