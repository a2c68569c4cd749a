// Guitar Pro 7 import of a generated file: one guitar track of 250, 500 and
// 1000 bars of 4/4, eight eighths a bar, each a note or a two-note chord.
// And the converter as a whole process on four such tracks of 200 to 1600
// bars (cantovia -o out.cvcz in.gp): its peak resident memory, in all and
// per bar, beside that of the score reopened from the file written and of
// the same music read from MusicXML and from Guitar Pro 5; and the resident
// memory the import of each takes at most, in the bench's process, also per
// bar.

#include <functional>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include "file/cvzipwriter.h"
#include "importgtp.h"
#include "importmusicxml.h"

#include "benchengine.h"
#include "childprocess.h"
#include "gpbytes.h"

using namespace Cv;

namespace {

// Each bar of each track has its own bar, voice, beats and notes; the
// frets differ from track to track.
QByteArray document(int bars, int tracks = 1)
{
    QByteArray masterBars, barList, voices, beats, notes, trackList;
    for (int b = 0; b < bars; ++b) {
        QByteArray barIds;
        for (int t = 0; t < tracks; ++t) {
            barIds += (t ? " " : "") + QByteArray::number(b * tracks + t);
        }
        masterBars += "<MasterBar><Key><AccidentalCount>0</AccidentalCount></Key><Time>4/4</Time><Bars>" + barIds
                      + "</Bars></MasterBar>";
        for (int t = 0; t < tracks; ++t) {
            const int bar = b * tracks + t;
            barList += "<Bar id=\"" + QByteArray::number(bar) + "\"><Clef>G2</Clef><Voices>" + QByteArray::number(bar)
                       + " -1 -1 -1</Voices></Bar>";
            QByteArray ids;
            for (int i = 0; i < 8; ++i) {
                const int beat = bar * 8 + i;
                ids += (i ? " " : "") + QByteArray::number(beat);
                const int first = beat * 2;
                const QByteArray noteIds = i % 2 ? QByteArray::number(first) + " " + QByteArray::number(first + 1)
                                                 : QByteArray::number(first);
                beats += "<Beat id=\"" + QByteArray::number(beat) + "\"><Dynamic>MF</Dynamic><Rhythm ref=\"0\"/><Notes>"
                         + noteIds + "</Notes></Beat>";
                for (int n = 0; n < 2; ++n) {
                    notes += "<Note id=\"" + QByteArray::number(first + n)
                             + "\"><Properties><Property name=\"String\"><String>" + QByteArray::number(n * 2)
                             + "</String></Property><Property name=\"Fret\"><Fret>"
                             + QByteArray::number((b * 8 + i + n + t) % 12) + "</Fret></Property></Properties></Note>";
                }
            }
            voices += "<Voice id=\"" + QByteArray::number(bar) + "\"><Beats>" + ids + "</Beats></Voice>";
        }
    }
    for (int t = 0; t < tracks; ++t) {
        trackList += "<Track id=\"" + QByteArray::number(t) + "\"><Name>Guitar"
                     + (t ? " " + QByteArray::number(t + 1) : QByteArray()) + "</Name><Instrument ref=\"e-gtr6\"/>"
                     "<Staves><Staff><Properties><Property name=\"Tuning\"><Pitches>40 45 50 55 59 64</Pitches>"
                     "</Property></Properties></Staff></Staves></Track>";
    }
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><GPIF><GPRevision>7</GPRevision><Score><Title>Bench</Title>"
           "</Score><MasterTrack/><Tracks>" + trackList + "</Tracks><MasterBars><!-- order -->"
           + masterBars + "</MasterBars><Bars>" + barList + "</Bars><Voices>" + voices + "</Voices><Beats>" + beats
           + "</Beats><Notes>" + notes + "</Notes><Rhythms><Rhythm id=\"0\"><NoteValue>Eighth</NoteValue></Rhythm>"
             "</Rhythms></GPIF>";
}

// The music of document() as MusicXML: each note at the pitch its string
// and fret give on the guitar's tuning.
QByteArray musicXml(int bars, int tracks)
{
    static const int tuning[] = { 40, 45, 50, 55, 59, 64 };
    static const char* steps[] = { "C", "C", "D", "D", "E", "F", "F", "G", "G", "A", "A", "B" };
    static const bool sharps[] = { false, true, false, true, false, false, true, false, true, false, true, false };
    QByteArray partList, parts;
    for (int t = 0; t < tracks; ++t) {
        const QByteArray id = "P" + QByteArray::number(t + 1);
        partList += "<score-part id=\"" + id + "\"><part-name>Guitar" + (t ? " " + QByteArray::number(t + 1) : "")
                    + "</part-name></score-part>";
        parts += "<part id=\"" + id + "\">";
        for (int b = 0; b < bars; ++b) {
            parts += "<measure number=\"" + QByteArray::number(b + 1) + "\">";
            if (!b) {
                parts += "<attributes><divisions>2</divisions><key><fifths>0</fifths></key><time><beats>4</beats>"
                         "<beat-type>4</beat-type></time><clef><sign>G</sign><line>2</line></clef></attributes>"
                         "<direction><direction-type><dynamics><mf/></dynamics></direction-type></direction>";
            }
            for (int i = 0; i < 8; ++i) {
                for (int n = 0; n < (i % 2 ? 2 : 1); ++n) {
                    const int pitch = tuning[n * 2] + (b * 8 + i + n + t) % 12;
                    parts += QByteArray("<note>") + (n ? "<chord/>" : "") + "<pitch><step>" + steps[pitch % 12]
                             + "</step>" + (sharps[pitch % 12] ? "<alter>1</alter>" : "") + "<octave>"
                             + QByteArray::number(pitch / 12 - 1) + "</octave></pitch><duration>1</duration>"
                             "<voice>1</voice><type>eighth</type></note>";
                }
            }
            parts += "</measure>";
        }
        parts += "</part>";
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><score-partwise version=\"3.1\"><part-list>" + partList
           + "</part-list>" + parts + "</score-partwise>";
}

// The same music as a Guitar Pro 5 file: each GPIF string counted from the
// lowest is the same string of the tuning here, counted from the highest.
QByteArray guitarPro5(int bars, int tracks)
{
    CvTest::GpSong song;
    song.version = "FICHIER GUITAR PRO v5.10";
    song.title = "Bench";
    for (int t = 0; t < tracks; ++t) {
        CvTest::GpTrack track;
        track.name = "Guitar" + (t ? " " + QByteArray::number(t + 1) : QByteArray());
        track.channel = t + 1;
        song.tracks.push_back(track);
    }
    for (int b = 0; b < bars; ++b) {
        std::vector<std::vector<CvTest::GpBeat>> perTrack;
        for (int t = 0; t < tracks; ++t) {
            std::vector<CvTest::GpBeat> beats;
            for (int i = 0; i < 8; ++i) {
                CvTest::GpBeat beat;
                beat.duration = 1;
                // the notes from the highest string down: the D string, then the low E
                for (int n = i % 2 ? 1 : 0; n >= 0; --n) {
                    beat.strings |= 1 << (n ? 3 : 1);
                    beat.notes.push_back(CvTest::fretNote((b * 8 + i + n + t) % 12));
                }
                beats.push_back(beat);
            }
            perTrack.push_back(beats);
        }
        song.addBar(perTrack);
    }
    return song.encode();
}

QString benchFile(const QTemporaryDir& dir, int bars, int tracks = 1)
{
    const QString path = dir.filePath(QString("bench%1x%2.gp").arg(bars).arg(tracks));
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) {
        CvZipWriter w(&f);
        w.addFile("Content/score.gpif", document(bars, tracks));
        w.close();
    }
    return path;
}

// A field of /proc/self/status in kB; -1 when there is none.
qint64 statusKilobytes(const QByteArray& field)
{
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.startsWith(field + ":")) {
            return line.mid(field.size() + 1).trimmed().split(' ').front().toLongLong();
        }
    }
    return -1;
}

