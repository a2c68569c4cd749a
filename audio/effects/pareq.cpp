/*
 * Filters both channels of an interleaved block in place, with gain and frequency gliding to their
 * targets. setparam stores the targets and raises a counter; prepare, called before process1,
 * takes one step towards them and picks the state. Call setfsamp first, because calcpar1 divides
 * by the sample rate.
 */
#include "effects/pareq.h"

#include <cmath>

namespace Cv {

void Pareq::setfsamp(float fsamp)
{
    _fsamp = fsamp;
    reset();
}

void Pareq::setparam(float f, float g)
{
    _f0 = f;
    _fTarget = f;
    _g0 = g;
    _gTarget = std::pow(10.0f, 0.05f * g);
    // Raised after the targets are written, so that prepare finds them in place.
    ++_touch0;
}

void Pareq::reset()
{
    for (int i = 0; i < 4; ++i) {
        _z1[i] = 0.0f;
        _z2[i] = 0.0f;
    }
}

bool Pareq::memoriesClear() const
{
    for (int i = 0; i < 4; ++i) {
        if (_z1[i] != 0.0f || _z2[i] != 0.0f) {
            return false;
        }
    }
    return true;
}

void Pareq::prepare(int nsamp)
{
    // Read once: a setparam that arrives during this call leaves the counters unequal and is taken
    // up in the next block.
    const uint16_t touch = _touch0;
    if (touch == _touch1) {
        return;
    }
    bool changed = false;
    if (_g1 != _gTarget) {
        changed = true;
        // For +10 dB the target is 3.162: from 1 the gain goes to 2, then to 3.162, and the third
        // call finds no change and settles on STATIC.
        if (_gTarget > 2 * _g1) {
            _g1 *= 2;
        } else if (_g1 > 2 * _gTarget) {
            _g1 /= 2;
        } else {
            _g1 = _gTarget;
        }
    }
    if (_f1 != _fTarget) {
        changed = true;
        if (_fTarget > 2 * _f1) {
            _f1 *= 2;
        } else if (_f1 > 2 * _fTarget) {
            _f1 /= 2;
        } else {
            _f1 = _fTarget;
        }
    }
    if (changed) {
        // At unity gain a bypassed section is silent about frequency, so the coefficients are set
        // at once, without a ramp.
        if (_state == BYPASS && _g1 == 1) {
            calcpar1(0, _g1, _f1);
        } else {
            _state = SMOOTH;
            calcpar1(nsamp, _g1, _f1);
        }
    } else {
        _touch1 = touch;
        if (std::fabs(_g1 - 1) < 0.001f) {
            _state = BYPASS;
            reset();
        } else {
            _state = STATIC;
        }
    }
}

void Pareq::calcpar1(int nsamp, float g, float f)
{
    const float w = f * 3.1415927f / _fsamp;
    const float a = 2 * w / std::sqrt(g);
    const float gg = 0.5f * (g - 1);
    const float c1 = -std::cos(2 * w);
    const float c2 = (1 - a) / (1 + a);
    if (nsamp > 0) {
        _dc1 = (c1 - _c1) / float(nsamp) + 1e-30f;
        _dc2 = (c2 - _c2) / float(nsamp) + 1e-30f;
        _dgg = (gg - _gg) / float(nsamp) + 1e-30f;
    } else {
        _c1 = c1;
        _c2 = c2;
        _gg = gg;
    }
}

void Pareq::process1(int nfram, float* data)
{
    float c1 = _c1;
    float c2 = _c2;
    float gg = _gg;
    for (int ch = 0; ch < 2; ++ch) {
        float* p = data + ch;
        float z1 = _z1[ch];
        float z2 = _z2[ch];
        // Both channels run through the same ramp, so the second starts again from the stored
        // coefficients.
        c1 = _c1;
        c2 = _c2;
        gg = _gg;
        for (int i = 0; i < nfram; ++i) {
            if (_state == SMOOTH) {
                c1 += _dc1;
                c2 += _dc2;
                gg += _dgg;
            }
            const float x = *p;
            float y = x - c2 * z2;
            *p = x - gg * (z2 + c2 * y - x);
            y -= c1 * z1;
            z2 = z1 + c1 * y;
            // The tiny offset keeps the memory from fading into denormal numbers, which are slow
            // to compute.
            z1 = y + 1e-20f;
            p += 2;
        }
        _z1[ch] = z1;
        _z2[ch] = z2;
    }
    // Keeps the ramp's position, so a block may be processed in several parts that add up to
    // nsamp.
    if (_state == SMOOTH) {
        _c1 = c1;
        _c2 = c2;
        _gg = gg;
    }
}

}  // namespace Cv
