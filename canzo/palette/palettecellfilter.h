#ifndef CV_PALETTECELLFILTER_H
#define CV_PALETTECELLFILTER_H

#include <QAbstractItemModel>
#include <QObject>

namespace Cv {

class PaletteCell;

// Accepts or rejects palette cells; filters chain, the head owns the rest.
class PaletteCellFilter : public QObject
{
    Q_OBJECT

public:
    explicit PaletteCellFilter(QObject* parent = nullptr) : QObject(parent) {}

    virtual bool acceptCell(const PaletteCell& cell) const = 0;
    // This filter and every one after it accept the cell.
    bool accept(const PaletteCell& cell) const;
    void addChainedFilter(PaletteCellFilter* newFilter);
    // Any change of the model may change the accepted cells.
    void connectToModel(const QAbstractItemModel* model);

signals:
    void filterChanged();

private:
    PaletteCellFilter* _next = nullptr;
};

}  // namespace Cv

#endif
