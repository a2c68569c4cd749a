#ifndef CV_TEST_IMPORTROUNDTRIP_H
#define CV_TEST_IMPORTROUNDTRIP_H

// What the import tests share: the engine set up once per suite, files
// written into a temporary folder, and imported scores saved, reopened and
// compared line by line.

#include <algorithm>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include "core/canzo.h"
#include "notes/chord.h"
#include "import_export/corpusout.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "model/scorefileerror.h"
#include "model/segment.h"
#include "spanners/spanner.h"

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
        f.close();
        CvTest::keepForCorpus(path);
        return path;
    }

    // The chords and rests of a track in score order.
    static std::vector<Cv::ChordRest*> chordRests(Cv::Score* s, int track)
    {
        std::vector<Cv::ChordRest*> l;
        for (Cv::Segment* seg = s->firstMeasure() ? s->firstMeasure()->first(Cv::SegmentType::ChordRest) : nullptr;
             seg; seg = seg->next1(Cv::SegmentType::ChordRest)) {
            if (Cv::Element* e = seg->element(track)) {
                l.push_back(static_cast<Cv::ChordRest*>(e));
            }
        }
        return l;
    }

    static std::vector<Cv::Chord*> chords(Cv::Score* s, int track)
    {
        std::vector<Cv::Chord*> l;
        for (Cv::ChordRest* cr : chordRests(s, track)) {
            if (cr->type() == Cv::ElementType::CHORD) {
                l.push_back(static_cast<Cv::Chord*>(cr));
            }
        }
        return l;
    }

    // The spanners of a type in the score.
    static std::vector<Cv::Spanner*> spanners(Cv::Score* s, Cv::ElementType t)
    {
        std::vector<Cv::Spanner*> l;
        for (const auto& i : s->spannerMap().map()) {
            if (i.second->type() == t) {
                l.push_back(i.second);
            }
        }
        return l;
    }

    QTemporaryDir dir;
    std::unique_ptr<Cv::MasterScore> score;
};

}  // namespace CvTest

#endif
