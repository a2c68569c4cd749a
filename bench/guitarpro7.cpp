// Guitar Pro 7 import of a generated file: one guitar track of 250, 500 and
// 1000 bars of 4/4, eight eighths a bar, each a note or a two-note chord.

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include "file/cvzipwriter.h"
#include "importgtp.h"

#include "benchengine.h"

using namespace Cv;

namespace {

QByteArray document(int bars)
{
    QByteArray masterBars, barList, voices, beats, notes;
    for (int b = 0; b < bars; ++b) {
        masterBars += "<MasterBar><Key><AccidentalCount>0</AccidentalCount></Key><Time>4/4</Time><Bars>"
                      + QByteArray::number(b) + "</Bars></MasterBar>";
        barList += "<Bar id=\"" + QByteArray::number(b) + "\"><Clef>G2</Clef><Voices>" + QByteArray::number(b)
                   + " -1 -1 -1</Voices></Bar>";
        QByteArray ids;
        for (int i = 0; i < 8; ++i) {
            const int beat = b * 8 + i;
            ids += (i ? " " : "") + QByteArray::number(beat);
            const int first = beat * 2;
            const QByteArray noteIds = i % 2 ? QByteArray::number(first) + " " + QByteArray::number(first + 1)
                                             : QByteArray::number(first);
            beats += "<Beat id=\"" + QByteArray::number(beat) + "\"><Dynamic>MF</Dynamic><Rhythm ref=\"0\"/><Notes>"
                     + noteIds + "</Notes></Beat>";
            for (int n = 0; n < 2; ++n) {
                notes += "<Note id=\"" + QByteArray::number(first + n)
                         + "\"><Properties><Property name=\"String\"><String>" + QByteArray::number(n * 2)
                         + "</String></Property><Property name=\"Fret\"><Fret>" + QByteArray::number((beat + n) % 12)
                         + "</Fret></Property></Properties></Note>";
            }
        }
        voices += "<Voice id=\"" + QByteArray::number(b) + "\"><Beats>" + ids + "</Beats></Voice>";
    }
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><GPIF><GPRevision>7</GPRevision><Score><Title>Bench</Title>"
           "</Score><MasterTrack/><Tracks><Track id=\"0\"><Name>Guitar</Name><Instrument ref=\"e-gtr6\"/><Staves>"
           "<Staff><Properties><Property name=\"Tuning\"><Pitches>40 45 50 55 59 64</Pitches></Property></Properties>"
           "</Staff></Staves></Track></Tracks><MasterBars><!-- order -->"
           + masterBars + "</MasterBars><Bars>" + barList + "</Bars><Voices>" + voices + "</Voices><Beats>" + beats
           + "</Beats><Notes>" + notes + "</Notes><Rhythms><Rhythm id=\"0\"><NoteValue>Eighth</NoteValue></Rhythm>"
             "</Rhythms></GPIF>";
}

QString benchFile(const QTemporaryDir& dir, int bars)
{
    const QString path = dir.filePath(QString("bench%1.gp").arg(bars));
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) {
        CvZipWriter w(&f);
        w.addFile("Content/score.gpif", document(bars));
        w.close();
    }
    return path;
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

}  // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv);
}
