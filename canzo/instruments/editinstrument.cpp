/*
 * Copies five values of an instrument template into spin boxes and back into a copy owned by the
 * dialog. Each change of a pitch box rewrites all five values, and accept does so once more to
 * take in the boxes that have no connection.
 */
#include "editinstrument.h"

#include <QDialogButtonBox>
#include <QSpinBox>

#include "instruments/instrumenttemplate.h"

namespace Cv {

EditInstrument::EditInstrument(QWidget* parent) : QDialog(parent), lt(std::make_unique<InstrumentTemplate>())
{
    setObjectName("EditInstrument");
    setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    connect(minPitch, QOverload<int>::of(&QSpinBox::valueChanged), this, &EditInstrument::valueChanged);
    connect(maxPitch, QOverload<int>::of(&QSpinBox::valueChanged), this, &EditInstrument::valueChanged);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &EditInstrument::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &EditInstrument::reject);
}

// Defined here because unique_ptr needs the complete InstrumentTemplate to delete it.
EditInstrument::~EditInstrument() = default;

// t must not be null, and the pointer is kept, so the template has to outlive later use through
// shownInstrument().
void EditInstrument::setInstrument(InstrumentTemplate* t)
{
    instr = t;
    // the dialog's template keeps every other field of the shown one
    lt = std::make_unique<InstrumentTemplate>(*t);
    minPitch->setValue(t->minPitchA);
    maxPitch->setValue(t->maxPitchA);
    transposeChromatic->setValue(t->transpose.chromatic);
    transposeDiatonic->setValue(t->transpose.diatonic);
    staves->setValue(t->staffCount);
    // the pitch boxes wrote their values before the later boxes were set
    valueChanged();
}

void EditInstrument::accept()
{
    on_buttonOk_pressed();
    QDialog::accept();
}

void EditInstrument::on_buttonCancel_pressed()
{
}

void EditInstrument::on_buttonOk_pressed()
{
    valueChanged();
}

void EditInstrument::valueChanged()
{
    // The casts lose nothing, since the ranges of these boxes stay within -127 to 127.
    lt->minPitchA = static_cast<signed char>(minPitch->value());
    lt->maxPitchA = static_cast<signed char>(maxPitch->value());
    lt->transpose.diatonic = static_cast<signed char>(transposeDiatonic->value());
    lt->transpose.chromatic = static_cast<signed char>(transposeChromatic->value());
    lt->staffCount = staves->value();
}

}  // namespace Cv
