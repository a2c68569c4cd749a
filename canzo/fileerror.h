#ifndef CV_FILEERROR_H
#define CV_FILEERROR_H

#include <QString>

namespace Cv {

class MasterScore;

// The result of reading a score file of any format. The score-file
// reader's own codes keep their numbers here.
enum class FileError : char {
    NO_ERROR = 0,
    GENERIC_ERROR = 1,
    NOT_FOUND = 2,
    OPEN_ERROR = 3,
    BAD_FORMAT = 4,
    UNKNOWN_TYPE = 5,
    NO_ROOT_FILE = 6,
    TOO_OLD = 7,
    TOO_NEW = 8,
    PRERELEASE_300 = 9,
    CORRUPTED = 10,
    CRITICALLY_CORRUPTED = 11,
    USER_ABORT = 12,
    INSTALLED = 13,
};

// Reads the file into score by its suffix; skipChecks accepts any format
// version and skips the sanity check.
FileError readScore(MasterScore* score, const QString& name, bool skipChecks);
// Reports a failed read to the user, or on standard error without one; true
// when the caller should go on with the score.
bool reportReadError(const QString& name, FileError error, bool ask);

}  // namespace Cv

#endif
