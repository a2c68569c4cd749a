#ifndef CV_SLURDESC_H
#define CV_SLURDESC_H

namespace Cv {

class Slur;

// A slur slot of a part: the slur and whether its start or its stop came first.
struct SlurDesc {
    enum class State : char { NONE, START, STOP };
    Slur* slur = nullptr;
    State state = State::NONE;
};

}  // namespace Cv

#endif
