/*
 * Gives a tool button keyboard use: Tab focus shows as a colour effect, and Return or Enter clicks
 * it.
 */
#include "accessibletoolbutton.h"

#include <QAction>
#include <QFocusEvent>
#include <QGraphicsColorizeEffect>
#include <QKeyEvent>

namespace Cv {

AccessibleToolButton::AccessibleToolButton(QWidget* parent, QAction* action)
    : QToolButton(parent)
{
    // The name and description are copied once here; without an action they stay unset.
    if (action) {
        setDefaultAction(action);
        setAccessibleName(action->text());
        setAccessibleDescription(action->toolTip());
    }
    setFocusPolicy(Qt::TabFocus);
}

void AccessibleToolButton::focusInEvent(QFocusEvent* e)
{
    if (e->reason() == Qt::TabFocusReason || e->reason() == Qt::BacktabFocusReason) {
        // The button owns the effect, and setting null on focus out deletes it. Focus gained by
        // other means gets no mark.
        setGraphicsEffect(new QGraphicsColorizeEffect);
    }
    QToolButton::focusInEvent(e);
}

void AccessibleToolButton::focusOutEvent(QFocusEvent* e)
{
    setGraphicsEffect(nullptr);
    QToolButton::focusOutEvent(e);
}

void AccessibleToolButton::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // Shows the button pressed for 100 ms before the click.
        animateClick(100);
        return;
    }
    QToolButton::keyPressEvent(e);
}

}  // namespace Cv
