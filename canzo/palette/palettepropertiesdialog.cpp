/*
 * Edits a palette live: a control's signal runs a slot that records whether the value differs from
 * the one at opening, writes it to the palette and emits changed(). The values at opening are kept
 * so that rejecting the dialog can put them back. The reject logic is a free function taking a
 * callback, so it does not depend on this dialog's class.
 */
#include "palettepropertiesdialog.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QSpinBox>

#include "palettepanel.h"
#include "palettepropertiesform.h"
#include "windows/windowgeometry.h"

namespace Cv {

PalettePropertiesDialog::PalettePropertiesDialog(PalettePanel* p, QWidget* parent) : QDialog(parent), _palette(p)
{
    setObjectName("PalettePropertiesDialog");
    setupUi();
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // Controls are filled and initial values stored before the signals are connected. Connected
    // earlier, the filling itself would run the slots, which would write to the palette and
    // compare against initial values not yet set.
    fillControlsWithData();
    setInitialProperties();
    connect(showGrid, &QCheckBox::stateChanged, this, &PalettePropertiesDialog::gridCheckBoxChanged);
    connect(name, &QLineEdit::textEdited, this, &PalettePropertiesDialog::nameChanged);
    connect(cellHeight, QOverload<int>::of(&QSpinBox::valueChanged), this, &PalettePropertiesDialog::heightChanged);
    connect(cellWidth, QOverload<int>::of(&QSpinBox::valueChanged), this, &PalettePropertiesDialog::widthChanged);
    connect(elementOffset, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &PalettePropertiesDialog::offsetChanged);
    connect(mag, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, &PalettePropertiesDialog::scaleChanged);
    WindowGeometry::restore(this);
}

void PalettePropertiesDialog::setupUi()
{
    // The form object is just a holder of pointers. The widgets are created as children of this
    // dialog, so they outlive it and the copied pointers stay valid.
    PalettePropertiesForm form;
    form.setupUi(this);
    name = form.name;
    cellWidth = form.cellWidth;
    cellHeight = form.cellHeight;
    elementOffset = form.elementOffset;
    mag = form.mag;
    showGrid = form.showGrid;
    buttonBox = form.buttonBox;
}

void PalettePropertiesDialog::fillControlsWithData()
{
    // The field shows the translated name while the palette stores the untranslated one;
    // nameChanged() maps between the two.
    name->setText(QCoreApplication::translate("Palette", qPrintable(_palette->name())));
    // Spin boxes clamp to their range: a stored width of 1200 shows as 1000. The palette keeps
    // 1200 until a size control is changed.
    cellWidth->setValue(_palette->gridSize().width());
    cellHeight->setValue(_palette->gridSize().height());
    showGrid->setChecked(_palette->drawGrid());
    elementOffset->setValue(_palette->yOffset());
    mag->setValue(_palette->mag());
    // shown, not changed here
    elementOffset->setEnabled(false);
}

void PalettePropertiesDialog::setInitialProperties()
{
    // Stored as a check state, not a bool, so that gridCheckBoxChanged() can compare it directly
    // with the state its signal delivers.
    _initialDrawGrid = _palette->drawGrid() ? Qt::Checked : Qt::Unchecked;
    _initialName = _palette->name();
    _initialTranslatedName = QCoreApplication::translate("Palette", qPrintable(_initialName));
    _initialHeight = _palette->gridSize().height();
    _initialWidth = _palette->gridSize().width();
    _initialOffset = _palette->yOffset();
    _initialScale = _palette->mag();
}

bool PalettePropertiesDialog::areInitialPropertiesChanged() const
{
    // The flags are recomputed on each change, so a value that is edited and then set back counts
    // as unchanged again.
    return !(_gridCheckBoxChanged || _nameChanged || _heightChanged || _widthChanged || _scaleChanged
             || _offsetChanged);
}

void PalettePropertiesDialog::applyInitialPropertiesToThePalette()
{
    _palette->setDrawGrid(_initialDrawGrid != Qt::Unchecked);
    _palette->setName(_initialName);
    _palette->setGrid(QSize(_initialWidth, _initialHeight));
    _palette->setYOffset(_initialOffset);
    _palette->setMag(_initialScale);
}

void PalettePropertiesDialog::gridCheckBoxChanged(int state)
{
    _gridCheckBoxChanged = state != _initialDrawGrid;
    _palette->setDrawGrid(showGrid->isChecked());
    emit changed();
}

void PalettePropertiesDialog::nameChanged(const QString& text)
{
    _nameChanged = text != _initialTranslatedName;
    // Typing the initial translation again restores the untranslated name. Storing the text as
    // typed would replace the translatable name with its form in the current language.
    _palette->setName(text == _initialTranslatedName ? _initialName : name->text());
    emit changed();
}

void PalettePropertiesDialog::heightChanged(int h)
{
    _heightChanged = h != _initialHeight;
    // The grid is set as a pair, so the other dimension comes from its own spin box.
    _palette->setGrid(QSize(cellWidth->value(), h));
    emit changed();
}

void PalettePropertiesDialog::widthChanged(int w)
{
    _widthChanged = w != _initialWidth;
    _palette->setGrid(QSize(w, cellHeight->value()));
    emit changed();
}

void PalettePropertiesDialog::offsetChanged(double x)
{
    // qFuzzyCompare() compares relative to the operands' size and does not work against 0. Adding
    // 1 avoids that: for an initial 0 and a new 0.01 it compares 1.01 with 1.
    _offsetChanged = !qFuzzyCompare(1 + x, 1 + _initialOffset);
    _palette->setYOffset(x);
    emit changed();
}

void PalettePropertiesDialog::scaleChanged(double x)
{
    _scaleChanged = !qFuzzyCompare(1 + x, 1 + _initialScale);
    _palette->setMag(x);
    emit changed();
}

void rejectPropertiesDialog(QDialog* dialog, bool unchanged, const QString& text,
                            const std::function<void()>& restoreInitial)
{
    // Starting at Discard lets an unchanged dialog skip the question and take the closing branch.
    // Cancel in the message box matches neither branch, so the dialog stays open with its edits.
    int answer = QMessageBox::Discard;
    if (!unchanged) {
        QMessageBox msgBox;
        msgBox.setIcon(QMessageBox::Question);
        msgBox.setText(text);
        msgBox.setInformativeText(
            QCoreApplication::translate("Cv::PalettePropertiesDialog", "Do you want to save your changes?"));
        msgBox.setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
        msgBox.setDefaultButton(QMessageBox::Discard);
        answer = msgBox.exec();
    }
    if (answer == QMessageBox::Save) {
        dialog->accept();
    } else if (answer == QMessageBox::Discard) {
        restoreInitial();
        // The qualified call bypasses virtual dispatch. A plain reject() would run the dialog's
        // override, which calls this function again without end.
        dialog->QDialog::reject();
    }
}

void PalettePropertiesDialog::reject()
{
    rejectPropertiesDialog(this, areInitialPropertiesChanged(), tr("The palette properties have been modified."),
                           [this]() { applyInitialPropertiesToThePalette(); });
}

void PalettePropertiesDialog::hideEvent(QHideEvent* event)
{
    WindowGeometry::save(this);
    QDialog::hideEvent(event);
}

}  // namespace Cv
