// The batch JSON documents of the real program on standard output: the
// metadata, the media bundle and the transposed score.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include "canzo/apprun.h"
#include "file/cvzipreader.h"
#include "canzo/pagescores.h"
#include "canzo/scorefiles.h"
#include "canzo/export/svgcheck.h"
#include "testutil.h"

namespace tst_scoremedia {

using CvTest::AppHome;
using CvTest::AppResult;

// Two 3/4 bars: a title frame with a hidden second title, lyrics, tempo 60
// then 90, a part whose long name has a line break.
QString metaScoreXml()
{
    // The tempo element counts beats per second, so 1 means 60 and 1.5 means 90 a minute. Each bar
    // is filled by one dotted half note of three beats, which takes 3 / 1 = 3 seconds in the first
    // bar and 3 / 1.5 = 2 in the second.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cantoVia version=\"3.02\">\n"
           "<programVersion>3.6.2</programVersion>\n<Score>\n<Division>480</Division>\n"
           "<metaTag name=\"workTitle\">Work</metaTag>\n<metaTag name=\"source\">https://x.org/u/7/s/12</metaTag>\n"
           "<Part><Staff id=\"1\"><StaffType group=\"standard\"><name>stdNormal</name></StaffType></Staff>"
           "<trackName>Alto Sax</trackName><Instrument><longName>Alto\nSax</longName><trackName>Alto Sax</trackName>"
           "<instrumentId>wind.reed.saxophone.alto</instrumentId><Channel><program value=\"65\"/></Channel>"
           "</Instrument></Part>\n"
           "<Staff id=\"1\"><VBox><height>10</height><Text><style>Title</style><text>Frame Title</text></Text>"
           "<Text><style>Title</style><visible>0</visible><text>Hidden Title</text></Text>"
           "<Text><style>Composer</style><text>J. Doe</text></Text></VBox>"
           "<Measure><voice><TimeSig><sigN>3</sigN><sigD>4</sigD></TimeSig>"
           "<Tempo><tempo>1</tempo><text>Adagio</text></Tempo>"
           "<Chord><durationType>half</durationType><dots>1</dots><Lyrics><text>la</text></Lyrics>"
           "<Note><pitch>72</pitch><tpc>14</tpc></Note></Chord></voice></Measure>"
           "<Measure><voice><Tempo><tempo>1.5</tempo><text>Andante</text></Tempo>"
           "<Chord><durationType>half</durationType><dots>1</dots><Note><pitch>74</pitch><tpc>16</tpc></Note></Chord>"
           "</voice></Measure></Staff>\n</Score>\n</cantoVia>\n";
}

// What the peer makes of a JSON text: "ok" or its complaint.
QString pythonJsonCheck(const QByteArray& text)
{
    QProcess p;
    p.start("/usr/bin/python3", { "-c", "import json,sys; json.load(sys.stdin); print('ok')" });
    p.write(text);
    // Python reads its input to the end, so without closing the channel it would wait until the
    // time limit.
    p.closeWriteChannel();
    p.waitForFinished(30000);
    // Errors are appended to the output, so a failed parse returns the traceback for the test's
    // message. If Python does not start the text is empty, which is not "ok" either.
    return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError()).trimmed();
}

// A missing key or a value that is not a string gives an empty array, not an error.
QByteArray base64Member(const QJsonObject& o, const char* key)
{
    return QByteArray::fromBase64(o[key].toString().toLatin1());
}

