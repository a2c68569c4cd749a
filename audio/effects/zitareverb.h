#ifndef CV_ZITAREVERB_H
#define CV_ZITAREVERB_H

#include <atomic>

#include "effects/delay.h"
#include "effects/diff1.h"
#include "effects/effect.h"
#include "effects/filt1.h"
#include "effects/pareq.h"
#include "effects/vdelay.h"

namespace Cv {

// A stereo reverb: pre-delay, an eight-line feedback delay network with allpass
// diffusers and two-band decay, two equaliser sections on the wet signal, dry/wet mix.
// Parameters written on the GUI side reach the audio side once per block.
class ZitaReverb : public Effect
{
    Q_OBJECT

public:
    using Effect::value;

    ZitaReverb();

    void init(float sampleRate) override;
    void fini();
    const char* name() const override { return "Zita1"; }
    const std::vector<ParDescr>& parDescr() const override;
    void setNValue(int id, double v) override;
    double nvalue(int id) const override;
    SynthesizerGroup state() const override { return parameterState(); }
    void setState(const SynthesizerGroup& group) override { setParameterState(group); }
    void process(int frames, float* in, float* out) override;
    EffectGui* gui() override;

    // Inspection of the network and its block state.
    const Vdelay& preDelay(int channel) const { return _vdelay[channel]; }
    const Diff1& diffuser(int line) const { return _diff1[line]; }
    const Delay& line(int line) const { return _delay[line]; }
    const Pareq& eq(int n) const { return n == 0 ? _pareq1 : _pareq2; }
    int framesLeft() const { return _framesLeft; }
    float dryGain() const { return _g0; }
    float wetGain() const { return _g1; }

private:
    void prepare(int n);

    float _fsamp = 1.0f;
    Vdelay _vdelay[2];
    Diff1 _diff1[8];
    Filt1 _filt1[8];
    Delay _delay[8];
    std::atomic<int> _cntA1 { 1 };
    std::atomic<int> _cntB1 { 1 };
    std::atomic<int> _cntC1 { 1 };
    int _cntA2 = 0;
    int _cntB2 = 0;
    int _cntC2 = 0;
    float _ipdel;
    float _xover;
    float _rtlow;
    float _rtmid;
    float _fdamp;
    float _opmix;
    float _g0 = 0.0f;
    float _d0 = 0.0f;
    float _g1 = 0.0f;
    float _d1 = 0.0f;
    Pareq _pareq1;
    Pareq _pareq2;
    int _fragm = 0;
    int _framesLeft = 0;
};

}  // namespace Cv

#endif
