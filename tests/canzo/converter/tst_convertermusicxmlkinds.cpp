// MusicXML through the converter of the real program, plain (.xml,
// .musicxml) and compressed (.mxl): written, read into score files with
// their parts, measures and notes, and drawn alike.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "canzo/apprun.h"
#include "canzo/converter/converterfixture.h"
#include "canzo/pagescores.h"
#include "canzo/scorefiles.h"
#include "bench/musicxmlscores.h"
#include "marks/bracketitem.h"
#include "file/cvzipreader.h"
#include "libcanzo/ziparchive.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "model/part.h"
#include "model/staff.h"

namespace tst_converter {

TEST_F(Converter, MusicXmlPlainAndCompressed)
{
    // Both plain suffixes are run, and out.xml stays on disk after the loop, because the last
    // check compares the archive's entry with it.
    for (const char* name : { "out.xml", "out.musicxml" }) {
        const AppResult r = home.run({ "-o", out(name), input });
        EXPECT_EQ(r.exitCode, 0) << name << qPrintable(r.err);
        EXPECT_TRUE(r.err.endsWith("... success!\n")) << qPrintable(r.err);
        // The line breaks on both sides of the tag are part of the match, so the root element has
        // to stand on a line of its own.
        EXPECT_TRUE(CvTest::readBytes(out(name)).contains("\n<score-partwise version=\"3.1\">\n")) << name;
    }
    const AppResult r = home.run({ "-o", out("out.mxl"), input });
    EXPECT_EQ(r.exitCode, 0) << qPrintable(r.err);
    Cv::CvZipReader zip(out("out.mxl"));
    // The container has to name the entry after the target's base name: out.mxl holds out.xml.
    EXPECT_TRUE(zip.fileData("META-INF/container.xml").contains("<rootfile full-path=\"out.xml\">"));
    // The comparison is byte for byte between two separate runs, so anything in the output that
    // changed from run to run, or with the target's suffix, would fail here.
    EXPECT_EQ(zip.fileData("out.xml"), CvTest::readBytes(out("out.xml")));
}

// MusicXML files convert to score files whose parts and instruments read
// back; a broken container fails with the reader's answer.
TEST_F(Converter, MusicXmlInputsConvert)
{
    // The group starts before P1 and stops after P2, so it encloses both parts. The measures carry
    // neither notes nor attributes, so the reader has to cope with empty bars.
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
    // The full-path has to equal the name of the archive entry written below, since a reader finds
    // the score through it.
    const QByteArray container = "<container><rootfiles><rootfile full-path=\"in.xml\"/></rootfiles></container>";
    // The archive holds the same bytes as the two plain files, so a result that differs in the
    // loop comes from the suffix or the unpacking, not from the music.
    ASSERT_TRUE(CvTest::writeBytes(out("in.mxl"), CvTest::zipArchive({ { "META-INF/container.xml", container, 0, {} },
                                                                        { "in.xml", doc, 0, {} } })));
    for (const char* in : { "in.xml", "in.musicxml", "in.mxl" }) {
        // in.xml is converted to in_xml.cvcx and in.mxl to in_mxl.cvcx, so no pass can read back
        // the score file of an earlier one.
        const QString target = out(QString(in).replace('.', '_') + ".cvcx");
        const AppResult r = home.run({ "-o", target, out(in) });
        EXPECT_EQ(r.exitCode, 0) << in << qPrintable(r.err);
        EXPECT_TRUE(r.err.endsWith("... success!\n")) << qPrintable(r.err);
        Cv::MasterScore score;
        ASSERT_EQ(score.loadCvc(target, false), Cv::ScoreFileError::NoError) << in;
        // This has to stop the test on a mismatch, because the lines below index both parts.
        ASSERT_EQ(score.parts().size(), 2) << in;
        EXPECT_EQ(score.parts().at(0)->id(), "P1");
        EXPECT_EQ(score.parts().at(1)->id(), "P2");
        EXPECT_NE(score.parts().at(1)->instrument(), nullptr);
        EXPECT_EQ(score.staff(0)->bracketType(0), Cv::BracketType::NORMAL) << in;
        // The bracket belongs to the first staff and its span counts staves: two parts of one
        // staff each give 2.
        EXPECT_EQ(score.staff(0)->bracketSpan(0), 2) << in;
        EXPECT_EQ(score.metaTag("movementTitle"), "Duet");
        // Everything after the first dot is expected, so in.mxl gives "mxl": the tag keeps the
        // suffix of the file that was opened, not that of the XML entry inside it.
        EXPECT_EQ(score.metaTag("originalFormat"), QString(in).section('.', 1));
    }

    // The text begins with the two letters a zip archive starts with, but no archive follows, so
    // the failure has to come from reading the container.
    ASSERT_TRUE(CvTest::writeText(out("broken.mxl"), "PK not a zip"));
    const AppResult r = home.run({ "-o", out("x.cvcx"), out("broken.mxl") });
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QString("Cannot read file %1:\nbad format").arg(out("broken.mxl")))) << qPrintable(r.err);
    // No other run in this test writes x.cvcx, so its absence shows that the failed conversion
    // left no target behind.
    EXPECT_FALSE(QFile::exists(out("x.cvcx")));
}

