/*
 * Turns the raw tracks of a MIDI file into import tracks and sets up time signatures, names,
 * programs and channels. createMTrackList reads the events into chords of one note and keys the
 * tracks by their place in the score; prepareTrackList then lists those that stand for staves, and
 * the later steps work on that list. The import tracks point into the MidiFile, which must outlive
 * them. The shared midiImportOperations data separates a first conversion, which fills in options,
 * from later ones, which follow them.
 */
#include "miditracklist.h"

#include <algorithm>
#include <vector>

#include "mchord.h"
#include "midi/midifile.h"
#include "midiinstr.h"
#include "midioperationsdata.h"
#include "model/part.h"
#include "model/staff.h"
#include "maps/timesigmap.h"
#include "file/xmlwriter.h"

namespace Cv {

Fraction metaTimeSignature(const MidiEvent& e)
{
    const unsigned char* data = e.edata();
    if (!data || e.dataLength() < 2 || data[0] == 0 || data[1] > 7) {
        return Fraction(0, 0);
    }
    // The second byte is a power of two: the bytes 6 and 3 mean 6/8, as 1 << 3 is 8. The limit of
    // 7 above allows denominators up to 128.
    return Fraction(data[0], 1 << data[1]);
}

namespace {

bool hasEvent(const MidiTrack& track, bool (*test)(const MidiEvent&))
{
    return std::any_of(track.events().begin(), track.events().end(),
                       [test](const std::pair<const int, MidiEvent>& ie) { return test(ie.second); });
}

bool isNote(const MidiEvent& e)
{
    return e.type() == ME_NOTE;
}

bool isChannelEvent(const MidiEvent& e)
{
    return e.isChannelEvent();
}

// The tracks that become staves: those with notes; in a file without notes
// those that play on a channel, else the first track.
std::vector<bool> staffTracks(const MidiFile* mf)
{
    std::vector<bool> staves;
    for (const MidiTrack& t : mf->tracks()) {
        staves.push_back(hasEvent(t, isNote));
    }
    // The flags are all false here, so the second pass can overwrite them in place. The list has
    // one flag for each track of the file, in the same order.
    if (std::find(staves.begin(), staves.end(), true) == staves.end()) {
        for (int i = 0; i < mf->tracks().size(); ++i) {
            staves[size_t(i)] = hasEvent(mf->tracks()[i], isChannelEvent);
        }
        if (!staves.empty() && std::find(staves.begin(), staves.end(), true) == staves.end()) {
            staves.front() = true;
        }
    }
    return staves;
}

}  // namespace

std::multimap<int, MTrack> createMTrackList(TimeSigMap* sigmap, const MidiFile* mf)
{
    sigmap->clear();
    // Gives the map a signature from the start, so that tickValues and bar2tick have a bar length
    // to count with before the file states one.
    sigmap->add(0, Fraction(4, 4));

    const MidiOperations::FileData* d = midiImportOperations.data();
    const bool firstConversion = !d || d->processingCount == 0;
    std::multimap<int, MTrack> tracks;
    int trackIndex = -1;
    const std::vector<bool> staves = staffTracks(mf);
    for (int i = 0; i < mf->tracks().size(); ++i) {
        const MidiTrack& t = mf->tracks()[i];
        MTrack track;
        track.mtrack = &t;
        track.division = mf->division();
        track.isDivisionInTps = mf->isDivisionInTps();
        bool programSeen = false;
        for (const auto& ie : t.events()) {
            const MidiEvent& e = ie.second;
            const ReducedFraction on = toCantoviaTicks(ie.first, track.division, track.isDivisionInTps);
            if (e.type() == ME_META && e.metaType() == META_TIME_SIGNATURE) {
                const Fraction sig = metaTimeSignature(e);
                if (sig.isValid()) {
                    int bar = 0;
                    int beat = 0;
                    int tickInBeat = 0;
                    // A signature takes effect from the start of the bar its event falls in: an
                    // event on the third beat of a 4/4 bar changes that whole bar.
                    sigmap->tickValues(on.ticks(), &bar, &beat, &tickInBeat);
                    sigmap->add(sigmap->bar2tick(bar, 0), sig);
                }
            } else if (e.type() == ME_NOTE) {
                MidiNote note;
                note.pitch = e.pitch();
                note.velo = e.velo();
                note.offTime = on + toCantoviaTicks(e.dataLength(), track.division, track.isDivisionInTps);
                note.origOnTime = on;
                // Each note becomes a chord of its own, so notes that start together are separate
                // entries under one time at this stage.
                MidiChord chord;
                chord.notes.append(note);
                track.chords.insert({ on, chord });
            } else if (e.type() == ME_PROGRAM) {
                // the program the track starts with; later ones change the instrument
                if (!programSeen || track.chords.empty()) {
                    // Programs 5 and 10 ahead of the first note leave 10; a program 20 after that
                    // note is not taken here.
                    track.program = e.dataB();
                }
                programSeen = true;
            } else if (e.type() == ME_CONTROLLER && e.controller() == CTRL_VOLUME) {
                track.volumes.insert({ on, e.value() });
            }
        }
        // Key -1 gathers the tracks that do not become staves. They stay in the map because their
        // tempo and time-signature events still count for the score.
        int key = -1;
        if (staves[size_t(i)]) {
            // Counted before the import option is looked at, so a track that is left out still
            // uses up its index and the options of the tracks after it keep matching.
            ++trackIndex;
            track.hadInitialNotes = true;
            track.indexOfOperation = trackIndex;
            if (firstConversion) {
                key = trackIndex;
            } else {
                if (!d->trackOpers.doImport.value(trackIndex)) {
                    continue;
                }
                key = d->trackOpers.trackIndexAfterReorder.value(trackIndex);
            }
        }
        tracks.insert({ key, track });
    }
    return tracks;
}

bool isTimeSigStatedAtStart(const std::multimap<int, MTrack>& tracks, const TimeSigMap* sigmap)
{
    const int secondBar = sigmap->bar2tick(1, 0);
    for (const auto& t : tracks) {
        const MTrack& track = t.second;
        if (!track.mtrack) {
            continue;
        }
        for (const auto& ie : track.mtrack->events()) {
            const MidiEvent& e = ie.second;
            // An event anywhere in the first bar counts, since createMTrackList moves it back to
            // the start of that bar.
            if (e.type() == ME_META && e.metaType() == META_TIME_SIGNATURE && metaTimeSignature(e).isValid()
                && toCantoviaTicks(ie.first, track.division, track.isDivisionInTps).ticks() < secondBar) {
                return true;
            }
        }
    }
    return false;
}

void lengthenTooShortNotes(std::multimap<int, MTrack>& tracks)
{
    for (auto& track : tracks) {
        for (auto& chord : track.second.chords) {
            for (MidiNote& note : chord.second.notes) {
                // Only the end moves. The start is the key of the entry and stays, so the order of
                // the chords is kept.
                if (note.offTime - chord.first < MChord::minAllowedDuration()) {
                    note.offTime = chord.first + MChord::minAllowedDuration();
                }
            }
        }
    }
}

ReducedFraction findLastChordTick(const std::multimap<int, MTrack>& tracks)
{
    ReducedFraction lastTick(0, 1);
    for (const auto& track : tracks) {
        for (const auto& chord : track.second.chords) {
            const ReducedFraction offTime = MChord::maxNoteOffTime(chord.second.notes);
            if (offTime > lastTick) {
                lastTick = offTime;
            }
        }
    }
    return lastTick;
}

QList<MTrack> prepareTrackList(const std::multimap<int, MTrack>& tracks)
{
    QList<MTrack> trackList;
    for (const auto& track : tracks) {
        if (track.second.hadInitialNotes) {
            trackList.append(track.second);
        }
    }
    return trackList;
}

ReducedFraction findFirstChordTick(const QList<MTrack>& trackList)
{
    ReducedFraction firstTick(0, 1);
    bool found = false;
    for (const MTrack& track : trackList) {
        if (track.chords.empty()) {
            continue;
        }
        const ReducedFraction onTime = track.chords.begin()->first;
        // Without found, the initial 0 would be earlier than every real start and would win. With
        // no chords at all the result is 0.
        if (!found || onTime < firstTick) {
            firstTick = onTime;
            found = true;
        }
    }
    return firstTick;
}

void processMeta(MTrack& track, bool isLyric)
{
    if (!track.mtrack) {
        return;
    }
    for (const auto& ie : track.mtrack->events()) {
        const MidiEvent& e = ie.second;
        // Takes either the lyrics or everything else, so one call with true and one with false
        // handle each meta event of the track exactly once.
        if (e.type() != ME_META || (e.metaType() == META_LYRIC) != isLyric) {
            continue;
        }
        const ReducedFraction on = toCantoviaTicks(ie.first, track.division, track.isDivisionInTps);
        track.processMeta(on.ticks(), e);
    }
}

void processNonLyricMeta(QList<MTrack>& trackList)
{
    for (MTrack& track : trackList) {
        processMeta(track, false);
    }
}

void setTrackInfo(MidiType midiType, MTrack& track)
{
    const bool isDrum = track.mtrack && track.mtrack->drumTrack();
    const QString soundName = MidiInstr::instrumentName(midiType, track.program, isDrum);
    MidiOperations::FileData* d = midiImportOperations.data();
    // Only the first conversion records these values; later ones leave the stored options alone.
    // The channel is stored counting from 1, with 0 for a track without MIDI data.
    if (d && d->processingCount == 0) {
        d->trackOpers.midiInstrName.setValue(track.indexOfOperation, soundName);
        d->trackOpers.channel.setValue(track.indexOfOperation, track.mtrack ? track.mtrack->outChannel() + 1 : 0);
    }
    QString instrName = MidiInstr::cvInstrName(track.indexOfOperation);
    if (instrName.isEmpty()) {
        instrName = soundName;
    }
    // The part takes its names and sound from its top staff only, so a lower staff does not
    // overwrite them.
    if (track.staff && track.staff->isTop()) {
        Part* part = track.staff->part();
        const QString longName = XmlWriter::xmlString(MidiInstr::concatenateWithComma(instrName, track.name));
        part->setLongName(longName);
        part->setPartName(longName);
        part->setMidiChannel(track.mtrack ? track.mtrack->outChannel() : 0, -1, Fraction(-1, 1));
        part->setMidiProgram(track.program & 0x7F, isDrum ? 128 : 0);
    }
    // Must follow the naming of the part. Set earlier, the borrowed name would be joined with
    // itself in the long name, as in "Piano, Piano".
    if (track.name.isEmpty() && !instrName.isEmpty()) {
        track.name = instrName;
    }
}

void setTrackInfo(QList<MTrack>& trackList, MidiType midiType)
{
    const MidiType type = midiType == MidiType::UNKNOWN ? MidiType::GM : midiType;
    for (MTrack& track : trackList) {
        setTrackInfo(type, track);
    }
}

}  // namespace Cv
