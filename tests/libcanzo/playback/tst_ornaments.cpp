// Ornaments, trill lines and glissandi as tones of a note; the ease curve.

#include <gtest/gtest.h>

#include "marks/articulation.h"
#include "core/easeinout.h"
#include "spanners/glissando.h"
#include "playback/midirenderer.h"
#include "playback/ornamentexcursion.h"
#include "libcanzo/playbackfixture.h"
#include "model/staff.h"
#include "style/stafftype.h"
#include "spanners/trill.h"

namespace tst_ornaments {

using namespace Cv;
using DT = TDuration::DurationType;
using S = Canzo::OrnamentStyle;

// Turns ornaments, trill lines and glissandi into the play events of single notes, on two empty
// 4/4 measures. Tests with several cases call SetUp() again, so that marks and accidentals of one
// case do not reach the next.
class Ornaments : public CvTest::PlaybackFixture
{
protected:
    void SetUp() override
    {
        PlaybackFixture::SetUp();
        playingPart();
        measures(2);
    }

    // A chord with its notes spelled and placed on their lines.
    Chord* spelled(int tick, std::initializer_list<int> pitches, DT d = DT::V_QUARTER)
    {
        Chord* c = chord(tick, pitches, d);
        for (Note* n : c->notes()) {
            // The spelling comes before the line, which depends on it: 66 spelled as F sharp sits
            // on the F line. Ornament steps are counted in lines.
            n->setTpcFromPitch();
            n->updateLine();
        }
        return c;
    }

    Trill* trill(Chord* c, S style = S::DEFAULT)
    {
        Trill* t = new Trill(score.get());
        t->setTrack(0);
        t->setTick(c->tick());
        // The line covers exactly its chord, from the onset to the end of its sounding length.
        t->setTick2(c->tick() + c->actualTicks());
        t->setOrnamentStyle(style);
        score->addSpanner(t);
        return t;
    }

    Glissando* glissando(Note* from, Note* to, Glissando::Style style)
    {
        Glissando* g = new Glissando(score.get());
        g->setTrack(from->track());
        g->setTick(from->chord()->tick());
        // The glissando ends where the target chord begins, so its tones fill the time of the
        // first note.
        g->setTick2(to->chord()->tick());
        g->setGlissandoStyle(style);
        g->setStartElement(from);
        g->setEndElement(to);
        // It is entered both at its first note and in the score.
        from->addSpanner(g);
        score->addSpanner(g);
        return g;
    }

