#ifndef CV_MEASURENUMBERSTATEHANDLER_H
#define CV_MEASURENUMBERSTATEHANDLER_H

#include <QString>

namespace Cv {

class Measure;

// Numbers the measures of one exported part: a pickup 0, regular measures
// 1, 2, 3 ... (each moved by the measure's offset of its number, as the
// score shows them), an irregular measure the number before it with a
// letter: 2a, 2b ...
class MeasureNumberStateHandler
{
public:
    MeasureNumberStateHandler() { init(); }
    void updateForMeasure(const Measure* m);
    QString measureNumber() const { return _cachedAttributes; }
    bool isFirstActualMeasure() const { return _numbered == 1; }

private:
    void init();
    int _measureNo;
    // irregular measures since the last regular one (or the pickup)
    int _irregularInRow;
    // measures numbered since the numbers began
    int _numbered;
    QString _cachedAttributes;
};

}  // namespace Cv

#endif
