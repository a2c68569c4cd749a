// The sequencer's period callback and its GUI-thread control: transport
// codes, loops, restrikes, speed changes, attached audio, rendering ahead
// and stopping.

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>

#include <QCoreApplication>

#include <vorbis/vorbisenc.h>

#include "playback/audio.h"
#include "notes/chord.h"
#include "playback/repeatlist.h"
#include "seqfixture.h"
#include "testutil.h"

namespace tst_seqplayback {

using namespace Cv;

class SeqPlayback : public CvTest::SeqFixture
{
};

TEST_F(SeqPlayback, EndWithoutLoopReportsTwoAndRewinds)
{
    playScore(2);
    seq->start();
    EXPECT_EQ(driver->transport, TransportState::Playing);
    ASSERT_TRUE(runUntil('2'));
    EXPECT_EQ(codes, "12");
    EXPECT_EQ(synth->strikes(), 8);
    EXPECT_TRUE(seq->isStopped());

    seq->seqMessage('2', 0);
    EXPECT_EQ(score->pos(POS::CURRENT), Fraction(0, 1));
    EXPECT_FALSE(host.actionChecked("play"));
}

// Stopped and started again before the stop's report reaches the GUI
// thread: the late report stops nothing.
TEST_F(SeqPlayback, AStopReportOvertakenByANewStartStopsNothing)
{
    playScore(4);
    int stopped = 0;
    QObject::connect(seq.get(), &Seq::stopped, [&stopped]() { ++stopped; });
    host.setActionChecked("play", true);
    seq->start();
    period();
    ASSERT_TRUE(seq->isPlaying());
    seq->stop();
    period();
    ASSERT_EQ(codes, "10");
    host.setActionChecked("play", true);
    seq->start();
    seq->seqMessage('0', 0);
    EXPECT_TRUE(host.actionChecked("play"));
    EXPECT_EQ(stopped, 0);
    EXPECT_EQ(driver->transport, TransportState::Playing);
    period();
    EXPECT_TRUE(seq->isPlaying());
    EXPECT_EQ(codes, "101");
}

// Loop-out at the end: no restart inside the score; the end reports '4'.
TEST_F(SeqPlayback, LoopOutAtTheEndReportsFour)
{
    playScore(2);
    host.actions["loop"] = true;
    score->setPos(POS::LEFT, Fraction(0, 1));
    score->setPos(POS::RIGHT, Fraction(2, 1));
    seq->start();
    ASSERT_TRUE(runUntil('4'));
    EXPECT_EQ(codes, "14");
    EXPECT_EQ(synth->strikes(), 8);
}

// An event within two periods' worth of ticks before loop-out restarts the
// loop ('3'); the chords from loop-out on never sound.
TEST_F(SeqPlayback, EventNearLoopOutReportsThree)
{
    playScore(4);
    host.actions["loop"] = true;
    score->setPos(POS::LEFT, Fraction(0, 1));
    score->setPos(POS::RIGHT, Fraction(1, 1));
    seq->start();
    ASSERT_TRUE(runUntil('3'));
    EXPECT_EQ(codes, "13");
    EXPECT_EQ(synth->strikes(), 4);
}

TEST_F(SeqPlayback, LoopOnStartsAtLoopIn)
{
    playScore(4);
    host.actions["loop"] = true;
    score->setPos(POS::LEFT, Fraction(1, 1));
    score->setPos(POS::RIGHT, Fraction(3, 1));
    seq->start();
    period(256);
    EXPECT_EQ(codes, "1");
    EXPECT_GE(seq->getCurTick(), 1920);
    EXPECT_LT(seq->getCurTick(), 1920 + 10);
    ASSERT_FALSE(synth->played.empty());
    // the first note struck is the chord at loop-in
    for (const PlayEvent& e : synth->played) {
        if (e.type() == ME_NOTEON && e.velo() > 0) {
            EXPECT_EQ(e.pitch(), 64);
            break;
        }
    }
}

// With "set loop to selection on play" the markers first move to the
// range selection; playback then starts at its start.
TEST_F(SeqPlayback, LoopToTheSelectionOnPlay)
{
    playScore(4);
    host.actions["loop"] = true;
    host.prefs["application/playback/setLoopToSelectionOnPlay"] = true;
    host.score = score.get();
    auto segment = [this](int tick) {
        return score->tick2segment(Fraction::fromTicks(tick), true, SegmentType::ChordRest);
    };
    score->selection().setRange(segment(480), segment(2400), 0, 1);
    seq->start();
    EXPECT_EQ(score->pos(POS::LEFT), Fraction(1, 4));
    EXPECT_EQ(score->pos(POS::RIGHT), Fraction(5, 4));
    period(256);
    EXPECT_GE(seq->getCurTick(), 480);
    EXPECT_LT(seq->getCurTick(), 480 + 10);
}

TEST_F(SeqPlayback, PlayEventRules)
{
    playScore(1);
    auto event = [](int type, int velo, int overlap) {
        NPlayEvent e((unsigned char)(type), 0, 62, (unsigned char)(velo));
        e.setOverlapMark(overlap);
        return e;
    };
    const struct {
        const char* name;
        NPlayEvent event;
        std::vector<int> velocities;  // of what reaches the synthesizer
    } cases[] = {
        { "a note-on", event(ME_NOTEON, 90, 0), { 90 } },
        { "a restrike ends the sounding note first", event(ME_NOTEON, 90, 1), { 0, 90 } },
        { "a surplus note end", event(ME_NOTEON, 0, 1), {} },
        { "a note end", event(ME_NOTEON, 0, 0), { 0 } },
        { "a controller", event(ME_CONTROLLER, 5, 0), { 5 } },
        { "a program change", event(ME_PROGRAM, 5, 0), {} },
        { "a note-off", event(ME_NOTEOFF, 0, 0), {} },
        { "a click", event(ME_TICK1, 127, 0), {} },
    };
    for (const auto& c : cases) {
        synth->played.clear();
        seq->playEvent(c.event, 0);
        std::vector<int> velocities;
        for (const PlayEvent& e : synth->played) {
            EXPECT_EQ(e.pitch(), 62) << c.name;
            velocities.push_back(e.velo());
        }
        EXPECT_EQ(velocities, c.velocities) << c.name;
    }
    // a channel outside the mapping plays nothing
    synth->played.clear();
    seq->playEvent(NPlayEvent(ME_NOTEON, 3, 60, 90), 0);
    EXPECT_TRUE(synth->played.empty());
}

TEST_F(SeqPlayback, SpeedChangeKeepsTheMusicalPosition)
{
    playScore(8);
    seq->start();
    for (int i = 0; i < 20; ++i) {
        period(1024);
    }
    const int before = seq->getCurTick();
    period(1024);
    const int step = seq->getCurTick() - before;

    seq->setRelTempo(2.0);
    const int at = seq->getCurTick();
    period(0);
    EXPECT_NEAR(seq->getCurTick(), at, 1);
    period(1024);
    EXPECT_NEAR(seq->getCurTick() - at, 2 * step, 2);
    score->tempomap()->setRelTempo(1.0);
}

// Blocks above the synthesizer's 4096 frames sound from start to end.
TEST_F(SeqPlayback, LongPeriodsSound)
{
    playScore(1);
    seq->startNote(0, 69, 100, 0.0);
    const std::vector<float> b = period(8192);
    const auto silentFrom = [&b](size_t from, size_t to) {
        return std::all_of(b.begin() + long(from), b.begin() + long(to), [](float v) { return v == 0.0f; });
    };
    EXPECT_FALSE(silentFrom(2 * 4096, 2 * 4096 + 200));
    EXPECT_FALSE(silentFrom(2 * 8192 - 200, 2 * 8192));
}

// ---------------------------------------------------------------------------
// attached audio
// ---------------------------------------------------------------------------

// An Ogg Vorbis file of seconds of a 440 Hz sine at amplitude 0.5, stereo.
static QByteArray encodeSeqTestOgg(double seconds)
{
    QByteArray out;
    vorbis_info vi;
    vorbis_info_init(&vi);
    vorbis_encode_init_vbr(&vi, 2, 44100, 0.4f);
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block vb;
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 7);
    ogg_packet header, comments, codes;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codes);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codes);
    ogg_page page;
    auto writePage = [&out, &page]() {
        out.append(reinterpret_cast<const char*>(page.header), int(page.header_len));
        out.append(reinterpret_cast<const char*>(page.body), int(page.body_len));
    };
    while (ogg_stream_flush(&os, &page)) {
        writePage();
    }
    const int total = int(seconds * 44100);
    const double twoPi = 2.0 * std::acos(-1.0);
    int done = 0;
    bool eos = false;
    while (!eos) {
        const int n = std::min(1024, total - done);
        float** buffer = vorbis_analysis_buffer(&vd, 1024);
        for (int i = 0; i < n; ++i) {
            buffer[0][i] = buffer[1][i] = float(0.5 * std::sin(twoPi * 440.0 * (done + i) / 44100.0));
        }
        vorbis_analysis_wrote(&vd, n);
        done += n;
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet)) {
                ogg_stream_packetin(&os, &packet);
                while (!eos && ogg_stream_pageout(&os, &page)) {
                    writePage();
                    eos = ogg_page_eos(&page);
                }
            }
        }
    }
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

