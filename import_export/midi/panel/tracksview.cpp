/*
 * Keeps leading rows and columns in place by laying three child tables over a scrolling main
 * table. The four tables share one model, one selection model and one delegate, so a cell has the
 * same data and selection wherever it is drawn. Scroll positions and section sizes are mirrored
 * through signals, and a size change also places the overlays again. When the current cell
 * changes, the focus moves to the table that shows it on top, and the main view scrolls the cell
 * clear of the overlays. Frozen counts may be set before the model, because setModel applies them
 * again.
 */
#include "tracksview.h"

#include <QHelpEvent>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>

#include "separatordelegate.h"
#include "sizedhheaderview.h"

namespace Cv {

// The order of the calls matters: the init methods put new horizontal headers on the frozen tables
// and stack them, and connections are made only once the tables are set up. The tables and the
// first delegate are children of this view, which therefore deletes them.
TracksView::TracksView(QWidget* parent)
    : QTableView(parent),
      _frozenHTable(new QTableView(this)),
      _frozenVTable(new QTableView(this)),
      _frozenCornerTable(new QTableView(this)),
      _delegate(new SeparatorDelegate(this))
{
    initHorizontalView();
    initVerticalView();
    initCornerView();
    initMainView();
    initConnections();
    setupEditTriggers();
}

QList<QTableView*> TracksView::allTables()
{
    return { this, _frozenHTable, _frozenVTable, _frozenCornerTable };
}

void TracksView::initHorizontalView()
{
    _frozenHTable->setHorizontalHeader(new SizedHHeaderView(horizontalHeader(), _frozenHTable));
    _frozenHTable->horizontalHeader()->hide();
    _frozenHTable->setFocusPolicy(Qt::StrongFocus);
    _frozenHTable->setSelectionBehavior(QAbstractItemView::SelectItems);
    _frozenHTable->setSelectionMode(QAbstractItemView::SingleSelection);
    _frozenHTable->setAutoScroll(false);
    _frozenHTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _frozenHTable->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll bars of this table and the main view pass raw values to each other, so both must
    // count in pixels; with one of them counting in columns the cells would drift apart.
    _frozenHTable->setHorizontalScrollMode(ScrollPerPixel);
    _frozenHTable->setItemDelegate(_delegate);
}

void TracksView::initVerticalView()
{
    _frozenVTable->setHorizontalHeader(new SizedHHeaderView(horizontalHeader(), _frozenVTable));
    _frozenVTable->verticalHeader()->hide();
    _frozenVTable->setFocusPolicy(Qt::StrongFocus);
    _frozenVTable->setSelectionBehavior(QAbstractItemView::SelectItems);
    _frozenVTable->setSelectionMode(QAbstractItemView::SingleSelection);
    _frozenVTable->setAutoScroll(false);
    _frozenVTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _frozenVTable->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _frozenVTable->setVerticalScrollMode(ScrollPerPixel);
    _frozenVTable->setItemDelegate(_delegate);
    // Together with the stackUnder calls for the corner and the main viewport this gives the
    // order, from bottom to top: viewport, frozen rows, frozen columns, corner. The corner must be
    // on top because both other overlays cover its area.
    _frozenHTable->stackUnder(_frozenVTable);
}

void TracksView::initCornerView()
{
    _frozenCornerTable->setHorizontalHeader(new SizedHHeaderView(horizontalHeader(), _frozenCornerTable));
    _frozenCornerTable->horizontalHeader()->hide();
    _frozenCornerTable->verticalHeader()->hide();
    _frozenCornerTable->setFocusPolicy(Qt::StrongFocus);
    _frozenCornerTable->setSelectionBehavior(QAbstractItemView::SelectItems);
    _frozenCornerTable->setSelectionMode(QAbstractItemView::SingleSelection);
    _frozenCornerTable->setAutoScroll(false);
    _frozenCornerTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _frozenCornerTable->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The corner shows only frozen cells, so its bars take no user input and are linked to no
    // other bar.
    _frozenCornerTable->horizontalScrollBar()->setDisabled(true);
    _frozenCornerTable->verticalScrollBar()->setDisabled(true);
    _frozenCornerTable->setItemDelegate(_delegate);
    _frozenVTable->stackUnder(_frozenCornerTable);
}

void TracksView::initMainView()
{
    horizontalHeader()->setSectionsMovable(false);
    verticalHeader()->setSectionsMovable(true);
    setSelectionBehavior(SelectItems);
    setSelectionMode(SingleSelection);
    // Automatic scrolling knows nothing of the overlays and could leave the current cell beneath
    // them; keepVisible does this work instead.
    setAutoScroll(false);
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Without focus on the bars, a click on one leaves the keyboard with the table that holds the
    // current cell.
    horizontalScrollBar()->setFocusPolicy(Qt::NoFocus);
    verticalScrollBar()->setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollMode(ScrollPerPixel);
    setVerticalScrollMode(ScrollPerPixel);
    QTableView::setItemDelegate(_delegate);
    viewport()->stackUnder(_frozenHTable);
}

void TracksView::initConnections()
{
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &TracksView::updateMainViewSectionWidth);
    connect(verticalHeader(), &QHeaderView::sectionResized, this, &TracksView::updateMainViewSectionHeight);
    connect(verticalHeader(), &QHeaderView::sectionMoved, this, &TracksView::onVSectionMove);
    connect(horizontalHeader(), &QHeaderView::sectionMoved, this, &TracksView::onHSectionMove);
    // Each pair of bars is linked both ways. This doesn't loop, since a bar emits valueChanged
    // only when its value really changes.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, _frozenHTable->horizontalScrollBar(),
            &QScrollBar::setValue);
    connect(_frozenHTable->horizontalScrollBar(), &QScrollBar::valueChanged, horizontalScrollBar(),
            &QScrollBar::setValue);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, _frozenVTable->verticalScrollBar(),
            &QScrollBar::setValue);
    connect(_frozenVTable->verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(),
            &QScrollBar::setValue);
}

