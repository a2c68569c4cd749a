#ifndef CV_FILT1_H
#define CV_FILT1_H

namespace Cv {

// The decay and damping filter of one reverb line.
class Filt1
{
public:
    // del line length, tmf mid and tlo low decay times (s), wlo low pole, thi damping decay time, chi damping term.
    void set_params(float del, float tmf, float tlo, float wlo, float thi, float chi);
    float process(float x)
    {
        _slo += _wlo * (x - _slo) + 1e-10f;
        x += _glo * _slo;
        _shi += _whi * (x - _shi);
        return _gmf * _shi;
    }

private:
    float _gmf = 0.0f;
    float _glo = 0.0f;
    float _wlo = 0.0f;
    float _whi = 0.0f;
    float _slo = 0.0f;
    float _shi = 0.0f;
};

}  // namespace Cv

#endif
