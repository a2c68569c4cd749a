// Cell filter chains, the filtered tree and the name search over palettes.

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QMimeData>

#include "palette/customizedcellfilter.h"
#include "palette/excludepalettecellfilter.h"
#include "palette/filterpalettetreemodel.h"
#include "palette/palettecellfilterproxymodel.h"
#include "palette/palettetreemodel.h"
#include "palette/visibilitycellfilter.h"
#include "palettefixture.h"

namespace tst_palettefilters {

using namespace Cv;

// Checks which cells stay visible when a palette tree is seen through filter chains, through a
// panel's exclusion filter and through the name search. Each test puts a proxy over the same
// freshly built source model, reads the visible cell names with shown(), and in the first two
// cases changes the source and reads again. Event processing comes between a change and the next
// look, so that queued refreshes have been carried out.
class PaletteFilters : public CvTest::PaletteFixture
{
protected:
    void SetUp() override
    {
        PaletteFixture::SetUp();
        auto tree = std::make_unique<PaletteTree>();
        auto dyn = new PalettePanel(PalettePanel::Type::Dynamic);
        dyn->setName("Dynamics");
        // (name, visible, custom)
        const std::vector<std::tuple<const char*, bool, bool>> cells = {
            { "pp", true, false }, { "p", false, false }, { "mp", false, true },
            { "mf", true, true },  { "f", false, true },
        };
        // The five cells cover all four combinations of visible and custom; only mp and f are both
        // hidden and custom.
        for (const auto& c : cells) {
            PaletteCell* cell = dyn->append(dynamic(std::get<0>(c)), std::get<0>(c));
            cell->visible = std::get<1>(c);
            cell->custom = std::get<2>(c);
        }
        tree->append(dyn);
        auto mine = new PalettePanel();
        mine->setName("Mine");
        mine->append(dynamic("p"), "p");
        tree->append(mine);
        auto loud = new PalettePanel();
        loud->setName("Loud Things");
        loud->append(dynamic("fff"), "fff");
        loud->append(dynamic("sfz"), "sfz");
        tree->append(loud);
        model = std::make_unique<PaletteTreeModel>(std::move(tree));
    }
    void TearDown() override
    {
        // The model and its cells go first, while everything the base fixture set up still exists.
        model.reset();
        PaletteFixture::TearDown();
    }

    // The cell names the proxy shows under its row of panel.
    static QStringList shown(const QAbstractItemModel& proxy, int panelRow)
    {
        QStringList n;
        const QModelIndex p = proxy.index(panelRow, 0);
        for (int i = 0; i < proxy.rowCount(p); ++i) {
            n << proxy.data(proxy.index(i, 0, p), Qt::ToolTipRole).toString();
        }
        return n;
    }

    std::unique_ptr<PaletteTreeModel> model;
};

TEST_F(PaletteFilters, HiddenCustomChainAcceptsExactlyHiddenCustomCells)
{
    auto chain = new VisibilityCellFilter(false);
    // Chained filters combine as a logical and: a cell must pass both to be shown.
    chain->addChainedFilter(new CustomizedCellFilter(true));
    FilterPaletteTreeModel proxy(chain, model.get());
    // Watches the proxy's signals and structure for the rest of the test and aborts on any
    // inconsistency.
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // This proxy filters cells only; panels left without a visible cell keep their rows.
    EXPECT_EQ(proxy.rowCount(), 3);
    EXPECT_EQ(shown(proxy, 0), (QStringList { "mp", "f" }));
    EXPECT_TRUE(shown(proxy, 1).isEmpty());

    // a change reaches the filtered view through the chain
    chain->connectToModel(model.get());
    model->setData(model->index(0, 0, model->index(0, 0)), false, PaletteTreeModel::VisibleRole);
    // Hiding pp is not enough, as it was not custom; only both changes together bring it in, at
    // its source position before mp.
    model->setData(model->index(0, 0, model->index(0, 0)), true, PaletteTreeModel::CustomRole);
    QCoreApplication::processEvents();
    EXPECT_EQ(shown(proxy, 0), (QStringList { "pp", "mp", "f" }));
}

TEST_F(PaletteFilters, ExcludedPanelsCellsLeaveThePoolAtOnce)
{
    ExcludePaletteCellFilter* filter = model->getFilter(model->index(1, 0));
    ASSERT_NE(filter, nullptr);
    // Only panels have such a filter; asking with a cell's index gives null.
    EXPECT_EQ(model->getFilter(model->index(0, 0, model->index(0, 0))), nullptr);
    FilterPaletteTreeModel pool(filter, model.get());
    QAbstractItemModelTester tester(&pool, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(shown(pool, 2), (QStringList { "fff", "sfz" }));

    // an equal cell under another name, added to the excluded panel
    QMimeData data;
    // Exclusion compares what a cell holds, not its name, so "sforzando" in the excluded panel
    // removes "sfz" from the pool.
    PaletteCell renamed(dynamic("sfz"), "sforzando");
    data.setData(PaletteTreeModel::cellMimeType, renamed.mimeData());
    ASSERT_TRUE(model->dropMimeData(&data, Qt::MoveAction, 1, 0, model->index(1, 0)));
    QCoreApplication::processEvents();
    EXPECT_EQ(shown(pool, 2), QStringList { "fff" });
    // a different cell changes nothing
    PaletteCell other(dynamic("rfz"), "rfz");
    data.setData(PaletteTreeModel::cellMimeType, other.mimeData());
    ASSERT_TRUE(model->dropMimeData(&data, Qt::MoveAction, 0, 0, model->index(1, 0)));
    QCoreApplication::processEvents();
    EXPECT_EQ(shown(pool, 2), QStringList { "fff" });

    // Removes the panel the filter was made for. The two other panels keep their rows, but the
    // filter now accepts none of their cells.
    ASSERT_TRUE(model->removeRows(1, 1));
    QCoreApplication::processEvents();
    ASSERT_EQ(pool.rowCount(), 2);
    EXPECT_TRUE(shown(pool, 0).isEmpty());
    EXPECT_TRUE(shown(pool, 1).isEmpty());
}

TEST_F(PaletteFilters, SearchShowsMatchingCellsOrAllOfAMatchingPanel)
{
    PaletteCellFilterProxyModel search;
    search.setSourceModel(model.get());
    QAbstractItemModelTester tester(&search, QAbstractItemModelTester::FailureReportingMode::Fatal);
    search.setFilterFixedString("loud");
    search.setFilterCaseSensitivity(Qt::CaseInsensitive);
    // Unlike the filtered tree above, the search drops panels without a match.
    ASSERT_EQ(search.rowCount(), 1);
    EXPECT_EQ(search.data(search.index(0, 0)).toString(), "Loud Things");
    // Neither cell name contains "loud"; both appear because their panel's name does.
    EXPECT_EQ(shown(search, 0), (QStringList { "fff", "sfz" }));

    search.setFilterFixedString("mf");
    ASSERT_EQ(search.rowCount(), 1);
    EXPECT_EQ(shown(search, 0), QStringList { "mf" });

    search.setFilterFixedString("p");
    ASSERT_EQ(search.rowCount(), 2);
    // "p" is found in pp, p and mp, and in the one cell of Mine. Loud Things has no match and
    // disappears. The hidden cells p and mp are listed too, so the search does not look at
    // visibility.
    EXPECT_EQ(shown(search, 0), (QStringList { "pp", "p", "mp" }));
    EXPECT_EQ(shown(search, 1), QStringList { "p" });
}

}  // namespace tst_palettefilters
