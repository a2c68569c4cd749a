/*
 * Carries a palette index from one model to another, either by unwinding proxy models layer by
 * layer or, between unrelated models, by looking for a top-level palette of the same type.
 */
#include "paletteindex.h"

#include <QAbstractProxyModel>

#include "palettetreemodel.h"

namespace Cv {

QModelIndex convertProxyIndex(const QModelIndex& index, const QAbstractItemModel* target)
{
    QModelIndex i = index;
    // Each pass peels off one proxy, so the loop ends at target, at a plain model or at an index
    // that maps to nothing.
    while (i.isValid() && i.model() != target) {
        auto proxy = qobject_cast<const QAbstractProxyModel*>(i.model());
        if (!proxy) {
            return target ? QModelIndex() : i;
        }
        i = proxy->mapToSource(i);
    }
    return i;
}

QModelIndex findPaletteIndex(const QAbstractItemModel* model, PalettePanel::Type type)
{
    if (!model) {
        return QModelIndex();
    }
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex i = model->index(row, 0);
        const QVariant t = i.data(PaletteTreeModel::PaletteTypeRole);
        if (t.canConvert<PalettePanel::Type>() && t.value<PalettePanel::Type>() == type) {
            return i;
        }
    }
    return QModelIndex();
}

QModelIndex convertIndex(const QModelIndex& index, const QAbstractItemModel* target)
{
    if (!index.isValid() || index.model() == target) {
        return index;
    }
    // Only the type is carried over, so of two palettes of one type the first in target is found.
    const QVariant type = index.data(PaletteTreeModel::PaletteTypeRole);
    if (!type.canConvert<PalettePanel::Type>()) {
        return QModelIndex();
    }
    return findPaletteIndex(target, type.value<PalettePanel::Type>());
}

}  // namespace Cv
