#ifndef CV_READ301_H
#define CV_READ301_H

namespace Cv {

class CvStyle;

// The style defaults of files of version 3.01: the built-in defaults
// overlaid by the embedded legacy style file; built on the first call.
CvStyle* styleDefaults301();

}  // namespace Cv

#endif
