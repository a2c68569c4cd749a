#ifndef CV_TEST_MXMLFIDELITYFIXTURES_H
#define CV_TEST_MXMLFIDELITYFIXTURES_H

// MusicXML documents of the kinds real files bring, each with what a reader
// must make of it: two voices of different instruments doubling a pitch,
// tuplets nested in tuplets, maxima, a capo tablature, a grand staff, an
// unpitched part without instruments, and a document whose declared
// encoding is not its own. Shared by the reader's tests and the tests that
// open, save and print them in the window.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace CvTest {

inline QByteArray mxmlDocument(const QString& partList, const QString& parts,
                               const QString& encoding = QStringLiteral("UTF-8"))
{
    return QString("<?xml version=\"1.0\" encoding=\"%1\"?>\n"
                   "<!DOCTYPE score-partwise PUBLIC \"-//Recordare//DTD MusicXML 3.1 Partwise//EN\" "
                   "\"http://www.musicxml.org/dtds/partwise.dtd\">\n"
                   "<score-partwise version=\"3.1\">\n<part-list>\n%2</part-list>\n%3</score-partwise>\n")
        .arg(encoding, partList, parts)
        .toUtf8();
}

// A pitch element of a MIDI pitch, sharps for the black keys.
inline QString mxmlPitch(int midi)
{
    static const char* steps[12] = { "C", "C", "D", "D", "E", "F", "F", "G", "G", "A", "A", "B" };
    static const bool sharp[12] = { false, true, false, true, false, false, true, false, true, false, true, false };
    return QString("<pitch><step>%1</step>%2<octave>%3</octave></pitch>")
        .arg(steps[midi % 12])
        .arg(sharp[midi % 12] ? "<alter>1</alter>" : "")
        .arg(midi / 12 - 1);
}

inline QString mxmlAttributes(int divisions, const QString& time = QStringLiteral("4/4"), const QString& more = QString(),
                              const QString& clefs = QStringLiteral("<clef><sign>G</sign><line>2</line></clef>"))
{
    const QStringList t = time.split('/');
    return QString("<attributes><divisions>%1</divisions><key><fifths>0</fifths></key>"
                   "<time><beats>%2</beats><beat-type>%3</beat-type></time>%4%5</attributes>")
        .arg(divisions)
        .arg(t.value(0), t.value(1), more, clefs);
}

// Two flutes on one staff, voice 1 the first flute's, voice 2 the
// second's, on MIDI channels 1 and 2; they double C5 in the first measure
// and D5 in the second.
inline QByteArray doubledVoicesDocument()
{
    const QString partList = "<score-part id=\"P1\"><part-name>Flutes</part-name>"
                             "<score-instrument id=\"P1-I1\"><instrument-name>Flute 1</instrument-name></score-instrument>"
                             "<score-instrument id=\"P1-I2\"><instrument-name>Flute 2</instrument-name></score-instrument>"
                             "<midi-instrument id=\"P1-I1\"><midi-channel>1</midi-channel><midi-program>74</midi-program>"
                             "</midi-instrument>"
                             "<midi-instrument id=\"P1-I2\"><midi-channel>2</midi-channel><midi-program>74</midi-program>"
                             "</midi-instrument></score-part>\n";
    auto note = [](int pitch, int duration, int voice, const QString& type) {
        return QString("<note>%1<duration>%2</duration><instrument id=\"P1-I%3\"/><voice>%3</voice><type>%4</type>"
                       "<stem>%5</stem></note>")
            .arg(mxmlPitch(pitch))
            .arg(duration)
            .arg(voice)
            .arg(type, voice == 1 ? "up" : "down");
    };
    const QString m1 = mxmlAttributes(1) + note(72, 2, 1, "half") + note(76, 2, 1, "half")
                       + "<backup><duration>4</duration></backup>" + note(72, 2, 2, "half") + note(69, 2, 2, "half");
    const QString m2 = note(74, 4, 1, "whole") + "<backup><duration>4</duration></backup>" + note(74, 4, 2, "whole");
    return mxmlDocument(partList, QString("<part id=\"P1\"><measure number=\"1\">%1</measure><measure number=\"2\">%2"
                                          "</measure></part>\n").arg(m1, m2));
}

