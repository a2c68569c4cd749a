#ifndef CV_PIANOORIENTATION_H
#define CV_PIANOORIENTATION_H

namespace Cv {

// How a piano keyboard widget lays out its keys.
enum class PianoOrientation : char {
    HORIZONTAL,
    VERTICAL,
};

}  // namespace Cv

#endif
