/*
 * Turns focus that arrives by Tab into a request to go forward out of the view, and by Backtab
 * into one to go backward.
 */
#include "focuschainbreak.h"

#include <QFocusEvent>

namespace Cv {

FocusChainBreak::FocusChainBreak(QQuickItem* parent) : QQuickItem(parent)
{
    setActiveFocusOnTab(true);
    setFocus(true);
}

void FocusChainBreak::focusInEvent(QFocusEvent* event)
{
    QQuickItem::focusInEvent(event);
    if (event->reason() == Qt::TabFocusReason) {
        emit requestFocusTransfer(true);
    } else if (event->reason() == Qt::BacktabFocusReason) {
        emit requestFocusTransfer(false);
    }
}

}  // namespace Cv
