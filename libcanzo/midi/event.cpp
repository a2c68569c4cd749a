/*
 * Implements the MIDI event types: XML output, metronome clicks, the mute test of play events,
 * payload storage, ordered insertion and the overlap pass over a finished event map. Play events
 * carry a pointer to their note or chord symbol, and isMuted() follows it to the channel that is
 * playing. EventMap::fixupMIDI() relies on that test and on the map's tick order, and leaves its
 * result as marks on the events themselves. It therefore has to run after the events have been
 * inserted and their originating staves set.
 */
#include "midi/event.h"

#include <array>
#include <cstdio>

#include "midi/eventlist.h"
#include "midi/eventmap.h"
#include "text/harmony.h"
#include "instruments/instrument.h"
#include "model/masterscore.h"
#include "notes/note.h"
#include "model/part.h"
#include "model/staff.h"
#include "signatures/timesigfrac.h"
#include "file/xmlwriter.h"

namespace Cv {

// ---------------------------------------------------------------------------
// MidiCoreEvent
// ---------------------------------------------------------------------------

bool MidiCoreEvent::isChannelEvent() const
{
    switch (_type) {
    case ME_NOTE:
    case ME_CHORD:
    case ME_NOTEOFF:
    case ME_NOTEON:
    case ME_POLYAFTER:
    case ME_CONTROLLER:
    case ME_PROGRAM:
    case ME_AFTERTOUCH:
    case ME_PITCHBEND:
        return true;
    default:
        return false;
    }
}

// Channel 0 is left out of the controller and program forms, so an element without a channel
// attribute stands for channel 0. Note elements write it in full.
void MidiCoreEvent::write(XmlWriter& xml) const
{
    switch (_type) {
    case ME_NOTEON:
        xml.tagE(QString("note-on  channel=\"%1\" pitch=\"%2\" velo=\"%3\"").arg(_channel).arg(_a).arg(_b));
        break;
    case ME_NOTEOFF:
        xml.tagE(QString("note-off  channel=\"%1\" pitch=\"%2\" velo=\"%3\"").arg(_channel).arg(_a).arg(_b));
        break;
    case ME_CONTROLLER:
        if (_a == CTRL_PROGRAM) {
            if (_channel == 0) {
                xml.tagE(QString("program value=\"%1\"").arg(_b));
            } else {
                xml.tagE(QString("program channel=\"%1\" value=\"%2\"").arg(_channel).arg(_b));
            }
        } else if (_channel == 0) {
            xml.tagE(QString("controller ctrl=\"%1\" value=\"%2\"").arg(_a).arg(_b));
        } else {
            xml.tagE(QString("controller channel=\"%1\" ctrl=\"%2\" value=\"%3\"").arg(_channel).arg(_a).arg(_b));
        }
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------
// NPlayEvent
// ---------------------------------------------------------------------------

NPlayEvent::NPlayEvent(BeatType beatType)
    : PlayEvent(ME_TICK2, 0, 0, 127)
{
    switch (beatType) {
    case BeatType::DOWNBEAT:
        _type = ME_TICK1;
        break;
    case BeatType::COMPOUND_STRESSED:
    case BeatType::SIMPLE_STRESSED:
        break;
    case BeatType::COMPOUND_UNSTRESSED:
    case BeatType::SIMPLE_UNSTRESSED:
        _b = 80;
        break;
    case BeatType::COMPOUND_SUBBEAT:
        _b = 25;
        break;
    case BeatType::SUBBEAT:
        _b = 15;
        break;
    }
}

// A null channel counts as not muted.
static bool channelMuted(const Channel* c)
{
    return c && (c->mute() || c->soloMute());
}

bool NPlayEvent::isMuted() const
{
    // The note decides when there is one; the chord symbol is looked at only without a note. Where
    // the part, channel or master score is missing, the event counts as audible.
    if (_note) {
        const Staff* staff = _note->staff();
        const Part* part = staff ? staff->part() : nullptr;
        MasterScore* ms = _note->masterScore();
        if (!part || !ms) {
            return false;
        }
        // The part's instrument is looked up at the note's tick, because it may change in the
        // course of the score.
        const Instrument* instr = part->instrument(_note->tick());
        return channelMuted(instr->playbackChannel(_note->subchannel(), ms))
               || !staff->playbackVoice(_note->voice());
    }
    if (_harmony) {
        const Part* part = _harmony->part();
        const Channel* hc = part ? part->harmonyChannel() : nullptr;
        MasterScore* ms = _harmony->masterScore();
        if (!hc || !ms) {
            return false;
        }
        // The chord symbol's channel is an index into the master score's mapping. It is checked
        // against the table size first, so an index outside the table means not muted.
        const auto& mapping = ms->midiMapping();
        const int idx = hc->channel();
        if (idx < 0 || idx >= int(mapping.size())) {
            return false;
        }
        return channelMuted(mapping[size_t(idx)].playbackChannel());
    }
    // Events with neither source, such as metronome clicks, are not muted.
    return false;
}

// ---------------------------------------------------------------------------
// Event
// ---------------------------------------------------------------------------

QString midiMetaName(int t)
{
    switch (t) {
    case 0x00: return "Sequence Number";
    case 0x01: return "Text Event";
    case 0x02: return "Copyright";
    case 0x03: return "Sequence/Track Name";
    case 0x04: return "Instrument Name";
    case 0x05: return "Lyric";
    case 0x06: return "Marker";
    case 0x07: return "Cue Point";
    case 0x08: case 0x09: case 0x0a: case 0x0b: case 0x0c: case 0x0d: case 0x0e: case 0x0f:
        return "Text";
    case 0x20: return "Channel Prefix";
    case 0x21: return "Port Change";
    case 0x2f: return "End of Track";
    case 0x51: return "Tempo";
    case 0x54: return "SMPTE Offset";
    case 0x58: return "Time Signature";
    case 0x59: return "Key Signature";
    case 0x74: return "Sequencer-Specific1";
    case 0x7f: return "Sequencer-Specific2";
    default: return QString();
    }
}

void Event::setEData(const unsigned char* p, int len)
{
    // A negative length becomes 0. The buffer gets one byte more than the payload and starts
    // zeroed, so edata() stays zero-terminated; with a null p the payload is len zero bytes.
    _len = std::max(len, 0);
    _edata.assign(size_t(_len) + 1, 0);
    if (p && _len) {
        std::copy(p, p + _len, _edata.begin());
    }
}

void Event::write(XmlWriter& xml) const
{
    switch (_type) {
    case ME_NOTE:
        xml.tagE(QString("note  tick=\"%1\" channel=\"%2\" len=\"%3\" pitch=\"%4\" velo=\"%5\"")
                 .arg(_ontime).arg(_channel).arg(_duration).arg(_a).arg(_b));
        break;
    case ME_NOTEOFF:
        xml.tagE(QString("note-off  tick=\"%1\" channel=\"%2\" pitch=\"%3\" velo=\"%4\"")
                 .arg(_ontime).arg(_channel).arg(_a).arg(_b));
        break;
    case ME_NOTEON:
        xml.tagE(QString("note-on  tick=\"%1\" channel=\"%2\" pitch=\"%3\" velo=\"%4\"")
                 .arg(_ontime).arg(_channel).arg(_a).arg(_b));
        break;
    case ME_CONTROLLER: {
        // An onset of -1 is the default of an event that was given no time. Such an event on
        // channel 0 is written without tick and channel.
        const bool shortForm = _ontime == -1 && _channel == 0;
        if (_a == CTRL_PROGRAM) {
            if (shortForm) {
                xml.tagE(QString("program value=\"%1\"").arg(_b));
            } else {
                xml.tagE(QString("program tick=\"%1\" channel=\"%2\" value=\"%3\"").arg(_ontime).arg(_channel).arg(_b));
            }
        } else if (shortForm) {
            xml.tagE(QString("controller ctrl=\"%1\" value=\"%2\"").arg(_a).arg(_b));
        } else {
            xml.tagE(QString("controller tick=\"%1\" channel=\"%2\" ctrl=\"%3\" value=\"%4\"")
                     .arg(_ontime).arg(_channel).arg(_a).arg(_b));
        }
        break;
    }
    case ME_SYSEX:
        xml.stag(QString("sysex tick=\"%1\" len=\"%2\"").arg(_ontime).arg(_len));
        xml.dump(_len, edata());
        xml.etag();
        break;
    case ME_META:
        switch (_metaType) {
        case META_TRACK_NAME:
            xml.tag(QString("TrackName tick=\"%1\"").arg(_ontime),
                    QString::fromLatin1(reinterpret_cast<const char*>(edata()), _len));
            break;
        case META_LYRIC:
            xml.tag(QString("Lyric tick=\"%1\"").arg(_ontime),
                    QString::fromLatin1(reinterpret_cast<const char*>(edata()), _len));
            break;
        // The three payload bytes form one big-endian number: 0x07 0xa1 0x20 gives 7 * 65536 + 161
        // * 256 + 32 = 500000. Short payloads count as zero bytes through byte().
        case META_TEMPO:
            xml.tagE(QString("Tempo tick=\"%1\" value=\"%2\"").arg(_ontime)
                     .arg(byte(0) * 65536 + byte(1) * 256 + byte(2)));
            break;
        case META_TIME_SIGNATURE:
            xml.tagE(QString("TimeSig tick=\"%1\" num=\"%2\" denom=\"%3\" metro=\"%4\" quarter=\"%5\"")
                     .arg(_ontime).arg(byte(0)).arg(byte(1)).arg(byte(2)).arg(byte(3)));
            break;
        case META_KEY_SIGNATURE: {
            static const char* const keyNames[] = {
                "Ces", "Ges", "Des", "As", "Es", "Bes", "F", "C", "G", "D", "A", "E", "B", "Fis", "Cis",
            };
            // The byte is signed: 0xff is -1 and picks entry 6 of the table, 0 picks entry 7.
            // Values outside -7 to 7 take the first entry instead of reading past the table.
            const int k = static_cast<signed char>(byte(0));
            const char* name = (k < -7 || k > 7) ? keyNames[0] : keyNames[k + 7];
            xml.tag(QString("Key tick=\"%1\" key=\"%2\" sex=\"%3\"").arg(_ontime).arg(byte(0)).arg(byte(1)),
                    QString("%1 %2").arg(name, byte(1) ? "Minor" : "Major"));
            break;
        }
        default:
            xml.stag(QString("Meta tick=\"%1\" type=\"%2\" len=\"%3\" name=\"%4\"")
                     .arg(_ontime).arg(_metaType).arg(_len).arg(midiMetaName(_metaType)));
            xml.dump(_len, edata());
            xml.etag();
            break;
        }
        break;
    default:
        break;
    }
}

void Event::dump() const
{
    printf("event ");
    switch (_type) {
    case ME_CONTROLLER: printf("controller"); break;
    case ME_PROGRAM: printf("program   "); break;
    case ME_NOTEON: printf("noteon    "); break;
    default: printf("0x%02x    ", _type); break;
    }
    printf(" 0x%02x 0x%02x\n", _a, _b);
}

// ---------------------------------------------------------------------------
// EventList, EventMap
// ---------------------------------------------------------------------------

void EventList::insert(const Event& e)
{
    // Appending is the quick path for input that arrives in order, and it puts an event with the
    // same onset as the last one behind it.
    if (isEmpty() || last().ontime() <= e.ontime()) {
        append(e);
        return;
    }
    for (int i = 0; i < size(); ++i) {
        // The strict comparison keeps equal onsets in insertion order: with onsets 0, 480, 480,
        // 960 a new 480 goes to index 3. The base class is named in the call because this method
        // hides QList's insert.
        if (at(i).ontime() > e.ontime()) {
            QList<Event>::insert(i, e);
            return;
        }
    }
    append(e);
}

void EventMap::fixupMIDI()
{
    // State of one pitch on one channel during the pass. The strike pointer stays valid because a
    // multimap does not move its elements and the pass inserts none.
    struct PitchState {
        NPlayEvent* lastStrike = nullptr;
        int lastStrikeTick = 0;
        unsigned short sounding = 0;
    };
    // One table per channel up to the highest one registered, so the default of 15 gives 16
    // tables.
    std::vector<std::array<PitchState, 128>> channels(size_t(std::max(_highestChannel, 0) + 1));
    for (auto& i : *this) {
        NPlayEvent& e = i.second;
        // Ends of notes are expected as note-ons with velocity 0; events of type ME_NOTEOFF are
        // passed over. Muted events do not count as strikes or ends, so they cannot cut an audible
        // note.
        if (e.type() != ME_NOTEON || e.isMuted() || e.channel() >= channels.size()) {
            continue;
        }
        PitchState& ps = channels[e.channel()][e.pitch() & 0x7f];
        if (e.velo() > 0) {
            // a second strike at the very tick of the sounding one doubles
            // it: it is not played, and the note lasts until the later end
            if (++ps.sounding > 1 && ps.lastStrike && ps.lastStrikeTick == i.first) {
                e.setDiscard(true);
                continue;
            }
            // a strike over a sounding pitch names the staff of the strike
            // before it, whose note it cuts; the note's last end goes with
            // the last strike, the one that is still sounding
            if (ps.sounding > 1 && ps.lastStrike) {
                e.setOverlapMark(ps.lastStrike->getOriginatingStaff() + 1);
            }
            ps.lastStrike = &e;
            ps.lastStrikeTick = i.first;
        } else if (ps.sounding == 0) {
            // An end without a sounding strike is dropped.
            e.setOverlapMark(1);
        } else if (--ps.sounding > 0) {
            // Strikes at 0 (staff 0) and 240 (staff 1) with ends at 480 and 720: the second strike
            // gets mark 1, the end at 480 leaves one sounding and is dropped, and the end at 720
            // stops the pitch with staff 1 as its origin.
            e.setOverlapMark(1);
        } else if (ps.lastStrike) {
            e.setOriginatingStaff(ps.lastStrike->getOriginatingStaff());
        }
    }
}

}  // namespace Cv
