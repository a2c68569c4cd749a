// The converter of the real program: outputs chosen by suffix, messages on
// standard error, exit statuses.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>

#include <sched.h>
#include <sys/stat.h>

#include <QDir>
#include <QDomDocument>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>

#include "canzo/apprun.h"
#include "converter/batch.h"
#include "marks/bracketitem.h"
#include "notes/chord.h"
#include "model/excerpt.h"
#include "text/harmony.h"
#include "file/cvzipreader.h"
#include "file/cvzipwriter.h"
#include "import_export/bb/bbbytes.h"
#include "import_export/capella/capwriter.h"
#include "import_export/guitarpro/gpbytes.h"
#include "import_export/guitarpro/gpifwriter.h"
#include "import_export/musedata/musedatalines.h"
#include "libcanzo/ziparchive.h"
#include "text/lyrics.h"
#include "text/marker.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "notes/note.h"
#include "canzo/pagescores.h"
#include "model/part.h"
#include "canzo/scorefiles.h"
#include "model/segment.h"
#include "spanners/spanner.h"
#include "spanners/tie.h"
#include "model/staff.h"
#include "style/stafftype.h"
#include "maps/tempomap.h"
#include "canzo/export/svgcheck.h"
#include "bench/musicxmlscores.h"

namespace tst_converter {

using CvTest::AppHome;
using CvTest::AppResult;

class Converter : public ::testing::Test
{
protected:
    void SetUp() override
    {
        input = home.path("in.cvcx");
        ASSERT_TRUE(CvTest::writeText(input, CvTest::scoreXml({ "Flute" }, false)));
    }
    QString out(const QString& name) const { return home.path(name); }

    AppHome home;
    QString input;
};

TEST_F(Converter, ScoreFileWrittenReadsBackByteForByte)
{
    const AppResult r = home.run({ "-t", "-o", out("a.cvcx"), input });
    EXPECT_EQ(r.exitCode, 0) << qPrintable(r.err);
    EXPECT_EQ(r.err, QString("convert <%1>...\n\tto <%2>\n... success!\n").arg(input, out("a.cvcx")));
    EXPECT_TRUE(r.out.isEmpty());

    // the written file converts again to the same bytes, also through the container
    ASSERT_EQ(home.run({ "-t", "-o", out("b.cvcx"), out("a.cvcx") }).exitCode, 0);
    ASSERT_EQ(home.run({ "-t", "-o", out("c.cvcz"), out("b.cvcx") }).exitCode, 0);
    ASSERT_EQ(home.run({ "-t", "-o", out("d.cvcx"), out("c.cvcz") }).exitCode, 0);
    const QByteArray a = CvTest::readBytes(out("a.cvcx"));
    EXPECT_TRUE(a.contains("<trackName>Flute</trackName>"));
    EXPECT_EQ(CvTest::readBytes(out("b.cvcx")), a);
    EXPECT_EQ(CvTest::readBytes(out("d.cvcx")), a);
    EXPECT_TRUE(CvTest::readBytes(out("c.cvcz")).startsWith("PK"));
}

TEST_F(Converter, SanityReport)
{
    const AppResult r = home.run({ "-o", out("a.mlog"), input });
    EXPECT_EQ(r.exitCode, 0) << qPrintable(r.err);
    EXPECT_EQ(CvTest::readBytes(out("a.mlog")), "{\"result\":0}");
}

// Shared Guitar Pro files with bars their beats leave short of a tuplet's
// share, or that another track's beats lengthen, fill every bar exactly.
TEST_F(Converter, GuitarProFilesWithTupletBarsPassTheSanityReport)
{
    const QDir corpus(GUITARPRO_CORPUS_DIR);
    for (const char* name : { "guitarpro5/effects.gp5", "guitarpro5/canon.gp5", "guitarpro4/effects.gp4",
                              "guitarpro3/effects.gp3", "guitarpro7/effects.gp", "guitarpro8/canon-audio-track.gp" }) {
        if (!corpus.exists(name)) {
            GTEST_SKIP() << "no " << name << " in " << qPrintable(corpus.path());
        }
        const QString report = out(QString(name).replace('/', '_') + ".mlog");
        const AppResult r = home.run({ "-o", report, corpus.filePath(name) });
        EXPECT_EQ(r.exitCode, 0) << name << qPrintable(r.err);
        EXPECT_EQ(CvTest::readBytes(report), "{\"result\":0}") << name;
    }
}

// A Guitar Pro file of bends in chords, written as a score with its part
// scores, opens again with them laid out: the amounts of the bends of
// a chord's notes keep clear of each other without end.
TEST_F(Converter, ScoreOfChordBendsOpensAgain)
{
    const QDir corpus(GUITARPRO_CORPUS_DIR);
    const char* name = "guitarpro7/bends-advanced.gp";
    if (!corpus.exists(name)) {
        GTEST_SKIP() << "no " << name << " in " << qPrintable(corpus.path());
    }
    for (const char* written : { "bends.cvcz", "bends.cvcx" }) {
        SCOPED_TRACE(written);
        const AppResult r = home.run({ "-o", out(written), corpus.filePath(name) });
        ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
        ASSERT_TRUE(CvTest::readBytes(out(written)).size() > 0);
        const AppResult again = home.run({ "-o", out("again.cvcx"), out(written) });
        ASSERT_TRUE(again.finished) << "opening the written file never ended";
        EXPECT_EQ(again.exitCode, 0) << qPrintable(again.err);
        // the part scores are kept, and laid out again when the copy opens
        const QByteArray copy = CvTest::readBytes(out("again.cvcx"));
        EXPECT_EQ(copy.count("<Score>"), 2) << "the part score is kept";
    }
}

// A song of twelve bars of quarters, the second of each a high note bent in
// ten steps, every step with its amount ("full", "1/2", "1 1/2", "1 1/4",
// "1 3/4", ...), the others low notes its curve passes over: the bend runs
// on past the end of its bar.
QByteArray longBendsSong()
{
    static const int pitches[] = { 0, 100, 50, 150, 125, 175, 125, 175, 125, 175, 150 };
    CvTest::GpOut bend;
    bend.byte(1).int32(150).int32(int(std::size(pitches)));
    for (size_t i = 0; i < std::size(pitches); ++i) {
        bend.int32(int(i) * 6).int32(pitches[i]).byte(0);
    }
    CvTest::GpSong song;
    song.version = "FICHIER GUITAR PRO v5.00";
    song.tracks = { CvTest::GpTrack() };
    for (int bar = 0; bar < 12; ++bar) {
        std::vector<CvTest::GpBeat> beats;
        for (int i = 0; i < 4; ++i) {
            beats.push_back(CvTest::noteBeat(5, CvTest::fretNote(i), 0));
        }
        beats[1] = CvTest::noteBeat(0, CvTest::effectNote(12, 0x01, 0, bend.bytes), 0);
        song.addBar({ beats });
    }
    return song.encode();
}

// Bends of many steps near the end of their lines, the score and its part
// scores written as SVG pages by a job: every shape of a bend ends left of
// where the staff lines end, the amounts all printed; a second run writes
// the same pages byte for byte.
TEST_F(Converter, LongBendsEndInsideTheRightMargin)
{
    ASSERT_TRUE(CvTest::writeBytes(out("bends.gp5"), longBendsSong()));
    const QDir corpus(GUITARPRO_CORPUS_DIR);
    const struct {
        QString in;
        QString pages;   // the pages read back: their names start so
        int amounts;     // on the score's pages, or -1 unchecked
    } inputs[] = { { out("bends.gp5"), "", 12 * 10 },
                   { corpus.filePath("guitarpro5/canon.gp5"), "parts/Harmonizer-", -1 } };
    for (const auto& c : inputs) {
        SCOPED_TRACE(qPrintable(c.in));
        if (!QFile::exists(c.in)) {
            ADD_FAILURE() << "missing";
            continue;
        }
        QMap<QString, QByteArray> runs[2];
        for (int run = 0; run < 2; ++run) {
            const QString dir = out(QString("run%1").arg(run));
            ASSERT_TRUE(QDir().mkpath(dir));
            ASSERT_TRUE(CvTest::writeText(out("job.json"), QString("[{\"in\": \"%1\", \"out\": [\"%2/score.svg\", "
                                                                   "[\"%2/parts/\", \".svg\"]]}]")
                                                               .arg(c.in, dir)));
            const AppResult r = home.run({ "-j", out("job.json") });
            ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
            for (QDirIterator i(dir, { "*.svg" }, QDir::Files, QDirIterator::Subdirectories); i.hasNext();) {
                const QString page = i.next();
                runs[run].insert(QDir(dir).relativeFilePath(page), CvTest::readBytes(page));
            }
        }
        EXPECT_EQ(runs[0].keys(), runs[1].keys());
        int amounts = 0;
        int bendPages = 0;
        QStringList past;   // the bends' shapes right of the margin
        for (auto page = runs[0].cbegin(); page != runs[0].cend(); ++page) {
            EXPECT_TRUE(page.value() == runs[1].value(page.key())) << qPrintable(page.key()) << " differs";
            if (!page.key().startsWith(c.pages)) {
                continue;
            }
            const QList<CvTest::SvgShape> shapes = CvTest::svgShapes(out("run0/" + page.key()));
            // the right margin and the staff space, from the staff lines
            double right = 0.0;
            QList<double> ys;
            for (const CvTest::SvgShape& l : CvTest::shapesOfClass(shapes, "StaffLines")) {
                right = std::max(right, l.box.right());
                ys.append(l.box.center().y());
            }
            std::sort(ys.begin(), ys.end());
            double sp = 1e9;
            for (int i = 1; i < ys.size(); ++i) {
                if (ys[i] - ys[i - 1] > 1.0) {
                    sp = std::min(sp, ys[i] - ys[i - 1]);
                }
            }
            const QList<CvTest::SvgShape> bend = CvTest::shapesOfClass(shapes, "Bend");
            bendPages += !bend.isEmpty();
            for (const CvTest::SvgShape& b : bend) {
                if (b.box.right() > right + 0.1 * sp) {
                    past << QString("%1: x %2..%3 y %4, the staff lines end at %5")
                                .arg(page.key()).arg(b.box.left()).arg(b.box.right()).arg(b.box.top()).arg(right);
                }
            }
            if (page.key().startsWith("score")) {
                amounts += CvTest::shapesWhere(bend, [](const CvTest::SvgShape& s) {
                    return s.filled && !s.stroked && s.points.size() > 4;
                }).size();
            }
        }
        EXPECT_TRUE(past.isEmpty()) << past.size() << " shapes of bends past the margin, first ones:\n"
                                    << qPrintable(past.mid(0, 6).join("\n"));
        EXPECT_GT(bendPages, 1);
        if (c.amounts >= 0) {
            EXPECT_EQ(amounts, c.amounts);
        }
    }
}

TEST_F(Converter, UnknownSuffixesFail)
{
    const struct {
        const char* name;
        const char* message;   // standard error holds this after "\tto <...>"
    } cases[] = {
        { "out.PDF", "Unknown file type!\n" },
        { "out.cvc", "Unknown file type!\n" },
    };
    for (const auto& c : cases) {
        const AppResult r = home.run({ "-o", out(c.name), input });
        EXPECT_EQ(r.exitCode, 1) << c.name;
        const QString head = QString("convert <%1>...\n\tto <%2>\n").arg(input, out(c.name));
        EXPECT_TRUE(r.err.startsWith(head)) << c.name << ": " << qPrintable(r.err);
        EXPECT_TRUE(r.err.mid(head.size()).contains(c.message)) << c.name << ": " << qPrintable(r.err);
        EXPECT_TRUE(r.err.endsWith("... failed!\n")) << c.name;
        EXPECT_FALSE(QFile::exists(out(c.name))) << c.name;
    }
}

TEST_F(Converter, MusicXmlPlainAndCompressed)
{
    for (const char* name : { "out.xml", "out.musicxml" }) {
        const AppResult r = home.run({ "-o", out(name), input });
        EXPECT_EQ(r.exitCode, 0) << name << qPrintable(r.err);
        EXPECT_TRUE(r.err.endsWith("... success!\n")) << qPrintable(r.err);
        EXPECT_TRUE(CvTest::readBytes(out(name)).contains("\n<score-partwise version=\"3.1\">\n")) << name;
    }
    const AppResult r = home.run({ "-o", out("out.mxl"), input });
    EXPECT_EQ(r.exitCode, 0) << qPrintable(r.err);
    Cv::CvZipReader zip(out("out.mxl"));
    EXPECT_TRUE(zip.fileData("META-INF/container.xml").contains("<rootfile full-path=\"out.xml\">"));
    EXPECT_EQ(zip.fileData("out.xml"), CvTest::readBytes(out("out.xml")));
}

// MusicXML files convert to score files whose parts and instruments read
// back; a broken container fails with the reader's answer.
TEST_F(Converter, MusicXmlInputsConvert)
{
    const QByteArray doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"3.1\">\n"
                           "<movement-title>Duet</movement-title>\n<part-list>\n"
                           "<part-group type=\"start\" number=\"1\"><group-symbol>bracket</group-symbol></part-group>\n"
                           "<score-part id=\"P1\"><part-name>Flute</part-name></score-part>\n"
                           "<score-part id=\"P2\"><part-name>Oboe</part-name></score-part>\n"
                           "<part-group type=\"stop\" number=\"1\"/>\n</part-list>\n"
                           "<part id=\"P1\"><measure number=\"1\"/></part>\n<part id=\"P2\"><measure number=\"1\"/></part>\n"
                           "</score-partwise>\n";
    ASSERT_TRUE(CvTest::writeBytes(out("in.xml"), doc));
    ASSERT_TRUE(CvTest::writeBytes(out("in.musicxml"), doc));
    const QByteArray container = "<container><rootfiles><rootfile full-path=\"in.xml\"/></rootfiles></container>";
    ASSERT_TRUE(CvTest::writeBytes(out("in.mxl"), CvTest::zipArchive({ { "META-INF/container.xml", container, 0, {} },
                                                                        { "in.xml", doc, 0, {} } })));
    for (const char* in : { "in.xml", "in.musicxml", "in.mxl" }) {
        const QString target = out(QString(in).replace('.', '_') + ".cvcx");
        const AppResult r = home.run({ "-o", target, out(in) });
        EXPECT_EQ(r.exitCode, 0) << in << qPrintable(r.err);
        EXPECT_TRUE(r.err.endsWith("... success!\n")) << qPrintable(r.err);
        Cv::MasterScore score;
        ASSERT_EQ(score.loadCvc(target, false), Cv::ScoreFileError::NoError) << in;
        ASSERT_EQ(score.parts().size(), 2) << in;
        EXPECT_EQ(score.parts().at(0)->id(), "P1");
        EXPECT_EQ(score.parts().at(1)->id(), "P2");
        EXPECT_NE(score.parts().at(1)->instrument(), nullptr);
        EXPECT_EQ(score.staff(0)->bracketType(0), Cv::BracketType::NORMAL) << in;
        EXPECT_EQ(score.staff(0)->bracketSpan(0), 2) << in;
        EXPECT_EQ(score.metaTag("movementTitle"), "Duet");
        EXPECT_EQ(score.metaTag("originalFormat"), QString(in).section('.', 1));
    }

    ASSERT_TRUE(CvTest::writeText(out("broken.mxl"), "PK not a zip"));
    const AppResult r = home.run({ "-o", out("x.cvcx"), out("broken.mxl") });
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QString("Cannot read file %1:\nbad format").arg(out("broken.mxl")))) << qPrintable(r.err);
    EXPECT_FALSE(QFile::exists(out("x.cvcx")));
}

