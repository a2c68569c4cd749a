/*
 * Saves a one-note score as compressed and as plain MusicXML and reads the result back. A
 * compressed file is a zip archive whose first entry, the container, names the document stored
 * after it, so the tests check entry order, container text and document together. The document is
 * compared with exportXml() of the same score. The last test checks that the save functions report
 * failure.
 */
#include "file/cvzipreader.h"
#include "mxmlexportfixture.h"
#include "mxmlfragment.h"

namespace tst_musicxmlfile {

using CvTest::MxmlExportFixture;

QByteArray containerText(const char* rootFile)
{
    // Compared byte for byte, so the uneven indentation of the closing tags belongs to the
    // expected text.
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<container>\n"
                      "  <rootfiles>\n"
                      "    <rootfile full-path=\"")
           + rootFile
           + "\">\n"
             "      </rootfile>\n"
             "    </rootfiles>\n"
             "  </container>\n";
}

class MusicXmlFile : public MxmlExportFixture
{
protected:
    void SetUp() override
    {
        // The base class sets up first, as loading a score relies on it. If an assertion fails in
        // here, the body of the test is not run.
        MxmlExportFixture::SetUp();
        ASSERT_TRUE(load(CvTest::mxmlScoreDocument({ "<Chord><durationType>whole</durationType><Note><pitch>60</pitch></Note></Chord>" })));
        ASSERT_TRUE(dir.isValid());
    }

    // Keeps the order of the archive, which the tests rely on.
    static QStringList entryNames(Cv::CvZipReader& zip)
    {
        QStringList names;
        for (const auto& info : zip.fileInfoList()) {
            names.append(info.filePath);
        }
        return names;
    }

    // Removed with its contents when the test ends.
    QTemporaryDir dir;
};

TEST_F(MusicXmlFile, CompressedFileHoldsContainerThenDocumentNamedAfterIt)
{
    const QString path = dir.filePath("Quartet.mxl");
    ASSERT_TRUE(Cv::saveMxl(score.get(), path));
    Cv::CvZipReader zip(path);
    // The document takes the base name of the file, so Quartet.mxl holds Quartet.xml.
    EXPECT_EQ(entryNames(zip), QStringList({ "META-INF/container.xml", "Quartet.xml" }));
    EXPECT_EQ(zip.fileData("META-INF/container.xml"), containerText("Quartet.xml"));
    EXPECT_EQ(QString::fromUtf8(zip.fileData("Quartet.xml")), exportXml());
}

TEST_F(MusicXmlFile, CompressedDeviceNamesTheDocumentScoreXml)
{
    // A device has no file name to borrow from, so the document has a fixed name. The buffer
    // writes straight into bytes, from which the second buffer then reads.
    QByteArray bytes;
    QBuffer out(&bytes);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    ASSERT_TRUE(Cv::saveMxl(score.get(), &out));
    QBuffer in(&bytes);
    Cv::CvZipReader zip(&in);
    EXPECT_EQ(entryNames(zip), QStringList({ "META-INF/container.xml", "score.xml" }));
    EXPECT_EQ(zip.fileData("META-INF/container.xml"), containerText("score.xml"));
    EXPECT_TRUE(zip.fileData("score.xml").contains("<score-partwise version=\"3.1\">"));
}

TEST_F(MusicXmlFile, PlainFileHoldsTheDocument)
{
    const QString path = dir.filePath("plain.musicxml");
    ASSERT_TRUE(Cv::saveXml(score.get(), path));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), exportXml());
}

// Targets that cannot be made, or whose writes fail, give false.
TEST_F(MusicXmlFile, UnwritableTargetsFail)
{
    // more than a file's write buffer holds, so that the writes fail on the way
    const QString whole = "<Chord><durationType>whole</durationType><Note><pitch>60</pitch></Note></Chord>";
    QStringList measures;
    for (int i = 0; i < 200; ++i) {
        measures.append(whole);
    }
    ASSERT_TRUE(load(CvTest::mxmlScoreDocument(measures)));
    // Guards the premise of the test: a small document might sit in the buffer and meet no error
    // until it is flushed.
    ASSERT_GT(exportXml().toUtf8().size(), 2 * 16384);
    // The folders in between do not exist, so the files cannot be created.
    const QString missingFolder = dir.filePath("no/such/folder/");
    const struct {
        const char* name;
        QString xml;
        QString mxl;
    } cases[] = {
        { "missing folder", missingFolder + "a.xml", missingFolder + "a.mxl" },
        { "full device", "/dev/full", "/dev/full" },
    };
    // The two rows fail at different points. The missing folder fails on opening, while /dev/full,
    // a Linux device, can be opened but refuses every write as if the disk were full.
    for (const auto& c : cases) {
        EXPECT_FALSE(Cv::saveXml(score.get(), c.xml)) << c.name;
        EXPECT_FALSE(Cv::saveMxl(score.get(), c.mxl)) << c.name;
    }
}

}  // namespace tst_musicxmlfile
