/*
 * Builds notes by hand in a single measure, runs the layout steps on them one at a time and
 * compares the results with values taken from the score font, the style and the staff type. The
 * steps build on each other: layout() sets the head or fret mark and its box, setDotY() creates
 * the dots and sets their height, and layout2() gives the dots and parentheses their horizontal
 * place. What a note draws is checked by painting it into an image and looking at the colour of
 * its ink. Tests that change global or score-wide drawing flags put them back at the end.
 */
#include <gtest/gtest.h>

#include <vector>

#include <QImage>
#include <QPainter>

#include "notes/accidental.h"
#include "core/canzo.h"
#include "notes/chord.h"
#include "libcanzo/chordfixture.h"
#include "instruments/instrument.h"
#include "model/measure.h"
#include "notes/note.h"
#include "notes/notedot.h"
#include "model/part.h"
#include "symbols/scorefont.h"
#include "model/segment.h"
#include "model/staff.h"
#include "style/stafftype.h"
#include "symbols/symbol.h"
#include "model/system.h"
#include "spanners/tie.h"

namespace tst_notelayout {

using namespace Cv;

// The default spelling for tests that care about place or colour. It is used for other pitches
// too, such as 64, so the spelling need not fit the pitch.
constexpr int T_C = 14;

class NoteLayoutTest : public CvTest::OneMeasureFixture
{
protected:
    Note* addNote(Chord* c, int pitch, int tpc = T_C)
    {
        Note* n = new Note(score.get());
        n->setPitch(pitch, tpc, tpc);
        c->add(n);
        return n;
    }

    // The chord is first made as a plain quarter and then given the dotted duration. The ticks are
    // taken from that duration: 3/8 with one dot, 7/16 with two.
    Chord* addDotted(const Fraction& tick, int dots, int track = 0)
    {
        Chord* c = addChord(tick, TDuration::DurationType::V_QUARTER, track);
        TDuration d(TDuration::DurationType::V_QUARTER);
        d.setDots(dots);
        c->setDurationType(d);
        c->setTicks(d.fraction());
        return c;
    }

    Measure* appendMeasure()
    {
        Measure* m = new Measure(score.get());
        // The new measure begins where the fixture's measure ends, so this helper suits one extra
        // measure, not a longer row of them.
        m->setTick(measure->endTick());
        m->setTicks(Fraction(4, 4));
        m->setTimesig(Fraction(4, 4));
        score->addMeasure(m, nullptr);
        return m;
    }

    // The tick counts from the start of the score, not of the measure: 4/4 is the first beat of
    // the second measure.
    Chord* addChordIn(Measure* m, const Fraction& tick)
    {
        Segment* s = m->getSegment(SegmentType::ChordRest, tick);
        Chord* c = new Chord(score.get());
        c->setTrack(0);
        c->setDurationType(TDuration(TDuration::DurationType::V_QUARTER));
        c->setTicks(Fraction(1, 4));
        s->add(c);
        return c;
    }

    // Replaces the staff type from the start of the score. The tablature has six lines, 1.5 spaces
    // apart, which matters for dot heights.
    void setTab(bool stemsThrough = true, bool showBackTied = true)
    {
        StaffType tab(StaffGroup::TAB, "tab6StrCommon", "Tab. 6-str. common", 6, Spatium(1.5));
        tab.setStemsThrough(stemsThrough);
        tab.setShowBackTied(showBackTied);
        staff->setStaffType(Fraction(0, 1), tab);
    }

    // Links both ends by hand: the tie knows its end note, the first note gets the tie, and the
    // second note gets it as its back tie, which the tests of hidden marks depend on.
    void tie(Note* a, Note* b)
    {
        Tie* t = new Tie(score.get());
        t->setEndNote(b);
        a->add(t);
        b->setTieBack(t);
    }

