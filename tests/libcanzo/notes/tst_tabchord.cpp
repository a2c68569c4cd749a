/*
 * Checks how a chord on a tablature staff lays itself out: fret mark positions, reserved room,
 * ledger lines, stem, duration symbol and after-grace chords. The fixture keeps its own staff type
 * in tab, and apply() hands it to the staff. A test that alters tab calls apply() and then lays
 * the chord out again before it looks at the result. Positions are compared as multiples of the
 * spatium sp, mostly around a centre at 0.75 sp.
 */
#include <gtest/gtest.h>

#include "notes/chord.h"
#include "libcanzo/chordfixture.h"
#include "notes/ledgerline.h"
#include "model/measure.h"
#include "notes/note.h"
#include "model/score.h"
#include "model/segment.h"
#include "model/staff.h"
#include "style/stafftype.h"
#include "notes/stem.h"
#include "notes/tabdurationsymbol.h"

namespace tst_tabchord {

using namespace Cv;

using DT = TDuration::DurationType;

// A six-line tablature with stems beside the staff and duration symbols.
class TabChordTest : public CvTest::OneMeasureFixture
{
protected:
    void SetUp() override
    {
        // The base set-up has to run first, because the lines below use the score and staff it
        // provides.
        OneMeasureFixture::SetUp();
        sp = score->spatium();
        score->spatiumChanged(sp, sp);
        // tab is a copy of the preset, so the setters below and those in the tests leave the
        // shared preset unchanged.
        tab = *StaffType::preset(StaffType::TAB_6COMMON_PRESET);
        tab.setStemless(false);
        tab.setStemsThrough(false);
        tab.setGenDurations(true);
        tab.setSymbolRepeat(TablatureSymbolRepeat::MEASURE);
        tab.setMinimStyle(TablatureMinimStyle::NONE);
        apply();
    }

    void apply() { staff->setStaffType(Fraction(0, 1), tab); }

    // Strings count from 0 at the highest pitch and lie an even five semitones apart. String 2,
    // fret 5 gives 40 + 15 + 5 = 60; string 7, fret 0 gives 40 - 10 = 30.
    Note* addNote(Chord* c, int string, int fret)
    {
        Note* n = new Note(score.get());
        n->setPitch(40 + 5 * (5 - string) + fret);
        n->setString(string);
        n->setFret(fret);
        c->add(n);
        return n;
    }

    // Without m the chord comes from the fixture's addChord. With m the segment is fetched from
    // that measure and the chord is built by hand, with track, type and ticks set before it joins
    // the segment.
    Chord* tabChord(std::initializer_list<std::pair<int, int>> notes, DT d = DT::V_QUARTER,
                    const Fraction& tick = Fraction(0, 1), int track = 0, Measure* m = nullptr)
    {
        Chord* c;
        if (m) {
            Segment* s = m->getSegment(SegmentType::ChordRest, tick);
            c = new Chord(score.get());
            c->setTrack(track);
            c->setDurationType(d);
            c->setTicks(TDuration(d).fraction());
            s->add(c);
        } else {
            c = addChord(tick, d, track);
        }
        for (const auto& sf : notes) {
            addNote(c, sf.first, sf.second);
        }
        // The direction is computed once the notes are in and before layout, so the layout works
        // from the finished chord.
        c->computeUp();
        c->layout();
        return c;
    }

    // The new measure starts at tick 4/4, so a chord meant for its beginning must be given that
    // tick as well as the measure.
    Measure* secondMeasure()
    {
        Measure* m2 = new Measure(score.get());
        m2->setTick(Fraction(4, 4));
        m2->setTicks(Fraction(4, 4));
        m2->setTimesig(Fraction(4, 4));
        score->addMeasure(m2, nullptr);
        return m2;
    }

    double blackHead(const Chord* c) const { return c->symWidth(SymId::noteheadBlack); }

