#ifndef CV_PALETTECELLPROPERTIESDIALOG_H
#define CV_PALETTECELLPROPERTIESDIALOG_H

#include <QDialog>

namespace Cv {

class PaletteCell;

// Edits a palette cell in place. So far without controls: it only carries
// the signal the palette dock listens to.
class PaletteCellPropertiesDialog : public QDialog
{
    Q_OBJECT

public:
    PaletteCellPropertiesDialog(PaletteCell* cell, QWidget* parent = nullptr) : QDialog(parent), _cell(cell)
    {
        setObjectName("PaletteCellProperties");
        setWindowTitle(tr("Palette Cell Properties"));
    }
    PaletteCell* cell() const { return _cell; }

signals:
    void changed();

private:
    PaletteCell* _cell;
};

}  // namespace Cv

#endif
