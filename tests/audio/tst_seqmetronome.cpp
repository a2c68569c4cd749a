// The metronome: the count-in's clicks and when clicks sound.

#include <gtest/gtest.h>

#include "seqfixture.h"
#include "maps/tempomap.h"
#include "signatures/timesigfrac.h"
#include "maps/timesigmap.h"

namespace tst_seqmetronome {

using namespace Cv;

class SeqCountIn : public CvTest::SeqFixture
{
};

TEST_F(SeqCountIn, Clicks)
{
    const struct {
        const char* name;
        Fraction sig;
        Fraction firstMeasure;  // shorter for a pickup
        double tempo;
        int start;
        std::vector<int> ticks;  // of the clicks; the end marker follows
        std::vector<int> types;
    } cases[] = {
        { "4/4 at 120", Fraction(4, 4), Fraction(4, 4), 2.0, 0, { 0, 480, 960, 1440 }, { 3, 4, 4, 4 } },
        { "a one-beat pickup", Fraction(4, 4), Fraction(1, 4), 2.0, 0, { 0, 480, 960, 1440, 1920, 2400, 2880 },
          { 3, 4, 4, 4, 3, 4, 4 } },
        { "from the third beat", Fraction(4, 4), Fraction(4, 4), 2.0, 960, { 0, 480, 960, 1440, 1920, 2400 },
          { 3, 4, 4, 4, 3, 4 } },
        { "6/8 in dotted quarters", Fraction(6, 8), Fraction(6, 8), 2.0, 0, { 0, 720 }, { 3, 4 } },
        { "6/8 slowly, in eighths", Fraction(6, 8), Fraction(6, 8), 0.5, 0, { 0, 240, 480, 720, 960, 1200 },
          { 3, 4, 4, 4, 4, 4 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        seq->setScoreView(nullptr);
        score.reset(new MasterScore);
        playingPart();
        Measure* first = appendMeasure(c.firstMeasure, c.sig);
        first->setIrregular(c.firstMeasure != c.sig);
        appendMeasure(c.sig);
        score->sigmap()->add(0, c.sig);
        score->tempomap()->setTempo(0, c.tempo);
        attach();
        score->setPos(POS::CURRENT, Fraction::fromTicks(c.start));
        seq->addCountInClicks();
        std::vector<int> ticks;
        std::vector<int> types;
        for (const auto& i : seq->countInEvents()) {
            ticks.push_back(i.first);
            types.push_back(i.second.type());
        }
        ASSERT_FALSE(ticks.empty());
        EXPECT_EQ(types.back(), ME_INVALID);
        ticks.pop_back();
        types.pop_back();
        EXPECT_EQ(ticks, c.ticks);
        EXPECT_EQ(types, c.types);
    }
}

// A score of rests, whose events are only the renderer's clicks.
class SeqClicks : public CvTest::SeqFixture
{
protected:
    void SetUp() override
    {
        SeqFixture::SetUp();
        playingPart();
        measures(2);
        attach();
    }

    // The peaks of the periods of one playback from the start.
    std::vector<double> play()
    {
        codes.clear();
        score->setPos(POS::CURRENT, Fraction(0, 1));
        seq->start();
        std::vector<double> peaks;
        while (codes.find('2') == std::string::npos && peaks.size() < 500) {
            peaks.push_back(peak(period(2205)));
        }
        seq->seqMessage('2', 0);
        return peaks;
    }
};

TEST_F(SeqClicks, MetronomeOffSilencesTheScoreButNotTheCountIn)
{
    // 2 measures at 120 are 4 s, 80 periods of 50 ms
    std::vector<double> peaks = play();
    EXPECT_EQ(*std::max_element(peaks.begin(), peaks.end()), 0.0);

    host.actions["metronome"] = true;
    peaks = play();
    EXPECT_NEAR(peaks.front(), 0.99 * 0.3, 0.01);  // the accented click at full velocity
    EXPECT_GT(peaks[10], 0.1);                     // the second beat

    // the count-in's measure sounds, the score after it does not
    host.actions["metronome"] = false;
    host.actions["countin"] = true;
    peaks = play();
    ASSERT_GT(peaks.size(), 80u);
    EXPECT_GT(peaks[0], 0.2);
    EXPECT_GT(peaks[30], 0.1);
    EXPECT_EQ(*std::max_element(peaks.begin() + 42, peaks.end()), 0.0);
}

TEST_F(SeqClicks, BeatsWhileStopped)
{
    seq->playMetronomeBeat(BeatType::SIMPLE_UNSTRESSED);
    const std::vector<float> b = period(4096);
    EXPECT_GT(peak(b), 0.05);
    EXPECT_LT(peak(b), 0.3 * 80.0 / 127.0 + 0.01);
    EXPECT_EQ(peak(period(2048)), 0.0);

    // while playing a beat adds nothing
    seq->start();
    period(16);
    ASSERT_TRUE(seq->isPlaying());
    seq->playMetronomeBeat(BeatType::DOWNBEAT);
    seq->stop();
    period(16);
    ASSERT_TRUE(seq->isStopped());
    EXPECT_EQ(peak(period(2048)), 0.0);
}

}  // namespace tst_seqmetronome
