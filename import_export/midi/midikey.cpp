/*
 * Key signature events of the imported file are gathered into tick-to-key lists, and the keys are
 * set on the staves. createKeys lays the staves' own keys over those of the noteless tracks and
 * hands the result to every track. recognizeMainKeySig fills in a guessed key where the file gives
 * none, or for a human performance. It stores that key in the staff's own list first, then has
 * assignKeyListToStaff turn the list into KeySig elements, so staves must exist by then.
 */
#include "midikey.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "signatures/keysig.h"
#include "model/measure.h"
#include "midi/midievent.h"
#include "midi/miditrack.h"
#include "midioperationsdata.h"
#include "model/score.h"
#include "model/segment.h"
#include "model/staff.h"

namespace Cv {

namespace {

bool isDrumSource(const MTrack& track)
{
    return track.mtrack && track.mtrack->drumTrack();
}

}  // namespace

KeyList findAllKeyList(const QList<MTrack>& tracks)
{
    KeyList all;
    for (const MTrack& track : tracks) {
        if (!track.hasKey || !track.staff) {
            continue;
        }
        for (const auto& key : track.staff->keyList()) {
            all.setKey(key.first, key.second);
        }
    }
    return all;
}

KeyList findMetaTrackKeys(const std::multimap<int, MTrack>& tracks)
{
    KeyList keys;
    for (const auto& t : tracks) {
        const MTrack& track = t.second;
        // Noteless tracks are filed under -1. Their ticks are converted to score ticks so that the
        // list can be merged with those of the staves.
        if (t.first != -1 || !track.mtrack) {
            continue;
        }
        for (const auto& ie : track.mtrack->events()) {
            KeySigEvent ke;
            if (MidiKey::keySigEventOf(ie.second, &ke)) {
                keys.setKey(toCantoviaTicks(ie.first, track.division, track.isDivisionInTps).ticks(), ke);
            }
        }
    }
    return keys;
}

void createKeys(QList<MTrack>& tracks, const KeyList& metaTrackKeys)
{
    // Order matters: the staves' keys go in second and replace a conductor key at the same tick,
    // while conductor keys at other ticks remain.
    KeyList all = metaTrackKeys;
    for (const auto& key : findAllKeyList(tracks)) {
        all.setKey(key.first, key.second);
    }
    for (MTrack& track : tracks) {
        track.createKeys(Key::C, all);
    }
}

namespace MidiKey {

bool keySigEventOf(const MidiEvent& event, KeySigEvent* ke)
{
    if (event.type() != ME_META || event.metaType() != META_KEY_SIGNATURE || event.dataLength() < 1) {
        return false;
    }
    // The byte is signed: 0xFD reads as -3, three flats. Positive values count sharps.
    const int key = static_cast<signed char>(event.edata()[0]);
    if (key < -7 || key > 7) {
        return false;
    }
    ke->setKey(Key(key));
    // the second byte is the mode: 0 major, 1 minor
    if (event.dataLength() >= 2 && event.edata()[1] <= 1) {
        ke->setMode(event.edata()[1] == 1 ? KeyMode::MINOR : KeyMode::MAJOR);
    }
    return true;
}

Key findKey(const QList<MTrack>& tracks)
{
    // Semitone steps counted by the pitch class of their lower note: 64 to 65 adds to counts[4].
    int counts[12] = {};
    for (const MTrack& track : tracks) {
        if (isDrumSource(track)) {
            continue;
        }
        for (auto it = track.chords.begin(); it != track.chords.end(); ++it) {
            const auto next = std::next(it);
            if (next == track.chords.end()) {
                break;
            }
            for (const MidiNote& a : it->second.notes) {
                for (const MidiNote& b : next->second.notes) {
                    if (std::abs(a.pitch - b.pitch) == 1) {
                        ++counts[std::min(a.pitch, b.pitch) % 12];
                    }
                }
            }
        }
    }
    std::vector<KeyData> keys;
    for (int k = -7; k <= 7; ++k) {
        // A major scale has two semitone steps, in C starting at E (4) and B (11). Each fifth up
        // shifts both by 7: for k = 1 they start at 11 and 6. Adding 12 before the last remainder
        // keeps negative k in 0 to 11.
        const int e = ((4 + 7 * k) % 12 + 12) % 12;
        const int b = ((11 + 7 * k) % 12 + 12) % 12;
        keys.push_back({ Key(k), counts[e] + counts[b] });
    }
    // On equal counts the key with fewer accidentals wins, so k = 5 beats its enharmonic twin k =
    // -7, and C is the answer when no step was found.
    std::stable_sort(keys.begin(), keys.end(), [](const KeyData& x, const KeyData& y) {
        if (x.count != y.count) {
            return x.count > y.count;
        }
        return std::abs(int(x.key)) < std::abs(int(y.key));
    });
    return keys.front().key;
}

void assignKeyListToStaff(const KeyList& keyList, Staff* staff)
{
    Score* score = staff->score();
    const int track = staff->idx() * VOICES;
    Key prevKey = Key::C;
    // keyList may be the staff's own map, which replacing a key signature
    // below erases from and adds to: walk a copy
    const KeyList keys = keyList;
    for (const auto& entry : keys) {
        const Key key = entry.second.key();
        // C major is written only to cancel another key: C, G, C yields signatures for G and the
        // last C.
        if (key == Key::C && prevKey == Key::C) {
            continue;
        }
        prevKey = key;
        const Fraction tick = Fraction::fromTicks(entry.first);
        Measure* measure = score->tick2measure(tick);
        if (!measure) {
            continue;
        }
        KeySig* keysig = new KeySig(score);
        keysig->setTrack(track);
        keysig->setKey(key);
        if (entry.second.mode() == KeyMode::MAJOR || entry.second.mode() == KeyMode::MINOR) {
            KeySigEvent ke = keysig->keySigEvent();
            ke.setMode(entry.second.mode());
            keysig->setKeySigEvent(ke);
        }
        keysig->setGenerated(false);
        Segment* segment = measure->getSegment(SegmentType::KeySig, tick);
        if (Element* old = segment->element(track)) {
            segment->remove(old);
            delete old;
        }
        segment->add(keysig);
    }
}

void recognizeMainKeySig(QList<MTrack>& tracks)
{
    const MidiOperations::FileData* d = midiImportOperations.data();
    const bool isHuman = d && d->trackOpers.isHumanPerformance.value();
    // Without a human performance there is nothing to guess once each non-drum track has a key.
    // Missing file data counts as not human.
    if (!isHuman && std::all_of(tracks.begin(), tracks.end(),
                                [](const MTrack& t) { return isDrumSource(t) || t.hasKey; })) {
        return;
    }
    const Key key = findKey(tracks);
    KeySigEvent ke;
    ke.setKey(key);
    for (MTrack& track : tracks) {
        if (isDrumSource(track) || !track.staff || (!isHuman && track.hasKey)) {
            continue;
        }
        // Only the entry at tick 0 is replaced; later keys in the list stay and are written out
        // too.
        track.staff->keyList().setKey(0, ke);
        assignKeyListToStaff(track.staff->keyList(), track.staff);
    }
}

}  // namespace MidiKey
}  // namespace Cv