    // The colours painted by the note at the middle of a transparent image.
    static QImage paint(const Note* n)
    {
        QImage img(200, 200, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        // A note draws around its own origin, partly to the left and above. Without the shift
        // those parts would fall outside the image.
        p.translate(100, 100);
        n->draw(&p);
        // The painter has to finish before the image is handed back.
        p.end();
        return img;
    }

    // The colour of the most opaque pixel, or an invalid colour when nothing is painted.
    static QColor inkColor(const QImage& img)
    {
        // Pixels at the edge of a glyph are partly transparent and their colour is less exact, so
        // the most opaque one is taken. With equal opacity the first one found stays. A blank
        // image never beats the starting alpha of 0 and leaves the colour invalid.
        QColor best;
        int alpha = 0;
        for (int y = 0; y < img.height(); ++y) {
            for (int x = 0; x < img.width(); ++x) {
                const QColor c = img.pixelColor(x, y);
                if (c.alpha() > alpha) {
                    alpha = c.alpha();
                    best = c;
                }
            }
        }
        return best;
    }
};

// ---------------------------------------------------------------------------
// head measurements and magnification
// ---------------------------------------------------------------------------

TEST_F(NoteLayoutTest, HeadMeasurementsComeFromTheHeadSymbol)
{
    Chord* c = addChord(Fraction(0, 1), TDuration::DurationType::V_HALF);
    Note* n = addNote(c, 60);
    // The expected box is asked from the font at the note's own magnification. The measurements
    // are checked before layout() has run, so they do not depend on it.
    const QRectF b = score->scoreFont()->bbox(n->noteHead(), n->magS());
    ASSERT_EQ(n->noteHead(), SymId::noteheadHalf);
    EXPECT_DOUBLE_EQ(n->headWidth(), b.width());
    EXPECT_DOUBLE_EQ(n->headHeight(), b.height());
    EXPECT_DOUBLE_EQ(n->bboxXShift(), b.left());
    EXPECT_DOUBLE_EQ(n->bboxRightPos(), b.left() + b.width());
    // The left edge counts twice here. With a left edge of -1 and a width of 10, the right edge is
    // at 9, the body is 8 wide and the centre is at 4.
    EXPECT_DOUBLE_EQ(n->headBodyWidth(), b.width() + 2 * b.left());
    EXPECT_DOUBLE_EQ(n->noteheadCenterX(), b.left() + b.width() / 2);

    n->layout();
    EXPECT_EQ(n->cachedHeadSymbol(), SymId::noteheadHalf);
    EXPECT_EQ(n->cachedEmptyHeadSymbol(), SymId::noSym);
    EXPECT_EQ(n->bbox(), b);
}

TEST_F(NoteLayoutTest, SmallNoteScalesByTheStyle)
{
    // The style value is set explicitly, so the result does not rest on the default. The note's
    // magnification goes from 1.0 to 0.7, and the head width shrinks by the same factor.
    score->style().set(Sid::smallNoteMag, 0.7);
    Note* n = addNote(addChord(Fraction(0, 1)), 60);
    const double full = n->headWidth();
    EXPECT_DOUBLE_EQ(n->mag(), 1.0);
    n->setSmall(true);
    EXPECT_DOUBLE_EQ(n->mag(), 0.7);
    EXPECT_NEAR(n->headWidth(), full * 0.7, 1e-9);
}

// A note-name scheme lays an empty head of the duration's kind under the name.
TEST_F(NoteLayoutTest, NoteNameSchemeChoosesTheEmptyHead)
{
    const struct {
        TDuration::DurationType d;
        SymId empty;
    } rows[] = {
        { TDuration::DurationType::V_WHOLE, SymId::noteEmptyWhole },
        { TDuration::DurationType::V_HALF, SymId::noteEmptyHalf },
        { TDuration::DurationType::V_EIGHTH, SymId::noteEmptyBlack },
    };
    Fraction t(0, 1);
    for (const auto& r : rows) {
        // The chords stand a quarter apart whatever their duration type, which alone decides the
        // empty head. An eighth uses the black one.
        Note* n = addNote(addChord(t, r.d), 60);
        n->setHeadScheme(NoteHead::Scheme::HEAD_PITCHNAME);
        n->layout();
        EXPECT_EQ(n->cachedEmptyHeadSymbol(), r.empty) << int(r.d);
        t += Fraction(1, 4);
    }
}

// ---------------------------------------------------------------------------
// dots
// ---------------------------------------------------------------------------

TEST_F(NoteLayoutTest, DotHeightByLineVoiceAndDirection)
{
    // Lines are counted in half spaces, so even numbers lie on a staff line and odd ones in a
    // space. The expected y is relative to the note and grows downwards: -0.5 is half a space
    // above it.
    const struct {
        int line;
        int track;
        Direction dir;
        double y;  // in spaces
    } rows[] = {
        { 4, 0, Direction::AUTO, -0.5 },   // on a line: off it, upwards in voice 1
        { 4, 1, Direction::AUTO, 0.5 },    // downwards in voice 2
        { 4, 1, Direction::UP, -0.5 },
        { 4, 0, Direction::DOWN, 0.5 },
        { 3, 0, Direction::AUTO, 0.0 },    // in a space it stays
        { 3, 0, Direction::UP, -1.0 },     // a whole space up
        { 3, 0, Direction::DOWN, 0.0 },
        { 3, 1, Direction::DOWN, 1.0 },
        { 3, 1, Direction::UP, 0.0 },
        { -2, 0, Direction::AUTO, -0.5 },  // even lines above the staff are lines too
    };
    Fraction t(0, 1);
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << "line " << r.line << " track " << r.track << " dir " << int(r.dir));
        Chord* c = addDotted(Fraction(0, 1), 1, r.track);
        Note* n = addNote(c, 60);
        // The line is set by hand, so pitch 60 has no say in the dot's height.
        n->setLine(r.line);
        n->setDotY(r.dir);
        ASSERT_EQ(n->dots().size(), 1u);
        EXPECT_NEAR(n->dots().front()->y(), r.y * spatium(), 1e-9);
        const bool up = r.dir == Direction::AUTO ? r.y < 0.1 : r.dir == Direction::UP;
        n->setUserDotPosition(r.dir);
        EXPECT_EQ(n->dotIsUp(), up);
        // The chord makes room for the next row, which may use the same tick and track.
        c->segment()->remove(c);
        delete c;
    }
}