// Offers the tests a small score, meta.cvcx, and ways to run the program on a file and take its
// JSON output apart. Every helper starts the real program, so what is checked is its output, its
// messages and its exit code.
class ScoreJson : public ::testing::Test
{
protected:
    void SetUp() override
    {
        meta = home.path("meta.cvcx");
        ASSERT_TRUE(CvTest::writeText(meta, metaScoreXml()));
    }
    QString out(const QString& name) const { return home.path(name); }
    // Output that is not valid JSON becomes an empty object; tests that need a document check for
    // that first.
    QJsonObject document(const AppResult& r) const { return QJsonDocument::fromJson(r.out.toUtf8()).object(); }
    // The exit code is not looked at here, so a failed run shows up as missing metadata.
    QJsonObject metadataOf(const QString& file) const { return document(home.run({ "--score-meta", file }))["metadata"].toObject(); }
    // The program run through the shell, its standard output sent to /dev/full.
    int exitWithFullOutput(const QStringList& args) const
    {
        QProcess p;
        p.setProcessEnvironment(home.environment());
        p.setWorkingDirectory(home.path("home"));
        // With bash -c the first argument after the script is $0, here the program, and the rest
        // are "$@". The quotes keep JSON options with spaces and quotes in one piece, and exec
        // puts the program in the shell's place, so the exit code is its own.
        p.start("/bin/bash", QStringList { "-c", "exec \"$0\" \"$@\" > /dev/full", CANTOVIA_BINARY } + args);
        p.waitForFinished(60000);
        // A crash becomes -1, so it cannot be mistaken for the exit code 1 that the tests expect.
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

    AppHome home;
    QString meta;
};

TEST_F(ScoreJson, MetadataDocument)
{
    const AppResult r = home.run({ "--score-meta", meta });
    ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
    const QJsonObject m = document(r)["metadata"].toObject();
    // one compact object under one key, keys ascending
    const QString compact = QString::fromUtf8(QJsonDocument(m).toJson(QJsonDocument::Compact));
    // The parsed object is written again by Qt, which sorts the keys and leaves out spaces. Any
    // other order or spacing in the program's text makes the two differ.
    EXPECT_EQ(r.out, "{\n\"metadata\": " + compact + "\n}\n");
    // A second parser, so the text is not judged by Qt alone.
    EXPECT_EQ(pythonJsonCheck(r.out.toUtf8()), "ok");

    EXPECT_EQ(m["title"].toString(), "Frame Title");
    EXPECT_EQ(m["subtitle"].toString(), "");
    EXPECT_EQ(m["composer"].toString(), "J. Doe");
    EXPECT_EQ(m["canzoVersion"].toString(), "3.6.2");
    // The version "3.02" of the file format is given as the whole number 302.
    EXPECT_EQ(m["fileVersion"], 302);
    EXPECT_EQ(m["pages"], 1);
    EXPECT_EQ(m["measures"], 2);
    // Flags are the strings "true" and "false"; a JSON boolean would not compare equal.
    EXPECT_EQ(m["hasLyrics"], "true");
    EXPECT_EQ(m["hasHarmonies"], "false");
    EXPECT_EQ(m["keysig"], 0);
    // Taken from the score's source tag.
    EXPECT_EQ(m["previousSource"], "https://x.org/u/7/s/12");
    EXPECT_EQ(m["timesig"], "3/4");
    EXPECT_EQ(m["duration"], 5);   // 3 s at 60, 2 s at 90
    EXPECT_EQ(m["lyrics"].toString().trimmed(), "la");
    // The score changes from 60 to 90, and both the tempo and its text are those of the last mark.
    EXPECT_EQ(m["tempo"], 90);
    EXPECT_EQ(m["tempoText"], "Andante");
    const QJsonObject page = m["pageFormat"].toObject();
    // The size of an A4 page in millimetres; the score sets no page size of its own.
    EXPECT_EQ(page["height"], 297);
    EXPECT_EQ(page["width"], 210);
    EXPECT_TRUE(page["twosided"].isString());
    const QJsonArray parts = m["parts"].toArray();
    ASSERT_EQ(parts.size(), 1);
    const QJsonObject part = parts[0].toObject();
    // The line break in the long name is removed without a space in its place.
    EXPECT_EQ(part["name"], "AltoSax");
    EXPECT_EQ(part["program"], 65);
    EXPECT_EQ(part["instrumentId"], "wind.reed.saxophone.alto");
    EXPECT_EQ(part["lyricCount"], 1);
    EXPECT_EQ(part["harmonyCount"], 0);
    EXPECT_EQ(part["hasPitchedStaff"], "true");
    EXPECT_EQ(part["hasTabStaff"], "false");
    EXPECT_EQ(part["hasDrumStaff"], "false");
    EXPECT_EQ(part["isVisible"], "true");
    const QJsonObject frames = m["textFramesData"].toObject();
    // The frame data list hidden texts as well, whereas the title above is the visible one.
    EXPECT_EQ(frames["titles"].toArray(), QJsonArray({ "Frame Title", "Hidden Title" }));
    EXPECT_EQ(frames["composers"].toArray(), QJsonArray({ "J. Doe" }));
    EXPECT_EQ(frames["subtitles"].toArray(), QJsonArray());

    // the export by suffix writes the same object, indented
    const AppResult file = home.run({ "-o", out("m.metajson"), meta });
    EXPECT_EQ(file.exitCode, 0) << qPrintable(file.err);
    const QByteArray written = CvTest::readBytes(out("m.metajson"));
    // Four spaces of indentation and a line for each member set this file apart from the compact
    // text on standard output.
    EXPECT_TRUE(written.contains("\n    \"composer\": \"J. Doe\",\n")) << written.constData();
    // Objects compare by content, so the different spacing does not matter.
    EXPECT_EQ(QJsonDocument::fromJson(written).object(), m);
}

// The title is looked for in three places: the title frame, then the work title tag, then the file
// name. Each row lacks the sources of the rows before it.
TEST_F(ScoreJson, TitleFallsBackToWorkTitleThenFileName)
{
    ASSERT_TRUE(CvTest::writeText(out("work.cvcx"), CvTest::scoreXml({ "Flute" }, false, "Work Title")));
    // Only the last suffix is cut off, so a dot inside the name is kept.
    ASSERT_TRUE(CvTest::writeText(out("plain.name.cvcx"), CvTest::scoreXml({ "Flute" }, false, "")));
    const struct {
        QString file;
        const char* title;
    } rows[] = { { meta, "Frame Title" }, { out("work.cvcx"), "Work Title" }, { out("plain.name.cvcx"), "plain.name" } };
    for (const auto& row : rows) {
        EXPECT_EQ(metadataOf(row.file)["title"].toString(), row.title) << qPrintable(row.file);
    }
}

TEST_F(ScoreJson, TimeSignatureIsEmptyWithoutOne)
{
    QString xml = CvTest::scoreXml({ "Flute" }, false);
    // Removes exactly the text that scoreXml writes. Were that text to change, nothing would be
    // removed and the check for an empty signature would fail.
    xml.remove("<TimeSig><sigN>4</sigN><sigD>4</sigD></TimeSig>");
    ASSERT_TRUE(CvTest::writeText(out("nosig.cvcx"), xml));
    const QJsonObject m = metadataOf(out("nosig.cvcx"));
    // Stops when the run gave no metadata, so that one failed run is not reported by every check
    // below.
    ASSERT_FALSE(m.isEmpty());
    EXPECT_EQ(m["timesig"], "");
    EXPECT_EQ(m["tempo"], 0);
    EXPECT_EQ(m["tempoText"], "");
    EXPECT_EQ(m["hasLyrics"], "false");
}

TEST_F(ScoreJson, OutputsThatCannotBeWrittenEndWithOne)
{
    // Every write to /dev/full fails as if the disk were full, so the exit code shows whether the
    // program notices that its output was lost.
    EXPECT_EQ(exitWithFullOutput({ "--score-meta", meta }), 1);
    EXPECT_EQ(exitWithFullOutput({ "--score-transpose", R"({"mode":"by_interval","direction":"up","transposeInterval":2})",
                                   meta }),
              1);
    // no temporary file for the PDF can be made
    QProcess p;
    QProcessEnvironment env = home.environment();
    // Temporary files go to the folder in TMPDIR, and no file can be created in /proc.
    env.insert("TMPDIR", "/proc");
    p.setProcessEnvironment(env);
    p.start(CANTOVIA_BINARY, { "--score-transpose", R"({"mode":"by_interval","direction":"up","transposeInterval":2})",
                               meta });
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 1);
    // The document is still finished, with an empty string for the PDF; the failure is told by the
    // exit code and the message.
    EXPECT_TRUE(p.readAllStandardOutput().endsWith("\"pdf\": \"\"\n}\n"));
    EXPECT_TRUE(p.readAllStandardError().contains("Cannot write the PDF"));

