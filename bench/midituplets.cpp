// The tuplet search of the MIDI import: the choice among the most candidates
// a bar may keep, and the search over a whole track of triplets and quintuplets.

#include <benchmark/benchmark.h>

#include "midioperationsdata.h"
#include "midituplet.h"

#include "benchengine.h"

using namespace Cv;

namespace {

// Nothing here opens a file of this name. Both benchmarks add it to midiImportOperations before
// their loop and exclude it again after it.
const char* const fileName = "bench-tuplets.mid";

void addChord(ChordMap& chords, const ReducedFraction& onTime, const ReducedFraction& len, int barIndex, int pitch)
{
    // Times are absolute, in whole notes: a chord at 1/4 with a len of 1/20 gets a note that ends
    // at 3/10.
    MidiChord chord;
    chord.barIndex = barIndex;
    MidiNote note;
    note.pitch = pitch;
    note.velo = 80;
    note.offTime = onTime + len;
    chord.notes << note;
    chords.insert({ onTime, chord });
}

// 17 triplets over a quarter, each 1/64 after the one before: they share no
// chord and every one has chords enough for a voice of its own.
std::vector<MidiTuplet::TupletInfo> compatibleCandidates(ChordMap& chords)
{
    // Each candidate holds iterators into chords, so the caller's map must outlive the returned
    // vector and every copy of it.
    std::vector<MidiTuplet::TupletInfo> tuplets;
    for (int i = 0; i < 17; ++i) {
        MidiTuplet::TupletInfo t;
        t.id = i;
        t.tupletNumber = 3;
        t.onTime = ReducedFraction(i, 64);
        t.len = ReducedFraction(1, 4);
        t.firstChordIndex = 0;
        for (int k = 0; k < 3; ++k) {
            // No two onsets coincide: two candidates would have to start 1/12 or 1/6 apart, which
            // is not a whole number of 1/64 steps. Candidate 1, for instance, has its chords at
            // 1/64, 19/192 and 35/192.
            const ReducedFraction on = t.onTime + ReducedFraction(k, 12);
            const auto chord = chords.insert({ on, MidiChord() });
            MidiNote note;
            note.pitch = 60 + i;
            note.offTime = on + ReducedFraction(1, 12);
            chord->second.notes << note;
            t.chords.insert({ on, chord });
        }
        // The error runs from 0 to 4/256 and starts over, so candidates 0, 5, 10 and 15 tie.
        t.tupletSumError = ReducedFraction(i % 5, 256);
        tuplets.push_back(t);
    }
    return tuplets;
}

// 300 bars of 4/4: an eighth triplet, a sixteenth quintuplet, then four eighths.
ChordMap tupletTrack()
{
    ChordMap chords;
    for (int bar = 0; bar < 300; ++bar) {
        // A bar is one whole note long. Bar 2 has its triplet from 2, its quintuplet from 9/4 and
        // its eighths from 5/2, which fill it up to 3.
        const ReducedFraction start(bar, 1);
        for (int i = 0; i < 3; ++i) {
            addChord(chords, start + ReducedFraction(i, 12), ReducedFraction(1, 12), bar, 60 + i);
        }
        for (int i = 0; i < 5; ++i) {
            addChord(chords, start + ReducedFraction(1, 4) + ReducedFraction(i, 20), ReducedFraction(1, 20), bar, 64 + i);
        }
        for (int i = 0; i < 4; ++i) {
            addChord(chords, start + ReducedFraction(1, 2) + ReducedFraction(i, 8), ReducedFraction(1, 8), bar, 67);
        }
    }
    return chords;
}

void BM_FilterTuplets(benchmark::State& state)
{
    startEngine();
    MidiOperations::CurrentFileSaver current(midiImportOperations, fileName);
    midiImportOperations.addNewMidiFile(fileName);
    midiImportOperations.data()->trackOpers.maxVoiceCount.setValue(-1, MidiOperations::VoiceCount(3));
    ChordMap chords;
    const std::vector<MidiTuplet::TupletInfo> candidates = compatibleCandidates(chords);
    size_t chosen = 0;
    for (auto _ : state) {
        // filterTuplets leaves its choice in the vector it is given, so every iteration needs the
        // full 17 again. The copying is part of the measured time.
        std::vector<MidiTuplet::TupletInfo> t = candidates;
        MidiTuplet::filterTuplets(t, ReducedFraction(1, 16));
        chosen = t.size();
    }
    state.counters["chosen"] = double(chosen);
    midiImportOperations.excludeMidiFile(fileName);
}
BENCHMARK(BM_FilterTuplets)->Unit(benchmark::kMillisecond);

void BM_FindAllTuplets(benchmark::State& state)
{
    startEngine();
    MidiOperations::CurrentFileSaver current(midiImportOperations, fileName);
    midiImportOperations.addNewMidiFile(fileName);
    TimeSigMap sigmap;
    sigmap.add(0, Fraction(4, 4));
    const ChordMap track = tupletTrack();
    for (auto _ : state) {
        // Every iteration searches its own copy and leaves track as it was; the copying is timed
        // too.
        ChordMap chords = track;
        MidiTuplet::TupletMap tuplets;
        MidiTuplet::findAllTuplets(tuplets, chords, &sigmap, ReducedFraction(1, 16));
        benchmark::DoNotOptimize(tuplets);
    }
    // 300 bars of 3 + 5 + 4 chords make 3600.
    state.counters["chords"] = double(track.size());
    midiImportOperations.excludeMidiFile(fileName);
}
BENCHMARK(BM_FindAllTuplets)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv);
}
