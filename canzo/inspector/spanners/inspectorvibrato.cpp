/*
 * Builds the vibrato form in a new section of the panel and binds its three value widgets, each
 * with a reset button, to element properties.
 */
#include "inspectorvibrato.h"

#include <QCheckBox>
#include <QComboBox>
#include <QToolButton>

#include "inspector/resetbutton.h"

namespace Cv {

InspectorVibrato::InspectorVibrato(QWidget* parent) : InspectorElementBase(parent)
{
    f.setupUi(addWidget());
    // Needs the box that setupUi has just made.
    populatePlacement(f.placement);
    mapSignals({ { Pid::VIBRATO_TYPE, 0, f.vibratoType, f.resetVibratoType },
                 { Pid::PLACEMENT, 0, f.placement, f.resetPlacement },
                 { Pid::PLAY, 0, f.playArticulation, f.resetPlayArticulation } },
               { { f.title, f.panel } });
}

}  // namespace Cv
