/*
 * Lays out the scale editor as one line, X label and box and then Y label and box, and sets its
 * texts at the end.
 */
#include "scaleselectform.h"

#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QWidget>

namespace Cv {

void ScaleSelectForm::setupUi(QWidget* form)
{
    form->setObjectName("ScaleSelect");
    horizontalLayout = new QHBoxLayout(form);
    horizontalLayout->setSpacing(3);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    auto spin = [form](const char* name) {
        auto s = new QDoubleSpinBox(form);
        s->setObjectName(name);
        // Negative scales cannot be entered: setting -1 gives 0, and 1500 gives 1000. One step of
        // the arrows takes 1.0 to 1.1.
        s->setRange(0.0, 1000.0);
        s->setSingleStep(0.1);
        s->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        return s;
    };
    label = new QLabel(form);
    label->setObjectName("label");
    xVal = spin("xVal");
    label_2 = new QLabel(form);
    label_2->setObjectName("label_2");
    yVal = spin("yVal");
    // Ties each label to its own box, which has to be created first.
    label->setBuddy(xVal);
    label_2->setBuddy(yVal);
    horizontalLayout->addWidget(label);
    horizontalLayout->addWidget(xVal);
    horizontalLayout->addWidget(label_2);
    horizontalLayout->addWidget(yVal);
    retranslateUi(form);
}

// The suffix is left alone because a scale is shown without a unit; the form parameter is unused,
// as only child widgets get texts.
void ScaleSelectForm::retranslateUi(QWidget*)
{
    auto tr = [](const char* text) { return QCoreApplication::translate("ScaleSelect", text); };
    label->setText(tr("X:"));
    xVal->setAccessibleName(tr("Horizontal scale"));
    label_2->setText(tr("Y:"));
    yVal->setAccessibleName(tr("Vertical scale"));
}

}  // namespace Cv
