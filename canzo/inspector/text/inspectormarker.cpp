/*
 * Ties the type box and the label edit of the marker section to element properties, both without a
 * reset button.
 */
#include "inspectormarker.h"

#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

namespace Cv {

InspectorMarker::InspectorMarker(QWidget* parent) : InspectorTextBase(parent)
{
    m.setupUi(addWidget());
    mapSignals({ { Pid::MARKER_TYPE, 0, m.markerType, nullptr }, { Pid::LABEL, 0, m.jumpLabel, nullptr } },
               { { m.title, m.panel } });
}

}  // namespace Cv
