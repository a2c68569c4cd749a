#include "inspectorpedal.h"

#include <QComboBox>
#include <QToolButton>

#include "inspector/resetbutton.h"

namespace Cv {

InspectorPedal::InspectorPedal(QWidget* parent) : InspectorTextLineBase(parent)
{
    f.setupUi(addWidget());
    populatePlacement(f.placement);
    mapSignals({ { Pid::PLACEMENT, 0, f.placement, f.resetPlacement } }, { { f.title, f.panel } });
}

}  // namespace Cv
