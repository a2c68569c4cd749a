#ifndef CV_PALETTECELLPROPERTIESDIALOG_H
#define CV_PALETTECELLPROPERTIESDIALOG_H

#include <QDialog>

class QCheckBox;
class QDialogButtonBox;
class QDoubleSpinBox;
class QLineEdit;

namespace Cv {

class PaletteCell;

// Edits a palette cell in place: every change reaches the cell at once;
// Cancel puts back the values found at opening.
class PaletteCellPropertiesDialog : public QDialog
{
    Q_OBJECT

public:
    PaletteCellPropertiesDialog(PaletteCell* cell, QWidget* parent = nullptr);
    PaletteCell* cell() const { return _cell; }
    // True while every property still has its value from the opening.
    bool areInitialPropertiesChanged() const;

    QLineEdit* name = nullptr;
    QCheckBox* drawStaff = nullptr;
    QDoubleSpinBox* xoffset = nullptr;
    QDoubleSpinBox* yoffset = nullptr;
    QDoubleSpinBox* scale = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

signals:
    void changed();

public slots:
    void reject() override;

private slots:
    void drawStaffCheckBoxChanged(int state);
    void nameChanged(const QString& text);
    void xOffsetChanged(double x);
    void yOffsetChanged(double x);
    void scaleChanged(double x);

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void setupUi();
    void fillControlsWithData();
    void setInitialProperties();
    void applyInitialPropertiesToThePalette();

    PaletteCell* _cell;
    bool _drawStaffChanged = false;
    bool _nameChanged = false;
    bool _xOffsetChanged = false;
    bool _yOffsetChanged = false;
    bool _scaleChanged = false;
    int _initialDrawStaff = Qt::Unchecked;
    QString _initialName;
    QString _initialTranslatedName;
    double _initialXOffset = 0.0;
    double _initialYOffset = 0.0;
    double _initialScale = 1.0;
    bool _initialCustom = false;
};

}  // namespace Cv

#endif
