/*
 * Drops elements on chords, rests and chord symbols and checks what the score then holds: the
 * parent, track, placement and position of the dropped element, and what drop() returns. The
 * helper dropOn() wraps a drop in begin() and end(), so a following undo() on the score's stack
 * takes back that drop as one step. Several tests use this to compare the state before the drop,
 * after undo and after redo. The return value varies by kind: the dropped element, an element that
 * was already there, or nullptr, which by itself does not tell success from refusal. The last test
 * counts chord symbols and diagrams through two free functions that read a segment's annotations.
 */
#include <gtest/gtest.h>

#include "marks/articulation.h"
#include "marks/barline.h"
#include "marks/breath.h"
#include "notes/chord.h"
#include "edit/editdata.h"
#include "marks/fermata.h"
#include "marks/fretdiagram.h"
#include "text/harmony.h"
#include "marks/icon.h"
#include "marks/image.h"
#include "text/rehearsalmark.h"
#include "notes/repeatmeasure.h"
#include "notes/rest.h"
#include "libcanzo/restfixture.h"
#include "symbols/symbol.h"
#include "signatures/timesig.h"
#include "undo/undo.h"

namespace tst_chordrestdrop {

using namespace Cv;

class ChordRestDropTest : public CvTest::RestFixture
{
protected:
    // The drop has to run between begin() and end() because the tests undo it afterwards. The
    // EditData lives for this call, so a test looks at the returned element or at the score, not
    // at the drop data.
    Element* dropOn(ChordRest* cr, Element* e)
    {
        EditData ed;
        ed.dropElement = e;
        begin();
        Element* r = cr->drop(ed);
        end();
        return r;
    }

    Icon* icon(int type)
    {
        Icon* i = new Icon(score.get());
        i->setIconType(type);
        return i;
    }
};

// For the beam icons drop() returns nullptr whether or not the mode changed, so the beam mode is
// the real check.
TEST_F(ChordRestDropTest, BeamIconsSetTheBeamModeUndoably)
{
    const std::pair<int, Beam::Mode> cases[] = {
        { 8, Beam::Mode::BEGIN }, { 9, Beam::Mode::MID }, { 10, Beam::Mode::NONE },
        { 11, Beam::Mode::BEGIN32 }, { 12, Beam::Mode::BEGIN64 }, { 13, Beam::Mode::AUTO },
    };
    for (const auto& c : cases) {
        Chord* ch = addChord(Fraction(0, 1), DT::V_EIGHTH);
        // END is the result of none of the cases, so both the change by the drop and the return by
        // undo can be seen.
        ch->setBeamMode(Beam::Mode::END);
        EXPECT_EQ(dropOn(ch, icon(c.first)), nullptr);
        EXPECT_EQ(ch->beamMode(), c.second) << c.first;
        score->undoStack()->undo();
        EXPECT_EQ(ch->beamMode(), Beam::Mode::END);
        // The next round adds a new chord at the same tick and track, so this one has to leave the
        // segment first.
        measure->findSegmentR(SegmentType::ChordRest, Fraction(0, 1))->remove(ch);
        delete ch;
    }
    // another icon changes nothing
    Rest* r = addRest(Fraction(0, 1));
    // The mode stays at NONE, where the rest started. The same rest then takes icon 8, which shows
    // that the icon and not the rest decided.
    EXPECT_EQ(dropOn(r, icon(14)), nullptr);
    EXPECT_EQ(r->beamMode(), Beam::Mode::NONE);
    EXPECT_EQ(dropOn(r, icon(8)), nullptr);
    EXPECT_EQ(r->beamMode(), Beam::Mode::BEGIN);
}

// A breath mark goes after the chord-rest, above in voices 1 and 3 and below in 2 and 4.
TEST_F(ChordRestDropTest, BreathAfterTheChordRest)
{
    // Tracks 0 and 1 are voices 1 and 2 of the first staff, one for each placement.
    for (int track : { 0, 1 }) {
        Rest* r = addRest(Fraction(1, 4), DT::V_QUARTER, track, 1);
        Breath* b = new Breath(score.get());
        // A position other than zero, so that the ipos() check below shows the drop clearing it.
        b->setPos(5.0, 5.0);
        EXPECT_EQ(dropOn(r, b), b);
        Segment* s = static_cast<Segment*>(b->parent());
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->segmentType(), SegmentType::Breath);
        // The rest is a dotted quarter, 1/4 + 1/8 = 3/8, and starts at 1/4, so the breath segment
        // lies at its end, 5/8.
        EXPECT_EQ(s->tick(), Fraction(1, 4) + Fraction(3, 8));
        EXPECT_EQ(b->track(), track);
        EXPECT_EQ(b->ipos(), QPointF());
        EXPECT_EQ(b->placement(), track ? Placement::BELOW : Placement::ABOVE);
        score->undoStack()->undo();
    }
}

