/*
 * Checks the geometry that layout gives a chord: stem direction, length and place, hook, room to
 * the left and right, ledger lines and shape. Tests put notes on given staff positions, run just
 * the layout steps they need and compare with values worked out from the style and the spatium.
 * Positions count half spaces downward from the top line, so 0 is the top line, 4 the middle and 8
 * the bottom; y grows downward and a stem pointing up has a negative default length. The steps
 * build on one another: computeUp() settles the direction, layoutStem1() makes the stem for it,
 * layout() measures the room and ledger lines, and layoutStem() hangs the hook on the finished
 * stem.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "marks/arpeggio.h"
#include "notes/beam.h"
#include "core/canzo.h"
#include "notes/chord.h"
#include "libcanzo/chordfixture.h"
#include "spanners/glissando.h"
#include "notes/hook.h"
#include "notes/ledgerline.h"
#include "notes/note.h"
#include "model/score.h"
#include "model/segment.h"
#include "layout/shape.h"
#include "model/staff.h"
#include "style/stafftype.h"
#include "notes/stem.h"
#include "notes/stemslash.h"
#include "spanners/tie.h"
#include "notes/tremolo.h"

namespace tst_chordlayout {

using namespace Cv;

using DT = TDuration::DurationType;

// One 4/4 measure on one five-line staff; notes are placed where the chord
// stacking would put them: x 0, y from the line.
class ChordLayoutTest : public CvTest::OneMeasureFixture
{
protected:
    void SetUp() override
    {
        // The base fixture has to run first, because it provides the score that the next lines
        // use.
        OneMeasureFixture::SetUp();
        sp = score->spatium();
        score->spatiumChanged(sp, sp);   // the score's note-head width
    }

    Chord* chordOn(std::initializer_list<int> lines, DT d = DT::V_QUARTER, const Fraction& tick = Fraction(0, 1),
                   int track = 0)
    {
        // The tick and track must be free. Tests that need two chords at once use another tick, or
        // track 1 for a second voice.
        Chord* c = addChord(tick, d, track);
        for (int l : lines) {
            addNote(c, l);
        }
        return c;
    }

    Chord* addGrace(Chord* main, NoteType t, int line)
    {
        Chord* g = new Chord(score.get());
        g->setNoteType(t);
        g->setDurationType(DT::V_EIGHTH);
        g->setTicks(Fraction(1, 8));
        // Taken before the add, so the number of grace chords already there is the new index: 0
        // for the first, 1 for the second.
        g->setGraceIndex(int(main->graceNotes().size()));
        main->add(g);
        addNote(g, line);
        return g;
    }

    // Stem direction and stem as the layout engine makes them.
    void stems(Chord* c)
    {
        // The direction has to be settled first, since it decides on which side of the head the
        // stem is placed.
        c->computeUp();
        c->layoutStem1();
    }

    static std::vector<LedgerLine*> ledgerLines(const Chord* c)
    {
        // The ledger lines hang together as a linked list. Sorting them by y from top to bottom
        // lets tests compare by index without relying on the order of the list.
        std::vector<LedgerLine*> v;
        for (LedgerLine* l = c->ledgerLines(); l; l = l->next()) {
            v.push_back(l);
        }
        std::sort(v.begin(), v.end(), [](const LedgerLine* a, const LedgerLine* b) { return a->y() < b->y(); });
        return v;
    }

    // Gives the value in spaces, so callers multiply by sp. Distances fetched with styleP are used
    // as they are.
    double styleSp(Sid id) const { return score->styleV(id).value<Spatium>().val(); }

    double sp = 0.0;
};

// ---------------------------------------------------------------------------
// stem direction
// ---------------------------------------------------------------------------

TEST_F(ChordLayoutTest, StemDirectionByTheNotesAroundTheMiddleLine)
{
    struct Case {
        std::vector<int> lines;
        bool up;
    };
    const Case cases[] = {
        { { 4 }, false },          // on the middle line: down
        { { 5 }, true },
        { { 3 }, false },
        { { 1, 6 }, false },       // the top note is farther from the middle
        { { 2, 7 }, true },        // the bottom note is farther
        { { 2, 6 }, false },       // equally far, one note each side: the sum is 0
        { { 2, 5, 6 }, true },     // equally far, two below the middle
        { { 2, 3, 6 }, false },    // equally far, two above
        { { 2, 4, 6 }, false },    // a note on the middle counts as above
    };
    for (const Case& cs : cases) {
        Chord* c = addChord(Fraction(0, 1));
        for (int l : cs.lines) {
            addNote(c, l);
        }
        c->computeUp();
        EXPECT_EQ(c->up(), cs.up) << "lines " << cs.lines.front() << ".." << cs.lines.back();
        // Each case uses the same tick, so the chord is taken out of its segment before it is
        // deleted.
        measure->first(SegmentType::ChordRest)->remove(c);
        delete c;
    }
}

TEST_F(ChordLayoutTest, StemDirectionRulesBeforeTheNotes)
{
    // the user's direction wins over the notes
    Chord* c = chordOn({ 8 });
    c->setStemDirection(Direction::DOWN);
    c->computeUp();
    EXPECT_FALSE(c->up());

    // a chord moved to the staff below points up
    Chord* moved = chordOn({ 2 }, DT::V_QUARTER, Fraction(1, 4));
    moved->setStaffMove(1);
    moved->computeUp();
    EXPECT_TRUE(moved->up());

    // a grace chord points up
    Chord* g = addGrace(chordOn({ 4 }, DT::V_QUARTER, Fraction(2, 4)), NoteType::ACCIACCATURA, 0);
    g->computeUp();
    EXPECT_TRUE(g->up());

    // without parent: up exactly when the top note is below the middle line
    Chord free(score.get());
    Note* n = new Note(score.get());
    n->setLine(5);
    free.add(n);
    free.computeUp();
    EXPECT_TRUE(free.up());
    n->setLine(4);
    free.computeUp();
    EXPECT_FALSE(free.up());
}

TEST_F(ChordLayoutTest, VoicesDecideTheStemOverTheNotes)
{
    Chord* upper = chordOn({ 0 });
    Chord* lower = chordOn({ 8 }, DT::V_QUARTER, Fraction(0, 1), 1);
    Chord* grace = addGrace(lower, NoteType::APPOGGIATURA, 0);
    upper->computeUp();
    lower->computeUp();
    grace->computeUp();
    EXPECT_TRUE(upper->up());
    EXPECT_FALSE(lower->up());
    // With two voices a grace chord follows its voice, although in a single voice it points up.
    EXPECT_FALSE(grace->up());
}

// ---------------------------------------------------------------------------
// stem length
// ---------------------------------------------------------------------------

TEST_F(ChordLayoutTest, DefaultStemLengths)
{
    struct Case {
        const char* what;
        int line;
        bool up;
        DT type;
        int dots;
        bool small;
        double spaces;   // signed: negative up
    };
    // In spaces the staff runs from y 0 to 4, and a quarter of what sticks out is cut off.
    // "shortened up": the note is at y 1, a stem of 3.5 ends at -2.5, so 0.625 is cut and 2.875
    // remain. The eighth on the same line would get 2.875 too, but its minimum of 3 wins.
    // "shortened down": from y 2 to 5.5 is 1.5 outside, which leaves 3.125. "far above": the note
    // is at y -3 and the middle line at 2, hence 5.
    const Case cases[] = {
        { "normal up", 8, true, DT::V_QUARTER, 0, false, -3.5 },
        { "normal down", 0, false, DT::V_QUARTER, 0, false, 3.5 },
        { "small", 8, true, DT::V_QUARTER, 0, true, -2.5 },
        // end inside the staff beyond the middle: no shortening up
        { "shortened up", 2, true, DT::V_QUARTER, 0, false, -(3.5 - 2.5 * 0.25) },
        // the eighth's hook needs at least 3 spaces beyond the note
        { "hook minimum up", 2, true, DT::V_EIGHTH, 0, false, -3.0 },
        // down stem ending 1.5 below the bottom line: a quarter of it is cut
        { "shortened down", 4, false, DT::V_QUARTER, 0, false, 3.5 - 1.5 * 0.25 },
        { "hook minimum down", 4, false, DT::V_EIGHTH, 0, false, 3.5 },
        // two hooks: never shortened
        { "two hooks", 2, true, DT::V_16TH, 0, false, -3.5 },
        // a dotted eighth on a line: half a space more, not shortened
        { "dotted on a line", 8, true, DT::V_EIGHTH, 1, false, -4.0 },
        { "dotted in a space", 7, true, DT::V_EIGHTH, 1, false, -3.5 },
        { "dotted quarter on a line", 8, true, DT::V_QUARTER, 1, false, -3.5 },
        // far outside the staff the stem reaches the middle line
        { "far above", -6, false, DT::V_QUARTER, 0, false, 5.0 },
        { "far below", 14, true, DT::V_QUARTER, 0, false, -5.0 },
    };
    Fraction tick(0, 1);
    for (const Case& cs : cases) {
        Chord* c = addChord(Fraction(0, 1), cs.type);
        TDuration d(cs.type);
        d.setDots(cs.dots);
        // The dots are set through a full duration, because addChord takes only the bare type.
        c->setDurationType(d);
        c->setSmall(cs.small);
        addNote(c, cs.line);
        // The direction is forced, as several rows want the stem on the side that the note's
        // position would not choose.
        c->setStemDirection(cs.up ? Direction::UP : Direction::DOWN);
        c->computeUp();
        EXPECT_NEAR(c->defaultStemLength(), cs.spaces * sp, 1e-9) << cs.what;
        measure->first(SegmentType::ChordRest)->remove(c);
        delete c;
    }
}

TEST_F(ChordLayoutTest, NoShorteningWhenSwitchedOffOrWithTremolo)
{
    Chord* c = chordOn({ 2 });
    c->setStemDirection(Direction::UP);
    c->computeUp();
    // The 2.5 spaces above the staff lose a quarter, 0.625, so 3.5 becomes 2.875.
    EXPECT_NEAR(c->defaultStemLength(), -2.875 * sp, 1e-9);

    score->style().set(Sid::shortenStem, false);
    EXPECT_NEAR(c->defaultStemLength(), -3.5 * sp, 1e-9);
    // Switched on again, so that the tremolo alone has to account for the full length below.
    score->style().set(Sid::shortenStem, true);

    Tremolo* t = new Tremolo(score.get());
    t->setTremoloType(TremoloType::R8);
    c->add(t);
    EXPECT_NEAR(c->defaultStemLength(), -3.5 * sp, 1e-9);
}

TEST_F(ChordLayoutTest, GraceStemLengthScalesTheNormalLength)
{
    Chord* main = chordOn({ 4 });
    Chord* g = addGrace(main, NoteType::APPOGGIATURA, 6);
    addNote(g, 2);
    // Set by hand, because computeUp() would turn this grace chord upward and the second half
    // needs it downward.
    g->setUp(true);
    const double gm = score->styleD(Sid::graceNoteMag);
    EXPECT_NEAR(g->defaultStemLength(), -(2.0 + 3.5 * gm) * sp, 1e-9);
    g->setUp(false);
    EXPECT_NEAR(g->defaultStemLength(), (2.0 + 3.5 * gm) * sp, 1e-9);
}

TEST_F(ChordLayoutTest, OneChordTremoloOnAnUnbeamedEighthReservesFourBeamDistances)
{
    Chord* c = chordOn({ 8 }, DT::V_EIGHTH);
    c->setStemDirection(Direction::UP);
    c->computeUp();
    Tremolo* t = new Tremolo(score.get());
    t->setTremoloType(TremoloType::R16);
    c->add(t);
    // the stem must reach from the note (y 4 spaces) to the strokes, which
    // stand 5.6 half spaces above the note, plus the hook's four stroke widths
    const double sw = styleSp(Sid::tremoloStrokeWidth);
    const double len = c->minAbsStemLength();   // places the strokes
    // The strokes stand at y 1.2 spaces, from (8 - 5.6) / 2, and the note at 4. That makes 2.8
    // spaces between them, plus four stroke widths for the hook.
    EXPECT_NEAR(len, 4.0 * sp - t->y() + 4 * sw * sp, 1e-9);
    EXPECT_NEAR(t->y(), (8 - 5.6) * 0.5 * sp, 1e-9);
    // The default length takes up this minimum and gives it the sign for a stem pointing up.
    EXPECT_NEAR(c->defaultStemLength(), -(4.0 * sp - t->y() + 4 * sw * sp), 1e-9);
}

TEST_F(ChordLayoutTest, TwoChordTremoloNeedsLengthOnlyForEqualStems)
{
    Chord* c1 = chordOn({ 4 }, DT::V_HALF);
    Chord* c2 = chordOn({ 4 }, DT::V_HALF, Fraction(2, 4));
    Tremolo* t = new Tremolo(score.get());
    t->setTremoloType(TremoloType::C8);
    t->setChords(c1, c2);
    // The tremolo must know both chords before the length is asked for, because the result depends
    // on the directions of the two stems.
    c1->add(t);
    c1->setUp(true);
    c2->setUp(false);
    // With one stem up and one down the tremolo asks for no minimum length, so the result is
    // exactly 0.
    EXPECT_DOUBLE_EQ(c1->minAbsStemLength(), 0.0);
    c2->setUp(true);
    const double td = styleSp(Sid::tremoloDistance);
    const int k = c1->durationType().hooks();
    const double sw = styleSp(Sid::tremoloStrokeWidth);
    // With both stems up, the stem has to hold the tremolo's own height, one stroke width for each
    // hook of the chord and twice the tremolo distance.
    EXPECT_NEAR(c1->minAbsStemLength(), t->minHeight() * sp + k * sw * sp + 2 * td * sp, 1e-9);
}

// ---------------------------------------------------------------------------
// stem creation, stem slash and hook
// ---------------------------------------------------------------------------

TEST_F(ChordLayoutTest, LayoutStem1MakesAGeneratedStemOnTheHeadSide)
{
    Chord* c = chordOn({ 8 });
    stems(c);
    ASSERT_NE(c->stem(), nullptr);
    EXPECT_TRUE(c->stem()->generated());
    EXPECT_TRUE(c->up());
    // Half the stem's width. The stem is moved inward by this much on either side, which keeps its
    // outer edge flush with the edge of the head.
    const double w = 0.5 * c->stem()->lineWidth() * c->mag();
    EXPECT_NEAR(c->stem()->ipos().x(), score->noteHeadWidth() - w, 1e-9);
    // len() is a plain length and positive, while defaultStemLength() carries the direction in its
    // sign.
    EXPECT_NEAR(c->stem()->len(), 3.5 * sp, 1e-9);

    c->setStemDirection(Direction::DOWN);
    stems(c);
    EXPECT_NEAR(c->stem()->ipos().x(), w, 1e-9);

    // a whole note has none
    c->setDurationType(DT::V_WHOLE);
    // The same call that makes a stem also takes an existing one away when the duration has none.
    stems(c);
    EXPECT_EQ(c->stem(), nullptr);
}

// The note-head width of a grace chord carries the grace factor once: the
// stem of an acciaccatura stands at the right edge of its small head.
TEST_F(ChordLayoutTest, AcciaccaturaStemStandsAtItsHeadsEdge)
{
    Chord* main = chordOn({ 4 });
    Chord* g = addGrace(main, NoteType::ACCIACCATURA, 6);
    g->setUp(true);
    g->layoutStem1();
    ASSERT_NE(g->stem(), nullptr);
    const Note* n = g->notes().front();
    // The tolerance is wider here, because the stem's place and the head's own width need not come
    // from the same measurement.
    EXPECT_NEAR(g->stemPosX(), n->headWidth(), 0.01 * sp);
    // mag() already contains the grace factor; applying it again would put the stem inside the
    // head.
    EXPECT_NEAR(g->noteHeadWidth(), score->noteHeadWidth() * g->mag(), 1e-9);
    ASSERT_NE(g->stemSlash(), nullptr);

    // an appoggiatura has no slash
    g->setNoteType(NoteType::APPOGGIATURA);
    // Running the step again drops the slash that was made for the earlier note type.
    g->layoutStem1();
    EXPECT_EQ(g->stemSlash(), nullptr);
}

TEST_F(ChordLayoutTest, BeamedAcciaccaturaKeepsItsSlashOnlyOnTheFirstChord)
{
    Chord* main = chordOn({ 4 });
    Chord* g1 = addGrace(main, NoteType::ACCIACCATURA, 6);
    Chord* g2 = addGrace(main, NoteType::ACCIACCATURA, 5);
    Beam beam(score.get());
    // The chords join the beam before their stems are laid out, since being first in the beam is
    // what decides about the slash.
    beam.add(g1);
    beam.add(g2);
    g1->layoutStem1();
    g2->layoutStem1();
    EXPECT_NE(g1->stemSlash(), nullptr);
    EXPECT_EQ(g2->stemSlash(), nullptr);
    // The beam is a local object, so the chords are released before it goes out of scope.
    beam.clear();
}

TEST_F(ChordLayoutTest, HookPassMakesAndRemovesHooks)
{
    Chord* c = chordOn({ 8 }, DT::V_16TH);
    stems(c);
    // The hook hangs on the stem, so this step comes after stems().
    c->layoutStem();
    ASSERT_NE(c->hook(), nullptr);
    // The number is the count of hooks, 2 for a sixteenth, and its sign is the direction: the same
    // chord gives -2 below once its stem points down.
    EXPECT_EQ(c->hook()->hookType(), 2);
    EXPECT_TRUE(c->hook()->generated());
    const QPointF p = c->stem()->hookPos();
    // Moved back by the stem's width, so that the hook starts at the stem's far edge and overlaps
    // the stem without a gap.
    EXPECT_NEAR(c->hook()->ipos().x(), p.x() - c->stem()->width(), 1e-9);
    EXPECT_NEAR(c->hook()->ipos().y(), p.y(), 1e-9);

    c->setStemDirection(Direction::DOWN);
    stems(c);
    c->layoutStem();
    EXPECT_EQ(c->hook()->hookType(), -2);

    // a beamed chord is left to its beam
    Beam beam(score.get());
    beam.add(c);
    // A quarter needs no hook, yet the old one stays as long as the chord is beamed. Only after
    // the beam is cleared does the same call remove it.
    c->setDurationType(DT::V_QUARTER);
    c->layoutStem();
    EXPECT_NE(c->hook(), nullptr);
    beam.clear();
    c->layoutStem();
    EXPECT_EQ(c->hook(), nullptr);
}

TEST_F(ChordLayoutTest, StemPositions)
{
    Chord* c = chordOn({ 4, 8 });
    c->setUp(true);
    const QPointF page = c->pagePos();
    const Note* down = c->downNote();
    const Note* top = c->upNote();
    // up: the stem leaves the bottom note on the right
    EXPECT_NEAR(c->stemPos().x(), page.x() + c->noteHeadWidth(), 1e-9);
    EXPECT_NEAR(c->stemPos().y(), page.y() + down->y(), 1e-9);
    // stemPos() is the end at the note where the stem starts, stemPosBeam() the note at the
    // opposite end of the chord. For a stem down the two notes change places.
    EXPECT_NEAR(c->stemPosBeam().y(), page.y() + top->y(), 1e-9);
    c->setUp(false);
    EXPECT_NEAR(c->stemPos().x(), page.x(), 1e-9);
    EXPECT_NEAR(c->stemPos().y(), page.y() + top->y(), 1e-9);
    EXPECT_NEAR(c->stemPosBeam().y(), page.y() + down->y(), 1e-9);
    EXPECT_DOUBLE_EQ(c->stemPosX(), 0.0);

    Chord free(score.get());
    // The dot position is kept in the segment. A chord without a parent has none to ask and
    // answers with this fixed value.
    EXPECT_DOUBLE_EQ(free.dotPosX(), -1000.0);
}

TEST_F(ChordLayoutTest, HookAdjustmentByFont)
{
    EXPECT_DOUBLE_EQ(hookAdjustment("Emmentaler", 2, true, false), 0.0);
    EXPECT_DOUBLE_EQ(hookAdjustment("Emmentaler", 4, true, false), 2.0);
    EXPECT_DOUBLE_EQ(hookAdjustment("Emmentaler", 3, false, true), 0.75);
    EXPECT_DOUBLE_EQ(hookAdjustment("Emmentaler", 5, false, false), 2.25);
    EXPECT_DOUBLE_EQ(hookAdjustment("Gonville", 2, false, false), 0.75);
    EXPECT_DOUBLE_EQ(hookAdjustment("Gonville", 4, true, false), 1.5);
    EXPECT_DOUBLE_EQ(hookAdjustment("CantoJazz", 4, false, true), 1.5);
    EXPECT_DOUBLE_EQ(hookAdjustment("Petaluma", 4, false, true), 1.0);
    EXPECT_DOUBLE_EQ(hookAdjustment("emmentaler", 4, true, false), 1.5);   // names are case-sensitive
    // with the fallback font many flags come from the default row
    const bool fallback = Canzo::useFallbackFont;
    // The flag is global, so its value is saved above and put back at the end. Both settings are
    // tested whatever it was before: for six hooks "Emmentaler" gives 3.0 with the fallback font
    // and 4.0 without.
    Canzo::useFallbackFont = true;
    EXPECT_DOUBLE_EQ(hookAdjustment("Emmentaler", 6, true, false), 3.0);
    EXPECT_DOUBLE_EQ(hookAdjustment("CantoJazz", 6, true, false), 4.0);
    Canzo::useFallbackFont = false;
    EXPECT_DOUBLE_EQ(hookAdjustment("Emmentaler", 6, true, false), 4.0);
    Canzo::useFallbackFont = fallback;
}

// ---------------------------------------------------------------------------
// room left and right
// ---------------------------------------------------------------------------

TEST_F(ChordLayoutTest, PlainChordRoomIsItsHead)
{
    Chord* c = chordOn({ 4 });
    stems(c);
    // For a chord in a measure, layout() takes the notes where they stand and only measures them,
    // which is why the next step can move a head by hand.
    c->layout();
    const Note* n = c->notes().front();
    EXPECT_DOUBLE_EQ(c->leftSpace(), 0.0);
    EXPECT_NEAR(c->rightSpace(), n->headWidth(), 1e-9);

    // a head left of the stem
    c->notes().front()->setPos(-10.0, n->ipos().y());
    c->layout();
    // Room is measured from the chord's origin. The head now runs from -10 to its width less 10,
    // so the two rooms still add up to one head width.
    EXPECT_NEAR(c->leftSpace(), 10.0, 1e-9);
    EXPECT_NEAR(c->rightSpace(), n->headWidth() - 10.0, 1e-9);
}

TEST_F(ChordLayoutTest, DotsReachToTheLastDot)
{
    Chord* c = chordOn({ 4 });
    TDuration d(DT::V_QUARTER);
    d.setDots(2);
    c->setDurationType(d);
    // The dots' start is set far to the right of the head, so that the dots and not the head
    // decide the right room.
    measure->first(SegmentType::ChordRest)->setDotPosX(0, 40.0);
    stems(c);
    c->layout();
    const double m = staff->mag(Fraction(0, 1));
    // Two dots: from 40 comes the distance to the first dot, then the distance from the first to
    // the second, then the width of the last dot itself.
    const double expected = 40.0 + score->styleP(Sid::dotNoteDistance) * m + score->styleP(Sid::dotDotDistance) * m
                            + c->symWidth(SymId::augmentationDot);
    EXPECT_NEAR(c->rightSpace(), expected, 1e-9);
}

TEST_F(ChordLayoutTest, TieFromThePreviousChordNeedsRoom)
{
    Chord* c1 = chordOn({ 4 });
    Chord* c2 = chordOn({ 4 }, DT::V_QUARTER, Fraction(1, 4));
    Note* n1 = c1->notes().front();
    Note* n2 = c2->notes().front();
    Tie* tie = new Tie(score.get());
    // A tie needs three links: it is added to its start note, told its end note, and entered as
    // the back tie of that note, which is where the later chord finds it.
    n1->add(tie);
    tie->setEndNote(n2);
    n2->setTieBack(tie);
    n1->layout();
    n2->layout();
    c2->layout();
    // no stems: 0.35 of a head width on each side of the tie
    const double room = score->styleP(Sid::MinTieLength) - 0.35 * n1->headWidth() - 0.35 * n2->headWidth();
    // If the heads alone gave the tie enough length, the expected room would be negative and the
    // comparison below would prove nothing.
    ASSERT_GT(room, 0.0);
    EXPECT_NEAR(c2->leftSpace(), room, 1e-9);

    // a tie from a chord that is not the one just before needs nothing
    n2->setTieBack(nullptr);
    // The new end note is two quarters after the start, with c2 in between, so there is enough
    // space for the tie without extra room.
    Chord* c3 = chordOn({ 4 }, DT::V_QUARTER, Fraction(2, 4));
    Note* n3 = c3->notes().front();
    tie->setEndNote(n3);
    n3->setTieBack(tie);
    c3->layout();
    EXPECT_DOUBLE_EQ(c3->leftSpace(), 0.0);
    n3->setTieBack(nullptr);
}

TEST_F(ChordLayoutTest, ArpeggioRoomOnlyWhenVisible)
{
    Chord* c = chordOn({ 2, 6 });
    Arpeggio* a = new Arpeggio(score.get());
    c->add(a);
    stems(c);
    c->layout();
    const double d = score->styleP(Sid::ArpeggioNoteDistance) * staff->mag(Fraction(0, 1));
    EXPECT_NEAR(c->leftSpace(), a->width() + d, 1e-9);
    EXPECT_NEAR(a->ipos().x(), -(a->width() + d), 1e-9);
    const Note* top = c->upNote();
    // The arpeggio begins at the upper edge of the top note's head, half a head height above the
    // note's position.
    EXPECT_NEAR(a->ipos().y(), top->y() - 0.5 * top->headHeight(), 1e-9);

    a->setVisible(false);
    c->layout();
    EXPECT_DOUBLE_EQ(c->leftSpace(), 0.0);
    // Hiding the arpeggio takes away its room but not its place: it is still positioned to the
    // left of the chord.
    EXPECT_NEAR(a->ipos().x(), -(a->width() + d), 1e-9);
}

TEST_F(ChordLayoutTest, GlissandoEndNeedsRoomOnlyAfterTheMeasureStart)
{
    Chord* first = chordOn({ 4 });
    Chord* later = chordOn({ 4 }, DT::V_QUARTER, Fraction(1, 4));
    Glissando g1(score.get());
    Glissando g2(score.get());
    first->notes().front()->addSpannerBack(&g1);
    later->notes().front()->addSpannerBack(&g2);
    // The glissandos are attached by hand, so the flag that tells the chord to look for them is
    // set by hand too.
    first->setEndsGlissando(true);
    later->setEndsGlissando(true);
    first->layout();
    later->layout();
    EXPECT_DOUBLE_EQ(first->leftSpace(), 0.0);
    // Half a space of distance plus the smallest tie length. The first chord has the same kind of
    // glissando but starts the measure and gets nothing.
    EXPECT_NEAR(later->leftSpace(), 0.5 * sp + score->styleP(Sid::MinTieLength), 1e-9);
    // The glissandos are local objects and go before the score does, so the notes must let go of
    // them here.
    first->notes().front()->removeSpannerBack(&g1);
    later->notes().front()->removeSpannerBack(&g2);
}

TEST_F(ChordLayoutTest, GraceChordsBeforeStandRightToLeft)
{
    Chord* c = chordOn({ 4 });
    Chord* g1 = addGrace(c, NoteType::ACCIACCATURA, 2);
    Chord* g2 = addGrace(c, NoteType::ACCIACCATURA, 6);
    for (Chord* x : { c, g1, g2 }) {
        stems(x);
    }
    c->layout();
    const double mnd = score->styleP(Sid::minNoteDistance) * staff->mag(Fraction(0, 1));
    const double gm = score->styleD(Sid::graceNoteMag);
    // Only the main chord was laid out, yet its grace chords have a width: its layout() takes them
    // along.
    ASSERT_GT(g2->rightSpace(), 0.0);
    // Worked from the main chord leftward, starting with the last grace chord. The first gap is
    // the full note distance; the gaps further left are scaled by the grace factor.
    double x = -mnd - g2->rightSpace();
    EXPECT_NEAR(g2->ipos().x(), x, 1e-9);
    // From one origin to the next: the left room of g2, a scaled gap, then the right room of g1.
    x -= g2->leftSpace() + mnd * gm + g1->rightSpace();
    EXPECT_NEAR(g1->ipos().x(), x, 1e-9);
    // The main chord's left room ends beyond the first grace chord, with one more scaled gap in
    // front of it.
    x -= g1->leftSpace() + mnd * gm;
    EXPECT_NEAR(c->leftSpace(), -x, 1e-9);
    EXPECT_EQ(g1->graceIndex(), 0);
    EXPECT_EQ(g2->graceIndex(), 1);
}

TEST_F(ChordLayoutTest, GraceChordsAfterAddToTheRightRoom)
{
    Chord* c = chordOn({ 4 });
    Chord* g = addGrace(c, NoteType::GRACE8_AFTER, 6);
    stems(c);
    stems(g);
    c->layout();
    const double mnd = score->styleP(Sid::minNoteDistance) * staff->mag(Fraction(0, 1));
    const double gm = score->styleD(Sid::graceNoteMag);
    const double head = c->notes().front()->headWidth();
    // Grace chords after the main note widen the right side instead: the head, both rooms of the
    // grace chord and one scaled gap.
    EXPECT_NEAR(c->rightSpace(), head + g->leftSpace() + g->rightSpace() + mnd * gm, 1e-9);
}

TEST_F(ChordLayoutTest, PaletteChordPlacesItsNotesByLine)
{
    Chord c(score.get());
    c.setDurationType(DT::V_QUARTER);
    for (int l : { 3, -4 }) {
        Note* n = new Note(score.get());
        n->setPitch(70 - l);
        n->setLine(l);
        n->setPos(7.0, 7.0);
        c.add(n);
    }
    c.layout();
    for (const Note* n : c.notes()) {
        EXPECT_DOUBLE_EQ(n->ipos().x(), 0.0);
        EXPECT_DOUBLE_EQ(n->ipos().y(), n->line() * sp * 0.5);
    }
    // No stem step was called here, so layout() itself chose the direction and made the stem. The
    // top note on line -4 is not below the middle line, hence down.
    EXPECT_FALSE(c.up());
    ASSERT_NE(c.stem(), nullptr);
    EXPECT_NEAR(c.stem()->ipos().x(), 0.5 * c.stem()->lineWidth(), 1e-9);
    EXPECT_NE(c.ledgerLines(), nullptr);
}

TEST_F(ChordLayoutTest, CrossMeasureValues)
{
    Measure* m2 = new Measure(score.get());
    m2->setTick(Fraction(4, 4));
    m2->setTicks(Fraction(4, 4));
    m2->setTimesig(Fraction(4, 4));
    score->addMeasure(m2, nullptr);
    // Makes a chord on the last beat of the first measure and one at the start of the second,
    // joined by a tie across the bar line. The caller takes them out again if it wants to use the
    // places once more.
    auto tiedPair = [&](DT first, DT second) {
        Chord* a = chordOn({ 4 }, first, Fraction(3, 4));
        // The second chord is built by hand, because its segment belongs to m2 and not to the
        // fixture's measure.
        Segment* s = m2->getSegment(SegmentType::ChordRest, Fraction(4, 4));
        Chord* b = new Chord(score.get());
        b->setTrack(0);
        b->setDurationType(second);
        b->setTicks(TDuration(second).fraction());
        s->add(b);
        addNote(b, 4);
        Tie* t = new Tie(score.get());
        a->notes().front()->add(t);
        t->setEndNote(b->notes().front());
        b->notes().front()->setTieBack(t);
        return std::make_pair(a, b);
    };

    auto [a, b] = tiedPair(DT::V_QUARTER, DT::V_QUARTER);
    a->crossMeasureSetup(true);
    // The call on the first chord settles both sides: a quarter tied to a quarter is shown as one
    // half note on the first, and the second is marked as its continuation.
    EXPECT_EQ(a->crossMeasure(), CrossMeasure::FIRST);
    EXPECT_EQ(b->crossMeasure(), CrossMeasure::SECOND);
    EXPECT_EQ(a->crossMeasureDurationType().type(), DT::V_HALF);
    ASSERT_NE(a->stem(), nullptr);
    // a second call changes nothing; turning off undoes the decision
    a->crossMeasureSetup(true);
    EXPECT_EQ(a->crossMeasure(), CrossMeasure::FIRST);
    a->crossMeasureSetup(false);
    // Back to undecided, which differs from NONE: that value means the pair was looked at and
    // could not be joined.
    EXPECT_EQ(a->crossMeasure(), CrossMeasure::UNKNOWN);
    // The second note lets go of the tie before the chord whose note the tie was added to is
    // deleted.
    b->notes().front()->setTieBack(nullptr);
    measure->first(SegmentType::ChordRest)->remove(a);
    delete a;
    m2->first(SegmentType::ChordRest)->remove(b);
    delete b;

    // a quarter and a sixteenth make no single value
    auto [c, d] = tiedPair(DT::V_QUARTER, DT::V_16TH);
    c->crossMeasureSetup(true);
    // A quarter and a sixteenth make 5/16, between a plain quarter of 4/16 and a dotted one of
    // 6/16, so no single note can stand for them.
    EXPECT_EQ(c->crossMeasure(), CrossMeasure::NONE);
    EXPECT_EQ(d->crossMeasure(), CrossMeasure::NONE);
    d->notes().front()->setTieBack(nullptr);
}

// ---------------------------------------------------------------------------
// ledger lines
// ---------------------------------------------------------------------------

TEST_F(ChordLayoutTest, NoLedgerLinesWithinOnePositionOfTheStaff)
{
    // Lines -1 and 9 are the spaces that touch the outer staff lines. The first ledger lines would
    // be at -2 and 10.
    Chord* c = chordOn({ -1, 9 });
    c->layout();
    EXPECT_EQ(c->ledgerLines(), nullptr);
}

TEST_F(ChordLayoutTest, LedgerLinesOfOneNote)
{
    const double extra = score->styleP(Sid::ledgerLineLength) * staff->mag(Fraction(0, 1));
    struct Case {
        int line;
        std::vector<int> lines;
    };
    // Ledger lines stand on even positions, beginning two away from the outer staff lines. For 13
    // that gives 10 and 12, since 14 would lie beyond the note.
    const Case cases[] = {
        { -2, { -2 } },
        { -5, { -4, -2 } },      // a note in a space counts as the line toward the staff
        { -4, { -4, -2 } },
        { 10, { 10 } },
        { 13, { 10, 12 } },
    };
    for (const Case& cs : cases) {
        Chord* c = chordOn({ cs.line });
        c->layout();
        const std::vector<LedgerLine*> ll = ledgerLines(c);
        // Stops on a wrong count, because the loop below indexes both lists together.
        ASSERT_EQ(ll.size(), cs.lines.size()) << cs.line;
        const Note* n = c->notes().front();
        const double x0 = n->bboxXShift();
        for (size_t i = 0; i < ll.size(); ++i) {
            EXPECT_NEAR(ll[i]->y(), cs.lines[i] * sp * 0.5, 1e-9);
            // The line reaches beyond the head by the extra length, but it never begins to the
            // right of the chord's origin.
            EXPECT_NEAR(ll[i]->x(), std::min(0.0, x0 - extra), 1e-9);
            EXPECT_NEAR(ll[i]->x() + ll[i]->len(), x0 + n->headWidth() + extra, 1e-9);
            EXPECT_TRUE(ll[i]->generated());
            EXPECT_EQ(ll[i]->track(), 0);
        }
        measure->first(SegmentType::ChordRest)->remove(c);
        delete c;
    }
}

TEST_F(ChordLayoutTest, LedgerLinesOnBothSidesAndSharedExtent)
{
    Chord* c = chordOn({ 12, -6, -2 });
    // the note on -2 is shifted right; it widens only its own line
    Note* near = nullptr;
    for (Note* n : c->notes()) {
        if (n->line() == -2) {
            near = n;
        }
    }
    near->setPos(10.0, near->ipos().y());
    c->layout();
    const std::vector<LedgerLine*> ll = ledgerLines(c);
    // The note on -6 needs the lines -6, -4 and -2, and the one on 12 needs 10 and 12. The note on
    // -2 adds no line, as it shares one with the note above it.
    ASSERT_EQ(ll.size(), 5u);
    const std::vector<int> lines { -6, -4, -2, 10, 12 };
    for (size_t i = 0; i < ll.size(); ++i) {
        EXPECT_NEAR(ll[i]->y(), lines[i] * sp * 0.5, 1e-9);
    }
    const double extra = score->styleP(Sid::ledgerLineLength) * staff->mag(Fraction(0, 1));
    const double right = near->bboxXShift() + 10.0 + near->headWidth() + extra;
    EXPECT_NEAR(ll[2]->x() + ll[2]->len(), right, 1e-9);
    // The line at -4 ends 10 before the widened one, as the shifted note does not touch it. The
    // margin of 5 lies clearly between the two cases.
    EXPECT_LT(ll[1]->x() + ll[1]->len(), right - 5.0);
    EXPECT_NEAR(ll[0]->len(), ll[1]->len(), 1e-9);
}

TEST_F(ChordLayoutTest, InvisibleNotesGiveInvisibleLedgerLines)
{
    // A note on line -4 has two ledger lines, at -4 and -2, and both take over its invisibility.
    Chord* c = chordOn({ -4 });
    c->notes().front()->setVisible(false);
    c->layout();
    for (const LedgerLine* l : ledgerLines(c)) {
        EXPECT_FALSE(l->visible());
    }
    // once a visible note is seen, the later lines are visible
    Chord* d = chordOn({ -2, -6 }, DT::V_QUARTER, Fraction(1, 4));
    d->upNote()->setVisible(false);
    d->layout();
    const std::vector<LedgerLine*> ll = ledgerLines(d);
    ASSERT_EQ(ll.size(), 3u);
    EXPECT_FALSE(ll[0]->visible());
    EXPECT_FALSE(ll[1]->visible());
    EXPECT_FALSE(ll[2]->visible());
}

TEST_F(ChordLayoutTest, StepOffsetMovesTheTest)
{
    // A copy is changed and then set for the staff, so the change takes effect through
    // setStaffType().
    StaffType st = *staff->staffType(Fraction(0, 1));
    st.setStepOffset(-2);
    staff->setStaffType(Fraction(0, 1), st);
    Chord* c = chordOn({ 0 });   // counts as line -2
    c->layout();
    const std::vector<LedgerLine*> ll = ledgerLines(c);
    ASSERT_EQ(ll.size(), 1u);
    EXPECT_NEAR(ll[0]->y(), -sp, 1e-9);
}

// ---------------------------------------------------------------------------
// shape
// ---------------------------------------------------------------------------

TEST_F(ChordLayoutTest, ShapeTakesPlacedChildrenAndTheRoom)
{
    Chord* c = chordOn({ 8 }, DT::V_EIGHTH);
    stems(c);
    c->layout();
    c->layoutStem();
    ASSERT_NE(c->hook(), nullptr);
    const Shape full = c->shape();
    auto has = [](const Shape& s, const QRectF& r) {
        return std::any_of(s.begin(), s.end(), [&r](const QRectF& x) { return x == r; });
    };
    // Both rectangles are moved by their element's position into the chord's coordinates, in which
    // the shape is expressed.
    const QRectF stemRect = c->stem()->bbox().translated(c->stem()->pos());
    const QRectF hookRect = c->hook()->bbox().translated(c->hook()->pos());
    EXPECT_TRUE(has(full, stemRect));
    EXPECT_TRUE(has(full, hookRect));
    // the horizontal room: a zero-height entry from -leftSpace to rightSpace
    EXPECT_TRUE(std::any_of(full.begin(), full.end(), [c](const QRectF& r) {
        return r.height() < 1e-9 && std::abs(r.right() - c->rightSpace()) < 1e-9;
    }));

    // shape() looks at its children at each call, so the following changes show up without a new
    // layout.
    c->hook()->setVisible(false);
    EXPECT_FALSE(has(c->shape(), hookRect));
    c->stem()->setFlag(ElementFlag::NO_AUTOPLACE, true);
    EXPECT_FALSE(has(c->shape(), stemRect));
    // Set back, so that the beam checks below start with the stem in the shape.
    c->stem()->setFlag(ElementFlag::NO_AUTOPLACE, false);

    // under a beam the stem of a moved chord is left out
    Beam beam(score.get());
    beam.add(c);
    // A beam alone does not remove the stem. It takes a chord moved to another staff or, further
    // down, a beam that is itself marked as cross.
    EXPECT_TRUE(has(c->shape(), stemRect));
    c->setStaffMove(1);
    EXPECT_FALSE(has(c->shape(), stemRect));
    c->setStaffMove(0);
    beam.setCross(true);
    // The move was undone before, so here the cross beam is the only reason for the stem to be
    // left out.
    EXPECT_FALSE(has(c->shape(), stemRect));
    beam.clear();
    EXPECT_TRUE(has(c->shape(), stemRect));

    // no room, no spacing entry
    c->setSpace(0.0, 0.0);
    const Shape s = c->shape();
    // With both rooms at 0 the flat spacing entry must be gone; the remaining parts have a real
    // height, so the test on height finds nothing.
    EXPECT_FALSE(std::any_of(s.begin(), s.end(), [](const QRectF& r) { return r.height() < 1e-9; }));
}

TEST_F(ChordLayoutTest, InvisibleLedgerLinesStayInTheShape)
{
    Chord* c = chordOn({ -4 });
    c->layout();
    LedgerLine* l = c->ledgerLines();
    ASSERT_NE(l, nullptr);
    // Unlike a hidden hook, a hidden ledger line still takes up its place in the shape.
    l->setVisible(false);
    const QRectF r = l->bbox().translated(l->pos());
    const Shape s = c->shape();
    EXPECT_TRUE(std::any_of(s.begin(), s.end(), [&r](const QRectF& x) { return x == r; }));
}

TEST_F(ChordLayoutTest, ArpeggioOverTwoStavesEndsAtItsOwnChordWithoutPartner)
{
    Chord* c = chordOn({ 2, 6 });
    Arpeggio* a = new Arpeggio(score.get());
    // The span asks for two staves, but the score has just one. With no chord found below, the
    // arpeggio has to end at this chord's own bottom note.
    a->setSpan(2);
    c->add(a);
    c->layoutArpeggio2();
    const Note* top = c->upNote();
    const Note* bottom = c->downNote();
    const double expected = bottom->pagePos().y() + 0.5 * bottom->headHeight()
                            - (top->pagePos().y() - 0.5 * top->headHeight());
    EXPECT_NEAR(a->height(), expected, 1e-9);
}

}  // namespace tst_chordlayout
