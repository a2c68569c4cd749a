// Augmentation dots, and when they are drawn; the slash across the stem
// and flag of an acciaccatura.

#include <gtest/gtest.h>

#include "notes/beam.h"
#include "notes/chord.h"
#include "libcanzo/chordfixture.h"
#include "libcanzo/inkcount.h"
#include "notes/note.h"
#include "notes/notedot.h"
#include "notes/rest.h"
#include "libcanzo/roundtrip.h"
#include "style/stafftype.h"
#include "notes/stem.h"
#include "notes/stemslash.h"

namespace tst_notedot {

using namespace Cv;
using DT = TDuration::DurationType;

class NoteDotTest : public CvTest::OneMeasureFixture
{
protected:
    void SetUp() override
    {
        OneMeasureFixture::SetUp();
        sp = score->spatium();
        score->spatiumChanged(sp, sp);
    }

    // Makes a dot for a note or rest and lays it out at once. It takes the parent's track but is
    // never added to the parent here, so the dots vector has to own it; the pointer returned stays
    // good as long as the fixture does.
    NoteDot* dotOf(Element* parent)
    {
        NoteDot* d = new NoteDot(score.get());
        d->setParent(parent);
        d->setTrack(parent->track());
        d->layout();
        dots.emplace_back(d);
        return d;
    }

    Chord* acciaccatura(Chord* main, int line)
    {
        Chord* g = new Chord(score.get());
        g->setNoteType(NoteType::ACCIACCATURA);
        g->setDurationType(DT::V_EIGHTH);
        g->setTicks(Fraction(1, 8));
        // Read before the add below, so the first grace note gets index 0 and the second 1.
        g->setGraceIndex(int(main->graceNotes().size()));
        main->add(g);
        addNote(g, line);
        g->setUp(true);
        return g;
    }

    void slashed(Chord* g)
    {
        g->layoutStem1();
        g->layoutStem();
        ASSERT_NE(g->stemSlash(), nullptr);
        g->stemSlash()->layout();
    }

    double sp = 0.0;
    std::vector<std::unique_ptr<NoteDot>> dots;
};

TEST_F(NoteDotTest, DotsOnTablatureFollowStemsAndRests)
{
    Chord* c = addChord(Fraction(0, 1), DT::V_QUARTER);
    Note* n = addNote(c, 4);
    NoteDot* nd = dotOf(n);
    Rest* r = new Rest(score.get());
    r->setTrack(0);
    measure->getSegment(SegmentType::ChordRest, Fraction(1, 4))->add(r);
    NoteDot* rd = dotOf(r);
    EXPECT_EQ(nd->bbox(), nd->symBbox(SymId::augmentationDot));
    EXPECT_FALSE(nd->flag(ElementFlag::MOVABLE));

    struct Case {
        const char* name;
        bool tab;
        bool stemsThrough;
        bool showRests;
        bool noteDot;
        bool restDot;
    };
    // On tablature stemsThrough alone decides about the note's dot and showRests alone about the
    // rest's. The standard staff draws both dots although both settings are false.
    const Case cases[] = {
        { "standard staff", false, false, false, true, true },
        { "tablature without stems or rests", true, false, false, false, false },
        { "tablature with stems through", true, true, false, true, false },
        { "tablature showing rests", true, false, true, false, true },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        StaffType t = k.tab ? *StaffType::preset(StaffType::TAB_6COMMON_PRESET) : StaffType();
        t.setStemsThrough(k.stemsThrough);
        t.setShowRests(k.showRests);
        // The same two dots serve every row and only the staff type changes, so an answer kept
        // from an earlier row would show up here.
        staff->setStaffType(Fraction(0, 1), t);
        EXPECT_EQ(CvTest::inkedPixels(*nd) > 0, k.noteDot);
        EXPECT_EQ(CvTest::inkedPixels(*rd) > 0, k.restDot);
    }

    // hidden dots are never drawn
    staff->setStaffType(Fraction(0, 1), StaffType());
    n->setDotsHidden(true);
    EXPECT_EQ(CvTest::inkedPixels(*nd), 0);
}

TEST_F(NoteDotTest, OldNameAndSubtypeTagsAreSkipped)
{
    Chord* c = addChord(Fraction(0, 1), DT::V_QUARTER);
    NoteDot* d = dotOf(addNote(c, 4));
    // If the two old tags were not consumed, the reader would not get to visible, so the value 0
    // read from it proves the skipping.
    CvTest::readElement(*d, "<NoteDot><name>dot</name><subtype>1</subtype><visible>0</visible></NoteDot>");
    EXPECT_FALSE(d->visible());
}

// The slash runs from upper right to lower left across the flag.
TEST_F(NoteDotTest, SlashOfAnUnbeamedUpStemAcciaccatura)
{
    Chord* main = addChord(Fraction(0, 1), DT::V_QUARTER);
    addNote(main, 4);
    Chord* g = acciaccatura(main, 6);
    slashed(g);
    const QLineF l = g->stemSlash()->line();
    const QPointF hook = g->stem()->hookPos();
    // The y axis points down. A centre 1.2 spaces below the hook and a height of 0.8 put the slash
    // between 0.8 and 1.6 spaces below it.
    EXPECT_NEAR((l.y1() + l.y2()) / 2, hook.y() + 1.2 * sp, 1e-9);
    EXPECT_NEAR(l.y2() - l.y1(), 0.8 * sp, 1e-9);
    EXPECT_NEAR((l.x1() + l.x2()) / 2, hook.x() + 0.1 * sp, 1e-9);
    EXPECT_GT(l.x1(), l.x2());
    EXPECT_NEAR(l.x1() - l.x2(), 1.4 * g->upNote()->bboxRightPos(), 1e-9);
    const double w = 0.11 * sp / 2;
    // With w at 0.055 spaces, the box reaches 0.055 above the line's upper end but 0.11 below its
    // lower end.
    EXPECT_NEAR(g->stemSlash()->bbox().top(), l.y1() - w, 1e-9);
    EXPECT_NEAR(g->stemSlash()->bbox().bottom(), l.y2() + 2 * w, 1e-9);
}

TEST_F(NoteDotTest, BeamedAcciaccaturaGetsTheShortSlashUnlessStemsAreHidden)
{
    Chord* main = addChord(Fraction(0, 1), DT::V_QUARTER);
    addNote(main, 4);
    Chord* g1 = acciaccatura(main, 6);
    Chord* g2 = acciaccatura(main, 5);
    Beam beam(score.get());
    beam.add(g1);
    beam.add(g2);
    slashed(g1);
    QLineF l = g1->stemSlash()->line();
    QPointF hook = g1->stem()->hookPos();
    // In a beam the slash is twice as high and sits nearer the hook: from 0.5 spaces above it to
    // 1.1 below.
    EXPECT_NEAR((l.y1() + l.y2()) / 2, hook.y() + 0.3 * sp, 1e-9);
    EXPECT_NEAR(l.y2() - l.y1(), 1.6 * sp, 1e-9);

    // A stemless staff goes by the unbeamed values even though g1 is still in the beam. Only the
    // slash is laid out again; hook is the value read before.
    measure->setStaffStemless(0, true);
    g1->stemSlash()->layout();
    l = g1->stemSlash()->line();
    EXPECT_NEAR((l.y1() + l.y2()) / 2, hook.y() + 1.2 * sp, 1e-9);
    EXPECT_NEAR(l.y2() - l.y1(), 0.8 * sp, 1e-9);
    // Empties the local beam before it is destroyed, since the two chords live on in the measure.
    beam.clear();
}

}  // namespace tst_notedot
