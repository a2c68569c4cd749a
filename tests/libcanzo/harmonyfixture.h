#ifndef CV_TEST_HARMONYFIXTURE_H
#define CV_TEST_HARMONYFIXTURE_H

// A score of one staff and measures of 4/4, with chord symbols put on its
// chord/rest segments; the style's chord list is the shipped standard one.

#include "text/chordlist.h"
#include "text/harmony.h"
#include "scorefixture.h"
#include "style/style.h"

namespace CvTest {

class HarmonyFixture : public ScoreFixture
{
protected:
    void SetUp() override
    {
        ScoreFixture::SetUp();
        ChordList::privateID = -1000;
        addPart(1);
    }

    // A chord symbol of the text at the tick on the track, or alone when tick is negative.
    Cv::Harmony* chord(const QString& text, const Cv::Fraction& tick = Cv::Fraction(-1, 1), int track = 0)
    {
        Cv::Harmony* h = new Cv::Harmony(score.get());
        h->setTrack(track);
        if (tick >= Cv::Fraction(0, 1)) {
            while (!score->tick2measure(tick) || score->last()->endTick() <= tick) {
                appendMeasure();
            }
            Cv::Measure* m = score->tick2measure(tick);
            Cv::Segment* s = m->getSegment(Cv::SegmentType::ChordRest, tick);
            s->add(h);
        } else {
            _loose.emplace_back(h);
        }
        h->setHarmony(text);
        return h;
    }

    // The texts of the rendered runs, joined.
    static QString rendered(const Cv::Harmony* h)
    {
        QString s;
        for (const Cv::TextSegment* ts : h->textList()) {
            s += ts->text;
        }
        return s;
    }

    void setStyle(Cv::Sid id, const QVariant& v) { score->style().set(id, v); }

private:
    std::vector<std::unique_ptr<Cv::Harmony>> _loose;
};

}  // namespace CvTest

#endif
