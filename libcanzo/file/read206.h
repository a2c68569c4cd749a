#ifndef CV_READ206_H
#define CV_READ206_H

namespace Cv {

class CvStyle;
class XmlReader;

// The style defaults of files of version 2.06: the built-in defaults
// overlaid by the embedded legacy style file; built on the first call.
CvStyle* styleDefaults206();

// Reads an old page-layout element into the page values of the style.
void readPageFormat(CvStyle* style, XmlReader& e);

}  // namespace Cv

#endif
