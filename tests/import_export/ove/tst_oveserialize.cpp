// The chunk container: the header, chunk counts, the end of the chunk list,
// version 3 track records, and the byte conversions every parser uses.

#include <gtest/gtest.h>

#include "ovefilewriter.h"
#include "oveloadfixture.h"

namespace tst_oveserialize {

using CvTest::OveFileWriter;
using CvTest::OveLoad;
using CvTest::OveTrackRecord;

// Both messages are compared as whole strings, so the wording and the closing line break have to
// match what the loader reports.
const QString notCompatible =
    "Not compatible file, try to load and save with newer version, Overture 4 is recommended.\n";
// This reason comes without an error count, while the incompatible file above is also counted as
// one error.
const QString tooMany = "format not support, chunk appear more than accept.\n";

TEST(OveContainer, HeaderAndChunkCounts)
{
    const QByteArray song = OveFileWriter::song(4, { OveTrackRecord() });
    const QByteArray body = song.mid(4 + 4 + 15);   // after the header chunk
    OveFileWriter twoTrackLists(4);
    // A second track list is one too many, even though each of the two is well formed.
    twoTrackLists.header().tracks({ OveTrackRecord() }).tracks({ OveTrackRecord() }).end();
    OveFileWriter eightTitles(4);
    OveFileWriter nineTitles(4);
    eightTitles.header();
    nineTitles.header();
    // Both writers get the same titles, but the first stops after i = 7. That puts one file
    // exactly on the limit of eight and the other one past it.
    for (int i = 0; i < 9; ++i) {
        if (i < 8) {
            eightTitles.title(0x00000001, { "T" });
        }
        nineTitles.title(0x00000001, { "T" });
    }
    eightTitles.end();
    nineTitles.end();
    OveFileWriter twoMoreHeaders(4);
    // Only the bare chunk name is written again, with no content behind it. One repeat after the
    // header still loads, a second is refused.
    twoMoreHeaders.header().name("OVSC").name("OVSC").end();
    OveFileWriter oneMoreHeader(4);
    oneMoreHeader.header().name("OVSC").end();

    // A refusal can be silent: a list that breaks off and a track outside its list load as false
    // with neither a reason nor an error. The junk case loads because four bytes that match no
    // chunk name end the list, and what follows them does not matter.
    const struct {
        const char* what;
        QByteArray bytes;
        bool loads;
        QStringList reasons;
        int errors;
    } cases[] = {
        { "three bytes", "OVS", false, {}, 1 },
        { "other first name", "MThd" + song.mid(4), false, { notCompatible }, 1 },
        { "header chunk cut", song.left(12), false, { notCompatible }, 1 },
        { "two track lists", twoTrackLists.bytes(), false, { tooMany }, 0 },
        { "eight titles", eightTitles.bytes(), true, {}, 0 },
        { "nine titles", nineTitles.bytes(), false, { tooMany }, 0 },
        { "one more header name", oneMoreHeader.bytes(), true, {}, 0 },
        { "two more header names", twoMoreHeaders.bytes(), false, { tooMany }, 0 },
        { "whole song", song, true, {}, 0 },
        { "list just stops", song.left(song.size() - 8), false, {}, 0 },
        { "four bytes no name, then junk", song.left(song.size() - 8) + "ZZZZ" + QByteArray(3, '\x01'), true, {}, 0 },
        { "track outside its list", song.left(4 + 4 + 15) + "TRAK" + body, false, {}, 0 },
    };
    for (const auto& c : cases) {
        // A new loader for each case keeps reasons and errors from adding up over the table.
        OveLoad load;
        EXPECT_EQ(load.load(c.bytes), c.loads) << c.what;
        EXPECT_EQ(load.reasons(), c.reasons) << c.what;
        EXPECT_EQ(load.errors, c.errors) << c.what;
    }
}

TEST(OveContainer, TheListEndsAtTheFirstUnknownName)
{
    OveLoad load;
    ASSERT_TRUE(load.load(OveFileWriter::song(4, { OveTrackRecord(), OveTrackRecord() }, 3)));
    // the organizer ran: the tracks are grouped into parts
    EXPECT_EQ(load.song->getPartCount(), 2);
    EXPECT_EQ(load.song->getTitles(), QList<QString>({ "Sonatina" }));
    EXPECT_EQ(load.messages.first(), "This file is created by Overture 4\n");

    OveLoad cut;
    const QByteArray song = OveFileWriter::song(4, { OveTrackRecord() }, 3);
    EXPECT_FALSE(cut.load(song.left(song.size() - 8)));
    // No parts means that the organizer never ran on the broken file; the complete song above did
    // get its parts.
    EXPECT_EQ(cut.song->getPartCount(), 0);
}

TEST(OveContainer, VersionThreeTracksAreBareRecords)
{
    OveTrackRecord oboe;
    oboe.name = "Oboe";
    oboe.patch = 0xC4;   // the top bit is not part of the program
    OveLoad load;
    ASSERT_TRUE(load.load(OveFileWriter::song(3, { OveTrackRecord(), oboe })));
    EXPECT_FALSE(load.song->getIsVersion4());
    EXPECT_EQ(load.messages.first(), "This file is created by Overture 3\n");
    ASSERT_EQ(load.song->getTrackCount(), 2);
    EXPECT_EQ(load.song->getTracks().at(1)->getName(), "Oboe");
    // 0xC4 is 1100 0100 in binary; without the top bit 0x44 is left.
    EXPECT_EQ(load.song->getTracks().at(1)->getPatch(), 0x44u);
    EXPECT_EQ(load.song->getTracks().at(1)->getVoices().size(), 8);
    EXPECT_EQ(load.song->getMeasureCount(), 2);

    // the header byte decides: 5 reads as version 3 as well
    QByteArray five = OveFileWriter::song(3, { OveTrackRecord() });
    // Index 8 is the first byte behind the 4 + 4 bytes that open the header. Only this byte
    // changes, so the rest keeps its version 3 layout and must be read that way.
    five[8] = 5;
    OveLoad v5;
    ASSERT_TRUE(v5.load(five));
    EXPECT_FALSE(v5.song->getIsVersion4());
}

TEST(OveContainer, ByteConversions)
{
    // The block takes exactly the size of the array. A plain literal ends at its first zero byte,
    // which is why the case with a zero inside passes its length of 4.
    auto block = [](const QByteArray& bytes) {
        OVE::Block b(static_cast<unsigned>(bytes.size()));
        std::copy(bytes.begin(), bytes.end(), b.data());
        return b;
    };
    // Bytes are read high byte first and the top bit is the sign: FF FE is 65534 - 65536 = -2, and
    // 01 02 is 1 * 256 + 2 = 258.
    EXPECT_EQ(block("\xFF\xFE").toInt(), -2);
    EXPECT_EQ(block("\x80").toInt(), -128);
    EXPECT_EQ(block("\xFF\xFF\xFF\xFF").toInt(), -1);
    EXPECT_EQ(block("\x01\x02").toInt(), 258);
    EXPECT_EQ(block("\xFF\xFF\xFF\xFF").toUnsignedInt(), 0xFFFFFFFFu);
    // Only a single byte of value 1 is true; another value or a second byte makes it false.
    EXPECT_FALSE(block("\x02").toBoolean());
    EXPECT_TRUE(block("\x01").toBoolean());
    EXPECT_FALSE(block("\x01\x01").toBoolean());
    EXPECT_EQ(block(QByteArray("ab\0c", 4)).fixedSizeBufferToStrByteArray(), "ab");

    // The second argument is the width in bits. In 7 bits 0x7F has its sign bit set and gives 127
    // - 128 = -1, 0x3F has it clear and stays 63, and a width of 0 gives 0.
    EXPECT_EQ(OVE::getInt(0x7F, 7), -1);
    EXPECT_EQ(OVE::getInt(0x3F, 7), 63);
    EXPECT_EQ(OVE::getInt(0x55, 0), 0);
    // Values up to 7 count flats and turn negative; from 8 on they count sharps, less 7, so 14
    // becomes 7.
    const int keys[][2] = { { 0, 0 }, { 3, -3 }, { 7, -7 }, { 8, 1 }, { 14, 7 } };
    for (const auto& k : keys) {
        EXPECT_EQ(OVE::oveKeyToKey(k[0]), k[1]) << k[0];
    }
    // The space is the largest power of two strictly below the tuplet number, so 9 gives 8 but 16
    // also gives 8.
    const int spaces[][2] = { { 2, 1 }, { 3, 2 }, { 4, 2 }, { 5, 4 }, { 6, 4 }, { 9, 8 }, { 16, 8 } };
    for (const auto& s : spaces) {
        EXPECT_EQ(OVE::tupletToSpace(s[0]), s[1]) << s[0];
    }

    // The block holds just the four letters without a closing zero, and names compare with regard
    // to case.
    OVE::NameBlock name;
    std::copy_n("TRKL", 4, name.data());
    EXPECT_EQ(OVE::nameToChunkType(name), OVE::ChunkType::Chunk_TRKL);
    EXPECT_FALSE(name.isEqual("trkl"));
    // This is the limit that the file with nine titles runs into.
    EXPECT_EQ(OVE::chunkTypeToMaxTimes(OVE::ChunkType::Chunk_TITL), 8);
    EXPECT_EQ(OVE::chunkTypeToMaxTimes(OVE::ChunkType::Chunk_BDAT), -1);
}

}  // namespace tst_oveserialize
