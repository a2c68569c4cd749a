// The palette controllers on the workspace's own models: what a drop may
// do, what it inserts, moving through filtered rows, the removal questions,
// the property dialogs' single tree change and the element editors.

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "signatures/keysig.h"
#include "modalscript.h"
#include "palette/abstractpalettecontroller.h"
#include "palette/createpalettedialog.h"
#include "palette/filterpalettetreemodel.h"
#include "palette/paletteelementeditor.h"
#include "palette/paletteworkspace.h"
#include "palettefixture.h"

namespace tst_palettecontrollers {

using namespace Cv;
using CvTest::ModalScript;
using T = PalettePanel::Type;

// Calls the palette controllers through the filtered models that the interface uses and checks the
// outcome in the user's tree. SetUp() builds a user tree and a master tree, and a workspace on
// them that supplies the models and controllers. Indexes passed to main come from mainModel, which
// leaves out hidden rows, while cells() and dragData() take rows of userModel, so one palette can
// have two row numbers. Calls that ask something need a ModalScript set up beforehand. Two model
// testers watch userModel and mainModel throughout.
class PaletteControllers : public CvTest::PaletteFixture
{
protected:
    void SetUp() override
    {
        PaletteFixture::SetUp();
        auto master = std::make_unique<PaletteTree>();
        master->append(panel(T::Clef, "Clefs", { "G", "F" }));
        master->append(panel(T::Dynamic, "Dynamics", { "p", "f", "ff" }));
        master->append(panel(T::KeySig, "Key Signatures", {}));
        auto user = std::make_unique<PaletteTree>();
        // Dynamics: p, (hidden standard ff), f, mf*, pp*, (hidden custom sfz*)
        PalettePanel* dyn = panel(T::Dynamic, "Dynamics", { "p", "ff", "f", "mf", "pp", "sfz" });
        dyn->cell(1)->visible = false;
        for (int i : { 3, 4, 5 }) {
            dyn->cell(i)->custom = true;
        }
        dyn->cell(5)->visible = false;
        user->append(dyn);
        PalettePanel* mine = panel(T::Custom, "Mine", { "G" });
        user->append(mine);
        PalettePanel* clefs = panel(T::Clef, "Clefs", { "G" });
        // Hiding Clefs makes the row numbers differ: Key Signatures, added next, is row 3 in the
        // user's tree but row 2 in the main model.
        clefs->setVisible(false);
        user->append(clefs);
        user->append(panel(T::KeySig, "Key Signatures", {}));
        workspace = std::make_unique<PaletteWorkspace>(new PaletteTreeModel(std::move(user)),
                                                       new PaletteTreeModel(std::move(master)));
        // The models and controllers are borrowed from the workspace and must not be used after it
        // is reset.
        userModel = workspace->userPaletteModel();
        mainModel = workspace->mainPaletteModel();
        main = workspace->getMainPaletteController();
        custom = workspace->getCustomElementsPaletteController();
        // In Fatal mode a model that breaks the item model rules, for example by wrong row
        // signals, stops the program at once.
        userTester = std::make_unique<QAbstractItemModelTester>(userModel,
                                                                QAbstractItemModelTester::FailureReportingMode::Fatal);
        mainTester = std::make_unique<QAbstractItemModelTester>(mainModel,
                                                                QAbstractItemModelTester::FailureReportingMode::Fatal);
    }
    void TearDown() override
    {
        // The testers watch models of the workspace and go first. The workspace follows before the
        // base class tears down what its cells' elements may still need.
        mainTester.reset();
        userTester.reset();
        workspace.reset();
        PaletteFixture::TearDown();
    }
    static PalettePanel* panel(T type, const QString& name, const QStringList& cells)
    {
        auto p = new PalettePanel(type);
        p->setName(name);
        for (const QString& c : cells) {
            // The comparison is case-sensitive: "F" makes an F clef, while "f" is a dynamic.
            if (c == "G" || c == "F") {
                p->append(clef(c == "G" ? ClefType::G : ClefType::F), c);
            } else {
                p->append(dynamic(c), c);
            }
        }
        return p;
    }
    // The names of a palette's cells in the user's tree, hidden ones in
    // brackets, custom ones with a star.
    QStringList cells(int palette) const
    {
        QStringList n;
        // palette is a row of the user's tree, hidden palettes included, and not a row of the main
        // model.
        const PalettePanel* p = userModel->findPalettePanel(userModel->index(palette, 0));
        for (int i = 0; i < p->ncells(); ++i) {
            const PaletteCell& c = *p->cell(i);
            const QString name = c.name + (c.custom ? "*" : "");
            n << (c.visible ? name : "(" + name + ")");
        }
        return n;
    }
    // The drag data of a cell of the user's tree, both formats.
    QVariantMap dragData(int palette, int row) const
    {
        // The map holds the cell under one MIME type and its element under another. Tests pass it
        // whole or cut it down with only().
        return userModel->index(row, 0, userModel->index(palette, 0)).data(PaletteTreeModel::MimeDataRole).toMap();
    }
    static QVariantMap only(const QVariantMap& map, const char* key)
    {
        return { { key, map.value(key) } };
    }
    // Runs the event loop until every step of the script was taken and no
    // box is left open.
    static bool settle(const ModalScript& script, int steps)
    {
        // Counting answers is not enough, since a step runs while its box is still open. Waiting
        // for the modal widget to go lets the controller act on the answer. After 5 seconds the
        // wait gives up and returns false.
        return QTest::qWaitFor(
            [&]() { return script.answered() == steps && !QApplication::activeModalWidget(); }, 5000);
    }
    // row counts visible palettes only: at the start 0 is Dynamics, 1 is Mine and 2 is Key
    // Signatures.
    QModelIndex mainPalette(int row) const { return mainModel->index(row, 0); }