    StaffType tab;
    double sp = 0.0;
};

TEST_F(TabChordTest, FretMarksCentreOnTheStemLine)
{
    Chord* c = tabChord({ { 0, 3 }, { 2, 12 } });
    const StaffType* st = staff->staffType(Fraction(0, 1));
    // Starting from the black head makes its width the lower limit for the room a chord reserves,
    // even if its fret marks are narrower.
    double widest = blackHead(c);
    for (const Note* n : c->notes()) {
        const double w = n->bbox().width();
        widest = std::max(widest, w);
        // The left edge lies half the mark's own width before 0.75 sp, so the one-digit and the
        // two-digit mark share one centre.
        EXPECT_NEAR(n->ipos().x(), 0.75 * sp - 0.5 * w, 1e-9);
        EXPECT_NEAR(n->ipos().y(), st->physStringToYOffset(n->string()) * sp, 1e-9);
    }
    // With a widest mark of 1.2 sp the left room is 0.75 - 0.6 = 0.15 sp and the right room 1.35
    // sp. From 1.5 sp upwards the left room stays at 0.
    EXPECT_NEAR(c->leftSpace(), std::max(0.75 * sp - 0.5 * widest, 0.0), 1e-9);
    EXPECT_NEAR(c->rightSpace(), 0.75 * sp + 0.5 * widest, 1e-9);
    EXPECT_NEAR(c->segment()->dotPosX(0), widest, 1e-9);
    EXPECT_EQ(c->ledgerLines(), nullptr);
    ASSERT_NE(c->stem(), nullptr);
    EXPECT_NEAR(c->stem()->ipos().x(), st->chordStemPos(c).x() * sp, 1e-9);
}

TEST_F(TabChordTest, NarrowFretMarksReserveHalfABlackHead)
{
    Chord* c = tabChord({ { 1, 1 } });
    // If the digit were as wide as the head, the two checks below could not tell which of the
    // widths was used.
    ASSERT_LT(c->notes().front()->bbox().width(), blackHead(c));
    EXPECT_NEAR(c->leftSpace(), 0.75 * sp - 0.5 * blackHead(c), 1e-9);
    EXPECT_NEAR(c->rightSpace(), 0.75 * sp + 0.5 * blackHead(c), 1e-9);
}

TEST_F(TabChordTest, StringsBeyondTheStaffGetLedgerLines)
{
    Chord* c = tabChord({ { 7, 0 }, { 0, 0 } });   // two strings past the six lines
    const StaffType* st = staff->staffType(Fraction(0, 1));
    // The six lines carry strings 0 to 5, so string 7 needs lines for 6 and 7.
    ASSERT_EQ(st->numOfTabLedgerLines(7), 2);
    const double lineDist = st->lineDistance().val() * sp;
    const double y = st->physStringToYOffset(7) * sp;
    std::vector<const LedgerLine*> ll;
    for (const LedgerLine* l = c->ledgerLines(); l; l = l->next()) {
        ll.push_back(l);
    }
    ASSERT_EQ(ll.size(), 2u);
    // made one after another, each put in front
    EXPECT_NEAR(ll[1]->y(), y, 1e-9);
    EXPECT_NEAR(ll[0]->y(), y + lineDist / 2, 1e-9);
    double head = blackHead(c);
    for (const Note* n : c->notes()) {
        head = std::max(head, n->bbox().width());
    }
    for (const LedgerLine* l : ll) {
        // Both ledger lines take the widest mark of the whole chord, not that of the note beyond
        // the staff, and are centred at 0.75 sp like the marks.
        EXPECT_NEAR(l->len(), head, 1e-9);
        EXPECT_NEAR(l->x(), 0.75 * sp - 0.5 * head, 1e-9);
    }
}

TEST_F(TabChordTest, HalfNoteStemFollowsTheMinimStyle)
{
    Chord* half = tabChord({ { 2, 5 } }, DT::V_HALF);
    // SetUp chose the minim style NONE, which leaves a half note without a stem.
    EXPECT_EQ(half->stem(), nullptr);

    tab.setMinimStyle(TablatureMinimStyle::SHORTER);
    apply();
    half->layout();
    EXPECT_NE(half->stem(), nullptr);
    EXPECT_FALSE(half->stem()->generated());

    // A whole note stays stemless even though the SHORTER style is still in force.
    Chord* whole = tabChord({ { 2, 5 } }, DT::V_WHOLE, Fraction(2, 4));
    EXPECT_EQ(whole->stem(), nullptr);
}

TEST_F(TabChordTest, DurationSymbolRepeatsByTheStaffTypeRule)
{
    Measure* m2 = secondMeasure();
    // The chords are made in time order because tabChord lays each one out at once, and the symbol
    // depends on the chord before it.
    Chord* q1 = tabChord({ { 2, 5 } });
    Chord* q2 = tabChord({ { 2, 7 } }, DT::V_QUARTER, Fraction(1, 4));
    Chord* e3 = tabChord({ { 2, 7 } }, DT::V_EIGHTH, Fraction(2, 4));
    // Despite its name q4 is an eighth. It has the same value as e3 just before it, so only the
    // barline between them brings the symbol back, marked as a repeat.
    Chord* q4 = tabChord({ { 2, 5 } }, DT::V_EIGHTH, Fraction(4, 4), 0, m2);
    ASSERT_NE(q1->tabDur(), nullptr);
    EXPECT_FALSE(q1->tabDur()->isRepeat());
    EXPECT_EQ(q2->tabDur(), nullptr);            // same value in the same measure
    ASSERT_NE(e3->tabDur(), nullptr);            // a new value
    EXPECT_FALSE(e3->tabDur()->isRepeat());
    ASSERT_NE(q4->tabDur(), nullptr);            // same value, next measure
    EXPECT_TRUE(q4->tabDur()->isRepeat());
    EXPECT_EQ(q4->tabDur()->parent(), q4);

    tab.setSymbolRepeat(TablatureSymbolRepeat::ALWAYS);
    apply();
    // Under ALWAYS q2 shows the quarter again although q1 in the same measure already has it.
    q2->layout();
    ASSERT_NE(q2->tabDur(), nullptr);
    EXPECT_TRUE(q2->tabDur()->isRepeat());

    tab.setSymbolRepeat(TablatureSymbolRepeat::NEVER);
    apply();
    q2->layout();
    q4->layout();
    EXPECT_EQ(q2->tabDur(), nullptr);
    EXPECT_EQ(q4->tabDur(), nullptr);

    // no symbols at all when the staff type makes none
    tab.setGenDurations(false);
    apply();
    // q1 had a symbol as the first chord, so this layout must also take an existing one away.
    q1->layout();
    EXPECT_EQ(q1->tabDur(), nullptr);
}

TEST_F(TabChordTest, DurationSymbolOnlyInTheFirstVoiceAndNotOnAutoGraceChords)
{
    // Track 1 is the second voice of the first staff.
    Chord* v2 = tabChord({ { 3, 2 } }, DT::V_QUARTER, Fraction(0, 1), 1);
    EXPECT_EQ(v2->tabDur(), nullptr);

    Chord* main = addChord(Fraction(1, 4));
    addNote(main, 2, 2);
    Chord* g = new Chord(score.get());
    g->setNoteType(NoteType::ACCIACCATURA);
    g->setDurationType(DT::V_EIGHTH);
    g->setTicks(Fraction(1, 8));
    main->add(g);
    addNote(g, 2, 0);
    main->computeUp();
    // The grace chord is laid out through its main chord, so both checks on g follow a layout of
    // main.
    main->layout();
    EXPECT_EQ(g->tabDur(), nullptr);
    // Leaving the automatic beam mode is the one change between the two layouts, and it gives the
    // grace chord its own symbol.
    g->setBeamMode(Beam::Mode::NONE);
    main->layout();
    EXPECT_NE(g->tabDur(), nullptr);
}

TEST_F(TabChordTest, FretAboveTheStaffLiftsTheDurationSymbol)
{
    Chord* plain = tabChord({ { 2, 5 } });
    ASSERT_NE(plain->tabDur(), nullptr);
    const double y0 = plain->tabDur()->y();

    // An eighth after a quarter is a new value; a second quarter in this measure would get no
    // symbol to measure.
    Chord* high = addChord(Fraction(2, 4), DT::V_EIGHTH);
    Note* n = addNote(high, 0, 0);
    n->setFixed(true);
    n->setFixedLine(-2);
    high->computeUp();
    high->layout();
    ASSERT_NE(high->tabDur(), nullptr);
    // Fixed lines count in half line distances, so -2 puts the mark one full line distance above
    // the top line.
    const double minY = -2 * staff->staffType(Fraction(0, 1))->lineDistance().val() * sp * 0.5;
    EXPECT_NEAR(n->ipos().y(), minY, 1e-9);
    // The symbol moves up by exactly the height of the mark above the staff, compared with the
    // plain chord.
    EXPECT_NEAR(high->tabDur()->y(), y0 + minY, 1e-9);
}

TEST_F(TabChordTest, AfterGraceChordsStandByTheMainValue)
{
    // The factor stretches the minimum note distance plus the main chord's right room. If these
    // add up to 2 sp, a quarter puts 4.2 sp before the grace chord and a 16th 2.4 sp.
    struct Case {
        DT type;
        double factor;
    };
    const Case cases[] = {
        { DT::V_WHOLE, 3.8 }, { DT::V_HALF, 3.6 }, { DT::V_QUARTER, 2.1 },
        { DT::V_EIGHTH, 1.4 }, { DT::V_16TH, 1.2 }, { DT::V_32ND, 1.0 },
    };
    const double mnd = score->styleP(Sid::minNoteDistance);
    const double gm = score->styleD(Sid::graceNoteMag);
    for (const Case& cs : cases) {
        Chord* main = addChord(Fraction(0, 1), cs.type);
        addNote(main, 2, 5);
        main->setNoStem(true);   // keeps the hook out of the right room
        Chord* g1 = new Chord(score.get());
        g1->setNoteType(NoteType::GRACE8_AFTER);
        g1->setDurationType(DT::V_EIGHTH);
        g1->setGraceIndex(0);
        main->add(g1);
        addNote(g1, 2, 7);
        // The clone is taken after the note was added, so g2 brings its own note and needs just a
        // new index.
        Chord* g2 = static_cast<Chord*>(g1->clone());
        g2->setGraceIndex(1);
        main->add(g2);
        main->computeUp();
        main->layout();

        // in the order of the after-grace list
        const std::vector<Chord*> after = main->graceNotesAfter();
        ASSERT_EQ(after.size(), 2u);
        const Chord* a1 = after[0];
        const Chord* a2 = after[1];
        const double head = std::max(blackHead(main), main->notes().front()->bbox().width());
        const double right = 0.75 * sp + 0.5 * head;
        // The factor and the 1.3 apply to the first grace chord alone; the second follows at plain
        // distances, with the minimum note distance scaled by the grace size.
        double x = (mnd + right) * cs.factor + 1.3 * a1->leftSpace();
        EXPECT_NEAR(a1->ipos().x(), x, 1e-9) << int(cs.type);
        x += a1->rightSpace() + mnd * gm + a2->leftSpace();
        EXPECT_NEAR(a2->ipos().x(), x, 1e-9) << int(cs.type);
        x += a2->rightSpace() + mnd * gm;
        // The main chord's right room covers the whole grace group and ends one scaled note
        // distance after the last of them.
        EXPECT_NEAR(main->rightSpace(), x, 1e-9) << int(cs.type);
        // The chord leaves its segment before it is deleted, so no dead pointer stays behind and
        // the next case finds tick 0 free.
        measure->first(SegmentType::ChordRest)->remove(main);
        delete main;
    }
}

}  // namespace tst_tabchord
