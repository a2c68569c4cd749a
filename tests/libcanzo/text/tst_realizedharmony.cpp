// Chord symbols realized as notes: intervals, voicings, jazz additions,
// transposition and how long the notes sound.

#include <gtest/gtest.h>

#include "libcanzo/harmonyfixture.h"
#include "model/measure.h"
#include "notes/pitchspelling.h"
#include "text/realizedharmony.h"

namespace tst_realizedharmony {

using namespace Cv;
using V = RealizedHarmony::Voicing;

// Every test here compares bare pitch numbers, where 60 is middle C and each step is a semitone,
// so the expected lists read as a bass note followed by the upper voices.
class RealizedHarmonyTest : public CvTest::HarmonyFixture
{
protected:
    // The pitches in order, from a chord symbol alone or at a tick.
    static std::vector<int> pitches(const RealizedHarmony::PitchMap& notes)
    {
        std::vector<int> l;
        for (const auto& n : notes) {
            l.push_back(n.first);
        }
        return l;
    }

    // Calls generateNotes directly with the voicing and offset given, so nothing stored in the
    // chord symbol has to be set first. With literal left at true the jazz additions stay out.
    std::vector<int> realize(const QString& text, V voicing, bool literal = true, int offset = 0)
    {
        Harmony* h = chord(text);
        return pitches(h->realizedHarmony().generateNotes(h->rootTpc(), h->bassTpc(), literal, voicing, offset));
    }
};

TEST_F(RealizedHarmonyTest, Voicings)
{
    struct Case {
        const char* text;
        V voicing;
        std::vector<int> pitches;
    };
    // Upper tones of C7 are 60, 64, 67 and 70 above the bass 36. Drop 2 lowers the second highest
    // by an octave, 67 to 55. The note counts include the bass: three notes are 36 plus third and
    // seventh, without the fifth. A slash bass replaces the low note, 40 for E.
    const Case cases[] = {
        { "C7", V::CLOSE, { 36, 60, 64, 67, 70 } },
        { "C7", V::AUTO, { 36, 60, 64, 67, 70 } },
        { "C7", V::ROOT_ONLY, { 36 } },
        { "C7", V::DROP_2, { 36, 55, 60, 64, 70 } },
        { "Cm", V::FOUR_NOTE, { 36, 51, 60, 67 } },
        // filled up with the root, then the most important tone again
        { "C7", V::SIX_NOTE, { 36, 52, 55, 60, 64, 70 } },
        { "C7", V::THREE_NOTE, { 36, 64, 70 } },
        { "C/E", V::CLOSE, { 40, 60, 64, 67 } },
        { "Csus4", V::CLOSE, { 36, 60, 65, 67 } },
        { "C5", V::CLOSE, { 36, 60, 67 } },
        // the 6th and 9th whatever the modifiers say
        { "C6/9", V::CLOSE, { 36, 60, 62, 64, 67, 69 } },
        { "C6/9no3", V::CLOSE, { 36, 60, 62, 67, 69 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(realize(c.text, c.voicing), c.pitches);
    }
}

TEST_F(RealizedHarmonyTest, JazzLooksAtTheNextChordSymbol)
{
    Harmony* c7 = chord("C7", Fraction(0, 1));
    // Kept in a variable because its symbol is changed below; the notes of c7 depend on it
    // although c7 itself stays as it is.
    Harmony* next = chord("Fm", Fraction(1, 1));
    auto jazz = [&]() {
        return pitches(c7->realizedHarmony().generateNotes(c7->rootTpc(), c7->bassTpc(), false, V::CLOSE, 0));
    };
    // Db added, G turned into Ab
    EXPECT_EQ(jazz(), (std::vector<int> { 36, 60, 61, 64, 68, 70 }));
    // Before a major chord on the same root the ninth is natural (62) and the fifth stays at 67.
    next->setHarmony("F");
    EXPECT_EQ(jazz(), (std::vector<int> { 36, 60, 62, 64, 67, 70 }));
    next->setHarmony("G");
    EXPECT_EQ(jazz(), (std::vector<int> { 36, 60, 62, 64, 67, 70 }));
}

TEST_F(RealizedHarmonyTest, UpdateAndTransposition)
{
    Harmony* h = chord("C7", Fraction(0, 1));
    RealizedHarmony& r = h->realizedHarmony();
    r.setVoicing(V::CLOSE);
    // The voicing is set before this call because update fills the map that notes() returns.
    r.update(h->rootTpc(), h->bassTpc(), 0);
    EXPECT_EQ(pitches(r.notes()), (std::vector<int> { 36, 60, 64, 67, 70 }));
    // an invalid root keeps the notes
    r.cascadeDirty(true);
    r.update(TPC_INVALID, TPC_INVALID, 0);
    EXPECT_FALSE(r.dirty());
    EXPECT_EQ(pitches(r.notes()), (std::vector<int> { 36, 60, 64, 67, 70 }));

    // a tenor saxophone's offset of -14 stays in the home octaves
    EXPECT_EQ(realize("C7", V::CLOSE, true, -14), (std::vector<int> { 46, 62, 65, 68, 70 }));
    // The bass 36 + 14 = 50 folds down to 38. Above it the root 74 folds to 62 and the seventh 84
    // to 60, so the seventh now comes first.
    EXPECT_EQ(realize("C7", V::CLOSE, true, 14), (std::vector<int> { 38, 60, 62, 66, 69 }));
}

TEST_F(RealizedHarmonyTest, DurationModes)
{
    Harmony* a = chord("C", Fraction(1, 2));
    chord("F", Fraction(5, 4));
    // A segment without a chord symbol between the two, which the default mode has to pass over.
    score->tick2measure(Fraction(1, 1))->getSegment(SegmentType::ChordRest, Fraction(1, 1));
    for (Measure* m = score->firstMeasure(); m; m = m->nextMeasure()) {
        m->computeTicks();
    }
    using D = RealizedHarmony::HDuration;
    const RealizedHarmony& r = a->realizedHarmony();
    // By default the notes last until the next chord symbol: 5/4 - 1/2 = 3/4. The other two modes
    // stop at the bar line, 1/1 - 1/2 = 1/2.
    EXPECT_EQ(r.getActualDuration(960), Fraction(3, 4));
    EXPECT_EQ(r.getActualDuration(960, int(D::STOP_AT_MEASURE_END)), Fraction(1, 2));
    EXPECT_EQ(r.getActualDuration(960, int(D::SEGMENT_DURATION)), Fraction(1, 2));
    // A number that stands for no mode gives a zero length.
    EXPECT_EQ(r.getActualDuration(960, 7), Fraction(0, 1));
}

}  // namespace tst_realizedharmony