// A two-part file with a pickup, 3/4 beside 6/8, a system break and a title
// credit: the measures and the break read back, the PDF shows the title.
TEST_F(Converter, MusicXmlMeasuresAndTitle)
{
    const auto quarters = [](int n, const char* type = "quarter", int each = 1) {
        QString notes;
        for (int i = 0; i < n; ++i) {
            notes += QString("<note><pitch><step>C</step><octave>4</octave></pitch><duration>%1</duration>"
                             "<type>%2</type></note>").arg(each).arg(type);
        }
        return notes;
    };
    const QString attributes = "<attributes><divisions>2</divisions><time><beats>%1</beats><beat-type>%2</beat-type></time>"
                               "</attributes>";
    const QByteArray doc = ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"3.1\">\n"
                            "<defaults><page-layout><page-height>1600</page-height><page-width>1200</page-width></page-layout>"
                            "</defaults>\n<credit page=\"1\"><credit-words default-x=\"600\" default-y=\"1500\" font-size=\"24\">"
                            "Duet Title</credit-words></credit>\n<part-list>\n"
                            "<score-part id=\"P1\"><part-name>Flute</part-name></score-part>\n"
                            "<score-part id=\"P2\"><part-name>Oboe</part-name></score-part>\n</part-list>\n"
                            "<part id=\"P1\"><measure number=\"0\" implicit=\"yes\">" + attributes.arg(3).arg(4) + quarters(1, "quarter", 2)
                            + "</measure><measure number=\"1\"><print new-system=\"yes\"/>" + quarters(3, "quarter", 2)
                            + "</measure><measure number=\"2\">" + quarters(3, "quarter", 2) + "</measure></part>\n"
                            "<part id=\"P2\"><measure number=\"0\" implicit=\"yes\">" + attributes.arg(6).arg(8) + quarters(2, "eighth")
                            + "</measure><measure number=\"1\">" + quarters(6, "eighth") + "</measure><measure number=\"2\">"
                            + quarters(6, "eighth") + "</measure></part>\n</score-partwise>\n").toUtf8();
    ASSERT_TRUE(CvTest::writeBytes(out("duet.musicxml"), doc));
    const AppResult r = home.run({ "-o", out("duet.cvcx"), out("duet.musicxml") });
    ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
    Cv::MasterScore score;
    ASSERT_EQ(score.loadCvc(out("duet.cvcx"), false), Cv::ScoreFileError::NoError);
    // the lengths come with the time signatures of the second pass
    ASSERT_EQ(score.nmeasures(), 3);
    EXPECT_TRUE(score.firstMeasure()->lineBreak());
    EXPECT_EQ(score.firstMeasure()->ticks(), Cv::Fraction(1, 4));
    ASSERT_NE(score.first(), nullptr);
    EXPECT_EQ(score.first()->type(), Cv::ElementType::VBOX);

    const AppResult pdf = home.run({ "-o", out("duet.pdf"), out("duet.musicxml") });
    ASSERT_EQ(pdf.exitCode, 0) << qPrintable(pdf.err);
    EXPECT_TRUE(CvTest::pdfPageText(out("duet.pdf"), 1).contains("Duet Title"));
}

// MusicXML with notes, chords, two voices and a triplet converts to PDF and
// back to MusicXML from every input kind; every note comes out again.
TEST_F(Converter, MusicXmlNotesReachPdfAndMusicXml)
{
    const QString triplet = "<time-modification><actual-notes>3</actual-notes><normal-notes>2</normal-notes></time-modification>";
    const auto note = [](const char* step, int octave, int duration, const char* type, const QString& more = QString()) {
        return QString("<note>%5<pitch><step>%1</step><octave>%2</octave></pitch><duration>%3</duration><voice>1</voice>"
                       "<type>%4</type></note>").arg(step).arg(octave).arg(duration).arg(type, more);
    };
    QString m1 = note("C", 4, 6, "quarter") + note("E", 4, 6, "quarter", "<chord/>") + note("D", 4, 6, "quarter")
                 + QString("<note><rest/><duration>6</duration><voice>1</voice><type>quarter</type></note>");
    for (const char* step : { "E", "F", "G" }) {
        m1 += note(step, 4, 2, "eighth").replace("</type>", "</type>" + triplet);
    }
    m1 += "<backup><duration>24</duration></backup>"
          "<note><pitch><step>C</step><octave>3</octave></pitch><duration>24</duration><voice>2</voice><type>whole</type></note>";
    const QByteArray doc = ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"3.1\">\n<part-list>\n"
                            "<score-part id=\"P1\"><part-name>Piano</part-name></score-part>\n</part-list>\n"
                            "<part id=\"P1\"><measure number=\"1\"><attributes><divisions>6</divisions><time><beats>4</beats>"
                            "<beat-type>4</beat-type></time></attributes>" + m1 + "</measure></part>\n</score-partwise>\n").toUtf8();
    ASSERT_TRUE(CvTest::writeBytes(out("in.xml"), doc));
    ASSERT_TRUE(CvTest::writeBytes(out("in.musicxml"), doc));
    const QByteArray container = "<container><rootfiles><rootfile full-path=\"in.xml\"/></rootfiles></container>";
    ASSERT_TRUE(CvTest::writeBytes(out("in.mxl"), CvTest::zipArchive({ { "META-INF/container.xml", container, 0, {} },
                                                                        { "in.xml", doc, 0, {} } })));
    for (const char* in : { "in.xml", "in.musicxml", "in.mxl" }) {
        const AppResult pdf = home.run({ "-o", out("out.pdf"), out(in) });
        EXPECT_EQ(pdf.exitCode, 0) << in << qPrintable(pdf.err);
        EXPECT_EQ(CvTest::pdfInfo(out("out.pdf"), "Pages"), "1") << in;
        const AppResult xml = home.run({ "-o", out("out.musicxml"), out(in) });
        EXPECT_EQ(xml.exitCode, 0) << in << qPrintable(xml.err);
        QFile f(out("out.musicxml"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << in;
        const QString written = QString::fromUtf8(f.readAll());
        EXPECT_EQ(written.count("<pitch>"), 7) << in;
        EXPECT_EQ(written.count("<chord/>"), 1) << in;
        EXPECT_EQ(written.count("<actual-notes>3</actual-notes>"), 3) << in;
        EXPECT_EQ(written.count("<voice>2</voice>"), 1) << in;
        QFile::remove(out("out.pdf"));
    }
}

// A lead sheet converted to MIDI: the chord symbols sound on a channel of
// their own beside the melody, unless the style switches them off; the
// file is read back by the peer (mido).
TEST_F(Converter, LeadSheetMidiHoldsTheChordSymbols)
{
    const QString doc = CvTest::scoreXml({ "Flute" }, false)
                            .replace("<Rest><durationType>measure</durationType><duration>4/4</duration></Rest>",
                                     "<Harmony><root>14</root><name>7</name></Harmony><Chord><durationType>half"
                                     "</durationType><Note><pitch>72</pitch><tpc>14</tpc></Note></Chord>"
                                     "<Harmony><root>16</root><name>m</name></Harmony><Chord><durationType>half"
                                     "</durationType><Note><pitch>74</pitch><tpc>16</tpc></Note></Chord>");
    // "tick channel pitch" of every note-on
    const auto noteOns = [](const QString& file) {
        return CvTest::toolOutput("/usr/bin/python3",
                                  { "-c", "import mido,sys\nfor t in mido.MidiFile(sys.argv[1]).tracks:\n"
                                          "  tick=0\n  for m in t:\n    tick+=m.time\n"
                                          "    if m.type=='note_on' and m.velocity>0: print(tick,m.channel,m.note)",
                                    file })
            .split('\n', Qt::SkipEmptyParts);
    };
    const struct {
        const char* name;
        QString style;
        QStringList notes;
    } cases[] = {
        // C7 and Dm in the default voicing: the root in the bass, the chord from middle C on
        { "chord symbols on", QString(),
          { "0 0 72", "0 1 36", "0 1 60", "0 1 64", "0 1 67", "0 1 70", "960 0 74", "960 1 38", "960 1 62",
            "960 1 65", "960 1 69" } },
        { "chord symbols off", "<Style><harmonyPlay>0</harmonyPlay></Style>", { "0 0 72", "960 0 74" } },
    };
    for (const auto& c : cases) {
        const QString in = home.path("lead.cvcx");
        ASSERT_TRUE(CvTest::writeText(in, QString(doc).replace("<Division>480</Division>",
                                                               "<Division>480</Division>" + c.style)));
        const AppResult r = home.run({ "-o", out("lead.mid"), in });
        EXPECT_EQ(r.exitCode, 0) << c.name << qPrintable(r.err);
        EXPECT_FALSE(r.err.contains("ASSERT FAILED!")) << c.name << qPrintable(r.err);
        QStringList notes = noteOns(out("lead.mid"));
        notes.sort();
        EXPECT_EQ(notes, c.notes) << c.name;
    }
}

// A copy of the program away from its data folder writes nothing rather
// than pages without their chord symbols; beside a data folder it converts.
TEST_F(Converter, ProgramWithoutItsDataWritesNothing)
{
    const QString in = home.path("lead.cvcx");
    ASSERT_TRUE(CvTest::writeText(in, CvTest::scoreXml({ "Flute" }, false)
                                          .replace("<Rest><durationType>measure</durationType><duration>4/4</duration></Rest>",
                                                   "<Harmony><root>14</root><name>7</name></Harmony><Chord><durationType>"
                                                   "whole</durationType><Note><pitch>72</pitch><tpc>14</tpc></Note></Chord>")));
    const QString copy = home.path("elsewhere/bin/cantovia");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(copy).path()));
    ASSERT_TRUE(QFile::copy(CANTOVIA_BINARY, copy));
    AppHome moved;
    moved.useProgram(copy);
    const AppResult lost = moved.run({ "-o", out("lost.svg"), in });
    EXPECT_EQ(lost.exitCode, 1) << qPrintable(lost.err);
    EXPECT_TRUE(lost.err.contains("cannot find the program's data in <")) << qPrintable(lost.err);
    EXPECT_TRUE(QDir(home.path()).entryList({ "lost*" }).isEmpty());

    const QString data = QFileInfo(QString(CANTOVIA_BINARY)).absolutePath() + "/../share/canzo-portable-3.6";
    ASSERT_TRUE(QDir().mkpath(home.path("elsewhere/share")));
    ASSERT_TRUE(QFile::link(QDir(data).canonicalPath(), home.path("elsewhere/share/canzo-portable-3.6")));
    const AppResult found = moved.run({ "-o", out("found.svg"), in });
    EXPECT_EQ(found.exitCode, 0) << qPrintable(found.err);
    const QStringList pages = QDir(home.path()).entryList({ "found*.svg" });
    ASSERT_EQ(pages.size(), 1);
    QFile page(home.path(pages.first()));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    EXPECT_TRUE(page.readAll().contains("class=\"Harmony\"")) << "the chord symbol is printed";
}

