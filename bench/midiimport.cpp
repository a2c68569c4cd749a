// MIDI import of a generated file: 16 tracks of ten minutes at 120 quarters a
// minute (300 bars of 4/4), eighths, chords and held notes, one drum track.

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include "importmidi.h"
#include "midioperationsdata.h"

#include "benchengine.h"

using namespace Cv;

namespace {

QByteArray varLen(quint32 v)
{
    QByteArray b(1, char(v & 0x7f));
    while (v >>= 7) {
        b.prepend(char((v & 0x7f) | 0x80));
    }
    return b;
}

QByteArray be(quint32 v, int bytes)
{
    QByteArray b;
    for (int i = bytes - 1; i >= 0; --i) {
        b.append(char((v >> (8 * i)) & 0xff));
    }
    return b;
}

// Notes of one track, one bar after the other; off events before on events at a tick.
QByteArray trackChunk(int track)
{
    const int channel = track == 15 ? 9 : track;
    const int bars = 300;
    QByteArray body;
    body += varLen(0) + char(0xC0 | channel) + char((track * 8) % 128);
    int last = 0;
    auto event = [&body, &last](int tick, int status, int pitch, int velo) {
        body += varLen(quint32(tick - last)) + char(status) + char(pitch) + char(velo);
        last = tick;
    };
    for (int bar = 0; bar < bars; ++bar) {
        const int start = bar * 1920;
        const int base = channel == 9 ? 36 : 36 + (track * 5) % 40;
        if (bar % 4 == 3) {
            // a held chord
            for (int p : { 0, 4, 7 }) {
                event(start, 0x90 | channel, base + p, 80);
            }
            for (int p : { 0, 4, 7 }) {
                event(start + 1920, 0x80 | channel, base + p, 0);
            }
            continue;
        }
        for (int i = 0; i < 8; ++i) {
            const int pitch = base + (bar * 3 + i * (track + 1)) % 12;
            event(start + i * 240, 0x90 | channel, pitch, 90);
            event(start + i * 240 + 240, 0x80 | channel, pitch, 0);
        }
    }
    body += varLen(0) + QByteArray("\xff\x2f\x00", 3);
    return "MTrk" + be(quint32(body.size()), 4) + body;
}

QString benchFile(const QTemporaryDir& dir)
{
    QByteArray bytes = "MThd" + be(6, 4) + be(1, 2) + be(16, 2) + be(480, 2);
    for (int t = 0; t < 16; ++t) {
        bytes += trackChunk(t);
    }
    const QString path = dir.filePath("bench.mid");
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) {
        f.write(bytes);
    }
    return path;
}

void BM_ImportMidi(benchmark::State& state)
{
    startEngine();
    Canzo::noGui = true;
    QTemporaryDir dir;
    const QString path = benchFile(dir);
    int measures = 0;
    for (auto _ : state) {
        MasterScore score;
        importMidi(&score, path);
        measures = score.nmeasures();
        midiImportOperations.excludeMidiFile(path);
    }
    state.counters["measures"] = double(measures);
}
BENCHMARK(BM_ImportMidi)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv);
}
