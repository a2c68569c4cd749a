/*
 * Builds the arpeggio section, then ties its two rows to PLAY and TIME_STRETCH; mapSignals takes
 * the widget pointers, so setupUi must come first.
 */
#include "inspectorarpeggio.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QToolButton>

#include "inspector/resetbutton.h"

namespace Cv {

InspectorArpeggio::InspectorArpeggio(QWidget* parent) : InspectorElementBase(parent)
{
    a.setupUi(addWidget());
    mapSignals({ { Pid::PLAY, 0, a.playArpeggio, a.resetPlayArpeggio },
                 { Pid::TIME_STRETCH, 0, a.stretch, a.resetStretch } },
               { { a.title, a.panel } });
}

}  // namespace Cv
