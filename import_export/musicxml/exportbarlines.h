#ifndef CV_MXML_EXPORTBARLINES_H
#define CV_MXML_EXPORTBARLINES_H

namespace Cv {

class Measure;
class Volta;
class XmlWriter;

// One `ending` element: type "start" at the left, holding the volta's text
// when it has one, else an empty "stop" for a closed volta and "discontinue"
// for an open one.
void writeEnding(XmlWriter& xml, const Volta* volta, bool left);
// The volta starting at the measure's start (left) or ending at its end, or null.
const Volta* findVoltaAt(const Measure* m, bool left);

}  // namespace Cv

#endif
