#ifndef CV_MEASURENUMBERBASE_H
#define CV_MEASURENUMBERBASE_H

#include "textbase.h"

namespace Cv {

// What measure numbers and multi-measure rest ranges share: a text on a
// staff of their measure.
class MeasureNumberBase : public TextBase
{
public:
    MeasureNumberBase(Score* s, Tid tid);
};

}  // namespace Cv

#endif
