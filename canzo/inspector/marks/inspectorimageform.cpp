/*
 * Creates the four rows of the image section and gives them their texts. Rows have fixed numbers,
 * 0 to 3, with the reset buttons in column 2, so inserting a row means renumbering those below it.
 * The texts come last, from retranslateUi, which needs all widgets to exist.
 */
#include "inspectorimageform.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QToolButton>
#include <QWidget>

#include "inspector/resetbutton.h"
#include "inspector/sizeselect.h"

namespace Cv {

void InspectorImageForm::setupUi(QWidget* form)
{
    // Comes first, because panel and gridLayout are used from the next line on.
    setupSection(form, "InspectorImage");
    autoscale = new QCheckBox(panel);
    autoscale->setObjectName("autoscale");
    resetAutoscale = reset("resetAutoscale");
    // The check box has its own text and takes the place of label and field, columns 0 and 1.
    gridLayout->addWidget(autoscale, 0, 0, 1, 2);
    gridLayout->addWidget(resetAutoscale, 0, 2);

    sizeLabel = new QLabel(panel);
    size = new SizeSelect(panel);
    size->setObjectName("size");
    // Ties the label to the size field, so that a mnemonic in a translated label text would move
    // the focus there.
    sizeLabel->setBuddy(size);
    resetSize = reset("resetSize");
    gridLayout->addWidget(sizeLabel, 1, 0);
    gridLayout->addWidget(size, 1, 1);
    gridLayout->addWidget(resetSize, 1, 2);

    sizeIsSpatium = new QCheckBox(panel);
    sizeIsSpatium->setObjectName("sizeIsSpatium");
    resetSizeIsSpatium = reset("resetSizeIsSpatium");
    gridLayout->addWidget(sizeIsSpatium, 2, 0, 1, 2);
    gridLayout->addWidget(resetSizeIsSpatium, 2, 2);

    lockAspectRatio = new QCheckBox(panel);
    lockAspectRatio->setObjectName("lockAspectRatio");
    resetLockAspectRatio = reset("resetLockAspectRatio");
    gridLayout->addWidget(lockAspectRatio, 3, 0, 1, 2);
    gridLayout->addWidget(resetLockAspectRatio, 3, 2);
    retranslateUi(form);
}

// May run again to refresh the texts, as it only sets properties of existing widgets.
void InspectorImageForm::retranslateUi(QWidget* form)
{
    auto tr = [](const char* text) { return QCoreApplication::translate("InspectorImage", text); };
    form->setAccessibleName(tr("Image Inspector"));
    title->setText(tr("Image"));
    autoscale->setText(tr("Scale to frame size"));
    resetAutoscale->setAccessibleName(tr("Reset 'Scale to frame size' value"));
    sizeLabel->setText(tr("Size:"));
    size->setAccessibleName(tr("Size"));
    resetSize->setAccessibleName(tr("Reset 'Size' values"));
    sizeIsSpatium->setText(tr("Size in staff space units"));
    sizeIsSpatium->setToolTip(tr("Distance between two lines on a standard 5-line staff"));
    resetSizeIsSpatium->setAccessibleName(tr("Reset 'Size in staff space units' value"));
    lockAspectRatio->setText(tr("Lock aspect ratio"));
    resetLockAspectRatio->setAccessibleName(tr("Reset 'Lock aspect ratio' value"));
}

}  // namespace Cv
