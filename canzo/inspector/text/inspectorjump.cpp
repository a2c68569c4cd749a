/*
 * Ties the fields of the jump section to element properties. setupUi has to run first, because the
 * rows take widget pointers that are null before it.
 */
#include "inspectorjump.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QToolButton>

#include "inspector/resetbutton.h"

namespace Cv {

InspectorJump::InspectorJump(QWidget* parent) : InspectorTextBase(parent)
{
    j.setupUi(addWidget());
    // A null last entry means the row has no reset button; only PLAY_REPEATS brings one.
    mapSignals(
        {
            { Pid::JUMP_TO, 0, j.jumpTo, nullptr },
            { Pid::PLAY_UNTIL, 0, j.playUntil, nullptr },
            { Pid::CONTINUE_AT, 0, j.continueAt, nullptr },
            { Pid::PLAY_REPEATS, 0, j.playRepeats, j.resetPlayRepeats },
        },
        { { j.title, j.panel } });
}

}  // namespace Cv
