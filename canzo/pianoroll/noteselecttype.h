#ifndef CV_NOTESELECTTYPE_H
#define CV_NOTESELECTTYPE_H

namespace Cv {

// How a range selection of the piano view combines with the notes selected
// before it: REPLACE keeps the notes in the range, XOR toggles them, ADD
// adds them, SUBTRACT removes them, FIRST takes the first note in the range
// alone.
enum class NoteSelectType : char {
    REPLACE = 0,
    XOR = 1,
    ADD = 2,
    SUBTRACT = 3,
    FIRST = 4,
};

}  // namespace Cv

#endif
