#ifndef CV_PAREQ_H
#define CV_PAREQ_H

#include <atomic>
#include <cstdint>

namespace Cv {

// A parametric equaliser section on the two channels of an interleaved block.
// Gain and frequency approach their targets by at most a factor 2 per block.
class Pareq
{
public:
    enum { BYPASS, STATIC, SMOOTH };

    void setfsamp(float fsamp);
    // Sets frequency (Hz) and gain (dB) as the new targets; the audio side takes them in prepare.
    void setparam(float f, float g);
    void reset();
    void prepare(int nsamp);
    void process1(int nfram, float* data);

    float frequency() const { return _f0; }
    float gainDb() const { return _g0; }
    float currentGain() const { return _g1; }
    float currentFrequency() const { return _f1; }
    int state() const { return _state; }
    bool memoriesClear() const;

private:
    void calcpar1(int nsamp, float g, float f);

    std::atomic<uint16_t> _touch0 { 0 };
    uint16_t _touch1 = 0;
    int _state = BYPASS;
    float _fsamp = 1.0f;
    float _g0 = 0.0f;
    float _g1 = 1.0f;
    float _gTarget = 1.0f;
    float _f0 = 0.0f;
    float _f1 = 1000.0f;
    float _fTarget = 1000.0f;
    float _c1 = 0.0f, _dc1 = 0.0f;
    float _c2 = 0.0f, _dc2 = 0.0f;
    float _gg = 0.0f, _dgg = 0.0f;
    float _z1[4] = {};
    float _z2[4] = {};
};

}  // namespace Cv

#endif