// The most resident memory run takes above what the process held before it;
// negative when the kernel cannot reset its peak.
double peakMegabytesOf(const std::function<void()>& run)
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
    QFile reset("/proc/self/clear_refs");
    if (!reset.open(QIODevice::WriteOnly) || reset.write("5") != 1) {
        return -1.0;
    }
    reset.close();
    const qint64 before = statusKilobytes("VmRSS");
    run();
    const qint64 peak = statusKilobytes("VmHWM");
    return before < 0 || peak < 0 ? -1.0 : double(peak - before) / 1024.0;
}

void BM_ImportGuitarPro7(benchmark::State& state)
{
    startEngine();
    Canzo::noGui = true;
    QTemporaryDir dir;
    const QString path = benchFile(dir, int(state.range(0)));
    int chords = 0;
    for (auto _ : state) {
        MasterScore score;
        importGTP(&score, path);
        chords = 0;
        for (Segment* s = score.firstSegment(SegmentType::ChordRest); s; s = s->next1(SegmentType::ChordRest)) {
            chords += s->element(0) && s->element(0)->type() == ElementType::CHORD;
        }
    }
    state.counters["chords"] = double(chords);
}
BENCHMARK(BM_ImportGuitarPro7)->Arg(250)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

// The peak of one import in this process, as the bench's counters.
void reportImportPeak(benchmark::State& state, int bars, const std::function<ScoreFileError(MasterScore*)>& import)
{
    double peak = 0.0;
    for (auto _ : state) {
        bool read = false;
        peak = peakMegabytesOf([&] {
            MasterScore score;
            read = import(&score) == ScoreFileError::NoError;
        });
        if (!read || peak < 0) {
            state.SkipWithError(read ? "the peak cannot be measured" : "the file is not read");
            return;
        }
    }
    state.counters["bars"] = double(bars);
    state.counters["import_peak_mb"] = peak;
    state.counters["import_peak_kb_per_bar"] = peak * 1024.0 / bars;
}

