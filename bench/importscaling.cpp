// How imports of crafted files grow with their size: each case at 1x, 4x and
// 16x, so that a reader that is quadratic in its input shows as a 256-fold
// time from the first to the last. Cases: MuseData measures (one part, four
// quarters a measure), MIDI note-ons that never end (read and merged, as
// the import does first), bagpipe notes in one bar, the layout of an
// imported MIDI file whose measures are dense with chords, MIDI tracks of a
// note each imported and laid out, Capella systems, and up to the most
// measures a score read may hold: MusicXML measures of a sixteenth each,
// MIDI notes lasting hundreds of measures (also written, a tie a measure)
// and MuseData forward records of a measure each, imported and laid out.

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QFile>
#include <QList>
#include <QTemporaryDir>

#include "file/cvzipwriter.h"
#include "importbww.h"
#include "importcapella.h"
#include "importmidi.h"
#include "importmusedata.h"
#include "importmusicxml.h"
#include "model/masterscore.h"
#include "midi/midifile.h"
#include "midioperationsdata.h"

#include "benchengine.h"

using namespace Cv;

namespace {

QString writeText(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) {
        f.write(bytes);
    }
    return path;
}

QByteArray museData(int measures)
{
    QByteArray b;
    for (int i = 0; i < 8; ++i) {
        b += "header " + QByteArray::number(i) + "\n";
    }
    b += "Piano\ngroup memberships: score\n$  K:0   Q:4   T:4/4\n";
    for (int i = 0; i < measures; ++i) {
        for (int n = 0; n < 4; ++n) {
            b += "C4     4        q     u\n";
        }
        b += "measure " + QByteArray::number(i + 2) + "\n";
    }
    return b + "/END\n";
}

QByteArray be32(quint32 v)
{
    QByteArray b;
    for (int s = 24; s >= 0; s -= 8) {
        b.append(char((v >> s) & 0xff));
    }
    return b;
}

// One track of note-ons 30 ticks apart on 40 keys, none of them ended.
QByteArray noteOns(int count)
{
    QByteArray t;
    for (int i = 0; i < count; ++i) {
        t.append(char(i ? 30 : 0)).append(char(0x90)).append(char(40 + i % 40)).append(char(100));
    }
    t += QByteArray("\x00\xff\x2f\x00", 4);
    return QByteArray("MThd\x00\x00\x00\x06\x00\x00\x00\x01\x01\xe0", 14) + "MTrk" + be32(quint32(t.size())) + t;
}

void BM_MuseDataMeasures(benchmark::State& state)
{
    startEngine();
    QTemporaryDir dir;
    const QString path = writeText(dir, "m.md", museData(int(state.range(0))));
    for (auto _ : state) {
        MasterScore score;
        benchmark::DoNotOptimize(importMuseData(&score, path));
    }
    state.counters["measures"] = double(state.range(0));
}
BENCHMARK(BM_MuseDataMeasures)->Arg(2500)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

void BM_MidiNoteOnsWithoutOffs(benchmark::State& state)
{
    startEngine();
    QTemporaryDir dir;
    const QString path = writeText(dir, "ons.mid", noteOns(int(state.range(0))));
    for (auto _ : state) {
        MidiFile mf;
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        mf.read(&f);
        loadMidiData(mf);
        benchmark::DoNotOptimize(mf.tracks().size());
    }
    state.counters["note_ons"] = double(state.range(0));
}
BENCHMARK(BM_MidiNoteOnsWithoutOffs)->Arg(6250)->Arg(25000)->Arg(100000)->Unit(benchmark::kMillisecond);

// One bar of eighth notes cycling through the chanter's scale.
QByteArray bagpipeBar(int notes)
{
    static const char* const pitches[] = { "LG", "LA", "B", "C", "D", "E", "F", "HG", "HA" };
    QByteArray b = "Bagpipe Reader:1.0\n& sharpf sharpc 4_4";
    for (int i = 0; i < notes; ++i) {
        b += QByteArray(" ") + pitches[i % 9] + "_8";
    }
    return b + " !t\n";
}

void BM_BagpipeNotesInOneBar(benchmark::State& state)
{
    startEngine();
    QTemporaryDir dir;
    const QString path = writeText(dir, "b.bww", bagpipeBar(int(state.range(0))));
    for (auto _ : state) {
        MasterScore score;
        benchmark::DoNotOptimize(importBww(&score, path));
    }
    state.counters["notes"] = double(state.range(0));
}
BENCHMARK(BM_BagpipeNotesInOneBar)->Arg(4000)->Arg(16000)->Arg(64000)->Unit(benchmark::kMillisecond);

