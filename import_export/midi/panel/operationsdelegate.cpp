/*
 * Paints and edits table cells whose edit value is a string list; other cells go to the base
 * delegate. The first string picks the editor: one of two markers for a special editor, anything
 * else for a plain list. createEditor builds it, setEditorData sizes it and moves it into the host
 * widget, and a click on an item or on OK runs commitAndCloseEditor, through which setModelData
 * passes the result to the model.
 */
#include "operationsdelegate.h"

#include <QListWidget>
#include <QPainter>

#include "multivalueeditor.h"
#include "timesigeditor.h"

namespace Cv {

OperationsDelegate::OperationsDelegate(QWidget* hostWidget, bool arrowAtRight)
    : _hostWidget(hostWidget), _arrowAtRight(arrowAtRight)
{
}

void OperationsDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    // Separators and arrow go on top of the base painting, which would cover them if it came
    // later.
    paintSeparators(painter, option, index);
    const QVariant value = index.data(Qt::EditRole);
    // A single entry leaves nothing to choose, so it gets no arrow. In a marked list the marker
    // counts too.
    if (value.type() == QVariant::StringList && value.toStringList().size() > 1) {
        drawArrow(painter, option, index);
    }
}

void OperationsDelegate::drawArrow(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
    painter->save();
    const int w = painter->fontMetrics().horizontalAdvance(index.data(Qt::DisplayRole).toString());
    // At the right, the arrow starts 17 pixels before the edge: a cell from 0 to 99 puts x at 82
    // and the top line's end at 90. Otherwise it follows the text with a gap of 9.
    const int x = _arrowAtRight ? option.rect.right() - 17 : option.rect.left() + w + 9;
    const int y = option.rect.top() + option.rect.height() / 2;
    painter->drawLine(x, y - 1, x + 8, y - 1);
    QPen pen = painter->pen();
    pen.setWidth(2);
    painter->setPen(pen);
    painter->drawLine(x + 7, y, x + 5, y + 2);
    pen.setWidth(1);
    painter->setPen(pen);
    painter->drawLine(x + 4, y + 3, x, y - 1);
    painter->restore();
}

QWidget* OperationsDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const
{
    const QVariant value = index.data(Qt::EditRole);
    const QStringList values = value.toStringList();
    if (value.type() != QVariant::StringList || values.isEmpty()) {
        return QStyledItemDelegate::createEditor(parent, option, index);
    }
    // The whole list goes to the editor, marker included, so the editor has to skip the first
    // string itself.
    if (values.first() == "__MultiValue__") {
        auto editor = new MultiValueEditor(values, parent);
        connect(editor, &MultiValueEditor::okClicked, this, &OperationsDelegate::commitAndCloseEditor);
        return editor;
    }
    if (values.first() == "__TimeSig__") {
        auto editor = new TimeSigEditor(values, parent);
        connect(editor, &TimeSigEditor::okClicked, this, &OperationsDelegate::commitAndCloseEditor);
        return editor;
    }
    auto list = new QListWidget(parent);
    list->addItems(values);
    connect(list, &QListWidget::itemClicked, this, &OperationsDelegate::commitAndCloseEditor);
    return list;
}

// Places the editor in its present parent first, then carries that position over to the host
// through global coordinates, because setParent keeps no screen position. Without a host the first
// placement stands.
void OperationsDelegate::moveToHost(QWidget* editor, int y, int height, bool raiseNegative) const
{
    editor->setGeometry(editor->x(), y, editor->width(), height);
    if (!_hostWidget) {
        return;
    }
    const QPoint global = editor->parentWidget() ? editor->parentWidget()->mapToGlobal(editor->pos())
                                                 : editor->pos();
    editor->setParent(_hostWidget);
    QPoint pos = _hostWidget->mapFromGlobal(global);
    // A long list may start above the host; it is pulled down to 0 so that its first items can be
    // reached.
    if (raiseNegative && pos.y() < 0) {
        pos.setY(0);
    }
    editor->setGeometry(pos.x(), pos.y(), editor->width(), height);
}

void OperationsDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const QVariant value = index.data(Qt::EditRole);
    if (value.type() != QVariant::StringList) {
        QStyledItemDelegate::setEditorData(editor, index);
        return;
    }
    // Taken before moveToHost changes the parent: y and the height limit belong to the original
    // parent.
    const QWidget* parent = editor->parentWidget();
    if (auto list = qobject_cast<QListWidget*>(editor)) {
        const QString text = index.data(Qt::DisplayRole).toString();
        // Row 0 is preselected when no item matches the shown text.
        int current = 0;
        for (int i = 0; i < list->count(); ++i) {
            if (list->item(i)->text() == text) {
                current = i;
                break;
            }
        }
        // Must come before the height is worked out, which reads the size of the current item.
        list->setCurrentRow(current);
        list->setMinimumWidth(list->sizeHintForColumn(0) + 25);
        const int h = list->count() * list->visualItemRect(list->currentItem()).height() + 6;
        int y = editor->y();
        // Shifts the list up when it would pass the lower edge. With a parent 200 high, y = 120
        // and five items of 20, h is 106 and 226 exceeds 199, so y becomes 87.
        if (parent && y + h > parent->height() - 1) {
            y = parent->height() - 1 - h - 6;
        }
        moveToHost(editor, y, h, true);
        return;
    }
    if (qobject_cast<MultiValueEditor*>(editor) || qobject_cast<TimeSigEditor*>(editor)) {
        const int h = editor->sizeHint().height();
        int y = editor->y();
        if (parent && y + h > parent->height() - 1) {
            y = parent->height() - 1 - h;
        }
        moveToHost(editor, y, h, false);
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void OperationsDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    const QVariant value = index.data(Qt::EditRole);
    if (value.type() != QVariant::StringList) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    if (auto list = qobject_cast<QListWidget*>(editor)) {
        // A plain list hands over the row number, not the text, so the model must read it as a
        // position in the list it supplied. The other two editors hand over their data().
        model->setData(index, list->currentRow(), Qt::EditRole);
    } else if (auto multi = qobject_cast<MultiValueEditor*>(editor)) {
        model->setData(index, multi->data(), Qt::EditRole);
    } else if (auto timeSig = qobject_cast<TimeSigEditor*>(editor)) {
        model->setData(index, timeSig->data(), Qt::EditRole);
    } else {
        QStyledItemDelegate::setModelData(editor, model, index);
    }
}

void OperationsDelegate::commitAndCloseEditor()
{
    // The signals are emitted by the editors themselves, so sender() is the editor. A direct call
    // has no sender and does nothing.
    auto editor = qobject_cast<QWidget*>(sender());
    if (!editor) {
        return;
    }
    // The commit must come first, as it reads the editor that the next signal gives up. The view
    // deletes it later, not at once, so its parent can still be asked for below.
    emit commitData(editor);
    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
    if (editor->parentWidget()) {
        editor->parentWidget()->setFocus(Qt::OtherFocusReason);
    }
}

}  // namespace Cv
