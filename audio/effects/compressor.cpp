/*
 * Compresses stereo audio with one gain for both channels, worked out in decibels through two
 * lookup tables. process follows the level with an RMS and a peak envelope, sets a new target gain
 * on every fourth frame and glides the applied gain towards it. init must run first, since it
 * fills the tables and coefficients that process reads. Parameters are read once per call, so a
 * change takes effect with the next block.
 */
#include "effects/compressor.h"

#include "synthesizerpanels.h"

#include <algorithm>
#include <cmath>

namespace Cv {

namespace {

float compressorLinData[1024];
float compressorDbData[1024];

}  // namespace

void db_init()
{
    // Entry i of the first table is the linear gain for -60 + i * 84 / 1024 dB, entry i of the
    // second the decibels for a level of i * 9 / 1024. The tiny addend keeps log10 away from 0.
    for (int i = 0; i < 1024; ++i) {
        compressorLinData[i] = std::pow(10.0f, ((float(i) * 84.0f / 1024.0f) - 60.0f) / 20.0f);
        compressorDbData[i] = 20.0f * std::log10(float(i) * 9.0f / 1024.0f + 2e-10f);
    }
}

// Interpolates between two neighbouring entries: 0 dB gives a scale of 731.43, so base 731 and ofs
// 0.43. Below about -59.9 dB the result is 0, and from about 23.8 dB up it stays at 15.55.
float lin_from_db(float db)
{
    const float scale = (db + 60.0f) * 1024.0f / 84.0f;
    const int base = int(std::nearbyint(scale - 0.5f));
    const float ofs = scale - float(base);
    if (base < 1) {
        return 0.0f;
    }
    if (base > 1021) {
        return compressorLinData[1022];
    }
    return (1.0f - ofs) * compressorLinData[base] + ofs * compressorLinData[base + 1];
}

float db_from_lin(float lin)
{
    const float scale = (lin - 2e-10f) * 1024.0f / 9.0f;
    const int base = int(std::nearbyint(scale - 0.5f));
    const float ofs = scale - float(base);
    if (base < 2) {
        // Below entry 2 a straight line replaces the logarithm, from -46 dB at scale 0 to the
        // table's -35.1 dB at scale 2, so silence gives a finite level.
        return compressorDbData[2] * scale * 0.5f - 23.0f * (2.0f - scale);
    }
    if (base > 1022) {
        return compressorDbData[1023];
    }
    return (1.0f - ofs) * compressorDbData[base] + ofs * compressorDbData[base + 1];
}

const std::vector<ParDescr>& Compressor::parDescr() const
{
    static const std::vector<ParDescr> table = {
        { RMS, "rms", false, 0.0f, 1.0f, 0.0f },
        { ATTACK, "attack", false, 1.5f, 400.0f, 1.5f },
        { RELEASE, "release", false, 2.0f, 800.0f, 2.0f },
        { THRESHOLD, "threshold", false, -30.0f, 0.0f, 0.0f },
        { RATIO, "ratio", false, 1.0f, 20.0f, 1.0f },
        { KNEE, "knee", false, 1.0f, 10.0f, 1.0f },
        { GAIN, "gain", false, 0.0f, 24.0f, 0.0f },
    };
    return table;
}

void Compressor::init(float sampleRate)
{
    _sampleRate = sampleRate;
    _sum = 0.0f;
    _rmsLevel = 0.0f;
    _amp = 0.0f;
    _gainTarget = 0.0f;
    _env = 0.0f;
    _envRms = 0.0f;
    _envPeak = 0.0f;
    _count = 0;
    _coefficients[0] = 1.0f;
    for (int i = 1; i < 256; ++i) {
        // Entry i has a time constant of i / 256 seconds: at 44100 Hz entry 1 spans about 172
        // frames and is about 0.994. Entry 0, being 1, would hold an envelope still.
        _coefficients[i] = std::exp(-1.0f / (float(i) * sampleRate / 256.0f));
    }
    db_init();
}

void Compressor::setNValue(int id, double v)
{
    if (id >= 0 && id < PARAMETERS) {
        _par[id] = float(v);
    }
}

double Compressor::nvalue(int id) const
{
    return id >= 0 && id < PARAMETERS ? _par[id] : 0.0;
}

// Times from about 1002 ms on would pass the end of the table: they take its last entry.
int Compressor::coefficientIndex(float ms)
{
    const float i = std::nearbyint(ms * 0.001f * 255.0f);
    return i >= 255.0f ? 255 : (i > 0.0f ? int(i) : 0);
}

float Compressor::attackCoefficient() const
{
    const float attack = _par[ATTACK];
    // With 0 the envelope jumps to a rising level at once, and process, which derives its gain
    // smoothing from this value, does not smooth the gain either.
    return attack < 2.0f ? 0.0f : _coefficients[coefficientIndex(attack)];
}

float Compressor::releaseCoefficient() const
{
    return _coefficients[coefficientIndex(_par[RELEASE])];
}

void Compressor::process(int frames, float* in, float* out)
{
    const float ga = attackCoefficient();
    const float gr = releaseCoefficient();
    const float rms = _par[RMS];
    const float threshold = _par[THRESHOLD];
    const float knee = _par[KNEE];
    const float ratio = _par[RATIO];
    const float slope = (ratio - 1.0f) / ratio;
    const float makeup = lin_from_db(_par[GAIN]);
    const float kneeLow = lin_from_db(threshold - knee);
    const float kneeHigh = lin_from_db(threshold + knee);
    const float ef = ga * 0.25f;
    const float efInv = 1.0f - ef;

    for (int i = 0; i < frames; ++i) {
        const float xl = in[2 * i];
        const float xr = in[2 * i + 1];
        const float level = std::max(std::fabs(xl), std::fabs(xr));
        _sum += level * level;

        if (_rmsLevel > _envRms) {
            _envRms = _envRms * ga + _rmsLevel * (1.0f - ga);
        } else {
            _envRms = _envRms * gr + _rmsLevel * (1.0f - gr);
        }
        // Adding and taking away 1e-18 turns far smaller remainders into 0, so a decaying envelope
        // does not linger in slow denormal numbers.
        _envRms += 1e-18f;
        _envRms -= 1e-18f;
        if (level > _envPeak) {
            _envPeak = _envPeak * ga + level * (1.0f - ga);
        } else {
            _envPeak = _envPeak * gr + level * (1.0f - gr);
        }
        _envPeak += 1e-18f;
        _envPeak -= 1e-18f;

        const unsigned c = _count++;
        if ((c & 3) == 3) {
            const float x = _sum * 0.25f;
            // A running sum over 64 means of four frames each, so 256 frames: the oldest leaves as
            // the newest enters. Rounding can leave a small negative rest, which the floor below
            // removes before the square root.
            _rmsSum = _rmsSum - _rmsWindow[_rmsPosition] + x;
            if (_rmsSum < 1e-6f) {
                _rmsSum = 0.0f;
            }
            _rmsWindow[_rmsPosition] = x;
            _rmsPosition = (_rmsPosition + 1) & 63;
            _rmsLevel = std::sqrt(_rmsSum / 64.0f);
            _sum = 0.0f;
            if (std::isnan(_envRms)) {
                _envRms = 0.0f;
            }
            // With rms at 0 the RMS envelope counts alone, at 1 the peak envelope alone.
            _env = _envRms + rms * (_envPeak - _envRms);
            if (_env <= kneeLow) {
                _gainTarget = 1.0f;
            } else if (_env < kneeHigh) {
                // x2 runs from 0 at the knee's lower edge to 2 at its upper edge, where the curve
                // reaches -knee * slope, just the value at which the straight line below takes
                // over.
                const float x2 = -(threshold - knee - db_from_lin(_env)) / knee;
                _gainTarget = lin_from_db(-knee * slope * x2 * x2 * 0.25f);
            } else {
                // A threshold of -10 and a ratio of 5 give a slope of 0.8: a level of 0 dB gets -8
                // dB, a gain of about 0.4.
                _gainTarget = lin_from_db((threshold - db_from_lin(_env)) * slope);
            }
        }
        _amp = _amp * ef + _gainTarget * efInv;
        out[2 * i] = _amp * xl * makeup;
        out[2 * i + 1] = xr * _amp * makeup;
    }
}

EffectGui* Compressor::gui()
{
    // The panel is built on the first call and kept for later ones; with no creator set the result
    // is null.
    if (!_gui && synthesizerPanels.compressor) {
        _gui = synthesizerPanels.compressor(this);
    }
    return _gui;
}

}  // namespace Cv
