/*
 * Paints table cells the usual way and then draws a line along the bottom of one chosen row and
 * down the right side of one chosen column.
 */
#include "separatordelegate.h"

#include <QPainter>

namespace Cv {

void SeparatorDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    paintSeparators(painter, option, index);
}

void SeparatorDelegate::paintSeparators(QPainter* painter, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const
{
    const QColor color = option.palette.color(QPalette::WindowText);
    // An index of -1 matches no valid cell, so that line is left out; the cell where both frozen
    // indexes meet gets both lines.
    if (index.row() == _frozenRowIndex) {
        painter->save();
        painter->setPen(color);
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        painter->restore();
    }
    if (index.column() == _frozenColIndex) {
        painter->save();
        painter->setPen(color);
        painter->drawLine(option.rect.right() - 1, option.rect.top(), option.rect.right() - 1, option.rect.bottom());
        painter->restore();
    }
}

}  // namespace Cv
