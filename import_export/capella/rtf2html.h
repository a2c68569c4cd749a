#ifndef CV_RTF_RTF2HTML_H
#define CV_RTF_RTF2HTML_H

#include <QString>

namespace Cv {

// The HTML document for an RTF text; empty when the text is inconsistent.
QString rtf2html(const QString& rtf);

}  // namespace Cv

#endif
