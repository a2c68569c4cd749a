// MIDI event records: their written forms, metronome clicks, the ordered
// event list, the mute rule and the overlap pass of the event map.

#include <gtest/gtest.h>

#include <QBuffer>

#include "notes/chord.h"
#include "midi/event.h"
#include "midi/eventlist.h"
#include "midi/eventmap.h"
#include "text/harmony.h"
#include "instruments/instrument.h"
#include "notes/note.h"
#include "libcanzo/scorefixture.h"
#include "signatures/timesigfrac.h"
#include "file/xmlwriter.h"

namespace tst_midievent {

using namespace Cv;

// Gives the event tests a score, which the XML writer needs, and helpers that build an event and
// capture what it writes.
class MidiEvent : public CvTest::ScoreFixture
{
protected:
    // Runs the given writing code against a memory buffer and returns the text. Only the outer
    // whitespace is trimmed, so expected strings must still match the inner line breaks and
    // indentation.
    template<typename F>
    QString written(F write)
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            // The writer is confined to this block, so it is destroyed, and its output complete,
            // before the buffer is read.
            XmlWriter xml(score.get(), &buffer);
            write(xml);
        }
        return QString::fromUtf8(buffer.data()).trimmed();
    }

    // The payload is a local copy that ends with this call, so the event has to keep its own
    // bytes. The tick defaults to 0, which is why most expected strings carry it.
    static Event meta(int metaType, std::vector<unsigned char> payload, int ontime = 0)
    {
        Event e(ME_META);
        e.setMetaType(metaType);
        e.setOntime(ontime);
        e.setEData(payload.data(), int(payload.size()));
        return e;
    }
};

