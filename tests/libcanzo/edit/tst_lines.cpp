/*
 * Checks the commands that add lines and lyrics: ottavas from a selection, hairpins between
 * chords, spanners between segments or dropped at a canvas point, and lyrics on the selected
 * element. The tests enter notes, run a command as an undoable step and read ticks, tracks and the
 * selection back. Ticks are fractions of a whole note and a staff has four tracks, so the second
 * 4/4 measure starts at 1/1, the score ends at 2/1 and track 4 is the first of staff 1. Tests that
 * need positions or bar line segments lay the score out first.
 */
#include <gtest/gtest.h>

#include "core/canzo.h"
#include "edit/editdata.h"
#include "spanners/hairpin.h"
#include "libcanzo/notecmdfixture.h"
#include "libcanzo/roundtrip.h"
#include "text/lyrics.h"
#include "spanners/ottava.h"
#include "model/system.h"
#include "spanners/volta.h"

namespace tst_lines {

using namespace CvTest;

// Gives each test a new score of three staves and two 4/4 measures, into which it writes only the
// notes it needs.
class Lines : public NoteCmdFixture
{
protected:
    void SetUp() override
    {
        NoteCmdFixture::SetUp();
        build(3, { { 4, 4 }, { 4, 4 } });
    }

    // Collects the ottavas from the score's spanner map, sorted by track, so that a test can index
    // them by staff whatever order the map gives. With one ottava per staff the order has no ties.
    std::vector<Ottava*> ottavas() const
    {
        std::vector<Ottava*> l;
        for (const auto& i : score->spannerMap().map()) {
            if (i.second->type() == ElementType::OTTAVA) {
                l.push_back(static_cast<Ottava*>(i.second));
            }
        }
        std::sort(l.begin(), l.end(), [](Ottava* a, Ottava* b) { return a->track() < b->track(); });
        return l;
    }
};

// One ottava per staff of the range, over that staff's chords and rests;
// a staff of the range without any gets none.
TEST_F(Lines, OttavaOverARangeOfStaves)
{
    // Staff 0 has notes from 1/4 to the end of the measure, so its ottava should run from 1/4 to
    // 1/1 although the range starts at 0. The half note on staff 1 gives 0 to 1/2 although the
    // range ends at 1/1.
    note({ 1, 4 }, 60, 0);
    note({ 1, 2 }, 62, 0, DT::V_HALF);
    note({ 0, 1 }, 48, 4, DT::V_HALF);
    // staff 3 holds nothing in the first measure
    Element* r = measure(0)->findChordRest(Fraction(0, 1), 8);
    // Detached before it is deleted, so that its parent does not keep a pointer to a freed rest.
    r->parent()->remove(r);
    delete r;
    Segment* s1 = measure(0)->first(SegmentType::ChordRest);
    // The end segment and the end staff are exclusive: this is the first measure on staves 0, 1
    // and 2.
    score->selection().setRange(s1, measure(1)->first(SegmentType::ChordRest), 0, 3);
    score->selection().updateSelectedElements();
    EditData ed;
    score->cmd("add-8va", ed);
    const std::vector<Ottava*> l = ottavas();
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0]->track(), 0);
    EXPECT_EQ(l[0]->track2(), 0);
    EXPECT_EQ(l[0]->tick(), Fraction(1, 4));
    EXPECT_EQ(l[0]->tick2(), Fraction(1, 1));
    EXPECT_EQ(l[1]->track(), 4);
    EXPECT_EQ(l[1]->tick(), Fraction(0, 1));
    EXPECT_EQ(l[1]->tick2(), Fraction(1, 2));
    EXPECT_EQ(l[0]->ottavaType(), OttavaType::OTTAVA_8VA);
    // After a range the selection is empty, whereas the single chord below leaves its new ottava
    // selected.
    EXPECT_TRUE(score->selection().isNone());
    undo();
    EXPECT_TRUE(ottavas().empty());

    // a single chord: exactly that chord
    Note* n = note({ 5, 4 }, 64, 4);
    score->select(n);
    score->cmd("add-8vb", ed);
    ASSERT_EQ(ottavas().size(), 1u);
    EXPECT_EQ(ottavas()[0]->tick(), Fraction(5, 4));
    EXPECT_EQ(ottavas()[0]->tick2(), Fraction(3, 2));
    EXPECT_EQ(ottavas()[0]->ottavaType(), OttavaType::OTTAVA_8VB);
    EXPECT_EQ(score->selection().element(), ottavas()[0]);
}

