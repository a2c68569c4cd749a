#ifndef CV_KEYEDITOR_H
#define CV_KEYEDITOR_H

#include <QWidget>

#include "keyeditform.h"

namespace Cv {

class KeySig;
class Palette;
class PaletteScrollArea;

// Builds custom key signatures from accidentals placed on a staff and keeps
// them in the user's palette of key signatures, the palette file "keysigs"
// in the data folder.
class KeyEditor : public QWidget, public KeyEditForm
{
    Q_OBJECT

public:
    explicit KeyEditor(QWidget* parent = nullptr);
    // Writes the palette file, unless it holds key signatures this editor
    // never read.
    void save();
    void showKeyPalette(bool val);
    bool keyPaletteShown() const { return _showPalette; }
    bool dirty() const { return _dirty; }
    Palette* keyPalette() const { return _keyPalette; }
    Palette* accidentalsPalette() const { return _accidentalsPalette; }

signals:
    void keySigAdded(const KeySig*);

public slots:
    void addClicked();
    void clearClicked();
    void setDirty() { _dirty = true; }

private:
    static QString paletteFile();

    Palette* _keyPalette = nullptr;
    PaletteScrollArea* _keyPaletteArea = nullptr;
    Palette* _accidentalsPalette = nullptr;
    bool _dirty = false;
    bool _showPalette = true;
    // a palette file was there but not read (factory settings, damage)
    bool _fileUnread = false;
};

}  // namespace Cv

#endif
