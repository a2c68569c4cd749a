/*
 * Sets up a slider from -60 to 20 dB that stores decibels in log mode while setValue() and value()
 * exchange linear gain.
 */
#include "volslider.h"

#include <algorithm>

namespace Rir {

VolSlider::VolSlider(QWidget* parent) : Slider(parent)
{
    setLog(true);
    setMinValue(-60.0);
    setMaxValue(20.0);
    setScaleWidth(7);
    setDclickValue1(0.0);
    setDclickValue2(0.0);
    setLineStep(double(0.8f));
    setPageStep(3.0);
}

void VolSlider::setValue(double v)
{
    if (_log) {
        // Zero has no logarithm, so it goes straight to the bottom, which value() turns back into
        // 0.
        _value = v == 0.0 ? _minValue : std::max(_minValue, fastLog10Db(v));
    } else {
        _value = v;
    }
    update();
}

double VolSlider::value() const
{
    if (!_log) {
        return _value;
    }
    return _value <= _minValue ? 0.0 : dbToLinear(_value);
}

}  // namespace Rir
