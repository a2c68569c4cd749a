// Small crafted files that ask a reader for gigabytes or minutes, each
// written here as bytes and converted by the built program in an address
// space of 3 GB: every one ends with the reader's reason and no output, or
// with a score holding the file's notes.

#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include "bench/childprocess.h"
#include "canzo/apprun.h"
#include "canzo/converter/hostilefile.h"
#include "canzo/export/svgcheck.h"
#include "canzo/scorefiles.h"
#include "import_export/capella/capwriter.h"
#include "import_export/guitarpro/gpifwriter.h"
#include "import_export/midi/smfbytes.h"
#include "import_export/musedata/musedatalines.h"
#include "libcanzo/ziparchive.h"
#include "limitedchild.h"

namespace tst_boundedimports {

using CvTest::AppHome;
using CvTest::AppResult;
using CvTest::GpifDoc;
using CvTest::HostileFile;
using CvTest::museData;
using CvTest::TrackBytes;

// A process whose address space, or another resource, is bounded before
// the program starts.
class BoundedProcess : public QProcess
{
public:
    BoundedProcess(int resource, rlim_t limit) : _resource(resource), _limit(limit) {}

protected:
    void setupChildProcess() override
    {
        const struct rlimit r { _limit, _limit };
        setrlimit(_resource, &r);
    }

private:
    int _resource;
    rlim_t _limit;
};

AppResult runBounded(const AppHome& home, const QStringList& args, int resource = RLIMIT_AS,
                     rlim_t limit = rlim_t(3) << 30)
{
    BoundedProcess p(resource, limit);
    home.start(p, args);
    AppResult r;
    // the limit only stops a runaway from stalling the suite
    r.finished = p.waitForFinished(300000);
    if (!r.finished) {
        p.kill();
        p.waitForFinished();
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// The document of a guitar track of four quarter notes in one bar; the
// DOCTYPE and the score title given.
QByteArray guitarXml(const QByteArray& doctype = QByteArray(), const QString& title = QString())
{
    GpifDoc d = GpifDoc::fourQuarters();
    d.score = "<Title>" + title + "</Title>";
    QByteArray xml = d.xml();
    return xml.insert(xml.indexOf("<GPIF>"), doctype);
}

QByteArray guitarSong(const QByteArray& doctype = QByteArray(), const QString& title = QString())
{
    return GpifDoc::zip({ { "Content/score.gpif", guitarXml(doctype, title) } });
}

// One part of one measure: the DOCTYPE, the movement title, the time
// signature, the divisions and the notes given.
QByteArray musicXml(const QByteArray& doctype, const QByteArray& title, const QString& time, int divisions,
                    const QString& notes)
{
    const QStringList beats = time.split('/');
    return "<?xml version=\"1.0\"?>\n" + doctype + "<score-partwise version=\"3.1\"><movement-title>" + title
           + "</movement-title><part-list><score-part id=\"P1\"><part-name>A</part-name></score-part></part-list>"
           + QString("<part id=\"P1\"><measure number=\"1\"><attributes><divisions>%1</divisions>"
                     "<time><beats>%2</beats><beat-type>%3</beat-type></time>"
                     "<clef><sign>G</sign><line>2</line></clef></attributes>%4</measure></part></score-partwise>\n")
             .arg(divisions).arg(beats.value(0), beats.value(1), notes).toUtf8();
}

QString xmlNote(const char* step, qint64 duration, const char* type, const QString& more = QString())
{
    return QString("<note><pitch><step>%1</step><octave>4</octave></pitch><duration>%2</duration>"
                   "<type>%3</type>%4</note>")
           .arg(step).arg(duration).arg(type, more);
}

// Measures of a single note of 64 whole notes, the longest measure read.
QString longMeasures(int count)
{
    QString measures;
    for (int i = 2; i <= count; ++i) {
        measures += QString("</measure><measure number=\"%1\">").arg(i) + xmlNote("C", 256, "whole");
    }
    return xmlNote("C", 256, "whole") + measures;
}

QByteArray fourQuarters(const QByteArray& doctype = QByteArray(), const QByteArray& title = QByteArray())
{
    QString notes;
    for (const char* step : { "C", "D", "E", "F" }) {
        notes += xmlNote(step, 1, "quarter");
    }
    return musicXml(doctype, title, "4/4", 1, notes);
}

// An entity of 50 KB referenced 20,000 times: a gigabyte of text.
QByteArray entityDoctype()
{
    return "<!DOCTYPE score-partwise [<!ENTITY e \"" + QByteArray(50000, 'x') + "\">]>\n";
}

QByteArray mxl(const QByteArray& doc)
{
    const QByteArray container = "<?xml version=\"1.0\"?><container><rootfiles><rootfile full-path=\"a.xml\"/>"
                                 "</rootfiles></container>";
    return CvTest::zipArchive({ { "META-INF/container.xml", container, 0, {} }, { "a.xml", doc, 0, {} } });
}

// Three eighths in the time of two, each lasting the given divisions.
QByteArray tripletOf(qint64 duration)
{
    QString notes;
    for (const char* step : { "C", "D", "E" }) {
        notes += xmlNote(step, duration, "eighth",
                         "<time-modification><actual-notes>3</actual-notes><normal-notes>2</normal-notes>"
                         "</time-modification>");
    }
    return musicXml(QByteArray(), QByteArray(), "2/8", 3, notes);
}

// One-note tracks, one for each count.
QByteArray midiTracks(int count)
{
    QByteArray b = CvTest::smfHeader(1, count, 480);
    for (int i = 0; i < count; ++i) {
        b += TrackBytes().note(0, 0, 48 + i % 30, 480).chunk();
    }
    return b;
}

// A Capella file of one staff of four quarter notes, of the duration given,
// its staff lines the distance given apart (in 1/100 mm).
QByteArray capellaFile(const CvTest::CapDur& duration, int lineDistance = 176)
{
    using namespace CvTest;
    QList<QByteArray> chords;
    for (int step : { 0, 1, 2, 3 }) {
        chords << capChord(duration, { { step } });
    }
    CapFileContent f;
    f.normalLineDist = lineDistance;
    f.systems = { capSystem({ capStaff(0, { capVoice(chords) }) }) };
    return capFile(f);
}

// A Capella file of one staff layout and no system.
QByteArray capellaWithoutSystems()
{
    CvTest::CapFileContent f;
    return CvTest::capFile(f);
}

// The Capella file of four quarter notes whose staff-layout count, after
// the layout font, says 0.
QByteArray capellaWithoutLayoutCount()
{
    QByteArray b = capellaFile(CvTest::CapDur());
    const QByteArray face = "Times New Roman";
    b[b.indexOf(face) + face.size()] = '\0';
    return b;
}

QByteArray capx(const QByteArray& scoreContent)
{
    const QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<score xmlns=\"http://www.capella.de/CapXML/2.0\">" + scoreContent + "</score>\n";
    return CvTest::zipArchive({ { "score.xml", xml, 0, {} } });
}

// A score container whose description declares fewer bytes than it inflates to.
QByteArray containerWithShortDescription()
{
    const QByteArray description = "<?xml version=\"1.0\"?><container><rootfiles><rootfile full-path=\"a.cvcx\"/>"
                                   "</rootfiles></container>";
    QByteArray zip = CvTest::zipArchive({ { "META-INF/container.xml", description, 0, {} },
                                          { "a.cvcx", "<cantoVia version=\"3.02\"><Score/></cantoVia>", 0, {} } });
    const char five[4] = { 5, 0, 0, 0 };
    zip.replace(22, 4, five, 4);
    zip.replace(zip.indexOf(QByteArray("PK\x01\x02", 4)) + 24, 4, five, 4);
    return zip;
}

// One part of count measures of the time signature given, each holding the
// notes given.
QByteArray musicXmlMeasures(int count, const QString& time, const QString& notes)
{
    QString measures;
    for (int i = 2; i <= count; ++i) {
        measures += QString("</measure><measure number=\"%1\">").arg(i) + notes;
    }
    return musicXml(QByteArray(), QByteArray(), time, 4, notes + measures);
}

// Each note of the pitch given lasting the whole notes given, one after
// another or each after a silence as long.
QByteArray midiLongNotes(int count, quint32 wholeNotes, bool silences)
{
    TrackBytes t;
    const quint32 length = wholeNotes * 4 * 480;
    for (int i = 0; i < count; ++i) {
        if (silences) {
            t.note(i == 0 ? 0 : length, 0, 60 + i, 480);
        } else {
            t.note(0, 0, 60 + i, length);
        }
    }
    return CvTest::smf(480, { t });
}

// In division 1, notes on all keys in turn that start together at tick 0
// and end one after another over a hundred quarters: chords of a hundred
// notes, tied on.
QByteArray midiNotesAtZero(int count)
{
    TrackBytes t;
    std::vector<std::pair<quint32, int>> ends;
    for (int i = 0; i < count; ++i) {
        const int pitch = (i * 37) % 128;
        t.noteOn(0, 0, pitch);
        ends.emplace_back(1 + quint32(i * 7919) % 111, pitch);
    }
    std::sort(ends.begin(), ends.end());
    quint32 at = 0;
    for (const auto& e : ends) {
        t.noteOff(e.first - at, 0, e.second);
        at = e.first;
    }
    return CvTest::smf(1, { t });
}

// A Capella staff of 1/128 measures holding one rest of the full measures given.
QByteArray capellaMeasureRests(int measures)
{
    using namespace CvTest;
    CapFileContent f;
    f.systems = { capSystem({ capStaff(0, { capVoice({ capRest(CapDur(), measures) }) }, 1, 8) }) };
    return capFile(f);
}

class BoundedImports : public CvTest::ConverterHome
{
};

// Files of a few kilobytes that ask the layout for hundreds of thousands of
// measures are refused before the layout; those within the limit of 10,000
// measures are read with all their notes, without a walk from the first
// measure for every measure, note or tie.
TEST_F(BoundedImports, ScoresOfMoreMeasuresThanAnyScoreNeedsAreRefused)
{
    QStringList forwards { CvTest::mdNote("C4", 1) };
    for (int i = 0; i < 8000; ++i) {
        forwards << CvTest::mdLine({ { 1, "i" }, { 6, "999" } });
    }
    forwards << CvTest::mdNote("D4", 1);
    QStringList longNotes;
    for (int i = 0; i < 2000; ++i) {
        longNotes << CvTest::mdNote("C4", 999);
    }
    const QString sixteenth = xmlNote("C", 1, "16th");
    const QString wholeRest = "<note><rest measure=\"yes\"/><duration>16</duration></note>";
    QStringList masterBars;
    for (int i = 0; i < 20000; ++i) {
        masterBars << "0";
    }
    const char* tooMany = "more measures than the limit of 10000";

    const HostileFile files[] = {
        { "forwards.md", museData(CvTest::mdPart("A", forwards, "$  K:0   Q:1   T:4/4")), -1, tooMany },
        { "longnotes.md", museData(CvTest::mdPart("A", longNotes, "$  K:0   Q:1   T:4/4")), -1, tooMany },
        { "sixteenths.mxl", mxl(musicXmlMeasures(100000, "1/16", sixteenth)), -1, tooMany },
        { "wholerests.mxl", mxl(musicXmlMeasures(40000, "4/4", wholeRest)), -1, tooMany },
        // the most measures read
        { "sixteenths.musicxml", musicXmlMeasures(10000, "1/16", sixteenth), 10000, nullptr },
        { "longnotes.mid", midiLongNotes(10, 1999, false), -1, tooMany },
        { "silences.mid", midiLongNotes(10, 1999, true), -1, tooMany },
        // a note a measure, each tied to the next
        { "notes999.mid", midiLongNotes(10, 999, false), 9990, nullptr },
        { "bars.gp", GpifDoc::zip({ { "Content/score.gpif", GpifDoc::fourQuarters(masterBars).xml() } }), -1, tooMany },
        { "atzero.mid", midiNotesAtZero(500), 1714, nullptr },
        { "measurerests.cap", capellaMeasureRests(2000000), -1, tooMany },
        // refused when read, whatever the reader let through
        { "bars.bww",
          "Bagpipe Reader:1.0\n& sharpf sharpc 4_4 " + QByteArray("LA_4 LA_4 LA_4 LA_4 ! ").repeated(12000)
              + "LA_4 !t\n",
          -1, tooMany },
    };
    CvTest::expectNotesOrReason(home, files, [this](const QStringList& args) { return runBounded(home, args); });
}

// In division 1 (a quarter a tick), one note on each of the 16 channels,
// each a staff: held together for wholeNotes, or one after the other that
// far apart in turn, or ("every") a whole note on each for each of them.
QByteArray midiChannels(quint32 wholeNotes, const char* kind)
{
    TrackBytes t;
    if (QByteArray(kind) == "held") {
        for (int ch = 0; ch < 16; ++ch) {
            t.noteOn(0, ch, 50 + ch);
        }
        for (int ch = 0; ch < 16; ++ch) {
            t.noteOff(ch ? 0 : wholeNotes * 4, ch, 50 + ch);
        }
    } else if (QByteArray(kind) == "apart") {
        for (int ch = 0; ch < 16; ++ch) {
            t.note(ch ? wholeNotes * 4 / 16 : 0, ch, 50 + ch, 1);
        }
    } else {
        for (quint32 i = 0; i < wholeNotes; ++i) {
            for (int ch = 0; ch < 16; ++ch) {
                t.noteOn(0, ch, 50 + ch);
            }
            for (int ch = 0; ch < 16; ++ch) {
                t.noteOff(ch ? 0 : 4, ch, 50 + ch);
            }
        }
    }
    return CvTest::smf(1, { t });
}

// A time signature of more beats than a score file holds refuses the file
// with the reason, as other readers do: the measure would keep 4/4 and hold
// the longer music. 128 beats are read.
TEST_F(BoundedImports, TimeSignaturesOfMoreBeatsThanAScoreHoldsAreRefused)
{
    const QString quarters = xmlNote("C", 1, "quarter").repeated(5);
    const HostileFile files[] = {
        { "129.musicxml", CvTest::fileBytes(QString(SHARED_CASES_DIR) + "/musicxml/time-129-beats.musicxml"), -1,
          "measure 1 has a time signature of 129/4, outside 1 to 128 beats of a whole note to a 128th" },
        { "sum.musicxml", musicXml("", "Sum", "100+29/8", 1, quarters), -1, "measure 1 has a time signature of 129/8" },
        { "huge.musicxml", musicXml("", "Huge", "2147483647+2147483647/4", 1, quarters), -1,
          "measure 1 has a time signature of 4294967294/4" },
        { "128.musicxml", musicXml("", "Most", "128/4", 1, quarters), 5, nullptr },
    };
    CvTest::expectNotesOrReason(home, files, [this](const QStringList& args) { return home.run(args); });
}

// Notes that make a measure last more beats of its time signature than a
// time signature holds, or longer than a measure of a score file, refuse the
// file with the reason, as such a time signature does: a 4/4 measure of one
// note of 129 quarters was filled with rests to 129 quarters, one of 257 read
// as a whole note. A measure of 128 beats is read.
TEST_F(BoundedImports, NotesMakingAMeasureOfMoreBeatsThanATimeSignatureHoldsAreRefused)
{
    const HostileFile files[] = {
        { "129.musicxml", CvTest::fileBytes(QString(SHARED_CASES_DIR) + "/musicxml/note-129-quarters.musicxml"), -1,
          "measure 1 lasts 129 beats of its time signature 4/4, more than the limit of 128" },
        { "257.musicxml", musicXml("", "", "4/4", 1, xmlNote("C", 257, "whole")), -1,
          "measure 1 lasts 257 beats of its time signature 4/4, more than the limit of 128" },
        { "eighths.musicxml", musicXml("", "", "3/8", 2, xmlNote("C", 129, "whole")), -1,
          "measure 1 lasts 129 beats of its time signature 3/8, more than the limit of 128" },
        { "wholes.musicxml", musicXml("", "", "64/1", 1, xmlNote("C", 256, "whole").repeated(2)), -1,
          "measure 1 lasts 128 whole notes, more than the limit of 64" },
        { "128.musicxml", musicXml("", "", "4/4", 1, xmlNote("C", 128, "whole")), 1, nullptr },
        { "halves.musicxml", musicXml("", "", "3/2", 1, xmlNote("C", 256, "whole")), 1, nullptr },
    };
    CvTest::expectNotesOrReason(home, files, [this](const QStringList& args) { return home.run(args); });
}

// A file of a few hundred bytes claims thousands of measures on each of its
// staves: refused when they make more staff measures than one staff may
// hold and far more than the notes.
TEST_F(BoundedImports, FewNotesOnStavesOfThousandsOfMeasuresAreRefused)
{
    const char* few = "bad midifile: 16 notes on 16 staves of ";
    const HostileFile files[] = {
        { "held.mid", midiChannels(1999, "held"), -1, few },
        { "apart.mid", midiChannels(1999, "apart"), -1, few },
        { "heldshort.mid", midiChannels(600, "held"), 16 * 600, nullptr },
        // more staff measures than one staff may hold, each with its note
        { "every.mid", midiChannels(630, "every"), 16 * 630, nullptr },
    };
    CvTest::expectNotesOrReason(home, files, [this](const QStringList& args) { return runBounded(home, args); });
}

// In E major, measures of quarter notes: the lowest key, D sharp, the
// lowest key, G sharp. The lowest key reads as B sharp two octaves below
// the lowest C, a step below any the staff keeps accidentals for.
QByteArray midiLowestKeyInE(int measures)
{
    TrackBytes t;
    t.meta(0, 0x59, QByteArray().append(char(4)).append(char(0)));
    for (int i = 0; i < measures; ++i) {
        for (int pitch : { 0, 63, 0, 68 }) {
            t.note(0, 0, pitch, 480);
        }
    }
    return CvTest::smf(480, { t });
}

// A guitar score (written an octave above its sound) of one whole note, B
// flat with its flat, sounding at the top of the keyboard: written above
// any key.
QByteArray guitarTopBFlat()
{
    QString xml = CvTest::scoreXml({ "Guitar" }, false);
    xml.insert(xml.indexOf("</Instrument>"), "<transposeDiatonic>-7</transposeDiatonic>"
                                              "<transposeChromatic>-12</transposeChromatic>");
    return xml.replace("<Rest><durationType>measure</durationType><duration>4/4</duration></Rest>",
                       "<Chord><durationType>whole</durationType><Note><Accidental><subtype>accidentalFlat</subtype>"
                       "</Accidental><pitch>118</pitch><tpc>12</tpc></Note></Chord>")
           .toUtf8();
}

// Notes a step beyond those the staff keeps accidentals for, the lowest key
// spelled B sharp and a written B flat above the keyboard, stand on the
// ledger lines beyond their staff like any far note: a page of readable
// size, and no more lines than the note is away from the staff, each a
// staff space from the next. A long file of them is read in the memory its
// measures need, not in gigabytes of ledger lines.
TEST_F(BoundedImports, NotesBeyondTheKeyboardsStepsHaveTheirLedgerLines)
{
    const struct {
        const char* name;
        QByteArray bytes;
        int farNotes;   // more than ten spaces off the staff
    } cases[] = {
        { "low.mid", midiLowestKeyInE(1), 2 },
        { "high.cvcx", guitarTopBFlat(), 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(CvTest::writeBytes(out(c.name), c.bytes));
        const AppResult r = runBounded(home, { "-o", out("page.svg"), out(c.name) });
        ASSERT_TRUE(r.finished);
        ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
        const QList<CvTest::SvgShape> shapes = CvTest::svgShapes(out("page-1.svg"));
        QList<double> lines;
        for (const CvTest::SvgShape& s : CvTest::shapesOfClass(shapes, "StaffLines")) {
            lines << s.centreY();
        }
        ASSERT_EQ(lines.size(), 5) << "one staff";
        std::sort(lines.begin(), lines.end());
        const double sp = (lines.last() - lines.first()) / 4;
        // a staff space of the style's size (1.75 mm, 24.8 units), not shrunk to fit a staff of thousands of lines
        EXPECT_GT(sp, 20.0);
        const QList<CvTest::SvgShape> ledger = CvTest::shapesOfClass(shapes, "LedgerLine");
        int farNotes = 0;
        for (const CvTest::SvgShape& note : CvTest::shapesOfClass(shapes, "Note")) {
            const double y = note.centreY();
            const bool below = y > lines.last();
            // how far from the staff's outer line, in spaces
            const double away = (below ? y - lines.last() : lines.first() - y) / sp;
            if (away < 10) {
                continue;
            }
            ++farNotes;
            // the lines across this note's head, from the staff out
            QList<double> beside;
            for (const CvTest::SvgShape& l : ledger) {
                if (l.box.left() < note.box.center().x() && l.box.right() > note.box.center().x()) {
                    beside << l.centreY();
                }
            }
            std::sort(beside.begin(), beside.end());
            if (!below) {
                std::reverse(beside.begin(), beside.end());
            }
            const int expected = int(away + 0.25);
            EXPECT_EQ(beside.size(), expected) << y;
            for (int i = 0; i < beside.size() && beside.size() == expected; ++i) {
                const double expected = below ? lines.last() + (i + 1) * sp : lines.first() - (i + 1) * sp;
                EXPECT_NEAR(beside[i], expected, 0.5) << i;
            }
        }
        EXPECT_EQ(farNotes, c.farNotes);
        QFile::remove(out("page-1.svg"));
    }

    // 600 low notes: without their lines 5,000 ledger lines each, a gigabyte
    ASSERT_TRUE(CvTest::writeBytes(out("long.mid"), midiLowestKeyInE(300)));
    const CvBench::ChildExit run = CvBench::runChildProcess(CANTOVIA_BINARY, { "-o", out("long.cvcx"), out("long.mid") },
                                                            home.environment(), out("log.txt"), 300);
    ASSERT_EQ(run.status, 0) << "signal " << run.signal << ": " << CvTest::fileBytes(out("log.txt")).constData();
    EXPECT_EQ(CvTest::fileBytes(out("long.cvcx")).count("<Note>"), 4 * 300);
    if (!CvTest::underAddressSanitizer) {
        EXPECT_LT(run.peakMegabytes, 300.0);
    }
}

// A Capella staff space of no size, or a negative one, is replaced by the
// default with a warning: the score keeps its notes and a staff space the
// layout can divide by.
TEST_F(BoundedImports, AStaffSpaceOfNoSizeKeepsTheDefault)
{
    for (const int distance : { 0, -176, 1 }) {
        SCOPED_TRACE(distance);
        const QString in = out("space.cap");
        ASSERT_TRUE(CvTest::writeBytes(in, capellaFile(CvTest::CapDur(), distance)));
        QFile::remove(out("x.cvcx"));
        const AppResult r = runBounded(home, { "-o", out("x.cvcx"), in });
        ASSERT_TRUE(r.finished);
        EXPECT_EQ(r.exitCode, 0) << qPrintable(r.err);
        EXPECT_TRUE(r.err.contains(QString("staff line distance %1 mm ignored").arg(distance / 100.0)))
            << qPrintable(r.err);
        EXPECT_FALSE(r.err.contains("Point size <= 0")) << qPrintable(r.err);
        const QByteArray written = CvTest::fileBytes(out("x.cvcx"));
        EXPECT_EQ(written.count("<Note>"), 4);
        EXPECT_FALSE(written.contains("<Spatium>0")) << written.constData();
        EXPECT_FALSE(written.contains("<Spatium>-")) << written.constData();
    }
}

TEST_F(BoundedImports, EachEndsWithItsNotesOrTheReason)
{
    QString references;
    for (int i = 0; i < 20000; ++i) {
        references += "&e;";
    }
    // an entity of entities: each reference to b is 400 of a
    QByteArray quadratic = "<!DOCTYPE GPIF [<!ENTITY a \"" + QByteArray(100, 'a') + "\"><!ENTITY b \""
                           + QByteArray("&a;").repeated(60) + "\">]>";
    const QByteArray entityDoc = fourQuarters(entityDoctype(), references.toUtf8());
    // the declarations far from the start of the document, or of the DOCTYPE
    const QByteArray commentFirst
        = fourQuarters("<!-- " + QByteArray(70000, 'x') + " -->\n" + entityDoctype(),
                       references.toUtf8());
    const QByteArray instructionFirst
        = fourQuarters("<?pad " + QByteArray(70000, 'x') + "?>\n" + entityDoctype(), references.toUtf8());
    QByteArray paddedDoctype = entityDoctype();
    paddedDoctype.insert(paddedDoctype.indexOf('['), QByteArray(5000, ' '));
    const QByteArray paddedDoc = fourQuarters(paddedDoctype, references.toUtf8());
    QByteArray paddedQuadratic = quadratic;
    paddedQuadratic.insert(paddedQuadratic.indexOf('['), QByteArray(5000, ' '));

    const QStringList fourNotes = { CvTest::mdNote("C4", 4), CvTest::mdNote("D4", 4), CvTest::mdNote("E4", 4),
                                    CvTest::mdNote("F4", 4) };
    QStringList ends;
    for (int i = 0; i < 10000; ++i) {
        ends << "/END";
    }

    CvTest::CapDur nodur;
    nodur.noDuration = true;

    const HostileFile files[] = {
        { "quadratic.gp", guitarSong(quadratic, QString("&b;").repeated(60)), -1,
          "score.gpif: the document declares entities" },
        // a guitar track's notes stand on its staff, the linked tablature and in its part
        { "plain.gp", guitarSong(), 3 * 4, nullptr },
        { "other.gp", GpifDoc::zip({ { "Content/score.gpif", "<x/>" } }), -1,
          "score.gpif: the document is <x>, not a Guitar Pro score <GPIF>" },
        { "twice.gp",
          GpifDoc::zip({ { "Content/score.gpif", "<x/>" },
                         { "Content/score.gpif", guitarXml() } }),
          -1, "2 entries Content/score.gpif in the file" },
        { "entities.musicxml", entityDoc, -1, "the entities the document declares expand to more than 1024 KiB" },
        { "entities.mxl", mxl(entityDoc), -1, "the entities the document declares expand to more than 1024 KiB" },
        // a few entities are read as before
        { "commentfirst.musicxml", commentFirst, -1,
          "the entities the document declares expand to more than 1024 KiB" },
        { "instructionfirst.mxl", mxl(instructionFirst), -1,
          "the entities the document declares expand to more than 1024 KiB" },
        { "paddeddoctype.musicxml", paddedDoc, -1, "the entities the document declares expand to more than 1024 KiB" },
        { "paddedquadratic.gp", guitarSong(paddedQuadratic, QString("&b;").repeated(60)), -1,
          "score.gpif: the document declares entities" },
        { "fewentities.musicxml", fourQuarters("<!DOCTYPE score-partwise [<!ENTITY e \"abc\">]>", "&e;&e;"), 4,
          nullptr },
        { "longtriplet.musicxml", tripletOf(2147483647), -1,
          "line 2 column 404: a duration of 2147483647 divisions, longer than 1024 whole notes" },
        { "triplet.musicxml", tripletOf(1), 3, nullptr },
        { "long38.musicxml",
          musicXml(QByteArray(), QByteArray(), "3/8", 1, xmlNote("C", 2147483647, "whole")), -1,
          "a duration of 2147483647 divisions" },
        { "longbackup.musicxml",
          musicXml(QByteArray(), QByteArray(), "4/4", 1,
                   xmlNote("C", 4, "whole") + "<backup><duration>2147483647</duration></backup>"),
          -1, "a duration of 2147483647 divisions" },
        { "longforward.musicxml",
          musicXml(QByteArray(), QByteArray(), "4/4", 1, "<forward><duration>2147483647</duration></forward>"), -1,
          "a duration of 2147483647 divisions" },
        // the finest divisions read: notes of 512 whole notes add up, a dotted quarter is read
        { "longmeasure.musicxml",
          musicXml(QByteArray(), QByteArray(), "3/8", 1 << 20, xmlNote("C", 2147483647, "whole").repeated(3)), -1,
          "a measure whose notes last more than 1024 whole notes" },
        { "longpart.musicxml", musicXml(QByteArray(), QByteArray(), "64/1", 1, longMeasures(1600)), -1,
          "a part longer than 100000 whole notes" },
        { "finestdivisions.musicxml",
          musicXml(QByteArray(), QByteArray(), "3/8", 1 << 20, xmlNote("C", 3 << 19, "quarter", "<dot/>")), 1, nullptr },
        { "silence.mid",
          CvTest::smf(480, { TrackBytes().note(0, 0, 60, 480).note(17000u * 4 * 480, 0, 62, 480) }), -1,
          "no note sounds for more than 2000 whole notes before the note at 17000 whole notes" },
        { "rests.mid", CvTest::smf(480, { TrackBytes().note(0, 0, 60, 480).note(100u * 4 * 480, 0, 62, 480) }), 2,
          nullptr },
        { "tracks.mid", midiTracks(20000), -1, "20000 tracks with notes, more than the limit of 1000" },
        { "good.cap", capellaFile(CvTest::CapDur()), 4, nullptr },
        { "noduration.cap", capellaFile(nodur), -1, "none of the 4 notes of the file could be placed" },
        { "nosystems.cap", capellaWithoutSystems(), -1, "Load failed: the file holds no systems" },
        { "nosystems.capx", capx("<systems/>"), -1, "Load failed: the file holds no systems" },
        { "layoutcount0.cap", capellaWithoutLayoutCount(), -1, "Load failed: count 97 past the end of the file" },
        { "ends.md", museData(QStringList(ends) << CvTest::mdPart("A", fourNotes)), 4, nullptr },
        { "shortdescription.cvcz", containerWithShortDescription(), -1,
          "The entry \"META-INF/container.xml\" of the compressed score file is damaged" },
        { "bomb.cvcz",
          CvTest::zipArchive({ { "META-INF/container.xml", QByteArray(), 1024, {} } }), -1,
          "The entry \"META-INF/container.xml\" of the compressed score file inflates to more than 512 MB." },
    };
    CvTest::expectNotesOrReason(home, files, [this](const QStringList& args) { return runBounded(home, args); });
}

// A Capella file with three bytes set to 0 or to 255, at each offset from
// the staff-layout count to the first staff of its system: each is refused
// with the reader's reason, or read with notes.
TEST_F(BoundedImports, DamagedCapellaFilesKeepNotesOrAreRefused)
{
    const QByteArray good = capellaFile(CvTest::CapDur());
    const QByteArray face = "Times New Roman";
    const int from = good.indexOf(face) + face.size();
    const int to = good.indexOf('V', good.indexOf('S', from));
    ASSERT_GT(to, from);
    const QString in = out("damaged.cap");
    for (int at = from; at < to; ++at) {
        for (const char value : { '\0', '\xff' }) {
            QByteArray bytes = good;
            for (int i = at; i < at + 3; ++i) {
                bytes[i] = value;
            }
            if (bytes == good) {
                continue;
            }
            SCOPED_TRACE(QString("three bytes %1 at %2").arg(int(quint8(value))).arg(at).toStdString());
            ASSERT_TRUE(CvTest::writeBytes(in, bytes));
            QFile::remove(out("x.cvcx"));
            const AppResult r = runBounded(home, { "-o", out("x.cvcx"), in });
            ASSERT_TRUE(r.finished);
            if (r.exitCode == 0) {
                EXPECT_GT(CvTest::fileBytes(out("x.cvcx")).count("<Note>"), 0) << "converted without a note";
            } else {
                EXPECT_EQ(r.exitCode, 1) << qPrintable(r.err);
                EXPECT_TRUE(r.err.contains("Load failed: ")) << qPrintable(r.err);
                EXPECT_FALSE(QFile::exists(out("x.cvcx")));
            }
        }
    }
}

// A pipe as the input, named on the command line or in a job file, is
// refused rather than waited on.
TEST_F(BoundedImports, APipeIsNoInput)
{
    const QString pipe = out("pipe.mid");
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // a MusicXML file is read while the program starts
    const QString xmlPipe = out("pipe.musicxml");
    ASSERT_EQ(mkfifo(QFile::encodeName(xmlPipe).constData(), 0600), 0);
    ASSERT_TRUE(CvTest::writeText(out("job.json"),
                                  QString("[{\"in\": \"%1\", \"out\": \"%2\"}]").arg(pipe, out("x.cvcx"))));
    ASSERT_TRUE(CvTest::writeBytes(out("pipe.json"), QByteArray()));
    QFile::remove(out("pipe.json"));
    ASSERT_EQ(mkfifo(QFile::encodeName(out("pipe.json")).constData(), 0600), 0);
    const struct {
        QStringList args;
        QString message;
    } runs[] = {
        { { "-o", out("x.cvcx"), pipe }, pipe + " is not a regular file" },
        { { "-o", out("x.cvcx"), xmlPipe }, xmlPipe + " is not a regular file" },
        { { "-j", out("job.json") }, pipe + " is not a regular file" },
        { { "-j", out("pipe.json") }, "json file <" + out("pipe.json") + "> is not a regular file" },
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(qPrintable(run.args.join(' ')));
        const AppResult r = runBounded(home, run.args);
        ASSERT_TRUE(r.finished);
        EXPECT_EQ(r.exitCode, 1) << qPrintable(r.err);
        EXPECT_TRUE(r.err.contains(run.message)) << qPrintable(r.err);
        EXPECT_FALSE(QFile::exists(out("x.cvcx")));
    }
}

// A style or MIDI import options file that cannot be read ends the run
// with the file and the reason, before any score is read.
TEST_F(BoundedImports, UnreadableSettingsFilesAreNamed)
{
    ASSERT_TRUE(CvTest::writeBytes(out("in.mid"), CvTest::smf(480, { TrackBytes().note(0, 0, 60, 480) })));
    ASSERT_TRUE(CvTest::writeBytes(out("garbage.cvcs"), "<cantoVia version=\"3.02\"><Style><x>"));
    ASSERT_TRUE(CvTest::writeBytes(out("other.cvcs"), "<html/>"));
    const struct {
        const char* option;
        QString file;
        QString message;
    } runs[] = {
        { "-S", out("missing.cvcs"), "cannot read the style file <" + out("missing.cvcs") + ">: no such file" },
        { "-S", out("garbage.cvcs"), "cannot read the style file <" + out("garbage.cvcs") + ">: line 1, column " },
        { "-S", out("other.cvcs"), "the document is <html>, not <cantoVia>" },
        { "-S", "/dev/zero", "cannot read the style file </dev/zero>: not a regular file" },
        { "-M", out("missing.xml"),
          "cannot read the MIDI import options file <" + out("missing.xml") + ">: no such file" },
        { "-M", out("garbage.cvcs"), "cannot read the MIDI import options file <" + out("garbage.cvcs") + ">: line 1" },
        { "-M", "/dev/zero", "cannot read the MIDI import options file </dev/zero>: not a regular file" },
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(qPrintable(run.option + (" " + run.file)));
        QFile::remove(out("x.cvcx"));
        const AppResult r = runBounded(home, { run.option, run.file, "-o", out("x.cvcx"), out("in.mid") });
        ASSERT_TRUE(r.finished);
        EXPECT_EQ(r.exitCode, 1) << qPrintable(r.err);
        EXPECT_TRUE(r.err.contains(run.message)) << qPrintable(r.err);
        EXPECT_FALSE(QFile::exists(out("x.cvcx")));
    }
    // without them the file converts
    const AppResult r = runBounded(home, { "-o", out("x.cvcx"), out("in.mid") });
    EXPECT_EQ(r.exitCode, 0) << qPrintable(r.err);
}

// An input or output name of a job file holding a control character reads
// and writes nothing, neither under the name cut at a NUL.
TEST_F(BoundedImports, NamesWithControlCharactersAreRefused)
{
    ASSERT_TRUE(CvTest::writeBytes(out("in.mid"), CvTest::smf(480, { TrackBytes().note(0, 0, 60, 480) })));
    for (const char* control : { "\\u0000", "\\n", "\\u001b" }) {
        SCOPED_TRACE(control);
        const struct {
            QString in;
            QString out;
            const char* message;
        } jobs[] = {
            { out("in.mid"), out("x") + control + ".cvcx", "the output name <" },
            { out("in") + control + ".mid", out("x.cvcx"), "the input name holds a control character" },
        };
        for (const auto& job : jobs) {
            ASSERT_TRUE(CvTest::writeText(out("job.json"),
                                          QString("[{\"in\": \"%1\", \"out\": \"%2\"}]").arg(job.in, job.out)));
            const AppResult r = runBounded(home, { "-j", out("job.json") });
            ASSERT_TRUE(r.finished);
            EXPECT_EQ(r.exitCode, 1) << qPrintable(r.err);
            EXPECT_TRUE(r.err.contains("holds a control character")) << qPrintable(r.err);
            EXPECT_TRUE(r.err.contains(job.message)) << qPrintable(r.err);
            EXPECT_FALSE(r.err.contains("Broken filename")) << qPrintable(r.err);
            EXPECT_FALSE(r.err.contains("success")) << qPrintable(r.err);
            EXPECT_EQ(QDir(home.path()).entryList({ "x*" }), QStringList());
        }
    }
}

// Words, length bytes of them.
QByteArray words(int length)
{
    return QByteArray("Lorem ipsum dolor sit amet ").repeated(length / 27 + 1).left(length);
}

// A score file of one measure rest with the text given in a title frame.
QByteArray scoreWithTitleFrame(const QByteArray& text)
{
    QString xml = CvTest::scoreXml({ "Flute" }, false);
    xml.insert(xml.indexOf("<Measure>"), "<VBox><height>10</height><Text><style>Title</style><text>%1</text></Text>"
                                         "</VBox>");
    return xml.toUtf8().replace("%1", text);
}

QByteArray cvcz(const QByteArray& document)
{
    const QByteArray container = "<?xml version=\"1.0\"?><container><rootfiles><rootfile full-path=\"a.cvcx\"/>"
                                 "</rootfiles></container>";
    return CvTest::zipArchive({ { "META-INF/container.xml", container, 0, {} }, { "a.cvcx", document, 0, {} } });
}

// A text of more than 1 MB in one element, which no score holds, is refused
// before the document is read or validated, with the element and the line
// of its start tag; one of 1 MB is read, laid out and written whole, and
// read again.
TEST_F(BoundedImports, TextsLongerThanAnyScoreHoldsAreRefused)
{
    const int limit = 1 << 20;
    const QByteArray longTitle = fourQuarters(QByteArray(), words(16 << 20));
    const QByteArray longFrame = scoreWithTitleFrame(words(16 << 20));
    const char* titleTooLong = "The text in \"movement-title\" at line 2 is longer than 1 MB, the limit for one text.";
    const char* frameTooLong = "The text in \"text\" at line 7 is longer than 1 MB, the limit for one text.";
    const HostileFile files[] = {
        { "longtitle.musicxml", longTitle, -1, titleTooLong },
        { "longtitle.mxl", mxl(longTitle), -1, titleTooLong },
        // split by a comment the text is as long
        { "comment.musicxml", fourQuarters(QByteArray(), words(limit) + "<!-- -->x"), -1, titleTooLong },
        { "longframe.cvcx", longFrame, -1, frameTooLong },
        { "longframe.cvcz", cvcz(longFrame), -1, frameTooLong },
        { "title.musicxml", fourQuarters(QByteArray(), words(limit)), 4, nullptr },
    };
    CvTest::expectNotesOrReason(home, files, [this](const QStringList& args) { return runBounded(home, args); });

    const struct {
        const char* name;
        QByteArray bytes;
    } accepted[] = {
        { "title.musicxml", fourQuarters(QByteArray(), words(limit)) },
        { "frame.cvcx", scoreWithTitleFrame(words(limit)) },
        { "frame.cvcz", cvcz(scoreWithTitleFrame(words(limit))) },
    };
    for (const auto& a : accepted) {
        SCOPED_TRACE(a.name);
        ASSERT_TRUE(CvTest::writeBytes(out(a.name), a.bytes));
        for (const QStringList& args : { QStringList { "-o", out("once.cvcx"), out(a.name) },
                                         QStringList { "-o", out("twice.cvcz"), out("once.cvcx") },
                                         QStringList { "-o", out("thrice.cvcx"), out("twice.cvcz") } }) {
            const AppResult r = runBounded(home, args);
            ASSERT_TRUE(r.finished);
            ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
        }
        for (const char* written : { "once.cvcx", "thrice.cvcx" }) {
            EXPECT_TRUE(CvTest::fileBytes(out(written)).contains(">" + words(limit) + "<")) << written;
        }
    }
}

// A MIDI file whose track name and lyric are a megabyte each, more than a
// score saves once their characters are escaped: the import cuts each to
// its first 64 KB, at the start of a character, and says so; the score
// saves and opens again with the cut texts.
TEST_F(BoundedImports, MidiTextsAreCutToWhatAScoreSaves)
{
    const QByteArray name = QString(600000, QChar(0xe9)).toUtf8();   // é, two bytes each
    const QByteArray lyric(1 << 20, '&');
    ASSERT_TRUE(CvTest::writeBytes(
        out("texts.mid"), CvTest::smf(480, { TrackBytes().meta(0, 0x03, name).meta(0, 0x05, lyric).note(0, 0, 60, 480) })));
    const AppResult r = runBounded(home, { "-o", out("texts.cvcz"), out("texts.mid") });
    ASSERT_TRUE(r.finished);
    ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
    EXPECT_TRUE(r.err.contains("a text of track 1 at tick 0 is 1200000 bytes long, cut to its first 65536 bytes"))
        << qPrintable(r.err);
    EXPECT_TRUE(r.err.contains("a text of track 1 at tick 0 is 1048576 bytes long, cut to its first 65536 bytes"))
        << qPrintable(r.err);
    // and its part score takes a file name a folder holds
    ASSERT_TRUE(CvTest::writeText(out("job.json"), QString("[{\"in\": \"%1\", \"out\": [\"%2\", [\"%3\", \".cvcz\"]]}]")
                                                      .arg(out("texts.cvcz"), out("again.cvcx"), out("parts/"))));
    const AppResult again = runBounded(home, { "-j", out("job.json") });
    ASSERT_TRUE(again.finished);
    ASSERT_EQ(again.exitCode, 0) << qPrintable(again.err);
    const QStringList parts = QDir(out("parts")).entryList(QDir::Files);
    ASSERT_EQ(parts.size(), 1) << qPrintable(again.err);
    EXPECT_TRUE(parts.first().startsWith("Piano,_" + QString(3, QChar(0xe9)))) << qPrintable(parts.first());
    EXPECT_LE(parts.first().toUtf8().size(), 105) << qPrintable(parts.first());
    const QString written = QString::fromUtf8(CvTest::fileBytes(out("again.cvcx")));
    // the part is named by its instrument and the track
    EXPECT_TRUE(written.contains("<trackName>Piano, " + QString(32768, QChar(0xe9)) + "</trackName>"))
        << "the track name cut between two characters";
    EXPECT_FALSE(written.contains(QString(32769, QChar(0xe9))));
    EXPECT_TRUE(written.contains("<text>" + QString("&amp;").repeated(65536) + "</text>")) << "the lyric cut";
}

// A score of 60 parts of 3,000 measures of rests, an orchestral template's
// length: its document compresses far more than other texts, and it saves
// and opens again whole.
TEST_F(BoundedImports, LongScoresOfRestsSaveAndOpenAgain)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"3.1\"><part-list>";
    const int parts = 60;
    const int measures = 3000;
    for (int p = 1; p <= parts; ++p) {
        xml += QString("<score-part id=\"P%1\"><part-name>Part %1</part-name></score-part>").arg(p).toUtf8();
    }
    xml += "</part-list>";
    for (int p = 1; p <= parts; ++p) {
        xml += QString("<part id=\"P%1\">").arg(p).toUtf8();
        for (int m = 1; m <= measures; ++m) {
            xml += QString("<measure number=\"%1\">").arg(m).toUtf8();
            if (m == 1) {
                xml += "<attributes><divisions>1</divisions><time><beats>4</beats><beat-type>4</beat-type></time>"
                       "<clef><sign>G</sign><line>2</line></clef></attributes>";
            }
            xml += "<note><rest measure=\"yes\"/><duration>4</duration><voice>1</voice></note></measure>\n";
        }
        xml += "</part>";
    }
    xml += "</score-partwise>\n";
    ASSERT_TRUE(CvTest::writeBytes(out("rests.musicxml"), xml));
    for (const QStringList& args : { QStringList { "-o", out("rests.cvcz"), out("rests.musicxml") },
                                     QStringList { "-o", out("again.cvcz"), out("rests.cvcz") },
                                     QStringList { "-o", out("rests.cvcx"), out("again.cvcz") } }) {
        SCOPED_TRACE(qPrintable(args.join(' ')));
        const AppResult r = runBounded(home, args);
        ASSERT_TRUE(r.finished);
        ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
    }
    const QByteArray document = CvTest::fileBytes(out("rests.cvcx"));
    EXPECT_EQ(document.count("<Measure>") + document.count("<Measure "), parts * measures);
    EXPECT_GT(document.size(), 128 * QFileInfo(out("again.cvcz")).size()) << "a document compressed as well as this";
}

// A score container of the description naming the root file and the
// pictures given, and the entries.
QByteArray container(const QString& root, const QStringList& pictures, const QList<CvTest::ZipEntry>& entries)
{
    QString files = QString("<rootfile full-path=\"%1\"/>").arg(root);
    for (const QString& p : pictures) {
        files += "<file>" + p + "</file>";
    }
    const QByteArray description = "<?xml version=\"1.0\"?><container><rootfiles>" + files.toUtf8()
                                   + "</rootfiles></container>";
    return CvTest::zipArchive(QList<CvTest::ZipEntry> { { "META-INF/container.xml", description, 0, {} } } + entries);
}

// Files of one or a few megabytes whose score document inflates to hundreds
// of megabytes, or their pictures to a gigabyte, all within the bounds of
// any entry, are refused by what the entry holds before it is inflated; a
// document within its bound is refused only for what it is.
TEST_F(BoundedImports, ContainerEntriesAreBoundedByWhatTheyHold)
{
    using CvTest::ZipEntry;
    const QByteArray text380 = CvTest::sparseTextBlock(2048);
    const QByteArray text58 = CvTest::sparseTextBlock(128);
    const QList<ZipEntry> ninePictures = {
        { "Pictures/1.png", {}, 30, text58 }, { "Pictures/2.png", {}, 30, text58 },
        { "Pictures/3.png", {}, 30, text58 }, { "Pictures/4.png", {}, 30, text58 },
        { "Pictures/5.png", {}, 30, text58 }, { "Pictures/6.png", {}, 30, text58 },
        { "Pictures/7.png", {}, 30, text58 }, { "Pictures/8.png", {}, 30, text58 },
        { "Pictures/9.png", {}, 30, text58 },
    };
    QStringList ninePaths;
    for (const ZipEntry& e : ninePictures) {
        ninePaths << e.name;
    }
    const QByteArray fourNotes = scoreWithTitleFrame("Title");
    const HostileFile files[] = {
        { "document.cvcz", container("a.cvcx", {}, { { "a.cvcx", {}, 500, text380 } }), -1,
          "The score document \"a.cvcx\" of the compressed score file inflates to more than 128 MB." },
        // within its bound a document is read however well it compresses, and refused for what it holds
        { "compressed.cvcz", container("a.cvcx", {}, { { "a.cvcx", {}, 100, text380 } }), -1,
          "XML read error at line 1, column 1: Start tag expected." },
        { "document.mxl", container("a.xml", {}, { { "a.xml", {}, 500, text380 } }), -1,
          "The score document \"a.xml\" of the compressed MusicXML file inflates to more than 128 MB." },
        { "score.gp", CvTest::zipArchive({ { "Content/score.gpif", {}, 60, text380 } }), -1,
          "score.gpif: line 1, column 1: error occurred while parsing element" },
        { "pictures.cvcz",
          container("a.cvcx", { "Pictures/1.png", "Pictures/2.png" },
                    { { "Pictures/1.png", {}, 490, text380 }, { "Pictures/2.png", {}, 490, text380 },
                      { "a.cvcx", fourNotes, 0, {} } }),
          -1, "The picture \"Pictures/1.png\" of the compressed score file is compressed more than 16 times." },
        { "ninepictures.cvcz",
          container("a.cvcx", ninePaths, ninePictures + QList<ZipEntry> { { "a.cvcx", fourNotes, 0, {} } }), -1,
          "The pictures of the compressed score file inflate to more than 256 MB in all, passed at "
          "\"Pictures/9.png\"." },
    };
    for (const HostileFile& f : files) {
        EXPECT_LT(f.bytes.size(), 8 << 20) << f.name;
    }
    CvTest::expectNotesOrReason(home, files, [this](const QStringList& args) { return runBounded(home, args); });
}

// A score container within every bound whose pictures and recording take
// 766 MB, read with 480 MB for the program's data, in which a score of one
// measure is read: the job ends with the file and "out of memory" and
// writes nothing, run alone or from a job file. The file is read in 512 to
// 576 MB, a little more with more threads, so the bound leaves room on any
// number of cores.
TEST_F(BoundedImports, RunningOutOfMemoryEndsTheJobWithAMessage)
{
    using CvTest::ZipEntry;
    const QByteArray text380 = CvTest::sparseTextBlock(2048);
    QByteArray document = scoreWithTitleFrame("Title");
    document.insert(document.indexOf("<Division>"), "<Audio><path>audio.ogg</path></Audio>");
    QList<ZipEntry> entries;
    QStringList pictures;
    for (int i = 1; i <= 8; ++i) {
        pictures << QString("Pictures/%1.png").arg(i);
        entries.append({ pictures.last(), {}, 32, text380 });
    }
    entries.append({ "a.cvcx", document, 0, {} });
    entries.append({ "audio.ogg", {}, 510, text380 });
    const QString in = out("large.cvcz");
    ASSERT_TRUE(CvTest::writeBytes(in, container("a.cvcx", pictures, entries)));
    ASSERT_TRUE(CvTest::writeText(out("job.json"), QString("[{\"in\": \"%1\", \"out\": \"%2\"}]").arg(in, out("x.cvcz"))));
    const rlim_t limit = rlim_t(480) << 20;
    ASSERT_TRUE(CvTest::writeBytes(out("small.cvcx"), document));
    const AppResult small = runBounded(home, { "-o", out("small.mid"), out("small.cvcx") }, RLIMIT_DATA, limit);
    ASSERT_TRUE(small.finished);
    ASSERT_EQ(small.exitCode, 0) << qPrintable(small.err);

    for (const QStringList& args : { QStringList { "-o", out("x.cvcz"), in }, QStringList { "-j", out("job.json") } }) {
        SCOPED_TRACE(qPrintable(args.join(' ')));
        const AppResult r = runBounded(home, args, RLIMIT_DATA, limit);
        ASSERT_TRUE(r.finished);
        EXPECT_EQ(r.exitCode, 1) << qPrintable(r.err);
        EXPECT_TRUE(r.err.contains("cannot convert <" + in + ">: out of memory")) << qPrintable(r.err);
        EXPECT_FALSE(r.err.contains("success")) << qPrintable(r.err);
        EXPECT_EQ(QDir(home.path()).entryList({ "x*" }, QDir::Files | QDir::Hidden), QStringList());
    }
    // without the bound the same file is read
    const AppResult r = home.run({ "-o", out("x.mid"), in }, 120000);
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 0) << qPrintable(r.err);
}

// On the offscreen platform with a display named, as in a desktop session
// or this suite, a conversion makes no GL context: a page written in an
// address space of 768 MB, as without a display. With one it loaded the GL
// driver and, drawing in software, a thread for every core: more than a
// gigabyte, and a 100,000-measure file then ended "out of memory" now and
// then within the 3 GB of the test above.
TEST_F(BoundedImports, ConversionsOnADisplayLoadNoGlDriver)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        GTEST_SKIP() << "no display to name";
    }
    ASSERT_TRUE(CvTest::writeBytes(out("in.musicxml"), fourQuarters()));
    const AppResult r = runBounded(home, { "-o", out("page.pdf"), out("in.musicxml") }, RLIMIT_AS, rlim_t(768) << 20);
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 0) << qPrintable(r.err);
    EXPECT_TRUE(CvTest::readBytes(out("page.pdf")).startsWith("%PDF")) << qPrintable(r.err);
}

