// The MusicXML part list: part groups, score and MIDI instruments.

#include "exportpartlist.h"

namespace Cv {

void writePartList(XmlWriter&, Score*, std::map<const Instrument*, int>&) {}
void buildInstrumentMap(std::map<const Instrument*, int>&, const InstrumentList&) {}

}  // namespace Cv