// A sixteenth note on each of 40 keys in turn, in measures of that many
// quarters (255 at most, the largest numerator of a MIDI time signature):
// four chord segments a quarter, all in one measure of each staff line.
QByteArray denseMeasure(int quarters)
{
    const int division = 480;
    QByteArray t;
    t += QByteArray("\x00\xff\x58\x04", 4).append(char(quarters)).append(char(2)).append(char(24)).append(char(8));
    const int notes = quarters * 4 * 2;
    for (int i = 0; i < notes; ++i) {
        const char key = char(40 + i % 40);
        // delta 0, note-on; delta of a sixteenth (two bytes), note-off
        t.append(char(0)).append(char(0x90)).append(key).append(char(100));
        t.append(char(0x80 | ((division / 4) >> 7))).append(char((division / 4) & 0x7f));
        t.append(char(0x80)).append(key).append(char(0));
    }
    t += QByteArray("\x00\xff\x2f\x00", 4);
    return QByteArray("MThd\x00\x00\x00\x06\x00\x00\x00\x01\x01\xe0", 14) + "MTrk" + be32(quint32(t.size())) + t;
}

void BM_DenseMidiLayout(benchmark::State& state)
{
    startEngine();
    Canzo::noGui = true;
    QTemporaryDir dir;
    const QString path = writeText(dir, "dense.mid", denseMeasure(int(state.range(0))));
    MasterScore score;
    importMidi(&score, path);
    for (auto _ : state) {
        score.setLayoutAll();
        score.doLayout();
    }
    midiImportOperations.excludeMidiFile(path);
    state.counters["quarters"] = double(state.range(0));
}
BENCHMARK(BM_DenseMidiLayout)->Arg(15)->Arg(60)->Arg(240)->Unit(benchmark::kMillisecond);

// A MIDI file of the tracks' events, at 480 ticks a quarter.
QByteArray midiFile(const QList<QByteArray>& tracks)
{
    QByteArray b("MThd\x00\x00\x00\x06\x00\x01", 10);
    b.append(char(tracks.size() >> 8)).append(char(tracks.size() & 0xff)).append(QByteArray("\x01\xe0", 2));
    for (QByteArray t : tracks) {
        t += QByteArray("\x00\xff\x2f\x00", 4);
        b += "MTrk" + be32(quint32(t.size())) + t;
    }
    return b;
}

// A quarter note's events on the channel.
QByteArray quarterNote(int channel, char key)
{
    QByteArray t;
    t.append(char(0)).append(char(0x90 | channel)).append(key).append(char(100));
    t.append(QByteArray("\x83\x60", 2)).append(char(0x80 | channel)).append(key).append(char(0));
    return t;
}

// Tracks of one quarter note each, on keys in turn.
QByteArray oneNoteTracks(int count)
{
    QList<QByteArray> tracks;
    for (int i = 0; i < count; ++i) {
        tracks << quarterNote(0, char(40 + i % 40));
    }
    return midiFile(tracks);
}

// A track becomes a staff: the import and the layout of the staves.
void BM_MidiTrackCount(benchmark::State& state)
{
    startEngine();
    Canzo::noGui = true;
    QTemporaryDir dir;
    const QString path = writeText(dir, "tracks.mid", oneNoteTracks(int(state.range(0))));
    for (auto _ : state) {
        MasterScore score;
        importMidi(&score, path);
        score.setLayoutAll();
        score.doLayout();
        midiImportOperations.excludeMidiFile(path);
    }
    state.counters["tracks"] = double(state.range(0));
}
BENCHMARK(BM_MidiTrackCount)->Arg(60)->Arg(240)->Arg(960)->Unit(benchmark::kMillisecond);

// Tracks of quarter notes, four a bar, on keys in turn; no tuplets.
QByteArray quarterTracks(int tracks, int bars)
{
    QList<QByteArray> events;
    for (int i = 0; i < tracks; ++i) {
        QByteArray t;
        for (int n = 0; n < bars * 4; ++n) {
            t += quarterNote(i, char(48 + (n + 5 * i) % 24));
        }
        events << t;
    }
    return midiFile(events);
}

// The import of a plain file of four tracks: the time a bar stays the same
// from 100 to 1,600 bars.
void BM_MidiBars(benchmark::State& state)
{
    startEngine();
    Canzo::noGui = true;
    QTemporaryDir dir;
    const QString path = writeText(dir, "bars.mid", quarterTracks(4, int(state.range(0))));
    for (auto _ : state) {
        MasterScore score;
        importMidi(&score, path);
        midiImportOperations.excludeMidiFile(path);
    }
    state.counters["bars"] = double(state.range(0));
}
BENCHMARK(BM_MidiBars)->Arg(100)->Arg(400)->Arg(1600)->Unit(benchmark::kMillisecond);

// Systems of one staff of four quarter notes each.
QByteArray capxSystems(int systems)
{
    QByteArray b = "<score><layout><staves><staffLayout description=\"A\"/></staves></layout><systems>";
    for (int i = 0; i < systems; ++i) {
        b += "<system><staves><staff layout=\"A\" defaultTime=\"4/4\"><voices><voice><noteObjects>";
        for (const char* pitch : { "C4", "D4", "E4", "F4" }) {
            b += QByteArray("<chord><duration base=\"1/4\"/><heads><head pitch=\"") + pitch + "\"/></heads></chord>";
        }
        b += "</noteObjects></voice></voices></staff></staves></system>";
    }
    return b + "</systems></score>";
}

