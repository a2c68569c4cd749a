#ifndef CV_SEPARATORDELEGATE_H
#define CV_SEPARATORDELEGATE_H

#include <QStyledItemDelegate>

namespace Cv {

// Draws a line below the last frozen row and right of the last frozen column.
class SeparatorDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit SeparatorDelegate(QObject* parent = nullptr) : QStyledItemDelegate(parent) {}

    void setFrozenRowIndex(int row) { _frozenRowIndex = row; }
    void setFrozenColIndex(int column) { _frozenColIndex = column; }
    int frozenRowIndex() const { return _frozenRowIndex; }
    int frozenColIndex() const { return _frozenColIndex; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    void paintSeparators(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;

private:
    int _frozenRowIndex = -1;
    int _frozenColIndex = -1;
};

}  // namespace Cv

#endif
