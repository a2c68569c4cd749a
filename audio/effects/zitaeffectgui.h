/*
 * Ties knobs by name to reverb parameters and keeps the state of one drag, which the mouse
 * handlers change and paintEvent does not need.
 */
#ifndef CV_ZITAEFFECTGUI_H
#define CV_ZITAEFFECTGUI_H

#include <vector>

#include <QPixmap>

#include "effects/effectgui.h"

namespace Cv {

class ZitaReverb;

// The reverb's panel: five section images with ten knobs drawn over them,
// each turned by dragging vertically.
class ZitaEffectGui : public EffectGui
{
    Q_OBJECT

public:
    struct Knob {
        const char* name;
        // Left edge in panel pixels; x and y give the knob's top left corner.
        int x;
        int y;
        // Normalized, 0..1.
        double value = 0.0;
    };

    explicit ZitaEffectGui(ZitaReverb* reverb, QWidget* parent = nullptr);
    void updateValues() override;
    const std::vector<Knob>& knobs() const { return _knobs; }
    int draggedKnob() const { return _idx; }

    static constexpr int knobSize = 23;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    std::vector<QPixmap> _images;
    std::vector<Knob> _knobs;
    int _x0 = 0;
    int _y0 = 0;
    // Index into _knobs during a drag, otherwise -1.
    int _idx = -1;
    // The knob's value at the press.
    double _startValue = 0.0;
};

}  // namespace Cv

#endif
