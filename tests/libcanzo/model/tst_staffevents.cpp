// The events of a staff: notes with their ties, velocities and pitches,
// portamento, bends and whammy bars, single-note dynamics, staff-text actions and organ
// stops, chord symbols, measure repeats, pedal and vibrato lines, and
// metronome clicks.

#include <gtest/gtest.h>

#include <algorithm>

#include "marks/articulation.h"
#include "marks/bend.h"
#include "marks/dynamic.h"
#include "spanners/glissando.h"
#include "spanners/hairpin.h"
#include "text/harmony.h"
#include "spanners/letring.h"
#include "libcanzo/messagelog.h"
#include "spanners/pedal.h"
#include "libcanzo/playbackfixture.h"
#include "notes/repeatmeasure.h"
#include "text/stafftext.h"
#include "maps/tempomap.h"
#include "spanners/tie.h"
#include "maps/timesigmap.h"
#include "marks/tremolobar.h"
#include "spanners/vibrato.h"

namespace tst_staffevents {

using namespace Cv;

// The tests build a small score, render it and compare the events as text. An entry gives the
// tick, the kind, the channel and two data values: "479 off 0 60 0" is the end of pitch 60 on
// channel 0 at tick 479. Several tests call SetUp() again midway to start with a fresh score,
// after which elements made before it must no longer be used.
class StaffEvents : public CvTest::PlaybackFixture
{
protected:
    void SetUp() override
    {
        PlaybackFixture::SetUp();
        part = playingPart();
        // Switched off so that a note yields just its on and off events. With it on, controller
        // events join them, as SingleNoteDynamicsFollowTheCurve shows.
        part->instrument()->setSingleNoteDynamics(false);
        measures(2);
    }

    Staff* staff() const { return score->staff(0); }

    // Joins the first notes of the two chords. The tie has to know both notes and both notes have
    // to know the tie, as its outgoing and its incoming side.
    static Note* tie(Chord* a, Chord* b)
    {
        Note* from = a->notes().front();
        Note* to = b->notes().front();
        Tie* t = new Tie(from->score());
        t->setTrack(from->track());
        t->setStartNote(from);
        t->setEndNote(to);
        from->setTieFor(t);
        to->setTieBack(t);
        return from;
    }

    // The glissando is registered twice, with the start note and with the score. Its ticks are
    // taken from the chords, so both have to be in the score already.
    Glissando* portamento(Note* from, Note* to)
    {
        Glissando* g = new Glissando(score.get());
        g->setTrack(from->track());
        g->setTick(from->chord()->tick());
        g->setTick2(to->chord()->tick());
        g->setGlissandoStyle(Glissando::Style::PORTAMENTO);
        g->setStartElement(from);
        g->setEndElement(to);
        from->addSpanner(g);
        score->addSpanner(g);
        return g;
    }

    // Makes a line of the given type on track 0 from tick to tick2 and hands it to the score.
    // Callers set what is special to the type, such as a hairpin's change of velocity, on the
    // result.
    template<typename T>
    T* line(int tick, int tick2)
    {
        T* l = new T(score.get());
        l->setTrack(0);
        l->setTick(Fraction::fromTicks(tick));
        l->setTick2(Fraction::fromTicks(tick2));
        score->addSpanner(l);
        return l;
    }

    // The tick counts from the start of the score; the measure is looked up from it. The text
    // comes back without content, for the caller to add actions, stops or a capo.
    StaffText* staffText(int tick)
    {
        const Fraction t = Fraction::fromTicks(tick);
        Segment* s = score->tick2measure(t)->getSegment(SegmentType::ChordRest, t);
        StaffText* text = new StaffText(score.get());
        text->setTrack(0);
        s->add(text);
        return text;
    }

    // The 14-bit values of the pitch bends, in order.
    static std::vector<int> bendValues(const EventMap& events)
    {
        std::vector<int> l;
        for (const auto& i : events) {
            if (i.second.type() == ME_PITCHBEND) {
                // The first data byte holds the low seven bits and the second the high seven. The
                // centre, no bend, is 0 + 64 * 128 = 8192.
                l.push_back(i.second.dataA() + i.second.dataB() * 128);
            }
        }
        return l;
    }

