#include "midi/exportmidi.h"

#include <cmath>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include <QBuffer>

#include "core/canzo.h"
#include "file/safefilewriter.h"
#include "instruments/instrument.h"
#include "signatures/key.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "midi/eventmap.h"
#include "instruments/midimapping.h"
#include "model/part.h"
#include "playback/repeatlist.h"
#include "model/score.h"
#include "model/staff.h"
#include "playback/synthesizerstate.h"
#include "signatures/timesig.h"
#include "maps/timesigmap.h"

namespace Cv {

// ---------------------------------------------------------------------------
// pauses
// ---------------------------------------------------------------------------

// The playback map brings the tempo of a stretched segment (a fermata's)
// back on the segment's last tick: a tempo event on no segment of its own,
// one tick before the next one.
static bool isStretchReturn(const Score* s, int tick)
{
    const Fraction at = Fraction::fromTicks(tick);
    const Fraction next = Fraction::fromTicks(tick + 1);
    const Measure* m = s->tick2measure(at);
    if (!m || m->findSegment(SegmentType::ChordRest, at)) {
        return false;
    }
    const Measure* nm = next < m->endTick() ? m : m->nextMeasure();
    return nm && (nm->tick() == next || nm->findSegment(SegmentType::ChordRest, next));
}

void ExportMidi::PauseMap::calculate(const Score* s)
{
    clear();
    insert({ 0, 0 });
    const TempoMap* tempomap = s->tempomap();
    const TimeSigMap* sigmap = s->sigmap();
    tempoMapWithPauses = std::make_unique<TempoMap>();
    if (!tempomap) {
        return;
    }
    tempoMapWithPauses->setRelTempo(tempomap->relTempo());

    bool first = true;
    for (const RepeatSegment* rs : *s->repeatList()) {
        const int startTick = rs->tick;
        const int endTick = startTick + rs->len();
        const int tickOffset = rs->utick - rs->tick;
        // where a repeat lands, the tempo in force there
        if (!first && tempomap->find(startTick) == tempomap->end()) {
            const int at = rs->utick + offsetAtUTick(rs->utick);
            if (tempoMapWithPauses->find(at) == tempoMapWithPauses->end()
                && tempoMapWithPauses->tempo(at) != tempomap->tempo(startTick)) {
                tempoMapWithPauses->setTempo(at, tempomap->tempo(startTick));
            }
        }
        first = false;
        for (auto it = tempomap->lower_bound(startTick); it != tempomap->end() && it->first <= endTick; ++it) {
            int tick = it->first;
            const TEvent& e = it->second;
            if (e.pause == 0.0 && isStretchReturn(s, tick)) {
                // the tempo comes back where the stretched segment ends
                if (tempomap->find(tick + 1) != tempomap->end()) {
                    continue;
                }
                ++tick;
            }
            const int utick = tick + tickOffset;
            if (e.pause == 0.0) {
                if (tick != endTick) {
                    tempoMapWithPauses->insert(utick + offsetAtUTick(utick), e);
                }
            } else if (tick != startTick) {
                // a pause at a run's start was taken as the end of the run before
                const SigEvent sig = sigmap->timesig(tick);
                const double quarters = 4.0 * sig.timesig().numerator() / sig.timesig().denominator();
                tempoMapWithPauses->setTempo(utick + offsetAtUTick(utick), quarters / e.pause);
                insert({ utick, offsetAtUTick(utick) + int(Canzo::division * quarters) });
                tempoMapWithPauses->setTempo(utick + offsetAtUTick(utick), e.tempo);
            }
        }
    }
}

int ExportMidi::PauseMap::offsetAtUTick(int utick) const
{
    auto i = upper_bound(utick);
    if (i != begin()) {
        --i;
    }
    return i->second;
}

// ---------------------------------------------------------------------------
// export
// ---------------------------------------------------------------------------

static MidiEvent midiExportController(int channel, int controller, int value)
{
    return MidiEvent(ME_CONTROLLER, (unsigned char)(channel), (unsigned char)(controller), (unsigned char)(value));
}

static const MidiMapping* midiExportMapping(const MasterScore* ms, int index)
{
    const std::vector<MidiMapping>& mapping = ms->midiMapping();
    return index >= 0 && size_t(index) < mapping.size() ? &mapping[size_t(index)] : nullptr;
}

bool ExportMidi::write(QIODevice* device, bool expandRepeats, bool exportRPNs, const SynthesizerState& synthState)
{
    _midiFile = MidiFile();
    _midiFile.setFormat(1);
    _midiFile.setDivision(Canzo::division);
    QList<MidiTrack>& tracks = _midiFile.tracks();
    for (int i = 0; i < _score->nstaves(); ++i) {
        tracks.append(MidiTrack());
    }

    EventMap events;
    _score->renderMidi(&events, false, expandRepeats, synthState);
    _pauseMap.calculate(_score);
    writeHeader();

    const MasterScore* ms = _score->masterScore();
    for (int staffIdx = 0; staffIdx < tracks.size(); ++staffIdx) {
        MidiTrack& track = tracks[staffIdx];
        const Staff* staff = _score->staff(staffIdx);
        const Part* part = staff->part();
        if (!part) {
            continue;
        }
        track.setOutPort(part->midiPort());
        track.setOutChannel(part->midiChannel());

        // the ports and channels the part's instrument channels sound on;
        // several instrument channels may share one
        std::set<std::pair<int, int>> partChannels;
        // the program each channel has at the start
        std::map<int, int> programs;
        for (const auto& ii : part->instruments()) {
            for (const Channel* instrChannel : ii.second->channel()) {
                const MidiMapping* entry = midiExportMapping(ms, instrChannel->channel());
                const Channel* playbackChannel = entry ? entry->playbackChannel() : nullptr;
                const MidiMapping* playbackEntry = playbackChannel ? midiExportMapping(ms, playbackChannel->channel()) : nullptr;
                if (!playbackEntry) {
                    continue;
                }
                const int channel = playbackEntry->channel();
                // a channel shared with an earlier instrument channel starts as that one
                if (!partChannels.insert({ playbackEntry->port(), channel }).second) {
                    continue;
                }
                if (playbackChannel->program() != -1) {
                    programs[channel] = playbackChannel->program();
                }

                if (staff->isTop()) {
                    track.insert(0, midiExportController(channel, CTRL_RESET_ALL_CTRL, 0));
                    // pitch-bend range of 12 semitones, then the null parameter
                    if (channel != 9 && exportRPNs) {
                        track.insert(0, midiExportController(channel, CTRL_LRPN, 0));
                        track.insert(0, midiExportController(channel, CTRL_HRPN, 0));
                        track.insert(0, midiExportController(channel, CTRL_HDATA, 12));
                        track.insert(0, midiExportController(channel, CTRL_LRPN, 127));
                        track.insert(0, midiExportController(channel, CTRL_HRPN, 127));
                    }
                    if (playbackChannel->program() != -1) {
                        track.insert(0, midiExportController(channel, CTRL_PROGRAM, playbackChannel->program()));
                    }
                    track.insert(0, midiExportController(channel, CTRL_VOLUME, playbackChannel->volume()));
                    track.insert(0, midiExportController(channel, CTRL_PANPOT, playbackChannel->pan()));
                    track.insert(0, midiExportController(channel, CTRL_REVERB_SEND, playbackChannel->reverb()));
                    track.insert(0, midiExportController(channel, CTRL_CHORUS_SEND, playbackChannel->chorus()));
                }
                if (track.outPort() >= 0 && track.outPort() <= 127) {
                    track.insert(0, MidiEvent::meta(META_PORT_CHANGE, QByteArray(1, char(track.outPort()))));
                }
            }
        }

        // each event once, on the channel it sounds on
        for (const auto& ie : events) {
            const NPlayEvent& event = ie.second;
            if (event.isMuted() || event.discard()) {
                continue;
            }
            const MidiMapping* eventEntry = midiExportMapping(ms, event.channel());
            if (!eventEntry || !partChannels.count({ eventEntry->port(), eventEntry->channel() })) {
                continue;
            }
            const unsigned char channel = (unsigned char)(eventEntry->channel());
            const int tick = ie.first + _pauseMap.offsetAtUTick(ie.first);
            // end the note this staff still holds before another staff strikes its pitch
            if (event.getOverlapMark() == staffIdx + 1 && event.velo() != 0) {
                track.insert(tick, MidiEvent(ME_NOTEON, channel, event.dataA(), 0));
            }
            if (event.getOriginatingStaff() != staffIdx) {
                continue;
            }
            if (event.getOverlapMark() != 0 && event.velo() == 0) {
                continue;   // a dropped note end
            }
            if (!exportRPNs && event.type() == ME_CONTROLLER) {
                const int c = event.controller();
                if (c == CTRL_PORTAMENTO_CONTROL || c == CTRL_PORTAMENTO || c == CTRL_PORTAMENTO_TIME_MSB
                    || c == CTRL_PORTAMENTO_TIME_LSB) {
                    continue;
                }
            }
            // instruments of the part that share a channel of the file (more
            // than it has) sound their programs from their notes on
            if (event.type() == ME_NOTEON && event.velo() != 0) {
                const Channel* sounding = eventEntry->playbackChannel();
                const int program = sounding ? sounding->program() : -1;
                const auto sent = programs.find(channel);
                if (program != -1 && sent != programs.end() && sent->second != program) {
                    track.insert(tick, midiExportController(channel, CTRL_PROGRAM, program));
                    sent->second = program;
                }
            }
            switch (event.type()) {
            case ME_NOTEON:
            case ME_CONTROLLER:
            case ME_PITCHBEND:
                track.insert(tick, MidiEvent(event.type(), channel, event.dataA(), event.dataB()));
                break;
            default:
                break;
            }
        }
    }
    return !_midiFile.write(device);
}

bool ExportMidi::write(QIODevice* device, bool expandRepeats, bool exportRPNs)
{
    return write(device, expandRepeats, exportRPNs, SynthesizerState());
}

bool ExportMidi::write(const QString& path, bool expandRepeats, bool exportRPNs, const SynthesizerState& synthState)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    return write(&buffer, expandRepeats, exportRPNs, synthState) && SafeFileWriter::writeFile(path, buffer.data());
}

