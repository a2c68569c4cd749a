// The palette tree model: its roles, row operations, drag and drop and the
// tree-changed notification, each under the model tester.

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QMimeData>
#include <QSignalSpy>

#include "palette/palettetreemodel.h"
#include "palettefixture.h"

namespace tst_palettetreemodel {

using namespace Cv;

// Every test starts from the same three-panel model, watched by a tester for its whole life. The
// helpers turn row numbers into indexes at the moment of the call, so they stay right after rows
// have been moved, inserted or removed. Tests therefore keep numbers, not indexes, across a
// change.
class PaletteModel : public CvTest::PaletteFixture
{
protected:
    void SetUp() override
    {
        PaletteFixture::SetUp();
        build();
    }
    // A fresh model of three panels: seven dynamics, a clef, none.
    void build()
    {
        // The tester goes before line-up of a new model: assigning the model below destroys the
        // old one, which the tester must no longer be watching. On the first call both pointers
        // are still empty.
        tester.reset();
        auto tree = std::make_unique<PaletteTree>();
        auto dyn = new PalettePanel(PalettePanel::Type::Dynamic);
        dyn->setName("Dynamics");
        dyn->setGrid(QSize(30, 41));
        // The order fixes the row numbers used throughout: "pp" is row 0, "p" 1, "mf" 3 and "fff"
        // 6.
        for (const char* d : { "pp", "p", "mp", "mf", "f", "ff", "fff" }) {
            dyn->append(dynamic(d), d);
        }
        tree->append(dyn);
        auto clefs = new PalettePanel(PalettePanel::Type::Clef);
        clefs->setName("Clefs");
        // Only this panel is locked, so that the editable role can be compared between its cell
        // and those of "Dynamics".
        clefs->setEditable(false);
        clefs->append(clef(ClefType::G), "Treble clef");
        tree->append(clefs);
        auto empty = new PalettePanel();
        empty->setName("Mine");
        tree->append(empty);
        model = std::make_unique<PaletteTreeModel>(std::move(tree));
        // Fatal mode ends the run at the first broken model rule, so a wrong begin/end pair fails
        // even in a test that checks only names.
        tester = std::make_unique<QAbstractItemModelTester>(model.get(),
                                                            QAbstractItemModelTester::FailureReportingMode::Fatal);
    }
    void TearDown() override
    {
        // The model is deleted only after its tester, and both before the base fixture takes down
        // what they were built on.
        tester.reset();
        model.reset();
        PaletteFixture::TearDown();
    }

    QModelIndex panel(int row) const { return model->index(row, 0); }
    QModelIndex cell(int panelRow, int row) const { return model->index(row, 0, panel(panelRow)); }
    // Reads the names through the model's own indexes, so a test sees the order that a view would
    // see.
    QStringList names(int panelRow) const
    {
        QStringList n;
        for (int i = 0; i < model->rowCount(panel(panelRow)); ++i) {
            n << model->findCell(cell(panelRow, i))->name;
        }
        return n;
    }

