#ifndef CV_PALETTEPROPERTIESDIALOG_H
#define CV_PALETTEPROPERTIESDIALOG_H

#include <QDialog>

namespace Cv {

class PalettePanel;

// Edits a palette in place. So far without controls: it only carries the
// signal the palette dock listens to.
class PalettePropertiesDialog : public QDialog
{
    Q_OBJECT

public:
    PalettePropertiesDialog(PalettePanel* palette, QWidget* parent = nullptr)
        : QDialog(parent), _palette(palette)
    {
        setObjectName("PalettePropertiesDialog");
        setWindowTitle(tr("Palette Properties"));
    }
    PalettePanel* palette() const { return _palette; }

signals:
    void changed();

private:
    PalettePanel* _palette;
};

}  // namespace Cv

#endif
