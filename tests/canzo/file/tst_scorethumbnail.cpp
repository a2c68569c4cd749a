// Thumbnails of score files: the one a compressed file carries, else one
// rendered from the score.

#include <gtest/gtest.h>

#include <memory>

#include <QBuffer>
#include <QImage>
#include <QPixmap>

#include "file/cvzipreader.h"
#include "file/cvzipwriter.h"
#include "core/canzo.h"
#include "canzo/pagescores.h"
#include "canzo/windowtest.h"

namespace tst_scorethumbnail {

using namespace Cv;

// Builds score files with a chosen set of container entries, so that a thumbnail can be present,
// unreadable, empty or missing.
class ScoreThumbnail : public CvTest::WindowTest
{
protected:
    // the symbols come from the score fonts, as in the program
    void SetUp() override
    {
        Canzo::init();
        WindowTest::SetUp();
    }
    // The compressed file of a small score, with its entries and extra.
    QString writeContainer(const QString& name, const QString& extraName = QString(),
                           const QByteArray& extraData = QByteArray())
    {
        // The score is compressed in memory first, and its entries are then copied into a new
        // container. That leaves room for an extra entry of any name and content, which the
        // score's own writer would not add.
        const QString plain = writeScore(name + ".cvcx");
        std::unique_ptr<MasterScore> score(window->readScore(plain));
        EXPECT_NE(score, nullptr);
        QBuffer buffer;
        buffer.open(QIODevice::ReadWrite);
        // The last argument is false so that no thumbnail is written. The extra entry is then the
        // one picture in the file.
        EXPECT_TRUE(score->saveCompressedFile(&buffer, name + ".cvcx", false, false));
        QByteArray bytes = buffer.data();
        QBuffer container(&bytes);
        container.open(QIODevice::ReadOnly);
        CvZipReader in(&container);
        const QString p = path(name + ".cvcz");
        CvZipWriter out(p);
        for (const CvZipReader::FileInfo& fi : in.fileInfoList()) {
            if (fi.isFile) {
                out.addFile(fi.filePath, in.fileData(fi.filePath));
            }
        }
        // The name decides and not the data: a name with empty data still adds an entry of zero
        // bytes.
        if (!extraName.isEmpty()) {
            out.addFile(extraName, extraData);
        }
        // The directory of a ZIP file stands at its end, so the container has to be finished
        // before the path is handed to a reader.
        out.close();
        return p;
    }
};

TEST_F(ScoreThumbnail, TheCarriedPictureWins)
{
    // Seven by five pixels cannot be mistaken for a rendered page, whose height is 256.
    QImage small(7, 5, QImage::Format_ARGB32);
    small.fill(Qt::red);
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    ASSERT_TRUE(small.save(&png, "PNG"));
    const QPixmap carried =
        window->extractThumbnail(writeContainer("carried", "Thumbnails/thumbnail.png", png.data()));
    EXPECT_EQ(carried.size(), QSize(7, 5));
    EXPECT_EQ(carried.toImage().pixel(3, 3), QColor(Qt::red).rgb());

    // a picture that does not decode is not replaced by a rendered one
    EXPECT_TRUE(window->extractThumbnail(writeContainer("broken", "Thumbnails/thumbnail.png", "no png")).isNull());

    // the program's own writer puts one there
    std::unique_ptr<MasterScore> score(window->readScore(writeScore("own.cvcx")));
    ASSERT_NE(score, nullptr);
    QFileInfo info(path("own.cvcz"));
    ASSERT_TRUE(score->saveCompressedFile(info, false, true));
    const QImage own = window->extractThumbnail(path("own.cvcz")).toImage();
    // Going through the file can change the pixel format, and images of different formats need not
    // compare equal. The fresh thumbnail is therefore converted to the format of the one read.
    EXPECT_EQ(own, score->createThumbnail().convertToFormat(own.format()));
}

TEST_F(ScoreThumbnail, RenderedWhenNoneIsCarried)
{
    // A thumbnail entry without data counts as none, unlike one with undecodable data. Missing
    // files give no picture, and neither do existing score files named .CVCX or .mid: the suffix
    // is matched exactly as written.
    const struct {
        QString file;
        bool rendered;
    } cases[] = {
        { writeContainer("bare"), true },
        { writeContainer("empty", "Thumbnails/thumbnail.png", QByteArray()), true },
        { writeScore("plain.cvcx"), true },
        { path("missing.cvcz"), false },
        { path("missing.cvcx"), false },
        { writeScore("upper.CVCX"), false },
        { writeScore("other.mid"), false },
    };
    for (const auto& c : cases) {
        const QPixmap p = window->extractThumbnail(c.file);
        EXPECT_EQ(p.isNull(), !c.rendered) << qPrintable(c.file);
        if (c.rendered) {
            // the first page, its longer side 256 pixels
            EXPECT_EQ(p.height(), 256) << qPrintable(c.file);
            EXPECT_LT(p.width(), 256) << qPrintable(c.file);
        }
    }
    // Files with the right suffix but nothing to draw: one that is no XML, and one that is well
    // formed but holds no staff and no measure. Both must end in a null pixmap.
    ASSERT_TRUE(CvTest::writeText(path("junk.cvcx"), "no score"));
    EXPECT_TRUE(renderScoreThumbnail(path("junk.cvcx")).isNull());
    ASSERT_TRUE(CvTest::writeText(path("nothing.cvcx"), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                                        "<cantoVia version=\"3.02\"><Score><Division>480</Division>"
                                                        "</Score></cantoVia>\n"));
    EXPECT_TRUE(renderScoreThumbnail(path("nothing.cvcx")).isNull());
}

}  // namespace tst_scorethumbnail