bool ExportMidi::write(const QString& path, bool expandRepeats, bool exportRPNs)
{
    return write(path, expandRepeats, exportRPNs, SynthesizerState());
}

// ---------------------------------------------------------------------------
// header: names, time and key signatures, tempos
// ---------------------------------------------------------------------------

// The power of two of a denominator to a 128th; -1 for one that is none.
static int midiExportDenominatorPower(int64_t denominator)
{
    for (int p = 0; (1 << p) <= TimeSig::maxDenominator; ++p) {
        if (denominator == 1 << p) {
            return p;
        }
    }
    return -1;
}

// A time signature as a MIDI file holds it: numerator and power of two.
using MidiSignature = std::pair<int, int>;

// The time signatures that give a measure of the length sig, in the order
// they follow each other, each a measure of its own: sig itself when its
// denominator is a power of two and its numerator fits a time signature;
// else the length over the smallest power of two that gives it, in as few
// nearly equal measures of at most maxNumerator beats as it takes. A
// length no power of two gives keeps its numerator, over a quarter.
static std::vector<MidiSignature> midiExportSignatures(const Fraction& sig)
{
    const int power = midiExportDenominatorPower(sig.denominator64());
    if (power >= 0 && sig.numerator64() >= 1 && sig.numerator64() <= TimeSig::maxNumerator) {
        return { { sig.numerator(), power } };
    }
    const Fraction length = sig.reduced();
    const int reducedPower = midiExportDenominatorPower(length.denominator64());
    if (reducedPower < 0 || length.numerator64() < 1) {
        return { { sig.numerator(), 2 } };
    }
    const int64_t beats = length.numerator64();
    const int64_t measures = (beats + TimeSig::maxNumerator - 1) / TimeSig::maxNumerator;
    std::vector<MidiSignature> split;
    for (int64_t i = 0; i < measures; ++i) {
        // the longer measures first
        split.push_back({ int(beats / measures + (i < beats % measures ? 1 : 0)), reducedPower });
    }
    return split;
}

