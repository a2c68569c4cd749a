/*
 * Translates between two exclusive button groups, one horizontal and one vertical, and a single
 * Align value. A toggle in either group emits the combined value of both. In the other direction
 * setAlign() checks the matching buttons while the groups are blocked, so setting a value from
 * code sends no alignChanged().
 */
#include "alignselect.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "icons.h"

namespace Cv {

namespace {

QPushButton* toggleButton(QWidget* parent, const char* name, Icons icon, const QString& tip)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(name);
    b->setFlat(true);
    b->setCheckable(true);
    b->setFixedSize(28, 28);
    b->setToolTip(tip);
    // An icon table entry may be null; the button then has no picture but keeps its tooltip.
    if (icons[int(icon)]) {
        b->setIcon(*icons[int(icon)]);
    }
    return b;
}

}  // namespace

AlignSelect::AlignSelect(QWidget* parent) : QWidget(parent)
{
    auto* outer = new QVBoxLayout(this);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    outer->addLayout(row);

    alignLeft = toggleButton(this, "alignLeft", Icons::formatJustifyLeft,
                             tr("Align left edge of text to reference point"));
    alignHCenter = toggleButton(this, "alignHCenter", Icons::formatJustifyCenter, tr("Center text on reference point"));
    alignRight = toggleButton(this, "alignRight", Icons::formatJustifyRight,
                              tr("Align right edge of text to reference point"));
    alignTop = toggleButton(this, "alignTop", Icons::alignVerticalTop, tr("Align top edge of text to reference point"));
    alignVCenter = toggleButton(this, "alignVCenter", Icons::alignVerticalCenter,
                                tr("Center text vertical to reference point"));
    alignBottom = toggleButton(this, "alignBottom", Icons::alignVerticalBottom,
                               tr("Align bottom edge of text to reference point"));
    alignBaseline = toggleButton(this, "alignBaseline", Icons::alignVerticalBaseline,
                                 tr("Align baseline of text to reference point"));
    row->addWidget(alignLeft);
    row->addWidget(alignHCenter);
    row->addWidget(alignRight);
    // The expanding spacer keeps the horizontal buttons at the left end and pushes the vertical
    // ones to the right.
    row->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    row->addWidget(alignTop);
    row->addWidget(alignVCenter);
    row->addWidget(alignBottom);
    row->addWidget(alignBaseline);

    // A QButtonGroup is exclusive by default, so checking one button unchecks the others of its
    // group. With two groups, the horizontal choice leaves the vertical one alone.
    g1 = new QButtonGroup(this);
    g1->addButton(alignLeft);
    g1->addButton(alignHCenter);
    g1->addButton(alignRight);
    g2 = new QButtonGroup(this);
    g2->addButton(alignTop);
    g2->addButton(alignVCenter);
    g2->addButton(alignBottom);
    g2->addButton(alignBaseline);

    // A new choice toggles two buttons, the one checked and the one released, so a receiver can
    // hear alignChanged() twice for one click.
    connect(g1, &QButtonGroup::idToggled, this, &AlignSelect::_alignChanged);
    connect(g2, &QButtonGroup::idToggled, this, &AlignSelect::_alignChanged);
}

void AlignSelect::_alignChanged()
{
    emit alignChanged(align());
}

Align AlignSelect::align() const
{
    Align a = Align::LEFT;
    if (alignHCenter->isChecked()) {
        a = Align::HCENTER;
    } else if (alignRight->isChecked()) {
        a = Align::RIGHT;
    }
    // Top has no branch: if none of these three is checked, the value stays purely horizontal.
    // Centre and bottom checked together give HCENTER | BOTTOM.
    if (alignVCenter->isChecked()) {
        a |= Align::VCENTER;
    } else if (alignBottom->isChecked()) {
        a |= Align::BOTTOM;
    } else if (alignBaseline->isChecked()) {
        a |= Align::BASELINE;
    }
    return a;
}

// Silences the groups, not the buttons, which still repaint and release each other. Blocks do not
// nest: setAlign() leaves the groups unblocked even if they were blocked before the call.
void AlignSelect::blockAlign(bool val)
{
    g1->blockSignals(val);
    g2->blockSignals(val);
}

// The tests run in a fixed order, so a value with both HCENTER and RIGHT checks the centre button.
// A value with none of the tested flags checks left and top.
void AlignSelect::setAlign(Align a)
{
    blockAlign(true);
    if (!!(a & Align::HCENTER)) {
        alignHCenter->setChecked(true);
    } else if (!!(a & Align::RIGHT)) {
        alignRight->setChecked(true);
    } else {
        alignLeft->setChecked(true);
    }
    if (!!(a & Align::VCENTER)) {
        alignVCenter->setChecked(true);
    } else if (!!(a & Align::BOTTOM)) {
        alignBottom->setChecked(true);
    } else if (!!(a & Align::BASELINE)) {
        alignBaseline->setChecked(true);
    } else {
        alignTop->setChecked(true);
    }
    blockAlign(false);
}

}  // namespace Cv
