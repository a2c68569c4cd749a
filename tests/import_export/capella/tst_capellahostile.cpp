// Damaged and hostile Capella files of both forms through the importers'
// entries, each in a child process with a processor-time limit and, without
// sanitizers, an address-space limit of 1 GiB above what the process uses:
// they must fail (or open) with a reason, never crash, hang or allocate
// without bound.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "core/canzo.h"
#include "limitedchild.h"
#include "capwriter.h"
#include "file/cvzipwriter.h"
#include "importcapella.h"
#include "model/masterscore.h"

using namespace CvTest;

namespace tst_capellahostile {

// A test first writes its damaged files into the temporary folder, then hands all their paths to
// importInChild and compares the lines that come back, which are in the order of the paths. The
// importers run only in the child, so a crash or an exceeded limit ends that process and is seen
// here as a failed test.
class CapellaHostile : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Set before init() so that the program is already in test mode while it starts up.
        Cv::Canzo::testMode = true;
        Cv::Canzo::init();
    }

    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        // A short write counts as a failure too, since a test of a cut file means nothing if the
        // file is cut elsewhere. The path is returned even then, to keep the list of paths
        // complete.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
        return path;
    }

    QString writeZip(const QString& name, const QList<QPair<QString, QByteArray>>& entries)
    {
        const QString path = dir.filePath(name);
        Cv::CvZipWriter zip(path);
        for (const auto& e : entries) {
            // Entry names go into the archive as given, which lets a test use names that point out
            // of the folder.
            zip.addFile(e.first, e.second);
        }
        // The archive is complete only once it is closed, so it must not be kept or read before
        // this.
        zip.close();
        keepForCorpus(path);
        return path;
    }

    // Imports every file in a child; one line per file: the code and the
    // reason. Empty after a failure added to the test.
    QStringList importInChild(const QStringList& paths)
    {
        // The limits hold for the child as a whole, so the 60 seconds of processor time are shared
        // by all files of a call. The cast makes the shift happen in the type of the limit.
        CvTest::ChildLimits limits;
        limits.cpuSoft = 60;
        limits.cpuHard = 90;
        limits.extraBytes = CvTest::underAddressSanitizer ? 0 : rlim_t(1) << 30;
        const auto importAll = [&paths]() {
            QByteArray out;
            for (const QString& path : paths) {
                // The reason is global and outlives an import. Without clearing it a file that
                // opens would report the failure of the file before it, and "0 " could not be told
                // from a success with an old reason.
                Cv::Canzo::lastError.clear();
                Cv::MasterScore score;
                const Cv::ScoreFileError rv = path.endsWith(".capx") ? Cv::importCapXml(&score, path)
                                                                     : Cv::importCapella(&score, path);
                out += QByteArray::number(int(rv)) + " " + Cv::Canzo::lastError.toUtf8() + "\n";
            }
            return out;
        };
        QByteArray report;
        if (!CvTest::runLimitedChild(importAll, limits, &report)) {
            // An empty list has no lines to index, so callers must compare the size with an ASSERT
            // before they look at single results.
            return {};
        }
        QStringList lines = QString::fromUtf8(report).split('\n');
        // The report ends with a line break, so two files split into three strings, the last of
        // them empty.
        lines.removeLast();
        EXPECT_EQ(lines.size(), paths.size());
        return lines;
    }

    // A file with a record of every kind.
    static QByteArray wholeFile()
    {
        // Three chords use the same eighth, so the list of draw objects is written three times,
        // and the cuts and counts below hit it in different places. The file has to open without
        // error as it stands; otherwise the damaged copies would prove nothing.
        CapFileContent f;
        CapLayout l;
        l.description = "Flute";
        l.dataBlock = 3;
        f.layouts = { l, CapLayout() };
        f.brackets = { { 0, 1, false } };
        f.pageObjects = capDrawList({ capSimpleText("Title", "Times", 1) });
        CapDur eighth;
        eighth.base = 3;
        eighth.tuplet = 3;
        eighth.objects = capDrawList({ capSlur(2), capWedge(1, false), capVolta(0, 1, 1, true), capTrill(1, true),
                                       capRichText("{\\rtf1 {\\b x}}"),
                                       capTransposable({ capSimpleText("C", "Arial") }),
                                       capGroup(capDrawList({ capSimpleText("f", "capella3") })) });
        CapChordExtra lyric;
        lyric.verses = { QString(), QString("la") };
        lyric.tieBegin = true;
        CapDur grace;
        grace.noDuration = true;
        f.systems = { capSystem({ capStaff(0, { capVoice({ capClef(0, 3, 1), capKey(2), capMeter(3, 3),
                                                            capChord(eighth, { { 0 }, { 2, 1 } }, lyric),
                                                            capChord(grace, { { 1 } }), capChord(eighth, { { 0 } }),
                                                            capChord(eighth, { { 0 } }), capRest(CapDur(), 2),
                                                            capBarline(3) }) }),
                                  capStaff(1, { capVoice({ capRest(CapDur()) }) }) }) };
        return capFile(f);
    }

    static QByteArray scoreXml(const QByteArray& voice)
    {
        // The voice is inserted without escaping, so a caller can leave elements open or
        // mismatched and break the document around it as well.
        return "<score><layout><staves><staffLayout description=\"A\"/></staves></layout><systems><system><staves>"
               "<staff layout=\"A\" defaultTime=\"4/4\"><voices><voice><noteObjects>"
               + voice + "</noteObjects></voice></voices></staff></staves></system></systems></score>";
    }

    QTemporaryDir dir;
};