TEST_F(Converter, PagesAsPdfAndPng)
{
    ASSERT_TRUE(CvTest::writeText(out("parts.cvcx"), CvTest::scoreXml({ "Flute", "Oboe" }, true, "Duo")));
    const struct {
        QStringList args;
        QString in;
        QString file;       // checked by the last two fields
        const char* pdfPages;
        QSize pngSize;      // empty: smaller than a whole page at 360 dpi
    } cases[] = {
        { { "-o", out("a.pdf") }, input, out("a.pdf"), "1", QSize() },
        { { "-P", "-o", out("b.pdf") }, out("parts.cvcx"), out("b.pdf"), "3", QSize() },
        { { "-r", "72", "-o", out("c.png") }, input, out("c-1.png"), nullptr, QSize(595, 842) },
        { { "-T", "0", "-o", out("d.png") }, input, out("d-1.png"), nullptr, QSize() },
    };
    for (const auto& c : cases) {
        const AppResult r = home.run(c.args + QStringList { c.in });
        EXPECT_EQ(r.exitCode, 0) << qPrintable(c.args.join(' ')) << qPrintable(r.err);
        EXPECT_TRUE(r.err.endsWith("... success!\n")) << qPrintable(r.err);
        if (c.pdfPages) {
            EXPECT_EQ(CvTest::pdfInfo(c.file, "Pages"), c.pdfPages);
            EXPECT_EQ(CvTest::pdfInfo(c.file, "Creator"), "Cantovia Version: 3.6.2");
            continue;
        }
        const QImage image(c.file);
        ASSERT_FALSE(image.isNull()) << qPrintable(c.file);
        if (c.pngSize.isValid()) {
            EXPECT_EQ(image.size(), c.pngSize);
        } else {
            EXPECT_LT(image.width(), 2976);
            EXPECT_LT(image.height(), 4209);
        }
    }
}

TEST_F(Converter, PagesAsSvg)
{
    const struct {
        QStringList args;
        QString file;
        bool trimmed;
    } cases[] = {
        { { "-o", out("a.svg") }, out("a-1.svg"), false },
        { { "-T", "10", "-o", out("b.svg") }, out("b-1.svg"), true },
    };
    for (const auto& c : cases) {
        const AppResult r = home.run(c.args + QStringList { input });
        EXPECT_EQ(r.exitCode, 0) << qPrintable(c.args.join(' ')) << qPrintable(r.err);
        EXPECT_TRUE(r.err.endsWith("... success!\n")) << qPrintable(r.err);
        EXPECT_EQ(CvTest::schemaErrors(c.file), QString());
        const QJsonObject svg = CvTest::parseSvg(c.file);
        EXPECT_EQ(svg["title"].toString(), "in");
        const QStringList box = svg["viewBox"].toString().split(' ');
        ASSERT_EQ(box.size(), 4) << qPrintable(c.file);
        const double w = box[2].toDouble();
        const double h = box[3].toDouble();
        if (!c.trimmed) {
            EXPECT_EQ(svg["viewBox"].toString(), "0 0 2976.38 4209.45");
            continue;
        }
        EXPECT_LT(w, 2976.0);
        EXPECT_LT(h, 4209.0);
        int lines = 0;
        for (const QJsonValue& e : svg["elements"].toArray()) {
            if (e["class"].toString() != "StaffLines") {
                continue;
            }
            ++lines;
            for (const QPointF& pt : CvTest::coordinates(e["coords"].toString())) {
                EXPECT_GE(pt.x(), 10.0 - 0.01);
                EXPECT_LE(pt.x(), w - 10.0 + 0.01);
                EXPECT_GE(pt.y(), 0.0);
                EXPECT_LE(pt.y(), h);
            }
        }
        EXPECT_EQ(lines, 5);
    }
}

// A score of many pages, large enough for its pages to be drawn at once on
// the cores the program may use, gives the pages it gives on one core,
// byte for byte.
TEST_F(Converter, SvgPagesAreTheSameOnOneCoreAsOnMany)
{
    cpu_set_t all;
    CPU_ZERO(&all);
    ASSERT_EQ(sched_getaffinity(0, sizeof(all), &all), 0);
    if (CPU_COUNT(&all) < 2) {
        GTEST_SKIP() << "this run has one core";
    }
    const QString in = out("many.musicxml");
    ASSERT_TRUE(CvTest::writeBytes(in, CvBench::generateMusicXml(4, 400)));
    const AppResult many = home.run({ "-o", out("many.svg"), in });
    ASSERT_EQ(many.exitCode, 0) << qPrintable(many.err);
    // the program started from this thread has its one core
    cpu_set_t one;
    CPU_ZERO(&one);
    for (int c = 0; c < CPU_SETSIZE; ++c) {
        if (CPU_ISSET(c, &all)) {
            CPU_SET(c, &one);
            break;
        }
    }
    ASSERT_EQ(sched_setaffinity(0, sizeof(one), &one), 0);
    const AppResult single = home.run({ "-o", out("one.svg"), in });
    ASSERT_EQ(sched_setaffinity(0, sizeof(all), &all), 0);
    ASSERT_EQ(single.exitCode, 0) << qPrintable(single.err);

    const QStringList pages = QDir(home.path()).entryList({ "many-*.svg" }, QDir::Files, QDir::Name);
    ASSERT_GE(pages.size(), 50);
    EXPECT_EQ(QDir(home.path()).entryList({ "one-*.svg" }, QDir::Files, QDir::Name).size(), pages.size());
    // the last file is the last page
    EXPECT_EQ(CvTest::parseSvg(out(pages.last()))["title"].toString(), QString("many (%1)").arg(pages.size()));
    for (const QString& page : pages) {
        const QByteArray drawn = CvTest::readBytes(out(page));
        EXPECT_FALSE(drawn.isEmpty()) << qPrintable(page);
        EXPECT_TRUE(drawn == CvTest::readBytes(out(QString(page).replace("many-", "one-")))) << qPrintable(page);
    }
}

// A plain MusicXML file, whose tokens the converter reads while it starts,
// gives the pages the same document gives from a compressed file, read
// only when its import unpacks it.
TEST_F(Converter, MusicXmlReadAheadDrawsWhatTheCompressedFileDraws)
{
    const QByteArray doc = CvBench::generateMusicXml(4, 60);
    ASSERT_TRUE(QDir().mkpath(out("plain")));
    ASSERT_TRUE(QDir().mkpath(out("compressed")));
    ASSERT_TRUE(CvTest::writeBytes(out("plain/in.musicxml"), doc));
    const QByteArray container = "<container><rootfiles><rootfile full-path=\"in.xml\"/></rootfiles></container>";
    ASSERT_TRUE(CvTest::writeBytes(out("compressed/in.mxl"),
                                   CvTest::zipArchive({ { "META-INF/container.xml", container, 0, {} },
                                                        { "in.xml", doc, 0, {} } })));
    for (const char* in : { "plain/in.musicxml", "compressed/in.mxl" }) {
        const AppResult r = home.run({ "-o", out(QString(in).section('/', 0, 0) + "/p.svg"), out(in) });
        ASSERT_EQ(r.exitCode, 0) << in << qPrintable(r.err);
    }
    const QStringList pages = QDir(out("plain")).entryList({ "p-*.svg" }, QDir::Files, QDir::Name);
    ASSERT_GE(pages.size(), 5);
    EXPECT_EQ(QDir(out("compressed")).entryList({ "p-*.svg" }, QDir::Files, QDir::Name), pages);
    for (const QString& page : pages) {
        EXPECT_TRUE(CvTest::readBytes(out("plain/" + page)) == CvTest::readBytes(out("compressed/" + page)))
            << qPrintable(page);
    }
}

// A page that cannot be written leaves none of the pages, and a page file
// there was keeps what it held.
TEST_F(Converter, FailedPageLeavesNoPages)
{
    QString measures;
    for (int i = 1; i <= 2; ++i) {
        measures += QString("<measure number=\"%1\">%2<note><pitch><step>C</step><octave>5</octave></pitch>"
                            "<duration>4</duration><type>whole</type></note></measure>")
                    .arg(i).arg(i == 1 ? "<attributes><divisions>1</divisions><time><beats>4</beats><beat-type>4</beat-type>"
                                         "</time><clef><sign>G</sign><line>2</line></clef></attributes>"
                                       : "<print new-page=\"yes\"/>");
    }
    const QString doc = "<?xml version=\"1.0\"?>\n<score-partwise version=\"3.1\"><part-list><score-part id=\"P1\">"
                        "<part-name>A</part-name></score-part></part-list><part id=\"P1\">" + measures
                        + "</part></score-partwise>\n";
    ASSERT_TRUE(CvTest::writeText(out("two.musicxml"), doc));
    for (const char* ext : { "svg", "png" }) {
        SCOPED_TRACE(ext);
        // both pages written when nothing is in the way
        const AppResult good = home.run({ "-o", out(QString("good.") + ext), out("two.musicxml") });
        ASSERT_EQ(good.exitCode, 0) << qPrintable(good.err);
        ASSERT_TRUE(QFile::exists(out(QString("good-2.") + ext))) << "the score has two pages";
        for (bool before : { false, true }) {
            const QString first = out(QString("p-1.") + ext);
            QFile::remove(first);
            if (before) {
                ASSERT_TRUE(CvTest::writeText(first, "what was there"));
            }
            ASSERT_TRUE(QDir(home.path()).mkpath(QString("p-2.") + ext));
            const AppResult r = home.run({ "-o", out(QString("p.") + ext), out("two.musicxml") });
            EXPECT_EQ(r.exitCode, 1) << qPrintable(r.err);
            EXPECT_TRUE(r.err.contains(QString("p-2.") + ext)) << qPrintable(r.err);
            EXPECT_FALSE(r.err.contains("success")) << qPrintable(r.err);
            if (before) {
                EXPECT_EQ(CvTest::readBytes(first), QByteArray("what was there"));
            } else {
                EXPECT_FALSE(QFile::exists(first));
            }
            EXPECT_EQ(QDir(home.path()).entryList({ "*.temp" }, QDir::Files), QStringList());
        }
    }
}