// The peak of importing four tracks, the part scores made, in this process.
void BM_ImportPeakGuitarPro7Tracks(benchmark::State& state)
{
    startEngine();
    Canzo::noGui = true;
    QTemporaryDir dir;
    const int bars = int(state.range(0));
    const QString path = benchFile(dir, bars, 4);
    reportImportPeak(state, bars, [&path](MasterScore* score) { return importGTP(score, path); });
}
BENCHMARK(BM_ImportPeakGuitarPro7Tracks)->Arg(400)->Arg(1600)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same for the music as MusicXML.
void BM_ImportPeakMusicXmlTracks(benchmark::State& state)
{
    startEngine();
    Canzo::noGui = true;
    QTemporaryDir dir;
    const int bars = int(state.range(0));
    const QString path = dir.filePath("bench.musicxml");
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(musicXml(bars, 4)) < 0) {
        state.SkipWithError("the MusicXML file cannot be written");
        return;
    }
    f.close();
    reportImportPeak(state, bars, [&path](MasterScore* score) { return importMusicXml(score, path); });
}
BENCHMARK(BM_ImportPeakMusicXmlTracks)->Arg(400)->Arg(1600)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same for the music as Guitar Pro 5.
void BM_ImportPeakGuitarPro5Tracks(benchmark::State& state)
{
    startEngine();
    Canzo::noGui = true;
    QTemporaryDir dir;
    const int bars = int(state.range(0));
    const QString path = dir.filePath("bench.gp5");
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(guitarPro5(bars, 4)) < 0) {
        state.SkipWithError("the Guitar Pro 5 file cannot be written");
        return;
    }
    f.close();
    reportImportPeak(state, bars, [&path](MasterScore* score) { return importGTP(score, path); });
}
BENCHMARK(BM_ImportPeakGuitarPro5Tracks)->Arg(400)->Arg(1600)->Iterations(1)->Unit(benchmark::kMillisecond);