TEST_F(NoteLayoutTest, DotCountFollowsTheChordWithUndo)
{
    Chord* c = addDotted(Fraction(0, 1), 2);
    Note* n = addNote(c, 60);
    n->setVisible(false);
    n->setLine(3);
    // Adding and removing dots is recorded for undo, so each setDotY() call gets a macro of its
    // own that a single undo() can take back.
    begin();
    n->setDotY(Direction::AUTO);
    end();
    ASSERT_EQ(n->dots().size(), 2u);
    for (NoteDot* d : n->dots()) {
        EXPECT_EQ(d->parent(), n);
        // New dots take over the visibility of their note, which was hidden before they were made.
        EXPECT_FALSE(d->visible());
        EXPECT_EQ(d->bbox(), d->symBbox(SymId::augmentationDot));
    }
    NoteDot* first = n->dots().front();

    TDuration one(TDuration::DurationType::V_QUARTER);
    one.setDots(1);
    // The number of dots comes from the duration type, so the ticks can stay as they are here.
    c->setDurationType(one);
    begin();
    n->setDotY(Direction::AUTO);
    end();
    ASSERT_EQ(n->dots().size(), 1u);
    // A surplus dot is removed from the end; the first one remains the same object.
    EXPECT_EQ(n->dots().front(), first);
    score->undoStack()->undo();
    // The first undo brings the removed dot back, giving two; the second takes away both dots made
    // at the start. A note without dots reports them as up.
    EXPECT_EQ(n->dots().size(), 2u);
    score->undoStack()->undo();
    EXPECT_TRUE(n->dots().empty());
    EXPECT_TRUE(n->dotIsUp());
}

TEST_F(NoteLayoutTest, TablatureWithoutStemsThroughMakesNoDots)
{
    setTab(false);
    Note* n = addNote(addDotted(Fraction(0, 1), 1), 60);
    n->setFret(1);
    n->setString(1);
    n->setDotY(Direction::AUTO);
    EXPECT_TRUE(n->dots().empty());

    // The same note gets its dot as soon as the staff type has stems through the staff; it does
    // not have to be built anew.
    setTab(true);
    n->setDotY(Direction::UP);
    ASSERT_EQ(n->dots().size(), 1u);
    // frets on lines: half a line distance (1.5 spaces) up
    EXPECT_NEAR(n->dots().front()->y(), -0.5 * 1.5 * spatium(), 1e-9);
}

TEST_F(NoteLayoutTest, Layout2PlacesDotsFromTheChordsDotPosition)
{
    Chord* c = addDotted(Fraction(0, 1), 2);
    Note* n = addNote(c, 60);
    n->setLine(3);
    // The dots must exist before layout2() is called, as that step is here to place them.
    n->setDotY(Direction::AUTO);
    c->segment()->setDotPosX(0, 30.0);
    c->setPos(4.0, 0.0);
    n->setPos(2.0, 0.0);
    n->setOffset(QPointF(1.0, 0.0));
    n->layout2();
    const double d = score->styleP(Sid::dotNoteDistance);
    const double dd = score->styleP(Sid::dotDotDistance);
    // The segment's dot position is turned into the note's own coordinates by taking off the
    // note's place, 2 + 1 with its offset, and the chord's, 4: 30 - 3 - 4 = 23. The style
    // distances are added to that.
    const double x = 30.0 - 3.0 - 4.0;
    ASSERT_EQ(n->dots().size(), 2u);
    EXPECT_NEAR(n->dots()[0]->x(), x + d, 1e-9);
    EXPECT_NEAR(n->dots()[1]->x(), x + d + dd, 1e-9);
}

