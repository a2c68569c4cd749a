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

#include "barline.h"
#include "import_export/importroundtrip.h"
#include "chord.h"
#include "gpbytes.h"
#include "importgtp.h"
#include "masterscore.h"
#include "measure.h"
#include "note.h"
#include "rest.h"
#include "segment.h"
#include "spanner.h"
#include "tempomap.h"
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

    static Cv::Note* firstNote(Cv::Score* s, int track = 0)
    {
        const std::vector<Cv::Chord*> l = chords(s, track);
        return l.empty() || l.front()->notes().empty() ? nullptr : l.front()->notes().front();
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

};

}  // namespace CvTest

#endif
