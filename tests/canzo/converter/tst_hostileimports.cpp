// Crafted and damaged files of the import formats, each written here as
// bytes, converted by the built program: every one ends by itself, either
// with the reader's reason and no output, or with a score holding the notes
// the file holds.

#include <initializer_list>
#include <limits>

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include "canzo/apprun.h"
#include "canzo/converter/hostilefile.h"
#include "import_export/capella/capwriter.h"
#include "import_export/guitarpro/gpbytes.h"
#include "import_export/guitarpro/gpifwriter.h"
#include "import_export/midi/smfbytes.h"
#include "import_export/musedata/musedatalines.h"
#include "libcanzo/ziparchive.h"

namespace {

using CvTest::AppHome;
using CvTest::AppResult;
using CvTest::GpifDoc;
using CvTest::HostileFile;
using CvTest::museData;
using CvTest::TrackBytes;

QByteArray keyEvent(int key, int minor = 0)
{
    return QByteArray().append(char(key)).append(char(minor));
}

// Four quarter notes in one measure of part P1; the staff text on each note
// when given.
QByteArray musicXml(const QString& partList, const QString& partId, const QString& staff = QString())
{
    QString notes;
    for (const char* step : { "C", "D", "E", "F" }) {
        notes += QString("<note><pitch><step>%1</step><octave>4</octave></pitch><duration>1</duration>"
                         "<type>quarter</type>%2</note>")
                 .arg(step, staff.isNull() ? QString() : "<staff>" + staff + "</staff>");
    }
    return QString("<?xml version=\"1.0\"?>\n<score-partwise version=\"3.1\">%1<part id=\"%2\"><measure number=\"1\">"
                   "<attributes><divisions>1</divisions><time><beats>4</beats><beat-type>4</beat-type></time>"
                   "<clef><sign>G</sign><line>2</line></clef></attributes>%3</measure></part></score-partwise>\n")
           .arg(partList, partId, notes).toUtf8();
}

const QString declaredP1 = "<part-list><score-part id=\"P1\"><part-name>A</part-name></score-part></part-list>";

QByteArray container(const QByteArray& rootFile)
{
    return "<?xml version=\"1.0\"?><container><rootfiles><rootfile full-path=\"" + rootFile
           + "\"/></rootfiles></container>";
}

// The archive with the CRC-32 of its first central directory record changed.
QByteArray withBadChecksum(QByteArray zip)
{
    const int central = zip.indexOf(QByteArray("PK\x01\x02", 4));
    if (central >= 0) {
        zip[central + 16] = char(zip[central + 16] ^ 0x5a);
    }
    return zip;
}

// A Capella file of one system whose staff, of layout 0, holds four
// quarter notes; the staff layouts given.
QByteArray capellaFile(const QList<CvTest::CapLayout>& layouts)
{
    using namespace CvTest;
    QList<QByteArray> chords;
    for (int step : { 0, 1, 2, 3 }) {
        chords << capChord(CapDur(), { { step } });
    }
    CapFileContent f;
    f.layouts = layouts;
    f.systems = { capSystem({ capStaff(0, { capVoice(chords) }) }) };
    return capFile(f);
}

// A Guitar Pro 3 bar of two notes, the first with a chord diagram whose
// frets are the largest and smallest numbers.
QByteArray chordDiagramFrets()
{
    using namespace CvTest;
    GpOut diagram;
    diagram.byte(0).delphi("Am").int32(std::numeric_limits<int>::min()).int32(0).int32(std::numeric_limits<int>::max());
    diagram.int32(2).int32(2).int32(0).int32(-1);
    GpBeat a = noteBeat(0, fretNote(0));
    a.chord = diagram.bytes;
    return oneBarSong({ a, noteBeat(0, fretNote(3)) }).encode();
}

// A score file of two measures whose first ends with a grace note: it has no
// chord to lean on, and the tie it starts is dropped with it.
QByteArray graceTieAtTheEnd()
{
    const char* tied = "<Spanner type=\"Tie\"><Tie/><next><location><measures>1</measures></location></next></Spanner>";
    const char* tiedBack = "<Spanner type=\"Tie\"><prev><location><measures>-1</measures></location></prev></Spanner>";
    const QString note = "<Note>%1<pitch>60</pitch><tpc>14</tpc></Note>";
    return QString("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cantoVia version=\"3.02\"><Score>"
                   "<Part><Staff id=\"1\"/><Instrument/></Part><Staff id=\"1\">"
                   "<Measure><voice><TimeSig><sigN>1</sigN><sigD>4</sigD></TimeSig>"
                   "<Chord><durationType>quarter</durationType>%1</Chord>"
                   "<Chord><durationType>eighth</durationType><acciaccatura/>%2</Chord></voice></Measure>"
                   "<Measure><voice><Chord><durationType>quarter</durationType>%3</Chord></voice></Measure>"
                   "</Staff></Score></cantoVia>\n")
           .arg(note.arg(""), note.arg(tied), note.arg(tiedBack)).toUtf8();
}

class HostileImports : public CvTest::ConverterHome
{
};

TEST_F(HostileImports, EachEndsWithItsNotesOrTheReason)
{
    // key changes in every measure, as in the files that read freed memory
    TrackBytes keys;
    for (int k : { 1, -2, 3, 0, -4, 5, 2, -1, 0, 6 }) {
        keys.meta(0, 0x59, keyEvent(k, k < 0 ? 1 : 0)).note(0, 0, 60, 480).note(0, 0, 64, 480).note(0, 0, 67, 960);
    }
    TrackBytes tiny;
    tiny.meta(0, 0x59, keyEvent(2)).meta(0, 0x59, keyEvent(-3)).note(0, 0, 62, 96).meta(0, 0x59, keyEvent(1));

    TrackBytes four;
    for (int p : { 60, 62, 64, 65 }) {
        four.note(0, 0, p, 480);
    }
    // ten notes held 20000 whole notes each: two hundred thousand ties
    TrackBytes held;
    for (int i = 0; i < 10; ++i) {
        held.noteOn(0, 0, 50 + i);
    }
    held.noteOff(20000u * 4 * 480, 0, 50);
    for (int i = 1; i < 10; ++i) {
        held.noteOff(0, 0, 50 + i);
    }
    // note-ons that never end
    TrackBytes ons;
    for (int i = 0; i < 3000; ++i) {
        ons.noteOn(i ? 30 : 0, 0, 40 + i % 40);
    }

    const QByteArray deep = "<?xml version=\"1.0\"?>" + QByteArray("<a>").repeated(64000)
                            + QByteArray("</a>").repeated(64000);
    const QByteArray doc = musicXml(declaredP1, "P1");

    const QStringList fourNotes = { CvTest::mdNote("C4", 4), CvTest::mdNote("D4", 4), CvTest::mdNote("E4", 4),
                                    CvTest::mdNote("F4", 4) };
    // the records of a part shuffled: its notes come before its attributes
    const QStringList shuffled = CvTest::mdHeader("A") << fourNotes << "$  K:0   Q:4   T:4/4" << "/END";

    const HostileFile files[] = {
        { "keys.mid", CvTest::smf(480, { keys }, 0), 30, nullptr },
        { "tinykeys.mid", CvTest::smf(96, { tiny }, 0), 1, nullptr },
        { "zerotracks.mid", CvTest::smfHeader(1, 0, 480) + four.chunk(), 4, nullptr },
        { "held.mid", CvTest::smf(480, { held }), -1, "held longer than the limit of 50000 whole notes" },
        { "noteons.mid", CvTest::smf(480, { ons }), 3000, nullptr },
        { "nopartlist.musicxml", musicXml("", "P1"), -1, "the file has no <part-list>" },
        { "undeclared.musicxml", musicXml(declaredP1, "P9"), -1, "part 'P9'" },
        { "staff0.musicxml", musicXml(declaredP1, "P1", "0"), 4, nullptr },
        { "staff-1.musicxml", musicXml(declaredP1, "P1", "-1"), 4, nullptr },
        { "staff99.musicxml", musicXml(declaredP1, "P1", "99"), 4, nullptr },
        { "staffmin.musicxml", musicXml(declaredP1, "P1", "-2147483648"), 4, nullptr },
        { "deep.mxl", CvTest::zipArchive({ { "META-INF/container.xml", deep, 0, {} }, { "a.xml", doc, 0, {} } }), -1,
          "elements nest more than 64 deep" },
        { "checksum.mxl",
          withBadChecksum(CvTest::zipArchive({ { "META-INF/container.xml", container("a.xml"), 0, {} },
                                               { "a.xml", doc, 0, {} } })),
          -1, "The entry \"META-INF/container.xml\" of the compressed MusicXML file is damaged" },
        { "notazip.mxl", QByteArray("PK\x03\x04", 4) + QByteArray(200, 'x'), -1, "not a readable zip archive" },
        { "good.mxl", CvTest::zipArchive({ { "META-INF/container.xml", container("a.xml"), 0, {} },
                                           { "a.xml", doc, 0, {} } }), 4, nullptr },
        { "good.cap", capellaFile({ CvTest::CapLayout() }), 4, nullptr },
        { "nolayouts.cap", capellaFile({}), -1, "system 1 has a staff without a staff layout" },
        { "nobars.gpx", GpifDoc::fourQuarters({ "7", "8" }).gpx(), -1, "none of the 2 bars the master bars name exist" },
        { "nobars.gp", GpifDoc::fourQuarters({ "7" }).gp(), -1, "none of the 1 bars the master bars name exist" },
        // a guitar track's notes stand on its staff, the linked tablature and in its part
        { "somebars.gpx", GpifDoc::fourQuarters({ "9", "0" }).gpx(), 3 * 4, nullptr },
        { "chordfrets.gp3", chordDiagramFrets(), 3 * 2, nullptr },
        { "good.md", museData(CvTest::mdPart("A", fourNotes)), 4, nullptr },
        { "shuffled.md", museData(shuffled), -1, "a note or rest before the part's first attributes record" },
        { "emptypart.md", museData(QStringList("/END") << CvTest::mdPart("A", fourNotes)), 4, nullptr },
        { "gracetie.cvcx", graceTieAtTheEnd(), 2, nullptr },
    };
    // the limit only stops a runaway from stalling the suite
    CvTest::expectNotesOrReason(home, files, [this](const QStringList& args) { return home.run(args, 300000); });
}


// A score file of one measure of four quarter notes, the root's start tag
// on line 2 and the score from line 3 on.
QByteArray fourQuarterScore()
{
    QString chords;
    for (int pitch : { 60, 62, 64, 65 }) {
        chords += QString("<Chord><durationType>quarter</durationType><Note><pitch>%1</pitch></Note></Chord>").arg(pitch);
    }
    return QString(CvTest::scoreXml({ "Flute" }, false))
           .replace("<Rest><durationType>measure</durationType><duration>4/4</duration></Rest>", chords)
           .toUtf8();
}

// The document with its root element closed right after its start tag, and
// what the root held after it.
QByteArray rootClosedEarly(QByteArray doc, const QByteArray& root)
{
    const QByteArray end = "</" + root + ">";
    doc.remove(doc.lastIndexOf(end), end.size());
    const int start = doc.indexOf("<" + root);
    return doc.insert(doc.indexOf('>', start) + 1, end);
}

// A Capella XML file of three half notes and a half rest, and what follows
// its root.
QByteArray capxFile(const QByteArray& after = QByteArray(), bool closedEarly = false)
{
    const QByteArray score
        = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score><layout><staves><staffLayout description=\"Flute\">"
          "<instrument name=\"Flute\"/></staffLayout></staves></layout><systems><system><staves><staff "
          "layout=\"Flute\" defaultTime=\"4/4\"><voices><voice><noteObjects><timeSign time=\"4/4\"/>"
          "<chord><duration base=\"1/2\"/><heads><head pitch=\"C6\"/></heads></chord>"
          "<chord><duration base=\"1/2\"/><heads><head pitch=\"D6\"/></heads></chord>"
          "<chord><duration base=\"1/2\"/><heads><head pitch=\"E6\"/></heads></chord>"
          "<rest><duration base=\"1/2\"/></rest></noteObjects></voice></voices></staff></staves></system>"
          "</systems></score>";
    return CvTest::zipArchive({ { "score.xml", (closedEarly ? rootClosedEarly(score, "score") : score) + after, 0, {} } });
}

// A document whose root ends before the music it holds, or that has text
// or a second element after its root, is refused with the line where the
// content goes on, in every format whose document the program reads as
// XML; comments and processing instructions after the root are no fault.
TEST_F(HostileImports, ContentAfterTheRootIsRefusedWithItsLine)
{
    const QByteArray score = fourQuarterScore();
    const QByteArray early = rootClosedEarly(score, "cantoVia");
    const QByteArray doc = musicXml(declaredP1, "P1");
    const QByteArray earlyDoc = rootClosedEarly(doc, "score-partwise");
    const QByteArray tail = "<!-- written by hand -->\n<?editor done?>\n\n";
    auto zipped = [](const QByteArray& rootFile, const QByteArray& document) {
        return CvTest::zipArchive({ { "META-INF/container.xml", container(rootFile), 0, {} },
                                    { rootFile, document, 0, {} } });
    };
    const char* scoreAfter = "XML read error at line 3, column 7: Extra content at end of document.";
    const char* musicXmlAfter = "XML error at line 2 column 58: Extra content at end of document.";

    const HostileFile files[] = {
        { "early.cvcx", early, -1, scoreAfter },
        { "early.cvcz", zipped("a.cvcx", early), -1, scoreAfter },
        { "text.cvcx", score + "Flute", -1, "Extra content at end of document." },
        { "second.cvcx", score + "<cantoVia version=\"3.02\"/>", -1, "Extra content at end of document." },
        { "tail.cvcx", score + tail, 4, nullptr },
        { "tail.cvcz", zipped("a.cvcx", score + tail), 4, nullptr },
        { "early.musicxml", earlyDoc, -1, musicXmlAfter },
        { "early.mxl", zipped("a.xml", earlyDoc), -1, musicXmlAfter },
        { "tail.musicxml", doc + tail, 4, nullptr },
        { "early.capx", capxFile(QByteArray(), true), -1, "line 2, column 23: Extra content at end of document." },
        { "text.capx", capxFile("notes"), -1, "Extra content at end of document." },
        { "tail.capx", capxFile(tail), 3, nullptr },
    };
    CvTest::expectNotesOrReason(home, files, [this](const QStringList& args) { return home.run(args, 300000); });
}


// One part of one measure holding a whole note: the note's attributes, its
// pitch's content and more of the measure's attributes given, all on line 2.
QByteArray wholeNoteXml(const QString& noteAttributes, const QString& pitch, const QString& attributes = QString())
{
    return QString("<?xml version=\"1.0\"?>\n<score-partwise version=\"3.1\">%1<part id=\"P1\"><measure number=\"1\">"
                   "<attributes><divisions>1</divisions>%2</attributes><note%3><pitch>%4</pitch><duration>4</duration>"
                   "<type>whole</type></note></measure></part></score-partwise>\n")
           .arg(declaredP1, attributes, noteAttributes, pitch)
           .toUtf8();
}

QByteArray scoreOfPitch(const QString& pitch)
{
    return QString(fourQuarterScore()).replace("<pitch>60</pitch>", "<pitch>" + pitch + "</pitch>").toUtf8();
}

// The flute score with the measure's voice given, on line 7, and what its
// instrument holds first.
QByteArray scoreOfVoice(const QString& voice, const QString& instrument = QString())
{
    return QString(CvTest::scoreXml({ "Flute" }, false))
           .replace("<Rest><durationType>measure</durationType><duration>4/4</duration></Rest>", voice)
           .replace("<Instrument>", "<Instrument>" + instrument)
           .toUtf8();
}

QString noteXml(int pitch, const QString& inside = QString())
{
    return QString("<Note>%1<pitch>%2</pitch></Note>").arg(inside).arg(pitch);
}

QString chordXml(const QString& type, const QString& notes, const QString& inside = QString())
{
    return QString("<Chord><durationType>%1</durationType>%2%3</Chord>").arg(type, inside, notes);
}

QString quarters(std::initializer_list<int> pitches)
{
    QString s;
    for (int p : pitches) {
        s += chordXml("quarter", noteXml(p));
    }
    return s;
}

// A pitch, octave, transposition or dynamics beyond what a note can have is
// read into the range, or ignored, with a warning that names the element
// and its line; the rest of the note is kept.
TEST_F(HostileImports, NumbersAtTheEdgeAreClampedOrIgnoredWithTheLine)
{
    const QString c = "<step>C</step><octave>%1</octave>";
    const QString transpose = "<transpose>%1</transpose>";
    const struct {
        const char* name;
        QByteArray bytes;
        const char* message;  // the warning; none when null
        const char* holds;    // in the score written
        const char* lacks;
    } cases[] = {
        { "octavemax.musicxml", wholeNoteXml("", c.arg("2147483647")),
          "MusicXML import: line 2, column 247: invalid octave '2147483647', clamped to 9", "<pitch>120</pitch>",
          nullptr },
        { "octavemin.musicxml", wholeNoteXml("", c.arg("-2147483648")), "invalid octave '-2147483648', clamped to 0",
          "<pitch>12</pitch>", nullptr },
        // B in the highest octave is beyond the keyboard: the octave below
        { "octaveb.musicxml", wholeNoteXml("", "<step>B</step><octave>2147483647</octave>"),
          "invalid octave '2147483647', clamped to 8", "<pitch>119</pitch>", nullptr },
        { "octavelong.musicxml", wholeNoteXml("", c.arg("99999999999999")), "clamped to 9", "<pitch>120</pitch>",
          nullptr },
        // no number: the octave that puts the step nearest the default pitch, middle C
        { "octavetext.musicxml", wholeNoteXml("", c.arg("x")), "invalid octave 'x', read as 4", "<pitch>60</pitch>",
          nullptr },
        { "octavetextb.musicxml", wholeNoteXml("", "<step>B</step><octave>x</octave>"), "invalid octave 'x', read as 3",
          "<pitch>59</pitch>", nullptr },
        { "octave9.musicxml", wholeNoteXml("", c.arg("9")), nullptr, "<pitch>120</pitch>", nullptr },
        { "dynamicshuge.musicxml", wholeNoteXml(" dynamics=\"4294967296\"", c.arg("4")),
          "MusicXML import: line 2, column 221: dynamics 4294967296 out of range, the note plays at velocity 127",
          "<velocity>127</velocity>", nullptr },
        { "dynamics.musicxml", wholeNoteXml(" dynamics=\"100\"", c.arg("4")), nullptr, "<velocity>90</velocity>",
          nullptr },
        { "dynamicsneg.musicxml", wholeNoteXml(" dynamics=\"-5\"", c.arg("4")), "invalid dynamics '-5', ignored",
          "<pitch>60</pitch>", "<velocity>" },
        { "dynamicsnan.musicxml", wholeNoteXml(" dynamics=\"nan\"", c.arg("4")), "invalid dynamics 'nan', ignored",
          "<pitch>60</pitch>", "<velocity>" },
        { "transposehuge.musicxml",
          wholeNoteXml("", c.arg("4"),
                       transpose.arg("<chromatic>2147483647</chromatic><octave-change>2147483647</octave-change>")),
          "MusicXML import: line 2, column 277: transpose (chromatic 2147483647, octave-change 2147483647) out of "
          "range, ignored",
          "<pitch>60</pitch>", "<transpose" },
        { "transposeoctaves.musicxml",
          wholeNoteXml("", c.arg("4"), transpose.arg("<diatonic>0</diatonic><chromatic>0</chromatic>"
                                                     "<octave-change>11</octave-change>")),
          "transpose (diatonic 0, chromatic 0, octave-change 11) out of range, ignored", "<pitch>60</pitch>",
          "<transpose" },
        // a clarinet in B flat sounds a tone lower
        { "clarinet.musicxml",
          wholeNoteXml("", c.arg("4"), transpose.arg("<diatonic>-1</diatonic><chromatic>-2</chromatic>")), nullptr,
          "<transposeChromatic>-2</transposeChromatic>", nullptr },
        { "pitchmax.cvcx", scoreOfPitch("2147483647"),
          "line 7, column 151: Note pitch 2147483647 out of bounds, clamped to 127", "<pitch>127</pitch>", nullptr },
        { "pitchneg.cvcx", scoreOfPitch("-1"), "Note pitch -1 out of bounds, clamped to 0", "<pitch>0</pitch>",
          nullptr },
        { "pitch128.cvcx", scoreOfPitch("128"), "Note pitch 128 out of bounds, clamped to 127", "<pitch>127</pitch>",
          nullptr },
        { "pitch127.cvcx", scoreOfPitch("127"), nullptr, "<pitch>127</pitch>", nullptr },
        // a transposition wider than an interval holds is not wrapped into another
        { "transpose200.cvcx",
          scoreOfVoice(quarters({ 60, 62, 64, 65 }),
                       "<transposeDiatonic>-1</transposeDiatonic><transposeChromatic>200</transposeChromatic>"),
          "line 6, column 215: Instrument transposeChromatic 200 out of bounds, skipped",
          "<transposeDiatonic>-1</transposeDiatonic>", "<transposeChromatic>" },
        { "transpose-2.cvcx",
          scoreOfVoice(quarters({ 60, 62, 64, 65 }),
                       "<transposeDiatonic>-1</transposeDiatonic><transposeChromatic>-2</transposeChromatic>"),
          nullptr, "<transposeChromatic>-2</transposeChromatic>", nullptr },
        // a drum's line or a note's fixed line far off the staff would take
        // that many ledger lines
        { "fixedline.cvcx",
          scoreOfVoice(chordXml("whole", noteXml(60, "<fixed>1</fixed><fixedLine>100000</fixedLine>"))),
          "line 7, column 169: Note fixedLine 100000 out of bounds, clamped to 75", "<fixedLine>75</fixedLine>",
          nullptr },
        { "fixedline-8.cvcx", scoreOfVoice(chordXml("whole", noteXml(60, "<fixed>1</fixed><fixedLine>-8</fixedLine>"))),
          nullptr, "<fixedLine>-8</fixedLine>", nullptr },
        { "line.cvcx", scoreOfVoice(chordXml("whole", noteXml(60, "<line>-2147483648</line>"))),
          "Note line -2147483648 out of bounds, clamped to -75", "<pitch>60</pitch>", nullptr },
        { "drumline.cvcx",
          scoreOfVoice(chordXml("whole", noteXml(60)),
                       "<useDrumset>1</useDrumset><Drum pitch=\"60\"><head>normal</head><line>99999</line>"
                       "<voice>0</voice><name>Kick</name><stem>2</stem></Drum>"),
          "Drum line 99999 out of bounds, clamped to 75", "<line>75</line>", nullptr },
    };
    const QString written = out("x.cvcx");
    for (const auto& f : cases) {
        SCOPED_TRACE(f.name);
        ASSERT_TRUE(CvTest::writeBytes(out(f.name), f.bytes));
        QFile::remove(written);
        const AppResult r = home.run({ "-o", written, out(f.name) });
        ASSERT_TRUE(r.finished);
        EXPECT_EQ(r.exitCode, 0) << qPrintable(r.err);
        if (f.message) {
            EXPECT_TRUE(r.err.contains(f.message)) << qPrintable(r.err);
        } else {
            EXPECT_FALSE(r.err.contains("out of range") || r.err.contains("invalid")) << qPrintable(r.err);
        }
        const QByteArray score = CvTest::fileBytes(written);
        EXPECT_GT(score.count("<Note>"), 0);
        EXPECT_TRUE(score.contains(f.holds)) << score.constData();
        if (f.lacks) {
            // the velocities of the instrument's articulations are not a note's
            const QString music = QString::fromUtf8(score).remove(
                QRegularExpression("<Articulation name=[^>]*>.*?</Articulation>",
                                   QRegularExpression::DotMatchesEverythingOption));
            EXPECT_FALSE(music.contains(f.lacks)) << score.constData();
        }
    }
}

// A voice whose chords would share a place, or overlap, and lines whose
// pieces do not join: the file is refused with the line, or every chord is
// kept and the line dropped with a warning naming it.
// A 1.14 score of one 4/4 measure holding what is given, from line 7 on.
QByteArray score114(const QString& measure)
{
    return QString("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cantoVia version=\"1.14\">\n<Division>480</Division>\n"
                   "<siglist><sig tick=\"0\"><nom>4</nom><denom>4</denom></sig></siglist>\n"
                   "<Part><Staff/><Instrument><midiProgram>0</midiProgram></Instrument></Part>\n"
                   "<Staff id=\"1\"><Measure number=\"1\">\n%1</Measure></Staff>\n</cantoVia>\n")
           .arg(measure)
           .toUtf8();
}

QString chord114(const QString& type, int pitch, const QString& inside = QString())
{
    return QString("<Chord>%1%2<Note pitch=\"%3\"/></Chord>")
           .arg(type.isEmpty() ? QString() : "<durationType>" + type + "</durationType>", inside)
           .arg(pitch);
}

// Two tuplet definitions sharing their id, the triplet of eighths, then a
// quarter and a half note.
QByteArray tupletIdTwice()
{
    const QString triplet = "<Tuplet id=\"1\"><normalNotes>2</normalNotes><actualNotes>3</actualNotes>"
                            "<baseNote>%1</baseNote></Tuplet>\n";
    QString chords;
    for (int pitch : { 60, 62, 64 }) {
        chords += chord114("eighth", pitch, "<Tuplet>1</Tuplet>");
    }
    return score114(triplet.arg("quarter") + triplet.arg("eighth") + chords + chord114("quarter", 65)
                    + chord114("half", 67));
}

TEST_F(HostileImports, DamagedVoicesAndLinesLoseNoChord)
{
    const QString back = "<location><fractions>-1/4</fractions></location>";
    const QString next = "<next><location><fractions>1/4</fractions></location></next>";
    const QString prev = "<prev><location><fractions>-1/4</fractions></location></prev>";
    const QString triplet = "<Tuplet><normalNotes>2</normalNotes><actualNotes>3</actualNotes>"
                            "<baseNote>eighth</baseNote></Tuplet>";
    const struct {
        const char* name;
        QByteArray bytes;
        int notes;            // in the score written; -1: refused
        const char* message;  // on the error output
    } cases[] = {
        // a chord of no length would lie under the next one: it is given one
        { "nolength.cvcx", scoreOfVoice("<Chord>" + noteXml(60) + "</Chord>" + quarters({ 62, 64, 65 })), 4,
          "Measure 1, staff 1 repaired: a chord of no length and no value made a quarter" },
        { "measurelength.cvcx",
          scoreOfVoice(chordXml("measure", noteXml(60))), 1,
          "Measure 1, staff 1 repaired: a chord of no length given the measure's" },
        { "lengthgiven.cvcx",
          scoreOfVoice("<Chord><duration>1/4</duration>" + noteXml(60) + "</Chord>" + quarters({ 62, 64, 65 })), 4,
          nullptr },
        // a second chord at a place its voice holds goes to a free voice; a rest is dropped
        { "sameplace.cvcx", scoreOfVoice(quarters({ 60, 62 }) + back + quarters({ 64, 65 })), 4,
          "Measure 1, staff 1 repaired: a chord at a place voice 1 holds moved to voice 2" },
        { "restsameplace.cvcx",
          scoreOfVoice(quarters({ 60, 62 }) + back + "<Rest><durationType>quarter</durationType></Rest>"
                       + quarters({ 65 })),
          3, "Measure 1, staff 1 repaired: a rest at a place voice 1 holds dropped" },
        // the voice that takes it is one free over the measure: voice 2, read
        // after it, holds a whole note and stays as it is
        { "filledlater.cvcx",
          scoreOfVoice(chordXml("half", noteXml(60)) + "<location><fractions>-1/2</fractions></location>"
                       + chordXml("half", noteXml(64)) + chordXml("half", noteXml(67)) + "</voice><voice>"
                       + chordXml("whole", noteXml(48))),
          4, "Measure 1, staff 1 repaired: a chord at a place voice 1 holds moved to voice 3\n" },
        // a tick inside a chord moves it onto the one before
        { "tickback.cvcx",
          scoreOfVoice(quarters({ 60 }) + chordXml("quarter", noteXml(62), "<tick>0</tick>") + quarters({ 64, 65 })),
          4, "Measure 1, staff 1 repaired: a chord at a place voice 1 holds moved to voice 2" },
        // with every voice of the staff taken at the place, the chord is dropped
        { "novoicefree.cvcx",
          scoreOfVoice(quarters({ 60 }) + back + quarters({ 62 }) + back + quarters({ 64 }) + back + quarters({ 65 })
                       + back + quarters({ 67 })),
          4, "Measure 1, staff 1 repaired: a chord at a place voice 1 holds moved to voice 2; a chord at a place "
             "voice 1 holds moved to voice 3; a chord at a place voice 1 holds moved to voice 4; a chord at a place "
             "voice 1 holds dropped, no voice being free" },
        // a half note overlapped by the next quarter: no rest fills the end
        // of the voice over its chords
        { "overlap.cvcx", scoreOfVoice(chordXml("half", noteXml(60)) + back + quarters({ 62, 64, 65 })), 4, nullptr },
        // a triplet whose end is missing takes the chords after it, which
        // keep their places past its length
        { "opentuplet.cvcx",
          scoreOfVoice(triplet + chordXml("eighth", noteXml(60)) + chordXml("eighth", noteXml(62))
                       + chordXml("eighth", noteXml(64)) + quarters({ 65, 67, 69 })),
          6, nullptr },
        { "slurnoend.cvcx",
          scoreOfVoice(chordXml("quarter", noteXml(60), "<Spanner type=\"Slur\"><Slur/></Spanner>")
                       + quarters({ 62, 64, 65 })),
          4, "line 7: Slur whose start cannot hold it, dropped" },
        { "tienoend.cvcx",
          scoreOfVoice(chordXml("quarter", noteXml(60, "<Spanner type=\"Tie\"><Tie/></Spanner>"))
                       + quarters({ 60, 64, 65 })),
          4, "line 7: Tie whose start cannot hold it, dropped" },
        { "twoslurs.cvcx",
          scoreOfVoice(chordXml("quarter", noteXml(60), "<Spanner type=\"Slur\"><Slur/><Slur/>" + next + "</Spanner>")
                       + chordXml("quarter", noteXml(62), "<Spanner type=\"Slur\">" + prev + "</Spanner>")
                       + quarters({ 64, 65 })),
          4, "a second Slur in one Slur piece, skipped" },
        // the first definition, which no chord names, is dropped
        { "tupletidtwice.cvcx", tupletIdTwice(), 5, "line 8: a second Tuplet of id 1, the first one dropped" },
        // the rest completing the measure would take its place: it is given a length
        { "nolength114.cvcx", score114(chord114("quarter", 60) + chord114("quarter", 62) + chord114("", 64)), 3,
          "Measure 1, staff 1 repaired: a chord of no length and no value made a quarter" },
        { "sameplace114.cvcx", score114(chord114("quarter", 60) + "<tick>0</tick>" + chord114("quarter", 62)), 2,
          "Measure 1, staff 1 repaired: a chord at a place voice 1 holds moved to voice 2" },
    };
    const QString written = out("x.cvcx");
    for (const auto& f : cases) {
        SCOPED_TRACE(f.name);
        ASSERT_TRUE(CvTest::writeBytes(out(f.name), f.bytes));
        QFile::remove(written);
        const AppResult r = home.run({ "-o", written, out(f.name) });
        ASSERT_TRUE(r.finished);
        if (f.message) {
            EXPECT_TRUE(r.err.contains(f.message)) << qPrintable(r.err);
        }
        if (f.notes < 0) {
            EXPECT_EQ(r.exitCode, 1) << qPrintable(r.err);
            EXPECT_FALSE(QFile::exists(written));
            continue;
        }
        EXPECT_EQ(r.exitCode, 0) << qPrintable(r.err);
        EXPECT_EQ(CvTest::fileBytes(written).count("<Note>"), f.notes);
        // the score written opens again with the same notes
        const QString again = out("again.cvcx");
        QFile::remove(again);
        const AppResult r2 = home.run({ "-o", again, written });
        ASSERT_TRUE(r2.finished);
        EXPECT_EQ(r2.exitCode, 0) << qPrintable(r2.err);
        EXPECT_EQ(CvTest::fileBytes(again).count("<Note>"), f.notes);
    }
}

}  // namespace
