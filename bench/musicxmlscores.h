#ifndef CV_BENCH_MUSICXMLSCORES_H
#define CV_BENCH_MUSICXMLSCORES_H

// The MusicXML benchmarks' generated documents: parts of 4/4 measures with
// chords, two voices, beams, triplets, key and time changes, slurs, ties,
// dynamics, hairpins, lyrics and chord symbols. Every document is fully
// determined by its parts and measures, so each run reads the same music.

#include <QByteArray>
#include <QString>

namespace CvBench {

namespace MusicXmlScores {

inline QString pitch(const char* step, int octave, int alter = 0)
{
    return QString("<pitch><step>%1</step>%2<octave>%3</octave></pitch>")
           .arg(step).arg(alter ? QString("<alter>%1</alter>").arg(alter) : QString()).arg(octave);
}

inline QString note(const QString& p, int duration, const char* type, int voice, const QString& more = QString(),
             bool chord = false)
{
    return QString("<note>%1%2<duration>%3</duration><voice>%4</voice><type>%5</type>%6</note>")
           .arg(chord ? "<chord/>" : "", p).arg(duration).arg(voice).arg(type, more);
}

inline QString beam(const char* value)
{
    return QString("<beam number=\"1\">%1</beam>").arg(value);
}

// What stands before the notes of a measure: a chord symbol, a dynamic
// every ten measures and a crescendo over the two measures after it.
inline QString measureDirections(int m)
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
inline QString measureContent(int m, bool threeFour)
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

}  // namespace MusicXmlScores

// The generated document of parts × measures: a key change every 50
// measures, 3/4 from measure 201 to 300.
inline QByteArray generateMusicXml(int parts, int measures)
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
            doc += MusicXmlScores::measureDirections(m) + MusicXmlScores::measureContent(m, m > 200 && m <= 300);
            doc += "</measure>\n";
        }
        doc += "</part>\n";
    }
    doc += "</score-partwise>\n";
    return doc.toUtf8();
}

}  // namespace CvBench

#endif
