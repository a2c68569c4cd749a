// The rows of the template tree and the part list, the score-order models
// and the filling of the genre box and the template tree.

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QSignalSpy>

#include "signatures/clef.h"
#include "instruments/instrumentlists.h"
#include "instruments/scoreorderfilterproxymodel.h"
#include "instruments/scoreorderlistmodel.h"
#include "instrumentsfixture.h"
#include "model/part.h"
#include "model/staff.h"
#include "style/stafftype.h"

namespace tst_instrumentrows {

using namespace Cv;

// Adds nothing to the fixture; it gives the model tests a suite name of their own.
class ScoreOrderModels : public CvTest::InstrumentsFixture
{
};

TEST_F(ScoreOrderModels, ListModelShowsEveryOrderByFullNameAndResets)
{
    loadSmallLists();
    ScoreOrderListModel model(&scoreOrders);
    // Checks the model's contract now and again at each of its signals, and ends the run at the
    // first breach. It is declared after the model so that it is destroyed before it.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Compared with the live list, since orders loaded by earlier tests may still be in it.
    ASSERT_EQ(model.rowCount(), scoreOrders.size());
    for (int i = 0; i < scoreOrders.size(); ++i) {
        EXPECT_EQ(model.data(model.index(i, 0)).toString(), scoreOrders[i]->getFullName()) << i;
        EXPECT_FALSE(model.data(model.index(i, 0), Qt::ToolTipRole).isValid());
    }
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "Ordering");
    EXPECT_FALSE(model.headerData(0, Qt::Vertical).isValid());

    // a customized copy joins the list; the model learns of it by a reset
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    // Adding to the list sends the model no signal, so rebuildData() has to follow before rows are
    // read again.
    scoreOrders.addScoreOrder(order->clone());
    model.rebuildData();
    EXPECT_EQ(reset.count(), 1);
    ASSERT_EQ(model.rowCount(), scoreOrders.size());
    // A customized copy is placed directly behind the order it was cloned from: with the original
    // at 3, the copy is expected at 4.
    const int at = scoreOrders.getScoreOrderIndex(order) + 1;
    EXPECT_EQ(model.data(model.index(at, 0)).toString(), orderName + " (Customized)");
}

TEST_F(ScoreOrderModels, ProxyShowsOnlyTheCustomizedOrderSet)
{
    loadSmallLists();
    // The pointer is kept because the proxy is later told which customized order to let through.
    ScoreOrder* customized = order->clone();
    scoreOrders.addScoreOrder(customized);
    ScoreOrderListModel model(&scoreOrders);
    ScoreOrderFilterProxyModel proxy(&scoreOrders);
    proxy.setSourceModel(&model);
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);

    // Reads the names through the proxy anew at each call, so every check sees the filter as it is
    // then.
    const auto shown = [&]() {
        QStringList names;
        for (int i = 0; i < proxy.rowCount(); ++i) {
            names << proxy.data(proxy.index(i, 0)).toString();
        }
        return names;
    };
    // Counts all customized orders, including those other tests may have left. With 5 orders, 2 of
    // them customized, the proxy shows 3 rows at first and 4 once one of them is set.
    int customizedInList = 0;
    for (int i = 0; i < scoreOrders.size(); ++i) {
        customizedInList += scoreOrders[i]->isCustomized() ? 1 : 0;
    }
    EXPECT_EQ(proxy.rowCount(), scoreOrders.size() - customizedInList);
    EXPECT_FALSE(shown().contains(orderName + " (Customized)"));

    // Only the order passed in joins the rows, hence one more and not all the customized ones.
    proxy.setCustomizedOrder(customized);
    EXPECT_EQ(proxy.rowCount(), scoreOrders.size() - customizedInList + 1);
    const QStringList names = shown();
    // The filter keeps the source order, so the copy stays right behind its original.
    EXPECT_EQ(names.indexOf(orderName + " (Customized)"), names.indexOf(orderName) + 1);

    // An order that is not customized was visible anyway; setting it only takes away the copy
    // shown before.
    proxy.setCustomizedOrder(order);
    EXPECT_FALSE(shown().contains(orderName + " (Customized)"));
    // The copy is set again first, so that the null pointer has something to hide.
    proxy.setCustomizedOrder(customized);
    proxy.setCustomizedOrder(nullptr);
    EXPECT_FALSE(shown().contains(orderName + " (Customized)"));
    EXPECT_TRUE(shown().contains(orderName));
}

