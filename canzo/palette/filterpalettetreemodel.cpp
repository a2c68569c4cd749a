/*
 * Hides palette cells from a tree view by putting each source row that holds a cell to the filter
 * chain. Rows without a cell pass, so the parents of the cells stay.
 */
#include "filterpalettetreemodel.h"

#include "palettecellfilter.h"
#include "palettetreemodel.h"

namespace Cv {

FilterPaletteTreeModel::FilterPaletteTreeModel(PaletteCellFilter* filter, PaletteTreeModel* model, QObject* parent)
    : QSortFilterProxyModel(parent), _cellFilter(filter)
{
    // Makes the proxy the filter's owner; the filter is deleted along with it.
    filter->setParent(this);
    // queued: a filter may hear of a source change before this proxy does
    connect(filter, &PaletteCellFilter::filterChanged, this, &FilterPaletteTreeModel::invalidateFilter,
            Qt::QueuedConnection);
    setSourceModel(model);
}

bool FilterPaletteTreeModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const QModelIndex idx = sourceModel()->index(sourceRow, 0, sourceParent);
    const QVariant v = sourceModel()->data(idx, PaletteTreeModel::PaletteCellRole);
    if (!v.canConvert<const PaletteCell*>()) {
        return true;
    }
    const PaletteCell* cell = v.value<const PaletteCell*>();
    // A null cell is kept, as there is nothing to test.
    return !cell || _cellFilter->accept(*cell);
}

}  // namespace Cv