// A two-part file with a pickup, 3/4 beside 6/8, a system break and a title
// credit: the measures and the break read back, the PDF shows the title.
TEST_F(Converter, MusicXmlMeasuresAndTitle)
{
    // Builds n equal notes on C4. Type and duration are passed separately and have to agree with
    // the divisions: at two per quarter, a quarter takes 2 and an eighth takes the default 1.
    const auto quarters = [](int n, const char* type = "quarter", int each = 1) {
        QString notes;
        for (int i = 0; i < n; ++i) {
            notes += QString("<note><pitch><step>C</step><octave>4</octave></pitch><duration>%1</duration>"
                             "<type>%2</type></note>").arg(each).arg(type);
        }
        return notes;
    };
    // The two places are filled by the chained arg calls in the document below, once as 3/4 and
    // once as 6/8.
    const QString attributes = "<attributes><divisions>2</divisions><time><beats>%1</beats><beat-type>%2</beat-type></time>"
                               "</attributes>";
    // Both parts have to fill each bar equally, counted in divisions. The pickup is 1 x 2 in the
    // flute and 2 x 1 in the oboe, and the full bars are 3 x 2 against 6 x 1. The credit sits at
    // half the page width (600 of 1200) and near the top (1500 of 1600), where a title is
    // expected.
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
    // MusicXML puts the new system at the start of the second measure, while the score keeps it as
    // a break on the measure before, here the pickup.
    EXPECT_TRUE(score.firstMeasure()->lineBreak());
    // This is the pickup's real length of one quarter, not the 3/4 of its time signature.
    EXPECT_EQ(score.firstMeasure()->ticks(), Cv::Fraction(1, 4));
    ASSERT_NE(score.first(), nullptr);
    // The list of measures and frames begins with the frame made for the title credit, so first()
    // is not the pickup that firstMeasure() gives.
    EXPECT_EQ(score.first()->type(), Cv::ElementType::VBOX);

    // The PDF is made from the MusicXML again and not from the saved score file, so the title has
    // to survive import and drawing in a single run.
    const AppResult pdf = home.run({ "-o", out("duet.pdf"), out("duet.musicxml") });
    ASSERT_EQ(pdf.exitCode, 0) << qPrintable(pdf.err);
    EXPECT_TRUE(CvTest::pdfPageText(out("duet.pdf"), 1).contains("Duet Title"));
}

