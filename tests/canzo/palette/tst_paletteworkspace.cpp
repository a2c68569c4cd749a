// The palette workspace: adding palettes, the list of further palettes, the
// single-palette preference and the user's palettes in a workspace file.

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include "modalscript.h"
#include "palette/filterpalettetreemodel.h"
#include "palette/paletteworkspace.h"
#include "palettefixture.h"

namespace tst_paletteworkspace {

using namespace Cv;
using T = PalettePanel::Type;

// The two trees differ on purpose, and the tests live on the differences. The master has "Clefs"
// (G, F), an empty "Tempo" and "Dynamics" (p, f). The user has "Dynamics" (p) and a hidden "Clefs"
// (G). So "Tempo" is missing, one palette can be shown again, and each of the user's palettes
// lacks one master cell.
class PaletteWorkspaceTest : public CvTest::PaletteFixture
{
protected:
    void SetUp() override
    {
        PaletteFixture::SetUp();
        auto master = std::make_unique<PaletteTree>();
        master->append(panel(T::Clef, "Clefs", { "G", "F" }));
        master->append(panel(T::Tempo, "Tempo", {}));
        master->append(panel(T::Dynamic, "Dynamics", { "p", "f" }));
        auto user = std::make_unique<PaletteTree>();
        user->append(panel(T::Dynamic, "Dynamics", { "p" }));
        PalettePanel* clefs = panel(T::Clef, "Clefs", { "G" });
        // Hidden palettes stay in the user's tree and keep their row; only the main model leaves
        // them out.
        clefs->setVisible(false);
        user->append(clefs);
        // The user's model comes first and the master second; both have the same type, so swapping
        // them would still compile.
        workspace = std::make_unique<PaletteWorkspace>(new PaletteTreeModel(std::move(user)),
                                                       new PaletteTreeModel(std::move(master)));
        userTester = std::make_unique<QAbstractItemModelTester>(workspace->userPaletteModel(),
                                                                QAbstractItemModelTester::FailureReportingMode::Fatal);
    }
    void TearDown() override
    {
        // The workspace is reached for the user's model, so the tester watching that model has to
        // go first.
        userTester.reset();
        workspace.reset();
        PaletteFixture::TearDown();
    }
    // A panel of cells named as their dynamics or clefs.
    static PalettePanel* panel(T type, const QString& name, const QStringList& cells)
    {
        auto p = new PalettePanel(type);
        p->setName(name);
        for (const QString& c : cells) {
            // Any clef name but "G" gives an F clef, and any type but clefs gives dynamics.
            // "Tempo" gets by because its list is empty.
            if (type == T::Clef) {
                p->append(clef(c == "G" ? ClefType::G : ClefType::F), c);
            } else {
                p->append(dynamic(c), c);
            }
        }
        return p;
    }
    // Lists the whole user tree in row order, hidden palettes included.
    QStringList userNames() const
    {
        QStringList n;
        PaletteTreeModel* m = workspace->userPaletteModel();
        for (int i = 0; i < m->rowCount(); ++i) {
            n << m->data(m->index(i, 0)).toString();
        }
        return n;
    }

