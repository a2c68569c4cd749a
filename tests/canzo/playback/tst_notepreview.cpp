// Note previews of the main window, heard at the sequencer's queue: notes,
// chords, chord symbols, linked part-score notes, the dynamics controller,
// and restarting the audio engine.

#include <algorithm>

#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include "appglobals.h"
#include "audio/seqdoubles.h"
#include "cantovia.h"
#include "instruments/channel.h"
#include "model/excerpt.h"
#include "text/harmony.h"
#include "libcanzo/playbackfixture.h"
#include "mastersynthesizer.h"
#include "prefs/preferences.h"
#include "scoreview/scoreview.h"
#include "seq.h"
#include "settingsfolder.h"
#include "text/stafftext.h"

namespace tst_notepreview {

using namespace Cv;
using namespace CvTest;

// "kind channel a b" of one queued event.
struct Heard {
    // heard() fills this with 'n' for a note on, 'f' for a release and 'c' for a controller. For
    // 'n' and 'f', a is the pitch and b the velocity; for 'c', a is the controller number and b
    // its value.
    char kind;
    int channel;
    int a;
    int b;
    bool operator==(const Heard& o) const { return kind == o.kind && channel == o.channel && a == o.a && b == o.b; }
};

// GoogleTest finds this operator through the namespace of Heard, so a failed comparison prints "n
// 0 60 80" instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Heard& h)
{
    return os << h.kind << ' ' << h.channel << ' ' << h.a << ' ' << h.b;
}

// Each test calls play() on a real window and reads the outcome from the queue of a sequencer that
// runs on a FakeDriver. The globals seq and synti are shared with the program code, so SetUp and
// TearDown have to keep them in step with the objects they point to.
class NotePreview : public PlaybackFixture
{
protected:
    void SetUp() override
    {
        PlaybackFixture::SetUp();
        // Path and format are set before the preferences are initialised, so a default-constructed
        // QSettings made from here on uses an INI file in the test's folder and not the user's own
        // settings.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
        QSettings::setDefaultFormat(QSettings::IniFormat);
        Cv::preferences.init(false);
        // With every listed audio and MIDI back end switched off, a restart of the audio engine
        // finds no driver to open; the last test depends on that.
        for (const char* key : { "io/pulseAudio/usePulseAudio", "io/portAudio/usePortAudio", "io/alsa/useAlsaAudio",
                                 "io/jack/useJackAudio", "io/jack/useJackMIDI" }) {
            preferences.setPreference(key, false);
        }
        sequencer = std::make_unique<Seq>();
        seq = sequencer.get();
        sequencer->setDriver(new FakeDriver(seq));
        // A failure here skips the test body, but TearDown still runs. The window is then still
        // null, and resetting it does nothing.
        ASSERT_TRUE(sequencer->init());
        window = std::make_unique<Cantovia>();
    }

    void TearDown() override
    {
        // the window deletes the program's synthesizer
        synti = nullptr;
        // The window goes while the sequencer still exists, and seq is cleared before the
        // sequencer is destroyed, so the global never points to a dead object. With synti already
        // null, the window cannot delete a synthesizer that a test made on its stack and left
        // behind on an early exit.
        window.reset();
        seq = nullptr;
        sequencer.reset();
        PlaybackFixture::TearDown();
    }

    // What was queued since the last call: notes on (n), off (f) and
    // controllers (c); sustain and all-notes-off are left out.
    std::vector<Heard> heard()
    {
        std::vector<Heard> h;
        SeqMsgFifo& q = sequencer->toSeqFifo();
        // The queue is emptied completely, so a test can also call heard() just to discard what
        // earlier steps queued.
        while (!q.isEmpty()) {
            const SeqMsg m = q.dequeue();
            if (m.id != SeqMsgId::PLAY) {
                continue;
            }
            const NPlayEvent& e = m.event;
            // A release comes in two forms: a note-off event, or a note-on with velocity 0. Both
            // end up as 'f' with b = 0, so tests need not tell them apart.
            if (e.type() == ME_NOTEOFF) {
                h.push_back({ 'f', e.channel(), e.pitch(), 0 });
            } else if (e.type() == ME_NOTEON) {
                h.push_back({ e.velo() ? 'n' : 'f', e.channel(), e.pitch(), e.velo() });
            } else if (e.type() == ME_CONTROLLER && e.controller() != CTRL_SUSTAIN && e.controller() != 123) {
                h.push_back({ 'c', e.channel(), e.controller(), e.value() });
            }
        }
        return h;
    }

