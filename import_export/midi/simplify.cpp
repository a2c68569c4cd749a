/*
 * Moves the ends of imported notes later where that leaves fewer note and rest values to write.
 * simplifyDurations picks the tracks and makes each one current while it is worked on, because the
 * options read further down depend on it. minimizeNumberOfRests then finds how far the end of a
 * note may go, after cutting drum notes short, and lengthenNote tries the ends on the note's own
 * grid up to that limit.
 */
#include "simplify.h"

#include "notes/durationtype.h"
#include "meter.h"
#include "midi/miditrack.h"
#include "midioperationsdata.h"
#include "midituplet.h"
#include "quantize.h"
#include "maps/timesigmap.h"

namespace Cv {
namespace Simplify {

namespace {

using DurationList = QList<std::pair<ReducedFraction, TDuration> >;

using MidiBar::findBarStart;
using MidiDuration::durationCount;

// With no file data the defaults apply; they are static, so the returned reference stays valid.
const MidiOperations::Opers& currentOpers()
{
    static const MidiOperations::Opers defaults;
    const MidiOperations::FileData* d = midiImportOperations.data();
    return d ? d->trackOpers : defaults;
}

ReducedFraction tupletEnd(const MidiTuplet::TupletData& t)
{
    return t.onTime + t.len;
}

}  // namespace

// Compares enum numbers, so it relies on the types from 16th to 1024th being numbered in a row. An
// empty list gives false.
bool hasComplexBeamedDurations(const DurationList& list)
{
    for (const auto& d : list) {
        const int type = int(d.second.type());
        if (type >= int(TDuration::DurationType::V_16TH) && type <= int(TDuration::DurationType::V_1024TH)) {
            return true;
        }
    }
    return false;
}

void lengthenNote(MidiNote& note, int voice, const ReducedFraction& noteOnTime, const ReducedFraction& durationStart,
                  const ReducedFraction& endTime, const ReducedFraction& barStart, const ReducedFraction& barFraction,
                  const MidiTuplet::TupletMap& tuplets, bool isDrumTrack)
{
    // without a positive step the candidates below would never advance
    if (endTime <= note.offTime || note.offTimeQuant <= ReducedFraction(0, 1)) {
        return;
    }
    const MidiOperations::Opers& opers = currentOpers();
    const int track = midiImportOperations.currentTrack();
    const bool useDots = opers.useDots.value(track);
    const bool isHuman = opers.isHumanPerformance.value();
    const std::vector<MidiTuplet::TupletData> tupletsInBar = MidiTuplet::findTupletsInBarForDuration(
        voice, barStart, note.offTime, endTime - note.offTime, tuplets);
    const auto list = [&](const ReducedFraction& from, const ReducedFraction& to, Meter::DurationType type) {
        return Meter::toDurationList(from - barStart, to - barStart, barFraction, tupletsInBar, type, useDots, false);
    };
    const DurationList notes0 = list(durationStart, note.offTime, Meter::DurationType::NOTE);
    const DurationList rests0 = list(note.offTime, endTime, Meter::DurationType::REST);
    double bestNotes = durationCount(notes0);
    double bestRests = durationCount(rests0);
    ReducedFraction best(-1, 1);
    for (ReducedFraction t = note.offTime + note.offTimeQuant; t <= endTime; t += note.offTimeQuant) {
        const double n = durationCount(list(durationStart, t, Meter::DurationType::NOTE));
        const double r = t == endTime ? 0.0 : durationCount(list(t, endTime, Meter::DurationType::REST));
        // Strictly fewer, so among equal counts the earliest end wins. With 1 note value and 1
        // rest value now, an end at endTime with n = 1 gives 1 + 0 < 2 and is taken. Except for
        // drums and human performances, a candidate may not need more than 1.5 note values.
        if (n + r < bestNotes + bestRests && (isDrumTrack || isHuman || n <= 1.5)) {
            bestNotes = n;
            bestRests = r;
            best = t;
        }
    }
    if (best < ReducedFraction(0, 1)) {
        return;
    }
    if (!isDrumTrack) {
        bool keep = false;
        const ReducedFraction added = best - note.offTime;
        const ReducedFraction total = best - durationStart;
        // Tests added / total >= 0.3 by cross multiplication in doubles, where large 64-bit terms
        // cannot overflow. Adding 1/8 to reach 1/4 compares 1 * 4 with 0.3 * 8 * 1 = 2.4 and
        // passes; adding 1/16 compares 4 with 4.8 and does not.
        if (double(added.numerator()) * double(total.denominator())
                >= 0.3 * double(added.denominator()) * double(total.numerator())) {
            // durationStart differs from the on time when the note began in an earlier bar or
            // reaches past its chord's tuplet; staccato is then not considered.
            if (noteOnTime != durationStart) {
                keep = true;
            } else if (bestNotes <= 1.5) {
                // keep stays false here, so the longer end is still stored, with staccato marking
                // the shorter sound.
                note.staccato = true;
            } else {
                keep = true;
            }
        }
        // A long extension without staccato needs a clear gain: the old end stays if at most one
        // value is saved and neither old list has a 16th or shorter. Old lists of 1 and 2 values
        // against new counts of 1 + 0 save 2, so that note is lengthened.
        if (!isHuman && keep && double(notes0.size() + rests0.size()) - (bestNotes + bestRests) <= 1.0
            && !hasComplexBeamedDurations(notes0) && !hasComplexBeamedDurations(rests0)) {
            return;
        }
    }
    note.offTime = best;
}

void shortenDrumNote(MidiNote& note, ChordMap::iterator chord, const ChordMap& chords)
{
    const MidiChord& c = chord->second;
    if (c.isInTuplet) {
        const MidiTuplet::TupletData& t = c.tuplet->second;
        // One note of the tuplet, 1/12 for a triplet of length 1/4. It also becomes the grid on
        // which lengthenNote later moves the cut end.
        const ReducedFraction len = t.len / t.tupletNumber;
        ReducedFraction newEnd = chord->first + len;
        if (newEnd > tupletEnd(t)) {
            newEnd = tupletEnd(t);
        }
        if (note.offTime > newEnd) {
            note.isInTuplet = true;
            note.tuplet = c.tuplet;
            note.offTime = newEnd;
            note.offTimeQuant = len;
        }
        return;
    }
    auto next = std::next(chord);
    while (next != chords.end() && next->second.voice != c.voice) {
        ++next;
    }
    if (next == chords.end()) {
        return;
    }
    const ReducedFraction cut(1, 32);
    ReducedFraction newEnd = chord->first + cut;
    // A tuplet can start before its first chord, so its on time is the limit and not the chord's.
    if (next->second.isInTuplet && next->second.tuplet->second.onTime < newEnd) {
        newEnd = next->second.tuplet->second.onTime;
    }
    if (note.offTime > newEnd) {
        note.isInTuplet = false;
        note.offTime = newEnd;
        note.offTimeQuant = cut;
    }
}

void minimizeNumberOfRests(ChordMap& chords, const TimeSigMap* sigmap, const MidiTuplet::TupletMap& tuplets,
                           bool isDrumTrack)
{
    for (auto it = chords.begin(); it != chords.end(); ++it) {
        for (MidiNote& note : it->second.notes) {
            if (isDrumTrack) {
                // Cutting comes first, since the bar, the start and the limit below are all taken
                // from the new offTime.
                shortenDrumNote(note, it, chords);
            } else if (chords.find(note.offTime) != chords.end()) {
                // held into a chord of the staff, of whatever voice: it ends there
                continue;
            }
            // Only the bar found for the off time is simplified; for a note from an earlier bar,
            // counting starts at this bar's start.
            const ReducedFraction barStart = findBarStart(note.offTime, sigmap);
            const ReducedFraction barFraction(sigmap->timesig(int(barStart.ticks())).timesig());
            ReducedFraction durationStart = std::max(it->first, barStart);
            if (it->second.isInTuplet && note.offTime >= tupletEnd(it->second.tuplet->second)) {
                durationStart = tupletEnd(it->second.tuplet->second);
            }
            // Outside a tuplet, a note ending on the bar line gets a limit no later than its end,
            // which makes lengthenNote return at once.
            ReducedFraction endTime = note.offTime == barStart ? barStart : barStart + barFraction;
            if (note.isInTuplet) {
                const MidiTuplet::TupletData& t = note.tuplet->second;
                if (note.offTime == tupletEnd(t)) {
                    continue;
                }
                endTime = isDrumTrack ? tupletEnd(t)
                          : barStart + Quantize::quantizeToLarge(note.offTime - barStart, t.len / t.tupletNumber);
            }
            const ReducedFraction beatEnd = barStart + Quantize::quantizeToLarge(note.offTime - barStart,
                                                                                 Meter::beatLength(barFraction));
            endTime = std::min(endTime, beatEnd);
            for (auto next = std::next(it); next != chords.end(); ++next) {
                // Chords are ordered by time, so the first match in the same voice is the nearest
                // limit and the search can stop there.
                if (next->second.voice != it->second.voice || next->first < note.offTime) {
                    continue;
                }
                endTime = std::min(endTime, next->first);
                if (next->second.isInTuplet && !note.isInTuplet) {
                    endTime = std::min(endTime, next->second.tuplet->second.onTime);
                }
                break;
            }
            lengthenNote(note, it->second.voice, it->first, durationStart, endTime, barStart, barFraction, tuplets,
                         isDrumTrack);
        }
    }
}

void simplifyDurations(std::multimap<int, MTrack>& tracks, const TimeSigMap* sigmap, bool isDrumTrack)
{
    const MidiOperations::FileData* d = midiImportOperations.data();
    if (!d) {
        return;
    }
    for (auto& t : tracks) {
        MTrack& track = t.second;
        const bool isDrum = track.mtrack && track.mtrack->drumTrack();
        if (isDrum != isDrumTrack || track.chords.empty()
            || !d->trackOpers.simplifyDurations.value(track.indexOfOperation)) {
            continue;
        }
        // lengthenNote reads its options for the current track, so that is switched here and put
        // back once the track is done.
        const int savedTrack = midiImportOperations.currentTrack();
        midiImportOperations.setCurrentTrack(track.indexOfOperation);
        minimizeNumberOfRests(track.chords, sigmap, track.tuplets, isDrumTrack);
        MidiTuplet::removeEmptyTuplets(track);
        midiImportOperations.setCurrentTrack(savedTrack);
    }
}

void simplifyDurationsNotDrums(std::multimap<int, MTrack>& tracks, const TimeSigMap* sigmap)
{
    simplifyDurations(tracks, sigmap, false);
}

void simplifyDurationsForDrums(std::multimap<int, MTrack>& tracks, const TimeSigMap* sigmap)
{
    simplifyDurations(tracks, sigmap, true);
}

}  // namespace Simplify
}  // namespace Cv
