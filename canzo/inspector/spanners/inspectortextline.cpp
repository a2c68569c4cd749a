#include "inspectortextline.h"

#include <QCheckBox>
#include <QComboBox>
#include <QToolButton>

#include "inspector/resetbutton.h"

namespace Cv {

InspectorTextLine::InspectorTextLine(QWidget* parent) : InspectorTextLineBase(parent)
{
    f.setupUi(addWidget());
    populatePlacement(f.placement);
    mapSignals({ { Pid::PLACEMENT, 0, f.placement, f.resetPlacement },
                 { Pid::SYSTEM_FLAG, 0, f.systemTextLine, nullptr } },
               { { f.title, f.panel } });
}

}  // namespace Cv
