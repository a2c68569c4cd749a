/*
 * Builds the element section as a four-column grid. setupUi() first has the inherited setup
 * prepare the panel, then creates rows 0 to 4, fixes the tab order and ends with retranslateUi()
 * for the texts. No values are loaded or bound to properties here; the widgets are public so that
 * a panel can do that.
 */
#include "inspectorelementform.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include "colorlabel.h"
#include "offsetselect.h"
#include "resetbutton.h"

namespace Cv {

void InspectorElementForm::setupUi(QWidget* form)
{
    // The panel, gridLayout and title used below are not created in this function, so this call
    // has to stay first.
    setupSection(form, "InspectorElement");

    horizontalLayout = new QHBoxLayout;
    visible = new QCheckBox(panel);
    visible->setObjectName("visible");
    visible->setFocusPolicy(Qt::TabFocus);
    // This button sits inside the nested row layout, since column 3 of row 0 goes to the colour's
    // reset button.
    resetVisible = reset("resetVisible");
    label = new QLabel(panel);
    label->setObjectName("label");
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    color = new Rir::ColorLabel(panel);
    color->setObjectName("color");
    label->setBuddy(color);
    horizontalLayout->addWidget(visible);
    horizontalLayout->addWidget(resetVisible);
    horizontalLayout->addStretch();
    horizontalLayout->addWidget(label);
    horizontalLayout->addWidget(color);
    gridLayout->addLayout(horizontalLayout, 0, 0, 1, 3);
    resetColor = reset("resetColor");
    gridLayout->addWidget(resetColor, 0, 3);

    autoplace = new QCheckBox(panel);
    autoplace->setObjectName("autoplace");
    gridLayout->addWidget(autoplace, 1, 0, 1, 3);
    resetAutoplace = reset("resetAutoplace");
    gridLayout->addWidget(resetAutoplace, 1, 3);

    minDistanceLabel = new QLabel(panel);
    minDistanceLabel->setObjectName("minDistanceLabel");
    minDistance = new QDoubleSpinBox(panel);
    minDistance->setObjectName("minDistance");
    minDistance->setRange(-999.99, 999.99);
    minDistance->setSingleStep(0.1);
    minDistanceLabel->setBuddy(minDistance);
    gridLayout->addWidget(minDistanceLabel, 2, 0);
    gridLayout->addWidget(minDistance, 2, 2);
    resetMinDistance = reset("resetMinDistance");
    gridLayout->addWidget(resetMinDistance, 2, 3);

    offsetLabel = new QLabel(panel);
    offsetLabel->setObjectName("offsetLabel");
    offset = new OffsetSelect(panel);
    offset->setObjectName("offset");
    offsetLabel->setBuddy(offset);
    gridLayout->addWidget(offsetLabel, 3, 0);
    // The offset spans columns 1 and 2, while the spin boxes above and below it stand in column 2
    // alone.
    gridLayout->addWidget(offset, 3, 1, 1, 2);
    resetOffset = reset("resetOffset");
    gridLayout->addWidget(resetOffset, 3, 3);

    label_4 = new QLabel(panel);
    label_4->setObjectName("label_4");
    z = new QSpinBox(panel);
    z->setObjectName("z");
    // The arrows move by 100, but a typed value may lie between the steps, such as 150.
    z->setRange(0, 10000);
    z->setSingleStep(100);
    label_4->setBuddy(z);
    gridLayout->addWidget(label_4, 4, 0, 1, 2);
    gridLayout->addWidget(z, 4, 2);
    resetZ = reset("resetZ");
    gridLayout->addWidget(resetZ, 4, 3);

    // Each call puts its second widget after its first, so the pairs are set from front to back:
    // title, visible, autoplace, minDistance, z. Colour and offset are not part of this chain.
    QWidget::setTabOrder(title, visible);
    QWidget::setTabOrder(visible, autoplace);
    QWidget::setTabOrder(autoplace, minDistance);
    QWidget::setTabOrder(minDistance, z);

    retranslateUi(form);
}

// Touches texts only, so it can run again for another language, but it needs the widgets that
// setupUi() made.
void InspectorElementForm::retranslateUi(QWidget* form)
{
    // Translations are looked up under this context string, which is not the class name; changing
    // it would lose them.
    auto tr = [](const char* text) { return QCoreApplication::translate("InspectorElement", text); };
    form->setAccessibleName(tr("Element Inspector"));
    title->setText(tr("Element"));
    visible->setText(tr("Visible"));
    resetVisible->setAccessibleName(tr("Reset 'Visible' value"));
    label->setText(tr("Color:"));
    color->setAccessibleName(tr("Color"));
    resetColor->setAccessibleName(tr("Reset 'Color' values"));
    autoplace->setText(tr("Automatic placement"));
    resetAutoplace->setAccessibleName(tr("Reset 'Automatic placement' value"));
    minDistanceLabel->setText(tr("Minimum distance:"));
    minDistance->setSuffix(tr("sp"));
    minDistance->setAccessibleName(tr("Minimum distance"));
    resetMinDistance->setAccessibleName(tr("Reset 'Minimum distance' value"));
    offsetLabel->setText(tr("Offset:"));
    // The offset gets no unit here, as InspectorElementBase::setElement() picks sp or mm by
    // element.
    offset->setAccessibleName(tr("Offset"));
    resetOffset->setAccessibleName(tr("Reset 'Offset' values"));
    label_4->setText(tr("Stacking order (Z):"));
    z->setAccessibleName(tr("Stacking order"));
    resetZ->setAccessibleName(tr("Reset 'Stacking order (Z)' value"));
}

}  // namespace Cv
