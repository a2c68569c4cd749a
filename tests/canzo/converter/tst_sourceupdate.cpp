// The program's --source-update: the new "source" tag in the score file read
// back, the file's format kept, imported files refused, failures that keep
// the old file.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include "canzo/apprun.h"
#include "canzo/scorefiles.h"
#include "file/cvzipreader.h"
#include "writelimit.h"

namespace tst_sourceupdate {

using CvTest::AppHome;
using CvTest::AppResult;

// The old value is a prefix of the new one (1 against 123 at the end), so finding the old text in
// a file does not prove that the tag is still the old one; a check has to include the closing tag
// or compare the whole value.
const char* const oldSource = "https://host/user/7/scores/1";
const char* const newSource = "https://host/user/7/scores/123";

// Sources are built under "made" and each test works on copies under "scores", so a listing of
// "scores" shows just what the update left there.
class SourceUpdate : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir(home.path()).mkpath("made"));
        ASSERT_TRUE(QDir(home.path()).mkpath("scores"));
        ASSERT_TRUE(CvTest::writeText(made("song.cvcx"), CvTest::titledScoreXml(40, oldSource)));
        // These conversions read the hand-built song.cvcx, so they have to run before it is
        // replaced below.
        for (const char* suffix : { "cvcz", "mxl", "mid" }) {
            const QString target = made(QString("song.") + suffix);
            const AppResult r = home.run({ "-o", target, made("song.cvcx") });
            ASSERT_EQ(r.exitCode, 0) << suffix << qPrintable(r.err);
        }
        // the plain file as the program writes it
        const AppResult r = home.run({ "-o", made("plain.cvcx"), made("song.cvcx") });
        ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
        // QFile::rename does not overwrite, so the old file has to go first. From here song.cvcx
        // is the program's own output, and rewriting it can be compared byte for byte without
        // differences of layout from the hand-built text.
        ASSERT_TRUE(QFile::remove(made("song.cvcx")));
        ASSERT_TRUE(QFile::rename(made("plain.cvcx"), made("song.cvcx")));
    }
    QString made(const QString& name) const { return home.path("made/" + name); }
    QString score(const QString& name) const { return home.path("scores/" + name); }
    // A made file copied into the scores folder under name.
    QString place(const QString& madeName, const QString& name) const
    {
        // QFile::copy fails if the target exists, so a loop that places files has to remove each
        // one before a name comes up again. EXPECT is used because ASSERT cannot return from a
        // function with a value.
        EXPECT_TRUE(QFile::copy(made(madeName), score(name))) << qPrintable(madeName);
        return score(name);
    }
    // The score document of a file: the file itself, or the container's
    // entry that its description names.
    static QByteArray documentOf(const QString& file, bool compressed)
    {
        if (!compressed) {
            return CvTest::readBytes(file);
        }
        Cv::CvZipReader zip(file);
        const QByteArray description = zip.fileData("META-INF/container.xml");
        const QByteArray start = "<rootfile full-path=\"";
        // The start text has 21 characters: if it begins at 0 and the name is x.cvcx, from is 21,
        // the closing quote is at 27, and mid(21, 6) gives the name.
        const int from = description.indexOf(start) + start.size();
        const QString entry = QString::fromUtf8(description.mid(from, description.indexOf('"', from) - from));
        EXPECT_TRUE(entry.endsWith(".cvcx")) << qPrintable(entry);
        return zip.fileData(entry);
    }
    QJsonObject metadataOf(const QString& file) const
    {
        const AppResult r = home.run({ "--score-meta", file });
        EXPECT_EQ(r.exitCode, 0) << qPrintable(r.err);
        // Output that is not JSON gives an empty object here, so the callers' comparisons fail
        // instead of crashing.
        return QJsonDocument::fromJson(r.out.toUtf8()).object()["metadata"].toObject();
    }
    QStringList scoresFolder() const
    {
        // Hidden entries are listed too, so a leftover dot file would also break the comparison
        // with the expected names.
        return QDir(score("")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    AppHome home;
};

// The tag is replaced and nothing else of the score; the file keeps its
// format and gets no backup copy.
TEST_F(SourceUpdate, NewTagReadsBackInTheSameFormat)
{
    // The third case has an upper-case suffix, which has to be accepted and kept as compressed.
    const struct {
        const char* made;
        const char* name;
        bool compressed;
    } cases[] = {
        { "song.cvcz", "song.cvcz", true },
        { "song.cvcx", "song.cvcx", false },
        { "song.cvcz", "Song.CVCZ", true },
    };
    for (const auto& c : cases) {
        const QString file = place(c.made, c.name);
        const QByteArray before = documentOf(file, c.compressed);
        ASSERT_TRUE(before.contains(QByteArray("<metaTag name=\"source\">") + oldSource + "</metaTag>")) << c.name;

        const AppResult r = home.run({ "--source-update", file, newSource });
        EXPECT_EQ(r.exitCode, 0) << c.name << qPrintable(r.err);
        const QByteArray raw = CvTest::readBytes(file);
        // A zip container begins with the bytes PK, plain XML does not.
        EXPECT_EQ(raw.startsWith("PK"), c.compressed) << c.name;
        QByteArray expected = before;
        // Replaced text is not searched again, so the old value inside the new one does no harm.
        expected.replace(oldSource, newSource);
        EXPECT_EQ(QString::fromUtf8(documentOf(file, c.compressed)), QString::fromUtf8(expected)) << c.name;
        EXPECT_EQ(scoresFolder(), QStringList { c.name });

        const QJsonObject meta = metadataOf(file);
        // Despite its name, previousSource reports the tag now in the file: the new value here,
        // the old one after a failed update.
        EXPECT_EQ(meta["previousSource"].toString(), newSource) << c.name;
        EXPECT_EQ(meta["measures"], 40) << c.name;
        EXPECT_EQ(meta["title"].toString(), "Forty Bars") << c.name;
        ASSERT_TRUE(QFile::remove(file));
    }
}

// Imported formats and missing files end 1 and leave the folder as it was.
TEST_F(SourceUpdate, OtherFilesAreLeftAsTheyWere)
{
    // The third case is a real score whose name ends in a comma, so the refusal comes from the
    // name and not from the content.
    const struct {
        const char* made;  // null: no file
        const char* name;
        const char* message;
    } cases[] = {
        { "song.mxl", "song.mxl", "Cannot update the source of %1: not a Cantovia score file\n" },
        { "song.mid", "song.mid", "Cannot update the source of %1: not a Cantovia score file\n" },
        { "song.cvcz", "song.cvcz,", "Cannot update the source of %1: not a Cantovia score file\n" },
        { nullptr, "gone.cvcz", "File \"%1\" not found." },
    };
    for (const auto& c : cases) {
        const QString file = c.made ? place(c.made, c.name) : score(c.name);
        const QByteArray before = CvTest::readBytes(file);
        const AppResult r = home.run({ "--source-update", file, newSource });
        EXPECT_EQ(r.exitCode, 1) << c.name;
        EXPECT_TRUE(r.err.contains(QString(c.message).arg(file))) << qPrintable(r.err);
        EXPECT_EQ(CvTest::readBytes(file), before) << c.name;
        // For the missing file the folder must stay empty: the update may not create it.
        EXPECT_EQ(scoresFolder(), c.made ? QStringList { c.name } : QStringList()) << c.name;
        // The result is not checked, since the last case has no file to remove.
        QFile::remove(file);
    }
}

// A rewrite that cannot be written whole keeps the old file.
TEST_F(SourceUpdate, FailedWriteKeepsTheOldFile)
{
    const QString file = place("song.cvcz", "song.cvcz");
    const QByteArray before = CvTest::readBytes(file);
    AppResult r;
    {
        // Half the old size cannot hold the rewritten score, which is about as long as before. The
        // block ends the limit before the checks run the program again.
        CvTest::WriteLimit limit(rlim_t(before.size() / 2));
        r = home.run({ "--source-update", file, newSource });
    }
    EXPECT_EQ(r.exitCode, 1) << qPrintable(r.err);
    EXPECT_EQ(CvTest::readBytes(file), before);
    EXPECT_EQ(scoresFolder(), QStringList { "song.cvcz" });
    EXPECT_EQ(metadataOf(file)["previousSource"].toString(), oldSource);
}

}  // namespace tst_sourceupdate
