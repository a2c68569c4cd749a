/*
 * Declares a table view that holds three overlay tables and keeps them matched to itself in model,
 * selection, section sizes and scrolling. Callers set the model, the delegate and the frozen
 * counts on this view, and its slots and event handlers pass changes on to the overlays.
 */
#ifndef CV_TRACKSVIEW_H
#define CV_TRACKSVIEW_H

#include <QHeaderView>
#include <QTableView>

namespace Cv {

class SeparatorDelegate;

// A table whose leading rows and columns stay in place while the rest
// scrolls: three more tables over the main one show the frozen rows, the
// frozen columns and the corner where they meet.
class TracksView : public QTableView
{
    Q_OBJECT

public:
    explicit TracksView(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;
    // Hides the base method of the same name, which is not virtual: a call through a QTableView
    // pointer changes the delegate of one table only. The delegate passed in replaces the current
    // one, which is deleted.
    void setItemDelegate(SeparatorDelegate* delegate);
    void setFrozenRowCount(int count);
    void setFrozenColCount(int count);
    void setHHeaderResizeMode(QHeaderView::ResizeMode mode);
    void setVHeaderDefaultSectionSize(int size);
    void restoreHHeaderState(const QByteArray& state);
    void restoreVHeaderState(const QByteArray& state);
    void resetHHeader();
    void resetVHeader();

    QTableView* frozenHTable() const { return _frozenHTable; }
    QTableView* frozenVTable() const { return _frozenVTable; }
    QTableView* frozenCornerTable() const { return _frozenCornerTable; }
    SeparatorDelegate* separatorDelegate() const { return _delegate; }

protected:
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool viewportEvent(QEvent* event) override;

protected slots:
    // Overrides the slot of the base view, so a move of the current cell also moves the focus
    // between the tables.
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private slots:
    void updateMainViewSectionWidth(int logicalIndex, int oldSize, int newSize);
    void updateMainViewSectionHeight(int logicalIndex, int oldSize, int newSize);
    void updateFrozenSectionWidth(int logicalIndex, int oldSize, int newSize);
    void updateFrozenSectionHeight(int logicalIndex, int oldSize, int newSize);
    void onHSectionMove(int logicalIndex, int oldVisualIndex, int newVisualIndex);
    void onVSectionMove(int logicalIndex, int oldVisualIndex, int newVisualIndex);

private:
    void initHorizontalView();
    void initVerticalView();
    void initCornerView();
    void initMainView();
    void initConnections();
    void setupEditTriggers();
    void updateFocus(int row, int column);
    void keepVisible(const QModelIndex& previous, const QModelIndex& current);
    void updateFrozenTableGeometry();
    int frozenRowHeight() const;
    int frozenColWidth() const;
    int frozenHTableHeight() const;
    int frozenVTableWidth() const;
    QList<QTableView*> allTables();

    QTableView* _frozenHTable;
    QTableView* _frozenVTable;
    QTableView* _frozenCornerTable;
    // Shared by the four tables, and told the last frozen row and column whenever a count changes.
    SeparatorDelegate* _delegate;
    // Kept even while there is no model, so that setModel can apply it later.
    int _frozenRowCount = 0;
    int _frozenColCount = 0;
};

}  // namespace Cv

#endif
