/*
 * Keeps the master score's table that gives each instrument channel a MIDI port and channel. A
 * port and channel together form one slot number, port * 16 + channel, so slot 35 is port 2,
 * channel 3. A channel's own channel() value is its index in the table, and the steps here work to
 * keep that true. rebuildMidiMapping runs them in order: drop stale entries, assign free slots,
 * sort into score order, copy the indexes to the excerpts. The slot searches share the set of
 * occupied slots, which updateMidiMapping refills first.
 */
#include "midimapping.h"

#include <QtDebug>

#include "model/excerpt.h"
#include "instrument.h"
#include "model/masterscore.h"
#include "model/part.h"

namespace Cv {

// Members are built in declaration order, so the playback channel exists when the link takes its
// pointer. Port and channel are narrowed to signed char, which keeps -1 and holds values up to
// 127.
MidiMapping::MidiMapping(Part* part, Channel* ch, int port, int channel)
    : _part(part), _playbackChannel(new Channel(*ch)), _port((signed char)(port)), _channel((signed char)(channel)),
      _instrumentChannel(ch), _link(new PartChannelSettingsLink(_playbackChannel.get(), ch, false))
{
}

// ---------------------------------------------------------------------------
// the master score's mapping
// ---------------------------------------------------------------------------

// Calls f(part, instrument, channel) for every channel of the score's parts,
// in part, instrument and channel order.
template<typename F>
static void forEachInstrumentChannel(const Score* score, F f)
{
    for (Part* part : score->parts()) {
        for (const auto& i : part->instruments()) {
            for (Channel* c : i.second->channel()) {
                f(part, i.second, c);
            }
        }
    }
}

void MasterScore::addMidiMapping(Channel* channel, Part* part, int midiPort, int midiChannel)
{
    if (!part->score() || !part->score()->isMaster()) {
        return;
    }
    MidiMapping mm(part, channel, midiPort, midiChannel);
    // The entry goes at the end, so the current size is its index, and both channels store it.
    const int index = int(_midiMapping.size());
    mm.playbackChannel()->setChannel(index);
    channel->setChannel(index);
    // The playback channel lives on the heap, so its address, which the link holds, survives the
    // move.
    _midiMapping.push_back(std::move(mm));
}

// Changes only what is given: -1 leaves the port or channel, a null part leaves the part. A
// channel whose index lies outside the table is ignored.
void MasterScore::updateMidiMapping(Channel* channel, Part* part, int midiPort, int midiChannel)
{
    const int idx = channel->channel();
    if (idx < 0 || idx >= int(_midiMapping.size())) {
        return;
    }
    MidiMapping& mm = _midiMapping[size_t(idx)];
    if (midiChannel != -1) {
        mm.setChannel(midiChannel);
    }
    if (midiPort != -1) {
        mm.setPort(midiPort);
    }
    if (part) {
        mm.setPart(part->masterPart());
    }
}

// Returns a slot number. With both values given it is just computed, not marked as occupied; the
// other cases mark the slot they return.
int MasterScore::getNextFreeMidiMapping(int port, int channel)
{
    if (port != -1 && channel != -1) {
        return port * 16 + channel;
    }
    if (channel != -1) {
        int slot = channel;
        // Steps of 16 keep the channel and raise the port: for channel 3 with slots 3 and 19 taken
        // the result is 35.
        while (_occupiedMidiChannels.count(slot)) {
            slot += 16;
        }
        _occupiedMidiChannels.insert(slot);
        return slot;
    }
    if (port != -1) {
        // Channel 9 is left for drums. A full port falls through to the search over all ports.
        for (int ch = 0; ch < 16; ++ch) {
            const int slot = port * 16 + ch;
            if (ch != 9 && !_occupiedMidiChannels.count(slot)) {
                _occupiedMidiChannels.insert(slot);
                return slot;
            }
        }
    }
    // The search position only moves forward, so repeated calls don't rescan low slots. It stays
    // on the slot just taken, which the occupied set makes the next call skip.
    while (_searchMidiMappingFrom % 16 == 9 || _occupiedMidiChannels.count(_searchMidiMappingFrom)) {
        ++_searchMidiMappingFrom;
    }
    _occupiedMidiChannels.insert(_searchMidiMappingFrom);
    return _searchMidiMappingFrom;
}

int MasterScore::getNextFreeDrumMidiMapping()
{
    // Drums use channel 9 of each port: slots 9, 25, 41 and so on.
    int slot = 9;
    while (_occupiedMidiChannels.count(slot)) {
        slot += 16;
    }
    _occupiedMidiChannels.insert(slot);
    return slot;
}

int MasterScore::updateMidiMapping()
{
    _occupiedMidiChannels.clear();
    _searchMidiMappingFrom = 0;
    int highest = 0;
    for (const MidiMapping& mm : _midiMapping) {
        // An entry with only half its assignment occupies no slot yet; it is completed below.
        if (mm.port() == -1 || mm.channel() == -1) {
            continue;
        }
        _occupiedMidiChannels.insert(mm.port() * 16 + mm.channel());
        highest = std::max(highest, mm.port());
    }
    forEachInstrumentChannel(this, [this, &highest](Part* part, Instrument* instr, Channel* c) {
        const bool drum = instr->useDrumset();
        MidiMapping* entry = nullptr;
        if (c->channel() != -1) {
            for (MidiMapping& mm : _midiMapping) {
                // Compared by address, since a channel can still carry an old index after its
                // entry was dropped.
                if (mm.instrumentChannel() == c) {
                    entry = &mm;
                    break;
                }
            }
        }
        if (!entry) {
            const int slot = drum ? getNextFreeDrumMidiMapping() : getNextFreeMidiMapping();
            addMidiMapping(c, part, slot / 16, drum ? 9 : slot % 16);
            highest = std::max(highest, slot / 16);
        } else if (entry->port() == -1) {
            entry->setPort(getNextFreeMidiMapping(-1, entry->channel()) / 16);
        } else if (entry->channel() == -1) {
            if (drum) {
                entry->setPort(getNextFreeDrumMidiMapping() / 16);
                entry->setChannel(9);
            } else {
                // The port is kept while it has a free channel. When it is full the slot comes
                // from another port, so both values are written.
                const int slot = getNextFreeMidiMapping(entry->port(), -1);
                entry->setPort(slot / 16);
                entry->setChannel(slot % 16);
            }
        }
    });
    return highest;
}

// Whether an instrument of part holds the channel c.
static bool partHoldsChannel(const Part* part, const Channel* c)
{
    for (const auto& i : part->instruments()) {
        // The list holds non-const pointers, hence the cast; nothing is changed through it.
        if (i.second->channel().contains(const_cast<Channel*>(c))) {
            return true;
        }
    }
    return false;
}

// Closes the gaps in one pass by moving each kept entry down by the number dropped before it. With
// entries 1 and 3 of 0 to 4 dropped, 2 moves to 1 and 4 to 2, and their indexes drop by the same
// amounts.
void MasterScore::removeDeletedMidiMapping()
{
    const int n = int(_midiMapping.size());
    int removed = 0;
    for (int i = 0; i < n; ++i) {
        MidiMapping& mm = _midiMapping[size_t(i)];
        // a removed part is only compared, never read
        const bool keep = parts().contains(mm.part()) && mm.playbackChannel()->channel() != -1
                          && partHoldsChannel(mm.part(), mm.instrumentChannel())
                          && !(mm.port() == -1 && mm.channel() == -1);
        if (!keep) {
            ++removed;
        } else if (removed > 0) {
            MidiMapping& to = _midiMapping[size_t(i - removed)];
            to = std::move(mm);
            Channel* pc = to.playbackChannel();
            pc->setChannel(pc->channel() - removed);
        }
    }
    _midiMapping.erase(_midiMapping.end() - removed, _midiMapping.end());
}

// Sorts by swapping: position n gets the entry of the n-th channel in score order, found through
// that channel's index. For score order A, B, C and table B, C, A, the first swap gives A, C, B
// and the second A, B, C.
void MasterScore::reorderMidiMapping()
{
    int n = 0;
    forEachInstrumentChannel(this, [this, &n](Part* part, Instrument*, Channel* c) {
        const int size = int(_midiMapping.size());
        const int h = c->channel();
        // A channel without a usable index is passed over but still counted, so those after it
        // keep their own positions.
        if (n >= size || h < 0 || h >= size) {
            ++n;
            return;
        }
        MidiMapping& entry = _midiMapping[size_t(n)];
        if (entry.part() != part || entry.instrumentChannel() != c) {
            std::swap(entry, _midiMapping[size_t(h)]);
            entry.playbackChannel()->setChannel(n);
            c->setChannel(n);
            // The displaced entry must learn its new place too, or its channel's later lookup
            // would find the wrong entry.
            _midiMapping[size_t(h)].playbackChannel()->setChannel(h);
        }
        ++n;
    });
}

void MasterScore::rebuildExcerptsMidiMapping()
{
    for (Excerpt* ex : excerpts()) {
        Score* ps = ex->partScore();
        if (!ps) {
            continue;
        }
        for (Part* p : ps->parts()) {
            const Part* m = p->masterPart();
            if (!m->score() || !m->score()->isMaster()) {
                qWarning("rebuildExcerptsMidiMapping: no part in master score is linked with %s",
                         qPrintable(p->partName()));
                continue;
            }
            for (const auto& i : m->instruments()) {
                const Fraction tick = i.first == -1 ? Fraction(-1, 1) : Fraction::fromTicks(i.first).reduced();
                Instrument* pi = p->instrument(tick);
                const Instrument* mi = i.second;
                // Channels are paired by position, which needs equal counts; otherwise the
                // excerpt's instrument is replaced by a copy of the master's.
                if (pi->channel().size() != mi->channel().size()) {
                    *pi = *mi;
                    continue;
                }
                for (int j = 0; j < mi->channel().size(); ++j) {
                    pi->channel(j)->setChannel(mi->channel(j)->channel());
                }
            }
        }
    }
}

void MasterScore::rebuildMidiMapping()
{
    Score* playback = playbackScore();
    setPlaybackScore(nullptr);
    // Removal comes first so that dropped entries hold no slots. Excerpts come last because
    // reordering still changes the indexes they copy.
    removeDeletedMidiMapping();
    const int highest = updateMidiMapping();
    reorderMidiMapping();
    rebuildExcerptsMidiMapping();
    _highestMidiPort = highest;
    setPlaybackScore(playback ? playback : this);
}

// The mapping is simple when drum channels take ports 0, 1, 2 in turn and the others fill the
// slots in order, skipping channel 9. The tenth non-drum channel is then expected at port 0,
// channel 10, and the sixteenth at port 1, channel 0.
void MasterScore::checkMidiMapping()
{
    _isSimpleMidiMapping = true;
    rebuildMidiMapping();
    std::vector<bool> drum;
    forEachInstrumentChannel(this, [&drum](Part*, Instrument* instr, Channel*) {
        drum.push_back(instr->useDrumset());
    });
    int last = -1;
    int drumPort = -1;
    const size_t n = std::min(drum.size(), _midiMapping.size());
    for (size_t i = 0; i < n; ++i) {
        const MidiMapping& mm = _midiMapping[i];
        if (drum[i]) {
            if (mm.port() != ++drumPort) {
                _isSimpleMidiMapping = false;
                return;
            }
            continue;
        }
        if (++last % 16 == 9) {
            ++last;
        }
        if (mm.port() != last / 16 || mm.channel() != last % 16) {
            _isSimpleMidiMapping = false;
            return;
        }
    }
}

}  // namespace Cv
