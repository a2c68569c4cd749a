#ifndef CV_TEST_DIFFSCOREPAIR_H
#define CV_TEST_DIFFSCOREPAIR_H

#include <memory>

#include "canzo/scoreview/longscore.h"
#include "notes/chord.h"
#include "libcanzo/roundtrip.h"
#include "libcanzo/testelement.h"
#include "model/measure.h"
#include "notes/note.h"
#include "model/segment.h"

namespace CvTest {

// Two equal laid-out scores of eight measures, a triplet on the first beat,
// for items made by hand over their elements.
class DiffScorePair : public ElementTestBase
{
protected:
    void SetUp() override
    {
        ElementTestBase::SetUp();
        LongScore ls;
        ls.measures = 8;
        ls.triplet = true;
        for (Cv::MasterScore* s : { score.get(), (other = std::make_unique<Cv::MasterScore>()).get() }) {
            ASSERT_EQ(loadDocument(s, "long.cvcx", longScoreXml(ls).toUtf8()), Cv::ScoreFileError::NoError);
            s->doLayout();
        }
    }
    static Cv::Measure* measure(Cv::Score* s, int n)
    {
        Cv::Measure* m = s->firstMeasure();
        for (int i = 1; i < n; ++i) {
            m = m->nextMeasure();
        }
        return m;
    }
    // The chord or rest of beat b (from 0) of measure n (from 1), first staff.
    static Cv::ChordRest* cr(Cv::Score* s, int n, int b)
    {
        Cv::Segment* seg = measure(s, n)->first(Cv::SegmentType::ChordRest);
        for (int i = 0; i < b; ++i) {
            seg = seg->next(Cv::SegmentType::ChordRest);
        }
        return static_cast<Cv::ChordRest*>(seg->element(0));
    }
    static Cv::Chord* chord(Cv::Score* s, int n, int b) { return static_cast<Cv::Chord*>(cr(s, n, b)); }
    static Cv::Note* note(Cv::Score* s, int n, int b) { return chord(s, n, b)->upNote(); }

    std::unique_ptr<Cv::MasterScore> other;
};

}  // namespace CvTest

#endif
