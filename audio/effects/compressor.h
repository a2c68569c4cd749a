#ifndef CV_COMPRESSOR_H
#define CV_COMPRESSOR_H

#include "effects/effect.h"

namespace Cv {

// Decibel conversions through the shared tables filled by db_init.
void db_init();
float lin_from_db(float db);
float db_from_lin(float lin);

// A stereo compressor: one gain from the louder channel, an RMS/peak detector
// and a soft knee.
class Compressor : public Effect
{
    Q_OBJECT

public:
    using Effect::value;

    enum { RMS, ATTACK, RELEASE, THRESHOLD, RATIO, KNEE, GAIN, PARAMETERS };

    Compressor() = default;

    void init(float sampleRate) override;
    const char* name() const override { return "SC4"; }
    const std::vector<ParDescr>& parDescr() const override;
    void setNValue(int id, double v) override;
    double nvalue(int id) const override;
    SynthesizerGroup state() const override { return parameterState(); }
    void setState(const SynthesizerGroup& group) override { setParameterState(group); }
    void process(int frames, float* in, float* out) override;
    EffectGui* gui() override;

    // The attack and release coefficients process takes from the current times.
    float attackCoefficient() const;
    float releaseCoefficient() const;
    float coefficient(int i) const { return _coefficients[i]; }
    float appliedGain() const { return _amp; }

private:
    static int coefficientIndex(float ms);

    float _sampleRate = 44100.0f;
    float _rmsWindow[64] = {};
    int _rmsPosition = 0;
    float _rmsSum = 0.0f;
    float _sum = 0.0f;
    float _rmsLevel = 0.0f;
    float _amp = 0.0f;
    float _gainTarget = 0.0f;
    float _env = 0.0f;
    float _envRms = 0.0f;
    float _envPeak = 0.0f;
    unsigned _count = 0;
    float _coefficients[256] = {};
    float _par[PARAMETERS] = { 0.5f, 1.5f, 400.0f, -10.0f, 5.0f, 1.0f, 1.0f };
};

}  // namespace Cv

#endif
