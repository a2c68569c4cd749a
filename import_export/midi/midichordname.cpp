#include "midichordname.h"

namespace Cv {
namespace MidiChordName {

void findChordNames(const std::multimap<int, MTrack>&)
{
}

void setChordNames(QList<MTrack>&)
{
}

}  // namespace MidiChordName
}  // namespace Cv
