/*
 * Ties the six gap and margin editors of the text frame form to element properties, then lets the
 * base class wire them, so that loading, changing and resetting need no code here.
 */
#include "inspectortbox.h"

#include <QDoubleSpinBox>
#include <QToolButton>

#include "inspector/resetbutton.h"

namespace Cv {

InspectorTBox::InspectorTBox(QWidget* parent) : InspectorBase(parent)
{
    f.setupUi(addWidget());
    // Copies the form's pointers, so setupUi must already have filled them.
    itemList = {
        { Pid::TOP_GAP, 0, f.topGap, f.resetTopGap },
        { Pid::BOTTOM_GAP, 0, f.bottomGap, f.resetBottomGap },
        { Pid::LEFT_MARGIN, 0, f.leftMargin, f.resetLeftMargin },
        { Pid::RIGHT_MARGIN, 0, f.rightMargin, f.resetRightMargin },
        { Pid::TOP_MARGIN, 0, f.topMargin, f.resetTopMargin },
        { Pid::BOTTOM_MARGIN, 0, f.bottomMargin, f.resetBottomMargin },
    };
    panelList = { { f.title, f.panel } };
    mapSignals();
}

}  // namespace Cv
