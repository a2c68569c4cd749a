#ifndef CV_MXML_EXPORTDIRECTIONS_H
#define CV_MXML_EXPORTDIRECTIONS_H

#include "fraction.h"

namespace Cv {

class Attributes;
class Element;
class Jump;
class Marker;
class Score;
class TextBase;
class XmlWriter;

// Shared by the text and line direction writers.
void openDirection(XmlWriter& xml, Attributes& attr, const Element* el);
void closeDirection(XmlWriter& xml, int staff);
int tickDeltaInDivisions(const Fraction& t1, const Fraction& t2, int div);
void writeMarker(XmlWriter& xml, const Marker* m);
void writeJump(XmlWriter& xml, const Jump* jp);

}  // namespace Cv

#endif