class TemplateFilling : public CvTest::InstrumentsFixture
{
};

TEST_F(TemplateFilling, GenreBoxSelectsCommonWithOneSignal)
{
    loadShippedLists();
    QComboBox combo;
    // Old entries with the second one current: the fill has to remove them, and no signal about
    // them may get out.
    combo.addItem("stale");
    combo.addItem("old");
    combo.setCurrentIndex(1);
    // The overload is named because Qt 5 has this signal with an int and with a string.
    QSignalSpy changed(&combo, QOverload<int>::of(&QComboBox::currentIndexChanged));
    populateGenreCombo(&combo);

    // One more than the genres: "All instruments" comes first, so genre i stands at i + 1.
    ASSERT_EQ(combo.count(), instrumentGenres().size() + 1);
    EXPECT_EQ(combo.itemText(0), "All instruments");
    EXPECT_EQ(combo.itemData(0).toString(), "all");
    for (int i = 0; i < instrumentGenres().size(); ++i) {
        EXPECT_EQ(combo.itemText(i + 1), instrumentGenres()[i]->name);
        EXPECT_EQ(combo.itemData(i + 1).toString(), instrumentGenres()[i]->id);
    }
    EXPECT_EQ(combo.currentData().toString(), "common");
    // Clearing, filling and selecting together give one signal, which carries the final index.
    // This is an ASSERT because front() on an empty spy is not allowed.
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.front().front().toInt(), combo.currentIndex());
}