// Formats nested 40,000 deep in a text, a file of a few kilobytes, are read
// without a call per level: the score opens, is written and opens again
// with its text.
TEST_F(BoundedImports, DeeplyNestedTextFormatsAreRead)
{
    for (const char* tag : { "b", "i" }) {
        SCOPED_TRACE(tag);
        const QByteArray open = QByteArray("<") + tag + ">";
        const QByteArray close = QByteArray("</") + tag + ">";
        const QByteArray frame = scoreWithTitleFrame(open.repeated(40000) + "Deep" + close.repeated(40000));
        for (const auto& in : { std::make_pair("nested.cvcx", frame), std::make_pair("nested.cvcz", cvcz(frame)) }) {
            SCOPED_TRACE(in.first);
            ASSERT_TRUE(CvTest::writeBytes(out(in.first), in.second));
            for (const QStringList& args : { QStringList { "-o", out("once.cvcz"), out(in.first) },
                                             QStringList { "-o", out("twice.cvcx"), out("once.cvcz") } }) {
                const AppResult r = runBounded(home, args);
                ASSERT_TRUE(r.finished);
                ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
            }
            EXPECT_TRUE(CvTest::fileBytes(out("twice.cvcx")).contains(open + "Deep" + close));
        }
    }
}

// A title of 200 KB is one line thousands of pages wide, a text of 20,000
// lines is hundreds of pages tall, a chord symbol of 95 KB runs from its
// note far past the page: the page as SVG holds the glyphs on the page,
// across it and little beyond, not a path for every letter.
TEST_F(BoundedImports, TextsFarLargerThanThePageAreDrawnWhereTheyAreOnIt)
{
    enum class Kind { Wide, Tall, Chord };
    const struct {
        const char* name;
        QByteArray bytes;
        Kind kind;
    } cases[] = {
        { "wide.musicxml", fourQuarters(QByteArray(), words(200000)), Kind::Wide },
        { "tall.cvcx", scoreWithTitleFrame(QByteArray("Lorem ipsum\n").repeated(20000)), Kind::Tall },
        { "chord.musicxml", CvTest::fileBytes(QDir(CANTOVIA_HOSTILE_DIR).filePath("chord-text-long.musicxml")),
          Kind::Chord },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(CvTest::writeBytes(out(c.name), c.bytes));
        QFile::remove(out("page-1.svg"));
        const AppResult r = runBounded(home, { "-o", out("page.svg"), out(c.name) });
        ASSERT_TRUE(r.finished);
        ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
        const QString page = out("page-1.svg");
        ASSERT_LT(QFileInfo(page).size(), 2 << 20) << "a page of a few notes and a page of text";
        const QRegularExpressionMatch box = QRegularExpression("viewBox=\"0 0 ([0-9.]+) ([0-9.]+)\"")
                                            .match(QString::fromUtf8(CvTest::fileBytes(page).left(1000)));
        ASSERT_TRUE(box.hasMatch());
        const double width = box.captured(1).toDouble();
        const double height = box.captured(2).toDouble();
        QRectF ink;
        for (const CvTest::SvgShape& s :
             CvTest::shapesOfClass(CvTest::svgShapes(page), c.kind == Kind::Chord ? "Harmony" : "Text")) {
            ink |= s.box;
        }
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_GT(ink.left(), -0.5 * width);
        EXPECT_LT(ink.right(), 1.5 * width);
        EXPECT_LT(ink.top(), 0.2 * height) << "from the top of the page";
        EXPECT_LT(ink.bottom(), 1.5 * height);
        if (c.kind == Kind::Wide) {
            EXPECT_LT(ink.left(), 0.05 * width);
            EXPECT_GT(ink.right(), 0.95 * width);
            EXPECT_LT(ink.bottom(), 0.2 * height);
        } else if (c.kind == Kind::Tall) {
            EXPECT_GT(ink.bottom(), 0.9 * height) << "to its bottom";
        } else {
            EXPECT_GT(ink.right(), 0.95 * width) << "to the page's edge";
        }
    }
}

