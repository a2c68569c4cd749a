/*
 * Keeps two pairs of checkable boxes exclusive and turns their state into a transposition mode and
 * direction. The outer pair chooses chromatic or diatonic, the inner pair key or interval. A click
 * on one box sets its partner to the opposite, and the getters work out their answer from the
 * controls on each call, so no separate state has to be kept in step.
 */
#include "transposedialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>

#include "windows/windowgeometry.h"

namespace Cv {

TransposeDialog::TransposeDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("TransposeDialog");
    setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // clicked comes from the user only and not from setChecked(), so setting the partner doesn't
    // call back into these slots.
    connect(transposeByKey, &QGroupBox::clicked, this, &TransposeDialog::transposeByKeyToggled);
    connect(transposeByInterval, &QGroupBox::clicked, this, &TransposeDialog::transposeByIntervalToggled);
    connect(chromaticBox, &QGroupBox::clicked, this, &TransposeDialog::chromaticBoxToggled);
    connect(diatonicBox, &QGroupBox::clicked, this, &TransposeDialog::diatonicBoxToggled);
    WindowGeometry::restore(this);
}

void TransposeDialog::transposeByKeyToggled(bool val)
{
    transposeByInterval->setChecked(!val);
}

void TransposeDialog::transposeByIntervalToggled(bool val)
{
    transposeByKey->setChecked(!val);
}

void TransposeDialog::chromaticBoxToggled(bool val)
{
    diatonicBox->setChecked(!val);
}

void TransposeDialog::diatonicBoxToggled(bool val)
{
    chromaticBox->setChecked(!val);
}

// Sets both boxes, since setChecked() emits no clicked signal. With false, the interval box ends
// up checked and mode() can't return TO_KEY.
void TransposeDialog::enableTransposeToKey(bool val)
{
    transposeByKey->setEnabled(val);
    transposeByKey->setChecked(val);
    transposeByInterval->setChecked(!val);
}

void TransposeDialog::enableTransposeChordNames(bool val)
{
    transposeChordNames->setEnabled(val);
    transposeChordNames->setChecked(val);
}

TransposeMode TransposeDialog::mode() const
{
    // Tested first, because the inner boxes keep their state: transposeByKey may still be checked
    // while the diatonic box is chosen.
    if (!chromaticBox->isChecked()) {
        return TransposeMode::DIATONICALLY;
    }
    return transposeByKey->isChecked() ? TransposeMode::TO_KEY : TransposeMode::BY_INTERVAL;
}

TransposeDirection TransposeDialog::direction() const
{
    switch (mode()) {
    case TransposeMode::TO_KEY:
        if (closestKey->isChecked()) {
            return TransposeDirection::CLOSEST;
        }
        return upKey->isChecked() ? TransposeDirection::UP : TransposeDirection::DOWN;
    case TransposeMode::BY_INTERVAL:
        return upInterval->isChecked() ? TransposeDirection::UP : TransposeDirection::DOWN;
    case TransposeMode::DIATONICALLY:
        break;
    }
    return upDiatonic->isChecked() ? TransposeDirection::UP : TransposeDirection::DOWN;
}

void TransposeDialog::hideEvent(QHideEvent* event)
{
    WindowGeometry::save(this);
    QDialog::hideEvent(event);
}

}  // namespace Cv
