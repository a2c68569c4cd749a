/*
 * Runs the reverb and hands parameter changes over to it in blocks. setNValue stores a value and
 * raises a counter; prepare compares the counters with its own copies every 1024 frames and
 * recomputes what has changed. process feeds the pre-delayed input into eight lines, mixes them,
 * takes the wet signal from the mix, and writes the filtered result back into the lines. The
 * equalisers then work on the wet signal before the dry one is added. init must run before the
 * network can sound.
 */
#include "effects/zitareverb.h"

#include "synthesizerpanels.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Cv {

namespace {

const float zitaTdiff1[8] = { 20346e-6f, 24421e-6f, 31604e-6f, 27333e-6f, 22904e-6f, 29291e-6f, 13458e-6f, 19123e-6f };
const float zitaTdelay[8] = { 153129e-6f, 210389e-6f, 127837e-6f, 256891e-6f, 174713e-6f, 192303e-6f, 125000e-6f, 219991e-6f };

// Start values of the ten parameters.
const float zitaStart[10] = { 0.04f, 200.0f, 1.4f, 2.0f, 3000.0f, 160.0f, 0.0f, 2500.0f, 0.0f, 0.33f };

}  // namespace

const std::vector<ParDescr>& ZitaReverb::parDescr() const
{
    // The ids are the cases of setNValue and nvalue, and the names are those the panel's knobs
    // use, so a change here must be made there too.
    static const std::vector<ParDescr> table = {
        { 0, "delay", false, 0.02f, 0.100f, 0.04f },
        { 1, "xover", true, std::log(50.0f), std::log(1000.0f), 200.0f },
        { 2, "rtlow", true, std::log(1.0f), std::log(8.0f), 3.0f },
        { 3, "rtmid", true, std::log(1.0f), std::log(8.0f), 2.0f },
        { 4, "fdamp", true, std::log(1.5e3f), std::log(24.0e3f), 6.0e3f },
        { 5, "eq1fr", true, std::log(40.0f), std::log(2.5e3f), 160.0f },
        { 6, "eq1gn", false, -15.0f, 15.0f, 0.0f },
        { 7, "eq2fr", true, std::log(160.0f), std::log(10e3f), 2.5e3f },
        { 8, "eq2gn", false, -15.0f, 15.0f, 0.0f },
        { 9, "opmix", false, 0.0f, 1.0f, 0.5f },
    };
    return table;
}

// The lines stay empty and _fragm stays 0 here, so process copies its input until init has run.
ZitaReverb::ZitaReverb()
{
    _ipdel = zitaStart[0];
    _xover = zitaStart[1];
    _rtlow = zitaStart[2];
    _rtmid = zitaStart[3];
    _fdamp = zitaStart[4];
    _opmix = zitaStart[9];
    _pareq1.setparam(zitaStart[5], zitaStart[6]);
    _pareq2.setparam(zitaStart[7], zitaStart[8]);
}

void ZitaReverb::init(float fsamp)
{
    _fsamp = fsamp;
    // The counter pairs start unequal, which makes the first prepare compute all the settings.
    _cntA1 = 1;
    _cntB1 = 1;
    _cntC1 = 1;
    _cntA2 = 0;
    _cntB2 = 0;
    _cntC2 = 0;
    _ipdel = zitaStart[0];
    _xover = zitaStart[1];
    _rtlow = zitaStart[2];
    _rtmid = zitaStart[3];
    _fdamp = zitaStart[4];
    _opmix = zitaStart[9];
    // From zero, the dry and wet gains fade in over the first block instead of jumping.
    _g0 = _d0 = _g1 = _d1 = 0.0f;

    // The longest pre-delay is 0.1 s less the 0.02 s that prepare takes off, so it stays below
    // this size.
    const int pdel = int(0.1f * fsamp);
    _vdelay[0].init(pdel);
    _vdelay[1].init(pdel);
    for (int i = 0; i < 8; ++i) {
        const int k1 = int(std::floor(zitaTdiff1[i] * fsamp + 0.5f));
        const int k2 = int(std::floor(zitaTdelay[i] * fsamp + 0.5f));
        _diff1[i].init(k1, (i & 1) ? -0.6f : 0.6f);
        _delay[i].init(k2 - k1);
    }
    _pareq1.setfsamp(fsamp);
    _pareq2.setfsamp(fsamp);
    _pareq1.setparam(zitaStart[5], zitaStart[6]);
    _pareq2.setparam(zitaStart[7], zitaStart[8]);
    _fragm = 1024;
    _framesLeft = 0;
}

