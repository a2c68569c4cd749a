#include "midi/miditrack.h"

#include <vector>

namespace Cv {

void MidiTrack::setOutChannel(int channel)
{
    _outChannel = channel;
    if (channel == 9) {
        _drumTrack = true;
    }
}

static bool midiIsNoteEnd(const MidiEvent& e)
{
    return e.type() == ME_NOTEOFF || (e.type() == ME_NOTEON && e.velo() == 0);
}

// The payload without its closing 0xf7 is compared with the reset messages.
static bool midiSysexIs(const QByteArray& payload, std::initializer_list<unsigned char> bytes)
{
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

void MidiTrack::mergeNoteOnOffAndFindMidiType(MidiType* type)
{
    const std::vector<std::pair<int, MidiEvent>> in(_events.begin(), _events.end());
    std::vector<bool> consumed(in.size(), false);
    Events out;
    // parameter number (registered or not) and data entry
    int paramHigh = -1;
    int paramLow = -1;
    int dataHigh = 0;

    for (size_t i = 0; i < in.size(); ++i) {
        if (consumed[i]) {
            continue;
        }
        const int tick = in[i].first;
        const MidiEvent& e = in[i].second;

        if (e.type() == ME_NOTEON && e.velo() > 0) {
            int len = 1;
            for (size_t k = i + 1; k < in.size(); ++k) {
                const MidiEvent& end = in[k].second;
                if (!consumed[k] && midiIsNoteEnd(end) && end.pitch() == e.pitch()) {
                    consumed[k] = true;
                    len = std::max(1, in[k].first - tick);
                    break;
                }
            }
            MidiEvent note(ME_NOTE, e.channel(), e.dataA(), e.dataB());
            note.setDataLength(len);
            out.insert({ tick, note });
            continue;
        }
        if (midiIsNoteEnd(e)) {
            continue;   // no note-on claimed it
        }

        if (e.type() == ME_CONTROLLER) {
            switch (e.controller()) {
            case CTRL_BANK_MSB:
            case CTRL_BANK_LSB:
                continue;
            case CTRL_HRPN:
            case CTRL_HNRPN:
                paramHigh = e.value();
                continue;
            case CTRL_LRPN:
            case CTRL_LNRPN:
                paramLow = e.value();
                continue;
            case CTRL_HDATA: {
                dataHigh = e.value();
                bool lowFollows = false;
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
