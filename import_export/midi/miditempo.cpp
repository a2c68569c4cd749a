/*
 * Builds the tempo map of an imported score, either from the tempo events of the file or from one
 * tempo worked out from a grid of human beats. setTempo is the entry: it clears the map, chooses
 * one of the two ways and falls back to 2.0 if the map stays empty. Both ways write through
 * setTempoToScore, so the order of its calls decides which tempo a tick keeps. Options and beats
 * come from the shared midiImportOperations data, which may be null.
 */
#include "miditempo.h"

#include <cmath>
#include <set>

#include "model/measure.h"
#include "midi/midievent.h"
#include "midi/miditrack.h"
#include "midibeat.h"
#include "midioperationsdata.h"
#include "model/score.h"
#include "model/segment.h"
#include "maps/tempomap.h"
#include "text/tempotext.h"

namespace Cv {
namespace MidiTempo {

namespace {

// Microseconds per quarter of a tempo event; 0 when the event carries no usable tempo.
int tempoMicroseconds(const MidiEvent& e)
{
    if (e.type() != ME_META || e.metaType() != META_TEMPO || e.dataLength() < 3 || !e.edata()) {
        return 0;
    }
    const unsigned char* data = e.edata();
    // The three bytes form one big-endian number: 07 A1 20 gives 500000 microseconds, which
    // findBasicTempo turns into 2.0 quarters per second.
    return (data[0] << 16) | (data[1] << 8) | data[2];
}

}  // namespace

ReducedFraction time2Tick(double time, double ticksPerSec)
{
    // The cast drops the fraction of a tick: 0.5 s at 961 ticks per second gives 480, not 480.5.
    return ReducedFraction::fromTicks(int(time * ticksPerSec));
}

double findBasicTempo(const std::multimap<int, MTrack>& tracks, bool isOnlyWithChords)
{
    for (const auto& t : tracks) {
        const MTrack& track = t.second;
        if ((isOnlyWithChords && track.chords.empty()) || !track.mtrack) {
            continue;
        }
        for (const auto& ie : track.mtrack->events()) {
            const int us = tempoMicroseconds(ie.second);
            if (us > 0) {
                return 1000000.0 / us;
            }
        }
    }
    return 2.0;
}

double roundToBpm(double tempo)
{
    // Rounds to a whole number of beats per minute: 2.01 is 120.6 a minute, becomes 121 and
    // returns as 121 / 60.
    return std::floor(tempo * 60.0 + 0.5) / 60.0;
}

void setTempoToScore(Score* score, int tick, double tempo)
{
    TempoMap* map = score->tempomap();
    if (map->find(tick) != map->end()) {
        return;
    }
    // A tempo already in force needs no second entry. Tick 0 is exempt, so the map gets a real
    // entry at its start.
    if (tick > 0 && score->tempo(Fraction::fromTicks(tick)) == tempo) {
        return;
    }
    score->setTempo(Fraction::fromTicks(tick), tempo);

    MidiOperations::FileData* d = midiImportOperations.data();
    if (!d || !d->trackOpers.showTempoText.value()) {
        return;
    }
    Measure* measure = score->tick2measure(Fraction::fromTicks(tick));
    if (!measure) {
        return;
    }
    TempoText* text = new TempoText(score);
    text->setTempo(tempo);
    text->setXmlText(QString("<sym>metNoteQuarterUp</sym> = %1").arg(int(std::floor(tempo * 60.0 + 0.5))));
    text->setTrack(0);
    measure->getSegment(SegmentType::ChordRest, Fraction::fromTicks(tick))->add(text);
    d->hasTempoText = true;
}

void applyAllTempoEvents(const std::multimap<int, MTrack>& tracks, Score* score)
{
    for (const auto& t : tracks) {
        const MTrack& track = t.second;
        if (track.isDivisionInTps) {
            setTempoToScore(score, 0, roundToBpm(double(track.division) / 480.0));
            continue;
        }
        if (!track.mtrack) {
            continue;
        }
        for (const auto& ie : track.mtrack->events()) {
            const int us = tempoMicroseconds(ie.second);
            if (us <= 0) {
                continue;
            }
            // Tracks with a timecode division were dealt with above, so the division here counts
            // ticks per quarter.
            const int tick = toCantoviaTicks(ie.first, track.division, false).ticks();
            setTempoToScore(score, tick, roundToBpm(1000000.0 / us));
        }
    }
}

void setTempo(const std::multimap<int, MTrack>& tracks, Score* score)
{
    score->tempomap()->clear();
    const MidiOperations::FileData* d = midiImportOperations.data();
    std::set<ReducedFraction> beats;
    if (d) {
        beats = d->humanBeatData.beatSet;
    }
    if (d && !beats.empty() && d->trackOpers.measureCount2xLess.value()) {
        MidiBeat::removeEvery2ndBeat(beats);
    }
    // a grid of one beat has no interval to scale by: the file's own tempos apply
    if (beats.size() > 1) {
        double sum = 0.0;
        int count = 0;
        for (auto it = std::next(beats.begin()); it != beats.end(); ++it) {
            const ReducedFraction interval = *it - *std::prev(it);
            // Each beat is taken as a quarter: an interval of 1/8 gives a factor of 2, so a file
            // tempo of 2.0 becomes 4.0.
            sum += 0.25 * double(interval.denominator()) / double(interval.numerator());
            ++count;
        }
        const double factor = sum / count;
        // the file's ticks run at its tempo, most often set in its conductor track
        const double tempo = roundToBpm(findBasicTempo(tracks, false) * factor);
        score->tempomap()->clear();
        setTempoToScore(score, 0, tempo);
    } else {
        applyAllTempoEvents(tracks, score);
    }
    if (score->tempomap()->empty()) {
        score->tempomap()->setTempo(0, 2.0);
    }
}

}  // namespace MidiTempo
}  // namespace Cv
