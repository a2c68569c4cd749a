/*
 * Interpolates between 16-bit samples and runs values through a recursive filter, one channel at a
 * time. initialize fixes the cutoff for a zone and velocity, update turns it into coefficients,
 * and apply filters with them. update must run before apply, as it alone derives the coefficients.
 * Left and right keep separate histories but share the coefficients and their ramp.
 */
#include "ziraduvu/zfilter.h"

#include <algorithm>
#include <cmath>

#include "ziraduvu/ziraduvu.h"
#include "ziraduvu/zone.h"

namespace {

// Catmull-Rom weights for 256 fractions, scaled from 16-bit samples to -1..1.
struct ZFilterInterpTable {
    // At fraction 0 the weights pick b alone; at 128 (x = 0.5) they are -0.0625, 0.5625, 0.5625
    // and -0.0625 before the scaling.
    float c[256][4];
    ZFilterInterpTable()
    {
        for (int i = 0; i < 256; ++i) {
            const double x = i / 256.0;
            c[i][0] = float(((1.0 - x / 2.0) * x - 0.5) * x / 32768.0);
            c[i][1] = float((x * x * (1.5 * x - 2.5) + 1.0) / 32768.0);
            c[i][2] = float(((2.0 - 1.5 * x) * x + 0.5) * x / 32768.0);
            c[i][3] = float((x - 1.0) * x * x / 2.0 / 32768.0);
        }
    }
};

const ZFilterInterpTable& interpCoeffs()
{
    static const ZFilterInterpTable table;
    return table;
}

}  // namespace

ZFilter::ZFilter()
{
    interpCoeffs();
}

void ZFilter::initialize(const Ziraduvu* z, const Zone* zone, int velocity)
{
    _ziraduvu = z;
    _zone = zone;
    _cutoff = float(z->masterTuning() * 45.254833995939045);
    if (zone->isCutoffDefined) {
        // The velocity shift is in cents: with filVeltrack 1200, velocity 127 doubles the cutoff
        // and velocity 0 leaves it as it is.
        _cutoff = zone->cutoff * float(std::pow(2.0, (velocity / 127.0 * zone->filVeltrack) / 1200.0));
    }
    // No limited cutoff comes near -1, so the next update computes coefficients, and _firstTime
    // makes it set them without a ramp.
    _lastCutoff = -1.0f;
    _q = 1.0f;
    _firstTime = true;
}

// initialize does not do this, so a reused filter keeps its old history until this is called.
void ZFilter::clearHistory()
{
    x1L = x2L = y1L = y2L = 0.0f;
    x1R = x2R = y1R = y2R = 0.0f;
}

float ZFilter::interpolate(unsigned fraction, short a, short b, short c, short d)
{
    const float* w = interpCoeffs().c[fraction & 0xff];
    return a * w[0] + b * w[1] + c * w[2] + d * w[3];
}

void ZFilter::update()
{
    const float rate = _ziraduvu->sampleRate();
    // At 48000 Hz the cutoff is held between 5 and 21600 Hz, which stays below half the sample
    // rate.
    float fc = _cutoff > 0.45f * rate ? 0.45f * rate : std::max(5.0f, _cutoff);
    if (std::fabs(fc - _lastCutoff) <= 0.01f) {
        return;
    }
    _lastCutoff = fc;

    const float w = 2.0f * float(M_PI) * fc / rate;
    const float s = std::sin(w);
    const float c = std::cos(w);
    const float alpha = s / (2.0f * _q);
    const float n = 1.0f / (1.0f + alpha);
    float nb0 = 0.0f, nb1 = 0.0f, nb2 = 0.0f, na1 = 0.0f, na2 = 0.0f;
    switch (_zone->filType) {
    case 1:
    case 3: {
        const float p = (2.0f - c) - std::sqrt((2.0f - c) * (2.0f - c) - 1.0f);
        if (_zone->filType == 1) {
            nb0 = 1.0f - p;
        } else {
            nb0 = p;
            nb1 = -p;
        }
        // Negated because apply subtracts a1 for types 1 and 3; for the other types it adds a1 and
        // a2, so those are stored ready to add.
        na1 = -p;
        break;
    }
    case 2:
        nb0 = (1.0f + c) / 2.0f * n;
        nb1 = -(1.0f + c) * n;
        nb2 = (1.0f + c) / 2.0f * n;
        na1 = 2.0f * c * n;
        na2 = (alpha - 1.0f) * n;
        break;
    case 4:
        nb0 = alpha * n;
        nb2 = -alpha * n;
        na1 = 2.0f * c * n;
        na2 = (alpha - 1.0f) * n;
        break;
    case 5:
        nb0 = n;
        nb1 = -2.0f * c * n;
        nb2 = n;
        na1 = 2.0f * c * n;
        na2 = (alpha - 1.0f) * n;
        break;
    default:
        nb0 = (1.0f - c) / 2.0f * n;
        nb1 = (1.0f - c) * n;
        nb2 = (1.0f - c) / 2.0f * n;
        na1 = 2.0f * c * n;
        na2 = (alpha - 1.0f) * n;
        break;
    }
    if (_firstTime) {
        b0 = nb0;
        b1 = nb1;
        b2 = nb2;
        a1 = na1;
        a2 = na2;
        incrCount = 0;
        _firstTime = false;
    } else {
        // Spreads the change over the next 64 apply calls, left and right counted alike, starting
        // from the values reached so far even when an earlier ramp is unfinished.
        b0Incr = (nb0 - b0) / 64.0f;
        b1Incr = (nb1 - b1) / 64.0f;
        b2Incr = (nb2 - b2) / 64.0f;
        a1Incr = (na1 - a1) / 64.0f;
        a2Incr = (na2 - a2) / 64.0f;
        incrCount = 64;
    }
}

float ZFilter::apply(float x, bool left)
{
    float& x1 = left ? x1L : x1R;
    float& x2 = left ? x2L : x2R;
    float& y1 = left ? y1L : y1R;
    float& y2 = left ? y2L : y2R;
    float y;
    switch (_zone->filType) {
    case 1:
        y = b0 * x - a1 * y1;
        y1 = y;
        break;
    case 3:
        y = b0 * x + b1 * x1 - a1 * y1;
        x1 = x;
        y1 = y;
        break;
    default:
        y = b0 * x + b1 * x1 + b2 * x2 + a1 * y1 + a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        break;
    }
    if (incrCount > 0) {
        --incrCount;
        b0 += b0Incr;
        b1 += b1Incr;
        b2 += b2Incr;
        a1 += a1Incr;
        a2 += a2Incr;
    }
    return y;
}
