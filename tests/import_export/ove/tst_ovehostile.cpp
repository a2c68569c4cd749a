// Damaged and hostile Overture files through the importer's entry, each in a
// child process with a processor-time limit and, without sanitizers, an
// address-space limit of 1 GiB above what the process uses: they must fail
// (or open) with a reason, never crash, hang or allocate without bound.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/canzo.h"
#include "import_export/corpusout.h"
#include "limitedchild.h"
#include "importove.h"
#include "model/masterscore.h"
#include "ovefilewriter.h"
#include "oveloadfixture.h"
#include "ovesamplesong.h"

namespace tst_ovehostile {

using CvTest::OveBytes;
using CvTest::OveFileWriter;
using CvTest::oveRecord;
using CvTest::OveStaffRecord;
using CvTest::OveTrackRecord;

// Runs damaged files through the importer in a limited child process and compares the code and
// reason reported for each. The tests build lists of byte arrays, the fixture writes them to a
// temporary directory and imports them all in one child, and one line per file comes back in the
// same order. The index of a file is therefore also the index of its result. The last test loads
// its bytes directly instead, so that it can look at the song model after the load.
class OveHostile : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        Cv::Canzo::testMode = true;
        Cv::Canzo::init();
    }

    // Imports every file in a child; one line per file: the code and the
    // reason. Empty after a failure added to the test.
    QStringList importInChild(const QList<QByteArray>& files)
    {
        // EXPECT is used throughout this helper because the ASSERT macros return without a value
        // and do not compile in a function that returns a list.
        EXPECT_TRUE(dir.isValid());
        QStringList paths;
        for (int i = 0; i < files.size(); ++i) {
            const QString path = dir.filePath(QString("f%1.ove").arg(i));
            QFile f(path);
            // The file is written inside the condition, after the open has succeeded. Comparing
            // the count with the size catches a short write, which would otherwise test a
            // different cut from the one intended.
            EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(files.at(i)) == files.at(i).size());
            f.close();
            CvTest::keepForCorpus(path);
            paths << path;
        }
        CvTest::ChildLimits limits;
        limits.cpuSoft = 20;
        limits.cpuHard = 30;
        // AddressSanitizer reserves a huge range of addresses for its shadow memory, so an
        // address-space limit cannot be combined with it. Otherwise the shift gives 1 GiB.
        limits.extraBytes = CvTest::underAddressSanitizer ? 0 : rlim_t(1) << 30;
        // This runs in the child, so changes to variables there do not reach the test. Whatever
        // the test needs must be in the returned bytes: code, space, reason, newline.
        const auto importAll = [&paths]() {
            QByteArray out;
            for (const QString& path : paths) {
                // The reason is one static shared by all imports. Without clearing it, a file that
                // fails silently would show the reason of the file before it.
                Cv::Canzo::lastError.clear();
                Cv::MasterScore score;
                const int code = static_cast<int>(Cv::importOve(&score, path));
                out += QByteArray::number(code) + " " + Cv::Canzo::lastError.toUtf8() + "\n";
            }
            return out;
        };
        QByteArray report;
        if (!CvTest::runLimitedChild(importAll, limits, &report)) {
            // The empty list does not match the number of files, so the callers' size check stops
            // the test before any index is used.
            return {};
        }
        QStringList lines = QString::fromUtf8(report).split('\n');
        // Each line ends in a newline, so the split leaves an empty string at the end: "0 \n"
        // becomes "0 " and "".
        lines.removeLast();
        EXPECT_EQ(lines.size(), files.size());
        return lines;
    }

    // One directory serves all calls of a test. When a second call writes f0.ove again, opening it
    // with WriteOnly empties the earlier file first.
    QTemporaryDir dir;
};

TEST_F(OveHostile, FilesCutAnywhereFail)
{
    for (int version : { 3, 4 }) {
        const QByteArray whole = CvTest::oveSampleSong(version);
        QList<QByteArray> files;
        // every cut before the name that ends the chunk list
        for (int n = 0; n < whole.size() - 8; ++n) {
            // The cut length starts at 0, an empty file, and equals the index in the results,
            // which lets a failure name the cut.
            files << whole.left(n);
        }
        // The uncut song goes last as a control: if it did not open, the failures of the cuts
        // would prove nothing about cutting.
        files << whole;
        const QStringList results = importInChild(files);
        ASSERT_EQ(results.size(), files.size());
        for (int n = 0; n < results.size() - 1; ++n) {
            ASSERT_TRUE(results.at(n).startsWith("1 ")) << version << " cut at " << n << ": "
                                                         << qPrintable(results.at(n));
            // The code and its space take two characters, so a longer line is one that has a
            // reason.
            ASSERT_GT(results.at(n).size(), 2) << "no reason at " << n;
        }
        EXPECT_EQ(results.last(), "0 ") << version;
    }
}

