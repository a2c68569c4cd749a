/*
 * Edits one palette cell live: each slot writes its control's value into the cell, notes whether
 * it differs from the start, and emits changed(). The constructor fills the controls, then stores
 * the starting values, and only then connects the slots. On reject() the combined flags go to
 * rejectPropertiesDialog(), with a callback that writes the stored values back. The cell is not
 * owned and must outlive the dialog.
 */
#include "palettecellpropertiesdialog.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QVBoxLayout>

#include "palettecell.h"
#include "palettepropertiesdialog.h"
#include "windows/windowgeometry.h"

namespace Cv {

namespace {

// Looks the texts up under the context "PaletteCellProperties", where tr() would use the class
// name.
QString tc(const char* text)
{
    return QCoreApplication::translate("PaletteCellProperties", text);
}

}  // namespace

// The order matters: filling a spin box or the check box can emit its change signal, and a slot
// already connected would mark the cell as custom without any action of the user. p must not be
// null, since it is read without a test.
PaletteCellPropertiesDialog::PaletteCellPropertiesDialog(PaletteCell* p, QWidget* parent) : QDialog(parent), _cell(p)
{
    setObjectName("PaletteCellProperties");
    setupUi();
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    fillControlsWithData();
    setInitialProperties();
    connect(drawStaff, &QCheckBox::stateChanged, this, &PaletteCellPropertiesDialog::drawStaffCheckBoxChanged);
    connect(name, &QLineEdit::textEdited, this, &PaletteCellPropertiesDialog::nameChanged);
    connect(xoffset, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &PaletteCellPropertiesDialog::xOffsetChanged);
    connect(yoffset, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &PaletteCellPropertiesDialog::yOffsetChanged);
    connect(scale, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &PaletteCellPropertiesDialog::scaleChanged);
    WindowGeometry::restore(this);
}

void PaletteCellPropertiesDialog::setupUi()
{
    setWindowTitle(tc("Palette Cell Properties"));
    auto group = new QGroupBox(tc("Cell Properties"), this);
    auto form = new QFormLayout(group);
    name = new QLineEdit(group);
    name->setObjectName("name");
    form->addRow(tc("Name:"), name);
    drawStaff = new QCheckBox(tc("Draw staff"), group);
    drawStaff->setObjectName("drawStaff");
    form->addRow(drawStaff);
    auto offsets = new QHBoxLayout;
    xoffset = new QDoubleSpinBox(group);
    xoffset->setObjectName("xoffset");
    xoffset->setMinimum(-99.0);
    xoffset->setSuffix(tc("sp"));
    yoffset = new QDoubleSpinBox(group);
    yoffset->setObjectName("yoffset");
    yoffset->setMinimum(-99.0);
    yoffset->setSuffix(tc("sp"));
    offsets->addWidget(new QLabel(tc("X:"), group));
    offsets->addWidget(xoffset);
    offsets->addWidget(new QLabel(tc("Y:"), group));
    offsets->addWidget(yoffset);
    form->addRow(tc("Content offset"), offsets);
    scale = new QDoubleSpinBox(group);
    scale->setObjectName("scale");
    // Zero must stay out of range, because the palette divides the cell size by the scale when it
    // paints.
    scale->setRange(0.01, 10.0);
    scale->setSingleStep(0.1);
    form->addRow(tc("Content scale:"), scale);
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    buttonBox->setObjectName("buttonBox");
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &PaletteCellPropertiesDialog::reject);
    auto top = new QVBoxLayout(this);
    top->addWidget(group);
    top->addWidget(buttonBox);
}

void PaletteCellPropertiesDialog::fillControlsWithData()
{
    xoffset->setValue(_cell->xoffset);
    yoffset->setValue(_cell->yoffset);
    scale->setValue(_cell->mag);
    drawStaff->setChecked(_cell->drawStaff);
    name->setText(_cell->translatedName());
}

void PaletteCellPropertiesDialog::setInitialProperties()
{
    // The values come from the cell, not from the controls: a spin box rounds to two decimals, so
    // an offset of 0.333 is shown as 0.33 but still goes back as 0.333.
    _initialDrawStaff = _cell->drawStaff ? Qt::Checked : Qt::Unchecked;
    _initialName = _cell->name;
    _initialTranslatedName = _cell->translatedName();
    _initialYOffset = _cell->yoffset;
    _initialXOffset = _cell->xoffset;
    _initialScale = _cell->mag;
    _initialCustom = _cell->custom;
}

bool PaletteCellPropertiesDialog::areInitialPropertiesChanged() const
{
    // The flags tell what differs now, not what was ever touched: an edit that is taken back
    // clears its flag again.
    return !(_drawStaffChanged || _nameChanged || _xOffsetChanged || _yOffsetChanged || _scaleChanged);
}

void PaletteCellPropertiesDialog::applyInitialPropertiesToThePalette()
{
    _cell->drawStaff = _initialDrawStaff != Qt::Unchecked;
    _cell->name = _initialName;
    _cell->xoffset = _initialXOffset;
    _cell->yoffset = _initialYOffset;
    _cell->mag = _initialScale;
    // The slots only set this flag, so without this line a cancelled edit would leave the cell
    // custom.
    _cell->custom = _initialCustom;
}

void PaletteCellPropertiesDialog::drawStaffCheckBoxChanged(int state)
{
    _drawStaffChanged = state != _initialDrawStaff;
    _cell->drawStaff = state != Qt::Unchecked;
    _cell->custom = true;
    emit changed();
}

void PaletteCellPropertiesDialog::nameChanged(const QString& text)
{
    _nameChanged = text != _initialTranslatedName;
    // The field shows the translated name. Typing that same text again puts the untranslated name
    // back, so the cell does not end up holding a translation.
    _cell->name = text == _initialTranslatedName ? _initialName : text;
    emit changed();
}

void PaletteCellPropertiesDialog::xOffsetChanged(double x)
{
    // qFuzzyCompare() works with a relative error, which is useless next to 0. Adding 1 helps: 0
    // and 0.01 become 1 and 1.01, which differ.
    _xOffsetChanged = !qFuzzyCompare(1 + x, 1 + _initialXOffset);
    _cell->xoffset = x;
    _cell->custom = true;
    emit changed();
}

void PaletteCellPropertiesDialog::yOffsetChanged(double x)
{
    _yOffsetChanged = !qFuzzyCompare(1 + x, 1 + _initialYOffset);
    _cell->yoffset = x;
    _cell->custom = true;
    emit changed();
}

void PaletteCellPropertiesDialog::scaleChanged(double x)
{
    _scaleChanged = !qFuzzyCompare(1 + x, 1 + _initialScale);
    _cell->mag = x;
    _cell->custom = true;
    emit changed();
}

void PaletteCellPropertiesDialog::reject()
{
    // Escape and closing the window arrive here too, as QDialog routes both through reject().
    rejectPropertiesDialog(this, areInitialPropertiesChanged(), tr("The palette cell properties have been modified."),
                           [this]() { applyInitialPropertiesToThePalette(); });
}

void PaletteCellPropertiesDialog::hideEvent(QHideEvent* event)
{
    // OK and Cancel both hide the dialog, so saving here covers either way out.
    WindowGeometry::save(this);
    QDialog::hideEvent(event);
}

}  // namespace Cv
