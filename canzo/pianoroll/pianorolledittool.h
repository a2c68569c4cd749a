#ifndef CV_PIANOROLLEDITTOOL_H
#define CV_PIANOROLLEDITTOOL_H

namespace Cv {

// What a click in the piano view does; the editor's tool bar sets it.
enum class PianoRollEditTool : char {
    SELECT = 0,
    INSERT_NOTE = 1,
    APPEND_NOTE = 2,
    CUT_CHORD = 3,
    CHANGE_LENGTH = 4,
    ERASE = 5,
    TIE = 6,
};

}  // namespace Cv

#endif