// A new ottava looks as the same ottava read from the saved file does: its
// type's texts, placement and hook, and its line on that side of the staff.
TEST_F(Lines, NewOttavaTakesTheStyleOfItsType)
{
    const struct {
        const char* command;
        bool above;
    } cases[] = { { "add-8va", true }, { "add-8vb", false } };
    Note* first = note({ 0, 1 }, 60, 0);
    note({ 1, 4 }, 72, 0);
    note({ 1, 2 }, 64, 0);
    Note* last = note({ 3, 4 }, 67, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        // The single selection sets the anchor that the range selection then extends to the last
        // note.
        score->select(first, SelectType::SINGLE, 0);
        score->select(last, SelectType::RANGE, 0);
        run(c.command);
        ASSERT_EQ(ottavas().size(), 1u);
        score->doLayout();
        Ottava* o = ottavas()[0];
        EXPECT_EQ(o->placeAbove(), c.above);
        ASSERT_FALSE(o->spannerSegments().empty());
        const SpannerSegment* seg = o->spannerSegments().front();
        const double staffTop = seg->system()->staff(0)->y();
        // y grows downwards, so a line above the staff has the smaller y. Comparing the outcome
        // with c.above lets one line check both commands: true for 8va, false for 8vb.
        EXPECT_EQ(seg->y() < staffTop, c.above) << seg->y() << " against the staff at " << staffTop;

        // The reopened score serves as the reference: its ottava was set up by reading the file,
        // the other by the command, and both must agree in properties and, after layout, in
        // height.
        MasterScore reopened;
        ASSERT_EQ(loadDocument(&reopened, "ottava", savedDocument(score.get())), ScoreFileError::NoError);
        reopened.doLayout();
        Ottava* r = nullptr;
        for (const auto& i : reopened.spannerMap().map()) {
            if (i.second->type() == ElementType::OTTAVA) {
                r = static_cast<Ottava*>(i.second);
            }
        }
        ASSERT_TRUE(r);
        for (Pid id : { Pid::PLACEMENT, Pid::BEGIN_TEXT, Pid::CONTINUE_TEXT, Pid::END_HOOK_HEIGHT }) {
            EXPECT_EQ(o->getProperty(id), r->getProperty(id)) << propertyName(id);
        }
        ASSERT_FALSE(r->spannerSegments().empty());
        EXPECT_NEAR(seg->y(), r->spannerSegments().front()->y(), 0.01);
        // Takes the ottava away again, as the next case expects to find exactly one.
        undo();
        ASSERT_TRUE(ottavas().empty());
    }
}

TEST_F(Lines, HairpinTexts)
{
    const struct {
        HairpinType type;
        const char* begin;
        const char* cont;
    } cases[] = {
        { HairpinType::CRESC_LINE, "cresc.", "(cresc.)" },
        { HairpinType::DECRESC_LINE, "dim.", "(dim.)" },
        { HairpinType::CRESC_HAIRPIN, "", "" },
    };
    Note* a = note({ 0, 1 }, 60);
    Note* b = note({ 1, 4 }, 62);
    for (const auto& c : cases) {
        // Reset for each case, so that a hairpin left from the previous one cannot pass the null
        // check.
        Hairpin* h = nullptr;
        cmd([&] { h = score->addHairpin(c.type, a->chord(), b->chord()); });
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h->hairpinType(), c.type);
        EXPECT_EQ(h->beginText(), c.begin);
        EXPECT_EQ(h->continueText(), c.cont);
        EXPECT_EQ(h->tick(), Fraction(0, 1));
        // By default the hairpin reaches the end of the second chord, 1/4 + 1/4 = 1/2. With false
        // as the last argument, further down, it stops at that chord's start, 1/4.
        EXPECT_EQ(h->tick2(), Fraction(1, 2));
        EXPECT_EQ(h->track2(), 0);
    }
    Hairpin* h = nullptr;
    cmd([&] { h = score->addHairpin(HairpinType::CRESC_HAIRPIN, a->chord(), b->chord(), false); });
    EXPECT_EQ(h->tick2(), Fraction(1, 4));
    // h still points to the previous hairpin here, so the null below has to come from this call.
    cmd([&] { h = score->addHairpin(HairpinType::CRESC_HAIRPIN, nullptr, b->chord()); });
    EXPECT_EQ(h, nullptr);
}

TEST_F(Lines, LyricsGoToTheMainChordAsTheNextVerse)
{
    Note* main = note({ 0, 1 }, 62);
    Note* grace = score->setGraceNote(main->chord(), 60, NoteType::APPOGGIATURA, Canzo::division / 2);
    // With the grace note selected, the lyrics must still land on the main chord, and the grace
    // chord's own list stays empty.
    score->select(grace);
    Lyrics* l1 = nullptr;
    cmd([&] { l1 = score->addLyrics(); });
    ASSERT_NE(l1, nullptr);
    EXPECT_EQ(l1->parent(), main->chord());
    EXPECT_EQ(l1->no(), 0);
    EXPECT_EQ(score->selection().element(), l1);

    // from the selected lyrics: the next verse of the same chord
    Lyrics* l2 = nullptr;
    // Each call leaves its new lyrics selected for the next to start from. Verses count from 0, so
    // after l1 these two are 1 and 2, and the chord holds three.
    cmd([&] { l2 = score->addLyrics(); });
    cmd([&] { l2 = score->addLyrics(); });
    EXPECT_EQ(l2->no(), 2);
    EXPECT_EQ(main->chord()->lyrics().size(), 3u);
    EXPECT_TRUE(grace->chord()->lyrics().empty());

    // a rest takes lyrics too; anything else is refused
    Rest* r = static_cast<Rest*>(measure(0)->findChordRest(Fraction(0, 1), 4));
    score->select(r);
    cmd([&] { l2 = score->addLyrics(); });
    EXPECT_EQ(l2->parent(), r);
    score->deselectAll();
    cmd([&] { l2 = score->addLyrics(); });
    EXPECT_EQ(l2, nullptr);
    EXPECT_EQ(Canzo::_error, 3);
    // The error code is global and outlives the fixture, so it is cleared for the tests that run
    // later.
    Canzo::_error = 0;
}

