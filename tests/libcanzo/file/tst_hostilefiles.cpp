// Damaged and hostile score files: each is read in a child process limited
// in CPU time and memory, and either loads (values out of bounds skipped with
// a line in the log) or is refused with a message naming the element; what
// loaded is then saved, read back, laid out and printed to PDF.

#include <gtest/gtest.h>

#include <csignal>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>

#include "core/canzo.h"
#include "libcanzo/documentloadfixture.h"
#include "libcanzo/messagelog.h"
#include "limitedchild.h"
#include "model/masterscore.h"
#include "testutil.h"

namespace tst_hostilefiles {

using namespace Cv;

QByteArray doc(const QByteArray& version, const QByteArray& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cantoVia version=\"" + version + "\">" + body
           + "</cantoVia>\n";
}

// current format
const QByteArray part = "<Part><Staff id=\"1\"><StaffType group=\"pitched\"><name>stdNormal</name></StaffType>"
                        "</Staff><trackName>Flute</trackName><Instrument><longName>Flute</longName></Instrument>"
                        "</Part>";
// One quarter note at pitch 60. Alone in a measure it leaves the bar partly empty; rows that need
// a full bar use fullRest or add rests.
const QByteArray quarter = "<Chord><durationType>quarter</durationType><Note><pitch>60</pitch><tpc>14</tpc></Note>"
                           "</Chord>";
// A single rest as long as a 4/4 bar. Rows put it after the element under test so that the measure
// still has ordinary content to lay out and print.
const QByteArray fullRest = "<Rest><durationType>measure</durationType><duration>4/4</duration></Rest>";

// The attributes are appended directly to the tag name, so they have to begin with a space: "
// len=\"3/0\"" gives <Measure len="3/0">. The voice text may be a run of several elements, but it
// all lands in one voice; a row that needs two voices writes its Measure out by hand.
QByteArray measure(const QByteArray& voice, const QByteArray& attributes = QByteArray())
{
    return "<Measure" + attributes + "><voice>" + voice + "</voice></Measure>";
}

// The second argument lands between Division and the part, the place rows use for Style and
// metaTag elements. The third replaces the whole part, for rows that test the part itself. The
// music always goes into staff 1, so a replaced part still has to declare that staff.
QByteArray score302(const QByteArray& staff, const QByteArray& before = QByteArray(),
                    const QByteArray& partXml = part)
{
    // The columns expected in rows() are counted from this exact text. The root tag takes 25
    // characters, <Score> 7 and the Division element 24, so the second argument starts at column
    // 57. A workTitle tag of 26 characters then puts its content at column 83, where the first
    // invalid byte is expected. Adding or removing a character here shifts those columns.
    return doc("3.02", "<Score><Division>480</Division>" + before + partXml + "<Staff id=\"1\">" + staff
               + "</Staff></Score>");
}

// 1.14 and 2.06
const QByteArray part114 = "<Part><Staff/><Instrument><midiProgram>0</midiProgram></Instrument></Part>";
// The 2.06 rows number the staff here, while the part for 1.14 has a bare Staff element. The music
// of both goes into a Staff with id 1.
const QByteArray part206 = "<Part><Staff id=\"1\"/><Instrument><longName>Flute</longName></Instrument></Part>";
// Used directly inside a Measure, since the documents for 1.14 and 2.06 have no voice element
// around their chords.
const QByteArray chordOld = "<Chord><durationType>quarter</durationType><Note><pitch>60</pitch><tpc>14</tpc></Note>"
                            "</Chord>";

// The parts and staves sit straight under the root here, with no Score element between. The
// argument has to hold complete Measure elements, because measure() writes the voice element of
// the current format.
QByteArray score114(const QByteArray& measures, const QByteArray& before = QByteArray())
{
    return doc("1.14", "<Division>480</Division>" + before + part114 + "<Staff id=\"1\">" + measures + "</Staff>");
}

// Like the current format this one wraps everything in Score, but its measures hold chords without
// a voice element, so callers write the Measure tags themselves.
QByteArray score206(const QByteArray& measures, const QByteArray& before = QByteArray())
{
    return doc("2.06", "<Score><Division>480</Division>" + before + part206 + "<Staff id=\"1\">" + measures
               + "</Staff></Score>");
}

// Writes all opening texts, then the inner text, then as many closing texts, so the result stays
// well formed at any depth. Depth 2 gives open open inner close close, and depth 0 gives the inner
// text alone. The opening text may carry content as well as a tag: the frames row repeats <VBox>
// with its height, 32 bytes a level and 320000 bytes at depth 10000.
QByteArray nested(const QByteArray& open, const QByteArray& close, int depth, const QByteArray& inner)
{
    return open.repeated(depth) + inner + close.repeated(depth);
}

// Ten levels of entities, each ten of the one below.
QByteArray entityBomb()
{
    // Written out here and not through doc(), because the document type has to stand between the
    // XML declaration and the root element.
    QByteArray d = "<?xml version=\"1.0\"?>\n<!DOCTYPE cantoVia [\n<!ENTITY e0 \"lol\">\n";
    // Defines e1 to e9 on top of e0. Each step multiplies the expanded size by ten, so e9 stands
    // for 1000000000 copies of a three-letter word, about 3 GB of text from a file of a few
    // hundred bytes.
    for (int i = 1; i < 10; ++i) {
        QByteArray refs;
        for (int j = 0; j < 10; ++j) {
            // For i = 3 this collects ten references to e2, which become the value of e3.
            refs += "&e" + QByteArray::number(i - 1) + ";";
        }
        d += "<!ENTITY e" + QByteArray::number(i) + " \"" + refs + "\">\n";
    }
    // The expected column 261 is the end of the reference to e9: 56 characters up to the part, 175
    // for the part, 26 for the metaTag and 4 for the reference itself. A change to the shared part
    // text therefore changes that expectation too.
    return d + "]>\n<cantoVia version=\"3.02\"><Score><Division>480</Division>" + part
           + "<metaTag name=\"workTitle\">&e9;</metaTag><Staff id=\"1\">" + measure(fullRest)
           + "</Staff></Score></cantoVia>\n";
}

// Words and line breaks, length bytes and more.
QByteArray longText(int length, int more)
{
    // The sentence is 28 bytes long, so length / 28 + 1 copies are at least one byte longer than
    // length, which leaves room for a small surplus. For 1 << 20 that is 37450 copies or 1048600
    // bytes, cut to 1048576 with more = 0 and to 1048577 with more = 1. A surplus above 24 would
    // come out short here, since left() cannot return more than there is.
    return QByteArray("Lorem ipsum dolor sit amet,\n").repeated(length / 28 + 1).left(length + more);
}

QByteArray titleFrame(const QByteArray& text)
{
    // The text is inserted as raw XML, which lets a row pass a whole CDATA section. Plain text
    // given here must not contain markup characters.
    return "<VBox><height>10</height><Text><style>Title</style><text>" + text + "</text></Text></VBox>";
}

// What a row must give: the load result and a text the reader's error
// (refused) or its log (loaded) holds.
struct Row {
    // Shown in the trace of a failing check. The pointer does not own its text, so it needs a
    // string that outlives the row, such as a literal.
    const char* what;
    // The complete file as bytes and not as a QString, since some rows hold byte sequences that
    // are not valid UTF-8.
    QByteArray document;
    // The exact result is compared, so a file refused for another reason than the expected one
    // fails the row. Rows use BadFormat for a bad element or XML error and CriticallyCorrupted for
    // an impossible measure length.
    ScoreFileError result;
    // Matched as a substring, so a row can leave out the parts of a message it does not care
    // about. It must not contain a line break: runRow() turns those into spaces in both the error
    // and the log, and the text would never match.
    QString text;
};

// Builds the whole table in the parent process, before any child is started, so making the large
// documents does not count against the time a child has for reading. A new row needs no other
// change, as the test walks whatever this returns.
std::vector<Row> rows()
{
    // Two tied quarter notes: the first holds the start of the tie with a location 1/4 ahead, the
    // second the end with a location 1/4 back. Written twice it fills a 4/4 bar. The row for a tie
    // to nothing cuts this text before the second <Chord>, searching from offset 10 to skip the
    // one at the start, and fills the bar with rests of a quarter and a half.
    const QByteArray tie = "<Chord><durationType>quarter</durationType><Note><Spanner type=\"Tie\"><Tie>"
                           "<TieSegment no=\"2147483647\"><o4 x=\"0.5\" y=\"-1\"/></TieSegment></Tie><next>"
                           "<location><fractions>1/4</fractions></location></next></Spanner><pitch>60</pitch>"
                           "<tpc>14</tpc></Note></Chord>"
                           "<Chord><durationType>quarter</durationType><Note><Spanner type=\"Tie\"><prev><location>"
                           "<fractions>-1/4</fractions></location></prev></Spanner><pitch>60</pitch><tpc>14</tpc>"
                           "</Note></Chord>";
    // The XML element is closed here, but the tuplet stays open until an endTuplet element.
    // Repeating this text thus nests tuplets without nesting XML, and the row with 100 of them is
    // expected to be refused at level 17.
    const QByteArray tuplet302 = "<Tuplet><normalNotes>2</normalNotes><actualNotes>3</actualNotes>"
                                 "<baseNote>eighth</baseNote></Tuplet>";
    // The shared part with one element added, a line count of INT_MAX. A reader that used the
    // number as a loop bound or an allocation size would run into the child's limits.
    const QByteArray manyLines = "<Part><Staff id=\"1\"><StaffType group=\"pitched\"><name>stdNormal</name>"
                                 "<lines>2147483647</lines></StaffType></Staff><trackName>Flute</trackName>"
                                 "<Instrument><longName>Flute</longName></Instrument></Part>";
    // A chord symbol placed inside the diagram and not beside it in the voice, so that it is read,
    // saved and laid out as a child of the diagram.
    const QByteArray fretHarmony = "<FretDiagram><strings>6</strings><frets>5</frets><Harmony><root>14</root>"
                                   "<name>m7</name></Harmony></FretDiagram>";
    // The %1 is filled in by QByteArray::replace, which changes the array in place; that is why
    // rows make a copy of this constant first. It serves the 1.14 and the 2.06 rows, both of which
    // know a tuplet by its id.
    const QByteArray tuplet114 = "<Tuplet id=\"1\"><normalNotes>2</normalNotes><actualNotes>%1</actualNotes>"
                                 "<baseLen>240</baseLen></Tuplet>";
    // The tuplet with id 1 names tuplet 1 as the one that contains it. Taken literally it would be
    // its own parent, and any walk up the parents would not end. The chord then names the same id
    // in the ordinary way, so the tuplet is in use when the score is laid out.
    QByteArray selfTuplet = "<Measure number=\"1\"><Tuplet id=\"1\"><Tuplet>1</Tuplet><normalNotes>2</normalNotes>"
                            "<actualNotes>3</actualNotes><baseNote>eighth</baseNote></Tuplet>"
                            "<Chord><durationType>eighth</durationType><Tuplet>1</Tuplet><Note><pitch>60</pitch>"
                            "<tpc>14</tpc></Note></Chord></Measure>";
    // a part score of one staff whose track map holds the pair given
    const auto partScore = [](const QByteArray& pair) {
        // The outer Score is the master with one staff, and the inner Score is the part score with
        // its own copy of the part and music. The pair is the attribute text of Tracklist; one
        // staff has tracks 0 to 3, so a dstTrack of 4 is the first one out of range.
        return doc("3.02", "<Score><Division>480</Division>" + part + "<Staff id=\"1\">" + measure(fullRest)
                   + "</Staff><Score><Tracklist " + pair + "/>" + part + "<Staff id=\"1\">" + measure(fullRest)
                   + "</Staff><name>Flute</name></Score></Score>");
    };
    return {
        // counts, indexes and sizes
        { "staff type lines", score302(measure(fullRest), QByteArray(), manyLines), ScoreFileError::NoError,
          "StaffType lines 2147483647 out of bounds" },
        { "tie segment number", score302(measure(tie + tie)), ScoreFileError::NoError,
          "TieSegment no 2147483647 out of bounds" },
        { "time signature numerator", score302(measure("<TimeSig><sigN>1000000000</sigN><sigD>4</sigD></TimeSig>"
                                                       + fullRest)),
          ScoreFileError::BadFormat, "TimeSig sigN 1000000000 at line 2" },
        { "time signature denominator INT_MIN", score302(measure("<TimeSig><sigN>3</sigN><sigD>-2147483648</sigD>"
                                                                 "</TimeSig>" + fullRest)),
          ScoreFileError::BadFormat, "TimeSig sigD -2147483648 at line 2" },
        { "style minMeasureWidth", score302(measure(fullRest), "<Style><minMeasureWidth>1e300</minMeasureWidth>"
                                                               "</Style>"),
          ScoreFileError::NoError, "minMeasureWidth 1e+300 out of bounds" },
        { "style spatium", score302(measure(fullRest), "<Style><Spatium>0</Spatium></Style>"),
          ScoreFileError::NoError, "Spatium 0 out of bounds" },
        { "chord symbol in a fretboard diagram", score302(measure(fretHarmony + fullRest)), ScoreFileError::NoError,
          "" },
        { "figured bass digit", score302(measure("<FiguredBass><ticks>1/4</ticks><FiguredBassItem><digit>-2</digit>"
                                                 "</FiguredBassItem></FiguredBass>" + fullRest)),
          ScoreFileError::NoError, "FiguredBass digit -2 out of bounds" },
        { "track", score302(measure("<Chord><track>99999</track><durationType>whole</durationType><Note>"
                                    "<pitch>60</pitch><tpc>14</tpc></Note></Chord>")),
          ScoreFileError::NoError, "track 99999 out of bounds" },
        { "voice", score302(measure("<Chord><voice>7</voice><durationType>whole</durationType><Note>"
                                    "<pitch>60</pitch><tpc>14</tpc></Note></Chord>")),
          ScoreFileError::NoError, "voice 7 out of bounds" },
        { "huge tick", score302("<tick>2147483647</tick>" + measure(fullRest)), ScoreFileError::NoError,
          "tick 2147483647 out of bounds" },
        { "division 1 and a tick", doc("3.02", "<Score><Division>1</Division>" + part + "<Staff id=\"1\">"
                                               "<tick>300000000</tick>" + measure(fullRest) + "</Staff></Score>"),
          ScoreFileError::NoError, "tick 300000000 out of bounds" },
        { "division 1e9", doc("3.02", "<Score><Division>1000000000</Division>" + part + "<Staff id=\"1\">"
                                      "<tick>2000000000</tick>" + measure(fullRest) + "</Staff></Score>"),
          ScoreFileError::NoError, "" },
        { "part score track beyond the master", partScore("sTrack=\"99999\" dstTrack=\"0\""),
          ScoreFileError::NoError, "Tracklist sTrack 99999 out of bounds" },
        { "part score track beyond its staves", partScore("sTrack=\"0\" dstTrack=\"4\""), ScoreFileError::NoError,
          "Tracklist dstTrack 4 out of bounds" },
        // staves the music names
        { "staff id 7", doc("3.02", "<Score>" + part + "<Staff id=\"7\">" + measure(fullRest) + "</Staff></Score>"),
          ScoreFileError::BadFormat, "Staff id 7 at line 2" },
        { "staff id -1", doc("3.02", "<Score>" + part + "<Staff id=\"-1\">" + measure(fullRest)
                                     + "</Staff></Score>"),
          ScoreFileError::BadFormat, "Staff id -1 at line 2" },
        { "staff id INT_MIN", doc("3.02", "<Score>" + part + "<Staff id=\"-2147483648\">" + measure(fullRest)
                                          + "</Staff></Score>"),
          ScoreFileError::BadFormat, "Staff id -2147483648 at line 2" },
        { "staff id abc", doc("3.02", "<Score>" + part + "<Staff id=\"abc\">" + measure(fullRest)
                                      + "</Staff></Score>"),
          ScoreFileError::BadFormat, "Staff id abc at line 2" },
        { "no part", doc("3.02", "<Score><Staff id=\"1\">" + measure(quarter) + "</Staff></Score>"),
          ScoreFileError::BadFormat, "Staff id 1 at line 2" },
        { "no part 2.06", doc("2.06", "<Score><Staff id=\"1\"><Measure number=\"1\">" + chordOld
                                      + "</Measure></Staff></Score>"),
          ScoreFileError::BadFormat, "Staff id 1 at line 2" },
        { "staff id 2 in 1.14", doc("1.14", part114 + "<Staff id=\"2\"><Measure number=\"1\">" + chordOld
                                            + "</Measure></Staff>"),
          ScoreFileError::BadFormat, "Staff id 2 at line 2" },
        // versions
        { "version a.b", doc("a.b", "<Score/>"), ScoreFileError::BadFormat, "version \"a.b\"" },
        { "version 99999999999.9", doc("99999999999.9", "<Score/>"), ScoreFileError::BadFormat,
          "version \"99999999999.9\"" },
        { "version 2147483647.0", doc("2147483647.0", "<Score/>"), ScoreFileError::BadFormat,
          "version \"2147483647.0\"" },
        { "version 3.-2", doc("3.-2", "<Score/>"), ScoreFileError::BadFormat, "version \"3.-2\"" },
        // lengths
        { "negative duration", score302(measure("<Chord><durationType>quarter</durationType><duration>-1/4"
                                                "</duration><Note><pitch>60</pitch><tpc>14</tpc></Note></Chord>")),
          ScoreFileError::NoError, "duration -1/4 out of bounds" },
        { "zero duration", score302(measure("<Rest><durationType>measure</durationType><duration>0/4</duration>"
                                            "</Rest>")),
          ScoreFileError::NoError, "duration 0/4 out of bounds" },
        { "huge duration", score302(measure("<Rest><durationType>measure</durationType><duration>2147483647/1"
                                            "</duration></Rest>")),
          ScoreFileError::NoError, "duration 2147483647/1 out of bounds" },
        { "zero denominator", score302(measure("<Rest><durationType>measure</durationType><duration>4/0"
                                               "</duration></Rest>")),
          ScoreFileError::NoError, "fraction 4/0 read as 0/1" },
        { "measure length n/0", score302(measure(fullRest, " len=\"3/0\"")), ScoreFileError::CriticallyCorrupted,
          "invalid measure length" },
        { "huge measure length", score302(measure(fullRest, " len=\"1000000000/1\"")),
          ScoreFileError::CriticallyCorrupted, "invalid measure length" },
        // past the longest measure only as a multimeasure rest of as many bars
        { "measure of 100 wholes", score302(measure(fullRest, " len=\"100/1\"")),
          ScoreFileError::CriticallyCorrupted, "invalid measure length" },
        { "multimeasure rest of 100 wholes in one bar",
          score302("<Measure len=\"100/1\"><multiMeasureRest>1</multiMeasureRest><voice>" + fullRest + "</voice></Measure>"),
          ScoreFileError::CriticallyCorrupted, "invalid measure length" },
        { "tuplet ratio 0", score302(measure("<Tuplet><normalNotes>2</normalNotes><actualNotes>0</actualNotes>"
                                             "<baseNote>eighth</baseNote></Tuplet>" + quarter + "<endTuplet/>")),
          ScoreFileError::BadFormat, "Tuplet actualNotes 0 at line 2" },
        // nesting and references
        { "tuplets nested 100 deep", score302(measure(tuplet302.repeated(100) + quarter)), ScoreFileError::BadFormat,
          "Tuplet nesting 17 at line 2" },
        { "frames nested 10000 deep", score302(nested("<VBox><height>10</height>", "</VBox>", 10000, "")
                                               + measure(fullRest)),
          ScoreFileError::NoError, "" },
        { "spanner ending before its start", score302(measure("<Spanner type=\"HairPin\"><HairPin><subtype>0"
                                                              "</subtype></HairPin><next><location><fractions>-1/1"
                                                              "</fractions></location></next></Spanner>" + fullRest)),
          ScoreFileError::NoError, "" },
        { "tie to nothing", score302(measure(tie.left(tie.indexOf("<Chord>", 10)) + "<Rest><durationType>quarter"
                                             "</durationType></Rest><Rest><durationType>half</durationType></Rest>")),
          ScoreFileError::NoError, "" },
        { "duplicate measures", doc("3.02", "<Score>" + part + "<Staff id=\"1\">" + measure(fullRest) + "</Staff>"
                                            "<Staff id=\"1\">" + measure(fullRest) + "</Staff></Score>"),
          ScoreFileError::NoError, "" },
        // text
        // the position is that of the bad byte, not where the decoder stood
        { "invalid UTF-8", score302(measure(fullRest), "<metaTag name=\"workTitle\">\xff\xfe\xc3</metaTag>"),
          ScoreFileError::BadFormat,
          "XML read error at line 2, column 83: Encountered incorrectly encoded content." },
        { "invalid UTF-8 past the first 8 KB",
          score302(measure(fullRest), "<metaTag name=\"workTitle\">" + QByteArray(10000, 'a') + "</metaTag>\n"
                                      "<metaTag name=\"composer\">\xc3\xa9\xc3(</metaTag>"),
          ScoreFileError::BadFormat, "XML read error at line 3, column 27" },
        { "invalid UTF-8 after a CR line end",
          score302(measure(fullRest), "<metaTag name=\"workTitle\">" + QByteArray(10000, 'a') + "</metaTag>\r"
                                      "<metaTag name=\"composer\">\xc3\xa9\xc3(</metaTag>"),
          ScoreFileError::BadFormat, "XML read error at line 3, column 27" },
        { "invalid UTF-8 after CR LF line ends",
          score302(measure(fullRest), "<metaTag name=\"workTitle\">" + QByteArray(10000, 'a') + "</metaTag>\r\n"
                                      "<metaTag name=\"composer\">\xc3\xa9\xc3(</metaTag>"),
          ScoreFileError::BadFormat, "XML read error at line 3, column 27" },
        { "XML error before the root", score302(measure(fullRest)).replace("?>\n", "?>\n<!-- x -- y -->\n"),
          ScoreFileError::BadFormat, "XML read error at line 2, column 10: Expected '>'" },
        // the XML reader refuses to expand them
        { "entities nested 10 deep", entityBomb(), ScoreFileError::BadFormat,
          "XML read error at line 14, column 261: Entity expands to more characters than the entity expansion "
          "limit." },
        // characters XML does not allow, which the reader's own text leaves out
        { "control character in a text", score302(measure(fullRest), "<metaTag name=\"workTitle\">a\x01" "b</metaTag>"),
          ScoreFileError::BadFormat,
          "XML read error at line 2, column 84: the control character U+0001, which XML does not allow" },
        { "control character after wide characters",
          score302(measure(fullRest), "<metaTag name=\"workTitle\">\xc3\xa9\xf0\x9f\x8e\xb5\x0b</metaTag>"),
          ScoreFileError::BadFormat,
          "XML read error at line 2, column 86: the control character U+000B, which XML does not allow" },
        { "control character starting a line", score302(measure(fullRest), "\n\x1f<metaTag/>"),
          ScoreFileError::BadFormat,
          "XML read error at line 3, column 1: the control character U+001F, which XML does not allow" },
        { "control character in an attribute", score302(measure(fullRest), "<metaTag name=\"a\x02\"/>"),
          ScoreFileError::BadFormat,
          "XML read error at line 2, column 73: the control character U+0002, which XML does not allow (element "
          "<metaTag>)" },
        // one text of more than 1 MB, which no score holds, is refused before reading; one of 1 MB is read
        { "text beyond 1 MB", score302(measure(fullRest), "<metaTag name=\"workTitle\">" + longText(1 << 20, 1)
                                                          + "</metaTag>"),
          ScoreFileError::BadFormat,
          "The text in \"metaTag\" at line 2 is longer than 1 MB, the limit for one text." },
        { "CDATA beyond 1 MB in a frame", score302(titleFrame("<![CDATA[" + longText(1 << 20, 1) + "]]>")
                                                   + measure(fullRest)),
          ScoreFileError::BadFormat, "The text in \"text\" at line 2 is longer than 1 MB" },
        { "text of 1 MB in a frame", score302(titleFrame(longText(1 << 20, 0)) + measure(fullRest)),
          ScoreFileError::NoError, "" },
        // 1.14
        { "1.14 chord track", score114("<Measure number=\"1\"><Chord><track>99999</track><durationType>whole"
                                       "</durationType><Note><pitch>60</pitch><tpc>14</tpc></Note></Chord>"
                                       "</Measure>"),
          ScoreFileError::NoError, "track 99999 out of bounds" },
        { "1.14 tuplet ratio 99999", score114("<Measure number=\"1\">" + QByteArray(tuplet114).replace("%1", "99999")
                                              + chordOld + "</Measure>"),
          ScoreFileError::BadFormat, "Tuplet actualNotes 99999 at line 2" },
        { "1.14 tuplet ratio 0", score114("<Measure number=\"1\">" + QByteArray(tuplet114).replace("%1", "0")
                                          + chordOld + "</Measure>"),
          ScoreFileError::BadFormat, "Tuplet actualNotes 0 at line 2" },
        { "1.14 time signature", score114("<Measure number=\"1\"><TimeSig><sigN>1000000000</sigN><sigD>4</sigD>"
                                          "</TimeSig>" + chordOld + "</Measure>"),
          ScoreFileError::BadFormat, "TimeSig sigN 1000000000 at line 2" },
        { "1.14 staff lines", doc("1.14", "<Part><Staff><lines>2147483647</lines></Staff><Instrument>"
                                          "<midiProgram>0</midiProgram></Instrument></Part><Staff id=\"1\">"
                                          "<Measure number=\"1\">" + chordOld + "</Measure></Staff>"),
          ScoreFileError::NoError, "Staff lines 2147483647 out of bounds" },
        // 2.06
        { "2.06 chord track", score206("<Measure number=\"1\"><Chord><track>99999</track><durationType>whole"
                                       "</durationType><Note><pitch>60</pitch><tpc>14</tpc></Note></Chord>"
                                       "</Measure>"),
          ScoreFileError::NoError, "track 99999 out of bounds" },
        { "2.06 time signature", score206("<Measure number=\"1\"><TimeSig><sigN>1000000000</sigN><sigD>4</sigD>"
                                          "</TimeSig>" + chordOld + "</Measure>"),
          ScoreFileError::BadFormat, "TimeSig sigN 1000000000 at line 2" },
        { "2.06 tuplet ratio 99999", score206("<Measure number=\"1\">" + QByteArray(tuplet114).replace("%1", "99999")
                                              + chordOld + "</Measure>"),
          ScoreFileError::BadFormat, "Tuplet actualNotes 99999 at line 2" },
        // a tuplet is known by its id only once it has been read
        { "2.06 tuplet naming its own id", score206(selfTuplet), ScoreFileError::NoError, "" },
        { "2.06 tuplet id of nothing", score206("<Measure number=\"1\"><Chord><durationType>eighth</durationType>"
                                                "<Tuplet>9</Tuplet><Note><pitch>60</pitch><tpc>14</tpc></Note>"
                                                "</Chord></Measure>"),
          ScoreFileError::NoError, "" },
        // found by the fuzzer: chords without notes, which layout cannot place
        { "1.14 two-chord tremolo on a chord without notes",
          score114("<Measure number=\"1\"><Chord><durationType>half</durationType><Note><pitch>80</pitch>"
                   "<tpc>22</tpc></Note></Chord><Chord><durationType>half</durationType><Tremolo><subtype>3"
                   "</subtype></Tremolo></Chord></Measure>"),
          ScoreFileError::BadFormat, "A chord without notes at line 2" },
        { "chord without notes beside a chord in another voice",
          score302("<Measure><voice><Chord><durationType>whole</durationType><Note><pitch>72</pitch><tpc>14</tpc>"
                   "</Note></Chord></voice><voice><Chord><durationType>whole</durationType></Chord></voice>"
                   "</Measure>"),
          ScoreFileError::BadFormat, "A chord without notes at line 2" },
        { "2.06 grace chord without notes", score206("<Measure number=\"1\"><Chord><acciaccatura/>"
                                                     "<durationType>eighth</durationType></Chord>" + chordOld
                                                     + "</Measure>"),
          ScoreFileError::BadFormat, "A chord without notes at line 2" },
    };
}

// The child's report, one field a line: the load result, the reader's
// error, the log joined by tabs, then "saved" after the later steps.
QByteArray runRow(const Row& row)
{
    // Runs inside the child, so a crash or an exceeded limit here ends that process and not the
    // test run. What it returns is the sole result the parent sees.
    MasterScore score;
    // Created before the read because the messages about skipped values are written during it;
    // they become the third field of the report.
    CvTest::MessageLog log;
    // QBuffer needs a pointer to an array it may modify, while the row is const. The copy also has
    // to outlive the buffer that reads from it.
    QByteArray data(row.document);
    QBuffer in(&data);
    in.open(QIODevice::ReadOnly);
    // The error text is shared by the whole program, so an older message would otherwise be
    // reported as this document's.
    Canzo::lastError.clear();
    const ScoreFileError result = score.loadCvc("hostile.cvcx", &in, false);
    // Line breaks inside the error and the log become spaces, because the parent splits the report
    // at line breaks and finds each field by its index. A message that kept its own break would
    // push the log out of index 2.
    QByteArray report = QByteArray::number(int(result)) + "\n" + Canzo::lastError.toUtf8().replace('\n', ' ') + "\n"
                        + log.list().join('\t').toUtf8().replace('\n', ' ') + "\n";
    // A refused document ends with three fields. There is no score to save or print, and the test
    // does not look at a fourth field for such rows.
    if (result != ScoreFileError::NoError) {
        return report;
    }
    // the rest may take longer than reading
    struct rlimit cpu;
    // Raises the soft limit to the hard one, which a process may do without privileges: from 2 s
    // to 30 s with the values of runInChild(). The time already spent on reading still counts, as
    // the limit covers the whole life of the process. The memory limit stays as it was.
    getrlimit(RLIMIT_CPU, &cpu);
    cpu.rlim_cur = cpu.rlim_max;
    setrlimit(RLIMIT_CPU, &cpu);

    QByteArray saved;
    QBuffer out(&saved);
    out.open(QIODevice::WriteOnly);
    // Each failure from here on writes its reason where "saved" is expected, so the failed
    // comparison in the test shows which step went wrong.
    if (!score.saveFile(&out, false)) {
        return report + "save failed\n";
    }
    // Read into a second score, so that the first one keeps the state it got from the damaged
    // file. This shows that what was kept from that file is written in a form the reader accepts;
    // the contents of the two scores are not compared.
    MasterScore again;
    QBuffer back(&saved);
    back.open(QIODevice::ReadOnly);
    if (again.loadCvc("again.cvcx", &back, false) != ScoreFileError::NoError) {
        return report + "saved score does not load: " + Canzo::lastError.toUtf8() + "\n";
    }
    // Lays out the score as first loaded, not the one read back. It comes before printing because
    // the number of pages depends on it.
    score.doLayout();
    QByteArray pdf;
    QBuffer pdfOut(&pdf);
    pdfOut.open(QIODevice::WriteOnly);
    {
        // The inner block ends the painter and then the writer before the array is looked at; they
        // are destroyed in reverse order of declaration, so the painter never outlives its device.
        // Swapping the two declarations or dropping the block would break that order or leave the
        // PDF unfinished at the check.
        QPdfWriter writer(&pdfOut);
        QPainter p(&writer);
        for (int i = 0; i < score.npages(); ++i) {
            // The writer starts with a page of its own, so a new one is needed only from the
            // second on: three score pages take two calls. Without the condition the PDF would
            // begin with a blank page.
            if (i > 0) {
                writer.newPage();
            }
            score.print(&p, i);
        }
    }
    // A look at the file signature, enough to tell that output was produced. The pages themselves
    // are not examined; the point is that printing came to an end within the limits.
    if (!pdf.startsWith("%PDF")) {
        return report + "no PDF\n";
    }
    // Reached after saving, reading back, layout and printing have all succeeded, so this one word
    // stands for all four.
    return report + "saved\n";
}

// Runs the row in a child that may use 2 s of processor time and 200 MB
// more than this process for reading; a hang ends it with a signal, a
// runaway allocation with a failed exit status. The child's report, or
// empty after a failure added to the test.
QByteArray runInChild(const Row& row)
{
    CvTest::ChildLimits limits;
    // Passing the soft limit raises SIGXCPU, which ends the child by default. The hard limit is
    // the ceiling to which runRow() lifts the soft one after a successful read, so it has to leave
    // time for layout and printing.
    limits.cpuSoft = 2;
    limits.cpuHard = 30;
    // 200 MB as 209715200 bytes. The cast comes before the shift so that the arithmetic is done in
    // the type of the limit.
    limits.extraBytes = rlim_t(200) << 20;
    QByteArray report;
    // The lambda can hold the row by reference because the call fills in the report before it
    // returns, while the row is still alive.
    if (!CvTest::runLimitedChild([&row]() { return runRow(row); }, limits, &report)) {
        return QByteArray();
    }
    // Three line breaks split into four entries, so past this check the caller can read indexes 0
    // to 2 without testing the size. A shorter report would make those accesses run out of range.
    if (report.count('\n') < 3) {
        ADD_FAILURE() << "no report";
        return QByteArray();
    }
    return report;
}

// Adds nothing to the base class; it gives the tests their suite name and the set-up that loading
// a document needs.
class HostileFiles : public CvTest::DocumentLoadFixture
{
};

// The checks are EXPECT and not ASSERT, so one failing row does not hide the results of those
// after it. Each row gets its own child, which also keeps a score or a log from carrying over to
// the next row.
TEST_F(HostileFiles, LoadOrFailWithinBoundsThenSaveLayOutAndPrint)
{
    for (const Row& row : rows()) {
        SCOPED_TRACE(row.what);
        const QByteArray report = runInChild(row);
        // An empty report means that the failure has been recorded already, so the row is left
        // without further checks on fields that do not exist.
        if (report.isEmpty()) {
            continue;
        }
        const QList<QByteArray> lines = report.split('\n');
        // The result crosses the process boundary as a number, hence the comparison of integers.
        // The reader's error is printed with a mismatch, which tells why a document was refused
        // that should have loaded.
        EXPECT_EQ(lines[0].toInt(), int(row.result)) << lines[1].constData();
        if (row.result == ScoreFileError::NoError) {
            // An empty text is contained in any log, so a row with one checks just the load result
            // and the later steps.
            EXPECT_TRUE(QString::fromUtf8(lines[2]).contains(row.text)) << lines[2].constData();
            // Fails with the reason in place of "saved" when a step after loading went wrong.
            EXPECT_EQ(lines.value(3), "saved");
        } else {
            // For a refused document the log is not consulted; the message has to be in the
            // reader's error, the text a user would be shown.
            EXPECT_TRUE(QString::fromUtf8(lines[1]).contains(row.text)) << lines[1].constData();
        }
    }
}

// The project's own score fixtures (a chord symbol in a fretboard diagram,
// old bar lines that layout replaces) load, save and print under the same
// limits.
TEST_F(HostileFiles, FixturesLoadSaveLayOutAndPrint)
{
    // Takes whatever score files are in the data folder, in order of name, so a new fixture is
    // covered without a change here.
    const QStringList names = QDir(CvTest::dataPath(".")).entryList({ "*.cvcx" }, QDir::Files, QDir::Name);
    // Guards against a wrong or empty data folder, with which the loop below would run zero times
    // and the test would pass without reading anything.
    ASSERT_GE(names.size(), 10);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        // runRow() uses just the document; the other fields fill the structure and are not
        // compared in this test.
        const Row row { "fixture", CvTest::readData(name), ScoreFileError::NoError, "" };
        // Tells a file that could not be read apart from one the reader refuses. Being an ASSERT,
        // it ends the test at the first such file.
        ASSERT_FALSE(row.document.isEmpty());
        const QByteArray report = runInChild(row);
        // The first field is the numeric load result, and 0 is NoError. The line break in the
        // pattern keeps a longer number from matching.
        EXPECT_TRUE(report.startsWith("0\n")) << report.constData();
        // The log is not checked, so a fixture may cause messages as long as every step up to the
        // PDF succeeds.
        EXPECT_TRUE(report.endsWith("saved\n")) << report.constData();
    }
}

}  // namespace tst_hostilefiles