// Files on a file system mounted read-only, in a mount namespace of the
// run's own: the folder is named as what cannot be written, an existing
// file is not called locked.
TEST_F(Converter, ReadOnlyMountIsNotALockedFile)
{
    const QString mount = home.path("ro");
    ASSERT_TRUE(QDir().mkpath(mount));
    const char* script = "mount -t tmpfs tmpfs \"$1\" || exit 77\n"
                         "for f in old.cvcx old.pdf; do printf was > \"$1/$f\"; done\n"
                         "mount -o remount,ro \"$1\" || exit 77\n"
                         "shift; exec \"$@\"\n";
    for (const char* name : { "old.cvcx", "old.pdf", "new.pdf" }) {
        SCOPED_TRACE(name);
        QProcess p;
        p.setProcessEnvironment(home.environment());
        p.setWorkingDirectory(home.path());
        p.start("unshare", { "-m", "sh", "-c", script, "sh", mount, CANTOVIA_BINARY, "-o", mount + "/" + name, input });
        ASSERT_TRUE(p.waitForFinished(120000));
        const QString err = QString::fromUtf8(p.readAllStandardError());
        if (p.exitCode() == 77 || (p.exitCode() != 0 && err.contains("unshare"))) {
            GTEST_SKIP() << "no mount namespace here: " << qPrintable(err);
        }
        EXPECT_EQ(p.exitCode(), 1) << qPrintable(err);
        EXPECT_TRUE(err.contains("the folder " + mount + " cannot be written")) << qPrintable(err);
        EXPECT_FALSE(err.contains("locked")) << qPrintable(err);
        EXPECT_FALSE(err.contains("success")) << qPrintable(err);
    }
}

TEST_F(Converter, PositionFiles)
{
    const QString fixture = CvTest::dataPath("positions.cvcx");
    const struct {
        QStringList args;
        const char* name;
        const char* expected;   // fixture bytes; none: compared with the default resolution
    } cases[] = {
        { {}, "a.spos", "positions.spos" },
        { {}, "a.mpos", "positions.mpos" },
        { { "-r", "72" }, "b.mpos", nullptr },
    };
    for (const auto& c : cases) {
        const AppResult r = home.run(c.args + QStringList { "-o", out(c.name), fixture });
        EXPECT_EQ(r.exitCode, 0) << c.name << qPrintable(r.err);
        EXPECT_TRUE(r.err.endsWith("... success!\n")) << qPrintable(r.err);
        QProcess lint;
        lint.start("xmllint", { "--noout", out(c.name) });
        ASSERT_TRUE(lint.waitForFinished(30000));
        EXPECT_EQ(lint.exitCode(), 0) << c.name << lint.readAllStandardError().constData();
        if (c.expected) {
            EXPECT_EQ(CvTest::readBytes(out(c.name)), CvTest::readData(c.expected)) << c.name;
        }
    }
    // a fifth of the lengths at a fifth of the resolution
    const QByteArray fine = CvTest::readBytes(out("a.mpos"));
    const QByteArray coarse = CvTest::readBytes(out("b.mpos"));
    const QRegularExpression number(" x=\"([0-9.]+)\"");
    auto i = number.globalMatch(QString::fromUtf8(fine));
    auto j = number.globalMatch(QString::fromUtf8(coarse));
    int compared = 0;
    while (i.hasNext() && j.hasNext()) {
        const double a = i.next().captured(1).toDouble();
        EXPECT_NEAR(j.next().captured(1).toDouble(), a / 5.0, a * 1e-5);
        ++compared;
    }
    EXPECT_EQ(compared, 3);
}

TEST_F(Converter, PagesThatCannotBeWrittenFail)
{
    // no image that large can be made, nor one of no pixels: the page's file and the values allowed are named
    const struct {
        const char* dpi;
        const char* reason;
    } resolutions[] = {
        { "1e6", "the resolution 1e+06 dpi makes an image of 8267717 x 11692913 pixels, more than 536 megapixels: "
                 "for this page it may be at most 2356 dpi" },
        { "0", "the resolution 0 dpi is not allowed: it must be a number above 0" },
        { "-72", "the resolution -72 dpi is not allowed: it must be a number above 0" },
        { "0.001", "the resolution 0.001 dpi makes an image of 0 x 0 pixels: it must give at least one pixel a side" },
    };
    for (const auto& [dpi, reason] : resolutions) {
        const AppResult r = home.run({ "-r", dpi, "-o", out("r.png"), input });
        EXPECT_EQ(r.exitCode, 1) << qPrintable(r.err);
        EXPECT_TRUE(r.err.endsWith(QString("\tCannot write %1: %2\n... failed!\n").arg(out("r-1.png"), reason)))
            << qPrintable(r.err);
        EXPECT_FALSE(QFile::exists(out("r-1.png")));
    }

    // files may not grow beyond a few KiB, and writing further fails instead of killing
    const struct {
        const char* name;
        const char* kib;
    } limits[] = { { "big.pdf", "8" }, { "big.png", "8" }, { "big.svg", "1" } };
    for (const auto& [name, kib] : limits) {
        QProcess p;
        p.setProcessEnvironment(home.environment());
        p.setWorkingDirectory(home.path("home"));
        p.start("/bin/bash", { "-c", QString("trap '' XFSZ; ulimit -f %1; exec \"$0\" \"$@\"").arg(kib),
                               CANTOVIA_BINARY, "-o", out(name), input });
        ASSERT_TRUE(p.waitForFinished(30000));
        const QString err = QString::fromUtf8(p.readAllStandardError());
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << name;
        EXPECT_EQ(p.exitCode(), 1) << name << qPrintable(err);
        EXPECT_TRUE(err.contains(QString("\tto <%1>\n").arg(out(name)))) << qPrintable(err);
        EXPECT_TRUE(err.endsWith("... failed!\n")) << qPrintable(err);
    }
}

// A score file that cannot be written says why between its "to" line and
// "... failed!", and nothing is left at its place.
TEST_F(Converter, ScoreFilesThatCannotBeWrittenSayWhy)
{
    ASSERT_TRUE(QDir().mkpath(out("folder.cvcx")));
    const struct {
        const char* name;
        const char* kib;   // the largest file the process may write, or nullptr
        const char* reason;
    } cases[] = {
        { "missing/a.cvcx", nullptr, "No such file or directory" },
        { "missing/a.cvcz", nullptr, "No such file or directory" },
        { "folder.cvcx", nullptr, "Not a regular file" },
        // a disk that fills up while the file is written
        { "full.cvcx", "1", "Save File failed: " },
        { "full.cvcz", "1", "Save File failed: " },
    };
    for (const auto& c : cases) {
        QProcess p;
        p.setProcessEnvironment(home.environment());
        p.setWorkingDirectory(home.path("home"));
        const QString limit = c.kib ? QString("ulimit -f %1; ").arg(c.kib) : QString();
        p.start("/bin/bash", { "-c", "trap '' XFSZ; " + limit + "exec \"$0\" \"$@\"", CANTOVIA_BINARY, "-o",
                               out(c.name), input });
        ASSERT_TRUE(p.waitForFinished(30000));
        const QString err = QString::fromUtf8(p.readAllStandardError());
        EXPECT_EQ(p.exitCode(), 1) << c.name << qPrintable(err);
        const QString head = QString("\tto <%1>\n").arg(out(c.name));
        const int at = err.indexOf(head);
        ASSERT_GE(at, 0) << c.name << qPrintable(err);
        const QString said = err.mid(at + head.size());
        EXPECT_TRUE(said.startsWith("\t")) << c.name << qPrintable(err);
        EXPECT_TRUE(said.contains(c.reason)) << c.name << qPrintable(err);
        EXPECT_TRUE(said.endsWith("\n... failed!\n")) << c.name << qPrintable(err);
        EXPECT_EQ(said.count('\n'), 2) << c.name << ": the reason on one line: " << qPrintable(err);
        if (QString(c.name) != "folder.cvcx") {
            EXPECT_FALSE(QFile::exists(out(c.name))) << c.name;
        }
    }
}

// The chords of staff 0, voice 0, per measure: "1/4 1/4 | 1/2".
QString chordLengths(const Cv::Score& score)
{
    QStringList measures;
    for (Cv::Measure* m = score.firstMeasure(); m; m = m->nextMeasure()) {
        QStringList chords;
        for (Cv::Segment* s = m->first(Cv::SegmentType::ChordRest); s; s = s->next(Cv::SegmentType::ChordRest)) {
            const Cv::Element* e = s->element(0);
            if (e && e->type() == Cv::ElementType::CHORD) {
                chords << static_cast<const Cv::Chord*>(e)->ticks().reduced().toString();
            }
        }
        measures << chords.join(' ');
    }
    return measures.join(" | ");
}

// One track at 480 ticks a quarter: four quarters, a half and a quarter, one after the other.
QByteArray sixNotesMidi()
{
    QByteArray events;
    const std::pair<int, QByteArray> notes[] = { { 60, "\x83\x60" }, { 62, "\x83\x60" }, { 64, "\x83\x60" },
                                                 { 65, "\x83\x60" }, { 67, "\x87\x40" }, { 72, "\x83\x60" } };
    for (const auto& n : notes) {
        events += QByteArray(1, '\0') + char(0x90) + char(n.first) + char(100);
        events += n.second + char(0x80) + char(n.first) + QByteArray(1, '\0');
    }
    events += QByteArray("\0\xff\x2f\0", 4);
    QByteArray file("MThd\0\0\0\x06\0\x01\0\x01\x01\xe0MTrk\0\0\0", 21);
    return file + char(events.size()) + events;
}

TEST_F(Converter, MidiFilesConvertToScoresAndPdf)
{
    const QByteArray midi = sixNotesMidi();
    for (const char* in : { "in.mid", "in.midi", "in.kar", "IN.MID" }) {
        ASSERT_TRUE(CvTest::writeBytes(out(in), midi));
        const QString target = out(QString(in).replace('.', '_') + ".cvcx");
        const AppResult r = home.run({ "-o", target, out(in) });
        EXPECT_EQ(r.exitCode, 0) << in << qPrintable(r.err);
        EXPECT_TRUE(r.err.endsWith("... success!\n")) << qPrintable(r.err);
        Cv::MasterScore score;
        ASSERT_EQ(score.loadCvc(target, false), Cv::ScoreFileError::NoError) << in;
        EXPECT_EQ(score.nstaves(), 1) << in;
        EXPECT_EQ(chordLengths(score), QString("1/4 1/4 1/4 1/4 | 1/2 1/4")) << in;
    }
    const AppResult pdf = home.run({ "-o", out("out.pdf"), out("in.mid") });
    EXPECT_EQ(pdf.exitCode, 0) << qPrintable(pdf.err);
    EXPECT_GE(CvTest::pdfInfo(out("out.pdf"), "Pages").toInt(), 1);

    // a file cut off inside its track fails with the reader's reason on a line of its own
    ASSERT_TRUE(CvTest::writeBytes(out("cut.mid"), midi.left(midi.size() - 12)));
    const AppResult cut = home.run({ "-o", out("cut.cvcx"), out("cut.mid") });
    EXPECT_EQ(cut.exitCode, 1) << qPrintable(cut.err);
    EXPECT_TRUE(cut.err.contains(QString("Cannot read file %1:\nbad format\nbad midifile: ").arg(out("cut.mid"))))
        << qPrintable(cut.err);
    EXPECT_FALSE(cut.err.contains("success")) << qPrintable(cut.err);
    EXPECT_FALSE(QFile::exists(out("cut.cvcx")));
}

