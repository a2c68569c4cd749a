#include "measuretotick.h"

#include "ovesong.h"

namespace Cv {

int getMeasureTick(int quarter, int num, int den)
{
    return den ? (quarter * 4 * num) / den : 0;
}

void MeasureToTick::build(OVE::OveSong* ove, int quarter)
{
    _quarter = quarter;
    _ove = ove;
    _tts.clear();
    int currentTick = 0;
    const OVE::TimeSignature* previous = nullptr;
    for (int i = 0; i < ove->getMeasureCount(); ++i) {
        const OVE::TimeSignature* time = ove->getMeasure(i)->getTime();
        if (i == 0 || time->getNumerator() != previous->getNumerator()
            || time->getDenominator() != previous->getDenominator() || time->getIsSymbol() != previous->getIsSymbol()) {
            TimeTick tt;
            tt.numerator = time->getNumerator();
            tt.denominator = time->getDenominator();
            tt.measure = i;
            tt.tick = currentTick;
            tt.isSymbol = time->getIsSymbol();
            _tts.append(tt);
        }
        currentTick += getMeasureTick(quarter, time->getNumerator(), time->getDenominator());
        previous = time;
    }
}

int MeasureToTick::getTick(int measure, int tickOffset) const
{
    for (int i = 0; i < _tts.size(); ++i) {
        const TimeTick& tt = _tts.at(i);
        if (tt.measure <= measure && (i == _tts.size() - 1 || measure < _tts.at(i + 1).measure)) {
            return tt.tick + (measure - tt.measure) * getMeasureTick(_quarter, tt.numerator, tt.denominator)
                   + tickOffset;
        }
    }
    return 0;
}

int MeasureToTick::unitToTick(int unit, int quarter)
{
    return static_cast<int>(static_cast<float>(unit) * (1.0f / 256.0f) * static_cast<float>(quarter));
}

}  // namespace Cv
