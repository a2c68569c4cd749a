#ifndef CV_TEST_GPIMPORTFIXTURE_H
#define CV_TEST_GPIMPORTFIXTURE_H

// Writes Guitar Pro files into a temporary folder, imports them through the
// importer's entry and looks at what the score holds.

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include "marks/barline.h"
#include "import_export/importroundtrip.h"
#include "notes/chord.h"
#include "gpbytes.h"
#include "importgtp.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "notes/note.h"
#include "notes/rest.h"
#include "model/segment.h"
#include "spanners/spanner.h"
#include "maps/tempomap.h"
#include "testutil.h"

namespace CvTest {

class GpImportFixture : public ImportFileSuite
{
protected:
    QString write(const QString& name, const QByteArray& bytes) { return writeFile(name, bytes); }

    // Imports into a new score, kept in score.
    Cv::ScoreFileError import(const QString& path)
    {
        score.reset(new Cv::MasterScore);
        Cv::Canzo::lastError.clear();
        return Cv::importGTP(score.get(), path);
    }

    // Writes bytes as name and imports them; the import must succeed.
    Cv::MasterScore* importBytes(const QByteArray& bytes, const QString& name = "a.gp3")
    {
        const Cv::ScoreFileError rv = import(write(name, bytes));
        EXPECT_EQ(rv, Cv::ScoreFileError::NoError) << qPrintable(Cv::Canzo::lastError);
        return score.get();
    }

    // The score saved and read back.
    std::unique_ptr<Cv::MasterScore> reread(Cv::MasterScore* s) { return reopenSaved(savedScore(s)); }

    static Cv::Note* firstNote(Cv::Score* s, int track = 0)
    {
        const std::vector<Cv::Chord*> l = chords(s, track);
        return l.empty() || l.front()->notes().empty() ? nullptr : l.front()->notes().front();
    }


};

}  // namespace CvTest

#endif
