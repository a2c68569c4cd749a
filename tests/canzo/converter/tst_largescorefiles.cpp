// A score of orchestral size converted to the compressed score file and to
// compressed MusicXML and read back from each, every note compared.

#include <gtest/gtest.h>

#include <QFile>

#include "canzo/apprun.h"
#include "canzo/largescorefile.h"
#include "file/cvzipreader.h"

namespace tst_largescorefiles {

using namespace CvTest;

class LargeScoreFiles : public ::testing::Test
{
protected:
    QString path(const QString& name) const { return home.path(name); }
    AppResult convert(const QString& in, const QString& out) const
    {
        const AppResult r = home.run({ "-o", path(out), path(in) }, 180000);
        EXPECT_TRUE(r.finished) << qPrintable(in);
        EXPECT_EQ(r.exitCode, 0) << qPrintable(r.err);
        return r;
    }
    // The size the file's entry declares.
    static qint64 entrySize(const QString& file, const QString& entry)
    {
        Cv::CvZipReader zip(file);
        for (const Cv::CvZipReader::FileInfo& fi : zip.fileInfoList()) {
            if (fi.filePath == entry) {
                return fi.size;
            }
        }
        return -1;
    }

    AppHome home;
};

// Each file reads back as the next one's input: the compressed score file
// gives the compressed MusicXML file, which gives plain MusicXML with every
// note of the first.
TEST_F(LargeScoreFiles, ConvertedFilesReopenWithEveryNote)
{
    const LargeScore spec;
    ASSERT_TRUE(writeLargeScoreMusicXml(path("orchestra.musicxml"), spec));
    convert("orchestra.musicxml", "orchestra.cvcz");
    // the documents are larger than any bound the reader had before
    EXPECT_GT(entrySize(path("orchestra.cvcz"), "orchestra.cvcx"), qint64(64) << 20);
    convert("orchestra.cvcz", "orchestra.mxl");
    EXPECT_GT(entrySize(path("orchestra.mxl"), "orchestra.xml"), qint64(64) << 20);
    convert("orchestra.mxl", "back.musicxml");

    const QStringList expected = largeScoreNotes(spec);
    ASSERT_EQ(expected.size(), spec.notes());
    const QStringList notes = peerMusicXmlNotes(path("back.musicxml"));
    ASSERT_EQ(notes.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(notes[i], expected[i]) << "note " << i;
    }
}

}  // namespace tst_largescorefiles