// Each case is well formed up to one number that promises more than the file holds, or that makes
// no sense. 65535 is the largest value of a 16-bit count, and the chunk sizes are 32 bits wide.
TEST_F(OveHostile, SizesAndCountsBeyondTheFile)
{
    const QByteArray song = OveFileWriter::song(4, { OveTrackRecord() });
    // Keeps the first 23 bytes: four of name, four of size and 15 of header content. A case can
    // then append any chunk right after a valid header.
    const QByteArray head = song.left(4 + 4 + 15);
    OveFileWriter tracks(4);
    tracks.header().tracks({ OveTrackRecord() });
    // Holds a header and one track but no end, so that bars can still follow it.
    const QByteArray withTracks = tracks.bytes();
    OveFileWriter v3(3);
    v3.header();

    // Everything but the time signature is valid here. A zero in either place must fail, while the
    // extremes 255/1 and 1/255 must open.
    const auto bigBar = [&withTracks](int numerator, int denominator) {
        OveFileWriter w(4);
        w.raw(withTracks).plainBars(1, 1, numerator, denominator).end();
        return w.bytes();
    };
    // Swaps in the given conductor chunk between a valid measure and valid bar data, so a failure
    // must name COND 0.
    const auto condCount = [&withTracks](const QByteArray& cond) {
        OveFileWriter w(4);
        w.raw(withTracks).bars({ OveFileWriter::measureRecord() }, { cond }, { OveFileWriter::bdatChunk() }).end();
        return w.bytes();
    };
    // The counterpart for bar data: measure and conductor are valid, so a failure must name BDAT
    // 0.
    const auto bdat = [&withTracks](const QByteArray& data) {
        OveFileWriter w(4);
        w.raw(withTracks).bars({ OveFileWriter::measureRecord() }, { OveFileWriter::condChunk(4, 4) }, { data }).end();
        return w.bytes();
    };
    // no parts: lines but no tracks; no measures: tracks but no bars
    OveFileWriter linesOnly(4);
    linesOnly.header().pages().lines({ { OveStaffRecord(), OveStaffRecord() } }).end();
    OveFileWriter noBars(4);
    noBars.raw(withTracks).end();

    const struct {
        const char* what;
        QByteArray bytes;
        // An empty result asks for code 1 with some reason, whatever its words. A filled one must
        // match the whole line, code included.
        QString result;
    } cases[] = {
        { "title size 2 GiB", head + "TITL" + OveBytes().u32(0x7FFFFFF0).zeros(16).bytes(), "" },
        { "skipped chunk size 4 GiB", head + "PACH" + OveBytes().u32(0xFFFFFFFF).zeros(16).bytes(), "" },
        { "track size 2 GiB", head + "TRKL" + OveBytes().u16(1).bytes() + "TRAK"
                                  + OveBytes().u32(0x7FFFFFFF).zeros(300).bytes(), "" },
        { "header size 2 GiB", "OVSC" + OveBytes().u32(0x80000000).u8(4).zeros(14).bytes(),
          "1 Not compatible file, try to load and save with newer version, Overture 4 is recommended." },
        { "65535 tracks", head + "TRKL" + OveBytes().u16(65535).bytes(), "" },
        { "65535 version 3 tracks", v3.bytes() + "TRKL" + OveBytes().u16(65535).bytes(), "" },
        { "65535 pages", head + "PAGL" + OveBytes().u16(65535).bytes(), "" },
        { "65535 lines", head + "LINL" + OveBytes().u16(65535).bytes(), "" },
        { "65535 staves", head + "LINL" + OveBytes().u16(1).bytes() + "LINE"
                              + OveBytes().u32(22).raw(OveFileWriter::lineRecord(65535)).bytes(), "" },
        { "65535 bars", withTracks + "BARL" + OveBytes().u16(65535).bytes(), "" },
        { "65535 lyrics", head + "LYRC" + OveBytes().u32(6).zeros(4).u16(65535).bytes() + "ZZZZ", "1 no music in the file" },
        { "65535 conductor records", condCount(OveBytes().u16(65535).raw(OveFileWriter::timeBlock(4, 4)).bytes()),
          "1 failed in parse COND 0" },
        { "65535 bar records", bdat(OveBytes().u16(65535).bytes()), "1 failed in parse BDAT 0" },
        { "65535 skipped bar records", bdat(OveBytes().u16(65535).raw(oveRecord(0x21, {})).bytes()),
          "1 failed in parse BDAT 0" },
        { "record size below its head", bdat(OveBytes().u16(1).raw(oveRecord(0x21, {}, 2)).bytes()),
          "1 failed in parse BDAT 0" },
        { "255 beam lines", bdat(OveBytes().u16(1).raw(oveRecord(0x10, OveBytes().zeros(5).u16(0).u16(0).zeros(2).u8(255).zeros(11).bytes(), 7 + 16 * 255)).bytes()),
          "1 failed in parse BDAT 0" },
        { "text of 65535 bytes", bdat(OveBytes().u16(1).raw(oveRecord(0x1D, OveBytes().zeros(3).zeros(6).u8(0).zeros(1).zeros(16).zeros(12).u16(0).u16(65535).bytes(), 7 + 1000)).bytes()),
          "1 failed in parse BDAT 0" },
        { "text table of 65535 entries", bdat(OveBytes().u16(1).raw(oveRecord(0x1D, OveBytes().zeros(3).zeros(6).u8(0).zeros(1).zeros(16).zeros(12).u16(0).u16(0).u16(65535).bytes(), 7 + 1000)).bytes()),
          "1 failed in parse BDAT 0" },
        { "bars without tracks", head + "BARL" + OveBytes().u16(2).bytes() + "MEAS"
                                     + OveBytes().u32(28).raw(OveFileWriter::measureRecord()).bytes() + "MEAS"
                                     + OveBytes().u32(28).raw(OveFileWriter::measureRecord()).bytes() + "COND"
                                     + OveBytes().u32(38).raw(OveFileWriter::condChunk(4, 4)).bytes() + "COND"
                                     + OveBytes().u32(38).raw(OveFileWriter::condChunk(4, 4)).bytes() + "ZZZZ",
          "" },
        { "lines and no tracks", linesOnly.bytes(), "1 no music in the file" },
        { "tracks and no bars", noBars.bytes(), "1 no music in the file" },
        { "time 0/4", bigBar(0, 4), "1 failed in parse COND 0" },
        { "time 4/0", bigBar(4, 0), "1 failed in parse COND 0" },
        { "time 255/1", bigBar(255, 1), "0 " },
        { "time 1/255", bigBar(1, 255), "0 " },
    };
    QList<QByteArray> files;
    for (const auto& c : cases) {
        files << c.bytes;
    }
    const QStringList results = importInChild(files);
    ASSERT_EQ(results.size(), files.size());
    for (int i = 0; i < results.size(); ++i) {
        if (cases[i].result.isEmpty()) {
            EXPECT_TRUE(results.at(i).startsWith("1 ")) << cases[i].what << ": " << qPrintable(results.at(i));
            EXPECT_GT(results.at(i).size(), 2) << cases[i].what;
        } else {
            EXPECT_EQ(results.at(i), cases[i].result) << cases[i].what;
        }
    }
}

// The bar group needs its tracks: read without any, it fails before any
// measure is made.
TEST_F(OveHostile, BarsWithoutTracksMakeNoMeasures)
{
    OveFileWriter w(4);
    w.header().plainBars(3, 0).end();
    CvTest::OveLoad load;
    // Loading without the importer keeps the song at hand after the failure, so its counts can
    // show how far the reading got.
    EXPECT_FALSE(load.load(w.bytes()));
    EXPECT_EQ(load.song->getMeasureCount(), 0);
    EXPECT_EQ(load.song->getMeasureDataCount(), 0);

    OveFileWriter lines(4);
    lines.header().pages().lines({ { OveStaffRecord() } }).end();
    CvTest::OveLoad lineLoad;
    // Lines without tracks do load here, although the importer answers the same kind of file with
    // "no music in the file". That refusal thus comes after loading, not from it.
    ASSERT_TRUE(lineLoad.load(lines.bytes()));
    EXPECT_EQ(lineLoad.song->getPartBarCount(), 0);
    EXPECT_EQ(lineLoad.song->getPartCount(), 0);
}

}  // namespace tst_ovehostile