void ZitaReverb::fini()
{
    for (Delay& d : _delay) {
        d.fini();
    }
}

// Takes a real value, not a normalized one, and limits it to the parameter's range; an unknown id
// changes nothing.
void ZitaReverb::setNValue(int id, double v)
{
    const ParDescr* p = parameter(id);
    if (!p) {
        return;
    }
    float x = float(v);
    // A NaN or an infinity falls back to the table's init, since in a feedback loop it would never
    // fade out.
    if (!std::isfinite(x)) {
        x = p->init;
    }
    // The table holds logarithms for these parameters, so exp brings the bounds back to real
    // units, such as 50 to 1000 for xover.
    const float lo = p->log ? std::exp(p->min) : p->min;
    const float hi = p->log ? std::exp(p->max) : p->max;
    x = std::min(std::max(x, lo), hi);
    switch (id) {
    case 0:
        _ipdel = x;
        ++_cntA1;
        break;
    case 1:
        _xover = x;
        ++_cntB1;
        break;
    case 2:
        _rtlow = x;
        ++_cntB1;
        break;
    case 3:
        _rtmid = x;
        ++_cntB1;
        // The mid decay time also enters the wet gain in prepare, so the mix has to be recomputed
        // along with the line filters.
        ++_cntC1;
        break;
    case 4:
        _fdamp = x;
        ++_cntB1;
        break;
    case 5:
        // setparam takes frequency and gain together, so the one that stays is passed back in.
        _pareq1.setparam(x, _pareq1.gainDb());
        break;
    case 6:
        _pareq1.setparam(_pareq1.frequency(), x);
        break;
    case 7:
        _pareq2.setparam(x, _pareq2.gainDb());
        break;
    case 8:
        _pareq2.setparam(_pareq2.frequency(), x);
        break;
    case 9:
        _opmix = x;
        ++_cntC1;
        break;
    }
}

double ZitaReverb::nvalue(int id) const
{
    switch (id) {
    case 0:
        return _ipdel;
    case 1:
        return _xover;
    case 2:
        return _rtlow;
    case 3:
        return _rtmid;
    case 4:
        return _fdamp;
    case 5:
        return _pareq1.frequency();
    case 6:
        return _pareq1.gainDb();
    case 7:
        return _pareq2.frequency();
    case 8:
        return _pareq2.gainDb();
    case 9:
        return _opmix;
    }
    return 0.0;
}

void ZitaReverb::prepare(int nfram)
{
    // The counters are read before the values: a change arriving meanwhile raises them again and
    // is picked up in the next block.
    const int a = _cntA1;
    const int b = _cntB1;
    const int c = _cntC1;
    // Without a mix change the gains hold their level; a step left over from the last block would
    // carry them past the target.
    _d0 = _d1 = 0.0f;

    if (a != _cntA2) {
        // At 48000 Hz a delay of 0.04 s gives 960 samples.
        const int k = int(std::floor((_ipdel - 0.020f) * _fsamp + 0.5f));
        _vdelay[0].set_delay(k);
        _vdelay[1].set_delay(k);
        _cntA2 = a;
    }
    if (b != _cntB2) {
        const float wlo = 6.2832f * _xover / _fsamp;
        // Near half the sample rate the term is fixed at 2, the largest value the cosine form can
        // reach.
        const float chi = _fdamp > 0.49f * _fsamp ? 2.0f : 1.0f - std::cos(6.2832f * _fdamp / _fsamp);
        for (int i = 0; i < 8; ++i) {
            _filt1[i].set_params(zitaTdelay[i], _rtmid, _rtlow, wlo, 0.5f * _rtmid, chi);
        }
        _cntB2 = b;
    }
    if (c != _cntC2) {
        // At opmix 0 the dry gain is 1 and the wet gain 0; at 0.33 the dry gain is 0.67 × 1.33 =
        // 0.89; at 1 it is 0.
        const float t0 = (1 - _opmix) * (1 + _opmix);
        const float t1 = 0.7f * _opmix * (2 - _opmix) / std::sqrt(_rtmid);
        // One step per frame, so the new gains are reached at the end of the block.
        _d0 = (t0 - _g0) / float(nfram);
        _d1 = (t1 - _g1) / float(nfram);
        _cntC2 = c;
    }
    _pareq1.prepare(nfram);
    _pareq2.prepare(nfram);
}

