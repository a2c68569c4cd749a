/*
 * Draws a straight slider and converts between its value and a pixel position along the scale.
 * Painting places the knob with pixelPos. Dragging notes a position at the press and computes
 * every later value from it, not from the previous move. The usable extent is the widget's length
 * less the knob's size.
 */
#include "slider.h"

#include <QMouseEvent>
#include <QPainter>

namespace Rir {

Slider::Slider(QWidget* parent) : Slider(Qt::Vertical, parent) {}

Slider::Slider(Qt::Orientation orientation, QWidget* parent) : AbstractSlider(parent), _orient(orientation)
{
    // Fixed across the scale, stretching along it.
    if (_orient == Qt::Vertical) {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    } else {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    makeKnob();
}

void Slider::makeKnob()
{
    const int kw = _sliderSize.width();
    const int kh = _sliderSize.height();
    _points = QPainterPath();
    // The tip is at the origin and the body lies to the right or, when horizontal, below. Painters
    // move the origin to the value's place on the scale first.
    _points.moveTo(0.0, 0.0);
    if (_orient == Qt::Vertical) {
        _points.lineTo(kw, -kh / 2.0);
        _points.lineTo(kw, kh / 2.0);
    } else {
        _points.lineTo(-kw / 2.0, kh);
        _points.lineTo(kw / 2.0, kh);
    }
    _points.closeSubpath();
}

void Slider::setOrientation(Qt::Orientation o)
{
    _orient = o;
    makeKnob();
    update();
}

void Slider::setSliderSize(const QSize& s)
{
    _sliderSize = s;
    update();
}

void Slider::setInvertedAppearance(bool v)
{
    _invert = v;
    update();
}

QSize Slider::sizeHint() const
{
    const int thickness = _scaleWidth + _sliderSize.width();
    return _orient == Qt::Vertical ? QSize(thickness, 200) : QSize(200, thickness);
}

int Slider::pixelPos(int extent) const
{
    const double range = _maxValue - _minValue;
    // an empty range sits at its bottom
    const int p = range != 0.0 ? int((_value - _minValue) * extent / range) : 0;
    // paintEvent measures from the bottom or the right. A horizontal slider grows from the left,
    // hence the opposite flip: value 25 of 0 to 100 on 200 pixels gives 50, flipped to 150 from
    // the right.
    const bool flip = _orient == Qt::Vertical ? _invert : !_invert;
    return flip ? extent - p : p;
}

void Slider::drawKnob(QPainter& p, const QColor& c)
{
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(c, 0));
    p.drawPath(_points);
}

void Slider::paintEvent(QPaintEvent*)
{
    const int h = height();
    const int w = width();
    const int kw = _sliderSize.width();
    const int kh = _sliderSize.height();
    const int kh2 = kh / 2;
    const int sw = _scaleWidth;
    const QColor c1 = isEnabled() ? _scaleColor : QColor(Qt::gray);
    const QColor c2 = isEnabled() ? _scaleValueColor : QColor(Qt::gray);

    QPainter p(this);
    p.setBrush(c2);
    const auto fill = [&p](int x1, int y1, int x2, int y2, const QColor& c) {
        // A QRect built from two corners includes both, hence the - 1 at the far ends below.
        p.fillRect(QRect(QPoint(x1, y1), QPoint(x2, y2)), c);
    };
    if (_orient == Qt::Vertical) {
        const int ppos = pixelPos(h - kh);
        const int ypos = h - (ppos + kh2);
        const int x = (w - sw - kh) / 2;
        // Inverting moves the minimum to the top, so the colours swap and the value's colour stays
        // on the minimum's side.
        fill(x, kh2, x + sw - 1, ypos - 1, _invert ? c2 : c1);
        fill(x, ypos, x + sw - 1, h - kh2 - 1, _invert ? c1 : c2);
        p.translate(QPointF(x + sw / 2, ypos));
    } else {
        const int ppos = pixelPos(w - kw);
        const int xpos = w - (ppos + kh2);
        const int y = (h - sw - kh) / 2;
        fill(kh2, y, xpos - 1, y + sw - 1, _invert ? c1 : c2);
        fill(xpos, y, w - kh2 - 1, y + sw - 1, _invert ? c2 : c1);
        p.translate(QPointF(xpos, y + sw / 2));
    }
    drawKnob(p, c2);
}

void Slider::mousePressEvent(QMouseEvent* e)
{
    _startDrag = e->localPos().toPoint();
    emit sliderPressed(_id);
    _dragMode = true;
    const int extent = _orient == Qt::Vertical ? height() - _sliderSize.height() : width() - _sliderSize.width();
    const double range = _maxValue - _minValue;
    const int p = range != 0.0 ? int((_value - _minValue) * extent / range) : 0;
    // Counted from the bottom or left, so unlike pixelPos it needs no extra flip for horizontal
    // sliders.
    _dragPpos = _invert ? extent - p : p;
}

void Slider::mouseMoveEvent(QMouseEvent* e)
{
    if (!_dragMode) {
        return;
    }
    const QPoint pos = e->localPos().toPoint();
    int extent;
    int q;
    if (_orient == Qt::Horizontal) {
        extent = width() - _sliderSize.width();
        q = _dragPpos + (pos.x() - _startDrag.x());
    } else {
        extent = height() - _sliderSize.height();
        q = _dragPpos + (_startDrag.y() - pos.y());
    }
    // Guards the division by extent below.
    if (extent <= 0) {
        return;
    }
    // Pressed at 50 of 200 pixels and dragged up by 30, q is 80, and a range of 0 to 100 gives
    // about 40.
    q = std::max(0, std::min(q, extent));
    _value = (_invert ? extent - q : q) * (_maxValue - _minValue) / extent + _minValue - 0.000001;
    valueChange();
}

void Slider::mouseReleaseEvent(QMouseEvent*)
{
    // A press that started no drag, as on MeterSlider's meters, gets no release signal.
    if (_dragMode) {
        emit sliderReleased(_id);
        _dragMode = false;
    }
}

}  // namespace Rir
