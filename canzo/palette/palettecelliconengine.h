#ifndef CV_PALETTECELLICONENGINE_H
#define CV_PALETTECELLICONENGINE_H

#include <memory>

#include <QIconEngine>

class QPainter;
class QRect;

namespace Cv {

class PaletteCell;

// Paints a palette cell as an icon of any size; nothing is cached, so the
// icon follows every change of the cell.
class PaletteCellIconEngine : public QIconEngine
{
public:
    // The size of one staff space in a palette before magnification, in
    // pixels (1.764 mm at 96 dpi).
    static constexpr double paletteSpatium = 6.667086614173229;

    PaletteCellIconEngine(std::shared_ptr<const PaletteCell> cell, double extraMag = 1.0)
        : _cell(std::move(cell)), _extraMag(extraMag)
    {
    }
    ~PaletteCellIconEngine() override = default;

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override { return new PaletteCellIconEngine(_cell, _extraMag); }

    void paintCell(QPainter& p, const QRect& r, bool selected, bool current) const;

private:
    std::shared_ptr<const PaletteCell> _cell;
    double _extraMag = 1.0;
};

}  // namespace Cv

#endif