void ZitaReverb::process(int frames, float* in, float* out)
{
    if (frames <= 0) {
        return;
    }
    if (_fragm <= 0) {
        // Without lines the input passes unchanged.
        std::memcpy(out, in, sizeof(float) * 2 * size_t(frames));
        return;
    }
    // The butterflies below multiply the energy by 8; this factor undoes that, which leaves the
    // decay to the line filters.
    const float g = std::sqrt(0.125f);
    while (frames > 0) {
        // Blocks are independent of the caller's frame counts: a call with 512 frames uses half a
        // block and the next call goes on with the rest.
        if (_framesLeft == 0) {
            prepare(_fragm);
            _framesLeft = _fragm;
        }
        const int k = std::min(_framesLeft, frames);
        for (int i = 0; i < k; ++i) {
            _vdelay[0].write(in[2 * i]);
            _vdelay[1].write(in[2 * i + 1]);

            float t = 0.3f * _vdelay[0].read();
            float x0 = _diff1[0].process(_delay[0].read() + t);
            float x1 = _diff1[1].process(_delay[1].read() + t);
            float x2 = _diff1[2].process(_delay[2].read() - t);
            float x3 = _diff1[3].process(_delay[3].read() - t);
            t = 0.3f * _vdelay[1].read();
            float x4 = _diff1[4].process(_delay[4].read() + t);
            float x5 = _diff1[5].process(_delay[5].read() + t);
            float x6 = _diff1[6].process(_delay[6].read() - t);
            float x7 = _diff1[7].process(_delay[7].read() - t);

            t = x0 - x1; x0 += x1; x1 = t;
            t = x2 - x3; x2 += x3; x3 = t;
            t = x4 - x5; x4 += x5; x5 = t;
            t = x6 - x7; x6 += x7; x7 = t;
            t = x0 - x2; x0 += x2; x2 = t;
            t = x1 - x3; x1 += x3; x3 = t;
            t = x4 - x6; x4 += x6; x6 = t;
            t = x5 - x7; x5 += x7; x7 = t;
            t = x0 - x4; x0 += x4; x4 = t;
            t = x1 - x5; x1 += x5; x5 = t;
            t = x2 - x6; x2 += x6; x6 = t;
            t = x3 - x7; x3 += x7; x7 = t;

            _g1 += _d1;
            // Sum and difference of the same two lines give the two sides different signals.
            out[2 * i] = _g1 * (x1 + x2);
            out[2 * i + 1] = _g1 * (x1 - x2);

            _delay[0].write(_filt1[0].process(g * x0));
            _delay[1].write(_filt1[1].process(g * x1));
            _delay[2].write(_filt1[2].process(g * x2));
            _delay[3].write(_filt1[3].process(g * x3));
            _delay[4].write(_filt1[4].process(g * x4));
            _delay[5].write(_filt1[5].process(g * x5));
            _delay[6].write(_filt1[6].process(g * x6));
            _delay[7].write(_filt1[7].process(g * x7));
        }
        // out holds just the wet signal here, so the equalisers leave the dry sound alone.
        if (_pareq1.state() != Pareq::BYPASS) {
            _pareq1.process1(k, out);
        }
        if (_pareq2.state() != Pareq::BYPASS) {
            _pareq2.process1(k, out);
        }
        for (int i = 0; i < k; ++i) {
            // in is read again after out has been written, which is why the two buffers must
            // differ.
            out[2 * i] += _g0 * in[2 * i];
            out[2 * i + 1] += _g0 * in[2 * i + 1];
            _g0 += _d0;
        }
        _framesLeft -= k;
        frames -= k;
        in += 2 * k;
        out += 2 * k;
    }
}

EffectGui* ZitaReverb::gui()
{
    if (!_gui && synthesizerPanels.zitaReverb) {
        _gui = synthesizerPanels.zitaReverb(this);
    }
    return _gui;
}

}  // namespace Cv
