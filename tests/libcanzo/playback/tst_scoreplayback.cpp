// The master score's play positions, part scores, MIDI mapping and mixer
// links, and the score's undo state.

#include <gtest/gtest.h>

#include "playback/audio.h"
#include "model/excerpt.h"
#include "model/page.h"
#include "playback/repeatlist.h"
#include "libcanzo/scorefixture.h"
#include "model/system.h"
#include "maps/timesigmap.h"
#include "undo/undocommands.h"

namespace tst_scoreplayback {

using namespace Cv;

class ScorePlayback : public CvTest::ScoreFixture
{
protected:
    // A part score of the master, owned by a new excerpt of it.
    Score* addPartScore()
    {
        // The excerpt gets its part score before it joins the list, so the master never holds a
        // half-built entry. From then on the master owns both.
        Excerpt* ex = new Excerpt(score.get());
        Score* ps = new Score(score.get());
        ex->setPartScore(ps);
        score->excerpts().append(ex);
        return ps;
    }

    // The playback channel of a new mapping entry.
    Channel* addMapping(int port, int channel, bool solo)
    {
        // The vector owns the instrument channel, while the mapping entry is given a plain pointer
        // to it. What the caller gets back is the entry's own playback channel, a separate object.
        instrumentChannels.emplace_back(new Channel);
        Channel* c = instrumentChannels.back().get();
        c->setSolo(solo);
        score->midiMapping().emplace_back(nullptr, c, port, channel);
        return score->midiMapping().back().playbackChannel();
    }