// Two tracks, a guitar and a bass, over three bars at 100 quarters a minute.
QByteArray guitarProSong(const QByteArray& version)
{
    CvTest::GpSong song;
    song.version = version;
    song.title = "Chord Study";
    song.tempo = 100;
    CvTest::GpTrack bass;
    bass.name = "Bass";
    bass.strings = 4;
    const int tuning[] = { 43, 38, 33, 28, 0, 0, 0 };
    std::copy(std::begin(tuning), std::end(tuning), bass.tuning);
    song.tracks = { CvTest::GpTrack(), bass };
    for (int i = 0; i < 3; ++i) {
        song.addBar({ { CvTest::noteBeat(0, CvTest::fretNote(i), -1), CvTest::noteBeat(1, CvTest::fretNote(i), -1) },
                      { CvTest::noteBeat(3, CvTest::fretNote(i), -2) } });
    }
    return song.encode();
}

TEST_F(Converter, GuitarProFilesConvertToScoresAndPdf)
{
    const struct {
        const char* in;
        QByteArray version;
    } inputs[] = { { "in.gtp", "FICHIER GUITAR PRO v2.21" }, { "in.gp3", "FICHIER GUITAR PRO v3.00" } };
    for (const auto& c : inputs) {
        ASSERT_TRUE(CvTest::writeBytes(out(c.in), guitarProSong(c.version)));
        const QString target = out(QString(c.in).replace('.', '_') + ".cvcx");
        const AppResult r = home.run({ "-o", target, out(c.in) });
        EXPECT_EQ(r.exitCode, 0) << c.in << qPrintable(r.err);
        Cv::MasterScore score;
        ASSERT_EQ(score.loadCvc(target, false), Cv::ScoreFileError::NoError) << c.in;
        ASSERT_EQ(score.parts().size(), 2) << c.in;
        EXPECT_EQ(score.parts()[1]->partName(), "Bass");
        EXPECT_NEAR(score.tempomap()->tempo(0), 100.0 / 60.0, 1e-9) << c.in;
        ASSERT_EQ(score.excerpts().size(), 2) << c.in;
        for (const Cv::Excerpt* ex : score.excerpts()) {
            ASSERT_EQ(ex->partScore()->nstaves(), 2) << c.in;
            EXPECT_EQ(ex->partScore()->staff(1)->staffType(Cv::Fraction(0, 1))->group(), Cv::StaffGroup::TAB);
        }
        EXPECT_EQ(score.excerpts()[1]->partScore()->staff(1)->lines(Cv::Fraction(0, 1)), 4);

        const QString pdf = out(QString(c.in).replace('.', '_') + ".pdf");
        const AppResult p = home.run({ "-o", pdf, out(c.in) });
        EXPECT_EQ(p.exitCode, 0) << c.in << qPrintable(p.err);
        const QString text = CvTest::pdfPageText(pdf, 1);
        EXPECT_TRUE(text.contains("Chord Study")) << c.in << qPrintable(text);
    }

    // a file cut in its track headers: bad format and the reader's reason
    ASSERT_TRUE(CvTest::writeBytes(out("broken.gp3"), guitarProSong("FICHIER GUITAR PRO v3.00").left(1000)));
    const AppResult broken = home.run({ "-o", out("broken.cvcx"), out("broken.gp3") });
    EXPECT_EQ(broken.exitCode, 1);
    EXPECT_TRUE(broken.err.contains(QString("Cannot read file %1:\nbad format\nunexpected end of file")
                                        .arg(out("broken.gp3"))))
        << qPrintable(broken.err);
    EXPECT_FALSE(QFile::exists(out("broken.cvcx")));
}

// A Guitar Pro 4 or 5 song of three bars with lyrics, a tempo change in bar 2
// and, in version 5, a segno at bar 2 and "Da Capo" at bar 3.
QByteArray guitarPro45Song(const QByteArray& version)
{
    CvTest::GpSong song;
    song.version = version;
    song.title = "Chord Study";
    song.tempo = 100;
    song.tracks = { CvTest::GpTrack() };
    const bool v4 = CvTest::gpVersionNumber(version) < 500;
    for (int i = 0; i < 3; ++i) {
        CvTest::GpBeat a = CvTest::noteBeat(0, CvTest::fretNote(i), -1);
        if (i == 1) {
            a.mix = CvTest::mixTempo(120, CvTest::gpVersionNumber(version));
        }
        song.addBar({ { a, CvTest::noteBeat(1, CvTest::fretNote(i), -1) } });
    }
    if (v4) {
        song.lyricTrack = 1;
        song.lyricFrom = 1;
        song.lyrics = "do re";
    } else {
        song.beats[0][0][0].hasText = true;
        song.beats[0][0][0].text = "do re";
        song.directions[2] = 2;
        song.directions[5] = 3;
    }
    return song.encode();
}

TEST_F(Converter, GuitarPro4And5FilesConvertWithLyricsTemposAndDirections)
{
    const struct {
        const char* in;
        QByteArray version;
    } inputs[] = { { "in.gp4", "FICHIER GUITAR PRO v4.06" },
                   { "in.gp5", "FICHIER GUITAR PRO v5.00" },
                   { "in510.gp5", "FICHIER GUITAR PRO v5.10" } };
    for (const auto& c : inputs) {
        ASSERT_TRUE(CvTest::writeBytes(out(c.in), guitarPro45Song(c.version)));
        const QString target = out(QString(c.in).replace('.', '_') + ".cvcx");
        const AppResult r = home.run({ "-o", target, out(c.in) });
        EXPECT_EQ(r.exitCode, 0) << c.in << qPrintable(r.err);
        Cv::MasterScore score;
        ASSERT_EQ(score.loadCvc(target, false), Cv::ScoreFileError::NoError) << c.in;
        std::vector<QString> lyrics;
        std::vector<QString> tempos;
        std::vector<std::pair<int, QString>> directions;
        int bar = 1;
        for (Cv::Measure* m = score.firstMeasure(); m; m = m->nextMeasure(), ++bar) {
            // directions: markers by label and jumps by text, which playback follows
            for (Cv::Element* e : m->el()) {
                if (e->type() == Cv::ElementType::MARKER) {
                    directions.push_back({ bar, static_cast<Cv::Marker*>(e)->label() });
                } else if (e->type() == Cv::ElementType::JUMP) {
                    directions.push_back({ bar, static_cast<Cv::TextBase*>(e)->plainText() });
                }
            }
            for (Cv::Segment* s = m->first(); s; s = s->next()) {
                for (Cv::Element* e : s->annotations()) {
                    if (e->type() == Cv::ElementType::TEMPO) {
                        tempos.push_back(static_cast<Cv::TextBase*>(e)->xmlText().section(' ', -1));
                    }
                }
                if (s->segmentType() == Cv::SegmentType::ChordRest && s->element(0)) {
                    for (const Cv::Lyrics* l : static_cast<Cv::ChordRest*>(s->element(0))->lyrics()) {
                        lyrics.push_back(l->plainText());
                    }
                }
            }
        }
        EXPECT_EQ(lyrics, std::vector<QString>({ "do", "re" })) << c.in;
        EXPECT_EQ(tempos, std::vector<QString>({ "100", "120" })) << c.in;
        EXPECT_NEAR(score.tempomap()->tempo(1920), 2.0, 1e-9) << c.in;
        if (QByteArray(c.in).endsWith("gp5")) {
            EXPECT_EQ(directions, (std::vector<std::pair<int, QString>> { { 2, "segno" }, { 3, "Da Capo" } })) << c.in;
        }

        const QString pdf = out(QString(c.in).replace('.', '_') + ".pdf");
        const AppResult p = home.run({ "-o", pdf, out(c.in) });
        EXPECT_EQ(p.exitCode, 0) << c.in << qPrintable(p.err);
        EXPECT_TRUE(CvTest::pdfPageText(pdf, 1).contains("Chord Study")) << c.in;
    }

    // a version 5 file cut in its bars: bad format and the reader's reason
    ASSERT_TRUE(CvTest::writeBytes(out("broken.gp5"), guitarPro45Song("FICHIER GUITAR PRO v5.10").chopped(5)));
    const AppResult broken = home.run({ "-o", out("broken.cvcx"), out("broken.gp5") });
    EXPECT_EQ(broken.exitCode, 1);
    EXPECT_TRUE(broken.err.contains(QString("Cannot read file %1:\nbad format\nunexpected end of file")
                                        .arg(out("broken.gp5"))))
        << qPrintable(broken.err);
    EXPECT_FALSE(QFile::exists(out("broken.cvcx")));
}

TEST_F(Converter, GuitarPro6And7FilesConvertToScoresAndPdf)
{
    using CvTest::GpifDoc;
    GpifDoc d;
    d.score = "<Title>Slide Study</Title>";
    d.tracks << "<Track id=\"0\"><Name>Lead</Name><Properties><Property name=\"Tuning\"><Pitches>40 45 50 55 59 64"
                "</Pitches></Property></Properties><Staves><Staff><Properties><Property name=\"Tuning\">"
                "<Pitches>40 45 50 55 59 64</Pitches></Property></Properties></Staff></Staves></Track>";
    d.masterBars << GpifDoc::masterBar("0", "<Time>4/4</Time><Repeat start=\"true\" count=\"0\"/>")
                 << GpifDoc::masterBar("1", "<Time>4/4</Time><AlternateEndings>1</AlternateEndings>"
                                            "<Repeat start=\"false\" count=\"2\"/>");
    d.bars << GpifDoc::bar(0, "0 -1 -1 -1") << GpifDoc::bar(1, "1 -1 -1 -1");
    d.voices << GpifDoc::voice(0, "0 1") << GpifDoc::voice(1, "2");
    d.beats << GpifDoc::beat(0, 0, "0") << GpifDoc::beat(1, 0, "1") << GpifDoc::beat(2, 1, "2");
    d.notes << GpifDoc::fretNote(0, 0, 3) << GpifDoc::fretNote(1, 0, 3, "<Tie destination=\"true\"/>")
            << GpifDoc::fretNote(2, 1, 2);
    d.rhythms << GpifDoc::rhythm(0, "Half") << GpifDoc::rhythm(1, "Whole");
    const struct {
        const char* in;
        QByteArray bytes;
    } inputs[] = { { "in.gpx", d.gpx() }, { "in.gp", d.gp() } };
    for (const auto& c : inputs) {
        ASSERT_TRUE(CvTest::writeBytes(out(c.in), c.bytes));
        const QString target = out(QString(c.in).replace('.', '_') + ".cvcx");
        const AppResult r = home.run({ "-o", target, out(c.in) });
        EXPECT_EQ(r.exitCode, 0) << c.in << qPrintable(r.err);
        Cv::MasterScore score;
        ASSERT_EQ(score.loadCvc(target, false), Cv::ScoreFileError::NoError) << c.in;
        ASSERT_EQ(score.parts().size(), 1) << c.in;
        EXPECT_EQ(score.parts()[0]->partName(), "Lead");
        ASSERT_EQ(score.nmeasures(), 2) << c.in;
        EXPECT_TRUE(score.firstMeasure()->repeatStart()) << c.in;
        EXPECT_TRUE(score.lastMeasure()->repeatEnd()) << c.in;
        int voltas = 0;
        for (const auto& i : score.spannerMap().map()) {
            voltas += i.second->type() == Cv::ElementType::VOLTA;
        }
        EXPECT_EQ(voltas, 1) << c.in;
        std::vector<Cv::Chord*> chords;
        for (Cv::Segment* s = score.firstSegment(Cv::SegmentType::ChordRest); s; s = s->next1(Cv::SegmentType::ChordRest)) {
            if (s->element(0) && s->element(0)->type() == Cv::ElementType::CHORD) {
                chords.push_back(static_cast<Cv::Chord*>(s->element(0)));
            }
        }
        ASSERT_EQ(chords.size(), 3u) << c.in;
        EXPECT_EQ(chords[0]->notes()[0]->pitch(), 43);
        EXPECT_TRUE(chords[1]->notes()[0]->tieBack()) << c.in;
        EXPECT_EQ(chords[2]->notes()[0]->pitch(), 47);

        const QString pdf = out(QString(c.in).replace('.', '_') + ".pdf");
        const AppResult p = home.run({ "-o", pdf, out(c.in) });
        EXPECT_EQ(p.exitCode, 0) << c.in << qPrintable(p.err);
        EXPECT_TRUE(CvTest::pdfPageText(pdf, 1).contains("Slide Study")) << c.in;
    }

    // a container without the score document and a document cut short: bad format and the reason
    const struct {
        const char* in;
        QByteArray bytes;
        const char* reason;
    } broken[] = { { "broken.gpx", CvTest::bcfs({ { "misc", "x", -1, {} } }), "no score.gpif in the file" },
                   { "broken.gp", GpifDoc::zip({ { "Content/score.gpif", d.xml().left(200) } }), "score.gpif: line 1" } };
    for (const auto& b : broken) {
        ASSERT_TRUE(CvTest::writeBytes(out(b.in), b.bytes));
        const AppResult r = home.run({ "-o", out("broken.cvcx"), out(b.in) });
        EXPECT_EQ(r.exitCode, 1) << b.in;
        EXPECT_TRUE(r.err.contains(QString("Cannot read file %1:\nbad format\n%2").arg(out(b.in), b.reason)))
            << qPrintable(r.err);
        EXPECT_FALSE(QFile::exists(out("broken.cvcx")));
    }
}