// What a nested tuplet fixture's notes must become: onset and length in
// quarter notes (numerator, denominator pairs), and the ratios (actual /
// normal) of the tuplets around the note, outermost first.
struct NestedTupletNote {
    int onset[2];
    int length[2];
    QList<QPair<int, int>> tuplets;
};

// Three measures of 2/4 at divisions 30: a triplet of eighths holding five
// 16ths in the time of four, whose time modification gives only the inner
// ratio (as in files of other programs); the same group starting with two
// tuplets on one note and ending with two; quarter triplets holding
// triplet eighths.
inline QByteArray nestedTupletsDocument()
{
    auto note = [](int duration, const QString& type, int actual, int normal, const QString& normalType,
                   const QString& notations) {
        return QString("<note><pitch><step>B</step><octave>4</octave></pitch><duration>%1</duration><voice>1</voice>"
                       "<type>%2</type><time-modification><actual-notes>%3</actual-notes><normal-notes>%4</normal-notes>"
                       "%5</time-modification>%6</note>")
            .arg(duration)
            .arg(type)
            .arg(actual)
            .arg(normal)
            .arg(normalType.isEmpty() ? QString() : "<normal-type>" + normalType + "</normal-type>")
            .arg(notations.isEmpty() ? QString() : "<notations>" + notations + "</notations>");
    };
    auto start = [](int number, int actual, int normal, const QString& type) {
        return QString("<tuplet type=\"start\" number=\"%1\"><tuplet-actual><tuplet-number>%2</tuplet-number>"
                       "<tuplet-type>%4</tuplet-type></tuplet-actual><tuplet-normal><tuplet-number>%3</tuplet-number>"
                       "<tuplet-type>%4</tuplet-type></tuplet-normal></tuplet>")
            .arg(number)
            .arg(actual)
            .arg(normal)
            .arg(type);
    };
    auto stop = [](int number) { return QString("<tuplet type=\"stop\" number=\"%1\"/>").arg(number); };
    QString m1 = mxmlAttributes(30, "2/4") + note(10, "eighth", 3, 2, "quarter", "<tuplet type=\"start\" number=\"1\"/>")
                 + note(10, "eighth", 3, 2, "quarter", QString());
    for (int i = 0; i < 5; ++i) {
        m1 += note(4, "16th", 15, 4, QString(), i == 0 ? start(2, 5, 4, "16th") : i == 4 ? stop(2) : QString());
    }
    m1 += note(10, "eighth", 3, 2, "quarter", QString()) + note(10, "eighth", 3, 2, "quarter", stop(1));
    QString m2;
    for (int i = 0; i < 5; ++i) {
        m2 += note(4, "16th", 15, 4, QString(), i == 0 ? start(1, 3, 2, "quarter") + start(2, 5, 4, "16th")
                                                : i == 4 ? stop(2) : QString());
    }
    m2 += note(10, "eighth", 3, 2, "quarter", QString()) + note(10, "eighth", 3, 2, "quarter", QString());
    for (int i = 0; i < 5; ++i) {
        m2 += note(4, "16th", 15, 4, QString(), i == 0 ? start(2, 5, 4, "16th") : i == 4 ? stop(1) + stop(2) : QString());
    }
    // the eighths of the last group last 1/18 of a whole: divisions 90 in
    // the third measure count them in whole numbers
    const QString m3b = "<attributes><divisions>90</divisions></attributes>"
                        + note(60, "quarter", 3, 2, QString(), "<tuplet type=\"start\" number=\"1\"/>")
                        + note(60, "quarter", 3, 2, QString(), QString())
                        + note(20, "eighth", 9, 4, QString(), "<tuplet type=\"start\" number=\"2\"/>")
                        + note(20, "eighth", 9, 4, QString(), QString())
                        + note(20, "eighth", 9, 4, QString(), stop(2) + stop(1));
    return mxmlDocument("<score-part id=\"P1\"><part-name>Tuplets</part-name></score-part>\n",
                        QString("<part id=\"P1\"><measure number=\"1\">%1</measure><measure number=\"2\">%2</measure>"
                                "<measure number=\"3\">%3</measure></part>\n")
                            .arg(m1, m2, m3b));
}