    Part* part = nullptr;
};

TEST_F(StaffEvents, NotesAndTies)
{
    chord(0);
    // A note ends one tick before its written end: 0 + 480 - 1 = 479. For the tied pair below it
    // is 480 + 480 - 1 = 959.
    EXPECT_EQ(describe(render()), "0 on 0 60 80, 479 off 0 60 0");

    SetUp();
    tie(chord(0), chord(480));
    // the tied note adds its length to the first and sounds no note of its own
    EXPECT_EQ(describe(render()), "0 on 0 60 80, 959 off 0 60 0");
}

TEST_F(StaffEvents, VelocityAndPitchLimits)
{
    // the curve comes from the score's dynamics and hairpins
    Dynamic* loud = new Dynamic(score.get());
    loud->setVelocity(100);
    loud->setTrack(0);
    score->firstMeasure()->getSegment(SegmentType::ChordRest, Fraction(0, 1))->add(loud);
    Dynamic* soft = new Dynamic(score.get());
    soft->setVelocity(20);
    soft->setTrack(0);
    score->firstMeasure()->getSegment(SegmentType::ChordRest, Fraction(1, 2))->add(soft);
    // falls below 1 by its end
    Hairpin* dim = line<Hairpin>(960, 1440);
    dim->setHairpinType(HairpinType::DECRESC_HAIRPIN);
    dim->setVeloChange(60);
    // The 150 is a percentage: the accented note would get 100 * 150 / 100 = 150 and is held at
    // 127.
    part->instrument()->articulation().push_back({ "marcato", "", 150, 100 });
    Chord* accented = chord(0);
    Articulation* a = new Articulation(score.get());
    a->setSymId(SymId::articMarcatoAbove);
    accented->add(a);
    chord(960, { 61 });
    Chord* high = chord(1440, { 120 });
    high->setPlayEventType(PlayEventType::User);
    // The play event's pitch is added to the note's: 120 + 10 = 130, held at 127. The note-off has
    // to carry the same limited pitch, or the sounding note would not be released.
    high->notes().front()->playEvents().front().setPitch(10);
    EXPECT_EQ(describe(render(), notesOnly),
              "0 on 0 60 127, 479 off 0 60 0, 960 on 0 61 20, 1439 off 0 61 0, 1440 on 0 127 1, 1919 off 0 127 0");

    // an articulation that does not play does not count
    a->setPlayArticulation(false);
    // The 13 characters cover the first event alone, which is all that the articulation touches.
    EXPECT_EQ(describe(render(), notesOnly).substr(0, 13), "0 on 0 60 100");
}

TEST_F(StaffEvents, ProgramActionPrecedesTheNotesOfItsTick)
{
    part->instrument()->midiActions().push_back(
        { "pizz", "", { MidiCoreEvent(ME_CONTROLLER, 0, CTRL_PROGRAM, 45), MidiCoreEvent(ME_CONTROLLER, 0, 7, 100) } });
    chord(960);
    // The name "missing" matches no action of the instrument and adds nothing. The program change
    // of "pizz" is sent one tick early, at 959, so that the note at 960 already has the new sound;
    // its other controller stays at 960.
    staffText(960)->channelActions().push_back({ 0, { "missing", "pizz" } });
    EXPECT_EQ(describe(render()), "959 ctrl 0 129 45, 960 on 0 60 80, 960 ctrl 0 7 100, 1439 off 0 60 0");
}

TEST_F(StaffEvents, OrganStops)
{
    StaffText* text = staffText(0);
    text->setSetAeolusStops(true);
    text->setAeolusStop(1, 2, true);
    const EventMap events = render();
    // Every stop sends two values, so 114 events make 57 stops. The second value of a pair is the
    // stop's number within its group. The checks by position rely on events of the same tick
    // keeping the order in which they were added.
    EXPECT_EQ(events.size(), 114u);
    std::vector<int> values;
    for (const auto& i : events) {
        EXPECT_EQ(i.second.controller(), CTRL_LNRPN);
        EXPECT_EQ(i.second.getOriginatingStaff(), -1);
        values.push_back(i.second.value());
    }
    EXPECT_EQ(std::vector<int>(values.begin(), values.begin() + 4), (std::vector<int> { 0x50, 0, 0x50, 1 }));
    // group 1 starts after 12 stops of group 0; its third stop is on
    EXPECT_EQ(std::vector<int>(values.begin() + 28, values.begin() + 30), (std::vector<int> { 0x61, 2 }));
}

// A chord symbol plays its realized notes on the part's chord-symbol channel.
class PlayableHarmony : public Harmony
{
public:
    // A fixed voicing in place of one worked out from a chord name: pitches 36, 60 and 64, the
    // first number of each pair, held for a half note.
    class Realization : public RealizedHarmony
    {
    public:
        explicit Realization(Harmony* h) : RealizedHarmony(h) { _notes = { { 36, 14 }, { 60, 14 }, { 64, 18 } }; }
        Fraction getActualDuration(int, int) const override { return Fraction(1, 2); }
    };

