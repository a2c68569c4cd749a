// Offline synthesis beside FluidSynth. Two generated Standard MIDI Files, a
// three-minute string quartet and a polyphony stress of 1,200 long
// overlapping notes in 60 seconds, are rendered at 44100 Hz with
// FluidR3_GM, and FluidSynth (Debian's fluidsynth) renders the same files in
// the same run, with the same polyphony (512) and reverb without chorus (we
// have none), and once more with its defaults (256 voices, reverb and
// chorus). Everything is measured in CPU time, FluidSynth's as a finished
// child's.
// - Synthesis: our offline synthesizer (synthesizerFactory: the SoundFont
//   synthesizer, the default reverb in effect slot A) fed the file's events
//   in blocks of 512 frames split at the events, as the audio export does,
//   on this thread; against FluidSynth's rendering less its start-up
//   (loading the SoundFont), measured on a one-note file.
// - Export: the program's converter writing the file as WAV (MIDI import,
//   the layout playback reads, one pass kept for the peak level) against
//   FluidSynth writing WAV with 512 voices and with its defaults, all whole
//   processes; and the converter writing the WAV beside the metadata JSON,
//   which needs the pages: what the page layout would add.
// - Long export: the converter writing a 30-minute quartet as WAV, its peak
//   resident memory beside the same converter writing the score as a score
//   file (what the score alone needs).
// Environment: CANTOVIA_BENCH_SOUNDFONT (default FluidR3_GM.sf2 of
// /usr/share/sounds/sf2), CANTOVIA_BENCH_DUMP (a folder: the MIDI files and
// our synthesis as raw interleaved floats are written there, to compare
// builds).

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "benchengine.h"
#include "benchwidgets.h"
#include "childprocess.h"
#include "mastersynthesizer.h"
#include "smfwriter.h"
#include "startup.h"
#include "playback/synthesizer.h"

using namespace CvBench;

