#ifndef CV_NOTEHEAD_H
#define CV_NOTEHEAD_H

namespace Cv {

// Note head settings. Only the head type is here so far.
class NoteHead
{
public:
    enum class Type : signed char {
        HEAD_AUTO = -1,
        HEAD_WHOLE = 0,
        HEAD_HALF = 1,
        HEAD_QUARTER = 2,
        HEAD_BREVIS = 3,
        HEAD_TYPES
    };
};

}  // namespace Cv

#endif
