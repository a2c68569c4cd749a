/*
 * Converts SoundFont units to amplitudes, seconds, hertz and curve positions. Amplitudes, pan and
 * curves are read from tables that fluid_conversion_config must fill first; until then they hold
 * zeros. Times and frequencies are computed directly. Table lookups drop the fraction of their
 * argument and answer values outside the table with a fixed end value.
 */
#include "midi/fluid/conv.h"

#include <cmath>

namespace FluidS {

namespace {

constexpr int CB_TABLE_SIZE = 961;
constexpr int ATTEN_TABLE_SIZE = 1441;
constexpr int CURVE_TABLE_SIZE = 128;
constexpr int PAN_TABLE_SIZE = 1002;

float cb2ampTable[CB_TABLE_SIZE];
float atten2ampTable[ATTEN_TABLE_SIZE];
float concaveTable[CURVE_TABLE_SIZE];
float convexTable[CURVE_TABLE_SIZE];
float panTable[PAN_TABLE_SIZE];

}  // namespace

void fluid_conversion_config()
{
    for (int i = 0; i < CB_TABLE_SIZE; ++i) {
        // 200 steps divide the amplitude by ten: entry 200 is 0.1 and entry 400 is 0.01.
        cb2ampTable[i] = float(std::pow(10.0, double(i) / -200.0));
    }
    for (int i = 0; i < ATTEN_TABLE_SIZE; ++i) {
        atten2ampTable[i] = float(std::pow(10.0, double(i) / -200.0));
    }
    // The ends are set by hand, as the logarithm of 0 is infinite.
    concaveTable[0] = 0.0f;
    concaveTable[CURVE_TABLE_SIZE - 1] = 1.0f;
    convexTable[0] = 0.0f;
    convexTable[CURVE_TABLE_SIZE - 1] = 1.0f;
    for (int i = 1; i < CURVE_TABLE_SIZE - 1; ++i) {
        // The two curves mirror each other: for i = 64, x is about 0.124, so convexTable[64] is
        // 0.876 and concaveTable[63] is 0.124.
        const double x = -200.0 / 960.0 * std::log10(double(i * i) / double(127 * 127));
        convexTable[i] = float(1.0 - x);
        concaveTable[127 - i] = float(x);
    }
    for (int i = 0; i < PAN_TABLE_SIZE; ++i) {
        panTable[i] = float(std::sin(i * M_PI / 2002.0));
    }
}

float fluid_cb2amp(float cb)
{
    if (cb < 0) {
        return 1.0f;
    }
    if (cb >= CB_TABLE_SIZE) {
        return 0.0f;
    }
    return cb2ampTable[int(cb)];
}

float fluid_atten2amp(float atten)
{
    if (atten < 0) {
        return 1.0f;
    }
    if (atten >= ATTEN_TABLE_SIZE) {
        return 0.0f;
    }
    return atten2ampTable[int(atten)];
}

float fluid_tc2sec(float tc)
{
    return float(std::pow(2.0, double(tc) / 1200.0));
}

float fluid_tc2sec_delay(float tc)
{
    // -32768 stands for no time at all; other low values are raised to -12000, about 1 ms.
    if (tc <= -32768.0f) {
        return 0.0f;
    }
    if (tc < -12000.0f) {
        tc = -12000.0f;
    }
    if (tc > 5000.0f) {
        tc = 5000.0f;
    }
    return float(std::pow(2.0, double(tc) / 1200.0));
}

float fluid_tc2sec_attack(float tc)
{
    if (tc <= -32768.0f) {
        return 0.0f;
    }
    if (tc < -12000.0f) {
        tc = -12000.0f;
    }
    if (tc > 8000.0f) {
        tc = 8000.0f;
    }
    return float(std::pow(2.0, double(tc) / 1200.0));
}

float fluid_tc2sec_release(float tc)
{
    return fluid_tc2sec_attack(tc);
}

float fluid_act2hz(float c)
{
    return float(8.176 * std::pow(2.0, double(c) / 1200.0));
}

float fluid_pan(float c, int left)
{
    // Mirroring c for the left side gives both sides about 0.707 at the centre, which keeps the
    // power even across the pan range.
    if (left) {
        c = -c;
    }
    if (c < -500.0f) {
        return 0.0f;
    }
    if (c > 500.0f) {
        return 1.0f;
    }
    return panTable[int(c + 500.0f)];
}

float fluid_concave(float val)
{
    if (val < 0.0f) {
        return 0.0f;
    }
    if (val > 127.0f) {
        return 1.0f;
    }
    return concaveTable[int(val)];
}

float fluid_convex(float val)
{
    if (val < 0.0f) {
        return 0.0f;
    }
    if (val > 127.0f) {
        return 1.0f;
    }
    return convexTable[int(val)];
}

}  // namespace FluidS