    std::unique_ptr<PaletteTreeModel> model;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST_F(PaletteModel, PanelAndCellRoles)
{
    // The scale must be set before the grid size is read below; the panel itself keeps its
    // unscaled 30 by 41.
    preferences.setPreference("application/paletteScale", 1.5);
    const QModelIndex dyn = panel(0);
    EXPECT_EQ(model->data(dyn, Qt::DisplayRole).toString(), "Dynamics");
    EXPECT_EQ(model->data(dyn, Qt::ToolTipRole).toString(), "Dynamics");
    EXPECT_EQ(model->data(dyn, Qt::AccessibleTextRole).toString(), "Dynamics palette");
    // 30 x 1.5 is 45, and 41 x 1.5 is 61.5, which comes out as 62.
    EXPECT_EQ(model->data(dyn, PaletteTreeModel::GridSizeRole).toSize(), QSize(45, 62));
    EXPECT_FALSE(model->data(dyn, PaletteTreeModel::CustomRole).toBool());
    EXPECT_TRUE(model->data(panel(2), PaletteTreeModel::CustomRole).toBool());
    // With no cells to judge by, the content type of an empty custom panel comes out as clefs.
    EXPECT_EQ(model->data(panel(2), PaletteTreeModel::PaletteContentTypeRole).value<PalettePanel::Type>(),
              PalettePanel::Type::Clef);

    const QModelIndex mf = cell(0, 3);
    // A cell has no display text; its name is reached through the tooltip role instead.
    EXPECT_FALSE(model->data(mf, Qt::DisplayRole).isValid());
    EXPECT_EQ(model->data(mf, Qt::ToolTipRole).toString(), "mf");
    EXPECT_TRUE(model->data(mf, PaletteTreeModel::EditableRole).toBool());
    EXPECT_FALSE(model->data(cell(1, 0), PaletteTreeModel::EditableRole).toBool());
    // The map is keyed by MIME type and holds two forms of the same cell: the bare symbol and the
    // whole cell.
    const QVariantMap payload = model->data(mf, PaletteTreeModel::MimeDataRole).toMap();
    ASSERT_TRUE(payload.contains(PaletteTreeModel::symbolMimeType));
    ASSERT_TRUE(payload.contains(PaletteTreeModel::cellMimeType));
    // Reading the bytes back makes a new cell, so the name has to have survived the writing.
    const PaletteCellPtr back = PaletteCell::readMimeData(payload[PaletteTreeModel::cellMimeType].toByteArray());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->name, "mf");
    // This role hands out the bare pointer to the cell in the tree, not a copy, hence the
    // comparison by address.
    const PaletteCell* same = model->data(mf, PaletteTreeModel::PaletteCellRole).value<const PaletteCell*>();
    EXPECT_EQ(same, model->findCell(mf).get());
    EXPECT_EQ(model->parent(mf), panel(0));
    EXPECT_FALSE(model->parent(panel(0)).isValid());
}

TEST_F(PaletteModel, CellMovesWithinAPanel)
{
    struct Move {
        int from, count, to;
        QStringList result;
    };
    // Upwards, the block lands at `to`; downwards, its last row does. Moving two rows from 2 to 5
    // puts "mp" and "mf" at 4 and 5, behind "ff", which was at 5. For a downward move `to` is thus
    // one less than the destination beginMoveRows takes for the same gap.
    const std::vector<Move> moves = {
        { 2, 1, 5, { "pp", "p", "mf", "f", "ff", "mp", "fff" } },
        { 5, 1, 2, { "pp", "p", "ff", "mp", "mf", "f", "fff" } },
        { 2, 2, 5, { "pp", "p", "f", "ff", "mp", "mf", "fff" } },
    };
    for (const Move& m : moves) {
        // Each move is described against the original order, so the previous one must not show.
        build();
        EXPECT_TRUE(model->moveRows(panel(0), m.from, m.count, panel(0), m.to));
        EXPECT_EQ(names(0), m.result) << m.from << " " << m.count << " " << m.to;
    }
    // Rows 6 and 7 are asked for, but the last cell is row 6: a block running past the end is
    // refused as a whole.
    EXPECT_FALSE(model->moveRows(panel(0), 6, 2, panel(0), 0));
}

TEST_F(PaletteModel, CellMovesToAnotherPanelAndPanelsMove)
{
    // The target panel is empty, so row 0 here is a place to insert at and not an existing row.
    EXPECT_TRUE(model->moveRows(panel(0), 0, 2, panel(2), 0));
    EXPECT_EQ(names(2), (QStringList { "pp", "p" }));
    EXPECT_EQ(model->rowCount(panel(0)), 5);
    // Panels follow the rule for downward moves within one parent: the first ends at row 2, the
    // last of three.
    EXPECT_TRUE(model->moveRows(QModelIndex(), 0, 1, QModelIndex(), 2));
    EXPECT_EQ(model->data(panel(2)).toString(), "Dynamics");
    EXPECT_EQ(model->data(panel(0)).toString(), "Clefs");
    // Row 3 would be behind the last panel, which a move within the same parent does not accept.
    EXPECT_FALSE(model->moveRows(QModelIndex(), 0, 1, QModelIndex(), 3));
}

TEST_F(PaletteModel, ElementPayloadWithMoveIsRefusedButDroppedAsCustom)
{
    QMimeData data;
    data.setData(PaletteTreeModel::symbolMimeType, model->findCell(cell(0, 0))->element->mimeData(QPointF()));
    // The action is judged here and not in dropMimeData, which takes the same payload with a move
    // below.
    EXPECT_FALSE(model->canDropMimeData(&data, Qt::MoveAction, 0, 0, panel(2)));
    EXPECT_TRUE(model->canDropMimeData(&data, Qt::CopyAction, 0, 0, panel(2)));
    EXPECT_TRUE(model->dropMimeData(&data, Qt::MoveAction, 0, 0, panel(2)));
    ASSERT_EQ(model->rowCount(panel(2)), 1);
    const PaletteCellPtr c = model->findCell(cell(2, 0));
    EXPECT_TRUE(c->custom);
    EXPECT_EQ(c->element->type(), ElementType::DYNAMIC);
    EXPECT_EQ(c->element->track(), 0);
    // The panel holds one cell by now, so row 5 lies beyond its end and nothing is inserted.
    EXPECT_FALSE(model->dropMimeData(&data, Qt::CopyAction, 5, 0, panel(2)));
}

TEST_F(PaletteModel, CopiedCellTurnsCustomMovedCellKeepsItsFlag)
{
    for (Qt::DropAction action : { Qt::CopyAction, Qt::MoveAction }) {
        // The first drop leaves two cells in "Clefs"; the second action needs the single one
        // again.
        build();
        std::unique_ptr<QMimeData> data(new QMimeData);
        data->setData(PaletteTreeModel::cellMimeType, model->findCell(cell(0, 1))->mimeData());
        // Row 1 is just behind the only cell, so the drop appends. The panel takes it although it
        // is not editable.
        EXPECT_TRUE(model->canDropMimeData(data.get(), action, 1, 0, panel(1)));
        EXPECT_TRUE(model->dropMimeData(data.get(), action, 1, 0, panel(1)));
        EXPECT_EQ(names(1), (QStringList { "Treble clef", "p" }));
        // The source cell "p" is not custom: a move carries that over, while a copy sets the flag.
        EXPECT_EQ(model->findCell(cell(1, 1))->custom, action == Qt::CopyAction);
        // the source stays: the view removes a moved cell
        EXPECT_EQ(model->rowCount(panel(0)), 7);
    }
}

TEST_F(PaletteModel, PanelDragPayloadIsDroppedAsCopyOnly)
{
    // mimeData() returns a new object that belongs to the caller.
    std::unique_ptr<QMimeData> data(model->mimeData({ panel(1) }));
    ASSERT_TRUE(data->hasFormat(PaletteTreeModel::panelMimeType));
    EXPECT_FALSE(model->canDropMimeData(data.get(), Qt::MoveAction, 0, 0, QModelIndex()));
    EXPECT_TRUE(model->dropMimeData(data.get(), Qt::CopyAction, 0, 0, QModelIndex()));
    // The original stays, so three panels become four, with the copy at the top.
    ASSERT_EQ(model->rowCount(), 4);
    EXPECT_EQ(model->data(panel(0)).toString(), "Clefs");
    EXPECT_EQ(names(0), QStringList { "Treble clef" });
}

TEST_F(PaletteModel, InsertedTopLevelRowsAreCustomPanels)
{
    // The new panels take rows 1 and 2, which pushes "Clefs" from row 1 to row 3.
    EXPECT_TRUE(model->insertRows(1, 2));
    ASSERT_EQ(model->rowCount(), 5);
    for (int row : { 1, 2 }) {
        const PalettePanel* p = model->findPalettePanel(panel(row));
        EXPECT_EQ(p->name(), "Custom");
        EXPECT_EQ(p->type(), PalettePanel::Type::Custom);
        EXPECT_EQ(p->gridSize(), QSize(48, 48));
        EXPECT_TRUE(p->expanded());
    }
    EXPECT_EQ(model->data(panel(3)).toString(), "Clefs");
    // Five panels allow inserting at rows 0 to 5; 6 would leave a gap.
    EXPECT_FALSE(model->insertRows(6, 1));
    EXPECT_TRUE(model->removeRows(1, 2));
    EXPECT_EQ(model->rowCount(), 3);
}

TEST_F(PaletteModel, SinglePaletteExpansionCollapsesOthersInOneNotification)
{
    // Expanded while several open palettes are still allowed, so that the expansion below has one
    // to collapse.
    model->setData(panel(1), true, PaletteTreeModel::PaletteExpandedRole);
    preferences.setPreference("application/useSinglePalette", true);
    QSignalSpy changes(model.get(), &QAbstractItemModel::dataChanged);
    EXPECT_TRUE(model->setData(panel(2), true, PaletteTreeModel::PaletteExpandedRole));
    // One signal spans rows 0 to 2, although only panels 1 and 2 change: a listener must read the
    // range, not take its first row as the changed panel.
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes[0][0].toModelIndex(), panel(0));
    EXPECT_EQ(changes[0][1].toModelIndex(), panel(2));
    EXPECT_FALSE(model->findPalettePanel(panel(1))->expanded());
    EXPECT_TRUE(model->findPalettePanel(panel(2))->expanded());
    // collapsing touches no other panel
    model->setData(panel(0), true, PaletteTreeModel::PaletteExpandedRole);
    changes.clear();
    EXPECT_TRUE(model->setData(panel(0), false, PaletteTreeModel::PaletteExpandedRole));
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes[0][1].toModelIndex(), panel(0));
}

