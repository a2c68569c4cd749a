#ifndef CV_PALETTEPROPERTIESFORM_H
#define CV_PALETTEPROPERTIESFORM_H

class QCheckBox;
class QDialog;
class QDialogButtonBox;
class QDoubleSpinBox;
class QLineEdit;
class QSpinBox;

namespace Cv {

// The form both palette property dialogs show: name, cell size, element
// offset, scale and grid, with OK and Cancel wired to accept and reject.
class PalettePropertiesForm
{
public:
    QLineEdit* name = nullptr;
    QSpinBox* cellWidth = nullptr;
    QSpinBox* cellHeight = nullptr;
    QDoubleSpinBox* elementOffset = nullptr;
    QDoubleSpinBox* mag = nullptr;
    QCheckBox* showGrid = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

    void setupUi(QDialog* dialog);
};

}  // namespace Cv

#endif
