/*
 * Builds the trill section as a four-row grid and names its controls. setupUi creates the widgets,
 * links the ornament style row to the Play check box, fixes the tab order and ends with
 * retranslateUi, which fills in every visible text by widget and item index. InspectorTrill binds
 * the finished widgets to properties afterwards.
 */
#include "inspectortrillform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QToolButton>
#include <QWidget>

#include "inspector/resetbutton.h"

namespace Cv {

void InspectorTrillForm::setupUi(QWidget* form)
{
    setupSection(form, "InspectorTrill");
    gridLayout->setObjectName("layout");
    // Makes one labelled row and stores the label through the reference, so the member is set as a
    // side effect while the box is returned. For trillType, with 4 items in row 0, the label lands
    // in column 0 and the box spans columns 1 and 2, which leaves column 3 for the reset button.
    auto combo = [this](QLabel*& label, const char* name, int items, int row) {
        label = new QLabel(panel);
        auto cb = new QComboBox(panel);
        cb->setObjectName(name);
        for (int i = 0; i < items; ++i) {
            // Items start blank; retranslateUi names them by index, so the count passed in must
            // match the indexes used there.
            cb->addItem(QString());
        }
        label->setBuddy(cb);
        gridLayout->addWidget(label, row, 0);
        gridLayout->addWidget(cb, row, 1, 1, 2);
        return cb;
    };
    trillType = combo(trillTypeLabel, "trillType", 4, 0);
    resetTrillType = reset("resetTrillType");
    gridLayout->addWidget(resetTrillType, 0, 3);
    placement = combo(placementLabel, "placement", 2, 1);
    resetPlacement = reset("resetPlacement");
    gridLayout->addWidget(resetPlacement, 1, 3);
    playArticulation = new QCheckBox(panel);
    playArticulation->setObjectName("playArticulation");
    gridLayout->addWidget(playArticulation, 2, 0, 1, 2);
    resetPlayArticulation = reset("resetPlayArticulation");
    gridLayout->addWidget(resetPlayArticulation, 2, 3);
    ornamentStyle = combo(labelOrnamentStyle, "ornamentStyle", 2, 3);
    labelOrnamentStyle->setObjectName("labelOrnamentStyle");
    resetOrnamentStyle = reset("resetOrnamentStyle");
    gridLayout->addWidget(resetOrnamentStyle, 3, 3);

    // toggled fires only when the state changes, so these links do not set the state at start;
    // InspectorTrill::setElement does that when an element is loaded.
    QObject::connect(playArticulation, &QCheckBox::toggled, labelOrnamentStyle, &QWidget::setEnabled);
    QObject::connect(playArticulation, &QCheckBox::toggled, ornamentStyle, &QWidget::setEnabled);
    QObject::connect(playArticulation, &QCheckBox::toggled, resetOrnamentStyle, &QWidget::setEnabled);

    // Each call places its second widget right after its first, so the pairs are chained from the
    // title downwards.
    QWidget::setTabOrder(title, trillType);
    QWidget::setTabOrder(trillType, placement);
    QWidget::setTabOrder(placement, playArticulation);
    QWidget::setTabOrder(playArticulation, ornamentStyle);
    // Has to stay last, since it dereferences the widgets and items made above.
    retranslateUi(form);
}

// Can be called again to renew the texts; it replaces them in place and adds no items, so the
// current selections stay.
void InspectorTrillForm::retranslateUi(QWidget* form)
{
    auto tr = [](const char* text) { return QCoreApplication::translate("InspectorTrill", text); };
    form->setAccessibleName(tr("Trill Inspector"));
    title->setText(tr("Trill"));
    trillTypeLabel->setText(tr("Type:"));
    trillType->setItemText(0, tr("Trill Line"));
    trillType->setItemText(1, tr("Up Prall"));
    trillType->setItemText(2, tr("Down Prall"));
    trillType->setItemText(3, tr("Prall Prall"));
    trillType->setAccessibleName(tr("Type"));
    resetTrillType->setAccessibleName(tr("Reset 'Type' value"));
    placementLabel->setText(tr("Placement:"));
    placement->setItemText(0, tr("Above"));
    placement->setItemText(1, tr("Below"));
    placement->setAccessibleName(tr("Placement"));
    resetPlacement->setAccessibleName(tr("Reset 'Placement' value"));
    playArticulation->setText(tr("Play"));
    resetPlayArticulation->setAccessibleName(tr("Reset 'Play' value"));
    labelOrnamentStyle->setText(tr("Ornament style:"));
    ornamentStyle->setItemText(0, tr("Default"));
    ornamentStyle->setItemText(1, tr("Baroque"));
    ornamentStyle->setAccessibleName(tr("Ornament style"));
    resetOrnamentStyle->setAccessibleName(tr("Reset 'Ornament style' value"));
}

}  // namespace Cv