TEST_F(Converter, CapellaFilesConvertToScoresAndPdf)
{
    using namespace CvTest;
    CapFileContent f;
    CapLayout flute;
    flute.description = "Flute";
    flute.name = "Flute";
    flute.sound = 73;
    f.layouts = { flute };
    f.pageObjects = capDrawList({ capSimpleText("Capella Sonata", "Times", 1) });
    CapDur half;
    half.base = 1;
    f.systems = { capSystem({ capStaff(0, { capVoice({ capChord(half, { { 0 } }), capChord(half, { { 1 } }),
                                                        capChord(half, { { 2 } }), capRest(half) }) }) }) };
    const QByteArray binary = capFile(f);
    ASSERT_TRUE(CvTest::writeBytes(out("in.cap"), binary));
    {
        Cv::CvZipWriter zip(out("in.capx"));
        zip.addFile("score.xml",
                    "<score><layout><staves><staffLayout description=\"Flute\"><instrument name=\"Flute\"/>"
                    "</staffLayout></staves></layout><pageObjects><drawObj><text align=\"center\"><content>Capella "
                    "Sonata</content></text></drawObj></pageObjects><systems><system><staves><staff layout=\"Flute\" "
                    "defaultTime=\"4/4\"><voices><voice><noteObjects><timeSign time=\"4/4\"/>"
                    "<chord><duration base=\"1/2\"/><heads><head pitch=\"C6\"/></heads></chord>"
                    "<chord><duration base=\"1/2\"/><heads><head pitch=\"D6\"/></heads></chord>"
                    "<chord><duration base=\"1/2\"/><heads><head pitch=\"E6\"/></heads></chord>"
                    "<rest><duration base=\"1/2\"/></rest></noteObjects></voice></voices></staff></staves></system>"
                    "</systems></score>");
        zip.close();
    }
    for (const char* in : { "in.cap", "in.capx" }) {
        const QString target = out(QString(in).replace('.', '_') + ".cvcx");
        const AppResult r = home.run({ "-o", target, out(in) });
        EXPECT_EQ(r.exitCode, 0) << in << qPrintable(r.err);
        Cv::MasterScore score;
        ASSERT_EQ(score.loadCvc(target, false), Cv::ScoreFileError::NoError) << in;
        ASSERT_EQ(score.parts().size(), 1) << in;
        EXPECT_EQ(score.parts()[0]->longName(), "Flute") << in;
        EXPECT_EQ(score.nmeasures(), 2) << in;
        std::vector<int> pitches;
        for (Cv::Segment* s = score.firstMeasure()->first(Cv::SegmentType::ChordRest); s;
             s = s->next1(Cv::SegmentType::ChordRest)) {
            if (s->element(0) && s->element(0)->type() == Cv::ElementType::CHORD) {
                pitches.push_back(static_cast<Cv::Chord*>(s->element(0))->notes().front()->pitch());
            }
        }
        EXPECT_EQ(pitches, std::vector<int>({ 72, 74, 76 })) << in;

        const QString pdf = out(QString(in).replace('.', '_') + ".pdf");
        const AppResult p = home.run({ "-o", pdf, out(in) });
        EXPECT_EQ(p.exitCode, 0) << in << qPrintable(p.err);
        EXPECT_TRUE(CvTest::pdfPageText(pdf, 1).contains("Capella Sonata")) << in;
    }

    // broken files: bad format and the reader's reason, nothing written
    ASSERT_TRUE(CvTest::writeBytes(out("broken.cap"), binary.left(binary.size() - 3)));
    {
        Cv::CvZipWriter zip(out("broken.capx"));
        zip.addFile("music.xml", "<score/>");
        zip.close();
    }
    const struct {
        const char* in;
        const char* reason;
    } broken[] = { { "broken.cap", "Load failed: unexpected end of file" },
                   { "broken.capx", "Load failed: no score.xml in the file" } };
    for (const auto& b : broken) {
        const AppResult r = home.run({ "-o", out("broken.cvcx"), out(b.in) });
        EXPECT_EQ(r.exitCode, 1) << b.in;
        EXPECT_TRUE(r.err.contains(QString("Cannot read file %1:\nbad format\n%2").arg(out(b.in), b.reason)))
            << qPrintable(r.err);
        EXPECT_FALSE(QFile::exists(out("broken.cvcx")));
    }
}

// A MuseData score of two parts, the first with lyrics.
QByteArray museDataScore()
{
    using CvTest::mdNote;
    QStringList l = CvTest::mdPart("Soprano", { mdNote("C5", 4, { { 44, "Ky|Glo" } }), mdNote("D5", 4, { { 44, "ri|ri" } }),
                                                mdNote("E5", 8, { { 44, "e|a" } }) });
    l << CvTest::mdPart("Bass", { mdNote("C3", 16) });
    return l.join('\n').toUtf8() + '\n';
}

// A Band-in-a-Box song of two bars with a melody.
QByteArray bandSong()
{
    CvTest::BBSong song;
    song.title = "Lead Sheet";
    song.chords = { { 0, { 1, 1 } }, { 4, { 1, 8 } } };
    song.records = { { 480, 0x90, 67, 100, 1, 240 }, { 720, 0x90, 69, 100, 1, 720 } };
    return song.encode();
}

TEST_F(Converter, MuseDataAndBandInABoxFilesConvertToScoresAndPdf)
{
    ASSERT_TRUE(CvTest::writeBytes(out("in.md"), museDataScore()));
    ASSERT_TRUE(CvTest::writeBytes(out("in.mgu"), bandSong()));
    ASSERT_TRUE(CvTest::writeBytes(out("in.sgu"), bandSong()));
    for (const char* in : { "in.md", "in.mgu", "in.sgu" }) {
        const QString target = out(QString(in).replace('.', '_') + ".cvcx");
        const AppResult r = home.run({ "-o", target, out(in) });
        EXPECT_EQ(r.exitCode, 0) << in << qPrintable(r.err);
        Cv::MasterScore score;
        ASSERT_EQ(score.loadCvc(target, false), Cv::ScoreFileError::NoError) << in;
        const bool md = QString(in).endsWith(".md");
        ASSERT_EQ(score.parts().size(), md ? 2 : 1) << in;
        int lyrics = 0;
        int harmonies = 0;
        for (Cv::Segment* seg = score.firstSegment(Cv::SegmentType::ChordRest); seg;
             seg = seg->next1(Cv::SegmentType::ChordRest)) {
            if (seg->element(0) && seg->element(0)->type() == Cv::ElementType::CHORD) {
                lyrics += int(static_cast<Cv::Chord*>(seg->element(0))->lyrics().size());
            }
            for (Cv::Element* e : seg->annotations()) {
                harmonies += e->type() == Cv::ElementType::HARMONY;
            }
        }
        EXPECT_EQ(lyrics, md ? 6 : 0) << in;
        EXPECT_EQ(harmonies, md ? 0 : 2) << in;

        const QString pdf = out(QString(in).replace('.', '_') + ".pdf");
        const AppResult p = home.run({ "-o", pdf, out(in) });
        EXPECT_EQ(p.exitCode, 0) << in << qPrintable(p.err);
        const QString text = CvTest::pdfPageText(pdf, 1);
        EXPECT_TRUE(text.contains(md ? "Glo" : "Lead Sheet")) << in << qPrintable(text);
    }

    // broken files: status 1 with the reader's reason, nothing written
    const struct {
        const char* name;
        QByteArray bytes;
        const char* reason;
    } broken[] = {
        { "broken.md", "no part block in here\n", "no MuseData part found" },
        { "broken.mgu", bandSong().left(30), "Band-in-a-Box: the file ends before its chord types" },
        { "broken.sgu", "J" + bandSong().mid(1), "Band-in-a-Box: unknown version byte 74" },
    };
    for (const auto& c : broken) {
        ASSERT_TRUE(CvTest::writeBytes(out(c.name), c.bytes));
        const AppResult r = home.run({ "-o", out("broken.cvcx"), out(c.name) });
        EXPECT_EQ(r.exitCode, 1) << c.name;
        EXPECT_TRUE(r.err.contains(c.reason)) << qPrintable(r.err);
        EXPECT_FALSE(QFile::exists(out("broken.cvcx"))) << c.name;
    }
}

// The notes of a MuseData part file as it sounds, read by a reader of the
// test's own: the note records after the first "$" line (chord tones, a
// space first, included) by written pitch, moved by the part's
// transposition ("X:", in steps of forty to the octave); a "-" in column 9
// ties a note to the next one of its pitch, a "." among the notations
// (columns 32 to 43) makes it a staccato; a bar line with ":|" among its
// flags plays the bars since the last one with "|:" (or the start) again. One
// line "PITCH ONSET LENGTH WRITTEN AGAIN" per sounding note, in ticks of 480
// to the quarter, with the written pitch and 1 for a note played again.
QStringList museDataSounds(const QString& path)
{
    const char* script = R"py(
import re, sys
from fractions import Fraction
STEPS = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
def semitones(code):
    # forty steps to the octave: C 3, D 9, E 15, F 20, G 26, A 32, B 38, two sharps or flats each side
    names = {3: 0, 9: 2, 15: 4, 20: 5, 26: 7, 32: 9, 38: 11}
    octave, step = divmod(abs(code) + 3, 40)
    base = min((b for b in names if abs(step - b) <= 2), key=lambda b: abs(step - b))
    return (1 if code >= 0 else -1) * (12 * octave + names[base] + step - base)
notes, open_ties, music, q, pos, last, shift, start = [], {}, False, 1, Fraction(0), Fraction(0), 0, Fraction(0)
for line in open(sys.argv[1], encoding="latin-1"):
    line = line.rstrip("\n")
    if line.startswith("/"):
        break
    if line.startswith("$"):
        music = True
        m = re.search(r"Q:(\d+)", line)
        q = int(m.group(1)) if m else q
        m = re.search(r"X:(-?\d+)", line)
        shift = semitones(int(m.group(1))) if m else shift
        continue
    if not music or not line:
        continue
    if line[0] == "m":
        if ":|" in line[16:]:
            again = pos - start
            notes += [[n[0], n[1] + again, n[2], n[3], 1] for n in notes if start <= n[1] < pos]
            pos += again
        if "|:" in line[16:]:
            start = pos
        continue
    d = Fraction(int(line[5:8]), q) if line[5:8].strip().isdigit() else Fraction(0)
    if line[0] in "bi":
        pos += -d if line[0] == "b" else d
        continue
    if line[0] == "r":
        pos += d
        continue
    m = re.match(r"^( ?)([A-G])([#f]*)(\d)", line)
    if not m:
        continue
    written = STEPS[m.group(2)] + m.group(3).count("#") - m.group(3).count("f") + 12 * (int(m.group(4)) + 1)
    if m.group(1):
        onset, d = last, chord_length
    else:
        onset, chord_length, last = pos, d, pos
        pos += d
    pitch = written + shift
    note = open_ties.pop((pitch, onset), None)
    if note is None:
        note = [pitch, onset, Fraction(0), written, 0]
        notes.append(note)
    # a staccato sounds half the note
    note[2] += d / 2 if "." in line[31:43] else d
    if line[8:9] == "-":
        open_ties[(pitch, onset + d)] = note
for p, on, length, w, again in sorted(notes, key=lambda n: (n[1], n[0])):
    print(p, int(on * 480), int(length * 480), w, again)
)py";
    QProcess p;
    p.start("/usr/bin/python3", { "-c", script, path });
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

