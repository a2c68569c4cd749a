/*
 * Lays out a colour label and five buttons in three rows and two columns, on the panel prepared by
 * setupSection(), and sets their texts at the end. It only builds the widgets;
 * InspectorGroupElement connects the clicks.
 */
#include "inspectorgroupelementform.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

#include "colorlabel.h"

namespace Cv {

void InspectorGroupElementForm::setupUi(QWidget* form)
{
    setupSection(form, "InspectorGroupElement");
    auto button = [this](const char* name) {
        auto b = new QPushButton(panel);
        b->setObjectName(name);
        return b;
    };
    color = new Rir::ColorLabel(panel);
    color->setObjectName("color");
    // setColor and the four names below are buttons here, not methods; the panel has slots of the
    // same names.
    setColor = button("setColor");
    setVisible = button("setVisible");
    setInvisible = button("setInvisible");
    enableAutoplace = button("enableAutoplace");
    disableAutoplace = button("disableAutoplace");
    gridLayout->addWidget(color, 0, 0);
    gridLayout->addWidget(setColor, 0, 1);
    gridLayout->addWidget(setVisible, 1, 0);
    gridLayout->addWidget(setInvisible, 1, 1);
    gridLayout->addWidget(enableAutoplace, 2, 0);
    gridLayout->addWidget(disableAutoplace, 2, 1);
    retranslateUi(form);
}

void InspectorGroupElementForm::retranslateUi(QWidget* form)
{
    // The lookup context is the name of the panel class, not of this form; translations filed
    // under it are lost if it changes.
    auto tr = [](const char* text) { return QCoreApplication::translate("InspectorGroupElement", text); };
    form->setAccessibleName(tr("Element Group Inspector"));
    title->setText(tr("Element Group"));
    color->setAccessibleName(tr("Color"));
    setColor->setText(tr("Set Color"));
    setVisible->setText(tr("Set Visible"));
    setInvisible->setText(tr("Set Invisible"));
    enableAutoplace->setText(tr("Enable Autoplace"));
    disableAutoplace->setText(tr("Disable Autoplace"));
}

}  // namespace Cv
