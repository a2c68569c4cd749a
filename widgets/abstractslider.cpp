/*
 * Keeps one internal number and converts it at the edges: setValue() takes and value() returns a
 * linear amount, while in log mode the stored number and its limits are decibels. Keys, wheel and
 * double-clicks change the stored number directly and then report it through valueChange().
 * setValue() emits the signal itself and passes on its own argument.
 */
#include "abstractslider.h"

#include <cmath>
#include <cstring>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

namespace Rir {

AbstractSlider::AbstractSlider(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

// Splits the float into exponent and mantissa and fits a parabola to the mantissa. For 1.0, e is
// -1 and the polynomial gives 1, so the result is 0 dB; for 2.0 it is 20 / 3.3125, about 6.04 dB.
double AbstractSlider::fastLog10Db(double x)
{
    // a two-term approximation of log2 in single precision
    const float f = float(x);
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    const int e = int((bits >> 23) & 0xff) - 128;
    // Puts the exponent of 1.0 in place, which leaves m in the range from 1 up to 2.
    bits = (bits & ~(0xffu << 23)) | (127u << 23);
    float m;
    std::memcpy(&m, &bits, sizeof m);
    const float log2 = float(e) + ((-0.33333334f) * m + 2.0f) * m - 0.6666667f;
    return double(log2 / 3.3125f * 20.0f);
}

double AbstractSlider::dbToLinear(double db)
{
    return std::pow(10.0, 0.05000000074505806 * db);
}

// In log mode 0 has no logarithm and maps to the minimum, and anything below the minimum is raised
// to it. The signal is sent only if the stored number changed, which stops two connected controls
// from echoing the same value.
void AbstractSlider::setValue(double v)
{
    const double old = _value;
    if (_log) {
        _value = v == 0.0 ? _minValue : std::max(_minValue, fastLog10Db(v));
    } else {
        _value = v;
    }
    if (_value != old) {
        emit valueChanged(v, _id);
    }
    update();
}

double AbstractSlider::value() const
{
    return _log ? dbToLinear(_value) : _value;
}

void AbstractSlider::valueChange()
{
    emit valueChanged(value(), _id);
    update();
}

QString AbstractSlider::userValue() const
{
    if (_showActualValue) {
        return QString::number(value(), 'f', 2);
    }
    // The position as a percentage of the internal range: -25 dB between -100 and 0 gives "75.00".
    return QString::number((_value - _minValue) / ((_maxValue - _minValue) / 100.0), 'f', 2);
}

// Takes a linear limit and reads _log, so the mode must be set first. In log mode a limit of 0
// becomes -100 dB.
void AbstractSlider::setMinLogValue(double v)
{
    if (_log) {
        _minValue = v == 0.0 ? -100.0 : fastLog10Db(v);
    } else {
        _minValue = v;
    }
}

void AbstractSlider::setMaxLogValue(double v)
{
    _maxValue = _log ? fastLog10Db(v) : v;
}

void AbstractSlider::setCenter(bool v)
{
    if (v != _center) {
        _center = v;
        update();
    }
}

void AbstractSlider::setScaleWidth(int v)
{
    if (v != _scaleWidth) {
        _scaleWidth = v;
        update();
    }
}

void AbstractSlider::setScaleColor(const QColor& c)
{
    if (c != _scaleColor) {
        _scaleColor = c;
        update();
    }
}

void AbstractSlider::setScaleValueColor(const QColor& c)
{
    if (c != _scaleValueColor) {
        _scaleValueColor = c;
        update();
    }
}

void AbstractSlider::setEnabled(bool v)
{
    QWidget::setEnabled(v);
    update();
}

void AbstractSlider::clampValue()
{
    if (_value < _minValue) {
        _value = _minValue;
    } else if (_value > _maxValue) {
        _value = _maxValue;
    }
}

void AbstractSlider::mouseDoubleClickEvent(QMouseEvent* e)
{
    _value = e->button() == Qt::RightButton ? _dclickValue2 : _dclickValue1;
    valueChange();
}

void AbstractSlider::wheelEvent(QWheelEvent* e)
{
    if (!_enableMouseWheel) {
        return;
    }
    // A usual wheel notch is 120 units, so with a line step of 0.1 it moves the value by 0.24, or
    // by 0.8 with Shift.
    const double d = (e->modifiers() & Qt::ShiftModifier) ? 15.0 : 50.0;
    _value += e->angleDelta().y() * _lineStep / d;
    clampValue();
    valueChange();
}

void AbstractSlider::keyPressEvent(QKeyEvent* e)
{
    const double old = _value;
    switch (e->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        _value = (e->modifiers() & Qt::ShiftModifier) ? _dclickValue2 : _dclickValue1;
        break;
    case Qt::Key_Home:
        _value = _minValue;
        break;
    case Qt::Key_End:
        _value = _maxValue;
        break;
    case Qt::Key_Left:
    case Qt::Key_Up:
        _value += _lineStep;
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        _value -= _lineStep;
        break;
    case Qt::Key_PageUp:
        _value += _pageStep;
        break;
    case Qt::Key_PageDown:
        _value -= _pageStep;
        break;
    default:
        break;
    }
    clampValue();
    // A key that leaves the value as it was, such as a step at the limit, sends no signal.
    if (_value != old) {
        valueChange();
    }
    e->accept();
}

}  // namespace Rir