TEST_F(TemplateFilling, GenreBoxWithoutCommonStaysOnAllInstrumentsSilently)
{
    // Two genres, neither with the id "common". No instrument belongs to "band", yet it still gets
    // its entry, which makes three with "All instruments".
    XmlReader t { QByteArray(R"(<cantoVia>
  <Genre id="jazz"><name>Jazz</name></Genre><Genre id="band"><name>Band</name></Genre>
  <InstrumentGroup id="g" name="G"><Instrument id="x"><trackName>X</trackName><genre>jazz</genre></Instrument>
  </InstrumentGroup></cantoVia>)") };
    ASSERT_TRUE(loadInstrumentTemplates(t));
    QComboBox combo;
    QSignalSpy changed(&combo, QOverload<int>::of(&QComboBox::currentIndexChanged));
    populateGenreCombo(&combo);
    EXPECT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.itemText(2), "Band");
    EXPECT_EQ(combo.currentIndex(), 0);
    // Adding the first item to an empty combo box normally moves the index from -1 to 0 and
    // signals it, so the fill has to keep its signals blocked to pass here.
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(TemplateFilling, TreeHasUnselectableGroupsOverTheirTemplates)
{
    loadShippedLists();
    QTreeWidget tree;
    // A plain row that the fill must remove; otherwise the count below is one too high and the
    // cast of the first row is wrong.
    new QTreeWidgetItem(&tree, QStringList { "left over" });
    populateInstrumentList(&tree);
    ASSERT_EQ(tree.topLevelItemCount(), instrumentGroups().size());
    for (int g = 0; g < instrumentGroups().size(); ++g) {
        const InstrumentGroup* group = instrumentGroups()[g];
        auto* row = static_cast<InstrumentTemplateListItem*>(tree.topLevelItem(g));
        EXPECT_EQ(row->text(0), group->name);
        // A null template is what marks a row as a group; templateRow() depends on it when it
        // walks the tree.
        EXPECT_EQ(row->instrumentTemplate(), nullptr);
        // Compared as a whole, so a selectable group fails as well: a selected group would have no
        // template to add.
        EXPECT_EQ(row->flags(), Qt::ItemIsEnabled) << group->name.toStdString();
        EXPECT_EQ(row->data(0, Qt::AccessibleTextRole).toString(), group->name + " category");
        // Has to hold before the loop, which uses the row's index in the group's own list.
        ASSERT_EQ(row->childCount(), group->instrumentTemplates.size());
        for (int k = 0; k < row->childCount(); ++k) {
            auto* item = static_cast<InstrumentTemplateListItem*>(row->child(k));
            // Compared by address: the row refers to the template in the global list and holds no
            // copy, so the rows must not be used after that list is cleared.
            EXPECT_EQ(item->instrumentTemplate(), group->instrumentTemplates[k]);
            EXPECT_EQ(item->text(0), group->instrumentTemplates[k]->trackName);
            EXPECT_EQ(item->flags(), Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren);
        }
    }
}

// Part and staff rows of a score's part list.
class PartListRows : public CvTest::InstrumentsFixture
{
protected:
    // The base class clears the templates, so it runs first; the lists are loaded before
    // makeWidget() so that the panel's init() finds them.
    void SetUp() override
    {
        InstrumentsFixture::SetUp();
        loadSmallLists();
        makeWidget();
    }

    // Staff rows are children of their part's row, so the staff index starts at 0 in each part.
    StaffListItem* staffRow(int part, int staff) const
    {
        return static_cast<StaffListItem*>(partRow(part)->child(staff));
    }

    static QStringList entries(const StaffListItem* row)
    {
        QStringList texts;
        for (int i = 0; i < row->staffTypeCombo()->count(); ++i) {
            texts << row->staffTypeCombo()->itemText(i);
        }
        return texts;
    }
};

TEST_F(PartListRows, RowsShowSoloistStaffNumberClefAndLink)
{
    auto score = scoreOf({ "violin", "bass" });
    // The violin has staff 0, so staff 1 is the bass here. Its two clefs differ, which lets the
    // text in the row tell which of them is shown.
    score->staff(1)->setDefaultClefType(ClefTypeList(ClefType::F8_VB, ClefType::F));
    score->parts()[0]->setSoloist(true);
    score->parts()[1]->setShow(false);
    // Becomes the violin's second staff. Its part is set before it is inserted at 1, and the link
    // to the first staff is made once it is in the score.
    Staff* second = new Staff(score.get());
    second->setPart(score->parts()[0]);
    score->undoStack()->beginMacro(score.get());
    score->undoInsertStaff(second, 1, false);
    score->undoStack()->endMacro(false);
    second->linkTo(score->parts()[0]->staff(0));

    widget->genPartList(score.get());
    ASSERT_EQ(widget->partiturList->topLevelItemCount(), 2);
    EXPECT_EQ(partRow(0)->text(0), "Soloist: Violin");
    EXPECT_EQ(partRow(1)->text(0), "Bass Guitar");
    EXPECT_TRUE(partRow(0)->visible());
    EXPECT_FALSE(partRow(1)->visible());
    // Column 1 holds the check box for visibility; 0 is unchecked, from setShow(false) above.
    EXPECT_EQ(partRow(1)->data(1, Qt::CheckStateRole).toInt(), 0);
    // Rows made from a score start as KEEP: nothing is to be done to the part until the user
    // changes it.
    EXPECT_EQ(partRow(0)->op, ListItemOp::KEEP);
    EXPECT_EQ(partRow(0)->id(), "violin");
    EXPECT_TRUE(partRow(0)->flags() & Qt::ItemIsUserCheckable);

    EXPECT_EQ(staffRow(0, 0)->text(0), "Staff: 1");
    EXPECT_EQ(staffRow(0, 1)->text(0), "Staff: 2");
    // the transposing clef of the bass
    EXPECT_EQ(staffRow(1, 0)->text(2), "Bass clef");
    EXPECT_EQ(staffRow(0, 0)->text(2), "Treble clef");
    // Column 3 marks a linked staff. Copies of one icon share a cache key, so equal keys prove the
    // icon without comparing pixels.
    const QIcon mark = qvariant_cast<QIcon>(staffRow(0, 1)->data(3, Qt::DecorationRole));
    ASSERT_FALSE(mark.isNull());
    EXPECT_EQ(mark.cacheKey(), icons[int(Icons::objectSelect)]->cacheKey());
    // The bass staff has no link, so the column gives no icon at all rather than an empty one.
    EXPECT_FALSE(staffRow(1, 0)->data(3, Qt::DecorationRole).isValid());
    EXPECT_EQ(widget->partiturList->itemWidget(staffRow(0, 0), 4), staffRow(0, 0)->staffTypeCombo());
}

TEST_F(PartListRows, ComboOffersThePresetsTheInstrumentCanUse)
{
    // The order here is the part index used below: 0 drums, 1 bass, 2 guitar, 3 violin.
    auto score = scoreOf({ "drums", "bass", "guitar", "violin" });
    widget->genPartList(score.get());
    const QStringList customs { "Custom Standard", "Custom Percussion", "Custom Tablature" };

    const QStringList drums = entries(staffRow(0, 0));
    // An instrument with a drum set gets the percussion presets and not even "Standard"; the
    // custom entries close the list in every box.
    EXPECT_EQ(drums, QStringList({ "Perc. 1 line", "Perc. 3 lines", "Perc. 5 lines" }) + customs);
    EXPECT_EQ(StaffListItem::customPercussionIdx, StaffListItem::customStandardIdx + 1);

    struct Case {
        int part;
        QStringList offered;
        QStringList withheld;
    };
    // A tablature is offered when the instrument has enough strings for it. The bass with four
    // gets the four-string one but not five, six or seven; the guitar with six also gets the
    // four-string one but not seven or eight. The violin lists no strings and gets no tablature.
    const Case cases[] = {
        { 1, { "Standard", "Tab. 4-str. common", "Tab. ukulele", "Tab. balalaika" },
          { "Tab. 6-str. common", "Tab. 5-str. common", "Tab. 7-str. common", "Perc. 5 lines" } },
        { 2, { "Standard", "Tab. 6-str. common", "Tab. 4-str. common", "Tab. 6-str. French" },
          { "Tab. 7-str. common", "Tab. 8-str. common" } },
        { 3, { "Standard" }, { "Tab. 4-str. common", "Tab. balalaika", "Perc. 1 line" } },
    };
    for (const Case& c : cases) {
        const QStringList offered = entries(staffRow(c.part, 0));
        EXPECT_EQ(offered.mid(offered.size() - 3), customs) << c.part;
        for (const QString& name : c.offered) {
            EXPECT_TRUE(offered.contains(name)) << c.part << " " << name.toStdString();
        }
        for (const QString& name : c.withheld) {
            EXPECT_FALSE(offered.contains(name)) << c.part << " " << name.toStdString();
        }
    }
}

// What a score staff's type selects, and whether the row then changes it.
TEST_F(PartListRows, StaffTypeSelectsEqualThenSameStructureThenCustom)
{
    struct Case {
        const char* id;
        int preset;
        const char* rename;   // a new name keeps the structure
        bool upsideDown;      // a flag of tablature structure
        int lines;            // 0: the preset's
        const char* shown;
        ListItemOp op;
    };
    // An equal type selects its preset and keeps the staff. A renamed tablature or drum staff
    // still has the preset's structure, so the preset is selected, but the row becomes UPDATE; the
    // renamed standard staff stays KEEP. Another structure, such as 2 lines where the preset has
    // 5, selects the custom entry of the same group and leaves the staff alone.
    const Case cases[] = {
        { "bass", StaffType::TAB_4COMMON_PRESET, nullptr, false, 0, "Tab. 4-str. common", ListItemOp::KEEP },
        { "bass", StaffType::TAB_4COMMON_PRESET, "My Tab", false, 0, "Tab. 4-str. common", ListItemOp::UPDATE },
        { "bass", StaffType::STANDARD_PRESET, "My Staff", false, 0, "Standard", ListItemOp::KEEP },
        { "bass", StaffType::TAB_4COMMON_PRESET, nullptr, true, 0, "Custom Tablature", ListItemOp::KEEP },
        { "drums", StaffType::PERC_5LINE_PRESET, nullptr, false, 2, "Custom Percussion", ListItemOp::KEEP },
        { "drums", StaffType::PERC_5LINE_PRESET, "Kit", false, 0, "Perc. 5 lines", ListItemOp::UPDATE },
        { "violin", StaffType::STANDARD_PRESET, nullptr, false, 4, "Custom Standard", ListItemOp::KEEP },
    };
    for (const Case& c : cases) {
        auto score = scoreOf({ c.id });
        // Points at the staff's own type. The preset is copied into it, so the changes that follow
        // do not reach the shared preset.
        StaffType* st = score->staff(0)->staffType(Fraction(0, 1));
        *st = *StaffType::preset(c.preset);
        if (c.rename) {
            st->setName(c.rename);
        }
        if (c.upsideDown) {
            st->setUpsideDown(true);
        }
        if (c.lines) {
            st->setLines(c.lines);
        }
        widget->genPartList(score.get());
        EXPECT_EQ(staffRow(0, 0)->staffTypeCombo()->currentText(), c.shown) << c.id << " " << c.shown;
        EXPECT_EQ(staffRow(0, 0)->op, c.op) << c.id << " " << c.shown;
    }

    // a custom entry of the row's own box, also when a longer box was filled later
    auto score = scoreOf({ "drums", "guitar" });
    StaffType* st = score->staff(0)->staffType(Fraction(0, 1));
    *st = *StaffType::preset(StaffType::PERC_5LINE_PRESET);
    st->setLines(2);
    widget->genPartList(score.get());
    EXPECT_EQ(staffRow(0, 0)->staffTypeCombo()->currentText(), "Custom Percussion");
    // Run again after both boxes are filled. The drums' box has three presets ahead of the custom
    // entries, so "Custom Percussion" is at 4; in the guitar's box, with at least four presets, it
    // stands further down. The position must come from this row's box and not from the one filled
    // last.
    staffRow(0, 0)->setStaffType(score->staff(0)->staffType(Fraction(0, 1)));
    EXPECT_EQ(staffRow(0, 0)->staffTypeCombo()->currentText(), "Custom Percussion");
}

TEST_F(PartListRows, CustomEntryChangesNeitherClefNorOperation)
{
    auto score = scoreOf({ "bass" });
    score->staff(0)->setDefaultClefType(ClefTypeList(ClefType::F8_VB, ClefType::F));
    widget->genPartList(score.get());
    StaffListItem* row = staffRow(0, 0);
    QComboBox* combo = row->staffTypeCombo();
    // The starting clef has to be certain, or the unchanged clef below would prove nothing.
    ASSERT_EQ(row->clefType().transposingClef, ClefType::F);

    combo->setCurrentIndex(combo->findText("Custom Tablature"));
    EXPECT_EQ(row->clefType().transposingClef, ClefType::F);
    EXPECT_EQ(row->op, ListItemOp::KEEP);
    // A custom entry stands for no preset, so staffType() answers with preset 0. That answer alone
    // does not tell a custom staff from a standard one.
    EXPECT_EQ(row->staffType(), StaffType::preset(0));

    // a real preset does both
    combo->setCurrentIndex(combo->findText("Tab. 4-str. common"));
    // Choosing the tablature replaces the bass clef and marks the staff for UPDATE, so the new
    // type reaches the score.
    EXPECT_EQ(row->clefType().transposingClef, ClefType::TAB);
    EXPECT_EQ(row->text(2), "Tablature");
    EXPECT_EQ(row->op, ListItemOp::UPDATE);
}

TEST_F(PartListRows, MovedRowComesBackWithItsPreset)
{
    auto score = scoreOf({ "bass", "guitar", "violin" });
    widget->genPartList(score.get());
    // The bass gets a real preset and the guitar a custom entry, to compare how each comes through
    // a move.
    staffRow(0, 0)->staffTypeCombo()->setCurrentIndex(
        staffRow(0, 0)->staffTypeCombo()->findText("Tab. 4-str. full"));
    staffRow(1, 0)->staffTypeCombo()->setCurrentIndex(
        staffRow(1, 0)->staffTypeCombo()->findText("Custom Tablature"));
    // Kept only to compare addresses and not to be used after the moves, because a tree widget
    // drops an item's embedded widget when the item is taken out.
    QComboBox* before = staffRow(0, 0)->staffTypeCombo();

    // The target counts after removal: bass, guitar, violin becomes guitar, violin, bass, and the
    // second move then gives violin, guitar, bass.
    widget->movePartItem(0, 2);
    widget->movePartItem(0, 1);
    ASSERT_EQ(partTexts(), QStringList({ "Violin", "Guitar", "Bass Guitar" }));
    EXPECT_NE(staffRow(2, 0)->staffTypeCombo(), before);
    EXPECT_EQ(staffRow(2, 0)->staffTypeCombo()->currentText(), "Tab. 4-str. full");
    // The new box has to be embedded in column 4 again; having the right text is not enough for it
    // to be seen.
    EXPECT_EQ(widget->partiturList->itemWidget(staffRow(2, 0), 4), staffRow(2, 0)->staffTypeCombo());
    // the three custom entries share one item data
    EXPECT_EQ(staffRow(1, 0)->staffTypeCombo()->currentText(), "Custom Standard");
    // A row taken out and put back comes in collapsed, so the move has to expand it again.
    EXPECT_TRUE(partRow(2)->isExpanded());
}

}  // namespace tst_instrumentrows