// The five parts of a quintet movement, a clarinet in A among them: saved,
// reopened and written as MIDI, each sounds its notes, at the clarinet's
// pitch, with its ties and its repeat, on the instrument of its name where the
// program knows one; the score shows the written pitches.
TEST_F(Converter, MuseDataFilesOfAnotherProgramPlayNoteForNote)
{
    const QDir corpus(MUSEDATA_CORPUS_DIR);
    const QStringList files = corpus.entryList({ "test*.md" }, QDir::Files, QDir::Name);
    ASSERT_EQ(files.size(), 5) << qPrintable(corpus.path());
    const QMap<QString, int> programs { { "test01-01.md", 71 }, { "test01-04.md", 41 }, { "test01-05.md", 42 } };
    int ties = 0;
    for (const QString& name : files) {
        SCOPED_TRACE(qPrintable(name));
        const QStringList expected = museDataSounds(corpus.filePath(name));
        ASSERT_FALSE(expected.isEmpty());
        const QString job = out("md.json");
        ASSERT_TRUE(CvTest::writeText(job, QString("[{\"in\": \"%1\", \"out\": \"%2\"}, {\"in\": \"%2\", \"out\": \"%3\"}]")
                                               .arg(corpus.filePath(name), out("md.cvcz"), out("md.mid"))));
        const AppResult r = home.run({ "-j", job });
        ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);

        // the score: written pitches, one staff
        Cv::MasterScore score;
        ASSERT_EQ(score.loadCvc(out("md.cvcz"), false), Cv::ScoreFileError::NoError);
        ASSERT_EQ(score.nstaves(), 1);
        QList<int> written;
        for (Cv::Segment* seg = score.firstSegment(Cv::SegmentType::ChordRest); seg;
             seg = seg->next1(Cv::SegmentType::ChordRest)) {
            if (seg->element(0) && seg->element(0)->type() == Cv::ElementType::CHORD) {
                for (const Cv::Note* n : static_cast<Cv::Chord*>(seg->element(0))->notes()) {
                    if (!n->tieBack()) {
                        written.append(n->epitch());
                    }
                    ties += n->tieFor() ? 1 : 0;
                }
            }
        }
        QList<int> expectedWritten;
        for (const QString& line : expected) {
            if (line.section(' ', 4, 4) == "0") {
                expectedWritten.append(line.section(' ', 3, 3).toInt());
            }
        }
        std::sort(written.begin(), written.end());
        std::sort(expectedWritten.begin(), expectedWritten.end());
        EXPECT_EQ(written, expectedWritten);

        // the sound: each note at its pitch, onset and length, a staccato
        // half of it, a tick short of its end as every played note is
        QStringList played;
        const QString notes = CvTest::toolOutput("/usr/bin/python3",
            { CvTest::dataPath("../../import_export/data/midi/midifixtures.py"), "notes", out("md.mid") });
        for (const QString& line : notes.split('\n', Qt::SkipEmptyParts)) {
            const QStringList f = line.split(' ');
            if (f.size() == 5 && !line.startsWith("format")) {
                auto ticks = [](const QString& q) {
                    const QStringList nd = q.split('/');
                    return nd.size() == 2 ? nd[0].toInt() * 480 / nd[1].toInt() : q.toInt() * 480;
                };
                played << QString("%1 %2 %3").arg(f[2]).arg(ticks(f[3])).arg(ticks(f[4]) + 1);
            }
        }
        QStringList sounds;
        for (const QString& line : expected) {
            sounds << line.section(' ', 0, 2);
        }
        auto byOnset = [](const QString& a, const QString& b) {
            const int oa = a.section(' ', 1, 1).toInt();
            const int ob = b.section(' ', 1, 1).toInt();
            return oa != ob ? oa < ob : a.section(' ', 0, 0).toInt() < b.section(' ', 0, 0).toInt();
        };
        std::sort(played.begin(), played.end(), byOnset);
        std::sort(sounds.begin(), sounds.end(), byOnset);
        EXPECT_EQ(played.join(", ").toStdString(), sounds.join(", ").toStdString());
        if (programs.contains(name)) {
            const QString p = CvTest::toolOutput("/usr/bin/python3",
                { CvTest::dataPath("../../import_export/data/midi/midifixtures.py"), "programs", out("md.mid") });
            EXPECT_TRUE(p.startsWith(QString("0 0 %1\n").arg(programs.value(name)))) << qPrintable(p);
        }
    }
    EXPECT_EQ(ties, 1);
}

// The notes of a MuseData part as the letters, accidentals and octaves of
// their records, sorted: "A#4", "Bf3".
QStringList museDataSpellings(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList l;
    bool music = false;
    for (const QString& line : QString::fromUtf8(f.readAll()).split('\n')) {
        music = music || line.startsWith('$');
        const QRegularExpressionMatch m = QRegularExpression("^ ?([A-G][#f]*[0-9])").match(line);
        if (music && m.hasMatch()) {
            l << m.captured(1);
        }
    }
    l.sort();
    return l;
}

// The same of a MusicXML document's pitched notes, from step, alter and octave.
QStringList musicXmlSpellings(const QString& path)
{
    QFile f(path);
    QDomDocument doc;
    EXPECT_TRUE(f.open(QIODevice::ReadOnly) && doc.setContent(&f));
    QStringList l;
    const QDomNodeList pitches = doc.elementsByTagName("pitch");
    for (int i = 0; i < pitches.size(); ++i) {
        const QDomElement p = pitches.at(i).toElement();
        const int alter = p.firstChildElement("alter").text().toInt();
        l << p.firstChildElement("step").text() + QString(alter > 0 ? "#" : "f").repeated(std::abs(alter))
                 + p.firstChildElement("octave").text();
    }
    l.sort();
    return l;
}

// The five parts of the quintet movement, saved as scores and written as
// MusicXML: each note spelt as its record spells it (an A sharp of a part in
// A major was a B flat), a pickup of a quarter in 3/4 that is no numbered bar,
// then twelve bars, the last ending in the repeat sign its bar line gives
// (lost, and an empty bar added after it), and the clef of the part's clef
// record (all were treble clefs).
TEST_F(Converter, MuseDataPartsKeepSpellingPickupRepeatAndClef)
{
    const QDir corpus(MUSEDATA_CORPUS_DIR);
    const QMap<QString, QString> clefs { { "test01-01.md", "G2" }, { "test01-02.md", "G2" }, { "test01-03.md", "G2" },
                                         { "test01-04.md", "C3" }, { "test01-05.md", "F4" } };
    for (auto it = clefs.cbegin(); it != clefs.cend(); ++it) {
        SCOPED_TRACE(qPrintable(it.key()));
        const QString job = out("md.json");
        ASSERT_TRUE(CvTest::writeText(job, QString("[{\"in\": \"%1\", \"out\": \"%2\"}, {\"in\": \"%2\", \"out\": \"%3\"}]")
                                               .arg(corpus.filePath(it.key()), out("md.cvcz"), out("md.musicxml"))));
        const AppResult r = home.run({ "-j", job });
        ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
        EXPECT_EQ(musicXmlSpellings(out("md.musicxml")).join(' ').toStdString(),
                  museDataSpellings(corpus.filePath(it.key())).join(' ').toStdString());
        QFile f(out("md.musicxml"));
        QDomDocument doc;
        ASSERT_TRUE(f.open(QIODevice::ReadOnly) && doc.setContent(&f));
        QStringList bars;
        const QDomNodeList measures = doc.elementsByTagName("measure");
        for (int i = 0; i < measures.size(); ++i) {
            const QDomElement m = measures.at(i).toElement();
            QString bar = m.attribute("number") + (m.attribute("implicit") == "yes" ? " pickup" : "");
            const QDomNodeList repeats = m.elementsByTagName("repeat");
            for (int k = 0; k < repeats.size(); ++k) {
                bar += " repeat " + repeats.at(k).toElement().attribute("direction");
            }
            bars << bar;
        }
        EXPECT_EQ(bars.join(", ").toStdString(), "0 pickup, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 repeat backward");
        const QDomElement clef = doc.elementsByTagName("clef").at(0).toElement();
        EXPECT_EQ((clef.firstChildElement("sign").text() + clef.firstChildElement("line").text()).toStdString(),
                  it.value().toStdString());
        const QDomElement time = doc.elementsByTagName("time").at(0).toElement();
        EXPECT_EQ((time.firstChildElement("beats").text() + "/" + time.firstChildElement("beat-type").text()).toStdString(), "3/4");
    }
}

TEST_F(Converter, UnreadableInputsGiveTheReadersReport)
{
    ASSERT_TRUE(CvTest::writeText(out("junk.cvcx"), "<notes>no score here</notes>"));
    ASSERT_TRUE(CvTest::writeText(out("text.cvcx"), "no score here"));
    ASSERT_TRUE(CvTest::writeText(out("song.xyz"), "x"));
    ASSERT_TRUE(CvTest::writeText(out("SONG.MID"), "MThd"));
    ASSERT_TRUE(CvTest::writeText(out("new.cvcx"), "<cantoVia version=\"3.03\"><Score/></cantoVia>"));
    // a folder exists but cannot be opened as a file
    ASSERT_TRUE(QDir(home.path()).mkdir("folder.cvcx"));
    // 1 MB whose document inflates to 1 GB
    const QByteArray description = "<container><rootfiles><rootfile full-path=\"bomb.cvcx\"/></rootfiles></container>";
    ASSERT_TRUE(CvTest::writeBytes(out("bomb.cvcz"), CvTest::zipArchive({ { "META-INF/container.xml", description, 0, {} },
                                                                            { "bomb.cvcx", {}, 1024, {} } })));
    const struct {
        QString in;
        QString message;
    } cases[] = {
        { out("missing.cvcx"), QString("File \"%1\" not found.\n").arg(out("missing.cvcx")) },
        { out("junk.cvcx"), QString("File \"%1\" corrupted.\n").arg(out("junk.cvcx")) },
        { out("text.cvcx"), QString("Cannot read file %1:\nbad format\nXML read error at line 1, column 1: Start tag "
                                    "expected.\n").arg(out("text.cvcx")) },
        { out("song.xyz"), QString("Cannot read file %1:\nunknown type\n").arg(out("song.xyz")) },
        { out("SONG.MID"),
          QString("Cannot read file %1:\nbad format\nbad midifile: unexpected EOF\n").arg(out("SONG.MID")) },
        { out("new.cvcx"), "This score was saved using a newer version of Cantovia." },
        { out("folder.cvcx"), QString("Cannot read file %1:\n").arg(out("folder.cvcx")) },
        { out("bomb.cvcz"), QString("Cannot read file %1:\nbad format\nThe entry \"bomb.cvcx\" of the compressed "
                                    "score file inflates to more than 512 MB.\n").arg(out("bomb.cvcz")) },
    };
    for (const auto& c : cases) {
        const AppResult r = home.run({ "-o", out("x.cvcx"), c.in });
        EXPECT_EQ(r.exitCode, 1) << qPrintable(c.in);
        EXPECT_TRUE(r.err.startsWith(QString("convert <%1>...\n").arg(c.in))) << qPrintable(r.err);
        EXPECT_TRUE(r.err.contains(c.message)) << qPrintable(r.err);
        EXPECT_FALSE(r.err.contains("success")) << qPrintable(r.err);
        EXPECT_FALSE(QFile::exists(out("x.cvcx")));
    }
    // with -f a too new file is read anyway
    const AppResult forced = home.run({ "-f", "-o", out("x.cvcx"), out("new.cvcx") });
    EXPECT_TRUE(forced.err.contains("This score was saved using a newer version of Cantovia.\nVisit the <a href="))
        << qPrintable(forced.err);
    EXPECT_TRUE(forced.err.contains("\n\nWarning ignored, forcing score to load\n")) << qPrintable(forced.err);
    EXPECT_EQ(forced.exitCode, 0) << qPrintable(forced.err);
    EXPECT_TRUE(QFile::exists(out("x.cvcx")));
}

