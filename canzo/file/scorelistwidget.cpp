/*
 * Derives the grid's height from its width and visible items, and asks for a new layout when the
 * width changes.
 */
#include "scorelistwidget.h"

#include <QResizeEvent>
#include <QWheelEvent>

namespace Cv {

QSize ScoreListWidget::sizeHint() const
{
    const int columns = (width() - _space) / (_space + _cellWidth);
    int visible = 0;
    for (int i = 0; i < count(); ++i) {
        visible += item(i)->isHidden() ? 0 : 1;
    }
    int rows = 1;
    if (columns > 0) {
        // Rounds up: 7 visible items at width 460 give 3 columns, 3 rows and height 724.
        rows = qMax(1, (visible + columns - 1) / columns);
    }
    return QSize(columns * _cellWidth, _space + rows * (_cellHeight + _space));
}

void ScoreListWidget::wheelEvent(QWheelEvent* event)
{
    event->ignore();
}

void ScoreListWidget::resizeEvent(QResizeEvent* event)
{
    QListWidget::resizeEvent(event);
    if (event->oldSize().width() != event->size().width()) {
        updateGeometry();
    }
}

}  // namespace Cv
