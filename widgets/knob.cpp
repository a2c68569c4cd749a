/*
 * Draws the knob and turns mouse input into value changes. Painting fits a square into the widget,
 * draws the arcs, icon and pointer there, and leaves the centre mark's outline in _points. A press
 * uses that outline as its click area, so the mark can be hit only once it has been painted.
 */
#include "knob.h"

#include <algorithm>
#include <cmath>

#include <QMouseEvent>
#include <QPainter>

namespace Rir {

Knob::Knob(QWidget* parent) : AbstractSlider(parent)
{
}

void Knob::setSpanDegrees(double v)
{
    if (v != _spanDegrees) {
        _spanDegrees = v;
        update();
    }
}

void Knob::setMarkSize(int v)
{
    if (v != _markSize) {
        _markSize = v;
        update();
    }
}

void Knob::setBorder(int v)
{
    if (v != _border) {
        _border = v;
        update();
    }
}

void Knob::setText(const QString& s)
{
    if (s != _text) {
        _text = s;
        update();
    }
}

void Knob::setKnobIcon(const QIcon& icon)
{
    // QIcon has no comparison, so this repaints each time.
    _knobIcon = icon;
    update();
}

void Knob::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    const int w = width();
    const int h = height();
    const int sw = _scaleWidth;
    int ah = h - sw / 2 - 2 * _border;
    if (_center) {
        ah -= _markSize;
    }
    const int aw = w - sw - 2 * _border;
    int d;
    int xoffset;
    int yoffset;
    // The smaller side gives the diameter. Spare width is split to centre the knob; spare height
    // goes above it.
    if (ah < aw) {
        d = ah;
        xoffset = (aw - ah) / 2;
        yoffset = 0;
    } else {
        d = aw;
        xoffset = 0;
        yoffset = ah - aw;
    }
    const int x = xoffset + sw / 2 + _border;
    int y = yoffset + sw / 2 + _border;
    if (_center) {
        y += sw / 2 + _markSize;
    }
    const QRect r(x, y, d, d);
    const QColor c1 = isEnabled() ? _scaleColor : QColor(Qt::gray);
    const QColor c2 = isEnabled() ? _scaleValueColor : QColor(Qt::lightGray);
    const double span = _spanDegrees;

    p.setPen(QPen(c1, sw, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    // Qt counts sixteenths of a degree, anticlockwise from three o'clock. A span of 270 starts at
    // 225 degrees, lower left, and runs clockwise.
    p.drawArc(r, int((90.0 + span / 2.0) * 16), int(-span * 16));

    const double range = _maxValue - _minValue;
    const double f = range != 0.0 ? (value() - _minValue) / range : 0.0;
    p.setPen(QPen(c2, sw, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    if (_center) {
        // With a centre the arc grows from twelve o'clock: a fraction of 0.75 and a span of 270
        // give 67.5 degrees clockwise.
        p.drawArc(r, 90 * 16, int(-(f - 0.5) * span * 16));
    } else {
        p.drawArc(r, int((90.0 + span / 2.0) * 16), int(-span * f * 16));
    }
    if (!_knobIcon.isNull()) {
        _knobIcon.paint(&p, r, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
    }
    const double pi = 3.141592653589793;
    const double fi = range != 0.0 ? (_value - _minValue) * span / range : 0.0;
    // Screen y grows downwards, so this angle runs clockwise. For a span of 270 the minimum is at
    // 135 degrees, lower left, and the maximum at 405, lower right, matching the ends of the arc.
    const double theta = (fi + 90.0 + int(360 - span) / 2) / 180.0 * pi;
    const int radius = d / 2;
    const int cx = x + radius;
    const int cy = y + radius;
    p.drawLine(cx, cy, cx + int(std::lrint(radius * std::cos(theta))), cy + int(std::lrint(radius * std::sin(theta))));

    p.setPen(QPen(c2, 0));
    p.setBrush(c2);
    if (_center) {
        const double mx = x + d / 2.0;
        const double top = y - _markSize - sw / 2.0;
        _points = QPainterPath();
        _points.moveTo(mx - _markSize / 2.0, top);
        _points.lineTo(mx + _markSize / 2.0, top);
        _points.lineTo(mx, top + _markSize);
        _points.closeSubpath();
        p.drawPath(_points);
    }
    if (!_text.isEmpty()) {
        p.drawText(r, Qt::AlignHCenter | Qt::AlignBottom, _text);
    }
}

void Knob::mousePressEvent(QMouseEvent* e)
{
    _startY = qRound(e->localPos().y());
    emit sliderPressed(_id);
    // On a range of -64 to 63 the mark sets 0. The cap at the maximum matters for ranges narrower
    // than 1.
    if (_center && _points.boundingRect().toRect().contains(e->localPos().toPoint())) {
        // 64 on a range of 0 to 127
        setValue(std::min(_maxValue, _minValue + (_maxValue - _minValue) * 0.5 + 0.5));
        valueChange();
    }
}

void Knob::mouseMoveEvent(QMouseEvent* e)
{
    const int y = qRound(e->localPos().y());
    double step = (_maxValue - _minValue) / 100.0;
    if (step == 0.0) {
        step = 1.0;
    }
    // Each move counts from the last one, so turning back after hitting an end takes effect at
    // once. On 0 to 127, ten pixels up add 12.7.
    _value += (_startY - y) * step;
    clampValue();
    _startY = y;
    valueChange();
}

void Knob::mouseReleaseEvent(QMouseEvent*)
{
    emit sliderReleased(_id);
}

}  // namespace Rir
