/*
 * Turns a track's raw MIDI events into notes with lengths and finds which MIDI flavour the track
 * asks for. The merge works on a copy of the events in two passes: the first pairs note-ons with
 * their ends, the second builds a new event list that replaces the old one at the end. Parameter
 * numbers are remembered along the way and folded into the data entries that follow them. The drum
 * flag can be raised by the output channel or by a system-exclusive message.
 */
#include "midi/miditrack.h"

#include <algorithm>
#include <deque>
#include <vector>

namespace Cv {

// Channels count from 0, so 9 is the General MIDI percussion channel. Another channel leaves a
// drum flag already set as it is.
void MidiTrack::setOutChannel(int channel)
{
    _outChannel = channel;
    if (channel == 9) {
        _drumTrack = true;
    }
}

// A note-on with velocity 0 counts as a note-off by the MIDI standard.
static bool midiIsNoteEnd(const MidiEvent& e)
{
    return e.type() == ME_NOTEOFF || (e.type() == ME_NOTEON && e.velo() == 0);
}

// The payload without its closing 0xf7 is compared with the reset messages.
static bool midiSysexIs(const QByteArray& payload, std::initializer_list<unsigned char> bytes)
{
    // Comparing sizes first keeps at() in range and rejects longer messages that merely begin with
    // these bytes.
    if (payload.size() != int(bytes.size())) {
        return false;
    }
    int i = 0;
    for (unsigned char b : bytes) {
        if ((unsigned char)(payload.at(i++)) != b) {
            return false;
        }
    }
    return true;
}

// Writes to type only when a matching message is found, so the caller's value survives otherwise;
// with several, the last one wins.
void MidiTrack::mergeNoteOnOffAndFindMidiType(MidiType* type)
{
    // Positions in this copy tie the passes together: noteLen[i] belongs to in[i]. A note-on that
    // is never closed keeps the length 1.
    const std::vector<std::pair<int, MidiEvent>> in(_events.begin(), _events.end());
    // Each note end closes the oldest open note-on of its pitch: one queue per key.
    std::vector<int> noteLen(in.size(), 1);
    {
        std::vector<std::deque<size_t>> open(256);
        for (size_t i = 0; i < in.size(); ++i) {
            const MidiEvent& e = in[i].second;
            if (e.type() == ME_NOTEON && e.velo() > 0) {
                open[e.pitch() & 0xff].push_back(i);
            } else if (midiIsNoteEnd(e)) {
                std::deque<size_t>& q = open[e.pitch() & 0xff];
                if (!q.empty()) {
                    // On at tick 480 and end at 960 gives 480; both at the same tick gives 1,
                    // never 0.
                    noteLen[q.front()] = std::max(1, in[i].first - in[q.front()].first);
                    q.pop_front();
                }
            }
        }
    }
    Events out;
    // parameter number (registered or not) and data entry
    int paramHigh = -1;
    // -1 means not received yet; data entry is dropped until both halves are known.
    int paramLow = -1;
    int dataHigh = 0;

    for (size_t i = 0; i < in.size(); ++i) {
        const int tick = in[i].first;
        const MidiEvent& e = in[i].second;

        if (e.type() == ME_NOTEON && e.velo() > 0) {
            MidiEvent note(ME_NOTE, e.channel(), e.dataA(), e.dataB());
            note.setDataLength(noteLen[i]);
            out.insert({ tick, note });
            continue;
        }
        if (midiIsNoteEnd(e)) {
            continue;   // closed a note above, or none
        }

        if (e.type() == ME_CONTROLLER) {
            switch (e.controller()) {
            case CTRL_BANK_MSB:
            case CTRL_BANK_LSB:
                continue;
            case CTRL_HRPN:
            case CTRL_HNRPN:
                // Registered and unregistered numbers share these variables, so the later one
                // replaces the earlier.
                paramHigh = e.value();
                continue;
            case CTRL_LRPN:
            case CTRL_LNRPN:
                paramLow = e.value();
                continue;
            case CTRL_HDATA: {
                dataHigh = e.value();
                bool lowFollows = false;
                // Only the next controller event counts, whatever lies between. If it is the low
                // data byte, that one emits the combined value and this event is dropped.
                for (size_t k = i + 1; k < in.size(); ++k) {
                    if (in[k].second.type() == ME_CONTROLLER) {
                        lowFollows = in[k].second.controller() == CTRL_LDATA;
                        break;
                    }
                }
                if (lowFollows || paramHigh == -1 || paramLow == -1) {
                    continue;
                }
                MidiEvent data(e);
                // The low parameter number becomes the controller number: low 8 with data 64
                // leaves as controller 8, value 64.
                data.setDataA((unsigned char)(paramLow));
                out.insert({ tick, data });
                continue;
            }
            case CTRL_LDATA: {
                if (paramHigh == -1 || paramLow == -1) {
                    continue;
                }
                MidiEvent data(e);
                data.setDataA((unsigned char)(paramLow));
                data.setDataB((unsigned char)((dataHigh * 128 + e.value()) & 0xff));
                out.insert({ tick, data });
                continue;
            }
            default:
                break;
            }
        } else if (e.type() == ME_SYSEX) {
            const QByteArray p = e.payload();
            if (midiSysexIs(p, { 0x7e, 0x7f, 0x09, 0x01 })) {
                *type = MidiType::GM;
                continue;
            }
            if (midiSysexIs(p, { 0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7f, 0x00, 0x41 })) {
                *type = MidiType::GS;
                continue;
            }
            if (midiSysexIs(p, { 0x43, 0x10, 0x4c, 0x00, 0x00, 0x7e, 0x00 })) {
                *type = MidiType::XG;
                continue;
            }
            // Other messages starting with 0x43 also select XG, but stay in the track unless they
            // set a part mode.
            if (!p.isEmpty() && (unsigned char)(p.at(0)) == 0x43) {
                *type = MidiType::XG;
                const auto b = [&p](int i) { return (unsigned char)(p.at(i)); };
                // part mode: 43 1n 4C 08 pp 07 vv
                if (p.size() == 7 && (b(1) & 0xf0) == 0x10 && b(2) == 0x4c && b(3) == 0x08 && b(5) == 0x07) {
                    if (b(6) != 0 && b(4) == e.channel()) {
                        _drumTrack = true;
                    }
                    continue;
                }
            }
        }
        out.insert({ tick, e });
    }
    _events = std::move(out);
}

}  // namespace Cv
