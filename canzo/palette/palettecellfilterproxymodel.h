#ifndef CV_PALETTECELLFILTERPROXYMODEL_H
#define CV_PALETTECELLFILTERPROXYMODEL_H

#include <QSortFilterProxyModel>

namespace Cv {

// Searches palettes by the translated names of panels and cells.
class PaletteCellFilterProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit PaletteCellFilterProxyModel(QObject* parent = nullptr);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
};

}  // namespace Cv

#endif
