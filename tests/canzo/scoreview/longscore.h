#ifndef CV_TEST_LONGSCORE_H
#define CV_TEST_LONGSCORE_H

// Score files of many measures for the view's commands: staves of one beat
// long chords whose pitches tell measure, beat and staff apart, with
// lyrics, chord symbols, a triplet or a tablature staff on request.

#include <QString>

namespace CvTest {

struct LongScore {
    int measures = 40;
    int staves = 2;            // the staves of one part
    int sigN = 4;
    int sigD = 4;
    bool lyrics = false;       // verse 0 under every chord of the first staff
    bool harmony = false;      // a chord symbol on the first beat of every measure of the first staff
    int fretDiagrams = 0;      // a fretboard diagram on the first beat of measures 1 to n of the first staff
    bool triplet = false;      // the first staff's first beat is a triplet of eighths (4/4 only)
    bool tablature = false;    // the first staff is a tablature staff hiding fingering
    bool titleFrame = false;   // a frame with a title before the first measure
    bool drums = false;        // one five-line percussion staff with the standard drum set: snare and bass drum
    bool eighths = false;      // every beat two eighth notes of the beat's pitch (quarter beats only)
    int startKey = 0;          // sharps at the start
    int keyChangeAt = 0;       // a measure number (from 1) with a key of 3 sharps; 0 for none
    QString longName = "Piano";
    QString shortName = "Pno.";
};

// The pitch of a chord of the score: different for every measure, beat and staff.
inline int longScorePitch(int measure, int beat, int staff)
{
    return 48 + (measure * 3 + beat * 2) % 24 - staff * 12 + 12;
}

inline QString longScoreXml(LongScore s)
{
    if (s.drums) {
        s.staves = 1;
    }
    static const int tpcOfPitchClass[12] = { 14, 21, 16, 11, 18, 13, 20, 15, 22, 17, 12, 19 };
    const QString unit = s.sigD == 8 ? "eighth" : s.sigD == 2 ? "half" : "quarter";
    QString x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cantoVia version=\"3.02\">\n<Score>\n"
                "<Division>480</Division>\n<metaTag name=\"workTitle\">Long</metaTag>\n<Part>";
    for (int st = 0; st < s.staves; ++st) {
        if (s.drums) {
            x += "<Staff id=\"1\"><StaffType group=\"percussion\"><name>perc5Line</name></StaffType></Staff>";
        } else if (st == 0 && s.tablature) {
            x += "<Staff id=\"1\"><StaffType group=\"tablature\"><name>tab6StrCommon</name>"
                 "<showTabFingering>0</showTabFingering></StaffType></Staff>";
        } else {
            x += QString("<Staff id=\"%1\"><StaffType group=\"standard\"><name>stdNormal</name></StaffType>%2</Staff>")
                     .arg(st + 1)
                     .arg(st == 1 ? "<defaultClef>F</defaultClef>" : "");
        }
    }
    x += QString("<trackName>%1</trackName><Instrument><longName>%1</longName><shortName>%2</shortName>"
                 "<trackName>%1</trackName>%3<Channel><program value=\"0\"/></Channel></Instrument></Part>\n")
             .arg(s.longName, s.shortName, s.drums ? "<useDrumset>1</useDrumset>" : "");
    for (int st = 0; st < s.staves; ++st) {
        x += QString("<Staff id=\"%1\">").arg(st + 1);
        if (st == 0 && s.titleFrame) {
            x += "<VBox><height>10</height><Text><style>Title</style><text>Long</text></Text></VBox>";
        }
        for (int m = 1; m <= s.measures; ++m) {
            x += "<Measure><voice>";
            if (m == 1) {
                x += QString("<KeySig><accidental>%3</accidental></KeySig>"
                             "<TimeSig><sigN>%1</sigN><sigD>%2</sigD></TimeSig>")
                         .arg(s.sigN)
                         .arg(s.sigD)
                         .arg(s.startKey);
            }
            if (m == s.keyChangeAt) {
                x += "<KeySig><accidental>3</accidental></KeySig>";
            }
            for (int b = 0; b < s.sigN; ++b) {
                const int p = s.drums ? (b % 2 ? 36 : 38) : longScorePitch(m, b, st);
                const QString note = QString("<Note><pitch>%1</pitch><tpc>%2</tpc></Note>").arg(p).arg(
                    tpcOfPitchClass[p % 12]);
                if (st == 0 && b == 0 && m <= s.fretDiagrams) {
                    x += "<FretDiagram></FretDiagram>";
                }
                if (st == 0 && s.harmony && b == 0) {
                    x += "<Harmony><root>14</root><name></name></Harmony>";
                }
                if (st == 0 && s.triplet && m == 1 && b == 0) {
                    x += "<Tuplet><normalNotes>2</normalNotes><actualNotes>3</actualNotes>"
                         "<baseNote>eighth</baseNote></Tuplet>";
                    for (int i = 0; i < 3; ++i) {
                        x += "<Chord><durationType>eighth</durationType>" + note + "</Chord>";
                    }
                    x += "<endTuplet/>";
                    continue;
                }
                if (s.eighths && unit == "quarter") {
                    for (int i = 0; i < 2; ++i) {
                        x += "<Chord><durationType>eighth</durationType>" + note + "</Chord>";
                    }
                    continue;
                }
                x += "<Chord><durationType>" + unit + "</durationType>";
                if (st == 0 && s.lyrics) {
                    x += QString("<Lyrics><text>m%1b%2</text></Lyrics>").arg(m).arg(b);
                }
                x += note + "</Chord>";
            }
            x += "</voice></Measure>\n";
        }
        x += "</Staff>\n";
    }
    return x + "</Score>\n</cantoVia>\n";
}

}  // namespace CvTest

#endif
