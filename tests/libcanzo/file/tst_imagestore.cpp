// The image store: pictures kept once by digest, found by store name or
// path, referenced by picture elements and dropped when unused; attached
// audio's element.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCryptographicHash>

#include "playback/audio.h"
#include "file/imagestore.h"
#include "file/imagestoreitem.h"
#include "marks/image.h"
#include "libcanzo/roundtrip.h"
#include "libcanzo/testelement.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace tst_imagestore {

using namespace Cv;

// Feeds a picture store shared by the tests with short byte strings in place of real pictures and
// checks which entry comes back. Entries enter through add, are found through getImage and stay
// while an element refers to them. Because the store outlives a single test, unused entries are
// cleared before and after each one, and the test that counts entries does so relative to its
// starting size. The audio test needs no store: it writes and reads an element on its own.
class ImageStoreTest : public CvTest::ElementTestBase
{
protected:
    void SetUp() override
    {
        ElementTestBase::SetUp();
        imageStore.clearUnused();
    }
    void TearDown() override { imageStore.clearUnused(); }

    // An MD4 digest has 16 bytes, so the result is 32 lower-case hex characters.
    static QString md4Hex(const QByteArray& data)
    {
        return QCryptographicHash::hash(data, QCryptographicHash::Md4).toHex();
    }
};

TEST_F(ImageStoreTest, SameBytesAreOneEntry)
{
    const QByteArray png("picture bytes one");
    ImageStoreItem* first = imageStore.add("/tmp/one.png", png);
    ImageStoreItem* again = imageStore.add("/elsewhere/two.jpg", png);
    EXPECT_EQ(first, again);
    EXPECT_EQ(first->path(), "/tmp/one.png");
    // The second call's path and extension are ignored: the name ends in .png although the same
    // bytes came again as two.jpg.
    EXPECT_EQ(first->hashName(), md4Hex(png) + ".png");
    EXPECT_EQ(first->hashName().size(), 32 + 4);
    EXPECT_NE(imageStore.add("x.png", "other bytes"), first);
}

TEST_F(ImageStoreTest, LookupByDigestOrPath)
{
    const QByteArray data("picture bytes two");
    ImageStoreItem* item = imageStore.add("/pics/scan.png", data);
    const QString hash = md4Hex(data);
    // The first two names differ from the stored one in folder, letter case or extension, and the
    // digest alone still finds the entry.
    const struct {
        QString name;
        ImageStoreItem* found;
    } cases[] = {
        { "Pictures/" + hash.toUpper() + ".png", item },   // digest, whatever the path
        { hash + ".svg", item },
        { "/pics/scan.png", item },
        { "/pics/other.png", nullptr },
        // 32 characters that are not a digest of anything stored
        { QString(32, 'a') + ".png", nullptr },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(qPrintable(c.name));
        EXPECT_EQ(imageStore.getImage(c.name), c.found);
    }
    // a file whose base name has 32 characters is looked up by digest
    const QString longName = "/pics/" + QString(32, 'b') + ".png";
    imageStore.add(longName, "bytes of a long name");
    // This is exactly the path stored, but its 32 characters are taken as a digest, and a failed
    // digest search does not fall back to the path.
    EXPECT_EQ(imageStore.getImage(longName), nullptr);
}

TEST_F(ImageStoreTest, PictureElementsReferenceTheirEntry)
{
    const QByteArray data("picture bytes three");
    ImageStoreItem* item = imageStore.add("Pictures/" + md4Hex(data) + ".png", data);

    // reading the stored name finds the entry; writing gives the store name
    Image image(score.get());
    CvTest::readElement(image, "<Image><path>" + md4Hex(data).toUpper() + ".png</path></Image>");
    EXPECT_EQ(image.storeItem(), item);
    EXPECT_TRUE(item->isUsed(score.get()));
    EXPECT_TRUE(CvTest::writeElement(image).contains("<path>" + item->hashName() + "</path>"));

    std::unique_ptr<Image> copy(image.clone());
    // The clone registers itself with the entry and its destruction takes that reference away; one
    // left behind would keep the entry counted as used.
    EXPECT_EQ(item->references().size(), 2);
    copy.reset();
    EXPECT_EQ(item->references().size(), 1);
    MasterScore other;
    EXPECT_FALSE(item->isUsed(&other));

    // an unknown picture keeps its name
    Image unknown(score.get());
    CvTest::readElement(unknown, "<Image><path>missing.png</path></Image>");
    EXPECT_EQ(unknown.storeItem(), nullptr);
    EXPECT_TRUE(CvTest::writeElement(unknown).contains("<path>missing.png</path>"));
}

TEST_F(ImageStoreTest, UnusedEntriesGoWhenAScoreIsDestroyed)
{
    const size_t before = imageStore.size();
    ImageStoreItem* kept = imageStore.add("kept.png", "kept bytes");
    imageStore.add("dropped.png", "dropped bytes");
    {
        auto image = std::make_unique<Image>(score.get());
        image->setStoreItem(kept);
        {
            std::unique_ptr<Image> last = std::make_unique<Image>(score.get());
            last->setStoreItem(imageStore.getImage("dropped.png"));
        }
        // the last element of an entry is gone, the entry stays
        EXPECT_EQ(imageStore.size(), before + 2);
        { MasterScore destroyed; }
        // Destroying a score, even an empty one that never used the picture, clears what nothing
        // refers to. The image must still be alive here, or the kept entry would go as well.
        EXPECT_EQ(imageStore.size(), before + 1);
        EXPECT_EQ(*(imageStore.end() - 1), kept);
    }
}

TEST(AttachedAudio, ElementHoldsThePath)
{
    Audio a;
    a.setPath("/music/take1.ogg");
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        XmlWriter xml(nullptr, &buffer);
        a.write(xml);
    }
    EXPECT_EQ(buffer.data(), "<Audio>\n  <path>/music/take1.ogg</path>\n  </Audio>\n");

    // The reader is moved into doc and then onto Audio. Reading must skip the unknown tag and end
    // past the closing tag, or next would not be the following start element.
    XmlReader e(QByteArray("<doc><Audio><other>x</other><path>/b.ogg</path></Audio><next/></doc>"));
    e.readNextStartElement();
    e.readNextStartElement();
    Audio r;
    r.read(e);
    EXPECT_EQ(r.path(), "/b.ogg");
    EXPECT_TRUE(e.readNextStartElement());
    EXPECT_EQ(e.name(), "next");
}

}  // namespace tst_imagestore