    // A chord symbol on the chord's segment.
    Harmony* chordSymbol(Chord* c, const char* text)
    {
        Harmony* h = new Harmony(score.get());
        h->setHarmony(text);
        // Sharing the chord's track puts the symbol in the same part, whose instrument decides the
        // channel it sounds on.
        h->setTrack(c->track());
        c->segment()->add(h);
        return h;
    }

    // The sequencer's single-shot timer that ends previews, when running.
    QTimer* previewTimer() const
    {
        // Null means that no preview is waiting to end, which the tests also take as a sign that
        // nothing was started.
        for (QTimer* t : sequencer->findChildren<QTimer*>()) {
            if (t->isSingleShot() && t->isActive()) {
                return t;
            }
        }
        return nullptr;
    }

    // Members are destroyed in reverse order, so the settings folder outlives both the window and
    // the sequencer.
    CvTest::SettingsFolder dir;
    std::unique_ptr<Seq> sequencer;
    std::unique_ptr<Cantovia> window;
};

TEST_F(NotePreview, ChordSoundsEachNoteOnItsSubChannelForThePreviewLength)
{
    Part* part = playingPart();
    part->instrument()->appendChannel(new Channel);
    // The new channel gets its number from the rebuilt mapping, so the numbers are read only
    // afterwards. They must differ, or the test could not see which subchannel a note used.
    score->rebuildMidiMapping();
    measures(1);
    Chord* c = chord(0, { 60, 64, 67 });
    c->notes()[1]->setSubchannel(1);
    const int ch0 = part->instrument()->channel(0)->channel();
    const int ch1 = part->instrument()->channel(1)->channel();
    ASSERT_NE(ch0, ch1);

    window->play(c);
    EXPECT_EQ(heard(), (std::vector<Heard> { { 'n', ch0, 60, 80 }, { 'n', ch1, 64, 80 }, { 'n', ch0, 67, 80 } }));
    QTimer* t = previewTimer();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->interval(), 300);

    // a single note of the chord: on its channel, with its own length
    window->play(c->notes()[1]);
    EXPECT_EQ(heard(), (std::vector<Heard> { { 'n', ch1, 64, 80 } }));
    // The second argument replaces the pitch only: the note is 60, 61 is heard, and the channel is
    // still the note's own.
    window->play(c->notes()[0], 61);
    EXPECT_EQ(heard(), (std::vector<Heard> { { 'n', ch0, 61, 80 } }));
}

// A view that shows whether its playback cursor is on.
class CursorView : public ScoreView
{
public:
    // Only the state is recorded; the base class is not called.
    void setCursorOn(bool on) override { cursorOn = on; }
    bool cursorOn = false;
};