// The three drops build on each other: f1 stays on the segment through the second drop and is the
// one that f3 replaces in the third.
TEST_F(ChordRestDropTest, FermataOfTheSameKindIsKeptOnce)
{
    Chord* c = addChord(Fraction(0, 1));
    Fermata* f1 = new Fermata(score.get());
    f1->setSymId(SymId::fermataAbove);
    EXPECT_EQ(dropOn(c, f1), f1);
    Segment* s = c->segment();
    ASSERT_EQ(s->annotations().size(), 1u);

    Fermata* f2 = new Fermata(score.get());
    f2->setSymId(SymId::fermataAbove);
    // The result is the fermata already there, not the one dropped. A caller must go on with the
    // returned pointer.
    EXPECT_EQ(dropOn(c, f2), f1);
    EXPECT_EQ(s->annotations().size(), 1u);

    // another kind replaces it, in its placement
    f1->setPlacement(Placement::BELOW);
    // The symbol differs from f1's, so this is a replacement. f3 is given no placement of its own
    // here, and BELOW comes from f1.
    Fermata* f3 = new Fermata(score.get());
    f3->setSymId(SymId::fermataShortAbove);
    EXPECT_EQ(dropOn(c, f3), f3);
    ASSERT_EQ(s->annotations().size(), 1u);
    EXPECT_EQ(s->annotations().front(), f3);
    EXPECT_EQ(f3->placement(), Placement::BELOW);
    EXPECT_EQ(f3->track(), 0);
}

// The parent depends on the target: a chord passes the symbol on to its segment, while a rest
// keeps it in its own el() list. Undo and redo must therefore change that list too.
TEST_F(ChordRestDropTest, SymbolsAndImages)
{
    // on a chord: the segment, a symbol on the chord's track
    Chord* c = addChord(Fraction(0, 1), DT::V_QUARTER, 1);
    Symbol* s = new Symbol(score.get());
    EXPECT_EQ(dropOn(c, s), s);
    EXPECT_EQ(s->parent(), c->segment());
    EXPECT_EQ(s->track(), 1);

    // on a rest: the rest keeps them
    Rest* r = addRest(Fraction(1, 4), DT::V_QUARTER, 2);
    Symbol* rs = new Symbol(score.get());
    EXPECT_EQ(dropOn(r, rs), rs);
    EXPECT_EQ(rs->parent(), r);
    EXPECT_EQ(r->el(), (std::vector<Element*> { rs }));
    score->undoStack()->undo();
    EXPECT_TRUE(r->el().empty());
    score->undoStack()->redo();
    EXPECT_EQ(r->el(), (std::vector<Element*> { rs }));
}

TEST_F(ChordRestDropTest, BarLineInsideTheMeasureMakesABarLineSegment)
{
    // The rest is in the second voice, on track 1, yet the bar line is looked up at element 0 of
    // the new segment, the first track of the staff.
    Rest* r = addRest(Fraction(1, 2), DT::V_HALF, 1);
    BarLine* bl = new BarLine(score.get());
    // Marked as generated before the drop, so that the check below shows the score's bar line not
    // keeping the mark.
    bl->setGenerated(true);
    // The drop returns nullptr although it makes a bar line, so the result has to be found through
    // the measure.
    EXPECT_EQ(dropOn(r, bl), nullptr);
    Segment* s = measure->findSegmentR(SegmentType::BarLine, Fraction(1, 2));
    ASSERT_NE(s, nullptr);
    Element* e = s->element(0);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->type(), ElementType::BAR_LINE);
    EXPECT_FALSE(e->generated());
    EXPECT_EQ(e->parent(), s);
}

TEST_F(ChordRestDropTest, TimeSigOutsideASystemIsRefused)
{
    Rest* r = addRest(Fraction(0, 1));
    EXPECT_EQ(dropOn(r, new TimeSig(score.get())), nullptr);
}

// acceptDrop() is asked without begin() and end(), since it gives an answer and makes no change to
// undo. The lambda keeps ownership and deletes each element after the question.
TEST_F(ChordRestDropTest, RestAcceptsItsDrops)
{
    Rest* r = addRest(Fraction(0, 1), DT::V_QUARTER);
    auto accepts = [&](Element* e) {
        EditData ed;
        ed.dropElement = e;
        const bool a = r->acceptDrop(ed);
        delete e;
        return a;
    };
    EXPECT_TRUE(accepts(new Symbol(score.get())));
    EXPECT_TRUE(accepts(new Breath(score.get())));
    EXPECT_TRUE(accepts(new Chord(score.get())));
    // The accepted icon types run from 8 to 13. Both ends are tried, and then 7 and 14 just
    // outside them.
    EXPECT_TRUE(accepts(icon(8)));
    EXPECT_TRUE(accepts(icon(13)));
    EXPECT_FALSE(accepts(icon(7)));
    EXPECT_FALSE(accepts(icon(14)));
    EXPECT_FALSE(accepts(new Articulation(score.get())));
    // a measure-repeat sign only on a measure rest
    EXPECT_FALSE(accepts(new RepeatMeasure(score.get())));
    // The same rest now answers differently, so the duration type decides and not the element's
    // class alone.
    r->setDurationType(TDuration(DT::V_MEASURE));
    EXPECT_TRUE(accepts(new RepeatMeasure(score.get())));
}

