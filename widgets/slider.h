/*
 * Declares a slider widget that adds an orientation, a knob size and mouse dragging to
 * AbstractSlider. The knob outline is held as a painter path, and the drag start point, drag flag
 * and a pixel position are members, so they last from one mouse event to the next.
 */
#ifndef RIR_SLIDER_H
#define RIR_SLIDER_H

#include <QPainterPath>

#include "abstractslider.h"

namespace Rir {

// A linear scale with a triangular knob, dragged along the scale.
class Slider : public AbstractSlider
{
    Q_OBJECT
    Q_PROPERTY(Qt::Orientation orientation READ orientation WRITE setOrientation)
    Q_PROPERTY(QSize sliderSize READ sliderSize WRITE setSliderSize)

public:
    explicit Slider(QWidget* parent = nullptr);
    Slider(Qt::Orientation orientation, QWidget* parent = nullptr);

    // Virtual, so a call made while the Slider constructor runs reaches this version and not a
    // subclass override.
    virtual void setOrientation(Qt::Orientation o);
    Qt::Orientation orientation() const { return _orient; }
    QSize sliderSize() const { return _sliderSize; }
    void setSliderSize(const QSize& s);
    void setInvertedAppearance(bool v) override;

    QSize sizeHint() const override;

signals:
    void sliderPressed(int id);
    void sliderReleased(int id);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    // The pixel position of the internal value along an extent.
    int pixelPos(int extent) const;
    void drawKnob(QPainter& p, const QColor& c);

    // Applies where a constructor does not initialise the orientation itself.
    Qt::Orientation _orient = Qt::Vertical;
    QSize _sliderSize = QSize(14, 14);
    QPainterPath _points;
    QPoint _startDrag;
    bool _dragMode = false;
    int _dragPpos = 0;

private:
    void makeKnob();
};

}  // namespace Rir

#endif