TEST_F(NoteLayoutTest, Layout2MovesParentheses)
{
    Note* n = addNote(addChord(Fraction(0, 1)), 60);
    // A small note shows that both widths are taken at the note's magnification; full-size widths
    // would put the parentheses too far out.
    n->setSmall(true);
    Symbol* l = new Symbol(score.get());
    l->setSym(SymId::noteheadParenthesisLeft);
    Symbol* r = new Symbol(score.get());
    r->setSym(SymId::noteheadParenthesisRight);
    n->add(l);
    n->add(r);
    n->layout2();
    EXPECT_NEAR(l->ipos().x(), -n->symWidth(SymId::noteheadParenthesisLeft), 1e-9);
    EXPECT_NEAR(r->ipos().x(), n->headWidth(), 1e-9);
}

// ---------------------------------------------------------------------------
// shape
// ---------------------------------------------------------------------------

TEST_F(NoteLayoutTest, ShapeHoldsHeadDotsAccidentalAndVisibleElements)
{
    Note* n = addNote(addDotted(Fraction(0, 1), 1), 61, 21);
    n->setLine(3);
    n->layout();
    n->setDotY(Direction::AUTO);
    // The dot is placed by hand, so the expected rectangle does not depend on layout2().
    n->dots().front()->setPos(40.0, 0.0);
    n->dots().front()->setVisible(false);  // counted all the same
    Accidental* a = new Accidental(score.get());
    a->setAccidentalType(AccidentalType::SHARP);
    n->add(a);
    // The box is set after the accidental has joined the note, so the rectangle expected below is
    // exactly this one, moved 15 to the left.
    a->setbbox(QRectF(0, -10, 8, 20));
    a->setPos(-15.0, 0.0);
    Symbol* hidden = new Symbol(score.get());
    hidden->setVisible(false);
    hidden->setbbox(QRectF(0, 0, 5, 5));
    n->add(hidden);

    const Shape s = n->shape();
    const std::vector<QRectF> rects(s.begin(), s.end());
    // Head, dot and accidental make three; the hidden symbol adds no fourth, unlike the hidden
    // dot.
    ASSERT_EQ(rects.size(), 3u);
    EXPECT_EQ(rects[0], n->bbox());
    EXPECT_EQ(rects[1], n->symBbox(SymId::augmentationDot).translated(40.0, 0.0));
    EXPECT_EQ(rects[2], QRectF(-15, -10, 8, 20));

    a->setAutoplace(false);
    // An accidental taken out of automatic placement no longer belongs to the shape, which leaves
    // the head and the dot.
    EXPECT_EQ(n->shape().size(), 2);
}

// ---------------------------------------------------------------------------
// tablature
// ---------------------------------------------------------------------------

TEST_F(NoteLayoutTest, TablatureFretMarkAndBox)
{
    setTab();
    // The staff type is fetched after setTab() has installed it, so the expected values come from
    // the type the note uses.
    const StaffType* tab = staff->staffType(Fraction(0, 1));
    Note* n = addNote(addChord(Fraction(0, 1)), 64);
    // Without a fret there is no mark to measure, and the tablature sizes fall back to those of
    // the notehead.
    EXPECT_DOUBLE_EQ(n->tabHeadWidth(tab), n->headWidth());  // no fret yet
    EXPECT_DOUBLE_EQ(n->tabHeadHeight(tab), n->headHeight());
    n->setFret(12);
    n->setString(0);
    n->layout();
    EXPECT_EQ(n->fretString(), "12");
    const double mags = n->magS();
    EXPECT_DOUBLE_EQ(n->bbox().x(), 0.0);
    EXPECT_GT(n->bbox().width(), 0.0);
    EXPECT_DOUBLE_EQ(n->bbox().width(), n->tabHeadWidth(tab));
    EXPECT_DOUBLE_EQ(n->bbox().top(), (25.0 * tab->fretFontUserY() + tab->fretBoxY()) * mags);
    EXPECT_DOUBLE_EQ(n->bbox().height(), tab->fretBoxH() * mags);
    EXPECT_DOUBLE_EQ(n->tabHeadHeight(tab), tab->fretBoxH() * mags);

    n->setFixed(true);
    n->layout();
    // A fixed note shows a slash whatever its fret, here 12. The mark is built in layout(), so it
    // must run again after the change.
    EXPECT_EQ(n->fretString(), "/");
}