TEST_F(NotePreview, SecondChordSilencesTheFirstAndPlaybackShowsTheCursor)
{
    playingPart();
    measures(1);
    Chord* first = chord(0, { 60, 64 });
    Chord* second = chord(480, { 62 });
    const int ch = first->part()->instrument()->channel(0)->channel();
    CursorView view;
    view.setScore(score.get());
    sequencer->setScoreView(&view);
    sequencer->updatePlaybackChannels();
    window->play(first);
    // The first chord's events are thrown away, so the counts below belong to the second preview
    // alone.
    heard();
    window->play(second);
    std::vector<Heard> h = heard();
    ASSERT_FALSE(h.empty());
    EXPECT_EQ(h.back(), (Heard { 'n', ch, 62, 80 }));
    // every key of the channel is released before the new chord
    EXPECT_EQ(std::count_if(h.begin(), h.end(), [](const Heard& e) { return e.kind == 'f'; }), 128);
    EXPECT_EQ(std::count_if(h.begin(), h.end(), [](const Heard& e) { return e.kind == 'n'; }), 1);

    window->setCurrentScoreView(&view);
    // The signals are emitted by hand, so the cursor is tested without any playback.
    emit sequencer->started();
    EXPECT_TRUE(view.cursorOn);
    emit sequencer->stopped();
    EXPECT_FALSE(view.cursorOn);
    // The view lives on this test's stack, so window and sequencer must let go of it before the
    // test returns; TearDown runs later.
    window->setCurrentScoreView(nullptr);
    sequencer->setScoreView(nullptr);
}

TEST_F(NotePreview, NothingSoundsWithPlayOnClickOffOrWithoutRunningSequencer)
{
    playingPart();
    measures(1);
    Chord* c = chord(0, { 60, 64 });
    Harmony* h = chordSymbol(c, "C");

    preferences.setPreference("score/note/playOnClick", false);
    window->play(c);
    window->play(c->notes()[0]);
    window->play(h);
    EXPECT_TRUE(heard().empty());
    EXPECT_EQ(previewTimer(), nullptr);

    // Previews are allowed again before the sequencer stops, so the second silence can only come
    // from the sequencer.
    preferences.setPreference("score/note/playOnClick", true);
    sequencer->exit();
    window->play(c);
    EXPECT_TRUE(heard().empty());
}

TEST_F(NotePreview, ChordSymbolsSoundOnTheHarmonyChannelOnlyWhenRealizable)
{
    Part* part = playingPart();
    measures(1);
    Chord* c = chord(0, { 60 });
    Harmony* h = chordSymbol(c, "C");
    // Without this check the silence below could be due to an unusable symbol instead of the
    // absent channel.
    ASSERT_TRUE(h->isRealizable());

    // no harmony channel: silence
    window->play(h);
    EXPECT_TRUE(heard().empty());

    auto harmonyChannel = new Channel;
    harmonyChannel->setName(Channel::HARMONY_NAME);
    part->instrument()->appendChannel(harmonyChannel);
    score->rebuildMidiMapping();
    const int hc = harmonyChannel->channel();
    window->play(h);
    std::vector<Heard> expected;
    // The expected notes come from the symbol's own realization, in its order, so the test does
    // not fix a voicing.
    for (const auto& p : h->getRealizedHarmony().notes()) {
        expected.push_back({ 'n', hc, p.first, 80 });
    }
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(heard(), expected);
    EXPECT_NE(previewTimer(), nullptr);

    // under a capo at fret 3, placed by a staff text, the chord symbol
    // sounds three semitones higher, as the chord's note does
    StaffText* capo = new StaffText(score.get());
    capo->setXmlText("Capo 3");
    // The stored value is one more than the fret: 4 stands for fret 3, and the chord's note 60 is
    // heard as 63.
    capo->setCapo(4);
    capo->setTrack(0);
    c->segment()->add(capo);
    score->updateCapo();
    window->play(c);
    const int nc = part->instrument()->channel(0)->channel();
    EXPECT_EQ(heard(), (std::vector<Heard> { { 'n', nc, 63, 80 } }));
    window->play(h);
    std::vector<Heard> raised;
    for (const auto& p : h->getRealizedHarmony().notes()) {
        raised.push_back({ 'n', hc, p.first + 3, 80 });
    }
    EXPECT_EQ(heard(), raised);
    // The text is taken off its segment before it is deleted, so the segment keeps no pointer to
    // it. The capo is then worked out again without it.
    c->segment()->remove(capo);
    delete capo;
    score->updateCapo();

    preferences.setPreference("score/harmony/play/onedit", false);
    window->play(h);
    EXPECT_TRUE(heard().empty());
    // Switched on again, so that the last silence is due to the unreadable symbol alone.
    preferences.setPreference("score/harmony/play/onedit", true);

    Harmony* unknown = chordSymbol(c, "xyz");
    ASSERT_FALSE(unknown->isRealizable());
    window->play(unknown);
    EXPECT_TRUE(heard().empty());
}

