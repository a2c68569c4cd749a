/*
 * Turns off keyboard tracking for the spin boxes that exist at the time of the call.
 */
#include "committedvalues.h"

#include <QAbstractSpinBox>

namespace Cv {

void applyValuesWhenCommitted(QWidget* panel)
{
    // findChildren() leaves out the panel itself.
    if (auto box = qobject_cast<QAbstractSpinBox*>(panel)) {
        box->setKeyboardTracking(false);
    }
    for (QAbstractSpinBox* box : panel->findChildren<QAbstractSpinBox*>()) {
        box->setKeyboardTracking(false);
    }
}

}  // namespace Cv