void BM_CapxSystems(benchmark::State& state)
{
    startEngine();
    QTemporaryDir dir;
    const QString path = dir.filePath("s.capx");
    {
        CvZipWriter zip(path);
        zip.addFile("score.xml", capxSystems(int(state.range(0))));
        zip.close();
    }
    for (auto _ : state) {
        MasterScore score;
        benchmark::DoNotOptimize(importCapXml(&score, path));
    }
    state.counters["systems"] = double(state.range(0));
}
BENCHMARK(BM_CapxSystems)->Arg(625)->Arg(2500)->Arg(10000)->Unit(benchmark::kMillisecond);

// One part of measures of 1/16, each a sixteenth note.
QByteArray sixteenthMeasures(int count)
{
    QByteArray b = "<?xml version=\"1.0\"?>\n<score-partwise version=\"3.1\"><part-list><score-part id=\"P1\">"
                   "<part-name>A</part-name></score-part></part-list><part id=\"P1\">";
    const QByteArray note = "<note><pitch><step>C</step><octave>4</octave></pitch><duration>1</duration>"
                            "<type>16th</type></note>";
    for (int i = 0; i < count; ++i) {
        b += "<measure number=\"" + QByteArray::number(i + 1) + "\">";
        if (i == 0) {
            b += "<attributes><divisions>4</divisions><time><beats>1</beats><beat-type>16</beat-type></time>"
                 "<clef><sign>G</sign><line>2</line></clef></attributes>";
        }
        b += note + "</measure>";
    }
    return b + "</part></score-partwise>\n";
}

void BM_MusicXmlMeasureCount(benchmark::State& state)
{
    startEngine();
    Canzo::noGui = true;
    QTemporaryDir dir;
    const QString path = writeText(dir, "m.musicxml", sixteenthMeasures(int(state.range(0))));
    for (auto _ : state) {
        MasterScore score;
        if (importMusicXml(&score, path) != ScoreFileError::NoError) {
            state.SkipWithError("the file is not read");
            break;
        }
        score.setLayoutAll();
        score.doLayout();
    }
    state.counters["measures"] = double(state.range(0));
}
BENCHMARK(BM_MusicXmlMeasureCount)->Arg(625)->Arg(2500)->Arg(10000)->Unit(benchmark::kMillisecond);

// Ten notes one after another, each lasting the whole notes given.
QByteArray longNotes(int wholeNotes)
{
    QByteArray t;
    const quint32 length = quint32(wholeNotes) * 4 * 480;
    for (int i = 0; i < 10; ++i) {
        const char key = char(60 + i);
        t.append(char(0)).append(char(0x90)).append(key).append(char(100));
        QByteArray delta(1, char(length & 0x7f));
        for (quint32 v = length >> 7; v; v >>= 7) {
            delta.prepend(char((v & 0x7f) | 0x80));
        }
        t += delta;
        t.append(char(0x80)).append(key).append(char(0));
    }
    t += QByteArray("\x00\xff\x2f\x00", 4);
    return QByteArray("MThd\x00\x00\x00\x06\x00\x00\x00\x01\x01\xe0", 14) + "MTrk" + be32(quint32(t.size())) + t;
}

// The import splits each note at every bar line into tied notes; the file
// written locates both ends of every tie.
void BM_MidiLongNotes(benchmark::State& state)
{
    startEngine();
    Canzo::noGui = true;
    QTemporaryDir dir;
    const QString path = writeText(dir, "long.mid", longNotes(int(state.range(0))));
    for (auto _ : state) {
        MasterScore score;
        if (importMidi(&score, path) != ScoreFileError::NoError) {
            state.SkipWithError("the file is not read");
            break;
        }
        score.setLayoutAll();
        score.doLayout();
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        score.saveFile(&buffer, false, false);
        benchmark::DoNotOptimize(buffer.size());
        midiImportOperations.excludeMidiFile(path);
    }
    state.counters["measures"] = double(10 * state.range(0));
}
BENCHMARK(BM_MidiLongNotes)->Arg(60)->Arg(240)->Arg(960)->Unit(benchmark::kMillisecond);

// A note, forward records of a whole note each, and a note.
QByteArray museDataForwards(int records)
{
    QByteArray b;
    for (int i = 0; i < 8; ++i) {
        b += "header " + QByteArray::number(i) + "\n";
    }
    b += "Piano\ngroup memberships: score\n$  K:0   Q:1   T:4/4\nC4     1        q     u\n";
    for (int i = 0; i < records; ++i) {
        b += "i      4\n";
    }
    return b + "D4     1        q     u\n/END\n";
}

void BM_MuseDataForwardRecords(benchmark::State& state)
{
    startEngine();
    Canzo::noGui = true;
    QTemporaryDir dir;
    const QString path = writeText(dir, "f.md", museDataForwards(int(state.range(0))));
    for (auto _ : state) {
        MasterScore score;
        if (importMuseData(&score, path) != ScoreFileError::NoError) {
            state.SkipWithError("the file is not read");
            break;
        }
        score.setLayoutAll();
        score.doLayout();
    }
    state.counters["records"] = double(state.range(0));
}
BENCHMARK(BM_MuseDataForwardRecords)->Arg(600)->Arg(2400)->Arg(9600)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv);
}
