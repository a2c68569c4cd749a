#ifndef CV_TEST_DEBUGGERSCORES_H
#define CV_TEST_DEBUGGERSCORES_H

// Small score files for the debugger's views: a piano score with a title
// frame, a horizontal frame, a volta, annotations and a line break; a
// pickup score of two pages; and a score of empty measures shown as a
// multi-measure rest.

#include <QString>

namespace CvTest {

inline QString debugScoreHead(const QString& style = QString(), int staves = 1)
{
    QString s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cantoVia version=\"3.02\">\n<Score>\n"
                "<Division>480</Division>\n";
    if (!style.isEmpty()) {
        s += "<Style>" + style + "</Style>\n";
    }
    s += "<Part>";
    for (int i = 1; i <= staves; ++i) {
        s += QString("<Staff id=\"%1\"><StaffType group=\"standard\"><name>stdNormal</name></StaffType>").arg(i);
        if (i == 1 && staves > 1) {
            s += QString("<bracket type=\"1\" span=\"%1\" level=\"0\"/>").arg(staves);
        }
        if (i == 2) {
            s += "<defaultClef>F</defaultClef>";
        }
        s += "</Staff>";
    }
    return s + "<trackName>Piano</trackName><Instrument><longName>Piano</longName><trackName>Piano</trackName>"
               "<Channel><program value=\"0\"/></Channel></Instrument></Part>\n";
}

inline QString debugQuarter(int pitch = 72)
{
    return QString("<Chord><durationType>quarter</durationType><Note><pitch>%1</pitch><tpc>14</tpc></Note></Chord>")
        .arg(pitch);
}

inline QString debugMeasureRest()
{
    return "<Measure><voice><Rest><durationType>measure</durationType><duration>4/4</duration></Rest>"
           "</voice></Measure>";
}

// Two staves of a piano: a title frame; measure 1 with the time signature,
// a staff text and quarters; measure 2 with a tempo text, a fretboard
// diagram and a dotted quarter; a horizontal frame; measures 3 and 4 under
// a volta; a line break after measure 4.
inline QString debugScoreXml()
{
    QString s = debugScoreHead(QString(), 2);
    s += "<Staff id=\"1\"><VBox><height>10</height><Text><style>Title</style><text>Views</text></Text></VBox>"
         "<Measure><voice><KeySig><accidental>2</accidental></KeySig>"
         "<TimeSig><sigN>4</sigN><sigD>4</sigD></TimeSig><StaffText><text>dolce</text></StaffText>"
         + debugQuarter().repeated(4) + "</voice></Measure>"
         "<Measure><voice><Tempo><tempo>2</tempo><text>Allegro</text></Tempo><FretDiagram></FretDiagram>"
         "<Chord><dots>1</dots><durationType>quarter</durationType><Note><pitch>74</pitch><tpc>16</tpc></Note>"
         "</Chord><Chord><durationType>eighth</durationType><Note><pitch>76</pitch><tpc>18</tpc></Note></Chord>"
         + debugQuarter().repeated(2) + "</voice></Measure>"
         "<HBox><width>5</width></HBox>"
         "<Measure><voice><Spanner type=\"Volta\"><Volta><endings>1</endings></Volta><next><location>"
         "<measures>2</measures></location></next></Spanner>"
         + debugQuarter().repeated(4) + "</voice></Measure>"
         "<Measure><voice>" + debugQuarter().repeated(4) + "</voice>"
         "<LayoutBreak><subtype>line</subtype></LayoutBreak></Measure>"
         "<Measure><voice><Spanner type=\"Volta\"><prev><location><measures>-2</measures></location></prev>"
         "</Spanner>" + debugQuarter().repeated(4) + "</voice></Measure>"
         "</Staff>\n<Staff id=\"2\">";
    for (int m = 0; m < 5; ++m) {
        s += "<Measure><voice>";
        if (m == 0) {
            s += "<KeySig><accidental>2</accidental></KeySig><TimeSig><sigN>4</sigN><sigD>4</sigD></TimeSig>";
        }
        s += "<Rest><durationType>measure</durationType><duration>4/4</duration></Rest></voice></Measure>";
    }
    return s + "</Staff>\n</Score>\n</cantoVia>\n";
}

// One staff in 3/4: a pickup of a quarter, then two full measures, with a
// page break after the pickup.
inline QString pickupScoreXml()
{
    return debugScoreHead()
           + "<Staff id=\"1\"><Measure len=\"1/4\"><voice><TimeSig><sigN>3</sigN><sigD>4</sigD></TimeSig>"
           + debugQuarter() + "</voice><LayoutBreak><subtype>page</subtype></LayoutBreak></Measure>"
           "<Measure><voice>" + debugQuarter().repeated(3) + "</voice></Measure>"
           "<Measure><voice>" + debugQuarter().repeated(3) + "</voice></Measure>"
           "</Staff>\n</Score>\n</cantoVia>\n";
}

// A measure of notes, then four empty measures that the style shows as one
// multi-measure rest.
inline QString restsScoreXml()
{
    QString s = debugScoreHead("<createMultiMeasureRests>1</createMultiMeasureRests>")
                + "<Staff id=\"1\"><Measure><voice><TimeSig><sigN>4</sigN><sigD>4</sigD></TimeSig>"
                + debugQuarter().repeated(4) + "</voice></Measure>";
    for (int m = 0; m < 4; ++m) {
        s += debugMeasureRest();
    }
    return s + "</Staff>\n</Score>\n</cantoVia>\n";
}

}  // namespace CvTest

#endif
