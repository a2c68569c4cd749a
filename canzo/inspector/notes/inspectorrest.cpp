/*
 * Builds the rest panel from two form sections and five selection buttons made by hand. Later,
 * setElement matches the buttons to the selected rest before the base class does its own update. A
 * click looks the rest up again and passes one of its dots or its tuplet to selectOnly.
 */
#include "inspectorrest.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "inspector/inspector.h"
#include "notes/notedot.h"
#include "inspector/resetbutton.h"
#include "notes/rest.h"
#include "notes/tuplet.h"

namespace Cv {

InspectorRest::InspectorRest(QWidget* parent) : InspectorElementBase(parent)
{
    s.setupUi(addWidget());
    r.setupUi(addWidget());
    // Level 1 reaches the rest's segment for the leading space; level 0 is the rest itself.
    mapSignals({ { Pid::LEADING_SPACE, 1, s.leadingSpace, s.resetLeadingSpace },
                 { Pid::SMALL, 0, r.small, r.resetSmall } },
               { { s.title, s.panel }, { r.title, r.panel } });

    auto label = new QLabel(tr("Select"));
    label->setStyleSheet("font: bold;");
    label->setAlignment(Qt::AlignHCenter);
    _layout->addWidget(label);
    auto box = new QVBoxLayout;
    box->setSpacing(3);
    box->setContentsMargins(3, 3, 3, 3);
    auto line1 = new QHBoxLayout;
    auto line2 = new QHBoxLayout;
    line1->setSpacing(3);
    line2->setSpacing(3);
    const QString texts[5] = { tr("Dot 1"), tr("Dot 2"), tr("Dot 3"), tr("Dot 4"), tr("Tuplet") };
    for (int i = 0; i < 5; ++i) {
        buttons[i] = new QPushButton(texts[i]);
        (i < 3 ? line1 : line2)->addWidget(buttons[i]);
    }
    buttons[4]->setEnabled(false);
    box->addLayout(line1);
    box->addLayout(line2);
    _layout->addLayout(box);
    connect(buttons[0], &QPushButton::clicked, this, &InspectorRest::dot1Clicked);
    connect(buttons[1], &QPushButton::clicked, this, &InspectorRest::dot2Clicked);
    connect(buttons[2], &QPushButton::clicked, this, &InspectorRest::dot3Clicked);
    connect(buttons[3], &QPushButton::clicked, this, &InspectorRest::dot4Clicked);
    connect(buttons[4], &QPushButton::clicked, this, &InspectorRest::tupletClicked);
}

Rest* InspectorRest::rest() const
{
    Element* e = inspector->element();
    // The type is tested before the static_cast, so another element or no selection gives null.
    return e && e->type() == ElementType::REST ? static_cast<Rest*>(e) : nullptr;
}

void InspectorRest::setElement()
{
    if (const Rest* rest = this->rest()) {
        const int dots = rest->dots();
        for (int i = 0; i < 4; ++i) {
            // A rest with two dots enables buttons 0 and 1 and disables 2 and 3.
            buttons[i]->setEnabled(dots > i);
        }
        buttons[4]->setEnabled(rest->tuplet());
    }
    InspectorElementBase::setElement();
}

void InspectorRest::dotClicked(int index)
{
    Rest* rest = this->rest();
    // Dots count from 0, so with two dots index 2 is refused before dot() is called.
    if (!rest || index >= rest->dots()) {
        return;
    }
    selectOnly(rest->dot(index));
}

void InspectorRest::tupletClicked()
{
    if (const Rest* rest = this->rest()) {
        selectOnly(rest->tuplet());
    }
}

}  // namespace Cv