void TracksView::setupEditTriggers()
{
    for (QTableView* table : allTables()) {
        table->setEditTriggers(DoubleClicked | SelectedClicked | EditKeyPressed);
        // one click opens the editor of a cell that has one; a click on any
        // other cell is no failed edit to report
        connect(table, &QAbstractItemView::clicked, table, [table](const QModelIndex& index) {
            if (index.flags() & Qt::ItemIsEditable) {
                table->edit(index);
            }
        });
    }
}

// The frozen tables take over the main view's selection model, so there is one current cell across
// the four tables. This has to follow the setModel calls, because setModel gives each view a fresh
// selection model of its own.
void TracksView::setModel(QAbstractItemModel* model)
{
    QTableView::setModel(model);
    _frozenHTable->setModel(model);
    _frozenVTable->setModel(model);
    _frozenCornerTable->setModel(model);
    _frozenHTable->setSelectionModel(selectionModel());
    _frozenVTable->setSelectionModel(selectionModel());
    _frozenCornerTable->setSelectionModel(selectionModel());
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, &TracksView::currentChanged,
            Qt::UniqueConnection);
    // Counts set while there was no model were only stored. Here they hide and show the sections
    // of the new model.
    setFrozenRowCount(_frozenRowCount);
    setFrozenColCount(_frozenColCount);
    // The headers outlive a change of model, so the connections are unique; otherwise a second
    // setModel would make each resize run its slot twice.
    connect(_frozenVTable->horizontalHeader(), &QHeaderView::sectionResized, this,
            &TracksView::updateFrozenSectionWidth, Qt::UniqueConnection);
    connect(_frozenHTable->verticalHeader(), &QHeaderView::sectionResized, this,
            &TracksView::updateFrozenSectionHeight, Qt::UniqueConnection);
}

// Replaces the delegate shared by the four tables and deletes the old one. The early return for
// the same pointer matters, as the delegate would otherwise be deleted while still in use. The new
// delegate must not be null.
void TracksView::setItemDelegate(SeparatorDelegate* delegate)
{
    if (delegate == _delegate) {
        return;
    }
    for (QTableView* table : allTables()) {
        // The pointer is a QTableView, so this calls the base method, which is not virtual, and
        // doesn't recurse into this one. The tables are switched before the old delegate is
        // deleted, so none of them is left with a dangling pointer.
        table->setItemDelegate(delegate);
    }
    delete _delegate;
    _delegate = delegate;
    _delegate->setFrozenRowIndex(_frozenRowCount - 1);
    _delegate->setFrozenColIndex(_frozenColCount - 1);
}

