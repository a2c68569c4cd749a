#ifndef RIR_PITCH2STRING_H
#define RIR_PITCH2STRING_H

#include <QString>

namespace Rir {

// The name of a MIDI pitch with its octave, such as c4 for 60; "----" outside
// 0 to 127.
QString pitch2string(int pitch);

}  // namespace Rir

#endif
