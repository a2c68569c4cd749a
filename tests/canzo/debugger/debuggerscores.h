#ifndef CV_TEST_DEBUGGERSCORES_H
#define CV_TEST_DEBUGGERSCORES_H

// Small score files for the debugger's views: a piano score with a title
// frame, a horizontal frame, a volta, annotations and a line break; a
// pickup score of two pages; a score of empty measures shown as a
// multi-measure rest; a score of chords with their parts, tuplets, ties,
// texts and marks; and a score of slurs and lines.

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

inline QString debugNote(int pitch, int tpc, const QString& inside = QString())
{
    return QString("<Note>%3<pitch>%1</pitch><tpc>%2</tpc></Note>").arg(pitch).arg(tpc).arg(inside);
}

inline QString debugTie(const QString& fraction, bool back)
{
    return back ? "<Spanner type=\"Tie\"><prev><location><fractions>" + fraction
                      + "</fractions></location></prev></Spanner>"
                : "<Spanner type=\"Tie\"><Tie></Tie><next><location><fractions>" + fraction
                      + "</fractions></location></next></Spanner>";
}

inline QString debugTriplet(const QString& base)
{
    return "<Tuplet><normalNotes>2</normalNotes><actualNotes>3</actualNotes><baseNote>" + base
           + "</baseNote></Tuplet>";
}

// One staff in 4/4.
// Measure 1: a triplet of eighths; an acciaccatura before a quarter of C4
// and E4 with a staccato and two verses; two beamed eighths; a quarter rest.
// Measure 2: F#4 a 16th, tied to a double-dotted half with a user sharp and
// a fingering, tied to a 16th.
// Measure 3: a staff text, a dynamic and a chord symbol on a quarter with a
// chord line and a one-chord tremolo; a dotted quarter rest; an eighth; a
// quarter under a chord symbol with a parenthesis, a bass and an added ninth.
// Measure 4: a triplet of quarters whose first part is a triplet of eighths; a half rest.
inline QString chordsScoreXml()
{
    const QString eighth = "<Chord><durationType>eighth</durationType>" + debugNote(72, 14) + "</Chord>";
    const QString quarter = "<Chord><durationType>quarter</durationType>" + debugNote(72, 14) + "</Chord>";
    return debugScoreHead() + "<Staff id=\"1\">"
           "<Measure><voice><TimeSig><sigN>4</sigN><sigD>4</sigD></TimeSig>" + debugTriplet("eighth")
           + eighth.repeated(3) + "<endTuplet/>"
           "<Chord><acciaccatura/><durationType>eighth</durationType>" + debugNote(74, 16) + "</Chord>"
           "<Chord><durationType>quarter</durationType><Lyrics><text>la</text></Lyrics>"
           "<Lyrics><no>1</no><text>li</text></Lyrics>"
           "<Articulation><subtype>articStaccatoAbove</subtype></Articulation>"
           + debugNote(60, 14) + debugNote(64, 18) + "</Chord>"
           "<Chord><durationType>eighth</durationType>" + debugNote(74, 16) + "</Chord>"
           "<Chord><durationType>eighth</durationType>" + debugNote(76, 18) + "</Chord>"
           "<Rest><durationType>quarter</durationType></Rest></voice></Measure>"
           "<Measure><voice>"
           "<Chord><durationType>16th</durationType>" + debugNote(66, 20, debugTie("1/16", false)) + "</Chord>"
           "<Chord><dots>2</dots><durationType>half</durationType>"
           + debugNote(66, 20,
                       "<Accidental><role>1</role><subtype>accidentalSharp</subtype></Accidental>"
                       "<Fingering><text>1</text></Fingering>" + debugTie("-1/16", true) + debugTie("7/8", false))
           + "</Chord>"
           "<Chord><durationType>16th</durationType>" + debugNote(66, 20, debugTie("-7/8", true)) + "</Chord>"
           "</voice></Measure>"
           "<Measure><voice><StaffText><text>dolce</text></StaffText><Dynamic><subtype>p</subtype></Dynamic>"
           "<Harmony><root>14</root><name>7</name></Harmony>"
           "<Chord><durationType>quarter</durationType><Tremolo><subtype>r16</subtype></Tremolo>"
           "<ChordLine><subtype>1</subtype></ChordLine>" + debugNote(72, 14) + "</Chord>"
           "<Rest><dots>1</dots><durationType>quarter</durationType></Rest>" + eighth
           + "<Harmony><leftParen/><root>14</root><base>16</base><name>7</name><degree><degree-value>9"
             "</degree-value><degree-alter>0</degree-alter><degree-type>add</degree-type></degree></Harmony>"
           + quarter + "</voice></Measure>"
           "<Measure><voice>" + debugTriplet("quarter") + debugTriplet("eighth") + eighth.repeated(3)
           + "<endTuplet/>" + quarter.repeated(2) + "<endTuplet/>"
           "<Rest><durationType>half</durationType></Rest></voice></Measure>"
           "</Staff>\n</Score>\n</cantoVia>\n";
}