    std::unique_ptr<PaletteWorkspace> workspace;
    PaletteTreeModel* userModel = nullptr;
    QAbstractItemModel* mainModel = nullptr;
    AbstractPaletteController* main = nullptr;
    AbstractPaletteController* custom = nullptr;
    std::unique_ptr<QAbstractItemModelTester> userTester;
    std::unique_ptr<QAbstractItemModelTester> mainTester;
};

TEST_F(PaletteControllers, DropActionsPerController)
{
    FilterPaletteTreeModel* pool = workspace->poolPaletteModel(userModel->index(0, 0));
    ASSERT_NE(pool, nullptr);
    // The caller owns the pool model. It is declared before the controller that uses it, so the
    // controller is destroyed first.
    std::unique_ptr<FilterPaletteTreeModel> poolOwner(pool);
    std::unique_ptr<AbstractPaletteController> poolController(workspace->poolPaletteController(pool, QModelIndex()));
    // The index has to be translated, because an index of the main model means nothing in the
    // pool's model.
    const QModelIndex poolDynamics = workspace->poolPaletteIndex(mainPalette(0), pool);
    ASSERT_TRUE(poolDynamics.isValid());
    const QModelIndex customDynamics = workspace->customElementsPaletteIndex(mainPalette(0));
    ASSERT_TRUE(customDynamics.isValid());

    const QVariantMap standard = dragData(0, 0);  // p
    const QVariantMap customCell = dragData(0, 3);  // mf*
    const char* cellKey = PaletteTreeModel::cellMimeType;
    const char* symbolKey = PaletteTreeModel::symbolMimeType;
    const auto I = Qt::IgnoreAction;
    const auto M = Qt::MoveAction;
    const auto C = Qt::CopyAction;
    // Each row gives the data, the proposed action and the action expected from each controller.
    // With both formats, main takes copies and moves, custom takes copies and moved custom cells,
    // and the pool takes only moved standard cells. A standard cell moved inside is left to main
    // alone.
    const struct {
        const char* what;
        QVariantMap data;
        Qt::DropAction proposed;
        bool internal;
        Qt::DropAction main, custom, pool;
    } cases[] = {
        { "cell format only, copied", only(standard, cellKey), C, false, I, I, I },
        { "element only, moved", only(standard, symbolKey), M, false, I, I, I },
        { "both formats, copied", standard, C, false, C, C, I },
        { "standard cell moved", standard, M, false, M, I, M },
        { "custom cell moved", customCell, M, false, M, M, I },
        { "standard cell moved inside", standard, M, true, M, I, I },
        { "garbled cell", { { cellKey, QByteArray("<Cell") } }, M, false, I, I, I },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(main->dropAction(c.data, c.proposed, mainPalette(0), c.internal), c.main) << c.what;
        EXPECT_EQ(custom->dropAction(c.data, c.proposed, customDynamics, c.internal), c.custom) << c.what;
        // The pool never turns a move into a copy: for "both formats, copied" it answers with
        // IgnoreAction, while the other two accept.
        EXPECT_EQ(poolController->dropAction(c.data, c.proposed, poolDynamics, c.internal), c.pool) << c.what;
    }
    EXPECT_TRUE(main->canDropElements());
    EXPECT_FALSE(poolController->canDropElements());
}

TEST_F(PaletteControllers, InsertAppendsAddsNothingForAnEqualCellAndHidesWhatGoesToThePool)
{
    // a copied element appends a visible cell, named after its kind
    const QVariantMap ff = dragData(0, 1);
    // Row -1 means append. Only the element format is passed, so the new cell knows nothing of the
    // hidden "ff" it came from: it is visible, custom and named "Dynamic".
    ASSERT_TRUE(main->insert(mainPalette(0), -1, only(ff, PaletteTreeModel::symbolMimeType), Qt::CopyAction));
    EXPECT_EQ(cells(0), (QStringList { "p", "(ff)", "f", "mf*", "pp*", "(sfz*)", "Dynamic*" }));

    // a moved cell the palette holds already only becomes visible
    ASSERT_TRUE(main->insert(mainPalette(0), 0, dragData(0, 1), Qt::MoveAction));
    EXPECT_EQ(cells(0).count(), 7);
    EXPECT_EQ(cells(0).at(1), "ff");

    // a standard cell moved into the pool is hidden in the user's palette
    FilterPaletteTreeModel* pool = workspace->poolPaletteModel(userModel->index(0, 0));
    std::unique_ptr<FilterPaletteTreeModel> poolOwner(pool);
    std::unique_ptr<AbstractPaletteController> poolController(workspace->poolPaletteController(pool, QModelIndex()));
    const QModelIndex poolDynamics = workspace->poolPaletteIndex(mainPalette(0), pool);
    // Row 2 of the user's tree is the standard cell "f". Moving it to the pool only clears its
    // visible flag, so the palette still has 7 cells.
    ASSERT_TRUE(poolController->insert(poolDynamics, -1, dragData(0, 2), Qt::MoveAction));
    EXPECT_EQ(cells(0).at(2), "(f)");
    EXPECT_EQ(userModel->findPalettePanel(userModel->index(0, 0))->ncells(), 7);

    // the custom-elements controller takes copies of custom cells only, as
    // hidden cells
    const QModelIndex customDynamics = workspace->customElementsPaletteIndex(mainPalette(0));
    // Cell 0 is the standard "p", which this controller refuses without changing the palette.
    EXPECT_FALSE(custom->insert(customDynamics, -1, dragData(0, 0), Qt::CopyAction));
    EXPECT_EQ(cells(0).size(), 7);
    ASSERT_TRUE(custom->insert(customDynamics, -1, dragData(0, 3), Qt::CopyAction));
    EXPECT_EQ(cells(0).size(), 8);
    // Unlike the copy dropped on main, this one arrives hidden and keeps its name, since the cell
    // format came along.
    EXPECT_EQ(cells(0).last(), "(mf*)");
}

TEST_F(PaletteControllers, MoveTranslatesRowsOfTheFilteredModel)
{
    // the dock shows p, f, mf*, pp*: its row 1 is the user's row 2
    const QModelIndex dyn = mainPalette(0);
    ASSERT_EQ(mainModel->rowCount(dyn), 4);
    // The target is the final row among the shown cells. Shown row 3 is "pp", so "p" lands right
    // after it and before the hidden "sfz".
    ASSERT_TRUE(main->move(dyn, 0, dyn, 3));
    EXPECT_EQ(cells(0), (QStringList { "(ff)", "f", "mf*", "pp*", "p", "(sfz*)" }));
    // Going back, "p" takes the place of "f", the first shown cell. It therefore stays behind the
    // hidden "ff" instead of becoming the very first cell.
    ASSERT_TRUE(main->move(dyn, 3, dyn, 0));
    EXPECT_EQ(cells(0), (QStringList { "(ff)", "p", "f", "mf*", "pp*", "(sfz*)" }));
    EXPECT_EQ(mainModel->index(0, 0, dyn).data(Qt::ToolTipRole).toString(), "p");

    // palettes of two parents, or a row of another model
    EXPECT_FALSE(main->move(dyn, 0, mainPalette(1), 0));
    // The controller accepts only indexes of its own filtered model, even though this one refers
    // to the same palette.
    EXPECT_FALSE(main->move(userModel->index(0, 0), 0, userModel->index(0, 0), 1));

    // palettes move among the visible ones
    ASSERT_TRUE(main->move(QModelIndex(), 0, QModelIndex(), 1));
    EXPECT_EQ(userModel->index(0, 0).data().toString(), "Mine");
}

TEST_F(PaletteControllers, RowsAreRemovedFromTheLast)
{
    auto tree = std::make_unique<PaletteTree>();
    tree->append(panel(T::Dynamic, "Dynamics", { "c0", "c1", "c2", "c3", "c4", "c5", "c6" }));
    workspace->setUserPaletteTree(std::move(tree));
    // Taken after the tree was replaced, since an index into the old tree would no longer be
    // valid.
    const QModelIndex dyn = mainPalette(0);
    ModalScript script;
    // The rows are given out of order on purpose. Taken as 5, 3, 2, each removal leaves the
    // remaining numbers right. Starting with 2 would shift the rest, and row 5 would then be "c6"
    // instead of "c5".
    main->removeSelection({ mainModel->index(2, 0, dyn), mainModel->index(5, 0, dyn), mainModel->index(3, 0, dyn) },
                          dyn);
    EXPECT_EQ(cells(0), (QStringList { "c0", "c1", "c4", "c6" }));
    EXPECT_EQ(script.unexpected(), 0);
}

TEST_F(PaletteControllers, RemovalQuestions)
{
    const QModelIndex dyn = mainPalette(0);
    // p, mf*, pp* in a visible palette: the plural cell question
    const QModelIndexList selection { mainModel->index(0, 0, dyn), mainModel->index(2, 0, dyn),
                                      mainModel->index(3, 0, dyn), mainModel->index(0, 0, mainPalette(1)) };
    {
        CvTest::BoxSeen seen;
        ModalScript script({ CvTest::pressButton(QMessageBox::Cancel, &seen) });
        main->removeSelection(selection, dyn);
        ASSERT_TRUE(settle(script, 1));
        EXPECT_EQ(seen.text, "Do you want to hide these custom palette cells or permanently delete them?");
        // Cancel also spares "p", which would need no question of its own.
        EXPECT_EQ(cells(0), (QStringList { "p", "(ff)", "f", "mf*", "pp*", "(sfz*)" }));
        EXPECT_EQ(cells(1), (QStringList { "G" }));
    }
    {
        ModalScript script({ CvTest::pressButtonText("Hide") });
        // The same plain indexes can be used again because Cancel changed nothing in the model.
        main->removeSelection(selection, dyn);
        ASSERT_TRUE(settle(script, 1));
        // "p" is gone from the list, while the custom cells stay as hidden ones. The answer "Hide"
        // concerns custom cells only.
        EXPECT_EQ(cells(0), (QStringList { "(ff)", "f", "(mf*)", "(pp*)", "(sfz*)" }));
    }

    // the hidden custom cells of a More popup: a yes-or-no question
    const QModelIndex customDyn = workspace->customElementsPaletteIndex(mainPalette(0));
    FilterPaletteTreeModel* customModel = workspace->customElementsPaletteModel();
    // The two cells just hidden join "sfz", which was hidden from the start.
    ASSERT_EQ(customModel->rowCount(customDyn), 3);
    {
        CvTest::BoxSeen seen;
        ModalScript script({ CvTest::pressButton(QMessageBox::No, &seen) });
        // Row 0 of this model is "mf". These cells are hidden already, so hiding is no longer
        // offered and No leaves all five in place.
        custom->remove(customModel->index(0, 0, customDyn));
        ASSERT_TRUE(settle(script, 1));
        EXPECT_EQ(seen.text, "Do you want to permanently delete this custom palette cell?");
        EXPECT_EQ(cells(0).size(), 5);
    }
    {
        ModalScript script({ CvTest::pressButton(QMessageBox::Yes) });
        custom->remove(customModel->index(0, 0, customDyn));
        ASSERT_TRUE(settle(script, 1));
        EXPECT_EQ(cells(0), (QStringList { "(ff)", "f", "(pp*)", "(sfz*)" }));
    }

    // a standard palette is hidden at once; a custom one asks
    {
        ModalScript script;
        main->remove(mainPalette(0));
        // A box may open only after the call has returned, so the event loop runs for a moment
        // before its absence is checked.
        QTest::qWait(50);
        EXPECT_EQ(script.unexpected(), 0);
        EXPECT_FALSE(userModel->findPalettePanel(userModel->index(0, 0))->visible());
    }
    {
        CvTest::BoxSeen seen;
        ModalScript script({ CvTest::pressButtonText("Delete permanently", &seen) });
        // Dynamics is hidden now, so the same row 0 refers to the next visible palette.
        main->remove(mainPalette(0));  // "Mine"
        ASSERT_TRUE(settle(script, 1));
        EXPECT_EQ(seen.text, "Do you want to hide this custom palette or permanently delete it?");
        // Deleting takes the palette out of the user's tree, from four rows to three, whereas
        // hiding Dynamics above left its row in place.
        EXPECT_EQ(userModel->rowCount(), 3);
        EXPECT_NE(userModel->index(1, 0).data().toString(), "Mine");
    }
}

TEST_F(PaletteControllers, CancelledPropertiesDialogPutsTheChangedFlagBack)
{
    // editPaletteProperties() returns while the dialog is still open and hands back no pointer, so
    // the dialog is looked up by object name among the visible top-level windows.
    const auto openDialog = [this]() -> QDialog* {
        main->editPaletteProperties(mainPalette(0));
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == "PalettePropertiesDialog" && w->isVisible()) {
                return qobject_cast<QDialog*>(w);
            }
        }
        return nullptr;
    };
    QSignalSpy changed(userModel, &PaletteTreeModel::treeChanged);
    for (bool accept : { false, true }) {
        // The dialog deletes itself after closing, and a QPointer notices this where a plain
        // pointer would dangle.
        QPointer<QDialog> d = openDialog();
        ASSERT_NE(d, nullptr);
        // two edits while the dialog is open announce nothing yet
        userModel->setData(userModel->index(0, 0), "Loud", Qt::DisplayRole);
        userModel->setData(userModel->index(0, 0), "Louder", Qt::DisplayRole);
        EXPECT_EQ(changed.size(), 0);
        if (accept) {
            d->accept();
            // Accepting sums up both edits in one signal. Rejecting sends none and clears the
            // changed flag.
            EXPECT_EQ(changed.size(), 1);
            EXPECT_TRUE(userModel->treeChangedFlag());
        } else {
            d->reject();
            EXPECT_EQ(changed.size(), 0);
            EXPECT_FALSE(userModel->treeChangedFlag());
        }
        // The old dialog must be gone before the next round opens another.
        EXPECT_TRUE(QTest::qWaitFor([&]() { return d.isNull(); }, 2000));
    }
    // the signal is no longer blocked
    userModel->setData(userModel->index(0, 0), "Soft", Qt::DisplayRole);
    // One signal from the accepted dialog and one from this edit make two. The rejected round
    // added nothing.
    EXPECT_EQ(changed.size(), 2);
}

