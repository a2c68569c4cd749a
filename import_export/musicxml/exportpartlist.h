#ifndef CV_MXML_EXPORTPARTLIST_H
#define CV_MXML_EXPORTPARTLIST_H

#include <map>
#include <set>
#include <utility>
#include <vector>

#include <QString>

#include "marks/bracketitem.h"
#include "instruments/instrument.h"

namespace Cv {

class Chord;
class Part;
class Score;
class XmlWriter;

// The MusicXML "part-list" with part groups and instruments.
void writePartList(XmlWriter& xml, Score* score, std::map<const Instrument*, int>& instrMap);
// Numbers the instruments of a part from 0 in tick order.
void buildInstrumentMap(std::map<const Instrument*, int>& instrMap, const InstrumentList& instruments);
// A sound of a part: one of its instruments and a channel of it.
using MxmlSound = std::pair<const Instrument*, int>;
// The sounds of a part as its score instruments, in the order of its
// instruments by tick: of each its first channel, unless the instrument's
// notes play only others, and the other channels its notes play.
std::vector<MxmlSound> partSounds(const Score* score, const Part* part);
// The channel of its instrument the chord plays.
int soundChannel(const Chord* chord);
// Part and instrument numbers are 1-based (for drum sets the instrument
// number is the MIDI pitch + 1). The id attribute: id="P1-I2".
QString instrumentId(int partNr, int instrNr);
void writeScoreInstrument(XmlWriter& xml, int partNr, int instrNr, const QString& name);
// The MIDI instrument of the instrument's channel.
void writeMidiInstrument(XmlWriter& xml, int partNr, int instrNr, const Instrument* instr, const Score* score,
                         int unpitched = 0, int channel = 0);
// A group's start: its symbol, and whether its bar lines go through it.
void writePartGroupStart(XmlWriter& xml, int number, BracketType bracket, bool barline);
// Adds the pitches of the chord's notes.
void collectPitches(const Chord* chord, std::set<int>& pitches);

}  // namespace Cv

#endif
