// Small crafted files that ask a reader for gigabytes or minutes, each
// written here as bytes and converted by the built program in an address
// space of 3 GB: every one ends with the reader's reason and no output, or
// with a score holding the file's notes. Inputs that are no files, settings
// files that cannot be read and names with control characters are refused.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include "canzo/apprun.h"
#include "canzo/converter/boundedimportsfixture.h"
#include "canzo/converter/hostilefile.h"
#include "canzo/scorefiles.h"
#include "import_export/capella/capwriter.h"
#include "import_export/guitarpro/gpifwriter.h"
#include "import_export/midi/smfbytes.h"
#include "import_export/musedata/musedatalines.h"
#include "libcanzo/ziparchive.h"

namespace tst_boundedimports {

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

// Measures of a single note of 64 whole notes, the longest measure read.
QString longMeasures(int count)
{
    QString measures;
    for (int i = 2; i <= count; ++i) {
        measures += QString("</measure><measure number=\"%1\">").arg(i) + xmlNote("C", 256, "whole");
    }
    return xmlNote("C", 256, "whole") + measures;
}

// An entity of 50 KB referenced 20,000 times: a gigabyte of text.
QByteArray entityDoctype()
{
    return "<!DOCTYPE score-partwise [<!ENTITY e \"" + QByteArray(50000, 'x') + "\">]>\n";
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

}  // namespace tst_boundedimports
