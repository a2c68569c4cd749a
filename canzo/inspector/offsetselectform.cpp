/*
 * Lays out the offset editor as a grid of two lines, each with a label, a spin box and a checkable
 * raster button, and then sets the texts.
 */
#include "offsetselectform.h"

#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QToolButton>
#include <QWidget>

namespace Cv {

void OffsetSelectForm::setupUi(QWidget* form)
{
    form->setObjectName("OffsetSelect");
    // Given the form as parent, the layout installs itself on it and takes the widgets added below
    // into its geometry.
    gridLayout = new QGridLayout(form);
    gridLayout->setSpacing(3);
    gridLayout->setContentsMargins(0, 0, 0, 0);

    auto spin = [form](const char* name) {
        auto s = new QDoubleSpinBox(form);
        s->setObjectName(name);
        // The box clamps to its range: a value of 1200 is shown and returned as 999.99, and -1200
        // as -999.
        s->setMinimum(-999.0);
        s->setMaximum(999.99);
        s->setSingleStep(0.5);
        // Takes focus by Tab or click but not by the mouse wheel, which the default policy of a
        // spin box would allow.
        s->setFocusPolicy(Qt::StrongFocus);
        s->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        return s;
    };
    auto raster = [form](const char* name, const char* icon) {
        auto b = new QToolButton(form);
        b->setObjectName(name);
        b->setCheckable(true);
        b->setIcon(QIcon(QString(":/data/icons/") + icon));
        return b;
    };

    label = new QLabel(form);
    label->setObjectName("label");
    xVal = spin("xVal");
    hRaster = raster("hRaster", "raster-horizontal.svg");
    label_2 = new QLabel(form);
    label_2->setObjectName("label_2");
    yVal = spin("yVal");
    vRaster = raster("vRaster", "raster-vertical.svg");
    // The buddy has to exist by now, so the links are made after both spin boxes.
    label->setBuddy(xVal);
    label_2->setBuddy(yVal);

    gridLayout->addWidget(label, 0, 0);
    gridLayout->addWidget(xVal, 0, 1);
    gridLayout->addWidget(hRaster, 0, 2);
    gridLayout->addWidget(label_2, 1, 0);
    gridLayout->addWidget(yVal, 1, 1);
    gridLayout->addWidget(vRaster, 1, 2);

    retranslateUi(form);
}

// Also sets the suffix, so a later call puts "sp" back over a unit given through
// OffsetSelect::setSuffix.
void OffsetSelectForm::retranslateUi(QWidget*)
{
    auto tr = [](const char* text) { return QCoreApplication::translate("OffsetSelect", text); };
    label->setText(tr("X:"));
    xVal->setSuffix(tr("sp"));
    xVal->setAccessibleName(tr("Horizontal offset"));
    hRaster->setAccessibleName(tr("Snap to grid"));
    label_2->setText(tr("Y:"));
    yVal->setSuffix(tr("sp"));
    yVal->setAccessibleName(tr("Vertical offset"));
    vRaster->setAccessibleName(tr("Snap to grid"));
}

}  // namespace Cv
