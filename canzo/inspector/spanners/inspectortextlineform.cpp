/*
 * Adds a system text line check box to the placement section that the base class builds, then sets
 * the texts of both.
 */
#include "inspectortextlineform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QToolButton>
#include <QWidget>

namespace Cv {

void InspectorTextLineForm::setupUi(QWidget* form)
{
    setupPlacement(form, "InspectorTextLine");
    systemTextLine = new QCheckBox(panel);
    systemTextLine->setObjectName("systemTextLine");
    // Takes row 1, spanning two columns, in the grid that setupPlacement must already have created
    // along with the panel.
    gridLayout->addWidget(systemTextLine, 1, 0, 1, 2);
    QWidget::setTabOrder(placement, systemTextLine);
    retranslateUi(form);
}

void InspectorTextLineForm::retranslateUi(QWidget* form)
{
    // QT_TRANSLATE_NOOP only marks the literals for extraction and passes them on untranslated.
    retranslatePlacement(form, "InspectorTextLine", QT_TRANSLATE_NOOP("InspectorTextLine", "Text Line"),
                         QT_TRANSLATE_NOOP("InspectorTextLine", "Text Line Inspector"));
    systemTextLine->setText(QCoreApplication::translate("InspectorTextLine", "System Text Line"));
}

}  // namespace Cv