// Between segments: the start measure's end when both are the same, the
// score's end without an end segment.
TEST_F(Lines, SpannerBetweenSegments)
{
    // The note makes a chord-rest segment at 1/4, which the exact lookup below needs; it would
    // otherwise find none there.
    note({ 1, 4 }, 60, 4);
    score->doLayout();   // the bar line segments
    Segment* s1 = score->tick2segment(Fraction(1, 4), false, SegmentType::ChordRest);
    ASSERT_NE(s1, nullptr);
    Segment* s2 = measure(1)->first(SegmentType::ChordRest);
    const struct {
        const char* name;
        Segment* end;
        Fraction tick2;
    } cases[] = {
        { "end segment", s2, Fraction(1, 1) },
        { "same segment", s1, Fraction(1, 1) },
        { "no end", nullptr, Fraction(2, 1) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Hairpin* h = new Hairpin(score.get());
        // the ticks as added, before layout fits the hairpin to the chords
        score->startCmd();
        // The second argument is a staff, not a track: staff 1 becomes track 4. With s1 as both
        // start and end the line would have no length, so it runs to the measure's end at 1/1
        // instead.
        score->cmdAddSpanner(h, 1, s1, c.end);
        ASSERT_EQ(score->spannerMap().map().size(), 1u);
        EXPECT_EQ(h->track(), 4);
        EXPECT_EQ(h->track2(), 4);
        EXPECT_EQ(h->tick(), Fraction(1, 4));
        EXPECT_EQ(h->tick2(), c.tick2);
        score->endCmd();
        undo();
        EXPECT_TRUE(score->spannerMap().map().empty());
    }
}

// Dropped at a canvas point: a segment-anchored line from the segment to
// its measure's end, a measure-wide one over the next measure from the
// right half on (but not past the last).
TEST_F(Lines, SpannerDroppedAtAPoint)
{
    score->doLayout();
    Measure* m0 = measure(0);
    Measure* m1 = measure(1);
    // y is worked out once from the first measure's system, so it fits drops on the second measure
    // only if both share that system.
    ASSERT_EQ(m0->system(), m1->system());
    const double y = m0->system()->staffYpage(1) + 2 * spatium();
    // Turns a fraction of a measure's width into a canvas x: 0.3 lies in the left half, 0.7 in the
    // right.
    const auto xAt = [](Measure* m, double f) { return m->canvasPos().x() + m->bbox().x() + m->bbox().width() * f; };

    // Dropped at 0.7, where a volta would go to the next measure. The hairpin stays in this one,
    // as it takes the nearest segment and the measure has just the one at 0.
    Hairpin* h = new Hairpin(score.get());
    cmd([&] { score->cmdAddSpanner(h, QPointF(xAt(m0, 0.7), y), false); });
    ASSERT_EQ(score->spannerMap().map().size(), 1u);
    EXPECT_EQ(h->track(), 4);
    EXPECT_EQ(h->tick(), Fraction(0, 1));   // the measure rest's segment
    EXPECT_EQ(h->tick2(), Fraction(1, 1));
    EXPECT_EQ(score->selection().element(), h);
    undo();

    const struct {
        const char* name;
        Measure* m;
        double at;
        bool firstStaff;
        Fraction tick;
        int track;
    } cases[] = {
        { "left half", m0, 0.3, false, Fraction(0, 1), 4 },
        { "right half: the next measure", m0, 0.7, false, Fraction(1, 1), 4 },
        { "right half of the last measure", m1, 0.7, false, Fraction(1, 1), 4 },
        { "first staff only", m0, 0.3, true, Fraction(0, 1), 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Volta* v = new Volta(score.get());
        cmd([&] { score->cmdAddSpanner(v, QPointF(xAt(c.m, c.at), y), c.firstStaff); });
        ASSERT_EQ(score->spannerMap().map().size(), 1u);
        EXPECT_EQ(v->tick(), c.tick);
        // Wherever it starts, a dropped volta is one measure long.
        EXPECT_EQ(v->tick2(), c.tick + Fraction(1, 1));
        EXPECT_EQ(v->track(), c.track);
        undo();
    }

    // no measure under the point: nothing added, nothing recorded
    const int steps = undoSteps();
    cmd([&] { score->cmdAddSpanner(new Hairpin(score.get()), QPointF(-1000, -1000), false); });
    EXPECT_TRUE(score->spannerMap().map().empty());
    EXPECT_EQ(undoSteps(), steps);
}

}  // namespace tst_lines