// Frozen rows are shown in the row and corner tables, which hide the others. With a count of 2,
// rows 0 and 1 stay visible there and the delegate gets 1, the index of the last frozen row; with
// a count of 0 it gets -1. With no model or no rows the count is only stored.
void TracksView::setFrozenRowCount(int count)
{
    _frozenRowCount = count;
    _delegate->setFrozenRowIndex(count - 1);
    if (!model() || model()->rowCount() == 0) {
        return;
    }
    for (int row = 0; row < model()->rowCount(); ++row) {
        const bool frozen = row < count;
        _frozenHTable->setRowHidden(row, !frozen);
        _frozenCornerTable->setRowHidden(row, !frozen);
        if (frozen) {
            _frozenHTable->setRowHeight(row, rowHeight(row));
        }
    }
    updateFrozenTableGeometry();
}

// Works like setFrozenRowCount, with the column and corner tables hiding the columns from count
// onwards.
void TracksView::setFrozenColCount(int count)
{
    _frozenColCount = count;
    _delegate->setFrozenColIndex(count - 1);
    if (!model() || model()->columnCount() == 0) {
        return;
    }
    for (int col = 0; col < model()->columnCount(); ++col) {
        const bool frozen = col < count;
        _frozenVTable->setColumnHidden(col, !frozen);
        _frozenCornerTable->setColumnHidden(col, !frozen);
        if (frozen) {
            _frozenVTable->setColumnWidth(col, columnWidth(col));
        }
    }
    updateFrozenTableGeometry();
}

void TracksView::setHHeaderResizeMode(QHeaderView::ResizeMode mode)
{
    for (QTableView* table : allTables()) {
        table->horizontalHeader()->setSectionResizeMode(mode);
    }
}

void TracksView::setVHeaderDefaultSectionSize(int size)
{
    for (QTableView* table : allTables()) {
        table->verticalHeader()->setDefaultSectionSize(size);
    }
}

// A header state holds hidden flags besides sizes and order, so restoring it replaces the hiding
// done by setFrozenColCount; set the count after this call.
void TracksView::restoreHHeaderState(const QByteArray& state)
{
    for (QTableView* table : allTables()) {
        table->horizontalHeader()->restoreState(state);
    }
}

void TracksView::restoreVHeaderState(const QByteArray& state)
{
    for (QTableView* table : allTables()) {
        table->verticalHeader()->restoreState(state);
    }
}

void TracksView::resetHHeader()
{
    for (QTableView* table : allTables()) {
        table->horizontalHeader()->reset();
    }
}

void TracksView::resetVHeader()
{
    for (QTableView* table : allTables()) {
        table->verticalHeader()->reset();
    }
}

// The row table shows each column, so it follows each width. The column and corner tables follow
// only the frozen columns, as giving a width to the others would undo their hiding.
void TracksView::updateMainViewSectionWidth(int logicalIndex, int, int newSize)
{
    if (logicalIndex < _frozenColCount) {
        _frozenVTable->setColumnWidth(logicalIndex, newSize);
        _frozenCornerTable->setColumnWidth(logicalIndex, newSize);
    }
    _frozenHTable->setColumnWidth(logicalIndex, newSize);
    updateFrozenTableGeometry();
}

void TracksView::updateMainViewSectionHeight(int logicalIndex, int, int newSize)
{
    if (logicalIndex < _frozenRowCount) {
        _frozenHTable->setRowHeight(logicalIndex, newSize);
        _frozenCornerTable->setRowHeight(logicalIndex, newSize);
    }
    _frozenVTable->setRowHeight(logicalIndex, newSize);
    updateFrozenTableGeometry();
}

