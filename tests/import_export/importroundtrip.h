#ifndef CV_TEST_IMPORTROUNDTRIP_H
#define CV_TEST_IMPORTROUNDTRIP_H

// What the import tests share: the engine set up once per suite, files
// written into a temporary folder, and imported scores saved, reopened and
// compared line by line.

#include <algorithm>
#include <memory>

#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include "canzo.h"
#include "masterscore.h"
#include "scorefileerror.h"

namespace CvTest {

// The score document the score saves; saving must succeed.
inline QByteArray savedScore(Cv::MasterScore* s)
{
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    EXPECT_TRUE(s->saveFile(&out, false));
    return bytes;
}

// A new score read from a saved document; reading must succeed.
inline std::unique_ptr<Cv::MasterScore> reopenSaved(const QByteArray& bytes)
{
    QBuffer in;
    in.setData(bytes);
    in.open(QIODevice::ReadOnly);
    std::unique_ptr<Cv::MasterScore> s(new Cv::MasterScore);
    EXPECT_EQ(s->loadCvc("reread.cvcx", &in, true), Cv::ScoreFileError::NoError);
    return s;
}

// Fails at the first line where two saved documents differ, and when their
// line counts differ.
inline void expectSameLines(const QByteArray& first, const QByteArray& second)
{
    const QList<QByteArray> a = first.split('\n');
    const QList<QByteArray> b = second.split('\n');
    for (int i = 0; i < std::min(a.size(), b.size()); ++i) {
        if (a.at(i) != b.at(i)) {
            ADD_FAILURE() << "line " << i << ": " << a.at(i).constData() << " | " << b.at(i).constData();
            break;
        }
    }
    EXPECT_EQ(a.size(), b.size());
}

// A test suite with the engine in test mode.
class CanzoSuite : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        Cv::Canzo::testMode = true;
        Cv::Canzo::init();
    }
};

// A suite that writes files into a temporary folder and imports them into
// score.
class ImportFileSuite : public CanzoSuite
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // Writes bytes as name in the folder; the path.
    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
        return path;
    }

    QTemporaryDir dir;
    std::unique_ptr<Cv::MasterScore> score;
};

}  // namespace CvTest

#endif
