#ifndef CV_CVVERSION_H
#define CV_CVVERSION_H

#include <QString>

namespace Cv {

// The program version written into score files.
constexpr const char* CANTOVIA_VERSION = "3.6.2";
// The format version of score files written by this program (3.02).
constexpr int CVC_VERSION = 302;

// The build's source revision, a short hexadecimal text; set at start-up.
extern QString revision;

}  // namespace Cv

#endif