TEST_F(PaletteModel, OnlyPersistentChangesEmitTreeChanged)
{
    QSignalSpy changed(model.get(), &PaletteTreeModel::treeChanged);
    model->setData(panel(0), true, PaletteTreeModel::PaletteExpandedRole);
    model->findCell(cell(0, 0))->active = true;
    // The flag was set on the cell directly, so the signal is sent by hand. Its role list names
    // only the active state, which is what keeps the tree from counting as changed.
    emit model->dataChanged(cell(0, 0), cell(0, 0), { PaletteTreeModel::CellActiveRole });
    EXPECT_EQ(changed.size(), 0);
    EXPECT_FALSE(model->treeChangedFlag());
    EXPECT_TRUE(model->setData(panel(0), "Loudness", Qt::DisplayRole));
    EXPECT_EQ(changed.size(), 1);
    EXPECT_TRUE(model->treeChangedFlag());

    // blocked changes are announced once when unblocked
    model->setTreeUnchanged();
    // Two changes follow, yet the count goes from 1 to 2 and not to 3, because unblocking sends a
    // single signal for both.
    model->blockTreeChanged(true);
    model->setData(cell(0, 0), false, PaletteTreeModel::VisibleRole);
    model->removeRows(0, 1, panel(0));
    EXPECT_EQ(changed.size(), 1);
    model->blockTreeChanged(false);
    EXPECT_EQ(changed.size(), 2);
}

}  // namespace tst_palettetreemodel
