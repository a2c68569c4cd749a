#include "transposedialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include "dialogwidgets.h"
namespace Cv {

namespace {

QComboBox* transposeDialogList(const char* name, const QStringList& items)
{
    auto box = new QComboBox;
    box->setObjectName(name);
    box->addItems(items);
    return box;
}

}  // namespace

TransposeDialog::TransposeDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName("TransposeDialog");
    setWindowTitle(tr("Transpose"));

    // items indexed by key + 7
    _keyList = transposeDialogList("keyList", {
        tr("C♭ major / A♭ minor"), tr("G♭ major / E♭ minor"), tr("D♭ major / B♭ minor"),
        tr("A♭ major / F minor"), tr("E♭ major / C minor"), tr("B♭ major / G minor"),
        tr("F major / D minor"), tr("C major / A minor"), tr("G major / E minor"),
        tr("D major / B minor"), tr("A major / F♯ minor"), tr("E major / C♯ minor"),
        tr("B major / G♯ minor"), tr("F♯ major / D♯ minor"), tr("C♯ major / A♯ minor") });
    _keyList->setCurrentIndex(7);
    // items indexed like the interval table
    _intervalList = transposeDialogList("intervalList", {
        tr("Perfect unison"), tr("Augmented unison"), tr("Diminished second"), tr("Minor second"),
        tr("Major second"), tr("Augmented second"), tr("Diminished third"), tr("Minor third"),
        tr("Major third"), tr("Augmented third"), tr("Diminished fourth"), tr("Perfect fourth"),
        tr("Augmented fourth"), tr("Diminished fifth"), tr("Perfect fifth"), tr("Augmented fifth"),
        tr("Diminished sixth"), tr("Minor sixth"), tr("Major sixth"), tr("Augmented sixth"),
        tr("Diminished seventh"), tr("Minor seventh"), tr("Major seventh"), tr("Augmented seventh"),
        tr("Diminished octave"), tr("Perfect octave") });
    // index + 1 scale steps
    _degreeList = transposeDialogList("degreeList", {
        tr("Second"), tr("Third"), tr("Fourth"), tr("Fifth"), tr("Sixth"), tr("Seventh") });
    _accidentalOptions = transposeDialogList("accidentalOptions", {
        tr("Single sharps and flats only"), tr("Use double sharps and flats") });

    _byKey = new QRadioButton(tr("To key"));
    _byKey->setObjectName("transposeByKey");
    _byKey->setChecked(true);
    _byInterval = new QRadioButton(tr("By interval"));
    _byInterval->setObjectName("transposeByInterval");
    _transposeKeys = namedCheckBox("transposeKeys", tr("Transpose key signatures"), true);

    _chromaticBox = new QGroupBox(tr("Transpose chromatically"));
    _chromaticBox->setObjectName("chromaticBox");
    _chromaticBox->setCheckable(true);
    _chromaticBox->setChecked(true);
    auto chromatic = new QGridLayout(_chromaticBox);
    chromatic->addWidget(_byKey, 0, 0);
    chromatic->addWidget(_keyList, 0, 1);
    chromatic->addWidget(_byInterval, 1, 0);
    chromatic->addWidget(_intervalList, 1, 1);
    chromatic->addWidget(_transposeKeys, 2, 0, 1, 2);

    _keepDegreeAlterations = namedCheckBox("keepDegreeAlterations", tr("Keep degree alterations"), true);
    _diatonicBox = new QGroupBox(tr("Transpose diatonically"));
    _diatonicBox->setObjectName("diatonicBox");
    _diatonicBox->setCheckable(true);
    _diatonicBox->setChecked(false);
    auto diatonic = new QVBoxLayout(_diatonicBox);
    diatonic->addWidget(_degreeList);
    diatonic->addWidget(_keepDegreeAlterations);

    // one box at a time
    connect(_chromaticBox, &QGroupBox::toggled, this, &TransposeDialog::chromaticToggled);
    connect(_diatonicBox, &QGroupBox::toggled, this, &TransposeDialog::diatonicToggled);

    _up = new QRadioButton(tr("Up"));
    _up->setObjectName("up");
    _down = new QRadioButton(tr("Down"));
    _down->setObjectName("down");
    _closest = new QRadioButton(tr("Closest"));
    _closest->setObjectName("closest");
    _closest->setChecked(true);
    auto directions = new QHBoxLayout;
    directions->addWidget(_up);
    directions->addWidget(_down);
    directions->addWidget(_closest);

    _transposeChordNames = namedCheckBox("transposeChordNames", tr("Transpose chord symbols"), true);

    QDialogButtonBox* buttons = okCancelButtons(this);

    auto layout = new QVBoxLayout(this);
    layout->addWidget(_chromaticBox);
    layout->addWidget(_diatonicBox);
    layout->addLayout(directions);
    layout->addWidget(_transposeChordNames);
    layout->addWidget(_accidentalOptions);
    layout->addWidget(buttons);
}

void TransposeDialog::chromaticToggled(bool on)
{
    _diatonicBox->setChecked(!on);
}

void TransposeDialog::diatonicToggled(bool on)
{
    _chromaticBox->setChecked(!on);
}

void TransposeDialog::enableTransposeKeys(bool val)
{
    _transposeKeys->setEnabled(val);
}

void TransposeDialog::enableTransposeToKey(bool val)
{
    _byKey->setEnabled(val);
    _keyList->setEnabled(val);
    if (!val && _byKey->isChecked()) {
        _byInterval->setChecked(true);
    }
}

void TransposeDialog::enableTransposeChordNames(bool val)
{
    _transposeChordNames->setEnabled(val);
    if (!val) {
        _transposeChordNames->setChecked(false);
    }
}

TransposeMode TransposeDialog::mode() const
{
    if (!_chromaticBox->isChecked()) {
        return TransposeMode::DIATONICALLY;
    }
    return _byKey->isChecked() ? TransposeMode::TO_KEY : TransposeMode::BY_INTERVAL;
}

TransposeDirection TransposeDialog::direction() const
{
    if (_up->isChecked()) {
        return TransposeDirection::UP;
    }
    if (_down->isChecked()) {
        return TransposeDirection::DOWN;
    }
    return TransposeDirection::CLOSEST;
}

int TransposeDialog::keyIndex() const
{
    return _keyList->currentIndex();
}

void TransposeDialog::setKeyIndex(int index)
{
    _keyList->setCurrentIndex(index);
}

bool TransposeDialog::chromatic() const
{
    return _chromaticBox->isChecked();
}

int TransposeDialog::intervalIndex() const
{
    return _intervalList->currentIndex();
}

int TransposeDialog::degreeIndex() const
{
    return _degreeList->currentIndex();
}

bool TransposeDialog::transposeKeys() const
{
    return _transposeKeys->isChecked();
}

bool TransposeDialog::keepDegreeAlterations() const
{
    return _keepDegreeAlterations->isChecked();
}

bool TransposeDialog::transposeChordNames() const
{
    return _transposeChordNames->isChecked();
}

bool TransposeDialog::useDoubleSharpsFlats() const
{
    return _accidentalOptions->currentIndex() == 1;
}

}  // namespace Cv
