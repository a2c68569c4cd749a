#include "palettepropertiesdialog.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSpinBox>
#include <QVBoxLayout>

#include "cantovia.h"
#include "palettepanel.h"

namespace Cv {

namespace {

QString tp(const char* text)
{
    return QCoreApplication::translate("PaletteProperties", text);
}

}  // namespace

PalettePropertiesDialog::PalettePropertiesDialog(PalettePanel* p, QWidget* parent) : QDialog(parent), _palette(p)
{
    setObjectName("PalettePropertiesDialog");
    setupUi();
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    fillControlsWithData();
    setInitialProperties();
    connect(showGrid, &QCheckBox::stateChanged, this, &PalettePropertiesDialog::gridCheckBoxChanged);
    connect(name, &QLineEdit::textEdited, this, &PalettePropertiesDialog::nameChanged);
    connect(cellHeight, QOverload<int>::of(&QSpinBox::valueChanged), this, &PalettePropertiesDialog::heightChanged);
    connect(cellWidth, QOverload<int>::of(&QSpinBox::valueChanged), this, &PalettePropertiesDialog::widthChanged);
    connect(elementOffset, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &PalettePropertiesDialog::offsetChanged);
    connect(mag, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, &PalettePropertiesDialog::scaleChanged);
    Cantovia::restoreGeometry(this);
}

void PalettePropertiesDialog::setupUi()
{
    setWindowTitle(tp("Palette Properties"));
    auto form = new QFormLayout;
    name = new QLineEdit(this);
    name->setObjectName("name");
    form->addRow(tp("Name:"), name);
    form->addRow(new QLabel(tp("Cell size:"), this));
    auto sizeRow = new QHBoxLayout;
    cellWidth = new QSpinBox(this);
    cellWidth->setObjectName("cellWidth");
    cellWidth->setRange(1, 1000);
    cellHeight = new QSpinBox(this);
    cellHeight->setObjectName("cellHeight");
    cellHeight->setRange(1, 1000);
    sizeRow->addWidget(new QLabel(tp("Width:"), this));
    sizeRow->addWidget(cellWidth);
    sizeRow->addWidget(new QLabel(tp("Height:"), this));
    sizeRow->addWidget(cellHeight);
    form->addRow(sizeRow);
    elementOffset = new QDoubleSpinBox(this);
    elementOffset->setObjectName("elementOffset");
    elementOffset->setMinimum(-99.0);
    elementOffset->setSuffix(tp("sp"));
    form->addRow(tp("Element offset:"), elementOffset);
    mag = new QDoubleSpinBox(this);
    mag->setObjectName("mag");
    mag->setMinimum(0.01);
    mag->setSingleStep(0.1);
    form->addRow(tp("Scale:"), mag);
    showGrid = new QCheckBox(tp("Show grid"), this);
    showGrid->setObjectName("showGrid");
    form->addRow(showGrid);
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    buttonBox->setObjectName("buttonBox");
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &PalettePropertiesDialog::reject);
    auto top = new QVBoxLayout(this);
    top->addLayout(form);
    top->addWidget(buttonBox);
}

void PalettePropertiesDialog::fillControlsWithData()
{
    name->setText(QCoreApplication::translate("Palette", qPrintable(_palette->name())));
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
    _palette->setName(text == _initialTranslatedName ? _initialName : name->text());
    emit changed();
}

void PalettePropertiesDialog::heightChanged(int h)
{
    _heightChanged = h != _initialHeight;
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
    Cantovia::saveGeometry(this);
    QDialog::hideEvent(event);
}

}  // namespace Cv
