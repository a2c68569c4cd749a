// Chords moved to the other staff of a laid-out piano score, as the window's
// move-down command does: the beams that then join the hands lie between
// the staves after the command's own layout, with every stem on its beam.

#include "libcanzo/edit/laidoutcmdsfixture.h"

namespace tst_crossstaffcmds {

using namespace Cv;
using namespace CvTest;

// What is wrong with a beam's place on the page; empty when it is right.
QString crossBeamFault(const Beam* b, const Score* score)
{
    const System* sys = b->elements().front()->measure()->system();
    if (!sys || b->beamLines().empty()) {
        return "not laid out";
    }
    const double sp = score->spatium();
    const double upperBottom = sys->staffYpage(0) + score->staff(0)->height();
    const double lowerTop = sys->staffYpage(1);
    const QRectF box = b->bbox().translated(b->pagePos());
    if (box.top() < upperBottom || box.bottom() > lowerTop) {
        return QString("beam at y %1..%2, staves at %3 and %4").arg(box.top()).arg(box.bottom()).arg(upperBottom).arg(lowerTop);
    }
    for (const ChordRest* cr : b->elements()) {
        const Stem* stem = static_cast<const Chord*>(cr)->stem();
        if (!stem) {
            return "a chord without stem";
        }
        const QRectF s = stem->bbox().translated(stem->pagePos());
        const bool upper = cr->vStaffIdx() == 0;
        const double end = upper ? s.bottom() : s.top();
        if (upper == cr->up() || end < box.top() - 0.5 * sp || end > box.bottom() + 0.5 * sp) {
            return QString("the stem of the chord at tick %1 ends at y %2, the beam at %3..%4")
                .arg(cr->tick().ticks())
                .arg(end)
                .arg(box.top())
                .arg(box.bottom());
        }
    }
    return QString();
}

TEST_F(LaidOutCommands, EighthsMovedDownJoinTheHandsUnderBeamsBetweenTheStaves)
{
    openPiano(48);
    // every second eighth of bars 10 to 29 moved to the lower staff, in one command
    std::vector<ChordRest*> moved;
    for (int m = 10; m <= 29; ++m) {
        for (int e = 1; e < 8; e += 2) {
            moved.push_back(chordAt(m, e));
        }
    }
    ASSERT_GE(moved.size(), 20u);
    score->startCmd();
    for (ChordRest* cr : moved) {
        score->moveDown(cr);
    }
    score->endCmd();

    int cross = 0;
    for (int m = 10; m <= 29; ++m) {
        std::set<const Beam*> seen;
        for (int e = 0; e < 8; ++e) {
            const Beam* b = chordAt(m, e)->beam();
            ASSERT_NE(b, nullptr) << "bar " << m << " eighth " << e;
            if (!seen.insert(b).second) {
                continue;
            }
            ASSERT_TRUE(b->cross()) << "bar " << m;
            ++cross;
            EXPECT_EQ(crossBeamFault(b, score.get()), QString()) << "bar " << m << " eighth " << e;
        }
    }
    EXPECT_EQ(cross, 40);

    // saved and opened again, the same beams lie where they lay
    MasterScore reopened;
    const QByteArray saved = reopen(reopened);
    reopened.doLayout();
    for (Measure* m = reopened.firstMeasure(); m; m = m->nextMeasure()) {
        for (Segment* s = m->first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
            const ChordRest* cr = static_cast<ChordRest*>(s->element(0));
            if (cr && cr->beam() && cr->beam()->elements().front() == cr && cr->beam()->cross()) {
                EXPECT_EQ(crossBeamFault(cr->beam(), &reopened), QString()) << "bar " << m->no();
            }
        }
    }
    expectUndoAllGivesTheOriginal();
}

}  // namespace tst_crossstaffcmds
