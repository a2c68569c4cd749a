/*
 * Turns lists of MuseData lines into a file, imports that file into a new score and reads the
 * result back as plain lists of chords, rests and pitches. Lines pass through importLines, write
 * and import in turn, and importOk adds the check for success. The score is shared and replaced by
 * each import, so pointers into an earlier one must not be used afterwards.
 */
#ifndef CV_TEST_MUSEDATAFIXTURE_H
#define CV_TEST_MUSEDATAFIXTURE_H

// Writes MuseData files line by line, with fields at their columns, and
// imports them into a score.

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include "import_export/importroundtrip.h"
#include "musedatalines.h"
#include "notes/chord.h"
#include "importmusedata.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "notes/note.h"
#include "notes/rest.h"
#include "model/segment.h"

namespace CvTest {

class MuseDataFixture : public ImportFileSuite
{
protected:
    QString write(const QByteArray& bytes, const QString& name = "in.md") { return writeFile(name, bytes); }

    Cv::ScoreFileError import(const QString& path)
    {
        score.reset(new Cv::MasterScore);
        // The error text is static, so it is cleared first; a text found afterwards belongs to
        // this import.
        Cv::Canzo::lastError.clear();
        return Cv::importMuseData(score.get(), path);
    }

    Cv::ScoreFileError importLines(const QStringList& lines)
    {
        return import(write(lines.join('\n').toUtf8() + '\n'));
    }

    // Imports lines; the import must succeed.
    Cv::MasterScore* importOk(const QStringList& lines)
    {
        const Cv::ScoreFileError rv = importLines(lines);
        // EXPECT does not leave the function, so a failed import still returns the score, whatever
        // it holds.
        EXPECT_EQ(rv, Cv::ScoreFileError::NoError) << qPrintable(Cv::Canzo::lastError);
        return score.get();
    }

    static QByteArray saved(Cv::MasterScore* s) { return savedScore(s); }
    static std::unique_ptr<Cv::MasterScore> load(const QByteArray& bytes) { return reopenSaved(bytes); }

    // The chords and rests of a track in score order.
    static std::vector<Cv::ChordRest*> chordRests(Cv::Score* s, int track)
    {
        std::vector<Cv::ChordRest*> l;
        for (Cv::Segment* seg = s->firstSegment(Cv::SegmentType::ChordRest); seg;
             seg = seg->next1(Cv::SegmentType::ChordRest)) {
            // Segments empty in this track are skipped, so an index into the result counts the
            // track's own elements.
            if (Cv::Element* e = seg->element(track)) {
                l.push_back(static_cast<Cv::ChordRest*>(e));
            }
        }
        return l;
    }

    // A null or a rest gives an empty list, so a comparison fails instead of crashing.
    static std::vector<int> pitches(Cv::ChordRest* cr)
    {
        std::vector<int> l;
        if (cr && cr->type() == Cv::ElementType::CHORD) {
            for (Cv::Note* n : static_cast<Cv::Chord*>(cr)->notes()) {
                l.push_back(n->pitch());
            }
        }
        return l;
    }

};

}  // namespace CvTest

#endif
