/*
 * Finds the key at a tick in an ordered map and fills that map from a file. The lookups for the
 * current and previous key share one search and answer C major when no event qualifies.
 */
#include "keylist.h"

#include "core/canzo.h"
#include "model/score.h"
#include "file/xmlreader.h"

namespace Cv {

namespace {

KeySigEvent keyOfC()
{
    KeySigEvent ke;
    ke.setKey(Key::C);
    return ke;
}

}  // namespace

KeyList::const_iterator KeyList::inForce(int tick) const
{
    // The first event after tick has the one in force just before it, unless it is already the
    // first of all.
    auto i = upper_bound(tick);
    return i == begin() ? end() : std::prev(i);
}

KeySigEvent KeyList::key(int tick) const
{
    auto i = inForce(tick);
    return i == end() ? keyOfC() : i->second;
}

KeySigEvent KeyList::prevKey(int tick) const
{
    auto i = inForce(tick);
    if (i == end() || i == begin()) {
        return keyOfC();
    }
    return std::prev(i)->second;
}

int KeyList::currentKeyTick(int tick) const
{
    auto i = inForce(tick);
    return i == end() ? 0 : i->first;
}

int KeyList::nextKeyTick(int tick) const
{
    auto i = upper_bound(tick + 1);
    return i == end() ? -1 : i->first;
}

void KeyList::read(XmlReader& e, Score* score)
{
    // the division of the file being read; a file without one reads as ours
    const int fd = score ? score->fileDivision() : 0;
    const qint64 fileDivision = fd > 0 ? fd : Canzo::division;
    while (e.readNextStartElement()) {
        if (e.name() == "key") {
            const int tick = e.intAttribute("tick", 0);
            // Rounds to the nearest tick, in 64 bits so the product cannot overflow an int. With
            // divisions of 384 in the file and 480 here, tick 103 would become 129.
            const int t = int((tick * qint64(Canzo::division) + fileDivision / 2) / fileDivision);
            KeySigEvent ke;
            ke.setKey(e.hasAttribute("custom") ? Key::C : Key(e.intAttribute("idx")));
            (*this)[t] = ke;
            // Only attributes are read, so the element must still be consumed before the loop can
            // reach the next one.
            e.skipCurrentElement();
        } else {
            e.unknown();
        }
    }
}

}  // namespace Cv