// Passes a width changed in the column table back to the other tables. The early return is
// essential: hiding a section reports a resize to 0, which would otherwise collapse that column in
// the main view. Setting a width a section already has emits nothing, so the exchange with
// updateMainViewSectionWidth ends.
void TracksView::updateFrozenSectionWidth(int logicalIndex, int, int newSize)
{
    if (logicalIndex >= _frozenColCount) {
        return;
    }
    setColumnWidth(logicalIndex, newSize);
    _frozenCornerTable->setColumnWidth(logicalIndex, newSize);
    _frozenHTable->setColumnWidth(logicalIndex, newSize);
    updateFrozenTableGeometry();
}

void TracksView::updateFrozenSectionHeight(int logicalIndex, int, int newSize)
{
    if (logicalIndex >= _frozenRowCount) {
        return;
    }
    setRowHeight(logicalIndex, newSize);
    _frozenCornerTable->setRowHeight(logicalIndex, newSize);
    _frozenVTable->setRowHeight(logicalIndex, newSize);
    updateFrozenTableGeometry();
}

// A move of an ordinary row into the frozen area is undone, while a move among ordinary rows is
// repeated in the frozen tables to keep the visual order equal. With one frozen row, a move from 3
// to 0 is answered by a move from 0 to 3; the signal this causes matches neither branch, so it
// ends there.
void TracksView::onVSectionMove(int, int oldVisualIndex, int newVisualIndex)
{
    if (newVisualIndex < _frozenRowCount) {
        verticalHeader()->moveSection(newVisualIndex, oldVisualIndex);
    } else if (oldVisualIndex >= _frozenRowCount) {
        for (QTableView* table : { _frozenHTable, _frozenVTable, _frozenCornerTable }) {
            table->verticalHeader()->moveSection(oldVisualIndex, newVisualIndex);
        }
    }
}

void TracksView::onHSectionMove(int, int oldVisualIndex, int newVisualIndex)
{
    if (newVisualIndex < _frozenColCount) {
        horizontalHeader()->moveSection(newVisualIndex, oldVisualIndex);
    } else if (oldVisualIndex >= _frozenColCount) {
        for (QTableView* table : { _frozenHTable, _frozenVTable, _frozenCornerTable }) {
            table->horizontalHeader()->moveSection(oldVisualIndex, newVisualIndex);
        }
    }
}

void TracksView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    updateFocus(current.row(), current.column());
    keepVisible(previous, current);
}

// Focus goes to the topmost table showing the cell, so that keys and editors work where the user
// sees it. With one frozen row and one frozen column, cell (0, 3) belongs to the row table, (2, 0)
// to the column table, (0, 0) to the corner and (2, 3) to the main view.
void TracksView::updateFocus(int row, int column)
{
    const bool frozenRow = row < _frozenRowCount;
    const bool frozenCol = column < _frozenColCount;
    QTableView* table = this;
    if (frozenRow && frozenCol) {
        table = _frozenCornerTable;
    } else if (frozenRow) {
        table = _frozenHTable;
    } else if (frozenCol) {
        table = _frozenVTable;
    }
    table->setFocus(Qt::OtherFocusReason);
}

void TracksView::keepVisible(const QModelIndex& previous, const QModelIndex& current)
{
    if (!current.isValid()) {
        return;
    }
    const bool columnChanged = previous.column() != current.column();
    const bool rowChanged = previous.row() != current.row();
    QRect rect = visualRect(current);
    if (columnChanged && current.column() >= _frozenColCount) {
        // The rectangle is in viewport coordinates, whose left part lies beneath the frozen
        // columns. If these are 100 pixels wide and the cell starts at 80, the overlap is -20 and
        // the bar goes back by 20. Frozen cells are skipped, as they don't scroll.
        const int overlap = rect.left() - frozenVTableWidth();
        if (overlap < 0) {
            horizontalScrollBar()->setValue(horizontalScrollBar()->value() + overlap);
        }
    }
    if (rowChanged && current.row() >= _frozenRowCount) {
        const int overlap = rect.top() - frozenHTableHeight();
        if (overlap < 0) {
            verticalScrollBar()->setValue(verticalScrollBar()->value() + overlap);
        }
    }
    // a bar counts only while shown: an unneeded one keeps a stale width in its hidden container
    const int frame = frameWidth();
    const int availableWidth = width() - verticalHeader()->width() - 4 * frame
                               - (verticalScrollBar()->isVisible() ? verticalScrollBar()->width() : 0);
    const int availableHeight = height() - horizontalHeader()->height() - 4 * frame
                                - (horizontalScrollBar()->isVisible() ? horizontalScrollBar()->height() : 0);
    // The scrolling above may have moved the cell, so its rectangle is read again before the right
    // and bottom edges are checked.
    rect = visualRect(current);
    if (columnChanged && availableWidth - rect.right() < 0) {
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + rect.right() - availableWidth);
    }
    if (rowChanged && availableHeight - rect.bottom() < 0) {
        verticalScrollBar()->setValue(verticalScrollBar()->value() + rect.bottom() - availableHeight);
    }
}

