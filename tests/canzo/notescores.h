#ifndef CV_TEST_NOTESCORES_H
#define CV_TEST_NOTESCORES_H

// Score files of one part and one 4/4 measure holding quarter notes, with
// the staff group, key, instrument transposition and chord symbol the
// window tests need.

#include <QString>
#include <QStringList>

#include <vector>

namespace CvTest {

struct NoteScore {
    QString version = "3.02";
    QString group = "standard";   // the staff type's group
    int key = 0;                  // sharps (> 0) or flats (< 0) at the start
    int transposeDiatonic = 0;
    int transposeChromatic = 0;
    bool concertPitch = false;
    bool chordSymbol = false;     // a C chord symbol on the first note
    std::vector<int> pitches { 60, 62, 60, 64 };
};

inline QString noteScoreXml(const NoteScore& s)
{
    static const int tpcOfPitchClass[12] = { 14, 21, 16, 11, 18, 13, 20, 15, 22, 17, 12, 19 };
    const bool drums = s.group == "percussion";
    QString x = QString("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cantoVia version=\"%1\">\n<Score>\n"
                        "<Division>480</Division>\n")
                    .arg(s.version);
    if (s.concertPitch) {
        x += "<Style><concertPitch>1</concertPitch></Style>\n";
    }
    x += "<metaTag name=\"workTitle\">Notes</metaTag>\n";
    x += QString("<Part><Staff id=\"1\"><StaffType group=\"%1\"><name>%2</name></StaffType></Staff>"
                 "<trackName>Clarinet</trackName><Instrument><longName>Clarinet</longName>"
                 "<trackName>Clarinet</trackName><transposeDiatonic>%3</transposeDiatonic>"
                 "<transposeChromatic>%4</transposeChromatic>%5<Channel><program value=\"71\"/></Channel>"
                 "</Instrument></Part>\n")
             .arg(s.group, drums ? "perc5Line" : "stdNormal")
             .arg(s.transposeDiatonic)
             .arg(s.transposeChromatic)
             .arg(drums ? "<useDrumset>1</useDrumset>" : "");
    x += QString("<Staff id=\"1\"><Measure><voice><KeySig><accidental>%1</accidental></KeySig>"
                 "<TimeSig><sigN>4</sigN><sigD>4</sigD></TimeSig>\n")
             .arg(s.key);
    bool first = true;
    for (int p : s.pitches) {
        if (first && s.chordSymbol) {
            x += "<Harmony><root>14</root><name></name></Harmony>\n";
        }
        first = false;
        x += QString("<Chord><durationType>quarter</durationType><Note><pitch>%1</pitch><tpc>%2</tpc></Note>"
                     "</Chord>\n")
                 .arg(p)
                 .arg(tpcOfPitchClass[p % 12]);
    }
    x += "</voice></Measure></Staff>\n</Score>\n</cantoVia>\n";
    return x;
}

}  // namespace CvTest

#endif