    // Holds pointers so that the channels keep their addresses when the vector grows. A second
    // SetUp() in a test does not empty it.
    std::vector<std::unique_ptr<Channel>> instrumentChannels;
};

TEST_F(ScorePlayback, SetPosClampsAndTellsEveryScore)
{
    // Two whole-note bars end at 2/1, the upper limit for a position: 9/1 is cut to 2/1, which is
    // 8 quarters of 480 ticks = 3840. Below the start, -1/4 is cut to 0.
    appendMeasure();
    appendMeasure();
    Score* ps = addPartScore();
    std::vector<std::pair<Score*, unsigned>> calls;
    for (Score* s : { static_cast<Score*>(score.get()), ps }) {
        // Each lambda keeps its own copy of s, so the recorded pairs show which score emitted and
        // in what order, the master first.
        QObject::connect(s, &Score::posChanged, [&calls, s](POS, unsigned tick) { calls.emplace_back(s, tick); });
    }
    score->setPos(POS::LEFT, Fraction(-1, 4));
    EXPECT_EQ(score->pos(POS::LEFT), Fraction(0, 1));
    EXPECT_EQ(calls, (std::vector<std::pair<Score*, unsigned>> { { score.get(), 0u }, { ps, 0u } }));
    calls.clear();
    score->setPos(POS::CURRENT, Fraction(9, 1));
    EXPECT_EQ(score->pos(POS::CURRENT), Fraction(2, 1));
    EXPECT_EQ(calls, (std::vector<std::pair<Score*, unsigned>> { { score.get(), 3840u }, { ps, 3840u } }));
}

TEST_F(ScorePlayback, ScoreListSkipsExcerptsWithoutPartScore)
{
    Score* a = addPartScore();
    // This excerpt counts in excerpts(), which gives 3 even when asked through a part score, but
    // it adds nothing to scoreList().
    score->excerpts().append(new Excerpt(score.get()));
    Score* c = addPartScore();
    EXPECT_EQ(score->scoreList(), (QList<Score*> { score.get(), a, c }));
    EXPECT_EQ(a->excerpts().size(), 3);
    EXPECT_EQ(a->excerpt()->partScore(), a);
}

TEST_F(ScorePlayback, ExpandRepeatsMarksThePlaylistOnChange)
{
    // The present value is read, not assumed. Setting it again must leave a clean playlist clean;
    // the opposite value must mark it dirty.
    const bool v = score->expandRepeats();
    score->setPlaylistClean();
    score->setExpandRepeats(v);
    EXPECT_FALSE(score->playlistDirty());
    score->setExpandRepeats(!v);
    EXPECT_TRUE(score->playlistDirty());
    EXPECT_TRUE(score->repeatList()->scoreChanged() == false);
    EXPECT_EQ(score->repeatList()->expanded(), !v);
    EXPECT_FALSE(score->repeatList2()->expanded());
    // a part score answers with the master's lists
    Score* ps = addPartScore();
    EXPECT_EQ(ps->repeatList(), score->repeatList());
}

TEST_F(ScorePlayback, SoloMute)
{
    // a and b share port 0 and channel 0, so a's solo spreads to b. c is on channel 1 without a
    // solo and is the one silenced.
    Channel* a = addMapping(0, 0, true);
    Channel* b = addMapping(0, 0, false);
    Channel* c = addMapping(0, 1, false);
    score->setSoloMute();
    EXPECT_FALSE(a->soloMute());
    EXPECT_TRUE(a->solo());
    EXPECT_FALSE(b->soloMute());
    EXPECT_TRUE(b->solo());
    EXPECT_TRUE(c->soloMute());
    EXPECT_FALSE(c->solo());

    // no solo channel: nothing changes
    SetUp();
    Channel* d = addMapping(0, 0, false);
    // Set by hand to show that a pass without any solo channel leaves old flags as they are: d
    // stays true and e stays false.
    d->setSoloMute(true);
    Channel* e = addMapping(1, 0, false);
    score->setSoloMute();
    EXPECT_TRUE(d->soloMute());
    EXPECT_FALSE(e->soloMute());
}

TEST_F(ScorePlayback, PlaybackScoreLinksChannels)
{
    Channel* main = addMapping(0, 0, false);
    Score* ps = addPartScore();
    Part* p = addPart(1, ps);
    Channel* ch = new Channel;
    p->instrument()->appendChannel(ch);
    ch->setChannel(0);
    // Set before the scores are linked and on this side alone, so finding main muted afterwards
    // shows which way the settings are copied. Once linked, changes pass the other way too, as the
    // solo set on main does.
    ch->setMute(true);

    score->setPlaybackScore(ps);
    ASSERT_EQ(score->playbackChannelLinks().size(), 1u);
    // the part score's settings come first
    EXPECT_TRUE(main->mute());
    EXPECT_FALSE(main->soloMute());
    main->setSolo(true);
    EXPECT_TRUE(ch->solo());

    // the same score keeps the links
    const PartChannelSettingsLink* link = score->playbackChannelLinks().front().get();
    score->setPlaybackScore(ps);
    EXPECT_EQ(score->playbackChannelLinks().front().get(), link);

    // Set while linked: dropping the playback score with a null pointer clears the links but
    // leaves this flag on the master's channel.
    main->setSoloMute(true);
    score->setPlaybackScore(nullptr);
    EXPECT_TRUE(score->playbackChannelLinks().empty());
    EXPECT_TRUE(main->soloMute());
    // only the entry's own link to its instrument channel is left
    EXPECT_EQ(main->listenerCount(), 1);
}

TEST_F(ScorePlayback, AddExcerptCollectsPartsAndTracks)
{
    Part* piano = addPart(2);
    Part* violin = addPart(1);
    Excerpt* ex = new Excerpt(score.get());
    Score* ps = new Score(score.get());
    ex->setPartScore(ps);
    addPart(2, ps);
    addPart(1, ps);
    // The links let addExcerpt() find the master's side of each staff. Staves 0 and 1 lead to
    // piano and 2 to violin; at four tracks a staff that makes 12 tracks, each mapped to itself.
    for (int i = 0; i < 3; ++i) {
        ps->staff(i)->linkTo(score->staff(i));
    }
    score->setExcerptsChanged(false);
    score->addExcerpt(ex);
    EXPECT_EQ(ex->parts(), (QList<Part*> { piano, violin }));
    EXPECT_EQ(ex->tracks().size(), 12);
    for (int t = 0; t < 12; ++t) {
        EXPECT_EQ(ex->tracks().values(t), QList<int> { t }) << t;
    }
    EXPECT_TRUE(score->excerptsChanged());
    EXPECT_EQ(score->excerpts(), QList<Excerpt*> { ex });

    Excerpt other(score.get());
    score->setExcerptsChanged(false);
    EXPECT_FALSE(score->removeExcerpt(&other));
    EXPECT_FALSE(score->excerptsChanged());
    EXPECT_TRUE(score->removeExcerpt(ex));
    EXPECT_TRUE(score->excerptsChanged());
    // After the removal the master no longer owns the excerpt, so it is deleted here.
    delete ex;
}

TEST_F(ScorePlayback, AudioAndPaths)
{
    score->setAudio(new Audio);
    score->removeAudio();
    EXPECT_EQ(score->audio(), nullptr);
    score->setImportedFilePath("/tmp/a.mid");
    EXPECT_EQ(score->importedFilePath(), "/tmp/a.mid");
    score->appendPart(new Part(score.get()));
    EXPECT_EQ(score->parts().size(), 1);
    EXPECT_EQ(score->nstaves(), 0);
}

TEST_F(ScorePlayback, DirtyFollowsTheUndoState)
{
    Element* e = new CvTest::TestElement(score.get());
    EXPECT_FALSE(score->dirty());
    const ScoreContentState s0 = score->state();
    begin();
    score->undo(new ChangeProperty(e, Pid::PITCH, 70));
    end();
    EXPECT_TRUE(score->dirty());
    score->undoStack()->setClean();
    EXPECT_FALSE(score->dirty());
    // Undo returns to s0, but the clean mark was set after the command, so going back counts as a
    // change.
    score->undoStack()->undo();
    EXPECT_TRUE(score->dirty());
    EXPECT_EQ(score->state(), s0);
    // a new command after an undo is a new state
    begin();
    // The stack is one command deep again, just as when it was marked clean. The score must still
    // be dirty, so depth alone cannot identify a state.
    score->undo(new ChangeProperty(e, Pid::PITCH, 71));
    end();
    EXPECT_TRUE(score->dirty());
    score->undoStack()->undo();
    score->undoStack()->setClean();
    // outside a command nothing changes the state
    score->undo(new ChangeProperty(e, Pid::PITCH, 72));
    EXPECT_FALSE(score->dirty());
    delete e;
}

TEST_F(ScorePlayback, AppendMeasuresAndCheckHasMeasures)
{
    addPart(1);
    score->sigmap()->add(0, Fraction(3, 4));
    begin();
    // Asking for 0 measures adds none. Both calls lie in one command, so a single undo removes the
    // two bars.
    score->appendMeasures(0);
    score->appendMeasures(2);
    end();
    ASSERT_EQ(score->nmeasures(), 2);
    EXPECT_EQ(score->lastMeasure()->tick(), Fraction(3, 4));
    EXPECT_EQ(score->lastMeasure()->ticks(), Fraction(3, 4));
    score->undoStack()->undo();
    EXPECT_EQ(score->nmeasures(), 0);
    score->undoStack()->redo();
    EXPECT_EQ(score->nmeasures(), 2);

    // Measures in the score are not enough: the answer stays false until a page holds a system
    // that holds a measure, which the steps below build up one at a time.
    EXPECT_FALSE(score->checkHasMeasures());
    Page* page = new Page(score.get());
    score->pages().append(page);
    EXPECT_FALSE(score->checkHasMeasures());
    System* system = new System(score.get());
    score->systems().append(system);
    page->systems().append(system);
    EXPECT_FALSE(score->checkHasMeasures());
    system->measures().append(score->first());
    EXPECT_TRUE(score->checkHasMeasures());
}

TEST_F(ScorePlayback, PartsAreDeletedWithTheScore)
{
    // Static because a local class cannot use the enclosing function's automatic variables. It is
    // set to 0 below so that a repeated run starts afresh.
    static int deleted = 0;
    struct CountedPart : Part {
        using Part::Part;
        ~CountedPart() override { ++deleted; }
    };
    deleted = 0;
    {
        // Leaving the block destroys the master, which takes along its own part, its excerpt and,
        // through that, the part score with its part: 1 + 1 = 2.
        MasterScore s;
        s.appendPart(new CountedPart(&s));
        Score* ps = new Score(&s);
        ps->appendPart(new CountedPart(ps));
        Excerpt* ex = new Excerpt(&s);
        ex->setPartScore(ps);
        s.excerpts().append(ex);
    }
    EXPECT_EQ(deleted, 2);
}

}  // namespace tst_scoreplayback
