/*
 * Fills the section shell with a single row: label, spin box and reset button in columns 0 to 2.
 * setupUi creates the widgets and ends with retranslateUi, which only sets texts and so can run
 * again on the same widgets.
 */
#include "inspectorsegmentform.h"

#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QToolButton>
#include <QWidget>

#include "resetbutton.h"

namespace Cv {

void InspectorSegmentForm::setupUi(QWidget* form)
{
    // Must come first, as it creates the panel and gridLayout used below.
    setupSection(form, "InspectorSegment");
    leadingSpaceLabel = new QLabel(panel);
    leadingSpaceLabel->setObjectName("leadingSpaceLabel");
    leadingSpace = new QDoubleSpinBox(panel);
    leadingSpace->setObjectName("leadingSpace");
    // Negative values are valid. The box clamps to these limits, so 60 set from code becomes 50.
    leadingSpace->setRange(-10.0, 50.0);
    leadingSpace->setSingleStep(0.1);
    leadingSpaceLabel->setBuddy(leadingSpace);
    resetLeadingSpace = reset("resetLeadingSpace");
    gridLayout->addWidget(leadingSpaceLabel, 0, 0);
    gridLayout->addWidget(leadingSpace, 0, 1);
    gridLayout->addWidget(resetLeadingSpace, 0, 2);
    retranslateUi(form);
}

void InspectorSegmentForm::retranslateUi(QWidget* form)
{
    auto tr = [](const char* text) { return QCoreApplication::translate("InspectorSegment", text); };
    form->setAccessibleName(tr("Segment Inspector"));
    title->setText(tr("Segment"));
    leadingSpaceLabel->setText(tr("Leading space:"));
    leadingSpace->setSuffix(tr("sp"));
    leadingSpace->setAccessibleName(tr("Leading space"));
    resetLeadingSpace->setAccessibleName(tr("Reset 'Leading space' value"));
}

}  // namespace Cv