inline QList<NestedTupletNote> nestedTupletsExpected()
{
    QList<NestedTupletNote> notes;
    auto add = [&notes](int on, int onDen, int len, int lenDen, QList<QPair<int, int>> tuplets) {
        notes.append({ { on, onDen }, { len, lenDen }, tuplets });
    };
    const QPair<int, int> triplet(3, 2);
    const QPair<int, int> five(5, 4);
    // measure 1: two triplet eighths, five 16ths in the time of four inside
    // the triplet, two triplet eighths
    add(0, 1, 1, 3, { triplet });
    add(1, 3, 1, 3, { triplet });
    for (int i = 0; i < 5; ++i) {
        add(10 + 2 * i, 15, 2, 15, { triplet, five });
    }
    add(4, 3, 1, 3, { triplet });
    add(5, 3, 1, 3, { triplet });
    // measure 2: the same from 2 quarters, the groups at both ends
    for (int i = 0; i < 5; ++i) {
        add(30 + 2 * i, 15, 2, 15, { triplet, five });
    }
    add(8, 3, 1, 3, { triplet });
    add(9, 3, 1, 3, { triplet });
    for (int i = 0; i < 5; ++i) {
        add(50 + 2 * i, 15, 2, 15, { triplet, five });
    }
    // measure 3: two triplet quarters and three triplet eighths in the time
    // of a triplet quarter
    add(4, 1, 2, 3, { triplet });
    add(14, 3, 2, 3, { triplet });
    for (int i = 0; i < 3; ++i) {
        add(48 + 2 * i, 9, 2, 9, { triplet, triplet });
    }
    return notes;
}

// A measure of 4/4 at divisions 15 whose first beat is a triplet of
// eighths holding five 16ths in the time of four, both tuplets starting on
// the first 16th (time modification 15:8): first carries the first note's
// tuplet marks, innerStop and outerStop the numbers that end the inner group
// (on the fifth 16th) and the triplet (on the eighth after it). Three
// quarters and a measure with a whole note follow. The pitches rise: C4 D4
// E4 F4 G4, A4, C5 D5 E5, C5.
inline QByteArray tupletsStartedTogetherDocument(const QString& first, const QString& innerStop,
                                                  const QString& outerStop)
{
    auto note = [](int pitch, int duration, const QString& type, const QString& timeMod, const QString& notations) {
        return QString("<note>%1<duration>%2</duration><voice>1</voice><type>%3</type>%4%5</note>\n")
            .arg(mxmlPitch(pitch))
            .arg(duration)
            .arg(type, timeMod.isEmpty() ? QString() : "<time-modification>" + timeMod + "</time-modification>",
                 notations.isEmpty() ? QString() : "<notations>" + notations + "</notations>");
    };
    const QString inner = "<actual-notes>15</actual-notes><normal-notes>8</normal-notes>";
    const QString triplet = "<actual-notes>3</actual-notes><normal-notes>2</normal-notes>";
    auto stop = [](const QString& number) { return QString("<tuplet type=\"stop\" number=\"%1\"/>").arg(number); };
    const int pitches[5] = { 60, 62, 64, 65, 67 };
    QString m1 = mxmlAttributes(15);
    for (int i = 0; i < 5; ++i) {
        m1 += note(pitches[i], 2, "16th", inner, i == 0 ? first : i == 4 ? stop(innerStop) : QString());
    }
    m1 += note(69, 5, "eighth", triplet, stop(outerStop));
    for (int pitch : { 72, 74, 76 }) {
        m1 += note(pitch, 15, "quarter", QString(), QString());
    }
    const QString m2 = note(72, 60, "whole", QString(), QString());
    return mxmlDocument("<score-part id=\"P1\"><part-name>Tuplets</part-name></score-part>\n",
                        QString("<part id=\"P1\"><measure number=\"1\">%1</measure><measure number=\"2\">%2</measure>"
                                "</part>\n").arg(m1, m2));
}