TEST_F(PaletteControllers, NewPaletteAsksForItsName)
{
    const int before = userModel->rowCount();
    {
        // Rejecting the name dialog makes the insertion fail with no row added. The block ends
        // this script before the next one is set up.
        ModalScript script({ [](QWidget* w) { static_cast<QDialog*>(w)->reject(); } });
        EXPECT_FALSE(main->insertNewItem(QModelIndex(), 0));
        EXPECT_EQ(userModel->rowCount(), before);
    }
    ModalScript script({ [](QWidget* w) {
        auto d = qobject_cast<CreatePaletteDialog*>(w);
        ASSERT_NE(d, nullptr);
        auto edit = d->findChild<QLineEdit*>("paletteNameLineEdit");
        QTest::keyClicks(edit, "Favourites");
        d->accept();
    } });
    // Returns only after the script has typed the name and accepted, so the new palette can be
    // checked at once.
    ASSERT_TRUE(main->insertNewItem(QModelIndex(), 1));
    EXPECT_EQ(userModel->rowCount(), before + 1);
    EXPECT_EQ(mainPalette(1).data().toString(), "Favourites");
    EXPECT_EQ(mainPalette(1).data(PaletteTreeModel::CustomRole).toBool(), true);

    // a new cell in a palette asks nothing
    ASSERT_TRUE(main->insertNewItem(mainPalette(0), 0));
    EXPECT_EQ(cells(0).size(), 7);
}

