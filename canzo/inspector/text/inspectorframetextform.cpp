/*
 * Builds a section with one labelled combo box for the text style and sets its texts. The box is
 * left without items, so whoever uses the form has to fill it.
 */
#include "inspectorframetextform.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QToolButton>
#include <QWidget>

namespace Cv {

void InspectorFrameTextForm::setupUi(QWidget* form)
{
    setupSection(form, "InspectorFrameText");
    styleLabel = new QLabel(panel);
    styleLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    style = new QComboBox(panel);
    style->setObjectName("style");
    styleLabel->setBuddy(style);
    gridLayout->addWidget(styleLabel, 0, 0);
    gridLayout->addWidget(style, 0, 1);
    // Comes last, as it needs the label and box created above.
    retranslateUi(form);
}

// Renews the label and accessible names only, leaving the style box's items alone.
void InspectorFrameTextForm::retranslateUi(QWidget* form)
{
    auto tr = [](const char* text) { return QCoreApplication::translate("InspectorFrameText", text); };
    form->setAccessibleName(tr("Frame Text Inspector"));
    title->setText(tr("Frame Text"));
    styleLabel->setText(tr("Style:"));
    style->setAccessibleName(tr("Style"));
}

}  // namespace Cv