// MusicXML with notes, chords, two voices and a triplet converts to PDF and
// back to MusicXML from every input kind; every note comes out again.
TEST_F(Converter, MusicXmlNotesReachPdfAndMusicXml)
{
    const QString triplet = "<time-modification><actual-notes>3</actual-notes><normal-notes>2</normal-notes></time-modification>";
    // The extra markup goes in front of the pitch because MusicXML wants the chord element first
    // within a note. The last arg call fills the type and the extra markup together.
    const auto note = [](const char* step, int octave, int duration, const char* type, const QString& more = QString()) {
        return QString("<note>%5<pitch><step>%1</step><octave>%2</octave></pitch><duration>%3</duration><voice>1</voice>"
                       "<type>%4</type></note>").arg(step).arg(octave).arg(duration).arg(type, more);
    };
    // Voice 1 has to add up to 24 divisions: C, D and the rest take 6 each and the triplet 3 x 2.
    // The E adds nothing, as a chord note shares the start of the note before it.
    QString m1 = note("C", 4, 6, "quarter") + note("E", 4, 6, "quarter", "<chord/>") + note("D", 4, 6, "quarter")
                 + QString("<note><rest/><duration>6</duration><voice>1</voice><type>quarter</type></note>");
    for (const char* step : { "E", "F", "G" }) {
        // The time modification has to follow the type element, so it is spliced in there. With 6
        // divisions to a quarter, three eighths in the time of two last 2 each.
        m1 += note(step, 4, 2, "eighth").replace("</type>", "</type>" + triplet);
    }
    // The backup goes back the full 24 divisions to the start of the bar, so that voice 2 sounds
    // beside voice 1 and does not run on after it.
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
        // Seven pitches went in: C, E and D, three in the triplet and the low C of voice 2. The
        // rest has none.
        EXPECT_EQ(written.count("<pitch>"), 7) << in;
        EXPECT_EQ(written.count("<chord/>"), 1) << in;
        // The ratio is written on each note of the triplet, hence three times for one group.
        EXPECT_EQ(written.count("<actual-notes>3</actual-notes>"), 3) << in;
        EXPECT_EQ(written.count("<voice>2</voice>"), 1) << in;
        // The PDF's name is the same in each pass, so it is removed to keep the next pass from
        // counting the pages of this one.
        QFile::remove(out("out.pdf"));
    }
}

// A plain MusicXML file, whose tokens the converter reads while it starts,
// gives the pages the same document gives from a compressed file, read
// only when its import unpacks it.
TEST_F(Converter, MusicXmlReadAheadDrawsWhatTheCompressedFileDraws)
{
    const QByteArray doc = CvBench::generateMusicXml(4, 60);
    // Separate directories let both runs use the same page names, so pages can be paired by name.
    // Both inputs are also called "in", because the SVG pages take their title from the input's
    // name.
    ASSERT_TRUE(QDir().mkpath(out("plain")));
    ASSERT_TRUE(QDir().mkpath(out("compressed")));
    ASSERT_TRUE(CvTest::writeBytes(out("plain/in.musicxml"), doc));
    const QByteArray container = "<container><rootfiles><rootfile full-path=\"in.xml\"/></rootfiles></container>";
    ASSERT_TRUE(CvTest::writeBytes(out("compressed/in.mxl"),
                                   CvTest::zipArchive({ { "META-INF/container.xml", container, 0, {} },
                                                        { "in.xml", doc, 0, {} } })));
    for (const char* in : { "plain/in.musicxml", "compressed/in.mxl" }) {
        // The part before the slash picks the directory: plain/in.musicxml is drawn to
        // plain/p.svg, which comes out as numbered files p-1.svg and so on.
        const AppResult r = home.run({ "-o", out(QString(in).section('/', 0, 0) + "/p.svg"), out(in) });
        ASSERT_EQ(r.exitCode, 0) << in << qPrintable(r.err);
    }
    const QStringList pages = QDir(out("plain")).entryList({ "p-*.svg" }, QDir::Files, QDir::Name);
    // Without a lower bound, two empty lists would be equal and the loop below would compare
    // nothing.
    ASSERT_GE(pages.size(), 5);
    EXPECT_EQ(QDir(out("compressed")).entryList({ "p-*.svg" }, QDir::Files, QDir::Name), pages);
    for (const QString& page : pages) {
        // The bytes are compared inside EXPECT_TRUE so that a failure prints the page's name and
        // not two whole pages.
        EXPECT_TRUE(CvTest::readBytes(out("plain/" + page)) == CvTest::readBytes(out("compressed/" + page)))
            << qPrintable(page);
    }
}

}  // namespace tst_converter
