// The palette workspace: adding palettes, the list of further palettes, the
// single-palette preference and the user's palettes in a workspace file.

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include "palette/paletteworkspace.h"
#include "palettefixture.h"

namespace tst_paletteworkspace {

using namespace Cv;
using T = PalettePanel::Type;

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
        clefs->setVisible(false);
        user->append(clefs);
        workspace = std::make_unique<PaletteWorkspace>(new PaletteTreeModel(std::move(user)),
                                                       new PaletteTreeModel(std::move(master)));
        userTester = std::make_unique<QAbstractItemModelTester>(workspace->userPaletteModel(),
                                                                QAbstractItemModelTester::FailureReportingMode::Fatal);
    }
    void TearDown() override
    {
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
            if (type == T::Clef) {
                p->append(clef(c == "G" ? ClefType::G : ClefType::F), c);
            } else {
                p->append(dynamic(c), c);
            }
        }
        return p;
    }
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

    ASSERT_TRUE(workspace->addPalette(QPersistentModelIndex(user->index(1, 0))));
    EXPECT_EQ(userNames(), (QStringList { "Clefs", "Dynamics" }));
    EXPECT_TRUE(user->findPalettePanel(user->index(0, 0))->visible());

    PaletteTreeModel* master = workspace->masterPaletteModel();
    ASSERT_TRUE(workspace->addPalette(QPersistentModelIndex(master->index(1, 0))));
    EXPECT_EQ(userNames(), (QStringList { "Tempo", "Clefs", "Dynamics" }));
    EXPECT_EQ(user->findPalettePanel(user->index(0, 0))->type(), T::Tempo);
    // the master keeps its palette
    EXPECT_EQ(master->rowCount(), 3);
}

TEST_F(PaletteWorkspaceTest, FurtherPalettesListMastersFirstThenHiddenUserPalettes)
{
    std::unique_ptr<QAbstractItemModel> list(workspace->availableExtraPalettesModel());
    ASSERT_EQ(list->rowCount(), 2);
    EXPECT_EQ(list->index(0, 0).data().toString(), "Tempo");
    EXPECT_FALSE(list->index(0, 0).data(Qt::UserRole + 1).toBool());
    const auto tempo = list->index(0, 0).data(Qt::UserRole + 2).value<QPersistentModelIndex>();
    EXPECT_EQ(tempo.model(), workspace->masterPaletteModel());
    EXPECT_EQ(list->index(1, 0).data().toString(), "Clefs");
    const auto clefs = list->index(1, 0).data(Qt::UserRole + 2).value<QPersistentModelIndex>();
    EXPECT_EQ(clefs.model(), workspace->userPaletteModel());
    EXPECT_EQ(clefs.row(), 1);
    EXPECT_EQ(list->roleNames().value(Qt::UserRole + 2), "paletteIndex");
}

TEST_F(PaletteWorkspaceTest, SinglePaletteEmitsOnlyOnChange)
{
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
    xml.flush();

    QSignalSpy changed(workspace.get(), &PaletteWorkspace::userPaletteChanged);
    PaletteTreeModel* user = workspace->userPaletteModel();
    workspace->setUserPaletteTree(std::make_unique<PaletteTree>());
    EXPECT_EQ(user->rowCount(), 0);
    XmlReader e(b.data());
    ASSERT_TRUE(e.readNextStartElement());
    ASSERT_TRUE(workspace->read(e));
    EXPECT_EQ(changed.size(), 0);
    EXPECT_EQ(workspace->userPaletteModel(), user);
    EXPECT_EQ(userNames(), (QStringList { "Dynamics", "Clefs" }));
    EXPECT_FALSE(user->findPalettePanel(user->index(1, 0))->visible());

    QBuffer again;
    again.open(QIODevice::WriteOnly);
    XmlWriter xml2(gscore, &again);
    workspace->write(xml2);
    xml2.flush();
    EXPECT_EQ(again.data(), b.data());

    // a change after reading is announced
    user->setData(user->index(0, 0), "Loud", Qt::DisplayRole);
    EXPECT_EQ(changed.size(), 1);
}

}  // namespace tst_paletteworkspace
