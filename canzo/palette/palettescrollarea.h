#ifndef CV_PALETTESCROLLAREA_H
#define CV_PALETTESCROLLAREA_H

#include <QScrollArea>

namespace Cv {

class Palette;

// A palette widget scrolling vertically, with keys that walk its cells.
class PaletteScrollArea : public QScrollArea
{
    Q_OBJECT

public:
    explicit PaletteScrollArea(Palette* palette, QWidget* parent = nullptr);
    bool restrictHeight() const { return _restrictHeight; }
    void setRestrictHeight(bool val) { _restrictHeight = val; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool _restrictHeight = true;
};

}  // namespace Cv

#endif
