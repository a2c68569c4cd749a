#ifndef CV_FILTERPALETTETREEMODEL_H
#define CV_FILTERPALETTETREEMODEL_H

#include <QSortFilterProxyModel>

namespace Cv {

class PaletteCellFilter;
class PaletteTreeModel;

// A palette tree without the cells its filter chain rejects. Owns the filter.
class FilterPaletteTreeModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    FilterPaletteTreeModel(PaletteCellFilter* filter, PaletteTreeModel* model, QObject* parent = nullptr);

public slots:
    void invalidateFilter() { QSortFilterProxyModel::invalidateFilter(); }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool filterAcceptsColumn(int, const QModelIndex&) const override { return true; }

private:
    PaletteCellFilter* _cellFilter;
};

}  // namespace Cv

#endif