// A mark tied from the same system is hidden; from another measure it is
// shown in parentheses, and drawn when that measure lies in another system.
TEST_F(NoteLayoutTest, TablatureBackTiedMarks)
{
    // Back-tied marks are switched off. The ties run from a to b within the first measure and from
    // b to c across the barline.
    setTab(true, false);
    Measure* m2 = appendMeasure();
    Note* a = addNote(addChord(Fraction(0, 1)), 64);
    Note* b = addNote(addChord(Fraction(1, 4)), 64);
    Note* c = addNote(addChordIn(m2, Fraction(4, 4)), 64);
    for (Note* n : { a, b, c }) {
        n->setFret(0);
        n->setString(0);
    }
    tie(a, b);
    tie(b, c);

    b->layout();
    EXPECT_EQ(b->fretString(), "0");
    // Layout still gives b its plain mark; it is left out when drawing. That is why the image is
    // checked and not just the text.
    EXPECT_FALSE(inkColor(paint(b)).isValid());

    c->layout();
    EXPECT_EQ(c->fretString(), "(0)");

    // The measures are put into two systems for a moment, as drawing c depends on whether its tie
    // comes from another system.
    System s1(score.get());
    System s2(score.get());
    s1.appendMeasure(measure);
    s2.appendMeasure(m2);
    EXPECT_TRUE(inkColor(paint(c)).isValid());
    // The systems are local to the test while the measures belong to the score. Emptying the lists
    // and clearing the parents keeps either side from holding on to the other once the test ends.
    s1.measures().clear();
    s2.measures().clear();
    measure->setParent(nullptr);
    m2->setParent(nullptr);

    // an attached element brings the mark back, in parentheses
    Symbol* sym = new Symbol(score.get());
    b->add(sym);
    b->layout();
    EXPECT_EQ(b->fretString(), "(0)");
    EXPECT_TRUE(inkColor(paint(b)).isValid());

    setTab(true, true);
    c->layout();
    // With back-tied marks switched on, even c, tied across the barline, has its plain mark again.
    EXPECT_EQ(c->fretString(), "0");
}

// ---------------------------------------------------------------------------
// drawing
// ---------------------------------------------------------------------------

TEST_F(NoteLayoutTest, RangeWarningColours)
{
    const bool warn = Canzo::warnPitchRange;
    Canzo::warnPitchRange = true;
    Instrument* in = part->instrument();
    in->setAmateurPitchRange(60, 72);
    in->setProfessionalPitchRange(50, 80);

    // Outside 60 to 72 but within 50 to 80 the head is yellow, as for 73; beyond 50 to 80 it is
    // red, as for 81. Selecting a note does not change the group, only the shade: 59 and 49 get
    // darker tones.
    const struct {
        int pitch;
        bool selected;
        QColor colour;
    } rows[] = {
        { 65, false, Qt::black },
        { 73, false, Qt::darkYellow },
        { 59, true, QColor("#565600") },
        { 81, false, Qt::red },
        { 49, true, Qt::darkRed },
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.pitch);
        Chord* c = addChord(Fraction(0, 1));
        Note* n = addNote(c, r.pitch);
        n->setSelected(r.selected);
        n->layout();
        // The rgb values are compared rather than the QColor objects, so slight transparency or a
        // different internal form of the colour does not matter.
        EXPECT_EQ(inkColor(paint(n)).rgb(), r.colour.rgb());
        c->segment()->remove(c);
        delete c;
    }

    // printing draws in the note's colour
    Chord* c = addChord(Fraction(0, 1));
    Note* n = addNote(c, 81);
    n->layout();
    score->setPrinting(true);
    // Pitch 81 lies outside both ranges and would be red on screen, but while printing it stays
    // black.
    EXPECT_EQ(inkColor(paint(n)).rgb(), QColor(Qt::black).rgb());
    score->setPrinting(false);
    Canzo::warnPitchRange = warn;
}

TEST_F(NoteLayoutTest, SecondPartOfACrossMeasureNoteDrawsNothing)
{
    Chord* c = addChord(Fraction(0, 1));
    Note* n = addNote(c, 60);
    n->layout();
    // The head is drawn first, to show that the blank image below comes from the cross-measure
    // setting. No new layout runs in between, so the choice is made when drawing.
    EXPECT_TRUE(inkColor(paint(n)).isValid());
    c->setCrossMeasure(CrossMeasure::SECOND);
    EXPECT_FALSE(inkColor(paint(n)).isValid());
}

}  // namespace tst_notelayout