// A score of 2,000 parts gets staves as small as a score file holds, not
// smaller: its score file opens again without a word and at that size.
TEST_F(BoundedImports, TheStaffSizeOfManyPartsIsOneAScoreFileHolds)
{
    QString list;
    QString parts;
    for (int i = 0; i < 2000; ++i) {
        list += QString("<score-part id=\"P%1\"><part-name>P%1</part-name></score-part>").arg(i);
        parts += QString("<part id=\"P%1\"><measure number=\"1\"><attributes><divisions>1</divisions><time><beats>4"
                         "</beats><beat-type>4</beat-type></time></attributes>%2</measure></part>")
                 .arg(i).arg(xmlNote("C", 4, "whole"));
    }
    ASSERT_TRUE(CvTest::writeText(out("many.musicxml"), "<?xml version=\"1.0\"?>\n<score-partwise version=\"3.1\">"
                                                        "<part-list>" + list + "</part-list>" + parts + "</score-partwise>\n"));
    const AppResult once = runBounded(home, { "-o", out("many.cvcx"), out("many.musicxml") });
    ASSERT_TRUE(once.finished);
    ASSERT_EQ(once.exitCode, 0) << qPrintable(once.err);
    const QRegularExpression spatium("<Spatium>([0-9.e-]+)</Spatium>");
    const QRegularExpressionMatch written = spatium.match(QString::fromUtf8(CvTest::fileBytes(out("many.cvcx"))));
    ASSERT_TRUE(written.hasMatch());
    EXPECT_GE(written.captured(1).toDouble(), 0.1);
    const AppResult again = runBounded(home, { "-o", out("again.cvcx"), out("many.cvcx") });
    ASSERT_TRUE(again.finished);
    ASSERT_EQ(again.exitCode, 0) << qPrintable(again.err);
    EXPECT_FALSE(again.err.contains("out of bounds")) << qPrintable(again.err);
    EXPECT_EQ(spatium.match(QString::fromUtf8(CvTest::fileBytes(out("again.cvcx")))).captured(1), written.captured(1));
}

}  // namespace tst_boundedimports
