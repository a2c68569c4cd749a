#ifndef CV_MXML_EXPORTDIRECTIONS_H
#define CV_MXML_EXPORTDIRECTIONS_H

#include "core/fraction.h"

namespace Cv {

class Attributes;
class Element;
class Jump;
class Marker;
class Score;
class TDuration;
class TextBase;
class XmlWriter;

// Shared by the text and line direction writers.
// Closes pending attributes and opens "direction", placed above or below
// when el is laid out in a system.
void openDirection(XmlWriter& xml, Attributes& attr, const Element* el);
// Writes "staff" unless staff is 0 and closes the direction.
void closeDirection(XmlWriter& xml, int staff);
// t1 - t2 in whole divisions, truncated toward zero.
int tickDeltaInDivisions(const Fraction& t1, const Fraction& t2, int divisions);

// The direction types of a tempo or words text: a metronome mark with the
// words around it, or the whole text as words; then "offset" unless 0.
void writeMetronomeOrWords(XmlWriter& xml, const Score* score, const TextBase* text, int offset);
void writeBeatUnit(XmlWriter& xml, const TDuration& dur);
// Repeat-mark directions; markers and jumps without a sound attribute write nothing.
void writeMarker(XmlWriter& xml, const Marker* m);
void writeJump(XmlWriter& xml, const Jump* jp);

}  // namespace Cv

#endif
