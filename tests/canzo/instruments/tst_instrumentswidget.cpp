// The instruments panel driven as the user drives it: adding templates under
// a score order, editing parts and staves, the genre filter and building a
// new score from the list.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>

#include "libcanzo/roundtrip.h"
#include "instrumentsfixture.h"
#include "model/measure.h"
#include "maps/timesigmap.h"
#include "model/part.h"
#include "searchbox.h"
#include "model/segment.h"
#include "model/staff.h"

namespace tst_instrumentswidget {

using namespace Cv;

// Tests start with the small lists loaded, the genre filter on entry 0 and the widget under
// `order`, so added templates are sorted by rank unless a test switches to
// scoreOrders.customOrder().
class InstrumentsPanel : public CvTest::InstrumentsFixture
{
protected:
    void SetUp() override
    {
        InstrumentsFixture::SetUp();
        loadSmallLists();
        makeWidget();
        // Entry 0 is "All instruments". A panel can start on the genre remembered in QSettings,
        // and that would hide templates the tests look for.
        widget->instrumentGenreFilter->setCurrentIndex(0);
        widget->setScoreOrder(order);
    }

    // Both indices count hidden rows too, so a row removed from a loaded score still takes up its
    // number. The cast is unchecked: the part must exist and have a child at that index.
    StaffListItem* staffRow(int part, int staff) const
    {
        return static_cast<StaffListItem*>(partRow(part)->child(staff));
    }

    void select(QTreeWidgetItem* item)
    {
        // clearSelection() leaves the current item alone and setCurrentItem() moves it, so it
        // takes both to make the selection and the current row agree.
        widget->partiturList->clearSelection();
        widget->partiturList->setCurrentItem(item);
    }