static MidiEvent midiExportTimeSignature(const MidiSignature& sig)
{
    QByteArray data(4, 0);
    data[0] = char(sig.first);
    data[1] = char(sig.second);
    data[2] = 24;   // MIDI clocks per metronome click
    data[3] = 8;    // thirty-second notes per quarter
    return MidiEvent::meta(META_TIME_SIGNATURE, data);
}

// A written key of the staff at tick as it sounds.
static Key midiExportSoundingKey(const Staff* staff, Key written, int tick)
{
    const Part* part = staff->part();
    if (!part) {
        return written;
    }
    const Interval v = part->instrument(Fraction::fromTicks(tick))->transpose();
    return v.isZero() ? written : transposeKey(written, v, part->preferSharpFlat());
}

void ExportMidi::writeHeader()
{
    QList<MidiTrack>& tracks = _midiFile.tracks();
    if (tracks.isEmpty()) {
        return;
    }
    MidiTrack& track0 = tracks.front();

    // UTF-8, the text encoding the MIDI import reads by default; no terminator
    for (int i = 0; i < tracks.size(); ++i) {
        tracks[i].insert(0, MidiEvent::meta(META_TRACK_NAME, _score->staff(i)->partName().toUtf8()));
    }

    const RepeatList* repeatList = _score->repeatList();
    const TimeSigMap* sigmap = _score->sigmap();
    for (const RepeatSegment* rs : *repeatList) {
        const int startTick = rs->tick;
        const int endTick = startTick + rs->len();
        const int tickOffset = rs->utick - rs->tick;
        auto it = sigmap->lower_bound(startTick);
        // a signature MIDI holds only split is written in every measure,
        // those of a run that starts under it too
        if ((it == sigmap->end() || it->first > startTick) && it != sigmap->begin()
            && midiExportSignatures(std::prev(it)->second.timesig()).size() > 1) {
            --it;
        }
        for (; it != sigmap->end() && it->first < endTick; ++it) {
            const TimeSigFrac sig = it->second.timesig();
            const std::vector<MidiSignature> signatures = midiExportSignatures(sig);
            const auto next = std::next(it);
            const int until = next == sigmap->end() ? endTick : std::min(endTick, next->first);
            const int measureTicks = sig.ticks();
            for (int measure = std::max(it->first, startTick); measure < until; measure += measureTicks) {
                int tick = measure;
                for (const MidiSignature& s : signatures) {
                    const int utick = tick + tickOffset;
                    track0.insert(utick + _pauseMap.offsetAtUTick(utick), midiExportTimeSignature(s));
                    tick += Fraction(s.first, 1 << s.second).ticks();
                }
                if (signatures.size() == 1 || measureTicks <= 0) {
                    break;
                }
            }
        }
    }

    // the file sounds at concert pitch: so do its key signatures
    const bool writtenKeys = !_score->styleB(Sid::concertPitch);
    for (int i = 0; i < tracks.size(); ++i) {
        const Staff* staff = _score->staff(i);
        const KeyList& keys = staff->keyList();
        bool keyAtStart = false;
        for (const RepeatSegment* rs : *repeatList) {
            const int startTick = rs->tick;
            const int endTick = startTick + rs->len();
            const int tickOffset = rs->utick - rs->tick;
            for (auto it = keys.lower_bound(startTick); it != keys.end() && it->first < endTick; ++it) {
                const int utick = it->first + tickOffset;
                if (utick == 0) {
                    keyAtStart = true;
                }
                Key key = it->second.key();
                if (writtenKeys && !it->second.custom() && !it->second.isAtonal()) {
                    key = midiExportSoundingKey(staff, key, it->first);
                }
                QByteArray data(2, 0);
                data[0] = char(int(key));
                data[1] = it->second.mode() == KeyMode::MINOR ? 1 : 0;
                tracks[i].insert(utick + _pauseMap.offsetAtUTick(utick), MidiEvent::meta(META_KEY_SIGNATURE, data));
            }
        }
        if (!keyAtStart) {
            // C major as written, moved to its sounding key
            QByteArray data(2, 0);
            data[0] = char(int(writtenKeys ? midiExportSoundingKey(staff, Key::C, 0) : Key::C));
            tracks[i].insert(0, MidiEvent::meta(META_KEY_SIGNATURE, data));
        }
    }

    const TempoMap* tempomap = _pauseMap.tempoMapWithPauses.get();
    for (const auto& te : *tempomap) {
        const double quartersPerSecond = tempomap->relTempo() * te.second.tempo;
        if (!(quartersPerSecond > 0.0)) {
            continue;
        }
        // microseconds per quarter note, in three bytes
        const long us = std::lround(1000000.0 / quartersPerSecond);
        const int value = int(qBound(0L, us, 0xffffffL));
        QByteArray data(3, 0);
        data[0] = char(value >> 16);
        data[1] = char(value >> 8);
        data[2] = char(value);
        track0.insert(te.first, MidiEvent::meta(META_TEMPO, data));
    }
}

}  // namespace Cv
