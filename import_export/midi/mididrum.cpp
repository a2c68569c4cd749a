/*
 * Separates the notes of drum tracks, either into two voices of one staff or into one track per
 * pitch, and brackets the staves that result. splitDrumTracks replaces a track in the map by
 * copies that keep its indexOfOperation. setStaffBracketForDrums later recognises staves of one
 * origin by that index, so it has to run once the tracks have their staves.
 */
#include "mididrum.h"

#include "marks/bracketitem.h"
#include "instruments/drumset.h"
#include "midi/miditrack.h"
#include "midioperationsdata.h"
#include "model/staff.h"

namespace Cv {
namespace MidiDrum {

namespace {

bool isDrumTrack(const MTrack& track)
{
    return track.mtrack && track.mtrack->drumTrack();
}

// Closes the current group and resets both variables of the caller. A single staff gets no
// bracket.
void setBracket(Staff*& staff, int& counter)
{
    if (staff && counter > 1) {
        staff->setBracketType(0, BracketType::NORMAL);
        staff->setBracketSpan(0, counter);
    }
    counter = 0;
    staff = nullptr;
}

}  // namespace

// The indexes must be ascending, because one pass over the notes compares them in turn. With notes
// 0, 1, 2 and index 1, the old chord keeps 0 and 2 and the new one takes 1.
void splitChord(ChordMap::iterator& chord, const std::vector<int>& noteIndexes, ChordMap& chords)
{
    MidiChord& oldChord = chord->second;
    // When all notes move, changing the voice is enough and no empty chord is left behind.
    if (int(noteIndexes.size()) == oldChord.notes.size()) {
        oldChord.voice = 1;
        return;
    }
    MidiChord newChord = oldChord;
    newChord.voice = 1;
    newChord.notes.clear();
    QList<MidiNote> kept;
    size_t next = 0;
    for (int i = 0; i < oldChord.notes.size(); ++i) {
        if (next < noteIndexes.size() && noteIndexes[next] == i) {
            newChord.notes << oldChord.notes[i];
            ++next;
        } else {
            kept << oldChord.notes[i];
        }
    }
    oldChord.notes = kept;
    // A multimap puts the new chord after those with the same key and keeps other iterators valid.
    // The caller's loop goes on behind it and does not split it again.
    chord = chords.insert({ chord->first, newChord });
}

void splitDrumVoices(std::multimap<int, MTrack>& tracks)
{
    if (!smDrumset) {
        return;
    }
    for (auto& t : tracks) {
        MTrack& track = t.second;
        if (!isDrumTrack(track) || track.chords.empty()) {
            continue;
        }
        for (auto it = track.chords.begin(); it != track.chords.end(); ++it) {
            std::vector<int> indexes;
            const QList<MidiNote>& notes = it->second.notes;
            for (int i = 0; i < notes.size(); ++i) {
                const int pitch = notes[i].pitch;
                if (smDrumset->isValid(pitch) && smDrumset->voice(pitch) == 1) {
                    indexes.push_back(i);
                }
            }
            if (!indexes.empty()) {
                splitChord(it, indexes, track.chords);
            }
        }
    }
}

// The reference stays valid while more tracks are added, because a std::map does not move its
// elements.
MTrack& getNewTrack(std::map<int, MTrack>& newTracks, const MTrack& track, int pitch)
{
    auto found = newTracks.find(pitch);
    if (found != newTracks.end()) {
        return found->second;
    }
    MTrack copy = track;
    copy.chords.clear();
    copy.tuplets.clear();
    copy.name = smDrumset && smDrumset->isValid(pitch) ? smDrumset->name(pitch) : QString();
    return newTracks.insert({ pitch, copy }).first->second;
}

std::map<int, MTrack> splitDrumTrack(const MTrack& track)
{
    std::map<int, MTrack> newTracks;
    for (const auto& chord : track.chords) {
        for (const MidiNote& note : chord.second.notes) {
            MidiChord single = chord.second;
            single.notes.clear();
            single.notes << note;
            getNewTrack(newTracks, track, note.pitch).chords.insert({ chord.first, single });
        }
    }
    // the chords refer to the source track's tuplets until here
    for (auto& t : newTracks) {
        t.second.updateTupletsFromChords();
    }
    return newTracks;
}

void splitDrumTracks(std::multimap<int, MTrack>& tracks)
{
    const MidiOperations::FileData* d = midiImportOperations.data();
    if (!d) {
        return;
    }
    for (auto it = tracks.begin(); it != tracks.end();) {
        const MTrack& track = it->second;
        if (!isDrumTrack(track) || track.chords.empty()
            || !d->trackOpers.doStaffSplit.value(track.indexOfOperation)) {
            ++it;
            continue;
        }
        std::map<int, MTrack> newTracks = splitDrumTrack(track);
        // The key is copied before the erase, which ends the life of track. The split also has to
        // come first, since it reads the chords and tuplets of the source.
        const int key = it->first;
        auto next = tracks.erase(it);
        // With next as the hint each track lands right before it, behind those already inserted.
        // Pitches 36, 38 and 42 thus end up as 42, 38, 36.
        for (auto t = newTracks.rbegin(); t != newTracks.rend(); ++t) {
            tracks.insert(next, { key, t->second });
        }
        // Goes on after the new tracks; they are drum tracks with the same index and would
        // otherwise be split again without end.
        it = next;
    }
}

void setStaffBracketForDrums(QList<MTrack>& tracks)
{
    Staff* pending = nullptr;
    int counter = 0;
    int prevIndex = -1;
    for (const MTrack& track : tracks) {
        if (isDrumTrack(track)) {
            // A new index starts a new group: three drum tracks with one index give a bracket of
            // span 3 on the first staff.
            if (track.indexOfOperation != prevIndex) {
                setBracket(pending, counter);
                pending = track.staff;
            }
            ++counter;
            prevIndex = track.indexOfOperation;
        } else {
            setBracket(pending, counter);
        }
    }
    // A group that runs to the end of the list has nothing after it to close it.
    setBracket(pending, counter);
}

}  // namespace MidiDrum
}  // namespace Cv
