#include "inspectorhbox.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QToolButton>

#include "inspector/resetbutton.h"

namespace Cv {

// a horizontal frame keeps its left and right gaps in the top and bottom gap properties
InspectorHBox::InspectorHBox(QWidget* parent) : InspectorBase(parent)
{
    f.setupUi(addWidget());
    itemList = {
        { Pid::TOP_GAP, 0, f.leftGap, f.resetLeftGap },
        { Pid::BOTTOM_GAP, 0, f.rightGap, f.resetRightGap },
        { Pid::WIDTH, 0, f.width, nullptr },
        { Pid::CREATE_SYSTEM_HEADER, 0, f.createSystemHeader, f.resetCreateSystemHeader },
    };
    panelList = { { f.title, f.panel } };
    mapSignals();
}

}  // namespace Cv
