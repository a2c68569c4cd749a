#ifndef CV_TEST_MIDIIMPORTFIXTURE_H
#define CV_TEST_MIDIIMPORTFIXTURE_H

// Writes MIDI files into a temporary folder and imports them through the
// importer's entry, without message boxes.

#include <memory>

#include <gtest/gtest.h>

#include <QBuffer>
#include <QProcess>
#include <QTemporaryDir>

#include "core/canzo.h"
#include "import_export/corpusout.h"
#include "importmidi.h"
#include "model/masterscore.h"
#include "midioperationsdata.h"
#include "smfbytes.h"
#include "testutil.h"

namespace CvTest {

class MidiImportFixture : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        Cv::Canzo::testMode = true;
        Cv::Canzo::init();
    }

    void SetUp() override
    {
        _noGui = Cv::Canzo::noGui;
        Cv::Canzo::noGui = true;
        ASSERT_TRUE(dir.isValid());
    }

    void TearDown() override
    {
        Cv::Canzo::noGui = _noGui;
        for (const QString& f : Cv::midiImportOperations.allMidiFiles()) {
            if (f.startsWith(dir.path())) {
                Cv::midiImportOperations.excludeMidiFile(f);
            }
        }
    }

    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(writeBytes(path, bytes));
        CvTest::keepForCorpus(path);
        return path;
    }

    // Runs the fixture script of the MIDI tests (mido) with the arguments;
    // its standard output, or "failed: " and its errors.
    static QString midiFixtures(const QStringList& args)
    {
        QProcess p;
        p.start("/usr/bin/python3", QStringList { dataPath("midi/midifixtures.py") } + args);
        if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            return "failed: " + QString::fromUtf8(p.readAllStandardError());
        }
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    // A file of the fixture script's kind written into the folder; its path.
    QString writeFixture(const QString& kind, const QString& name, int seed = 1)
    {
        const QString path = dir.filePath(name);
        const QString out = midiFixtures({ "write", kind, path, QString::number(seed) });
        EXPECT_FALSE(out.startsWith("failed")) << qPrintable(out);
        return path;
    }

    // Forgets what the store keeps of a file, so that the next import reads it again.
    static void excludeFile(const QString& path) { Cv::midiImportOperations.excludeMidiFile(path); }

    // Imports into a new score, kept in score.
    Cv::ScoreFileError import(const QString& path)
    {
        score.reset(new Cv::MasterScore);
        return Cv::importMidi(score.get(), path);
    }

public:
    // What the store keeps of a file.
    static Cv::MidiOperations::FileData* fileData(const QString& path)
    {
        Cv::MidiOperations::CurrentFileSaver current(Cv::midiImportOperations, path);
        return Cv::midiImportOperations.data();
    }

protected:
    // The score saved and read back.
    std::unique_ptr<Cv::MasterScore> reread()
    {
        QByteArray bytes;
        QBuffer out(&bytes);
        out.open(QIODevice::WriteOnly);
        EXPECT_TRUE(score->saveFile(&out, false));
        out.close();
        QBuffer in(&bytes);
        in.open(QIODevice::ReadOnly);
        std::unique_ptr<Cv::MasterScore> s(new Cv::MasterScore);
        EXPECT_EQ(s->loadCvc("reread.cvcx", &in, true), Cv::ScoreFileError::NoError);
        return s;
    }

    QTemporaryDir dir;
    std::unique_ptr<Cv::MasterScore> score;

private:
    bool _noGui = false;
};

}  // namespace CvTest

#endif
