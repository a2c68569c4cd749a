// Play events of chords: grace notes, arpeggios, tremolos, articulations,
// slurs and the gate time, ties back to ornaments.

#include <gtest/gtest.h>

#include "marks/arpeggio.h"
#include "marks/articulation.h"
#include "marks/bend.h"
#include "instruments/channel.h"
#include "instruments/drumset.h"
#include "marks/dynamic.h"
#include "spanners/hairpin.h"
#include "text/harmony.h"
#include "libcanzo/playbackfixture.h"
#include "notes/rest.h"
#include "spanners/slur.h"
#include "model/staff.h"
#include "text/stafftext.h"
#include "style/stafftype.h"
#include "spanners/tie.h"
#include "notes/tremolo.h"
#include "spanners/trill.h"

namespace tst_playevents {

using namespace Cv;
using DT = TDuration::DurationType;

// Builds chords with their marks by hand and checks the events that createPlayEvents() gives their
// notes. Tests with several cases call SetUp() again, which also renews part; what was set on the
// old instrument has to be set again.
class PlayEvents : public CvTest::PlaybackFixture
{
protected:
    void SetUp() override
    {
        PlaybackFixture::SetUp();
        part = playingPart();
        measures(2);
    }

    Chord* grace(Chord* main, NoteType t, int pitch = 62)
    {
        Chord* g = new Chord(score.get());
        g->setNoteType(t);
        g->setTrack(main->track());
        g->setDurationType(DT::V_EIGHTH);
        g->setTicks(Fraction(1, 8));
        // Read before the chord is added, so the first grace chord gets 0 and the second 1, in the
        // order of the calls.
        g->setGraceIndex(int(main->graceNotes().size()));
        Note* n = new Note(score.get());
        n->setPitch(pitch);
        n->setTrack(main->track());
        g->add(n);
        main->add(g);
        return g;
    }

    void articulation(Chord* c, SymId id)
    {
        Articulation* a = new Articulation(score.get());
        a->setSymId(id);
        a->setTrack(c->track());
        c->add(a);
    }

    // Works for a spanner type that can be made from a score alone, such as Slur, Hairpin or
    // Trill. The span is given in ticks from the start of the score.
    template<typename T>
    T* spanner(int tick, int tick2)
    {
        T* s = new T(score.get());
        s->setTrack(0);
        s->setTick(Fraction::fromTicks(tick));
        s->setTick2(Fraction::fromTicks(tick2));
        score->addSpanner(s);
        return s;
    }

    // Links the first notes of two chords. Both notes have to know the tie: the first looks ahead
    // through it, the second back.
    static void tie(Chord* a, Chord* b)
    {
        Tie* t = new Tie(a->score());
        t->setStartNote(a->notes().front());
        t->setEndNote(b->notes().front());
        a->notes().front()->setTieFor(t);
        b->notes().front()->setTieBack(t);
    }

    // Adds an articulation to the instrument of the current part. The percentage is the gate time:
    // with 50, a note of 1000 thousandths sounds for 500.
    void gate(const QString& name, int percent)
    {
        part->instrument()->articulation().push_back({ name, "", 100, percent });
    }

    // "pitch/ontime/len" per event, notes separated by " | "
    static std::string events(const Chord* c)
    {
        std::string s;
        for (const Note* n : c->notes()) {
            // A note without events adds nothing, so a chord of one silent note gives an empty
            // string.
            s += s.empty() ? "" : " | ";
            bool first = true;
            for (const NoteEvent& e : n->playEvents()) {
                s += (first ? "" : " ") + std::to_string(e.pitch()) + "/" + std::to_string(e.ontime()) + "/"
                     + std::to_string(e.len());
                first = false;
            }
        }
        return s;
    }

