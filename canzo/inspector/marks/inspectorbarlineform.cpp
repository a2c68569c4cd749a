/*
 * Builds the bar line section: the style, three span rows, the button for the staff default and
 * two lines of preset buttons. The style box is left empty, and retranslateUi gives it only an
 * accessible name; InspectorBarLine fills it from the bar line table after setupUi. The buttons
 * are not connected here either, so this form holds layout and text while the panel holds the
 * behaviour.
 */
#include "inspectorbarlineform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QWidget>

#include "inspector/resetbutton.h"
#include "inspector/inspectorformrows.h"

namespace Cv {

void InspectorBarLineForm::setupUi(QWidget* form)
{
    setupSection(form, "InspectorBarLine");
    int row = 0;
    type = new QComboBox(panel);
    type->setObjectName("type");
    resetType = reset("resetType");
    typeLabel = formRow(*this, row, type, resetType);
    span = formCheck(panel, "span");
    resetSpan = reset("resetSpan");
    formCheckRow(*this, row, span, resetSpan);
    // The range has room for the starts the presets write, from -2 to 2.
    spanFrom = formSpin(panel, "spanFrom", -4, 99);
    spanFrom->setValue(0);
    resetSpanFrom = reset("resetSpanFrom");
    spanFromLabel = formRow(*this, row, spanFrom, resetSpanFrom);
    // Reaches further below zero than spanFrom, as the presets write ends such as -7, and the
    // short ones go lower on staves with few lines: 2 * 1 - 12 = -10 for one line.
    spanTo = formSpin(panel, "spanTo", -99, 99);
    resetSpanTo = reset("resetSpanTo");
    spanToLabel = formRow(*this, row, spanTo, resetSpanTo);

    auto button = [&](const char* name) {
        auto b = new QPushButton(panel);
        b->setObjectName(name);
        return b;
    };
    setAsStaffDefault = button("setAsStaffDefault");
    gridLayout->addWidget(setAsStaffDefault, row++, 0, 1, 3);
    presetsLabel = new QLabel(panel);
    presetsLabel->setObjectName("presetsLabel");
    gridLayout->addWidget(presetsLabel, row++, 0, 1, 3);
    // The nested layout lets three buttons share one row without being bound to the grid's column
    // widths. addLayout then hands it over to the grid.
    auto line1 = new QHBoxLayout;
    line1->setSpacing(3);
    presetDefault = button("presetDefault");
    presetTick1 = button("presetTick1");
    presetTick2 = button("presetTick2");
    for (QPushButton* b : { presetDefault, presetTick1, presetTick2 }) {
        line1->addWidget(b);
    }
    gridLayout->addLayout(line1, row++, 0, 1, 3);
    auto line2 = new QHBoxLayout;
    line2->setSpacing(3);
    presetShort1 = button("presetShort1");
    presetShort2 = button("presetShort2");
    line2->addWidget(presetShort1);
    line2->addWidget(presetShort2);
    gridLayout->addLayout(line2, row++, 0, 1, 3);

    // setTabOrder puts its second widget after its first, so these pairs form a chain and must run
    // in this order. A control added to the section needs a link here, or Tab may reach it out of
    // place. The reset buttons are not part of the chain.
    QWidget::setTabOrder(title, type);
    QWidget::setTabOrder(type, span);
    QWidget::setTabOrder(span, spanFrom);
    QWidget::setTabOrder(spanFrom, spanTo);
    QWidget::setTabOrder(spanTo, setAsStaffDefault);
    QWidget::setTabOrder(setAsStaffDefault, presetDefault);
    QWidget::setTabOrder(presetDefault, presetTick1);
    QWidget::setTabOrder(presetTick1, presetTick2);
    QWidget::setTabOrder(presetTick2, presetShort1);
    QWidget::setTabOrder(presetShort1, presetShort2);
    // Runs once all widgets exist, because it dereferences them to set their text.
    retranslateUi(form);
}

void InspectorBarLineForm::retranslateUi(QWidget* form)
{
    auto tr = [](const char* text) { return QCoreApplication::translate("InspectorBarLine", text); };
    form->setAccessibleName(tr("Barline Inspector"));
    title->setText(tr("Barline"));
    typeLabel->setText(tr("Style:"));
    type->setAccessibleName(tr("Style"));
    resetType->setAccessibleName(tr("Reset 'Style' value"));
    span->setText(tr("Span to next staff"));
    resetSpan->setAccessibleName(tr("Reset 'Span to next staff' value"));
    spanFromLabel->setText(tr("Span from:"));
    spanFrom->setAccessibleName(tr("Span from"));
    resetSpanFrom->setAccessibleName(tr("Reset 'Span from' value"));
    spanToLabel->setText(tr("Span to:"));
    spanTo->setAccessibleName(tr("Span to"));
    resetSpanTo->setAccessibleName(tr("Reset 'Span to' value"));
    setAsStaffDefault->setText(tr("Set as staff default"));
    presetsLabel->setText(tr("Span presets:"));
    presetDefault->setText(tr("Default"));
    presetTick1->setText(tr("Tick 1"));
    presetTick2->setText(tr("Tick 2"));
    presetShort1->setText(tr("Short 1"));
    presetShort2->setText(tr("Short 2"));
}

}  // namespace Cv
