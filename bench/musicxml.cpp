// Converting large MusicXML documents to SVG and PDF: 4 parts of 500
// measures and 16 parts of 200, with chords, two voices, beams, triplets,
// key and time changes, slurs, ties, dynamics, hairpins, lyrics and chord
// symbols. Schema validation, the two reader passes, layout and the SVG and
// PDF exports are timed apart in CPU time, with two peers in the same run:
// xmllint's validation of the same file, and Verovio (in node) reading it
// and drawing every page as SVG, timed in its own process's CPU time.

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <time.h>

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include "appglobals.h"
#include "cantovia.h"
#include "importmusicxml.h"
#include "mastersynthesizer.h"
#include "musicxmlparserpass1.h"
#include "musicxmlparserpass2.h"
#include "mxmllogger.h"
#include "preferences.h"

#include "benchengine.h"

using namespace Cv;

namespace {

double maxRssMegabytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

QString pitch(const char* step, int octave, int alter = 0)
{
    return QString("<pitch><step>%1</step>%2<octave>%3</octave></pitch>")
           .arg(step).arg(alter ? QString("<alter>%1</alter>").arg(alter) : QString()).arg(octave);
}

QString note(const QString& p, int duration, const char* type, int voice, const QString& more = QString(),
             bool chord = false)
{
    return QString("<note>%1%2<duration>%3</duration><voice>%4</voice><type>%5</type>%6</note>")
           .arg(chord ? "<chord/>" : "", p).arg(duration).arg(voice).arg(type, more);
}

QString beam(const char* value)
{
    return QString("<beam number=\"1\">%1</beam>").arg(value);
}

// What stands before the notes of a measure: a chord symbol, a dynamic
// every ten measures and a crescendo over the two measures after it.
QString measureDirections(int m)
{
    static const char* roots[] = { "C", "D", "E", "F", "G", "A", "B" };
    static const char* kinds[] = { "major", "minor", "dominant", "major-seventh" };
    QString d = QString("<harmony><root><root-step>%1</root-step></root><kind>%2</kind></harmony>")
                .arg(roots[m % 7], kinds[m % 4]);
    if (m % 10 == 1) {
        d += QString("<direction placement=\"below\"><direction-type><dynamics><%1/></dynamics></direction-type>"
                     "</direction>").arg(m % 20 == 1 ? "p" : "f");
    } else if (m % 10 == 2) {
        d += "<direction placement=\"below\"><direction-type><wedge type=\"crescendo\"/></direction-type></direction>";
    } else if (m % 10 == 4) {
        d += "<direction placement=\"below\"><direction-type><wedge type=\"stop\"/></direction-type></direction>";
    }
    return d;
}

// One measure of 4/4 or 3/4 at divisions 6: voice 1 a chord with a lyric,
// slurred beamed eighths and a triplet; voice 2 half notes, tied in 4/4, or
// a dotted half.
QString measureContent(int m, bool threeFour)
{
    static const char* steps[] = { "C", "D", "E", "F", "G", "A", "B" };
    const char* s1 = steps[m % 7];
    const char* s2 = steps[(m + 2) % 7];
    const char* s3 = steps[(m + 4) % 7];
    const QString triplet = "<time-modification><actual-notes>3</actual-notes><normal-notes>2</normal-notes></time-modification>";
    static const char* syllables[] = { "la", "le", "li", "lo", "lu" };
    const QString lyric = QString("<lyric number=\"1\"><syllabic>single</syllabic><text>%1</text></lyric>")
                          .arg(syllables[m % 5]);
    QString v1 = note(pitch(s1, 4), 6, "quarter", 1, lyric) + note(pitch(s2, 4), 6, "quarter", 1, QString(), true)
                 + note(pitch(s3, 4), 6, "quarter", 1, QString(), true)
                 + note(pitch(s2, 5), 3, "eighth", 1, beam("begin") + "<notations><slur type=\"start\"/></notations>")
                 + note(pitch(s3, 5, m % 2), 3, "eighth", 1, beam("end") + "<notations><slur type=\"stop\"/></notations>")
                 + note(pitch(s1, 5), 2, "eighth", 1, triplet + beam("begin")
                                                          + "<notations><tuplet type=\"start\"/></notations>")
                 + note(pitch(s2, 5), 2, "eighth", 1, triplet + beam("continue"))
                 + note(pitch(s3, 5), 2, "eighth", 1, triplet + beam("end") + "<notations><tuplet type=\"stop\"/></notations>");
    int length = 18;
    if (!threeFour) {
        v1 += note(pitch(s1, 4), 6, "quarter", 1);
        length = 24;
    }
    QString v2 = "<backup><duration>" + QString::number(length) + "</duration></backup>";
    if (threeFour) {
        v2 += note(pitch(s1, 3), 18, "half", 2, "<dot/>");
    } else {
        v2 += note(pitch(s1, 3), 12, "half", 2, "<notations><tied type=\"start\"/></notations>")
              + note(pitch(s1, 3), 12, "half", 2, "<notations><tied type=\"stop\"/></notations>");
    }
    return v1 + v2;
}

// The generated document: a key change every 50 measures, 3/4 from measure
// 201 to 300.
QByteArray generateDocument(int parts, int measures)
{
    QString doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"3.1\">\n"
                  "<work><work-title>MusicXML benchmark</work-title></work>\n<part-list>\n";
    for (int p = 1; p <= parts; ++p) {
        doc += QString("<score-part id=\"P%1\"><part-name>Part %1</part-name></score-part>\n").arg(p);
    }
    doc += "</part-list>\n";
    for (int p = 1; p <= parts; ++p) {
        doc += QString("<part id=\"P%1\">\n").arg(p);
        for (int m = 1; m <= measures; ++m) {
            doc += QString("<measure number=\"%1\">").arg(m);
            QString attributes;
            if (m == 1) {
                attributes += "<divisions>6</divisions>";
            }
            if (m % 50 == 1) {
                attributes += QString("<key><fifths>%1</fifths></key>").arg((m / 50) % 5 - 2);
            }
            if (m == 1 || m == 301) {
                attributes += "<time><beats>4</beats><beat-type>4</beat-type></time>";
            } else if (m == 201) {
                attributes += "<time><beats>3</beats><beat-type>4</beat-type></time>";
            }
            if (m == 1) {
                attributes += "<clef><sign>G</sign><line>2</line></clef>";
            }
            if (!attributes.isEmpty()) {
                doc += "<attributes>" + attributes + "</attributes>";
            }
            doc += measureDirections(m) + measureContent(m, m > 200 && m <= 300);
            doc += "</measure>\n";
        }
        doc += "</part>\n";
    }
    doc += "</score-partwise>\n";
    return doc.toUtf8();
}

// The schema with its imports beside it in dir, for xmllint.
QString localSchema(const QTemporaryDir& dir)
{
    for (const char* f : { "xml.xsd", "xlink.xsd" }) {
        QFile::copy(QString(MUSICXML_SCHEMA_DIR) + "/" + f, dir.filePath(f));
    }
    QFile in(QString(MUSICXML_SCHEMA_DIR) + "/musicxml.xsd");
    in.open(QIODevice::ReadOnly);
    QByteArray schema = in.readAll();
    schema.replace("http://www.musicxml.org/xsd/xml.xsd", "xml.xsd");
    schema.replace("http://www.musicxml.org/xsd/xlink.xsd", "xlink.xsd");
    QFile out(dir.filePath("musicxml.xsd"));
    out.open(QIODevice::WriteOnly);
    out.write(schema);
    return out.fileName();
}

double processCpuMs()
{
    timespec ts {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

double childrenCpuMs()
{
    rusage ru {};
    getrusage(RUSAGE_CHILDREN, &ru);
    return double(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) * 1e3
           + double(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e3;
}

// Every page as an SVG file of its own.
bool saveSvgPages(Score* score, const QString& folder)
{
    for (int i = 0; i < score->npages(); ++i) {
        QFile f(QString("%1/page-%2.svg").arg(folder).arg(i + 1));
        if (!f.open(QIODevice::WriteOnly) || !canzo->saveSvg(score, &f, i, false, {})) {
            return false;
        }
    }
    return true;
}

void BM_MusicXmlConvert(benchmark::State& state)
{
    const int parts = int(state.range(0));
    const int measures = int(state.range(1));
    QTemporaryDir dir;
    const QString path = dir.filePath("bench.musicxml");
    QByteArray data = generateDocument(parts, measures);
    {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(data);
    }
    const QString schema = localSchema(dir);
    const QString npm = QString(CANTOVIA_NPM_DIR);
    const bool verovio = QFile::exists(npm + "/verovio/package.json");
    double validateMs = 0;
    double pass1Ms = 0;
    double pass2Ms = 0;
    double layoutMs = 0;
    double svgMs = 0;
    double pdfMs = 0;
    double xmllintMs = 0;
    double verovioMs = 0;
    double verovioInsideMs = 0;
    int pages = 0;
    int verovioPages = 0;
    for (auto _ : state) {
        // validation with both passes, then the passes alone: the difference is the validation
        double t = processCpuMs();
        {
            MasterScore validated;
            QBuffer buffer(&data);
            buffer.open(QIODevice::ReadOnly);
            if (validateAndImportMusicXml(&validated, path, &buffer) != ScoreFileError::NoError) {
                state.SkipWithError("the import failed");
                break;
            }
        }
        const double importMs = processCpuMs() - t;

        MasterScore score;
        MxmlLogger logger;
        logger.setLoggingLevel(MxmlLogger::MXML_ERROR);
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        t = processCpuMs();
        MusicXMLParserPass1 pass1(&score, &logger);
        if (pass1.parse(&buffer) != ScoreFileError::NoError) {
            state.SkipWithError("the first pass failed");
            break;
        }
        const double p1 = processCpuMs() - t;
        pass1Ms += p1;
        buffer.seek(0);
        t = processCpuMs();
        MusicXMLParserPass2 pass2(&score, pass1, &logger);
        if (pass2.parse(&buffer) != ScoreFileError::NoError) {
            state.SkipWithError("the second pass failed");
            break;
        }
        const double p2 = processCpuMs() - t;
        pass2Ms += p2;
        validateMs += importMs - p1 - p2;
        t = processCpuMs();
        score.doLayout();
        layoutMs += processCpuMs() - t;
        t = processCpuMs();
        if (!saveSvgPages(&score, dir.path())) {
            state.SkipWithError("the SVG export failed");
            break;
        }
        svgMs += processCpuMs() - t;
        t = processCpuMs();
        if (!canzo->savePdf(&score, dir.filePath("bench.pdf"))) {
            state.SkipWithError("the PDF export failed");
            break;
        }
        pdfMs += processCpuMs() - t;
        pages = score.npages();

        t = childrenCpuMs();
        QProcess p;
        p.start("xmllint", { "--noout", "--nonet", "--schema", schema, path });
        if (!p.waitForFinished(600000) || p.exitCode() != 0) {
            state.SkipWithError("xmllint did not validate the document");
            break;
        }
        xmllintMs += childrenCpuMs() - t;

        if (verovio) {
            t = childrenCpuMs();
            QProcess node;
            node.start("node", { QString(BENCH_SOURCE_DIR) + "/verovio_svg.js", npm, path, dir.path() });
            if (!node.waitForFinished(600000) || node.exitCode() != 0) {
                state.SkipWithError("Verovio did not convert the document");
                break;
            }
            verovioMs += childrenCpuMs() - t;
            const QJsonObject o = QJsonDocument::fromJson(node.readAllStandardOutput()).object();
            verovioInsideMs += o.value("loadMs").toDouble() + o.value("drawMs").toDouble();
            verovioPages = o.value("pages").toInt();
        }
    }
    const double n = double(qMax<benchmark::IterationCount>(1, state.iterations()));
    const double toSvg = (validateMs + pass1Ms + pass2Ms + layoutMs + svgMs) / n;
    state.counters["validate_ms"] = validateMs / n;
    state.counters["pass1_ms"] = pass1Ms / n;
    state.counters["pass2_ms"] = pass2Ms / n;
    state.counters["layout_ms"] = layoutMs / n;
    state.counters["svg_ms"] = svgMs / n;
    state.counters["pdf_ms"] = pdfMs / n;
    state.counters["to_svg_ms"] = toSvg;
    state.counters["xmllint_ms"] = xmllintMs / n;
    state.counters["pages"] = pages;
    if (verovio) {
        state.counters["verovio_ms"] = verovioMs / n;
        state.counters["verovio_inside_ms"] = verovioInsideMs / n;
        state.counters["verovio_pages"] = verovioPages;
        state.counters["x_verovio"] = verovioMs / n / toSvg;
    }
    state.counters["document_MB"] = double(data.size()) / (1024.0 * 1024.0);
    state.counters["maxRSS_MB"] = maxRssMegabytes();
}
BENCHMARK(BM_MusicXmlConvert)->Args({ 4, 500 })->Args({ 16, 200 })->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    useOffscreenHome(home);
    QApplication app(argc, argv);
    startEngine();
    dataPath = home.path();
    // the window reads its workspaces from the build's shared folder
    canzoGlobalShare = sharePath();
    Cantovia window;
    canzo = &window;
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    canzo = nullptr;
    return 0;
}