TEST_F(MidiEvent, CoreEventWrittenForms)
{
    // Program changes and other controllers leave out channel 0, while notes write it. Program and
    // pitch bend events have no written form here and give an empty string.
    const struct {
        MidiCoreEvent e;
        const char* xml;
    } cases[] = {
        { { ME_NOTEON, 2, 60, 100 }, "<note-on  channel=\"2\" pitch=\"60\" velo=\"100\"/>" },
        { { ME_NOTEOFF, 0, 61, 0 }, "<note-off  channel=\"0\" pitch=\"61\" velo=\"0\"/>" },
        { { ME_CONTROLLER, 0, CTRL_PROGRAM, 24 }, "<program value=\"24\"/>" },
        { { ME_CONTROLLER, 3, CTRL_PROGRAM, 24 }, "<program channel=\"3\" value=\"24\"/>" },
        { { ME_CONTROLLER, 0, 7, 90 }, "<controller ctrl=\"7\" value=\"90\"/>" },
        { { ME_CONTROLLER, 5, 7, 90 }, "<controller channel=\"5\" ctrl=\"7\" value=\"90\"/>" },
        { { ME_PROGRAM, 0, 5, 0 }, "" },
        { { ME_PITCHBEND, 0, 0, 64 }, "" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(written([&c](XmlWriter& xml) { c.e.write(xml); }), c.xml);
    }
}

TEST_F(MidiEvent, ChannelEventTypes)
{
    for (int t = 0; t < 256; ++t) {
        // Besides the two note kinds, only the seven bare status values from 0x80 to 0xe0 count.
        // 0x91 does not, as the channel is a separate field, and neither does 0xf0.
        const bool channel = t == ME_NOTE || t == ME_CHORD || (t >= 0x80 && t <= 0xe0 && t % 16 == 0);
        EXPECT_EQ(MidiCoreEvent((unsigned char)(t), 0, 0, 0).isChannelEvent(), channel) << t;
    }
}

TEST_F(MidiEvent, EventWrittenForms)
{
    Event note(ME_NOTE);
    note.setOntime(480);
    note.setChannel(1);
    note.setDuration(240);
    note.setDataA(64);
    note.setDataB(80);
    // Left without a tick and on channel 0, this event takes the short form holding just the
    // value. The copy with tick 10 switches to the full form and then names channel 0 as well.
    Event init(ME_CONTROLLER);
    init.setDataA(CTRL_PROGRAM);
    init.setDataB(12);
    Event timed(init);
    timed.setOntime(10);
    // A channel other than 0 is enough for the full form, even though no tick was set. The unset
    // tick then appears as -1.
    Event ctrl(ME_CONTROLLER);
    ctrl.setChannel(2);
    ctrl.setDataA(10);
    ctrl.setDataB(64);
    Event sysex(ME_SYSEX);
    const unsigned char bytes[] = { 0x7e, 0x7f };
    sysex.setEData(bytes, 2);
    sysex.setOntime(5);

    // The tempo is three bytes, high byte first: 0x07a120 is 500000. The byte 0xfc in the track
    // name is read as Latin-1. Key byte 0xfd is written as 253 but read as -3 for the name, which
    // gives Es Minor. The type 0x66 is written in decimal, as 102, with an empty name.
    const std::pair<Event, const char*> cases[] = {
        { note, "<note  tick=\"480\" channel=\"1\" len=\"240\" pitch=\"64\" velo=\"80\"/>" },
        { init, "<program value=\"12\"/>" },
        { timed, "<program tick=\"10\" channel=\"0\" value=\"12\"/>" },
        { ctrl, "<controller tick=\"-1\" channel=\"2\" ctrl=\"10\" value=\"64\"/>" },
        { sysex, "<sysex tick=\"5\" len=\"2\">\n   0x7e 0x7f\n  </sysex>" },
        { meta(META_TRACK_NAME, { 'F', 'l', 0xfc, 't' }), "<TrackName tick=\"0\">Fl\u00fct</TrackName>" },
        { meta(META_TEMPO, { 0x07, 0xa1, 0x20 }), "<Tempo tick=\"0\" value=\"500000\"/>" },
        { meta(META_TIME_SIGNATURE, { 6, 3, 24, 8 }), "<TimeSig tick=\"0\" num=\"6\" denom=\"3\" metro=\"24\" quarter=\"8\"/>" },
        { meta(META_KEY_SIGNATURE, { 0xfd, 1 }), "<Key tick=\"0\" key=\"253\" sex=\"1\">Es Minor</Key>" },
        { meta(META_KEY_SIGNATURE, { 7, 0 }), "<Key tick=\"0\" key=\"7\" sex=\"0\">Cis Major</Key>" },
        { meta(META_KEY_SIGNATURE, { 9, 0 }), "<Key tick=\"0\" key=\"9\" sex=\"0\">Ces Major</Key>" },
        { meta(0x66, { 1 }), "<Meta tick=\"0\" type=\"102\" len=\"1\" name=\"\">\n    0x1\n  </Meta>" },
        { Event(ME_PROGRAM), "" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(written([&c](XmlWriter& xml) { c.first.write(xml); }).toStdString(), c.second);
    }
}

// Tempo, time signature and key events with a short payload read the missing
// bytes as 0 instead of past the payload.
TEST_F(MidiEvent, ShortMetaPayloadReadsZeros)
{
    // A lone 0x07 still counts as the high byte of the tempo: 0x070000 is 458752. An empty key
    // payload reads as 0 and 0, which is C Major.
    const std::pair<Event, const char*> cases[] = {
        { meta(META_TEMPO, { 0x07 }), "<Tempo tick=\"0\" value=\"458752\"/>" },
        { meta(META_TIME_SIGNATURE, { 3 }), "<TimeSig tick=\"0\" num=\"3\" denom=\"0\" metro=\"0\" quarter=\"0\"/>" },
        { meta(META_KEY_SIGNATURE, {}), "<Key tick=\"0\" key=\"0\" sex=\"0\">C Major</Key>" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(written([&c](XmlWriter& xml) { c.first.write(xml); }).toStdString(), c.second);
    }
}

TEST_F(MidiEvent, CopiesDuplicateThePayload)
{
    const unsigned char bytes[] = { 1, 2, 3 };
    Event a(ME_SYSEX);
    a.setEData(bytes, 3);
    Event b(a);
    // Each event has its own buffer. Sharing one would let a change or release in one event reach
    // the other.
    ASSERT_NE(a.edata(), b.edata());
    EXPECT_EQ(b.len(), 3);
    EXPECT_EQ(b.edata()[2], 3);
    // Index 3 lies just past the payload of length 3: the buffer keeps an extra zero byte there
    // that len does not count, so the payload can also be read as a C string.
    EXPECT_EQ(b.edata()[3], 0);
    EXPECT_FALSE(a == a);
    EXPECT_EQ(midiMetaName(0x0c), "Text");
    EXPECT_EQ(midiMetaName(0x7f), "Sequencer-Specific2");
}

TEST_F(MidiEvent, MetronomeClicks)
{
    // Only the downbeat has its own click type. The other beats share the second one and are told
    // apart by velocity alone, falling from 127 through 80 and 25 to 15.
    const struct {
        BeatType beat;
        int type;
        int velocity;
    } cases[] = {
        { BeatType::DOWNBEAT, ME_TICK1, 127 },
        { BeatType::COMPOUND_STRESSED, ME_TICK2, 127 },
        { BeatType::SIMPLE_STRESSED, ME_TICK2, 127 },
        { BeatType::COMPOUND_UNSTRESSED, ME_TICK2, 80 },
        { BeatType::SIMPLE_UNSTRESSED, ME_TICK2, 80 },
        { BeatType::COMPOUND_SUBBEAT, ME_TICK2, 25 },
        { BeatType::SUBBEAT, ME_TICK2, 15 },
    };
    for (const auto& c : cases) {
        const NPlayEvent e(c.beat);
        EXPECT_EQ(e.type(), c.type) << int(c.beat);
        EXPECT_EQ(e.velo(), c.velocity) << int(c.beat);
        EXPECT_EQ(e.channel(), 0);
        // A click comes from no staff and no note, hence -1 and null. With no note to ask, it
        // cannot be muted.
        EXPECT_EQ(e.getOriginatingStaff(), -1);
        EXPECT_EQ(e.note(), nullptr);
        EXPECT_FALSE(e.isMuted());
    }
}

TEST_F(MidiEvent, EventListKeepsOnsetOrder)
{
    EventList l;
    // The pitch serves only as a label here, to tell apart events that share a tick.
    auto ev = [](int ontime, int pitch) {
        Event e(ME_NOTE);
        e.setOntime(ontime);
        e.setDataA((unsigned char)(pitch));
        return e;
    };
    l.insert(ev(100, 1));
    l.insert(ev(300, 2));
    l.insert(ev(100, 3));
    l.insert(ev(0, 4));
    l.insert(ev(300, 5));
    std::vector<int> pitches;
    for (const Event& e : l) {
        pitches.push_back(e.pitch());
    }
    // Events with the same onset stay in the order they were inserted: at tick 100, 1 comes before
    // 3, and at 300, 2 comes before 5.
    EXPECT_EQ(pitches, (std::vector<int> { 4, 1, 3, 2, 5 }));
}

// A part with one staff and a note on voice 0 of it, with a mapping entry.
class MutedEvent : public CvTest::ScoreFixture
{
protected:
    void SetUp() override
    {
        ScoreFixture::SetUp();
        part = addPart(1);
        // The channel has to exist before the mapping is rebuilt at the end of SetUp, because the
        // playback channel is looked up through that mapping.
        part->instrument()->appendChannel(new Channel);
        appendMeasure();
        Segment* s = score->firstMeasure()->getSegment(SegmentType::ChordRest, Fraction(0, 1));
        Chord* c = new Chord(score.get());
        c->setTrack(0);
        c->setTicks(Fraction(1, 4));
        note = new Note(score.get());
        // The note carries its own track, from which its staff and voice follow, and it is put
        // into the chord before the chord enters the segment.
        note->setTrack(0);
        note->setPitch(60);
        c->add(note);
        s->add(c);
        score->rebuildMidiMapping();
    }

    Channel* playback() const { return part->instrument()->playbackChannel(0, score.get()); }

    // Set in SetUp and reached by the tests through pointers. The score holds both objects.
    Part* part = nullptr;
    Note* note = nullptr;
};

TEST_F(MutedEvent, FollowsThePlaybackChannelAndVoice)
{
    // The event begins without a note, so the mute rule has nothing to follow until setNote ties
    // it to a staff, a voice and a channel.
    NPlayEvent e(ME_NOTEON, 0, 60, 80);
    e.setNote(note);
    ASSERT_NE(playback(), nullptr);
    EXPECT_FALSE(e.isMuted());
    playback()->setMute(true);
    EXPECT_TRUE(e.isMuted());
    // Each switch is cleared before the next one is tried, so every muted answer has exactly one
    // cause.
    playback()->setMute(false);
    playback()->setSoloMute(true);
    EXPECT_TRUE(e.isMuted());
    playback()->setSoloMute(false);
    score->staff(0)->setPlaybackVoice(0, false);
    EXPECT_TRUE(e.isMuted());
    // Voice 1 is on as well, but the event belongs to voice 0, so turning voice 0 back on is what
    // makes it sound.
    score->staff(0)->setPlaybackVoice(1, true);
    score->staff(0)->setPlaybackVoice(0, true);
    EXPECT_FALSE(e.isMuted());
}

TEST_F(MutedEvent, ChordSymbolsFollowTheHarmonyChannel)
{
    Harmony h(score.get());
    h.setTrack(0);
    NPlayEvent e(ME_NOTEON, 0, 60, 80);
    e.setHarmony(&h);
    // no chord-symbol channel: never muted
    EXPECT_FALSE(e.isMuted());
    // The channel is recognised by its name. It is appended second, which gives it index 1 below,
    // and the mapping is rebuilt so that it has a playback entry.
    Channel* hc = new Channel;
    hc->setName(Channel::HARMONY_NAME);
    part->instrument()->appendChannel(hc);
    score->rebuildMidiMapping();
    EXPECT_FALSE(e.isMuted());
    // Only the chord-symbol channel is muted, while channel 0 stays on, so the event must be
    // following the former.
    part->instrument()->playbackChannel(1, score.get())->setMute(true);
    EXPECT_TRUE(e.isMuted());
}

// Builds on the muted-event fixture because one test needs a real note whose playback channel can
// be muted.
class FixupMidi : public MutedEvent
{
protected:
    // A strike and its end are both note-on events, the end having velocity 0. The reference
    // returned stays valid while more events are inserted, so a test can fill the map and then
    // inspect each entry after the pass.
    NPlayEvent& add(EventMap& m, int tick, int velocity, int staff, int pitch = 60)
    {
        NPlayEvent e(ME_NOTEON, 0, (unsigned char)(pitch), (unsigned char)(velocity));
        e.setOriginatingStaff(staff);
        return m.insert({ tick, e })->second;
    }
};

TEST_F(FixupMidi, OverlappingStrikesOfOnePitch)
{
    EventMap m;
    NPlayEvent& on0 = add(m, 0, 80, 0);
    NPlayEvent& on2 = add(m, 240, 80, 2);
    NPlayEvent& off0 = add(m, 479, 0, 0);
    NPlayEvent& off2 = add(m, 719, 0, 2);
    NPlayEvent& other = add(m, 300, 80, 1, 62);
    m.fixupMIDI();
    EXPECT_EQ(on0.getOverlapMark(), 0);
    // On a strike the mark is the cut staff's number plus one, so staff 0 gives 1 and zero can
    // mean that nothing was cut.
    EXPECT_EQ(on2.getOverlapMark(), 1);
    // On an end, mark 1 says that another strike is still open: at 479 two are open and one
    // remains. The end at 719 closes the last and keeps 0.
    EXPECT_EQ(off0.getOverlapMark(), 1);
    EXPECT_EQ(off2.getOverlapMark(), 0);
    EXPECT_EQ(off2.getOriginatingStaff(), 2);
    // Pitch 62 is counted apart from pitch 60, so it cuts nothing although it starts while both
    // others sound.
    EXPECT_EQ(other.getOverlapMark(), 0);
}

// Three strikes: each names the staff whose note it cuts, and the last end
// goes with the last strike.
TEST_F(FixupMidi, EachStrikeCutsTheOneBefore)
{
    EventMap m;
    add(m, 0, 80, 0);
    NPlayEvent& on1 = add(m, 100, 80, 1);
    NPlayEvent& on2 = add(m, 200, 80, 2);
    NPlayEvent& off0 = add(m, 300, 0, 0);
    NPlayEvent& off1 = add(m, 400, 0, 1);
    NPlayEvent& off2 = add(m, 500, 0, 2);
    m.fixupMIDI();
    EXPECT_EQ(on1.getOverlapMark(), 1);
    // The strike at 200 names staff 1, the latest to strike, and not staff 0, which was already
    // cut at 100: 1 + 1 = 2.
    EXPECT_EQ(on2.getOverlapMark(), 2);
    EXPECT_EQ(off0.getOverlapMark(), 1);
    EXPECT_EQ(off1.getOverlapMark(), 1);
    EXPECT_EQ(off2.getOverlapMark(), 0);
    EXPECT_EQ(off2.getOriginatingStaff(), 2);
}

// Two strikes of a pitch at one tick double each other: the second is not
// played, the note sounds until the later of the two ends, which goes with
// the first strike's staff; a strike at another tick still cuts.
TEST_F(FixupMidi, ADoubledStrikeSoundsOnceToTheLaterEnd)
{
    // Two strikes are open at tick 0, so the end at 479 is marked and the one at 959 releases the
    // note. The strike at 960 then finds nothing sounding, and the one at 1200 cuts it, giving
    // staff 1 plus one, or 2.
    EventMap m;
    NPlayEvent& on0 = add(m, 0, 80, 0);
    NPlayEvent& on1 = add(m, 0, 70, 1);
    NPlayEvent& off1 = add(m, 479, 0, 1);
    NPlayEvent& off0 = add(m, 959, 0, 0);
    NPlayEvent& later = add(m, 960, 80, 1);
    NPlayEvent& again = add(m, 1200, 80, 0);
    m.fixupMIDI();
    EXPECT_FALSE(on0.discard());
    EXPECT_EQ(on0.getOverlapMark(), 0);
    EXPECT_TRUE(on1.discard());
    EXPECT_EQ(off1.getOverlapMark(), 1);
    EXPECT_EQ(off0.getOverlapMark(), 0);
    EXPECT_EQ(off0.getOriginatingStaff(), 0);
    EXPECT_FALSE(later.discard());
    EXPECT_FALSE(again.discard());
    EXPECT_EQ(again.getOverlapMark(), 2);
}

TEST_F(FixupMidi, SurplusEndsAndMutedOrOtherEventsAreLeftAlone)
{
    EventMap m;
    // An end with no strike before it is marked 1, like the other ends that do not release a note.
    // It must not push the count of open strikes below zero, or the next strike would be judged
    // wrongly.
    NPlayEvent& surplus = add(m, 0, 0, 3);
    // Built by hand because add sets no note, and without a note the event could not be muted.
    NPlayEvent muted(ME_NOTEON, 0, 60, 80);
    muted.setNote(note);
    muted.setOriginatingStaff(0);
    playback()->setMute(true);
    NPlayEvent& mutedOn = m.insert({ 10, muted })->second;
    // Were the muted strike at tick 10 counted, this one would cut staff 0 and carry mark 1. It
    // stays 0.
    NPlayEvent& on = add(m, 20, 80, 4);
    // The controller shares a tick with a strike, so the pass has to go by event type and not by
    // position.
    NPlayEvent ctrl(ME_CONTROLLER, 0, 64, 127);
    NPlayEvent& c = m.insert({ 20, ctrl })->second;
    m.fixupMIDI();
    EXPECT_EQ(surplus.getOverlapMark(), 1);
    EXPECT_EQ(mutedOn.getOverlapMark(), 0);
    EXPECT_EQ(on.getOverlapMark(), 0);
    EXPECT_EQ(c.getOverlapMark(), 0);
    EXPECT_EQ(m.highestChannel(), 15);
}

}  // namespace tst_midievent