// The converter's peak resident memory converting the file, as the bench's counters.
void reportConverterPeak(benchmark::State& state, int bars, const QString& in, const QString& out)
{
    double peak = 0.0;
    for (auto _ : state) {
        const CvBench::ChildRun run = CvBench::runChild(CANTOVIA_BINARY, { "-o", out, in }, CvBench::converterEnvironment());
        if (!run.ok()) {
            state.SkipWithError("the converter failed");
            return;
        }
        peak = run.peakMegabytes;
    }
    state.counters["bars"] = double(bars);
    state.counters["peak_mb"] = peak;
    state.counters["peak_mb_per_bar"] = peak / bars;
}

// The peak of the converter reading four tracks and writing the score:
// what a bar costs shows as the growth of peak_mb_per_bar from size to size.
void BM_ConvertGuitarPro7Tracks(benchmark::State& state)
{
    QTemporaryDir dir;
    const int bars = int(state.range(0));
    const QString in = benchFile(dir, bars, 4);
    reportConverterPeak(state, bars, in, dir.filePath("out.cvcz"));
}
BENCHMARK(BM_ConvertGuitarPro7Tracks)->Arg(200)->Arg(400)->Arg(800)->Arg(1600)->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The score the import made, reopened from the file the converter wrote and
// written again: what the score itself costs (a tablature staff beside each
// track's staff, a part score for each track), without the Guitar Pro reader.
void BM_ReopenConvertedGuitarPro7Tracks(benchmark::State& state)
{
    QTemporaryDir dir;
    const int bars = int(state.range(0));
    const QString in = benchFile(dir, bars, 4);
    const QString converted = dir.filePath("converted.cvcz");
    if (!CvBench::runChild(CANTOVIA_BINARY, { "-o", converted, in }, CvBench::converterEnvironment()).ok()) {
        state.SkipWithError("the converter failed");
        return;
    }
    reportConverterPeak(state, bars, converted, dir.filePath("out.cvcz"));
}
BENCHMARK(BM_ReopenConvertedGuitarPro7Tracks)->Arg(200)->Arg(400)->Arg(800)->Arg(1600)->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The same music read from MusicXML (one staff a track, no part scores).
void BM_ConvertMusicXmlTracks(benchmark::State& state)
{
    QTemporaryDir dir;
    const int bars = int(state.range(0));
    const QString in = dir.filePath(QString("bench%1x4.musicxml").arg(bars));
    QFile f(in);
    if (!f.open(QIODevice::WriteOnly) || f.write(musicXml(bars, 4)) < 0) {
        state.SkipWithError("the MusicXML file cannot be written");
        return;
    }
    f.close();
    reportConverterPeak(state, bars, in, dir.filePath("out.cvcz"));
}
BENCHMARK(BM_ConvertMusicXmlTracks)->Arg(200)->Arg(400)->Arg(800)->Arg(1600)->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The same music read from Guitar Pro 5.
void BM_ConvertGuitarPro5Tracks(benchmark::State& state)
{
    QTemporaryDir dir;
    const int bars = int(state.range(0));
    const QString in = dir.filePath(QString("bench%1x4.gp5").arg(bars));
    QFile f(in);
    if (!f.open(QIODevice::WriteOnly) || f.write(guitarPro5(bars, 4)) < 0) {
        state.SkipWithError("the Guitar Pro 5 file cannot be written");
        return;
    }
    f.close();
    reportConverterPeak(state, bars, in, dir.filePath("out.cvcz"));
}
BENCHMARK(BM_ConvertGuitarPro5Tracks)->Arg(200)->Arg(400)->Arg(800)->Arg(1600)->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv);
}
