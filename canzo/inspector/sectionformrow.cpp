/*
 * Adds labelled rows to a section through formRow.
 */
#include "sectionformrow.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QWidget>

#include "resetbutton.h"
#include "inspectorformrows.h"
#include "inspectorsectionform.h"

namespace Cv {

void addSectionRow(InspectorSectionForm& s, int r, QLabel*& label, QWidget* w, ResetButton** rb, const char* resetName)
{
    // Needs both rb and resetName: if either is null, no button is made, *rb keeps its value and
    // formRow is given null.
    ResetButton* reset = rb && resetName ? (*rb = s.reset(resetName)) : nullptr;
    label = formRow(s, r, w, reset);
}

QComboBox* sectionCombo(const InspectorSectionForm& s, const char* name)
{
    auto cb = new QComboBox(s.panel);
    cb->setObjectName(name);
    return cb;
}

}  // namespace Cv
