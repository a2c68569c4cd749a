/*
 * Builds the line section, with one setting in each grid row from 0 to 6: visibility, diagonal,
 * color, thickness, style and the two dash lengths. Two local helpers in setupUi make the labelled
 * rows and the spin boxes, and a reset button in column 2 ends each row. No signals are connected
 * here, so reacting to edits is left to the code that holds the form.
 */
#include "inspectorlineform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QToolButton>
#include <QWidget>

#include "colorlabel.h"
#include "inspector/resetbutton.h"

namespace Cv {

void InspectorLineForm::setupUi(QWidget* form)
{
    setupSection(form, "InspectorLine");

    // Needs panel and gridLayout, so it can be used only after setupSection. The widget must exist
    // before the call, because it becomes the label's buddy; the label itself comes back through
    // the reference.
    auto labelled = [this](QLabel*& label, const char* labelName, QWidget* w, int row) {
        label = new QLabel(panel);
        label->setObjectName(labelName);
        label->setBuddy(w);
        gridLayout->addWidget(label, row, 0);
        gridLayout->addWidget(w, row, 1);
    };
    auto spin = [this](const char* name, double min, double max, double step) {
        auto sb = new QDoubleSpinBox(panel);
        sb->setObjectName(name);
        sb->setRange(min, max);
        sb->setSingleStep(step);
        sb->setDecimals(2);
        return sb;
    };

    lineVisible = new QCheckBox(panel);
    lineVisible->setObjectName("lineVisible");
    // The check box carries its own text, so it takes the label and editor columns and needs no
    // labelled call.
    gridLayout->addWidget(lineVisible, 0, 0, 1, 2);
    resetLineVisible = reset("resetLineVisible");
    gridLayout->addWidget(resetLineVisible, 0, 2);

    diagonal = new QCheckBox(panel);
    diagonal->setObjectName("diagonal");
    gridLayout->addWidget(diagonal, 1, 0, 1, 2);
    resetDiagonal = reset("resetDiagonal");
    gridLayout->addWidget(resetDiagonal, 1, 2);

    lineColor = new Rir::ColorLabel(panel);
    lineColor->setObjectName("lineColor");
    labelled(lineColorLabel, "lineColorLabel", lineColor, 2);
    resetLineColor = reset("resetLineColor");
    gridLayout->addWidget(resetLineColor, 2, 2);

    // Zero can be entered as a thickness, unlike the dash lengths below, whose ranges start above
    // it.
    lineWidth = spin("lineWidth", 0.0, 99.99, 0.1);
    labelled(lineWidthLabel, "lineWidthLabel", lineWidth, 3);
    resetLineWidth = reset("resetLineWidth");
    gridLayout->addWidget(resetLineWidth, 3, 2);

    lineStyle = new QComboBox(panel);
    lineStyle->setObjectName("lineStyle");
    // Six empty items for the names that retranslateUi sets at 0 to 5. With fewer, setItemText
    // would ignore the missing index and that style could not be chosen.
    for (int i = 0; i < 6; ++i) {
        lineStyle->addItem(QString());
    }
    labelled(lineStyleLabel, "lineStyleLabel", lineStyle, 4);
    resetLineStyle = reset("resetLineStyle");
    gridLayout->addWidget(resetLineStyle, 4, 2);

    // The lower bound keeps the length above zero: a step up from 0.25 gives 0.50, while a step
    // down from 0.25 stops at 0.01.
    dashLineLength = spin("dashLineLength", 0.01, 20.0, 0.25);
    labelled(dashLineLengthLabel, "dashLineLengthLabel", dashLineLength, 5);
    resetDashLineLength = reset("resetDashLineLength");
    gridLayout->addWidget(resetDashLineLength, 5, 2);

    // A gap below 1.0 cannot be shown: setting 0.5 gives 1.00, so value() may differ from what was
    // set.
    dashGapLength = spin("dashGapLength", 1.0, 20.0, 1.0);
    labelled(dashGapLengthLabel, "dashGapLengthLabel", dashGapLength, 6);
    resetDashGapLength = reset("resetDashGapLength");
    gridLayout->addWidget(resetDashGapLength, 6, 2);

    // The links form one chain, each starting where the last one ended; a new row has to be put
    // between its two neighbours.
    QWidget::setTabOrder(title, lineVisible);
    QWidget::setTabOrder(lineVisible, diagonal);
    QWidget::setTabOrder(diagonal, lineWidth);
    QWidget::setTabOrder(lineWidth, lineStyle);
    QWidget::setTabOrder(lineStyle, dashLineLength);
    QWidget::setTabOrder(dashLineLength, dashGapLength);

    // Must follow the creation of every widget and combo item, since it writes to them through the
    // pointers.
    retranslateUi(form);
}

void InspectorLineForm::retranslateUi(QWidget* form)
{
    // The strings are looked up under the name also given to setupSection; one not found there is
    // shown in its source wording.
    auto tr = [](const char* text) { return QCoreApplication::translate("InspectorLine", text); };
    form->setAccessibleName(tr("Line Inspector"));
    title->setText(tr("Line"));
    lineVisible->setText(tr("Line visible"));
    resetLineVisible->setAccessibleName(tr("Reset 'Line visible' value"));
    diagonal->setText(tr("Allow diagonal"));
    resetDiagonal->setAccessibleName(tr("Reset 'Allow diagonal' value"));
    lineColorLabel->setText(tr("Line color:"));
    lineColor->setAccessibleName(tr("Line color"));
    resetLineColor->setAccessibleName(tr("Reset 'Color' values"));
    lineWidthLabel->setText(tr("Line thickness:"));
    // Shown after the number but not part of value(). The dash lengths below are given no suffix.
    lineWidth->setSuffix(tr("sp"));
    lineWidth->setAccessibleName(tr("Line thickness"));
    resetLineWidth->setAccessibleName(tr("Reset 'Line thickness' value"));
    lineStyleLabel->setText(tr("Line style:"));
    // Names go to the items by position, and the items hold no user data. Moving a name to another
    // index would therefore change the style it stands for.
    lineStyle->setItemText(0, tr("Continuous"));
    lineStyle->setItemText(1, tr("Dashed"));
    lineStyle->setItemText(2, tr("Dotted"));
    lineStyle->setItemText(3, tr("Dash-dotted"));
    lineStyle->setItemText(4, tr("Dash-dot-dotted"));
    lineStyle->setItemText(5, tr("Custom dashed"));
    lineStyle->setAccessibleName(tr("Line style"));
    resetLineStyle->setAccessibleName(tr("Reset 'Line style' value"));
    dashLineLengthLabel->setText(tr("Dash line length:"));
    dashLineLength->setAccessibleName(tr("Dash line length"));
    resetDashLineLength->setAccessibleName(tr("Reset 'Dash line length' value"));
    dashGapLengthLabel->setText(tr("Dash gap width:"));
    dashGapLength->setAccessibleName(tr("Dash gap width"));
    resetDashGapLength->setAccessibleName(tr("Reset 'Dash gap width' value"));
}

}  // namespace Cv
