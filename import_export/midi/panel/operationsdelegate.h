#ifndef CV_OPERATIONSDELEGATE_H
#define CV_OPERATIONSDELEGATE_H

#include "separatordelegate.h"

namespace Cv {

// Edits the option cells of the tracks table: a list to pick from, a check
// list or a time signature, opened in a host widget so that the table does
// not clip them; cells that offer a choice show a small arrow.
class OperationsDelegate : public SeparatorDelegate
{
    Q_OBJECT

public:
    OperationsDelegate(QWidget* hostWidget, bool arrowAtRight);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private slots:
    void commitAndCloseEditor();

private:
    void drawArrow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
    void moveToHost(QWidget* editor, int y, int height, bool raiseNegative) const;

    QWidget* _hostWidget;
    bool _arrowAtRight;
};

}  // namespace Cv

#endif
