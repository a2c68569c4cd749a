#ifndef CV_MEASURENUMBERSTATEHANDLER_H
#define CV_MEASURENUMBERSTATEHANDLER_H

#include <QString>

namespace Cv {

class Measure;

// Numbers the measures of one exported part: pickups 0, regular measures
// 1, 2, 3 ..., later irregular measures X1, X2 ...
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
    QString _cachedAttributes;
};

}  // namespace Cv

#endif
