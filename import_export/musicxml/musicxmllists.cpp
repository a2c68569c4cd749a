// The time-keyed lists of the MusicXML part records.

#include "musicxmlinstrlist.h"
#include "musicxmlintervallist.h"
#include "musicxmloctaveshiftlist.h"

namespace Cv {

namespace {

// The entry in effect at f: the last one at or before it, end() when none.
template <typename Map>
typename Map::const_iterator entryAt(const Map& map, const Fraction& f)
{
    auto it = map.upperBound(f);
    if (it == map.cbegin()) {
        return map.cend();
    }
    return --it;
}

}  // namespace

QString MusicXmlInstrList::instrument(const Fraction f) const
{
    const auto it = entryAt(*this, f);
    return it == cend() ? QString() : it.value();
}

void MusicXmlInstrList::setInstrument(const QString& instr, const Fraction f)
{
    if (!contains(f)) {
        insert(f, instr);
    }
}

Interval MusicXmlIntervalList::interval(const Fraction f) const
{
    const auto it = entryAt(*this, f);
    return it == cend() ? Interval() : it.value();
}

int MusicXmlOctaveShiftList::octaveShift(const Fraction f) const
{
    const auto it = entryAt(*this, f);
    return it == cend() ? 0 : it.value();
}

void MusicXmlOctaveShiftList::addOctaveShift(const int shift, const Fraction f)
{
    (*this)[f] += shift;
}

void MusicXmlOctaveShiftList::calcOctaveShiftShifts()
{
    int sum = 0;
    for (auto it = begin(); it != end(); ++it) {
        sum += it.value();
        it.value() = sum;
    }
}

}  // namespace Cv