inline QString debugSpannerStart(const QString& type, const QString& inside, const QString& distance)
{
    return "<Spanner type=\"" + type + "\"><" + type + ">" + inside + "</" + type + "><next><location>" + distance
           + "</location></next></Spanner>";
}

inline QString debugSpannerEnd(const QString& type, const QString& distance)
{
    return "<Spanner type=\"" + type + "\"><prev><location>" + distance + "</location></prev></Spanner>";
}

inline QString debugMeasures(int n)
{
    return QString("<measures>%1</measures>").arg(n);
}

// One staff in 4/4, six measures, a line break after measure 3.
// Measure 1: a hairpin over measures 1 and 2, a slur from the first quarter
// to the third, a text line over measures 1 to 5 (two systems).
// Measure 2: a trill. Measures 3 and 4: an ottava (two systems).
// Measure 4: a pedal, a two-chord tremolo between the first two quarters.
// Measure 5: a second text line. Measure 6: a tie
// from the first quarter to the second.
inline QString spannersScoreXml()
{
    const QString q = debugQuarter();
    QString m[6];
    m[0] = "<TimeSig><sigN>4</sigN><sigD>4</sigD></TimeSig>"
           + debugSpannerStart("HairPin", "<subtype>0</subtype><veloChange>23</veloChange>", debugMeasures(2))
           + debugSpannerStart("TextLine", QString(), debugMeasures(5))
           + "<Chord>" + debugSpannerStart("Slur", QString(), "<fractions>1/2</fractions>")
           + "<durationType>quarter</durationType>" + debugNote(72, 14) + "</Chord>" + q
           + "<Chord>" + debugSpannerEnd("Slur", "<fractions>-1/2</fractions>")
           + "<durationType>quarter</durationType>" + debugNote(72, 14) + "</Chord>" + q;
    m[1] = debugSpannerStart("Trill", QString(), debugMeasures(1)) + q.repeated(4);
    m[2] = debugSpannerEnd("HairPin", debugMeasures(-2)) + debugSpannerEnd("Trill", debugMeasures(-1))
           + debugSpannerStart("Ottava", QString(), debugMeasures(2)) + q.repeated(4);
    m[3] = debugSpannerStart("Pedal", QString(), debugMeasures(1))
           + "<Chord><durationType>quarter</durationType><Tremolo><subtype>c8</subtype></Tremolo>"
           + debugNote(72, 14) + "</Chord>" + q.repeated(3);
    m[4] = debugSpannerEnd("Ottava", debugMeasures(-2)) + debugSpannerEnd("Pedal", debugMeasures(-1))
           + debugSpannerStart("TextLine", QString(), debugMeasures(1)) + q.repeated(4);
    m[5] = debugSpannerEnd("TextLine", debugMeasures(-5)) + debugSpannerEnd("TextLine", debugMeasures(-1))
           + "<Chord><durationType>quarter</durationType>" + debugNote(72, 14, debugTie("1/4", false)) + "</Chord>"
           + "<Chord><durationType>quarter</durationType>" + debugNote(72, 14, debugTie("-1/4", true)) + "</Chord>"
           + q + q;
    QString s = debugScoreHead() + "<Staff id=\"1\">";
    for (int i = 0; i < 6; ++i) {
        s += "<Measure><voice>" + m[i] + "</voice>";
        if (i == 2) {
            s += "<LayoutBreak><subtype>line</subtype></LayoutBreak>";
        }
        s += "</Measure>";
    }
    return s + "</Staff>\n</Score>\n</cantoVia>\n";
}

}  // namespace CvTest

#endif
