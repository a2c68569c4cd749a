// The Guitar Pro 6 container: unpacking literal runs and back-references,
// the bit reader and the walk over the sector file system.

#include <gtest/gtest.h>

#include "core/canzo.h"
#include "gpifwriter.h"
#include "guitarpro6.h"
#include "model/masterscore.h"

using namespace Cv;
using namespace CvTest;

// The helpers build a new GuitarPro6 for each call, so no read position carries over from one call
// to the next. What a test shares between its calls is the score, and gtest makes a new fixture,
// and with it a new score, for each test.
class GpContainer : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        Canzo::testMode = true;
        Canzo::init();
    }
    QByteArray unpack(const QByteArray& file)
    {
        // decompress goes on from the state that readInteger leaves in gp, so both calls need the
        // same object and this order. The integer itself is dropped.
        GuitarPro6 gp(&score);
        gp.readInteger(file, 0);
        return gp.decompress(file);
    }
    bool member(const QByteArray& file, QByteArray* bytes)
    {
        GuitarPro6 gp(&score);
        return gp.findScoreMember(file, bytes);
    }
    MasterScore score;
};

TEST_F(GpContainer, Unpacking)
{
    // Two runs instead of one, so that the last case can show where unpacking stops: with a stored
    // length of 9 the first run comes out whole and "de" is missing.
    BitOut literal;
    literal.literal("abc");
    literal.literal("de");
    // The arguments are offset, size and word size. Size 5 is more than the 3 bytes between the
    // source and the end of the output, so only "abc" is copied again.
    BitOut ref;
    ref.literal("abc");
    ref.reference(3, 5, 3);
    // Only 2 bytes are out when offset 4 is asked for, so the source starts at -2: two zeros, then
    // "ab". The expected value needs its explicit length 6, as a plain literal would end at the
    // first zero.
    BitOut before;
    before.literal("ab");
    before.reference(4, 4, 3);
    BitOut zeroWord;
    zeroWord.literal("x");
    zeroWord.reference(0, 0, 0);
    const struct {
        const char* what;
        QByteArray file;
        QByteArray out;
    } cases[] = {
        { "literal runs", bcfz(literal), "abcde" },
        { "offset 3, size 5 after abc copies 3", bcfz(ref), "abcabc" },
        { "offset before the start gives zeros", bcfz(before), QByteArray("ab\0\0ab", 6) },
        { "word size 0 copies nothing", bcfz(zeroWord), "x" },
        { "a stored length short of the data stops early", bcfz(literal, 8 + 1), "abc" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(unpack(c.file), c.out) << c.what;
    }
}

TEST_F(GpContainer, BitReader)
{
    GuitarPro6 gp(&score);
    const QByteArray bits("\x80", 1);   // 1, 0, 0, 0, ...
    // The first bit read becomes the highest, 1000 = 8. Read in reverse it becomes the lowest,
    // which gives 1.
    EXPECT_EQ(gp.readBits(bits, 4), 8);
    // A second reader, because the first has already moved on by four bits. This one then reads 16
    // more: the 4 left in the byte and 12 beyond it.
    GuitarPro6 reversed(&score);
    EXPECT_EQ(reversed.readBitsReversed(bits, 4), 1);
    // past the end every bit is 0
    EXPECT_EQ(reversed.readBits(bits, 16), 0);
    // The requested 10 bytes are cut to the 2 that are there. readString also stops at the first
    // zero, so "cd" is not returned.
    EXPECT_EQ(GuitarPro6::getBytes("abc", 1, 10), "bc");
    EXPECT_EQ(GuitarPro6::readString(QByteArray("ab\0cd", 5), 0, 10), "ab");
}

TEST_F(GpContainer, FileSystemMembers)
{
    const QByteArray doc = "<GPIF/>";
    // 5000 bytes do not fit in one block. The same number serves as the false size of the 7-byte
    // doc, whose single block cannot hold it.
    const QByteArray big(5000, 'y');
    const struct {
        const char* what;
        // The third value of a member is the size its entry states, with -1 for the real one. The
        // fourth names the blocks of the entry where the test wants other ones.
        std::vector<BcfsMember> members;
        bool found;
        QByteArray bytes;
    } cases[] = {
        { "exact name", { { "score.gpif", doc, -1, {} } }, true, doc },
        { "longer name and other case ignored",
          { { "score.gpif.bak", "a", -1, {} }, { "Score.gpif", "b", -1, {} }, { "score.gpif", doc, -1, {} } },
          true, doc },
        { "only look-alike names", { { "score.gpif.bak", doc, -1, {} }, { "Score.gpif", doc, -1, {} } }, false, {} },
        { "larger than its blocks is skipped", { { "score.gpif", doc, 5000, {} } }, false, {} },
        { "larger member skipped, the next one read",
          { { "score.gpif", doc, 5000, {} }, { "score.gpif", "<B/>", -1, {} } }, true, "<B/>" },
        { "a member over two blocks", { { "score.gpif", big, -1, {} } }, true, big },
        { "size 0 without blocks", { { "score.gpif", QByteArray(), -1, {} } }, true, QByteArray() },
        { "the first of two is read", { { "score.gpif", doc, -1, {} }, { "score.gpif", "<B/>", -1, {} } }, true, doc },
    };
    for (const auto& c : cases) {
        // The preset text makes the size 0 case count: an empty result shows that the member was
        // read, not that bytes was left alone.
        QByteArray bytes = "untouched";
        EXPECT_EQ(member(bcfs(c.members), &bytes), c.found) << c.what;
        if (c.found) {
            EXPECT_EQ(bytes, c.bytes) << c.what;
        }
    }
}

TEST_F(GpContainer, BlockListPointingBackMovesOn)
{
    // the second entry (sector 3) names block 1, the first entry's sector:
    // the walk goes on after the entry and finds the member
    const QByteArray doc = "<GPIF/>";
    // A walk that followed the list back to block 1 would meet the same two entries again and
    // again and not get to score.gpif.
    QByteArray fs = bcfs({ { "a", "zz", -1, {} }, { "other", "zz", -1, { 1 } }, { "score.gpif", doc, -1, {} } });
    QByteArray bytes;
    EXPECT_TRUE(member(fs, &bytes));
    EXPECT_EQ(bytes, doc);
    // a file system of one sector has no entry
    EXPECT_FALSE(member(bcfs(std::vector<BcfsMember>()), &bytes));
}
