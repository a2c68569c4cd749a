// MIDI import of a generated 16-track file of ten minutes at 120 quarters a
// minute (300 bars of 4/4, about 100,000 notes), written with our own writer:
// the first import, a second one with changed options, and the import of a
// played twin (tempo drift and jitter, no tempo events) through beat tracking.
// Counters: the notes of the file, milliseconds per import and peak memory.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <random>
#include <vector>

#include <QFile>
#include <QTemporaryDir>

#include "importmidi.h"
#include "midi/midievent.h"
#include "midi/midifile.h"
#include "midioperationsdata.h"

#include "benchengine.h"

using namespace Cv;

namespace {

// Generates a piece from a fixed seed, writes it to a temporary directory once exactly and once
// with shifted times, and times importMidi on both files. The files are made on the first call of
// benchFiles and shared by the benchmarks. Each import fills a fresh score, but import options are
// kept in the global midiImportOperations, so each iteration ends by passing its file to
// excludeMidiFile. The benchmarks add up the milliseconds of importMs and hand the sum to report
// after the loop.
const int DIVISION = 480;
const int BAR = 4 * DIVISION;
const int BARS = 300;
const int TRACKS = 16;

// One note, with on and off in absolute ticks from the start of the piece.
struct GenNote
{
    int on;
    int off;
    int pitch;
    int velo;
};

// One track before writing. The notes may be in any order, since writeFile sorts them; metas is a
// multimap because several events may share a tick.
struct GenTrack
{
    int channel = 0;
    int program = 0;
    std::vector<GenNote> notes;
    std::multimap<int, MidiEvent> metas;
};

// Takes a length but stores the end: on 1920 with len 240 gives off 2160.
void addNote(GenTrack& t, int on, int len, int pitch, int velo = 80)
{
    t.notes.push_back({ on, on + len, pitch, velo });
}

QByteArray chordName(int root, int type)
{
    // The root goes into the low four bits of the fourth byte, so it must stay below 16: root 4
    // gives 0x34.
    QByteArray data("\x43\x7b\x01", 3);
    data.append(char(0x30 | root)).append(char(type));
    return data;
}

// The sixteen tracks of the piece; rng is seeded by the caller.
std::vector<GenTrack> generatePiece(std::mt19937& rng)
{
    std::uniform_int_distribution<int> step(0, 11);
    std::uniform_int_distribution<int> coin(0, 1);
    std::vector<GenTrack> tracks(TRACKS);
    // This table and the next two are read with the same index, bar % 4, so their entries must
    // stay in step. The values here are semitones above 48: bar 3 has the root 57.
    const int roots[] = { 0, 5, 7, 9 };           // C F G A
    const int chordTypes[] = { 0, 0, 0, 8 };      // major, major, major, minor
    const int rootNames[] = { 1, 4, 5, 6 };       // C F G A as name bytes

    // piano, both hands in one track
    GenTrack& piano = tracks[0];
    piano.program = 0;
    // drums on channel 10
    GenTrack& drums = tracks[1];
    drums.channel = 9;
    GenTrack& bass = tracks[2];
    bass.channel = 2;
    bass.program = 33;
    GenTrack& strings = tracks[3];
    strings.channel = 3;
    strings.program = 48;
    GenTrack& brass = tracks[4];
    brass.channel = 4;
    brass.program = 61;
    GenTrack& lead = tracks[5];
    lead.channel = 5;
    lead.program = 73;
    for (int i = 6; i < TRACKS; ++i) {
        // The index doubles as the channel, except for 9, which the drums hold.
        tracks[size_t(i)].channel = i == 9 ? 15 : i;
        tracks[size_t(i)].program = 40 + i;
    }

    for (int bar = 0; bar < BARS; ++bar) {
        const int start = bar * BAR;
        const int harmony = bar % 4;
        const int root = 48 + roots[harmony];
        piano.metas.insert({ start, MidiEvent::meta(0x7f, chordName(rootNames[harmony], chordTypes[harmony])) });
        for (int q = 0; q < 4; ++q) {
            addNote(piano, start + q * DIVISION, DIVISION, root - 12);
        }
        for (int e = 0; e < 8; ++e) {
            for (int p : { 12, 16, 19 }) {
                // Every second chord is an octave higher: over root 48 the lowest note alternates
                // between 60 and 72.
                addNote(piano, start + e * 240, 240, root + p + (e % 2) * 12);
            }
        }
        for (int s = 0; s < 16; ++s) {
            // Half as long as the step of 120 ticks, which leaves a gap before the next stroke.
            addNote(drums, start + s * 120, 60, 42, 70);
        }
        for (int q : { 0, 2 }) {
            // q takes 0 and 2, so 36 falls on beats 1 and 3 and 38, one quarter later, on beats 2
            // and 4.
            addNote(drums, start + q * DIVISION, 120, 36, 100);
            addNote(drums, start + (q + 1) * DIVISION, 120, 38, 90);
        }
        addNote(drums, start + 3 * 240, 120, 36, 90);
        addNote(drums, start + 7 * 240, 120, 36, 90);
        for (int e = 0; e < 8; ++e) {
            addNote(bass, start + e * 240, 240, root - 24 + (e % 2 ? 7 : 0));
        }
        for (int p : { 0, 4, 7, 12 }) {
            addNote(strings, start, BAR, root + p);
        }
        for (int q = 0; q < 4; ++q) {
            for (int p : { 12, 16, 19 }) {
                addNote(brass, start + q * DIVISION, 240, root + p);
            }
        }
        // triplet eighths with a lyric on each beat
        for (int q = 0; q < 4; ++q) {
            for (int k = 0; k < 3; ++k) {
                // A quarter of 480 ticks divides evenly into three steps of 160.
                const int on = start + q * DIVISION + k * 160;
                addNote(lead, on, 160, 72 + step(rng));
                if (k == 0) {
                    lead.metas.insert({ on, MidiEvent::meta(0x05, QByteArray("la") + (q == 3 ? "/" : "")) });
                }
            }
        }
        for (int i = 6; i < TRACKS; ++i) {
            GenTrack& t = tracks[size_t(i)];
            for (int s = 0; s < 16; ++s) {
                const int pitch = 55 + (i % 5) * 3 + step(rng);
                addNote(t, start + s * 120, 120, pitch);
                if (s % 2 == 0) {
                    // On every other sixteenth a second note, 3 or 7 semitones higher, sounds with
                    // the first, so each of these tracks has 24 notes a bar.
                    addNote(t, start + s * 120, 120, pitch + 3 + 4 * coin(rng));
                }
            }
        }
    }
    return tracks;
}

// The counter reported with the times: 326 notes a bar, of which 240 are in the last ten tracks,
// make 97,800 over 300 bars.
int noteCount(const std::vector<GenTrack>& tracks)
{
    size_t n = 0;
    for (const GenTrack& t : tracks) {
        n += t.notes.size();
    }
    return int(n);
}

// The piece as played: tempo drifting slowly round 120, each event up to 12 ticks off, no tempo event.
int playedTick(int tick, std::mt19937& rng)
{
    std::uniform_int_distribution<int> jitter(-12, 12);
    // A steady stretch of 2 percent plus a sine wave of 240 ticks that repeats every 32 bars: tick
    // 15360, a quarter of the wave, goes to about 15907 before jitter.
    const double warped = tick * 1.02 + 240.0 * std::sin(tick * M_PI / (16.0 * BAR));
    // Jitter could push an event at the very start below zero, hence the lower bound.
    return std::max(0, int(std::lround(warped)) + jitter(rng));
}

// Writes one file with a conductor track in front, so generated track n becomes track n + 1 and
// the file has 17 tracks. rng is drawn from only when played is true.
QString writeFile(const QTemporaryDir& dir, const QString& name, const std::vector<GenTrack>& tracks, bool played,
                  std::mt19937& rng)
{
    MidiFile file;
    file.setFormat(1);
    file.setDivision(DIVISION);
    MidiTrack conductor;
    if (!played) {
        conductor.insert(0, MidiEvent::meta(0x51, QByteArray("\x07\xa1\x20", 3)));
    }
    conductor.insert(0, MidiEvent::meta(0x58, QByteArray("\x04\x02\x18\x08", 4)));
    file.tracks().append(conductor);
    for (const GenTrack& t : tracks) {
        MidiTrack track;
        track.setOutChannel(t.channel);
        track.insert(0, MidiEvent(ME_PROGRAM, uchar(t.channel), 0, uchar(t.program)));
        // Events of equal tick keep the order of insertion in a multimap, so the three loops below
        // must stay in this order: note offs, metas, note ons.
        std::multimap<int, MidiEvent> events;
        // note offs before note ons of the same tick
        std::vector<std::pair<int, int> > times;   // on, off
        for (const GenNote& n : t.notes) {
            int on = n.on;
            int off = n.off;
            if (played) {
                on = playedTick(on, rng);
                // Start and end are jittered separately, so a very short note could end before it
                // begins; the bound keeps it at least 10 ticks long: on 100 and off 95 give 110.
                off = std::max(on + 10, playedTick(off, rng));
            }
            // Played times are random, so they are drawn once here and used by both the note-off
            // and the note-on loop.
            times.push_back({ on, off });
        }
        for (size_t i = 0; i < t.notes.size(); ++i) {
            events.insert({ times[i].second, MidiEvent(ME_NOTEOFF, uchar(t.channel), uchar(t.notes[i].pitch), 0) });
        }
        for (const auto& m : t.metas) {
            // A played meta event gets its own jitter and may land up to 24 ticks from the note it
            // was generated with.
            events.insert({ played ? playedTick(m.first, rng) : m.first, m.second });
        }
        for (size_t i = 0; i < t.notes.size(); ++i) {
            events.insert({ times[i].first,
                            MidiEvent(ME_NOTEON, uchar(t.channel), uchar(t.notes[i].pitch), uchar(t.notes[i].velo)) });
        }
        for (const auto& e : events) {
            track.insert(e.first, e.second);
        }
        file.tracks().append(track);
    }
    const QString path = dir.filePath(name);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) {
        file.write(&f);
    }
    return path;
}

