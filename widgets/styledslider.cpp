/*
 * Turns mouse, wheel and key input into a value and paints it as a filled vertical bar. Drag,
 * wheel and arrow keys pass their result through clamped() and then setValue(), which stores it,
 * schedules a repaint and emits valueChanged. setValue() itself does not limit its argument, so
 * paintEvent() bounds the drawn position separately. A drag is measured from the position and
 * value saved at the press.
 */
#include "styledslider.h"

#include <algorithm>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace Rir {

StyledSlider::StyledSlider(QWidget* parent) : QWidget(parent)
{
    // Lets the widget take focus by click as well as by Tab, which the arrow keys depend on.
    setFocusPolicy(Qt::StrongFocus);
}

double StyledSlider::clamped(double v) const
{
    // The lower limit is applied last, so it wins if the limits are ever reversed.
    return std::max(_minValue, std::min(v, _maxValue));
}

void StyledSlider::setValue(double v)
{
    // Stopping on an equal value keeps two sliders connected to each other from signalling back
    // and forth forever.
    if (v == _value) {
        return;
    }
    _value = v;
    update();
    emit valueChanged(v);
}

void StyledSlider::setMinValue(double v)
{
    if (v == _minValue) {
        return;
    }
    _minValue = v;
    update();
    emit minValueChanged(v);
}

void StyledSlider::setMaxValue(double v)
{
    if (v == _maxValue) {
        return;
    }
    _maxValue = v;
    update();
    emit maxValueChanged(v);
}

void StyledSlider::setBarThickness(double v)
{
    _barThickness = v;
    update();
}

void StyledSlider::setMargin(double v)
{
    _margin = v;
    update();
}

void StyledSlider::setNumMajorTicks(int v)
{
    _numMajorTicks = v;
    update();
}

void StyledSlider::setNumMinorTicks(int v)
{
    _numMinorTicks = v;
    update();
}

void StyledSlider::setMajorTickWidth(double v)
{
    _majorTickWidth = v;
    update();
}

void StyledSlider::setMinorTickWidth(double v)
{
    _minorTickWidth = v;
    update();
}

void StyledSlider::setBackgroundColor(const QColor& c)
{
    _backgroundColor = c;
    update();
}

void StyledSlider::setHilightColor(const QColor& c)
{
    _hilightColor = c;
    update();
}

void StyledSlider::setTickColor(const QColor& c)
{
    _tickColor = c;
    update();
}

void StyledSlider::setSliderHeadIcon(const QIcon& icon)
{
    _sliderHeadIcon = icon;
    update();
}

void StyledSlider::mousePressEvent(QMouseEvent* e)
{
    _dragging = true;
    _mouseDownPos = e->localPos().toPoint();
    // The value at the press is the base for the whole drag, so pressing alone moves nothing and
    // rounding does not build up between moves.
    _startValue = _value;
    emit sliderPressed();
}

void StyledSlider::mouseReleaseEvent(QMouseEvent*)
{
    _dragging = false;
}

void StyledSlider::mouseMoveEvent(QMouseEvent* e)
{
    if (!_dragging) {
        return;
    }
    const double span = height() - 2 * _margin;
    if (span <= 0.0) {
        return;
    }
    const int dy = e->localPos().toPoint().y() - _mouseDownPos.y();
    // Pixel y grows downwards, hence the minus. With a span of 200 and a range of 127, dragging up
    // 100 pixels gives dy = -100 and adds 63.5.
    setValue(clamped(_startValue - dy * (_maxValue - _minValue) / span));
    update();
}

void StyledSlider::wheelEvent(QWheelEvent* e)
{
    // A usual wheel notch reports 120, which makes one step of 1.
    setValue(clamped(_value + e->angleDelta().y() / 120));
    update();
}

void StyledSlider::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Up) {
        setValue(clamped(_value + 1.0));
    } else if (e->key() == Qt::Key_Down) {
        setValue(clamped(_value - 1.0));
    }
    e->accept();
}

// Replaces the default handler, which would call mousePressEvent(), so the second press of a
// double click starts no drag and emits no sliderPressed.
void StyledSlider::mouseDoubleClickEvent(QMouseEvent*)
{
    setValue(_dclickValue);
}

void StyledSlider::paintEvent(QPaintEvent* e)
{
    QWidget::paintEvent(e);
    QPainter p(this);
    const double h = height() - 2 * _margin;
    const double barX = (width() - _barThickness) * 0.5;
    const double range = _maxValue - _minValue;
    // Equal limits would divide by zero; the head then rests at the bottom.
    const double f = range != 0.0 ? (_value - _minValue) / range : 0.0;
    double off;
    if (f < 0.0) {
        off = h;
    } else if (f < 1.0) {
        // Offset from the top of the bar: a fraction of 0.25 on a height of 200 gives 150.
        off = (1.0 - f) * h;
    } else {
        off = 0.0;
    }
    const double cx = width() * 0.5;

    p.setPen(QPen(_tickColor));
    // The count is of intervals, so 10 draws 11 lines, both ends included.
    for (int i = 0; i <= _numMajorTicks; ++i) {
        const double y = h * i / _numMajorTicks + _margin;
        p.drawLine(QPointF(cx - _majorTickWidth, y), QPointF(cx + _majorTickWidth, y));
        if (i < _numMajorTicks && _numMinorTicks > 1) {
            const double next = h * (i + 1) / _numMajorTicks + _margin;
            // Starts at 1 because the major tick already stands at 0; a count of 4 draws 3 lines
            // between majors.
            for (int j = 1; j < _numMinorTicks; ++j) {
                const double my = y + j * (next - y) / _numMinorTicks;
                p.drawLine(QPointF(cx - _minorTickWidth, my), QPointF(cx + _minorTickWidth, my));
            }
        }
    }
    // Painted after the ticks, so the bar covers their middle.
    p.fillRect(QRectF(barX, _margin, _barThickness, h), _backgroundColor);
    p.fillRect(QRectF(barX, _margin + off, _barThickness, h - off), _hilightColor);
    if (!_sliderHeadIcon.isNull()) {
        const int hx = int(cx);
        const int hy = int(_margin + off);
        // QRect includes both corner points, making the head 28 by 40 pixels, centred on the value
        // position.
        _sliderHeadIcon.paint(&p, QRect(QPoint(hx - 14, hy - 20), QPoint(hx + 13, hy + 19)), Qt::AlignCenter,
                              QIcon::Normal, QIcon::Off);
    }
}

}  // namespace Rir
