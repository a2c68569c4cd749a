/*
 * Puts a tracks view and its delegate over a table's model inside a host window, and sends it the
 * input a user would. A test fills the table first, then shows the window, then clicks, since
 * clicks are aimed at where cells are laid out. A click goes to whichever of the view's four
 * tables shows the cell, and an editor it opens is then looked up among the host's children.
 */
#ifndef CV_TEST_TABLEWINDOW_H
#define CV_TEST_TABLEWINDOW_H

// A tracks view with the operations delegate in a shown host window, as the
// import panel sets them up, and the mouse and wheel events a user sends.

#include <memory>

#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <QWidget>

#include "panel/operationsdelegate.h"
#include "panel/tracksview.h"
#include "trackstable.h"

namespace CvTest {

class TableWindow
{
public:
    explicit TableWindow(QSize viewSize = QSize(420, 150), QPoint viewPos = QPoint(0, 0))
    {
        host.resize(viewSize.width() + 40, viewSize.height() + viewPos.y() + 40);
        view = new Cv::TracksView(&host);
        view->setGeometry(QRect(viewPos, viewSize));
        view->setModel(&table.model);
        delegate = new Cv::OperationsDelegate(&host, true);
        view->setItemDelegate(delegate);
        view->setVHeaderDefaultSectionSize(24);
    }

    // The table member is destroyed before the host, so a view left to its parent would outlive
    // its model. The view goes first because it still refers to the delegate.
    ~TableWindow()
    {
        delete view;
        delete delegate;
    }

    void fill(const Cv::MidiOperations::Opers& opers, int trackCount, bool hasHumanBeats = false)
    {
        table.reset(opers, trackCount, hasHumanBeats);
        // The frozen counts come from the model, so they are read only after the reset.
        view->setFrozenRowCount(table.model.frozenRowCount());
        view->setFrozenColCount(table.model.frozenColCount());
        view->setHHeaderResizeMode(QHeaderView::Interactive);
        for (int c = 0; c < table.model.columnCount(); ++c) {
            view->setColumnWidth(c, 90);
        }
    }

    bool show()
    {
        host.show();
        QApplication::setActiveWindow(&host);
        return QTest::qWaitForWindowExposed(&host);
    }

    // The table of the four that shows a cell.
    QTableView* tableOf(const QModelIndex& index) const
    {
        const bool frozenRow = index.row() < table.model.frozenRowCount();
        const bool frozenCol = index.column() < table.model.frozenColCount();
        if (frozenRow && frozenCol) {
            return view->frozenCornerTable();
        }
        if (frozenRow) {
            return view->frozenHTable();
        }
        return frozenCol ? view->frozenVTable() : view;
    }

    void click(const QModelIndex& index)
    {
        QTableView* t = tableOf(index);
        // A cell scrolled out of sight has no usable rectangle in the viewport, so the scroll
        // comes before visualRect.
        t->scrollTo(index);
        QTest::mouseClick(t->viewport(), Qt::LeftButton, Qt::NoModifier, t->visualRect(index).center());
        QApplication::processEvents();
    }

    template<typename T>
    T* openEditor() const
    {
        for (T* editor : host.findChildren<T*>()) {
            // A closed editor may linger as a hidden child until it is deleted, so hidden ones are
            // passed over.
            if (editor->isVisible()) {
                return editor;
            }
        }
        return nullptr;
    }

    void wheel(int delta, Qt::KeyboardModifiers modifiers)
    {
        const QPoint pos = view->viewport()->rect().center();
        QWheelEvent event(pos, view->viewport()->mapToGlobal(pos), QPoint(), QPoint(0, delta), Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, false);
        // sendEvent delivers before it returns, so the event can live on the stack.
        QApplication::sendEvent(view->viewport(), &event);
    }

    QWidget host;
    TracksTable table;
    Cv::TracksView* view;
    Cv::OperationsDelegate* delegate;
};

}  // namespace CvTest

#endif
