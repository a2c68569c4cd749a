#ifndef CV_PALETTETREEMODEL_H
#define CV_PALETTETREEMODEL_H

#include <memory>

#include <QAbstractListModel>

#include "palettetree.h"

namespace Cv {

class Selection;

// The item model over a palette tree. So far one row per palette and no
// data.
class PaletteTreeModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit PaletteTreeModel(std::unique_ptr<PaletteTree> tree, QObject* parent = nullptr)
        : QAbstractListModel(parent), _tree(std::move(tree)) {}

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(_tree->palettes.size());
    }
    QVariant data(const QModelIndex& /*index*/, int /*role*/) const override { return QVariant(); }

    const PaletteTree* tree() const { return _tree.get(); }
    // Disables the cells that cannot be applied to the selection.
    void updateCellsState(const Selection& /*sel*/) {}
    void retranslate() {}

private:
    std::unique_ptr<PaletteTree> _tree;
};

}  // namespace Cv

#endif
