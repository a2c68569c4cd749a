/*
 * Builds three rows, for offset, for size with the stem switch, and for stem direction, and gives
 * them their texts. setupUi places the widgets in the section's grid and calls retranslateUi last,
 * when all of them exist. The grid rows are fixed numbers, unlike in the beam form, so a new row
 * in between means renumbering those below it.
 */
#include "inspectorchordform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QWidget>

#include "inspector/offsetselect.h"
#include "inspector/resetbutton.h"

namespace Cv {

void InspectorChordForm::setupUi(QWidget* form)
{
    setupSection(form, "InspectorChord");

    offsetLabel = new QLabel(panel);
    offsetLabel->setObjectName("offsetLabel");
    offset = new OffsetSelect(panel);
    offset->setObjectName("offset");
    offsetLabel->setBuddy(offset);
    resetOffset = reset("resetOffset");
    gridLayout->addWidget(offsetLabel, 0, 0);
    gridLayout->addWidget(offset, 0, 1);
    gridLayout->addWidget(resetOffset, 0, 2);

    // Made without a parent; addLayout below hands it to the grid, which then owns it.
    smallLine = new QHBoxLayout;
    small = new QCheckBox(panel);
    small->setObjectName("small");
    resetSmall = reset("resetSmall");
    resetSmall->setMaximumWidth(18);
    stemless = new QCheckBox(panel);
    stemless->setObjectName("stemless");
    smallLine->addWidget(small);
    smallLine->addWidget(resetSmall);
    // The stretch takes the spare width, so small and its reset button stay at the left and
    // stemless at the right.
    smallLine->addStretch();
    smallLine->addWidget(stemless);
    gridLayout->addLayout(smallLine, 1, 0, 1, 2);
    // Kept outside smallLine, which spans columns 0 and 1, so that this button lines up with those
    // of the other rows.
    resetStemless = reset("resetStemless");
    gridLayout->addWidget(resetStemless, 1, 2);

    stemDirectionLabel = new QLabel(panel);
    stemDirectionLabel->setObjectName("stemDirectionLabel");
    stemDirection = new QComboBox(panel);
    stemDirection->setObjectName("stemDirection");
    // The data 0 to 2 stay with the entries when retranslateUi replaces their empty texts.
    stemDirection->addItem(QString(), 0);
    stemDirection->addItem(QString(), 1);
    stemDirection->addItem(QString(), 2);
    stemDirectionLabel->setBuddy(stemDirection);
    resetStemDirection = reset("resetStemDirection");
    gridLayout->addWidget(stemDirectionLabel, 2, 0);
    gridLayout->addWidget(stemDirection, 2, 1);
    gridLayout->addWidget(resetStemDirection, 2, 2);

    retranslateUi(form);
}

void InspectorChordForm::retranslateUi(QWidget* form)
{
    auto tr = [](const char* text) { return QCoreApplication::translate("InspectorChord", text); };
    form->setAccessibleName(tr("Chord Inspector"));
    title->setText(tr("Chord"));
    offsetLabel->setText(tr("Offset:"));
    offset->setAccessibleName(tr("Offset"));
    resetOffset->setAccessibleName(tr("Reset 'Offset' values"));
    small->setText(tr("Small"));
    resetSmall->setAccessibleName(tr("Reset 'Small' value"));
    stemless->setText(tr("Stemless"));
    resetStemless->setAccessibleName(tr("Reset 'Stemless' value"));
    stemDirectionLabel->setText(tr("Stem direction:"));
    stemDirection->setItemText(0, tr("Auto"));
    stemDirection->setItemText(1, tr("Up"));
    stemDirection->setItemText(2, tr("Down"));
    stemDirection->setAccessibleName(tr("Stem direction"));
    resetStemDirection->setAccessibleName(tr("Reset 'Stem direction' value"));
}

}  // namespace Cv
