#include "ui_sectionrow.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QWidget>

#include "resetbutton.h"
#include "ui_inspectorsection.h"

namespace Cv {

void addSectionRow(Ui_InspectorSection& s, int r, QLabel*& label, QWidget* w, ResetButton** rb, const char* resetName)
{
    label = new QLabel(s.panel);
    label->setBuddy(w);
    s.gridLayout->addWidget(label, r, 0);
    s.gridLayout->addWidget(w, r, 1);
    if (rb && resetName) {
        *rb = s.reset(resetName);
        s.gridLayout->addWidget(*rb, r, 2);
    }
}

QComboBox* sectionCombo(const Ui_InspectorSection& s, const char* name)
{
    auto cb = new QComboBox(s.panel);
    cb->setObjectName(name);
    return cb;
}

}  // namespace Cv
