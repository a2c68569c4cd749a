/*
 * Builds the position and size section in code: setupUi creates the two editors in the inherited
 * panel, puts labels in column 0 and editors in column 1, and leaves the wording of these rows to
 * retranslateUi, which can run again after a language change without rebuilding a widget.
 */
#include "inspectorlassoform.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QToolButton>
#include <QWidget>

#include "inspector/offsetselect.h"
#include "inspector/sizeselect.h"

namespace Cv {

void InspectorLassoForm::setupUi(QWidget* form)
{
    setupSection(form, "InspectorLasso");
    posLabel = new QLabel(panel);
    pos = new OffsetSelect(panel);
    pos->setObjectName("pos");
    // Qt hands the focus of a label's shortcut to its buddy and links the two for assistive tools.
    posLabel->setBuddy(pos);
    sizeLabel = new QLabel(panel);
    size = new SizeSelect(panel);
    size->setObjectName("size");
    sizeLabel->setBuddy(size);
    gridLayout->addWidget(posLabel, 0, 0);
    gridLayout->addWidget(pos, 0, 1);
    gridLayout->addWidget(sizeLabel, 1, 0);
    gridLayout->addWidget(size, 1, 1);
    // Comes last because it dereferences the widgets made above, which are null until then.
    retranslateUi(form);
}

void InspectorLassoForm::retranslateUi(QWidget* form)
{
    auto tr = [](const char* text) { return QCoreApplication::translate("InspectorLasso", text); };
    form->setAccessibleName(tr("Lasso Inspector"));
    title->setText(tr("Image Capture"));
    posLabel->setText(tr("Position:"));
    pos->setAccessibleName(tr("Position"));
    sizeLabel->setText(tr("Size:"));
    size->setAccessibleName(tr("Size"));
}

}  // namespace Cv