    // "pitch@ontime+len" per event
    static std::string events(const Note* n)
    {
        std::string s;
        // The pitch is an offset in semitones from the note, and the times are thousandths of its
        // length: on an eighth of 240 ticks, 250 is 60 ticks.
        for (const NoteEvent& e : n->playEvents()) {
            s += (s.empty() ? "" : " ") + std::to_string(e.pitch()) + "@" + std::to_string(e.ontime()) + "+"
                 + std::to_string(e.len());
        }
        return s;
    }
};

TEST_F(Ornaments, TrillLines)
{
    // E in C major trills with F, a default trill from the main note
    Chord* eighth = spelled(0, { 64 }, DT::V_EIGHTH);
    trill(eighth);
    score->createPlayEvents(eighth);
    // Four tones of 60 ticks fit into 240, so two pairs of main and upper note fill the eighth.
    EXPECT_EQ(events(eighth->notes().front()), "0@0+250 1@250+250 0@500+250 1@750+250");

    // on a half: two prefix tones, six repeats and a final pass of the body
    SetUp();
    Chord* half = spelled(0, { 64 }, DT::V_HALF);
    trill(half);
    score->createPlayEvents(half);
    const NoteEventList& l = half->notes().front()->playEvents();
    // 960 ticks hold 16 tones of 60: 2 of the prefix, 6 * 2 of the repeated body and 2 of the last
    // pass. The last starts at 15 * 62.5 = 937.5, cut to 937.
    ASSERT_EQ(l.size(), 16u);
    // thousandths of 960 ticks, truncated: 62.5 per tone
    EXPECT_EQ(l.back().ontime(), 937);
    EXPECT_EQ(l.back().len(), 62);
    EXPECT_EQ(l.back().pitch(), 1);

    // a baroque trill starts above
    SetUp();
    Chord* baroque = spelled(0, { 64 }, DT::V_EIGHTH);
    trill(baroque, S::BAROQUE);
    score->createPlayEvents(baroque);
    EXPECT_EQ(events(baroque->notes().front()), "1@0+250 0@250+250 1@500+250 0@750+250");
}

TEST_F(Ornaments, StepsFollowTheAccidentalsOfTheMeasure)
{
    // The F sharp at the start of the measure still holds at tick 480, so the trill on E reaches F
    // sharp, 2 semitones up instead of 1.
    spelled(0, { 66 });
    Chord* e = spelled(480, { 64 }, DT::V_EIGHTH);
    trill(e);
    score->createPlayEvents(e);
    EXPECT_EQ(events(e->notes().front()), "0@0+250 2@250+250 0@500+250 2@750+250");
    // a note on the target line in the segment gives its pitch: D up two
    // steps is F sharp here, F in the measure without one
    Chord* alone = spelled(1920, { 62 });
    Chord* chord = spelled(2400, { 62, 66 });
    // The lone D comes before any sharp in measure 2, so two steps up is F: 65 - 62 = 3. In the
    // chord at 2400 the F sharp stands on the target line itself: 66 - 62 = 4.
    EXPECT_EQ(articulationExcursion(alone->notes().front(), alone->notes().front(), 2), 3);
    EXPECT_EQ(articulationExcursion(chord->notes().front(), chord->notes().front(), 2), 4);
}

TEST_F(Ornaments, ArticulationOrnamentsFitTheNote)
{
    // a turn on a sixteenth at 240: 4 tones of 30 ticks, the fastest allowed
    score->setTempo(Fraction(0, 1), 4.0);
    // The tempo is in quarters per second, so 4.0 is 240 a minute. A sixteenth is 120 ticks, too
    // short for four tones of the usual 60, and they shrink to 30.
    Chord* c = spelled(0, { 60 }, DT::V_16TH);
    Articulation* turn = new Articulation(score.get());
    turn->setSymId(SymId::ornamentTurn);
    c->add(turn);
    score->createPlayEvents(c);
    EXPECT_EQ(events(c->notes().front()), "2@0+250 0@250+250 -1@500+250 0@750+250");

    // a 32nd at 240 cannot hold them: the note plays plainly
    SetUp();
    // The new score has lost the tempo of the first case. A 32nd is 60 ticks, which would leave 15
    // for each of the four tones, below the limit of 30.
    score->setTempo(Fraction(0, 1), 4.0);
    Chord* short32 = spelled(0, { 60 }, DT::V_32ND);
    turn = new Articulation(score.get());
    turn->setSymId(SymId::ornamentTurn);
    short32->add(turn);
    score->createPlayEvents(short32);
    EXPECT_EQ(events(short32->notes().front()), "0@0+1000");

    // equal steps of a prefix are one tone
    SetUp();
    Chord* upper = spelled(0, { 60 }, DT::V_HALF);
    NoteEventList l;
    ASSERT_TRUE(renderNoteArticulation(l, upper->notes().front(), true, SymId::ornamentPrecompMordentUpperPrefix,
                                       S::DEFAULT));
    // The prefix 1 1 1 0 becomes one upper tone of three units followed by the main note of one
    // unit, instead of the upper note struck three times.
    EXPECT_EQ(l.front().len(), 3 * l[1].len());

    // no ornament on a tablature staff
    score->staff(0)->setStaffType(Fraction(0, 1), *StaffType::getDefaultPreset(StaffGroup::TAB));
    EXPECT_FALSE(renderNoteArticulation(l, upper->notes().front(), false, SymId::ornamentMordent, S::DEFAULT));
}

TEST_F(Ornaments, ExcursionTable)
{
    // One expected table entry: the prefix opens the ornament, the body follows and may repeat,
    // and the suffix closes it.
    struct Row {
        SymId symbol;
        // The turn, whose set is empty, plays in the default style too, whereas the closed mute,
        // listed for BAROQUE alone, does not.
        std::set<S> styles;
        int tone;
        // Steps are counted along the staff, not in semitones: on C in C major the turn's 1 0 -1 0
        // sounds as 2 0 -1 0.
        std::vector<int> prefix, body;
        bool repeat, sustain;
        std::vector<int> suffix;
    };
    const Row expected[] = {
        { SymId::ornamentTurn, {}, 60, {}, { 1, 0, -1, 0 }, false, true, {} },
        { SymId::ornamentTurnInverted, {}, 60, {}, { -1, 0, 1, 0 }, false, true, {} },
        { SymId::ornamentTurnSlash, {}, 60, {}, { -1, 0, 1, 0 }, false, true, {} },
        { SymId::ornamentTrill, { S::BAROQUE }, 60, { 1, 0 }, { 1, 0 }, true, true, {} },
        { SymId::ornamentTrill, { S::DEFAULT }, 60, { 0, 1 }, { 0, 1 }, true, true, {} },
        { SymId::brassMuteClosed, { S::BAROQUE }, 60, { 0, -1 }, { 0, -1 }, true, true, {} },
        { SymId::ornamentMordent, {}, 60, {}, { 0, -1, 0 }, false, true, {} },
        { SymId::ornamentShortTrill, { S::DEFAULT }, 60, {}, { 0, 1, 0 }, false, true, {} },
        { SymId::ornamentShortTrill, { S::BAROQUE }, 60, { 1, 0, 1 }, { 0 }, false, true, {} },
        { SymId::ornamentTremblement, {}, 60, { 1, 0 }, { 1, 0 }, false, true, {} },
        { SymId::ornamentPrallMordent, {}, 60, {}, { 1, 0, -1, 0 }, false, true, {} },
        { SymId::ornamentLinePrall, {}, 60, { 2, 2, 2 }, { 1, 0 }, true, true, {} },
        { SymId::ornamentUpPrall, {}, 120, { -1, 0 }, { 1, 0 }, true, true, { 1, 0 } },
        { SymId::ornamentUpMordent, {}, 120, { -1, 0 }, { 1, 0 }, true, true, { -1, 0 } },
        { SymId::ornamentPrecompMordentUpperPrefix, {}, 120, { 1, 1, 1, 0 }, { 1, 0 }, true, true, {} },
        { SymId::ornamentDownMordent, {}, 120, { 1, 1, 1, 0 }, { 1, 0 }, true, true, { -1, 0 } },
        { SymId::ornamentPrallUp, {}, 120, { 1, 0 }, { 1, 0 }, true, true, { -1, 0 } },
        { SymId::ornamentPrallDown, {}, 120, { 1, 0 }, { 1, 0 }, true, true, { -1, 0, 0, 0 } },
        { SymId::ornamentPrecompSlide, {}, 60, {}, { 0 }, false, true, {} },
    };
    const std::vector<OrnamentExcursion>& table = OrnamentExcursion::table();
    // Entries are compared by position, so the order of the table counts too, and unequal sizes
    // have to stop the test before the loop indexes past the end of the expected rows.
    ASSERT_EQ(table.size(), std::size(expected));
    for (size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(i + 1);
        const OrnamentExcursion& r = table[i];
        const Row& e = expected[i];
        EXPECT_EQ(r.symbol, e.symbol);
        EXPECT_EQ(r.styles, e.styles);
        EXPECT_EQ(r.toneTicks, e.tone);
        EXPECT_EQ(r.prefix, e.prefix);
        EXPECT_EQ(r.body, e.body);
        EXPECT_EQ(r.repeat, e.repeat);
        EXPECT_EQ(r.sustain, e.sustain);
        EXPECT_EQ(r.suffix, e.suffix);
    }
    // a closed mute in the default style is an ordinary articulation
    Chord* c = spelled(0, { 60 });
    NoteEventList l;
    EXPECT_FALSE(renderNoteArticulation(l, c->notes().front(), false, SymId::brassMuteClosed, S::DEFAULT));
}

TEST_F(Ornaments, Glissandi)
{
    Note* c4 = spelled(0, { 60 }, DT::V_WHOLE)->notes().front();
    Note* e4 = spelled(1920, { 64 })->notes().front();
    Glissando* g = glissando(c4, e4, Glissando::Style::CHROMATIC);
    score->createPlayEvents(c4->chord());
    // From 60 to 64 there are four tones of a quarter each; the target pitch is left to the next
    // chord.
    EXPECT_EQ(events(c4), "0@0+250 1@250+250 2@500+250 3@750+250");

    std::vector<int> offsets;
    g->setGlissandoStyle(Glissando::Style::DIATONIC);
    ASSERT_TRUE(glissandoPitchOffsets(g, offsets));
    // C and D, offsets 0 and 2; E at 4 is the target and is left out.
    EXPECT_EQ(offsets, (std::vector<int> { 0, 2 }));
    g->setGlissandoStyle(Glissando::Style::BLACK_KEYS);
    // The vector still holds the previous offsets and has to be replaced, not extended. C is not a
    // black key, so even the start pitch is missing and the list begins with C sharp.
    ASSERT_TRUE(glissandoPitchOffsets(g, offsets));
    EXPECT_EQ(offsets, (std::vector<int> { 1, 3 }));
    // a portamento bends instead
    g->setGlissandoStyle(Glissando::Style::PORTAMENTO);
    EXPECT_FALSE(glissandoPitchOffsets(g, offsets));
    // Creating the events again replaces the four tones from before, and the note is back to a
    // single event for its full length.
    score->createPlayEvents(c4->chord());
    EXPECT_EQ(events(c4), "0@0+1000");

    // white keys from E to F keep only E, held through the note
    SetUp();
    Note* e = spelled(0, { 64 }, DT::V_WHOLE)->notes().front();
    Note* f = spelled(1920, { 65 })->notes().front();
    glissando(e, f, Glissando::Style::WHITE_KEYS);
    score->createPlayEvents(e->chord());
    EXPECT_EQ(events(e), "0@0+1000");

    // a glissando ending on a chord is not rendered here
    SetUp();
    Note* from = spelled(0, { 60 }, DT::V_WHOLE)->notes().front();
    Chord* to = spelled(1920, { 67 });
    Glissando* toChord = glissando(from, to->notes().front(), Glissando::Style::CHROMATIC);
    // The end is moved from the target note to its chord, which takes the glissando out of the
    // first note's rendering.
    toChord->setEndElement(to);
    EXPECT_FALSE(noteHasGlissando(from));
    score->createPlayEvents(from->chord());
    EXPECT_EQ(events(from), "0@0+1000");
}

TEST_F(Ornaments, EaseCurveOnsets)
{
    std::vector<int> times;
    // Four steps give five times, the last being the end itself. Without eases the curve is a
    // straight line and the onsets are evenly spaced.
    EaseInOut().timeList(4, 1000, &times);
    EXPECT_EQ(times, (std::vector<int> { 0, 250, 500, 750, 1000 }));
    // an eased curve moves the onsets, not the ends
    times.clear();
    EaseInOut(0.5, 0.0).timeList(4, 1000, &times);
    ASSERT_EQ(times.size(), 5u);
    EXPECT_EQ(times.front(), 0);
    EXPECT_NE(times[1], 250);
    EXPECT_EQ(times.back(), 1000);
    // tFromY is static: the parameter for a height does not depend on the eases of a particular
    // curve.
    EXPECT_NEAR(EaseInOut::tFromY(0.5), 0.5, 1e-12);

    // the parameter of a point on the curve, whatever the eases
    for (auto [in, out] : { std::pair<double, double> { 0.0, 0.0 }, { 0.5, 0.0 }, { 0.3, 0.6 }, { 1.0, 1.0 },
                            { 0.0, 2.0 / 3.0 } }) {
        // The pairs include no ease, an ease on one side only and the full value on both sides.
        const EaseInOut curve(in, out);
        for (double x : { 0.0, 0.1, 0.25, 0.5, 0.9, 1.0 }) {
            SCOPED_TRACE(std::to_string(in) + " " + std::to_string(out) + " " + std::to_string(x));
            const double t = curve.tFromX(x);
            EXPECT_GE(t, 0.0);
            EXPECT_LE(t, 1.0);
            // The parameter has no simple expected value under an ease, so the test checks that it
            // lies in 0 to 1 and that putting it back into the curve returns x, both ends
            // included.
            EXPECT_NEAR(curve.X(t), x, 1e-9);
        }
    }
}

}  // namespace tst_ornaments