    // the metadata file goes through a file that replaces the target only when complete
    const AppResult r = home.run({ "-o", "/proc/m.metajson", meta });
    // Neither the target nor a file beside it can be created in /proc.
    EXPECT_EQ(r.exitCode, 1);
}

TEST_F(ScoreJson, TransposeOptionsAreCheckedInOrder)
{
    // A row with two faults shows the order: direction "left" with key 9 reports the direction, so
    // that is checked before the key. A missing number is reported as a value just outside the
    // range: -8 for the key and -1 for the interval. A missing mode is reported as empty.
    const struct {
        const char* options;
        const char* message;
    } rows[] = {
        { R"([1, 2])", "Transpose options JSON is not an object: [1, 2]" },
        { R"({"mode":"sideways","direction":"up"})", "Transpose: invalid \"mode\" option: sideways" },
        { R"({"direction":"up"})", "Transpose: invalid \"mode\" option: " },
        { R"({"mode":"to_key","direction":"left","targetKey":9})", "Transpose: invalid \"direction\" option: left" },
        { R"({"mode":"to_key","direction":"closest"})", "Transpose: invalid targetKey: -8" },
        { R"({"mode":"by_key","direction":"up","targetKey":8})", "Transpose: invalid targetKey: 8" },
        { R"({"mode":"by_interval","direction":"up","transposeInterval":26})",
          "Transpose: invalid transposeInterval: 26" },
        { R"({"mode":"diatonically","direction":"down"})", "Transpose: invalid transposeInterval: -1" },
    };
    for (const auto& row : rows) {
        // the options are checked before the score is read
        const AppResult r = home.run({ "--score-transpose", row.options, out("missing.cvcx") });
        EXPECT_EQ(r.exitCode, 1) << row.options;
        EXPECT_TRUE(r.err.contains(QString(row.message) + "\n")) << row.options << ": " << qPrintable(r.err);
        // The input does not exist, so an attempt to open it would be expected to name it in the
        // messages.
        EXPECT_FALSE(r.err.contains("missing.cvcx")) << qPrintable(r.err);
        EXPECT_TRUE(r.out.isEmpty()) << row.options;
    }
}

