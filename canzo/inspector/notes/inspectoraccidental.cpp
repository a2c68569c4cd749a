/*
 * Ties the size and bracket rows of the form to their properties, once setupUi has created the
 * widgets that mapSignals takes.
 */
#include "inspectoraccidental.h"

#include <QCheckBox>
#include <QComboBox>
#include <QToolButton>

#include "inspector/resetbutton.h"

namespace Cv {

InspectorAccidental::InspectorAccidental(QWidget* parent) : InspectorElementBase(parent)
{
    a.setupUi(addWidget());
    a.bracket->clear();
    // The number is the value kept with the entry, here equal to its index.
    a.bracket->addItem(tr("None", "no accidental bracket type"), 0);
    a.bracket->addItem(tr("Parenthesis"), 1);
    a.bracket->addItem(tr("Bracket"), 2);
    a.bracket->addItem(tr("Brace"), 3);
    mapSignals({ { Pid::SMALL, 0, a.small, a.resetSmall },
                 { Pid::ACCIDENTAL_BRACKET, 0, a.bracket, a.resetBracket } },
               { { a.title, a.panel } });
}

}  // namespace Cv
