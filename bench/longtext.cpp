// How one long text grows, converted by the converter as a whole process to
// a score file: the title of a MusicXML document, and the text of a title
// frame in a score file, of words and line breaks. The sizes within the
// limit of one text, 64 KB, 256 KB and 1 MB, are read, laid out and
// written; those beyond, 4 MB, 16 MB and 200 MB, are refused. Each run
// gives the converter's exit status, CPU time and peak memory; the table at
// the end the growth from one size to the next of the same kind (4 is
// linear, 16 quadratic).
// CANTOVIA_BENCH_CONVERTER names another build's converter to run instead.

#include <benchmark/benchmark.h>

#include <map>
#include <utility>

#include <QFile>
#include <QTemporaryDir>

#include "childprocess.h"

using namespace CvBench;

namespace {

QTemporaryDir* workDir()
{
    static QTemporaryDir dir;
    return &dir;
}

QString converter()
{
    return qEnvironmentVariableIsSet("CANTOVIA_BENCH_CONVERTER") ? qEnvironmentVariable("CANTOVIA_BENCH_CONVERTER")
                                                                : QString(CANTOVIA_BINARY);
}

QByteArray words(qint64 length)
{
    return QByteArray("Lorem ipsum dolor sit amet,\n").repeated(int(length / 28 + 1)).left(int(length));
}

QByteArray musicXml(const QByteArray& title)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"3.1\">\n<movement-title>" + title
           + "</movement-title>\n<part-list><score-part id=\"P1\"><part-name>P</part-name></score-part></part-list>"
             "<part id=\"P1\"><measure number=\"1\"><attributes><divisions>1</divisions><time><beats>4</beats>"
             "<beat-type>4</beat-type></time><clef><sign>G</sign><line>2</line></clef></attributes><note><pitch>"
             "<step>C</step><octave>5</octave></pitch><duration>4</duration><type>whole</type></note></measure>"
             "</part></score-partwise>\n";
}

QByteArray scoreFile(const QByteArray& text)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cantoVia version=\"3.02\">\n<Score>\n<Division>480</Division>"
           "\n<Part><Staff id=\"1\"><StaffType group=\"pitched\"><name>stdNormal</name></StaffType></Staff>"
           "<trackName>Flute</trackName><Instrument><longName>Flute</longName></Instrument></Part>\n<Staff id=\"1\">"
           "<VBox><height>10</height><Text><style>Title</style><text>" + text + "</text></Text></VBox><Measure>"
           "<voice><TimeSig><sigN>4</sigN><sigD>4</sigD></TimeSig><Rest><durationType>measure</durationType>"
           "<duration>4/4</duration></Rest></voice></Measure></Staff>\n</Score>\n</cantoVia>\n";
}

// by (kind, kilobytes)
std::map<std::pair<int, qint64>, ChildExit>& results()
{
    static std::map<std::pair<int, qint64>, ChildExit> r;
    return r;
}

const char* const kinds[] = { "MusicXML title", "score file frame" };

void BM_LongText(benchmark::State& state)
{
    const int kind = int(state.range(0));
    const qint64 kilobytes = state.range(1);
    const QString in = workDir()->filePath(QString("text%1k.%2").arg(kilobytes).arg(kind ? "cvcx" : "musicxml"));
    {
        const QByteArray text = words(kilobytes << 10);
        QFile f(in);
        if (!f.open(QIODevice::WriteOnly) || f.write(kind ? scoreFile(text) : musicXml(text)) < 0) {
            state.SkipWithError("the file could not be written");
            return;
        }
    }
    const QString out = workDir()->filePath("out.cvcx");
    const QString log = workDir()->filePath("child.log");
    ChildExit run;
    for (auto _ : state) {
        QFile::remove(out);
        run = runChildProcess(converter(), { "-o", out, in }, converterEnvironment(), log);
    }
    QFile::remove(in);
    QFile l(log);
    const QByteArray said = l.open(QIODevice::ReadOnly) ? l.readAll() : QByteArray();
    // the converter's last line: its verdict or the reason
    const QByteArray last = said.trimmed().split('\n').last();
    state.SetLabel(QString("status %1, %2: %3").arg(run.status).arg(QFile::exists(out) ? "written" : "nothing written")
                   .arg(QString::fromUtf8(last)).toStdString());
    results()[{ kind, kilobytes }] = run;
    state.counters["status"] = run.status;
    state.counters["converter_s"] = run.cpuSeconds;
    state.counters["converter_MB"] = run.peakMegabytes;
}
BENCHMARK(BM_LongText)
    ->ArgsProduct({ { 0, 1 }, { 64, 256, 1024, 4096, 16384, 204800 } })
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

void printTable()
{
    printf("\n%-17s %9s | %6s %8s %6s | %6s %6s\n", "text", "KB", "status", "CPU s", "MB", "x CPU", "x MB");
    const ChildExit* previous = nullptr;
    int previousKind = -1;
    for (const auto& [key, r] : results()) {
        if (previous && previousKind == key.first) {
            printf("%-17s %9lld | %6d %8.2f %6.0f | %6.1f %6.1f\n", kinds[key.first], key.second, r.status,
                   r.cpuSeconds, r.peakMegabytes, r.cpuSeconds / previous->cpuSeconds,
                   r.peakMegabytes / previous->peakMegabytes);
        } else {
            printf("%-17s %9lld | %6d %8.2f %6.0f |\n", kinds[key.first], key.second, r.status, r.cpuSeconds,
                   r.peakMegabytes);
        }
        previous = &r;
        previousKind = key.first;
    }
}

}  // namespace

int main(int argc, char** argv)
{
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    printTable();
    return 0;
}
