/*
 * Builds rows of a section from a label, an editor and an optional reset button.
 */
#include "ui_sectionrow.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QWidget>

#include "resetbutton.h"
#include "ui_inspectorrows.h"
#include "ui_inspectorsection.h"

namespace Cv {

void addSectionRow(Ui_InspectorSection& s, int r, QLabel*& label, QWidget* w, ResetButton** rb, const char* resetName)
{
    // Without both rb and resetName no button is made: formRow gets null and a pointer behind rb
    // keeps its value.
    ResetButton* reset = rb && resetName ? (*rb = s.reset(resetName)) : nullptr;
    label = formRow(s, r, w, reset);
}

QComboBox* sectionCombo(const Ui_InspectorSection& s, const char* name)
{
    auto cb = new QComboBox(s.panel);
    cb->setObjectName(name);
    return cb;
}

}  // namespace Cv
