/*
 * Combines cell filters into a linked chain in which a cell passes when no filter rejects it, and
 * the first rejection ends the walk. Changes travel the other way, from each filter to the one
 * before it.
 */
#include "palettecellfilter.h"

namespace Cv {

bool PaletteCellFilter::accept(const PaletteCell& cell) const
{
    for (const PaletteCellFilter* f = this; f; f = f->_next) {
        if (!f->acceptCell(cell)) {
            return false;
        }
    }
    return true;
}

// Appends at the end and makes the previous last filter the parent, so deleting the head deletes
// the chain. Listeners need to connect to the head alone.
void PaletteCellFilter::addChainedFilter(PaletteCellFilter* newFilter)
{
    PaletteCellFilter* last = this;
    while (last->_next) {
        last = last->_next;
    }
    newFilter->setParent(last);
    last->_next = newFilter;
    connect(newFilter, &PaletteCellFilter::filterChanged, last, &PaletteCellFilter::filterChanged);
}

void PaletteCellFilter::connectToModel(const QAbstractItemModel* model)
{
    connect(model, &QAbstractItemModel::dataChanged, this, &PaletteCellFilter::filterChanged);
    connect(model, &QAbstractItemModel::layoutChanged, this, &PaletteCellFilter::filterChanged);
    connect(model, &QAbstractItemModel::modelReset, this, &PaletteCellFilter::filterChanged);
    connect(model, &QAbstractItemModel::rowsInserted, this, &PaletteCellFilter::filterChanged);
    connect(model, &QAbstractItemModel::rowsMoved, this, &PaletteCellFilter::filterChanged);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &PaletteCellFilter::filterChanged);
}

}  // namespace Cv