class SeqAttachedAudio : public CvTest::SeqFixture
{
protected:
    void attachAudio(const QByteArray& ogg)
    {
        Audio* a = new Audio;
        a->setData(ogg);
        score->setAudio(a);
        score->setPlayMode(1);
    }
};

TEST_F(SeqAttachedAudio, RecordingIsMixedInsteadOfTheSynthesizer)
{
    playScore(2);
    attachAudio(encodeSeqTestOgg(2.0));
    seq->start();
    double sum = 0.0;
    size_t n = 0;
    for (int i = 0; i < 20; ++i) {
        const std::vector<float> b = period(1024);
        for (float v : b) {
            sum += double(v) * v;
        }
        n += b.size();
        EXPECT_EQ(b[0], b[1]);
    }
    // a sine of amplitude 0.5 has an RMS of about 0.354
    EXPECT_NEAR(std::sqrt(sum / double(n)), 0.354, 0.03);
    EXPECT_TRUE(synth->blocks.empty());
}

// A damaged recording: what cannot be decoded stays silent, and playback
// moves on by whole periods to the end.
TEST_F(SeqAttachedAudio, DecoderErrorsNeverMoveTheFramesBack)
{
    playScore(2);
    QByteArray ogg = encodeSeqTestOgg(4.0);
    for (int i = ogg.size() / 3; i < ogg.size() / 3 + 4000; ++i) {
        ogg[i] = char(i * 37);
    }
    attachAudio(ogg);
    seq->start();
    int frame = seq->playFrame();
    bool forward = true;
    for (int i = 0; i < 400 && codes.find('2') == std::string::npos; ++i) {
        period(1024);
        if (seq->isPlaying()) {
            forward = forward && seq->playFrame() > frame;
            frame = seq->playFrame();
        }
    }
    EXPECT_TRUE(forward);
    EXPECT_EQ(codes, "12");
}

