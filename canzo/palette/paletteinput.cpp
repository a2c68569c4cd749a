// The palette widget's mouse handling, drags, drops and context menu.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDrag>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QToolTip>
#include <QUrl>

#include "appglobals.h"
#include "model/element.h"
#include "marks/image.h"
#include "model/masterscore.h"
#include "palette.h"
#include "palettecell.h"
#include "paletteproperties.h"

namespace Cv {

// Records where and on which cell a press began; mouseMoveEvent needs both to decide on a drag. A
// press on no cell still sets the indexes to -1, so that no earlier cell can be dragged.
void Palette::mousePressEvent(QMouseEvent* ev)
{
    _dragStartPosition = ev->pos();
    _dragIdx = idx(_dragStartPosition);
    _pressedIndex = _dragIdx;
    if (_dragIdx == -1) {
        return;
    }
    if (_selectable) {
        if (_dragIdx != _selectedIdx) {
            // Both rectangles are taken before _selectedIdx changes, so the cell that loses the
            // selection is repainted too.
            update(idxRect(_dragIdx) | idxRect(_selectedIdx));
            _selectedIdx = _dragIdx;
        }
        emit boxClicked(_dragIdx);
    }
    PaletteCell* cell = cellAt(_dragIdx);
    if (cell && cell->tag == "ShowMore") {
        emit displayMore(_name);
    }
    update();
}

void Palette::mouseMoveEvent(QMouseEvent* ev)
{
    // _currentIdx is still the cell found by the previous move; a drag starts only when that is
    // the pressed cell. The distance is the sum of both axes: with a start distance of 10, 6 right
    // and 5 down make 11 and start it, 5 and 5 do not.
    if (_currentIdx != -1 && _dragIdx == _currentIdx && (ev->buttons() & Qt::LeftButton)
        && (ev->pos() - _dragStartPosition).manhattanLength() > QApplication::startDragDistance()) {
        startDrag(ev->modifiers());
        return;
    }
    const int i = idx(ev->pos());
    _currentIdx = cellAt(i) ? i : -1;
    update();
}

// Without Shift, or when read-only or filtered, the drag offers just a copy. With Shift it offers
// a move, and dragMoveEvent reorders _cells while exec is still running.
void Palette::startDrag(Qt::KeyboardModifiers modifiers)
{
    PaletteCell* cell = cellAt(_currentIdx);
    if (!cell || !cell->element) {
        return;
    }
    auto mimeData = new QMimeData;
    mimeData->setData("application/cantovia/symbol", cell->element->mimeData(QPointF()));
    auto drag = new QDrag(this);
    drag->setMimeData(mimeData);
    drag->setPixmap(pixmap(_currentIdx));
    drag->setHotSpot(QPoint(drag->pixmap().width(), drag->pixmap().height()));
    if (_readOnly || _filterActive || !(modifiers & Qt::ShiftModifier)) {
        drag->exec(Qt::CopyAction);
        return;
    }
    // the cells follow the pointer while it moves; put back unless moved
    _dragCells = _cells;
    if (drag->exec(Qt::MoveAction) != Qt::MoveAction) {
        _cells = _dragCells;
        update();
    }
    _dragCells.clear();
}

void Palette::mouseReleaseEvent(QMouseEvent* ev)
{
    _pressedIndex = -1;
    update();
    if (_useDoubleClickToActivate) {
        return;
    }
    applyElementAtPosition(ev->pos(), ev->modifiers());
}

// Qt delivers the second press of a quick pair as this event instead of a press. In single-click
// mode it must be passed on or that press would go unrecorded; the release that follows applies
// the element. In double-click mode the release applies nothing, so it happens here.
void Palette::mouseDoubleClickEvent(QMouseEvent* ev)
{
    if (_useDoubleClickToActivate) {
        applyElementAtPosition(ev->pos(), ev->modifiers());
    } else {
        // a second click soon after the first is a click of its own
        mousePressEvent(ev);
    }
}

void Palette::leaveEvent(QEvent*)
{
    if (_currentIdx != -1) {
        const QRect r = idxRect(_currentIdx);
        // Shift marks a move drag, and dragMoveEvent refuses to move anything once _currentIdx is
        // -1, so the index is kept then.
        if (!(QApplication::keyboardModifiers() & Qt::ShiftModifier)) {
            _currentIdx = -1;
        }
        update(r);
    }
}

bool Palette::event(QEvent* ev)
{
    // While a filter is active these events end here: mouseMoveEvent is not reached, so hovering
    // sets no current cell and starts no drag.
    if (_filterActive
        && (ev->type() == QEvent::MouseMove || ev->type() == QEvent::ToolTip
            || ev->type() == QEvent::WindowDeactivate)) {
        return true;
    }
    const int c = columns();
    if (c == 0) {
        return QWidget::event(ev);
    }
    if (ev->type() == QEvent::ToolTip) {
        auto he = static_cast<QHelpEvent*>(ev);
        const int row = he->pos().y() / gridHeightM();
        const int col = he->pos().x() / cellWidth();
        if (row < rows() && col < c) {
            // Cells are numbered row by row: with 5 columns, row 2 and column 3 give cell 13. The
            // bound on col keeps a point right of the last column from counting as a cell of the
            // next row.
            PaletteCell* cell = cellAt(row * c + col);
            if (cell) {
                QToolTip::showText(he->globalPos(), cell->translatedName(), this);
                return false;
            }
        }
    }
    return QWidget::event(ev);
}

void Palette::dragEnterEvent(QDragEnterEvent* event)
{
    const QMimeData* data = event->mimeData();
    if (data->hasUrls()) {
        const QUrl u = data->urls().first();
        const QString suffix = QFileInfo(u.path()).suffix().toLower();
        if (u.scheme() == "file"
            && (suffix == "svg" || suffix == "jpg" || suffix == "jpeg" || suffix == "png")) {
            event->acceptProposedAction();
        }
    } else if (data->hasFormat("application/cantovia/symbol")) {
        event->accept();
        update();
    } else {
        event->ignore();
    }
}

void Palette::dragMoveEvent(QDragMoveEvent* event)
{
    const int i = idx(event->pos());
    if (event->source() != this) {
        event->accept();
        return;
    }
    if (i == -1 || _currentIdx == -1 || event->proposedAction() != Qt::MoveAction) {
        event->ignore();
        return;
    }
    if (i != _currentIdx && i < _cells.size() && _currentIdx < _cells.size()) {
        // The cells in between shift: with a, b, c and _currentIdx 0, a pointer over 2 gives b, c,
        // a. _currentIdx follows, so the next event moves the same cell on.
        _cells.move(_currentIdx, i);
        _currentIdx = i;
        update();
    }
    event->acceptProposedAction();
}

// Turns the dropped data into an element e, which this method must either delete or hand to append
// or add.
void Palette::dropEvent(QDropEvent* event)
{
    Element* e = nullptr;
    QString name;
    const QMimeData* data = event->mimeData();
    if (data->hasUrls()) {
        const QUrl u = data->urls().first();
        if (u.scheme() != "file") {
            event->ignore();
            return;
        }
        auto image = new Image(gscore);
        const QString path = u.toLocalFile();
        if (!image->load(path)) {
            delete image;
            event->ignore();
            return;
        }
        e = image;
        name = QFileInfo(path).completeBaseName();
    } else if (data->hasFormat("application/cantovia/symbol")) {
        const std::shared_ptr<PaletteCell> cell =
            PaletteCell::readElementMimeData(data->data("application/cantovia/symbol"));
        if (!cell || !cell->element) {
            event->ignore();
            return;
        }
        e = cell->element;
        // Taken out of the cell, which is gone at the end of this block while e is still needed
        // below.
        cell->element = nullptr;
        if (e->type() == ElementType::FRET_DIAGRAM) {
            name = cell->name;
        }
    } else {
        event->ignore();
        return;
    }
    if (event->source() == this) {
        // the cells were moved while dragging
        delete e;
        if (event->proposedAction() == Qt::MoveAction) {
            event->accept();
            emit changed();
        } else {
            event->ignore();
        }
        return;
    }
    e->setSelected(false);
    const int i = idx(event->pos());
    // Only an empty slot inside the list takes the element in place. A drop on an occupied cell or
    // outside the list appends, so no cell is overwritten.
    if (i == -1 || i >= _cells.size() || _cells[i]) {
        append(e, name, QString(), 1.0);
    } else {
        add(i, e, name, QString(), 1.0);
    }
    event->accept();
    removeEmptyTrailingCells();
    fixHeight();
    update();
    emit changed();
}

void Palette::removeEmptyTrailingCells()
{
    // Only the tail is cut: a, null, b, null becomes a, null, b, so gaps between cells keep their
    // place.
    while (!_cells.isEmpty() && !_cells.last()) {
        _cells.removeLast();
    }
}

// Asks before deleting a filled cell; a read-only one is left alone without a question. The slot
// is set to null rather than removed, so the other indexes hold until contextMenuEvent closes the
// gaps.
void Palette::deleteCell(int i)
{
    PaletteCell* cell = i >= 0 && i < _cells.size() ? _cells[i] : nullptr;
    if (cell && cell->readOnly) {
        return;
    }
    if (cell) {
        const QMessageBox::StandardButton answer = QMessageBox::warning(
            this, tr("Delete palette cell"),
            tr("Are you sure you want to delete palette cell \"%1\"?").arg(cell->name),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
        if (answer != QMessageBox::Yes) {
            return;
        }
        if (cell->tag == "ShowMore") {
            _moreElements = false;
        }
        delete cell;
    }
    if (i >= 0 && i < _cells.size()) {
        _cells[i] = nullptr;
    }
    emit changed();
}

void Palette::contextMenuEvent(QContextMenuEvent* event)
{
    if (!_showContextMenu) {
        return;
    }
    const int i = idx(event->pos());
    if (i == -1) {
        if (_moreElements && !_symbolCodeMenu) {
            QMenu menu;
            QAction* more = menu.addAction(tr("More Elements…"));
            if (menu.exec(mapToGlobal(event->pos())) == more) {
                emit displayMore(_name);
            }
        }
        return;
    }
    QMenu menu;
    QAction* deleteCellAction = nullptr;
    QAction* contextAction = nullptr;
    QAction* moreAction = nullptr;
    QAction* copyAction = nullptr;
    if (_symbolCodeMenu) {
        copyAction = menu.addAction(tr("Copy SMuFL Symbol Code"));
    } else {
        deleteCellAction = menu.addAction(tr("Delete"));
        contextAction = menu.addAction(tr("Properties…"));
        const PaletteCell* cell = cellAt(i);
        deleteCellAction->setEnabled(!_readOnly && !_filterActive && !(cell && cell->readOnly));
        contextAction->setEnabled(!_readOnly);
        moreAction = menu.addAction(tr("More Elements…"));
        moreAction->setEnabled(_moreElements);
        if (!deleteCellAction->isEnabled() && !contextAction->isEnabled() && !moreAction->isEnabled()) {
            return;
        }
    }
    QAction* action = menu.exec(mapToGlobal(event->pos()));
    // A dismissed menu returns null, and the actions not added to this menu are null as well;
    // without the first test the two would compare equal.
    if (action && action == copyAction) {
        PaletteCell* cell = cellAt(i);
        if (cell) {
            // The shortest match is taken, so a name with two symbols yields the first one only.
            const QRegularExpressionMatch m = QRegularExpression("<sym>(.+?)</sym>").match(cell->name);
            if (m.hasMatch()) {
                QApplication::clipboard()->setText(QString("<sym>%1</sym>").arg(m.captured(1)));
            }
        }
    } else if (action && action == deleteCellAction) {
        deleteCell(i);
    } else if (action && action == moreAction) {
        emit displayMore(_name);
    } else if (action && action == contextAction) {
        PaletteProperties dialog(this, window());
        dialog.exec();
    }
    const int before = _cells.size();
    // deleteCell leaves a null slot behind. All null slots go here, and the height is recomputed
    // only if the count changed.
    _cells.removeAll(nullptr);
    if (_cells.size() != before) {
        fixHeight();
    }
    update();
}

}  // namespace Cv