    // A customized copy keeps the name of the order it was made from; only the combo box text
    // carries " (Customized)". The flag is therefore what tells the copy from the plain order.
    int customizedCopies() const
    {
        int n = 0;
        for (int i = 0; i < scoreOrders.size(); ++i) {
            n += (scoreOrders[i]->isCustomized() && scoreOrders[i]->getName() == orderName) ? 1 : 0;
        }
        return n;
    }
};

// Among equal ranks the new violin goes right below the current row: with the first violin (row 1)
// current it lands at 2. Rank limits this. With the flute current it lands at 1, the first place a
// violin may take, and with the viola current it lands at 3, still above the viola.
TEST_F(InstrumentsPanel, NewPartGoesByRankAfterTheCurrentRow)
{
    struct Case {
        int current;   // row current before adding a violin; -1 the row added last
        int expected;  // the new row's place
    };
    // flute, violin, violin, viola
    const Case cases[] = { { 0, 1 }, { 1, 2 }, { 2, 3 }, { 3, 3 } };
    for (const Case& c : cases) {
        // init() empties the list, so the cases do not build on each other's rows.
        widget->init();
        widget->setScoreOrder(order);
        add({ "viola" });
        add({ "violin" });
        add({ "flute" });
        add({ "violin" });
        ASSERT_EQ(partTexts(), QStringList({ "Flute", "Violin", "Violin", "Viola" }));
        // Taken as pointers before the add, because afterwards three rows read "Violin" and
        // neither text nor index tells them apart.
        QTreeWidgetItem* a = partRow(1);
        QTreeWidgetItem* b = partRow(2);
        select(partRow(c.current));
        add({ "violin" });
        ASSERT_EQ(partTexts(), QStringList({ "Flute", "Violin", "Violin", "Violin", "Viola" })) << c.current;
        // Adding makes the new row current, which is how the test finds it among rows with the
        // same text.
        EXPECT_EQ(widget->partiturList->indexOfTopLevelItem(widget->partiturList->currentItem()), c.expected)
            << c.current;
        // the two earlier violins keep their order around the new one
        EXPECT_LT(widget->partiturList->indexOfTopLevelItem(a), widget->partiturList->indexOfTopLevelItem(b));
        // Sorting a part into place must not swap the order for a customized copy.
        EXPECT_EQ(widget->getScoreOrder(), order);
    }
}

TEST_F(InstrumentsPanel, SameInstrumentTwiceLandsRightAfterTheFirst)
{
    add({ "viola" });
    add({ "violin" });
    QTreeWidgetItem* first = partRow(0);
    ASSERT_EQ(first->text(0), "Violin");
    add({ "violin" });
    EXPECT_EQ(partTexts(), QStringList({ "Violin", "Violin", "Viola" }));
    // The earlier row must be the same object, not a rebuilt one with the same text.
    EXPECT_EQ(partRow(0), first);
    EXPECT_EQ(widget->partiturList->currentItem(), partRow(1));
    // ADD marks rows that are not in a score yet, for the part and its staff alike. Removal
    // depends on it: an ADD row is deleted, while a row from a score is only hidden.
    EXPECT_EQ(partRow(1)->op, ListItemOp::ADD);
    EXPECT_EQ(staffRow(1, 0)->op, ListItemOp::ADD);
}

// Goes through three states in turn: the custom order, where parts stay as added, a real order,
// which sorts on being chosen, and a customized copy, which no longer sorts the rows already
// there.
TEST_F(InstrumentsPanel, CustomOrdersDoNotResort)
{
    widget->setScoreOrder(scoreOrders.customOrder());
    add({ "viola" });
    add({ "violin" });
    add({ "flute" });
    EXPECT_EQ(partTexts(), QStringList({ "Viola", "Violin", "Flute" }));

    // choosing a real order sorts at once, the current row kept, and the
    // rows half sorted on the way are no customized order
    select(partRow(1));
    const int row = widget->scoreOrderComboBox->findText(orderName);
    // findText() gives -1 for a missing entry, and using that as an index would clear the box.
    ASSERT_GE(row, 0);
    widget->scoreOrderComboBox->setCurrentIndex(row);
    // setCurrentIndex() does not send activated(), which Qt keeps for a choice by the user, so the
    // test sends it itself.
    emit widget->scoreOrderComboBox->activated(row);
    EXPECT_EQ(partTexts(), QStringList({ "Flute", "Violin", "Viola" }));
    // The violin is at row 1 both before and after the sort, so the same index stands for the same
    // part.
    EXPECT_EQ(widget->partiturList->currentItem(), partRow(1));
    EXPECT_EQ(widget->scoreOrderComboBox->currentText(), orderName);
    EXPECT_EQ(customizedCopies(), 0);

    // under the customized order made by moving, sorting does nothing
    select(partRow(2));
    // Moving the viola from row 2 to row 1 puts it above the violin, against the order. A sort
    // would put it back, so the final list shows that none took place, while the new flute still
    // finds its place beside the first one.
    QTest::mouseClick(widget->upButton, Qt::LeftButton);
    ASSERT_EQ(widget->scoreOrderComboBox->currentText(), orderName + " (Customized)");
    widget->sortInstruments();
    add({ "flute" });
    EXPECT_EQ(partTexts(), QStringList({ "Flute", "Flute", "Viola", "Violin" }));
}

TEST_F(InstrumentsPanel, ActivatingTemplatesAddsEverySelectedOne)
{
    QSignalSpy complete(widget.get(), &InstrumentsWidget::completeChanged);
    widget->instrumentList->clearSelection();
    templateRow("viola")->setSelected(true);
    templateRow("flute")->setSelected(true);
    // NoUpdate moves the current item without touching the selection. A plain setCurrentItem()
    // could drop the viola and leave one template to add.
    widget->instrumentList->setCurrentItem(templateRow("flute"), 0, QItemSelectionModel::NoUpdate);
    EXPECT_TRUE(widget->addButton->isEnabled());
    QTest::keyClick(widget->instrumentList, Qt::Key_Return);
    EXPECT_EQ(partTexts(), QStringList({ "Flute", "Viola" }));
    // Two parts were added but one signal is expected, so it reports the whole batch and not each
    // part.
    ASSERT_EQ(complete.count(), 1);
    EXPECT_TRUE(complete.last().front().toBool());

    // a double click selects the row under the pointer and adds it
    QTreeWidgetItem* violin = templateRow("violin");
    // visualItemRect() gives a usable rectangle only for a row that is in view, and the mouse
    // events below need a real point inside it.
    widget->instrumentList->scrollToItem(violin);
    const QPoint at = widget->instrumentList->visualItemRect(violin).center();
    // The single click first replaces the selection of flute and viola, so that the double click
    // adds the violin alone.
    QTest::mouseClick(widget->instrumentList->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(widget->instrumentList->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(partTexts(), QStringList({ "Flute", "Violin", "Viola" }));
    ASSERT_EQ(complete.count(), 2);
    EXPECT_TRUE(complete.last().front().toBool());

    // a group row is no template: activating it adds nothing
    QTreeWidgetItem* group = violin->parent();
    widget->instrumentList->clearSelection();
    // The signal is sent by hand with nothing selected, so neither the group itself nor a
    // left-over selection may add a part.
    emit widget->instrumentList->itemActivated(group, 0);
    EXPECT_EQ(partTexts().size(), 3);
    EXPECT_FALSE(widget->addButton->isEnabled());
}

// The violin goes up and down between rows 1 and 0. Each position is compared with the order, and
// the widget switches between `order` and its copy to match.
TEST_F(InstrumentsPanel, BreakingTheOrderCustomizesItOnceAndMendingRestoresIt)
{
    add({ "flute" });
    add({ "violin" });
    add({ "viola" });
    ASSERT_EQ(customizedCopies(), 0);
    select(partRow(1));
    ASSERT_TRUE(widget->upButton->isEnabled());
    QTest::mouseClick(widget->upButton, Qt::LeftButton);
    EXPECT_EQ(partTexts(), QStringList({ "Violin", "Flute", "Viola" }));
    EXPECT_EQ(widget->scoreOrderComboBox->currentText(), orderName + " (Customized)");
    ASSERT_EQ(customizedCopies(), 1);
    // The copy is put right behind its original, so it is found at plain + 1. The index is looked
    // up after the move, when the copy is already in the list.
    const int plain = scoreOrders.getScoreOrderIndex(order);
    EXPECT_TRUE(scoreOrders[plain + 1]->isCustomized());
    EXPECT_EQ(scoreOrders[plain + 1]->getName(), orderName);
    EXPECT_EQ(widget->getScoreOrder(), scoreOrders[plain + 1]);

    // The moved row stays current, so this click takes the same violin from row 0 back to row 1
    // without selecting it again.
    QTest::mouseClick(widget->downButton, Qt::LeftButton);
    EXPECT_EQ(partTexts(), QStringList({ "Flute", "Violin", "Viola" }));
    EXPECT_EQ(widget->scoreOrderComboBox->currentText(), orderName);
    EXPECT_EQ(widget->getScoreOrder(), order);

    // breaking it again reuses the copy
    QTest::mouseClick(widget->upButton, Qt::LeftButton);
    EXPECT_EQ(widget->scoreOrderComboBox->currentText(), orderName + " (Customized)");
    // Without reuse each new break would add another copy of the same name to the shared list.
    EXPECT_EQ(customizedCopies(), 1);
    // the next use starts without the copy in the box
    widget->init();
    EXPECT_EQ(widget->scoreOrderComboBox->findText(orderName + " (Customized)"), -1);
}

TEST_F(InstrumentsPanel, SoloistIsResortedAtOnce)
{
    add({ "flute" });
    add({ "violin" });
    add({ "drums" });
    ASSERT_EQ(partTexts(), QStringList({ "Flute", "Drums", "Violin" }));
    select(partRow(2));
    ASSERT_TRUE(widget->makeSoloistButton->isEnabled());
    EXPECT_EQ(widget->makeSoloistButton->text(), "Make soloist");
    QTest::mouseClick(widget->makeSoloistButton, Qt::LeftButton);
    // The violin keeps row 2 because soloists rank after the drums and before the strings. Only
    // its text changes, gaining the "Soloist: " prefix.
    EXPECT_EQ(partTexts(), QStringList({ "Flute", "Drums", "Soloist: Violin" }));
    EXPECT_EQ(widget->makeSoloistButton->text(), "Undo soloist");
    EXPECT_EQ(widget->scoreOrderComboBox->currentText(), orderName);

    // soloists rank before the strings: a violin added now goes after it
    add({ "violin" });
    EXPECT_EQ(partTexts(), QStringList({ "Flute", "Drums", "Soloist: Violin", "Violin" }));
    // The drums do not move either: as a soloist they come before the violin in the instrument
    // list, which again gives row 1.
    select(partRow(1));
    QTest::mouseClick(widget->makeSoloistButton, Qt::LeftButton);
    // soloists among themselves by their place in the instrument list
    EXPECT_EQ(partTexts(), QStringList({ "Flute", "Soloist: Drums", "Soloist: Violin", "Violin" }));
    EXPECT_EQ(widget->scoreOrderComboBox->currentText(), orderName);
    // sorting never looked customized on the way
    EXPECT_EQ(customizedCopies(), 0);
}

TEST_F(InstrumentsPanel, InitResetsAUsedPanel)
{
    // QIcon has no comparison operator. Equal cache keys show that the buttons use the shared
    // icons themselves.
    EXPECT_EQ(widget->upButton->icon().cacheKey(), icons[int(Icons::arrowUp)]->cacheKey());
    EXPECT_EQ(widget->downButton->icon().cacheKey(), icons[int(Icons::arrowDown)]->cacheKey());
    add({ "flute" });
    add({ "violin" });
    // A current part and a selected template together enable the buttons checked below. Without
    // that, finding them disabled after init() would prove nothing.
    select(partRow(1));
    templateRow("viola")->setSelected(true);
    ASSERT_TRUE(widget->makeSoloistButton->isEnabled());
    ASSERT_TRUE(widget->upButton->isEnabled());
    ASSERT_TRUE(widget->addButton->isEnabled());

    // Created after the parts were added, so that it counts only the signal sent by init().
    QSignalSpy complete(widget.get(), &InstrumentsWidget::completeChanged);
    widget->init();
    EXPECT_EQ(widget->partiturList->topLevelItemCount(), 0);
    EXPECT_TRUE(widget->instrumentList->selectedItems().isEmpty());
    const QList<QWidget*> buttons { widget->addButton,      widget->removeButton,         widget->upButton,
                                    widget->downButton,     widget->addStaffButton,       widget->addLinkedStaffButton,
                                    widget->makeSoloistButton };
    for (const QWidget* b : buttons) {
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    }
    ASSERT_EQ(complete.count(), 1);
    EXPECT_FALSE(complete.front().front().toBool());
    // The chosen order is the one thing kept: init() clears the rows and selections but not the
    // score order.
    EXPECT_EQ(widget->getScoreOrder(), order);
}

TEST_F(InstrumentsPanel, LastStaffAndLastPartStay)
{
    add({ "violin" });
    QSignalSpy complete(widget.get(), &InstrumentsWidget::completeChanged);
    select(staffRow(0, 0));
    EXPECT_FALSE(widget->removeButton->isEnabled());
    // A disabled button ignores clicks, so the slot is called directly to show that it refuses the
    // last staff by itself.
    widget->on_removeButton_clicked();
    EXPECT_EQ(partRow(0)->childCount(), 1);
    EXPECT_FALSE(widget->removeButton->isEnabled());

    select(partRow(0));
    EXPECT_FALSE(widget->removeButton->isEnabled());
    widget->on_removeButton_clicked();
    EXPECT_EQ(widget->partiturList->topLevelItemCount(), 1);
    // The two refused removals bring one signal between them, and it carries false.
    ASSERT_EQ(complete.count(), 1);
    EXPECT_FALSE(complete.front().front().toBool());

    // with two parts one can go
    add({ "viola" });
    select(partRow(1));
    ASSERT_TRUE(widget->removeButton->isEnabled());
    QTest::mouseClick(widget->removeButton, Qt::LeftButton);
    EXPECT_EQ(partTexts(), QStringList({ "Violin" }));
    EXPECT_EQ(widget->partiturList->topLevelItemCount(), 1);
    // No row follows the removed one, so the row before it becomes current.
    EXPECT_EQ(widget->partiturList->currentItem(), partRow(0));
}

// Rows made by genPartList() stand for parts of the score. Removing one only marks it DELETE and
// hides it, so later indices do not shift, and partTexts(), which leaves out hidden rows, is
// shorter than the row count.
TEST_F(InstrumentsPanel, RemovedScoreRowsHideNewRowsGo)
{
    auto score = scoreOf({ "flute", "violin", "viola" });
    widget->genPartList(score.get());
    widget->setScoreOrder(order);
    select(partRow(1));
    QTest::mouseClick(widget->removeButton, Qt::LeftButton);
    ASSERT_EQ(widget->partiturList->topLevelItemCount(), 3);
    EXPECT_TRUE(partRow(1)->isHidden());
    EXPECT_EQ(partRow(1)->op, ListItemOp::DELETE);
    EXPECT_EQ(partTexts(), QStringList({ "Flute", "Viola" }));
    // the next visible row becomes current, else the one before
    EXPECT_EQ(widget->partiturList->currentItem(), partRow(2));
    QTest::mouseClick(widget->removeButton, Qt::LeftButton);
    // Row 1 is hidden and is skipped on the way back to row 0. The flute is then the only visible
    // part, which disables the button although three rows remain.
    EXPECT_EQ(widget->partiturList->currentItem(), partRow(0));
    EXPECT_FALSE(widget->removeButton->isEnabled());

    // a staff of the score is hidden, an added one deleted
    select(staffRow(0, 0));
    // The second staff is needed first, since the last visible staff of a part cannot be removed.
    QTest::mouseClick(widget->addStaffButton, Qt::LeftButton);
    ASSERT_EQ(partRow(0)->childCount(), 2);
    EXPECT_EQ(staffRow(0, 1)->op, ListItemOp::ADD);
    select(staffRow(0, 0));
    QTest::mouseClick(widget->removeButton, Qt::LeftButton);
    EXPECT_EQ(staffRow(0, 0)->op, ListItemOp::DELETE);
    EXPECT_TRUE(staffRow(0, 0)->isHidden());
    // Numbers count visible staves only: the child at index 1 reads "Staff: 1" once index 0 is
    // hidden.
    EXPECT_EQ(staffRow(0, 1)->text(0), "Staff: 1");
    EXPECT_EQ(widget->partiturList->currentItem(), partRow(0));
    // the added staff is now the only visible one
    select(staffRow(0, 1));
    EXPECT_FALSE(widget->removeButton->isEnabled());
    add({ "violin" });
    ASSERT_EQ(partTexts(), QStringList({ "Flute", "Violin" }));
    // This count includes the two hidden rows. The new violin stands behind them, so it is found
    // at rows - 1 and not at its visible place.
    const int rows = widget->partiturList->topLevelItemCount();
    select(partRow(rows - 1));
    ASSERT_EQ(partRow(rows - 1)->op, ListItemOp::ADD);
    QTest::mouseClick(widget->removeButton, Qt::LeftButton);
    EXPECT_EQ(widget->partiturList->topLevelItemCount(), rows - 1);
}

// The second of four staves is removed. If only the third was linked, its link has nothing left to
// hold on to and is cleared; if the fourth is linked as well, the two still form a group and the
// third keeps its mark.
TEST_F(InstrumentsPanel, RemovingAStaffUnlinksALoneLinkedFollower)
{
    struct Case {
        bool thirdLinked;
        bool fourthLinked;
        bool thirdStaysLinked;
    };
    const Case cases[] = { { true, false, false }, { true, true, true }, { false, false, false } };
    for (const Case& c : cases) {
        widget->init();
        add({ "violin" });
        select(staffRow(0, 0));
        for (int i = 0; i < 3; ++i) {
            // Selecting the staff added last puts the next one at the end, giving four staves
            // after three clicks.
            select(staffRow(0, i));
            QTest::mouseClick(widget->addStaffButton, Qt::LeftButton);
        }
        ASSERT_EQ(partRow(0)->childCount(), 4);
        staffRow(0, 2)->setLinked(c.thirdLinked);
        staffRow(0, 3)->setLinked(c.fourthLinked);
        // After the removal the old third staff is child 1 and the old fourth is child 2. The
        // pointer proves that the right row went.
        QTreeWidgetItem* third = staffRow(0, 2);
        select(staffRow(0, 1));
        QTest::mouseClick(widget->removeButton, Qt::LeftButton);
        ASSERT_EQ(partRow(0)->childCount(), 3);
        EXPECT_EQ(partRow(0)->child(1), third);
        EXPECT_EQ(staffRow(0, 1)->linked(), c.thirdStaysLinked) << c.thirdLinked << c.fourthLinked;
        EXPECT_EQ(staffRow(0, 2)->linked(), c.fourthLinked);
    }
}

TEST_F(InstrumentsPanel, StavesMoveAcrossPartBorders)
{
    add({ "flute" });
    add({ "violin" });
    select(staffRow(1, 0));
    QTest::mouseClick(widget->addStaffButton, Qt::LeftButton);
    ASSERT_EQ(partRow(1)->childCount(), 2);
    // A type other than the default makes a lost or rebuilt combo box show up after the move.
    staffRow(1, 0)->staffTypeCombo()->setCurrentIndex(staffRow(1, 0)->staffTypeCombo()->findText("Custom Standard"));
    QTreeWidgetItem* moving = staffRow(1, 0);

    // up from a part's first staff: to the end of the part above
    select(moving);
    EXPECT_FALSE(widget->upButton->isEnabled());
    // The button is disabled at a part's border, but the slot still carries the staff across, so
    // it is called directly.
    widget->on_upButton_clicked();
    ASSERT_EQ(partRow(0)->childCount(), 2);
    EXPECT_EQ(partRow(0)->child(1), moving);
    EXPECT_EQ(partRow(1)->childCount(), 1);
    EXPECT_EQ(staffRow(0, 1)->text(0), "Staff: 2");
    EXPECT_EQ(staffRow(1, 0)->text(0), "Staff: 1");
    EXPECT_EQ(widget->partiturList->currentItem(), moving);
    EXPECT_EQ(staffRow(0, 1)->staffTypeCombo()->currentText(), "Custom Standard");
    // In Qt the tree holds an item's widget, not the item, and taking the item out drops it. The
    // combo box has to be set again in column 4 with its old choice.
    EXPECT_EQ(widget->partiturList->itemWidget(moving, 4), staffRow(0, 1)->staffTypeCombo());

    // down from a part's last staff: to the start of the part below
    EXPECT_FALSE(widget->downButton->isEnabled());
    widget->on_downButton_clicked();
    ASSERT_EQ(partRow(1)->childCount(), 2);
    EXPECT_EQ(partRow(1)->child(0), moving);
    EXPECT_EQ(staffRow(1, 0)->text(0), "Staff: 1");
    EXPECT_EQ(staffRow(1, 1)->text(0), "Staff: 2");
    EXPECT_EQ(staffRow(0, 0)->text(0), "Staff: 1");

    // within a part the buttons are enabled and swap the staves
    ASSERT_TRUE(widget->downButton->isEnabled());
    QTest::mouseClick(widget->downButton, Qt::LeftButton);
    EXPECT_EQ(partRow(1)->child(1), moving);
    EXPECT_EQ(staffRow(1, 1)->text(0), "Staff: 2");
}

TEST_F(InstrumentsPanel, PartSkipsBackOverAHiddenNeighbour)
{
    struct Case {
        int hidden;
        int from;
        int to;
        QStringList expected;
    };
    // In the first four cases the row right after the landing place is hidden, and the part ends
    // up where it began: { 2, 0, 1 } would give Violin, Flute, then the hidden Viola, so the flute
    // returns to row 0. In the last two no hidden row follows, and the move stands.
    const Case cases[] = {
        { 1, 2, 1, { "Flute", "Violin", "Viola", "Drums" } },
        { 2, 0, 1, { "Flute", "Violin", "Viola", "Drums" } },
        { 2, 3, 2, { "Flute", "Violin", "Viola", "Drums" } },
        { 3, 1, 2, { "Flute", "Violin", "Viola", "Drums" } },
        { 0, 2, 3, { "Flute", "Violin", "Drums", "Viola" } },
        { 3, 2, 1, { "Flute", "Viola", "Violin", "Drums" } },
    };
    for (const Case& c : cases) {
        auto score = scoreOf({ "flute", "violin", "viola", "drums" });
        widget->genPartList(score.get());
        // The custom order does no sorting, so the result comes from movePartItem() alone.
        widget->setScoreOrder(scoreOrders.customOrder());
        // Marked and hidden, as the remove button leaves a row that belongs to a score.
        partRow(c.hidden)->op = ListItemOp::DELETE;
        partRow(c.hidden)->setHidden(true);
        QTreeWidgetItem* moved = widget->movePartItem(c.from, c.to);
        QStringList all;
        // Reads the rows directly because partTexts() would leave out the hidden one, whose place
        // matters here.
        for (int i = 0; i < widget->partiturList->topLevelItemCount(); ++i) {
            all << partRow(i)->text(0);
        }
        EXPECT_EQ(all, c.expected) << c.hidden << " " << c.from << " " << c.to;
        EXPECT_EQ(widget->partiturList->topLevelItemCount(), 4);
        // A tree item loses its expanded state when it is taken out, so the move has to expand it
        // again.
        EXPECT_TRUE(moved->isExpanded());
    }
}

TEST_F(InstrumentsPanel, GenreChoiceIsRememberedButNotASearch)
{
    const int jazz = widget->instrumentGenreFilter->findText("Jazz");
    ASSERT_GT(jazz, 0);
    widget->instrumentGenreFilter->setCurrentIndex(jazz);
    EXPECT_EQ(QSettings().value("selectInstrument/selectedGenre").toString(), "Jazz");

    // the genre shows its templates and only the groups holding one
    QStringList shown;
    for (QTreeWidgetItemIterator i(widget->instrumentList); *i; ++i) {
        // isHidden() tells only about the row's own flag, so groups and templates are both tested,
        // and a group is listed ahead of its templates.
        if (!(*i)->isHidden()) {
            shown << (*i)->text(0);
        }
    }
    EXPECT_EQ(shown, QStringList({ "Winds", "Saxophone", "Percussion", "Drums", "Strings", "Bass Guitar", "Guitar" }));
    widget->instrumentGenreFilter->setCurrentIndex(widget->instrumentGenreFilter->findText("Early"));
    EXPECT_TRUE(widget->instrumentList->topLevelItem(0)->isHidden());
    EXPECT_TRUE(widget->instrumentList->topLevelItem(1)->isHidden());
    EXPECT_FALSE(widget->instrumentList->topLevelItem(2)->isHidden());
    // Each choice overwrites the stored genre, so Jazz has to be chosen again after Early before
    // the new panel is made.
    widget->instrumentGenreFilter->setCurrentIndex(jazz);

    // a new panel, as the next dialog makes, starts on the remembered genre
    widget.reset(new InstrumentsWidget);
    // Checked before init(): filling an empty combo box moves its index from -1 to 0, and that
    // change must not overwrite the stored genre.
    EXPECT_EQ(QSettings().value("selectInstrument/selectedGenre").toString(), "Jazz");
    widget->init();
    EXPECT_EQ(widget->instrumentGenreFilter->currentText(), "Jazz");
    EXPECT_TRUE(templateRow("flute")->isHidden());

    // typing a search puts the filter on all instruments without storing it
    QTest::keyClicks(widget->instrumentSearch, "vi");
    // Index 0 set by the search must not be stored, or typing once would lose the genre the user
    // chose.
    EXPECT_EQ(widget->instrumentGenreFilter->currentIndex(), 0);
    EXPECT_EQ(widget->instrumentGenreFilter->currentText(), "All instruments");
    EXPECT_EQ(QSettings().value("selectInstrument/selectedGenre").toString(), "Jazz");
    EXPECT_FALSE(templateRow("violin")->isHidden());
    EXPECT_FALSE(templateRow("viola")->isHidden());
    EXPECT_TRUE(templateRow("flute")->isHidden());
}

// Building a new score from the list.
class NewScoreParts : public InstrumentsPanel
{
protected:
    struct Names {
        QString longName;
        QString shortName;
        QString partName;
        bool operator==(const Names& o) const
        {
            return longName == o.longName && shortName == o.shortName && partName == o.partName;
        }
    };

    // The names come in part order, so entry i belongs to the i-th template that fill() added.
    static std::vector<Names> namesOf(const Score* s)
    {
        std::vector<Names> names;
        for (const Part* p : s->parts()) {
            names.push_back({ p->longName(), p->shortName(), p->partName() });
        }
        return names;
    }

    // Adds the templates one by one, soloists by the button.
    void fill(const QStringList& ids, const QList<int>& soloists = {})
    {
        widget->init();
        // Under the custom order the rows stay in the order of ids, also when a part becomes a
        // soloist, so the indices in soloists remain valid throughout the loop.
        widget->setScoreOrder(scoreOrders.customOrder());
        for (const QString& id : ids) {
            add({ id });
        }
        for (int i : soloists) {
            select(partRow(i));
            QTest::mouseClick(widget->makeSoloistButton, Qt::LeftButton);
        }
    }
};

TEST_F(NewScoreParts, NamesAreNumberedAndSoloistsMarked)
{
    struct Case {
        QStringList ids;
        QList<int> soloists;
        std::vector<Names> expected;
    };
    // Numbers count equal parts, not positions: the third violin is "Violin 3" with a viola in
    // between, and the single viola gets none. Soloists are counted apart from the others, so one
    // solo and one plain violin both go without a number. The triangle's short name " 1" shows
    // that the number is added with a space before it.
    const std::vector<Case> cases = {
        { { "violin", "violin", "viola", "violin" },
          {},
          { { "Violin 1", "Vln. 1", "Violin 1" }, { "Violin 2", "Vln. 2", "Violin 2" },
            { "Viola", "Vla.", "Viola" }, { "Violin 3", "Vln. 3", "Violin 3" } } },
        { { "violin", "violin" }, { 0 }, { { "Violin solo", "Vln. solo", "Violin solo" }, { "Violin", "Vln.", "Violin" } } },
        { { "violin", "violin" },
          { 0, 1 },
          { { "Violin solo 1", "Vln. solo 1", "Violin solo 1" }, { "Violin solo 2", "Vln. solo 2", "Violin solo 2" } } },
        { { "triangle", "triangle" }, {}, { { "Triangle 1", " 1", "Triangle 1" }, { "Triangle 2", " 2", "Triangle 2" } } },
    };
    for (const Case& c : cases) {
        fill(c.ids, c.soloists);
        std::unique_ptr<MasterScore> score(new MasterScore);
        widget->createInstruments(score.get());
        const std::vector<Names> names = namesOf(score.get());
        // The loop below indexes expected by the size of names, so a mismatch has to stop the test
        // here.
        ASSERT_EQ(names.size(), c.expected.size()) << c.ids.join(",").toStdString();
        for (size_t i = 0; i < names.size(); ++i) {
            EXPECT_EQ(names[i].longName, c.expected[i].longName) << i;
            EXPECT_EQ(names[i].shortName, c.expected[i].shortName) << i;
            EXPECT_EQ(names[i].partName, c.expected[i].partName) << i;
        }
    }
}

TEST_F(NewScoreParts, EmptyScoreGetsPartsStavesAndLinksButNoMeasureOrUndo)
{
    fill({ "flute", "violin" });
    select(staffRow(1, 0));
    QTest::mouseClick(widget->addLinkedStaffButton, Qt::LeftButton);
    ASSERT_EQ(partRow(1)->childCount(), 2);
    EXPECT_TRUE(staffRow(1, 1)->linked());
    std::unique_ptr<MasterScore> score(new MasterScore);
    widget->createInstruments(score.get());

    ASSERT_EQ(score->parts().size(), 2);
    ASSERT_EQ(score->nstaves(), 3);
    const Part* violin = score->parts()[1];
    ASSERT_EQ(violin->nstaves(), 2);
    // The score numbers its staves through all parts: the flute has 0 and the violin 1 and 2.
    EXPECT_EQ(score->staff(1), violin->staff(0));
    EXPECT_EQ(score->staff(2), violin->staff(1));
    EXPECT_TRUE(violin->staff(1)->isLinked(violin->staff(0)));
    EXPECT_FALSE(score->staff(0)->isLinked(violin->staff(0)));
    // createInstruments() also writes the new parts and staves back into the rows they were made
    // from.
    EXPECT_EQ(partRow(1)->part, violin);
    EXPECT_EQ(staffRow(1, 1)->staff, violin->staff(1));
    // With no measures to fill, the call must not make one, and what it does add is not left as a
    // step the user could undo.
    EXPECT_EQ(score->firstMeasure(), nullptr);
    EXPECT_FALSE(score->undoStack()->canUndo());
}

TEST_F(NewScoreParts, BracketsFollowTheOrderAndSurviveSaving)
{
    fill({ "violin", "violin", "viola" });
    // fill() leaves the custom order set. The real order is needed here because the common bracket
    // comes from it.
    widget->setScoreOrder(order);
    std::unique_ptr<MasterScore> score(new MasterScore);
    // The time signature and the measure come before the instruments, so the staves are added to a
    // score that already has a measure to fill with rests.
    score->sigmap()->add(0, Fraction(4, 4));
    score->getCreateMeasure(Fraction(1, 1));
    score->setScoreOrder(widget->getScoreOrder());
    widget->createInstruments(score.get());
    ASSERT_EQ(score->nstaves(), 3);
    EXPECT_EQ(score->staff(0)->bracketType(0), BracketType::NORMAL);
    EXPECT_EQ(score->staff(0)->bracketSpan(0), 3);

    // the new staves of a score with measures get rests
    const Measure* m = score->firstMeasure();
    ASSERT_NE(m, nullptr);
    const Segment* s = m->first(SegmentType::ChordRest);
    ASSERT_NE(s, nullptr);
    for (int staff = 0; staff < 3; ++staff) {
        // staff * VOICES is the track of a staff's first voice, as each staff takes up VOICES
        // tracks in a row.
        ASSERT_NE(s->element(staff * VOICES), nullptr) << staff;
        EXPECT_EQ(s->element(staff * VOICES)->type(), ElementType::REST) << staff;
    }

    const QByteArray saved = CvTest::savedDocument(score.get());
    std::unique_ptr<MasterScore> reopened(new MasterScore);
    ASSERT_EQ(CvTest::loadDocument(reopened.get(), "parts.cvcx", saved), ScoreFileError::NoError);
    ASSERT_EQ(reopened->nstaves(), 3);
    EXPECT_EQ(reopened->staff(0)->bracketType(0), BracketType::NORMAL);
    EXPECT_EQ(reopened->staff(0)->bracketSpan(0), 3);
    const std::vector<Names> names = namesOf(reopened.get());
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[0].longName, "Violin 1");
    EXPECT_EQ(names[1].partName, "Violin 2");
    EXPECT_EQ(names[2].shortName, "Vla.");
    // Saving the reopened score must give the same bytes, which also covers whatever the checks
    // above do not look at.
    EXPECT_EQ(CvTest::savedDocument(reopened.get()), saved);

    // under the custom order the parts keep no common bracket
    fill({ "violin", "violin", "viola" });
    std::unique_ptr<MasterScore> plain(new MasterScore);
    widget->createInstruments(plain.get());
    // Only a span over all three staves is ruled out; a shorter bracket on the first staff would
    // pass.
    EXPECT_NE(plain->staff(0)->bracketSpan(0), 3);
}

}  // namespace tst_instrumentswidget