TEST_F(ScoreJson, TranspositionPastTheHighestPitchFails)
{
    const QString high = out("high.cvcx");
    // The highest MIDI pitch is 127, so a note at 120 has room for seven semitones only. The
    // interval 25 is itself accepted, which is why the failure comes from the transposition and
    // not from the option check.
    ASSERT_TRUE(CvTest::writeText(high, metaScoreXml().replace("<pitch>72</pitch>", "<pitch>120</pitch>")));
    const AppResult r = home.run(
        { "--score-transpose", R"({"mode":"by_interval","direction":"up","transposeInterval":25})", high });
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("Transposition failed\n")) << qPrintable(r.err);
    // Nothing is printed before the transposition has succeeded, so no half document is left
    // behind.
    EXPECT_TRUE(r.out.isEmpty());
}

TEST_F(ScoreJson, TransposedScoreAndItsPdf)
{
    // The score has no key signature, so it starts at 0; the key 2 asked for here must be found in
    // the saved score below.
    const QString options = R"({"mode":"to_key","direction":"closest","targetKey":2,"transposeKeySignatures":true})";
    const AppResult r = home.run({ "--score-transpose", options, meta });
    ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
    // The pattern is anchored at both ends and fixes the order of the two members. The plus signs
    // demand that neither is empty.
    EXPECT_TRUE(QRegularExpression("^\\{\n\"cvcz\": \"[A-Za-z0-9+/=]+\",\n\"pdf\": \"[A-Za-z0-9+/=]+\"\n\\}\n$")
                    .match(r.out)
                    .hasMatch());
    const QJsonObject doc = document(r);
    ASSERT_TRUE(CvTest::writeText(out("t.cvcz"), QString()));
    QFile f(out("t.cvcz"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(base64Member(doc, "cvcz"));
    // Closing writes out what is still buffered, which has to happen before another process reads
    // the file.
    f.close();
    EXPECT_EQ(metadataOf(out("t.cvcz"))["keysig"], 2);
    QFile pdf(out("t.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    pdf.write(base64Member(doc, "pdf"));
    pdf.close();
    EXPECT_EQ(CvTest::pdfInfo(out("t.pdf"), "Pages"), "1");
    // the temporary score file is gone
    EXPECT_TRUE(QDir(home.path("home")).entryList(QDir::Files | QDir::Hidden).filter("transposed").isEmpty());
}

// The counterpart of the run with an unusable TMPDIR: there the PDF fails, here the score does.
TEST_F(ScoreJson, TransposedScoreThatCannotBeSavedEndsWithOne)
{
    QProcess p;
    p.setProcessEnvironment(home.environment());
    // Saving the score needs a file in the working directory, and none can be made in /proc.
    p.setWorkingDirectory("/proc");
    p.start(CANTOVIA_BINARY,
            { "--score-transpose", R"({"mode":"by_interval","direction":"up","transposeInterval":2})", meta });
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardError()).contains("Transpose: adding cvcz failed\n"));
    // Reading takes the text out of the process, so it is kept for the two checks below.
    const QByteArray outText = p.readAllStandardOutput();
    EXPECT_TRUE(outText.startsWith("{\n\"cvcz\": \"\",\n\"pdf\": \"")) << outText.left(40).constData();
    // Even after a failure the output must be a whole JSON document, with an empty string for the
    // missing part.
    EXPECT_EQ(pythonJsonCheck(outText), "ok");
}

// Adds a highlight file to the fixture, which colours the note with index 0 red, and runs the
// media export with it.
class ScoreMedia : public ScoreJson
{
protected:
    void SetUp() override
    {
        // The base set-up is not called by itself once it is overridden, and it writes the score
        // and fills in meta.
        ScoreJson::SetUp();
        ASSERT_TRUE(CvTest::writeText(out("h.json"), R"({"highlight": [{"notes": [0], "color": "#ff0000"}]})"));
    }
    AppResult media(const QString& file) const
    {
        return home.run({ "--score-media", "--highlight-config", out("h.json"), file }, 120000);
    }
};

TEST_F(ScoreMedia, EveryRenderingOfTheScoreInOneDocument)
{
    const QString input = CvTest::dataPath("positions.cvcx");
    const AppResult r = media(input);
    EXPECT_EQ(r.exitCode, 0) << qPrintable(r.err);
    EXPECT_EQ(pythonJsonCheck(r.out.toUtf8()), "ok");

    // The order of the keys is read from the text, because a parsed object sorts them. Only names
    // at the start of a line match, so the keys inside the metadata, which is printed on one line,
    // are not counted.
    QStringList keys;
    auto found = QRegularExpression("^\"(\\w+)\": ", QRegularExpression::MultilineOption).globalMatch(r.out);
    while (found.hasNext()) {
        keys.append(found.next().captured(1));
    }
    EXPECT_EQ(keys, QStringList({ "pngs", "svgs", "sposXML", "mposXML", "pdf", "midi", "mxml", "metadata" }));
    EXPECT_TRUE(QRegularExpression("\n\"pngs\":  \\[\"[^,\"]+\"\\],\n").match(r.out).hasMatch());
    const QJsonObject doc = document(r);

    const QJsonArray pngs = doc["pngs"].toArray();
    // Must stop the test on another count, as the first entry is used next.
    ASSERT_EQ(pngs.size(), 1);
    const QImage image = QImage::fromData(QByteArray::fromBase64(pngs[0].toString().toLatin1()), "PNG");
    ASSERT_FALSE(image.isNull());
    // The corner lies outside the music, so it shows the paper: opaque and white, not transparent.
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 255);
    // The mask drops the alpha part, leaving the three colours.
    EXPECT_EQ(image.pixel(0, 0) & 0xffffff, 0xffffffu);

    const QJsonArray svgs = doc["svgs"].toArray();
    ASSERT_EQ(svgs.size(), 1);
    QFile svgFile(out("p.svg"));
    ASSERT_TRUE(svgFile.open(QIODevice::WriteOnly));
    svgFile.write(QByteArray::fromBase64(svgs[0].toString().toLatin1()));
    svgFile.close();
    QStringList noteFills;
    for (const QJsonValue& e : CvTest::parseSvg(out("p.svg"))["elements"].toArray()) {
        if (e["class"].toString() == "Note") {
            noteFills.append(e["fill"].toString());
        }
    }
    // The count is asserted because the next lines use the first two entries.
    ASSERT_EQ(noteFills.size(), 7);
    // Hexadecimal colours may be written in either case. The first note is red and the second is
    // not, so the highlight reached the drawing and stopped at the note asked for.
    EXPECT_EQ(noteFills[0].toLower(), "#ff0000");
    EXPECT_NE(noteFills[1].toLower(), "#ff0000");

    // the position documents are those of the export by suffix
    ASSERT_EQ(home.run({ "-o", out("o.spos"), input }).exitCode, 0);
    ASSERT_EQ(home.run({ "-o", out("o.mpos"), input }).exitCode, 0);
    // Byte for byte the same as the separate export, although this run was also given a highlight
    // file.
    EXPECT_EQ(base64Member(doc, "sposXML"), CvTest::readBytes(out("o.spos")));
    EXPECT_EQ(base64Member(doc, "mposXML"), CvTest::readBytes(out("o.mpos")));

    QFile pdf(out("p.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    pdf.write(base64Member(doc, "pdf"));
    pdf.close();
    EXPECT_EQ(CvTest::pdfInfo(out("p.pdf"), "Pages"), "1");
    // Standard MIDI files begin with these four letters.
    EXPECT_TRUE(base64Member(doc, "midi").startsWith("MThd"));
    // A named copy, because the buffer only points to the array, and the zip reader in turn reads
    // from the buffer; both have to last until the checks are done.
    QByteArray mxl = base64Member(doc, "mxml");
    QBuffer mxlBuffer(&mxl);
    Cv::CvZipReader zip(&mxlBuffer);
    // The container file of compressed MusicXML names the main document; the next check makes sure
    // that the document is really stored under that name.
    EXPECT_TRUE(zip.fileData("META-INF/container.xml").contains("<rootfile full-path=\"score.xml\">"));
    EXPECT_TRUE(zip.fileData("score.xml").contains("<score-partwise version=\"3.1\">"));
    // Must equal what --score-meta prints for the same file, so the two options cannot drift
    // apart.
    EXPECT_EQ(doc["metadata"].toObject(), metadataOf(input));
}

TEST_F(ScoreMedia, OnePngAndOneSvgPerPage)
{
    CvTest::PageScoreSpec spec;
    spec.measures = 3;
    // Breaks after the first and the second of three measures leave one measure on each page,
    // hence three pages, three images and three drawings.
    spec.pageBreaksAfter = { 1, 2 };
    ASSERT_TRUE(CvTest::writeText(out("pages.cvcx"), CvTest::pageScoreXml(spec)));
    const AppResult r = media(out("pages.cvcx"));
    const QJsonObject doc = document(r);
    ASSERT_FALSE(doc.isEmpty()) << qPrintable(r.err);
    EXPECT_EQ(doc["pngs"].toArray().size(), 3);
    EXPECT_EQ(doc["svgs"].toArray().size(), 3);
    EXPECT_TRUE(r.out.contains("\"pngs\":  [\"")) << qPrintable(r.out.left(40));
    // The page count in the metadata has to agree with the number of images.
    EXPECT_EQ(doc["metadata"].toObject()["pages"], 3);
}

}  // namespace tst_scoremedia