// A tuplet start mark showing its ratio, or not when actual is 0.
inline QString mxmlTupletStart(const QString& number, int actual = 0, int normal = 0, const QString& type = QString())
{
    if (actual == 0) {
        return QString("<tuplet type=\"start\" number=\"%1\"/>").arg(number);
    }
    return QString("<tuplet type=\"start\" number=\"%1\"><tuplet-actual><tuplet-number>%2</tuplet-number>"
                   "<tuplet-type>%4</tuplet-type></tuplet-actual><tuplet-normal><tuplet-number>%3</tuplet-number>"
                   "<tuplet-type>%4</tuplet-type></tuplet-normal></tuplet>")
        .arg(number)
        .arg(actual)
        .arg(normal)
        .arg(type);
}

// A maxima, a dotted maxima and a maxima rest, in measures of 8/1, 12/1
// and 8/1.
inline QByteArray maximaDocument()
{
    const QString note = "<note><pitch><step>C</step><octave>5</octave></pitch><duration>%1</duration><voice>1</voice>"
                         "<type>maxima</type>%2</note>";
    const QString parts = QString("<part id=\"P1\"><measure number=\"1\">%1%2</measure>"
                                  "<measure number=\"2\"><attributes><time><beats>12</beats><beat-type>1</beat-type></time>"
                                  "</attributes>%3</measure>"
                                  "<measure number=\"3\"><attributes><time><beats>8</beats><beat-type>1</beat-type></time>"
                                  "</attributes><note><rest/><duration>32</duration><voice>1</voice><type>maxima</type></note>"
                                  "</measure>"
                                  "<measure number=\"4\">%4</measure></part>\n")
                              .arg(mxmlAttributes(1, "8/1"), note.arg(32).arg(QString()), note.arg(48).arg("<dot/>"),
                                   note.arg(32).arg(QString()));
    return mxmlDocument("<score-part id=\"P1\"><part-name>Long</part-name></score-part>\n", parts);
}

// A note of the tablature fixture: its string (1 the highest) and fret.
struct TabNote {
    int string;
    int fret;
};

// The fingering of the tablature fixture: eight eighths over strings 3-5,
// then a chord over five strings.
inline QList<QList<TabNote>> capoTablatureFingering()
{
    return { { { 5, 0 } }, { { 4, 2 } }, { { 3, 2 } }, { { 3, 1 } }, { { 4, 2 } }, { { 3, 2 } }, { { 3, 1 } }, { { 5, 0 } },
             { { 5, 3 }, { 4, 2 }, { 3, 0 }, { 2, 1 }, { 1, 0 } } };
}

// The sounding pitch of a string and fret of a guitar in standard tuning
// with a capo.
inline int capoTablaturePitch(const TabNote& n, int capo)
{
    static const int open[7] = { 0, 64, 59, 55, 50, 45, 40 };
    return open[n.string] + capo + n.fret;
}

