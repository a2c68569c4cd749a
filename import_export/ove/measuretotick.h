#ifndef CV_MEASURETOTICK_H
#define CV_MEASURETOTICK_H

#include <QList>

namespace OVE {
class OveSong;
}

namespace Cv {

// Where the bars of an Overture song start, in ticks.
class MeasureToTick
{
public:
    // A bar that starts a new time signature.
    struct TimeTick {
        int numerator = 4;
        int denominator = 4;
        int measure = 0;
        int tick = 0;
        bool isSymbol = false;
    };

    void build(OVE::OveSong* ove, int quarter);
    // Start of measure, plus tickOffset.
    int getTick(int measure, int tickOffset) const;
    QList<TimeTick> getTimeTicks() const { return _tts; }
    // 256 units a quarter.
    static int unitToTick(int unit, int quarter);

private:
    int _quarter = 480;
    OVE::OveSong* _ove = nullptr;
    QList<TimeTick> _tts;
};

// Length of one bar in ticks.
int getMeasureTick(int quarter, int num, int den);

}  // namespace Cv

#endif
