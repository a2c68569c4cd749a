#ifndef CV_CANZO_H
#define CV_CANZO_H

namespace Cv {

// The engine's global settings: static members only, never instantiated.
class Canzo
{
public:
    static int division;
    static int sampleRate;
};

}  // namespace Cv

#endif
