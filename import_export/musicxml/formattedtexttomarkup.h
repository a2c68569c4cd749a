#ifndef CV_FORMATTEDTEXTTOMARKUP_H
#define CV_FORMATTEDTEXTTOMARKUP_H

#include <QString>

class QXmlStreamReader;

namespace Cv {

// The MusicXML formatted text element at the reader as the engine's text
// markup: font size and face, bold, italic, underline, music symbols as
// <sym> and every other character escaped.
QString formattedTextToMarkup(QXmlStreamReader& e);

}  // namespace Cv

#endif
