#ifndef CV_SCOREFILEERROR_H
#define CV_SCOREFILEERROR_H

namespace Cv {

// The result of reading a score file of any format: the score-file reader,
// the importers and the application's dispatch by suffix share it.
enum class ScoreFileError : char {
    NoError = 0,
    // the reader left its reason in Canzo::lastError
    GenericError = 1,
    NotFound = 2,
    OpenError = 3,
    BadFormat = 4,
    // no reader for the suffix
    UnknownType = 5,
    NoRootFile = 6,
    TooOld = 7,
    TooNew = 8,
    Version300 = 9,
    Corrupted = 10,
    CriticallyCorrupted = 11,
    // the user declined to go on
    UserAbort = 12,
    // installed (a SoundFont, an extension) instead of opened
    Installed = 13,
};

}  // namespace Cv

#endif
