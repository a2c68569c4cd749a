/*
 * Swallows wheel events sent to unfocused widgets by returning true, which stops them before the
 * widget's own handler.
 */
#include "inspectorscrollpreventer.h"

#include <QEvent>
#include <QWidget>

namespace Cv {

bool InspectorScrollPreventer::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Wheel && watched->isWidgetType() && !static_cast<QWidget*>(watched)->hasFocus()) {
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace Cv