TEST_F(NotePreview, PartScoreNoteSoundsOnItsMasterNotesChannel)
{
    playingPart();
    Part* second = playingPart();
    measures(1);
    Chord* masterChord = chord(0, { 62 }, TDuration::DurationType::V_QUARTER, 4);
    const int masterChannel = second->instrument()->channel(0)->channel();

    Score* ps = new Score(score.get());
    Excerpt* ex = new Excerpt(score.get());
    ex->setPartScore(ps);
    score->excerpts().append(ex);
    Part* pp = addPart(1, ps);
    auto own = new Channel;
    // The part score gets a channel number five away from the master's. Both notes have pitch 62,
    // so only the channel shows which instrument the preview used.
    own->setChannel(masterChannel + 5);
    pp->instrument()->appendChannel(own);
    appendMeasure(Fraction(4, 4), Fraction(0, 1), ps);
    const Fraction t(0, 1);
    Chord* pc = new Chord(ps);
    pc->setTrack(0);
    pc->setDurationType(TDuration::DurationType::V_QUARTER);
    pc->setTicks(Fraction(1, 4));
    Note* pn = new Note(ps);
    pn->setPitch(62);
    pc->add(pn);
    ps->tick2measure(t)->getSegment(SegmentType::ChordRest, t)->add(pc);
    // The link is the only tie between the two notes, and the preview must follow it to reach the
    // master's channel.
    pn->linkTo(masterChord->notes()[0]);

    window->play(pn);
    EXPECT_EQ(heard(), (std::vector<Heard> { { 'n', masterChannel, 62, 80 } }));
}

TEST_F(NotePreview, DynamicsControllerPrecedesTheNote)
{
    playingPart();
    measures(1);
    Chord* c = chord(0, { 60 });
    const int ch = c->part()->instrument()->channel(0)->channel();

    // without a synthesizer the state names no controller
    window->play(c->notes()[0]);
    EXPECT_EQ(heard(), (std::vector<Heard> { { 'n', ch, 60, 80 } }));

    MasterSynthesizer ms;
    synti = &ms;
    ms.setState({ SynthesizerGroup("master", { { 4, "1" }, { 5, "1" } }) });
    // The values 4 = "1" and 5 = "1" make the state name controller 2, which the next preview
    // sends with the note's velocity, 80, ahead of the note.
    ASSERT_EQ(window->synthesizerState().ccToUse(), 2);
    window->play(c->notes()[0]);
    EXPECT_EQ(heard(), (std::vector<Heard> { { 'c', ch, 2, 80 }, { 'n', ch, 60, 80 } }));

    // velocity only: no controller
    ms.setState({ SynthesizerGroup("master", { { 4, "0" } }) });
    window->play(c->notes()[0]);
    EXPECT_EQ(heard(), (std::vector<Heard> { { 'n', ch, 60, 80 } }));
    // The synthesizer is on the stack, so the global must not keep its address after the test.
    synti = nullptr;
}

TEST_F(NotePreview, RestartWithoutDriverLeavesTheSequencerStoppedAndSilent)
{
    playingPart();
    measures(1);
    Chord* c = chord(0, { 60 });
    // Shows that the fake driver counts as running, so the stop below is the work of the restart.
    ASSERT_TRUE(sequencer->isRunning());
    window->restartAudioEngine();
    EXPECT_FALSE(sequencer->isRunning());
    EXPECT_EQ(sequencer->driver(), nullptr);
    window->play(c);
    EXPECT_TRUE(heard().empty());
}

}  // namespace tst_notepreview