void TracksView::wheelEvent(QWheelEvent* event)
{
    // Qt reports 120 for one notch of a common wheel. A delta of 240 with Shift held gives 2
    // notches and moves the view 60 pixels to the left. Only the main bars are set; the frozen
    // tables follow through the linked bars.
    const int notches = event->angleDelta().y() / 120;
    if (event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier)) {
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - 30 * notches);
    } else {
        verticalScrollBar()->setValue(verticalScrollBar()->value() - 15 * notches);
    }
}

void TracksView::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    updateFrozenTableGeometry();
}

bool TracksView::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = indexAt(help->pos());
        if (index.isValid()) {
            QStyleOptionViewItem option = viewOptions();
            option.rect = visualRect(index);
            const QSize hint = itemDelegate(index)->sizeHint(option, index);
            // A tooltip is let through only if the cell is too narrow for its content. For a cell
            // that shows everything, a tooltip left over from another cell is hidden.
            if (hint.width() > option.rect.width()) {
                return QTableView::viewportEvent(event);
            }
            QToolTip::hideText();
            return false;
        }
    }
    return QTableView::viewportEvent(event);
}

// Places the overlays in the coordinates of this widget, so it must run after any change of the
// header, viewport or frozen section sizes. With frame 1, labels 60 wide, header 20 high, a
// viewport of 400 by 300 and a frozen area of 50 by 25, the row table gets (1, 21, 460, 25), the
// column table (61, 1, 50, 320) and the corner (61, 21, 50, 25).
void TracksView::updateFrozenTableGeometry()
{
    const int f = frameWidth();
    const int hh = horizontalHeader()->height();
    const int vw = verticalHeader()->width();
    const int vpw = viewport()->width();
    const int vph = viewport()->height();
    // the frozen rows' labels take the width of all labels, so that their cells line up
    _frozenHTable->verticalHeader()->setFixedWidth(vw);
    _frozenHTable->setGeometry(f, f + hh, vw + vpw, frozenRowHeight());
    _frozenVTable->setGeometry(f + vw, f, frozenColWidth(), hh + vph);
    _frozenCornerTable->setGeometry(f + vw, f + hh, frozenColWidth(), frozenRowHeight());
}

// Sums the main view's heights, which decide the size of the overlays; no frozen rows give 0.
// keepVisible uses frozenHTableHeight instead, which sums the heights the overlay itself has.
int TracksView::frozenRowHeight() const
{
    int h = 0;
    for (int row = 0; row < _frozenRowCount; ++row) {
        h += rowHeight(row);
    }
    return h;
}

int TracksView::frozenColWidth() const
{
    int w = 0;
    for (int col = 0; col < _frozenColCount; ++col) {
        w += columnWidth(col);
    }
    return w;
}

int TracksView::frozenHTableHeight() const
{
    int h = 0;
    for (int row = 0; row < _frozenRowCount; ++row) {
        h += _frozenHTable->rowHeight(row);
    }
    return h;
}

int TracksView::frozenVTableWidth() const
{
    int w = 0;
    for (int col = 0; col < _frozenColCount; ++col) {
        w += _frozenVTable->columnWidth(col);
    }
    return w;
}

}  // namespace Cv