    std::unique_ptr<PaletteWorkspace> workspace;
    std::unique_ptr<QAbstractItemModelTester> userTester;
};

TEST_F(PaletteWorkspaceTest, AddPaletteShowsHiddenOrCopiesMasterAtTheTop)
{
    PaletteTreeModel* user = workspace->userPaletteModel();
    EXPECT_FALSE(workspace->addPalette(QPersistentModelIndex()));

    // An index of the user's own model means a palette that is already there: it is shown and
    // moved to the top, and the count stays at two.
    ASSERT_TRUE(workspace->addPalette(QPersistentModelIndex(user->index(1, 0))));
    EXPECT_EQ(userNames(), (QStringList { "Clefs", "Dynamics" }));
    EXPECT_TRUE(user->findPalettePanel(user->index(0, 0))->visible());

    PaletteTreeModel* master = workspace->masterPaletteModel();
    // An index of the master means a copy: the user's tree grows to three. The model an index
    // belongs to decides between the two ways.
    ASSERT_TRUE(workspace->addPalette(QPersistentModelIndex(master->index(1, 0))));
    EXPECT_EQ(userNames(), (QStringList { "Tempo", "Clefs", "Dynamics" }));
    EXPECT_EQ(user->findPalettePanel(user->index(0, 0))->type(), T::Tempo);
    // the master keeps its palette
    EXPECT_EQ(master->rowCount(), 3);
}

TEST_F(PaletteWorkspaceTest, FurtherPalettesListMastersFirstThenHiddenUserPalettes)
{
    // The list is made for the caller, who deletes it.
    std::unique_ptr<QAbstractItemModel> list(workspace->availableExtraPalettesModel());
    // The master's "Clefs" and "Dynamics" are left out as the user has both. "Clefs" is listed
    // once, as the user's hidden palette.
    ASSERT_EQ(list->rowCount(), 2);
    EXPECT_EQ(list->index(0, 0).data().toString(), "Tempo");
    EXPECT_FALSE(list->index(0, 0).data(Qt::UserRole + 1).toBool());
    // The entry carries a persistent index into its source model, in the form addPalette takes.
    const auto tempo = list->index(0, 0).data(Qt::UserRole + 2).value<QPersistentModelIndex>();
    EXPECT_EQ(tempo.model(), workspace->masterPaletteModel());
    EXPECT_EQ(list->index(1, 0).data().toString(), "Clefs");
    const auto clefs = list->index(1, 0).data(Qt::UserRole + 2).value<QPersistentModelIndex>();
    EXPECT_EQ(clefs.model(), workspace->userPaletteModel());
    EXPECT_EQ(clefs.row(), 1);
    // Delegates in QML reach the index by this role name, so renaming it breaks them without a
    // compile error.
    EXPECT_EQ(list->roleNames().value(Qt::UserRole + 2), "paletteIndex");
}

TEST_F(PaletteWorkspaceTest, SinglePaletteEmitsOnlyOnChange)
{
    // Sets the starting value outright, so the first call below is surely no change, whatever the
    // preference was before.
    preferences.setPreference("application/useSinglePalette", false);
    QSignalSpy changed(workspace.get(), &PaletteWorkspace::singlePaletteChanged);
    workspace->setSinglePalette(false);
    EXPECT_EQ(changed.size(), 0);
    workspace->setSinglePalette(true);
    EXPECT_EQ(changed.size(), 1);
    EXPECT_TRUE(workspace->singlePalette());
}

TEST_F(PaletteWorkspaceTest, WrittenTreeReadsBackWithoutMarkingItChanged)
{
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    XmlWriter xml(gscore, &b);
    workspace->write(xml);
    // Written text may still be held by the writer; the buffer is complete only after the flush.
    xml.flush();

    // Listening starts before the tree is emptied, so that neither the replacement nor the reading
    // may announce a change.
    QSignalSpy changed(workspace.get(), &PaletteWorkspace::userPaletteChanged);
    PaletteTreeModel* user = workspace->userPaletteModel();
    workspace->setUserPaletteTree(std::make_unique<PaletteTree>());
    EXPECT_EQ(user->rowCount(), 0);
    XmlReader e(b.data());
    // read() expects the reader to stand on the workspace's element already.
    ASSERT_TRUE(e.readNextStartElement());
    ASSERT_TRUE(workspace->read(e));
    EXPECT_EQ(changed.size(), 0);
    // Trees are exchanged inside the same model object, so views and proxies holding its pointer
    // keep working.
    EXPECT_EQ(workspace->userPaletteModel(), user);
    EXPECT_EQ(userNames(), (QStringList { "Dynamics", "Clefs" }));
    EXPECT_FALSE(user->findPalettePanel(user->index(1, 0))->visible());

    QBuffer again;
    again.open(QIODevice::WriteOnly);
    XmlWriter xml2(gscore, &again);
    workspace->write(xml2);
    xml2.flush();
    // Comparing the bytes also catches details lost in reading that the names and the visibility
    // do not show.
    EXPECT_EQ(again.data(), b.data());

    // a change after reading is announced
    user->setData(user->index(0, 0), "Loud", Qt::DisplayRole);
    EXPECT_EQ(changed.size(), 1);
}

// The cells of the user's palette at row, by name.
static QStringList cellNames(const PaletteTreeModel* m, int row)
{
    QStringList n;
    // Goes to the panel itself, past the model's rows, and looks it up anew since a reset may
    // replace the panel.
    const PalettePanel* p = m->findPalettePanel(m->index(row, 0));
    for (int i = 0; i < p->ncells(); ++i) {
        n << p->cell(i)->name;
    }
    return n;
}

TEST_F(PaletteWorkspaceTest, ResetPaletteRestoresInPlaceKeepingVisibilityAndExpansion)
{
    PaletteTreeModel* user = workspace->userPaletteModel();
    auto mine = std::make_unique<PalettePanel>(T::Custom);
    mine->setName("Mine");
    mine->append(clef(ClefType::F), "F");
    mine->setExpanded(true);
    // The user's tree is now "Dynamics", "Mine", hidden "Clefs", at rows 0, 1 and 2.
    ASSERT_TRUE(user->insertPalettePanel(std::move(mine), 1));
    // Hidden here and expanded above: both settings must outlast the reset, which empties the
    // palette.
    user->setData(user->index(1, 0), false, PaletteTreeModel::VisibleRole);

    // no question in a test run without a user interface
    Canzo::testMode = true;
    // A script without steps answers nothing and counts the dialogs that appear; the count is
    // checked once the resets are done.
    auto none = std::make_unique<CvTest::ModalScript>();
    // a custom palette has nothing to come back from: an empty one in place
    ASSERT_TRUE(workspace->resetPalette(user->index(1, 0)));
    EXPECT_EQ(userNames().size(), 3);
    // Looked up only after the reset, as a pointer taken earlier might belong to a panel that was
    // replaced.
    const PalettePanel* reset = user->findPalettePanel(user->index(1, 0));
    EXPECT_EQ(reset->ncells(), 0);
    EXPECT_FALSE(reset->visible());
    EXPECT_TRUE(reset->expanded());

    // a standard palette comes back from the master...
    ASSERT_TRUE(workspace->resetPalette(user->index(0, 0)));
    // The user had only "p"; "f" comes back from the master.
    EXPECT_EQ(cellNames(user, 0), (QStringList { "p", "f" }));
    EXPECT_EQ(userNames().at(0), "Dynamics");
    // ...or from the default palettes when they have it
    auto defaults = std::make_unique<PaletteTree>();
    defaults->append(panel(T::Dynamic, "Dynamics", { "ff" }));
    // From here on the default tree goes before the master: "Dynamics" comes back as "ff", not as
    // "p" and "f".
    workspace->setDefaultPaletteTree(std::move(defaults));
    ASSERT_TRUE(workspace->resetPalette(user->index(0, 0)));
    EXPECT_EQ(cellNames(user, 0), (QStringList { "ff" }));
    EXPECT_EQ(none->unexpected(), 0);
    // The counting script ends before another one is set up to answer the question below.
    none.reset();
    EXPECT_FALSE(workspace->resetPalette(QModelIndex()));

    // otherwise it asks, and No changes nothing
    Canzo::testMode = false;
    CvTest::BoxSeen seen;
    // The answer has to be ready before the call, which returns only when the question has been
    // answered.
    CvTest::ModalScript script({ CvTest::pressButton(QMessageBox::No, &seen) });
    // The return value tells a caller that the user declined.
    EXPECT_FALSE(workspace->resetPalette(user->index(0, 0)));
    EXPECT_EQ(seen.text,
              "Do you want to restore this palette to its default state? All changes to this palette will be lost.");
    EXPECT_EQ(cellNames(user, 0), (QStringList { "ff" }));
}

TEST_F(PaletteWorkspaceTest, PoolsHoldTheMasterCellsThePaletteLacks)
{
    PaletteTreeModel* user = workspace->userPaletteModel();
    // The pool is a new model owned by the caller; indexes into it are good only while it lives.
    std::unique_ptr<FilterPaletteTreeModel> pool(workspace->poolPaletteModel(user->index(0, 0)));
    ASSERT_NE(pool, nullptr);
    const QModelIndex dynamics = workspace->poolPaletteIndex(user->index(0, 0), pool.get());
    ASSERT_TRUE(dynamics.isValid());
    // The master's "p" and "f" less the user's "p" leave one cell.
    ASSERT_EQ(pool->rowCount(dynamics), 1);
    EXPECT_EQ(pool->index(0, 0, dynamics).data(Qt::ToolTipRole).toString(), "f");
    EXPECT_EQ(workspace->poolPaletteModel(QModelIndex()), nullptr);

    // a custom palette looks in the master palette of its content: clefs,
    // also when it is empty
    auto mine = std::make_unique<PalettePanel>(T::Custom);
    // The type is custom, so only the cell inside can point to the master's clefs.
    mine->append(clef(ClefType::F), "F");
    ASSERT_TRUE(user->insertPalettePanel(std::move(mine), 0));
    // Also inserted at 0, which pushes the filled palette to row 1: the loop sees the empty one
    // first.
    ASSERT_TRUE(user->insertPalettePanel(std::make_unique<PalettePanel>(T::Custom), 0));
    for (int row : { 0, 1 }) {
        std::unique_ptr<FilterPaletteTreeModel> customPool(workspace->poolPaletteModel(user->index(row, 0)));
        const QModelIndex clefs = workspace->poolPaletteIndex(user->index(row, 0), customPool.get());
        ASSERT_TRUE(clefs.isValid()) << row;
        EXPECT_EQ(clefs.data().toString(), "Clefs") << row;
    }
}

TEST_F(PaletteWorkspaceTest, MainModelShowsVisiblePalettesAndCustomModelEveryPalette)
{
    QAbstractItemModel* mainModel = workspace->mainPaletteModel();
    // The workspace keeps one main model and returns it again, unlike the pools and the list of
    // further palettes, which callers own.
    EXPECT_EQ(mainModel, workspace->mainPaletteModel());
    // Made on the stack, so it is gone before TearDown deletes the workspace and its models.
    QAbstractItemModelTester tester(mainModel, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_EQ(mainModel->rowCount(), 1);
    EXPECT_EQ(mainModel->index(0, 0).data().toString(), "Dynamics");

    // the custom elements' palette of a dock palette is found by its row in
    // the user's tree
    PaletteTreeModel* user = workspace->userPaletteModel();
    // "Clefs" becomes visible and moves to the top, so "Dynamics" is now row 1 in the main model
    // as well.
    ASSERT_TRUE(workspace->addPalette(QPersistentModelIndex(user->index(1, 0))));
    ASSERT_EQ(mainModel->rowCount(), 2);
    // Takes an index of the main model and returns one of another model; the two must not be
    // mixed.
    const QModelIndex custom = workspace->customElementsPaletteIndex(mainModel->index(1, 0));
    EXPECT_EQ(custom.model(), workspace->customElementsPaletteModel());
    EXPECT_EQ(custom.data().toString(), "Dynamics");
    EXPECT_EQ(workspace->customElementsPaletteModel()->rowCount(), 2);
}

}  // namespace tst_paletteworkspace
