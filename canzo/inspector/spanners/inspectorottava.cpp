#include "inspectorottava.h"

#include <QCheckBox>
#include <QComboBox>
#include <QToolButton>

#include "inspector/resetbutton.h"

namespace Cv {

InspectorOttava::InspectorOttava(QWidget* parent) : InspectorTextLineBase(parent)
{
    f.setupUi(addWidget());
    populatePlacement(f.placement);
    mapSignals({ { Pid::OTTAVA_TYPE, 0, f.ottavaType, nullptr },
                 { Pid::PLACEMENT, 0, f.placement, f.resetPlacement },
                 { Pid::NUMBERS_ONLY, 0, f.numbersOnly, f.resetNumbersOnly } },
               { { f.title, f.panel } });
}

}  // namespace Cv
