#ifndef CV_PALETTEPROPERTIES_H
#define CV_PALETTEPROPERTIES_H

#include <QDialog>

#include "palettepropertiesform.h"

namespace Cv {

class Palette;

// Edits a classic palette widget's own settings; OK writes them back.
class PaletteProperties : public QDialog
{
    Q_OBJECT

public:
    PaletteProperties(Palette* palette, QWidget* parent = nullptr);
    const PalettePropertiesForm& form() const { return _form; }

public slots:
    void accept() override;

protected:
    void hideEvent(QHideEvent* event) override;

private:
    PalettePropertiesForm _form;
    Palette* _palette;
};

}  // namespace Cv

#endif
