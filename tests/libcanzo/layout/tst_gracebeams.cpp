/*
 * Hangs grace chords on a main chord, has the score beam them and checks which chords share a beam
 * and where their stems end. The helper grace() attaches each new chord to whatever main points
 * at, so a test that needs a fresh chord must repoint main before adding graces. It also gives
 * each chord its direction and stem. Beaming runs once all graces of a case are in place, because
 * the grouping depends on the whole run.
 */
#include <gtest/gtest.h>

#include <vector>

#include "notes/beam.h"
#include "notes/chord.h"
#include "libcanzo/chordfixture.h"
#include "model/score.h"
#include "notes/stem.h"

namespace tst_gracebeams {

using namespace Cv;

using DT = TDuration::DurationType;

// The beams of the grace chords before (or after) a chord.
class GraceBeamTest : public CvTest::OneMeasureFixture
{
protected:
    void SetUp() override
    {
        OneMeasureFixture::SetUp();
        score->spatiumChanged(score->spatium(), score->spatium());
        main = addChord(Fraction(7, 8), DT::V_EIGHTH);
        addNote(main, 4);
    }

    // The note type follows from the duration and the side: an eighth with after set becomes
    // GRACE8_AFTER, a sixteenth without it GRACE16. A quarter becomes GRACE4 on either side, so
    // after has no effect there.
    Chord* grace(DT d, Beam::Mode mode, int line, bool after = false)
    {
        Chord* g = new Chord(score.get());
        NoteType t = after ? NoteType::GRACE16_AFTER : NoteType::GRACE16;
        if (d == DT::V_EIGHTH) {
            t = after ? NoteType::GRACE8_AFTER : NoteType::APPOGGIATURA;
        } else if (d == DT::V_QUARTER) {
            t = NoteType::GRACE4;
        }
        g->setNoteType(t);
        g->setDurationType(d);
        g->setTicks(TDuration(d).fraction());
        g->setBeamMode(mode);
        // Read before main->add(g), so the index is the number of graces main already holds: 0 for
        // the first, 1 for the second.
        g->setGraceIndex(int(main->graceNotes().size()));
        main->add(g);
        addNote(g, line);
        // Direction and stem depend on the note, so both come after addNote().
        g->computeUp();
        g->layoutStem1();
        return g;
    }

    Chord* main = nullptr;
};

TEST_F(GraceBeamTest, GraceChordsAreBeamedInGroups)
{
    using M = Beam::Mode;
    struct G {
        DT d;
        M mode;
        int group;   // chords of one group share a beam; 0: no beam
    };
    struct Case {
        const char* what;
        std::vector<G> graces;
        bool after;
    };
    const Case cases[] = {
        { "four sixteenths", { { DT::V_16TH, M::AUTO, 1 }, { DT::V_16TH, M::AUTO, 1 }, { DT::V_16TH, M::AUTO, 1 },
                               { DT::V_16TH, M::AUTO, 1 } }, false },
        { "two eighths and a quarter", { { DT::V_EIGHTH, M::AUTO, 1 }, { DT::V_EIGHTH, M::AUTO, 1 },
                                         { DT::V_QUARTER, M::AUTO, 0 } }, false },
        { "a lone eighth", { { DT::V_EIGHTH, M::AUTO, 0 } }, false },
        { "begin in the middle", { { DT::V_16TH, M::AUTO, 1 }, { DT::V_16TH, M::AUTO, 1 },
                                   { DT::V_16TH, M::BEGIN, 2 }, { DT::V_16TH, M::AUTO, 2 } }, false },
        { "no beam in the middle", { { DT::V_16TH, M::AUTO, 1 }, { DT::V_16TH, M::AUTO, 1 },
                                     { DT::V_16TH, M::NONE, 0 }, { DT::V_16TH, M::AUTO, 0 } }, false },
        { "end closes the group", { { DT::V_16TH, M::AUTO, 1 }, { DT::V_16TH, M::AUTO, 1 },
                                    { DT::V_16TH, M::END, 1 }, { DT::V_16TH, M::AUTO, 0 } }, false },
        { "after the chord", { { DT::V_16TH, M::AUTO, 1 }, { DT::V_16TH, M::AUTO, 1 } }, true },
    };
    // Each case gets its own main chord, at 0/8 to 6/8 for the seven cases; the chord from SetUp()
    // stays at 7/8.
    int k = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        main = addChord(Fraction(k++, 8), DT::V_EIGHTH);
        addNote(main, 4);
        std::vector<Chord*> chords;
        for (const G& g : c.graces) {
            chords.push_back(grace(g.d, g.mode, 4, c.after));
        }
        if (c.after) {
            chords = main->graceNotesAfter();   // in the order they are beamed
        }
        score->beamGraceNotes(main, c.after);
        // The other side holds no graces. This second call must leave the beams made by the first
        // one alone, as all checks follow it.
        score->beamGraceNotes(main, !c.after);
        // Indexed directly by group number, so slot 0 stays unused and a case with a group 3 would
        // need a larger vector.
        std::vector<Beam*> beamOf(3, nullptr);
        for (size_t i = 0; i < chords.size(); ++i) {
            const int group = c.graces[i].group;
            Beam* b = chords[i]->beam();
            if (group == 0) {
                EXPECT_EQ(b, nullptr) << i;
                continue;
            }
            ASSERT_NE(b, nullptr) << i;
            // The first chord met in a group fixes the beam for the rest and must also be that
            // beam's first element.
            if (!beamOf[size_t(group)]) {
                beamOf[size_t(group)] = b;
                EXPECT_EQ(b->elements().front(), chords[i]) << i;
                EXPECT_TRUE(b->generated());
                EXPECT_EQ(b->track(), main->track());
            }
            EXPECT_EQ(b, beamOf[size_t(group)]) << i;
        }
        // Without the null test a case with no beams, such as the lone eighth, would fail because
        // both slots are null.
        EXPECT_TRUE(beamOf[1] == nullptr || beamOf[1] != beamOf[2]);
    }
}

TEST_F(GraceBeamTest, ABeamIsLaidOutWhenItsLastChordHasJoined)
{
    // the lowest note comes last: its stem must reach the beam of all four
    std::vector<Chord*> chords;
    for (int line : { 2, 1, 3, 8 }) {
        chords.push_back(grace(DT::V_16TH, Beam::Mode::AUTO, line));
    }
    score->beamGraceNotes(main, false);
    ASSERT_NE(chords[0]->beam(), nullptr);
    ASSERT_EQ(chords[0]->beam()->elements().size(), 4u);
    auto tip = [](const Chord* c) { return c->stem()->pos().y() + c->stem()->bbox().top(); };
    for (Chord* c : chords) {
        EXPECT_NEAR(tip(c), tip(chords[0]), 1e-6);
    }
}

}  // namespace tst_gracebeams
