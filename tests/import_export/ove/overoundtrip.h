#ifndef CV_TEST_OVEROUNDTRIP_H
#define CV_TEST_OVEROUNDTRIP_H

// Converts songs built in code, lays them out, saves, reopens and saves
// them again.

#include <memory>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <QBuffer>

#include "import_export/importroundtrip.h"
#include "notes/chord.h"
#include "notes/chordrest.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "ovecodesong.h"
#include "oveorganizer.h"
#include "ovetocanzo.h"
#include "model/part.h"
#include "model/segment.h"

namespace CvTest {

class OveRoundTrip : public CanzoSuite
{
protected:
    // What opening a file does after the importer: ties joined, harmony
    // channels made, the score laid out.
    static void finish(Cv::MasterScore* score, bool layout = true)
    {
        score->connectTies(true);
        for (Cv::Part* p : score->parts()) {
            p->updateHarmonyChannels(false, false);
        }
        if (layout) {
            score->doLayout();
        }
    }
    // laid out unless layout is false: layout rebuilds the tempo map from the tempo texts
    static std::unique_ptr<Cv::MasterScore> convert(OveCodeSong& s, bool layout = true)
    {
        OVE::OveOrganizer(&s.song).organize();
        std::unique_ptr<Cv::MasterScore> score(new Cv::MasterScore);
        Cv::OveToCanzo converter;
        converter.convert(&s.song, score.get());
        finish(score.get(), layout);
        return score;
    }
    static QByteArray save(Cv::MasterScore* s) { return savedScore(s); }
    static std::unique_ptr<Cv::MasterScore> reread(const QByteArray& bytes)
    {
        std::unique_ptr<Cv::MasterScore> s = reopenSaved(bytes);
        s->doLayout();
        return s;
    }
    // The score and its saved, reopened copy, which saves to the same bytes.
    static std::vector<std::unique_ptr<Cv::MasterScore>> roundTrip(OveCodeSong& s) { return reopen(convert(s)); }
    static std::vector<std::unique_ptr<Cv::MasterScore>> reopen(std::unique_ptr<Cv::MasterScore> score)
    {
        std::vector<std::unique_ptr<Cv::MasterScore>> scores;
        scores.push_back(std::move(score));
        const QByteArray first = save(scores.front().get());
        scores.push_back(reread(first));
        expectSameLines(first, save(scores.back().get()));
        return scores;
    }
};

inline Cv::Measure* measureAt(Cv::Score* s, int bar)
{
    Cv::Measure* m = s->firstMeasure();
    for (int i = 0; m && i < bar; ++i) {
        m = m->nextMeasure();
    }
    return m;
}

inline Cv::ChordRest* crAt(Cv::Score* s, int bar, int tick, int track)
{
    Cv::Measure* m = measureAt(s, bar);
    if (!m) {
        return nullptr;
    }
    Cv::Segment* seg = m->findSegment(Cv::SegmentType::ChordRest, Cv::Fraction::fromTicks(tick));
    return seg ? static_cast<Cv::ChordRest*>(seg->element(track)) : nullptr;
}

inline Cv::Chord* chordAt(Cv::Score* s, int bar, int tick, int track)
{
    Cv::ChordRest* cr = crAt(s, bar, tick, track);
    return cr && cr->type() == Cv::ElementType::CHORD ? static_cast<Cv::Chord*>(cr) : nullptr;
}

}  // namespace CvTest

#endif
