#ifndef CV_SCOREFILEERROR_H
#define CV_SCOREFILEERROR_H

namespace Cv {

// The result of loading a score file. The application's dispatch by file
// suffix uses the same numbering for 2 (file not found), 5 (unrecognised
// file type) and 13.
enum class ScoreFileError : char {
    NoError = 0,
    OpenError = 3,
    BadFormat = 4,
    NoRootFile = 6,
    TooOld = 7,
    TooNew = 8,
    Version300 = 9,
    Corrupted = 10,
    CriticallyCorrupted = 11,
};

}  // namespace Cv

#endif