namespace {

constexpr int sampleRate = 44100;
constexpr int division = 480;
constexpr double bpm = 120.0;
constexpr int blockFrames = 512;

double threadCpuSeconds()
{
    timespec ts {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

int ticksFor(double seconds)
{
    return int(seconds * bpm / 60.0 * division);
}

struct Piece {
    const char* name;
    std::vector<SmfEvent> events;
    double seconds;
};

void addSetup(std::vector<SmfEvent>& ev, int ch, int program, int volume, int pan)
{
    const int o = int(ev.size());
    ev.push_back({ 0, o, 0xB0, uint8_t(ch), 0, 0 });
    ev.push_back({ 0, o + 1, 0xC0, uint8_t(ch), uint8_t(program), 0 });
    ev.push_back({ 0, o + 2, 0xB0, uint8_t(ch), 7, uint8_t(volume) });
    ev.push_back({ 0, o + 3, 0xB0, uint8_t(ch), 10, uint8_t(pan) });
    ev.push_back({ 0, o + 4, 0xB0, uint8_t(ch), 91, 40 });
    ev.push_back({ 0, o + 5, 0xB0, uint8_t(ch), 93, 0 });
}

void addNote(std::vector<SmfEvent>& ev, int tick, int len, int ch, int key, int vel)
{
    ev.push_back({ tick, int(ev.size()), 0x90, uint8_t(ch), uint8_t(key), uint8_t(vel) });
    ev.push_back({ tick + std::max(1, len), int(ev.size()), 0x80, uint8_t(ch), uint8_t(key), 0 });
}

// Four voices over a chord progression in 4/4, three minutes: the violins in
// eighths and quarters, viola in quarters, cello in halves.
Piece quartetOf(const char* name, double seconds)
{
    Piece p { name, {}, seconds };
    std::mt19937 rng(20260402);
    auto rnd = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    addSetup(p.events, 0, 40, 100, 44);
    addSetup(p.events, 1, 40, 96, 56);
    addSetup(p.events, 2, 41, 96, 72);
    addSetup(p.events, 3, 42, 100, 84);
    static const int roots[8] = { 0, 5, 7, 9, 2, 7, 0, 5 };
    static const int chord[4] = { 0, 4, 7, 12 };
    const int bar = 4 * division;
    const int end = ticksFor(p.seconds - 1.0);
    for (int t = 0, b = 0; t + bar <= end; t += bar, ++b) {
        const int root = roots[b % 8];
        addNote(p.events, t, 2 * division - 10, 3, 36 + root, rnd(70, 90));
        addNote(p.events, t + 2 * division, 2 * division - 10, 3, 43 + root, rnd(70, 90));
        for (int q = 0; q < 4; ++q) {
            addNote(p.events, t + q * division, division - 10, 2, 55 + root + chord[q % 3 + 1] % 12, rnd(60, 85));
        }
        for (int ch : { 0, 1 }) {
            int tick = t;
            while (tick < t + bar) {
                const int len = rnd(0, 2) ? division / 2 : division;
                addNote(p.events, tick, len - 10, ch, (ch ? 62 : 69) + root + chord[rnd(0, 3)], rnd(65, 100));
                tick += len;
            }
        }
    }
    sortEvents(p.events);
    return p;
}

Piece quartet()
{
    return quartetOf("quartet", 180.0);
}

// 1,200 notes of 8 to 30 seconds, their starts spread over the first 55
// seconds, on eight channels of sustaining instruments: more than 512
// voices are asked for most of the minute.
Piece polyphonyStress()
{
    Piece p { "polyphony", {}, 60.0 };
    std::mt19937 rng(20260403);
    auto rnd = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    static const int programs[8] = { 0, 48, 52, 19, 89, 61, 11, 49 };
    for (int ch = 0; ch < 8; ++ch) {
        addSetup(p.events, ch, programs[ch], 90, 16 + 13 * ch);
    }
    for (int i = 0; i < 1200; ++i) {
        const int ch = i % 8;
        const double start = 55.0 * i / 1200.0 + rnd(0, 20) / 1000.0;
        const double length = std::min(8.0 + rnd(0, 2200) / 100.0, p.seconds - 0.5 - start);
        addNote(p.events, ticksFor(start), ticksFor(length), ch, rnd(36, 96), rnd(50, 110));
    }
    sortEvents(p.events);
    return p;
}

QString soundFontPath()
{
    return qEnvironmentVariableIsSet("CANTOVIA_BENCH_SOUNDFONT") ? qEnvironmentVariable("CANTOVIA_BENCH_SOUNDFONT")
                                                                 : QString("/usr/share/sounds/sf2/FluidR3_GM.sf2");
}

// The offline synthesizer of the audio export with the SoundFont loaded.
std::unique_ptr<Cv::MasterSynthesizer> offlineSynthesizer()
{
    std::unique_ptr<Cv::MasterSynthesizer> ms(Cv::synthesizerFactory());
    ms->setSampleRate(float(sampleRate));
    Cv::Synthesizer* fluid = ms->synthesizer("Fluid");
    if (!fluid || !fluid->loadSoundFonts({ soundFontPath() })) {
        return nullptr;
    }
    return ms;
}

// Renders the piece and the tail to its end; the output when keep is set.
void render(Cv::MasterSynthesizer* ms, const Piece& piece, std::vector<float>* keep)
{
    const unsigned fluid = unsigned(ms->index("Fluid"));
    const double framesPerTick = sampleRate * 60.0 / (bpm * division);
    const int total = int(piece.seconds * sampleRate);
    float buffer[2 * blockFrames];
    size_t next = 0;
    for (int blockStart = 0; blockStart < total; blockStart += blockFrames) {
        std::fill(std::begin(buffer), std::end(buffer), 0.0f);
        const int blockEnd = blockStart + blockFrames;
        int current = blockStart;
        while (next < piece.events.size()) {
            const int n = int(piece.events[next].tick * framesPerTick);
            if (n >= blockEnd) {
                break;
            }
            if (n > current) {
                ms->process(unsigned(n - current), buffer + 2 * (current - blockStart));
                current = n;
            }
            ms->play(playEventOf(piece.events[next++]), fluid);
        }
        if (blockEnd > current) {
            ms->process(unsigned(blockEnd - current), buffer + 2 * (current - blockStart));
        }
        if (keep) {
            keep->insert(keep->end(), std::begin(buffer), std::end(buffer));
        }
    }
    ms->allSoundsOff(-1);
}

QTemporaryDir* workDir()
{
    static QTemporaryDir dir;
    return &dir;
}

QString writeMidi(const Piece& piece)
{
    const QString path = workDir()->filePath(QString(piece.name) + ".mid");
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) {
        f.write(standardMidiFile(piece.events, division, bpm));
    }
    return path;
}

// The CPU seconds of a finished child; negative when it failed.
double childSeconds(const QString& program, const QStringList& args, const QProcessEnvironment& env = {})
{
    return runChild(program, args, env, workDir()->filePath("child.log")).cpuSeconds;
}

// FluidSynth rendering the file to WAV.
double fluidsynthSeconds(const QString& midi, const QStringList& options)
{
    QStringList args { "-ni", "-q", "-F", workDir()->filePath("fluidsynth.wav"), "-r", QString::number(sampleRate) };
    args += options;
    args << soundFontPath() << midi;
    return childSeconds("fluidsynth", args);
}

// The converter writing the file as WAV, with the score's pages laid out
// when asked.
double converterSeconds(const QString& midi, bool pages = false)
{
    const QString wav = workDir()->filePath("cantovia.wav");
    if (!pages) {
        return childSeconds(CANTOVIA_BINARY, { "-o", wav, midi }, converterEnvironment());
    }
    const QString job = workDir()->filePath("pages.json");
    QFile f(job);
    if (!f.open(QIODevice::WriteOnly)) {
        return -1.0;
    }
    const QJsonArray outputs { wav, workDir()->filePath("cantovia.metajson") };
    f.write(QJsonDocument(QJsonArray { QJsonObject { { "in", midi }, { "out", outputs } } }).toJson());
    f.close();
    return childSeconds(CANTOVIA_BINARY, { "-j", job }, converterEnvironment());
}

// The converter writing the file as out, its own peak resident memory in
// megabytes; negative when it failed.
double converterPeakMegabytes(const QString& midi, const QString& out)
{
    const ChildRun run = runChild(CANTOVIA_BINARY, { "-o", out, midi }, converterEnvironment());
    return run.ok() ? run.peakMegabytes : -1.0;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

void BM_OfflineSynthesis(benchmark::State& state, Piece (*make)())
{
    const Piece piece = make();
    const QString midi = writeMidi(piece);
    Piece oneNote { "onenote", {}, 0.5 };
    addSetup(oneNote.events, 0, 0, 100, 64);
    addNote(oneNote.events, 0, ticksFor(0.1), 0, 60, 100);
    const QString startupMidi = writeMidi(oneNote);

    const double loadStart = threadCpuSeconds();
    std::unique_ptr<Cv::MasterSynthesizer> ms = offlineSynthesizer();
    const double loadSeconds = threadCpuSeconds() - loadStart;
    if (!ms) {
        state.SkipWithError("the SoundFont did not load");
        return;
    }
    // every preset of the piece once, so that its samples are read before timing
    render(ms.get(), Piece { piece.name, piece.events, 1.0 }, nullptr);

    const QStringList same { "-o", "synth.polyphony=512", "-R", "1", "-C", "0" };
    std::vector<double> ours, theirs, theirsDefault, startup, export_, withPages;
    for (auto _ : state) {
        // interleaved: ours, then each of FluidSynth's
        const double t0 = threadCpuSeconds();
        render(ms.get(), piece, nullptr);
        ours.push_back(threadCpuSeconds() - t0);
        startup.push_back(fluidsynthSeconds(startupMidi, same));
        theirs.push_back(fluidsynthSeconds(midi, same));
        theirsDefault.push_back(fluidsynthSeconds(midi, {}));
        export_.push_back(converterSeconds(midi));
        withPages.push_back(converterSeconds(midi, true));
        if (startup.back() < 0 || theirs.back() < 0 || theirsDefault.back() < 0 || export_.back() < 0
            || withPages.back() < 0) {
            state.SkipWithError("a renderer failed");
            return;
        }
    }
    if (qEnvironmentVariableIsSet("CANTOVIA_BENCH_DUMP")) {
        const QString folder = qEnvironmentVariable("CANTOVIA_BENCH_DUMP");
        std::vector<float> out;
        render(ms.get(), piece, &out);
        QFile f(folder + "/" + piece.name + ".f32");
        if (f.open(QIODevice::WriteOnly)) {
            f.write(reinterpret_cast<const char*>(out.data()), qint64(out.size() * sizeof(float)));
        }
        QFile::remove(folder + "/" + piece.name + ".mid");
        QFile::copy(midi, folder + "/" + piece.name + ".mid");
    }
    const double s0 = median(startup);
    const double ourCpu = median(ours);
    const double theirCpu = std::max(1e-6, median(theirs) - s0);
    const double theirDefaultCpu = std::max(1e-6, median(theirsDefault) - s0);
    state.counters["ours_cpu_s"] = ourCpu;
    state.counters["ours_x_realtime"] = piece.seconds / ourCpu;
    state.counters["ours_load_cpu_s"] = loadSeconds;
    state.counters["fs_cpu_s"] = theirCpu;
    state.counters["fs_x_realtime"] = piece.seconds / theirCpu;
    state.counters["fs_startup_cpu_s"] = s0;
    state.counters["speed_vs_fs"] = theirCpu / ourCpu;
    state.counters["fs_default_cpu_s"] = theirDefaultCpu;
    state.counters["speed_vs_fs_default"] = theirDefaultCpu / ourCpu;
    // whole processes writing WAV
    const double ourExport = median(export_);
    state.counters["export_cpu_s"] = ourExport;
    state.counters["export_x_realtime"] = piece.seconds / ourExport;
    state.counters["fs_wav_cpu_s"] = median(theirs);
    state.counters["fs_default_wav_cpu_s"] = median(theirsDefault);
    state.counters["export_vs_fs"] = median(theirs) / ourExport;
    state.counters["export_vs_fs_default"] = median(theirsDefault) / ourExport;
    state.counters["export_with_pages_cpu_s"] = median(withPages);
    state.counters["audio_s"] = piece.seconds;
}
void BM_LongExportMemory(benchmark::State& state)
{
    const Piece piece = quartetOf("long", 1800.0);
    const QString midi = writeMidi(piece);
    double scoreAlone = 0.0;
    double exported = 0.0;
    for (auto _ : state) {
        scoreAlone = converterPeakMegabytes(midi, workDir()->filePath("long.cvcx"));
        exported = converterPeakMegabytes(midi, workDir()->filePath("long.wav"));
        if (scoreAlone < 0 || exported < 0) {
            state.SkipWithError("the converter failed");
            return;
        }
        QFile::remove(workDir()->filePath("long.wav"));
    }
    state.counters["score_peak_mb"] = scoreAlone;
    state.counters["export_peak_mb"] = exported;
    state.counters["export_more_mb"] = exported - scoreAlone;
    state.counters["audio_s"] = piece.seconds;
}

BENCHMARK_CAPTURE(BM_OfflineSynthesis, quartet, quartet)->Unit(benchmark::kSecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_OfflineSynthesis, polyphony, polyphonyStress)->Unit(benchmark::kSecond)->Iterations(3);
BENCHMARK(BM_LongExportMemory)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv)
{
    return runWidgetBenchmarks(argc, argv);
}
