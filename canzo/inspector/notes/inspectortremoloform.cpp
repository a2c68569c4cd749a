/*
 * Lays out a single row with label, style box and reset button, and fills in the texts afterwards.
 */
#include "inspectortremoloform.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QToolButton>
#include <QWidget>

#include "inspector/resetbutton.h"
#include "inspector/inspectorformrows.h"

namespace Cv {

void InspectorTremoloForm::setupUi(QWidget* form)
{
    setupSection(form, "InspectorTremolo");
    int row = 0;
    style = new QComboBox(panel);
    style->setObjectName("style");
    // Three empty rows without item data; the position 0 to 2 alone tells Default, Traditional and
    // Traditional (Alternate) apart.
    style->addItems({ QString(), QString(), QString() });
    resetStyle = reset("resetStyle");
    labelStyle = formRow(*this, row, style, resetStyle, "labelStyle");
    // Needs all of the above, since setItemText changes existing items and adds none.
    retranslateUi(form);
}

void InspectorTremoloForm::retranslateUi(QWidget* form)
{
    auto tr = [](const char* text) { return QCoreApplication::translate("InspectorTremolo", text); };
    form->setAccessibleName(tr("Tremolo Inspector"));
    title->setText(tr("Tremolo"));
    labelStyle->setText(tr("Style:"));
    style->setItemText(0, tr("Default"));
    style->setItemText(1, tr("Traditional"));
    style->setItemText(2, tr("Traditional (Alternate)"));
    style->setAccessibleName(tr("Style"));
    resetStyle->setAccessibleName(tr("Reset 'Stroke style' value"));
}

}  // namespace Cv
