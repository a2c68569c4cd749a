#ifndef CV_READFORMATTEDTEXT_H
#define CV_READFORMATTEDTEXT_H

#include <QString>

class QXmlStreamReader;

namespace Cv {

// The MusicXML formatted text element at the reader as the engine's text
// markup: font size and face, bold, italic, underline, music symbols as
// <sym> and every other character escaped.
QString readFormattedText(QXmlStreamReader& e);

}  // namespace Cv

#endif
