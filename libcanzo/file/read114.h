#ifndef CV_READ114_H
#define CV_READ114_H

namespace Cv {

class CvStyle;

// The style defaults of files of version 1.14: the built-in defaults
// overlaid by the embedded legacy style file; built on the first call.
CvStyle* styleDefaults114();

}  // namespace Cv

#endif
