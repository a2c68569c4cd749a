#ifndef CV_READFORMATTEDTEXT_H
#define CV_READFORMATTEDTEXT_H

#include <QString>

namespace Cv {

class MxmlReader;

// The MusicXML formatted text element at the reader as the engine's text
// markup: font size and face, bold, italic, underline, music symbols as
// <sym> and every other character escaped.
QString readFormattedText(MxmlReader& e);

}  // namespace Cv

#endif