TEST_F(PaletteControllers, ElementEditorsOfKeySignaturesAddHiddenCustomCells)
{
    // An editor object is returned even for a palette type that has none to offer, so callers have
    // to ask valid(). The caller owns it.
    std::unique_ptr<PaletteElementEditor> mine(main->elementEditor(mainPalette(1)));
    EXPECT_FALSE(mine->valid());
    EXPECT_TRUE(mine->actionName().isEmpty());
    // The index is that of a palette and not of a cell, so there is no element to apply.
    EXPECT_FALSE(main->applyPaletteElement(mainPalette(0), Qt::NoModifier));

    // Key Signatures is row 2 here because the hidden Clefs is skipped. The checks below read it
    // from the user's tree as row 3.
    const QModelIndex keys = workspace->customElementsPaletteIndex(mainPalette(2));
    ASSERT_EQ(keys.data().toString(), "Key Signatures");
    std::unique_ptr<PaletteElementEditor> editor(custom->elementEditor(keys));
    EXPECT_TRUE(editor->valid());
    EXPECT_EQ(editor->actionName(), "Create Key Signature");
    KeySig k(gscore);
    k.setKey(Key(3));
    // k lives on the stack and is passed again further down, so the editor must not take it over.
    editor->onElementAdded(&k);
    EXPECT_EQ(cells(3).size(), 1);
    const PaletteCell& added = *userModel->findPalettePanel(userModel->index(3, 0))->cell(0);
    EXPECT_TRUE(added.custom);
    // Cells made through the custom elements editor start hidden, like copies dropped on that
    // controller.
    EXPECT_FALSE(added.visible);

    // a hidden palette takes nothing and says why
    userModel->setData(userModel->index(3, 0), false, PaletteTreeModel::VisibleRole);
    CvTest::BoxSeen seen;
    ModalScript script({ CvTest::pressButton(QMessageBox::Ok, &seen) });
    // The box is answered before this call returns, so its text can be read at once. The cell
    // count stays at 1.
    editor->onElementAdded(&k);
    EXPECT_EQ(seen.text, "The palette was hidden or changed");
    EXPECT_EQ(cells(3).size(), 1);
}

}  // namespace tst_palettecontrollers