TEST_F(CapellaHostile, BinaryFilesCutAnywhereFail)
{
    const QByteArray whole = wholeFile();
    QStringList paths;
    // Starts at 0 bytes, the empty file, and stops one byte short of the whole. A cut in front of
    // the last byte must fail too, so no part of the file may be optional at its end.
    for (int n = 0; n < whole.size(); ++n) {
        paths << writeFile(QString("cut%1.cap").arg(n), whole.left(n));
    }
    paths << writeFile("whole.cap", whole);
    const QStringList results = importInChild(paths);
    ASSERT_EQ(results.size(), paths.size());
    // The last result belongs to the whole file and is left out. The leading 4 is the number of
    // BadFormat.
    for (int n = 0; n < results.size() - 1; ++n) {
        ASSERT_TRUE(results.at(n).startsWith("4 Load failed: ")) << "cut at " << n << ": " << qPrintable(results.at(n));
    }
    EXPECT_EQ(results.last(), "0 ");
}

TEST_F(CapellaHostile, HugeCountsAndDeepNesting)
{
    const QByteArray whole = wholeFile();
    // A count too large for a byte is written as 255 followed by four bytes. 2^31 needs the 64-bit
    // type, as it does not fit into a signed 32-bit int.
    const QByteArray huge = CapWriter().byte(255).dword(qint64(1) << 31).data;
    QStringList paths;
    // every single-byte count 1 or 2 replaced by 2^31
    int replaced = 0;
    // Starts after the eight bytes of the signature. Not all bytes of value 1 or 2 are counts, so
    // some copies are damaged in other ways; that is why the check below accepts a failure or a
    // success.
    for (int i = 8; i < whole.size(); ++i) {
        if (whole.at(i) != 1 && whole.at(i) != 2) {
            continue;
        }
        paths << writeFile(QString("count%1.cap").arg(i), whole.left(i) + huge + whole.mid(i + 1));
        keepForCorpus(paths.last());
        ++replaced;
    }
    // Guards against a test that passes because the sample file no longer has enough bytes to
    // replace.
    ASSERT_GT(replaced, 20);
    // a full-measure rest of 2^31 measures
    CapWriter rest;
    // The rest is put together by hand so that the huge number can stand where its measure count
    // belongs.
    rest.byte(0).extra();
    capDurational(rest, CapDur());
    rest.byte(1).raw(huge);
    CapFileContent f;
    f.systems = { capSystem({ capStaff(0, { capVoice({ rest.data }) }) }) };
    paths << writeFile("measures.cap", capFile(f));
    keepForCorpus(paths.last());
    // groups nested 100,000 deep
    QByteArray nested = CapWriter().uns(0).data;
    for (int i = 0; i < 100000; ++i) {
        nested = CapWriter().uns(1).raw(capGroup(nested)).data;
    }
    CapDur deep;
    deep.objects = nested;
    f.systems = { capSystem({ capStaff(0, { capVoice({ capChord(deep, { { 0 } }) }) }) }) };
    paths << writeFile("nested.cap", capFile(f));
    keepForCorpus(paths.last());
    // more staff layouts than an index names, and the most staves with a long rest
    CapFileContent many;
    // The content starts with a layout of its own, which would make the number 258 instead of 257.
    many.layouts.clear();
    for (int i = 0; i < 257; ++i) {
        many.layouts << CapLayout();
    }
    many.systems = { capSystem({ capStaff(0, { capVoice({}) }) }) };
    paths << writeFile("layouts.cap", capFile(many));
    keepForCorpus(paths.last());
    // Down to 256 layouts, the most that is accepted, so the file gets past the layout count and
    // fails on its length. The limit on length is lower with so many staves: 1562 whole notes
    // against 20000 for the single staff above.
    many.layouts.removeLast();
    many.systems = { capSystem({ capStaff(0, { capVoice({ capRest(CapDur(), 100000) }) }) }) };
    paths << writeFile("staves.cap", capFile(many));
    keepForCorpus(paths.last());
    const QStringList results = importInChild(paths);
    ASSERT_EQ(results.size(), paths.size());
    for (int i = 0; i < results.size(); ++i) {
        EXPECT_TRUE(results.at(i).startsWith("4 Load failed: ") || results.at(i) == "0 ")
            << qPrintable(paths.at(i)) << ": " << qPrintable(results.at(i));
    }
    // Counted from the end, because the number of files before these four depends on the bytes of
    // the sample.
    EXPECT_EQ(results.at(results.size() - 4), "4 Load failed: music longer than 20000 whole notes");
    EXPECT_EQ(results.at(results.size() - 3), "4 Load failed: draw objects nested deeper than 100");
    EXPECT_EQ(results.at(results.size() - 2), "4 Load failed: 257 staff layouts, more than 256");
    EXPECT_EQ(results.last(), "4 Load failed: music longer than 1562 whole notes");
}

