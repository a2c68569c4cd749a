/*
 * Derives the gains and poles with which process makes a line decay: 0.001 is 60 dB down, reached
 * after tmf seconds.
 */
#include "effects/filt1.h"

#include <cmath>

namespace Cv {

void Filt1::set_params(float del, float tmf, float tlo, float wlo, float thi, float chi)
{
    _gmf = std::pow(0.001f, del / tmf);
    _glo = std::pow(0.001f, del / tlo) / _gmf - 1.0f;
    _wlo = wlo;
    const float g = std::pow(0.001f, del / thi) / _gmf;
    const float t = (1 - g * g) / (2 * g * g * chi);
    _whi = (std::sqrt(1 + 4 * t) - 1) / (2 * t);
}

}  // namespace Cv
