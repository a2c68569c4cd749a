/*
 * Plays small generated instruments through the sampler and inspects its voices. Notes and
 * controllers change a voice's state at once, but a voice that has ended goes back to the pool
 * when a block is rendered, so many tests render before they count. Envelope lengths are checked
 * in steps, one per frame at 44100 frames a second. Samples are told apart by their length in
 * frames, and constant sample values make levels from different blocks comparable.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <set>
#include <thread>

#include "instruments/midipatch.h"
#include "sfzsampler.h"

namespace tst_ziraduvu {

using sfzsampler::constantFrames;
using sfzsampler::Sampler;

// A sampler with one long sample "long.wav" and the instrument text given.
class Playing : public Sampler
{
public:
    // The wave file is written before the instrument that refers to it is loaded. A constructor
    // cannot use ASSERT, so the result is kept in loaded and each test checks it first. At the
    // recorded pitch 50000 frames last about 1.1 seconds, long enough for voices to outlive the
    // short renders.
    explicit Playing(const QString& sfz)
    {
        wav("long.wav", constantFrames(50000, 16384));
        loaded = instrument("inst.sfz", sfz);
    }
    bool loaded = false;
};

// The sample length serves as the region's identity: 102 means s102.wav is playing. With no voice
// the result is -1, which matches no sample.
int framesOfNewest(const Sampler& s)
{
    return s.newest() ? int(s.newest()->zone()->sample->frames()) : -1;
}

TEST(Ziraduvu, RoundRobinAndRandomRangesChooseOneRegion)
{
    Sampler s;
    for (int n : { 101, 102, 103 }) {
        s.wav(QString("s%1.wav").arg(n), constantFrames(n, 100));
    }
    ASSERT_TRUE(s.instrument("seq.sfz", "<group> seq_length=3 key=60\n"
                                        "<region> sample=s101.wav seq_position=1\n"
                                        "<region> sample=s102.wav seq_position=2\n"
                                        "<region> sample=s103.wav seq_position=3\n"
                                        "<group> key=62\n"
                                        "<region> sample=s101.wav lorand=0 hirand=0.5\n"
                                        "<region> sample=s102.wav lorand=0.5 hirand=1\n"));
    // The fourth note shows the wrap: positions 1, 2, 3 and then 1 again. The voice count must
    // grow by one per note, since a second matching region would add two.
    std::vector<int> played;
    for (int i = 0; i < 4; ++i) {
        s.note(0, 60, 100);
        played.push_back(framesOfNewest(s));
        EXPECT_EQ(s.voices().size(), size_t(i + 1));
    }
    EXPECT_EQ(played, std::vector<int>({ 101, 102, 103, 101 }));

    s.z.allNotesOff(-1);
    // allNotesOff releases the voices but does not remove them; a second of rendering lets them
    // run out. The counting below starts from zero and needs the list empty.
    s.render(44100);
    ASSERT_TRUE(s.voices().empty());
    std::set<int> heard;
    // The two ranges meet at 0.5, so every draw must pick exactly one region. With even odds, 40
    // notes miss one of the two about once in 2 to the power of 39 runs.
    for (int i = 0; i < 40; ++i) {
        s.note(1, 62, 100);
        ASSERT_EQ(s.voices().size(), size_t(i + 1));
        heard.insert(framesOfNewest(s));
    }
    EXPECT_EQ(heard, std::set<int>({ 101, 102 }));

    // A key and velocity that no region covers sounds nothing.
    s.note(2, 61, 100);
    EXPECT_EQ(s.voices().size(), 40u);
}

// The voice on key 61 names group 1 in off_by, and the note on key 60 belongs to that group, so
// starting 60 stops 61. The off_mode decides how long the stopped voice fades.
TEST(Ziraduvu, OffByCutsTheOtherGroup)
{
    struct Case {
        const char* mode;
        int releaseSteps;
    };
    // In normal mode the region's own release applies: 5 s times 44100 gives 220500 steps. Fast
    // mode ignores it and takes 44 steps, about a millisecond.
    const Case cases[] = { { "fast", 44 }, { "normal", 220500 } };
    for (const Case& c : cases) {
        Playing s(QString("<region> sample=long.wav key=60 group=1\n"
                          "<region> sample=long.wav key=61 off_by=1 ampeg_release=5 off_mode=%1\n")
                      .arg(c.mode));
        ASSERT_TRUE(s.loaded);
        s.note(0, 61, 100);
        // The pointer is kept now, because newest() will give the other voice after the next note.
        Voice* cut = s.newest();
        s.render(100);
        s.note(0, 60, 100);
        EXPECT_EQ(cut->state(), VoiceState::STOP) << c.mode;
        EXPECT_EQ(cut->currentEnvelope(), Voice::RELEASE) << c.mode;
        EXPECT_EQ(cut->envelope(Voice::RELEASE).steps, c.releaseSteps) << c.mode;
        EXPECT_EQ(s.newest()->state(), VoiceState::ATTACK) << c.mode;
    }
}

TEST(Ziraduvu, SustainPedalHoldsNotesOfItsChannel)
{
    Playing s("<region> sample=long.wav ampeg_release=2\n");
    ASSERT_TRUE(s.loaded);
    // The pedal is pressed on two channels, so that lifting it on channel 1 can be shown to leave
    // the note of channel 0 alone.
    s.cc(0, 64, 127);
    s.cc(1, 64, 127);
    s.note(0, 60, 100);
    Voice* v = s.newest();
    s.render(100);
    s.off(0, 60);
    EXPECT_EQ(v->state(), VoiceState::SUSTAINED);
    s.cc(1, 64, 0);
    EXPECT_EQ(v->state(), VoiceState::SUSTAINED);
    s.cc(0, 64, 0);
    EXPECT_EQ(v->state(), VoiceState::STOP);
    // The lifted pedal starts the region's own release: 2 s times 44100.
    EXPECT_EQ(v->envelope(Voice::RELEASE).steps, 88200);

    // A new note on a held key releases the held voice over 100 ms.
    s.cc(0, 64, 127);
    s.note(0, 62, 100);
    Voice* held = s.newest();
    s.off(0, 62);
    ASSERT_EQ(held->state(), VoiceState::SUSTAINED);
    s.note(0, 62, 90);
    EXPECT_EQ(held->state(), VoiceState::STOP);
    // 0.1 s times 44100 is 4410, in place of the region's 88200, so repeated notes under the pedal
    // do not pile up long tails.
    EXPECT_EQ(held->envelope(Voice::RELEASE).steps, 4410);
    EXPECT_NE(s.newest(), held);
    EXPECT_EQ(s.newest()->state(), VoiceState::ATTACK);

    // A note still held by its key is not cut by the same key again.
    s.note(0, 64, 100);
    Voice* first = s.newest();
    s.note(0, 64, 100);
    // The pedal is still down here as well; what differs is that key 64 got no note-off, so its
    // voice was never in the SUSTAINED state.
    EXPECT_EQ(first->state(), VoiceState::ATTACK);
}

TEST(Ziraduvu, OneShotAndControllerRegions)
{
    // The second region names no key, yet the notes below do not start it: with an on_locc1 range
    // it waits for the controller instead.
    Playing s("<region> sample=long.wav key=60 loop_mode=one_shot\n"
              "<region> sample=long.wav on_locc1=64 on_hicc1=127\n"
              "<region> sample=long.wav key=62 locc1=64\n");
    ASSERT_TRUE(s.loaded);
    s.note(0, 60, 100);
    Voice* oneShot = s.newest();
    s.off(0, 60);
    // A one_shot region ignores the note-off and plays on.
    EXPECT_EQ(oneShot->state(), VoiceState::ATTACK);

    // Key 62 plays only while controller 1 is 64 or more; the controller region starts at 64.
    s.note(0, 62, 100);
    EXPECT_EQ(s.voices().size(), 1u);
    // 63 lies just below both ranges, so neither the controller region nor key 62 may answer yet.
    s.cc(0, 1, 63);
    EXPECT_EQ(s.voices().size(), 1u);
    s.cc(0, 1, 64);
    ASSERT_EQ(s.voices().size(), 2u);
    EXPECT_EQ(s.newest()->trigger(), Trigger::CC);
    // No key is behind a voice started by a controller, so it carries -1 as key and full velocity.
    EXPECT_EQ(s.newest()->key(), -1);
    EXPECT_EQ(s.newest()->velocity(), 127);
    s.note(0, 62, 100);
    EXPECT_EQ(s.voices().size(), 3u);
    // The program pseudo-controller is no controller a region can answer.
    testing::internal::CaptureStdout();
    // The message printed for a program change is captured to keep it out of the test log. Program
    // 64 does not exist here, so the sounding voices stay.
    s.cc(0, 129, 64);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(s.voices().size(), 3u);
}

TEST(Ziraduvu, NoVoiceIsStolenWhenAllAreBusy)
{
    // Without key tracking all keys read the sample at the same speed; high keys would otherwise
    // reach its end sooner and free their voices.
    Playing s("<region> sample=long.wav pitch_keytrack=0\n");
    ASSERT_TRUE(s.loaded);
    // Fills the pool channel by channel, 128 keys each: i = 130 becomes key 2 on channel 1.
    // Channel 5 has to stay unused, as it marks the extra note below.
    for (int i = 0; i < Ziraduvu::VOICES; ++i) {
        s.note(i / 128, i % 128, 100);
    }
    EXPECT_EQ(s.z.freeVoiceCount(), 0);
    // Takes the voices out of their attack, so that PLAYING below tells the old ones from a fresh
    // one.
    s.render(256);
    s.note(5, 60, 100);
    const std::vector<Voice*> voices = s.voices();
    ASSERT_EQ(voices.size(), size_t(Ziraduvu::VOICES));
    for (Voice* v : voices) {
        ASSERT_EQ(v->state(), VoiceState::PLAYING);
        ASSERT_NE(v->channel()->idx(), 5);
    }
    // Voices that end go back to the pool.
    s.z.allNotesOff(0);
    s.render(20000);
    // Just the 128 voices of channel 0 return. The others have read 20256 of 50000 frames by now
    // and are still sounding.
    EXPECT_EQ(s.z.freeVoiceCount(), 128);
}

TEST(Ziraduvu, VolumeActsOnNewVoicesAndPanOnSoundingOnes)
{
    Playing s("<region> sample=long.wav\n");
    ASSERT_TRUE(s.loaded);
    s.note(0, 60, 127);
    Voice* early = s.newest();
    const float gain = early->gain();
    // Volume is read when a note starts: the next note gets gain 0, while the early voice keeps
    // the gain it had.
    s.cc(0, 7, 0);
    s.note(0, 61, 127);
    EXPECT_EQ(s.newest()->gain(), 0.0f);
    EXPECT_EQ(early->gain(), gain);
    std::vector<float> out = s.render(256);
    // Left and right alternate in the output, so 2 * 255 is the left value of the last frame. The
    // second voice is silent, which leaves the early one to measure.
    EXPECT_GT(out[2 * 255], 0.0f);
    // The squares of the two factors add up to 1. The untouched pan is a touch right of the
    // middle, with left at about 0.975 of right.
    EXPECT_NEAR(out[2 * 255], out[2 * 255 + 1] * 0.6982368f / 0.7158669f, 1e-4);

    // Pan, unlike volume, must reach the voice already sounding: no new note is played here.
    s.cc(0, 10, 1);
    out = s.render(256);
    EXPECT_GT(out[2 * 100], 0.0f);
    EXPECT_EQ(out[2 * 100 + 1], 0.0f);
    s.cc(0, 10, 127);
    out = s.render(256);
    EXPECT_NEAR(out[2 * 100], 0.0f, 1e-7);
    EXPECT_GT(out[2 * 100 + 1], 0.0f);
}

TEST(Ziraduvu, ControllerGainsFollowTheLastChannel)
{
    Playing s("<region> sample=long.wav gain_cc1=-20\n");
    ASSERT_TRUE(s.loaded);
    s.note(0, 60, 127);
    // The level before the controller moves is the reference; the ratios below then do not depend
    // on the sample's value or the pan.
    const float before = s.render(256)[2 * 200];
    s.cc(0, 1, 127);
    // At 127 the full -20 dB apply, a factor of 10 to the power of -20/20, which is 0.1.
    EXPECT_NEAR(s.render(256)[2 * 200] / before, 0.1, 1e-4);
    // The voice plays on channel 0, yet the value 0 sent on channel 3 takes its cut away again:
    // the latest value counts, whichever channel sent it.
    s.cc(3, 1, 0);
    EXPECT_NEAR(s.render(256)[2 * 200] / before, 1.0, 1e-4);
}

TEST(Ziraduvu, ProgramControllerSwitchesInstruments)
{
    Sampler s;
    s.wav("one.wav", constantFrames(30000, 100));
    s.wav("two.wav", constantFrames(30001, 100));
    s.text("one.sfz", "<control> set_cc7=64\n<region> sample=one.wav\n");
    s.text("two.sfz", "<control> set_cc11=5\n<region> sample=two.wav\n");
    // Loading both in one call fixes their program numbers by position: one.sfz is 0 and two.sfz
    // is 1.
    ASSERT_TRUE(s.z.loadSoundFonts({ s.path("one.sfz"), s.path("two.sfz") }));
    Channel* c = s.z.channel(0);
    EXPECT_EQ(c->instrument(), s.z.instrument(0));
    EXPECT_EQ(c->getCtrl(7), 64);
    // one.sfz sets controller 7 alone, so 11 keeps its start value of 127 until the second
    // instrument sets it to 5.
    EXPECT_EQ(c->getCtrl(11), 127);

    s.note(0, 60, 100);
    s.note(1, 60, 100);
    const std::vector<Voice*> before = s.voices();
    testing::internal::CaptureStdout();
    s.cc(0, 129, 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Ziraduvu: program 1\n");
    // The voices of both channels are cut, although channel 0 alone changes its instrument.
    for (Voice* v : before) {
        EXPECT_EQ(v->state(), VoiceState::OFF);
    }
    EXPECT_EQ(c->instrument(), s.z.instrument(1));
    EXPECT_EQ(c->getCtrl(11), 5);
    EXPECT_EQ(s.z.channel(1)->instrument(), s.z.instrument(0));
    // Cut voices are not brought back by a release before the next block.
    s.off(0, 60);
    s.z.allNotesOff(-1);
    for (Voice* v : before) {
        EXPECT_EQ(v->state(), VoiceState::OFF);
    }
    // Even a short block is enough to clear voices that are OFF.
    s.render(16);
    EXPECT_TRUE(s.voices().empty());
    s.note(0, 60, 100);
    EXPECT_EQ(framesOfNewest(s), 30001);

    testing::internal::CaptureStdout();
    s.cc(0, 129, 5);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Ziraduvu: program 5\n   not found\n");
    EXPECT_EQ(c->instrument(), s.z.instrument(1));
    // A program that is not found must change nothing: the instrument stays and the newest voice
    // is not cut.
    EXPECT_EQ(s.newest()->state(), VoiceState::ATTACK);

    const std::list<Cv::MidiPatch*>& patches = s.z.getPatchInfo();
    ASSERT_EQ(patches.size(), 2u);
    // A patch takes its name from the file without the suffix, and its program number from the
    // load order.
    EXPECT_EQ(patches.back()->name, "two");
    EXPECT_EQ(patches.back()->prog, 1);
    EXPECT_EQ(patches.back()->synti, "Ziraduvu");
    EXPECT_FALSE(patches.back()->drum);
}

TEST(Ziraduvu, StateNamesInstrumentsThatLoadAgainByFileName)
{
    Cv::SynthesizerGroup saved(QString(), {});
    // Both are declared outside the block because they must outlive the first sampler and its
    // folder.
    QString firstFolder;
    {
        Sampler s;
        firstFolder = s.dir.path();
        s.wav("x.wav", constantFrames(100, 100));
        s.text("A.sfz", "<region> sample=x.wav\n");
        s.text("B.sfz", "<region> sample=x.wav\n");
        ASSERT_TRUE(s.z.loadSoundFonts({ s.path("A.sfz"), s.path("B.sfz") }));
        saved = s.z.state();
        EXPECT_EQ(saved.name(), "Ziraduvu");
        ASSERT_EQ(saved.size(), 2u);
        EXPECT_EQ(saved.front().id, 0);
        EXPECT_EQ(saved.front().data, s.path("A.sfz"));
        EXPECT_EQ(saved.back().data, s.path("B.sfz"));
    }
    // The last user of both instruments is gone, so the shared list must be empty. Leftovers would
    // be found by name, and the load below would prove nothing.
    EXPECT_TRUE(Ziraduvu::globalInstruments.empty());

    // Another machine: the same names in another folder.
    Sampler s;
    s.wav("x.wav", constantFrames(100, 100));
    s.text("sub/A.sfz", "<region> sample=../x.wav\n");
    s.text("B.sfz", "<region> sample=x.wav\n");
    // The saved paths point into the first folder, so the match has to come from the file names; A
    // is even found in a subfolder.
    ASSERT_TRUE(s.z.setState(saved));
    EXPECT_EQ(s.z.soundFonts(), QStringList({ s.path("sub/A.sfz"), s.path("B.sfz") }));
    EXPECT_EQ(s.z.getPatchInfo().size(), 2u);
    ASSERT_EQ(s.z.soundFontsInfo().size(), 2u);

    // A second sampler shares the instruments; the same name from elsewhere reads nothing.
    Ziraduvu other;
    ASSERT_TRUE(other.addSoundFont(firstFolder + "/A.sfz"));
    // Comparing pointers shows that the instrument is shared and not loaded a second time; the
    // count of 2 stands for the two samplers.
    EXPECT_EQ(other.instrument(0), s.z.instrument(0));
    EXPECT_EQ(other.instrument(0)->refCount(), 2);
    EXPECT_EQ(Ziraduvu::globalInstruments.size(), 2u);

    // A missing name fails and leaves the rest.
    EXPECT_FALSE(s.z.setState(Cv::SynthesizerGroup("Ziraduvu", { { 0, "/x/nothere.sfz" } })));
    EXPECT_FALSE(s.z.loadSoundFonts({ QString() }));
    EXPECT_EQ(s.z.soundFonts().size(), 2);

    // Removal compares the whole path, unlike loading: A came from sub, so the path without it
    // matches nothing.
    EXPECT_FALSE(s.z.removeSoundFont(s.path("A.sfz")));
    EXPECT_TRUE(s.z.removeSoundFonts({ s.path("sub/A.sfz") }));
    EXPECT_EQ(s.z.soundFonts(), QStringList({ s.path("B.sfz") }));
    // The other sampler still holds the instrument, so removing it here lowers the count from 2 to
    // 1 and does not delete it.
    EXPECT_EQ(other.instrument(0)->refCount(), 1);
    // Channel 0 had used the removed A and must now point to B, which has moved up to position 0.
    EXPECT_EQ(s.z.channel(0)->instrument(), s.z.instrument(0));
}

TEST(Ziraduvu, SilentUntilTheFirstLoadAttempt)
{
    Sampler s;
    s.wav("x.wav", constantFrames(100, 100));
    s.note(0, 60, 100);
    // A new sampler counts as busy and drops notes until a load has been tried.
    EXPECT_TRUE(s.z.busy());
    EXPECT_EQ(s.newest(), nullptr);
    EXPECT_FALSE(s.load("nothere.sfz"));
    // A failed attempt ends the busy state too.
    EXPECT_FALSE(s.z.busy());
    s.note(0, 60, 100);
    EXPECT_EQ(s.newest(), nullptr);  // no instrument, the channel ignores events
    ASSERT_TRUE(s.instrument("late.sfz", "<region> sample=x.wav\n"));
    EXPECT_EQ(s.z.loadProgress, 100);
    s.note(0, 60, 100);
    EXPECT_NE(s.newest(), nullptr);

    // A cancelled load fails and leaves the sampler playing what it had.
    s.z.loadWasCanceled = true;
    // The flag is set before the load starts and must make it fail. The earlier instrument stays
    // in place, and the sampler must not be left busy.
    EXPECT_FALSE(s.instrument("cancelled.sfz", "<region> sample=x.wav\n"));
    EXPECT_EQ(s.z.soundFonts(), QStringList({ s.path("late.sfz") }));
    EXPECT_FALSE(s.z.busy());
}

TEST(Ziraduvu, RemovingAnInstrumentWhileItSoundsIsClean)
{
    Sampler s;
    s.wav("x.wav", constantFrames(50000, 10000));
    s.text("keep.sfz", "<region> sample=x.wav\n");
    s.text("gone.sfz", "<region> sample=x.wav pan=50\n");
    ASSERT_TRUE(s.load("keep.sfz"));

    // The audio thread plays and renders without pause; the other removes and loads.
    std::atomic<bool> running { true };
    std::atomic<long> blocks { 0 };
    // Stands in for the audio callback: it sends notes and renders in one thread while the test
    // thread changes the instruments.
    std::thread audio([&] {
        std::vector<float> out(2 * 256);
        int key = 0;
        // The flag is read once per round, so the thread ends after a whole block.
        while (running) {
            for (int ch = 0; ch < 3; ++ch) {
                s.note(ch, key, 100);
            }
            key = (key + 1) % 128;
            // Every 16th key, channel 0 asks for program 1, which exists just while gone.sfz is
            // loaded. Channel 1 returns to program 0 and channel 2 drops its notes, so that voices
            // keep coming free.
            if (key % 16 == 0) {
                s.cc(0, 129, 1);
                s.cc(1, 129, 0);
                s.cc(2, 123, 0);
            }
            s.z.process(256, out.data(), nullptr, nullptr);
            ++blocks;
        }
    });
    // The program changes of the audio thread print messages all the time; they are captured and
    // thrown away.
    testing::internal::CaptureStdout();
    for (int round = 0; round < 30; ++round) {
        ASSERT_TRUE(s.load("gone.sfz"));
        // Waits until three more blocks are done, which gives the audio thread time to play with
        // the new instrument before it is removed. With blocks at 10 the wait ends at 13.
        const long seen = blocks;
        while (blocks < seen + 3) {
            std::this_thread::yield();
        }
        ASSERT_TRUE(s.z.removeSoundFont(s.path("gone.sfz")));
    }
    running = false;
    // The voices are read without protection below, so the audio thread must have ended first.
    audio.join();
    testing::internal::GetCapturedStdout();

    for (Voice* v : s.voices()) {
        // No voice may still point to a zone of the removed instrument; the one region of keep.sfz
        // is all that is left.
        EXPECT_EQ(v->zone(), s.z.instrument(0)->zones().front());
    }
    EXPECT_EQ(s.z.soundFonts(), QStringList({ s.path("keep.sfz") }));
    // Free and sounding voices must add up to the whole pool. A lost voice would make the sum too
    // small, one counted twice too large.
    EXPECT_EQ(s.z.freeVoiceCount() + int(s.voices().size()), Ziraduvu::VOICES);
}

}  // namespace tst_ziraduvu
