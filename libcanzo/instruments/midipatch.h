#ifndef CV_MIDIPATCH_H
#define CV_MIDIPATCH_H

#include <QString>

namespace Cv {

// One entry of a synthesizer's patch list.
struct MidiPatch {
    bool drum = false;
    QString synti;
    int bank = 0;
    int prog = 0;
    int sfid = 0;
    QString name;
};

}  // namespace Cv

#endif
