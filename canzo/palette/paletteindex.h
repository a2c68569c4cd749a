#ifndef CV_PALETTEINDEX_H
#define CV_PALETTEINDEX_H

#include <QModelIndex>

#include "palettepanel.h"

class QAbstractItemModel;

namespace Cv {

// Maps index through the proxy models below it until it belongs to target;
// invalid when a model on the way is no proxy (with a null target, the index
// reached then).
QModelIndex convertProxyIndex(const QModelIndex& index, const QAbstractItemModel* target);
// The first top-level palette of model of the given type.
QModelIndex findPaletteIndex(const QAbstractItemModel* model, PalettePanel::Type type);
// The index itself when invalid or of target, else target's palette of the
// same type.
QModelIndex convertIndex(const QModelIndex& index, const QAbstractItemModel* target);

}  // namespace Cv

#endif