    Part* part = nullptr;
};

// One row of the grace note test. The tempo is in quarters per second, and the times in the
// expected strings are thousandths of the main chord's length, for the grace chords as well.
struct GraceCase {
    const char* name;
    double tempo;
    DT duration;
    int dots;
    std::vector<NoteType> before;
    int after;
    bool drums;
    const char* graces;   // grace chords before, then after
    const char* main;
};

TEST_F(PlayEvents, GraceNotesTakeTheirShareOfTheMainChord)
{
    // The gate of 80 percent applies to what the graces leave: 1000 - 500 = 500, of which 400
    // sounds; two short graces take 130 each and 80 percent of the remaining 740 is 592. Short
    // graces last about 65 ms whatever the tempo, 130 of a 500 ms quarter or 16 of a 4 s whole
    // note, but together take no more than half of the chord, as the sixteenth shows. Drum flams
    // take 15 ms each.
    const GraceCase cases[] = {
        { "appoggiatura", 2.0, DT::V_QUARTER, 0, { NoteType::APPOGGIATURA }, 0, false, "0/0/500", "0/500/400" },
        { "two appoggiaturas", 2.0, DT::V_QUARTER, 0, { NoteType::APPOGGIATURA, NoteType::APPOGGIATURA }, 0, false,
          "0/0/130 0/130/130", "0/260/592" },
        { "acciaccatura, whole at 60", 1.0, DT::V_WHOLE, 0, { NoteType::ACCIACCATURA }, 0, false, "0/0/16",
          "0/16/787" },
        { "acciaccatura, sixteenth at 200", 200.0 / 60.0, DT::V_16TH, 0, { NoteType::ACCIACCATURA }, 0, false,
          "0/0/500", "0/500/400" },
        // no gate time with grace notes after
        { "after a dotted chord", 2.0, DT::V_QUARTER, 1, {}, 1, false, "0/333/667", "0/0/333" },
        { "drum flams", 2.0, DT::V_QUARTER, 0, { NoteType::ACCIACCATURA, NoteType::ACCIACCATURA }, 0, true,
          "0/0/30 0/30/30", "0/60/752" },
    };
    for (const GraceCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to come before gate() and the tempo, which go into the new part and score.
        SetUp();
        gate("", 80);
        score->setTempo(Fraction(0, 1), c.tempo);
        // The drum case sets both the percussion staff type and the instrument's drumset.
        if (c.drums) {
            score->staff(0)->setStaffType(Fraction(0, 1), *StaffType::getDefaultPreset(StaffGroup::PERCUSSION));
            part->instrument()->setDrumset(smDrumset);
        }
        Chord* main = chord(0, { 60 }, c.duration);
        if (c.dots) {
            TDuration d(c.duration);
            // The duration type and the ticks are separate values, and both have to change: one
            // dot makes a quarter of 480 ticks 720.
            d.setDots(c.dots);
            main->setDurationType(d);
            main->setTicks(d.fraction());
        }
        std::vector<Chord*> graces;
        // Graces before the chord are added first, then those after it, which is the order of the
        // expected string.
        for (NoteType t : c.before) {
            graces.push_back(grace(main, t));
        }
        for (int i = 0; i < c.after; ++i) {
            graces.push_back(grace(main, NoteType::GRACE8_AFTER));
        }
        score->createPlayEvents(main);
        std::string s;
        for (const Chord* g : graces) {
            s += (s.empty() ? "" : " ") + events(g);
        }
        EXPECT_EQ(s, c.graces);
        EXPECT_EQ(events(main), c.main);
    }
}

TEST_F(PlayEvents, UserEventsAreKeptWhileTheirGraceChordsAreRendered)
{
    Chord* main = chord(0);
    Chord* g = grace(main, NoteType::APPOGGIATURA);
    // 123 is a length that rendering would not arrive at here, so finding it again shows that the
    // event was left alone.
    main->notes().front()->playEvents().front().setLen(123);
    main->setPlayEventType(PlayEventType::User);
    score->createPlayEvents(main);
    EXPECT_EQ(events(main), "0/0/123");
    // The grace chord has its own event type, so it still gets its half of the main chord, though
    // the main note keeps starting at 0.
    EXPECT_EQ(events(g), "0/0/500");
}

TEST_F(PlayEvents, Arpeggios)
{
    Chord* c = chord(0, { 60, 64, 67 });
    Arpeggio* a = new Arpeggio(score.get());
    c->add(a);
    score->createPlayEvents(c);
    // Each note enters 133 thousandths after the one below and all are held to the end of the
    // chord: 133 + 867 and 266 + 734 both make 1000.
    EXPECT_EQ(events(c), "0/0/1000 | 0/133/867 | 0/266/734");

    a->setArpeggioType(ArpeggioType::DOWN);
    score->createPlayEvents(c);
    // Downwards the highest note starts first; the string still lists the notes from the lowest
    // up.
    EXPECT_EQ(events(c), "0/266/734 | 0/133/867 | 0/0/1000");

    // a silent arpeggio leaves the chord to the articulations
    a->setPlayArpeggio(false);
    score->createPlayEvents(c);
    EXPECT_EQ(events(c), "0/0/1000 | 0/0/1000 | 0/0/1000");
}

TEST_F(PlayEvents, Tremolos)
{
    Chord* c = chord(0);
    Tremolo* t = new Tremolo(score.get());
    t->setTremoloType(TremoloType::R16);
    c->add(t);
    score->createPlayEvents(c);
    // A quarter holds four strokes of a sixteenth, 120 of 480 ticks each.
    EXPECT_EQ(events(c), "0/0/250 0/250/250 0/500/250 0/750/250");

    t->setTremoloType(TremoloType::BUZZ_ROLL);
    score->createPlayEvents(c);
    // A buzz roll has no countable strokes, so the note remains one event.
    EXPECT_EQ(events(c), "0/0/1000");

    // two chords alternate through the first; the second is silent
    SetUp();
    Chord* c1 = chord(0, { 60 }, DT::V_HALF);
    Chord* c2 = chord(960, { 64, 67 }, DT::V_HALF);
    Tremolo* two = new Tremolo(score.get());
    two->setTremoloType(TremoloType::C8);
    // The tremolo knows its two chords, and each chord is given the tremolo as well.
    two->setChords(c1, c2);
    c1->setTremolo(two);
    c2->setTremolo(two);
    // Two halves hold eight strokes of an eighth, 250 each, running to 2000. The even ones are the
    // first chord's own note, offset 0; the odd ones are the second chord's notes, 64 - 60 = 4 and
    // 67 - 60 = 7, added to the same note.
    score->createPlayEvents(c1);
    score->createPlayEvents(c2);
    // both chords' length counted from the first
    EXPECT_EQ(events(c1), "0/0/250 4/250/250 0/500/250 4/750/250 0/1000/250 4/1250/250 0/1500/250 4/1750/250 "
                          "7/250/250 7/750/250 7/1250/250 7/1750/250");
    for (const Note* n : c2->notes()) {
        EXPECT_TRUE(n->playEvents().empty());
    }
}

TEST_F(PlayEvents, DrumRollWithItsOwnSoundIsNotRendered)
{
    score->staff(0)->setStaffType(Fraction(0, 1), *StaffType::getDefaultPreset(StaffGroup::PERCUSSION));
    // Works on a copy, so that the variant added below does not stay in the shared drumset for
    // other tests.
    Drumset drums(*smDrumset);
    // Drum 38 gets a sound of its own, 40, for a sixteenth tremolo. Splitting the note into
    // strokes as well would play the roll twice over.
    drums.drum(38).variants.push_back({ 40, QString(), int(TremoloType::R16) });
    part->instrument()->setDrumset(&drums);
    Chord* c = chord(0, { 38 });
    Tremolo* t = new Tremolo(score.get());
    t->setTremoloType(TremoloType::R16);
    c->add(t);
    score->createPlayEvents(c);
    EXPECT_EQ(events(c), "0/0/1000");
}

TEST_F(PlayEvents, GateTimesOfSlursAndArticulations)
{
    gate("", 80);
    gate("staccato", 50);
    Chord* plain = chord(0);
    Chord* slurred = chord(480);
    Chord* staccato = chord(960);
    articulation(staccato, SymId::articStaccatoAbove);
    // The slur covers the chords at 480 and 960. The first is held for its full length in place of
    // the 80 percent, while the second keeps the 500 of its staccato.
    spanner<Slur>(480, 1440);
    // Null for both measures means the whole score; the range form is tested further down.
    score->createPlayEvents(nullptr, nullptr);
    EXPECT_EQ(events(plain), "0/0/800");
    EXPECT_EQ(events(slurred), "0/0/1000");
    EXPECT_EQ(events(staccato), "0/0/500");
}

// Of several marks that set the gate time the shortest holds, whatever their
// order on the chord (staccato and tenuto stand next to the note head).
TEST_F(PlayEvents, SeveralMarksKeepTheShortestGateTime)
{
    // The gate times are set in the loop below. The instrument's plain 90 percent is no rival to
    // the marks: an accent alone lengthens the note to 1000. It holds only where no mark is known,
    // as for the stress alone. Among known marks the smallest wins, so marcato and tenuto give
    // min(80, 100) = 80 percent.
    const struct {
        const char* name;
        std::vector<SymId> marks;
        const char* events;
    } cases[] = {
        { "accent alone", { SymId::articAccentAbove }, "0/0/1000" },
        { "staccato, then an accent", { SymId::articStaccatoAbove, SymId::articAccentAbove }, "0/0/500" },
        { "accent, then a staccato", { SymId::articAccentAbove, SymId::articStaccatoAbove }, "0/0/500" },
        { "marcato and tenuto", { SymId::articTenutoAbove, SymId::articMarcatoAbove }, "0/0/800" },
        { "staccatissimo and staccato", { SymId::articStaccatissimoAbove, SymId::articStaccatoAbove }, "0/0/300" },
        // a mark the instrument does not know leaves the others' gate time
        { "stress and staccato", { SymId::articStressAbove, SymId::articStaccatoAbove }, "0/0/500" },
        { "stress alone", { SymId::articStressAbove }, "0/0/900" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new instrument for each case, so that the gate times are not entered a second time.
        SetUp();
        gate("", 90);
        gate("staccato", 50);
        gate("staccatissimo", 30);
        gate("tenuto", 100);
        gate("sforzato", 100);
        gate("marcato", 80);
        Chord* ch = chord(0);
        // The marks are added in the listed order, which lets the mirrored rows show that the
        // order makes no difference.
        for (SymId id : c.marks) {
            articulation(ch, id);
        }
        score->createPlayEvents(ch);
        EXPECT_EQ(events(ch), c.events);
    }
}

TEST_F(PlayEvents, NotesTiedBackToAnOrnamentAreSilent)
{
    Chord* trilled = chord(0);
    Chord* tied = chord(480);
    Chord* mordent = chord(960);
    Chord* tied2 = chord(1440);
    articulation(mordent, SymId::ornamentMordent);
    tie(trilled, tied);
    tie(mordent, tied2);
    // The trill line ends where the tied chord begins, so that chord falls silent through the tie
    // and not because the line covers it.
    spanner<Trill>(0, 480);
    score->createPlayEvents(nullptr, nullptr);
    // Silent means no event at all, not one of length zero: the ornament on the first note already
    // sounds for the tie.
    EXPECT_EQ(events(tied), "");
    EXPECT_EQ(events(tied2), "");
    EXPECT_NE(events(trilled), "0/0/1000");
}

TEST_F(PlayEvents, MeasureRangeRendersMeasuresFinishingItsTies)
{
    appendMeasure();
    Chord* a = chord(1440);
    Chord* b = chord(1920);
    Chord* c = chord(2400);
    Chord* d = chord(3840);
    tie(a, b);
    for (Chord* ch : { a, b, c, d }) {
        // Length 1 marks an event as not yet rendered; whatever createPlayEvents() reaches gets
        // 1000 instead.
        ch->notes().front()->playEvents().front().setLen(1);
    }
    Measure* second = score->firstMeasure()->nextMeasure();
    // The last measure given belongs to the range: c at 2400 lies in it and is rendered, while d
    // at 3840, the first chord of the third measure, keeps its 1.
    score->createPlayEvents(score->firstMeasure(), second);
    EXPECT_EQ(events(a), "0/0/1000");
    EXPECT_EQ(events(b), "0/0/1000");
    EXPECT_EQ(events(c), "0/0/1000");
    EXPECT_EQ(events(d), "0/0/1");
}

// A trill, a hairpin from "mp", a staccato, swing and a chord symbol,
// through the renderer.
TEST_F(PlayEvents, SmallScoreRendersToEvents)
{
    Instrument* instr = part->instrument();
    instr->setSingleNoteDynamics(false);
    instr->articulation().push_back({ "staccato", "", 100, 50 });
    // Chord symbols sound on a channel of their own, which is why their events below are on
    // channel 1.
    Channel* hc = new Channel;
    hc->setName(Channel::HARMONY_NAME);
    instr->appendChannel(hc);
    // Has to follow appendChannel(), so that the new channel gets its place in the MIDI mapping.
    score->rebuildMidiMapping();

    Segment* first = score->firstMeasure()->getSegment(SegmentType::ChordRest, Fraction(0, 1));
    StaffText* swing = new StaffText(score.get());
    swing->setTrack(0);
    swing->setXmlText("Swing");
    swing->setSwing(true);
    // An eighth is the swing unit, and the first of each pair takes 60 percent: 288 of 480 ticks,
    // so the eighth written at 720 sounds at 480 + 288 = 768.
    swing->setSwingParameters(Canzo::division / 2, 60);
    first->add(swing);
    Dynamic* mp = new Dynamic(score.get());
    mp->setDynamicType(QString("mp"));
    mp->setTrack(0);
    first->add(mp);
    Hairpin* cresc = spanner<Hairpin>(0, 1920);
    cresc->setHairpinType(HairpinType::CRESC_HAIRPIN);
    // The rise of 16 is spread over 1920 ticks from mp at 64: at 480 the velocity is 64 + 4 = 68,
    // at 768 it is 70 and at 960 it is 72.
    cresc->setVeloChange(16);

    Chord* trilled = chord(0, { 64 });
    trilled->notes().front()->setTpcFromPitch();
    trilled->notes().front()->updateLine();
    spanner<Trill>(0, 480);
    articulation(chord(480, { 67 }, DT::V_EIGHTH), SymId::articStaccatoAbove);
    chord(720, { 67 }, DT::V_EIGHTH);
    Harmony* h = new Harmony(score.get());
    h->setTrack(0);
    score->firstMeasure()->getSegment(SegmentType::ChordRest, Fraction(1, 2))->add(h);
    h->setHarmony("C");
    Rest* rest = new Rest(score.get());
    rest->setTrack(0);
    rest->setDurationType(TDuration::DurationType::V_MEASURE);
    rest->setTicks(Fraction(1, 1));
    score->tick2measure(Fraction(1, 1))->getSegment(SegmentType::ChordRest, Fraction(1, 1))->add(rest);
    // The elements were put into their segments by hand, so the lengths of the segments are worked
    // out before rendering.
    for (Measure* m = score->firstMeasure(); m; m = m->nextMeasure()) {
        m->computeTicks();
    }

    // The staccato eighth sounds for half of its written 240 ticks, not of the swung 288, so its
    // note-off is at 480 + 120 - 1 = 599. The chord symbol has no successor and lasts until the
    // second measure ends at 3840, with its note-offs on that tick itself.
    const std::string expected =
        // the trill: E and F in tones of a 32nd, louder along the hairpin
        "0 on 0 64 64, 59 off 0 64 0, 60 on 0 65 64, 119 off 0 65 0, 120 on 0 64 65, 179 off 0 64 0, "
        "180 on 0 65 65, 239 off 0 65 0, 240 on 0 64 66, 299 off 0 64 0, 300 on 0 65 66, 359 off 0 65 0, "
        "360 on 0 64 67, 419 off 0 64 0, 420 on 0 65 67, 479 off 0 65 0, "
        // staccato, swung (the staccato's gate wins), then the late eighth
        "480 on 0 67 68, 599 off 0 67 0, 768 on 0 67 70, 959 off 0 67 0, "
        // the chord symbol, to the end of the score
        "960 on 1 36 72, 960 on 1 60 72, 960 on 1 64 72, 960 on 1 67 72, "
        "3840 off 1 36 0, 3840 off 1 60 0, 3840 off 1 64 0, 3840 off 1 67 0";
    EXPECT_EQ(describe(render(), notesOnly), expected);
}

// A chain of tied notes sounds once, for the chain's length; a bend on its
// first note spans the whole chain.
TEST_F(PlayEvents, TiedNotesSoundOnceForTheChainsLength)
{
    Chord* a = chord(0);
    Chord* b = chord(480);
    Chord* c = chord(960);
    // A fourth chord outside the chain, at the same pitch, shows that the chain ends at 1440 and
    // that the next note is struck anew.
    chord(1440);
    tie(a, b);
    tie(b, c);
    Bend* bend = new Bend(score.get());
    bend->setTrack(0);
    bend->setPoints({ PitchValue(0, 0), PitchValue(60, 100) });
    a->notes().front()->add(bend);
    for (Measure* m = score->firstMeasure(); m; m = m->nextMeasure()) {
        m->computeTicks();
    }
    score->createPlayEvents(nullptr, nullptr);
    const EventMap rendered = render();
    // Three quarters make 1440 ticks, and the note-off comes one tick before that. The second and
    // third chord have no note-on of their own.
    EXPECT_EQ(describe(rendered, notesOnly), "0 on 0 60 80, 1439 off 0 60 0, 1440 on 0 60 80, 1919 off 0 60 0");
    const std::string bends = describe(rendered, bendsOnly);
    // Data bytes 0 and 64 are the centre of the pitch wheel, 64 * 128 = 8192, so the bend starts
    // from no deviation.
    EXPECT_EQ(bends.substr(0, bends.find(',')), "0 bend 0 0 64");
    // The text after the last comma and its space is the final bend event. It returns the wheel to
    // the centre where the whole chain ends, not at 480 where the first note does; without it the
    // chord at 1440 would sound bent.
    EXPECT_EQ(bends.substr(bends.rfind(',') + 2), "1440 bend 0 0 64");
}

}  // namespace tst_playevents
