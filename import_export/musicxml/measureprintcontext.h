#ifndef CV_MEASUREPRINTCONTEXT_H
#define CV_MEASUREPRINTCONTEXT_H

namespace Cv {

class Measure;
class System;

// Where the exporter stands on the pages while it writes one part.
struct MeasurePrintContext
{
    void measureWritten(const Measure* m)
    {
        scoreStart = false;
        pageStart = false;
        systemStart = false;
        prevMeasure = m;
    }

    bool scoreStart = true;
    bool pageStart = true;
    bool systemStart = true;
    const Measure* prevMeasure = nullptr;
    const System* prevSystem = nullptr;
    const System* lastSystemPrevPage = nullptr;
};

}  // namespace Cv

#endif
