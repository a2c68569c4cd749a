// Colour, position, line-type, font and accidental attributes of the
// MusicXML writers.

#include "exportsupport.h"

namespace Cv {

QString colorAttribute(const Element*) { return QString(); }
QString positioningAttributes(const Element*, bool) { return QString(); }
QString addPositioningAttributes(double, double, double, double, double) { return QString(); }
QString lineTypeAttribute(const SlurTie*) { return QString(); }
QString fontStyleAttributes(FontStyle, bool) { return QString(); }
CharFormat styleCharFormat(const Score*) { return CharFormat(); }
void writeAccidental(XmlWriter&, const QString&, const Accidental*) {}

}  // namespace Cv
