#ifndef CV_MXML_EXPORTSUPPORT_H
#define CV_MXML_EXPORTSUPPORT_H

#include <QString>

#include "text/textbase.h"

namespace Cv {

class Accidental;
class Element;
class Score;
class SlurTie;
class XmlWriter;

// Attribute texts shared by the MusicXML writers; each starts with a blank,
// empty when there is nothing to write.
QString colorAttribute(const Element* el);
QString positioningAttributes(const Element* el, bool isSpanStart = true);
QString addPositioningAttributes(double dx, double dy, double rx, double ry, double spatium);
QString lineTypeAttribute(const SlurTie* st);
QString fontStyleAttributes(FontStyle style, bool allowUnderline = true);
CharFormat styleCharFormat(const Score* score);
void writeAccidental(XmlWriter& xml, const QString& tagName, const Accidental* acc);

}  // namespace Cv

#endif