TEST_F(CapellaHostile, DamagedContainers)
{
    // Opens four elements per round and closes none. The depth limit has to stop the reader long
    // before it gets to the missing end tags, so the reason is the nesting and not bad XML.
    QByteArray deepXml;
    for (int i = 0; i < 100000; ++i) {
        deepXml += "<drawObj><transposable base=\"a\"><drawObj base=\"a\"><group>";
    }
    // Replaces three characters by three, which gives 100,000 open tags without moving any data.
    // They stand in an element outside the score's music, so the skipping of such elements is
    // tested for depth as well.
    QByteArray deepUnknown = QByteArray(100000 * 3, 'x');
    deepUnknown.replace("xxx", "<a>");
    const QByteArray huge(65 << 20, ' ');
    // beside the temporary folder, named after it
    const QString escape = "../" + QFileInfo(dir.path()).fileName() + "-x";
    const QString outside = QDir(dir.path()).absoluteFilePath(escape);
    // The file lies outside the temporary folder and is not removed with it. One left from an
    // earlier run would make the last check fail without cause.
    QFile::remove(outside);
    struct Row {
        QString path;
        // Numbers and parser texts that follow the fixed start are left out of the comparison. For
        // a file that opens the line is just "0 ".
        QString expected;   // the start of the line
    };
    const QList<Row> rows = {
        { writeFile("nozip.capx", "PK\x03\x04 but nothing more"), "4 Load failed: no score.xml in the file" },
        { writeZip("noscore.capx", { { "other.xml", scoreXml("") } }), "4 Load failed: no score.xml in the file" },
        // within the bound of a document, read however well it deflates
        { writeZip("huge.capx", { { "score.xml", scoreXml(huge) } }), "0 " },
        { writeZip("escape.capx", { { escape, "x" }, { "/etc/x", "x" }, { "score.xml", scoreXml("") } }), "0 " },
        { writeZip("malformed.capx", { { "score.xml", scoreXml("<chord><heads></chord>") } }), "4 Load failed: line 1" },
        { writeZip("deep.capx", { { "score.xml", scoreXml("<chord><drawObjects>" + deepXml) } }),
          "4 Load failed: draw objects nested deeper than 100" },
        { writeZip("unknown.capx", { { "score.xml", "<score><info>" + deepUnknown } }), "4 Load failed: line 1" },
        { writeZip("count.capx", { { "score.xml", scoreXml("<rest><duration base=\"2147483647\"/></rest>") } }),
          "4 Load failed: music longer than" },
        { writeZip("layouts.capx", { { "score.xml", "<score><layout><staves>" + QByteArray("<staffLayout/>").repeated(300)
                                                    + "</staves></layout></score>" } }),
          "4 Load failed: more than 256 staff layouts" },
    };
    QStringList paths;
    for (const Row& r : rows) {
        paths << r.path;
    }
    const QStringList results = importInChild(paths);
    ASSERT_EQ(results.size(), rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        EXPECT_TRUE(results.at(i).startsWith(rows.at(i).expected)) << qPrintable(rows.at(i).path) << ": "
                                                                   << qPrintable(results.at(i));
    }
    // An entry name with "../" must not be used as a path to write to. The archive opens normally,
    // so only the missing file shows that nothing was unpacked there.
    EXPECT_FALSE(QFile::exists(outside));
}

}  // namespace tst_capellahostile
