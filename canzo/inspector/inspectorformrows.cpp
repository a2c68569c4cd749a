/*
 * Creates value widgets and places them on a form's three-column grid. The row builders take the
 * row counter by reference and advance it by one, so a form gets its layout from the order of its
 * calls.
 */
#include "inspectorformrows.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>

#include "resetbutton.h"
#include "inspectorsectionform.h"

namespace Cv {

QDoubleSpinBox* formDoubleSpin(QWidget* parent, const char* name, double min, double max, double step)
{
    auto sb = new QDoubleSpinBox(parent);
    sb->setObjectName(name);
    sb->setRange(min, max);
    sb->setSingleStep(step);
    return sb;
}

QSpinBox* formSpin(QWidget* parent, const char* name, int min, int max)
{
    auto sb = new QSpinBox(parent);
    sb->setObjectName(name);
    sb->setRange(min, max);
    return sb;
}

QCheckBox* formCheck(QWidget* parent, const char* name)
{
    auto cb = new QCheckBox(parent);
    cb->setObjectName(name);
    return cb;
}

// The label comes back without text, which is left to the caller. Starting with row 4, the widgets
// land in row 4 and the caller's counter reads 5 afterwards.
QLabel* formRow(InspectorSectionForm& s, int& row, QWidget* w, ResetButton* r, const char* labelName)
{
    auto label = new QLabel(s.panel);
    if (labelName) {
        label->setObjectName(labelName);
    }
    label->setBuddy(w);
    s.gridLayout->addWidget(label, row, 0);
    s.gridLayout->addWidget(w, row, 1);
    if (r) {
        s.gridLayout->addWidget(r, row, 2);
    }
    ++row;
    return label;
}

void formCheckRow(InspectorSectionForm& s, int& row, QCheckBox* cb, ResetButton* r, int span)
{
    // With a reset button the span has to stay at 2 or less, as a span of 3 would also cover the
    // button's cell.
    s.gridLayout->addWidget(cb, row, 0, 1, span);
    if (r) {
        s.gridLayout->addWidget(r, row, 2);
    }
    ++row;
}

QFrame* formLine(InspectorSectionForm& s, int& row, const char* name)
{
    auto line = new QFrame(s.panel);
    line->setObjectName(name);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    s.gridLayout->addWidget(line, row++, 0, 1, 3);
    return line;
}

}  // namespace Cv
