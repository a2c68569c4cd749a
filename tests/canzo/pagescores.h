#ifndef CV_TEST_PAGESCORES_H
#define CV_TEST_PAGESCORES_H

// Score files for the page exports: one staff of whole notes, with page
// breaks, a title frame, a repeat and part scores on request.

#include <QList>
#include <QPair>
#include <QProcess>
#include <QString>

#include "scorefiles.h"

namespace CvTest {

struct PageScoreSpec {
    int measures = 1;
    QList<int> pageBreaksAfter;        // measure numbers, from 1
    QString title;                     // the title frame's text; none when empty
    QString style;                     // the content of the Style element
    bool repeated = false;             // every measure inside one repeat
    bool invisibleNote = false;        // the first note is invisible
    bool pageFrames = false;           // each page of the main score starts with a frame saying "PageN"
    QList<QPair<QString, QString>> parts;   // part scores: name and the content of their Style
};

inline QString pageStaffXml(const PageScoreSpec& spec, int measures, const QList<int>& breaks,
                            const QString& title, bool pageFrames)
{
    QString s = "<Staff id=\"1\">";
    if (!title.isEmpty()) {
        s += QString("<VBox><height>10</height><Text><style>Title</style><text>%1</text></Text></VBox>").arg(title);
    }
    int page = 1;
    for (int i = 1; i <= measures; ++i) {
        if (pageFrames && (i == 1 || breaks.contains(i - 1))) {
            s += QString("<VBox><height>5</height><Text><style>Subtitle</style><text>Page%1</text></Text></VBox>")
                     .arg(page++);
        }
        s += "<Measure>";
        if (spec.repeated && i == 1) {
            s += "<startRepeat/>";
        }
        if (spec.repeated && i == measures) {
            s += "<endRepeat>2</endRepeat>";
        }
        s += "<voice>";
        if (i == 1) {
            s += "<TimeSig><sigN>4</sigN><sigD>4</sigD></TimeSig>";
        }
        s += "<Chord><durationType>whole</durationType><Note>";
        if (spec.invisibleNote && i == 1) {
            s += "<visible>0</visible>";
        }
        s += "<pitch>72</pitch><tpc>14</tpc></Note></Chord></voice>";
        if (breaks.contains(i)) {
            s += "<LayoutBreak><subtype>page</subtype></LayoutBreak>";
        }
        s += "</Measure>";
    }
    return s + "</Staff>\n";
}

inline QString pageScoreXml(const PageScoreSpec& spec)
{
    QString s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cantoVia version=\"3.02\">\n<Score>\n"
                "<Division>480</Division>\n";
    if (!spec.style.isEmpty()) {
        s += "<Style>" + spec.style + "</Style>\n";
    }
    if (!spec.title.isEmpty()) {
        s += QString("<metaTag name=\"workTitle\">%1</metaTag>\n").arg(spec.title);
    }
    s += partXml("Flute") + pageStaffXml(spec, spec.measures, spec.pageBreaksAfter, spec.title, spec.pageFrames);
    for (const auto& part : spec.parts) {
        s += "<Score>\n<Tracklist sTrack=\"0\" dstTrack=\"0\"/>\n";
        if (!part.second.isEmpty()) {
            s += "<Style>" + part.second + "</Style>\n";
        }
        s += QString("<metaTag name=\"partName\">%1</metaTag>\n").arg(part.first);
        s += partXml("Flute") + pageStaffXml(spec, 1, {}, part.first, false);
        s += QString("<name>%1</name>\n</Score>\n").arg(part.first);
    }
    return s + "</Score>\n</cantoVia>\n";
}

// A piano part of two staves joined by a brace, in 4/4, on one page: the
// upper staff has eighths (beamed by beat) then a whole note, the lower one
// (bass clef) a whole note then eighths; the last bar line is a final one.
inline QString pianoScoreXml()
{
    QString s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cantoVia version=\"3.02\">\n<Score>\n"
                "<Division>480</Division>\n"
                "<Part><Staff id=\"1\"><StaffType group=\"standard\"><name>stdNormal</name></StaffType>"
                "<bracket type=\"1\" span=\"2\" level=\"0\"/></Staff>"
                "<Staff id=\"2\"><StaffType group=\"standard\"><name>stdNormal</name></StaffType>"
                "<defaultClef>F</defaultClef></Staff>"
                "<trackName>Piano</trackName><Instrument><longName>Piano</longName><trackName>Piano</trackName>"
                "<Channel><program value=\"0\"/></Channel></Instrument></Part>\n";
    const auto eighths = [](int pitch) {
        QString c;
        for (int i = 0; i < 8; ++i) {
            // C, D, E
            c += QString("<Chord><durationType>eighth</durationType><Note><pitch>%1</pitch><tpc>%2</tpc></Note>"
                         "</Chord>")
                     .arg(pitch + (i % 3) * 2)
                     .arg(14 + (i % 3) * 2);
        }
        return c;
    };
    const auto whole = [](int pitch) {
        return QString("<Chord><durationType>whole</durationType><Note><pitch>%1</pitch><tpc>14</tpc></Note></Chord>")
            .arg(pitch);
    };
    const QString timeSig = "<TimeSig><sigN>4</sigN><sigD>4</sigD></TimeSig>";
    s += "<Staff id=\"1\"><Measure><voice>" + timeSig + eighths(72) + "</voice></Measure>"
         "<Measure><voice>" + whole(72) + "</voice></Measure></Staff>\n";
    s += "<Staff id=\"2\"><Measure><voice>" + timeSig + whole(48) + "</voice></Measure>"
         "<Measure><voice>" + eighths(48) + "</voice></Measure></Staff>\n";
    return s + "</Score>\n</cantoVia>\n";
}

// The style of a landscape A4 page.
inline QString landscapeStyle()
{
    return "<pageWidth>11.692913385826772</pageWidth><pageHeight>8.267716535433072</pageHeight>"
           "<pagePrintableWidth>10.5</pagePrintableWidth>";
}

// What a peer program printed on standard output; empty when it failed.
inline QString toolOutput(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        return QString();
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A field of pdfinfo's report, e.g. "Pages" or "Page    2 size".
inline QString pdfInfo(const QString& path, const QString& field, const QStringList& extra = {})
{
    for (const QString& line : toolOutput("pdfinfo", extra + QStringList { path }).split('\n')) {
        if (line.startsWith(field + ":")) {
            return line.mid(field.size() + 1).trimmed();
        }
    }
    return QString();
}

// The text of one page, from 1.
inline QString pdfPageText(const QString& path, int page)
{
    const QString n = QString::number(page);
    return toolOutput("pdftotext", { "-f", n, "-l", n, path, "-" });
}

}  // namespace CvTest

#endif