// The rest neither returns the articulation nor lists it in el().
TEST_F(ChordRestDropTest, RestDropsArticulations)
{
    Rest* r = addRest(Fraction(0, 1));
    EXPECT_EQ(dropOn(r, new Articulation(score.get())), nullptr);
    EXPECT_TRUE(r->el().empty());
}

TEST_F(ChordRestDropTest, RehearsalMarkFromAPaletteGetsItsText)
{
    Chord* c = addChord(Fraction(1, 4), DT::V_QUARTER, 3);
    RehearsalMark* m = new RehearsalMark(score.get());
    // Track -1 is no valid track. The drop has to set one, and it is 0 here although the chord is
    // on track 3.
    m->setTrack(-1);
    EXPECT_EQ(dropOn(c, m), m);
    EXPECT_EQ(m->parent(), c->segment());
    EXPECT_EQ(m->track(), 0);
    EXPECT_EQ(m->xmlText(), score->createRehearsalMarkText(m));
    // Without this check the comparison above would also pass if both texts were empty.
    EXPECT_FALSE(m->xmlText().isEmpty());
}

// The chord symbols a beat shows on track 0: those standing alone and the
// one of a diagram, in that order.
QStringList shownSymbols(Segment* seg)
{
    // Two passes keep the order fixed, standalone symbols first, wherever the diagram stands among
    // the annotations. A diagram without a harmony adds no name.
    QStringList names;
    for (Element* e : seg->annotations()) {
        if (e->track() == 0 && e->type() == ElementType::HARMONY) {
            names << static_cast<Harmony*>(e)->harmonyName();
        }
    }
    for (Element* e : seg->annotations()) {
        if (e->track() == 0 && e->type() == ElementType::FRET_DIAGRAM) {
            if (Harmony* h = static_cast<FretDiagram*>(e)->harmony()) {
                names << h->harmonyName();
            }
        }
    }
    return names;
}

int diagrams(Segment* seg)
{
    // Counts diagrams on all tracks, unlike shownSymbols(), which looks at track 0.
    int n = 0;
    for (Element* e : seg->annotations()) {
        n += e->type() == ElementType::FRET_DIAGRAM ? 1 : 0;
    }
    return n;
}

// A diagram dropped on a beat that has a chord symbol, on the chord or on
// the symbol: the beat shows one symbol, the diagram's own, or the beat's
// own in a diagram that has none; one undo gives the beat back.
TEST_F(ChordRestDropTest, FretDiagramOnABeatWithAChordSymbolShowsOneSymbol)
{
    const struct {
        const char* name;
        const char* diagram;  // the diagram's own symbol, or none
        bool onSymbol;
        const char* shown;
    } cases[] = {
        { "named diagram on the chord", "C", false, "C" },
        { "blank diagram on the chord", "", false, "Am" },
        { "named diagram on the symbol", "G7", true, "G7" },
        { "blank diagram on the symbol", "", true, "Am" },
    };
    // Each case gets its own quarter, from 0/4 to 3/4, so nothing left from one case can show up
    // in the next.
    int beat = 0;
    for (const auto& c : cases) {
        Chord* ch = addNoteOnLine(Fraction(beat++, 4), 4, 0);
        Segment* seg = ch->segment();
        Harmony* symbol = new Harmony(score.get());
        symbol->setHarmony("Am");
        symbol->setTrack(0);
        // Added directly, before begin(), so the undo below takes back the drop and leaves this
        // symbol on the beat.
        seg->add(symbol);
        ASSERT_EQ(shownSymbols(seg), QStringList({ "Am" })) << c.name;
        auto fd = new FretDiagram(score.get());
        if (*c.diagram) {
            fd->setHarmony(c.diagram);
        }
        EditData ed;
        ed.dropElement = fd;
        begin();
        // Both targets must lead to the same result. The checks afterwards go through seg and not
        // through symbol, which the drop may have taken off the beat.
        Element* dropped = c.onSymbol ? symbol->drop(ed) : ch->drop(ed);
        end();
        EXPECT_EQ(dropped, fd) << c.name;
        EXPECT_EQ(fd->parent(), seg) << c.name;
        EXPECT_EQ(diagrams(seg), 1) << c.name;
        // For "G7" on a beat with "Am" the list must be exactly G7: a leftover Am would make it
        // two names long.
        EXPECT_EQ(shownSymbols(seg), QStringList({ c.shown })) << c.name;

        score->undoStack()->undo();
        EXPECT_EQ(diagrams(seg), 0) << c.name;
        EXPECT_EQ(shownSymbols(seg), QStringList({ "Am" })) << c.name;
        score->undoStack()->redo();
        EXPECT_EQ(shownSymbols(seg), QStringList({ c.shown })) << c.name;
    }
}

}  // namespace tst_chordrestdrop
