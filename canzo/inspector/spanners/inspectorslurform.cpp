#include "inspectorslurform.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QToolButton>
#include <QWidget>

#include "inspector/resetbutton.h"
#include "inspector/inspectorformrows.h"

namespace Cv {

void InspectorSlurForm::setupUi(QWidget* form)
{
    setupSection(form, "InspectorSlur");
    int row = 0;

    lineType = new QComboBox(panel);
    lineType->setObjectName("lineType");
    for (int i = 0; i < 4; ++i) {
        lineType->addItem(QString());
    }
    resetLineType = reset("resetLineType");
    lineTypeLabel = formRow(*this, row, lineType, resetLineType);

    slurDirection = new QComboBox(panel);
    slurDirection->setObjectName("slurDirection");
    for (int i = 0; i < 3; ++i) {
        slurDirection->addItem(QString());
    }
    resetSlurDirection = reset("resetSlurDirection");
    slurDirectionLabel = formRow(*this, row, slurDirection, resetSlurDirection);

    QWidget::setTabOrder(title, lineType);
    QWidget::setTabOrder(lineType, slurDirection);
    retranslateUi(form);
}

void InspectorSlurForm::retranslateUi(QWidget* form)
{
    auto tr = [](const char* text) { return QCoreApplication::translate("InspectorSlur", text); };
    form->setAccessibleName(tr("Slur/Tie Inspector"));
    title->setText(tr("Slur/Tie"));
    lineTypeLabel->setText(tr("Line type:"));
    lineType->setItemText(0, tr("Continuous"));
    lineType->setItemText(1, tr("Dotted"));
    lineType->setItemText(2, tr("Dashed"));
    lineType->setItemText(3, tr("Wide Dashed"));
    lineType->setAccessibleName(tr("Line type"));
    resetLineType->setAccessibleName(tr("Reset 'Line type' value"));
    slurDirectionLabel->setText(tr("Direction:"));
    slurDirection->setItemText(0, tr("Auto"));
    slurDirection->setItemText(1, tr("Up"));
    slurDirection->setItemText(2, tr("Down"));
    slurDirection->setAccessibleName(tr("Direction"));
    resetSlurDirection->setAccessibleName(tr("Reset 'Direction' value"));
}

}  // namespace Cv
