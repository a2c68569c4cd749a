#ifndef CV_BBCHORD_H
#define CV_BBCHORD_H

namespace Cv {

// One chord of a Band-in-a-Box progression: its beat in quarter notes from
// the start, root and bass codes (1-17, bass 0 for none) and chord type.
struct BBChord {
    int beat = 0;
    unsigned char bass = 0;
    unsigned char root = 0;
    unsigned char type = 0;
};

}  // namespace Cv

#endif