// Owns the directory that holds both files, so the two paths are good only while this object
// lives.
struct BenchFiles
{
    QTemporaryDir dir;
    QString exact;
    QString played;
    int notes = 0;

    BenchFiles()
    {
        std::mt19937 rng(87);
        const std::vector<GenTrack> tracks = generatePiece(rng);
        notes = noteCount(tracks);
        // The exact file draws nothing from rng, so the played one depends only on the seed and
        // the draws of generatePiece.
        exact = writeFile(dir, "exact.mid", tracks, false, rng);
        played = writeFile(dir, "played.mid", tracks, true, rng);
    }
};

// Benchmarks call this before their loops, so the generating and writing done by the first call is
// not timed.
const BenchFiles& benchFiles()
{
    startEngine();
    Canzo::noGui = true;
    static const BenchFiles files;
    return files;
}

// The clock covers importMidi alone; creating and destroying the score fall outside it, though
// inside the time the framework takes for an iteration.
double importMs(const QString& path)
{
    MasterScore score;
    const auto t0 = std::chrono::steady_clock::now();
    importMidi(&score, path);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// Expects the sum over all iterations and must run after the loop: 1500 ms over 3 iterations is
// reported as 500.
void report(benchmark::State& state, double ms)
{
    state.counters["notes"] = double(benchFiles().notes);
    state.counters["ms"] = ms / double(state.iterations());
    state.counters["peak_MB"] = peakMemoryMB();
}

void BM_MidiImportFirst(benchmark::State& state)
{
    const QString path = benchFiles().exact;
    double ms = 0.0;
    for (auto _ : state) {
        ms += importMs(path);
        // Without this, later iterations would no longer measure a first import.
        midiImportOperations.excludeMidiFile(path);
    }
    report(state, ms);
}
BENCHMARK(BM_MidiImportFirst)->Unit(benchmark::kMillisecond);

// The file again after the user changed options: eighths, two voices, the piano split.
void BM_MidiImportChangedOptions(benchmark::State& state)
{
    const QString path = benchFiles().exact;
    double ms = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        // The first import is only preparation, so its time is dropped; the one after the option
        // changes is counted.
        importMs(path);
        // Stays in force to the end of the iteration, so also during the timed import.
        MidiOperations::CurrentFileSaver current(midiImportOperations, path);
        MidiOperations::Opers& opers = midiImportOperations.data()->trackOpers;
        // Runs up to and including TRACKS because the conductor track takes index 0.
        for (int track = 0; track <= TRACKS; ++track) {
            opers.quantValue.setValue(track, MidiOperations::QuantValue(1));
            opers.maxVoiceCount.setValue(track, MidiOperations::VoiceCount(1));
        }
        // Index 1 is the piano, the first generated track after the conductor.
        opers.doStaffSplit.setValue(1, true);
        state.ResumeTiming();
        ms += importMs(path);
        state.PauseTiming();
        midiImportOperations.excludeMidiFile(path);
        state.ResumeTiming();
    }
    report(state, ms);
}
BENCHMARK(BM_MidiImportChangedOptions)->Unit(benchmark::kMillisecond);

// The same loop as for the first import and the same notes, so the two results can be compared
// directly.
void BM_MidiImportPlayed(benchmark::State& state)
{
    const QString path = benchFiles().played;
    double ms = 0.0;
    for (auto _ : state) {
        ms += importMs(path);
        midiImportOperations.excludeMidiFile(path);
    }
    report(state, ms);
}
BENCHMARK(BM_MidiImportPlayed)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv);
}