    explicit PlayableHarmony(Score* s) : Harmony(s), _realization(this) {}
    bool isRealizable() const override { return true; }
    const RealizedHarmony& getRealizedHarmony() override { return _realization; }

private:
    Realization _realization;
};

TEST_F(StaffEvents, ChordSymbols)
{
    Segment* s = score->firstMeasure()->getSegment(SegmentType::ChordRest, Fraction(1, 4));
    PlayableHarmony* h = new PlayableHarmony(score.get());
    h->setTrack(0);
    s->add(h);
    {
        // The block ends the log before the next renderings. Without a chord-symbol channel in the
        // instrument the symbol is reported and left silent.
        CvTest::MessageLog log;
        EXPECT_EQ(describe(render()), "");
        EXPECT_EQ(log.list(), QStringList { "ASSERT FAILED!" });
    }
    Channel* hc = new Channel;
    hc->setName(Channel::HARMONY_NAME);
    part->instrument()->appendChannel(hc);
    // The new channel needs a place in the mapping before anything can be sent on it; the events
    // then show it as channel 1.
    score->rebuildMidiMapping();
    const EventMap events = render();
    // The symbol starts at 480 and lasts 960 ticks, so it ends at 1440 exactly, not one tick
    // earlier as a written note would.
    EXPECT_EQ(describe(events), "480 on 1 36 80, 480 on 1 60 80, 480 on 1 64 80, "
                                "1440 off 1 36 0, 1440 off 1 60 0, 1440 off 1 64 0");
    EXPECT_EQ(events.begin()->second.harmony(), h);
    h->setPlay(false);
    EXPECT_EQ(describe(render()), "");
}

// With an invalid controller the measure's notes and chord symbols are
// left out; its texts still sound.
TEST_F(StaffEvents, InvalidControllerSkipsTheMeasure)
{
    part->instrument()->midiActions().push_back({ "mute", "", { MidiCoreEvent(ME_CONTROLLER, 0, 7, 0) } });
    chord(0);
    staffText(0)->channelActions().push_back({ 0, { "mute" } });
    // The measure is collected directly instead of through render(), so that the method and the
    // controller can be given values of the test's choosing.
    MidiRenderer r(score.get());
    MidiRenderer::StaffContext sctx;
    sctx.staff = staff();
    sctx.method = 1;
    sctx.renderHarmony = true;
    EventMap events;
    CvTest::MessageLog log;
    // Both rounds add to the same map, which is why the text's event is expected twice and the
    // chord's notes not at all.
    for (int cc : { 3, -1 }) {
        sctx.cc = cc;
        r.collectMeasureEvents(&events, score->firstMeasure(), sctx, 0);
    }
    EXPECT_EQ(log.list(), (QStringList { "controller for CC 3 not valid", "controller for CC -1 not valid" }));
    EXPECT_EQ(describe(events), "0 ctrl 0 7 0, 0 ctrl 0 7 0");
    // the plain collection never checks it
    sctx.method = 2;
    events.clear();
    r.collectMeasureEvents(&events, score->firstMeasure(), sctx, 0);
    EXPECT_EQ(describe(events, notesOnly), "0 on 0 60 80, 479 off 0 60 0");
    sctx.method = 7;
    events.clear();
    r.collectMeasureEvents(&events, score->firstMeasure(), sctx, 0);
    EXPECT_EQ(log.list().last(), "Unrecognized dynamics method: 7");
    EXPECT_EQ(describe(events), "0 ctrl 0 7 0");
}

TEST_F(StaffEvents, SingleNoteDynamicsFollowTheCurve)
{
    part->instrument()->setSingleNoteDynamics(true);
    for (auto [tick, velocity] : { std::pair<Fraction, int> { Fraction(0, 1), 100 }, { Fraction(1, 8), 50 } }) {
        Dynamic* d = new Dynamic(score.get());
        d->setVelocity(velocity);
        d->setTrack(0);
        score->firstMeasure()->getSegment(SegmentType::ChordRest, tick)->add(d);
    }
    chord(0);
    // The second dynamic falls at 240, in the middle of the note. The velocity can't change any
    // more there, so the controller carries the drop from 100 to 50.
    EXPECT_EQ(describe(render()), "0 on 0 60 100, 0 ctrl 0 2 100, 240 ctrl 0 2 50, 479 off 0 60 0");
    // with controller events only the note plays at full velocity
    score->setSynthesizerState(SynthesizerState { SynthesizerGroup("master", { { 4, "2" }, { 5, "3" } }) });
    EXPECT_EQ(describe(render()), "0 on 0 60 127, 0 ctrl 0 11 100, 240 ctrl 0 11 50, 479 off 0 60 0");
}

TEST_F(StaffEvents, Portamento)
{
    Note* from = chord(0)->notes().front();
    Note* to = chord(480, { 62 })->notes().front();
    portamento(from, to);
    // The two semitones are 100 in bend units, climbed in five steps of 20. The first is 20 *
    // 16384 / 1200 = 273 above the centre: 8465, sent as 17 + 66 * 128. The return to the centre
    // at 479 comes before the next note, which would otherwise start bent.
    const EventMap events = render();
    EXPECT_EQ(describe(events, bendsOnly),
              "0 bend 0 0 64, 96 bend 0 17 66, 192 bend 0 34 68, 287 bend 0 51 70, 383 bend 0 68 72, "
              "478 bend 0 85 74, 479 bend 0 0 64");
    EXPECT_EQ(describe(events, notesOnly), "0 on 0 60 80, 479 off 0 60 0, 480 on 0 62 80, 959 off 0 62 0");
}

// Under a capo both notes sound higher: the bend goes up by their distance.
TEST_F(StaffEvents, PortamentoBetweenPlaybackPitches)
{
    // The capo adds 5 to both notes, so their distance is still two semitones and the values are
    // those of the plain portamento. Raising just one of the two pitches would change them.
    staff()->insertCapo(Fraction(0, 1), 5);
    Note* from = chord(0)->notes().front();
    Note* to = chord(480, { 62 })->notes().front();
    portamento(from, to);
    const std::vector<int> values = bendValues(render());
    ASSERT_EQ(values.size(), 7u);
    EXPECT_EQ(values[1], 8192 + 20 * 16384 / 1200);
    EXPECT_EQ(values[5], 8192 + 100 * 16384 / 1200);
    EXPECT_EQ(values[6], 8192);
}

// A portamento to a note of another staff that sounds the same pitch bends nothing.
TEST_F(StaffEvents, PortamentoToTheSamePlaybackPitch)
{
    Part* other = playingPart();
    other->instrument()->setSingleNoteDynamics(false);
    StaffText* capo = staffText(0);
    capo->setXmlText("Capo 2");
    capo->setCapo(3);
    // Brings the text's capo into effect, so it has to run before the pitches are compared. The
    // written 60 then sounds as 62.
    score->updateCapo();
    Note* from = chord(0)->notes().front();
    // Track 4 is the first track of the second staff, which the capo text on track 0 does not
    // reach.
    Note* to = chord(480, { 62 }, TDuration::DurationType::V_QUARTER, 4)->notes().front();
    ASSERT_EQ(from->ppitch(), to->ppitch());
    portamento(from, to);
    const EventMap events = render();
    EXPECT_TRUE(bendValues(events).empty());
    EXPECT_EQ(describe(events, notesOnly), "0 on 0 62 80, 479 off 0 62 0, 480 on 1 62 80, 959 off 1 62 0");
}

// A bend of an octave or more is limited to the 14 bits of the message.
TEST_F(StaffEvents, PortamentoOfAnOctaveOrMore)
{
    // An octave is the first interval that goes over: its 600 units give 8192 + 600 * 16384 / 1200
    // = 16384, one more than 14 bits hold. The peak is the value before last, because the last one
    // is the centre.
    for (int interval : { 12, 24 }) {
        SCOPED_TRACE(interval);
        SetUp();
        Note* from = chord(0)->notes().front();
        Note* to = chord(480, { 60 + interval })->notes().front();
        portamento(from, to);
        const EventMap events = render();
        for (const auto& i : events) {
            EXPECT_LE(i.second.dataA(), 127);
            EXPECT_LE(i.second.dataB(), 127);
        }
        const std::vector<int> values = bendValues(events);
        ASSERT_GE(values.size(), 2u);
        EXPECT_EQ(values[values.size() - 2], 16383);
    }
}

TEST_F(StaffEvents, Bends)
{
    Note* n = chord(0)->notes().front();
    Bend* bend = new Bend(score.get());
    // The times run from 0 to 60 over the note's length, so 30 is tick 240 of 480. After 16 ticks
    // the bend is 100 * 16 / 240 = 6.67, cut to 6. The flat second half sends nothing.
    bend->setPoints({ { 0, 0 }, { 30, 100 }, { 60, 100 } });
    n->add(bend);
    const std::vector<int> values = bendValues(render());
    // every 16 ticks up to 240, then the centre at the note's end
    ASSERT_EQ(values.size(), 17u);
    EXPECT_EQ(values[1], 8192 + 6 * 16384 / 1200);
    EXPECT_EQ(values[15], 8192 + 100 * 16384 / 1200);
    EXPECT_EQ(values[16], 8192);

    // a bend that does not play stops the later ones
    SetUp();
    n = chord(0)->notes().front();
    Bend* silent = new Bend(score.get());
    silent->setPlayBend(false);
    n->add(silent);
    bend = new Bend(score.get());
    bend->setPoints({ { 0, 0 }, { 30, 100 } });
    n->add(bend);
    EXPECT_TRUE(bendValues(render()).empty());
}

// A whammy bar over a chord bends the whole chord along its curve over the
// chord's length, as bends do, and lets go at its end; one of another voice,
// or one that does not play, bends nothing.
TEST_F(StaffEvents, WhammyBarsBendTheirChord)
{
    auto whammy = [this](Chord* c, int track, const QList<PitchValue>& points) {
        TremoloBar* bar = new TremoloBar(score.get());
        bar->setPoints(points);
        bar->setTrack(track);
        c->segment()->add(bar);
        return bar;
    };
    // Two notes, to show that the bend is sent once for the chord and not once for each note. The
    // chord after it is there to stay unbent.
    Chord* dip = chord(0, { 60, 64 });
    chord(480);
    whammy(dip, 0, { { 0, 0 }, { 30, -100 }, { 60, 0 } });
    EventMap events = render();
    std::vector<int> values = bendValues(events);
    // every 16 ticks down to 240 and back up to 480, once for the chord, then the centre
    ASSERT_EQ(values.size(), 16u + 16u + 1u);
    EXPECT_EQ(values.front(), 8192);
    EXPECT_EQ(*std::min_element(values.begin(), values.end()), 8192 - 100 * 16384 / 1200);
    EXPECT_EQ(values.back(), 8192);
    int last = -1;
    for (const auto& i : events) {
        if (i.second.type() == ME_PITCHBEND) {
            last = i.first;
        }
    }
    EXPECT_EQ(last, 480);

    // a hold sends its amount once
    SetUp();
    whammy(chord(0), 0, { { 0, -50 }, { 60, -50 } });
    // Two equal points make no slope, so one event at 8192 - 682 = 7510 is enough before the
    // return to the centre.
    EXPECT_EQ(bendValues(render()), (std::vector<int> { 8192 - 50 * 16384 / 1200, 8192 }));

    SetUp();
    Chord* c = chord(0);
    whammy(c, 1, { { 0, 0 }, { 60, -100 } });
    whammy(c, 0, { { 0, 0 }, { 60, -100 } })->setProperty(Pid::PLAY, false);
    EXPECT_EQ(bendValues(render()).size(), 0u);
}

TEST_F(StaffEvents, MeasureRepeatSignsRepeatTheLastRealMeasure)
{
    measures(1);
    chord(0);
    for (int m = 1; m < 3; ++m) {
        // A bar is one whole note long, so m/1 is the start of bar m. The sign in the last bar has
        // another sign before it and must look further back, to the notes of the first bar.
        const Fraction t(m, 1);
        RepeatMeasure* rm = new RepeatMeasure(score.get());
        rm->setTrack(0);
        score->tick2measure(t)->getSegment(SegmentType::ChordRest, t)->add(rm);
    }
    EXPECT_EQ(describe(render(), notesOnly),
              "0 on 0 60 80, 479 off 0 60 0, 1920 on 0 60 80, 2399 off 0 60 0, 3840 on 0 60 80, 4319 off 0 60 0");
}

TEST_F(StaffEvents, PedalLines)
{
    // A pedal goes down two ticks after its start and up one tick after its end, so a line
    // starting at 960 presses at 962, after the release at 961. If the next one starts at 959 and
    // presses at 961, the release moves up to 960. A release never falls after the end of the
    // playback: 3840, not 3841.
    const struct {
        const char* name;
        std::vector<std::pair<int, int>> lines;
        const char* events;
    } cases[] = {
        { "one", { { 0, 960 } }, "2 ctrl 0 64 127, 961 ctrl 0 64 0" },
        { "a second at the first's end", { { 0, 960 }, { 960, 1920 } },
          "2 ctrl 0 64 127, 961 ctrl 0 64 0, 962 ctrl 0 64 127, 1921 ctrl 0 64 0" },
        { "a second just before the first's end", { { 0, 960 }, { 959, 1920 } },
          "2 ctrl 0 64 127, 960 ctrl 0 64 0, 961 ctrl 0 64 127, 1921 ctrl 0 64 0" },
        { "released at the end of the playback", { { 1920, 3840 } }, "1922 ctrl 0 64 127, 3840 ctrl 0 64 0" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        for (const auto& l : c.lines) {
            line<Pedal>(l.first, l.second);
        }
        EXPECT_EQ(describe(render()), c.events);
    }
    // let ring sustains too; a longer minimum releases earlier
    SetUp();
    line<LetRing>(0, 960);
    // The minimum is a global that outlives the test, so it is saved here and put back at the end.
    // With 10 the release comes at 960 + 2 - 10 = 952.
    const int minTicks = Canzo::pedalEventsMinTicks;
    Canzo::pedalEventsMinTicks = 10;
    EXPECT_EQ(describe(render()), "2 ctrl 0 64 127, 952 ctrl 0 64 0");
    Canzo::pedalEventsMinTicks = minTicks;
}

TEST_F(StaffEvents, VibratoLines)
{
    line<Vibrato>(0, 480);
    // A step of 60 ticks is sampled at 0, 16, 32 and 48, so eight steps give 32 values, and the
    // centre makes 33. The second step climbs to 12: 12 * 16 / 60 = 3.2, cut to 3, then 6 and 9.
    const std::vector<int> values = bendValues(render());
    // eight steps of 60 ticks sampled every 16, and the centre
    ASSERT_EQ(values.size(), 33u);
    auto bend = [](int v) { return 8192 + v * 16384 / 1200; };
    EXPECT_EQ(std::vector<int>(values.begin(), values.begin() + 12),
              (std::vector<int> { bend(0), bend(0), bend(0), bend(0), bend(0), bend(3), bend(6), bend(9), bend(12),
                                  bend(12), bend(12), bend(12) }));
    // The fourth step falls from 12: 12 - 3.2 = 8.8, which is cut to 8 and not rounded to 9.
    EXPECT_EQ(values[13], bend(8));
    EXPECT_EQ(values.back(), 8192);
}

TEST_F(StaffEvents, MetronomeClicks)
{
    const struct {
        const char* name;
        Fraction sig;
        double tempo;
        std::vector<int> ticks;
        std::vector<int> types;
    } cases[] = {
        { "4/4 at 120", Fraction(4, 4), 2.0, { 0, 480, 960, 1440 }, { ME_TICK1, ME_TICK2, ME_TICK2, ME_TICK2 } },
        { "6/8 counted in dotted quarters", Fraction(6, 8), 2.0, { 0, 720 }, { ME_TICK1, ME_TICK2 } },
        { "6/8 slowly, in eighths", Fraction(6, 8), 0.5, { 0, 240, 480, 720, 960, 1200 },
          { ME_TICK1, ME_TICK2, ME_TICK2, ME_TICK2, ME_TICK2, ME_TICK2 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The base fixture's SetUp() is called so that the score starts without the two 4/4
        // measures this class adds. The member part is not renewed by it and must not be used
        // here.
        ScoreFixture::SetUp();
        playingPart();
        appendMeasure(c.sig);
        // The signature goes into the score's map as well as the measure. The tempo is in quarter
        // notes per second, 2.0 for 120 a minute; at 0.5 the beats of 6/8 are slow enough for the
        // clicks to fall on eighths.
        score->sigmap()->add(0, c.sig);
        score->tempomap()->setTempo(0, c.tempo);
        std::vector<int> ticks;
        std::vector<int> types;
        for (const auto& i : render(true)) {
            ticks.push_back(i.first);
            types.push_back(i.second.type());
        }
        EXPECT_EQ(ticks, c.ticks);
        EXPECT_EQ(types, c.types);
    }
    // 4/4: the down beat loud, the second half's beat as loud, the others softer
    ScoreFixture::SetUp();
    playingPart();
    measures(1);
    EXPECT_EQ(describe(render(true)), "0 click 0 0 127, 480 click 0 0 80, 960 click 0 0 127, 1440 click 0 0 80");
}

// A one-beat pickup clicks once, as the last beat of its bar.
TEST_F(StaffEvents, MetronomeInAPickup)
{
    ScoreFixture::SetUp();
    playingPart();
    // The actual length is a quarter and the nominal one 4/4. Its click is therefore an ordinary
    // beat at 80, and the down beat waits for the full bar at 480. One click and four more make
    // the five events.
    Measure* pickup = appendMeasure(Fraction(1, 4), Fraction(4, 4));
    pickup->setIrregular(true);
    appendMeasure();
    const EventMap events = render(true);
    ASSERT_EQ(events.count(0), 1u);
    EXPECT_EQ(events.find(0)->second.velo(), 80);
    EXPECT_EQ(events.find(0)->second.type(), ME_TICK2);
    EXPECT_EQ(events.find(480)->second.type(), ME_TICK1);
    EXPECT_EQ(events.size(), 5u);
}

}  // namespace tst_staffevents
