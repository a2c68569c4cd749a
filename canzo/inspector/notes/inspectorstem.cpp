/*
 * Builds the stem section and binds its three rows, all at level 0, so thickness, length change
 * and direction belong to the selected stem itself.
 */
#include "inspectorstem.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QToolButton>

#include "inspector/resetbutton.h"

namespace Cv {

InspectorStem::InspectorStem(QWidget* parent) : InspectorElementBase(parent)
{
    s.setupUi(addWidget());
    mapSignals({ { Pid::LINE_WIDTH, 0, s.lineWidth, s.resetLineWidth },
                 { Pid::USER_LEN, 0, s.userLength, s.resetUserLength },
                 { Pid::STEM_DIRECTION, 0, s.stemDirection, s.resetStemDirection } },
               { { s.title, s.panel } });
}

}  // namespace Cv