// ---------------------------------------------------------------------------
// the GUI thread
// ---------------------------------------------------------------------------

TEST_F(SeqPlayback, RendersAheadBeforeTheTransportStarts)
{
    playScore(30);
    score->setPos(POS::CURRENT, Fraction(6, 1));
    seq->start();
    EXPECT_EQ(driver->transport, TransportState::Playing);
    int rangeEnd = 0;
    seq->withEvents([&rangeEnd](const EventMap&, const RangeMap& ranges) {
        rangeEnd = ranges.occupiedRangeEnd(6 * 1920);
    });
    EXPECT_GE(rangeEnd - 6 * 1920, 19200);
    EXPECT_GE(seq->endUTick(), 6 * 1920 + 19200);
    EXPECT_LT(seq->endUTick(), 30 * 1920);
}

// Another JACK client starts the transport while count-in is on: the audio
// thread turns JACK transport off for the count-in and leaves storing that
// to the GUI thread.
TEST_F(SeqPlayback, CountInUnderJackTransportStoresThePreferenceOnTheGuiThread)
{
    host.prefs["io/jack/useJackTransport"] = true;
    host.prefs["io/jack/useJackMIDI"] = true;
    host.actions["countin"] = true;
    ASSERT_TRUE(seq->init());
    playScore(2);
    driver->transport = TransportState::Playing;
    std::thread audio([this]() { period(); });
    audio.join();
    EXPECT_TRUE(host.actions.value("play"));
    EXPECT_EQ(host.prefs.value("io/jack/useJackTransport"), QVariant(true));
    QCoreApplication::sendPostedEvents(seq.get());
    EXPECT_EQ(host.prefs.value("io/jack/useJackTransport"), QVariant(false));
}

// The audio thread never reports the stop: the wait ends with a log line.
TEST_F(SeqPlayback, StopWaitGivesUpOnADeadAudioThread)
{
    playScore(2);
    seq->start();
    period();
    ASSERT_TRUE(seq->isPlaying());
    CvTest::MessageCatcher warnings(QtWarningMsg);
    EXPECT_FALSE(seq->stopWait(3));
    EXPECT_EQ(CvTest::MessageCatcher::messages().size(), 1);

    period();
    EXPECT_TRUE(seq->isStopped());
    EXPECT_TRUE(seq->stopWait(3));
}

// Playback on an audio thread while the GUI renders ahead in the
// background, edits the score and rebuilds the MIDI mapping. Run under
// ThreadSanitizer by scripts/tsan.sh.
TEST_F(SeqPlayback, EditingAndMappingChangesWhilePlaying)
{
    playScore(60);
    seq->start();
    std::atomic<bool> done { false };
    std::thread audio([this, &done]() {
        std::vector<float> buffer(2 * 256);
        while (!done) {
            seq->process(256, buffer.data());
        }
    });
    for (int i = 0; i < 60; ++i) {
        seq->heartBeatTimeout();
        score->startCmd();
        static_cast<Chord*>(score->firstMeasure()->first(SegmentType::ChordRest)->element(0))
            ->upNote()
            ->setPitch(60 + i % 12);
        // part changes rebuild the mapping inside their command
        score->rebuildMidiMapping();
        score->endCmd();
        seq->updatePlaybackChannels();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    done = true;
    audio.join();
    EXPECT_EQ(codes.substr(0, 1), "1");
    EXPECT_GT(seq->getCurTick(), 0);
}

}  // namespace tst_seqplayback
