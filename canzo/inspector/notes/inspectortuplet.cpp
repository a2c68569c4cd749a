/*
 * Wires each tuplet property to the value widget and the reset button that edit it, with the
 * section's title and panel passed on beside them. The form makes the widgets and the base class
 * gets the finished table, so the constructor holds no editing logic.
 */
#include "inspectortuplet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QSpinBox>
#include <QToolButton>

#include "controls/fontstyleselect.h"
#include "inspector/resetbutton.h"

namespace Cv {

InspectorTuplet::InspectorTuplet(QWidget* parent) : InspectorElementBase(parent)
{
    // Has to come before the table below, which reads the form's widget pointers; they are null
    // until setupUi has run.
    t.setupUi(addWidget());
    mapSignals(
        {
            { Pid::FONT_FACE, 0, t.tupletFontFace, t.resetTupletFontFace },
            { Pid::FONT_SIZE, 0, t.tupletFontSize, t.resetTupletFontSize },
            { Pid::FONT_STYLE, 0, t.tupletFontStyle, t.resetTupletFontStyle },
            { Pid::DIRECTION, 0, t.direction, t.resetDirection },
            { Pid::NUMBER_TYPE, 0, t.numberType, t.resetNumberType },
            { Pid::BRACKET_TYPE, 0, t.bracketType, t.resetBracketType },
            { Pid::LINE_WIDTH, 0, t.lineWidth, t.resetLineWidth },
            { Pid::SIZE_SPATIUM_DEPENDENT, 0, t.spatiumDependent, t.resetSpatiumDependent },
        },
        { { t.title, t.panel } });
}

}  // namespace Cv
