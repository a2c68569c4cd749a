/*
 * Builds small chords by hand at the start of one measure, runs a single layout call over that
 * segment and compares the resulting head, dot, rest and accidental positions with values worked
 * out in the test. Control runs the same way in nearly all tests: create the chords, adjust flags
 * or styles, call layout(), then read positions, which mean nothing before that call. The chords
 * share one segment, so a test that loops over cases takes its chords out and deletes them before
 * the next round. Expected distances are computed from the widths the laid out elements report,
 * not from fixed numbers. The last test needs no score and feeds plain structs to the accidental
 * conflict function.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <QImage>
#include <QPainter>

#include "notes/accidental.h"
#include "notes/beam.h"
#include "notes/chord.h"
#include "libcanzo/chordfixture.h"
#include "layout/layoutchords.h"
#include "notes/note.h"
#include "notes/notedot.h"
#include "notes/rest.h"
#include "model/score.h"
#include "model/segment.h"
#include "model/staff.h"
#include "style/stafftype.h"
#include "notes/stem.h"

namespace tst_chordlayoutsegment {

using namespace Cv;

// The chords of one staff in one segment laid out together: mirrored heads,
// voices moved clear of each other, dot directions and stacked accidentals.

using DT = TDuration::DurationType;

// Fixture for these tests. The tracks used here, 0 to 2, are all voices of staff 0, the one that
// layout() handles: 0 and 1 for the first two voices, 2 for another voice of the same parity as 0.
class SegmentLayoutTest : public CvTest::OneMeasureFixture
{
protected:
    // The base SetUp has to run first because it provides the score and measure used here. The
    // spatium is kept in sp so that tolerances and offsets can be written in spaces.
    void SetUp() override
    {
        OneMeasureFixture::SetUp();
        sp = score->spatium();
        score->spatiumChanged(sp, sp);   // the score's note-head width
        seg = measure->getSegment(SegmentType::ChordRest, Fraction(0, 1));
    }

    // A chord of the given lines (lowest note first in the chord), stem as asked.
    Chord* chord(std::vector<int> lines, bool up, int track = 0, DT d = DT::V_QUARTER, int dots = 0)
    {
        Chord* c = addChord(Fraction(0, 1), d, track);
        // addChord was given the undotted type, so both the duration type and the ticks are
        // replaced. One dot on a quarter makes the ticks 3/8; leaving the old ticks would let type
        // and length disagree.
        if (dots) {
            TDuration td(d);
            td.setDots(dots);
            c->setDurationType(td);
            c->setTicks(td.fraction());
        }
        for (int l : lines) {
            Note* n = new Note(score.get());
            n->setPitch(72 - l);
            n->setTpc(14);
            n->setLine(l);
            c->add(n);
        }
        // The wanted direction is set before computeUp() so that it can decide the side, and the
        // stem is laid out last, on that side. Tests later read the stem's line width and position
        // from here.
        c->setStemDirection(up ? Direction::UP : Direction::DOWN);
        c->computeUp();
        c->layoutStem1();
        return c;
    }

    // Finds a head by staff line, whatever its index in the chord. It gives nullptr for a line the
    // chord lacks, and the callers use the result without a check, so they must ask for a line
    // they put in.
    static Note* noteOn(const Chord* c, int line)
    {
        for (Note* n : c->notes()) {
            if (n->line() == line) {
                return n;
            }
        }
        return nullptr;
    }

    // Despite the name it attaches whichever accidental type is passed. The pointer is returned so
    // that a test can still change the accidental before layout.
    Accidental* sharp(Note* n, AccidentalType t = AccidentalType::SHARP)
    {
        Accidental* a = new Accidental(score.get());
        a->setAccidentalType(t);
        n->add(a);
        return a;
    }

    // The accidental's box relative to the segment.
    static QRectF accBox(const Note* n)
    {
        // An accidental is placed relative to its note, the note relative to its chord and the
        // chord relative to the segment, so the three offsets are added up. The note must have an
        // accidental, since the pointer is used unchecked.
        const Accidental* a = n->accidental();
        return a->bbox().translated(a->pos() + n->pos() + n->chord()->pos());
    }

    // In spaces: the dot's y relative to its note.
    double dotY(const Note* n) const { return n->dots().empty() ? 99.0 : n->dots().front()->y() / sp; }

    // Width that the voice offsets are measured with: the furthest right edge among the unmirrored
    // heads, but at least the nominal head width. Mirrored heads are left out, so call it after
    // layout(), when mirror() is settled.
    double maxWidth(const Chord* c) const
    {
        double w = score->noteHeadWidth();
        for (const Note* n : c->notes()) {
            if (!n->mirror()) {
                w = std::max(w, n->bboxRightPos());
            }
        }
        return w;
    }

    void layout() { score->layoutChords1(seg, 0); }

    double sp = 0.0;
    Segment* seg = nullptr;
};

// ---------------------------------------------------------------------------
// mirrored heads
// ---------------------------------------------------------------------------

TEST_F(SegmentLayoutTest, HeadsASecondApartGoToTheOtherSideOfTheStem)
{
    struct Case {
        std::vector<int> lines;   // lowest first
        bool up;
        std::vector<bool> mirrored;
    };
    const Case cases[] = {
        { { 5, 4 }, true, { false, true } },               // up: the upper head of the second
        { { 5, 4 }, false, { true, false } },              // down: the lower one
        { { 6, 5, 4 }, true, { false, true, false } },     // a cluster alternates
        { { 6, 5, 4 }, false, { false, true, false } },
        { { 7, 5, 4 }, true, { false, false, true } },
    };
    for (const Case& cs : cases) {
        Chord* c = chord(cs.lines, cs.up);
        layout();
        for (size_t i = 0; i < cs.lines.size(); ++i) {
            EXPECT_EQ(c->notes()[i]->mirror(), cs.mirrored[i]) << "line " << cs.lines[i] << " up " << cs.up;
        }
        // the heads stand on the stem's side or on the other, overlapping it by the stem width
        const double lw = c->stem()->lineWidth();
        for (const Note* n : c->notes()) {
            double x;
            // With an up stem the normal heads end at the stem's right edge and mirrored ones
            // begin at its left edge. With a down stem the normal heads begin at 0 and mirrored
            // ones end at the stem's right edge. For a stem position of 12, a head 12 wide and a
            // stem 1 wide, that gives 0 and 11 for up, 0 and -11 for down.
            if (cs.up) {
                x = n->mirror() ? c->stemPosX() - lw : c->stemPosX() - n->headBodyWidth();
            } else {
                x = n->mirror() ? lw - n->headBodyWidth() : 0.0;
            }
            EXPECT_DOUBLE_EQ(n->x(), x);
            EXPECT_DOUBLE_EQ(n->y(), n->line() * sp * 0.5);
        }
        // The chord is taken out before it is deleted, so the segment keeps no pointer to it and
        // the next case finds the voice empty.
        seg->remove(c);
        delete c;
    }
}

TEST_F(SegmentLayoutTest, AnInvisibleHeadNeitherConflictsNorFlipsTheNext)
{
    Chord* c = chord({ 6, 5, 4 }, true);
    noteOn(c, 5)->setVisible(false);
    layout();
    EXPECT_FALSE(noteOn(c, 6)->mirror());
    EXPECT_FALSE(noteOn(c, 5)->mirror());
    EXPECT_FALSE(noteOn(c, 4)->mirror());
}

TEST_F(SegmentLayoutTest, TheUserMirrorWins)
{
    Chord* c = chord({ 5, 4 }, true);
    noteOn(c, 4)->setUserMirror(Canzo::DirectionH::LEFT);
    noteOn(c, 5)->setUserMirror(Canzo::DirectionH::RIGHT);
    layout();
    EXPECT_FALSE(noteOn(c, 4)->mirror());   // left of an up stem is its own side
    EXPECT_TRUE(noteOn(c, 5)->mirror());
}

// ---------------------------------------------------------------------------
// voices against each other
// ---------------------------------------------------------------------------

TEST_F(SegmentLayoutTest, CollidingVoicesMoveApart)
{
    // One pair of colliding chords. The chord named by upMoves is expected at the offset and the
    // other at 0. The offset is a function because the head widths it needs are known only after
    // layout.
    struct Case {
        const char* what;
        std::vector<int> upLines;
        std::vector<int> downLines;
        DT downType;
        bool upMoves;
        double (*offset)(double maxUp, double maxDown, double stemWidth, double sp);
    };
    // Taking a head of 12, a stem of 1 and a spatium of 10, the four offsets come to 11, 10, 14
    // and 15. In the first case one stem width is taken off so that the two stems coincide. The
    // second tucks the up chord in by 0.2 spaces, while the last two leave a gap beyond the full
    // head width.
    const Case cases[] = {
        { "down voice a second below: stems aligned", { 4 }, { 5 }, DT::V_QUARTER, false,
          [](double up, double, double lw, double) { return up - lw; } },
        { "down voice a second above: interlocked", { 5 }, { 4 }, DT::V_QUARTER, true,
          [](double, double down, double, double sp) { return down - 0.2 * sp; } },
        { "second with the up note higher", { 5, 3 }, { 6, 4 }, DT::V_QUARTER, true,
          [](double, double down, double, double sp) { return down + 0.2 * sp; } },
        { "unison of a quarter and a half", { 4 }, { 4 }, DT::V_HALF, false,
          [](double up, double, double, double sp) { return up + 0.3 * sp; } },
    };
    for (const Case& cs : cases) {
        Chord* up = chord(cs.upLines, true, 0);
        Chord* down = chord(cs.downLines, false, 1, cs.downType);
        layout();
        const double expected = cs.offset(maxWidth(up), maxWidth(down), up->stem()->lineWidth(), sp);
        EXPECT_NEAR(up->x(), cs.upMoves ? expected : 0.0, 1e-9) << cs.what;
        EXPECT_NEAR(down->x(), cs.upMoves ? 0.0 : expected, 1e-9) << cs.what;
        seg->remove(up);
        seg->remove(down);
        delete up;
        delete down;
    }
}

TEST_F(SegmentLayoutTest, InASecondOnlyTheUpVoicesDotsMoveTheDownVoiceFurther)
{
    // Room that one dot takes: the width of its symbol plus the style's distance between note and
    // dot.
    const double dots = seg->symWidth(SymId::augmentationDot) + score->styleP(Sid::dotNoteDistance);
    for (bool upDotted : { true, false }) {
        Chord* up = chord({ 4 }, true, 0, DT::V_QUARTER, upDotted ? 1 : 0);
        Chord* down = chord({ 5 }, false, 1, DT::V_QUARTER, upDotted ? 0 : 1);
        layout();
        const double aligned = maxWidth(up) - up->stem()->lineWidth();
        // Only one voice is dotted in each round. The up voice's dots stand between the two heads,
        // so the down voice has to clear them: with an aligned offset of 11, dots of 5 and a
        // spatium of 10 it moves to 11 + 5 + 1 = 17. Dots of the down voice lie to its right and
        // change nothing, so it stays at 11.
        EXPECT_NEAR(down->x(), upDotted ? aligned + dots + 0.1 * sp : aligned, 1e-9) << upDotted;
        EXPECT_DOUBLE_EQ(up->x(), 0.0);
        seg->remove(up);
        seg->remove(down);
        delete up;
        delete down;
    }
}

// The same unison of a quarter and a half without a grace chord moves the down voice, as in the
// collision cases above. Here the grace chord belongs to the down voice and the roles are swapped.
TEST_F(SegmentLayoutTest, AGraceChordBeforeTheDownVoiceMovesTheUpVoiceInAUnison)
{
    Chord* up = chord({ 4 }, true, 0);
    Chord* down = chord({ 4 }, false, 1, DT::V_HALF);
    Chord* g = new Chord(score.get());
    g->setNoteType(NoteType::ACCIACCATURA);
    g->setDurationType(DT::V_EIGHTH);
    g->setTicks(Fraction(1, 8));
    Note* gn = new Note(score.get());
    gn->setPitch(70);
    gn->setLine(2);
    g->add(gn);
    down->add(g);
    g->computeUp();
    layout();
    // a half-note head wider than the nominal one is centred: the down side
    // counts half of the difference more, and stands half of it left
    const double d = maxWidth(down) - score->noteHeadWidth();
    // With a nominal head of 12, a half-note head of 14 and a spatium of 10, d is 2 and centred is
    // 1. The up voice then goes to 12 + 1 + 3 = 16 and the down voice to -1. A difference of up to
    // 0.01 spaces counts as none.
    const double centred = d > 0.01 * sp ? 0.5 * d : 0.0;
    EXPECT_NEAR(up->x(), score->noteHeadWidth() + centred + 0.3 * sp, 1e-9);
    EXPECT_NEAR(down->x(), -centred, 1e-9);
}

TEST_F(SegmentLayoutTest, UnisonHeadsAreSharedAndOneSetOfDotsHidden)
{
    // on a line the odd voice's dots go, in a space the even voice's
    for (int line : { 4, 5 }) {
        Chord* up = chord({ line }, true, 0, DT::V_QUARTER, 1);
        Chord* down = chord({ line }, false, 1, DT::V_QUARTER, 1);
        // a head hidden by an earlier layout is shown again
        up->notes()[0]->setHidden(true);
        down->notes()[0]->setHidden(true);
        layout();
        // Two quarters on one line can use the same head, so neither chord moves, unlike the
        // quarter and half above, whose heads differ.
        EXPECT_DOUBLE_EQ(up->x(), 0.0);
        EXPECT_DOUBLE_EQ(down->x(), 0.0);
        EXPECT_EQ(up->notes()[0]->dotsHidden(), line == 5) << line;
        EXPECT_EQ(down->notes()[0]->dotsHidden(), line == 4) << line;
        EXPECT_FALSE(up->notes()[0]->hidden()) << line;
        EXPECT_FALSE(down->notes()[0]->hidden()) << line;
        seg->remove(up);
        seg->remove(down);
        delete up;
        delete down;
    }
}

TEST_F(SegmentLayoutTest, AHiddenNoteDrawsNothing)
{
    Chord* c = chord({ 4 }, true);
    layout();
    Note* n = c->notes()[0];
    // Draws the note into a white image and counts the dark pixels. The origin is moved to the
    // middle so that parts of the glyph left of or above the note's position are not cut off, and
    // the painter is ended before the pixels are read.
    const auto ink = [n]() {
        QImage img(200, 200, QImage::Format_ARGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        p.translate(100, 100);
        n->draw(&p);
        p.end();
        int dark = 0;
        for (int y = 0; y < img.height(); ++y) {
            for (int x = 0; x < img.width(); ++x) {
                dark += qGray(img.pixel(x, y)) < 128;
            }
        }
        return dark;
    };
    // Shows that the counter does see a visible note; without this the zero expected below would
    // prove nothing.
    EXPECT_GT(ink(), 20);
    n->setHidden(true);
    EXPECT_EQ(ink(), 0);
}

TEST_F(SegmentLayoutTest, CentresAWideHead)
{
    // a whole note is wider than the nominal head: centred over it either way
    for (bool upStem : { true, false }) {
        Chord* c = chord({ 4 }, upStem, 0, DT::V_WHOLE);
        layout();
        const double d = c->notes()[0]->bboxRightPos() - score->noteHeadWidth();
        // If the whole note were no wider than the nominal head, both expected offsets would be
        // about 0 and the check would pass without any centring. With widths of 17 and 12 the
        // chord moves by 2.5, to the right for an up stem and to the left for a down stem.
        ASSERT_GT(d, 0.01 * sp);
        EXPECT_NEAR(c->x(), upStem ? 0.5 * d : -0.5 * d, 1e-9) << upStem;
        seg->remove(c);
        delete c;
    }
}

TEST_F(SegmentLayoutTest, ARestOfTheSecondVoiceStaysBelowTheFirst)
{
    Chord* c = chord({ 6, 4 }, true, 0);
    Rest* r = new Rest(score.get(), TDuration(DT::V_QUARTER));
    // The track is set before the rest is added, so that it enters the segment as the second
    // voice.
    r->setTrack(1);
    seg->add(r);
    layout();
    const double notesBottom = c->notes()[0]->y() + c->notes()[0]->bbox().bottom();
    EXPECT_GT(r->y() + r->bbox().top(), notesBottom);
}

TEST_F(SegmentLayoutTest, ACrossStaffBeamKeepsTheVoicesInPlace)
{
    // a down voice a second above the up voice interlocks, unless a beam crosses staves
    for (bool cross : { false, true }) {
        Chord* up = chord({ 5 }, true, 0);
        Chord* down = chord({ 4 }, false, 1);
        Beam beam(score.get());
        beam.add(up);
        beam.setCross(cross);
        layout();
        EXPECT_EQ(up->x() != 0.0, !cross) << cross;
        EXPECT_DOUBLE_EQ(down->x(), 0.0);
        // The beam outlives the chord in this round, and a beam clears the beam pointer of its
        // remaining members when it is destroyed. The chord must leave it before being deleted, or
        // that would touch freed memory.
        beam.remove(up);
        seg->remove(up);
        seg->remove(down);
        delete up;
        delete down;
    }
}

TEST_F(SegmentLayoutTest, OnATablatureNothingIsMirroredOrMoved)
{
    staff->setStaffType(Fraction(0, 1), *StaffType::preset(StaffType::TAB_6COMMON_PRESET));
    // On an ordinary staff these chords would hold both a second and a unison between the voices,
    // so zero offsets and unmirrored heads here come from the tablature staff type.
    Chord* up = chord({ 4, 5 }, true, 0);
    Chord* down = chord({ 4 }, false, 1);
    int string = 0;
    for (Chord* c : { up, down }) {
        for (Note* n : c->notes()) {
            // The running counter gives the three notes strings 0, 1 and 2, so no two of them
            // share a string.
            n->setString(string++ % 6);
            n->setFret(0);
        }
    }
    layout();
    for (Chord* c : { up, down }) {
        EXPECT_DOUBLE_EQ(c->x(), 0.0);
        for (const Note* n : c->notes()) {
            EXPECT_FALSE(n->mirror());
        }
    }
}

// ---------------------------------------------------------------------------
// dots
// ---------------------------------------------------------------------------

TEST_F(SegmentLayoutTest, DotsTurnAwayFromANeighbourASecondOff)
{
    struct Case {
        std::vector<int> lines;   // lowest first
        std::vector<double> dotY; // per note, spaces from the note
    };
    const Case cases[] = {
        { { 5, 4 }, { 0.0, -0.5 } },   // the upper note, on a line, turns up
        { { 4, 3 }, { 0.5, 0.0 } },    // the lower note, on a line, turns down
        { { 6, 4 }, { -0.5, -0.5 } },  // a third: both keep their place above the line
    };
    for (const Case& cs : cases) {
        Chord* c = chord(cs.lines, true, 0, DT::V_QUARTER, 1);
        layout();
        for (size_t i = 0; i < cs.lines.size(); ++i) {
            EXPECT_DOUBLE_EQ(dotY(c->notes()[i]), cs.dotY[i]) << "line " << cs.lines[i];
        }
        seg->remove(c);
        delete c;
    }
}

TEST_F(SegmentLayoutTest, DottedUnisonOfVoicesOfOneParitySplitsItsDots)
{
    Chord* a = chord({ 4 }, true, 0, DT::V_QUARTER, 1);
    Chord* b = chord({ 4 }, true, 2, DT::V_QUARTER, 1);
    layout();
    std::vector<double> ys { dotY(a->notes()[0]), dotY(b->notes()[0]) };
    // Sorted because the test does not fix which voice turns its dot up, only that one goes above
    // the line and the other below it.
    std::sort(ys.begin(), ys.end());
    EXPECT_DOUBLE_EQ(ys[0], -0.5);
    EXPECT_DOUBLE_EQ(ys[1], 0.5);
}

TEST_F(SegmentLayoutTest, TheDotsOfAllVoicesStartInOneColumn)
{
    Chord* up = chord({ 3 }, true, 0, DT::V_QUARTER, 1);
    Chord* down = chord({ 9 }, false, 1, DT::V_QUARTER, 1);
    layout();
    const double upEnd = up->x() + up->notes()[0]->x() + up->notes()[0]->headBodyWidth();
    const double downEnd = down->x() + down->notes()[0]->x() + down->notes()[0]->headBodyWidth();
    EXPECT_DOUBLE_EQ(seg->dotPosX(0), std::max(upEnd, downEnd));
}

// ---------------------------------------------------------------------------
// accidentals
// ---------------------------------------------------------------------------

TEST_F(SegmentLayoutTest, TheTopAccidentalOfAClusterStandsNearestTheNotes)
{
    Chord* c = chord({ 5, 4, 3 }, true);
    for (Note* n : c->notes()) {
        sharp(n);
    }
    layout();
    const double pnd = score->styleP(Sid::accidentalNoteDistance);
    double leftmost = 10000.0;
    // An up stem puts the mirrored head on the right, so only the unmirrored ones can set the left
    // edge the accidentals are measured from. The large start value is replaced by the first of
    // them.
    for (const Note* n : c->notes()) {
        if (!n->mirror()) {
            leftmost = std::min(leftmost, n->x());
        }
    }
    const QRectF top = accBox(noteOn(c, 3));
    const QRectF bottom = accBox(noteOn(c, 5));
    const QRectF middle = accBox(noteOn(c, 4));
    EXPECT_NEAR(top.right(), leftmost - pnd, 1e-9);
    EXPECT_LT(bottom.right(), top.right());
    EXPECT_LT(middle.right(), bottom.right());
    // none overlaps another
    EXPECT_LE(middle.right(), bottom.left() + 1e-9);
}

TEST_F(SegmentLayoutTest, AccidentalsAnOctaveApartShareAColumn)
{
    for (bool alignLeft : { false, true }) {
        score->style().set(Sid::alignAccidentalsLeft, alignLeft);
        Chord* c = chord({ 10, 3 }, true);
        sharp(noteOn(c, 3));
        sharp(noteOn(c, 10), AccidentalType::FLAT);
        layout();
        const QRectF top = accBox(noteOn(c, 3));
        const QRectF bottom = accBox(noteOn(c, 10));
        // A sharp and a flat are used because their widths differ. With equal widths the left and
        // right edges would both line up and the style setting could not be told apart.
        ASSERT_NE(top.width(), bottom.width());
        if (alignLeft) {
            EXPECT_NEAR(top.left(), bottom.left(), 1e-9);
        } else {
            EXPECT_NEAR(top.right(), bottom.right(), 1e-9);
        }
        seg->remove(c);
        delete c;
    }
}

TEST_F(SegmentLayoutTest, AccidentalsSevenLinesApartLeaveEachOtherAlone)
{
    Chord* c = chord({ 9, 1 }, true);
    sharp(noteOn(c, 1));
    sharp(noteOn(c, 9));
    layout();
    EXPECT_NEAR(accBox(noteOn(c, 1)).right(), accBox(noteOn(c, 9)).right(), 1e-9);
}

TEST_F(SegmentLayoutTest, AnInvisibleAccidentalStandsLeftOfItsBoxAndMovesNoOther)
{
    Chord* c = chord({ 5, 4 }, false);
    Accidental* hidden = sharp(noteOn(c, 4));
    hidden->setVisible(false);
    sharp(noteOn(c, 5));
    layout();
    // With a box starting at 0 and 10 wide, x becomes -10, so no distance to the note enters. The
    // visible accidental below does keep the style's distance.
    EXPECT_DOUBLE_EQ(hidden->x(), hidden->bbox().x() - hidden->width());
    EXPECT_DOUBLE_EQ(hidden->y(), 0.0);
    // the other one is placed as if alone: left of the mirrored head
    const Note* mirrored = noteOn(c, 5);
    ASSERT_TRUE(mirrored->mirror());
    EXPECT_NEAR(accBox(mirrored).right(), mirrored->x() - score->styleP(Sid::accidentalNoteDistance), 1e-9);
}

TEST(AccidentalConflict, ByGapAndNotches)
{
    const double sp = 10.0;
    const double pd = 2.0;
    // The accidental already in place: its left edge is at -20 and it covers y from 0 to 20. The
    // function compares it with me, returns whether they conflict and, if so, moves lx, the limit
    // for the right edge of me, to the left.
    AcEl placed;
    placed.x = -20.0;
    placed.line = 2;
    placed.top = 0.0;
    placed.bottom = 20.0;
    placed.width = 10.0;

    AcEl me;
    me.width = 10.0;

    // far enough below: no conflict, the limit stays
    me.line = 8;
    me.top = 25.0;
    me.bottom = 45.0;
    double lx = 0.0;
    // The gap is 25 - 20 = 5, more than the distance pd of 2.
    EXPECT_FALSE(resolveAccidentalConflict(me, placed, lx, pd, sp));
    EXPECT_DOUBLE_EQ(lx, 0.0);

    // overlapping, no notches: beside it, pd apart
    me.line = 4;
    me.top = 10.0;
    me.bottom = 30.0;
    EXPECT_TRUE(resolveAccidentalConflict(me, placed, lx, pd, sp));
    // The boxes share y from 10 to 20, so the limit becomes the left edge of the placed one less
    // pd: -20 - 2.
    EXPECT_DOUBLE_EQ(lx, -22.0);

    // seven lines apart never conflict, however they overlap
    me.line = 9;
    // lx still holds -22 from the step before and is reset. The boxes overlap exactly as they did
    // there; only the line difference, 9 - 2 = 7, has changed.
    lx = 0.0;
    EXPECT_FALSE(resolveAccidentalConflict(me, placed, lx, pd, sp));

    // touching slightly, both cut out where they meet: they interlock by the smaller width
    me.line = 4;
    me.top = 21.0;
    me.bottom = 41.0;
    me.notchAbove = 5.0;
    placed.notchBelow = 5.0;
    lx = 0.0;
    EXPECT_TRUE(resolveAccidentalConflict(me, placed, lx, pd, sp));
    // The gap is now 1, less than pd. The limit of -12 lies inside the placed accidental, which
    // spans -20 to -10, so the two may overlap sideways by 8.
    EXPECT_DOUBLE_EQ(lx, -20.0 + 10.0 - 2.0);
}

}  // namespace tst_chordlayoutsegment
