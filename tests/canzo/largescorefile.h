#ifndef CV_TEST_LARGESCOREFILE_H
#define CV_TEST_LARGESCOREFILE_H

// An orchestral score of the size real ones reach, as a MusicXML file the
// tests write: 30 parts of 400 measures of beamed sixteenths with staccatos,
// 192,000 notes (about 50 MB of MusicXML, 70 MB of score document). Its
// notes as a peer (Python's zipfile and ElementTree) reads them from any
// MusicXML file, and as they were written.

#include <QFile>
#include <QString>
#include <QStringList>

#include "canzo/pagescores.h"

namespace CvTest {

struct LargeScore {
    int parts = 30;
    int measures = 400;
    int notes() const { return parts * measures * 16; }
};

// Note n (from 0) of measure m (from 0) of part p (from 0): its step
// (0 = C) and octave.
inline int largeScoreStep(int p, int m, int n)
{
    return (p + m + n) % 7;
}
inline int largeScoreOctave(int n)
{
    return 4 + n / 8;
}
inline int largeScorePitch(int p, int m, int n)
{
    static const int semitones[] = { 0, 2, 4, 5, 7, 9, 11 };
    return 12 * (largeScoreOctave(n) + 1) + semitones[largeScoreStep(p, m, n)];
}
// Its beam in groups of four: "begin", "continue" or "end".
inline const char* largeScoreBeam(int n)
{
    return n % 4 == 0 ? "begin" : (n % 4 == 3 ? "end" : "continue");
}

// Writes the score as a MusicXML file; false when it cannot be written.
inline bool writeLargeScoreMusicXml(const QString& path, const LargeScore& s = LargeScore())
{
    static const char steps[] = "CDEFGAB";
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return false;
    }
    QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"3.1\">\n<part-list>\n";
    for (int p = 1; p <= s.parts; ++p) {
        head += QString("<score-part id=\"P%1\"><part-name>Part %1</part-name></score-part>\n").arg(p).toUtf8();
    }
    head += "</part-list>\n";
    f.write(head);
    for (int p = 0; p < s.parts; ++p) {
        QByteArray part = QString("<part id=\"P%1\">\n").arg(p + 1).toUtf8();
        for (int m = 0; m < s.measures; ++m) {
            part += QString("<measure number=\"%1\">\n").arg(m + 1).toUtf8();
            if (m == 0) {
                part += "<attributes><divisions>4</divisions><key><fifths>0</fifths></key><time><beats>4</beats>"
                        "<beat-type>4</beat-type></time><clef><sign>G</sign><line>2</line></clef></attributes>\n";
            }
            for (int n = 0; n < 16; ++n) {
                const char* beam = largeScoreBeam(n);
                part += QString("<note><pitch><step>%1</step><octave>%2</octave></pitch><duration>1</duration>"
                                "<voice>1</voice><type>16th</type><stem>up</stem><beam number=\"1\">%3</beam>"
                                "<beam number=\"2\">%3</beam><notations><articulations><staccato/></articulations>"
                                "</notations></note>\n")
                        .arg(QChar(steps[largeScoreStep(p, m, n)]))
                        .arg(largeScoreOctave(n))
                        .arg(beam)
                        .toUtf8();
            }
            part += "</measure>\n";
        }
        part += "</part>\n";
        if (f.write(part) != part.size()) {
            return false;
        }
    }
    f.write("</score-partwise>\n");
    return f.flush() && f.error() == QFile::NoError;
}

// The notes of the score, one line each, as the peer below prints them.
inline QStringList largeScoreNotes(const LargeScore& s = LargeScore())
{
    static const char steps[] = "CDEFGAB";
    QStringList lines;
    lines.reserve(s.notes());
    for (int p = 0; p < s.parts; ++p) {
        for (int m = 0; m < s.measures; ++m) {
            for (int n = 0; n < 16; ++n) {
                const char* beam = largeScoreBeam(n);
                lines.append(QString("P%1 %2 %3%4 1/16 16th staccato %5,%5")
                             .arg(p + 1).arg(m + 1).arg(QChar(steps[largeScoreStep(p, m, n)]))
                             .arg(largeScoreOctave(n)).arg(beam));
            }
        }
    }
    return lines;
}

// Every note of a MusicXML file (plain, or compressed with the document its
// container names) as Python reads it: part, measure (counted), pitch with
// its alteration, length in whole notes, type, staccato, beams.
inline QStringList peerMusicXmlNotes(const QString& file)
{
    const char* script = R"(
import sys, zipfile, xml.etree.ElementTree as ET
from fractions import Fraction
f = sys.argv[1]
if f.endswith('.mxl'):
    z = zipfile.ZipFile(f)
    assert z.testzip() is None
    root = ET.fromstring(z.read('META-INF/container.xml')).find('.//rootfile').get('full-path')
    src = z.open(root)
else:
    src = open(f, 'rb')
part, measure, divisions = None, 0, 1
out = []
for ev, el in ET.iterparse(src, events=('start', 'end')):
    if ev == 'start':
        if el.tag == 'part':
            part, measure = el.get('id'), 0
        elif el.tag == 'measure':
            measure += 1
        continue
    if el.tag == 'divisions':
        divisions = int(el.text)
    elif el.tag == 'note':
        p = el.find('pitch')
        alter = p.findtext('alter') if p is not None else None
        pitch = 'rest' if p is None else p.findtext('step') + ('' if alter in (None, '0') else alter) + p.findtext('octave')
        stacc = 'staccato' if el.find('notations/articulations/staccato') is not None else '-'
        beams = ','.join(b.text for b in el.findall('beam')) or '-'
        length = Fraction(int(el.findtext('duration') or 0), 4 * divisions)
        out.append('%s %d %s %s %s %s %s' % (part, measure, pitch, length, el.findtext('type'), stacc, beams))
        el.clear()
    elif el.tag == 'measure':
        el.clear()
sys.stdout.write('\n'.join(out) + '\n')
)";
    return toolOutput("/usr/bin/python3", { "-c", script, file }).split('\n', Qt::SkipEmptyParts);
}

}  // namespace CvTest

#endif