// Ten levels of entities, each ten of the one below, as a DOCTYPE.
QByteArray entityLevels(const QByteArray& root)
{
    QByteArray d = "<!DOCTYPE " + root + " [<!ENTITY e0 \"lol\">";
    for (int i = 1; i < 10; ++i) {
        d += "<!ENTITY e" + QByteArray::number(i) + " \"" + ("&e" + QByteArray::number(i - 1) + ";").repeated(10)
             + "\">";
    }
    return d + "]>\n";
}

// A refused file says what is wrong with it: the fault the container or
// the XML reader found, with its place, and no other.
TEST_F(Converter, RefusedFilesNameTheirFault)
{
    const QByteArray score = CvTest::scoreXml({ "Flute" }, false).toUtf8();
    const auto cvcz = [&score](const QByteArray& description) {
        return CvTest::zipArchive({ { "META-INF/container.xml", description, 0, {} }, { "a.cvcx", score, 0, {} } });
    };
    const QByteArray head = "<?xml version=\"1.0\"?>\n";
    const QByteArray description = "<container><rootfiles><rootfile full-path=\"a.cvcx\"/></rootfiles></container>\n";
    QByteArray bomb = score;
    bomb.replace("<cantoVia", entityLevels("cantoVia") + "<cantoVia").replace(">Piece<", ">&e9;<");
    const QByteArray musicXml = "<?xml version=\"1.0\"?>\n<score-partwise version=\"3.1\"><part-list><score-part "
                                "id=\"P1\"><part-name>A</part-name></score-part></part-list><part id=\"P1\">"
                                "<measure number=\"1\"><attributes><divisions>1</divisions></attributes><direction>"
                                "<direction-type><words>%1</words></direction-type></direction><note><pitch><step>C"
                                "</step><octave>4</octave></pitch><duration>4</duration><type>whole</type></note>"
                                "</measure></part></score-partwise>\n";
    const QString container = "The entry \"META-INF/container.xml\" of the compressed score file ";
    const struct {
        const char* name;
        QByteArray bytes;
        QString message;   // the line of the reason; null: converted to a score holding "Piece" or "Allegro"
    } cases[] = {
        { "good.cvcz", cvcz(head + description), QString() },
        { "dtd.cvcz",
          cvcz(head + "<!DOCTYPE container [<!ENTITY a \"a.cvcx\">]>\n"
               + QByteArray(description).replace("\"a.cvcx\"", "\"&a;\"")),
          QString() },
        { "garbage.cvcz", cvcz("\x7f\x01garbage"),
          container + "is not readable XML: line 1, column 1: Start tag expected." },
        { "empty.cvcz", cvcz(QByteArray()), container + "is empty." },
        { "cut.cvcz", cvcz(head + description.left(30)),
          container + "is not readable XML: line 2, column 30: Premature end of document." },
        { "entities.cvcz",
          cvcz(head + entityLevels("container") + QByteArray(description).replace("a.cvcx", "&e9;")),
          container + "is not readable XML: line 3, column 47: Entity expands to more characters than the entity "
                      "expansion limit." },
        { "noroot.cvcz", cvcz(head + "<container><rootfiles/></container>\n"),
          container + "names no score document." },
        { "division.cvcx", QByteArray(score).replace("<Division>480<", "<Division>2147483648<"),
          "CVCX error at line 4: invalid division: 2147483648" },
        { "control.cvcx", QByteArray(score).replace(">Piece<", ">Pi\x01" "ece<"),
          "XML read error at line 5, column 29: the control character U+0001, which XML does not allow" },
        { "entities.cvcx", bomb,
          "XML read error at line 6, column 30: Entity expands to more characters than the entity expansion limit." },
        { "words.musicxml", QString(musicXml).arg("Allegro").toUtf8(), QString() },
        { "nestedwords.musicxml",
          QString(musicXml)
              .arg(QString("<b>").repeated(100000) + "Allegro" + QString("</b>").repeated(100000))
              .toUtf8(),
          "XML error at line 2 column 230: Expected character data." },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(out("x.cvcx"));
        const QString in = out(c.name);
        ASSERT_TRUE(CvTest::writeBytes(in, c.bytes));
        const AppResult r = home.run({ "-o", out("x.cvcx"), in });
        ASSERT_TRUE(r.finished);
        if (c.message.isNull()) {
            EXPECT_EQ(r.exitCode, 0) << qPrintable(r.err);
            const QByteArray written = CvTest::readBytes(out("x.cvcx"));
            EXPECT_TRUE(written.contains(">Piece<") || written.contains(">Allegro<")) << written.left(400).data();
            continue;
        }
        EXPECT_EQ(r.exitCode, 1) << qPrintable(r.err);
        EXPECT_TRUE(r.err.contains("\n" + c.message + "\n")) << qPrintable(r.err.left(2000));
        EXPECT_FALSE(r.err.contains("damaged")) << qPrintable(r.err.left(2000));
        EXPECT_FALSE(r.err.contains("success")) << qPrintable(r.err.left(2000));
        EXPECT_FALSE(QFile::exists(out("x.cvcx")));
    }
    // an output without an input
    const AppResult r = home.run({ "-o", out("x.pdf") });
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.endsWith("cannot convert: no input file given\n")) << qPrintable(r.err);
    EXPECT_FALSE(QFile::exists(out("x.pdf")));
}

// A file with values no score has ends with the reader's reason, naming the
// element and its line, and writes nothing.
TEST_F(Converter, HostileFilesEndWithTheReadersReason)
{
    const QByteArray part = "<Part><Staff id=\"1\"/><Instrument><longName>Flute</longName></Instrument></Part>";
    const QByteArray rest = "<Rest><durationType>measure</durationType><duration>4/4</duration></Rest>";
    const struct {
        const char* name;
        QByteArray body;
        QString message;
    } cases[] = {
        { "staff7.cvcx", "<Score>" + part + "<Staff id=\"7\"><Measure><voice>" + rest + "</voice></Measure></Staff>"
                         "</Score>",
          "bad format\nStaff id 7 at line 1" },
        { "sig.cvcx", "<Score>" + part + "<Staff id=\"1\"><Measure><voice><TimeSig><sigN>1000000000</sigN>"
                      "<sigD>4</sigD></TimeSig>" + rest + "</voice></Measure></Staff></Score>",
          "bad format\nTimeSig sigN 1000000000 at line 1" },
    };
    for (const auto& c : cases) {
        const QString in = out(c.name);
        ASSERT_TRUE(CvTest::writeText(in, "<cantoVia version=\"3.02\">" + c.body + "</cantoVia>"));
        const AppResult r = home.run({ "-o", out("x.cvcx"), in });
        EXPECT_EQ(r.exitCode, 1) << qPrintable(r.err);
        EXPECT_TRUE(r.err.contains(c.message)) << qPrintable(r.err);
        EXPECT_FALSE(QFile::exists(out("x.cvcx")));
    }
}

TEST_F(Converter, BackupCopiesConvertAndSoundFontsAreNotInstalled)
{
    ASSERT_TRUE(QFile::copy(input, out("in.cvcx,")));
    const AppResult backup = home.run({ "-o", out("b.cvcx"), out("in.cvcx,") });
    EXPECT_EQ(backup.exitCode, 0) << qPrintable(backup.err);
    EXPECT_TRUE(CvTest::readBytes(out("b.cvcx")).contains("<trackName>Flute</trackName>"));

    // nobody is asked, nothing is copied, the conversion fails and says why
    ASSERT_TRUE(QDir(home.path()).mkdir("sounds"));
    home.writeSetting("application/paths/mySoundfonts", out("sounds"));
    ASSERT_TRUE(CvTest::writeText(out("x.sf2"), "RIFF"));
    const AppResult sf = home.run({ "-o", out("y.cvcx"), out("x.sf2") });
    EXPECT_TRUE(sf.finished);
    EXPECT_EQ(sf.exitCode, 1) << qPrintable(sf.err);
    EXPECT_TRUE(sf.err.contains("Cannot read file " + out("x.sf2") + ":\nit is a SoundFont, not a score"))
        << qPrintable(sf.err);
    EXPECT_TRUE(QDir(out("sounds")).isEmpty());
    EXPECT_FALSE(QFile::exists(out("y.cvcx")));
}

// A converter run writes the settings file only to withdraw a permission
// given without the question; a file that already says no, or none at
// all, stays as it was, byte for byte and the same file.
TEST_F(Converter, SettingsAreWrittenOnlyWhenSomethingChanges)
{
    const auto identity = [](const QString& path) {
        struct stat s {};
        if (::stat(QFile::encodeName(path).constData(), &s) != 0) {
            return QString();
        }
        return QString("%1 %2.%3").arg(s.st_ino).arg(s.st_mtim.tv_sec).arg(s.st_mtim.tv_nsec);
    };
    const struct {
        const char* what;
        QVariant allowed;   // invalid: not in the file
        bool identity;      // the client's identity is kept in the file
        bool rewritten;
    } cases[] = {
        { "no settings file", QVariant(), false, false },
        { "a file without the answer", QVariant(), false, false },
        { "reports refused", false, false, false },
        { "reports allowed without the question", true, true, true },
        { "an identity left after a refusal", false, true, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AppHome h;
        const QString in = h.path("in.cvcx");
        ASSERT_TRUE(CvTest::writeText(in, CvTest::scoreXml({ "Flute" }, false)));
        if (QString(c.what) != "no settings file") {
            h.writeSetting("application/paths/myScores", h.path("scores"));
            if (c.allowed.isValid()) {
                h.writeSetting("application/telemetry/allowed", c.allowed);
            }
            if (c.identity) {
                h.writeSetting("GAnalytics-cid", "client");
            }
        }
        const QString before = identity(h.settingsFile());
        const QByteArray bytes = QFile::exists(h.settingsFile()) ? CvTest::readBytes(h.settingsFile()) : QByteArray();
        const AppResult r = h.run({ "-o", h.path("out.svg"), in });
        ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
        EXPECT_TRUE(QFile::exists(h.path("out-1.svg")));
        if (c.rewritten) {
            EXPECT_NE(identity(h.settingsFile()), before);
            EXPECT_FALSE(h.readSetting("application/telemetry/allowed").toBool());
            EXPECT_FALSE(h.readSetting("GAnalytics-cid").isValid());
            EXPECT_EQ(h.readSetting("application/paths/myScores").toString(), h.path("scores"));
        } else {
            EXPECT_EQ(identity(h.settingsFile()), before);
            EXPECT_EQ(QFile::exists(h.settingsFile()) ? CvTest::readBytes(h.settingsFile()) : QByteArray(), bytes);
        }
    }
}

TEST_F(Converter, FirstScoreJobsWithoutAFileFail)
{
    const struct {
        QStringList args;
        const char* message;
    } cases[] = {
        { { "--score-meta" }, "No score file given\n" },
        { { "--score-media" }, "No score file given\n" },
        { { "--score-mp3" }, "No score file given\n" },
        { { "--score-parts" }, "No score file given\n" },
        { { "--score-parts-pdf" }, "No score file given\n" },
        { { "--score-transpose", "{}" }, "No score file given\n" },
        { { "--source-update", "a.cvcx" }, "Two score files are needed\n" },
    };
    for (const auto& c : cases) {
        const AppResult r = home.run(c.args);
        EXPECT_EQ(r.exitCode, 1) << qPrintable(c.args.join(' '));
        EXPECT_EQ(r.err.right(int(strlen(c.message))), c.message) << qPrintable(r.err);
        EXPECT_TRUE(r.out.isEmpty()) << qPrintable(c.args.join(' '));
    }
}

TEST(ConverterPartImages, NumberedWithTheDigitsOfThePartCount)
{
    EXPECT_EQ(Cv::excerptPngName("out.png", 0, 3), "out__excerpt__0.png");
    EXPECT_EQ(Cv::excerptPngName("out.png", 2, 3), "out__excerpt__2.png");
    EXPECT_EQ(Cv::excerptPngName("/a/b.c/out.png", 0, 12), "/a/b.c/out__excerpt__00.png");
    EXPECT_EQ(Cv::excerptPngName("out.png", 11, 12), "out__excerpt__11.png");
    EXPECT_EQ(Cv::excerptPngName("out.png", 99, 100), "out__excerpt__099.png");
}

}  // namespace tst_converter