// A guitar part of a standard staff and a tablature staff with the capo at
// the fourth fret, written as programs write it: the pitch sounds with the
// capo, the frets count from it. With octave true the guitar is written an
// octave higher than it sounds (a transposing instrument), else at pitch.
inline QByteArray capoTablatureDocument(bool octave, int capo = 4)
{
    QString tuning;
    static const char* steps[6] = { "E", "A", "D", "G", "B", "E" };
    static const int octaves[6] = { 2, 2, 3, 3, 3, 4 };
    for (int line = 1; line <= 6; ++line) {
        tuning += QString("<staff-tuning line=\"%1\"><tuning-step>%2</tuning-step><tuning-octave>%3</tuning-octave>"
                          "</staff-tuning>")
                      .arg(line)
                      .arg(steps[line - 1])
                      .arg(octaves[line - 1]);
    }
    const QString clefs = QString("<clef number=\"1\"><sign>G</sign><line>2</line>%1</clef>"
                                  "<clef number=\"2\"><sign>TAB</sign><line>5</line></clef>"
                                  "<staff-details number=\"2\"><staff-lines>6</staff-lines>%2<capo>%3</capo></staff-details>%4")
                              .arg(octave ? "<clef-octave-change>-1</clef-octave-change>" : "", tuning)
                              .arg(capo)
                              .arg(octave ? "<transpose><diatonic>0</diatonic><chromatic>0</chromatic>"
                                            "<octave-change>-1</octave-change></transpose>"
                                          : "");
    const QList<QList<TabNote>> fingering = capoTablatureFingering();
    auto staffNotes = [&](int staff, int from, int to) {
        QString s;
        for (int i = from; i < to; ++i) {
            const bool chord = fingering[i].size() > 1;
            for (int k = 0; k < fingering[i].size(); ++k) {
                const TabNote& n = fingering[i][k];
                s += QString("<note>%1%2<duration>%3</duration><voice>%4</voice><type>%5</type><staff>%6</staff>"
                             "<notations><technical><string>%7</string><fret>%8</fret></technical></notations></note>")
                         .arg(k > 0 ? "<chord/>" : "")
                         .arg(mxmlPitch(capoTablaturePitch(n, capo) + (octave ? 12 : 0)))
                         .arg(chord ? 8 : 1)
                         .arg(staff == 1 ? 1 : 5)
                         .arg(chord ? "whole" : "eighth")
                         .arg(staff)
                         .arg(n.string)
                         .arg(n.fret);
            }
        }
        return s;
    };
    const QString m1 = mxmlAttributes(2, "4/4", "<staves>2</staves>", clefs) + staffNotes(1, 0, 8)
                       + "<backup><duration>8</duration></backup>" + staffNotes(2, 0, 8);
    const QString m2 = staffNotes(1, 8, 9) + "<backup><duration>8</duration></backup>" + staffNotes(2, 8, 9);
    return mxmlDocument("<score-part id=\"P1\"><part-name>Guitar</part-name><score-instrument id=\"P1-I1\">"
                        "<instrument-name>Acoustic Guitar</instrument-name></score-instrument>"
                        "<midi-instrument id=\"P1-I1\"><midi-channel>1</midi-channel><midi-program>26</midi-program>"
                        "</midi-instrument></score-part>\n",
                        QString("<part id=\"P1\"><measure number=\"1\">%1</measure><measure number=\"2\">%2</measure></part>\n")
                            .arg(m1, m2));
}

// A piano part on two staves, four measures, a double bar line after the
// second and no bar line given at the end.
inline QByteArray grandStaffDocument()
{
    auto measure = [](int n, int upper, int lower, const QString& more) {
        return QString("<measure number=\"%1\">%2<note>%3<duration>4</duration><voice>1</voice><type>whole</type>"
                       "<staff>1</staff></note><backup><duration>4</duration></backup><note>%4<duration>4</duration>"
                       "<voice>5</voice><type>whole</type><staff>2</staff></note>%5</measure>")
            .arg(n)
            .arg(n == 1 ? mxmlAttributes(1, "4/4", "<staves>2</staves>",
                                         "<clef number=\"1\"><sign>G</sign><line>2</line></clef>"
                                         "<clef number=\"2\"><sign>F</sign><line>4</line></clef>")
                        : QString())
            .arg(mxmlPitch(upper), mxmlPitch(lower), more);
    };
    const QString doubleBar = "<barline location=\"right\"><bar-style>light-light</bar-style></barline>";
    return mxmlDocument("<score-part id=\"P1\"><part-name>Piano</part-name></score-part>\n",
                        "<part id=\"P1\">" + measure(1, 72, 48, QString()) + measure(2, 74, 47, doubleBar)
                            + measure(3, 76, 45, QString()) + measure(4, 77, 43, QString()) + "</part>\n");
}

// A percussion part without instruments: unpitched notes at E5 and C5.
inline QByteArray unpitchedDocument()
{
    const QString note = "<note><unpitched><display-step>%1</display-step><display-octave>5</display-octave></unpitched>"
                         "<duration>2</duration><voice>1</voice><type>half</type></note>";
    return mxmlDocument("<score-part id=\"P1\"><part-name>Cymbals</part-name></score-part>\n",
                        QString("<part id=\"P1\"><measure number=\"1\">%1%2%3</measure></part>\n")
                            .arg(mxmlAttributes(1, "4/4", QString(), "<clef><sign>percussion</sign></clef>"),
                                 note.arg("E"), note.arg("C")));
}

// A document saying it is UTF-16 while its bytes are UTF-8.
inline QByteArray mislabelledEncodingDocument()
{
    return mxmlDocument("<score-part id=\"P1\"><part-name>Voice</part-name></score-part>\n",
                        "<part id=\"P1\"><measure number=\"1\"><note><rest/><duration>4</duration></note></measure></part>\n",
                        "UTF-16");
}

}  // namespace CvTest

#endif
