#ifndef CV_MXML_EXPORTPARTLIST_H
#define CV_MXML_EXPORTPARTLIST_H

#include <map>

#include "instrument.h"

namespace Cv {

class Score;
class XmlWriter;

// The MusicXML "part-list" with part groups and instruments.
void writePartList(XmlWriter& xml, Score* score, std::map<const Instrument*, int>& instrMap);
void buildInstrumentMap(std::map<const Instrument*, int>& instrMap, const InstrumentList& instruments);

}  // namespace Cv

#endif
