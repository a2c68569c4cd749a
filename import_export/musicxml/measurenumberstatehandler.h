#ifndef CV_MEASURENUMBERSTATEHANDLER_H
#define CV_MEASURENUMBERSTATEHANDLER_H

#include <QString>

namespace Cv {

class Measure;

// Numbers the measures of one exported part: a pickup 0, regular measures
// 1, 2, 3 ..., an irregular measure the number before it with a letter: 2a, 2b ...
class MeasureNumberStateHandler
{
public:
    MeasureNumberStateHandler() { init(); }
    void updateForMeasure(const Measure* m);
    QString measureNumber() const { return _cachedAttributes; }
    bool isFirstActualMeasure() const { return _measureNo + _irregularMeasureNo + _pickupMeasureNo == 4; }

private:
    void init();
    int _measureNo;
    int _irregularMeasureNo;
    int _pickupMeasureNo;
    // irregular measures since the last regular one (or the pickup)
    int _irregularInRow;
    QString _cachedAttributes;
};

}  // namespace Cv

#endif
