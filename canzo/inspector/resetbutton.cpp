/*
 * Joins two small flat buttons in one widget and passes their clicks on as its own signals, so
 * that an owner can connect to the pair as a whole.
 */
#include "resetbutton.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>

#include "icons.h"

namespace Cv {

ResetButton::ResetButton(QWidget* parent) : QWidget(parent)
{
    _reset = new QPushButton(this);
    _reset->setObjectName("reset");
    _reset->setFlat(true);
    _reset->setFixedSize(24, 24);
    // The icon table may hold null here; the button then has no picture but still works.
    if (icons[int(Icons::editReset)]) {
        _reset->setIcon(*icons[int(Icons::editReset)]);
    }
    _reset->setToolTip(tr("Reset to style default"));

    _setStyle = new QPushButton(this);
    _setStyle->setObjectName("setStyle");
    _setStyle->setFlat(true);
    _setStyle->setFixedSize(24, 24);
    _setStyle->setText(tr("S", "set as style"));
    _setStyle->setToolTip(tr("Set as style"));
    // A layout gives hidden widgets no room, so the pair is 24 pixels wide until
    // enableSetStyle(true) makes it 48.
    _setStyle->hide();

    auto layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_reset, 0, Qt::AlignLeft);
    layout->addWidget(_setStyle, 0, Qt::AlignLeft);

    connect(_reset, &QPushButton::clicked, this, &ResetButton::resetClicked);
    connect(_setStyle, &QPushButton::clicked, this, &ResetButton::setStyleClicked);
    show();
}

void ResetButton::enableSetStyle(bool val)
{
    _setStyle->setVisible(val);
}

}  // namespace Cv
